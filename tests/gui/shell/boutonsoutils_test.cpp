// The tool buttons as the user presses them on the bars, and the bars' room
// on a wide screen.

#include "fenetrevierge.h"

#include "core/model/document/schema.h"
#include "core/model/objects/contour.h"
#include "core/model/objects/filbus.h"
#include "core/model/symbols/symbole.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/symbols/symbolsearchdialog.h"
#include "gui/docwindow/modes.h"
#include "gui/docwindow/recherche.h"
#include "gui/docwindow/tools/outilscinder.h"
#include "gui/shell/commandes.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <set>

namespace {

// The window as wide as a 1600-pixel screen, with every bar where it starts.
class BarresLarges : public FenetreVierge {
protected:
    void SetUp() override
    {
        FenetreVierge::SetUp();
        mdi->resize(1600, 1000);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
        QCoreApplication::processEvents();
    }

    QToolButton* Bouton(const char* ANom) const
    {
        QAction* a = mdi->Action(QString::fromLatin1(ANom));
        if (!a)
            return nullptr;
        for (QToolBar* b : mdi->findChildren<QToolBar*>())
            if (auto* bouton = qobject_cast<QToolButton*>(b->widgetForAction(a)); bouton && bouton->isVisible())
                return bouton;
        return nullptr;
    }

    // The tool buttons that are down, by name.
    std::set<std::string> BoutonsEnfonces() const
    {
        std::set<std::string> r;
        for (const TCommande& c : TableCommandes())
            if (BoutonOutil(c) && mdi->Action(QString::fromLatin1(c.Nom))->isChecked())
                r.insert(c.Nom);
        return r;
    }
};

// The tool buttons that choose their tool at once (the others first ask for
// an object in a dialog).
struct BoutonMode {
    const char* nom;
    TMode mode;
};
constexpr BoutonMode BoutonsModes[] = {
    {"dxBB201", mZoomZone},       {"dxBB205", mMain},           {"dxBB700", mBlockCopier},
    {"dxBB701", mBlockDeplacer},  {"dxBB702", mBlockSupprimer}, {"dxBB703", mBlockEcrire},
    {"dxBB600", mDeplacer},       {"dxBB603", mModifier},       {"dxBB601", mSupprimer},
    {"MCopierMEF", mCopierMiseEnForme}, {"dxBB605", mScinderConducteur}, {"dxBB400", mFilNew},
    {"dxBB402", mJonctionNew},    {"dxBB403", mLabelNew},       {"dxBB405", mBusNew},
    {"dxBB406", mEntreBusNew},    {"dxBB902", mNewDst_lign},    {"dxBB903", mNewDst_rect},
    {"dxBB904", mNewDst_recA},    {"dxBB911", mNewDst_cerc},    {"dxBB913", mNewDCourbe},
    {"dxBB905", mNewDat_fct},     {"dxBB906", mNewDat_V},       {"dxBB907", mNewDat_I},
    {"dxBB1100", mRenseigner},    {"dxBB1102", mChangerOrigine},
};

// Every pair pressed in turn: another button's tool is chosen and its button
// alone is down, whatever was down before; the button that is down, pressed
// again, comes up and ends its tool.
TEST_F(BarresLarges, EachToolButtonChoosesItsToolWhateverWasDown)
{
    for (const BoutonMode& premier : BoutonsModes)
        for (const BoutonMode& second : BoutonsModes) {
            const std::string cas = std::string(premier.nom) + " puis " + second.nom;
            ASSERT_TRUE(child->TerminerMode(true)) << cas;
            QToolButton* a = Bouton(premier.nom);
            QToolButton* b = Bouton(second.nom);
            ASSERT_NE(a, nullptr) << cas;
            ASSERT_NE(b, nullptr) << cas;
            QTest::mouseClick(a, Qt::LeftButton);
            ASSERT_EQ(child->Mode, premier.mode) << cas;
            QTest::mouseClick(b, Qt::LeftButton);
            if (a == b) {
                EXPECT_EQ(child->Mode, mNul) << cas;
                EXPECT_TRUE(BoutonsEnfonces().empty()) << cas;
                EXPECT_FALSE(b->isChecked()) << cas;
                continue;
            }
            EXPECT_EQ(child->Mode, second.mode) << cas;
            EXPECT_EQ(BoutonsEnfonces(), std::set<std::string>{second.nom}) << cas;
            EXPECT_TRUE(b->isChecked()) << cas;
            EXPECT_FALSE(a->isChecked()) << cas;
        }
}

// A tool whose operation must be finished with the mouse (a zoom rectangle
// being drawn) is not ended by its button: the button stays down with the
// tool, and the status bar says why.
TEST_F(BarresLarges, TheButtonOfAToolInTheMiddleOfItsOperationStaysDown)
{
    QToolButton* zoom = Bouton("dxBB201");
    ASSERT_NE(zoom, nullptr);
    QTest::mouseClick(zoom, Qt::LeftButton);
    ASSERT_EQ(child->Mode, mZoomZone);
    QWidget* surface = child->SB->viewport();
    const QPoint debut = surface->rect().center();
    // Sent to the surface alone: a press through the window would hold the
    // mouse there, and the button below would never get its click.
    const auto envoyer = [surface](QEvent::Type t, QPoint p, Qt::MouseButtons boutons) {
        QMouseEvent e(t, QPointF(p), surface->mapToGlobal(QPointF(p)), Qt::LeftButton, boutons, Qt::NoModifier);
        QApplication::sendEvent(surface, &e);
    };
    envoyer(QEvent::MouseButtonPress, debut, Qt::LeftButton);
    ASSERT_TRUE(child->Machine().OperationEnCours());
    QTest::mouseClick(zoom, Qt::LeftButton);
    EXPECT_EQ(child->Mode, mZoomZone);
    EXPECT_TRUE(zoom->isChecked());
    EXPECT_EQ(BoutonsEnfonces(), std::set<std::string>{"dxBB201"});
    envoyer(QEvent::MouseButtonRelease, debut + QPoint(40, 30), Qt::NoButton);
    EXPECT_FALSE(child->Machine().OperationEnCours());
    // Once it is finished, the same press ends the tool.
    QTest::mouseClick(zoom, Qt::LeftButton);
    EXPECT_EQ(child->Mode, mNul);
    EXPECT_TRUE(BoutonsEnfonces().empty());
}

// A symbol picked by the move tool follows the mouse until the next press:
// another tool chosen then, by its button or by its menu entry, is refused,
// and the bar goes on showing the move tool, the one that works. Once the
// symbol is put down, one press of the other button chooses its tool.
TEST_F(BarresLarges, AToolRefusedDuringAMoveLeavesTheBarShowingTheMove)
{
    TSchema& sch = *child->Doc().Sch;
    const TPoint origine = child->EcranVersModele({300, 250}, gaAccro);
    auto* s = new TSymbole;
    s->Origine = origine;
    const TPoint coins[] = {{origine.X - 1000, origine.Y - 600}, {origine.X + 1000, origine.Y - 600},
                            {origine.X + 1000, origine.Y + 600}, {origine.X - 1000, origine.Y + 600}};
    for (int i = 0; i < 4; ++i)
        s->AjouterContour(TContour(coins[i], coins[(i + 1) % 4], 0));
    s->Champ[1].Text = QStringLiteral("R1");
    s->SetFolio(sch.Dive.FActif);
    sch.ListS.Add(s);
    child->Rafraichir(false);
    QWidget* surface = child->SB->viewport();
    const auto ecran = [this](TPoint m) {
        const TPoint p = child->ModeleVersEcran(m);
        return QPoint(p.X, p.Y);
    };
    // A pixel where a press takes the symbol itself.
    QPoint surSymbole = ecran(origine);
    {
        const TRecherche r(sch, *child);
        bool trouve = false;
        for (int d = 0; d <= 30 && !trouve; ++d)
            for (int dx = -d; dx <= d && !trouve; ++dx)
                for (int dy = -d; dy <= d && !trouve; ++dy) {
                    const TPoint ps{surSymbole.x() + dx, surSymbole.y() + dy};
                    int champ = -1;
                    if (r.ChercherSymbole(child->EcranVersModele(ps, ga50), ps, false).Symbole == s
                        && !r.ChercherChampSymbole(ps, champ)) {
                        surSymbole = QPoint(ps.X, ps.Y);
                        trouve = true;
                    }
                }
        ASSERT_TRUE(trouve);
    }
    const auto bouger = [surface](QPoint p) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), surface->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(surface, &e);
    };
    struct Cas {
        const char* nom;
        TMode mode;
        bool parLeMenu; // the same action, triggered as its menu entry is
    };
    const Cas cas[] = {
        {"dxBB400", mFilNew, false},      {"dxBB201", mZoomZone, false}, {"dxBB601", mSupprimer, false},
        {"dxBB700", mBlockCopier, false}, {"dxBB913", mNewDCourbe, false}, {"dxBB605", mScinderConducteur, false},
        {"dxBB403", mLabelNew, true},     {"dxBB1100", mRenseigner, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(child->TerminerMode(true));
        QToolButton* deplacer = Bouton("dxBB600");
        QToolButton* autre = Bouton(c.nom);
        ASSERT_NE(deplacer, nullptr);
        ASSERT_NE(autre, nullptr);
        QTest::mouseClick(deplacer, Qt::LeftButton);
        ASSERT_EQ(child->Mode, mDeplacer);
        bouger(surSymbole);
        QTest::mouseClick(surface, Qt::LeftButton, {}, surSymbole);
        ASSERT_TRUE(child->Machine().OperationEnCours());
        bouger(surSymbole + QPoint(20, 10));

        if (c.parLeMenu)
            mdi->Action(QString::fromLatin1(c.nom))->trigger();
        else
            QTest::mouseClick(autre, Qt::LeftButton);
        EXPECT_EQ(child->Mode, mDeplacer);
        EXPECT_TRUE(child->Machine().OperationEnCours());
        EXPECT_EQ(BoutonsEnfonces(), std::set<std::string>{"dxBB600"});
        EXPECT_TRUE(deplacer->isChecked());
        EXPECT_FALSE(autre->isChecked());

        // Put down where it is: the move ends, its button still down.
        QTest::mouseClick(surface, Qt::LeftButton, {}, surSymbole + QPoint(20, 10));
        ASSERT_FALSE(child->Machine().OperationEnCours());
        EXPECT_EQ(BoutonsEnfonces(), std::set<std::string>{"dxBB600"});
        QTest::mouseClick(autre, Qt::LeftButton);
        EXPECT_EQ(child->Mode, c.mode);
        EXPECT_EQ(BoutonsEnfonces(), std::set<std::string>{c.nom});
        // Back where it was for the next case.
        ASSERT_TRUE(child->TerminerMode(true));
        s->Deplacer({origine.X - s->Origine.X, origine.Y - s->Origine.Y});
        child->Rafraichir(false);
    }
}

// The split-conductor button pressed again while its tool is in use ends the
// tool and comes up; chosen once more, the tool has forgotten the action
// chosen in the menu, and the next press on a wire asks again.
TEST_F(BarresLarges, SplitConductorButtonPressedAgainAsksForTheActionAgain)
{
    auto* fil = new TFilBus({2000, 2000}, {10000, 2000}, TTipeBusFil::fil, child->Doc().Sch->Dive.FActif);
    child->Doc().Sch->ListF.Add(fil);
    QWidget* surface = child->SB->viewport();
    const auto ecran = [this](int x, int y) {
        const TPoint p = child->ModeleVersEcran({x, y});
        return QPoint(p.X, p.Y);
    };
    QToolButton* bouton = Bouton("dxBB605");
    ASSERT_NE(bouton, nullptr);
    QTest::mouseClick(bouton, Qt::LeftButton);
    ASSERT_EQ(child->Mode, mScinderConducteur);
    auto* outil = dynamic_cast<TOutilScinder*>(child->OutilActif());
    ASSERT_NE(outil, nullptr);
    QMenu* menu = outil->PpMenuScinder();

    // "Couper ici" chosen in the menu: the wire is cut there, and the next
    // press cuts at once.
    QTest::mouseClick(surface, Qt::LeftButton, {}, ecran(8000, 2000));
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(0)).center());
    ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
    EXPECT_EQ(fil->A2, (TPoint{8000, 2000}));
    EXPECT_EQ(outil->ActionScinderConducteur(), 0);

    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_EQ(child->Mode, mNul);
    EXPECT_FALSE(bouton->isChecked());
    EXPECT_TRUE(BoutonsEnfonces().empty());
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_EQ(child->Mode, mScinderConducteur);
    EXPECT_TRUE(bouton->isChecked());
    EXPECT_EQ(BoutonsEnfonces(), std::set<std::string>{"dxBB605"});
    EXPECT_EQ(outil->ActionScinderConducteur(), -1);
    QTest::mouseClick(surface, Qt::LeftButton, {}, ecran(6000, 2000));
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    EXPECT_EQ(fil->A2, (TPoint{8000, 2000}));
    menu->hide();
}

// A tool ended from the window (Escape) leaves no button down; the next press
// of the last one chooses its tool again.
TEST_F(BarresLarges, AToolEndedFromTheWindowRaisesItsButton)
{
    QToolButton* fil = Bouton("dxBB400");
    ASSERT_NE(fil, nullptr);
    QTest::mouseClick(fil, Qt::LeftButton);
    ASSERT_EQ(child->Mode, mFilNew);
    QTest::keyClick(child, Qt::Key_Escape);
    EXPECT_EQ(child->Mode, mNul);
    EXPECT_TRUE(BoutonsEnfonces().empty());
    QTest::mouseClick(fil, Qt::LeftButton);
    EXPECT_EQ(child->Mode, mFilNew);
    EXPECT_EQ(BoutonsEnfonces(), std::set<std::string>{"dxBB400"});
}

// The search button stays down while the symbol it found is being placed:
// pressed then, it opens the search again at once, not only ends the
// placement and leaves the user's press without an answer.
TEST_F(BarresLarges, TheSymbolSearchButtonOpensTheSearchEvenWhileItIsDown)
{
    // The session's search dialog, which this window without settings does not make.
    TempDir dossier;
    TDlg135 dialogue(mdi.get(), dossier.Chemin(QStringLiteral("dialogues.ini")));
    TDlg135* const avantDialogue = Dlg135;
    Dlg135 = &dialogue;
    const TExecuterDialogue avant = ExecuterDialogue;
    int recherches = 0;
    ExecuterDialogue = [&recherches](QDialog& d) {
        if (&d == Dlg135)
            ++recherches;
        return int(QDialog::Rejected);
    };
    QToolButton* chercher = Bouton("dxBB340");
    ASSERT_NE(chercher, nullptr);
    QTest::mouseClick(chercher, Qt::LeftButton);
    EXPECT_EQ(recherches, 1);
    // As the window leaves it while the found symbol follows the mouse.
    mdi->Action(QStringLiteral("dxBB340"))->setChecked(true);
    ASSERT_TRUE(chercher->isChecked());
    QTest::mouseClick(chercher, Qt::LeftButton);
    EXPECT_EQ(recherches, 2);
    EXPECT_EQ(child->Mode, mNul);
    EXPECT_FALSE(chercher->isChecked());
    ExecuterDialogue = avant;
    Dlg135 = avantDialogue;
}

// On a 1600-pixel window every button of every bar shows: none is left to the
// bars' overflow menu.
TEST_F(BarresLarges, EveryButtonShowsOnA1600PixelWindow)
{
    QStringList caches;
    for (QToolBar* barre : mdi->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        ASSERT_TRUE(barre->isVisible()) << barre->objectName().toStdString();
        for (QAction* a : barre->actions()) {
            QWidget* w = barre->widgetForAction(a);
            const QRect r = w ? QRect(w->mapTo(mdi.get(), QPoint(0, 0)), w->size()) : QRect();
            if (!w || !w->isVisible() || !mdi->rect().contains(r))
                caches << barre->objectName() + QStringLiteral(": ") + a->text();
        }
        if (auto* suite = barre->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            if (suite->isVisible())
                caches << barre->objectName() + QStringLiteral(": »");
    }
    EXPECT_TRUE(caches.isEmpty()) << caches.join(QLatin1Char('\n')).toStdString();
}

} // namespace
