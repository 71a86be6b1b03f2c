/*
 * Paints one sheet into a new RGB32 image without a window. It sizes a TVueDocument to the
 * picture, frames and optionally zooms and centres it on the page, then has a TRenduEcran draw the
 * grid, the title block and the object lists on a Canvas over the image, with a black page border
 * last.
 */
#include "gui/docwindow/imagefeuille.h"

#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/vuedocument.h"

QImage DessinerImageFeuille(const TSchema& ASchema, int AFolio, QSize ATaille, double AZoom,
                            std::optional<TPoint> ACentre, bool ADetailComplet)
{
    if (!ASchema.FolioValide(AFolio) || ATaille.isEmpty())
        return {};
    const TFolio& f = *ASchema.GetFolio(AFolio);
    TVueDocument vue;
    vue.LargeurClient = ATaille.width();
    vue.HauteurClient = ATaille.height();
    // The page lies 400 units in from the model origin on both axes, so its far corner is 400 plus
    // its size.
    const TPoint fin{AddChecked(400, f.DimPage.X), AddChecked(400, f.DimPage.Y)};
    vue.CadrerZone(400, fin.X, 400, fin.Y, 600);
    if (AZoom > 0)
        vue.AppliquerZoom(AZoom, false);
    // Without a zoom or a centre, CadrerZone's framing stands. The default centre is the page
    // middle: a 42000 by 29700 page centres on (21400, 15250).
    if (AZoom > 0 || ACentre)
        vue.CentrerSurPoint(ACentre.value_or(TPoint{(400 + fin.X) / 2, (400 + fin.Y) / 2}));
    vue.CalculerPageEcran(f);

    QImage image(ATaille, QImage::Format_RGB32);
    image.fill(QColorFromTColor(OptionCAO.Couleur[0]));
    Canvas c(&image);
    TRenduEcran R(c, vue, AFolio, &ASchema);
    R.DetailComplet(ADetailComplet);
    R.Grille(vue);
    R.Cartouche(f);
    c.SetPenMode(pmCopy);
    c.SetPenStyle(psSolid);
    R.AfficherListes(ASchema, mtrNormal, false);
    c.SetBrushStyle(bsClear);
    c.SetPenColor(clBlack);
    c.SetPenWidth(2);
    c.SetPenStyle(psSolid);
    c.SetPenMode(pmCopy);
    c.Rectangle(vue.PageEcran.A1.X, vue.PageEcran.A1.Y, vue.PageEcran.A2.X, vue.PageEcran.A2.Y);
    c.EndPainting();
    return image;
}
