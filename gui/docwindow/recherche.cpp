/*
 * Hit-tests a point against the objects of one sheet, the active one when the search is built, for
 * the document view. Two kinds of point are used: P in model units for geometry, Ps in screen
 * pixels for anything whose box comes from measuring text or images through a TRenduEcran on a
 * scratch Canvas and ModeleVersEcran. DuFolio builds, once per list, the objects kept for the
 * sheet, and the symbol, wire, junction, label and bus-entry searches reuse it for the life of the
 * search. Most searches return the first hit in list order with a TPositionSD telling which part
 * was hit, pNul on a miss. ChercherSymbole chains the symbol searches in a fixed priority.
 */
#include "gui/docwindow/recherche.h"

#include "core/foundation/geometry.h"
#include "core/foundation/options.h"
#include "core/model/connectivity/connexions.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/objects/arc.h"
#include "core/model/objects/contour.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonedessin.h"
#include "core/model/objects/zonenote.h"
#include "core/model/objects/zonetexte.h"
#include "core/model/symbols/broche.h"
#include "core/platform/canvas.h"
#include "core/render/geometrierendu.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/vuedocument.h"

#include <QPolygon>

namespace {

// Symbol graphics, labels, junctions and bus entries are taken within 1 mm.
constexpr double ToleranceRechercheMm = 100;
// The box of a note from its position.
constexpr int LargeurBoiteNote = 480;
// The note box spans Pos to Pos + (480, 800) in model units; ChercherNote tests that box only.
constexpr int HauteurBoiteNote = 800;

} // namespace

// The sheet is fixed here; a search built before the active sheet changes keeps searching the
// former one.
TRecherche::TRecherche(const TSchema& ASch, const TVueDocument& AVue)
    : m_sch(ASch), m_vue(AVue), m_folio(ASch.Dive.FActif)
{
}

// Looks for the list by its address in m_duFolio; only the first call for a list walks the sheet,
// later calls return the same vector.
template <typename L>
const std::vector<TRecherche::ObjetDuFolio>& TRecherche::DuFolio(const L& AListe) const
{
    for (const auto& [liste, objets] : m_duFolio)
        if (liste == &AListe)
            return objets;
    // A copy: the search outlives no change of the document, but a copy
    // cannot point into a run that an edit in between has moved.
    // An object sent to another sheet in place is still in its former
    // sheet's run until the list hears of a change: it is not found there.
    std::vector<ObjetDuFolio> objets;
    // Only objects whose own sheet matches m_folio are kept.
    for (TObjet* o : AListe.DeLaFeuille(m_folio))
        if (FolioObjet<typename L::TObjetListe>(*o) == m_folio)
            objets.push_back({o});
    return m_duFolio.emplace_back(&AListe, std::move(objets)).second;
}

std::vector<TFilBus*> TRecherche::FilsDuFolio() const
{
    std::vector<TFilBus*> fils;
    // The wires of the sheet in list order, from the cache.
    for (const ObjetDuFolio& o : DuFolio(m_sch.ListF))
        fils.push_back(static_cast<TFilBus*>(o.Objet));
    return fils;
}

std::vector<TJonction*> TRecherche::JonctionsDuFolio() const
{
    std::vector<TJonction*> jonctions;
    for (const ObjetDuFolio& o : DuFolio(m_sch.ListJ))
        jonctions.push_back(static_cast<TJonction*>(o.Objet));
    return jonctions;
}

TBrocheTrouvee TRecherche::ChercherBroche(TPoint P, bool SurTrait) const
{
    // The first visible pin under P, by symbol then pin order, within the view's snap distance;
    // the symbol's index in ListS and the pin's index are returned with them.
    for (const ObjetDuFolio& o : DuFolio(m_sch.ListS)) {
        auto* s = static_cast<TSymbole*>(o.Objet);
        for (int j = 0; j < s->LBr.Count(); ++j) {
            TBroche* b = s->LBr.Item<TBroche>(j);
            if (s->BrocheVisible(*b) && b->PointSur(P, m_vue.Accro, SurTrait))
                return {s, m_sch.ListS.IndexOf(s), b, j};
        }
    }
    return {};
}

TSymbole* TRecherche::ChercherCadreSymbole(TPoint P) const
{
    // With the detection option set the box test is skipped, so ChercherSymbole goes on to pins
    // and drawing.
    if (OptionCAO.Sym.DetectS)
        return nullptr;
    for (const ObjetDuFolio& o : DuFolio(m_sch.ListS)) {
        auto* s = static_cast<TSymbole*>(o.Objet);
        TTaille t;
        s->CalculerTaille(t, false);
        // Inside the symbol's computed extent, from its Min to its Max corner.
        if (PointDansCadre(P, t.Min(), t.Max()))
            return s;
    }
    return nullptr;
}

bool TRecherche::SurDessinDuSymbole(const TSymbole& S, TPoint P) const
{
    return S.PointSurDessin(P, ToleranceRechercheMm);
}

TSymbole* TRecherche::ChercherDessinSymbole(TPoint P) const
{
    for (const ObjetDuFolio& o : DuFolio(m_sch.ListS)) {
        auto* s = static_cast<TSymbole*>(o.Objet);
        if (SurDessinDuSymbole(*s, P))
            return s;
    }
    return nullptr;
}

// P is the model point, Ps the same point on screen. Order: box, pin on its stroke, drawing, then
// if AvecTextes a field (pin index -1, field number), a pin name, a pin number, and last the SVG
// image. An empty result means nothing was hit.
TSymboleTrouve TRecherche::ChercherSymbole(TPoint P, TPoint Ps, bool AvecTextes) const
{
    // The box first: with the detection option off, a click anywhere inside
    // a symbol finds it before its pins.
    if (TSymbole* s = ChercherCadreSymbole(P))
        return {s};
    if (const TBrocheTrouvee b = ChercherBroche(P, true))
        return {b.Symbole, b.IndexBroche};
    if (TSymbole* s = ChercherDessinSymbole(P))
        return {s};
    if (AvecTextes) {
        int champ = -1;
        if (TSymbole* s = ChercherChampSymbole(Ps, champ))
            return {s, -1, champ};
        // A pin's name or number stands for that pin: the symbol dialog
        // opens on it.
        if (const TBrocheTrouvee b = ChercherNomBroche(Ps))
            return {b.Symbole, b.IndexBroche};
        if (const TBrocheTrouvee b = ChercherNumeroBroche(Ps))
            return {b.Symbole, b.IndexBroche};
    }
    if (TSymbole* s = ChercherImageSymbole(Ps))
        return {s};
    return {};
}

TFilBus* TRecherche::ChercherFilBusDeGenre(TPoint P, bool ABus, TPositionSD& Position) const
{
    // Reset first, so a miss leaves pNul.
    Position = pNul;
    for (const ObjetDuFolio& o : DuFolio(m_sch.ListF)) {
        auto* f = static_cast<TFilBus*>(o.Objet);
        if (f->IsBus() != ABus)
            continue;
        // Half the snap step, set anew for every wire before the test.
        double d = m_vue.Accro / 2;
        TPositionSD pos = pNul;
        if (DistancePointSegment(f->A1, f->A2, P, pos, d)) {
            Position = pos;
            return f;
        }
    }
    return nullptr;
}

TFilBus* TRecherche::ChercherFilAuPoint(TPoint P, TPositionSD& Position) const
{
    return ChercherFilBusDeGenre(P, false, Position);
}

TFilBus* TRecherche::ChercherBus(TPoint P, TPositionSD& Position) const
{
    return ChercherFilBusDeGenre(P, true, Position);
}

int TRecherche::NombreBoutsFil(TPoint P) const
{
    // Counts the wire ends at P on this sheet through the wire list itself, not the cache.
    return m_sch.ListF.NombreDeFil_Bout(P, m_folio);
}

TJonction* TRecherche::ChercherJonction(TPoint P) const
{
    for (const ObjetDuFolio& o : DuFolio(m_sch.ListJ)) {
        auto* j = static_cast<TJonction*>(o.Objet);
        // Strictly closer than the tolerance; the first junction in list order wins.
        if (DistancePoints(j->Pos(), P) < ToleranceRechercheMm)
            return j;
    }
    return nullptr;
}

TLabele* TRecherche::ChercherLabel(TPoint P) const
{
    for (const ObjetDuFolio& o : DuFolio(m_sch.ListLa)) {
        auto* l = static_cast<TLabele*>(o.Objet);
        if (DistancePoints(l->Pos(), P) < ToleranceRechercheMm)
            return l;
    }
    return nullptr;
}

TEntreBus* TRecherche::ChercherEntreeBus(TPoint P, TPositionSD& Position) const
{
    Position = pNul;
    for (const ObjetDuFolio& o : DuFolio(m_sch.ListE)) {
        auto* e = static_cast<TEntreBus*>(o.Objet);
        // Each entry is tried in turn: end 1, then end 2, then the two legs through the bend, so
        // an end wins over its leg.
        if (DistancePoints(e->A1, P) < ToleranceRechercheMm) {
            Position = pBout1;
            return e;
        }
        if (DistancePoints(e->A2, P) < ToleranceRechercheMm) {
            Position = pBout2;
            return e;
        }
        const TPoint coude = e->PointCoude();
        TPositionSD pos = pNul;
        double d = ToleranceRechercheMm;
        // Either leg, A1 to the bend or the bend to A2, gives pEntre.
        if (DistancePointSegment(e->A1, coude, P, pos, d) || DistancePointSegment(coude, e->A2, P, pos, d)) {
            Position = pEntre;
            return e;
        }
    }
    return nullptr;
}

TZoneNote* TRecherche::ChercherNote(TPoint P) const
{
    // Notes are not cached: each call walks the sheet's run and checks each note's own sheet.
    for (TObjet* o : m_sch.ListZn.DeLaFeuille(m_folio)) {
        auto* n = static_cast<TZoneNote*>(o);
        if (n->Folio() == m_folio
            && PointDansCadre(P, n->Pos, {n->Pos.X + LargeurBoiteNote, n->Pos.Y + HauteurBoiteNote}))
            return n;
    }
    return nullptr;
}

namespace {

// The top-left corner of a box W wide whose anchor X sits at its left, centre
// or right by the alignment.
int GaucheSelonAlignement(int X, int AlignH, int W)
{
    // With X = 100 and W = 40: right gives 60, centre 80, anything else 100.
    if (AlignH == TA_RIGHT)
        return X - W;
    if (AlignH == TA_CENTER)
        return X - W / 2;
    return X;
}

// The box of a text W × H pixels (E) drawn at S: from its anchor by the
// alignment when horizontal; a vertical text reads upward, so its start is at
// the bottom.
void BoiteTexteEcran(TPoint S, TPoint E, int Angle, int AlignH, TPoint& A, TPoint& B)
{
    // Any angle but 0 is taken as vertical: the box is E.Y wide and E.X high.
    if (Angle == 0) {
        A = {GaucheSelonAlignement(S.X, AlignH, E.X), S.Y};
        B = {A.X + E.X, S.Y + E.Y};
        return;
    }
    int haut = S.Y;
    // With S = (50, 200) and E = (60, 12), left alignment gives A = (50, 140) and B = (62, 200);
    // right keeps the top at S.Y.
    if (AlignH == TA_LEFT)
        haut = S.Y - E.X;
    else if (AlignH == TA_CENTER)
        haut = S.Y - E.X / 2;
    A = {S.X, haut};
    B = {S.X + E.Y, haut + E.X};
}

} // namespace

QString TRecherche::TexteMontre(const TTexte& T) const
{
    // An automatic field shows its value for the sheet, not the text stored
    // when it was chosen (a file name, a date, a sheet count).
    return T.IndexChamp == -1 ? T.Text[0] : m_sch.TexteChampDyn(T, T.IndexChamp, m_folio);
}

void TRecherche::RectangleTexte(const TTexte& T, TPoint& A, TPoint& B) const
{
    // The canvas serves only for measuring; nothing is drawn.
    Canvas mesure;
    TRenduEcran r(mesure, m_vue, m_folio, &m_sch);
    const TPoint e = r.MesurerTexte(TexteMontre(T), T.Police);
    BoiteTexteEcran(m_vue.ModeleVersEcran(T.Pos), e, T.Police.Angle, T.AlignH, A, B);
}

bool TRecherche::PointSurTexte(TPoint Ps, const TTexte& T) const
{
    // Upright and vertical texts use the box; other angles build the turned box's corners and test
    // them as a polygon.
    if (T.Police.Angle == 0 || T.Police.Angle == 90) {
        TPoint a, b;
        RectangleTexte(T, a, b);
        return PointDansCadre(Ps, a, b);
    }
    Canvas mesure;
    TRenduEcran r(mesure, m_vue, m_folio, &m_sch);
    const TPoint e = r.MesurerTexte(TexteMontre(T), T.Police);
    const auto coins = CalculerCadreTexte(T.Police.Angle, T.AlignH, e.X, e.Y, m_vue.ModeleVersEcran(T.Pos));
    QPolygon poly;
    for (const TPoint& c : coins)
        poly << QPoint(c.X, c.Y);
    return poly.containsPoint(QPoint(Ps.X, Ps.Y), Qt::OddEvenFill);
}

TTexte* TRecherche::ChercherTexte(TPoint Ps) const
{
    for (TObjet* o : m_sch.ListT.DeLaFeuille(m_folio)) {
        auto* t = static_cast<TTexte*>(o);
        // Ps is on screen; the first text in list order whose box holds it wins.
        if (t->Folio() == m_folio && PointSurTexte(Ps, *t))
            return t;
    }
    return nullptr;
}

TTexte* TRecherche::ChercherTexteCartouche(TPoint Ps) const
{
    const TFolio* f = m_sch.ListFo.Folio(m_folio);
    if (!f)
        return nullptr;
    // Title-block texts belong to the folio itself, so no sheet check is made.
    for (TObjet* o : f->LCartoucheTex) {
        auto* t = static_cast<TTexte*>(o);
        TPoint a, b;
        RectangleTexte(*t, a, b);
        if (PointDansCadre(Ps, a, b))
            return t;
    }
    return nullptr;
}

TZoneTexte* TRecherche::ChercherZoneTexte(TPoint Ps) const
{
    Canvas mesure;
    TRenduEcran r(mesure, m_vue, m_folio, &m_sch);
    for (TObjet* o : m_sch.ListZt.DeLaFeuille(m_folio)) {
        auto* z = static_cast<TZoneTexte*>(o);
        if (z->Folio() != m_folio)
            continue;
        const TRect c = r.CadreZoneTexte(*z);
        // The text zone's frame comes on screen from the renderer, so Ps is compared directly.
        if (PointDansCadre(Ps, {c.Left, c.Top}, {c.Right, c.Bottom}))
            return z;
    }
    return nullptr;
}

TSymbole* TRecherche::ChercherChampSymbole(TPoint Ps, int& IndexChamp) const
{
    IndexChamp = -1;
    Canvas mesure;
    // One renderer serves the whole loop; the overload of RectangleChamp without it builds one per
    // call.
    TRenduEcran r(mesure, m_vue, m_folio, &m_sch);
    for (const ObjetDuFolio& o : DuFolio(m_sch.ListS)) {
        auto* s = static_cast<TSymbole*>(o.Objet);
        // Fields 1 to 8, visible ones only; IndexChamp stays -1 on a miss.
        for (int k = 1; k <= 8; ++k) {
            if (!s->Champ[k].Visible)
                continue;
            TPoint a, b;
            RectangleChamp(r, *s, k, a, b);
            if (PointDansCadre(Ps, a, b)) {
                IndexChamp = k;
                return s;
            }
        }
    }
    return nullptr;
}

void TRecherche::RectangleChamp(const TSymbole& S, int AIndex, TPoint& A, TPoint& B) const
{
    Canvas mesure;
    TRenduEcran r(mesure, m_vue, m_folio, &m_sch);
    RectangleChamp(r, S, AIndex, A, B);
}

void TRecherche::RectangleChamp(TRenduEcran& R, const TSymbole& S, int AIndex, TPoint& A, TPoint& B) const
{
    const TChamp& c = S.Champ[AIndex];
    // Field 1 of a symbol with gates is measured with the active gate's text appended, as it is
    // shown.
    const QString texte = AIndex == 1 && S.HasPorte() ? c.Text + S.TextePorteActive() : c.Text.toString();
    const TPoint e = R.MesurerTexte(texte, c.Police);
    BoiteTexteEcran(m_vue.ModeleVersEcran(c.Pos), e, c.Police->Angle, c.AlignH, A, B);
}

void TRecherche::RectangleTexteBroche(const TBroche& B, bool ANom, TPoint& A, TPoint& Z) const
{
    Canvas mesure;
    TRenduEcran r(mesure, m_vue, m_folio, &m_sch);
    RectangleTexteBroche(r, B, ANom, A, Z);
}

void TRecherche::RectangleTexteBroche(TRenduEcran& r, const TBroche& B, bool ANom, TPoint& A, TPoint& Z) const
{
    // Name and number each have their own font, text and position.
    const TPolice& police = ANom ? B.PoliceNom() : B.PoliceNum();
    const TPoint e = r.MesurerTexte(ANom ? B.Nom() : B.Num(), police);
    const TPoint p = m_vue.ModeleVersEcran(ANom ? B.PosNom() : B.PosNum());
    const bool horizontal = police.Angle == 0;
    A = p;
    if (!ANom) {
        // A number reads from its position, upward when vertical.
        Z = horizontal ? TPoint{p.X + e.X, p.Y + e.Y} : TPoint{p.X + e.Y, p.Y - e.X};
    } else if (horizontal) {
        // A name is placed away from the body along the pin.
        int gauche = p.X;
        // A horizontal name is centred on p for up and down pins, ends at p for a right pin, and
        // starts at p otherwise: with p.X = 100 and a width of 30, that gives 85, 70 or 100.
        if (B.Sens() == TSens::haut || B.Sens() == TSens::bas)
            gauche = p.X - e.X / 2;
        else if (B.Sens() == TSens::droite)
            gauche = p.X - e.X;
        A = {gauche, p.Y};
        Z = {gauche + e.X, p.Y + e.Y};
    } else {
        // A vertical name is centred on p by default, starts at p for an up pin and ends at p for
        // a down pin.
        int haut = p.Y - e.X / 2;
        if (B.Sens() == TSens::haut)
            haut = p.Y;
        else if (B.Sens() == TSens::bas)
            haut = p.Y - e.X;
        A = {p.X, haut};
        Z = {p.X + e.Y, haut + e.X};
    }
}

TBrocheTrouvee TRecherche::ChercherTexteBroche(TPoint Ps, bool ANom) const
{
    Canvas mesure;
    TRenduEcran r(mesure, m_vue, m_folio, &m_sch);
    for (const ObjetDuFolio& o : DuFolio(m_sch.ListS)) {
        auto* s = static_cast<TSymbole*>(o.Objet);
        // Symbols that hide their pin names, or numbers, are passed over.
        if (!(ANom ? s->Divers.AfficherNomBroche : s->Divers.AfficherNumeroBroche))
            continue;
        for (int j = 0; j < s->LBr.Count(); ++j) {
            TBroche* b = s->LBr.Item<TBroche>(j);
            TPoint a, z;
            RectangleTexteBroche(r, *b, ANom, a, z);
            if (PointDansCadre(Ps, a, z))
                return {s, m_sch.ListS.IndexOf(s), b, j};
        }
    }
    return {};
}

TBrocheTrouvee TRecherche::ChercherNomBroche(TPoint Ps) const
{
    return ChercherTexteBroche(Ps, true);
}

TBrocheTrouvee TRecherche::ChercherNumeroBroche(TPoint Ps) const
{
    return ChercherTexteBroche(Ps, false);
}

TSymbole* TRecherche::ChercherImageSymbole(TPoint Ps) const
{
    // The same edge tolerance as for logos, from the snap step and PasReal.
    const double tolerance = m_vue.Accro * m_vue.PasReal / 200;
    for (const ObjetDuFolio& o : DuFolio(m_sch.ListS)) {
        auto* s = static_cast<TSymbole*>(o.Objet);
        const TImageSVG& im = s->ImageSVG();
        // Images absent, hidden or without SVG data cannot be hit.
        if (!im.Present || !im.Visible || !im.SVG)
            continue;
        const TPoint a = m_vue.ModeleVersEcran(im.Pos);
        const TPoint b = m_vue.ModeleVersEcran({im.Pos.X + im.L, im.Pos.Y + im.H});
        TPositionSD pos = pNul;
        // Near an edge or inside the box both find the symbol; the edge position is not returned.
        if (PositionBordProche(Ps, a, b, pos, tolerance) || PointDansCadre(Ps, a, b))
            return s;
    }
    return nullptr;
}

bool TRecherche::PositionSurImage(TPoint Ps, const TLogoQV& L, TPositionSD& Position) const
{
    const TPoint a = m_vue.ModeleVersEcran(L.Pos);
    const TPoint b = m_vue.ModeleVersEcran({L.Pos.X + L.L, L.Pos.Y + L.H});
    // Near an edge Position tells which edge; inside the box it is pDZone.
    if (PositionBordProche(Ps, a, b, Position, m_vue.Accro * m_vue.PasReal / 200))
        return true;
    if (PointDansCadre(Ps, a, b)) {
        Position = pDZone;
        return true;
    }
    return false;
}

TLogoQV* TRecherche::ChercherImage(TPoint Ps, TPositionSD& Position) const
{
    Position = pNul;
    for (TObjet* o : m_sch.ListLo.DeLaFeuille(m_folio)) {
        auto* l = static_cast<TLogoQV*>(o);
        if (l->Folio == m_folio && PositionSurImage(Ps, *l, Position))
            return l;
    }
    // Reset on a miss so no value left by the tests reaches the caller.
    Position = pNul;
    return nullptr;
}

TLogoQV* TRecherche::ChercherImageCartouche(TPoint Ps, TPositionSD& Position) const
{
    Position = pNul;
    if (const TFolio* f = m_sch.ListFo.Folio(m_folio))
        for (TObjet* o : f->LCartoucheLog)
            if (PositionSurImage(Ps, *static_cast<TLogoQV*>(o), Position))
                return static_cast<TLogoQV*>(o);
    Position = pNul;
    return nullptr;
}

bool TRecherche::PositionSurDessinDsT(TPoint P, TPoint Ps, const TDessinDsT& D, TPositionSD& Position) const
{
    // Rectangles and lines test the model point P, circles the screen point Ps turned back into
    // the model; other shapes are never found.
    switch (D.Tipe) {
    case dst_rect:
    case dst_recA: {
        // The corner with the smaller coordinates first.
        const TTaille t = TailleDepuisPoints(D.A1, D.A2);
        // Normalised so the order of A1 and A2 does not matter.
        return PositionSurRectangle(P, t.Min(), t.Max(), Position);
    }
    case dst_lign: {
        double d = ToleranceRechercheMm;
        return DistancePointSegment(D.A1, D.A2, P, Position, d);
    }
    case dst_cerc: {
        // The circle takes a finer point than the snap step. A turned circle
        // may hold its corners the other way round: its radius is measured
        // from the left one.
        const TTaille t = TailleDepuisPoints(D.A1, D.A2);
        if (PointSurCercle(m_vue.EcranVersModele(Ps, ga10), t.Min(), t.Max())) {
            // A circle has no handles: a hit gives pNul.
            Position = pNul;
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

TDessinDsT* TRecherche::ChercherDessinDsT(TPoint P, TPoint Ps, TPositionSD& Position) const
{
    for (TObjet* o : m_sch.ListDst.DeLaFeuille(m_folio)) {
        auto* d = static_cast<TDessinDsT*>(o);
        if (d->Folio() == m_folio && PositionSurDessinDsT(P, Ps, *d, Position))
            return d;
    }
    Position = pNul;
    return nullptr;
}

TDessinDsT* TRecherche::ChercherDessinDsTCartouche(TPoint P, TPoint Ps, TPositionSD& Position) const
{
    if (const TFolio* f = m_sch.ListFo.Folio(m_folio))
        for (TObjet* o : f->LCartoucheDst)
            if (PositionSurDessinDsT(P, Ps, *static_cast<TDessinDsT*>(o), Position))
                return static_cast<TDessinDsT*>(o);
    Position = pNul;
    return nullptr;
}

TDessinDaT* TRecherche::ChercherDessinDaT(TPoint P, TPoint Ps, TPositionSD& Position) const
{
    Canvas mesure;
    TRenduEcran r(mesure, m_vue, m_folio, &m_sch);
    for (TObjet* o : m_sch.ListDat.DeLaFeuille(m_folio)) {
        auto* d = static_cast<TDessinDaT*>(o);
        if (d->Folio() != m_folio)
            continue;
        const TPoint e = r.MesurerTexte(d->Text, d->Police);
        const TPoint s = m_vue.ModeleVersEcran(d->PosT);
        bool surTexte = false;
        // Text first: upright from PosT, 90 degrees reading upward from PosT, other angles as a
        // left-aligned turned polygon.
        if (d->Police.Angle == 0)
            surTexte = PointDansCadre(Ps, s, {s.X + e.X, s.Y + e.Y});
        else if (d->Police.Angle == 90)
            surTexte = PointDansCadre(Ps, {s.X, s.Y - e.X}, {s.X + e.Y, s.Y});
        else {
            QPolygon poly;
            for (const TPoint& c : CalculerCadreTexte(d->Police.Angle, TA_LEFT, e.X, e.Y, s))
                poly << QPoint(c.X, c.Y);
            surTexte = poly.containsPoint(QPoint(Ps.X, Ps.Y), Qt::OddEvenFill);
        }
        if (surTexte) {
            // A hit on the text gives ptext and wins over the shape.
            Position = ptext;
            return d;
        }
        double dmin = ToleranceRechercheMm;
        switch (d->Tipe) {
        case dat_fct:
            // The frame is normalised from A1 and A2 before the edge test.
            if (PositionSurRectangle(P, {std::min(d->A1.X, d->A2.X), std::min(d->A1.Y, d->A2.Y)},
                                     {std::max(d->A1.X, d->A2.X), std::max(d->A1.Y, d->A2.Y)}, Position))
                return d;
            break;
        case dat_flV:
        case dat_flI:
        case dat_flD:
            if (DistancePointSegment(d->A1, d->A2, P, Position, dmin))
                return d;
            break;
        default:
            // Dimensions are taken by their text only.
            break;
        }
    }
    Position = pNul;
    return nullptr;
}

TDessinCourbe* TRecherche::ChercherCourbe(TPoint P, TPositionSD& Position) const
{
    // A quarter of the snap step, finer than for wires.
    const double t = m_vue.Accro / 4.0;
    for (TObjet* o : m_sch.ListDcb.DeLaFeuille(m_folio)) {
        auto* c = static_cast<TDessinCourbe*>(o);
        if (c->Folio() == m_folio && c->PointSurBezier(P, Position, t))
            return c;
    }
    Position = pNul;
    return nullptr;
}
