/*
 * Sets up a screen renderer and holds its common drawing routines. The constructor fixes, once,
 * the drawing state taken from the view and the options, and the visible model box that
 * PeutEtreVisible compares each object's box with. The pen, brush and font selectors turn a draw
 * mode into canvas settings. EcrireTexte writes a text or, below the legible height, a line in its
 * place. AfficherListes and Cartouche walk whole object lists through Chaque, which leaves out the
 * omitted objects and hands each other one to its own routine.
 */
#include "gui/docwindow/renduecran.h"

#include "core/foundation/fonts.h"
#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/render/dessincourbe.h"
#include "core/render/dessinformes.h"
#include "core/render/dessintexte.h"
#include "gui/docwindow/vuedocument.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <unordered_set>
#include <vector>

namespace {

// Beyond the surface, what may still reach into it: pen widths and marks.
constexpr int MargeVisible = 1000;

} // namespace

TRenduEcran::TRenduEcran(Canvas& ACanvas, const TVueDocument& AVue, int AFolio, const TSchema* ASchema)
    : m_canvas(ACanvas), m_vue(AVue), m_folio(AFolio), m_schema(ASchema)
{
    m_etat.Zoom = AVue.PasReal;
    m_etat.DecalageX = -AVue.PositionH;
    m_etat.DecalageY = -AVue.PositionV;
    m_etat.ModeCouleur = mcCouleur;
    m_etat.CouleurFond = OptionCAO.Couleur[0];
    m_etat.CouleurForcee = OptionCAO.Couleur[1];
    m_etat.JonctionMultiplier = OptionCAO.Jonction.Affichage.Multiplier;
    m_etat.JonctionCoef = OptionCAO.Jonction.Affichage.Coef;
    // The surface in model units, one pixel more on each side for the rounding.
    const double k = 100.0 / std::max(AVue.PasReal, 1e-9);
    const auto modele = [k](double ecran) {
        return static_cast<int>(std::clamp(ecran * k, -2e9, 2e9));
    };
    const int largeur = m_canvas.Attached() ? m_canvas.Width() : AVue.LargeurClient;
    const int hauteur = m_canvas.Attached() ? m_canvas.Height() : AVue.HauteurClient;
    m_visible.Xmin = modele(double(AVue.PositionH) - 1) - MargeVisible;
    m_visible.Ymin = modele(double(AVue.PositionV) - 1) - MargeVisible;
    m_visible.Xmax = modele(double(AVue.PositionH) + largeur + 1) + MargeVisible;
    m_visible.Ymax = modele(double(AVue.PositionV) + hauteur + 1) + MargeVisible;
}

bool TRenduEcran::PeutEtreVisible(const TTaille& B) const
{
    // Edges count: a box that only touches the widened surface's edge passes.
    return B.Xmax >= m_visible.Xmin && B.Xmin <= m_visible.Xmax && B.Ymax >= m_visible.Ymin &&
           B.Ymin <= m_visible.Ymax;
}

bool TRenduEcran::TexteLisible(int AHauteurPolice) const
{
    // The absolute value, as a font height may be negative: with a height of -4, 4 is below 5 and
    // the text is not legible.
    return m_detailComplet || std::abs(AHauteurPolice) >= HauteurTexteLisible;
}

void TRenduEcran::EcrireTexte(int X, int Y, const QString& ATexte, bool AInverse)
{
    if (TexteLisible(m_canvas.FontHeight())) {
        if (AInverse)
            m_canvas.InvertText(X, Y, ATexte);
        else
            m_canvas.TextOut(X, Y, ATexte);
        return;
    }
    QPainter* p = m_canvas.Painter();
    const int h = std::abs(m_canvas.FontHeight());
    // The line needs a painter, a height of at least 2 pixels and some text; otherwise nothing at
    // all is drawn.
    if (!p || h < 2 || ATexte.isEmpty())
        return;
    // About half a cell height per character in the fonts texts use; the line
    // lies halfway down the cell, where the letters would be darkest.
    const int largeur = static_cast<int>(std::min<qint64>(qint64(ATexte.size()) * h / 2, 100000));
    int gauche = 0;
    // The line starts where the text would: 4 characters at height 4 give 8 pixels, shifted left
    // by 8 when right-aligned and by 4 when centred.
    switch (m_canvas.TextAlign() & (TA_CENTER | TA_RIGHT | TA_LEFT)) {
    case TA_RIGHT: gauche = -largeur; break;
    case TA_CENTER: gauche = -largeur / 2; break;
    default: break;
    }
    const int base = m_canvas.TextAlign() & TA_BASELINE;
    // Its row by the vertical alignment: a third of the height above a baseline point, half above
    // a bottom point, half below a top point.
    const int milieu = base == TA_BASELINE ? -h / 3 : base == TA_BOTTOM ? -h / 2 : h / 2;
    p->save();
    p->translate(X, Y);
    // The canvas orientation is in tenths of a degree, and Qt turns the other way.
    if (m_canvas.FontOrientation() % 3600 != 0)
        p->rotate(-m_canvas.FontOrientation() / 10.0);
    // Inverting the destination makes a second call on the same spot restore the pixels, as the
    // inverting pen does for written text.
    p->setCompositionMode(AInverse ? QPainter::RasterOp_NotDestination : QPainter::CompositionMode_SourceOver);
    p->fillRect(QRect(gauche, milieu, std::max(largeur, 1), 1),
                AInverse ? QColor(Qt::black) : QColorFromTColor(m_canvas.FontColor()));
    p->restore();
}

void TRenduEcran::ChoisirCrayon(TModeTrace AMode, TColor ACouleur)
{
    switch (AMode) {
    case mtrInverse:
        // The pen colour is left as it is, since inverting ignores it.
        m_canvas.SetPenMode(pmNot);
        break;
    case mtrEffacer:
        m_canvas.SetPenMode(pmCopy);
        // Colour 0 is the background, the same one the drawing state took as its ground.
        m_canvas.SetPenColor(OptionCAO.Couleur[0]);
        break;
    case mtrNormal:
        m_canvas.SetPenMode(pmCopy);
        m_canvas.SetPenColor(ACouleur);
        break;
    case mtrSurbrillance:
        m_canvas.SetPenMode(pmCopy);
        m_canvas.SetPenColor(OptionCAO.Couleur[11]);
        break;
    }
}

void TRenduEcran::ChoisirPinceau(TModeTrace AMode, TColor ACouleur)
{
    m_canvas.SetBrushStyle(bsSolid);
    if (AMode == mtrEffacer)
        m_canvas.SetBrushColor(OptionCAO.Couleur[0]);
    else if (AMode == mtrNormal)
        m_canvas.SetBrushColor(ACouleur);
    else if (AMode == mtrSurbrillance)
        m_canvas.SetBrushColor(OptionCAO.Couleur[11]);
}

void TRenduEcran::ChoisirPoliceCouleur(TModeTrace AMode, TColor ACouleur)
{
    if (AMode == mtrEffacer)
        m_canvas.SetFontColor(OptionCAO.Couleur[0]);
    else if (AMode == mtrNormal)
        m_canvas.SetFontColor(ACouleur);
    else if (AMode == mtrSurbrillance)
        m_canvas.SetFontColor(OptionCAO.Couleur[11]);
}

void TRenduEcran::ReglerStylo(TPenStyle AStyle, int AWidth, TPenMode APenMode)
{
    m_canvas.SetPenStyle(AStyle);
    m_canvas.SetPenWidth(AWidth);
    m_canvas.SetPenMode(APenMode);
    // A clear brush, so that closed shapes drawn next are outlines only.
    m_canvas.SetBrushStyle(bsClear);
}

void TRenduEcran::ChoisirPolice(TModeTrace AMode, const TPolice& APolice)
{
    m_canvas.SetFontName(APolice.Nom);
    m_canvas.SetFontHeight(LongueurEcran(APolice.Haut));
    m_canvas.SetFontStyle(APolice.Style);
    m_canvas.SetFontOrientation(APolice.Angle != 0 ? TFont90::Orientation : 0);
    ChoisirPoliceCouleur(AMode, APolice.Color);
}

namespace {

// Each object of a run, the omitted ones left out. Most are rejected on
// their box after one read, and a large document's objects lie scattered
// over its memory: the objects a few places ahead are asked for while the
// current one is looked at, so that the walk waits on the memory once per
// batch instead of once per object.
template <typename T, typename F>
void Chaque(const TRenduEcran& R, std::span<TObjet* const> L, F f)
{
    constexpr std::size_t Avance = 16;
    const std::size_t n = L.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + Avance < n)
            __builtin_prefetch(L[i + Avance]);
        if (!R.Omis(L[i]))
            DessinerObjetSeul([&] { f(*static_cast<const T*>(L[i])); });
    }
}

std::span<TObjet* const> Entrees(const TListObjet& L)
{
    // The whole list, not its part on one sheet: the title-block lists are walked this way.
    return {L.begin(), L.end()};
}

} // namespace

void TRenduEcran::Omettre(const std::vector<const TObjet*>& AObjets)
{
    // Replaces the previous set: each call states the whole set of omitted objects.
    m_omis = std::unordered_set<const TObjet*>(AObjets.begin(), AObjets.end());
}

bool TRenduEcran::Omis(const TObjet* AObjet) const
{
    return !m_omis.empty() && m_omis.count(AObjet) != 0;
}

void TRenduEcran::OmettreChamp(const TSymbole& S, int AIndex)
{
    // One field at a time: a new call replaces the one left out before.
    m_symboleChampOmis = &S;
    m_champOmis = AIndex;
}

void TRenduEcran::OmettreTexteBroche(const TBroche& B, bool ANom)
{
    m_brocheOmise = &B;
    m_nomBrocheOmis = ANom;
}

void TRenduEcran::AfficherListes(const TListesSchema& R, TModeTrace AMode, bool ACadre)
{
    // Only the sheet's own objects: the others would be skipped one by one.
    const int f = m_folio;
    // The order of these calls is the paint's: each list is drawn over the ones before it, so
    // texts, zones and notes end on top.
    Chaque<TLogoQV>(*this, R.ListLo.DeLaFeuille(f), [&](const TLogoQV& o) { AfficherImage(o, AMode); });
    Chaque<TSymbole>(*this, R.ListS.DeLaFeuille(f), [&](const TSymbole& o) { AfficherSymbole(o, AMode); });
    Chaque<TFilBus>(*this, R.ListF.DeLaFeuille(f), [&](const TFilBus& o) { AfficherFilBus(o, AMode); });
    Chaque<TEntreBus>(*this, R.ListE.DeLaFeuille(f), [&](const TEntreBus& o) { AfficherEntreeBus(o, AMode); });
    Chaque<TJonction>(*this, R.ListJ.DeLaFeuille(f), [&](const TJonction& o) { AfficherJonction(o, AMode); });
    Chaque<TLabele>(*this, R.ListLa.DeLaFeuille(f), [&](const TLabele& o) { AfficherLabel(o, AMode, ACadre); });
    Chaque<TDessinDsT>(*this, R.ListDst.DeLaFeuille(f),
                       [&](const TDessinDsT& o) { AfficherDessinSansTexte(o, AMode); });
    Chaque<TDessinDaT>(*this, R.ListDat.DeLaFeuille(f),
                       [&](const TDessinDaT& o) { AfficherDessinAvecTexte(o, AMode, ACadre); });
    Chaque<TDessinCourbe>(*this, R.ListDcb.DeLaFeuille(f),
                          [&](const TDessinCourbe& o) { AfficherCourbeFolio(o, AMode, false); });
    Chaque<TTexte>(*this, R.ListT.DeLaFeuille(f), [&](const TTexte& o) { AfficherTexte(o, AMode, ACadre); });
    Chaque<TZoneTexte>(*this, R.ListZt.DeLaFeuille(f),
                       [&](const TZoneTexte& o) { AfficherZoneTexte(o, AMode, ACadre); });
    Chaque<TZoneNote>(*this, R.ListZn.DeLaFeuille(f), [&](const TZoneNote& o) { AfficherNote(o, AMode); });
}

void TRenduEcran::Grille(const TVueDocument& AVue)
{
    const TGrilleEcran g = AVue.CalculerGrille();
    // A grid too dense to see is not drawn at all.
    if (g.Ecart < EcartGrilleMin)
        return;
    const TColor couleur = OptionCAO.Couleur[7];
    const int largeur = m_canvas.Width(), hauteur = m_canvas.Height();
    if (OptionCAO.Grille_Zo) {
        // The dot radius follows the zoom, at least 1: a zoom of 10 gives 3 pixels.
        const int r = std::max(1, Round(AVue.Zoom * 0.3));
        m_canvas.SetPenWidth(1);
        m_canvas.SetPenMode(pmCopy);
        m_canvas.SetPenStyle(psSolid);
        m_canvas.SetPenColor(couleur);
        m_canvas.SetBrushStyle(bsSolid);
        m_canvas.SetBrushColor(couleur);
        for (int k = g.K0; k <= g.K1; ++k)
            for (int l = g.L0; l <= g.L1; ++l) {
                const TPoint p = g.Point(k, l);
                // The right and bottom edges are exclusive, hence the +1 for a dot centred on p.
                m_canvas.Ellipse(p.X - r, p.Y - r, p.X + r + 1, p.Y + r + 1);
            }
        return;
    }
    std::vector<TPoint> points;
    const bool croix = g.Ecart >= 30;
    for (int k = g.K0; k <= g.K1; ++k)
        for (int l = g.L0; l <= g.L1; ++l) {
            const TPoint p = g.Point(k, l);
            // A point at -1, or at the width or height, still has a neighbour on the surface, so
            // its cross is kept.
            if (p.X < -1 || p.Y < -1 || p.X > largeur || p.Y > hauteur)
                continue;
            if (croix) {
                // The four neighbours, the point itself left unset.
                points.push_back({p.X - 1, p.Y});
                points.push_back({p.X + 1, p.Y});
                points.push_back({p.X, p.Y - 1});
                points.push_back({p.X, p.Y + 1});
            } else
                points.push_back(p);
        }
    m_canvas.SetPixels(points, couleur);
}

void TRenduEcran::Cartouche(const TFolio& F)
{
    // The frame's two sides first, then the title block, all in the objects' own colours and
    // written as text, not as frames.
    for (const TCadreRepere* cadre : {&F.CH, &F.CG}) {
        Chaque<TDessinDsT>(*this, Entrees(cadre->LDst),
                           [&](const TDessinDsT& o) { AfficherDessinSansTexte(o, mtrNormal); });
        Chaque<TTexte>(*this, Entrees(cadre->LTex), [&](const TTexte& o) { AfficherTexte(o, mtrNormal, false); });
    }
    Chaque<TLogoQV>(*this, Entrees(F.LCartoucheLog), [&](const TLogoQV& o) { AfficherImage(o, mtrNormal); });
    Chaque<TDessinDsT>(*this, Entrees(F.LCartoucheDst),
                       [&](const TDessinDsT& o) { AfficherDessinSansTexte(o, mtrNormal); });
    Chaque<TTexte>(*this, Entrees(F.LCartoucheTex), [&](const TTexte& o) { AfficherTexte(o, mtrNormal, false); });
}
