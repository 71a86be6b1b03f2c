#pragma once
// The main window lists its document windows through their narrow interface;
// tests that drive a window's widgets, tools and fields reach the TChild
// behind it.

#include "gui/docwindow/child.h"

#include <QList>

inline TChild* Enfant(TFenetreDocument* AFenetre)
{
    return dynamic_cast<TChild*>(AFenetre);
}

inline QList<TChild*> Enfants(const QList<TFenetreDocument*>& AFenetres)
{
    QList<TChild*> r;
    for (TFenetreDocument* f : AFenetres)
        r << Enfant(f);
    return r;
}
