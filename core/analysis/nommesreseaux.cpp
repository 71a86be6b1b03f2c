#include "core/analysis/nommesreseaux.h"

#include "core/analysis/rech.h"
#include "core/foundation/partiesenordre.h"
#include "core/platform/checked.h"

#include <iterator>

void TNommesDesReseaux::Relever(const TItemsDesReseaux& AItems)
{
    const std::size_t reseaux = AItems.Debut.size() - 1;
    Debut.assign(1, 0);
    Debut.reserve(reseaux + 1);
    Items.clear();
    // Most items are plain wires: each is looked at on the free processors,
    // a part of the nets at a time, and the few named ones kept in order.
    struct Partie {
        std::vector<int> Nombres;
        std::vector<TNommeReseau> Nommes;
    };
    TranchesEnOrdre<Partie>(
        reseaux, 4096,
        [&AItems](Partie& p, std::size_t debut, std::size_t fin) {
            p.Nombres.reserve(fin - debut);
            for (std::size_t k = debut; k < fin; ++k) {
                const auto premier = static_cast<std::size_t>(AItems.Debut[k]);
                const auto dernier = static_cast<std::size_t>(AItems.Debut[k + 1]);
                int n = 0;
                for (std::size_t i = premier; i < dernier; ++i) {
                    const TRech* r = AItems.Items[i];
                    const bool propre = r->ObjetQV == r->Fil;
                    if (propre && r->Label1.isEmpty() && r->Label2.isEmpty())
                        continue;
                    p.Nommes.push_back({r->Label1, r->Label2, propre ? nullptr : r->ObjetQV});
                    ++n;
                }
                p.Nombres.push_back(n);
            }
        },
        [&](Partie& p) {
            for (const int n : p.Nombres)
                Debut.push_back(Debut.back() + n);
            Items.insert(Items.end(), std::make_move_iterator(p.Nommes.begin()), std::make_move_iterator(p.Nommes.end()));
        });
}

std::span<const TNommeReseau> TNommesDesReseaux::Reseau(int ANumero) const
{
    VerifierIndex(ANumero, Count());
    const auto debut = static_cast<std::size_t>(Debut[static_cast<std::size_t>(ANumero)]);
    const auto fin = static_cast<std::size_t>(Debut[static_cast<std::size_t>(ANumero) + 1]);
    return std::span<const TNommeReseau>(Items).subspan(debut, fin - debut);
}
