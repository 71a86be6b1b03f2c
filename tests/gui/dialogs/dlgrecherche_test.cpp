// The searches and lists of a document: the symbol search (cells, read-once
// symbols, placing from the grid), the object search with its auto-complete
// edit, the link manager's path changes with their undo, the object list's
// report and deletion.

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/journal.h"
#include "core/foundation/options.h"
#include "core/foundation/version.h"
#include "core/platform/inifile.h"
#include "core/platform/process.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/libraries/bibliothequesymboles.h"
#include "core/model/symbols/symbole.h"
#include "gui/controls/autocompleteedit.h"
#include "gui/controls/navigateurbibliotheque.h"
#include "gui/controls/saisienombre.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/dialogs/search/deleteobjectdialog.h"
#include "gui/dialogs/search/linkmanagerdialog.h"
#include "gui/dialogs/search/objectlistdialog.h"
#include "gui/dialogs/search/objectlistdialogmodel.h"
#include "gui/dialogs/search/objectsearchdialog.h"
#include "gui/dialogs/search/savelistdialog.h"
#include "gui/dialogs/symbols/symbolplacementdialog.h"
#include "gui/dialogs/symbols/symbolsearchdialog.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"
#include "support/textescoupes.h"

#include "bibliothequetest.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Drives the symbol-library, object-search, link-manager and object-list dialogs of a schematic
// through Google Test and QtTest, checking both their model classes (TModeleDlg135, TModeleDlg121,
// TModeleDlg162, TModeleDlg107) and the widgets over them. The library tests share the
// TestBibliothequeSymboles base, through its bibliotheque, dir, etats and sink members. The
// document tests build a TSchema with three sheets in ObjetsDocument, and Liens adds a journal and
// an undo stack to it. Messages the code would show go to a RecordingSink, which records them and
// answers with replies queued beforehand by Repondre, in order. Some tests swap process-wide
// settings (DossierCAO folders, the current folder, ExecuterDialogue, the launcher) and put them
// back before they end.
const QString Generique = QStringLiteral("Zendral - Générique");

// Each row gives a point, the grid width w, n cells a row, the vertical scroll, the number of
// symbols and the expected index. The rows agree with square cells of side w/n. For 250,130 in 500
// pixels with 5 a row, the side is 100, so the point falls in column 2 of row 1, which is index
// 1*5+2 = 7. With only 7 symbols the same point gives -1.
TEST(RechercheSymbole, CellUnderThePoint)
{
    struct Cas {
        // Point x,y; grid width w; cells a row n; scroll offset; symbol count; expected cell
        // index, or -1 for no cell.
        int x, y, w, n, defilement, nombre, attendu;
    };
    // The table covers the edge cases: no cells a row, no symbols, a width smaller than n (a zero
    // cell side) and a negative x all give -1. A scroll of 100 moves y=30 into row 1, which gives
    // index 5.
    const Cas cas[] = {
        {250, 130, 500, 5, 0, 20, 7},
        {0, 0, 500, 5, 0, 20, 0},
        {499, 99, 500, 5, 0, 20, 4},
        // 503 pixels for 5 cells of 100: the 3-pixel strip on the right is no cell.
        {501, 10, 503, 5, 0, 20, -1},
        {250, 130, 500, 5, 0, 7, -1},
        {0, 30, 500, 5, 100, 20, 5},
        {10, 10, 500, 0, 0, 20, -1},
        {10, 10, 500, 5, 0, 0, -1},
        {10, 10, 3, 5, 0, 20, -1},
        {-1, 10, 500, 5, 0, 20, -1},
    };
    // The streamed values name the failing row, since a loop gives no other clue which case broke.
    for (const Cas& c : cas)
        EXPECT_EQ(TModeleDlg135::IndiceCellule(c.x, c.y, c.w, c.n, c.defilement, c.nombre), c.attendu)
            << c.x << "," << c.y << " w=" << c.w << " n=" << c.n;
}

// An empty subclass, so that the TEST_F names below read as library tests while reusing the base
// fixture as it is.
class Bibliotheque : public TestBibliothequeSymboles {};

// Symbol(path) caches what it reads: while the file is unchanged, the same object comes back.
// After any change to the file a new object is built, and a path that is absent or unparsable
// gives nullptr.
TEST_F(Bibliotheque, SymbolsAreReadOnceUntilTheirFileChanges)
{
    TModeleDlg135 m;
    QStringList noms;
    // The folder path ends with a slash because the file names are appended to it.
    ASSERT_TRUE(ListerFichiersSymboles(bibliotheque + Generique + QStringLiteral("/"), noms));
    ASSERT_FALSE(noms.isEmpty());
    // OpenSubFolder is called as OuvrirSousDossier here and fills SLC_D with one full path per
    // listed name, as the size check on the next line shows.
    m.OuvrirSousDossier(Generique, noms);
    ASSERT_EQ(m.SLC_D.size(), noms.size());
    const QString chemin = m.SLC_D.first();
    const TSymbole* premier = m.Symbole(chemin);
    ASSERT_NE(premier, nullptr);
    // The same pointer the second time proves the symbol came from the cache, not from a second
    // read.
    EXPECT_EQ(m.Symbole(chemin), premier);
    // A changed file is read again; an unreadable one is no symbol.
    QFile f(CheminFichierSysteme(chemin));
    // Appending two bytes changes the file on disk, so the cache must notice the change and read
    // it again.
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("\r\n");
    f.close();
    const TSymbole* relu = m.Symbole(chemin);
    ASSERT_NE(relu, nullptr);
    // The old symbol is still held while the new one is read: another object.
    EXPECT_NE(relu, premier);
    EXPECT_EQ(m.Symbole(chemin), relu);
    // A missing file and a file that holds text rather than a symbol both give nullptr, not an
    // empty symbol.
    EXPECT_EQ(m.Symbole(dir.Chemin(QStringLiteral("absent.xsy"))), nullptr);
    const QString abime = dir.Chemin(QStringLiteral("abime.xsy"));
    EcrireOctets(abime, "pas un symbole");
    EXPECT_EQ(m.Symbole(abime), nullptr);
    // Reading into the preview keeps the file's origin for the hand-over.
    ASSERT_TRUE(m.LireSc(chemin));
    const TPoint origine = m.Sc.Origine;
    m.PreparerVueUn(m.Sc, 400, 300);
    m.RetablirPosition();
    EXPECT_EQ(m.Sc.Origine, origine);
}

TEST_F(Bibliotheque, SearchResultInfo)
{
    TModeleDlg135 m;
    // orR makes Info read from the search results SLC_R rather than from the folder list SLC_D.
    m.OldRecherche = orR;
    // A backslash-separated path: Info must still split it into library root, subfolder and symbol
    // name.
    m.SLC_R = {bibliotheque + Generique + QStringLiteral("\\Resistance.xsy")};
    const TInfoDlg135 i = m.Info(0);
    EXPECT_TRUE(i.Valide);
    EXPECT_TRUE(i.Dir1);
    // LabDir1 is the library root and LabDir2 the subfolder. LabSym is the file name without its
    // .xsy extension.
    EXPECT_EQ(i.LabDir1, bibliotheque);
    EXPECT_EQ(i.LabDir2, Generique);
    EXPECT_EQ(i.LabSym, QStringLiteral("Resistance"));
    // Index 1 is past the single result, so the entry is marked invalid. Index -1 yields only the
    // dialog's own caption.
    EXPECT_FALSE(m.Info(1).Valide);
    EXPECT_EQ(m.Info(-1).Caption, QStringLiteral("Chercher un symbole"));
}

TEST_F(Bibliotheque, SearchDialogCutsNoText)
{
    TDlg135 d(nullptr, etats);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // TextesCoupes lists the captions that do not fit their widgets, so an empty list means every
    // text is shown whole.
    EXPECT_EQ(TextesCoupes(d), QStringList());
}

// Press positions are worked out from the cell side c = ClientWidth/4. For a client width of 883,
// c is 220, so x=881 lies in the 3-pixel strip past the fourth column, and x=330 lies in the
// second cell, whose index is 1.
TEST_F(Bibliotheque, GridPressPlacesTheSymbolUnderIt)
{
    TDlg135 d(nullptr, etats);
    d.resize(900, 800);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The generic folder in the grid view, four a row.
    const QList<QListWidgetItem*> items = d.Navigateur->LBDir->findItems(Generique, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty());
    d.Navigateur->LBDir->setCurrentItem(items.first());
    // ClicLBDir is called by hand with the row, since setCurrentItem alone may not fire the
    // handler that loads the folder.
    d.ClicLBDir(d.Navigateur->LBDir->row(items.first()));
    // SN1 sets the number of cells a row. Dessiner redraws the grid so that SBP's layout matches
    // the new count before any point is pressed.
    d.SN1->SetValeurI(4);
    d.Dessiner();
    ASSERT_GE(d.Modele().SLC_D.size(), 2);
    const int c = d.SBP->ClientWidth() / 4;
    ASSERT_GT(c, 0);
    // A right press on the strip after the last column: no entry, no editor.
    d.PresserDroit(QPoint(4 * c + 1, 5), true);
    EXPECT_EQ(d.Modele().IndiceSymbole, -1);
    // With no entry under the press, the Open item of the context menu stays disabled, so the
    // editor cannot be asked for on nothing.
    EXPECT_FALSE(d.PPM1_Ouvrir->isEnabled());
    d.PresserDroit(QPoint(c + c / 2, c / 2), true);
    EXPECT_EQ(d.Modele().IndiceSymbole, 1);
    EXPECT_TRUE(d.PPM1_Ouvrir->isEnabled());
    // The menu item's text carries the symbol's file name followed by the action, as the suffix
    // check shows.
    EXPECT_TRUE(d.PPM1_Ouvrir->text().endsWith(QStringLiteral(".xsy: Ouvrir dans Glyvorin")));
    // A left click on a cell accepts the dialog and loads that symbol into Sc. Sc is then compared
    // with the cached read of the same path.
    QTest::mouseClick(d.SBP->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(c + c / 2, c / 2));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.Modele().Sc.IsVide());
    const TSymbole* lu = d.Modele().Symbole(d.Modele().SLC_D[1]);
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(d.Modele().Sc.Divers.Fichier.Fichier, lu->Divers.Fichier.Fichier);
    EXPECT_EQ(d.Modele().Sc.Origine, lu->Origine);
}

// A symbol's name wider than its cell of the grid is shortened there, so that
// it runs over no other cell; its tip gives it whole.
TEST_F(Bibliotheque, GridNamesStayInTheirCellsWholeInTheTip)
{
    const QString longs = dir.Chemin(QStringLiteral("longs/"));
    // The name runs past a hundred characters, far wider than a third of a 900-pixel grid.
    const QString nom = QStringLiteral("Resistance_de_precision_a_couche_metallique_tres_longue_") + QString(60, QLatin1Char('x'));
    ASSERT_TRUE(QDir().mkpath(longs + QStringLiteral("Longs")));
    // The copied diode symbol gives a valid file under the long name, in a subfolder of its own.
    ASSERT_TRUE(QFile::copy(bibliotheque + Generique + QStringLiteral("/D (Diode).xsy"),
                            longs + QStringLiteral("Longs/") + nom + QStringLiteral(".xsy")));
    // Library folder 2 is pointed at the temporary tree. ChoisirDossier(2) then shows it in LBDir.
    DossierCAO.QV_RepSym2 = longs;
    TDlg135 d(nullptr, etats);
    d.resize(900, 800);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.ChoisirDossier(2);
    const QList<QListWidgetItem*> items = d.Navigateur->LBDir->findItems(QStringLiteral("Longs"), Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty());
    d.Navigateur->LBDir->setCurrentItem(items.first());
    d.ClicLBDir(d.Navigateur->LBDir->row(items.first()));
    d.SN1->SetValeurI(3);
    // CBNom turns on the name band under each cell, which is where the long name is drawn.
    d.CBNom->setChecked(true);
    d.Dessiner();
    ASSERT_EQ(d.Modele().SLC_D.size(), 1);
    const int c = d.SBP->ClientWidth() / 3;
    ASSERT_GT(c, 0);
    // The one symbol is in the first cell: the two others stay as the
    // background, name band included.
    const QImage vue = d.SBP->viewport()->grab().toImage();
    // The background is sampled near the bottom-right of the first row, inside the third cell,
    // which holds no symbol.
    const QRgb fond = vue.pixel(vue.width() - 3, c - 3);
    int encre = 0;
    // Every pixel of the first row to the right of the first cell is compared with that
    // background; a single different pixel means the name spilled over.
    for (int y = 0; y < std::min(c, vue.height()); ++y)
        for (int x = c + 1; x < vue.width(); ++x)
            encre += vue.pixel(x, y) != fond;
    EXPECT_EQ(encre, 0) << "the first cell's name runs into the next ones";
    // A ToolTip help event near the top of the first cell asks the viewport for its tip.
    // QToolTip::text then gives what was shown.
    QHelpEvent bulle(QEvent::ToolTip, QPoint(c / 2, 8), d.SBP->viewport()->mapToGlobal(QPoint(c / 2, 8)));
    QApplication::sendEvent(d.SBP->viewport(), &bulle);
    EXPECT_TRUE(QToolTip::text().contains(nom)) << QToolTip::text().toStdString();
}

TEST_F(Bibliotheque, FolderWithoutSubFoldersAndSizes)
{
    const QString vide = dir.Chemin(QStringLiteral("vide/"));
    // An empty folder, with no subfolders and no symbol files, is made the library folder 2.
    ASSERT_TRUE(QDir().mkpath(vide));
    DossierCAO.QV_RepSym2 = vide;
    TDlg135 d(nullptr, etats);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.ChoisirDossier(2);
    // The list tells why; there is nothing to open or to draw.
    ASSERT_GT(d.Navigateur->LBDir->count(), 0);
    EXPECT_EQ(d.Navigateur->FLB->count(), 0);
    EXPECT_TRUE(d.Modele().SLC_D.isEmpty());
    EXPECT_EQ(d.IndiceSous(QPoint(10, 10)), -1);
    // The size buttons set DimGrille even with nothing to draw: the first gives 800 and the third
    // gives 200.
    d.RBt1->click();
    EXPECT_EQ(d.Modele().DimGrille, 800);
    d.RBt3->click();
    EXPECT_EQ(d.Modele().DimGrille, 200);
    // Going back to folder 1 shows that the empty folder left no state that stops a real folder
    // from listing its files.
    d.ChoisirDossier(1);
    EXPECT_GT(d.Navigateur->FLB->count(), 0);
}

// In a fresh install library folders 2 and 3 are the parent of folder 1:
// the search of each symbol dialog lists every symbol once, those of folder 1
// as folder 1's, and still finds what lies only in the parent.
TEST_F(Bibliotheque, EachDialogsSearchListsASymbolOnceWhenTheFoldersOverlap)
{
    // The library lies inside the test's temporary folder, so its parent can be made folders 2 and
    // 3.
    const QString parent = dir.Dossier() + QStringLiteral("/");
    ASSERT_TRUE(bibliotheque.startsWith(parent));
    // The copy's name starts with BIPOLAIRE, so the search text finds it. It lies only in the
    // parent, outside folder 1.
    const QString perso = parent + QStringLiteral("perso/BIPOLAIRE perso.xsy");
    ASSERT_TRUE(QDir().mkpath(parent + QStringLiteral("perso")));
    ASSERT_TRUE(QFile::copy(CheminSymboleDansBibliotheque(bibliotheque, Generique, QStringLiteral("R (Résistance)")),
                            perso));
    DossierCAO.QV_RepSym2 = parent;
    DossierCAO.QV_RepSym3 = parent;
    // Both dialogs share the TDialogueSymboles base and its search page, so one loop checks each
    // through the base pointer.
    const struct {
        const char* dialogue;
        std::function<std::unique_ptr<TDialogueSymboles>()> creer;
    } cas[] = {
        {"Placer un symbole", [&] { return std::make_unique<TDlg100>(nullptr, etats); }},
        {"Chercher un symbole", [&] { return std::make_unique<TDlg135>(nullptr, etats); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.dialogue);
        const std::unique_ptr<TDialogueSymboles> d = c.creer();
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        TRechercheBibliotheque* page = d->PageRecherche;
        // The search page may sit inside a tab rather than be a tab itself, so the tab holding it
        // is found and made current before typing.
        for (int i = 0; i < d->JPP->count(); ++i)
            if (d->JPP->widget(i) == page || d->JPP->widget(i)->isAncestorOf(page))
                d->JPP->setCurrentIndex(i);
        ASSERT_TRUE(page->isVisible());
        QTest::keyClicks(page->EditC, QStringLiteral("BIPOL"));
        // CBC1 stays ticked for folder 1, while d2 and d3 add folders 2 and 3. Each call clicks
        // search and returns the result rows in order.
        const auto chercher = [&](bool d2, bool d3) {
            page->CBC1->setChecked(true);
            page->CBC2->setChecked(d2);
            page->CBC3->setChecked(d3);
            QTest::mouseClick(page->BitBtnC1, Qt::LeftButton);
            QStringList lignes;
            for (int i = 0; i < page->LBC->count(); ++i)
                lignes << page->LBC->item(i)->text();
            return lignes;
        };
        const QStringList seul = chercher(false, false);
        ASSERT_FALSE(seul.isEmpty());
        const QStringList tous = chercher(true, true);
        // Folders 2 and 3 both contain folder 1, yet adding them adds exactly one row. That row is
        // the symbol found only in the parent.
        ASSERT_EQ(tous.size(), seul.size() + 1) << tous.join(QLatin1Char('|')).toStdString();
        // The first rows are unchanged, so the symbols of folder 1 keep their folder 1 entries and
        // order instead of being relabelled as folder 2's.
        EXPECT_EQ(tous.mid(0, seul.size()), seul);
        // The extra row carries the D2 prefix and the path relative to folder 2.
        EXPECT_TRUE(tous.last().startsWith(QStringLiteral("D2:  perso/BIPOLAIRE perso"))) << tous.last().toStdString();
        // No message is expected: the overlap is handled silently.
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.value(0).texte.toStdString();
    }
}

// A launcher that starts nothing and notes what it was asked to open.
struct LanceurNote final : Lanceur {
    QStringList ouverts;
    // Installed on construction and removed on destruction, so it replaces the process launcher
    // only for the scope of the test that owns it.
    LanceurNote() { InstallerLanceur(this); }
    ~LanceurNote() override { InstallerLanceur(nullptr); }
    bool DemarrerProgramme(const QString& programme, const QStringList& arguments, const QString&) override
    {
        ouverts << programme + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        // Reporting success lets the caller go on as if the program had started.
        return true;
    }
    bool OuvrirAvecLeBureau(const QUrl& adresse) override
    {
        ouverts << adresse.toString();
        return true;
    }
};

// Opening a symbol in the symbol editor takes the row selected: a row
// deselected by Ctrl+click, though still the list's current row, is none.
TEST_F(Bibliotheque, TheEditorOpensTheSelectedRowOnly)
{
    LanceurNote lanceur;
    // Clicks are aimed at the row's visual centre, so the list's own selection handling runs as it
    // would for the user.
    const auto cliquer = [](QListWidget* l, int ligne, Qt::KeyboardModifiers touches) {
        QTest::mouseClick(l->viewport(), Qt::LeftButton, touches, l->visualItemRect(l->item(ligne)).center());
    };
    {
        SCOPED_TRACE("Placer un symbole: Modifier");
        TDlg100 d(nullptr, etats);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        QListWidget* flb = d.Navigateur->FLB;
        ASSERT_GT(flb->count(), 0);
        // A plain click selects row 0; a Ctrl+click then deselects it, while the list keeps it as
        // its current row.
        cliquer(flb, 0, Qt::NoModifier);
        cliquer(flb, 0, Qt::ControlModifier);
        ASSERT_FALSE(flb->item(0)->isSelected());
        ASSERT_EQ(flb->currentRow(), 0);
        // The reply is queued for the message the click is expected to raise.
        sink.Repondre(mrOk);
        // BitBtn1 is the button that asks the editor to open the chosen symbol.
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Aucun symbole sélectionné"));
        EXPECT_TRUE(lanceur.ouverts.isEmpty()) << lanceur.ouverts.join(QLatin1Char('|')).toStdString();
        cliquer(flb, 0, Qt::NoModifier);
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        // Still one message after the second click: with the row selected, no warning is raised,
        // and exactly one launch is recorded.
        EXPECT_EQ(sink.messages.size(), 1);
        ASSERT_EQ(lanceur.ouverts.size(), 1);
        // The launch line must name the selected file, which shows the argument came from the
        // selected row.
        EXPECT_TRUE(lanceur.ouverts[0].contains(flb->item(0)->text())) << lanceur.ouverts[0].toStdString();
    }
    sink.messages.clear();
    lanceur.ouverts.clear();
    {
        SCOPED_TRACE("Chercher un symbole: a search result");
        TDlg135 d(nullptr, etats);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        TRechercheBibliotheque* page = d.PageRecherche;
        for (int i = 0; i < d.JPP->count(); ++i)
            if (d.JPP->widget(i) == page || d.JPP->widget(i)->isAncestorOf(page))
                d.JPP->setCurrentIndex(i);
        QTest::keyClicks(page->EditC, QStringLiteral("BIPOL"));
        QTest::mouseClick(page->BitBtnC1, Qt::LeftButton);
        ASSERT_GT(page->LBC->count(), 0);
        cliquer(page->LBC, 0, Qt::NoModifier);
        cliquer(page->LBC, 0, Qt::ControlModifier);
        ASSERT_FALSE(page->LBC->item(0)->isSelected());
        ASSERT_EQ(page->LBC->currentRow(), 0);
        // The editor is asked for from the preview's menu.
        const auto ouvrirParLeMenu = [&] {
            const QPoint p(d.SBP->viewport()->width() / 2, d.SBP->viewport()->height() / 2);
            QTest::mousePress(d.SBP->viewport(), Qt::RightButton, Qt::NoModifier, p);
            QTest::mouseRelease(d.SBP->viewport(), Qt::RightButton, Qt::NoModifier, p);
            ASSERT_TRUE(d.PPm1->isVisible());
            ASSERT_TRUE(d.PPM1_Ouvrir->isEnabled());
            QTest::mouseClick(d.PPm1, Qt::LeftButton, Qt::NoModifier, d.PPm1->actionGeometry(d.PPM1_Ouvrir).center());
            EXPECT_FALSE(d.PPm1->isVisible());
        };
        sink.Repondre(mrOk);
        ouvrirParLeMenu();
        ASSERT_EQ(sink.messages.size(), 1);
        // With the search result deselected, opening from the menu raises this internal error
        // message and launches nothing.
        EXPECT_EQ(sink.messages[0].texte,
                  QStringLiteral("Erreur interne QV-Dlg135-01a\rL'action en cours est annulée."));
        EXPECT_TRUE(lanceur.ouverts.isEmpty()) << lanceur.ouverts.join(QLatin1Char('|')).toStdString();
        cliquer(page->LBC, 0, Qt::NoModifier);
        ouvrirParLeMenu();
        EXPECT_EQ(sink.messages.size(), 1);
        ASSERT_EQ(lanceur.ouverts.size(), 1);
        // The launched line is compared without case against the search text, since the result's
        // file name holds BIPOLAIRE.
        EXPECT_TRUE(lanceur.ouverts[0].contains(QStringLiteral("BIPOL"), Qt::CaseInsensitive))
            << lanceur.ouverts[0].toStdString();
    }
}

// --- Object search ---------------------------------------------------------------

class ObjetsDocument : public ::testing::Test {
protected:
    // Three sheets named F1 to F3, with number strings 1 to 3 and indexes 0 to 2. Every helper
    // below adds its object to this schema.
    TSchema sch;
    RecordingSink sink;

    void SetUp() override
    {
        // The version is set before any model reads the schema.
        InitVersionLogiciel(QV);
        for (int i = 0; i < 3; ++i)
            sch.ListFo.Add(new TFolio(QStringLiteral("F%1").arg(i + 1), QString::number(i + 1), i, 2));
    }
    // Champ[1] is the name and Champ[2] the value; the file is always the literal "fichier".
    // Together they make the list lines "name - value - fichier". The pointer is returned for
    // identity checks after the object is added to sch.ListS.
    TSymbole* Symbole(int folio, const QString& nom, const QString& valeur = QString())
    {
        auto* s = new TSymbole;
        s->SetFolio(folio);
        s->Champ[1].Text = nom;
        s->Champ[2].Text = valeur;
        s->Divers.Fichier.Fichier = QStringLiteral("fichier");
        sch.ListS.Add(s);
        return s;
    }
    // Every label is created at 100,100 with la_sim and 300, so only its sheet and text differ
    // between tests.
    TLabele* Label(int folio, const QString& texte)
    {
        auto* l = new TLabele(TPoint{100, 100}, texte, la_sim, 300);
        l->SetFolio(folio);
        sch.ListLa.Add(l);
        return l;
    }
};

// Valider's first argument picks the kind: 0 symbols, 1 labels, 2 bus entries. The second is a
// list row, and -1 means none. A label must match the whole text, so "CL" fails with a message and
// leaves L null even though two labels contain it.
TEST_F(ObjetsDocument, LabelsAreFoundByTheirWholeText)
{
    Label(0, QStringLiteral("CLK"));
    TLabele* nclr = Label(1, QStringLiteral("nCLR"));
    TModeleDlg121 m(sch);
    EXPECT_FALSE(m.Valider(1, -1, QStringLiteral("CL")));
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_EQ(sink.messages.last().texte, QStringLiteral("CL: Ce label est introuvable."));
    EXPECT_EQ(m.L, nullptr);
    EXPECT_TRUE(m.Valider(1, -1, QStringLiteral("nCLR")));
    EXPECT_EQ(m.L, nclr);
    EXPECT_FALSE(m.Valider(2, -1, QStringLiteral("B0")));
    EXPECT_EQ(sink.messages.last().texte, QStringLiteral("B0: Cette entrée de bus est introuvable."));
    // Kind 0 with no row and no text is the no-symbol case, and it gets its own message.
    EXPECT_FALSE(m.Valider(0, -1, QString()));
    EXPECT_EQ(sink.messages.last().texte, QStringLiteral("Aucun symbole sélectionné."));
    // TextesLabels lists the labels of every sheet, here sheets 0 and 1, in the order they were
    // added.
    EXPECT_EQ(m.TextesLabels(), (QStringList{QStringLiteral("CLK"), QStringLiteral("nCLR")}));
}

TEST_F(ObjetsDocument, SymbolLinesHaveTheSheetOnlyWhenAnotherIsChosen)
{
    Symbole(0, QStringLiteral("R1"), QStringLiteral("1k"));
    Symbole(1, QStringLiteral("R10"), QStringLiteral("2k"));
    Symbole(1, QStringLiteral("R2"), QStringLiteral("3k"));
    TModeleDlg121 m(sch);
    // With the set as built, only R1, on sheet index 0, is listed, and its line has no sheet
    // prefix.
    m.RemplirListe();
    EXPECT_EQ(m.Lignes(), QStringList{QStringLiteral("R1 - 1k - fichier")});
    // Choosing sheet index 1 adds the prefix "02", its number on two digits. R2 now sorts before
    // R10, so the order is natural, not plain text.
    InitSetFolioUn(1, m.SetFolio);
    m.RemplirListe();
    EXPECT_EQ(m.Lignes(), (QStringList{QStringLiteral("02 - R2 - 3k - fichier"),
                                       QStringLiteral("02 - R10 - 2k - fichier")}));
    // Row 1 is "R10", the second symbol added, so Valider must resolve the row through the sorted
    // list to ListS index 1.
    EXPECT_TRUE(m.Valider(0, 1, QString()));
    EXPECT_EQ(m.S, sch.ListS.Symbole(1));
}

// OK goes to the symbol whose row is selected: a row deselected by
// Ctrl+click is no choice, though the list keeps it as its current row.
TEST_F(ObjetsDocument, OkFollowsTheSelectionNotTheCurrentRow)
{
    Symbole(0, QStringLiteral("R1"), QStringLiteral("1k"));
    TSymbole* r2 = Symbole(0, QStringLiteral("R2"), QStringLiteral("2k"));
    TempDir t;
    // The dialog's state file is in a temporary folder, so a saved state from another run cannot
    // change the list.
    TDlg121 d(sch, nullptr, t.Chemin(QStringLiteral("dialogues.ini")));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ASSERT_EQ(d.LB->count(), 2);
    // OK is found through the button box, so the test clicks the real button and not a slot.
    QPushButton* ok = d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    const auto cliquer = [&](int ligne, Qt::KeyboardModifiers touches) {
        QTest::mouseClick(d.LB->viewport(), Qt::LeftButton, touches, d.LB->visualItemRect(d.LB->item(ligne)).center());
    };
    cliquer(1, Qt::NoModifier);
    ASSERT_TRUE(d.LB->item(1)->isSelected());
    cliquer(1, Qt::ControlModifier);
    ASSERT_FALSE(d.LB->item(1)->isSelected());
    ASSERT_EQ(d.LB->currentRow(), 1);
    sink.Repondre(mrOk);
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Aucun symbole sélectionné."));
    // After the warning the dialog stays open and S stays null, so the caller gets no symbol.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Modele().S, nullptr);
    // Selected again, it is the one OK goes to.
    cliquer(1, Qt::NoModifier);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(sink.messages.size(), 1);
    // Now the dialog closes as accepted, and S is the second symbol, the one whose row was
    // selected.
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Modele().S, r2);
}

namespace {

// An edit alone in a shown window, with three words to propose.
struct EditAvecMots {
    QWidget fenetre;
    // The edit is a child of fenetre, so Qt deletes it with the window at the end of each test.
    TAutoCompleteEdit* e = new TAutoCompleteEdit(&fenetre);

    EditAvecMots()
    {
        auto* l = new QVBoxLayout(&fenetre);
        l->addWidget(e);
        l->addStretch();
        fenetre.resize(300, 300);
        // Three words, two of them containing "cl" in different case and in different places.
        e->ListWord().AddStrings({QStringLiteral("CLK"), QStringLiteral("nCLR"), QStringLiteral("DATA")});
        fenetre.show();
        // The window is made active so that key clicks reach the edit. Each test waits for
        // qWaitForWindowActive before typing.
        QApplication::setActiveWindow(&fenetre);
    }
};

} // namespace

TEST(AutoComplete, DropsDownTheWordsThatContainTheText)
{
    EditAvecMots m;
    TAutoCompleteEdit* e = m.e;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m.fenetre));
    e->setFocus();
    // "cl" matches CLK and nCLR without regard to case or position, but not DATA. The drop-down
    // keeps the words' order.
    QTest::keyClicks(e, QStringLiteral("cl"));
    ASSERT_NE(e->WordList(), nullptr);
    EXPECT_TRUE(e->WordList()->isVisible());
    ASSERT_EQ(e->WordList()->count(), 2);
    EXPECT_EQ(e->WordList()->item(0)->text(), QStringLiteral("CLK"));
    EXPECT_EQ(e->WordList()->item(1)->text(), QStringLiteral("nCLR"));
    // QRect::bottom is top + height - 1, so bottom + 1 puts the list right under the edit with no
    // gap.
    EXPECT_EQ(e->WordList()->geometry().top(), e->geometry().bottom() + 1);
    // Down into the list, Up from its first word back to the caret.
    e->setCursorPosition(1);
    QTest::keyClick(e, Qt::Key_Down);
    EXPECT_TRUE(e->WordList()->hasFocus());
    EXPECT_EQ(e->WordList()->currentRow(), 0);
    QTest::keyClick(e->WordList(), Qt::Key_Up);
    EXPECT_TRUE(e->hasFocus());
    EXPECT_EQ(e->cursorPosition(), 1);
    // Enter in the list takes the word.
    QTest::keyClick(e, Qt::Key_Down);
    QTest::keyClick(e->WordList(), Qt::Key_Down);
    QTest::keyClick(e->WordList(), Qt::Key_Return);
    EXPECT_EQ(e->text(), QStringLiteral("nCLR"));
    EXPECT_EQ(e->ItemIndex(), 1);
    EXPECT_TRUE(e->hasFocus());
    // The short wait lets queued events run before the list is hidden.
    QTest::qWait(10);
    // Emptying the edit hides the list, and it is freed afterwards.
    e->clear();
    QTest::qWait(10);
    EXPECT_EQ(e->WordList(), nullptr);
}

// A click on a word of the drop-down takes it and gives the keyboard back to
// the edit: what is typed next goes on after the word.
TEST(AutoComplete, AClickTakesTheWordAndTypingGoesOnInTheEdit)
{
    EditAvecMots m;
    TAutoCompleteEdit* e = m.e;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m.fenetre));
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("cl"));
    QListWidget* liste = e->WordList();
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->count(), 2);
    // The word's rectangle is read before the click, because the click deletes the list.
    const QRect mot = liste->visualItemRect(liste->item(1));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, mot.center());
    EXPECT_EQ(e->text(), QStringLiteral("nCLR"));
    EXPECT_EQ(e->ItemIndex(), 1);
    QTest::qWait(10);
    EXPECT_EQ(e->WordList(), nullptr);
    EXPECT_TRUE(e->hasFocus());
    // keyClicks with nullptr types into whichever widget has the focus. The edit receiving the "2"
    // proves the keyboard went back to it.
    QTest::keyClicks(nullptr, QStringLiteral("2"));
    EXPECT_EQ(e->text(), QStringLiteral("nCLR2"));
}

// --- Link manager ----------------------------------------------------------------

class Liens : public ObjetsDocument {
protected:
    // Each test gets its own folder for the journal and for any files it writes.
    TempDir dir;
    TJournal journal;
    TAnnuler annuler{15};

    void SetUp() override
    {
        ObjetsDocument::SetUp();
        journal.SetDossier(dir.Dossier());
        // The journal's error counters are reset so each test counts only its own warnings.
        ErreurJournal = TErreur();
    }
    // A picture item on the given sheet, added to ListLo and returned for later checks of its
    // path.
    TLogoQV* Image(int folio, const QString& fichier)
    {
        auto* l = new TLogoQV(folio);
        l->Fichier = fichier;
        sch.ListLo.Add(l);
        return l;
    }
    // Each change of paths asks this factory for an edit step named after the operation. The undo
    // texts checked below carry that name.
    TSauverEtape Sauver()
    {
        return [this](const QString& op) { return std::make_unique<TEtapeEdition>(sch, annuler, op, [] {}); };
    }
};

TEST_F(Liens, RemovingFoldersRelinksEveryUseUnderOneUndo)
{
    // The same file is written four ways: two pictures on sheets 1 and 3, a title-block logo on
    // sheet 2, and a symbol's external link, differing only in case.
    Image(0, QStringLiteral("/a/b/logo.png"));
    Image(2, QStringLiteral("/A/B/LOGO.png"));
    auto* cartouche = new TLogoQV(1);
    cartouche->Fichier = QStringLiteral("/a/b/Logo.png");
    sch.GetFolio(1)->LCartoucheLog.Add(cartouche);
    TSymbole* s = Symbole(1, QStringLiteral("U1"));
    s->LienExterne().Fichier2 = QStringLiteral("/a/b/logo.PNG");
    Image(0, QStringLiteral("/c/autre.png"));

    TModeleDlg162 m(sch);
    m.ConstruireListe();
    // One image file and one linked file, though the image is written three ways.
    ASSERT_EQ(m.Items.size(), 3);
    EXPECT_EQ(TModeleDlg162::TexteItem(m.Items[0]), QStringLiteral("[ I ] /a/b/logo.png"));
    EXPECT_EQ(TModeleDlg162::TexteItem(m.Items[2]), QStringLiteral("[ F ] /a/b/logo.PNG"));
    m.Items[0].Coche = true;
    // TexteNb shows checked items over all items.
    EXPECT_EQ(m.TexteNb(), QStringLiteral("[ 1 / 3 ]"));
    // Mode 1 strips the folder and keeps the file name. The item checked is only the picture
    // entry, yet every use whose path matches it without case is rewritten, including the
    // title-block logo and the symbol's link. /c/autre.png stays as it was.
    EXPECT_EQ(m.ChangerChemins(1, Sauver(), journal), 1);
    EXPECT_EQ(sch.ListLo.LogoQV(0)->Fichier, QStringLiteral("logo.png"));
    EXPECT_EQ(sch.ListLo.LogoQV(1)->Fichier, QStringLiteral("logo.png"));
    EXPECT_EQ(cartouche->Fichier, QStringLiteral("logo.png"));
    EXPECT_EQ(s->LienExterne().Fichier2, QStringLiteral("logo.png"));
    EXPECT_EQ(sch.ListLo.LogoQV(2)->Fichier, QStringLiteral("/c/autre.png"));
    // FichierSale tells the caller the document changed. A single undo step covers every rewrite.
    EXPECT_TRUE(m.FichierSale);
    EXPECT_EQ(annuler.TexteAnnuler(), QStringLiteral("Annuler: Suppression des chemins des liens"));
    // The journal is HTML, so accents appear as entities. The picture on sheet index 2 is reported
    // as "Feuille 3".
    const QString page = journal.HTML.join(QLatin1Char('\n'));
    EXPECT_TRUE(page.contains(QStringLiteral("  Ancien lien: /a/b/logo.png")));
    EXPECT_TRUE(page.contains(QStringLiteral("  Nouveau lien: logo.png")));
    EXPECT_TRUE(page.contains(QStringLiteral("   Images concern&eacute;es: ")));
    EXPECT_TRUE(page.contains(QStringLiteral("   Feuille 3: logo.png")));
    EXPECT_TRUE(page.contains(QStringLiteral("   Symboles concern&eacute;s: ")));
    // The list is rebuilt on the new paths.
    ASSERT_EQ(m.Items.size(), 3);
    EXPECT_EQ(m.Items[0].Chemin, QStringLiteral("logo.png"));

    // Restore returns the schema as it was before the step, with each original spelling intact.
    std::unique_ptr<TSchema> avant = annuler.Restaurer(sch);
    ASSERT_NE(avant, nullptr);
    EXPECT_EQ(avant->ListLo.LogoQV(1)->Fichier, QStringLiteral("/A/B/LOGO.png"));
    EXPECT_EQ(avant->ListS.Symbole(0)->LienExterne().Fichier2, QStringLiteral("/a/b/logo.PNG"));
}

TEST_F(Liens, MovingToAFolderAndSameNamesFromTwoFolders)
{
    // /un/x.png and /deux/X.PNG differ only in folder and case, so moving both into one folder
    // would give two files the same name.
    Image(0, QStringLiteral("/un/x.png"));
    Image(1, QStringLiteral("/deux/X.PNG"));
    Image(1, QStringLiteral("/un/y.png"));
    TModeleDlg162 m(sch);
    m.ConstruireListe();
    ASSERT_EQ(m.Items.size(), 3);
    m.CocherTout(true);
    // The collision is named in lower case, and ControlerCollisions refuses with a message naming
    // it.
    EXPECT_EQ(m.NomsEnCollision(), QStringList{QStringLiteral("x.png")});
    EXPECT_FALSE(m.ControlerCollisions());
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_TRUE(sink.messages.last().texte.contains(QStringLiteral("x.png")));
    // Items[1] is the /deux/X.PNG entry, as its path still being unchanged after the move shows.
    // Unticking it clears the collision.
    m.Items[1].Coche = false;
    EXPECT_TRUE(m.NomsEnCollision().isEmpty());
    m.DossierCible = QStringLiteral("/cible/");
    // Mode 2 prefixes each checked file name with DossierCible, whose trailing slash is kept. It
    // returns 2, the number of checked items changed.
    EXPECT_EQ(m.ChangerChemins(2, Sauver(), journal), 2);
    EXPECT_EQ(sch.ListLo.LogoQV(0)->Fichier, QStringLiteral("/cible/x.png"));
    EXPECT_EQ(sch.ListLo.LogoQV(1)->Fichier, QStringLiteral("/deux/X.PNG"));
    EXPECT_EQ(sch.ListLo.LogoQV(2)->Fichier, QStringLiteral("/cible/y.png"));
    EXPECT_EQ(annuler.TexteAnnuler(), QStringLiteral("Annuler: Modification des chemins des liens"));
}

TEST_F(Liens, SheetFilterUsesTheFirstOccurrence)
{
    Image(0, QStringLiteral("/i/a.png"));
    Image(1, QStringLiteral("/i/a.png"));
    Image(1, QStringLiteral("/i/b.png"));
    TModeleDlg162 m(sch);
    // The filter holds sheet index 1 only. a.png first appears on sheet index 0, so it is left
    // out, though it is also on sheet index 1; only b.png is listed.
    InitSetFolioUn(1, m.SetFolioUser);
    m.ConstruireListe();
    ASSERT_EQ(m.Items.size(), 1);
    EXPECT_EQ(m.Items[0].Chemin, QStringLiteral("/i/b.png"));
    EXPECT_TRUE(m.FiltragePartiel());
    // TexteSetF gives the filter as sheet numbers counted from 1.
    EXPECT_EQ(m.TexteSetF(), QStringLiteral("Feuille: 2."));
    // The sorted image-file list tells the sheets of each file.
    std::array<bool, 9> cases{};
    cases[8] = true;
    m.AfficherListes(cases, journal);
    const QString page = journal.HTML.join(QLatin1Char('\n'));
    // The report gives a.png's two sheets and uses the plural, and the singular for b.png. So this
    // list is not limited to the filtered items.
    EXPECT_TRUE(page.contains(QStringLiteral("  Sur les feuilles: 1, 2.")));
    EXPECT_TRUE(page.contains(QStringLiteral("  Sur la feuille: 2.")));
}

TEST_F(Liens, VerifyFindsFilesBesideTheDocument)
{
    // The document's path sets the folder in which relative and missing links are looked for.
    sch.FileName = dir.Chemin(QStringLiteral("plan.qv5"));
    EcrireOctets(dir.Chemin(QStringLiteral("present.png")), "x");
    Image(0, QStringLiteral("present.png"));
    Image(0, QStringLiteral("/nulle/part/absent.png"));
    Image(0, QStringLiteral("/ailleurs/present.png"));
    TModeleDlg162 m(sch);
    m.ConstruireListe();
    m.CocherTout(true);
    EXPECT_FALSE(m.CheminTrouve(QStringLiteral("present.png")).isEmpty());
    // An absolute path that does not exist is still found when a file with its name sits beside
    // the document. A name found nowhere gives an empty string.
    EXPECT_FALSE(m.CheminTrouve(QStringLiteral("/ailleurs/present.png")).isEmpty());
    EXPECT_TRUE(m.CheminTrouve(QStringLiteral("/nulle/part/absent.png")).isEmpty());
    // Verifier logs one warning, for absent.png. present.png is reported with the folder it was
    // found in.
    m.Verifier(journal);
    EXPECT_EQ(ErreurJournal.Nombre.Avertissement, 1);
    const QString page = journal.HTML.join(QLatin1Char('\n'));
    EXPECT_TRUE(page.contains(QStringLiteral("present.png ( Dossier: ")));
}

// "Copier" copies the checked files found at their path or beside the
// document into the destination folder, leaves the missing ones out, and tells
// how many it copied; the document keeps its links as they were.
TEST_F(Liens, CopyTakesTheFilesThatAreFound)
{
    sch.FileName = dir.Chemin(QStringLiteral("plan.qv5"));
    EcrireOctets(dir.Chemin(QStringLiteral("voisin.png")), "voisin");
    ASSERT_TRUE(QDir().mkpath(dir.Chemin(QStringLiteral("img"))));
    EcrireOctets(dir.Chemin(QStringLiteral("img/loin.png")), "loin");
    const QString dest = dir.Chemin(QStringLiteral("dest")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(dest));
    Image(0, QStringLiteral("voisin.png"));
    Image(0, dir.Chemin(QStringLiteral("img/loin.png")));
    Image(0, QStringLiteral("/nulle/part/absent.png"));
    TModeleDlg162 m(sch);
    m.ConstruireListe();
    // All three links are checked; the missing one is skipped rather than failing the whole copy.
    m.CocherTout(true);
    m.DossierCible = dest;
    // Each found file is copied by name into DossierCible, whatever folder it came from.
    EXPECT_TRUE(m.Copier(journal));
    EXPECT_EQ(LireOctets(dest + QStringLiteral("voisin.png")), "voisin");
    EXPECT_EQ(LireOctets(dest + QStringLiteral("loin.png")), "loin");
    EXPECT_FALSE(QFileInfo::exists(dest + QStringLiteral("absent.png")));
    const QString page = journal.HTML.join(QLatin1Char('\n'));
    EXPECT_TRUE(page.contains(QStringLiteral("Nombre de fichiers &agrave; copier: 2"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Liste des fichiers copi&eacute;s")));
    EXPECT_EQ(ErreurJournal.Nombre.Avertissement, 0);
    // Copying leaves the links and the changed flag as they were.
    EXPECT_FALSE(m.FichierSale);
    EXPECT_EQ(sch.ListLo.Item<TLogoQV>(0)->Fichier, QStringLiteral("voisin.png"));

    // Copied again over the first copies: a file kept at the question is
    // neither replaced nor listed as copied.
    EcrireOctets(dir.Chemin(QStringLiteral("voisin.png")), "voisin 2");
    EcrireOctets(dir.Chemin(QStringLiteral("img/loin.png")), "loin 2");
    // Two questions are expected, in item order: voisin.png is kept with No and loin.png replaced
    // with Yes.
    sink.Repondre(mrNo);
    sink.Repondre(mrYes);
    EXPECT_TRUE(m.Copier(journal));
    EXPECT_EQ(LireOctets(dest + QStringLiteral("voisin.png")), "voisin");
    EXPECT_EQ(LireOctets(dest + QStringLiteral("loin.png")), "loin 2");
    // Only the text after the copied-files heading is checked, so the file that was kept must not
    // appear in that list.
    const QString liste = journal.HTML.join(QLatin1Char('\n')).section(QStringLiteral("Liste des fichiers copi&eacute;s"), 1);
    EXPECT_TRUE(liste.contains(QStringLiteral("loin.png"))) << liste.toStdString();
    EXPECT_FALSE(liste.contains(QStringLiteral("voisin.png"))) << liste.toStdString();
}

// A document never saved has a name without a folder: its linked files are
// looked for, and said to be, where its Save As would start, never in the
// process's current folder.
TEST_F(Liens, NewDocumentLooksForFilesInTheDocumentsFolder)
{
    TempDir courant;
    const QString dossierAvant = QDir::currentPath();
    const QString repSch = DossierCAO.QV_RepSch;
    // The documents folder and the current folder are both set to temporary folders and restored
    // at the end of the test.
    DossierCAO.QV_RepSch = dir.Dossier() + QStringLiteral("/schemas/");
    ASSERT_TRUE(QDir().mkpath(DossierCAO.QV_RepSch));
    QDir::setCurrent(courant.Dossier());
    EcrireOctets(courant.Chemin(QStringLiteral("egare.png")), "x");
    EcrireOctets(DossierCAO.QV_RepSch + QStringLiteral("range.png"), "x");
    // A name with no folder, as an unsaved document has.
    sch.FileName = QStringLiteral("Schéma 1");
    Image(0, QStringLiteral("egare.png"));
    Image(0, QStringLiteral("range.png"));
    TModeleDlg162 m(sch);
    m.ConstruireListe();
    m.CocherTout(true);
    // The file in the current folder is not found, while the one in the documents folder is found
    // at its full path.
    EXPECT_TRUE(m.CheminTrouve(QStringLiteral("egare.png")).isEmpty());
    EXPECT_EQ(m.CheminTrouve(QStringLiteral("range.png")), DossierCAO.QV_RepSch + QStringLiteral("range.png"));
    m.Verifier(journal);
    const QString page = journal.HTML.join(QLatin1Char('\n'));
    // The missing file is reported under the documents folder, not the current one.
    EXPECT_TRUE(page.contains(QStringLiteral("egare.png ( Dossier: ") + DossierCAO.QV_RepSch + QStringLiteral(" )")))
        << page.toStdString();
    QDir::setCurrent(dossierAvant);
    DossierCAO.QV_RepSch = repSch;
}

// --- Object list -------------------------------------------------------------------

TEST_F(ObjetsDocument, SymbolReportGroupedAndNot)
{
    // Three identical U1 7400 symbols make one group of three. With R1 and the long name that
    // gives three groups, and five symbols in all.
    for (int i = 0; i < 3; ++i)
        Symbole(0, QStringLiteral("U1"), QStringLiteral("7400"));
    Symbole(0, QStringLiteral("R1"), QStringLiteral("10k"));
    Symbole(0, QStringLiteral("TRES_LONG_NOM"), QStringLiteral("v"));
    TModeleDlg107 m(sch, QStringLiteral("/doc/plan.qv5"));
    m.RemplirListes();
    const QStringList groupe = m.LignesSymboles(true);
    // The file name is shown in upper case, then the sheets, a blank line, the count and another
    // blank line before the rows.
    EXPECT_EQ(groupe[0], QStringLiteral("Nom du fichier: PLAN.QV5"));
    EXPECT_EQ(groupe[1], QStringLiteral("Feuille(s) concernée(s): 1."));
    EXPECT_EQ(groupe[2], QString());
    EXPECT_EQ(groupe[3], QStringLiteral("Nombre de composant: 3"));
    EXPECT_EQ(groupe[4], QString());
    // Five header lines and three group rows.
    ASSERT_EQ(groupe.size(), 8);
    // Fixed columns: the row number from 0 padded to 8 characters, the name to 11 and the value to
    // 32. "U1" gets 9 spaces and "7400" gets 28.
    EXPECT_EQ(groupe[5], QStringLiteral("0") + QString(7, QLatin1Char(' ')) + QStringLiteral("U1") +
                             QString(9, QLatin1Char(' ')) + QStringLiteral("7400") + QString(12 + 16, QLatin1Char(' ')));
    // TRES_LONG_NOM has 13 characters, more than its 11-character column, so the value follows it
    // with no space.
    EXPECT_TRUE(groupe[7].startsWith(QStringLiteral("2       TRES_LONG_NOMv ")));
    const QStringList tous = m.LignesSymboles(false);
    // Ungrouped, the count names symbols and there is one row for each of the 5, so 5 header lines
    // plus 5 rows make 10.
    EXPECT_EQ(tous[3], QStringLiteral("Nombre de symbole: 5"));
    EXPECT_EQ(tous.size(), 10);
    // The report file takes the document's path with a .txt extension.
    EXPECT_EQ(m.FichierRapport(), QStringLiteral("/doc/plan.txt"));
}

TEST_F(ObjetsDocument, TreeListsTheChosenSheetsAndEverySheet)
{
    Label(0, QStringLiteral("A"));
    Label(1, QStringLiteral("B"));
    Label(2, QStringLiteral("C"));
    TModeleDlg107 m(sch, QStringLiteral("/doc/plan.qv5"));
    InitSetFolioUn(1, m.SetFolio);
    // The chosen set holds sheet indexes 1 and 2, which the title shows as sheets 2 and 3.
    AjouterFolioAuSet(2, m.SetFolio);
    m.RemplirListes();
    // Root nodes are found by the start of their text, since their order in the tree is not what
    // is tested.
    const std::vector<TNoeudListe> arbre = m.Construire();
    const auto racine = [&arbre](const QString& debut) -> const TNoeudListe* {
        for (const TNoeudListe& n : arbre)
            if (n.Texte.startsWith(debut))
                return &n;
        return nullptr;
    };
    ASSERT_NE(racine(QStringLiteral("FEUILLE: ")), nullptr);
    EXPECT_EQ(racine(QStringLiteral("FEUILLE: "))->Texte, QStringLiteral("FEUILLE: 3"));
    // The sheet node counts all three sheets whatever the set, while the label node counts only
    // the two labels on the chosen sheets.
    EXPECT_EQ(racine(QStringLiteral("FEUILLE: "))->Enfants.size(), 3u);
    ASSERT_NE(racine(QStringLiteral("LABEL: ")), nullptr);
    EXPECT_EQ(racine(QStringLiteral("LABEL: "))->Texte, QStringLiteral("LABEL: 2"));
    EXPECT_TRUE(racine(QStringLiteral("LABEL: "))->Enfants[0].Texte.startsWith(QStringLiteral("Label 0: ")));
    EXPECT_EQ(m.Titre(), QStringLiteral("Liste des objets / Feuille: 2, 3."));
    // LignesArbre flattens the tree and indents each child line with one tab per depth.
    const QStringList lignes = TModeleDlg107::LignesArbre(arbre);
    EXPECT_EQ(lignes.first(), QStringLiteral("Fichier"));
    EXPECT_EQ(lignes[1], QStringLiteral("\tQorvela"));
}

TEST_F(ObjetsDocument, DeleteByKindAndNumberThenUndo)
{
    // d0 gets a distinct A2 so that the restored copy can be checked to be the deleted drawing.
    auto* d0 = new TDessinDsT(0);
    d0->A2 = {1000, 1000};
    sch.ListDst.Add(d0);
    auto* d1 = new TDessinDsT(0);
    sch.ListDst.Add(d1);
    auto* z = new TZoneTexte(1);
    sch.ListZt.Add(z);
    TAnnuler annuler(15);
    TModeleDlg107 m(sch, QStringLiteral("/doc/plan.qv5"));
    m.RemplirListes();
    // TabMax has eleven counts, indexed by kind minus 1. Only the two drawings on sheet index 0
    // are counted; the text zone on sheet index 1 is not.
    std::array<int, 11> attendu{};
    attendu[gsDst - 1] = 2;
    EXPECT_EQ(m.TabMax(), attendu);
    EXPECT_EQ(TModeleDlg107::QuestionSuppression(gsDst, 0), QStringLiteral("Supprimer le dessin Dst n° 0 ?"));
    EXPECT_EQ(TModeleDlg107::QuestionSuppression(gsEntreeBus, 3), QStringLiteral("Supprimer l'entrée de bus n° 3 ?"));
    QList<const TObjet*> oublies;
    const TSauverEtape sauver = [&](const QString& op) {
        return std::make_unique<TEtapeEdition>(sch, annuler, op, [] {});
    };
    // Deleting the text zone fails, and no undo step is recorded for a failed deletion.
    EXPECT_FALSE(m.Supprimer(gsZoneTexte, 0, sauver, [&](const TObjet* o) { oublies << o; }));
    EXPECT_FALSE(annuler.Valide());
    // The callback receives the deleted object, so the caller can drop its own references to it.
    ASSERT_TRUE(m.Supprimer(gsDst, 0, sauver, [&](const TObjet* o) { oublies << o; }));
    EXPECT_EQ(oublies, QList<const TObjet*>{d0});
    ASSERT_EQ(sch.ListDst.Count(), 1);
    EXPECT_EQ(sch.ListDst[0], d1);
    // Refresh tells the caller to redraw, and the count drops to 1.
    EXPECT_TRUE(m.Refresh);
    EXPECT_EQ(m.TabMax()[gsDst - 1], 1);
    EXPECT_EQ(annuler.TexteAnnuler(), QStringLiteral("Annuler: Supprimer le dessin Dst n° 0"));
    // The restored schema has both drawings, with d0's A2 intact, so the step saved the state
    // before the deletion.
    std::unique_ptr<TSchema> avant = annuler.Restaurer(sch);
    ASSERT_NE(avant, nullptr);
    ASSERT_EQ(avant->ListDst.Count(), 2);
    EXPECT_EQ(avant->ListDst.Item<TDessinDsT>(0)->A2, (TPoint{1000, 1000}));
}

TEST(SupprimerObjet, TheNumberFollowsTheChosenKindUnderAWholeCaption)
{
    TempDir dir;
    TDlg110 d(nullptr, dir.Chemin(QStringLiteral("dialogues.ini")));
    d.TabMax[0] = 4; // symbols: numbers 0 to 3
    // Kind 2 has seven objects, numbered 0 to 6.
    d.TabMax[1] = 7;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // A kind with no objects, such as RB[2] here, is disabled. The number entry stays disabled
    // until a kind is chosen.
    EXPECT_FALSE(d.RB[2]->isEnabled());
    EXPECT_FALSE(d.SN1->Enabled());
    // The caption is whole, left of the edit, and the entry whole in the dialog.
    const QLabel* texte = d.SN1->T1;
    // The caption must be shown whole, inside the dialog and left of the number entry.
    EXPECT_EQ(texte->text(), QStringLiteral("Supprimer l'élément n°:"));
    EXPECT_GE(texte->x(), 0);
    EXPECT_GE(texte->width(), texte->sizeHint().width());
    EXPECT_LE(texte->geometry().right(), d.SN1->E->x());
    EXPECT_LE(d.SN1->geometry().right(), d.width());

    // The entry's number is brought within the chosen kind's objects.
    d.SN1->E->setText(QStringLiteral("6"));
    QTest::mouseClick(d.RB[1], Qt::LeftButton);
    EXPECT_TRUE(d.SN1->Enabled());
    EXPECT_EQ(d.SN1->Max(), 6);
    EXPECT_EQ(d.SN1->E->text(), QStringLiteral("6"));
    QTest::mouseClick(d.RB[0], Qt::LeftButton);
    EXPECT_EQ(d.SN1->Max(), 3);
    EXPECT_EQ(d.SN1->E->text(), QStringLiteral("3"));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Genre counts kinds from 1, so RB[0] gives 1.
    EXPECT_EQ(d.Genre(), 1);
    EXPECT_EQ(d.Numero(), 3);
}

} // namespace

namespace {

TEST_F(ObjetsDocument, EnterInTheTreeClosesTheList)
{
    TempDir dir;
    Symbole(0, QStringLiteral("R1"), QStringLiteral("1k"));
    // The state file lives in a temporary folder, so the dialog opens at default place and size.
    TDlg107 d(sch, dir.Chemin(QStringLiteral("plan.qv5")), {}, {}, nullptr, dir.Chemin(QStringLiteral("etats.ini")));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QTreeWidgetItem* premier = d.TV->topLevelItem(0);
    ASSERT_TRUE(premier);
    // A click on the first node gives the tree the focus, so Return goes to the tree first.
    QTest::mouseClick(d.TV->viewport(), Qt::LeftButton, {}, d.TV->visualItemRect(premier).center());
    ASSERT_TRUE(d.TV->hasFocus());
    QTest::keyClick(d.TV, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Return closes the dialog and must not also open the node; no top-level node is expanded.
    for (int i = 0; i < d.TV->topLevelItemCount(); ++i)
        EXPECT_FALSE(d.TV->topLevelItem(i)->isExpanded()) << d.TV->topLevelItem(i)->text(0).toStdString();
}

// The panel that adds the objects' addresses to the list answers a left
// click only, as a link does.
TEST_F(ObjetsDocument, TheAddressPanelAnswersALeftClickOnly)
{
    TempDir dir;
    Symbole(0, QStringLiteral("R1"), QStringLiteral("1k"));
    TDlg107 d(sch, dir.Chemin(QStringLiteral("plan.qv5")), {}, {}, nullptr, dir.Chemin(QStringLiteral("etats.ini")));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QPoint milieu = d.Panel1->rect().center();
    // Right and middle clicks leave AfficherPointer off; only a left click turns it on.
    for (const Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(d.Panel1, b, Qt::NoModifier, milieu);
        EXPECT_FALSE(d.Modele().AfficherPointer) << b;
    }
    QTest::mouseClick(d.Panel1, Qt::LeftButton, Qt::NoModifier, milieu);
    EXPECT_TRUE(d.Modele().AfficherPointer);
}

TEST_F(ObjetsDocument, ReportAsksBeforeReplacingAFile)
{
    TempDir dir;
    Symbole(0, QStringLiteral("R1"), QStringLiteral("1k"));
    const QString rapport = dir.Chemin(QStringLiteral("plan.txt"));
    EcrireOctets(rapport, "mes notes");
    TDlg107 d(sch, dir.Chemin(QStringLiteral("plan.qv5")), {}, {}, nullptr, dir.Chemin(QStringLiteral("etats.ini")));
    d.show();
    // Every modal dialog now goes through this lambda. For the list-saving dialog it sets RB2,
    // unticks both boxes and accepts; any other dialog is refused.
    ExecuterDialogue = [](QDialog& AD) {
        auto* d111 = dynamic_cast<TDlg111*>(&AD);
        if (!d111)
            return int(QDialog::Rejected);
        d111->show();
        d111->RB2->setChecked(true);
        d111->CB1->setChecked(false);
        d111->CB2->setChecked(false);
        return int(QDialog::Accepted);
    };
    // The report file already exists: answering No to the question leaves its content untouched.
    sink.Repondre(mrNo);
    d.SauverTXT();
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_TRUE(sink.messages.last().texte.contains(QStringLiteral("existe déjà")));
    EXPECT_EQ(LireOctets(rapport), QByteArray("mes notes"));
    sink.Repondre(mrYes);
    d.SauverTXT();
    // The modal runner is put back before the checks, so a failed check cannot leave later tests
    // with the stub.
    ExecuterDialogue = ExecuterDialogueModal;
    EXPECT_EQ(sink.messages.last().texte, QStringLiteral("Création du fichier: ") + rapport);
    const QByteArray ecrit = LireOctets(rapport);
    // Once replacement is allowed, the report is written with CRLF line ends, starting with its
    // header.
    EXPECT_TRUE(ecrit.startsWith("Nom du fichier: PLAN.QV5\r\n"));
    EXPECT_TRUE(ecrit.contains("Nombre de symbole: 1\r\n"));
}

TEST_F(ObjetsDocument, ListComesBackWhereItWasLeftAndWhollyOnScreen)
{
    TempDir dir;
    Symbole(0, QStringLiteral("R1"), QStringLiteral("1k"));
    const QString plan = dir.Chemin(QStringLiteral("plan.qv5"));
    const QString etats = dir.Chemin(QStringLiteral("etats.ini"));
    // The screen's available area, which every frame of the dialog must stay inside.
    const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
    // The main window is framed already when the list opens.
    QWidget principale;
    principale.resize(200, 100);
    principale.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principale));
    // Opened and closed with its button, as the user does with F8; the place
    // it closes at is the one it opens at next time.
    const auto ouvrirFermer = [&](const std::function<void(TDlg107&)>& AAvant) {
        // Every opening reads and writes the same state file, so each one starts where the
        // previous one closed.
        TDlg107 d(sch, plan, {}, {}, nullptr, etats);
        if (AAvant)
            AAvant(d);
        // Placed before it shows: the window manager frames it there.
        const QPoint avant = d.pos();
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        // The position set before show must survive the window manager's framing.
        EXPECT_EQ(d.pos(), avant);
        EXPECT_TRUE(zone.contains(d.frameGeometry())) << d.frameGeometry().x() << "," << d.frameGeometry().y() << " " << d.frameGeometry().width() << "x" << d.frameGeometry().height();
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BtnFermer")), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        return d.pos();
    };
    // The first opening sets size and place by hand. The five reopenings must come back at the
    // place it closed at.
    const QPoint depart = ouvrirFermer([](TDlg107& d) {
        d.resize(300, 250);
        d.move(40, 30);
    });
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ouvrirFermer({}), depart) << "opening " << i + 2;

    // Left at the left edge, partly off the screen: back wholly on it.
    for (const QPoint& dehors : {QPoint(-150, 30), QPoint(40, -60), QPoint(zone.right() - 100, zone.bottom() - 50)}) {
        {
            // The ini object lives only in this block, so it is finished with before the dialog
            // reads the file.
            TCAOIniFile ini(etats);
            ini.WriteInteger(QStringLiteral("Dlg107"), QStringLiteral("left"), dehors.x());
            ini.WriteInteger(QStringLiteral("Dlg107"), QStringLiteral("top"), dehors.y());
            ini.WriteInteger(QStringLiteral("Dlg107"), QStringLiteral("width"), 300);
            ini.WriteInteger(QStringLiteral("Dlg107"), QStringLiteral("height"), 250);
        }
        // Each off-screen place written to the state file must come back with the whole frame on
        // the screen. That includes the point near the bottom-right, where a 300 by 250 dialog
        // would run past the edge.
        ouvrirFermer({});
    }
}

} // namespace

namespace {

TEST(SupprimerObjet, AKindRememberedWithNothingListedNowIsNotKeptTicked)
{
    TempDir dir;
    const QString etats = dir.Chemin(QStringLiteral("dialogues.ini"));
    {
        TDlg110 d(nullptr, etats);
        // Only labels, kind index 3, are listed in the first opening.
        d.TabMax[3] = 2; // labels
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // On the button's own circle: the cell is wider than its short caption.
        QTest::mouseClick(d.RB[3], Qt::LeftButton, {}, QPoint(5, d.RB[3]->height() / 2));
        ASSERT_EQ(d.Genre(), 4);
        d.accept();
    } // the choice is saved with the dialog's state
    // The second dialog reads the state saved by the first, which chose kind 4.
    TDlg110 d(nullptr, etats);
    d.TabMax[0] = 3; // symbols only this time
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Labels are not listed now, so the remembered kind is disabled and unticked, and Genre is 0,
    // meaning none.
    EXPECT_FALSE(d.RB[3]->isEnabled());
    EXPECT_FALSE(d.RB[3]->isChecked());
    EXPECT_EQ(d.Genre(), 0);
    EXPECT_FALSE(d.SN1->Enabled());
    // OK asks for nothing to be deleted while no kind is chosen.
    auto* ok = d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // OK with no kind chosen neither closes nor accepts the dialog.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    // A kind that is listed is still chosen with one click.
    QTest::mouseClick(d.RB[0], Qt::LeftButton, {}, QPoint(5, d.RB[0]->height() / 2));
    EXPECT_EQ(d.Genre(), 1);
    EXPECT_TRUE(d.SN1->Enabled());
}

} // namespace
