// The contact table drawn under a master symbol: its rows, taken from the
// placed slaves or, before any is placed, from the contacts' terminals, and
// its axis, rule and frame.

#include "core/model/symbols/symbole.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/render/dessinsymbole.h"

#include <algorithm>

// Declared here as well as in dessinsymbole.cpp, which calls it from its texts pass; this file
// holds the definition.
void DessinerTableRefCroise(Canvas& cv, const TSymbole& S, const TEtatDessin& E);

namespace {

// Row counters of the two columns. Ajouter raises the counter of the chosen column before
// appending, so ranks start at 1 and row 0 stays free for the NO and NC headings: adding NO, NC,
// NO gives ranks 1, 1 and 2.
struct TColonnesRefCroise {
    int NO = 0;
    int NC = 0;

    void Ajouter(TTableRefCroise& t, bool nc, const QString& texte)
    {
        int& rang = nc ? NC : NO;
        rang = AddChecked(rang, 1);
        t.Lignes.append({nc, rang, texte});
    }
};

// One text per row of a reference: its contacts when it has several, else itself.
template <typename F>
void ParcourirRefCroise(const TRefCroise& R, bool place, F&& ligne)
{
    // Several contacts give one row each, showing the contact's Position when the reference is
    // placed and its Borne when not. A lone contact gives its Borne only while unplaced; no
    // contact, or a placed lone contact, falls back to the slave's own type and Position.
    const int n = R.Contacts.LCt.Count();
    if (n > 1) {
        for (int i = 0; i < n; ++i) {
            const TContact* c = R.GetContact(i);
            ligne(c->TypNoNc, place ? c->Position : c->Borne);
        }
        return;
    }
    if (!place && n == 1) {
        const TContact* c = R.GetContact(0);
        ligne(c->TypNoNc, c->Borne);
        return;
    }
    ligne(R.Esclave.TypNoNc, R.Esclave.Position);
}

// Dash-dot uses the canvas's own 1-pixel dash-dot pen and puts the style back to solid afterwards.
// Every other style is scaled by the state's line factor and goes through TracerLigne, which needs
// the background colour for the dotted style.
void TracerTrait(Canvas& cv, TPoint a, TPoint b, const TTraitStyle& trait, const TEtatDessin& E)
{
    cv.SetPenMode(pmCopy);
    cv.SetPenColor(CouleurSelonMode(trait.ColorT, E));
    if (trait.StyleL == pDashDot) {
        cv.SetPenWidth(1);
        cv.SetPenStyle(psDashDot);
        cv.MoveTo(a.X, a.Y);
        cv.LineTo(b.X, b.Y);
        cv.SetPenStyle(psSolid);
        return;
    }
    cv.SetPenStyle(psSolid);
    cv.SetPenWidth(ConvertirLongueur(trait.Width * E.EchelleTrait, E));
    TracerLigne(cv, a, b, trait.StyleL, E.CouleurFond);
}

} // namespace

// nbY starts at 0 for the list and 1 for the tables, which is the heading row alone. It keeps that
// value when there is nothing to draw or the display is masked, because those cases return before
// any row is counted.
TTableRefCroise CalculerTableRefCroise(const TSymbole& S)
{
    TTableRefCroise t;
    const bool place = S.HasRefCroisePlace();
    t.ADessiner = place || S.RefCroiseHorsPlace().Contact.Afficher;
    const bool liste = S.RefCroiseHorsPlace().Affichage == aListe;
    t.nbY = liste ? 0 : 1;
    if (!t.ADessiner || S.RefCroiseHorsPlace().Affichage == aMasque)
        return t;
    TColonnesRefCroise colonnes;
    int rangListe = 0;
    for (TObjet* o : S.LRe()) {
        const auto* r = static_cast<const TRefCroise*>(o);
        // Once a reference is placed, the free references give no row.
        if (place && r->Libre)
            continue;
        ParcourirRefCroise(*r, place, [&](TPosRefCroise nonc, const QString& texte) {
            if (liste)
                t.Lignes.append({false, rangListe++, texte});
            else
                colonnes.Ajouter(t, nonc == pNC, texte);
        });
    }
    // A list counts its rows only when placed, so an unplaced list keeps nbY at 0. A table counts
    // the heading plus its longer column: 2 NO rows and 3 NC rows give 4.
    if (liste) {
        if (place)
            t.nbY = rangListe;
    } else
        t.nbY = std::max(colonnes.NO, colonnes.NC) + 1;
    return t;
}

void DessinerTableRefCroise(Canvas& cv, const TSymbole& S, const TEtatDessin& E)
{
    // The table is computed again on each draw, not read from the symbol. Row k is drawn at p.Y +
    // k·a, with a the scaled font height.
    const TTableRefCroise table = CalculerTableRefCroise(S);
    const TAffRefCroise aff = S.RefCroiseHorsPlace().Affichage;
    if (!table.ADessiner || aff == aMasque)
        return;
    const TParamRefCroise rc = S.RefCroise();
    const TTabSymbole& tab = rc.Tableau;
    AppliquerPolice(cv, tab.Police, E);
    cv.SetBrushStyle(bsClear);
    const int a = ConvertirLongueur(tab.Police.Haut, E);
    const TPoint p = ConvertirPoint(tab.Pos, E);
    // Round(E.Zoom) is ConvertirLongueur of 100 model units. It is the gap left between the axis
    // and each column.
    const int mm = Round(E.Zoom);
    if (aff == aListe) {
        cv.SetTextAlign(TA_LEFT | TA_TOP);
        for (const TLigneRefCroise& l : table.Lignes)
            cv.TextOut(p.X, AddChecked(p.Y, MulChecked(l.Rang, a)), l.Texte);
        return;
    }
    cv.SetTextAlign(TA_LEFT | TA_TOP);
    cv.TextOut(p.X + mm, p.Y, tab.NC);
    cv.SetTextAlign(TA_RIGHT | TA_TOP);
    cv.TextOut(p.X - mm, p.Y, tab.NO);
    for (const TLigneRefCroise& l : table.Lignes) {
        cv.SetTextAlign((l.NC ? TA_LEFT : TA_RIGHT) | TA_TOP);
        cv.TextOut(l.NC ? p.X + mm : p.X - mm, AddChecked(p.Y, MulChecked(l.Rang, a)), l.Texte);
    }
    // The rules use the row height: half-width nbX·b, and the bottom is nbY rows down. For
    // example, a = 40 and nbY = 4 put bas at p.Y + 160. The axis runs down the whole table and the
    // rule sits under the heading row.
    const int b = a;
    const int largeur = MulChecked(tab.nbX, b);
    const int bas = AddChecked(p.Y, MulChecked(table.nbY, b));
    TracerTrait(cv, p, {p.X, bas}, tab.Trait, E);
    TracerTrait(cv, {p.X - largeur, p.Y + b}, {p.X + largeur, p.Y + b}, tab.Trait, E);
    // Only the aTableau display adds a frame. A solid frame is one unfilled rectangle; any other
    // style is drawn as four styled sides.
    if (aff != aTableau)
        return;
    if (tab.Trait.StyleL == pSolid) {
        cv.SetPenColor(CouleurSelonMode(tab.Trait.ColorT, E));
        cv.SetPenWidth(ConvertirLongueur(tab.Trait.Width * E.EchelleTrait, E));
        cv.SetPenStyle(psSolid);
        cv.SetBrushStyle(bsClear);
        cv.Rectangle(p.X - largeur, p.Y, p.X + largeur, bas);
        return;
    }
    TracerTrait(cv, {p.X - largeur, p.Y}, {p.X + largeur, p.Y}, tab.Trait, E);
    TracerTrait(cv, {p.X + largeur, p.Y}, {p.X + largeur, bas}, tab.Trait, E);
    TracerTrait(cv, {p.X + largeur, bas}, {p.X - largeur, bas}, tab.Trait, E);
    TracerTrait(cv, {p.X - largeur, bas}, {p.X - largeur, p.Y}, tab.Trait, E);
}
