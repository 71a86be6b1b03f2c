#pragma once
// The display of the window-manager tests: an X server of the program's own
// (Xvfb) with openbox managing its windows, started before the application
// object, and the X tools the tests act and look through.

#include <QString>
#include <QStringList>

class QWidget;

// Starts Xvfb on a free display and openbox on it, and points DISPLAY and
// the platform at it; false, keeping the reason, when a tool is missing or
// the server does not start. Both are stopped by ArreterAffichage.
bool DemarrerAffichage();
void ArreterAffichage();
// Whether the tests have their display; the reason they are skipped if not.
bool AffichagePret();
QString RaisonSansAffichage();

// Runs xdotool with those arguments and waits for it: the events it sends
// are in the server's queue when it returns.
void Xdotool(const QStringList& AArguments);
// A real click of the pointer in the middle of a widget.
void CliquerAuMilieu(const QWidget* AWidget);
// The window the window manager names active (_NET_ACTIVE_WINDOW of the
// root window), 0 when none.
unsigned long FenetreActiveX();
