#pragma once
// The small form kit: the buttons, check boxes and radio buttons of a form,
// made with their caption and the object name the dialog-state file keys
// them by (and the tests find them by).

#include <QString>

class QColor;

class QCheckBox;
class QPushButton;
class QRadioButton;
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
