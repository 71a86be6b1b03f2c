#include "core/model/document/schemalistes.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/editing/instantaneobjets.h"
#include "core/model/editing/liberationdifferee.h"

#include "schemafixture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

// Opens a step naming AObjets.
using TOuvrir = std::function<std::unique_ptr<TEtapeEdition>(const TObjetsEtape& AObjets)>;

// The n-th object of sheet AFolio in a list, or nil.
template <typename T>
T* NiemeDe(const TListObjet& L, int AFolio, int n = 0)
{
    for (TObjet* o : L)
        if (static_cast<T*>(o)->Folio() == AFolio && n-- == 0)
            return static_cast<T*>(o);
    return nullptr;
}

// The document of the fixture with its first sheet only.
void GarderPremiereFeuille(TSchema& d)
{
    for (const TListeSchema& e : ListesSchema()) {
        if (!e.SurFeuille())
            continue;
        TListObjet& liste = e.Liste(d);
        for (int i = liste.Count() - 1; i >= 0; --i)
            if (e.FolioDe(*liste[i]) != 0)
                liste.FreeDelete(i);
    }
    while (d.ListFo.Count() > 1)
        d.ListFo.FreeDelete(d.ListFo.Count() - 1);
    d.Dive.FActif = 0;
    ViderSetFolio(d.ParamT.SetFolio);
    AjouterFolioAuSet(0, d.ParamT.SetFolio);
    d.ParamT.FActif = 0;
}

// Every object of the sheets twice more, so that a sequence of edits that
// delete finds enough to delete.
void Tripler(TSchema& d)
{
    for (const TListeSchema& e : ListesSchema()) {
        if (!e.SurFeuille())
            continue;
        TListObjet& liste = e.Liste(d);
        const int n = liste.Count();
        for (int fois = 0; fois < 2; ++fois)
            for (int i = 0; i < n; ++i)
                liste.Add(static_cast<TAncetre*>(liste[i])->Dupliquer());
    }
}

// The edits a document window makes with a step naming its objects, each
// as its dialog or tool does it to the model. n tells the runs apart.
struct Edition {
    const char* nom;
    void (*faire)(TSchema& d, const TOuvrir& ouvrir, int n);
};

const Edition Editions[] = {
    {"a label renamed, its font given to the labels of its name",
     [](TSchema& d, const TOuvrir& ouvrir, int n) {
         TLabele* l = NiemeDe<TLabele>(d.ListLa, d.Dive.FActif);
         const QString nom = QStringLiteral("NET%1").arg(n % 2);
         TObjetsEtape changes{l};
         for (TObjet* o : d.ListLa)
             if (static_cast<TLabele*>(o)->Text == nom)
                 changes.push_back(o);
         auto etape = ouvrir(changes);
         l->Text = nom;
         for (TObjet* o : changes)
             static_cast<TLabele*>(o)->Police.Haut += 10 * n;
         etape->Valider();
     }},
    {"a symbol's fields and their fonts",
     [](TSchema& d, const TOuvrir& ouvrir, int n) {
         TSymbole* s = NiemeDe<TSymbole>(d.ListS, d.Dive.FActif);
         auto etape = ouvrir({s});
         s->Champ[1].Text = QStringLiteral("U%1").arg(n);
         s->Champ[2].Text = QStringLiteral("74HC%1").arg(n);
         s->Champ[3].Visible = !s->Champ[3].Visible;
         s->Champ[1].Police.Modifier([&](TPolice& p) { p.Angle = 900; });
         etape->Valider();
     }},
    {"a text zone's lines",
     [](TSchema& d, const TOuvrir& ouvrir, int n) {
         auto* zt = static_cast<TZoneTexte*>(d.ListZt[0]);
         auto etape = ouvrir({zt});
         zt->Line.append(QStringLiteral("ligne %1").arg(n));
         etape->Valider();
     }},
    {"a whole net deleted, over every sheet",
     [](TSchema& d, const TOuvrir& ouvrir, int) {
         // The first wire of each sheet, with the junctions and labels on it.
         TObjetsEtape net;
         for (int f = 0; f < d.ListFo.Count(); ++f) {
             if (TObjet* fil = NiemeDe<TFilBus>(d.ListF, f))
                 net.push_back(fil);
             if (TObjet* j = NiemeDe<TJonction>(d.ListJ, f))
                 net.push_back(j);
             if (TObjet* l = NiemeDe<TLabele>(d.ListLa, f))
                 net.push_back(l);
         }
         auto etape = ouvrir(net);
         for (TObjet* o : net)
             for (const TListeSchema& e : ListesSchema())
                 if (e.SurFeuille())
                     e.Liste(d).FreeDelete(o);
         etape->Valider();
     }},
    {"a selection moved",
     [](TSchema& d, const TOuvrir& ouvrir, int n) {
         const int f = d.Dive.FActif;
         TObjetsEtape selection{NiemeDe<TFilBus>(d.ListF, f, 1), NiemeDe<TSymbole>(d.ListS, f),
                                NiemeDe<TEntreBus>(d.ListE, f)};
         auto etape = ouvrir(selection);
         for (TObjet* o : selection)
             if (o)
                 static_cast<TVisible*>(o)->Deplacer({100 * n, -50});
         etape->Valider();
     }},
    {"a selection deleted",
     [](TSchema& d, const TOuvrir& ouvrir, int) {
         const int f = d.Dive.FActif;
         TObjetsEtape selection{NiemeDe<TFilBus>(d.ListF, f, 2), NiemeDe<TEntreBus>(d.ListE, f)};
         std::erase(selection, nullptr);
         auto etape = ouvrir(selection);
         d.ListF.FreeDelete(selection[0]);
         if (selection.size() > 1)
             d.ListE.FreeDelete(selection[1]);
         etape->Valider();
     }},
    {"a symbol placed",
     [](TSchema& d, const TOuvrir& ouvrir, int n) {
         auto etape = ouvrir({});
         auto* s = NiemeDe<TSymbole>(d.ListS, d.Dive.FActif)->Dupliquer();
         s->Champ[1].Text = QStringLiteral("R%1").arg(100 + n);
         s->Deplacer({2000, 3000});
         d.ListS.Add(s);
         etape->Ajoute(s);
         etape->Valider();
     }},
    {"a wire drawn into the middle of the list, cutting another",
     [](TSchema& d, const TOuvrir& ouvrir, int n) {
         auto* coupe = NiemeDe<TFilBus>(d.ListF, d.Dive.FActif);
         auto etape = ouvrir({coupe});
         auto* fil = new TFilBus({100 * n, 20000}, {100 * n, 21000}, TTipeBusFil::fil, d.Dive.FActif);
         d.ListF.Insert(1, fil);
         etape->Ajoute(fil);
         auto* j = new TJonction(d.Dive.FActif);
         j->SetPos({100 * n, 20000});
         d.ListJ.Insert(0, j);
         etape->Ajoute(j);
         coupe->A2.X -= 500;
         etape->Valider();
     }},
    // As the move tool does it: the step named at the grab and validated at
    // once, the changes made by the moves after it, and a neighbour merged
    // into its wire deleted when the symbol goes down.
    {"a symbol moved with its wires after its step, a neighbour deleted on the drop",
     [](TSchema& d, const TOuvrir& ouvrir, int n) {
         const int f = d.Dive.FActif;
         auto* s = NiemeDe<TSymbole>(d.ListS, f);
         auto* lien = NiemeDe<TFilBus>(d.ListF, f, 0);
         auto* voisin = NiemeDe<TFilBus>(d.ListF, f, 1);
         auto* j = NiemeDe<TJonction>(d.ListJ, f);
         TObjetsEtape saisis{s, lien, voisin, j};
         std::erase(saisis, nullptr);
         ouvrir(saisis)->Valider();
         for (int pas = 1; pas <= 3; ++pas) {
             s->Deplacer({100 * n, 0});
             lien->A2.X += 100 * n;
             if (j)
                 j->SetPos({j->Pos().X + 100 * n, j->Pos().Y});
         }
         d.ListF.FreeDelete(voisin);
     }},
    // As the wire tool does it: the step taken at the first press with the
    // junction there, validated, then each later press's legs and
    // junctions told to it as they come, at the end and in the middle of
    // the lists.
    {"a wire drawn leg by leg, what each press adds told after its step",
     [](TSchema& d, const TOuvrir& ouvrir, int n) {
         const int f = d.Dive.FActif;
         auto etape = ouvrir({});
         auto* depart = new TJonction(f);
         depart->SetPos({100 * n, 30000});
         d.ListJ.Add(depart);
         etape->Ajoute(depart);
         etape->Valider();
         auto* jambe = new TFilBus({100 * n, 30000}, {100 * n, 31000}, TTipeBusFil::fil, f);
         d.ListF.Add(jambe);
         etape->Ajoute(jambe);
         auto* suite = new TFilBus({100 * n, 31000}, {100 * n + 2000, 31000}, TTipeBusFil::fil, f);
         d.ListF.Insert(0, suite);
         etape->Ajoute(suite);
         auto* t = new TJonction(f);
         t->SetPos({100 * n + 2000, 31000});
         d.ListJ.Insert(0, t);
         etape->Ajoute(t);
     }},
};

// Each drawn list of the document holds its objects by sheet as the list
// has them, in the list's order. Asked for between the edits, as the
// window's paint does, so that the edits and undos must keep them in step.
void VerifierFeuilles(const TSchema& d, const char* AQuand)
{
    const auto verifier = [&](const auto& liste, const char* nom) {
        for (int f = 0; f < d.ListFo.Count(); ++f) {
            std::vector<TObjet*> attendu;
            for (TObjet* o : liste)
                if (FolioObjet<typename std::decay_t<decltype(liste)>::TObjetListe>(*o) == f)
                    attendu.push_back(o);
            const auto run = liste.DeLaFeuille(f);
            EXPECT_EQ(std::vector<TObjet*>(run.begin(), run.end()), attendu)
                << AQuand << ", " << nom << ", feuille " << f;
        }
    };
    verifier(d.ListS, "symboles");
    verifier(d.ListF, "fils");
    verifier(d.ListJ, "jonctions");
    verifier(d.ListLa, "labels");
    verifier(d.ListE, "entrées de bus");
    verifier(d.ListT, "textes");
    verifier(d.ListDst, "dessins");
    verifier(d.ListDat, "dessins avec texte");
    verifier(d.ListDcb, "courbes");
    verifier(d.ListLo, "images");
    verifier(d.ListZt, "zones de texte");
    verifier(d.ListZn, "notes");
}

class InstantaneObjets : public ::testing::Test {
protected:
    std::unique_ptr<TSchema> doc;
    TAnnuler annuler{TAnnuler::NiveauMax};
    int marques = 0;

    void Nouveau(bool AUneFeuille)
    {
        doc = std::make_unique<TSchema>();
        RemplirSchema(*doc);
        if (AUneFeuille)
            GarderPremiereFeuille(*doc);
        doc->FileName = QStringLiteral("/tmp/plan.qv5");
        annuler.Vider();
        marques = 0;
    }

    TOuvrir Ouvrir()
    {
        return [this](const TObjetsEtape& AObjets) {
            return std::make_unique<TEtapeEdition>(*doc, annuler, QStringLiteral("étape"), [this] { ++marques; },
                                                   AObjets);
        };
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

    void TearDown() override { AttendreLiberations(); }
};

// Every edit, alone and then all of them in a row (with a whole step and a
// sheet step among them), on a document of one sheet and of several: each
// undo, in order, gives back the document writing exactly the lines it
// wrote before the step it undoes.
TEST_F(InstantaneObjets, ChaqueAnnulationRendLeDocumentDAvantSonEtape)
{
    for (const bool uneFeuille : {true, false}) {
        const char* document = uneFeuille ? "one sheet" : "several sheets";
        for (const Edition& e : Editions) {
            Nouveau(uneFeuille);
            const QStringList avant = LignesSchema(*doc);
            VerifierFeuilles(*doc, e.nom);
            e.faire(*doc, Ouvrir(), 1);
            EXPECT_NE(LignesSchema(*doc), avant) << e.nom << ", " << document;
            EXPECT_EQ(marques, 1) << e.nom;
            ASSERT_TRUE(Defaire()) << e.nom << ", " << document;
            EXPECT_EQ(LignesSchema(*doc), avant) << e.nom << ", " << document;
            VerifierFeuilles(*doc, e.nom);
            EXPECT_FALSE(annuler.Valide()) << e.nom;
        }

        Nouveau(uneFeuille);
        Tripler(*doc);
        std::vector<QStringList> avant;
        int n = 0;
        const auto pas = [&](const std::function<void()>& faire) {
            avant.push_back(LignesSchema(*doc));
            VerifierFeuilles(*doc, "avant une étape");
            faire();
        };
        for (int tour = 0; tour < 2; ++tour) {
            for (const Edition& e : Editions) {
                ++n;
                pas([&] { e.faire(*doc, Ouvrir(), n); });
                if (n == 3)
                    pas([&] {
                        TEtapeEdition entiere(*doc, annuler, QStringLiteral("tout"), [] {});
                        doc->ListF.FilBus(0)->Deplacer({0, 100});
                        doc->ListFo.Folio(0)->Nom = QStringLiteral("Renommée");
                        entiere.Valider();
                    });
                if (n == 6)
                    pas([&] {
                        TEtapeEdition feuille(*doc, annuler, QStringLiteral("feuille"), [] {}, doc->Dive.FActif);
                        doc->ListS.Add(NiemeDe<TSymbole>(doc->ListS, doc->Dive.FActif)->Dupliquer());
                        feuille.Valider();
                    });
            }
            // A step abandoned between the others leaves all as it was.
            const QStringList lignes = LignesSchema(*doc);
            {
                auto etape = Ouvrir()({doc->ListLa[0]});
                static_cast<TLabele*>(doc->ListLa[0])->Text = QStringLiteral("abandonné");
                doc->ListLa.Add(new TLabele({0, 0}, QStringLiteral("X"), la_ESD, 250));
                etape->Ajoute(doc->ListLa.Last());
            }
            EXPECT_EQ(LignesSchema(*doc), lignes) << document;
        }
        // More steps than the store holds: the oldest were pushed out.
        ASSERT_GT(static_cast<int>(avant.size()), TAnnuler::NiveauMax + 1);
        int defaits = 0;
        while (annuler.Valide()) {
            ASSERT_TRUE(Defaire()) << document << ", undo " << defaits + 1;
            EXPECT_EQ(LignesSchema(*doc), avant.back()) << document << ", undo " << defaits + 1;
            VerifierFeuilles(*doc, "après une annulation");
            avant.pop_back();
            ++defaits;
        }
        EXPECT_EQ(defaits, TAnnuler::NiveauMax + 1) << document;
    }
}

// The snapshot copies the objects its edit names and none other: undone,
// the document holds the very objects the edit left alone, moved back into
// their places, and the copies of the named ones.
TEST_F(InstantaneObjets, LAnnulationReprendLesObjetsLaissesEtCopieLesSiens)
{
    Nouveau(false);
    TObjet* label = doc->ListLa[1];
    TObjet* fil = doc->ListF[4];
    std::vector<const TObjet*> laisses;
    for (const TListeSchema& e : ListesSchema())
        if (e.SurFeuille())
            for (const TObjet* o : e.ListeC(*doc))
                if (o != label && o != fil)
                    laisses.push_back(o);
    const QStringList avant = LignesSchema(*doc);
    {
        TEtapeEdition etape(*doc, annuler, QStringLiteral("étape"), [] {}, TObjetsEtape{label, fil});
        static_cast<TLabele*>(label)->Text = QStringLiteral("AUTRE");
        doc->ListF.FreeDelete(fil);
        etape.Valider();
    }
    ASSERT_TRUE(Defaire());
    EXPECT_EQ(LignesSchema(*doc), avant);
    std::vector<const TObjet*> repris;
    for (const TListeSchema& e : ListesSchema())
        if (e.SurFeuille())
            for (const TObjet* o : e.ListeC(*doc))
                if (o != doc->ListLa[1] && o != doc->ListF[4])
                    repris.push_back(o);
    EXPECT_EQ(repris, laisses);
    EXPECT_NE(doc->ListLa[1], label);
}

// The sheets are the edit's to leave alone: undone, the document holds the
// very sheets it had, not copies, each with the view it had when the step
// began, though the user scrolled since. Above an undone whole step, whose
// sheets are copies, the same.
TEST_F(InstantaneObjets, LesFeuillesSontRenduesAvecLeursVues)
{
    for (const bool entiereAuDessus : {false, true}) {
        Nouveau(false);
        ASSERT_GE(doc->ListFo.Count(), 2);
        const QStringList avant = LignesSchema(*doc);
        const TVueFolio vue = doc->ListFo.Folio(1)->Vue;
        {
            auto etape = Ouvrir()({doc->ListLa[0]});
            static_cast<TLabele*>(doc->ListLa[0])->Text = QStringLiteral("AUTRE");
            etape->Valider();
        }
        if (entiereAuDessus) {
            TEtapeEdition entiere(*doc, annuler, QStringLiteral("tout"), [] {});
            doc->ListFo.Folio(1)->Nom = QStringLiteral("Renommée");
            entiere.Valider();
        }
        // Scrolled and zoomed, which takes no step.
        doc->ListFo.Folio(1)->Vue.Act = {1234, 5678, 3.5};
        doc->ListFo.Folio(1)->Vue.Index = 2;
        if (entiereAuDessus) {
            ASSERT_TRUE(Defaire());
        }
        std::vector<const TObjet*> feuilles(doc->ListFo.begin(), doc->ListFo.end());
        ASSERT_TRUE(Defaire()) << entiereAuDessus;
        EXPECT_EQ(std::vector<const TObjet*>(doc->ListFo.begin(), doc->ListFo.end()), feuilles) << entiereAuDessus;
        EXPECT_EQ(doc->ListFo.Folio(1)->Vue.Act, vue.Act) << entiereAuDessus;
        EXPECT_EQ(doc->ListFo.Folio(1)->Vue.Index, vue.Index) << entiereAuDessus;
        EXPECT_EQ(LignesSchema(*doc), avant) << entiereAuDessus;
    }
}

// An edit that names an object of a sheet's title block, which lies in no
// list of the document, changes that sheet: the snapshot copies the sheets,
// and the undo gives the title block back.
TEST_F(InstantaneObjets, UneEtapeQuiNommeUnObjetDeCartoucheRendSaFeuille)
{
    Nouveau(false);
    TFolio& feuille = *doc->ListFo.Folio(1);
    if (feuille.LCartoucheTex.IsVide())
        feuille.LCartoucheTex.Add(new TTexte(1));
    const QStringList avant = LignesSchema(*doc);
    TObjet* texte = feuille.LCartoucheTex[0];
    {
        auto etape = Ouvrir()({texte});
        static_cast<TTexte*>(texte)->Text[0] = QStringLiteral("révisé");
        etape->Valider();
    }
    ASSERT_NE(LignesSchema(*doc), avant);
    ASSERT_TRUE(Defaire());
    EXPECT_EQ(LignesSchema(*doc), avant);
}

// A step that deletes, adds or reorders objects it did not name has broken
// its word: its end empties the undo history rather than leave an entry
// that would undo into a wrong document, and the document keeps the change.
// Abandoned, it cannot go back either: the change stays, marked.
TEST_F(InstantaneObjets, UneEtapeQuiToucheDAutresObjetsVideLHistorique)
{
    const struct {
        const char* nom;
        void (*changer)(TSchema&);
    } cas[] = {
        {"deletes an object it did not name", [](TSchema& d) { d.ListJ.FreeDelete(0); }},
        {"adds an object without telling",
         [](TSchema& d) { d.ListF.Add(new TFilBus({0, 0}, {100, 0}, TTipeBusFil::fil, 0)); }},
        {"swaps an object for its copy",
         [](TSchema& d) {
             TObjet* copie = static_cast<TAncetre*>(d.ListZt[0])->Dupliquer();
             delete d.ListZt[0];
             d.ListZt.SetItem(0, copie);
         }},
        {"reorders objects it did not name", [](TSchema& d) { d.ListF.Exchange(0, 1); }},
        {"swaps a sheet for its copy",
         [](TSchema& d) {
             TFolio* copie = d.ListFo.Folio(0)->Dupliquer();
             copie->Vue = d.ListFo.Folio(0)->Vue;
             delete d.ListFo[0];
             d.ListFo.SetItem(0, copie);
         }},
    };
    for (const bool uneFeuille : {true, false}) {
        for (const auto& c : cas) {
            for (const bool valider : {true, false}) {
                Nouveau(uneFeuille);
                Editions[0].faire(*doc, Ouvrir(), 1);
                marques = 0;
                QStringList change;
                {
                    auto etape = Ouvrir()({doc->ListS[0]});
                    static_cast<TSymbole*>(doc->ListS[0])->Champ[1].Text = QStringLiteral("Q9");
                    c.changer(*doc);
                    change = LignesSchema(*doc);
                    if (valider)
                        etape->Valider();
                }
                EXPECT_FALSE(annuler.Valide()) << c.nom << (valider ? ", kept" : ", abandoned");
                EXPECT_EQ(LignesSchema(*doc), change) << c.nom;
                EXPECT_EQ(marques, 1) << c.nom;
                EXPECT_FALSE(Defaire()) << c.nom;
            }
        }
    }
}

// A change made after the step ended, without a step of its own, is found
// when the next step or the undo first looks: the history goes.
TEST_F(InstantaneObjets, UnChangementApresLEtapeEstTrouveAvantLUsage)
{
    for (const bool parUneEtape : {true, false}) {
        Nouveau(false);
        Editions[1].faire(*doc, Ouvrir(), 1);
        ASSERT_TRUE(annuler.Valide());
        doc->ListLa.FreeDelete(2);
        const QStringList change = LignesSchema(*doc);
        if (parUneEtape) {
            auto etape = Ouvrir()({doc->ListLa[0]});
            EXPECT_EQ(annuler.Old(1).Ob, nullptr) << "the spoilt entry is not kept under the new one";
            etape->Valider();
            EXPECT_TRUE(Defaire());
        } else {
            EXPECT_FALSE(Defaire());
            EXPECT_FALSE(annuler.Valide());
        }
        EXPECT_EQ(LignesSchema(*doc), change);
    }
}

// A list that an edit leaves alone is not walked again at its checks: it
// is known unchanged by the mark it bears. A change made behind the store's
// back after an undo, in a list neither edit touched or in the one the
// entry below named, is still found before that entry is used.
TEST_F(InstantaneObjets, UnChangementApresUneAnnulationEstTrouveAvantLUsage)
{
    const struct {
        const char* nom;
        void (*changer)(TSchema&);
    } cas[] = {
        {"deletes a label", [](TSchema& d) { d.ListLa.FreeDelete(2); }},
        {"reorders junctions", [](TSchema& d) { d.ListJ.Exchange(0, 1); }},
        {"adds a wire", [](TSchema& d) { d.ListF.Add(new TFilBus({0, 0}, {100, 0}, TTipeBusFil::fil, 0)); }},
        {"swaps a text zone for its copy",
         [](TSchema& d) {
             TObjet* copie = static_cast<TAncetre*>(d.ListZt[0])->Dupliquer();
             delete d.ListZt[0];
             d.ListZt.SetItem(0, copie);
         }},
    };
    for (const auto& c : cas) {
        Nouveau(false);
        {
            auto etape = Ouvrir()({doc->ListLa[0]});
            static_cast<TLabele*>(doc->ListLa[0])->Text = QStringLiteral("ZZZ");
            etape->Valider();
        }
        {
            auto etape = Ouvrir()({doc->ListS[0]});
            static_cast<TSymbole*>(doc->ListS[0])->Champ[1].Text = QStringLiteral("Q1");
            etape->Valider();
        }
        ASSERT_TRUE(Defaire()) << c.nom;
        ASSERT_TRUE(annuler.Valide()) << c.nom;
        c.changer(*doc);
        const QStringList change = LignesSchema(*doc);
        EXPECT_FALSE(Defaire()) << c.nom;
        EXPECT_FALSE(annuler.Valide()) << c.nom;
        EXPECT_EQ(LignesSchema(*doc), change) << c.nom;
    }
}

// The step's own objects may change places afterwards (the label dialog
// sorts the labels when it opens): they are known by their addresses, and
// the entry still undoes in order, after the entry above it.
TEST_F(InstantaneObjets, LesObjetsDeLEtapePeuventChangerDePlaceEnsuite)
{
    Nouveau(false);
    const QStringList debut = LignesSchema(*doc);
    TObjet* label = doc->ListLa[0];
    {
        auto etape = Ouvrir()({label});
        static_cast<TLabele*>(label)->Text = QStringLiteral("ZZZ");
        etape->Valider();
    }
    doc->ListLa.Move(0, doc->ListLa.Count() - 1);
    const QStringList trie = LignesSchema(*doc);
    {
        auto etape = Ouvrir()({doc->ListS[1]});
        static_cast<TSymbole*>(doc->ListS[1])->Champ[1].Text = QStringLiteral("Q1");
        etape->Valider();
    }
    ASSERT_NE(annuler.Old(1).Ob, nullptr) << "the entry below is kept";
    ASSERT_TRUE(Defaire());
    EXPECT_EQ(LignesSchema(*doc), trie);
    ASSERT_TRUE(Defaire());
    EXPECT_EQ(LignesSchema(*doc), debut);
}

// An edit that goes on after its step tells what it adds only while its
// entry is the store's latest: told once another entry covers it (or once
// it was undone), the object is not taken for the edit's, and the store is
// emptied at the next check rather than undo into a wrong document.
TEST_F(InstantaneObjets, UnAjoutTardifNeCompteQueTantQueLEntreeEstLaDerniere)
{
    for (const bool parUneAutreEtape : {true, false}) {
        Nouveau(false);
        {
            auto avant = Ouvrir()({doc->ListS[0]});
            static_cast<TSymbole*>(doc->ListS[0])->Champ[1].Text = QStringLiteral("AVANT");
            avant->Valider();
        }
        const QStringList debut = LignesSchema(*doc);
        auto fil = Ouvrir()({});
        fil->Valider();
        auto* premier = new TFilBus({0, 40000}, {1000, 40000}, TTipeBusFil::fil, doc->Dive.FActif);
        doc->ListF.Add(premier);
        fil->Ajoute(premier);
        if (parUneAutreEtape) {
            auto autre = Ouvrir()({doc->ListLa[0]});
            static_cast<TLabele*>(doc->ListLa[0])->Text = QStringLiteral("AUTRE");
            autre->Valider();
        } else {
            ASSERT_TRUE(Defaire());
            ASSERT_EQ(LignesSchema(*doc), debut);
        }
        auto* tardif = new TFilBus({0, 41000}, {1000, 41000}, TTipeBusFil::fil, doc->Dive.FActif);
        doc->ListF.Add(tardif);
        fil->Ajoute(tardif);
        EXPECT_FALSE(annuler.ControlerDernier(*doc)) << (parUneAutreEtape ? "covered" : "undone");
        EXPECT_FALSE(annuler.Valide());
    }
}

// The check at a step's end follows the changes its lists tell since the
// last look instead of walking them: every way of keeping or breaking its
// word through adds and removals is judged as the walk judges it, also when
// a list made more changes than it remembers. Kept, the entry undoes into
// the very document of before, and the entry below it too.
TEST_F(InstantaneObjets, LeControleSuitLesChangementsDesListes)
{
    const auto nouveauFil = [](TSchema& d, int n) {
        return new TFilBus({100 * n, 50000}, {100 * n + 500, 50000}, TTipeBusFil::fil, d.Dive.FActif);
    };
    const struct {
        const char* nom;
        bool tenue;
        // The step's work; AEtape is told what it adds.
        void (*faire)(TSchema& d, TEtapeEdition& AEtape, TObjet* ANomme);
    } cas[] = {
        {"an unnamed wire taken out and put back at its place", true,
         [](TSchema& d, TEtapeEdition&, TObjet*) {
             TObjet* o = d.ListF[5];
             d.ListF.Delete(5);
             d.ListF.Insert(5, o);
         }},
        {"a wire added without telling, then taken out", true,
         [](TSchema& d, TEtapeEdition&, TObjet*) {
             d.ListF.Insert(3, new TFilBus({0, 0}, {100, 0}, TTipeBusFil::fil, 0));
             d.ListF.FreeDelete(3);
         }},
        {"the named wire moved to another place", true,
         [](TSchema& d, TEtapeEdition&, TObjet* ANomme) {
             d.ListF.DeleteObjet(ANomme);
             d.ListF.Insert(1, ANomme);
         }},
        {"the named wire deleted, wires added amid the list", true,
         [](TSchema& d, TEtapeEdition& AEtape, TObjet* ANomme) {
             d.ListF.FreeDelete(ANomme);
             for (int n = 0; n < 5; ++n) {
                 TObjet* f = new TFilBus({100 * n, 50000}, {100 * n + 500, 50000}, TTipeBusFil::fil, 0);
                 d.ListF.Insert(2 * n, f);
                 AEtape.Ajoute(f);
             }
         }},
        {"an unnamed wire taken out and put back elsewhere", false,
         [](TSchema& d, TEtapeEdition&, TObjet*) {
             TObjet* o = d.ListF[5];
             d.ListF.Delete(5);
             d.ListF.Insert(0, o);
         }},
        {"an unnamed wire taken out", false,
         [](TSchema& d, TEtapeEdition&, TObjet*) { d.ListF.FreeDelete(d.ListF.Count() - 1); }},
        {"a wire added without telling amid the list", false,
         [](TSchema& d, TEtapeEdition&, TObjet*) {
             d.ListF.Insert(d.ListF.Count() / 2, new TFilBus({0, 0}, {100, 0}, TTipeBusFil::fil, 0));
         }},
    };
    for (const auto& c : cas) {
        for (const bool beaucoup : {false, true}) {
            const std::string nom = std::string(c.nom) + (beaucoup ? ", among a thousand changes" : "");
            Nouveau(false);
            Tripler(*doc);
            const QStringList debut = LignesSchema(*doc);
            Editions[1].faire(*doc, Ouvrir(), 1);
            const QStringList avant = LignesSchema(*doc);
            TObjet* nomme = doc->ListF[7];
            {
                auto etape = Ouvrir()({nomme});
                c.faire(*doc, *etape, nomme);
                // More changes than a list remembers, all the edit's own:
                // wires told and added in the middle, then taken out (after
                // the case's own, so that no wire of the case takes the
                // address of one freed here).
                if (beaucoup) {
                    std::vector<TObjet*> ajoutes;
                    for (int n = 0; n < 600; ++n) {
                        TObjet* f = nouveauFil(*doc, n);
                        doc->ListF.Insert(doc->ListF.Count() / 3, f);
                        etape->Ajoute(f);
                        ajoutes.push_back(f);
                    }
                    for (int n = 0; n < 600; n += 2)
                        doc->ListF.FreeDelete(ajoutes[static_cast<std::size_t>(n)]);
                }
                etape->Valider();
            }
            EXPECT_EQ(annuler.Valide(), c.tenue) << nom;
            if (!c.tenue)
                continue;
            VerifierFeuilles(*doc, c.nom);
            ASSERT_TRUE(Defaire()) << nom;
            EXPECT_EQ(LignesSchema(*doc), avant) << nom;
            VerifierFeuilles(*doc, c.nom);
            ASSERT_TRUE(Defaire()) << nom;
            EXPECT_EQ(LignesSchema(*doc), debut) << nom;
        }
    }
}

// Random edits of a document of several sheets, each through a step that
// names its objects, with undos among them: every deletion and insertion
// lands anywhere in the lists, and each undo gives back, line for line, the
// document of before the step it undoes, as a whole copy of the document
// taken then would; on a document made in memory and on one just read,
// whose lists come from the reading with what they keep beside their
// entries.
TEST_F(InstantaneObjets, DesEditionsAuHasardSAnnulentExactement)
{
    TempDir dir;
    for (const bool lu : {false, true}) {
        SCOPED_TRACE(lu ? "document lu" : "document fait en mémoire");
        std::mt19937 g(20261215);
        const auto au = [&g](int n) { return std::uniform_int_distribution<int>(0, n - 1)(g); };
        Nouveau(false);
        Tripler(*doc);
        if (lu) {
            doc->FileName = dir.Chemin(QStringLiteral("plan.qv5"));
            doc->EcrireFichier();
            auto relu = std::make_unique<TSchema>();
            relu->FileName = doc->FileName;
            relu->LireFichier();
            ASSERT_EQ(LignesSchema(*relu), LignesSchema(*doc));
            doc = std::move(relu);
        }
        const auto ecrire = [](const TSchema& d) { return LignesSchema(d); };
        std::vector<QStringList> avant;
        for (int pas = 0; pas < 120; ++pas) {
            if (!avant.empty() && au(3) == 0) {
                ASSERT_TRUE(Defaire()) << "pas " << pas;
                EXPECT_EQ(ecrire(*doc), avant.back()) << "pas " << pas;
                VerifierFeuilles(*doc, "après une annulation");
                avant.pop_back();
                continue;
            }
            avant.push_back(ecrire(*doc));
            // Up to three objects of random lists named, some of them deleted
            // or moved within their list, and objects added anywhere.
            TObjetsEtape nommes;
            std::vector<TListObjet*> leurs;
            for (int k = au(3) + 1; k > 0; --k) {
                const auto& table = ListesSchema();
                const TListeSchema& e = table[static_cast<std::size_t>(1 + au(11))];
                TListObjet& liste = e.Liste(*doc);
                if (liste.IsVide())
                    continue;
                TObjet* o = liste[au(liste.Count())];
                if (std::find(nommes.begin(), nommes.end(), o) != nommes.end())
                    continue;
                nommes.push_back(o);
                leurs.push_back(&liste);
            }
            auto etape = Ouvrir()(nommes);
            for (std::size_t i = 0; i < nommes.size(); ++i) {
                TListObjet& liste = *leurs[i];
                switch (au(3)) {
                case 0:
                    liste.FreeDelete(nommes[i]);
                    break;
                case 1:
                    liste.DeleteObjet(nommes[i]);
                    liste.Insert(au(liste.Count() + 1), nommes[i]);
                    break;
                default:
                    static_cast<TVisible*>(nommes[i])->Deplacer({100, 100});
                    break;
                }
            }
            for (int k = au(3); k > 0; --k) {
                const int f = au(doc->ListFo.Count());
                TObjet* o = nullptr;
                if (au(2)) {
                    o = new TFilBus({au(9000), 1000}, {au(9000), 2000}, TTipeBusFil::fil, f);
                    doc->ListF.Insert(au(doc->ListF.Count() + 1), o);
                } else {
                    auto* j = new TJonction(f);
                    j->SetPos({au(9000), au(9000)});
                    o = j;
                    doc->ListJ.Insert(au(doc->ListJ.Count() + 1), o);
                }
                etape->Ajoute(o);
            }
            etape->Valider();
            ASSERT_TRUE(annuler.Valide()) << "pas " << pas;
            if (avant.size() > static_cast<std::size_t>(TAnnuler::NiveauMax + 1))
                avant.erase(avant.begin());
        }
        while (annuler.Valide()) {
            ASSERT_TRUE(Defaire());
            EXPECT_EQ(ecrire(*doc), avant.back());
            avant.pop_back();
        }

    }
}

#ifndef NDEBUG
// In builds with assertions, a step that changed what an object it did not
// name writes, the objects all staying, stops the program: a test reveals
// the step that names fewer objects than it changes.
TEST_F(InstantaneObjets, UneEtapeQuiModifieUnObjetNonNommeArreteLeProgramme)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Nouveau(false);
    EXPECT_DEATH(
        {
            auto etape = Ouvrir()({doc->ListLa[0]});
            static_cast<TLabele*>(doc->ListLa[1])->Text = QStringLiteral("non nommé");
            etape->Valider();
        },
        "");
    // The sheets, which such a step does not copy, as well.
    EXPECT_DEATH(
        {
            auto etape = Ouvrir()({doc->ListLa[0]});
            doc->ListFo.Folio(1)->Nom = QStringLiteral("non nommée");
            etape->Valider();
        },
        "");
}
#endif

} // namespace
