#pragma once
// The small form kit: the buttons, check boxes and radio buttons of a form,
// made with their caption and the object name the dialog-state file keys
// them by (and the tests find them by).

#include <QString>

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
