#include "core/platform/dossierexecution.h"

#include "core/platform/dossiertenu.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QStringList>
#include <QSysInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder's path with the folders above it as they really are, links
// resolved: a link on the way could be replaced by whoever may write where it
// lies, and the folder used through it swapped for theirs. Empty when the
// folder above cannot be found.
QString CheminReelDossier(const QString& ADossier)
{
    const QString propre = QDir::cleanPath(ADossier);
    const qsizetype barre = propre.lastIndexOf(QLatin1Char('/'));
    if (barre < 0)
        return QString();
    const QString parent = barre == 0 ? QStringLiteral("/") : propre.left(barre);
    char reel[PATH_MAX];
    if (!::realpath(QFile::encodeName(parent).constData(), reel))
        return QString();
    const QString dessus = QFile::decodeName(reel);
    return (dessus == QLatin1String("/") ? QString() : dessus) + QLatin1Char('/') + propre.mid(barre + 1);
}

// Why another user could swap what lies in ADossier or above it: empty when
// each folder from it up to the root is a folder (not a link) that only root
// or the user AUtilisateur owns, and that no one else may write in, or only
// under the sticky bit, which keeps others from renaming what is not theirs.
QString RaisonDossiersAuDessus(const QString& ADossier, unsigned AUtilisateur)
{
    QString dossier = QDir::cleanPath(ADossier);
    for (;;) {
        struct stat st {};
        if (::lstat(QFile::encodeName(dossier).constData(), &st) != 0)
            return QStringLiteral("impossible d'examiner le dossier « %1 » au-dessus de lui (%2)")
                .arg(dossier, RaisonSysteme(errno));
        if (!S_ISDIR(st.st_mode))
            return QStringLiteral("le dossier « %1 » au-dessus de lui n'est pas un dossier").arg(dossier);
        if (st.st_uid != 0 && st.st_uid != AUtilisateur)
            return QStringLiteral("le dossier « %1 » au-dessus de lui appartient à un autre utilisateur (n° %2)")
                .arg(dossier)
                .arg(st.st_uid);
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0)
            return QStringLiteral("d'autres utilisateurs peuvent écrire dans le dossier « %1 » au-dessus de lui, sans "
                                  "le bit « sticky » qui les empêcherait de le remplacer (droits %2)")
                .arg(dossier, QString::number(st.st_mode & 0777, 8));
        if (dossier == QLatin1String("/"))
            return QString();
        const qsizetype barre = dossier.lastIndexOf(QLatin1Char('/'));
        dossier = barre <= 0 ? QStringLiteral("/") : dossier.left(barre);
    }
}

// Makes the folder with the user's rights only, or finds it made, then looks
// at what is there: the reason it cannot be used, or nothing. AReel receives
// the path it is used by.
QString PreparerDossierExecution(const QString& ADossier, QString& AReel)
{
    AReel = CheminReelDossier(ADossier);
    if (AReel.isEmpty())
        return QStringLiteral("impossible de trouver le dossier au-dessus de lui");
    // Nothing is made where another user could swap it.
    const QString dessus = RaisonDossiersAuDessus(QFileInfo(AReel).path(), ::geteuid());
    if (!dessus.isEmpty())
        return dessus;
    if (::mkdir(QFile::encodeName(AReel).constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("impossible de le créer (%1)").arg(RaisonSysteme(errno));
    return RaisonDossierExecutionRefuse(AReel, ::geteuid());
}

// The private folder taken in place of a shared one: in the user's own cache,
// named after the machine, as a home may be shared between machines.
QString DossierExecutionPrive()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return QString();
    return cache + QStringLiteral("/qorvela-instance-") + QSysInfo::machineHostName();
}

// Whether the user was told already of these folders set aside: what was
// said last is kept in the private folder. Read without waiting or following
// a link: whatever lies at its name cannot hold the start.
bool DossiersRefusesDejaDits(const QString& ADossierPrive, const QString& ATexte)
{
    const QString marque = ADossierPrive + QStringLiteral("/dossiers-refuses.txt");
    QByteArray lu;
    if (LireOctetsFichierSansLien(marque, lu, nullptr, 64 * 1024) && QString::fromUtf8(lu) == ATexte)
        return true;
    // Written anew, never through what lies at its name.
    const QByteArray c = QFile::encodeName(marque);
    struct stat st {};
    if (::lstat(c.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        ::unlink(c.constData());
    EcrireOctetsAtomique(marque, ATexte.toUtf8());
    return false;
}

} // namespace

QString RaisonDossierExecutionRefuse(const QString& ADossier, unsigned AUtilisateur)
{
    struct stat st {};
    // lstat: a link is judged as a link, never by what it points to.
    if (::lstat(QFile::encodeName(ADossier).constData(), &st) != 0)
        return QStringLiteral("impossible de l'examiner (%1)").arg(RaisonSysteme(errno));
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("c'est un lien");
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("ce n'est pas un dossier");
    if (st.st_uid != AUtilisateur)
        return QStringLiteral("il appartient à un autre utilisateur (n° %1)").arg(st.st_uid);
    if ((st.st_mode & 077) != 0)
        return QStringLiteral("d'autres utilisateurs y ont des droits (%1)").arg(QString::number(st.st_mode & 0777, 8));
    const QString reel = CheminReelDossier(ADossier);
    if (reel != QDir::cleanPath(ADossier))
        return reel.isEmpty() ? QStringLiteral("impossible de trouver le dossier au-dessus de lui")
                              : QStringLiteral("son chemin passe par un lien (il est « %1 »)").arg(reel);
    return RaisonDossiersAuDessus(QFileInfo(reel).path(), AUtilisateur);
}

QString RaisonDossierPartage(const QString& ADossier, unsigned AUtilisateur)
{
    // The folder itself counts: what is made in it must stay where it is.
    char reel[PATH_MAX];
    if (!::realpath(QFile::encodeName(ADossier).constData(), reel))
        return QStringLiteral("impossible de trouver le dossier (%1)").arg(RaisonSysteme(errno));
    return RaisonDossiersAuDessus(QFile::decodeName(reel), AUtilisateur);
}

QString DossierTemporaireSur(QString* ARaison)
{
    if (ARaison)
        ARaison->clear();
    const QString tmp = QDir::tempPath();
    const QString raison = RaisonDossierPartage(tmp, ::geteuid());
    if (raison.isEmpty()) {
        char reel[PATH_MAX];
        if (::realpath(QFile::encodeName(tmp).constData(), reel))
            return QFile::decodeName(reel);
    }
    if (ARaison)
        *ARaison = QStringLiteral("« %1 » : %2").arg(tmp, raison);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return QString();
    QString prive;
    if (!PreparerDossierExecution(cache + QStringLiteral("/qorvela-temporaire-") + QSysInfo::machineHostName(), prive)
             .isEmpty())
        return QString();
    return prive;
}

// The first instance's socket lies here: whoever may enter the folder may put
// a socket of their own in its place, and receive the user's documents.
QString DossierExecution(QString* AAvertissement)
{
    if (AAvertissement)
        AAvertissement->clear();
    QStringList refuses;
    const QString xdg = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!xdg.isEmpty()) {
        // Used by its real path, which nobody else can change.
        const QString reel = CheminReelDossier(xdg);
        const QString raison = reel.isEmpty() ? QStringLiteral("impossible de trouver le dossier au-dessus de lui")
                                              : RaisonDossierExecutionRefuse(reel, ::geteuid());
        if (raison.isEmpty())
            return reel;
        refuses << QStringLiteral("« %1 » : %2").arg(xdg, raison);
    }
    // No runtime folder: a folder of the user's own in the temporary folder,
    // that only the user may enter, under folders that only root or the user
    // may change.
    const QString temporaire = QDir::tempPath() + QStringLiteral("/qorvela-%1").arg(::getuid());
    QString reel;
    const QString raison = PreparerDossierExecution(temporaire, reel);
    if (raison.isEmpty())
        return reel;
    refuses << QStringLiteral("« %1 » : %2").arg(temporaire, raison);

    QString prive;
    const QString demande = DossierExecutionPrive();
    const bool priveBon = !demande.isEmpty() && PreparerDossierExecution(demande, prive).isEmpty();
    if (!priveBon) {
        // Nowhere to meet the other starts: a folder of this start's own, made
        // once, so that it runs on its own; none at all when even that would
        // lie where another user could swap it.
        static QMutex garde;
        const QMutexLocker verrou(&garde);
        static QString seul;
        if (seul.isEmpty() || !RaisonDossierExecutionRefuse(seul, ::geteuid()).isEmpty()) {
            seul.clear();
            const QString tmp = CheminReelDossier(QDir::tempPath());
            if (!tmp.isEmpty() && RaisonDossiersAuDessus(tmp, ::geteuid()).isEmpty()) {
                // Held from its making, and kept for the run.
                static DossierTenu tenu;
                QString erreur;
                if (DossierTenu::CreerPrive(tmp, QStringLiteral("qorvela-%1-").arg(::getuid()), tenu, erreur)
                    && RaisonDossierExecutionRefuse(tenu.Chemin(), ::geteuid()).isEmpty())
                    seul = tenu.Chemin();
            }
        }
        prive = seul;
    }
    const QString texte =
        (refuses.size() == 1 ? QStringLiteral("Qorvela n'utilise pas ce dossier, où d'autres utilisateurs "
                                              "pourraient recevoir les documents que vous ouvrez :\r")
                             : QStringLiteral("Qorvela n'utilise pas ces dossiers, où d'autres utilisateurs "
                                              "pourraient recevoir les documents que vous ouvrez :\r"))
        + refuses.join(QLatin1Char('\r')) + QStringLiteral("\r\r")
        + (priveBon ? QStringLiteral("Il prend à sa place le dossier « %1 », qui n'est qu'à vous.").arg(prive)
                    : QStringLiteral("Ce Qorvela s'ouvre donc à part et ne recevra pas les documents ouverts "
                                     "par la suite."));
    if (AAvertissement && !(priveBon && DossiersRefusesDejaDits(prive, texte)))
        *AAvertissement = texte;
    return prive;
}
