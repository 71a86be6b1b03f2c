/*
 * Draws a footprint's parts on a canvas. DessinerEmpreinte chooses which of outline, pads, fields,
 * texts and origin mark to draw, and passes each part a copy of the drawing state whose forced
 * colour is the footprint colour for its placement face. The outline goes to the zone, line and
 * arc drawers. Pads and holes become filled hexagons from CoinsHexagone, and fields and pad
 * numbers are text output. The settings default to the global OptionVueEmpreinte.
 */
#include "core/render/dessinempreinte.h"

#include "core/model/objects/zonedessin.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/render/dessintexte.h"

#include <algorithm>

TOptionVueEmpreinte OptionVueEmpreinte;

namespace {

constexpr TColor CouleurOrigineEmpreinte = 0x808000;

} // namespace

std::array<TPoint, 6> CoinsHexagone(int x, int y, int R)
{
    // 0.86 approximates √3/2, the half-height of a regular hexagon: R 100 gives d 86 and corners
    // (x ± 100, y), (x ± 50, y ± 86).
    const int d = Round(R * 0.86);
    return {TPoint{x - R, y}, TPoint{x - R / 2, y + d}, TPoint{x + R / 2, y + d},
            TPoint{x + R, y},     TPoint{x + R / 2, y - d}, TPoint{x - R / 2, y - d}};
}

void DessinerHexagone(Canvas& ACanvas, int x, int y, int R)
{
    const std::array<TPoint, 6> coins = CoinsHexagone(x, y, R);
    ACanvas.Polygon(std::span<const TPoint>(coins.data(), coins.size()));
}

void DessinerEmpreinte(Canvas& ACanvas, const TComposant& C, bool Tout, bool AvecOrigine, int Partie,
                       const TEtatDessin& E, const TOptionVueEmpreinte& O)
{
    const ModeCouleurCanvas mode(ACanvas, E);
    // This is a copy, so the caller's state keeps its forced colour; a copper-side footprint takes
    // CouleurComposantCu.
    TEtatDessin e = E;
    e.CouleurForcee = C.Divers.Face == fCu ? O.CouleurComposantCu : O.CouleurComposant;
    if (Tout) {
        DessinerContoursEmpreinte(ACanvas, C, e);
        DessinerPastillesEmpreinte(ACanvas, C, e, O);
        DessinerChampsEmpreinte(ACanvas, C, e, O);
        if (C.Divers.TexteVisible)
            DessinerTextesEmpreinte(ACanvas, C, e);
    } else if (Partie == 0 || Partie == 1) {
        DessinerPastillesEmpreinte(ACanvas, C, e, O);
    } else if (Partie == 2 && FaceDansSet(C.Divers.Face, O.FacesContour)) {
        DessinerContoursEmpreinte(ACanvas, C, e);
        DessinerChampsEmpreinte(ACanvas, C, e, O);
    }
    if (AvecOrigine)
        DessinerOrigineEmpreinte(ACanvas, C.Origine, CouleurOrigineEmpreinte, e);
}

void DessinerContoursEmpreinte(Canvas& ACanvas, const TComposant& C, const TEtatDessin& E)
{
    // The casts rely on LZo holding only zones, LCo only contours and LAr only arcs; zones are
    // drawn first, so lines and arcs lie over them.
    for (TObjet* o : C.LZo)
        DessinerZone(ACanvas, *static_cast<const TZoneDessin*>(o), E);
    for (TObjet* o : C.LCo)
        DessinerLigne(ACanvas, *static_cast<const TContour*>(o), E);
    for (TObjet* o : C.LAr)
        DessinerArc(ACanvas, *static_cast<const TArc*>(o), E);
}

void DessinerTextesEmpreinte(Canvas& ACanvas, const TComposant& C, const TEtatDessin& E)
{
    for (TObjet* o : C.LTe) {
        const auto& t = *static_cast<const TTexte*>(o);
        if (E.CouleurPropre) {
            DessinerTexte(ACanvas, t, E);
            continue;
        }
        // In a forced colour the footprint's own texts take it, as its lines
        // do: a copy is drawn, the footprint stays as it is.
        TTexte copie;
        copie.Assign(t);
        copie.Police.Color = E.CouleurForcee;
        DessinerTexte(ACanvas, copie, E);
    }
}

void DessinerChampsEmpreinte(Canvas& ACanvas, const TComposant& C, const TEtatDessin& E, const TOptionVueEmpreinte& O)
{
    if (!O.AfficherChamps)
        return;
    // Champ is indexed 1 to 4 while the option array runs 0 to 3.
    for (int i = 1; i <= 4; ++i)
        if (C.Champ[i].Visible && O.Champs[static_cast<std::size_t>(i - 1)])
            DessinerChampEmpreinte(ACanvas, C.Champ[i], E);
}

void DessinerChampEmpreinte(Canvas& ACanvas, const TChamp& AChamp, const TEtatDessin& E)
{
    const TColor couleur = CouleurSelonMode(AChamp.Police->Color, E);
    const TPoint p = ConvertirPoint(AChamp.Pos, E);
    ACanvas.SetBrushStyle(bsClear);
    // Only an angle of exactly 90 goes through the oriented drawer; any other angle is left to the
    // font that AppliquerPolice sets.
    if (AChamp.Police->Angle == 90) {
        DessinerTexteOriente(ACanvas, p, AChamp.Text, AChamp.AlignH, couleur, AChamp.Police->Haut,
                             AChamp.Police->Style.Valeur(), AChamp.Police->Nom, E);
        return;
    }
    AppliquerPolice(ACanvas, AChamp.Police, E);
    ACanvas.SetFontColor(couleur);
    ACanvas.SetTextAlign(AChamp.AlignH);
    ACanvas.TextOut(p.X, p.Y, AChamp.Text);
}

void DessinerPastillesEmpreinte(Canvas& ACanvas, const TComposant& C, const TEtatDessin& E,
                                const TOptionVueEmpreinte& O)
{
    const TFace placement = C.Divers.Face;
    if (placement == fMixte) {
        for (TObjet* o : C.LPa) {
            const auto* p = static_cast<const TPastille*>(o);
            // Each pad of a mixed footprint is kept when its own faces share any bit with the
            // faces shown.
            if ((p->Face & O.Faces) != 0)
                DessinerPastille(ACanvas, *p, E, O);
        }
        return;
    }
    // Otherwise the pads are drawn all or none: a two-sided footprint needs any face shown, and
    // another placement needs its own face.
    if (!((placement == fCuCo && O.Faces != 0) || FaceDansSet(placement, O.Faces)))
        return;
    for (TObjet* o : C.LPa)
        DessinerPastille(ACanvas, *static_cast<const TPastille*>(o), E, O);
}

void DessinerPastilleHexa(Canvas& ACanvas, TPoint P, const TDimPastille& D, TColor Couleur, const TEtatDessin& E)
{
    // The pen and brush are set in full, so nothing left on the canvas by an earlier drawing
    // changes the hexagon.
    ACanvas.SetPenStyle(psSolid);
    ACanvas.SetPenMode(pmCopy);
    ACanvas.SetPenWidth(1);
    ACanvas.SetPenColor(Couleur);
    ACanvas.SetBrushStyle(bsSolid);
    ACanvas.SetBrushColor(Couleur);
    // The circumradius is half the width L; the height H is not used.
    DessinerHexagone(ACanvas, P.X, P.Y, ConvertirLongueur(D.L / 2.0, E));
}

void DessinerPastille(Canvas& ACanvas, const TPastille& P, const TEtatDessin& E, const TOptionVueEmpreinte& O)
{
    const TPoint pt = ConvertirPoint(P.Pos, E);
    // A face other than these three cases draws no copper, but the hole and the number still
    // follow.
    switch (P.FaceDessin()) {
    case fCu:
        DessinerPastilleHexa(ACanvas, pt, P.DimCu, CouleurSelonMode(O.CouleurPastilleCu, E), E);
        break;
    case fCo:
        DessinerPastilleHexa(ACanvas, pt, P.DimCo, CouleurSelonMode(O.CouleurPastilleCo, E), E);
        break;
    case fCuCo:
        // Identical layers are drawn once in the two-sided colour; otherwise each shown layer is
        // drawn in its own colour, the fCo layer over the fCu one.
        if (P.FaceIdem) {
            DessinerPastilleHexa(ACanvas, pt, P.DimCu, CouleurSelonMode(O.CouleurPastilleCuCo, E), E);
        } else {
            if (FaceDansSet(fCu, O.Faces))
                DessinerPastilleHexa(ACanvas, pt, P.DimCu, CouleurSelonMode(O.CouleurPastilleCu, E), E);
            if (FaceDansSet(fCo, O.Faces))
                DessinerPastilleHexa(ACanvas, pt, P.DimCo, CouleurSelonMode(O.CouleurPastilleCo, E), E);
        }
        break;
    default:
        break;
    }
    if (O.AfficherTrous && (!P.IsCMS() || O.AfficherTrousCMS)) {
        TDimPastille trou = P.DimTP;
        // An off-centre pad shape halves the hole: a hole of 80 × 80 becomes 40 × 40, and only its
        // L sets the hexagon.
        if (FormeExcentree(P.DimCu.Forme) || FormeExcentree(P.DimCo.Forme))
            trou = {P.DimTP.L / 2, P.DimTP.H / 2, P.DimTP.Forme};
        DessinerPastilleHexa(ACanvas, pt, trou, O.CouleurTrou, E);
    }
    if (O.AfficherNumeros) {
        // The number fits the layer drawn: the component side only for a pad
        // on that side alone.
        const TDimPastille& d = P.FaceDessin() == fCo ? P.DimCo : P.DimCu;
        // The text height follows the smaller pad side: L 120 and H 60 give 60 / 1.2 = 50 units
        // before conversion.
        const int a = std::min(d.L, d.H);
        const int hauteur = ConvertirLongueur(a / 1.2, E);
        ACanvas.SetFontName(QStringLiteral("Arial"));
        ACanvas.SetFontStyle(TFontStyles{fsBold});
        ACanvas.SetFontOrientation(0);
        ACanvas.SetFontHeight(HauteurPoliceNonNulle(hauteur));
        ACanvas.SetFontColor(CouleurSelonMode(O.CouleurNumero, E));
        ACanvas.SetBrushStyle(bsClear);
        ACanvas.SetTextAlign(TA_CENTER | TA_TOP);
        // With TA_TOP, moving up half the height centres the number on the pad vertically.
        ACanvas.TextOut(pt.X, pt.Y - hauteur / 2, QString::number(P.Numero));
    }
}

void DessinerOrigineEmpreinte(Canvas& ACanvas, TPoint Point, TColor Couleur, const TEtatDessin& E)
{
    // r is 127 units, so the cross arms span 2r and the circle's box spans r: its diameter is r.
    const int r = ConvertirLongueur(127, E);
    ACanvas.SetPenMode(pmCopy);
    ACanvas.SetPenStyle(psSolid);
    ACanvas.SetPenWidth(2);
    ACanvas.SetPenColor(Couleur);
    const TPoint p = ConvertirPoint(Point, E);
    ACanvas.MoveTo(p.X - r, p.Y);
    ACanvas.LineTo(p.X + r, p.Y);
    ACanvas.MoveTo(p.X, p.Y - r);
    ACanvas.LineTo(p.X, p.Y + r);
    ACanvas.Ellipse(p.X - r / 2, p.Y - r / 2, p.X + r / 2, p.Y + r / 2);
    ACanvas.SetPixel(p.X, p.Y, Couleur);
}
