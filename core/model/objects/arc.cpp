/*
 * Reads, writes, copies and transforms arcs, and answers geometric questions about them. A file
 * line is parsed field by field into centre, radius, angles, pen and fill, and written back in the
 * same order with the group and spare fields. Rotation and mirroring move the centre through the
 * shared point helpers, then rewrite the angles so they stay within 0..360 with a full circle as 0
 * and 360. The bounding box, hit test and linearisation read the angles counter-clockwise with Y
 * upwards and flip back to the screen's downward Y.
 */
#include "core/foundation/sortielignes.h"
#include "core/model/objects/arc.h"

#include "core/foundation/geometry.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/numbers.h"
#include "core/foundation/valuenames.h"
#include "core/model/objects/centrage.h"
#include "core/model/objects/listpoint.h"
#include "core/platform/checked.h"

#include <cmath>
#include <numbers>

namespace {

// Angles of arcs go through single precision before their cosine and sine.
double RadiansSimple(double degres)
{
    // The radian value is rounded to float and back, so cosine and sine always see the same
    // slightly shortened angle; cos of float(π/2) is a tiny nonzero value that Round then absorbs.
    return static_cast<double>(static_cast<float>(degres * std::numbers::pi / 180.0));
}

int Modulo360(long long a)
{
    // C++ % keeps the sign of a, so 360 is added before the second %: -30 gives (-30 + 360) % 360
    // = 330, and every result is 0..359.
    return static_cast<int>(((a % 360) + 360) % 360);
}

} // namespace

TArc::TArc(TPoint APos, int ARayon, int ADebut, int AFin, int AWidth, TArcStyle AStyle)
    : Rayon(ARayon), Debut(ADebut), Fin(AFin)
{
    Pos = APos;
    Trait.Width = AWidth;
    Interieur.Style = AStyle;
}

TArc::TArc(const QString& LigneFichier)
{
    Lire(LigneFichier);
}

TArc::TArc(const ChampsLigne& AChamps)
{
    Lire(AChamps);
}

void TArc::Lire(const QString& LigneFichier)
{
    Lire(ChampsLigne(LigneFichier));
}

void TArc::Lire(const ChampsLigne& champs)
{
    Pos = LirePoint(champs, 0);
    // The radius is stored positive whatever its sign in the file.
    Rayon = Absolu(BornerCoordonnee(LireEntier(champs, 2)));
    Debut = LireEntier(champs, 3);
    Fin = LireEntier(champs, 4);
    Trait.Width = LireEntier(champs, 5);
    Interieur.Style = EnumDepuisOrdinal<TArcStyle>(LireEntier(champs, 6), asExt);
    Trait.Color = LireCouleur(champs, 7);
    // The group is never taken from the file: reading always starts at group 0, even though
    // EcrireChamps writes it.
    Gr = 0;
    // Lines with more than ten fields carry the pen style at field 10 and the fill colour at 11;
    // shorter lines get a solid pen and a fill in the outline's colour.
    if (champs.size() > 10) {
        Trait.Style = EnumDepuisOrdinal<TStyloStyle>(LireEntier(champs, 10), pSolid);
        Interieur.Color = LireCouleur(champs, 11);
    } else {
        Trait.Style = pSolid;
        Interieur.Color = Trait.Color;
    }
}

QString TArc::EcrireFichier() const
{
    LigneChamps L;
    EcrireChamps(L);
    return L.Ligne();
}

void TArc::EcrireChamps(LigneChamps& L) const
{
    L.Point(Pos).Entier(Rayon).Entier(Debut).Entier(Fin).Entier(Trait.Width).Entier(Ord(Interieur.Style));
    // Field 8 is the group, 9 a zero, 10 the pen style, 11 the fill colour, then two zeros:
    // fourteen fields in all, so a written line always takes Lire's longer branch.
    L.Entier(Trait.Color).Entier(Gr).Entier(0).Entier(Ord(Trait.Style)).Entier(Interieur.Color).Entier(0).Entier(0);
}

void TArc::Assign(const TAncetre& Source)
{
    // Raises EInvalidCast unless Source is a TArc or derives from one; Gr keeps its own value.
    const auto& s = SourceDe<TArc>(Source);
    Pos = s.Pos;
    Rayon = s.Rayon;
    Debut = s.Debut;
    Fin = s.Fin;
    // The outline and fill go through AssignCarac, the same step used when only the look of
    // another arc is copied.
    AssignCarac(s);
}

void TArc::AssignCarac(const TArc& Source)
{
    Trait = Source.Trait;
    Interieur = Source.Interieur;
}

TArc* TArc::Dupliquer() const
{
    // A default arc filled by Assign, so the copy's Gr is 0; if Assign throws, the unique_ptr
    // frees it.
    return CopieAssignee(std::make_unique<TArc>());
}

void TArc::Deplacer(TPoint Dep)
{
    DecalerPoint(Pos, Dep);
}

void TArc::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    AgrandirPointDir(Pos, Plus, AdirHV, Coef);
    // The radius scales by Coef whatever AdirHV is, while the centre scales only along the chosen
    // direction.
    Rayon = AgrandirValeur(Rayon, Plus, Coef);
}

void TArc::Tourner(TPoint Paxe, int Angle)
{
    TournerPoint(Pos, Paxe, Angle);
    // The angles turn by the same amount as the centre, then Simplifier brings equal angles back
    // to 0 and 360.
    Anguler(Angle);
    Simplifier();
}

void TArc::Anguler(int Angle)
{
    // Object rotations turn clockwise, arc angles counter-clockwise.
    Debut = Modulo360(static_cast<long long>(Debut) + 360 - Angle);
    // Debut 10, Fin 100 turned by 90 give (10 + 360 - 90) mod 360 = 280 and 370 mod 360 = 10, an
    // arc that now crosses 0.
    Fin = Modulo360(static_cast<long long>(Fin) + 360 - Angle);
    // An end landing on 0 becomes 360, so an arc ending at the right extreme is not read as
    // starting and ending there.
    if (Fin == 0)
        Fin = 360;
}

void TArc::Simplifier()
{
    if (Debut == 360)
        Debut = 0;
    if (Fin == 0)
        Fin = 360;
    // Equal angles mean a full circle: Debut 90, Fin 90 become 0 and 360.
    if (Debut == Fin) {
        Debut = 0;
        Fin = 360;
    }
    RayonPositif();
}

void TArc::RayonPositif()
{
    Rayon = Absolu(Rayon);
}

void TArc::Miroir2D(TPoint Paxe, bool Hori)
{
    MiroirPoint(Pos, Paxe, Hori);
    // A full circle mirrors onto itself: only its centre moves and its angles are normalised.
    if (IsCercle()) {
        Debut = 0;
        Fin = 360;
        return;
    }
    // Mirroring reverses the direction, so the new start comes from the old end: about a vertical
    // line each angle θ becomes 180 - θ, else 360 - θ. Debut 30, Fin 60 with Hori give Debut 120,
    // Fin 150; without, 300 and 330.
    const long long a = Hori ? 180 : 360;
    const int debut = Modulo360(a - Fin);
    const int fin = Modulo360(a - Debut);
    Debut = debut;
    Fin = fin == 0 ? 360 : fin;
}

bool TArc::IsCercle() const
{
    // Compared modulo 360, so 0 and 360 or 90 and 450 both count as a circle.
    return Debut % 360 == Fin % 360;
}

int TArc::AngleCanvas() const
{
    // The end taken in 1..360 against the start in 0..359: Debut 30, Fin 360 give 330; Debut 300,
    // Fin 60 give |60 - 300| = 240.
    int f = Fin % 360;
    if (f == 0)
        f = 360;
    return std::abs(f - Debut % 360);
}

int TArc::AngleBulge() const
{
    // When the start lies above the end the arc crosses 0 and the plain difference measures the
    // other side: Debut 300, Fin 60 give 360 - 240 = 120.
    return Debut < Fin ? AngleCanvas() : 360 - AngleCanvas();
}

double TArc::Bulge() const
{
    // The tangent of a quarter of the swept angle: a half circle gives tan 45° = 1. A quarter of
    // 360 would need tan 90°, so 90 returns 0.
    const double x = AngleBulge() / 4.0;
    if (x == 90 || x == 270)
        return 0;
    return std::tan(x * std::numbers::pi / 180.0);
}

TPoint TArc::PointDebut() const
{
    const double a = RadiansSimple(Debut);
    // The sine is subtracted because arc angles count with Y up while the screen's Y grows
    // downwards: Debut 90 gives the point Rayon above the centre.
    return {Round(Pos.X + std::cos(a) * Rayon), Round(Pos.Y - std::sin(a) * Rayon)};
}

TPoint TArc::PointFin() const
{
    const double a = RadiansSimple(Fin);
    return {Round(Pos.X + std::cos(a) * Rayon), Round(Pos.Y - std::sin(a) * Rayon)};
}

TPoint TArc::Milieu() const
{
    TTaille t;
    CalculerTaille(t);
    return MilieuPoints(t.Min(), t.Max());
}

int TArc::Direction(TPoint Pg) const
{
    const double dx = static_cast<double>(Pg.X) - Pos.X;
    const double d = DistancePoints(Pos, Pg);
    // A point at zero distance, or at DistanceInfinie or beyond, has no direction and gives 0.
    if (d == 0 || d >= DistanceInfinie)
        return 0;
    // acos of dx/d, clamped to ±1 against rounding, gives 0..180; a point lower on the screen
    // (larger Y) is on the other half, so straight below gives 360 - 90 = 270.
    int a = Round(std::acos(std::clamp(dx / d, -1.0, 1.0)) * 180.0 / std::numbers::pi);
    if (Pg.Y > Pos.Y)
        a = 360 - a;
    return a;
}

int TArc::Alpha(TPoint Pg) const
{
    // 47 gives 45 and 48 gives 50; 358 gives 360, not 0.
    return Round(Direction(Pg) / 5.0) * 5;
}

bool TArc::PointSurCentre(TPoint Pg, double Dmin) const
{
    return DistancePoints(Pos, Pg) <= Dmin;
}

bool TArc::PointSurArc(TPoint Pg, TPositionSD& APosition, double& Dmin) const
{
    const double e = DistancePoints(Pos, Pg);
    // A filled disc (asPle) is hit anywhere within Rayon + Dmin of the centre, and Dmin becomes
    // Rayon + Dmin - e, larger for points nearer the centre.
    if (Interieur.Style == asPle) {
        if (e <= Rayon + Dmin) {
            APosition = pEntre;
            Dmin = Rayon + Dmin - e;
            return true;
        }
        return false;
    }
    if (!(std::abs(e - Rayon) < Dmin))
        return false;
    if (Debut == 0 && Fin == 360) {
        APosition = pEntre;
    } else {
        const int r = Direction(Pg);
        // Within 10 degrees of an end the hit is on that end, the start tested first; otherwise r
        // must lie inside the span, which for an arc crossing 0 (Fin < Debut) means at or beyond
        // either end.
        if (std::abs(Debut - r) < 10)
            APosition = pBout1;
        else if (std::abs(Fin - r) < 10)
            APosition = pBout2;
        else if ((Debut < Fin && Debut < r && r < Fin) || (Fin < Debut && (r <= Fin || r >= Debut)))
            APosition = pEntre;
        else
            return false;
    }
    // A later outline test reusing this Dmin then succeeds only for an arc closer than this one.
    Dmin = std::abs(e - Rayon);
    return true;
}

void TArc::Lineariser(TListPoint& LResultPoint, double DeltaAngle, bool AjouterCentre) const
{
    // A zero, negative or NaN step would never reach the end, so it is refused.
    if (!(DeltaAngle > 0))
        throw ERangeError(QStringLiteral("Pas d'angle non valide"));
    const double b = Debut * std::numbers::pi / 180.0;
    double a = Fin == 0 ? 2 * std::numbers::pi : Fin * std::numbers::pi / 180.0;
    // An end not above the start is pushed one turn on: Debut 300, Fin 60 run from 300° to 420°.
    if (a <= b)
        a += 2 * std::numbers::pi;
    // Each point is added before the test, so the last one lies beyond the end: Debut 0, Fin 100
    // with a step of π/4 give points at 0, 45, 90 and 135 degrees.
    for (long long i = 0;; ++i) {
        const double c = b + static_cast<double>(i) * DeltaAngle;
        LResultPoint.AddPoint(Round(Pos.X + std::cos(c) * Rayon), Round(Pos.Y - std::sin(c) * Rayon));
        if (c > a)
            break;
    }
    if (AjouterCentre)
        LResultPoint.AddPoint(Pos);
}

void TArc::CalculerTaille(TTaille& Taille) const
{
    const long long d = Debut;
    long long f = Fin;
    const auto dans = [&](long long v, long long bas, long long haut) { return bas <= v && v <= haut; };
    bool droite = false;
    bool haut = false;
    bool gauche = false;
    bool bas = false;
    // The flags tell which extremes (0 right, 90 top, 180 left, 270 bottom) the arc passes. An arc
    // crossing 0 is shifted one turn up and tested at 360..630 as well: Debut 300, Fin 60 span
    // 300..420 and pass only 360, so only the right edge reaches Pos.X + Rayon.
    if (f < d) {
        const long long h = f + 360;
        droite = dans(360, d, h);
        haut = dans(90, d, h) || dans(450, d, h);
        gauche = dans(180, d, h) || dans(540, d, h);
        bas = dans(270, d, h) || dans(630, d, h);
    } else {
        // Equal angles are widened to a full turn from the start.
        if (f == d)
            f = d + 360;
        haut = dans(90, d, f);
        gauche = dans(180, d, f);
        bas = dans(270, d, f);
        // 0 is the right extreme itself; 360 inside a span that passes it counts too.
        droite = d == 0 || dans(360, d, f);
    }
    // End points in a frame with Y upwards.
    const double ad = RadiansSimple(Debut);
    const double af = RadiansSimple(Fin);
    const long long x = Pos.X;
    const long long y = Pos.Y;
    const long long r = Rayon;
    // Computed in 64 bits from the same single-precision angles as PointDebut and PointFin, with Y
    // added because this frame points up.
    const long long xd = Round64(x + r * std::cos(ad));
    const long long yd = Round64(y + r * std::sin(ad));
    const long long xf = Round64(x + r * std::cos(af));
    const long long yf = Round64(y + r * std::sin(af));
    const long long xmax = droite ? x + r : std::max(xd, xf);
    const long long ymax = haut ? y + r : std::max(yd, yf);
    const long long xmin = gauche ? x - r : std::min(xd, xf);
    const long long ymin = bas ? y - r : std::min(yd, yf);
    // Back to the screen, Y downwards.
    Taille.Xmin = VersEntier(xmin);
    Taille.Xmax = VersEntier(xmax);
    // Each Y is mirrored about the centre: the highest Y-up value becomes the smallest screen Y.
    Taille.Ymin = VersEntier(y - (ymax - y));
    Taille.Ymax = VersEntier(y - (ymin - y));
    // With any fill style but asExt the centre is taken into the box too.
    if (Interieur.Style != asExt)
        Taille = UnionTaille(Taille, TailleDepuisPoints(Pos, Pos));
}

void TArc::Centrer(int RXmin, int RYmin, int RXmax, int RYmax)
{
    TTaille t;
    CalculerTaille(t);
    // Only Pos moves, by the vector that centres the arc's box in the given rectangle.
    Deplacer(VecteurCentrage(t, RXmin, RYmin, RXmax, RYmax));
}

QString TArc::TexteInfo() const
{
    return TextePointCrochets(Pos) + QStringLiteral(", Rayon=") + QString::number(Rayon) +
           QStringLiteral(", Début=") + QString::number(Debut) + QStringLiteral("°, Fin=") + QString::number(Fin) +
           QStringLiteral("°, Style=") + TexteStyleArc(Interieur.Style) + QStringLiteral(". Trait: Epaisseur=") +
           TexteReel(2, Trait.Width / 100.0) + QStringLiteral("mm, Style=") + TexteStyleStylo(Trait.Style, true) +
           QStringLiteral(", Couleur=") + TexteCouleur(Trait.Color) + QStringLiteral(". Intérieur: Couleur=") +
           TexteCouleur(Interieur.Color);
}

QString TArc::TexteInfo_RayonWS() const
{
    return QStringLiteral("[ Rayon: ") + TexteReel(2, Rayon / 100.0) + QStringLiteral(" mm ]");
}

void TListArc::InitialiserGroupe()
{
    // Every arc goes back to group 0, the value Lire also gives.
    for (int i = 0; i < Count(); ++i)
        Arc(i)->Gr = 0;
}

void TListArc::DeplacerGroupe(int AGroupe, TPoint ADep)
{
    // Only arcs whose Gr equals AGroupe move; after InitialiserGroupe, group 0 moves them all.
    for (int i = 0; i < Count(); ++i) {
        if (Arc(i)->Gr == AGroupe)
            Arc(i)->Deplacer(ADep);
    }
}
