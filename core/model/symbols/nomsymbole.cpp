#include "core/model/symbols/nomsymbole.h"

#include "core/model/document/listefeuilles.h"
#include "core/model/symbols/numerosreferences.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/checked.h"

#include <QtGlobal>
#include <vector>

namespace {

// The numbers read from every name.
int PremierNumeroLu(const TListSym& L, const QString& ADesignator)
{
    // One pass over the names, not one a number tried: the numbers are taken
    // from 1 up, so with N symbols the first free one is at most N + 1 and
    // the larger ones need not be kept.
    const int plafond = AddChecked(L.Count(), 1);
    std::vector<bool> pris(static_cast<std::size_t>(plafond) + 1, false);
    for (const TObjet* o : L) {
        const QStringView nom = static_cast<const TSymbole*>(o)->Champ[1].Text.Vue();
        if (const int k = NumeroReference(nom, ADesignator, plafond))
            pris[static_cast<std::size_t>(k)] = true;
    }
    int i = 1;
    while (pris[static_cast<std::size_t>(i)])
        ++i;
    return i;
}

} // namespace

int PremierNumeroLibre(const TListSym& L, const QString& ADesignator)
{
    // The document's list keeps its numbers; a view reads the names.
    if (const auto* suivie = dynamic_cast<const TListeParFeuille<TListSym, TSymbole>*>(&L)) {
        if (const int n = suivie->Numeros().PremierLibre(L, ADesignator)) {
#ifndef NDEBUG
            if (n != PremierNumeroLu(L, ADesignator))
                qFatal("Numéros de référence: %d après \"%s\" où les noms disent %d.", n,
                       qPrintable(ADesignator), PremierNumeroLu(L, ADesignator));
#endif
            return n;
        }
    }
    return PremierNumeroLu(L, ADesignator);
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
