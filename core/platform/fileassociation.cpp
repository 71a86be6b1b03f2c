/*
 * Reads and writes the current user's association of a file extension with a program through
 * freedesktop files. Reading runs from the extension to a MIME type (the packages' glob patterns),
 * then to a default desktop entry (the mimeapps.list files, else mimeinfo.cache), then to its Exec
 * value and finally to a program path. Writing builds a MIME package, copies the icons, writes a
 * desktop entry whose Exec comes from LigneExecBureau, sets the user's mimeapps.list default, then
 * runs the database tools. All lookups search the data folders in one order: the user's data home
 * first, then XDG_DATA_DIRS, so the user's files win over the system's.
 */
#include "core/platform/fileassociation.h"

#include "core/platform/iconesprogramme.h"
#include "core/platform/inifile.h"
#include "core/platform/mimeapps.h"
#include "core/platform/process.h"
#include "core/platform/systemfolders.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cerrno>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {

QString DonneesUtilisateur()
{
    // The home-relative path is what CheminBaseXdg is given as the fallback for XDG_DATA_HOME.
    return CheminBaseXdg("XDG_DATA_HOME", CheminDossierMaison() + QStringLiteral("/.local/share"));
}

QString ConfigurationUtilisateur()
{
    return CheminBaseXdg("XDG_CONFIG_HOME", CheminDossierMaison() + QStringLiteral("/.config"));
}

QStringList DossiersDonnees()
{
    // The user's folder comes first, so FichierBureau and TypeMimeDeExtension find the user's
    // files before the system's; the system list falls back to /usr/local/share:/usr/share.
    return QStringList{DonneesUtilisateur()} + CheminsBaseXdg("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
}

QString SansPoint(const QString& extension)
{
    // Removes at most one leading dot: ".txt" and "txt" both give "txt", while "..txt" gives
    // ".txt".
    return extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
}

QString IdBureau(const QString& classe)
{
    // "Foo" gives "foo.desktop"; EcrireAssociation uses this id both as the entry's file name and
    // in mimeapps.list, so the two always agree.
    return classe.toLower() + QStringLiteral(".desktop");
}

// The string-level escapes of desktop entry values.
QString DeseparerValeur(const QString& v)
{
    QString r;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v.at(i);
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == v.size()) {
            r += c;
            continue;
        }
        // s, n, t and r map to space, newline, tab and carriage return; any other escaped
        // character, a second backslash included, stands for itself: a\sb gives "a b".
        const QChar s = v.at(++i);
        r += s == QLatin1Char('s') ? QChar(' ')
             : s == QLatin1Char('n') ? QChar('\n')
             : s == QLatin1Char('t') ? QChar('\t')
             : s == QLatin1Char('r') ? QChar('\r')
                                     : s;
    }
    return r;
}

QString EchapperValeur(const QString& v)
{
    QString r;
    for (QChar c : v) {
        // Only backslash, newline, carriage return and tab are escaped; a space stays literal,
        // which DeseparerValeur accepts because it only undoes backslash sequences.
        if (c == QLatin1Char('\\'))
            r += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            r += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            r += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            r += QLatin1String("\\t");
        else
            r += c;
    }
    return r;
}

// The value of a key of the [Desktop Entry] group, escapes undone.
QString ValeurBureau(const QString& fichier, const QString& cle)
{
    QByteArray octets;
    // An unreadable file gives an empty value, as a missing key does.
    if (!LireOctetsFichier(fichier, octets, nullptr, 16 * 1024 * 1024))
        return QString();
    bool groupe = false;
    for (const QString& brute : DecouperLignes(QString::fromUtf8(octets))) {
        const QString ligne = brute.trimmed();
        if (ligne.startsWith(QLatin1Char('['))) {
            // Every group header resets the flag, so keys of groups after [Desktop Entry], such as
            // actions, are ignored.
            groupe = ligne == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype egal = ligne.indexOf(QLatin1Char('='));
        // egal > 0 skips lines that start with '='. The whole left side must equal the key, so
        // localized keys such as Exec[fr] never match. The first matching line wins.
        if (groupe && egal > 0 && ligne.left(egal).trimmed() == cle)
            return DeseparerValeur(ligne.mid(egal + 1).trimmed());
    }
    return QString();
}

QString FichierBureau(const QString& id)
{
    // The first folder holding the id wins, the user's before the system's.
    for (const QString& d : DossiersDonnees()) {
        const QString chemin = d + QStringLiteral("/applications/") + id;
        if (QFileInfo(chemin).isFile())
            return chemin;
    }
    return QString();
}

// The first installed desktop entry that mimeapps.list gives as the type's
// default, else the first the desktop database gives for the type.
QString BureauParDefaut(const QString& typeMime)
{
    // The user's list comes first, then XDG_CONFIG_DIRS (falling back to /etc/xdg), then each data
    // folder's applications list. An id that is listed but not installed is skipped, moving on to
    // the next id and then the next list.
    QStringList listes{ConfigurationUtilisateur() + QStringLiteral("/mimeapps.list")};
    for (const QString& d : CheminsBaseXdg("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")))
        listes.append(d + QStringLiteral("/mimeapps.list"));
    for (const QString& d : DossiersDonnees())
        listes.append(d + QStringLiteral("/applications/mimeapps.list"));
    for (const QString& liste : listes) {
        if (!QFileInfo(liste).isFile())
            continue;
        TCAOIniFile ini(liste);
        // The list is only read here, so autosave is turned off.
        ini.SetAutoSave(false);
        const QString ids = ini.ReadString(QStringLiteral("Default Applications"), typeMime, QString());
        // Values are ';'-separated ids: "a.desktop;b.desktop;" gives two ids, and the trailing
        // empty part is dropped.
        for (const QString& id : ids.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString fichier = FichierBureau(id.trimmed());
            if (!fichier.isEmpty())
                return fichier;
        }
    }
    // No default named: the first program that says it opens the type, as
    // the desktop database lists them (an installed program's own entry).
    for (const QString& d : DossiersDonnees()) {
        const QString cache = d + QStringLiteral("/applications/mimeinfo.cache");
        if (!QFileInfo(cache).isFile())
            continue;
        TCAOIniFile ini(cache);
        ini.SetAutoSave(false);
        const QString ids = ini.ReadString(QStringLiteral("MIME Cache"), typeMime, QString());
        for (const QString& id : ids.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString fichier = FichierBureau(id.trimmed());
            if (!fichier.isEmpty())
                return fichier;
        }
    }
    return QString();
}

// The words of an Exec value before its first field code, as they would run.
bool ProgrammeDeExec(const QString& exec, QString& programme)
{
    // Only %f, %F, %u and %U after whitespace count. Other codes before them stay in the program
    // text.
    static const QRegularExpression code(QStringLiteral("\\s%[fFuU]"));
    const QRegularExpressionMatch m = code.match(exec);
    if (!m.hasMatch()) {
        programme.clear();
        return true;
    }
    // For example, the Exec line "/opt/my app/run" %f keeps "/opt/my app/run" with its quotes. The
    // quotes are then stripped, and each backslash inside drops while the character after it is
    // kept.
    QString avant = exec.left(m.capturedStart()).trimmed();
    if (avant.size() >= 2 && avant.front() == QLatin1Char('"') && avant.back() == QLatin1Char('"')) {
        QString r;
        for (qsizetype i = 1; i + 1 < avant.size(); ++i) {
            if (avant.at(i) == QLatin1Char('\\') && i + 2 < avant.size())
                ++i;
            r += avant.at(i);
        }
        avant = r;
    }
    // %% is undone last, because LigneExecBureau doubles % before quoting.
    avant.replace(QLatin1String("%%"), QLatin1String("%"));
    programme = avant;
    return true;
}

// The icon name of a MIME type, as the icon theme names documents' icons.
QString NomIconeType(const QString& typeMime)
{
    // "application/x-foo" gives "application-x-foo".
    return QString(typeMime).replace(QLatin1Char('/'), QLatin1Char('-'));
}

bool CopierIcone(const QString& source, const QString& dossier, const QString& nom)
{
    QFile f(source);
    // The source must open and the folder must exist before anything is written.
    if (!f.open(QIODevice::ReadOnly) || !QDir().mkpath(dossier))
        return false;
    return EcrireOctetsAtomique(dossier + QLatin1Char('/') + nom, f.readAll());
}

// The program's icons into the user's hicolor theme, at every size and as SVG:
// the application's under the desktop entry's icon name, the documents' under
// the MIME type's. Written again at each association, like the entry.
bool EcrireIcones(const QString& theme, const QString& nomApplication, const QString& nomDocument)
{
    bool ok = true;
    // Each copy is tried even after a failure: the call sits left of && ok, so it is always
    // evaluated, and ok only records that some copy failed.
    for (int taille : TaillesIcones) {
        const QString dossier = theme + QStringLiteral("/%1x%1").arg(taille);
        ok = CopierIcone(CheminIcone(TGenreIcone::Application, taille), dossier + QStringLiteral("/apps"),
                         nomApplication + QStringLiteral(".png"))
             && ok;
        ok = CopierIcone(CheminIcone(TGenreIcone::Document, taille), dossier + QStringLiteral("/mimetypes"),
                         nomDocument + QStringLiteral(".png"))
             && ok;
    }
    // Size 0 is what CheminIcone is asked for the scalable icons, which are written under .svg
    // names.
    ok = CopierIcone(CheminIcone(TGenreIcone::Application, 0), theme + QStringLiteral("/scalable/apps"),
                     nomApplication + QStringLiteral(".svg"))
         && ok;
    ok = CopierIcone(CheminIcone(TGenreIcone::Document, 0), theme + QStringLiteral("/scalable/mimetypes"),
                     nomDocument + QStringLiteral(".svg"))
         && ok;
    return ok;
}

void Actualiser(const char* outil, const QString& dossier)
{
    // Waits up to 30000 ms. The outcome is ignored, so a missing tool leaves the files written and
    // the caches as they were.
    ExecuterEtAttendre(QString::fromLatin1(outil), {dossier}, 30000);
}

} // namespace

QString TypeMimeDeClasse(const QString& classe)
{
    // Class "Foo" gives "application/x-foo"; the package, the icons and the desktop entry all
    // derive their names from the same lower-case class.
    return QStringLiteral("application/x-") + classe.toLower();
}

QString TypeMimeDeExtension(const QString& extension)
{
    // ".txt" and "txt" both give "*.txt", which is compared with each glob without regard to case.
    const QString motif = QStringLiteral("*.") + SansPoint(extension);
    for (const QString& d : DossiersDonnees()) {
        const QDir paquets(d + QStringLiteral("/mime/packages"));
        // Folders are scanned user first, and the files within a folder in name order; the first
        // matching glob ends the search.
        const QStringList fichiers = paquets.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        for (const QString& nom : fichiers) {
            QByteArray octets;
            if (!LireOctetsFichier(paquets.filePath(nom), octets, nullptr, 16 * 1024 * 1024))
                continue;
            QXmlStreamReader xml(octets);
            QString type;
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement)
                    continue;
                // type holds the latest mime-type element, so each glob is credited to the type
                // that encloses it; globs before any mime-type are skipped.
                if (xml.name() == QLatin1String("mime-type"))
                    type = xml.attributes().value(QLatin1String("type")).toString();
                else if (xml.name() == QLatin1String("glob") && !type.isEmpty()
                         && xml.attributes().value(QLatin1String("pattern")).compare(motif, Qt::CaseInsensitive) == 0)
                    return type;
            }
        }
    }
    return QString();
}

bool LireAssociation(const QString& extension, QString& programme)
{
    // Each step must succeed in turn: extension to type, type to desktop file, desktop file to
    // Exec, and Exec to program.
    const QString type = TypeMimeDeExtension(extension);
    if (type.isEmpty())
        return false;
    const QString bureau = BureauParDefaut(type);
    if (bureau.isEmpty())
        return false;
    const QString exec = ValeurBureau(bureau, QStringLiteral("Exec"));
    if (exec.isEmpty())
        return false;
    return ProgrammeDeExec(exec, programme);
}

QString LigneExecBureau(const QString& programme)
{
    // These characters force quoting: whitespace, quotes, backslash and shell metacharacters.
    static const QString reserves = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool guillemets = false;
    for (QChar c : programme)
        if (reserves.contains(c))
            guillemets = true;
    QString p = programme;
    // Percent is doubled first so that a literal % is not read as a field code; ProgrammeDeExec
    // undoes this.
    p.replace(QLatin1String("%"), QLatin1String("%%"));
    if (guillemets) {
        QString q;
        for (QChar c : p) {
            // Inside the double quotes only these four characters get a backslash. For example,
            // /opt/my app/run gives "/opt/my app/run" %f.
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                q += QLatin1Char('\\');
            q += c;
        }
        p = QLatin1Char('"') + q + QLatin1Char('"');
    }
    return p + QStringLiteral(" %f");
}

bool EcrireAssociation(const QString& extension, const QString& classe, const QString& programme,
                       const QString& description)
{
    const QString type = TypeMimeDeClasse(classe);
    const QString donnees = DonneesUtilisateur();
    bool ok = true;

    // The MIME package.
    QByteArray paquet;
    {
        // The writer lives in its own block and the document is ended inside it, so paquet is
        // complete before it is read below.
        QXmlStreamWriter xml(&paquet);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("mime-info"));
        xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
        xml.writeStartElement(QStringLiteral("mime-type"));
        xml.writeAttribute(QStringLiteral("type"), type);
        xml.writeTextElement(QStringLiteral("comment"), description);
        xml.writeEmptyElement(QStringLiteral("icon"));
        // An attribute written after writeEmptyElement belongs to that empty element, and the same
        // holds for glob below.
        xml.writeAttribute(QStringLiteral("name"), NomIconeType(type));
        xml.writeEmptyElement(QStringLiteral("glob"));
        xml.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.") + SansPoint(extension));
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndDocument();
    }
    const QString dossierMime = donnees + QStringLiteral("/mime");
    // The package is named after the lower-case class, so writing again for the same class
    // replaces the file rather than adding a second one.
    ok = QDir().mkpath(dossierMime + QStringLiteral("/packages"))
         && EcrireOctetsAtomique(dossierMime + QStringLiteral("/packages/") + classe.toLower() + QStringLiteral(".xml"),
                                 paquet)
         && ok;

    // The icons the entry and the type name.
    ok = EcrireIcones(donnees + QStringLiteral("/icons/hicolor"), classe.toLower(), NomIconeType(type)) && ok;

    // The desktop entry.
    const QString dossierApplications = donnees + QStringLiteral("/applications");
    // Exec passes through LigneExecBureau's quoting and then the string escaping, so each
    // backslash the quoting added is doubled in the file; ValeurBureau undoes the outer level when
    // reading back. Icon matches the name EcrireIcones gives the application icons.
    const QStringList lignes{
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=") + EchapperValeur(classe),
        QStringLiteral("Comment=") + EchapperValeur(description),
        QStringLiteral("Exec=") + EchapperValeur(LigneExecBureau(programme)),
        QStringLiteral("Icon=") + classe.toLower(),
        QStringLiteral("Terminal=false"),
        QStringLiteral("MimeType=") + type + QLatin1Char(';'),
        QStringLiteral("Categories=Science;Electronics;Engineering;"),
    };
    // The file name is the same id that the mimeapps.list default names below.
    ok = QDir().mkpath(dossierApplications)
         && EcrireOctetsAtomique(dossierApplications + QLatin1Char('/') + IdBureau(classe),
                                 (lignes.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8())
         && ok;

    // The user's default application for the type: our lines only, the rest
    // of the user's file as it was.
    const QString configuration = ConfigurationUtilisateur();
    ok = QDir().mkpath(configuration)
         && EcrireDefautListeApplications(configuration + QStringLiteral("/mimeapps.list"), type, IdBureau(classe))
         && ok;

    // The tools run once every file is written; whatever they report, ok reflects only the writes.
    Actualiser("update-mime-database", dossierMime);
    Actualiser("update-desktop-database", dossierApplications);
    return ok;
}

bool IsUtilisateurAdmin()
{
    // The effective uid is tested, so a set-user-id root program counts as administrator.
    return ::geteuid() == 0;
}

QString NomCompteUtilisateur()
{
    // sysconf can report no limit; 16384 bytes is used then.
    long taille = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    if (taille <= 0)
        taille = 16384;
    std::vector<char> tampon(static_cast<std::size_t>(taille));
    passwd entree{};
    passwd* trouve = nullptr;
    // The buffer grows while the entry does not fit in it, within reason.
    while (::getpwuid_r(::getuid(), &entree, tampon.data(), tampon.size(), &trouve) == ERANGE
           && tampon.size() < (std::size_t{1} << 20))
        tampon.resize(tampon.size() * 2);
    // trouve stays null when there is no entry or when the buffer never fit within 1 MiB, which
    // gives an empty name.
    return trouve && trouve->pw_name ? QString::fromLocal8Bit(trouve->pw_name) : QString();
}
