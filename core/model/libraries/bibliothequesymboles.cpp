/*
 * Serves the symbol libraries: it reads the three library folders, lists their sub-folders and
 * ".xsy" files, builds a symbol's path below a library folder, tests whether a path lies below a
 * folder with links resolved, runs the name search and installs the shipped library.
 * TRechercheSymboles::Chercher drives FS once for each checked folder, filters what it finds
 * through Retenu and DansDossier, drops files reached twice through links, and fills SLC and
 * Lignes in step. The folders one run went through whole are handed to the next run through
 * FS.FoldersSkipped. Chercher makes none of Refus's checks itself: with an empty text, Retenu
 * keeps every file.
 */
#include "core/model/libraries/bibliothequesymboles.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/installation.h"
#include "core/foundation/textsfilenames.h"
#include "core/foundation/version.h"
#include "core/model/symbols/symbolereference.h"
#include "core/platform/messages.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

QString DossierBibliotheque(int n)
{
    QString dossier;
    DossierSymboles(QV, n, dossier);
    return dossier;
}

bool ListerSousDossiers(const QString& ADossier, QStringList& ANoms, int& ACode)
{
    ANoms.clear();
    const QDir d(CheminFichierSysteme(ADossier));
    // The empty path is tested together with a missing folder, so both give code 2.
    if (ADossier.isEmpty() || !d.exists()) {
        ACode = 2;
        return false;
    }
    // Unlike the footprint listing, names that begin with "." are kept here.
    ANoms = d.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    // Code 18 is set whether or not a sub-folder was found; it only tells something when the
    // result is false.
    ACode = 18;
    return !ANoms.isEmpty();
}

bool ListerFichiersSymboles(const QString& ADossier, QStringList& ANoms)
{
    ANoms.clear();
    const QDir d(CheminFichierSysteme(ADossier));
    // Readability is checked because an unreadable folder would otherwise list as an empty one.
    if (ADossier.isEmpty() || !d.exists() || !QFileInfo(d.path()).isReadable())
        return false;
    const QFileInfoList fichiers =
        d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : fichiers)
        if (f.suffix().compare(QLatin1String("xsy"), Qt::CaseInsensitive) == 0)
            ANoms.append(f.completeBaseName());
    return true;
}

QString CheminSymboleDansBibliotheque(const QString& ARacine, const QString& ASousDossier, const QString& ANom)
{
    QString chemin;
    // The rule that the file must lie below ARacine is CheminSymboleBibliotheque's; any failure of
    // that call gives an empty path.
    if (!CheminSymboleBibliotheque(ARacine, TDossierFichier{ASousDossier, ANom}, chemin))
        return {};
    return chemin;
}

QString CheminSymboleRapide(const QString& ARacine, const QString& AEntree)
{
    QString entree = AEntree;
    // Both separators are brought to "\" so that either one cuts; only the first one cuts, so
    // "Res\Sub\x" gives the sub-folder "Res" and the name "Sub\x".
    entree.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const qsizetype i = entree.indexOf(QLatin1Char('\\'));
    if (i < 0)
        return CheminSymboleDansBibliotheque(ARacine, QString(), entree);
    return CheminSymboleDansBibliotheque(ARacine, entree.left(i), entree.mid(i + 1));
}

bool DansDossier(const QString& ARacine, const QString& AChemin)
{
    // canonicalFilePath resolves links and gives an empty string for a path that does not exist,
    // so a missing root or a missing path both give false.
    const QString racine = QFileInfo(CheminFichierSysteme(ARacine)).canonicalFilePath();
    const QString chemin = QFileInfo(CheminFichierSysteme(AChemin)).canonicalFilePath();
    // The added "/" keeps "C:/lib" from matching "C:/library/x"; for the same reason the root is
    // not counted as lying below itself.
    return !racine.isEmpty() && chemin.startsWith(racine + QLatin1Char('/'));
}

bool TRechercheSymboles::Accepter(const QString& ATexte, const std::array<bool, 3>& ACoches)
{
    const QString refus = Refus(ATexte, ACoches);
    // "*" is a marker for the wildcard case and not a message text.
    if (refus == QLatin1String("*"))
        AfficherJokerInterdit();
    else if (!refus.isEmpty())
        AfficherMessage(refus, mtWarning, mbOK);
    return refus.isEmpty();
}

QString TRechercheSymboles::Refus(const QString& ATexte, const std::array<bool, 3>& ACoches)
{
    if (ATexte.isEmpty())
        return QStringLiteral("Le texte à rechercher ne peut être vide");
    if (ATexte.contains(QLatin1Char('*')) || ATexte.contains(QLatin1Char('?')))
        return QStringLiteral("*");
    if (!ACoches[0] && !ACoches[1] && !ACoches[2])
        return QStringLiteral("Il faut sélectionner au minimum un dossier");
    return {};
}

bool TRechercheSymboles::Retenu(const QString& AFichier, const QString& ATexte)
{
    // Both sides are lowered, so an empty text matches every file.
    return QFileInfo(AFichier).completeBaseName().toLower().contains(ATexte.toLower());
}

QString TRechercheSymboles::LigneResultat(const QString& AFichier, const std::array<QString, 3>& ADossiers)
{
    const QString bas = AFichier.toLower();
    // Folders are tried in order 1, 2, 3 on the text of the path only, with no link resolved. For
    // example, folder "C:/Lib/" and file "C:/Lib/Res/a.xsy" give "D1:  Res/a.xsy".
    for (int k = 0; k < 3; ++k) {
        const QString& d = ADossiers[static_cast<std::size_t>(k)];
        if (!d.isEmpty() && bas.startsWith(d.toLower()))
            return QStringLiteral("D%1:  ").arg(k + 1) + AFichier.mid(d.size());
    }
    return AFichier;
}

void TRechercheSymboles::Chercher(const QString& ATexte, const std::array<QString, 3>& ADossiers,
                                  const std::array<bool, 3>& ACoches)
{
    // The three lists are cleared together so that SLC and Lignes keep the same index for the same
    // file.
    SLC.clear();
    Lignes.clear();
    Illisibles.clear();
    // Library folders often overlap (by default folders 2 and 3 are the parent
    // of folder 1): a folder gone through whole is not entered again, and a
    // file reached by two paths (a link) is listed once.
    QSet<QString> dossiersVus;
    QSet<QString> fichiersVus;
    for (std::size_t k = 0; k < 3; ++k) {
        if (!ACoches[k] || ADossiers[k].isEmpty())
            continue;
        // As one part: a folder's path is never cut nor split at a ";".
        FS.SetSearchFiles({CheminFichierSysteme(ADossiers[k]) + QStringLiteral("*") + QStringLiteral(".xsy")});
        FS.FoldersSkipped = dossiersVus;
        FS.Start();
        // The skip set serves this run only, and FS keeps none of it afterwards.
        FS.FoldersSkipped.clear();
        // Unread folders are collected even from a run that was stopped.
        Illisibles.append(FS.FoldersUnread());
        // What was found before a stop is still shown.
        QStringList retenus;
        QSet<QString> nommes; // files retained under their own name, not a link's
        for (const QString& f : FS.FilesFound()) {
            // DansDossier drops a file reached through a link that points outside this library
            // folder.
            if (!Retenu(f, ATexte) || !DansDossier(ADossiers[k], f))
                continue;
            retenus.append(f);
            const QFileInfo info(CheminFichierSysteme(f));
            // This first pass records the real paths of the files found under their own name, so
            // that the second pass can prefer them to any link to the same file.
            if (!info.isSymLink())
                nommes.insert(info.canonicalFilePath());
        }
        for (const QString& f : retenus) {
            const QFileInfo info(CheminFichierSysteme(f));
            const QString reel = info.canonicalFilePath();
            // For example, when "Res/a.xsy" and a link "Alt/a.xsy" to it are both retained, the
            // link is left out, whichever came first. Across folders, fichiersVus keeps only the
            // first folder's copy.
            if (fichiersVus.contains(reel) || (info.isSymLink() && nommes.contains(reel)))
                continue;
            fichiersVus.insert(reel);
            SLC.append(f);
            Lignes.append(LigneResultat(f, ADossiers));
        }
        // Only the folders below this library folder gave their files; a run
        // stopped early went through none of them whole.
        if (FS.Stop)
            continue;
        // The root is resolved like the paths in FoldersSearched, so that the prefix test below
        // compares like with like.
        QString racine = QFileInfo(CheminFichierSysteme(ADossiers[k])).canonicalFilePath();
        if (racine.isEmpty())
            continue;
        // With the "/" on both sides, "/lib/" matches "/lib" itself and the folders below it, but
        // not "/library".
        if (!racine.endsWith(QLatin1Char('/')))
            racine += QLatin1Char('/');
        for (const QString& d : FS.FoldersSearched())
            if ((d + QLatin1Char('/')).startsWith(racine))
                dossiersVus.insert(d);
    }
}

QString TRechercheSymboles::TexteIllisibles() const
{
    if (Illisibles.isEmpty())
        return {};
    // The lines are joined with "\r", as the heading ends.
    return QStringLiteral("Ces dossiers n'ont pas pu être lus: les symboles qu'ils contiennent manquent à la "
                          "recherche.\r")
        + Illisibles.join(QLatin1Char('\r'));
}

int InstallerBibliothequeDefaut(const QString& ASource, const QString& ACible)
{
    if (!DossierInstallable(ACible))
        return 0;
    const QString cible = CheminFichierSysteme(ACible);
    QStringList existants;
    int code = 0;
    // Any existing sub-folder stops the whole install. A missing target lists as false, and mkpath
    // then creates it.
    if (ListerSousDossiers(ACible, existants, code))
        return 0;
    const QDir source(ASource);
    int copies = 0;
    // Only the first level of sub-folders and their files is copied; files lying directly in
    // ASource and deeper folders are not copied.
    for (const QString& sous : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString dossier = QDir(cible).filePath(sous);
        // The function stops at the first failure, and the files already copied stay in place.
        if (!QDir().mkpath(dossier))
            return -1;
        const QDir d(source.filePath(sous));
        for (const QString& f : d.entryList(QDir::Files, QDir::Name)) {
            const QString destination = QDir(dossier).filePath(f);
            if (QFileInfo::exists(destination))
                continue;
            // A new file with the usual rights: the resources' are read-only.
            if (!CopierFichierAtomique(d.filePath(f), destination))
                return -1;
            ++copies;
        }
    }
    return copies;
}
