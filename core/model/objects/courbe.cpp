/*
 * Models a cubic Bézier curve that runs from A1 to A2, shaped by two control points, with a pen,
 * arrow ends and a working group, and reads and writes it as a line of fields. Every geometric
 * transform moves the control points with the ends, so the shape follows. Size, hit test and
 * tangents all go through the four-point table that RemplirTab builds. A sheet curve puts its
 * sheet number before the symbol fields, and the list classes find chains of curves joined end to
 * end and copy a pen across them.
 */
#include "core/model/objects/courbe.h"

#include "core/foundation/geometry.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/numbers.h"
#include "core/foundation/valuenames.h"
#include "core/model/objects/centrage.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"

#include <cmath>
#include <numbers>

QString TexteExtremite(TCourbeTypeExtremite Tipe)
{
    // Any other value gives an empty text.
    switch (Tipe) {
    case beNone:
        return QStringLiteral("Aucune");
    case beFleche01:
        return QStringLiteral("Flèche ( vide )");
    case beFleche02:
        return QStringLiteral("Flèche ( pleine )");
    }
    return QString();
}

TCustomCourbe::TCustomCourbe()
{
    // Both ends start without an arrow and with size 200, and TDessinCourbe clears them again.
    InitExtremite();
}

TCustomCourbe::TCustomCourbe(TPoint AA1, TPoint AA2) : A1(AA1), A2(AA2)
{
    InitExtremite();
}

void TCustomCourbe::Assign(const TAncetre& Source)
{
    // SourceDe gives Source as a curve. Every field except Gr is copied, after TAvecFolio::Assign.
    const auto& s = SourceDe<TCustomCourbe>(Source);
    TAvecFolio::Assign(s);
    TypeCourbe = s.TypeCourbe;
    A1 = s.A1;
    A2 = s.A2;
    Pc1 = s.Pc1;
    Pc2 = s.Pc2;
    Extrem1 = s.Extrem1;
    Extrem2 = s.Extrem2;
    Width = s.Width;
    Style = s.Style;
    Color = s.Color;
}

TCustomCourbe* TCustomCourbe::Dupliquer() const
{
    // Always makes a TCourbe, whatever the dynamic type, and TDessinCourbe overrides this to keep
    // its own type.
    return CopieAssignee(std::make_unique<TCourbe>());
}

void TCustomCourbe::Agrandir(double Coef, bool Plus, TDirHV ADirHV)
{
    // The control points are scaled with the ends, so the curve keeps its shape.
    for (TPoint* p : {&A1, &A2, &Pc1, &Pc2})
        AgrandirPointDir(*p, Plus, ADirHV, Coef);
}

bool TCustomCourbe::DansRectangle(TPoint AA1, TPoint AA2) const
{
    // The ends are tested first. Otherwise the top-left and bottom-right corners of the curve's
    // box decide, so a curve that bulges into the box with both ends outside counts only when one
    // of those corners lies in it.
    if (PointDansCadre(A1, AA1, AA2) || PointDansCadre(A2, AA1, AA2))
        return true;
    TTaille t;
    CalculerTaille(t);
    return PointDansCadre(t.Min(), AA1, AA2) || PointDansCadre(t.Max(), AA1, AA2);
}

void TCustomCourbe::Deplacer(TPoint Dep)
{
    for (TPoint* p : {&A1, &A2, &Pc1, &Pc2})
        DecalerPoint(*p, Dep);
}

void TCustomCourbe::Miroir2D(TPoint Paxe, bool Hori)
{
    for (TPoint* p : {&A1, &A2, &Pc1, &Pc2})
        MiroirPoint(*p, Paxe, Hori);
}

void TCustomCourbe::Tourner(TPoint Pr, int Angle)
{
    for (TPoint* p : {&A1, &A2, &Pc1, &Pc2})
        TournerPoint(*p, Pr, Angle);
}

void TCustomCourbe::InitExtremite()
{
    Extrem1 = {beNone, 200};
    Extrem2 = {beNone, 200};
}

bool TCustomCourbe::IsAdjacent(const TCustomCourbe& ACourbe) const
{
    // Two curves on different sheets are never adjacent, even when they share an end.
    return Folio() == ACourbe.Folio() &&
           (A1 == ACourbe.A1 || A1 == ACourbe.A2 || A2 == ACourbe.A1 || A2 == ACourbe.A2);
}

double TCustomCourbe::Longueur() const
{
    return DistancePoints(A1, A2);
}

double TCustomCourbe::Angle() const
{
    const double l = Longueur();
    if (l == 0)
        return 0;
    // The clamp keeps rounding from pushing the ratio past ±1, where acos returns NaN. A1 (0,0),
    // A2 (0,10) gives 90, and A2 (0,-10) gives 90 as well, because the sign of dy is lost.
    const double c = std::clamp((static_cast<double>(A2.X) - A1.X) / l, -1.0, 1.0);
    return std::acos(c) * 180.0 / std::numbers::pi;
}

TPoint TCustomCourbe::Milieu() const
{
    return MilieuPoints(A1, A2);
}

void TCustomCourbe::PlacerPointControle()
{
    const TPoint m = Milieu();
    // The perpendicular to the chord, in radians.
    const double a = (Angle() + 90) * std::numbers::pi / 180.0;
    const int dx = Round(600 * std::cos(a));
    const int dy = Round(600 * std::sin(a));
    // Angle cannot tell an upward chord from a downward one, so this branch mirrors the offsets.
    // For A1 (0,0), A2 (1000,0): Angle is 0, dx is 0 and dy is 600, and the else branch puts Pc1
    // at (500,-600) and Pc2 at (500,600).
    if (A2.Y < A1.Y) {
        Pc1 = {AddChecked(m.X, dx), SubChecked(m.Y, dy)};
        Pc2 = {SubChecked(m.X, dx), AddChecked(m.Y, dy)};
    } else {
        Pc1 = {SubChecked(m.X, dx), SubChecked(m.Y, dy)};
        Pc2 = {AddChecked(m.X, dx), AddChecked(m.Y, dy)};
    }
}

void TCustomCourbe::CalculerTaille(TTaille& T) const
{
    TTabBezier tab;
    RemplirTab(tab);
    int longueur = 0;
    TRect r;
    // Only the rectangle r filled by the tracer is used: no canvas is passed and the length is
    // discarded.
    TracerBezier(tab, nullptr, 0, clBlack, clBlack, longueur, r);
    T = TTaille{r.Left, r.Top, r.Right, r.Bottom};
}

void TCustomCourbe::Centrer(int RXmin, int RYmin, int RXmax, int RYmax)
{
    TTaille t;
    CalculerTaille(t);
    Deplacer(VecteurCentrage(t, RXmin, RYmin, RXmax, RYmax));
}

void TCustomCourbe::RemplirTab(TTabBezier& ATab) const
{
    ATab = {A1, Pc1, Pc2, A2};
}

void TCustomCourbe::RemplirTab_Inverse(TTabBezier& ATab) const
{
    // The reversed table puts the start of the segment at A2, for TangenteBezierA2.
    ATab = {A2, Pc2, Pc1, A1};
}

double TCustomCourbe::TangenteBezierA1() const
{
    TTabBezier tab;
    RemplirTab(tab);
    return TangenteSegmentBezier(tab, 0, 0.001);
}

double TCustomCourbe::TangenteBezierA2() const
{
    TTabBezier tab;
    RemplirTab_Inverse(tab);
    return TangenteSegmentBezier(tab, 0, 0.001);
}

bool TCustomCourbe::PointSurBezier(TPoint Pg, TPositionSD& APosition, double ADmini) const
{
    // The first match wins, in the order A1, A2, Pc1, Pc2, curve, rather than the nearest, so a
    // control point lying on an end is never reported.
    if (DistancePoints(A1, Pg) < ADmini)
        APosition = BzA1;
    else if (DistancePoints(A2, Pg) < ADmini)
        APosition = BzA2;
    else if (DistancePoints(Pc1, Pg) < ADmini)
        APosition = BzPc1;
    else if (DistancePoints(Pc2, Pg) < ADmini)
        APosition = BzPc2;
    else {
        TTabBezier tab;
        RemplirTab(tab);
        int segment = 0;
        double t = 0;
        // The tolerance is rounded to whole units for the curve test, and the segment and
        // parameter found are not used.
        APosition = PointSurPolyBezier(tab, Pg.X, Pg.Y, Round(ADmini), segment, t) ? BzCbe : pNul;
    }
    return APosition != pNul;
}

QString TCustomCourbe::EcrireFichier() const
{
    // Writes 18 fields: TypeCourbe, the four points as eight, each end as type and size, then
    // width, style, colour, group and a constant 0.
    return ChampEntier(Ord(TypeCourbe)) + TextePoint(A1) + TextePoint(A2) + TextePoint(Pc1) + TextePoint(Pc2) +
           ChampEntier(Ord(Extrem1.Tipe)) + ChampEntier(Extrem1.Dim) + ChampEntier(Ord(Extrem2.Tipe)) +
           ChampEntier(Extrem2.Dim) + ChampEntier(Width) + ChampEntier(Ord(Style)) + ChampEntier(Color) +
           ChampEntier(Gr) + ChampEntier(0);
}

void TCustomCourbe::LireChamps(const ChampsLigne& champs, int index)
{
    // Counting from index: A1, A2, Pc1 and Pc2 are at offsets 0, 2, 4 and 6, the ends at 8 to 11,
    // width at 12, style at 13 and colour at 14. The group and the trailing 0 are skipped.
    A1 = LirePoint(champs, index);
    A2 = LirePoint(champs, index + 2);
    Pc1 = LirePoint(champs, index + 4);
    Pc2 = LirePoint(champs, index + 6);
    Extrem1.Tipe = EnumDepuisOrdinal<TCourbeTypeExtremite>(LireEntier(champs, index + 8), beNone);
    Extrem1.Dim = LireEntier(champs, index + 9);
    Extrem2.Tipe = EnumDepuisOrdinal<TCourbeTypeExtremite>(LireEntier(champs, index + 10), beNone);
    Extrem2.Dim = LireEntier(champs, index + 11);
    Width = LireEntier(champs, index + 12);
    Style = EnumDepuisOrdinal<TStyloStyle>(LireEntier(champs, index + 13), pSolid);
    Color = LireCouleur(champs, index + 14);
    // TypeCourbe is not taken from the line, so a curve read back is always cbeBezier.
    TypeCourbe = cbeBezier;
    Gr = 0;
}

void TCustomCourbe::Lire(const QString& LigneFichier)
{
    // Index 1 skips the TypeCourbe field that EcrireFichier writes first.
    LireChamps(ChampsLigne(LigneFichier), 1);
}

QString TCustomCourbe::TexteInfo() const
{
    // Values are hundredths of a millimetre, so 25 gives 0.25.
    const auto mm = [](int v) { return TexteReel(2, v / 100.0); };
    return TextePointCrochets(A1) + QStringLiteral(", ") + TextePointCrochets(A2) +
           QStringLiteral(", Points de contrôle: ") + TextePointCrochets(Pc1) + TextePointCrochets(Pc2) +
           QStringLiteral(", Extrémités: ") + TexteExtremite(Extrem1.Tipe) + QStringLiteral(",") +
           QString::number(Extrem1.Dim) + QStringLiteral(", ") + TexteExtremite(Extrem2.Tipe) + QStringLiteral(",") +
           QString::number(Extrem2.Dim) + QStringLiteral(", Epaisseur=") + mm(Width) + QStringLiteral("mm, ") +
           TexteCouleur(Color) + QStringLiteral(", ") + TexteStyleStylo(Style, true);
}

QString TCustomCourbe::TexteInfo_MEF() const
{
    return QStringLiteral("Trait: ") + TexteStyleStylo(Style, false) + QStringLiteral("\rEpaisseur: ") +
           TexteReel(2, Width / 100.0) + QStringLiteral(" mm\rCouleur: ") + TexteCouleur(Color);
}

TCourbe::TCourbe(const QString& LigneFichier)
{
    Lire(LigneFichier);
}

TCourbe::TCourbe(const ChampsLigne& AChamps)
{
    LireChamps(AChamps, 1);
}

TDessinCourbe::TDessinCourbe(int AFolio) : TCourbe()
{
    FFolio = AFolio;
    // Clears the ends set by the base constructor, leaving type beNone and size 0 instead of 200.
    Extrem1 = {};
    Extrem2 = {};
}

TDessinCourbe::TDessinCourbe(int AFolio, TPoint AA1, TPoint AA2) : TDessinCourbe(AFolio)
{
    A1 = AA1;
    A2 = AA2;
}

TDessinCourbe::TDessinCourbe(const QString& LigneFichier) : TDessinCourbe(0)
{
    // Delegating to the sheet-0 constructor gives every field its default before Lire fills it.
    Lire(LigneFichier);
}

TDessinCourbe::TDessinCourbe(const ChampsLigne& AChamps) : TDessinCourbe(0)
{
    Lire(AChamps);
}

void TDessinCourbe::Assign(const TAncetre& Source)
{
    TCustomCourbe::Assign(Source);
}

TDessinCourbe* TDessinCourbe::Dupliquer() const
{
    return CopieAssignee(std::make_unique<TDessinCourbe>(0));
}

QString TDessinCourbe::EcrireFichier() const
{
    // The sheet goes first, so Lire reads it at field 0, skips TypeCourbe at 1 and reads the rest
    // from 2.
    return ChampEntier(FFolio) + TCustomCourbe::EcrireFichier();
}

void TDessinCourbe::Lire(const QString& LigneFichier)
{
    Lire(ChampsLigne(LigneFichier));
}

void TDessinCourbe::Lire(const ChampsLigne& champs)
{
    FFolio = LireEntier(champs, 0);
    LireChamps(champs, 2);
}

QString TDessinCourbe::TexteInfo(const QString& ATexteFolio) const
{
    return ATexteFolio + QStringLiteral(", ") + TexteInfo();
}

TCourbe* TListCourbe::Courbe(int AIndex) const
{
    // dynamic_cast yields nil for an entry that is not a TCourbe, and that is turned into
    // EInvalidCast.
    auto* c = dynamic_cast<TCourbe*>(Items(AIndex));
    if (!c)
        throw EInvalidCast(QStringLiteral("Transtypage incorrect"));
    return c;
}

void TListCourbe::ChercherAdjacent_Tous(TCustomCourbe* ACourbe, TListObjet& LResult) const
{
    // Adjacency here is TCustomCourbe::IsAdjacent, so the chain stays on one sheet.
    ChercherChaine(*this, ACourbe, LResult);
}

namespace {

void CopierTrait(TCustomCourbe& cible, const TCustomCourbe& modele, bool largeur, bool couleur, bool style)
{
    if (largeur)
        cible.Width = modele.Width;
    if (couleur)
        cible.Color = modele.Color;
    if (style)
        cible.Style = modele.Style;
}

} // namespace

void TListCourbe::ModifierAdjacent_Tous(TCustomCourbe* ACourbe, bool AModifierWidth, bool AModifierColor,
                                        bool AModifierStyle)
{
    TListObjet chaine;
    ChercherAdjacent_Tous(ACourbe, chaine);
    // The static_cast takes every entry of the chain to be a curve. ACourbe is in the chain and
    // copies onto itself unchanged.
    for (TObjet* o : chaine)
        CopierTrait(*static_cast<TCustomCourbe*>(o), *ACourbe, AModifierWidth, AModifierColor, AModifierStyle);
}

void TListDessinCourbe::ChercherAdjacent_Un(TDessinCourbe* ADessinCourbe, TListObjet& LResult) const
{
    for (int i = 0; i < Count(); ++i) {
        // IsAdjacent holds for the curve itself, so it is appended whenever it is in the list.
        if (Courbe(i)->IsAdjacent(*ADessinCourbe))
            LResult.Add(Courbe(i));
    }
}

void TListDessinCourbe::ChercherAdjacent_Tous(TDessinCourbe* ADessinCourbe, TListObjet& LResult) const
{
    ChercherChaine(*this, ADessinCourbe, LResult);
}

void TListDessinCourbe::ModifierAdjacent_Tous(TDessinCourbe* ADessinCourbe)
{
    TListObjet chaine;
    ChercherAdjacent_Tous(ADessinCourbe, chaine);
    for (TObjet* o : chaine)
        CopierTrait(*static_cast<TDessinCourbe*>(o), *ADessinCourbe, true, true, true);
}

void TListDessinCourbe::ModifierTrait(TTypeCourbe ATipe, const TDessinCourbe* ADessinCourbe,
                                      const TSetFolio& ASetFolio)
{
    for (int i = 0; i < Count(); ++i) {
        TDessinCourbe* c = Courbe(i);
        if (c->TypeCourbe == ATipe && IsFolioValideDansSet(c->Folio(), ASetFolio))
            CopierTrait(*c, *ADessinCourbe, true, true, true);
    }
}
