#pragma once
// Integer conversions and arithmetic that raise instead of wrapping. Values that
// come from files or from the user go through these.

#include "core/platform/exceptions.h"

#include <QString>
#include <QStringView>
#include <cstdint>

// Decimal text to a 32-bit integer: optional leading blanks, an optional sign,
// then digits only. Anything else, or a value out of range, raises EConvertError.
int StrToInt(const QString& texte);
// The same, from a part of a line, with no string made unless it fails.
int StrToInt(QStringView texte);
// The same, giving `defaut` instead of raising.
int StrToIntDef(const QString& texte, int defaut);
// The same, telling success.
bool TryStrToInt(const QString& texte, int& valeur);
std::int64_t StrToInt64(const QString& texte);
std::int64_t StrToInt64(QStringView texte);

QString IntToStr(std::int64_t valeur);

// Half-to-even rounding to 32 bits; a result out of range raises ERangeError.
int Round(double valeur);
std::int64_t Round64(double valeur);
// Truncation toward zero to 32 bits (grid snapping); out of range raises ERangeError.
int Trunc(double valeur);

// A 64-bit value narrowed to 32 bits; out of range raises ERangeError.
int VersEntier(std::int64_t valeur);

int AddChecked(int a, int b);
int SubChecked(int a, int b);
int MulChecked(int a, int b);

// Raises ERangeError unless 0 <= index < nombre.
void VerifierIndex(std::int64_t index, std::int64_t nombre);
