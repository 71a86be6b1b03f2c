/*
 * Turns the view's scale and scroll into the parameters of its two rulers. CalculerRegles chooses
 * by unit. Reference labels number the cells of the frame's sides as far as they show. Millimetres
 * and centimetres put one graduation on each step of the view's screen grid, the steps lying 400
 * model units apart.
 */
#include "gui/docwindow/reglesvue.h"

#include "core/foundation/numbers.h"
#include "core/model/document/folio.h"
#include "core/platform/checked.h"
#include "gui/docwindow/vuedocument.h"

namespace {

// One ruler in millimetres or centimetres along an axis of the grid.
TParamRegle RegleMm(const TGrilleEcran& g, int premier, int dernier, int s0, int g0, int origine, int decalage,
                    int positionZ, int nbDivSec, int diviseur)
{
    TParamRegle r;
    r.Ecart = g.Ecart;
    r.Decalage = AddChecked(AddChecked(Round(g.Ecart * premier), s0), decalage);
    r.NbDivSec = nbDivSec;
    r.PositionZ = positionZ;
    for (int k = premier; k <= dernier; ++k) {
        // With g0 0, origin 0 and k 3, position is 1200, which the divisor 100 turns into 12 and
        // 1000 into 1.2.
        const long long position = (long long)g0 + 400LL * k - origine;
        // Dense graduations keep one label in four, on the round positions
        // when the origin lies on the grid.
        const bool etiquette =
            g.Ecart > 20 || (origine % 400 == 0 ? position % 64 == 0 : k % 4 == 0);
        // An empty string keeps one entry per graduation, labelled or not.
        r.Texte << (etiquette ? TexteReel(2, double(position) / diviseur) : QString());
    }
    return r;
}

// One ruler of the frame's reference labels. s0, s1: the first and last visible
// points (snapped); hg, bd: the frame's corners on the axis; etendue: the
// ruler's visible length.
TParamRegle RegleRepere(const TCadreRepere& C, double pasReal, int s0, int s1, int hg, int bd, int etendue,
                        int decalageCroissant, int marge, int positionZ)
{
    TParamRegle r;
    r.Centre = true;
    r.NbDivSec = 0;
    r.PositionZ = positionZ;
    // The cell size in pixels, DimA model units at PasReal pixels per 100; a size of zero or less
    // leaves the ruler without labels.
    const double m = C.DimA * pasReal / 100;
    r.Ecart = m;
    if (m <= 0)
        return r;
    r.Decroissant = C.Sens == sDecroissant;
    const int decalage = r.Decroissant ? marge : decalageCroissant;
    // How far the frame's starting corner lies off screen: its far corner for decreasing labels,
    // its near one otherwise.
    const double d = r.Decroissant ? bd - s1 : s0 - hg;
    int premier = 1;
    if (d > 0) {
        const int i = Trunc(d / m);
        // With m 50 and d 120, two whole cells and 20 pixels of the third are hidden: the first
        // mark falls 30 pixels in and the first label is for cell 4.
        r.Decalage = AddChecked(Round(m - (d - m * i)), decalage);
        premier = i + 2;
    } else {
        r.Decalage = r.Decroissant ? Round(marge - d) : AddChecked(hg, decalage);
    }
    const int dernier = premier + Round((etendue - r.Decalage) / m);
    for (int n = premier; n <= dernier; ++n) {
        if (C.Repere == tChiffre)
            r.Texte << QString::number(n);
        else if (C.Repere == tLettre)
            r.Texte << LettreColonne(n);
        else
            r.Texte << QString();
    }
    return r;
}

} // namespace

TParamRegles CalculerRegles(const TVueDocument& Vue, const TFolio& F, TPoint Origine, TUnite U, int LargeurRV,
                            int Marge)
{
    TParamRegles r;
    const TPoint o = Vue.ModeleVersEcran(Origine);
    if (U == uRe) {
        const TPoint s0 = Vue.ModeleVersEcran(Vue.EcranVersModele({0, 0}, ga10));
        const TPoint s1 = Vue.ModeleVersEcran(Vue.EcranVersModele({Vue.LargeurClient, Vue.HauteurClient}, ga10));
        const TPageEcran& p = Vue.PageEcran;
        r.H = RegleRepere(F.CH, Vue.PasReal, s0.X, s1.X, p.CadreHG.X, p.CadreBD.X, Vue.LargeurClient + LargeurRV,
                          LargeurRV, Marge, LargeurRV + o.X);
        r.H.ZoneLibre = QStringLiteral("rep.");
        r.V = RegleRepere(F.CG, Vue.PasReal, s0.Y, s1.Y, p.CadreHG.Y, p.CadreBD.Y, Vue.HauteurClient, 0, Marge, o.Y);
        return r;
    }
    const TGrilleEcran g = Vue.CalculerGrille();
    const int diviseur = U == uMm ? 100 : 1000;
    // Sub-divisions per grid step: with a snap step of 100, four.
    const int nbDivSec = Round(400.0 / Vue.Accro);
    r.H = RegleMm(g, g.K0, g.K1, g.S0.X, g.G0.X, Origine.X, LargeurRV, LargeurRV + o.X, nbDivSec, diviseur);
    r.H.ZoneLibre = U == uMm ? QStringLiteral("mm") : QStringLiteral("cm");
    r.V = RegleMm(g, g.L0, g.L1, g.S0.Y, g.G0.Y, Origine.Y, 0, o.Y, nbDivSec, diviseur);
    return r;
}
