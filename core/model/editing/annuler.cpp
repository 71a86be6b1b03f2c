#include "core/model/editing/annuler.h"

#include "core/model/document/schema.h"
#include "core/model/editing/instantanepartiel.h"
#include "core/model/editing/liberationdifferee.h"
#include "core/platform/checked.h"
#include "core/platform/messages.h"

#include <QtGlobal>

namespace {

// The operation of a slot, without the undo command's prefix.
QByteArray Operation(const T1Annuler& ASlot)
{
    const QString prefixe = QStringLiteral("Annuler: ");
    return (ASlot.Op.startsWith(prefixe) ? ASlot.Op.mid(prefixe.size()) : ASlot.Op).toUtf8();
}

} // namespace

TAnnuler::TAnnuler(int ANbNiveau)
    : FNbNiveau(ANbNiveau >= NiveauMin && ANbNiveau <= NiveauMax ? ANbNiveau : NiveauMin)
{
}

TAnnuler::~TAnnuler() = default;

const T1Annuler& TAnnuler::Old(int AIndex) const
{
    VerifierIndex(AIndex, NbSlot);
    return FOld[static_cast<size_t>(AIndex)];
}

T1Annuler TAnnuler::SauverActuel(std::unique_ptr<TObjet> AOb, const QString& AOp)
{
    // The label is made before the slots move, so that nothing past this point
    // can fail and leave the store half shifted.
    QString op = QStringLiteral("Annuler: ") + AOp;
    T1Annuler sorti = std::move(FOld[FNbNiveau]);
    for (int k = FNbNiveau - 1; k >= 0; --k)
        FOld[k + 1] = std::move(FOld[k]);
    FOld[0] = {std::move(AOb), std::move(op)};
    ++FPoussees;
    return sorti;
}

std::unique_ptr<TObjet> TAnnuler::Annuler()
{
    std::unique_ptr<TObjet> pris = std::move(FOld[0].Ob);
    for (int k = 0; k < FNbNiveau; ++k)
        FOld[k] = std::move(FOld[k + 1]);
    FOld[FNbNiveau] = T1Annuler();
    return pris;
}

std::unique_ptr<TObjet> TAnnuler::AnnulerDernier(T1Annuler ASorti)
{
    std::unique_ptr<TObjet> pris = Annuler();
    FOld[FNbNiveau] = std::move(ASorti);
    return pris;
}

void TAnnuler::GarderIdentite(const TSchema& ADocument, TSchema& ACopie, int AEcartCompteur)
{
    const int compteur = AddChecked(ADocument.Compteur.Compteur, AEcartCompteur);
    ACopie.FileName = ADocument.FileName;
    ACopie.Compteur = ADocument.Compteur;
    ACopie.Compteur.Compteur = compteur;
}

void TAnnuler::Vider() noexcept
{
    for (T1Annuler& slot : FOld) {
        try {
            LibererPlusTard(std::move(slot.Ob));
        } catch (...) {
            // Not handed to the worker: freed here instead.
        }
        slot = T1Annuler();
    }
}

void TAnnuler::ChangementSansEtape() noexcept
{
    while (dynamic_cast<const TInstantanePartiel*>(FOld[0].Ob.get())) {
        try {
            LibererPlusTard(Annuler());
        } catch (...) {
            // Not handed to the worker: freed here instead.
        }
    }
}

bool TAnnuler::ControlerDernier(const TSchema& ADocument)
{
    auto* feuille = dynamic_cast<TInstantanePartiel*>(FOld[0].Ob.get());
    if (!feuille)
        return true;
    if (!feuille->ResteIntact(ADocument)) {
        qWarning("Annulation: l'opération \"%s\" a modifié des objets hors des siens ; "
                 "l'historique d'annulation est vidé.",
                 Operation(FOld[0]).constData());
        Vider();
        return false;
    }
#ifndef NDEBUG
    if (!feuille->ResteIdentique(ADocument))
        qFatal("Annulation: l'opération \"%s\" a modifié des objets hors des siens.",
               Operation(FOld[0]).constData());
#endif
    return true;
}

void TAnnuler::ReprendreDernier(const TSchema& ADocument)
{
    auto* feuille = dynamic_cast<TInstantanePartiel*>(FOld[0].Ob.get());
    if (!feuille || feuille->Reprendre(ADocument))
        return;
    qWarning("Annulation: l'opération \"%s\" ne peut plus être annulée ; l'historique d'annulation est vidé.",
             Operation(FOld[0]).constData());
    Vider();
}

std::unique_ptr<TSchema> TAnnuler::Restaurer(TSchema& ADocument)
{
    // Checked before anything moves: a counter that cannot take the time
    // back leaves the document and the store as they are.
    const int ecart = FOld[0].EcartCompteur;
    AddChecked(ADocument.Compteur.Compteur, ecart);
    if (auto* feuille = dynamic_cast<TInstantanePartiel*>(FOld[0].Ob.get())) {
        if (!ControlerDernier(ADocument))
            return nullptr;
        std::unique_ptr<TSchema> document = feuille->Reconstruire(ADocument);
        if (!document)
            return nullptr;
        GarderIdentite(ADocument, *document, ecart);
        // The spent snapshot holds nothing more than its emptied lists.
        Annuler();
        ReprendreDernier(*document);
        return document;
    }
    auto* copie = dynamic_cast<TSchema*>(FOld[0].Ob.get());
    if (!copie)
        return nullptr;
    GarderIdentite(ADocument, *copie, ecart);
    // Annuler hands over slot 0, which is copie: the result takes it as a document.
    std::unique_ptr<TSchema> document(static_cast<TSchema*>(Annuler().release()));
    ReprendreDernier(*document);
    return document;
}

void TAnnuler::MessageNiveauAnnulation()
{
    AfficherMessage(QStringLiteral("Le nombre de niveaux d'annulation à changé.\r\r"
                                   "Ce changement sera pris en compte à la prochaine\r"
                                   "ouverture d'un fichier."),
                    mtInformation, mbOK);
}
