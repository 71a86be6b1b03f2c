/*
 * Starts from the document's own extent and widens it, symbol by symbol and label by label on the
 * active folio, with boxes measured on one throwaway canvas and merged by UnionTaille. Symbols add
 * their glyph sizes, visible field texts, contact table and location; labels add the frame and the
 * text placed by the shared geometry of geometrierendu. A final range check on the four bounds
 * decides the result.
 */
#include "core/render/etenduedessin.h"

#include "core/foundation/geometry.h"
#include "core/model/document/schema.h"
#include "core/model/objects/labele.h"
#include "core/model/objects/texte.h"
#include "core/model/symbols/broche.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/render/geometrierendu.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

constexpr int LimiteEtendue = 1073741823;

// Bounding box of the points, starting from TailleInitiale, so an empty span returns
// TailleInitiale unchanged.
TTaille BoitePoints(std::span<const TPoint> points)
{
    TTaille t = TailleInitiale;
    for (const TPoint& p : points)
        t = UnionTaille(t, TailleDepuisPoints(p, p));
    return t;
}

// A field's text from its anchor, as the sheet draws it: a turned font reads
// upwards whatever its angle.
TTaille BoiteChamp(Canvas& mesure, const TChamp& champ, const QString& texte)
{
    const int w = LargeurTexte(mesure, texte, *champ.Police);
    const int h = champ.Police->Haut;
    // Any nonzero angle is measured as 90, so a font at 45 degrees gets the upright frame.
    return BoitePoints(CalculerCadreTexte(champ.Police->Angle == 0 ? 0 : 90, champ.AlignH, w, h, champ.Pos));
}

void EtendreParSymbole(Canvas& mesure, const TSymbole& S, TTaille& T)
{
    TTaille t;
    for (const TObjet* o : S.LMd()) {
        static_cast<const TMiniDessin*>(o)->CalculerTaille(t);
        T = UnionTaille(T, t);
    }
    // Fields 1 through 8 only; a hidden or empty field adds nothing.
    for (int i = 1; i <= 8; ++i) {
        const TChamp& champ = S.Champ[i];
        if (!champ.Visible || champ.Text.isEmpty())
            continue;
        // Field 1 of a symbol with a gate is measured with the active gate's text appended.
        const QString texte = i == 1 && S.HasPorte() ? champ.Text + S.TextePorteActive() : champ.Text.toString();
        T = UnionTaille(T, BoiteChamp(mesure, champ, texte));
    }
    // A master's contact table, as far as its own extent takes it.
    if (S.IsMaitre()) {
        S.CalculerTaille_AvecTabRefC(t);
        T = UnionTaille(T, t);
    }
    // Visibility is read from VueArmoireHorsPlaces, while the text and position come from
    // VueArmoire.
    if (S.VueArmoireHorsPlaces().Localisation.Visible) {
        const TChamp localisation = S.VueArmoire().Localisation;
        if (!localisation.Text.isEmpty())
            T = UnionTaille(T, BoiteChamp(mesure, localisation, localisation.Text));
    }
}

// A label's frame and text, laid out as the sheet lays them out, at one
// canvas unit per model unit.
void EtendreParLabel(Canvas& mesure, const TLabele& L, TTaille& T)
{
    TTaille t;
    L.CalculerTaille(t);
    T = UnionTaille(T, t);
    // Font height is three quarters of the label's Haut, rounded: Haut 12 gives 9.
    const int hauteurPolice = Round(L.Police.Haut * 3.0 / 4);
    mesure.SetFontName(L.Police.Nom);
    mesure.SetFontStyle(L.Police.Style);
    mesure.SetFontOrientation(0);
    mesure.SetFontHeight(hauteurPolice);
    const int largeur = mesure.TextWidth(L.Text);
    // v is half the font height and v / 2 its half again: with height 9, v is 4 and the stub is 2.
    const int v = hauteurPolice / 2;
    const TTraces contour = ContourLabel(L.Tipe, L.Pos(), v, v / 2, largeur);
    for (const TPolyligne& ligne : contour.Span())
        T = UnionTaille(T, BoitePoints(ligne.Span()));
    // The text box uses the measured text height, not the font height, for its own half and
    // quarter.
    const int hauteur = mesure.TextHeight(L.Text);
    const int f = hauteur / 2;
    // A label type without a text place adds no text box.
    if (const auto place = PlaceTexteLabel(L.Tipe, L.Pos(), f, f / 2, hauteur))
        T = UnionTaille(T, BoitePoints(CalculerCadreTexte(0, place->Alignement, largeur, hauteur, place->Position)));
}

bool DansLimitesEtendue(int v)
{
    // Inclusive range in either sign.
    return v >= -LimiteEtendue && v <= LimiteEtendue;
}

} // namespace

bool CalculerEtendueDessinee(const TSchema& Schema, TTaille& T, bool IgnorerD)
{
    if (!Schema.CalculerTaille(T, IgnorerD))
        return false;
    const int fa = Schema.Dive.FActif;
    Canvas mesure;
    for (const TObjet* o : Schema.ListS) {
        const auto* s = static_cast<const TSymbole*>(o);
        if (s->Folio() == fa)
            EtendreParSymbole(mesure, *s, T);
    }
    for (const TObjet* o : Schema.ListLa) {
        const auto* l = static_cast<const TLabele*>(o);
        if (l->Folio() == fa)
            EtendreParLabel(mesure, *l, T);
    }
    // A true from CalculerTaille still becomes false when any merged bound leaves the range.
    return DansLimitesEtendue(T.Xmin) && DansLimitesEtendue(T.Ymin) && DansLimitesEtendue(T.Xmax) &&
           DansLimitesEtendue(T.Ymax);
}
