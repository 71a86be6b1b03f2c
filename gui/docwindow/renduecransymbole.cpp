// The screen renderers of symbols: the SVG picture, zones, lines, arcs,
// curves, glyphs, texts, pins with their names and numbers, and fields.

#include "gui/docwindow/renduecran.h"

#include "core/foundation/options.h"
#include "core/foundation/policesignes.h"
#include "core/model/objects/zonedessin.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/checked.h"
#include "core/render/geometrierendu.h"

#include <algorithm>
#include <vector>

namespace {

// The sums are taken in 64 bits and clamped to the int32 range, so a point near the limits cannot
// wrap. With p.X = INT32_MAX - 10 and marge 100, Xmax becomes INT32_MAX.
void Elargir(TTaille& t, TPoint p, int marge)
{
    const auto borne = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    t.Xmin = std::min(t.Xmin, borne(std::int64_t(p.X) - marge));
    t.Ymin = std::min(t.Ymin, borne(std::int64_t(p.Y) - marge));
    t.Xmax = std::max(t.Xmax, borne(std::int64_t(p.X) + marge));
    t.Ymax = std::max(t.Ymax, borne(std::int64_t(p.Y) + marge));
}

int PorteeTexte(const QString& texte, int haut)
{
    // Reach is (size + 2) times the height, with a negative height counted as zero and the result
    // capped at one billion.
    return static_cast<int>(std::min<qint64>(qint64(texte.size() + 2) * std::max(haut, 0), 1'000'000'000));
}

// A box that holds everything a symbol may draw, taken from its parts without
// measuring any text: a text reaches at most one font height per character.
TTaille BoiteSymbole(const TSymbole& S)
{
    // The box starts inverted, so the first Elargir sets real bounds; a symbol with no parts keeps
    // the inverted box.
    TTaille t{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    // Every zone point counts, with no margin.
    for (TObjet* o : S.LZo()) {
        const auto* z = static_cast<const TZoneDessin*>(o);
        for (int i = 0; i < z->LPt.Count(); ++i)
            Elargir(t, z->LPt.GetPoint(i), 0);
    }
    if (S.HasContoursLigne()) {
        // The outline's box, not each stroke: the box is kept with it.
        const TTaille b = S.BoiteContours();
        Elargir(t, b.Min(), 0);
        Elargir(t, b.Max(), 0);
    }
    // Arcs count as their centre grown by |Rayon|.
    for (TObjet* o : S.LAr()) {
        const auto* a = static_cast<const TArc*>(o);
        Elargir(t, a->Pos, std::abs(a->Rayon));
    }
    // All four curve points are grown by twice the larger arrow size.
    for (TObjet* o : S.LCb()) {
        const auto* c = static_cast<const TCourbe*>(o);
        for (TPoint p : {c->A1, c->A2, c->Pc1, c->Pc2})
            Elargir(t, p, std::max(c->Extrem1.Dim, c->Extrem2.Dim) * 2);
    }
    // Mini drawings reach four times their height plus the reach of their text.
    for (TObjet* o : S.LMd()) {
        const auto* m = static_cast<const TMiniDessin*>(o);
        Elargir(t, m->Pos, std::abs(m->Taille.Y) * 4 + PorteeTexte(m->Text, m->Taille.Y));
    }
    for (TObjet* o : S.LTe()) {
        const auto* x = static_cast<const TTexte*>(o);
        // Only Text[0] of each text sets its reach.
        Elargir(t, x->Pos, PorteeTexte(x->Text[0], x->Police.Haut));
    }
    for (TObjet* o : S.LBr) {
        const auto* b = static_cast<const TBroche*>(o);
        // A pin reaches its length plus Taille * 100 from its point, and its name and number reach
        // from their own positions in their own fonts.
        Elargir(t, b->Pos, std::abs(b->Long()) + S.Divers.Taille * 100);
        Elargir(t, b->PosNom(), PorteeTexte(b->Nom(), b->PoliceNom().Haut));
        Elargir(t, b->PosNum(), PorteeTexte(b->Num(), b->PoliceNum().Haut));
    }
    // Only visible fields 1 to 8 count, and the appended "[A]" adds three characters to each
    // field's reach.
    for (int i = 1; i <= 8; ++i)
        if (S.Champ[i].Visible)
            Elargir(t, S.Champ[i].Pos, PorteeTexte(S.Champ[i].Text + QStringLiteral("[A]"), S.Champ[i].Police->Haut));
    if (S.ImageSVG().Present) {
        Elargir(t, S.ImageSVG().Pos, 0);
        // The picture spans from Pos to Pos + (L, H), added with AddChecked.
        Elargir(t, {AddChecked(S.ImageSVG().Pos.X, S.ImageSVG().L), AddChecked(S.ImageSVG().Pos.Y, S.ImageSVG().H)}, 0);
    }
    return t;
}

} // namespace

void TRenduEcran::AfficherSymbole(const TSymbole& S, TModeTrace AMode)
{
    // Parts are drawn in a fixed order, so later ones paint over earlier ones: picture, zones,
    // outlines, arcs, curves, mini drawings, texts, pins, then fields.
    if (S.Folio() != m_folio || !PeutEtreVisible(BoiteSymbole(S)))
        return;
    if (S.ImageSVG().Present && S.ImageSVG().Visible)
        AfficherImageSymbole(S, AMode);
    for (TObjet* o : S.LZo())
        AfficherZone(*static_cast<const TZoneDessin*>(o), AMode);
    for (const TContour& c : S.Contours())
        AfficherContour(c, AMode);
    for (TObjet* o : S.LAr())
        AfficherArc(*static_cast<const TArc*>(o), AMode);
    for (TObjet* o : S.LCb())
        AfficherCourbe(*static_cast<const TCourbe*>(o), AMode, false);
    for (TObjet* o : S.LMd())
        AfficherMiniDessin(*static_cast<const TMiniDessin*>(o), AMode);
    for (TObjet* o : S.LTe())
        AfficherTexte(*static_cast<const TTexte*>(o), AMode, false);
    for (TObjet* o : S.LBr)
        AfficherBroche(S, *static_cast<const TBroche*>(o), AMode);
    // The field whose symbol is m_symboleChampOmis and whose index is m_champOmis is left out.
    for (int i = 1; i <= 8; ++i)
        if (S.Champ[i].Visible && !(&S == m_symboleChampOmis && i == m_champOmis))
            AfficherChamp(S, i, AMode);
}

void TRenduEcran::AfficherImageSymbole(const TSymbole& S, TModeTrace AMode)
{
    const TImageSVG& image = S.ImageSVG();
    const TPoint a = ModeleVersEcran(image.Pos);
    const TPoint b = ModeleVersEcran({AddChecked(image.Pos.X, image.L), AddChecked(image.Pos.Y, image.H)});
    const TRect R{a.X, a.Y, b.X, b.Y};
    // Any mode other than mtrNormal draws only the picture's frame; normal mode draws the SVG when
    // one is loaded.
    if (AMode != mtrNormal)
        CadreSelonMode(R, AMode);
    else if (image.SVG)
        DessinerImageSvg(image.SVG->Contenu(), nullptr, R);
}

void TRenduEcran::AfficherZone(const TZoneDessin& Z, TModeTrace AMode)
{
    // An empty zone must return here, because table.front() below needs at least one point.
    if (Z.Trait.Style == pPointPerso || Z.Trait.Style == pPointBiColor || Z.LPt.Count() == 0)
        return;
    ChoisirCrayon(AMode, Z.Trait.Color);
    ChoisirPinceau(AMode, Z.Interieur.Color);
    // Points that follow each other on one pixel draw nothing between them:
    // a zone of millions of points is drawn with the few its pixels need,
    // which the painter fills and strokes at once and in little memory.
    std::vector<TPoint> table;
    // One extra slot is kept for the closing point.
    table.reserve(static_cast<std::size_t>(Z.LPt.Count()) + 1);
    for (int i = 0; i < Z.LPt.Count(); ++i) {
        const TPoint p = ModeleVersEcran(Z.LPt.GetPoint(i));
        // Only consecutive duplicates are dropped. Screen points (5,5), (5,5), (6,5) keep (5,5),
        // (6,5), and the list is then closed with (5,5).
        if (table.empty() || p.X != table.back().X || p.Y != table.back().Y)
            table.push_back(p);
    }
    table.push_back(table.front());
    TracerZone(m_canvas, table, Z.Trait.Style, LongueurEcran(Z.Trait.Width), Z.Interieur.Style);
}

void TRenduEcran::AfficherContour(const TContour& C, TModeTrace AMode)
{
    // Outlines in custom patterns are not drawn.
    if (C.Style == pPointPerso || C.Style == pPointBiColor)
        return;
    ChoisirCrayon(AMode, C.Color);
    m_canvas.SetPenWidth(LongueurEcran(C.Width));
    TracerLigne(m_canvas, ModeleVersEcran(C.A1), ModeleVersEcran(C.A2), C.Style, OptionCAO.Couleur[0]);
}

void TRenduEcran::AfficherArc(const TArc& A, TModeTrace AMode)
{
    ChoisirCrayon(AMode, A.Trait.Color);
    // The custom patterns keep the pen as it is.
    const TStyloStyle style = A.Trait.Style == pPointPerso || A.Trait.Style == pPointBiColor ? TStyloStyle(0xFF)
                                                                                           : A.Trait.Style;
    ChoisirPinceau(AMode, A.Interieur.Color);
    // The arc's pixel geometry comes from CalculerArcPixels, which also takes the view state
    // m_etat.
    TracerArc(m_canvas, CalculerArcPixels(A.Pos, A.Rayon, A.Debut, A.Fin, m_etat), style,
              LongueurEcran(A.Trait.Width), A.Interieur.Style);
}

void TRenduEcran::AfficherMiniDessin(const TMiniDessin& M, TModeTrace AMode)
{
    ChoisirCrayon(AMode, OptionCAO.Couleur[3]);
    m_canvas.SetBrushStyle(bsClear);
    m_canvas.SetPenStyle(psSolid);
    m_canvas.SetPenWidth(Pas() / 4);
    const TPoint p = ModeleVersEcran(M.Pos);
    // Text mini drawings use the special font in the pen colour chosen above, and are skipped in
    // inverse mode.
    if (M.Dessin == mdTexte) {
        if (AMode == mtrInverse)
            return;
        m_canvas.SetFontName(NomPoliceSpeciale);
        m_canvas.SetFontStyle({});
        m_canvas.SetFontColor(m_canvas.PenColor());
        m_canvas.SetFontHeight(LongueurEcran(M.Taille.Y));
        m_canvas.SetFontOrientation(0);
        m_canvas.SetTextAlign(TA_LEFT | TA_TOP);
        EcrireTexte(p.X, p.Y, M.Text);
        return;
    }
    // u is one tenth of the screen height; a height of 100 pixels gives u = 10. mdAna adds a
    // counter-clockwise arc in a 10u square from its right middle to its left middle.
    const int u = LongueurEcran(M.Taille.Y) / 10;
    const TTraces traits = TraitsMiniDessin(M.Dessin, p, u);
    for (const TPolyligne& l : traits.Span())
        m_canvas.Polyline(l.Span());
    if (M.Dessin == mdAna) {
        m_canvas.SetArcDirection(adCounterClockwise);
        m_canvas.Arc(p.X, p.Y, p.X + 10 * u, p.Y + 10 * u, p.X + 10 * u, p.Y + 5 * u, p.X, p.Y + 5 * u);
    } else if (M.Dessin == mdInfini) {
        for (const auto& e : EllipsesMiniDessin(p, u))
            m_canvas.Ellipse(e[0], e[1], e[2], e[3]);
    }
}

void TRenduEcran::AfficherBroche(const TSymbole& S, const TBroche& B, TModeTrace AMode)
{
    // Power pins are hidden unless the symbol's AfficherBrocheAlim is set.
    if (B.IsAlim() && !S.Divers.AfficherBrocheAlim)
        return;
    m_canvas.SetPenWidth(Pas() / 4);
    m_canvas.SetPenStyle(psSolid);
    ChoisirCrayon(AMode, OptionCAO.Couleur[2]);
    const TPoint c = ModeleVersEcran(B.Pos);
    const int t = S.Divers.Taille;
    // With CarreBr the pin point gets a filled square of half-side Taille * Pas() / 8.
    if (OptionCAO.CarreBr) {
        ChoisirPinceau(AMode, OptionCAO.Couleur[2]);
        const int d = t * Pas() / 8;
        m_canvas.Rectangle(c.X - d, c.Y - d, c.X + d, c.Y + d);
    }
    // neglc counts both as a negation and as a clock.
    const bool negation = B.Genre() == TGenreBroche::negat || B.Genre() == TGenreBroche::neglc;
    const bool horloge = B.Genre() == TGenreBroche::clock || B.Genre() == TGenreBroche::neglc;
    // The two size arguments given to TraitsBroche scale with the symbol's Taille.
    const TTraces traits = TraitsBroche(B.Sens(), c, LongueurEcran(B.Long()), negation, B.IsSortie(), t * Pas() / 2,
                                        horloge, t * 3 * Pas() / 8);
    for (const TPolyligne& l : traits.Span())
        m_canvas.Polyline(l.Span());
    // For the pin in m_brocheOmise, m_nomBrocheOmis set hides the name and unset hides the number;
    // other pins follow only the symbol's flags.
    const bool porte = &B == m_brocheOmise;
    if (S.Divers.AfficherNomBroche && !(porte && m_nomBrocheOmis))
        AfficherNomBroche(B, AMode);
    if (S.Divers.AfficherNumeroBroche && !(porte && !m_nomBrocheOmis))
        AfficherNumeroBroche(B, AMode);
}

void TRenduEcran::AfficherNomBroche(const TBroche& B, TModeTrace AMode)
{
    // Names are drawn only when erasing or drawing normally.
    if (AMode != mtrEffacer && AMode != mtrNormal)
        return;
    m_canvas.SetBrushStyle(bsClear);
    const TPoint p = ModeleVersEcran(B.PosNom());
    ChoisirPolice(AMode, B.PoliceNom());
    const bool horizontal = B.PoliceNom().Angle == 0;
    int alignement;
    // Alignment follows the pin direction and whether the name is horizontal; an unknown direction
    // writes nothing.
    switch (B.Sens()) {
    case TSens::haut: alignement = horizontal ? TA_CENTER : TA_RIGHT; break;
    case TSens::bas: alignement = horizontal ? TA_CENTER : TA_LEFT; break;
    case TSens::droite: alignement = horizontal ? TA_RIGHT : TA_CENTER; break;
    case TSens::gauche: alignement = horizontal ? TA_LEFT : TA_CENTER; break;
    default: return;
    }
    m_canvas.SetTextAlign(alignement | TA_TOP);
    EcrireTexte(p.X, p.Y, B.Nom());
    // A name too small to read has no bar over its line.
    if ((B.Genre() != TGenreBroche::negat && B.Genre() != TGenreBroche::neglc) || !TexteLisible(m_canvas.FontHeight()))
        return;
    // The bar of a negated name, along the top of the text.
    m_canvas.SetPenColor(AMode == mtrEffacer ? OptionCAO.Couleur[0] : B.PoliceNom().Color);
    m_canvas.SetPenMode(pmCopy);
    m_canvas.SetPenStyle(psSolid);
    m_canvas.SetPenWidth(Pas() / 10);
    const int w = m_canvas.TextWidth(B.Nom());
    TPoint a = p, b = p;
    // The bar runs from p along the text as aligned. For droite with w = 60 and p = (100,200), it
    // goes from (100,200) to (40,200); a centred name gets ±w/2 around p.
    if (horizontal) {
        switch (B.Sens()) {
        case TSens::droite: b = {p.X - w, p.Y}; break;
        case TSens::gauche: b = {p.X + w, p.Y}; break;
        default: a = {p.X - w / 2, p.Y}; b = {p.X + w / 2, p.Y}; break;
        }
    } else {
        switch (B.Sens()) {
        case TSens::haut: a = {p.X, p.Y + w}; break;
        case TSens::bas: a = {p.X, p.Y - w}; break;
        default: a = {p.X, p.Y - w / 2}; b = {p.X, p.Y + w / 2}; break;
        }
    }
    m_canvas.MoveTo(a.X, a.Y);
    m_canvas.LineTo(b.X, b.Y);
}

void TRenduEcran::AfficherNumeroBroche(const TBroche& B, TModeTrace AMode)
{
    // Numbers follow the same mode rule as names.
    if (AMode != mtrEffacer && AMode != mtrNormal)
        return;
    m_canvas.SetBrushStyle(bsClear);
    ChoisirPolice(AMode, B.PoliceNum());
    m_canvas.SetTextAlign(TA_LEFT | TA_TOP);
    const TPoint p = ModeleVersEcran(B.PosNum());
    EcrireTexte(p.X, p.Y, B.Num());
}

void TRenduEcran::AfficherChamp(const TSymbole& S, int AIndex, TModeTrace AMode)
{
    // Fields are written in inverse mode only when m_textesEnRetour is set.
    if (AMode == mtrInverse && !m_textesEnRetour)
        return;
    const TChamp& champ = S.Champ[AIndex];
    m_canvas.SetBrushStyle(bsClear);
    ChoisirPolice(AMode, champ.Police);
    m_canvas.SetTextAlign(champ.AlignH | TA_TOP);
    const TPoint p = ModeleVersEcran(champ.Pos);
    // Field 1 of a symbol with HasPorte gets TextePorteActive appended to its text.
    const QString texte = AIndex == 1 && S.HasPorte() ? champ.Text + S.TextePorteActive() : champ.Text.toString();
    EcrireTexte(p.X, p.Y, texte, AMode == mtrInverse);
}
