#include "core/model/editing/annuler.h"

#include "core/model/document/schema.h"
#include "core/platform/checked.h"
#include "core/platform/messages.h"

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

void TAnnuler::GarderIdentite(const TSchema& ADocument, TSchema& ACopie)
{
    ACopie.FileName = ADocument.FileName;
    ACopie.Compteur = ADocument.Compteur;
}

std::unique_ptr<TSchema> TAnnuler::Restaurer(const TSchema& ADocument)
{
    auto* copie = dynamic_cast<TSchema*>(FOld[0].Ob.get());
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
