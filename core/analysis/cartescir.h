#pragma once
// The words a few dot-cards of a circuit may hold, checked before the gate
// (portecir.h) takes the card. Each check gives why the words are refused,
// in French, or nothing when they are taken.
//   - ".title": ngspice makes the words the circuit's first line, and runs
//     every line as a command when that line begins with "*ng_script": only
//     plain words (letters, digits, a few signs), never a "*".
//   - ".option", ".options", ".opt": ngspice reads a name it does not know as
//     a variable of its command language, and some options name a file it
//     then writes: only the options of the list below, each with a value of
//     its kind (a number, or a word of the option's own).
//   - ".if" and ".elseif": a condition of the form of a parameter's
//     expression (names, numbers, operators, parentheses), nothing else.

#include <QString>
#include <QStringView>

// The words after ".title" (the card's word left out).
QString RaisonTitreCIR(QStringView AMots);

// The words after an option card's word, or after a continuation's "+".
QString RaisonOptionsCIR(QStringView AMots);

// The condition after ".if" or ".elseif".
QString RaisonConditionCIR(QStringView ACondition);

// Whether AMot is a SPICE number: digits, a decimal point, an exponent and
// a unit's letters ("1e-12", "1.5u", "27", "1meg").
bool EstNombreCIR(QStringView AMot);
