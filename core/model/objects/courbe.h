#pragma once
// A curve: one cubic Bézier piece from A1 to A2 shaped by two control points,
// with its own pen and an optional arrow head at either end. TCourbe is the
// curve of a symbol body, TDessinCourbe the curve of a sheet.

#include "core/model/objects/bezier.h"
#include "core/model/objects/customa1a2.h"
#include "core/model/objects/listobjetaf.h"

class ChampsLigne;

enum TTypeCourbe : std::uint8_t { cbeBezier, cbeArcElliptique };
enum TCourbeTypeExtremite : std::uint8_t { beNone, beFleche01, beFleche02 };
template <> struct NombreValeurs<TCourbeTypeExtremite> { static constexpr int valeur = 3; };

struct TCourbeExtremite {
    TCourbeTypeExtremite Tipe = beNone;
    int Dim = 0; // the arrow size
};

// "Aucune", "Flèche ( vide )", "Flèche ( pleine )".
QString TexteExtremite(TCourbeTypeExtremite Tipe);

// Appends the three end texts, in order, to a combo box's items.
template <typename Combo>
void RemplirComboExtremite(Combo* ACombo)
{
    for (TCourbeTypeExtremite t : {beNone, beFleche01, beFleche02})
        ACombo->addItem(TexteExtremite(t));
}

class TCustomCourbe : public TAvecFolio {
public:
    TTypeCourbe TypeCourbe = cbeBezier;
    TPoint A1;
    TPoint A2;
    TPoint Pc1;
    TPoint Pc2;
    TCourbeExtremite Extrem1; // at A1
    TCourbeExtremite Extrem2; // at A2
    int Width = 0;
    TStyloStyle Style = pSolid;
    TColor Color = clBlack;
    // Working group of the symbol tools: reset to 0 when read and not copied.
    int Gr = 0;

    // Copies everything but the group.
    void Assign(const TAncetre& Source) override;
    // A curve of the same kind.
    TCustomCourbe* Dupliquer() const override;
    void Agrandir(double Coef, bool Plus, TDirHV ADirHV) override;
    // A1 or A2 in the box, or a corner (top left, bottom right) of the curve's box.
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    void Deplacer(TPoint Dep) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Tourner(TPoint Pr, int Angle) override;
    // Curves do not move by steps.
    void Decaler(int ValeurDec, TSens SensDec) {}

    // Both ends without arrow, of size 200.
    void InitExtremite();
    bool HasExtremiteA1() const { return Extrem1.Tipe != beNone; }
    bool HasExtremiteA2() const { return Extrem2.Tipe != beNone; }
    // Same sheet and an end in common; a curve is adjacent to itself.
    bool IsAdjacent(const TCustomCourbe& ACourbe) const;
    double Longueur() const;
    // ArcCos of the chord's direction in degrees, 0 to 180; 0 for a zero length.
    double Angle() const;
    TPoint Milieu() const;
    // Both control points 600 units off the midpoint, on either side: an S shape.
    void PlacerPointControle();
    void CalculerTaille(TTaille& T) const;
    void Centrer(int RXmin, int RYmin, int RXmax, int RYmax);
    void RemplirTab(TTabBezier& ATab) const;
    void RemplirTab_Inverse(TTabBezier& ATab) const;
    // The direction in which the curve leaves A1 (A2), in radians.
    double TangenteBezierA1() const;
    double TangenteBezierA2() const;
    // A hit test: an end, a control point, or the curve, each closer than ADmini.
    bool PointSurBezier(TPoint Pg, TPositionSD& APosition, double ADmini) const;

    // The symbol-file line.
    QString EcrireFichier() const;
    void Lire(const QString& LigneFichier);
    QString TexteInfo() const;
    QString TexteInfo_MEF() const;

protected:
    TCustomCourbe();
    TCustomCourbe(TPoint AA1, TPoint AA2);
    TCustomCourbe(const TCustomCourbe&) = default;
    TCustomCourbe& operator=(const TCustomCourbe&) = default;

    // The 15 fields from A1.X to Color, from `index` on.
    void LireChamps(const ChampsLigne& champs, int index);
};

class TCourbe : public TCustomCourbe {
public:
    TCourbe() = default;
    TCourbe(TPoint AA1, TPoint AA2) : TCustomCourbe(AA1, AA2) {}
    // Reads a symbol-file line; raises EConvertError on a bad field.
    explicit TCourbe(const QString& LigneFichier);
    explicit TCourbe(const ChampsLigne& AChamps);
};

class TDessinCourbe : public TCourbe {
public:
    // Only the sheet is set: every other field is zero, ends of size 0.
    explicit TDessinCourbe(int AFolio = 0);
    TDessinCourbe(int AFolio, TPoint AA1, TPoint AA2);
    // Reads a document line; raises EConvertError on a bad field.
    explicit TDessinCourbe(const QString& LigneFichier);
    explicit TDessinCourbe(const ChampsLigne& AChamps);

    void Assign(const TAncetre& Source) override;
    TDessinCourbe* Dupliquer() const override;
    // The document line: the sheet, then the symbol-file fields.
    QString EcrireFichier() const;
    void Lire(const QString& LigneFichier);
    void Lire(const ChampsLigne& AChamps);
    using TCustomCourbe::TexteInfo;
    QString TexteInfo(const QString& ATexteFolio) const;
};

// The curves of a symbol body.
class TListCourbe : public TListCustomA1A2 {
public:
    TCourbe* Courbe(int AIndex) const;

    void ChercherAdjacent_Tous(TCustomCourbe* ACourbe, TListObjet& LResult) const;
    void ModifierAdjacent_Tous(TCustomCourbe* ACourbe, bool AModifierWidth, bool AModifierColor,
                               bool AModifierStyle);
};

// The curves of a document, for all its sheets.
class TListDessinCourbe : public TListObjetAF {
public:
    TDessinCourbe* Courbe(int AIndex) const { return Item<TDessinCourbe>(AIndex); }

    // Appends every curve adjacent to ADessinCourbe, itself included when listed.
    void ChercherAdjacent_Un(TDessinCourbe* ADessinCourbe, TListObjet& LResult) const;
    void ChercherAdjacent_Tous(TDessinCourbe* ADessinCourbe, TListObjet& LResult) const;
    // Every curve of the chain takes the width, colour and style of ADessinCourbe.
    void ModifierAdjacent_Tous(TDessinCourbe* ADessinCourbe);
    // Every curve of the kind ATipe on the sheets of the set takes the width,
    // colour and style of ADessinCourbe.
    void ModifierTrait(TTypeCourbe ATipe, const TDessinCourbe* ADessinCourbe, const TSetFolio& ASetFolio);
};
