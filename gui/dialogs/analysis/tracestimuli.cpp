/*
 * Turns a stimulus and its check codes into a pixel layout for a given size, then paints that
 * layout. CalculerTrace needs no painter or window; DessinerTrace only draws what the layout
 * holds. With a waveform error, the layout keeps just the size and codes, and the painter shows
 * the message instead of the curve.
 */
#include "gui/dialogs/analysis/tracestimuli.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Four significant digits are used for the marks' texts.
QString TexteRepere(double AValeur)
{
    return QString::number(AValeur, 'g', 4);
}

QFont PoliceTrace(int AHauteur, bool AGras)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(AHauteur);
    f.setBold(AGras);
    return f;
}

} // namespace

TTraceStimuli CalculerTrace(const TStimuli& AStimuli, int AErreur, int AErreurAC, QSize ATaille)
{
    TTraceStimuli r;
    r.Taille = ATaille;
    r.Erreur = AErreur;
    r.ErreurAC = AErreurAC;
    // With a waveform error, the layout has no curve and no marks.
    if (AErreur != 0)
        return r;
    const double w = ATaille.width();
    const double milieu = ATaille.height() / 2.0;
    if (AStimuli.Genre == gsDC) {
        // A DC level is drawn 50 px above or below the time axis by its sign only, not to scale.
        // For example, DC = 5 gives y = milieu - 50.
        const double y = AStimuli.DC > 0 ? milieu - 50 : AStimuli.DC < 0 ? milieu + 50 : milieu;
        r.Courbe << QPointF(XAxeValeurs, y) << QPointF(w, y);
        r.TexteDC = TexteRepere(AStimuli.DC);
        r.PosTexteDC = QPointF(2, y - 14);
        return r;
    }
    const std::vector<TPointStimuli> points = EchantillonsStimuli(AStimuli);
    if (points.empty())
        return r;
    // The last time spans the width; a span of 0 or less (a curve that does
    // not move forward in time) is drawn over a width of one unit instead of
    // dividing by it.
    double span = points.back().t;
    if (!(span > 0))
        span = 1;
    // The range always includes 0 (through haut and bas below), so the time axis stays inside the
    // plot.
    double vMax = points.front().v;
    double vMin = vMax;
    for (const TPointStimuli& p : points) {
        vMax = std::max(vMax, p.v);
        vMin = std::min(vMin, p.v);
    }
    const double haut = std::max(vMax, 0.0);
    const double bas = std::min(vMin, 0.0);
    double m = haut - bas;
    if (m == 0)
        m = std::max(std::abs(haut), std::abs(bas));
    // All values at 0 gives m = 3, so the scale never divides by zero.
    if (m == 0)
        m = 3;
    // The factor 1.2 leaves headroom. For example, with a height of 320 (milieu 160) and values
    // from 0 to 5, 1 V is about 26.7 px, and 5 sits at y ≈ 26.7.
    const double echelleV = milieu / (1.2 * m);
    // For example, with a width of 420 and a span of 1 ms, t = 0.5 ms falls at x = 50 + 185 = 235.
    const double echelleT = (w - XAxeValeurs) / span;
    const auto xDe = [echelleT](double t) { return XAxeValeurs + t * echelleT; };
    const auto yDe = [milieu, echelleV](double v) { return milieu - v * echelleV; };
    for (const TPointStimuli& p : points)
        r.Courbe << QPointF(xDe(p.t), yDe(p.v));
    for (double v : {vMax, vMin}) {
        const double y = yDe(v);
        r.Reperes.push_back({QLineF(XAxeValeurs, y, w, y), TexteRepere(v), QPointF(2, y - 14)});
    }
    // The times are vertical marks, with their texts near the bottom edge.
    for (double t : TempsRemarquables(AStimuli, span)) {
        const double x = xDe(t);
        r.Reperes.push_back(
            {QLineF(x, 0, x, ATaille.height()), TexteRepere(t), QPointF(x + 2, ATaille.height() - 16)});
    }
    return r;
}

void DessinerTrace(QPainter& APainter, const TTraceStimuli& ATrace)
{
    const int w = ATrace.Taille.width();
    const int h = ATrace.Taille.height();
    const int milieu = h / 2;
    // save and restore keep the caller's pen, font and hints as they were.
    APainter.save();
    APainter.fillRect(QRect(QPoint(0, 0), ATrace.Taille), QColor(0xC0, 0xC0, 0xC0));
    APainter.setPen(QPen(Qt::black, 2));
    APainter.drawLine(XAxeValeurs, milieu, w, milieu);
    APainter.drawLine(XAxeValeurs, 0, XAxeValeurs, h);
    APainter.drawLine(XAxeValeurs, 0, XAxeValeurs - 5, 8);
    APainter.drawLine(XAxeValeurs, 0, XAxeValeurs + 5, 8);
    APainter.drawLine(w - 1, milieu, w - 9, milieu - 5);
    APainter.drawLine(w - 1, milieu, w - 9, milieu + 5);

    if (ATrace.Erreur == 0) {
        APainter.setFont(PoliceTrace(12, false));
        for (const TRepereTrace& r : ATrace.Reperes) {
            APainter.setPen(QPen(Qt::blue, 1, Qt::DotLine));
            APainter.drawLine(r.Ligne);
            APainter.setPen(Qt::blue);
            // The stored position is the text's top left. drawText places a point at the baseline,
            // so it is moved down by the 12 px font height.
            APainter.drawText(r.PosTexte + QPointF(0, 12), r.Texte);
        }
        APainter.setRenderHint(QPainter::Antialiasing, true);
        APainter.setPen(QPen(Qt::red, 2));
        APainter.drawPolyline(ATrace.Courbe);
        APainter.setRenderHint(QPainter::Antialiasing, false);
        if (!ATrace.TexteDC.isEmpty()) {
            APainter.setPen(Qt::red);
            APainter.drawText(ATrace.PosTexteDC + QPointF(0, 12), ATrace.TexteDC);
        }
    }
    const auto ecrireErreur = [&APainter](int ACode, int AY) {
        APainter.setPen(Qt::red);
        APainter.setFont(PoliceTrace(30, true));
        APainter.drawText(QRect(100, 10, 400, 36), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("ERREUR"));
        APainter.setFont(PoliceTrace(17, true));
        APainter.drawText(QRect(55, AY, 600, 24), Qt::AlignLeft | Qt::AlignTop, MessageErreurStimuli(ACode));
    };
    if (ATrace.Erreur != 0)
        ecrireErreur(ATrace.Erreur, 50);
    if (ATrace.ErreurAC != 0)
        ecrireErreur(ATrace.ErreurAC, ATrace.Erreur != 0 ? 75 : 50);
    APainter.restore();
}
