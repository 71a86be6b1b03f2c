/*
 * Tests cross-reference entries, their contacts, product data and many TSymbole behaviours. They
 * cover reading and writing cross-reference lines, releasing a slave, substituting simulator-line
 * parameters with a size bound, accepting symbols for simulation, master/slave linking, reference
 * counts, slave lookup confined to the library folder, and cabinet-view shapes. Small helpers
 * build pins and references on the heap for the lists under test. A guard object restores the
 * global folders record DossierCAO, which one test points at a temporary library.
 */
#include "core/model/symbols/symbolereference.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/version.h"
#include "core/model/objects/zonedessin.h"
#include "core/model/symbols/symbole.h"
#include "symbolefixture.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Builds a QString from UTF-8 bytes, for literals holding the '·' field separator and accented
// expected texts.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// Creates a pin numbered num; only the electrical type and genre vary, so tests set just what they
// check.
TBroche* NouvelleBroche(const QString& num, TTypeBrocheE typeE = TTypeBrocheE::eNone,
                        TGenreBroche genre = TGenreBroche::simpl)
{
    return new TBroche(num, {}, {}, {}, genre, TSens::haut, QString(), 300, TTypeBrocheF::entree, typeE,
                       TTypeBrocheT::tNone, TTypeBrocheP::prNone);
}

// Builds a reference to dossier\fichier with the given free flag and slave folio, plus contacts
// default-constructed contacts (so NbContact counts can be predicted).
TRefCroise* NouvelleRef(const QString& dossier, const QString& fichier, bool libre, int folio = 0, int contacts = 0)
{
    auto* r = new TRefCroise;
    r->Fichier = {dossier, fichier};
    r->Libre = libre;
    r->Esclave.Folio = folio;
    for (int i = 0; i < contacts; ++i)
        r->Contacts.LCt.Add(new TContact);
    return r;
}

// Restores the folders record a test changes.
struct DossiersSauves {
    // Copies DossierCAO on construction; the destructor writes it back even when an ASSERT ends
    // the test early.
    TOptionDossier avant = DossierCAO;
    ~DossiersSauves() { DossierCAO = avant; }
};

} // namespace

TEST(TRefCroise, LineCopyAndRelease)
{
    TRefCroise r;
    r.Fichier = {"--- X", "Contact NO"};
    r.Esclave = {12, 3, "A2", pNC, 3};
    r.Contacts.Plusieurs = true;
    auto* c = new TContact;
    c->TypNoNc = pNO;
    c->Borne = "13-14";
    c->TypCta = 6;
    c->Position = "B1";
    r.Contacts.LCt.Add(c);
    // The written line lists every field followed by '·', the last one included; it must match
    // exactly, then reading it back and rewriting must give the same text.
    const QString ligne = r.EcrireFichier();
    EXPECT_EQ(ligne, U("--- X·Contact NO·0·12·3·A2·2·3·1·0·1·13-14·6·B1·0·"));
    TRefCroise lu(ligne);
    EXPECT_EQ(lu.EcrireFichier(), ligne);

    // Dupliquer gives a deep copy: the same line, but different contact objects, so deleting the
    // copy leaves r's contacts untouched.
    TRefCroise* copie = r.Dupliquer();
    EXPECT_EQ(copie->EcrireFichier(), ligne);
    EXPECT_NE(copie->GetContact(0), r.GetContact(0));
    delete copie;

    EXPECT_EQ(r.PathName(), "--- X\\Contact NO");
    // The NO/NC and type shown here come from the Esclave record (pNC, 3), not from the contact,
    // which is NO.
    EXPECT_EQ(r.TexteInfo("Folio 4"), U("Folio 4, --- X\\Contact NO, Libre=N, Esclave: ID=12, Position=A2, "
                                        "NO/NC=Contact N.C., Type=Temporisé décalé"));
    EXPECT_EQ(r.TexteInfoMenu(), "--> A2 [Contact NO]");
    // Detail level 0 gives a short summary, 1 a labelled one; level 2 yields an empty string.
    EXPECT_EQ(c->TexteInfo(0), U("Contact N.O. - Clignotant - 13-14"));
    EXPECT_EQ(c->TexteInfo(1), U("NO/NC=Contact N.O., Type=Clignotant, Borne=13-14, Pos.=B1"));
    EXPECT_EQ(c->TexteInfo(2), "");

    // Releasing resets the slave to folio -1, ID 0 and an empty position, drops every contact and
    // marks the reference free; the menu text then loses its "--> position" part.
    r.LibererEsclave();
    EXPECT_TRUE(r.Libre);
    EXPECT_EQ(r.Esclave.Folio, -1);
    EXPECT_EQ(r.Esclave.ID, 0);
    EXPECT_EQ(r.Esclave.Position, "");
    EXPECT_FALSE(r.Contacts.Plusieurs);
    EXPECT_TRUE(r.Contacts.LCt.IsVide());
    EXPECT_EQ(r.TexteInfoMenu(), " [Contact NO]");

    TContact mauvais;
    // A TypCta of 10 has no type text, so TexteInfo throws ERangeError.
    mauvais.TypCta = 10;
    EXPECT_THROW(mauvais.TexteInfo(0), ERangeError);
}

TEST(TRefCroise, ContactsTakenFromASlave)
{
    TSymbole esclave;
    RemplirSymbole(esclave);
    // The fixture symbol holds one contact with terminal 13-14; AffecterContact replaces the two
    // placeholders with a copy of it, not the same pointer, and sets Plusieurs.
    TRefCroise r;
    r.Contacts.LCt.Add(new TContact);
    r.Contacts.LCt.Add(new TContact);
    r.AffecterContact(esclave);
    ASSERT_EQ(r.Contacts.LCt.Count(), 1);
    EXPECT_EQ(r.GetContact(0)->Borne, "13-14");
    EXPECT_NE(r.GetContact(0), esclave.LCt().First());
    EXPECT_TRUE(r.Contacts.Plusieurs);
}

TEST(TNewProduitData, StatesQuantitiesAndOrder)
{
    struct Cas {
        const char* classe;
        const char* code;
        TProduitState etat;
    };
    // Both class and code give psCorrect, neither gives psNonUtilise, and only one of the two
    // gives psNonComplet.
    const Cas cas[] = {{"R", "1k", psCorrect}, {"", "", psNonUtilise}, {"", "1k", psNonComplet}, {"R", "", psNonComplet}};
    for (const Cas& c : cas)
        EXPECT_EQ(TNewProduitData(c.classe, c.code, 1).State(), c.etat) << c.classe << "/" << c.code;

    // Read from a line, the third field is the quantity and defaults to 1 when absent; a missing
    // code or a non-numeric quantity throws EConvertError.
    EXPECT_EQ(TNewProduitData(U("R·1k·4·0·")).Qte, 4);
    EXPECT_EQ(TNewProduitData(U("R·1k·")).Qte, 1);
    EXPECT_THROW(TNewProduitData(U("R·")), EConvertError);
    EXPECT_THROW(TNewProduitData(U("R·1k·beaucoup·0·")), EConvertError);

    // IdentiqueA ignores case in class and code but needs equal quantities; ClasseValide also
    // matches the class without case.
    EXPECT_TRUE(TNewProduitData("r", "AB", 2).IdentiqueA(TNewProduitData("R", "ab", 2)));
    EXPECT_FALSE(TNewProduitData("r", "AB", 2).IdentiqueA(TNewProduitData("R", "ab", 3)));
    EXPECT_TRUE(TNewProduitData("relais", "x", 1).ClasseValide({"Relais", "Socle"}));
    EXPECT_EQ(TNewProduitData("R", "1k", 1).TexteInfo(1), "R / 1k");

    TSymbole s;
    EXPECT_FALSE(s.ProduitClasseValide(QStringList{"R"})) << "no product";
    // With no arguments AjouterUnProduit adds an empty product with quantity 0; with class and
    // code the quantity is 1. R/1k and B/2 are correct, and the empty product and c/"" are not,
    // giving 2 and 2.
    s.AjouterUnProduit();
    s.AjouterUnProduit("R", "1k");
    s.AjouterUnProduit("c", "");
    s.AjouterUnProduit("B", "2");
    EXPECT_EQ(s.GetProduitData(0)->Qte, 0);
    EXPECT_EQ(s.GetProduitData(1)->Qte, 1);
    EXPECT_EQ(s.NbProduitCorrects(), 2);
    EXPECT_EQ(s.NbProduitNonCorrects(), 2);
    EXPECT_TRUE(s.ProduitVide(0));
    EXPECT_FALSE(s.ProduitVide(2));
    // Indices 9 and -1 are out of range yet read as empty and unused, while GetProduitData(4)
    // throws because only 0 to 3 exist.
    EXPECT_TRUE(s.ProduitVide(9));
    EXPECT_EQ(s.ProduitState(9), psNonUtilise);
    EXPECT_EQ(s.ProduitState(-1), psNonUtilise);
    EXPECT_EQ(s.ProduitDataChamp(1).Code, "1k");
    EXPECT_EQ(s.ProduitDataChamp(9).Classe, "");
    EXPECT_FALSE(s.ProduitClasseValide(9, {"R"}));
    EXPECT_TRUE(s.ProduitClasseValide(1, {"R"}));
    EXPECT_THROW(s.GetProduitData(4), ERangeError);

    // The order "", "B", "c" shows classes are compared without case; a case-sensitive sort would
    // put "R" before "c".
    s.Rares().LPd.TrierSelonOrdre(1);
    EXPECT_EQ(s.GetProduitData(0)->Classe, "");
    EXPECT_EQ(s.GetProduitData(1)->Classe, "B");
    EXPECT_EQ(s.GetProduitData(2)->Classe, "c");
    // After removal only R/1k and B/2 remain; the list form of ProduitClasseValide needs every
    // product's class in the list, so {"r"} fails, as does a symbol with no product.
    s.SupprimerProduitNonCorrect();
    ASSERT_EQ(s.LPd().Count(), 2);
    EXPECT_TRUE(s.ProduitClasseValide(QStringList{"r", "b"}));
    EXPECT_FALSE(s.ProduitClasseValide(QStringList{"r"}));
}

TEST(TSymbole, SimulatorLine)
{
    struct Param {
        const char* chaine;
        const char* valeur;
    };
    struct Cas {
        const char* modele;
        std::initializer_list<Param> params;
        const char* attendu;
    };
    // <nom> and <valeur> take Champ[1] and Champ[2]; a value holding <nom> is not expanded. %R
    // does not consume the start of %R1, %r matches %R, names without '%' or empty are skipped,
    // CR/LF are dropped, and an empty model stays empty.
    const Cas cas[] = {
        {"X<NOM> %A %B <valeur>", {{"%A", "1"}, {"%B", "2"}}, "XU3 1 2 74HC00"},
        {"R %A", {{"%A", "<nom>"}}, "R <nom>"},
        {"R%R %R1 %r", {{"%R", "10k"}, {"%R1", "22k"}}, "R10k 22k 10k"},
        {"%A", {{"%A", "%B"}, {"%B", "fin"}}, "fin"},
        {"V %A R", {{"A", "non"}, {"", "vide"}}, "V %A R"},
        {"L %V", {{"%V", "1\r\n2"}}, "L 12"},
        {"%A(", {{"%A(", "x"}}, "x"},
        {"", {{"%A", "x"}}, ""},
        // Parameters naming each other: each is replaced once, in list order.
        {"%A", {{"%A", "%B"}, {"%B", "%A"}}, "%A"},
        {"%A %B", {{"%A", "%B%B"}, {"%B", "x"}}, "xx x"},
        {"<nom>", {{"%A", "<nom><nom>"}}, "U3"},
    };
    for (const Cas& c : cas) {
        TSymbole s;
        s.Champ[1].Text = "U3";
        s.Champ[2].Text = "74HC00";
        s.ChaineZendral = U(c.modele);
        for (const Param& p : c.params)
            s.Rares().LWi.Add(new TZendral(U(p.chaine), "n", U(p.valeur)));
        EXPECT_EQ(s.ParamZendral(), U(c.attendu)) << c.modele;
    }
}

// Each parameter repeating the next one twice would give 2^31 copies: the
// line is refused, and a cycle of any length stays harmless.
TEST(TSymbole, SimulatorLineBoundedWhenParametersDouble)
{
    // Each %pi expands to %p(i+1) twice, so %p0 becomes 2^n copies of "1k"; n=8 gives 256 copies,
    // 512 characters, which are accepted, while 31 and 200 are refused.
    for (const int n : {8, 31, 200}) {
        TSymbole s;
        s.Champ[1].Text = "R1";
        s.ChaineZendral = "R<nom> a b %p0";
        for (int i = 0; i < n; ++i)
            s.Rares().LWi.Add(new TZendral(QStringLiteral("%p%1").arg(i), "n", QStringLiteral("%p%1%p%1").arg(i + 1)));
        s.Rares().LWi.Add(new TZendral(QStringLiteral("%p%1").arg(n), "n", "1k"));
        // Starting from a non-empty text checks that the output is overwritten both when accepted
        // and when refused.
        QString ligne = "ancienne";
        const bool acceptee = s.ParamZendral(ligne);
        // 2^8 copies of "1k" are within the bound; more are not.
        EXPECT_EQ(acceptee, n == 8) << n;
        if (acceptee)
            EXPECT_EQ(ligne, "RR1 a b " + QString("1k").repeated(256));
        else
            EXPECT_TRUE(ligne.isEmpty());
        EXPECT_LE(ligne.size(), s.LongueurMaxLigneZendral());
    }
    // A thousand parameters chain %a to %b ... %z back to %a; each replaced once, the result is
    // still one two-character name.
    TSymbole cycle;
    cycle.ChaineZendral = "%a";
    for (int i = 0; i < 1000; ++i)
        cycle.Rares().LWi.Add(new TZendral(QStringLiteral("%%%1").arg(QChar('a' + i % 26)), "n",
                                   QStringLiteral("%%%1").arg(QChar('a' + (i + 1) % 26))));
    QString ligne;
    EXPECT_TRUE(cycle.ParamZendral(ligne));
    EXPECT_EQ(ligne.size(), 2);
}

TEST(TSymbole, SimulatorAcceptance)
{
    QString info = "ancien";
    TSymbole hors;
    hors.ChaineZendral = "R<nom> 1 2 1k";
    hors.LBr.Add(NouvelleBroche("1", TTypeBrocheE::eHorsSim));
    hors.LBr.Add(NouvelleBroche("2", TTypeBrocheE::eHorsSim));
    // When every pin is out of simulation the symbol is refused with that message, and the
    // previous info text is replaced.
    EXPECT_FALSE(hors.IsSimulable_Zendral(info));
    EXPECT_EQ(info, "Toutes les broches = Hors simulation");
    EXPECT_EQ(hors.NbBrocheTypeHorsSimu(), 2);

    TSymbole rien;
    EXPECT_FALSE(rien.IsSimulable_Zendral(info));
    // An empty symbol is refused, with a message naming its three missing grounds.
    EXPECT_EQ(info, U("Non alimentation + Chaine Zendral=vide + Spécial=Néant"));

    TSymbole modele;
    modele.ChaineZendral = "R<nom>";
    modele.LBr.Add(NouvelleBroche("1", TTypeBrocheE::eHorsSim));
    modele.LBr.Add(NouvelleBroche("2", TTypeBrocheE::analogique));
    // A model string with at least one pin not out of simulation is accepted, and info is cleared.
    EXPECT_TRUE(modele.IsSimulable_Zendral(info));
    EXPECT_EQ(info, "");

    TSymbole sonde;
    sonde.Divers.Special = sSondeU;
    // A probe special or a supply pin is enough on its own, with no model string.
    EXPECT_TRUE(sonde.IsSimulable_Zendral(info));
    TSymbole alim;
    alim.LBr.Add(NouvelleBroche("1", TTypeBrocheE::eNone, TGenreBroche::alim));
    EXPECT_TRUE(alim.IsSimulable_Zendral(info));

    struct Cas {
        const char* designator;
        const char* modele;
        bool attendu;
    };
    // An empty designator is refused even with a model; q, X and Z need no model; R is accepted
    // only with a model string.
    const Cas cas[] = {{"", "%MODEL", false}, {"q", "", true}, {"X", "", true}, {"R", "", false},
                       {"R", "R<nom> %model", true}, {"Z", "", true}};
    for (const Cas& c : cas) {
        TSymbole s;
        s.Divers.Designator = c.designator;
        s.ChaineZendral = c.modele;
        EXPECT_EQ(s.IsDansIndex(), c.attendu) << c.designator << " " << c.modele;
    }
    EXPECT_FALSE(rien.HasParamForZendral());
    // Any parameter in LWi counts, even a default-constructed one.
    rien.Rares().LWi.Add(new TZendral);
    EXPECT_TRUE(rien.HasParamForZendral());
}

TEST(TSymbole, CrossReferenceSettingsAndLinks)
{
    TSymbole s;
    RemplirSymbole(s);
    // Clearing links resets ID to -1 and the master to {-1,0,0}; the fixture's table keeps its own
    // NO text and five columns until AffecterNbX adds the terminal column.
    s.InitRefC_SupLien();
    EXPECT_TRUE(s.LRe().IsVide());
    EXPECT_EQ(s.RefCroise().ID, -1);
    EXPECT_EQ(s.RefCroise().Maitre, (TMaitreRefCroise{-1, 0, 0}));
    EXPECT_EQ(s.RefCroise().Tableau.NO, "Travail");
    EXPECT_EQ(s.RefCroise().Tableau.nbX, 5);
    s.AffecterNbX();
    EXPECT_EQ(s.RefCroise().Tableau.nbX, 7) << "the terminal column is shown";
    // InitRefC_Complet replaces the table texts and line width but keeps the brush, and with it
    // AffecterNbX returns to five columns.
    s.InitRefC_Complet();
    EXPECT_EQ(s.RefCroise().Tableau.NO, "NO");
    EXPECT_EQ(s.RefCroise().Tableau.Trait.Width, 10);
    EXPECT_EQ(s.RefCroise().Tableau.Trait.BrushInt, bsBDiagonal) << "the other trait fields stay";
    EXPECT_EQ(s.RefCroise().Affichage, aCroix);
    s.AffecterNbX();
    EXPECT_EQ(s.RefCroise().Tableau.nbX, 5);

    TSymbole p;
    p.AjouterContour(TContour({0, 0}, {1001, 600}));
    p.PositionnerRefC();
    EXPECT_EQ(p.RefCroise().Tableau.Pos, TPoint(500, 1000));
    // The horizontal position depends on the display: 500 for the table, 1500 for the cross.
    p.ModifierPositionHRefC(aTableau);
    EXPECT_EQ(p.RefCroise().Tableau.Pos.X, 500);
    p.ModifierPositionHRefC(aCroix);
    EXPECT_EQ(p.RefCroise().Tableau.Pos.X, 1500);
    p.PlacerRefCroiseSousChampVisible();
    EXPECT_EQ(p.RefCroise().Tableau.Pos, TPoint(1500, 1000)) << "only for the list display";
    // Only the list display moves the reference under the visible field.
    p.RefCroiseModifiable().Affichage = aListe;
    p.PlacerRefCroiseSousChampVisible();
    EXPECT_EQ(p.RefCroise().Tableau.Pos, TPoint(400, 1400 + 300 + 100));

    struct Dossier {
        const char* nom;
        bool maitre;
        bool esclave;
    };
    // "---M" without the space counts as neither master nor slave, and a plain folder is neither.
    const Dossier dossiers[] = {{"Relais --- M", true, false}, {"+++ x contacts", false, true},
                                {"---M", false, false}, {"Divers", false, false}};
    for (const Dossier& d : dossiers) {
        TSymbole t;
        t.Divers.Fichier.Dossier = d.nom;
        EXPECT_EQ(t.PathMaitre(), d.maitre) << d.nom;
        EXPECT_EQ(t.PathEsclave(), d.esclave) << d.nom;
        EXPECT_EQ(t.PathRefCroise(), d.maitre || d.esclave);
    }
    TSymbole futur;
    futur.Divers.Fichier.Fichier = "Grosse BOBINE";
    EXPECT_TRUE(futur.IsFuturMaitre());
    // Hiding Champ[1] stops the symbol from being a future master; "Contact NF" with a capital
    // fails where "contact NF" succeeds.
    futur.Champ[1].Visible = false;
    EXPECT_FALSE(futur.IsFuturMaitre());
    futur.Divers.Fichier.Fichier = "contact NF";
    EXPECT_TRUE(futur.IsFuturEsclave());
    futur.Divers.Fichier.Fichier = "Contact NF";
    EXPECT_FALSE(futur.IsFuturEsclave());
}

TEST(TSymbole, MasterSlaveLinks)
{
    TSymbole m, e, autre, neutre;
    m.RefCroiseModifiable().Nature = nMaitre;
    m.RefCroiseModifiable().ID = 5;
    e.RefCroiseModifiable().Nature = nEsclave;
    e.RefCroiseModifiable().Maitre.ID = 5;
    autre.RefCroiseModifiable().Nature = nEsclave;
    autre.RefCroiseModifiable().Maitre.ID = 6;
    // The link holds in both directions when the master's ID equals the slave's Maitre.ID, and a
    // master is never linked to itself.
    EXPECT_TRUE(m.LiaisonMaitreEsclave(e));
    EXPECT_TRUE(e.LiaisonMaitreEsclave(m));
    EXPECT_FALSE(m.LiaisonMaitreEsclave(autre));
    EXPECT_FALSE(m.LiaisonMaitreEsclave(m));
    EXPECT_TRUE(m.LiaisonMemeRefCroise(e));
    EXPECT_TRUE(e.LiaisonMemeRefCroise(e));
    EXPECT_FALSE(e.LiaisonMemeRefCroise(autre));
    neutre.RefCroiseModifiable().Maitre.ID = 5;
    // A symbol with the same master ID but no slave nature shares no reference.
    EXPECT_FALSE(e.LiaisonMemeRefCroise(neutre));

    QString info = "ancien";
    // The caller is the chosen master and the argument the slave; each refusal names its reason,
    // and success clears info.
    EXPECT_FALSE(e.LiaisonMaitreValide(neutre, info));
    EXPECT_EQ(info, U("le symbole maître choisi est déjà esclave"));
    EXPECT_FALSE(neutre.LiaisonMaitreValide(m, info));
    EXPECT_EQ(info, U("le symbole esclave choisi est déjà maître"));
    EXPECT_FALSE(m.LiaisonMaitreValide(e, info));
    EXPECT_EQ(info, U("le symbole esclave choisi est déjà esclave"));
    EXPECT_TRUE(m.LiaisonMaitreValide(neutre, info));
    EXPECT_EQ(info, "");
}

TEST(TSymbole, CrossReferenceCounts)
{
    TSymbole m;
    m.RefCroiseModifiable().Nature = nMaitre;
    m.SetFolio(2);
    m.Rares().LRe.Add(NouvelleRef("Lib", "Contact NO", false, 2, 2));
    m.Rares().LRe.Add(NouvelleRef("Lib", "contact no", true, 0, 1));
    m.Rares().LRe.Add(NouvelleRef("Lib", "Contact NC", true, 0, 0));
    // Placed means not free: only the first reference is placed, with its 2 contacts; the free one
    // holds the third contact.
    EXPECT_EQ(m.NbRefCroisePlace(), 1);
    EXPECT_EQ(m.NbRefCroiseLibre(), 2);
    EXPECT_EQ(m.NbContact(), 3);
    EXPECT_EQ(m.NbContactPlace(), 2);
    EXPECT_EQ(m.NbContactLibre(), 1);
    EXPECT_TRUE(m.HasContactPlace());
    EXPECT_TRUE(m.HasRefCroiseIdem());
    // Paths match without case, and index 1 is returned because the first match is not free.
    EXPECT_EQ(m.RefCroiseLibre("LIB\\CONTACT NO"), 1);
    EXPECT_EQ(m.RefCroiseLibre("Lib\\Absent"), -1);
    // The free references on folio 0 do not count; one placed reference on folio 3 makes the
    // result false.
    EXPECT_TRUE(m.RefCroiseSurFolio());
    m.Rares().LRe.Add(NouvelleRef("Lib", "Autre", false, 3));
    EXPECT_FALSE(m.RefCroiseSurFolio());

    TSymbole e;
    e.RefCroiseModifiable().Nature = nEsclave;
    e.RefCroiseModifiable().Maitre.Folio = 1;
    EXPECT_FALSE(e.RefCroiseSurFolio());
    // For a slave the test is whether its master's folio equals its own folio.
    e.SetFolio(1);
    EXPECT_TRUE(e.RefCroiseSurFolio());
    TSetFolio set;
    InitSetFolioUn(1, set);
    EXPECT_TRUE(e.MaitreSurFolio(set));
    e.RefCroiseModifiable().Maitre.Folio = -1;
    // Folio -1 is in no folio set.
    EXPECT_FALSE(e.MaitreSurFolio(set));
    TSymbole n;
    EXPECT_FALSE(n.RefCroiseSurFolio());
    EXPECT_FALSE(n.HasRefCroiseIdem());

    m.Rares().LRe.TrierSelonOrdre(1);
    // After sorting, the folio-3 reference is the last of the four.
    EXPECT_EQ(m.LRe().RefCroise(3)->Esclave.Folio, 3);
}

TEST(TSymbole, SlaveInformationFromTheLibraryStaysInsideIt)
{
    DossiersSauves sauve;
    TempDir temp;
    const QString racine = temp.Chemin("bibliotheque/");
    ASSERT_TRUE(QDir().mkpath(racine + "--- X contacts"));
    TSymbole modele;
    modele.LBr.Add(NouvelleBroche("14"));
    modele.LBr.Add(NouvelleBroche("13"));
    auto* c = new TContact;
    c->Borne = "13-14";
    modele.Rares().LCt.Add(c);
    ASSERT_TRUE(modele.EcrireFichier(racine + "--- X contacts/contact no.xsy", VersionLogiciel));
    // The same symbol is written outside the library, so a lookup that escaped would be seen.
    ASSERT_TRUE(modele.EcrireFichier(temp.Chemin("secret.xsy"), VersionLogiciel));
    ASSERT_TRUE(QFile::link(temp.Chemin("secret.xsy"), racine + "--- X contacts/lien.xsy"));
    // Points the library root at the temporary folder; DossiersSauves restores it.
    DossierCAO.MV_RepSym1 = racine;

    TSymbole m;
    m.Rares().LRe.Add(NouvelleRef("--- X CONTACTS", "Contact NO", false));
    m.Rares().LRe.Add(NouvelleRef("..", "secret", false));
    m.Rares().LRe.Add(NouvelleRef("--- X contacts", "../../secret", false));
    m.Rares().LRe.Add(NouvelleRef("--- X contacts", "lien", false));
    m.Rares().LRe.Add(NouvelleRef("--- X contacts", "Absent", false));
    // Lookup ignores case in stored names; references leaving the library by "..", by a link or to
    // an absent file keep their name as position and get no contacts.
    m.ActualiserRefCPourInfo();
    const TRefCroise* lu = m.LRe().RefCroise(0);
    EXPECT_EQ(lu->Esclave.Position, "13-14") << "found whatever the case of the stored names";
    EXPECT_TRUE(lu->Contacts.Plusieurs);
    ASSERT_EQ(lu->Contacts.LCt.Count(), 1);
    EXPECT_EQ(lu->GetContact(0)->Borne, "13-14");
    EXPECT_EQ(m.LRe().RefCroise(1)->Esclave.Position, "secret");
    EXPECT_EQ(m.LRe().RefCroise(2)->Esclave.Position, "../../secret");
    EXPECT_EQ(m.LRe().RefCroise(3)->Esclave.Position, "lien") << "a link out of the library is not followed";
    EXPECT_EQ(m.LRe().RefCroise(4)->Esclave.Position, "Absent");
    EXPECT_TRUE(m.LRe().RefCroise(1)->Contacts.LCt.IsVide());
}

TEST(TSymbole, CabinetViewShapes)
{
    TSymbole r;
    r.LBr.Add(NouvelleBroche("1"));
    // The rectangle replaces the pins with four contour segments, sets the origin at the middle of
    // the left edge, adds one fill and centres fields 1 and 2.
    r.Rectangle(2000, 1000, true);
    EXPECT_TRUE(r.LBr.IsVide()) << "the content is replaced";
    ASSERT_EQ(r.Contours().Count(), 4);
    EXPECT_EQ(r.Contours()[1].A1, TPoint(0, 1000));
    EXPECT_EQ(r.Contours()[1].A2, TPoint(2000, 1000));
    EXPECT_EQ(r.Origine, TPoint(0, 500));
    ASSERT_EQ(r.LFs().Count(), 1);
    EXPECT_EQ(r.CouleurFond(), 12632256);
    EXPECT_EQ(r.Champ[1].Pos, TPoint(1000, 500));
    EXPECT_EQ(r.Champ[2].Pos, TPoint(1000, 800));
    EXPECT_EQ(r.Couleur(), 0);

    TSymbole sansFond;
    sansFond.ArmoireRectangle(1000, 1000);
    EXPECT_EQ(sansFond.LFs().Count(), 1);
    // Without the fill flag the earlier fill is removed too.
    sansFond.Rectangle(1000, 1000, false);
    EXPECT_EQ(sansFond.LFs().Count(), 0);

    TSymbole a;
    // The rounded rectangle is a single drawing zone whose point list ends where it starts, sized
    // 2000 by 1000; the flag picks a solid or clear interior.
    a.ArmoireRectangleArrondi(2000, 1000, 200, 30, true);
    ASSERT_EQ(a.LZo().Count(), 1);
    const auto* z = a.LZo().Item<TZoneDessin>(0);
    EXPECT_EQ(z->LPt.GetPoint(0), z->LPt.GetPoint(z->LPt.Count() - 1)) << "closed on itself";
    TTaille t;
    z->CalculerTaille(t);
    EXPECT_EQ(t, (TTaille{0, 0, 2000, 1000}));
    EXPECT_EQ(z->Interieur.Style, bsSolid);
    EXPECT_EQ(z->Interieur.Color, 12632256);
    EXPECT_EQ(a.Origine, TPoint(0, 500));
    EXPECT_EQ(a.Champ[1].Pos, TPoint(1000, 500));
    TSymbole vide;
    vide.ArmoireRectangleArrondi(2000, 1000, 200, 30, false);
    EXPECT_EQ(vide.LZo().Item<TZoneDessin>(0)->Interieur.Style, bsClear);
}

TEST(TSymbole, CabinetViewDataAndVersion)
{
    TSymbole s;
    EXPECT_FALSE(s.HasVueArmoire());
    // Any size text gives a cabinet view, but HasVueArmoire_Taille needs one of the form "22.5 x
    // 80".
    s.VueArmoireModifiable().Dimension.Taille = "n'importe";
    EXPECT_TRUE(s.HasVueArmoire());
    EXPECT_FALSE(s.HasVueArmoire_Taille());
    s.VueArmoireModifiable().Dimension.Taille = "22.5 x 80";
    EXPECT_TRUE(s.HasVueArmoire_Taille());
    EXPECT_FALSE(s.HasMarge());
    s.VueArmoireModifiable().Dimension.Marge.B = 5;
    EXPECT_TRUE(s.HasMarge());

    s.Champ[1].Pos = {300, 900};
    s.Champ[1].AlignH = TA_CENTER;
    // The location takes Champ[1]'s alignment and sits 200 above it: 900 becomes 700.
    s.ModifierLocalisation();
    EXPECT_EQ(s.VueArmoire().Localisation.Pos, TPoint(300, 700));
    EXPECT_EQ(s.VueArmoire().Localisation.AlignH, TA_CENTER);

    // The version records the software's high and low numbers with the given name and number.
    s.Version_MAJ("Relais", 42);
    EXPECT_EQ(s.Version, (TVersionSymbole{VersionLogiciel.Haute, VersionLogiciel.Basse, "Relais", 42}));

    EXPECT_EQ(TexteMarge({0, 0, 250, 150}), "[1|2]");
    EXPECT_TRUE(MargeNulle({}));
    // An inch is 2540 hundredths of a millimetre, so half an inch is 1270.
    EXPECT_EQ(PouceEnCentiemeMm(1), 2540);
    EXPECT_EQ(PouceEnCentiemeMm(0.5), 1270);
    EXPECT_EQ(TexteNatRefCroise(nEsclave), "Esclave");
    EXPECT_EQ(TexteNoNc(pNone), U("Néant"));
}

// A bad field in the second contact: the first one, already read, must not leak
// (the sanitizers of the test run tell).
TEST(TRefCroise, BadContactFieldRaisesWithoutLeaking)
{
    // The second contact has "x" where its type number is expected, so reading throws
    // EConvertError.
    EXPECT_THROW(TRefCroise(U("--- X·Contact NO·0·12·3·A2·2·3·1·0·1·13-14·6·B1·0·1·15-16·x·B2·0·")), EConvertError);
}
