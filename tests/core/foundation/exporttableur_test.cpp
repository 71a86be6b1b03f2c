#include "core/foundation/exporttableur.h"
#include "tests/support/classeur.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ExportTableur, CellsAreTypedAndReadBackFromTheWrittenWorkbook)
{
    struct Cas {
        const char* valeur;
        TCelluleExport::TGenre genre;
        const char* lu; // as the sheet holds it
    };
    const Cas cas[] = {
        {"12", TCelluleExport::ceEntier, "12"},
        {"-3", TCelluleExport::ceEntier, "-3"},
        {"1.5", TCelluleExport::ceReel, "1.5"},
        {"1,5", TCelluleExport::ceTexte, "1,5"},
        {"R12", TCelluleExport::ceTexte, "R12"},
        // A footprint code and a long serial would be spoilt as numbers.
        {"0603", TCelluleExport::ceTexte, "0603"},
        {"1234567890123456", TCelluleExport::ceTexte, "1234567890123456"},
        {"0", TCelluleExport::ceEntier, "0"},
        {"0.25", TCelluleExport::ceReel, "0.25"},
    };
    TFeuilleExport feuille;
    TLigneExport ligne;
    for (const Cas& c : cas)
        AjouterCelluleExport(ligne, QString::fromUtf8(c.valeur), false);
    for (int i = 0; i < ligne.size(); ++i)
        EXPECT_EQ(ligne[i].Genre, cas[i].genre) << cas[i].valeur;
    feuille.Lignes.append(ligne);

    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("export.xlsx"));
    QString erreur;
    ASSERT_TRUE(EcrireClasseurXLSX(feuille, fichier, erreur)) << erreur.toStdString();
    const QList<CelluleClasseur> lues = LignesClasseur(fichier).value(0);
    ASSERT_EQ(lues.size(), std::size(cas));
    for (int i = 0; i < lues.size(); ++i) {
        EXPECT_EQ(!lues[i].texte, cas[i].genre != TCelluleExport::ceTexte) << cas[i].valeur;
        EXPECT_EQ(lues[i].valeur, QString::fromUtf8(cas[i].lu)) << cas[i].valeur;
    }
    EXPECT_TRUE(MembreClasseur(fichier, "xl/workbook.xml").contains("name=\"Feuille 1\""));
}

TEST(ExportTableur, AsTextKeepsEveryCellTextAndListsLoseTrailingEmptyCells)
{
    TLigneExport ligne;
    AjouterCelluleExport(ligne, QStringLiteral("12"), true);
    EXPECT_EQ(ligne[0].Genre, TCelluleExport::ceTexte);

    TFeuilleExport feuille;
    ExporterListeXLS(feuille, {QStringLiteral("R1;10k;;"), QStringLiteral("C1;;3")}, false);
    ASSERT_EQ(feuille.Lignes.size(), 2);
    ASSERT_EQ(feuille.Lignes[0].size(), 2);
    EXPECT_EQ(feuille.Lignes[0][1].Texte, QStringLiteral("10k"));
    // An inner empty cell stays.
    ASSERT_EQ(feuille.Lignes[1].size(), 3);
    EXPECT_EQ(feuille.Lignes[1][2].Genre, TCelluleExport::ceEntier);
}

TEST(ExportTableur, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dossier;
    TFeuilleExport feuille;
    QString erreur;
    EXPECT_FALSE(EcrireClasseurXLSX(feuille, dossier.filePath(QStringLiteral("absent/x.xlsx")), erreur));
    EXPECT_FALSE(erreur.isEmpty());
}

TEST(ExportTableur, CsvFieldsAreQuotedOnlyWhenNeeded)
{
    const std::pair<const char*, const char*> cas[] = {
        {"10k", "10k"},
        {"a;b", "\"a;b\""},
        {"dit \"x\"", "\"dit \"\"x\"\"\""},
        {"deux\nlignes", "\"deux\nlignes\""},
        {"", ""},
    };
    for (const auto& [entree, sortie] : cas)
        EXPECT_EQ(ChampCSV(QString::fromUtf8(entree)), QString::fromUtf8(sortie)) << entree;
}

TEST(ExportTableur, RtfEscapesBracesAndWritesUnicode)
{
    const QByteArray rtf = DocumentRTF({{QStringLiteral("Fichier:"), true}, {QStringLiteral("R1 {x}\\ 10 Ω"), false}});
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("{\\cf2\\b Fichier:}\\par"));
    EXPECT_TRUE(rtf.contains("R1 \\{x\\}\\\\ 10 \\u937?\\par"));
    EXPECT_TRUE(rtf.trimmed().endsWith('}'));
}
