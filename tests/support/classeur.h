#pragma once
// Reads back the cells of a written .xlsx workbook's first worksheet, so that
// tests check what a spreadsheet would show rather than how it was built; and
// both formats, .xlsx and .xls, through a spreadsheet reader of the system.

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

// A cell as the system's spreadsheet reader sees it.
struct CelluleLue {
    char genre = 'e'; // 't' text, 'n' number, 'e' empty
    QString texte;
    double nombre = 0;
    QString format; // the number format the cell shows its value with
};

struct ClasseurLu {
    QString absent; // why no reader could run ("" when one did)
    QString erreur; // what the reader said of a file it could not read
    QString feuille; // the first worksheet's name
    QList<QList<CelluleLue>> lignes; // empty cells at the end of a row left out
};

// The first worksheet of an .xls file, read by python3-xlrd, or of an .xlsx
// one, by python3-openpyxl, the system's Python packages.
ClasseurLu LireAvecTableur(const QString& AFichier);
