#pragma once
// The question asked when the user inserts the Ohm, Sigma or Phi sign into a
// text field: those signs exist only in the special font "Arial orva-tek".

#include <QString>

class QFont;
struct TChamp;

inline const QString NomPoliceSpeciale = QStringLiteral("Arial orva-tek");

// Set once the user ticked "Ne plus me prévenir"; lives for the run, never saved.
extern bool NePlusDemanderPolice;
// The answer given with the box ticked, returned from then on instead of asking.
extern bool ReponsePoliceSpeciale;

// Signe: 1 Ohm, 2 Sigma, 3 Phi. True when the field may take (or already has)
// the special font; the caller then sets it and inserts the sign.
bool DemanderPoliceSpeciale(const QString& nomPolice, int signe);
bool DemanderPoliceSpeciale(const QFont& police, int signe);

// A field's text as the sheet writes it: in the special font, its stored
// code points show as their signs. For the entries, lists and messages that
// show a field; files and searches keep the stored text.
QString TexteVuChamp(const TChamp& AChamp);
// A text stored for a field in the font ANomPolice, as it shows; and what
// such a field stores of a text shown with the signs.
QString TexteVuPolice(const QString& ANomPolice, const QString& AStocke);
QString TexteStockePolice(const QString& ANomPolice, const QString& AVu);
