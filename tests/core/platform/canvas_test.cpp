/*
 * Exercises Canvas, which draws with TColor values, pen modes, brush styles and text anchors onto
 * a QImage, a QPdfWriter or a borrowed QPainter. Each test draws on a fresh white image, then
 * reads pixels back through PixelDe and CompterPixels. Pixels are read only after EndPainting has
 * run or after the Canvas has gone out of scope, so any pending drawing is flushed first. The
 * expected counts follow rules the canvas keeps: a line leaves out its end pixel, shapes stop
 * before their second corner, and the inverting modes undo themselves when drawn twice.
 */
#include "core/platform/canvas.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <functional>

namespace {

constexpr TColor Blanc = clWhite;
constexpr TColor Noir = clBlack;

// An RGB32 image filled with white, so that any pixel that is not white is ink.
QImage ImageBlanche(int largeur = 64, int hauteur = 64)
{
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A default, empty zone counts the whole image, which the tests that pass no zone rely on.
int CompterNonBlancs(const QImage& image, QRect zone = {})
{
    return CompterPixels(image, [](TColor c) { return c != Blanc; }, zone);
}

// The box of the pixels that are not white.
QRect BoiteEncre(const QImage& image)
{
    // Starts as a null rectangle, and uniting with a null rectangle gives the other one. The box
    // therefore stays null only when every pixel is white.
    QRect boite;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelDe(image, x, y) != Blanc)
                boite = boite.united(QRect(x, y, 1, 1));
    return boite;
}

} // namespace

TEST(CanvasCouleurs, ConversionsEntreTColorEtQt)
{
    struct Cas {
        TColor couleur;
        QColor attendue;
    };
    // TColor keeps red in its low byte, so 0x00804020 gives red 0x20, green 0x40 and blue 0x80.
    const Cas cas[] = {
        {clRed, QColor(255, 0, 0)},
        {clBlue, QColor(0, 0, 255)},
        {0x00804020, QColor(0x20, 0x40, 0x80)},
        {clBtnFace, QColor(240, 240, 240)},
        {clWindowText, QColor(0, 0, 0)},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(QColorFromTColor(c.couleur), c.attendue) << std::hex << c.couleur;
        // System colours such as clBtnFace hold negative values. They only convert one way,
        // because reading a QColor back gives a plain colour.
        if (c.couleur >= 0) {
            EXPECT_EQ(TColorFromQColor(c.attendue), c.couleur);
        }
    }
    EXPECT_EQ(ArgbFromTColor(clRed), 0xFFFF0000u);
    // ArgbFromTColor puts alpha 0xFF above the red, green and blue bytes. It does not resolve
    // system colours: clBtnFace comes out opaque black, not the grey that QColorFromTColor gives.
    EXPECT_EQ(ArgbFromTColor(clBtnFace), 0xFF000000u);
}

TEST(CanvasLignes, LaFinDuTraitFinEstLaisseeDeCote)
{
    struct Cas {
        TPoint a, b;
    };
    const Cas cas[] = {
        {{5, 10}, {20, 10}}, {{20, 10}, {5, 10}}, {{10, 5}, {10, 30}}, {{10, 30}, {10, 5}},
        {{5, 5}, {25, 25}},  {{25, 25}, {5, 5}},  {{30, 4}, {4, 17}},  {{4, 40}, {9, 3}},
    };
    for (const Cas& c : cas) {
        QImage image = ImageBlanche();
        {
            Canvas canvas(&image);
            canvas.MoveTo(c.a.X, c.a.Y);
            canvas.LineTo(c.b.X, c.b.Y);
            EXPECT_EQ(canvas.PenPos(), c.b);
        }
        // A line paints its start pixel but leaves out its end pixel, so it covers max(|dx|, |dy|)
        // pixels. For example, (5,10) to (20,10) paints x 5 to 19, which is 15 pixels.
        const int attendu = std::max(std::abs(c.b.X - c.a.X), std::abs(c.b.Y - c.a.Y));
        EXPECT_EQ(PixelDe(image, c.a.X, c.a.Y), Noir) << c.a.X << "," << c.a.Y;
        EXPECT_EQ(PixelDe(image, c.b.X, c.b.Y), Blanc) << c.b.X << "," << c.b.Y;
        EXPECT_EQ(CompterNonBlancs(image), attendu);
    }
}

// In pmNot, a segment that left out its end pixel hands that corner to the next segment, so each
// corner is inverted exactly once. The outline then has 2 × 30 + 2 × 20 = 100 pixels.
TEST(CanvasLignes, UnContourTraceParSegmentsMarqueChaqueCoinUneFois)
{
    QImage image = ImageBlanche();
    Canvas canvas(&image);
    canvas.SetPenMode(pmNot);
    canvas.MoveTo(10, 10);
    canvas.LineTo(40, 10);
    canvas.LineTo(40, 30);
    canvas.LineTo(10, 30);
    canvas.LineTo(10, 10);
    canvas.EndPainting();
    for (TPoint coin : {TPoint{10, 10}, TPoint{40, 10}, TPoint{40, 30}, TPoint{10, 30}})
        EXPECT_EQ(PixelDe(image, coin.X, coin.Y), Noir) << coin.X << "," << coin.Y;
    EXPECT_EQ(CompterNonBlancs(image), 2 * 30 + 2 * 20);
}

TEST(CanvasLignes, UneLigneImmenseNeDessineQueSaPartieVisible)
{
    QImage image = ImageBlanche();
    Canvas canvas(&image);
    // The two endpoints lie 4e9 apart, which is more than an int can hold. Only the 64 visible
    // pixels of each line are drawn.
    canvas.MoveTo(-2000000000, 7);
    canvas.LineTo(2000000000, 7);
    canvas.MoveTo(9, 2000000000);
    canvas.LineTo(9, -2000000000);
    canvas.EndPainting();
    EXPECT_EQ(CompterNonBlancs(image, QRect(0, 7, 64, 1)), 64);
    EXPECT_EQ(CompterNonBlancs(image, QRect(9, 0, 1, 64)), 64);
    // The crossing at (9,7) belongs to both lines, so it is counted once: 64 + 63.
    EXPECT_EQ(CompterNonBlancs(image), 64 + 63);
}

TEST(CanvasLignes, StylesPointillesEtFondDesEspaces)
{
    struct Cas {
        TPenStyle style;
        QList<int> motif; // allumé, éteint, ...
    };
    // Run lengths for a one-pixel pen, starting at x = 0. Even entries are dashes drawn in the pen
    // colour.
    const Cas cas[] = {
        {psDot, {3, 3}},
        {psDash, {18, 6}},
        {psDashDot, {9, 6, 3, 6}},
        {psDashDotDot, {9, 3, 3, 3, 3, 3}},
    };
    for (const Cas& c : cas) {
        for (bool fondPlein : {false, true}) {
            QImage image = ImageBlanche(100, 8);
            image.fill(QColor(0, 255, 0));
            Canvas canvas(&image);
            canvas.SetPenStyle(c.style);
            canvas.SetPenColor(clRed);
            canvas.SetBrushColor(clBlue);
            canvas.SetBrushStyle(fondPlein ? bsSolid : bsClear);
            canvas.MoveTo(0, 4);
            canvas.LineTo(100, 4);
            canvas.EndPainting();
            int x = 0;
            for (int i = 0; x < 100; i = (i + 1) % c.motif.size()) {
                for (int k = 0; k < c.motif[i] && x < 100; ++k, ++x) {
                    // In the gaps, a solid brush paints its own colour, while bsClear leaves the
                    // green background as it was.
                    const TColor attendue = i % 2 == 0 ? clRed : (fondPlein ? clBlue : TColor(0x00FF00));
                    ASSERT_EQ(PixelDe(image, x, 4), attendue) << "style " << int(c.style) << " x " << x;
                }
            }
        }
    }
}

TEST(CanvasLignes, LeStyleDUnStyloLargeEstPleinEtCentreSurLeTrait)
{
    QImage image = ImageBlanche();
    Canvas canvas(&image);
    canvas.SetPenWidth(5);
    canvas.SetPenStyle(psDot);
    canvas.MoveTo(10, 30);
    canvas.LineTo(50, 30);
    canvas.EndPainting();
    // At width 5 the dotted style gives way to a solid band on rows 28 to 32, centred on y = 30.
    // Columns 12 to 48 keep clear of the ends of the line.
    for (int x = 12; x <= 48; ++x) {
        for (int y = 28; y <= 32; ++y)
            ASSERT_EQ(PixelDe(image, x, y), Noir) << x << "," << y;
        EXPECT_EQ(PixelDe(image, x, 25), Blanc);
        EXPECT_EQ(PixelDe(image, x, 35), Blanc);
    }
}

TEST(CanvasInversion, DessinerDeuxFoisRestaureLImage)
{
    const std::function<void(Canvas&)> figures[] = {
        [](Canvas& c) {
            c.MoveTo(3, 3);
            c.LineTo(50, 3);
            c.LineTo(50, 40);
            c.LineTo(3, 40);
            c.LineTo(3, 3);
        },
        [](Canvas& c) { c.Polyline(QList<TPoint>{{2, 2}, {60, 20}, {10, 50}, {2, 2}}); },
        [](Canvas& c) {
            c.SetBrushStyle(bsClear);
            c.Rectangle(5, 5, 40, 30);
            c.Ellipse(10, 10, 60, 50);
        },
        [](Canvas& c) {
            c.SetBrushStyle(bsClear);
            c.SetPenWidth(3);
            c.Polyline(QList<TPoint>{{5, 5}, {55, 5}, {55, 55}});
        },
        [](Canvas& c) {
            c.SetBrushStyle(bsSolid);
            c.Polygon(QList<TPoint>{{5, 5}, {55, 12}, {20, 58}});
        },
        [](Canvas& c) {
            c.SetBrushStyle(bsClear);
            c.SetPenStyle(psDot);
            c.Arc(5, 5, 60, 60, 60, 30, 30, 5);
        },
    };
    // Each figure must change the image, and the same figure drawn a second time must bring back
    // the original exactly, in each of the three modes.
    for (TPenMode mode : {pmNot, pmXor, pmNotXor}) {
        int n = 0;
        for (const auto& figure : figures) {
            QImage image = ImageBlanche();
            {
                QPainter p(&image);
                // A coloured band and a black band, so that the modes are checked on more than
                // white.
                p.fillRect(10, 0, 20, 64, QColor(200, 30, 90));
                p.fillRect(0, 20, 64, 10, Qt::black);
            }
            const QImage avant = image.copy();
            Canvas canvas(&image);
            canvas.SetPenMode(mode);
            canvas.SetPenColor(0x336699);
            figure(canvas);
            canvas.EndPainting();
            EXPECT_NE(image, avant) << "mode " << int(mode) << " figure " << n;
            // The same canvas is reused after EndPainting, so state kept between paints must not
            // spoil the undo.
            figure(canvas);
            canvas.EndPainting();
            EXPECT_EQ(image, avant) << "mode " << int(mode) << " figure " << n;
            ++n;
        }
    }
}

TEST(CanvasFormes, RectangleCouvreJusquAuPixelAvantLeSecondCoin)
{
    QImage image = ImageBlanche();
    Canvas canvas(&image);
    canvas.SetBrushColor(clRed);
    // The right and bottom edges are left out. With the pen, the rectangle covers columns 10 to 19
    // and rows 10 to 15, that is 10 × 6 = 60 pixels.
    canvas.Rectangle(10, 10, 20, 16);
    canvas.SetPenStyle(psClear);
    // With psClear there is no outline, and the fill alone covers columns 30 to 38 and rows 10 to
    // 14, that is 9 × 5 = 45 pixels.
    canvas.Rectangle(30, 10, 40, 16);
    canvas.EndPainting();
    // With the pen: outline on columns 10 and 19, rows 10 and 15, red inside.
    EXPECT_EQ(PixelDe(image, 10, 10), Noir);
    EXPECT_EQ(PixelDe(image, 19, 15), Noir);
    EXPECT_EQ(PixelDe(image, 20, 15), Blanc);
    EXPECT_EQ(PixelDe(image, 19, 16), Blanc);
    EXPECT_EQ(PixelDe(image, 15, 12), clRed);
    EXPECT_EQ(CompterNonBlancs(image, QRect(0, 0, 25, 64)), 10 * 6);
    // Without the pen the fill stops one pixel short.
    EXPECT_EQ(CompterPixels(image, [](TColor c) { return c == clRed; }, QRect(25, 0, 39, 64)), 9 * 5);
    EXPECT_EQ(PixelDe(image, 30, 10), clRed);
    EXPECT_EQ(PixelDe(image, 39, 14), Blanc);
}

TEST(CanvasFormes, HachuresTransparentesEntreLesTraits)
{
    struct Cas {
        TBrushStyle style;
        // Where a hatch line lies, in an 8 × 8 cell.
        std::function<bool(int x, int y)> trait;
    };
    const Cas cas[] = {
        {bsHorizontal, [](int, int y) { return y % 8 == 3; }},
        {bsVertical, [](int x, int) { return x % 8 == 4; }},
        {bsFDiagonal, [](int x, int y) { return (x - y + 64) % 8 == 0; }},
        {bsBDiagonal, [](int x, int y) { return (x + y) % 8 == 7; }},
        {bsCross, [](int x, int y) { return y % 8 == 3 || x % 8 == 4; }},
        {bsDiagCross, [](int x, int y) { return (x - y + 64) % 8 == 0 || (x + y) % 8 == 7; }},
    };
    // Hatch lines sit on a grid of 8 × 8 cells tied to the image origin. The green between them
    // must stay, because hatches do not paint a background.
    for (const Cas& c : cas) {
        QImage image = ImageBlanche(32, 32);
        image.fill(QColor(0, 255, 0));
        Canvas canvas(&image);
        canvas.SetPenStyle(psClear);
        canvas.SetBrushStyle(c.style);
        canvas.SetBrushColor(clBlue);
        canvas.FillRect({0, 0, 32, 32});
        canvas.EndPainting();
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(PixelDe(image, x, y), c.trait(x, y) ? clBlue : TColor(0x00FF00))
                    << "style " << int(c.style) << " at " << x << "," << y;
    }
}

TEST(CanvasArcs, SensDeLArcEtCamembert)
{
    // The box (10, 10)-(51, 51) has its centre at (30, 30) and radius 20.
    // From the ray towards the right to the ray upwards.
    struct Cas {
        TArcDirection sens;
        bool hautDroit; // the top-right quarter is drawn
    };
    for (const Cas c : {Cas{adCounterClockwise, true}, Cas{adClockwise, false}}) {
        QImage image = ImageBlanche();
        Canvas canvas(&image);
        canvas.SetArcDirection(c.sens);
        // The arc starts on the ray through (60,30), to the right, and ends on the ray through
        // (30,0), upwards. Counter-clockwise it takes the short way through the top-right quarter.
        // Clockwise it goes round through the bottom-left.
        canvas.Arc(10, 10, 51, 51, 60, 30, 30, 0);
        canvas.EndPainting();
        const QRect hautDroit(32, 8, 24, 20);
        const QRect basGauche(8, 32, 20, 24);
        EXPECT_EQ(CompterNonBlancs(image, hautDroit) > 0, c.hautDroit);
        EXPECT_EQ(CompterNonBlancs(image, basGauche) > 0, !c.hautDroit);
    }
    QImage image = ImageBlanche();
    Canvas canvas(&image);
    canvas.SetBrushColor(clRed);
    // The pie fills the same counter-clockwise sector, so only the top-right sample, (38,22),
    // turns red.
    canvas.Pie(10, 10, 51, 51, 60, 30, 30, 0);
    canvas.EndPainting();
    EXPECT_EQ(PixelDe(image, 38, 22), clRed);
    EXPECT_EQ(PixelDe(image, 22, 22), Blanc);
    EXPECT_EQ(PixelDe(image, 22, 38), Blanc);
    EXPECT_EQ(PixelDe(image, 38, 38), Blanc);
}

TEST(CanvasArcs, RayonsEgauxDonnentLEllipseEntiere)
{
    QImage arc = ImageBlanche();
    QImage ellipse = ImageBlanche();
    {
        Canvas canvas(&arc);
        // When the start and end rays are the same, the arc is the whole ellipse. Its ink box, 41
        // × 31 from (10,10), shows the right and bottom edges left out, as with Rectangle.
        canvas.Arc(10, 10, 51, 41, 50, 10, 50, 10);
    }
    {
        Canvas canvas(&ellipse);
        canvas.SetBrushStyle(bsClear);
        canvas.Ellipse(10, 10, 51, 41);
    }
    EXPECT_GT(CompterNonBlancs(arc), 80);
    const QRect boite = BoiteEncre(arc);
    EXPECT_EQ(boite, QRect(10, 10, 41, 31));
    EXPECT_EQ(BoiteEncre(ellipse), boite);
}

TEST(CanvasTextes, AncrageSelonLAlignement)
{
    struct Cas {
        int alignement;
        int orientation;
        // Where the ink lies relative to the anchor (40, 40).
        std::function<bool(const QRect&)> place;
    };
    // The TA_ flags choose which point of the text sits on the anchor. Orientation is given in
    // tenths of a degree, so 900 is a quarter turn. "HEH" has no descenders, so with TA_BASELINE
    // its ink ends within 3 pixels above y = 40.
    const Cas cas[] = {
        {TA_LEFT | TA_TOP, 0, [](const QRect& r) { return r.left() >= 40 && r.top() >= 40; }},
        {TA_RIGHT | TA_TOP, 0, [](const QRect& r) { return r.right() < 40 && r.top() >= 40; }},
        {TA_CENTER | TA_TOP, 0,
         [](const QRect& r) { return r.left() < 40 && r.right() > 40 && std::abs(r.center().x() - 40) <= 2; }},
        {TA_LEFT | TA_BOTTOM, 0, [](const QRect& r) { return r.left() >= 40 && r.bottom() < 40; }},
        {TA_LEFT | TA_BASELINE, 0, [](const QRect& r) { return r.bottom() < 40 && r.bottom() >= 37; }},
        // Turned a quarter counter-clockwise: the text reads upwards, its top towards the left.
        {TA_LEFT | TA_TOP, 900, [](const QRect& r) { return r.left() >= 40 && r.bottom() < 40; }},
        {TA_LEFT | TA_BOTTOM, 900, [](const QRect& r) { return r.right() < 40 && r.bottom() < 40; }},
        {TA_LEFT | TA_TOP, 1800, [](const QRect& r) { return r.right() < 40 && r.bottom() < 40; }},
        {TA_LEFT | TA_TOP, 2700, [](const QRect& r) { return r.right() < 40 && r.top() >= 40; }},
    };
    for (const Cas& c : cas) {
        QImage image = ImageBlanche(80, 80);
        Canvas canvas(&image);
        canvas.SetBrushStyle(bsClear);
        canvas.SetFontName(QStringLiteral("Arial"));
        canvas.SetFontHeight(-14);
        canvas.SetFontOrientation(c.orientation);
        canvas.SetTextAlign(c.alignement);
        canvas.TextOut(40, 40, QStringLiteral("HEH"));
        canvas.EndPainting();
        const QRect encre = BoiteEncre(image);
        ASSERT_FALSE(encre.isNull());
        EXPECT_TRUE(c.place(encre)) << "alignment " << c.alignement << " angle " << c.orientation << " ink "
                                    << encre.left() << "," << encre.top() << " " << encre.width() << "x"
                                    << encre.height();
    }
}

TEST(CanvasTextes, FondOpaqueAvecUneBrossePleine)
{
    QImage image = ImageBlanche(80, 40);
    Canvas canvas(&image);
    // A positive height is the height of the cell. With the default solid brush, the yellow
    // background covers x from 2 to 2 + width − 1 and rows 2 to 21.
    canvas.SetFontHeight(20);
    canvas.SetBrushColor(clYellow);
    canvas.TextOut(2, 2, QStringLiteral("ab"));
    const int largeur = canvas.TextWidth(QStringLiteral("ab"));
    // TextOut moves the pen to the end of the text, on the same row.
    EXPECT_EQ(canvas.PenPos(), TPoint(2 + largeur, 2));
    canvas.EndPainting();
    EXPECT_EQ(PixelDe(image, 2, 2), clYellow);
    EXPECT_EQ(PixelDe(image, 2 + largeur - 1, 21), clYellow);
    EXPECT_EQ(PixelDe(image, 2 + largeur, 2), Blanc);
    EXPECT_EQ(PixelDe(image, 2, 22), Blanc);

    QImage transparente = ImageBlanche(80, 40);
    Canvas autre(&transparente);
    autre.SetFontHeight(20);
    autre.SetBrushStyle(bsClear);
    autre.TextOut(2, 2, QStringLiteral("ab"));
    autre.EndPainting();
    // With bsClear no background is painted, yet the glyphs are still drawn.
    EXPECT_EQ(CompterPixels(transparente, [](TColor c) { return c == clYellow; }), 0);
    EXPECT_GT(CompterNonBlancs(transparente), 0);
}

// A field of millions of characters is measured and drawn up to the bound,
// the same whether drawn or measured: anchoring and the pen agree.
TEST(CanvasTextes, UnTexteImmenseEstBorne)
{
    QImage image = ImageBlanche(200, 40);
    Canvas canvas(&image);
    canvas.SetFontHeight(12);
    // Text beyond CaracteresTexteMax characters is ignored, so appending four million characters
    // leaves the width unchanged.
    const QString borne = QStringLiteral("W").repeated(Canvas::CaracteresTexteMax);
    const QString immense = borne + QStringLiteral("i").repeated(4'000'000);
    const int largeur = canvas.TextWidth(borne);
    EXPECT_GT(largeur, 0);
    EXPECT_EQ(canvas.TextWidth(immense), largeur);
    EXPECT_LT(canvas.TextWidth(borne.left(100)), largeur);
    canvas.SetTextAlign(TA_RIGHT | TA_TOP);
    canvas.TextOut(190, 2, immense);
    // The pen still moves to the anchor plus the width even with TA_RIGHT, so it lands at 190 +
    // width.
    EXPECT_EQ(canvas.PenPos(), TPoint(190 + largeur, 2));
    canvas.EndPainting();
    // Its end, anchored at the right, is drawn.
    EXPECT_GT(CompterNonBlancs(image), 0);
}

// A canvas keeps its fonts and its texts' widths from one paint to the next:
// whatever it measured and drew before, and however often its tables filled
// up, a text measures and draws as on a fresh canvas, each of the font's
// name, height, style and smoothing telling its own font.
TEST(CanvasTextes, LesMesuresGardeesSuiventLaPolice)
{
    struct Cas {
        QString nom;
        int hauteur;
        TFontStyles style;
        bool lisse;
        QString texte;
    };
    const Cas cas[] = {
        {QStringLiteral("Arial"), -14, {}, true, QStringLiteral("R12 Wq")},
        {QStringLiteral("Arial"), -14, {fsBold}, true, QStringLiteral("R12 Wq")},
        {QStringLiteral("Arial"), -14, {fsItalic}, true, QStringLiteral("R12 Wq")},
        {QStringLiteral("Arial"), -14, {}, false, QStringLiteral("R12 Wq")},
        {QStringLiteral("Arial"), -22, {}, true, QStringLiteral("R12 Wq")},
        {QStringLiteral("Arial"), 14, {}, true, QStringLiteral("R12 Wq")},
        {QStringLiteral("Courier New"), -14, {}, true, QStringLiteral("R12 Wq")},
        {QStringLiteral("Courier New"), -14, {}, true, QStringLiteral("i")},
    };
    const auto regler = [](Canvas& c, const Cas& k) {
        c.SetFontName(k.nom);
        c.SetFontHeight(k.hauteur);
        c.SetFontStyle(k.style);
        c.SetFontAntialiased(k.lisse);
        c.SetBrushStyle(bsClear);
    };
    QImage image = ImageBlanche(160, 40);
    Canvas garde(&image);
    // More fonts and more texts than the tables hold, the cases' texts among
    // them in other fonts.
    for (int h = 1; h <= MesuresTextes::PolicesMax + 8; ++h) {
        garde.SetFontHeight(-h);
        for (const Cas& k : cas)
            garde.TextWidth(k.texte);
        for (int k = 0; k < MesuresTextes::LargeursMax / MesuresTextes::PolicesMax + 8; ++k)
            garde.TextWidth(QString::number(k));
    }
    // Twice: measured once already, then found.
    for (int tour = 0; tour < 2; ++tour) {
        // In the first round, each case is measured again after being dropped. In the second round
        // it comes from the tables. Both rounds must match a fresh canvas in width, height,
        // ascent, pen position, font and pixels.
        for (const Cas& k : cas) {
            SCOPED_TRACE(k.nom.toStdString() + " " + std::to_string(k.hauteur) + " " + std::to_string(k.style.Valeur())
                         + (k.lisse ? " lisse" : "") + " tour " + std::to_string(tour));
            QImage attendue = ImageBlanche(160, 40);
            Canvas frais(&attendue);
            regler(frais, k);
            frais.TextOut(4, 4, k.texte);
            frais.EndPainting();
            // The same image is cleared and reused, so the comparison covers every pixel of both
            // images.
            image.fill(Qt::white);
            regler(garde, k);
            garde.TextOut(4, 4, k.texte);
            garde.EndPainting();
            EXPECT_EQ(garde.TextWidth(k.texte), frais.TextWidth(k.texte));
            EXPECT_EQ(garde.TextHeight(k.texte), frais.TextHeight(k.texte));
            EXPECT_EQ(garde.FontAscent(), frais.FontAscent());
            EXPECT_EQ(garde.PenPos(), frais.PenPos());
            EXPECT_EQ(garde.CurrentFont(), frais.CurrentFont());
            EXPECT_TRUE(image == attendue);
        }
    }
}

TEST(CanvasTextes, HauteurPositiveCelluleNegativeCaractere)
{
    QImage image = ImageBlanche();
    Canvas canvas(&image);
    canvas.SetFontName(QStringLiteral("Arial"));
    for (int h : {10, 14, 40, 100}) {
        // A positive height measures the cell, so TextHeight comes back close to h. A negative
        // height measures the character, and the cell comes out larger.
        canvas.SetFontHeight(h);
        EXPECT_NEAR(canvas.TextHeight(QStringLiteral("X")), h, 1) << h;
        canvas.SetFontHeight(-h);
        // The cell of Arial is about 1.12 times its character height.
        EXPECT_NEAR(canvas.TextHeight(QStringLiteral("X")), h * 1.117, 1.5) << -h;
    }
    canvas.SetFontSize(8);
    // After SetFontSize(8), the height is stored as the negative, character height −11, and
    // FontSize still reads back 8.
    EXPECT_EQ(canvas.FontHeight(), -11);
    EXPECT_EQ(canvas.FontSize(), 8);
}

TEST(CanvasTextes, LaPoliceSymbolesMontreOmegaSigmaPhi)
{
    const QString codes = QString(QChar(0x00A3)) + QChar(0x00A7) + QChar(0x2021);
    const QString grecs = QString(QChar(0x03A9)) + QChar(0x03A3) + QChar(0x03A6);
    auto dessiner = [](const QString& police, const QString& texte) {
        QImage image = ImageBlanche(120, 40);
        Canvas canvas(&image);
        canvas.SetFontName(police);
        canvas.SetFontHeight(-24);
        canvas.SetBrushStyle(bsClear);
        canvas.TextOut(4, 4, texte);
        canvas.EndPainting();
        return image;
    };
    // Under the symbol font's name, U+00A3, U+00A7 and U+2021 draw exactly as Ω, Σ and Φ do in
    // Arial. Plain Arial draws them differently, and the name is matched without regard to case.
    const QImage symboles = dessiner(QStringLiteral("Arial orva-tek"), codes);
    EXPECT_EQ(symboles, dessiner(QStringLiteral("Arial"), grecs));
    EXPECT_NE(symboles, dessiner(QStringLiteral("Arial"), codes));
    EXPECT_EQ(dessiner(QStringLiteral("ARIAL ORVA-TEK"), codes), symboles);
}

TEST(CanvasImages, EtirementAvecAlphaCopieOpaqueEtCouleurTransparente)
{
    QImage source(2, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgba(255, 0, 0, 255));
    source.setPixel(1, 0, qRgba(0, 0, 255, 0));

    QImage image = ImageBlanche(40, 20);
    Canvas canvas(&image);
    // StretchDraw scales the 2 × 1 source to 20 × 10 and blends alpha. CopyImage ignores alpha.
    // TransparentDraw leaves out pixels of the key colour and, as (35,5) shows, ignores alpha as
    // well.
    canvas.StretchDraw({0, 0, 20, 10}, source);
    canvas.CopyImage({0, 10, 20, 20}, source);
    canvas.TransparentDraw({20, 0, 40, 10}, source, clRed);
    canvas.EndPainting();
    EXPECT_EQ(PixelDe(image, 2, 2), clRed);
    EXPECT_EQ(PixelDe(image, 15, 5), Blanc);   // transparent, white shows through
    EXPECT_EQ(PixelDe(image, 15, 15), clBlue); // the copy ignores alpha
    EXPECT_EQ(PixelDe(image, 22, 5), Blanc);   // the key colour is left out
    EXPECT_EQ(PixelDe(image, 35, 5), clBlue);
    EXPECT_EQ(PixelDe(image, 0, 10), clRed);
}

TEST(CanvasDecoupage, RectangleEtRegionPolygonale)
{
    const TPoint triangle[] = {{0, 0}, {40, 0}, {0, 40}};
    // The triangle (0,0), (40,0), (0,40) contains a point when x + y stays below 40 and both
    // coordinates are non-negative. So (30,5) is inside and (30,30) is outside.
    const PolygonRegion region(triangle);
    struct Cas {
        TPoint p;
        bool dedans;
    };
    for (const Cas& c : {Cas{{5, 5}, true}, Cas{{30, 5}, true}, Cas{{30, 30}, false}, Cas{{-1, 5}, false},
                         Cas{{5, 30}, true}, Cas{{45, 1}, false}})
        EXPECT_EQ(region.Contains(c.p.X, c.p.Y), c.dedans) << c.p.X << "," << c.p.Y;
    EXPECT_TRUE(PolygonRegion().Empty());

    QImage image = ImageBlanche();
    Canvas canvas(&image);
    canvas.SetBrushColor(clRed);
    canvas.SetClipRegion(region);
    canvas.FillRect({0, 0, 64, 64});
    // SetClipRect replaces the region rather than intersecting with it. (55,55) lies outside the
    // triangle yet turns blue.
    canvas.SetClipRect({50, 50, 60, 60});
    canvas.SetBrushColor(clBlue);
    canvas.FillRect({0, 0, 64, 64});
    canvas.ClearClip();
    canvas.SetPixel(63, 0, clLime);
    canvas.EndPainting();
    EXPECT_EQ(PixelDe(image, 5, 5), clRed);
    EXPECT_EQ(PixelDe(image, 30, 30), Blanc);
    EXPECT_EQ(PixelDe(image, 55, 55), clBlue);
    EXPECT_EQ(PixelDe(image, 49, 55), Blanc);
    EXPECT_EQ(PixelDe(image, 63, 0), clLime);
    // Pixel reads back from the attached image, after clipping has been cleared.
    EXPECT_EQ(canvas.Pixel(63, 0), clLime);
}

TEST(CanvasPlus, LesTiretsSuiventLaLargeurDuStylo)
{
    // Returns how many red pixels the ellipse outline covers.
    auto dessiner = [](const QList<double>& motif, double largeur) {
        QImage image = ImageBlanche(100, 100);
        Canvas canvas(&image);
        PenPlus stylo;
        stylo.Argb = ArgbFromTColor(clRed);
        stylo.Width = largeur;
        stylo.DashPattern = motif;
        canvas.DrawEllipsePlus(10, 10, 80, 80, stylo);
        canvas.EndPainting();
        return CompterPixels(image, [](TColor c) { return c == clRed; });
    };
    // Entries of DashPattern scale with the pen width. A pattern of {3, 3, 3, 3} draws about half
    // of the outline.
    const int plein = dessiner({}, 2);
    const int pointille = dessiner({3, 3, 3, 3}, 2);
    EXPECT_GT(plein, 400);
    EXPECT_NEAR(double(pointille) / plein, 0.5, 0.1);
    // A dash of 10 widths then gaps of 3: most of the outline is drawn.
    const int axe = dessiner({10, 3, 5, 3}, 2);
    // The pattern {10, 3, 5, 3} draws 10 + 5 out of every 21 units of the outline.
    EXPECT_NEAR(double(axe) / plein, 15.0 / 21.0, 0.1);
}

TEST(CanvasLignes, BezierPasseParSesExtremites)
{
    QImage image = ImageBlanche();
    Canvas canvas(&image);
    canvas.SetPenColor(clRed);
    // A cubic Bézier curve needs one start point plus three points per piece, which is why the
    // three-point call below is rejected. At t = 0.5 this curve passes through ((5 + 15 + 165 +
    // 55) / 8, (50 + 15 + 15 + 50) / 8) = (30, 16.25), hence the red pixel at (30,16).
    canvas.PolyBezier(QList<TPoint>{{5, 50}, {5, 5}, {55, 5}, {55, 50}});
    // Not a start point plus whole pieces: nothing is drawn.
    canvas.PolyBezier(QList<TPoint>{{0, 60}, {20, 60}, {40, 60}});
    canvas.EndPainting();
    EXPECT_EQ(PixelDe(image, 5, 49), clRed);
    EXPECT_EQ(PixelDe(image, 30, 16), clRed);
    EXPECT_EQ(PixelDe(image, 30, 30), Blanc);
    EXPECT_EQ(CompterNonBlancs(image, QRect(0, 58, 64, 4)), 0);
}

TEST(CanvasPeripheriques, DessinVectorielSurUnePagePdf)
{
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&tampon);
        pdf.setResolution(254);
        // On a vector device the canvas still has a painter, and pmNot does not stop the drawing.
        // Pixel has no pixels to read there and answers clBlack.
        Canvas canvas(&pdf);
        ASSERT_NE(canvas.Painter(), nullptr);
        canvas.SetPenMode(pmNot);
        canvas.MoveTo(10, 10);
        canvas.LineTo(500, 500);
        canvas.SetPenMode(pmCopy);
        canvas.SetFontHeight(-40);
        canvas.TextOut(100, 100, QStringLiteral("Qorvela"));
        canvas.Ellipse(10, 10, 200, 100);
        EXPECT_EQ(canvas.Pixel(10, 10), clBlack);
    }
    // The PDF has been written out by the time the writer is destroyed at the end of the block.
    EXPECT_TRUE(tampon.data().startsWith("%PDF"));
    EXPECT_GT(tampon.data().size(), 500);
}

TEST(CanvasPeripheriques, PeintreEmprunteAvecSaTransformation)
{
    QImage image = ImageBlanche();
    QPainter p(&image);
    p.translate(10, 20);
    // A canvas over a borrowed painter keeps that painter's translation of (10,20). The line from
    // 0 to 30 lands on x 10 to 39 at y 20, and the one-pixel rectangle lands at (10,30).
    Canvas canvas(&p);
    canvas.MoveTo(0, 0);
    canvas.LineTo(30, 0);
    canvas.Rectangle(0, 10, 1, 11); // one pixel
    p.end();
    EXPECT_EQ(PixelDe(image, 10, 20), Noir);
    EXPECT_EQ(PixelDe(image, 35, 20), Noir);
    EXPECT_EQ(PixelDe(image, 0, 0), Blanc);
    EXPECT_EQ(PixelDe(image, 10, 30), Noir);
    EXPECT_EQ(CompterNonBlancs(image, QRect(0, 28, 64, 5)), 1);
}

TEST(CanvasPeripheriques, SansSurfaceRienNEstDessine)
{
    // A canvas without a surface draws nothing and does not fail. TextOut still measures, and it
    // moves the pen by the text's width.
    Canvas canvas;
    EXPECT_FALSE(canvas.Attached());
    EXPECT_EQ(canvas.Painter(), nullptr);
    canvas.LineTo(10, 10);
    canvas.Rectangle(0, 0, 5, 5);
    canvas.TextOut(0, 0, QStringLiteral("x"));
    EXPECT_EQ(canvas.PenPos().X, canvas.TextWidth(QStringLiteral("x")));
    QImage vide;
    // A null image gives no painter either, so the Ellipse call after it has no effect.
    canvas.Attach(&vide);
    EXPECT_EQ(canvas.Painter(), nullptr);
    canvas.Ellipse(0, 0, 5, 5);
}
