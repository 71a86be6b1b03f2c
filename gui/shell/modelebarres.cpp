/*
 * Edits and stores the item lists of the bar model. Ajouter, Retirer and Deplacer check the bar
 * and item indices and return false without changing anything when one is out of range. Neither
 * Ajouter nor Lire puts the same item on a bar twice. Ecrire stores one comma-joined key per bar.
 * Lire replaces the lists of those bars only that have a key in the file.
 */
#include "gui/shell/modelebarres.h"

#include <QSettings>

namespace {

QString CleItemsBarre(const QString& ABarre)
{
    return QStringLiteral("Items/") + ABarre;
}

} // namespace

int TModeleBarres::IndexBarre(const QString& ANom) const
{
    for (int i = 0; i < Barres.size(); ++i)
        if (Barres[i].Nom == ANom)
            return i;
    return -1;
}

bool TModeleBarres::Ajouter(int ABarre, const QString& AItem, int APosition)
{
    if (ABarre < 0 || ABarre >= Barres.size() || AItem.isEmpty())
        return false;
    QStringList& l = Barres[ABarre].Items;
    if (l.contains(AItem))
        return false;
    if (APosition < 0 || APosition > l.size())
        APosition = static_cast<int>(l.size());
    l.insert(APosition, AItem);
    return true;
}

bool TModeleBarres::Retirer(int ABarre, int AIndex)
{
    if (ABarre < 0 || ABarre >= Barres.size())
        return false;
    QStringList& l = Barres[ABarre].Items;
    if (AIndex < 0 || AIndex >= l.size())
        return false;
    l.removeAt(AIndex);
    return true;
}

// ADelta can be any offset, and the target must lie inside the list: with A, B, C, index 2 and
// delta -1 give A, C, B, while index 0 and delta -1 change nothing.
bool TModeleBarres::Deplacer(int ABarre, int AIndex, int ADelta)
{
    if (ABarre < 0 || ABarre >= Barres.size())
        return false;
    QStringList& l = Barres[ABarre].Items;
    const int cible = AIndex + ADelta;
    if (AIndex < 0 || AIndex >= l.size() || cible < 0 || cible >= l.size())
        return false;
    l.move(AIndex, cible);
    return true;
}

void TModeleBarres::Ecrire(QSettings& ASettings) const
{
    for (const TBarreOutils& b : Barres)
        ASettings.setValue(CleItemsBarre(b.Nom), b.Items.join(QLatin1Char(',')));
}

// A key that is present but empty still clears its bar and counts as read. A null AConnu keeps
// every name.
bool TModeleBarres::Lire(const QSettings& ASettings, const std::function<bool(const QString&)>& AConnu)
{
    bool lu = false;
    for (TBarreOutils& b : Barres) {
        const QString cle = CleItemsBarre(b.Nom);
        if (!ASettings.contains(cle))
            continue;
        lu = true;
        b.Items.clear();
        for (const QString& n : ASettings.value(cle).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            if ((!AConnu || AConnu(n)) && !b.Items.contains(n))
                b.Items << n;
    }
    return lu;
}
