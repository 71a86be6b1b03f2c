// Concatenated fields make one string, not one per "+": the writers build millions of lines.
#define QT_USE_QSTRINGBUILDER
#include "core/foundation/sortielignes.h"
#include "core/model/objects/contour.h"

#include "core/foundation/geometry.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/numbers.h"
#include "core/foundation/valuenames.h"
#include "core/platform/checked.h"

TContour::TContour(TPoint AA1, TPoint AA2) : TContour(AA1, AA2, clBlue)
{
}

// Widths are in hundredths of a millimetre, so TexteInfo shows this width of 20 as 0.20mm.
TContour::TContour(TPoint AA1, TPoint AA2, TColor AColor) : TCustomA1A2(AA1, AA2), Width(20), Color(AColor)
{
}

TContour::TContour(const QString& LigneFichier)
{
    Lire(LigneFichier);
}

TContour::TContour(const ChampsLigne& AChamps)
{
    Lire(AChamps);
}

void TContour::Lire(const QString& LigneFichier)
{
    Lire(ChampsLigne(LigneFichier));
}

void TContour::Lire(const ChampsLigne& champs)
{
    // Each point takes two fields: A1 is at 0-1 and A2 at 2-3, then width at 4, style at 5 and
    // colour at 6. The group and the trailing 0 that EcrireChamps adds are not read.
    A1 = LirePoint(champs, 0);
    A2 = LirePoint(champs, 2);
    Width = LireEntier(champs, 4);
    // pSolid is the fallback given to EnumDepuisOrdinal.
    Style = EnumDepuisOrdinal<TStyloStyle>(LireEntier(champs, 5), pSolid);
    Color = LireCouleur(champs, 6);
    Gr = 0;
}

QString TContour::EcrireFichier() const
{
    LigneChamps L;
    EcrireChamps(L);
    return L.Ligne();
}

void TContour::EcrireChamps(LigneChamps& L) const
{
    // Writes nine fields: the two points as four, then width, style ordinal, colour, group and a
    // constant 0.
    L.Point(A1).Point(A2).Entier(Width).Entier(Ord(Style)).Entier(Color).Entier(Gr).Entier(0);
}

void TContour::Assign(const TAncetre& Source)
{
    // SourceDe gives Source as a TContour, and Gr keeps its current value.
    const auto& s = SourceDe<TContour>(Source);
    TCustomA1A2::Assign(s);
    AssignCarac(s);
}

void TContour::AssignCarac(const TContour& Source)
{
    Width = Source.Width;
    Style = Source.Style;
    Color = Source.Color;
}

TContour* TContour::Dupliquer() const
{
    return CopieAssignee(std::make_unique<TContour>());
}

bool TContour::ToutDansRectangle(TPoint AA1, TPoint AA2) const
{
    return PointDansCadre(A1, AA1, AA2) && PointDansCadre(A2, AA1, AA2);
}

QString TContour::TexteInfo() const
{
    // The width is shown in millimetres with two decimals, so 35 becomes 0.35mm.
    return TCustomA1A2::TexteInfo() + QStringLiteral(", Epaisseur=") + TexteReel(2, Width / 100.0) +
           QStringLiteral("mm, ") + TexteStyleStylo(Style, true);
}

QString TContour::TexteInfo_LongueurWS() const
{
    // The length is divided by 100 as well, so a chord of 1250 units reads [ Longueur: 12.50 mm ].
    return QStringLiteral("[ Longueur: ") + TexteReel(2, Longueur() / 100.0) + QStringLiteral(" mm ]");
}

void TListContour::ModifierAdjacent_Tous(TContour* AContour, bool AModifierWidth, bool AModifierColor,
                                         bool AModifierStyle)
{
    // The chain holds AContour itself, which takes its own values unchanged.
    TListObjet chaine;
    ChercherAdjacent_Tous(AContour, chaine);
    for (int i = 0; i < chaine.Count(); ++i) {
        auto* c = chaine.Item<TContour>(i);
        if (AModifierWidth)
            c->Width = AContour->Width;
        if (AModifierColor)
            c->Color = AContour->Color;
        if (AModifierStyle)
            c->Style = AContour->Style;
    }
}

void TListContour::InitialiserGroupe()
{
    // Sets every contour back to group 0, the value Lire gives.
    for (int i = 0; i < Count(); ++i)
        Contour(i)->Gr = 0;
}

void TListContour::DeplacerGroupe(int AGroupe, TPoint ADep)
{
    for (int i = 0; i < Count(); ++i) {
        // Only contours whose group equals AGroupe move, and after InitialiserGroupe every contour
        // is in group 0.
        if (Contour(i)->Gr == AGroupe)
            Contour(i)->Deplacer(ADep);
    }
}
