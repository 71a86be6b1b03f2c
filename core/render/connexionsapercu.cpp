#include "core/render/connexionsapercu.h"

#include "core/foundation/options.h"
#include "core/model/objects/entrebus.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/labele.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/render/geometrierendu.h"
#include "core/render/traitsapercu.h"

void DessinerFilBusApercu(Canvas& cv, const TFilBus& F, const TEtatDessin& E)
{
    if (F.IsFil())
        StyloPleinApercu(cv, OptionCAO.Couleur[5], QuartMillimetre(E), E);
    else if (F.IsBus())
        StyloPleinApercu(cv, OptionCAO.Couleur[9], DemiMillimetre(E), E);
    else
        return;
    const TPoint a = ConvertirPoint(F.A1, E);
    const TPoint b = ConvertirPoint(F.A2, E);
    cv.MoveTo(a.X, a.Y);
    cv.LineTo(b.X, b.Y);
}

void DessinerJonctionApercu(Canvas& cv, const TJonction& J, const TEtatDessin& E)
{
    StyloPleinApercu(cv, OptionCAO.Couleur[6], 1, E);
    cv.SetBrushStyle(bsSolid);
    cv.SetBrushColor(cv.PenColor());
    const int r = E.JonctionMultiplier ? Round(E.Zoom * E.JonctionCoef / 2) : Round(E.Zoom / 2);
    const TPoint c = ConvertirPoint(J.Pos(), E);
    cv.Ellipse(c.X - r, c.Y - r, c.X + r, c.Y + r);
}

void DessinerEntreBusApercu(Canvas& cv, const TEntreBus& B, const TEtatDessin& E)
{
    StyloPleinApercu(cv, OptionCAO.Couleur[9], QuartMillimetre(E), E);
    const TPoint a1 = ConvertirPoint(B.A1, E);
    const TPoint a2 = ConvertirPoint(B.A2, E);
    const int d = Round(B.Taille * E.Zoom / 2);
    TPoint coude;
    switch (B.Sens) {
    case TSens::haut: coude = {a1.X, a2.Y + d}; break;
    case TSens::bas: coude = {a1.X, a2.Y - d}; break;
    case TSens::droite: coude = {a2.X - d, a1.Y}; break;
    case TSens::gauche: coude = {a2.X + d, a1.Y}; break;
    default: return;
    }
    cv.MoveTo(a1.X, a1.Y);
    cv.LineTo(coude.X, coude.Y);
    cv.LineTo(a2.X, a2.Y);

    AppliquerPolice(cv, B.Police, E);
    cv.SetBrushStyle(bsClear);
    cv.SetTextAlign(TA_LEFT | TA_TOP);
    const int h = ConvertirLongueur(B.Police.Haut, E);
    const bool tourne = B.Police.Angle != 0;
    // On a vertical entry the name is written turned at one point, or upright at another.
    const auto ecrireVertical = [&](TPoint pTourne, TPoint pDroit) {
        if (tourne)
            DessinerTexteOriente(cv, pTourne, B.Text, 0, CouleurSelonMode(B.Police.Color, E), B.Police.Haut,
                                 B.Police.Style.Valeur(), B.Police.Nom, E);
        else
            cv.TextOut(pDroit.X, pDroit.Y, B.Text);
    };
    switch (B.Sens) {
    case TSens::haut: ecrireVertical({a1.X - h, a1.Y - d}, {a1.X, a2.Y + d}); break;
    case TSens::bas: ecrireVertical({a1.X - h, a2.Y - d}, {a1.X, a1.Y + d}); break;
    case TSens::droite: cv.TextOut(a1.X + d, a1.Y - h, B.Text); break;
    case TSens::gauche: cv.TextOut(a2.X + d, a1.Y - h, B.Text); break;
    default: break;
    }
}

void DessinerLabelApercu(Canvas& cv, const TLabele& L, const TEtatDessin& E)
{
    cv.SetBrushStyle(bsClear);
    const int t = ConvertirLongueur(L.Police.Haut * 3.0 / 4, E);
    cv.SetFontName(L.Police.Nom);
    cv.SetFontStyle(L.Police.Style);
    cv.SetFontOrientation(0);
    cv.SetFontHeight(HauteurPoliceNonNulle(Round(L.Police.Haut * 3.0 * E.FacteurHauteurPolice / 4 * E.Zoom / 100)));
    const int v = t / 2;
    const int q = v / 2;
    StyloPleinApercu(cv, L.Police.Color, QuartMillimetre(E), E);
    const TPoint p = ConvertirPoint(L.Pos(), E);
    const TTraces contour = ContourLabel(L.Tipe, p, v, q, cv.TextWidth(L.Text));
    for (const TPolyligne& l : contour.Span())
        cv.Polyline(l.Span());

    cv.SetFontColor(CouleurSelonMode(L.Police.Color, E));
    const int hauteur = cv.TextHeight(L.Text);
    const int f = hauteur / 2;
    const auto place = PlaceTexteLabel(L.Tipe, p, f, f / 2, hauteur);
    if (!place)
        return;
    cv.SetTextAlign(place->Alignement | TA_TOP);
    cv.TextOut(place->Position.X, place->Position.Y, L.Text);
}
