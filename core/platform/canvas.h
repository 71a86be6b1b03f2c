#pragma once
// The drawing surface every renderer draws on: a pen, a brush and a font that
// stay set between calls, the current pen position, text alignment and arc
// direction, over a QPainter on any paint device (an image, a widget, the
// printer, a PDF page).
//
// It keeps the pixel rules the drawings were designed with: a thin line leaves
// out its end pixel, so that a figure drawn segment by segment with an
// inverting pen touches each corner once and is erased exactly by drawing it
// again; shapes given by two corners cover up to the pixel before the second
// corner; font heights follow the sign rule (positive the cell height, negative
// the character height); angles of texts are in tenths of a degree,
// counter-clockwise. On images the thin lines are laid pixel by pixel; on other
// devices (printer, PDF) they are drawn as vector lines.
//
// A clip set through the canvas lives in a painter state of its own, pushed
// when it is set and popped when it is cleared: it is intersected with
// whatever clip the painter's owner had set, and clearing it gives that clip
// back. A caller that lends its painter leaves its transform and state alone
// while a clip of the canvas is set.

#include "core/platform/canvascolors.h"
#include "core/platform/mesurestextes.h"
#include "core/platform/pensurface.h"
#include "core/platform/types.h"

#include <QColor>
#include <QList>
#include <QRegion>
#include <QString>

#include <memory>
#include <optional>
#include <span>

class QImage;
class QPaintDevice;
class QPainter;
class QPainterPath;
class QRectF;
class QFont;

// How the pen combines with what is already drawn (ordinals of the original canvas).
enum TPenMode : std::uint8_t {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen,
    pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

enum TArcDirection : std::uint8_t { adCounterClockwise, adClockwise };

// How the colours of lines, fills, texts and set pixels reach the surface: as
// they are, as grey levels ((R + G + B) / 3 in each channel), or black. In
// black, white stays white: it is the paper, the gaps of dotted lines and the
// ground behind texts, never something drawn on it.
enum class CanvasColourMode : std::uint8_t { Own, Grey, Black };

// Vertical text anchors and the current-position flag, beside TA_LEFT/TA_RIGHT/TA_CENTER.
constexpr int TA_NOUPDATECP = 0;
constexpr int TA_UPDATECP = 1;
constexpr int TA_TOP = 0;
constexpr int TA_BOTTOM = 8;
constexpr int TA_BASELINE = 24;

// The RGB value of a colour; system colours take this program's fixed look.
QColor QColorFromTColor(TColor couleur);
TColor TColorFromQColor(const QColor& couleur);
TColor TColorFromRgb(unsigned int rgb);

// A rectangle by its edges; Right and Bottom lie just outside it.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// A region made from a polygon (alternate filling), with a point test.
class PolygonRegion {
public:
    PolygonRegion() = default;
    explicit PolygonRegion(std::span<const TPoint> points);

    bool Contains(int x, int y) const { return m_region.contains(QPoint(x, y)); }
    bool Empty() const { return m_region.isEmpty(); }
    const QRegion& Region() const { return m_region; }

private:
    QRegion m_region;
};

// A pen of the vector drawing layer: a colour with its alpha (0xAARRGGBB), a
// width in pixels and an optional dash pattern counted in pen widths.
struct PenPlus {
    unsigned int Argb = 0xFF000000u;
    double Width = 1.0;
    QList<double> DashPattern;
};

// An opaque colour of the vector layer; system colours become black.
unsigned int ArgbFromTColor(TColor couleur);

class Canvas : public PenSurface {
public:
    Canvas();
    // Draws on the device, beginning its own painter when first needed.
    explicit Canvas(QPaintDevice* device);
    // Draws through a painter that the caller has begun and ends (a paint event, a printer page).
    explicit Canvas(QPainter* painter);
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Binding. The pen, brush, font and positions survive a change of target.
    void Attach(QPaintDevice* device);
    void AttachPainter(QPainter* painter);
    // Ends the canvas's own painter and keeps the binding: the device may then be
    // resized or shown, and the next drawing begins a painter again.
    void EndPainting();
    void Detach();
    bool Attached() const;
    QPaintDevice* Device() const;
    // The painter that draws, begun on demand; null when nothing is bound.
    QPainter* Painter();
    int Width() const;
    int Height() const;
    // Pixels per inch of the device, for font sizes in points.
    int PixelsPerInch() const;

    // Colours: what every drawing routine's colour becomes on the surface.
    CanvasColourMode ColourMode() const { return m_modeCouleur; }
    void SetColourMode(CanvasColourMode mode) { m_modeCouleur = mode; }
    // The colour a drawing routine's colour lays down in the colour mode.
    QColor SurfaceColor(TColor couleur) const;

    // Pen.
    TColor PenColor() const override { return m_pen.couleur; }
    void SetPenColor(TColor couleur) override { m_pen.couleur = couleur; }
    int PenWidth() const override { return m_pen.largeur; }
    void SetPenWidth(int largeur) override { m_pen.largeur = largeur < 0 ? 0 : largeur; }
    TPenStyle PenStyle() const override { return m_pen.style; }
    void SetPenStyle(TPenStyle style) override { m_pen.style = style; }
    TPenMode PenMode() const { return m_pen.mode; }
    void SetPenMode(TPenMode mode) { m_pen.mode = mode; }

    // Brush. A solid brush also paints the gaps of dashed thin pens and the
    // background of texts; any other style leaves them transparent.
    TColor BrushColor() const { return m_brush.couleur; }
    void SetBrushColor(TColor couleur) { m_brush.couleur = couleur; }
    TBrushStyle BrushStyle() const { return m_brush.style; }
    void SetBrushStyle(TBrushStyle style) { m_brush.style = style; }

    // Font.
    QString FontName() const { return m_font.nom; }
    void SetFontName(const QString& nom);
    int FontHeight() const { return m_font.hauteur; }
    void SetFontHeight(int hauteur);
    // Size in points: -Height × 72 / pixels per inch.
    int FontSize() const;
    void SetFontSize(int points);
    TFontStyles FontStyle() const { return m_font.style; }
    void SetFontStyle(TFontStyles style);
    TColor FontColor() const { return m_font.couleur; }
    void SetFontColor(TColor couleur) { m_font.couleur = couleur; }
    // Angle of the baseline in tenths of a degree, counter-clockwise.
    int FontOrientation() const { return m_font.orientation; }
    void SetFontOrientation(int dixiemes) { m_font.orientation = dixiemes; }
    // Smoothed glyph edges (the default), or glyphs of the text colour only.
    bool FontAntialiased() const { return m_font.lisse; }
    void SetFontAntialiased(bool lisse) { m_font.lisse = lisse; }
    // The Qt font that the texts are drawn with.
    QFont CurrentFont() const;

    // Texts.
    int TextAlign() const { return m_alignement; }
    void SetTextAlign(int alignement) { m_alignement = alignement; }
    // Texts longer than CaracteresTexteMax are measured and drawn up to that
    // many characters: no page or screen shows more of one line, and laying
    // out a text of millions of characters takes minutes and gigabytes.
    static constexpr qsizetype CaracteresTexteMax = 8192;
    // Writes the text anchored at (x, y) by the text alignment and turned by the
    // font's orientation about that point; the pen moves to the end of the text.
    void TextOut(int x, int y, const QString& texte);
    // The same text, placed as TextOut places it, inverting every pixel its
    // glyphs cover on an image, whatever the font colour: written twice, it
    // leaves the image as it was. Other devices have no raster operations and
    // get it written in black.
    void InvertText(int x, int y, const QString& texte);
    // The same, clipped to the rectangle, which a solid brush fills first.
    void TextRect(const TRect& rect, int x, int y, const QString& texte);
    int TextWidth(const QString& texte) const;
    // The cell height of the font (ascent + descent).
    int TextHeight(const QString& texte) const;
    int FontAscent() const;
    int FontDescent() const;

    // Lines.
    TPoint PenPos() const override { return m_position; }
    void MoveTo(int x, int y) override { m_position = {x, y}; }
    void LineTo(int x, int y) override;
    void Polyline(std::span<const TPoint> points);
    void Polyline(const QList<TPoint>& points) { Polyline(std::span<const TPoint>(points.constData(), points.size())); }
    // Cubic Bézier pieces: a start point, then three points per piece.
    void PolyBezier(std::span<const TPoint> points);

    // Shapes: outline with the pen, inside with the brush.
    void Polygon(std::span<const TPoint> points);
    void Polygon(const QList<TPoint>& points) { Polygon(std::span<const TPoint>(points.constData(), points.size())); }
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    // The brush alone over the rectangle, without the pen.
    void FillRect(const TRect& r);
    // A one-pixel frame in the brush colour.
    void FrameRect(const TRect& r);
    // Corners rounded by an ellipse of (largeur, hauteur).
    void RoundRect(int x1, int y1, int x2, int y2, int largeur, int hauteur);
    void Ellipse(int x1, int y1, int x2, int y2);
    // Arcs of the ellipse in the box (x1, y1)-(x2, y2), from the ray through
    // (x3, y3) to the ray through (x4, y4), in the arc direction; equal rays give
    // the whole ellipse.
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    TArcDirection ArcDirection() const { return m_sensArc; }
    void SetArcDirection(TArcDirection sens) { m_sensArc = sens; }

    // Pixels; only images can be read, other devices read black.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor couleur);
    void SetPixels(std::span<const TPoint> points, TColor couleur);

    // Pictures.
    // Stretched into the rectangle, blending its alpha.
    void StretchDraw(const TRect& rect, const QImage& image);
    void Draw(int x, int y, const QImage& image);
    // The picture's colour bits copied stretched into the rectangle, alpha ignored.
    void CopyImage(const TRect& rect, const QImage& image);
    // Stretched, leaving out the pixels of the transparent colour.
    void TransparentDraw(const TRect& rect, const QImage& image, TColor transparente);

    // Clipping, until cleared; a new clip replaces the canvas's previous one.
    void SetClipRect(const TRect& rect);
    void SetClipRegion(const PolygonRegion& region);
    void ClearClip();

    // The vector layer: dashed outlines whose dashes grow with the pen width.
    void DrawPathPlus(const QPainterPath& chemin, const PenPlus& stylo);
    void DrawEllipsePlus(double x, double y, double largeur, double hauteur, const PenPlus& stylo);

private:
    struct Stylo {
        TColor couleur = clBlack;
        int largeur = 1;
        TPenStyle style = psSolid;
        TPenMode mode = pmCopy;
    };
    struct Brosse {
        TColor couleur = clWhite;
        TBrushStyle style = bsSolid;
    };
    struct Police {
        QString nom = QStringLiteral("Arial");
        int hauteur = -11;
        TFontStyles style;
        TColor couleur = clBlack;
        int orientation = 0;
        bool lisse = true;
    };

    // The painter already begun, bound or own; never begins one.
    QPainter* PainterOuvert() const;
    // The painter for a shape; null too when the pen mode draws nothing.
    QPainter* PainterTrace();
    bool SurImage() const;
    bool Invisible() const;
    void PreparerStylo(QPainter& p) const;
    void PreparerBrosse(QPainter& p) const;
    void PreparerMode(QPainter& p) const;
    bool TraitFin() const;
    // The colour of the pen or the brush in the raster mode and the colour mode.
    QColor CouleurTrace(TColor couleur, bool surImage) const;
    // Pushes the painter's state and sets the canvas's clip in it; pops it.
    void PoserClip(QPainter& p);
    void LeverClip(QPainter& p);
    bool ParPixels(const QPainter& p) const;
    // A thin line laid pixel by pixel, end pixel left out, in the pen's pattern.
    void TracerLigneFine(QPainter& p, TPoint a, TPoint b, int& phase);
    void TracerSegment(TPoint a, TPoint b);
    void TracerContourFerme(QPainter& p, std::span<const TPoint> points);
    void CourbeArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int genre);
    const QImage* Image() const;

    Stylo m_pen;
    Brosse m_brush;
    Police m_font;
    // The current font, made once for its name, height, style and smoothing,
    // and the widths measured in it.
    const MesuresTextes::Police& PoliceCourante() const;
    mutable MesuresTextes m_mesures;
    TPoint m_position;
    int m_alignement = TA_LEFT | TA_TOP;
    TArcDirection m_sensArc = adCounterClockwise;

    QPaintDevice* m_device = nullptr;
    QPainter* m_painterEmprunte = nullptr;
    std::unique_ptr<QPainter> m_painterPropre;
    std::optional<QRegion> m_clip;
    // The painter's state was pushed for m_clip.
    bool m_clipPose = false;
    CanvasColourMode m_modeCouleur = CanvasColourMode::Own;
};
