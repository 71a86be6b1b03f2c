// Drawings on image canvases as the thumbnails, the PNG export, the page view
// and the print preview draw them: hatches stay inside their shape.

#include "core/foundation/options.h"
#include "core/model/objects/dessin.h"
#include "core/platform/canvas.h"
#include "core/render/dessinformes.h"
#include "core/render/etatdessin.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

// Four pixels per millimetre: hatches 8 pixels apart.
constexpr double ZoomImage = 4;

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
const FormeHachuree FormesHachurees[] = {
    {dst_cerc, {500, 500}, {2000, 2000}},  {dst_cerc, {2500, 500}, {4000, 2000}},
    {dst_cerc, {4500, 500}, {8500, 2000}}, {dst_recA, {500, 2500}, {4000, 4500}},
    {dst_recA, {4500, 2500}, {8500, 4500}},
};

// Where the shapes are, two pixels wider on every side: nothing of theirs may
// fall outside.
QImage MasqueFormes(QSize taille, const TEtatDessin& E)
{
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
    p.setPen(QPen(Qt::white, 5));
    p.setBrush(Qt::white);
    p.drawPath(chemin);
    return masque;
}

void DessinerFormesHachurees(Canvas& cv, TBrushStyle brosse, const TEtatDessin& E)
{
    for (const FormeHachuree& f : FormesHachurees) {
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
    EXPECT_TRUE(RougeHachure(image.pixel(80, 195))) << "the line inside the owner's clip";
    EXPECT_GT(dedans, 100);
}
