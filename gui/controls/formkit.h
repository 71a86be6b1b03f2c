#pragma once
// The small form kit: the buttons, check boxes and radio buttons of a form,
// made with their caption and the object name the dialog-state file keys
// them by (and the tests find them by), and the combo boxes the user types in.

#include <QString>

class QColor;
class QEvent;

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

// Names any control and hands it back, so that it can be made, named and
// stored in one expression.
template <typename T>
T* Nommer(T* controle, const QString& nom)
{
    controle->setObjectName(nom);
    return controle;
}

QPushButton* BoutonNomme(QWidget* parent, const QString& nom, const QString& texte);
QCheckBox* CaseNommee(QWidget* parent, const QString& nom, const QString& texte, bool coche = false);
QRadioButton* RadioNomme(QWidget* parent, const QString& nom, const QString& texte);

// A control's text in its own colour while it is enabled; disabled, it is
// greyed as the style greys every other one, so that its colour never says
// a line is in force when it is not.
void CouleurTexteActif(QWidget* controle, const QColor& couleur);

// Makes a combo box one the user types in, whose list only offers texts: what
// was typed stays as typed. Qt's own completion ignores case and, on Enter or
// when the box loses the focus, would put the listed text that differs only
// in case in place of the typed one; and a typed text is never added to the
// list nor put over one of its items.
void RendreComboSaisie(QComboBox* combo);

// The row of a list's selected item, -1 when none is selected. A list keeps
// its current row when the user deselects it (Ctrl+click), so what a command
// acts on is read here, never from the current row.
int LigneSelectionnee(const QListWidget* liste);

// A press of the left button alone: what a click on a shape or a panel that
// acts is, as on a link; the other buttons leave it be.
bool PresseGauche(const QEvent* e);

// Keeps every tab of the page control in sight however narrow it is made: the
// tabs share the width, their captions shortened, rather than some of them
// going out of sight behind scroll arrows.
void GarderOngletsEnVue(QTabWidget* pages);
