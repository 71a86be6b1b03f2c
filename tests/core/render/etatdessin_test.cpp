/*
 * Tests the helpers that turn model coordinates, lengths, colours and styles into pixels on a
 * Canvas, as set by a TEtatDessin. They cover point and length conversion, colour modes, fonts,
 * lines, zones, arcs, oriented text, grids, fitted zoom, grey conversion and pictures (bitmap, PNG
 * and SVG). Each test starts from the fixture's state and draws on a fresh white QImage wrapped in
 * a Canvas. It calls EndPainting, or ends the Canvas's scope, before reading pixels with PixelDe
 * or counting them with CompterPixels. At the fixture's zoom of 10, 1000 model units become 100
 * pixels, so a 100×100 image shows the model square from 0 to 1000.
 */
#include "core/render/etatdessin.h"

#include "core/foundation/lineencoding.h"
#include "core/model/objects/arc.h"
#include "core/model/objects/contour.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/zonedessin.h"
#include "core/model/objects/zonetexte.h"
#include "core/platform/canvas.h"
#include "core/platform/exceptions.h"
#include "core/render/dessintexte.h"
#include "support/pixels.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace {

// Every test starts from a full, known state, as every caller of the renderer does.
class EtatDessinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset to a default state first so no field keeps a value set by an earlier test; the
        // fields below then fix the ones every drawing reads.
        etat = TEtatDessin{};
        etat.Zoom = 10;
        etat.ModeCouleur = mcCouleur;
        etat.ModeTexte = ModeTexteApercu;
        etat.CouleurFond = clWhite;
        // With CouleurPropre true, objects keep their own colours; the line and zone tests show
        // CouleurForcee taking their place when it is false.
        etat.CouleurPropre = true;
        etat.CouleurForcee = clFuchsia;
    }

    TEtatDessin etat;

    static QImage Image(int largeur = 100, int hauteur = 100, QColor fond = Qt::white)
    {
        // Format_RGB32 keeps every pixel opaque, so comparing pixels against plain TColor values
        // is exact.
        QImage image(largeur, hauteur, QImage::Format_RGB32);
        image.fill(fond);
        return image;
    }
    static int CompterCouleur(const QImage& image, TColor couleur, QRect zone = {})
    {
        // An empty QRect is passed on unchanged; the calls without a zone count the whole picture,
        // as the 100 × 100 white count of the invalid logo shows.
        return CompterPixels(image, [couleur](TColor c) { return c == couleur; }, zone);
    }
    // A picture whose file was read, of the given graphic type, to be drawn
    // in the box of width l and height h from pos.
    static TLogoADessiner LogoLu(int type, TPoint pos, int l, int h)
    {
        TLogoADessiner logo;
        // Marked as read, because a logo with FichierValide false draws nothing.
        logo.FichierValide = true;
        logo.Pos = pos;
        logo.L = l;
        logo.H = h;
        logo.TypeGraphique = type;
        return logo;
    }
};

} // namespace

TEST_F(EtatDessinTest, ConversionsDesLongueursEtDesPoints)
{
    // The offsets are added only by ConvertirPoint and ConvertirX/Y; ConvertirPointReel returns
    // the scaled point alone.
    etat.DecalageX = -40;
    etat.DecalageY = 7;
    EXPECT_EQ(ConvertirPoint({0, 0}, etat), TPoint(-40, 7));
    struct Cas {
        double longueur;
        int pixels;
    };
    // Half to even: 0.5 gives 0, 1.5 and 2.5 give 2.
    for (const Cas& c : {Cas{5, 0}, Cas{15, 2}, Cas{25, 2}, Cas{35, 4}, Cas{-15, -2}, Cas{1000, 100}, Cas{12.6, 1}})
        EXPECT_EQ(ConvertirLongueur(c.longueur, etat), c.pixels) << c.longueur;
    // 15 / 10 = 1.5 rounds to 2 and 1000 / 10 = 100, then the offsets −40 and +7 are added.
    EXPECT_EQ(ConvertirPoint({15, 1000}, etat), TPoint(2 - 40, 100 + 7));
    EXPECT_EQ(ConvertirPointReel(15, 1000, etat), TPoint(2, 100));
    EXPECT_EQ(ConvertirX(100, etat), 10 - 40);
    EXPECT_EQ(ConvertirY(100, etat), 10 + 7);

    // 1e12 / 10 = 1e11 does not fit in an int, so the length conversion throws rather than
    // wrapping.
    EXPECT_THROW(ConvertirLongueur(1e12, etat), ERangeError);
    etat.DecalageX = 2147483000;
    // 10000 / 10 = 1000 pixels plus an offset of 2147483000 exceeds 2147483647, so adding the
    // offset must raise an overflow error.
    EXPECT_THROW(ConvertirPoint({10000, 0}, etat), EIntOverflow);
}

TEST_F(EtatDessinTest, CouleursSelonLeMode)
{
    struct Cas {
        TModeCouleur mode;
        bool toutBlanc;
        TColor couleur;
        TColor attendue;
    };
    // Grey here is the plain average of the three channels. Red gives 255 / 3 = 85 = 0x55.
    // 0x00FF8040 holds 0x40, 0x80 and 0xFF, so (64 + 128 + 255) / 3 = 149 = 0x95. ToutBlanc
    // overrides every mode with white.
    const Cas cas[] = {
        {mcNoirBlanc, false, clRed, clBlack},  {mcNoirBlanc, false, clWhite, clBlack},
        {mcGris, false, clRed, 0x555555},       {mcGris, false, 0x00FF8040, 0x959595},
        {mcCouleur, false, 0x123456, 0x123456}, {mcNoirBlanc, true, clRed, clWhite},
        {mcCouleur, true, clRed, clWhite},
    };
    for (const Cas& c : cas) {
        etat.ModeCouleur = c.mode;
        etat.ToutBlanc = c.toutBlanc;
        EXPECT_EQ(CouleurSelonMode(c.couleur, etat), c.attendue) << int(c.mode) << " " << std::hex << c.couleur;
    }
}

TEST_F(EtatDessinTest, HauteursDePoliceSelonLAppelant)
{
    struct Cas {
        std::uint8_t modeTexte;
        bool hauteurNegative;
        int attendue;
    };
    // Only the PDF mode with HauteurNegative gives a negative height; other modes ignore the flag.
    // AppliquerPolice gives 88 where the full scaled height is 100.
    const Cas cas[] = {
        {ModeTexteApercu, false, 88}, {ModeTextePdf, true, -88}, {ModeTextePdf, false, 88},
        {ModeTexteApercu, true, 88},  {ModeTexteImprimante, true, 88},
    };
    TPolice police{QStringLiteral("Arial"), 1000, 45, clRed, TFontStyles{fsItalic}};
    for (const Cas& c : cas) {
        etat.ModeTexte = c.modeTexte;
        etat.HauteurNegative = c.hauteurNegative;
        QImage image = Image();
        Canvas canvas(&image);
        // Set beforehand so the test shows AppliquerPolice resetting the orientation to 0.
        canvas.SetFontOrientation(300);
        AppliquerPolice(canvas, police, etat);
        EXPECT_EQ(canvas.FontHeight(), c.attendue) << int(c.modeTexte) << " " << c.hauteurNegative;
        EXPECT_EQ(canvas.FontOrientation(), 0);
        EXPECT_EQ(canvas.FontName(), QStringLiteral("Arial"));
        EXPECT_EQ(canvas.FontStyle(), TFontStyles{fsItalic});
        EXPECT_EQ(canvas.FontColor(), clRed);
    }
    // The text renderers of the model use the full height: 100 on a thumbnail.
    EXPECT_EQ(SigneHauteurPolice(ConvertirLongueur(1000 * 1.0, etat), etat), 100);
    // The font colour also goes through the colour mode: red becomes black in black-and-white.
    etat.ModeCouleur = mcNoirBlanc;
    QImage image = Image();
    Canvas canvas(&image);
    AppliquerPolice(canvas, police, etat);
    EXPECT_EQ(canvas.FontColor(), clBlack);
}

TEST_F(EtatDessinTest, LignesCouleurLargeurEtStyles)
{
    struct Cas {
        TModeCouleur mode;
        bool couleurPropre;
        TColor attendue;
    };
    for (const Cas& c : {Cas{mcCouleur, true, clRed}, Cas{mcCouleur, false, clFuchsia}, Cas{mcGris, true, 0x555555},
                         Cas{mcNoirBlanc, true, clBlack}}) {
        etat.ModeCouleur = c.mode;
        etat.CouleurPropre = c.couleurPropre;
        // The line width is multiplied by EchelleTrait before conversion to pixels.
        etat.EchelleTrait = 2.0;
        QImage image = Image();
        Canvas canvas(&image);
        // Width 25 × 2 = 50 model units = 5 pixels.
        DessinerLigne(canvas, {100, 500}, {900, 500}, {25, clRed, pSolid}, etat);
        canvas.EndPainting();
        EXPECT_EQ(canvas.PenWidth(), 5);
        // The line sits at y = 500 / 10 = 50, and a 5-pixel pen covers rows 48 to 52; row 45 must
        // stay background.
        for (int y = 48; y <= 52; ++y)
            EXPECT_EQ(PixelDe(image, 50, y), c.attendue) << y;
        EXPECT_EQ(PixelDe(image, 50, 45), clWhite);
    }

    // Hand-drawn dashes leave gaps; the dotted style fills its gaps with the background colour.
    etat.ModeCouleur = mcCouleur;
    etat.CouleurPropre = true;
    // A yellow background makes the gaps filled by pDot tell apart from gaps left unpainted, which
    // stay white.
    etat.CouleurFond = clYellow;
    QImage image = Image();
    Canvas canvas(&image);
    // Four 1-pixel lines at rows 10, 30, 50 and 70, one per dash style, each checked across its
    // 100-pixel row.
    DessinerLigne(canvas, {0, 100}, {1000, 100}, {10, clBlue, pPoint1}, etat);
    DessinerLigne(canvas, {0, 300}, {1000, 300}, {10, clBlue, pDot}, etat);
    DessinerLigne(canvas, {0, 500}, {1000, 500}, {10, clBlue, pDashDot}, etat);
    DessinerLigne(canvas, {0, 700}, {1000, 700}, {10, clBlue, pPointPerso}, etat);
    canvas.EndPainting();
    const int pointille = CompterCouleur(image, clBlue, QRect(0, 10, 100, 1));
    EXPECT_GT(pointille, 30);
    EXPECT_LT(pointille, 80);
    // 51 blue plus 49 yellow is all 100 pixels of the row, so the dotted style leaves no white
    // gap.
    EXPECT_EQ(CompterCouleur(image, clBlue, QRect(0, 30, 100, 1)), 51);
    EXPECT_EQ(CompterCouleur(image, clYellow, QRect(0, 30, 100, 1)), 49);
    const int axe = CompterCouleur(image, clBlue, QRect(0, 50, 100, 1));
    // The dash-dot pattern covers more than half of its row but not all of it.
    EXPECT_GT(axe, 50);
    EXPECT_LT(axe, 100);
    const int perso = CompterCouleur(image, clBlue, QRect(0, 70, 100, 1));
    EXPECT_GT(perso, 30);
    EXPECT_LT(perso, 80);
}

TEST_F(EtatDessinTest, ZonesCouleurParDefautEtRemplissage)
{
    const TPoint carre[] = {{100, 100}, {800, 100}, {800, 800}, {100, 800}};
    struct Cas {
        bool couleurDefaut;
        bool couleurPropre;
        TModeCouleur mode;
        TColor trait;
        TColor fond;
    };
    // The forced colour replaces both outline and fill only when the zone asks for the default
    // colour and CouleurPropre is false; with its own colour, the zone keeps blue and red even
    // then. Black-and-white paints outline and fill black.
    const Cas cas[] = {
        {true, true, mcCouleur, clBlue, clRed},
        {true, false, mcCouleur, clFuchsia, clFuchsia},
        {false, false, mcCouleur, clBlue, clRed},
        {false, true, mcNoirBlanc, clBlack, clBlack},
    };
    for (const Cas& c : cas) {
        etat.CouleurPropre = c.couleurPropre;
        etat.ModeCouleur = c.mode;
        QImage image = Image();
        Canvas canvas(&image);
        DessinerZone(canvas, carre, {10, clBlue, pSolid}, c.couleurDefaut, bsSolid, clRed, etat);
        canvas.EndPainting();
        // The square spans pixels 10 to 80: (10, 40) lies on its left edge, (45, 45) inside and
        // (85, 45) outside.
        EXPECT_EQ(PixelDe(image, 10, 40), c.trait);
        EXPECT_EQ(PixelDe(image, 45, 45), c.fond);
        EXPECT_EQ(PixelDe(image, 85, 45), clWhite);
    }

    // Dashed edges over a hatched fill; the fill alone has no outline.
    etat.CouleurPropre = true;
    etat.ModeCouleur = mcCouleur;
    QImage image = Image();
    Canvas canvas(&image);
    DessinerZone(canvas, carre, {10, clBlue, pPoint2}, false, bsVertical, clRed, etat);
    canvas.EndPainting();
    // The left edge column from rows 10 to 80 is 71 pixels; a dashed edge colours only part of it.
    const int bord = CompterCouleur(image, clBlue, QRect(10, 10, 1, 71));
    EXPECT_GT(bord, 20);
    EXPECT_LT(bord, 60);
    // Along an inner row, vertical hatching gives a few red pixels and leaves most of the row
    // white, since the hatch is not a solid fill.
    EXPECT_GT(CompterCouleur(image, clRed, QRect(11, 45, 69, 1)), 5);
    EXPECT_GT(CompterPixels(image, [](TColor c) { return c == clWhite; }, QRect(11, 45, 69, 1)), 40);
}

TEST_F(EtatDessinTest, ZoneDePlusDeDeuxCentsPoints)
{
    std::vector<TPoint> polygone;
    // 360 vertices, one per degree, on a circle of radius 400 around (500, 500): 40 pixels around
    // (50, 50).
    for (int i = 0; i < 360; ++i) {
        const double a = i * 3.14159265358979 / 180;
        polygone.push_back({500 + int(std::lround(400 * std::cos(a))), 500 + int(std::lround(400 * std::sin(a)))});
    }
    QImage image = Image();
    Canvas canvas(&image);
    DessinerZone(canvas, polygone, {10, clBlue, pSolid}, false, bsSolid, clRed, etat);
    canvas.EndPainting();
    EXPECT_EQ(PixelDe(image, 50, 50), clRed);
    // The vertex at 270° is (500, 100), so pixel (50, 10) lies on the outline.
    EXPECT_EQ(PixelDe(image, 50, 10), clBlue);
    EXPECT_EQ(PixelDe(image, 5, 5), clWhite);
}

TEST_F(EtatDessinTest, ArcsSensRemplissagesEtCasLimites)
{
    // Centre (500, 500), radius 400: 40 pixels at zoom 10.
    const QRect hautDroit(52, 8, 42, 42);
    const QRect hautGauche(6, 8, 42, 42);
    const QRect basDroit(52, 52, 42, 42);
    struct Cas {
        int debut, fin;
        TArcStyle style;
        std::function<void(const QImage&)> verifier;
    };
    const Cas cas[] = {
        // A quarter from the right to the top, counter-clockwise on the page.
        {0, 90, asExt,
         [&](const QImage& im) {
             EXPECT_GT(CompterCouleur(im, clBlue, hautDroit), 40);
             EXPECT_EQ(CompterCouleur(im, clBlue, hautGauche), 0);
             EXPECT_EQ(CompterCouleur(im, clBlue, basDroit), 0);
         }},
        {90, 0, asExt,
         [&](const QImage& im) {
             EXPECT_EQ(CompterCouleur(im, clBlue, hautDroit), 0);
             EXPECT_GT(CompterCouleur(im, clBlue, hautGauche), 40);
             EXPECT_GT(CompterCouleur(im, clBlue, basDroit), 40);
         }},
        {0, 90, asCam, [&](const QImage& im) { EXPECT_EQ(PixelDe(im, 50, 30), clBlue); }},
        {0, 90, asPle,
         [&](const QImage& im) {
             EXPECT_EQ(PixelDe(im, 60, 40), clRed);
             EXPECT_EQ(PixelDe(im, 40, 40), clWhite);
             EXPECT_EQ(PixelDe(im, 60, 60), clWhite);
         }},
        {0, 360, asPle,
         [&](const QImage& im) {
             EXPECT_EQ(PixelDe(im, 40, 60), clRed);
             EXPECT_EQ(PixelDe(im, 60, 40), clRed);
         }},
        {30, 30, asExt,
         [&](const QImage& im) {
             EXPECT_GT(CompterCouleur(im, clBlue, hautGauche), 40);
             EXPECT_GT(CompterCouleur(im, clBlue, basDroit), 40);
         }},
        {0, 360, asHorizontal,
         [&](const QImage& im) {
             const int rouges = CompterCouleur(im, clRed, QRect(30, 30, 40, 40));
             EXPECT_GT(rouges, 100);
             EXPECT_LT(rouges, 400);
         }},
    };
    for (const Cas& c : cas) {
        QImage image = Image();
        Canvas canvas(&image);
        // A clockwise direction is set first, so each case shows the result does not depend on the
        // canvas's prior arc direction.
        canvas.SetArcDirection(adClockwise); // the renderer sets its own direction
        DessinerArc(canvas, {500, 500}, 400, c.debut, c.fin, {10, clBlue, pSolid}, c.style, clRed, etat);
        canvas.EndPainting();
        SCOPED_TRACE(testing::Message() << c.debut << " " << c.fin << " style " << int(c.style));
        c.verifier(image);
    }
}

TEST_F(EtatDessinTest, ArcDontLesExtremitesSeConfondentNEstPasUnCercle)
{
    // Radius 30 is 3 pixels; 0° and 5° fall on the same pixel.
    QImage arc = Image();
    {
        Canvas canvas(&arc);
        // The inner block ends the Canvas before the image is read.
        DessinerArc(canvas, {500, 500}, 30, 0, 5, {10, clBlue, pSolid}, asExt, clRed, etat);
    }
    // A 5° arc on a 3-pixel radius starts and ends on one pixel; it must stay a dot, not be taken
    // for a full circle.
    EXPECT_LE(CompterCouleur(arc, clBlue), 1);
    QImage cercle = Image();
    {
        Canvas canvas(&cercle);
        // Start and end both 0 is the full circle, so many pixels are blue.
        DessinerArc(canvas, {500, 500}, 30, 0, 0, {10, clBlue, pSolid}, asExt, clRed, etat);
    }
    EXPECT_GT(CompterCouleur(cercle, clBlue), 10);
}

TEST_F(EtatDessinTest, FormesDuModele)
{
    TContour trait({100, 200}, {900, 200}, clGreen);
    trait.Width = 10;
    // Radius 200 is 20 pixels around (50, 50); asPle fills it with the red interior colour.
    TArc arc({500, 500}, 200, 0, 360, 10, asPle);
    arc.Trait.Color = clBlue;
    arc.Interieur.Color = clRed;
    TZoneDessin zone;
    zone.LPt.AddPoint({100, 850});
    zone.LPt.AddPoint({300, 850});
    zone.LPt.AddPoint({300, 990});
    // ColorDef false keeps the zone's own blue outline even though the state allows forced
    // colours.
    zone.Trait.ColorDef = false;
    zone.Trait.Color = clBlue;
    zone.Interieur.Style = bsSolid;
    zone.Interieur.Color = clYellow;

    QImage image = Image();
    Canvas canvas(&image);
    DessinerLigne(canvas, trait, etat);
    DessinerArc(canvas, arc, etat);
    DessinerZone(canvas, zone, etat);
    canvas.EndPainting();
    // The contour runs at y = 200 / 10 = 20.
    EXPECT_EQ(PixelDe(image, 50, 20), clGreen);
    EXPECT_EQ(PixelDe(image, 50, 50), clRed);
    // (50, 30) lies on the top of the arc's outline, 20 pixels above the centre.
    EXPECT_EQ(PixelDe(image, 50, 30), clBlue);
    // The triangle's corners are pixels (10, 85), (30, 85) and (30, 99); (28, 92) is inside it and
    // (20, 85) on its top edge.
    EXPECT_EQ(PixelDe(image, 28, 92), clYellow);
    EXPECT_EQ(PixelDe(image, 20, 85), clBlue);
}

TEST_F(EtatDessinTest, TexteOrienteSelonLaMethodeDeLAppelant)
{
    struct Cas {
        std::uint8_t modeTexte;
        int methode;
        bool fondBlanc; // the method that copies a white picture
        bool dessine;
    };
    // Method 2 copies a white picture only in the preview and printer modes, not in placement or
    // PDF; method 3 draws without a white background, and method 7 draws nothing.
    const Cas cas[] = {
        {ModeTexteApercu, 2, true, true},         {ModeTexteImprimante, 2, true, true},
        {ModeTexteApercuPlacement, 2, false, true}, {ModeTextePdf, 2, false, true},
        {ModeTexteImprimante, 3, false, true},      {ModeTexteImprimante, 7, false, false},
    };
    for (const Cas& c : cas) {
        etat.ModeTexte = c.modeTexte;
        etat.MethodeTexteVertical = c.methode;
        // A green background tells apart three kinds of pixel: untouched, white from a copied
        // picture, and ink.
        QImage image = Image(100, 100, QColor(0, 255, 0));
        Canvas canvas(&image);
        DessinerTexteOriente(canvas, {50, 80}, QStringLiteral("ABC"), TA_LEFT, clBlue, 200, 0, QStringLiteral("Arial"),
                             etat);
        canvas.EndPainting();
        SCOPED_TRACE(testing::Message() << "mode " << int(c.modeTexte) << " method " << c.methode);
        EXPECT_EQ(CompterCouleur(image, clWhite) > 0, c.fondBlanc);
        // Ink is any pixel that is neither the green background nor white.
        const int encre = CompterPixels(image, [](TColor x) { return x != 0x00FF00 && x != clWhite; });
        EXPECT_EQ(encre > 0, c.dessine);
        if (c.dessine) {
            // Upwards from the point: the ink lies above it.
            EXPECT_EQ(CompterPixels(image, [](TColor x) { return x != 0x00FF00; }, QRect(0, 81, 100, 19)), 0);
        }
    }
}

TEST_F(EtatDessinTest, GrilleDePointsDeCroixEtDeLignes)
{
    // The step passed to DessinerGrille is converted with the zoom argument, not only with
    // etat.Zoom.
    etat.Zoom = 5;
    // Step 400 at zoom 5 is 20 pixels; the origin moves the grid by (3, 4).
    {
        QImage image = Image();
        Canvas canvas(&image);
        // Style 0 draws single dots: 5 columns by 5 rows across 100 pixels gives 25 blue pixels.
        DessinerGrille(canvas, 100, 100, clBlue, 0, {3, 4}, 400, 5, etat);
        canvas.EndPainting();
        EXPECT_EQ(PixelDe(image, 3, 4), clBlue);
        EXPECT_EQ(PixelDe(image, 23, 44), clBlue);
        EXPECT_EQ(PixelDe(image, 24, 44), clWhite);
        EXPECT_EQ(CompterCouleur(image, clBlue), 25);
    }
    {
        QImage image = Image();
        Canvas canvas(&image);
        // Style 1 draws small crosses whose centre pixel stays white while its four neighbours are
        // blue.
        DessinerGrille(canvas, 100, 100, clBlue, 1, {3, 4}, 400, 5, etat);
        canvas.EndPainting();
        EXPECT_EQ(PixelDe(image, 23, 44), clWhite);
        for (TPoint p : {TPoint{22, 44}, TPoint{24, 44}, TPoint{23, 43}, TPoint{23, 45}})
            EXPECT_EQ(PixelDe(image, p.X, p.Y), clBlue);
    }
    {
        QImage image = Image();
        Canvas canvas(&image);
        // Style 2 draws full lines: column 23 and row 44 are blue over all 100 pixels, and the
        // pixels between lines stay white.
        DessinerGrille(canvas, 100, 100, clBlue, 2, {3, 4}, 400, 5, etat);
        canvas.EndPainting();
        EXPECT_EQ(CompterCouleur(image, clBlue, QRect(23, 0, 1, 100)), 100);
        EXPECT_EQ(CompterCouleur(image, clBlue, QRect(0, 44, 100, 1)), 100);
        EXPECT_EQ(PixelDe(image, 24, 45), clWhite);
    }
    // A step of 2 pixels or less draws nothing.
    etat.Zoom = 0.5;
    QImage image = Image();
    Canvas canvas(&image);
    DessinerGrille(canvas, 100, 100, clBlue, 2, {0, 0}, 400, 0.5, etat);
    canvas.EndPainting();
    EXPECT_EQ(CompterCouleur(image, clBlue), 0);
}

TEST_F(EtatDessinTest, ZoomAjuste)
{
    struct Cas {
        TTaille taille;
        double facteur;
        double attendu;
    };
    const Cas cas[] = {
        {{0, 0, 0, 0}, 3.0, 5.0},
        {{100, 100, 100, 100}, 0.2, 5.0},
        {{0, 0, 0, 1000}, 1.0, 20.0},    // height 200 × 100 / 1000
        {{0, 0, 2000, 0}, 1.0, 15.0},    // width 300 × 100 / 2000
        {{0, 0, 2000, 1000}, 1.0, 15.0}, // the smaller of 15 and 20
        {{0, 0, 2000, 1000}, 0.5, 7.5},
        {{0, 0, 100000000, 1}, 1.0, 0.001},
        {TailleInitiale, 1.0, 0.001},
    };
    for (const Cas& c : cas)
        EXPECT_DOUBLE_EQ(CalculerZoomAjuste(300, 200, c.taille, c.facteur), c.attendu)
            << c.taille.Xmin << " " << c.taille.Xmax << " " << c.facteur;
}

TEST_F(EtatDessinTest, ConvertirEnGrisEtImages)
{
    QImage rouge(4, 4, QImage::Format_RGB32);
    rouge.fill(QColor(255, 0, 0));
    // QImage shares data until written, so converting the copy must leave the original red.
    QImage copie = rouge;
    ConvertirEnGris(copie);
    // The conversion changes the image format to RGB888 in place.
    EXPECT_EQ(copie.format(), QImage::Format_RGB888);
    // Pictures use other weights than CouleurSelonMode: pure red becomes 76 (0x4C) here but 85 for
    // a line.
    EXPECT_EQ(copie.pixel(1, 1), qRgb(76, 76, 76));
    EXPECT_EQ(rouge.pixel(1, 1), qRgb(255, 0, 0));

    // Position (100, 100) and size 400×300 give pixels 10 to 49 across and 10 to 39 down, so (50,
    // 40) is just outside.
    TLogoADessiner logo = LogoLu(0, {100, 100}, 400, 300);
    logo.Image = rouge;
    struct Cas {
        TModeCouleur mode;
        int methode;
        TColor attendue;
    };
    // Methods 1 and 2 draw the picture in the colour mode; method 5 draws nothing, leaving the
    // white background.
    const Cas cas[] = {
        {mcCouleur, 1, clRed}, {mcGris, 1, 0x4C4C4C}, {mcNoirBlanc, 1, clBlack},
        {mcGris, 2, 0x4C4C4C}, {mcCouleur, 5, clWhite},
    };
    for (const Cas& c : cas) {
        etat.ModeCouleur = c.mode;
        etat.MethodeBMP = c.methode;
        QImage image = Image();
        Canvas canvas(&image);
        DessinerLogo(canvas, logo, etat);
        canvas.EndPainting();
        EXPECT_EQ(PixelDe(image, 30, 25), c.attendue) << int(c.mode) << " " << c.methode;
        EXPECT_EQ(PixelDe(image, 10, 10), c.methode <= 2 ? c.attendue : clWhite);
        EXPECT_EQ(PixelDe(image, 50, 40), clWhite);
    }
    // Drawing in grey or black-and-white must not alter the picture held by the logo.
    EXPECT_EQ(logo.Image.pixel(0, 0), qRgb(255, 0, 0));

    // With FichierValide false the list drawing skips the logo, leaving every pixel white.
    logo.FichierValide = false;
    etat.ModeCouleur = mcCouleur;
    etat.MethodeBMP = 1;
    QImage image = Image();
    Canvas canvas(&image);
    DessinerListeLogo(canvas, std::span<const TLogoADessiner>(&logo, 1), etat);
    canvas.EndPainting();
    EXPECT_EQ(CompterCouleur(image, clWhite), 100 * 100);
}

TEST_F(EtatDessinTest, PngTransparentSelonLaMethode)
{
    // A 2×1 picture: the left pixel opaque blue, the right one fully transparent.
    QImage png(2, 1, QImage::Format_ARGB32);
    png.setPixel(0, 0, qRgba(0, 0, 255, 255));
    png.setPixel(1, 0, qRgba(0, 0, 0, 0));
    // 400×200 units is 40×20 pixels; its left half runs to x = 20 and its right, transparent half
    // to x = 40.
    TLogoADessiner logo = LogoLu(2, {0, 0}, 400, 200);
    logo.Image = png;
    struct Cas {
        int methode;
        TColor transparent; // what shows where the picture is transparent
    };
    // Where the PNG is transparent, method 1 shows the green background, 2 paints black and 3
    // white; method 4 draws nothing at all, even the blue pixel.
    for (const Cas& c : {Cas{1, 0x00FF00}, Cas{2, clBlack}, Cas{3, clWhite}, Cas{4, 0x00FF00}}) {
        etat.MethodePngTransparent = c.methode;
        QImage image = Image(60, 30, QColor(0, 255, 0));
        Canvas canvas(&image);
        DessinerLogo(canvas, logo, etat);
        canvas.EndPainting();
        EXPECT_EQ(PixelDe(image, 30, 10), c.transparent) << c.methode;
        EXPECT_EQ(PixelDe(image, 5, 10), c.methode == 4 ? 0x00FF00 : clBlue) << c.methode;
    }
}

TEST_F(EtatDessinTest, SvgSelonLeModeDeDessin)
{
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                           "<rect x='0' y='0' width='5' height='10' fill='#ff0000'/></svg>";
    // 400 × 400 units is 40×40 pixels: (10, 20) falls in the red left half, (30, 20) in the empty
    // right half, and (50, 50) outside the picture.
    TLogoADessiner logo = LogoLu(3, {0, 0}, 400, 400);
    logo.Svg = svg;
    struct Cas {
        std::uint8_t modeTexte;
        TModeCouleur mode;
        int methode;
        TColor gauche, droite;
    };
    // The right half is empty in the SVG. It shows the background in colour preview and printer
    // method 1, white in grey method 2 and black in printer method 2. In PDF black-and-white the
    // red half turns black and the empty half white.
    const Cas cas[] = {
        {ModeTexteApercu, mcCouleur, 1, clRed, 0x00FF00},
        {ModeTexteApercu, mcGris, 2, 0x4C4C4C, clWhite},
        {ModeTexteImprimante, mcCouleur, 1, clRed, 0x00FF00},
        {ModeTexteImprimante, mcCouleur, 2, clRed, clBlack},
        {ModeTextePdf, mcNoirBlanc, 1, clBlack, clWhite},
    };
    for (const Cas& c : cas) {
        etat.ModeTexte = c.modeTexte;
        etat.ModeCouleur = c.mode;
        etat.MethodeSVG = c.methode;
        QImage image = Image(60, 60, QColor(0, 255, 0));
        Canvas canvas(&image);
        DessinerLogo(canvas, logo, etat);
        canvas.EndPainting();
        SCOPED_TRACE(testing::Message() << int(c.modeTexte) << " " << int(c.mode) << " " << c.methode);
        EXPECT_EQ(PixelDe(image, 10, 20), c.gauche);
        EXPECT_EQ(PixelDe(image, 30, 20), c.droite);
        EXPECT_EQ(PixelDe(image, 50, 50), 0x00FF00);
    }

    QImage rendu;
    // AfficherSVG renders at the SVG's own 10×10 size; data that is not SVG leaves a null image.
    AfficherSVG(rendu, svg);
    ASSERT_EQ(rendu.size(), QSize(10, 10));
    EXPECT_EQ(rendu.pixelColor(2, 2), QColor(255, 0, 0));
    AfficherSVG(rendu, "pas du svg");
    EXPECT_TRUE(rendu.isNull());
}

// "Keep the proportions" couples the width and height as a picture is
// resized; drawn, an SVG fills its rectangle as a bitmap does, on the screen
// and on paper alike, whatever its own proportions.
TEST_F(EtatDessinTest, PicturesFillTheirRectangleWhateverTheirProportions)
{
    // Square pictures: red on the left half, blue on the right.
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                           "<rect x='0' y='0' width='5' height='10' fill='#ff0000'/>"
                           "<rect x='5' y='0' width='5' height='10' fill='#0000ff'/></svg>";
    QImage png(10, 10, QImage::Format_RGB32);
    png.fill(Qt::blue);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            png.setPixelColor(x, y, Qt::red);
    for (const int type : {GraphiquePNG, GraphiqueSVG}) {
        for (const std::uint8_t modeTexte : {ModeTexteApercu, ModeTexteImprimante}) {
            SCOPED_TRACE(testing::Message() << "type " << type << ", mode " << int(modeTexte));
            // A rectangle twice as wide as high.
            TLogoADessiner logo = LogoLu(type, {0, 0}, 800, 400);
            logo.Svg = type == GraphiqueSVG ? svg : QByteArray();
            logo.Image = type == GraphiqueSVG ? QImage() : png;
            logo.Prop_Garder = true;
            etat.ModeTexte = modeTexte;
            etat.ModeCouleur = mcCouleur;
            etat.MethodeSVG = 1;
            QImage image = Image(100, 60, QColor(0, 255, 0));
            Canvas canvas(&image);
            DessinerLogo(canvas, logo, etat);
            canvas.EndPainting();
            EXPECT_EQ(PixelDe(image, 3, 20), clRed) << "the left edge of the rectangle";
            EXPECT_EQ(PixelDe(image, 76, 20), clBlue) << "the right edge of the rectangle";
            EXPECT_EQ(PixelDe(image, 90, 20), 0x00FF00) << "past the rectangle";
        }
    }
}

TEST_F(EtatDessinTest, ImagesDuModele)
{
    TempDir dossier;
    QImage bleu(4, 4, QImage::Format_RGB32);
    bleu.fill(QColor(0, 0, 255));
    const QString chemin = dossier.Chemin(QStringLiteral("bleu.png"));
    ASSERT_TRUE(bleu.save(chemin));
    // The constructor reads the file, which sets FichierValide on success.
    TLogoQV image(400, 300, chemin, 0);
    image.Pos = {100, 100};
    ASSERT_TRUE(image.FichierValide);
    // A file that does not exist must be skipped when drawing, leaving its area at (60, 60) white.
    TLogoQV absente(400, 300, dossier.Chemin(QStringLiteral("absente.png")), 0);
    absente.Pos = {500, 500};
    TListLogoQV liste;
    liste.Add(&image);
    liste.Add(&absente);

    QImage dessin = Image();
    Canvas canvas(&dessin);
    DessinerListeLogo(canvas, liste, etat);
    canvas.EndPainting();
    EXPECT_EQ(PixelDe(dessin, 30, 25), clBlue);
    EXPECT_EQ(PixelDe(dessin, 60, 60), clWhite);
    // Only the readable picture is drawn: 40 × 30 = 1200 blue pixels.
    EXPECT_EQ(CompterCouleur(dessin, clBlue), 40 * 30);
    // The list holds the addresses of two stack objects and is emptied before the test ends.
    liste.Clear();
}

// The largest sizes a file can bring: a picture of the largest size read from
// its line covers the canvas, and a zone of thousands of lines of the largest
// font at a close zoom draws the lines that have coordinates, then stops.
TEST_F(EtatDessinTest, LesPlusGrandesTaillesLuesSeDessinent)
{
    TempDir dossier;
    QImage bleu(4, 4, QImage::Format_RGB32);
    bleu.fill(QColor(0, 0, 255));
    const QString chemin = dossier.Chemin(QStringLiteral("bleu.png"));
    ASSERT_TRUE(bleu.save(chemin));
    TLogoQV image(QStringLiteral("-100·-100·2147483647·2147483647·%1·0·1·0·0·").arg(chemin));
    OublierCorrectionsLecture();
    ASSERT_TRUE(image.FichierValide);
    // The width read from the line is held at TailleImageMax, and the picture still covers the
    // whole canvas.
    EXPECT_EQ(image.L, TailleImageMax);
    QImage dessin = Image();
    Canvas canvas(&dessin);
    DessinerLogo(canvas, image, etat);
    canvas.EndPainting();
    EXPECT_EQ(CompterCouleur(dessin, clBlue), 100 * 100);

    TZoneTexte zone;
    zone.Police.Haut = HauteurPoliceMax;
    zone.Line = QStringList(20000, QStringLiteral("x"));
    // At zoom 100 with the largest font, most of the 20000 lines fall far outside any coordinate
    // range; drawing must stop rather than throw.
    etat.Zoom = 100;
    QImage texte = Image();
    Canvas cv(&texte);
    EXPECT_NO_THROW(DessinerZoneTexte(cv, zone, etat));
    cv.EndPainting();
}

// Zoom 10: the head is 20 pixels long and 20 wide, its tip on B, pointing from A.
TEST_F(EtatDessinTest, TeteDeFlecheDeuxMillimetresVersB)
{
    QImage image = Image();
    Canvas canvas(&image);
    // The tip is at B = (80, 50), so the base lies at x = 60 and the head reaches 10 pixels on
    // each side of the axis.
    DessinerExtremite(canvas, {10, 50}, {80, 50}, clBlue, etat);
    canvas.EndPainting();
    EXPECT_EQ(PixelDe(image, 78, 50), clBlue);  // near the tip
    EXPECT_EQ(PixelDe(image, 62, 42), clBlue);  // towards the base, off the axis
    EXPECT_EQ(PixelDe(image, 55, 50), clWhite); // behind the base
    EXPECT_EQ(PixelDe(image, 70, 35), clWhite); // wider than 2 mm
    EXPECT_EQ(PixelDe(image, 85, 50), clWhite); // past the tip

    QImage vide = Image();
    Canvas c2(&vide);
    // Equal points give no direction, so no head is drawn.
    DessinerExtremite(c2, {40, 40}, {40, 40}, clBlue, etat);
    c2.EndPainting();
    EXPECT_EQ(CompterCouleur(vide, clBlue), 0);

    // Arguments are left, top, width, height and corner radius; (1, 1) lies in the rounded-off
    // corner, while (5, 25) is on the straight left edge.
    const QPainterPath chemin = CheminRectangleArrondi(0, 0, 100, 50, 10);
    EXPECT_TRUE(chemin.contains(QPointF(50, 25)));
    EXPECT_FALSE(chemin.contains(QPointF(1, 1))); // the corner is cut by the radius
    EXPECT_TRUE(chemin.contains(QPointF(5, 25)));
}
