#pragma once
// The printers the printing tests describe: A4 at 600 dpi, set in portrait,
// with unprintable bands of 50 pixels on the left and 70 at the top.

#include "gui/docwindow/imprimante.h"

#include <QPoint>
#include <QSize>
#include <QString>

// With the bands given on the right and at the bottom; each test changes
// what it is about.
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

// Each band on its own side, on a USB port, in colour, two-sided, two copies.
inline TInfoImprimante ImprimanteInegale()
{
    TInfoImprimante I = ImprimanteA4(QPoint(120, 240));
    I.Port = QStringLiteral("usb://Bureau");
    I.Couleur = true;
    I.RectoVerso = true;
    I.Copies = 2;
    return I;
}
