#pragma once
// Character references of a page ("&eacute;", "&#233;", "&#xE9;") read into
// the characters they stand for, so that a page rebuilt by this program
// writes them itself, escaped, and Qt never reads a reference of a page.

#include <QString>
#include <QStringView>

// Reads the reference that begins at ATexte[AIndice] (an "&") and appends
// what it stands for to ASortie: the character of a known name or of a
// number (U+FFFD for a number that names no character, however many digits
// it has), else the "&" itself, as text. Returns where the text goes on.
qsizetype LireEntiteHTML(QStringView ATexte, qsizetype AIndice, QString& ASortie);

// The text with every reference read.
QString TexteSansEntites(QStringView ATexte);

// The named reference of a Latin-1 character from U+00A1 to U+00FF
// ("eacute" for U+00E9), nullptr for any other character.
const char* NomEntiteLatin1(char16_t ACaractere);
