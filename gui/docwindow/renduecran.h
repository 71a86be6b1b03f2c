#pragma once
// TRenduEcran: draws a document's objects on a document window's surface,
// one routine per object kind, each in a draw mode (TModeTrace). The paint and
// the tools call these routines only; each skips objects of other sheets.
//
// The drawings, curves, texts, text zones and images are drawn in their own
// colours (mtrNormal) by the canvas routines of core/render under the view's
// scale. Symbols, wires, buses, bus entries, junctions, labels and notes, and
// every kind in the other modes, get their screen renderers with the editing
// tools; until then these routines draw nothing.

#include "core/platform/canvas.h"
#include "core/render/etatdessin.h"
#include "gui/docwindow/modes.h"

class TVueDocument;
class TFolio;
class TSymbole;
class TFilBus;
class TEntreBus;
class TJonction;
class TLabele;
class TDessinDsT;
class TDessinDaT;
class TDessinCourbe;
class TTexte;
class TZoneTexte;
class TZoneNote;
class TLogoQV;
struct TListesSchema;

class TRenduEcran {
public:
    // Draws on ACanvas for the sheet AFolio at the view's scale and scroll positions.
    TRenduEcran(Canvas& ACanvas, const TVueDocument& AVue, int AFolio);

    Canvas& Surface() { return m_canvas; }
    const TEtatDessin& Etat() const { return m_etat; }

    // Pen, brush and font colour of a draw mode.
    void ChoisirCrayon(TModeTrace AMode, TColor ACouleur);
    void ChoisirPinceau(TModeTrace AMode, TColor ACouleur);
    void ChoisirPoliceCouleur(TModeTrace AMode, TColor ACouleur);
    // Pen style and width in pixels, pen mode, clear brush.
    void ReglerStylo(TPenStyle AStyle, int AWidth, TPenMode APenMode);

    void Symbole(const TSymbole& S, TModeTrace AMode);
    void FilBus(const TFilBus& F, TModeTrace AMode);
    void EntreBus(const TEntreBus& E, TModeTrace AMode);
    void Jonction(const TJonction& J, TModeTrace AMode);
    // ACadre: the anchor mark instead of the text.
    void Labele(const TLabele& L, TModeTrace AMode, bool ACadre);
    void DessinDsT(const TDessinDsT& D, TModeTrace AMode);
    // ACadre: the text frames instead of the texts.
    void DessinDaT(const TDessinDaT& D, TModeTrace AMode, bool ACadre);
    void Courbe(const TDessinCourbe& C, TModeTrace AMode);
    void Texte(const TTexte& T, TModeTrace AMode, bool ACadre);
    void ZoneTexte(const TZoneTexte& Z, TModeTrace AMode, bool ACadre);
    void ZoneNote(const TZoneNote& Z, TModeTrace AMode);
    void Logo(const TLogoQV& L, TModeTrace AMode);

    // The grid of the view in the grid colour: dots with the dot option, else
    // crosses from 30 pixels apart, else single pixels; nothing where it is too
    // dense to see.
    void Grille(const TVueDocument& AVue);
    // The sheet's reference frame, then its title block (images, drawings, texts).
    void Cartouche(const TFolio& F);

    // The given lists (any may be null) in the paint's order: images, symbols,
    // wires and buses, bus entries, junctions, labels, drawings without text,
    // drawings with text, curves, texts, text zones, notes.
    void AfficherListes(const TListesSchema& R, TModeTrace AMode, bool ACadre);

private:
    Canvas& m_canvas;
    TEtatDessin m_etat;
    int m_folio;
};
