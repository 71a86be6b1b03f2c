/*
 * Implements TVueDocument's mapping between model units (hundredths of a millimetre) and surface
 * pixels, and the fitting, centring, scroll bounds, grid and zoom-rectangle computations built on
 * it, plus a sheet's view history. Every conversion reads PasReal, so CalculerPas must follow each
 * change of Zoom before the next conversion. Scroll positions are subtracted after scaling, so
 * changing Zoom alone moves what is on screen unless the positions are recomputed, as
 * AppliquerZoom and CadrerZone do. Integer sums and products go through AddChecked, SubChecked and
 * MulChecked.
 */
#include "gui/docwindow/vuedocument.h"

#include "core/model/document/folio.h"
#include "core/platform/checked.h"

#include <algorithm>
#include <cmath>

TEtatMolette EtatMolette;

TPoint TGrilleEcran::Point(int k, int l) const
{
    return {AddChecked(Round(Ecart * k), S0.X), AddChecked(Round(Ecart * l), S0.Y)};
}

void TVueDocument::CalculerPas()
{
    // Five pixels per millimetre at zoom 1: Zoom 1.5 gives PasReal 7.5 and Pas 7.
    PasReal = Zoom * 5;
    Pas = Trunc(PasReal);
}

TPoint TVueDocument::ModeleVersEcran(TPoint P) const
{
    // Pixels per model unit: with PasReal 10, model X 400 lands at pixel 40 minus PositionH.
    const double p = PasReal / 100;
    return {SubChecked(Round(P.X * p), PositionH), SubChecked(Round(P.Y * p), PositionV)};
}

int TVueDocument::PasSelonGenre(int Genre) const
{
    switch (Genre) {
    case ga400:
        return 400;
    case ga50:
        return 50;
    case ga10:
        return 10;
    // gaAccro and any unknown kind use the user's snap step.
    default:
        return Accro;
    }
}

TPoint TVueDocument::EcranVersModele(TPoint P, int Genre) const
{
    const double s = PasSelonGenre(Genre);
    // Floor, not truncation: the half step added first makes it the nearest
    // step on both sides of the origin.
    const auto axe = [&](int ecran, int position) {
        // With PasReal 10 and step 50: screen 7 gives 70 + 25 = 95, floor(95 / 50) = 1, so 50;
        // screen -7 gives -45, floor(-0.9) = -1, so -50.
        const double u = (double(ecran) + position) * 100 / PasReal + s / 2;
        return Round(s * std::floor(u / s));
    };
    return {axe(P.X, PositionH), axe(P.Y, PositionV)};
}

int TVueDocument::LongueurEcran(int A) const
{
    // Model units to pixels at this zoom: 400 units (4 mm) at Zoom 1 gives 2000 / 100 = 20 pixels.
    const double q = double(MulChecked(A, 5)) / 100;
    return Round(q * Zoom);
}

bool TVueDocument::AppliquerZoom(double Z, bool CentreEcran)
{
    const TPoint c{LargeurClient / 2, HauteurClient / 2};
    // Taken before Zoom changes, since afterwards EcranVersModele would read the new scale.
    const TPoint m = EcranVersModele(c, ga50);
    if (!ZoomValide(Z))
        return false;
    Zoom = Z;
    CalculerPas();
    if (CentreEcran) {
        // Places model point m back on pixel c at the new scale.
        PositionH = SubChecked(Round(m.X * PasReal / 100), c.X);
        PositionV = SubChecked(Round(m.Y * PasReal / 100), c.Y);
    }
    return true;
}

TResultatCadrage TVueDocument::CadrerZone(int Xmin, int Xmax, int Ymin, int Ymax, int M)
{
    const int W = AddChecked(SubChecked(Xmax, Xmin), M);
    const int H = AddChecked(SubChecked(Ymax, Ymin), M);
    if (W <= 0 || H <= 0)
        return crImpossible;
    // The zoom at which W model units span the surface width: a 1000-pixel surface and W = 20000
    // give 100000 / 100000 = 1; the smaller of the two makes both sides fit.
    const double zx = (double(LargeurClient) * 100) / (double(W) * 5);
    const double zy = (double(HauteurClient) * 100) / (double(H) * 5);
    const bool accepte = AppliquerZoom(std::min(zx, zy), false);
    const double p = PasReal / 100;
    // Uses the margin-free width, so the rectangle sits in the middle with M split around it; if
    // the zoom was refused, PasReal is still the old scale.
    PositionH = Round(Xmin * p - (LargeurClient - double(Xmax - Xmin) * p) / 2);
    PositionV = Round(Ymin * p - (HauteurClient - double(Ymax - Ymin) * p) / 2);
    return accepte ? crFait : crZoomRefuse;
}

void TVueDocument::CentrerSurPoint(TPoint P)
{
    const TPoint s = ModeleVersEcran(P);
    PositionH = AddChecked(PositionH, SubChecked(s.X, LargeurClient / 2));
    PositionV = AddChecked(PositionV, SubChecked(s.Y, HauteurClient / 2));
}

void TVueDocument::CentrerSurPointDans(TPoint P, const QRect& AZone)
{
    const TPoint s = ModeleVersEcran(P);
    // As CentrerSurPoint counts the centre of the whole surface.
    const QPoint c(AZone.left() + AZone.width() / 2, AZone.top() + AZone.height() / 2);
    PositionH = AddChecked(PositionH, SubChecked(s.X, c.x()));
    PositionV = AddChecked(PositionV, SubChecked(s.Y, c.y()));
}

QRect ZoneDecouverte(const QRect& AVue, const QRect& ACouverte)
{
    const QRect couverte = ACouverte.intersected(AVue);
    if (couverte.isEmpty())
        return AVue;
    // Left, right, above and below the covered part; a band with no room comes out empty and
    // scores zero.
    const QRect bandes[] = {
        QRect(QPoint(AVue.left(), AVue.top()), QPoint(couverte.left() - 1, AVue.bottom())),
        QRect(QPoint(couverte.right() + 1, AVue.top()), QPoint(AVue.right(), AVue.bottom())),
        QRect(QPoint(AVue.left(), AVue.top()), QPoint(AVue.right(), couverte.top() - 1)),
        QRect(QPoint(AVue.left(), couverte.bottom() + 1), QPoint(AVue.right(), AVue.bottom())),
    };
    QRect meilleure;
    qint64 aire = 0;
    for (const QRect& b : bandes) {
        const qint64 a = b.isEmpty() ? 0 : qint64(b.width()) * b.height();
        if (a > aire) {
            aire = a;
            meilleure = b;
        }
    }
    return aire > 0 ? meilleure : AVue;
}

void TVueDocument::CalculerPageEcran(const TFolio& F)
{
    // The page is drawn from model (400, 400), four millimetres in from the model origin.
    PageEcran.A1 = ModeleVersEcran({400, 400});
    PageEcran.A2 = ModeleVersEcran({AddChecked(400, F.DimPage.X), AddChecked(400, F.DimPage.Y)});
    PageEcran.Dim = {SubChecked(PageEcran.A2.X, PageEcran.A1.X), SubChecked(PageEcran.A2.Y, PageEcran.A1.Y)};
    PageEcran.MaHG = ModeleVersEcran(F.PosMargeHG());
    PageEcran.MaBD = ModeleVersEcran(F.PosMargeBD());
    PageEcran.CadreHG = ModeleVersEcran(F.PosOrigineCadreHG());
    PageEcran.CadreBD = ModeleVersEcran(F.PosOrigineCadreBD());
}

int TVueDocument::PlageH() const
{
    // Eight whole pixel steps of ground added to the page's pixel size.
    return AddChecked(PageEcran.Dim.X, MulChecked(8, Pas));
}

int TVueDocument::PlageV() const
{
    return AddChecked(PageEcran.Dim.Y, MulChecked(8, Pas));
}

static TBornesDefilement BornesSelon(int APlage, int AClient, int APosition)
{
    // Range 1200, surface 1000 and position -50 give bounds -50 to 200.
    return {std::min(0, APosition), std::max(APosition, std::max(0, SubChecked(APlage, AClient)))};
}

TBornesDefilement TVueDocument::BornesH() const
{
    return BornesSelon(PlageH(), LargeurClient, PositionH);
}

TBornesDefilement TVueDocument::BornesV() const
{
    return BornesSelon(PlageV(), HauteurClient, PositionV);
}

int TVueDocument::IncrementLigne() const
{
    // Five millimetres in pixels, kept to 1..32767.
    return std::clamp(Round(PasReal * 5), 1, 32767);
}

TGrilleEcran TVueDocument::CalculerGrille() const
{
    TGrilleEcran g;
    // Zoom 1 gives 10 × 400 / 100 = 40 pixels between dots, never under 2.
    g.Ecart = std::max(2.0, PasReal * PasGrille / 100);
    g.G0 = EcranVersModele({0, 0}, ga400);
    g.S0 = ModeleVersEcran(g.G0);
    // Over the whole surface, from the column just left of it to the one just
    // past its width: a centred page leaves ground on both sides.
    const int dx = LargeurClient;
    const int dy = HauteurClient;
    // With S0.X 15 and Ecart 40, floor(-0.375) = -1, so a 1000-pixel width runs k from -1 to -1 +
    // 25 + 2 = 26.
    g.K0 = static_cast<int>(std::floor(-g.S0.X / g.Ecart));
    g.K1 = g.K0 + static_cast<int>(std::ceil(dx / g.Ecart)) + 2;
    g.L0 = static_cast<int>(std::floor(-g.S0.Y / g.Ecart));
    g.L1 = g.L0 + static_cast<int>(std::ceil(dy / g.Ecart)) + 2;
    return g;
}

TZoomZone TVueDocument::CalculerZoomZone(TPoint C1, TPoint C2, bool ZoomFenetre, double KZoom) const
{
    TZoomZone r;
    const int x1 = std::min(C1.X, C2.X), x2 = std::max(C1.X, C2.X);
    const int y1 = std::min(C1.Y, C2.Y), y2 = std::max(C1.Y, C2.Y);
    // Drag width in millimetres at the present zoom; three or less counts as a click.
    const double w = (x2 - x1) / PasReal;
    if (w <= 3) {
        r.Clic = true;
        r.Zoom = Zoom * KZoom * 1.5;
        r.Coin = EcranVersModele({x1, y1}, ga50);
        return r;
    }
    if (ZoomFenetre) {
        // The zoom at which those w millimetres span the surface width.
        r.Zoom = Zoom * (LargeurClient / PasReal) / w;
        r.Coin = EcranVersModele({x1, y1}, ga50);
        return r;
    }
    if (x1 == x2 || y1 == y2) {
        r.RepeindreSeul = true;
        return r;
    }
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const double L = LargeurClient, Ht = HauteurClient;
    TPoint coin;
    // Keeps the surface's proportions: the rectangle's width sets the zoom when the height has
    // room, and the top is moved so the frame stays centred on cy; otherwise the height sets it,
    // centred on cx.
    if (Ht / (y2 - y1) >= L / (x2 - x1)) {
        const double D = Ht * ((x2 - x1) / 2.0) / L;
        r.Zoom = Ht * Zoom / (2 * D);
        coin = {x1, Round(cy - D)};
    } else {
        const double F = L * ((y2 - y1) / 2.0) / Ht;
        r.Zoom = L * Zoom / (2 * F);
        coin = {Round(cx - F), y1};
    }
    r.Coin = EcranVersModele(coin, ga10);
    return r;
}

TVue TVueDocument::VueActuelle() const
{
    return {PositionH, PositionV, Zoom};
}

void MemoriserVueOld(TFolio& F, const TVue& AVue)
{
    // Index 0 makes the next VuePrecedente start from Old[0].
    F.Vue.Index = 0;
    F.DecalerVue(AVue);
}

bool VuePrecedente(TVueFolio& V, TVue& AVue)
{
    // Indices 1 to 3 read Old[Index - 1]; a fourth step is held at 3 and reports no earlier view;
    // any other index returns Act unchanged.
    ++V.Index;
    if (V.Index >= 1 && V.Index <= 3)
        V.Act = V.Old[static_cast<size_t>(V.Index - 1)];
    else if (V.Index == 4) {
        V.Index = 3;
        return false;
    }
    AVue = V.Act;
    return true;
}
