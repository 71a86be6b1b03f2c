/*
 * Tests for TVueDocument, the view of a sheet: conversion between screen pixels and model units in
 * both directions, snapping to a step, zoom limits, framing a rectangle, zooming on a dragged zone
 * and laying out the screen grid. Each test builds its view through the helper Vue, so every case
 * starts from a known zoom, snapping step and scroll position in an 800 × 600 client area.
 * HistoriqueDesVues instead works on a folio's stored views, stepping back through them with
 * VuePrecedente.
 */
#include "gui/docwindow/vuedocument.h"

#include "core/model/document/folio.h"
#include "core/platform/exceptions.h"

#include <gtest/gtest.h>

namespace {

// Defaults give a snapping step of 400, no scroll and a client area of 800 × 600, so most cases
// only state the zoom.
TVueDocument Vue(double zoom, int accro = 400, int h = 0, int v = 0, int largeur = 800, int hauteur = 600)
{
    TVueDocument vue;
    vue.Zoom = zoom;
    // CalculerPas must run after Zoom is set because Pas and PasReal are derived from it; the
    // cases below show PasReal = 5 × zoom with Pas truncated, so zoom 1.5 gives 7.5 and 7.
    vue.CalculerPas();
    vue.Accro = accro;
    vue.PositionH = h;
    vue.PositionV = v;
    vue.LargeurClient = largeur;
    vue.HauteurClient = hauteur;
    return vue;
}

TEST(VueDocument, PasSuitLeZoom)
{
    struct Cas { double zoom; double pasReal; int pas; };
    for (const Cas& c : {Cas{1, 5, 5}, Cas{0.5, 2.5, 2}, Cas{1.5, 7.5, 7}, Cas{300, 1500, 1500}}) {
        const TVueDocument v = Vue(c.zoom);
        EXPECT_DOUBLE_EQ(v.PasReal, c.pasReal) << c.zoom;
        EXPECT_EQ(v.Pas, c.pas) << c.zoom;
    }
}

TEST(VueDocument, EcranVersModeleAccroche)
{
    struct Cas { double zoom; int accro; int genre; int h; int ecran; int modele; };
    const Cas cas[] = {
        {1, 400, gaAccro, 0, 10, 400},   // 10 × 100 / 5 = 200, + 200 = 400
        {1, 400, gaAccro, 0, 9, 0},
        {1, 400, gaAccro, 0, -9, 0},     // like its mirror on the other side
        {1, 400, gaAccro, 0, -10, 0},    // exactly half way: up, like 10 → 400
        {1, 400, gaAccro, 0, -11, -400}, // the nearest step below the origin
        {1, 400, gaAccro, 0, -52, -1200},
        {1, 50, gaAccro, 0, 3, 50},
        {1, 400, ga10, 0, 3, 60},
        {1, 400, ga50, 0, -3, -50},
        {2, 400, gaAccro, 100, 0, 1200},  // scroll position counts: (0 + 100) × 100 / 10 = 1000
        {2, 400, gaAccro, -104, 0, -1200},
    };
    for (const Cas& c : cas) {
        // The same scroll value goes to both axes and the same screen value to both coordinates,
        // so X and Y must give the same model value.
        const TVueDocument v = Vue(c.zoom, c.accro, c.h, c.h);
        const TPoint p = v.EcranVersModele({c.ecran, c.ecran}, c.genre);
        EXPECT_EQ(p.X, c.modele) << c.ecran << " zoom " << c.zoom << " h " << c.h;
        EXPECT_EQ(p.Y, c.modele) << c.ecran;
    }
}

TEST(VueDocument, ModeleVersEcranEtRetour)
{
    struct Cas { double zoom; int h; int modele; int ecran; };
    // At zoom 1 a model length of 400 is 400 × 5 / 100 = 20 pixels, and the scroll position is
    // subtracted, so h = 30 gives -10.
    for (const Cas& c : {Cas{1, 0, 400, 20}, Cas{1, 0, -400, -20}, Cas{1, 30, 400, -10}, Cas{0.5, 0, 150, 4},
                         Cas{0.5, 0, 50, 1}, Cas{0.5, 0, 250, 6}}) { // halves to even: 1.25→1, 3.75→4, 6.25→6
        const TVueDocument v = Vue(c.zoom, 50, c.h, 0);
        EXPECT_EQ(v.ModeleVersEcran({c.modele, 0}).X, c.ecran) << c.modele;
    }
    // Every grid point comes back to itself.
    const TVueDocument v = Vue(1.5, 50, -37, 12);
    // With a snapping step of 50 at zoom 1.5, each multiple of 50 survives pixel rounding on the
    // way to the screen and back.
    for (int x = -2000; x <= 2000; x += 50)
        EXPECT_EQ(v.EcranVersModele(v.ModeleVersEcran({x, -x}), gaAccro), (TPoint{x, -x})) << x;
}

TEST(VueDocument, LongueurEcranEtDepassement)
{
    EXPECT_EQ(Vue(1).LongueurEcran(400), 20);
    EXPECT_EQ(Vue(0.5).LongueurEcran(200), 5);
    // A model length whose pixel size cannot fit an int throws instead of wrapping.
    EXPECT_THROW(Vue(1).LongueurEcran(1 << 30), EIntOverflow);
}

TEST(VueDocument, LimitesDuZoom)
{
    struct Cas { double z; bool accepte; };
    // Zoom is accepted from 0.1 to 300 inclusive; a refused zoom leaves the zoom and both scroll
    // positions as they were.
    for (const Cas& c : {Cas{300, true}, Cas{300.01, false}, Cas{0.1, true}, Cas{0.0999, false}, Cas{0, false}}) {
        TVueDocument v = Vue(1, 400, 17, 23);
        EXPECT_EQ(v.AppliquerZoom(c.z, true), c.accepte) << c.z;
        if (!c.accepte) {
            EXPECT_DOUBLE_EQ(v.Zoom, 1);
            EXPECT_EQ(v.PositionH, 17);
            EXPECT_EQ(v.PositionV, 23);
        }
    }
}

TEST(VueDocument, ZoomGardeLeCentre)
{
    TVueDocument v = Vue(1, 400, 100, 50);
    const TPoint centre = v.EcranVersModele({400, 300}, ga50);
    // Passing true keeps the model point under the window centre in place, while false moves it.
    ASSERT_TRUE(v.AppliquerZoom(4, true));
    EXPECT_EQ(v.EcranVersModele({400, 300}, ga50), centre);
    ASSERT_TRUE(v.AppliquerZoom(8, false));
    EXPECT_NE(v.EcranVersModele({400, 300}, ga50), centre);
}

TEST(VueDocument, CadrerZoneCentreLeRectangle)
{
    TVueDocument v = Vue(1);
    // An A4 portrait page with its 6 mm margin into 800 × 600: the height decides.
    ASSERT_EQ(v.CadrerZone(400, 21400, 400, 30100, 600), crFait);
    // The margin of 600 is added once to each span, giving a height of 29700 + 600 = 30300 and a
    // width of 21000 + 600 = 21600; 600 / 30300 is below 800 / 21600, so the height sets the zoom.
    EXPECT_DOUBLE_EQ(v.Zoom, 600.0 * 100 / (30300 * 5));
    const TPoint hg = v.ModeleVersEcran({400, 400});
    const TPoint bd = v.ModeleVersEcran({21400, 30100});
    EXPECT_NEAR(hg.X + bd.X, 800, 1); // centred across
    EXPECT_NEAR(hg.Y + bd.Y, 600, 1);
    EXPECT_GT(hg.Y, 0);
    EXPECT_LT(bd.Y, 600);
}

TEST(VueDocument, CadrerZoneRefuse)
{
    TVueDocument v = Vue(1, 400, 5, 6);
    // A rectangle whose first bound exceeds its second, or one of zero size, is refused without
    // touching the view.
    EXPECT_EQ(v.CadrerZone(100, 0, 0, 100, 0), crImpossible);
    EXPECT_EQ(v.CadrerZone(0, 0, 0, 0, 0), crImpossible);
    EXPECT_DOUBLE_EQ(v.Zoom, 1);
    EXPECT_EQ(v.PositionH, 5);
    // A rectangle too small for the zoom limit is still centred at the old zoom.
    EXPECT_EQ(v.CadrerZone(1000, 1001, 1000, 1001, 0), crZoomRefuse);
    EXPECT_DOUBLE_EQ(v.Zoom, 1);
    EXPECT_EQ(v.ModeleVersEcran({1000, 1000}), (TPoint{400, 300}));
}

TEST(VueDocument, HistoriqueDesVues)
{
    TFolio f;
    f.Vue.Act = {0, 0, 1};
    const TVue v1{10, 11, 2}, v2{20, 21, 4}, v3{30, 31, 6};
    for (const TVue& v : {v1, v2, v3})
        MemoriserVueOld(f, v);
    TVue vue;
    // Each call steps back one stored view, ending at the view that was active before the first
    // MemoriserVueOld.
    ASSERT_TRUE(VuePrecedente(f.Vue, vue));
    EXPECT_EQ(vue, v2);
    ASSERT_TRUE(VuePrecedente(f.Vue, vue));
    EXPECT_EQ(vue, v1);
    ASSERT_TRUE(VuePrecedente(f.Vue, vue));
    EXPECT_EQ(vue, (TVue{0, 0, 1}));
    EXPECT_FALSE(VuePrecedente(f.Vue, vue)); // "Plus de vue précédente"
    EXPECT_FALSE(VuePrecedente(f.Vue, vue));
    MemoriserVueOld(f, v3); // a new view starts the history again
    ASSERT_TRUE(VuePrecedente(f.Vue, vue));
    EXPECT_EQ(vue, (TVue{0, 0, 1}));
}

TEST(VueDocument, ZoomZone)
{
    const TVueDocument v = Vue(1, 400, 0, 0, 800, 600);
    // A click (3 mm or less) zooms by 1.5 × KZoom around the clicked point.
    TZoomZone z = v.CalculerZoomZone({100, 100}, {110, 105}, true, 1.1);
    EXPECT_TRUE(z.Clic);
    EXPECT_DOUBLE_EQ(z.Zoom, 1.65);
    EXPECT_EQ(z.Coin, (TPoint{2000, 2000}));
    // Framing with the window's proportions: the width decides.
    z = v.CalculerZoomZone({100, 100}, {300, 250}, true, 1.1);
    EXPECT_FALSE(z.Clic);
    // The zone is 200 × 150 pixels and the window 800 × 600, so 800 / 200 = 4.
    EXPECT_DOUBLE_EQ(z.Zoom, 4);
    EXPECT_EQ(z.Coin, (TPoint{2000, 2000}));
    // Without it, the zone grows to the window's proportions around its centre.
    z = v.CalculerZoomZone({100, 100}, {300, 400}, false, 1.1);
    // The zone is 200 × 300 pixels, so the height gives 600 / 300 = 2, and the width is widened to
    // 400 around its centre at 200, starting at pixel 0.
    EXPECT_DOUBLE_EQ(z.Zoom, 2);
    EXPECT_EQ(z.Coin, (TPoint{0, 2000}));
}

TEST(VueDocument, GrilleCouvreLaSurface)
{
    for (double zoom : {0.2, 1.0, 6.0, 300.0})
        for (int h : {-333, 0, 517}) {
            const TVueDocument v = Vue(zoom, 400, h, h);
            const TGrilleEcran g = v.CalculerGrille();
            // Ecart is a spacing in pixels that never falls below 2, however far out the zoom is.
            EXPECT_DOUBLE_EQ(g.Ecart, std::max(2.0, v.PasReal * 4));
            EXPECT_LE(g.Point(g.K0, g.L0).X, 0) << zoom << " " << h;
            EXPECT_GE(g.Point(g.K1, g.L1).X, v.LargeurClient);
            EXPECT_GE(g.Point(g.K1, g.L1).Y, v.HauteurClient);
            // Grid points are model multiples of 4 mm.
            const TPoint m = v.EcranVersModele(g.Point(g.K0 + 1, g.L0 + 1), ga10);
            EXPECT_EQ(m.X % 400, 0);
            // The columns must not run far past what the width needs, at most four more than it
            // takes to span it.
            EXPECT_LE(g.K1 - g.K0, v.LargeurClient / g.Ecart + 4);
        }
}

} // namespace
