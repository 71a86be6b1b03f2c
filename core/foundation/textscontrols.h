#pragma once
// Small helpers that dialogs apply to their controls: the alignment combo box,
// the state colours of information panels, the grid's cursor and the check of
// a grid's cells for forbidden characters. The decisions live here, without a
// widget; the templates apply them to any control with the usual Qt interface
// (QComboBox, a panel QFrame or QLabel), so this file needs no widget library.

#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>

// Alignment combo boxes: entries "Gauche", "Centré", "Droit".
QStringList TextesComboAlignement();
// The entry of an alignment value, -1 for a value that has none.
int IndexComboAlignement(int alignement);
// Entry 2 gives 2 (right), 1 gives 6 (centre), any other 0 (left).
int AlignementDepuisIndex(int index);

template <typename Combo>
void RemplirComboAlignement(Combo& combo)
{
    for (const QString& texte : TextesComboAlignement())
        combo.addItem(texte);
}

// Any other alignment leaves the selection alone.
template <typename Combo>
void ChoisirComboAlignement(Combo& combo, int alignement)
{
    const int index = IndexComboAlignement(alignement);
    if (index >= 0)
        combo.setCurrentIndex(index);
}

template <typename Combo>
int AlignementDepuisCombo(const Combo& combo)
{
    return AlignementDepuisIndex(combo.currentIndex());
}

// Panel states: 1 black caption without style on the button face, 2 bold red
// on the button face, 3 bold black on 0x004959E9. Returns false, changing
// nothing, for any other state.
bool StylePanneauSelonEtat(int etat, QFont& police, QPalette& palette);

template <typename Panneau>
void StylePanneau(Panneau& panneau, int etat)
{
    QFont police = panneau.font();
    QPalette palette = panneau.palette();
    if (!StylePanneauSelonEtat(etat, police, palette))
        return;
    panneau.setFont(police);
    panneau.setPalette(palette);
    panneau.setAutoFillBackground(true);
}

// The cursor over a grid cell: the hand over columns 0 to 2 of the data rows, the arrow elsewhere.
Qt::CursorShape CurseurGrille(int colonne, int ligne);

// Checks every data cell of a grid, column by column from column 1, each from
// row 1 down; the first cell holding a forbidden character is shown with its
// position "[column title,row title]" and the result is false. `cellule`
// gives the text of (column, row); a grid of fewer than two columns passes.
bool VerifierGrilleCaracteres(int colonnes, int lignes, const std::function<QString(int, int)>& cellule);

// The same over a string grid (ColCount, RowCount, Cells(column, row)).
template <typename Grille>
bool VerifierGrilleCaracteres(const Grille& grille)
{
    return VerifierGrilleCaracteres(grille.ColCount(), grille.RowCount(),
                                    [&grille](int colonne, int ligne) { return grille.Cells(colonne, ligne); });
}
