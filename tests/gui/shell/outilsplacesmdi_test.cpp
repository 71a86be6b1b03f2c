// "Placer une zone de texte" and "Placer une note" from the main window's
// buttons: the button opens the object's dialog, its OK gives the placing
// tool, a click in the sheet drops the object with the dialog's values;
// Cancel places nothing and leaves the button up.

#include "fenetrevierge.h"
#include "gui/shell/mdi.h"

#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "core/model/objects/zonenote.h"
#include "core/model/objects/zonetexte.h"
#include "gui/controls/comboboxcolor.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/dialogs/objects/dlgnote.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/objects/dlgzonetexte.h"
#include "gui/docwindow/child.h"
#include "support/environnement.h"
#include "support/fenetresdocument.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

class PlacerDepuisLesBoutons : public FenetreVierge {
protected:
    TempDir config;
    Environnement env;

    void SetUp() override
    {
        // The dialogs keep their state in the user's settings: a folder of the test's own.
        env.Fixer("XDG_CONFIG_HOME", config.Dossier().toLocal8Bit());
        ASSERT_NO_FATAL_FAILURE(FenetreVierge::SetUp());
        // A blank document may start as changed; the tests look at what they change.
        child->Doc().Dirty = false;
    }
    void TearDown() override
    {
        ExecuterDialogue = ExecuterDialogueModal;
        FenetreVierge::TearDown();
    }

    // The dialog of the button answers through AReponse, which fills it and
    // says whether to press OK; the name of the dialog's class is recorded.
    template <typename Dlg>
    void Repondre(std::function<bool(Dlg&)> AReponse, int& AOuverts)
    {
        ExecuterDialogue = [AReponse, &AOuverts](QDialog& d) {
            auto* dlg = dynamic_cast<Dlg*>(&d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(QDialog::Rejected);
            ++AOuverts;
            dlg->show();
            auto* boutons = dlg->template findChild<QDialogButtonBox*>();
            const bool ok = AReponse(*dlg);
            QTest::mouseClick(boutons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
            return dlg->result();
        };
    }
    void Cliquer(QPoint p) { QTest::mouseClick(child->SB->viewport(), Qt::LeftButton, {}, p); }
    QAction* Annuler() const { return mdi->Action(QStringLiteral("MAnnuler")); }
    TPoint Modele(QPoint p) const { return child->EcranVersModele({p.x(), p.y()}, gaAccro); }
};

TEST_F(PlacerDepuisLesBoutons, TextZoneFromItsDialogThenOneClickPerCopy)
{
    QAction* bouton = mdi->Action(QStringLiteral("dxBB910"));
    ASSERT_TRUE(bouton->isEnabled());
    int ouverts = 0;
    Repondre<TDlg131>(
        [](TDlg131& d) {
            d.Memo->setPlainText(QStringLiteral("Alimentation\n5 V"));
            return true;
        },
        ouverts);
    bouton->trigger();
    EXPECT_EQ(ouverts, 1);
    EXPECT_TRUE(bouton->isChecked());
    EXPECT_EQ(child->Mode, mZoneTexteNew);

    Cliquer({150, 200});
    Cliquer({400, 260});
    ASSERT_EQ(child->Doc().Sch->ListZt.Count(), 2);
    const TZoneTexte& z = *child->Doc().Sch->ListZt.Zone(0);
    EXPECT_EQ(z.Line, (QStringList{QStringLiteral("Alimentation"), QStringLiteral("5 V")}));
    EXPECT_EQ(z.Pos, Modele({150, 200}));
    EXPECT_EQ(z.Folio(), child->Doc().Sch->Dive.FActif);
    EXPECT_EQ(child->Doc().Sch->ListZt.Zone(1)->Pos, Modele({400, 260}));
    EXPECT_TRUE(child->Doc().Dirty);
    EXPECT_EQ(Annuler()->text(), QStringLiteral("Annuler: Nouvelle zone de texte"));

    // Pressed again while down, it comes up and the tool ends, without a
    // question.
    bouton->trigger();
    EXPECT_EQ(ouverts, 1);
    EXPECT_FALSE(bouton->isChecked());
    EXPECT_EQ(child->Mode, mNul);
    // Pressed once more, it asks again; Cancel: nothing more, the tool ends
    // and its button comes up.
    Repondre<TDlg131>([](TDlg131& d) {
        d.Memo->setPlainText(QStringLiteral("jamais"));
        return false;
    }, ouverts);
    bouton->trigger();
    EXPECT_EQ(ouverts, 2);
    EXPECT_FALSE(bouton->isChecked());
    EXPECT_EQ(child->Mode, mNul);
    Cliquer({300, 300});
    EXPECT_EQ(child->Doc().Sch->ListZt.Count(), 2);
}

TEST_F(PlacerDepuisLesBoutons, NoteFromItsDialogAndNothingOnCancel)
{
    QAction* bouton = mdi->Action(QStringLiteral("dxBB912"));
    ASSERT_TRUE(bouton->isEnabled());
    int ouverts = 0;
    Repondre<TDlgNote>([](TDlgNote&) { return false; }, ouverts);
    bouton->trigger();
    EXPECT_EQ(ouverts, 1);
    EXPECT_FALSE(bouton->isChecked());
    EXPECT_FALSE(child->Doc().Dirty);
    Cliquer({200, 200});
    EXPECT_EQ(child->Doc().Sch->ListZn.Count(), 0);
    EXPECT_FALSE(Annuler()->isEnabled());

    Repondre<TDlgNote>(
        [](TDlgNote& d) {
            d.Edit1->setText(QStringLiteral("Revue"));
            d.Memo->setPlainText(QStringLiteral("R12 à vérifier"));
            return true;
        },
        ouverts);
    bouton->trigger();
    EXPECT_EQ(ouverts, 2);
    EXPECT_TRUE(bouton->isChecked());
    Cliquer({220, 180});
    ASSERT_EQ(child->Doc().Sch->ListZn.Count(), 1);
    const TZoneNote& n = *child->Doc().Sch->ListZn.Note(0);
    EXPECT_EQ(n.Line, QStringList{QStringLiteral("R12 à vérifier")});
    EXPECT_EQ(n.Note.Titre.Text, QStringLiteral("Revue"));
    EXPECT_EQ(n.Pos, Modele({220, 180}));
    EXPECT_EQ(Annuler()->text(), QStringLiteral("Annuler: Nouvelle note"));
    // A right press ends the tool.
    QTest::mouseClick(child->SB->viewport(), Qt::RightButton, {}, QPoint(220, 180));
    EXPECT_EQ(child->Mode, mNul);
    EXPECT_FALSE(bouton->isChecked());
    EXPECT_EQ(child->Doc().Sch->ListZn.Count(), 1);
}

} // namespace
