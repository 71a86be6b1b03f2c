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
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// Where the system cannot make every wall of the box the user is asked
// before the simulator starts with fewer, told which are missing, why, and
// the remedy; a yes holds for the session, a no starts nothing and is asked
// again next time. Where every wall can be made, nothing is asked.
TEST(NgspiceConfine, AStartWithFewerWallsIsAskedOncePerSession)
{
    TMursSimulateur tous;
    tous.Boite = tous.Filtre = true;
    tous.Landlock = 7;
    TMursSimulateur sansBoite = tous;
    sansBoite.Boite = false;
    sansBoite.RaisonBoite = QStringLiteral("bwrap: setting up uid map: Permission denied");

    RecordingSink sink;
    TAccordSansIsolement accord;
    EXPECT_TRUE(accord.Accorder(tous));
    EXPECT_TRUE(sink.messages.isEmpty());

    sink.Repondre(mrNo);
    EXPECT_FALSE(accord.Accorder(sansBoite));
    ASSERT_EQ(sink.messages.size(), 1);
    const QString question = sink.messages[0].texte;
    EXPECT_TRUE(question.startsWith(QStringLiteral("Ce système ne permet pas d'enfermer entièrement le simulateur")))
        << question.toStdString();
    for (const QString& dit : {QStringLiteral("bwrap: setting up uid map: Permission denied"),
                               QStringLiteral("profil de bubblewrap"), QStringLiteral("Landlock (ABI 7)")})
        EXPECT_TRUE(question.contains(dit)) << question.toStdString();
    EXPECT_EQ(sink.messages[0].boutons, mbYesNo);

    sink.Repondre(mrYes);
    EXPECT_TRUE(accord.Accorder(sansBoite));
    EXPECT_TRUE(accord.Accorder(TMursSimulateur{}));
    EXPECT_EQ(sink.messages.size(), 2);
}

// Systems lacking some walls, imitated by a filter of the test's own that
// makes their calls fail as such a system does, applied before the launcher
// starts: user namespaces refused, namespaces without the right to mount (as
// recent desktops' AppArmor gives them), a kernel without Landlock. The
// launcher tells what is missing and why; the user is asked, told the
// remedy; without the agreement the launcher starts nothing; with it, a plain
// circuit simulates with its value and the journal names the walls the run
// really has, in red.
TEST(NgspiceConfine, WhereWallsAreMissingTheUserIsAskedAndTheJournalIsTrue)
{
    const QString ngspice = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
    if (ngspice.isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    if (!MursSimulateur().Complets())
        GTEST_SKIP() << "this system cannot make every wall: the imitation takes walls away from a full system";
    const QString lanceur = FichierLanceurSimulateur();
    struct Cas {
        const char* Nom;
        QStringList Options;
        bool Boite;
        bool Landlock;
        QString Remede;
    };
    const Cas cas[] = {
        {"user namespaces refused", {QStringLiteral("--sans-espaces")}, false, true,
         QStringLiteral("profil de bubblewrap")},
        {"namespaces without mounts", {QStringLiteral("--sans-montages")}, false, true,
         QStringLiteral("profil de bubblewrap")},
        {"a kernel without Landlock", {QStringLiteral("--sans-landlock")}, true, false,
         QStringLiteral("Landlock est activé")},
        {"neither", {QStringLiteral("--sans-espaces"), QStringLiteral("--sans-landlock")}, false, false,
         QStringLiteral("Landlock est activé")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TempDir t;
        const auto executer = [&](const QStringList& AArguments, QString* ASortie = nullptr) {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.setStandardInputFile(QProcess::nullDevice());
            p.start(QStringLiteral(QV_SANS_MURS), c.Options + QStringList{QStringLiteral("--"), lanceur} + AArguments);
            EXPECT_TRUE(p.waitForFinished(60000));
            if (ASortie)
                *ASortie = QString::fromUtf8(p.readAll());
        };
        QString texte;
        executer({QStringLiteral("--murs")}, &texte);
        TMursSimulateur murs;
        ASSERT_TRUE(LireMursSimulateur(texte.toUtf8(), murs)) << texte.toStdString();
        EXPECT_EQ(murs.Boite, c.Boite) << texte.toStdString();
        EXPECT_EQ(murs.Landlock > 0, c.Landlock) << texte.toStdString();
        EXPECT_TRUE(murs.Filtre) << texte.toStdString();

        RecordingSink sink;
        sink.Repondre(mrYes);
        TAccordSansIsolement accord;
        EXPECT_TRUE(accord.Accorder(murs));
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_TRUE(sink.messages[0].texte.contains(c.Remede)) << sink.messages[0].texte.toStdString();

        const QString circuit = t.Chemin(QStringLiteral("rc.cir"));
        EcrireOctets(circuit, "rc\nv1 in 0 1\nr1 in out 1k\nr2 out 0 3k\n.op\n.control\nrun\nprint v(out)\n"
                              ".endc\n.end\n");
        const auto lancer = [&](const QString& ADossier, bool AAccord, QString& ASortie) {
            QDir().mkpath(ADossier);
            QStringList a{QStringLiteral("--dossier"), ADossier, QStringLiteral("--lire"), circuit};
            if (AAccord)
                a << QStringLiteral("--sans-isolement");
            executer(a + QStringList{QStringLiteral("--"), ngspice, QStringLiteral("-b"), circuit}, &ASortie);
        };
        // Without the agreement nothing starts.
        QString refuse;
        lancer(t.Chemin(QStringLiteral("refus")), false, refuse);
        TFinSimulation fin;
        ASSERT_TRUE(LireFinSimulation(t.Chemin(QStringLiteral("refus")), fin)) << refuse.toStdString();
        EXPECT_EQ(fin.Issue, TFinSimulation::Genre::Refus);
        EXPECT_FALSE(refuse.contains(QStringLiteral("Circuit: rc"))) << refuse.toStdString();

        // With it, the run has the walls the system gives, and simulates.
        TNgspiceConfine run;
        run.Dossier = t.Chemin(QStringLiteral("accord"));
        run.Murs = murs;
        QString sortie;
        lancer(run.Dossier, true, sortie);
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^v\\(out\\) = (\\S+)$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(sortie);
        ASSERT_TRUE(m.hasMatch()) << sortie.toStdString();
        EXPECT_NEAR(m.captured(1).toDouble(), 0.75, 1e-9);
        TMursSimulateur faits;
        ASSERT_TRUE(LireMursRun(run.Dossier, faits)) << sortie.toStdString();
        EXPECT_EQ(faits.Boite, c.Boite);
        EXPECT_EQ(faits.Landlock > 0, c.Landlock);
        EXPECT_TRUE(faits.Filtre);

        TJournal journal;
        journal.SetDossier(t.Dossier());
        ASSERT_TRUE(EcrireLignes(t.Chemin(NomEnTeteJournal), {QStringLiteral("<html>"), QStringLiteral("<body>")},
                                 EncodageTexte::Utf8));
        SuivreNgspiceConfine(journal, QStringLiteral("ngspice"), run);
        const QString attendu = TexteHTML(QStringLiteral("ngspice s'exécute avec moins de murs: "));
        QString page;
        for (int i = 0; i < 200 && !page.contains(TexteHTML(QStringLiteral("s'est terminé normalement"))); ++i) {
            QTest::qWait(20);
            page = journal.HTML.join(QLatin1Char('\n'));
        }
        const qsizetype ou = page.indexOf(attendu);
        ASSERT_GE(ou, 0) << page.toStdString();
        // The walls named as holding, before those missing.
        const QString ligne = page.mid(ou, page.indexOf(QLatin1Char('\n'), ou) - ou);
        const QString tiennent = ligne.section(QStringLiteral("Il y manque"), 0, 0);
        EXPECT_EQ(tiennent.contains(QStringLiteral("Landlock (ABI")), c.Landlock) << ligne.toStdString();
        EXPECT_EQ(tiennent.contains(QStringLiteral("bubblewrap")), c.Boite) << ligne.toStdString();
        EXPECT_TRUE(tiennent.contains(QStringLiteral("seccomp"))) << ligne.toStdString();
        EXPECT_TRUE(ligne.contains(QStringLiteral("Il y manque"))) << ligne.toStdString();
        EXPECT_TRUE(page.mid(page.lastIndexOf(QStringLiteral("<p "), ou), ou).contains(CouleurHTML(clRed)));
    }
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
        ASSERT_TRUE(QDir().mkdir(run.Dossier));
        SuivreNgspiceConfine(journal, QStringLiteral("ngspice"), run);
        QTest::qWait(50);
        // The walls are told only once the launcher wrote them.
        const QString boite = TexteHTML(QStringLiteral("ngspice s'exécute dans sa boîte: "));
        EXPECT_FALSE(journal.HTML.join(QLatin1Char('\n')).contains(boite));
        EcrireOctets(run.Dossier + QStringLiteral("/murs.part"), "murs boite landlock 7 filtre\n");
        ASSERT_TRUE(QFile::rename(run.Dossier + QStringLiteral("/murs.part"),
                                  run.Dossier + QLatin1Char('/') + QLatin1String(NomMursSimulation)));
        for (int i = 0; i < 200 && !journal.HTML.join(QLatin1Char('\n')).contains(boite); ++i)
            QTest::qWait(20);
        EXPECT_TRUE(journal.HTML.join(QLatin1Char('\n')).contains(boite));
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
