#pragma once
// The simulator started through its launcher (qvsimulateur, see
// core/platform/confinement.h), and how the program learns how it ended.
// ngspice is an interpreter with a shell and file reads and writes: the
// process gate (process.h) starts it only behind the launcher.

#include <QString>
#include <QStringList>

#include <functional>

// The launcher's file: beside the installed program, or in the build tree
// for a program run from it. Empty when the program is badly installed.
QString FichierLanceurSimulateur();

// True when AChemin names the ngspice simulator: an executable file whose
// name, or the name of the file a link leads to, is ngspice's.
bool EstFichierSimulateur(const QString& AChemin);

// True when the command (program then arguments) would start the simulator
// without its launcher ahead of it.
bool SimulateurSansLanceur(const QString& AProgramme, const QStringList& AArguments);

// Whether the kernel can isolate the simulator (Landlock), and its ABI.
int AbiIsolementNoyau();

// The walls around the simulator: bubblewrap's box (namespaces and mounts of
// its own), Landlock, the filter of system calls. Those this system can make
// with why the others cannot be, as the launcher tells them (--murs), or
// those a run has, once the launcher made them.
struct TMursSimulateur {
    bool Boite = false;
    QString RaisonBoite;
    int Landlock = 0;          // the ABI; 0 for none
    QString RaisonLandlock;
    bool Filtre = false;
    QString RaisonFiltre;
    bool Complets() const { return Boite && Landlock > 0 && Filtre; }
};

// The launcher's answer to --murs, read; false for a text it does not write.
bool LireMursSimulateur(const QByteArray& ATexte, TMursSimulateur& AMurs);
// The walls this system can make, asked of the launcher; none when it cannot
// tell (it is missing or failed), each with why.
TMursSimulateur MursSimulateur();
// The walls that are missing, each with why and its remedy, in French; empty
// when none is.
QString TexteMursManquants(const TMursSimulateur& AMurs);
// The walls that hold, named in French ("…, Landlock (ABI 7), …").
QString TexteMursPresents(const TMursSimulateur& AMurs);
// The walls of the run in ADossier as the launcher wrote them once made;
// false while there are none.
bool LireMursRun(const QString& ADossier, TMursSimulateur& AMurs);

// A new folder for one run of the simulator, the user's alone, in the folder
// programs run in (DossierTravailProgrammes); empty with the reason in
// AErreur when none can be made.
QString NouveauDossierSimulation(QString* AErreur = nullptr);

// The launcher's command that runs ASimulateur with AArguments in the run's
// folder ADossier, reading the files ALectures (each argument naming one
// reads the launcher's copy). ASansIsolement: the user agreed to a run with
// the walls this system gives, fewer than all.
QStringList CommandeSimulateurConfine(const QString& ADossier, const QStringList& ALectures, bool ASansIsolement,
                                      const QString& ASimulateur, const QStringList& AArguments);

// How a run ended, as the launcher wrote it in the run's folder.
struct TFinSimulation {
    enum class Genre { Code, Signal, Refus, Memoire };
    Genre Issue = Genre::Refus;
    int Valeur = 0;     // the exit code, the signal's number, the memory's bound in MiB
    QString Raison;     // why it did not start
    // The error lines the simulator wrote: ngspice ends with code 0 after an
    // error in the circuit once its user quits.
    QStringList Erreurs;
    // Why the run had no display (its plot window left out); empty when it
    // had one, or when the launcher did not say.
    QString SansAffichage;
    // Why the plot window was on the user's display as an untrusted client
    // rather than on a display of its own; empty otherwise.
    QString AffichagePartage;
    bool Reussie() const { return Issue == Genre::Code && Valeur == 0 && Erreurs.isEmpty(); }
};

// The end written in ADossier, with the simulator's errors and its display;
// false while there is none (or a line the launcher does not write).
bool LireFinSimulation(const QString& ADossier, TFinSimulation& AFin);

// The error lines among what ngspice wrote on its standard error (its
// warnings and notes left out), with the circuit's line an error names, at
// most 20, control characters dropped. ASansAffichage: ngspice ran without a
// display on purpose, its complaint about it is none of the circuit's.
QStringList LignesErreursSimulateur(const QByteArray& AErreurs, bool ASansAffichage);

// Removes the folder of a run that has ended, never following a link.
void SupprimerDossierSimulation(const QString& ADossier);

// Removes the folders left by runs of earlier sessions (the program quit
// before their end): those no launcher holds any more. Called at start.
void NettoyerDossiersSimulation();

// The journal's sentence for the end of ANom ("ngspice").
QString TexteFinSimulation(const QString& ANom, const TFinSimulation& AFin);

// Calls AQuandFini once the run of ADossier has ended, from the event loop,
// and before it AQuandMurs (when given) once the launcher has made the walls,
// then removes the run's folder; the watch lasts at most as long as the
// application.
void SuivreFinSimulation(const QString& ADossier, std::function<void(const TFinSimulation&)> AQuandFini,
                         std::function<void(const TMursSimulateur&)> AQuandMurs = {});
