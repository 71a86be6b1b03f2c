#pragma once
// Whether the program can open a window at all, told before the GUI
// application is made: without a display, Qt's platform layer ends the
// process with an English message and an abort, where a user who started the
// program over SSH or from a script needs a French sentence and a plain
// failure status.

#include <QProcessEnvironment>
#include <QString>

// Empty when a display looks available (or the platform asked for needs
// none, as "offscreen"); otherwise the French reason, without the program's
// name. A Wayland display is looked for first, then the X display. A display on another machine is not probed: Qt tries it, and
// TGardeAffichage tells its failure.
QString RaisonSansAffichage(const QProcessEnvironment& AEnv);

// For as long as it lives, a fatal message of Qt (the platform layer that
// cannot start) prints the French reason on the error output and ends the
// process with status 1 instead of aborting; Qt's other messages are held
// back, dropped with a failure, passed on at Fin. To be made just before the GUI
// application and ended (Fin or destruction) just after.
class TGardeAffichage {
public:
    TGardeAffichage();
    ~TGardeAffichage();
    TGardeAffichage(const TGardeAffichage&) = delete;
    TGardeAffichage& operator=(const TGardeAffichage&) = delete;
    void Fin();

private:
    bool m_actif = true;
};
