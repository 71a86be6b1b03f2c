/*
 * Small form helpers: they create buttons, check boxes and radio buttons that already carry their
 * object name, colour a control's enabled text, and make combo boxes keep typed text. They also
 * read a list's truly selected row, recognise a left press and keep every tab visible. Each helper
 * stands alone and shares no state with the others.
 */
#include "gui/controls/formkit.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QCompleter>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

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

void CouleurTexteActif(QWidget* controle, const QColor& couleur)
{
    QPalette p = controle->palette();
    // Only the Active and Inactive groups are set; the Disabled group keeps the style's grey.
    for (const QPalette::ColorGroup groupe : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(groupe, QPalette::WindowText, couleur);
        p.setColor(groupe, QPalette::Text, couleur);
    }
    controle->setPalette(p);
}

void RendreComboSaisie(QComboBox* combo)
{
    combo->setEditable(true);
    // NoInsert keeps Enter from adding the typed text to the list or putting it over an item.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The box looks a typed text up in its list with its completer's case
    // rule: a case-sensitive completer makes "FEUILLE DEUX" no match for
    // "Feuille deux".
    if (QCompleter* c = combo->completer())
        c->setCaseSensitivity(Qt::CaseSensitive);
}

int LigneSelectionnee(const QListWidget* liste)
{
    const QListWidgetItem* courant = liste->currentItem();
    // The current item counts only while it is still selected; otherwise the first entry of
    // selectedItems decides, or -1 when there is none.
    if (courant && courant->isSelected())
        return liste->row(courant);
    const QList<QListWidgetItem*> choisis = liste->selectedItems();
    return choisis.isEmpty() ? -1 : liste->row(choisis.first());
}

bool PresseGauche(const QEvent* e)
{
    // The event type is tested first, so the cast is only applied to mouse-press events.
    return e->type() == QEvent::MouseButtonPress && static_cast<const QMouseEvent*>(e)->button() == Qt::LeftButton;
}

void GarderOngletsEnVue(QTabWidget* pages)
{
    // Without scroll buttons the tabs have to share the width, and ElideRight shortens each
    // caption at its end.
    pages->setUsesScrollButtons(false);
    pages->setElideMode(Qt::ElideRight);
}
