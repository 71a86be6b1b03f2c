#pragma once
// Spreadsheet export: grids and ";"-separated lists become one worksheet
// ("Feuille 1") of an .xlsx workbook, each value typed as a number when it
// reads as one, else kept as text. Also the small writers of the text exports:
// CSV fields (RFC 4180) and RTF.

#include <QList>
#include <QString>
#include <QStringList>

struct TCelluleExport {
    enum TGenre { ceTexte, ceEntier, ceReel };
    TGenre Genre = ceTexte;
    QString Texte;
    double Nombre = 0;
    friend bool operator==(const TCelluleExport&, const TCelluleExport&) = default;
};

using TLigneExport = QList<TCelluleExport>;

// One worksheet: its rows in order.
struct TFeuilleExport {
    QList<TLigneExport> Lignes;
};

// Appends one typed cell to the row. With ACommeTexte every value is text.
// Otherwise an integer (a "-" or a digit first) is a whole number, a real
// with "." a number shown with 2 decimals, anything else text. Values a
// spreadsheet would spoil stay text: leading zeros ("0603", a footprint) and
// 16 digits or more (beyond a spreadsheet's precision).
void AjouterCelluleExport(TLigneExport& ALigne, const QString& AValeur, bool ACommeTexte);

// One row per line, split at ";", every field typed; the empty cells at the
// end of each row are removed.
void ExporterListeXLS(TFeuilleExport& AFeuille, const QStringList& ALignes, bool ACommeTexte);

// Writes the worksheet as a workbook, atomically (a failed write keeps the old
// file). False with the reason in AErreur.
bool EcrireClasseurXLSX(const TFeuilleExport& AFeuille, const QString& AFichier, QString& AErreur);

// The worksheet's name.
QString NomFeuilleExport();

// A CSV field, quoted when it holds the separator, a quote or a line break,
// its quotes doubled (RFC 4180).
QString ChampCSV(const QString& AChamp, QChar ASeparateur = QLatin1Char(';'));

// A line of a rich-text export: emphasised lines are blue and bold.
struct TLigneRTF {
    QString Texte;
    bool Accent = false;
};
// A small RTF document of those lines (Arial 10), every character outside
// ASCII written as a Unicode escape.
QByteArray DocumentRTF(const QList<TLigneRTF>& ALignes);
