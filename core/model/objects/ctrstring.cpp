/*
 * Keeps distinct texts, each with a count, matching them case-insensitively by upper-casing both
 * sides and scanning the records in order.
 */
#include "core/model/objects/ctrstring.h"

int TCtrString::Index(const QString& S) const
{
    const QString cle = S.toUpper();
    for (int i = 0; i < ListR.size(); ++i) {
        if (ListR[i].Chaine.toUpper() == cle)
            return i;
    }
    return -1;
}

void TCtrString::AddNewString(const QString& S)
{
    const int i = Index(S);
    if (i >= 0)
        ++ListR[i].Nombre;
    else
        ListR.append({S, 1});
}

bool TCtrString::IsDansListe(const QString& S) const
{
    return Index(S) >= 0;
}

QString TCtrString::GetChaine(int index) const
{
    return index >= 0 && index < ListR.size() ? ListR[index].Chaine : QString();
}

int TCtrString::GetNombre(int index) const
{
    return index >= 0 && index < ListR.size() ? ListR[index].Nombre : -1;
}
