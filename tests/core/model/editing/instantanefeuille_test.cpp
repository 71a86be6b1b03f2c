#include "core/model/document/schemalistes.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/editing/instantanefeuille.h"
#include "core/model/editing/liberationdifferee.h"

#include "schemafixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// The first object of sheet AFolio in a list, or nil.
template <typename T>
T* PremierDe(TListObjet& L, int AFolio)
{
    for (TObjet* o : L)
        if (static_cast<T*>(o)->Folio() == AFolio)
            return static_cast<T*>(o);
    return nullptr;
}

// An edit of one sheet touching several lists (moved, added, deleted and
// renamed objects), the sheets' own data and the settings, as a tool may.
void ChangerFeuille(TSchema& d, int f, int n)
{
    if (TFilBus* fil = PremierDe<TFilBus>(d.ListF, f))
        fil->Deplacer({100 * n, 0});
    d.ListF.Add(new TFilBus({100 * n, 20000}, {100 * n, 21000}, TTipeBusFil::fil, f));
    if (TJonction* j = PremierDe<TJonction>(d.ListJ, f))
        d.ListJ.FreeDelete(j);
    auto* l = new TLabele({500 * n, 400}, QStringLiteral("N%1_%2").arg(f).arg(n), la_ESD, 250);
    l->SetFolio(f);
    d.ListLa.Insert(0, l);
    if (TSymbole* s = PremierDe<TSymbole>(d.ListS, f))
        s->Champ[1].Text = QStringLiteral("R%1").arg(n);
    d.ListFo.Folio(f)->Nom = QStringLiteral("Feuille revue %1").arg(n);
    d.Dive.Origine = {n, n};
}

// An edit of the whole document: objects of every sheet and a new sheet.
void ChangerTout(TSchema& d, int n)
{
    for (TObjet* o : d.ListF)
        static_cast<TFilBus*>(o)->Deplacer({0, 10 * n});
    d.ListS.FreeDelete(0);
    AjouterFolioFixture(d, QStringLiteral("Annexe %1").arg(n), ftA4, poLandscape);
    d.ListT.Add(new TTexte(d.ListFo.Count() - 1, {1000, 1000}, QStringLiteral("ajout"), QString(), TA_LEFT,
                           PoliceFixture(QStringLiteral("Arial"), 200)));
}

class InstantaneFeuille : public ::testing::Test {
protected:
    std::unique_ptr<TSchema> doc = std::make_unique<TSchema>();
    TAnnuler annuler{TAnnuler::NiveauMin};
    int marques = 0;

    void SetUp() override
    {
        RemplirSchema(*doc);
        doc->FileName = QStringLiteral("/tmp/plan.qv5");
    }

    TEtapeEdition Etape(int AFeuille)
    {
        return TEtapeEdition(*doc, annuler, QStringLiteral("étape"), [this] { ++marques; }, AFeuille);
    }

    // One undo, as the window does it: the rebuilt document in place of the old.
    bool Defaire()
    {
        std::unique_ptr<TSchema> avant = annuler.Restaurer(*doc);
        if (!avant)
            return false;
        LibererPlusTard(std::exchange(doc, std::move(avant)));
        return true;
    }
};

// One step of a sequence: on a sheet, or on the whole document
// (TEtapeEdition::ToutLeDocument), kept or abandoned.
struct Pas {
    int feuille;
    bool valide = true;
};

// After every sequence of kept and abandoned steps, on one sheet or the whole
// document, each undo gives back the document exactly as it was before the
// step it undoes, however full the store ran; an abandoned step leaves the
// document and the store as they were.
TEST_F(InstantaneFeuille, ChaqueAnnulationRendLeDocumentDAvantSonEtape)
{
    constexpr int T = TEtapeEdition::ToutLeDocument;
    const struct {
        const char* nom;
        std::vector<Pas> pas;
    } sequences[] = {
        {"sheet steps on every sheet", {{0}, {1}, {2}, {1}}},
        {"sheet and whole steps mixed", {{0}, {T}, {2}, {T}, {1}, {1}}},
        {"abandoned steps between", {{1}, {2, false}, {0}, {T, false}, {2}, {0, false}}},
        {"a full store pushes entries out", {{0}, {1}, {2}, {T}, {0}, {1}, {2}, {0}, {T}, {1}}},
        {"a sheet added by a whole step", {{T}, {3}, {0}, {3}}},
    };
    for (const auto& s : sequences) {
        doc = std::make_unique<TSchema>();
        RemplirSchema(*doc);
        annuler.Vider();
        std::vector<QStringList> avant;
        int n = 0;
        for (const Pas& p : s.pas) {
            ++n;
            const QStringList lignes = LignesSchema(*doc);
            const TObjet* sommet = annuler.Old(0).Ob.get();
            {
                TEtapeEdition etape = Etape(p.feuille);
                if (p.feuille == T)
                    ChangerTout(*doc, n);
                else
                    ChangerFeuille(*doc, p.feuille, n);
                if (p.valide)
                    etape.Valider();
            }
            if (p.valide) {
                avant.push_back(lignes);
                continue;
            }
            EXPECT_EQ(LignesSchema(*doc), lignes) << s.nom << ", abandoned step " << n;
            EXPECT_EQ(annuler.Old(0).Ob.get(), sommet) << s.nom;
        }
        int defaits = 0;
        while (annuler.Valide()) {
            ASSERT_TRUE(Defaire()) << s.nom;
            ASSERT_FALSE(avant.empty());
            EXPECT_EQ(LignesSchema(*doc), avant.back()) << s.nom << ", undo " << defaits + 1;
            avant.pop_back();
            ++defaits;
        }
        const int valides =
            static_cast<int>(std::count_if(s.pas.begin(), s.pas.end(), [](const Pas& p) { return p.valide; }));
        EXPECT_EQ(defaits, std::min(valides, TAnnuler::NiveauMin + 1)) << s.nom;
    }
    AttendreLiberations();
}

// A step of one sheet that deletes, adds or moves to its sheet an object of
// another sheet has broken its word: the undo history is dropped at
// Valider, so that no undo can give a wrong document, and the document
// keeps the change. Abandoned, such a step cannot go back: the change stays,
// marked, and the history goes too.
TEST_F(InstantaneFeuille, UneEtapeQuiToucheUneAutreFeuilleVideLHistorique)
{
    const struct {
        const char* nom;
        void (*changer)(TSchema&);
    } cas[] = {
        {"deletes another sheet's object", [](TSchema& d) { d.ListJ.FreeDelete(PremierDe<TJonction>(d.ListJ, 2)); }},
        {"adds to another sheet",
         [](TSchema& d) { d.ListF.Add(new TFilBus({0, 0}, {100, 0}, TTipeBusFil::fil, 0)); }},
        {"takes an object of another sheet", [](TSchema& d) { PremierDe<TLabele>(d.ListLa, 0)->SetFolio(1); }},
        {"reorders another sheet's objects", [](TSchema& d) { d.ListF.Exchange(0, 1); }},
    };
    for (const auto& c : cas) {
        for (const bool valider : {true, false}) {
            doc = std::make_unique<TSchema>();
            RemplirSchema(*doc);
            annuler.Vider();
            {
                TEtapeEdition etape = Etape(TEtapeEdition::ToutLeDocument);
                etape.Valider();
            }
            marques = 0;
            QStringList change;
            {
                TEtapeEdition etape = Etape(1);
                ChangerFeuille(*doc, 1, 7);
                c.changer(*doc);
                change = LignesSchema(*doc);
                if (valider)
                    etape.Valider();
            }
            EXPECT_FALSE(annuler.Valide()) << c.nom << (valider ? ", kept" : ", abandoned");
            EXPECT_EQ(LignesSchema(*doc), change) << c.nom;
            EXPECT_EQ(marques, 1) << c.nom;
            EXPECT_FALSE(Defaire());
        }
    }
    AttendreLiberations();
}

// The store answers for the entry on top before anything covers it or uses
// it: a document changed off the sheet after the step (by a change that took
// no step of its own) empties the history at the next step or undo rather
// than undo into a mix of two documents.
TEST_F(InstantaneFeuille, LEntreeEstControleeAvantDEtreCouverteOuDefaite)
{
    for (const bool parUneEtape : {true, false}) {
        doc = std::make_unique<TSchema>();
        RemplirSchema(*doc);
        annuler.Vider();
        {
            TEtapeEdition etape = Etape(0);
            ChangerFeuille(*doc, 0, 1);
            etape.Valider();
        }
        ASSERT_TRUE(annuler.Valide());
        doc->ListS.FreeDelete(PremierDe<TSymbole>(doc->ListS, 2));
        const QStringList lignes = LignesSchema(*doc);
        if (parUneEtape) {
            TEtapeEdition etape = Etape(1);
            etape.Valider();
            EXPECT_EQ(annuler.Old(1).Ob, nullptr) << "only the new entry is left";
        } else {
            EXPECT_FALSE(Defaire());
            EXPECT_FALSE(annuler.Valide());
        }
        EXPECT_EQ(LignesSchema(*doc), lignes);
    }
    AttendreLiberations();
}

// A change made without a step of its own (a command not undone by itself)
// is taken back by the whole snapshot below it, as undo always did: the
// one-sheet entries above it, which would leave it on the other sheets, go.
TEST_F(InstantaneFeuille, UnChangementSansEtapeLaisseLaPlaceALInstantaneEntier)
{
    const QStringList avantTout = LignesSchema(*doc);
    for (const int feuille : {TEtapeEdition::ToutLeDocument, 0, 1}) {
        TEtapeEdition etape = Etape(feuille);
        ChangerFeuille(*doc, feuille < 0 ? 2 : feuille, feuille + 5);
        etape.Valider();
    }
    for (TObjet* o : doc->ListS)
        static_cast<TSymbole*>(o)->Champ[2].Text = QStringLiteral("1k");
    annuler.ChangementSansEtape();
    EXPECT_EQ(annuler.Old(1).Ob, nullptr);
    ASSERT_TRUE(Defaire());
    EXPECT_EQ(LignesSchema(*doc), avantTout);
    annuler.ChangementSansEtape();
    EXPECT_FALSE(annuler.Valide()) << "an empty store stays empty";
    AttendreLiberations();
}

// The sheet's objects are found again at their places wherever they stood
// in a list: first, last, between the other sheets' objects, alone in it,
// or absent; and the other sheets' objects take every other place, in
// order, through the undo of a later step on another sheet (which the
// sheet's snapshot takes up) and then its own.
TEST_F(InstantaneFeuille, LesObjetsDeLaFeuilleRetrouventLeurPlaceDansLaListe)
{
    const struct {
        const char* nom;
        const char* folios;
    } dispositions[] = {
        {"the sheet first", "11022"},
        {"the sheet last", "02011"},
        {"the sheet between the others", "1012201"},
        {"the sheet alone", "111"},
        {"no object of the sheet", "0220"},
        {"an empty list", ""},
    };
    for (const auto& disposition : dispositions) {
        doc = std::make_unique<TSchema>();
        for (const char* nom : {"Un", "Deux", "Trois"})
            AjouterFolioFixture(*doc, QString::fromLatin1(nom), ftA4, poLandscape);
        annuler.Vider();
        int y = 0;
        for (const char* f = disposition.folios; *f; ++f, y += 100)
            doc->ListF.Add(new TFilBus({0, y}, {1000, y}, TTipeBusFil::fil, *f - '0'));
        // Sheet 2 is edited by neither step: its objects are moved back, never copied.
        const auto objetsDeDeux = [this] {
            std::vector<const TObjet*> l;
            for (const TObjet* o : doc->ListF)
                if (static_cast<const TFilBus*>(o)->Folio() == 2)
                    l.push_back(o);
            return l;
        };
        const std::vector<const TObjet*> deux = objetsDeDeux();
        const QStringList avant = LignesSchema(*doc);
        {
            TEtapeEdition etape = Etape(1);
            while (TFilBus* fil = PremierDe<TFilBus>(doc->ListF, 1))
                doc->ListF.FreeDelete(fil);
            doc->ListF.Insert(0, new TFilBus({0, -100}, {500, -100}, TTipeBusFil::fil, 1));
            doc->ListF.Add(new TFilBus({0, 9000}, {500, 9000}, TTipeBusFil::bus, 1));
            etape.Valider();
        }
        const QStringList apres = LignesSchema(*doc);
        {
            TEtapeEdition etape = Etape(0);
            doc->ListF.Insert(1, new TFilBus({2000, 0}, {2000, 500}, TTipeBusFil::fil, 0));
            etape.Valider();
        }
        ASSERT_TRUE(Defaire()) << disposition.nom;
        EXPECT_EQ(LignesSchema(*doc), apres) << disposition.nom;
        ASSERT_TRUE(Defaire()) << disposition.nom;
        EXPECT_EQ(LignesSchema(*doc), avant) << disposition.nom;
        EXPECT_EQ(objetsDeDeux(), deux) << disposition.nom;
    }
    AttendreLiberations();
}

#ifndef NDEBUG
// In builds with assertions, a step of one sheet that changed what an object
// of another sheet writes, the objects all staying, stops the program: a
// test reveals the step that claims a narrower scope than its work.
TEST_F(InstantaneFeuille, UneEtapeQuiModifieUneAutreFeuilleArreteLeProgramme)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TEtapeEdition etape = Etape(0);
            PremierDe<TFilBus>(doc->ListF, 2)->Deplacer({100, 0});
            etape.Valider();
        },
        "");
}
#endif

// The snapshot of a sheet holds copies of that sheet's objects alone, beside
// every sheet and the settings, and rebuilds a document whose objects are
// its copies and the live objects of the other sheets, moved, not copied.
TEST_F(InstantaneFeuille, LInstantaneCopieSaFeuilleEtReprendLesAutres)
{
    TInstantaneFeuille instantane(*doc, 1);
    std::vector<const TObjet*> autres;
    for (const TListeSchema& e : ListesSchema())
        if (e.SurFeuille())
            for (const TObjet* o : e.ListeC(*doc))
                if (e.FolioDe(*o) != 1)
                    autres.push_back(o);
    const QStringList lignes = LignesSchema(*doc);

    std::unique_ptr<TSchema> refait = instantane.Reconstruire(*doc);
    ASSERT_NE(refait, nullptr);
    EXPECT_EQ(LignesSchema(*refait), lignes);
    std::vector<const TObjet*> repris;
    for (const TListeSchema& e : ListesSchema()) {
        if (!e.SurFeuille())
            continue;
        for (const TObjet* o : e.ListeC(*refait))
            if (e.FolioDe(*o) != 1)
                repris.push_back(o);
        for (const TObjet* o : e.ListeC(*doc))
            EXPECT_EQ(e.FolioDe(*o), 1) << "the old document keeps its own sheet's objects only";
    }
    EXPECT_EQ(repris, autres);
    EXPECT_EQ(instantane.Reconstruire(*refait), nullptr) << "a snapshot is spent once";
}

} // namespace
