#pragma once
// The SPICE circuit file (".cir") of the sheets of the transfer parameters:
// a header, the directive texts and text-zone lines drawn on the sheets, the
// element line of every simulatable symbol over the nodes of the net search,
// the model cards the symbols carry (each once), probes, initial conditions, virtual instruments, the bridges between
// analogue and digital nodes, the document's simulator commands and ".end".
// Windows-1252 text with CR LF line ends, written atomically through the same
// writer as the netlists. The work is data: the lines, the journal entries
// and the counts of fatal errors and warnings come back in the result, and
// the journal window is written from them (cirjournal.h).
//
// Node names never collide, without regard to case as SPICE reads them: a
// net holding a ground is "0"; a net holding a supply takes the supply's name
// before any label; generated names skip the names the document's labels,
// supplies and bus entries use in any case, and never become "0"; a net whose
// name differs only by case from an earlier net's node gets that name with
// "_" and a number, with a warning. A name with blanks would cut an element
// line: its blanks become "_" with a warning.

#include "core/foundation/options.h"
#include "core/model/document/schema.h"

#include <QDateTime>
#include <QStringList>

#include <cstdint>
#include <vector>

class ProgressionTravail;
class TFichesSymboles;
struct TReseauxVRE;

// How a journal entry of the circuit writer is shown.
enum class TStyleJournalCIR : std::uint8_t {
    // The operation's heading (two lines) and the sheets' subheading.
    Titre,
    SousTitre,
    Texte,
    Gras,
    RougeGras,
    VertGras,
    Vide,
    // Counted entries: a fatal error or a warning, one to three lines.
    Fatale,
    Avertissement,
};

struct TLigneJournalCIR {
    TStyleJournalCIR Style = TStyleJournalCIR::Texte;
    QStringList Textes;
};

struct TResultatCIR {
    // The circuit's lines, also when nothing was written (a fatal error).
    QStringList Lignes;
    std::vector<TLigneJournalCIR> Journal;
    int Fatales = 0;
    int Avertissements = 0;
    // The file exists afterwards: no fatal error.
    bool Ecrit = false;
    // The nodes were named from the nets of the check run before
    // (TParamCIR::Reseaux) instead of a search of the writer's own.
    bool ReseauxDeLaVerification = false;
    // The files outside the document's folder left out for want of the
    // user's agreement (resolved paths).
    QStringList HorsDossier;
    // Everything the journal counted, as the callers report it.
    int Total() const { return Fatales + Avertissements; }
};

// The lines of a current probe: the family's simulator names the probe and
// gives its name to the current of the probe's source (".probe NAME",
// ".alias NAME=I(VNAME)"); other SPICE simulators know neither, and ngspice
// stops at ".alias": they get ".probe i(VNAME)", the alias as a comment.
enum class TFormeSondeCourant : std::uint8_t {
    // The form of the destination (TParamCIR::ForZendral).
    Destination,
    Zendral,
    Spice,
};

// What becomes of a file that a circuit's ".include" or ".lib" names outside
// the document's folder (a link leading out, a hidden file or folder below
// it, a name under /proc counted outside): left out with its journal line; the user asked once, with every
// such file named, through the message sink (CreerFichierCIR); or read.
enum class THorsDossierCIR : std::uint8_t { Refuser, Demander, Accepter };

// The options of the circuit writer: what the options record's circuit
// settings say, and whether this file goes to the family's simulator.
struct TParamCIR {
    TOptionCir Option;
    bool ForZendral = false;
    // The form of the current probes, for the program that will read the
    // file; and that program's name, which the journal line about the form
    // gives (empty: the destination's).
    TFormeSondeCourant FormeSondeCourant = TFormeSondeCourant::Destination;
    QString Simulateur;
    // The date line of the header.
    QDateTime Moment;
    // Where the writer reports its steps; none: nowhere.
    ProgressionTravail* Progression = nullptr;
    // The records of the symbols from a rule check run just before on the
    // unchanged document (TReseauxVRE::Fiches): when they describe the
    // circuit's working symbols, the net search reads them instead of the
    // symbols. Ignored otherwise.
    const TFichesSymboles* Fiches = nullptr;
    // The nets of a rule check run just before on the unchanged document,
    // with their named items (LancerVRE with ANommes): when they are the
    // nets of the circuit's working lists, the nodes are named from them
    // and no search is made again. Ignored otherwise.
    const TReseauxVRE* Reseaux = nullptr;
    // Files included from outside the document's folder, and those the user
    // already agreed to (resolved paths).
    THorsDossierCIR HorsDossier = THorsDossierCIR::Demander;
    QStringList HorsDossierPermis;
};

// Writes the circuit file AFileName. The pins of the working symbols carry
// their node names afterwards (TBroche::Noeud), as the other analyses expect.
// Files included from outside the document's folder, with
// THorsDossierCIR::Demander, are read only once the user agreed
// (AvecAccordHorsDossierCIR, horsdossiercir.h).
TResultatCIR CreerFichierCIR(TSchema& Sch, const QString& AFileName, const TParamCIR& AParam);

// Why a symbol's name cannot begin the lines the circuit gives it: a name
// that starts with "." would make its element line a dot-card (".control"
// opens a block of simulator commands), "+" would join it to the line
// before, "*" make it a comment; a blank or a control character would cut
// it. Empty when the name can stand there, and for symbols whose lines do
// not start with their name.
QString RaisonNomElementCIR(const TSymbole& S);

// "0.00" in the C locale, whatever the process's locale.
QString TexteNiveauPont(double AValeur);
