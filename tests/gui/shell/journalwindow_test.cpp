/*
 * Tests drive the journal window, THTMLJournal, from the side of its TJournal. Each test writes a
 * report through the journal and then checks the window's QTextBrowser (WB), its address label and
 * its buttons. Input comes from QTest mouse and key events. Messages go to the RecordingSink and
 * are read back from it, and the window's settings are read back from the dialog ini file. The
 * fixture points the journal at a fresh temporary folder before it makes the window, because the
 * window installs its files there when it is created. Most tests then call RapportAvecLien, which
 * shows the window and waits until it is exposed, before they click anything.
 */
#include "gui/shell/journalwindow.h"

#include "core/foundation/journal.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/version.h"
#include "core/platform/inifile.h"
#include "core/platform/textfile.h"
#include "gui/controls/wait.h"
#include "gui/platform/dialoguesauver.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {

// Decodes the literal's bytes as UTF-8, so accented text such as "Vérification" or "schéma"
// compares equal to what the window shows.
QString T(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Records each link the journal passes on, in click order. The finding-link test expects exactly
// {"7"} after one click on the link made by Lien_VRE(7).
struct ClientTest final : JournalClient {
    QStringList liens;
    void ClickDansJournal(const QString& lien) override { liens << lien; }
};

class JournalWindowTest : public ::testing::Test {
protected:
    // The order matters. The global settings are reset and the journal folder is set before
    // Ouvrir, because the creation test expects the icons and header file in DossierJournal as
    // soon as the window exists.
    void SetUp() override
    {
        InitVersionLogiciel(QV);
        SauverListeTexteUnicode = false;
        ErreurJournal = TErreur();
        journal.SetDossier(DossierJournal());
        Ouvrir();
    }

    // Both paths lie inside the fixture's TempDir, and gtest builds a new fixture for every test.
    QString DossierJournal() const { return dossier.Chemin(T("journal")); }
    QString FichierDialogues() const { return dossier.Chemin(T("dlg.ini")); }

    // The window is made with no parent and reads its stored settings from FichierDialogues.
    // ZoomIsBoundedAndRemembered calls this again after a reset to read them back. The placement
    // test builds the window itself so that this resize does not hide the default size.
    void Ouvrir()
    {
        fenetre = std::make_unique<THTMLJournal>(journal, nullptr, FichierDialogues());
        fenetre->resize(800, 500);
    }

    // A report as the rule check writes it: one warning with its link.
    void RapportAvecLien(int constat)
    {
        // EffacerTout comes first so no line of an earlier report stays. BilanErreurs adds the
        // "PRESENCE D'AVERTISSEMENTS:" summary. TerminerFin(true) is the step that makes the
        // window visible. An ASSERT failure here returns only from this helper, not from the test.
        journal.EffacerTout();
        journal.SetEnTete(QV, T("/p/ampli.qv5"), T("Vérification"));
        journal.InitErreurs(T("Vérification"));
        journal.AjouterAvertissement1(true, T("F1: broche en l'air"));
        journal.Lien_VRE(constat);
        journal.BilanErreurs();
        journal.TerminerFin(true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    }

    // Clicks the middle of the first occurrence of `texte` on the page.
    void CliquerTexte(const QString& texte)
    {
        // find returns the first match as a selection, or a null cursor when the text is absent.
        // For a 34-character text the click goes at selectionStart()+17, well inside the link
        // rather than on its edge. ensureCursorVisible scrolls so that cursorRect lies in the
        // viewport. The click is sent to the viewport, which is the widget that receives a
        // QTextBrowser's mouse events.
        QTextCursor c = fenetre->WB->document()->find(texte);
        ASSERT_FALSE(c.isNull()) << texte.toStdString();
        QTextCursor milieu(c);
        milieu.setPosition(c.selectionStart() + static_cast<int>(texte.size()) / 2);
        fenetre->WB->setTextCursor(milieu);
        fenetre->WB->ensureCursorVisible();
        const QPoint point = fenetre->WB->cursorRect(milieu).center();
        QTest::mouseClick(fenetre->WB->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    }

    // Members are destroyed in reverse order: the window goes first, then the journal and the
    // sink, and the temporary folder goes last, outliving all of them.
    TempDir dossier;
    RecordingSink sink;
    TJournal journal;
    std::unique_ptr<THTMLJournal> fenetre;
};

} // namespace

TEST_F(JournalWindowTest, CreationInstallsTheFilesAndShowsTheReport)
{
    // Creation alone must install every file named in IconesJournal plus the header file, before
    // any report is written.
    QStringList installes = IconesJournal;
    installes << NomEnTeteJournal;
    for (const QString& nom : installes)
        EXPECT_TRUE(QFileInfo(DossierJournal() + T("/") + nom).isFile()) << nom.toStdString();
    EXPECT_EQ(fenetre->windowTitle(), T("Journal ( Qorvela )"));
    // A tool window, kept above its main window only, never above every window.
    EXPECT_EQ(fenetre->windowType(), Qt::Tool);
    EXPECT_FALSE(fenetre->windowFlags() & Qt::WindowStaysOnTopHint);
    // The window stays hidden until a report ends.
    EXPECT_FALSE(fenetre->isVisible());

    RapportAvecLien(1);
    EXPECT_TRUE(fenetre->isVisible());
    // The browser shows the journal's own file as a local URL, and the label shows its path.
    EXPECT_EQ(fenetre->WB->source(), QUrl::fromLocalFile(journal.FichierJournal()));
    EXPECT_EQ(fenetre->LabURL->text(), journal.FichierJournal());
    const QString texte = fenetre->WB->toPlainText();
    EXPECT_TRUE(texte.contains(T("F1: broche en l'air")));
    EXPECT_TRUE(texte.contains(T("PRESENCE D'AVERTISSEMENTS:")));
    // TerminerFin leaves the page at its bottom.
    const QScrollBar* barre = fenetre->WB->verticalScrollBar();
    // A positive maximum makes the top and bottom checks meaningful: on a page that fits the view,
    // both would be 0.
    EXPECT_GT(barre->maximum(), 0);
    EXPECT_EQ(barre->value(), barre->maximum());
    QTest::mouseClick(fenetre->BtnDebut1, Qt::LeftButton);
    EXPECT_EQ(barre->value(), 0);
    QTest::mouseClick(fenetre->BtnFin2, Qt::LeftButton);
    EXPECT_EQ(barre->value(), barre->maximum());

    // A second report rewrites the same file: the page shown follows it.
    // An empty page names no address.
    journal.EffacerTout();
    // Clearing the journal blanks both the page and the address at once, without waiting for
    // TerminerFin.
    EXPECT_EQ(fenetre->LabURL->text(), QString());
    EXPECT_TRUE(fenetre->WB->toPlainText().isEmpty());
    // An empty file path is given, so the second header names no document.
    journal.SetEnTete(QV, QString(), T("Seconde opération"));
    journal.TerminerFin(false);
    EXPECT_TRUE(fenetre->WB->toPlainText().contains(T("Seconde opération")));
    EXPECT_FALSE(fenetre->WB->toPlainText().contains(T("F1: broche en l'air")));

    // The icons reach the page from the journal folder.
    const QVariant icone = fenetre->WB->loadResource(QTextDocument::ImageResource,
                                                     QUrl::fromLocalFile(DossierJournal() + T("/Journal_Jo.png")));
    EXPECT_FALSE(icone.value<QImage>().isNull());
}

TEST_F(JournalWindowTest, FindingLinkReachesTheDocumentWindowWhileItLives)
{
    // The client is owned here so the test can destroy it while the journal still holds it from
    // SetChild.
    auto client = std::make_unique<ClientTest>();
    journal.SetChild(client.get());
    RapportAvecLien(7);
    const QUrl page = fenetre->WB->source();
    CliquerTexte(T("Localiser sur le schéma [ VRE 7 ]"));
    // The link is handed to the client with only its number, and the browser does not leave the
    // page.
    EXPECT_EQ(client->liens, QStringList{T("7")});
    EXPECT_EQ(fenetre->WB->source(), page);

    // The document window is closed; the link does nothing and the page stays.
    client.reset();
    CliquerTexte(T("Localiser sur le schéma [ VRE 7 ]"));
    EXPECT_EQ(fenetre->WB->source(), page);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(JournalWindowTest, OtherLinksNavigateWithHistory)
{
    const QString autre = dossier.Chemin(T("autre.htm"));
    // The other page is a separate UTF-8 file, so the link made by Texte_ActionSurFichier points
    // outside the journal.
    ASSERT_TRUE(EcrireLignes(autre, {T("<html><body><p>Netliste du montage</p></body></html>")}, EncodageTexte::Utf8));
    journal.EffacerTout();
    journal.SetEnTete(QV, QString(), T("Netliste"));
    journal.Texte_ActionSurFichier(T("Fichier écrit: "), autre);
    journal.TerminerFin(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    // Before any navigation there is no history, so Back is disabled.
    EXPECT_FALSE(fenetre->BtnBack->isEnabled());

    CliquerTexte(autre);
    EXPECT_EQ(fenetre->WB->source(), QUrl::fromLocalFile(autre));
    EXPECT_EQ(fenetre->LabURL->text(), autre);
    EXPECT_TRUE(fenetre->WB->toPlainText().contains(T("Netliste du montage")));
    ASSERT_TRUE(fenetre->BtnBack->isEnabled());

    QTest::mouseClick(fenetre->BtnBack, Qt::LeftButton);
    // Back returns to the journal file itself, and that enables Forward.
    EXPECT_EQ(fenetre->WB->source(), QUrl::fromLocalFile(journal.FichierJournal()));
    EXPECT_TRUE(fenetre->BtnForward->isEnabled());
    QTest::mouseClick(fenetre->BtnForward, Qt::LeftButton);
    EXPECT_EQ(fenetre->WB->source(), QUrl::fromLocalFile(autre));
}

// The address panel opens its address on a left click only, as a link does:
// the other buttons, and a press let go outside it, leave it be. The address
// of a missing file shows what a click does: the missing-file warning.
TEST_F(JournalWindowTest, TheAddressOpensOnALeftClickOnly)
{
    RapportAvecLien(1);
    const QString absent = dossier.Chemin(T("absent.html"));
    // The label is given a file that does not exist, so the one accepted click shows the
    // missing-file warning instead of opening anything.
    fenetre->LabURL->setText(absent);
    // The casts give the initializer list a single element type, so both the panel and its label
    // are checked the same way.
    for (QWidget* w : {static_cast<QWidget*>(fenetre->PanURL), static_cast<QWidget*>(fenetre->LabURL)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        const QPoint milieu = w->rect().center();
        for (const Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton})
            QTest::mouseClick(w, b, Qt::NoModifier, milieu);
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, milieu);
        // The press is released 20 pixels past the right edge, which must not count as a click.
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() + 20, milieu.y()));
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.value(0).texte.toStdString();
        // The sink is given mrOk for the warning the left click below is expected to raise.
        sink.Repondre(mrOk);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, milieu);
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_TRUE(sink.messages[0].texte.contains(absent)) << sink.messages[0].texte.toStdString();
        // The messages are cleared so the second widget is checked from an empty sink.
        sink.messages.clear();
    }
}

TEST_F(JournalWindowTest, ZoomIsBoundedAndRemembered)
{
    RapportAvecLien(1);
    const double base = fenetre->WB->font().pointSizeF();
    QTest::mouseClick(fenetre->BtnZoomP, Qt::LeftButton);
    // One Zoom+ step multiplies the factor by 1.05, and the browser font follows from the base
    // size.
    EXPECT_DOUBLE_EQ(fenetre->FacteurZoom, 1.05);
    EXPECT_NEAR(fenetre->WB->font().pointSizeF(), base * 1.05, 0.01);
    // 100 clicks are enough to reach the upper bound, and 200 Zoom− clicks the lower one. Further
    // clicks stay at the bound.
    for (int i = 0; i < 100; ++i)
        QTest::mouseClick(fenetre->BtnZoomP, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(fenetre->FacteurZoom, FacteurZoomMax);
    EXPECT_NEAR(fenetre->WB->font().pointSizeF(), base * FacteurZoomMax, 0.01);
    for (int i = 0; i < 200; ++i)
        QTest::mouseClick(fenetre->BtnZoomM, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(fenetre->FacteurZoom, FacteurZoomMin);
    EXPECT_NEAR(fenetre->WB->font().pointSizeF(), base * FacteurZoomMin, 0.01);
    QTest::mouseClick(fenetre->BtnZoom1, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(fenetre->FacteurZoom, 1.0);
    // Reset to 1.0 and one Zoom− step leaves 0.95, the value a new page and the next window must
    // keep.
    QTest::mouseClick(fenetre->BtnZoomM, Qt::LeftButton);

    // A new page keeps the zoom.
    journal.TerminerFin(false);
    EXPECT_NEAR(fenetre->WB->font().pointSizeF(), base * 0.95, 0.01);

    // The box is unchecked before the window goes, to show it is stored along with the zoom.
    fenetre->CBDUnique->setChecked(false);
    fenetre.reset();
    Ouvrir();
    EXPECT_DOUBLE_EQ(fenetre->FacteurZoom, 0.95);
    EXPECT_FALSE(fenetre->CBDUnique->isChecked());

    // Stored factors out of bounds or unreadable are brought back.
    struct Cas {
        const char* stocke;
        double attendu;
    };
    // "1000" and "0,01" are expected to come back clamped to the bounds. "-3" and "abc" fall back
    // to 1.0 instead.
    const Cas cas[] = {{"1000", FacteurZoomMax}, {"0,01", FacteurZoomMin}, {"-3", 1.0}, {"abc", 1.0}};
    for (const Cas& c : cas) {
        // The window is gone before the ini is written, and the inner scope ends the ini before
        // Ouvrir reads the same file. The value read is therefore the one written here.
        fenetre.reset();
        {
            TCAOIniFile ini(FichierDialogues());
            ini.WriteString(T("HTMLJournal"), T("fzoom"), T(c.stocke));
        }
        Ouvrir();
        EXPECT_DOUBLE_EQ(fenetre->FacteurZoom, c.attendu) << c.stocke;
    }
}

TEST_F(JournalWindowTest, FindHighlightsEveryOccurrenceOnThePageOnly)
{
    journal.EffacerTout();
    journal.SetEnTete(QV, QString(), T("Test"));
    journal.Texte(T("Broche R1.2 en l'air"));
    journal.Texte(T("broche U3.7 en l'air"));
    journal.Texte(T("Fil isolé"));
    journal.TerminerFin(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    // The journal's HTML lines are kept, to show below that highlighting changes only the
    // displayed document.
    const QStringList html = journal.HTML;

    // No text: nothing marked.
    QTest::mouseClick(fenetre->BitBtn8, Qt::LeftButton);
    // The uppercase search must mark both "Broche" and "broche", so matching ignores case.
    QTest::keyClicks(fenetre->Edit1, T("BROCHE"));
    QTest::mouseClick(fenetre->BitBtn8, Qt::LeftButton);

    QStringList marques;
    // Walks every fragment of every block and keeps those with a pure green background. Each one
    // must also be bold.
    for (QTextBlock b = fenetre->WB->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().background().color() == QColor(0, 255, 0)) {
                marques << f.text();
                EXPECT_EQ(f.charFormat().fontWeight(), QFont::Bold);
            }
        }
    EXPECT_EQ(marques, (QStringList{T("Broche"), T("broche")}));
    // Neither the journal's lines nor its file on disk may carry the highlight.
    EXPECT_EQ(journal.HTML, html);
    QStringList fichier;
    ASSERT_TRUE(ChargerLignes(journal.FichierJournal(), fichier));
    EXPECT_FALSE(fichier.join(QString()).contains(T("Lime"), Qt::CaseInsensitive));
}

TEST_F(JournalWindowTest, FindDialogStartsWithTheSearchText)
{
    RapportAvecLien(1);
    QTest::keyClicks(fenetre->Edit1, T("broche"));
    // The find dialog opens with whatever Edit1 holds.
    QTest::mouseClick(fenetre->BitBtn9, Qt::LeftButton);
    auto* dialogue = fenetre->findChild<QDialog*>(T("DlgChercher"));
    ASSERT_NE(dialogue, nullptr);
    EXPECT_TRUE(dialogue->isVisible());
    auto* edit = dialogue->findChild<QLineEdit*>(T("EditChercher"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), T("broche"));
    QTest::mouseClick(dialogue->findChild<QPushButton*>(T("BtnSuivant")), Qt::LeftButton);
    // The report line is "F1: broche en l'air", so the next match selected is the lowercase word.
    EXPECT_EQ(fenetre->WB->textCursor().selectedText(), T("broche"));
}

TEST_F(JournalWindowTest, CopyButtons)
{
    RapportAvecLien(1);
    QApplication::clipboard()->clear();
    // BitBtn3 copies the whole page as plain text.
    QTest::mouseClick(fenetre->BitBtn3, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), fenetre->WB->toPlainText());

    const QTextCursor trouve = fenetre->WB->document()->find(T("broche en l'air"));
    ASSERT_FALSE(trouve.isNull());
    // BitBtn4 copies only the selection.
    fenetre->WB->setTextCursor(trouve);
    QTest::mouseClick(fenetre->BitBtn4, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), T("broche en l'air"));

    QApplication::clipboard()->clear();
    // With CBAvecMef checked, BitBtn4 copies nothing. It shows an information message, with a "\r"
    // line break, pointing to the context menu.
    QTest::mouseClick(fenetre->CBAvecMef, Qt::LeftButton);
    QTest::mouseClick(fenetre->BitBtn4, Qt::LeftButton);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].type, mtInformation);
    EXPECT_EQ(sink.messages[0].texte, T("Pour copier avec la mise en forme, il faut utiliser\rle menu contextuel ( "
                                        "Bouton droit dans le Journal )."));
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
}

TEST_F(JournalWindowTest, ResetAndCloseButtons)
{
    RapportAvecLien(1);
    // Button1 empties both the journal's lines and the page. BtnF only hides the window, and
    // Afficher brings it back.
    QTest::mouseClick(fenetre->Button1, Qt::LeftButton);
    EXPECT_TRUE(journal.HTML.isEmpty());
    EXPECT_TRUE(fenetre->WB->toPlainText().isEmpty());
    QTest::mouseClick(fenetre->BtnF, Qt::LeftButton);
    EXPECT_FALSE(fenetre->isVisible());
    journal.Afficher();
    EXPECT_TRUE(fenetre->isVisible());
}

TEST_F(JournalWindowTest, SaveIntoChosenFolderCopiesTheIcons)
{
    RapportAvecLien(1);
    EXPECT_TRUE(fenetre->CBEdit->isEnabled());
    // Checking CBDUnique disables CBEdit, and unchecking it enables CBEdit again.
    QTest::mouseClick(fenetre->CBDUnique, Qt::LeftButton);
    EXPECT_FALSE(fenetre->CBEdit->isEnabled());
    QTest::mouseClick(fenetre->CBDUnique, Qt::LeftButton);
    ASSERT_TRUE(fenetre->CBEdit->isEnabled());
    // No program is started from a test.
    fenetre->CBEdit->setChecked(false);

    const QString cible = dossier.Chemin(T("sauvegarde"));
    ASSERT_TRUE(QDir().mkpath(cible));
    const QString fichier = cible + T("/rapport.htm");
    QString nomPropose;
    // The click does not return while the save dialog is open, so this zero-delay timer runs
    // inside the dialog's event loop. It reads the proposed name, picks the target file and
    // accepts.
    QTimer::singleShot(0, fenetre.get(), [&] {
        nomPropose = fenetre->siSaveDialog->selectedFiles().value(0);
        fenetre->siSaveDialog->selectFile(fichier);
        static_cast<QDialog*>(fenetre->siSaveDialog)->accept();
    });
    QTest::mouseClick(fenetre->BitBtn2, Qt::LeftButton);
    EXPECT_TRUE(nomPropose.endsWith(T("/Journal_Qorvela.htm"))) << nomPropose.toStdString();
    QStringList lignes;
    ASSERT_TRUE(ChargerLignes(fichier, lignes));
    // The saved file holds the complete page, and the three icons are copied next to it. entryList
    // sorts the names, so the expected list is in name order.
    EXPECT_EQ(lignes, journal.PageComplete());
    EXPECT_EQ(QDir(cible).entryList(QDir::Files, QDir::Name),
              (QStringList{T("Journal_Av.png"), T("Journal_Bilan.png"), T("Journal_Jo.png"), T("rapport.htm")}));
    EXPECT_TRUE(sink.messages.isEmpty());

    // A cancelled dialog writes nothing.
    const QString autre = cible + T("/autre.htm");
    // The same route, but rejecting, must leave no file behind.
    QTimer::singleShot(0, fenetre.get(), [&] {
        fenetre->siSaveDialog->selectFile(autre);
        fenetre->siSaveDialog->reject();
    });
    QTest::mouseClick(fenetre->BitBtn2, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(autre));
}

TEST_F(JournalWindowTest, HeaderRestartsTheWaitFormClock)
{
    auto wait = std::make_unique<TWait>(nullptr, dossier.Chemin(T("wait.ini")));
    const QDateTime ancien = QDateTime::currentDateTime().addSecs(-3600);
    // The clock is set an hour back, so a restart by SetEnTete shows as a later time.
    wait->TimeDebut = ancien;
    fenetre->SetWait(wait.get());
    journal.SetEnTete(QV, QString(), T("Test"));
    EXPECT_GT(wait->TimeDebut, ancien);
    journal.StopTime();
    // The duration line is the next-to-last of the journal's lines after StopTime.
    EXPECT_TRUE(journal.HTML.at(journal.HTML.size() - 2).contains(T("Dur&eacute;e du calcul: ")));

    // The wait form goes away first: no time is told and nothing breaks.
    wait.reset();
    const qsizetype avant = journal.HTML.size();
    journal.SetEnTete(QV, QString(), T("Test"));
    const qsizetype apresEnTete = journal.HTML.size();
    journal.StopTime();
    EXPECT_GT(apresEnTete, avant);
    // With the wait form gone, StopTime still adds two lines. The test checks the count only.
    EXPECT_EQ(journal.HTML.size(), apresEnTete + 2);
    // And the journal outlives the window that gave it the clock.
    fenetre.reset();
    journal.SetEnTete(QV, QString(), T("Test"));
    journal.StopTime();
}

// The journal shows first 10 pixels from the top and from the right edge of
// the work area, at the width its bars give it; once the user has placed it,
// it comes back where it was left.
TEST_F(JournalWindowTest, FirstShownAtTheTopRightOfTheWorkAreaThenWhereItWasLeft)
{
    // A fresh session: no placement kept yet.
    fenetre.reset();
    // Removing the ini leaves no stored placement, so the first-time rule applies. The window is
    // built directly rather than through Ouvrir, to avoid its resize.
    QFile::remove(FichierDialogues());
    fenetre = std::make_unique<THTMLJournal>(journal, nullptr, FichierDialogues());
    journal.Afficher();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    const QRect travail = fenetre->screen()->availableGeometry();
    EXPECT_EQ(fenetre->frameGeometry().top(), travail.top() + 10);
    // Within the width of the frame's sides, which the platform of the tests
    // counts once more when it moves a framed window.
    EXPECT_NEAR(fenetre->frameGeometry().right(), travail.right() - 10, fenetre->frameGeometry().width() - fenetre->width());
    EXPECT_GE(fenetre->width(), fenetre->minimumSizeHint().width());
    // Its designed 900 pixels, or the work area of a smaller screen, never
    // more (made before any window of the program is framed, it cannot know
    // the frame's sides).
    const int cotes = fenetre->frameGeometry().width() - fenetre->width();
    // For example, with a 1280-pixel work area and 2 pixels of sides the width is at least 900.
    // With an 800-pixel work area it is at least 798.
    EXPECT_GE(fenetre->width(), std::min(900, travail.width() - cotes));
    EXPECT_LE(fenetre->width(), travail.width());
    EXPECT_EQ(fenetre->height(), 650);

    // Closed where the user left it: the next session opens it there.
    QTest::mouseClick(fenetre->BtnF, Qt::LeftButton);
    fenetre->move(travail.left() + 40, travail.top() + 60);
    fenetre.reset();
    {
        // The size that the screen of the tests (smaller than the window)
        // would refuse is brought within it.
        TCAOIniFile ini(FichierDialogues());
        // A size of half the work area keeps the stored size inside the screen, so only the
        // position is tested.
        ini.WriteInteger(T("HTMLJournal"), T("width"), travail.width() / 2);
        ini.WriteInteger(T("HTMLJournal"), T("height"), travail.height() / 2);
    }
    fenetre = std::make_unique<THTMLJournal>(journal, nullptr, FichierDialogues());
    journal.Afficher();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    EXPECT_EQ(fenetre->pos(), QPoint(travail.left() + 40, travail.top() + 60));

    // A session that never shows it (the window is made at every start all
    // the same) keeps its place for the next one.
    QTest::mouseClick(fenetre->BtnF, Qt::LeftButton);
    fenetre.reset();
    // The size is rewritten after each window goes, so every new window again reads half the work
    // area.
    const auto tailleDansLEcran = [this, &travail] {
        TCAOIniFile ini(FichierDialogues());
        ini.WriteInteger(T("HTMLJournal"), T("width"), travail.width() / 2);
        ini.WriteInteger(T("HTMLJournal"), T("height"), travail.height() / 2);
    };
    tailleDansLEcran();
    // This window is made and given events but never shown. Its destruction must not lose the
    // place stored earlier.
    fenetre = std::make_unique<THTMLJournal>(journal, nullptr, FichierDialogues());
    QCoreApplication::processEvents();
    fenetre.reset();
    tailleDansLEcran();
    fenetre = std::make_unique<THTMLJournal>(journal, nullptr, FichierDialogues());
    journal.Afficher();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    EXPECT_EQ(fenetre->pos(), QPoint(travail.left() + 40, travail.top() + 60));
}

TEST(RichEditHelpers, LinesColoursAndSizes)
{
    // The helpers work on a plain QTextEdit, outside any journal.
    QTextEdit edit;
    AjouterLigneVideRichEdit(&edit);
    AjouterLigneRichEdit(&edit, T("Erreur"), 255, TFontStyles{fsBold});
    // Colours are read as 0x00BBGGRR. 255 gives red (255,0,0), and 0x000042C7 gives
    // (0xC7,0x42,0x00). The "<b>" tags stay literal text.
    AjouterLigneRichEdit(&edit, T("<b>Note</b>"), 0x000042C7, TFontStyles{fsItalic});
    EnTeteRichEdit(&edit, T("Symboles"), T("Bibliothèque"));
    AjouterLigneVideRichEdit(&edit);
    const QStringList lignes = edit.toPlainText().split(QLatin1Char('\n'));
    // Seven lines: an empty one, two text lines, the three header lines (title, subtitle, creation
    // date), and a final empty one.
    ASSERT_EQ(lignes.size(), 7);
    EXPECT_EQ(lignes.mid(0, 5), (QStringList{QString(), T("Erreur"), T("<b>Note</b>"), T("Symboles"), T("Bibliothèque")}));
    EXPECT_TRUE(lignes.at(5).startsWith(T("Date de création: ")));
    EXPECT_EQ(lignes.at(6), QString());

    const QTextBlock erreur = edit.document()->findBlockByNumber(1);
    const QTextCharFormat fe = erreur.begin().fragment().charFormat();
    EXPECT_EQ(fe.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(fe.fontWeight(), QFont::Bold);
    EXPECT_FALSE(fe.fontItalic());
    const QTextCharFormat fn = edit.document()->findBlockByNumber(2).begin().fragment().charFormat();
    EXPECT_EQ(fn.foreground().color(), QColor(0xC7, 0x42, 0x00));
    EXPECT_TRUE(fn.fontItalic());
    EXPECT_NE(fn.fontWeight(), QFont::Bold);
    const QTextCharFormat fs = edit.document()->findBlockByNumber(3).begin().fragment().charFormat();
    // The header title is black.
    EXPECT_EQ(fs.foreground().color(), QColor(0, 0, 0));

    TailleTexteRichEdit(&edit, 10);
    // ModifierTailleRichEdit returns the new size and applies it to the whole text. It leaves the
    // cursor at 0 with no selection.
    EXPECT_EQ(ModifierTailleRichEdit(&edit, false), 9);
    EXPECT_EQ(edit.document()->findBlockByNumber(4).begin().fragment().charFormat().fontPointSize(), 9);
    EXPECT_EQ(edit.textCursor().position(), 0);
    EXPECT_FALSE(edit.textCursor().hasSelection());
    EXPECT_EQ(ModifierTailleRichEdit(&edit, true), 10);
    TailleTexteRichEdit(&edit, 1);
    // From size 1, a decrease still returns 1.
    EXPECT_EQ(ModifierTailleRichEdit(&edit, false), 1);
}
