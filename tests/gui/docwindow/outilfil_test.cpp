#include "gui/docwindow/tools/outilfil.h"

#include "core/foundation/options.h"
#include "core/model/connectivity/connexions.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/contour.h"
#include "core/model/symbols/broche.h"
#include "core/model/symbols/symbole.h"
#include "fenetretest.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/dialogs/objects/dlgentreebus.h"
#include "gui/dialogs/objects/dlglabel.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/recherche.h"
#include "gui/docwindow/tools/outilbus.h"
#include "gui/docwindow/tools/outilentreebus.h"
#include "gui/docwindow/tools/outillabel.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The wire and junction tools in an open document window, through mouse events.
class OutilsFil : public FenetreOuverte {
protected:
    // Model points of an empty stretch of the active sheet, one snap step apart.
    TPoint base;
    int pas = 0;

    void SetUp() override
    {
        FenetreOuverte::SetUp();
        if (HasFatalFailure())
            return;
        pas = child->Accro;
        // A stretch of the surface that holds nothing.
        bool trouve = false;
        for (int y = 20; y < 400 && !trouve; y += 40)
            for (int x = 20; x < 600 && !trouve; x += 40) {
                base = child->EcranVersModele({x, y}, gaAccro);
                trouve = Vide();
            }
        ASSERT_TRUE(trouve);
    }
    bool Vide() const
    {
        const TRecherche r(*child->Doc().Sch, *child);
        for (int i = -1; i <= 9; ++i)
            for (int j = -1; j <= 9; ++j) {
                TPositionSD pos = pNul;
                const TPoint p = M(i, j);
                if (r.ChercherBroche(p, true) || r.ChercherFilAuPoint(p, pos) || r.ChercherJonction(p)
                    || r.ChercherDessinSymbole(p) || r.ChercherLabel(p))
                    return false;
            }
        return true;
    }
    TPoint M(int i, int j) const { return {base.X + i * pas, base.Y + j * pas}; }
    QPoint Ecran(TPoint m) const
    {
        const TPoint s = child->ModeleVersEcran(m);
        return {s.X, s.Y};
    }
    void Presser(TPoint m, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mousePress(Surface(), b, {}, Ecran(m));
        QTest::mouseRelease(Surface(), b, {}, Ecran(m));
    }
    void Bouger(TPoint m)
    {
        const QPoint p = Ecran(m);
        QMouseEvent e(QEvent::MouseMove, QPointF(p), Surface()->mapToGlobal(QPointF(p)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Surface(), &e);
    }
    TBroche* NouvelleBroche(TPoint p, TSens sens)
    {
        return new TBroche(QStringLiteral("1"), p, p, p, TGenreBroche::simpl, sens, QString(), 300,
                           TTypeBrocheF::entree, TTypeBrocheE::eNone, TTypeBrocheT::tNone, TTypeBrocheP::prNone);
    }
    // A one-pin symbol on the active sheet.
    void SymboleUneBroche(TPoint p, TSens sens)
    {
        auto* s = new TSymbole;
        s->LBr.Add(NouvelleBroche(p, sens));
        s->SetFolio(child->Doc().Sch->Dive.FActif);
        child->Doc().Sch->ListS.Add(s);
    }
    // The wires of the active sheet with both ends in the tested stretch.
    std::vector<std::pair<TPoint, TPoint>> FilsDuCoin(const TSchema& s) const
    {
        std::vector<std::pair<TPoint, TPoint>> r;
        for (int i = 0; i < s.ListF.Count(); ++i) {
            const TFilBus* f = s.ListF.FilBus(i);
            const auto dedans = [&](TPoint p) {
                return p.X >= base.X && p.X <= base.X + 8 * pas && p.Y >= base.Y && p.Y <= base.Y + 8 * pas;
            };
            if (f->Folio() == s.Dive.FActif && dedans(f->A1) && dedans(f->A2))
                r.emplace_back(f->A1, f->A2);
        }
        return r;
    }
};

using Segments = std::vector<std::pair<TPoint, TPoint>>;

TEST_F(OutilsFil, WireBetweenTwoPinsIsDrawnAndSaved)
{
    SymboleUneBroche(M(0, 2), TSens::droite);
    SymboleUneBroche(M(6, 2), TSens::gauche);
    const int jonctions = child->Doc().Sch->ListJ.Count();
    ASSERT_TRUE(child->BtnSB(400, true, mFilNew));
    EXPECT_EQ(hote.message, QStringLiteral("BG: Nouvel angle \\ BD: Nouveau fil \\ ESC: Fin"));
    Presser(M(0, 2));
    EXPECT_TRUE(OutilEnCours(*child));
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Nouveau fil"));
    Bouger(M(3, 2));
    Bouger(M(6, 2));
    Presser(M(6, 2));
    EXPECT_FALSE(OutilEnCours(*child)) << "a press on a pin ends the wire";
    EXPECT_EQ(child->Doc().Sch->ListJ.Count(), jonctions) << "no junction on a pin";
    EXPECT_EQ(FilsDuCoin(*child->Doc().Sch), (Segments{{M(0, 2), M(6, 2)}}));
    ASSERT_TRUE(child->MenuFichierSauver(false));
    EXPECT_FALSE(child->Doc().Dirty);

    TSchema relu;
    relu.FileName = chemin;
    relu.LireFichier();
    relu.Dive.FActif = child->Doc().Sch->Dive.FActif;
    EXPECT_EQ(FilsDuCoin(relu), (Segments{{M(0, 2), M(6, 2)}}));
}

// A wire going on across a symbol's two pins: the symbol stays above it,
// drawn once, its name as thin as on a fresh drawing of the sheet.
TEST_F(OutilsFil, WireAcrossASymbolLeavesItDrawnOnce)
{
    SymboleUneBroche(M(0, 2), TSens::droite);
    auto* s = new TSymbole;
    s->AjouterContour(TContour(M(3, 1), M(5, 3)));
    s->LBr.Add(NouvelleBroche(M(3, 2), TSens::gauche));
    s->LBr.Add(NouvelleBroche(M(5, 2), TSens::droite));
    s->Champ[1].Text = QStringLiteral("R1 RESISTANCE");
    s->Champ[1].Pos = M(3, 2);
    s->Champ[1].Visible = true;
    s->SetFolio(child->Doc().Sch->Dive.FActif);
    child->Doc().Sch->ListS.Add(s);
    child->Rafraichir(false);
    // The sheet is on the surface before the wire starts.
    QApplication::processEvents();
    ASSERT_TRUE(child->BtnSB(400, true, mFilNew));
    Presser(M(0, 2));
    Bouger(M(4, 2));
    Bouger(M(7, 2));
    // A corner on empty ground: the leg is kept, the wire goes on.
    Presser(M(7, 2));
    ASSERT_TRUE(OutilEnCours(*child));
    ASSERT_EQ(FilsDuCoin(*child->Doc().Sch).size(), 2u) << "the wire runs up to each pin of the symbol";
    QApplication::processEvents();
    const QImage apres = child->SB->Image().copy();
    child->Rafraichir(false);
    QApplication::processEvents();
    // The band under the wire holds the name; the wire's row holds the
    // marks of the wire going on, which a fresh drawing leaves out.
    const int haut = Ecran(M(0, 2)).y() + 4;
    const QRect bande(0, haut, apres.width(), Ecran(M(0, 3)).y() - haut);
    ASSERT_GT(bande.height(), 3);
    EXPECT_TRUE(apres.copy(bande) == child->SB->Image().copy(bande)) << "the symbol's name is drawn twice";
}

TEST_F(OutilsFil, PressesOnEmptyGroundKeepOnlyTheFirstLegs)
{
    SymboleUneBroche(M(8, 8), TSens::gauche);
    ASSERT_TRUE(child->BtnSB(400, true, mFilNew));
    Presser(M(0, 0));
    // Horizontal first: the cursor passes the horizontal through the start.
    Bouger(M(1, 0));
    Bouger(M(2, 2));
    Presser(M(2, 2)); // keeps (0,0)-(2,0)
    Bouger(M(3, 2));
    Bouger(M(4, 4));
    Presser(M(4, 4)); // keeps (2,0)-(4,0)
    EXPECT_TRUE(OutilEnCours(*child));
    Bouger(M(4, 5));
    Bouger(M(8, 8));
    Presser(M(8, 8)); // on the pin: both legs, (4,0)-(4,8) and (4,8)-(8,8)
    EXPECT_FALSE(OutilEnCours(*child));
    const Segments attendus{{M(0, 0), M(2, 0)}, {M(2, 0), M(4, 0)}, {M(4, 0), M(4, 8)}, {M(4, 8), M(8, 8)}};
    EXPECT_EQ(FilsDuCoin(*child->Doc().Sch), attendus);
    // One undo takes the whole wire away.
    child->MenuEditionAnnuler(true);
    EXPECT_TRUE(FilsDuCoin(*child->Doc().Sch).empty());
}

TEST_F(OutilsFil, WireStartedInsideAWireGetsAJunctionAndEscapeDropsTheFeedback)
{
    ASSERT_TRUE(child->BtnSB(400, true, mFilNew));
    Presser(M(0, 4));
    // The first move on the horizontal makes the horizontal leg come first.
    Bouger(M(4, 4));
    Bouger(M(8, 4));
    // A repaint draws the legs again over the sheet.
    child->SB->Repaint();
    const QImage avec = child->SB->Image().copy();
    child->SB->Repaint();
    EXPECT_EQ(child->SB->Image(), avec);
    // Without the wire in progress the repaint shows no legs.
    static_cast<TOutilFil*>(child->Outil(mFilNew))->Terminer();
    child->SB->Repaint();
    EXPECT_NE(child->SB->Image(), avec);
    Presser(M(0, 4));
    Bouger(M(4, 4));
    Bouger(M(8, 4));
    Presser(M(8, 4)); // empty ground: the horizontal leg stays
    auto* outil = static_cast<TOutilFil*>(child->Outil(mFilNew));
    EXPECT_TRUE(outil->RetourVisible());
    QTest::keyClick(child, Qt::Key_Escape);
    EXPECT_FALSE(outil->RetourVisible());
    EXPECT_EQ(child->Mode, mNul);
    ASSERT_TRUE(child->BtnSB(400, true, mFilNew));
    const int avant = child->Doc().Sch->ListJ.Count();
    Presser(M(4, 4)); // inside the wire
    EXPECT_EQ(child->Doc().Sch->ListJ.Count(), avant + 1);
    Bouger(M(4, 8));
    Presser(M(4, 8), Qt::RightButton); // ends it, the legs dropped
    EXPECT_FALSE(OutilEnCours(*child));
    EXPECT_EQ(FilsDuCoin(*child->Doc().Sch), (Segments{{M(0, 4), M(8, 4)}}));
}

TEST_F(OutilsFil, JunctionToolPlacesAndRefuses)
{
    SymboleUneBroche(M(8, 0), TSens::gauche);
    ASSERT_TRUE(child->BtnSB(402, true, mJonctionNew));
    const int avant = child->Doc().Sch->ListJ.Count();
    Presser(M(2, 2));
    EXPECT_EQ(child->Doc().Sch->ListJ.Count(), avant + 1);
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Nouvelle jonction"));
    Presser(M(2, 2));
    Presser(M(8, 0));
    EXPECT_EQ(child->Doc().Sch->ListJ.Count(), avant + 1);
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Il y a déja une jonction ici."));
    EXPECT_EQ(sink.messages[1].texte, QStringLiteral("Inutile de placer une jonction sur une broche."));
}

} // namespace

namespace {

TEST_F(OutilsFil, BusLegsAreStraightOrDiagonalAndAPressNeverEndsTheBus)
{
    SymboleUneBroche(M(4, 0), TSens::gauche);
    ASSERT_TRUE(child->BtnSB(405, true, mBusNew));
    const auto& outil = *static_cast<TOutilBus*>(child->Outil(mBusNew));
    Presser(M(0, 0));
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Nouveau bus"));
    // Mostly horizontal, the horizontal first: a straight piece, then the diagonal.
    Bouger(M(1, 0));
    Bouger(M(6, 2));
    EXPECT_EQ(outil.Fil1().A2, M(4, 0));
    Presser(M(6, 2)); // commits (0,0)-(4,0), on the pin: the bus goes on
    EXPECT_TRUE(OutilEnCours(*child));
    Bouger(M(5, 1));
    Bouger(M(7, 3));
    EXPECT_EQ(outil.Fil1().A2, M(7, 3));
    Presser(M(7, 3)); // the 45-degree leg
    Presser(M(7, 3)); // a leg of zero length is not kept
    Presser(M(7, 3), Qt::RightButton);
    EXPECT_FALSE(OutilEnCours(*child));
    // Not cut at the pin, and buses only.
    EXPECT_EQ(FilsDuCoin(*child->Doc().Sch), (Segments{{M(0, 0), M(4, 0)}, {M(4, 0), M(7, 3)}}));
    for (int i = 0; i < child->Doc().Sch->ListF.Count(); ++i)
        if (child->Doc().Sch->ListF.FilBus(i)->A1 == M(0, 0)) {
            EXPECT_TRUE(child->Doc().Sch->ListF.FilBus(i)->IsBus());
        }
}

} // namespace

namespace {

TEST_F(OutilsFil, LabelToolPlacesOnTheWireOnOkOnly)
{
    ASSERT_TRUE(child->BtnSB(400, true, mFilNew));
    Presser(M(0, 4));
    Bouger(M(4, 4));
    Bouger(M(8, 4));
    Presser(M(8, 4), Qt::LeftButton);
    Presser(M(8, 4), Qt::RightButton);
    ASSERT_EQ(FilsDuCoin(*child->Doc().Sch).size(), 1u);
    ASSERT_TRUE(child->BtnSB(403, true, mLabelNew));
    auto* outil = static_cast<TOutilLabel*>(child->Outil(mLabelNew));
    bool reponse = false;
    int ouvertures = 0;
    outil->Dialogue = [&](TModeleDlgLabel& m) {
        ++ouvertures;
        m.Preparer();
        m.Texte = QStringLiteral("DATA");
        m.Appliquer([this](const QString& op) { return child->Sauver(op); });
        return reponse;
    };
    const int avant = child->Doc().Sch->ListLa.Count();
    // Cancelled: nothing changes.
    outil->PlacerLabelAuPoint({M(2, 4).X, M(2, 4).Y + 50});
    EXPECT_EQ(ouvertures, 1);
    EXPECT_EQ(child->Doc().Sch->ListLa.Count(), avant);
    reponse = true;
    outil->PlacerLabelAuPoint({M(2, 4).X, M(2, 4).Y + 50});
    ASSERT_EQ(child->Doc().Sch->ListLa.Count(), avant + 1);
    const TLabele* l = child->Doc().Sch->ListLa.Label(child->Doc().Sch->ListLa.Count() - 1);
    EXPECT_EQ(l->Pos(), M(2, 4)) << "on the wire's Y";
    EXPECT_EQ(l->Text, QStringLiteral("DATA"));
    EXPECT_EQ(l->Folio(), child->Doc().Sch->Dive.FActif);
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Nouveau label"));
    // The same point again is refused before the dialog.
    outil->PlacerLabelAuPoint(M(2, 4));
    EXPECT_EQ(ouvertures, 2);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Il y a déja un label ici."));
}

} // namespace

namespace {

TEST_F(OutilsFil, BusEntryStartsOnAPinAndIsProposedWithTheNextName)
{
    SymboleUneBroche(M(0, 4), TSens::droite);
    TSymbole* porteur = child->Doc().Sch->ListS.Symbole(child->Doc().Sch->ListS.Count() - 1);
    porteur->Divers.Taille = 2;
    ASSERT_TRUE(child->BtnSB(406, true, mEntreBusNew));
    auto* outil = static_cast<TOutilEntreeBus*>(child->Outil(mEntreBusNew));
    QString propose;
    bool reponse = true;
    TPoint vuA1, vuA2;
    const TFilBus* vuBus = nullptr;
    const TSymbole* vuSymbole = nullptr;
    outil->Dialogue = [&](TModeleDlgEntreeBus& m) {
        m.Preparer();
        propose = m.Texte;
        vuA1 = m.A1;
        vuA2 = m.A2;
        vuBus = m.FilBus;
        vuSymbole = m.Symbole;
        if (reponse)
            m.Appliquer([this](const QString& op) { return child->Sauver(op); });
        return reponse;
    };
    const int avant = child->Doc().Sch->ListE.Count();
    // Not on a pin: refused.
    Presser(M(2, 2));
    EXPECT_FALSE(OutilEnCours(*child));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Une entrée de bus doit débuter sur une broche."));
    // Zero length: refused at the second press.
    Presser(M(0, 4));
    EXPECT_TRUE(OutilEnCours(*child));
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Nouvelle entrée de bus"));
    Presser(M(0, 4));
    EXPECT_FALSE(OutilEnCours(*child));
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[1].texte, QStringLiteral("Une entrée de bus ne peut avoir une longueur nulle."));
    // From the pin to a bus, named after the last one.
    outil->SetOldNameEntreBus(QStringLiteral("D6"));
    auto* bus = new TFilBus(M(6, 0), M(6, 8), TTipeBusFil::bus, child->Doc().Sch->Dive.FActif);
    child->Doc().Sch->ListF.Add(bus);
    Presser(M(0, 4));
    Bouger(M(3, 4));
    Bouger(M(6, 4));
    Presser(M(6, 4));
    EXPECT_FALSE(OutilEnCours(*child));
    EXPECT_EQ(propose, QStringLiteral("D7"));
    EXPECT_EQ(vuBus, bus);
    EXPECT_EQ(vuA1, M(0, 4));
    EXPECT_EQ(vuA2, M(6, 4));
    ASSERT_EQ(child->Doc().Sch->ListE.Count(), avant + 1);
    const TEntreBus* e = child->Doc().Sch->ListE.EntreBus(avant);
    EXPECT_EQ(e->Text, QStringLiteral("D7"));
    EXPECT_EQ(e->A1, M(0, 4));
    EXPECT_EQ(e->Folio(), child->Doc().Sch->Dive.FActif);
    // The symbol's size gives the end piece and the font height.
    EXPECT_EQ(e->Taille, 2);
    EXPECT_EQ(e->Police.Haut, 200);
    EXPECT_EQ(e->Police.Color, OptionCAO.Couleur[10]);
    EXPECT_EQ(vuSymbole, porteur);
    EXPECT_EQ(outil->OldNameEntreBus(), QStringLiteral("D7"));
    EXPECT_EQ(outil->Ent1().Text, QStringLiteral("D7"));
    // Cancelled: nothing added, the name stays.
    reponse = false;
    Presser(M(0, 4));
    Bouger(M(3, 4));
    Bouger(M(6, 4));
    Presser(M(6, 4));
    EXPECT_EQ(propose, QStringLiteral("D8"));
    EXPECT_EQ(child->Doc().Sch->ListE.Count(), avant + 1);
    EXPECT_FALSE(outil->RetourVisible());
}

} // namespace

namespace {

// Giving the new entry's font to entries of other sheets is one step with the
// placing: a single undo takes back both, and the history stays usable.
TEST_F(OutilsFil, BusEntryFontGivenToOtherSheetsIsUndoneWithThePlacing)
{
    TSchema& sch = *child->Doc().Sch;
    SymboleUneBroche(M(0, 4), TSens::droite);
    sch.ListF.Add(new TFilBus(M(6, 0), M(6, 8), TTipeBusFil::bus, sch.Dive.FActif));
    if (sch.ListFo.Count() < 2)
        sch.ListFo.Add(new TFolio);
    const int autreFeuille = sch.Dive.FActif == 0 ? 1 : 0;
    auto* autre = new TEntreBus({1000, 1000}, {1400, 1000}, QStringLiteral("X1"), 4);
    autre->SetFolio(autreFeuille);
    autre->Police.Haut = 350;
    sch.ListE.Add(autre);
    const int avant = sch.ListE.Count();
    ASSERT_TRUE(child->BtnSB(406, true, mEntreBusNew));
    auto* outil = static_cast<TOutilEntreeBus*>(child->Outil(mEntreBusNew));
    outil->Dialogue = [&](TModeleDlgEntreeBus& m) {
        m.Preparer();
        m.Police.Haut = 777;
        m.AppSchema = true;
        m.Appliquer([this](const QString& op) { return child->Sauver(op); });
        return true;
    };
    Presser(M(0, 4));
    Bouger(M(3, 4));
    Bouger(M(6, 4));
    Presser(M(6, 4));
    ASSERT_EQ(sch.ListE.Count(), avant + 1);
    EXPECT_EQ(autre->Police.Haut, 777);

    child->MenuEditionAnnuler(true);
    const TSchema& apres = *child->Doc().Sch;
    ASSERT_EQ(apres.ListE.Count(), avant);
    const TEntreBus* rendue = apres.ListE.EntreBus(avant - 1);
    EXPECT_EQ(rendue->Text, QStringLiteral("X1"));
    EXPECT_EQ(rendue->Police.Haut, 350);
}

} // namespace
