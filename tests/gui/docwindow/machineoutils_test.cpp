/*
 * Tests for the tool machine and the keyboard tables. A fake tool reports its ends and can refuse
 * them, and a fake machine logs the button, help and cursor calls it gets. The tests check how
 * tags map to modes and cursors, how BtnSB switches tools, and which modes refuse an end requested
 * from outside. They also check how keys and typed characters map to actions.
 */
#include "gui/docwindow/machineoutils.h"

#include "gui/docwindow/tools/outilphase.h"

#include "gui/docwindow/touches.h"
#include "gui/docwindow/vuedocument.h"

#include <gtest/gtest.h>

namespace {

// A tool that counts its ends and can refuse them, and whose phase the test sets.
class OutilTest final : public TOutilPhase {
public:
    bool refuse = false;
    int fins = 0;
    // Each call counts as one end attempt, accepted or not; the tests read the count to see
    // whether the machine asked the tool.
    bool Terminer() override
    {
        ++fins;
        return !refuse;
    }
    // Makes the tool look busy: the machine then reports OperationEnCours() and PremierAppui()
    // turns false.
    void Commencer()
    {
        m_valide = true;
        m_first = false;
    }
};

class MachineTest final : public TMachineOutils {
public:
    QStringList journal;
    int curseur = 0;

protected:
    // Each hook appends to the log or stores the cursor, so a test can see which calls a switch
    // made and in what order.
    void ReleverBoutonsOutils() override { journal << QStringLiteral("relever"); }
    void PresserBoutonOutil(int t) override { journal << QStringLiteral("presser %1").arg(t); }
    void AfficherAideOutil(const TOutilTable& t) override
    {
        journal << QStringLiteral("aide ") + QString::fromUtf8(t.AideG);
    }
    void ChoisirCurseur(int i) override { curseur = i; }
};

TEST(TableOutils, TagsVersModes)
{
    struct Cas { int tag; TMode mode; };
    // Tags with no tool, such as -1, 0, 89 and 999, all give mNul.
    const Cas cas[] = {{201, mZoomZone}, {205, mMain}, {400, mFilNew}, {402, mJonctionNew}, {403, mLabelNew},
                       {405, mBusNew}, {406, mEntreBusNew}, {600, mDeplacer}, {601, mSupprimer}, {603, mModifier},
                       {604, mCopierMiseEnForme}, {605, mScinderConducteur}, {700, mBlockCopier},
                       {701, mBlockDeplacer}, {702, mBlockSupprimer}, {703, mBlockEcrire}, {902, mNewDst_lign},
                       {903, mNewDst_rect}, {904, mNewDst_recA}, {905, mNewDat_fct}, {906, mNewDat_V},
                       {907, mNewDat_I}, {911, mNewDst_cerc}, {913, mNewDCourbe}, {1100, mRenseigner},
                       {1102, mChangerOrigine}, {61, mMenuCopierBloc}, {62, mMenuCollerBloc},
                       {63, mMenuCouperBloc}, {-1, mNul}, {0, mNul}, {89, mNul}, {999, mNul}};
    for (const Cas& c : cas)
        EXPECT_EQ(ModeSelonTag(c.tag), c.mode) << c.tag;
    // The cursor names of the tools with tags 201 and 700 resolve to indices 8 and 7; an empty
    // name gives -2.
    EXPECT_EQ(IndexCurseur(QString::fromUtf8(OutilSelonTag(201)->Curseur)), 8);
    EXPECT_EQ(IndexCurseur(QString::fromUtf8(OutilSelonTag(700)->Curseur)), 7);
    EXPECT_EQ(IndexCurseur(QStringLiteral("MAIN")), 19);
    EXPECT_EQ(IndexCurseur(QStringLiteral("BEZIER_PTC")), 66);
    EXPECT_EQ(IndexCurseur(QString()), -2);
}

// Which modes refuse to end from outside while their operation runs.
TEST(MachineOutils, FinParSourisSelonLeMode)
{
    // Each mode gets its own machine and tool, so a refusal in one mode cannot carry over to the
    // next.
    for (int m = 1; m < NombreModes; ++m) {
        MachineTest machine;
        OutilTest outil;
        machine.EnregistrerOutil(static_cast<TMode>(m), &outil);
        ASSERT_TRUE(machine.BtnSB(1, true, static_cast<TMode>(m)));
        outil.Commencer();
        // Only these four modes keep a running operation when asked to end from outside.
        const bool doitRefuser = m == mDeplacer || m == mJonctionNew || m == mZoomZone || m == mMenuCopierBloc;
        EXPECT_EQ(machine.TerminerMode(true), !doitRefuser) << m;
        EXPECT_EQ(machine.Mode, doitRefuser ? static_cast<TMode>(m) : mNul) << m;
        // Switching tools is refused as a whole.
        EXPECT_EQ(machine.BtnSB(400, true, mFilNew), !doitRefuser) << m;
        // A refused switch leaves even the button tag at 1, the value set by the first press.
        EXPECT_EQ(machine.MDIState.Tag, doitRefuser ? 1 : 400) << m;
    }
}

TEST(MachineOutils, BtnSBEtTerminer)
{
    MachineTest machine;
    OutilTest outil;
    machine.EnregistrerOutil(mFilNew, &outil);
    // Cleared first, so the check below shows that BtnSB itself sets it.
    EtatMolette.Recentrer = false;
    ASSERT_TRUE(machine.BtnSB(400, true, mFilNew));
    EXPECT_TRUE(EtatMolette.Recentrer);
    EXPECT_EQ(machine.Mode, mFilNew);
    EXPECT_EQ(machine.MDIState.Tag, 400);
    EXPECT_TRUE(outil.PremierAppui());
    EXPECT_FALSE(machine.OperationEnCours());
    // Switching from no tool logs only the new tool's help, with no button raised or pressed.
    EXPECT_EQ(machine.journal, QStringList{QStringLiteral("aide Nouvel angle")});
    outil.Commencer();

    // The tool's own end is asked; its refusal keeps everything.
    outil.refuse = true;
    EXPECT_FALSE(machine.BtnSB(201, true, mZoomZone));
    EXPECT_EQ(machine.Mode, mFilNew);
    EXPECT_TRUE(machine.OperationEnCours());
    EXPECT_FALSE(outil.PremierAppui());
    // After a refusal the current tool's button is pressed again.
    EXPECT_EQ(machine.journal.last(), QStringLiteral("presser 400"));

    outil.refuse = false;
    ASSERT_TRUE(machine.BtnSB(201, true, mZoomZone));
    // Two ends: the refused attempt at 550 and this accepted one.
    EXPECT_EQ(outil.fins, 2);
    EXPECT_EQ(machine.Mode, mZoomZone);
    EXPECT_FALSE(machine.OperationEnCours());
    EXPECT_TRUE(outil.PremierAppui()) << "the ended tool starts afresh when selected again";
    EXPECT_EQ(machine.curseur, 8);

    // A released button ends the tool and raises the buttons.
    ASSERT_TRUE(machine.BtnSB(201, false, mZoomZone));
    EXPECT_EQ(machine.Mode, mNul);
    EXPECT_EQ(machine.journal.last(), QStringLiteral("relever"));
    // With no tool left, the cursor index is the one an empty name gives.
    EXPECT_EQ(machine.curseur, -2);

    // A tool at work with no tool selected (a symbol dragged into the window)
    // holds the machine too, until the next switch puts every tool back.
    OutilTest glisser;
    // Registered but never selected, so it works outside the selected mode.
    machine.EnregistrerOutil(mSymboleNew, &glisser);
    glisser.Commencer();
    EXPECT_TRUE(machine.OperationEnCours());
    ASSERT_TRUE(machine.BtnSB(400, true, mFilNew));
    EXPECT_FALSE(machine.OperationEnCours());
    EXPECT_TRUE(glisser.PremierAppui());
}

TEST(Touches, ToucheBasPuisCaractere)
{
    struct Cas { int key; TActionTouche action; };
    // H, Plus and 1 do nothing when pressed; their typed characters are handled by
    // ActionCaractere.
    for (const Cas& c : {Cas{Qt::Key_Escape, atEchap}, Cas{Qt::Key_PageUp, atFolioPrecedent},
                         Cas{Qt::Key_PageDown, atFolioSuivant}, Cas{Qt::Key_Left, atGauche},
                         Cas{Qt::Key_Right, atDroite}, Cas{Qt::Key_Up, atHaut}, Cas{Qt::Key_Down, atBas},
                         Cas{Qt::Key_H, atAucune}, Cas{Qt::Key_Plus, atAucune}, Cas{Qt::Key_1, atAucune}})
        EXPECT_EQ(ActionToucheBas(c.key), c.action) << c.key;

    struct CasC { char c; TActionTouche action; int folio; };
    // Case matters: 'h' and 'H', and 'm' and 'M', give different actions. Digits 1 to 9 select
    // folio digit minus one, so '9' gives 8. '0' is unknown.
    const CasC cas[] = {{' ', atRepeindre, -1}, {'*', atVueEntier, -1}, {'/', atVueFeu, -1},
                        {'+', atZoomPlus, -1}, {'-', atZoomMoins, -1}, {',', atChercherSymbole, -1},
                        {'?', atChercherSymbole, -1}, {'1', atFolio, 0}, {'9', atFolio, 8},
                        {'0', atInconnue, -1}, {'b', atEffacerSurbrillance, -1}, {'C', atEffacerVRE, -1},
                        {'d', atCouleurSymboles, -1}, {'e', atCentrer, -1}, {'h', atCroix, -1},
                        {'H', atEffacerCroix, -1}, {'j', atJonction, -1}, {'l', atCartouche, -1},
                        {'M', atMiroirVerti, -1}, {'m', atMiroirHori, -1}, {'n', atNouveauSymbole, -1},
                        {'o', atOrigine, -1}, {'p', atJournal, -1}, {'r', atRepeterEntreeBus, -1},
                        {'t', atInfo, -1}, {'W', atCopierTout, -1}, {'x', atSurbrillanceNet, -1},
                        {'z', atInconnue, -1}, {'&', atInconnue, -1}};
    for (const CasC& c : cas) {
        // Set to -1 so that the check shows the folio left at -1 for every character except a
        // folio digit.
        int folio = -1;
        EXPECT_EQ(ActionCaractere(QLatin1Char(c.c), folio), c.action) << c.c;
        EXPECT_EQ(folio, c.folio) << c.c;
    }
}

} // namespace
