#pragma once
// Where the program's windows may lie: wholly inside the work area of a screen
// (the screen without the desktop's panels), whatever they show and wherever
// they were left. A window is placed by its frame, which the window manager
// adds around the client area once the window is mapped; until then the
// frame's margins are taken from a framed window of the program, so that a
// window placed before it shows lands where its frame was, not one title bar
// higher.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QApplication;
class QObject;
class QWidget;

// The work area of the screen holding the point; the primary screen's when
// none holds it.
QRect ZoneTravailEn(const QPoint& APoint);
// The work area of the screen the window lies on (by its centre).
QRect ZoneTravail(const QWidget* AFenetre);
// The frame's margins around the window's client area: its own once the
// window manager has framed it, else those of a framed window of the program,
// else none.
QMargins MargesCadre(const QWidget* AFenetre);
// The frame rectangle, made no larger than the area, moved the least so that
// it lies wholly inside the area.
QRect CadreDansZone(QRect ACadre, const QRect& AZone);
// Gives the top-level window a client area of ATaille with its frame's
// top-left corner at APosition, whether it was shown already or not.
void PlacerCadre(QWidget* AFenetre, const QPoint& APosition, const QSize& ATaille);
// Moves the window, after shrinking it as far as its contents let it when it
// is larger than the work area, so that its frame lies wholly on its screen.
// True when the window changed.
bool GarderDansEcran(QWidget* AFenetre);
// From now on every dialog of the application is kept on its
// screen as it shows and whenever it grows. Answers the filter doing it, owned
// by the application; deleting it ends the watch.
QObject* InstallerGardeEcran(QApplication& AApp);
// The width a window needs for the window manager to show its whole title
// beside its own buttons.
int LargeurPourTitre(const QWidget* AFenetre);
