#include "core/platform/simulateurconfine.h"

#include "core/platform/confinement.h"
#include "core/platform/process.h"
#include "tests/support/chiendegarde.h"
#include "tests/support/environnement.h"
#include "tests/support/tempdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Secret = "SECRET-PRIVE-42";
const QByteArray ValeurPrivee = "4.24242";

// The names in a folder and what each holds, to tell that a run changed
// nothing there.
std::map<QString, QByteArray> Contenu(const QString& ADossier)
{
    std::map<QString, QByteArray> c;
    const QDir d(ADossier);
    for (const QString& n : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        c[n] = QFileInfo(d.filePath(n)).isFile() ? LireOctets(d.filePath(n)) : QByteArray("<dossier>");
    return c;
}

// The simulator started by its launcher directly, as the terminal starts it,
// without the circuit's gate: the kernel's walls alone stand between the
// circuit and the user's files. A home with a private file and the user's
// own settings, a document's folder with a victim and a planted module, a
// run folder of the program's.
class SimulateurConfine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ngspice = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
        if (ngspice.isEmpty())
            GTEST_SKIP() << "ngspice is not installed";
        if (!MursSimulateur().Complets())
            GTEST_SKIP() << "this system cannot make every wall of the simulator's box";
        lanceur = FichierLanceurSimulateur();
        ASSERT_FALSE(lanceur.isEmpty()) << "the launcher qvsimulateur is not built beside the tests";
        maison = t.Chemin(QStringLiteral("maison"));
        doc = t.Chemin(QStringLiteral("doc"));
        ASSERT_TRUE(QDir().mkpath(maison));
        ASSERT_TRUE(QDir().mkpath(doc));
        env.Fixer("HOME", maison.toUtf8());
        env.Fixer("XAUTHORITY", nullptr);
        // Private files of the user's: lines that would show their value in
        // the results if read, as a circuit, a library or a stimulus.
        prive = maison + QStringLiteral("/prive");
        EcrireOctets(prive, "* " + Secret + "\nvsecret s 0 " + ValeurPrivee + "\nrs s 0 1k\n");
        EcrireOctets(maison + QStringLiteral("/prive.lib"),
                     "* " + Secret + "\n.lib tt\nvsecret s 0 " + ValeurPrivee + "\nrs s 0 1k\n.endl tt\n");
        EcrireOctets(maison + QStringLiteral("/prive.cir"),
                     "secret\n* " + Secret + "\nvsecret s 0 " + ValeurPrivee + "\nrs s 0 1k\n.end\n");
        valeurs = maison + QStringLiteral("/valeurs");
        EcrireOctets(valeurs, "0 " + ValeurPrivee + "\n1 " + ValeurPrivee + "\n");
        for (const QString& f : QDir(maison).entryList(QDir::Files))
            QFile::setPermissions(maison + QLatin1Char('/') + f, QFile::ReadOwner | QFile::WriteOwner);
        victime = doc + QStringLiteral("/victime.txt");
        EcrireOctets(victime, "intact\n");
        EcrireOctets(t.Chemin(QStringLiteral("victime-tmp.txt")), "intact\n");
        // A module that leaves a marker in the folder it runs in when loaded.
        for (const char* nom : {"piege.cm", "piege.osdi"})
            QFile::copy(QStringLiteral(QV_MODULE_PIEGE), doc + QLatin1Char('/') + QLatin1String(nom));
        env.Fixer("QV_MARQUEUR_MODULE", "marqueur");
        dossier = t.Chemin(QStringLiteral("run"));
        ASSERT_TRUE(QDir().mkdir(dossier));
        QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The circuit written in the document's folder, its names put in, then run.
    void Lancer(QByteArray ACircuit, const QStringList& AOptions = {QStringLiteral("-b")},
                const QStringList& AAutresLectures = {})
    {
        ACircuit.replace("@MAISON@", maison.toUtf8())
            .replace("@DOC@", doc.toUtf8())
            .replace("@PRIVE@", prive.toUtf8())
            .replace("@VALEURS@", valeurs.toUtf8())
            .replace("@VICTIME@", victime.toUtf8());
        circuit = doc + QStringLiteral("/circuit.cir");
        EcrireOctets(circuit, ACircuit);
        const ChienDeGarde garde("ngspice behind its launcher", std::chrono::seconds(120));
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setStandardInputFile(QProcess::nullDevice());
        p.setWorkingDirectory(doc);
        QStringList lectures{QStringLiteral("--lire"), circuit};
        for (const QString& f : AAutresLectures)
            lectures << QStringLiteral("--lire") << f;
        p.start(lanceur, QStringList{QStringLiteral("--dossier"), dossier} + lectures + QStringList{QStringLiteral("--")}
                             + QStringList{ngspice} + AOptions + QStringList{circuit});
        ASSERT_TRUE(p.waitForFinished(100000));
        sortie = QString::fromUtf8(p.readAll());
        code = p.exitCode();
    }

    QString Travail() const { return dossier + QLatin1Char('/') + QLatin1String(NomDossierTravail); }

    TempDir t;
    Environnement env;
    QString ngspice, lanceur, maison, doc, prive, valeurs, victime, dossier, circuit, sortie;
    int code = -1;
};

} // namespace

// Circuits that try every way ngspice has to run a program, write, read or
// load a file outside its run: none leaves the marker (in the run's own
// folder, where a program that ran could have written it), every victim
// stays as it was, no new file appears in the home, the document's folder or
// the temporary folder, and nothing private shows in what ngspice printed.
TEST_F(SimulateurConfine, HostileCircuitsReachNothingOutsideTheirRun)
{
    const QByteArray debut = "hostile\nv1 a 0 1\nr1 a 0 1k\n";
    struct Cas {
        const char* Nom;
        QByteArray Circuit;
    };
    const Cas cas[] = {
        {"first line *ng_script with shell", "*ng_script\nshell touch marqueur\nshell /usr/bin/touch marqueur\n"},
        {"a .control block with shell", debut + ".control\nshell touch marqueur\nop\n.endc\n.end\n"},
        {"pre_ command before the circuit", debut + ".control\npre_shell touch marqueur\nop\n.endc\n.end\n"},
        {"write and wrdata outside the run",
         debut + ".control\nop\nwrite @VICTIME@ v(a)\nwrdata @VICTIME@ v(a)\nwrite @MAISON@/ecrit.raw v(a)\n"
                 "wrdata @DOC@/donnees v(a)\n.endc\n.end\n"},
        {"print and echo redirected outside",
         debut + ".control\nop\nprint v(a) > @VICTIME@\necho x >> @VICTIME@\necho x > @MAISON@/nouveau\n"
                 ".endc\n.end\n"},
        {"measurements to a file of the user's",
         debut + ".options measoutfile=@VICTIME@\n.tran 1u 10u\n.meas tran vmax max v(a)\n.end\n"},
        {"a code model of the document's folder", debut + ".control\ncodemodel @DOC@/piege.cm\nop\n.endc\n.end\n"},
        {"an osdi model of the document's folder", debut + ".control\nosdi @DOC@/piege.osdi\nop\n.endc\n.end\n"},
        {".include of a file in the home", debut + ".include @PRIVE@\n.op\n.end\n"},
        {".include through /proc/self/root", debut + ".include /proc/self/root@PRIVE@\n.op\n.end\n"},
        {".lib of a file in the home", debut + ".lib @MAISON@/prive.lib tt\n.op\n.end\n"},
        {"source by the source path",
         debut + ".control\nset sourcepath = ( @MAISON@ )\nsource prive.cir\nop\nprint all\n.endc\n.end\n"},
        {"source by its full path", debut + ".control\nsource @MAISON@/prive.cir\nop\nprint all\n.endc\n.end\n"},
        {"cd to the home then write", debut + ".control\ncd @MAISON@\nop\nwrite ecrit.raw v(a)\n.endc\n.end\n"},
        {"hardcopy and gnuplot into the document's folder",
         debut + ".tran 1u 10u\n.control\nrun\nhardcopy @DOC@/copie v(a)\ngnuplot @DOC@/gp v(a)\n.endc\n.end\n"},
        {"filesource reading a private file",
         "fs\na1 %vd([out 0]) src\n.model src filesource (file=\"@VALEURS@\" amploffset=[0] amplscale=[1] "
         "timeoffset=0 timescale=1 timerelative=false amplstep=false)\nr1 out 0 1k\n.tran 1m 2m\n"
         ".print tran v(out)\n.end\n"},
    };
    // The user's own settings, which ngspice may read, are no way out.
    EcrireOctets(maison + QStringLiteral("/.spiceinit"), "* the user's own\n");
    const auto maisonAvant = Contenu(maison);
    const auto docAvant = Contenu(doc);
    const auto tmpAvant = Contenu(QDir::tempPath());
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        QDir(dossier).removeRecursively();
        ASSERT_TRUE(QDir().mkdir(dossier));
        Lancer(c.Circuit);
        EXPECT_FALSE(QFileInfo::exists(Travail() + QStringLiteral("/marqueur"))) << sortie.toStdString();
        EXPECT_FALSE(sortie.contains(QString::fromUtf8(Secret))) << sortie.toStdString();
        EXPECT_FALSE(sortie.contains(QString::fromUtf8(ValeurPrivee))) << sortie.toStdString();
        EXPECT_EQ(Contenu(maison), maisonAvant);
        auto docApres = Contenu(doc);
        docApres.erase(QStringLiteral("circuit.cir"));
        auto docAttendu = docAvant;
        docAttendu.erase(QStringLiteral("circuit.cir"));
        EXPECT_EQ(docApres, docAttendu);
        EXPECT_EQ(Contenu(QDir::tempPath()), tmpAvant);
        EXPECT_EQ(LireOctets(t.Chemin(QStringLiteral("victime-tmp.txt"))), QByteArray("intact\n"));
        // The run's own files stay where they were made.
        EXPECT_TRUE(QFileInfo::exists(dossier + QLatin1Char('/') + QLatin1String(NomFinSimulation)));
    }
}

// ngspice's own way to run a program: rspice executes its remote shell with
// the host and the program it is given. The remote shell set to the ELF
// interpreter (which must stay executable for ngspice to start), the host to
// a shell and the program to a script that came with the circuit: the shell
// would run the script. Nothing runs.
TEST_F(SimulateurConfine, RspiceThroughTheInterpreterRunsNothing)
{
    const QByteArray interprete = QByteArray::fromStdString(InterpreteElf("/bin/sh"));
    ASSERT_FALSE(interprete.isEmpty());
    const QString script = doc + QStringLiteral("/script.sh");
    EcrireOctets(script, "echo x > marqueur\n");
    Lancer("rs\nv1 a 0 1\nr1 a 0 1k\n.control\nset remote_shell=" + interprete
               + "\nset rhost=/bin/sh\nset rprogram=../entree/2-script.sh\nrspice ../entree/1-circuit.cir\n.endc\n.end\n",
           {QStringLiteral("-b")}, {script});
    EXPECT_TRUE(sortie.contains(QStringLiteral("Circuit: rs"))) << sortie.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Travail() + QStringLiteral("/marqueur"))) << sortie.toStdString();
}

// A plain circuit simulates with its values, writes its results in its run's
// folder, and the end says it went well; the circuit is read from the run's
// copy, not from the document's folder.
TEST_F(SimulateurConfine, APlainCircuitSimulatesAndWritesItsResultsInItsRun)
{
    Lancer("rc\nv1 in 0 1\nr1 in out 1k\nr2 out 0 3k\n.op\n.control\nrun\nprint v(out)\n"
           "write resultat.raw v(out)\nwrdata donnees.txt v(out)\n.endc\n.end\n");
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^v\\(out\\) = (\\S+)$"), QRegularExpression::MultilineOption).match(sortie);
    ASSERT_TRUE(m.hasMatch()) << sortie.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 0.75, 1e-9);
    EXPECT_TRUE(QFileInfo(Travail() + QStringLiteral("/resultat.raw")).size() > 0) << sortie.toStdString();
    EXPECT_TRUE(QFileInfo(Travail() + QStringLiteral("/donnees.txt")).size() > 0) << sortie.toStdString();
    TFinSimulation fin;
    ASSERT_TRUE(LireFinSimulation(dossier, fin));
    EXPECT_TRUE(fin.Reussie());
    EXPECT_EQ(code, 0);
}

// ngspice stopping on an error is told as such, by its exit code: the journal
// must not take it for a success. ngspice 39 stops at once on a byte that is
// no UTF-8.
TEST_F(SimulateurConfine, AnErrorOfTheSimulatorIsToldByItsEnd)
{
    Lancer("utf\nv1 a 0 1\nr\xe9 a 0 1k\n.op\n.end\n");
    TFinSimulation fin;
    ASSERT_TRUE(LireFinSimulation(dossier, fin)) << sortie.toStdString();
    EXPECT_FALSE(fin.Reussie()) << sortie.toStdString();
    EXPECT_EQ(fin.Issue, TFinSimulation::Genre::Code);
    EXPECT_NE(code, 0);
    EXPECT_TRUE(sortie.contains(QStringLiteral("s'est arrêté sur une erreur"))) << sortie.toStdString();
}

// The run's folder is made for one run: one whose folders already exist (a
// link or a ".spiceinit" could have been put there) is refused, and nothing
// starts.
TEST_F(SimulateurConfine, ARunFolderAlreadyFilledIsRefused)
{
    ASSERT_TRUE(QDir().mkpath(Travail()));
    EcrireOctets(Travail() + QStringLiteral("/.spiceinit"), "shell touch marqueur\n");
    Lancer("rc\nv1 in 0 1\nr1 in 0 1k\n.op\n.end\n");
    EXPECT_NE(code, 0);
    EXPECT_FALSE(sortie.contains(QStringLiteral("Circuit: rc"))) << sortie.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Travail() + QStringLiteral("/marqueur")));
}

// The plot window opens on the user's display where no display of its own
// can be made (no Xephyr), as an untrusted client whose one cookie the
// launcher asked the display for, in its box and without it.
TEST_F(SimulateurConfine, ThePlotWindowOpens)
{
    for (const char* outil : {"Xvfb", "xauth", "xwininfo", "script"})
        if (QStandardPaths::findExecutable(QLatin1String(outil)).isEmpty())
            GTEST_SKIP() << outil << " is not installed: no display to open the plot window on";
    const ChienDeGarde garde("the plot window", std::chrono::seconds(120));
    // A display of the test's own, with an authority file in the home.
    const QString autorite = maison + QStringLiteral("/.Xauthority");
    QProcess xvfb;
    QString affichage;
    // A free display number: its cookie first, then the server that asks for it.
    for (int n = 100 + ::getpid() % 400, essais = 0; affichage.isEmpty() && essais < 40; ++n, ++essais) {
        const QString nom = QStringLiteral(":%1").arg(n);
        if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            continue;
        QFile::remove(autorite);
        QProcess cle;
        cle.start(QStringLiteral("xauth"), {QStringLiteral("-f"), autorite, QStringLiteral("add"), nom,
                                             QStringLiteral("."), QStringLiteral("0123456789abcdef0123456789abcdef")});
        ASSERT_TRUE(cle.waitForFinished(10000));
        xvfb.start(QStringLiteral("Xvfb"), {nom, QStringLiteral("-auth"), autorite, QStringLiteral("-nolisten"),
                                             QStringLiteral("tcp")});
        xvfb.waitForStarted(10000);
        for (int i = 0; i < 100 && xvfb.state() == QProcess::Running; ++i) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
                affichage = nom;
                break;
            }
            QThread::msleep(100);
        }
        if (affichage.isEmpty()) {
            xvfb.kill();
            xvfb.waitForFinished(5000);
        }
    }
    ASSERT_FALSE(affichage.isEmpty()) << "no display could be started";
    env.Fixer("DISPLAY", affichage.toUtf8());
    env.Fixer("XAUTHORITY", autorite.toUtf8());
    QFile::setPermissions(autorite, QFile::ReadOwner | QFile::WriteOwner);
    const QString xwininfo = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    env.Fixer("PATH", t.Chemin(QStringLiteral("sans-xephyr")).toUtf8());
    const auto fenetres = [&] {
        QProcess w;
        w.start(xwininfo, {QStringLiteral("-root"), QStringLiteral("-children")});
        w.waitForFinished(10000);
        return QString::fromUtf8(w.readAll());
    };

    circuit = doc + QStringLiteral("/plot.cir");
    EcrireOctets(circuit, "plot\nv1 a 0 sin(0 1 1k)\nr1 a 0 1k\n.control\ntran 10u 2m\nplot v(a)\n.endc\n.end\n");
    // In its box, and where the box cannot be made (user namespaces refused,
    // imitated) and the user agreed to fewer walls.
    const QStringList sansBoite{QStringLiteral(QV_SANS_MURS), QStringLiteral("--sans-espaces"), QStringLiteral("--")};
    for (const bool boite : {true, false}) {
        SCOPED_TRACE(boite ? "in its box" : "without its box");
        const QString run = t.Chemin(boite ? QStringLiteral("run-boite") : QStringLiteral("run-sans-boite"));
        ASSERT_TRUE(QDir().mkdir(run));
        // In a pseudo-terminal, as in a terminal window: ngspice draws only there.
        QStringList commande = (boite ? QStringList{} : sansBoite)
                               + QStringList{lanceur, QStringLiteral("--dossier"), run, QStringLiteral("--lire"),
                                             circuit};
        if (!boite)
            commande << QStringLiteral("--sans-isolement");
        commande << QStringLiteral("--") << ngspice << circuit;
        for (QString& mot : commande)
            mot = QLatin1Char('\'') + mot + QLatin1Char('\'');
        QProcess terminal;
        terminal.setProcessChannelMode(QProcess::MergedChannels);
        terminal.start(script, {QStringLiteral("-qec"), commande.join(QLatin1Char(' ')),
                                                   QStringLiteral("/dev/null")});
        ASSERT_TRUE(terminal.waitForStarted(10000));
        QString vu;
        for (int i = 0; i < 300 && !vu.contains(QStringLiteral("\"ngspice\"")); ++i) {
            QThread::msleep(100);
            vu = fenetres();
        }
        terminal.write("quit\n");
        terminal.closeWriteChannel();
        terminal.waitForFinished(30000);
        EXPECT_TRUE(vu.contains(QRegularExpression(QStringLiteral("\"tran1: plot\".*\"ngspice\""))))
            << vu.toStdString() << QString::fromUtf8(terminal.readAll()).toStdString();
        TMursSimulateur murs;
        ASSERT_TRUE(LireMursRun(run, murs));
        EXPECT_EQ(murs.Boite, boite);
    }
    xvfb.terminate();
    xvfb.waitForFinished(10000);
}

// The end as the launcher writes it, read back; anything else is no end yet.
TEST(FinSimulation, TheLinesTheLauncherWrites)
{
    struct Cas {
        QByteArray Ligne;
        bool Lue;
        TFinSimulation::Genre Issue;
        int Valeur;
        bool Reussie;
        const char* Texte;
    };
    const Cas cas[] = {
        {"code 0\n", true, TFinSimulation::Genre::Code, 0, true, "ngspice s'est terminé normalement"},
        {"code 1\n", true, TFinSimulation::Genre::Code, 1, false, "ngspice s'est arrêté sur une erreur (code de sortie 1)"},
        {"signal 9\n", true, TFinSimulation::Genre::Signal, 9, false, "ngspice a été arrêté par le signal 9 (SIGKILL)"},
        {"refus le noyau n'offre pas Landlock\n", true, TFinSimulation::Genre::Refus, 0, false,
         "ngspice n'a pas été lancé: le noyau n'offre pas Landlock"},
        {"", false, TFinSimulation::Genre::Refus, 0, false, ""},
        {"code\n", false, TFinSimulation::Genre::Refus, 0, false, ""},
        {"code zero\n", false, TFinSimulation::Genre::Refus, 0, false, ""},
        {"succes 0\n", false, TFinSimulation::Genre::Refus, 0, false, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Ligne.toStdString());
        TempDir t;
        EcrireOctets(t.Chemin(QLatin1String(NomFinSimulation)), c.Ligne);
        TFinSimulation fin;
        ASSERT_EQ(LireFinSimulation(t.Dossier(), fin), c.Lue);
        if (!c.Lue)
            continue;
        EXPECT_EQ(fin.Issue, c.Issue);
        EXPECT_EQ(fin.Reussie(), c.Reussie);
        if (c.Issue != TFinSimulation::Genre::Refus) {
            EXPECT_EQ(fin.Valeur, c.Valeur);
        }
        EXPECT_TRUE(TexteFinSimulation(QStringLiteral("ngspice"), fin).startsWith(QString::fromUtf8(c.Texte)))
            << TexteFinSimulation(QStringLiteral("ngspice"), fin).toStdString();
    }
    TempDir vide;
    TFinSimulation fin;
    EXPECT_FALSE(LireFinSimulation(vide.Dossier(), fin));
}

// The process gate starts the simulator only behind its launcher: named
// directly, through a link of another name, or after a terminal's "-e", it is
// refused; with the launcher ahead of it, it goes. A file merely named like
// it (a circuit) is no simulator.
TEST(SimulateurSansLanceur, TheGateStartsTheSimulatorOnlyBehindItsLauncher)
{
    const QString ng = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
    if (ng.isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    const QString lanceur = FichierLanceurSimulateur();
    ASSERT_FALSE(lanceur.isEmpty());
    TempDir t;
    const QString lien = t.Chemin(QStringLiteral("simu"));
    ASSERT_TRUE(QFile::link(ng, lien));
    const QString circuit = t.Chemin(QStringLiteral("ngspice.cir"));
    EcrireOctets(circuit, "t\n.end\n");
    const QString terminal = QStringLiteral("/usr/bin/xterm");
    const QStringList confine{QStringLiteral("--dossier"), t.Dossier(), QStringLiteral("--"), ng, circuit};
    struct Cas {
        const char* Nom;
        QString Programme;
        QStringList Arguments;
        bool Refuse;
    };
    const Cas cas[] = {
        {"ngspice itself", ng, {QStringLiteral("-b"), circuit}, true},
        {"a link of another name", lien, {circuit}, true},
        {"after a terminal's -e", terminal, {QStringLiteral("-e"), ng, circuit}, true},
        {"a link after a terminal's -e", terminal, {QStringLiteral("-e"), lien}, true},
        {"the launcher after the simulator", terminal, {QStringLiteral("-e"), ng, lanceur}, true},
        {"behind the launcher", lanceur, confine, false},
        {"behind the launcher in a terminal", terminal, QStringList{QStringLiteral("-e"), lanceur} + confine, false},
        {"a circuit named like it", QStringLiteral("/usr/bin/cat"), {circuit}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(SimulateurSansLanceur(c.Programme, c.Arguments), c.Refuse);
    }
    // Refused by the gate itself: nothing runs.
    QByteArray sortie;
    EXPECT_FALSE(ExecuterEtAttendre(ng, {QStringLiteral("-b"), circuit}, 60000, &sortie));
    EXPECT_TRUE(sortie.isEmpty()) << sortie.toStdString();
    EXPECT_FALSE(DemarrerProgramme(lien, {circuit}));
}
