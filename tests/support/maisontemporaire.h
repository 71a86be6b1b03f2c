#pragma once
// The home of one test program: a temporary folder that stands for the user's
// home, settings, data, cache, state, runtime and temporary folders for as
// long as the program runs, removed with everything in it at the end. ctest
// runs each test in a process of its own, so each test starts from a fresh
// home, as on a new account: the home exists and is empty, the XDG folders
// under it are named but not made, so that the program makes what it needs.
// Nothing a test does reaches the real home, and copies of one test run side
// by side without meeting.

#include <QString>
#include <QTemporaryDir>

class MaisonTemporaire {
public:
    // Sets the variables; to be made before the application object, which
    // reads some of them once.
    MaisonTemporaire();
    MaisonTemporaire(const MaisonTemporaire&) = delete;
    MaisonTemporaire& operator=(const MaisonTemporaire&) = delete;

    QString Maison() const { return m_racine.filePath(QStringLiteral("home")); }

private:
    QTemporaryDir m_racine;
};
