#pragma once
// The sheet canvas renderer: one sheet of a document drawn on any canvas under
// a drawing state, and the sheet thumbnails that fit the sheet's page into a
// picture (the sheet dialogs, the new-file dialog, the start page, the picture
// a document window writes of its first sheet when it closes). Nothing of the
// document is changed.

#include "core/render/etatdessin.h"
#include "core/render/parametresdessinsymbole.h"

class Canvas;
class QImage;
class QString;
class TSchema;
struct TRecordListSch;

// What a thumbnail shows besides the sheet's objects.
struct TOptionApercuFolio {
    bool Cartouche = true;
    bool CadreRepere = true;
    // Large pictures from the copy made for the screen (TEtatDessin::ImagesEcran).
    bool ImagesEcran = false;
};
void InitOptionApercuFolio(TOptionApercuFolio& Option);

// Draws sheet Fe (0-based) of the document: the reference frame and the title
// block as the option asks, then images, symbols, wires and buses, bus
// entries, junctions, labels, drawings, curves, texts and text zones (notes are
// not drawn). Liste receives the sheet's objects. False, with nothing drawn,
// for an index outside the sheets.
bool DessinerFolioApercu(const TSchema& Schema, TRecordListSch& Liste, const TOptionApercuFolio& Option, int Fe,
                         Canvas& ACanvas, const TEtatDessin& E, const TParametresDessinSymbole& P);

// The state and the page rectangle of a thumbnail of the page Page (hundredths
// of a millimetre) in a picture of Taille pixels.
struct TCadrageApercu {
    // The page's rectangle, from (0, 0); empty for a page with a side of 0 or less.
    TPoint Rectangle;
    TEtatDessin Etat;
};
TCadrageApercu CadrerApercuFolio(TPoint Page, TPoint Taille, TColor CouleurFond);

// A thumbnail of sheet Fe into a canvas of Taille pixels: the canvas grey, the
// page white with a black border, anchored at the top-left, the sheet fitted
// into it. A sheet index outside the document or a page with a side of 0 or
// less leaves only the grey box; false then.
bool DessinerApercuFolioCanvas(const TSchema& Schema, TRecordListSch& Liste, const TOptionApercuFolio& Option,
                               int Fe, TPoint Taille, Canvas& ACanvas);
// The same into the picture, at its size, on a white ground behind dotted pens.
bool DessinerApercuFolioImage(const TSchema& Schema, TRecordListSch& Liste, const TOptionApercuFolio& Option,
                              int Fe, QImage& Image);

// The start-page picture of a document: its first sheet with title block and
// reference frame, in a picture whose larger side is 300 pixels with the
// page's proportions, written as JPEG to Chemin (atomically, the old picture
// kept on failure), with the rights and group of the document's file when it
// has one. False, with the reason in Erreur, when the document has no
// sheet or the picture could not be written.
bool EcrireImageApercuDocument(const TSchema& Schema, const QString& Chemin, QString* Erreur = nullptr);
