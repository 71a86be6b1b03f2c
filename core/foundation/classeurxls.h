#pragma once
// The older spreadsheet format, for readers that know nothing newer: one
// worksheet of texts and numbers as an Excel 97-2003 workbook, the BIFF8
// records of a "Workbook" stream inside an OLE2 compound file. Written here
// since no library of the system writes it.

#include "core/foundation/exporttableur.h"

#include <QByteArray>
#include <QString>

// What the format holds at most.
inline constexpr int LignesMaxXLS = 65536;
inline constexpr int ColonnesMaxXLS = 256;
inline constexpr int CaracteresMaxCelluleXLS = 32767;

// The whole file of the worksheet. Empty, with the reason in AErreur, when the
// worksheet has more rows or columns than the format holds. A text longer
// than a cell holds is cut at its limit.
QByteArray ClasseurXLS(const TFeuilleExport& AFeuille, QString& AErreur);

// A compound file holding one stream, named AFlux, of the bytes given.
QByteArray FichierComposite(const QString& AFlux, const QByteArray& AOctets);

// Writes the worksheet as an .xls workbook, atomically. False with the reason.
bool EcrireClasseurXLS(const TFeuilleExport& AFeuille, const QString& AFichier, QString& AErreur);
