// The text dialog's text box, typed in with the keyboard: what the user
// types is what is placed, whatever the box's list of recent texts holds.

#include "gui/dialogs/objects/dlgtexte.h"

#include "core/foundation/options.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/editing/textesrecents.h"
#include "core/model/objects/texte.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SaisieTexte : public ::testing::Test {
protected:
    TempDir dir;
    RecordingSink sink;
    TSchema sch;
    TAnnuler annuler{TAnnuler::NiveauMin};

    void SetUp() override
    {
        InitOption(OptionCAO);
        sch.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 3));
        TextesRecents = {};
    }
    void TearDown() override { TextesRecents = {}; }
    TSauverEtape Sauver()
    {
        return [this](const QString& op) { return std::make_unique<TEtapeEdition>(sch, annuler, op, [] {}); };
    }
    QString Dialogues() const { return dir.Chemin(QStringLiteral("dialogues.ini")); }
};

// "Feuille deux" placed once is in the list; "FEUILLE DEUX" typed after it
// stays as typed when the box is left by Tab or closed by Enter, and is
// what the dialog places.
TEST_F(SaisieTexte, TypedTextKeepsItsCaseBesideARecentTextOfOtherCase)
{
    struct Cas {
        const char* nom;
        Qt::Key touche;
    };
    const Cas cas[] = {{"Tab", Qt::Key_Tab}, {"Enter", Qt::Key_Return}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TextesRecents[0] = QStringLiteral("Feuille deux");
        TTexte t;
        TModeleDlgTexte m(sch, t, aPlacer);
        TDlg105 d(m, Sauver(), nullptr, Dialogues());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        QApplication::setActiveWindow(&d);
        ASSERT_GE(d.Edit1->findText(QStringLiteral("Feuille deux")), 0);
        QLineEdit* saisie = d.Edit1->lineEdit();
        ASSERT_NE(saisie, nullptr);
        saisie->setFocus();
        saisie->selectAll();
        QTest::keyClicks(saisie, QStringLiteral("FEUILLE DEUX"));
        EXPECT_EQ(d.Edit1->currentText(), QStringLiteral("FEUILLE DEUX"));
        QTest::keyClick(saisie, c.touche);
        EXPECT_EQ(d.Edit1->currentText(), QStringLiteral("FEUILLE DEUX"));
        // The list keeps its one entry: nothing typed was put in or over it.
        ASSERT_EQ(d.Edit1->count(), 1);
        EXPECT_EQ(d.Edit1->itemText(0), QStringLiteral("Feuille deux"));
        if (d.isVisible())
            QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(t.Text[0], QStringLiteral("FEUILLE DEUX"));
    }
}

} // namespace
