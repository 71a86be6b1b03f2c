#pragma once
// Drawings: the free graphics of a sheet, defined by two points. Drawings
// without text are rectangles, rounded rectangles, lines, circles and arcs
// (an arc keeps its centre in A1, its angles in A2 and its radius in the fill
// colour); drawings with text are a functional block, arrows and dimensions.
// The document keeps all of them in one TListDst and one TListDat; title
// blocks and reference frames hold TDessinDsT lines of their own. Whoever owns
// a list frees its drawings. Also the canvas routines that draw both kinds and
// the hatch fill they use.

#include "core/model/objects/listobjetaf.h"

#include <span>

class ChampsLigne;
class Canvas;
class TArc;
// The part of a drawing a canvas routine draws (the canvas layer's drawing state).

enum TDessinSansTexte : std::uint8_t { dst_rect, dst_recA, dst_lign, dst_cerc, dst_arcExt, dst_arcCam, dst_arcPle };
template <> struct NombreValeurs<TDessinSansTexte> { static constexpr int valeur = 7; };

enum TDessinAvecTexte : std::uint8_t { dat_fct, dat_flV, dat_flI, dat_flD, dat_flCs, dat_flCc };
template <> struct NombreValeurs<TDessinAvecTexte> { static constexpr int valeur = 6; };

// The points of a dimension with attach lines: C-D the dimension line, G-E and H-F the attach lines.
struct T6Points {
    TPoint C, D, E, F, G, H;
};

enum TQuadrant : std::uint8_t { qdNE, qdNO, qdSo, qdSE };

// The corner radius of rounded rectangles.
inline constexpr int RayonRectangleArrondi = 400;

// "rectangle", "rectangle arrondi", "ligne", "cercle", "Arc import DXF" (the three arcs).
QString TexteTypeDessin(TDessinSansTexte ATipe);
// The nature of a drawing with text: "fonction", "tension", "courant", "double flèche",
// "Double flèche cotation", "Cotation avec ligne d'attache".
QString TexteNatureDessinTexte(TDessinAvecTexte ATipe);
// "bloc fonctionnel", "tension", "courant", "double flèche", and the two dimension names.
QString TexteTypeDessinTexte(TDessinAvecTexte ATipe);

class TCustomDessin : public TAvecFolio {
public:
    TPoint A1;
    TPoint A2;
    TTraitStyle Style;

    // Copies the sheet, both points and the style.
    void Assign(const TAncetre& Source) override;
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    // Both points inside, edges included.
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    void Deplacer(TPoint Dep) override;
    // Drawings are not mirrored.
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Tourner(TPoint Paxe, int Angle) override;

    // The box of A1 and A2.
    virtual void CalculerTaille(TTaille& ATaille) const;
    TTaille Taille() const;
    int TailleH() const;
    int TailleV() const;
    double Longueur() const;
    bool IsHorizontal() const { return A1.Y == A2.Y; }
    bool IsVertical() const { return A1.X == A2.X; }
    // ArcCos(dx / length) in degrees, 0 to 180 whatever the vertical direction; 0 for a zero length.
    double AngleR() const;
    int AngleI() const;
    // dy / dx; DistanceInfinie for a vertical drawing.
    double CoefDir() const;
    void Permuter();
    // Swaps the points when A2 lies left of A1, or above it on a vertical drawing.
    virtual void Ordonner();
    void SauverA1A2(TPoint& P1, TPoint& P2) const;
    void RestaurerA1A2(TPoint P1, TPoint P2);
    bool MemeCouleurTI() const { return Style.ColorT == Style.ColorInt; }
    void InitColor();
    // Two drawings of the same slope where one end of ADst lies on this one: the
    // result is the joined drawing.
    bool AlignerAvec(const TCustomDessin& ADst, TPoint& AResultA1, TPoint& AResultA2) const;

protected:
    explicit TCustomDessin(int AFolio = 0) : TAvecFolio(AFolio) {}
    TCustomDessin(int AFolio, TPoint AA1, TPoint AA2, const TTraitStyle& AStyle);
    TCustomDessin(const TCustomDessin&) = default;
    TCustomDessin& operator=(const TCustomDessin&) = default;
};

class TDessinDsT : public TCustomDessin {
public:
    TDessinSansTexte Tipe = dst_rect;
    TNatureObjet NatureObjet = noNone;

    explicit TDessinDsT(int AFolio = 0) : TCustomDessin(AFolio) {}
    TDessinDsT(int AFolio, TDessinSansTexte ATipe, TPoint AA1, TPoint AA2, const TTraitStyle& AStyle);
    // Raises EConvertError on a bad or missing field; an unknown kind or nature
    // reads as a rectangle, an ordinary drawing.
    explicit TDessinDsT(const QString& LigneFichier);
    explicit TDessinDsT(const ChampsLigne& AChamps);

    void Lire(const QString& LigneFichier);
    void Lire(const ChampsLigne& AChamps);
    QString EcrireFichier() const;

    void Assign(const TAncetre& Source) override;
    TDessinDsT* Dupliquer() const override;
    // An arc scales as an arc (centre and radius).
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    // An arc counts by its centre.
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    // An arc moves its centre only.
    void Deplacer(TPoint Dep) override;
    // An arc turns as an arc: its centre about the axis and its angles with it.
    void Tourner(TPoint Paxe, int Angle) override;
    // An arc answers the arc's own extent.
    void CalculerTaille(TTaille& ATaille) const override;

    void VersArc(TArc& AArcCible) const;
    void DepuisArc(const TArc& AArcSource);

    bool IsArc() const { return Tipe == dst_arcExt || Tipe == dst_arcCam || Tipe == dst_arcPle; }
    bool IsLigne() const { return Tipe == dst_lign; }
    bool IsLigneHori() const { return IsLigne() && IsHorizontal(); }
    bool IsLigneVerti() const { return IsLigne() && IsVertical(); }
    bool IsPoint() const { return IsLigne() && A1 == A2; }
    bool IsLigneHoriEtCoupeRectangle(TPoint AA1, TPoint AA2) const;
    bool IsLigneVertiEtCoupeRectangle(TPoint AA1, TPoint AA2) const;
    TPoint Centre() const;
    bool RadiusRoundRectValide(int AArcRadius) const;
    bool DessinValide() const;
    // Rectangles and circles get A1 top-left and A2 bottom-right.
    void Ordonner() override;
    void Ordonner_Ligne() { TCustomDessin::Ordonner(); }
    void Centrer(int RXmin, int RYmin, int RXmax, int RYmax);

    QString TexteNature() const { return TexteTypeDessin(Tipe); }
    QString TexteInfo(const QString& ATexteFolio) const;
    QString TexteInfo_Longueur(TPositionSD APos) const;
};

class TDessinDaT : public TCustomDessin {
public:
    TDessinAvecTexte Tipe = dat_fct;
    TPoint PosT;
    QString Text;
    TPolice Police;
    // The length of the attach lines of a dimension.
    int DAttache = 0;

    explicit TDessinDaT(int AFolio = 0) : TCustomDessin(AFolio) {}
    TDessinDaT(int AFolio, TDessinAvecTexte ATipe, TPoint AA1, TPoint AA2, const TTraitStyle& AStyle);
    // Raises EConvertError on a bad or missing field; an unknown kind reads as a functional block.
    explicit TDessinDaT(const QString& LigneFichier);
    explicit TDessinDaT(const ChampsLigne& AChamps);

    void Lire(const QString& LigneFichier);
    void Lire(const ChampsLigne& AChamps);
    QString EcrireFichier() const;

    void Assign(const TAncetre& Source) override;
    TDessinDaT* Dupliquer() const override;
    // Also the text's anchor, its font height and the attach length.
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    void Deplacer(TPoint Dep) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Tourner(TPoint Paxe, int Angle) override;
    // A dimension with attach lines is widened by its attach points.
    void CalculerTaille(TTaille& ATaille) const override;

    // A functional block gets A1 top-left and A2 bottom-right.
    void Ordonner() override;
    // The length divided by (AFacteurEchelle × 100), two decimals at most, then " mm".
    QString TexteCotation(double AFacteurEchelle) const;
    void SynchroniserCotation(double AFacteurEchelle) { Text = TexteCotation(AFacteurEchelle); }
    // The text runs along the arrow and reads upright.
    void SynchroniserPoliceAngle();
    void AffecterPoliceSelonDessin();
    void PositionnerTexteInitial(bool ASynchroniserPoliceAngle);
    bool CalculerPointCotation(T6Points& AT6) const;
    void Centrer(int RXmin, int RYmin, int RXmax, int RYmax);
    TQuadrant Quadrant(TPoint AP) const;
    bool IsCotationSimple() const { return Tipe == dat_flCs; }
    bool IsCotationAvecLigneAttache() const { return Tipe == dat_flCc; }
    bool IsCotationSimpleOuAvecLigne() const { return IsCotationSimple() || IsCotationAvecLigneAttache(); }
    bool IsTexteH() const { return Police.Angle == 0; }
    bool IsTexteV() const { return Police.Angle != 0; }
    // Whether APg lies on the dimension line of a horizontal or vertical dimension.
    bool PointSurCotationComplexe(TPoint APg, TPoint APg_A10, TPositionSD& Pos) const;

    QString TexteNature() const { return TexteNatureDessinTexte(Tipe); }
    QString TexteInfo(const QString& ATexteFolio) const;
    QString TexteInfo_Longueur(TPositionSD APos) const;
    // Leaves its result as it is: the kind of a drawing with text has no further name.
    void TexteTypeDat(QString& AResult) const {}
};

class TListDst : public TListObjetAF {
public:
    TDessinDsT* Dessin(int AIndex) const { return Item<TDessinDsT>(AIndex); }

    // The drawings of the kind on the sheets of the set take the outline of ANewStyle.
    void ModifierTrait(TDessinSansTexte ATipe, const TTraitStyle& ANewStyle, const TSetFolio& ASetFolio);
    // ... or its fill.
    void ModifierInterieur(TDessinSansTexte ATipe, const TTraitStyle& ANewStyle, const TSetFolio& ASetFolio);
    // Line colour, and fill colour except for arcs (whose fill colour is the radius).
    void ModifierCouleur(TColor ANewColor);
    int NbObjet(int AFolio, TNatureObjet ANatureObjet) const;
    void Ordonner_Ligne();
    // Frees every line whose two ends coincide.
    void SupprimerPoint();
    // The last horizontal (vertical) drawing of some length; arcs, whose A2 holds
    // angles, are no lines.
    TDessinDsT* PlusLongHorizontal() const;
    TDessinDsT* PlusLongVertical() const;
    // Code 1 by A1.Y, code 2 by A1.X; other codes keep the order.
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha) override;
};

class TListDat : public TListObjetAF {
public:
    TDessinDaT* Dessin(int AIndex) const { return Item<TDessinDaT>(AIndex); }

    void ModifierTrait(TDessinAvecTexte ATipe, const TTraitStyle& ANewStyle, const TSetFolio& ASetFolio);
    void ModifierInterieur(TDessinAvecTexte ATipe, const TTraitStyle& ANewStyle, const TSetFolio& ASetFolio);
    void PositionnerTexteInitial_Cotation(bool ASynchroniserPoliceAngle);
    // Records every drawing whose font is not installed in the missing-font list.
    void VerifierPoliceAbs() const;
    // The dimensions of the sheet take their measured text; other kinds keep theirs.
    void SynchroniserTexteCotation(int AFolio, double AFacteurEchelle);
};
