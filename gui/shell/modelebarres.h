#pragma once
// What the bar customisation edits, without a window: each bar of the main
// window with its visibility and its items in order, an item being the
// object name of a command (or of a list). The bar layout file keeps the items
// beside the layout itself, one key per bar.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QSettings;

struct TBarreOutils {
    QString Nom;
    bool Visible = true;
    QStringList Items;
    friend bool operator==(const TBarreOutils&, const TBarreOutils&) = default;
};

class TModeleBarres {
public:
    QList<TBarreOutils> Barres;

    int IndexBarre(const QString& ANom) const;
    // Puts the item on the bar at the position (at the end when out of the
    // list); false when the bar already holds it or the bar does not exist.
    bool Ajouter(int ABarre, const QString& AItem, int APosition = -1);
    bool Retirer(int ABarre, int AIndex);
    // One place up (-1) or down (+1); false at the ends.
    bool Deplacer(int ABarre, int AIndex, int ADelta);

    // Keys "Items/<bar>", the names separated by ",".
    void Ecrire(QSettings& ASettings) const;
    // Takes the stored items of the bars it knows; names that AConnu refuses
    // (commands gone since) are dropped. False when the file holds none.
    bool Lire(const QSettings& ASettings, const std::function<bool(const QString&)>& AConnu);
};
