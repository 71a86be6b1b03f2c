#include "gui/shell/instanceunique.h"

#include "core/foundation/lignecommande.h"
#include "core/platform/dossierexecution.h"
#include "core/platform/lockfile.h"
#include "core/platform/pairlocal.h"
#include "core/platform/textesbibliotheques.h"
#include "core/platform/textfile.h"
#include "gui/controls/attente.h"
#include "gui/controls/wait.h"

#include <QApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <unistd.h>

namespace {

const QByteArray ReponseAccepte = QByteArrayLiteral("OK\n");
const QByteArray ReponseRefus = QByteArrayLiteral("REFUS\n");
const QByteArray ConfirmationEnvoi = QByteArrayLiteral("OUVRIR\n");
// The first bytes of a request: a sender of another kind, or of a version
// that spoke in lines, is dropped unread.
constexpr quint32 MarqueDemande = 0x51564932; // "QVI2"
constexpr QDataStream::Version VersionFlux = QDataStream::Qt_6_0;
// A request longer than this is no request: the connection is dropped unread.
constexpr qint64 LongueurMaxDemande = 256 * 1024;
constexpr quint32 MaxLignesRefus = 256;

// What a connection has told so far.
enum TEtatEnvoi { eChemin, eConfirmation, eTermine };

} // namespace

TInstanceUnique::TInstanceUnique(const QString& ANom) : m_nom(ANom) {}

QString TInstanceUnique::RaisonDossierRefuse(const QString& ADossier, unsigned AUtilisateur)
{
    return RaisonDossierExecutionRefuse(ADossier, AUtilisateur);
}

QString TInstanceUnique::DossierInstance(QString* AAvertissement)
{
    return DossierExecution(AAvertissement);
}

QString TInstanceUnique::CheminVerrou() const
{
    return DossierInstance() + QLatin1Char('/') + m_nom + QStringLiteral(".lock");
}

QString TInstanceUnique::CheminSocket() const
{
    return DossierInstance() + QLatin1Char('/') + m_nom + QStringLiteral(".socket");
}

// Out of line: LockFile is whole only here.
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
    m_erreurVerrou.clear();
    if (DossierInstance().isEmpty()) {
        m_erreurVerrou = QStringLiteral("aucun dossier n'est à vous seul pour y retrouver les autres lancements");
        return false;
    }
    m_verrou = std::make_unique<LockFile>(CheminVerrou());
    if (m_verrou->Prendre(&m_erreurVerrou))
        return true;
    m_verrou.reset();
    return false;
}

bool TInstanceUnique::Ecouter(std::function<void(const QString&)> AOuvrir, std::function<void()> AActiver,
                              std::function<bool()> AOccupe, std::function<void(const QStringList&)> ARefuser)
{
    m_ouvrir = std::move(AOuvrir);
    m_activer = std::move(AActiver);
    m_occupe = std::move(AOccupe);
    m_refuser = std::move(ARefuser);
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
    const QString tropLong = RaisonCheminSocketLocale(chemin);
    if (!tropLong.isEmpty()) {
        m_erreurEcoute = QStringLiteral("« %1 »: %2").arg(chemin, tropLong);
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
        // Another user's process gets nothing, not even the answer, and is
        // not read.
        if (!RaisonPairRefuse(s->socketDescriptor()).isEmpty()) {
            s->abort();
            s->deleteLater();
            continue;
        }
        s->setProperty("etat", int(eChemin));
        // Nothing here opens a document or runs an event loop: the handlers
        // return before the socket can go, and deleteLater finds them done.
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] { Lire(s); });
        Lire(s);
    }
}

namespace {

// The request: the mark, the path, the count of lines set aside and the lines,
// each text with its length before it.
QByteArray TrameDemande(const QString& AChemin, const QStringList& ARefus)
{
    QByteArray trame;
    QDataStream flux(&trame, QIODevice::WriteOnly);
    flux.setVersion(VersionFlux);
    const QStringList refus = ARefus.mid(0, MaxLignesRefus);
    flux << MarqueDemande << AChemin << quint32(refus.size());
    for (const QString& r : refus)
        flux << r;
    return trame;
}

enum TLecture { lIncomplete, lLue, lFausse };

// Reads the request whole, or nothing of it.
TLecture LireDemande(QIODevice& ASource, QString& AChemin, QStringList& ARefus)
{
    QDataStream flux(&ASource);
    flux.setVersion(VersionFlux);
    flux.startTransaction();
    quint32 marque = 0;
    quint32 lignes = 0;
    flux >> marque;
    if (flux.status() == QDataStream::Ok && marque != MarqueDemande) {
        flux.abortTransaction();
        return lFausse;
    }
    flux >> AChemin >> lignes;
    if (flux.status() == QDataStream::Ok && lignes > MaxLignesRefus) {
        flux.abortTransaction();
        return lFausse;
    }
    ARefus.clear();
    for (quint32 i = 0; i < lignes && flux.status() == QDataStream::Ok; ++i) {
        QString ligne;
        flux >> ligne;
        ARefus << ligne;
    }
    if (flux.commitTransaction())
        return lLue;
    return flux.status() == QDataStream::ReadPastEnd ? lIncomplete : lFausse;
}

} // namespace

void TInstanceUnique::Lire(QLocalSocket* ASocket)
{
    for (;;) {
        const int etat = ASocket->property("etat").toInt();
        if (etat == eChemin) {
            QString chemin;
            QStringList refus;
            const TLecture l = LireDemande(*ASocket, chemin, refus);
            if (l == lIncomplete && ASocket->bytesAvailable() <= LongueurMaxDemande)
                return;
            if (l != lLue) {
                ASocket->abort();
                return;
            }
            const bool accepte = chemin.isEmpty() || DocumentAcceptable(chemin);
            if (!accepte) {
                // Told with the others, in the words of the command line.
                const QString raison = QFileInfo(chemin).isAbsolute()
                                           ? RaisonDocumentRefuse(chemin)
                                           : QStringLiteral("ce chemin n'est pas complet");
                refus << QStringLiteral("« %1 » : %2")
                             .arg(chemin, raison.isEmpty() ? QStringLiteral("ce n'est pas un document Qorvela (.qv5)")
                                                           : raison);
            }
            ASocket->setProperty("chemin", accepte ? chemin : QString());
            ASocket->setProperty("refus", refus);
            ASocket->setProperty("etat", int(eConfirmation));
            ASocket->write(accepte ? ReponseAccepte : ReponseRefus);
            ASocket->flush();
        } else if (etat == eConfirmation) {
            if (!ASocket->canReadLine()) {
                if (ASocket->bytesAvailable() > ConfirmationEnvoi.size())
                    ASocket->abort();
                return;
            }
            const QByteArray ligne = ASocket->readLine(ConfirmationEnvoi.size() + 1);
            ASocket->setProperty("etat", int(eTermine));
            if (ligne == ConfirmationEnvoi) {
                // The sender waited for the answer and has left the document
                // to us; a refused one still brings the window to the front.
                m_demandes << TDemande{ASocket->property("chemin").toString(),
                                       ASocket->property("refus").toStringList()};
                m_livraison->start(0);
            }
        } else {
            ASocket->disconnectFromServer();
            return;
        }
    }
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
    const TDemande demande = m_demandes.takeFirst();
    m_enLivraison = true;
    const auto fin = qScopeGuard([this] {
        m_enLivraison = false;
        if (!m_demandes.isEmpty())
            m_livraison->start(0);
    });
    if (!demande.Chemin.isEmpty() && m_ouvrir)
        m_ouvrir(demande.Chemin);
    if (m_activer)
        m_activer();
    // Above the window just brought forward.
    if (!demande.Refus.isEmpty() && m_refuser)
        m_refuser(demande.Refus);
}

TInstanceUnique::TReponse TInstanceUnique::Transmettre(const QString& AChemin, const QStringList& ARefus, int AEssais,
                                                       int AAttenteMs) const
{
    if (DossierInstance().isEmpty())
        return rAbsent;
    QLocalSocket s;
    for (int essai = 0;; ++essai) {
        s.connectToServer(CheminSocket());
        if (s.waitForConnected(1000))
            break;
        if (essai + 1 >= AEssais)
            return rAbsent;
        QThread::msleep(100);
    }
    // A listener of another user's is no instance of this user's: it learns
    // nothing, not even that a document is being opened.
    if (!RaisonPairRefuse(s.socketDescriptor()).isEmpty()) {
        s.abort();
        return rAbsent;
    }
    s.write(TrameDemande(AChemin, ARefus));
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
