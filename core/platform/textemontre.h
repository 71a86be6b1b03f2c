#pragma once
// Names from outside (a document's file name, a sheet's or a symbol's name, a
// folder) shown as they are. Some characters are never seen yet change what
// is around them: the ones that turn the direction of the text make
// "abc<U+202E>gnp.qv5" read "abc5vq.png", a document shown as a picture;
// controls break a title or a menu entry in two. Each such character is
// shown in its place by its code, "<U+202E>", so that the name reads as what
// it is and two names that differ only there look different.

#include <QString>

// Whether the character is one of those: the controls of the direction of
// text (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069), the
// line and paragraph separators, the C0 and C1 controls and DEL.
bool CaractereCacheNom(char16_t c);

// With ALignes, line breaks, "\r" and "\n", and tabs stay, for the texts of
// several lines (a message, a tip); otherwise they are shown too.
// AHTML: the text is a page's (a label of rich text), and the code is
// written escaped, "&lt;U+202E&gt;".
enum class TLignesMontrees { Non, Oui };
QString TexteMontre(const QString& ATexte, TLignesMontrees ALignes = TLignesMontrees::Non, bool AHTML = false);
