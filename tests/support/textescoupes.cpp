#include "support/textescoupes.h"

#include "gui/controls/labelabrege.h"
#include "gui/controls/pagecontrol.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTreeWidget>

namespace {

// The text a widget shows, and whether it is one this check looks at.
bool TexteVerifie(const QWidget& AWidget, QString& ATexte)
{
    if (const auto* l = qobject_cast<const QLabel*>(&AWidget)) {
        // A wrapped label trades width for lines; a picture has no text; a
        // shortened label shows an ellipsis and its whole text in its tip.
        if (l->wordWrap() || l->text().isEmpty() || qobject_cast<const TLabelAbrege*>(l))
            return false;
        ATexte = l->text();
        return true;
    }
    if (qobject_cast<const QCheckBox*>(&AWidget) || qobject_cast<const QRadioButton*>(&AWidget)) {
        ATexte = static_cast<const QAbstractButton&>(AWidget).text();
        return !ATexte.isEmpty();
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(&AWidget)) {
        ATexte = g->title();
        return !ATexte.isEmpty();
    }
    return false;
}

// The title's place in its group box.
QRect RectTitre(const QGroupBox& ABoite)
{
    QStyleOptionGroupBox option;
    option.initFrom(&ABoite);
    option.text = ABoite.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    if (ABoite.isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    return ABoite.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &ABoite);
}

} // namespace

QStringList TextesCoupes(const QWidget& AFenetre)
{
    QStringList fautes;
    for (const QWidget* w : AFenetre.findChildren<QWidget*>()) {
        // A wrapped label needs the height of all its lines at its width.
        if (const auto* l = qobject_cast<const QLabel*>(w);
            l && l->wordWrap() && !l->text().isEmpty() && w->isVisibleTo(&AFenetre)) {
            const int lignes = l->heightForWidth(l->width());
            if (l->height() < lignes)
                fautes << QStringLiteral("QLabel \"") + l->text() +
                              QStringLiteral("\": %1 px high of %2").arg(l->height()).arg(lignes);
        }
        QString texte;
        if (!w->isVisibleTo(&AFenetre) || !TexteVerifie(*w, texte))
            continue;
        const QString nom = QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") + texte +
                            QStringLiteral("\": ");
        // A group box shows its title alone on its top edge: its minimum size
        // holds the title. A shortened check box shows what its width holds.
        const bool auMinimum = qobject_cast<const QGroupBox*>(w) || qobject_cast<const TCaseAbregee*>(w);
        const int voulu = auMinimum ? w->minimumSizeHint().width() : w->sizeHint().width();
        if (w->width() < voulu)
            fautes << nom + QStringLiteral("%1 px of %2").arg(w->width()).arg(voulu);
        const QWidget* parent = w->parentWidget();
        if (!parent || w->isWindow())
            continue;
        if (w->x() < 0 || w->geometry().right() > parent->width() - 1)
            fautes << nom + QStringLiteral("past its parent's edge");
        if (const auto* boite = qobject_cast<const QGroupBox*>(parent); boite && !boite->title().isEmpty())
            if (w->geometry().intersects(RectTitre(*boite)))
                fautes << nom + QStringLiteral("over the title of its group box");
    }
    // The page lists of the page controls: every page's name whole.
    for (const TJppPageControl* pages : AFenetre.findChildren<TJppPageControl*>()) {
        QTreeWidget* arbre = pages->TreeView();
        if (!arbre || !arbre->isVisibleTo(&AFenetre))
            continue;
        // Public on the item view, protected on the tree.
        const int voulu = static_cast<const QAbstractItemView*>(arbre)->sizeHintForColumn(0);
        if (arbre->viewport()->width() < voulu)
            fautes << QStringLiteral("page list: %1 px of %2").arg(arbre->viewport()->width()).arg(voulu);
    }
    return fautes;
}
