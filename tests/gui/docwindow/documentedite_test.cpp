// The edited document without a window: the changed path, the edit step and
// undo, the references it keeps into the document, the highlights, the
// document commands and the rule-check findings.

#include "gui/docwindow/documentedite.h"

#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/commandesfolio.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/contour.h"
#include "core/model/objects/entrebus.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/jonction.h"
#include "core/model/objects/labele.h"
#include "core/model/objects/texte.h"
#include "core/model/symbols/symbole.h"
#include "fenetretest.h"
#include "gui/docwindow/vuedocument.h"

#include <functional>
#include <map>

namespace {

// Each test gets a document on a recording host, with a new schema that holds only one wire and
// one junction, both kept as raw pointers so the tests can look for them in the document's
// reference lists.
class DocumentEdite : public ::testing::Test {
protected:
    HoteEnregistreur hote;
    TDocumentEdite doc{hote, 5};
    TFilBus* fil = nullptr;
    TJonction* jonction = nullptr;

    void SetUp() override
    {
        // The schema is replaced before anything is added, so every test starts from these two
        // objects alone.
        doc.Sch = std::make_unique<TSchema>();
        fil = new TFilBus({0, 0}, {400, 0}, TTipeBusFil::fil, 0);
        doc.Sch->ListF.Add(fil);
        jonction = new TJonction(0);
        doc.Sch->ListJ.Add(jonction);
    }
    // Every list the document keeps references in.
    std::vector<TListObjet*> Listes()
    {
        // Eleven lists: the five highlight lists, the three ListT lists and the three scratch
        // lists; a test fills them all to prove that a call clears each of them.
        return {&doc.Brille.LSym, &doc.Brille.LFil, &doc.Brille.LJon, &doc.Brille.LLab, &doc.Brille.LEnt,
                &doc.ListT1,      &doc.ListT2,      &doc.ListT3,      &doc.LFil,        &doc.LJon,
                &doc.LLab};
    }
};

TEST_F(DocumentEdite, ChangedAndCleanPaths)
{
    // VerifOK is set first so the test can see FichierSale clear it.
    doc.Sch->ParamT.VerifOK = true;
    doc.FichierSale();
    EXPECT_TRUE(doc.Dirty);
    EXPECT_TRUE(hote.sauverActif);
    EXPECT_FALSE(doc.Sch->ParamT.VerifOK) << "a change makes the last check stale";
    doc.FichierPropre();
    EXPECT_FALSE(doc.Dirty);
    EXPECT_FALSE(hote.sauverActif);
}

TEST_F(DocumentEdite, EditStepMarksOnceAndUndoGivesTheDocumentBack)
{
    {
        // Sauver is called before the change; until Valider runs, nothing is marked dirty and the
        // host's undo caption is not touched.
        std::unique_ptr<TEtapeEdition> e = doc.Sauver(QStringLiteral("Placer un fil"));
        EXPECT_FALSE(doc.Dirty) << "nothing is marked before the change is done";
        doc.Sch->ListF.Add(new TFilBus({400, 0}, {400, 800}, TTipeBusFil::fil, 0));
        // Valider commits the step: the document turns dirty and the host gets the caption
        // "Annuler: " followed by the step's name.
        e->Valider();
    }
    EXPECT_TRUE(doc.Dirty);
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Placer un fil"));
    EXPECT_EQ(doc.Sch->ListF.Count(), 2);

    // A step that goes without Valider leaves the document and the store as they were.
    doc.FichierPropre();
    {
        // This step leaves its scope without Valider, so the wire freed below comes back, the
        // document stays clean and the store keeps the earlier step as its top.
        std::unique_ptr<TEtapeEdition> e = doc.Sauver(QStringLiteral("Effacer"));
        doc.Sch->ListF.FreeObjetPointe();
    }
    EXPECT_EQ(doc.Sch->ListF.Count(), 2);
    EXPECT_FALSE(doc.Dirty);
    EXPECT_EQ(doc.Annuler->TexteAnnuler(), QStringLiteral("Annuler: Placer un fil"));

    // Undo: the references into the old document go first, then the snapshot
    // is the document.
    for (TListObjet* l : Listes())
        l->Add(fil);
    int oublis = 0;
    // The callback runs exactly once, and by then every list is already empty: the references are
    // forgotten before it is called.
    ASSERT_TRUE(doc.RestaurerAnnuler([&] {
        ++oublis;
        for (TListObjet* l : Listes())
            EXPECT_EQ(l->Count(), 0);
    }));
    EXPECT_EQ(oublis, 1);
    // The snapshot was taken before the second wire was added, so one wire is left.
    EXPECT_EQ(doc.Sch->ListF.Count(), 1);
    // With the store now empty, the menu falls back to the generic caption.
    doc.ActualiserMenuEditionAnnuler();
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler la dernière action"));
    // Undo with nothing stored returns false.
    EXPECT_FALSE(doc.RestaurerAnnuler()) << "the store is empty";
}

// A step of the active sheet is undone like any other; one that changed
// another sheet's objects leaves no undo at all, the menu saying so, and the
// document as the step left it.
TEST_F(DocumentEdite, SheetStepUndoesOrEmptiesTheStoreWhenItTouchedAnotherSheet)
{
    // Two sheets and a wire on sheet 1, so that a step on the active sheet can be compared with
    // one that changes sheet 1.
    doc.Sch->ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 3));
    doc.Sch->ListFo.Add(new TFolio(QStringLiteral("Feuille 2"), QStringLiteral("02"), 1, 3));
    doc.Sch->ListF.Add(new TFilBus({0, 0}, {400, 0}, TTipeBusFil::fil, 1));
    // The document as its written lines, so that whole documents can be compared.
    const auto lignes = [this] {
        QStringList l;
        doc.Sch->EcrireLignes(l);
        return l;
    };
    const QStringList avant = lignes();
    {
        std::unique_ptr<TEtapeEdition> e = doc.SauverFeuille(QStringLiteral("Placer un fil"));
        doc.Sch->ListF.Add(new TFilBus({400, 0}, {400, 800}, TTipeBusFil::fil, 0));
        e->Valider();
    }
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Placer un fil"));
    ASSERT_TRUE(doc.RestaurerAnnuler());
    EXPECT_EQ(lignes(), avant);

    {
        // A plain step first, so that the store is not empty when the sheet step below touches
        // another sheet.
        std::unique_ptr<TEtapeEdition> e = doc.Sauver(QStringLiteral("Effacer"));
        e->Valider();
    }
    {
        std::unique_ptr<TEtapeEdition> e = doc.SauverFeuille(QStringLiteral("Déborder"));
        // After the undo above, the last wire is the one on sheet 1, so this sheet step changes an
        // object outside its sheet.
        doc.Sch->ListF.FreeDelete(doc.Sch->ListF.Last());
        e->Valider();
    }
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler la dernière action"));
    EXPECT_FALSE(doc.Annuler->Valide()) << "the whole step below goes too";
    // The deletion stays: only the undo store is thrown away, not the change.
    EXPECT_EQ(doc.Sch->ListF.Count(), 1);
    EXPECT_FALSE(doc.RestaurerAnnuler());
}

TEST_F(DocumentEdite, ReferencesAreForgotten)
{
    // The wire goes in twice, so OublierObjet must remove every copy and not only the first.
    for (TListObjet* l : Listes()) {
        l->Add(fil);
        l->Add(jonction);
        l->Add(fil);
    }
    doc.OublierObjet(fil);
    for (TListObjet* l : Listes()) {
        ASSERT_EQ(l->Count(), 1);
        EXPECT_EQ((*l)[0], jonction);
    }
    // A null object is accepted and changes nothing.
    doc.OublierObjet(nullptr);
    EXPECT_EQ(doc.LFil.Count(), 1);

    // Highlights of objects no longer in the document are dropped.
    doc.Brille.LFil.Add(fil);
    // The wire leaves the schema but stays allocated until the delete below, so
    // NettoyerSurbrillance sees a highlight entry that is no longer in the document.
    doc.Sch->ListF.DeleteObjet(fil);
    doc.NettoyerSurbrillance();
    // LFil also held the junction from the loop above; it is dropped too because it is not a wire
    // of the document, while LJon keeps it.
    EXPECT_EQ(doc.Brille.LFil.Count(), 0) << "neither object is a wire of the document";
    ASSERT_EQ(doc.Brille.LJon.Count(), 1);
    EXPECT_EQ(doc.Brille.LJon[0], jonction);
    delete fil;

    // The nets and the symbols are emptied apart.
    doc.Brille.LSym.Add(jonction);
    // The first flag empties the symbols and the second empties the net lists; the symbol entry
    // survives this call and goes with the next one.
    doc.ViderSurbrillance(false, true);
    EXPECT_EQ(doc.Brille.LJon.Count(), 0);
    EXPECT_EQ(doc.Brille.LSym.Count(), 1);
    doc.ViderSurbrillance(true, false);
    EXPECT_EQ(doc.Brille.LSym.Count(), 0);
}

// Builds a sheet set from listed sheet indexes.
TSetFolio Set(std::initializer_list<int> l)
{
    TSetFolio s;
    for (int k : l)
        AjouterFolioAuSet(k, s);
    return s;
}

// Sheets F0..F3, sheet k holding k + 1 wires, and one finding of the last
// check on each sheet.
void QuatreFolios(TDocumentEdite& doc)
{
    doc.Sch = std::make_unique<TSchema>();
    TSchema& d = *doc.Sch;
    for (int k = 0; k < 4; ++k) {
        TOptionNouveauFolio onf;
        onf.Nom.Valeur = QStringLiteral("F%1").arg(k);
        // Each sheet takes the next free number, so the four start as "01" to "04", as the undo
        // checks below expect.
        onf.Numero = d.NouveauNumeroFolio();
        d.AjouterUnFolio(onf);
        for (int i = 0; i <= k; ++i)
            d.ListF.Add(new TFilBus({0, 400 * i}, {1000 + k, 400 * i}, TTipeBusFil::fil, k));
        doc.ListVRE.emplace_back(k, TPoint{0, 0}, TVREType::aver, QStringLiteral("V%1").arg(k), QString());
    }
}

// The sheets' numbers in their order.
QStringList NumerosFolios(const TSchema& d)
{
    QStringList numeros;
    for (int k = 0; k < d.ListFo.Count(); ++k)
        numeros << d.ListFo.Folio(k)->Numero;
    return numeros;
}

QStringList NomsFolios(const TSchema& d)
{
    QStringList noms;
    for (int k = 0; k < d.ListFo.Count(); ++k)
        noms << d.ListFo.Folio(k)->Nom;
    return noms;
}

std::vector<int> FilsParFolio(const TSchema& d)
{
    // at() makes a wire whose sheet index lies beyond the sheet list fail the test instead of
    // writing out of range.
    std::vector<int> n(d.ListFo.Count(), 0);
    for (int i = 0; i < d.ListF.Count(); ++i)
        ++n.at(d.ListF.FilBus(i)->Folio());
    return n;
}

std::vector<QString> Constats(const TDocumentEdite& doc)
{
    // Each finding becomes "F<sheet>:<text>", which shows how the findings' sheet indexes follow a
    // deletion.
    std::vector<QString> c;
    for (const TVRE& v : doc.ListVRE)
        c.push_back(QStringLiteral("F%1:%2").arg(v.Folio).arg(v.Text1));
    return c;
}

struct CasFolios {
    const char* nom;
    int actif;
    std::function<void(TDocumentEdite&)> commande;
    QString operation;
    QStringList folios;
    std::vector<int> fils;
    int actifApres;
    std::vector<QString> constats;
};

// Worked case: deleting sheets 1 and 2 while sheet 3 is active leaves F0 and F3 with 1 and 4
// wires, moves finding V3 to index 1 and makes sheet 0 active; duplicating sheet 1 (2 wires) onto
// sheets 0 and 3 gives them 1 + 2 = 3 and 4 + 2 = 6 wires.
TEST(DocumentEditeFolios, EachSheetCommandIsOneUndoableEdit)
{
    const std::vector<QString> tousConstats{"F0:V0", "F1:V1", "F2:V2", "F3:V3"};
    const QStringList tousFolios{"F0", "F1", "F2", "F3"};
    const std::vector<CasFolios> cas{
        {"clear sheets 1 and 3", 2, [](TDocumentEdite& d) { d.EffacerFolios(Set({1, 3})); },
         QStringLiteral("Effacer une feuille"), tousFolios, {1, 0, 3, 0}, 2, tousConstats},
        {"delete sheets 1 and 2", 3, [](TDocumentEdite& d) { d.SupprimerFolios(Set({1, 2})); },
         QStringLiteral("Supprimer une feuille"), {"F0", "F3"}, {1, 4}, 0, {"F0:V0", "F1:V3"}},
        {"delete the first sheet", 0, [](TDocumentEdite& d) { d.SupprimerFolios(Set({0})); },
         QStringLiteral("Supprimer une feuille"), {"F1", "F2", "F3"}, {2, 3, 4}, 0, {"F0:V1", "F1:V2", "F2:V3"}},
        {"duplicate sheet 1 onto sheets 0 and 3", 1, [](TDocumentEdite& d) { d.DupliquerFolioActif(Set({0, 3})); },
         QStringLiteral("Dupliquer cette feuille"), tousFolios, {3, 2, 3, 6}, 1, tousConstats},
    };
    for (const CasFolios& c : cas) {
        SCOPED_TRACE(c.nom);
        HoteEnregistreur hote;
        TDocumentEdite doc{hote, 5};
        QuatreFolios(doc);
        doc.Sch->Dive.FActif = c.actif;
        // VerifOK is set so that each command has to clear it.
        doc.Sch->ParamT.VerifOK = true;

        c.commande(doc);
        EXPECT_EQ(NomsFolios(*doc.Sch), c.folios);
        // Whatever the command, the sheets are numbered from "01" in their order.
        QStringList numeros;
        // The expected numbers: for k = 3, arg pads to two digits with '0', giving "03".
        for (qsizetype k = 1; k <= c.folios.size(); ++k)
            numeros << QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(NumerosFolios(*doc.Sch), numeros);
        EXPECT_EQ(FilsParFolio(*doc.Sch), c.fils);
        EXPECT_EQ(doc.Sch->Dive.FActif, c.actifApres);
        EXPECT_EQ(Constats(doc), c.constats);
        EXPECT_TRUE(doc.Dirty);
        EXPECT_TRUE(hote.sauverActif);
        EXPECT_FALSE(doc.Sch->ParamT.VerifOK);
        EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: ") + c.operation);

        // The one step gives back the document as it was before the command.
        ASSERT_TRUE(doc.RestaurerAnnuler());
        EXPECT_EQ(NomsFolios(*doc.Sch), tousFolios);
        EXPECT_EQ(NumerosFolios(*doc.Sch), (QStringList{"01", "02", "03", "04"}));
        EXPECT_EQ(FilsParFolio(*doc.Sch), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(doc.Sch->Dive.FActif, c.actif);
        // One restore leaving the store empty shows that the command pushed exactly one step.
        EXPECT_FALSE(doc.Annuler->Valide()) << "the command took exactly one step";
    }
}

// The title block of a sheet as counts, to compare before and after.
struct Cartouche {
    int textes;
    int dessins;
    int images;
    friend bool operator==(const Cartouche&, const Cartouche&) = default;
};

Cartouche CartoucheDe(const TFolio& f)
{
    return {f.LCartoucheTex.Count(), f.LCartoucheDst.Count(), f.LCartoucheLog.Count()};
}

TTexte* Texte(int folio, int y)
{
    return new TTexte(folio, {500, y}, QStringLiteral("t"), QStringLiteral("t"), TA_LEFT,
                      TPolice{QStringLiteral("Arial"), 300, 0, clBlack, TFontStyles{}});
}

struct CasCartouche {
    const char* nom;
    std::function<void(TDocumentEdite&)> commande;
    QString operation;
    // The active sheet's title block and the document's free texts after.
    std::function<Cartouche(const Cartouche& avant)> cartouche;
    int textes;
};

// Worked case: integration moves sheet 1's free text into its title block (texts + 1) and leaves
// sheet 0's, so one free text is left; deletion empties the title block and leaves both free
// texts.
TEST(DocumentEditeFolios, EachTitleBlockCommandIsOneUndoableEdit)
{
    const std::vector<CasCartouche> cas{
        {"delete the title block", [](TDocumentEdite& d) { d.SupprimerCartouche(); },
         QStringLiteral("Supprimer le cartouche"), [](const Cartouche&) { return Cartouche{0, 0, 0}; }, 2},
        {"integrate the sheet's objects",
         [](TDocumentEdite& d) {
             // The counts returned must be those of the active sheet's title block after the
             // command.
             const TCompteCartouche n = d.IntegrerCartouche();
             EXPECT_EQ(CartoucheDe(*d.Sch->GetFolio(1)), (Cartouche{n.Textes, n.Dessins, n.Images}))
                 << "the counts returned are the title block's";
         },
         QStringLiteral("Intégrer les textes et les dessins"),
         [](const Cartouche& avant) { return Cartouche{avant.textes + 1, avant.dessins, avant.images}; }, 1},
    };
    for (const CasCartouche& c : cas) {
        SCOPED_TRACE(c.nom);
        HoteEnregistreur hote;
        TDocumentEdite doc{hote, 5};
        QuatreFolios(doc);
        TSchema& d = *doc.Sch;
        d.Dive.FActif = 1;
        // Sheet 1 starts with a title block of one text, and one text of its
        // own is left on sheets 0 and 1.
        d.ListT.Add(Texte(1, 500));
        ::IntegrerCartouche(d, 1);
        d.ListT.Add(Texte(0, 500));
        d.ListT.Add(Texte(1, 900));
        const Cartouche avant = CartoucheDe(*d.GetFolio(1));
        // A non-empty title block is needed, otherwise the deletion case could not be told from
        // the starting state.
        ASSERT_NE(avant, (Cartouche{0, 0, 0}));

        c.commande(doc);
        EXPECT_EQ(CartoucheDe(*doc.Sch->GetFolio(1)), c.cartouche(avant));
        EXPECT_EQ(doc.Sch->ListT.Count(), c.textes);
        EXPECT_TRUE(doc.Dirty);
        EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: ") + c.operation);

        ASSERT_TRUE(doc.RestaurerAnnuler());
        EXPECT_EQ(CartoucheDe(*doc.Sch->GetFolio(1)), avant);
        EXPECT_EQ(doc.Sch->ListT.Count(), 2);
        EXPECT_FALSE(doc.Annuler->Valide()) << "the command took exactly one step";
    }
}

TEST(DocumentEditeFolios, EachFieldFontCommandIsOneUndoableEdit)
{
    const struct {
        int champ;
        QString operation;
    } cas[]{
        {1, QStringLiteral("Modifier tous les noms")},
        {2, QStringLiteral("Modifier toutes les valeurs")},
        {3, QStringLiteral("Modifier toutes les empreintes")},
    };
    // A font that differs from the default, which the assertion below checks.
    const TPolice police{QStringLiteral("Courier New"), 420, 900, clBlack, TFontStyles{}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ);
        HoteEnregistreur hote;
        TDocumentEdite doc{hote, 5};
        QuatreFolios(doc);
        // Symbols on sheets 0 to 2: the command must change every symbol, whatever its sheet.
        for (int k = 0; k < 3; ++k) {
            auto* s = new TSymbole;
            s->SetFolio(k);
            doc.Sch->ListS.Add(s);
        }
        // Field 1's font stands for all three fields; the check below expects fields 1 to 3 to
        // start with the same font.
        const TPolice avant = doc.Sch->ListS.Item<TSymbole>(0)->Champ[1].Police;
        ASSERT_NE(avant, police);

        doc.ModifierPoliceChamp(c.champ, police);
        for (int i = 0; i < 3; ++i)
            for (int ch = 1; ch <= 3; ++ch)
                EXPECT_EQ(doc.Sch->ListS.Item<TSymbole>(i)->Champ[ch].Police, ch == c.champ ? police : avant)
                    << i << " " << ch;
        EXPECT_TRUE(doc.Dirty);
        EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: ") + c.operation);

        ASSERT_TRUE(doc.RestaurerAnnuler());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(doc.Sch->ListS.Item<TSymbole>(i)->Champ[c.champ].Police, avant) << i;
        EXPECT_FALSE(doc.Annuler->Valide()) << "the command took exactly one step";
    }
}

// Per symbol, its sheet, then "+" or "-" for fields 1 to 3 shown and for its
// pin numbers.
QStringList EtatSymboles(const TSchema& d)
{
    QStringList etat;
    for (int i = 0; i < d.ListS.Count(); ++i) {
        const TSymbole* s = d.ListS.Item<TSymbole>(i);
        QString e = QString::number(s->Folio());
        for (int ch = 1; ch <= 3; ++ch)
            e += s->Champ[ch].Visible ? QLatin1Char('+') : QLatin1Char('-');
        e += s->Divers.AfficherNumeroBroche ? QLatin1Char('+') : QLatin1Char('-');
        etat << e;
    }
    return etat;
}

// These commands mark the document dirty and stale for the check, yet push no undo step.
TEST(DocumentEditeFolios, FieldDisplayCommandsMarkTheDocumentWithoutUndoStep)
{
    const struct {
        const char* nom;
        std::function<void(TDocumentEdite&)> commande;
        QStringList apres;
    } cas[]{
        {"hide field 2 on the active sheet", [](TDocumentEdite& d) { d.ModifierChampFolioActif(2, false); },
         {"0++--", "1+---", "1+---", "2++--"}},
        {"show field 3 on the active sheet", [](TDocumentEdite& d) { d.ModifierChampFolioActif(3, true); },
         {"0++--", "1+++-", "1+++-", "2++--"}},
        {"show the pin numbers", [](TDocumentEdite& d) { d.ModifierBrocheNum(true); },
         {"0++-+", "1++-+", "1++-+", "2++-+"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        HoteEnregistreur hote;
        TDocumentEdite doc{hote, 5};
        QuatreFolios(doc);
        doc.Sch->Dive.FActif = 1;
        // Symbols on sheets 0, 1, 1 and 2 with fields 1 and 2 shown, field 3 hidden and pin
        // numbers off, so each starts as "<sheet>++--"; the sheet-field commands change only the
        // two on active sheet 1, while pin numbers change on all four.
        for (int k : {0, 1, 1, 2}) {
            auto* s = new TSymbole;
            s->SetFolio(k);
            for (int ch = 1; ch <= 3; ++ch)
                s->Champ[ch].Visible = ch != 3;
            s->Divers.AfficherNumeroBroche = false;
            doc.Sch->ListS.Add(s);
        }
        doc.Sch->ParamT.VerifOK = true;

        c.commande(doc);
        EXPECT_EQ(EtatSymboles(*doc.Sch), c.apres);
        EXPECT_TRUE(doc.Dirty);
        EXPECT_TRUE(hote.sauverActif);
        EXPECT_FALSE(doc.Sch->ParamT.VerifOK);
        EXPECT_FALSE(doc.Annuler->Valide()) << "the opposite command takes the change back";
    }
}

// Sheet 0 of a document, active, named objects:
//   W0 (0,0)-(2000,0) and W1 (2000,0)-(2000,2000) meet at the junction J0;
//   the label "A" (LA0) sits on W0;
//   W2 (0,4000)-(2000,4000), a net of its own, carries the label "B" (LB);
//   W3 (4000,-2000)-(4000,0) ends at the bus entry E0 "D0", whose straight
//   part runs down from (4000,0) to (4000,1800);
// and on sheet 1 W4 (0,8000)-(2000,8000) with a second label "A" (LA1) and
// the bus entry E1 "D0": the nets of the same name join across the sheets.
class Surbrillance : public ::testing::Test {
protected:
    HoteEnregistreur hote;
    TDocumentEdite doc{hote, 5};
    TVueDocument vue;
    // Maps each name to its object, so that highlight lists can be compared as names.
    std::map<QString, TObjet*> noms;

    void SetUp() override
    {
        InitOption(OptionCAO);
        // Accro is set to 400 for all the searches in this fixture.
        vue.Accro = 400;
        doc.Sch = std::make_unique<TSchema>();
        TSchema& d = *doc.Sch;
        d.Dive.FActif = 0;
        Fil("W0", {0, 0}, {2000, 0}, 0);
        Fil("W1", {2000, 0}, {2000, 2000}, 0);
        Fil("W2", {0, 4000}, {2000, 4000}, 0);
        Fil("W3", {4000, -2000}, {4000, 0}, 0);
        Fil("W4", {0, 8000}, {2000, 8000}, 1);
        auto* j = new TJonction(TPoint{2000, 0});
        d.ListJ.Add(j);
        noms["J0"] = j;
        Label("LA0", {1000, 0}, "A", 0);
        Label("LB", {1000, 4000}, "B", 0);
        Label("LA1", {1000, 8000}, "A", 1);
        Entree("E0", {4000, 0}, {4200, 2000}, 0);
        Entree("E1", {6000, 0}, {6200, 2000}, 1);
        // VerifOK is set so that SansChangement can check that a highlight leaves it alone.
        doc.Sch->ParamT.VerifOK = true;
    }
    void Fil(const char* nom, TPoint a, TPoint b, int folio)
    {
        auto* f = new TFilBus(a, b, TTipeBusFil::fil, folio);
        doc.Sch->ListF.Add(f);
        noms[QString::fromUtf8(nom)] = f;
    }
    void Label(const char* nom, TPoint p, const char* texte, int folio)
    {
        auto* l = new TLabele(p, QString::fromUtf8(texte), la_sim, 250);
        l->SetFolio(folio);
        doc.Sch->ListLa.Add(l);
        noms[QString::fromUtf8(nom)] = l;
    }
    void Entree(const char* nom, TPoint a1, TPoint a2, int folio)
    {
        auto* e = new TEntreBus(a1, a2, QStringLiteral("D0"), 4);
        e->SetFolio(folio);
        doc.Sch->ListE.Add(e);
        noms[QString::fromUtf8(nom)] = e;
    }
    // The names of what a list holds, sorted.
    QStringList Noms(const TListObjet& l) const
    {
        // Finds the name of each list entry by pointer; entries that are not in the map are
        // skipped, and sorting makes the list order irrelevant.
        QStringList r;
        for (int i = 0; i < l.Count(); ++i)
            for (const auto& [nom, o] : noms)
                if (o == l[i])
                    r << nom;
        r.sort();
        return r;
    }
    // The highlight set as "wires | junctions | labels | entries | symbols".
    QString Brille() const
    {
        // Empty lists leave empty fields, as in "W2 |  | LB |  | ".
        return QStringList{Noms(doc.Brille.LFil).join(QLatin1Char(',')), Noms(doc.Brille.LJon).join(QLatin1Char(',')),
                           Noms(doc.Brille.LLab).join(QLatin1Char(',')), Noms(doc.Brille.LEnt).join(QLatin1Char(',')),
                           Noms(doc.Brille.LSym).join(QLatin1Char(','))}
            .join(QStringLiteral(" | "));
    }
    // A highlight is no change of the document.
    void SansChangement()
    {
        EXPECT_FALSE(doc.Dirty);
        EXPECT_FALSE(hote.sauverActif);
        EXPECT_TRUE(doc.Sch->ParamT.VerifOK);
        EXPECT_FALSE(doc.Annuler->Valide());
        // Five wires still in the document means the search left no scratch wire in it.
        EXPECT_EQ(doc.Sch->ListF.Count(), 5) << "no wire is left behind by a search";
    }
};

// Worked case: a press on W0 lights W1 through J0, LA0 on W0, then LA1 of the same name on sheet 1
// and its W4; a press on W4's spot finds nothing because sheet 1 is not active.
TEST_F(Surbrillance, KeyXHighlightsTheNetUnderThePoint)
{
    const struct {
        const char* nom;
        TPoint p;
        bool trouve;
        QString brille;
    } cas[]{
        {"on a wire: its net with the junction, the labels and the wire of the label's name",
         {500, 0}, true, "W0,W1,W4 | J0 | LA0,LA1 |  | "},
        {"on the other wire of the net", {2000, 1500}, true, "W0,W1,W4 | J0 | LA0,LA1 |  | "},
        {"on a net of its own", {1500, 4000}, true, "W2 |  | LB |  | "},
        {"on a bus entry: the net reached from its straight part", {4000, 1000}, true, "W3 |  |  | E0,E1 | "},
        {"on empty ground", {9000, 9000}, false, " |  |  |  | "},
        {"where only another sheet has a wire", {500, 8000}, false, " |  |  |  | "},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Cleared before each case so that the results do not add up.
        doc.ViderSurbrillance(true, true);
        EXPECT_EQ(doc.SurbrillerReseau(c.p, vue), c.trouve);
        EXPECT_EQ(Brille(), c.brille);
        SansChangement();
    }
    // A second net joins what is highlighted already, once.
    doc.ViderSurbrillance(true, true);
    doc.SurbrillerReseau({500, 0}, vue);
    doc.SurbrillerReseau({1500, 4000}, vue);
    // The third press hits a net already lit, and the expected list shows each object once.
    doc.SurbrillerReseau({2000, 1500}, vue);
    EXPECT_EQ(Brille(), QStringLiteral("W0,W1,W2,W4 | J0 | LA0,LA1,LB |  | "));
}

TEST_F(Surbrillance, WhatTheSearchFoundJoinsTheHighlights)
{
    auto* s = new TSymbole;
    doc.Sch->ListS.Add(s);
    noms[QStringLiteral("S0")] = s;
    auto* autre = new TSymbole;
    doc.Sch->ListS.Add(autre);
    noms[QStringLiteral("S1")] = autre;
    // These cast the named objects back to their types for the highlight calls.
    const auto label = [this](const char* n) -> const TLabele& { return *static_cast<TLabele*>(noms.at(n)); };
    const auto entree = [this](const char* n) -> const TEntreBus& { return *static_cast<TEntreBus*>(noms.at(n)); };
    const struct {
        const char* nom;
        std::function<void()> commande;
        QString brille;
    } cas[]{
        {"a symbol joins the symbols", [&] { doc.SurbrillerSymbole(*s, false); }, "W2 |  | LB |  | S0,S1"},
        {"a symbol alone", [&] { doc.SurbrillerSymbole(*s, true); }, "W2 |  | LB |  | S0"},
        {"every label of the name, on every sheet", [&] { doc.SurbrillerLabel(label("LA1"), false, false); },
         "W2 |  | LA0,LA1,LB |  | S1"},
        {"the labels alone", [&] { doc.SurbrillerLabel(label("LA0"), true, false); }, " |  | LA0,LA1 |  | S1"},
        {"the labels and the wires and junctions of the net under it",
         [&] { doc.SurbrillerLabel(label("LA0"), true, true); }, "W0,W1,W4 | J0 | LA0,LA1 |  | S1"},
        {"the net of a label on another sheet", [&] { doc.SurbrillerLabel(label("LA1"), true, true); },
         "W0,W1,W4 | J0 | LA0,LA1 |  | S1"},
        {"every bus entry of the name", [&] { doc.SurbrillerEntreeBus(entree("E0"), false, false); },
         "W2 |  | LB | E0,E1 | S1"},
        {"the bus entries alone, no wire at the bend", [&] { doc.SurbrillerEntreeBus(entree("E0"), true, true); },
         " |  |  | E0,E1 | S1"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Before each: one symbol and one net already highlighted.
        doc.ViderSurbrillance(true, true);
        // Preset S1 and the net W2/LB: the cases show which calls add to these and which, with the
        // second flag set, replace only their own kind, as labels replace the net lists but keep
        // S1.
        doc.Brille.LSym.Add(autre);
        doc.Brille.LFil.Add(noms.at("W2"));
        doc.Brille.LLab.Add(noms.at("LB"));
        c.commande();
        EXPECT_EQ(Brille(), c.brille);
        // The scratch lists LFil and LJon are used by the search and must be empty when it
        // returns.
        EXPECT_TRUE(doc.LFil.IsVide() && doc.LJon.IsVide()) << "the scratch lists are left empty";
        SansChangement();
    }
}

// Four sheets, and a symbol with a drawing on sheets 0, 1 and 3.
void TroisSymboles(TDocumentEdite& doc)
{
    QuatreFolios(doc);
    for (int k : {0, 1, 3}) {
        auto* s = new TSymbole;
        s->SetFolio(k);
        // Drawing widths differ per sheet (1000, 1200, 1600), so each symbol's state is distinct.
        s->AjouterContour(TContour({0, 0}, {1000 + 200 * k, 600}));
        doc.Sch->ListS.Add(s);
    }
    doc.Sch->ParamT.VerifOK = true;
}

TEST(DocumentEditeSymboles, EachCommandOnEverySymbolChangesTheWholeDocument)
{
    // Per symbol, what the commands change: its colour and its first field's place.
    const auto etatSymbole = [](const TSymbole& s) {
        return QStringLiteral("%1:%2,%3").arg(s.Couleur()).arg(s.Champ[1].Pos.X).arg(s.Champ[1].Pos.Y);
    };
    const auto etat = [&](const TSchema& d) {
        QStringList r;
        for (int i = 0; i < d.ListS.Count(); ++i)
            r << etatSymbole(*d.ListS.Item<TSymbole>(i));
        return r;
    };
    const struct {
        const char* nom;
        std::function<void(TDocumentEdite&)> commande;
        // The undo caption after, empty when the command takes no step.
        QString annuler;
        std::function<void(TSymbole&)> attendu;
    } cas[]{
        {"every symbol in blue", [](TDocumentEdite& d) { d.CouleurTousSymboles(); },
         QStringLiteral("Annuler: Modifier la couleur de TOUS les symboles ( bleu ) ?"),
         [](TSymbole& s) { s.ModifierColor(0x800000, false); }},
        {"every field under its symbol", [](TDocumentEdite& d) { d.RepositionnerChamps(); }, QString(),
         [](TSymbole& s) { s.PlacerChampDessous(); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        HoteEnregistreur hote;
        TDocumentEdite doc{hote, 5};
        TroisSymboles(doc);
        // The symbols start red with their first field far above them.
        for (int i = 0; i < doc.Sch->ListS.Count(); ++i) {
            TSymbole* s = doc.Sch->ListS.Item<TSymbole>(i);
            s->ModifierColor(clRed, false);
            // The first field starts far from its symbol, so that repositioning visibly moves it.
            s->Champ[1].Pos = {-90000, -90000};
        }
        const QStringList avant = etat(*doc.Sch);
        // What the symbol's own routine makes of a copy of each.
        QStringList attendu;
        for (int i = 0; i < doc.Sch->ListS.Count(); ++i) {
            // The expected state comes from the symbol's own routine run on a duplicate, so the
            // document command is checked against the per-symbol code without copying its rules.
            std::unique_ptr<TSymbole> k(doc.Sch->ListS.Item<TSymbole>(i)->Dupliquer());
            c.attendu(*k);
            attendu << etatSymbole(*k);
        }
        // The routine must change something, otherwise the test would prove nothing.
        ASSERT_NE(attendu, avant);

        c.commande(doc);
        EXPECT_EQ(etat(*doc.Sch), attendu);
        EXPECT_TRUE(doc.Dirty);
        EXPECT_TRUE(hote.sauverActif);
        EXPECT_FALSE(doc.Sch->ParamT.VerifOK);
        if (c.annuler.isEmpty()) {
            EXPECT_FALSE(doc.Annuler->Valide()) << "a change without undo step";
            continue;
        }
        EXPECT_EQ(hote.annuler, c.annuler);
        ASSERT_TRUE(doc.RestaurerAnnuler());
        EXPECT_EQ(etat(*doc.Sch), avant);
        EXPECT_FALSE(doc.Annuler->Valide()) << "the command took exactly one step";
    }
}

TEST(DocumentEditeSymboles, KeyMMirrorsOneSymbolAsOneUndoableEdit)
{
    // Per symbol, its drawing's ends.
    const auto etat = [](const TSchema& d) {
        QStringList r;
        for (int i = 0; i < d.ListS.Count(); ++i) {
            const TContour c = d.ListS.Item<TSymbole>(i)->Contours()[0];
            r << QStringLiteral("%1,%2 %3,%4").arg(c.A1.X).arg(c.A1.Y).arg(c.A2.X).arg(c.A2.Y);
        }
        return r;
    };
    for (const bool hori : {true, false}) {
        SCOPED_TRACE(hori);
        HoteEnregistreur hote;
        TDocumentEdite doc{hote, 5};
        TroisSymboles(doc);
        TSymbole& s = *doc.Sch->ListS.Item<TSymbole>(1);
        s.Origine = {300, 100};
        const QStringList avant = etat(*doc.Sch);

        doc.MiroirSymbole(s, hori);
        QStringList attendu = avant;
        // Symbol 1 spans (0,0)-(1200,600) about origin (300,100): horizontally x becomes 600 - x,
        // giving 600 and -600; vertically y becomes 200 - y, giving 200 and -400.
        attendu[1] = hori ? QStringLiteral("600,0 -600,600") : QStringLiteral("0,200 1200,-400");
        EXPECT_EQ(etat(*doc.Sch), attendu) << "only that symbol, about its origin";
        EXPECT_TRUE(doc.Dirty);
        EXPECT_FALSE(doc.Sch->ParamT.VerifOK);
        EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Miroir symbole"));

        ASSERT_TRUE(doc.RestaurerAnnuler());
        EXPECT_EQ(etat(*doc.Sch), avant);
        EXPECT_FALSE(doc.Annuler->Valide()) << "the command took exactly one step";
    }
}

TEST(DocumentEditeVRE, FindingsAreClearedByTheOneSheetRuleAndLocatedByNumber)
{
    HoteEnregistreur hote;
    TDocumentEdite doc{hote, 5};
    const auto remplir = [&doc] {
        doc.ListVRE.clear();
        QuatreFolios(doc);
        doc.Sch->Dive.FActif = 2;
        // A later one-sheet check of sheet 2 numbered its own finding 1.
        doc.ListVRE.emplace_back(2, TPoint{0, 0}, TVREType::stop, QStringLiteral("S2"), QString());
        for (std::size_t i = 0; i < 4; ++i)
            doc.ListVRE[i].Index = static_cast<int>(i) + 1;
        doc.ListVRE.back().Index = 1;
    };
    const struct {
        const char* nom;
        bool unique;
        std::function<void(TDocumentEdite&)> commande;
        std::vector<QString> apres;
    } cas[]{
        {"every sheet's", false, [](TDocumentEdite& d) { d.EffacerVRE(); }, {}},
        {"the active sheet's in one-sheet mode", true, [](TDocumentEdite& d) { d.EffacerVRE(); },
         {"F0:V0", "F1:V1", "F3:V3"}},
        {"one sheet's", false, [](TDocumentEdite& d) { d.EffacerVREFolio(1); }, {"F0:V0", "F2:V2", "F3:V3", "F2:S2"}},
        {"a sheet without findings", false, [](TDocumentEdite& d) { d.EffacerVREFolio(7); },
         {"F0:V0", "F1:V1", "F2:V2", "F3:V3", "F2:S2"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        remplir();
        doc.Sch->ParamT.FUnique = c.unique;
        c.commande(doc);
        EXPECT_EQ(Constats(doc), c.apres);
        EXPECT_FALSE(doc.Dirty) << "the findings are not the document";
    }

    remplir();
    const struct {
        const char* lien;
        const char* constat;
    } liens[]{{"1", "F2:S2"}, {" 2 ", "F1:V1"}, {"4", "F3:V3"}, {"0", ""}, {"5", ""}, {"x", ""}, {"", ""}};
    for (const auto& l : liens) {
        const TVRE* v = doc.ConstatDuLien(QString::fromUtf8(l.lien));
        EXPECT_EQ(v ? QStringLiteral("F%1:%2").arg(v->Folio).arg(v->Text1) : QString(), QString::fromUtf8(l.constat))
            << l.lien;
    }
}

} // namespace
