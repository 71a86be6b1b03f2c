/*
 * Two-point drawings of a sheet. TCustomDessin holds the points A1 and A2 and a line style, and
 * gives the shared geometry. TDessinDsT covers drawings without text: rectangles, rounded
 * rectangles, lines, circles and three kinds of arcs. An arc is packed into the same fields: A1 is
 * the centre, A2.X and A2.Y are the start and end angles, and Style.ColorInt is the radius. So
 * each arc operation goes through a TArc built by VersArc and read back by DepuisArc. TDessinDaT
 * adds a text with its position, font and attach-line length, for function blocks, arrows and
 * dimensions. Both kinds read and write one line of fields, and their lists change styles by kind
 * and sheet.
 */
#include "core/model/objects/dessin.h"

#include "core/foundation/fonts.h"
#include "core/foundation/geometry.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/numbers.h"
#include "core/foundation/valuenames.h"
#include "core/model/objects/arc.h"
#include "core/model/objects/policeabsente.h"
#include "core/platform/checked.h"

#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <vector>

namespace {

// The unit appended to every length shown.
const QString Mm = QStringLiteral("mm");

TTaille Boite(TPoint a, TPoint b)
{
    return TailleDepuisPoints(a, b);
}

// "[ Libelle: " + the length in millimetres + " mm ]".
QString TexteMesure(const QString& libelle, double centiemes)
{
    return QStringLiteral("[ ") + libelle + QStringLiteral(": ") + TexteReel(2, centiemes / 100.0) +
           QStringLiteral(" ") + Mm + QStringLiteral(" ]");
}

// The move that puts the box's left and top edges where centring in the rectangle wants them.
TPoint DecalageCentrage(const TTaille& t, int RXmin, int RYmin, int RXmax, int RYmax)
{
    // With the range 0 to 1000 and a box from 200 to 400, the new left is 0 + (800 / 2) = 400, so
    // the move is 400 − 200 = 200 and the box ends at 400 to 600.
    const int gauche = AddChecked(RXmin, SubChecked(SubChecked(RXmax, RXmin), SubChecked(t.Xmax, t.Xmin)) / 2);
    const int haut = AddChecked(RYmin, SubChecked(SubChecked(RYmax, RYmin), SubChecked(t.Ymax, t.Ymin)) / 2);
    return {SubChecked(gauche, t.Xmin), SubChecked(haut, t.Ymin)};
}

// Hands the style of every drawing of kind ATipe on the sheets of the set to
// AModifier; both lists of drawings change their styles this way.
template <typename TListe, typename TTipe, typename TModifier>
void ModifierStyleSelonTipe(const TListe& L, TTipe ATipe, const TSetFolio& ASetFolio, TModifier AModifier)
{
    for (int i = 0; i < L.Count(); ++i) {
        auto* d = L.Dessin(i);
        // Drawings of another kind, or on a sheet outside the set, are left unchanged.
        if (d->Tipe != ATipe || !IsFolioValideDansSet(d->Folio(), ASetFolio))
            continue;
        AModifier(d->Style);
    }
}

void CopierTrait(TTraitStyle& AStyle, const TTraitStyle& ANewStyle)
{
    // Only the colour, width and line styles are taken; the interior is kept.
    AStyle.ColorT = ANewStyle.ColorT;
    AStyle.Width = ANewStyle.Width;
    AStyle.StyleL = ANewStyle.StyleL;
    AStyle.StyleR = ANewStyle.StyleR;
}

void CopierInterieur(TTraitStyle& AStyle, const TTraitStyle& ANewStyle)
{
    // Only the brush and interior colour are taken; the line is kept.
    AStyle.BrushInt = ANewStyle.BrushInt;
    AStyle.ColorInt = ANewStyle.ColorInt;
}

} // namespace

QString TexteTypeDessin(TDessinSansTexte ATipe)
{
    // The table is indexed by the kind's ordinal, and the three arc kinds share one label. An
    // ordinal that OrdinalValide rejects gets the empty string.
    static const std::array<const char*, 7> noms = {
        "rectangle", "rectangle arrondi", "ligne", "cercle", "Arc import DXF", "Arc import DXF", "Arc import DXF",
    };
    return OrdinalValide<TDessinSansTexte>(ATipe) ? QString::fromUtf8(noms[ATipe]) : QString();
}

QString TexteNatureDessinTexte(TDessinAvecTexte ATipe)
{
    static const std::array<const char*, 6> noms = {
        "fonction", "tension", "courant", "double flèche", "Double flèche cotation", "Cotation avec ligne d'attache",
    };
    return OrdinalValide<TDessinAvecTexte>(ATipe) ? QString::fromUtf8(noms[ATipe]) : QString();
}

QString TexteTypeDessinTexte(TDessinAvecTexte ATipe)
{
    // Same order as the table above; only the first label differs.
    static const std::array<const char*, 6> noms = {
        "bloc fonctionnel", "tension", "courant", "double flèche", "Double flèche cotation",
        "Cotation avec ligne d'attache",
    };
    return OrdinalValide<TDessinAvecTexte>(ATipe) ? QString::fromUtf8(noms[ATipe]) : QString();
}

// TCustomDessin

TCustomDessin::TCustomDessin(int AFolio, TPoint AA1, TPoint AA2, const TTraitStyle& AStyle) : TAvecFolio(AFolio)
{
    A1 = AA1;
    A2 = AA2;
    Style = AStyle;
}

void TCustomDessin::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TCustomDessin>(Source);
    // The sheet is copied by TAvecFolio::Assign.
    TAvecFolio::Assign(s);
    A1 = s.A1;
    A2 = s.A2;
    Style = s.Style;
}

void TCustomDessin::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    AgrandirPointDir(A1, Plus, AdirHV, Coef);
    AgrandirPointDir(A2, Plus, AdirHV, Coef);
}

bool TCustomDessin::DansRectangle(TPoint AA1, TPoint AA2) const
{
    // Both endpoints must lie inside the box.
    return PointDansCadre(A1, AA1, AA2) && PointDansCadre(A2, AA1, AA2);
}

void TCustomDessin::Deplacer(TPoint Dep)
{
    DecalerPoint(A1, Dep);
    DecalerPoint(A2, Dep);
}

// Leaves the drawing unchanged; TDessinDaT does the same.
void TCustomDessin::Miroir2D(TPoint, bool) {}

void TCustomDessin::Tourner(TPoint Paxe, int Angle)
{
    TournerPoint(A1, Paxe, Angle);
    TournerPoint(A2, Paxe, Angle);
}

void TCustomDessin::CalculerTaille(TTaille& ATaille) const
{
    // The box does not depend on which point comes first.
    ATaille = Boite(A1, A2);
}

TTaille TCustomDessin::Taille() const
{
    TTaille t;
    CalculerTaille(t);
    return t;
}

int TCustomDessin::TailleH() const
{
    const TTaille t = Taille();
    return SubChecked(t.Xmax, t.Xmin);
}

int TCustomDessin::TailleV() const
{
    const TTaille t = Taille();
    return SubChecked(t.Ymax, t.Ymin);
}

double TCustomDessin::Longueur() const
{
    return DistancePoints(A1, A2);
}

double TCustomDessin::AngleR() const
{
    // A zero-length drawing gets angle 0 rather than a division by zero.
    const double l = Longueur();
    if (l == 0)
        return 0;
    // The clamp keeps acos within its domain against rounding. The result runs from 0 to 180 and
    // ignores the sign of dY: (100,0) gives 0, (−100,0) gives 180, and both (0,100) and (0,−100)
    // give 90.
    const double c = std::clamp((double(A2.X) - A1.X) / l, -1.0, 1.0);
    return std::acos(c) * 180.0 / M_PI;
}

int TCustomDessin::AngleI() const
{
    return Round(AngleR());
}

double TCustomDessin::CoefDir() const
{
    // A vertical drawing gets DistanceInfinie instead of a quotient.
    if (IsVertical())
        return DistanceInfinie;
    return (double(A2.Y) - A1.Y) / (double(A2.X) - A1.X);
}

void TCustomDessin::Permuter()
{
    EchangerPoints(A1, A2);
}

void TCustomDessin::Ordonner()
{
    // After this, A1 is the leftmost point, and on a vertical drawing it is the one with the
    // larger Y: (0,0)–(0,100) becomes (0,100)–(0,0).
    if (A2.X < A1.X || (A1.X == A2.X && A1.Y < A2.Y))
        Permuter();
}

void TCustomDessin::SauverA1A2(TPoint& P1, TPoint& P2) const
{
    P1 = A1;
    P2 = A2;
}

void TCustomDessin::RestaurerA1A2(TPoint P1, TPoint P2)
{
    A1 = P1;
    A2 = P2;
}

void TCustomDessin::InitColor()
{
    Style.ColorT = 0;
    Style.ColorInt = 0;
}

bool TCustomDessin::AlignerAvec(const TCustomDessin& ADst, TPoint& AResultA1, TPoint& AResultA2) const
{
    // Only drawings with exactly the same slope value can be joined.
    if (CoefDir() != ADst.CoefDir())
        return false;
    const auto surCeDessin = [this](TPoint p) {
        TPositionSD position = pNul;
        double distance = 0;
        // Only the answer of DistancePointSegment is used; the position and distance it fills are
        // dropped.
        return DistancePointSegment(A1, A2, p, position, distance);
    };
    // If ADst starts on this segment, the joined drawing runs from this A1 to ADst's A2.
    // Otherwise, if ADst ends on it, the joined drawing runs from ADst's A1 to this A2.
    if (surCeDessin(ADst.A1)) {
        AResultA1 = A1;
        AResultA2 = ADst.A2;
        return true;
    }
    if (surCeDessin(ADst.A2)) {
        AResultA1 = ADst.A1;
        AResultA2 = A2;
        return true;
    }
    return false;
}

// TDessinDsT

TDessinDsT::TDessinDsT(int AFolio, TDessinSansTexte ATipe, TPoint AA1, TPoint AA2, const TTraitStyle& AStyle)
    : TCustomDessin(AFolio, AA1, AA2, AStyle)
{
    Tipe = ATipe;
    // A drawing built in code belongs to no object nature.
    NatureObjet = noNone;
}

TDessinDsT::TDessinDsT(const QString& LigneFichier) : TCustomDessin(0)
{
    Lire(LigneFichier);
}

TDessinDsT::TDessinDsT(const ChampsLigne& AChamps) : TCustomDessin(0)
{
    Lire(AChamps);
}

void TDessinDsT::Lire(const QString& LigneFichier)
{
    Lire(ChampsLigne(LigneFichier));
}

void TDessinDsT::Lire(const ChampsLigne& champs)
{
    // Field layout: A1 at 0–1, A2 at 2–3, kind at 4, sheet at 5, line style from 6, nature at 12.
    // Every field is read into a local before any member is set.
    const TPoint a1 = LirePoint(champs, 0);
    const TPoint a2 = LirePoint(champs, 2);
    const int tipe = LireEntier(champs, 4);
    const int folio = LireEntier(champs, 5);
    const TTraitStyle style = LireTrait(champs, 6);
    const int nature = LireEntier(champs, 12);
    A1 = a1;
    A2 = a2;
    // dst_rect and noNone are given as the fallbacks for the kind and the nature.
    Tipe = EnumDepuisOrdinal<TDessinSansTexte>(tipe, dst_rect);
    FFolio = folio;
    Style = style;
    NatureObjet = EnumDepuisOrdinal<TNatureObjet>(nature, noNone);
}

QString TDessinDsT::EcrireFichier() const
{
    // Fields are written in the order Lire reads them, and a last 0 is written after the nature
    // that Lire does not read back.
    return TextePoint(A1) + TextePoint(A2) + ChampEntier(Tipe) + ChampEntier(FFolio) + TexteDepuisTrait(Style) +
           ChampEntier(NatureObjet) + ChampEntier(0);
}

void TDessinDsT::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TDessinDsT>(Source);
    TCustomDessin::Assign(s);
    Tipe = s.Tipe;
    NatureObjet = s.NatureObjet;
}

TDessinDsT* TDessinDsT::Dupliquer() const
{
    // A new drawing on sheet 0 is handed to CopieAssignee.
    return CopieAssignee(std::make_unique<TDessinDsT>(0));
}

void TDessinDsT::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    if (!IsArc()) {
        TCustomDessin::Agrandir(Coef, Plus, AdirHV);
        return;
    }
    // Going through TArc keeps the angles held in A2 from being scaled as a point.
    TArc arc;
    VersArc(arc);
    arc.Agrandir(Coef, Plus, AdirHV);
    DepuisArc(arc);
}

bool TDessinDsT::DansRectangle(TPoint AA1, TPoint AA2) const
{
    // Only an arc's centre is tested against the box.
    if (IsArc())
        return PointDansCadre(A1, AA1, AA2);
    return TCustomDessin::DansRectangle(AA1, AA2);
}

void TDessinDsT::Deplacer(TPoint Dep)
{
    // Only the centre moves, because A2 holds the arc's angles.
    if (IsArc())
        DecalerPoint(A1, Dep);
    else
        TCustomDessin::Deplacer(Dep);
}

void TDessinDsT::Tourner(TPoint Paxe, int Angle)
{
    if (!IsArc()) {
        TCustomDessin::Tourner(Paxe, Angle);
        return;
    }
    // A2 holds the angles, not a point: the arc turns as an arc.
    TArc arc;
    VersArc(arc);
    arc.Tourner(Paxe, Angle);
    DepuisArc(arc);
}

void TDessinDsT::CalculerTaille(TTaille& ATaille) const
{
    if (!IsArc()) {
        TCustomDessin::CalculerTaille(ATaille);
        return;
    }
    // The arc's box comes from TArc, not from the two points.
    TArc arc;
    VersArc(arc);
    arc.CalculerTaille(ATaille);
}

void TDessinDsT::VersArc(TArc& AArcCible) const
{
    // The mapping is: A1 to centre, A2.X to start, A2.Y to end, ColorT to the line colour,
    // ColorInt to the radius, Width to the width, and the kind to the interior style. DepuisArc
    // reverses it.
    AArcCible.Pos = A1;
    AArcCible.Debut = A2.X;
    AArcCible.Fin = A2.Y;
    AArcCible.Trait.Color = Style.ColorT;
    AArcCible.Rayon = Style.ColorInt;
    AArcCible.Trait.Width = Style.Width;
    switch (Tipe) {
    case dst_arcCam: AArcCible.Interieur.Style = asCam; break;
    case dst_arcPle: AArcCible.Interieur.Style = asPle; break;
    default: AArcCible.Interieur.Style = asExt; break;
    }
    AArcCible.Gr = 0;
}

void TDessinDsT::DepuisArc(const TArc& AArcSource)
{
    A1 = AArcSource.Pos;
    A2 = {AArcSource.Debut, AArcSource.Fin};
    switch (AArcSource.Interieur.Style) {
    case asCam: Tipe = dst_arcCam; break;
    case asPle: Tipe = dst_arcPle; break;
    // Any interior style other than asCam or asPle becomes dst_arcExt.
    default: Tipe = dst_arcExt; break;
    }
    Style.ColorT = AArcSource.Trait.Color;
    Style.ColorInt = AArcSource.Rayon;
    Style.Width = AArcSource.Trait.Width;
    // The arc's line style and brush are not carried through TArc, so they are reset to solid and
    // clear.
    Style.StyleL = pSolid;
    Style.BrushInt = bsClear;
}

bool TDessinDsT::IsLigneHoriEtCoupeRectangle(TPoint AA1, TPoint AA2) const
{
    if (!IsLigneHori())
        return false;
    const TTaille r = Boite(AA1, AA2);
    const int xmin = std::min(A1.X, A2.X);
    const int xmax = std::max(A1.X, A2.X);
    // The line's Y must be within the rectangle's height, and one of the rectangle's vertical
    // edges must fall within the line's span. For the line (0,50)–(100,50) and the rectangle
    // (80,0)–(200,100): Y 50 is within 0–100 and Xmin 80 is within 0–100, so the answer is true. A
    // rectangle that overhangs both ends of the line gives false.
    return Entre(A1.Y, r.Ymin, r.Ymax) && (Entre(r.Xmin, xmin, xmax) || Entre(r.Xmax, xmin, xmax));
}

bool TDessinDsT::IsLigneVertiEtCoupeRectangle(TPoint AA1, TPoint AA2) const
{
    if (!IsLigneVerti())
        return false;
    const TTaille r = Boite(AA1, AA2);
    const int ymin = std::min(A1.Y, A2.Y);
    const int ymax = std::max(A1.Y, A2.Y);
    return Entre(A1.X, r.Xmin, r.Xmax) && (Entre(r.Ymin, ymin, ymax) || Entre(r.Ymax, ymin, ymax));
}

TPoint TDessinDsT::Centre() const
{
    // An arc's centre is A1; any other drawing uses the midpoint of its two points.
    return IsArc() ? A1 : MilieuPoints(A1, A2);
}

bool TDessinDsT::RadiusRoundRectValide(int AArcRadius) const
{
    // The corner radius must fit within the shorter side.
    return std::min(TailleH(), TailleV()) >= AArcRadius;
}

bool TDessinDsT::DessinValide() const
{
    switch (Tipe) {
    case dst_rect:
    case dst_lign:
    case dst_cerc:
        // A1 != A2 alone would accept a flat rounded rectangle; the next case also needs a
        // non-zero width and height.
        return A1 != A2;
    case dst_recA:
        return A1 != A2 && TailleH() != 0 && TailleV() != 0;
    default:
        // An arc needs a radius.
        return Style.ColorInt > 0;
    }
}

void TDessinDsT::Ordonner()
{
    // Lines are left as drawn, and arcs too, since their A2 holds angles.
    if (Tipe != dst_rect && Tipe != dst_recA && Tipe != dst_cerc)
        return;
    const TTaille t = Boite(A1, A2);
    // The box's corners replace the points: (300,50)–(100,200) becomes (100,50)–(300,200).
    A1 = t.Min();
    A2 = t.Max();
}

void TDessinDsT::Centrer(int RXmin, int RYmin, int RXmax, int RYmax)
{
    // For an arc, the box comes from TArc and Deplacer moves only the centre.
    Deplacer(DecalageCentrage(Taille(), RXmin, RYmin, RXmax, RYmax));
}

QString TDessinDsT::TexteInfo(const QString& ATexteFolio) const
{
    QString t = ATexteFolio + QStringLiteral(", ") + TexteNature() + QStringLiteral(", ");
    if (IsArc()) {
        TArc arc;
        VersArc(arc);
        return t + arc.TexteInfo();
    }
    return t + TextePointCrochets(A1) + TextePointCrochets(A2) + QStringLiteral(", ") + DescriptionTrait(Style);
}

QString TDessinDsT::TexteInfo_Longueur(TPositionSD APos) const
{
    static const QString longueur = QStringLiteral("Longueur");
    switch (Tipe) {
    case dst_rect:
    case dst_recA:
        // Sides 1 and 3 report the height, and sides 2 and 4 the width. Lengths are in hundredths
        // of a millimetre, so 2550 shows as 25.5 mm.
        if (APos == cote1 || APos == cote3)
            return TexteMesure(longueur, TailleV());
        if (APos == cote2 || APos == cote4)
            return TexteMesure(longueur, TailleH());
        return QString();
    case dst_lign:
        return TexteMesure(longueur, Longueur());
    case dst_cerc:
        // A circle's radius is half its box height.
        return TexteMesure(QStringLiteral("Rayon"), TailleV() / 2.0);
    default:
        // An arc keeps its radius in its own field.
        return TexteMesure(QStringLiteral("Rayon"), Style.ColorInt);
    }
}

// TDessinDaT

TDessinDaT::TDessinDaT(int AFolio, TDessinAvecTexte ATipe, TPoint AA1, TPoint AA2, const TTraitStyle& AStyle)
    : TCustomDessin(AFolio, AA1, AA2, AStyle)
{
    Tipe = ATipe;
}

TDessinDaT::TDessinDaT(const QString& LigneFichier) : TCustomDessin(0)
{
    Lire(LigneFichier);
}

TDessinDaT::TDessinDaT(const ChampsLigne& AChamps) : TCustomDessin(0)
{
    Lire(AChamps);
}

void TDessinDaT::Lire(const QString& LigneFichier)
{
    Lire(ChampsLigne(LigneFichier));
}

void TDessinDaT::Lire(const ChampsLigne& champs)
{
    const TPoint a1 = LirePoint(champs, 0);
    const TPoint a2 = LirePoint(champs, 2);
    const int tipe = LireEntier(champs, 4);
    // Field layout: A1 at 0–1, A2 at 2–3, kind at 4, PosT at 5–6, sheet at 7, line style from 8,
    // text at 14, font from 15, attach length at 20.
    const TPoint posT = LirePoint(champs, 5);
    const int folio = LireEntier(champs, 7);
    const TTraitStyle style = LireTrait(champs, 8);
    const QString texte = LireTexte(champs, 14);
    const TPolice police = LirePolice(champs, 15);
    const int attache = LireEntier(champs, 20);
    A1 = a1;
    A2 = a2;
    // dat_fct is given as the fallback for the kind.
    Tipe = EnumDepuisOrdinal<TDessinAvecTexte>(tipe, dat_fct);
    PosT = posT;
    FFolio = folio;
    Style = style;
    Text = texte;
    Police = police;
    DAttache = attache;
}

QString TDessinDaT::EcrireFichier() const
{
    // Fields are written in Lire's order, plus a trailing 0 that Lire does not read back.
    return TextePoint(A1) + TextePoint(A2) + ChampEntier(Tipe) + TextePoint(PosT) + ChampEntier(FFolio) +
           TexteDepuisTrait(Style) + ChampTexte(Text) + TexteDepuisPolice(Police) + ChampEntier(DAttache) +
           ChampEntier(0);
}

void TDessinDaT::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TDessinDaT>(Source);
    TCustomDessin::Assign(s);
    Tipe = s.Tipe;
    PosT = s.PosT;
    Text = s.Text;
    Police = s.Police;
    DAttache = s.DAttache;
}

TDessinDaT* TDessinDaT::Dupliquer() const
{
    return CopieAssignee(std::make_unique<TDessinDaT>(0));
}

void TDessinDaT::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    TCustomDessin::Agrandir(Coef, Plus, AdirHV);
    // The text position, font height and attach length all scale with the two points.
    AgrandirPointDir(PosT, Plus, AdirHV, Coef);
    Police.Haut = AgrandirValeur(Police.Haut, Plus, Coef);
    DAttache = AgrandirValeur(DAttache, Plus, Coef);
}

void TDessinDaT::Deplacer(TPoint Dep)
{
    TCustomDessin::Deplacer(Dep);
    DecalerPoint(PosT, Dep);
}

void TDessinDaT::Miroir2D(TPoint, bool) {}

void TDessinDaT::Tourner(TPoint Paxe, int Angle)
{
    TCustomDessin::Tourner(Paxe, Angle);
    TournerPoint(PosT, Paxe, Angle);
}

void TDessinDaT::CalculerTaille(TTaille& ATaille) const
{
    ATaille = Boite(A1, A2);
    // Only a dimension with an attach line widens its box by the E–F points.
    if (Tipe != dat_flCc)
        return;
    T6Points p;
    CalculerPointCotation(p);
    ATaille = UnionTaille(ATaille, Boite(p.E, p.F));
}

void TDessinDaT::Ordonner()
{
    if (Tipe != dat_fct)
        return;
    const TTaille t = Boite(A1, A2);
    A1 = t.Min();
    A2 = t.Max();
}

QString TDessinDaT::TexteCotation(double AFacteurEchelle) const
{
    // A scale of 0 (or less) has no meaning: the length is then given as drawn.
    const double facteur = AFacteurEchelle > 0 ? AFacteurEchelle : 1.0;
    // Lengths are in hundredths of a millimetre: 5000 at scale 2 gives 25 mm.
    return TexteReel(2, Longueur() / (facteur * 100.0)) + QStringLiteral(" ") + Mm;
}

void TDessinDaT::SynchroniserPoliceAngle()
{
    const int b = AngleI();
    // With b from AngleI, from 0 to 180: (0,0)–(100,100) gives b 45 and an angle of −45;
    // (0,0)–(−100,100) gives b 135 and 45; (0,100)–(100,0) gives 45; (0,100)–(−100,0) gives 315.
    if (A1.Y < A2.Y)
        Police.Angle = b <= 90 ? -b : 180 - b;
    else
        Police.Angle = b <= 90 ? b : b + 180;
}

void TDessinDaT::AffecterPoliceSelonDessin()
{
    // Function blocks and current arrows keep a level text; voltage and double arrows follow the
    // line; the other kinds keep their angle.
    switch (Tipe) {
    case dat_fct:
    case dat_flI:
        Police.Angle = 0;
        break;
    case dat_flV:
    case dat_flD:
        SynchroniserPoliceAngle();
        break;
    default:
        break;
    }
}

void TDessinDaT::PositionnerTexteInitial(bool ASynchroniserPoliceAngle)
{
    const TTaille t = Boite(A1, A2);
    switch (Tipe) {
    case dat_fct:
        // The text starts 100 to the right of the left edge, on the top edge.
        PosT = {AddChecked(t.Xmin, 100), t.Ymin};
        break;
    case dat_flI:
        PosT = A2;
        break;
    case dat_flCc:
        PosT = MilieuPoints(A1, A2);
        if (IsHorizontal()) {
            Police.Angle = 0;
            // When IsHorizontal holds, the text goes above the midpoint by the attach length plus
            // half a font height. When IsVertical holds, it goes to the right by the attach length
            // minus half a font height, with the font at 90. Any other slope keeps the plain
            // midpoint.
            PosT.Y = SubChecked(SubChecked(PosT.Y, DAttache), Police.Haut / 2);
        } else if (IsVertical()) {
            Police.Angle = 90;
            PosT.X = SubChecked(AddChecked(PosT.X, DAttache), Police.Haut / 2);
        }
        break;
    case dat_flV:
    case dat_flD:
    case dat_flCs:
        // The sums are made in 64 bits so that two large coordinates cannot overflow an int.
        PosT = {int((std::int64_t(t.Xmax) + t.Xmin) / 2), int((std::int64_t(t.Ymax) + t.Ymin) / 2)};
        if (ASynchroniserPoliceAngle)
            SynchroniserPoliceAngle();
        if (Tipe == dat_flCs) {
            // Lifted off the line by one font height across it.
            const float a = float(90 - Police.Angle) * float(M_PI) / 180.0f;
            PosT.X = SubChecked(PosT.X, Round(std::cos(double(a)) * Police.Haut));
            PosT.Y = SubChecked(PosT.Y, Round(std::sin(double(a)) * Police.Haut));
        } else if (A1.X == A2.X) {
            PosT.X = AddChecked(PosT.X, 100);
        }
        break;
    default:
        break;
    }
}

bool TDessinDaT::CalculerPointCotation(T6Points& AT6) const
{
    // The construction points C, E and G are set to A1, and D, F and H to A2, and true is always
    // returned.
    AT6.C = AT6.E = AT6.G = A1;
    AT6.D = AT6.F = AT6.H = A2;
    return true;
}

void TDessinDaT::Centrer(int RXmin, int RYmin, int RXmax, int RYmax)
{
    Deplacer(DecalageCentrage(Taille(), RXmin, RYmin, RXmax, RYmax));
}

TQuadrant TDessinDaT::Quadrant(TPoint AP) const
{
    // The quadrant is taken relative to A1: left with larger Y is qdNO, left otherwise qdSo, right
    // with larger Y qdNE, and right otherwise qdSE.
    if (AP.X < A1.X)
        return AP.Y > A1.Y ? qdNO : qdSo;
    return AP.Y > A1.Y ? qdNE : qdSE;
}

bool TDessinDaT::PointSurCotationComplexe(TPoint APg, TPoint, TPositionSD& Pos) const
{
    T6Points p;
    CalculerPointCotation(p);
    // Only a horizontal or vertical C–D segment can be hit; any other leaves Pos at pNul. The
    // second point argument is not used.
    if (p.C.Y == p.D.Y) {
        Pos = pFle;
        return PointSurSegmentH(APg, p.C, p.D);
    }
    if (p.C.X == p.D.X) {
        Pos = pFle;
        return PointSurSegmentV(APg, p.C, p.D);
    }
    Pos = pNul;
    return false;
}

QString TDessinDaT::TexteInfo(const QString& ATexteFolio) const
{
    const QString s = QStringLiteral(", ");
    QString t = ATexteFolio + s + TexteNature() + s + Text + s + QStringLiteral("Pos.=") + TextePointCrochets(A1) +
                TextePointCrochets(A2) + s + QStringLiteral("PosT.=") + TextePointCrochets(PosT) + s +
                DescriptionTrait(Style) + s + TextePolice(Police);
    if (Tipe == dat_flCc)
        t += s + QStringLiteral("Longueur ligne d'attache=") + QString::number(DAttache / 100) + QStringLiteral(" ") + Mm;
    return t;
}

QString TDessinDaT::TexteInfo_Longueur(TPositionSD APos) const
{
    // Only function blocks report side lengths.
    if (Tipe != dat_fct)
        return QString();
    static const QString longueur = QStringLiteral("Longueur");
    if (APos == cote1 || APos == cote3)
        return TexteMesure(longueur, TailleV());
    if (APos == cote2 || APos == cote4)
        return TexteMesure(longueur, TailleH());
    return QString();
}

// TListDst

void TListDst::ModifierTrait(TDessinSansTexte ATipe, const TTraitStyle& ANewStyle, const TSetFolio& ASetFolio)
{
    ModifierStyleSelonTipe(*this, ATipe, ASetFolio, [&](TTraitStyle& s) { CopierTrait(s, ANewStyle); });
}

void TListDst::ModifierInterieur(TDessinSansTexte ATipe, const TTraitStyle& ANewStyle, const TSetFolio& ASetFolio)
{
    ModifierStyleSelonTipe(*this, ATipe, ASetFolio, [&](TTraitStyle& s) { CopierInterieur(s, ANewStyle); });
}

void TListDst::ModifierCouleur(TColor ANewColor)
{
    // Every drawing on every sheet changes. An arc keeps ColorInt, since it holds the radius.
    for (int i = 0; i < Count(); ++i) {
        TDessinDsT* d = Dessin(i);
        d->Style.ColorT = ANewColor;
        if (!d->IsArc())
            d->Style.ColorInt = ANewColor;
    }
}

int TListDst::NbObjet(int AFolio, TNatureObjet ANatureObjet) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        if (Dessin(i)->Folio() == AFolio && Dessin(i)->NatureObjet == ANatureObjet)
            ++n;
    }
    return n;
}

void TListDst::Ordonner_Ligne()
{
    for (int i = 0; i < Count(); ++i)
        Dessin(i)->Ordonner_Ligne();
}

void TListDst::SupprimerPoint()
{
    // Scanning backwards keeps deletions from shifting indices not yet visited.
    for (int i = Count() - 1; i >= 0; --i) {
        if (Dessin(i)->IsPoint())
            FreeDelete(i);
    }
}

TDessinDsT* TListDst::PlusLongHorizontal() const
{
    // This returns the last qualifying drawing in the list, scanning from the end; no lengths are
    // compared.
    for (int i = Count() - 1; i >= 0; --i) {
        TDessinDsT* d = Dessin(i);
        if (!d->IsArc() && d->IsHorizontal() && d->A1 != d->A2)
            return d;
    }
    return nullptr;
}

TDessinDsT* TListDst::PlusLongVertical() const
{
    for (int i = Count() - 1; i >= 0; --i) {
        TDessinDsT* d = Dessin(i);
        if (!d->IsArc() && d->IsVertical() && d->A1 != d->A2)
            return d;
    }
    return nullptr;
}

void TListDst::TrierSelonOrdre(int ACode, TTriAlpha)
{
    // Code 1 sorts by A1.Y and code 2 by A1.X; any other code leaves the order alone. The
    // alphabetical mode is not used.
    if (ACode != 1 && ACode != 2)
        return;
    Sort([ACode](const TObjet* a, const TObjet* b) {
        const TPoint pa = static_cast<const TDessinDsT*>(a)->A1;
        const TPoint pb = static_cast<const TDessinDsT*>(b)->A1;
        const int va = ACode == 1 ? pa.Y : pa.X;
        const int vb = ACode == 1 ? pb.Y : pb.X;
        // The comparator returns −1, 0 or 1 rather than a bool.
        return (va > vb) - (va < vb);
    });
}

// TListDat

void TListDat::ModifierTrait(TDessinAvecTexte ATipe, const TTraitStyle& ANewStyle, const TSetFolio& ASetFolio)
{
    ModifierStyleSelonTipe(*this, ATipe, ASetFolio, [&](TTraitStyle& s) { CopierTrait(s, ANewStyle); });
}

void TListDat::ModifierInterieur(TDessinAvecTexte ATipe, const TTraitStyle& ANewStyle, const TSetFolio& ASetFolio)
{
    ModifierStyleSelonTipe(*this, ATipe, ASetFolio, [&](TTraitStyle& s) { CopierInterieur(s, ANewStyle); });
}

void TListDat::PositionnerTexteInitial_Cotation(bool ASynchroniserPoliceAngle)
{
    for (int i = 0; i < Count(); ++i) {
        // Only dimensions with an attach line have their text placed again.
        if (Dessin(i)->IsCotationAvecLigneAttache())
            Dessin(i)->PositionnerTexteInitial(ASynchroniserPoliceAngle);
    }
}

void TListDat::VerifierPoliceAbs() const
{
    for (int i = 0; i < Count(); ++i) {
        TDessinDaT* d = Dessin(i);
        // Each drawing whose font is not installed is recorded with its kind, text, font, sheet
        // and text position.
        if (PoliceNonInstallee(d->Police.Nom))
            ListePoliceAbsente.AddPoliceAbsente(d, QStringLiteral("Dessin Dat: ") + d->TexteNature(), d->Text,
                                                d->Police.Nom, d->Folio(), d->PosT);
    }
}

void TListDat::SynchroniserTexteCotation(int AFolio, double AFacteurEchelle)
{
    for (int i = 0; i < Count(); ++i) {
        TDessinDaT* d = Dessin(i);
        // Only simple dimensions and those with an attach line on sheet AFolio are updated.
        if (d->Folio() == AFolio && d->IsCotationSimpleOuAvecLigne())
            d->SynchroniserCotation(AFacteurEchelle);
    }
}
