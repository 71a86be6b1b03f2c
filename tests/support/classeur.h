#pragma once
// Reads back the cells of a written .xlsx workbook's first worksheet, so that
// tests check what a spreadsheet would show rather than how it was built.

#include <QByteArray>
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

// One member of the zip file as it is stored, for what the rows do not show;
// empty when the file or the member is missing.
QByteArray MembreClasseur(const QString& AFichier, const char* ANom);
