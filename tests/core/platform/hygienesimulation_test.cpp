#include "core/platform/simulateurconfine.h"

#include "core/platform/confinement.h"
#include "core/platform/surveillancesimulateur.h"
#include "tests/support/chiendegarde.h"
#include "tests/support/environnement.h"
#include "tests/support/tempdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The launcher started as the terminal starts it, in a pseudo-terminal of
// its own (`script`), so that it sees a terminal on its input; AEntree is
// typed once ADelai has passed.
struct TerminalEssai {
    QString Sortie;
    int Code = -1;
    bool EncoreLa = false;   // still running when the input came
};

TerminalEssai DansUnTerminal(const QStringList& ACommande, const QByteArray& AEntree, int ADelai)
{
    QStringList mots = ACommande;
    for (QString& mot : mots)
        mot = QLatin1Char('\'') + mot.replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
    QProcess terminal;
    terminal.setProcessChannelMode(QProcess::MergedChannels);
    terminal.start(QStringLiteral("script"),
                   {QStringLiteral("-qec"), mots.join(QLatin1Char(' ')), QStringLiteral("/dev/null")});
    TerminalEssai e;
    if (!terminal.waitForStarted(10000))
        return e;
    terminal.waitForFinished(ADelai);
    e.EncoreLa = terminal.state() == QProcess::Running;
    terminal.write(AEntree);
    terminal.waitForFinished(60000);
    e.Sortie = QString::fromUtf8(terminal.readAll());
    e.Code = terminal.exitCode();
    return e;
}

class HygieneSimulation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ngspice = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
        if (ngspice.isEmpty())
            GTEST_SKIP() << "ngspice is not installed";
        if (AbiLandlock() == 0)
            GTEST_SKIP() << "this kernel offers no Landlock: the simulator cannot be confined here";
        env.Fixer("HOME", t.Dossier().toUtf8());
        env.Fixer("DISPLAY", nullptr);
        execution = t.Chemin(QStringLiteral("execution"));
        ASSERT_TRUE(QDir().mkdir(execution));
        QFile::setPermissions(execution, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.Fixer("XDG_RUNTIME_DIR", execution.toUtf8());
    }

    // A new run folder of the program's, and the launcher's command in it.
    QStringList Commande(const QStringList& AOptions, const QStringList& ASimulateur)
    {
        QString erreur;
        dossier = NouveauDossierSimulation(&erreur);
        EXPECT_FALSE(dossier.isEmpty()) << erreur.toStdString();
        return QStringList{FichierLanceurSimulateur(), QStringLiteral("--dossier"), dossier} + AOptions
               + QStringList{QStringLiteral("--")} + ASimulateur;
    }

    QString Lancer(const QStringList& ACommande, int* ACode = nullptr)
    {
        const ChienDeGarde garde("the launcher", std::chrono::seconds(120));
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(ACommande.first(), ACommande.mid(1));
        p.waitForFinished(100000);
        if (ACode)
            *ACode = p.exitCode();
        return QString::fromUtf8(p.readAll());
    }

    TempDir t;
    Environnement env;
    QString ngspice, execution, dossier;
};

} // namespace

// Once its end is read the run's folder goes, with the copies of the files it
// read; at the next start the folders earlier sessions left go too, except
// one a launcher still holds and one made a moment ago (its launcher is
// starting), and nothing else of the folder.
TEST_F(HygieneSimulation, RunFoldersGoOnceReadAndLeftoversAtStart)
{
    const QString circuit = t.Chemin(QStringLiteral("rc.cir"));
    EcrireOctets(circuit, "rc\nv1 in 0 1\nr1 in 0 1k\n.op\n.end\n");
    int code = -1;
    const QString sortie =
        Lancer(Commande({QStringLiteral("--lire"), circuit}, {ngspice, QStringLiteral("-b"), circuit}), &code);
    ASSERT_EQ(code, 0) << sortie.toStdString();
    ASSERT_TRUE(QFileInfo::exists(dossier + QStringLiteral("/entree")));
    bool fini = false;
    SuivreFinSimulation(dossier, [&fini, this](const TFinSimulation& AFin) {
        fini = true;
        // Read before it goes.
        EXPECT_TRUE(AFin.Reussie());
        EXPECT_TRUE(QFileInfo::exists(dossier));
    });
    for (int i = 0; i < 200 && !fini; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    ASSERT_TRUE(fini);
    EXPECT_FALSE(QFileInfo::exists(dossier));

    // Left by earlier sessions.
    const QString programmes = QFileInfo(dossier).absolutePath();
    const auto ancien = [&](const QString& ANom) {
        const QString d = programmes + QLatin1Char('/') + ANom;
        EXPECT_TRUE(QDir().mkpath(d + QStringLiteral("/travail/sous")));
        EcrireOctets(d + QStringLiteral("/entree-copie"), "x");
        const timespec il_y_a[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(d).constData(), il_y_a, 0);
        return d;
    };
    const QString laisse = ancien(QStringLiteral("ngspice-laisse"));
    const QString tenu = ancien(QStringLiteral("ngspice-tenu"));
    const QString autre = ancien(QStringLiteral("autre-programme"));
    const QString recent = programmes + QStringLiteral("/ngspice-recent");
    ASSERT_TRUE(QDir().mkdir(recent));
    const QString cible = t.Chemin(QStringLiteral("cible"));
    ASSERT_TRUE(QDir().mkdir(cible));
    EcrireOctets(cible + QStringLiteral("/garde"), "x");
    ASSERT_TRUE(QFile::link(cible, programmes + QStringLiteral("/ngspice-lien")));
    const int verrou = ::open(QFile::encodeName(tenu).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(verrou, LOCK_EX | LOCK_NB), 0);
    NettoyerDossiersSimulation();
    ::close(verrou);
    EXPECT_FALSE(QFileInfo::exists(laisse));
    EXPECT_TRUE(QFileInfo::exists(tenu + QStringLiteral("/entree-copie")));
    EXPECT_TRUE(QFileInfo::exists(autre + QStringLiteral("/entree-copie")));
    EXPECT_TRUE(QFileInfo::exists(recent));
    EXPECT_TRUE(QFileInfo::exists(cible + QStringLiteral("/garde")));
}

// A run that grows without end is stopped at the bound, and its end says so
// rather than a signal: the probe, and ngspice asked for a transient of
// picosecond steps over seconds (on a chain of nodes, so that it grows
// fast).
TEST_F(HygieneSimulation, TheMemoryBoundStopsAGrowingRun)
{
    const QString circuit = t.Chemin(QStringLiteral("long.cir"));
    QByteArray chaine = "long\nv1 n0 0 sin(0 1 1meg)\nr0 n1499 0 1k\n";
    for (int i = 1; i < 1500; ++i)
        chaine += "r" + QByteArray::number(i) + " n" + QByteArray::number(i - 1) + " n" + QByteArray::number(i) + " 1k\n";
    EcrireOctets(circuit, chaine + ".tran 1p 10\n.control\nrun\n.endc\n.end\n");
    const struct {
        const char* Nom;
        QStringList Lectures;
        QStringList Simulateur;
    } cas[] = {
        {"a probe", {}, {QStringLiteral(QV_SONDE_BOITE), QStringLiteral("croissance")}},
        {"ngspice", {QStringLiteral("--lire"), circuit}, {ngspice, QStringLiteral("-b"), circuit}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        int code = -1;
        const QString sortie =
            Lancer(Commande(c.Lectures + QStringList{QStringLiteral("--memoire"), QStringLiteral("96")}, c.Simulateur),
                   &code);
        TFinSimulation fin;
        ASSERT_TRUE(LireFinSimulation(dossier, fin)) << sortie.toStdString();
        EXPECT_EQ(fin.Issue, TFinSimulation::Genre::Memoire) << sortie.toStdString();
        EXPECT_EQ(fin.Valeur, 96);
        EXPECT_FALSE(fin.Reussie());
        EXPECT_EQ(TexteFinSimulation(QStringLiteral("ngspice"), fin),
                  QStringLiteral("ngspice a été arrêté: il dépassait la mémoire permise (96 Mio)."));
        EXPECT_TRUE(sortie.contains(QStringLiteral("dépassait la mémoire permise (96 Mio)"))) << sortie.toStdString();
        EXPECT_FALSE(sortie.contains(QStringLiteral("plus de memoire"))) << sortie.toStdString();
        EXPECT_NE(code, 0);
    }
}

// A document's name as long as a name may be (255 bytes with the extension,
// or 254 with a UTF-8 letter of two bytes) simulates: the run's copy of it
// is named within the limit, its extension kept.
TEST_F(HygieneSimulation, TheLongestDocumentNamesSimulate)
{
    const QString noms[] = {
        QString(250, QLatin1Char('n')) + QStringLiteral(".cir"),
        QString(125, QChar(0xe9)) + QStringLiteral(".cir"),
        QStringLiteral("x") + QString(125, QChar(0xe9)) + QStringLiteral(".cir"),
    };
    for (const QString& nom : noms) {
        SCOPED_TRACE(nom.toStdString());
        ASSERT_GE(nom.toUtf8().size(), 254);
        const QString circuit = t.Chemin(nom);
        EcrireOctets(circuit, "rc\nv1 in 0 1\nr1 in out 1k\nr2 out 0 3k\n.op\n.control\nrun\nprint v(out)\n.endc\n"
                              ".end\n");
        ASSERT_TRUE(QFileInfo::exists(circuit));
        int code = -1;
        const QString sortie =
            Lancer(Commande({QStringLiteral("--lire"), circuit}, {ngspice, QStringLiteral("-b"), circuit}), &code);
        EXPECT_EQ(code, 0) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QStringLiteral("v(out) = 7.5"))) << sortie.toStdString();
    }
}

// The copy's name: numbered, within 255 bytes, the extension kept, no
// character cut in two.
TEST(NomCopieEntree, NumberedWithinTheLimitItsEndKept)
{
    const std::string e2 = "\xc3\xa9";
    std::string long2;
    for (int i = 0; i < 125; ++i)
        long2 += e2;
    const struct {
        std::size_t Numero;
        std::string Nom;
        std::string Attendu;
    } cas[] = {
        {1, "circuit.cir", "1-circuit.cir"},
        {2, std::string(253, 'a'), "2-" + std::string(253, 'a')},
        {1, std::string(250, 'a') + ".cir", "1-" + std::string(249, 'a') + ".cir"},
        {12, std::string(254, 'a'), "12-" + std::string(252, 'a')},
        {1, long2 + ".cir", "1-" + long2.substr(0, 248) + ".cir"},
        {1, "x" + long2 + ".cir", "1-x" + long2.substr(0, 248) + ".cir"},
        {1, std::string(200, 'a') + "." + std::string(54, 'b'), "1-" + std::string(200, 'a') + "." + std::string(52, 'b')},
    };
    for (const auto& c : cas) {
        const std::string n = NomCopieEntree(c.Numero, c.Nom);
        EXPECT_EQ(n, c.Attendu) << c.Nom;
        EXPECT_LE(n.size(), 255U);
    }
}

// Names written to the terminal: what would move the cursor, change the
// window's title, reorder the line or is no UTF-8 shows as its code.
TEST(TexteVisible, ControlCharactersAreShownNotSent)
{
    const std::pair<std::string, std::string> cas[] = {
        {"circuit.cir", "circuit.cir"},
        {"r\xc3\xa9sistance \xe2\x82\xac", "r\xc3\xa9sistance \xe2\x82\xac"},
        {"a\x1b]0;titre\x07z", "a\\x1B]0;titre\\x07z"},
        {"ligne\nsuivante\r", "ligne\\x0Asuivante\\x0D"},
        {"del\x7f", "del\\x7F"},
        {"c1\xc2\x9b" "2J", "c1\\xC2\\x9B2J"},
        {"bidi\xe2\x80\xae" "fdp.exe", "bidi\\xE2\\x80\\xAEfdp.exe"},
        {"latin1\xe9", "latin1\\xE9"},
        {"court\xc3", "court\\xC3"},
        {"surlong\xc0\xaf", "surlong\\xC0\\xAF"},
    };
    for (const auto& [brut, vu] : cas)
        EXPECT_EQ(TexteVisible(brut), vu);
}

// Every refusal keeps the terminal window open until Entrée, and the names
// it shows cannot drive the terminal.
TEST_F(HygieneSimulation, EveryRefusalWaitsForEnterAndShowsNamesSafely)
{
    if (QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty())
        GTEST_SKIP() << "script is not installed: no terminal to run the launcher in";
    const QString lanceur = FichierLanceurSimulateur();
    const QString piege = QStringLiteral("\x1b]0;pris\x07\x1b[2J");
    const QString absent = t.Chemin(QStringLiteral("absent") + piege + QStringLiteral(".cir"));
    const struct {
        const char* Nom;
        QStringList Commande;
        const char* Dit;
    } cas[] = {
        {"a wrong command", {lanceur, QStringLiteral("--inconnue")}, "usage: qvsimulateur"},
        {"a run folder that is no folder",
         {lanceur, QStringLiteral("--dossier"), t.Chemin(QStringLiteral("pas-la") + piege), QStringLiteral("--"),
          ngspice},
         "dossier d'exécution inutilisable"},
        {"a file that cannot be copied",
         {lanceur, QStringLiteral("--dossier"), QString(), QStringLiteral("--lire"), absent, QStringLiteral("--"),
          ngspice, absent},
         "copie impossible"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        QStringList commande = c.Commande;
        for (QString& mot : commande)
            if (mot.isNull())
                mot = NouveauDossierSimulation();
        const TerminalEssai e = DansUnTerminal(commande, "\n", 1500);
        EXPECT_TRUE(e.EncoreLa) << e.Sortie.toStdString();
        EXPECT_TRUE(e.Sortie.contains(QString::fromUtf8(c.Dit))) << e.Sortie.toStdString();
        EXPECT_TRUE(e.Sortie.contains(QStringLiteral("Appuyez sur Entrée"))) << e.Sortie.toStdString();
        EXPECT_FALSE(e.Sortie.contains(QLatin1Char('\x1b'))) << e.Sortie.toStdString();
        EXPECT_FALSE(e.Sortie.contains(QLatin1Char('\x07'))) << e.Sortie.toStdString();
        EXPECT_NE(e.Code, 0);
    }
}

// ngspice run at the terminal ends with code 0 once its user quits, even
// after an error in the circuit: the errors it wrote are the run's, told as
// errors with their lines, while its prompt and its input stay the terminal's.
TEST_F(HygieneSimulation, ACircuitErrorIsToldWithItsLines)
{
    if (QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty())
        GTEST_SKIP() << "script is not installed: no terminal to run ngspice in";
    const QString circuit = t.Chemin(QStringLiteral("erreur.cir"));
    EcrireOctets(circuit, "erreur\nv1 a 0 1\nr1 a 0 1k\nq1 x y z sansmodele\n.op\n.end\n");
    const TerminalEssai e =
        DansUnTerminal(Commande({QStringLiteral("--lire"), circuit}, {ngspice, circuit}), "quit\n", 5000);
    EXPECT_TRUE(e.Sortie.contains(QStringLiteral("ngspice 1 ->"))) << e.Sortie.toStdString();
    EXPECT_TRUE(e.Sortie.contains(QStringLiteral("Error on line"))) << e.Sortie.toStdString();
    TFinSimulation fin;
    ASSERT_TRUE(LireFinSimulation(dossier, fin)) << e.Sortie.toStdString();
    EXPECT_EQ(fin.Issue, TFinSimulation::Genre::Code);
    EXPECT_EQ(fin.Valeur, 0);
    EXPECT_FALSE(fin.Reussie());
    EXPECT_EQ(TexteFinSimulation(QStringLiteral("ngspice"), fin), QStringLiteral("ngspice a signalé des erreurs:"));
    EXPECT_TRUE(fin.Erreurs.contains(QStringLiteral("q1 x y z sansmodele"))) << fin.Erreurs.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(fin.Erreurs.filter(QStringLiteral("Error on line")).size() == 1)
        << fin.Erreurs.join(QLatin1Char('|')).toStdString();
    // Without a display on purpose: ngspice's complaint about it is no error.
    EXPECT_FALSE(fin.SansAffichage.isEmpty());
    EXPECT_TRUE(fin.Erreurs.filter(QStringLiteral("graphics")).isEmpty())
        << fin.Erreurs.join(QLatin1Char('|')).toStdString();
}

// The error lines among what ngspice writes on its standard error.
TEST(LignesErreursSimulateur, ErrorsWithTheirLinesWarningsLeftOut)
{
    const QByteArray avecModele = "warning, can't find model 'nomodel' from line\n    q1 x y z nomodel\n"
                                  "Error on line 4 or its substitute:\n  q1 x y z nomodel\n"
                                  "could not find a valid modelname\n    Simulation interrupted due to error!\n\n"
                                  "Note: No \".plot\", \".print\", or \".fourier\" lines; no simulations run\n";
    const QByteArray sansEcran = "ERROR: (external)  no graphics interface;\n please check if X-server is running,\n";
    EXPECT_EQ(LignesErreursSimulateur(avecModele, false),
              (QStringList{QStringLiteral("Error on line 4 or its substitute:"), QStringLiteral("q1 x y z nomodel"),
                           QStringLiteral("Simulation interrupted due to error!")}));
    EXPECT_TRUE(LignesErreursSimulateur(sansEcran, true).isEmpty());
    EXPECT_EQ(LignesErreursSimulateur(sansEcran, false).size(), 1);
    EXPECT_TRUE(LignesErreursSimulateur("Warning from checkvalid: vector zz is not available\n", false).isEmpty());
    EXPECT_EQ(LignesErreursSimulateur("Error: \x1b[2Jpiege\xc2\x9b\n", false), QStringList{QStringLiteral("Error: [2Jpiege")});
    QByteArray beaucoup;
    for (int i = 0; i < 100; ++i)
        beaucoup += "Error " + QByteArray::number(i) + "\n";
    EXPECT_EQ(LignesErreursSimulateur(beaucoup, false).size(), 20);
}
