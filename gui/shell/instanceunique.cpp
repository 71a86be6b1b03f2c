#include "gui/shell/instanceunique.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

const QByteArray ReponseAccepte = QByteArrayLiteral("OK\n");
const QByteArray ReponseRefus = QByteArrayLiteral("REFUS\n");

// The lock and the socket sit side by side in the user's runtime folder: the
// instance that holds the lock owns the socket beside it, and only that one
// may remove a socket file left behind. A temporary folder shared between
// the user's sessions would let one session's start take another's socket.
QString DossierInstance()
{
    QString d = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!d.isEmpty() && QFileInfo(d).isDir())
        return d;
    // No runtime folder: a folder of the user's own in the temporary folder,
    // that only the user may enter.
    d = QDir::tempPath() + QStringLiteral("/qorvela-%1").arg(getuid());
    QDir().mkpath(d);
    QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return d;
}

} // namespace

TInstanceUnique::TInstanceUnique(const QString& ANom) : m_nom(ANom) {}

QString TInstanceUnique::CheminVerrou() const
{
    return DossierInstance() + QLatin1Char('/') + m_nom + QStringLiteral(".lock");
}

QString TInstanceUnique::CheminSocket() const
{
    return DossierInstance() + QLatin1Char('/') + m_nom + QStringLiteral(".socket");
}

TInstanceUnique::~TInstanceUnique() = default;

QString TInstanceUnique::NomParDefaut()
{
    return QStringLiteral("qorvela-%1").arg(getuid());
}

bool TInstanceUnique::DocumentAcceptable(const QString& AChemin)
{
    const QFileInfo f(AChemin);
    return f.isAbsolute() && f.exists() && f.isFile()
           && f.suffix().compare(QLatin1String("qv5"), Qt::CaseInsensitive) == 0;
}

bool TInstanceUnique::Premiere()
{
    m_verrou = std::make_unique<QLockFile>(CheminVerrou());
    // The lock lasts as long as the instance, whatever its age; only a lock
    // whose process is gone is taken over.
    m_verrou->setStaleLockTime(0);
    if (m_verrou->tryLock(0))
        return true;
    qint64 pid = 0;
    QString hote;
    QString programme;
    if (m_verrou->error() == QLockFile::LockFailedError && m_verrou->getLockInfo(&pid, &hote, &programme)
        && pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH && m_verrou->removeStaleLockFile()
        && m_verrou->tryLock(0))
        return true;
    m_verrou.reset();
    return false;
}

bool TInstanceUnique::Ecouter(std::function<void(const QString&)> AOuvrir, std::function<void()> AActiver)
{
    m_ouvrir = std::move(AOuvrir);
    m_activer = std::move(AActiver);
    m_serveur = new QLocalServer(this);
    m_serveur->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock is ours: a socket file left behind belongs to a dead instance.
    QLocalServer::removeServer(CheminSocket());
    if (!m_serveur->listen(CheminSocket()))
        return false;
    connect(m_serveur, &QLocalServer::newConnection, this, &TInstanceUnique::Recevoir);
    return true;
}

void TInstanceUnique::Recevoir()
{
    while (QLocalSocket* s = m_serveur->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        const auto lire = [this, s] {
            if (!s->canReadLine())
                return;
            const QString chemin = QString::fromUtf8(s->readLine()).trimmed();
            const bool accepte = chemin.isEmpty() || DocumentAcceptable(chemin);
            // Answer first: the second start waits for it, and opening a
            // document may show a message box that the user takes time over.
            s->write(accepte ? ReponseAccepte : ReponseRefus);
            s->flush();
            if (accepte && !chemin.isEmpty() && m_ouvrir)
                m_ouvrir(chemin);
            if (m_activer)
                m_activer();
        };
        connect(s, &QLocalSocket::readyRead, s, lire);
        lire();
    }
}

TInstanceUnique::TReponse TInstanceUnique::Transmettre(const QString& AChemin, int AEssais) const
{
    QLocalSocket s;
    for (int essai = 0;; ++essai) {
        s.connectToServer(CheminSocket());
        if (s.waitForConnected(1000))
            break;
        if (essai + 1 >= AEssais)
            return rAbsent;
        QThread::msleep(100);
    }
    s.write(AChemin.toUtf8() + '\n');
    if (!s.waitForBytesWritten(5000))
        return rAbsent;
    // The first instance answers once its message loop runs.
    while (!s.canReadLine())
        if (!s.waitForReadyRead(30000))
            return rAbsent;
    return s.readLine() == ReponseAccepte ? rAccepte : rRefuse;
}
