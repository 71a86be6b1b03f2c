// The screen renderers of wires and buses, junctions, net labels and bus entries.

#include "gui/docwindow/renduecran.h"

#include "core/foundation/options.h"
#include "core/model/objects/entrebus.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/labele.h"
#include "core/platform/checked.h"
#include "core/render/geometrierendu.h"

#include <algorithm>

namespace {

// Builds the model-space box holding both points whatever their order, grown by marge on every
// side; for a=(10,50), b=(30,20) and marge 5 the box is {5, 15, 35, 55}.
TTaille BoiteEntre(TPoint a, TPoint b, int marge)
{
    return {std::min(a.X, b.X) - marge, std::min(a.Y, b.Y) - marge, std::max(a.X, b.X) + marge,
            std::max(a.Y, b.Y) + marge};
}

// How far a text of n characters in a font of height h may reach, in model units.
int PorteeTexte(qsizetype n, int h)
{
    // Reach is (n + 12) times the font height, with a negative height counted as zero; the product
    // is taken in 64 bits and capped at one billion so the cast to int cannot wrap. For 8
    // characters at height 100 the reach is 2000.
    return static_cast<int>(std::min<qint64>(qint64(n + 12) * std::max(h, 0), 1'000'000'000));
}

} // namespace

void TRenduEcran::AfficherFilBus(const TFilBus& F, TModeTrace AMode)
{
    // Wires of other folios are skipped, and the rest are culled on the box of their two ends
    // alone, with no margin.
    if (F.Folio() != m_folio || !PeutEtreVisible(BoiteEntre(F.A1, F.A2, 0)))
        return;
    m_canvas.SetPenStyle(psSolid);
    // Buses and wires take different colour slots, and their pens are half a step and a quarter of
    // a step wide.
    if (F.IsBus()) {
        ChoisirCrayon(AMode, OptionCAO.Couleur[9]);
        m_canvas.SetPenWidth(Pas() / 2);
    } else {
        ChoisirCrayon(AMode, OptionCAO.Couleur[5]);
        m_canvas.SetPenWidth(Pas() / 4);
    }
    // Both ends go to screen coordinates before the stroke, since the canvas works in pixels.
    const TPoint a = ModeleVersEcran(F.A1);
    const TPoint b = ModeleVersEcran(F.A2);
    m_canvas.MoveTo(a.X, a.Y);
    m_canvas.LineTo(b.X, b.Y);
}

void TRenduEcran::AfficherJonction(const TJonction& J, TModeTrace AMode)
{
    // A junction is culled on its centre point only.
    if (J.Folio() != m_folio || !PeutEtreVisible(BoiteEntre(J.Pos(), J.Pos(), 0)))
        return;
    ChoisirCrayon(AMode, OptionCAO.Couleur[6]);
    ChoisirPinceau(AMode, OptionCAO.Couleur[6]);
    m_canvas.SetPenStyle(psSolid);
    m_canvas.SetPenWidth(1);
    const TOptionJonction& o = OptionCAO.Jonction.Affichage;
    // With Multiplier set the radius is Pas() * Coef / 2, rounded; otherwise it is half a step.
    // With Pas() 20 and Coef 1.5 this gives 15, or 10 without Multiplier, and the disc spans 2r.
    const int r = o.Multiplier ? Round(Pas() * o.Coef / 2) : Pas() / 2;
    const TPoint c = ModeleVersEcran(J.Pos());
    m_canvas.Ellipse(c.X - r, c.Y - r, c.X + r, c.Y + r);
}

void TRenduEcran::AfficherLabel(const TLabele& L, TModeTrace AMode, bool AAncrage)
{
    if (L.Folio() != m_folio)
        return;
    // The label is culled on its anchor point, grown by how far its text may reach, so a label
    // whose text runs into view is still drawn.
    const int portee = PorteeTexte(L.Text.size(), L.Police.Haut);
    if (!PeutEtreVisible(BoiteEntre(L.Pos(), L.Pos(), portee)))
        return;
    // The font height is three quarters of the label height in screen units. h and q are its half
    // and quarter, and they size the outline and text placement; for H = 40 the pen is 3, h is 20
    // and q is 10.
    const int H = LongueurEcran(L.Police.Haut * 3 / 4);
    m_canvas.SetBrushStyle(bsClear);
    m_canvas.SetFontOrientation(0);
    m_canvas.SetFontHeight(H);
    m_canvas.SetFontName(L.Police.Nom);
    m_canvas.SetFontStyle(L.Police.Style);
    m_canvas.SetPenWidth(H / 12);
    m_canvas.SetPenStyle(psSolid);
    const int h = H / 2;
    const int q = h / 2;
    ChoisirCrayon(AMode, L.Police.Color);
    ChoisirPoliceCouleur(AMode, L.Police.Color);
    const TPoint p = ModeleVersEcran(L.Pos());
    const bool largeurUtile = L.Tipe == la_siD || L.Tipe == la_siG;
    // Only la_siD and la_siG labels measure their text, which needs the font set above; every
    // other type passes a width of 0 to ContourLabel.
    const int w = largeurUtile ? m_canvas.TextWidth(L.Text) : 0;
    const TTraces contour = ContourLabel(L.Tipe, p, h, q, w);
    for (const TPolyligne& l : contour.Span())
        m_canvas.Polyline(l.Span());

    // Draws an X of half-size Pas() through the anchor with a 2-pixel pen; outside inverse mode
    // the pen takes the font colour chosen above.
    const auto ancre = [&] {
        const int d = Pas();
        m_canvas.SetPenWidth(2);
        m_canvas.SetPenStyle(psSolid);
        ChoisirCrayon(AMode, clBlack);
        if (AMode != mtrInverse)
            m_canvas.SetPenColor(m_canvas.FontColor());
        m_canvas.Polyline(std::array<TPoint, 2>{TPoint{p.X - d, p.Y - d}, TPoint{p.X + d, p.Y + d}});
        m_canvas.Polyline(std::array<TPoint, 2>{TPoint{p.X - d, p.Y + d}, TPoint{p.X + d, p.Y - d}});
    };
    // With AAncrage only the cross is drawn and no text; otherwise the cross is drawn when
    // LabAncrage is set, and the text follows.
    if (AAncrage) {
        ancre();
        return;
    }
    if (OptionCAO.LabAncrage)
        ancre();
    // In inverse mode the text is written only when m_textesEnRetour is set, and EcrireTexte is
    // then told it is an inverse draw.
    if (AMode == mtrInverse && !m_textesEnRetour)
        return;
    // PlaceTexteLabel may return no placement, in which case the outline stays without text.
    const auto place = PlaceTexteLabel(L.Tipe, p, h, q, H);
    if (!place)
        return;
    m_canvas.SetBrushStyle(bsClear);
    m_canvas.SetTextAlign(place->Alignement | TA_TOP);
    EcrireTexte(place->Position.X, place->Position.Y, L.Text, AMode == mtrInverse);
}

void TRenduEcran::AfficherEntreeBus(const TEntreBus& E, TModeTrace AMode)
{
    if (E.Folio() != m_folio)
        return;
    // The culling margin adds |Taille| * 50 to the text reach, because the text offset grows with
    // Taille.
    const int portee = PorteeTexte(E.Text.size(), E.Police.Haut) + std::abs(E.Taille) * 50;
    if (!PeutEtreVisible(BoiteEntre(E.A1, E.A2, portee)))
        return;
    ChoisirCrayon(AMode, OptionCAO.Couleur[9]);
    m_canvas.SetPenStyle(psSolid);
    m_canvas.SetPenWidth(Pas() / 4);
    const TPoint a1 = ModeleVersEcran(E.A1);
    const TPoint a2 = ModeleVersEcran(E.A2);
    // Drawn as one polyline from A1 through the elbow point to A2.
    const TPoint b = ModeleVersEcran(E.PointCoude());
    m_canvas.Polyline(std::array<TPoint, 3>{a1, b, a2});
    // Inverse mode draws the strokes only, not the text.
    if (AMode == mtrInverse)
        return;
    ChoisirPolice(AMode, E.Police);
    m_canvas.SetBrushStyle(bsClear);
    m_canvas.SetTextAlign(TA_LEFT | TA_TOP);
    // s is the text offset, Taille * Pas() / 2, and F is the font height that ChoisirPolice has
    // just set; with Taille 2 and Pas() 20, s is 20.
    const int s = E.Taille * Pas() / 2;
    const int F = m_canvas.FontHeight();
    const bool vertical = E.Police.Angle != 0;
    TPoint t;
    // Vertical text on up or down entries is moved left by one font height, and text on right or
    // left entries sits one font height above A1. An unknown direction writes no text.
    switch (E.Sens) {
    case TSens::haut: t = vertical ? TPoint{a1.X - F, a1.Y - s} : TPoint{a1.X, a2.Y + s}; break;
    case TSens::bas: t = vertical ? TPoint{a1.X - F, a2.Y - s} : TPoint{a1.X, a1.Y + s}; break;
    case TSens::droite: t = {a1.X + s, a1.Y - F}; break;
    case TSens::gauche: t = {a2.X + s, a1.Y - F}; break;
    default: return;
    }
    EcrireTexte(t.X, t.Y, E.Text);
}
