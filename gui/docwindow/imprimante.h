#pragma once
// What the program asks of the current printer, in the document's units: its
// name, its page for an orientation and its unprintable margins in hundredths
// of a millimetre. The printer is read once into a TInfoImprimante, so that
// the arithmetic works the same on a description that tests make by hand.

#include "core/model/folio.h"

#include <QPoint>
#include <QSize>
#include <QString>

class QLabel;

// A printer as the platform describes it; Presente false: none is installed.
struct TInfoImprimante {
    bool Presente = false;
    QString Nom;
    // Dots per inch; 300 when the printer cannot be asked.
    int Resolution = 300;
    // The paper in device pixels, portrait or landscape as the printer is set.
    QSize Papier;
    // The unprintable offset of the top-left corner, device pixels.
    QPoint Decalage;
    TPrinterOrientation Orientation = poPortrait;
};

// The default printer of the platform.
TInfoImprimante LireInfoImprimante();

bool ImprimantePresente(const TInfoImprimante& I = LireInfoImprimante());
int PixelVersCentiemes(int P, const TInfoImprimante& I);
// Without a printer all four 0 and false. The bottom and right margins are
// taken equal to the top and left ones; AMmEntier cuts each to whole millimetres.
bool LireMargesImprimante(int& Haut, int& Bas, int& Droite, bool AMmEntier, int& Gauche, const TInfoImprimante& I);
// Without a printer 1 x 1 and false; in landscape X is the longer side.
bool LireDimPapierImprimante(int& X, int& Y, bool APaysage, const TInfoImprimante& I);
// The page for the orientation with the printer's margins; Orientation the
// printer's own.
void LirePageImprimante(TPrinterOrientation AOrientation, bool AMmEntier, TPage& APage, const TInfoImprimante& I);
// The printer's name and "port": here the name again, as there is no port to read.
QString NomImprimante(const TInfoImprimante& I);
// "( " name " )", or "( Aucune imprimante connectée )"; returns whether there is a printer.
bool AfficherNomImprimante(QLabel* ALabel, const TInfoImprimante& I = LireInfoImprimante());
