// The symbol canvas renderer: pins and their marks, the contact table of a
// master, the thumbnail's zoom and name, and that drawing leaves the symbol
// as it was.

#include "core/foundation/options.h"
#include "core/foundation/version.h"
#include "core/model/symbols/symbole.h"
#include "core/model/symbols/symbolefichier.h"
#include "core/platform/canvas.h"
#include "core/render/dessinsymbole.h"

#include "support/pixels.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

constexpr TColor Broche = 0x0000FF;
constexpr TColor NomBroche = 0x00FF00;

QImage Image(int w = 200, int h = 200)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool Couleur(const QImage& image, TPoint p, TColor c)
{
    return image.pixel(p.X, p.Y) == QColorFromTColor(c).rgb();
}

// The colour at the point or a pixel next to it (a wide pen's corner lies off centre).
bool CouleurPres(const QImage& image, TPoint p, TColor c)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (Couleur(image, {p.X + dx, p.Y + dy}, c))
                return true;
    return false;
}

// A symbol of one pin at (10 mm, 10 mm) drawn at 10 pixels a millimetre:
// the pin's point is pixel (100, 100).
struct UneBroche {
    TSymbole S;
    TBroche* B = nullptr;

    UneBroche(TSens sens, TGenreBroche genre)
    {
        S.Divers.AfficherNumeroBroche = false;
        B = new TBroche(QStringLiteral("1"), {1000, 1000}, {1000, 1000}, {1000, 1000}, genre, sens, QString(), 400,
                        TTypeBrocheF::entree, TTypeBrocheE::eNone, TTypeBrocheT::tNone, TTypeBrocheP::prNone);
        B->Modifier([&](TDonneesBroche& d) { d.PoliceNom.Color = NomBroche; });
        S.LBr.Add(B);
    }

    QImage Dessiner(bool carre = false) const
    {
        QImage image = Image();
        Canvas cv(&image);
        TEtatDessin E;
        E.Zoom = 10;
        TParametresDessinSymbole P{0x008080, Broche, carre, 1.0};
        DessinerSymbole(cv, S, true, true, true, pdTout, E, P);
        return image;
    }
};

TEST(DessinSymbole, UneBrocheSimpleEstUnSeulTrait)
{
    UneBroche u(TSens::gauche, TGenreBroche::simpl);
    const QImage image = u.Dessiner();
    // 4 mm long and a quarter millimetre (2 pixels) wide, from x 100 to 140.
    EXPECT_TRUE(Couleur(image, {101, 100}, Broche));
    EXPECT_TRUE(Couleur(image, {138, 100}, Broche));
    EXPECT_FALSE(Couleur(image, {145, 100}, Broche));
    EXPECT_FALSE(Couleur(image, {120, 104}, Broche));
    // The square on the connection point only when asked.
    EXPECT_FALSE(Couleur(image, {100, 103}, Broche));
    EXPECT_TRUE(Couleur(u.Dessiner(true), {100, 103}, Broche));
}

// A negated clock pin draws both marks at the body end, whichever way it points:
// the negation triangle's corner r = 20 pixels out, the chevron's tip k = 15 beyond.
TEST(DessinSymbole, BrocheHorlogeNieeDansChaqueSens)
{
    struct Cas {
        TSens sens;
        TPoint coinTriangle;
        TPoint pointeChevron;
        TPoint horsMarques;
    };
    const Cas cas[] = {
        {TSens::haut, {120, 120}, {100, 155}, {80, 120}},
        {TSens::bas, {80, 80}, {100, 45}, {120, 80}},
        {TSens::droite, {80, 80}, {45, 100}, {80, 120}},
        {TSens::gauche, {120, 80}, {155, 100}, {120, 120}},
    };
    for (const Cas& c : cas) {
        UneBroche u(c.sens, TGenreBroche::neglc);
        const QImage image = u.Dessiner();
        EXPECT_TRUE(CouleurPres(image, c.coinTriangle, Broche)) << int(c.sens);
        EXPECT_TRUE(CouleurPres(image, c.pointeChevron, Broche)) << int(c.sens);
        EXPECT_FALSE(Couleur(image, c.horsMarques, Broche)) << int(c.sens);
        // A plain pin has neither mark.
        UneBroche simple(c.sens, TGenreBroche::simpl);
        const QImage sans = simple.Dessiner();
        EXPECT_FALSE(CouleurPres(sans, c.coinTriangle, Broche)) << int(c.sens);
        EXPECT_FALSE(CouleurPres(sans, c.pointeChevron, Broche)) << int(c.sens);
    }
}

TEST(DessinSymbole, LeNomDUneBrocheNieeEstSurligne)
{
    for (TGenreBroche genre : {TGenreBroche::neglc, TGenreBroche::simpl}) {
        UneBroche u(TSens::haut, genre);
        u.B->SetNom(QStringLiteral("oooo"));
        u.B->SetPosNom({1000, 500});
        const QImage image = u.Dessiner();
        // The bar runs along the anchor's row, centred on it; the glyphs lie lower.
        int barre = 0;
        for (int x = 80; x <= 120; ++x)
            barre += Couleur(image, {x, 50}, NomBroche) ? 1 : 0;
        if (genre == TGenreBroche::neglc)
            EXPECT_GT(barre, 5);
        else
            EXPECT_EQ(barre, 0);
    }
}

TEST(DessinSymbole, LesBrochesDAlimentationSuiventLeSymbole)
{
    UneBroche u(TSens::gauche, TGenreBroche::alim);
    EXPECT_TRUE(Couleur(u.Dessiner(), {120, 100}, Broche));
    u.S.Divers.AfficherBrocheAlim = false;
    EXPECT_FALSE(Couleur(u.Dessiner(), {120, 100}, Broche));
}

TEST(DessinSymbole, LesPartiesDessinees)
{
    UneBroche u(TSens::gauche, TGenreBroche::simpl);
    u.S.Champ[1].Text = QStringLiteral("MMMM");
    u.S.Champ[1].Pos = {200, 200};
    u.S.Champ[1].Police.Modifier([&](TPolice& p) { p.Color = 0x00FF00; });
    u.S.Champ[1].Police.Modifier([&](TPolice& p) { p.Haut = 500; });
    u.S.Champ[1].Visible = true;
    const auto dessiner = [&](TPartieDessin partie, bool champs) {
        QImage image = Image();
        Canvas cv(&image);
        TEtatDessin E;
        E.Zoom = 10;
        DessinerSymbole(cv, u.S, champs, false, true, partie, E, TParametresDessinSymbole{0, Broche, false, 1.0});
        return std::pair{CompterPixels(image, Broche), CompterPixels(image, 0x00FF00)};
    };
    const auto tout = dessiner(pdTout, true);
    EXPECT_GT(tout.first, 0);
    EXPECT_GT(tout.second, 0);
    EXPECT_EQ(dessiner(pdTexte, true).first, 0);
    EXPECT_GT(dessiner(pdTexte, true).second, 0);
    EXPECT_EQ(dessiner(pdGraphique, true).second, 0);
    EXPECT_GT(dessiner(pdGraphique, true).first, 0);
    EXPECT_EQ(dessiner(pdTout, false).second, 0);
    EXPECT_EQ(dessiner(pdTexteH, true), (std::pair{0, 0}));
}

// A glyph is ten of its units wide and high whatever the zoom: on paper and in
// small pictures its unit is a fraction of a pixel, which the drawing keeps.
TEST(DessinSymbole, UnMiniDessinGardeSaTailleATousLesZooms)
{
    constexpr TColor Glyphe = 0x008080;
    const struct {
        double zoom;
        int taille; // model units
        int cote;   // pixels from the first to the last point
    } cas[] = {{10, 250, 25}, {10, 1000, 100}, {3, 300, 9}, {1, 500, 5}};
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << ", size " << c.taille);
        TSymbole S;
        S.Rares().LMd.Add(new TMiniDessin(mdTriangle1, {1000, 1000}, {c.taille, c.taille}, QString()));
        QImage image = Image(300, 300);
        Canvas cv(&image);
        TEtatDessin E;
        E.Zoom = c.zoom;
        DessinerSymbole(cv, S, true, true, true, pdTout, E, TParametresDessinSymbole{Glyphe, Broche, false, 1.0});
        int xmin = 1000, xmax = -1, ymin = 1000, ymax = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (PixelDe(image, x, y) == Glyphe) {
                    xmin = std::min(xmin, x);
                    xmax = std::max(xmax, x);
                    ymin = std::min(ymin, y);
                    ymax = std::max(ymax, y);
                }
        ASSERT_GE(xmax, 0);
        // The triangle's tip is half way down its right side; a pen's width may add a pixel.
        const int o = Round(10 * c.zoom);
        EXPECT_NEAR(xmin, o, 1);
        EXPECT_NEAR(xmax - o, c.cote, 1);
        EXPECT_NEAR(ymax - ymin, c.cote, 1);
    }
}

// A field in a turned font is written upwards on paper as on the sheet; a
// field in an upright font across.
TEST(DessinSymbole, UnChampAPoliceTourneeEstEcritVerticalement)
{
    constexpr TColor Vert = 0x00FF00;
    for (const int angle : {0, 90, 270}) {
        SCOPED_TRACE(angle);
        TSymbole S;
        S.Champ[2].Text = QStringLiteral("R125-MMMM");
        S.Champ[2].Pos = {10000, 10000};
        S.Champ[2].Police.Modifier([&](TPolice& p) { p.Color = Vert; });
        S.Champ[2].Police.Modifier([&](TPolice& p) { p.Haut = 500; });
        S.Champ[2].Police.Modifier([&](TPolice& p) { p.Angle = angle; });
        S.Champ[2].Visible = true;
        QImage image = Image(300, 300);
        Canvas cv(&image);
        TEtatDessin E;
        E.Zoom = 2;
        DessinerSymbole(cv, S, true, false, true, pdTout, E, TParametresDessinSymbole{0, Broche, false, 1.0});
        int xmin = 1000, xmax = -1, ymin = 1000, ymax = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const QRgb c = image.pixel(x, y); qGreen(c) > 160 && qRed(c) < 120 && qBlue(c) < 120) {
                    xmin = std::min(xmin, x);
                    xmax = std::max(xmax, x);
                    ymin = std::min(ymin, y);
                    ymax = std::max(ymax, y);
                }
        ASSERT_GE(xmax, 0);
        if (angle == 0)
            EXPECT_GT(xmax - xmin, 3 * (ymax - ymin));
        else {
            EXPECT_GT(ymax - ymin, 3 * (xmax - xmin));
            // It rises from its anchor.
            EXPECT_LE(ymax, 200 + 2);
        }
    }
}

// --- The contact table --------------------------------------------------------------

TRefCroise* Reference(TSymbole& M, bool libre, TPosRefCroise nonc, const QString& position)
{
    auto* r = new TRefCroise;
    r->Libre = libre;
    r->Esclave.TypNoNc = nonc;
    r->Esclave.Position = position;
    M.Rares().LRe.Add(r);
    return r;
}

TContact* Contact(TRefCroise& r, TPosRefCroise nonc, const QString& borne, const QString& position)
{
    auto* c = new TContact;
    c->TypNoNc = nonc;
    c->Borne = borne;
    c->Position = position;
    r.Contacts.LCt.Add(c);
    return c;
}

TEST(TableRefCroise, LignesDesReferencesPlacees)
{
    TSymbole M;
    M.RefCroiseModifiable().Nature = nMaitre;
    M.RefCroiseModifiable().Affichage = aTableau;
    Reference(M, false, pNO, QStringLiteral("2.B3"));
    Reference(M, true, pNC, QStringLiteral("libre"));
    TRefCroise* deux = Reference(M, false, pNO, QStringLiteral("3.A1"));
    Contact(*deux, pNC, QStringLiteral("11-12"), QStringLiteral("3.A1"));
    Contact(*deux, pNO, QStringLiteral("13-14"), QStringLiteral("3.A2"));
    Reference(M, false, pNC, QStringLiteral("4.C2"));
    const TTableRefCroise t = CalculerTableRefCroise(M);
    ASSERT_TRUE(t.ADessiner);
    // One row per contact for a reference with several, the free one left out,
    // each column numbered from 1.
    const QList<TLigneRefCroise> attendu{{false, 1, QStringLiteral("2.B3")},
                                         {true, 1, QStringLiteral("3.A1")},
                                         {false, 2, QStringLiteral("3.A2")},
                                         {true, 2, QStringLiteral("4.C2")}};
    ASSERT_EQ(t.Lignes.size(), attendu.size());
    for (int i = 0; i < attendu.size(); ++i) {
        EXPECT_EQ(t.Lignes[i].NC, attendu[i].NC) << i;
        EXPECT_EQ(t.Lignes[i].Rang, attendu[i].Rang) << i;
        EXPECT_EQ(t.Lignes[i].Texte, attendu[i].Texte) << i;
    }
    EXPECT_EQ(t.nbY, 3);
    // The list puts every row in one column from 0, nbY its count.
    M.RefCroiseModifiable().Affichage = aListe;
    const TTableRefCroise l = CalculerTableRefCroise(M);
    ASSERT_EQ(l.Lignes.size(), 4);
    EXPECT_EQ(l.Lignes[3].Rang, 3);
    EXPECT_EQ(l.nbY, 4);
}

TEST(TableRefCroise, SansReferencePlacee)
{
    TSymbole M;
    M.RefCroiseModifiable().Nature = nMaitre;
    TRefCroise* r = Reference(M, true, pNO, QString());
    Contact(*r, pNC, QStringLiteral("21-22"), QString());
    // Without the contacts to show there is nothing to draw.
    M.RefCroiseModifiable().Contact.Afficher = false;
    EXPECT_FALSE(CalculerTableRefCroise(M).ADessiner);
    // With them, the terminals, free references included.
    M.RefCroiseModifiable().Contact.Afficher = true;
    const TTableRefCroise t = CalculerTableRefCroise(M);
    ASSERT_TRUE(t.ADessiner);
    ASSERT_EQ(t.Lignes.size(), 1);
    EXPECT_TRUE(t.Lignes[0].NC);
    EXPECT_EQ(t.Lignes[0].Texte, QStringLiteral("21-22"));
    EXPECT_EQ(t.nbY, 2);
    // An empty list: nbY 1 with two columns, 0 as a list.
    TSymbole vide;
    vide.RefCroiseModifiable().Nature = nMaitre;
    vide.RefCroiseModifiable().Contact.Afficher = true;
    EXPECT_EQ(CalculerTableRefCroise(vide).nbY, 1);
    vide.RefCroiseModifiable().Affichage = aListe;
    EXPECT_EQ(CalculerTableRefCroise(vide).nbY, 0);
}

TEST(TableRefCroise, LeMaitreSeulDessineSaTable)
{
    TSymbole M;
    M.RefCroiseModifiable().Nature = nMaitre;
    M.RefCroiseModifiable().Affichage = aTableau;
    M.RefCroiseModifiable().Tableau.Pos = {1000, 1000};
    M.RefCroiseModifiable().Tableau.nbX = 2;
    M.RefCroiseModifiable().Tableau.Trait.ColorT = 0xFF0000;
    M.RefCroiseModifiable().Tableau.Trait.Width = 10;
    M.RefCroiseModifiable().Tableau.Police.Haut = 300;
    Reference(M, false, pNO, QStringLiteral("1.A1"));
    const auto dessiner = [&](bool refCroise) {
        QImage image = Image();
        Canvas cv(&image);
        TEtatDessin E;
        E.Zoom = 10;
        DessinerSymbole(cv, M, true, refCroise, true, pdTout, E, TParametresDessinSymbole{});
        return CompterPixels(image, 0xFF0000);
    };
    EXPECT_GT(dessiner(true), 0);
    EXPECT_EQ(dessiner(false), 0);
    M.RefCroiseModifiable().Nature = nEsclave;
    EXPECT_EQ(dessiner(true), 0);
    // The table's own row count stays as the symbol holds it.
    EXPECT_EQ(M.RefCroise().Tableau.nbY, 0);
}

// --- The thumbnail ---------------------------------------------------------------------

TEST(ApercuSymbole, ZoomBorne)
{
    struct Cas {
        TTaille etendue;
        int w;
        int h;
        double zoom;
    };
    const Cas cas[] = {
        // 20 mm wide in 100 pixels: 5 pixels a mm, times 0.75.
        {{0, 0, 2000, 1000}, 100, 100, 3.75},
        // Flat in X: 5.0 for that direction.
        {{0, 0, 0, 1000}, 100, 100, 3.75},
        // A tiny symbol: capped by W div 3 (33), times 0.75, then at most W / 8.
        {{0, 0, 10, 10}, 100, 100, 12.5},
        {{0, 0, 10, 10}, 1000, 1000, 125},
        // A huge one: never below 0.001.
        {{0, 0, 2000000000, 2000000000}, 10, 10, 0.001},
    };
    for (const Cas& c : cas)
        EXPECT_DOUBLE_EQ(ZoomApercuSymbole(c.etendue, c.w, c.h), c.zoom) << c.w;
}

TEST(ApercuSymbole, NomCoupeAuxBlancs)
{
    const QString nom = QStringLiteral("connecteur femelle coude huit broches au pas");
    const QStringList lignes = DecouperNomApercu(nom);
    ASSERT_GT(lignes.size(), 1);
    for (const QString& l : lignes)
        EXPECT_LE(l.size(), 18) << qPrintable(l);
    EXPECT_EQ(lignes.join(QLatin1Char(' ')), nom);
    // A word longer than a line stays whole.
    EXPECT_EQ(DecouperNomApercu(QStringLiteral("abcdefghijklmnopqrstuvwxyz b")),
              (QStringList{QStringLiteral("abcdefghijklmnopqrstuvwxyz"), QStringLiteral("b")}));
}

TEST(ApercuSymbole, NomLongSurPlusieursLignesEtSymboleInchange)
{
    InitOption(OptionCAO);
    InitVersionLogiciel(QV);
    UneBroche u(TSens::gauche, TGenreBroche::neglc);
    u.S.Divers.Fichier.Fichier = QStringLiteral("connecteur femelle coude huit broches pas");
    u.S.Champ[1].Text = QStringLiteral("J1");
    const QStringList avant = LignesFichierSymbole(u.S, VersionLogiciel);
    QImage image = Image(100, 100);
    Canvas cv(&image);
    DessinerApercuSymbole(cv, u.S, {0, 0}, true, 500, 0, true, {0, 0}, {100, 100});
    // The preview centred and marked a copy: the symbol is as it was.
    EXPECT_EQ(LignesFichierSymbole(u.S, VersionLogiciel), avant);
    // The name's lines are 12 pixels apart, each centred: black in the rows of
    // the second and third lines around the middle.
    const auto noirDansLigne = [&](int y0) {
        for (int y = y0; y < y0 + 10; ++y)
            for (int x = 20; x < 80; ++x)
                if (image.pixel(x, y) == QColor(Qt::black).rgb())
                    return true;
        return false;
    };
    EXPECT_TRUE(noirDansLigne(2));
    EXPECT_TRUE(noirDansLigne(14));
    EXPECT_TRUE(noirDansLigne(26));
    // The ground, and the margin text in red at the bottom.
    EXPECT_EQ(image.pixel(50, 60), QColorFromTColor(0xE1FFFF).rgb());
    EXPECT_GT(CompterPixels(image, clRed), 0);
}

TEST(ApercuSymbole, DessinerLaisseLeSymboleTelQuel)
{
    InitVersionLogiciel(QV);
    UneBroche u(TSens::haut, TGenreBroche::neglc);
    u.S.RefCroiseModifiable().Nature = nMaitre;
    u.S.RefCroiseModifiable().Contact.Afficher = true;
    Reference(u.S, false, pNC, QStringLiteral("1.A1"));
    const QStringList avant = LignesFichierSymbole(u.S, VersionLogiciel);
    const int nbY = u.S.RefCroise().Tableau.nbY;
    (void)u.Dessiner(true);
    EXPECT_EQ(LignesFichierSymbole(u.S, VersionLogiciel), avant);
    EXPECT_EQ(u.S.RefCroise().Tableau.nbY, nbY);
}

TEST(Extremite, TeteDeFleche)
{
    struct Cas {
        TPoint a;
        TPoint b;
        double zoom;
        TPoint coin1;
        TPoint coin2;
    };
    const Cas cas[] = {
        {{0, 50}, {80, 50}, 10, {60, 60}, {60, 40}},
        {{100, 50}, {20, 50}, 10, {40, 40}, {40, 60}},
        {{50, 0}, {50, 80}, 10, {40, 60}, {60, 60}},
        // 45 degrees: 0.707 × zoom for both components, rounded each.
        {{0, 0}, {100, 100}, 10, {79, 93}, {93, 79}},
        {{0, 0}, {100, 100}, 5, {88, 96}, {96, 88}},
        {{100, 0}, {0, 100}, 10, {7, 79}, {21, 93}},
        // Slope 2: cos and sin of the angle, rounded each.
        {{0, 0}, {50, 100}, 10, {33, 86}, {51, 78}},
    };
    for (const Cas& c : cas) {
        const std::array<TPoint, 3> t = TeteExtremite(c.a, c.b, c.zoom);
        EXPECT_EQ(t[0], c.b);
        EXPECT_EQ(t[1], c.coin1) << c.b.X << " " << c.zoom;
        EXPECT_EQ(t[2], c.coin2) << c.b.X << " " << c.zoom;
    }
}

TEST(Croix, MarqueAuPoint)
{
    QImage image = Image();
    Canvas cv(&image);
    TEtatDessin E;
    E.Zoom = 10;
    DessinerCroix(cv, {1000, 1000}, clRed, E);
    // v = Round(1.414 × 10) = 14 pixels each way.
    EXPECT_TRUE(Couleur(image, {100, 88}, clRed));
    EXPECT_TRUE(Couleur(image, {112, 100}, clRed));
    EXPECT_FALSE(Couleur(image, {100, 80}, clRed));
}

} // namespace
