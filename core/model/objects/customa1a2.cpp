// Concatenated fields make one string, not one per "+": the writers build millions of lines.
#define QT_USE_QSTRINGBUILDER
#include "core/model/objects/customa1a2.h"

#include "core/foundation/geometry.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/numbers.h"
#include "core/foundation/valuenames.h"
#include "core/model/objects/centrage.h"
#include "core/model/objects/custompf.h"
#include "core/platform/checked.h"

#include <cmath>
#include <numbers>

void TCustomA1A2::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TCustomA1A2>(Source);
    A1 = s.A1;
    A2 = s.A2;
}

void TCustomA1A2::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    AgrandirPointDir(A1, Plus, AdirHV, Coef);
    AgrandirPointDir(A2, Plus, AdirHV, Coef);
}

bool TCustomA1A2::DansRectangle(TPoint AA1, TPoint AA2) const
{
    // Only the ends count, so a segment that crosses the box with both ends outside is not in it.
    return PointDansCadre(A1, AA1, AA2) || PointDansCadre(A2, AA1, AA2);
}

void TCustomA1A2::Deplacer(TPoint Dep)
{
    DecalerPoint(A1, Dep);
    DecalerPoint(A2, Dep);
}

void TCustomA1A2::Miroir2D(TPoint Paxe, bool Hori)
{
    MiroirPoint(A1, Paxe, Hori);
    MiroirPoint(A2, Paxe, Hori);
}

void TCustomA1A2::Tourner(TPoint Pr, int Angle)
{
    TournerPoint(A1, Pr, Angle);
    TournerPoint(A2, Pr, Angle);
}

void TCustomA1A2::Permuter()
{
    std::swap(A1, A2);
}

QString TCustomA1A2::TexteInfo() const
{
    return TextePointCrochets(A1) + QStringLiteral(", ") + TextePointCrochets(A2);
}

QString TCustomA1A2::EcrireFichier() const
{
    return TextePoint(A1) + TextePoint(A2);
}

void TCustomA1A2::Ordonner()
{
    // A1 (5,0), A2 (5,10): the X values are equal and A1.Y < A2.Y, so the ends swap and A1 becomes
    // (5,10).
    if (A2.X < A1.X || (A1.X == A2.X && A1.Y < A2.Y))
        std::swap(A1, A2);
}

void TCustomA1A2::Couper(TPoint AP)
{
    // Ordering first fixes which end is replaced: for a non-vertical segment, it is the one with
    // the larger X.
    Ordonner();
    A2 = AP;
}

void TCustomA1A2::Decaler(int ValeurDec, TSens SensDec)
{
    Deplacer(VecteurDecalage(ValeurDec, SensDec));
}

double TCustomA1A2::Longueur() const
{
    return DistancePoints(A1, A2);
}

bool TCustomA1A2::SurLesPoints(TPoint P1, TPoint P2) const
{
    return (A1 == P1 && A2 == P2) || (A1 == P2 && A2 == P1);
}

bool TCustomA1A2::IdentiqueA(const TCustomA1A2& Cx) const
{
    return SurLesPoints(Cx.A1, Cx.A2);
}

bool TCustomA1A2::IsAdjacent(const TCustomA1A2& ACx) const
{
    return A1 == ACx.A1 || A1 == ACx.A2 || A2 == ACx.A1 || A2 == ACx.A2;
}

bool TCustomA1A2::IsSuivantDe_A2(const TCustomA1A2& ACx)
{
    // This test changes the segment: on the second match it is turned round so that its A1 meets
    // ACx.A2.
    if (A1 == ACx.A2)
        return true;
    if (A2 == ACx.A2) {
        Permuter();
        return true;
    }
    return false;
}

bool TCustomA1A2::DuPoint(TPoint Pg, double& Dmini, TPositionSD& Pos) const
{
    return DistancePointSegment(A1, A2, Pg, Pos, Dmini);
}

bool TCustomA1A2::Is45() const
{
    // Differences taken in long long cannot overflow for any two int coordinates.
    const long long dx = static_cast<long long>(A2.X) - A1.X;
    const long long dy = static_cast<long long>(A2.Y) - A1.Y;
    return std::llabs(dx) == std::llabs(dy);
}

double TCustomA1A2::CoefDir() const
{
    const double dx = static_cast<double>(A2.X) - A1.X;
    // All vertical segments share DistanceInfinie, so ChercherAligne sees them as aligned.
    if (dx == 0)
        return DistanceInfinie;
    return (static_cast<double>(A2.Y) - A1.Y) / dx;
}

double TCustomA1A2::Alpha() const
{
    return AngleRadian(A1, A2);
}

double TCustomA1A2::Angle() const
{
    const double l = Longueur();
    if (l == 0)
        return 0;
    // The clamp keeps rounding from taking acos out of its domain.
    const double c = std::clamp((static_cast<double>(A2.X) - A1.X) / l, -1.0, 1.0);
    return std::acos(c) * 180.0 / std::numbers::pi;
}

TPoint TCustomA1A2::Milieu() const
{
    return MilieuPoints(A1, A2);
}

void TCustomA1A2::CalculerTaille(TTaille& Taille) const
{
    Taille = TailleDepuisPoints(A1, A2);
}

void TCustomA1A2::Centrer(int RXmin, int RYmin, int RXmax, int RYmax)
{
    TTaille t;
    CalculerTaille(t);
    Deplacer(VecteurCentrage(t, RXmin, RYmin, RXmax, RYmax));
}

TCustomA1A2* TListCustomA1A2::Segment(int AIndex) const
{
    auto* s = dynamic_cast<TCustomA1A2*>(Items(AIndex));
    if (!s)
        throw EInvalidCast(QStringLiteral("Transtypage incorrect"));
    return s;
}

void TListCustomA1A2::ChercherAdjacent_Tous(TCustomA1A2* ACustomA1A2, TListObjet& LResult) const
{
    ChercherChaine(*this, ACustomA1A2, LResult);
}

TCustomA1A2* TListCustomA1A2::ChercherIdentiqueA(const TCustomA1A2* Cx) const
{
    for (int i = 0; i < Count(); ++i) {
        TCustomA1A2* s = Segment(i);
        // Cx itself is skipped by address, so a segment is never found identical to itself.
        if (s != Cx && s->IdentiqueA(*Cx))
            return s;
    }
    return nullptr;
}

bool TListCustomA1A2::ChercherAligne(const TCustomA1A2* C, int& Ind) const
{
    const double coef = C->CoefDir();
    for (int i = 0; i < Count(); ++i) {
        const TCustomA1A2* s = Segment(i);
        // dy/dx is the same whichever end is A1, so the direction of the two segments does not
        // matter, but the slopes must be exactly equal as doubles.
        if (s != C && s->IsAdjacent(*C) && s->CoefDir() == coef) {
            Ind = i;
            return true;
        }
    }
    return false;
}

bool TListCustomA1A2::ChercherContiguA2A1(const TCustomA1A2* C, int& Index) const
{
    for (int i = 0; i < Count(); ++i) {
        const TCustomA1A2* s = Segment(i);
        if (s != C && (s->A1 == C->A2 || s->A2 == C->A2)) {
            Index = i;
            return true;
        }
    }
    return false;
}

TCustomA1A2* TListCustomA1A2::Chercher(TPoint Pg, double Dmin, TPositionSD& Pos) const
{
    TCustomA1A2* trouve = nullptr;
    // Each hit lowers minimum, so a later entry is kept only when it is closer, and the last hit
    // is the nearest.
    double minimum = Dmin;
    for (int i = 0; i < Count(); ++i) {
        TPositionSD p = pNul;
        if (Segment(i)->DuPoint(Pg, minimum, p)) {
            trouve = Segment(i);
            Pos = p;
        }
    }
    return trouve;
}

void TListCustomA1A2::OptimiserNul()
{
    // Walking backwards lets FreeDelete remove entry i without shifting the entries still to
    // visit.
    for (int i = Count() - 1; i >= 0; --i) {
        if (Segment(i)->IsPoint())
            FreeDelete(i);
    }
}

void TListCustomA1A2::OptimiserSuperpose()
{
    // Each entry is compared only with earlier ones, so the first of a set of identical segments
    // is kept.
    for (int i = Count() - 1; i >= 1; --i) {
        for (int j = 0; j < i; ++j) {
            if (Segment(i)->IdentiqueA(*Segment(j))) {
                FreeDelete(i);
                break;
            }
        }
    }
}

void TListCustomA1A2::OptimiserAngle()
{
    // Zero-length and duplicate entries are removed first, so they cannot be merged as aligned
    // partners.
    OptimiserNul();
    OptimiserSuperpose();
    for (int i = Count() - 1; i >= 0; --i) {
        TCustomA1A2* c = Segment(i);
        int k = 0;
        // c keeps absorbing aligned neighbours until none is left, and k is the partner's index.
        while (ChercherAligne(c, k)) {
            const TCustomA1A2* o = Segment(k);
            const int minX = std::min({c->A1.X, c->A2.X, o->A1.X, o->A2.X});
            const int maxX = std::max({c->A1.X, c->A2.X, o->A1.X, o->A2.X});
            const int minY = std::min({c->A1.Y, c->A2.Y, o->A1.Y, o->A2.Y});
            const int maxY = std::max({c->A1.Y, c->A2.Y, o->A1.Y, o->A2.Y});
            // The merged segment spans the box of both: c (0,0)-(10,10) and o (10,10)-(20,20) give
            // A1 (0,0), A2 (20,20). A negative slope takes the other diagonal, and a vertical
            // segment, whose slope is DistanceInfinie, takes this first branch.
            if (c->CoefDir() >= 0) {
                c->A1 = {minX, minY};
                c->A2 = {maxX, maxY};
            } else {
                c->A1 = {maxX, minY};
                c->A2 = {minX, maxY};
            }
            FreeDelete(k);
            // Removing an entry before i moves c down by one, so i is lowered to follow it.
            if (k < i)
                --i;
        }
    }
}

void TListCustomA1A2::OptimiserUsinage()
{
    if (IsVide())
        return;
    TListObjet resultat;
    // Entries leave the list with Delete into resultat, in path order, and are put back through
    // Ajouter at the end.
    TCustomA1A2* courant = Segment(0);
    resultat.Add(courant);
    Delete(0);
    while (IsNotVide()) {
        // When no remaining entry touches courant's A2, the first one left starts a new stretch of
        // the path.
        int suivant = 0;
        for (int i = 0; i < Count(); ++i) {
            const TCustomA1A2* s = Segment(i);
            if (s->A1 == courant->A2 || s->A2 == courant->A2) {
                suivant = i;
                break;
            }
        }
        TCustomA1A2* s = Segment(suivant);
        // A segment met by its A2 is turned round so that it starts where courant ends, and a
        // zero-length one is left as it is.
        if (s->A2 == courant->A2 && s->A1 != courant->A2)
            s->Permuter();
        courant = s;
        resultat.Add(s);
        Delete(suivant);
    }
    Ajouter(resultat);
}
