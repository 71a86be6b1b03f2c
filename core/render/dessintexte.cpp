#include "core/render/dessintexte.h"

#include "core/foundation/handdrawn.h"
#include "core/model/document/schema.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonetexte.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/render/etatdessin.h"

#include <limits>

namespace {

TColor CouleurTexte(TColor couleur, const TEtatDessin& E)
{
    switch (E.ModeCouleur) {
    case mcNoirBlanc:
        return clBlack;
    case mcGris:
        return CouleurEnGris(couleur);
    default:
        return couleur;
    }
}

// The font of a text or a zone at the state's zoom; the caller sets the orientation.
void PreparerPolice(Canvas& ACanvas, const TPolice& police, const TEtatDessin& E)
{
    ACanvas.SetBrushStyle(bsClear);
    ACanvas.SetFontColor(CouleurTexte(police.Color, E));
    ACanvas.SetFontName(police.Nom);
    ACanvas.SetFontStyle(police.Style);
    ACanvas.SetFontHeight(
        SigneHauteurPolice(Round(police.Haut * E.Zoom * E.FacteurHauteurPolice / 100), E));
}

} // namespace

void DessinerTexte(Canvas& ACanvas, const TTexte& ATexte, const TEtatDessin& E)
{
    DessinerTexte(ACanvas, ATexte, ATexte.Text[0], E);
}

void DessinerTexte(Canvas& ACanvas, const TTexte& ATexte, const QString& Texte, const TEtatDessin& E)
{
    const TPoint p = ConvertirPoint(ATexte.Pos, E);
    PreparerPolice(ACanvas, ATexte.Police, E);
    ACanvas.SetFontOrientation(MulChecked(ATexte.Police.Angle, 10));
    ACanvas.SetTextAlign(ATexte.AlignH);
    ACanvas.TextOut(p.X, p.Y, Texte);
}

QString TexteAfficheFolio(const TSchema& Schema, const TTexte& ATexte, int Fe)
{
    return ATexte.IndexChamp == -1 ? ATexte.Text[0] : Schema.TexteChampDyn(ATexte, ATexte.IndexChamp, Fe);
}

void DessinerZoneTexte(Canvas& ACanvas, const TZoneTexte& AZone, const TEtatDessin& E)
{
    const TPoint p = ConvertirPoint(AZone.Pos, E);
    PreparerPolice(ACanvas, AZone.Police, E);
    ACanvas.SetFontOrientation(0);
    ACanvas.SetTextAlign(AZone.AlignH);
    const int pas = Round(AZone.Police.Haut * E.Zoom / 100);
    // The lines run one way: once one is past the coordinates, so are the
    // others (a hostile zone of thousands of lines of the largest font).
    for (int d = 0; d < AZone.Line.size(); ++d) {
        const qint64 y = qint64(p.Y) + qint64(d) * pas;
        if (y < std::numeric_limits<int>::min() || y > std::numeric_limits<int>::max())
            break;
        ACanvas.TextOut(p.X, static_cast<int>(y), AZone.Line[d]);
    }
}
