// The instance's meeting place as another user would attack it: a listener
// or a connection of another user, folders above the instance folder that
// others may change, and locks that are FIFOs, sockets or devices.

#include "gui/shell/instanceunique.h"

#include "core/foundation/options.h"
#include "core/platform/pairlocal.h"
#include "core/platform/process.h"
#include "gui/shell/mdi.h"
#include "gui/shell/programmesfamille.h"
#include "gui/shell/verrousdocuments.h"
#include "support/chiendegarde.h"
#include "documentverrouille.h"
#include "support/environnement.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <functional>
#include <future>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

QString NomPair(const char* cas)
{
    return QStringLiteral("qorvela-pair-%1-%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(cas));
}

// Runs AFaire on another thread while this one runs the event loop, as the
// first instance's loop would.
template <typename F>
auto PendantLaBoucle(F AFaire)
{
    auto fin = std::async(std::launch::async, std::move(AFaire));
    while (fin.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return fin.get();
}

// Plays a peer of another user: the peers of the sockets looked at on the
// threads that AEtranger names are said to run as another user.
class PairEtranger {
public:
    explicit PairEtranger(std::function<bool()> AEtranger)
    {
        InstallerLecteurUtilisateurPair([etranger = std::move(AEtranger)](qintptr, unsigned& utilisateur) {
            utilisateur = etranger() ? ::geteuid() + 1000 : ::geteuid();
            return true;
        });
    }
    ~PairEtranger() { InstallerLecteurUtilisateurPair({}); }
    PairEtranger(const PairEtranger&) = delete;
    PairEtranger& operator=(const PairEtranger&) = delete;
};

bool FilPrincipal()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Everything a listener received on its first connection, once the other end
// has gone.
QByteArray Recu(QLocalServer& AServeur)
{
    if (!AServeur.hasPendingConnections() && !AServeur.waitForNewConnection(2000))
        return QByteArrayLiteral("pas de connexion");
    QLocalSocket* s = AServeur.nextPendingConnection();
    if (s->state() == QLocalSocket::ConnectedState)
        s->waitForDisconnected(2000);
    return s->readAll();
}

// A listener of another user at the instance's socket, or at a sibling
// program's, learns nothing: not the path, not even that a start came. The
// start then works on its own, and a sibling program is started instead.
TEST(InstancePair, AListenerOfAnotherUserReceivesNothing)
{
    TempDir runtime;
    TempDir docs;
    Environnement env;
    env.Fixer("XDG_RUNTIME_DIR", QFile::encodeName(runtime.Dossier()));
    const QString qv5 = docs.Chemin(QStringLiteral("secret.qv5"));
    EcrireOctets(qv5, "x");
    const PairEtranger etranger([] { return true; });

    const QString nom = NomPair("ecoute");
    QLocalServer piege;
    ASSERT_TRUE(piege.listen(TInstanceUnique(nom).CheminSocket()));
    EXPECT_EQ(PendantLaBoucle([nom, qv5] { return TInstanceUnique(nom).Transmettre(qv5, {}, 2, 2000); }),
              TInstanceUnique::rAbsent);
    EXPECT_EQ(Recu(piege), QByteArray());

    const QString classe = NomPair("frere");
    QLocalServer frere;
    ASSERT_TRUE(frere.listen(CheminServeurFrere(classe)));
    EXPECT_FALSE(EnvoyerMessageFrere(classe, 1169, qv5));
    EXPECT_EQ(Recu(frere), QByteArray());

    QLocalServer programme;
    ASSERT_TRUE(programme.listen(NomServeurProgramme(QStringLiteral("Glyvorin"))));
    EXPECT_FALSE(ProgrammeDejaOuvert(QStringLiteral("Glyvorin"), false));
}

// The same with a process that truly runs as another user: it listens at the
// instance's socket, and counts the bytes it is sent.
TEST(InstancePair, AListenerRunningAsAnotherUserReceivesNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can start a process of another user";
    TempDir runtime;
    TempDir docs;
    Environnement env;
    env.Fixer("XDG_RUNTIME_DIR", QFile::encodeName(runtime.Dossier()));
    const QString qv5 = docs.Chemin(QStringLiteral("secret.qv5"));
    EcrireOctets(qv5, "x");
    const QString nom = NomPair("autre");
    const QByteArray socket = QFile::encodeName(TInstanceUnique(nom).CheminSocket());
    sockaddr_un adresse {};
    adresse.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<size_t>(socket.size()), sizeof adresse.sun_path);
    std::memcpy(adresse.sun_path, socket.constData(), static_cast<size_t>(socket.size()));
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        // Only system calls from here: the test program has other threads.
        ::close(tube[0]);
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (s < 0 || ::bind(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) != 0
            || ::setgid(65534) != 0 || ::setuid(65534) != 0 || ::listen(s, 4) != 0)
            ::_exit(3);
        long recu = 0;
        if (::write(tube[1], &recu, sizeof recu) != static_cast<ssize_t>(sizeof recu))
            ::_exit(4);
        pollfd p {s, POLLIN, 0};
        if (::poll(&p, 1, 10000) == 1) {
            const int c = ::accept(s, nullptr, nullptr);
            pollfd q {c, POLLIN, 0};
            char octets[4096];
            ssize_t n = 0;
            while (::poll(&q, 1, 3000) == 1 && (n = ::read(c, octets, sizeof octets)) > 0)
                recu += n;
        } else {
            recu = -1;
        }
        if (::write(tube[1], &recu, sizeof recu) != static_cast<ssize_t>(sizeof recu))
            ::_exit(4);
        ::_exit(0);
    }
    ::close(tube[1]);
    long pret = -2;
    ASSERT_EQ(::read(tube[0], &pret, sizeof pret), static_cast<ssize_t>(sizeof pret));
    EXPECT_EQ(TInstanceUnique(nom).Transmettre(qv5, {}, 2, 2000), TInstanceUnique::rAbsent);
    long recu = -2;
    EXPECT_EQ(::read(tube[0], &recu, sizeof recu), static_cast<ssize_t>(sizeof recu));
    ::close(tube[0]);
    int etat = 0;
    ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << etat;
    // Connected, then left without a byte.
    EXPECT_EQ(recu, 0);
}

// The first instance drops another user's connection before reading a byte
// of it, and answers nothing: the path is not opened, the window not raised.
TEST(InstancePair, AConnectionOfAnotherUserIsDroppedUnread)
{
    TempDir runtime;
    TempDir docs;
    Environnement env;
    env.Fixer("XDG_RUNTIME_DIR", QFile::encodeName(runtime.Dossier()));
    const QString qv5 = docs.Chemin(QStringLiteral("a.qv5"));
    EcrireOctets(qv5, "x");
    const QString nom = NomPair("connexion");
    TInstanceUnique premiere(nom);
    ASSERT_TRUE(premiere.Premiere());
    QStringList ouverts;
    int activations = 0;
    ASSERT_TRUE(premiere.Ecouter([&](const QString& c) { ouverts << c; }, [&] { ++activations; }));
    {
        // The first instance, on this thread, sees its peers as another user's.
        const PairEtranger etranger(&FilPrincipal);
        QByteArray demande;
        {
            QDataStream flux(&demande, QIODevice::WriteOnly);
            flux.setVersion(QDataStream::Qt_6_0);
            flux << quint32(0x51564932) << qv5 << quint32(0);
        }
        const QByteArray reponse = PendantLaBoucle([&] {
            QLocalSocket s;
            s.connectToServer(premiere.CheminSocket());
            if (!s.waitForConnected(2000))
                return QByteArray("pas de connexion");
            s.write(demande + "OUVRIR\n");
            s.waitForBytesWritten(2000);
            s.waitForReadyRead(1000);
            return s.readAll();
        });
        EXPECT_EQ(reponse, QByteArray());
        EXPECT_EQ(PendantLaBoucle([nom, qv5] { return TInstanceUnique(nom).Transmettre(qv5, {}, 2, 2000); }),
                  TInstanceUnique::rAbsent);
        QTest::qWait(50);
        EXPECT_TRUE(ouverts.isEmpty());
        EXPECT_EQ(activations, 0);
    }
    // The user's own starts are heard as before.
    EXPECT_EQ(PendantLaBoucle([nom, qv5] { return TInstanceUnique(nom).Transmettre(qv5); }), TInstanceUnique::rAccepte);
    EXPECT_EQ(ouverts, QStringList{qv5});
}

// The temporary folder's instance folder is used only when no one but root
// and the user can change the folders above it: in a folder that others may
// write without the sticky bit, or that is another user's, they could swap
// the checked folder for one of theirs. The program then takes its private
// folder and makes nothing there.
TEST(InstancePair, AnInstanceFolderUnderFoldersOthersMayChangeIsNotUsed)
{
    const auto droits = [](const QString& c, mode_t m) { ASSERT_EQ(::chmod(QFile::encodeName(c).constData(), m), 0); };
    struct Cas {
        const char* nom;
        mode_t mode;
        bool autreProprietaire;
        bool utilise;
    };
    const Cas cas[] = {
        {"écrit par tous, sans sticky", 0777, false, false},
        {"écrit par le groupe, sans sticky", 0770, false, false},
        {"écrit par tous, avec sticky", 01777, false, true},
        {"privé", 0700, false, true},
        {"lisible de tous", 0755, false, true},
        {"à un autre utilisateur", 0755, true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.autreProprietaire && ::geteuid() != 0) {
            std::printf("[ SKIPPED  ] %s: only root can give a folder to another user\n", c.nom);
            continue;
        }
        TempDir tmp;
        TempDir cache;
        const QString parent = tmp.Chemin(QStringLiteral("partage"));
        ASSERT_TRUE(QDir().mkdir(parent));
        droits(parent, c.mode);
        if (c.autreProprietaire) {
            ASSERT_EQ(::chown(QFile::encodeName(parent).constData(), 65534, 65534), 0);
        }
        Environnement env;
        env.Fixer("XDG_RUNTIME_DIR", QByteArray());
        env.Fixer("TMPDIR", QFile::encodeName(parent));
        env.Fixer("XDG_CACHE_HOME", QFile::encodeName(cache.Dossier()));
        const QString partage = parent + QStringLiteral("/qorvela-%1").arg(::getuid());

        QString avertissement;
        const QString dossier = TInstanceUnique::DossierInstance(&avertissement);
        EXPECT_EQ(TInstanceUnique::RaisonDossierRefuse(dossier, ::geteuid()), QString()) << qPrintable(dossier);
        if (c.utilise) {
            EXPECT_EQ(dossier, partage);
            EXPECT_EQ(avertissement, QString());
            continue;
        }
        EXPECT_TRUE(dossier.startsWith(cache.Dossier() + QLatin1Char('/'))) << qPrintable(dossier);
        EXPECT_FALSE(QFileInfo::exists(partage));
        EXPECT_TRUE(avertissement.contains(QStringLiteral("« %1 » : ").arg(partage))) << qPrintable(avertissement);
        EXPECT_TRUE(avertissement.contains(QStringLiteral("« %1 » au-dessus de lui").arg(parent)))
            << qPrintable(avertissement);
        // A folder made there beforehand is refused all the same.
        ASSERT_TRUE(QDir().mkdir(partage));
        droits(partage, 0700);
        EXPECT_NE(TInstanceUnique::RaisonDossierRefuse(partage, ::geteuid()), QString());
        EXPECT_NE(TInstanceUnique::DossierInstance(), partage);
    }
}

// A temporary folder named through a link: the instance folder is used by its
// real path, so that the link, which whoever owns its folder may replace,
// never leads the starts elsewhere.
TEST(InstancePair, TheInstanceFolderIsUsedByItsRealPath)
{
    TempDir tmp;
    const QString reel = tmp.Chemin(QStringLiteral("reel"));
    const QString lien = tmp.Chemin(QStringLiteral("lien"));
    ASSERT_TRUE(QDir().mkdir(reel));
    ASSERT_TRUE(QFile::link(reel, lien));
    Environnement env;
    env.Fixer("XDG_RUNTIME_DIR", QByteArray());
    env.Fixer("TMPDIR", QFile::encodeName(lien));
    const QString dossier = TInstanceUnique::DossierInstance();
    EXPECT_EQ(dossier, reel + QStringLiteral("/qorvela-%1").arg(::getuid()));
    EXPECT_TRUE(TInstanceUnique::RaisonDossierRefuse(lien + QStringLiteral("/qorvela-%1").arg(::getuid()), ::geteuid())
                    .contains(QStringLiteral("son chemin passe par un lien")));
    // The runtime folder given through a link likewise.
    env.Fixer("XDG_RUNTIME_DIR", QFile::encodeName(lien + QStringLiteral("/qorvela-%1").arg(::getuid())));
    EXPECT_EQ(TInstanceUnique::DossierInstance(), dossier);
}

void MettreTube(const QString& v)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(v).constData(), 0600), 0);
}

// A socket file bound at the path, its listener gone.
void MettreSocket(const QString& v)
{
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un adresse {};
    adresse.sun_family = AF_UNIX;
    const QByteArray c = QFile::encodeName(v);
    ASSERT_LT(static_cast<size_t>(c.size()), sizeof adresse.sun_path);
    std::memcpy(adresse.sun_path, c.constData(), static_cast<size_t>(c.size()));
    ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
    ::close(s);
}

void MettrePeripherique(const QString& v)
{
    ASSERT_EQ(::mknod(QFile::encodeName(v).constData(), S_IFCHR | 0600, makedev(1, 3)), 0);
}

bool Ordinaire(const QString& v)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(v).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

struct CasSpecial {
    const char* nom;
    void (*mettre)(const QString&);
    bool seulementRoot;
};

const CasSpecial CasSpeciaux[] = {
    {"tube nommé (FIFO)", &MettreTube, false},
    {"socket", &MettreSocket, false},
    {"périphérique", &MettrePeripherique, true},
};

// A document lock or an instance lock that is a FIFO, a socket or a device
// stops nothing: it is replaced by a true lock, without a word, and the
// instance is the first, the document held.
TEST(InstancePair, LocksThatAreFifosSocketsOrDevicesAreReplaced)
{
    const ChienDeGarde garde("InstancePair.LocksThatAreFifosSocketsOrDevicesAreReplaced");
    RecordingSink sink;
    TempDir docs;
    const QString doc = docs.Chemin(QStringLiteral("a.qv5"));
    EcrireOctets(doc, "x");
    for (const CasSpecial& c : CasSpeciaux) {
        SCOPED_TRACE(c.nom);
        if (c.seulementRoot && ::geteuid() != 0) {
            std::printf("[ SKIPPED  ] %s: only root can make a device\n", c.nom);
            continue;
        }
        TempDir runtime;
        Environnement env;
        env.Fixer("XDG_RUNTIME_DIR", QFile::encodeName(runtime.Dossier()));
        sink.messages.clear();

        TVerrousDocuments ici;
        const QString verrouDocument = ici.CheminVerrou(doc);
        c.mettre(verrouDocument);
        const int fenetre = 0;
        EXPECT_FALSE(ici.OuvertAilleurs(doc));
        ici.Tenir(&fenetre, doc);
        EXPECT_TRUE(ici.Tenu(doc));
        EXPECT_TRUE(Ordinaire(verrouDocument));
        EXPECT_TRUE(TVerrousDocuments().OuvertAilleurs(doc));

        TInstanceUnique instance(NomPair("special"));
        c.mettre(instance.CheminVerrou());
        EXPECT_TRUE(instance.Premiere());
        EXPECT_EQ(instance.ErreurVerrou(), QString());
        EXPECT_TRUE(Ordinaire(instance.CheminVerrou()));
        EXPECT_FALSE(TInstanceUnique(NomPair("special")).Premiere());
        EXPECT_TRUE(sink.messages.isEmpty()) << qPrintable(sink.messages.value(0).texte);
        ici.Lacher(&fenetre);
    }
}

// Through the main window: a document whose lock is a FIFO opens at once,
// without a question, and holds a true lock.
TEST(InstancePair, ADocumentWhoseLockIsAFifoOpens)
{
    const ChienDeGarde garde("InstancePair.ADocumentWhoseLockIsAFifoOpens");
    DocumentVerrouille d;
    const QString& chemin = d.chemin;
    const QString& verrou = d.verrou;
    TMDI& mdi = *d.mdi;
    RecordingSink& sink = d.sink;
    MettreTube(verrou);
    mdi.OuvrirFichiers({chemin});
    EXPECT_TRUE(sink.messages.isEmpty()) << qPrintable(sink.messages.value(0).texte);
    ASSERT_EQ(mdi.Fenetres().size(), 1);
    EXPECT_TRUE(mdi.VerrousDocuments().Tenu(chemin));
    EXPECT_TRUE(Ordinaire(verrou));
}

} // namespace
