// The symbol thumbnail of the palettes, the hints and the dialogs.

#include "core/model/symbols/symbole.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/render/dessinsymbole.h"
#include "core/render/etatdessinoptions.h"

#include <algorithm>

namespace {

constexpr TColor FondApercuSymbole = 0xE1FFFF;
constexpr TColor CadreApercuSymbole = 0x646464;
// About that many characters a line when a name is cut.
constexpr int CaracteresLigneNom = 18;

} // namespace

double ZoomApercuSymbole(const TTaille& AEtendue, int W, int H)
{
    const double largeur = double(AEtendue.Xmax) - AEtendue.Xmin;
    const double hauteur = double(AEtendue.Ymax) - AEtendue.Ymin;
    const double zx = largeur == 0 ? 5.0 : W * 100.0 / largeur;
    const double zy = hauteur == 0 ? 5.0 : H * 100.0 / hauteur;
    double z = std::min({zx, zy, double(W / 3)}) * 0.75;
    z = std::max(z, 0.001);
    return std::min(z, W / 8.0);
}

QStringList DecouperNomApercu(const QString& ANom)
{
    QStringList lignes;
    QString ligne;
    for (const QString& mot : ANom.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!ligne.isEmpty() && ligne.size() + 1 + mot.size() > CaracteresLigneNom) {
            lignes.append(ligne);
            ligne.clear();
        }
        ligne += ligne.isEmpty() ? mot : QLatin1Char(' ') + mot;
    }
    if (!ligne.isEmpty())
        lignes.append(ligne);
    return lignes;
}

void DessinerApercuSymbole(Canvas& cv, const TSymbole& S, TPoint AOrigine, bool AvecMarge, int AMargeG,
                           int AMargeD, bool AvecFond, TPoint ADecalage, TPoint ATaille)
{
    const int W = ATaille.X;
    const int H = ATaille.Y;
    // The thumbnail centres and marks a copy: the symbol shown stays as it is.
    TSymbole copie;
    S.DupliquerDans(copie);
    TTaille etendue;
    copie.CalculerTaille(etendue, true);
    const double z = ZoomApercuSymbole(etendue, W, H);

    TEtatDessin E;
    InitParametresDessinApercu(z, E);
    E.DecalageX = AOrigine.X;
    E.DecalageY = AOrigine.Y;
    E.CouleurFond = FondApercuSymbole;
    E.CouleurPropre = true;
    E.CouleurForcee = clBlack;
    TParametresDessinSymbole P;
    InitCouleursDessinSymbole(P);

    copie.Centrer(10, 10, Round(W * 100 / z), Round(H * 100 / z));
    if (AvecFond) {
        cv.SetPenMode(pmCopy);
        cv.SetPenStyle(psSolid);
        cv.SetPenColor(CadreApercuSymbole);
        cv.SetPenWidth(1);
        cv.SetBrushStyle(bsSolid);
        cv.SetBrushColor(FondApercuSymbole);
        cv.Rectangle(0, 0, AddChecked(W, ADecalage.X), AddChecked(H, ADecalage.Y));
    }
    DessinerSymbole(cv, copie, false, false, true, pdTout, E, P);

    cv.SetBrushStyle(bsClear);
    cv.SetFontName(QStringLiteral("Arial"));
    cv.SetFontOrientation(0);
    cv.SetFontStyle(TFontStyles{fsBold});
    cv.SetFontSize(8);
    cv.SetFontColor(clBlack);
    cv.SetTextAlign(TA_CENTER | TA_TOP);
    const QString nom = copie.Divers.Fichier.Fichier;
    if (cv.TextWidth(nom) > W) {
        const QStringList lignes = DecouperNomApercu(nom);
        for (int i = 0; i < lignes.size(); ++i)
            cv.TextOut(W / 2, 2 + 12 * i, lignes[i]);
    } else
        cv.TextOut(W / 2, 2, nom);

    if (AvecMarge) {
        copie.VueArmoireModifiable().Dimension.Marge.G = AMargeG;
        copie.VueArmoireModifiable().Dimension.Marge.D = AMargeD;
        if (copie.HasMarge()) {
            cv.SetFontColor(clRed);
            const QString marge = TexteMarge(copie.VueArmoire().Dimension.Marge);
            cv.TextOut(W / 2, H - 15, QStringLiteral("( Marges") + marge + QStringLiteral(" )"));
        }
    }
}
