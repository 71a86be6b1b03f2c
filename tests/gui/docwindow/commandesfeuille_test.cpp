// The sheet commands, the block tools and the clipboard, the copy-format and
// split-conductor tools in document windows, through their commands and real
// mouse events.

#include "core/analysis/vre.h"
#include "core/foundation/dossiers.h"
#include "core/foundation/options.h"
#include "core/model/connectivity/connexions.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/libraries/block.h"
#include "core/model/objects/labele.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonetexte.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/canvas.h"
#include "fenetretest.h"
#include "gui/controls/dlgpolice.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/sheets/sheetorderdialog.h"
#include "gui/dialogs/sheets/sheetselectiondialog.h"
#include "gui/dialogs/sheets/wholedocumentdialog.h"
#include "gui/docwindow/recherche.h"
#include "gui/docwindow/tools/outilbloc.h"
#include "gui/docwindow/tools/outilscinder.h"
#include "gui/shell/commandes.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A menu command of the window run as its action runs it: its row's handler.
bool ExecuterMenu(TChild& AChild, int ATag)
{
    const TCommande* c = CommandeSelonTag(gChildMenu, ATag);
    if (!c || !c->SurFenetre)
        return false;
    c->SurFenetre(AChild);
    return true;
}

class CommandesFeuille : public ::testing::Test {
public:
    TempDir dir;
    RecordingSink sink;
    HoteEnregistreur hote;
    QMdiArea zone;
    std::vector<TChild*> fenetres;
    TChild* child = nullptr;
    TPoint base;
    int pas = 0;
    TChoisirFichierBloc ouvrirAvant = ChoisirFichierBlocOuvrir;
    TChoisirFichierBloc sauverAvant = ChoisirFichierBlocSauver;

    void SetUp() override
    {
        InitOption(OptionCAO);
        OptionCAO.Bak.Creer = false;
        OptionCAO.AfficherApercuMDI = false;
        OptionCAO.ConfirmerDelete = false;
        OptionCAO.Sym.Juxta = false;
        OptionCAO.Edition.Confirmer = false;
        zone.resize(900, 700);
        zone.show();
        child = Ouvrir(QStringLiteral("un.qv5"));
        BlocOutil().Clear();
        BlocPressePapier().Clear();
        CollerBlocActif = false;
    }
    void TearDown() override
    {
        ExecuterDialogue = ExecuterDialogueModal;
        ChoisirFichierBlocOuvrir = ouvrirAvant;
        ChoisirFichierBlocSauver = sauverAvant;
        for (TChild* c : fenetres)
            c->Doc().Dirty = false;
        for (QMdiSubWindow* w : zone.subWindowList())
            delete w;
        BlocOutil().Clear();
        BlocPressePapier().Clear();
        CollerBlocActif = false;
    }

    TChild* Ouvrir(const QString& nom)
    {
        auto* c = new TChild(hote, 1, dir.Chemin(nom), QString(), true);
        c->TimerCompteur->stop();
        QMdiSubWindow* w = zone.addSubWindow(c);
        w->showMaximized();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&zone));
        QApplication::processEvents();
        fenetres.push_back(c);
        pas = c->Accro;
        base = c->EcranVersModele({80, 80}, gaAccro);
        return c;
    }

    TSchema& Sch(TChild* c = nullptr) const { return *(c ? c : child)->Doc().Sch; }
    QWidget* Surface(TChild* c = nullptr) const { return (c ? c : child)->SB->viewport(); }
    TPoint M(int i, int j) const { return {base.X + i * pas, base.Y + j * pas}; }
    QPoint E(TPoint m, TChild* c = nullptr) const
    {
        const TPoint s = (c ? c : child)->ModeleVersEcran(m);
        return {s.X, s.Y};
    }
    void Presser(QPoint p, Qt::MouseButton b = Qt::LeftButton, TChild* c = nullptr)
    {
        QTest::mousePress(Surface(c), b, {}, p);
    }
    void Relacher(QPoint p, Qt::MouseButton b = Qt::LeftButton, TChild* c = nullptr)
    {
        QTest::mouseRelease(Surface(c), b, {}, p);
    }
    void Cliquer(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        Presser(p, b);
        Relacher(p, b);
    }
    void Bouger(QPoint p, Qt::MouseButtons b = Qt::NoButton, TChild* c = nullptr)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), Surface(c)->mapToGlobal(QPointF(p)), Qt::NoButton, b,
                      Qt::NoModifier);
        QApplication::sendEvent(Surface(c), &e);
    }
    void Glisser(QPoint de, QPoint a, TChild* c = nullptr)
    {
        Presser(de, Qt::LeftButton, c);
        Bouger((de + a) / 2, Qt::LeftButton, c);
        Bouger(a, Qt::LeftButton, c);
        Relacher(a, Qt::LeftButton, c);
    }
    QStringList Lignes(TChild* c = nullptr) const
    {
        QStringList l;
        Sch(c).EcrireLignes(l);
        return l;
    }
    int EtapesAnnuler(TChild* c = nullptr) const
    {
        int n = 0;
        for (int i = 0; i < TAnnuler::NbSlot; ++i)
            if ((c ? c : child)->Doc().Annuler->Old(i).Ob)
                ++n;
        return n;
    }
    // The middle of a text on the screen, where a click hits it.
    QPoint EcranTexte(const TTexte& t)
    {
        TPoint h, z;
        TRecherche(Sch(), *child).RectangleTexte(t, h, z);
        return QPoint((h.X + z.X) / 2, (h.Y + z.Y) / 2);
    }
    TFilBus* Fil(TPoint a, TPoint b, int folio = 0, TChild* c = nullptr)
    {
        auto* f = new TFilBus(a, b, TTipeBusFil::fil, folio);
        Sch(c).ListF.Add(f);
        return f;
    }
    void AjouterFolios(int n)
    {
        for (int k = Sch().ListFo.Count(); k < n; ++k) {
            TOptionNouveauFolio onf;
            onf.Nom.Valeur = QStringLiteral("F%1").arg(k);
            onf.Numero = Sch().NouveauNumeroFolio();
            Sch().AjouterUnFolio(onf);
        }
    }
    // The sheet dialog answers OK with the sheets of the list ticked.
    void ChoisirFolios(std::initializer_list<int> folios, QString* titre = nullptr)
    {
        const std::vector<int> choix(folios);
        ExecuterDialogue = [choix, titre](QDialog& d) {
            auto& dlg = dynamic_cast<TDlg115&>(d);
            dlg.show();
            QApplication::processEvents();
            if (titre)
                *titre = dlg.windowTitle();
            for (int i = 0; i < dlg.CLB->count(); ++i)
                dlg.CLB->item(i)->setCheckState(Qt::Unchecked);
            for (int k : choix)
                dlg.CLB->item(k)->setCheckState(Qt::Checked);
            QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
            return dlg.result();
        };
    }
};

// --- Sheets ----------------------------------------------------------------------------

TEST_F(CommandesFeuille, SupprimerLesFeuillesDeuxEtQuatreDeSix)
{
    AjouterFolios(6);
    for (int k = 0; k < 6; ++k) {
        Fil({1000, 1000}, {2000 + k, 1000}, k);
        child->Doc().ListVRE.emplace_back(k, TPoint{k, k}, TVREType::aver, QStringLiteral("v%1").arg(k), QString());
    }
    child->ChangerFolio(5);
    QString titre;
    ChoisirFolios({2, 4}, &titre);
    sink.Repondre(mrYes);
    EXPECT_TRUE(ExecuterMenu(*child, 513));
    EXPECT_EQ(titre, QStringLiteral("Supprimer une feuille"));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.startsWith(QStringLiteral("Toutes les feuilles suivantes: ")));
    ASSERT_EQ(Sch().ListFo.Count(), 4);
    EXPECT_EQ(Sch().Dive.FActif, 0);
    QList<int> bouts;
    for (int i = 0; i < Sch().ListF.Count(); ++i)
        bouts << Sch().ListF.FilBus(i)->A2.X - 2000 + 10 * Sch().ListF.FilBus(i)->Folio();
    EXPECT_EQ(bouts, (QList<int>{0, 11, 23, 35}));
    ASSERT_EQ(child->Doc().ListVRE.size(), 4u);
    EXPECT_EQ(child->Doc().ListVRE[2].Folio, 2);
    EXPECT_EQ(child->Doc().ListVRE[2].Text1, QStringLiteral("v3"));
    EXPECT_EQ(child->Doc().Annuler->TexteAnnuler(), QStringLiteral("Annuler: Supprimer une feuille"));

    // No leaves everything.
    ChoisirFolios({1});
    sink.Repondre(mrNo);
    child->MenuSupprimerFolio();
    EXPECT_EQ(Sch().ListFo.Count(), 4);
}

// A wire being drawn holds its first points on the active sheet: a command
// that adds, inserts, clears, deletes, duplicates or orders sheets waits for
// it, as a change of sheet does, and opens no dialog; the wire then ends on
// the sheet where it was begun.
TEST_F(CommandesFeuille, UnFilEnCoursFaitAttendreLesCommandesDeFeuilles)
{
    AjouterFolios(3);
    child->ChangerFolio(1);
    ASSERT_TRUE(child->BtnSB(400, true, mFilNew));
    Presser(E(M(1, 1)));
    Bouger(E(M(4, 1)));
    ASSERT_TRUE(OutilEnCours(*child));
    int dialogues = 0;
    ExecuterDialogue = [&dialogues](QDialog&) {
        ++dialogues;
        return static_cast<int>(QDialog::Accepted);
    };
    const QStringList avant = Lignes();
    const struct {
        int tag;
        const char* nom;
    } commandes[] = {{510, "Nouvelle..."}, {515, "Insérer..."}, {512, "Effacer"},
                     {513, "Supprimer..."}, {514, "Dupliquer..."}, {516, "Classer..."}};
    for (const auto& c : commandes) {
        hote.erreurs.clear();
        ASSERT_TRUE(ExecuterMenu(*child, c.tag)) << c.nom;
        EXPECT_EQ(dialogues, 0) << c.nom;
        EXPECT_EQ(hote.erreurs, QStringList{QStringLiteral("Terminer l'action en cours")}) << c.nom;
        EXPECT_EQ(Sch().Dive.FActif, 1) << c.nom;
        EXPECT_TRUE(OutilEnCours(*child)) << c.nom;
    }
    EXPECT_EQ(Lignes(), avant);
    EXPECT_TRUE(sink.messages.isEmpty());
    // The wire ends where it was begun.
    Bouger(E(M(3, 1)));
    Bouger(E(M(4, 1)));
    Presser(E(M(4, 1)));
    QTest::keyClick(child, Qt::Key_Escape);
    ASSERT_FALSE(OutilEnCours(*child));
    ASSERT_EQ(Sch().ListF.Count(), 1);
    EXPECT_EQ(Sch().ListF.FilBus(0)->Folio(), 1);
    // With no operation in progress the command runs.
    ExecuterDialogue = [&dialogues](QDialog&) {
        ++dialogues;
        return static_cast<int>(QDialog::Rejected);
    };
    EXPECT_TRUE(ExecuterMenu(*child, 510));
    EXPECT_EQ(dialogues, 1);
}

// The findings of the last rule check show on their sheet: after a sheet is
// inserted before theirs, or the sheets are put in another order, they go
// with it.
TEST_F(CommandesFeuille, LesConstatsSuiventLeurFeuilleInsereeOuClassee)
{
    AjouterFolios(3);
    for (int k = 0; k < 3; ++k)
        child->Doc().ListVRE.emplace_back(k, TPoint{k, k}, TVREType::aver, QStringLiteral("v%1").arg(k), QString());
    const auto constats = [this] {
        QStringList l;
        for (const TVRE& v : child->Doc().ListVRE)
            l << QStringLiteral("%1:%2").arg(v.Text1).arg(v.Folio);
        return l;
    };
    const auto ok = [](QDialog& d) {
        QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return d.result();
    };
    child->ChangerFolio(1);
    // "Insérer avant" the active sheet, as the dialog opens.
    ExecuterDialogue = [&ok](QDialog& d) {
        d.show();
        return ok(d);
    };
    ASSERT_TRUE(ExecuterMenu(*child, 515));
    ASSERT_EQ(Sch().ListFo.Count(), 4);
    EXPECT_EQ(Sch().Dive.FActif, 1);
    EXPECT_EQ(constats(), QStringList({"v0:0", "v1:2", "v2:3"}));
    // Ordered backwards, the last sheet first.
    ExecuterDialogue = [&ok](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg127&>(d);
        dlg.show();
        while (dlg.LBAct->count() > 0) {
            dlg.LBAct->clearSelection();
            dlg.LBAct->item(dlg.LBAct->count() - 1)->setSelected(true);
            QTest::mouseClick(dlg.SBAdd, Qt::LeftButton);
        }
        return ok(dlg);
    };
    ASSERT_TRUE(ExecuterMenu(*child, 516));
    EXPECT_EQ(Sch().ListFo.Folio(0)->Nom, QStringLiteral("F2"));
    EXPECT_EQ(constats(), QStringList({"v0:3", "v1:1", "v2:0"}));
}

TEST_F(CommandesFeuille, DupliquerSurUnEnsembleQuiContientLaFeuilleActive)
{
    AjouterFolios(3);
    Fil(M(1, 1), M(5, 1), 0);
    Fil(M(1, 2), M(5, 2), 2);
    const int etapes = EtapesAnnuler();
    ChoisirFolios({0, 1, 2});
    // The information on the active sheet, then Yes to the non-empty target.
    sink.Repondre(mrOk);
    sink.Repondre(mrYes);
    EXPECT_TRUE(ExecuterMenu(*child, 514));
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_TRUE(sink.messages[0].texte.startsWith(QStringLiteral("Une feuille ne peut être dupliquée sur elle même.")));
    EXPECT_EQ(sink.messages[0].type, mtInformation);
    EXPECT_TRUE(sink.messages[1].texte.startsWith(QStringLiteral("Certaines feuilles cibles ne sont pas vide: ( ")));
    int surUn = 0, surDeux = 0, surZero = 0;
    for (int i = 0; i < Sch().ListF.Count(); ++i)
        (Sch().ListF.FilBus(i)->Folio() == 0 ? surZero : Sch().ListF.FilBus(i)->Folio() == 1 ? surUn : surDeux)++;
    EXPECT_EQ(surZero, 1);
    EXPECT_EQ(surUn, 1);
    EXPECT_EQ(surDeux, 2);
    // The copy can be undone.
    EXPECT_EQ(EtapesAnnuler(), etapes + 1);
    child->MenuEditionAnnuler(true);
    EXPECT_EQ(Sch().ListF.Count(), 2);
}

TEST_F(CommandesFeuille, DupliquerSansRienACopierNeFaitPasDEtape)
{
    AjouterFolios(3);
    Fil(M(1, 2), M(5, 2), 2);
    const int etapes = EtapesAnnuler();
    const bool sale = child->Doc().Dirty;
    // The active sheet as the only target: it leaves the set, nothing is left to copy onto.
    Fil(M(1, 1), M(5, 1), 0);
    const QStringList avecFil = Lignes();
    ChoisirFolios({0});
    sink.Repondre(mrOk);
    EXPECT_TRUE(ExecuterMenu(*child, 514));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].type, mtInformation);
    EXPECT_EQ(Lignes(), avecFil);
    EXPECT_EQ(EtapesAnnuler(), etapes);
    EXPECT_EQ(child->Doc().Dirty, sale);

    // An empty active sheet has nothing to copy either: no question, no step.
    child->ChangerFolio(1);
    const QStringList surUn = Lignes();
    ChoisirFolios({2});
    EXPECT_TRUE(ExecuterMenu(*child, 514));
    EXPECT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(Lignes(), surUn);
    EXPECT_EQ(EtapesAnnuler(), etapes);
    EXPECT_EQ(child->Doc().Dirty, sale);
}

TEST_F(CommandesFeuille, AfficherMasquerLesChampsSurLaFeuilleActiveSeulement)
{
    AjouterFolios(2);
    for (int k = 0; k < 2; ++k) {
        auto* s = new TSymbole;
        s->SetFolio(k);
        s->Champ[1].Visible = true;
        Sch().ListS.Add(s);
    }
    const int etapes = EtapesAnnuler();
    EXPECT_TRUE(ExecuterMenu(*child, 312));
    EXPECT_FALSE(Sch().ListS.Item<TSymbole>(0)->Champ[1].Visible);
    EXPECT_TRUE(Sch().ListS.Item<TSymbole>(1)->Champ[1].Visible);
    EXPECT_TRUE(child->Doc().Dirty);
    EXPECT_EQ(EtapesAnnuler(), etapes);
    ExecuterMenu(*child, 311);
    EXPECT_TRUE(Sch().ListS.Item<TSymbole>(0)->Champ[1].Visible);
    ExecuterMenu(*child, 335);
    EXPECT_FALSE(Sch().ListS.Item<TSymbole>(1)->Divers.AfficherNumeroBroche);

    // The font command changes the symbols of every sheet, as one undo step.
    QString legende;
    ExecuterDialogue = [&legende](QDialog& d) {
        auto& p = dynamic_cast<TDlgPolice&>(d);
        legende = p.windowTitle();
        // Shown as the user sees it: no text of a single object to name, so
        // no empty brackets above the font name.
        p.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&p));
        EXPECT_FALSE(p.LabInfo->isVisible());
        EXPECT_TRUE(p.LabInfo->text().isEmpty());
        EXPECT_EQ(p.Police.Haut, 300);
        EXPECT_TRUE(p.Afficher.OrientationV);
        EXPECT_FALSE(p.Afficher.OrientationX);
        p.Police.Nom = QStringLiteral("Courier New");
        p.Police.Haut = 450;
        return int(QDialog::Accepted);
    };
    const int avant = EtapesAnnuler();
    EXPECT_TRUE(ExecuterMenu(*child, 323));
    EXPECT_EQ(legende, QStringLiteral("Modifier toutes les valeurs"));
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(Sch().ListS.Item<TSymbole>(k)->Champ[2].Police->Nom, QStringLiteral("Courier New"));
        EXPECT_EQ(Sch().ListS.Item<TSymbole>(k)->Champ[2].Police->Haut, 450);
    }
    EXPECT_EQ(EtapesAnnuler(), avant + 1);
    EXPECT_EQ(child->Doc().Annuler->TexteAnnuler(), QStringLiteral("Annuler: Modifier toutes les valeurs"));
}

TEST_F(CommandesFeuille, LesSymbolesDUnBlocPrennentUnNouveauNom)
{
    auto* r1 = new TSymbole;
    r1->Divers.Designator = QStringLiteral("R");
    r1->Champ[1].Text = QStringLiteral("R1");
    Sch().ListS.Add(r1);
    TBlock b;
    b.ListS.Add(r1);
    b.Dupliquer();
    OptionCAO.BlocIncNom = true;
    child->AjouterBloc(b);
    child->AjouterBloc(b);
    ASSERT_EQ(Sch().ListS.Count(), 3);
    EXPECT_EQ(Sch().ListS.Item<TSymbole>(1)->Champ[1].Text, QStringLiteral("R2"));
    EXPECT_EQ(Sch().ListS.Item<TSymbole>(2)->Champ[1].Text, QStringLiteral("R3"));
    OptionCAO.BlocIncNom = false;
    child->AjouterBloc(b);
    EXPECT_EQ(Sch().ListS.Item<TSymbole>(3)->Champ[1].Text, QStringLiteral("R1"));
}

TEST_F(CommandesFeuille, ViderLaSurbrillanceParParties)
{
    TFilBus* f = Fil(M(1, 1), M(3, 1));
    auto* s = new TSymbole;
    Sch().ListS.Add(s);
    child->Doc().Brille.LSym.Add(s);
    child->Doc().Brille.LFil.Add(f);
    child->Doc().ViderSurbrillance(false, true);
    EXPECT_EQ(child->Doc().Brille.LSym.Count(), 1);
    EXPECT_EQ(child->Doc().Brille.LFil.Count(), 0);
    child->Doc().Brille.LFil.Add(f);
    Sch().ListF.FreeDelete(f);
    child->Doc().NettoyerSurbrillance();
    EXPECT_EQ(child->Doc().Brille.LFil.Count(), 0);
    EXPECT_EQ(child->Doc().Brille.LSym.Count(), 1);
    child->Doc().ViderSurbrillance(true, false);
    EXPECT_EQ(child->Doc().Brille.LSym.Count(), 0);
}

TEST_F(CommandesFeuille, StatistiquesEtCopierToutSansObjet)
{
    sink.Repondre(mrOk);
    QTest::keyClick(child, Qt::Key_T);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.contains(QStringLiteral("Feuille: 1")));

    // An empty sheet has no extent: the old part is gone all the same.
    Fil(M(1, 1), M(5, 1));
    child->MenuCopierSchemaEntier();
    EXPECT_FALSE(BlocPressePapier().IsVide());
    EXPECT_TRUE(CollerBlocActif);
    Sch().EffacerUnFolio(0);
    child->MenuCopierSchemaEntier();
    EXPECT_EQ(hote.erreurs.last(), QStringLiteral("Taille non valide"));
    EXPECT_TRUE(BlocPressePapier().IsVide());
    EXPECT_FALSE(CollerBlocActif);
}

// An object left of or above the sheet is part of the drawing: the whole
// sheet is copied and framed with it.
TEST_F(CommandesFeuille, CopierToutEtVueEntiereAvecUnObjetHorsDeLaFeuille)
{
    const struct {
        const char* quoi;
        std::function<void(CommandesFeuille&)> placer;
        TPoint point; // a model point of the object
    } cas[] = {
        {"a wire from the left edge", [](CommandesFeuille& t) { t.Fil({-600, 2000}, {3000, 2000}); }, {-600, 2000}},
        {"a text above the sheet",
         [](CommandesFeuille& t) {
             t.Fil({2000, 2000}, {4000, 2000});
             t.Sch().ListT.Add(new TTexte(0, {2000, -900}, QStringLiteral("Au-dessus"), QStringLiteral("Au-dessus"),
                                          TA_LEFT, PoliceDefaut));
         },
         {2000, -900}},
    };
    // The whole-drawing view takes texts in too.
    OptionCAO.IgnorerD = false;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        Sch().EffacerUnFolio(0);
        c.placer(*this);
        hote.erreurs.clear();
        hote.message.clear();
        child->MenuCopierSchemaEntier();
        EXPECT_TRUE(hote.erreurs.isEmpty()) << hote.erreurs.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(BlocPressePapier().IsVide());
        EXPECT_TRUE(CollerBlocActif);
        child->Btn_VueEntier();
        EXPECT_TRUE(hote.erreurs.isEmpty()) << hote.erreurs.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(hote.message.contains(QStringLiteral("Erreur calcul taille du schéma")));
        const QPoint p = E(c.point);
        EXPECT_TRUE(Surface()->rect().contains(p)) << p.x() << "," << p.y();
    }
}

// The whole sheet copied as a picture holds a label's text that runs beyond
// the wires.
TEST_F(CommandesFeuille, CopierToutGardeLeTexteDUnLabelAuBord)
{
    Fil(M(1, 1), M(5, 1));
    auto* l = new TLabele(M(5, 1), QStringLiteral("SIGNAL_DE_SORTIE_TRES_LONG_AU_BORD"), la_siD, 400);
    Sch().ListLa.Add(l);
    child->MenuCopierSchemaEntier();
    ASSERT_FALSE(BlocPressePapier().IsVide());
    const QImage image = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(image.isNull());
    Canvas mesure;
    mesure.SetFontName(l->Police.Nom);
    mesure.SetFontHeight(l->Police.Haut * 3 / 4);
    // One pixel per tenth of a millimetre, from 8 mm before the wire's start.
    const int finTexte = l->Pos().X + mesure.TextWidth(l->Text);
    EXPECT_GE(image.width() * 10, finTexte - (M(1, 1).X - 800));
}

// --- Blocks -----------------------------------------------------------------------------

TEST_F(CommandesFeuille, TroisDeposesDUnBlocCopieFontTroisEtapes)
{
    Fil(M(2, 2), M(4, 2));
    ASSERT_TRUE(child->BtnSB(700, true, mBlockCopier));
    Glisser(E(M(1, 1)), E(M(5, 3)));
    ASSERT_TRUE(static_cast<TOutilBloc*>(child->OutilActif())->SelOK());
    EXPECT_EQ(Sch().ListF.Count(), 1);
    const int etapes = EtapesAnnuler();
    for (int k = 1; k <= 3; ++k) {
        const QPoint p = E(M(3, 3 + 3 * k));
        Bouger(p);
        Presser(p);
        Relacher(p);
    }
    ASSERT_EQ(Sch().ListF.Count(), 4);
    EXPECT_EQ(EtapesAnnuler(), etapes + 3);
    EXPECT_EQ(child->Doc().Annuler->TexteAnnuler(), QStringLiteral("Annuler: Copier un bloc"));
    // Each copy lies where the block was dropped.
    const TFilBus* derniere = Sch().ListF.FilBus(3);
    EXPECT_EQ(derniere->A2.Y - derniere->A1.Y, 0);
    EXPECT_EQ(derniere->A2.X - derniere->A1.X, 2 * pas);
    child->MenuEditionAnnuler(true);
    EXPECT_EQ(Sch().ListF.Count(), 3);
}

TEST_F(CommandesFeuille, UnDeplacementTermineRemetLesObjetsExactement)
{
    Fil(M(2, 2), M(4, 2));
    // A wire with one end inside stretches with the block.
    Fil(M(4, 2), M(9, 2));
    auto* t = new TTexte(0, M(3, 3), QStringLiteral("T"), QStringLiteral("T"), TA_LEFT,
                         TPolice{QStringLiteral("Arial"), 300, 0, clBlack, TFontStyles{}});
    Sch().ListT.Add(t);
    const QStringList avant = Lignes();
    ASSERT_TRUE(child->BtnSB(701, true, mBlockDeplacer));
    Glisser(E(M(1, 1)), E(M(5, 4)));
    ASSERT_TRUE(static_cast<TOutilBloc*>(child->OutilActif())->SelOK());
    Bouger(E(M(8, 8)));
    Bouger(E(M(10, 12)));
    EXPECT_NE(Lignes(), avant);
    EXPECT_TRUE(child->TerminerMode(true));
    EXPECT_EQ(Lignes(), avant);
    EXPECT_FALSE(OutilEnCours(*child));

    // Turned on the way, the objects come back all the same.
    ASSERT_TRUE(child->BtnSB(701, true, mBlockDeplacer));
    Glisser(E(M(1, 1)), E(M(5, 4)));
    Bouger(E(M(6, 6)));
    Presser(E(M(6, 6)), Qt::RightButton);
    Relacher(E(M(6, 6)), Qt::RightButton);
    EXPECT_TRUE(child->TerminerMode(true));
    EXPECT_EQ(Lignes(), avant);

    // A drop leaves them at their new place.
    ASSERT_TRUE(child->BtnSB(701, true, mBlockDeplacer));
    Glisser(E(M(1, 1)), E(M(5, 4)));
    Bouger(E(M(1, 5)));
    Presser(E(M(1, 5)));
    Relacher(E(M(1, 5)));
    EXPECT_FALSE(static_cast<TOutilBloc*>(child->OutilActif())->SelOK());
    const auto bouts = [](const TFilBus* f) { return QSet<QPair<int, int>>{{f->A1.X, f->A1.Y}, {f->A2.X, f->A2.Y}}; };
    const auto attendu = [](TPoint a, TPoint b) { return QSet<QPair<int, int>>{{a.X, a.Y}, {b.X, b.Y}}; };
    EXPECT_EQ(bouts(Sch().ListF.FilBus(0)), attendu(M(2, 6), M(4, 6)));
    // The wire with one end inside stretched.
    EXPECT_EQ(bouts(Sch().ListF.FilBus(1)), attendu(M(4, 6), M(9, 2)));
    EXPECT_EQ(Sch().ListT.Item<TTexte>(0)->Pos, M(3, 7));
}

// The status bar's mouse-button hint says what a press does in the phase the
// block tool is in: a rectangle to draw, then a block in hand to drop and turn.
TEST_F(CommandesFeuille, LAideDesBoutonsSuitLaPhaseDuBloc)
{
    const QString choisir = QStringLiteral("BG: Délimiter \\ ESC: Fin");
    const QString copier = QStringLiteral("BG: Copier \\ BD: Tourner de 90° \\ ESC: Fin");
    const QString placer = QStringLiteral("BG: Placer \\ BD: Tourner de 90° \\ ESC: Fin");
    struct Cas {
        const char* nom;
        int tag;
        TMode mode;
        QString enMain;
        // After a left press with the block in hand: still in hand, or put down.
        QString apresDepot;
    };
    const Cas cas[] = {
        {"copy a block", 700, mBlockCopier, copier, copier},
        {"move a block", 701, mBlockDeplacer, placer, choisir},
    };
    Fil(M(2, 2), M(4, 2));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(child->BtnSB(c.tag, true, c.mode));
        EXPECT_EQ(hote.message, choisir);
        Glisser(E(M(1, 1)), E(M(5, 3)));
        ASSERT_TRUE(static_cast<TOutilBloc*>(child->OutilActif())->SelOK());
        EXPECT_EQ(hote.message, c.enMain);
        // Turning keeps the block in hand.
        Bouger(E(M(3, 8)));
        Presser(E(M(3, 8)), Qt::RightButton);
        Relacher(E(M(3, 8)), Qt::RightButton);
        EXPECT_EQ(hote.message, c.enMain);
        Presser(E(M(3, 8)));
        Relacher(E(M(3, 8)));
        EXPECT_EQ(hote.message, c.apresDepot);
        EXPECT_TRUE(child->TerminerMode(true));
    }

    // A copied part is in hand from the paste command on.
    Fil(M(12, 2), M(14, 2));
    EXPECT_TRUE(ExecuterMenu(*child, 61));
    EXPECT_EQ(hote.message, choisir);
    Glisser(E(M(11, 1)), E(M(15, 3)));
    ASSERT_TRUE(CollerBlocActif);
    EXPECT_TRUE(ExecuterMenu(*child, 62));
    EXPECT_EQ(hote.message, placer);
    Bouger(E(M(12, 10)));
    Presser(E(M(12, 10)));
    Relacher(E(M(12, 10)));
    EXPECT_EQ(hote.message, placer);
    EXPECT_TRUE(child->TerminerMode(true));
}

TEST_F(CommandesFeuille, SupprimerUnBlocApresLaQuestion)
{
    OptionCAO.ConfirmerDelete = true;
    Fil(M(2, 2), M(4, 2));
    ASSERT_TRUE(child->BtnSB(702, true, mBlockSupprimer));
    sink.Repondre(mrNo);
    const QStringList avant = Lignes();
    Glisser(E(M(1, 1)), E(M(5, 3)));
    ASSERT_EQ(sink.messages.size(), 1);
    // One line per kind, each ended alike.
    EXPECT_EQ(sink.messages[0].texte,
              QStringLiteral("Supprimer: \r\r0 symbole(s),\r1 fil(s) et bus,\r0 jonction(s),\r0 label(s),\r0 entrée(s) "
                             "de bus,\r0 dessin(s) Dst,\r0 dessin(s) Dat,\r0 image(s),\r0 zone(s) de texte ?"));
    EXPECT_EQ(Lignes(), avant);
    EXPECT_FALSE(OutilEnCours(*child));
    sink.Repondre(mrYes);
    Glisser(E(M(1, 1)), E(M(5, 3)));
    EXPECT_EQ(Sch().ListF.Count(), 0);
    EXPECT_EQ(child->Doc().Annuler->TexteAnnuler(), QStringLiteral("Annuler: Supprimer un bloc"));
    // An empty rectangle says so.
    Glisser(E(M(1, 1)), E(M(5, 3)));
    EXPECT_EQ(hote.erreurs.last(), QStringLiteral("Ce bloc est vide"));
}

// A block that holds only a text, a text zone or a title-block text is
// seen following the mouse: its feedback draws their frames.
TEST_F(CommandesFeuille, UnBlocDeTextesSeVoitQuandIlSuitLaSouris)
{
    const std::vector<std::pair<const char*, std::function<void(TPoint)>>> cas{
        {"text",
         [this](TPoint p) {
             Sch().ListT.Add(new TTexte(0, p, QStringLiteral("Bonjour"), QString(), TA_LEFT, PoliceDefaut));
         }},
        {"text zone",
         [this](TPoint p) {
             auto* z = new TZoneTexte(0);
             z->Pos = p;
             z->Line << QStringLiteral("Une zone");
             Sch().ListZt.Add(z);
         }},
        {"title-block text",
         [this](TPoint p) {
             Sch().FolioActif()->LCartoucheTex.Add(
                 new TTexte(0, p, QStringLiteral("Titre"), QString(), TA_LEFT, PoliceDefaut));
         }},
    };
    for (size_t i = 0; i < cas.size(); ++i) {
        SCOPED_TRACE(cas[i].first);
        const int x = 12 * static_cast<int>(i);
        cas[i].second(M(x + 2, 2));
        ASSERT_TRUE(child->BtnSB(700, true, mBlockCopier));
        const QImage avant = child->SB->Image().copy();
        Glisser(E(M(x + 1, 1)), E(M(x + 10, 5)));
        ASSERT_TRUE(OutilEnCours(*child)) << "the block was found empty";
        EXPECT_NE(child->SB->Image(), avant) << "nothing of the block follows the mouse";
        // Ended, the tool takes its feedback away again.
        EXPECT_TRUE(child->TerminerMode(true));
        EXPECT_EQ(child->SB->Image(), avant);
    }
}

// The pixels of the rectangle that differ between two pictures of the surface.
int PixelsDifferents(const QImage& a, const QImage& b, QRect r)
{
    r &= a.rect();
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++n;
    return n;
}

// A block following the mouse shows the texts of its labels and of its
// symbols' fields where they will land: a label of the simple kind has no
// outline, and a symbol's name and value tell the parts apart.
TEST_F(CommandesFeuille, UnBlocQuiSuitLaSourisMontreSesLabelsEtLesChampsDeSesSymboles)
{
    const TPolice police{QStringLiteral("Arial"), 400, 0, clBlack, TFontStyles{}};
    const std::vector<std::pair<const char*, std::function<TPoint(TPoint)>>> cas{
        {"label",
         [this](TPoint p) {
             Sch().ListLa.Add(new TLabele(p, QStringLiteral("NET"), la_sim, 400));
             // The text stands on the label's line.
             return TPoint{p.X, p.Y - 300};
         }},
        {"symbol field",
         [&](TPoint p) {
             auto* s = new TSymbole;
             s->Origine = p;
             s->AjouterContour(TContour({p.X, p.Y + 2 * pas}, {p.X + 4 * pas, p.Y + 2 * pas}));
             s->Champ[1].Text = QStringLiteral("R1");
             s->Champ[1].Visible = true;
             s->Champ[1].Pos = p;
             s->Champ[1].Police = police;
             s->SetFolio(0);
             Sch().ListS.Add(s);
             return p;
         }},
    };
    const int decalage = 8;
    for (size_t i = 0; i < cas.size(); ++i) {
        SCOPED_TRACE(cas[i].first);
        const int x = 12 * static_cast<int>(i);
        const TPoint haut = cas[i].second(M(x + 2, 3));
        child->SB->Repaint();
        ASSERT_TRUE(child->BtnSB(700, true, mBlockCopier));
        const QImage avant = child->SB->Image().copy();
        Glisser(E(M(x + 1, 1)), E(M(x + 9, 6)));
        ASSERT_TRUE(OutilEnCours(*child)) << "the block was found empty";
        Bouger(E(M(x + 9, 6 + decalage)));
        // Where the text goes, its feedback stands.
        const QPoint texte = E({haut.X, haut.Y + decalage * pas});
        const QRect zone(texte.x(), texte.y(), 3 * child->LongueurEcran(400), child->LongueurEcran(400));
        EXPECT_GT(PixelsDifferents(child->SB->Image(), avant, zone), 10) << "the text does not follow the mouse";
        // Moved and ended, the tool leaves no pixel of it.
        Bouger(E(M(x + 8, 6 + decalage + 3)));
        EXPECT_TRUE(child->TerminerMode(true));
        EXPECT_EQ(child->SB->Image(), avant);
    }
}

// The objects a block move lifts leave their place as the sheet is without
// them: written over in the ground's colour, their smoothed texts left grey
// fringes (and the grid under them went) until the drop.
TEST_F(CommandesFeuille, UnBlocDeplaceNeLaissePasDeTraceASaPlace)
{
    child->SB->Repaint();
    const QImage vide = child->SB->Image().copy();
    const TPoint p = M(3, 3);
    Sch().ListLa.Add(new TLabele(p, QStringLiteral("SORTIE"), la_siD, 400));
    auto* t = new TTexte(0, M(3, 5), QStringLiteral("Texte"), QString(), TA_LEFT,
                         TPolice{QStringLiteral("Arial"), 300, 0, clBlack, TFontStyles{}});
    Sch().ListT.Add(t);
    Fil(M(1, 3), M(3, 3));
    child->SB->Repaint();
    const QImage plein = child->SB->Image().copy();
    const QPoint e = E(p);
    const QRect place(e.x() - child->LongueurEcran(2 * pas), e.y() - child->LongueurEcran(600), 30 * child->LongueurEcran(100),
                      E(M(3, 7)).y() - e.y() + child->LongueurEcran(600));
    ASSERT_GT(PixelsDifferents(plein, vide, place), 20);

    ASSERT_TRUE(child->BtnSB(701, true, mBlockDeplacer));
    Glisser(E(M(0, 1)), E(M(10, 6)));
    ASSERT_TRUE(static_cast<TOutilBloc*>(child->OutilActif())->SelOK());
    Bouger(E(M(10, 20)));
    EXPECT_EQ(PixelsDifferents(child->SB->Image(), vide, place), 0);
    // A repaint on the way keeps them off their place and the feedback on.
    const QImage enCours = child->SB->Image().copy();
    child->SB->Repaint();
    EXPECT_EQ(child->SB->Image(), enCours);
    // Dropped, they are drawn at their new place.
    Presser(E(M(10, 20)));
    Relacher(E(M(10, 20)));
    QApplication::processEvents();
    child->SB->Repaint();
    EXPECT_EQ(PixelsDifferents(child->SB->Image(), vide, place), 0);
    // By the way from the press that began the rectangle.
    EXPECT_EQ(Sch().ListLa.Item<TLabele>(0)->Pos(), M(13, 22));
}

TEST_F(CommandesFeuille, CollerDansUneAutreFenetre)
{
    Fil(M(2, 2), M(4, 2));
    auto* l = new TLabele(M(3, 2), QStringLiteral("NET"), la_sim, 400);
    Sch().ListLa.Add(l);
    // The copy is told once more, until the box is ticked.
    OptionCAO.Edition.Confirmer = true;
    sink.Repondre(mrOk, true);
    EXPECT_TRUE(ExecuterMenu(*child, 61));
    EXPECT_EQ(child->Mode, mMenuCopierBloc);
    Glisser(E(M(1, 1)), E(M(5, 3)));
    EXPECT_EQ(child->Mode, mMenuCopierBloc);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Cette partie est copiée"));
    EXPECT_EQ(sink.messages[0].type, mtInformation);
    EXPECT_EQ(sink.messages[0].lignesEnPlus, 1);
    EXPECT_FALSE(OptionCAO.Edition.Confirmer);
    EXPECT_TRUE(CollerBlocActif);
    EXPECT_TRUE(BlocPressePapier().Proprietaire());
    // The copy leaves the source as it was.
    EXPECT_EQ(Sch().ListF.Count(), 1);

    TChild* autre = Ouvrir(QStringLiteral("deux.qv5"));
    zone.setActiveSubWindow(zone.subWindowList().last());
    TOptionNouveauFolio onf;
    onf.Nom.Valeur = QStringLiteral("B");
    onf.Numero = Sch(autre).NouveauNumeroFolio();
    Sch(autre).AjouterUnFolio(onf);
    autre->ChangerFolio(1);
    EXPECT_TRUE(ExecuterMenu(*autre, 62));
    EXPECT_TRUE(OutilEnCours(*autre));
    const QPoint p = E(M(6, 6), autre);
    Bouger(p, Qt::NoButton, autre);
    Presser(p, Qt::LeftButton, autre);
    Relacher(p, Qt::LeftButton, autre);
    ASSERT_EQ(Sch(autre).ListF.Count(), 1);
    ASSERT_EQ(Sch(autre).ListLa.Count(), 1);
    EXPECT_EQ(Sch(autre).ListF.FilBus(0)->Folio(), 1);
    EXPECT_EQ(Sch(autre).ListLa.Item<TLabele>(0)->Text, QStringLiteral("NET"));
    EXPECT_EQ(autre->Doc().Annuler->TexteAnnuler(), QStringLiteral("Annuler: Coller la partie"));
    // A second press pastes again; the tool stays.
    Presser(p, Qt::LeftButton, autre);
    Relacher(p, Qt::LeftButton, autre);
    EXPECT_EQ(Sch(autre).ListF.Count(), 2);
    EXPECT_EQ(autre->Mode, mMenuCollerBloc);
    EXPECT_TRUE(autre->TerminerMode(true));

    // A cut takes the objects out of the source.
    EXPECT_TRUE(ExecuterMenu(*child, 63));
    Glisser(E(M(1, 1)), E(M(5, 3)));
    EXPECT_EQ(Sch().ListF.Count(), 0);
    EXPECT_EQ(Sch().ListLa.Count(), 0);
    EXPECT_EQ(BlocPressePapier().ListDF.Count(), 1);
    EXPECT_EQ(child->Doc().Annuler->TexteAnnuler(), QStringLiteral("Annuler: Couper une partie"));
}

TEST_F(CommandesFeuille, OuvrirUnBlocPuisLePoser)
{
    Fil(M(2, 2), M(4, 2));
    const QString fichier = dir.Chemin(QStringLiteral("b.qvb"));
    ChoisirFichierBlocSauver = [&](QWidget*, const QString&) { return fichier; };
    ASSERT_TRUE(child->BtnSB(703, true, mBlockEcrire));
    Glisser(E(M(1, 1)), E(M(5, 3)));
    ASSERT_TRUE(QFile::exists(fichier));
    child->TerminerMode(true);

    ChoisirFichierBlocOuvrir = [&](QWidget*, const QString&) { return fichier; };
    ASSERT_TRUE(child->BtnSB(704, true, mBlockOuvrir));
    EXPECT_TRUE(OutilEnCours(*child));
    const QPoint p = E(M(8, 8));
    Bouger(p);
    Presser(p);
    Relacher(p);
    ASSERT_EQ(Sch().ListF.Count(), 2);
    EXPECT_EQ(child->Doc().Annuler->TexteAnnuler(), QStringLiteral("Annuler: Copier le bloc"));
    child->TerminerMode(true);
    // A cancelled choice leaves the tool.
    ChoisirFichierBlocOuvrir = [](QWidget*, const QString&) { return QString(); };
    EXPECT_FALSE(child->BtnSB(704, true, mBlockOuvrir));
    EXPECT_EQ(child->Mode, mNul);
}

TEST_F(CommandesFeuille, LesDialoguesDeBlocPartentDuDossierDesBlocsMemeAbsent)
{
    const QString avant = DossierCAO.QV_RepBlo;
    DossierCAO.QV_RepBlo = dir.Chemin(QStringLiteral("blocs/"));
    QStringList dossiers;
    ChoisirFichierBlocSauver = [&](QWidget*, const QString& d) {
        dossiers << d;
        return QString();
    };
    ChoisirFichierBlocOuvrir = [&](QWidget*, const QString& d) {
        dossiers << d;
        return QString();
    };
    Fil(M(2, 2), M(4, 2));
    ASSERT_TRUE(child->BtnSB(703, true, mBlockEcrire));
    Glisser(E(M(1, 1)), E(M(5, 3)));
    child->TerminerMode(true);
    EXPECT_FALSE(child->BtnSB(704, true, mBlockOuvrir));
    DossierCAO.QV_RepBlo = avant;
    ASSERT_EQ(dossiers.size(), 2);
    for (const QString& d : dossiers) {
        EXPECT_EQ(QDir::cleanPath(d), QDir::cleanPath(dir.Chemin(QStringLiteral("blocs"))));
        EXPECT_TRUE(QFileInfo(d).isDir()) << d.toStdString();
    }
}

// --- Copy format and split conductor ----------------------------------------------------------

// After the whole-document dialog changed the drawing, the window shows all of
// it, not the page.
TEST_F(CommandesFeuille, ModifierLeSchemaMontreToutLeDessin)
{
    Fil(M(0, 0), M(4, 0));
    Fil(M(4, 0), M(4, 2));
    ExecuterDialogue = [](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg122&>(d);
        dlg.FichierSale = true;
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(ExecuterMenu(*child, 344));
    const double zoom = child->Zoom;
    const TPoint position{child->PositionH, child->PositionV};
    child->Btn_VueEntier();
    EXPECT_DOUBLE_EQ(child->Zoom, zoom);
    EXPECT_EQ(TPoint(child->PositionH, child->PositionV), position);
}

TEST_F(CommandesFeuille, CopierLaMiseEnFormeDUnTexte)
{
    const TPolice modele{QStringLiteral("Courier New"), 500, 0, 0x0000FF, TFontStyles{fsBold}};
    auto* a = new TTexte(0, M(2, 2), QStringLiteral("AAAA"), QStringLiteral("AAAA"), TA_LEFT, modele);
    auto* b = new TTexte(0, M(2, 8), QStringLiteral("BBBB"), QStringLiteral("BBBB"), TA_LEFT,
                         TPolice{QStringLiteral("Arial"), 300, 90, clBlack, TFontStyles{}});
    Sch().ListT.Add(a);
    Sch().ListT.Add(b);
    auto* l = new TLabele(M(10, 10), QStringLiteral("NET"), la_sim, 400);
    Sch().ListLa.Add(l);
    const TPolice policeLabel = l->Police;
    ASSERT_TRUE(child->BtnSB(604, true, mCopierMiseEnForme));
    sink.Repondre(mrOk);
    Cliquer(EcranTexte(*a));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte,
              QStringLiteral("Copier la mise en forme: \rLe modèle est maintenant: Texte."));
    const int etapes = EtapesAnnuler();
    // A label is not of the model's kind.
    Cliquer(E(M(10, 10)));
    EXPECT_EQ(l->Police, policeLabel);
    EXPECT_EQ(EtapesAnnuler(), etapes);
    Cliquer(EcranTexte(*b));
    EXPECT_EQ(b->Police.Nom, modele.Nom);
    EXPECT_EQ(b->Police.Haut, modele.Haut);
    EXPECT_EQ(b->Police.Angle, 90);
    EXPECT_EQ(EtapesAnnuler(), etapes + 1);
    // The right button restarts the tool without a model.
    Cliquer(EcranTexte(*b), Qt::RightButton);
    EXPECT_EQ(hote.boutonsCliques, QList<int>{604});
    EXPECT_EQ(child->Mode, mNul);
}

// Once chosen and told, the model shows in its own colours again, as the
// whole sheet drawn anew shows it: no edge of a turned text is left in the
// highlight's colour.
TEST_F(CommandesFeuille, CopierLaMiseEnFormeRendSesCouleursAuModele)
{
    const struct {
        const char* quoi;
        int angle;
    } cas[] = {{"turned text", 90}, {"level text", 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        Sch().EffacerUnFolio(0);
        auto* a = new TTexte(0, M(4, 4), QStringLiteral("MODELE"), QStringLiteral("MODELE"), TA_LEFT,
                             TPolice{QStringLiteral("Arial"), 500, c.angle, clBlack, TFontStyles{}});
        Sch().ListT.Add(a);
        child->SB->Repaint();
        ASSERT_TRUE(child->BtnSB(604, true, mCopierMiseEnForme));
        sink.messages.clear();
        QImage pendantMessage;
        sink.Repondre(mrOk);
        sink.AuMessage = [&](const MessageEnregistre&) { pendantMessage = child->SB->Image().copy(); };
        Cliquer(EcranTexte(*a));
        sink.AuMessage = nullptr;
        ASSERT_EQ(sink.messages.size(), 1);
        QApplication::processEvents();
        const QImage apres = child->SB->Image().copy();
        EXPECT_NE(pendantMessage, apres) << "the model is highlighted while the message shows";
        child->SB->Repaint();
        EXPECT_EQ(apres, child->SB->Image()) << "the model keeps some of the highlight";
        child->TerminerMode(true);
    }
}

TEST_F(CommandesFeuille, CopierLaMiseEnFormeOublieUnModeleSupprime)
{
    const TPolice modele{QStringLiteral("Courier New"), 500, 0, 0x0000FF, TFontStyles{fsBold}};
    auto* a = new TTexte(0, M(2, 2), QStringLiteral("AAAA"), QStringLiteral("AAAA"), TA_LEFT, modele);
    auto* b = new TTexte(0, M(2, 8), QStringLiteral("BBBB"), QStringLiteral("BBBB"), TA_LEFT,
                         TPolice{QStringLiteral("Arial"), 300, 90, clBlack, TFontStyles{}});
    Sch().ListT.Add(a);
    Sch().ListT.Add(b);
    const QPoint surB = EcranTexte(*b);
    ASSERT_TRUE(child->BtnSB(604, true, mCopierMiseEnForme));
    sink.Repondre(mrOk);
    Cliquer(EcranTexte(*a));
    ASSERT_EQ(sink.messages.size(), 1);
    // The model goes as the object list deletes an object: the window is told,
    // then the object is freed.
    child->OublierObjet(a);
    Sch().ListT.FreeDelete(a);
    const int etapes = EtapesAnnuler();
    sink.Repondre(mrOk);
    Cliquer(surB);
    EXPECT_EQ(b->Police.Nom, QStringLiteral("Arial"));
    EXPECT_EQ(b->Police.Haut, 300);
    EXPECT_EQ(EtapesAnnuler(), etapes);
    // The press chose the next model instead.
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[1].texte,
              QStringLiteral("Copier la mise en forme: \rLe modèle est maintenant: Texte."));
}

// The model lay on a sheet that is cleared or deleted: the objects went with
// it, and the next press chooses a new model instead of reading a freed one.
TEST_F(CommandesFeuille, CopierLaMiseEnFormeOublieUnModeleDUneFeuilleEffaceeOuSupprimee)
{
    const struct {
        const char* nom;
        int tag;
    } commandes[] = {{"Effacer", 512}, {"Supprimer...", 513}};
    for (const auto& c : commandes) {
        SCOPED_TRACE(c.nom);
        AjouterFolios(2);
        child->ChangerFolio(0);
        const TPolice modele{QStringLiteral("Courier New"), 500, 0, 0x0000FF, TFontStyles{fsBold}};
        auto* a = new TTexte(0, M(2, 2), QStringLiteral("AAAA"), QStringLiteral("AAAA"), TA_LEFT, modele);
        auto* b = new TTexte(1, M(2, 8), QStringLiteral("BBBB"), QStringLiteral("BBBB"), TA_LEFT,
                             TPolice{QStringLiteral("Arial"), 300, 90, clBlack, TFontStyles{}});
        Sch().ListT.Add(a);
        Sch().ListT.Add(b);
        ASSERT_TRUE(child->BtnSB(604, true, mCopierMiseEnForme));
        sink.messages.clear();
        sink.Repondre(mrOk);
        Cliquer(EcranTexte(*a));
        ASSERT_EQ(sink.messages.size(), 1);
        ChoisirFolios({0});
        sink.Repondre(mrYes);
        ASSERT_TRUE(ExecuterMenu(*child, c.tag));
        ExecuterDialogue = ExecuterDialogueModal;
        ASSERT_EQ(Sch().ListT.Count(), 1);
        ASSERT_EQ(Sch().ListT.Items(0), b);
        child->ChangerFolio(b->Folio());
        const int etapes = EtapesAnnuler();
        sink.Repondre(mrOk);
        Cliquer(EcranTexte(*b));
        EXPECT_EQ(b->Police.Nom, QStringLiteral("Arial"));
        EXPECT_EQ(b->Police.Haut, 300);
        EXPECT_EQ(EtapesAnnuler(), etapes);
        ASSERT_EQ(sink.messages.size(), 3);
        EXPECT_EQ(sink.messages[2].texte,
                  QStringLiteral("Copier la mise en forme: \rLe modèle est maintenant: Texte."));
        child->TerminerMode(true);
        Sch().ListT.FreeObjetPointe();
    }
}

// Numbering the wires after deleting every label: a label chosen as the model
// went with them, and the next press on a new label chooses it as the model.
TEST_F(CommandesFeuille, CopierLaMiseEnFormeOublieUnLabelEffaceParLaNumerotation)
{
    Fil(M(1, 4), M(9, 4));
    auto* l = new TLabele(M(3, 4), QStringLiteral("MAIN"), la_sim, 400);
    Sch().ListLa.Add(l);
    ASSERT_TRUE(child->BtnSB(604, true, mCopierMiseEnForme));
    sink.Repondre(mrOk);
    Cliquer(E(M(3, 4)));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Copier la mise en forme: \rLe modèle est maintenant: Label."));
    // "Effacer tous les numéros déjà existants, puis renuméroter", Yes.
    ExecuterDialogue = [](QDialog& d) {
        auto* ce = d.findChild<QCheckBox*>(QStringLiteral("CB400"));
        EXPECT_TRUE(ce);
        if (ce)
            ce->setChecked(true);
        d.accept();
        return d.result();
    };
    sink.Repondre(mrYes);
    ASSERT_TRUE(ExecuterMenu(*child, 345));
    ExecuterDialogue = ExecuterDialogueModal;
    ASSERT_EQ(Sch().ListLa.Count(), 1);
    auto* n = static_cast<TLabele*>(Sch().ListLa.Items(0));
    ASSERT_EQ(n->Text, QStringLiteral("N1"));
    const int etapes = EtapesAnnuler();
    sink.Repondre(mrOk);
    Cliquer(E(n->Pos()));
    EXPECT_EQ(EtapesAnnuler(), etapes);
    ASSERT_EQ(sink.messages.size(), 3);
    EXPECT_EQ(sink.messages[2].texte, QStringLiteral("Copier la mise en forme: \rLe modèle est maintenant: Label."));
}

TEST_F(CommandesFeuille, ScinderUnConducteur)
{
    TFilBus* f = Fil(M(2, 2), M(10, 2));
    ASSERT_TRUE(child->BtnSB(605, true, mScinderConducteur));
    auto* outil = dynamic_cast<TOutilScinder*>(child->OutilActif());
    ASSERT_NE(outil, nullptr);
    Presser(E(M(8, 2)));
    Relacher(E(M(8, 2)));
    EXPECT_TRUE(outil->PpMenuScinder()->isVisible());
    outil->PpMenuScinder()->hide();
    EXPECT_EQ(f->A2, M(10, 2));
    // Once "Couper ici" is chosen, every press cuts at once.
    outil->PpMenuScinder()->actions().at(0)->trigger();
    EXPECT_EQ(f->A2, M(8, 2));
    Presser(E(M(7, 2)));
    Relacher(E(M(7, 2)));
    EXPECT_EQ(f->A2, M(7, 2));
    EXPECT_FALSE(outil->PpMenuScinder()->isVisible());
    EXPECT_EQ(child->Doc().Annuler->TexteAnnuler(), QStringLiteral("Annuler: Couper ici"));

    // Split at an end junction: the warning, nothing changed.
    auto* j = new TJonction(M(2, 2));
    j->SetFolio(0);
    Sch().ListJ.Add(j);
    const QStringList avant = Lignes();
    outil->SetActionScinderConducteur(2);
    sink.Repondre(mrOk);
    Presser(E(M(4, 2)));
    Relacher(E(M(4, 2)));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].type, mtWarning);
    EXPECT_TRUE(sink.messages[0].texte.endsWith(
        QStringLiteral("La jonction doit être sur le conducteur, et non sur une extrémité.")));
    EXPECT_EQ(Lignes(), avant);

    // The chosen action goes with the tool, and a tool selected again asks anew.
    ASSERT_TRUE(child->TerminerMode(false));
    EXPECT_EQ(outil->ActionScinderConducteur(), -1);
    outil->SetActionScinderConducteur(2);
    ASSERT_TRUE(child->BtnSB(605, true, mScinderConducteur));
    EXPECT_EQ(outil->ActionScinderConducteur(), -1);
}

} // namespace
