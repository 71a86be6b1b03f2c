/*
 * Implements points that carry an attached object, and the list that owns them. Points are added
 * here through AddPoint, which uses AddPossede so that a point whose entry cannot be made is
 * freed, and through InsererPoint. They are freed by DeletePoint, FreeObjetPointe or the
 * destructor. A point's geometric moves read its position, transform it with the foundation
 * helpers and write it back. The extrema, box, centroid and nearest-point queries each walk the
 * list in index order, and their sums and differences go through AddChecked and SubChecked.
 */
#include "core/model/objects/listpoint.h"

#include "core/foundation/geometry.h"
#include "core/foundation/lineencoding.h"
#include "core/platform/checked.h"

#include <cmath>
#include <numbers>

void TPointObjet::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TPointObjet>(Source);
    X = s.X;
    Y = s.Y;
    // Only the pointer is copied, so both points then refer to the same attached object, and
    // neither one owns it.
    O = s.O;
}

TPointObjet* TPointObjet::Dupliquer() const
{
    // The copy keeps the same attached object pointer as this point.
    return new TPointObjet(Point(), O);
}

void TPointObjet::Deplacer(TPoint Dep)
{
    TPoint p = Point();
    DecalerPoint(p, Dep);
    SetPoint(p);
}

void TPointObjet::Tourner(TPoint Paxe, int Angle)
{
    TPoint p = Point();
    TournerPoint(p, Paxe, Angle);
    SetPoint(p);
}

void TPointObjet::Miroir2D(TPoint Paxe, bool Hori)
{
    TPoint p = Point();
    MiroirPoint(p, Paxe, Hori);
    SetPoint(p);
}

QString TPointObjet::EcrireFichier() const
{
    return TextePoint(Point());
}

TListPoint::~TListPoint()
{
    // Any points still in the list are freed here, so the list owns them without TListPossedee.
    FreeObjetPointe();
}

void TListPoint::AddPoint(int AX, int AY)
{
    AddPossede(std::make_unique<TPointObjet>(AX, AY));
}

void TListPoint::AddPoint(TPoint AP)
{
    AddPossede(std::make_unique<TPointObjet>(AP));
}

void TListPoint::AddPoint(TPoint AP, TObjet* aO)
{
    AddPossede(std::make_unique<TPointObjet>(AP, aO));
}

void TListPoint::AddIfNew(TPoint AP)
{
    if (!PointExiste(AP))
        AddPoint(AP);
}

void TListPoint::AddIfNew(TPoint AP, TObjet* aO)
{
    if (!PointExiste(AP))
        AddPoint(AP, aO);
}

void TListPoint::InsererPoint(int AIndice, TPoint AP)
{
    // IndexValide rejects Count, so this never appends, and on an empty list nothing is inserted.
    if (IndexValide(AIndice))
        Insert(AIndice, new TPointObjet(AP));
}

TPoint TListPoint::GetPoint(int AIndice) const
{
    // An out-of-range index gives a default TPoint instead of the ERangeError that Items would
    // raise.
    return IndexValide(AIndice) ? Point(AIndice)->Point() : TPoint();
}

bool TListPoint::PointExiste(TPoint AP) const
{
    int index = 0;
    return PointExiste(AP, index);
}

bool TListPoint::PointExiste(TPoint AP, int& Index) const
{
    // A linear search from index 0 returns the first match. Index is left as it was when nothing
    // matches.
    for (int i = 0; i < Count(); ++i) {
        if (Point(i)->Point() == AP) {
            Index = i;
            return true;
        }
    }
    return false;
}

bool TListPoint::DeletePoint(TPoint AP)
{
    int index = 0;
    if (!PointExiste(AP, index))
        return false;
    // Only the first equal point is freed. Any duplicates after it stay.
    FreeDelete(index);
    return true;
}

void TListPoint::DupliquerDans(TListPoint& ACible) const
{
    const int n = Count(); // the target may be this list
    // Reading the count once means that, when the target is this list, the copies just appended
    // are not copied again: 3 points become 6.
    for (int i = 0; i < n; ++i)
        ACible.AddPoint(Point(i)->Point());
}

void TListPoint::Assign(const TListObjet&)
{
}

void TListPoint::FermerSurElleMeme()
{
    // An empty list gets nothing, and a single point becomes two equal points.
    if (IsNotVide())
        AddPoint(Point(0)->Point());
}

int TListPoint::IndexExtreme(bool surX, bool minimum) const
{
    // The strict comparison keeps the first index among equal extremes. For X values 5, 2 and 2,
    // Index_Xmin gives 1.
    int valeur = minimum ? EntierMax : MoinsEntierMax;
    int index = 0;
    for (int i = 0; i < Count(); ++i) {
        const TPointObjet* p = Point(i);
        const int v = surX ? p->X : p->Y;
        if (minimum ? v < valeur : v > valeur) {
            valeur = v;
            index = i;
        }
    }
    return index;
}

int TListPoint::Index_Xmin() const
{
    return IndexExtreme(true, true);
}

int TListPoint::Index_Xmax() const
{
    return IndexExtreme(true, false);
}

int TListPoint::Index_Ymin() const
{
    return IndexExtreme(false, true);
}

int TListPoint::Index_Ymax() const
{
    return IndexExtreme(false, false);
}

int TListPoint::Xmin() const
{
    // An empty list returns the limit directly. Index_Xmin would give 0, which Point cannot read
    // on an empty list.
    return IsVide() ? EntierMax : std::min(Point(Index_Xmin())->X, EntierMax);
}

int TListPoint::Xmax() const
{
    return IsVide() ? MoinsEntierMax : std::max(Point(Index_Xmax())->X, MoinsEntierMax);
}

int TListPoint::Ymin() const
{
    return IsVide() ? EntierMax : std::min(Point(Index_Ymin())->Y, EntierMax);
}

int TListPoint::Ymax() const
{
    return IsVide() ? MoinsEntierMax : std::max(Point(Index_Ymax())->Y, MoinsEntierMax);
}

int TListPoint::TailleX() const
{
    // For example, Xmin 10 and Xmax 40 give 30, and the subtraction goes through SubChecked.
    return SubChecked(Xmax(), Xmin());
}

int TListPoint::TailleY() const
{
    return SubChecked(Ymax(), Ymin());
}

TTaille TListPoint::Taille() const
{
    // Emptiness is tested first, so the limit values never reach the box.
    if (IsVide())
        return TTaille{0, 0, 0, 0};
    return TTaille{Xmin(), Ymin(), Xmax(), Ymax()};
}

std::optional<TPoint> TListPoint::PointGravite() const
{
    if (IsVide())
        return std::nullopt;
    int sx = 0;
    int sy = 0;
    for (int i = 0; i < Count(); ++i) {
        // The sums go through AddChecked before the division. Points (1,0) and (2,0) give sx 3 and
        // n 2, so 1.5, which rounds half to even to 2.
        sx = AddChecked(sx, Point(i)->X);
        sy = AddChecked(sy, Point(i)->Y);
    }
    const double n = Count();
    return TPoint{Round(sx / n), Round(sy / n)};
}

int TListPoint::PointLePlusProche(TPoint AP) const
{
    double minimum = DistanceInfinie;
    int index = 0;
    for (int i = 0; i < Count(); ++i) {
        const TPoint p = Point(i)->Point();
        // Points equal to AP are skipped, so AP is never its own nearest point. If every point
        // equals AP, or the list is empty, the index stays 0.
        if (p == AP)
            continue;
        const double d = DistancePoints(p, AP);
        if (d < minimum) {
            minimum = d;
            index = i;
        }
    }
    return index;
}

void TListPoint::Trier(bool AHorizontal)
{
    // A selection sort: each round moves the first smallest remaining point into tries, so equal
    // keys keep their order. The list tries shares the points and frees none, and they are then
    // appended back.
    TListObjet tries;
    while (IsNotVide()) {
        const int i = AHorizontal ? Index_Xmin() : Index_Ymin();
        tries.Add(Items(i));
        Delete(i);
    }
    Ajouter(tries);
}

void TListPoint::TrierSelonOrdre(int ACode)
{
    // Codes 1 and 2 compare X and Y. Any other code leaves the list in its order.
    if (ACode == 1)
        Sort([](const TObjet* a, const TObjet* b) {
            const int xa = static_cast<const TPointObjet*>(a)->X;
            const int xb = static_cast<const TPointObjet*>(b)->X;
            return xa < xb ? -1 : (xa > xb ? 1 : 0);
        });
    else if (ACode == 2)
        Sort([](const TObjet* a, const TObjet* b) {
            const int ya = static_cast<const TPointObjet*>(a)->Y;
            const int yb = static_cast<const TPointObjet*>(b)->Y;
            return ya < yb ? -1 : (ya > yb ? 1 : 0);
        });
}

void TListPoint::CalculerArcDeCercle(TPoint ACentre, int AAngleDebut, int AAngleFin, int ARayon, int APas,
                                     bool ASensHoraire)
{
    // A step of zero or less would never reach the far angle, so it is refused.
    if (APas <= 0)
        throw ERangeError(QStringLiteral("Pas d'angle non valide (%1)").arg(APas));
    const auto ajouter = [&](int a) {
        const float rad = static_cast<float>(a * std::numbers::pi / 180.0);
        AddPoint(AddChecked(ACentre.X, Round(ARayon * std::cos(static_cast<double>(rad)))),
                 AddChecked(ACentre.Y, Round(ARayon * std::sin(static_cast<double>(rad)))));
    };
    if (ASensHoraire) {
        // Goes up from AAngleDebut and stops once the next angle would reach AAngleFin. The test
        // is widened to long long so that a + APas cannot overflow. Start 0, end 90 and step 30
        // give 0, 30 and 60, and at least one point is always added.
        for (int a = AAngleDebut;; a = AddChecked(a, APas)) {
            ajouter(a);
            if (static_cast<long long>(a) + APas >= AAngleFin)
                break;
        }
    } else {
        // Goes down from AAngleFin. The same example gives 90, 60 and 30, and the start angle 0 is
        // not sampled.
        for (int a = AAngleFin;; a = SubChecked(a, APas)) {
            ajouter(a);
            if (AAngleDebut >= static_cast<long long>(a) - APas)
                break;
        }
    }
}
