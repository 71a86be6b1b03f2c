/*
 * Exercises the colour panel and its colour dialog. A left click on the panel opens a modal
 * TMaColorDialog seeded with the panel's colour: OK copies the dialog's colour into the panel, its
 * background and one OnChange call, while Cancel leaves all three alone. The dialog also reads the
 * "ColorPerso" section of its file into CustomColors and writes the custom colour slots back.
 * QuandModale is armed before each click or exec so its callback receives the modal window.
 */
#include "gui/controls/colorpanel.h"

#include "boitemodale.h"
#include "core/platform/inifile.h"
#include "support/tempdir.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Collects nColor0, nColor1, and so on in order, stopping at the first absent key, so written
// lines must be numbered without gaps.
QStringList LignesCouleurs(const QString& fichier)
{
    TCAOIniFile ini(fichier);
    ini.SetAutoSave(false);
    QStringList lignes;
    for (int i = 0; ini.ValueExists(QStringLiteral("ColorPerso"), QStringLiteral("nColor%1").arg(i)); ++i)
        lignes << ini.ReadString(QStringLiteral("ColorPerso"), QStringLiteral("nColor%1").arg(i), QString());
    return lignes;
}

} // namespace

TEST(ColorPanel, AClickOpensTheDialogAndOKTakesItsColour)
{
    TempDir dossier;
    TColorPanel panneau;
    panneau.FichierCouleursPerso = dossier.Chemin(QStringLiteral("CouleurPerso.ini"));
    EXPECT_EQ(panneau.size(), QSize(89, 25));
    EXPECT_EQ(panneau.cursor().shape(), Qt::PointingHandCursor);
    QList<QObject*> emetteurs;
    panneau.OnChange = [&](QObject* emetteur) { emetteurs << emetteur; };
    panneau.SetColor(clGreen);
    EXPECT_TRUE(emetteurs.isEmpty());
    panneau.show();

    // -1 is not clGreen, so equality afterwards shows the dialog opened with the panel's colour.
    TColor proposee = -1;
    QuandModale([&](QWidget* fenetre) {
        auto* dialogue = qobject_cast<TMaColorDialog*>(fenetre);
        ASSERT_NE(dialogue, nullptr);
        proposee = dialogue->Couleur();
        dialogue->SetCouleur(0x123456);
        dialogue->accept();
    });
    QTest::mouseClick(&panneau, Qt::LeftButton);
    EXPECT_EQ(proposee, clGreen);
    EXPECT_EQ(panneau.Color(), 0x123456);
    // TColor keeps red in the low byte: 0x123456 gives red 0x56, green 0x34, blue 0x12.
    EXPECT_EQ(panneau.palette().color(QPalette::Window), QColor(0x56, 0x34, 0x12));
    ASSERT_EQ(emetteurs.size(), 1);
    EXPECT_EQ(emetteurs[0], &panneau);

    // Cancel after changing the dialog's colour: the panel keeps 0x123456 and OnChange is not
    // called again.
    QuandModale([](QWidget* fenetre) {
        auto* dialogue = qobject_cast<TMaColorDialog*>(fenetre);
        ASSERT_NE(dialogue, nullptr);
        dialogue->SetCouleur(clRed);
        dialogue->reject();
    });
    QTest::mouseClick(&panneau, Qt::LeftButton);
    EXPECT_EQ(panneau.Color(), 0x123456);
    EXPECT_EQ(emetteurs.size(), 1);
}

TEST(ColorPanel, CustomColoursAreReadWithoutGapsAndWrittenBack)
{
    TempDir dossier;
    const QString fichier = dossier.Chemin(QStringLiteral("CouleurPerso.ini"));
    {
        TCAOIniFile ini(fichier);
        ini.WriteString(QStringLiteral("ColorPerso"), QStringLiteral("nColor0"), QStringLiteral("ColorB=0000FF"));
        ini.WriteString(QStringLiteral("ColorPerso"), QStringLiteral("nColor3"), QStringLiteral("ColorD=00FF00"));
        ini.WriteString(QStringLiteral("ColorPerso"), QStringLiteral("nColor4"), QStringLiteral("n'importe quoi"));
    }
    {
        // nColor1 and nColor2 are absent, yet all three lines are taken in order, including one
        // that names no colour.
        TMaColorDialog dialogue(nullptr, fichier);
        EXPECT_EQ(dialogue.CustomColors, QStringList({QStringLiteral("ColorB=0000FF"), QStringLiteral("ColorD=00FF00"),
                                                      QStringLiteral("n'importe quoi")}));
        // The letter after "Color" picks the slot (B is 1, D is 3) and the hex runs blue, green,
        // red, so 0000FF is red.
        EXPECT_EQ(QColorDialog::customColor(1), QColor(Qt::red));   // blue byte first in the file
        EXPECT_EQ(QColorDialog::customColor(3), QColor(0, 255, 0));
        QColorDialog::setCustomColor(0, QColor(0x12, 0x34, 0x56));
        QuandModale([](QWidget* fenetre) { static_cast<QDialog*>(fenetre)->accept(); });
        dialogue.exec();
    }
    const QStringList lignes = LignesCouleurs(fichier);
    // The three lines read come first, then one per other slot: 16 slots minus B and D gives 14,
    // so 17 in all, from ColorA and ColorC up to ColorP.
    ASSERT_EQ(lignes.size(), 17);
    EXPECT_EQ(lignes[0], QStringLiteral("ColorB=0000FF"));
    EXPECT_EQ(lignes[1], QStringLiteral("ColorD=00FF00"));
    EXPECT_EQ(lignes[2], QStringLiteral("n'importe quoi"));
    EXPECT_EQ(lignes[3], QStringLiteral("ColorA=563412"));
    EXPECT_EQ(lignes[4], QStringLiteral("ColorC=FFFFFF"));
    EXPECT_TRUE(lignes[16].startsWith(QStringLiteral("ColorP=")));
}

// With no file to read and the dialog cancelled, no file is created.
TEST(ColorPanel, NoFileIsWrittenWhenThereIsNothingToKeep)
{
    TempDir dossier;
    const QString fichier = dossier.Chemin(QStringLiteral("CouleurPerso.ini"));
    {
        TMaColorDialog dialogue(nullptr, fichier);
        EXPECT_TRUE(dialogue.CustomColors.isEmpty());
        QuandModale([](QWidget* fenetre) { static_cast<QDialog*>(fenetre)->reject(); });
        dialogue.exec();
    }
    EXPECT_FALSE(QFile::exists(fichier));
}
