// Copies of a document, a block and a symbol that throw halfway: the objects
// counted by TJeton show that every copy made is freed, and the target is left
// as the owner's comment says (as it was, or empty for a block's target).
#include "jeton.h"

#include "core/model/block.h"
#include "core/model/schema.h"
#include "core/model/tablelistes.h"

#include <gtest/gtest.h>

#include <memory>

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

TEST_F(CopieInterrompue, DocumentLaisseLaCibleCommeElleEtait)
{
    {
        TSchema source;
        // Tokens in lists copied before the trap and after it in the trap's own list.
        source.ListS.Add(new TJeton);
        source.ListF.Add(new TJeton);
        source.ListT.Add(new TJeton);
        source.ListLo.Add(new TJeton);
        source.ListWc.Add(new TJeton);
        source.ListWc.Add(new TJetonPiege);
        source.ListWc.Add(new TJeton);
        TSchema cible;
        auto* present = new TJeton;
        cible.ListF.Add(present);
        const int vivants = TJeton::Vivants;

        EXPECT_THROW(source.DupliquerDans(cible), ECopieRefusee);
        EXPECT_EQ(TJeton::Vivants, vivants) << "the copies made before the trap are freed";
        EXPECT_EQ(Entrees(cible.ListF), std::vector<TObjet*>{present});
        EXPECT_TRUE(cible.ListS.IsVide());
        EXPECT_TRUE(cible.ListT.IsVide());
        EXPECT_TRUE(cible.ListLo.IsVide());
        EXPECT_TRUE(cible.ListWc.IsVide());
        EXPECT_EQ(source.ListWc.Count(), 3) << "the source is untouched";
    }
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

TEST_F(CopieInterrompue, SymboleLaisseLaCibleCommeElleEtait)
{
    {
        TSymbole source;
        source.LCo.Add(new TJeton);
        source.LBr.Add(new TJeton);
        source.LTe.Add(new TJeton);
        source.LCt.Add(new TJeton);
        source.LPd.Add(new TJeton);
        source.LPd.Add(new TJetonPiege);
        TSymbole cible;
        auto* present = new TJeton;
        cible.LCo.Add(present);
        const int vivants = TJeton::Vivants;

        EXPECT_THROW(source.DupliquerDans(cible), ECopieRefusee);
        EXPECT_EQ(TJeton::Vivants, vivants);
        EXPECT_EQ(Entrees(cible.LCo), std::vector<TObjet*>{present});
        EXPECT_TRUE(cible.LBr.IsVide());
        EXPECT_TRUE(cible.LPd.IsVide());

        EXPECT_THROW(std::unique_ptr<TSymbole>(source.Dupliquer()), ECopieRefusee);
        EXPECT_EQ(TJeton::Vivants, vivants) << "the new symbol and its copies are freed";
    }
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
