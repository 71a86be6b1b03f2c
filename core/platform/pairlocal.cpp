/*
 * Checks that the process at the other end of a local socket runs as this program's effective
 * user, and that a socket path fits a local address. The peer's user comes from an installed
 * reader when one is set, otherwise from the system's SO_PEERCRED. Each check returns an empty
 * string when it passes, else a reason to show.
 */
#include "core/platform/pairlocal.h"

#include "core/platform/textfile.h"

#include <QFile>
#include <QMutex>

#include <cerrno>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Guards LecteurPairInstalle, which installation may replace while a check reads it.
QMutex GardeLecteurPair;
LecteurUtilisateurPair LecteurPairInstalle;

bool UtilisateurPairSysteme(qintptr ADescripteur, unsigned& AUtilisateur)
{
    struct ucred cred {};
    socklen_t longueur = sizeof cred;
    // A reply of another size counts as unread.
    if (::getsockopt(static_cast<int>(ADescripteur), SOL_SOCKET, SO_PEERCRED, &cred, &longueur) != 0
        || longueur != sizeof cred)
        return false;
    AUtilisateur = cred.uid;
    return true;
}

} // namespace

void InstallerLecteurUtilisateurPair(LecteurUtilisateurPair ALecteur)
{
    const QMutexLocker verrou(&GardeLecteurPair);
    LecteurPairInstalle = std::move(ALecteur);
}

QString RaisonPairRefuse(qintptr ADescripteur)
{
    if (ADescripteur < 0)
        return QStringLiteral("la connexion est fermée");
    LecteurUtilisateurPair lecteur;
    {
        const QMutexLocker verrou(&GardeLecteurPair);
        // Copied under the lock so the reader runs without holding it.
        lecteur = LecteurPairInstalle;
    }
    unsigned utilisateur = 0;
    // Cleared so a reader failing without errno reports EINVAL, not a stale error.
    errno = 0;
    const bool lu = lecteur ? lecteur(ADescripteur, utilisateur) : UtilisateurPairSysteme(ADescripteur, utilisateur);
    if (!lu)
        return QStringLiteral("l'utilisateur à l'autre bout est inconnu (%1)").arg(RaisonSysteme(errno != 0 ? errno : EINVAL));
    if (utilisateur != ::geteuid())
        return QStringLiteral("elle appartient à un autre utilisateur (n° %1)").arg(utilisateur);
    return QString();
}

QString RaisonCheminSocketLocale(const QString& ACheminSocket)
{
    // The path and its final NUL must fit.
    const qsizetype octets = QFile::encodeName(ACheminSocket).size();
    // Where sun_path holds 108 bytes, a 107-byte path passes and 108 fails.
    const qsizetype place = qsizetype(sizeof(sockaddr_un::sun_path)) - 1;
    if (octets <= place)
        return QString();
    return QStringLiteral("son chemin est trop long pour une socket locale (%1 octets, le système en accepte %2 au "
                          "plus) : un dossier d'exécution ( XDG_RUNTIME_DIR ) au chemin plus court le permettrait")
        .arg(octets)
        .arg(place);
}
