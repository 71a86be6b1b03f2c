#pragma once
// The Western Windows code page, in which the program's own files are written.
// Every byte maps to one character and back: the five bytes the code page leaves
// undefined map to the control characters of the same number, as Windows does.

#include <QByteArray>
#include <QString>

QString DecodeWindows1252(const QByteArray& octets);
// The characters of `n` bytes, written to `caracteres` (room for n).
void DecodeWindows1252(const char* octets, qsizetype n, QChar* caracteres);

// Characters the code page cannot hold become "?". When `perte` is given it is
// set to true if at least one character was replaced.
QByteArray EncodeWindows1252(const QString& texte, bool* perte = nullptr);
// The same into `octets` (room for n bytes): how many were written, fewer
// than n when a character outside the basic plane became one "?".
qsizetype EncodeWindows1252(const QChar* caracteres, qsizetype n, char* octets, bool* perte = nullptr);

// True when every character of the text has a byte in the code page.
bool RepresentableWindows1252(const QString& texte);
