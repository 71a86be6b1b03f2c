// The sheet canvas renderer: the thumbnail's fit and drawing state, the grey
// box for sheets it cannot draw, and what a sheet's thumbnail shows.

#include "core/foundation/options.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/objects/entrebus.h"
#include "core/model/objects/labele.h"
#include "core/model/objects/texte.h"
#include "core/platform/canvas.h"
#include "core/render/apercufolio.h"
#include "core/render/connexionsapercu.h"
#include "core/render/dessinimpression.h"

#include "support/pixels.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>

#include <functional>
#include <memory>

namespace {

class ApercuFolio : public ::testing::Test {
protected:
    TSchema sch;
    TRecordListSch liste;
    TOptionApercuFolio option;

    void SetUp() override
    {
        InitOption(OptionCAO);
        InitOptionApercuFolio(option);
        auto f = std::make_unique<TFolio>(QStringLiteral("A4"), QStringLiteral("01"), 0, 0);
        f->DimPage = {29700, 21000};
        sch.ListFo.AddPossede(std::move(f));
    }

    static int Compter(const QImage& image, TColor couleur) { return CompterPixels(image, couleur); }

    QImage Apercu(int Fe, QSize taille = {297, 300})
    {
        QImage image(taille, QImage::Format_RGB32);
        image.fill(Qt::black);
        DessinerApercuFolioImage(sch, liste, option, Fe, image);
        return image;
    }
};

TEST_F(ApercuFolio, LaPageEstAjusteeEtLEtatRempli)
{
    const TCadrageApercu c = CadrerApercuFolio({29700, 21000}, {297, 300}, clWhite);
    EXPECT_EQ(c.Rectangle, (TPoint{297, 210}));
    EXPECT_DOUBLE_EQ(c.Etat.Zoom, 1.0);
    EXPECT_EQ(c.Etat.DecalageX, -4);
    EXPECT_EQ(c.Etat.DecalageY, -4);
    // The page corner at model (400, 400) falls on (0, 0).
    EXPECT_EQ(ConvertirPoint({400, 400}, c.Etat), (TPoint{0, 0}));
    EXPECT_EQ(c.Etat.ModeTexte, ModeTexteApercu);
    EXPECT_EQ(c.Etat.CouleurForcee, OptionCAO.Couleur[1]);
    EXPECT_EQ(c.Etat.JonctionMultiplier, OptionCAO.Jonction.Impression.Multiplier);
}

TEST_F(ApercuFolio, GrisAutourDeLaPageBlanche)
{
    const QImage image = Apercu(0);
    // The page: white inside a black border; below it, grey.
    EXPECT_EQ(image.pixel(150, 100), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(0, 100), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(150, 250), qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(image.pixel(150, 299), qRgb(0xC0, 0xC0, 0xC0));
}

TEST_F(ApercuFolio, SeulLaBoiteGrisePourUnePageSansCoteOuUnIndexHorsDuDocument)
{
    const int tout = 297 * 300;
    sch.ListFo.Folio(0)->DimPage = {0, 21000};
    EXPECT_EQ(Compter(Apercu(0), 0xC0C0C0), tout);
    sch.ListFo.Folio(0)->DimPage = {29700, -5};
    EXPECT_EQ(Compter(Apercu(0), 0xC0C0C0), tout);
    sch.ListFo.Folio(0)->DimPage = {29700, 21000};
    QImage image(297, 300, QImage::Format_RGB32);
    Canvas cv(&image);
    EXPECT_FALSE(DessinerApercuFolioCanvas(sch, liste, option, 1, {297, 300}, cv));
    EXPECT_FALSE(DessinerApercuFolioCanvas(sch, liste, option, -1, {297, 300}, cv));
    cv.EndPainting();
    EXPECT_EQ(Compter(image, 0xC0C0C0), tout);
    QImage nul;
    EXPECT_FALSE(DessinerApercuFolioImage(sch, liste, option, 0, nul));
}

TEST_F(ApercuFolio, LesObjetsDeLaFeuilleSeulementEtPasLesNotes)
{
    OptionCAO.Couleur[5] = 0x0000FE; // wires
    auto fil = std::make_unique<TFilBus>(TPoint{2400, 5400}, TPoint{20400, 5400}, TTipeBusFil::fil, 0);
    sch.ListF.AddPossede(std::move(fil));
    auto ailleurs = std::make_unique<TFilBus>(TPoint{2400, 10400}, TPoint{20400, 10400}, TTipeBusFil::fil, 1);
    sch.ListF.AddPossede(std::move(ailleurs));
    auto note = std::make_unique<TZoneNote>(0);
    note->Pos = {10400, 15400};
    note->Line = QStringList{QStringLiteral("une note assez longue pour se voir")};
    note->Police.Color = 0x00FE00;
    note->Note.Titre = {QStringLiteral("Titre"), true};
    sch.ListZn.AddPossede(std::move(note));

    const QImage image = Apercu(0, {594, 600});
    // Zoom 2: the wire of sheet 0 runs along y = 100 from x = 40 to 400.
    EXPECT_EQ(image.pixel(200, 100), qRgb(0xFE, 0, 0));
    EXPECT_EQ(image.pixel(200, 200), qRgb(255, 255, 255)); // the wire of sheet 1
    EXPECT_EQ(Compter(image, 0x00FE00), 0);                // the note
    EXPECT_EQ(liste.ListF.Count(), 1);
}

TEST_F(ApercuFolio, UnLabelSimpleNeMontreQueSonTexteAuDessusDeSaPosition)
{
    auto l = std::make_unique<TLabele>(TPoint{10400, 10400}, QStringLiteral("NET"), la_sim, 1000);
    l->Police.Color = 0x0000FE;
    sch.ListLa.AddPossede(std::move(l));
    const QImage image = Apercu(0, {594, 600});
    // Zoom 2: the position is (200, 200); the text stands above its line, to the right.
    int xmin = 1000, xmax = -1, ymin = 1000, ymax = -1;
    const QRgb rouge = qRgb(0xFE, 0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == rouge) {
                xmin = std::min(xmin, x);
                xmax = std::max(xmax, x);
                ymin = std::min(ymin, y);
                ymax = std::max(ymax, y);
            }
    ASSERT_GE(xmax, 0);
    EXPECT_GE(xmin, 200);
    EXPECT_LE(ymax, 200);
    EXPECT_GE(ymin, 200 - 16);
    // No stub nor outline: nothing left of the position.
    EXPECT_NE(image.pixel(195, 200), rouge);
}

// On a page far larger than its picture (a tall sheet in the print dialog's
// page view) a text's font comes out under a pixel. A font height of 0 asks
// the canvas for the font's default height: the texts would stand a dozen
// pixels high over parts a few pixels wide, and cover the page in black.
TEST_F(ApercuFolio, UnTexteDeMoinsDUnPixelNeGranditPasJusquALaPoliceParDefaut)
{
    TFolio& feuille = *sch.ListFo.Folio(0);
    feuille.DimPage = {300000, 300000};
    TPolice police;
    police.Haut = 250;
    police.Color = 0x0000FE;
    const struct {
        const char* quoi;
        std::function<void()> ajouter;
    } cas[] = {
        {"label",
         [&] {
             auto l = std::make_unique<TLabele>(TPoint{100400, 100400}, QStringLiteral("N1234"), la_sim, 250);
             l->Police.Color = 0x0000FE;
             sch.ListLa.AddPossede(std::move(l));
         }},
        {"text",
         [&] {
             sch.ListT.AddPossede(std::make_unique<TTexte>(0, TPoint{100400, 100400},
                                                           QStringLiteral("Note de conception"), QString(), 0, police));
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        c.ajouter();
        // The print renderer as the page view and the preview call it, at a
        // tenth of a pixel per millimetre.
        QImage image(QSize(300, 300), QImage::Format_RGB32);
        image.fill(Qt::white);
        Canvas cv(&image);
        TFiltresImpression tout;
        CocherFiltresImpression(tout, true);
        const TEtatDessin e = CadrerApercuFolio(feuille.DimPage, {300, 300}, clWhite).Etat;
        ASSERT_LT(e.Zoom, 0.2);
        DessinerFolioImpression(sch, liste, tout, 0, cv, e, TParametresDessinSymbole{});
        int ymin = 1000, ymax = -1, xmax = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qRed(p) > qGreen(p) + 40) {
                    ymin = std::min(ymin, y);
                    ymax = std::max(ymax, y);
                    xmax = std::max(xmax, x);
                }
            }
        // The text stands about where it is, no higher than a few pixels.
        if (ymax >= 0) {
            EXPECT_LE(ymax - ymin, 2);
            EXPECT_LE(xmax, 100 + 10);
        }
        sch.ListLa.FreeObjetPointe();
        sch.ListT.FreeObjetPointe();
    }
}

// A text standing for a field shows the field's value now in every canvas
// picture of its sheet (thumbnails, printing, PDF, PNG export), as the
// document window shows it, whatever value the text last stored: the picture
// is the one of a plain text holding that value.
TEST_F(ApercuFolio, UnChampMontreSaValeurDuMomentCommeALEcran)
{
    sch.FileName = QStringLiteral("/tmp/dossier/carte.qv5");
    auto alim = std::make_unique<TFolio>(QStringLiteral("Alim"), QStringLiteral("02"), 1, 0);
    alim->DimPage = {29700, 21000};
    sch.ListFo.AddPossede(std::move(alim));

    const auto vignette = [&] { return Apercu(1, {594, 600}); };
    const auto impression = [&] {
        QImage image(QSize(594, 420), QImage::Format_RGB32);
        image.fill(Qt::white);
        Canvas cv(&image);
        TFiltresImpression tout;
        CocherFiltresImpression(tout, true);
        TEtatDessin e = CadrerApercuFolio({29700, 21000}, {594, 420}, clWhite).Etat;
        DessinerFolioImpression(sch, liste, tout, 1, cv, e, TParametresDessinSymbole{});
        return image;
    };
    TFolio& feuille = *sch.ListFo.Folio(1);
    const struct {
        const char* ou;
        TListObjet* liste;
    } places[] = {{"title block", &feuille.LCartoucheTex}, {"reference frame", &feuille.CH.LTex}, {"sheet", &sch.ListT}};
    const struct {
        int code;
        QString valeur;
    } champs[] = {{12, QStringLiteral("carte.qv5")}, {6, QStringLiteral("Alim")}, {0, QStringLiteral("2")}};
    for (const auto& place : places)
        for (const auto& champ : champs) {
            SCOPED_TRACE(std::string(place.ou) + ", field " + std::to_string(champ.code));
            TPolice police;
            police.Haut = 600;
            auto t = std::make_unique<TTexte>(1, TPoint{6400, 6400}, QStringLiteral("normal.qm5"), QString(), 0, police);
            TTexte& texte = *t;
            place.liste->AddPossede(std::move(t));
            texte.IndexChamp = champ.code;
            const QImage champVignette = vignette();
            const QImage champImpression = impression();
            texte.IndexChamp = -1;
            EXPECT_NE(champVignette, vignette()); // the stored value would show otherwise
            texte.Text[0] = champ.valeur;
            EXPECT_EQ(champVignette, vignette());
            EXPECT_EQ(champImpression, impression());
            place.liste->FreeObjetPointe();
        }
}

// A bus entry's name follows the colour mode of the picture (black on a black
// and white print, grey on a grey one) whether it is written across or turned.
TEST(ConnexionsApercu, LeNomDUneEntreeDeBusSuitLeModeDeCouleur)
{
    InitOption(OptionCAO);
    OptionCAO.Couleur[9] = 0x00C000;
    const auto rouges = [](const QImage& image) {
        return CompterPixels(image, [](TColor c) {
            const QColor q = QColorFromTColor(c);
            return q.red() > 150 && q.green() < 100 && q.blue() < 100;
        });
    };
    for (const int angle : {0, 90})
        for (const TModeCouleur mode : {mcNoirBlanc, mcGris, mcCouleur}) {
            SCOPED_TRACE(testing::Message() << "angle " << angle << ", mode " << int(mode));
            TEntreBus b({10000, 10000}, {10000, 8000}, QStringLiteral("D0-D7"), 4);
            b.Sens = TSens::haut;
            b.Police.Color = 0x0000FF;
            b.Police.Haut = 500;
            b.Police.Angle = angle;
            QImage image(300, 300, QImage::Format_RGB32);
            image.fill(Qt::white);
            Canvas cv(&image);
            TEtatDessin e;
            e.Zoom = 2;
            e.ModeCouleur = mode;
            e.ModeTexte = ModeTexteApercu;
            e.MethodeTexteVertical = 1;
            DessinerEntreBusApercu(cv, b, e);
            if (mode == mcCouleur)
                EXPECT_GT(rouges(image), 0);
            else
                EXPECT_EQ(rouges(image), 0);
        }
}

// A bus entry's name turned along a vertical entry is as large as when it is
// written across: its length upwards is the across text's width.
TEST(ConnexionsApercu, LeNomTourneDUneEntreeDeBusGardeSaHauteur)
{
    InitOption(OptionCAO);
    OptionCAO.Couleur[9] = 0x00C000;
    const auto etendue = [](int angle) {
        TEntreBus b({3000, 5000}, {3000, 4000}, QStringLiteral("D0-D7"), 4);
        b.Sens = TSens::haut;
        b.Police.Color = 0x0000FF;
        b.Police.Haut = 500;
        b.Police.Angle = angle;
        QImage image(600, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        Canvas cv(&image);
        TEtatDessin e;
        e.Zoom = 10;
        e.ModeCouleur = mcCouleur;
        e.ModeTexte = ModeTexteApercu;
        e.MethodeTexteVertical = 1;
        DessinerEntreBusApercu(cv, b, e);
        QRect r;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const QRgb c = image.pixel(x, y); qRed(c) > 150 && qGreen(c) < 100 && qBlue(c) < 100)
                    r |= QRect(x, y, 1, 1);
        return r;
    };
    const QRect travers = etendue(0);
    const QRect tourne = etendue(90);
    ASSERT_FALSE(travers.isEmpty());
    ASSERT_FALSE(tourne.isEmpty());
    EXPECT_GT(tourne.height(), 3 * tourne.width());
    EXPECT_NEAR(tourne.height(), travers.width(), travers.width() / 5);
}

} // namespace

// The start-page picture: the first sheet, 300 pixels on its larger side with
// the page's proportions, as JPEG; nothing written for a document without sheet.
TEST_F(ApercuFolio, LImageDeLaPageDAccueilEstLaPremiereFeuilleEnJpeg)
{
    TempDir dir;
    const QString chemin = dir.Chemin(QStringLiteral("Qorvela_Aperçu_plan.jpg"));
    ASSERT_TRUE(EcrireImageApercuDocument(sch, chemin));
    const QImage image(chemin, "JPG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 300);
    EXPECT_NEAR(image.height(), 300 * 21000 / 29700, 1);
    // The page is white inside its black border.
    EXPECT_GT(qGray(image.pixel(150, image.height() / 2)), 200);

    TSchema vide;
    QString erreur;
    const QString autre = dir.Chemin(QStringLiteral("vide.jpg"));
    EXPECT_FALSE(EcrireImageApercuDocument(vide, autre, &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(autre));
}
