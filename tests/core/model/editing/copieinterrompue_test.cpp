// Copies of a document, a block and a symbol that throw halfway: the objects
// counted by TJeton show that every copy made is freed, and the target is left
// as the owner's comment says (as it was, or empty for a block's target).
#include "jeton.h"

#include "core/model/document/schema.h"
#include "core/model/document/tablelistes.h"
#include "core/model/libraries/block.h"

#include <functional>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class ECopieRefusee : public Exception {
public:
    ECopieRefusee() : Exception(QStringLiteral("copie refusée")) {}
};

// A token that refuses to be copied: the copy that meets it throws.
class TJetonPiege : public TJeton {
public:
    TJetonPiege* Dupliquer() const override { throw ECopieRefusee(); }
};

// The objects of a list, to compare a list with itself after a failed copy.
std::vector<TObjet*> Entrees(const TListObjet& L)
{
    return {L.begin(), L.end()};
}

class CopieInterrompue : public testing::Test {
protected:
    void SetUp() override { TJeton::Vivants = 0; }
    void TearDown() override { EXPECT_EQ(TJeton::Vivants, 0) << "every owner freed its tokens"; }
};

// A token in each list given, the trap between two tokens in the last one,
// which the copy reaches last, and a token already in the target's first list:
// the copy throws, frees the copies it made and leaves the target's lists as
// they were. The source is given back for more checks.
template <typename Proprietaire, auto... Membres>
void CopieRefuseeLaisseLaCible(Proprietaire& source)
{
    const std::vector<TListObjet* (*)(Proprietaire&)> listes{
        [](Proprietaire& p) -> TListObjet* { return &std::invoke(Membres, p); }...};
    for (auto liste : listes)
        liste(source)->Add(new TJeton);
    TListObjet& derniere = *listes.back()(source);
    derniere.Add(new TJetonPiege);
    derniere.Add(new TJeton);
    const int compteSource = derniere.Count();
    Proprietaire cible;
    auto* present = new TJeton;
    listes.front()(cible)->Add(present);
    const int vivants = TJeton::Vivants;

    EXPECT_THROW(source.DupliquerDans(cible), ECopieRefusee);
    EXPECT_EQ(TJeton::Vivants, vivants) << "the copies made before the trap are freed";
    EXPECT_EQ(Entrees(*listes.front()(cible)), std::vector<TObjet*>{present});
    for (std::size_t i = 1; i < listes.size(); ++i)
        EXPECT_TRUE(listes[i](cible)->IsVide()) << "list " << i;
    EXPECT_EQ(derniere.Count(), compteSource) << "the source is untouched";
}

TEST_F(CopieInterrompue, DocumentLaisseLaCibleCommeElleEtait)
{
    TSchema source;
    CopieRefuseeLaisseLaCible<TSchema, &TSchema::ListF, &TSchema::ListS, &TSchema::ListT, &TSchema::ListLo,
                              &TSchema::ListWc>(source);
}

TEST_F(CopieInterrompue, BlocLaisseSaCibleVideEtSeGardeLuiMeme)
{
    {
        TBlock bloc;
        bloc.ListS.Add(new TJeton);
        bloc.ListJ.Add(new TJeton);
        bloc.ListT.Add(new TJeton);
        bloc.LCartTex.Add(new TJeton);
        bloc.LCartDst.Add(new TJetonPiege);
        // Out of a document, the block owns its objects.
        TSchema vide;
        bloc.Supprimer(vide);
        ASSERT_TRUE(bloc.Proprietaire());
        const auto avantJ = Entrees(bloc.ListJ);
        const int vivants = TJeton::Vivants;

        TBlock cible;
        EXPECT_THROW(bloc.DupliquerDans(cible), ECopieRefusee);
        EXPECT_EQ(TJeton::Vivants, vivants);
        EXPECT_TRUE(cible.IsVide());

        EXPECT_THROW(bloc.Dupliquer(), ECopieRefusee);
        EXPECT_EQ(TJeton::Vivants, vivants);
        EXPECT_EQ(Entrees(bloc.ListJ), avantJ) << "the block keeps its own objects";
        EXPECT_TRUE(bloc.Proprietaire());
    }
}

// The symbol's lists besides the pins lie in its rarely used record.
TListObjet& ArcsDe(TSymbole& s) { return s.Rares().LAr; }
TListObjet& TextesDe(TSymbole& s) { return s.Rares().LTe; }
TListObjet& ContactsDe(TSymbole& s) { return s.Rares().LCt; }
TListObjet& ProduitsDe(TSymbole& s) { return s.Rares().LPd; }

TEST_F(CopieInterrompue, SymboleLaisseLaCibleCommeElleEtait)
{
    TSymbole source;
    CopieRefuseeLaisseLaCible<TSymbole, &ArcsDe, &TSymbole::LBr, &TextesDe, &ContactsDe, &ProduitsDe>(source);
    const int vivants = TJeton::Vivants;
    EXPECT_THROW(std::unique_ptr<TSymbole>(source.Dupliquer()), ECopieRefusee);
    EXPECT_EQ(TJeton::Vivants, vivants) << "the new symbol and its copies are freed";
}

TEST_F(CopieInterrompue, AjoutsProvisoiresRendusSaufValidation)
{
    TListObjet a;
    TListObjet b;
    auto* garde = new TJeton;
    a.Add(garde);
    {
        TAjoutsProvisoires ajouts;
        ajouts.Suivre(a);
        ajouts.Suivre(b);
        a.Add(new TJeton);
        b.Add(new TJeton);
        b.Add(new TJeton);
    }
    EXPECT_EQ(Entrees(a), std::vector<TObjet*>{garde});
    EXPECT_TRUE(b.IsVide());
    EXPECT_EQ(TJeton::Vivants, 1);
    {
        TAjoutsProvisoires ajouts;
        ajouts.Suivre(b);
        b.Add(new TJeton);
        ajouts.Valider();
    }
    EXPECT_EQ(b.Count(), 1) << "validated additions stay";
    a.FreeObjetPointe();
    b.FreeObjetPointe();
}

} // namespace
