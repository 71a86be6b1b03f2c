/*
 * Decisions for dialog controls kept apart from any widget: alignment values mapped to combo
 * entries and back, the font and colours of a panel state, the cursor over a grid cell, and a scan
 * of grid cells for forbidden characters. Alignment values 0, 6 and 2 map to entries 0, 1 and 2
 * and round-trip; any other entry maps back to 0.
 */
#include "core/foundation/textscontrols.h"

#include "core/foundation/lineencoding.h"
#include "core/foundation/textsfilenames.h"

#include <QColor>
#include <QGuiApplication>

namespace {

// Caption styles are whole sets: bold alone, or nothing.
void StylePolice(QFont& police, bool gras)
{
    // All four flags are set, so no style the panel's font had before carries over.
    police.setBold(gras);
    police.setItalic(false);
    police.setUnderline(false);
    police.setStrikeOut(false);
}

QColor FaceBouton()
{
    // The application palette's button colour, not the panel's own.
    return QGuiApplication::palette().color(QPalette::Button);
}

} // namespace

QStringList TextesComboAlignement()
{
    return {QStringLiteral("Gauche"), QStringLiteral("Centré"), QStringLiteral("Droit")};
}

int IndexComboAlignement(int alignement)
{
    switch (alignement) {
    case 0:
        return 0;
    case 6:
        return 1;
    case 2:
        return 2;
    default:
        return -1;
    }
}

int AlignementDepuisIndex(int index)
{
    // An index of -1, a combo with no selection, falls to the default and gives left.
    switch (index) {
    case 2:
        return 2;
    case 1:
        return 6;
    default:
        return 0;
    }
}

bool StylePanneauSelonEtat(int etat, QFont& police, QPalette& palette)
{
    QColor texte;
    QColor fond;
    switch (etat) {
    case 1:
        StylePolice(police, false);
        texte = Qt::black;
        fond = FaceBouton();
        break;
    case 2:
        StylePolice(police, true);
        texte = Qt::red;
        fond = FaceBouton();
        break;
    case 3:
        StylePolice(police, true);
        texte = Qt::black;
        fond = QColor(0xE9, 0x59, 0x49); // 0x004959E9: red in the low byte
        break;
    default:
        return false;
    }
    // States 1 to 3 all set the caption and background colours.
    palette.setColor(QPalette::WindowText, texte);
    palette.setColor(QPalette::Window, fond);
    return true;
}

Qt::CursorShape CurseurGrille(int colonne, int ligne)
{
    // Row 0 is the title row, so it keeps the arrow.
    return colonne >= 0 && colonne <= 2 && ligne >= 1 ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

bool VerifierGrilleCaracteres(int colonnes, int lignes, const std::function<QString(int, int)>& cellule)
{
    // Column 0 and row 0 hold the titles, so the scan starts from 1 and a grid of fewer than two
    // columns has no data cells.
    if (colonnes < 2)
        return true;
    for (int colonne = 1; colonne < colonnes; ++colonne) {
        for (int ligne = 1; ligne < lignes; ++ligne) {
            const QString texte = cellule(colonne, ligne);
            if (!TexteSansCaractereInterdit(texte)) {
                // The position is built from the column's title cell and the row's title cell, two
                // more calls to cellule; the scan stops at this first bad cell.
                AfficherCaracteresInterditsPosition(texte, QLatin1Char('[') + cellule(colonne, 0) + QLatin1Char(',')
                                                               + cellule(0, ligne) + QLatin1Char(']'));
                return false;
            }
        }
    }
    return true;
}
