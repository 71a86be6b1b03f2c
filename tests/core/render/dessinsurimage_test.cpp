// Drawings on image canvases as the thumbnails, the PNG export, the page view
// and the print preview draw them: hatches stay inside their shape, every
// colour follows the colour mode.

#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "core/model/objects/dessin.h"
#include "core/platform/canvas.h"
#include "core/render/dessinformes.h"
#include "core/render/dessinimpression.h"
#include "core/render/etatdessin.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Four pixels per millimetre: hatches 8 pixels apart.
constexpr double ZoomImage = 4;

// A pixel counts as hatch when it is strongly red and weak in green and blue; the threshold leaves
// out the blue outline and the white ground, and tolerates smoothed hatch edges.
bool RougeHachure(QRgb p)
{
    return qRed(p) > 150 && qGreen(p) < 100 && qBlue(p) < 100;
}

// Hatched shapes side by side, as on a sheet: two circles, an ellipse and two
// rounded rectangles, red hatches and a thin blue outline.
struct FormeHachuree {
    TDessinSansTexte Tipe;
    TPoint A1, A2;
};
// Both the drawing and the mask below read this one list, so a shape added or moved here is
// checked against its own outline.
const FormeHachuree FormesHachurees[] = {
    {dst_cerc, {500, 500}, {2000, 2000}},  {dst_cerc, {2500, 500}, {4000, 2000}},
    {dst_cerc, {4500, 500}, {8500, 2000}}, {dst_recA, {500, 2500}, {4000, 4500}},
    {dst_recA, {4500, 2500}, {8500, 4500}},
};

// Where the shapes are, two pixels wider on every side: nothing of theirs may
// fall outside.
QImage MasqueFormes(QSize taille, const TEtatDessin& E)
{
    // The mask is black outside and white where a shape lies; callers test its red channel, so any
    // non-zero red means inside.
    QImage masque(taille, QImage::Format_RGB32);
    masque.fill(Qt::black);
    QPainter p(&masque);
    QPainterPath chemin;
    for (const FormeHachuree& f : FormesHachurees) {
        const TPoint a = ConvertirPoint(f.A1, E), b = ConvertirPoint(f.A2, E);
        const QRectF r(a.X, a.Y, b.X - a.X, b.Y - a.Y);
        if (f.Tipe == dst_cerc)
            chemin.addEllipse(r);
        else
            chemin.addRoundedRect(r, ZoomImage * 2, ZoomImage * 2);
    }
    // The 5-pixel pen is centred on the outline, so the white spills about two and a half pixels
    // past each shape; this margin lets smoothed hatch and outline pixels fall inside. The rounded
    // rectangles use a radius of ZoomImage × 2, that is 8 pixels.
    p.setPen(QPen(Qt::white, 5));
    p.setBrush(Qt::white);
    p.drawPath(chemin);
    return masque;
}

void DessinerFormesHachurees(Canvas& cv, TBrushStyle brosse, const TEtatDessin& E)
{
    for (const FormeHachuree& f : FormesHachurees) {
        // Blue outline of width 0 in a solid pen, then the brush style under test with clRed as
        // its hatch colour, which is what RougeHachure looks for.
        const TDessinDsT d(0, f.Tipe, f.A1, f.A2, TTraitStyle{clBlue, 0, pSolid, psSolid, brosse, clRed});
        DessinerDessinSansTexte(cv, d, E);
    }
}

// The three ways a canvas meets an image: its own painter (thumbnails, PNG
// export), a painter lent with a clip of its owner's (the page view), and a
// lent painter that moves the drawing (its lines are then drawn as vectors,
// as on the screen, the printer and PDF).
enum class Peintre { Propre, PreteDecoupe, PreteDeplace };

QImage DessinerSur(Peintre genre, QSize taille, const std::function<void(Canvas&)>& dessiner)
{
    QImage image(taille, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (genre == Peintre::Propre) {
        Canvas cv(&image);
        dessiner(cv);
        return image;
    }
    QPainter p(&image);
    // The clip covers the whole image, so it removes nothing itself; it only makes the canvas
    // start on a painter that already has a clip.
    if (genre == Peintre::PreteDecoupe)
        p.setClipRect(QRect(QPoint(0, 0), taille));
    else
        p.translate(0.25, 0);
    {
        Canvas cv(&p);
        dessiner(cv);
    }
    p.end();
    return image;
}

} // namespace

TEST(DessinSurImage, LesHachuresRestentDansLeurForme)
{
    InitOption(OptionCAO);
    TEtatDessin etat;
    etat.Zoom = ZoomImage;
    const QSize taille(360, 200);
    const QImage masque = MasqueFormes(taille, etat);
    const struct {
        TBrushStyle brosse;
        const char* nom;
    } hachures[] = {{bsHorizontal, "horizontales"}, {bsVertical, "verticales"},   {bsFDiagonal, "-45°"},
                    {bsBDiagonal, "45°"},           {bsCross, "quadrillage"},     {bsDiagCross, "quadrillage X"}};
    // Three painters times six brushes: eighteen drawings, each checked against the mask.
    for (Peintre genre : {Peintre::Propre, Peintre::PreteDecoupe, Peintre::PreteDeplace})
        for (const auto& h : hachures) {
            const QImage image =
                DessinerSur(genre, taille, [&](Canvas& cv) { DessinerFormesHachurees(cv, h.brosse, etat); });
            int dedans = 0, dehors = 0;
            for (int y = 0; y < taille.height(); ++y)
                for (int x = 0; x < taille.width(); ++x)
                    if (RougeHachure(image.pixel(x, y)))
                        ++(qRed(masque.pixel(x, y)) ? dedans : dehors);
            EXPECT_EQ(dehors, 0) << h.nom << ", peintre " << int(genre);
            // At least 500 red pixels inside, so a drawing with no hatches at all cannot pass.
            EXPECT_GT(dedans, 500) << h.nom << ", peintre " << int(genre);
        }
}

TEST(DessinSurImage, LeDecoupageDuProprietaireDuPeintreRevientApresLesHachures)
{
    TEtatDessin etat;
    etat.Zoom = ZoomImage;
    QImage image(360, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // The page's edge, as the page view sets it.
    p.setClipRect(QRect(0, 0, 90, 200));
    {
        Canvas cv(&p);
        DessinerFormesHachurees(cv, bsDiagCross, etat);
        // This line is drawn after the hatches; if the canvas left the owner's clip changed, it
        // would reach x 360 and add red pixels outside.
        cv.SetPenColor(clRed);
        cv.SetPenWidth(1);
        cv.MoveTo(0, 195);
        cv.LineTo(360, 195);
    }
    p.end();
    int dedans = 0, dehors = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (RougeHachure(image.pixel(x, y)))
                ++(x < 90 ? dedans : dehors);
    EXPECT_EQ(dehors, 0);
    // Pixel (80, 195) shows the line was drawn at all inside the clip.
    EXPECT_TRUE(RougeHachure(image.pixel(80, 195))) << "the line inside the owner's clip";
    EXPECT_GT(dedans, 100);
}

namespace {

// Every pixel grey (R = G = B); in black and white, grey only where a text's
// smoothed edge meets the paper.
struct PixelsColores {
    int colores = 0;
    QPoint premier;
};

PixelsColores CompterColores(const QImage& image)
{
    PixelsColores r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) {
                // The post-increment compares the count before adding, so only the first coloured
                // pixel sets premier.
                if (r.colores++ == 0)
                    r.premier = {x, y};
            }
        }
    return r;
}

int CompterNonBlancs(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

// Each kind of drawing in each pen style, in vivid colours.
std::vector<std::unique_ptr<TObjet>> DessinsDeChaqueStyle()
{
    std::vector<std::unique_ptr<TObjet>> dessins;
    const TColor couleurs[] = {clLime, clRed, clBlue, clFuchsia, 0x00C0C0};
    int n = 0;
    for (TPenStyle stylo : {psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear}) {
        // One row per pen style, its height taken from the style's enum value, 1500 units apart.
        const int y = 500 + 1500 * int(stylo);
        // After n is incremented the fill reads the next colour, so outline and hatch differ: for
        // the first style, outline clLime and hatch clRed.
        const TColor c = couleurs[n++ % 5];
        const TTraitStyle style{c, 20, pSolid, stylo, bsDiagCross, couleurs[n % 5]};
        dessins.push_back(std::make_unique<TDessinDsT>(0, dst_rect, TPoint{500, y}, TPoint{2000, y + 1200}, style));
        dessins.push_back(std::make_unique<TDessinDsT>(0, dst_recA, TPoint{2500, y}, TPoint{4500, y + 1200}, style));
        dessins.push_back(std::make_unique<TDessinDsT>(0, dst_cerc, TPoint{5000, y}, TPoint{6200, y + 1200}, style));
        auto bloc = std::make_unique<TDessinDaT>(0, dat_fct, TPoint{6700, y}, TPoint{8500, y + 1200}, style);
        bloc->Text = QStringLiteral("Bloc");
        bloc->Police.Color = c;
        dessins.push_back(std::move(bloc));
        for (TDessinAvecTexte fleche : {dat_flV, dat_flI, dat_flD, dat_flCs, dat_flCc}) {
            // Arrow kinds are laid 700 units apart from x 9000, placed by their distance from
            // dat_flV in the enum.
            const int x = 9000 + 700 * (int(fleche) - int(dat_flV));
            auto d = std::make_unique<TDessinDaT>(0, fleche, TPoint{x, y}, TPoint{x + 500, y + 1000}, style);
            d->Text = QStringLiteral("U");
            d->Police.Color = c;
            dessins.push_back(std::move(d));
        }
    }
    for (TStyloStyle ligne : {pSolid, pPoint1, pPoint2, pPoint3, pDot, pDashDot}) {
        const int y = 500 + 1000 * int(ligne);
        // Lines have no fill (bsClear); their colour cycles through the five by line style.
        const TTraitStyle style{couleurs[int(ligne) % 5], 20, ligne, psSolid, bsClear, clRed};
        dessins.push_back(std::make_unique<TDessinDsT>(0, dst_lign, TPoint{13000, y}, TPoint{16000, y + 500}, style));
    }
    return dessins;
}

QImage DessinerEnMode(const std::vector<std::unique_ptr<TObjet>>& dessins, TModeCouleur mode)
{
    TEtatDessin etat;
    etat.Zoom = ZoomImage;
    etat.ModeCouleur = mode;
    QImage image(680, 380, QImage::Format_RGB32);
    image.fill(Qt::white);
    Canvas cv(&image);
    // Held for the whole loop, so every drawing below is made while it exists.
    const ModeCouleurCanvas modeCanvas(cv, etat);
    for (const auto& o : dessins) {
        // The list holds only TDessinDsT and TDessinDaT objects, so whatever is not the first is
        // treated as the second.
        if (const auto* sans = dynamic_cast<const TDessinDsT*>(o.get()))
            DessinerDessinSansTexte(cv, *sans, etat);
        else
            DessinerDessinAvecTexte(cv, static_cast<const TDessinDaT&>(*o), pdTout, etat);
    }
    cv.EndPainting();
    return image;
}

} // namespace

TEST(DessinSurImage, ChaqueStyleDeChaqueDessinSuitLeModeDeCouleur)
{
    const auto dessins = DessinsDeChaqueStyle();
    // Drawn in colour first: more than 1000 coloured pixels proves the fixture is vivid, so zero
    // coloured pixels in the other modes means something.
    ASSERT_GT(CompterColores(DessinerEnMode(dessins, mcCouleur)).colores, 1000) << "the fixture is in colour";
    for (TModeCouleur mode : {mcNoirBlanc, mcGris}) {
        const QImage image = DessinerEnMode(dessins, mode);
        const PixelsColores r = CompterColores(image);
        EXPECT_EQ(r.colores, 0) << "mode " << int(mode) << ", first at " << r.premier.x() << "," << r.premier.y();
        // More than 1000 non-white pixels, so an empty image cannot pass as colourless.
        EXPECT_GT(CompterNonBlancs(image), 1000) << "mode " << int(mode);
    }
}

TEST(DessinSurImage, ChaqueFeuilleDuDocumentCompletEnNoirEtBlancEtEnGris)
{
    InitOption(OptionCAO);
    TSchema sch;
    sch.FileName = CheminDonnees(QStringLiteral("documents/complet.qv5"));
    sch.LireFichier();
    // The test needs a document of at least three sheets; each sheet is drawn in black and white
    // and in grey.
    ASSERT_GE(sch.ListFo.Count(), 3);
    TParametresDessinSymbole parametres;
    for (int fe = 0; fe < sch.ListFo.Count(); ++fe)
        for (TModeCouleur mode : {mcNoirBlanc, mcGris}) {
            TEtatDessin etat;
            etat.Zoom = 3;
            etat.ModeCouleur = mode;
            etat.ModeTexte = ModeTexteImprimante;
            QImage image(900, 640, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                // The canvas is closed at the end of its block, before the image is scanned.
                Canvas cv(&image);
                TRecordListSch liste;
                TFiltresImpression filtres;
                // An empty record list and default filters are passed; the call must report
                // success for each sheet and mode.
                ASSERT_TRUE(DessinerFolioImpression(sch, liste, filtres, fe, cv, etat, parametres));
            }
            const PixelsColores r = CompterColores(image);
            EXPECT_EQ(r.colores, 0) << "sheet " << fe + 1 << ", mode " << int(mode) << ", first at "
                                    << r.premier.x() << "," << r.premier.y();
            EXPECT_GT(CompterNonBlancs(image), 1000) << "sheet " << fe + 1;
        }
}
