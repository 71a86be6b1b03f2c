// The symbol renderer of the block pictures and the sheet thumbnails.

#include "core/render/dessinsymbole.h"

#include "core/model/symbole.h"
#include "core/model/texte.h"
#include "core/model/zonedessin.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/render/dessincourbe.h"
#include "core/render/dessintexte.h"
#include "core/render/geometrierendu.h"
#include "core/render/traitsapercu.h"

namespace {

void DessinerTexteSeul(Canvas& cv, TPoint pos, const QString& texte, int alignement, const TPolice& police,
                       const TEtatDessin& E)
{
    DessinerTexte(cv, TTexte(0, pos, texte, QString(), alignement, police), E);
}

void DessinerBroche(Canvas& cv, const TBroche& B, const TSymbole& S, const TEtatDessin& E,
                    const TParametresDessinSymbole& P)
{
    if (B.Genre == TGenreBroche::alim && !S.Divers.AfficherBrocheAlim)
        return;
    const int largeur = B.TypeP == TTypeBrocheP::prNone ? QuartMillimetre(E) : DemiMillimetre(E);
    StyloPleinApercu(cv, P.CouleurBroche, largeur, E);
    cv.SetBrushStyle(bsSolid);
    cv.SetBrushColor(cv.PenColor());
    const int t = S.Divers.Taille;
    const TPoint c = ConvertirPoint(B.Pos, E);
    if (P.CarreBroche) {
        const int m = Round(t * E.Zoom / 8);
        cv.Rectangle(c.X - m, c.Y - m, c.X + m + 1, c.Y + m + 1);
    }
    const int l = ConvertirLongueur(B.Long, E);
    const int r = Round(t * E.Zoom / 2);
    const int k = Round(3 * t * E.Zoom / 8);
    const bool negation = B.Genre == TGenreBroche::negat || B.Genre == TGenreBroche::neglc;
    const bool horloge = B.Genre == TGenreBroche::clock || B.Genre == TGenreBroche::neglc;
    const TTraces traits = TraitsBroche(B.Sens, c, l, negation, B.IsSortie(), r, horloge, k);
    if (traits.Nombre == 0)
        return;
    for (const TPolyligne& trait : traits.Span())
        cv.Polyline(trait.Span());
    if (S.Divers.AfficherNomBroche && !B.Nom.isEmpty())
        DessinerTexteSeul(cv, B.PosNom, B.Nom, TA_LEFT, B.PoliceNom, E);
    if (S.Divers.AfficherNumeroBroche && !B.Num.isEmpty())
        DessinerTexteSeul(cv, B.PosNum, B.Num, TA_LEFT, B.PoliceNum, E);
}

} // namespace

void DessinerSymbole(Canvas& cv, const TSymbole& S, const TEtatDessin& E, const TParametresDessinSymbole& P)
{
    if (S.VueArmoire.FondVisible)
        for (TObjet* o : S.LFs)
            DessinerZone(cv, *static_cast<const TZoneDessin*>(o), E);
    for (TObjet* o : S.LZo)
        DessinerZone(cv, *static_cast<const TZoneDessin*>(o), E);
    for (TObjet* o : S.LCo)
        DessinerLigne(cv, *static_cast<const TContour*>(o), E);
    for (TObjet* o : S.LAr)
        DessinerArc(cv, *static_cast<const TArc*>(o), E);
    for (TObjet* o : S.LCb) {
        TDessinCourbe courbe;
        courbe.TCustomCourbe::Assign(*static_cast<const TCourbe*>(o));
        DessinerCourbe(cv, courbe, E);
    }
    for (TObjet* o : S.LTe) {
        const auto* t = static_cast<const TTexte*>(o);
        if (t->IsVisible())
            DessinerTexte(cv, *t, E);
    }
    for (TObjet* o : S.LBr)
        DessinerBroche(cv, *static_cast<const TBroche*>(o), S, E, P);
    if (S.ImageSVG.Present && S.ImageSVG.Visible && S.ImageSVG.SVG) {
        TLogoADessiner image;
        image.FichierValide = true;
        image.Pos = S.ImageSVG.Pos;
        image.L = S.ImageSVG.L;
        image.H = S.ImageSVG.H;
        image.Prop_Garder = S.ImageSVG.Prop_Garder;
        image.TypeGraphique = 3;
        image.Svg = S.ImageSVG.SVG->Contenu();
        DessinerLogo(cv, image, E);
    }
    for (int i = 1; i <= 8; ++i) {
        const TChamp& champ = S.Champ[i];
        if (champ.Visible)
            DessinerTexteSeul(cv, champ.Pos, champ.Text, champ.AlignH, champ.Police, E);
    }
}

