#include "gui/controls/formkit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

QPushButton* BoutonNomme(QWidget* parent, const QString& nom, const QString& texte)
{
    return Nommer(new QPushButton(texte, parent), nom);
}

QCheckBox* CaseNommee(QWidget* parent, const QString& nom, const QString& texte, bool coche)
{
    auto* c = Nommer(new QCheckBox(texte, parent), nom);
    c->setChecked(coche);
    return c;
}

QRadioButton* RadioNomme(QWidget* parent, const QString& nom, const QString& texte)
{
    return Nommer(new QRadioButton(texte, parent), nom);
}
