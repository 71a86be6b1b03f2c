#include "core/render/dessintexte.h"

#include "core/foundation/handdrawn.h"
#include "core/model/texte.h"
#include "core/model/zonetexte.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/render/etatdessin.h"

namespace {

TColor CouleurTexte(TColor couleur)
{
    switch (EtatDessin.ModeCouleur) {
    case mcNoirBlanc:
        return clBlack;
    case mcGris:
        return CouleurEnGris(couleur);
    default:
        return couleur;
    }
}

// The font of a text or a zone at the state's zoom; the caller sets the orientation.
void PreparerPolice(Canvas& ACanvas, const TPolice& police)
{
    ACanvas.SetBrushStyle(bsClear);
    ACanvas.SetFontColor(CouleurTexte(police.Color));
    ACanvas.SetFontName(police.Nom);
    ACanvas.SetFontStyle(police.Style);
    ACanvas.SetFontHeight(
        SigneHauteurPolice(Round(police.Haut * EtatDessin.Zoom * EtatDessin.FacteurHauteurPolice / 100)));
}

} // namespace

void DessinerTexte(Canvas& ACanvas, const TTexte& ATexte)
{
    const TPoint p = ConvertirPoint(ATexte.Pos);
    PreparerPolice(ACanvas, ATexte.Police);
    ACanvas.SetFontOrientation(MulChecked(ATexte.Police.Angle, 10));
    ACanvas.SetTextAlign(ATexte.AlignH);
    ACanvas.TextOut(p.X, p.Y, ATexte.Text[0]);
}

void DessinerZoneTexte(Canvas& ACanvas, const TZoneTexte& AZone)
{
    const TPoint p = ConvertirPoint(AZone.Pos);
    PreparerPolice(ACanvas, AZone.Police);
    ACanvas.SetFontOrientation(0);
    ACanvas.SetTextAlign(AZone.AlignH);
    const int pas = Round(AZone.Police.Haut * EtatDessin.Zoom / 100);
    for (int d = 0; d < AZone.Line.size(); ++d)
        ACanvas.TextOut(p.X, AddChecked(p.Y, MulChecked(d, pas)), AZone.Line[d]);
}
