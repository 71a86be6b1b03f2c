// The symbol canvas renderer: graphics and texts passes, pins, glyphs and the
// marker cross. The contact table is in dessinrefcroise.cpp, the thumbnail in
// apercusymbole.cpp.

#include "core/render/dessinsymbole.h"

#include "core/foundation/policesignes.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonedessin.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/render/dessincourbe.h"
#include "core/render/dessintexte.h"
#include "core/render/geometrierendu.h"
#include "core/render/traitsapercu.h"

// Defined in dessinrefcroise.cpp; it is called only for masters, from the texts pass.
void DessinerTableRefCroise(Canvas& cv, const TSymbole& S, const TEtatDessin& E);

namespace {

// The alignment of a pin name by the pin's direction, turned or not.
int AlignementNomBroche(TSens sens, bool tourne)
{
    // A turned name runs upwards, so the alignment chosen for it applies along the vertical line.
    switch (sens) {
    case TSens::haut: return tourne ? TA_RIGHT : TA_CENTER;
    case TSens::bas: return tourne ? TA_LEFT : TA_CENTER;
    case TSens::droite: return tourne ? TA_CENTER : TA_RIGHT;
    case TSens::gauche: return tourne ? TA_CENTER : TA_LEFT;
    default: return TA_LEFT;
    }
}

// The bar over a negated pin's name, as long as the name, along its anchor.
void SurlignerNomBroche(Canvas& cv, const TBroche& B, TPoint p, int alignement, bool tourne, const TEtatDessin& E)
{
    // The width is measured in the name's own font, so the bar matches the drawn text. With a
    // centred name of width 60 the bar runs from X-30 to X+30; a right-aligned name ends at the
    // anchor; a left-aligned one starts there.
    AppliquerPolice(cv, B.PoliceNom(), E);
    const int w = cv.TextWidth(B.Nom());
    StyloPleinApercu(cv, B.PoliceNom().Color, QuartMillimetre(E), E);
    TPoint a = p;
    TPoint b = p;
    if (!tourne) {
        if (alignement == TA_CENTER) {
            a.X = p.X - w / 2;
            b.X = p.X + w / 2;
        } else if (alignement == TA_RIGHT)
            a.X = p.X - w;
        else
            b.X = p.X + w;
    } else {
        // A turned text reads upwards: its start is below its anchor.
        if (alignement == TA_CENTER) {
            a.Y = p.Y + w / 2;
            b.Y = p.Y - w / 2;
        } else if (alignement == TA_RIGHT)
            a.Y = p.Y + w;
        else
            b.Y = p.Y - w;
    }
    cv.MoveTo(a.X, a.Y);
    cv.LineTo(b.X, b.Y);
}

// A name whose font has any non-zero angle goes through the oriented drawing. Only the negat and
// neglc kinds get the bar over the name.
void DessinerNomBroche(Canvas& cv, const TBroche& B, const TEtatDessin& E)
{
    const TPoint p = ConvertirPoint(B.PosNom(), E);
    cv.SetBrushStyle(bsClear);
    const bool tourne = B.PoliceNom().Angle != 0;
    const int alignement = AlignementNomBroche(B.Sens(), tourne);
    if (tourne)
        DessinerTexteOriente(cv, p, B.Nom(), alignement, CouleurSelonMode(B.PoliceNom().Color, E), B.PoliceNom().Haut,
                             B.PoliceNom().Style.Valeur(), B.PoliceNom().Nom, E);
    else {
        AppliquerPolice(cv, B.PoliceNom(), E);
        cv.SetTextAlign(alignement | TA_TOP);
        cv.TextOut(p.X, p.Y, B.Nom());
    }
    if (B.Genre() == TGenreBroche::negat || B.Genre() == TGenreBroche::neglc)
        SurlignerNomBroche(cv, B, p, alignement, tourne, E);
}

// An unturned number is always left-aligned at its anchor. A turned one is passed alignment 0.
void DessinerNumeroBroche(Canvas& cv, const TBroche& B, const TEtatDessin& E)
{
    const TPoint p = ConvertirPoint(B.PosNum(), E);
    cv.SetBrushStyle(bsClear);
    if (B.PoliceNum().Angle != 0) {
        DessinerTexteOriente(cv, p, B.Num(), 0, CouleurSelonMode(B.PoliceNum().Color, E), B.PoliceNum().Haut,
                             B.PoliceNum().Style.Valeur(), B.PoliceNum().Nom, E);
        return;
    }
    AppliquerPolice(cv, B.PoliceNum(), E);
    cv.SetTextAlign(TA_LEFT | TA_TOP);
    cv.TextOut(p.X, p.Y, B.Num());
}

// With no symbol given, every pin, name and number is shown, and the size is 4. A symbol can hide
// its supply pins, names and numbers.
void DessinerBroche(Canvas& cv, const TBroche& B, const TSymbole* S, const TEtatDessin& E,
                    const TParametresDessinSymbole& P)
{
    const bool alim = S ? S->Divers.AfficherBrocheAlim : true;
    if (B.Genre() == TGenreBroche::alim && !alim)
        return;
    const int t = S ? S->Divers.Taille : 4;
    // A typed pin gets a half-millimetre pen and a prNone pin a quarter-millimetre pen. The brush
    // takes the pen colour so that the end square is filled.
    const int largeur = B.TypeP() == TTypeBrocheP::prNone ? QuartMillimetre(E) : DemiMillimetre(E);
    StyloPleinApercu(cv, P.CouleurBroche, largeur, E);
    cv.SetBrushStyle(bsSolid);
    cv.SetBrushColor(cv.PenColor());
    const TPoint c = ConvertirPoint(B.Pos, E);
    if (P.CarreBroche) {
        // Half-side t·Zoom/8. The +1 on the right and bottom edges widens the square by one pixel
        // there; at t = 4 and Zoom = 4, m is 2.
        const int m = Round(t * E.Zoom / 8);
        cv.Rectangle(c.X - m, c.Y - m, c.X + m + 1, c.Y + m + 1);
    }
    const int l = ConvertirLongueur(B.Long(), E);
    // r and k scale with the size: t·Zoom/2 and 3t·Zoom/8, which are 8 and 6 at t = 4 and Zoom =
    // 4. They go to TraitsBroche together with the negation flag (negat, neglc) and the clock flag
    // (clock, neglc).
    const int r = Round(t * E.Zoom / 2);
    const int k = Round(3 * t * E.Zoom / 8);
    const bool negation = B.Genre() == TGenreBroche::negat || B.Genre() == TGenreBroche::neglc;
    const bool horloge = B.Genre() == TGenreBroche::clock || B.Genre() == TGenreBroche::neglc;
    const TTraces traits = TraitsBroche(B.Sens(), c, l, negation, B.IsSortie(), r, horloge, k);
    for (const TPolyligne& trait : traits.Span())
        cv.Polyline(trait.Span());
    if ((S ? S->Divers.AfficherNomBroche : true) && !B.Nom().isEmpty())
        DessinerNomBroche(cv, B, E);
    if ((S ? S->Divers.AfficherNumeroBroche : true) && !B.Num().isEmpty())
        DessinerNumeroBroche(cv, B, E);
}

void DessinerMiniDessin(Canvas& cv, const TMiniDessin& M, const TEtatDessin& E, const TParametresDessinSymbole& P)
{
    StyloPleinApercu(cv, P.CouleurMiniDessin, QuartMillimetre(E), E);
    cv.SetBrushStyle(bsClear);
    const TPoint p = ConvertirPoint(M.Pos, E);
    const int s = ConvertirLongueur(M.Taille.Y, E);
    // A text glyph is written in the special font, its height taken from the glyph's height. It is
    // not rotated, whatever the fonts set before it.
    if (M.Dessin == mdTexte) {
        cv.SetFontName(NomPoliceSpeciale);
        cv.SetFontStyle({});
        cv.SetFontOrientation(0);
        cv.SetFontColor(cv.PenColor());
        cv.SetFontHeight(SigneHauteurPolice(Round(E.FacteurHauteurPolice * s), E));
        cv.SetTextAlign(TA_LEFT | TA_TOP);
        cv.TextOut(p.X, p.Y, M.Text);
        return;
    }
    // A tenth of the size, not truncated: the glyph keeps its size whatever the zoom.
    const double u = s / 10.0;
    const TTraces traits = TraitsMiniDessin(M.Dessin, p, u);
    for (const TPolyligne& l : traits.Span())
        cv.Polyline(l.Span());
    if (M.Dessin == mdAna) {
        // mdAna adds half a circle to its strokes: the box is p to p + 10u, and the arc runs
        // counter-clockwise from the box's right midpoint to its left midpoint.
        const int d10 = Round(10 * u), d5 = Round(5 * u);
        cv.SetArcDirection(adCounterClockwise);
        cv.Arc(p.X, p.Y, p.X + d10, p.Y + d10, p.X + d10, p.Y + d5, p.X, p.Y + d5);
    } else if (M.Dessin == mdInfini) {
        for (const auto& e : EllipsesMiniDessin(p, u))
            cv.Ellipse(e[0], e[1], e[2], e[3]);
    }
}

void DessinerImageSymbole(Canvas& cv, const TSymbole& S, const TEtatDessin& E)
{
    // The picture is drawn only when it is present, visible and loaded, and it goes through the
    // logo drawing marked as a valid file.
    if (!S.ImageSVG().Present || !S.ImageSVG().Visible || !S.ImageSVG().SVG)
        return;
    TLogoADessiner image;
    image.FichierValide = true;
    image.Pos = S.ImageSVG().Pos;
    image.L = S.ImageSVG().L;
    image.H = S.ImageSVG().H;
    image.Prop_Garder = S.ImageSVG().Prop_Garder;
    image.TypeGraphique = 3;
    image.Svg = S.ImageSVG().SVG->Contenu();
    DessinerLogo(cv, image, E);
}

// The graphics are drawn in this order: fills, zones, outlines, arcs, curves, glyphs, visible
// texts, pins, and the SVG picture last, so the picture covers whatever lies under it. The fills
// are drawn only when asked for and when the cabinet view shows them.
void DessinerGraphiques(Canvas& cv, const TSymbole& S, bool AvecFond, const TEtatDessin& E,
                        const TParametresDessinSymbole& P)
{
    if (AvecFond && S.VueArmoireHorsPlaces().FondVisible)
        for (TObjet* o : S.LFs())
            DessinerZone(cv, *static_cast<const TZoneDessin*>(o), E);
    for (TObjet* o : S.LZo())
        DessinerZone(cv, *static_cast<const TZoneDessin*>(o), E);
    for (const TContour& c : S.Contours())
        DessinerLigne(cv, c, E);
    for (TObjet* o : S.LAr())
        DessinerArc(cv, *static_cast<const TArc*>(o), E);
    for (TObjet* o : S.LCb()) {
        // A curve is copied into a TDessinCourbe through its base Assign, because DessinerCurbe
        // draws that type, not the stored TCourbe.
        TDessinCourbe courbe;
        courbe.TCustomCourbe::Assign(*static_cast<const TCourbe*>(o));
        DessinerCourbe(cv, courbe, E);
    }
    for (TObjet* o : S.LMd())
        DessinerMiniDessin(cv, *static_cast<const TMiniDessin*>(o), E, P);
    for (TObjet* o : S.LTe()) {
        const auto* t = static_cast<const TTexte*>(o);
        if (t->IsVisible())
            DessinerTexte(cv, *t, E);
    }
    for (TObjet* o : S.LBr)
        DessinerBroche(cv, *static_cast<const TBroche*>(o), &S, E, P);
    DessinerImageSymbole(cv, S, E);
}

void DessinerChamp(Canvas& cv, const TSymbole& S, int i, const TEtatDessin& E)
{
    // Field 1 also carries the text of the active gate when the symbol has gates. Every other
    // field shows its text unchanged.
    const TChamp& champ = S.Champ[i];
    cv.SetBrushStyle(bsClear);
    const TPoint p = ConvertirPoint(champ.Pos, E);
    // The name carries the gate in use, as on the sheet.
    const QString texte = i == 1 && S.HasPorte() ? champ.Text + S.TextePorteActive() : champ.Text.toString();
    // A field with a turned font reads upwards, as on the sheet, whatever its angle.
    if (champ.Police->Angle != 0) {
        DessinerTexteOriente(cv, p, texte, champ.AlignH, CouleurSelonMode(champ.Police->Color, E), champ.Police->Haut,
                             champ.Police->Style.Valeur(), champ.Police->Nom, E);
        return;
    }
    AppliquerPolice(cv, champ.Police, E);
    cv.SetTextAlign(champ.AlignH | TA_TOP);
    cv.TextOut(p.X, p.Y, texte);
}

// Only an angle of exactly 90 is drawn turned. Any other angle is drawn horizontally, because
// AppliquerPolice sets the orientation to 0.
void DessinerLocalisation(Canvas& cv, const TChamp& champ, const TEtatDessin& E)
{
    const TPoint p = ConvertirPoint(champ.Pos, E);
    cv.SetBrushStyle(bsClear);
    if (champ.Police->Angle == 90) {
        DessinerTexteOriente(cv, p, champ.Text, champ.AlignH, CouleurSelonMode(champ.Police->Color, E),
                             champ.Police->Haut, champ.Police->Style.Valeur(), champ.Police->Nom, E);
        return;
    }
    AppliquerPolice(cv, champ.Police, E);
    cv.SetTextAlign(champ.AlignH | TA_TOP);
    cv.TextOut(p.X, p.Y, champ.Text);
}

void DessinerTextes(Canvas& cv, const TSymbole& S, bool AvecChamps, bool AvecRefCroise, const TEtatDessin& E)
{
    if (AvecChamps) {
        // Fields 1 to 8 only; index 0 is never drawn here.
        for (int i = 1; i <= 8; ++i)
            if (S.Champ[i].Visible)
                DessinerChamp(cv, S, i, E);
        // Visibility is read from the symbol's out-of-place cabinet view, while the text and
        // position come from VueArmoire().
        if (S.VueArmoireHorsPlaces().Localisation.Visible)
            DessinerLocalisation(cv, S.VueArmoire().Localisation, E);
    }
    if (S.IsMaitre() && AvecRefCroise)
        DessinerTableRefCroise(cv, S, E);
}

} // namespace

void DessinerSymbole(Canvas& cv, const TSymbole& S, bool AvecChamps, bool AvecRefCroise, bool AvecFond,
                     TPartieDessin Partie, const TEtatDessin& E, const TParametresDessinSymbole& P)
{
    // Holds the state's colour mode on the canvas for the whole draw and restores the canvas's
    // previous mode when the function returns.
    const ModeCouleurCanvas mode(cv, E);
    switch (Partie) {
    case pdTout:
        DessinerGraphiques(cv, S, AvecFond, E, P);
        DessinerTextes(cv, S, AvecChamps, AvecRefCroise, E);
        break;
    case pdTexte:
        DessinerTextes(cv, S, AvecChamps, AvecRefCroise, E);
        break;
    case pdGraphique:
        DessinerGraphiques(cv, S, AvecFond, E, P);
        break;
    default:
        break;
    }
}

void DessinerCroix(Canvas& cv, TPoint P, TColor Couleur, const TEtatDessin& E)
{
    // The half-arm is √2 times the canvas length of one zoom unit: at Zoom 10, v = 14 and q = 3.
    // The pen is 2 pixels wide and takes the colour as given, without the colour mode.
    const int v = Round(1.4142135623730951 * E.Zoom);
    const TPoint c = ConvertirPoint(P, E);
    cv.SetPenStyle(psSolid);
    cv.SetPenMode(pmCopy);
    cv.SetPenWidth(2);
    cv.SetPenColor(Couleur);
    cv.SetBrushStyle(bsClear);
    cv.MoveTo(c.X, c.Y + v);
    cv.LineTo(c.X, c.Y - v);
    cv.MoveTo(c.X - v, c.Y);
    cv.LineTo(c.X + v, c.Y);
    const int q = v / 4;
    cv.Rectangle(c.X - q, c.Y - q, c.X + q + 1, c.Y + q + 1);
}
