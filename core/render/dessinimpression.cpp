/*
 * Prints one folio of a schema. DessinerFolioImpression first cuts the object list down to that
 * folio, then draws every kind the print filters allow in two passes, graphics first and texts
 * second, so no shape covers a text. ChaqueImpression draws each object in its own
 * DessinerObjetSeul call. CadrerMiseEnPage and CadrerAdapte give the zoom and offsets that place a
 * folio on the page.
 */
#include "core/render/dessinimpression.h"

#include "core/model/document/schema.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/render/connexionsapercu.h"
#include "core/render/dessincourbe.h"
#include "core/render/dessinformes.h"
#include "core/render/dessinsymbole.h"
#include "core/render/dessintexte.h"

#include <algorithm>

namespace {

template <typename T, typename Dessiner>
void ChaqueImpression(const TListObjet& L, Dessiner dessiner)
{
    // The cast relies on each list holding only objects of type T.
    for (TObjet* o : L)
        DessinerObjetSeul([&] { dessiner(*static_cast<const T*>(o)); });
}

// The filter of a drawing with text, by its kind; dimensions have none.
bool DessinAvecTexteImprime(const TDessinDaT& d, const TFiltresImpression& F)
{
    switch (d.Tipe) {
    case dat_fct:
        return F.Fct;
    case dat_flV:
    case dat_flD:
        // A double arrow follows the same FlV filter as a single one.
        return F.FlV;
    case dat_flI:
        return F.FlI;
    default:
        return false;
    }
}

} // namespace

void CocherFiltresImpression(TFiltresImpression& F, bool c)
{
    // Every filter flag is in this list; a flag left out would keep its old value.
    for (bool* b : {&F.Sym, &F.Fil, &F.Tex, &F.Dst, &F.Fct, &F.FlV, &F.FlI, &F.Car, &F.Rep, &F.Crt, &F.Log, &F.Jon,
                    &F.Lab, &F.EnC, &F.Dcb})
        *b = c;
}

bool DessinerFolioImpression(const TSchema& Schema, TRecordListSch& Liste, const TFiltresImpression& F, int Fe,
                             Canvas& cv, const TEtatDessin& E, const TParametresDessinSymbole& P)
{
    // An invalid folio returns false before the list is touched.
    const TFolio* folio = Schema.FolioValide(Fe) ? Schema.GetFolio(Fe) : nullptr;
    if (!folio)
        return false;
    // The caller's list itself is narrowed to the folio.
    Schema.GarderSelonFolio(Liste, Fe);
    const ModeCouleurCanvas mode(cv, E);
    const auto dessinsAvecTexte = [&](TPartieDessin partie) {
        ChaqueImpression<TDessinDaT>(Liste.ListDat, [&](const TDessinDaT& d) {
            if (DessinAvecTexteImprime(d, F))
                DessinerDessinAvecTexte(cv, d, partie, E);
        });
    };
    const auto textes = [&](bool horizontaux) {
        ChaqueImpression<TTexte>(Liste.ListT, [&](const TTexte& t) {
            if (t.IsHorizontal() == horizontaux)
                DessinerTexte(cv, t, TexteAfficheFolio(Schema, t, Fe), E);
        });
    };

    // Graphics.
    if (F.Log)
        ChaqueImpression<TLogoQV>(Liste.ListLo, [&](const TLogoQV& l) { DessinerLogo(cv, l, E); });
    if (F.Dst)
        ChaqueImpression<TDessinDsT>(Liste.ListDst, [&](const TDessinDsT& d) { DessinerDessinSansTexte(cv, d, E); });
    if (F.Dcb)
        ChaqueImpression<TDessinCourbe>(Liste.ListDcb, [&](const TDessinCourbe& c) { DessinerCourbe(cv, c, E); });
    dessinsAvecTexte(pdGraphique);
    // Symbols are drawn twice: their graphics here and their texts in the second pass.
    if (F.Sym)
        ChaqueImpression<TSymbole>(Liste.ListS,
                                   [&](const TSymbole& s) { DessinerSymbole(cv, s, true, true, true, pdGraphique, E, P); });
    if (F.Fil)
        ChaqueImpression<TFilBus>(Liste.ListF, [&](const TFilBus& f) { DessinerFilBusApercu(cv, f, E); });
    if (F.Jon)
        ChaqueImpression<TJonction>(Liste.ListJ, [&](const TJonction& j) { DessinerJonctionApercu(cv, j, E); });
    if (F.EnC)
        ChaqueImpression<TEntreBus>(Liste.ListE, [&](const TEntreBus& b) { DessinerEntreBusApercu(cv, b, E); });
    // Both frames, CH then CG, are drawn here for their graphics and again below for their texts.
    if (F.Rep)
        for (const TCadreRepere* cadre : {&folio->CH, &folio->CG})
            ChaqueImpression<TDessinDsT>(cadre->LDst, [&](const TDessinDsT& d) { DessinerDessinSansTexte(cv, d, E); });
    if (F.Crt) {
        ChaqueImpression<TLogoQV>(folio->LCartoucheLog, [&](const TLogoQV& l) { DessinerLogo(cv, l, E); });
        ChaqueImpression<TDessinDsT>(folio->LCartoucheDst,
                                     [&](const TDessinDsT& d) { DessinerDessinSansTexte(cv, d, E); });
    }

    // Texts.
    dessinsAvecTexte(pdTexteV);
    dessinsAvecTexte(pdTexteH);
    if (F.Lab)
        ChaqueImpression<TLabele>(Liste.ListLa, [&](const TLabele& l) { DessinerLabelApercu(cv, l, E); });
    if (F.Sym)
        ChaqueImpression<TSymbole>(Liste.ListS,
                                   [&](const TSymbole& s) { DessinerSymbole(cv, s, true, true, true, pdTexte, E, P); });
    if (F.Tex) {
        ChaqueImpression<TZoneTexte>(Liste.ListZt, [&](const TZoneTexte& z) { DessinerZoneTexte(cv, z, E); });
        // Non-horizontal texts are drawn first, then the horizontal ones over them.
        textes(false);
        textes(true);
    }
    if (F.Rep)
        for (const TCadreRepere* cadre : {&folio->CH, &folio->CG})
            ChaqueImpression<TTexte>(
                cadre->LTex, [&](const TTexte& t) { DessinerTexte(cv, t, TexteAfficheFolio(Schema, t, Fe), E); });
    if (F.Crt)
        ChaqueImpression<TTexte>(folio->LCartoucheTex, [&](const TTexte& t) {
            // Title-block texts print only when their attribute is visible.
            if (t.IsAttributVisible())
                DessinerTexte(cv, t, TexteAfficheFolio(Schema, t, Fe), E);
        });
    return true;
}

TCadrageImpression CadrerMiseEnPage(double Zoom, int OrigineX, int OrigineY)
{
    TCadrageImpression c;
    c.Zoom = Zoom;
    // 400 units are scaled by the zoom percentage: zoom 50 gives 200, so the offset is the origin
    // less 200.
    const int coin = Round(400 * Zoom / 100);
    c.DecalageX = OrigineX - coin;
    c.DecalageY = OrigineY - coin;
    return c;
}

TCadrageImpression CadrerAdapte(const TFolio& F, int Largeur, int Hauteur, int OrigineX, int OrigineY)
{
    TCadrageImpression c;
    // Each side is at least 1, so the division below never divides by zero.
    const int tx = std::max(1, F.DimTravail.X);
    const int ty = std::max(1, F.DimTravail.Y);
    // This is the largest zoom at which the work area fits both ways: width 2000 over 4000 gives
    // 50, height 1500 over 2000 gives 75, so the zoom is 50.
    c.Zoom = std::min(Largeur * 100.0 / tx, Hauteur * 100.0 / ty);
    // The offset brings the left and top margins plus 400 units, scaled, to the origin.
    c.DecalageX = OrigineX - Round((F.MargeG + 400) * c.Zoom / 100);
    c.DecalageY = OrigineY - Round((F.MargeH + 400) * c.Zoom / 100);
    return c;
}
