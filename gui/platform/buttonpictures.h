#pragma once
// The pictures of dialog buttons (OK, Cancel, Help), shared by every form and
// by the message boxes.

#include <QString>

class QAbstractButton;
class QWidget;

// Button pictures come from the program's picture folder when it holds them.
void ChargerGlypheBouton(QAbstractButton* bouton, const QString& nom);
// By the button's kind (its role in a button box, or its "genreBouton" property:
// "OK", "Cancel", "Help"): the pictures "Ok", "Cancel" and "Help".
void GlypheBoutonSelonType(QAbstractButton* bouton);
void AppliquerGlyphesBoutons(QWidget* form);
