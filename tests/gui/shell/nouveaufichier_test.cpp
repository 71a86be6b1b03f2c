/*
 * Tests for the new-file dialog TDlg119 and for the main window building documents from it. The
 * fixture copies one template into a temporary folder under two names and points the templates
 * folder setting at that folder. Each test then builds the dialog on that folder and checks its
 * template list, refusals on OK, previews, sheet navigation, printer page shape and label colours;
 * refusal texts are read from the RecordingSink. Tests that open documents clear Dirty on every
 * window before they end.
 */
#include "gui/shell/nouveaufichier.h"

#include "../controls/boitemodale.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "gui/docwindow/child.h"
#include "gui/shell/mdi.h"
#include "support/fenetresdocument.h"
#include "support/imprimantea4.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class NouveauFichier : public ::testing::Test {
protected:
    TempDir dir;
    RecordingSink sink;
    // Folder of the copied templates, ending in a slash so that file names can be appended
    // directly, as in modeles + "normal.qm5".
    QString modeles;

    void SetUp() override
    {
        InitOption(OptionCAO);
        OptionCAO.AfficherApercuMDI = false;
        modeles = dir.Dossier() + QStringLiteral("/modeles/");
        QDir().mkpath(modeles);
        // One template file under two names, so the list has two entries whose order the test can
        // check.
        ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("documents/modele.qm5")),
                                modeles + QStringLiteral("normal.qm5")));
        ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("documents/modele.qm5")),
                                modeles + QStringLiteral("autre.qm5")));
        // TearDown clears this setting again so that later tests do not find a folder that no
        // longer exists.
        DossierCAO.QV_RepMod = modeles;
    }
    void TearDown() override { DossierCAO.QV_RepMod.clear(); }
};

TEST_F(NouveauFichier, ListsTheTemplatesAndStartsWithoutSelection)
{
    TDlg119 dlg(modeles, false);
    EXPECT_FALSE(dlg.ErreurDossierModele);
    // Two entries, with autre.qm5 first; normal.qm5 is row 1, which the end of this test relies
    // on.
    ASSERT_EQ(dlg.FLB->count(), 2);
    EXPECT_EQ(dlg.FLB->item(0)->text(), QStringLiteral("autre.qm5"));
    // The default template choice (RB2) is in force yet no list entry is chosen, so ModeleChoisi
    // is empty.
    EXPECT_TRUE(dlg.ModeleChoisi().isEmpty());
    EXPECT_EQ(dlg.Label5b->text(), QStringLiteral("Modèle présent"));
    EXPECT_TRUE(dlg.RB2->isChecked());
    // The template list without a selection refuses OK.
    dlg.RB3->click();
    EXPECT_EQ(dlg.LabIm1->text(), QStringLiteral("Il faut sélectionner un modèle"));
    // The label shows the reason without a period, while the message sent to the sink ends with
    // one.
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Il faut sélectionner un modèle."));
    // A click on a line chooses the list.
    dlg.RB1->click();
    dlg.FLB->setCurrentRow(1);
    // setCurrentRow does not emit itemClicked, so the test emits it itself to act as a click; the
    // click is what moves the choice from RB1 to RB3.
    emit dlg.FLB->itemClicked(dlg.FLB->item(1));
    EXPECT_TRUE(dlg.RB3->isChecked());
    EXPECT_FALSE(dlg.RB1->isChecked());
    EXPECT_EQ(dlg.ModeleChoisi(), modeles + QStringLiteral("normal.qm5"));
}

TEST_F(NouveauFichier, AMissingFolderDisablesTheTemplates)
{
    TDlg119 dlg(dir.Dossier() + QStringLiteral("/absent/"), false);
    EXPECT_TRUE(dlg.ErreurDossierModele);
    EXPECT_FALSE(dlg.RB2->isEnabled());
    EXPECT_FALSE(dlg.FLB->isEnabled());
    // The list still holds two lines even with no folder; only the first, the error text, is
    // checked here.
    ASSERT_EQ(dlg.FLB->count(), 2);
    EXPECT_EQ(dlg.FLB->item(0)->text(), QStringLiteral("Erreur: Dossier inexistant"));
    EXPECT_EQ(dlg.Label5b->text(), QStringLiteral("Modèle absent"));
    dlg.RB3->click();
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.endsWith(QStringLiteral(": Dossier inexistant")));
}

TEST_F(NouveauFichier, TheMainWindowCreatesWhatWasChosen)
{
    TMDI mdi(false);
    mdi.show();
    {
        TDlg119 dlg(modeles, false);
        // RB4, the blank template, gives a document of type tfModele whose name uses the "Modèle"
        // counter.
        dlg.RB4->click();
        mdi.NouveauSelonDialogue(dlg);
    }
    ASSERT_EQ(mdi.Fenetres().size(), 1);
    EXPECT_EQ(mdi.Fenetres()[0]->Doc().TypeDuFichier, tfModele);
    EXPECT_EQ(mdi.Fenetres()[0]->Doc().Sch->FileName, QStringLiteral("Modèle 0"));
    {
        TDlg119 dlg(modeles, false);
        // No click: RB2, the default template, is still checked, so this builds "Schéma 0".
        mdi.NouveauSelonDialogue(dlg); // the default template
        dlg.RB3->click();
        dlg.FLB->setCurrentRow(0);
        mdi.NouveauSelonDialogue(dlg);
        // The list without a selection opens nothing; the counter moves all the same.
        dlg.FLB->clearSelection();
        // With nothing selected no window opens, but the counter still moves, so the next blank
        // sheet is "Schéma 3", not "Schéma 2".
        mdi.NouveauSelonDialogue(dlg);
        dlg.RB1->click();
        mdi.NouveauSelonDialogue(dlg);
    }
    // Four windows: the blank template, the default template, list row 0 and the blank sheet.
    ASSERT_EQ(mdi.Fenetres().size(), 4);
    EXPECT_EQ(mdi.Fenetres()[1]->Doc().Sch->FileName, QStringLiteral("Schéma 0"));
    EXPECT_EQ(mdi.Fenetres()[2]->Doc().Sch->FileName, QStringLiteral("Schéma 1"));
    EXPECT_EQ(mdi.Fenetres()[3]->Doc().Sch->FileName, QStringLiteral("Schéma 3"));
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(mdi.Fenetres()[i]->Doc().TypeDuFichier, tfSchema);
        EXPECT_TRUE(mdi.Fenetres()[i]->Doc().NewFile);
    }
    for (TChild* c : Enfants(mdi.Fenetres()))
        c->Doc().Dirty = false;
}

// Fichier > Nouveau from a template: the new document is not changed (no
// question on closing it), yet "Sauver" is there for it and asks for a name.
TEST_F(NouveauFichier, ADocumentFromATemplateCanBeSavedAndAsksForAName)
{
    TMDI mdi(false);
    mdi.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mdi));
    bool choisi = false;
    // The handler answers the dialog that ComFichierNouveau opens; any other modal widget is
    // rejected and the test fails.
    QuandModale([&choisi](QWidget* w) {
        auto* dlg = dynamic_cast<TDlg119*>(w);
        if (!dlg) {
            ADD_FAILURE() << "the new-file dialog did not open";
            qobject_cast<QDialog*>(w)->reject();
            return;
        }
        // The click lands 8 pixels in, on the radio's round, as the colour test below explains.
        QTest::mouseClick(dlg->RB3, Qt::LeftButton, {}, QPoint(8, dlg->RB3->height() / 2));
        const QList<QListWidgetItem*> l = dlg->FLB->findItems(QStringLiteral("normal.qm5"), Qt::MatchExactly);
        ASSERT_EQ(l.size(), 1);
        QTest::mouseClick(dlg->FLB->viewport(), Qt::LeftButton, {}, dlg->FLB->visualItemRect(l[0]).center());
        QTest::mouseClick(dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        choisi = true;
    });
    mdi.Action(QStringLiteral("ComFichierNouveau"))->trigger();
    // Checks that the handler really ran before the test reads the windows.
    ASSERT_TRUE(choisi);
    ASSERT_EQ(mdi.Fenetres().size(), 1);
    EXPECT_TRUE(mdi.Fenetres()[0]->Doc().NewFile);
    // A document from a template starts unchanged, yet Sauver below is still enabled for it.
    EXPECT_FALSE(mdi.Fenetres()[0]->Doc().Dirty);
    QAction* sauver = mdi.Action(QStringLiteral("ComFichierSauver"));
    ASSERT_NE(sauver, nullptr);
    EXPECT_TRUE(sauver->isEnabled());

    // "Sauver" runs Save As: its dialog opens (cancelled here).
    QString titre;
    QuandModale([&titre](QWidget* w) {
        titre = w->windowTitle();
        qobject_cast<QDialog*>(w)->reject();
    });
    sauver->trigger();
    // Sauver on a new document runs Save As, which is seen here from its dialog's title.
    EXPECT_EQ(titre, QStringLiteral("Sauver sous"));
    for (TChild* c : Enfants(mdi.Fenetres()))
        c->Doc().Dirty = false;
}

} // namespace

namespace {

TEST_F(NouveauFichier, PreviewsTheTemplateSheetsWithWrappingNavigation)
{
    // A three-sheet document copied as a third template; it comes after autre and normal, at row
    // 2.
    ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("documents/complet.qv5")), modeles + QStringLiteral("trois.qm5")));
    TDlg119 dlg(modeles, false);
    // The default template is previewed at once, without navigation.
    ASSERT_NE(dlg.SchApercu(), nullptr);
    EXPECT_FALSE(dlg.ImAp->pixmap().isNull());
    // The default template has one sheet, so the sheet navigation stays hidden.
    EXPECT_TRUE(dlg.PanFolio->isHidden());
    ASSERT_EQ(dlg.FLB->item(2)->text(), QStringLiteral("trois.qm5"));
    dlg.FLB->setCurrentRow(2);
    emit dlg.FLB->itemClicked(dlg.FLB->item(2));
    ASSERT_NE(dlg.SchApercu(), nullptr);
    ASSERT_EQ(dlg.SchApercu()->ListFo.Count(), 3);
    EXPECT_FALSE(dlg.PanFolio->isHidden());
    EXPECT_EQ(dlg.LabFolio->text(), QStringLiteral("Feuille: 1 / 3"));
    dlg.SB1->click();
    // SB1 from sheet 1 wraps round to the last sheet, 3.
    EXPECT_EQ(dlg.LabFolio->text(), QStringLiteral("Feuille: 3 / 3"));
    dlg.SB2->click();
    // SB2 from sheet 3 wraps forward to sheet 1.
    EXPECT_EQ(dlg.LabFolio->text(), QStringLiteral("Feuille: 1 / 3"));
    // A blank template previews one sheet.
    dlg.RB4->click();
    ASSERT_NE(dlg.SchApercu(), nullptr);
    EXPECT_EQ(dlg.SchApercu()->ListFo.Count(), 1);
    EXPECT_TRUE(dlg.PanFolio->isHidden());
    // A blank sheet previews no document.
    dlg.RB1->click();
    // A blank sheet gives no preview document at all, where the blank template gives a one-sheet
    // one.
    EXPECT_EQ(dlg.SchApercu(), nullptr);
}

// Clicking a template of several sheets brings the sheet navigation: the
// dialog keeps its size (OK stays under the mouse) and the navigation reads
// on the information panels' colour.
TEST_F(NouveauFichier, TheSheetNavigationComesWithoutMovingOK)
{
    ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("documents/complet.qv5")), modeles + QStringLiteral("trois.qm5")));
    TDlg119 dlg(modeles, false);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QAbstractButton* ok = dlg.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // Size and OK's place are taken before the click so that the panel's appearance can be shown
    // not to move them.
    const QSize taille = dlg.size();
    const QPoint placeOK = ok->mapTo(&dlg, QPoint(0, 0));
    ASSERT_TRUE(dlg.PanFolio->isHidden());

    const QList<QListWidgetItem*> l = dlg.FLB->findItems(QStringLiteral("trois.qm5"), Qt::MatchExactly);
    ASSERT_EQ(l.size(), 1);
    QTest::mouseClick(dlg.FLB->viewport(), Qt::LeftButton, {}, dlg.FLB->visualItemRect(l[0]).center());
    QCoreApplication::processEvents();
    ASSERT_TRUE(dlg.RB3->isChecked());
    ASSERT_TRUE(dlg.PanFolio->isVisible());
    EXPECT_EQ(dlg.LabFolio->text(), QStringLiteral("Feuille: 1 / 3"));
    EXPECT_EQ(dlg.size(), taille);
    EXPECT_EQ(ok->mapTo(&dlg, QPoint(0, 0)), placeOK);
    EXPECT_TRUE(dlg.PanFolio->autoFillBackground());
    // The navigation panel fills its own background with this colour instead of taking the
    // dialog's.
    EXPECT_EQ(dlg.PanFolio->palette().color(QPalette::Window), QColor(255, 170, 0));
}

} // namespace

namespace {

// No unprintable band on the right nor at the bottom.
TInfoImprimante ImprimanteA4Portrait()
{
    // A printer of A4 paper; its left margin comes out as 200 in the portrait case below.
    return ImprimanteA4(QPoint());
}

TEST(FormePage, ShapeLinesAndPageFromThePrinter)
{
    // Panel of 300 x 212; the page shape is scaled to fit inside it.
    const QSize panneau(300, 212);
    const TFormePage aucune = CalculerFormePage(TInfoImprimante{}, false, panneau);
    EXPECT_EQ(aucune.LigneA, QStringLiteral("Aucune imprimante connectée"));
    EXPECT_EQ(aucune.LigneB, QStringLiteral("Défaut: A4 / Portrait"));
    EXPECT_TRUE(aucune.LigneC.isEmpty());
    // With no printer the default A4 portrait page is used, with no margins.
    EXPECT_EQ(aucune.Taille, QSize(148, 212));
    EXPECT_EQ(aucune.Page.X, 21000);
    EXPECT_EQ(aucune.Page.Y, 29700);
    EXPECT_EQ(aucune.Page.mH + aucune.Page.mB + aucune.Page.mD + aucune.Page.mG, 0);

    const TFormePage portrait = CalculerFormePage(ImprimanteA4Portrait(), true, panneau);
    EXPECT_EQ(portrait.LigneA, QStringLiteral("Imprimante: Bureau"));
    EXPECT_EQ(portrait.LigneB, QStringLiteral("Portrait"));
    // Page sizes are in hundredths of a millimetre: 21002 reads as 210.02 mm.
    EXPECT_EQ(portrait.LigneC, QStringLiteral("210.02 x 297.01 mm"));
    // Portrait fills the height: 212 * 21002 / 29701 = 149 (integer division), giving 149 x 212.
    EXPECT_EQ(portrait.Taille, QSize(212 * 21002 / 29701, 212));
    EXPECT_EQ(portrait.Page.mG, 200);

    const TFormePage paysage = CalculerFormePage(ImprimanteA4Portrait(), false, panneau);
    EXPECT_EQ(paysage.LigneB, QStringLiteral("Paysage"));
    EXPECT_EQ(paysage.LigneC, QStringLiteral("297.01 x 210.02 mm"));
    // Landscape fills the width: 300 * 21002 / 29701 = 212, which still fits the panel's height of
    // 212.
    EXPECT_EQ(paysage.Taille, QSize(300, 300 * 21002 / 29701));
}

TEST_F(NouveauFichier, TheBlankSheetShowsThePrinterAndAShapeThatAClickTurns)
{
    TDlg119 dlg(modeles, false);
    dlg.show();
    // An empty printer info stands for no printer: no shape and no orientation pair are shown.
    dlg.SetImprimante(TInfoImprimante{});
    EXPECT_EQ(dlg.Label3->text(), QStringLiteral("( Aucune imprimante connectée )"));
    EXPECT_TRUE(dlg.Sh1->isHidden());
    EXPECT_TRUE(dlg.PanOrient->isHidden());
    dlg.SetImprimante(ImprimanteA4Portrait());
    EXPECT_EQ(dlg.Label3->text(), QStringLiteral("( Bureau [Bureau] )"));
    // The printer line is greyed until the blank sheet (RB1) is the choice in force.
    EXPECT_FALSE(dlg.Label3->isEnabled());
    dlg.RB1->click();
    EXPECT_TRUE(dlg.Label3->isEnabled());
    EXPECT_FALSE(dlg.Sh1->isHidden());
    EXPECT_TRUE(dlg.ImAp->isHidden());
    EXPECT_FALSE(dlg.PanOrient->isHidden());
    // The printer's own orientation is chosen.
    EXPECT_TRUE(dlg.RBPo->isChecked());
    EXPECT_EQ(dlg.LabSh1a->text(), QStringLiteral("Imprimante: Bureau"));
    EXPECT_EQ(dlg.LabSh1b->text(), QStringLiteral("Portrait"));
    EXPECT_GT(dlg.Sh1->height(), dlg.Sh1->width());
    EXPECT_EQ(dlg.Page.X, 21002);
    // A click on the shape turns the page: a left click, as on a link.
    for (const Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(dlg.Sh1, b, Qt::NoModifier, QPoint(5, 5));
        EXPECT_TRUE(dlg.RBPo->isChecked()) << b;
    }
    QTest::mouseClick(dlg.Sh1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(dlg.RBPa->isChecked());
    EXPECT_EQ(dlg.LabSh1b->text(), QStringLiteral("Paysage"));
    EXPECT_EQ(dlg.LabSh1c->text(), QStringLiteral("297.01 x 210.02 mm"));
    EXPECT_GT(dlg.Sh1->width(), dlg.Sh1->height());
    // Turning the page swaps its sides, so the width becomes the former height, 29701.
    EXPECT_EQ(dlg.Page.X, 29701);
    // So does the orientation pair.
    QTest::mouseClick(dlg.RBPo, Qt::LeftButton);
    EXPECT_EQ(dlg.LabSh1b->text(), QStringLiteral("Portrait"));
    // A template hides the shape again.
    dlg.RB2->click();
    // Leaving the blank sheet hides the shape and brings the preview image back.
    EXPECT_TRUE(dlg.Sh1->isHidden());
    EXPECT_FALSE(dlg.ImAp->isHidden());
}

} // namespace

// The default template's lines are red only while their choice is the one
// made; with another choice they are greyed as every line not in force.
TEST_F(NouveauFichier, TheDefaultTemplateLinesAreRedOnlyWhenChosen)
{
    TDlg119 dlg(modeles, false);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // Counts strongly red pixels (red above 200, green and blue below 80) in a label's rendering.
    const auto rouges = [](QWidget* w) {
        const QImage image = w->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        return n;
    };
    struct Choix {
        QRadioButton* bouton;
        bool rouge;
    };
    // The sequence returns to RB2 at the end to check that the red comes back after another
    // choice.
    for (const Choix& c : {Choix{dlg.RB1, false}, Choix{dlg.RB2, true}, Choix{dlg.RB3, false}, Choix{dlg.RB4, false},
                           Choix{dlg.RB2, true}}) {
        SCOPED_TRACE(c.bouton->objectName().toStdString());
        // On the round, which a wide button's middle may miss.
        QTest::mouseClick(c.bouton, Qt::LeftButton, {}, QPoint(8, c.bouton->height() / 2));
        ASSERT_TRUE(c.bouton->isChecked());
        for (QLabel* l : {dlg.Label5a, dlg.Label5b}) {
            // The default template's two lines are enabled and red only while RB2 is checked,
            // greyed otherwise.
            EXPECT_EQ(l->isEnabled(), c.rouge);
            EXPECT_EQ(rouges(l) > 0, c.rouge);
        }
    }
}
