#pragma once
// The plot of the stimulus editor: where the waveform, its extreme values and
// its remarkable times fall on a picture of a given size (computed without a
// window, so that tests read the pixels' places), and the drawing of that
// layout with a QPainter: light grey ground, black axes with arrow heads, the
// waveform in red, dotted blue marks, or the error in red.

#include "core/analysis/stimuli.h"

#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QSize>
#include <QString>

#include <vector>

class QPainter;

// The value axis stands at this x; the time axis at half height.
inline constexpr int XAxeValeurs = 50;

struct TRepereTrace {
    QLineF Ligne;
    QString Texte;
    // The top left of the text.
    QPointF PosTexte;
};

struct TTraceStimuli {
    QSize Taille;
    // The code of the waveform's checks, and that of the small-signal values.
    int Erreur = 0;
    int ErreurAC = 0;
    // The waveform in pixels (empty with an error).
    QPolygonF Courbe;
    // The DC level's value, written at the left of its line.
    QString TexteDC;
    QPointF PosTexteDC;
    // The dotted marks: largest and smallest value, then the times.
    std::vector<TRepereTrace> Reperes;
};

// AErreur, AErreurAC: the codes of VerifierStimuli and VerifierAC.
TTraceStimuli CalculerTrace(const TStimuli& AStimuli, int AErreur, int AErreurAC, QSize ATaille);
void DessinerTrace(QPainter& APainter, const TTraceStimuli& ATrace);
