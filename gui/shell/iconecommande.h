#pragma once
// The button pictures of the commands: their vector artwork in the resources
// (":/boutons/<command>.svg"), rendered beforehand at the two sizes shown
// (":/boutons/24/<command>.png", ":/boutons/48/...", by qvboutons), read
// when a bar or a menu first shows them.

#include <QIcon>
#include <QString>

// The resource of the command ANom's artwork (ATaille 0) or of its picture
// rendered at ATaille px (24 or 48).
QString CheminBouton(const QString& ANom, int ATaille);

// The picture of the command ANom: its 24 and 48 px renderings, each read
// when first asked for, other sizes scaled down from the nearer larger one as
// an icon of those two pictures does; a null icon for a command without
// artwork (its button shows the caption).
QIcon IconeCommande(const QString& ANom);
