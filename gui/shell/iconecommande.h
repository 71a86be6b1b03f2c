#pragma once
// The button pictures of the commands, drawn from their vector artwork in the
// resources (":/boutons/<command>.svg") when a bar or a menu first shows them.

#include <QIcon>
#include <QString>

// The picture of the command ANom: its artwork drawn at 24 and 48 px, each
// when first asked for, other sizes scaled down from the nearer larger one as
// a picture of those two sizes would be; a null icon for a command without
// artwork (its button shows the caption).
QIcon IconeCommande(const QString& ANom);
