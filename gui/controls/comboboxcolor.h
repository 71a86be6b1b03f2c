#pragma once
// TComboBoxColor: a list of colours, each item a swatch and/or its name. The
// list holds the 16 standard colours and/or the 25 system colours, by mode;
// ColorValue is the colour selected. A colour that no item carries cannot be
// selected: setting it changes nothing.

#include "core/platform/types.h"

#include <QComboBox>
#include <QStringList>

#include <functional>

enum TColorMode : std::uint8_t { cmColor = 1, cmName = 2, cmStandardColors = 4, cmSystemColors = 8 };

// The 41 colours of the table: 16 standard, then the 25 system colours.
inline constexpr int NombreCouleursStandard = 16;
inline constexpr int NombreCouleursSysteme = 25;
TColor CouleurTable(int APosition);
// The colour's identifier without its "cl" prefix ("Black", "BtnFace" ...).
QString NomCouleurTable(int APosition);
// The colour shown for a table colour (system colours through the palette).
QColor CouleurAffichee(TColor ACouleur);

class TComboBoxColor : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBoxColor(QWidget* AParent = nullptr);

    TColor ColorValue() const { return m_valeur; }
    void SetColorValue(TColor AValeur);
    const QStringList& ColorNames() const { return m_noms; }
    void SetColorNames(const QStringList& ANoms);
    int ColorMode() const { return m_mode; }
    // Only repaints: the list follows the mode when it is next built.
    void SetColorMode(int AMode);
    // Builds the list again from the mode and the names.
    void Construire();

    std::function<void(QObject*)> OnChange;

private:
    TColor m_valeur = clBlack;
    QStringList m_noms;
    int m_mode = cmColor | cmName | cmStandardColors | cmSystemColors;
};
