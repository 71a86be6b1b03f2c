#include "core/model/symbols/nomsymbole.h"

#include "core/model/symbols/symbole.h"
#include "core/platform/checked.h"

int PremierNumeroLibre(const TListSym& L, const QString& ADesignator)
{
    int i = 1;
    while (L.NomExiste(ADesignator + QString::number(i)))
        i = AddChecked(i, 1);
    return i;
}

namespace {

// The smallest gate from 0 that no symbol of the package uses; -1 when all are.
int PorteLibrePaquet(const TListObjet& R, int NbPorte)
{
    for (int g = 0; g < NbPorte; ++g) {
        bool prise = false;
        for (TObjet* o : R)
            if (static_cast<const TSymbole*>(o)->Divers.PorteActive == g)
                prise = true;
        if (!prise)
            return g;
    }
    return -1;
}

} // namespace

TNomNouveauSymbole ProchainNomSymbole(const TListSym& L, const TSymbole& S, bool AChoisirPorte)
{
    const QString designator = S.Divers.Designator;
    if (!AChoisirPorte || !S.HasPorte())
        return {designator + QString::number(PremierNumeroLibre(L, designator)), -1};
    TListObjet liste;
    L.CreerListeValeur(S.Champ[2].Text, liste);
    const int nbPorte = S.NbPorte();
    while (liste.IsNotVide()) {
        const auto* q = liste.Item<TSymbole>(0);
        TListObjet paquet;
        L.CreerListeNom(q->Nom(), paquet);
        if (paquet.Count() < nbPorte) {
            const int g = PorteLibrePaquet(paquet, nbPorte);
            if (g >= 0 && q->Nom().startsWith(designator))
                return {q->Nom(), g};
        }
        for (TObjet* o : paquet)
            liste.Remove(o);
        // A package whose name is not found again (an empty list) still leaves.
        liste.Remove(q);
    }
    return {designator + QString::number(PremierNumeroLibre(L, designator)), 0};
}
