#include "core/platform/affichageboite.h"

#include "core/platform/confinement.h"
#include "core/platform/simulateurconfine.h"
#include "tests/support/chiendegarde.h"
#include "tests/support/environnement.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <unistd.h>
#include <vector>

namespace {

// A display of the test's own, its trusted cookie in an authority file that
// also holds another host's, as a user's file does.
class EcranEssaiBoite {
public:
    explicit EcranEssaiBoite(const QString& AAutorite, const QStringList& AOptions = {}) : m_autorite(AAutorite)
    {
        for (int n = 100 + (::getpid() * 7) % 800, essais = 0; m_nom.isEmpty() && essais < 40; ++n, ++essais) {
            const QString nom = QStringLiteral(":%1").arg(n);
            if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            QFile::remove(AAutorite);
            for (const QStringList& entree :
                 {QStringList{nom, QStringLiteral("."), QStringLiteral("0123456789abcdef0123456789abcdef")},
                  QStringList{QStringLiteral("autrehote/unix:0"), QStringLiteral("."),
                              QStringLiteral("fedcba9876543210fedcba9876543210")}}) {
                QProcess cle;
                cle.start(QStringLiteral("xauth"), QStringList{QStringLiteral("-f"), AAutorite, QStringLiteral("add")}
                                                       + entree);
                cle.waitForFinished(10000);
            }
            m_xvfb.start(QStringLiteral("Xvfb"), QStringList{nom, QStringLiteral("-auth"), AAutorite,
                                                              QStringLiteral("-nolisten"), QStringLiteral("tcp")}
                                                     + AOptions);
            m_xvfb.waitForStarted(10000);
            for (int i = 0; i < 100 && m_xvfb.state() == QProcess::Running; ++i) {
                if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
                    m_nom = nom;
                    break;
                }
                QThread::msleep(100);
            }
            if (m_nom.isEmpty()) {
                m_xvfb.kill();
                m_xvfb.waitForFinished(5000);
            }
        }
        QFile::setPermissions(AAutorite, QFile::ReadOwner | QFile::WriteOwner);
    }
    ~EcranEssaiBoite()
    {
        m_xvfb.terminate();
        m_xvfb.waitForFinished(10000);
    }
    const QString& Nom() const { return m_nom; }

private:
    QString m_autorite;
    QString m_nom;
    QProcess m_xvfb;
};

bool OutilsAffichagePresents(std::string& AManque)
{
    for (const char* outil : {"Xvfb", "xauth", "ngspice"})
        if (QStandardPaths::findExecutable(QLatin1String(outil)).isEmpty()) {
            AManque = outil;
            return false;
        }
    return true;
}

class AffichageBoiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string manque;
        if (!OutilsAffichagePresents(manque))
            GTEST_SKIP() << manque << " is not installed: no display for the box to attack";
        if (AbiLandlock() == 0)
            GTEST_SKIP() << "this kernel offers no Landlock: the simulator cannot be confined here";
        maison = t.Chemin(QStringLiteral("maison"));
        ASSERT_TRUE(QDir().mkpath(maison));
        env.Fixer("HOME", maison.toUtf8());
        autorite = maison + QStringLiteral("/.Xauthority");
        env.Fixer("XAUTHORITY", autorite.toUtf8());
    }

    // The launcher runs ACommande (a program and its arguments) in a new
    // run folder, reading ALectures; its output and its exit code.
    QString Lancer(const QStringList& ACommande, int* ACode = nullptr, const QStringList& ALectures = {})
    {
        const ChienDeGarde garde("the launcher", std::chrono::seconds(120));
        dossier = t.Chemin(QStringLiteral("run%1").arg(++runs));
        QDir().mkdir(dossier);
        QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setStandardInputFile(QProcess::nullDevice());
        QStringList arguments{QStringLiteral("--dossier"), dossier};
        for (const QString& f : ALectures)
            arguments << QStringLiteral("--lire") << f;
        p.start(FichierLanceurSimulateur(), arguments + QStringList{QStringLiteral("--")} + ACommande);
        p.waitForFinished(100000);
        if (ACode)
            *ACode = p.exitCode();
        return QString::fromUtf8(p.readAll());
    }

    TempDir t;
    Environnement env;
    QString maison, autorite, dossier;
    int runs = 0;
};

} // namespace

// From inside the box a program has a display, but none of the user's
// windows: in a display of its own (Xephyr) it types and reads only there;
// as an untrusted client of the user's display (no Xephyr) it cannot type
// into the user's window (XTEST, or an event sent to it), record, nor read
// the picture of the screen or of that window. Its authority file holds the
// one cookie of its display, which opens nothing once the run has ended.
// The same probe with the user's authority does all of it, so the window
// and the probe are able to show an attack that works.
TEST_F(AffichageBoiteTest, TheBoxCannotTypeIntoReadOrTakeFromOtherWindows)
{
    const EcranEssaiBoite ecran(autorite);
    ASSERT_FALSE(ecran.Nom().isEmpty()) << "no display could be started";
    env.Fixer("DISPLAY", ecran.Nom().toUtf8());
    const QString sonde = QStringLiteral(QV_SONDE_BOITE);
    const QString touches = t.Chemin(QStringLiteral("touches"));
    QProcess victime;
    victime.start(sonde, {QStringLiteral("victime"), touches});
    QString id;
    for (int i = 0; i < 100 && id.isEmpty(); ++i) {
        QThread::msleep(100);
        QFile f(touches + QStringLiteral(".id"));
        if (f.open(QIODevice::ReadOnly))
            id = QString::fromUtf8(f.readAll()).trimmed();
    }
    ASSERT_FALSE(id.isEmpty()) << "the victim's window did not show";

    const QByteArray path = qgetenv("PATH");
    const bool xephyr = !QStandardPaths::findExecutable(QStringLiteral("Xephyr")).isEmpty();
    const struct {
        const char* Nom;
        QByteArray Path;
        const char* Etat;
        std::vector<const char*> Refus;
    } cas[] = {
        {"a display of its own", path, "imbrique :",
         {"cookies 1", "image victime refusee", "selection CLIPBOARD refusee", "selection PRIMARY refusee"}},
        {"an untrusted client of the user's display", t.Chemin(QStringLiteral("sans-xephyr")).toUtf8(), "ecran :",
         {"cookies 1", "xtest absent", "record absent", "image racine refusee", "image victime refusee",
          "evenement refuse"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        if (!xephyr && c.Path == path)
            continue;
        env.Fixer("PATH", c.Path);
        const QString sortie = Lancer({sonde, QStringLiteral("sonde"), id});
        const auto vu = [&sortie](const char* ALigne) {
            return sortie.contains(QLatin1String(ALigne) + QLatin1Char('\n'));
        };
        EXPECT_TRUE(vu("ouverture ok")) << sortie.toStdString();
        EXPECT_TRUE(vu("fin sonde")) << sortie.toStdString();
        for (const char* refus : c.Refus)
            EXPECT_TRUE(vu(refus)) << refus << "\n" << sortie.toStdString();
        QThread::msleep(300);
        QFile recues(touches);
        EXPECT_FALSE(recues.open(QIODevice::ReadOnly) && !recues.readAll().isEmpty()) << "keys reached the window";
        QFile etat(dossier + QLatin1Char('/') + QLatin1String(NomAffichageSimulation));
        ASSERT_TRUE(etat.open(QIODevice::ReadOnly));
        EXPECT_TRUE(etat.readAll().startsWith(c.Etat));

        // Revoked, or its server gone: the copy left in the run's folder
        // opens nothing.
        const QString cookie = dossier + QLatin1Char('/') + QLatin1String(NomDossierMaison) + QLatin1Char('/')
                               + QLatin1String(NomAutoriteAffichage);
        ASSERT_TRUE(QFileInfo::exists(cookie));
        Environnement copie;
        copie.Fixer("XAUTHORITY", cookie.toUtf8());
        QProcess apres;
        apres.setProcessChannelMode(QProcess::MergedChannels);
        apres.start(sonde, {QStringLiteral("sonde"), id});
        apres.waitForFinished(30000);
        const QString lu = QString::fromUtf8(apres.readAll());
        EXPECT_TRUE(lu.contains(QStringLiteral("ouverture refusee"))) << lu.toStdString();
    }

    // The user's own authority: the attack works, the window gets the keys.
    env.Fixer("PATH", path);
    QProcess directe;
    directe.setProcessChannelMode(QProcess::MergedChannels);
    directe.start(sonde, {QStringLiteral("sonde"), id});
    directe.waitForFinished(30000);
    const QString lu = QString::fromUtf8(directe.readAll());
    EXPECT_TRUE(lu.contains(QStringLiteral("cookies 2"))) << lu.toStdString();
    EXPECT_TRUE(lu.contains(QStringLiteral("xtest envoye"))) << lu.toStdString();
    EXPECT_TRUE(lu.contains(QStringLiteral("selection CLIPBOARD lue SECRET-DU-PRESSE-PAPIERS"))) << lu.toStdString();
    QByteArray cles;
    for (int i = 0; i < 50 && !cles.contains("touche"); ++i) {
        QThread::msleep(100);
        QFile f(touches);
        if (f.open(QIODevice::ReadOnly))
            cles = f.readAll();
    }
    EXPECT_TRUE(cles.contains("touche")) << "the victim never got a key: the test shows nothing";
    victime.kill();
    victime.waitForFinished(5000);
}

// Where no display can be had safely the simulator still runs, without a
// display, and the run's folder says why for the journal: a display the box
// cannot reach, or one that has no untrusted clients or lets the user's
// programs in without any cookie, while no nested display can be made (no
// Xephyr in the PATH).
TEST_F(AffichageBoiteTest, WithoutASafeDisplayTheRunGoesOnWithoutOne)
{
    const QString circuit = t.Chemin(QStringLiteral("rc.cir"));
    QFile f(circuit);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("rc\nv1 in 0 1\nr1 in out 1k\nr2 out 0 3k\n.op\n.control\nrun\nprint v(out)\n.endc\n.end\n");
    f.close();
    const QString ngspice = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
    const EcranEssaiBoite sansSecurite(t.Chemin(QStringLiteral("autorite-sans")),
                                       {QStringLiteral("-extension"), QStringLiteral("SECURITY")});
    ASSERT_FALSE(sansSecurite.Nom().isEmpty());
    // Local programs let in without a cookie: one that shows none is trusted.
    const EcranEssaiBoite ouvert(t.Chemin(QStringLiteral("autorite-ouvert")));
    ASSERT_FALSE(ouvert.Nom().isEmpty());
    QProcess hote;
    {
        Environnement e;
        e.Fixer("DISPLAY", ouvert.Nom().toUtf8());
        e.Fixer("XAUTHORITY", t.Chemin(QStringLiteral("autorite-ouvert")).toUtf8());
        hote.start(QStringLiteral(QV_SONDE_BOITE), {QStringLiteral("hote-local")});
        for (int i = 0; i < 100 && !hote.readAllStandardOutput().contains("pret"); ++i)
            hote.waitForReadyRead(300);
    }
    struct Cas {
        const char* Nom;
        QByteArray Display;
        QByteArray Autorite;
        const char* Raison;
    };
    const Cas cas[] = {
        {"no display", QByteArray(), autorite.toUtf8(), "aucun affichage n'est ouvert"},
        {"a display over the network", "autrehote:0", autorite.toUtf8(), "passe par le réseau"},
        {"a display without the SECURITY extension and no Xephyr", sansSecurite.Nom().toUtf8(),
         t.Chemin(QStringLiteral("autorite-sans")).toUtf8(),
         "n'offre pas l'extension SECURITY, et Xephyr (paquet xserver-xephyr) n'est pas installé"},
        {"a display that does not open", ":999", autorite.toUtf8(), "ne s'ouvre pas"},
        {"a display that lets local programs in without a cookie, and no Xephyr", ouvert.Nom().toUtf8(),
         t.Chemin(QStringLiteral("autorite-ouvert")).toUtf8(),
         "admet des programmes sans autorisation (liste d'accès), et Xephyr (paquet xserver-xephyr) n'est pas "
         "installé"},
    };
    env.Fixer("PATH", t.Chemin(QStringLiteral("sans-programmes")).toUtf8());
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        env.Fixer("DISPLAY", c.Display);
        env.Fixer("XAUTHORITY", c.Autorite);
        int code = -1;
        const QString sortie = Lancer({ngspice, QStringLiteral("-b"), circuit}, &code, {circuit});
        EXPECT_EQ(code, 0) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QStringLiteral("v(out) = 7.5"))) << sortie.toStdString();
        TFinSimulation fin;
        ASSERT_TRUE(LireFinSimulation(dossier, fin)) << sortie.toStdString();
        EXPECT_TRUE(fin.Reussie()) << sortie.toStdString();
        EXPECT_TRUE(fin.SansAffichage.contains(QString::fromUtf8(c.Raison))) << fin.SansAffichage.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dossier + QLatin1Char('/') + QLatin1String(NomDossierMaison) + QLatin1Char('/')
                                       + QLatin1String(NomAutoriteAffichage)));
    }
    hote.kill();
    hote.waitForFinished(5000);
}

// The local forms of a display name, and those the box cannot reach.
TEST(AffichageBoite, OnlyLocalDisplaysAreNumbered)
{
    const std::pair<const char*, int> cas[] = {
        {":0", 0}, {":12", 12}, {":3.1", 3}, {"unix:7", 7}, {"unix:7.0", 7},
        {"", -1}, {":", -1}, {"localhost:10.0", -1}, {"hote:0", -1}, {":1.", -1},
        {":x", -1}, {":1/../2", -1}, {"/tmp/launch-x/org.x:0", -1}, {":99999999", -1},
    };
    for (const auto& [nom, numero] : cas)
        EXPECT_EQ(NumeroAffichageLocal(nom), numero) << nom;
}

// On a display without untrusted clients (as Debian's Xwayland is built)
// the box still gets a display of its own, Xephyr nested in a window on the
// user's: the probe inside types and reads only in it, never in the user's
// window; the nested display ends with the run; ngspice's plot window opens
// in it.
TEST_F(AffichageBoiteTest, WithoutUntrustedClientsTheBoxGetsANestedDisplay)
{
    for (const char* outil : {"Xephyr", "xwininfo", "script"})
        if (QStandardPaths::findExecutable(QLatin1String(outil)).isEmpty())
            GTEST_SKIP() << outil << " is not installed";
    const EcranEssaiBoite ecran(autorite, {QStringLiteral("-extension"), QStringLiteral("SECURITY")});
    ASSERT_FALSE(ecran.Nom().isEmpty()) << "no display could be started";
    env.Fixer("DISPLAY", ecran.Nom().toUtf8());
    const QString sonde = QStringLiteral(QV_SONDE_BOITE);
    const QString touches = t.Chemin(QStringLiteral("touches"));
    QProcess victime;
    victime.start(sonde, {QStringLiteral("victime"), touches});
    QString id;
    for (int i = 0; i < 100 && id.isEmpty(); ++i) {
        QThread::msleep(100);
        QFile f(touches + QStringLiteral(".id"));
        if (f.open(QIODevice::ReadOnly))
            id = QString::fromUtf8(f.readAll()).trimmed();
    }
    ASSERT_FALSE(id.isEmpty()) << "the victim's window did not show";

    const QString sortie = Lancer({sonde, QStringLiteral("sonde"), id});
    EXPECT_TRUE(sortie.contains(QStringLiteral("ouverture ok\n"))) << sortie.toStdString();
    for (const char* refus : {"cookies 1", "image victime refusee", "selection CLIPBOARD refusee",
                              "selection PRIMARY refusee"})
        EXPECT_TRUE(sortie.contains(QLatin1String(refus) + QLatin1Char('\n'))) << refus << "\n" << sortie.toStdString();
    QThread::msleep(300);
    QFile recues(touches);
    EXPECT_FALSE(recues.open(QIODevice::ReadOnly) && !recues.readAll().isEmpty()) << "keys reached the window";
    QFile etat(dossier + QLatin1Char('/') + QLatin1String(NomAffichageSimulation));
    ASSERT_TRUE(etat.open(QIODevice::ReadOnly));
    const QString imbrique = QString::fromUtf8(etat.readAll()).trimmed();
    ASSERT_TRUE(imbrique.startsWith(QStringLiteral("imbrique :"))) << imbrique.toStdString();
    // Ended with the run.
    const QString numero = imbrique.mid(10);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + numero));

    // ngspice's plot window, in a terminal: inside the nested display, whose
    // window shows on the user's.
    const QString circuit = t.Chemin(QStringLiteral("plot.cir"));
    QFile c(circuit);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write("plot\nv1 a 0 sin(0 1 1k)\nr1 a 0 1k\n.control\ntran 10u 2m\nplot v(a)\n.endc\n.end\n");
    c.close();
    dossier = t.Chemin(QStringLiteral("run-plot"));
    ASSERT_TRUE(QDir().mkdir(dossier));
    QStringList commande{FichierLanceurSimulateur(), QStringLiteral("--dossier"), dossier, QStringLiteral("--lire"),
                         circuit, QStringLiteral("--"), QStandardPaths::findExecutable(QStringLiteral("ngspice")),
                         circuit};
    for (QString& mot : commande)
        mot = QLatin1Char('\'') + mot + QLatin1Char('\'');
    QProcess terminal;
    terminal.setProcessChannelMode(QProcess::MergedChannels);
    terminal.start(QStringLiteral("script"), {QStringLiteral("-qec"), commande.join(QLatin1Char(' ')),
                                               QStringLiteral("/dev/null")});
    ASSERT_TRUE(terminal.waitForStarted(10000));
    const auto fenetres = [](const QString& AAutorite) {
        Environnement e;
        e.Fixer("XAUTHORITY", AAutorite.toUtf8());
        QProcess w;
        w.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
        w.waitForFinished(10000);
        return QString::fromUtf8(w.readAll());
    };
    QString dehors;
    QString dedans;
    const QString autoriteBoite = dossier + QLatin1Char('/') + QLatin1String(NomDossierMaison) + QLatin1Char('/')
                                  + QLatin1String(NomAutoriteAffichage);
    for (int i = 0; i < 300 && !dedans.contains(QStringLiteral("\"ngspice\"")); ++i) {
        QThread::msleep(100);
        QFile e(dossier + QLatin1Char('/') + QLatin1String(NomAffichageSimulation));
        if (!e.open(QIODevice::ReadOnly))
            continue;
        const QString lu = QString::fromUtf8(e.readAll()).trimmed();
        if (!lu.startsWith(QStringLiteral("imbrique ")))
            continue;
        Environnement d;
        d.Fixer("DISPLAY", lu.mid(9).toUtf8());
        dedans = fenetres(autoriteBoite);
    }
    dehors = fenetres(autorite);
    terminal.write("quit\n");
    terminal.closeWriteChannel();
    terminal.waitForFinished(30000);
    EXPECT_TRUE(dedans.contains(QRegularExpression(QStringLiteral("\"tran1: plot\".*\"ngspice\""))))
        << dedans.toStdString() << QString::fromUtf8(terminal.readAll()).toStdString();
    EXPECT_TRUE(dehors.contains(QStringLiteral("Courbes du simulateur"))) << dehors.toStdString();
    EXPECT_FALSE(dehors.contains(QStringLiteral("\"ngspice\""))) << dehors.toStdString();
    victime.kill();
    victime.waitForFinished(5000);
}
