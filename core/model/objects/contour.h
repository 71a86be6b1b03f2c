#pragma once
// A stroke of a symbol body or a footprint: a segment with a pen width, a line
// pattern and a colour, and the working group number of the symbol tools.

#include "core/model/objects/customa1a2.h"

class ChampsLigne;
class LigneChamps;

class TContour : public TCustomA1A2 {
public:
    int Width = 0;
    TStyloStyle Style = pSolid;
    TColor Color = 0;
    // Working group of the symbol tools: written, but reset to 0 when read and not copied.
    int Gr = 0;

    TContour() = default;
    TContour(TPoint AA1, TPoint AA2);
    TContour(TPoint AA1, TPoint AA2, TColor AColor);
    // Reads a file line; raises EConvertError on a bad field.
    explicit TContour(const QString& LigneFichier);
    explicit TContour(const ChampsLigne& AChamps);

    void Lire(const QString& LigneFichier);
    void Lire(const ChampsLigne& AChamps);
    QString EcrireFichier() const override;
    // The fields of its line, in the order EcrireFichier writes them.
    void EcrireChamps(LigneChamps& L) const;

    // Copies the ends, width, style and colour, not the group.
    void Assign(const TAncetre& Source) override;
    // Copies width, style and colour.
    void AssignCarac(const TContour& Source);
    TContour* Dupliquer() const override;

    // Both ends in the box.
    bool ToutDansRectangle(TPoint AA1, TPoint AA2) const;
    QString TexteInfo() const override;
    QString TexteInfo_LongueurWS() const;
};

class TListContour : public TListCustomA1A2 {
public:
    TContour* Contour(int AIndex) const { return Item<TContour>(AIndex); }

    // Every contour of the chain of AContour takes its width, colour and style,
    // each when its flag is set.
    void ModifierAdjacent_Tous(TContour* AContour, bool AModifierWidth, bool AModifierColor,
                               bool AModifierStyle);
    void InitialiserGroupe();
    // Moves every contour of the group.
    void DeplacerGroupe(int AGroupe, TPoint ADep);
};
