#pragma once
// A set of sheets written as the list of its members.

#include "core/model/document/setfolio.h"

#include <initializer_list>

inline TSetFolio Set(std::initializer_list<int> membres)
{
    TSetFolio s;
    for (int n : membres)
        AjouterFolioAuSet(n, s);
    return s;
}
