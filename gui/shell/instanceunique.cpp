#include "gui/shell/instanceunique.h"

#include "core/platform/textesbibliotheques.h"
#include "gui/controls/attente.h"
#include "gui/controls/wait.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

const QByteArray ReponseAccepte = QByteArrayLiteral("OK\n");
const QByteArray ReponseRefus = QByteArrayLiteral("REFUS\n");
const QByteArray ConfirmationEnvoi = QByteArrayLiteral("OUVRIR\n");
// A path longer than this is no path: the connection is dropped unread.
constexpr qint64 LongueurMaxLigne = 64 * 1024;

// What a connection has told so far.
enum TEtatEnvoi { eChemin, eConfirmation, eTermine };

} // namespace

TInstanceUnique::TInstanceUnique(const QString& ANom) : m_nom(ANom) {}

// The lock and the socket sit side by side in the user's runtime folder: the
// instance that holds the lock owns the socket beside it, and only that one
// may remove a socket file left behind. A temporary folder shared between
// the user's sessions would let one session's start take another's socket.
QString TInstanceUnique::DossierInstance()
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

bool TInstanceUnique::PrendreVerrou(QLockFile& AVerrou)
{
    AVerrou.setStaleLockTime(0);
    if (AVerrou.tryLock(0))
        return true;
    qint64 pid = 0;
    QString hote;
    QString programme;
    return AVerrou.error() == QLockFile::LockFailedError && AVerrou.getLockInfo(&pid, &hote, &programme) && pid > 0
           && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH && AVerrou.removeStaleLockFile()
           && AVerrou.tryLock(0);
}

bool TInstanceUnique::Premiere()
{
    m_verrou = std::make_unique<QLockFile>(CheminVerrou());
    if (PrendreVerrou(*m_verrou))
        return true;
    m_verrou.reset();
    return false;
}

bool TInstanceUnique::Ecouter(std::function<void(const QString&)> AOuvrir, std::function<void()> AActiver,
                              std::function<bool()> AOccupe)
{
    m_ouvrir = std::move(AOuvrir);
    m_activer = std::move(AActiver);
    m_occupe = std::move(AOccupe);
    m_erreurEcoute.clear();
    if (!m_livraison) {
        m_livraison = new QTimer(this);
        m_livraison->setSingleShot(true);
        connect(m_livraison, &QTimer::timeout, this, &TInstanceUnique::Livrer);
    }
    delete m_serveur;
    m_serveur = new QLocalServer(this);
    m_serveur->setSocketOptions(QLocalServer::UserAccessOption);
    const QString chemin = CheminSocket();
    // The lock is ours: a socket file left behind belongs to a dead instance.
    // Anything else in its place is not ours to remove.
    QLocalServer::removeServer(chemin);
    const QFileInfo place(chemin);
    if (place.isDir() && !place.isSymLink()) {
        m_erreurEcoute = QStringLiteral("« %1 » est un dossier.").arg(chemin);
        return false;
    }
    if (!m_serveur->listen(chemin)) {
        m_erreurEcoute = QStringLiteral("« %1 »: %2").arg(chemin, TexteErreurSocketLocale(m_serveur->serverError()));
        return false;
    }
    connect(m_serveur, &QLocalServer::newConnection, this, &TInstanceUnique::Recevoir);
    return true;
}

void TInstanceUnique::Recevoir()
{
    while (QLocalSocket* s = m_serveur->nextPendingConnection()) {
        s->setProperty("etat", int(eChemin));
        // Nothing here opens a document or runs an event loop: the handlers
        // return before the socket can go, and deleteLater finds them done.
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] { Lire(s); });
        Lire(s);
    }
}

void TInstanceUnique::Lire(QLocalSocket* ASocket)
{
    while (ASocket->canReadLine()) {
        const QByteArray ligne = ASocket->readLine(LongueurMaxLigne);
        const int etat = ASocket->property("etat").toInt();
        if (etat == eChemin) {
            const QString chemin = QString::fromUtf8(ligne).trimmed();
            const bool accepte = chemin.isEmpty() || DocumentAcceptable(chemin);
            ASocket->setProperty("chemin", accepte ? chemin : QString());
            ASocket->setProperty("etat", int(eConfirmation));
            ASocket->write(accepte ? ReponseAccepte : ReponseRefus);
            ASocket->flush();
        } else if (etat == eConfirmation) {
            ASocket->setProperty("etat", int(eTermine));
            if (ligne != ConfirmationEnvoi)
                break;
            // The sender waited for the answer and has left the document to
            // us; a refused one still brings the window to the front.
            m_demandes << ASocket->property("chemin").toString();
            m_livraison->start(0);
        }
    }
    if (ASocket->property("etat").toInt() == eTermine || ASocket->bytesAvailable() > LongueurMaxLigne)
        ASocket->disconnectFromServer();
}

bool TInstanceUnique::PeutLivrer() const
{
    if (m_enLivraison || (m_occupe && m_occupe()))
        return false;
    // A modal window, a popup menu or a box's loop: what it shows comes first.
    if (QThread::currentThread()->loopLevel() > 1)
        return false;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())
        && (QApplication::activeModalWidget() || QApplication::activePopupWidget()))
        return false;
    // A long operation lets the event loop run while it shows its wait form.
    const TWait* attente = TAttente::FormeCourante();
    return !(attente && attente->isVisible());
}

void TInstanceUnique::Livrer()
{
    if (m_demandes.isEmpty())
        return;
    if (!PeutLivrer()) {
        m_livraison->start(100);
        return;
    }
    const QString chemin = m_demandes.takeFirst();
    m_enLivraison = true;
    const auto fin = qScopeGuard([this] {
        m_enLivraison = false;
        if (!m_demandes.isEmpty())
            m_livraison->start(0);
    });
    if (!chemin.isEmpty() && m_ouvrir)
        m_ouvrir(chemin);
    if (m_activer)
        m_activer();
}

TInstanceUnique::TReponse TInstanceUnique::Transmettre(const QString& AChemin, int AEssais, int AAttenteMs) const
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
    if (!s.waitForBytesWritten(5000)) {
        s.abort();
        return rAbsent;
    }
    // The first instance answers once its message loop runs.
    QElapsedTimer attente;
    attente.start();
    while (!s.canReadLine()) {
        const qint64 reste = AAttenteMs - attente.elapsed();
        if (reste <= 0 || !s.waitForReadyRead(static_cast<int>(reste))) {
            // Withdrawn: without the confirmation the first opens nothing.
            s.abort();
            return rAbsent;
        }
    }
    const bool accepte = s.readLine() == ReponseAccepte;
    s.write(ConfirmationEnvoi);
    // The first closes once it has read the confirmation: the request is then
    // in its hands (and waits in its socket should it stop right now).
    if (s.waitForBytesWritten(5000) && s.state() != QLocalSocket::UnconnectedState)
        s.waitForDisconnected(5000);
    return accepte ? rAccepte : rRefuse;
}
