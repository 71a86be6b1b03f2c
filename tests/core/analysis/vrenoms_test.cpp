// The check's grouping of the symbols by name, against a plain scan, on lists
// long enough to be shared out into many parts: names used many times, once,
// empty, differing only in case or accent, power symbols named like others
// before or after them, or like none.

#include "core/analysis/vrenoms.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

struct SymbolesNommes {
    TListSym LS;
    ~SymbolesNommes() { LS.FreeObjetPointe(); }
};

TSymbole* SymboleNomme(const QString& ANom, bool AAlim)
{
    auto* s = new TSymbole;
    s->Champ[1].Text = ANom;
    if (AAlim)
        s->Divers.Special = sAlimCMOS;
    return s;
}

// The first symbol that is no power symbol for each name, then each symbol's answer.
std::vector<int> PremiersAttendus(const TListSym& LS)
{
    std::map<QString, int> premiers;
    for (int i = 0; i < LS.Count(); ++i)
        if (!LS.Symbole(i)->IsAlim())
            premiers.try_emplace(LS.Symbole(i)->Nom(), i);
    std::vector<int> r;
    for (int i = 0; i < LS.Count(); ++i) {
        const auto it = premiers.find(LS.Symbole(i)->Nom());
        r.push_back(it == premiers.end() ? -1 : it->second);
    }
    return r;
}

TEST(GroupesNomsVRE, FirstSymbolOfEachNameAsAPlainScanFindsIt)
{
    const QString pieges[] = {QString(), QStringLiteral("r1"), QStringLiteral("R1"), QStringLiteral("Ré1"),
                              QStringLiteral("Re1"), QStringLiteral("R1 "), QStringLiteral("€"),
                              QString(QChar(0xD83D)) + QChar(0xDE00)};
    for (const int nombre : {0, 1, 7, 1024, 1025, 5000, 40000}) {
        std::mt19937 g(static_cast<unsigned>(nombre) + 1);
        SymbolesNommes d;
        // About half the names used more than once.
        const int noms = std::max(1, nombre / 2);
        for (int i = 0; i < nombre; ++i) {
            const QString nom = g() % 10 == 0 ? pieges[g() % std::size(pieges)]
                                              : QStringLiteral("U%1").arg(g() % static_cast<unsigned>(noms));
            d.LS.Add(SymboleNomme(nom, g() % 6 == 0));
        }
        // Power symbols of names that only they carry.
        for (int i = 0; i < nombre / 50; ++i)
            d.LS.Add(SymboleNomme(QStringLiteral("VCC%1").arg(i), true));
        const TFichesSymboles fiches(d.LS);
        const TGroupesNomsVRE groupes(fiches);
        const std::vector<int> attendus = PremiersAttendus(d.LS);
        int doubles = 0;
        int alimsNommees = 0;
        for (int i = 0; i < d.LS.Count(); ++i) {
            SCOPED_TRACE(testing::Message() << nombre << " symboles, symbole " << i);
            ASSERT_EQ(groupes.Premier(static_cast<std::size_t>(i)), attendus[static_cast<std::size_t>(i)]);
            doubles += attendus[static_cast<std::size_t>(i)] >= 0 && attendus[static_cast<std::size_t>(i)] < i;
            alimsNommees += d.LS.Symbole(i)->IsAlim() && attendus[static_cast<std::size_t>(i)] >= 0;
        }
        if (nombre >= 1024) {
            EXPECT_GT(doubles, nombre / 10);
            EXPECT_GT(alimsNommees, nombre / 20);
        }
    }
}

} // namespace
