#pragma once
// The electrical rule check: the symbols, pins, wires, buses, junctions,
// labels, bus entries and nets of the chosen sheets give a list of findings,
// each a warning or a stop at a point of one sheet. The check is data: it
// reads the document and the target it is told, and returns the findings in
// their final order with their journal texts; applying the result to the
// document records whether it passed, and for which target.
//
// Component names are compared exactly, as net names are: "u1" and "U1" are
// two components here and in the netlists, so that a net never names a
// component the component list merged away.

#include "core/analysis/nommesreseaux.h"
#include "core/analysis/rech.h"
#include "core/foundation/optionvre.h"
#include "core/model/connectivity/indexpoints.h"
#include "core/model/document/schema.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

class ProgressionTravail;

enum class TVREType : std::uint8_t { aver, stop };

// One finding. The message is split at its first "|" into two lines.
class TVRE {
public:
    TPoint Pos;
    TVREType Tipe = TVREType::aver;
    // Its number from 1 in the final order.
    int Index = 0;
    int Folio = 0;
    QString Text1;
    QString Text2;
    // For the journal only: a name, a label text, a list of pins.
    QString InfoJournal;

    TVRE(int AFeuille, TPoint APos, TVREType ATipe, const QString& AMsg, const QString& AInfoJournal);
    void AffecterMsg(const QString& AMsg, const QString& AInfoJournal);
    // Text1, and Text2 after a blank when there is one.
    QString Msg() const;
    // "F<sheet>:  <message>", then " : <journal text>" when there is one.
    QString TexteJournal() const;
};

// The findings as the check adds them: at most one per point of a sheet, a
// stop winning over a warning in the warning's place.
class TListVRE {
public:
    void AjouterVRE(int AFeuille, TPoint APos, TVREType ATipe, const QString& AMsg,
                    const QString& AInfoJournal = QString());
    const std::vector<TVRE>& Constats() const { return m_constats; }
    // Warnings in the order they came, then stops in reverse order, numbered from 1.
    void Ordonner();

private:
    std::vector<TVRE> m_constats;
    // The finding at each point of a sheet, to its place: a table of its own
    // per sheet (a tree of all the points cost a large document a cache miss
    // a level, and more levels the more findings).
    TTablePoints m_parPoint;
};

// The nets the check found, pins only, in the order it met them: a writer run
// right after the check, on the unchanged document, can take them instead of
// searching again (the search is most of a writer's time on a large document).
// The pins point into the document, so the nets are for one command only.
struct TReseauxVRE {
    int Cible = 0;
    // The sheets searched.
    TSetFolio Folios;
    // An initial condition symbol was among the working symbols: the transfer
    // file leaves those out of its search, so these nets are not its own.
    bool AvecInitC = false;
    // Net after net, held in one list (no list of its own for each of a
    // million nets); without the pins' places among the records.
    TBrochesDesReseaux Reseaux;
    // The records of the check's working symbols (without the probes it left
    // out): a circuit written right after reads them instead of the symbols,
    // which a large document holds scattered over its memory.
    std::shared_ptr<const TFichesSymboles> Fiches;
    // The items that can name each net, when the check was asked for them: a
    // circuit written right after names its nodes from them.
    std::shared_ptr<const TNommesDesReseaux> Nommes;
};

struct TResultatVRE {
    // The target the check was run for, and the options it worked out from it.
    TOptionVRE Options;
    // The journal lines that come before the findings: the heading, the sheets
    // concerned, the file, the rules of the target.
    QStringList Entete;
    std::vector<TVRE> Constats;
    // No stop was found.
    bool VerifOK = false;
    std::shared_ptr<const TReseauxVRE> Reseaux;
};

// Runs the check on the sheets of the document's transfer parameters (one
// sheet: ParamT.FActif; else ParamT.SetFolio) for AOption.Cible. Its steps
// go to AProgression when there is one. With ANommes, the nets handed on
// carry their named items (TReseauxVRE::Nommes).
TResultatVRE LancerVRE(const TSchema& Sch, const TOptionVRE& AOption, ProgressionTravail* AProgression = nullptr,
                       bool ANommes = false);
// Records the result in the document: VerifOK and the target that earned it.
void AppliquerVRE(TSchema& Sch, const TResultatVRE& AResultat);

// The working lists of the sheets of the transfer parameters.
TSetFolio FoliosConcernes(const TPTransfert& AParam);
