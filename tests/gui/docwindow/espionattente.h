#pragma once
// Watches the wait form from the message loop during a long work: what it
// showed each time the loop ran, and the last form seen.

#include "gui/controls/attente.h"
#include "gui/controls/wait.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QProgressBar>
#include <QString>
#include <QTimer>

struct VueAttente {
    bool visible = false;
    QString titre;
    QString action;
    int position = 0;
};

class EspionAttente {
public:
    QList<VueAttente> vues;
    QPointer<TWait> forme;

    // A timer runs only when the message loop does: each tick is one run
    // during the work.
    void Demarrer()
    {
        m_minuteur.setInterval(0);
        QObject::connect(&m_minuteur, &QTimer::timeout, [this] {
            TWait* f = TAttente::FormeCourante();
            if (!f)
                return;
            forme = f;
            vues.append({f->isVisible(), f->windowTitle(), f->PanAction->text(), f->PB->value()});
        });
        m_minuteur.start();
    }
    void Arreter() { m_minuteur.stop(); }

private:
    QTimer m_minuteur;
};
