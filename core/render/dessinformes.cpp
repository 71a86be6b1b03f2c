/*
 * Draws a sheet's drawings on a canvas: shapes without text (rectangle, rounded rectangle, line,
 * circle, or an arc handed to DessinerArc) and shapes with text (functional block, arrows,
 * dimensions) with their text. A closed shape is filled first by RemplirInterieurDessin, either
 * solid or hatched by HachurerForme under a clip of the shape, and then outlined. A solid outline
 * uses the canvas pen. Other styles are stroked by hand for rectangles, or through the vector
 * layer with MotifTraitPlus patterns for rounded rectangles and circles. Points and widths go
 * through ConvertirPoint and ConvertirLongueur under the drawing state.
 */
#include "core/render/dessinformes.h"

#include "core/foundation/fonts.h"
#include "core/foundation/geometry.h"
#include "core/foundation/handdrawn.h"
#include "core/foundation/numbers.h"
#include "core/model/objects/arc.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"

#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

QRectF RectangleEntre(TPoint p1, TPoint p2)
{
    // The corners are sorted, so width and height are never negative: (30, 20) and (10, 50) give
    // (10, 20)–(30, 50).
    return QRectF(QPointF(std::min(p1.X, p2.X), std::min(p1.Y, p2.Y)),
                  QPointF(std::max(p1.X, p2.X), std::max(p1.Y, p2.Y)));
}

void Ligne(Canvas& ACanvas, TPoint a, TPoint b)
{
    ACanvas.MoveTo(a.X, a.Y);
    ACanvas.LineTo(b.X, b.Y);
}

// Setting a brush colour makes the brush solid, as the drawings expect.
void BrosseSolide(Canvas& ACanvas, TColor couleur)
{
    ACanvas.SetBrushStyle(bsSolid);
    ACanvas.SetBrushColor(couleur);
}

// The outline of a rectangle by its pen style: solid, dotted by hand, axis by
// hand; a dashed, dash-dot-dot or any other pen style draws none.
void ContourRectangle(Canvas& ACanvas, TPoint P1, TPoint P2, TPenStyle style)
{
    // The fifth corner closes on P1, so segment i runs from coins[i] to coins[i + 1].
    const std::array<TPoint, 5> coins = {P1, TPoint(P2.X, P1.Y), P2, TPoint(P1.X, P2.Y), P1};
    switch (style) {
    case psSolid:
        ACanvas.Rectangle(P1.X, P1.Y, P2.X, P2.Y);
        break;
    case psDot:
        // The dots come from the stroke routine, so the dotted style set by the caller is replaced
        // by a solid pen.
        ACanvas.SetPenStyle(psSolid);
        for (int i = 0; i < 4; ++i)
            TracerTraitPointille(ACanvas, coins[i], coins[i + 1], 4);
        break;
    case psDashDot:
        ACanvas.SetPenStyle(psSolid);
        for (int i = 0; i < 4; ++i)
            TracerTraitAxe(ACanvas, coins[i], coins[i + 1], 30);
        break;
    default:
        break;
    }
}

// A rectangle (or a functional block): the fill, then the outline by its pen style.
void DessinerRectangle(Canvas& ACanvas, TPoint P1, TPoint P2, const TTraitStyle& style, int largeur,
                       const TEtatDessin& E)
{
    const TColor interieur = CouleurSelonMode(style.ColorInt, E);
    BrosseSolide(ACanvas, interieur);
    // Shape 1 is the rectangle. The fill is drawn before the outline pen is set, and the brush is
    // cleared afterwards so the outline leaves the fill alone.
    RemplirInterieurDessin(ACanvas, 1, P1, false, 0, interieur, style.BrushInt, P2, E);
    ACanvas.SetBrushStyle(bsClear);
    ACanvas.SetPenWidth(largeur);
    ACanvas.SetPenStyle(style.StyleR);
    ACanvas.SetPenColor(CouleurSelonMode(style.ColorT, E));
    ContourRectangle(ACanvas, P1, P2, style.StyleR);
}

void DessinerRectangleArrondi(Canvas& ACanvas, const TDessinDsT& d, TPoint P1, TPoint P2, int largeur,
                              const TEtatDessin& E)
{
    const bool valide = d.RadiusRoundRectValide(RayonRectangleArrondi);
    // The corner size is 4 × zoom, rounded: zoom 1.5 gives r 6.
    const int r = Round(E.Zoom * 4);
    const TColor interieur = CouleurSelonMode(d.Style.ColorInt, E);
    BrosseSolide(ACanvas, interieur);
    RemplirInterieurDessin(ACanvas, 2, P1, valide, r, interieur, d.Style.BrushInt, P2, E);
    // Non-solid outlines go to the vector layer with the dash pattern of their style; an invalid
    // radius draws an ellipse, as the fill did.
    if (d.Style.StyleR != psSolid) {
        const PenPlus stylo{CouleurVersARGB(CouleurSelonMode(d.Style.ColorT, E)), double(largeur),
                            MotifTraitPlus(d.Style.StyleR)};
        const QRectF rect = RectangleEntre(P1, P2);
        if (valide)
            ACanvas.DrawPathPlus(CheminRectangleArrondi(rect.x(), rect.y(), rect.width(), rect.height(), r), stylo);
        else
            ACanvas.DrawEllipsePlus(rect.x(), rect.y(), rect.width(), rect.height(), stylo);
        return;
    }
    ACanvas.SetPenWidth(largeur);
    ACanvas.SetPenStyle(d.Style.StyleR);
    ACanvas.SetPenColor(CouleurSelonMode(d.Style.ColorT, E));
    ACanvas.SetBrushStyle(bsClear);
    if (valide)
        ACanvas.RoundRect(P1.X, P1.Y, P2.X, P2.Y, r, r);
    else
        ACanvas.Ellipse(P1.X, P1.Y, P2.X, P2.Y);
}

void DessinerLigneDessin(Canvas& ACanvas, const TDessinDsT& d, TPoint P1, TPoint P2, int largeur,
                         const TEtatDessin& E)
{
    // The brush is the state's background colour in colour mode and white otherwise.
    BrosseSolide(ACanvas, E.ModeCouleur == mcCouleur ? E.CouleurFond : clWhite);
    ACanvas.SetPenWidth(largeur);
    ACanvas.SetPenColor(CouleurSelonMode(d.Style.ColorT, E));
    ACanvas.SetPenStyle(psSolid);
    // pPoint1 to pPoint3 are hand-dotted at 4, 8 and 12; pDot uses the canvas's dotted pen at
    // width 1; an unknown style draws no line.
    switch (d.Style.StyleL) {
    case pSolid: Ligne(ACanvas, P1, P2); break;
    case pPoint1: TracerTraitPointille(ACanvas, P1, P2, 4); break;
    case pPoint2: TracerTraitPointille(ACanvas, P1, P2, 8); break;
    case pPoint3: TracerTraitPointille(ACanvas, P1, P2, 12); break;
    case pDot:
        ACanvas.SetPenStyle(psDot);
        ACanvas.SetPenWidth(1);
        ACanvas.SetBrushStyle(bsClear);
        Ligne(ACanvas, P1, P2);
        break;
    case pDashDot: TracerTraitAxe(ACanvas, P1, P2, 30); break;
    default: break;
    }
}

void DessinerCercle(Canvas& ACanvas, const TDessinDsT& d, TPoint P1, TPoint P2, int largeur, const TEtatDessin& E)
{
    const TColor interieur = CouleurSelonMode(d.Style.ColorInt, E);
    BrosseSolide(ACanvas, interieur);
    RemplirInterieurDessin(ACanvas, 3, P1, false, 0, interieur, d.Style.BrushInt, P2, E);
    if (d.Style.StyleR != psSolid) {
        const QRectF rect = RectangleEntre(P1, P2);
        ACanvas.DrawEllipsePlus(rect.x(), rect.y(), rect.width(), rect.height(),
                                {CouleurVersARGB(CouleurSelonMode(d.Style.ColorT, E)), double(largeur),
                                 MotifTraitPlus(d.Style.StyleR)});
        return;
    }
    ACanvas.SetPenWidth(largeur);
    ACanvas.SetPenStyle(d.Style.StyleR);
    ACanvas.SetPenColor(CouleurSelonMode(d.Style.ColorT, E));
    ACanvas.SetBrushStyle(bsClear);
    ACanvas.Ellipse(P1.X, P1.Y, P2.X, P2.Y);
}

void DessinerGraphiqueDaT(Canvas& ACanvas, const TDessinDaT& d, const TEtatDessin& E)
{
    const TPoint P1 = ConvertirPoint(d.A1, E);
    const TPoint P2 = ConvertirPoint(d.A2, E);
    const int w = ConvertirLongueur(d.Style.Width * E.EchelleTrait, E);
    // Any non-solid style is drawn 1 pixel wide, whatever the model width.
    const int largeur = d.Style.StyleR != psSolid ? 1 : w;
    ACanvas.SetPenStyle(d.Style.StyleR);
    ACanvas.SetPenColor(CouleurSelonMode(d.Style.ColorT, E));
    ACanvas.SetPenWidth(largeur);
    BrosseSolide(ACanvas, CouleurSelonMode(d.Style.ColorInt, E));
    // Each segment sets the shape's pen and a clear brush again, so it never draws with whatever
    // was set on the canvas since.
    const auto trait = [&](TPoint a, TPoint b) {
        ACanvas.SetPenStyle(d.Style.StyleR);
        ACanvas.SetPenColor(CouleurSelonMode(d.Style.ColorT, E));
        ACanvas.SetPenWidth(largeur);
        ACanvas.SetBrushStyle(bsClear);
        Ligne(ACanvas, a, b);
    };
    switch (d.Tipe) {
    case dat_fct:
        // The functional block is a rectangle with the model's fill, drawn at the width chosen
        // above.
        DessinerRectangle(ACanvas, P1, P2, d.Style, largeur, E);
        break;
    case dat_flV:
        trait(P1, P2);
        DessinerExtremite(ACanvas, P1, P2, d.Style.ColorT, E);
        break;
    case dat_flI:
        // The flI arrow draws its end alone, with no line.
        DessinerExtremite(ACanvas, P1, P2, d.Style.ColorT, E);
        break;
    case dat_flD:
    case dat_flCs:
        trait(P1, P2);
        DessinerExtremite(ACanvas, P1, P2, d.Style.ColorT, E);
        DessinerExtremite(ACanvas, P2, P1, d.Style.ColorT, E);
        break;
    case dat_flCc: {
        // A dimension: CalculerPointCotation gives the points, G–E and H–F are drawn, then C–D
        // with an end both ways.
        T6Points p;
        d.CalculerPointCotation(p);
        const TPoint C = ConvertirPoint(p.C, E), D = ConvertirPoint(p.D, E), PE = ConvertirPoint(p.E, E),
                     F = ConvertirPoint(p.F, E), G = ConvertirPoint(p.G, E), H = ConvertirPoint(p.H, E);
        trait(G, PE);
        trait(H, F);
        trait(C, D);
        DessinerExtremite(ACanvas, C, D, d.Style.ColorT, E);
        DessinerExtremite(ACanvas, D, C, d.Style.ColorT, E);
        break;
    }
    default:
        break;
    }
}

void DessinerTexteDaT(Canvas& ACanvas, const TDessinDaT& d, const TEtatDessin& E)
{
    ACanvas.SetFontName(d.Police.Nom);
    // The angle in degrees becomes tenths: 90 gives 900.
    ACanvas.SetFontOrientation(MulChecked(d.Police.Angle, 10));
    ACanvas.SetFontHeight(SigneHauteurPolice(ConvertirLongueur(d.Police.Haut * E.FacteurHauteurPolice, E), E));
    ACanvas.SetFontStyle(d.Police.Style);
    // Dimension texts are centred on PosT; other texts hang from it at their top-left.
    ACanvas.SetTextAlign(d.IsCotationSimpleOuAvecLigne() ? (TA_CENTER | TA_TOP) : (TA_LEFT | TA_TOP));
    // The text colour is chosen here by mode: black, the grey of the colour, or the colour itself.
    switch (E.ModeCouleur) {
    case mcNoirBlanc: ACanvas.SetFontColor(clBlack); break;
    case mcGris: ACanvas.SetFontColor(CouleurEnGris(d.Police.Color)); break;
    default: ACanvas.SetFontColor(d.Police.Color); break;
    }
    ACanvas.SetBrushStyle(bsClear);
    const TPoint p = ConvertirPoint(d.PosT, E);
    ACanvas.TextOut(p.X, p.Y, d.Text);
}

// Leaves no clipping behind, whatever happens while the lines are drawn.
class DecoupageTemporaire {
public:
    DecoupageTemporaire(Canvas& ACanvas, const PolygonRegion& region) : m_canvas(ACanvas)
    {
        m_canvas.SetClipRegion(region);
    }
    ~DecoupageTemporaire() { m_canvas.ClearClip(); }
    // Copying is deleted, so ClearClip runs once for each clip set.
    DecoupageTemporaire(const DecoupageTemporaire&) = delete;
    DecoupageTemporaire& operator=(const DecoupageTemporaire&) = delete;

private:
    Canvas& m_canvas;
};

PolygonRegion RegionForme(int AForme, TPoint P1, TPoint P2, std::span<const TPoint> APoints, int ARayon)
{
    // Shape 4 clips by the given points. The other shapes are built as a path and flattened by
    // toFillPolygon into rounded integer points, and any unknown shape gives an empty region.
    if (AForme == 4)
        return PolygonRegion(APoints);
    QPainterPath chemin;
    const QRectF rect = RectangleEntre(P1, P2);
    switch (AForme) {
    case 1: chemin.addRect(rect); break;
    // The corner radius is half of ARayon, in absolute units.
    case 2: chemin.addRoundedRect(rect, ARayon / 2.0, ARayon / 2.0, Qt::AbsoluteSize); break;
    case 3: chemin.addEllipse(rect); break;
    default: return PolygonRegion();
    }
    std::vector<TPoint> points;
    for (const QPointF& q : chemin.toFillPolygon())
        points.emplace_back(qRound(q.x()), qRound(q.y()));
    return PolygonRegion(points);
}

} // namespace

QList<double> MotifTraitPlus(TPenStyle style)
{
    switch (style) {
    case psDot: return {3, 3, 3, 3};
    case psDashDot: return {10, 3, 5, 3};
    default: return {};
    }
}

unsigned int CouleurVersARGB(TColor AColor)
{
    return ArgbFromTColor(AColor);
}

void DessinerDessinSansTexte(Canvas& ACanvas, const TDessinDsT& ADessin, const TEtatDessin& E)
{
    // An arc drawing is converted to a TArc and drawn with the same state; kinds other than the
    // four below draw nothing.
    if (ADessin.IsArc()) {
        TArc arc;
        ADessin.VersArc(arc);
        DessinerArc(ACanvas, arc, E);
        return;
    }
    const TPoint P1 = ConvertirPoint(ADessin.A1, E);
    const TPoint P2 = ConvertirPoint(ADessin.A2, E);
    // The model width is scaled by EchelleTrait before conversion to canvas units.
    const int w = ConvertirLongueur(ADessin.Style.Width * E.EchelleTrait, E);
    switch (ADessin.Tipe) {
    case dst_rect: DessinerRectangle(ACanvas, P1, P2, ADessin.Style, w, E); break;
    case dst_recA: DessinerRectangleArrondi(ACanvas, ADessin, P1, P2, w, E); break;
    case dst_lign: DessinerLigneDessin(ACanvas, ADessin, P1, P2, w, E); break;
    case dst_cerc: DessinerCercle(ACanvas, ADessin, P1, P2, w, E); break;
    default: break;
    }
}

void DessinerDessinAvecTexte(Canvas& ACanvas, const TDessinDaT& ADessin, TPartieDessin APartie, const TEtatDessin& E)
{
    // pdTout draws the text before the graphics; pdTexteH and pdTexteV draw the text only when its
    // orientation matches.
    switch (APartie) {
    case pdTout:
        DessinerTexteDaT(ACanvas, ADessin, E);
        DessinerGraphiqueDaT(ACanvas, ADessin, E);
        break;
    case pdTexte:
        DessinerTexteDaT(ACanvas, ADessin, E);
        break;
    case pdTexteH:
        if (ADessin.IsTexteH())
            DessinerTexteDaT(ACanvas, ADessin, E);
        break;
    case pdTexteV:
        if (ADessin.IsTexteV())
            DessinerTexteDaT(ACanvas, ADessin, E);
        break;
    case pdGraphique:
        DessinerGraphiqueDaT(ACanvas, ADessin, E);
        break;
    default:
        break;
    }
}

void RemplirInterieurDessin(Canvas& ACanvas, int AForme, TPoint P1, bool ARayonValide, int ARayon, TColor ACouleur,
                            TBrushStyle ABrosse, TPoint P2, const TEtatDessin& E)
{
    switch (ABrosse) {
    case bsSolid:
        ACanvas.SetPenStyle(psSolid);
        ACanvas.SetPenWidth(1);
        ACanvas.SetPenColor(ACouleur);
        ACanvas.SetBrushStyle(bsSolid);
        if (AForme == 1)
            ACanvas.Rectangle(P1.X, P1.Y, P2.X, P2.Y);
        else if (AForme == 2 && ARayonValide)
            ACanvas.RoundRect(P1.X, P1.Y, P2.X, P2.Y, ARayon, ARayon);
        else
            ACanvas.Ellipse(P1.X, P1.Y, P2.X, P2.Y);
        break;
    case bsClear:
        break;
    default: {
        ACanvas.SetPenStyle(psSolid);
        ACanvas.SetPenWidth(ConvertirLongueur(10, E));
        ACanvas.SetPenColor(ACouleur);
        ACanvas.SetBrushStyle(bsClear);
        // A rounded rectangle whose radius is not valid is hatched as the ellipse it is drawn as.
        const int forme = AForme == 2 && !ARayonValide ? 3 : AForme;
        HachurerForme(ACanvas, forme, P1, P2, {}, ARayon, ConvertirLongueur(200, E), ABrosse);
        break;
    }
    }
}

void HachurerForme(Canvas& ACanvas, int AForme, TPoint P1, TPoint P2, std::span<const TPoint> APoints, int ARayon,
                   int AEspacement, TBrushStyle ABrosse)
{
    // The clip is held by a local object, so it is cleared when the function returns.
    const DecoupageTemporaire decoupage(ACanvas, RegionForme(AForme, P1, P2, APoints, ARayon));
    // 64-bit bounds keep xmin − h, xmax + h and x + h from overflowing int; VersEntier brings each
    // value back for the canvas.
    const std::int64_t xmin = std::min(P1.X, P2.X);
    const std::int64_t xmax = std::max(P1.X, P2.X);
    const std::int64_t ymin = std::min(P1.Y, P2.Y);
    const std::int64_t ymax = std::max(P1.Y, P2.Y);
    const std::int64_t h = ymax - ymin;
    // The spacing is at least 1, so every loop moves forward and ends.
    const std::int64_t s = std::max(1, AEspacement);
    const auto ligne = [&](std::int64_t xa, std::int64_t ya, std::int64_t xb, std::int64_t yb) {
        ACanvas.MoveTo(VersEntier(xa), VersEntier(ya));
        ACanvas.LineTo(VersEntier(xb), VersEntier(yb));
    };
    const auto horizontales = [&] {
        for (std::int64_t y = ymin; y < ymax; y += s)
            ligne(xmin, y, xmax, y);
    };
    const auto verticales = [&] {
        for (std::int64_t x = xmin; x < xmax; x += s)
            ligne(x, ymin, x, ymax);
    };
    const auto diagonales = [&](bool descendantes, bool montantes) {
        // Each diagonal moves h across while it spans the height h, so it lies at 45°; starting h
        // left of the box lets lines from outside cross its left part. For a box with x 0–100, h
        // 50 and s 20, x runs from −50 to 130: ten lines.
        for (std::int64_t x = xmin - h; x < xmax + h; x += s) {
            if (descendantes)
                ligne(x, ymin, x + h, ymax);
            if (montantes)
                ligne(x, ymax, x + h, ymin);
        }
    };
    switch (ABrosse) {
    case bsHorizontal: horizontales(); break;
    case bsVertical: verticales(); break;
    case bsFDiagonal: diagonales(true, false); break;
    case bsBDiagonal: diagonales(false, true); break;
    // Cross draws the horizontal and vertical sets together; DiagCross draws both diagonals from
    // one loop.
    case bsCross:
        horizontales();
        verticales();
        break;
    case bsDiagCross: diagonales(true, true); break;
    default: break;
    }
}
