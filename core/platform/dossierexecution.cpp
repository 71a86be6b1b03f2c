#include "core/platform/dossierexecution.h"

#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QSysInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes the folder with the user's rights only, or finds it made, then looks
// at what is there: the reason it cannot be used, or nothing.
QString PreparerDossierExecution(const QString& ADossier)
{
    if (::mkdir(QFile::encodeName(ADossier).constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("impossible de le créer (%1)").arg(RaisonSysteme(errno));
    return RaisonDossierExecutionRefuse(ADossier, ::geteuid());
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
// said last is kept in the private folder.
bool DossiersRefusesDejaDits(const QString& ADossierPrive, const QString& ATexte)
{
    const QString marque = ADossierPrive + QStringLiteral("/dossiers-refuses.txt");
    QFile lu(marque);
    if (lu.open(QIODevice::ReadOnly) && QString::fromUtf8(lu.read(64 * 1024)) == ATexte)
        return true;
    QSaveFile f(marque);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(ATexte.toUtf8());
        f.commit();
    }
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
    return QString();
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
        const QString raison = RaisonDossierExecutionRefuse(xdg, ::geteuid());
        if (raison.isEmpty())
            return xdg;
        refuses << QStringLiteral("« %1 » : %2").arg(xdg, raison);
    }
    // No runtime folder: a folder of the user's own in the temporary folder,
    // that only the user may enter.
    const QString temporaire = QDir::tempPath() + QStringLiteral("/qorvela-%1").arg(::getuid());
    const QString raison = PreparerDossierExecution(temporaire);
    if (raison.isEmpty())
        return temporaire;
    refuses << QStringLiteral("« %1 » : %2").arg(temporaire, raison);

    QString prive = DossierExecutionPrive();
    const bool priveBon = !prive.isEmpty() && PreparerDossierExecution(prive).isEmpty();
    if (!priveBon) {
        // Nowhere to meet the other starts: a folder of this start's own, made
        // once, so that it runs on its own.
        static QMutex garde;
        const QMutexLocker verrou(&garde);
        static QString seul;
        if (seul.isEmpty() || !RaisonDossierExecutionRefuse(seul, ::geteuid()).isEmpty()) {
            QTemporaryDir d(QDir::tempPath() + QStringLiteral("/qorvela-%1-XXXXXX").arg(::getuid()));
            d.setAutoRemove(false);
            seul = d.isValid() ? d.path() : QString();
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
