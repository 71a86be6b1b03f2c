#pragma once
// The drawing state of the canvas renderer: how everything that draws a
// document, a sheet, a symbol or a footprint on another canvas than the
// document window's own (thumbnails, previews, the printer, PDF pages) turns
// model units into canvas pixels and chooses colours and fonts, and the
// primitives that draw strokes, zones, arcs, turned texts, images and grids
// under it. Every routine takes the state it draws under as a parameter and
// only reads it; each caller fills a state of its own.

#include "core/foundation/records.h"
#include "core/model/objects/logo.h"
#include "core/platform/exceptions.h"
#include "core/platform/types.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <array>
#include <span>

class QPainterPath;

class Canvas;
enum class CanvasColourMode : std::uint8_t;
class TContour;
class TArc;
class TZoneDessin;

enum TModeCouleur : std::uint8_t { mcNoirBlanc, mcGris, mcCouleur };
// The part of a symbol or a drawing that a canvas routine draws.
enum TPartieDessin : std::uint8_t { pdTout, pdTexte, pdTexteH, pdTexteV, pdGraphique };

// Who is drawing (ModeTexte).
inline constexpr std::uint8_t ModeTexteApercuPlacement = 0;
inline constexpr std::uint8_t ModeTexteImprimante = 1;
inline constexpr std::uint8_t ModeTexteApercu = 2;
inline constexpr std::uint8_t ModeTextePdf = 3;

// Font heights of the canvas renderer are 0.882 of the stored height.
inline constexpr double RapportHauteurPolice = 0.882;

struct TEtatDessin {
    // Canvas pixels per millimetre.
    double Zoom = 1.0;
    TModeCouleur ModeCouleur = mcCouleur;
    // Canvas pixels added after scaling.
    int DecalageX = 0;
    int DecalageY = 0;
    std::uint8_t ModeTexte = ModeTexteApercu;
    // Factor of every line width before scaling.
    double EchelleTrait = 1.0;
    // PDF pages (ModeTexte 3) pass font heights negative.
    bool HauteurNegative = false;
    int MethodeTexteVertical = 1;
    int MethodeBMP = 1;
    int MethodeJPG = 1;
    int MethodePng = 1;
    int MethodePngTransparent = 1;
    int MethodeSVG = 1;
    // Behind dotted pens.
    TColor CouleurFond = clWhite;
    // Symbols' lines, zones and arcs in their own colours, or all in CouleurForcee.
    bool CouleurPropre = true;
    TColor CouleurForcee = clBlack;
    bool JonctionMultiplier = false;
    double JonctionCoef = 1.0;
    double FacteurHauteurPolice = 1.0;
    // Every colour becomes white (block pictures and the foundation's renderers set it).
    bool ToutBlanc = false;
    // Large pictures decoded on a worker are drawn from the copy made for the
    // screen, or not at all until it is ready, rather than decoded here at
    // the size drawn: for the thumbnails that must not hold up a window.
    bool ImagesEcran = false;

    bool operator==(const TEtatDessin&) const = default;
};

// Draws one object of a list: an error in its drawing (a size that cannot be
// scaled, a value no canvas takes) skips that object only, so that one bad
// object never keeps the others of the sheet from being drawn.
template <typename Fn>
void DessinerObjetSeul(Fn&& dessiner)
{
    try {
        dessiner();
    } catch (const Exception&) {
    }
}

// Puts the canvas in the state's colour mode for its lifetime and gives the
// canvas its own mode back after: whatever colour a routine sets, what reaches
// the surface is black in black and white and grey in grey levels. Every
// routine that draws a whole sheet, block or picture under a state sets it.
class ModeCouleurCanvas {
public:
    ModeCouleurCanvas(Canvas& ACanvas, const TEtatDessin& E);
    ~ModeCouleurCanvas();
    ModeCouleurCanvas(const ModeCouleurCanvas&) = delete;
    ModeCouleurCanvas& operator=(const ModeCouleurCanvas&) = delete;

private:
    Canvas& m_canvas;
    CanvasColourMode m_ancien;
};

// Transform. Results beyond 32 bits raise ERangeError (offsets EIntOverflow).
int ConvertirLongueur(double X, const TEtatDessin& E);
TPoint ConvertirPoint(TPoint P, const TEtatDessin& E);
// Both lengths, without the offsets.
TPoint ConvertirPointReel(double X, double Y, const TEtatDessin& E);
int ConvertirX(int V, const TEtatDessin& E);
int ConvertirY(int V, const TEtatDessin& E);

// Colours and fonts.
TColor CouleurSelonMode(TColor Couleur, const TEtatDessin& E);
// The canvas's font height for a text whose height came out as H pixels. A
// height of 0 asks the canvas for the font's default height, a dozen pixels
// whatever the zoom: on a small page view every text would stand far larger
// than the drawing it labels. A text that scales to less than a pixel gets one.
int HauteurPoliceNonNulle(int H);
// The height a text's font is given (HauteurPoliceNonNulle), negative on a PDF
// page that asks for it.
int SigneHauteurPolice(int H, const TEtatDessin& E);
void AppliquerPolice(Canvas& ACanvas, const TPolice& Police, const TEtatDessin& E);

// What the primitives need of a stroke's pen.
struct TTraitDessin {
    int Width = 0;
    TColor Color = clBlack;
    TStyloStyle Style = pSolid;
};

// Primitives, with the shape's values.
void DessinerLigne(Canvas& ACanvas, TPoint A1, TPoint A2, const TTraitDessin& Trait, const TEtatDessin& E);
// A closed polygon of any number of points; with CouleurDefaut the outline and
// fill take the forced colour when own colours are off.
void DessinerZone(Canvas& ACanvas, std::span<const TPoint> Points, const TTraitDessin& Trait, bool CouleurDefaut,
                  TBrushStyle StyleInterieur, TColor CouleurInterieur, const TEtatDessin& E);
void DessinerArc(Canvas& ACanvas, TPoint Centre, int Rayon, int Debut, int Fin, const TTraitDessin& Trait,
                 TArcStyle StyleInterieur, TColor CouleurInterieur, const TEtatDessin& E);
// The same for the model's shapes.
void DessinerLigne(Canvas& ACanvas, const TContour& Trait, const TEtatDessin& E);
void DessinerZone(Canvas& ACanvas, const TZoneDessin& Zone, const TEtatDessin& E);
void DessinerArc(Canvas& ACanvas, const TArc& Arc, const TEtatDessin& E);

// The same with the canvas's pen and brush colours as they are set, on canvas
// points: a stroke in its line style (dotted with CouleurFond in the gaps; the
// custom patterns as last defined), ...
void TracerLigne(Canvas& ACanvas, TPoint P1, TPoint P2, TStyloStyle Style, TColor CouleurFond);
// ... a polygon closed by repeating its first point, outlined in its line
// style with solid pens of width Largeur ...
void TracerZone(Canvas& ACanvas, std::span<const TPoint> Table, TStyloStyle Style, int Largeur,
                TBrushStyle StyleInterieur);
// ... and an arc of the box P1-P2 from the ray through P3 to the ray through P4
// (counter-clockwise; a whole circle when Cercle), a short arc whose ends fall
// on one pixel as a line; the pen of a solid line is LargeurPlein wide, other
// line styles draw a one-pixel pen of their kind.
struct TArcPixels {
    TPoint P1, P2, P3, P4, Centre;
    bool Cercle = false;
};
TArcPixels CalculerArcPixels(TPoint Centre, int Rayon, int Debut, int Fin, const TEtatDessin& E);
void TracerArc(Canvas& ACanvas, const TArcPixels& A, TStyloStyle Style, int LargeurPlein, TArcStyle StyleInterieur);

// A new closed path of the rectangle (canvas units) with its four corners
// rounded by the radius; the caller draws it.
QPainterPath CheminRectangleArrondi(double x, double y, double largeur, double hauteur, double rayon);
// A filled arrow head with its tip at B, pointing from A to B, 2 mm long and
// 2 mm wide at the current zoom; nothing when A equals B.
void DessinerExtremite(Canvas& ACanvas, TPoint A, TPoint B, TColor Couleur, const TEtatDessin& E);
// The head's tip and its two base corners, for A other than B.
std::array<TPoint, 3> TeteExtremite(TPoint A, TPoint B, double Zoom);

// A text turned by 90 degrees; Style holds the font style bits.
void DessinerTexteOriente(Canvas& ACanvas, TPoint P, const QString& Texte, int Alignement, TColor Couleur,
                          int Haut, int Style, const QString& NomPolice, const TEtatDessin& E);

void DessinerLogo(Canvas& ACanvas, const TLogoADessiner& Logo, const TEtatDessin& E);
void DessinerListeLogo(Canvas& ACanvas, std::span<const TLogoADessiner> Liste, const TEtatDessin& E);
// The same for the model's images, in list order.
void DessinerLogo(Canvas& ACanvas, const TCustomLogo& Logo, const TEtatDessin& E);
void DessinerListeLogo(Canvas& ACanvas, const TListCustomLogo& Liste, const TEtatDessin& E);

// Grey levels in place: 24 bits, grey = Round(0.299 R + 0.587 G + 0.114 B).
void ConvertirEnGris(QImage& Bitmap);
// The SVG picture rendered into the image: at the image's size when it has one,
// else at the picture's own size; an unreadable picture leaves an empty image.
void AfficherSVG(QImage& Image, const QByteArray& Svg);

// A grid over a paint surface of the given size: kind 0 points, 1 small crosses,
// 2 lines. Pas in model units; the grid points go through the state.
void DessinerGrille(Canvas& ACanvas, int LargeurPaint, int HauteurPaint, TColor Couleur, int Genre, TPoint Origine,
                    int Pas, double Zoom, const TEtatDessin& E);
// The zoom that fits the box into a paint surface of the given size.
double CalculerZoomAjuste(int LargeurPaint, int HauteurPaint, const TTaille& Taille, double Facteur);
