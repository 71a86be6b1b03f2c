#include "core/model/editing/etapeedition.h"
#include "core/model/editing/liberationdifferee.h"

#include "jeton.h"
#include "schemafixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace {

// A filled document, its undo store with earlier entries, and a count of the
// changed marks the step gave.
class EtapeEdition : public ::testing::Test {
protected:
    TSchema doc;
    TAnnuler annuler{TAnnuler::NiveauMin};
    int marques = 0;

    void SetUp() override
    {
        RemplirSchema(doc);
        doc.FileName = QStringLiteral("/tmp/plan.qv5");
    }

    TEtapeEdition Etape(const QString& op, TAnnuler& a) { return TEtapeEdition(doc, a, op, [this] { ++marques; }); }
    TEtapeEdition Etape(const QString& op) { return Etape(op, annuler); }

    // Pushes n earlier snapshots, so the store holds entries the step must keep.
    void Historique(int n, TAnnuler& a)
    {
        for (int k = 0; k < n; ++k) {
            auto copie = std::make_unique<TSchema>();
            doc.DupliquerDans(*copie);
            a.SauverActuel(std::move(copie), QStringLiteral("étape %1").arg(k));
        }
    }
    void Historique(int n) { Historique(n, annuler); }

    // What the store holds: each slot's snapshot and label.
    struct Etat {
        std::array<const TObjet*, TAnnuler::NbSlot> ob{};
        std::array<QString, TAnnuler::NbSlot> op;
        bool operator==(const Etat&) const = default;
    };
    static Etat EtatAnnuler(const TAnnuler& a)
    {
        Etat e;
        for (int k = 0; k < TAnnuler::NbSlot; ++k) {
            e.ob[k] = a.Old(k).Ob.get();
            e.op[k] = a.Old(k).Op;
        }
        return e;
    }

    // A change touching several lists, sheets and settings, as a tool would.
    void Changer()
    {
        doc.ListF.Add(new TFilBus({1000, 9000}, {8000, 9000}, TTipeBusFil::fil, 1));
        doc.ListF.FilBus(0)->A2 = {7000, 2000};
        doc.ListS.FreeDelete(1);
        doc.ListFo.Folio(0)->LCartoucheTex.Texte(0)->Text[0] = QStringLiteral("Plan modifié");
        doc.ListFo.Folio(2)->Nom = QStringLiteral("Sorties B");
        doc.Dive.FActif = 2;
        doc.ParamT.EmpCMS = false;
    }
};

TEST_F(EtapeEdition, ValiderMarqueUneFoisEtLaisseLInstantaneDAvantLeChangement)
{
    Historique(2);
    const QStringList avant = LignesSchema(doc);
    {
        TEtapeEdition etape = Etape(QStringLiteral("Placer un fil"));
        EXPECT_EQ(marques, 0) << "the snapshot alone marks nothing";
        Changer();
        etape.Valider();
        etape.Valider();
        EXPECT_TRUE(etape.Validee());
    }
    EXPECT_EQ(marques, 1);
    EXPECT_NE(LignesSchema(doc), avant) << "the change stays";
    EXPECT_EQ(annuler.TexteAnnuler(), QStringLiteral("Annuler: Placer un fil"));
    EXPECT_EQ(annuler.Old(1).Op, QStringLiteral("Annuler: étape 1"));
    EXPECT_EQ(annuler.Old(3).Ob, nullptr) << "one entry more, no other";

    std::unique_ptr<TSchema> instantane = annuler.Restaurer(doc);
    ASSERT_NE(instantane, nullptr);
    EXPECT_EQ(LignesSchema(*instantane), avant);
}

// A change that throws, and a step left without Valider, leave the document
// exactly as before, the store as before (down to the entry a full store
// pushed out) and no changed mark.
TEST_F(EtapeEdition, SansValiderLeDocumentEtLaPileRedeviennentCeQuIlsEtaient)
{
    const struct {
        const char* cas;
        int historique;
        bool exception;
    } cas[] = {{"exception, store not full", 2, true},
               {"exception, store full", TAnnuler::NiveauMin + 1, true},
               {"abandoned, store empty", 0, false},
               {"abandoned, store full", TAnnuler::NiveauMin + 1, false}};
    for (const auto& c : cas) {
        TAnnuler pile(TAnnuler::NiveauMin);
        Historique(c.historique, pile);
        const QStringList avant = LignesSchema(doc);
        const Etat etat = EtatAnnuler(pile);
        TSchema& reference = doc;

        try {
            TEtapeEdition etape = Etape(QStringLiteral("Déplacer un bloc"), pile);
            Changer();
            if (c.exception)
                throw std::runtime_error("échec au milieu");
        } catch (const std::runtime_error&) {
        }

        EXPECT_EQ(LignesSchema(doc), avant) << c.cas;
        EXPECT_EQ(&reference, &doc);
        EXPECT_TRUE(EtatAnnuler(pile) == etat) << c.cas;
        EXPECT_EQ(marques, 0) << c.cas;
    }
}

// Restoring in place keeps what undoing keeps: the file name and editing
// time the document has now.
TEST_F(EtapeEdition, RevenirGardeLeNomEtLeTempsDEditionActuels)
{
    try {
        TEtapeEdition etape = Etape(QStringLiteral("Editer un texte"));
        doc.FileName = QStringLiteral("/tmp/plan-v2.qv5");
        doc.Compteur.Compteur = 4000;
        Changer();
        throw std::runtime_error("échec");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(doc.FileName, QStringLiteral("/tmp/plan-v2.qv5"));
    EXPECT_EQ(doc.Compteur.Compteur, 4000);
    EXPECT_EQ(doc.ListF.FilBus(0)->A2, (TPoint{5000, 2000}));
    EXPECT_FALSE(annuler.Valide());
}

// Undo gives back the editing time an edit took off the counter (the reset
// of the whole-document dialog), and never takes away the time spent since,
// nor the ticks that came while a step lived; whole and one-sheet steps alike,
// down through two entries.
TEST_F(EtapeEdition, AnnulerRendLeTempsDEditionQueLEtapeAvaitRetire)
{
    const struct {
        const char* cas;
        int feuille;
    } cas[] = {{"whole document", TEtapeEdition::ToutLeDocument}, {"one sheet", 1}};
    for (const auto& c : cas) {
        TAnnuler a(TAnnuler::NiveauMin);
        TSchema d;
        RemplirSchema(d);
        d.Compteur.Compteur = 3600;
        {
            TEtapeEdition etape(d, a, QStringLiteral("Modifier & Exporter le schéma"), [] {}, c.feuille);
            d.Compteur.Compteur = 0;
            etape.Valider();
        }
        d.Compteur.Compteur += 20;
        {
            TEtapeEdition etape(d, a, QStringLiteral("Placer un fil"), [] {}, c.feuille);
            d.Compteur.Compteur += 10; // a tick while the wire is drawn
            d.ListF.Add(new TFilBus({1000, 9000}, {8000, 9000}, TTipeBusFil::fil, 1));
            etape.Valider();
        }
        d.Compteur.Compteur += 10;

        std::unique_ptr<TSchema> sansFil = a.Restaurer(d);
        ASSERT_NE(sansFil, nullptr) << c.cas;
        EXPECT_EQ(sansFil->Compteur.Compteur, 40) << c.cas << ": no time taken away";
        std::unique_ptr<TSchema> avantRaz = a.Restaurer(*sansFil);
        ASSERT_NE(avantRaz, nullptr) << c.cas;
        EXPECT_EQ(avantRaz->Compteur.Compteur, 3640) << c.cas << ": the reset undone, the time since kept";
    }
}

// An abandoned step takes the document back without a copy: what the change
// added and the document's own objects it replaced are all freed, and the
// document holds again exactly the objects the snapshot held, no duplicate.
TEST_F(EtapeEdition, RevenirLibereLeChangementSansCopierLInstantane)
{
    TJeton::Vivants = 0;
    const int avant = doc.ListWc.Count();
    auto* premier = new TJeton(0, {1, 1});
    auto* second = new TJeton(0, {2, 2});
    doc.ListWc.Add(premier);
    doc.ListWc.Add(second);
    {
        TEtapeEdition etape = Etape(QStringLiteral("Placer une commande"));
        ASSERT_EQ(TJeton::Vivants, 4) << "the document's two and the snapshot's";
        doc.ListWc.Add(new TJeton(0, {3, 3}));
        doc.ListWc.FreeDelete(premier);
        second->Pos = {9, 9};
    }
    AttendreLiberations();
    EXPECT_EQ(TJeton::Vivants, 2);
    ASSERT_EQ(doc.ListWc.Count(), avant + 2);
    EXPECT_EQ(static_cast<TJeton*>(doc.ListWc[avant])->Pos, (TPoint{1, 1}));
    EXPECT_EQ(static_cast<TJeton*>(doc.ListWc[avant + 1])->Pos, (TPoint{2, 2}));
    EXPECT_FALSE(annuler.Valide());
}

// The oldest snapshot a validated step pushes out of a full store is freed
// (by the worker, off the interactive path); a step left without Valider
// puts it back instead. Anything but a document is freed at once.
TEST_F(EtapeEdition, LInstantanePousseHorsDuStoreEstLibere)
{
    TJeton::Vivants = 0;
    doc.ListWc.Add(new TJeton);
    Historique(TAnnuler::NiveauMin + 1);
    ASSERT_EQ(TJeton::Vivants, 1 + TAnnuler::NiveauMin + 1);
    const TObjet* plusAncien = annuler.Old(TAnnuler::NiveauMin).Ob.get();
    {
        TEtapeEdition abandon = Etape(QStringLiteral("abandon"));
    }
    AttendreLiberations();
    EXPECT_EQ(annuler.Old(TAnnuler::NiveauMin).Ob.get(), plusAncien);
    EXPECT_EQ(TJeton::Vivants, 1 + TAnnuler::NiveauMin + 1);
    {
        TEtapeEdition etape = Etape(QStringLiteral("Supprimer"));
        etape.Valider();
    }
    AttendreLiberations();
    EXPECT_EQ(TJeton::Vivants, 1 + TAnnuler::NiveauMin + 1) << "the pushed-out snapshot is freed";
    EXPECT_EQ(annuler.TexteAnnuler(), QStringLiteral("Annuler: Supprimer"));

    LibererPlusTard(std::make_unique<TJeton>());
    EXPECT_EQ(TJeton::Vivants, 1 + TAnnuler::NiveauMin + 1);
    LibererPlusTard(nullptr);
}

} // namespace
