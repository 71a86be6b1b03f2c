#pragma once
// A filled polygon of a symbol body or a footprint: its points, an outline
// (which may take the drawing's default colour) and a fill.

#include "core/model/objects/customzone.h"

struct TTraitZone {
    TColor Color = clBlack;
    // The outline takes the default colour of the drawing rather than Color.
    bool ColorDef = true;
    TStyloStyle Style = pSolid;
    int Width = 20;
};

struct TInterieurZone {
    TBrushStyle Style = bsClear;
    TColor Color = clBlack;
};

class ChampsLigne;
class TZoneDessin : public TCustomZone {
public:
    TTraitZone Trait;
    // Always 0: written, and read back as 0.
    int Fo = 0;
    TInterieurZone Interieur;

    TZoneDessin() = default;
    // Reads a file line; raises EConvertError on a bad field.
    explicit TZoneDessin(const QString& LigneFichier);
    explicit TZoneDessin(const ChampsLigne& AChamps);

    // Replaces the points and characteristics by those of the line.
    void Lire(const QString& LigneFichier);
    void Lire(const ChampsLigne& AChamps);
    QString EcrireFichier() const;

    // Copies the outline and the fill; the points stay.
    void Assign(const TAncetre& Source) override;
    void AssignCarac(const TZoneDessin& Source);
    // Appends copies of the points and copies the outline and the fill.
    void DupliquerDans(TZoneDessin& Cible) const;
    TZoneDessin* Dupliquer() const override;

    // A solid background of the symbol in AColor.
    void DefinirEnFondSymbole(TColor AColor);

    QString TexteInfo_Trait() const;
    QString TexteInfo_Interieur() const;
    // Code 0 outline and fill, 1 the outline, 2 the fill; the points after when asked.
    QString TexteInfo(int ACode, bool AAvecPoint) const;
    // The length of the side from the point to the next one.
    QString TexteInfo_LongueurWS(int AIndexPoint) const;
};
