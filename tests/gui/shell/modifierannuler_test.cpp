// An object changed through its dialog, then Ctrl+Z, as a user does it in
// the main window: the undo step names the objects the dialog changes, so
// undoing gives back the document as it was, on every sheet.

#include "../controls/boitemodale.h"
#include "fenetrevierge.h"

#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/instantaneobjets.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/labele.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/dialogs/objects/dlglabel.h"
#include "gui/docwindow/recherche.h"
#include "support/environnement.h"
#include "support/tempdir.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ModifierPuisAnnuler : public FenetreVierge {
protected:
    TempDir dir;
    Environnement env;

    void SetUp() override
    {
        // The dialogs keep their state in the user's settings: a home of the test's own.
        env.Fixer("HOME", dir.Chemin(QStringLiteral("home")).toUtf8());
        env.Fixer("XDG_CONFIG_HOME", dir.Chemin(QStringLiteral("config")).toUtf8());
        ASSERT_NO_FATAL_FAILURE(FenetreVierge::SetUp());
        child->TimerCompteur->stop();
    }

    TSchema& Sch() const { return *child->Doc().Sch; }
    QWidget* Surface() const { return child->SB->viewport(); }
    QStringList Lignes() const
    {
        QStringList l;
        Sch().EcrireLignes(l);
        return l;
    }
    // A pixel where the search finds the label.
    QPoint SurLabel(const TLabele* AL) const
    {
        const TRecherche r(Sch(), *child);
        const TPoint c = child->ModeleVersEcran(AL->Pos());
        for (int d = 0; d <= 60; ++d)
            for (int dx = -d; dx <= d; ++dx)
                for (int dy = -d; dy <= d; ++dy) {
                    const TPoint ps{c.X + dx, c.Y + dy};
                    if (r.ChercherLabel(child->EcranVersModele(ps, ga50)) == AL)
                        return {ps.X, ps.Y};
                }
        ADD_FAILURE() << "the label is not found on the screen";
        return {c.X, c.Y};
    }
};

TEST_F(ModifierPuisAnnuler, UnLabelRenommeDansSonDialogueEstRenduParCtrlZ)
{
    // Two sheets; the label of the shown sheet takes the text of one of the
    // other sheet, which the dialog is asked to give its font, and a third
    // label is left alone.
    Sch().ListFo.Add(new TFolio(QStringLiteral("Feuille 2"), QStringLiteral("02"), 1, 3));
    const int feuille = Sch().Dive.FActif;
    const int autre = feuille == 0 ? 1 : 0;
    const TPoint p = child->EcranVersModele({300, 250}, gaAccro);
    Sch().ListF.Add(new TFilBus({p.X - 2000, p.Y}, {p.X + 2000, p.Y}, TTipeBusFil::fil, feuille));
    auto* label = new TLabele(p, QStringLiteral("HORLOGE"), la_sim, 400);
    label->SetFolio(feuille);
    Sch().ListLa.Add(label);
    // In the order of their texts, which the dialog gives the list.
    auto* laisse = new TLabele(p, QStringLiteral("RESET"), la_sim, 250);
    laisse->SetFolio(autre);
    Sch().ListLa.Add(laisse);
    auto* loin = new TLabele(p, QStringLiteral("SORTIE"), la_sim, 250);
    loin->SetFolio(autre);
    Sch().ListLa.Add(loin);
    child->Rafraichir(false);
    QApplication::processEvents();
    const QStringList avant = Lignes();

    // A double-click gives the modify tool; a press on the label opens its dialog.
    OptionCAO.Souris.DCModifier = true;
    QTest::mouseDClick(Surface(), Qt::LeftButton, {}, QPoint(40, 40));
    ASSERT_EQ(child->Mode, mModifier);
    bool ouvert = false;
    QuandModale([&ouvert](QWidget* w) {
        auto* d = qobject_cast<TDlg103*>(w);
        ASSERT_NE(d, nullptr);
        ouvert = true;
        d->Edit1->setText(QStringLiteral("SORTIE"));
        d->findChild<QCheckBox*>(QStringLiteral("CBApp1"))->setChecked(true);
        QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(Surface(), Qt::LeftButton, {}, SurLabel(label));
    ASSERT_TRUE(ouvert);
    ASSERT_TRUE(Sch().ListLa.IsDansListe(label));
    EXPECT_EQ(label->Text, QStringLiteral("SORTIE"));
    EXPECT_EQ(loin->Police, label->Police) << "the label of the same text on the other sheet takes the font";
    EXPECT_NE(Lignes(), avant);
    const TAnnuler& annuler = *child->Doc().Annuler;
    EXPECT_NE(dynamic_cast<const TInstantaneObjets*>(annuler.Old(0).Ob.get()), nullptr)
        << "the dialog's step copies its labels alone";
    QAction* annulerAction = mdi->Action(QStringLiteral("MAnnuler"));
    ASSERT_TRUE(annulerAction->isEnabled());

    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    QWidget* cible = QApplication::focusWidget() ? QApplication::focusWidget() : child;
    QTest::keyClick(cible, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lignes(), avant);
    EXPECT_FALSE(annulerAction->isEnabled());
    ASSERT_EQ(Sch().ListLa.Count(), 3);
    EXPECT_EQ(Sch().ListLa.Label(0)->Text, QStringLiteral("HORLOGE"));
    EXPECT_EQ(Sch().ListLa.Label(1), laisse) << "the label left alone is the very one, moved back";
}

} // namespace
