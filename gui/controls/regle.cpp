/*
 * Draws the two rulers into a back buffer and copies that buffer to the screen. Setters mark the
 * picture stale with Invalidate. Image, reached from paintEvent, first matches the buffer to the
 * widget's size and pixel ratio, then reruns Paint only when the picture is stale. Paint lays down
 * the bevelled panel and lets the subclass draw its corner zone and set the label font. It then
 * draws the graduations, labels, cursor triangle and mark. SetPosition skips the full paint: it
 * covers the old cursor and draws the new one straight into the buffer, which is why Paint records
 * m_oldPosition.
 */
#include "gui/controls/regle.h"

#include "core/platform/canvas.h"
#include "core/platform/checked.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {

constexpr TColor GrisGraduation = 0x808080;
constexpr TColor JauneMarque = 0x00FFFF;
constexpr int HauteurPoliceRegle = 14;
const QString PoliceRegle = QStringLiteral("Arial");

// A point given along the ruler and across it, whichever way the ruler lies.
TPoint SurRegle(bool horizontal, int le_long, int en_travers)
{
    // For a vertical ruler the along-coordinate becomes y: SurRegle(false, 50, 6) is (6, 50).
    return horizontal ? TPoint{le_long, en_travers} : TPoint{en_travers, le_long};
}

// Graduations, the cursor and the marks are all drawn with a plain one-pixel pen.
void StyloPlein(Canvas& canvas, TColor couleur)
{
    canvas.SetPenMode(pmCopy);
    canvas.SetPenStyle(psSolid);
    canvas.SetPenWidth(1);
    canvas.SetPenColor(couleur);
}

// A filled triangle across the ruler at p: its base at `base`, its tip at `pointe`.
void Triangle(Canvas& canvas, bool horizontal, int p, int demiBase, int base, int pointe, TColor fond,
              TColor contour)
{
    StyloPlein(canvas, contour);
    canvas.SetBrushStyle(bsSolid);
    canvas.SetBrushColor(fond);
    canvas.Polygon(QList<TPoint>{SurRegle(horizontal, p - demiBase, base), SurRegle(horizontal, p, pointe),
                                 SurRegle(horizontal, p + demiBase, base)});
}

} // namespace

// WA_OpaquePaintEvent: paintEvent fills the damaged rectangle from the buffer, so Qt need not
// clear the background first.
TCustomRegle::TCustomRegle(QWidget* owner) : QFrame(owner)
{
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TCustomRegle::~TCustomRegle() = default;

void TCustomRegle::SetNbDivSec(int valeur)
{
    // Zero is accepted: Paint then gets a division width of 0 and draws no secondary graduations.
    if (valeur >= 0)
        m_nbDivSec = valeur;
}

void TCustomRegle::SetStyle(TFontStyles style)
{
    // StyleChange runs before Invalidate so that the vertical ruler's rotated font is rebuilt
    // before the repaint uses it.
    if (style == m_style)
        return;
    m_style = style;
    StyleChange();
    Invalidate();
}

void TCustomRegle::Invalidate()
{
    // Painting is deferred: Image reads the flag, so however many setters run before the next
    // paint event, the ruler is painted once.
    m_aRepeindre = true;
    update();
}

const QImage& TCustomRegle::Image()
{
    // The size is matched first, since a resize sets the flag and Paint must draw at the final
    // size.
    AjusterTampon();
    if (m_aRepeindre) {
        m_aRepeindre = false;
        Paint();
    }
    return m_tampon.Image();
}

void TCustomRegle::AjusterTampon()
{
    const double ratio = devicePixelRatioF();
    // The pixel ratio counts too: on a screen with another scale the buffer is rebuilt at the new
    // density.
    if (width() != m_tampon.Width() || height() != m_tampon.Height() || ratio != m_tampon.DevicePixelRatio()) {
        m_tampon.Resize(width(), height(), clBtnFace, ratio);
        // A resized buffer no longer holds the old drawing, so a full paint is owed.
        m_aRepeindre = true;
    }
}

void TCustomRegle::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // Image brings the buffer up to date; only the damaged rectangle is then copied.
    Image();
    m_tampon.PaintOn(p, event->rect());
}

void TCustomRegle::mousePressEvent(QMouseEvent* event)
{
    // A press on a ruler is the ruler's (its menu comes with the right
    // button): it must not reach the widgets below, whose own presses mean
    // something else.
    event->accept();
}

void TCustomRegle::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The buffer follows the size at once; the full paint it owes waits for the next Image.
    AjusterTampon();
}

int TCustomRegle::Vers(double v) const
{
    // On a decreasing ruler values run from the far end: with a length of 400, v = 100 lands at
    // pixel 300.
    const int p = Round(v);
    return Sens == srDecroissant ? Longueur() - p : p;
}

void TCustomRegle::Ligne(int p, int de, int a, TColor couleur)
{
    // A segment across the ruler at position p, from depth de to depth a.
    Canvas& canvas = Surface();
    StyloPlein(canvas, couleur);
    const TPoint debut = SurRegle(Horizontal(), p, de);
    const TPoint fin = SurRegle(Horizontal(), p, a);
    canvas.MoveTo(debut.X, debut.Y);
    canvas.LineTo(fin.X, fin.Y);
}

void TCustomRegle::Graduation(int type, int p)
{
    // Type 0 is a long main line and type 1 a short one (a label sits over it), each with a white
    // line one pixel further along. Any other type is a black secondary line of middle length.
    // Nothing is drawn in the horizontal ruler's corner zone.
    if (p < PremierePosition())
        return;
    switch (type) {
    case 0:
        Ligne(p, 1, 12, GrisGraduation);
        Ligne(p + 1, 1, 12, clWhite);
        break;
    case 1:
        Ligne(p, 1, 4, GrisGraduation);
        Ligne(p + 1, 1, 4, clWhite);
        break;
    default:
        Ligne(p, 1, 8, clBlack);
        break;
    }
}

void TCustomRegle::Curseur(int p, TColor fond, TColor contour)
{
    if (p < PremierePosition())
        return;
    // The cursor spans depths 13 to 20, below the graduations, which end at depth 12, and is 15
    // pixels wide.
    Triangle(Surface(), Horizontal(), p, 7, 20, 13, fond, contour);
}

void TCustomRegle::Marque(int p)
{
    if (p < PremierePosition())
        return;
    // The mark points from depth 1 down to depth 5, inside the graduation band, and is 9 pixels
    // wide.
    Triangle(Surface(), Horizontal(), p, 4, 1, 5, JauneMarque, clBlack);
}

void TCustomRegle::SetPosition(int valeur)
{
    // A horizontal value inside the corner zone is dropped whole: the old cursor stays and
    // m_position keeps its value.
    if (Horizontal() && valeur < 24)
        return;
    AjusterTampon();
    // Fill and outline in the panel's face colour cover the old triangle without a full paint.
    Curseur(m_oldPosition, clBtnFace, clBtnFace);
    Curseur(valeur, m_colorCurseur, clBlack);
    m_position = valeur;
    // The next call then covers the triangle just drawn.
    m_oldPosition = valeur;
    update();
}

void TCustomRegle::Panneau()
{
    // Raised outer bevel, lowered inner bevel, button face inside.
    Canvas& canvas = Surface();
    const int l = width();
    const int h = height();
    canvas.SetPenMode(pmCopy);
    canvas.SetBrushStyle(bsSolid);
    canvas.SetBrushColor(clBtnFace);
    canvas.FillRect({0, 0, l, h});
    // cadre(k) draws a one-pixel ring k pixels in: top row and left column in the first colour,
    // bottom row and right column in the second.
    auto cadre = [&](int k, TColor hautGauche, TColor basDroit) {
        canvas.SetBrushColor(hautGauche);
        canvas.FillRect({k, k, l - k, k + 1});
        canvas.FillRect({k, k, k + 1, h - k});
        canvas.SetBrushColor(basDroit);
        canvas.FillRect({k, h - k - 1, l - k, h - k});
        canvas.FillRect({l - k - 1, k, l - k, h - k});
    };
    cadre(0, clWhite, GrisGraduation);
    cadre(1, GrisGraduation, clWhite);
}

void TCustomRegle::Paint()
{
    Canvas& canvas = Surface();
    Panneau();
    // DebutPeinture runs before the centre alignment is set: the horizontal ruler draws its corner
    // text left-aligned inside it.
    DebutPeinture(canvas);
    canvas.SetBrushStyle(bsClear);
    canvas.SetTextAlign(TA_CENTER | TA_TOP);

    const int longueur = Longueur();
    // signe turns offsets along the ruler toward growing values: on a decreasing ruler,
    // secondaries and half-gaps go toward smaller pixels.
    const int signe = Sens == srDecroissant ? -1 : 1;
    // Graduations closer than a pixel would only blacken the ruler.
    if (m_ecart >= 1) {
        // d is the pixel width of one division: Ecart 100 with 10 divisions gives 10, so
        // secondaries go at p + 10 up to p + 90. At 2 pixels or less they are left out.
        const double d = m_nbDivSec == 0 ? 0 : double(m_ecart) / m_nbDivSec;
        auto secondaires = [&](int p) {
            if (d > 2)
                for (int k = 1; k < m_nbDivSec; ++k)
                    Graduation(2, p + signe * Round(k * d));
        };

        if (m_decalage > 0) {
            // Graduations before Decalage, stepping back one Ecart at a time while the value stays
            // nonnegative: Decalage 250 and Ecart 100 give 150 and 50. They are drawn as
            // secondaries, since Texte has no entry for them.
            for (int k = 1; m_decalage - k * double(m_ecart) >= 0; ++k) {
                const int p = Vers(m_decalage - k * double(m_ecart));
                Graduation(2, p);
                secondaires(p);
            }
        }

        const int demi = Round(m_ecart / 2.0);
        // n counts the ruler length in gaps, rounded, so the last graduation may fall just past
        // the end.
        const int n = Round(longueur / double(m_ecart));
        for (int i = 0; i <= n; ++i) {
            const int p = Vers(i * double(m_ecart) + m_decalage);
            // A main graduation is drawn only where Texte has an entry, even an empty one.
            if (i < Texte.size())
                Graduation(ModeGrad == mGSur && !Texte[i].isEmpty() ? 1 : 0, p);
            if (d > 2) {
                secondaires(p);
            } else if (ModeGrad != mGCen) {
                // Too narrow for secondaries: outside centred mode, a five-pixel dash at depth 6
                // marks the half-gap instead. Ecart 4 with 10 divisions (d 0.4) puts it at p + 2.
                const int m = p + signe * demi;
                if (m >= PremierePosition())
                    for (int k = -2; k <= 2; ++k)
                        Horizontal() ? canvas.SetPixel(m + k, 6, GrisGraduation)
                                     : canvas.SetPixel(6, m + k, GrisGraduation);
            }
        }

        // A label that would run into the one before it is left out: at
        // some zooms the labels are wider than their spacing. Positions are
        // compared along the ruler's own direction.
        constexpr int EcartTextes = 4;
        // Low enough that the first label always passes the test.
        int finPrecedent = std::numeric_limits<int>::min() / 2;
        for (int i = 0; i <= n && i < Texte.size(); ++i) {
            if (Texte[i].isEmpty())
                continue;
            int p = Vers(i * double(m_ecart) + m_decalage);
            // Centred mode puts each label halfway to the next graduation.
            if (ModeGrad == mGCen)
                p += signe * demi;
            if (p < PremierePosition())
                continue;
            const int moitie = (canvas.TextWidth(Texte[i]) + 1) / 2;
            // Worked case: labels 30 pixels wide (half 15) every 25 pixels from 100. The first
            // ends at 115; the one at 125 starts at 110, below 119, and is skipped; the one at 150
            // starts at 135 and is drawn. A skipped label does not move finPrecedent.
            if (signe * p - moitie < finPrecedent + EcartTextes)
                continue;
            finPrecedent = signe * p + moitie;
            if (Horizontal())
                canvas.TextOut(p, 2, Texte[i]);
            else
                canvas.TextOut(2, p, Texte[i]);
        }
    }

    Curseur(m_position, m_colorCurseur, clBlack);
    // The cursor just drawn is the one SetPosition will cover next.
    m_oldPosition = m_position;
    Marque(m_positionZ);
}

TRegleHori::TRegleHori(QWidget* owner) : TCustomRegle(owner)
{
    setFixedHeight(23);
}

void TRegleHori::SetTexteZoneLibre(const QString& texte)
{
    // Stored only, with no Invalidate: the text shows at the next full paint.
    if (texte != m_texteZoneLibre)
        m_texteZoneLibre = texte;
}

void TRegleHori::DebutPeinture(Canvas& canvas)
{
    canvas.SetFontName(PoliceRegle);
    canvas.SetFontHeight(HauteurPoliceRegle);
    canvas.SetFontStyle(Style());
    canvas.SetFontOrientation(0);
    canvas.SetFontColor(clBlack);
    StyloPlein(canvas, GrisGraduation);
    // A grey line at x 23 and a white one at x 22 close the corner zone; graduations start at
    // PremierePosition 24, just past them.
    canvas.MoveTo(23, 1);
    canvas.LineTo(23, height());
    canvas.SetPenColor(clWhite);
    canvas.MoveTo(22, 1);
    canvas.LineTo(22, height());
    canvas.SetBrushStyle(bsClear);
    canvas.SetTextAlign(TA_LEFT | TA_TOP);
    // Paint switches to centre alignment for the labels only after this returns.
    canvas.TextOut(4, 2, m_texteZoneLibre);
}

TRegleVerti::TRegleVerti(QWidget* owner) : TCustomRegle(owner)
{
    setFixedWidth(23);
    // The font is built here, not only in SetStyle, because DebutPeinture dereferences m_police on
    // every paint.
    StyleChange();
}

TRegleVerti::~TRegleVerti() = default;

void TRegleVerti::StyleChange()
{
    // The rotated font is rebuilt with the current style each time SetStyle changes it.
    m_police = std::make_unique<TFont90>(PoliceRegle, clBlack, HauteurPoliceRegle, Style().Valeur());
}

void TRegleVerti::DebutPeinture(Canvas& canvas)
{
    // Only the font: the vertical ruler has no corner zone, PremierePosition being 0.
    m_police->Appliquer(canvas);
}
