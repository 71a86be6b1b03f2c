// The screen renderers of drawings with and without text, of curves with their
// arrow heads and handles, and the lines in the drawings' line styles.

#include "gui/docwindow/renduecran.h"

#include "core/foundation/handdrawn.h"
#include "core/foundation/options.h"
#include "core/model/objects/arc.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/dessin.h"
#include "core/platform/checked.h"
#include "core/render/dessinformes.h"
#include "core/render/geometrierendu.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The custom pattern of screen lines: dashes and gaps of 2 mm.
constexpr int PointillePersoEcran = 200;

// psDot maps to pPoint1 and psDashDot to pDashDot; any other pen style becomes pSolid, which
// CotesRectangle draws in one stroke.
TStyloStyle StyleSelonStylo(TPenStyle Style)
{
    switch (Style) {
    case psDot: return pPoint1;
    case psDashDot: return pDashDot;
    default: return pSolid;
    }
}

// The box holding both points in either order, grown by marge on each side, in model units.
TTaille BoiteDessin(TPoint a, TPoint b, int marge)
{
    return {std::min(a.X, b.X) - marge, std::min(a.Y, b.Y) - marge, std::max(a.X, b.X) + marge,
            std::max(a.Y, b.Y) + marge};
}

} // namespace

void TRenduEcran::TracerLigneStyle(TPoint A, TPoint B, TStyloStyle AStyle, TModeTrace AMode)
{
    // Custom patterns get equal dash and gap lengths, converted to screen length, and their
    // colours by mode before TracerLigne reads them.
    if (AStyle == pPointPerso || AStyle == pPointBiColor) {
        const int pas = LongueurEcran(PointillePersoEcran);
        DefinirPointille(pas, pas);
        // Erased and highlighted lines take the mode's colour for dashes and gaps alike.
        switch (AMode) {
        case mtrEffacer: DefinirCouleursPointille(OptionCAO.Couleur[0], OptionCAO.Couleur[0], ngColor); break;
        case mtrSurbrillance: DefinirCouleursPointille(OptionCAO.Couleur[11], OptionCAO.Couleur[11], ngColor); break;
        default: DefinirCouleursPointille(clBlack, clRed, ngColor); break;
        }
    }
    // The pen colour is saved and put back after TracerLigne, so whatever that call sets does not
    // carry over to the caller's next strokes.
    const TColor stylo = m_canvas.PenColor();
    TracerLigne(m_canvas, A, B, AStyle, OptionCAO.Couleur[0]);
    m_canvas.SetPenColor(stylo);
}

// PointeFleche gives no corners for some inputs, and then nothing is drawn. Unlike
// DessinerPointeFleche, the caller picks both the head size and the brush style.
void TRenduEcran::DessinerPointeFlecheTaille(TPoint ABase, TPoint APointe, TColor ACouleur, TModeTrace AMode,
                                              TBrushStyle ABrosse, int ATaille)
{
    const auto coins = PointeFleche(ABase, APointe, ATaille);
    if (!coins)
        return;
    ChoisirPinceau(AMode, ACouleur);
    m_canvas.SetBrushStyle(ABrosse);
    m_canvas.Polygon(*coins);
}

void TRenduEcran::DessinerPointeFleche(TPoint ABase, TPoint APointe, TColor ACouleur, TModeTrace AMode)
{
    // The head is one step in size and keeps whatever brush style the canvas already has.
    const auto coins = PointeFleche(ABase, APointe, Pas());
    if (!coins)
        return;
    ChoisirPinceau(AMode, ACouleur);
    m_canvas.Polygon(*coins);
}

namespace {

// The four sides of a rectangle in a line style, one stroke for a solid one.
void CotesRectangle(TRenduEcran& R, TPoint P, TPoint Q, TStyloStyle Style, TModeTrace AMode)
{
    // The closed list repeats P at the end, and P and Q may be any two opposite corners. A
    // patterned rectangle is drawn side by side through TracerLigneStyle so each side gets the
    // pattern.
    const std::array<TPoint, 5> coins = {P, TPoint{Q.X, P.Y}, Q, TPoint{P.X, Q.Y}, P};
    if (Style == pSolid) {
        R.Surface().SetPenStyle(psSolid);
        R.Surface().Polyline(coins);
        return;
    }
    for (int i = 0; i < 4; ++i)
        R.TracerLigneStyle(coins[i], coins[i + 1], Style, AMode);
}

} // namespace

void TRenduEcran::AfficherDessinSansTexte(const TDessinDsT& D, TModeTrace AMode)
{
    // Only types up to dst_arcPle are drawn here; any later type returns at once.
    if (D.Folio() != m_folio || D.Tipe > dst_arcPle)
        return;
    // Arcs are turned into a TArc and culled on the square of side 2·|Rayon| around their centre.
    if (D.IsArc()) {
        TArc arc;
        D.VersArc(arc);
        if (PeutEtreVisible(BoiteDessin(arc.Pos, arc.Pos, std::abs(arc.Rayon))))
            AfficherArc(arc, AMode);
        return;
    }
    // Other shapes are culled on their two corners grown by the stroke width.
    if (!PeutEtreVisible(BoiteDessin(D.A1, D.A2, std::abs(D.Style.Width))))
        return;
    const TTraitStyle& st = D.Style;
    const TPoint P = ModeleVersEcran(D.A1);
    const TPoint Q = ModeleVersEcran(D.A2);
    const int largeur = LongueurEcran(st.Width);
    // In inverse mode the pen is reset to the border style and width with pmNot; otherwise only
    // its colour is chosen.
    const auto stylo = [&] {
        ChoisirCrayon(AMode, st.ColorT);
        if (AMode == mtrInverse)
            ReglerStylo(st.StyleR, largeur, pmNot);
    };
    switch (D.Tipe) {
    // Outside inverse mode the inside is filled first with no pen, then the brush is cleared so
    // the sides drawn next do not fill it again. In inverse mode only the sides are drawn.
    case dst_rect:
        if (AMode != mtrInverse) {
            ChoisirCrayon(AMode, st.ColorT);
            ChoisirPinceau(AMode, st.ColorInt);
            m_canvas.SetBrushStyle(st.BrushInt);
            m_canvas.SetPenStyle(psClear);
            m_canvas.Rectangle(P.X, P.Y, Q.X, Q.Y);
            m_canvas.SetPenWidth(largeur);
            m_canvas.SetBrushStyle(bsClear);
        } else {
            stylo();
        }
        CotesRectangle(*this, P, Q, StyleSelonStylo(st.StyleR), AMode);
        break;
    case dst_recA:
    case dst_cerc: {
        // The corner radius is 4 * Pas() in screen pixels, and rounding is used only for dst_recA
        // when RadiusRoundRectValide passes.
        const bool arrondi = D.Tipe == dst_recA && D.RadiusRoundRectValide(RayonRectangleArrondi);
        const auto forme = [&] {
            if (arrondi)
                m_canvas.RoundRect(P.X, P.Y, Q.X, Q.Y, 4 * Pas(), 4 * Pas());
            else
                m_canvas.Ellipse(P.X, P.Y, Q.X, Q.Y);
        };
        if (AMode == mtrInverse) {
            stylo();
            forme();
            break;
        }
        // A solid border lets one canvas call fill and stroke together.
        if (st.StyleR == psSolid) {
            ChoisirCrayon(AMode, st.ColorT);
            m_canvas.SetPenWidth(largeur);
            m_canvas.SetPenStyle(psSolid);
            ChoisirPinceau(AMode, st.ColorInt);
            m_canvas.SetBrushStyle(st.BrushInt);
            forme();
            break;
        }
        // A patterned border fills first with the pen cleared, then strokes the outline through
        // the Plus path with a pattern from MotifTraitPlus.
        if (st.BrushInt != bsClear) {
            m_canvas.SetPenMode(pmCopy);
            m_canvas.SetPenStyle(psClear);
            ChoisirPinceau(AMode, st.ColorInt);
            m_canvas.SetBrushStyle(st.BrushInt);
            forme();
        }
        // Erasing strokes in Couleur[0], highlighting in Couleur[11], and anything else in the
        // drawing's colour; a negative colour becomes black.
        TColor couleur = st.ColorT;
        if (AMode == mtrEffacer)
            couleur = OptionCAO.Couleur[0];
        else if (AMode == mtrSurbrillance)
            couleur = OptionCAO.Couleur[11];
        const PenPlus plus{CouleurVersARGB(couleur < 0 ? clBlack : couleur), double(largeur),
                           MotifTraitPlus(st.StyleR)};
        // Position and size are taken so P and Q may come in any order. P=(100,50) and Q=(40,90)
        // give x=40, y=50, l=60 and h=40.
        const double x = std::min(P.X, Q.X), y = std::min(P.Y, Q.Y);
        const double l = std::abs(Q.X - P.X), h = std::abs(Q.Y - P.Y);
        if (arrondi)
            m_canvas.DrawPathPlus(CheminRectangleArrondi(x, y, l, h, 4 * Pas()), plus);
        else
            m_canvas.DrawEllipsePlus(x, y, l, h, plus);
        break;
    }
    case dst_lign:
        // Lines use StyleL, not the StyleR that rectangles and ellipses use for their borders.
        ChoisirCrayon(AMode, st.ColorT);
        m_canvas.SetPenWidth(largeur);
        TracerLigneStyle(P, Q, st.StyleL, AMode);
        break;
    default:
        break;
    }
}

void TRenduEcran::AfficherDessinAvecTexte(const TDessinDaT& D, TModeTrace AMode, bool ACadre)
{
    if (D.Folio() != m_folio)
        return;
    // Text reach is (characters + 2) times the font height, computed in 64 bits and capped at one
    // billion.
    const int portee = static_cast<int>(std::min<qint64>(qint64(D.Text.size() + 2) * std::max(D.Police.Haut, 0),
                                                         1'000'000'000));
    // The culling box is the union of the drawing's corners grown by 2000 and the text position
    // grown by its reach.
    TTaille boite = BoiteDessin(D.A1, D.A2, 2000);
    const TTaille texte = BoiteDessin(D.PosT, D.PosT, portee);
    boite = {std::min(boite.Xmin, texte.Xmin), std::min(boite.Ymin, texte.Ymin), std::max(boite.Xmax, texte.Xmax),
             std::max(boite.Ymax, texte.Ymax)};
    if (!PeutEtreVisible(boite))
        return;
    const TTraitStyle& st = D.Style;
    const TPoint P = ModeleVersEcran(D.A1);
    const TPoint Q = ModeleVersEcran(D.A2);
    const int largeur = LongueurEcran(st.Width);
    ChoisirCrayon(AMode, st.ColorT);
    m_canvas.SetPenStyle(st.StyleR);
    // Only a solid pen takes the drawing's width; any other pen style is drawn 1 pixel wide.
    m_canvas.SetPenWidth(st.StyleR == psSolid ? largeur : 1);
    m_canvas.SetBrushStyle(bsClear);
    const auto ligne = [&](TPoint a, TPoint b) {
        m_canvas.MoveTo(a.X, a.Y);
        m_canvas.LineTo(b.X, b.Y);
    };
    switch (D.Tipe) {
    // Filled like dst_rect outside inverse mode; in inverse mode pmNot is set instead of filling,
    // then the sides get the full width.
    case dat_fct:
        if (AMode != mtrInverse) {
            ChoisirPinceau(AMode, st.ColorInt);
            m_canvas.SetBrushStyle(st.BrushInt);
            m_canvas.SetPenStyle(psClear);
            m_canvas.Rectangle(P.X, P.Y, Q.X, Q.Y);
            m_canvas.SetBrushStyle(bsClear);
        } else {
            m_canvas.SetPenMode(pmNot);
        }
        m_canvas.SetPenWidth(largeur);
        CotesRectangle(*this, P, Q, StyleSelonStylo(st.StyleR), AMode);
        break;
    // dat_flV gets a line with one head at Q, dat_flI a head with no line, and dat_flD and
    // dat_flCs a line with heads at both ends.
    case dat_flV:
        ligne(P, Q);
        DessinerPointeFleche(P, Q, st.ColorT, AMode);
        break;
    case dat_flI:
        DessinerPointeFleche(P, Q, st.ColorT, AMode);
        break;
    case dat_flD:
    case dat_flCs:
        ligne(P, Q);
        DessinerPointeFleche(P, Q, st.ColorT, AMode);
        DessinerPointeFleche(Q, P, st.ColorT, AMode);
        break;
    case dat_flCc: {
        // A dimension with attach lines, drawn as the printed sheet shows it.
        T6Points p;
        // The six points give attach lines G–E and H–F and the dimension line C–D, with a head at
        // each end of C–D.
        D.CalculerPointCotation(p);
        const TPoint C = ModeleVersEcran(p.C), Dd = ModeleVersEcran(p.D);
        ligne(ModeleVersEcran(p.G), ModeleVersEcran(p.E));
        ligne(ModeleVersEcran(p.H), ModeleVersEcran(p.F));
        ligne(C, Dd);
        DessinerPointeFleche(C, Dd, st.ColorT, AMode);
        DessinerPointeFleche(Dd, C, st.ColorT, AMode);
        break;
    }
    default:
        break;
    }

    // With ACadre only the text frame is drawn, in place of the text.
    if (ACadre) {
        AfficherCadreTexteDessin(D);
        return;
    }
    // No text is written in inverse mode, nor for the drawing held in m_texteDessinOmis.
    if (AMode == mtrInverse || &D == m_texteDessinOmis)
        return;
    const TPoint t = ModeleVersEcran(D.PosT);
    // Simple and line dimensions centre their text on PosT; other drawings start it there.
    // AfficherCadreTexteDessin uses the same rule so the frame matches the text.
    const int alignement = D.IsCotationSimpleOuAvecLigne() ? TA_CENTER : TA_LEFT;
    m_canvas.SetTextAlign(alignement | TA_TOP);
    m_canvas.SetFontName(D.Police.Nom);
    // The font angle is multiplied by ten through MulChecked to give the orientation the canvas
    // takes.
    m_canvas.SetFontOrientation(MulChecked(D.Police.Angle, 10));
    m_canvas.SetFontHeight(LongueurEcran(D.Police.Haut));
    m_canvas.SetFontStyle(D.Police.Style);
    ChoisirPoliceCouleur(AMode, D.Police.Color);
    m_canvas.SetBrushStyle(bsClear);
    EcrireTexte(t.X, t.Y, D.Text);
}

void TRenduEcran::AfficherCadreTexteDessin(const TDessinDaT& D)
{
    const int alignement = D.IsCotationSimpleOuAvecLigne() ? TA_CENTER : TA_LEFT;
    const TPoint e = MesurerTexte(D.Text, D.Police);
    // The frame is placed from the measured text extent, angle and alignment at PosT, and drawn
    // with pmNot.
    TracerCadre(CalculerCadreTexte(D.Police.Angle, alignement, e.X, e.Y, ModeleVersEcran(D.PosT)), pmNot);
}

void TRenduEcran::AfficherPoigneesCourbe(const TCustomCourbe& C, TModeTrace AMode)
{
    ChoisirCrayon(AMode, C.Color);
    m_canvas.SetPenWidth(1);
    m_canvas.SetPenStyle(psSolid);
    // Each control point gets a square of half-side LongueurEcran(50), drawn with a 1-pixel solid
    // pen.
    const int k = LongueurEcran(50);
    for (TPoint pc : {C.Pc1, C.Pc2}) {
        const TPoint c = ModeleVersEcran(pc);
        m_canvas.Polyline(std::array<TPoint, 5>{TPoint{c.X - k, c.Y - k}, {c.X + k, c.Y - k}, {c.X + k, c.Y + k},
                                                {c.X - k, c.Y + k}, {c.X - k, c.Y - k}});
    }
}

void TRenduEcran::AfficherCourbe(const TCustomCourbe& C, TModeTrace AMode, bool APoignees)
{
    // The order end, control, control, end is the one PolyBezier reads.
    const std::array<TPoint, 4> points = {ModeleVersEcran(C.A1), ModeleVersEcran(C.Pc1), ModeleVersEcran(C.Pc2),
                                          ModeleVersEcran(C.A2)};
    ChoisirCrayon(AMode, C.Color);
    m_canvas.SetPenWidth(LongueurEcran(C.Width));
    m_canvas.SetPenStyle(psSolid);
    m_canvas.PolyBezier(points);
    // The same handle squares are drawn here, but with the curve's own pen width rather than 1
    // pixel.
    if (APoignees) {
        const int k = LongueurEcran(50);
        for (TPoint c : {points[1], points[2]})
            m_canvas.Polyline(std::array<TPoint, 5>{TPoint{c.X - k, c.Y - k}, {c.X + k, c.Y - k},
                                                    {c.X + k, c.Y + k}, {c.X - k, c.Y + k}, {c.X - k, c.Y - k}});
    }
    // Only beFleche01 (open head, bsClear) and beFleche02 (filled head) draw a head. The base lies
    // s away from the tip along angle t, with the sine subtracted because screen Y grows downward.
    // With t = 0, s = 30 and the tip at (100,100), the base is at (130,100).
    const auto fleche = [&](const TCourbeExtremite& e, TPoint bout, double t) {
        if (e.Tipe != beFleche01 && e.Tipe != beFleche02)
            return;
        const int s = LongueurEcran(e.Dim);
        const TPoint base{AddChecked(bout.X, Round(std::cos(t) * s)), SubChecked(bout.Y, Round(std::sin(t) * s))};
        DessinerPointeFlecheTaille(base, bout, C.Color, AMode, e.Tipe == beFleche01 ? bsClear : bsSolid, s);
    };
    if (C.HasExtremiteA1())
        fleche(C.Extrem1, points[0], C.TangenteBezierA1());
    if (C.HasExtremiteA2())
        fleche(C.Extrem2, points[3], C.TangenteBezierA2());
}

void TRenduEcran::AfficherCourbeFolio(const TCustomCourbe& C, TModeTrace AMode, bool APoignees)
{
    if (C.Folio() != m_folio)
        return;
    // The culling box is the ends grown by twice the larger arrow size, joined with the control
    // points grown by 100.
    TTaille b = BoiteDessin(C.A1, C.A2, std::max(C.Extrem1.Dim, C.Extrem2.Dim) * 2);
    const TTaille pc = BoiteDessin(C.Pc1, C.Pc2, 100);
    b = {std::min(b.Xmin, pc.Xmin), std::min(b.Ymin, pc.Ymin), std::max(b.Xmax, pc.Xmax), std::max(b.Ymax, pc.Ymax)};
    if (PeutEtreVisible(b))
        AfficherCourbe(C, AMode, APoignees);
}
