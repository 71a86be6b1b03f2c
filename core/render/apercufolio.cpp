/*
 * Sheet thumbnails and the start-page picture are drawn here. The canvas and image entry points
 * both go through DessinerApercu, which paints the grey box, looks up the sheet, frames its page
 * with CadrerApercuFolio, paints the white page and then calls DessinerFolioApercu.
 * DessinerFolioApercu draws the reference frame and title block as the option asks, then the
 * sheet's object lists in a fixed order, each object through DessinerObjetSeul.
 * EcrireImageApercuDocument renders sheet 0 into a fresh image the same way, encodes it as JPEG in
 * memory and writes the bytes in one step.
 */
#include "core/render/apercufolio.h"

#include "core/foundation/files.h"
#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/canvas.h"
#include "core/platform/textfile.h"
#include "core/render/connexionsapercu.h"
#include "core/render/dessincourbe.h"
#include "core/render/dessinformes.h"
#include "core/render/dessinsymbole.h"
#include "core/render/dessintexte.h"
#include "core/render/etatdessinoptions.h"
#include "core/render/geometrierendu.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>

namespace {

// The thumbnails' grey.
constexpr TColor GrisApercu = 0xC0C0C0;

// Each object of L is cast to T with an unchecked static_cast, so the list must hold only objects
// of type T; each single draw is wrapped in DessinerObjetSeul.
template <typename T, typename Dessiner>
void Chaque(const TListObjet& L, Dessiner dessiner)
{
    for (TObjet* o : L)
        DessinerObjetSeul([&] { dessiner(*static_cast<const T*>(o)); });
}

} // namespace

// Only the two display flags are set; ImagesEcran keeps whatever value it had.
void InitOptionApercuFolio(TOptionApercuFolio& Option)
{
    Option.Cartouche = true;
    Option.CadreRepere = true;
}

bool DessinerFolioApercu(const TSchema& Schema, TRecordListSch& Liste, const TOptionApercuFolio& Option, int Fe,
                         Canvas& cv, const TEtatDessin& E, const TParametresDessinSymbole& P)
{
    // The index is checked with FolioValide before GetFolio, so an out-of-range Fe returns false
    // before Liste or the canvas is touched.
    const TFolio* folio = Schema.FolioValide(Fe) ? Schema.GetFolio(Fe) : nullptr;
    if (!folio)
        return false;
    // Liste is filled with sheet Fe's objects before any drawing, and the lists drawn below are
    // read from it.
    Schema.GarderSelonFolio(Liste, Fe);
    // Built from the canvas and state and held until the function returns, so it spans every draw
    // below.
    const ModeCouleurCanvas mode(cv, E);
    if (Option.CadreRepere) {
        // Texts of both frames, CH then CG, come before the drawings of either frame.
        for (const TCadreRepere* cadre : {&folio->CH, &folio->CG})
            Chaque<TTexte>(cadre->LTex,
                           [&](const TTexte& t) { DessinerTexte(cv, t, TexteAfficheFolio(Schema, t, Fe), E); });
        for (const TCadreRepere* cadre : {&folio->CH, &folio->CG})
            Chaque<TDessinDsT>(cadre->LDst, [&](const TDessinDsT& d) { DessinerDessinSansTexte(cv, d, E); });
    }
    if (Option.Cartouche) {
        Chaque<TLogoQV>(folio->LCartoucheLog, [&](const TLogoQV& l) { DessinerLogo(cv, l, E); });
        Chaque<TTexte>(folio->LCartoucheTex, [&](const TTexte& t) {
            // Unlike the frame texts above, a title-block text is drawn only when its attribute is
            // visible.
            if (t.IsAttributVisible())
                DessinerTexte(cv, t, TexteAfficheFolio(Schema, t, Fe), E);
        });
        Chaque<TDessinDsT>(folio->LCartoucheDst, [&](const TDessinDsT& d) { DessinerDessinSansTexte(cv, d, E); });
    }
    // Later lists paint over earlier ones: images lie under symbols and wires, and texts and text
    // zones come last, on top.
    Chaque<TLogoQV>(Liste.ListLo, [&](const TLogoQV& o) { DessinerLogo(cv, o, E); });
    Chaque<TSymbole>(Liste.ListS, [&](const TSymbole& o) { DessinerSymbole(cv, o, true, true, true, pdTout, E, P); });
    Chaque<TFilBus>(Liste.ListF, [&](const TFilBus& o) { DessinerFilBusApercu(cv, o, E); });
    Chaque<TEntreBus>(Liste.ListE, [&](const TEntreBus& o) { DessinerEntreBusApercu(cv, o, E); });
    Chaque<TJonction>(Liste.ListJ, [&](const TJonction& o) { DessinerJonctionApercu(cv, o, E); });
    Chaque<TLabele>(Liste.ListLa, [&](const TLabele& o) { DessinerLabelApercu(cv, o, E); });
    Chaque<TDessinDsT>(Liste.ListDst, [&](const TDessinDsT& o) { DessinerDessinSansTexte(cv, o, E); });
    Chaque<TDessinDaT>(Liste.ListDat, [&](const TDessinDaT& o) { DessinerDessinAvecTexte(cv, o, pdTout, E); });
    Chaque<TDessinCourbe>(Liste.ListDcb, [&](const TDessinCourbe& o) { DessinerCourbe(cv, o, E); });
    Chaque<TTexte>(Liste.ListT,
                   [&](const TTexte& o) { DessinerTexte(cv, o, TexteAfficheFolio(Schema, o, Fe), E); });
    Chaque<TZoneTexte>(Liste.ListZt, [&](const TZoneTexte& o) { DessinerZoneTexte(cv, o, E); });
    return true;
}

TCadrageApercu CadrerApercuFolio(TPoint Page, TPoint Taille, TColor CouleurFond)
{
    // The whole state is filled before the size check, so even an empty framing returns a usable
    // state, with Rectangle left at (0, 0).
    TCadrageApercu c;
    TEtatDessin& e = c.Etat;
    e.ModeCouleur = mcCouleur;
    e.ModeTexte = ModeTexteApercu;
    e.EchelleTrait = 1.0;
    e.HauteurNegative = false;
    e.MethodeTexteVertical = e.MethodeBMP = e.MethodeJPG = e.MethodePng = e.MethodePngTransparent = e.MethodeSVG = 1;
    e.CouleurFond = CouleurFond;
    e.CouleurPropre = true;
    e.CouleurForcee = OptionCAO.Couleur[1];
    e.JonctionMultiplier = OptionCAO.Jonction.Impression.Multiplier;
    e.JonctionCoef = OptionCAO.Jonction.Impression.Coef;
    e.FacteurHauteurPolice = 1.0;
    // This guard also keeps Page.X from being a zero divisor in the zoom below.
    if (Page.X <= 0 || Page.Y <= 0 || Taille.X <= 0 || Taille.Y <= 0)
        return c;
    c.Rectangle = RectanglePageAjuste(Page, Taille.X, Taille.Y);
    // Zoom is the fitted width in percent of the page width: a page 42000 wide fitted into 300
    // pixels gives 300 * 100 / 42000 ≈ 0.714, and the offsets become -Round(2.857) = -3.
    e.Zoom = c.Rectangle.X * 100.0 / Page.X;
    e.DecalageX = e.DecalageY = -Round(e.Zoom * 4);
    return c;
}

namespace {

bool DessinerApercu(const TSchema& Schema, TRecordListSch& Liste, const TOptionApercuFolio& Option, int Fe,
                    TPoint Taille, Canvas& cv, TColor CouleurFond)
{
    // The grey box is painted before any check, so every false return below still leaves it on the
    // canvas.
    cv.SetPenMode(pmCopy);
    cv.SetPenStyle(psSolid);
    cv.SetPenWidth(1);
    cv.SetPenColor(GrisApercu);
    cv.SetBrushStyle(bsSolid);
    cv.SetBrushColor(GrisApercu);
    cv.Rectangle(0, 0, Taille.X, Taille.Y);
    const TFolio* folio = Schema.FolioValide(Fe) ? Schema.GetFolio(Fe) : nullptr;
    if (!folio)
        return false;
    const TPage page = folio->Page();
    const TCadrageApercu cadrage = CadrerApercuFolio({page.X, page.Y}, Taille, CouleurFond);
    if (cadrage.Rectangle.X <= 0 || cadrage.Rectangle.Y <= 0)
        return false;
    cv.SetPenColor(clBlack);
    cv.SetBrushColor(clWhite);
    cv.Rectangle(0, 0, cadrage.Rectangle.X, cadrage.Rectangle.Y);
    TParametresDessinSymbole parametres;
    InitCouleursDessinSymbole(parametres);
    parametres.CarreBroche = false;
    // The framing is const, so a copy of its state takes the option's ImagesEcran.
    TEtatDessin etat = cadrage.Etat;
    etat.ImagesEcran = Option.ImagesEcran;
    return DessinerFolioApercu(Schema, Liste, Option, Fe, cv, etat, parametres);
}

} // namespace

bool DessinerApercuFolioCanvas(const TSchema& Schema, TRecordListSch& Liste, const TOptionApercuFolio& Option,
                               int Fe, TPoint Taille, Canvas& cv)
{
    // The canvas form passes grey as the state's background colour, while the image form passes
    // white.
    return DessinerApercu(Schema, Liste, Option, Fe, Taille, cv, GrisApercu);
}

bool DessinerApercuFolioImage(const TSchema& Schema, TRecordListSch& Liste, const TOptionApercuFolio& Option,
                              int Fe, QImage& Image)
{
    // A null image returns false with nothing drawn.
    if (Image.isNull())
        return false;
    Canvas cv(&Image);
    return DessinerApercu(Schema, Liste, Option, Fe, {Image.width(), Image.height()}, cv, clWhite);
}

bool EcrireImageApercuDocument(const TSchema& Schema, const QString& Chemin, QString* Erreur)
{
    // Sheet 0 is taken straight from GetFolio, and only a null result is treated as a document
    // with no sheet.
    const TFolio* premier = Schema.GetFolio(0);
    if (!premier) {
        if (Erreur)
            *Erreur = QStringLiteral("Le schéma n'a aucune feuille.");
        return false;
    }
    const TPoint taille = premier->SetDimCanvasApercu(300);
    // std::max keeps each side at least 1 pixel even when the computed size has a side of 0.
    QImage image(std::max(1, taille.X), std::max(1, taille.Y), QImage::Format_RGB32);
    image.fill(Qt::white);
    TRecordListSch liste;
    TOptionApercuFolio option;
    option.Cartouche = true;
    option.CadreRepere = true;
    // Made as the window closes: a picture still decoding is left out.
    option.ImagesEcran = true;
    // The drawing's result is ignored: when it fails, the white-filled image is still encoded and
    // written.
    DessinerApercuFolioImage(Schema, liste, option, 0, image);
    QByteArray jpeg;
    // The JPEG is encoded into memory first, so the file is written only after encoding has
    // succeeded.
    QBuffer tampon(&jpeg);
    tampon.open(QIODevice::WriteOnly);
    if (!image.save(&tampon, "JPG")) {
        if (Erreur)
            *Erreur = QStringLiteral("Image d'aperçu impossible à coder en JPEG.");
        return false;
    }
    // A picture of a private document is as private as it.
    return EcrireOctetsAtomique(CheminFichierSysteme(Chemin), jpeg, Erreur, Schema.CheminEcriture());
}
