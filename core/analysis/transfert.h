#pragma once
// The two netlists for the layout program, both from the nets of the sheets
// of the transfer parameters: the transfer file (".tra", the program
// family's own format) and the Calay pair (".net" the nets, ".cmp" the
// components). Both are Windows-1252 text with CR LF line ends, written
// atomically; the journal lines of the work come back with the result.

#include "core/analysis/rech.h"
#include "core/analysis/vre.h"
#include "core/foundation/journallignes.h"
#include "core/model/document/schema.h"

#include <QDateTime>
#include <QStringList>

#include <cstdint>
#include <span>
#include <vector>

class ProgressionTravail;

// The kinds of a netlist report's lines after its heading (the operation, the
// file, the sheets concerned), each shown its own way in the journal.
enum TGenreLigneNetlist : std::uint8_t {
    lnTexte,
    // "1 - ...", "2a - ...": a subheading.
    lnEtape,
    // "Aucune liaison dans ce schéma".
    lnSansLiaison,
    // The empty line before the success.
    lnVide,
    // The success and the files written.
    lnSucces,
};

// One numbered net and its pins, in the order of the working symbols.
struct TReseauNetlist {
    int Numero = 0;
    std::span<const TBrocheReseau> Broches;
};

// What both writers list: the nets, and the components once each (the last
// gate of a component in working order), power symbols left out. The nets'
// pins lie in BrochesTrouvees when the netlist searched them itself, else in
// the check's nets it was given, which must outlive it.
struct TNetlist {
    TNetlist() = default;
    TNetlist(TNetlist&&) = default;
    TNetlist& operator=(TNetlist&&) = default;
    // A copy's nets would point into the original's pins.
    TNetlist(const TNetlist&) = delete;
    TNetlist& operator=(const TNetlist&) = delete;

    // False when no wire and no bus entry remains on the sheets concerned.
    bool AvecLiaison = false;
    std::vector<TReseauNetlist> Reseaux;
    std::vector<const TSymbole*> Composants;
    // Kinds: TGenreLigneNetlist.
    TLignesJournal Journal;
    std::vector<TBrocheReseau> BrochesTrouvees;
};

enum class TGenreNetlist { Transfert, Calay };

// The nets and components of the sheets of Sch.ParamT for the target ACible:
// for a netlist (target 0) the voltage probes are left out, and for the
// transfer file the initial conditions too. With AVerif, the nets of a check
// just run on the unchanged document are taken instead of searching again,
// when they are the nets this netlist would find (same target and sheets, and
// for the transfer file no initial condition left out); else the search runs.
TNetlist PreparerNetlist(const TSchema& Sch, TGenreNetlist AGenre, int ACible,
                         const TReseauxVRE* AVerif = nullptr);

struct TResultatNetlist {
    bool Ecrit = false;
    // The heading (the operation, the file, the sheets concerned), then lines
    // of the kinds TGenreLigneNetlist.
    TLignesJournal Journal;
    // The files written, in the order they were written.
    QStringList Fichiers;
    // Why a file could not be written.
    QString Erreur;
};

// The lines of the transfer file at AFileName.
QStringList LignesTRA(const TSchema& Sch, const TNetlist& ANetlist, const QString& AFileName);
// The same lines as the bytes of the file: Windows-1252, each line ended by
// CR LF, exactly what encoding LignesTRA gives, without a string per line.
QByteArray OctetsTRA(const TSchema& Sch, const TNetlist& ANetlist, const QString& AFileName);
// Writes the transfer file; a document of one sheet is first put into
// one-sheet mode on that sheet. Both writers report their steps to
// AProgression when there is one.
TResultatNetlist CreerFichierTRA(TSchema& Sch, const QString& AFileName, int ACible,
                                 const TReseauxVRE* AVerif = nullptr, ProgressionTravail* AProgression = nullptr);

// The lines of the ".net" and ".cmp" files named ABase + extension, dated AMoment.
QStringList LignesCalayNet(const TNetlist& ANetlist, const QString& ABase, const QDateTime& AMoment);
QStringList LignesCalayCmp(const TSchema& Sch, const TNetlist& ANetlist, const QString& ABase,
                           const QDateTime& AMoment);
// Their bytes, as OctetsTRA gives the transfer file's.
QByteArray OctetsCalayNet(const TNetlist& ANetlist, const QString& ABase, const QDateTime& AMoment);
QByteArray OctetsCalayCmp(const TSchema& Sch, const TNetlist& ANetlist, const QString& ABase,
                          const QDateTime& AMoment);
// Writes ABase.cmp, then ABase.net.
TResultatNetlist CreerFichierCallay(const TSchema& Sch, const QString& ABase, int ACible, const QDateTime& AMoment,
                                    const TReseauxVRE* AVerif = nullptr, ProgressionTravail* AProgression = nullptr);
