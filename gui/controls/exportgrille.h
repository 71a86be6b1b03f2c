#pragma once
// The spreadsheet export of a grid and of a ";"-separated list: one worksheet
// saved through a save dialog as .xlsx, or as .xls for older spreadsheets.

#include "core/foundation/exporttableur.h"

#include <QStringList>

#include <functional>

class QWidget;
class TCAOGrid;

// Row 0 as it stands; in the other rows a check-box column gives "O" or "N".
void AjouterFeuilleGrille(TFeuilleExport& AFeuille, const TCAOGrid& AGrille, bool ACommeTexte);

// Asks where to save (the proposed path in, the chosen one out, empty when
// cancelled); tests put their own answer here.
using TDemanderFichierExport = std::function<QString(QWidget* AParent, const QString& AProposition)>;
extern TDemanderFichierExport DemanderFichierExport;

// The formats the save dialog offers, the newer first.
QStringList FiltresExport();
// A name typed without the extension of either format gets the chosen
// format's.
QString AvecExtensionDuFiltre(const QString& AFichier, const QString& AFiltre);

// The proposed path: the document's name (without folder) with ".xlsx" in
// ADossier, else in the document's folder (DossierDuDocument: for a document
// never saved, where its Save As starts); without any name "Tableau
// exporté.xlsx" in the common data folder.
QString PropositionExport(const QString& AFileName, const QString& ADossier = QString());

// Writes the worksheet where the user chooses, in the format of the chosen
// extension (.xlsx when it is neither); answers the path written, or
// empty (cancelled, or the failure told to the user).
QString EnregistrerFeuille(const TFeuilleExport& AFeuille, const QString& AProposition, QWidget* AParent);

// The grid into a new workbook, cells typed.
QString ExporterGrilleXLS(const TCAOGrid& AGrille, const QString& AFileName, QWidget* AParent = nullptr);

// A table that is not a TCAOGrid (a plain table over a dialog's model) goes
// through the same export: ACellule(column, row) gives its cells, row 0 the
// titles.
QString ExporterCellulesXLS(int AColonnes, int ALignes, const std::function<QString(int, int)>& ACellule,
                            const QString& AFileName, QWidget* AParent = nullptr);
