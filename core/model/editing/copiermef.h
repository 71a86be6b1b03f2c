#pragma once
// The copy-format tool's work: the kinds of object it knows, their names, and
// what an object of a kind receives from a model object of the same kind.

#include <QString>

#include <cstdint>

class TObjet;

enum TTypeObjet : std::uint8_t {
    toTexte, toZoneTexte, toDessinDst, toDessinDat, toDessinCourbe, toSymbole, toLabel, toEntreBus
};

// The name of the kind in the tool's message: "Texte", "Zone de texte", ...
QString NomTypeObjet(TTypeObjet ATipe);
// The prefix of the kind in the status message: "Texte: ", ..., "Numéro: " for a label.
QString PrefixeTypeObjet(TTypeObjet ATipe);

// ACible, an object of kind ATipe like AModele, receives its format:
// - a text and a text zone: the font but its angle;
// - a drawing without text: the whole line and fill style;
// - a drawing with text: the style, and the font but its angle;
// - a curve: the line colour and width;
// - a symbol: the fonts of its fields and of its cross-reference table;
// - a label: the font but its angle;
// - a bus entry: the font and the size.
void CopierMiseEnForme(TTypeObjet ATipe, const TObjet& AModele, TObjet& ACible);
