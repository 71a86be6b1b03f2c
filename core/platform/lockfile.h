#pragma once
// A lock file held through its descriptor for as long as its holder runs: the
// running instance's lock and the locks of the open documents. The holder keeps
// the file open with an advisory lock (flock) on it, so that a lock whose
// holder has stopped, however it stopped, is known as such at once.
//
// Whatever lies at the lock's name is looked at before it is opened, and
// nothing there is opened in a way that could wait or follow a link: a FIFO,
// a socket or a device at its name would otherwise stop the program for good.
// What is no lock at all (a link, a folder, a FIFO, a socket, a device, a
// file empty or unreadable, or that no running program holds) is replaced.

#include <QString>

#include <sys/types.h>

class LockFile {
public:
    explicit LockFile(const QString& AChemin);
    // Gives the lock back.
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    const QString& Chemin() const { return m_chemin; }
    bool Tenu() const { return m_fd >= 0; }

    // Takes the lock without waiting. False when a running program holds it;
    // false too, with the reason in AEmpeche (else empty), when it cannot be
    // written, or when what lies at its name is no lock and cannot be
    // replaced.
    bool Prendre(QString* AEmpeche = nullptr);
    // Removes the file, if it is still this lock's, and lets it go.
    void Lacher();

private:
    QString m_chemin;
    int m_fd = -1;
    dev_t m_dev = 0;
    ino_t m_ino = 0;
};

// What the file kind of a mode is, in the words of the messages about a lock
// or a file that is not what it should be ("c'est un tube nommé (FIFO)").
QString GenreFichierSpecial(mode_t AMode);
