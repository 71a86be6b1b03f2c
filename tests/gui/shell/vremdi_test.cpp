// The rule check from the main window's menu, its findings on the sheet, and
// a journal link that brings the document window forward on the finding's
// sheet and blinks it; the net highlight of key X.

#include "gui/shell/mdi.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/journal.h"
#include "core/foundation/options.h"
#include "core/foundation/optionvre.h"
#include "core/model/document/schema.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/messages.h"
#include "gui/shell/commandes.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/vuedocument.h"
#include "gui/shell/journalwindow.h"
#include "support/fenetresdocument.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QString T(const char* s)
{
    return QString::fromUtf8(s);
}

class VREFenetre : public ::testing::Test {
protected:
    TempDir dir;
    RecordingSink sink;
    std::unique_ptr<TMDI> mdi;
    TOptionVRE vreAvant = OptionVRE;
    QString journalAvant = HTMLJournal().Dossier();

    void SetUp() override
    {
        InitOption(OptionCAO);
        OptionCAO.Bak.Creer = false;
        OptionCAO.AfficherApercuMDI = false;
        DossierCAO.QV_RepMod.clear();
        InitOptionVRE(OptionVRE);
        HTMLJournal().SetDossier(dir.Chemin(T("journal")));
        mdi = std::make_unique<TMDI>(false);
        mdi->FichierDialoguesJournal = dir.Chemin(T("dialogues.ini"));
        mdi->resize(1000, 700);
        mdi->show();
    }
    void TearDown() override
    {
        for (TChild* c : Enfants(mdi->Fenetres()))
            c->Doc().Dirty = false;
        mdi.reset();
        HTMLJournal().SetDossier(journalAvant);
        OptionVRE = vreAvant;
    }

    TChild* Ouvrir(const QString& nom)
    {
        const QString chemin = dir.Chemin(nom);
        EXPECT_TRUE(QFile::copy(CheminDonnees(T("analysis/deuxfeuilles.qv5")), chemin));
        QFile(chemin).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        mdi->OuvrirFichiers({chemin});
        return Enfant(mdi->FenetreActive());
    }

    void CliquerTexte(const QString& texte)
    {
        QTextBrowser* wb = mdi->Journal()->WB;
        QTextCursor c = wb->document()->find(texte);
        ASSERT_FALSE(c.isNull()) << texte.toStdString();
        QTextCursor milieu(c);
        milieu.setPosition(c.selectionStart() + static_cast<int>(texte.size()) / 2);
        wb->setTextCursor(milieu);
        wb->ensureCursorVisible();
        QTest::mouseClick(wb->viewport(), Qt::LeftButton, Qt::NoModifier, wb->cursorRect(milieu).center());
    }

    // Red pixels in a square around a surface point.
    static int PixelsRouges(const QImage& image, QPoint centre, int demi)
    {
        int n = 0;
        for (int y = centre.y() - demi; y <= centre.y() + demi; ++y)
            for (int x = centre.x() - demi; x <= centre.x() + demi; ++x) {
                if (!image.rect().contains(x, y))
                    continue;
                const QRgb p = image.pixel(x, y);
                if (qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80)
                    ++n;
            }
        return n;
    }
};

TEST_F(VREFenetre, TheMenuChecksAndAJournalLinkShowsTheFindingOnItsSheet)
{
    TChild* autre = Ouvrir(T("autre.qv5"));
    TChild* c = Ouvrir(T("verif.qv5"));
    ASSERT_NE(c, nullptr);
    ASSERT_NE(autre, c);
    // A label alone on the second sheet, on no wire: a stop there.
    auto* l = new TLabele({6000, 6000}, T("SEUL"), la_sim, 250);
    l->SetFolio(1);
    c->Doc().Sch->ListLa.Add(l);
    c->FichierSale();
    QAction* vre = mdi->Action(T("ComVRE"));
    ASSERT_TRUE(vre->isEnabled());
    vre->trigger();

    ASSERT_NE(mdi->Journal(), nullptr);
    EXPECT_TRUE(mdi->Journal()->isVisible());
    ASSERT_EQ(c->Doc().ListVRE.size(), 2u);
    const TVRE& stop = c->Doc().ListVRE[1];
    EXPECT_EQ(stop.Folio, 1);
    EXPECT_EQ(stop.Tipe, TVREType::stop);
    EXPECT_EQ(stop.Pos, TPoint(6000, 6000));
    EXPECT_EQ(stop.Index, 2);
    EXPECT_FALSE(c->Doc().Sch->ParamT.VerifOK);

    // The other document comes forward; the link brings the checked one back,
    // on the finding's sheet, centred.
    mdi->Zone()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(autre->parentWidget()));
    ASSERT_EQ(mdi->FenetreActive(), autre);
    ASSERT_EQ(c->Doc().Sch->Dive.FActif, 0);
    CliquerTexte(T("Localiser sur le schéma [ VRE 2 ]"));
    EXPECT_EQ(mdi->FenetreActive(), c);
    EXPECT_EQ(c->Doc().Sch->Dive.FActif, 1);
    EXPECT_TRUE(c->TimerVRE->isActive());
    EXPECT_EQ(c->CibleVRE(), stop.Pos);
    EXPECT_EQ(c->CompteurVRE(), 0);

    // The finding's mark is drawn in red at its place.
    c->SB->Repaint();
    QCoreApplication::processEvents();
    const TPoint s = c->ModeleVersEcran(stop.Pos);
    const QImage avant = c->SB->Image().copy();
    EXPECT_GT(PixelsRouges(avant, {s.X, s.Y}, c->Pas + 1), 0);

    // Twelve ticks: the figure shows, and ends erased.
    c->TimerVRE->stop();
    c->TimerVRE->start();
    c->TimerVRETimer();
    EXPECT_FALSE(c->SB->Image() == avant);
    for (int i = 1; i < 12; ++i)
        c->TimerVRETimer();
    EXPECT_EQ(c->CompteurVRE(), 12);
    EXPECT_FALSE(c->TimerVRE->isActive());
    EXPECT_TRUE(c->SB->Image() == avant);

    // A link that names no finding changes nothing.
    c->ChangerFolio(0);
    c->ClickDansJournal(T("9"));
    EXPECT_EQ(c->Doc().Sch->Dive.FActif, 0);

    // Key C clears the findings of the active sheet in one-sheet mode.
    c->Doc().Sch->ParamT.FUnique = true;
    c->CommandesVRE().MenuEffacerVRE();
    ASSERT_EQ(c->Doc().ListVRE.size(), 1u);
    EXPECT_EQ(c->Doc().ListVRE[0].Folio, 1);
}

// The journal stands in front of the document window: a finding it points at
// is centred in the part of the view the journal leaves uncovered, not under it.
TEST_F(VREFenetre, ALocatedFindingIsCentredBesideTheJournal)
{
    TChild* c = Ouvrir(T("verif.qv5"));
    ASSERT_NE(c, nullptr);
    auto* l = new TLabele({9000, 7000}, T("SEUL"), la_sim, 250);
    l->SetFolio(0);
    c->Doc().Sch->ListLa.Add(l);
    c->FichierSale();
    mdi->Action(T("ComVRE"))->trigger();
    ASSERT_NE(mdi->Journal(), nullptr);
    ASSERT_GE(c->Doc().ListVRE.size(), 1u);
    const TVRE constat = c->Doc().ListVRE.back();
    const QString lien = T("Localiser sur le schéma [ VRE %1 ]").arg(constat.Index);

    QWidget* vue = c->SB->viewport();
    const QRect globale(vue->mapToGlobal(QPoint(0, 0)), vue->size());
    struct Cas {
        const char* nom;
        QRect journal; // in the view's pixels
        QRect libre;   // where the finding must be centred
    };
    const int w = vue->width();
    const int h = vue->height();
    const Cas cas[] = {
        {"right part covered", QRect(w * 2 / 5, -30, w, h + 60), QRect(0, 0, w * 2 / 5, h)},
        {"bottom part covered", QRect(-30, h / 3, w + 60, h), QRect(0, 0, w, h / 3)},
        {"beside the view", QRect(w + 50, 0, 300, 300), QRect(0, 0, w, h)},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        mdi->Journal()->setGeometry(k.journal.translated(globale.topLeft()));
        ASSERT_EQ(mdi->ZoneJournal(), mdi->Journal()->frameGeometry());
        CliquerTexte(lien);
        const TPoint s = c->ModeleVersEcran(constat.Pos);
        EXPECT_NEAR(s.X, k.libre.left() + k.libre.width() / 2, 1);
        EXPECT_NEAR(s.Y, k.libre.top() + k.libre.height() / 2, 1);
        c->TimerVRE->stop();
    }
}

TEST(ZoneDecouverte, TheLargestBandBesideTheCoveringWindow)
{
    const QRect vue(0, 0, 400, 300);
    struct Cas {
        QRect couverte;
        QRect attendue;
    };
    const Cas cas[] = {
        {QRect(), vue},
        {QRect(500, 0, 100, 100), vue},                          // beside the view
        {QRect(-10, -10, 500, 400), vue},                         // all of it: nothing better
        {QRect(300, -5, 200, 400), QRect(0, 0, 300, 300)},        // right side
        {QRect(-5, -5, 100, 400), QRect(95, 0, 305, 300)},        // left side
        {QRect(-5, 200, 500, 200), QRect(0, 0, 400, 200)},        // bottom
        {QRect(-5, -5, 500, 80), QRect(0, 75, 400, 225)},         // top
        {QRect(250, 20, 100, 50), QRect(0, 70, 400, 230)},        // a small window: the largest band
    };
    for (const Cas& k : cas)
        EXPECT_EQ(ZoneDecouverte(vue, k.couverte), k.attendue) << k.couverte.x() << "," << k.couverte.y();
}

TEST_F(VREFenetre, KeyXHighlightsTheNetUnderTheCursor)
{
    TChild* c = Ouvrir(T("reseau.qv5"));
    ASSERT_NE(c, nullptr);
    // The first wire of the first sheet, and what its net holds.
    TFilBus* f = nullptr;
    for (int i = 0; i < c->Doc().Sch->ListF.Count() && !f; ++i)
        if (c->Doc().Sch->ListF.FilBus(i)->Folio() == 0)
            f = c->Doc().Sch->ListF.FilBus(i);
    ASSERT_NE(f, nullptr);
    c->SurbrillerReseau(f->A1);
    EXPECT_TRUE(c->Doc().Brille.LFil.IsDansListe(f));
    EXPECT_FALSE(c->Doc().Brille.LFil.IsVide());
    const int fils = c->Doc().Sch->ListF.Count();
    // Nothing under the point: nothing changes.
    c->MenuEffacerSurbrillance();
    c->SurbrillerReseau({-50000, -50000});
    EXPECT_TRUE(c->Doc().Brille.LFil.IsVide());
    EXPECT_EQ(c->Doc().Sch->ListF.Count(), fils);
}


// Records what the journal window shows while each warning box is up.
class SinkJournalVu final : public MessageSink {
public:
    explicit SinkJournalVu(TMDI& AMDI) : m_mdi(AMDI), m_avant(MessageSinkActuel()) { InstallerMessageSink(this); }
    ~SinkJournalVu() override { InstallerMessageSink(m_avant); }

    struct Vu {
        QString boite;
        bool journalVisible = false;
        QString page;
    };
    QList<Vu> vus;

    int AfficherMessage(const QString& texte, TTypeMessage, TBoutonsMessage, int) override
    {
        const THTMLJournal* j = m_mdi.Journal();
        vus << Vu{texte, j && j->isVisible(), j ? j->WB->toPlainText() : QString()};
        return mrOk;
    }
    int AfficherMessageCB_YesNo(const QString&, const QString&, bool& coche) override
    {
        coche = false;
        return mrNo;
    }
    bool AfficherMessageCB_OK(const QString&, int, int& resultat, int, TTypeMessage) override
    {
        resultat = mrOk;
        return false;
    }

private:
    TMDI& m_mdi;
    MessageSink* m_avant;
};

// The circuit writer's box about the problems it counted sends the user to
// the journal: behind the box the journal shows the circuit's report, the
// first time (after the rule check's report) as the next (with no check to
// run, on a page emptied at the command's start).
TEST_F(VREFenetre, TheCircuitWarningBoxShowsOverTheCircuitsReport)
{
    OptionCAO.Cir.AvertirSiNonSimulable = true;
    OptionCAO.Cir.Editeur = false;
    const QString chemin = dir.Chemin(T("rc.qv5"));
    ASSERT_TRUE(QFile::copy(CheminDonnees(T("analysis/rc.qv5")), chemin));
    QFile(chemin).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    mdi->OuvrirFichiers({chemin});
    TChild* c = Enfant(mdi->FenetreActive());
    ASSERT_NE(c, nullptr);
    // A symbol the simulator knows nothing of: a warning of the circuit.
    static_cast<TSymbole*>(c->Doc().Sch->ListS.Items(1))->ChaineZendral.clear();

    SinkJournalVu sinkJournal(*mdi);
    QMenuBar* barre = mdi->menuBar();
    QMenu* transfert = nullptr;
    for (QAction* a : barre->actions())
        if (a->text() == T("&Transfert"))
            transfert = a->menu();
    ASSERT_NE(transfert, nullptr);
    QAction* cir = mdi->Action(gChildMenu, 460);
    ASSERT_NE(cir, nullptr);
    for (int fois = 1; fois <= 2; ++fois) {
        SCOPED_TRACE(fois);
        sinkJournal.vus.clear();
        QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(transfert->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([transfert] { return transfert->isVisible(); }));
        QTest::mouseClick(transfert, Qt::LeftButton, {}, transfert->actionGeometry(cir).center());
        ASSERT_TRUE(QTest::qWaitFor([&sinkJournal] { return !sinkJournal.vus.isEmpty(); }));
        const SinkJournalVu::Vu& vu = sinkJournal.vus.last();
        EXPECT_TRUE(vu.boite.startsWith(T("La génération du fichier CIR comporte"))) << vu.boite.toStdString();
        EXPECT_TRUE(vu.journalVisible);
        EXPECT_TRUE(vu.page.contains(T("Création d'un fichier CIR"))) << vu.page.toStdString();
        EXPECT_TRUE(vu.page.contains(T("Le fichier CIR est toutefois créé."))) << vu.page.toStdString();
        EXPECT_TRUE(QFile::exists(dir.Chemin(T("rc.cir"))));
    }
}

} // namespace
