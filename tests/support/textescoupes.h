#pragma once
// The texts a shown window cuts: every visible label, check box, radio button
// and group-box title that gets less width than it asks for, that reaches past
// its parent's edge, or that lies over the title of the group box holding it,
// every wrapped label lower than its lines, and the page lists of the page
// controls narrower than their pages' names. A shortened label
// (TLabelAbrege) or check box (TCaseAbregee) shows an ellipsis by design and
// is cut only past its parent's edge or below its own minimum.
// A dialog test shows the dialog at its default size and expects none.

#include <QStringList>

class QWidget;

// One line per fault: the widget's class, its text and what is wrong.
QStringList TextesCoupes(const QWidget& AFenetre);
