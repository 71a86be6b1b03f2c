/*
 * These tests cover sheets and sheet lists: default pages and sizes, the text sections that Ecrire
 * writes and Lire reads back, reading faults, title-block copies, geometry, texts, fonts and
 * list-wide work. Several tests change shared state and restore it before they end: the
 * printer-margin hook LireMargesImprimanteFolio, the missing-font list ListePoliceAbsente and the
 * default locale. Sizes are in hundredths of a millimetre, so A4 is 21000 by 29700, which the
 * sheet reports as "210 x 297 mm". Section lines hold fields separated by "·", and each line ends
 * with a separator.
 */
#include "core/model/document/folio.h"

#include "core/foundation/lineencoding.h"
#include "core/model/objects/policeabsente.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// Builds QStrings from UTF-8 literals so that accents and the "·" separator survive.
QString L(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Gives the marker line for a section name, in the same form Ecrire writes.
QString Marque(const char* nom)
{
    return LigneMarqueur(QString::fromUtf8(nom));
}

// Owns its sheets: the destructor frees them. Ajout gives each new sheet the current count as its
// order and uses model 2.
struct Feuilles : TListFolio {
    ~Feuilles() override { FreeObjetPointe(); }
    TFolio* Ajout(const char* nom, const char* numero = "")
    {
        auto* f = new TFolio(QString::fromUtf8(nom), QString::fromUtf8(numero), Count(), 2);
        Add(f);
        return f;
    }
};

// Sets the default locale for one test.
class Locale {
public:
    // Keeps the previous default locale and restores it on destruction, so a test's locale does
    // not reach later tests.
    explicit Locale(QLocale::Language langue) : m_ancienne(QLocale()) { QLocale::setDefault(QLocale(langue)); }
    ~Locale() { QLocale::setDefault(m_ancienne); }

private:
    QLocale m_ancienne;
};

// Margins handed out through LireMargesImprimanteFolio: top 500, bottom 600, right 700 and left
// 800. The last argument is ignored.
bool Marges(int& haut, int& bas, int& droite, int& gauche, bool)
{
    haut = 500;
    bas = 600;
    droite = 700;
    gauche = 800;
    return true;
}

const TTraitStyle Trait{0, 20, pSolid, psSolid, bsClear, 0};

} // namespace

TEST(TFolio, NewSheets)
{
    const TFolio f(L("Feuille 1"), L("01"), 2, 3);
    EXPECT_EQ(f.DimFormat, ftA4);
    EXPECT_EQ(f.Orientation, poPortrait);
    EXPECT_EQ(f.DimPage, TPoint(21000, 29700));
    // When LireMargesImprimanteFolio is not set, the working area is the whole page.
    EXPECT_EQ(f.DimTravail, TPoint(21000, 29700)) << "no printer, no margins";
    EXPECT_EQ(f.Ordre(), 2);
    EXPECT_EQ(f.Modele, 3);
    EXPECT_TRUE(f.Encadre);
    EXPECT_EQ(f.AutourBas, 500);
    EXPECT_EQ(f.Vue.Act.Zoom, 1.0);
    EXPECT_EQ(f.Vue.Old[2].Zoom, 1.0);
    EXPECT_EQ(f.Verrou, TVerrouFolio());
    EXPECT_TRUE(f.CH.LDst.IsVide()) << "the document generates the frame";

    // The hook is global, so it is cleared right after the one construction that needs it.
    LireMargesImprimanteFolio = Marges;
    const TFolio p(L("P"), L("02"), 0, 2);
    LireMargesImprimanteFolio = nullptr;
    // The working area is the page minus the margins: 21000 - 700 - 800 = 19500 and 29700 - 500 -
    // 600 = 28600.
    EXPECT_EQ(p.DimTravail, TPoint(21000 - 700 - 800, 29700 - 500 - 600));
    EXPECT_EQ(p.PosMargeHG(), TPoint(1200, 900));
    EXPECT_EQ(p.PosMargeBD(), TPoint(20700, 29500));

    // A default sheet has zoom 0, the letter references on CH and the digit references on CG.
    const TFolio vide;
    EXPECT_EQ(vide.Vue.Act.Zoom, 0);
    EXPECT_EQ(vide.CH.Repere, tLettre);
    EXPECT_EQ(vide.CG.Repere, tChiffre);

    const struct {
        TDimFormat format;
        TPrinterOrientation orientation;
        TPoint page;
    } formats[] = {
        {ftA3, poLandscape, {42000, 29700}}, {ftA0, poPortrait, {84000, 118800}},
        {ftUSlegal, poLandscape, {35560, 21590}}, {ftPerso, poLandscape, {12345, 678}},
    };
    // Landscape swaps the preset sizes (A3 becomes 42000 by 29700). ftPerso leaves the DimPage
    // already set, 12345 by 678, unchanged.
    for (const auto& c : formats) {
        TFolio s;
        s.DimPage = {12345, 678};
        s.DimFormat = c.format;
        s.Orientation = c.orientation;
        s.AffecterDimPage();
        EXPECT_EQ(s.DimPage, c.page) << TexteFormat(c.format).toStdString();
    }
}

TEST(TFolio, SectionRoundTrip)
{
    // With the C locale, zoom 1.5 is written with a dot.
    const Locale c(QLocale::C);
    TFolio f(L("Schéma principal"), L("A-12"), 1, 2);
    f.DimFormat = ftA3;
    f.Orientation = poLandscape;
    f.AffecterDimPage();
    f.CalculerDimTravail();
    f.ModelePerso = true;
    f.CH.DimA = 2000;
    f.CalculerCadreRepere();
    f.LCartoucheTex.Add(new TTexte(1, {500, 600}, L("Qorvela"), L("Titre"), TA_LEFT, PoliceDefaut));
    f.LCartoucheDst.Add(new TDessinDsT(1, dst_rect, {400, 400}, {9000, 3000}, Trait));
    f.LCartoucheLog.Add(new TLogoQV(2000, 1000, CheminDonnees(QStringLiteral("images/phys300.png")), 1));
    f.Vue.Index = 2;
    f.Vue.Act = {10, 20, 1.5};
    f.Vue.Old = {TVue{1, 2, 0.25}, TVue{3, 4, 8}, TVue{5, 6, 1}};
    f.Changer1Verrou(2, true, false);
    f.Changer1Verrou(4, false, true);
    f.Changer1Verrou(7, true, true);

    QStringList lignes;
    f.Ecrire(lignes, true);
    EXPECT_EQ(lignes.at(0), Marque("#Autre"));
    // The header is the first line after "#Autre". Fields 11 and 12 carry the format and
    // orientation codes, which the reading-fault test alters.
    EXPECT_EQ(lignes.at(1), L("42000·29700·42000·29700·0·0·0·0·2·1·Schéma principal·1·1·500·500·500·500·1·1·A-12·0·"));
    EXPECT_EQ(lignes.at(2), f.CH.EcrireFichier());
    QStringList marques;
    for (const QString& l : lignes)
        if (IsLigneMarqueur(l))
            marques << NomMarqueur(l);
    EXPECT_EQ(marques, (QStringList{L("#Autre"), L("#CartoucheTexte"), L("#CartoucheDessinDst"), L("#CartoucheLogo"),
                                    L("#VueFolio"), L("#VerrouFolio"), L("#FIN")}));
    // The view section holds the index line, then the current view, then the three old views, each
    // as x·y·zoom.
    const qsizetype vue = lignes.indexOf(Marque("#VueFolio"));
    EXPECT_EQ(lignes.mid(vue + 1, 5), (QStringList{L("2·"), L("10·20·1.5·"), L("1·2·0.25·"), L("3·4·8·"), L("5·6·1·")}));
    EXPECT_EQ(lignes.at(lignes.size() - 2), L("0·0·1·0·0·0·0·1·0·"));

    TFolio lu;
    // Writing the read sheet must give back the same lines, so Lire and Ecrire are exact inverses
    // on this content.
    lu.Lire(lignes);
    QStringList relues;
    lu.Ecrire(relues, true);
    EXPECT_EQ(relues, lignes);
    EXPECT_EQ(lu.Ordre(), 1);
    // The frame's drawings are not in the text; Lire rebuilds them, so the counts match.
    EXPECT_EQ(lu.CH.LDst.Count(), f.CH.LDst.Count()) << "the frame is generated on reading";
    EXPECT_EQ(lu.CG.LTex.Item<TTexte>(0)->Folio(), 1);
    EXPECT_TRUE(lu.LCartoucheLog.LogoQV(0)->FichierValide);
    // TexteCartouche finds a title-block text by its second string, and case matters.
    EXPECT_EQ(lu.TexteCartouche(L("Titre")), L("Qorvela"));
    EXPECT_TRUE(lu.TexteCartouche(L("titre")).isEmpty());

    QStringList sansFin;
    lu.Ecrire(sansFin, false);
    // With false, only the closing "#FIN" line is left out.
    EXPECT_EQ(sansFin, lignes.mid(0, lignes.size() - 1));
}

// The zoom is written with the locale's decimal comma, and reading under the C locale still gets
// 1.5.
TEST(TFolio, ViewZoomFollowsTheLocale)
{
    TFolio f(L("F"), L("01"), 0, 2);
    f.Vue.Act.Zoom = 1.5;
    QStringList lignes;
    {
        const Locale fr(QLocale::French);
        f.Ecrire(lignes, true);
    }
    EXPECT_TRUE(lignes.contains(L("0·0·1,5·")));
    const Locale c(QLocale::C);
    TFolio lu;
    lu.Lire(lignes);
    EXPECT_EQ(lu.Vue.Act.Zoom, 1.5);
}

TEST(TFolio, WritingTheTitleBlock)
{
    // An empty title block writes none of its sections.
    TFolio f(L("F"), L("01"), 0, 2);
    QStringList lignes;
    f.Ecrire(lignes, false);
    for (const char* absent : {"#CartoucheTexte", "#CartoucheDessinDst", "#CartoucheLogo", "#FIN"})
        EXPECT_FALSE(lignes.contains(Marque(absent))) << absent;
    for (const char* present : {"#Autre", "#VueFolio", "#VerrouFolio"})
        EXPECT_TRUE(lignes.contains(Marque(present))) << present;

    // A line whose two ends are the same point is removed from the sheet on writing, so its
    // section disappears. A rectangle with the same points is kept.
    f.LCartoucheDst.Add(new TDessinDsT(0, dst_lign, {700, 700}, {700, 700}, Trait));
    lignes.clear();
    f.Ecrire(lignes, true);
    EXPECT_FALSE(lignes.contains(Marque("#CartoucheDessinDst")));
    EXPECT_TRUE(f.LCartoucheDst.IsVide()) << "the point line is gone from the sheet";

    f.LCartoucheDst.Add(new TDessinDsT(0, dst_rect, {700, 700}, {700, 700}, Trait));
    lignes.clear();
    f.Ecrire(lignes, true);
    EXPECT_TRUE(lignes.contains(Marque("#CartoucheDessinDst")));
}

TEST(TFolio, ReadingFaultsAndMissingParts)
{
    TFolio modele(L("F"), L("01"), 0, 2);
    QStringList bon;
    modele.Ecrire(bon, true);
    const QString entete = bon.at(1);

    TFolio sansVue;
    // The lines are cut before the views, so every view falls back to zoom 1.
    QStringList lignes = bon.mid(0, bon.indexOf(Marque("#VueFolio")));
    sansVue.Lire(lignes);
    EXPECT_EQ(sansVue.Vue.Act.Zoom, 1.0) << "a sheet without its views shows them whole";
    EXPECT_EQ(sansVue.Vue.Old[2].Zoom, 1.0);
    EXPECT_EQ(sansVue.Nom, L("F"));

    const struct {
        const char* vue;
        int index;
        double zoomOld2;
    } vues[] = {{"9·", 3, 1.0}, {"-2·", 0, 1.0}, {"1·", 1, 1.0}};
    for (const auto& c : vues) {
        TFolio f;
        f.Lire({Marque("#VueFolio"), L(c.vue), L("1·1·2·"), Marque("#FIN")});
        EXPECT_EQ(f.Vue.Index, c.index) << c.vue;
        EXPECT_EQ(f.Vue.Act.Zoom, 2.0);
        EXPECT_EQ(f.Vue.Old[2].Zoom, c.zoomOld2) << "a missing view line";
    }
    TFolio zoomNul;
    // A zoom of 0 or below is read as 1.
    zoomNul.Lire({Marque("#VueFolio"), L("0·"), L("1·1·0·"), L("1·1·-3·")});
    EXPECT_EQ(zoomNul.Vue.Act.Zoom, 1.0);
    EXPECT_EQ(zoomNul.Vue.Old[0].Zoom, 1.0);

    TFolio inconnus;
    QStringList champs = SeparerChamps(entete);
    // Unknown codes for format and orientation fall back to A4 and portrait instead of failing.
    champs[11] = L("42");
    champs[12] = L("7");
    inconnus.Lire({Marque("#Autre"), champs.join(L("·")) + L("·"), bon.at(2), bon.at(3)});
    EXPECT_EQ(inconnus.DimFormat, ftA4);
    EXPECT_EQ(inconnus.Orientation, poPortrait);

    // Without the closing field and the number.
    QStringList court = SeparerChamps(entete);
    court.removeLast();
    court.removeLast();
    QStringList nonEntier = SeparerChamps(entete);
    nonEntier[0] = L("large");
    // Each case must throw EConvertError: a short header, a non-integer size, a missing line after
    // the frame, a lock line of three fields, a non-numeric zoom, and a title-block line that is
    // not a text.
    const QList<QStringList> fautes = {
        {Marque("#Autre"), court.join(L("·")) + L("·"), bon.at(2), bon.at(3)},
        {Marque("#Autre"), nonEntier.join(L("·")) + L("·"), bon.at(2), bon.at(3)},
        {Marque("#Autre"), entete, bon.at(2)},
        {Marque("#VerrouFolio"), L("0·0·0·")},
        {Marque("#VueFolio"), L("0·"), L("1·1·grand·")},
        {Marque("#CartoucheTexte"), L("pas un texte")},
    };
    for (const QStringList& f : fautes) {
        TFolio lu;
        EXPECT_THROW(lu.Lire(f), EConvertError) << f.join(L(" | ")).toStdString();
    }
}

TEST(TFolio, OrderAndTitleBlockCopies)
{
    TFolio f(L("F"), L("01"), 0, 2);
    f.LCartoucheTex.Add(new TTexte(0, {500, 600}, L("a"), L("b"), TA_LEFT, PoliceDefaut));
    f.LCartoucheDst.Add(new TDessinDsT(0, dst_rect, {400, 400}, {900, 900}, Trait));
    // SetOrdre also moves the title-block objects to order 3.
    f.SetOrdre(3);
    EXPECT_EQ(f.NbObjetDuCartouche(), 2);
    EXPECT_EQ(f.LCartoucheTex.Texte(0)->Folio(), 3);
    EXPECT_EQ(f.LCartoucheDst.Dessin(0)->Folio(), 3);

    f.LCartoucheDst.Dessin(0)->SetFolio(1);
    // NettoyerCartouche drops title-block objects whose sheet is not this sheet's order.
    f.NettoyerCartouche();
    EXPECT_EQ(f.NbObjetDuCartouche(), 1) << "an object of another sheet is removed";

    TFolio autre(L("G"), L("02"), 5, 1);
    // Copies are new objects that carry the given sheet number. Copying from itself doubles the
    // list from 1 to 2.
    autre.CopierCartouche_Un(f, 5);
    autre.CopierCartouche_Un(autre, 5);
    EXPECT_EQ(autre.LCartoucheTex.Count(), 2) << "a sheet may copy its own title block";
    EXPECT_EQ(autre.LCartoucheTex.Texte(1)->Folio(), 5);
    EXPECT_NE(autre.LCartoucheTex.Texte(0), f.LCartoucheTex.Texte(0));

    f.CalculerCadreRepere();
    f.DecalerVue({1, 2, 3});
    // Dupliquer copies the order, name, frame and title block as new objects. The views are not
    // copied, so the zoom stays at the default 0.
    std::unique_ptr<TFolio> copie(f.Dupliquer());
    EXPECT_EQ(copie->Ordre(), 3);
    EXPECT_EQ(copie->Nom, L("F"));
    EXPECT_EQ(copie->Vue.Act.Zoom, 0) << "views are not copied";
    EXPECT_EQ(copie->CH.LDst.Count(), f.CH.LDst.Count());
    EXPECT_EQ(copie->LCartoucheTex.Count(), 1);
    EXPECT_NE(copie->LCartoucheTex.Texte(0), f.LCartoucheTex.Texte(0));

    TFolio page;
    // CopierMiseEnPage takes the model and the page size but not the name or the order.
    page.CopierMiseEnPage(autre);
    EXPECT_EQ(page.Modele, 1);
    EXPECT_EQ(page.DimPage, autre.DimPage);
    EXPECT_TRUE(page.Nom.isEmpty());
    EXPECT_EQ(page.Ordre(), 0);

    EXPECT_EQ(f.Vue.Old[0].Zoom, 1.0);
    EXPECT_EQ(f.Vue.Act, (TVue{1, 2, 3}));
    f.EffacerCartouche();
    EXPECT_TRUE(f.CartoucheVide());
    f.ChangerVerrouRapide(true);
    EXPECT_TRUE(f.Verrou.Copier.Dessin);
}

TEST(TFolio, PageGeometry)
{
    TFolio f(L("F"), L("01"), 1, 2);
    // The preview fits the longer side to 200: 200 * 21000 / 29700 = 141.4, which gives 141.
    EXPECT_EQ(f.SetDimCanvasAperçu(200), TPoint(141, 200));
    f.Orientation = poLandscape;
    f.AffecterDimPage();
    EXPECT_EQ(f.SetDimCanvasAperçu(200), TPoint(200, 141));
    f.Orientation = poPortrait;
    f.AffecterDimPage();

    f.AffecterDimPage(TPage{21000, 29700, 500, 500, 500, 500, poPortrait});
    // Four red lines of width 40 show the 500 margins, and sheet coordinates carry a 400 offset:
    // the left margin draws at x = 500 + 400 = 900, and the page height 0 to 29700 spans 400 to
    // 30100.
    f.VisualiserMarge();
    ASSERT_EQ(f.LCartoucheDst.Count(), 4);
    const TPoint attendus[4][2] = {
        {{900, 400}, {900, 30100}}, {{20900, 400}, {20900, 30100}},
        {{400, 900}, {21400, 900}}, {{400, 29600}, {21400, 29600}},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.LCartoucheDst.Dessin(i)->A1, attendus[i][0]) << i;
        EXPECT_EQ(f.LCartoucheDst.Dessin(i)->A2, attendus[i][1]) << i;
        EXPECT_EQ(f.LCartoucheDst.Dessin(i)->Style.ColorT, clRed);
        EXPECT_EQ(f.LCartoucheDst.Dessin(i)->Style.Width, 40);
        EXPECT_EQ(f.LCartoucheDst.Dessin(i)->Folio(), 1);
    }
    int yh = 0, yb = 0, hauteur = 0;
    // With only the margin lines, the measured height is the whole page. After erasing, there is
    // nothing to measure. The rectangle from 26000 to 29600 then gives a height of 3600.
    EXPECT_TRUE(f.MesurerCartouche(yh, yb, hauteur));
    EXPECT_EQ(hauteur, 29700);
    f.EffacerCartouche();
    EXPECT_FALSE(f.MesurerCartouche(yh, yb, hauteur));
    f.LCartoucheDst.Add(new TDessinDsT(1, dst_rect, {10000, 26000}, {20900, 29600}, Trait));
    EXPECT_TRUE(f.MesurerCartouche(yh, yb, hauteur));
    EXPECT_EQ(yh, 26000);
    EXPECT_EQ(hauteur, 3600);

    // Model 2 on A4: 500 around, two bands of 500 each way, and the title block.
    f.CalculerCadreRepere();
    EXPECT_EQ(f.LargeurUtile(), 21000 - 1000 - 1000);
    EXPECT_EQ(f.HauteurUtile(), 29700 - 1000 - 1000 - 3600);
    // The centre is the left edge 1400 plus half of 19000, and the bottom 29100 minus half of the
    // usable height 24100, which is 12050.
    EXPECT_EQ(f.Centre(), TPoint(1400 + 9500, 29100 - 12050));
    EXPECT_EQ(f.LargeurDisponible({1400, 1400}), 19000);
    // The space runs from 1400 down to 29100 and leaves out the 3600 title block.
    EXPECT_EQ(f.HauteurDisponible({1400, 1400}), 29100 - 1400 - 3600);

    TFolio plat;
    // A zero-size sheet gives a ratio of 1 and a square preview.
    EXPECT_EQ(plat.RapportDimXY(), 1.0) << "no height, no division";
    EXPECT_EQ(plat.SetDimCanvasAperçu(100), TPoint(100, 100));
}

TEST(TFolio, Texts)
{
    TFolio f(L("Alimentation"), L("07"), 1, 2);
    // Public texts show the order plus one, so order 1 appears as "Feuille 2".
    EXPECT_EQ(f.TextePublic_QV(), L("Feuille 2 - Alimentation"));
    EXPECT_EQ(f.TextePublic_sansGNF(), L("Folio: 2 - Alimentation"));
    f.MargeH = 1;
    f.MargeB = 2;
    f.MargeD = 3;
    f.MargeG = 4;
    EXPECT_EQ(f.TexteInfo(0),
              L("Ordre: 2, Numéro: 07, Nom: Alimentation, A4 Portrait, Taille=[21000,29700], Marge=1, 2, 3, 4, "));
    EXPECT_EQ(f.TexteInfo(1), L("Modèle=2, AutourH=500, AutourB=500, AutourD=500, AutourG=500"));
    f.ModelePerso = true;
    EXPECT_TRUE(f.TexteInfo(1).startsWith(L("Modèle=personnalisé, ")));
    EXPECT_TRUE(f.TexteInfo(2).isEmpty());
    // The composition flags choose the order, number, name and format parts. Here the order shows
    // as 1, not plus one.
    EXPECT_EQ(f.TexteInfo(TCompositionNomFolio{true, true, true, true}), L("1 - 07 - Alimentation ( A4 Portrait )"));
    EXPECT_EQ(f.TexteInfo(TCompositionNomFolio{false, false, true, false}), L("Alimentation"));
    QString t = L("inchangé");
    // Code 40 leaves the text unchanged. Code 38 gives the format name and code 39 gives the size
    // in millimetres.
    f.TexteDimension(40, t);
    EXPECT_EQ(t, L("inchangé"));
    f.TexteDimension(38, t);
    EXPECT_EQ(t, L("A4"));
    f.TexteDimension(39, t);
    EXPECT_EQ(t, L("210 x 297 mm"));
    EXPECT_EQ(TexteFormat(ftUSExecutif), L("Exécutif US"));
    EXPECT_EQ(TexteOrientation(poLandscape), L("Paysage"));
    EXPECT_EQ(TexteOrdreFolio(2), L("Numéro"));
}

TEST(TFolio, Fonts)
{
    TFolio f(L("Principal"), L("01"), 4, 2);
    f.CH.Police.Nom = L("Police introuvable Qorvela");
    f.CG.Police.Haut = 0;
    f.LCartoucheTex.Add(new TTexte(4, {0, 0}, L("x"), QString(), TA_LEFT, PoliceDefaut));
    ListePoliceAbsente.FreeObjetPointe();
    // Only CH's unknown font is reported, at position (400, 400). CG's zero height is left for
    // VérifierTaillePolice.
    f.VerifierPoliceAbs();
    ASSERT_EQ(ListePoliceAbsente.Count(), 1);
    const TPoliceAbsente* p = ListePoliceAbsente.PoliceAbsente(0);
    EXPECT_EQ(p->Objet, &f.CH);
    EXPECT_EQ(p->NatureObjet, L("Folio Principal"));
    EXPECT_EQ(p->InfoSup, L("Cadre repère haut/bas"));
    EXPECT_EQ(p->Folio, 4);
    EXPECT_EQ(p->Position, TPoint(400, 400));
    ListePoliceAbsente.FreeObjetPointe();

    QStringList polices;
    TSetFolio s;
    InitSetFolioUn(4, s);
    // Collects the font names of the sheets in the set, each name once, in the order met.
    f.AddPolice(polices, s);
    EXPECT_EQ(polices, (QStringList{L("Police introuvable Qorvela"), L("Arial")}));
    f.RemplacerPoliceAbs(L("Arial"));
    EXPECT_EQ(f.CH.Police.Nom, L("Arial"));
    // The zero height is reset to the default font's height.
    f.VérifierTaillePolice();
    EXPECT_EQ(f.CG.Police.Haut, PoliceDefaut.Haut);
}

TEST(TListFolio, SheetsInOrder)
{
    Feuilles l;
    for (int i = 0; i < 12; ++i)
        l.Ajout("F");
    l.Folio(3)->LCartoucheTex.Add(new TTexte(3, {0, 0}, L("x"), QString(), TA_LEFT, PoliceDefaut));
    // After the move, InitNumeroFolio gives two-digit numbers by position and sets the title-block
    // objects to their sheet's new index.
    l.Move(3, 0);
    l.InitNumeroFolio();
    EXPECT_EQ(l.Folio(0)->Numero, L("01"));
    EXPECT_EQ(l.Folio(11)->Numero, L("12"));
    EXPECT_EQ(l.Folio(0)->LCartoucheTex.Texte(0)->Folio(), 0) << "the title block follows its sheet";
    EXPECT_EQ(l.TexteNombreFolio(1), L("Nombre de folios: 12"));
    EXPECT_EQ(l.TexteNombreFolio(2), L("[ Nombre de folios: 12 ]"));
    EXPECT_EQ(l.NumeroFolioExiste(L("12")), l.Folio(11));
    EXPECT_EQ(l.NumeroFolioExiste(L("13")), nullptr);
    // An index outside the list gives "[Erreur]" instead of failing.
    EXPECT_EQ(l.NomFolio(12), L("[Erreur]"));
    EXPECT_EQ(l.NomFolio(-1), L("[Erreur]"));
    EXPECT_EQ(NombreFolioDuSet(l.SetFolioTous()), 12);

    Feuilles cinq;
    for (const char* n : {"b", "C", "a", "e", "D"})
        cinq.Ajout(n, n);
    TSetFolio s;
    for (int i : {0, 4, 7, 3001})
        AjouterFolioAuSet(i, s);
    // Indices 7 and 3001 lie beyond the five sheets and are dropped. Sheets 0 and 4 are listed
    // 1-based as "1,5".
    cinq.VerifierSetFolio(s);
    EXPECT_EQ(ListerSetFolio(L(","), false, s), L("1,5"));
    EXPECT_EQ(NombreFolioDuSet(s), 2);
    EXPECT_EQ(cinq.NumeroFolioExiste(L("d")), cinq.Folio(4)) << "numbers compare without case";

    // Key 1 sorts by name without case.
    cinq.TrierSelonOrdre(1, taIgnore);
    QStringList noms;
    for (int i = 0; i < cinq.Count(); ++i)
        noms << cinq.Folio(i)->Nom;
    EXPECT_EQ(noms, (QStringList{L("a"), L("b"), L("C"), L("D"), L("e")}));
    cinq.TrierSelonOrdre(2, taIgnore);
    EXPECT_EQ(cinq.Folio(0)->Nom, L("b"));

    EXPECT_TRUE(cinq.MemeMiseEnPage_Tous());
    cinq.Folio(3)->Orientation = poLandscape;
    EXPECT_FALSE(cinq.MemeMiseEnPage_Tous());
    TSetFolio choisis, differents;
    for (int i : {0, 1, 2})
        AjouterFolioAuSet(i, choisis);
    EXPECT_TRUE(cinq.MemeMiseEnPage_Certain(*cinq.Folio(0), choisis, differents));
    AjouterFolioAuSet(3, choisis);
    // Adding the landscape sheet 3 breaks the match, and it is listed 1-based in differents as
    // "4".
    EXPECT_FALSE(cinq.MemeMiseEnPage_Certain(*cinq.Folio(0), choisis, differents));
    EXPECT_EQ(ListerSetFolio(L(","), false, differents), L("4"));

    cinq.SetZoomFolio(2.5);
    EXPECT_EQ(cinq.Folio(4)->Vue.Act.Zoom, 2.5);
}

TEST(TListFolio, TitleBlocksAcrossSheets)
{
    TempDir dossier;
    const QString image = dossier.Chemin(QStringLiteral("Cartouche.PNG"));
    // A real PNG is written under a mixed-case name so the logos count as valid.
    EcrireOctets(image, LireOctets(CheminDonnees(QStringLiteral("images/phys300.png"))));
    Feuilles l;
    for (int i = 0; i < 4; ++i)
        l.Ajout("F");
    TFolio* source = l.Folio(1);
    source->LCartoucheTex.Add(new TTexte(1, {0, 0}, L("x"), QString(), TA_LEFT, PoliceDefaut));
    source->LCartoucheLog.Add(new TLogoQV(100, 100, image, 1));
    l.Folio(2)->LCartoucheLog.Add(new TLogoQV(100, 100, image.toLower(), 2));
    l.Folio(3)->LCartoucheTex.Add(new TTexte(3, {0, 0}, L("ancien"), QString(), TA_LEFT, PoliceDefaut));

    QStringList images;
    // The lowercase path names the same file, so it is listed once with the first spelling. Both
    // logos are still counted.
    l.ListeImage(images);
    EXPECT_EQ(images, QStringList{image}) << "once, with its case";
    EXPECT_EQ(l.NbImageValide(), 2);

    TSetFolio s;
    AjouterFolioAuSet(3, s);
    AjouterFolioAuSet(1, s);
    // true replaces the existing content: sheet 3 loses "ancien" and takes copies numbered 3. The
    // source is in the set but stays unchanged.
    l.CopierCartouche_Certains(*source, s, true);
    EXPECT_EQ(l.Folio(3)->LCartoucheTex.Count(), 1);
    EXPECT_EQ(l.Folio(3)->LCartoucheTex.Texte(0)->Text[0], L("x"));
    EXPECT_EQ(l.Folio(3)->LCartoucheLog.LogoQV(0)->Folio, 3);
    EXPECT_EQ(source->NbObjetDuCartouche(), 2) << "the source is left alone";

    // false appends, so sheet 3 goes from 2 objects to 4.
    l.CopierCartouche_Tous(*source, false);
    EXPECT_EQ(l.Folio(0)->NbObjetDuCartouche(), 2);
    EXPECT_EQ(l.Folio(3)->NbObjetDuCartouche(), 4);
    EXPECT_EQ(l.Folio(2)->LCartoucheTex.Texte(0)->Folio(), 2);

    TSetFolio zero;
    AjouterFolioAuSet(0, zero);
    // Only the sheets in the set are cleared.
    l.EffacerCartouche(zero);
    EXPECT_TRUE(l.Folio(0)->CartoucheVide());
    EXPECT_FALSE(l.Folio(2)->CartoucheVide());
}
