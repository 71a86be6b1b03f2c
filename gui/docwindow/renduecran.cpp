#include "gui/docwindow/renduecran.h"

#include "core/foundation/options.h"
#include "core/model/schema.h"
#include "core/model/symbole.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/render/dessincourbe.h"
#include "core/render/dessinformes.h"
#include "core/render/dessintexte.h"
#include "gui/docwindow/vuedocument.h"

#include <vector>

TRenduEcran::TRenduEcran(Canvas& ACanvas, const TVueDocument& AVue, int AFolio) : m_canvas(ACanvas), m_folio(AFolio)
{
    m_etat.Zoom = AVue.PasReal;
    m_etat.DecalageX = -AVue.PositionH;
    m_etat.DecalageY = -AVue.PositionV;
    m_etat.ModeCouleur = mcCouleur;
    m_etat.CouleurFond = OptionCAO.Couleur[0];
    m_etat.CouleurForcee = OptionCAO.Couleur[1];
    m_etat.JonctionMultiplier = OptionCAO.Jonction.Affichage.Multiplier;
    m_etat.JonctionCoef = OptionCAO.Jonction.Affichage.Coef;
}

void TRenduEcran::ChoisirCrayon(TModeTrace AMode, TColor ACouleur)
{
    switch (AMode) {
    case mtrInverse:
        m_canvas.SetPenMode(pmNot);
        break;
    case mtrEffacer:
        m_canvas.SetPenMode(pmCopy);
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
    m_canvas.SetBrushStyle(bsClear);
}

// The kinds whose screen renderers come with the editing tools.
void TRenduEcran::Symbole(const TSymbole&, TModeTrace) {}
void TRenduEcran::FilBus(const TFilBus&, TModeTrace) {}
void TRenduEcran::EntreBus(const TEntreBus&, TModeTrace) {}
void TRenduEcran::Jonction(const TJonction&, TModeTrace) {}
void TRenduEcran::Labele(const TLabele&, TModeTrace, bool) {}
void TRenduEcran::ZoneNote(const TZoneNote&, TModeTrace) {}

void TRenduEcran::DessinDsT(const TDessinDsT& D, TModeTrace AMode)
{
    if (D.Folio() == m_folio && AMode == mtrNormal)
        DessinerDessinSansTexte(m_canvas, D, m_etat);
}

void TRenduEcran::DessinDaT(const TDessinDaT& D, TModeTrace AMode, bool ACadre)
{
    if (D.Folio() == m_folio && AMode == mtrNormal)
        DessinerDessinAvecTexte(m_canvas, D, ACadre ? pdGraphique : pdTout, m_etat);
}

void TRenduEcran::Courbe(const TDessinCourbe& C, TModeTrace AMode)
{
    if (C.Folio() == m_folio && AMode == mtrNormal)
        DessinerCourbe(m_canvas, C, m_etat);
}

void TRenduEcran::Texte(const TTexte& T, TModeTrace AMode, bool ACadre)
{
    if (T.Folio() == m_folio && AMode == mtrNormal && !ACadre)
        DessinerTexte(m_canvas, T, m_etat);
}

void TRenduEcran::ZoneTexte(const TZoneTexte& Z, TModeTrace AMode, bool ACadre)
{
    if (Z.Folio() == m_folio && AMode == mtrNormal && !ACadre)
        DessinerZoneTexte(m_canvas, Z, m_etat);
}

void TRenduEcran::Logo(const TLogoQV& L, TModeTrace AMode)
{
    if (L.Folio == m_folio && AMode == mtrNormal)
        DessinerLogo(m_canvas, L, m_etat);
}

namespace {

template <typename T, typename Liste, typename F>
void Chaque(const Liste& L, F f)
{
    for (int i = 0; i < L.Count(); ++i)
        f(*L.template Item<T>(i));
}

} // namespace

void TRenduEcran::AfficherListes(const TListesSchema& R, TModeTrace AMode, bool ACadre)
{
    Chaque<TLogoQV>(R.ListLo, [&](const TLogoQV& o) { Logo(o, AMode); });
    Chaque<TSymbole>(R.ListS, [&](const TSymbole& o) { Symbole(o, AMode); });
    Chaque<TFilBus>(R.ListF, [&](const TFilBus& o) { FilBus(o, AMode); });
    Chaque<TEntreBus>(R.ListE, [&](const TEntreBus& o) { EntreBus(o, AMode); });
    Chaque<TJonction>(R.ListJ, [&](const TJonction& o) { Jonction(o, AMode); });
    Chaque<TLabele>(R.ListLa, [&](const TLabele& o) { Labele(o, AMode, ACadre); });
    Chaque<TDessinDsT>(R.ListDst, [&](const TDessinDsT& o) { DessinDsT(o, AMode); });
    Chaque<TDessinDaT>(R.ListDat, [&](const TDessinDaT& o) { DessinDaT(o, AMode, ACadre); });
    Chaque<TDessinCourbe>(R.ListDcb, [&](const TDessinCourbe& o) { Courbe(o, AMode); });
    Chaque<TTexte>(R.ListT, [&](const TTexte& o) { Texte(o, AMode, ACadre); });
    Chaque<TZoneTexte>(R.ListZt, [&](const TZoneTexte& o) { ZoneTexte(o, AMode, ACadre); });
    Chaque<TZoneNote>(R.ListZn, [&](const TZoneNote& o) { ZoneNote(o, AMode); });
}

void TRenduEcran::Grille(const TVueDocument& AVue)
{
    const TGrilleEcran g = AVue.CalculerGrille();
    if (g.Ecart < EcartGrilleMin)
        return;
    const TColor couleur = OptionCAO.Couleur[7];
    const int largeur = m_canvas.Width(), hauteur = m_canvas.Height();
    if (OptionCAO.Grille_Zo) {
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
                m_canvas.Ellipse(p.X - r, p.Y - r, p.X + r + 1, p.Y + r + 1);
            }
        return;
    }
    std::vector<TPoint> points;
    const bool croix = g.Ecart >= 30;
    for (int k = g.K0; k <= g.K1; ++k)
        for (int l = g.L0; l <= g.L1; ++l) {
            const TPoint p = g.Point(k, l);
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
    for (const TCadreRepere* cadre : {&F.CH, &F.CG}) {
        for (int i = 0; i < cadre->LDst.Count(); ++i)
            DessinDsT(*cadre->LDst.Item<TDessinDsT>(i), mtrNormal);
        for (int i = 0; i < cadre->LTex.Count(); ++i)
            Texte(*cadre->LTex.Item<TTexte>(i), mtrNormal, false);
    }
    for (int i = 0; i < F.LCartoucheLog.Count(); ++i)
        Logo(*F.LCartoucheLog.LogoQV(i), mtrNormal);
    for (int i = 0; i < F.LCartoucheDst.Count(); ++i)
        DessinDsT(*F.LCartoucheDst.Item<TDessinDsT>(i), mtrNormal);
    for (int i = 0; i < F.LCartoucheTex.Count(); ++i)
        Texte(*F.LCartoucheTex.Item<TTexte>(i), mtrNormal, false);
}
