#pragma once
// The printer the printing tests describe: A4 at 600 dpi, set in portrait,
// with unprintable bands of 50 pixels on the left and 70 at the top, and
// those given on the right and at the bottom. Each test changes what it is
// about.

#include "gui/docwindow/imprimante.h"

#include <QPoint>
#include <QSize>
#include <QString>

inline TInfoImprimante ImprimanteA4(QPoint ADecalageFin = QPoint(50, 70))
{
    TInfoImprimante I;
    I.Presente = true;
    I.Nom = QStringLiteral("Bureau");
    I.Port = QStringLiteral("Bureau");
    I.Resolution = 600;
    I.Papier = QSize(4961, 7016);
    I.Decalage = QPoint(50, 70);
    I.DecalageFin = ADecalageFin;
    I.Orientation = poPortrait;
    return I;
}
