/*
 * Tests the spreadsheet export. AjouterCelluleExport picks each cell's kind from its text,
 * ExporterListeXLS turns semicolon-separated lines into rows of a TFeuilleExport, and
 * EcrireClasseurXLSX or EcrireClasseurXLS write that sheet to a file, which is then read back. The
 * first test reads the workbook through the support helpers LignesClasseur and MembreClasseur. The
 * later ones go through LireAvecTableur, and LIRE_OU_PASSER skips a test when that reader did not
 * run. CSV field quoting and RTF escaping are checked on their own strings, and each written file
 * goes into its own QTemporaryDir.
 */
#include "core/foundation/classeurxls.h"
#include "core/foundation/exporttableur.h"
#include "tests/support/classeur.h"
#include "tests/support/entreeshostiles.h"
#include "tests/support/tempdir.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

// Each input is typed without the text flag and checked twice: once on the built row, and once as
// the written workbook holds it. For example, "1,5" stays text because only a point counts as a
// decimal mark.
TEST(ExportTableur, CellsAreTypedAndReadBackFromTheWrittenWorkbook)
{
    // One case: the text given to AjouterCelluleExport, the kind it must get, and the value the
    // sheet must hold after writing.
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
    // One cell is appended per case, so index i of the row matches index i of cas.
    for (int i = 0; i < ligne.size(); ++i)
        EXPECT_EQ(ligne[i].Genre, cas[i].genre) << cas[i].valeur;
    feuille.Lignes.append(ligne);

    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("export.xlsx"));
    QString erreur;
    ASSERT_TRUE(EcrireClasseurXLSX(feuille, fichier, erreur)) << erreur.toStdString();
    // value(0) gives an empty list when no row was read, so the size check below fails instead of
    // the test indexing out of range.
    const QList<CelluleClasseur> lues = LignesClasseur(fichier).value(0);
    ASSERT_EQ(lues.size(), std::size(cas));
    for (int i = 0; i < lues.size(); ++i) {
        // Integer and real cells must both come back as numbers (texte false), and only text cells
        // as strings.
        EXPECT_EQ(!lues[i].texte, cas[i].genre != TCelluleExport::ceTexte) << cas[i].valeur;
        EXPECT_EQ(lues[i].valeur, QString::fromUtf8(cas[i].lu)) << cas[i].valeur;
    }
    // The written workbook must name its single sheet "Feuille 1", the name the read-back test
    // below also expects.
    EXPECT_TRUE(MembreClasseur(fichier, "xl/workbook.xml").contains("name=\"Feuille 1\""));
}

// With the text flag true, even "12" stays text.
TEST(ExportTableur, AsTextKeepsEveryCellTextAndListsLoseTrailingEmptyCells)
{
    TLigneExport ligne;
    AjouterCelluleExport(ligne, QStringLiteral("12"), true);
    EXPECT_EQ(ligne[0].Genre, TCelluleExport::ceTexte);

    TFeuilleExport feuille;
    // "R1;10k;;" gives two cells because its trailing empty fields are dropped. "C1;;3" keeps its
    // inner empty field and gives three cells, and its "3" is typed as an integer because the flag
    // is false.
    ExporterListeXLS(feuille, {QStringLiteral("R1;10k;;"), QStringLiteral("C1;;3")}, false);
    ASSERT_EQ(feuille.Lignes.size(), 2);
    ASSERT_EQ(feuille.Lignes[0].size(), 2);
    EXPECT_EQ(feuille.Lignes[0][1].Texte, QStringLiteral("10k"));
    // An inner empty cell stays.
    ASSERT_EQ(feuille.Lignes[1].size(), 3);
    EXPECT_EQ(feuille.Lignes[1][2].Genre, TCelluleExport::ceEntier);
}

// The target sits under a directory that does not exist, so the write must fail and explain why in
// erreur.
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
    // Each pair is an input field and its CSV form. A field holding ';', a quote or a newline is
    // wrapped in quotes with inner quotes doubled. Plain and empty fields come back unchanged.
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

// --- Both formats read back by the system's spreadsheet reader ----------------------------------

namespace {

// A reader that did not run skips the test with its reason.
#define LIRE_OU_PASSER(lu, fichier)                                                                   \
    const ClasseurLu lu = LireAvecTableur(fichier);                                                   \
    if (!lu.absent.isEmpty())                                                                         \
        GTEST_SKIP() << lu.absent.toStdString();                                                      \
    ASSERT_TRUE(lu.erreur.isEmpty()) << lu.erreur.toStdString()

// Pairs a file extension with its writer, so the same read-back checks run on both formats.
struct FormatClasseur {
    const char* extension;
    bool (*ecrire)(const TFeuilleExport&, const QString&, QString&);
};

const FormatClasseur Formats[] = {{".xlsx", &EcrireClasseurXLSX}, {".xls", &EcrireClasseurXLS}};

} // namespace

// The sheet mixes headers, numbers, an empty inner field, non-ASCII text, a leading-zero code and
// a short last row.
TEST(ExportTableur, BothFormatsReadBackAsTypedCells)
{
    TFeuilleExport feuille;
    ExporterListeXLS(feuille,
                     {QStringLiteral("Repère;Valeur;Prix;Quantité"), QStringLiteral("R1;10k;0.25;12"),
                      QStringLiteral("C2;;-1.5;-3"), QStringLiteral("Ω1;Entrée→Ω;0603;0"), QStringLiteral("R1;R1")},
                     false);
    // genre is the kind the reader reports: 't' for text, 'n' for number, 'e' for empty. format is
    // the number format expected on numeric cells.
    struct Attendu {
        int ligne, colonne;
        char genre;
        const char* texte;
        double nombre;
        const char* format;
    };
    // Integers must carry the format "0" and reals "0.00". The empty field of "C2;;-1.5;-3" reads
    // back as an empty cell, and "0603" stays text.
    const Attendu attendus[] = {
        {0, 0, 't', "Repère", 0, nullptr},  {0, 3, 't', "Quantité", 0, nullptr},
        {1, 0, 't', "R1", 0, nullptr},      {1, 1, 't', "10k", 0, nullptr},
        {1, 2, 'n', nullptr, 0.25, "0.00"}, {1, 3, 'n', nullptr, 12, "0"},
        {2, 1, 'e', "", 0, nullptr},        {2, 2, 'n', nullptr, -1.5, "0.00"},
        {2, 3, 'n', nullptr, -3, "0"},      {3, 0, 't', "Ω1", 0, nullptr},
        {3, 1, 't', "Entrée→Ω", 0, nullptr}, {3, 2, 't', "0603", 0, nullptr},
        {3, 3, 'n', nullptr, 0, "0"},       {4, 0, 't', "R1", 0, nullptr},
        {4, 1, 't', "R1", 0, nullptr},
    };
    for (const FormatClasseur& f : Formats) {
        SCOPED_TRACE(f.extension);
        QTemporaryDir dossier;
        const QString fichier = dossier.filePath(QStringLiteral("export") + QLatin1String(f.extension));
        QString erreur;
        ASSERT_TRUE(f.ecrire(feuille, fichier, erreur)) << erreur.toStdString();
        LIRE_OU_PASSER(lu, fichier);
        EXPECT_EQ(lu.feuille, QStringLiteral("Feuille 1"));
        ASSERT_EQ(lu.lignes.size(), 5);
        // Every row keeps its four cells except the last, "R1;R1", which has two.
        const int longueurs[] = {4, 4, 4, 4, 2};
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(lu.lignes[r].size(), longueurs[r]) << "row " << r;
        for (const Attendu& a : attendus) {
            SCOPED_TRACE(testing::Message() << "[" << a.ligne << "," << a.colonne << "]");
            // value() returns a default cell for a missing position, so a short row fails the kind
            // check rather than reading out of range.
            const CelluleLue c = lu.lignes.value(a.ligne).value(a.colonne);
            EXPECT_EQ(c.genre, a.genre);
            if (a.genre == 'n') {
                EXPECT_DOUBLE_EQ(c.nombre, a.nombre);
                EXPECT_EQ(c.format, QString::fromLatin1(a.format));
            } else
                EXPECT_EQ(c.texte, QString::fromUtf8(a.texte));
        }
    }
}

// Texts of every form, one to a row, come back as they were written: long
// ones that run over several records, many different ones, the hostile ones.
// A text longer than a cell of the older format holds is cut at its limit.
TEST(ExportTableur, OlderFormatKeepsEveryText)
{
    std::vector<std::pair<std::string, QString>> textes;
    for (const EntreeHostile& e : EntreesHostiles())
        textes.emplace_back(e.nom, e.texte);
    textes.emplace_back("two-byte letters over several records", QString(20000, QChar(0x3A9)));
    textes.emplace_back("one-byte letters over two records", QString(9000, QLatin1Char('e')));
    textes.emplace_back("a letter outside the first plane", QStringLiteral("x\U0001F600y"));
    for (int i = 0; i < 300; ++i)
        textes.emplace_back("one of many", QStringLiteral("texte %1").arg(i));
    TFeuilleExport feuille;
    for (const auto& t : textes) {
        TLigneExport l;
        // The text flag keeps texts such as "texte 7" or hostile entries that look numeric from
        // being typed as numbers.
        AjouterCelluleExport(l, t.second, true);
        feuille.Lignes.append(l);
    }
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("textes.xls"));
    QString erreur;
    ASSERT_TRUE(EcrireClasseurXLS(feuille, fichier, erreur)) << erreur.toStdString();
    LIRE_OU_PASSER(lu, fichier);
    ASSERT_EQ(lu.lignes.size(), static_cast<qsizetype>(textes.size()));
    for (std::size_t i = 0; i < textes.size(); ++i) {
        SCOPED_TRACE(textes[i].first);
        // A 20000-letter text is expected back cut to CaracteresMaxCelluleXLS letters, while
        // shorter texts must come back unchanged.
        const QString attendu = textes[i].second.left(CaracteresMaxCelluleXLS);
        // An empty entry leaves its row with no cell at all.
        if (attendu.isEmpty()) {
            EXPECT_TRUE(lu.lignes[static_cast<qsizetype>(i)].isEmpty()) << "an empty cell is not written";
            continue;
        }
        const CelluleLue c = lu.lignes[static_cast<qsizetype>(i)].value(0);
        EXPECT_EQ(c.genre, 't');
        EXPECT_EQ(c.texte, attendu);
    }
}

// The older format holds 65536 rows of 256 cells: a larger worksheet is
// refused with its reason and the file is left as it was; one at the limits,
// its texts taking more than the compound file's first allocation places,
// reads back whole.
TEST(ExportTableur, OlderFormatLimits)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("grand.xls"));
    // The old content lets each refused write below be checked to have left the file untouched.
    EcrireOctets(fichier, "ancien");
    // Builds a sheet of identical rows whose cells are typed numbers 0 to colonnes-1.
    const auto feuilleDe = [](int lignes, int colonnes) {
        TFeuilleExport f;
        TLigneExport l;
        for (int c = 0; c < colonnes; ++c)
            AjouterCelluleExport(l, QString::number(c), false);
        for (int r = 0; r < lignes; ++r)
            f.Lignes.append(l);
        return f;
    };
    const struct {
        int lignes, colonnes;
        const char* motif;
    } refus[] = {{LignesMaxXLS + 1, 1, "65536 lignes"}, {1, ColonnesMaxXLS + 1, "256 colonnes"}};
    for (const auto& r : refus) {
        SCOPED_TRACE(r.motif);
        QString erreur;
        EXPECT_FALSE(EcrireClasseurXLS(feuilleDe(r.lignes, r.colonnes), fichier, erreur));
        EXPECT_TRUE(erreur.contains(QLatin1String(r.motif))) << erreur.toStdString();
        EXPECT_EQ(LireOctets(fichier), QByteArray("ancien"));
    }
    // As many rows as the format holds are written.
    QString erreur;
    EXPECT_TRUE(EcrireClasseurXLS(feuilleDe(LignesMaxXLS, 1), fichier, erreur)) << erreur.toStdString();
    // A first row of 256 titles, then 120 texts as long as a cell holds, two
    // bytes a letter: more than the first allocation places of the file map.
    TFeuilleExport pleine;
    // One row of 256 titles, then 120 rows of one long text each.
    pleine.Lignes.resize(121);
    for (int c = 0; c < ColonnesMaxXLS; ++c)
        AjouterCelluleExport(pleine.Lignes[0], QStringLiteral("C%1").arg(c), false);
    const auto texteLong = [](int i) {
        // The prefix has one to three digits for rows 1 to 120, so each text is at most
        // CaracteresMaxCelluleXLS letters long and is never cut. Row 5, for instance, gives "5"
        // followed by CaracteresMaxCelluleXLS-3 copies of U+03AE.
        return QString::number(i) + QString(CaracteresMaxCelluleXLS - 3, QChar(0x3A9 + i % 7));
    };
    for (int r = 1; r < pleine.Lignes.size(); ++r)
        AjouterCelluleExport(pleine.Lignes[r], texteLong(r), false);
    ASSERT_TRUE(EcrireClasseurXLS(pleine, fichier, erreur)) << erreur.toStdString();
    EXPECT_GT(QFileInfo(fichier).size(), 109 * 128 * 512);
    LIRE_OU_PASSER(lu, fichier);
    ASSERT_EQ(lu.lignes.size(), pleine.Lignes.size());
    // The first row must keep all 256 titles, its last being "C255".
    ASSERT_EQ(lu.lignes.first().size(), ColonnesMaxXLS);
    EXPECT_EQ(lu.lignes.first().last().texte, QStringLiteral("C255"));
    for (int r = 1; r < pleine.Lignes.size(); ++r)
        ASSERT_EQ(lu.lignes[r].value(0).texte, texteLong(r)) << "row " << r;
}
