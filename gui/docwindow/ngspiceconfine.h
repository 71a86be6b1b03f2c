#pragma once
// ngspice started from the document window: behind its launcher, in its box
// (core/platform/simulateurconfine.h), in a run folder of its own; the
// journal says which walls hold once the launcher has made them and, once it
// has ended, how it ended.

#include "core/platform/simulateurconfine.h"

#include <QString>
#include <QStringList>

class TJournal;

// The user's agreement to run the simulator with fewer walls than all where
// the system cannot make them: asked before such a start, once per session
// (a yes holds for the session; a no is asked again at the next start).
class TAccordSansIsolement {
public:
    // True when the simulator may start: every wall can be made, or the user
    // agrees (now or earlier in the session).
    bool Accorder(const TMursSimulateur& AMurs);

private:
    bool m_accorde = false;
};
// The program's session.
TAccordSansIsolement& AccordSansIsolementSession();

// The question asked then: which walls are missing, why, the remedy.
QString QuestionSansIsolement(const TMursSimulateur& AMurs);

// One run of ngspice as it will be started in the terminal.
struct TNgspiceConfine {
    QString Dossier;          // the run's folder (its "travail" is ngspice's)
    TMursSimulateur Murs;     // the walls this system can make
    QStringList Commande;     // the launcher, its options, ngspice and its arguments
};

// Prepares the run of ASimulateur with AArguments, reading ALectures (the
// circuit and its commands): the run's folder, the user's agreement where
// some walls cannot be made. Empty when ready, else why not, for the journal.
QString PreparerNgspiceConfine(const QString& ASimulateur, const QStringList& ALectures,
                               const QStringList& AArguments, TAccordSansIsolement& AAccord, TNgspiceConfine& ARun);

// The journal's lines once the run started, and the watch that writes its
// end there when it comes (nothing when the journal is gone by then).
void SuivreNgspiceConfine(TJournal& J, const QString& ANom, const TNgspiceConfine& ARun);
