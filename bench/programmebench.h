#pragma once
// How the benchmarks of the program's windows start: as the program does
// (the version), with settings in memory without a preview picture or
// backups, offscreen unless QT_QPA_PLATFORM says otherwise.

#include <QApplication>
#include <QEvent>

#include <memory>

// Call first in main. argc must outlive the application.
std::unique_ptr<QApplication> DemarrerCommeLeProgramme(int& argc, char** argv);

// Installed as an event filter on a window's drawing surface: notes that it
// has painted since Peint was last set false.
class GuetPeinture final : public QObject {
public:
    bool Peint = false;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Paint)
            Peint = true;
        return QObject::eventFilter(AObjet, AEvent);
    }
};
