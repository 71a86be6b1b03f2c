// The font entry where the label, bus-entry and wire numbering dialogs lay it
// out, used as a person uses it: pressed where it shows on the screen, the
// font dialog answered, and the font given by the dialog's OK.

#include "gui/dialogs/analysis/wirenumberingdialog.h"
#include "gui/dialogs/objects/dlgentreebus.h"
#include "gui/dialogs/objects/dlglabel.h"

#include "core/foundation/options.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/labele.h"
#include "gui/controls/dlgpolice.h"
#include "gui/controls/pagecontrol.h"
#include "gui/controls/saisienombre.h"
#include "gui/controls/saisiepolice.h"
#include "support/cliccase.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class PoliceDesDialogues : public ::testing::Test {
protected:
    TempDir dir;
    RecordingSink sink;
    TSchema sch;
    TAnnuler annuler{TAnnuler::NiveauMin};

    void SetUp() override
    {
        InitOption(OptionCAO);
        sch.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 3));
        // A wire for the wire numbering to number.
        sch.ListF.Add(new TFilBus({0, 0}, {2000, 0}, TTipeBusFil::fil, 0));
    }
    TSauverEtape Sauver()
    {
        return [this](const QString& op) { return std::make_unique<TEtapeEdition>(sch, annuler, op, [] {}); };
    }
    QString Etats() const { return dir.Chemin(QStringLiteral("dlg.ini")); }
};

// Presses the left button at the middle of the entry as the screen shows it:
// the press goes to whatever widget is there. When the font dialog opens, its
// height becomes AHauteur mm and OK closes it. Whether it opened.
bool ChoisirHauteur(TSaisiePolice& AEntree, const QString& AHauteur)
{
    const QPoint centre = AEntree.mapToGlobal(QPoint(AEntree.width() / 2, AEntree.height() / 2));
    QWidget* sous = QApplication::widgetAt(centre);
    if (!sous)
        return false;
    bool ouvert = false;
    QTimer attente;
    attente.setInterval(5);
    QObject::connect(&attente, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<TDlgPolice*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        attente.stop();
        ouvert = true;
        dlg->SNHauteur->E->setText(AHauteur);
        QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    });
    attente.start();
    QTest::mouseClick(sous, Qt::LeftButton, {}, sous->mapFromGlobal(centre));
    attente.stop();
    return ouvert;
}

// What each dialog makes of the font: the font its OK gave.
struct Ouvert {
    std::unique_ptr<QDialog> dialogue;
    TSaisiePolice* entree = nullptr;
    // Presses OK through the dialog's buttons; the font the object received.
    std::function<int()> HauteurApresOk;
};

} // namespace

TEST_F(PoliceDesDialogues, TheFontEntryShowsWholeAndItsPressChoosesTheFont)
{
    auto* autre = new TLabele(TPoint{0, 0}, QStringLiteral("GND"), la_sim, 300);
    sch.ListLa.Add(autre);
    TLabele label;
    TEntreBus entree(TPoint{0, 0}, TPoint{1000, 0}, QStringLiteral("D0"), 4);
    TModeleDlgLabel modeleLabel(sch, label, aPlacer);
    TModeleDlgEntreeBus modeleEntree(sch, entree, aPlacer);
    TModeleDlg133 modeleNumeros(sch);
    const auto ok = [](QDialog& d) {
        QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    struct Cas {
        const char* nom;
        std::function<Ouvert()> ouvrir;
    };
    const Cas cas[] = {
        {"label",
         [&] {
             auto d = std::make_unique<TDlg103>(modeleLabel, Sauver(), nullptr, Etats());
             TDlg103* dlg = d.get();
             dlg->Edit1->setText(QStringLiteral("VCC"));
             // The font chosen goes to every label: the one already there too.
             CliquerCase(dlg->CBApp3);
             TSaisiePolice* sp = dlg->SP;
             return Ouvert{std::move(d), sp, [&, dlg] {
                               ok(*dlg);
                               // As the placing tool does once its step is taken.
                               modeleLabel.DonnerPoliceAuxLabels();
                               EXPECT_EQ(autre->Police.Haut, label.Police.Haut);
                               return label.Police.Haut;
                           }};
         }},
        {"entrée de bus",
         [&] {
             auto d = std::make_unique<TDlg117>(modeleEntree, Sauver());
             TDlg117* dlg = d.get();
             TSaisiePolice* sp = dlg->SP;
             return Ouvert{std::move(d), sp, [&, dlg] {
                               ok(*dlg);
                               return entree.Police.Haut;
                           }};
         }},
        {"numérotation des fils",
         [&] {
             auto d = std::make_unique<TDlg133>(modeleNumeros, Sauver(), nullptr, Etats());
             TDlg133* dlg = d.get();
             TSaisiePolice* sp = dlg->SP;
             return Ouvert{std::move(d), sp, [&, dlg] {
                               ok(*dlg);
                               return modeleNumeros.ONum.Police.Haut;
                           }};
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Ouvert o = c.ouvrir();
        o.dialogue->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(o.dialogue.get()));
        TSaisiePolice& sp = *o.entree;
        ASSERT_TRUE(sp.isVisible());
        // The description and the font dialog's button lie inside the entry.
        EXPECT_GE(sp.height(), sp.minimumSizeHint().height());
        EXPECT_LT(sp.LabP->geometry().bottom(), sp.height()) << sp.height() << " px high";
        EXPECT_TRUE(sp.rect().contains(sp.BtnDlg->geometry())) << sp.height() << " px high";
        // The buttons stand inside the entry's frame, whose four edges show.
        for (const QToolButton* b : sp.findChildren<QToolButton*>()) {
            if (b->isVisible()) {
                EXPECT_TRUE(sp.contentsRect().contains(b->geometry()))
                    << b->toolTip().toStdString() << " at " << b->geometry().bottom() << " in "
                    << sp.contentsRect().bottom();
            }
        }
        ASSERT_TRUE(ChoisirHauteur(sp, QStringLiteral("5"))) << "the press did not reach the entry";
        EXPECT_EQ(sp.Police().Haut, 500);
        EXPECT_EQ(o.HauteurApresOk(), 500);
        EXPECT_EQ(o.dialogue->result(), QDialog::Accepted);
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.first().texte.toStdString();
}
