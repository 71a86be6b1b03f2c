/*
 * Path, file and launch helpers for paths that may still carry Windows-style backslashes.
 * CheminFichierSysteme maps a stored path onto the one the file system has by matching each
 * missing component case-insensitively, and almost every other function passes its input through
 * it before testing or opening anything. On top of it sit checks that warn the user (existence,
 * second opening, read-only folders), a guarded folder deletion, path shortening for display,
 * library date lookups and searches in the command-line arguments. Further helpers launch
 * programs, documents, links and help, and save and restore a window's position in an ini file.
 * The help viewer fallback is kept in g_visionneuseAide, and the launch functions write the
 * globals ParametresLancement and TexteLancement.
 */
#include "core/foundation/files.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/options.h"
#include "core/foundation/texts.h"
#include "core/foundation/textsdates.h"
#include "core/platform/adressemailto.h"
#include "core/platform/exceptions.h"
#include "core/platform/fileoperation.h"
#include "core/platform/inifile.h"
#include "core/platform/messages.h"
#include "core/platform/process.h"
#include "core/platform/systemfolders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

#include <cerrno>

namespace {

// Lines of the user messages are separated by a lone carriage return, and every message here
// builds its line breaks from this value.
const QString RetourLigne = QStringLiteral("\r");

bool EstSeparateur(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// The name between a double quote and a blank on each side.
QString NomEntreGuillemets(const QString& nom)
{
    return QStringLiteral("\" ") + nom + QStringLiteral(" \"");
}

// The folder part of a path, with its final separator.
QString DossierDe(const QString& chemin)
{
    // Scans back to the last '/' or '\': "a/b\c.txt" gives "a/b\". A path with no separator gives
    // an empty folder, so NomDe then returns the whole path.
    for (qsizetype i = chemin.size() - 1; i >= 0; --i)
        if (EstSeparateur(chemin.at(i)))
            return chemin.left(i + 1);
    return QString();
}

QString NomDe(const QString& chemin)
{
    return chemin.mid(DossierDe(chemin).size());
}

QStringList ArgumentsDuProgramme()
{
    return QCoreApplication::instance() ? QCoreApplication::arguments().mid(1) : QStringList();
}

QString SansSeparateurFinal(QString dossier)
{
    // Always keeps at least one character, so "/" stays "/" while "dir//" becomes "dir".
    while (dossier.size() > 1 && EstSeparateur(dossier.back()))
        dossier.chop(1);
    return dossier;
}

// A program named by a setting or by a folder of the program, as the gate
// takes it: an absolute path as the file system writes it, or a bare name
// for the PATH. Empty when it is neither, or names no program: a relative
// path would be read from the current folder.
QString ProgrammeSysteme(const QString& programme)
{
    QString p = programme;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The backslash-free copy decides only whether the path is absolute. In that case the original
    // text goes through CheminFichierSysteme, so a file whose name really holds a backslash is
    // still found; any other text goes to CheminProgramme with '/' separators.
    return CheminProgramme(p.startsWith(QLatin1Char('/')) ? CheminFichierSysteme(programme) : p);
}

// The canonical form of an existing folder, empty when it does not exist.
QString Canonique(const QString& dossier)
{
    if (dossier.isEmpty())
        return QString();
    const QFileInfo info(CheminFichierSysteme(dossier));
    // canonicalFilePath resolves links and "..", so two spellings of one folder compare equal; the
    // containment tests of SupprimerDossier depend on this.
    return info.isDir() ? info.canonicalFilePath() : QString();
}

bool Dessous(const QString& cible, const QString& racine)
{
    if (racine.isEmpty())
        return false;
    // A '/' is added to the root before the prefix test, so "/data2" is not under "/data". A
    // folder is not under itself: "/data/" with root "/data" gives false. Both arguments are
    // expected in canonical form.
    const QString base = racine.endsWith(QLatin1Char('/')) ? racine : racine + QLatin1Char('/');
    return cible.startsWith(base) && cible.size() > base.size();
}

} // namespace

QString CheminFichierSysteme(const QString& chemin)
{
    // Here "\\" is a character of a name like any other: a file whose name
    // holds one, and that exists as given, is that file. Only a name that is
    // not there is read as a stored Windows path.
    if (chemin.contains(QLatin1Char('\\')) && QFileInfo::exists(chemin))
        return chemin;
    QString p = chemin;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An existing path, like the empty one, is returned in its '/' form without any lookup.
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;
    const bool absolu = p.startsWith(QLatin1Char('/'));
    const bool finSeparateur = p.endsWith(QLatin1Char('/'));
    // SkipEmptyParts merges doubled separators, so "a//b" is looked up as "a/b". The rebuild
    // starts from "/" for an absolute path, or from the current folder otherwise.
    const QStringList parties = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString courant = absolu ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parties.size(); ++i) {
        const QString& partie = parties.at(i);
        QString candidat = courant + partie;
        // A component that exists as written is kept as is. Only a missing one leads to a listing
        // of its folder, where the first case-insensitive match in name order wins: "Lib/SYM.ini",
        // with a folder "lib" holding "Sym.ini", gives "lib/Sym.ini".
        if (!QFileInfo::exists(candidat)) {
            const QDir dossier(courant.isEmpty() ? QStringLiteral(".") : courant);
            const QStringList noms = dossier.entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                       | QDir::NoDotAndDotDot, QDir::Name);
            qsizetype trouve = -1;
            for (qsizetype j = 0; j < noms.size() && trouve < 0; ++j)
                if (noms.at(j).compare(partie, Qt::CaseInsensitive) == 0)
                    trouve = j;
            // When some component has no match at all, the whole input is returned in its '/'
            // form, not the partly corrected path.
            if (trouve < 0)
                return p;
            candidat = courant + noms.at(trouve);
        }
        courant = candidat;
        // A '/' is put back between components, and at the end only when the input ended with one.
        if (i + 1 < parties.size() || finSeparateur)
            courant += QLatin1Char('/');
    }
    return courant;
}

namespace {

// True when the file, or the folder, exists; the user is told otherwise.
bool VerifierExiste(const QString& chemin, bool dossier)
{
    if (!chemin.isEmpty()) {
        const QFileInfo info(CheminFichierSysteme(chemin));
        if (dossier ? info.isDir() : info.isFile())
            return true;
    }
    // Something there that is no file (a device, a pipe, a socket, a folder)
    // is told as such: "introuvable" would send the user looking for it. The
    // test reads no byte of it, so a pipe with no writer cannot hold it up.
    const QFileInfo info(CheminFichierSysteme(chemin));
    // There are three messages: empty path, something present that is not a regular file (only
    // when a file was asked for), or not found. A folder path that meets a file therefore gets the
    // not-found text.
    if (chemin.isEmpty())
        AfficherAvertissement(dossier ? QStringLiteral("Aucun dossier défini ( Texte vide ).")
                                      : QStringLiteral("Aucun fichier défini ( Texte vide )."));
    else if (!dossier && info.exists())
        AfficherAvertissement(NomEntreGuillemets(chemin) + RetourLigne + RetourLigne
                              + (info.isDir() ? QStringLiteral("C'est un dossier, pas un fichier")
                                              : QStringLiteral("Ce n'est pas un fichier ordinaire (périphérique, "
                                                               "tube ou socket): il ne peut pas être ouvert"))
                              + QLatin1Char('.'));
    else
        AfficherAvertissement(NomEntreGuillemets(chemin) + RetourLigne + RetourLigne
                              + (dossier ? QStringLiteral("Ce dossier est introuvable")
                                         : QStringLiteral("Ce fichier est introuvable"))
                              + QLatin1Char('.'));
    return false;
}

} // namespace

QString CheminFichierDuDocument(const QString& nom, const QString& document)
{
    const QString systeme = CheminFichierSysteme(nom);
    // An absolute name is returned as the system has it.
    if (QFileInfo(systeme).isAbsolute())
        return systeme;
    // The document's folder as the system has it: a "\\" of its own name
    // is no separator.
    const QFileInfo doc(CheminFichierSysteme(document));
    // Otherwise only the last component of nom is looked for beside the document: "sub\part.lib"
    // with document "/p/a.sch" gives "/p/part.lib". The result is empty when the document is empty
    // or relative, or when nom ends with a separator.
    const QString seul = NomDe(nom);
    if (document.isEmpty() || !doc.isAbsolute() || seul.isEmpty())
        return QString();
    return CheminFichierSysteme(QDir::cleanPath(doc.path()) + QLatin1Char('/') + seul);
}

bool VerifierFichierExiste(const QString& fichier)
{
    return VerifierExiste(fichier, false);
}

bool VerifierDossierExiste(const QString& dossier)
{
    return VerifierExiste(dossier, true);
}

namespace {

// The question of a file opened a second time; AOu says where it is open.
bool RefuserSecondeOuverture(const QString& fichier, const QString& AOu)
{
    const QString texte = NomEntreGuillemets(fichier) + RetourLigne + RetourLigne
                          + QStringLiteral("Ce fichier est déjà ouvert") + AOu + QLatin1Char('.') + RetourLigne
                          + RetourLigne + QStringLiteral("Il est déconseillé d'ouvrir 2 fois le même fichier")
                          + QLatin1Char('.') + RetourLigne + QStringLiteral("Certaines modifications peuvent être perdues")
                          + QLatin1Char('.') + RetourLigne + QStringLiteral("( ")
                          + QStringLiteral("le dernier fichier sauvé écrasant l'autre") + QStringLiteral("...")
                          + QStringLiteral(" )") + RetourLigne + RetourLigne + QStringLiteral("Poursuivre  ?");
    // True means the user answered No and the caller must not open the file; Yes, or any other
    // answer, gives false.
    return AfficherMessage(texte, mtConfirmation, mbYesNo) == mrNo;
}

} // namespace

bool FichierDejaOuvert(const QStringList& fichiersOuverts, const QString& fichier, Qt::CaseSensitivity casse)
{
    // True only when the list holds the file, compared with the given case sensitivity, and the
    // user declines to continue.
    if (!fichiersOuverts.contains(fichier, casse))
        return false;
    return RefuserSecondeOuverture(fichier, QString());
}

bool FichierOuvertAilleurs(const QString& fichier)
{
    return RefuserSecondeOuverture(fichier, QStringLiteral(" dans un autre Qorvela lancé"));
}

bool DossierInscriptible(const QString& dossier)
{
    // A uniquely named file, made exclusively, so that a file left behind by
    // someone else, or another program probing at the same time, changes nothing.
    QString d = CheminFichierSysteme(dossier);
    if (d.isEmpty() || !QFileInfo(d).isDir())
        return false;
    // The trailing '/' makes the pattern land inside the folder.
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    QTemporaryFile essai(d + QStringLiteral("chk-XXXXXX.tmp"));
    // The probe file is removed when essai goes out of scope, so a successful test leaves nothing
    // behind.
    return essai.open();
}

bool DossierLectureSeule(const QString& dossier, bool avertir)
{
    // Any folder refused by DossierInscriptible counts as read-only, a missing or empty one
    // included.
    if (DossierInscriptible(dossier))
        return false;
    if (avertir)
        AfficherAvertissement(TexteDossierLectureSeule(dossier));
    return true;
}

QString TexteDossierLectureSeule(const QString& dossier)
{
    return dossier + QStringLiteral(": ") + RetourLigne + RetourLigne + QStringLiteral("Ce dossier est en lecture seule")
           + QLatin1Char('.') + RetourLigne + QStringLiteral("La sauvegarde du fichier ne peut être réalisée.");
}

QString DossierDuFichier(const QString& fichier)
{
    return DossierDe(fichier);
}

bool DossierFichierInscriptible(const QString& fichier, bool avertir)
{
    // The folder is cut from the raw text. A name with no separator gives an empty folder, which
    // DossierInscriptible refuses, so that file's folder is reported read-only.
    return !DossierLectureSeule(DossierDe(fichier), avertir);
}

bool DossierExistantInscriptible(const QString& dossier)
{
    return QFileInfo(CheminFichierSysteme(dossier)).isDir() && DossierInscriptible(dossier);
}

bool CheminReseau(const QString& chemin)
{
    // Two leading backslashes, or two leading slashes, count as a network path.
    return chemin.startsWith(QLatin1String("\\\\")) || chemin.startsWith(QLatin1String("//"));
}

void AjouterAntislash(QString& dossier)
{
    // Appends '/' unless the text is empty, which must not turn into the root, or already ends
    // with either separator.
    if (!dossier.isEmpty() && !EstSeparateur(dossier.back()))
        dossier += QLatin1Char('/');
}

void SupprimerAntislash(QString& dossier)
{
    // A lone separator is left as is.
    if (dossier.size() > 1 && EstSeparateur(dossier.back()))
        dossier.chop(1);
}

bool SupprimerDossier(const QString& dossier, int& codeErreur)
{
    codeErreur = 0;
    const QString cible = Canonique(dossier);
    // A blank input, or one that exists but is no folder, gives EACCES. A missing folder returns
    // false with code 0.
    if (dossier.trimmed().isEmpty() || (cible.isEmpty() && QFileInfo::exists(CheminFichierSysteme(dossier)))) {
        codeErreur = EACCES;
        return false;
    }
    if (cible.isEmpty())
        return false; // a missing folder: nothing to delete

    // Never the root, the home folder or a folder above it.
    const QString maison = QDir(QDir::homePath()).canonicalPath();
    // The root, the home folder and every folder above home are refused: with home "/home/u",
    // "/home" is refused because home lies under it.
    const bool interdit = cible == QLatin1String("/") || cible == maison || Dessous(maison, cible);
    // Only inside the data, settings and library folders; a library folder
    // itself may go (a downloaded library replaces it), the data folder may not.
    const QString donnees = Canonique(DossierDonneesCommun());
    const QString bibliotheques[] = {DossierCAO.QV_RepSym1, DossierCAO.QV_RepSym2, DossierCAO.QV_RepSym3,
                                     DossierCAO.PN_RepEmp1, DossierCAO.PN_RepEmp2, DossierCAO.PN_RepEmp3};
    // The target is permitted strictly under the data or settings folder, or equal to or under a
    // library folder. A library folder is skipped when it is missing, is the data folder or above
    // it, or is home or above it, so a library set to "/home/u" opens nothing.
    bool permis = Dessous(cible, donnees) || Dessous(cible, Canonique(DossierFichiersIni(2)));
    for (const QString& b : bibliotheques) {
        const QString c = Canonique(b);
        if (c.isEmpty() || c == donnees || Dessous(donnees, c) || c == maison || Dessous(maison, c))
            continue;
        if (cible == c || Dessous(cible, c))
            permis = true;
    }
    if (interdit || !permis) {
        codeErreur = EACCES;
        return false;
    }
    // The deletion is silent and asks no confirmation. Success needs Execute to succeed and the
    // operation not to be aborted; codeErreur takes the operation's code either way.
    TShFileOP operation;
    operation.Operation = shDelete;
    operation.Options = {shSilent, shNoConfirmation};
    operation.FilesList = {cible};
    const bool ok = operation.Execute();
    codeErreur = operation.CodeErreur();
    return ok && !operation.Aborted();
}

QString AbregerChemin(const QString& chemin)
{
    // Keeps everything up to the first separator after any leading ones, plus everything from the
    // last separator on: "/home/u/docs/x.txt" gives "/home/.../x.txt". With a single separator
    // both ends meet: "a/b" gives "a/.../b". Text with no separator past the leading ones is
    // returned unchanged.
    qsizetype debut = 0;
    while (debut < chemin.size() && EstSeparateur(chemin.at(debut)))
        ++debut;
    qsizetype premier = -1;
    for (qsizetype i = debut; i < chemin.size() && premier < 0; ++i)
        if (EstSeparateur(chemin.at(i)))
            premier = i;
    qsizetype dernier = -1;
    for (qsizetype i = chemin.size() - 1; i >= 0 && dernier < 0; --i)
        if (EstSeparateur(chemin.at(i)))
            dernier = i;
    if (premier < 0 || dernier < 0)
        return chemin;
    return chemin.left(premier + 1) + QStringLiteral("...") + chemin.mid(dernier);
}

QString AbregerChemin50(const QString& chemin)
{
    return chemin.size() > 50 ? AbregerChemin(chemin) : chemin;
}

QString AbregerChemin40(const QString& dossier)
{
    if (dossier.size() <= 40)
        return dossier;
    // For a folder ending in a separator, AbregerChemin stops at that trailing separator, so the
    // last folder name is added back from sansFin with the original separator. A 49-character
    // "/home/user/projects/a/very-long-folder-name-here/" gives
    // "/home/.../very-long-folder-name-here/".
    const QString sansFin = SansSeparateurFinal(dossier);
    const QString separateur = EstSeparateur(dossier.back()) ? QString(dossier.back()) : QStringLiteral("/");
    return AbregerChemin(dossier) + NomDe(sansFin) + separateur;
}

void AjouterSousDossiers(QStringList& liste, const QString& dossier)
{
    if (dossier.isEmpty())
        return;
    const QDir d(CheminFichierSysteme(dossier));
    if (!d.exists())
        return;
    // The added paths keep the caller's spelling of dossier rather than the system one. Entries
    // starting with '.' are dropped even though hidden ones are listed, and names are sorted
    // case-insensitively.
    QString base = dossier;
    AjouterAntislash(base);
    const QStringList noms = d.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& nom : noms)
        if (!nom.startsWith(QLatin1Char('.')))
            liste.append(base + nom);
}

void AjouterSousDossiersOptions(QStringList& liste)
{
    // Only the three PN_RepEmp folders are scanned; an empty or missing one adds nothing.
    AjouterSousDossiers(liste, DossierCAO.PN_RepEmp1);
    AjouterSousDossiers(liste, DossierCAO.PN_RepEmp2);
    AjouterSousDossiers(liste, DossierCAO.PN_RepEmp3);
}

QString DateDossier(const QString& dossier)
{
    const QFileInfo info(CheminFichierSysteme(dossier));
    if (dossier.isEmpty() || !info.isDir())
        return QString();
    return FormaterDateHeure(DossierCAO.FormatDate, info.lastModified());
}

void LireDateBibliotheque(const QString& racine, QString nom, bool& absent, QString& date)
{
    SupprimerAntislash(nom);
    // The version file sits inside the library folder under the library's own name: racine
    // "/libs/" with nom "Res/" reads "/libs/Res/Res.ini". A missing file or key yields the default
    // date; absent reports only a missing file.
    const QString fichier = racine + nom + QLatin1Char('/') + nom + QStringLiteral(".ini");
    const QString systeme = CheminFichierSysteme(fichier);
    absent = !QFileInfo(systeme).isFile();
    TCAOIniFile ini(systeme);
    ini.SetAutoSave(false);
    date = ini.ReadString(QStringLiteral("version"), QStringLiteral("date"), QStringLiteral("16/11/2020"));
}

void DateBibliotheque(const QString& racine, const QString& nom, TInfoDate& source, QString& date)
{
    bool absent = false;
    LireDateBibliotheque(racine, nom, absent, date);
    source = idINI;
    // With no ini file, the date comes from the folder's modification time and the source becomes
    // idDOS. An ini without the key still counts as idINI with the default date.
    if (absent) {
        source = idDOS;
        date = DateDossier(racine + nom);
    }
}

bool DossierAbsent(const QString& legende)
{
    // An empty caption never counts as absent.
    return !legende.isEmpty() && !QFileInfo(CheminFichierSysteme(legende)).isDir();
}

QString TexteNombreDossiersAbsents(int n)
{
    return n > 0 ? QStringLiteral("Nombre de dossiers absents (barrés): ") + QString::number(n) : QString();
}

QStringList LignesErreurDossierBibliotheque(const QString& dossier, int codeErreur, int genre)
{
    // The folder is shown one component per line, each keeping its separator, with a '/' added to
    // the last: "/a/b" gives "/", "a/", "b/".
    QStringList lignes{QStringLiteral("Dossier:")};
    qsizetype debut = 0;
    for (qsizetype i = 0; i < dossier.size(); ++i)
        if (EstSeparateur(dossier.at(i))) {
            lignes.append(dossier.mid(debut, i - debut + 1));
            debut = i + 1;
        }
    if (debut < dossier.size())
        lignes.append(dossier.mid(debut) + QLatin1Char('/'));
    // Genre 2, 8 to 10 and 12 take the "composants" wording; every other value takes "symboles".
    const bool composants = genre == 2 || (genre >= 8 && genre <= 10) || genre == 12;
    lignes << QStringLiteral("Accès impossible ou") << QStringLiteral("absence de sous dossier")
           << (composants ? QStringLiteral("contenant des composants.") : QStringLiteral("contenant des symboles."))
           << QStringLiteral("Vérifier les options:") << QStringLiteral("Onglet Dossier")
           << QStringLiteral("et relancer le logiciel.") << QStringLiteral("Code d'erreur: ") + QString::number(codeErreur);
    return lignes;
}

bool FichierEntreGuillemets(const QString& texte, QString& chemin)
{
    return FichierEntreGuillemets(texte, chemin, ArgumentsDuProgramme());
}

bool FichierEntreGuillemets(const QString& texte, QString& chemin, const QStringList& arguments)
{
    // Each argument is what stood between double quotes on a command line.
    if (arguments.isEmpty() || texte.isEmpty())
        return false;
    // The first argument containing texte, compared case-insensitively, decides alone. It is
    // returned in chemin even when it names no file, and later arguments are not tried.
    for (const QString& argument : arguments) {
        if (argument.contains(texte, Qt::CaseInsensitive)) {
            chemin = argument;
            return QFileInfo(CheminFichierSysteme(chemin)).isFile();
        }
    }
    return false;
}

bool FichierEnParametre(const QString& extension, QString& chemin)
{
    return FichierEnParametre(extension, chemin, ArgumentsDuProgramme());
}

bool FichierEnParametre(const QString& extension, QString& chemin, const QStringList& arguments)
{
    if (!FichierEntreGuillemets(extension, chemin, arguments))
        return false;
    // The extension is first searched as a substring, then the suffix must equal it without the
    // leading dot: ".sch" accepts "proj.sch" but rejects "proj.sch.bak".
    const QString voulue = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
    return QFileInfo(chemin).suffix().compare(voulue, Qt::CaseInsensitive) == 0;
}

bool ParametrePresent(const QString& texte)
{
    return ParametrePresent(texte, ArgumentsDuProgramme());
}

bool ParametrePresent(const QString& texte, const QStringList& arguments)
{
    // The arguments are joined with spaces, so a text can match across two of them.
    return arguments.join(QLatin1Char(' ')).contains(texte, Qt::CaseInsensitive);
}

QString ParametreApres(const QString& commutateur)
{
    return ParametreApres(commutateur, ArgumentsDuProgramme());
}

QString ParametreApres(const QString& commutateur, const QStringList& arguments)
{
    const QString ligne = arguments.join(QLatin1Char(' '));
    const qsizetype position = commutateur.isEmpty() ? -1 : ligne.indexOf(commutateur, 0, Qt::CaseInsensitive);
    // Returns everything after the first occurrence of the switch: with "-o" and the arguments
    // "-o", "out.txt", the result is " out.txt", leading space included.
    return position < 0 ? QString() : ligne.mid(position + commutateur.size());
}

bool LancerFichier(const QString& fichier)
{
    const QString chemin = CheminFichierSysteme(fichier);
    const QFileInfo info(chemin);
    // A relative name would be a file of the current folder.
    if (fichier.isEmpty() || !info.isAbsolute() || !info.exists())
        return false;
    // An executable regular file is started directly; a .desktop entry, a folder or any other
    // document goes to the desktop opener.
    if (info.isFile() && info.isExecutable()
        && info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) != 0)
        return DemarrerProgramme(info.absoluteFilePath());
    return OuvrirAvecLeBureau(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool ModifierFichier(const QString& fichier)
{
    if (!VerifierFichierExiste(fichier))
        return false;
    const QString chemin = QFileInfo(CheminFichierSysteme(fichier)).absoluteFilePath();
    // An empty setting, or one naming no program, gives an empty editeur and so falls back to the
    // desktop opener.
    const QString editeur = ProgrammeSysteme(OptionCAO.Editeur);
    // The desktop's opener named as the editor goes the desktop's watched way,
    // so that its failure (no application for the file) is told too.
    const bool editeurPropre = !editeur.isEmpty() && QFileInfo(editeur).fileName() != QLatin1String("xdg-open");
    const bool ok = editeurPropre ? DemarrerProgramme(editeur, {chemin})
                                  : OuvrirAvecLeBureau(QUrl::fromLocalFile(chemin));
    if (!ok)
        AfficherAvertissement(QStringLiteral("Erreur lors de la modification du fichier: ") + RetourLigne + RetourLigne
                              + fichier);
    return ok;
}

bool ExecuterProgramme(const QString& programme, const QStringList& parametres)
{
    const QString chemin = ProgrammeSysteme(programme);
    // With no resolvable program and no file, VerifierFichierExiste shows its warning and stops. A
    // file that exists but cannot be resolved as a program, or a failed start, gets the execution
    // error instead.
    if (chemin.isEmpty() && !VerifierFichierExiste(programme))
        return false;
    if (!chemin.isEmpty() && DemarrerProgramme(chemin, parametres))
        return true;
    AfficherAvertissement(QStringLiteral("Erreur d'éxécution: ") + RetourLigne + RetourLigne + programme
                          + QLatin1Char(' ') + parametres.join(QLatin1Char(' ')));
    return false;
}

bool ExecuterProgramme(const QString& programme, const QString& parametres)
{
    // The single string is split like a command line and then passed as separate arguments.
    return ExecuterProgramme(programme, DecouperLigneCommande(parametres));
}

bool LancerProgrammeDansDossier(const QString& programme, QString dossier)
{
    AjouterAntislash(dossier);
    const QString nom = NomDe(programme);
    QString trouve;
    // The program is taken as given if it exists, else its bare name is looked for in dossier.
    // Either way LancerFichier requires an absolute path to start it.
    if (!programme.isEmpty() && QFileInfo(CheminFichierSysteme(programme)).isFile())
        trouve = programme;
    else if (!nom.isEmpty() && QFileInfo(CheminFichierSysteme(dossier + nom)).isFile())
        trouve = dossier + nom;
    if (!trouve.isEmpty()) {
        if (LancerFichier(trouve))
            return true;
        AfficherAvertissement(QStringLiteral("Erreur d'éxécution: ") + RetourLigne + RetourLigne + trouve);
        return false;
    }
    AfficherAvertissement(QStringLiteral("Erreur d'éxécution: ") + RetourLigne + RetourLigne + programme
                          + QStringLiteral(": ") + RetourLigne + RetourLigne + QStringLiteral("Ce fichier est introuvable")
                          + QLatin1Char('.') + RetourLigne + RetourLigne + RetourLigne
                          + QStringLiteral("Informations supplémentaires sur l'erreur") + QStringLiteral(": ")
                          + RetourLigne + QStringLiteral("Nom du fichier") + QStringLiteral(": ") + nom + RetourLigne
                          + QStringLiteral("Dossiers de recherche") + QStringLiteral(": ") + RetourLigne
                          + QStringLiteral(" - ") + DossierDe(programme) + RetourLigne + QStringLiteral(" - ") + dossier);
    return false;
}

bool OuvrirAvecProgramme(const QString& programme, const QString& document, QString& commande)
{
    if (!VerifierFichierExiste(document))
        return false;
    const QString cheminDocument = QFileInfo(CheminFichierSysteme(document)).absoluteFilePath();
    const QString cheminProgramme = ProgrammeSysteme(programme);
    // No program there leaves the document to the desktop; a file there that
    // cannot run is an error.
    const QString systeme = CheminFichierSysteme(programme);
    if (cheminProgramme.isEmpty() && !(QFileInfo(systeme).isAbsolute() && QFileInfo(systeme).isFile()))
        return OuvrirAvecLeBureau(QUrl::fromLocalFile(cheminDocument));
    // commande is built from the raw texts for display and for the caller, while the start uses
    // the resolved paths; TexteLancement keeps its first 255 characters.
    commande = programme + QStringLiteral(" \"") + document + QLatin1Char('"');
    TexteLancement = commande.left(255);
    if (DemarrerProgramme(cheminProgramme, {cheminDocument}))
        return true;
    AfficherAvertissement(QStringLiteral("Erreur d'éxécution : ") + commande);
    return false;
}

bool LancerAvecFichier(const QString& programme, const QString& document)
{
    // The command line is left in the global ParametresLancement.
    return OuvrirAvecProgramme(programme, document, ParametresLancement);
}

bool CreerProcessus(const QString& ligneCommande)
{
    const QStringList parties = DecouperLigneCommande(ligneCommande);
    // The first word is the program and the rest are its arguments; a line that splits into
    // nothing starts nothing.
    if (parties.isEmpty())
        return false;
    return DemarrerProgramme(parties.first(), parties.mid(1));
}

void OuvrirURL(const QString& adresse)
{
    QString texte = adresse.trimmed();
    if (texte.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        texte = QStringLiteral("https://") + texte;
    const QUrl url(texte, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    const auto refuser = [&](const QString& raison) {
        AfficherAvertissement(QStringLiteral("Ce lien ne peut pas être ouvert: ") + RetourLigne + RetourLigne + adresse
                              + RetourLigne + RetourLigne + QStringLiteral("( ") + raison + QStringLiteral(" )"));
    };
    if (schema == QLatin1String("http") || schema == QLatin1String("https") || schema == QLatin1String("mailto")) {
        // Web and mail addresses must be valid in strict mode, web ones need a host, and mail ones
        // must pass AdresseMailtoPermise. A failure of the desktop opener is thrown, not shown.
        if (!url.isValid() || (schema != QLatin1String("mailto") && url.host().isEmpty())
            || (schema == QLatin1String("mailto") && !AdresseMailtoPermise(url).isValid())) {
            refuser(QStringLiteral("adresse non valide"));
            return;
        }
        if (!OuvrirAvecLeBureau(url))
            throw Exception(QStringLiteral("Navigateur Internet non trouvé"));
        return;
    }
    // A local document: by a file address, or a path.
    const bool fichier = schema == QLatin1String("file");
    // Without a scheme, only absolute paths starting with '/' or '\' are accepted; a relative name
    // or any other scheme is refused.
    const bool chemin = schema.isEmpty() && (texte.startsWith(QLatin1Char('/')) || texte.startsWith(QLatin1Char('\\')));
    if (!fichier && !chemin) {
        refuser(QStringLiteral("seules les adresses http, https et mailto sont acceptées"));
        return;
    }
    const QString local = fichier ? url.toLocalFile() : texte;
    if (!QFileInfo::exists(CheminFichierSysteme(local))) {
        // A missing file is reported through VerifierFichierExiste, whose message names the path.
        VerifierFichierExiste(local);
        return;
    }
    const QString systeme = QFileInfo(CheminFichierSysteme(local)).absoluteFilePath();
    // A device or a FIFO is no document: whatever opened it would read forever
    // or wait for a writer.
    if (!QFileInfo(systeme).isFile() && !QFileInfo(systeme).isDir()) {
        refuser(QStringLiteral("ce n'est ni un fichier ordinaire ni un dossier"));
        return;
    }
    // Executables are refused even when they are regular files, so a link never starts a program.
    if (FichierExecutable(systeme)) {
        refuser(QStringLiteral("ce fichier est un programme, il n'est pas lancé depuis un lien"));
        return;
    }
    if (!OuvrirAvecLeBureau(QUrl::fromLocalFile(systeme)))
        throw Exception(QStringLiteral("Navigateur Internet non trouvé"));
}

void OuvrirLienInternet(const QString& adresse)
{
    OuvrirURL(adresse);
}

void OuvrirLienDocument(const QString& adresse)
{
    QString texte = adresse.trimmed();
    const QUrl url(texte, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    const bool fichier = schema == QLatin1String("file");
    const bool chemin = schema.isEmpty() && (texte.startsWith(QLatin1Char('/')) || texte.startsWith(QLatin1Char('\\')));
    if (fichier || chemin) {
        const QString local = fichier ? url.toLocalFile() : texte;
        const QString systeme = CheminFichierSysteme(local);
        // A missing file, a device or a program is refused by OuvrirURL with
        // its own message.
        const QFileInfo info(systeme);
        // Only a link that would really open, an existing file or folder that is not executable,
        // asks for confirmation. Everything else goes straight to OuvrirURL, which opens or
        // refuses it with no question.
        if ((info.isFile() || info.isDir()) && !FichierExecutable(info.absoluteFilePath())) {
            const QString question = QStringLiteral("Ce lien ouvre le fichier:") + RetourLigne + RetourLigne
                                     + QFileInfo(systeme).absoluteFilePath() + RetourLigne + RetourLigne
                                     + QStringLiteral("Ouvrir ce fichier ?");
            if (AfficherMessage(question, mtConfirmation, mbYesNo) != mrYes)
                return;
        }
    }
    OuvrirURL(texte);
}

bool SuivreLienTexte(const QString& texte)
{
    QString lien;
    // A link that is found but empty is treated as no link.
    if (!TrouverURL(texte, lien) || lien.isEmpty()) {
        AfficherMessage(QStringLiteral("Aucun lien internet dans ce texte."), mtWarning, mbOK);
        return false;
    }
    OuvrirLienDocument(lien);
    return true;
}

QString CheminAide()
{
    const QString nom = NomProgramme();
    const QString aide = DossierParentExe() + QStringLiteral("Aide/");
    // The help is an HTML folder here; the compiled help file is still found.
    const QString html = aide + nom + QStringLiteral("/index.html");
    // Installed by "cmake --install": <prefix>/bin/qorvela, <prefix>/share/qorvela/aide.
    const QString installee = DossierParentExe() + QStringLiteral("share/") + nom + QStringLiteral("/aide/index.html");
    const QString candidats[] = {html, installee, aide + nom + QStringLiteral(".chm"),
                                 DossierExe() + nom + QStringLiteral(".chm"),
                                 DossierAideInstallee() + QStringLiteral("index.html")};
    // Candidates are tried in the listed order and the first existing file wins. When none exists,
    // the HTML path is returned, and AfficherAide's existence check then names it.
    for (const QString& c : candidats)
        if (QFileInfo(c).isFile())
            return c;
    return html;
}

QString DossierAideInstallee()
{
    return DossierSpecial(CSIDL_LOCAL_APPDATA) + NomDossierDonnees + QStringLiteral("/Aide/") + NomProgramme()
           + QLatin1Char('/');
}

namespace {
TVisionneuseAide g_visionneuseAide;
} // namespace

void AfficherAide(int langue, const QString& sujet)
{
    // Help is shown for language 1 only; any other value returns silently.
    if (langue != 1)
        return;
    const QString aide = CheminAide();
    if (!VerifierFichierExiste(aide))
        return;
    QString page = aide;
    // For HTML help, a topic page beside index.html is preferred, with "Sommaire" standing for an
    // empty topic; when that page is missing, index.html is used.
    if (aide.endsWith(QLatin1String("/index.html"))) {
        const QString sujetPage = DossierDe(aide) + (sujet.isEmpty() ? QStringLiteral("Sommaire") : sujet)
                                  + QStringLiteral(".html");
        if (QFileInfo(sujetPage).isFile())
            page = sujetPage;
    }
    const QUrl adresse = QUrl::fromLocalFile(page);
    const bool html = page.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
    // HTML is given to the desktop only when some application handles text/html; any other help
    // file always goes to the desktop first.
    if ((!html || ApplicationPourType(QStringLiteral("text/html"))) && OuvrirAvecLeBureau(adresse))
        return;
    // The topics' pages only send the browser on to their section of the
    // contents, which the program's viewer is shown directly.
    QUrl section = adresse;
    if (page != aide && aide.endsWith(QLatin1String("/index.html"))) {
        section = QUrl::fromLocalFile(aide);
        section.setFragment(sujet.isEmpty() ? QStringLiteral("Sommaire") : sujet);
    }
    // The viewer is tried only for HTML and only when one is installed. It receives index.html
    // with the topic as fragment, not the topic page.
    if (html && g_visionneuseAide && g_visionneuseAide(section))
        return;
    AfficherAvertissement(QStringLiteral("L'aide ne peut pas être affichée: ") + RetourLigne + RetourLigne + page);
}

void InstallerVisionneuseAide(TVisionneuseAide AVisionneuse)
{
    // Replaces any viewer installed earlier; an empty one turns the fallback off.
    g_visionneuseAide = std::move(AVisionneuse);
}

QString CheminGlypheBouton(const QString& nom)
{
    return DossierParentExe() + QStringLiteral("lang_FR/") + nom + QStringLiteral(".bmp");
}

void EcrirePositionForm(const QRect& forme, TCAOIniFile& ini, const QString& section, bool avecTaille)
{
    ini.WriteInteger(section, QStringLiteral("Left"), forme.left());
    ini.WriteInteger(section, QStringLiteral("Top"), forme.top());
    // Without avecTaille, only Left and Top are written, matching what LirePositionForm reads in
    // that mode.
    if (avecTaille) {
        ini.WriteInteger(section, QStringLiteral("Width"), forme.width());
        ini.WriteInteger(section, QStringLiteral("Height"), forme.height());
    }
}

bool LirePositionForm(QRect& forme, TCAOIniFile& ini, const QString& section, bool avecTaille,
                      const QList<QRect>& ecrans, const QRect& ecranPrincipal)
{
    const bool existe = ini.SectionExists(section);
    // Without the section, the passed rectangle is kept. Otherwise missing keys take the defaults
    // 555, 170, 178 and 100, and width and height are read only with avecTaille.
    if (existe) {
        const int gauche = ini.ReadInteger(section, QStringLiteral("Left"), 555);
        const int haut = ini.ReadInteger(section, QStringLiteral("Top"), 170);
        int largeur = forme.width();
        int hauteur = forme.height();
        if (avecTaille) {
            largeur = ini.ReadInteger(section, QStringLiteral("Width"), 178);
            hauteur = ini.ReadInteger(section, QStringLiteral("Height"), 100);
        }
        forme = QRect(gauche, haut, largeur, hauteur);
    }
    bool visible = false;
    // The window counts as visible when it overlaps some screen by more than 100 pixels each way;
    // otherwise it is centred on the main screen at its current size. An empty screen list
    // therefore always centres it.
    for (const QRect& ecran : ecrans) {
        const QRect commun = forme.intersected(ecran);
        if (commun.width() > 100 && commun.height() > 100)
            visible = true;
    }
    if (!visible)
        forme.moveTo(ecranPrincipal.left() + (ecranPrincipal.width() - forme.width()) / 2,
                     ecranPrincipal.top() + (ecranPrincipal.height() - forme.height()) / 2);
    // The result says whether the section existed, not whether the window was moved.
    return existe;
}
