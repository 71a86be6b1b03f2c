// An object changed through its dialog, then Ctrl+Z, as a user does it in
// the main window: the undo step names the objects the dialog changes, so
// undoing gives back the document as it was, on every sheet. The same for a
// symbol placed, a symbol moved with its wires and a wire drawn with the
// mouse, whose steps name their objects too.

#include "../controls/boitemodale.h"
#include "fenetrevierge.h"

#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/instantaneobjets.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/jonction.h"
#include "core/model/objects/labele.h"
#include "core/model/symbols/broche.h"
#include "core/model/symbols/symbole.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/dialogs/objects/dlglabel.h"
#include "gui/dialogs/sheets/wholedocumentdialog.h"
#include "gui/docwindow/recherche.h"
#include "support/environnement.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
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
    // Ctrl+Z where the user's keys go: the main window active, its focused widget.
    void CtrlZ() const
    {
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
        QWidget* cible = QApplication::focusWidget() ? QApplication::focusWidget() : child;
        QTest::keyClick(cible, Qt::Key_Z, Qt::ControlModifier);
    }
    // The label dialog, when it opens, is given a text and one of its
    // "Appliquer à" boxes (none when null), then OK.
    static void RepondreAuLabel(const QString& ATexte, const char* ACase, bool& AOuvert)
    {
        QuandModale([ATexte, ACase, &AOuvert](QWidget* w) {
            auto* d = qobject_cast<TDlg103*>(w);
            ASSERT_NE(d, nullptr);
            AOuvert = true;
            d->Edit1->setText(ATexte);
            if (ACase)
                d->findChild<QCheckBox*>(QString::fromLatin1(ACase))->setChecked(true);
            QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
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
    RepondreAuLabel(QStringLiteral("SORTIE"), "CBApp1", ouvert);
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

    ASSERT_NO_FATAL_FAILURE(CtrlZ());
    EXPECT_EQ(Lignes(), avant);
    EXPECT_FALSE(annulerAction->isEnabled());
    ASSERT_EQ(Sch().ListLa.Count(), 3);
    EXPECT_EQ(Sch().ListLa.Label(0)->Text, QStringLiteral("HORLOGE"));
    EXPECT_EQ(Sch().ListLa.Label(1), laisse) << "the label left alone is the very one, moved back";
}

// The whole-document dialog names its undo step after itself; the edit menu
// shows that name as it is written, "&" included.
TEST_F(ModifierPuisAnnuler, LeMenuAnnulerMontreLeNomDuDialogueDuDocumentEntier)
{
    RecordingSink sink;
    sink.Repondre(mrYes);
    Sch().Compteur.Compteur = 1234;
    bool ouvert = false;
    QuandModale([&ouvert](QWidget* w) {
        auto* d = qobject_cast<TDlg122*>(w);
        ASSERT_NE(d, nullptr);
        ouvert = true;
        QTest::mouseClick(d->CB5, Qt::LeftButton);
        QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    mdi->Action(QStringLiteral("ComModifierSchema"))->trigger();
    ASSERT_TRUE(ouvert);
    EXPECT_EQ(Sch().Compteur.Compteur, 0);
    QAction* annulerAction = mdi->Action(QStringLiteral("MAnnuler"));
    ASSERT_TRUE(annulerAction->isEnabled());
    // What a menu shows of its text: "&&" is one "&", a lone "&" marks a letter.
    EXPECT_EQ(annulerAction->text(), QStringLiteral("Annuler: Modifier && Exporter le schéma"));

    ASSERT_NO_FATAL_FAILURE(CtrlZ());
    EXPECT_FALSE(annulerAction->isEnabled());
}

// A label placed with its font given to every label of the document: Ctrl+Z
// takes the new label away and gives the others their fonts back.
TEST_F(ModifierPuisAnnuler, UnLabelPlaceQuiDonneSaPoliceEstRenduParCtrlZ)
{
    const int feuille = Sch().Dive.FActif;
    const TPoint p = child->EcranVersModele({300, 250}, gaAccro);
    Sch().ListF.Add(new TFilBus({p.X - 4000, p.Y}, {p.X + 4000, p.Y}, TTipeBusFil::fil, feuille));
    // In the order of their texts, which the dialog gives the list.
    auto* ailleurs = new TLabele({p.X - 3000, p.Y}, QStringLiteral("HORLOGE"), la_sim, 250);
    ailleurs->SetFolio(feuille);
    Sch().ListLa.Add(ailleurs);
    child->Rafraichir(false);
    QApplication::processEvents();
    const QStringList avant = Lignes();

    ASSERT_TRUE(child->BtnSB(403, true, mLabelNew));
    bool ouvert = false;
    RepondreAuLabel(QStringLiteral("SORTIE"), "CBApp3", ouvert);
    const TPoint s = child->ModeleVersEcran({p.X + 2000, p.Y});
    QTest::mouseClick(Surface(), Qt::LeftButton, {}, QPoint(s.X, s.Y));
    ASSERT_TRUE(ouvert);
    ASSERT_EQ(Sch().ListLa.Count(), 2);
    ASSERT_NE(ailleurs->Police.Haut, 250) << "the label already there takes the new one's font";

    ASSERT_NO_FATAL_FAILURE(CtrlZ());
    EXPECT_EQ(Lignes(), avant);
    // Undo puts copies of the changed labels back.
    ASSERT_EQ(Sch().ListLa.Count(), 1);
    EXPECT_EQ(Sch().ListLa.Label(0)->Police.Haut, 250);
}

// Labels that are not in the order of their texts, renamed one after the
// other through their dialog, with a dialog cancelled between: the dialog
// lists the texts in order without reordering the document, so each rename
// keeps its own Ctrl+Z.
TEST_F(ModifierPuisAnnuler, LeDialogueDuLabelLaisseLOrdreDesLabelsEtLHistoire)
{
    const int feuille = Sch().Dive.FActif;
    const TPoint p = child->EcranVersModele({300, 250}, gaAccro);
    Sch().ListF.Add(new TFilBus({p.X - 4000, p.Y}, {p.X + 4000, p.Y}, TTipeBusFil::fil, feuille));
    auto* zeta = new TLabele({p.X - 2000, p.Y}, QStringLiteral("ZETA"), la_sim, 250);
    zeta->SetFolio(feuille);
    Sch().ListLa.Add(zeta);
    auto* alpha = new TLabele({p.X + 2000, p.Y}, QStringLiteral("ALPHA"), la_sim, 250);
    alpha->SetFolio(feuille);
    Sch().ListLa.Add(alpha);
    child->Rafraichir(false);
    QApplication::processEvents();
    const QStringList avant = Lignes();

    OptionCAO.Souris.DCModifier = true;
    QTest::mouseDClick(Surface(), Qt::LeftButton, {}, QPoint(40, 40));
    ASSERT_EQ(child->Mode, mModifier);
    bool ouvert = false;
    RepondreAuLabel(QStringLiteral("ZZ"), nullptr, ouvert);
    QTest::mouseClick(Surface(), Qt::LeftButton, {}, SurLabel(alpha));
    ASSERT_TRUE(ouvert);
    ASSERT_EQ(alpha->Text, QStringLiteral("ZZ"));
    const QStringList apresPremier = Lignes();

    bool annule = false;
    QuandModale([&annule](QWidget* w) {
        auto* d = qobject_cast<TDlg103*>(w);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->LB->count(), 2);
        EXPECT_EQ(d->LB->item(1)->text(), QStringLiteral("ZZ")) << "the list shows the texts in order";
        annule = true;
        QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QTest::mouseClick(Surface(), Qt::LeftButton, {}, SurLabel(zeta));
    ASSERT_TRUE(annule);
    EXPECT_EQ(Lignes(), apresPremier) << "a cancelled dialog leaves the document as it was, in its order";

    ouvert = false;
    RepondreAuLabel(QStringLiteral("BETA"), nullptr, ouvert);
    QTest::mouseClick(Surface(), Qt::LeftButton, {}, SurLabel(zeta));
    ASSERT_TRUE(ouvert);
    ASSERT_EQ(zeta->Text, QStringLiteral("BETA"));

    QAction* annulerAction = mdi->Action(QStringLiteral("MAnnuler"));
    ASSERT_NO_FATAL_FAILURE(CtrlZ());
    EXPECT_EQ(Lignes(), apresPremier);
    ASSERT_TRUE(annulerAction->isEnabled()) << "the first rename is still in the history";
    ASSERT_NO_FATAL_FAILURE(CtrlZ());
    EXPECT_EQ(Lignes(), avant);
}

// A resistor of the model's units: a body, a pin 1000 to each side of
// its origin, its name and value.
std::unique_ptr<TSymbole> Resistance(TPoint AOrigine, int AFolio)
{
    auto s = std::make_unique<TSymbole>();
    s->Origine = AOrigine;
    const TPoint a{AOrigine.X - 1000, AOrigine.Y};
    const TPoint b{AOrigine.X + 1000, AOrigine.Y};
    s->AjouterContour(TContour({AOrigine.X - 500, AOrigine.Y - 200}, {AOrigine.X + 500, AOrigine.Y - 200}, 0));
    s->AjouterContour(TContour({AOrigine.X + 500, AOrigine.Y - 200}, {AOrigine.X + 500, AOrigine.Y + 200}, 0));
    s->AjouterContour(TContour({AOrigine.X + 500, AOrigine.Y + 200}, {AOrigine.X - 500, AOrigine.Y + 200}, 0));
    s->AjouterContour(TContour({AOrigine.X - 500, AOrigine.Y + 200}, {AOrigine.X - 500, AOrigine.Y - 200}, 0));
    s->LBr.Add(new TBroche(QStringLiteral("1"), a, a, a, TGenreBroche::simpl, TSens::gauche, QString(), 500,
                           TTypeBrocheF::neutre, TTypeBrocheE::eNone, TTypeBrocheT::tNone, TTypeBrocheP::prNone));
    s->LBr.Add(new TBroche(QStringLiteral("2"), b, b, b, TGenreBroche::simpl, TSens::droite, QString(), 500,
                           TTypeBrocheF::neutre, TTypeBrocheE::eNone, TTypeBrocheT::tNone, TTypeBrocheP::prNone));
    s->Champ[1].Text = QStringLiteral("R1");
    s->Champ[2].Text = QStringLiteral("10k");
    s->Divers.Designator = QStringLiteral("R");
    s->SetFolio(AFolio);
    return s;
}

class EditerALaSourisPuisAnnuler : public ModifierPuisAnnuler {
protected:
    QPoint Ecran(TPoint m) const
    {
        const TPoint s = child->ModeleVersEcran(m);
        return {s.X, s.Y};
    }
    void Bouger(QPoint p)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), Surface()->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(Surface(), &e);
    }
    void Cliquer(QPoint p)
    {
        Bouger(p);
        QTest::mouseClick(Surface(), Qt::LeftButton, {}, p);
    }
    // A pixel where a press takes the symbol itself: not a pin, a wire or a field.
    QPoint SurSymbole(const TSymbole& AS) const
    {
        const TRecherche r(Sch(), *child);
        const QPoint c = Ecran(AS.Origine);
        for (int d = 0; d <= 40; ++d)
            for (int dx = -d; dx <= d; ++dx)
                for (int dy = -d; dy <= d; ++dy) {
                    const TPoint ps{c.x() + dx, c.y() + dy};
                    const TPoint p = child->EcranVersModele(ps, ga50);
                    TPositionSD pos = pNul;
                    int champ = -1;
                    if (r.ChercherSymbole(p, ps, false).Symbole == &AS && !r.ChercherFilAuPoint(p, pos)
                        && !r.ChercherNumeroBroche(ps) && !r.ChercherNomBroche(ps)
                        && !r.ChercherChampSymbole(ps, champ))
                        return {ps.X, ps.Y};
                }
        ADD_FAILURE() << "the symbol is not found on the screen";
        return c;
    }
    bool OutilEnCours() const
    {
        const TOutil* o = child->OutilActif();
        return o && o->OperationEnCours();
    }
    bool EtapeDeSesObjets() const
    {
        return dynamic_cast<const TInstantaneObjets*>(child->Doc().Annuler->Old(0).Ob.get()) != nullptr;
    }
};

// A symbol placed, a symbol moved with the wires on its pins, a wire drawn
// from the inside of another (a junction there), on a document of two
// sheets: each is undone by Ctrl+Z, and the document writes again, line for
// line, what it wrote before the edit.
TEST_F(EditerALaSourisPuisAnnuler, PlacerDeplacerTracerPuisCtrlZRendentLeDocument)
{
    Sch().ListFo.Add(new TFolio(QStringLiteral("Feuille 2"), QStringLiteral("02"), 1, 3));
    const int feuille = Sch().Dive.FActif;
    const int autre = feuille == 0 ? 1 : 0;
    const int pas = child->Accro;
    const TPoint p = child->EcranVersModele({260, 200}, gaAccro);
    TSymbole* r1 = Resistance(p, feuille).release();
    Sch().ListS.Add(r1);
    auto* gauche = new TFilBus({p.X - 1000, p.Y}, {p.X - 1000, p.Y + 8 * pas}, TTipeBusFil::fil, feuille);
    auto* droite = new TFilBus({p.X + 1000, p.Y}, {p.X + 1000 + 8 * pas, p.Y}, TTipeBusFil::fil, feuille);
    const TPoint haut{p.X + 1000 + 16 * pas, p.Y + 8 * pas};
    auto* vertical = new TFilBus(haut, {haut.X, haut.Y + 16 * pas}, TTipeBusFil::fil, feuille);
    for (TFilBus* f : {gauche, droite, vertical})
        Sch().ListF.Add(f);
    Sch().ListF.Add(new TFilBus(p, {p.X + 4000, p.Y}, TTipeBusFil::fil, autre));
    auto* label = new TLabele({p.X - 1000, p.Y + 8 * pas}, QStringLiteral("ENTREE"), la_sim, 250);
    label->SetFolio(feuille);
    Sch().ListLa.Add(label);
    child->Rafraichir(false);
    QApplication::processEvents();
    std::vector<QStringList> avant{Lignes()};

    // Placed below the resistor, on empty ground.
    const auto modele = Resistance({0, 0}, feuille);
    child->PlacerNewSymbole(*modele, 2);
    Cliquer(Ecran({p.X, p.Y + 24 * pas}));
    QTest::keyClick(child, Qt::Key_Escape);
    ASSERT_EQ(Sch().ListS.Count(), 2);
    EXPECT_TRUE(EtapeDeSesObjets()) << "placing";
    avant.push_back(Lignes());

    // Picked, five steps up, put down: the wires on its pins follow.
    ASSERT_TRUE(child->BtnSB(600, true, mDeplacer));
    const QPoint de = SurSymbole(*r1);
    const TPoint m = child->EcranVersModele({de.x(), de.y()}, ga50);
    const QPoint a = de + Ecran({m.X, m.Y - 5 * pas}) - Ecran(m);
    Cliquer(de);
    Bouger((de + a) / 2);
    Cliquer(a);
    ASSERT_FALSE(OutilEnCours());
    ASSERT_TRUE(Sch().ListS.IsDansListe(r1));
    EXPECT_EQ(r1->Origine.Y, p.Y - 5 * pas);
    EXPECT_EQ(droite->A1.Y, p.Y - 5 * pas) << "the wire on the pin follows";
    EXPECT_TRUE(EtapeDeSesObjets()) << "moving";
    avant.push_back(Lignes());

    // From the inside of the vertical wire, right, then a corner a step up:
    // the horizontal leg stays; Escape ends the wire.
    ASSERT_TRUE(child->BtnSB(400, true, mFilNew));
    const TPoint debut{haut.X, haut.Y + 8 * pas};
    Cliquer(Ecran(debut));
    Bouger(Ecran({debut.X + pas, debut.Y}));
    Cliquer(Ecran({debut.X + 4 * pas, debut.Y - pas}));
    QTest::keyClick(child, Qt::Key_Escape);
    ASSERT_EQ(Sch().ListF.Count(), 5);
    EXPECT_EQ(Sch().ListJ.Count(), 1) << "the wire starts with a junction";
    EXPECT_TRUE(EtapeDeSesObjets()) << "drawing";

    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    for (const char* edition : {"drawing", "moving", "placing"}) {
        QWidget* cible = QApplication::focusWidget() ? QApplication::focusWidget() : child;
        QTest::keyClick(cible, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Lignes(), avant.back()) << "undoing " << edition;
        avant.pop_back();
    }
    EXPECT_FALSE(mdi->Action(QStringLiteral("MAnnuler"))->isEnabled());
}

} // namespace
