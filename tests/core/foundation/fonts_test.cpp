/*
 * Tests the font helpers on a real Qt canvas: which names count as installed, the default height,
 * the angle-keeping copy, text sizes in the font's own unit, and vertical text drawn on the canvas
 * or through a turned picture. The drawing tests paint on a green image and call EndPainting. Only
 * then do they scan the pixels, using Boite to box whatever is not green.
 */
#include "core/foundation/fonts.h"

#include "core/platform/canvas.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

namespace {

// Every pixel test compares with 0x00FF00, so ink of any colour shows up as not green.
QImage ImageVerte()
{
    QImage image(120, 160, QImage::Format_RGB32);
    image.fill(QColor(0, 255, 0));
    return image;
}

// The box of the pixels that satisfy the test.
QRect Boite(const QImage& image, const std::function<bool(TColor)>& test)
{
    // A null QRect counts as empty for united(): the first hit gives a 1x1 box, later hits widen
    // it, and with no hit it stays null, which the tests read as no such pixel.
    QRect boite;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(TColorFromRgb(image.pixel(x, y))))
                boite = boite.united(QRect(x, y, 1, 1));
    return boite;
}

} // namespace

TEST(PolicesAides, PoliceInstalleeSansRegarderLaCasse)
{
    struct Cas {
        const char* nom;
        bool installee;
    };
    // Case is ignored, an installed family followed by more words still counts, and an empty name
    // never does. The two predicates must be exact opposites on every row.
    for (const Cas& c : {Cas{"Arial", true}, Cas{"ARIAL", true}, Cas{"Arial orva-tek", true},
                         Cas{"Liberation Serif", true}, Cas{"", false}, Cas{"Police absente", false}}) {
        EXPECT_EQ(PoliceInstallee(QString::fromUtf8(c.nom)), c.installee) << c.nom;
        EXPECT_EQ(PoliceNonInstallee(QString::fromUtf8(c.nom)), !c.installee) << c.nom;
    }
}

TEST(PolicesAides, HauteurParDefautEtCopieSansAngle)
{
    // Height 0 becomes the default 300, while a height already set, such as 150, is kept.
    TPolice police{QStringLiteral("Arial"), 0, 90, clRed, TFontStyles{fsBold}};
    CorrigerHauteurPolice(police);
    EXPECT_EQ(police.Haut, 300);
    police.Haut = 150;
    CorrigerHauteurPolice(police);
    EXPECT_EQ(police.Haut, 150);

    TPolice copie{QStringLiteral("Courier New"), 500, 45, clBlue, {}};
    // Name, height, colour and style come from the source, but the copy keeps its own angle of 45,
    // not the source's 90.
    CopierPoliceSansAngle(police, copie);
    EXPECT_EQ(copie.Nom, QStringLiteral("Arial"));
    EXPECT_EQ(copie.Haut, 150);
    EXPECT_EQ(copie.Color, clRed);
    EXPECT_EQ(copie.Style, TFontStyles{fsBold});
    EXPECT_EQ(copie.Angle, 45);
}

TEST(PolicesAides, TailleTexteDansLUniteDeLaPolice)
{
    const TPolice arial{QStringLiteral("Arial"), 300, 0, clBlack, {}};
    const TPoint abc = TailleTexte(QStringLiteral("ABC"), arial);
    // The height is exactly 300, so sizes are in the font's unit and not in pixels. The width aim
    // is 3 × 0.67 × 300 / 1.117 ≈ 540, within 30.
    EXPECT_EQ(abc.Y, 300);
    // Arial's capitals are about two thirds of the cell height wide.
    EXPECT_NEAR(abc.X, 3 * 0.67 * 300 / 1.117, 30);
    EXPECT_LT(TailleTexte(QStringLiteral("iii"), arial).X, TailleTexte(QStringLiteral("WWW"), arial).X);
    // Empty text keeps the full height with no width, and a zero height gives (0, 0) even for
    // non-empty text.
    EXPECT_EQ(TailleTexte(QString(), arial), TPoint(0, 300));
    EXPECT_EQ(TailleTexte(QStringLiteral("ABC"), TPolice{QStringLiteral("Arial"), 0, 0, 0, {}}), TPoint(0, 0));

    // Heights far beyond a screen keep the proportion.
    const TPoint grand = TailleTexte(QStringLiteral("ABC"), TPolice{QStringLiteral("Arial"), 300000, 0, 0, {}});
    EXPECT_EQ(grand.Y, 300000);
    // A thousandfold height must give about a thousandfold width, the ratio within ±20.
    EXPECT_NEAR(double(grand.X) / abc.X, 1000.0, 20.0);
}

TEST(PolicesAides, Font90TourneDUnQuartDeTour)
{
    QImage image = ImageVerte();
    Canvas canvas(&image);
    // 0b0101 sets bits 0 and 2, which read back as bold and underline. Orientation is in tenths of
    // a degree, so 900 is the quarter turn.
    TFont90(QStringLiteral("Arial"), clBlue, 14, 0b0101).Appliquer(canvas);
    EXPECT_EQ(canvas.FontOrientation(), 900);
    EXPECT_EQ(canvas.FontHeight(), 14);
    EXPECT_EQ(canvas.FontStyle(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(canvas.FontColor(), clBlue);
    EXPECT_EQ(canvas.FontName(), QStringLiteral("Arial"));
}

TEST(PolicesAides, TexteVerticalDirectRestaureLaPolice)
{
    QImage image = ImageVerte();
    Canvas canvas(&image);
    // These settings differ from the ones the call uses, so the checks below show that each is put
    // back. The colour and the brush are not restored.
    canvas.SetFontName(QStringLiteral("Courier New"));
    canvas.SetFontHeight(-9);
    canvas.SetFontOrientation(450);
    DessinerTexteVertical(canvas, {60, 120}, QStringLiteral("Texte"), 1, TA_LEFT, clBlue, 20, 0,
                          QStringLiteral("Arial"));
    EXPECT_EQ(canvas.FontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(canvas.FontHeight(), -9);
    EXPECT_EQ(canvas.FontOrientation(), 450);
    EXPECT_EQ(canvas.FontColor(), clBlue);
    EXPECT_EQ(canvas.BrushStyle(), bsClear);
    canvas.EndPainting();
    const QRect encre = Boite(image, [](TColor c) { return c != 0x00FF00; });
    ASSERT_FALSE(encre.isNull());
    // Reading upwards from the point, its top towards the left: ink right of and above it.
    EXPECT_GE(encre.left(), 60);
    EXPECT_LE(encre.bottom(), 120);
    EXPECT_GT(encre.height(), encre.width());
}

TEST(PolicesAides, TexteVerticalParSurfaceSelonLAlignement)
{
    const QString texte = QStringLiteral("Qorvela");
    // The picture is as wide as the text is high and as high as it is long.
    QImage mesure(1, 1, QImage::Format_RGB32);
    Canvas surfaceMesure(&mesure);
    surfaceMesure.SetFontName(QStringLiteral("Arial"));
    surfaceMesure.SetFontHeight(20);
    const int longueur = surfaceMesure.TextWidth(texte);
    const int hauteur = surfaceMesure.TextHeight(texte);
    struct Cas {
        int alignement;
        int haut; // top of the white picture
    };
    // Method 2 puts the white picture's left edge at x = 30 and places it on y by alignment: left
    // puts its top at 140 minus the length, right at 140, and centre at 140 minus half the length.
    // A length of 80 would give tops of 60, 140 and 100.
    for (const Cas& c : {Cas{TA_LEFT, 140 - longueur}, Cas{TA_RIGHT, 140}, Cas{TA_CENTER, 140 - longueur / 2}}) {
        QImage image(120, 300, QImage::Format_RGB32);
        image.fill(QColor(0, 255, 0));
        Canvas canvas(&image);
        DessinerTexteVertical(canvas, {30, 140}, texte, 2, c.alignement, clBlue, 20, 0, QStringLiteral("Arial"));
        canvas.EndPainting();
        const QRect surface = Boite(image, [](TColor x) { return x != 0x00FF00; });
        // Height and length swap because the text is turned.
        EXPECT_EQ(surface, QRect(30, c.haut, hauteur, longueur)) << c.alignement;
        // Glyphs of the text colour only, no smoothing.
        EXPECT_TRUE(Boite(image, [](TColor x) { return x != 0x00FF00 && x != clWhite && x != clBlue; }).isNull());
    }

    // Method 3 keeps only the text's pixels; other methods draw nothing.
    for (int mode : {3, 0, 4}) {
        QImage image = ImageVerte();
        Canvas canvas(&image);
        DessinerTexteVertical(canvas, {30, 140}, texte, mode, TA_LEFT, clBlue, 20, 0, QStringLiteral("Arial"));
        canvas.EndPainting();
        EXPECT_TRUE(Boite(image, [](TColor x) { return x == clWhite; }).isNull()) << mode;
        EXPECT_EQ(Boite(image, [](TColor x) { return x == clBlue; }).isNull(), mode != 3) << mode;
    }
}
