/*
 * Checks the font helpers that turn font names stored in documents into system fonts. The tests
 * cover name resolution, the symbol font's text mapping, the list of installed families with its
 * aliases, and how the sign of a height is read.
 */
#include "core/platform/fonts.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>

TEST(PolicesPlateforme, NomsDesDocumentsVersLesFacesDuSysteme)
{
    struct Cas {
        const char* nom;
        const char* famille;
    };
    // Lookup ignores case and surrounding spaces, and the "orva-tek" variant resolves to the same
    // family as its base name. A name that is already a system family passes through unchanged.
    const Cas cas[] = {
        {"Arial", "Liberation Sans"},
        {"arial", "Liberation Sans"},
        {"Arial orva-tek", "Liberation Sans"},
        {" ARIAL ORVA-TEK", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"DejaVu Sans", "DejaVu Sans"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(ResolvedFontFamily(QString::fromUtf8(c.nom)), QString::fromUtf8(c.famille)) << c.nom;
        EXPECT_EQ(QFontInfo(MakeFont(QString::fromUtf8(c.nom), -20, {})).family(), QString::fromUtf8(c.famille))
            << c.nom;
    }
}

TEST(PolicesPlateforme, TexteAfficheDansLaPoliceSymboles)
{
    // Only the symbol font remaps characters. The three code points appended here come back as
    // other code points, while the ASCII prefix is kept as is.
    const QString codes = QStringLiteral("R=10") + QChar(0x00A3) + QChar(0x00A7) + QChar(0x2021);
    EXPECT_EQ(DisplayedText(QStringLiteral("Arial orva-tek"), codes),
              QStringLiteral("R=10") + QChar(0x03A9) + QChar(0x03A3) + QChar(0x03A6));
    EXPECT_EQ(DisplayedText(QStringLiteral("Arial"), codes), codes);
    EXPECT_TRUE(IsSymbolFont(QStringLiteral("arial ORVA-tek")));
    EXPECT_FALSE(IsSymbolFont(QStringLiteral("Arial")));
}

TEST(PolicesPlateforme, PolicesInstalleesAvecLesAlias)
{
    const QStringList familles = InstalledFontFamilies();
    for (const char* nom : {"Arial", "Arial orva-tek", "Times New Roman", "Courier New", "DejaVu Sans"})
        EXPECT_TRUE(familles.contains(QString::fromUtf8(nom), Qt::CaseInsensitive)) << nom;
    // Aliases added to the list must not duplicate a family, so Arial appears once.
    EXPECT_EQ(familles.count(QStringLiteral("Arial")), 1);
    EXPECT_TRUE(FontFamilyInstalled(QStringLiteral("arial")));
    EXPECT_FALSE(FontFamilyInstalled(QStringLiteral("Police inexistante")));
    // A blank name is never reported as installed.
    EXPECT_FALSE(FontFamilyInstalled(QStringLiteral("  ")));
}

TEST(PolicesPlateforme, HauteurSelonLeSigne)
{
    for (int h : {12, 30, 88}) {
        const QFontMetrics cellule(MakeFont(QStringLiteral("Arial"), h, {}));
        // A positive height is the cell height (ascent plus descent) within one pixel. A negative
        // height is the pixel size itself.
        EXPECT_NEAR(cellule.ascent() + cellule.descent(), h, 1) << h;
        EXPECT_EQ(MakeFont(QStringLiteral("Arial"), -h, {}).pixelSize(), h);
    }
    // A height of zero still yields a usable positive pixel size.
    EXPECT_GT(MakeFont(QStringLiteral("Arial"), 0, {}).pixelSize(), 0);
    const QFont gras = MakeFont(QStringLiteral("Arial"), -10, TFontStyles{fsBold, fsUnderline});
    EXPECT_TRUE(gras.bold());
    EXPECT_TRUE(gras.underline());
    EXPECT_FALSE(gras.italic());
    // MakeWidgetFont takes its size in points, not pixels.
    EXPECT_DOUBLE_EQ(MakeWidgetFont(QStringLiteral("Tahoma"), 9, {}).pointSizeF(), 9.0);
}
