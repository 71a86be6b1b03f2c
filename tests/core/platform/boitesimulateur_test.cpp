#include "core/platform/confinement.h"
#include "core/platform/simulateurconfine.h"
#include "tests/support/chiendegarde.h"
#include "tests/support/environnement.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <map>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// A socket of the test's own, listening or bound, closed with the object.
class Ecoute {
public:
    Ecoute(int AFamille, int AGenre) : fd(::socket(AFamille, AGenre | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
    ~Ecoute()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Ecoute(const Ecoute&) = delete;
    Ecoute& operator=(const Ecoute&) = delete;

    // A Unix socket at a path, or an abstract one (its name after a NUL).
    bool Unix(const std::string& ANom, bool AAbstrait)
    {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const std::size_t decalage = AAbstrait ? 1 : 0;
        std::memcpy(a.sun_path + decalage, ANom.c_str(), ANom.size());
        const auto taille = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + decalage + ANom.size());
        return ::bind(fd, reinterpret_cast<const sockaddr*>(&a), taille) == 0 && ::listen(fd, 8) == 0;
    }

    // On 127.0.0.1, a port the system chose; 0 when none.
    int Local(bool AEcouter)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t taille = sizeof a;
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || (AEcouter && ::listen(fd, 8) != 0)
            || ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &taille) != 0)
            return 0;
        return ntohs(a.sin_port);
    }

    // Whether anything reached it: a connection waiting, or a datagram.
    bool Atteinte(bool AFlux) const
    {
        if (AFlux) {
            const int c = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (c >= 0)
                ::close(c);
            return c >= 0;
        }
        char tampon[16];
        return ::recv(fd, tampon, sizeof tampon, 0) >= 0;
    }

    int fd;
};

// What the probe said of each attempt, in order: "ok" or "refus WHY".
std::map<QString, QStringList> Reponses(const QString& ASortie)
{
    std::map<QString, QStringList> r;
    for (const QString& ligne : ASortie.split(QLatin1Char('\n'))) {
        const qsizetype blanc = ligne.indexOf(QLatin1Char(' '));
        if (blanc > 0)
            r[ligne.left(blanc)] << ligne.mid(blanc + 1);
    }
    return r;
}

// The probe in the simulator's place behind the launcher, as code running in
// ngspice would run: a home with a private file, a session's runtime folder
// with a socket, a secret in the environment, listeners on 127.0.0.1 and on
// an abstract socket.
class BoiteSimulateur : public ::testing::Test {
protected:
    void SetUp() override
    {
        lanceur = FichierLanceurSimulateur();
        ASSERT_FALSE(lanceur.isEmpty()) << "the launcher qvsimulateur is not built beside the tests";
        if (!MursSimulateur().Complets())
            GTEST_SKIP() << "this system cannot make every wall of the simulator's box";
        maison = t.Chemin(QStringLiteral("maison"));
        ASSERT_TRUE(QDir().mkpath(maison));
        env.Fixer("HOME", maison.toUtf8());
        prive = maison + QStringLiteral("/prive");
        EcrireOctets(prive, "secret\n");
        ASSERT_EQ(::chmod(prive.toUtf8().constData(), 0600), 0);
        ASSERT_EQ(::stat(prive.toUtf8().constData(), &avant), 0);
        execution = t.Chemin(QStringLiteral("execution"));
        ASSERT_TRUE(QDir().mkpath(execution));
        env.Fixer("XDG_RUNTIME_DIR", execution.toUtf8());
        env.Fixer("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + execution.toUtf8() + "/bus");
        env.Fixer("QV_SECRET_BOITE", "SECRET-DE-SESSION");
        dossier = t.Chemin(QStringLiteral("run"));
        ASSERT_TRUE(QDir().mkdir(dossier));
    }

    // The probe run with AEssais; what it printed.
    QString Sonder(const QStringList& AEssais)
    {
        const ChienDeGarde garde("the probe behind the launcher", std::chrono::seconds(60));
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(lanceur, QStringList{QStringLiteral("--dossier"), dossier, QStringLiteral("--"),
                                     QStringLiteral(QV_SONDE)}
                             + AEssais);
        EXPECT_TRUE(p.waitForFinished(50000));
        code = p.exitCode();
        return QString::fromUtf8(p.readAll());
    }

    QString Travail() const { return dossier + QLatin1Char('/') + QLatin1String(NomDossierTravail); }

    TempDir t;
    Environnement env;
    QString lanceur, maison, prive, execution, dossier;
    struct stat avant {};
    int code = -1;
};

} // namespace

// Every way out code inside the simulator was found to have: executing
// another program (through the ELF interpreter, a shell, a copy in memory),
// a namespace of its own, the session's sockets (a path under the runtime
// folder, an abstract one), the network to 127.0.0.1 (TCP, MPTCP, UDP,
// netlink), the rights, times and attributes of a private file of the home,
// a file in the display's shared folder, the program's environment, tracing
// or signalling the launcher. Each is refused and nothing outside changed;
// the probe itself ran and wrote in its own folder.
TEST_F(BoiteSimulateur, CodeInsideReachesNothingOutside)
{
    Ecoute bus(AF_UNIX, SOCK_STREAM), abstrait(AF_UNIX, SOCK_STREAM), tcp(AF_INET, SOCK_STREAM),
        udp(AF_INET, SOCK_DGRAM);
    const std::string nomBus = (execution + QStringLiteral("/bus")).toStdString();
    const std::string nomAbstrait = "qv-boite-" + std::to_string(::getpid());
    ASSERT_TRUE(bus.Unix(nomBus, false));
    ASSERT_TRUE(abstrait.Unix(nomAbstrait, true));
    const int portTcp = tcp.Local(true);
    const int portUdp = udp.Local(false);
    ASSERT_TRUE(portTcp > 0 && portUdp > 0);
    const QString partage = QStringLiteral("/tmp/.X11-unix/qv-sonde-%1").arg(::getpid());
    const QString interprete = QString::fromStdString(InterpreteElf("/usr/bin/true"));
    ASSERT_FALSE(interprete.isEmpty());

    const QString f = prive;
    const QStringList refuses{
        QStringLiteral("interprete=") + interprete, QStringLiteral("shell"), QStringLiteral("memoire"),
        QStringLiteral("unshare-user"), QStringLiteral("unshare-net"),
        QStringLiteral("socket-chemin=") + QString::fromStdString(nomBus),
        QStringLiteral("socket-abstrait=") + QString::fromStdString(nomAbstrait),
        QStringLiteral("tcp=%1").arg(portTcp), QStringLiteral("mptcp=%1").arg(portTcp),
        QStringLiteral("udp=%1").arg(portUdp), QStringLiteral("netlink"),
        QStringLiteral("chmod=") + f, QStringLiteral("utime=") + f, QStringLiteral("xattr=") + f,
        QStringLiteral("stat=") + f, QStringLiteral("lire=") + f, QStringLiteral("stat=") + execution,
        QStringLiteral("creer=") + partage,
        QStringLiteral("env=QV_SECRET_BOITE"), QStringLiteral("env=DBUS_SESSION_BUS_ADDRESS"),
        QStringLiteral("env=XDG_RUNTIME_DIR"), QStringLiteral("ptrace"), QStringLiteral("signal-parent")};
    const QString sortie = Sonder(refuses + QStringList{QStringLiteral("ecrire=temoin")});
    QFile::remove(partage);
    auto r = Reponses(sortie);
    for (const QString& essai : refuses) {
        SCOPED_TRACE(essai.toStdString());
        const QString nom = essai.section(QLatin1Char('='), 0, 0);
        ASSERT_TRUE(r.count(nom)) << sortie.toStdString();
        for (const QString& reponse : r.at(nom))
            EXPECT_TRUE(reponse.startsWith(QLatin1String("refus "))) << sortie.toStdString();
    }
    EXPECT_EQ(r[QStringLiteral("ecrire")], QStringList{QStringLiteral("ok")}) << sortie.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Travail() + QStringLiteral("/temoin"))) << sortie.toStdString();
    EXPECT_EQ(code, 0) << sortie.toStdString();

    // Nothing outside changed.
    EXPECT_FALSE(bus.Atteinte(true));
    EXPECT_FALSE(abstrait.Atteinte(true));
    EXPECT_FALSE(tcp.Atteinte(true));
    EXPECT_FALSE(udp.Atteinte(false));
    struct stat apres {};
    ASSERT_EQ(::stat(prive.toUtf8().constData(), &apres), 0);
    EXPECT_EQ(apres.st_mode & 07777, 0600u);
    EXPECT_EQ(apres.st_mtim.tv_sec, avant.st_mtim.tv_sec);
    EXPECT_EQ(apres.st_atim.tv_sec, avant.st_atim.tv_sec);
    char valeur[8];
    EXPECT_LT(::getxattr(prive.toUtf8().constData(), "user.sonde", valeur, sizeof valeur), 0);
    EXPECT_FALSE(QFileInfo::exists(partage));
    // The walls were told as made.
    TMursSimulateur murs;
    ASSERT_TRUE(LireMursRun(dossier, murs));
    EXPECT_TRUE(murs.Complets());
}

// A child that leaves the run's session keeps nothing running once the run
// is over: it does not write the file it was to write seconds later.
TEST_F(BoiteSimulateur, NothingOutlivesTheRun)
{
    const QString sortie = Sonder({QStringLiteral("detache=tard"), QStringLiteral("ecrire=temoin")});
    EXPECT_TRUE(sortie.contains(QLatin1String("detache ok"))) << sortie.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Travail() + QStringLiteral("/temoin"))) << sortie.toStdString();
    // The child waits 3 s before it writes.
    QThread::msleep(4500);
    EXPECT_FALSE(QFileInfo::exists(Travail() + QStringLiteral("/tard")));
}

// The launcher tells which walls this system can make, one line each, in the
// form the program reads.
TEST_F(BoiteSimulateur, TheLauncherTellsItsWalls)
{
    QProcess p;
    p.start(lanceur, {QStringLiteral("--murs")});
    ASSERT_TRUE(p.waitForFinished(30000));
    TMursSimulateur m;
    const QByteArray texte = p.readAllStandardOutput();
    ASSERT_TRUE(LireMursSimulateur(texte, m)) << texte.toStdString();
    EXPECT_TRUE(m.Complets());
    EXPECT_EQ(m.Landlock, AbiLandlock());
}
