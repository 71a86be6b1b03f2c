/*
 * Maps a text attribute to its French label, builds an info line joining that label with the
 * attribute's ID, and resets a text's attribute to a default record.
 */
#include "model/customtexte.h"

QString TexteAttribut(TAttributTexte Valeur)
{
    switch (Valeur) {
    case atVisible:
        return QStringLiteral("Visible");
    case atInvisible_E:
        return QStringLiteral("Invisible [Encadré]");
    case atInvisible_G:
        return QStringLiteral("Invisible [Grisé]");
    case atInvisible_C:
        return QStringLiteral("Invisible [Caché]");
    }
    // A value outside the four cases gives an empty label.
    return QString();
}

QString TexteInfoAttribut(const TRecordAttributTexte& Attribut)
{
    return QStringLiteral("Attribut: ") + TexteAttribut(Attribut.Valeur) + QStringLiteral(", ID: ") + Attribut.ID;
}

void TCustomTexte::InitAttribut()
{
    Attribut = TRecordAttributTexte();
}
