#pragma once
// Hit testing of the document window: which object of the active sheet lies
// under the mouse. Each search walks one list of the document in its order
// and returns the first object hit, without a nearest-object tie-break, often
// with the part hit. Model searches take the snapped model point; the
// tolerances follow the object kind (half the snap step for wires, buses and
// pins, 1 mm for junctions, labels, bus entries and symbol graphics). The
// searches run headless over the document and the view's scale, so the tools
// and their tests share them.

#include "core/foundation/records.h"

#include <QString>

#include <utility>
#include <vector>

class TBroche;
class TCustomCourbe;
class TDessinCourbe;
class TDessinDaT;
class TDessinDsT;
class TLogoQV;
class TEntreBus;
class TFilBus;
class TJonction;
class TLabele;
class TListObjet;
class TObjet;
class TSchema;
class TSymbole;
class TTexte;
class TZoneTexte;
class TVueDocument;
class TZoneNote;
class TRenduEcran;

// A pin found, with its symbol and their indexes in the document's symbol
// list and the symbol's pin list.
struct TBrocheTrouvee {
    TSymbole* Symbole = nullptr;
    int IndexSymbole = -1;
    TBroche* Broche = nullptr;
    int IndexBroche = -1;
    explicit operator bool() const { return Broche != nullptr; }
};

// What the combined symbol search found: the symbol, and the pin (its line,
// name or number) or the field (1 to 8) when one was hit (-1 otherwise).
struct TSymboleTrouve {
    TSymbole* Symbole = nullptr;
    int IndexBroche = -1;
    int IndexChamp = -1;
    explicit operator bool() const { return Symbole != nullptr; }
};

class TRecherche {
public:
    // The searches look at ASch's active sheet with AVue's snap step. A
    // search object serves one moment of the document: it keeps the sheet's
    // objects it has gathered, so a change to the document calls for a new one.
    TRecherche(const TSchema& ASch, const TVueDocument& AVue);

    // The wires and buses, the junctions of the active sheet, in list order:
    // the walk of a search, kept, so that an edit may tell the objects it
    // will touch before a query of the wire list turns some of them.
    std::vector<TFilBus*> FilsDuFolio() const;
    std::vector<TJonction*> JonctionsDuFolio() const;

    // A visible pin within half a snap step of its connection point, or, with
    // SurTrait, of its line.
    TBrocheTrouvee ChercherBroche(TPoint P, bool SurTrait) const;
    // Inside a symbol's box, edges included; never with the symbol-detection
    // option set.
    TSymbole* ChercherCadreSymbole(TPoint P) const;
    // Within 1 mm of a symbol's lines, arcs, curves or polygon edges.
    TSymbole* ChercherDessinSymbole(TPoint P) const;
    // The box, then a pin (with its line), then the graphics; with AvecTextes
    // then a field, a pin name, a pin number (on screen at Ps); last the
    // symbol's picture.
    TSymboleTrouve ChercherSymbole(TPoint P, TPoint Ps, bool AvecTextes) const;

    TFilBus* ChercherFilAuPoint(TPoint P, TPositionSD& Position) const;
    TFilBus* ChercherBus(TPoint P, TPositionSD& Position) const;
    // The wire ends exactly at P.
    int NombreBoutsFil(TPoint P) const;
    TJonction* ChercherJonction(TPoint P) const;
    TLabele* ChercherLabel(TPoint P) const;
    // An end (A1 before A2) within 1 mm, else one of the two legs.
    TEntreBus* ChercherEntreeBus(TPoint P, TPositionSD& Position) const;
    // Inside the note's box, 4.8 mm wide and 8 mm high from its position.
    TZoneNote* ChercherNote(TPoint P) const;

    // Screen searches: Ps in pixels of the drawing surface; the boxes are the
    // texts as drawn, measured in their fonts at the view's scale.
    // The box of a text at 0 or 90 degrees by its alignment; at any other
    // angle its rotated outline.
    TTexte* ChercherTexte(TPoint Ps) const;
    // The active sheet's title-block texts, by their box only.
    TTexte* ChercherTexteCartouche(TPoint Ps) const;
    TZoneTexte* ChercherZoneTexte(TPoint Ps) const;
    // A visible field (1 to 8) of a symbol, in field order; IndexChamp -1 when
    // none.
    TSymbole* ChercherChampSymbole(TPoint Ps, int& IndexChamp) const;

    // An image: near its outline (a corner angle1..4, else a side cote1..4,
    // within half a snap step in pixels), else inside (pDZone).
    TLogoQV* ChercherImage(TPoint Ps, TPositionSD& Position) const;
    TLogoQV* ChercherImageCartouche(TPoint Ps, TPositionSD& Position) const;
    // Drawings without text: rectangles on their outline points only, lines
    // within 1 mm, circles within 5 % of their radius (the finer point taken
    // from Ps); arcs never.
    TDessinDsT* ChercherDessinDsT(TPoint P, TPoint Ps, TPositionSD& Position) const;
    TDessinDsT* ChercherDessinDsTCartouche(TPoint P, TPoint Ps, TPositionSD& Position) const;
    // Drawings with text: their text first (ptext), then by kind; dimensions
    // only by their text.
    TDessinDaT* ChercherDessinDaT(TPoint P, TPoint Ps, TPositionSD& Position) const;
    // Curves: an end, then a control point, then the line, within a quarter
    // of the snap step.
    TDessinCourbe* ChercherCourbe(TPoint P, TPositionSD& Position) const;

    // Pin names of the symbols that show them, and pin numbers likewise.
    TBrocheTrouvee ChercherNomBroche(TPoint Ps) const;
    TBrocheTrouvee ChercherNumeroBroche(TPoint Ps) const;
    // A symbol's picture (present, visible and loaded): near its outline
    // (half a snap step in pixels) or inside.
    TSymbole* ChercherImageSymbole(TPoint Ps) const;

    // The box on screen of field AIndex (1 to 8) of S, as drawn.
    void RectangleChamp(const TSymbole& S, int AIndex, TPoint& A, TPoint& B) const;
    // The box on screen of a pin's name (ANom) or number, as drawn; A and Z
    // two opposite corners.
    void RectangleTexteBroche(const TBroche& B, bool ANom, TPoint& A, TPoint& Z) const;
    // The box of a text on screen, edges included (A top left, B bottom right).
    void RectangleTexte(const TTexte& T, TPoint& A, TPoint& B) const;
    bool PointSurTexte(TPoint Ps, const TTexte& T) const;

private:
    // The text T shows on the active sheet: its field's value when it holds one.
    QString TexteMontre(const TTexte& T) const;
    bool PositionSurImage(TPoint Ps, const TLogoQV& L, TPositionSD& Position) const;
    bool PositionSurDessinDsT(TPoint P, TPoint Ps, const TDessinDsT& D, TPositionSD& Position) const;
    TBrocheTrouvee ChercherTexteBroche(TPoint Ps, bool ANom) const;
    void RectangleChamp(TRenduEcran& R, const TSymbole& S, int AIndex, TPoint& A, TPoint& B) const;
    // The same, measured on R's canvas.
    void RectangleTexteBroche(TRenduEcran& R, const TBroche& B, bool ANom, TPoint& A, TPoint& Z) const;
    TFilBus* ChercherFilBusDeGenre(TPoint P, bool ABus, TPositionSD& Position) const;
    bool SurDessinDuSymbole(const TSymbole& S, TPoint P) const;

    // An object of the active sheet.
    struct ObjetDuFolio {
        TObjet* Objet;
    };
    // The objects of the document's list AListe on the active sheet, in the
    // list's order, as the list keeps them by sheet; a click asks several
    // searches of the same list, which share them.
    template <typename L>
    const std::vector<ObjetDuFolio>& DuFolio(const L& AListe) const;

    const TSchema& m_sch;
    const TVueDocument& m_vue;
    int m_folio;
    mutable std::vector<std::pair<const TListObjet*, std::vector<ObjetDuFolio>>> m_duFolio;
};
