/*
 * Builds the drawing state that the library previews share and draws their grid.
 * EtatApercuBibliotheque fills a TEtatDessin with the given zoom, offsets, text mode and colour
 * choice on the grey preview ground, with its other drawing methods fixed at 1.
 * DessinerGrilleApercu then uses that state to turn grid positions, APas apart from AOrigine, into
 * pixels.
 */
#include "gui/controls/apercubibliotheque.h"

#include "core/platform/canvas.h"
#include "core/render/etatdessin.h"

TEtatDessin EtatApercuBibliotheque(double AZoom, std::uint8_t AModeTexte, bool ACouleurPropre, TColor ACouleurForcee,
                                   int ADecalageX, int ADecalageY)
{
    TEtatDessin E;
    E.Zoom = AZoom;
    E.ModeCouleur = mcCouleur;
    E.DecalageX = ADecalageX;
    E.DecalageY = ADecalageY;
    E.ModeTexte = AModeTexte;
    E.EchelleTrait = 1.0;
    E.MethodeTexteVertical = 1;
    E.MethodeBMP = 1;
    E.MethodeJPG = 1;
    E.CouleurFond = FondApercuBibliotheque;
    E.CouleurPropre = ACouleurPropre;
    E.CouleurForcee = ACouleurForcee;
    E.JonctionMultiplier = false;
    E.JonctionCoef = 1.0;
    E.FacteurHauteurPolice = 1.0;
    return E;
}

void DessinerGrilleApercu(Canvas& ACanvas, const TEtatDessin& E, TModeGrille AMode, TPoint AOrigine, int APas, int ANx,
                          int ANy, int W, int H)
{
    constexpr TColor GrilleApercu = 0x808080;
    ACanvas.SetPenColor(GrilleApercu);
    ACanvas.SetPenWidth(1);
    // In point mode each crossing is one black pixel, (ANx + 1) × (ANy + 1) of them; for example,
    // ANx = 2 and ANy = 1 give six.
    if (AMode == mPoint) {
        for (int i = 0; i <= ANx; ++i)
            for (int j = 0; j <= ANy; ++j) {
                const TPoint p = ConvertirPoint({AOrigine.X + i * APas, AOrigine.Y + j * APas}, E);
                ACanvas.SetPixel(p.X, p.Y, clBlack);
            }
        return;
    }
    ACanvas.SetPenStyle(AMode == mLigneC ? psSolid : psDot);
    for (int i = 0; i <= ANx; ++i) {
        const int x = ConvertirPoint({AOrigine.X + i * APas, 0}, E).X;
        ACanvas.MoveTo(x, 0);
        ACanvas.LineTo(x, H);
    }
    for (int j = 0; j <= ANy; ++j) {
        const int y = ConvertirPoint({0, AOrigine.Y + j * APas}, E).Y;
        ACanvas.MoveTo(0, y);
        ACanvas.LineTo(W, y);
    }
    // The pen goes back to solid so that later drawing on the same canvas is not dotted.
    ACanvas.SetPenStyle(psSolid);
}
