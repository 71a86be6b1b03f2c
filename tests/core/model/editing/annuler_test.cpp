#include "core/model/editing/annuler.h"

#include "core/model/document/schema.h"
#include "jeton.h"
#include "support/recordingsink.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A snapshot that says which push it was, counted by TJeton while alive.
std::unique_ptr<TJeton> Instantane(int n)
{
    return std::make_unique<TJeton>(0, TPoint{n, 0});
}

int Numero(const TAnnuler& A, int slot)
{
    const auto* j = static_cast<const TJeton*>(A.Old(slot).Ob.get());
    return j ? j->Pos.X : -1;
}

// --- The store -------------------------------------------------------------------

TEST(Annuler, LaProfondeurHorsDeCinqAQuinzeDevientCinq)
{
    const struct {
        int demande;
        int obtenue;
    } cas[] = {{0, 5}, {4, 5}, {5, 5}, {10, 10}, {15, 15}, {16, 5}, {-3, 5}};
    for (const auto& c : cas) {
        const TAnnuler a(c.demande);
        EXPECT_EQ(a.NbNiveau(), c.obtenue) << c.demande;
        EXPECT_FALSE(a.Valide());
    }
}

TEST(Annuler, SeptPushsEnProfondeurCinqGardentLesSixDerniersEtLibererentLesDeuxPremiers)
{
    TJeton::Vivants = 0;
    {
        TAnnuler a(5);
        for (int n = 1; n <= 7; ++n)
            a.SauverActuel(Instantane(n), QStringLiteral("op") + QString::number(n));
        EXPECT_EQ(TJeton::Vivants, 6);
        for (int slot = 0; slot <= 5; ++slot) {
            EXPECT_EQ(Numero(a, slot), 7 - slot) << slot;
            EXPECT_EQ(a.Old(slot).Op, QStringLiteral("Annuler: op") + QString::number(7 - slot));
        }
        for (int slot = 6; slot < TAnnuler::NbSlot; ++slot) {
            EXPECT_EQ(a.Old(slot).Ob, nullptr) << slot;
            EXPECT_TRUE(a.Old(slot).Op.isEmpty()) << slot;
        }
        EXPECT_EQ(a.TexteAnnuler(), QStringLiteral("Annuler: op7"));
    }
    EXPECT_EQ(TJeton::Vivants, 0) << "the store frees what it still holds";
}

TEST(Annuler, EnProfondeurQuinzeLesSeizeSlotsServent)
{
    TJeton::Vivants = 0;
    {
        TAnnuler a(15);
        for (int n = 1; n <= 17; ++n)
            a.SauverActuel(Instantane(n), QStringLiteral("x"));
        EXPECT_EQ(TJeton::Vivants, 16);
        EXPECT_EQ(Numero(a, 0), 17);
        EXPECT_EQ(Numero(a, 15), 2);
        EXPECT_THROW(a.Old(16), ERangeError);
    }
    EXPECT_EQ(TJeton::Vivants, 0);
}

TEST(Annuler, DepilerRendLInstantaneSansLeLibererJusquAuVide)
{
    TJeton::Vivants = 0;
    TAnnuler a(5);
    a.SauverActuel(Instantane(1), QStringLiteral("Placer un fil"));
    a.SauverActuel(Instantane(2), QStringLiteral("Déplacer un bloc"));

    std::unique_ptr<TObjet> pris = a.Annuler();
    EXPECT_EQ(static_cast<TJeton*>(pris.get())->Pos.X, 2);
    EXPECT_EQ(TJeton::Vivants, 2) << "the popped snapshot now belongs to the caller";
    EXPECT_TRUE(a.Valide());
    EXPECT_EQ(a.TexteAnnuler(), QStringLiteral("Annuler: Placer un fil"));

    std::unique_ptr<TObjet> pris2 = a.Annuler();
    EXPECT_FALSE(a.Valide());
    EXPECT_TRUE(a.TexteAnnuler().isEmpty());
    // Popping an empty store changes nothing and frees nothing.
    a.Annuler();
    EXPECT_FALSE(a.Valide());
    EXPECT_EQ(TJeton::Vivants, 2);
}

TEST(Annuler, AnnulerDernierRevientALEtatPrecedentEtLibereLInstantane)
{
    TJeton::Vivants = 0;
    TAnnuler a(5);
    a.SauverActuel(Instantane(1), QStringLiteral("Copier un bloc"));
    a.SauverActuel(Instantane(2), QStringLiteral("Editer tous les symboles"));
    a.AnnulerDernier();
    EXPECT_EQ(TJeton::Vivants, 1);
    EXPECT_EQ(Numero(a, 0), 1);
    EXPECT_EQ(a.TexteAnnuler(), QStringLiteral("Annuler: Copier un bloc"));
    EXPECT_EQ(a.Old(1).Ob, nullptr);
}

// A push cancelled on a full store gives back the oldest snapshot it pushed
// out, so the store is exactly as before the push.
TEST(Annuler, AnnulerDernierRemetAuFondCeQueLePushAvaitSorti)
{
    TJeton::Vivants = 0;
    TAnnuler a(5);
    for (int n = 1; n <= 6; ++n)
        a.SauverActuel(Instantane(n), QStringLiteral("op") + QString::number(n));
    T1Annuler sorti = a.SauverActuel(Instantane(7), QStringLiteral("op7"));
    EXPECT_EQ(static_cast<const TJeton*>(sorti.Ob.get())->Pos.X, 1);
    EXPECT_EQ(sorti.Op, QStringLiteral("Annuler: op1"));
    EXPECT_EQ(TJeton::Vivants, 7);

    a.AnnulerDernier(std::move(sorti));
    EXPECT_EQ(TJeton::Vivants, 6);
    for (int slot = 0; slot <= 5; ++slot) {
        EXPECT_EQ(Numero(a, slot), 6 - slot) << slot;
        EXPECT_EQ(a.Old(slot).Op, QStringLiteral("Annuler: op") + QString::number(6 - slot)) << slot;
    }
    EXPECT_EQ(a.Old(6).Ob, nullptr);

    // A push on a store that is not full pushes nothing out.
    TAnnuler b(5);
    EXPECT_EQ(b.SauverActuel(Instantane(1), QStringLiteral("x")).Ob, nullptr);
}

// Undoing the last step gives back the document as it was, under its current
// file name and editing time.
TEST(Annuler, RestaurerRendLeDocumentAvantLaDerniereEtapeSousSonNomActuel)
{
    auto doc = std::make_unique<TSchema>();
    doc->FileName = QStringLiteral("/tmp/plan.qv5");
    doc->Compteur.Compteur = 100;
    doc->ListF.Add(new TFilBus({0, 0}, {400, 0}, TTipeBusFil::fil, 0));

    TAnnuler a(5);
    auto copie = std::make_unique<TSchema>();
    doc->DupliquerDans(*copie);
    a.SauverActuel(std::move(copie), QStringLiteral("Placer un fil"));
    doc->ListF.Add(new TFilBus({400, 0}, {400, 800}, TTipeBusFil::fil, 0));
    doc->FileName = QStringLiteral("/tmp/plan-v2.qv5"); // Save as
    doc->Compteur.Compteur = 130;

    std::unique_ptr<TSchema> restaure = a.Restaurer(*doc);
    ASSERT_NE(restaure, nullptr);
    EXPECT_FALSE(a.Valide());
    ASSERT_EQ(restaure->ListF.Count(), 1);
    EXPECT_EQ(restaure->ListF.FilBus(0)->A2, (TPoint{400, 0}));
    EXPECT_EQ(restaure->FileName, QStringLiteral("/tmp/plan-v2.qv5"));
    EXPECT_EQ(restaure->Compteur.Compteur, 130);
    EXPECT_EQ(a.Restaurer(*restaure), nullptr) << "nothing left to restore";
}

TEST(Annuler, MessageNiveauAnnulation)
{
    RecordingSink sink;
    TAnnuler::MessageNiveauAnnulation();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Le nombre de niveaux d'annulation à changé.\r\rCe changement "
                                                     "sera pris en compte à la prochaine\rouverture d'un fichier."));
    EXPECT_EQ(sink.messages[0].type, mtInformation);
    EXPECT_EQ(sink.messages[0].boutons, mbOK);
}

} // namespace
