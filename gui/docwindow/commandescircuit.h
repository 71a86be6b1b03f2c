#pragma once
// The circuit-file commands of a document window, without the window: write
// the SPICE circuit of the document beside it (after the rule check for a
// simulation when the document changed since the last passing one), open it
// in the text editor, and start the family's simulator on it, from the menu
// or from the start-up switch "-zendral". Everything goes through the
// journal; the window supplies its document, active sheet, save and check.
// The writer runs under the wait form, which shows once it has lasted a
// moment.

#include <QString>
#include <QStringList>

#include <functional>

class TJournal;
class TSchema;

struct TContexteCircuit {
    TSchema* Sch = nullptr;
    int FolioActif = 0;
    TJournal* Journal = nullptr;
    // Saves the document first; false when it was not saved (the command stops).
    std::function<bool()> Sauver;
    // The rule check for the target ACible, its report appended to the journal,
    // the result recorded in the document (ParamT.VerifOK).
    std::function<void(int ACible)> VerifierRegles;
};

// The shared road of the circuit commands: the check first when needed, then
// the circuit at AFileName, with a warning box when the writer counted
// anything. True when there was no fatal error. AProgramme: the simulator
// started on the circuit afterwards, whose form of the current probes the
// circuit takes (ngspice stops at the family's); empty when none is.
bool CreerCIR(const TContexteCircuit& C, const QString& AFileName, bool AForZendral,
              const QString& AProgramme = QString());

// "Créer un fichier CIR ( Simulation )": the circuit beside the document,
// opened in the text editor when the options ask for it.
void MenuCreerFichierCIR(const TContexteCircuit& C);

// "Transfert vers Zendral": the circuit for the family's simulator, which is
// started on it (or on the command file, by option).
void MenuTransfertZendral(const TContexteCircuit& C);

// The start-up switch: the circuit of a document named on the command line,
// and the simulator started on it with the command-line text after the
// switch. AApresCommutateur: those arguments.
void LancerZendralDemarrage(const TContexteCircuit& C, const QStringList& AApresCommutateur);

// The simulator's program: the one the options name (a path, or a name found
// on the PATH); else the family's simulator in its folder when it is there;
// else ngspice when it is installed; else the family's path, which the
// failure then names.
QString ProgrammeZendral();
// The same for a simulator named ASimulateur and the family's folder ADossier
// (ending with its separator), as the options dialog shows them before they
// are kept.
QString ProgrammeZendral(const QString& ASimulateur, const QString& ADossier);
// Whether AProgramme (a stored path) is a program that can be started.
bool ProgrammeExecutable(const QString& AProgramme);
