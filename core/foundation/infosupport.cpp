/*
 * Gathers the technical facts given to support into one TInfoTechnique: program and build,
 * folders, the shared settings file, system, user and screen. It then lays them out as lines in
 * two arrangements that share the block of folders. FichiersSupport lists the settings files and
 * the open document to send. CreerArchiveSupport zips them into a folder that outlives the run,
 * replacing each settings file that holds the EnvoiMail smtp2 key by a copy without it.
 */
#include "core/foundation/infosupport.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/envoimail.h"
#include "core/foundation/files.h"
#include "core/foundation/version.h"
#include "core/platform/fileassociation.h"
#include "core/platform/inifile.h"
#include "core/platform/systemfolders.h"
#include "core/platform/textfile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QString NomUtilisateur()
{
    // The first non-empty expansion of the two environment variables wins, and the account name is
    // the fallback.
    for (const char* variable : {"%USERNAME%", "%USER%"}) {
        const QString nom = DevelopperVariables(QLatin1String(variable));
        if (!nom.isEmpty())
            return nom;
    }
    return NomCompteUtilisateur();
}

TInfoTechnique LireInfoTechnique(int largeurEcran, int hauteurEcran, int dpi)
{
    TInfoTechnique i;
    i.NomPrg = NomLogiciel(QV, QStringLiteral("Qorvela"));
    i.TexteVersion = TexteVersionLogiciel(VersionLogiciel);
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    i.LigneDateExe = QStringLiteral("Date de ") + exe.fileName().toLower() + QStringLiteral(": ")
                     + exe.lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    i.LigneDateSortie = QStringLiteral("Date de sortie: ") + VersionLogiciel.DateDeSortie;
    i.LigneBuild = QStringLiteral("Build: ") + VersionFichierExe()
                   + (sizeof(void*) == 8 ? QStringLiteral(" [ Release/64 bits ]") : QStringLiteral(" [ Release/32 bits ]"));
    i.EtatUnicode = TexteEtatUnicode();
    i.CheminExe = exe.absoluteFilePath();
    i.DossierProgrammes = DossierParentExe();
    i.DossierDonnees = DossierDonneesCommun();
    i.DossierIniLogiciel = DossierFichiersIni(2);
    i.DossierIniOrvatek = DossierFichiersIni(0);
    const QString commun = CheminCommunIni();
    if (QFileInfo::exists(commun)) {
        i.CheminCommun = commun;
        QByteArray octets;
        // Only a file that exists and can be read gives lines. It is decoded with the local 8-bit
        // encoding, split on CRLF, LF or CR, and its empty lines are dropped.
        if (LireOctetsFichier(commun, octets, nullptr, 16 * 1024 * 1024))
            for (const QString& l : QString::fromLocal8Bit(octets).split(QRegularExpression("\r\n|\n|\r")))
                if (!l.isEmpty())
                    i.LignesCommun << l;
    }
    i.ProduitSysteme = NomProduitWindows();
    i.SystemeBits = TexteSystemeBits();
    i.VersionSysteme = VersionWindowsDetail();
    i.DetectionCAO = QStringLiteral("Détection CAO: ") + NomWindows().Version;
    i.Utilisateur = NomUtilisateur() + (IsUtilisateurAdmin() ? QStringLiteral(" ( Compte administrateur )")
                                                : QStringLiteral(" ( Compte non administrateur )"));
    i.LigneEcran = QStringLiteral("Ecran (pixels): %1  x %2 pixels, Ecran (dpi): %3dpi")
                       .arg(largeurEcran)
                       .arg(hauteurEcran)
                       .arg(dpi);
    return i;
}

namespace {

QStringList LignesCommunes(const TInfoTechnique& i)
{
    QStringList l;
    l << QStringLiteral("Dossier de l'exécutable: ") + i.CheminExe;
    l << QStringLiteral("Fichiers programmes: ") + i.DossierProgrammes;
    l << QStringLiteral("Données: ") + i.DossierDonnees;
    l << QStringLiteral("Fichiers INI du logiciel: ") + i.DossierIniLogiciel;
    l << QStringLiteral("Fichier orvatek.ini: ") + i.DossierIniOrvatek;
    // Blank lines separate the groups of the listing.
    l << QString();
    l << QStringLiteral("Fichier commun.ini: ") + (i.CheminCommun.isEmpty() ? QStringLiteral("Fichier absent") : i.CheminCommun);
    l << i.LignesCommun;
    l << QString();
    return l;
}

} // namespace

QStringList LignesInfoSupport(const TInfoTechnique& i)
{
    QStringList l{i.NomPrg, i.TexteVersion, i.LigneDateExe, i.LigneDateSortie, i.LigneBuild,
                  QStringLiteral("Langue : FR"), i.EtatUnicode, QString()};
    l << LignesCommunes(i);
    l << QStringLiteral("Système") << i.ProduitSysteme << i.SystemeBits << i.VersionSysteme << i.DetectionCAO
      << QStringLiteral("Utilisateur:") + i.Utilisateur << i.LigneEcran;
    return l;
}

// This differs from LignesInfoSupport by a separator line first, no language or text-state line, a
// colon after Système, and no screen line.
QStringList LignesInfoMemo(const TInfoTechnique& i)
{
    QStringList l{QStringLiteral("=========="), i.NomPrg, i.TexteVersion, i.LigneDateExe, i.LigneDateSortie,
                  i.LigneBuild, QString()};
    l << LignesCommunes(i);
    l << QStringLiteral("Système: ") << i.ProduitSysteme << i.SystemeBits << i.VersionSysteme << i.DetectionCAO
      << QStringLiteral("Utilisateur:") + i.Utilisateur;
    return l;
}

QStringList FichiersSupport(const QString& dossierIniLogiciel, const QString& dossierIniOrvatek,
                            const QString& document)
{
    QStringList fichiers;
    // Each folder's .ini files come in name order. A path already listed, as when both folders are
    // the same, is not added twice, and an empty or missing folder is skipped.
    for (const QString& dossier : {dossierIniLogiciel, dossierIniOrvatek}) {
        const QDir d(CheminFichierSysteme(dossier));
        if (dossier.isEmpty() || !d.exists())
            continue;
        for (const QFileInfo& f : d.entryInfoList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name))
            if (!fichiers.contains(f.absoluteFilePath()))
                fichiers << f.absoluteFilePath();
    }
    // The document comes last, and only if it exists.
    if (!document.isEmpty() && QFileInfo::exists(CheminFichierSysteme(document)))
        fichiers << CheminFichierSysteme(document);
    return fichiers;
}

QString DossierArchiveSupport()
{
    // The user mails it when they can, maybe after the program has ended:
    // the temporary folder of a run goes with the run.
    QString documents = CheminFichierSysteme(DossierMesDocuments());
    // The folder DossierMesDocuments names is created if needed and used only if it is then a
    // writable directory; otherwise the home folder is used. Either way the path ends with a
    // slash.
    if (!documents.isEmpty() && QDir().mkpath(documents) && QFileInfo(documents).isDir()
        && QFileInfo(documents).isWritable())
        return QDir(documents).absolutePath() + QLatin1Char('/');
    return QDir(CheminDossierMaison()).absolutePath() + QLatin1Char('/');
}

bool CreerArchiveSupport(const QString& nomLogiciel, const QStringList& fichiers, QString& archive)
{
    // A password left in a settings file by an older version stays out.
    const QString propres = DossierTemporaire() + QStringLiteral("support/");
    QStringList aPacker;
    for (const QString& f : fichiers) {
        // Files other than .ini go into the archive as they are.
        if (!f.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive)) {
            aPacker << f;
            continue;
        }
        TCAOIniFile ini(f);
        ini.SetAutoSave(false);
        // An .ini file without the smtp2 key of EnvoiMail goes in unchanged; any other .ini file
        // is replaced by a cleaned copy.
        if (!ini.ValueExists(QStringLiteral("EnvoiMail"), QStringLiteral("smtp2"))) {
            aPacker << f;
            continue;
        }
        QDir().mkpath(propres);
        const QString copie = propres + QFileInfo(f).fileName();
        // When the copy cannot be made, the file is left out altogether rather than sent as it is.
        if (!CopierFichierAtomique(f, copie))
            continue;
        // While it waits in the temporary folder, the copy can be read and written by its owner
        // only.
        QFile::setPermissions(copie, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        TCAOIniFile nettoye(copie);
        nettoye.DeleteKey(QStringLiteral("EnvoiMail"), QStringLiteral("smtp2"));
        // The copy goes in only when the removal of the key was written; otherwise this file is
        // left out too.
        if (nettoye.UpdateFile())
            aPacker << copie;
    }
    // The archive is written into DossierArchiveSupport under the program's name followed by
    // _Personnalisation.zip.
    return ZipperListeFichiersDans(DossierArchiveSupport(), nomLogiciel + QStringLiteral("_Personnalisation.zip"),
                                   aPacker, archive);
}
