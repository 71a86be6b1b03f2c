// The footprint canvas renderer: every pad shape as a hexagon in the colour
// of its layer, the pad number sized on the layer drawn, which pads and
// outlines each mode draws, and the origin mark.

#include "core/model/libraries/composant.h"
#include "core/model/objects/texte.h"
#include "core/platform/canvas.h"
#include "core/render/dessinempreinte.h"

#include "support/pixels.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

constexpr TColor Fond = 0xC0C0C0;

TOptionVueEmpreinte Options()
{
    TOptionVueEmpreinte o;
    o.Faces = FaceDans(fCu) | FaceDans(fCo);
    o.FacesContour = FaceDans(fCu);
    o.Champs = {true, true, true, true};
    o.CouleurTrou = 0x808080;
    o.CouleurPastilleCuCo = 0xFF0000;
    o.CouleurComposant = 0xFF00FF;
    o.CouleurPastilleCu = 0x008000;
    o.CouleurPastilleCo = 0x0000FF;
    o.CouleurNumero = 0x00FFFF;
    return o;
}

TEtatDessin Etat(double zoom)
{
    TEtatDessin e;
    e.Zoom = zoom;
    e.CouleurPropre = false;
    return e;
}

QImage Image()
{
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(QColorFromTColor(Fond));
    return image;
}

TColor Pixel(const QImage& image, int x, int y)
{
    return TColorFromQColor(QColor(image.pixel(x, y)));
}

TPastille* Traversante(TComposant& c, TPoint pos, int numero, TForme forme)
{
    auto* p = new TPastille(pos, numero);
    p->Face = 3;
    p->FaceIdem = true;
    p->DimCu = {200, 200, forme};
    p->DimCo = p->DimCu;
    p->DimTP = {80, 80, fRonde};
    c.LPa.Add(p);
    return p;
}

} // namespace

TEST(DessinEmpreinte, HexagoneEtFormes)
{
    const auto coins = CoinsHexagone(100, 100, 10);
    EXPECT_EQ(coins[0], (TPoint{90, 100}));
    EXPECT_EQ(coins[1], (TPoint{95, 109}));
    EXPECT_EQ(coins[2], (TPoint{105, 109}));
    EXPECT_EQ(coins[3], (TPoint{110, 100}));
    EXPECT_EQ(coins[4], (TPoint{105, 91}));
    EXPECT_EQ(coins[5], (TPoint{95, 91}));

    // At 10 pixels a millimetre a 2 mm pad is a hexagon of radius 10 about
    // its centre, whether it is round or square.
    TComposant c;
    Traversante(c, {1000, 1000}, 1, fCarre);
    Traversante(c, {2000, 1000}, 2, fRonde);
    QImage image = Image();
    Canvas cv(&image);
    TOptionVueEmpreinte o = Options();
    DessinerEmpreinte(cv, c, true, false, 5, Etat(10), o);
    cv.EndPainting();
    for (int x : {100, 200}) {
        EXPECT_EQ(Pixel(image, x + 8, 100), 0xFF0000u);
        EXPECT_EQ(Pixel(image, x - 4, 107), 0xFF0000u);
        // The square's corner lies outside the hexagon.
        EXPECT_EQ(Pixel(image, x + 9, 108), Fond);
        EXPECT_EQ(Pixel(image, x + 12, 100), Fond);
    }
    // The hole only on option.
    EXPECT_EQ(CompterPixels(image, 0x808080), 0);
    o.AfficherTrous = true;
    DessinerEmpreinte(cv, c, true, false, 5, Etat(10), o);
    cv.EndPainting();
    EXPECT_EQ(Pixel(image, 100, 100), 0x808080u);
    EXPECT_EQ(Pixel(image, 106, 100), 0xFF0000u);
    // Drawing leaves the footprint as it was.
    EXPECT_EQ(c.LPa.GetPastille(0)->Pos, (TPoint{1000, 1000}));
}

TEST(DessinEmpreinte, CouleursEtNumeroSelonLaCouche)
{
    // A pad surface-mounted on the copper side: its layer in the copper
    // colour, its number sized on that layer (its component-side layer is empty).
    TComposant c;
    c.Divers.Face = fCu;
    auto* p = new TPastille({500, 500}, 7);
    p->Face = FaceDans(fCu);
    p->DimCu = {100, 60, fRect};
    c.LPa.Add(p);
    QImage image = Image();
    Canvas cv(&image);
    TOptionVueEmpreinte o = Options();
    o.AfficherNumeros = true;
    DessinerEmpreinte(cv, c, false, false, 0, Etat(40), o);
    cv.EndPainting();
    EXPECT_GT(CompterPixels(image, 0x008000), 100);
    // The font is 60 / 1.2 = 0.5 mm, 20 pixels, written from 10 pixels above the centre.
    int haut = 400;
    int bas = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Pixel(image, x, y) == 0x00FFFFu) {
                haut = std::min(haut, y);
                bas = std::max(bas, y);
            }
    ASSERT_GE(bas, 0);
    EXPECT_GE(haut, 189);
    EXPECT_LE(bas, 211);
    EXPECT_GE(bas - haut, 8);

    // A component-side pad in its colour; a through-hole one not alike on
    // both sides in the copper colour, then the component colour over it.
    TComposant d;
    d.Divers.Face = fMixte;
    auto* co = new TPastille({500, 500}, 1);
    co->Face = FaceDans(fCo);
    co->DimCo = {200, 200, fRonde};
    d.LPa.Add(co);
    auto* th = new TPastille({1500, 500}, 2);
    th->Face = 3;
    th->DimCu = {400, 400, fRonde};
    th->DimCo = {200, 200, fRonde};
    d.LPa.Add(th);
    image = Image();
    o = Options();
    DessinerEmpreinte(cv, d, true, false, 5, Etat(10), o);
    cv.EndPainting();
    EXPECT_EQ(Pixel(image, 50, 50), 0x0000FFu);
    EXPECT_EQ(Pixel(image, 150, 50), 0x0000FFu);
    EXPECT_EQ(Pixel(image, 150 + 15, 50), 0x008000u);
    // A mixed footprint draws only the pads of the faces shown.
    image = Image();
    o.Faces = FaceDans(fCu);
    DessinerEmpreinte(cv, d, true, false, 5, Etat(10), o);
    cv.EndPainting();
    EXPECT_EQ(Pixel(image, 50, 50), Fond);
    EXPECT_EQ(Pixel(image, 150 + 15, 50), 0x008000u);
}

TEST(DessinEmpreinte, PartiesEtOrigine)
{
    TComposant c;
    c.Divers.Face = fCuCo;
    Traversante(c, {1000, 1000}, 1, fRonde);
    auto* trait = new TContour({0, 3000}, {3000, 3000});
    trait->Width = 50;
    c.LCo.Add(trait);
    TOptionVueEmpreinte o = Options();
    const auto dessiner = [&](bool tout, int partie, bool origine) {
        QImage image = Image();
        Canvas cv(&image);
        DessinerEmpreinte(cv, c, tout, origine, partie, Etat(10), o);
        cv.EndPainting();
        return image;
    };
    // The outline takes the forced colour of the footprint's placement.
    QImage image = dessiner(true, 5, false);
    EXPECT_EQ(Pixel(image, 150, 300), 0xFF00FFu);
    EXPECT_EQ(Pixel(image, 100, 100), 0xFF0000u);
    // Pads only.
    image = dessiner(false, 1, false);
    EXPECT_EQ(Pixel(image, 150, 300), Fond);
    EXPECT_EQ(Pixel(image, 100, 100), 0xFF0000u);
    // The outline only for the placements asked for.
    image = dessiner(false, 2, false);
    EXPECT_EQ(Pixel(image, 150, 300), Fond);
    o.FacesContour = FaceDans(fCuCo);
    image = dessiner(false, 2, false);
    EXPECT_EQ(Pixel(image, 150, 300), 0xFF00FFu);
    EXPECT_EQ(Pixel(image, 100, 100), Fond);
    image = dessiner(false, 3, false);
    EXPECT_EQ(CompterPixels(image, Fond), 400 * 400);
    // No face shown: no pad.
    o.Faces = 0;
    image = dessiner(true, 5, false);
    EXPECT_EQ(Pixel(image, 100, 100), Fond);
    // The origin mark: a cross 1.27 mm each way.
    c.Origine = {2000, 2000};
    image = dessiner(false, 3, true);
    EXPECT_EQ(Pixel(image, 200 + 11, 200), 0x808000u);
    EXPECT_EQ(Pixel(image, 200, 200 - 11), 0x808000u);
    EXPECT_EQ(Pixel(image, 200 + 11, 200 + 11), Fond);
}

// In a forced colour (the chooser's preview) the footprint's own texts are
// drawn in it, as its outlines are; the footprint keeps its own colour.
TEST(DessinEmpreinte, LesTextesPrennentLaCouleurForcee)
{
    TComposant c;
    c.Divers.TexteVisible = true;
    TPolice police;
    police.Nom = QStringLiteral("Arial");
    police.Haut = 400;
    police.Color = 0x00FF00;
    auto* t = new TTexte(0, {500, 500}, QStringLiteral("IC"), QString(), TA_LEFT, police);
    c.LTe.Add(t);
    const TOptionVueEmpreinte o = Options();
    for (const bool propre : {true, false}) {
        SCOPED_TRACE(propre);
        QImage image = Image();
        Canvas cv(&image);
        TEtatDessin e = Etat(10);
        e.CouleurPropre = propre;
        e.CouleurForcee = 0xFF00FF;
        DessinerEmpreinte(cv, c, true, false, 5, e, o);
        cv.EndPainting();
        EXPECT_EQ(CompterPixels(image, 0x00FF00) > 0, propre);
        EXPECT_EQ(CompterPixels(image, 0xFF00FF) > 0, !propre);
    }
    EXPECT_EQ(t->Police.Color, 0x00FF00u);
}
