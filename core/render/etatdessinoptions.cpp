#include "core/render/etatdessinoptions.h"

#include "core/foundation/options.h"

void InitParametresDessinApercu(double zoom, TEtatDessin& e)
{
    e.Zoom = zoom;
    e.ModeCouleur = mcCouleur;
    e.DecalageX = 0;
    e.DecalageY = 0;
    e.ModeTexte = ModeTexteApercu;
    e.EchelleTrait = 1.0;
    e.HauteurNegative = false;
    e.MethodeTexteVertical = 1;
    e.MethodeBMP = 1;
    e.MethodeJPG = 1;
    e.MethodePng = 1;
    e.MethodePngTransparent = 1;
    e.MethodeSVG = 1;
    e.CouleurFond = OptionCAO.Couleur[0];
    e.CouleurPropre = true;
    e.CouleurForcee = OptionCAO.Couleur[1];
    e.JonctionMultiplier = OptionCAO.Jonction.Affichage.Multiplier;
    e.JonctionCoef = OptionCAO.Jonction.Affichage.Coef;
    e.FacteurHauteurPolice = 1.0;
    e.ToutBlanc = false;
}

void InitCouleursDessinSymbole(TParametresDessinSymbole& P)
{
    P.CouleurMiniDessin = OptionCAO.Couleur[3];
    P.CouleurBroche = OptionCAO.Couleur[2];
    P.CarreBroche = true;
    P.Echelle = 1.0;
}
