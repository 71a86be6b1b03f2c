#pragma once
// Numbers written as texts and read back from texts, and the small numeric
// helpers. Texts meant for files and for the program's own dialogs use "."
// as the decimal separator whatever the locale; the helpers that speak of the
// locale use the user's decimal separator.

#include "core/platform/types.h"

#include <QString>

// Numbers as text.
QString TexteDeuxChiffres(int valeur);
QString TexteTroisChiffres(int valeur);
// Kind 1 plain, 2 two digits, 3 three digits.
QString TexteNombreChiffres(int valeur, int genre);
QString CompleterZerosGauche(const QString& texte, int longueur);
// texte + ":" + numero, empty for number 0.
QString TexteNumero(int numero, const QString& texte);
// Spreadsheet column letters: 1 "A", 26 "Z", 27 "AA", 702 "ZZ", 703 "AAA"; empty below 1.
QString LettreColonne(int n);
// An object reference in hexadecimal, every digit of the pointer.
QString TexteAdresse(const void* objet);
QString TextePointCrochets(TPoint p);
// x with the given number of decimals and "." as the separator, trailing zeros
// and a trailing separator removed: (1, 0.5) "0.5", (2, 4) "4".
QString TexteReel(int decimales, double x);

// Reading numbers.
// Starts with "-" or a digit and converts as a 32-bit integer.
bool EstEntier(const QString& texte);
bool LireEntier(const QString& texte, int& valeur);
// A real in the invariant form, decimal point ".".
bool EstReel(const QString& texte);
bool LireReel(const QString& texte, double& valeur);
// The first "." or "," turned into the locale's decimal separator.
QString AdapterSeparateurDecimal(const QString& texte);
// The locale's conversion after AdapterSeparateurDecimal; raises EConvertError.
double TexteEnReel(const QString& texte);
QString GarderCaracteresNumeriques(const QString& texte);
QString GarderChiffres(const QString& texte, bool avecSeparateur);
// "L x H" or "L x H x P" ("*" counts as "x"); "." and "," are both decimal
// separators. The depth is -1 when absent.
bool LireDimensions(const QString& texte, double& longueur, double& hauteur, double& profondeur);
bool DimensionsValides(const QString& texte);

// Numeric helpers. Absolute values raise EIntOverflow for the smallest integer.
int ValeurAbsolue(int valeur);
int Absolu(int valeur);
// True when both are > 0 or both are <= 0.
bool MemeSigne(int a, int b);
// The larger of two integers.
int MaxEntier(int a, int b);
int MinEntier(int a, int b);
double MaxReel(double a, double b);
double MinReel(double a, double b);
// low <= valeur <= high.
bool Entre(int valeur, int bas, int haut);
bool EntreReel(double valeur, double bas, double haut);
bool ObjetExiste(const void* objet);
bool ObjetAbsent(const void* objet);

// -1, 0 or 1 as a is before, equal to or after b: the sort keys of the list
// views compare numbers the way ComparerTexte compares texts.
template <typename T>
int ComparerValeurs(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}
