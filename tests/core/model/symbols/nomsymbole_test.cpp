// The name and gate of a new copy of a symbol.

#include "core/model/symbols/nomsymbole.h"
#include "core/model/symbols/symbole.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A document's symbol list, which frees its symbols.
struct Symboles {
    TListSym L;
    ~Symboles() { L.FreeObjetPointe(); }

    TSymbole* Ajouter(const QString& nom, const QString& valeur = {}, int folio = 0, int porte = 0)
    {
        auto* s = new TSymbole;
        s->Champ[1].Text = nom;
        s->Champ[2].Text = valeur;
        s->SetFolio(folio);
        s->Divers.PorteActive = porte;
        L.Add(s);
        return s;
    }
};

// A package of four gates of value 7400, designator U.
std::unique_ptr<TSymbole> Paquet7400()
{
    auto s = std::make_unique<TSymbole>();
    s->Divers.Designator = QStringLiteral("U");
    s->Champ[2].Text = QStringLiteral("7400");
    for (int i = 0; i < 4; ++i)
        s->LPo.Add(new TPorte);
    return s;
}

TEST(NomSymbole, PremierNumeroLibreSurTousLesFolios)
{
    Symboles d;
    d.Ajouter(QStringLiteral("R1"), {}, 0);
    d.Ajouter(QStringLiteral("R3"), {}, 2);
    d.Ajouter(QStringLiteral("C2"), {}, 1);
    EXPECT_EQ(PremierNumeroLibre(d.L, QStringLiteral("R")), 2);
    EXPECT_EQ(PremierNumeroLibre(d.L, QStringLiteral("C")), 1);
    d.Ajouter(QStringLiteral("R2"), {}, 1);
    EXPECT_EQ(PremierNumeroLibre(d.L, QStringLiteral("R")), 4);
    TSymbole r;
    r.Divers.Designator = QStringLiteral("R");
    const TNomNouveauSymbole n = ProchainNomSymbole(d.L, r, true);
    EXPECT_EQ(n.Nom, QStringLiteral("R4"));
    EXPECT_EQ(n.Porte, -1);
}

// Only a name that is the designator followed by the number as it is
// written takes that number.
TEST(NomSymbole, PremierNumeroLibreNeCompteQueLesNomsExacts)
{
    struct Cas {
        const char* designator;
        std::vector<const char*> noms;
        int attendu;
    };
    const Cas cas[] = {
        {"R", {}, 1},
        {"R", {"R1", "R2", "R3"}, 4},
        {"R", {"R2", "R3"}, 1},
        {"R", {"R01", "R1"}, 2},
        {"R", {"r1", "R 1", "R+1", "R-1", "R1a", "RR1"}, 1},
        {"R", {"R\uff11"}, 1},
        {"RR", {"RR1", "R2"}, 2},
        {"", {"1", "2", "x3"}, 3},
        {"R", {"R1", "R2147483647", "R99999999999999999999"}, 2},
    };
    for (const Cas& c : cas) {
        Symboles d;
        for (const char* n : c.noms)
            d.Ajouter(QString::fromUtf8(n), {}, 0);
        EXPECT_EQ(PremierNumeroLibre(d.L, QString::fromUtf8(c.designator)), c.attendu)
            << c.designator << " " << c.noms.size();
    }
}

TEST(NomSymbole, PortesDesPaquets)
{
    struct Cas {
        const char* titre;
        std::vector<std::pair<const char*, int>> places; // name and gate of the 7400s placed
        bool choisirPorte;
        const char* nom;
        int porte;
    };
    const Cas cas[] = {
        {"a free gate of U1", {{"U1", 0}, {"U1", 2}}, true, "U1", 1},
        {"the first package with room", {{"U1", 0}, {"U1", 1}, {"U1", 2}, {"U1", 3}, {"U2", 1}}, true, "U2", 0},
        {"every package full", {{"U1", 0}, {"U1", 1}, {"U1", 2}, {"U1", 3}}, true, "U2", 0},
        {"no package yet", {}, true, "U1", 0},
        {"gates chosen by hand", {{"U1", 0}}, false, "U2", -1},
        // A symbol of the same value whose name does not begin with U is no package of ours.
        {"another designator", {{"X1", 0}}, true, "U1", 0},
    };
    for (const Cas& c : cas) {
        Symboles d;
        for (const auto& [nom, porte] : c.places)
            d.Ajouter(QString::fromLatin1(nom), QStringLiteral("7400"), 0, porte);
        const auto s = Paquet7400();
        const TNomNouveauSymbole n = ProchainNomSymbole(d.L, *s, c.choisirPorte);
        EXPECT_EQ(n.Nom, QString::fromLatin1(c.nom)) << c.titre;
        EXPECT_EQ(n.Porte, c.porte) << c.titre;
    }
}

TEST(NomSymbole, UnPaquetDAutreValeurNEstPasRepris)
{
    Symboles d;
    d.Ajouter(QStringLiteral("U1"), QStringLiteral("7402"), 0, 0);
    const auto s = Paquet7400();
    const TNomNouveauSymbole n = ProchainNomSymbole(d.L, *s, true);
    // U1 is taken by the other value: the next number, at gate 0.
    EXPECT_EQ(n.Nom, QStringLiteral("U2"));
    EXPECT_EQ(n.Porte, 0);
}

} // namespace
