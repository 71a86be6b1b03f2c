// Feuille > Nouvelle... and Feuille > Insérer... from the main window: once
// the dialog's OK has made the sheet, "Feuilles visibles" lists every sheet
// of the document in order, the new one ticked, and choosing an entry shows
// that sheet.

#include "fenetrevierge.h"
#include "gui/shell/mdi.h"
#include "gui/shell/toolfol.h"

#include "core/foundation/files.h"
#include "core/model/document/schema.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/sheets/nouveaufolio.h"
#include "gui/dialogs/sheets/renamesheetsdialog.h"
#include "gui/dialogs/sheets/sheetselectiondialog.h"
#include "gui/docwindow/child.h"
#include "support/cliccase.h"
#include "support/environnement.h"
#include "support/tempdir.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

class FeuillesVisibles : public FenetreVierge {
protected:
    TempDir config;
    Environnement env;

    void SetUp() override
    {
        env.Fixer("XDG_CONFIG_HOME", config.Dossier().toLocal8Bit());
        ASSERT_NO_FATAL_FAILURE(FenetreVierge::SetUp());
    }
    void TearDown() override
    {
        ExecuterDialogue = ExecuterDialogueModal;
        FenetreVierge::TearDown();
    }

    QMenu* Liste() const
    {
        for (QMenu* m : mdi->findChildren<QMenu*>())
            if (m->title() == QStringLiteral("Feuilles visibles"))
                return m;
        return nullptr;
    }
    QStringList Entrees() const
    {
        QStringList l;
        for (QAction* a : Liste()->actions())
            l << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
        return l;
    }
    // The command's dialog gets the name typed and, when inserting, the
    // position clicked with the sheet chosen; then its OK is pressed.
    void Commande(const char* ACommande, const QString& ANom, const char* APosition = nullptr, int AFolio = 0)
    {
        ExecuterDialogue = [=](QDialog& d) {
            auto* dlg = dynamic_cast<TDlgNouveauFolio*>(&d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(QDialog::Rejected);
            dlg->show();
            dlg->EditNom->setText(ANom);
            if (APosition) {
                CliquerCase(dlg->findChild<QRadioButton*>(QString::fromLatin1(APosition)));
                (QString::fromLatin1(APosition) == QStringLiteral("RB310") ? dlg->CB310 : dlg->CB320)
                    ->setCurrentIndex(AFolio);
            }
            QTest::mouseClick(dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return dlg->result();
        };
        mdi->Action(QString::fromLatin1(ACommande))->trigger();
    }
    // Ctrl+Z where the user's keys go: the main window active, its focused widget.
    void CtrlZ() const
    {
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
        QWidget* cible = QApplication::focusWidget() ? QApplication::focusWidget() : child;
        QTest::keyClick(cible, Qt::Key_Z, Qt::ControlModifier);
    }
};

TEST_F(FeuillesVisibles, TheListFollowsEveryNewAndInsertedSheet)
{
    ASSERT_NE(Liste(), nullptr);
    TSchema& sch = *child->Doc().Sch;
    const QString premiere = sch.TexteFolioPublic(0);
    ASSERT_EQ(Entrees(), QStringList{premiere + QStringLiteral(" *")});
    struct Cas {
        const char* commande;
        QString nom;
        const char* position;
        int folio;
        QStringList attendu;
    };
    const Cas cas[] = {
        {"ComFolioNouveau", QStringLiteral("Alim"), nullptr, 0, {premiere, QStringLiteral("2 - Alim *")}},
        {"ComFolioInserer", QStringLiteral("Entrées"), "RB310", 0,
         {QStringLiteral("1 - Entrées *"), QStringLiteral("2 - ") + sch.ListFo.Folio(0)->Nom, QStringLiteral("3 - Alim")}},
        {"ComFolioInserer", QStringLiteral("Sorties"), "RB320", 2,
         {QStringLiteral("1 - Entrées"), QStringLiteral("2 - ") + sch.ListFo.Folio(0)->Nom, QStringLiteral("3 - Alim"),
          QStringLiteral("4 - Sorties *")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom.toStdString());
        Commande(c.commande, c.nom, c.position, c.folio);
        EXPECT_EQ(Entrees(), c.attendu);
    }
    // An entry of the list shows its sheet.
    Liste()->actions()[1]->trigger();
    EXPECT_EQ(sch.Dive.FActif, 1);
    EXPECT_EQ(Entrees()[1], QStringLiteral("2 - ") + sch.ListFo.Folio(1)->Nom + QStringLiteral(" *"));
}

// Ctrl+Z of a new, a renamed or a deleted sheet: the list shows the sheets of
// the document brought back, not those of the step undone.
TEST_F(FeuillesVisibles, CtrlZBringsTheListBackWithTheSheets)
{
    ASSERT_NE(Liste(), nullptr);
    const QString premiere = child->Doc().Sch->TexteFolioPublic(0);
    Commande("ComFolioNouveau", QStringLiteral("Alim"));
    ASSERT_EQ(Entrees(), (QStringList{premiere, QStringLiteral("2 - Alim *")}));
    ASSERT_NO_FATAL_FAILURE(CtrlZ());
    EXPECT_EQ(child->Doc().Sch->ListFo.Count(), 1);
    EXPECT_EQ(Entrees(), QStringList{premiere + QStringLiteral(" *")}) << "a new sheet undone";

    Commande("ComFolioNouveau", QStringLiteral("Alim"));
    ExecuterDialogue = [](QDialog& d) {
        auto* r = dynamic_cast<TDlg101*>(&d);
        EXPECT_NE(r, nullptr);
        if (!r)
            return int(QDialog::Rejected);
        r->show();
        r->CAOGrid->item(1, 1)->setText(QStringLiteral("Sorties"));
        QTest::mouseClick(r->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return r->result();
    };
    mdi->Action(QStringLiteral("ComFolioRenommer"))->trigger();
    ASSERT_EQ(Entrees(), (QStringList{premiere, QStringLiteral("2 - Sorties *")}));
    ASSERT_NO_FATAL_FAILURE(CtrlZ());
    EXPECT_EQ(child->Doc().Sch->ListFo.Folio(1)->Nom, QStringLiteral("Alim"));
    EXPECT_EQ(Entrees(), (QStringList{premiere, QStringLiteral("2 - Alim *")})) << "a renaming undone";
    // The sheet palette reads the sheets brought back too, row for row.
    ASSERT_NE(mdi->ToolFol, nullptr);
    QStringList palette;
    for (int i = 0; i < mdi->ToolFol->LBToolFol->count(); ++i)
        palette << mdi->ToolFol->LBToolFol->item(i)->text();
    EXPECT_EQ(palette, (QStringList{premiere, QStringLiteral("2 - Alim")})) << "a renaming undone";

    // The second sheet ticked alone, then deleted.
    ExecuterDialogue = [](QDialog& d) {
        auto* s = dynamic_cast<TDlg115*>(&d);
        EXPECT_NE(s, nullptr);
        if (!s)
            return int(QDialog::Rejected);
        s->show();
        for (int i = 0; i < s->CLB->count(); ++i)
            s->CLB->item(i)->setCheckState(i == 1 ? Qt::Checked : Qt::Unchecked);
        QTest::mouseClick(s->BtnOK, Qt::LeftButton);
        return s->result();
    };
    sink.Repondre(mrYes);
    mdi->Action(QStringLiteral("ComFolioSupprimer"))->trigger();
    ASSERT_EQ(child->Doc().Sch->ListFo.Count(), 1);
    ASSERT_EQ(Entrees(), QStringList{premiere + QStringLiteral(" *")});
    ASSERT_NO_FATAL_FAILURE(CtrlZ());
    EXPECT_EQ(child->Doc().Sch->ListFo.Count(), 2);
    EXPECT_EQ(Entrees().size(), 2) << "a deletion undone";
    EXPECT_EQ(Entrees().value(1).left(8), QStringLiteral("2 - Alim"));
}

// A name that holds "&" reads as written in the menus that list the sheets,
// the windows and the recent files: the menu does not take it for the mark of
// a shortcut letter (which would also hide it).
TEST_F(FeuillesVisibles, NamesWithAnAmpersandReadAsWrittenInTheMenus)
{
    ASSERT_NE(Liste(), nullptr);
    Commande("ComFolioNouveau", QStringLiteral("Entrées & Sorties"));
    ASSERT_EQ(child->Doc().Sch->ListFo.Count(), 2);
    ASSERT_EQ(Liste()->actions().size(), 2);
    EXPECT_EQ(Liste()->actions()[1]->iconText(), QStringLiteral("2 - Entrées & Sorties"));

    const QString fichier = config.Dossier() + QStringLiteral("/R&D.qv5");
    mdi->ActualiserListeFenetre(child, fichier);
    QMenu* fenetres = nullptr;
    for (QAction* a : mdi->menuBar()->actions())
        if (a->text() == QStringLiteral("Fe&nêtre"))
            fenetres = a->menu();
    ASSERT_NE(fenetres, nullptr);
    emit fenetres->aboutToShow();
    // The entry may be shortened in its middle; its end and its status tip,
    // the whole path, read as written.
    QStringList entrees;
    QStringList chemins;
    for (QAction* a : fenetres->actions())
        if (a->property("fenetre").isValid() && !a->isSeparator()) {
            entrees << a->iconText();
            chemins << a->statusTip();
        }
    ASSERT_EQ(entrees.size(), 1);
    EXPECT_TRUE(entrees[0].endsWith(QStringLiteral("/R&D.qv5"))) << entrees[0].toStdString();
    EXPECT_EQ(chemins, QStringList{fichier});

    OptionCAO.ListeDernierFichier[1] = fichier;
    mdi->InitMenuFichier();
    QAction* recent = mdi->findChild<QAction*>(QStringLiteral("MenuF1"));
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->iconText(), QStringLiteral("1 ") + AbregerChemin50(fichier));
}

} // namespace
