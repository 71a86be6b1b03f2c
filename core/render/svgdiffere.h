#pragma once
// Large SVG pictures on the screen: drawing one of a million shapes takes
// minutes, and a paint must not. Such a picture, parsed on a worker (see
// TAnalyseSvg), is rendered once into an image at the size it is shown, on a
// worker thread with the parsed renderer to itself, and each paint draws that
// image; a new one is rendered only when the shown size changes by more than
// a quarter. Until the first is ready (the parse included) the picture's
// frame is drawn, and the views are told to paint again once it is. A
// rendering stops at the processor time one drawing may take, and when the
// workers are stopped; a picture past the bounds of one picture, or whose
// rendering stopped on its time, is drawn by its frame for good.

#include "core/model/objects/logo.h"

#include <QRectF>
#include <QSize>

#include <mutex>

class QPainter;
class QSvgRenderer;

bool SvgDiffere(const TLogoADessiner& ALogo);
// Draws the picture into AZone from its rendering at ATaille pixels, or from
// the closest one while that is under way, or its frame when there is none.
void DessinerSvgDiffere(QPainter& APainter, const QRectF& AZone, QSize ATaille, const TLogoADessiner& ALogo);
// The lock of the picture's renderer, held by whoever parses or draws with it:
// the worker, and the other ways (printing) of drawing a large picture.
std::mutex& VerrouSvg(const TLogoADessiner& ALogo);
// The picture's renderer once parsed and valid, else nil (wait for the parse
// first): only with VerrouSvg held.
QSvgRenderer* RenduSvgDiffere(const TLogoADessiner& ALogo);
// Called on the main thread when a rendering is ready: the GUI paints its views again.
void DefinirRappelSvgPret(void (*ARappel)());
// Waits for the renderings under way (tests and the end of the program).
void AttendreRendusSvg();
