#include "core/foundation/misajour.h"

#include "core/foundation/files.h"
#include "core/foundation/journal.h"
#include "core/foundation/records.h"
#include "core/foundation/textsdates.h"
#include "core/platform/archivezip.h"
#include "core/platform/inifile.h"
#include "core/platform/messages.h"
#include "core/platform/pagehtml.h"
#include "core/platform/textesbibliotheques.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <utility>

namespace {

const QString SectionMAJ = QStringLiteral("MiseAJour");
// A checksum file holds one line.
constexpr qint64 TailleMaxSommeMAJ = 4096;
constexpr TColor CouleurVerteMAJ = clGreen;

QString VersionAffichee(const QString& texte)
{
    const QStringList champs = texte.split(QLatin1Char('.'));
    bool ok1 = false;
    bool ok2 = false;
    if (champs.size() == 2) {
        const int a = champs[0].toInt(&ok1);
        const int b = champs[1].toInt(&ok2);
        if (ok1 && ok2)
            return QString::number(a) + QLatin1Char('.') + QString::number(b);
    }
    return QString();
}

QString SansSeparateurFinal(QString d)
{
    while (d.size() > 1 && (d.endsWith(QLatin1Char('/')) || d.endsWith(QLatin1Char('\\'))))
        d.chop(1);
    return d;
}

// A folder the update may delete or write into: a full path. An empty or
// relative one would stand for the program's current folder.
bool DossierCompletMAJ(const QString& dossier)
{
    return !dossier.trimmed().isEmpty() && QDir::isAbsolutePath(CheminFichierSysteme(dossier));
}

} // namespace

TAdressesMAJ AdressesMAJDefaut()
{
    const QString site = QStringLiteral("https://www.qorvela.example/");
    return {site, site + QStringLiteral("qorvela_news.htm"), site + QStringLiteral("download/lib_electronique.zip")};
}

TAdressesMAJ LireAdressesMAJ(const QString& fichierIni)
{
    TAdressesMAJ a = AdressesMAJDefaut();
    TCAOIniFile ini(fichierIni);
    ini.SetAutoSave(false);
    a.Site = ini.ReadString(SectionMAJ, QStringLiteral("Site"), a.Site);
    a.PageNouvelles = ini.ReadString(SectionMAJ, QStringLiteral("Nouvelles"), a.PageNouvelles);
    a.Archive = ini.ReadString(SectionMAJ, QStringLiteral("Librairie"), a.Archive);
    return a;
}

int ChercherMarqueur(const QStringList& lignes, const QString& marqueur)
{
    for (int i = 0; i < lignes.size(); ++i)
        if (lignes.at(i).contains(marqueur))
            return i;
    return -1;
}

TVerificationMAJ VerifierPageNouvelles(const QStringList& page, const QString& Date_Dossier_D1,
                                       const TVersionLogiciel& version)
{
    TVerificationMAJ v;
    const int iLib = ChercherMarqueur(page, QStringLiteral("#lib"));
    if (iLib >= 0) {
        const QString& l = page.at(iLib);
        v.Date_MAJLib = l.mid(l.indexOf(QLatin1String("#lib")) + 4, 10);
    }
    v.LigneLib = QStringLiteral("D1: ") + Date_Dossier_D1
                 + QStringLiteral("   Dernière MAJ disponible en téléchargement: ")
                 + (iLib >= 0 ? v.Date_MAJLib : QStringLiteral("Erreur"));
    if (iLib < 0)
        v.Date_MAJLib = QStringLiteral("Erreur");
    bool invalide = false;
    const int c = ComparerDates(Date_Dossier_D1, v.Date_MAJLib, QLatin1Char('/'), invalide);
    if (invalide) {
        v.EtatLib = {QStringLiteral("Erreur: Comparaison impossible"), clRed, true, ieEchec};
        return v;
    }
    if (c < 0)
        v.EtatLib = {QStringLiteral("Le dossier D1 n'est pas à jour"), CouleurAvertissement, true, ieEchec};
    else
        v.EtatLib = {QStringLiteral("Le dossier D1 est à jour"), CouleurVerteMAJ, true, ieSucces};

    v.LogicielVerifie = true;
    const int iVer = ChercherMarqueur(page, QStringLiteral("#ver"));
    if (iVer >= 0) {
        const QString& l = page.at(iVer);
        v.Ver_Logiciel = l.mid(l.indexOf(QLatin1String("#ver")) + 4, 5);
    }
    const QString affichee = VersionAffichee(v.Ver_Logiciel);
    v.LigneLogiciel = QStringLiteral("Version actuelle: %1.%2").arg(version.Haute).arg(version.Basse)
                      + QStringLiteral("   Dernière version commerciale disponible: ")
                      + (iVer >= 0 ? affichee + QStringLiteral("  ( Code ") + v.Ver_Logiciel + QStringLiteral(" )")
                                   : QStringLiteral("Erreur"));
    const int cv = ComparerVersion(version, v.Ver_Logiciel, QStringLiteral("."), invalide);
    if (invalide)
        v.EtatLogiciel = {QStringLiteral("Erreur: Comparaison impossible"), clRed, true, ieEchec};
    else if (cv < 0)
        v.EtatLogiciel = {QStringLiteral("Il existe une nouvelle version du logiciel ( ") + affichee
                              + QStringLiteral(" )"),
                          CouleurAvertissement, true, ieEchec};
    else
        v.EtatLogiciel = {QStringLiteral("Le logiciel est à jour"), CouleurVerteMAJ, true, ieSucces};
    return v;
}

TVerificationMAJ VerificationSansAcces(const QString& erreur, bool accesReseau)
{
    TVerificationMAJ v;
    // A server that answered (a page missing, refused) is reached: saying that
    // the Internet is out of reach would send the user looking in the wrong place.
    v.EtatLib = {accesReseau ? QStringLiteral("Erreur: Accès Internet impossible")
                             : QStringLiteral("Erreur: Vérification impossible"),
                 clRed, true, ieEchec};
    v.LigneLib = QStringLiteral("Erreur: ") + erreur;
    return v;
}

bool LirePageNouvelles(const QString& adresse, const TProxyHTTP& proxy, QStringList& page, QString& erreur,
                       bool* accesReseau)
{
    page.clear();
    QByteArray corps;
    TReponseHTTP r;
    const bool ok = TelechargerHTTP(adresse, proxy, corps, r);
    if (accesReseau)
        *accesReseau = !ok && EchecAccesReseau(r);
    if (!ok) {
        erreur = r.Erreur;
        return false;
    }
    page = DecoderPageHTML(corps, r.TypeContenu).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    return true;
}

namespace {

// The checksum the server publishes beside the archive: absent (404) is no
// checksum; anything else that is not a SHA-256 in hex fails the download.
bool VerifierSomme(const TParamMAJ& p, const QString& fichier, QString& erreur)
{
    QByteArray corps;
    TReponseHTTP r;
    if (!TelechargerHTTP(p.Fichier_ZIP_URL + QStringLiteral(".sha256"), p.Proxy, corps, r, TailleMaxSommeMAJ)) {
        if (r.Code == 404)
            return true;
        erreur = QStringLiteral("Somme de contrôle illisible: ") + r.Erreur;
        return false;
    }
    const QByteArray attendue = corps.trimmed().left(64).toLower();
    if (attendue.size() != 64 || !QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(QString::fromLatin1(attendue)).hasMatch()) {
        erreur = QStringLiteral("Somme de contrôle illisible");
        return false;
    }
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly)) {
        erreur = fichier + QStringLiteral(": ") + TexteErreurFichier(f);
        return false;
    }
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    if (h.result().toHex() != attendue) {
        erreur = QStringLiteral("Somme de contrôle différente: fichier altéré");
        return false;
    }
    return true;
}

// The archive's library folder: DossierLibrairieMAJ, written in any case
// (an archive made on a system that ignores it), holding at least one file.
bool DossierLibrairieArchive(const QStringList& noms, QString& nomLib, QString& erreur)
{
    const QString attendu = QString::fromLatin1(DossierLibrairieMAJ);
    nomLib.clear();
    bool fichier = false;
    for (const QString& n : noms) {
        const qsizetype barre = n.indexOf(QLatin1Char('/'));
        if (barre <= 0 || n.left(barre).compare(attendu, Qt::CaseInsensitive) != 0)
            continue;
        const QString dossier = n.left(barre);
        if (nomLib.isEmpty() || dossier == attendu)
            nomLib = dossier;
        if (!n.endsWith(QLatin1Char('/')))
            fichier = true;
    }
    if (nomLib.isEmpty() || !fichier) {
        erreur = QStringLiteral("l'archive ne contient pas de librairie ( dossier ") + attendu
                 + QStringLiteral("/ )");
        return false;
    }
    return true;
}

// Puts an extracted entry at its place in the data folder: a file replaces the
// file of its name, a folder joins the folder of its name. A link, or a file
// where a folder is (or the reverse), is refused. With `essai` nothing moves:
// the answer says whether all would.
bool PoserEntreeMAJ(const QString& source, const QString& cible, bool essai, QString& erreur)
{
    const QFileInfo s(source);
    const QFileInfo c(cible);
    if (c.isSymLink()) {
        erreur = cible + QStringLiteral(": lien refusé");
        return false;
    }
    if (!c.exists()) {
        if (essai || QDir().rename(source, cible))
            return true;
        erreur = cible + QStringLiteral(": installation impossible");
        return false;
    }
    if (s.isDir() != c.isDir()) {
        erreur = cible + (c.isDir() ? QStringLiteral(": un dossier porte déjà ce nom")
                                    : QStringLiteral(": un fichier porte déjà ce nom"));
        return false;
    }
    if (!s.isDir()) {
        if (essai || std::rename(QFile::encodeName(source).constData(), QFile::encodeName(cible).constData()) == 0)
            return true;
        erreur = cible + QStringLiteral(": remplacement impossible");
        return false;
    }
    const QStringList enfants =
        QDir(source).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& e : enfants)
        if (!PoserEntreeMAJ(source + QLatin1Char('/') + e, cible + QLatin1Char('/') + e, essai, erreur))
            return false;
    return true;
}

} // namespace

bool MettreAJourLibrairie(const TParamMAJ& p, const TSuiviMAJ& suivi, int& NbFichierDansZip)
{
    TJournal& j = HTMLJournal();
    const auto etape = [&](int n, TEtatEtape e, const QString& t) {
        if (suivi.Etape)
            suivi.Etape(n, e, t);
    };
    const QString D1 = CheminFichierSysteme(p.Dossier_D1);
    NbFichierDansZip = 0;

    // Folders.
    const struct {
        const QString& Dossier;
        QString Nom;
    } dossiers[] = {{p.Dossier_D1, QStringLiteral("Dossier de la librairie non valide")},
                    {p.Dossier_Racine, QStringLiteral("Dossier racine non valide")},
                    {p.Dossier_Temp, QStringLiteral("Dossier temporaire non valide")}};
    for (const auto& d : dossiers) {
        if (DossierCompletMAJ(d.Dossier))
            continue;
        j.AjouterErreurFatale3(false, d.Nom + QStringLiteral(": "),
                               d.Dossier.trimmed().isEmpty() ? QStringLiteral("( aucun dossier )") : d.Dossier,
                               QStringLiteral("Le chemin complet du dossier est nécessaire"));
        etape(1, eeErreur, QStringLiteral("Erreur: ") + d.Nom);
        return false;
    }

    // Rights.
    if (QFileInfo(D1).isDir() && !DossierExistantInscriptible(p.Dossier_D1)) {
        j.AjouterErreurFatale3(false, QStringLiteral("Les droits sur le dossier de la librairie sont insuffisants: "),
                               p.Dossier_D1, QStringLiteral("Ce dossier est en lecture seule"));
        etape(1, eeErreur, QStringLiteral("Erreur: Les droits sur le dossier de la librairie sont insuffisants"));
        return false;
    }

    // 1. Download, into the temporary folder; the archive counts only whole.
    const QString local = p.Dossier_Temp + QStringLiteral("lib_electronique.zip");
    j.Titre(QStringLiteral("1 - Téléchargement de la nouvelle librairie"), QString());
    j.Texte(QStringLiteral("Fichier à télécharger: ") + p.Fichier_ZIP_URL);
    j.Texte(QStringLiteral("Fichier enregistré sous: ") + local);
    etape(1, eeAttente, QString());
    const QString echec1 = QStringLiteral("1 - Téléchargement de la nouvelle librairie: Erreur");
    {
        QSaveFile sortie(CheminFichierSysteme(local));
        if (!sortie.open(QIODevice::WriteOnly)) {
            j.Texte(local + QStringLiteral(": ") + TexteErreurFichier(sortie), clRed, TFontStyles{});
            j.AjouterErreurFatale1(false, QStringLiteral("Ecriture du fichier téléchargé impossible"));
            etape(1, eeErreur, echec1);
            return false;
        }
        TReponseHTTP r;
        if (!TelechargerHTTP(p.Fichier_ZIP_URL, p.Proxy, sortie, r, suivi.Progression, p.TailleMaxArchive)) {
            sortie.cancelWriting();
            // Only a network that could not be reached is "no Internet
            // access": a server's answer (a missing file), a file too large
            // or a disk that refused the file say what happened instead.
            AfficherMessage((EchecAccesReseau(r) ? QStringLiteral("Erreur: Accès Internet impossible\r") : QString())
                                + QStringLiteral("Erreur durant le téléchargement : ") + r.Erreur,
                            mtWarning, mbOK);
            j.Texte(QStringLiteral("Erreur durant le téléchargement : ") + r.Erreur, clRed, TFontStyles{});
            j.AjouterErreurFatale1(false, QStringLiteral("Echec du téléchargement"));
            etape(1, eeErreur, echec1);
            return false;
        }
        if (!sortie.commit()) {
            j.Texte(local + QStringLiteral(": ") + TexteErreurFichier(sortie), clRed, TFontStyles{});
            j.AjouterErreurFatale1(false, QStringLiteral("Ecriture du fichier téléchargé impossible"));
            etape(1, eeErreur, echec1);
            return false;
        }
    }
    QString erreur;
    QStringList noms;
    qint64 extraite = 0;
    QString nomLib;
    const bool lisible = VerifierSomme(p, CheminFichierSysteme(local), erreur)
                         && LireNomsArchiveZip(CheminFichierSysteme(local), noms, erreur) && !noms.isEmpty()
                         && DossierLibrairieArchive(noms, nomLib, erreur)
                         && TailleExtraiteArchiveZip(CheminFichierSysteme(local), extraite, erreur);
    if (lisible && extraite > p.TailleMaxExtraite)
        erreur = TexteArchiveTropVolumineuse(p.TailleMaxExtraite);
    if (!lisible || extraite > p.TailleMaxExtraite) {
        if (erreur.isEmpty())
            erreur = QStringLiteral("Archive vide");
        j.Texte(QStringLiteral("Fichier téléchargé non valide: ") + erreur, clRed, TFontStyles{});
        j.AjouterErreurFatale1(false, QStringLiteral("Echec du téléchargement"));
        etape(1, eeErreur, echec1);
        return false;
    }
    NbFichierDansZip = static_cast<int>(noms.size());
    etape(1, eeOK, QStringLiteral("1 - Téléchargement de la nouvelle librairie: OK"));

    // 2. The old library is moved aside, beside itself, to come back on failure.
    const QString d1 = SansSeparateurFinal(QDir::cleanPath(D1));
    const QString parent = QFileInfo(d1).absolutePath();
    j.Titre(QStringLiteral("2 - Suppression de la librairie existante"), QString());
    j.Texte(QStringLiteral("Suppression du dossier: ") + p.Dossier_D1);
    etape(2, eeAttente, QString());
    QDir().mkpath(parent);
    QTemporaryDir travail(parent + QStringLiteral("/.qorvela-maj-XXXXXX"));
    const QString ancien = travail.path() + QStringLiteral("/ancien");
    const bool avaitAncien = QFileInfo(d1).isDir();
    if (!travail.isValid() || (avaitAncien && !QDir().rename(d1, ancien))) {
        j.AjouterErreurFatale1(false, QStringLiteral("Suppression du dossier impossible"));
        etape(2, eeErreur, QStringLiteral("2 - Suppression de la librairie existante: Erreur"));
        return false;
    }
    etape(2, eeOK, QStringLiteral("2 - Suppression de la librairie existante: OK"));

    // 3. Extraction into the scratch folder, then into place.
    j.Titre(QStringLiteral("3 - Extraction et installation de la nouvelle librairie"), QString());
    j.Texte(QStringLiteral("Extraction du fichier ZIP: ") + local);
    j.Texte(QStringLiteral("Dossier d'extraction: ") + p.Dossier_Racine);
    etape(3, eeAttente, QString());
    const QString neuf = travail.path() + QStringLiteral("/neuf");
    bool ok = ExtraireArchiveZip(CheminFichierSysteme(local), neuf, erreur, suivi.Extraction, p.TailleMaxExtraite);
    if (ok) {
        // Each entry keeps its stored path: the library's folder becomes the
        // first library folder, where the program looks for it, and the other
        // entries go into the data folder. Whether they all fit there is known
        // before anything moves.
        const QString racine = SansSeparateurFinal(QDir::cleanPath(CheminFichierSysteme(p.Dossier_Racine)));
        const QString lib = neuf + QLatin1Char('/') + nomLib;
        QStringList autres = QDir(neuf).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        autres.removeAll(nomLib);
        for (const QString& a : std::as_const(autres))
            if (ok)
                ok = PoserEntreeMAJ(neuf + QLatin1Char('/') + a, racine + QLatin1Char('/') + a, true, erreur);
        if (ok && !QDir().rename(lib, d1)) {
            ok = false;
            erreur = QStringLiteral("Installation impossible: ") + p.Dossier_D1;
        }
        if (ok && !autres.isEmpty()) {
            QDir().mkpath(racine);
            for (const QString& a : std::as_const(autres))
                if (ok)
                    ok = PoserEntreeMAJ(neuf + QLatin1Char('/') + a, racine + QLatin1Char('/') + a, false, erreur);
            // The old library comes back below: the new one leaves its place.
            if (!ok && !QDir().rename(d1, lib))
                erreur += QStringLiteral(" - nouvelle librairie laissée en place: ") + p.Dossier_D1;
        }
    }
    if (!ok) {
        // The new library has left the library's place (or never reached
        // it), so nothing there is removed: whatever is there is not ours.
        // Should the old library fail to come back, it stays where it was put
        // rather than going with the scratch folder.
        if (avaitAncien && !QDir().rename(ancien, d1)) {
            travail.setAutoRemove(false);
            erreur += QStringLiteral(" - ancienne librairie: ") + ancien;
        }
        j.Texte(erreur, clRed, TFontStyles{});
        j.AjouterErreurFatale1(false, QStringLiteral("Erreur lors de la décompression"));
        j.Texte(avaitAncien ? QStringLiteral("L'ancienne librairie est conservée: ") + p.Dossier_D1
                            : QStringLiteral("Aucune librairie installée"));
        etape(3, eeErreur, QStringLiteral("3 - Extraction et installation de la nouvelle librairie: Erreur"));
        return false;
    }
    etape(3, eeOK, QStringLiteral("3 - Extraction et installation de la nouvelle librairie: OK"));
    j.LigneVide();
    j.Texte(QStringLiteral("Nombre de symboles extraits: ") + QString::number(NbFichierDansZip), 0,
            TFontStyles{fsBold});
    return true;
}
