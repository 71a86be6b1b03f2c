#include "gui/docwindow/imprimante.h"

#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

TInfoImprimante LireInfoImprimante()
{
    TInfoImprimante I;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return I;
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        return I;
    I.Presente = true;
    I.Nom = info.printerName();
    I.Resolution = printer.resolution() > 0 ? printer.resolution() : 300;
    const QRect papier = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    I.Papier = papier.size();
    I.Decalage = page.topLeft() - papier.topLeft();
    I.Orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
    return I;
}

bool ImprimantePresente(const TInfoImprimante& I)
{
    return I.Presente;
}

int PixelVersCentiemes(int P, const TInfoImprimante& I)
{
    return static_cast<int>(std::lround(P * 2540.0 / I.Resolution));
}

bool LireMargesImprimante(int& Haut, int& Bas, int& Droite, bool AMmEntier, int& Gauche, const TInfoImprimante& I)
{
    Haut = Bas = Droite = Gauche = 0;
    if (!I.Presente)
        return false;
    Gauche = Droite = PixelVersCentiemes(I.Decalage.x(), I);
    Haut = Bas = PixelVersCentiemes(I.Decalage.y(), I);
    if (AMmEntier)
        for (int* v : {&Haut, &Bas, &Droite, &Gauche})
            *v = *v / 100 * 100;
    return true;
}

bool LireDimPapierImprimante(int& X, int& Y, bool APaysage, const TInfoImprimante& I)
{
    if (!I.Presente) {
        X = Y = 1;
        return false;
    }
    const int a = PixelVersCentiemes(I.Papier.width(), I);
    const int b = PixelVersCentiemes(I.Papier.height(), I);
    X = APaysage ? std::max(a, b) : std::min(a, b);
    Y = APaysage ? std::min(a, b) : std::max(a, b);
    return true;
}

void LirePageImprimante(TPrinterOrientation AOrientation, bool AMmEntier, TPage& APage, const TInfoImprimante& I)
{
    LireDimPapierImprimante(APage.X, APage.Y, AOrientation == poLandscape, I);
    LireMargesImprimante(APage.mH, APage.mB, APage.mD, AMmEntier, APage.mG, I);
    APage.Orientation = I.Orientation;
}

QString NomImprimante(const TInfoImprimante& I)
{
    return I.Nom + QStringLiteral(" [") + I.Nom + QLatin1Char(']');
}

bool AfficherNomImprimante(QLabel* ALabel, const TInfoImprimante& I)
{
    ALabel->setText(I.Presente ? QStringLiteral("( ") + NomImprimante(I) + QStringLiteral(" )")
                               : QStringLiteral("( Aucune imprimante connectée )"));
    return I.Presente;
}
