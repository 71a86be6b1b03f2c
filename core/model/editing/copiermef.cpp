/*
 * Names the copy-format tool's kinds of object and copies format properties from a model object
 * onto a target of the same kind. CopierMiseEnForme picks the concrete class from ATipe and
 * static_casts both objects to it without checking their type, so the caller must pass two objects
 * that really are of that kind. Text fonts go through CopierPoliceSansAngle, while symbols and bus
 * entries hand the copy to their own AssignCarac.
 */
#include "core/model/editing/copiermef.h"

#include "core/foundation/fonts.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/entrebus.h"
#include "core/model/objects/labele.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonetexte.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/exceptions.h"

QString NomTypeObjet(TTypeObjet ATipe)
{
    // Every enumerator returns; only a value outside the enumeration reaches the throw below.
    switch (ATipe) {
    case toTexte:
        return QStringLiteral("Texte");
    case toZoneTexte:
        return QStringLiteral("Zone de texte");
    case toDessinDst:
        return QStringLiteral("Dessin Dst");
    case toDessinDat:
        return QStringLiteral("Dessin Dat");
    case toDessinCourbe:
        return QStringLiteral("Courbe");
    case toSymbole:
        return QStringLiteral("Symbole");
    case toLabel:
        return QStringLiteral("Label");
    case toEntreBus:
        return QStringLiteral("Entrée de bus");
    }
    throw ERangeError(QStringLiteral("Genre d'objet inconnu"));
}

QString PrefixeTypeObjet(TTypeObjet ATipe)
{
    // A label is prefixed "Numéro: " instead of its name "Label"; a kind outside the enumeration
    // throws from NomTypeObjet.
    return (ATipe == toLabel ? QStringLiteral("Numéro") : NomTypeObjet(ATipe)) + QStringLiteral(": ");
}

void CopierMiseEnForme(TTypeObjet ATipe, const TObjet& AModele, TObjet& ACible)
{
    switch (ATipe) {
    case toTexte:
        CopierPoliceSansAngle(static_cast<const TTexte&>(AModele).Police, static_cast<TTexte&>(ACible).Police);
        break;
    case toZoneTexte:
        CopierPoliceSansAngle(static_cast<const TZoneTexte&>(AModele).Police,
                              static_cast<TZoneTexte&>(ACible).Police);
        break;
    case toDessinDst:
        static_cast<TDessinDsT&>(ACible).Style = static_cast<const TDessinDsT&>(AModele).Style;
        break;
    case toDessinDat: {
        const auto& m = static_cast<const TDessinDaT&>(AModele);
        auto& c = static_cast<TDessinDaT&>(ACible);
        c.Style = m.Style;
        CopierPoliceSansAngle(m.Police, c.Police);
        break;
    }
    // A curve takes only its colour and width; everything else about it stays as it was.
    case toDessinCourbe: {
        const auto& m = static_cast<const TDessinCourbe&>(AModele);
        auto& c = static_cast<TDessinCourbe&>(ACible);
        c.Color = m.Color;
        c.Width = m.Width;
        break;
    }
    case toSymbole:
        static_cast<TSymbole&>(ACible).AssignCarac(static_cast<const TSymbole&>(AModele));
        break;
    case toLabel:
        CopierPoliceSansAngle(static_cast<const TLabele&>(AModele).Police, static_cast<TLabele&>(ACible).Police);
        break;
    case toEntreBus:
        static_cast<TEntreBus&>(ACible).AssignCarac(static_cast<const TEntreBus&>(AModele));
        break;
    }
}
