// The tool buttons as the user presses them on the bars, and the bars' room
// on a wide screen.

#include "fenetrevierge.h"

#include "gui/docwindow/modes.h"
#include "gui/shell/commandes.h"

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

// Every pair pressed in turn: the second button's tool is chosen and its
// button alone is down, whatever was down before, the same button too. The
// split-conductor button alone keeps its own push-down style: pressed again,
// it ends its tool and comes up.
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
            const bool releve = premier.mode == second.mode && second.mode == mScinderConducteur;
            EXPECT_EQ(child->Mode, releve ? mNul : second.mode) << cas;
            const std::set<std::string> attendus = releve ? std::set<std::string>{}
                                                          : std::set<std::string>{second.nom};
            EXPECT_EQ(BoutonsEnfonces(), attendus) << cas;
            EXPECT_EQ(b->isChecked(), !releve) << cas;
            if (a != b) {
                EXPECT_FALSE(a->isChecked()) << cas;
            }
        }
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
