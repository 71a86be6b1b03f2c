// The renderers draw under the state they are given: two states give two
// pictures of one object, the fillers fill the state they are handed, and the
// block preview draws without moving its block.

#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "core/model/libraries/block.h"
#include "core/model/objects/arc.h"
#include "core/model/objects/contour.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonedessin.h"
#include "core/model/objects/zonetexte.h"
#include "core/platform/canvas.h"
#include "core/platform/canvascolors.h"
#include "core/render/blockimage.h"
#include "core/render/dessincourbe.h"
#include "core/render/dessinformes.h"
#include "core/render/dessintexte.h"
#include "core/render/etatdessin.h"
#include "core/render/etatdessinoptions.h"
#include "core/render/parametresdessinsymbole.h"
#include "support/pixels.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

namespace {

// A state and parameters far from any default: whatever the fillers leave of
// them shows.
TEtatDessin EtatSentinelle()
{
    TEtatDessin e;
    e.Zoom = 123.0;
    e.ModeCouleur = mcNoirBlanc;
    e.DecalageX = 5000;
    e.DecalageY = -5000;
    e.ModeTexte = ModeTextePdf;
    e.EchelleTrait = 7.0;
    e.HauteurNegative = true;
    e.MethodeTexteVertical = 2;
    e.MethodeBMP = 2;
    e.MethodeJPG = 2;
    e.MethodePng = 2;
    e.MethodePngTransparent = 3;
    e.MethodeSVG = 2;
    e.CouleurFond = clFuchsia;
    e.CouleurPropre = false;
    e.CouleurForcee = clLime;
    e.JonctionMultiplier = true;
    e.JonctionCoef = 9.0;
    e.FacteurHauteurPolice = 3.0;
    e.ToutBlanc = true;
    return e;
}

const TParametresDessinSymbole ParametresSentinelle{clLime, clFuchsia, false, 4.0};

class EtatLocal : public ::testing::Test {
protected:
    // Ten pixels per millimetre, own colours, origin at the corner.
    static TEtatDessin EtatDix()
    {
        TEtatDessin e;
        e.Zoom = 10;
        return e;
    }

    static QImage Blanche(int largeur = 200, int hauteur = 200)
    {
        QImage image(largeur, hauteur, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }
    static QImage Dessiner(const std::function<void(Canvas&)>& dessin, int largeur = 200, int hauteur = 200)
    {
        QImage image = Blanche(largeur, hauteur);
        {
            Canvas cv(&image);
            dessin(cv);
        }
        return image;
    }
    static int CompterCouleur(const QImage& image, TColor couleur)
    {
        return CompterPixels(image, [couleur](TColor c) { return c == couleur; });
    }
    static bool Neutre(TColor c) { return (c & 0xFF) == ((c >> 8) & 0xFF) && (c & 0xFF) == ((c >> 16) & 0xFF); }
    // The smallest rectangle holding every pixel that is not white.
    static QRect Etendue(const QImage& image)
    {
        QRect r;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (PixelDe(image, x, y) != clWhite)
                    r |= QRect(x, y, 1, 1);
        return r;
    }
};

// Every line a block file writes, and its reference point and box: where all its objects are.
struct PositionsBloc {
    QStringList lignes;
    TPoint milieu;
    TTaille taille;
    bool operator==(const PositionsBloc&) const = default;
};

PositionsBloc Positions(const TBlock& b)
{
    PositionsBloc p;
    b.Ecrire(p.lignes);
    p.milieu = b.PMilieu;
    b.CalculerTaille(p.taille);
    return p;
}

} // namespace

TEST_F(EtatLocal, ChaqueRoutineDessineSousLEtatDonne)
{
    const TEtatDessin e = EtatDix();
    // A red stroke 1 mm wide along y = 5 mm, from 1 to 9 mm.
    const TContour trait({100, 500}, {900, 500}, clRed);
    const QImage ligne = Dessiner([&](Canvas& cv) { DessinerLigne(cv, trait, e); });
    EXPECT_EQ(PixelDe(ligne, 50, 50), clRed);
    EXPECT_EQ(PixelDe(ligne, 50, 60), clWhite);

    const TArc arc({1000, 1000}, 500, 0, 360, 100, asPle);
    const QImage disque = Dessiner([&](Canvas& cv) { DessinerArc(cv, arc, e); });
    EXPECT_NE(PixelDe(disque, 100, 100), clWhite) << "the filled circle about (10 mm, 10 mm)";
    EXPECT_EQ(PixelDe(disque, 100, 160), clWhite);

    TTexte texte(0, {200, 200}, QStringLiteral("Texte"), QString(), TA_LEFT | TA_TOP, PoliceDefaut);
    texte.Police.Color = clBlue;
    const QImage ecrit = Dessiner([&](Canvas& cv) { DessinerTexte(cv, texte, e); });
    EXPECT_GT(CompterCouleur(ecrit, clBlue), 0);
    EXPECT_TRUE(Etendue(ecrit).intersects(QRect(20, 20, 80, 40)));

    TZoneTexte zone(0);
    zone.Pos = {200, 1000};
    zone.Line = QStringList{QStringLiteral("un"), QStringLiteral("deux")};
    zone.Police.Color = clBlue;
    EXPECT_GT(CompterCouleur(Dessiner([&](Canvas& cv) { DessinerZoneTexte(cv, zone, e); }), clBlue), 0);

    TDessinCourbe courbe(0, {100, 1500}, {1900, 1500});
    courbe.Color = clRed;
    EXPECT_GT(CompterCouleur(Dessiner([&](Canvas& cv) { DessinerCourbe(cv, courbe, e); }), clRed), 0);

    TTraitStyle style;
    style.ColorT = clRed;
    style.ColorInt = clYellow;
    style.BrushInt = bsSolid;
    const TDessinDsT rectangle(0, dst_rect, {500, 500}, {1500, 1500}, style);
    const QImage rempli = Dessiner([&](Canvas& cv) { DessinerDessinSansTexte(cv, rectangle, e); });
    EXPECT_EQ(PixelDe(rempli, 100, 100), clYellow);
    EXPECT_EQ(PixelDe(rempli, 30, 30), clWhite);

    TDessinDaT fonction(0, dat_fct, {500, 500}, {1500, 1500}, style);
    fonction.Text = QStringLiteral("f");
    fonction.PosT = {1000, 1000};
    EXPECT_GT(CompterCouleur(Dessiner([&](Canvas& cv) { DessinerDessinAvecTexte(cv, fonction, pdTout, e); }),
                             clYellow),
              0);

    TLogoADessiner logo;
    logo.FichierValide = true;
    logo.TypeGraphique = 2;
    logo.Pos = {1000, 1000};
    logo.L = 500;
    logo.H = 500;
    logo.Image = QImage(10, 10, QImage::Format_RGB32);
    logo.Image.fill(Qt::red);
    const QImage image = Dessiner([&](Canvas& cv) { DessinerLogo(cv, logo, e); });
    EXPECT_EQ(PixelDe(image, 120, 120), clRed);
    EXPECT_EQ(PixelDe(image, 90, 90), clWhite);

    const QImage grille =
        Dessiner([&](Canvas& cv) { DessinerGrille(cv, 200, 200, clBlue, 0, {0, 0}, 400, e.Zoom, e); });
    EXPECT_EQ(PixelDe(grille, 40, 40), clBlue);
    EXPECT_EQ(PixelDe(grille, 41, 40), clWhite);

    const QImage fleche = Dessiner([&](Canvas& cv) { DessinerExtremite(cv, {10, 100}, {100, 100}, clRed, e); });
    EXPECT_EQ(PixelDe(fleche, 95, 100), clRed) << "2 mm long at ten pixels per millimetre";
    EXPECT_EQ(PixelDe(fleche, 75, 100), clWhite);

    EXPECT_EQ(ConvertirPoint({100, 200}, e), TPoint(10, 20));
    EXPECT_EQ(CouleurSelonMode(clRed, e), clRed);
}

// A rectangle or a functional block printed, exported or copied as a picture:
// solid, dotted and dash-dot outlines are drawn; a dash, dash-dot-dot or any
// other pen style read from a file draws none, whatever the screen shows.
TEST_F(EtatLocal, LeContourDUnRectangleSuitSonStyleDeStylo)
{
    const TEtatDessin e = EtatDix();
    const struct {
        TPenStyle style;
        bool contour;
    } cas[] = {{psSolid, true},       {psDash, false},        {psDot, true},  {psDashDot, true},
               {psDashDotDot, false}, {psInsideFrame, false}, {psClear, false}};
    for (const auto& c : cas) {
        TTraitStyle style;
        style.ColorT = clRed;
        style.Width = 25;
        style.StyleR = c.style;
        style.BrushInt = bsClear;
        const TDessinDsT rectangle(0, dst_rect, {500, 500}, {1500, 1500}, style);
        const QImage r = Dessiner([&](Canvas& cv) { DessinerDessinSansTexte(cv, rectangle, e); });
        const TDessinDaT fonction(0, dat_fct, {500, 500}, {1500, 1500}, style);
        const QImage f = Dessiner([&](Canvas& cv) { DessinerDessinAvecTexte(cv, fonction, pdTout, e); });
        for (const QImage& image : {r, f}) {
            // Red pixels within 3 pixels of each side of the 100-pixel square.
            const auto rouges = [&](const QRect& bande) {
                return CompterCouleur(image.copy(bande), clRed);
            };
            const int cotes[] = {rouges(QRect(47, 47, 7, 107)), rouges(QRect(147, 47, 7, 107)),
                                 rouges(QRect(47, 47, 107, 7)), rouges(QRect(47, 147, 107, 7))};
            for (int n : cotes) {
                if (c.contour)
                    EXPECT_GT(n, 30) << "pen style " << int(c.style);
                else
                    EXPECT_EQ(n, 0) << "pen style " << int(c.style);
            }
            EXPECT_EQ(CompterCouleur(image, clRed), cotes[0] + cotes[1] + cotes[2] + cotes[3] -
                                                       rouges(QRect(47, 47, 7, 7)) - rouges(QRect(147, 47, 7, 7)) -
                                                       rouges(QRect(47, 147, 7, 7)) - rouges(QRect(147, 147, 7, 7)))
                << "nothing but the outline, pen style " << int(c.style);
        }
    }
}

TEST_F(EtatLocal, DeuxEtatsDonnentDeuxImagesDuMemeObjet)
{
    // One red stroke, 0.2 mm wide, from (0, 5 mm) to (10 mm, 5 mm).
    TContour trait({0, 500}, {1000, 500}, clRed);
    trait.Width = 20;

    TEtatDessin a = EtatDix();
    TEtatDessin b;
    b.Zoom = 5;
    b.DecalageX = 20;
    b.DecalageY = 30;
    b.ModeCouleur = mcNoirBlanc;
    TEtatDessin c = a;
    c.ModeCouleur = mcGris;

    const QImage ia = Dessiner([&](Canvas& cv) { DessinerLigne(cv, trait, a); });
    const QImage ib = Dessiner([&](Canvas& cv) { DessinerLigne(cv, trait, b); });
    const QImage ic = Dessiner([&](Canvas& cv) { DessinerLigne(cv, trait, c); });

    // Ten pixels per millimetre, no offset, in colour: red along y = 50 from 0
    // to 100, two pixels wide.
    EXPECT_EQ(Etendue(ia), QRect(QPoint(0, 49), QPoint(100, 50)));
    EXPECT_EQ(PixelDe(ia, 50, 50), clRed);
    // Five pixels per millimetre, 20 and 30 pixels further, in black and white:
    // black along y = 55 from 20 to 70 (its last pixel not drawn), one pixel wide.
    EXPECT_EQ(Etendue(ib), QRect(QPoint(20, 55), QPoint(69, 55)));
    EXPECT_EQ(PixelDe(ib, 45, 55), clBlack);
    EXPECT_EQ(CompterCouleur(ib, clRed), 0);
    // The same place as the first in grey.
    EXPECT_EQ(Etendue(ic), Etendue(ia));
    EXPECT_EQ(PixelDe(ic, 50, 50), 0x555555);

    // A whole block: an offset only moves the picture, the colour mode only recolours it.
    TBlock bloc;
    bloc.LireFichier(CheminDonnees(QStringLiteral("blocks/resistance.qvb")));
    const TParametresDessinSymbole p;
    // Eight pixels per millimetre: the block, from (4 mm, -4 mm) to (20 mm, 24 mm)
    // and its label, is whole on the picture.
    TEtatDessin d = a;
    d.Zoom = 8;
    d.DecalageX = 10;
    d.DecalageY = 50;
    TEtatDessin decale = d;
    decale.DecalageX = 10 + 13;
    decale.DecalageY = 50 + 7;
    TEtatDessin gris = d;
    gris.ModeCouleur = mcGris;
    const QImage id = Dessiner([&](Canvas& cv) { DessinerBlock(cv, bloc, true, d, p); }, 300, 300);
    const QImage idecale = Dessiner([&](Canvas& cv) { DessinerBlock(cv, bloc, true, decale, p); }, 300, 300);
    const QImage igris = Dessiner([&](Canvas& cv) { DessinerBlock(cv, bloc, true, gris, p); }, 300, 300);
    ASSERT_FALSE(Etendue(id).isEmpty());
    ASSERT_TRUE(QRect(1, 1, 298, 298).contains(Etendue(id)));
    EXPECT_EQ(Etendue(idecale), Etendue(id).translated(13, 7));
    EXPECT_EQ(idecale.copy(Etendue(idecale)), id.copy(Etendue(id)));
    EXPECT_GT(CompterPixels(id, [](TColor x) { return !Neutre(x); }), 0) << "the label is red";
    EXPECT_EQ(CompterPixels(igris, [](TColor x) { return !Neutre(x); }), 0);
    EXPECT_EQ(Etendue(igris), Etendue(id));
    // Twice the zoom: twice the extent, give or take the rounding of the pens.
    TEtatDessin double_ = d;
    double_.Zoom = 16;
    double_.DecalageY = 100;
    const QImage idouble = Dessiner([&](Canvas& cv) { DessinerBlock(cv, bloc, true, double_, p); }, 600, 600);
    EXPECT_NEAR(Etendue(idouble).width(), 2 * Etendue(id).width(), 4);
    EXPECT_NEAR(Etendue(idouble).height(), 2 * Etendue(id).height(), 4);
}

TEST_F(EtatLocal, LesRemplisseursRemplissentLEtatDonne)
{
    TEtatDessin e = EtatSentinelle();
    InitParametresDessinApercu(2.5, e);
    TEtatDessin attendu;
    attendu.Zoom = 2.5;
    attendu.CouleurFond = OptionCAO.Couleur[0];
    attendu.CouleurForcee = OptionCAO.Couleur[1];
    attendu.JonctionMultiplier = OptionCAO.Jonction.Affichage.Multiplier;
    attendu.JonctionCoef = OptionCAO.Jonction.Affichage.Coef;
    EXPECT_EQ(e, attendu);

    TParametresDessinSymbole p = ParametresSentinelle;
    InitCouleursDessinSymbole(p);
    EXPECT_EQ(p, (TParametresDessinSymbole{OptionCAO.Couleur[3], OptionCAO.Couleur[2], true, 1.0}));
}

TEST_F(EtatLocal, LApercuDuBlocNeDeplacePasSesObjets)
{
    TPrevue_QVB prevue;
    ASSERT_TRUE(prevue.LoadFromFile(CheminDonnees(QStringLiteral("blocks/resistance.qvb"))));
    const PositionsBloc avant = Positions(prevue.Bloc());
    const TTaille taille = prevue.Taille();
    // The block does not start at the origin: centring it would move every object.
    ASSERT_NE(taille.Xmin, 0);
    ASSERT_NE(taille.Ymin, 0);

    const auto dessiner = [&](const TPrevue_QVB& p) {
        QImage image = Blanche(300, 200);
        image.fill(Qt::black);
        {
            Canvas cv(&image);
            p.Draw(cv, {100, 0, 300, 200});
        }
        return image;
    };
    const QImage premiere = dessiner(prevue);
    EXPECT_EQ(Positions(prevue.Bloc()), avant);
    EXPECT_EQ(prevue.Taille(), taille);
    const QImage seconde = dessiner(prevue);
    EXPECT_EQ(Positions(prevue.Bloc()), avant);
    EXPECT_EQ(seconde, premiere) << "every draw the same";

    // The white ground fills the block's place in the middle of the rectangle,
    // nothing is drawn left of it.
    EXPECT_EQ(PixelDe(premiere, 20, 100), clBlack);
    EXPECT_GT(CompterCouleur(premiere, clWhite), 0);

    // A copy draws the same picture.
    TPrevue_QVB copie;
    copie.Assign(prevue);
    EXPECT_EQ(dessiner(copie), premiere);
}

TEST_F(EtatLocal, LImageDuPressePapierDessineSousSonPropreEtat)
{
    TBlock bloc;
    bloc.LireFichier(CheminDonnees(QStringLiteral("blocks/resistance.qvb")));
    const PositionsBloc avant = Positions(bloc);
    const TOption sauvegarde = OptionCAO;
    OptionCAO.Export_FormatWMF = false;
    TListObjet fils, entrees;
    const TImagePressePapier image =
        CreerImagePressePapier(ListesImageBloc(bloc, fils, entrees), QString(), 3000, 3000);
    OptionCAO = sauvegarde;
    EXPECT_EQ(Positions(bloc), avant);
    ASSERT_EQ(image.Bitmap.size(), QSize(300, 300));
    // The junction at (20 mm, 8 mm), one pixel per tenth of a millimetre.
    EXPECT_EQ(image.Bitmap.pixelColor(200, 80), QColorFromTColor(OptionCAO.Couleur[6]));
    fils.Clear();
    entrees.Clear();
}
