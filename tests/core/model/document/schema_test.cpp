/*
 * Checks TSchema operations that move whole sheets, namely insert, delete and duplicate, and that
 * every object's sheet index stays in step with them. Also covered: the active-sheet bounds, the
 * texts built for sheet sets and dynamic fields, whole-document copy, extents, scaling and
 * rotation, per-sheet views, link renaming, and the image check written to the HTML journal.
 * FeuillesDesObjets takes a snapshot of each list's sheet indices, and Transformer maps a snapshot
 * through the change a test expects; the two are then compared. RemplirSchema fills a three-sheet
 * document, and RecordingSink collects the messages shown to the user.
 */
#include "core/model/document/schema.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/journal.h"
#include "schemafixture.h"
#include "support/imagessynthetiques.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include <map>

namespace {

// The sheet of every object of every list, list by list, in list order.
using Feuilles = std::map<QString, std::vector<int>>;

// Images are read through the Folio field of TLogoQV rather than a Folio() method, so they are
// gathered apart from the rest. Every other list is cast to TAvecFolio.
Feuilles FeuillesDesObjets(const TSchema& d)
{
    Feuilles r;
    // A list with no objects adds no key, because the map entry is only touched inside the loop.
    auto af = [&](const char* nom, const TListObjet& l) {
        for (TObjet* o : l)
            r[QString::fromLatin1(nom)].push_back(static_cast<const TAvecFolio*>(o)->Folio());
    };
    af("symboles", d.ListS);
    af("fils", d.ListF);
    af("jonctions", d.ListJ);
    af("labels", d.ListLa);
    af("entrées de bus", d.ListE);
    af("textes", d.ListT);
    af("zones", d.ListZt);
    af("notes", d.ListZn);
    af("dessins", d.ListDst);
    af("dessins avec texte", d.ListDat);
    af("courbes", d.ListDcb);
    af("commandes", d.ListWc);
    for (TObjet* o : d.ListLo)
        r[QStringLiteral("images")].push_back(static_cast<const TLogoQV*>(o)->Folio);
    return r;
}

// Each sheet index mapped through f; -1 drops the object.
Feuilles Transformer(const Feuilles& avant, const std::function<int(int)>& f)
{
    Feuilles r;
    for (const auto& [nom, feuilles] : avant) {
        auto& v = r[nom];
        for (int k : feuilles)
            if (f(k) >= 0)
                v.push_back(f(k));
        // A list left empty is erased so the result can equal a snapshot, which never holds an
        // empty entry. For example, deleting the only sheet that carries notes removes the "notes"
        // key.
        if (v.empty())
            r.erase(nom);
    }
    return r;
}

// After any sheet change, each sheet's Ordre must equal its position in ListFo.
void ExpectOrdres(const TSchema& d)
{
    for (int i = 0; i < d.ListFo.Count(); ++i)
        EXPECT_EQ(d.ListFo.Folio(i)->Ordre(), i);
}

TOptionNouveauFolio Vierge(const QString& nom)
{
    TOptionNouveauFolio onf;
    onf.Nom.Valeur = nom;
    // The number "99" is checked later to show that a sheet built from a template keeps the number
    // from these options.
    onf.Numero = QStringLiteral("99");
    return onf;
}

TEST(Folios, InsererAvantLaPremiereDecaleToutesLesListes)
{
    RecordingSink sink;
    TSchema d;
    RemplirSchema(d);
    const Feuilles avant = FeuillesDesObjets(d);
    // Inserting before sheet 0 moves every object up one sheet: an object on sheet 2 ends on sheet
    // 3.
    d.InsererUnFolioAvant(0, Vierge(QStringLiteral("Garde")));
    ASSERT_EQ(d.ListFo.Count(), 4);
    EXPECT_EQ(d.ListFo.Folio(0)->Nom, QStringLiteral("Garde"));
    EXPECT_EQ(d.ListFo.Folio(1)->Nom, QStringLiteral("Alimentation"));
    ExpectOrdres(d);
    EXPECT_EQ(FeuillesDesObjets(d), Transformer(avant, [](int k) { return k + 1; }));
    // The second sheet's title block texts must carry the sheet's new index, 1.
    EXPECT_EQ(d.ListFo.Folio(1)->LCartoucheTex.Texte(0)->Folio(), 1) << "the title block follows its sheet";
}

TEST(Folios, InsererApresNeDecaleQueLesSuivantes)
{
    RecordingSink sink;
    TSchema d;
    RemplirSchema(d);
    const Feuilles avant = FeuillesDesObjets(d);
    // Inserting after sheet 1 puts the new sheet at 2. Objects on sheets 0 and 1 stay, and those
    // on 2 move to 3.
    d.InsererUnFolioApres(1, Vierge(QStringLiteral("Milieu")));
    ASSERT_EQ(d.ListFo.Count(), 4);
    EXPECT_EQ(d.ListFo.Folio(2)->Nom, QStringLiteral("Milieu"));
    ExpectOrdres(d);
    EXPECT_EQ(FeuillesDesObjets(d), Transformer(avant, [](int k) { return k >= 2 ? k + 1 : k; }));
    // Index 9 is out of range: ERangeError is thrown and no sheet is added.
    EXPECT_THROW(d.InsererUnFolioAvant(9, Vierge(QStringLiteral("x"))), ERangeError);
    EXPECT_EQ(d.ListFo.Count(), 4);
}

TEST(Folios, SupprimerLibereSesObjetsEtRenumeroteLesSuivants)
{
    RecordingSink sink;
    // Each sheet is deleted in turn, every time in a freshly filled document.
    for (int supprime : {0, 1, 2}) {
        TSchema d;
        RemplirSchema(d);
        const Feuilles avant = FeuillesDesObjets(d);
        d.SupprimerUnFolio(supprime);
        ASSERT_EQ(d.ListFo.Count(), 2);
        ExpectOrdres(d);
        EXPECT_EQ(FeuillesDesObjets(d), Transformer(avant, [&](int k) {
                      // With supprime 1, objects on sheet 1 are dropped, sheet 2 becomes 1, and
                      // sheet 0 stays.
                      return k == supprime ? -1 : k > supprime ? k - 1 : k;
                  })) << supprime;
    }
}

TEST(Folios, DupliquerSurSoiRienSurUnEnsembleSeulementLesAutres)
{
    RecordingSink sink;
    TSchema d;
    RemplirSchema(d);
    // Three more sheets make six, so the targets 0 and 5 exist.
    for (int i = 0; i < 3; ++i)
        AjouterFolioFixture(d, QStringLiteral("F%1").arg(i), ftA4, poPortrait);
    const Feuilles avant = FeuillesDesObjets(d);
    // Duplicating sheet 2 onto itself copies nothing.
    d.DupliquerUnFolio(2, 2);
    EXPECT_EQ(FeuillesDesObjets(d), avant);

    TSetFolio set;
    for (int k : {0, 2, 5})
        AjouterFolioAuSet(k, set);
    // The set also holds the source sheet 2, which is skipped. Copies are appended after the
    // existing objects of each list, first for target 0 and then for target 5; the expected
    // snapshot is built in that same order.
    d.DupliquerTout(2, set);
    Feuilles attendu = avant;
    for (auto& [nom, feuilles] : attendu) {
        const std::vector<int> origine = avant.at(nom);
        for (int cible : {0, 5})
            for (int k : origine)
                if (k == 2)
                    feuilles.push_back(cible);
    }
    EXPECT_EQ(FeuillesDesObjets(d), attendu);
    // A copied symbol is a new object with its own lists.
    EXPECT_NE(d.ListS.Symbole(3), d.ListS.Symbole(2));
    EXPECT_EQ(d.ListS.Symbole(3)->Nom(), QStringLiteral("K3"));
    EXPECT_EQ(d.ListS.Symbole(3)->LBr.Count(), d.ListS.Symbole(2)->LBr.Count());
}

TEST(Folios, FolioActifHorsLimitesRevientALaPremiere)
{
    TSchema d;
    EXPECT_EQ(d.FolioActif(), nullptr);
    for (int i = 0; i < 5; ++i)
        d.ListFo.Add(new TFolio);
    // FActif 7 is out of range for five sheets: the first sheet is returned and FActif is reset to
    // 0.
    d.Dive.FActif = 7;
    EXPECT_EQ(d.FolioActif(), d.ListFo.Folio(0));
    EXPECT_EQ(d.Dive.FActif, 0);
    d.Dive.FActif = -3;
    EXPECT_EQ(d.FolioActif(), d.ListFo.Folio(0));
    // Sheet index 5 of five has no sheet and no number. The next new number is the count plus one,
    // padded to two digits: "06".
    EXPECT_EQ(d.GetFolio(5), nullptr);
    EXPECT_EQ(d.NumeroFolio(5), QStringLiteral("Erreur"));
    EXPECT_EQ(d.NumeroFolio(4), QStringLiteral("5"));
    EXPECT_EQ(d.NouveauNumeroFolio(), QStringLiteral("06"));
}

TEST(Folios, PasPlusDeTroisMille)
{
    RecordingSink sink;
    TSchema d;
    // With 2999 sheets one more may be added. At 3000 the addition is refused, and exactly one
    // message is shown.
    for (int i = 0; i < 2999; ++i)
        d.ListFo.Add(new TFolio);
    EXPECT_TRUE(d.AjouterFolioValide());
    d.ListFo.Add(new TFolio);
    EXPECT_FALSE(d.AjouterFolioValide());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Le nombre de feuille ne peut dépasser 3000."));
}

TEST(Folios, NouvelleFeuilleDepuisUnModele)
{
    TempDir dir;
    const QString ancien = DossierCAO.QV_RepMod;
    // The template folder is pointed at the temp directory and restored at the end of the test.
    DossierCAO.QV_RepMod = dir.Dossier() + QLatin1Char('/');
    {
        RecordingSink sink;
        TSchema modele;
        RemplirSchema(modele);
        modele.FileName = dir.Chemin(QStringLiteral("trois.qm5"));
        // The filled document is saved as a three-sheet template. This block ends before the test
        // reads it.
        modele.EcrireFichier();
    }
    RecordingSink sink;
    TSchema d;
    AjouterFolioFixture(d, QStringLiteral("Unique"), ftA4, poPortrait);
    TOptionNouveauFolio onf = Vierge(QStringLiteral("Depuis le modèle"));
    onf.Choix = onf_Modele;
    onf.Modele.FileName = QStringLiteral("trois.qm5");
    // FolioActif 1 picks the template's second sheet. The new sheet takes that sheet's A3 page
    // setup and its symbol K2, moved to index 1, but no commands. Its name and number come from
    // the options.
    onf.Modele.FolioActif = 1;
    d.AjouterUnFolio(onf);
    ASSERT_EQ(d.ListFo.Count(), 2);
    const TFolio* f = d.ListFo.Folio(1);
    EXPECT_EQ(f->Nom, QStringLiteral("Depuis le modèle"));
    EXPECT_EQ(f->Numero, QStringLiteral("99"));
    EXPECT_EQ(f->Ordre(), 1);
    EXPECT_EQ(f->DimFormat, ftA3) << "the page setup of the template's sheet";
    ASSERT_EQ(d.ListS.Count(), 1);
    EXPECT_EQ(d.ListS.Symbole(0)->Nom(), QStringLiteral("K2"));
    EXPECT_EQ(d.ListS.Symbole(0)->Folio(), 1);
    EXPECT_EQ(d.ListWc.Count(), 0) << "commands are not copied";
    ASSERT_EQ(sink.messages.size(), 1);
    // Because the template has more than one sheet, the message names the one that was used,
    // 1-based, with its name.
    EXPECT_TRUE(sink.messages[0].texte.startsWith(QStringLiteral("Le modèle choisi comporte plus d'une feuille.")));
    EXPECT_TRUE(sink.messages[0].texte.endsWith(QStringLiteral("Feuille sélectionnée: 2 - Logique")));

    // A template file that is not there still adds a sheet, A4 here, and adds a second message
    // saying a blank sheet is made.
    onf.Modele.FileName = QStringLiteral("absent.qm5");
    d.AjouterUnFolio(onf);
    ASSERT_EQ(d.ListFo.Count(), 3);
    EXPECT_EQ(d.ListFo.Folio(2)->Nom, QStringLiteral("Depuis le modèle"));
    EXPECT_EQ(d.ListFo.Folio(2)->DimFormat, ftA4);
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_TRUE(sink.messages[1].texte.contains(QStringLiteral("Une feuille vierge est créée.")));
    DossierCAO.QV_RepMod = ancien;
}

// --- Sheet texts --------------------------------------------------------------------

struct CasSet {
    // The members are 0-based. The code chooses the form of the text, and the total is the count
    // that some forms show after the slash.
    std::vector<int> membres;
    int code;
    int total;
    const char* attendu;
};

TEST(TexteSetFolio, TableDesCodes)
{
    TSchema d;
    const std::vector<CasSet> cas = {
        {{0, 2}, 0, 3, "1, 3."},
        {{}, 0, 3, ""},
        {{0, 2}, 5, 3, "1, 3"},
        {{}, 1, 3, "[Aucune]"},
        {{0, 1, 2}, 1, 3, "Toutes"},
        {{1}, 1, 3, "2."},
        {{0, 1, 2}, 2, 3, "3/3  |  Feuilles 1+2+3"},
        {{0, 1, 2, 3, 4, 5}, 2, 6, "6/6  |  Toutes"},
        {{0, 1, 2, 3, 4}, 2, 6, "5/6  |  [Sélection]"},
        {{}, 2, 6, "0/6  |  Aucune"},
        {{1}, 2, 6, "1/6  |  Feuille 2"},
        {{1}, 3, 6, "Visible: 1/6  |  Feuille 2"},
        {{1, 2}, 4, 6, "Sélectionnées: 2/6  |  Feuilles 2+3"},
    };
    // The document holds six sheets. With code 2, all three of a total of 3 are listed by number,
    // while six of six gives "Toutes".
    for (int i = 0; i < 6; ++i)
        d.ListFo.Add(new TFolio);
    for (const CasSet& c : cas) {
        TSetFolio set;
        for (int k : c.membres)
            AjouterFolioAuSet(k, set);
        // The list texts count the document's sheets only where ANbFolio says so.
        EXPECT_EQ(d.TexteSetFolio(set, c.code, c.total), QString::fromUtf8(c.attendu)) << c.code << " " << c.attendu;
    }
    TSetFolio un;
    InitSetFolioUn(0, un);
    // TexteSetFolio_1 wraps the text in parentheses; the count 6 is the document's.
    EXPECT_EQ(d.TexteSetFolio_1(un), QStringLiteral("( 1/6  |  Feuille 1 )"));
}

TEST(TexteSetFolio, ListePubliqueAbregeeAuDelaDeVingt)
{
    TSchema d;
    for (int i = 0; i < 25; ++i) {
        auto* f = new TFolio;
        f->Nom = QStringLiteral("N%1").arg(i + 1);
        d.ListFo.Add(f);
    }
    TSetFolio tous;
    RemplirSetFolio(25, tous);
    const QString t = d.TexteSetFolioPublic(tous);
    QStringList attendu;
    // All 25 sheets: the first 11 are listed, then an empty line, "   .../...", another empty
    // line, and the last sheet. Every line, the first included, starts with \r.
    for (int i = 1; i <= 11; ++i)
        attendu << QStringLiteral("%1 - N%1").arg(i);
    attendu << QString() << QStringLiteral("   .../...") << QString() << QStringLiteral("25 - N25");
    EXPECT_EQ(t, QLatin1Char('\r') + attendu.join(QLatin1Char('\r')));
    TSetFolio deux;
    AjouterFolioAuSet(1, deux);
    AjouterFolioAuSet(4, deux);
    // With only two members, both are listed in full.
    EXPECT_EQ(d.TexteSetFolioPublic(deux), QStringLiteral("\r2 - N2\r5 - N5"));
    d.Dive.FActif = 1;
    // With FActif 1, argument 0 gives the sheet's position, count and name, and argument 1 leaves
    // out the name.
    EXPECT_EQ(d.TexteFolioVisible(0), QStringLiteral("2/25 - N2"));
    EXPECT_EQ(d.TexteFolioVisible(1), QStringLiteral("2/25"));
    QString r = QStringLiteral("inchangé");
    // Code 7 leaves the string untouched, while code 2 writes sheet index 4 as "Feuille: 5".
    d.TexteFolio(4, 7, r);
    EXPECT_EQ(r, QStringLiteral("inchangé"));
    d.TexteFolio(4, 2, r);
    EXPECT_EQ(r, QStringLiteral("Feuille: 5"));
}

// Records the items added and the index selected, which are the two results this test reads back.
struct FauxCombo {
    QStringList items;
    int index = -1;
    void addItem(const QString& t) { items << t; }
    void setCurrentIndex(int i) { index = i; }
};

TEST(TexteSetFolio, ListeDeChoixDesFeuilles)
{
    RecordingSink sink;
    TSchema d;
    RemplirSchema(d);
    FauxCombo cb;
    d.RemplirComboBoxFolio(cb, true);
    EXPECT_EQ(cb.items, QStringList({QStringLiteral("01 - Alimentation"), QStringLiteral("02 - Logique"),
                                     QStringLiteral("03 - Sorties")}));
    // Index 1 selects the second item, "02 - Logique".
    EXPECT_EQ(cb.index, 1);
}

// --- Field texts -------------------------------------------------------------------------

TEST(TexteChamp, TableDesCodes)
{
    RecordingSink sink;
    TSchema d;
    RemplirSchema(d);
    // The file name has a space and two dots, so codes 12 and 13 show that only the last extension
    // is removed.
    d.FileName = QStringLiteral("/plans/carte mère.v2.qv5");
    d.Compteur.Compteur = 3725;
    TTexte t;
    t.Text[0] = QStringLiteral("05/03/2024");
    // All codes are used with sheet index 1. Codes 0 to 2 give sheet number 2 in widths 1, 2 and
    // 3, and codes 3 to 5 give the count 3 the same way. Code 6 gives the sheet name, 11 the full
    // path, 12 the file name and 13 the name without ".qv5". Codes 14 and 20 return the text's own
    // Text[0], and code 17 is the counter shown as a duration.
    const std::vector<std::pair<int, QString>> cas = {
        {0, QStringLiteral("2")},          {1, QStringLiteral("02")},
        {2, QStringLiteral("002")},        {3, QStringLiteral("3")},
        {4, QStringLiteral("03")},         {5, QStringLiteral("003")},
        {6, QStringLiteral("Logique")},    {11, QStringLiteral("/plans/carte mère.v2.qv5")},
        {12, QStringLiteral("carte mère.v2.qv5")}, {13, QStringLiteral("carte mère.v2")},
        {14, QStringLiteral("05/03/2024")}, {20, QStringLiteral("05/03/2024")},
        {17, TexteDuree(3725)},
    };
    for (const auto& [code, attendu] : cas)
        EXPECT_EQ(d.TexteChampDyn(t, code, 1), attendu) << code;
    // An unknown code falls back to the program's name.
    EXPECT_EQ(d.TexteChampDyn(t, 99, 1), NomLogiciel(static_cast<TSoft>(TypeLogiciel)));

    // Codes 7, 8 and 10 and the static code 18 depend on the clock, so only the shape of their
    // result is checked.
    const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\\d\\d$"));
    EXPECT_TRUE(date.match(d.TexteChampDyn(t, 7, 0)).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d\\d\\d$")).match(d.TexteChampDyn(t, 8, 0)).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\dh\\d\\d$")).match(d.TexteChampDyn(t, 10, 0)).hasMatch());
    EXPECT_TRUE(date.match(d.TexteChampStat(18)).hasMatch());
}

TEST(TexteChamp, ActualiserLesTextesEtLesCartouches)
{
    RecordingSink sink;
    TSchema d;
    RemplirSchema(d);
    d.ListFo.Folio(0)->Nom = QStringLiteral("Renommée");
    // Renaming sheet 0 and refreshing updates the field texts and that sheet's title block text to
    // the new name.
    d.ActualiserTexteChamp();
    EXPECT_EQ(d.ListT.Texte(1)->Text[0], QStringLiteral("Sorties"));
    EXPECT_EQ(d.ListT.Texte(0)->Text[0], QStringLiteral("Horloge 4 MHz")) << "plain texts are left alone";
    EXPECT_EQ(d.ListFo.Folio(0)->LCartoucheTex.Texte(0)->Text[0], QStringLiteral("Renommée"));
}

// --- Whole document ----------------------------------------------------------------------

TEST(Schema, LaCopieEntiereEcritLesMemesLignes)
{
    RecordingSink sink;
    TSchema d;
    RemplirSchema(d);
    d.FileName = QStringLiteral("/a/b.qv5");
    TSchema copie;
    d.DupliquerDans(copie);
    // The version lines are removed before comparing. Every other written line must match, and the
    // counter 3600 comes from the fixture.
    EXPECT_EQ(SansVersion(LignesSchema(copie)), SansVersion(LignesSchema(d)));
    EXPECT_EQ(copie.FileName, d.FileName);
    EXPECT_EQ(copie.Compteur.Compteur, 3600);
    EXPECT_NE(copie.ListF.FilBus(0), d.ListF.FilBus(0));
    // The copy lives on its own.
    d.ListF.FilBus(0)->A1 = {0, 0};
    EXPECT_EQ(copie.ListF.FilBus(0)->A1, TPoint(1000, 2000));
}

TEST(Schema, EtendueDeLaFeuilleActive)
{
    TSchema d;
    TTaille t;
    // With no sheet there is no extent. Two empty sheets give none either, but the size is set to
    // TailleInitiale.
    EXPECT_FALSE(d.CalculerTaille(t, false));
    d.ListFo.Add(new TFolio);
    d.ListFo.Add(new TFolio);
    EXPECT_FALSE(d.CalculerTaille(t, false)) << "an empty sheet";
    EXPECT_EQ(t, TailleInitiale);
    // Sheet 0 gets one wire, one text and one rectangle, and sheet 1 gets one wire. With true only
    // the wire box remains; with false the rectangle gives the minimum 500, 700 and the text
    // pushes Xmax to at least 8000.
    d.ListF.Add(new TFilBus({1000, 2000}, {5000, 2000}, TTipeBusFil::fil, 0));
    d.ListF.Add(new TFilBus({-9000, 0}, {0, 0}, TTipeBusFil::fil, 1));
    d.ListT.Add(new TTexte(0, {8000, 9000}, QStringLiteral("x"), QString(), TA_LEFT, PoliceDefaut));
    d.ListDst.Add(new TDessinDsT(0, dst_rect, {500, 700}, {600, 800}, TTraitStyle()));
    EXPECT_TRUE(d.CalculerTaille(t, true));
    EXPECT_EQ(t, (TTaille{1000, 2000, 5000, 2000}));
    EXPECT_TRUE(d.CalculerTaille(t, false));
    EXPECT_EQ(t.Xmin, 500);
    EXPECT_EQ(t.Ymin, 700);
    EXPECT_GE(t.Xmax, 8000);
    // An object left of or above the sheet is in its extent.
    d.Dive.FActif = 1;
    // The wire on sheet 1 runs from -9000 to 0, so its extent starts left of the sheet.
    ASSERT_TRUE(d.CalculerTaille(t, true)) << "a negative coordinate";
    EXPECT_EQ(t, (TTaille{-9000, 0, 0, 0}));
}

// Only the empty box and coordinates past what a drawing holds give no extent.
TEST(Schema, EtendueAuxBornesDesCoordonnees)
{
    // Coordinates up to ±1073741823 give an extent, while 1073741824 or the int32 limits do not.
    const struct {
        TPoint a1, a2;
        bool etendue;
    } cas[] = {
        {{-400, -300}, {2000, 1000}, true},              // a field above, a symbol at the left edge
        {{-1073741823, 0}, {0, 1073741823}, true},       // the farthest a drawing reaches
        {{-1073741824, 0}, {0, 0}, false},               // past it
        {{0, 0}, {0, 1073741824}, false},
        {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, false},
    };
    for (const auto& c : cas) {
        TSchema d;
        d.ListFo.Add(new TFolio);
        d.ListF.Add(new TFilBus(c.a1, c.a2, TTipeBusFil::fil, 0));
        TTaille t;
        EXPECT_EQ(d.CalculerTaille(t, true), c.etendue) << c.a1.X << "," << c.a1.Y << " " << c.a2.X << "," << c.a2.Y;
    }
}

TEST(Schema, UneFeuilleQuiNePorteQuUneImageADesLimites)
{
    TSchema d;
    d.ListFo.Add(new TFolio);
    d.ListFo.Add(new TFolio);
    // The image is on sheet 1. Its box runs from Pos to Pos plus size: 2000+4000 = 6000 and
    // 3000+1000 = 4000.
    auto* image = new TLogoQV(1);
    image->Pos = {2000, 3000};
    image->L = 4000;
    image->H = 1000;
    d.ListLo.Add(image);
    TTaille t;
    EXPECT_FALSE(d.CalculerTaille(t, false)) << "the picture lies on the other sheet";
    d.Dive.FActif = 1;
    ASSERT_TRUE(d.CalculerTaille(t, false));
    EXPECT_EQ(t, (TTaille{2000, 3000, 6000, 4000}));
    EXPECT_FALSE(d.CalculerTaille(t, true)) << "pictures are drawings: left out with them";
}

TEST(Schema, AgrandirLaFeuilleActiveTournerToutes)
{
    RecordingSink sink;
    TSchema d;
    RemplirSchema(d);
    d.Dive.FActif = 1;
    // Scaling by 2 touches only the active sheet 1: the wire on sheet 0 and the image keep their
    // places.
    d.Agrandir(2, true, dirHV);
    EXPECT_EQ(d.ListF.FilBus(3)->A1, TPoint(2000, 6000));
    EXPECT_EQ(d.ListF.FilBus(0)->A1, TPoint(1000, 2000)) << "other sheets are not scaled";
    EXPECT_EQ(d.ListLo.LogoQV(0)->Pos, TPoint(0, 0)) << "images are not scaled";

    // Rotation acts on every sheet: wires 0 and 6 both move.
    d.Tourner({0, 0}, 90);
    EXPECT_NE(d.ListF.FilBus(0)->A1, TPoint(1000, 2000));
    EXPECT_NE(d.ListF.FilBus(6)->A1, TPoint(1000, 4000));
}

TEST(Schema, VuesParFeuillesEtFeuilleVide)
{
    RecordingSink sink;
    TSchema d;
    RemplirSchema(d);
    {
        TRecordListSch r;
        TSetFolio set;
        InitSetFolioUn(2, set);
        // The view holds the objects of sheet 2 only; the document's own lists keep all their
        // objects, as checked after the block.
        d.GarderSelonFolio(r, set);
        EXPECT_EQ(r.ListS.Count(), 1);
        EXPECT_EQ(r.ListF.Count(), 3);
        EXPECT_EQ(r.ListLo.Count(), 1);
        EXPECT_EQ(r.ListZn.Count(), 1);
        EXPECT_EQ(r.ListWc.Count(), 0);
        EXPECT_EQ(r.ListFo.Count(), 0) << "the sheet list is not touched";
    }
    EXPECT_EQ(d.ListS.Count(), 3) << "the views freed nothing";

    EXPECT_FALSE(d.FolioVide(1));
    AjouterFolioFixture(d, QStringLiteral("Vide"), ftA4, poPortrait);
    d.ListWc.Add(new TZDCommand(3));
    // Sheet 3 holds only a command, and it still counts as empty.
    EXPECT_TRUE(d.FolioVide(3)) << "commands do not count";
    TSetFolio s;
    AjouterFolioAuSet(0, s);
    AjouterFolioAuSet(2, s);
    // Sheets 0 and 2 differ in page setup, while 2 and the new sheet 3 share one.
    EXPECT_FALSE(d.FolioMemeMiseEnPage(s));
    AjouterFolioAuSet(3, s);
    EnleverFolioDuSet(0, s);
    EXPECT_TRUE(d.FolioMemeMiseEnPage(s));
}

TEST(Schema, ParametresDeTransfertDUnSchemaDUneFeuille)
{
    TSchema d;
    d.ListFo.Add(new TFolio);
    d.ParamT.FUnique = false;
    ViderSetFolio(d.ParamT.SetFolio);
    // With a single sheet, the check forces FUnique and a set holding just sheet 0.
    d.VerifierParamTransfert();
    EXPECT_TRUE(d.ParamT.FUnique);
    EXPECT_TRUE(IsFolioDansSet(0, d.ParamT.SetFolio));
    EXPECT_EQ(NombreFolioDuSet(d.ParamT.SetFolio), 1);
}

TEST(Schema, ModifierLienDesSymbolesEtDesImages)
{
    RecordingSink sink;
    TSchema d;
    RemplirSchema(d);
    TListObjet images;
    TListObjet symboles;
    // Every changed object is collected into the list given for its kind. All three fixture
    // symbols name the link, and it becomes "notice-v2.pdf".
    d.ModifierLien(QStringLiteral("NOTICE.PDF"), QStringLiteral("notice-v2.pdf"), images, symboles);
    EXPECT_EQ(symboles.Count(), 3);
    EXPECT_EQ(d.ListS.Symbole(0)->LienExterne().Fichier1, QStringLiteral("notice-v2.pdf"));
    d.ModifierLien(QStringLiteral("logo.png"), QStringLiteral("logo2.png"), images, symboles);
    ASSERT_EQ(images.Count(), 1);
    EXPECT_EQ(d.ListFo.Folio(0)->LCartoucheLog.LogoQV(0)->Fichier, QStringLiteral("logo2.png"));
}

TEST(Schema, VerificationDesImagesDansLeJournal)
{
    RecordingSink sink;
    TempDir dir;
    const QString dossierJournal = HTMLJournal().Dossier();
    // The journal folder is redirected to the temp directory and restored at the end.
    HTMLJournal().SetDossier(dir.Dossier() + QLatin1Char('/'));
    {
        TSchema d;
        d.ListFo.Add(new TFolio);
        d.FileName = dir.Chemin(QStringLiteral("a.qv5"));
        // One empty sheet has no image: nothing is missing, the page says all are present, and no
        // message is shown.
        EXPECT_EQ(d.VerifierFichierImage(), 0);
        const QString page = HTMLJournal().HTML.join(QLatin1Char('\n'));
        EXPECT_TRUE(page.contains(QStringLiteral("Tous les fichiers images sont pr"))) << page.toStdString();
        EXPECT_TRUE(sink.messages.isEmpty());
    }
    TSchema d;
    RemplirSchema(d);
    d.FileName = dir.Chemin(QStringLiteral("b.qv5"));
    // The fixture names two image files that are not there. The page lists them, and the message
    // starts with their count followed by \r.
    EXPECT_EQ(d.VerifierFichierImage(), 2);
    const QString page = HTMLJournal().HTML.join(QLatin1Char('\n'));
    EXPECT_TRUE(page.contains(QStringLiteral("photo.jpg")));
    EXPECT_TRUE(page.contains(QStringLiteral("Synth")));
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_TRUE(sink.messages.last().texte.startsWith(QStringLiteral("Nombre de fichiers images introuvables: 2\r")));
    HTMLJournal().SetDossier(dossierJournal);
}

// A picture the document names but the program refuses is present, not
// missing: the check names it with its reason instead of saying that all is
// well, and counts among the missing only the file that is not there.
TEST(Schema, VerificationDesImagesNommeUneImageRefusee)
{
    RecordingSink sink;
    TempDir dir;
    const QString dossierJournal = HTMLJournal().Dossier();
    HTMLJournal().SetDossier(dir.Dossier() + QLatin1Char('/'));
    const QString enorme = dir.Chemin(QStringLiteral("huge.png"));
    // 12000 x 10000 is 120 million pixels, above the 100 million that the reason text gives as the
    // limit.
    ASSERT_TRUE(EcrirePngNoir(enorme, 12000, 10000));
    const QString raison = QStringLiteral("Image trop grande: 12000 x 10000 pixels (au plus 100 millions de pixels)");
    for (const bool avecAbsente : {false, true}) {
        SCOPED_TRACE(avecAbsente ? "with a missing picture too" : "the refused picture alone");
        const QString fichier = dir.Chemin(avecAbsente ? QStringLiteral("deux.qv5") : QStringLiteral("une.qv5"));
        {
            TSchema d;
            d.ListFo.Add(new TFolio);
            d.FileName = fichier;
            d.ListLo.Add(new TLogoQV(3000, 2500, enorme, 0));
            if (avecAbsente)
                d.ListLo.Add(new TLogoQV(3000, 2500, dir.Chemin(QStringLiteral("absente.png")), 0));
            // The file is written and then read into a new document, so FichierValide is the value
            // set by reading.
            d.EcrireFichier();
        }
        sink.messages.clear();
        TSchema d;
        d.FileName = fichier;
        d.LireFichier();
        ASSERT_EQ(d.ListLo.Count(), avecAbsente ? 2 : 1);
        EXPECT_FALSE(d.ListLo.LogoQV(0)->FichierValide);
        // The refused image is not counted as missing; only absente.png is counted, when present.
        EXPECT_EQ(d.VerifierFichierImage(), avecAbsente ? 1 : 0);
        const QString page = HTMLJournal().HTML.join(QLatin1Char('\n'));
        EXPECT_FALSE(page.contains(QStringLiteral("Tous les fichiers images sont pr"))) << page.toStdString();
        // The page names the refused image after "Folio 01: ", followed by the reason.
        EXPECT_TRUE(page.contains(QStringLiteral("Folio 01: ") + raison)) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("huge.png")));
        EXPECT_EQ(page.contains(QStringLiteral("absente.png")), avecAbsente);
        const bool boite = !sink.messages.isEmpty()
                           && sink.messages.last().texte.startsWith(QStringLiteral("Nombre de fichiers images introuvables: 1\r"));
        EXPECT_EQ(boite, avecAbsente) << "only a missing file is counted as such";
    }
    HTMLJournal().SetDossier(dossierJournal);
}

} // namespace
