#pragma once
// Reads back the cells of a written .xlsx workbook's first worksheet, so that
// tests check what a spreadsheet would show rather than how it was built.

#include <QList>
#include <QString>
#include <QStringList>

struct CelluleClasseur {
    bool texte = false; // a shared text; else a number as written
    QString valeur;
};

// The rows of the first worksheet in order, each its cells left to right;
// empty when the file is not a workbook.
QList<QList<CelluleClasseur>> LignesClasseur(const QString& AFichier);
