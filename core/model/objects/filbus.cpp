// Concatenated fields make one string, not one per "+": the writers build millions of lines.
#define QT_USE_QSTRINGBUILDER
#include "core/foundation/sortielignes.h"
#include "core/model/objects/filbus.h"

#include "core/foundation/geometry.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/numbers.h"
#include "core/model/document/setfolio.h"
#include "core/model/objects/jonction.h"
#include "core/model/objects/labele.h"
#include "core/model/symbols/broche.h"

#include <cstdint>

namespace {

std::int64_t Carre(std::int64_t v)
{
    return v * v;
}

// Squared distance in 64 bits, so that far ends still compare exactly.
std::int64_t Distance2(TPoint a, TPoint b)
{
    return Carre(std::int64_t(a.X) - b.X) + Carre(std::int64_t(a.Y) - b.Y);
}

} // namespace

TFilBus::TFilBus(TPoint AA1, TPoint AA2, TTipeBusFil ATipe, int AFeuille) : TAvecFolio(AFeuille)
{
    A1 = AA1;
    A2 = AA2;
    Tipe = ATipe;
}

TFilBus::TFilBus(const QString& LigneFichier) : TAvecFolio(0)
{
    Lire(LigneFichier);
}

TFilBus::TFilBus(const ChampsLigne& AChamps) : TAvecFolio(0)
{
    Lire(AChamps);
}

void TFilBus::Lire(const QString& LigneFichier)
{
    Lire(ChampsLigne(LigneFichier));
}

void TFilBus::Lire(const ChampsLigne& champs)
{
    // Every field is read before any member changes, so a read that raises leaves the wire as it
    // was; fil is the fallback handed to EnumDepuisOrdinal for the type.
    const TPoint a1 = LirePoint(champs, 0);
    const TPoint a2 = LirePoint(champs, 2);
    const int folio = LireEntier(champs, 4);
    const int tipe = LireEntier(champs, 5);
    A1 = a1;
    A2 = a2;
    FFolio = folio;
    Tipe = EnumDepuisOrdinal<TTipeBusFil>(tipe, TTipeBusFil::fil);
}

QString TFilBus::EcrireFichier() const
{
    LigneChamps L;
    EcrireChamps(L);
    return L.Ligne();
}

void TFilBus::EcrireChamps(LigneChamps& L) const
{
    // The order matches Lire's indices: A1, A2, sheet, type ordinal, then a final 0 that Lire does
    // not read.
    L.Point(A1).Point(A2).Entier(FFolio).Entier(Ord(Tipe)).Entier(0);
}

void TFilBus::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TFilBus>(Source);
    TAvecFolio::Assign(s);
    A1 = s.A1;
    A2 = s.A2;
    Tipe = s.Tipe;
}

TFilBus* TFilBus::Dupliquer() const
{
    return CopieAssignee(std::make_unique<TFilBus>(FFolio));
}

void TFilBus::Agrandir(double Coef, bool Plus, TDirHV)
{
    AgrandirPoint(A1, Plus, Coef);
    AgrandirPoint(A2, Plus, Coef);
}

bool TFilBus::DansRectangle(TPoint, TPoint) const
{
    return false;
}

void TFilBus::Deplacer(TPoint Dep)
{
    DecalerPoint(A1, Dep);
    DecalerPoint(A2, Dep);
}

void TFilBus::Miroir2D(TPoint Paxe, bool Hori)
{
    MiroirPoint(A1, Paxe, Hori);
    MiroirPoint(A2, Paxe, Hori);
}

void TFilBus::Tourner(TPoint Paxe, int Angle)
{
    TournerPoint(A1, Paxe, Angle);
    TournerPoint(A2, Paxe, Angle);
}

void TFilBus::CalculerTaille(TTaille& Taille) const
{
    Taille = TailleDepuisPoints(A1, A2);
}

QString TFilBus::TexteInfo() const
{
    return TexteNumFolio(FFolio, 2) + QStringLiteral(", Type=") + (IsBus() ? QStringLiteral("Bus") : QStringLiteral("Fil")) +
           QStringLiteral(", ") + TextePointCrochets(A1) + QStringLiteral(", ") + TextePointCrochets(A2);
}

TPoint TFilBus::PointMilieu() const
{
    return MilieuPoints(A1, A2);
}

double TFilBus::Longueur() const
{
    return DistancePoints(A1, A2);
}

void TFilBus::Permuter()
{
    EchangerPoints(A1, A2);
}

bool TFilBus::HoriVerti45() const
{
    // The differences are taken in 64 bits so that subtracting and negating them cannot wrap. A
    // 45-degree wire has |dx| equal to |dy|: (0,0) to (30,-30) passes, (0,0) to (30,20) does not.
    const std::int64_t dx = std::int64_t(A2.X) - A1.X;
    const std::int64_t dy = std::int64_t(A2.Y) - A1.Y;
    return HoriVerti() || dx == dy || dx == -dy;
}

TOrientationHV TFilBus::Orientation() const
{
    if (IsVertical())
        return TOrientationHV::Verti;
    if (IsHorizontal())
        return TOrientationHV::Hori;
    return TOrientationHV::niHniV;
}

void TFilBus::Ordonner()
{
    // A vertical wire fails the X test, so only the Y test can swap it: (0,10) to (0,50) becomes
    // A1 (0,50). A horizontal or oblique wire is ordered by X alone.
    if (A2.X < A1.X || (IsVertical() && A1.Y < A2.Y))
        Permuter();
}

bool TFilBus::PointSurHV(TPoint Pg, TPositionSD& Pos) const
{
    // Both ends report pBout1, so Pos does not tell which end was hit.
    if (Pg == A1 || Pg == A2) {
        Pos = pBout1;
        return true;
    }
    Pos = pEntre;
    return PointDansCadre(Pg, A1, A2);
}

bool TFilBus::BoutCommunAvec(const TFilBus& Fx) const
{
    return A1 == Fx.A1 || A1 == Fx.A2 || A2 == Fx.A1 || A2 == Fx.A2;
}

void TFilBus::Couper(TPoint AP)
{
    Ordonner();
    // The orientation is taken before an end moves, since moving it to AP can change it. Example:
    // (0,0) to (100,0) cut at (70,5): A2 is nearer, squared distances 925 against 4925, moves to
    // AP, then back onto Y 0, giving (70,0). An oblique wire's end stays at AP.
    const bool horizontal = IsHorizontal();
    const bool vertical = IsVertical();
    const bool bougerA2 = Distance2(A1, AP) > Distance2(A2, AP);
    TPoint& mobile = bougerA2 ? A2 : A1;
    const TPoint autre = bougerA2 ? A1 : A2;
    mobile = AP;
    if (horizontal)
        mobile = {AP.X, autre.Y};
    else if (vertical)
        mobile = {autre.X, AP.Y};
}

void TFilBus::CouperEnA1(TPoint AP)
{
    Ordonner();
    // Only the coordinate along the axis changes, after ordering fixes which end is A1; an oblique
    // wire is left as it was.
    if (IsHorizontal())
        A1.X = AP.X;
    else if (IsVertical())
        A1.Y = AP.Y;
}

void TFilBus::CouperEnA2(TPoint AP)
{
    Ordonner();
    if (IsHorizontal())
        A2.X = AP.X;
    else if (IsVertical())
        A2.Y = AP.Y;
}

bool TFilBus::CoupleBrSurFil(const T2Broche& T2Bx) const
{
    if (!IsFil() || !T2Bx.B1 || !T2Bx.B2)
        return false;
    TPositionSD p1 = pNul;
    TPositionSD p2 = pNul;
    // Requiring pEntre for both rules out a pin at either end of the wire.
    return PointSurHV(T2Bx.B1->Pos, p1) && p1 == pEntre && PointSurHV(T2Bx.B2->Pos, p2) && p2 == pEntre;
}

TFilBus* TFilBus::CouperFilAvec2Br(const T2Broche& T2Bx)
{
    if (!T2Bx.B1 || !T2Bx.B2)
        return nullptr;
    Ordonner();
    const TSens s1 = T2Bx.B1->Sens();
    const TSens s2 = T2Bx.B2->Sens();
    const TBroche* p = nullptr;
    const TBroche* q = nullptr;
    // After Ordonner A1 is the left or lower end. p, the pin facing gauche or bas, ends this wire;
    // q starts the new one, which runs to the old A2 with this wire's type and sheet. Example:
    // (0,0) to (100,0), B1 at (40,0) facing gauche, B2 at (60,0) facing droite: this wire becomes
    // (0,0) to (40,0), the new one (60,0) to (100,0).
    if ((s1 == TSens::gauche && s2 == TSens::droite) || (s1 == TSens::bas && s2 == TSens::haut)) {
        p = T2Bx.B1;
        q = T2Bx.B2;
    } else if ((s1 == TSens::droite && s2 == TSens::gauche) || (s1 == TSens::haut && s2 == TSens::bas)) {
        p = T2Bx.B2;
        q = T2Bx.B1;
    } else {
        return nullptr;
    }
    auto* nouveau = new TFilBus(q->Pos, A2, Tipe, FFolio);
    A2 = p->Pos;
    return nouveau;
}

bool TFilBus::LiaisonFilParBout(const TFilBus& Fx, TPoint& Pi) const
{
    TPositionSD position = pNul;
    // Each point is tested on the other wire, in the order listed; the first that lies on it, at
    // an end or in its box, is returned.
    for (const auto& [point, fil] : {std::pair{A1, &Fx}, std::pair{A2, &Fx}, std::pair{Fx.A1, this},
                                     std::pair{Fx.A2, this}}) {
        if (fil->PointSurHV(point, position)) {
            Pi = point;
            return true;
        }
    }
    return false;
}

bool TFilBus::CoupantEnTAvec(const TFilBus& Fx, TPoint& Pi) const
{
    if (FFolio != Fx.Folio() || BoutCommunAvec(Fx))
        return false;
    if (!((IsHorizontal() && Fx.IsVertical()) || (IsVertical() && Fx.IsHorizontal())))
        return false;
    return LiaisonFilParBout(Fx, Pi);
}

bool TFilBus::CoupantEnIAvec(const TFilBus& Fx, TPoint& Pi) const
{
    if (BoutCommunAvec(Fx))
        return false;
    if (!((IsHorizontal() && Fx.IsHorizontal()) || (IsVertical() && Fx.IsVertical())))
        return false;
    return LiaisonFilParBout(Fx, Pi);
}

bool TFilBus::CoupantEnXAvec(TFilBus& Fx, const TListJon& LJ, TPoint& Pi)
{
    const TFilBus* horizontal = nullptr;
    const TFilBus* vertical = nullptr;
    if (IsHorizontal() && Fx.IsVertical()) {
        horizontal = this;
        vertical = &Fx;
    } else if (IsVertical() && Fx.IsHorizontal()) {
        horizontal = &Fx;
        vertical = this;
    } else {
        return false;
    }
    // Any end gives the vertical wire's X and the horizontal wire's Y, so the crossing point does
    // not depend on the ordering; both wires stay ordered even if a test below fails.
    Ordonner();
    Fx.Ordonner();
    Pi = {vertical->A1.X, horizontal->A1.Y};
    int indice = -1;
    TPositionSD position = pNul;
    // The junction on this wire's sheet is looked up first; the point must then lie within both
    // wires' boxes.
    return LJ.PointSurJonction(Pi, indice, FFolio) && PointSurHV(Pi, position) && Fx.PointSurHV(Pi, position);
}

bool TFilBus::BienRelieA(TFilBus& Fx, const TListJon& LJ)
{
    if (FFolio != Fx.Folio())
        return false;
    // A shared end is enough; a T needs a junction at its meeting point, and any other case falls
    // to the crossing test, which can reorder both wires.
    if (BoutCommunAvec(Fx))
        return true;
    TPoint pi;
    int indice = -1;
    if (CoupantEnTAvec(Fx, pi))
        return LJ.PointSurJonction(pi, indice, FFolio);
    return CoupantEnXAvec(Fx, LJ, pi);
}

bool TFilBus::LabelSurFil(const TLabele& L) const
{
    TPositionSD position = pNul;
    return L.Folio() == FFolio && PointSurHV(L.Pos(), position);
}

bool TFilBus::AvecLabel(TLabele*& L1, TLabele*& L2, const TListLab& LL, int& Nb) const
{
    L1 = nullptr;
    L2 = nullptr;
    Nb = 0;
    // Every label of LL is visited, and LabelSurFil drops those of other sheets. Nb counts all
    // matches, including those beyond the first two.
    for (int i = 0; i < LL.Count(); ++i) {
        TLabele* l = LL.Label(i);
        if (!LabelSurFil(*l))
            continue;
        ++Nb;
        if (!L1)
            L1 = l;
        else if (!L2)
            L2 = l;
    }
    return Nb > 0;
}

int TFilBus::LabelSurLeFil(const TListLab& LL, TListObjet& LResult) const
{
    // Only a label of the wire's sheet can lie on it: the document's list
    // gives that sheet's alone, in list order.
    for (TObjet* o : LL.ObjetsDeFeuille(FFolio)) {
        auto* l = static_cast<TLabele*>(o);
        if (LabelSurFil(*l))
            LResult.Add(l);
    }
    // LResult is appended to, not cleared, so the count returned includes what it held before.
    return LResult.Count();
}

void TDeleteF::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TDeleteF>(Source);
    F = s.F;
    AutoConnect = s.AutoConnect;
}

TDeleteF* TDeleteF::Dupliquer() const
{
    // Shares F with this record, as Assign does; only DupliquerDans copies the wire.
    return new TDeleteF(AutoConnect, F);
}

void TDeleteF::DupliquerDans(TDeleteF& Cible) const
{
    Cible.F = F ? F->Dupliquer() : nullptr;
    Cible.AutoConnect = AutoConnect;
}
