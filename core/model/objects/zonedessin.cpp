/*
 * Reads, writes, copies and describes a filled polygon. Its line holds six header fields (outline
 * colour, default-colour flag, fill style, point count, width, Fo), then two fields per point,
 * then the outline style and fill colour. Lire rebuilds the point list, while copying goes through
 * AssignCarac for the characteristics and the base zone for the points.
 */
#include "core/model/objects/zonedessin.h"

#include "core/foundation/geometry.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/numbers.h"
#include "core/foundation/valuenames.h"
#include "core/platform/checked.h"

TZoneDessin::TZoneDessin(const QString& LigneFichier)
{
    Lire(LigneFichier);
}

TZoneDessin::TZoneDessin(const ChampsLigne& AChamps)
{
    Lire(AChamps);
}

void TZoneDessin::Lire(const QString& LigneFichier)
{
    Lire(ChampsLigne(LigneFichier));
}

void TZoneDessin::Lire(const ChampsLigne& champs)
{
    Trait.Color = LireCouleur(champs, 0);
    Trait.ColorDef = LireBooleen(champs, 1);
    Interieur.Style = EnumDepuisOrdinal<TBrushStyle>(LireEntier(champs, 2), bsClear);
    // Each point takes two fields after the six header fields, so a 20-field line allows at most 7
    // points; a negative count, or one the line cannot hold, is refused before any point is read.
    const int n = LireEntier(champs, 3);
    if (n < 0 || n > (champs.size() - 6) / 2)
        throw EConvertError(QStringLiteral("Nombre de points de zone incorrect (%1)").arg(n));
    // 0 is the older files' default width. Brought within bounds after it,
    // so that what is written reads back the same: a zone's outline is never
    // thinner than 1.
    Trait.Width = LireEntier(champs, 4);
    if (Trait.Width == 0)
        Trait.Width = 20;
    else
        Trait.Width = BornerTaille(Trait.Width, 1, LargeurTraitMax, "largeur de trait");
    // Fo is not taken from field 5 but forced to 0, and the old points are freed so that the
    // line's points replace them.
    Fo = 0;
    LPt.FreeObjetPointe();
    for (int i = 0; i < n; ++i)
        LPt.AddPoint(LirePoint(champs, 6 + 2 * i));
    // With n points the spare 0 sits at field 2n + 6, the outline style at 2n + 7 and the fill
    // colour at 2n + 8; for 3 points that is 12, 13 and 14. A shorter line gives a solid outline
    // and a fill in the outline colour.
    if (champs.size() > 2 * n + 7) {
        Trait.Style = EnumDepuisOrdinal<TStyloStyle>(LireEntier(champs, 2 * n + 7), pSolid);
        Interieur.Color = LireCouleur(champs, 2 * n + 8);
    } else {
        Trait.Style = pSolid;
        Interieur.Color = Trait.Color;
    }
}

QString TZoneDessin::EcrireFichier() const
{
    QString t = ChampEntier(Trait.Color) + ChampBooleen(Trait.ColorDef) + ChampEntier(Ord(Interieur.Style)) +
                ChampEntier(LPt.Count()) + ChampEntier(Trait.Width) + ChampEntier(Fo);
    for (int i = 0; i < LPt.Count(); ++i)
        t += LPt.Point(i)->EcrireFichier();
    // The trailing fields follow the order Lire expects; the last two zeros are not read back.
    return t + ChampEntier(0) + ChampEntier(Ord(Trait.Style)) + ChampEntier(Interieur.Color) + ChampEntier(0) +
           ChampEntier(0);
}

void TZoneDessin::Assign(const TAncetre& Source)
{
    AssignCarac(SourceDe<TZoneDessin>(Source));
}

void TZoneDessin::AssignCarac(const TZoneDessin& Source)
{
    Trait = Source.Trait;
    Interieur = Source.Interieur;
}

void TZoneDessin::DupliquerDans(TZoneDessin& Cible) const
{
    TCustomZone::DupliquerDans(Cible);
    Cible.AssignCarac(*this);
}

TZoneDessin* TZoneDessin::Dupliquer() const
{
    return CopieDupliquee(*this, std::make_unique<TZoneDessin>());
}

void TZoneDessin::DefinirEnFondSymbole(TColor AColor)
{
    Trait.Color = AColor;
    Trait.ColorDef = false;
    Trait.Style = pSolid;
    Trait.Width = 20;
    Interieur.Style = bsSolid;
    Interieur.Color = AColor;
}

QString TZoneDessin::TexteInfo_Trait() const
{
    // Width is in hundredths of a millimetre, so 20 is shown as 0.2 mm.
    return QStringLiteral("Style=") + TexteStyleStylo(Trait.Style, false) + QStringLiteral(", Epaisseur=") +
           TexteReel(2, Trait.Width / 100.0) + QStringLiteral("mm, Couleur=") +
           (Trait.ColorDef ? QStringLiteral("défaut") : TexteCouleur(Trait.Color));
}

QString TZoneDessin::TexteInfo_Interieur() const
{
    return QStringLiteral("Style=") + TexteStyleBrosse(Interieur.Style) + QStringLiteral(", Couleur=") +
           TexteCouleur(Interieur.Color);
}

QString TZoneDessin::TexteInfo(int ACode, bool AAvecPoint) const
{
    QString t;
    switch (ACode) {
    case 0:
        t = TexteInfo_Trait() + QStringLiteral(", ") + TexteInfo_Interieur();
        break;
    case 1:
        t = TexteInfo_Trait();
        break;
    case 2:
        t = TexteInfo_Interieur();
        break;
    default:
        break;
    }
    if (AAvecPoint) {
        for (int i = 0; i < LPt.Count(); ++i)
            t += QStringLiteral(", ") + TextePointCrochets(LPt.Point(i)->Point());
    }
    return t;
}

QString TZoneDessin::TexteInfo_LongueurWS(int AIndexPoint) const
{
    const double l = DistancePoints(GetPoint(AIndexPoint)->Point(), PointApres(AIndexPoint)->Point());
    return QStringLiteral("[ Longueur: ") + TexteReel(2, l / 100.0) + QStringLiteral(" mm ]");
}
