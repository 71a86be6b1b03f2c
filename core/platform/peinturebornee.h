#pragma once
// A picture of many shapes can take minutes to draw, and nothing in the SVG
// renderer lets a drawing stop halfway. Drawn through a device of our own,
// every shape passes a check first: once the drawing has used its share of
// the thread's processor time, or once it is asked to stop, the shapes left are
// skipped and the caller knows the drawing is not whole.

class QImage;
class QSvgRenderer;

// Draws `ARendu` over `AImage` (filled beforehand), antialiased, within
// `AMillisecondes` of this thread's processor time and as long as `AArret`
// (when given) answers false. True when the whole picture was drawn; the
// image then holds what direct painting would have drawn.
bool DessinerSvgBorne(QSvgRenderer& ARendu, QImage& AImage, int AMillisecondes, bool (*AArret)() = nullptr);
