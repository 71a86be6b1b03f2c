#include "gui/controls/regle.h"

#include "core/platform/canvas.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>

namespace {

constexpr TColor Gris = 0x808080;
const TColor Face = TColorFromQColor(QColorFromTColor(clBtnFace));

TColor Pixel(const QImage& image, int x, int y)
{
    return TColorFromRgb(image.pixel(x, y));
}

// The pixels of a column (horizontal ruler) from y = 1 to y = 13.
QString Colonne(const QImage& image, int x)
{
    QString s;
    for (int y = 1; y <= 13; ++y) {
        const TColor c = Pixel(image, x, y);
        s += c == Gris ? QLatin1Char('g') : c == clBlack ? QLatin1Char('n') : c == clWhite ? QLatin1Char('b')
                                                                                           : QLatin1Char('.');
    }
    return s;
}

QString Ligne(const QImage& image, int y)
{
    QString s;
    for (int x = 1; x <= 13; ++x) {
        const TColor c = Pixel(image, x, y);
        s += c == Gris ? QLatin1Char('g') : c == clBlack ? QLatin1Char('n') : c == clWhite ? QLatin1Char('b')
                                                                                           : QLatin1Char('.');
    }
    return s;
}

} // namespace

TEST(Regles, GraduationsDeLaRegleHorizontale)
{
    TRegleHori regle;
    regle.resize(400, 23);
    regle.SetDecalage(40);
    regle.SetEcart(50);
    regle.SetNbDivSec(5);
    regle.Texte = {QString(), QString(), QStringLiteral("2"), QString(), QStringLiteral("4")};
    regle.SetPosition(370);
    const QImage image = regle.Image();
    struct Cas {
        int x;
        const char* colonne; // y = 1 .. 13: g grey, n black, b white, . panel
    };
    const Cas cas[] = {
        {40, "ggggggggggg.."},  // entry 0 empty: short graduation, type 0
        {41, "bbbbbbbbbbb.."},
        {50, "nnnnnnn......"},  // secondary every 10 pixels
        {80, "nnnnnnn......"},
        {140, "ggg.........."}, // entry 2 with a label: type 1, the label below it
        {141, "bbb.........."},
        {190, "ggggggggggg.."}, // entry 3 empty
        {290, "g............"}, // beyond the labels: no main graduation, only the bevel
        {300, "nnnnnnn......"}, // but its secondaries
        {330, "nnnnnnn......"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Colonne(image, c.x), QString::fromUtf8(c.colonne)) << c.x;
    // The labels are centred on their graduation.
    int encre = 0;
    for (int x = 120; x <= 160; ++x)
        for (int y = 4; y <= 12; ++y)
            encre += Pixel(image, x, y) == clBlack;
    EXPECT_GT(encre, 5);
    // The cursor mark in green with a black outline.
    EXPECT_EQ(Pixel(image, 370, 18), 0x008000);
    EXPECT_EQ(Pixel(image, 370, 13), clBlack);
}

TEST(Regles, MarqueDuMilieuQuandLesDivisionsSontTropSerrees)
{
    TRegleHori regle;
    regle.resize(200, 23);
    regle.SetDecalage(30);
    regle.SetEcart(20);
    regle.SetNbDivSec(10);
    regle.Texte = {QStringLiteral("a"), QString(), QString()};
    const QImage image = regle.Image();
    // Secondary spacing 2: none drawn, a grey dash of five pixels at y = 6 mid-interval.
    for (int x = 38; x <= 42; ++x)
        EXPECT_EQ(Pixel(image, x, 6), Gris) << x;
    EXPECT_NE(Pixel(image, 37, 6), Gris);
    EXPECT_NE(Pixel(image, 43, 6), Gris);
    EXPECT_NE(Pixel(image, 32, 3), clBlack);

    regle.ModeGrad = mGCen;
    regle.Invalidate();
    const QImage centre = regle.Image();
    EXPECT_NE(Pixel(centre, 40, 6), Gris);
    EXPECT_EQ(Colonne(centre, 30), QStringLiteral("ggggggggggg.."));
}

// Labels wider than their spacing: each one drawn stands apart from the next,
// those that would run into the one before are left out.
TEST(Regles, LesEtiquettesTropSerreesNeSeChevauchentPas)
{
    // The widths of the runs of columns holding ink in the labels' band; a
    // blank of up to four columns (between two digits) does not end a run.
    const auto runs = [](const QImage& image) {
        QList<int> r;
        int debut = -1;
        int fin = -1;
        for (int x = 24; x < image.width(); ++x) {
            // Above the cursor's mark, which starts at y = 7. The text is
            // smoothed: ink is what is darker than the graduations' grey.
            bool encre = false;
            for (int y = 3; y <= 6; ++y)
                encre |= qGray(image.pixel(x, y)) < 0x70;
            if (!encre)
                continue;
            if (debut >= 0 && x - fin > 5) {
                r << fin - debut + 1;
                debut = -1;
            }
            if (debut < 0)
                debut = x;
            fin = x;
        }
        if (debut >= 0)
            r << fin - debut + 1;
        return r;
    };
    // Digits that stand close together: a label is one run of ink.
    const QString etiquette = QStringLiteral("8888");
    const auto regle = [](TTipeRegleSens sens, const QStringList& textes) {
        auto r = std::make_unique<TRegleHori>();
        r->resize(600, 23);
        r->Sens = sens;
        r->SetDecalage(30);
        r->SetEcart(22);
        r->SetNbDivSec(1);
        r->Texte = textes;
        return r;
    };
    // One label alone, clear of the ruler's ends: the widest a label is.
    const QList<int> seule = runs(regle(srCroissant, {QString(), QString(), QString(), etiquette})->Image());
    ASSERT_EQ(seule.size(), 1);
    for (const TTipeRegleSens sens : {srCroissant, srDecroissant}) {
        SCOPED_TRACE(int(sens));
        const QList<int> r = runs(regle(sens, QStringList(26, etiquette))->Image());
        ASSERT_FALSE(r.isEmpty()) << "labels are drawn";
        for (int largeur : r)
            EXPECT_LE(largeur, seule.first() + 1) << "two labels run together";
        EXPECT_GE(r.size(), 5) << "only the labels in the way are left out";
    }
}

TEST(Regles, RienDansLaZoneDuCoin)
{
    TRegleHori regle;
    regle.resize(300, 23);
    regle.SetDecalage(8);
    regle.SetEcart(10);
    regle.SetNbDivSec(2);
    regle.Texte = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    regle.SetPositionZ(10);
    const QImage image = regle.Image();
    for (int x = 2; x <= 21; ++x)
        for (int y = 2; y <= 20; ++y)
            ASSERT_EQ(Pixel(image, x, y), Face) << x << "," << y;
    EXPECT_EQ(Pixel(image, 23, 19), Gris);
    EXPECT_EQ(Pixel(image, 22, 19), clWhite);
    EXPECT_EQ(Colonne(image, 28), QStringLiteral("ggg.........."));
    EXPECT_EQ(Colonne(image, 33), QStringLiteral("nnnnnnn......"));

    // The free zone's text is written from (4, 2).
    regle.SetTexteZoneLibre(QStringLiteral("mm"));
    regle.Invalidate();
    const QImage avecTexte = regle.Image();
    int encre = 0;
    for (int x = 4; x <= 21; ++x)
        for (int y = 2; y <= 18; ++y)
            encre += Pixel(avecTexte, x, y) != Face;
    EXPECT_GT(encre, 5);
}

TEST(Regles, SensDecroissant)
{
    TRegleHori regle;
    regle.resize(300, 23);
    regle.SetDecalage(20);
    regle.SetEcart(100);
    regle.SetNbDivSec(4);
    regle.Sens = srDecroissant;
    regle.Texte = {QString(), QString()};
    const QImage image = regle.Image();
    // Graduation 0 stands Decalage pixels from the far end; secondaries go towards the start.
    EXPECT_EQ(Colonne(image, 280), QStringLiteral("ggggggggggg.."));
    EXPECT_EQ(Colonne(image, 180), QStringLiteral("ggggggggggg.."));
    EXPECT_EQ(Colonne(image, 255), QStringLiteral("nnnnnnn......"));
    EXPECT_EQ(Colonne(image, 230), QStringLiteral("nnnnnnn......"));
}

TEST(Regles, PositionDuCurseur)
{
    TRegleHori regle;
    regle.resize(300, 23);
    regle.SetEcart(1000);
    regle.SetColorCurseur(clRed);
    const QImage vide = regle.Image().copy();
    regle.SetPosition(100);
    EXPECT_EQ(Pixel(regle.Image(), 100, 18), clRed);
    regle.SetPosition(150);
    EXPECT_EQ(Pixel(regle.Image(), 100, 18), Face);
    EXPECT_EQ(Pixel(regle.Image(), 150, 18), clRed);
    EXPECT_EQ(regle.OldPosition(), 150);
    // The same position twice leaves a single mark.
    const QImage une = regle.Image().copy();
    regle.SetPosition(150);
    EXPECT_EQ(regle.Image(), une);
    // Positions in the corner zone are ignored.
    regle.SetPosition(10);
    EXPECT_EQ(regle.Position(), 150);
    EXPECT_EQ(regle.Image(), une);
    regle.SetPosition(200);
    regle.SetPosition(260);
    EXPECT_EQ(Pixel(regle.Image(), 200, 18), Face);
    EXPECT_NE(vide, regle.Image());
}

TEST(Regles, RegleVerticale)
{
    TRegleVerti regle;
    regle.resize(23, 400);
    EXPECT_EQ(regle.width(), 23);
    regle.SetDecalage(120);
    regle.SetEcart(50);
    regle.SetNbDivSec(5);
    regle.SetNbDivSec(-3); // ignored
    EXPECT_EQ(regle.NbDivSec(), 5);
    regle.Texte = {QString(), QStringLiteral("10")};
    regle.SetPositionZ(300);
    const QImage image = regle.Image();
    EXPECT_EQ(Ligne(image, 120), QStringLiteral("ggggggggggg.."));
    EXPECT_EQ(Ligne(image, 121), QStringLiteral("bbbbbbbbbbb.."));
    EXPECT_EQ(Ligne(image, 170), QStringLiteral("ggg.........."));
    // Before Decalage: type 2 every Ecart going back, with their secondaries.
    EXPECT_EQ(Ligne(image, 70), QStringLiteral("nnnnnnn......"));
    EXPECT_EQ(Ligne(image, 20), QStringLiteral("nnnnnnn......"));
    EXPECT_EQ(Ligne(image, 30), QStringLiteral("nnnnnnn......"));
    EXPECT_EQ(Ligne(image, 130), QStringLiteral("nnnnnnn......"));
    // The yellow second mark.
    EXPECT_EQ(Pixel(image, 2, 300), 0x00FFFF);
    // The label reads upwards, centred on its graduation.
    int haut = 400, bas = 0;
    for (int y = 140; y < 200; ++y)
        for (int x = 8; x < 20; ++x)
            if (Pixel(image, x, y) != Face && Pixel(image, x, y) != clWhite) {
                haut = std::min(haut, y);
                bas = std::max(bas, y);
            }
    EXPECT_LT(haut, 170);
    EXPECT_GT(bas, 170);
    EXPECT_LE(std::abs((haut + bas) / 2 - 170), 2);

    EXPECT_EQ(regle.Police().Orientation, 900);
    EXPECT_EQ(regle.Police().Hauteur, 14);
    EXPECT_FALSE(regle.Police().Style.Contient(fsBold));
    regle.SetStyle(TFontStyles{fsBold});
    EXPECT_TRUE(regle.Police().Style.Contient(fsBold));
}
