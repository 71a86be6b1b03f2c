#include "core/render/etatdessinoptions.h"

#include "core/foundation/options.h"

void InitParametresDessinApercu(double zoom, TEtatDessin& e)
{
    // The defaults are a preview's: own colours, every method 1, the origin at
    // the canvas corner; the options give the colours and the junctions.
    e = TEtatDessin{};
    e.Zoom = zoom;
    e.CouleurFond = OptionCAO.Couleur[0];
    e.CouleurForcee = OptionCAO.Couleur[1];
    e.JonctionMultiplier = OptionCAO.Jonction.Affichage.Multiplier;
    e.JonctionCoef = OptionCAO.Jonction.Affichage.Coef;
}

void InitCouleursDessinSymbole(TParametresDessinSymbole& P)
{
    P.CouleurMiniDessin = OptionCAO.Couleur[3];
    P.CouleurBroche = OptionCAO.Couleur[2];
    P.CarreBroche = true;
    P.Echelle = 1.0;
}
