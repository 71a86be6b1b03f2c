/*
 * Draws an SVG renderer's output into an image through a paint device whose engine receives every
 * primitive. The engine checks a processor-time deadline and an optional stop callback, then
 * replays the primitive with an ordinary QPainter on the image. DessinerSvgBorne computes the
 * deadline and opens a painter on SurfaceBornee, which hands out MoteurBorne. The engine's begin
 * opens its own painter on the image, updateState mirrors each state change into it, and each draw
 * passes Continuer first. Once Continuer refuses, every later shape is skipped, and Coupe tells
 * the caller the picture is incomplete.
 */
#include "core/platform/peinturebornee.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <ctime>

namespace {

// Only this thread's processor time counts, so time spent waiting or on other threads spends none
// of the budget. For example, 2 s and 345678901 ns give 2345 ms.
qint64 TempsProcesseurDuFil()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Takes every shape the renderer draws, and draws it with a painter of the
// image after the check. It claims every feature, so the painter hands it
// shapes, transforms and brushes as they are, and the image's own painter does
// all the work as it would have.
class MoteurBorne final : public QPaintEngine {
public:
    // AFin is an absolute reading of TempsProcesseurDuFil, not a duration; AArret may be null.
    MoteurBorne(QImage& AImage, qint64 AFin, bool (*AArret)())
        : QPaintEngine(AllFeatures), m_image(AImage), m_fin(AFin), m_arret(AArret)
    {
    }

    bool Coupe() const { return m_coupe; }

    // The outer QPainter calls begin when it opens on the surface. If the inner painter cannot
    // open on the image, the outer one stays inactive and DessinerSvgBorne returns false.
    bool begin(QPaintDevice*) override { return m_peintre.begin(&m_image); }
    bool end() override { return m_peintre.end(); }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& s) override
    {
        const DirtyFlags f = s.state();
        // The transform first: a clip comes in the coordinates of the
        // transform given with it.
        if (f & DirtyTransform)
            m_peintre.setTransform(s.transform());
        if (f & DirtyPen)
            m_peintre.setPen(s.pen());
        if (f & DirtyBrush)
            m_peintre.setBrush(s.brush());
        if (f & DirtyBrushOrigin)
            m_peintre.setBrushOrigin(s.brushOrigin());
        if (f & DirtyBackground)
            m_peintre.setBackground(s.backgroundBrush());
        if (f & DirtyBackgroundMode)
            m_peintre.setBackgroundMode(s.backgroundMode());
        if (f & DirtyFont)
            m_peintre.setFont(s.font());
        if (f & DirtyClipRegion)
            m_peintre.setClipRegion(s.clipRegion(), s.clipOperation());
        if (f & DirtyClipPath)
            m_peintre.setClipPath(s.clipPath(), s.clipOperation());
        // A new clip region or path already switches clipping on, so the enabled flag alone is
        // applied only when neither came with it.
        if ((f & DirtyClipEnabled) && !(f & (DirtyClipRegion | DirtyClipPath)))
            m_peintre.setClipping(s.isClipEnabled());
        if (f & DirtyHints) {
            // setRenderHints with true only adds hints, so all hints are cleared first; a hint the
            // state turned off is then turned off here too.
            m_peintre.setRenderHints(m_peintre.renderHints(), false);
            m_peintre.setRenderHints(s.renderHints(), true);
        }
        if (f & DirtyCompositionMode)
            m_peintre.setCompositionMode(s.compositionMode());
        if (f & DirtyOpacity)
            m_peintre.setOpacity(s.opacity());
    }

    void drawPath(const QPainterPath& path) override
    {
        if (Continuer())
            m_peintre.drawPath(path);
    }
    // Each polygon mode maps to the QPainter call that draws it the same way; the integer overload
    // below does the same.
    void drawPolygon(const QPointF* points, int n, PolygonDrawMode mode) override
    {
        if (!Continuer())
            return;
        switch (mode) {
        case OddEvenMode: m_peintre.drawPolygon(points, n, Qt::OddEvenFill); break;
        case WindingMode: m_peintre.drawPolygon(points, n, Qt::WindingFill); break;
        case ConvexMode: m_peintre.drawConvexPolygon(points, n); break;
        case PolylineMode: m_peintre.drawPolyline(points, n); break;
        }
    }
    void drawPolygon(const QPoint* points, int n, PolygonDrawMode mode) override
    {
        if (!Continuer())
            return;
        switch (mode) {
        case OddEvenMode: m_peintre.drawPolygon(points, n, Qt::OddEvenFill); break;
        case WindingMode: m_peintre.drawPolygon(points, n, Qt::WindingFill); break;
        case ConvexMode: m_peintre.drawConvexPolygon(points, n); break;
        case PolylineMode: m_peintre.drawPolyline(points, n); break;
        }
    }
    void drawRects(const QRectF* rects, int n) override
    {
        if (Continuer())
            m_peintre.drawRects(rects, n);
    }
    void drawRects(const QRect* rects, int n) override
    {
        if (Continuer())
            m_peintre.drawRects(rects, n);
    }
    void drawLines(const QLineF* lines, int n) override
    {
        if (Continuer())
            m_peintre.drawLines(lines, n);
    }
    void drawLines(const QLine* lines, int n) override
    {
        if (Continuer())
            m_peintre.drawLines(lines, n);
    }
    void drawEllipse(const QRectF& r) override
    {
        if (Continuer())
            m_peintre.drawEllipse(r);
    }
    void drawEllipse(const QRect& r) override
    {
        if (Continuer())
            m_peintre.drawEllipse(r);
    }
    void drawPoints(const QPointF* points, int n) override
    {
        if (Continuer())
            m_peintre.drawPoints(points, n);
    }
    void drawPoints(const QPoint* points, int n) override
    {
        if (Continuer())
            m_peintre.drawPoints(points, n);
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        if (Continuer())
            m_peintre.drawPixmap(r, pm, sr);
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap& pm, const QPointF& s) override
    {
        if (Continuer())
            m_peintre.drawTiledPixmap(r, pm, s);
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags f) override
    {
        if (Continuer())
            m_peintre.drawImage(r, image, sr, f);
    }
    void drawTextItem(const QPointF& p, const QTextItem& texte) override
    {
        if (Continuer())
            m_peintre.drawTextItem(p, texte);
    }

private:
    // Reading the thread's clock is a system call: a picture of many small
    // shapes looks at it every few shapes only.
    bool Continuer()
    {
        if (m_coupe)
            return false;
        // The clock is read on the 1st, 17th, 33rd... shape: counter 1 checks, 2 to 16 skip, 17
        // checks, so up to 15 shapes can be drawn past the deadline. Once m_coupe is set it stays
        // set, and every later shape is refused without a reading.
        if (++m_formes % 16 == 1 &&
            (TempsProcesseurDuFil() > m_fin || (m_arret && m_arret())))
            m_coupe = true;
        return !m_coupe;
    }

    // The image must outlive the engine, because the inner painter draws straight into it.
    QImage& m_image;
    QPainter m_peintre;
    qint64 m_fin;
    bool (*m_arret)();
    // Counts the shapes offered so far, whether drawn or not.
    qint64 m_formes = 0;
    bool m_coupe = false;
};

class SurfaceBornee final : public QPaintDevice {
public:
    // Both the surface and its engine refer to AImage, so the image must outlive the surface.
    SurfaceBornee(QImage& AImage, qint64 AFin, bool (*AArret)()) : m_image(AImage), m_moteur(AImage, AFin, AArret) {}
    ~SurfaceBornee() override = default;
    SurfaceBornee(const SurfaceBornee&) = delete;
    SurfaceBornee& operator=(const SurfaceBornee&) = delete;

    // The engine is mutable because paintEngine is const, yet the painter drives and changes it.
    QPaintEngine* paintEngine() const override { return &m_moteur; }
    bool Coupe() const { return m_moteur.Coupe(); }

protected:
    // The image's measures: texts are sized by its resolution.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_image.width();
        case PdmHeight: return m_image.height();
        case PdmWidthMM: return m_image.widthMM();
        case PdmHeightMM: return m_image.heightMM();
        case PdmNumColors: return m_image.colorCount();
        case PdmDepth: return m_image.depth();
        case PdmDpiX: return m_image.logicalDpiX();
        case PdmDpiY: return m_image.logicalDpiY();
        case PdmPhysicalDpiX: return m_image.physicalDpiX();
        case PdmPhysicalDpiY: return m_image.physicalDpiY();
        // metric returns int, so the plain ratio is rounded (1.5 gives 2); the scaled entry
        // multiplies first so the fraction survives.
        case PdmDevicePixelRatio: return qRound(m_image.devicePixelRatio());
        case PdmDevicePixelRatioScaled: return qRound(m_image.devicePixelRatio() * devicePixelRatioFScale());
        }
        // Any metric not listed reads as 0.
        return 0;
    }

private:
    QImage& m_image;
    mutable MoteurBorne m_moteur;
};

} // namespace

bool DessinerSvgBorne(QSvgRenderer& ARendu, QImage& AImage, int AMillisecondes, bool (*AArret)())
{
    // A null image has nothing to paint on, so this returns false at once with nothing drawn.
    if (AImage.isNull())
        return false;
    // The deadline is an absolute processor time: at 5000 ms with a budget of 200, the engine
    // refuses shapes checked after 5200.
    SurfaceBornee surface(AImage, TempsProcesseurDuFil() + AMillisecondes, AArret);
    {
        QPainter p(&surface);
        // Inactive when MoteurBorne::begin failed to open on the image.
        if (!p.isActive())
            return false;
        p.setRenderHint(QPainter::Antialiasing);
        ARendu.render(&p);
    }
    // True only if no shape was refused; a deadline that passes after the last check still counts
    // as whole.
    return !surface.Coupe();
}
