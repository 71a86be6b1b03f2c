#pragma once
// A click where a person clicks a radio button or a check box: on its box and
// caption. The middle of the widget lies past the caption when a layout makes
// it wider than its text, and a press there checks nothing.

#include <QAbstractButton>
#include <QTest>

#include <algorithm>

inline void CliquerCase(QAbstractButton* ABouton)
{
    const int largeur = std::min(ABouton->width(), ABouton->sizeHint().width());
    QTest::mouseClick(ABouton, Qt::LeftButton, {}, QPoint(largeur / 2, ABouton->height() / 2));
}
