/*
 * Turns model coordinates into canvas pixels and draws lines, zones, arcs, oriented texts, grids
 * and arrowheads under a TEtatDessin. A length is scaled by Zoom/100 and rounded, and a point then
 * gets the state's offsets. The Dessiner* functions take model values and call the Tracer*
 * functions, which take pixels. Colours go through CouleurSelonMode, so the all-white,
 * black-and-white and grey modes apply in one place. The custom dash styles rely on the shared
 * dash length and colours, which PreparerPointillePerso sets before each custom stroke.
 */
#include "core/render/etatdessin.h"

#include "core/foundation/fonts.h"
#include "core/foundation/handdrawn.h"
#include "core/model/objects/arc.h"
#include "core/model/objects/contour.h"
#include "core/model/objects/zonedessin.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/render/coinsarrondis.h"

#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

int ConvertirLongueur(double X, const TEtatDessin& E)
{
    // Length only, with no offset: at Zoom 4 a model length of 250 becomes 10 pixels.
    return Round(X * E.Zoom / 100);
}

TPoint ConvertirPoint(TPoint P, const TEtatDessin& E)
{
    // Each coordinate is scaled first, then shifted by its offset through a checked add.
    return {AddChecked(ConvertirLongueur(P.X, E), E.DecalageX), AddChecked(ConvertirLongueur(P.Y, E), E.DecalageY)};
}

// Scaled without the offsets, for sizes and relative points given as reals.
TPoint ConvertirPointReel(double X, double Y, const TEtatDessin& E)
{
    return {ConvertirLongueur(X, E), ConvertirLongueur(Y, E)};
}

int ConvertirX(int V, const TEtatDessin& E)
{
    return AddChecked(ConvertirLongueur(V, E), E.DecalageX);
}

int ConvertirY(int V, const TEtatDessin& E)
{
    return AddChecked(ConvertirLongueur(V, E), E.DecalageY);
}

// Saves the canvas's current mode before switching to the state's mode; the destructor puts the
// saved mode back, so a nested draw cannot leave its mode behind.
ModeCouleurCanvas::ModeCouleurCanvas(Canvas& ACanvas, const TEtatDessin& E)
    : m_canvas(ACanvas), m_ancien(ACanvas.ColourMode())
{
    switch (E.ModeCouleur) {
    case mcNoirBlanc: m_canvas.SetColourMode(CanvasColourMode::Black); break;
    case mcGris: m_canvas.SetColourMode(CanvasColourMode::Grey); break;
    default: m_canvas.SetColourMode(CanvasColourMode::Own); break;
    }
}

ModeCouleurCanvas::~ModeCouleurCanvas()
{
    m_canvas.SetColourMode(m_ancien);
}

TColor CouleurSelonMode(TColor Couleur, const TEtatDessin& E)
{
    // All-white overrides every other mode, black-and-white included.
    if (E.ToutBlanc)
        return clWhite;
    switch (E.ModeCouleur) {
    case mcNoirBlanc: return clBlack;
    case mcGris: return CouleurEnGris(Couleur);
    default: return Couleur;
    }
}

int HauteurPoliceNonNulle(int H)
{
    // A height that rounds to 0 becomes 1, so the smallest scaled text still gets a height.
    return H == 0 ? 1 : H;
}

int SigneHauteurPolice(int H, const TEtatDessin& E)
{
    H = HauteurPoliceNonNulle(H);
    // The sign is flipped only in PDF text mode with HauteurNegative, and only for positive
    // heights: 12 becomes -12.
    if (E.ModeTexte == ModeTextePdf && E.HauteurNegative && H > 0)
        return -H;
    return H;
}

void AppliquerPolice(Canvas& ACanvas, const TPolice& Police, const TEtatDessin& E)
{
    ACanvas.SetFontName(Police.Nom);
    ACanvas.SetFontOrientation(0);
    // The orientation is reset to 0, and the height is the font height times RapportHauteurPolice,
    // scaled and signed.
    ACanvas.SetFontHeight(SigneHauteurPolice(ConvertirLongueur(Police.Haut * RapportHauteurPolice, E), E));
    ACanvas.SetFontStyle(Police.Style);
    ACanvas.SetFontColor(CouleurSelonMode(Police.Color, E));
}

namespace {

TColor CouleurTrait(TColor Propre, const TEtatDessin& E)
{
    // When the state does not keep own colours, the forced colour replaces the line's colour
    // before the mode applies.
    return CouleurSelonMode(E.CouleurPropre ? Propre : E.CouleurForcee, E);
}

int LargeurStylo(int Width, const TEtatDessin& E)
{
    // Scaled like a length after the state's line factor: width 25 at factor 1 and Zoom 4 gives 1
    // pixel.
    return ConvertirLongueur(Width * E.EchelleTrait, E);
}

int FacteurPointille(TStyloStyle Style)
{
    // pPoint1 and pPoint2 get 4 and 8; pPoint3 and every other style get 12.
    switch (Style) {
    case pPoint1: return 4;
    case pPoint2: return 8;
    default: return 12;
    }
}

constexpr int FacteurAxe = 30;
// The custom patterns draw dashes and gaps of 2 mm.
constexpr int LongueurPointillePerso = 200;

// The custom dash pattern in canvas pixels: dashes in the line's colour, the
// gaps of the two-colour pattern in red, both through the colour mode.
void PreparerPointillePerso(TColor Couleur, const TEtatDessin& E)
{
    // Dash and gap have the same length, 200 model units, which is 8 pixels at Zoom 4. The values
    // are shared, so they must be set just before the stroke that uses them; DessinerLigne and
    // DessinerZone do this.
    const int longueur = ConvertirLongueur(LongueurPointillePerso, E);
    DefinirPointille(longueur, longueur);
    PointilleCouleur1 = Couleur;
    PointilleCouleur2 = CouleurSelonMode(clRed, E);
}

// One segment of a stroke or of a zone's edge in one of the drawn-by-hand styles.
void TracerSegmentStyle(Canvas& ACanvas, TPoint P1, TPoint P2, TStyloStyle Style)
{
    // pSolid and any style not listed are drawn as a plain line with the pen width already set by
    // the caller.
    switch (Style) {
    case pPoint1:
    case pPoint2:
    case pPoint3:
        TracerTraitPointille(ACanvas, P1, P2, FacteurPointille(Style));
        break;
    case pDashDot:
        TracerTraitAxe(ACanvas, P1, P2, FacteurAxe);
        break;
    case pPointPerso:
        TracerPointille(ACanvas, P1, P2);
        break;
    case pPointBiColor:
        TracerPointilleBicolore(ACanvas, P1, P2);
        break;
    default:
        ACanvas.SetPenStyle(psSolid);
        ACanvas.MoveTo(P1.X, P1.Y);
        ACanvas.LineTo(P2.X, P2.Y);
        break;
    }
}

} // namespace

void TracerLigne(Canvas& ACanvas, TPoint P1, TPoint P2, TStyloStyle Style, TColor CouleurFond)
{
    // Dotted lines use the canvas's own 1-pixel dotted pen, with the brush set to the background
    // colour given. Every other style goes through the drawn-by-hand segments.
    if (Style == pDot) {
        ACanvas.SetPenWidth(1);
        ACanvas.SetPenStyle(psDot);
        ACanvas.SetBrushColor(CouleurFond);
        ACanvas.MoveTo(P1.X, P1.Y);
        ACanvas.LineTo(P2.X, P2.Y);
        return;
    }
    TracerSegmentStyle(ACanvas, P1, P2, Style);
}

void DessinerLigne(Canvas& ACanvas, TPoint A1, TPoint A2, const TTraitDessin& Trait, const TEtatDessin& E)
{
    const TColor couleur = CouleurTrait(Trait.Color, E);
    ACanvas.SetPenColor(couleur);
    ACanvas.SetPenWidth(LargeurStylo(Trait.Width, E));
    if (Trait.Style == pPointPerso || Trait.Style == pPointBiColor)
        PreparerPointillePerso(couleur, E);
    TracerLigne(ACanvas, ConvertirPoint(A1, E), ConvertirPoint(A2, E), Trait.Style, E.CouleurFond);
}

// An empty zone draws nothing. When the zone uses the default colour and the state does not keep
// own colours, the forced colour replaces both outline and fill.
void DessinerZone(Canvas& ACanvas, std::span<const TPoint> Points, const TTraitDessin& Trait, bool CouleurDefaut,
                  TBrushStyle StyleInterieur, TColor CouleurInterieur, const TEtatDessin& E)
{
    if (Points.empty())
        return;
    const bool forcee = CouleurDefaut && !E.CouleurPropre;
    const TColor couleurTrait = CouleurSelonMode(forcee ? E.CouleurForcee : Trait.Color, E);
    ACanvas.SetPenColor(couleurTrait);
    ACanvas.SetBrushColor(CouleurSelonMode(forcee ? E.CouleurForcee : CouleurInterieur, E));

    // The outline is closed by repeating the first point after the last.
    std::vector<TPoint> table;
    table.reserve(Points.size() + 1);
    for (const TPoint& p : Points)
        table.push_back(ConvertirPoint(p, E));
    // A triangle gives 4 entries, so the segment loop draws 3 sides.
    table.push_back(table.front());
    if (Trait.Style == pPointPerso || Trait.Style == pPointBiColor)
        PreparerPointillePerso(couleurTrait, E);
    TracerZone(ACanvas, table, Trait.Style, LargeurStylo(Trait.Width, E), StyleInterieur);
}

void TracerZone(Canvas& ACanvas, std::span<const TPoint> Table, TStyloStyle Style, int Largeur,
                TBrushStyle StyleInterieur)
{
    // Solid and dotted outlines go to the canvas polygon, and dotted ignores Largeur. The other
    // styles fill first with no pen, then draw each side as a styled segment, so the fill cannot
    // cover the dashes.
    if (Table.empty())
        return;
    auto remplirSeul = [&] {
        if (StyleInterieur == bsClear)
            return;
        ACanvas.SetPenStyle(psClear);
        ACanvas.SetBrushStyle(StyleInterieur);
        ACanvas.Polygon(Table);
    };

    switch (Style) {
    case pSolid:
        ACanvas.SetBrushStyle(StyleInterieur);
        ACanvas.SetPenStyle(psSolid);
        ACanvas.SetPenWidth(Largeur);
        ACanvas.Polygon(Table);
        break;
    case pDot:
        ACanvas.SetPenStyle(psDot);
        ACanvas.SetPenWidth(1);
        ACanvas.SetBrushStyle(StyleInterieur);
        ACanvas.Polygon(Table);
        break;
    default:
        remplirSeul();
        ACanvas.SetPenStyle(psSolid);
        ACanvas.SetPenWidth(Largeur);
        for (std::size_t i = 0; i + 1 < Table.size(); ++i)
            TracerSegmentStyle(ACanvas, Table[i], Table[i + 1], Style);
        break;
    }
}

namespace {

TBrushStyle Hachure(TArcStyle Style)
{
    // Every arc style not listed here maps to the plain cross hatch.
    switch (Style) {
    case asDiagCross: return bsDiagCross;
    case asBDiagonal: return bsBDiagonal;
    case asHorizontal: return bsHorizontal;
    case asFDiagonal: return bsFDiagonal;
    case asVertical: return bsVertical;
    default: return bsCross;
    }
}

TPoint PointSurCercle(TPoint Centre, int Rayon, int Angle, const TEtatDessin& E)
{
    // Degrees counter-clockwise. Y is subtracted because canvas Y grows downwards: 90 degrees on a
    // radius of 100 gives (X, Y-100) before conversion.
    const double a = Angle * std::numbers::pi / 180;
    return ConvertirPoint(
        {AddChecked(Centre.X, Round(std::cos(a) * Rayon)), SubChecked(Centre.Y, Round(std::sin(a) * Rayon))}, E);
}

} // namespace

void DessinerArc(Canvas& ACanvas, TPoint Centre, int Rayon, int Debut, int Fin, const TTraitDessin& Trait,
                 TArcStyle StyleInterieur, TColor CouleurInterieur, const TEtatDessin& E)
{
    ACanvas.SetPenColor(CouleurTrait(Trait.Color, E));
    ACanvas.SetBrushColor(CouleurSelonMode(CouleurInterieur, E));
    // The custom patterns draw as dashes on arcs.
    const TStyloStyle style = Trait.Style == pPointPerso || Trait.Style == pPointBiColor ? pPoint1 : Trait.Style;
    TracerArc(ACanvas, CalculerArcPixels(Centre, Rayon, Debut, Fin, E), style, LargeurStylo(Trait.Width, E),
              StyleInterieur);
}

TArcPixels CalculerArcPixels(TPoint Centre, int Rayon, int Debut, int Fin, const TEtatDessin& E)
{
    // P1 and P2 are the corners of the circle's bounding box, and P3 and P4 the points at the
    // start and end angles. The difference is taken in 64 bits so that extreme angles cannot
    // overflow; 0 to 360 and 0 to 0 both count as a full circle.
    TArcPixels a;
    a.P1 = ConvertirPoint({SubChecked(Centre.X, Rayon), SubChecked(Centre.Y, Rayon)}, E);
    a.P2 = ConvertirPoint({AddChecked(Centre.X, Rayon), AddChecked(Centre.Y, Rayon)}, E);
    a.P3 = PointSurCercle(Centre, Rayon, Debut, E);
    a.P4 = PointSurCercle(Centre, Rayon, Fin, E);
    a.Centre = ConvertirPoint(Centre, E);
    a.Cercle = (std::int64_t(Debut) - Fin) % 360 == 0;
    return a;
}

void TracerArc(Canvas& ACanvas, const TArcPixels& A, TStyloStyle Style, int LargeurPlein, TArcStyle StyleInterieur)
{
    // The dashed, dotted and dash-dot styles use 1-pixel native pens. Any style not listed keeps
    // the pen already on the canvas; DessinerArc sends the custom patterns here as pPoint1.
    switch (Style) {
    case pSolid:
        ACanvas.SetPenStyle(psSolid);
        ACanvas.SetPenWidth(LargeurPlein);
        break;
    case pPoint1:
    case pPoint2:
    case pPoint3:
        ACanvas.SetBrushStyle(bsClear);
        ACanvas.SetPenStyle(psDash);
        ACanvas.SetPenWidth(1);
        break;
    case pDot:
        ACanvas.SetBrushStyle(bsClear);
        ACanvas.SetPenStyle(psDot);
        ACanvas.SetPenWidth(1);
        break;
    case pDashDot:
        ACanvas.SetBrushStyle(bsClear);
        ACanvas.SetPenStyle(psDashDot);
        ACanvas.SetPenWidth(1);
        break;
    default:
        break;
    }
    const TPoint P1 = A.P1, P2 = A.P2, P3 = A.P3, P4 = A.P4, C = A.Centre;
    ACanvas.SetArcDirection(adCounterClockwise);

    // A short arc whose ends fall on one pixel would otherwise draw a whole circle.
    const bool confondus = !A.Cercle && P3 == P4;
    auto arcSeul = [&] {
        if (confondus) {
            ACanvas.MoveTo(P3.X, P3.Y);
            ACanvas.LineTo(P4.X, P4.Y);
        } else {
            ACanvas.Arc(P1.X, P1.Y, P2.X, P2.Y, P3.X, P3.Y, P4.X, P4.Y);
        }
    };
    auto rayons = [&] {
        ACanvas.MoveTo(P3.X, P3.Y);
        ACanvas.LineTo(C.X, C.Y);
        ACanvas.LineTo(P4.X, P4.Y);
    };

    // asExt draws the outline only, asCam adds the two radii, asPle fills solid, and the other
    // styles fill with their hatch. A full circle is drawn as an ellipse, and an arc whose ends
    // meet is drawn as a line plus radii, without fill.
    switch (StyleInterieur) {
    case asExt:
        ACanvas.SetBrushStyle(bsClear);
        arcSeul();
        break;
    case asCam:
        ACanvas.SetBrushStyle(bsClear);
        arcSeul();
        rayons();
        break;
    case asPle:
        ACanvas.SetBrushStyle(bsSolid);
        if (A.Cercle) {
            ACanvas.Ellipse(P1.X, P1.Y, P2.X, P2.Y);
        } else if (confondus) {
            ACanvas.MoveTo(P3.X, P3.Y);
            ACanvas.LineTo(P4.X, P4.Y);
            rayons();
        } else {
            ACanvas.Pie(P1.X, P1.Y, P2.X, P2.Y, P3.X, P3.Y, P4.X, P4.Y);
        }
        break;
    default:
        ACanvas.SetBrushStyle(Hachure(StyleInterieur));
        if (A.Cercle)
            ACanvas.Ellipse(P1.X, P1.Y, P2.X, P2.Y);
        else
            ACanvas.Pie(P1.X, P1.Y, P2.X, P2.Y, P3.X, P3.Y, P4.X, P4.Y);
        break;
    }
}

void DessinerLigne(Canvas& ACanvas, const TContour& Trait, const TEtatDessin& E)
{
    DessinerLigne(ACanvas, Trait.A1, Trait.A2, {Trait.Width, Trait.Color, Trait.Style}, E);
}

void DessinerZone(Canvas& ACanvas, const TZoneDessin& Zone, const TEtatDessin& E)
{
    std::vector<TPoint> points;
    points.reserve(static_cast<std::size_t>(std::max(0, Zone.LPt.Count())));
    for (int i = 0; i < Zone.LPt.Count(); ++i)
        points.push_back(Zone.LPt.GetPoint(i));
    DessinerZone(ACanvas, points, {Zone.Trait.Width, Zone.Trait.Color, Zone.Trait.Style}, Zone.Trait.ColorDef,
                 Zone.Interieur.Style, Zone.Interieur.Color, E);
}

void DessinerArc(Canvas& ACanvas, const TArc& Arc, const TEtatDessin& E)
{
    DessinerArc(ACanvas, Arc.Pos, Arc.Rayon, Arc.Debut, Arc.Fin, {Arc.Trait.Width, Arc.Trait.Color, Arc.Trait.Style},
                Arc.Interieur.Style, Arc.Interieur.Color, E);
}

void DessinerTexteOriente(Canvas& ACanvas, TPoint P, const QString& Texte, int Alignement, TColor Couleur,
                          int Haut, int Style, const QString& NomPolice, const TEtatDessin& E)
{
    // Only the printer and preview modes use the state's method for vertical text; every other
    // mode draws it directly.
    const bool imprimeOuApercu = E.ModeTexte == ModeTexteImprimante || E.ModeTexte == ModeTexteApercu;
    const int methode = imprimeOuApercu ? E.MethodeTexteVertical : TexteVerticalDirect;
    const int hauteur = SigneHauteurPolice(ConvertirLongueur(Haut * RapportHauteurPolice, E), E);
    DessinerTexteVertical(ACanvas, P, Texte, methode, Alignement, Couleur, hauteur, Style, NomPolice);
}

void DessinerGrille(Canvas& ACanvas, int LargeurPaint, int HauteurPaint, TColor Couleur, int Genre, TPoint Origine,
                    int Pas, double Zoom, const TEtatDessin& E)
{
    // A step of 2 pixels or less draws no grid. The counts cover 1.2 times the paint area plus
    // one: width 800, step 500 and Zoom 4 give 20 pixels and 49 columns.
    const int pasPixels = Round(Pas * Zoom / 100);
    if (pasPixels <= 2)
        return;
    const int colonnes = Round(LargeurPaint * 1.2 / pasPixels) + 1;
    const int lignes = Round(HauteurPaint * 1.2 / pasPixels) + 1;
    auto point = [&](int i, int j) {
        const TPoint p = ConvertirPoint({MulChecked(i, Pas), MulChecked(j, Pas)}, E);
        return TPoint{AddChecked(p.X, Origine.X), AddChecked(p.Y, Origine.Y)};
    };
    switch (Genre) {
    case 0:
    case 1: {
        std::vector<TPoint> pixels;
        for (int i = 0; i < colonnes; ++i) {
            for (int j = 0; j < lignes; ++j) {
                const TPoint p = point(i, j);
                // Genre 0 sets one pixel per node, and genre 1 sets the four pixels around it
                // without the centre. Genre 2 draws full lines across the paint area; any other
                // genre draws nothing.
                if (Genre == 0) {
                    pixels.push_back(p);
                } else {
                    pixels.push_back({p.X - 1, p.Y});
                    pixels.push_back({p.X + 1, p.Y});
                    pixels.push_back({p.X, p.Y - 1});
                    pixels.push_back({p.X, p.Y + 1});
                }
            }
        }
        ACanvas.SetPixels(pixels, Couleur);
        break;
    }
    case 2:
        ACanvas.SetPenMode(pmCopy);
        ACanvas.SetPenStyle(psSolid);
        ACanvas.SetPenWidth(1);
        ACanvas.SetPenColor(Couleur);
        for (int i = 0; i < colonnes; ++i) {
            const int x = point(i, 0).X;
            ACanvas.MoveTo(x, 0);
            ACanvas.LineTo(x, HauteurPaint);
        }
        for (int j = 0; j < lignes; ++j) {
            const int y = point(0, j).Y;
            ACanvas.MoveTo(0, y);
            ACanvas.LineTo(LargeurPaint, y);
        }
        break;
    default:
        break;
    }
}

double CalculerZoomAjuste(int LargeurPaint, int HauteurPaint, const TTaille& Taille, double Facteur)
{
    const double dx = double(Taille.Xmax) - Taille.Xmin;
    const double dy = double(Taille.Ymax) - Taille.Ymin;
    // An empty extent gives 5.0, and a flat extent is fitted on its other side. An extent of
    // 1000×500 in 400×300 gives min(60, 40) = 40, times Facteur, never below 0.001.
    if (dx == 0 && dy == 0)
        return 5.0;
    double zoom;
    if (dx == 0)
        zoom = HauteurPaint * 100.0 / dy;
    else if (dy == 0)
        zoom = LargeurPaint * 100.0 / dx;
    else
        zoom = std::min(HauteurPaint * 100.0 / dy, LargeurPaint * 100.0 / dx);
    return std::max(zoom * Facteur, 0.001);
}

QPainterPath CheminRectangleArrondi(double x, double y, double largeur, double hauteur, double rayon)
{
    // The closed five-point outline has its corners rounded by TCorners and uses the odd-even fill
    // rule.
    const std::array<QPointF, 5> coins = {QPointF(x, y), QPointF(x + largeur, y), QPointF(x + largeur, y + hauteur),
                                          QPointF(x, y + hauteur), QPointF(x, y)};
    QPainterPath chemin;
    chemin.setFillRule(Qt::OddEvenFill);
    TCorners(coins, float(rayon)).Execute(chemin);
    chemin.closeSubpath();
    return chemin;
}

std::array<TPoint, 3> TeteExtremite(TPoint A, TPoint B, double Zoom)
{
    // The head is 2 mm long and 2 mm wide: (c, s) is one millimetre along the
    // line, each component rounded on its own, so that the head of a straight
    // or a 45-degree line is symmetric to the pixel.
    int c = 0;
    int s = 0;
    if (A.X == B.X) {
        s = B.Y > A.Y ? Round(Zoom) : -Round(Zoom);
    } else if (A.Y == B.Y) {
        c = B.X > A.X ? Round(Zoom) : -Round(Zoom);
    } else {
        const double m = (double(B.Y) - A.Y) / (double(B.X) - A.X);
        if (m == 1 || m == -1) {
            c = Round(0.707 * Zoom);
            s = m == 1 ? c : -c;
        } else {
            c = Round(std::cos(std::atan(m)) * Zoom);
            s = Round(std::sin(std::atan(m)) * Zoom);
        }
        if (B.X < A.X) {
            c = -c;
            s = -s;
        }
    }
    // The tip is B; the base corners lie two units back and one unit to each side. For a
    // horizontal line ending at (100, 0) at Zoom 4, c = 4, giving (92, 4) and (92, -4). Since atan
    // returns angles within ±90 degrees, a line pointing left has its signs flipped above.
    return {B, TPoint(B.X - 2 * c - s, B.Y + c - 2 * s), TPoint(B.X - 2 * c + s, B.Y - c - 2 * s)};
}

void DessinerExtremite(Canvas& ACanvas, TPoint A, TPoint B, TColor Couleur, const TEtatDessin& E)
{
    // Equal ends have no direction, so no head is drawn. Pen and brush take the same mode colour,
    // so the head is solid.
    if (A == B)
        return;
    const std::array<TPoint, 3> pointe = TeteExtremite(A, B, E.Zoom);
    const TColor c = CouleurSelonMode(Couleur, E);
    ACanvas.SetPenStyle(psSolid);
    ACanvas.SetPenWidth(1);
    ACanvas.SetPenColor(c);
    ACanvas.SetBrushStyle(bsSolid);
    ACanvas.SetBrushColor(c);
    ACanvas.Polygon(pointe);
}
