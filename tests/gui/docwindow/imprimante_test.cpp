#include "gui/docwindow/imprimante.h"
#include "support/imprimantea4.h"

#include <QLabel>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

namespace {

TEST(Imprimante, MarginsInHundredthsOfAMillimetreEachFromItsOwnSide)
{
    struct Cas {
        const char* nom;
        TInfoImprimante imprimante;
        bool arrondies; // to whole millimetres
        QList<int> gaucheHautDroiteBas;
    };
    // 50 and 70 px at 600 dpi: 212 and 296; the far sides from their own bands.
    const Cas cas[] = {
        {"equal bands", ImprimanteA4(), false, {212, 296, 212, 296}},
        {"equal bands, rounded", ImprimanteA4(), true, {200, 200, 200, 200}},
        {"unequal bands", ImprimanteInegale(), false, {212, 296, 508, 1016}},
        {"unequal bands, rounded", ImprimanteInegale(), true, {200, 200, 500, 1000}},
    };
    for (const Cas& c : cas) {
        int h = 0, b = 0, d = 0, g = 0;
        ASSERT_TRUE(LireMargesImprimante(h, b, d, c.arrondies, g, c.imprimante)) << c.nom;
        EXPECT_EQ((QList<int>{g, h, d, b}), c.gaucheHautDroiteBas) << c.nom;
    }
}

TEST(Imprimante, PaperAndPageInHundredthsOfAMillimetre)
{
    const TInfoImprimante I = ImprimanteA4();
    int x = 0, y = 0;
    ASSERT_TRUE(LireDimPapierImprimante(x, y, true, I));
    EXPECT_EQ(x, 29701);
    EXPECT_EQ(y, 21002);
    ASSERT_TRUE(LireDimPapierImprimante(x, y, false, I));
    EXPECT_EQ(x, 21002);
    EXPECT_EQ(y, 29701);

    TPage page;
    LirePageImprimante(poLandscape, true, page, I);
    EXPECT_EQ(page.X, 29701);
    EXPECT_EQ(page.mG, 200);
    // The page keeps the printer's own orientation.
    EXPECT_EQ(page.Orientation, poPortrait);
}

TEST(Imprimante, WithoutAPrinterEverythingIsNeutral)
{
    const TInfoImprimante aucune;
    int h = 5, b = 5, d = 5, g = 5;
    EXPECT_FALSE(LireMargesImprimante(h, b, d, true, g, aucune));
    EXPECT_EQ(h + b + d + g, 0);
    int x = 0, y = 0;
    EXPECT_FALSE(LireDimPapierImprimante(x, y, true, aucune));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    QLabel l;
    EXPECT_FALSE(AfficherNomImprimante(&l, aucune));
    EXPECT_EQ(l.text(), QStringLiteral("( Aucune imprimante connectée )"));
    EXPECT_TRUE(AfficherNomImprimante(&l, ImprimanteA4()));
    EXPECT_EQ(l.text(), QStringLiteral("( Bureau [Bureau] )"));
}

} // namespace

namespace {

// The unprintable bands are the printer's own, whatever margins its page
// layout carries (the set-up dialog keeps those of the printer chosen
// before): a PDF file has none, on a page of the size chosen.
TEST(Imprimante, TheBandsAreThePrintersNotThoseOfThePageLayout)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto fichier = std::make_unique<QPrinter>(QPrinter::HighResolution);
    fichier->setOutputFileName(dir.filePath(QStringLiteral("marges.pdf")));
    fichier->setPageSize(QPageSize(QPageSize::A4));
    ASSERT_TRUE(fichier->setPageMargins(QMarginsF(20, 15, 10, 25), QPageLayout::Millimeter));
    const std::unique_ptr<TImprimanteSysteme> qt = CreerImprimanteQt(std::move(fichier));
    for (TPrinterOrientation o : {poPortrait, poLandscape}) {
        SCOPED_TRACE(o == poLandscape ? "landscape" : "portrait");
        const TInfoImprimante I = qt->Info(o);
        ASSERT_TRUE(I.Presente);
        int h = -1, b = -1, d = -1, g = -1;
        ASSERT_TRUE(LireMargesImprimante(h, b, d, false, g, I));
        EXPECT_EQ((QList<int>{g, h, d, b}), (QList<int>{0, 0, 0, 0}));
        int x = 0, y = 0;
        ASSERT_TRUE(LireDimPapierImprimante(x, y, o == poLandscape, I));
        EXPECT_NEAR(o == poLandscape ? y : x, 21000, 15); // A4 is kept in points
        EXPECT_NEAR(o == poLandscape ? x : y, 29700, 15);
    }
}

} // namespace

namespace {

// A printer is there as soon as the platform lists one, even when the print
// server names none as its default: the program then takes the first. Its
// paper is the printer's own default paper, not A4 whatever the printer.
TEST(Imprimante, AListedPrinterIsThereWithoutADefaultOneOnItsOwnPaper)
{
    const QList<QPrinterInfo> listees = QPrinterInfo::availablePrinters();
    if (listees.isEmpty())
        GTEST_SKIP() << "no printer is installed";
    const TInfoImprimante I = LireInfoImprimante();
    ASSERT_TRUE(I.Presente);
    const QPrinterInfo defaut = QPrinterInfo::defaultPrinter();
    const QPrinterInfo lue = defaut.isNull() ? listees.first() : defaut;
    EXPECT_EQ(I.Nom, lue.printerName());
    EXPECT_TRUE(LireInfoImprimante(poLandscape).Presente);
    const QSizeF papier = lue.defaultPageSize().size(QPageSize::Millimeter);
    int x = 0, y = 0;
    ASSERT_TRUE(LireDimPapierImprimante(x, y, false, I));
    // Within half a millimetre: paper sizes are kept in points.
    EXPECT_NEAR(x, qRound(std::min(papier.width(), papier.height()) * 100), 50);
    EXPECT_NEAR(y, qRound(std::max(papier.width(), papier.height()) * 100), 50);
}

} // namespace
