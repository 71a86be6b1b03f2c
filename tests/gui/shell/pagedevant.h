#pragma once
// Brings the page that holds a widget to the front of its tabs or its stack,
// as a user does before clicking it.

#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

inline void MontrerPage(QWidget* w)
{
    for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget())
        if (auto* pile = qobject_cast<QStackedWidget*>(p->parentWidget())) {
            if (auto* onglets = qobject_cast<QTabWidget*>(pile->parentWidget()))
                onglets->setCurrentWidget(p);
            else
                pile->setCurrentWidget(p);
        }
}
