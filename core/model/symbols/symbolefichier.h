#pragma once
// The fixed texts of symbol files (".xsy") and the field line shared by the
// eight fields and the cabinet-view location of a symbol body. The reader and
// the writer of the body are TSymbole::Lire and TSymbole::Ecrire.

#include "core/foundation/records.h"

#include <QString>
#include <QStringList>

class LigneLue;
class TSymbole;
struct TVersionLogiciel;

// The first line of a symbol file.
extern const QString EnTeteFichierSymbole; // "<< Symbole Qorvela & Morvilne>>"
// The publisher written in every symbol file.
extern const QString EditeurFichierSymbole; // "Polvane"
inline const QString ExtensionSymbole = QStringLiteral(".xsy");

// A field line: text, anchor, visibility, alignment, font and a last "0".
QString LigneChampSymbole(const TChamp& AChamp);
// Reads a field line; raises EConvertError on a missing or non-numeric field.
TChamp LireChampSymbole(const QString& ALigne);
TChamp LireChampSymbole(const LigneLue& ALigne);

// The lines of a symbol file of S, as EcrireFichier writes them (the symbol
// itself is left as it is).
QStringList LignesFichierSymbole(const TSymbole& S, const TVersionLogiciel& V);
// Reads such lines into S (empty lines are skipped, as in a file); raises
// EConvertError when they are no symbol or hold a bad line.
void LireLignesFichierSymbole(TSymbole& S, QStringList Lignes);
