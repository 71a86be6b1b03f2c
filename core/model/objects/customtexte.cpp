/*
 * Labels for the text visibility attributes, and the geometry shared by texts, which is copying,
 * scaling the font with the anchor and placing the horizontal edges by the alignment.
 */
#include "core/model/objects/customtexte.h"

#include "core/foundation/geometry.h"
#include "core/platform/checked.h"

QString TexteAttribut(TAttributTexte Valeur)
{
    // A value outside the four enumerators matches no case and gets the empty string below.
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
    return QString();
}

QString TexteInfoAttribut(const TRecordAttributTexte& Attribut)
{
    return QStringLiteral("Attribut: ") + TexteAttribut(Attribut.Valeur) + QStringLiteral(", ID: ") + Attribut.ID;
}

void TCustomTexte::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TCustomTexte>(Source);
    TCustomPF::Assign(s);
    AlignH = s.AlignH;
    Police = s.Police;
    Attribut = s.Attribut;
}

void TCustomTexte::Agrandir(double Coef, bool Plus, TDirHV ADirHV)
{
    // Only the font height scales with the coefficient; the font angle and name are kept.
    TCustomPF::Agrandir(Coef, Plus, ADirHV);
    Police.Haut = AgrandirValeur(Police.Haut, Plus, Coef);
}

void TCustomTexte::BordsSelonAlignement(TTaille& Taille, int ALargeur) const
{
    // With Pos.X 1000 and width 300: right gives 700 to 1000, centre gives 850 to 1150, and left
    // or any other value gives 1000 to 1300. An odd width 301 centred gives 850 to 1151. The Y
    // edges are not touched.
    switch (AlignH) {
    case TA_RIGHT:
        Taille.Xmin = SubChecked(Pos.X, ALargeur);
        break;
    case TA_CENTER:
        Taille.Xmin = SubChecked(Pos.X, ALargeur / 2);
        break;
    default:
        Taille.Xmin = Pos.X;
        break;
    }
    Taille.Xmax = AddChecked(Taille.Xmin, ALargeur);
}

void TCustomTexte::InitAttribut()
{
    Attribut = TRecordAttributTexte();
}
