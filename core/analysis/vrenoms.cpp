#include "core/analysis/vrenoms.h"

#include <cstdint>

namespace {

struct EntreeNomVRE {
    std::uint32_t Hash = 0;
    int Symbole = -1;
};

} // namespace

TGroupesNomsVRE::TGroupesNomsVRE(const TFichesSymboles& F)
{
    const std::size_t nombre = F.Symboles.size();
    m_premier.assign(nombre, -1);
    // The hashes come with the records; a name is read from its symbol only
    // to tell two names of one hash apart.
    const auto nom = [&](int k) -> const TexteCompact& {
        return F.Symboles[static_cast<std::size_t>(k)].Symbole->Champ[1].Text;
    };
    const auto hashDe = [&](std::size_t k) { return F.Symboles[k].HashNom; };
    int bits = 0;
    while ((std::size_t{1024} << bits) < nombre && bits < 16)
        ++bits;
    const std::size_t parts = std::size_t{1} << bits;
    // The part from the high bits, the table's place from the low ones.
    const auto partDe = [&](std::size_t h) {
        return bits == 0 ? std::size_t{0} : static_cast<std::size_t>(static_cast<std::uint64_t>(h) >> (64 - bits));
    };
    std::vector<int> debut(parts + 1, 0);
    for (std::size_t k = 0; k < nombre; ++k)
        ++debut[partDe(hashDe(k)) + 1];
    for (std::size_t p = 0; p < parts; ++p)
        debut[p + 1] += debut[p];
    // In each part, the symbols in their order.
    std::vector<EntreeNomVRE> entrees(nombre);
    {
        std::vector<int> suivant(debut.begin(), debut.end() - 1);
        for (std::size_t k = 0; k < nombre; ++k)
            entrees[static_cast<std::size_t>(suivant[partDe(hashDe(k))]++)] = {
                static_cast<std::uint32_t>(hashDe(k)), static_cast<int>(k)};
    }
    std::vector<EntreeNomVRE> table;
    for (std::size_t p = 0; p < parts; ++p) {
        const std::size_t d = static_cast<std::size_t>(debut[p]);
        const std::size_t f = static_cast<std::size_t>(debut[p + 1]);
        std::size_t taille = 16;
        while (taille < (f - d) * 2)
            taille *= 2;
        table.assign(taille, EntreeNomVRE{});
        const std::size_t masque = taille - 1;
        // The first symbol met of the entry's name (the entry itself when
        // AInserer and the name is new; -1 when new without AInserer).
        const auto chercher = [&](const EntreeNomVRE& e, bool AInserer) {
            for (std::size_t i = e.Hash & masque;; i = (i + 1) & masque) {
                EntreeNomVRE& c = table[i];
                if (c.Symbole < 0) {
                    if (AInserer)
                        c = e;
                    return AInserer ? e.Symbole : -1;
                }
                if (c.Hash == e.Hash
                    && nom(c.Symbole) == nom(e.Symbole))
                    return c.Symbole;
            }
        };
        for (std::size_t i = d; i < f; ++i)
            if (!F.Symboles[static_cast<std::size_t>(entrees[i].Symbole)].Alim)
                m_premier[static_cast<std::size_t>(entrees[i].Symbole)] = chercher(entrees[i], true);
        // A power symbol against every name of the others, earlier or later.
        for (std::size_t i = d; i < f; ++i)
            if (F.Symboles[static_cast<std::size_t>(entrees[i].Symbole)].Alim)
                m_premier[static_cast<std::size_t>(entrees[i].Symbole)] = chercher(entrees[i], false);
    }
}
