#include "core/foundation/misajour.h"

#include "core/foundation/files.h"
#include "core/foundation/journal.h"
#include "core/foundation/records.h"
#include "core/foundation/textsdates.h"
#include "core/platform/archivezip.h"
#include "core/platform/dossierexecution.h"
#include "core/platform/dossiertenu.h"
#include "core/platform/inifile.h"
#include "core/platform/messages.h"
#include "core/platform/pagehtml.h"
#include "core/platform/textesbibliotheques.h"
#include "core/platform/textfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

// The files an update put aside rather than replace.
struct SauvegardeMAJ {
    QString Fichier;
    QString Copie;
};

// The name a replaced file keeps beside itself: "demo.qv5.avant-maj", with
// a number when that is taken already.
QString NomSauvegardeMAJ(const DossierTenu& dossier, const QString& nom)
{
    const QString base = nom + QStringLiteral(".avant-maj");
    QString essai = base;
    for (int k = 2; dossier.Type(essai) != 0 && k < 10000; ++k)
        essai = base + QLatin1Char('-') + QString::number(k);
    return essai;
}

// Whether a file at `relatif` (from the data folder) lies in one of the
// user's documents folders, given by their paths from the data folder.
bool DansDossierDocuments(const QString& relatif, const QStringList& documents)
{
    for (const QString& d : documents)
        if (relatif.startsWith(d + QLatin1Char('/')))
            return true;
    return false;
}

struct PoseMAJ {
    bool Essai;
    QStringList Documents;
    QList<SauvegardeMAJ> Sauvegardes;
};

// Puts an extracted entry `nom` of `de` at its place in `vers`: a file
// replaces the file of its name (one of the user's documents kept beside it as
// a copy), a folder joins the folder of its name. A link, or a file where a
// folder is (or the reverse), is refused. All through the folders held: a
// link put on the way leads nowhere. With `Essai` nothing moves: the answer
// says whether all would.
bool PoserEntreeMAJ(const DossierTenu& de, const QString& nom, const DossierTenu& vers, const QString& relatif,
                    PoseMAJ& pose, QString& erreur)
{
    const QString cible = vers.Chemin() + QLatin1Char('/') + nom;
    const unsigned source = de.Type(nom);
    const unsigned present = vers.Type(nom);
    if (present == S_IFLNK) {
        erreur = cible + QStringLiteral(": lien refusé");
        return false;
    }
    if (present == 0) {
        if (pose.Essai || RenommerTenu(de, nom, vers, nom, false, false))
            return true;
        erreur = cible + QStringLiteral(": installation impossible (") + RaisonSysteme(errno) + QLatin1Char(')');
        return false;
    }
    if ((source == S_IFDIR) != (present == S_IFDIR) || (present != S_IFDIR && present != S_IFREG)) {
        erreur = cible + (present == S_IFDIR ? QStringLiteral(": un dossier porte déjà ce nom")
                                             : QStringLiteral(": un fichier porte déjà ce nom"));
        return false;
    }
    if (source != S_IFDIR) {
        if (pose.Essai)
            return true;
        if (DansDossierDocuments(relatif, pose.Documents)) {
            // The user's document stays, under another name, before the
            // archive's takes its place: a second name for the same file, or
            // the file itself moved aside where the file system has none.
            const QString copie = NomSauvegardeMAJ(vers, nom);
            const QByteArray n = NomSysteme(nom);
            const QByteArray c = NomSysteme(copie);
            if (::linkat(vers.Descripteur(), n.constData(), vers.Descripteur(), c.constData(), 0) != 0
                && !RenommerTenu(vers, nom, vers, copie, false, false)) {
                erreur = cible + QStringLiteral(": copie de sauvegarde impossible (") + RaisonSysteme(errno)
                         + QLatin1Char(')');
                return false;
            }
            pose.Sauvegardes.append({cible, vers.Chemin() + QLatin1Char('/') + copie});
        }
        if (RenommerTenu(de, nom, vers, nom, false, true))
            return true;
        erreur = cible + QStringLiteral(": remplacement impossible (") + RaisonSysteme(errno) + QLatin1Char(')');
        return false;
    }
    DossierTenu sousDe;
    DossierTenu sousVers;
    if (!de.SousDossier(nom, false, sousDe, erreur) || !vers.SousDossier(nom, false, sousVers, erreur))
        return false;
    for (const QString& e : sousDe.Entrees())
        if (!PoserEntreeMAJ(sousDe, e, sousVers, relatif + QLatin1Char('/') + e, pose, erreur))
            return false;
    return true;
}

// The user's documents folders as paths from the data folder; those outside
// it are out of the update's reach anyway.
QStringList DocumentsSousRacine(const QString& racine, const QStringList& dossiers)
{
    QStringList relatifs;
    for (const QString& d : dossiers) {
        if (!DossierCompletMAJ(d))
            continue;
        const QString propre = QDir::cleanPath(CheminFichierSysteme(d));
        if (propre.startsWith(racine + QLatin1Char('/')))
            relatifs << propre.mid(racine.size() + 1);
    }
    return relatifs;
}

// The downloaded archive's descriptor, closed with the update.
struct ArchiveMAJ {
    int Fd = -1;
    ~ArchiveMAJ()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
};

// The checksum the server publishes beside the archive: absent (404) is no
// checksum; anything else that is not a SHA-256 in hex fails the download.
bool VerifierSomme(const TParamMAJ& p, int fd, QString& erreur)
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
    QCryptographicHash h(QCryptographicHash::Sha256);
    std::vector<char> tampon(65536);
    for (off_t position = 0;;) {
        const ssize_t n = ::pread(fd, tampon.data(), tampon.size(), position);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            erreur = QStringLiteral("Lecture du fichier téléchargé impossible: ") + RaisonSysteme(errno);
            return false;
        }
        if (n == 0)
            break;
        h.addData(QByteArrayView(tampon.data(), n));
        position += n;
    }
    if (h.result().toHex() != attendue) {
        erreur = QStringLiteral("Somme de contrôle différente: fichier altéré");
        return false;
    }
    return true;
}

// The sentence of a temporary folder that another put in place of the one
// the program made.
QString TexteDossierRemplace(const DossierTenu& d)
{
    return QStringLiteral("Le dossier temporaire « ") + d.Chemin()
           + QStringLiteral(" » a été remplacé pendant la mise à jour: rien n'est installé");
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
        if (DossierCompletMAJ(d.Dossier) || (&d.Dossier == &p.Dossier_Temp && p.Temp))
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

    // 1. Download, into the temporary folder held since its making (or
    // opened once, when given by its path, and only where no other user can
    // swap it); the archive counts only whole.
    const QString echec1 = QStringLiteral("1 - Téléchargement de la nouvelle librairie: Erreur");
    QString erreur;
    DossierTenu tempOuvert;
    const DossierTenu* temp = p.Temp;
    if (!temp) {
        const QString chemin = CheminFichierSysteme(p.Dossier_Temp);
        const QString raison = RaisonDossierPartage(chemin, ::geteuid());
        if (!raison.isEmpty() || !DossierTenu::Ouvrir(chemin, tempOuvert, erreur)) {
            j.AjouterErreurFatale3(false, QStringLiteral("Dossier temporaire non valide: "), p.Dossier_Temp,
                                   raison.isEmpty() ? erreur : raison);
            etape(1, eeErreur, QStringLiteral("Erreur: Dossier temporaire non valide"));
            return false;
        }
        temp = &tempOuvert;
    }
    const QString nomArchive = QStringLiteral("lib_electronique.zip");
    const QString local = temp->Chemin() + QLatin1Char('/') + nomArchive;
    j.Titre(QStringLiteral("1 - Téléchargement de la nouvelle librairie"), QString());
    j.Texte(QStringLiteral("Fichier à télécharger: ") + p.Fichier_ZIP_URL);
    j.Texte(QStringLiteral("Fichier enregistré sous: ") + local);
    etape(1, eeAttente, QString());
    ArchiveMAJ archive;
    {
        QString provisoire;
        archive.Fd = temp->CreerFichierProvisoire(nomArchive, provisoire, erreur);
        QFile sortie;
        if (archive.Fd < 0 || !sortie.open(archive.Fd, QIODevice::ReadWrite, QFileDevice::DontCloseHandle)) {
            j.Texte(archive.Fd < 0 ? erreur : local + QStringLiteral(": ") + TexteErreurFichier(sortie), clRed,
                    TFontStyles{});
            if (archive.Fd >= 0)
                temp->Supprimer(provisoire);
            j.AjouterErreurFatale1(false, QStringLiteral("Ecriture du fichier téléchargé impossible"));
            etape(1, eeErreur, echec1);
            return false;
        }
        TReponseHTTP r;
        if (!TelechargerHTTP(p.Fichier_ZIP_URL, p.Proxy, sortie, r, suivi.Progression, p.TailleMaxArchive)) {
            sortie.close();
            temp->Supprimer(provisoire);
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
        const bool ecrit = sortie.flush();
        sortie.close();
        if (!ecrit || ::fsync(archive.Fd) != 0 || !temp->Publier(provisoire, nomArchive, erreur)) {
            if (!ecrit || erreur.isEmpty())
                erreur = local + QStringLiteral(": ") + RaisonSysteme(errno);
            temp->Supprimer(provisoire);
            j.Texte(erreur, clRed, TFontStyles{});
            j.AjouterErreurFatale1(false, QStringLiteral("Ecriture du fichier téléchargé impossible"));
            etape(1, eeErreur, echec1);
            return false;
        }
    }
    // Read through the descriptor of the file written: whatever lies at its
    // name now is not read.
    QStringList noms;
    qint64 extraite = 0;
    QString nomLib;
    const bool lisible = VerifierSomme(p, archive.Fd, erreur)
                         && LireNomsArchiveZip(archive.Fd, local, noms, erreur) && !noms.isEmpty()
                         && DossierLibrairieArchive(noms, nomLib, erreur)
                         && TailleExtraiteArchiveZip(archive.Fd, local, extraite, erreur);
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

    // A temporary folder swapped while the update ran is someone's doing:
    // the update stops rather than go on as if nothing happened.
    const auto dossierTempRemplace = [&](int n, const QString& ligne) {
        if (temp->Intact())
            return false;
        j.Texte(TexteDossierRemplace(*temp), clRed, TFontStyles{});
        j.AjouterErreurFatale1(false, QStringLiteral("Dossier temporaire remplacé"));
        j.Texte(QStringLiteral("L'ancienne librairie est conservée: ") + p.Dossier_D1);
        etape(n, eeErreur, ligne);
        return true;
    };

    // 2. A scratch folder beside the library, where the new one is made
    // whole; the old one leaves only when the new one takes its place.
    const QString d1 = SansSeparateurFinal(QDir::cleanPath(D1));
    const QFileInfo infoD1(d1);
    const QString parent = infoD1.absolutePath();
    const QString nomD1 = infoD1.fileName();
    j.Titre(QStringLiteral("2 - Suppression de la librairie existante"), QString());
    j.Texte(QStringLiteral("Suppression du dossier: ") + p.Dossier_D1);
    etape(2, eeAttente, QString());
    const QString echec2 = QStringLiteral("2 - Suppression de la librairie existante: Erreur");
    if (dossierTempRemplace(2, echec2))
        return false;
    QDir().mkpath(parent);
    DossierTenu dessus;
    DossierTenu travail;
    if (!DossierTenu::Ouvrir(parent, dessus, erreur)
        || !dessus.CreerSousDossierUnique(QStringLiteral(".qorvela-maj-"), true, travail, erreur)) {
        j.Texte(erreur, clRed, TFontStyles{});
        j.AjouterErreurFatale1(false, QStringLiteral("Suppression du dossier impossible"));
        etape(2, eeErreur, echec2);
        return false;
    }
    const bool avaitAncien = dessus.Type(nomD1) != 0;
    etape(2, eeOK, QStringLiteral("2 - Suppression de la librairie existante: OK"));

    // 3. Extraction into the scratch folder, then into place.
    j.Titre(QStringLiteral("3 - Extraction et installation de la nouvelle librairie"), QString());
    j.Texte(QStringLiteral("Extraction du fichier ZIP: ") + local);
    j.Texte(QStringLiteral("Dossier d'extraction: ") + p.Dossier_Racine);
    etape(3, eeAttente, QString());
    const QString echec3 = QStringLiteral("3 - Extraction et installation de la nouvelle librairie: Erreur");
    const QString racine = SansSeparateurFinal(QDir::cleanPath(CheminFichierSysteme(p.Dossier_Racine)));
    DossierTenu neuf;
    DossierTenu dansRacine;
    PoseMAJ pose{true, DocumentsSousRacine(racine, p.Dossiers_Documents), {}};
    bool ok = travail.SousDossier(QStringLiteral("neuf"), true, neuf, erreur)
              && ExtraireArchiveZip(archive.Fd, local, neuf, erreur, suivi.Extraction, p.TailleMaxExtraite);
    QStringList autres;
    if (ok) {
        // Each entry keeps its stored path: the library's folder becomes the
        // first library folder, where the program looks for it, and the other
        // entries go into the data folder. Whether they all fit there is known
        // before anything moves.
        autres = neuf.Entrees();
        autres.removeAll(nomLib);
        if (neuf.Type(nomLib) != S_IFDIR) {
            ok = false;
            erreur = p.Dossier_D1 + QStringLiteral(": installation impossible");
        }
        if (ok && !autres.isEmpty() && !QDir().mkpath(racine)) {
            ok = false;
            erreur = racine + QStringLiteral(": dossier impossible à créer");
        }
        if (ok && !autres.isEmpty())
            ok = DossierTenu::Ouvrir(racine, dansRacine, erreur);
        for (const QString& a : std::as_const(autres))
            if (ok)
                ok = PoserEntreeMAJ(neuf, a, dansRacine, a, pose, erreur);
    }
    if (ok && dossierTempRemplace(3, echec3)) {
        travail.Detruire();
        return false;
    }
    // The swap: one exchange of the two folders where the system allows it,
    // so that the library's place is never empty; else the old one is moved
    // aside first, and put back by the next start should the program stop
    // in between.
    bool echange = false;
    bool deplace = false;
    if (ok) {
        if (!avaitAncien)
            ok = RenommerTenu(neuf, nomLib, dessus, nomD1, false, false);
        else if (RenommerTenu(neuf, nomLib, dessus, nomD1, true, false))
            echange = true;
        else {
            deplace = RenommerTenu(dessus, nomD1, travail, QStringLiteral("ancien"), false, false);
            ok = deplace && RenommerTenu(neuf, nomLib, dessus, nomD1, false, false);
        }
        if (!ok)
            erreur = QStringLiteral("Installation impossible: ") + p.Dossier_D1 + QStringLiteral(" (")
                     + RaisonSysteme(errno) + QLatin1Char(')');
    }
    if (ok && !autres.isEmpty()) {
        pose.Essai = false;
        for (const QString& a : std::as_const(autres))
            if (ok)
                ok = PoserEntreeMAJ(neuf, a, dansRacine, a, pose, erreur);
        // The old library comes back below: the new one leaves its place.
        if (!ok && !echange && !RenommerTenu(dessus, nomD1, neuf, nomLib, false, false))
            erreur += QStringLiteral(" - nouvelle librairie laissée en place: ") + p.Dossier_D1;
    }
    for (const SauvegardeMAJ& s : std::as_const(pose.Sauvegardes))
        j.Texte(QStringLiteral("Fichier remplacé: ") + s.Fichier + QStringLiteral(" - copie de sauvegarde: ")
                    + s.Copie,
                CouleurAvertissement, TFontStyles{fsBold});
    if (!ok) {
        // The new library has left the library's place (or never reached
        // it), so nothing there is removed: whatever is there is not ours.
        // Should the old library fail to come back, it stays where it was put
        // rather than going with the scratch folder.
        bool garde = false;
        if (echange && RenommerTenu(neuf, nomLib, dessus, nomD1, true, false))
            echange = false;
        else if (echange)
            garde = true;
        if (deplace && !RenommerTenu(travail, QStringLiteral("ancien"), dessus, nomD1, false, false))
            garde = true;
        if (garde)
            erreur += QStringLiteral(" - ancienne librairie: ") + travail.Chemin();
        else
            travail.Detruire();
        j.Texte(erreur, clRed, TFontStyles{});
        j.AjouterErreurFatale1(false, QStringLiteral("Erreur lors de la décompression"));
        j.Texte(avaitAncien ? QStringLiteral("L'ancienne librairie est conservée: ") + p.Dossier_D1
                            : QStringLiteral("Aucune librairie installée"));
        etape(3, eeErreur, echec3);
        return false;
    }
    // The old library, now in the scratch folder, goes with it.
    travail.Detruire();
    etape(3, eeOK, QStringLiteral("3 - Extraction et installation de la nouvelle librairie: OK"));
    j.LigneVide();
    j.Texte(QStringLiteral("Nombre de symboles extraits: ") + QString::number(NbFichierDansZip), 0,
            TFontStyles{fsBold});
    return true;
}

QString RetablirLibrairieInterrompue(const QString& Dossier_D1)
{
    if (!DossierCompletMAJ(Dossier_D1))
        return QString();
    const QFileInfo infoD1(SansSeparateurFinal(QDir::cleanPath(CheminFichierSysteme(Dossier_D1))));
    const QString nomD1 = infoD1.fileName();
    DossierTenu dessus;
    QString erreur;
    if (nomD1.isEmpty() || !DossierTenu::Ouvrir(infoD1.absolutePath(), dessus, erreur))
        return QString();
    QString texte;
    for (const QString& nom : dessus.Entrees()) {
        if (!nom.startsWith(QLatin1String(".qorvela-maj-")) || dessus.Type(nom) != S_IFDIR)
            continue;
        DossierTenu travail;
        if (!dessus.SousDossier(nom, false, travail, erreur))
            continue;
        struct stat st {};
        if (::fstat(travail.Descripteur(), &st) != 0 || st.st_uid != ::geteuid())
            continue;
        // The old library was set aside and the new one never took its place.
        if (dessus.Type(nomD1) == 0 && travail.Type(QStringLiteral("ancien")) == S_IFDIR) {
            if (RenommerTenu(travail, QStringLiteral("ancien"), dessus, nomD1, false, false))
                texte = QStringLiteral("La dernière mise à jour de la librairie a été interrompue.\r\r"
                                       "L'ancienne librairie a été remise à sa place:\r")
                        + Dossier_D1;
            else {
                texte = QStringLiteral("La dernière mise à jour de la librairie a été interrompue.\r\r"
                                       "L'ancienne librairie n'a pas pu être remise à sa place (")
                        + RaisonSysteme(errno) + QStringLiteral(").\rElle se trouve dans le dossier:\r")
                        + travail.Chemin() + QStringLiteral("/ancien");
                continue;
            }
        }
        // What is left of an update stopped on its way: the library's place
        // holds a whole library, the old or the new.
        if (dessus.Type(nomD1) != 0)
            travail.Detruire();
    }
    return texte;
}
