#pragma once
// Font helpers of the dialogs and the rulers: whether a face is installed, the
// default height, the size of a text in a font's own unit, the font turned by
// 90 degrees and the ways of writing a text that reads upwards.

#include "core/foundation/records.h"

#include <QString>

class Canvas;

// The name is among the installed faces, whatever its case.
bool PoliceInstallee(const QString& Nom);
bool PoliceNonInstallee(const QString& Nom);
// What stands for a font that is not installed: "Police non définie (vide)"
// for a blank name, else the name, ": " and "Police non installée".
QString TexteNonInstallee(const QString& Nom);
// A height of 0 becomes the default font's height.
void CorrigerHauteurPolice(TPolice& Police);
// The same for a held font: Police takes another when it changes.
void CorrigerHauteurPolice(PPolice& Police);
// Copies everything but the angle.
void CopierPoliceSansAngle(const TPolice& Source, TPolice& Destination);
// The same for a held font: Destination takes another.
void CopierPoliceSansAngle(const TPolice& Source, PPolice& Destination);
// The text's width and height in the unit of the font's height:
// (Round(width × Haut / cell height), Haut), or (0, 0) when nothing is measured.
TPoint TailleTexte(const QString& Texte, const TPolice& Police);

// A font turned by 90 degrees (reading upwards). Its style bits are those of
// TFontStyles: bold, italic, underline, strike-out.
class TFont90 {
public:
    TFont90(const QString& Nom, TColor Couleur, int Hauteur, int Style);

    QString Nom;
    TColor Couleur = clBlack;
    // Sign rule of the canvas: positive the cell height, negative the character height.
    int Hauteur = 0;
    TFontStyles Style;
    // Tenths of a degree.
    static constexpr int Orientation = 900;

    // Selects the font (face, height, style, orientation and colour) into the canvas.
    void Appliquer(Canvas& ACanvas) const;
};

// Method numbers of DessinerTexteVertical.
inline constexpr int TexteVerticalDirect = 1;
inline constexpr int TexteVerticalSurfaceDirecte = 2;
inline constexpr int TexteVerticalSurfacePixels = 3;

// Writes the text turned by 90 degrees at P: 1 directly with a turned font;
// 2 through a white picture of the text copied onto the canvas; 3 the same,
// setting only the pixels of the text's colour. Alignment TA_LEFT, TA_RIGHT or
// TA_CENTER along the text; other methods draw nothing.
void DessinerTexteVertical(Canvas& ACanvas, TPoint P, const QString& Texte, int Mode, int Alignement,
                           TColor Couleur, int Hauteur, int Style, const QString& NomPolice);
