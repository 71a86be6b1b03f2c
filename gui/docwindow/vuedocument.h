#pragma once
// TVueDocument: the geometry of a document window's view, without the window.
// A model point (hundredths of a millimetre, Y down) becomes a pixel of the
// drawing surface through the zoom and the scroll positions, and back with a
// snap to the grid; fitting, centring, the zoom rectangle and the grid of the
// active sheet are computed here, so that tests and the window share them. The
// window derives from it and adds what the user sees (messages, bars, paint).

#include "core/foundation/records.h"
#include "core/platform/types.h"

#include <QRect>
#include <QStringList>

class TFolio;
struct TVue;
struct TVueFolio;

// The active sheet's rectangles in screen pixels.
struct TPageEcran {
    TPoint A1;
    TPoint A2;
    TPoint Dim;
    TPoint MaHG;
    TPoint MaBD;
    TPoint CadreHG;
    TPoint CadreBD;
};

// The wheel's state, shared by every document window: a series of wheel zooms
// keeps one centre until something else happens in a window.
struct TEtatMolette {
    TPoint Centre;
    bool Recentrer = true;
    int DernierPas = 0;
    // The wheel scrolls sideways (the middle button toggles it).
    bool Horizontale = false;
};
extern TEtatMolette EtatMolette;

// The snap kinds of EcranVersModele.
enum TGenreAccro : std::uint8_t { gaAccro = 0, ga400 = 1, ga50 = 2, ga10 = 3 };

inline constexpr double ZoomMin = 0.1;
inline constexpr double ZoomMax = 300;
// The grid's fixed step in model units (4 mm), whatever the snap step.
inline constexpr int PasGrille = 400;
// Below this spacing in pixels the grid is a carpet of dots and is not drawn.
inline constexpr double EcartGrilleMin = 4;

// The visible grid: point (k, l) lies at (Round(Ecart × k) + S0.X, Round(Ecart × l) + S0.Y)
// for k in K0..K1 and l in L0..L1; G0 is the model point of (0, 0).
struct TGrilleEcran {
    double Ecart = 0;
    TPoint G0;
    TPoint S0;
    int K0 = 0;
    int K1 = -1;
    int L0 = 0;
    int L1 = -1;

    TPoint Point(int k, int l) const;
};

// The scroll positions a bar allows, both included.
struct TBornesDefilement {
    int Min = 0;
    int Max = 0;
    int Borner(int APosition) const { return APosition < Min ? Min : (APosition > Max ? Max : APosition); }
};

// What fitting a rectangle did.
enum TResultatCadrage : std::uint8_t { crImpossible, crZoomRefuse, crFait };

// What the zoom-rectangle tool asks for when its button is released.
struct TZoomZone {
    // Only a repaint (a flat rectangle without ZoomFenetre).
    bool RepeindreSeul = false;
    // A click: zoom by 1.5 × KZoom around Coin, which is then centred.
    bool Clic = false;
    double Zoom = 0;
    // The model point that becomes the top-left corner, or the centre of a click.
    TPoint Coin;
};

class TVueDocument {
public:
    // Zoom factor, 0.1 to 300.
    double Zoom = 1;
    // Pixels per millimetre, Zoom × 5, and its whole part.
    double PasReal = 10;
    int Pas = 10;
    // Snap step in model units.
    int Accro = 400;
    // Scroll positions in pixels; they may be negative when a small page is centred.
    int PositionH = 0;
    int PositionV = 0;
    // The drawing surface's size in pixels.
    int LargeurClient = 0;
    int HauteurClient = 0;
    TPageEcran PageEcran;

    void CalculerPas();
    TPoint ModeleVersEcran(TPoint P) const;
    // Snapped to the step of the kind; a point left of or above the origin
    // snaps like one right of or below it, to the nearest step.
    TPoint EcranVersModele(TPoint P, int Genre) const;
    int PasSelonGenre(int Genre) const;
    int LongueurEcran(int A) const;

    static bool ZoomValide(double Z) { return Z >= ZoomMin && Z <= ZoomMax; }
    // Takes the zoom when valid; with CentreEcran the model point at the centre
    // of the surface stays there. False, with nothing changed, otherwise.
    bool AppliquerZoom(double Z, bool CentreEcran);
    // The model rectangle with margin M fills the surface, centred without its
    // margin. The positioning is done even when the zoom is refused.
    TResultatCadrage CadrerZone(int Xmin, int Xmax, int Ymin, int Ymax, int M);
    // The model point goes to the centre of the surface.
    void CentrerSurPoint(TPoint P);
    // The same, to the centre of a part of the surface (surface pixels).
    void CentrerSurPointDans(TPoint P, const QRect& AZone);

    void CalculerPageEcran(const TFolio& F);
    // Scroll ranges (the whole scrollable size) and the scroll bars' step.
    int PlageH() const;
    int PlageV() const;
    int IncrementLigne() const;
    // From 0 to the scrollable size less the surface, widened to the present
    // position, which fitting or centring a small page may put outside.
    TBornesDefilement BornesH() const;
    TBornesDefilement BornesV() const;

    TGrilleEcran CalculerGrille() const;
    // The zoom rectangle between two screen corners, from the options' way of framing.
    TZoomZone CalculerZoomZone(TPoint C1, TPoint C2, bool ZoomFenetre, double KZoom) const;
    // The view as a sheet stores it.
    TVue VueActuelle() const;
};

// The largest part of the surface `AVue` left uncovered by a window over it
// (`ACouverte`, in the same pixels): the widest band beside it or the tallest
// above or below it. The whole surface when the window misses it, or leaves
// no band at all.
QRect ZoneDecouverte(const QRect& AVue, const QRect& ACouverte);

// The view history of a sheet. MemoriserVueOld makes the view current and
// pushes the previous one; VuePrecedente steps back: true with the view to
// apply, false when there is no earlier view ("Plus de vue précédente").
void MemoriserVueOld(TFolio& F, const TVue& AVue);
bool VuePrecedente(TVueFolio& V, TVue& AVue);
