// The wait form during a document window's long work: it shows what is being
// done and how far, lets the program's windows repaint meanwhile, and is gone
// afterwards.

#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/filbus.h"
#include "espionattente.h"
#include "fenetretest.h"
#include "gui/controls/attente.h"
#include "gui/controls/wait.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Vue = VueAttente;

class FormeAttente : public ::testing::Test {
protected:
    TempDir dir;
    RecordingSink sink;
    HoteEnregistreur hote;
    EspionAttente espion;
    QList<Vue>& vues = espion.vues;
    QPointer<TWait>& forme = espion.forme;
    int delaiAvant = TAttente::DelaiMs;
    int intervalleAvant = TAttente::IntervalleMs;

    void SetUp() override
    {
        InitOption(OptionCAO);
        OptionCAO.AfficherApercuMDI = false;
        // The form at once and the loop at every report: the test needs no
        // document large enough to take time.
        TAttente::DelaiMs = 0;
        TAttente::IntervalleMs = 0;
        espion.Demarrer();
    }
    void TearDown() override
    {
        TAttente::DelaiMs = delaiAvant;
        TAttente::IntervalleMs = intervalleAvant;
    }

    QStringList Actions() const
    {
        QStringList a;
        for (const Vue& v : vues)
            if (a.isEmpty() || a.last() != v.action)
                a << v.action;
        return a;
    }
};

// One sheet with many wires and curves, written to a file.
QString DocumentCharge(const TempDir& dir, int objets)
{
    TSchema d;
    d.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 3));
    for (int i = 0; i < objets; ++i) {
        d.ListF.Add(new TFilBus({100 * i, 0}, {100 * i, 1000}, TTipeBusFil::fil, 0));
        d.ListDcb.Add(new TDessinCourbe(0, {100 * i, 2000}, {100 * i + 50, 3000}));
    }
    d.FileName = dir.Chemin(QStringLiteral("charge.qv5"));
    d.EcrireFichier();
    return d.FileName;
}

TEST_F(FormeAttente, OpeningShowsTheSectionsAndTheCurvesRead)
{
    const QString chemin = DocumentCharge(dir, 3000);
    auto child = std::make_unique<TChild>(hote, 3, chemin, QString(), true);
    ASSERT_FALSE(child->LectureEchouee);
    EXPECT_EQ(child->Doc().Sch->ListDcb.Count(), 3000);

    ASSERT_FALSE(vues.isEmpty()) << "the message loop never ran during the reading";
    for (const Vue& v : vues) {
        EXPECT_TRUE(v.visible);
        EXPECT_EQ(v.titre, QStringLiteral("Lecture du fichier, un instant..."));
    }
    // The sections in the file's order, the curves as a step of their own.
    const QStringList actions = Actions();
    const qsizetype fils = actions.indexOf(QStringLiteral("En cours: #FilBus"));
    const qsizetype courbes = actions.indexOf(QStringLiteral("En cours: Courbe"));
    EXPECT_GE(fils, 0) << actions.join(QLatin1Char('|')).toStdString();
    EXPECT_GT(courbes, fils) << actions.join(QLatin1Char('|')).toStdString();
    // The bar advances with the curves read.
    int avance = 0;
    for (qsizetype i = 1; i < vues.size(); ++i)
        if (vues[i].action == QStringLiteral("En cours: Courbe") && vues[i].position > vues[i - 1].position)
            ++avance;
    EXPECT_GT(avance, 1);
    // Gone once the document is read.
    EXPECT_EQ(TAttente::FormeCourante(), nullptr);
    EXPECT_TRUE(!forme || !forme->isVisible());
}

TEST_F(FormeAttente, SavingShowsTheWritingAndEndsHidden)
{
    const QString chemin = DocumentCharge(dir, 3000);
    auto child = std::make_unique<TChild>(hote, 3, chemin, QString(), true);
    vues.clear();
    OptionCAO.Bak.Creer = false;
    ASSERT_TRUE(child->SauverFichier(false, true));
    ASSERT_FALSE(vues.isEmpty());
    EXPECT_EQ(vues.first().titre, QStringLiteral("Ecriture du fichier, un instant..."));
    EXPECT_TRUE(Actions().contains(QStringLiteral("En cours: #DAvecTexte")) || Actions().contains(QStringLiteral("En cours: #FilBus")))
        << Actions().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(TAttente::FormeCourante(), nullptr);
    EXPECT_TRUE(!forme || !forme->isVisible());
    // Without the wait form asked for, none shows.
    vues.clear();
    ASSERT_TRUE(child->SauverFichier(false, false));
    EXPECT_TRUE(vues.isEmpty());
}

// A guard made while another is under way takes the form over and gives it
// back as it was; the last one hides it.
TEST_F(FormeAttente, NestedWorkGivesTheFormBack)
{
    espion.Arreter();
    auto exterieure = std::make_unique<TAttente>(QStringLiteral("Export PDF"));
    exterieure->SetMax(9);
    exterieure->SetTextAction(QStringLiteral("Feuille 01"));
    exterieure->Inc();
    TWait* f = TAttente::FormeCourante();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    {
        TAttente interieure(QStringLiteral("Ecriture du fichier, un instant..."), false);
        interieure.SetTextAction(QStringLiteral("#FilBus"));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Ecriture du fichier, un instant..."));
        EXPECT_FALSE(f->PB->isVisible());
    }
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Export PDF"));
    EXPECT_EQ(f->PanAction->text(), QStringLiteral("En cours: Feuille 01"));
    EXPECT_EQ(f->PB->maximum(), 9);
    EXPECT_EQ(f->PB->value(), 1);
    QPointer<TWait> garde = f;
    exterieure.reset();
    EXPECT_EQ(TAttente::FormeCourante(), nullptr);
    EXPECT_TRUE(!garde || !garde->isVisible());
}

} // namespace
