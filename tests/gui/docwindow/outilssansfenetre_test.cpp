// The tools driven on a host without a window: what they change in the
// document, what they ask of the window, and that their feedback leaves the
// surface as it found it.

#include "gui/docwindow/tools/outildeplacer.h"
#include "gui/docwindow/tools/outilentreebus.h"
#include "gui/docwindow/tools/outilfil.h"
#include "gui/docwindow/tools/outilscinder.h"
#include "gui/docwindow/tools/outilzoomzone.h"

#include "core/foundation/options.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/jonction.h"
#include "gui/docwindow/tools/objetsouris.h"
#include "hoteoutilfactice.h"

#include <gtest/gtest.h>

namespace {

class OutilsSansFenetre : public ::testing::Test {
protected:
    HoteOutilFactice hote;
    QImage vierge;

    void SetUp() override
    {
        InitOption(OptionCAO);
        vierge = hote.Image();
    }
    // Model points one snap step apart, away from the sheet's edge.
    TPoint M(int i, int j) const { return {2000 + i * hote.vue.Accro, 2000 + j * hote.vue.Accro}; }
    TPoint E(TPoint m) const { return hote.Ecran(m); }
    void Selectionner(TOutil& AOutil, TMode AMode, int ATag)
    {
        hote.machine.EnregistrerOutil(AMode, &AOutil);
        ASSERT_TRUE(hote.machine.BtnSB(ATag, true, AMode));
    }
};

TEST_F(OutilsSansFenetre, WireToolShowsItsLegsAndCommitsOnlyWhatWasPressed)
{
    TOutilFil fil(hote);
    Selectionner(fil, mFilNew, 400);
    fil.Presser(mbLeft, ssLeft, E(M(0, 0)));
    EXPECT_TRUE(fil.OperationEnCours());
    EXPECT_EQ(hote.annuler.TexteAnnuler(), QStringLiteral("Annuler: Nouveau fil"));

    fil.Deplacer(0, E(M(3, 2)));
    EXPECT_EQ(fil.Fil1().A1, M(0, 0));
    EXPECT_EQ(fil.Fil1().A2, fil.Fil2().A1) << "the two legs meet at the corner";
    EXPECT_EQ(fil.Fil2().A2, M(3, 2));
    EXPECT_TRUE(fil.RetourVisible());
    EXPECT_NE(hote.Image(), vierge) << "the legs are drawn";
    fil.Deplacer(0, E(M(5, 1)));
    EXPECT_EQ(fil.Fil2().A2, M(5, 1));

    // A right press ends the wire: nothing was committed, the feedback is gone
    // to the last pixel.
    fil.Presser(mbRight, ssRight, E(M(5, 1)));
    EXPECT_FALSE(fil.OperationEnCours());
    EXPECT_FALSE(fil.RetourVisible());
    EXPECT_EQ(hote.document.ListF.Count(), 0);
    EXPECT_EQ(hote.Image(), vierge);
    EXPECT_TRUE(hote.menus.isEmpty()) << "the press ended the wire instead of opening the menu";

    // On empty ground only the first leg is committed, and the wire goes on
    // from the corner.
    fil.Presser(mbLeft, ssLeft, E(M(0, 0)));
    fil.Deplacer(0, E(M(3, 2)));
    const TPoint coin = fil.Fil1().A2;
    fil.Presser(mbLeft, ssLeft, E(M(3, 2)));
    ASSERT_EQ(hote.document.ListF.Count(), 1);
    EXPECT_EQ(hote.document.ListF.FilBus(0)->A1, M(0, 0));
    EXPECT_EQ(hote.document.ListF.FilBus(0)->A2, coin);
    EXPECT_EQ(fil.Fil1().A1, coin);
    EXPECT_TRUE(fil.OperationEnCours());
    fil.Presser(mbRight, ssRight, E(M(3, 2)));
    EXPECT_EQ(hote.document.ListF.Count(), 1);

    // With no wire in progress, the right press is the context menu's.
    fil.Presser(mbRight, ssRight, E(M(1, 1)));
    EXPECT_EQ(hote.menus, QList<TPoint>{E(M(1, 1))});
}

TEST_F(OutilsSansFenetre, MoveToolGrabsByKindAndForgetsWhatIsFreed)
{
    TOutilDeplacer deplacer(hote);
    Selectionner(deplacer, mDeplacer, 600);
    auto* j = new TJonction(M(2, 2));
    hote.document.ListJ.Add(j);

    deplacer.Presser(mbLeft, ssLeft, E(M(2, 2)));
    EXPECT_EQ(deplacer.IndiceDep(), TIndiceDep::Jonction);
    EXPECT_EQ(static_cast<int>(deplacer.IndiceDep()), 20) << "the code keeps its number";
    EXPECT_EQ(hote.annuler.TexteAnnuler(), QStringLiteral("Annuler: Déplacer une jonction"));
    EXPECT_TRUE(deplacer.OperationEnCours());
    deplacer.Deplacer(ssLeft, E(M(4, 3)));
    deplacer.Relacher(mbLeft, ssLeft, E(M(4, 3)));
    EXPECT_EQ(j->Pos(), M(4, 3));
    EXPECT_EQ(deplacer.IndiceDep(), TIndiceDep::Rien);
    EXPECT_FALSE(deplacer.OperationEnCours());

    // Nothing under the press: the status error, or the menu for the right button.
    deplacer.Presser(mbLeft, ssLeft, E(M(8, 8)));
    EXPECT_EQ(hote.mdi.erreurs, QStringList{TextePasObjet()});
    deplacer.Presser(mbRight, ssRight, E(M(8, 8)));
    EXPECT_EQ(hote.menus, QList<TPoint>{E(M(8, 8))});
    EXPECT_EQ(deplacer.IndiceDep(), TIndiceDep::Rien);

    // A curve clicked without moving keeps its handles; freeing it drops the tool's hold.
    auto* c = new TDessinCourbe(0, M(0, 6), M(8, 6));
    c->Pc1 = M(2, 10);
    c->Pc2 = M(6, 10);
    hote.document.ListDcb.Add(c);
    deplacer.Presser(mbLeft, ssLeft, E(M(0, 6)));
    deplacer.Relacher(mbLeft, ssLeft, E(M(0, 6)));
    ASSERT_EQ(deplacer.IndiceDep(), TIndiceDep::Courbe);
    ASSERT_EQ(deplacer.Courbe(), c);
    hote.OublierObjet(c);
    EXPECT_EQ(deplacer.Courbe(), nullptr);
    EXPECT_TRUE(hote.machine.TerminerMode(true));
    EXPECT_EQ(deplacer.IndiceDep(), TIndiceDep::Rien);
}

TEST_F(OutilsSansFenetre, ZoomToolFramesTheZoneAndErasesItsRectangle)
{
    TOutilZoomZone zoom(hote);
    Selectionner(zoom, mZoomZone, 201);
    zoom.Presser(mbLeft, ssLeft, {40, 40});
    zoom.Deplacer(ssLeft, {240, 190});
    EXPECT_TRUE(zoom.RetourVisible());
    EXPECT_NE(hote.Image(), vierge);
    EXPECT_FALSE(hote.machine.TerminerMode(true)) << "a zone in progress is finished with the mouse";
    zoom.Relacher(mbLeft, ssLeft, {240, 190});
    EXPECT_FALSE(zoom.RetourVisible());
    EXPECT_EQ(hote.Image(), vierge);
    ASSERT_EQ(hote.zooms.size(), 1);
    EXPECT_GT(hote.zooms[0], 1);
}

TEST_F(OutilsSansFenetre, ToolStateStaysWithTheTool)
{
    // The split tool's chosen action lasts until the tool ends or is selected again.
    TOutilScinder scinder(hote);
    Selectionner(scinder, mScinderConducteur, 605);
    scinder.SetActionScinderConducteur(2);
    ASSERT_TRUE(hote.machine.BtnSB(605, true, mScinderConducteur));
    EXPECT_EQ(scinder.ActionScinderConducteur(), -1);
    scinder.SetActionScinderConducteur(1);
    ASSERT_TRUE(hote.machine.TerminerMode(true));
    EXPECT_EQ(scinder.ActionScinderConducteur(), -1);

    // A bus entry repeats only after two were placed; refused, nothing changes.
    TOutilEntreeBus entree(hote);
    EXPECT_EQ(entree.OldNameEntreBus(), QStringLiteral("D-1"));
    entree.Repeter();
    EXPECT_EQ(hote.mdi.erreurs, QStringList{QStringLiteral("Placement automatique impossible")});
    EXPECT_EQ(hote.document.ListE.Count(), 0);
    EXPECT_EQ(hote.modifications, 0);
}

} // namespace
