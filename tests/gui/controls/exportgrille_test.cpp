/*
 * Tests the grid export. AjouterFeuilleGrille turns a TCAOGrid into a TFeuilleExport whose cells
 * are typed as integer, real or text. PropositionExport and DossierDuDocument choose the proposed
 * file and folder, and ExporterGrilleXLS and ExporterCellulesXLS ask for a file through
 * DemanderFichierExport and write it. ReponseExport swaps that function for one that returns a
 * fixed answer, so the write can be checked without a dialog, and puts the previous function back
 * when it goes out of scope. The last test keeps the real dialog and answers it from a zero-delay
 * timer.
 */
#include "gui/controls/exportgrille.h"

#include "core/foundation/dossiers.h"
#include "gui/controls/caogrid.h"
#include "support/chiendegarde.h"
#include "support/classeur.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Puts its own answer in place of the save dialog for the life of the test.
class ReponseExport {
public:
    // Saves the current DemanderFichierExport before replacing it. The replacement stores the
    // proposed path in Propose and returns AChemin; an empty AChemin acts as a cancelled dialog.
    explicit ReponseExport(QString AChemin) : m_avant(DemanderFichierExport)
    {
        // The lambda captures this, so each export call must happen while the object is alive. The
        // destructor removes the lambda.
        DemanderFichierExport = [this, AChemin](QWidget*, const QString& p) {
            Propose = p;
            return AChemin;
        };
    }
    ~ReponseExport() { DemanderFichierExport = m_avant; }
    QString Propose;

private:
    TDemanderFichierExport m_avant;
};

} // namespace

// Row 0 is the header and goes through the same typing as the data. Column 5 is made a check-box
// column, whose cells export as O or N from their check state, not from their text.
TEST(ExportGrille, CellsTypedHeaderAsItStandsAndCheckBoxesAsOorN)
{
    TCAOGrid g;
    g.SetRowCount(3);
    g.NombreColonne(6);
    g.SetColonne(5, ncBool);
    g.InitBoolCell();
    const char* const titres[] = {"12", "-3", "1.5", "1,5", "R12", "Coché"};
    for (int c = 0; c < 6; ++c)
        g.SetCells(c, 0, QString::fromUtf8(titres[c]));
    const char* const valeurs[] = {"12", "-3", "1.5", "1,5", "R12"};
    for (int r = 1; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            g.SetCells(c, r, QLatin1String(valeurs[c]));
    g.SetBoolCells(5, 1, true);
    g.SetBoolCells(5, 2, false);
    // The text under a check box is not what is exported.
    g.SetCells(5, 1, QStringLiteral("x"));

    struct Cas {
        bool commeTexte;
        int ligne;
        int colonne;
        TCelluleExport::TGenre genre;
        const char* texte;
        double nombre;
    };
    // In typed mode, "12" and "-3" become integers and "1.5" a real, while "1,5" and "R12" stay
    // text. With commeTexte set, every cell is text, numbers included.
    const Cas cas[] = {
        // The header goes through the same typing: "12" there is a number too.
        {false, 0, 0, TCelluleExport::ceEntier, "12", 12},
        {false, 0, 5, TCelluleExport::ceTexte, "Coché", 0},
        {false, 1, 0, TCelluleExport::ceEntier, "12", 12},
        {false, 1, 1, TCelluleExport::ceEntier, "-3", -3},
        {false, 1, 2, TCelluleExport::ceReel, "1.5", 1.5},
        {false, 1, 3, TCelluleExport::ceTexte, "1,5", 0},
        {false, 1, 4, TCelluleExport::ceTexte, "R12", 0},
        {false, 1, 5, TCelluleExport::ceTexte, "O", 0},
        {false, 2, 5, TCelluleExport::ceTexte, "N", 0},
        {true, 0, 0, TCelluleExport::ceTexte, "12", 0},
        {true, 1, 0, TCelluleExport::ceTexte, "12", 0},
        {true, 1, 2, TCelluleExport::ceTexte, "1.5", 0},
        {true, 1, 5, TCelluleExport::ceTexte, "O", 0},
    };
    // Each mode builds its own sheet from the same grid, and the cases tagged with the other mode
    // are skipped.
    for (const bool commeTexte : {false, true}) {
        TFeuilleExport f;
        AjouterFeuilleGrille(f, g, commeTexte);
        // Every grid row and column is kept, the header included: 3 rows of 6 cells.
        ASSERT_EQ(f.Lignes.size(), 3);
        for (const TLigneExport& l : f.Lignes)
            ASSERT_EQ(l.size(), 6);
        for (const Cas& k : cas) {
            if (k.commeTexte != commeTexte)
                continue;
            const TCelluleExport& e = f.Lignes[k.ligne][k.colonne];
            SCOPED_TRACE(testing::Message() << "texte " << commeTexte << " [" << k.colonne << "," << k.ligne << "]");
            EXPECT_EQ(e.Genre, k.genre);
            EXPECT_EQ(e.Texte, QString::fromUtf8(k.texte));
            // Nombre is compared only for typed cells; for text cells it is not checked.
            if (k.genre != TCelluleExport::ceTexte) {
                EXPECT_DOUBLE_EQ(e.Nombre, k.nombre);
            }
        }
    }
}

// With no document name, the proposal is a fixed file name in the common data folder. Otherwise it
// uses the document's folder and base name with .xlsx, and only the last extension is replaced:
// carte.v2.sch becomes carte.v2.xlsx.
TEST(ExportGrille, ProposedNameFollowsTheDocumentElseTheCommonDataFolder)
{
    EXPECT_EQ(PropositionExport(QString()), DossierDonneesCommun() + QStringLiteral("Tableau exporté.xlsx"));
    EXPECT_EQ(PropositionExport(QStringLiteral("/tmp/projets/carte.sch")), QStringLiteral("/tmp/projets/carte.xlsx"));
    // A name read from an old file may still hold back slashes.
    EXPECT_EQ(PropositionExport(QStringLiteral("/tmp/projets\\carte.v2.sch")), QStringLiteral("/tmp/projets/carte.v2.xlsx"));
    // A second argument gives a folder to use in place of the document's own.
    EXPECT_EQ(PropositionExport(QStringLiteral("/tmp/projets/carte.sch"), QStringLiteral("/tmp/exports/")),
              QStringLiteral("/tmp/exports/carte.xlsx"));
}

// A document never saved has a name without a folder ("Schéma 3"): its
// export starts where its Save As would, not in the process's current folder.
TEST(ExportGrille, NeverSavedDocumentProposesTheDocumentsFolder)
{
    // Both QV_RepSch and the current folder are changed for the two calls and restored before any
    // expectation. A failing check therefore cannot leave them altered for later tests.
    TempDir documents;
    TempDir courant;
    const QString avant = DossierCAO.QV_RepSch;
    const QString dossierAvant = QDir::currentPath();
    DossierCAO.QV_RepSch = documents.Dossier() + QStringLiteral("/schemas/");
    QDir::setCurrent(courant.Dossier());
    const QString propose = PropositionExport(QStringLiteral("Schéma 3"));
    const QString dossier = DossierDuDocument(QStringLiteral("Schéma 3"));
    QDir::setCurrent(dossierAvant);
    DossierCAO.QV_RepSch = avant;
    EXPECT_EQ(propose, documents.Dossier() + QStringLiteral("/schemas/Schéma 3.xlsx"));
    EXPECT_EQ(dossier, documents.Dossier() + QStringLiteral("/schemas/"));
    // A full path keeps its folder, with back slashes turned into slashes and a trailing slash
    // added.
    EXPECT_EQ(DossierDuDocument(QStringLiteral("/tmp/projets\\carte.qv5")), QStringLiteral("/tmp/projets/"));
}

// Covers three outcomes. A chosen name without extension gets .xlsx and is written. An empty
// answer returns an empty path and sends no message. An unwritable path returns empty and sends
// one message naming it.
TEST(ExportGrille, WritesTheChosenFileAddsTheExtensionAndTellsAFailure)
{
    TempDir dossier;
    TCAOGrid g;
    g.SetRowCount(2);
    g.NombreColonne(2);
    g.SetCells(0, 0, QStringLiteral("Nom"));
    g.SetCells(1, 1, QStringLiteral("12"));
    RecordingSink sink;
    {
        ReponseExport reponse(dossier.Chemin(QStringLiteral("tableau")));
        const QString ecrit = ExporterGrilleXLS(g, dossier.Chemin(QStringLiteral("doc.sch")));
        // The dialog is offered the document's name with .xlsx in the document's folder.
        EXPECT_EQ(reponse.Propose, dossier.Chemin(QStringLiteral("doc.xlsx")));
        EXPECT_EQ(ecrit, dossier.Chemin(QStringLiteral("tableau.xlsx")));
        EXPECT_TRUE(LireOctets(ecrit).startsWith("PK"));
        // Reads the written workbook back: the header cell is text, the "12" cell is a number, and
        // the grid's empty cells are not there at all.
        const auto lignes = LignesClasseur(ecrit);
        ASSERT_EQ(lignes.size(), 2);
        ASSERT_GE(lignes[0].size(), 1);
        EXPECT_TRUE(lignes[0][0].texte);
        EXPECT_EQ(lignes[0][0].valeur, QStringLiteral("Nom"));
        ASSERT_EQ(lignes[1].size(), 1) << "an empty cell is not written";
        EXPECT_FALSE(lignes[1][0].texte);
        EXPECT_EQ(lignes[1][0].valeur, QStringLiteral("12"));
    }
    EXPECT_TRUE(sink.messages.isEmpty());
    {
        ReponseExport annule{QString()};
        EXPECT_TRUE(ExporterGrilleXLS(g, QString()).isEmpty());
        EXPECT_TRUE(sink.messages.isEmpty()) << "a cancelled dialog is not an error";
    }
    {
        // The folder "absent" is never created, so writing into it fails.
        const QString impossible = dossier.Chemin(QStringLiteral("absent/tableau.xlsx"));
        ReponseExport reponse(impossible);
        EXPECT_TRUE(ExporterGrilleXLS(g, QString()).isEmpty());
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_TRUE(sink.messages[0].texte.contains(impossible)) << sink.messages[0].texte.toStdString();
        EXPECT_FALSE(QFileInfo::exists(impossible));
    }
}

TEST(ExportGrille, PlainTablesGoThroughTheSameExport)
{
    TempDir dossier;
    ReponseExport reponse(dossier.Chemin(QStringLiteral("t.xlsx")));
    // The cell function gives headers T0, T1, T2 in row 0 and c × 10 below. Without a grid, the
    // file still goes through the same ask-and-write path.
    const QString ecrit = ExporterCellulesXLS(
        3, 2, [](int c, int r) { return r == 0 ? QStringLiteral("T%1").arg(c) : QString::number(c * 10); },
        QString());
    EXPECT_EQ(ecrit, dossier.Chemin(QStringLiteral("t.xlsx")));
    EXPECT_TRUE(LireOctets(ecrit).startsWith("PK"));
}

// The save dialog offers both formats; the one chosen writes the file, and a
// name typed with the other's extension is written in that one.
TEST(ExportGrille, SaveDialogOffersBothFormatsAndWritesTheOneChosen)
{
    // A dialog not found would wait for good.
    const ChienDeGarde garde("the export's save dialog");
    TempDir dossier;
    TCAOGrid g;
    g.SetRowCount(2);
    g.NombreColonne(2);
    g.SetCells(0, 0, QStringLiteral("Nom"));
    g.SetCells(1, 0, QStringLiteral("Valeur"));
    g.SetCells(0, 1, QStringLiteral("R1"));
    g.SetCells(1, 1, QStringLiteral("12"));
    // debut holds the bytes each written file starts with; they differ with the format written.
    const struct {
        const char* filtre;
        const char* tape;   // the name typed in the dialog
        const char* ecrit;  // the file written
        QByteArray debut;   // how that file starts
    } cas[] = {
        {"Classeur Excel (*.xlsx)", "nouveau", "nouveau.xlsx", "PK"},
        {"Classeur Excel 97-2003 (*.xls)", "ancien", "ancien.xls", QByteArray::fromHex("D0CF11E0A1B11AE1")},
        {"Classeur Excel (*.xlsx)", "tape.xls", "tape.xls", QByteArray::fromHex("D0CF11E0A1B11AE1")},
        {"Classeur Excel 97-2003 (*.xls)", "tape.xlsx", "tape.xlsx", "PK"},
    };
    // The typed extension wins over the chosen filter: tape.xls under the first filter is written
    // in the older format, and tape.xlsx under the second in the newer.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        QStringList filtres;
        // The timer fires once the dialog's modal loop is running, so the lambda finds the dialog
        // as the active modal widget. The lambda captures by reference, which holds because
        // ExporterGrilleXLS does not return until the dialog closes.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            filtres = d->nameFilters();
            d->selectNameFilter(QString::fromUtf8(c.filtre));
            d->selectFile(dossier.Chemin(QString::fromUtf8(c.tape)));
            static_cast<QDialog*>(d)->accept(); // through the dialog, as its button does
        });
        const QString ecrit = ExporterGrilleXLS(g, dossier.Chemin(QStringLiteral("doc.sch")));
        EXPECT_EQ(filtres, (QStringList{QStringLiteral("Classeur Excel (*.xlsx)"),
                                        QStringLiteral("Classeur Excel 97-2003 (*.xls)")}));
        EXPECT_EQ(ecrit, dossier.Chemin(QString::fromUtf8(c.ecrit)));
        EXPECT_TRUE(LireOctets(ecrit).startsWith(c.debut));
        const ClasseurLu lu = LireAvecTableur(ecrit);
        // LireAvecTableur fills absent when no reader is available. The case then ends after the
        // byte check.
        if (!lu.absent.isEmpty())
            continue; // the bytes above are all that can be seen without a reader
        ASSERT_TRUE(lu.erreur.isEmpty()) << lu.erreur.toStdString();
        ASSERT_EQ(lu.lignes.size(), 2);
        EXPECT_EQ(lu.lignes[1].value(0).texte, QStringLiteral("R1"));
        EXPECT_EQ(lu.lignes[1].value(1).genre, 'n');
        EXPECT_DOUBLE_EQ(lu.lignes[1].value(1).nombre, 12);
    }
}
