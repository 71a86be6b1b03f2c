#pragma once
// The symbol canvas renderer: a symbol on any canvas under a drawing state
// (its fills, zones, lines, arcs, curves, glyphs, visible texts, pins with
// their marks, names and numbers, its SVG picture, then its fields, the
// cabinet-view field and a master's cross-reference table), the symbol
// thumbnail of the palettes, hints and dialogs, and the marker cross of the
// dialogs. Sheet thumbnails, block pictures, printing and every symbol
// preview of the program draw symbols through it. It never changes the
// symbol it is given: the thumbnail centres a copy.

#include "core/render/etatdessin.h"
#include "core/render/parametresdessinsymbole.h"

#include <QList>
#include <QString>
#include <QStringList>

class Canvas;
class TSymbole;

// pdTout draws the graphics, then the texts; pdTexte the texts only;
// pdGraphique the graphics only; the other parts nothing.
void DessinerSymbole(Canvas& ACanvas, const TSymbole& S, bool AvecChamps, bool AvecRefCroise, bool AvecFond,
                     TPartieDessin Partie, const TEtatDessin& E, const TParametresDessinSymbole& P);

// One row of a master's contact table: its column (NC on the left of the
// axis, NO on the right; the list has a single column) and its text.
struct TLigneRefCroise {
    bool NC = false;
    // 1-based row within its column for the two-column tables, 0-based for the list.
    int Rang = 0;
    QString Texte;
};

// The contact table of a master as it is drawn: nothing to draw when there
// is neither a placed reference nor the contacts to show; nbY as the drawing
// uses it (the symbol's own field is left as it is).
struct TTableRefCroise {
    bool ADessiner = false;
    QList<TLigneRefCroise> Lignes;
    int nbY = 0;
};
TTableRefCroise CalculerTableRefCroise(const TSymbole& S);

// The thumbnail of a symbol in a box of ATaille (width, height) pixels, its
// origin at AOrigine on the canvas: fitted and centred, on a light ground
// when AvecFond, with its file name on top and, when AvecMarge, its
// cabinet-view margins (AMargeG, AMargeD) at the bottom. The state and the
// symbol parameters are the thumbnail's own.
void DessinerApercuSymbole(Canvas& ACanvas, const TSymbole& S, TPoint AOrigine, bool AvecMarge, int AMargeG,
                           int AMargeD, bool AvecFond, TPoint ADecalage, TPoint ATaille);
// The zoom of a thumbnail: the extent fitted in the box, capped by a third
// of the width, times 0.75, within 0.001 and an eighth of the width.
double ZoomApercuSymbole(const TTaille& AEtendue, int W, int H);
// A file name too wide for a thumbnail, cut at blanks into lines of about
// eighteen characters.
QStringList DecouperNomApercu(const QString& ANom);

// The marker cross of the dialogs at the model point P.
void DessinerCroix(Canvas& ACanvas, TPoint P, TColor Couleur, const TEtatDessin& E);
