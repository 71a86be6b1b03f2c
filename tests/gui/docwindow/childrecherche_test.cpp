// The document window's searches and lists: the object search highlights
// what it found, the object list deletes an object the window was still
// pointing at.

#include "core/model/document/schema.h"
#include "core/model/symbols/symbole.h"
#include "gui/controls/autocompleteedit.h"
#include "gui/controls/saisienombre.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/search/deleteobjectdialog.h"
#include "gui/dialogs/search/objectlistdialog.h"
#include "gui/dialogs/search/objectsearchdialog.h"
#include "gui/dialogs/search/savelistdialog.h"

#include "fenetretest.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>

namespace {

class RechercheFenetre : public FenetreOuverte {
protected:
    void TearDown() override
    {
        // Tests here replace ExecuterDialogue with lambdas that capture the test's locals by
        // reference. Putting the modal runner back before the base teardown means no later dialog
        // calls a lambda whose captures are gone.
        ExecuterDialogue = ExecuterDialogueModal;
        FenetreOuverte::TearDown();
    }
};

TEST_F(RechercheFenetre, ObjectListDeletesWhatTheWindowStillHighlights)
{
    TRecordListSch r;
    child->Doc().Sch->GarderSelonFolio(r, child->Doc().Sch->Dive.FActif);
    ASSERT_GT(r.ListS.Count(), 0);
    // s is kept only as an address, to compare once the symbol is freed; it is never dereferenced
    // after the deletion.
    const TObjet* s = r.ListS.Symbole(0);
    // The same symbol is both highlighted and held in S1_mem, so the deletion has to clear two
    // references the window keeps to it.
    child->Doc().Brille.LSym.Add(r.ListS.Symbole(0));
    child->S1_mem = r.ListS.Symbole(0);
    const int avant = child->Doc().Sch->ListS.Count();
    QStringList vus;
    // The list dialog (107) deletes its current object and is accepted. Dialog 110 gets its first
    // radio button and the number 0. Any other dialog is rejected. vus records the order in which
    // they came.
    ExecuterDialogue = [&vus](QDialog& d) {
        if (auto* d107 = dynamic_cast<TDlg107*>(&d)) {
            vus << QStringLiteral("107");
            d107->show();
            d107->SupprimerObjet();
            d107->accept();
            return d107->result();
        }
        if (auto* d110 = dynamic_cast<TDlg110*>(&d)) {
            vus << QStringLiteral("110");
            d110->show();
            EXPECT_TRUE(d110->RB[0]->isEnabled());
            d110->RB[0]->click();
            d110->SN1->SetValeurI(0);
            d110->accept();
            return d110->result();
        }
        return int(QDialog::Rejected);
    };
    // The confirmation box is answered yes in advance; its text names symbol 0.
    sink.Repondre(mrYes);
    child->MenuListeC();
    EXPECT_EQ(vus, (QStringList{QStringLiteral("107"), QStringLiteral("110")}));
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_EQ(sink.messages.first().texte, QStringLiteral("Supprimer le symbole n° 0 ?"));
    EXPECT_EQ(child->Doc().Sch->ListS.Count(), avant - 1);
    EXPECT_FALSE(child->Doc().Brille.LSym.IsDansListe(s));
    EXPECT_EQ(child->S1_mem, nullptr);
    EXPECT_TRUE(child->Doc().Dirty);
    // The deletion is an undoable step: undoing it below brings the count back to avant.
    EXPECT_TRUE(hote.annuler.contains(QStringLiteral("Supprimer le symbole n° 0")));
    // A repaint after it reads nothing freed.
    child->Rafraichir(false);
    child->MenuEditionAnnuler(true);
    EXPECT_EQ(child->Doc().Sch->ListS.Count(), avant);
}

TEST_F(RechercheFenetre, ReportOfANeverSavedDocumentWritesNothing)
{
    // A new document is named without a folder, as the program names it; its
    // report would land in whatever folder the program runs from.
    TempDir courant;
    const QString avant = QDir::currentPath();
    // Any file the report writes relative to the current folder lands in courant, which is listed
    // at the end and must stay empty.
    ASSERT_TRUE(QDir::setCurrent(courant.Chemin(QString())));
    auto* nouveau = new TChild(hote, 1, QStringLiteral("Schéma 7"), QString(), true);
    zone.addSubWindow(nouveau)->setAttribute(Qt::WA_DeleteOnClose);
    nouveau->show();
    QStringList vus;
    ExecuterDialogue = [&vus](QDialog& d) {
        if (auto* d107 = dynamic_cast<TDlg107*>(&d)) {
            d107->show();
            // Clicking SB2 asks for the report. For this never-saved document the window must stop
            // with a message before dialog 111 is shown, so vus stays empty.
            QTest::mouseClick(d107->SB2, Qt::LeftButton);
            d107->accept();
            return d107->result();
        }
        if (auto* d111 = dynamic_cast<TDlg111*>(&d)) {
            vus << QStringLiteral("111");
            d111->CB2->setChecked(false);
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };
    nouveau->MenuListeC();
    const QStringList ecrits = QDir(courant.Chemin(QString())).entryList(QDir::Files);
    // The current folder is restored before any check, so a failing expectation does not leave
    // later tests running in the temporary folder.
    QDir::setCurrent(avant);
    EXPECT_TRUE(ecrits.isEmpty()) << ecrits.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(vus.isEmpty()) << "nothing to choose for a report that cannot be written";
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_TRUE(sink.messages.last().texte.contains(QStringLiteral("jamais été sauvé")));
    // Dirty is cleared so the new document holds no pending change when the test ends.
    nouveau->Doc().Dirty = false;
}

TEST_F(RechercheFenetre, FoundLabelsAreHighlightedOnTheirSheet)
{
    ASSERT_NE(child->Doc().Sch->ListLa.LabelExiste(QStringLiteral("NET2")), nullptr);
    // The sheet holding NET2 is where the search must bring the window.
    const int folio = child->Doc().Sch->ListLa.LabelExiste(QStringLiteral("NET2"))->Folio();
    ExecuterDialogue = [](QDialog& d) {
        auto* d121 = dynamic_cast<TDlg121*>(&d);
        if (!d121)
            return int(QDialog::Rejected);
        d121->show();
        d121->ChoisirPage(1);
        // A prefix is not a label: the dialog stays.
        d121->ACELab->setText(QStringLiteral("NET"));
        d121->accept();
        EXPECT_NE(d121->result(), QDialog::Accepted);
        // The exact name then closes the dialog with Accepted and selects the label.
        d121->ACELab->setText(QStringLiteral("NET2"));
        d121->accept();
        return d121->result();
    };
    child->Btn_Chercher();
    ASSERT_FALSE(sink.messages.isEmpty());
    // The refused prefix is the first message told, before the successful search.
    EXPECT_EQ(sink.messages.first().texte, QStringLiteral("NET: Ce label est introuvable."));
    EXPECT_EQ(child->Doc().Sch->Dive.FActif, folio);
    ASSERT_EQ(child->Doc().Brille.LLab.Count(), 1);
    EXPECT_EQ(child->Doc().Brille.LLab.Item<TLabele>(0)->Text, QStringLiteral("NET2"));
}

TEST_F(RechercheFenetre, WithoutSymbolsNothingToFind)
{
    // Index 0 each time: each FreeDelete shifts the rest down, so the loop ends only when the list
    // is empty.
    while (child->Doc().Sch->ListS.Count() > 0)
        child->Doc().Sch->ListS.FreeDelete(0);
    bool ouvert = false;
    // Any dialog opening would set ouvert; with no symbols the search must answer with a message
    // instead.
    ExecuterDialogue = [&ouvert](QDialog&) {
        ouvert = true;
        return int(QDialog::Rejected);
    };
    child->Btn_Chercher();
    EXPECT_FALSE(ouvert);
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_EQ(sink.messages.first().texte, QStringLiteral("Aucun symbole sur ce schéma."));
}

} // namespace
