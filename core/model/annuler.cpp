/*
 * Keeps a fixed-depth undo store of object copies and rotates numbered ".bak" backup files of a
 * document. TAnnuler keeps copies in FOld, newest at slot 0. SauverActuel shifts every slot up by
 * one, and Annuler shifts them back down. The record that SauverActuel pushes out lets
 * AnnulerDernier put the store back exactly as it was. Restaurer turns slot 0 into a live document
 * while keeping the current file name and counter. The backup functions build every name through
 * NomFichierBak and move each numbered copy up by one, starting with the oldest.
 */
#include "core/model/annuler.h"

#include "core/foundation/files.h"
#include "core/foundation/textsfilenames.h"
#include "core/model/schema.h"
#include "core/platform/checked.h"
#include "core/platform/messages.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// An out-of-range depth falls back to NiveauMin, not to the nearest bound, so a depth above
// NiveauMax also becomes NiveauMin.
TAnnuler::TAnnuler(int ANbNiveau)
    : FNbNiveau(ANbNiveau >= NiveauMin && ANbNiveau <= NiveauMax ? ANbNiveau : NiveauMin)
{
}

TAnnuler::~TAnnuler() = default;

const T1Annuler& TAnnuler::Old(int AIndex) const
{
    // VerifierIndex is checked against NbSlot before the array is read.
    VerifierIndex(AIndex, NbSlot);
    return FOld[static_cast<size_t>(AIndex)];
}

T1Annuler TAnnuler::SauverActuel(std::unique_ptr<TObjet> AOb, const QString& AOp)
{
    // The label is made before the slots move, so that nothing past this point
    // can fail and leave the store half shifted.
    QString op = QStringLiteral("Annuler: ") + AOp;
    // The oldest slot is moved out, not destroyed, and returned. The caller can hand it back to
    // AnnulerDernier if the step that saved it is abandoned.
    T1Annuler sorti = std::move(FOld[FNbNiveau]);
    // Goes downward from the top, so each slot moves up before the one below overwrites it.
    for (int k = FNbNiveau - 1; k >= 0; --k)
        FOld[k + 1] = std::move(FOld[k]);
    FOld[0] = {std::move(AOb), std::move(op)};
    return sorti;
}

std::unique_ptr<TObjet> TAnnuler::Annuler()
{
    // An empty slot 0 yields a null pointer, and the store still shifts down.
    std::unique_ptr<TObjet> pris = std::move(FOld[0].Ob);
    for (int k = 0; k < FNbNiveau; ++k)
        FOld[k] = std::move(FOld[k + 1]);
    // The top slot is reset, so after a shift down it cannot hold a copy that also sits one slot
    // lower.
    FOld[FNbNiveau] = T1Annuler();
    return pris;
}

void TAnnuler::AnnulerDernier(T1Annuler ASorti)
{
    Annuler();
    // After Annuler drops the newest record and shifts down, the record SauverActuel pushed out
    // goes back on top, so one SauverActuel followed by this leaves the store as before.
    FOld[FNbNiveau] = std::move(ASorti);
}

void TAnnuler::GarderIdentite(const TSchema& ADocument, TSchema& ACopie)
{
    ACopie.FileName = ADocument.FileName;
    // The copy takes the document's file name and counter, so undoing does not move the document
    // to an older file name or reuse counter values.
    ACopie.Compteur = ADocument.Compteur;
}

std::unique_ptr<TSchema> TAnnuler::Restaurer(const TSchema& ADocument)
{
    auto* copie = dynamic_cast<TSchema*>(FOld[0].Ob.get());
    // Slot 0 must be a TSchema. When it is not, or is empty, this returns null and the store is
    // left untouched.
    if (!copie)
        return nullptr;
    GarderIdentite(ADocument, *copie);
    // Annuler hands over slot 0, which is copie: the result takes it as a document.
    return std::unique_ptr<TSchema>(static_cast<TSchema*>(Annuler().release()));
}

void TAnnuler::MessageNiveauAnnulation()
{
    AfficherMessage(QStringLiteral("Le nombre de niveaux d'annulation à changé.\r\r"
                                   "Ce changement sera pris en compte à la prochaine\r"
                                   "ouverture d'un fichier."),
                    mtInformation, mbOK);
}

namespace {

QString DossierDocument(const QString& AFileName)
{
    // The path is first turned into a system path by CheminFichierSysteme, then its folder is
    // passed through AjouterAntislash so that a file name can be appended directly.
    QString dossier = QFileInfo(CheminFichierSysteme(AFileName)).path();
    AjouterAntislash(dossier);
    return dossier;
}

bool DossierPresent(const QString& ADossier)
{
    // An empty text gives false at once, without asking the file system.
    return !ADossier.isEmpty() && QFileInfo(CheminFichierSysteme(ADossier)).isDir();
}

// Copies ASource over ACible in one step: the target is replaced only once
// the new copy is whole, and keeps the source's date.
bool CopierRemplacer(const QString& ASource, const QString& ACible)
{
    QFile source(ASource);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // The whole source is read into memory; a read error gives false before the target is touched.
    const QByteArray octets = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return false;
    // The date is read before closing, so it can be applied to the target after the write.
    const QDateTime date = source.fileTime(QFileDevice::FileModificationTime);
    source.close();
    if (!EcrireOctetsAtomique(ACible, octets))
        return false;
    QFile cible(ACible);
    // Setting the date is best effort: a target that cannot be reopened still counts as copied.
    if (cible.open(QIODevice::ReadWrite))
        cible.setFileTime(date, QFileDevice::FileModificationTime);
    return true;
}

} // namespace

QString SuffixeBak(const QString& AFileName)
{
    // Only "qm5", in any case, stays "qm5"; every other suffix, even an empty one, gives "qv5".
    return QFileInfo(AFileName).suffix().compare(QStringLiteral("qm5"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("qm5")
               : QStringLiteral("qv5");
}

QString DossierBak(const QString& AFileName, const QString& ADossier, bool AAutreDossier)
{
    // The other folder is used only when it is asked for and exists; otherwise the document's
    // folder is used.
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
    // For "…/plan.qv5", suffix "qv5" and number 2 in the document's folder, this gives that folder
    // followed by "plan-2-qv5.bak".
    return DossierBak(AFileName, ADossier, AAutreDossier) + NomFichierSansExtension(AFileName)
           + QLatin1Char('-') + QString::number(ANumero) + QLatin1Char('-') + ASuffixe + QStringLiteral(".bak");
}

bool CreerFichiersBak(const QString& AFileName, const QString& ASuffixe, const QString& ADossier, int ANombre,
                      bool AAutreDossier)
{
    // The warning does not stop the backup: DossierBak falls back to the document's folder for
    // every name below.
    if (AAutreDossier && !DossierPresent(ADossier))
        AfficherMessage(QStringLiteral("Option / Sauvegarde: Créer plusieurs fichiers de sauvegarde BAK: \r\r"
                                       "Le dossier de sauvegarde défini dans les options n'existe pas.\r"
                                       "( %1 )\r\r"
                                       "La sauvegarde est donc réalisée dans le dossier\r"
                                       "du fichier actuellement en cours d'édition: \r%2")
                            .arg(ADossier, DossierDocument(AFileName)),
                        mtWarning, mbOK);
    // Goes from oldest to newest, so each copy moves to k+1 before the younger one overwrites it.
    // With ANombre 3: 2→3, then 1→2, then 0→1. A missing number is skipped, and ANombre of 0 or
    // less copies nothing and returns true.
    for (int k = ANombre - 1; k >= 0; --k) {
        const QString source = NomFichierBak(AFileName, ASuffixe, ADossier, AAutreDossier, k);
        if (!QFileInfo(source).isFile())
            continue;
        const QString cible = NomFichierBak(AFileName, ASuffixe, ADossier, AAutreDossier, k + 1);
        // Copy 0 is copied, not moved, so it is still in place after the loop.
        if (!CopierRemplacer(source, cible)) {
            // Shifting the younger copies now would overwrite the one that
            // could not move: they all stay as they are.
            AfficherMessage(QStringLiteral("Erreur lors de la sauvegarde du fichier: \r%1\r\r"
                                           "Dossier de sauvegarde: \r%2")
                                .arg(cible, DossierBak(AFileName, ADossier, AAutreDossier)),
                            mtWarning, mbOK);
            return false;
        }
    }
    return true;
}
