/*
 * Turns the program's arguments into a TLigneCommande. The zendral switch and everything after it
 * are split off by hand, and the rest goes through QCommandLineParser, which yields error, help or
 * version text or the positional documents. Each document is refused outright when
 * ArgumentsIllisibles listed it, otherwise checked by RaisonDocumentRefuse, and kept as an
 * absolute path when accepted. OptionTelleQuelle recovers an unknown option's dashes for the error
 * message, and MessageRefus turns the refusal lines into one message.
 */
#include "core/foundation/lignecommande.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

const QString CommutateurZendral = QStringLiteral("zendral");

// The unknown option ANom as the user typed it, its dashes kept: the parser
// names it without them, and "-tiret.qv5" told as "tiret.qv5" hides both
// what went wrong and the file the user meant. Empty when not found.
QString OptionTelleQuelle(const QStringList& AArguments, const QString& ANom)
{
    // The loop starts at 1 to skip the program, stops at "--" because everything after it is
    // positional, and treats a lone "-" as no option. At most two leading dashes are stripped from
    // the part before "=", so "--taille=3" compares as "taille" and "-tiret.qv5" as "tiret.qv5".
    for (qsizetype i = 1; i < AArguments.size(); ++i) {
        const QString& a = AArguments[i];
        if (a == QLatin1String("--"))
            break;
        if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-"))
            continue;
        const QString ecrite = a.section(QLatin1Char('='), 0, 0);
        qsizetype tirets = 0;
        while (tirets < 2 && tirets < ecrite.size() && ecrite[tirets] == QLatin1Char('-'))
            ++tirets;
        if (ecrite.mid(tirets) == ANom)
            return ecrite;
    }
    return QString();
}

} // namespace

QString RaisonDocumentRefuse(const QString& AChemin)
{
    const QFileInfo f(AChemin);
    if (!f.exists())
        return QStringLiteral("fichier introuvable");
    if (f.isDir())
        return QStringLiteral("c'est un dossier, pas un document");
    if (!f.isFile())
        return QStringLiteral("ce n'est pas un fichier ordinaire");
    // The kind is checked before readability, so an unreadable file of the wrong kind is reported
    // by its kind. The suffix is what follows the last dot, compared in any case: "Plan.QV5"
    // passes, and "plan.qv5.bak" gets the .bak reason.
    if (f.suffix().compare(QLatin1String("qv5"), Qt::CaseInsensitive) != 0) {
        // The program's own other files are named as the program names them:
        // the system only knows them as plain text.
        static const struct {
            QLatin1String extension;
            const char* genre;
        } propres[] = {
            {QLatin1String("qm5"), "c'est un modèle de document Qorvela (.qm5), pas un document (.qv5) : "
                                   "« Fichier > Ouvrir » l'ouvre"},
            {QLatin1String("qvb"), "c'est un bloc Qorvela (.qvb), pas un document (.qv5)"},
            {QLatin1String("xsy"), "c'est un symbole Qorvela (.xsy), pas un document (.qv5)"},
            {QLatin1String("bak"), "c'est une copie de sauvegarde (.bak), pas un document (.qv5) : "
                                   "« Fichier > Ouvrir » l'ouvre"},
        };
        for (const auto& p : propres)
            if (f.suffix().compare(p.extension, Qt::CaseInsensitive) == 0)
                return QString::fromUtf8(p.genre);
        // The extension decides, as for the documents the running program
        // accepts; the MIME database only names what the file is instead.
        const QMimeType type = QMimeDatabase().mimeTypeForFile(f);
        // A default MIME type names nothing useful, so in that case only the generic refusal is
        // given.
        const QString nom = type.isValid() && !type.isDefault() ? type.comment() : QString();
        return nom.isEmpty() ? QStringLiteral("ce n'est pas un document Qorvela (.qv5)")
                             : QStringLiteral("ce n'est pas un document Qorvela (.qv5) mais « %1 »").arg(nom);
    }
    if (!f.isReadable())
        return QStringLiteral("lecture interdite");
    return QString();
}

QString MessageRefus(const QStringList& ARefus)
{
    if (ARefus.isEmpty())
        return QString();
    return (ARefus.size() == 1 ? QStringLiteral("Ce fichier de la ligne de commande n'est pas ouvert :\r")
                               : QStringLiteral("Ces fichiers de la ligne de commande ne sont pas ouverts :\r"))
           + ARefus.join(QLatin1Char('\r'));
}

QStringList ArgumentsIllisibles(int AArgc, const char* const* AArgv)
{
    QStringList r;
    for (int i = 1; i < AArgc; ++i) {
        const QByteArray octets(AArgv[i]);
        const QString texte = QFile::decodeName(octets);
        // A name whose bytes do not survive decoding and re-encoding would name another file. It
        // is kept in its decoded form, which is the form positional arguments are compared with in
        // LireLigneCommande.
        if (QFile::encodeName(texte) != octets)
            r << texte;
    }
    return r;
}

TLigneCommande LireLigneCommande(const QStringList& AArguments, const QString& AVersion,
                                 const QStringList& AIllisibles)
{
    TLigneCommande r;
    // The simulator's arguments follow the switch: they are not ours to read.
    QStringList nos = AArguments;
    // The help writes it "--zendral": both forms are the switch.
    for (qsizetype i = 1; i < AArguments.size(); ++i)
        if (AArguments[i].compare(QLatin1Char('-') + CommutateurZendral, Qt::CaseInsensitive) == 0
            || AArguments[i].compare(QStringLiteral("--") + CommutateurZendral, Qt::CaseInsensitive) == 0) {
            r.Zendral = true;
            r.ApresZendral = AArguments.mid(i + 1);
            nos = AArguments.mid(0, i);
            break;
        }

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Qorvela, éditeur de schémas électroniques."));
    // "-zendral" is written with one dash, as ever.
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption aide(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Affiche cette aide."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Affiche la version."));
    p.addOption(aide);
    p.addOption(version);
    // Declared so that the help lists it; the scan above has already removed the switch before
    // parsing.
    p.addOption(QCommandLineOption(CommutateurZendral, QStringLiteral("Ecrit le circuit des documents nommés et lance le "
                                                               "simulateur Zendral avec les arguments qui suivent.")));
    p.addPositionalArgument(QStringLiteral("documents"), QStringLiteral("Les documents (.qv5) à ouvrir."),
                            QStringLiteral("[documents...]"));
    const QString programme = AArguments.isEmpty() ? QStringLiteral("qorvela") : QFileInfo(AArguments[0]).fileName();
    // nos is empty only when AArguments is, and the parser expects a program name first.
    if (!p.parse(nos.isEmpty() ? QStringList{programme} : nos)) {
        r.Action = TLigneCommande::lcErreur;
        // Only the first unknown option is reported. When it is not found as typed, inconnue stays
        // empty and the parser's own error text is shown instead.
        const QString inconnue = p.unknownOptionNames().isEmpty()
                                     ? QString()
                                     : OptionTelleQuelle(nos, p.unknownOptionNames().constFirst());
        // A name with an extension, or that of a file there, is likely a
        // document's: how to open it is said too.
        const bool fichier = inconnue.contains(QLatin1Char('.')) || QFileInfo::exists(inconnue);
        // For "qorvela -tiret.qv5" this gives "Option inconnue « -tiret.qv5 »", then the hint
        // "qorvela -- -tiret.qv5", then the help line.
        r.Texte = inconnue.isEmpty()
                      ? QStringLiteral("%1: %2\n« %1 --help » donne les options.\n").arg(programme, p.errorText())
                      : QStringLiteral("%1: Option inconnue « %2 ».\n").arg(programme, inconnue)
                            + (fichier ? QStringLiteral("Un document dont le nom commence par « - » s'ouvre après "
                                                        "« -- », qui termine les options : %1 -- %2\n")
                                             .arg(programme, inconnue)
                                       : QString())
                            + QStringLiteral("« %1 --help » donne les options.\n").arg(programme);
        return r;
    }
    // Help wins when both help and version are asked for, and neither looks at the documents.
    if (p.isSet(aide)) {
        r.Action = TLigneCommande::lcAide;
        r.Texte = p.helpText();
        return r;
    }
    if (p.isSet(version)) {
        r.Action = TLigneCommande::lcVersion;
        r.Texte = QStringLiteral("Qorvela ") + AVersion + QLatin1Char('\n');
        return r;
    }
    for (const QString& a : p.positionalArguments()) {
        // An unreadable name is refused before any file test, because testing it would look at
        // another file than the one meant.
        const QString raison = AIllisibles.contains(a)
                                   ? QStringLiteral("son nom n'est pas écrit en UTF-8, il ne peut être lu tel quel")
                                   : RaisonDocumentRefuse(a);
        if (!raison.isEmpty()) {
            r.Refus << QStringLiteral("« %1 » : %2").arg(a, raison);
            continue;
        }
        // Each refused argument gets its own line even when repeated, while accepted ones are
        // stored once by absolute path, in the position of their first mention.
        const QString chemin = QFileInfo(a).absoluteFilePath();
        if (!r.Documents.contains(chemin))
            r.Documents << chemin;
    }
    return r;
}
