#include "gui/docwindow/sauvegardedocument.h"

#include "core/foundation/files.h"
#include "core/foundation/options.h"
#include "core/foundation/textsdates.h"
#include "core/foundation/textsfilenames.h"
#include "core/model/document/schema.h"
#include "core/platform/droitsfichier.h"
#include "core/platform/exceptions.h"
#include "core/platform/messages.h"
#include "core/platform/textfile.h"
#include "gui/controls/attente.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <sys/stat.h>

QString NomCopieSauvegarde(const QString& ADocument, const QString& ADossierBak, bool AAutreDossier)
{
    return NomFichierBak(ADocument, SuffixeBak(ADocument), ADossierBak, AAutreDossier, 0);
}

QString NomCopieDansLimite(const QString& ADossier, const QString& ABase, const QString& AFin)
{
    constexpr qsizetype Limite = 255;
    const QByteArray base = QFile::encodeName(ABase);
    const QByteArray fin = QFile::encodeName(AFin);
    if (base.size() + fin.size() <= Limite)
        return ADossier + ABase + AFin;
    // Too long for the file system: the start of the name, cut between two
    // characters, and a digest of the whole, so that two long names never
    // share their copies and each finds its own again.
    const QByteArray empreinte =
        QCryptographicHash::hash(base, QCryptographicHash::Sha256).toHex().left(12);
    qsizetype garde = Limite - fin.size() - 1 - empreinte.size();
    while (garde > 0 && (static_cast<unsigned char>(base[garde]) & 0xC0) == 0x80)
        --garde;
    return ADossier + QFile::decodeName(base.left(std::max<qsizetype>(garde, 0))) + QLatin1Char('~')
           + QString::fromLatin1(empreinte) + AFin;
}

QString NomCopieJour(const QString& ACible, const QDate& ADate, const QString& AFormatDate)
{
    QString date = FormaterDateHeure(AFormatDate, QDateTime(ADate, QTime(0, 0)));
    date.replace(QLatin1Char('/'), QLatin1Char('-'));
    date.replace(QLatin1Char('\\'), QLatin1Char('-'));
    const QString sans = SansExtension(ACible);
    const qsizetype coupe = std::max(sans.lastIndexOf(QLatin1Char('/')), sans.lastIndexOf(QLatin1Char('\\'))) + 1;
    return NomCopieDansLimite(sans.left(coupe), sans.mid(coupe), QStringLiteral(" - Sauvegarde ") + date + QStringLiteral(".qv5"));
}

void EffacerTemporairesDocument(const QString& ADocument, const QString& ADossierBak)
{
    for (const QString& f : {ADocument, NomCopieSauvegarde(ADocument, ADossierBak, false),
                             NomCopieSauvegarde(ADocument, ADossierBak, true)})
        EffacerTemporairesAbandonnes(CheminFichierSysteme(f));
}

bool EstFichierBak(const QString& ANom)
{
    return QFileInfo(ANom).suffix().compare(QLatin1String("bak"), Qt::CaseInsensitive) == 0;
}

QString TexteQuestionBak()
{
    return QStringLiteral("Vous sauvegardez un fichier de sauvegarde BAK.\r\rIl est conseillé de ne pas modifier ce "
                          "fichier BAK initial\ret de sauvegarder vos modifications dans un autre fichier.\r( Menu "
                          "Fichier - Sauvegarder sous )\r\rPoursuivre  ?");
}

namespace {

QString TexteProposerSauverSous()
{
    return QStringLiteral("\r\rEnregistrer le document dans un autre dossier (Sauver sous) ?");
}

const QString TexteEcriture = QStringLiteral("Ecriture du fichier, un instant...");

QString DossierDocument(const QString& AFileName)
{
    QString dossier = QFileInfo(CheminFichierSysteme(AFileName)).path();
    AjouterAntislash(dossier);
    return dossier;
}

bool DossierPresent(const QString& ADossier)
{
    return !ADossier.isEmpty() && QFileInfo(CheminFichierSysteme(ADossier)).isDir();
}

// The two files hold the same bytes; false when either cannot be read.
bool MemesOctets(const QString& A, const QString& B)
{
    QFile a;
    QFile b;
    if (!OuvrirFichierOrdinaire(a, A) || !OuvrirFichierOrdinaire(b, B) || a.size() != b.size())
        return false;
    constexpr qint64 Morceau = 1 << 20;
    while (!a.atEnd()) {
        const QByteArray x = a.read(Morceau);
        const QByteArray y = b.read(Morceau);
        if (x.isEmpty() || x != y)
            return false;
    }
    return b.atEnd();
}

} // namespace

QString SuffixeBak(const QString& AFileName)
{
    return QFileInfo(AFileName).suffix().compare(QStringLiteral("qm5"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("qm5")
               : QStringLiteral("qv5");
}

QString DossierBak(const QString& AFileName, const QString& ADossier, bool AAutreDossier)
{
    if (AAutreDossier && DossierPresent(ADossier)) {
        QString dossier = CheminFichierSysteme(ADossier);
        AjouterAntislash(dossier);
        return dossier;
    }
    return DossierDocument(AFileName);
}

QString NomFichierBak(const QString& AFileName, const QString& ASuffixe, const QString& ADossier,
                      bool AAutreDossier, int ANumero)
{
    return NomCopieDansLimite(DossierBak(AFileName, ADossier, AAutreDossier), NomFichierSansExtension(AFileName),
                              QLatin1Char('-') + QString::number(ANumero) + QLatin1Char('-') + ASuffixe
                                  + QStringLiteral(".bak"));
}

bool CreerFichiersBak(const QString& AFileName, const QString& ASuffixe, const QString& ADossier, int ANombre,
                      bool AAutreDossier)
{
    if (AAutreDossier && !DossierPresent(ADossier))
        AfficherMessage(QStringLiteral("Option / Sauvegarde: Créer plusieurs fichiers de sauvegarde BAK: \r\r"
                                       "Le dossier de sauvegarde défini dans les options n'existe pas.\r"
                                       "( %1 )\r\r"
                                       "La sauvegarde est donc réalisée dans le dossier\r"
                                       "du fichier actuellement en cours d'édition: \r%2")
                            .arg(ADossier, DossierDocument(AFileName)),
                        mtWarning, mbOK);
    for (int k = ANombre - 1; k >= 0; --k) {
        const QString source = NomFichierBak(AFileName, ASuffixe, ADossier, AAutreDossier, k);
        // Only a copy the program made: a link at its name is not moved along.
        const QFileInfo infoSource(source);
        if (infoSource.isSymLink() || !infoSource.isFile())
            continue;
        const QString cible = NomFichierBak(AFileName, ASuffixe, ADossier, AAutreDossier, k + 1);
        // Moved, never read: a copy of a large document is as large as it,
        // and each copy keeps its rights and date as they are. Copy 0 keeps
        // its name until the save writes it anew: the old one is given a
        // second name, so that a save that fails still leaves it.
        if (k == 0 ? !DoublerFichierOrdinaire(source, cible) : !RenommerFichierOrdinaire(source, cible)) {
            // Shifting the younger copies now would overwrite the one that
            // could not move: they all stay as they are.
            AfficherMessage(QStringLiteral("Erreur lors de la sauvegarde du fichier: \r%1\r\r"
                                           "Dossier de sauvegarde: \r%2")
                                .arg(cible, DossierBak(AFileName, ADossier, AAutreDossier)),
                            mtWarning, mbOK);
            return false;
        }
        // A copy an older version made with the usual rights is no more
        // open than the document from now on.
        DonnerDroitsDe(cible, CheminFichierSysteme(AFileName));
    }
    return true;
}

namespace {

// EcrireDocumentSous. A folder that takes no new file is told in
// AMessageDossier when given, for the caller to offer another folder, instead
// of being shown. ADireCorrections false keeps the corrections of the lines
// untold: a copy of a document just written holds the same lines, already told.
bool EcrireDocument(TSchema& ASch, const QString& AChemin, const TOptionsEcriture& AOptions,
                    QString* AMessageDossier, bool ADireCorrections = true)
{
    const QString nom = ASch.FileName;
    ASch.FileName = AChemin;
    bool ecrit = false;
    try {
        ASch.ListF.VerifierValidite();
        const TRapportEcriture rapport = ASch.EcrireFichier(AOptions);
        ecrit = true;
        if (ADireCorrections && !rapport.Vide())
            AfficherAvertissement(rapport.Texte());
    } catch (const EAbort&) {
        // The user declined to replace a write-protected file: nothing to tell.
    } catch (const EPerteCaracteres&) {
        // The caller asks what to do: nothing was written.
        ASch.FileName = nom;
        throw;
    } catch (const EDossierLectureSeule& e) {
        if (AMessageDossier)
            *AMessageDossier = e.Message();
        else
            AfficherMessage(e.Message(), mtError, mbOK);
    } catch (const Exception& e) {
        AfficherMessage(e.Message(), mtError, mbOK);
    }
    ASch.FileName = nom;
    return ecrit;
}

} // namespace

bool EcrireDocumentSous(TSchema& ASch, const QString& AChemin, const TOptionsEcriture& AOptions)
{
    return EcrireDocument(ASch, AChemin, AOptions, nullptr);
}

QString TexteSauvegardeAutomatiqueRetenue(const QString& ADocument)
{
    return QStringLiteral("Sauvegarde automatique non faite: le document %1 contient des caractères que le codage "
                          "Windows-1252 ne peut pas contenir; enregistrez-le vous-même (Ctrl+S) pour choisir.")
        .arg(ADocument);
}

namespace {

// One write of the document under its name, the wait form shown or not.
bool EcrireSousSonNom(TSchema& ASch, THoteSauvegarde& AHote, bool AShowWait, QString* AMessageDossier,
                      const TOptionsEcriture& AOptions)
{
    if (!AShowWait)
        return EcrireDocument(ASch, ASch.FileName, AOptions, AMessageDossier);
    bool ecrit = false;
    AHote.DebutAttente(TexteEcriture);
    try {
        TAttente attente(TexteEcriture);
        TOptionsEcriture options = AOptions;
        options.Progression = &attente;
        ecrit = EcrireDocument(ASch, ASch.FileName, options, AMessageDossier);
    } catch (...) {
        AHote.FinAttente();
        throw;
    }
    AHote.FinAttente();
    return ecrit;
}

} // namespace

bool SauverFichier(TSchema& ASch, THoteSauvegarde& AHote, bool AAjoutDansMenu, bool AShowWait,
                   QString* AMessageDossier, bool AAutomatique)
{
    bool ecrit = false;
    TOptionsEcriture options = AHote.OptionsEcriture();
    options.SansPerte = true;
    try {
        ecrit = EcrireSousSonNom(ASch, AHote, AShowWait, AMessageDossier, options);
    } catch (const EPerteCaracteres& e) {
        if (AAutomatique) {
            // Said once a session for a document, not at every tick.
            if (!ASch.PerteSignalee) {
                ASch.PerteSignalee = true;
                AHote.AfficherEtatSauvegarde(TexteSauvegardeAutomatiqueRetenue(ASch.FileName));
            }
            return false;
        }
        if (!AccepterPerte(e, options))
            return false;
        ecrit = EcrireSousSonNom(ASch, AHote, AShowWait, AMessageDossier, options);
        // From now on the document is in UTF-8: its copies and later saves too.
        if (ecrit && options.Encodage == EncodageTexte::Utf8)
            ASch.Encodage = EncodageTexte::Utf8;
    }
    if (!ecrit)
        return false;
    AHote.FichierPropre();
    if (AAjoutDansMenu)
        AHote.AjouterDerniers(ASch.FileName);
    return true;
}

namespace {

// Copy 0 holds what the document's file holds once a save is through. A save
// stopped between the document's file and copy 0 (the program killed) left
// the version saved in the document alone: before it is replaced, it goes
// into the copies (shifted) as copy 0, so that every version saved stays in
// the document or a copy at every moment.
void RattraperCopie0(const TSchema& ASch, const TOptionBak& AOptions, const QString& ADossierBak)
{
    const QString document = ASch.CheminEcriture();
    const QString copie = CheminFichierSysteme(NomCopieSauvegarde(ASch.FileName, ADossierBak, AOptions.UseAutreDir));
    struct stat d {};
    struct stat c {};
    if (::stat(QFile::encodeName(document).constData(), &d) != 0 || !S_ISREG(d.st_mode)
        || ::lstat(QFile::encodeName(copie).constData(), &c) != 0 || !S_ISREG(c.st_mode))
        return;
    if (d.st_dev == c.st_dev && d.st_ino == c.st_ino)
        return;
    // Copy 0 is written after the document: newer and of its size, it holds
    // the same, without reading either.
    const bool apres = c.st_mtim.tv_sec > d.st_mtim.tv_sec
                       || (c.st_mtim.tv_sec == d.st_mtim.tv_sec && c.st_mtim.tv_nsec >= d.st_mtim.tv_nsec);
    if (d.st_size == c.st_size && (apres || MemesOctets(document, copie)))
        return;
    if (CreerFichiersBak(ASch.FileName, SuffixeBak(ASch.FileName), ADossierBak, AOptions.Nombre, AOptions.UseAutreDir))
        DoublerFichierOrdinaire(document, copie);
}

// Copy 0 caught up with the document's file where it has to be; whether the
// document was changed since it was last saved.
bool AvantSauvegarde(const TSchema& ASch, const THoteSauvegarde& AHote, const TOptionBak& AOptions,
                     const QString& ADossierBak)
{
    if (AOptions.Creer)
        RattraperCopie0(ASch, AOptions, ADossierBak);
    return AHote.DocumentModifie();
}

} // namespace

bool MenuFichierSauver(TSchema& ASch, THoteSauvegarde& AHote, bool ANewFile, bool AShowWait,
                       const TOptionBak& AOptions, const QString& ADossierBak, bool AAutomatique)
{
    if (EstFichierBak(ASch.FileName) && AfficherMessage(TexteQuestionBak(), mtConfirmation, mbYesNo) != mrYes)
        return false;
    bool copie0 = true;
    bool sauverSous = ANewFile;
    if (!ANewFile) {
        QString dossierRefuse;
        // The folder first: where no file can be made, a question about
        // replacing the document would only lead to a failed write.
        const QString chemin = ASch.CheminEcriture();
        if (!DossierFichierInscriptible(chemin, false)) {
            if (AfficherMessage(TexteDossierLectureSeule(DossierDuFichier(chemin)) + TexteProposerSauverSous(),
                                mtWarning, mbYesNo)
                != mrYes)
                return false;
            sauverSous = true;
        } else if (const bool modifie = AvantSauvegarde(ASch, AHote, AOptions, ADossierBak);
                   SauverFichier(ASch, AHote, true, AShowWait, &dossierRefuse, AAutomatique)) {
            // A save that changes nothing (the commands that save before they
            // write a netlist, a save pressed twice) keeps the copies as they
            // are: shifting them would push the older, different states out
            // for copies of one state.
            const bool rotation =
                modifie
                && !MemesOctets(ASch.CheminEcriture(),
                                CheminFichierSysteme(NomCopieSauvegarde(ASch.FileName, ADossierBak, AOptions.UseAutreDir)));
            // A failed rotation leaves copy 0 holding the previous save, which
            // the rotation could not move away: it is not overwritten.
            if (AOptions.Creer && rotation)
                copie0 = CreerFichiersBak(ASch.FileName, SuffixeBak(ASch.FileName), ADossierBak, AOptions.Nombre,
                                          AOptions.UseAutreDir);
        } else {
            // A folder that takes no new file is told once, with the way out.
            if (AAutomatique || dossierRefuse.isEmpty()
                || AfficherMessage(dossierRefuse + TexteProposerSauverSous(), mtWarning, mbYesNo) != mrYes)
                return false;
            sauverSous = true;
        }
    }
    if (sauverSous && !AHote.SauverSous())
        return false;
    if (!copie0)
        return true;
    const QString copie = NomCopieSauvegarde(ASch.FileName, ADossierBak, AOptions.UseAutreDir);
    if (DossierFichierInscriptible(CheminFichierSysteme(copie), true)) {
        // The copy is a second whole write of a large document.
        std::optional<TAttente> attente;
        TOptionsEcriture options = AHote.OptionsEcriture();
        // A private document's copy is as private as it.
        options.DroitsDe = ASch.CheminEcriture();
        if (AShowWait) {
            attente.emplace(TexteEcriture);
            options.Progression = &*attente;
        }
        // The save above told the characters the file could not hold.
        EcrireDocument(ASch, copie, options, nullptr, false);
    }
    return true;
}

bool SauverFichierBakJour(TSchema& ASch, THoteSauvegarde& AHote, bool AAutreDossier, const QString& ADossierBak,
                          const QString& AFormatDate, const QDate& ADate)
{
    if (AAutreDossier && (ADossierBak.isEmpty() || !QDir(CheminFichierSysteme(ADossierBak)).exists()))
        AfficherAvertissement(QStringLiteral("Option / Sauvegarde: Sauvegarder une copie par jour: \r\rLe dossier "
                                             "de sauvegarde défini dans les options n'existe pas.\r( ")
                              + ADossierBak
                              + QStringLiteral(" )\r\rLa sauvegarde est donc réalisée dans le dossier\rdu fichier "
                                               "actuellement en cours d'édition: \r")
                              + DossierBak(ASch.FileName, QString(), false));
    const QString cible = DossierBak(ASch.FileName, ADossierBak, AAutreDossier) + QFileInfo(CheminFichierSysteme(ASch.FileName)).fileName();
    const QString nom = NomCopieJour(cible, ADate, AFormatDate);
    if (!DossierFichierInscriptible(CheminFichierSysteme(nom), true))
        return false;
    AHote.DebutAttente(TexteEcriture);
    bool ecrit = false;
    {
        TAttente attente(TexteEcriture);
        TOptionsEcriture options = AHote.OptionsEcriture();
        options.Progression = &attente;
        options.DroitsDe = ASch.CheminEcriture();
        options.SansPerte = true;
        try {
            ecrit = EcrireDocumentSous(ASch, nom, options);
        } catch (const EPerteCaracteres&) {
            // A copy keeps every character: in UTF-8, which the program reads.
            options.SansPerte = false;
            options.Encodage = EncodageTexte::Utf8;
            ecrit = EcrireDocumentSous(ASch, nom, options);
        }
    }
    AHote.FinAttente();
    return ecrit;
}
