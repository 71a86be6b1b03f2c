/*
 * Draws on a Qt paint device in the manner of a pen-and-brush canvas, with colours as TColor (red
 * in the low byte, a negative value naming a system colour) and raster pen modes. A Canvas either
 * borrows a caller's QPainter or, in Painter(), opens its own on the attached device the first
 * time something is drawn. Each drawing method gets a painter, prepares the composition mode, pen
 * and brush from m_pen, m_brush and the colour mode, and then draws. On an image with an
 * untransformed painter, thin lines are laid pixel by pixel by TracerLigneFine, so that dashes and
 * raster operations fall on exact pixels; elsewhere QPen draws them. The clip is kept in m_clip
 * and pushed as a saved painter state when set, then popped when cleared, replaced or detached.
 * Text is measured and its fonts looked up through m_mesures.
 */
#include "core/platform/canvas.h"

#include "core/platform/fonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// The look of the system colours, by index, in this program (TColor values).
TColor CouleurSysteme(int index)
{
    switch (index) {
    case 0: return 0xC8C8C8;  // scroll bar
    case 1: return 0x000000;  // desktop
    case 2: return 0xD1B499;  // active caption
    case 3: return 0xDBCDBF;  // inactive caption
    case 4: return 0xF0F0F0;  // menu
    case 5: return 0xFFFFFF;  // window
    case 6: return 0x646464;  // window frame
    case 7: return 0x000000;  // menu text
    case 8: return 0x000000;  // window text
    case 9: return 0x000000;  // caption text
    case 12: return 0xABABAB; // application workspace
    case 13: return 0xD77800; // highlight
    case 14: return 0xFFFFFF; // highlight text
    case 15: return 0xF0F0F0; // button face
    case 16: return 0xA0A0A0; // button shadow
    case 17: return 0x6D6D6D; // grey text
    case 18: return 0x000000; // button text
    case 20: return 0xFFFFFF; // button highlight
    case 21: return 0x696969; // dark 3D shadow
    case 22: return 0xE3E3E3; // 3D light
    case 23: return 0x000000; // tooltip text
    case 24: return 0xE1FFFF; // tooltip background
    default: return 0x000000;
    }
}

TColor CouleurReelle(TColor couleur)
{
    // A negative value picks a system colour by its low byte. For example, a low byte of 5 gives
    // 0xFFFFFF. Otherwise the top byte is dropped.
    if (couleur < 0)
        return CouleurSysteme(couleur & 0xFF);
    return couleur & 0xFFFFFF;
}

QPainter::CompositionMode OperationRaster(TPenMode mode)
{
    // PreparerMode uses these only on images. The modes not listed here, including pmBlack,
    // pmWhite and pmNop, draw normally; CouleurTrace and PainterTrace deal with those three.
    switch (mode) {
    case pmNot: return QPainter::RasterOp_NotDestination;
    case pmNotCopy: return QPainter::RasterOp_NotSource;
    case pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    case pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
    case pmMask: return QPainter::RasterOp_SourceAndDestination;
    case pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// The on and off runs of the thin pen styles, in pixels.
std::span<const int> MotifStyle(TPenStyle style)
{
    // For example, psDash is 18 pixels on and 6 off, a period of 24.
    static constexpr int tiret[] = {18, 6};
    static constexpr int point[] = {3, 3};
    static constexpr int tiretPoint[] = {9, 6, 3, 6};
    static constexpr int tiretPointPoint[] = {9, 3, 3, 3, 3, 3};
    static constexpr int alterne[] = {1, 1};
    switch (style) {
    case psDash: return tiret;
    case psDot: return point;
    case psDashDot: return tiretPoint;
    case psDashDotDot: return tiretPointPoint;
    case psAlternate: return alterne;
    // The styles not listed here have no pattern and are drawn solid.
    default: return {};
    }
}

Qt::BrushStyle StyleQt(TBrushStyle style)
{
    switch (style) {
    case bsSolid: return Qt::SolidPattern;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

struct Boite {
    int x1, y1, x2, y2;
};

Boite Normaliser(int x1, int y1, int x2, int y2)
{
    // Corners given in either order make the same box: (10,5,2,8) gives (2,5,10,8).
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// A box less than one pixel wide or high: a shape drawn in it leaves nothing.
bool Vide(const Boite& b)
{
    return b.x2 - b.x1 < 1 || b.y2 - b.y1 < 1;
}

// The pixels of a box, its second corner left out.
QRect Pixels(const Boite& b)
{
    // The width x2-x1 counts the pixels x1 to x2-1.
    return QRect(b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1);
}

QRect RectangleNormal(const TRect& r)
{
    return Pixels(Normaliser(r.Left, r.Top, r.Right, r.Bottom));
}

// The box of a shape given by two corners: it covers up to the pixel before the second one.
QRectF RectangleForme(const Boite& b)
{
    // A box (0,0)-(10,10) gives a shape rectangle of 9 by 9 whose outline runs through pixels 0 to
    // 9. A one-pixel box gives zero size rather than a negative one.
    return QRectF(b.x1, b.y1, std::max(0.0, double(b.x2) - b.x1 - 1), std::max(0.0, double(b.y2) - b.y1 - 1));
}

// The parametric angle, in degrees, of the point where the ray from the centre
// through (x, y) meets the ellipse.
double AngleSurEllipse(const QRectF& r, int x, int y)
{
    const double rx = r.width() / 2;
    const double ry = r.height() / 2;
    const double dx = x - r.center().x();
    // Screen y grows downward, so dy is flipped to make angles run counter-clockwise on screen.
    const double dy = r.center().y() - y;
    if (dx == 0 && dy == 0)
        return 0;
    // Dividing by the radii gives the parametric angle, not the geometric one. On a 200 by 100
    // ellipse centred at the origin, the point (100,50) gives atan2(1,1), which is 45 degrees,
    // although its geometric angle is about 26.6 degrees.
    return std::atan2(dy / ry, dx / rx) * 180 / std::numbers::pi;
}

} // namespace

QColor QColorFromTColor(TColor couleur)
{
    // clNone becomes transparent before it could be read as a system colour.
    if (couleur == clNone)
        return QColor(Qt::transparent);
    const TColor c = CouleurReelle(couleur);
    // Red is in the low byte: 0x0000FF gives (255,0,0).
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

TColor TColorFromRgb(unsigned int rgb)
{
    // Swaps the outer bytes and drops the alpha: 0xFF112233 becomes 0x332211.
    return static_cast<TColor>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

TColor TColorFromQColor(const QColor& couleur)
{
    return TColorFromRgb(couleur.rgb());
}

unsigned int ArgbFromTColor(TColor couleur)
{
    // System colours are not resolved here; they come out opaque black.
    if (couleur < 0)
        return 0xFF000000u;
    const unsigned int c = static_cast<unsigned int>(couleur) & 0xFFFFFFu;
    // The reverse of TColorFromRgb with full alpha: 0x332211 gives 0xFF112233.
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

PolygonRegion::PolygonRegion(std::span<const TPoint> points)
{
    QPolygon polygone;
    polygone.reserve(static_cast<qsizetype>(points.size()));
    for (const TPoint& p : points)
        polygone.append(QPoint(p.X, p.Y));
    // Fewer than three points enclose nothing, and m_region is left as it was built.
    if (polygone.size() >= 3)
        m_region = QRegion(polygone, Qt::OddEvenFill);
}

Canvas::Canvas() = default;

Canvas::Canvas(QPaintDevice* device)
{
    Attach(device);
}

Canvas::Canvas(QPainter* painter)
{
    AttachPainter(painter);
}

Canvas::~Canvas()
{
    Detach();
}

void Canvas::Attach(QPaintDevice* device)
{
    // Detach first, so that a painter this canvas opened on the previous device is ended.
    Detach();
    m_device = device;
}

void Canvas::AttachPainter(QPainter* painter)
{
    Detach();
    m_painterEmprunte = painter;
    // The lent painter's device is recorded so that Width, Height and Image read it. The painter
    // itself is never begun or ended here.
    m_device = painter ? painter->device() : nullptr;
}

void Canvas::EndPainting()
{
    if (m_painterPropre) {
        // The clip state is popped before end(), so the save made by PoserClip is balanced.
        LeverClip(*m_painterPropre);
        m_painterPropre->end();
        m_painterPropre.reset();
    }
}

void Canvas::Detach()
{
    EndPainting();
    // The lent painter goes back to its owner as it was lent.
    if (m_painterEmprunte)
        LeverClip(*m_painterEmprunte);
    m_painterEmprunte = nullptr;
    m_device = nullptr;
}

bool Canvas::Attached() const
{
    return m_device != nullptr;
}

QPaintDevice* Canvas::Device() const
{
    return m_device;
}

QPainter* Canvas::PainterOuvert() const
{
    // A lent painter wins over the canvas's own. Both Attach and AttachPainter detach first, so at
    // most one of the two is set.
    return m_painterEmprunte ? m_painterEmprunte : m_painterPropre.get();
}

QPainter* Canvas::Painter()
{
    if (QPainter* ouvert = PainterOuvert())
        return ouvert;
    // A device with no size cannot be painted on. Every drawing method does nothing on the null it
    // returns.
    if (!m_device || m_device->width() <= 0 || m_device->height() <= 0)
        return nullptr;
    auto painter = std::make_unique<QPainter>();
    // begin() can fail. Nothing is kept then, so the next call tries again.
    if (!painter->begin(m_device))
        return nullptr;
    m_painterPropre = std::move(painter);
    // A clip set while no painter was open takes effect here.
    PoserClip(*m_painterPropre);
    return m_painterPropre.get();
}

QPainter* Canvas::PainterTrace()
{
    QPainter* p = Painter();
    // With pmNop this returns null, so fills are skipped too, which Painter() alone would not do.
    return m_pen.mode == pmNop ? nullptr : p;
}

// A picture with a device pixel ratio is drawn on in logical pixels: its
// size is told in them too (an image counts its own pixels).
int Canvas::Width() const
{
    // An image of 200 by 100 pixels with a ratio of 2 reports 100 by 50.
    if (const QImage* image = Image())
        return static_cast<int>(image->deviceIndependentSize().width());
    return m_device ? m_device->width() : 0;
}

int Canvas::Height() const
{
    if (const QImage* image = Image())
        return static_cast<int>(image->deviceIndependentSize().height());
    return m_device ? m_device->height() : 0;
}

int Canvas::PixelsPerInch() const
{
    // Without a device the value is 96, so font sizes still convert.
    return m_device ? m_device->logicalDpiY() : 96;
}

const QImage* Canvas::Image() const
{
    if (m_device && m_device->devType() == QInternal::Image)
        return static_cast<const QImage*>(m_device);
    return nullptr;
}

bool Canvas::SurImage() const
{
    return Image() != nullptr;
}

bool Canvas::Invisible() const
{
    // Only the outline is skipped; fills can still be drawn.
    return m_pen.style == psClear || m_pen.mode == pmNop;
}

bool Canvas::TraitFin() const
{
    return m_pen.largeur <= 1;
}

bool Canvas::ParPixels(const QPainter& p) const
{
    // Thin lines are laid pixel by pixel in device coordinates: only on images,
    // and only when the caller's painter is not transformed.
    return TraitFin() && SurImage() && p.worldTransform().type() == QTransform::TxNone;
}

void Canvas::PreparerMode(QPainter& p) const
{
    // The transparent background keeps Qt from filling the gaps of dashed pens; TracerLigneFine
    // fills them itself when the brush is solid.
    p.setBackgroundMode(Qt::TransparentMode);
    if (SurImage())
        p.setCompositionMode(OperationRaster(m_pen.mode));
    else
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QColor Canvas::SurfaceColor(TColor couleur) const
{
    const QColor c = QColorFromTColor(couleur);
    if (couleur == clNone)
        return c;
    switch (m_modeCouleur) {
    case CanvasColourMode::Grey: {
        // A plain mean of the channels: (255,0,0) becomes (85,85,85).
        const int gris = (c.red() + c.green() + c.blue()) / 3;
        return QColor(gris, gris, gris);
    }
    case CanvasColourMode::Black:
        // Anything but pure white becomes black: (240,240,240) turns black.
        return c == QColor(Qt::white) ? c : QColor(Qt::black);
    default:
        return c;
    }
}

// The colour a pen or brush really lays down in the raster mode.
QColor Canvas::CouleurTrace(TColor couleur, bool surImage) const
{
    // pmBlack and pmWhite ignore the colour and skip the colour mode.
    if (m_pen.mode == pmBlack)
        return Qt::black;
    if (m_pen.mode == pmWhite)
        return Qt::white;
    // Devices without raster operations (printer, PDF) get the visible result on paper.
    if (!surImage && m_pen.mode == pmNot)
        return Qt::black;
    return SurfaceColor(couleur);
}

void Canvas::PreparerStylo(QPainter& p) const
{
    if (Invisible()) {
        p.setPen(Qt::NoPen);
        return;
    }
    QPen stylo(CouleurTrace(m_pen.couleur, SurImage()));
    if (TraitFin()) {
        // Flat caps end the line at its end point with no half-pixel beyond it. Miter joins keep
        // corners square.
        stylo.setWidth(1);
        stylo.setCapStyle(Qt::FlatCap);
        stylo.setJoinStyle(Qt::MiterJoin);
        const std::span<const int> motif = MotifStyle(m_pen.style);
        if (!motif.empty()) {
            QList<qreal> tirets;
            for (int v : motif)
                tirets.append(v);
            // Qt reads a dash pattern in units of the pen's width, which for a width of 1 is
            // pixels.
            stylo.setDashPattern(tirets);
        }
    } else {
        // Wide pens have round ends and joins, and are always solid.
        stylo.setWidth(m_pen.largeur);
        stylo.setCapStyle(Qt::RoundCap);
        stylo.setJoinStyle(Qt::RoundJoin);
    }
    p.setPen(stylo);
}

void Canvas::PreparerBrosse(QPainter& p) const
{
    const Qt::BrushStyle style = StyleQt(m_brush.style);
    // With no brush style, or with pmNop, shapes are drawn with no fill.
    if (style == Qt::NoBrush || m_pen.mode == pmNop) {
        p.setBrush(Qt::NoBrush);
        return;
    }
    p.setBrush(QBrush(CouleurTrace(m_brush.couleur, SurImage()), style));
}

void Canvas::TracerLigneFine(QPainter& p, TPoint a, TPoint b, int& phase)
{
    // Computed in 64 bits, so differences of extreme int coordinates and the products 2*i*dMineur
    // do not overflow.
    const std::int64_t dx = std::int64_t(b.X) - a.X;
    const std::int64_t dy = std::int64_t(b.Y) - a.Y;
    const std::int64_t adx = dx < 0 ? -dx : dx;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    const std::int64_t n = std::max(adx, ady);
    // A segment of zero length draws nothing and leaves the phase as it was.
    if (n == 0)
        return;
    const bool horizontal = adx >= ady;
    const std::int64_t majeur0 = horizontal ? a.X : a.Y;
    const std::int64_t mineur0 = horizontal ? a.Y : a.X;
    const int pasMajeur = (horizontal ? dx : dy) < 0 ? -1 : 1;
    const int pasMineur = (horizontal ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t dMineur = horizontal ? ady : adx;
    const std::int64_t limiteMajeur = horizontal ? Width() : Height();
    const std::int64_t limiteMineur = horizontal ? Height() : Width();

    // Only the steps that fall on the device are visited; the pattern still
    // counts from the line's start.
    std::int64_t debut = 0;
    std::int64_t fin = n;
    if (pasMajeur > 0) {
        // Going forward, step i lands at majeur0+i, which must lie in [0, limit). Starting at x=-5
        // on a device 100 wide gives debut=5 and fin=min(n,105).
        debut = std::max<std::int64_t>(debut, -majeur0);
        fin = std::min<std::int64_t>(fin, limiteMajeur - majeur0);
    } else {
        // Going backward, majeur0-i must lie in [0, limit-1], so majeur0-limit+1 <= i <= majeur0.
        debut = std::max<std::int64_t>(debut, majeur0 - limiteMajeur + 1);
        fin = std::min<std::int64_t>(fin, majeur0 + 1);
    }

    const std::span<const int> motif = MotifStyle(m_pen.style);
    int periode = 0;
    for (int v : motif)
        periode += v;
    // The gaps are painted in the brush colour only for a dashed pen with a solid brush.
    const bool fondOpaque = periode > 0 && m_brush.style == bsSolid;

    QList<QRect> traits;
    QList<QRect> espaces;
    // A pixel that extends the last rectangle on the same row (or the same column, for a steep
    // line) on either side is merged into it. A straight run then becomes a single rectangle for
    // drawRects.
    auto ajouter = [&](QList<QRect>& liste, std::int64_t majeur, std::int64_t mineur) {
        const int x = int(horizontal ? majeur : mineur);
        const int y = int(horizontal ? mineur : majeur);
        if (!liste.isEmpty()) {
            QRect& dernier = liste.last();
            if (horizontal && dernier.top() == y && (dernier.right() + 1 == x || dernier.left() - 1 == x)) {
                dernier = dernier.united(QRect(x, y, 1, 1));
                return;
            }
            if (!horizontal && dernier.left() == x && (dernier.bottom() + 1 == y || dernier.top() - 1 == y)) {
                dernier = dernier.united(QRect(x, y, 1, 1));
                return;
            }
        }
        liste.append(QRect(x, y, 1, 1));
    };

    // Step n, the end point, is never laid, so consecutive segments do not draw their shared point
    // twice.
    for (std::int64_t i = debut; i < fin; ++i) {
        // The minor position is round(i*dMineur/n). From (0,0) to (4,1), n is 4: for i from 0 to 3
        // the minor offsets are 0, 0, 1 and 1, giving the pixels (0,0), (1,0), (2,1) and (3,1).
        const std::int64_t mineur = mineur0 + pasMineur * ((2 * i * dMineur + n) / (2 * n));
        // A pixel off the device is skipped, but i still advances, so the pattern keeps its place.
        if (mineur < 0 || mineur >= limiteMineur)
            continue;
        const std::int64_t majeur = majeur0 + pasMajeur * i;
        bool allume = true;
        if (periode > 0) {
            // Walks the pattern's runs; an even run index means on. With psDashDot {9,6,3,6} and
            // k=16: 16-9 leaves 7, 7-6 leaves 1, which is less than 3, so j=2 and the pixel is on.
            std::int64_t k = (phase + i) % periode;
            std::size_t j = 0;
            while (k >= motif[j]) {
                k -= motif[j];
                ++j;
            }
            allume = (j % 2) == 0;
        }
        if (allume)
            ajouter(traits, majeur, mineur);
        else if (fondOpaque)
            ajouter(espaces, majeur, mineur);
    }
    if (periode > 0)
        phase = int((phase + n) % periode);

    // Pixels are filled as rectangles with no pen, so each rectangle covers exactly its pixels.
    // The gaps are drawn first, then the dashes.
    p.setPen(Qt::NoPen);
    if (!espaces.isEmpty()) {
        p.setBrush(CouleurTrace(m_brush.couleur, true));
        p.drawRects(espaces);
    }
    if (!traits.isEmpty()) {
        p.setBrush(CouleurTrace(m_pen.couleur, true));
        p.drawRects(traits);
    }
}

void Canvas::TracerSegment(TPoint a, TPoint b)
{
    QPainter* p = Painter();
    if (!p || Invisible())
        return;
    PreparerMode(*p);
    if (ParPixels(*p)) {
        // The phase starts at 0 for each segment, so patterns do not carry on from one LineTo call
        // to the next.
        int phase = 0;
        TracerLigneFine(*p, a, b, phase);
        return;
    }
    PreparerStylo(*p);
    p->drawLine(QPointF(a.X, a.Y), QPointF(b.X, b.Y));
}

void Canvas::LineTo(int x, int y)
{
    // The position moves even when nothing is drawn.
    TracerSegment(m_position, {x, y});
    m_position = {x, y};
}

void Canvas::Polyline(std::span<const TPoint> points)
{
    QPainter* p = Painter();
    if (!p || points.size() < 2 || Invisible())
        return;
    PreparerMode(*p);
    if (ParPixels(*p)) {
        int phase = 0;
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            TracerLigneFine(*p, points[i], points[i + 1], phase);
        return;
    }
    QPolygonF ligne;
    for (const TPoint& pt : points)
        ligne.append(QPointF(pt.X, pt.Y));
    PreparerStylo(*p);
    p->setBrush(Qt::NoBrush);
    p->drawPolyline(ligne);
}

void Canvas::TracerContourFerme(QPainter& p, std::span<const TPoint> points)
{
    int phase = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        TracerLigneFine(p, points[i], points[(i + 1) % points.size()], phase);
}

void Canvas::PolyBezier(std::span<const TPoint> points)
{
    QPainter* p = Painter();
    // A Bezier needs 1+3k points with k at least 1 (4, 7, 10 and so on); any other count draws
    // nothing. Curves always go through QPen, never pixel by pixel.
    if (!p || points.size() < 4 || (points.size() - 1) % 3 != 0 || Invisible())
        return;
    QPainterPath chemin(QPointF(points[0].X, points[0].Y));
    for (std::size_t i = 1; i + 2 < points.size(); i += 3) {
        chemin.cubicTo(QPointF(points[i].X, points[i].Y), QPointF(points[i + 1].X, points[i + 1].Y),
                       QPointF(points[i + 2].X, points[i + 2].Y));
    }
    PreparerMode(*p);
    PreparerStylo(*p);
    p->setBrush(Qt::NoBrush);
    p->drawPath(chemin);
}

void Canvas::Polygon(std::span<const TPoint> points)
{
    QPainter* p = PainterTrace();
    if (!p || points.size() < 2)
        return;
    QPolygonF polygone;
    for (const TPoint& pt : points)
        polygone.append(QPointF(pt.X, pt.Y));
    PreparerMode(*p);
    if (ParPixels(*p)) {
        PreparerBrosse(*p);
        // The fill is laid first with no pen, then the outline pixel by pixel over it, the closing
        // edge included.
        if (p->brush().style() != Qt::NoBrush) {
            p->setPen(Qt::NoPen);
            p->drawPolygon(polygone, Qt::OddEvenFill);
        }
        if (!Invisible())
            TracerContourFerme(*p, points);
        return;
    }
    PreparerStylo(*p);
    PreparerBrosse(*p);
    p->drawPolygon(polygone, Qt::OddEvenFill);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    QPainter* p = PainterTrace();
    if (!p)
        return;
    const Boite b = Normaliser(x1, y1, x2, y2);
    if (Vide(b))
        return;
    PreparerMode(*p);
    PreparerBrosse(*p);
    const bool remplir = p->brush().style() != Qt::NoBrush;
    if (Invisible()) {
        // Without a pen the filled area stops one pixel short on the right and at the bottom.
        if (remplir) {
            p->setPen(Qt::NoPen);
            // A box (0,0)-(10,10) is filled over pixels 0 to 8 each way.
            p->drawRect(QRect(b.x1, b.y1, b.x2 - b.x1 - 1, b.y2 - b.y1 - 1));
        }
        return;
    }
    if (ParPixels(*p)) {
        // Only the inside of the outline is filled: in a box of pixels 0 to 9 that is 1 to 8, and
        // only when the box is at least 3 pixels each way.
        if (remplir && b.x2 - b.x1 > 2 && b.y2 - b.y1 > 2) {
            p->setPen(Qt::NoPen);
            p->drawRect(QRect(b.x1 + 1, b.y1 + 1, b.x2 - b.x1 - 2, b.y2 - b.y1 - 2));
        }
        // The corners are inclusive pixels, the last column being x2-1.
        const TPoint coins[] = {{b.x1, b.y1}, {b.x2 - 1, b.y1}, {b.x2 - 1, b.y2 - 1}, {b.x1, b.y2 - 1}};
        if (b.x2 - b.x1 == 1 || b.y2 - b.y1 == 1) {
            // A rectangle one pixel thin is a single line.
            int phase = 0;
            // The end is one pixel past the box because TracerLigneFine leaves out the end point:
            // the box (5,0)-(6,4) lays (5,0) to (5,3).
            const TPoint fin = b.x2 - b.x1 == 1 ? TPoint{b.x1, b.y2} : TPoint{b.x2, b.y1};
            TracerLigneFine(*p, coins[0], fin, phase);
        } else {
            // Each edge leaves out its end pixel, which the next edge begins with, so every corner
            // is laid once.
            TracerContourFerme(*p, coins);
        }
        return;
    }
    if (TraitFin() && (b.x2 - b.x1 == 1 || b.y2 - b.y1 == 1)) {
        // One pixel thin: the outline alone covers it.
        p->setPen(Qt::NoPen);
        // Filled with the pen's colour, through the brush.
        p->setBrush(CouleurTrace(m_pen.couleur, SurImage()));
        p->drawRect(Pixels(b));
        return;
    }
    PreparerStylo(*p);
    // The pen is centred on the last covered pixel, so the outline ends at x2-1 and y2-1.
    p->drawRect(RectangleForme(b));
}

void Canvas::FillRect(const TRect& r)
{
    QPainter* p = PainterTrace();
    if (!p)
        return;
    PreparerMode(*p);
    PreparerBrosse(*p);
    if (p->brush().style() == Qt::NoBrush)
        return;
    p->setPen(Qt::NoPen);
    // Fills with no outline, the second corner left out.
    p->drawRect(RectangleNormal(r));
}

void Canvas::FrameRect(const TRect& r)
{
    QPainter* p = PainterTrace();
    if (!p)
        return;
    const Boite b = Normaliser(r.Left, r.Top, r.Right, r.Bottom);
    if (Vide(b))
        return;
    PreparerMode(*p);
    p->setPen(Qt::NoPen);
    // The frame uses the brush colour, one pixel thin, whatever the pen. A 1 by 1 box gives only
    // the top pixel; a 3 by 3 box gives top, bottom, left and right.
    p->setBrush(CouleurTrace(m_brush.couleur, SurImage()));
    const int l = b.x2 - b.x1;
    const int h = b.y2 - b.y1;
    QList<QRect> cotes = {QRect(b.x1, b.y1, l, 1)};
    if (h > 1)
        cotes.append(QRect(b.x1, b.y2 - 1, l, 1));
    if (h > 2) {
        cotes.append(QRect(b.x1, b.y1 + 1, 1, h - 2));
        if (l > 1)
            cotes.append(QRect(b.x2 - 1, b.y1 + 1, 1, h - 2));
    }
    p->drawRects(cotes);
}

void Canvas::RoundRect(int x1, int y1, int x2, int y2, int largeur, int hauteur)
{
    QPainter* p = PainterTrace();
    if (!p)
        return;
    const Boite b = Normaliser(x1, y1, x2, y2);
    const QRectF r = RectangleForme(b);
    // The radii are half the given corner size, capped at half the rectangle. A corner size of 40
    // in a box 20 wide (shape width 19) gives rx = 9.5.
    const double rx = std::clamp(std::abs(largeur) / 2.0, 0.0, r.width() / 2);
    const double ry = std::clamp(std::abs(hauteur) / 2.0, 0.0, r.height() / 2);
    PreparerMode(*p);
    PreparerStylo(*p);
    PreparerBrosse(*p);
    p->drawRoundedRect(r, rx, ry, Qt::AbsoluteSize);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    QPainter* p = PainterTrace();
    if (!p)
        return;
    const Boite b = Normaliser(x1, y1, x2, y2);
    if (Vide(b))
        return;
    PreparerMode(*p);
    PreparerStylo(*p);
    PreparerBrosse(*p);
    p->drawEllipse(RectangleForme(b));
}

void Canvas::CourbeArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int genre)
{
    QPainter* p = PainterTrace();
    if (!p)
        return;
    const Boite b = Normaliser(x1, y1, x2, y2);
    const QRectF r = RectangleForme(b);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const double debut = AngleSurEllipse(r, x3, y3);
    const double fin = AngleSurEllipse(r, x4, y4);
    // Counter-clockwise sweeps fall in (0, 360] and clockwise ones in [-360, 0), so equal start
    // and end make a full turn. From 350 to 10 counter-clockwise: -340 becomes 20.
    double balayage = fin - debut;
    if (m_sensArc == adCounterClockwise) {
        while (balayage <= 1e-9)
            balayage += 360;
        while (balayage > 360)
            balayage -= 360;
    } else {
        while (balayage >= -1e-9)
            balayage -= 360;
        while (balayage < -360)
            balayage += 360;
    }
    QPainterPath chemin;
    // genre 1 is a pie (from the centre along the arc and back), 2 a chord (the arc closed by a
    // straight line) and 0 an open arc.
    if (genre == 1) {
        chemin.moveTo(r.center());
        chemin.arcTo(r, debut, balayage);
        chemin.closeSubpath();
    } else {
        chemin.arcMoveTo(r, debut);
        chemin.arcTo(r, debut, balayage);
        if (genre == 2)
            chemin.closeSubpath();
    }
    PreparerMode(*p);
    PreparerStylo(*p);
    // An open arc is never filled.
    if (genre == 0)
        p->setBrush(Qt::NoBrush);
    else
        PreparerBrosse(*p);
    p->drawPath(chemin);
}

void Canvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    // Only the arc tests Invisible, since it has nothing else to draw; a pie or chord with a clear
    // pen still fills.
    if (!Invisible())
        CourbeArc(x1, y1, x2, y2, x3, y3, x4, y4, 0);
}

void Canvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    CourbeArc(x1, y1, x2, y2, x3, y3, x4, y4, 1);
}

void Canvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    CourbeArc(x1, y1, x2, y2, x3, y3, x4, y4, 2);
}

TColor Canvas::Pixel(int x, int y) const
{
    const QImage* image = Image();
    if (!image)
        return clBlack;
    // The first of the device pixels of the logical one.
    const double ratio = image->devicePixelRatio();
    // With a ratio of 2, the logical point (3,4) reads the device pixel (6,8), the top left of its
    // 2 by 2 block.
    const int px = static_cast<int>(std::floor(x * ratio));
    const int py = static_cast<int>(std::floor(y * ratio));
    // Off the surface, or on a device that is not an image, the answer is clBlack.
    if (x < 0 || y < 0 || x >= Width() || y >= Height() || !image->valid(px, py))
        return clBlack;
    return TColorFromRgb(image->pixel(px, py));
}

void Canvas::SetPixel(int x, int y, TColor couleur)
{
    QPainter* p = Painter();
    if (!p)
        return;
    p->save();
    // Source mode replaces the pixel whatever its alpha; the pen mode is not applied. save/restore
    // leaves the painter's pen, brush and mode as they were.
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(QRect(x, y, 1, 1), SurfaceColor(couleur));
    p->restore();
}

void Canvas::SetPixels(std::span<const TPoint> points, TColor couleur)
{
    QPainter* p = Painter();
    if (!p || points.empty())
        return;
    QList<QRect> pixels;
    pixels.reserve(static_cast<qsizetype>(points.size()));
    for (const TPoint& pt : points)
        pixels.append(QRect(pt.X, pt.Y, 1, 1));
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->setPen(Qt::NoPen);
    p->setBrush(SurfaceColor(couleur));
    p->drawRects(pixels);
    p->restore();
}

// Fonts and texts.

void Canvas::SetFontName(const QString& nom)
{
    m_font.nom = nom;
}

void Canvas::SetFontHeight(int hauteur)
{
    m_font.hauteur = hauteur;
}

int Canvas::FontSize() const
{
    // A negative height is in pixels: -16 at 96 dpi gives 12 points, and SetFontSize(12) at 96 dpi
    // gives -16.
    return static_cast<int>(std::lround(-double(m_font.hauteur) * 72 / PixelsPerInch()));
}

void Canvas::SetFontSize(int points)
{
    m_font.hauteur = -static_cast<int>(std::lround(double(points) * PixelsPerInch() / 72));
}

void Canvas::SetFontStyle(TFontStyles style)
{
    m_font.style = style;
}

const MesuresTextes::Police& Canvas::PoliceCourante() const
{
    return m_mesures.Trouver(m_font.nom, m_font.hauteur, m_font.style, m_font.lisse);
}

QFont Canvas::CurrentFont() const
{
    return PoliceCourante().Font;
}

namespace {

QString TexteCanvasBorne(const QString& texte)
{
    // The same cut applies when measuring and when drawing, so the measured width matches the
    // drawn text.
    return texte.size() > Canvas::CaracteresTexteMax ? texte.left(Canvas::CaracteresTexteMax) : texte;
}

} // namespace

int Canvas::TextWidth(const QString& texte) const
{
    // The result is discarded; only the call to Trouver on m_mesures comes before Largeur, which
    // takes no font.
    PoliceCourante();
    return m_mesures.Largeur(DisplayedText(m_font.nom, TexteCanvasBorne(texte)));
}

// The text is ignored: every string has the font's height.
int Canvas::TextHeight(const QString&) const
{
    const MesuresTextes::Police& police = PoliceCourante();
    return police.Ascent + police.Descent;
}

int Canvas::FontAscent() const
{
    return PoliceCourante().Ascent;
}

int Canvas::FontDescent() const
{
    return PoliceCourante().Descent;
}

namespace {

struct PlacementTexte {
    int dx = 0;     // left of the text from the anchor, along the baseline
    int haut = 0;   // top of the cell from the anchor, across the baseline
    int base = 0;   // baseline from the anchor
    int largeur = 0;
    int hauteur = 0;
};

PlacementTexte Placer(int largeur, int ascent, int descent, int alignement)
{
    PlacementTexte pl;
    pl.largeur = largeur;
    pl.hauteur = ascent + descent;
    // With a width of 50, centring gives dx=-25 and right alignment gives dx=-50.
    switch (alignement & TA_CENTER) {
    case TA_CENTER: pl.dx = -pl.largeur / 2; break;
    case TA_RIGHT: pl.dx = -pl.largeur; break;
    default: pl.dx = 0; break;
    }
    // With an ascent of 12 and a descent of 4: top gives base 12 and top 0; bottom gives base -4
    // and top -16; baseline gives base 0 and top -12.
    switch (alignement & TA_BASELINE) {
    case TA_BASELINE: pl.base = 0; break;
    case TA_BOTTOM: pl.base = -descent; break;
    default: pl.base = ascent; break;
    }
    pl.haut = pl.base - ascent;
    return pl;
}

} // namespace

void Canvas::TextOut(int x, int y, const QString& texte)
{
    QPainter* p = Painter();
    const QString affiche = DisplayedText(m_font.nom, TexteCanvasBorne(texte));
    const MesuresTextes::Police& police = PoliceCourante();
    const int largeur = m_mesures.Largeur(affiche);
    if (p) {
        const PlacementTexte pl = Placer(largeur, police.Ascent, police.Descent, m_alignement);
        p->save();
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->translate(x, y);
        // The orientation is in tenths of a degree: 900 rotates by -90, running the text upward on
        // screen. Multiples of 3600 skip the rotation.
        if (m_font.orientation % 3600 != 0)
            p->rotate(-m_font.orientation / 10.0);
        // A solid brush fills the text's cell after the rotation, so the cell turns with the text.
        if (m_brush.style == bsSolid)
            p->fillRect(QRect(pl.dx, pl.haut, pl.largeur, pl.hauteur), SurfaceColor(m_brush.couleur));
        p->setFont(police.Font);
        p->setPen(SurfaceColor(m_font.couleur));
        p->drawText(QPoint(pl.dx, pl.base), affiche);
        p->restore();
    }
    // The position advances by the width along x even when the text is rotated or there is no
    // painter.
    m_position = {x + largeur, y};
}

void Canvas::InvertText(int x, int y, const QString& texte)
{
    QPainter* p = Painter();
    // Devices without raster operations get the text drawn plainly in black. The font colour is
    // put back afterwards.
    if (p && !SurImage()) {
        const TColor couleur = m_font.couleur;
        m_font.couleur = clBlack;
        TextOut(x, y, texte);
        m_font.couleur = couleur;
        return;
    }
    const QString affiche = DisplayedText(m_font.nom, TexteCanvasBorne(texte));
    // A smoothed edge would be inverted whole, as a blot: the glyphs are laid
    // without smoothing, so that each pixel is either inverted or left.
    const MesuresTextes::Police& police = m_mesures.Trouver(m_font.nom, m_font.hauteur, m_font.style, false);
    const int largeur = m_mesures.Largeur(affiche);
    if (p) {
        const PlacementTexte pl = Placer(largeur, police.Ascent, police.Descent, m_alignement);
        p->save();
        p->setRenderHint(QPainter::Antialiasing, false);
        p->setRenderHint(QPainter::TextAntialiasing, false);
        // NotDestination inverts the pixels under the glyphs whatever the pen's colour.
        p->setCompositionMode(QPainter::RasterOp_NotDestination);
        p->translate(x, y);
        if (m_font.orientation % 3600 != 0)
            p->rotate(-m_font.orientation / 10.0);
        p->setFont(police.Font);
        p->setPen(Qt::black);
        p->drawText(QPoint(pl.dx, pl.base), affiche);
        p->restore();
    }
    m_position = {x + largeur, y};
}

void Canvas::TextRect(const TRect& rect, int x, int y, const QString& texte)
{
    QPainter* p = Painter();
    if (!p)
        return;
    const QRect r = RectangleNormal(rect);
    p->save();
    // The rectangle is intersected with any clip already set, so the text stays inside both.
    // restore() puts back the earlier clip.
    p->setClipRect(r, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    if (m_brush.style == bsSolid) {
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->fillRect(r, SurfaceColor(m_brush.couleur));
    }
    const TPoint position = m_position;
    TextOut(x, y, texte);
    // TextRect leaves the pen position where it was.
    m_position = position;
    p->restore();
}

// Pictures.

namespace {

// The picture turned to match a rectangle given right to left or bottom to top.
QImage SelonSens(const QImage& image, const TRect& r)
{
    // A rectangle given right to left mirrors the picture horizontally; one given bottom to top
    // mirrors it vertically.
    const bool miroirH = r.Right < r.Left;
    const bool miroirV = r.Bottom < r.Top;
    if (!miroirH && !miroirV)
        return image;
    return image.mirrored(miroirH, miroirV);
}

} // namespace

void Canvas::StretchDraw(const TRect& rect, const QImage& image)
{
    QPainter* p = Painter();
    if (!p || image.isNull() || rect.Width() == 0 || rect.Height() == 0)
        return;
    const QRect cible = RectangleNormal(rect);
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Reducing a picture samples it smoothly; enlarging keeps its pixels square.
    p->setRenderHint(QPainter::SmoothPixmapTransform,
                     cible.width() < image.width() || cible.height() < image.height());
    p->drawImage(cible, SelonSens(image, rect));
    p->restore();
}

void Canvas::Draw(int x, int y, const QImage& image)
{
    QPainter* p = Painter();
    if (!p || image.isNull())
        return;
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->drawImage(QPoint(x, y), image);
    p->restore();
}

void Canvas::CopyImage(const TRect& rect, const QImage& image)
{
    QPainter* p = Painter();
    if (!p || image.isNull() || rect.Width() == 0 || rect.Height() == 0)
        return;
    // The colour bits without their alpha, as a device-independent copy takes them.
    QImage opaque = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < opaque.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x)
            ligne[x] |= 0xFF000000u;
    }
    const QRect cible = RectangleNormal(rect);
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->setRenderHint(QPainter::SmoothPixmapTransform,
                     cible.width() < image.width() || cible.height() < image.height());
    p->drawImage(cible, SelonSens(opaque, rect));
    p->restore();
}

void Canvas::TransparentDraw(const TRect& rect, const QImage& image, TColor transparente)
{
    QPainter* p = Painter();
    if (!p || image.isNull() || rect.Width() == 0 || rect.Height() == 0)
        return;
    // Only the RGB bits are compared. Pixels of the key colour become fully transparent and all
    // others opaque.
    const QRgb cle = QColorFromTColor(transparente).rgb() & 0xFFFFFFu;
    QImage masquee = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < masquee.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(masquee.scanLine(y));
        for (int x = 0; x < masquee.width(); ++x)
            ligne[x] = (ligne[x] & 0xFFFFFFu) == cle ? 0u : (ligne[x] | 0xFF000000u);
    }
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->drawImage(RectangleNormal(rect), SelonSens(masquee, rect));
    p->restore();
}

// Clipping.

// Qt's raster painter keeps a clip switched off once it has been, even when
// a new clip region is set afterwards: after the first hatched shape of a
// sheet every later one was drawn unclipped. A state pushed for each clip and
// popped to clear it never switches a clip off.
void Canvas::PoserClip(QPainter& p)
{
    // The earlier clip state is popped first, so at most one is ever pushed. A clip the lent
    // painter already had is intersected, not replaced.
    LeverClip(p);
    if (!m_clip)
        return;
    p.save();
    m_clipPose = true;
    p.setClipRegion(*m_clip, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void Canvas::LeverClip(QPainter& p)
{
    if (!m_clipPose)
        return;
    m_clipPose = false;
    p.restore();
}

void Canvas::SetClipRect(const TRect& rect)
{
    m_clip = QRegion(RectangleNormal(rect));
    // With no painter open, Painter() applies the clip when it opens one.
    if (QPainter* p = PainterOuvert())
        PoserClip(*p);
}

void Canvas::SetClipRegion(const PolygonRegion& region)
{
    m_clip = region.Region();
    if (QPainter* p = PainterOuvert())
        PoserClip(*p);
}

void Canvas::ClearClip()
{
    m_clip.reset();
    if (QPainter* p = PainterOuvert())
        LeverClip(*p);
}

// The vector layer.

void Canvas::DrawPathPlus(const QPainterPath& chemin, const PenPlus& stylo)
{
    QPainter* p = Painter();
    if (!p)
        return;
    // Argb is read as 0xAARRGGBB: the colour goes through the colour mode, and the alpha is kept
    // from Argb.
    QColor couleur = SurfaceColor(TColorFromRgb(stylo.Argb));
    couleur.setAlpha(qAlpha(stylo.Argb));
    QPen pen(couleur);
    // A width of zero or less becomes 1.
    pen.setWidthF(stylo.Width > 0 ? stylo.Width : 1.0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (!stylo.DashPattern.isEmpty()) {
        QList<qreal> motif;
        for (double v : stylo.DashPattern)
            motif.append(v > 0 ? v : 1.0);
        if (motif.size() % 2 != 0)
            motif.append(motif);
        pen.setDashPattern(motif);
    }
    p->save();
    // The vector layer ignores the pen mode and always draws source-over.
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawPath(chemin);
    p->restore();
}

void Canvas::DrawEllipsePlus(double x, double y, double largeur, double hauteur, const PenPlus& stylo)
{
    QPainterPath chemin;
    // An ellipse given by its top left and size, in fractional coordinates, drawn through
    // DrawPathPlus.
    chemin.addEllipse(QRectF(x, y, largeur, hauteur));
    DrawPathPlus(chemin, stylo);
}
