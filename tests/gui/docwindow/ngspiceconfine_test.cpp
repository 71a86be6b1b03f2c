#include "gui/docwindow/ngspiceconfine.h"

#include "core/foundation/journal.h"
#include "core/platform/affichageboite.h"
#include "core/platform/confinement.h"
#include "core/platform/simulateurconfine.h"
#include "core/platform/surveillancesimulateur.h"
#include "core/platform/textfile.h"
#include "tests/support/recordingsink.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// On a kernel that cannot isolate the simulator the user is asked before it
// starts unconfined, saying why; a yes holds for the session, a no starts
// nothing and is asked again next time. Where the kernel isolates it, nothing
// is asked.
TEST(NgspiceConfine, AnUnconfinedStartIsAskedOncePerSession)
{
    RecordingSink sink;
    TAccordSansIsolement accord;
    EXPECT_TRUE(accord.Accorder(7));
    EXPECT_TRUE(sink.messages.isEmpty());

    sink.Repondre(mrNo);
    EXPECT_FALSE(accord.Accorder(0));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.startsWith(QStringLiteral("Ce système ne permet pas d'isoler le simulateur")))
        << sink.messages[0].texte.toStdString();
    EXPECT_EQ(sink.messages[0].boutons, mbYesNo);

    sink.Repondre(mrYes);
    EXPECT_TRUE(accord.Accorder(0));
    EXPECT_TRUE(accord.Accorder(0));
    EXPECT_EQ(sink.messages.size(), 2);
}

// Once started, the journal says how the simulator runs and, when the
// launcher has written its end, how it ended: an error or a signal in red and
// the journal shown, never taken for a success; errors ngspice reported
// before a normal end, a run stopped by the memory's bound and a plot window
// left out are said too. The run's folder goes once read.
TEST(NgspiceConfine, TheJournalSaysHowTheSimulatorEnded)
{
    struct Cas {
        QByteArray Fin;
        QString Ligne;
        bool Rouge;
        QByteArray Erreurs = {};
        QByteArray Affichage = {};
        QStringList Suite = {};
    };
    const Cas cas[] = {
        {"code 0\n", QStringLiteral("ngspice s'est terminé normalement (code de sortie 0)."), false},
        {"code 1\n", QStringLiteral("ngspice s'est arrêté sur une erreur (code de sortie 1): voir sa fenêtre."), true},
        {"signal 1\n", QStringLiteral("ngspice a été arrêté par le signal 1 (SIGHUP)."), true},
        {"refus le noyau n'offre pas Landlock\n",
         QStringLiteral("ngspice n'a pas été lancé: le noyau n'offre pas Landlock"), true},
        {"code 0\n", QStringLiteral("ngspice a signalé des erreurs:"), true,
         "Warning: a\nError on line 4 or its substitute:\n  q1 x y z nomodel\n",
         {},
         {QStringLiteral("Error on line 4 or its substitute:"), QStringLiteral("q1 x y z nomodel")}},
        {"memoire 96\n", QStringLiteral("ngspice a été arrêté: il dépassait la mémoire permise (96 Mio)."), true},
        {"code 0\n", QStringLiteral("ngspice s'est terminé normalement (code de sortie 0)."), false,
         "ERROR: (external)  no graphics interface;\n",
         "sans aucun affichage n'est ouvert (DISPLAY est vide)\n",
         {QStringLiteral("La fenêtre des courbes a été laissée de côté: aucun affichage n'est ouvert (DISPLAY est "
                         "vide). Les valeurs demandées restent affichées dans le terminal.")}},
        {"code 0\n", QStringLiteral("ngspice s'est terminé normalement (code de sortie 0)."), false, {},
         "ecran :5 Xephyr (paquet xserver-xephyr) n'est pas installé pour ouvrir un affichage à part\n",
         {QStringLiteral("La fenêtre des courbes s'est ouverte sur votre affichage en client restreint (Xephyr "
                         "(paquet xserver-xephyr) n'est pas installé pour ouvrir un affichage à part): le simulateur "
                         "ne pouvait ni y taper ni lire vos fenêtres, mais pouvait demander le contenu du "
                         "presse-papiers.")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Fin.toStdString());
        TempDir t;
        TJournal journal;
        journal.SetDossier(t.Dossier());
        ASSERT_TRUE(EcrireLignes(t.Chemin(NomEnTeteJournal), {QStringLiteral("<html>"), QStringLiteral("<body>")},
                                 EncodageTexte::Utf8));
        int montre = 0;
        QObject::connect(&journal, &TJournal::AfficherDemande, [&montre] { ++montre; });
        TNgspiceConfine run;
        run.Dossier = t.Chemin(QStringLiteral("run"));
        run.Abi = 7;
        ASSERT_TRUE(QDir().mkdir(run.Dossier));
        SuivreNgspiceConfine(journal, QStringLiteral("ngspice"), run);
        const QString page0 = journal.HTML.join(QLatin1Char('\n'));
        EXPECT_TRUE(page0.contains(TexteHTML(QStringLiteral("ngspice s'exécute isolé par le noyau (Landlock, ABI 7)"))))
            << page0.toStdString();
        QTest::qWait(50);
        EXPECT_FALSE(journal.HTML.join(QLatin1Char('\n')).contains(TexteHTML(c.Ligne)));
        if (!c.Erreurs.isEmpty())
            EcrireOctets(run.Dossier + QLatin1Char('/') + QLatin1String(NomErreursSimulation), c.Erreurs);
        if (!c.Affichage.isEmpty())
            EcrireOctets(run.Dossier + QLatin1Char('/') + QLatin1String(NomAffichageSimulation), c.Affichage);
        EcrireOctets(run.Dossier + QStringLiteral("/fin.part"), c.Fin);
        ASSERT_TRUE(QFile::rename(run.Dossier + QStringLiteral("/fin.part"),
                                  run.Dossier + QLatin1Char('/') + QLatin1String(NomFinSimulation)));
        QString page;
        for (int i = 0; i < 200 && !page.contains(TexteHTML(c.Ligne)); ++i) {
            QTest::qWait(20);
            page = journal.HTML.join(QLatin1Char('\n'));
        }
        // The paragraph of the line, with its style.
        const qsizetype ou = page.indexOf(TexteHTML(c.Ligne));
        ASSERT_GE(ou, 0) << page.toStdString();
        const QString paragraphe = page.mid(page.lastIndexOf(QStringLiteral("<p "), ou), ou);
        EXPECT_EQ(paragraphe.contains(CouleurHTML(clRed)), c.Rouge) << paragraphe.toStdString();
        EXPECT_EQ(montre > 0, c.Rouge);
        qsizetype apres = ou;
        for (const QString& suite : c.Suite) {
            apres = page.indexOf(TexteHTML(suite), apres);
            EXPECT_GT(apres, ou) << suite.toStdString() << "\n" << page.toStdString();
        }
        EXPECT_FALSE(page.contains(QStringLiteral("graphics interface"))) << page.toStdString();
        EXPECT_FALSE(QFileInfo::exists(run.Dossier));
    }
}

// The journal gone before the end comes: the watch touches nothing.
TEST(NgspiceConfine, AJournalGoneBeforeTheEndIsLeftAlone)
{
    TempDir t;
    TNgspiceConfine run;
    run.Dossier = t.Dossier();
    {
        auto journal = std::make_unique<TJournal>();
        journal->SetDossier(t.Dossier());
        SuivreNgspiceConfine(*journal, QStringLiteral("ngspice"), run);
    }
    EcrireOctets(t.Chemin(QLatin1String(NomFinSimulation)), "code 0\n");
    QTest::qWait(200);
    SUCCEED();
}
