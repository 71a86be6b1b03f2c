// The name and gate of a new copy of a symbol.

#include "core/model/symbols/nomsymbole.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/editing/liberationdifferee.h"
#include "core/model/symbols/symbole.h"
#include "../schemafixture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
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
        s->Rares().LPo.Add(new TPorte);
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

// The names a random edit gives: the designators, one that ends in a digit
// (so that "R12" counts for it too), numbers with and without a leading
// zero, and names that take no number.
QString NomAuHasard(std::mt19937& g)
{
    static const char* const prefixes[] = {"R", "R", "R", "R", "R", "RR", "R1", "", "C"};
    const auto au = [&g](int n) { return std::uniform_int_distribution<int>(0, n - 1)(g); };
    const QString prefixe = QString::fromLatin1(prefixes[au(9)]);
    // Few numbers, so that most are taken and a rename or a removal opens
    // the first free one.
    switch (au(10)) {
    case 0:
        return prefixe + QStringLiteral("0") + QString::number(au(9) + 1);
    case 1:
        return prefixe + QString::number(au(12) + 1) + QStringLiteral("a");
    default:
        return prefixe + QString::number(au(12) + 1);
    }
}

// A symbol renamed by a step that names it gives its number back, whether
// asked for while the step lives or after it; abandoned, the step gives the
// old name back.
TEST(NomSymbole, UnRenommageDansUneEtapeRendSonNumero)
{
    for (const bool valider : {true, false}) {
        TSchema doc;
        doc.ListFo.Add(new TFolio);
        for (const char* nom : {"R1", "R2", "R3"}) {
            auto* s = new TSymbole;
            s->Champ[1].Text = QString::fromLatin1(nom);
            doc.ListS.Add(s);
        }
        const QString r = QStringLiteral("R");
        ASSERT_EQ(PremierNumeroLibre(doc.ListS, r), 4);
        TAnnuler annuler(TAnnuler::NiveauMin);
        {
            TEtapeEdition etape(doc, annuler, QStringLiteral("renommer"), [] {}, TObjetsEtape{doc.ListS[1]});
            doc.ListS.Symbole(1)->Champ[1].Text = QStringLiteral("R7");
            EXPECT_EQ(PremierNumeroLibre(doc.ListS, r), 2);
            if (valider)
                etape.Valider();
        }
        EXPECT_EQ(PremierNumeroLibre(doc.ListS, r), valider ? 2 : 4) << (valider ? "kept" : "abandoned");
        AttendreLiberations();
    }
}

// The document's symbol list keeps the numbers its names take through
// every add and removal, every rename in a step (kept or abandoned, asked
// for while the step lives), every undo and every wholesale change: on
// random edits of a document, each answer is the one a reading of every
// name gives.
TEST(NomSymbole, LeDocumentSuitSesNumerosAChaqueChangement)
{
    std::mt19937 g(20261214);
    const auto au = [&g](int n) { return std::uniform_int_distribution<int>(0, n - 1)(g); };
    auto doc = std::make_unique<TSchema>();
    for (int f = 0; f < 3; ++f)
        doc->ListFo.Add(new TFolio);
    const auto nouveau = [&] {
        auto* s = new TSymbole;
        s->Champ[1].Text = NomAuHasard(g);
        s->SetFolio(au(3));
        return s;
    };
    for (int i = 0; i < 40; ++i)
        doc->ListS.Add(nouveau());
    TAnnuler annuler(TAnnuler::NiveauMax);
    const auto objets = [&](TObjetsEtape AObjets) {
        return std::make_unique<TEtapeEdition>(*doc, annuler, QStringLiteral("étape"), [] {}, AObjets);
    };
    const QString designators[] = {QStringLiteral("R"), QStringLiteral("RR"), QStringLiteral("R1"), QString(),
                                   QStringLiteral("C")};
    int pas = 0;
    const auto verifier = [&](const char* AQuand) {
        for (const QString& designator : designators) {
            TListSym vue;
            vue.Ajouter(doc->ListS);
            ASSERT_EQ(PremierNumeroLibre(doc->ListS, designator), PremierNumeroLibre(vue, designator))
                << AQuand << ", step " << pas << ", \"" << designator.toStdString() << "\"";
        }
    };
    const auto auHasard = [&] { return doc->ListS.Symbole(au(doc->ListS.Count())); };
    for (; pas < 2000; ++pas) {
        verifier("before");
        switch (au(12)) {
        case 0: { // placed, sometimes renamed once in the list
            auto etape = objets({});
            TSymbole* s = nouveau();
            doc->ListS.Add(s);
            etape->Ajoute(s);
            if (au(2))
                s->Champ[1].Text = NomAuHasard(g);
            etape->Valider();
            break;
        }
        case 1: { // deleted, sometimes renamed first
            TSymbole* s = auHasard();
            auto etape = objets({s});
            if (au(2))
                s->Champ[1].Text = NomAuHasard(g);
            doc->ListS.FreeDelete(s);
            etape->Valider();
            break;
        }
        case 2: // renamed, asked for in the middle, kept or abandoned
        case 3: {
            TSymbole* s = auHasard();
            TSymbole* t = auHasard();
            auto etape = objets({s, t});
            s->Champ[1].Text = NomAuHasard(g);
            verifier("inside a step");
            t->Champ[1].Text = NomAuHasard(g);
            if (au(3))
                etape->Valider();
            break;
        }
        case 4: // undone
        case 5:
        case 8:
        case 9:
            if (annuler.Valide()) {
                std::unique_ptr<TSchema> avant = annuler.Restaurer(*doc);
                if (avant)
                    doc = std::move(avant);
            }
            break;
        case 6: { // a whole step that renames and adds
            TEtapeEdition etape(*doc, annuler, QStringLiteral("tout"), [] {});
            auHasard()->Champ[1].Text = NomAuHasard(g);
            verifier("inside a whole step");
            doc->ListS.Add(nouveau());
            etape.Valider();
            break;
        }
        case 7: // reordered outside any step, which the undo history does not survive
            doc->ListS.Exchange(au(doc->ListS.Count()), au(doc->ListS.Count()));
            annuler.Vider();
            break;
        default: { // renamed in a step naming it, kept
            TSymbole* s = auHasard();
            auto etape = objets({s});
            s->Champ[1].Text = NomAuHasard(g);
            etape->Valider();
            break;
        }
        }
        if (doc->ListS.Count() < 10)
            for (int i = 0; i < 20; ++i)
                doc->ListS.Add(nouveau());
    }
    verifier("at the end");
    AttendreLiberations();
}

// The answer of a reading of every name, as for a list that keeps no counts.
int NumeroLu(const TListSym& L, const QString& ADesignator)
{
    TListSym vue;
    vue.Ajouter(L);
    return PremierNumeroLibre(vue, ADesignator);
}

// Numbers far past the count of names, taken several times, then reached
// as the list grows and given up as it shrinks: every answer of the
// document's list is the one the names give.
TEST(NomSymbole, LesGrandsNumerosEtLesDoublesSontSuivis)
{
    std::mt19937 g(20261215);
    const auto au = [&g](int n) { return std::uniform_int_distribution<int>(0, n - 1)(g); };
    TSchema doc;
    doc.ListFo.Add(new TFolio);
    const auto ajouter = [&](int ANumero) {
        auto* s = new TSymbole;
        s->Champ[1].Text = QStringLiteral("R%1").arg(ANumero);
        doc.ListS.Add(s);
    };
    // Taken twice, far past what a few names need.
    for (const int n : {900, 900, 2, 1, 700})
        ajouter(n);
    const QString r = QStringLiteral("R");
    ASSERT_EQ(PremierNumeroLibre(doc.ListS, r), 3);
    for (int pas = 0; pas < 3000; ++pas) {
        // Growing for most of the walk, then shrinking to nothing.
        const bool ajout = doc.ListS.IsVide() || (pas < 2000 ? au(4) != 0 : au(4) == 0);
        if (ajout)
            ajouter(au(3) ? au(1200) + 1 : 900);
        else
            doc.ListS.FreeDelete(au(doc.ListS.Count()));
        ASSERT_EQ(PremierNumeroLibre(doc.ListS, r), NumeroLu(doc.ListS, r)) << "step " << pas;
    }
}

// A document just read knows its numbers from its reading: every
// designator's answer, then after a placing, a deletion that opens a gap, a
// rename and the undo of each, is the one the names give.
TEST(NomSymbole, UnDocumentLuDonneLesNumerosDeSesNoms)
{
    TempDir dir;
    const QString chemin = dir.Chemin(QStringLiteral("numeros.qv5"));
    {
        TSchema ecrit;
        RemplirSchema(ecrit);
        // K1 to K3 from the fixture; gaps, a duplicate, a leading zero, a
        // large number, digits alone, and names "R1" cuts elsewhere.
        const char* const noms[] = {"R1", "R2", "R4", "R4", "R012", "R999999999999", "C1", "C3", "12",
                                    "1", "RR1", "R1x", "R10", "R11", "R13", "U2"};
        const auto modele = std::unique_ptr<TSymbole>(ecrit.ListS.Symbole(0)->Dupliquer());
        for (const char* nom : noms) {
            TSymbole* s = modele->Dupliquer();
            s->Champ[1].Text = QString::fromLatin1(nom);
            ecrit.ListS.Add(s);
        }
        ecrit.FileName = chemin;
        ecrit.EcrireFichier();
    }
    auto doc = std::make_unique<TSchema>();
    doc->FileName = chemin;
    doc->LireFichier();
    ASSERT_EQ(doc->ListS.Count(), 19);
    const QString designators[] = {QStringLiteral("R"), QStringLiteral("C"), QStringLiteral("K"),
                                   QStringLiteral("U"), QStringLiteral("RR"), QStringLiteral("R1"),
                                   QString(), QStringLiteral("X")};
    const auto verifier = [&](const char* AQuand) {
        for (const QString& d : designators)
            EXPECT_EQ(PremierNumeroLibre(doc->ListS, d), NumeroLu(doc->ListS, d))
                << AQuand << ", \"" << d.toStdString() << "\"";
    };
    verifier("read");
    EXPECT_EQ(PremierNumeroLibre(doc->ListS, QStringLiteral("R")), 3);
    EXPECT_EQ(PremierNumeroLibre(doc->ListS, QStringLiteral("K")), 4);
    EXPECT_EQ(PremierNumeroLibre(doc->ListS, QString()), 2);

    TAnnuler annuler(TAnnuler::NiveauMax);
    const auto indice = [&](const char* ANom) {
        for (int i = 0; i < doc->ListS.Count(); ++i)
            if (doc->ListS.Symbole(i)->Champ[1].Text == QLatin1String(ANom))
                return i;
        return -1;
    };
    {
        // R3 placed.
        TEtapeEdition etape(*doc, annuler, QStringLiteral("placer"), [] {}, TObjetsEtape{});
        TSymbole* s = doc->ListS.Symbole(0)->Dupliquer();
        s->Champ[1].Text = QStringLiteral("R3");
        doc->ListS.Add(s);
        etape.Ajoute(s);
        etape.Valider();
    }
    verifier("placed");
    EXPECT_EQ(PremierNumeroLibre(doc->ListS, QStringLiteral("R")), 5);
    {
        // R2 deleted.
        TSymbole* s = doc->ListS.Symbole(indice("R2"));
        TEtapeEdition etape(*doc, annuler, QStringLiteral("supprimer"), [] {}, TObjetsEtape{s});
        doc->ListS.FreeDelete(s);
        etape.Valider();
    }
    verifier("deleted");
    EXPECT_EQ(PremierNumeroLibre(doc->ListS, QStringLiteral("R")), 2);
    {
        // One of the two R4 renamed C2.
        TSymbole* s = doc->ListS.Symbole(indice("R4"));
        TEtapeEdition etape(*doc, annuler, QStringLiteral("renommer"), [] {}, TObjetsEtape{s});
        s->Champ[1].Text = QStringLiteral("C2");
        etape.Valider();
    }
    verifier("renamed");
    EXPECT_EQ(PremierNumeroLibre(doc->ListS, QStringLiteral("C")), 4);
    for (const int attendu : {2, 2, 5, 3}) {
        EXPECT_EQ(PremierNumeroLibre(doc->ListS, QStringLiteral("R")), attendu);
        if (!annuler.Valide())
            break;
        if (std::unique_ptr<TSchema> avant = annuler.Restaurer(*doc))
            doc = std::move(avant);
        verifier("undone");
    }
    EXPECT_EQ(PremierNumeroLibre(doc->ListS, QStringLiteral("C")), 2);
    AttendreLiberations();
}

} // namespace
