/*
 * Shows a picture that its owner draws into an offscreen buffer the size of the viewport, inside a
 * scroll area whose scrolling is left to the owner. paintEvent first fits the buffer to the
 * viewport, runs OnPaint only when the picture has been marked stale, then copies the exposed
 * rectangle to the screen. Invalidate, scrolling, buffer resizes and the background callbacks for
 * SVG and image decoding all mark the picture stale. Mouse presses on the scroll bars are reported
 * through OnNCLButtonDown and OnNCRButtonDown.
 */
#include "gui/controls/scrollboxpaint.h"

#include "core/model/objects/decodageimage.h"
#include "core/platform/canvas.h"
#include "core/render/svgdiffere.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// A large SVG picture rendered, or a large picture decoded, in the
// background is ready: every surface draws again, taking it.
void RepeindreSurfaces()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* surface = qobject_cast<TScrollBoxPaint*>(w))
            surface->Invalidate();
}

} // namespace

TScrollBoxPaint::TScrollBoxPaint(QWidget* owner) : QAbstractScrollArea(owner)
{
    // Each surface registers the same global callback, so one finished picture redraws every
    // surface.
    DefinirRappelSvgPret(&RepeindreSurfaces);
    TDecodageImage::DefinirRappelPret(&RepeindreSurfaces);
    setFrameShape(QFrame::StyledPanel);
    // The buffer covers the whole viewport, so Qt need not clear it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
    AjusterTampon();
}

TScrollBoxPaint::~TScrollBoxPaint()
{
    // The filters are removed before the scroll bars, which are children, are destroyed.
    horizontalScrollBar()->removeEventFilter(this);
    verticalScrollBar()->removeEventFilter(this);
}

::Canvas& TScrollBoxPaint::Canvas()
{
    // What is drawn outside a paint request shows at the next turn of the loop.
    if (!m_enPeinture)
        viewport()->update();
    // During OnPaint no update is asked for, since the copy to the screen follows straight after.
    return m_tampon.Surface();
}

int TScrollBoxPaint::ClientWidth() const
{
    return viewport()->width();
}

int TScrollBoxPaint::ClientHeight() const
{
    return viewport()->height();
}

const QImage& TScrollBoxPaint::Image()
{
    AjusterTampon();
    return m_tampon.Image();
}

void TScrollBoxPaint::Effacer(TColor Couleur)
{
    ::Canvas& canvas = Canvas();
    canvas.SetPenMode(pmCopy);
    canvas.SetPenStyle(psSolid);
    canvas.SetPenColor(Couleur);
    canvas.SetBrushStyle(bsSolid);
    canvas.SetBrushColor(Couleur);
    canvas.FillRect({0, 0, m_tampon.Width(), m_tampon.Height()});
}

void TScrollBoxPaint::Invalidate()
{
    m_aRepeindre = true;
    // Queues a paint. Repaint below paints at once.
    viewport()->update();
}

void TScrollBoxPaint::Repaint()
{
    m_aRepeindre = true;
    viewport()->repaint();
}

void TScrollBoxPaint::AjusterTampon()
{
    // At the screen's own density: on a high-density screen the surface is
    // drawn with as many pixels as the screen shows, not stretched.
    const QSize taille = viewport()->size();
    const double ratio = viewport()->devicePixelRatioF();
    if (taille.width() != m_tampon.Width() || taille.height() != m_tampon.Height()
        || ratio != m_tampon.DevicePixelRatio()) {
        // A new buffer starts as button face and must be drawn again by the owner.
        m_tampon.Resize(taille.width(), taille.height(), clBtnFace, ratio);
        m_aRepeindre = true;
    }
}

void TScrollBoxPaint::paintEvent(QPaintEvent* event)
{
    AjusterTampon();
    if (m_aRepeindre) {
        // The flag is cleared before OnPaint, so an Invalidate made while drawing leads to one
        // more pass.
        m_aRepeindre = false;
        m_enPeinture = true;
        if (OnPaint)
            OnPaint(this);
        m_enPeinture = false;
    }
    QPainter p(viewport());
    // Only the exposed rectangle is copied, and OnPaint is skipped when nothing is stale.
    m_tampon.PaintOn(p, event->rect());
}

void TScrollBoxPaint::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    AjusterTampon();
}

void TScrollBoxPaint::scrollContentsBy(int, int)
{
    // The owner draws the visible part from the scroll positions.
    Invalidate();
}

bool TScrollBoxPaint::eventFilter(QObject* objet, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress
        && (objet == horizontalScrollBar() || objet == verticalScrollBar())) {
        const auto* souris = static_cast<QMouseEvent*>(event);
        if (souris->button() == Qt::LeftButton && OnNCLButtonDown)
            OnNCLButtonDown(this);
        else if (souris->button() == Qt::RightButton && OnNCRButtonDown)
            OnNCRButtonDown(this);
    }
    // The press is only observed, and the scroll bar still handles it.
    return QAbstractScrollArea::eventFilter(objet, event);
}

void DessinerGrille(TScrollBoxPaint& Paint, TColor Couleur, int Genre, TPoint Origine, int Pas, double Zoom,
                    const TEtatDessin& E)
{
    DessinerGrille(Paint.Canvas(), Paint.ClientWidth(), Paint.ClientHeight(), Couleur, Genre, Origine, Pas, Zoom, E);
}

void DessinerGrilleDecalee(TScrollBoxPaint& Paint, TColor Couleur, int Genre, TPoint ADecalage, int Pas, double Zoom,
                           const TEtatDessin& E)
{
    // Brings any offset into 0 … Pas − 1, even when it is negative: with Pas 10, −3 gives 7.
    const auto dansUnPas = [Pas](int d) { return (d % Pas + Pas) % Pas; };
    const TPoint zero = ConvertirPoint({0, 0}, E);
    const TPoint p = ConvertirPoint({dansUnPas(ADecalage.X), dansUnPas(ADecalage.Y)}, E);
    // Subtracting the converted origin turns the offset into a shift in screen units.
    DessinerGrille(Paint, Couleur, Genre, {p.X - zero.X, p.Y - zero.Y}, Pas, Zoom, E);
}

double CalculerZoomAjuste(TScrollBoxPaint& Paint, const TTaille& Taille, double Facteur)
{
    return CalculerZoomAjuste(Paint.ClientWidth(), Paint.ClientHeight(), Taille, Facteur);
}
