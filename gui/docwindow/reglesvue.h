#pragma once
// What the two rulers of a document window show for its view: the graduation
// spacing and offset, the sub-divisions, the origin mark and one label per main
// graduation, in millimetres, centimetres or the reference labels of the
// sheet's frame. Computed without the ruler widgets, which only draw them.

#include "core/foundation/records.h"
#include "core/platform/types.h"

#include <QStringList>

class TFolio;
class TVueDocument;

struct TParamRegle {
    int Decalage = 0;
    double Ecart = 100;
    int NbDivSec = 0;
    int PositionZ = 0;
    QStringList Texte;
    // The corner text of the horizontal ruler.
    QString ZoneLibre;
    // Labels centred in their cells (reference labels) rather than on the marks.
    bool Centre = false;
    bool Decroissant = false;
};

struct TParamRegles {
    TParamRegle H;
    TParamRegle V;
};

// LargeurRV: the vertical ruler's width, which the horizontal ruler spans too;
// Marge: the width of a visible scroll bar, which decreasing reference labels
// count from.
TParamRegles CalculerRegles(const TVueDocument& Vue, const TFolio& F, TPoint Origine, TUnite U, int LargeurRV,
                            int Marge);
