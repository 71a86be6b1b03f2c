/*
 * Reads the distribution, the kernel and the processor: each Lire function opens a file or calls
 * uname and passes the text to the matching Analyser parser, which touches no system state.
 * Results carry `lu` so that a caller tells "could not be read" from "read but empty".
 */
#include "core/platform/systeminfo.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>

#include <sys/utsname.h>

namespace {

QString LireFichierTexte(const QString& chemin, bool* ok)
{
    QFile f(chemin);
    *ok = f.open(QIODevice::ReadOnly);
    if (!*ok)
        return QString();
    return QString::fromUtf8(f.readAll());
}

QString SansGuillemets(QString valeur)
{
    valeur = valeur.trimmed();
    // Quotes are taken off only when both ends hold the same quote character: "'x'" gives x, a
    // lone quote stays as it is.
    if (valeur.size() >= 2 && (valeur.front() == QLatin1Char('"') || valeur.front() == QLatin1Char('\''))
        && valeur.back() == valeur.front()) {
        valeur = valeur.mid(1, valeur.size() - 2);
        valeur.replace(QLatin1String("\\\""), QLatin1String("\""));
        valeur.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    }
    return valeur;
}

} // namespace

SystemRelease AnalyserOsRelease(const QString& texte)
{
    SystemRelease r;
    // Set even for an empty text: the callers parse only a file they could open.
    r.lu = true;
    QString joli;
    for (const QString& brute : texte.split(QLatin1Char('\n'))) {
        const QString ligne = brute.trimmed();
        if (ligne.isEmpty() || ligne.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype egal = ligne.indexOf(QLatin1Char('='));
        // Skips lines with no "=" or an empty key; a key given twice keeps its last value.
        if (egal <= 0)
            continue;
        const QString cle = ligne.left(egal);
        const QString valeur = SansGuillemets(ligne.mid(egal + 1));
        if (cle == QLatin1String("NAME"))
            r.nom = valeur;
        else if (cle == QLatin1String("VERSION_ID"))
            r.version = valeur;
        else if (cle == QLatin1String("PRETTY_NAME"))
            joli = valeur;
    }
    if (r.nom.isEmpty())
        r.nom = QStringLiteral("Linux");
    // With NAME=Debian, VERSION_ID=12 and no PRETTY_NAME this gives "Debian 12".
    r.nomComplet = !joli.isEmpty() ? joli
                   : r.version.isEmpty() ? r.nom
                                         : r.nom + QLatin1Char(' ') + r.version;
    return r;
}

SystemRelease LireOsRelease()
{
    // The first file that opens wins, even when it is empty; neither readable leaves `lu` false.
    for (const char* chemin : {"/etc/os-release", "/usr/lib/os-release"}) {
        bool ok = false;
        const QString texte = LireFichierTexte(QString::fromLatin1(chemin), &ok);
        if (ok)
            return AnalyserOsRelease(texte);
    }
    return SystemRelease();
}

KernelVersion AnalyserVersionNoyau(const QString& release)
{
    // "6.1.0-18-amd64" gives 6, 1, 0 and "18-amd64"; "5.15" gives a revision of 0 and an empty
    // rest.
    static const QRegularExpression forme(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?[.+\\-_~]?(.*)$"));
    KernelVersion v;
    const QRegularExpressionMatch m = forme.match(release.trimmed());
    if (!m.hasMatch())
        return v;
    bool ok = false;
    v.majeure = m.captured(1).toInt(&ok);
    // Fails only for a major number too large for an int, leaving `lu` false.
    if (!ok)
        return v;
    // A missing minor or revision is an empty capture, which toInt turns into 0.
    v.mineure = m.captured(2).toInt();
    v.revision = m.captured(3).toInt();
    v.suite = m.captured(4);
    v.lu = true;
    return v;
}

KernelVersion LireVersionNoyau()
{
    utsname u {};
    if (::uname(&u) != 0)
        return KernelVersion();
    return AnalyserVersionNoyau(QString::fromLocal8Bit(u.release));
}

QString AnalyserNomProcesseur(const QString& cpuinfo)
{
    // In order of preference: x86 gives "model name", ARM "Processor" or
    // "Hardware", MIPS "cpu model".
    static const char* const cles[] = {"model name", "Processor", "cpu model", "Hardware"};
    // One slot per key, holding the first value seen for it; the slots are then searched in the
    // order of `cles`, so "model name" wins even when "Hardware" comes earlier in the text.
    QString trouves[std::size(cles)];
    for (const QString& ligne : cpuinfo.split(QLatin1Char('\n'))) {
        const qsizetype deux = ligne.indexOf(QLatin1Char(':'));
        if (deux <= 0)
            continue;
        const QString cle = ligne.left(deux).trimmed();
        const QString valeur = ligne.mid(deux + 1).trimmed();
        // "processor : 0" is a number on x86, not a name.
        bool nombre = false;
        // A numeric value is skipped for every key, not only "processor".
        valeur.toInt(&nombre);
        if (valeur.isEmpty() || nombre)
            continue;
        for (size_t i = 0; i < std::size(cles); ++i)
            if (trouves[i].isEmpty() && cle.compare(QLatin1String(cles[i]), Qt::CaseInsensitive) == 0)
                trouves[i] = valeur;
    }
    for (const QString& t : trouves)
        if (!t.isEmpty())
            return t;
    return QString();
}

QString LireNomProcesseur()
{
    bool ok = false;
    const QString texte = LireFichierTexte(QStringLiteral("/proc/cpuinfo"), &ok);
    return ok ? AnalyserNomProcesseur(texte) : QString();
}

QString ArchitectureSysteme()
{
    return QSysInfo::currentCpuArchitecture();
}

bool Systeme64Bits()
{
    // True for any architecture name containing "64", such as "x86_64" or "arm64"; "i386" gives
    // false.
    return QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"));
}
