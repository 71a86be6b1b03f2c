/*
 * Turns the special folder numbers into folders read from the freedesktop environment variables:
 * CheminDossierSpecial picks a folder per number from the home folder and the XDG base helpers,
 * and adds the final separator through AvecSeparateur. Any variable that is empty or holds a
 * relative path is passed over for a fixed default, so a badly set environment still gives a
 * usable absolute folder.
 */
#include "core/platform/systemfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStringList>

namespace {

// An empty folder stays empty rather than becoming "/", so a missing folder never turns into the
// root.
QString AvecSeparateur(QString dossier)
{
    if (!dossier.isEmpty() && !dossier.endsWith(QLatin1Char('/')))
        dossier += QLatin1Char('/');
    return dossier;
}

// The user's documents folder as the desktop names it (XDG_DOCUMENTS_DIR of
// user-dirs.dirs, which QStandardPaths reads), else ~/Documents.
QString DossierDocuments()
{
    const QString maison = CheminDossierMaison();
    const QString valeur = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents folder equal to the home folder means "none" to XDG.
    if (QDir::isAbsolutePath(valeur) && QDir::cleanPath(valeur) != QDir::cleanPath(maison))
        return valeur;
    return maison + QStringLiteral("/Documents");
}

} // namespace

QString CheminDossierSpecial(int csidl)
{
    const QString maison = CheminDossierMaison();
    switch (csidl) {
    case CSIDL_PERSONAL:
    case CSIDL_COMMON_DOCUMENTS:
        return AvecSeparateur(DossierDocuments());
    case CSIDL_APPDATA:
        return AvecSeparateur(CheminBaseXdg("XDG_CONFIG_HOME", maison + QStringLiteral("/.config")));
    case CSIDL_LOCAL_APPDATA:
        return AvecSeparateur(CheminBaseXdg("XDG_DATA_HOME", maison + QStringLiteral("/.local/share")));
    case CSIDL_COMMON_APPDATA: {
        // The empty default makes an unset XDG_CONFIG_DIRS an empty list, which falls back to
        // "/etc/xdg/"; a list of relative entries only does the same.
        const QStringList dossiers = CheminsBaseXdg("XDG_CONFIG_DIRS", QString());
        return dossiers.isEmpty() ? QStringLiteral("/etc/xdg/") : AvecSeparateur(dossiers.first());
    }
    case CSIDL_WINDOWS:
        return QStringLiteral("/usr/bin/");
    case CSIDL_PROGRAM_FILES:
        return QStringLiteral("/opt/");
    default:
        return QString();
    }
}

QString CheminDossierMaison()
{
    const QString home = qEnvironmentVariable("HOME");
    // A HOME that is unset or set but empty both fall back to the system's idea of the home
    // folder.
    return home.isEmpty() ? QDir::homePath() : home;
}

QString CheminBaseXdg(const char* variable, const QString& defaut)
{
    const QString valeur = qEnvironmentVariable(variable);
    // An empty or relative value gives `defaut`: XDG_CONFIG_HOME=config gives the home folder's
    // ".config".
    return QDir::isAbsolutePath(valeur) ? valeur : defaut;
}

QStringList CheminsBaseXdg(const char* variable, const QString& defaut)
{
    QStringList dossiers;
    // `defaut` is used only when the variable is unset; set but empty it gives an empty list.
    // "/a::rel:/b" gives "/a" and "/b".
    for (const QString& d : qEnvironmentVariable(variable, defaut).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(d))
            dossiers.append(d);
    return dossiers;
}

QString CheminDossierTemporaire()
{
    const QString tmp = qEnvironmentVariable("TMPDIR");
    return AvecSeparateur(QDir::isAbsolutePath(tmp) ? tmp : QStringLiteral("/tmp"));
}

QString CheminDossierExecutable()
{
    // applicationDirPath needs an application object; without one the current folder stands in.
    if (QCoreApplication::instance())
        return AvecSeparateur(QCoreApplication::applicationDirPath());
    return AvecSeparateur(QDir::currentPath());
}
