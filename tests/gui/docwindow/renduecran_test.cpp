// The document window's screen renderers: the inverting pen restores what it
// drew over, erasing gives the ground back, objects of other sheets and hidden
// parts draw nothing, the edge cases of pins, fields, arcs and images, and
// pictures of a fixture sheet compared with reference pictures.

#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "core/model/objects/arc.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonedessin.h"
#include "core/model/symbols/porte.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/canvas.h"
#include "gui/docwindow/imagefeuille.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/vuedocument.h"
#include "support/tempdir.h"

#include "support/pixels.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <set>
#include <memory>

namespace {

constexpr TColor Fond = 0xC0C0C0;

class RenduEcran : public ::testing::Test {
protected:
    QImage image{400, 300, QImage::Format_RGB32};
    TVueDocument vue;

    void SetUp() override
    {
        InitOption(OptionCAO);
        OptionCAO.Couleur[0] = Fond;
        image.fill(QColorFromTColor(Fond));
        // 10 pixels per millimetre, the model origin at the surface's corner.
        vue.Zoom = 2;
        vue.CalculerPas();
        vue.LargeurClient = image.width();
        vue.HauteurClient = image.height();
    }

    // Draws on the picture with a renderer of sheet 0.
    void Dessiner(const std::function<void(TRenduEcran&)>& f, const TSchema* sch = nullptr)
    {
        Canvas c(&image);
        TRenduEcran r(c, vue, 0, sch);
        f(r);
        c.EndPainting();
    }

    int Compter(TColor couleur) const { return CompterPixels(image, couleur); }

    int Differences(const QImage& autre) const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) != autre.pixel(x, y);
        return n;
    }
};

std::unique_ptr<TSymbole> SymboleAvecBroche(TGenreBroche genre)
{
    auto s = std::make_unique<TSymbole>();
    s->SetFolio(0);
    for (int i = 1; i <= 8; ++i)
        s->Champ[i].Visible = false;
    s->Divers.Taille = 4;
    auto b = std::make_unique<TBroche>();
    b->Pos = {1000, 1000};
    b->SetLong(800);
    b->SetSens(TSens::gauche);
    b->SetGenre(genre);
    s->LBr.AddPossede(std::move(b));
    return s;
}

TEST_F(RenduEcran, LeStyloInverseDeuxFoisRendLesPixelsDeToutLeDocument)
{
    TSchema sch;
    sch.FileName = CheminDonnees(QStringLiteral("documents/complet.qv5"));
    sch.LireFichier();
    // Around the fixture's symbol, its wires and its label.
    vue.Zoom = 2;
    vue.CalculerPas();
    vue.PositionH = -100;
    vue.PositionV = -100;
    Dessiner([&](TRenduEcran& r) { r.AfficherListes(sch, mtrNormal, false); }, &sch);
    const QImage avant = image.copy();
    for (bool cadre : {false, true}) {
        Dessiner([&](TRenduEcran& r) { r.AfficherListes(sch, mtrInverse, cadre); }, &sch);
        EXPECT_GT(Differences(avant), 100) << cadre;
        Dessiner([&](TRenduEcran& r) { r.AfficherListes(sch, mtrInverse, cadre); }, &sch);
        EXPECT_EQ(Differences(avant), 0) << cadre;
    }
}

TEST_F(RenduEcran, EffacerRendLeFond)
{
    TFilBus fil({1000, 1000}, {20000, 1000}, TTipeBusFil::fil, 0);
    TFilBus bus({1000, 2000}, {20000, 2000}, TTipeBusFil::bus, 0);
    TJonction j(TPoint{5000, 1000});
    TDessinDsT tirets(0, dst_lign, {1000, 2500}, {20000, 2500},
                      TTraitStyle{clBlue, 30, pPointBiColor, psSolid, bsClear, clWhite});
    TDessinDsT rect(0, dst_rect, {2000, 500}, {8000, 2800},
                    TTraitStyle{clBlue, 30, pSolid, psDot, bsSolid, clYellow});
    const std::function<void(TRenduEcran&, TModeTrace)> tout = [&](TRenduEcran& r, TModeTrace m) {
        r.AfficherDessinSansTexte(rect, m);
        r.AfficherFilBus(fil, m);
        r.AfficherFilBus(bus, m);
        r.AfficherJonction(j, m);
        r.AfficherDessinSansTexte(tirets, m);
    };
    Dessiner([&](TRenduEcran& r) { tout(r, mtrNormal); });
    EXPECT_GT(Compter(clRed), 0); // the gaps of the two-colour line
    EXPECT_GT(Compter(OptionCAO.Couleur[5]), 0);
    Dessiner([&](TRenduEcran& r) { tout(r, mtrEffacer); });
    EXPECT_EQ(Compter(Fond), image.width() * image.height());
}

TEST_F(RenduEcran, RienPourUnObjetDUneAutreFeuille)
{
    auto s = SymboleAvecBroche(TGenreBroche::simpl);
    s->SetFolio(1);
    TFilBus fil({1000, 1000}, {20000, 1000}, TTipeBusFil::fil, 1);
    TLabele l({3000, 1000}, QStringLiteral("N"), la_E_D, 300);
    l.SetFolio(1);
    Dessiner([&](TRenduEcran& r) {
        r.AfficherSymbole(*s, mtrNormal);
        r.AfficherFilBus(fil, mtrNormal);
        r.AfficherLabel(l, mtrNormal, false);
    });
    EXPECT_EQ(Compter(Fond), image.width() * image.height());
}

TEST_F(RenduEcran, LesBrochesDAlimentationCacheesDisparaissent)
{
    auto s = SymboleAvecBroche(TGenreBroche::alim);
    static_cast<TBroche*>(s->LBr[0])->SetNom(QStringLiteral("VCC"));
    s->Divers.AfficherBrocheAlim = false;
    Dessiner([&](TRenduEcran& r) { r.AfficherSymbole(*s, mtrNormal); });
    EXPECT_EQ(Compter(Fond), image.width() * image.height()); // nor its name
    s->Divers.AfficherBrocheAlim = true;
    Dessiner([&](TRenduEcran& r) { r.AfficherSymbole(*s, mtrNormal); });
    EXPECT_GT(Compter(OptionCAO.Couleur[2]), 80); // the line, 80 pixels long, and its square
}

TEST_F(RenduEcran, NomEtNumeroNiEnInverseNiEnSurbrillance)
{
    auto s = SymboleAvecBroche(TGenreBroche::simpl);
    auto* b = static_cast<TBroche*>(s->LBr[0]);
    b->SetNom(QStringLiteral("ENTREE"));
    b->SetPosNom({2000, 1500});
    b->SetPoliceNom({QStringLiteral("Arial"), 400, 0, 0x0000FE, {}});
    OptionCAO.CarreBr = false;
    Dessiner([&](TRenduEcran& r) { r.AfficherSymbole(*s, mtrSurbrillance); });
    EXPECT_GT(Compter(OptionCAO.Couleur[11]), 0);
    EXPECT_EQ(Compter(0x0000FE), 0);
    image.fill(QColorFromTColor(Fond));
    Dessiner([&](TRenduEcran& r) { r.AfficherSymbole(*s, mtrInverse); });
    const int inverse = image.width() * image.height() - Compter(Fond);
    EXPECT_GT(inverse, 0);
    EXPECT_LT(inverse, 200); // the pin line only
    image.fill(QColorFromTColor(Fond));
    Dessiner([&](TRenduEcran& r) { r.AfficherSymbole(*s, mtrNormal); });
    EXPECT_GT(Compter(0x0000FE), 0);
}

TEST_F(RenduEcran, LeChampNomDUnSymboleAPortesPorteLaPorteActive)
{
    auto s = SymboleAvecBroche(TGenreBroche::simpl);
    s->LBr.FreeObjetPointe();
    s->Champ[1] = TChamp{QStringLiteral("U1"), {2000, 1000}, TPolice{QStringLiteral("Arial"), 500, 0, 0x0000FE, {}},
                         true, TA_LEFT};
    const auto largeur = [&] {
        image.fill(QColorFromTColor(Fond));
        Dessiner([&](TRenduEcran& r) { r.AfficherSymbole(*s, mtrNormal); });
        int xmax = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != QColorFromTColor(Fond).rgb())
                    xmax = std::max(xmax, x);
        return xmax - 200;
    };
    Canvas mesure(&image);
    mesure.SetFontName(QStringLiteral("Arial"));
    mesure.SetFontHeight(50);
    const int seul = mesure.TextWidth(QStringLiteral("U1"));
    const int avecPorte = mesure.TextWidth(QStringLiteral("U1[A]"));
    mesure.EndPainting();
    EXPECT_NEAR(largeur(), seul, 6);
    s->Rares().LPo.AddPossede(std::make_unique<TPorte>());
    s->Rares().LPo.AddPossede(std::make_unique<TPorte>());
    EXPECT_NEAR(largeur(), avecPorte, 6); // the bracket's advance is wider than its ink
}

TEST_F(RenduEcran, UnArcAuxBoutsSurUnMemePixelNEstPasUnCercle)
{
    TArc arc({10000, 10000}, 1000, 0, 1, 0, asExt);
    arc.Trait.Color = 0x0000FE;
    vue.Zoom = 0.2; // one pixel per millimetre
    vue.CalculerPas();
    Dessiner([&](TRenduEcran& r) { r.AfficherArc(arc, mtrNormal); });
    EXPECT_LE(Compter(0x0000FE), 2);
    image.fill(QColorFromTColor(Fond));
    arc.Fin = 360;
    Dessiner([&](TRenduEcran& r) { r.AfficherArc(arc, mtrNormal); });
    EXPECT_GT(Compter(0x0000FE), 40);
}

// A zone's points repeated on one pixel, as a zone of very many points has
// them, draw the same pixels as the zone without the repeats, in every line
// style and mode; the inverting pen twice still gives the ground back.
TEST_F(RenduEcran, LesPointsRepetesDUneZoneNeChangentRienAuDessin)
{
    const std::vector<TPoint> coins = {{1000, 1000}, {3000, 1200}, {2600, 2800}, {1200, 2400}};
    const auto zone = [&](int repetitions) {
        auto z = std::make_unique<TZoneDessin>();
        z->Trait.Color = 0x0000FE;
        z->Trait.Width = 40;
        z->Interieur.Color = 0xFE0000;
        z->Interieur.Style = bsSolid;
        for (const TPoint& p : coins)
            for (int i = 0; i < repetitions; ++i)
                z->LPt.AddPoint(p);
        return z;
    };
    const auto simple = zone(1);
    const auto repetee = zone(5);
    for (const TStyloStyle style : {pSolid, pDot, pPoint2, pDashDot})
        for (const TModeTrace mode : {mtrNormal, mtrSurbrillance, mtrInverse}) {
            SCOPED_TRACE(testing::Message() << int(style) << " " << int(mode));
            simple->Trait.Style = repetee->Trait.Style = style;
            image.fill(QColorFromTColor(Fond));
            Dessiner([&](TRenduEcran& r) { r.AfficherZone(*simple, mode); });
            const QImage attendue = image.copy();
            EXPECT_LT(Compter(Fond), image.width() * image.height() - 1000);
            image.fill(QColorFromTColor(Fond));
            Dessiner([&](TRenduEcran& r) { r.AfficherZone(*repetee, mode); });
            EXPECT_EQ(Differences(attendue), 0);
            if (mode == mtrInverse) {
                Dessiner([&](TRenduEcran& r) { r.AfficherZone(*repetee, mode); });
                EXPECT_EQ(Compter(Fond), image.width() * image.height());
            }
        }
}

TEST_F(RenduEcran, UneImageAbsenteEnInverseNeMontreQueSonCadre)
{
    TLogoQV logo(0);
    logo.Pos = {500, 500};
    logo.L = 1000;
    logo.H = 800;
    logo.Fichier = QStringLiteral("C:\\images\\absente.png");
    logo.FichierValide = false;
    Dessiner([&](TRenduEcran& r) { r.AfficherImage(logo, mtrInverse); });
    EXPECT_GT(image.width() * image.height() - Compter(Fond), 300);
    // Only pixels of the frame, at most 2 pixels off the rectangle (50, 50)-(150, 130).
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != QColorFromTColor(Fond).rgb()) {
                const bool bord = std::abs(x - 50) <= 2 || std::abs(x - 150) <= 2 || std::abs(y - 50) <= 2 ||
                                  std::abs(y - 130) <= 2;
                ASSERT_TRUE(bord) << x << "," << y;
            }
    Dessiner([&](TRenduEcran& r) { r.AfficherImage(logo, mtrInverse); });
    EXPECT_EQ(Compter(Fond), image.width() * image.height());
    // Drawn normally it writes the name in the frame.
    Dessiner([&](TRenduEcran& r) { r.AfficherImage(logo, mtrNormal); });
    int dedans = 0;
    for (int y = 55; y < 125; ++y)
        for (int x = 55; x < 145; ++x)
            dedans += image.pixel(x, y) != QColorFromTColor(Fond).rgb();
    EXPECT_GT(dedans, 20);
}

TEST_F(RenduEcran, UneGrandeImageAuZoomMaximumNeDessineQueSaPartieVisible)
{
    TLogoQV logo(0);
    logo.Pos = {0, 0};
    logo.L = 200000; // 2 m wide: 3 million pixels at zoom 300
    logo.H = 100000;
    logo.FichierValide = true;
    logo.Gra = std::make_unique<TGraphiqueLogo>(GraphiquePNG);
    logo.Gra->Image = QImage(2, 1, QImage::Format_RGB32);
    logo.Gra->Image.setPixel(0, 0, qRgb(255, 0, 0));
    logo.Gra->Image.setPixel(1, 0, qRgb(0, 0, 255));
    vue.Zoom = 300;
    vue.CalculerPas();
    // The surface shows a piece of the left half, then one of the right half.
    vue.PositionH = 1'000'000;
    vue.PositionV = 1'000'000;
    Dessiner([&](TRenduEcran& r) { r.AfficherImage(logo, mtrNormal); });
    EXPECT_EQ(Compter(clRed), image.width() * image.height());
    vue.PositionH = 2'000'000;
    Dessiner([&](TRenduEcran& r) { r.AfficherImage(logo, mtrNormal); });
    EXPECT_EQ(Compter(clBlue), image.width() * image.height());
}

TEST_F(RenduEcran, LaSurbrillanceNeFuitPasDansLeTexte)
{
    TDessinDaT d(0);
    d.Tipe = dat_flV;
    d.A1 = {1000, 1000};
    d.A2 = {10000, 1000};
    d.PosT = {2000, 2000};
    d.Text = QStringLiteral("5 V");
    d.Police = {QStringLiteral("Arial"), 600, 0, 0x0000FE, {}};
    d.Style.ColorT = 0x0000FE;
    Dessiner([&](TRenduEcran& r) {
        r.Surface().SetFontColor(0x00FE00); // what some earlier drawing left
        r.AfficherDessinAvecTexte(d, mtrSurbrillance, false);
    });
    EXPECT_EQ(Compter(0x00FE00), 0);
    EXPECT_EQ(Compter(0x0000FE), 0);
    EXPECT_GT(Compter(OptionCAO.Couleur[11]), 0);
}

// The level of detail: a text whose font is at least the readable height is
// written exactly as with every detail on; a smaller one becomes a line one
// pixel high in its colour, about as long as the text, where the full detail
// lays out glyphs over several rows.
TEST_F(RenduEcran, UnTexteTropPetitPourEtreLuDevientUnTrait)
{
    const TColor encre = 0x0000FE;
    struct Cas {
        int hauteurModele;
        bool lisible;
    };
    // 10 pixels per millimetre: 100 model units are 10 pixels.
    const Cas cas[] = {{100, true}, {50, true}, {-50, true}, {40, false}, {-30, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.hauteurModele);
        TPolice police = PoliceDefaut;
        police.Haut = c.hauteurModele;
        police.Color = encre;
        TTexte t(0, {1000, 1000}, QStringLiteral("R1234 100k"), QString(), TA_LEFT, police);
        const auto dessiner = [&](bool complet) {
            image.fill(QColorFromTColor(Fond));
            Dessiner([&](TRenduEcran& r) {
                r.DetailComplet(complet);
                r.AfficherTexte(t, mtrNormal, false);
            });
            return image.copy();
        };
        const QImage complet = dessiner(true);
        const QImage reduit = dessiner(false);
        // Glyphs are smoothed: their pixels are anything but the ground.
        const int encrees = complet.width() * complet.height() - CompterPixels(complet, Fond);
        EXPECT_GT(encrees, 0);
        if (c.lisible) {
            EXPECT_EQ(Differences(complet), 0);
            continue;
        }
        std::set<int> lignes;
        int largeur = 0;
        for (int y = 0; y < reduit.height(); ++y)
            for (int x = 0; x < reduit.width(); ++x)
                if (reduit.pixel(x, y) == QColorFromTColor(encre).rgb()) {
                    lignes.insert(y);
                    ++largeur;
                }
        EXPECT_EQ(lignes.size(), 1u);
        // Ten characters at about half the font height each.
        EXPECT_NEAR(largeur, 10 * std::abs(c.hauteurModele) / 10 / 2, 3);
    }
}

// The window's picture of the fixture sheet, at the zooms of the reference
// pictures where its texts are readable, is the same pixel for pixel with the
// level of detail as with every detail drawn.
TEST(NiveauDeDetail, AZoomLisibleLaFeuilleResteIdentique)
{
    InitOption(OptionCAO);
    TSchema sch;
    sch.FileName = CheminDonnees(QStringLiteral("documents/complet.qv5"));
    sch.LireFichier();
    const std::pair<double, TPoint> vues[] = {{3, {800, 600}}, {5, {3500, 1500}}, {2, {2000, 1500}}};
    for (const auto& [zoom, centre] : vues) {
        SCOPED_TRACE(zoom);
        const QImage complet = DessinerImageFeuille(sch, 0, {640, 400}, zoom, centre, true);
        const QImage reduit = DessinerImageFeuille(sch, 0, {640, 400}, zoom, centre, false);
        ASSERT_FALSE(complet.isNull());
        EXPECT_TRUE(complet == reduit);
    }
}

// The fixture sheet drawn as the window paints it, compared with the reference
// pictures: a few pixels may differ with the font rendering, not a shape.
TEST(ImagesDeReference, LaFeuilleDuDocumentCompletResteLaMeme)
{
    InitOption(OptionCAO);
    TSchema sch;
    sch.FileName = CheminDonnees(QStringLiteral("documents/complet.qv5"));
    sch.LireFichier();
    struct Cas {
        const char* nom;
        double zoom;
        std::optional<TPoint> centre;
    };
    const Cas cas[] = {{"complet_feuille1.png", 0, std::nullopt},
                       {"complet_symbole.png", 3, TPoint{800, 600}},
                       {"complet_connexions.png", 5, TPoint{3500, 1500}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QImage image = DessinerImageFeuille(sch, 0, {640, 400}, c.zoom, c.centre);
        const QImage reference(CheminDonnees(QStringLiteral("render/") + QLatin1String(c.nom)));
        ASSERT_FALSE(reference.isNull());
        ASSERT_EQ(image.size(), reference.size());
        int differents = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb a = image.pixel(x, y), b = reference.pixel(x, y);
                differents += std::abs(qRed(a) - qRed(b)) > 64 || std::abs(qGreen(a) - qGreen(b)) > 64 ||
                              std::abs(qBlue(a) - qBlue(b)) > 64;
            }
        EXPECT_LE(differents, image.width() * image.height() / 500);
    }
}

} // namespace
