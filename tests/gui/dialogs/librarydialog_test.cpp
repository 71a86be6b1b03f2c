// The frame the three library dialogs share: the grid buttons of the preview
// and the symbol size buttons, as each dialog lays them out under its own
// names, and their state kept between two openings.

#include "gui/dialogs/analysis/footprintdialog.h"
#include "gui/dialogs/symbols/symbolplacementdialog.h"
#include "gui/dialogs/symbols/symbolsearchdialog.h"

#include "core/foundation/options.h"
#include "gui/controls/navigateurbibliotheque.h"

#include "bibliothequetest.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class CadreBibliotheque : public TestBibliotheque {
protected:
    void SetUp() override
    {
        TestBibliotheque::SetUp();
        InstallerSymboles();
        InstallerEmpreintes();
    }
};

void Cliquer(QRadioButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

struct CasDialogue {
    const char* nom;
    std::function<std::unique_ptr<TDialogueBibliotheque>(const QString& AEtats)> creer;
    // The grid and size buttons by their object names, first to third.
    std::array<const char*, 3> grille;
    std::array<const char*, 3> tailles;
    // The grid the preview draws with now.
    std::function<TModeGrille(TDialogueBibliotheque&)> grilleDessinee;
    // What enables the grid buttons, when they are not from the start.
    std::function<void(TDialogueBibliotheque&)> activerGrille;
};

const CasDialogue Dialogues[] = {
    {"placement", [](const QString& e) { return std::make_unique<TDlg100>(nullptr, e); }, {"RB11", "RB12", "RB13"},
     {"RB1", "RB2", "RB3"}, [](TDialogueBibliotheque& d) { return static_cast<TDlg100&>(d).Modele().ModeGrille; },
     nullptr},
    {"recherche", [](const QString& e) { return std::make_unique<TDlg135>(nullptr, e); }, {"RBG1", "RBG2", "RBG3"},
     {"RBt1", "RBt2", "RBt3"},
     [](TDialogueBibliotheque& d) {
         auto& r = static_cast<TDlg135&>(d);
         r.Dessiner();
         return r.Modele().ModeGrille;
     },
     // The grid is of the one-symbol view only.
     [](TDialogueBibliotheque& d) { Cliquer(static_cast<TDlg135&>(d).RB1); }},
    {"empreintes", [](const QString& e) { return std::make_unique<TDlg120>(nullptr, e); }, {"RB1", "RB2", "RB3"},
     {nullptr, nullptr, nullptr},
     [](TDialogueBibliotheque& d) { return static_cast<TDlg120&>(d).Modele().ModeGrille; }, nullptr},
};

// The button named ANom, its tab brought to the front so that a click reaches it.
QRadioButton* Bouton(TDialogueBibliotheque& d, const char* ANom)
{
    auto* b = d.findChild<QRadioButton*>(QLatin1String(ANom));
    if (b && d.JPP->indexOf(b->parentWidget()) >= 0)
        d.JPP->setCurrentWidget(b->parentWidget());
    return b;
}

} // namespace

TEST_F(CadreBibliotheque, GridButtonsSetThePreviewsGridAndAreKept)
{
    for (const CasDialogue& c : Dialogues) {
        SCOPED_TRACE(c.nom);
        {
            const std::unique_ptr<TDialogueBibliotheque> d = c.creer(etats);
            d->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
            if (c.activerGrille)
                c.activerGrille(*d);
            for (std::size_t k : {2u, 1u}) {
                QRadioButton* b = Bouton(*d, c.grille[k]);
                ASSERT_NE(b, nullptr);
                Cliquer(b);
                EXPECT_TRUE(b->isChecked());
                EXPECT_EQ(c.grilleDessinee(*d), static_cast<TModeGrille>(k));
            }
            // One style at a time, even beside the dialog's other radio buttons.
            EXPECT_FALSE(Bouton(*d, c.grille[0])->isChecked());
            EXPECT_FALSE(Bouton(*d, c.grille[2])->isChecked());
        }
        // Opened again: the style chosen is checked.
        const std::unique_ptr<TDialogueBibliotheque> d = c.creer(etats);
        EXPECT_TRUE(Bouton(*d, c.grille[1])->isChecked());
        EXPECT_FALSE(Bouton(*d, c.grille[0])->isChecked());
    }
}

TEST_F(CadreBibliotheque, SymbolSizeFollowsTheOptionOnShowThenTheButtons)
{
    for (const CasDialogue& c : Dialogues) {
        if (!c.tailles[0])
            continue;
        SCOPED_TRACE(c.nom);
        OptionCAO.TailleSymbole = 3;
        const std::unique_ptr<TDialogueBibliotheque> d = c.creer(etats);
        auto& s = static_cast<TDialogueSymboles&>(*d);
        // Before it shows, the normal size.
        EXPECT_EQ(s.TailleChoisie(), 2);
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        EXPECT_TRUE(Bouton(*d, c.tailles[2])->isChecked());
        EXPECT_EQ(s.TailleChoisie(), 3);
        QRadioButton* petite = Bouton(*d, c.tailles[0]);
        ASSERT_NE(petite, nullptr);
        Cliquer(petite);
        EXPECT_EQ(s.TailleChoisie(), 1);
        EXPECT_FALSE(Bouton(*d, c.tailles[2])->isChecked());
    }
}

// A library folder of 250 characters, in every place the dialogs show one
// (tab, info panel, search boxes, tips): each dialog still fits a 1,024 pixel
// screen, at the size it opens and at its least, every button inside it.
TEST_F(CadreBibliotheque, EachDialogFitsASmallScreenWithALongFolder)
{
    constexpr int Ecran = 1024;
    const auto dossierLong = [&](const QString& nom) {
        QString d = dir.Chemin(nom + QLatin1Char('/'));
        while (d.size() < 250 - 41)
            d += QStringLiteral("dossier_de_la_bibliotheque_des_symboles_/");
        d += QString(249 - d.size(), QLatin1Char('x')) + QLatin1Char('/');
        return d;
    };
    const QString symboles = dossierLong(QStringLiteral("s"));
    const QString empreintes = dossierLong(QStringLiteral("e"));
    ASSERT_EQ(symboles.size(), 250);
    ASSERT_GT(InstallerBibliothequeDefaut(QStringLiteral(QV_BIBLIOTHEQUE_DIR), symboles), 10);
    ASSERT_GT(InstallerBibliothequeDefaut(QStringLiteral(QV_EMPREINTES_DIR), empreintes), 10);
    DossierCAO.QV_RepSym1 = DossierCAO.QV_RepSym2 = DossierCAO.QV_RepSym3 = symboles;
    DossierCAO.PN_RepEmp1 = DossierCAO.PN_RepEmp2 = DossierCAO.PN_RepEmp3 = empreintes;
    for (const CasDialogue& c : Dialogues) {
        SCOPED_TRACE(c.nom);
        const std::unique_ptr<TDialogueBibliotheque> d = c.creer(etats);
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        for (int onglet = 0; onglet < d->JPP->count(); ++onglet) {
            SCOPED_TRACE(d->JPP->tabText(onglet).toStdString());
            d->JPP->setCurrentIndex(onglet);
            d->adjustSize();
            QApplication::processEvents();
            EXPECT_LE(d->minimumSizeHint().width(), Ecran);
            EXPECT_LE(d->minimumWidth(), Ecran);
            EXPECT_LE(d->sizeHint().width(), Ecran);
            d->resize(d->minimumSizeHint());
            QApplication::processEvents();
            for (const QPushButton* b : d->findChildren<QPushButton*>())
                if (b->isVisible()) {
                    const QRect r(b->mapTo(d.get(), QPoint(0, 0)), b->size());
                    EXPECT_TRUE(d->rect().contains(r)) << b->objectName().toStdString() << " at " << r.x() << " of "
                                                       << d->width();
                }
        }
    }
}
