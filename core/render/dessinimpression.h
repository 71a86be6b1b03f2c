#pragma once
// The print renderer: one sheet of a document on any canvas under a drawing
// state, with the print dialog's filters of object kinds. The page view, the
// print preview, the printer and the PDF pages draw through it. Graphics are
// drawn first and texts last, so that opaque fills and images never cover a
// text on paper. It also holds the arithmetic that places a sheet on a page,
// shared by the printer, the PDF pages and the page view.

#include "core/render/etatdessin.h"
#include "core/render/parametresdessinsymbole.h"

class Canvas;
class TFolio;
class TSchema;
struct TRecordListSch;

// The dialog's fifteen check boxes, all checked by default.
struct TFiltresImpression {
    bool Sym = true; // "Symbole"
    bool Fil = true; // "Câble, conducteur"
    bool Tex = true; // "Texte, zone de texte"
    bool Dst = true; // "Ligne, rectangle, cercle"
    bool Fct = true; // "Bloc fonctionnel"
    bool FlV = true; // "Tension"
    bool FlI = true; // "Courant"
    bool Car = true; // "Extrémité carrée des broches"
    bool Rep = true; // "Cadre repère"
    bool Crt = true; // "Cartouche"
    bool Log = true; // "Image"
    bool Jon = true; // "Jonction"
    bool Lab = true; // "Label"
    bool EnC = true; // "Entrées de câble"
    bool Dcb = true; // "Courbe de Bézier"

    bool operator==(const TFiltresImpression&) const = default;
};
// "Tous" and "Aucun".
void CocherFiltresImpression(TFiltresImpression& F, bool ACoche);

// Draws sheet Fe with the filters; Liste receives the sheet's objects. Notes
// are never printed, nor the dimension drawings, which have no filter. False,
// with nothing drawn, for an index outside the sheets.
bool DessinerFolioImpression(const TSchema& Schema, TRecordListSch& Liste, const TFiltresImpression& Filtres, int Fe,
                             Canvas& ACanvas, const TEtatDessin& E, const TParametresDessinSymbole& P);

// Where a sheet falls on a canvas: the zoom (canvas units per millimetre) and
// the offsets of the drawing state.
struct TCadrageImpression {
    double Zoom = 1.0;
    int DecalageX = 0;
    int DecalageY = 0;

    bool operator==(const TCadrageImpression&) const = default;
};
// Keeping the page set-up: the page corner (model 400, 400) at canvas point
// (OrigineX, OrigineY), at the zoom given.
TCadrageImpression CadrerMiseEnPage(double Zoom, int OrigineX, int OrigineY);
// Fitting: the sheet's working area as large as it fits in Largeur x Hauteur
// canvas units, its corner at canvas point (OrigineX, OrigineY).
TCadrageImpression CadrerAdapte(const TFolio& F, int Largeur, int Hauteur, int OrigineX, int OrigineY);
