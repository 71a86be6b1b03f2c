#pragma once
// Wire and bus segments, and the record that carries one through a block or a
// move with its stretch mode. The document owns its wires (for all sheets);
// the tests between two wires below are exact: points meet only when equal.

#include "core/model/objects/avecfolio.h"

class ChampsLigne;
class LigneChamps;

class T2Broche;
class TLabele;
class TListJon;
class TListLab;
class TListObjet;

enum class TTipeBusFil : std::uint8_t { bus, fil };
template <> struct NombreValeurs<TTipeBusFil> { static constexpr int valeur = 2; };

enum class TOrientationHV : std::uint8_t { Hori, Verti, niHniV };

class TFilBus : public TAvecFolio {
public:
    TPoint A1;
    TPoint A2;
    TTipeBusFil Tipe = TTipeBusFil::fil;

    explicit TFilBus(int AFolio = 0) : TAvecFolio(AFolio) {}
    TFilBus(TPoint AA1, TPoint AA2, TTipeBusFil ATipe, int AFeuille);
    // Raises EConvertError on a bad or missing field.
    explicit TFilBus(const QString& LigneFichier);
    explicit TFilBus(const ChampsLigne& AChamps);

    void Lire(const QString& LigneFichier);
    void Lire(const ChampsLigne& AChamps);
    QString EcrireFichier() const;
    // The fields of its line, in the order EcrireFichier writes them.
    void EcrireChamps(LigneChamps& L) const;

    void Assign(const TAncetre& Source) override;
    TFilBus* Dupliquer() const override;
    // Both ends scaled; the direction is not used.
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    // Always false: wires are taken by their ends, not by a box.
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    void Deplacer(TPoint Dep) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Tourner(TPoint Paxe, int Angle) override;

    bool IsFil() const { return Tipe == TTipeBusFil::fil; }
    bool IsBus() const { return Tipe == TTipeBusFil::bus; }

    void CalculerTaille(TTaille& Taille) const;
    QString TexteInfo() const;
    TPoint PointMilieu() const;
    double Longueur() const;
    void Permuter();
    bool IsVertical() const { return A1.X == A2.X; }
    bool IsHorizontal() const { return A1.Y == A2.Y; }
    bool HoriVerti() const { return IsHorizontal() || IsVertical(); }
    bool IsOblique() const { return !HoriVerti(); }
    bool HoriVerti45() const;
    // A zero-length wire counts as vertical.
    TOrientationHV Orientation() const;
    // Afterwards A1 is the left end of a horizontal wire, the lower end on screen
    // (larger Y) of a vertical one.
    void Ordonner();
    // At an end: true with pBout1. Otherwise pEntre, and whether Pg lies in the
    // box of the ends, edges included.
    bool PointSurHV(TPoint Pg, TPositionSD& Pos) const;
    // One end equals one end of Fx.
    bool BoutCommunAvec(const TFilBus& Fx) const;

    // Cuts at AP: the nearer end (A1 for equal distances) moves there along the wire's axis.
    void Couper(TPoint AP);
    void CouperEnA1(TPoint AP);
    void CouperEnA2(TPoint AP);
    // Whether both pins of the pair lie strictly inside this wire (never for a bus).
    bool CoupleBrSurFil(const T2Broche& T2Bx) const;
    // Cuts out the stretch between two facing pins: this wire keeps its part up to
    // the first pin; the part beyond the second is returned as a new wire for the
    // caller to own, nil when the pair does not face the wire's two sides.
    TFilBus* CouperFilAvec2Br(const T2Broche& T2Bx);

    // The first end of one lying on the other (own A1, own A2, Fx.A1, Fx.A2).
    bool LiaisonFilParBout(const TFilBus& Fx, TPoint& Pi) const;
    // A T: same sheet, no shared end, one horizontal and one vertical, touching.
    bool CoupantEnTAvec(const TFilBus& Fx, TPoint& Pi) const;
    // An overlap in line: no shared end, same axis, touching (sheets not checked).
    bool CoupantEnIAvec(const TFilBus& Fx, TPoint& Pi) const;
    // A crossing with a junction at the crossing point; orders both wires.
    bool CoupantEnXAvec(TFilBus& Fx, const TListJon& LJ, TPoint& Pi);
    // Connected: same sheet and a shared end, a T with a junction at the meeting
    // point, or a crossing with a junction.
    bool BienRelieA(TFilBus& Fx, const TListJon& LJ);

    // The labels of the wire's sheet lying on it: Nb counts them, L1 and L2 are
    // the first two (nil when absent).
    bool AvecLabel(TLabele*& L1, TLabele*& L2, const TListLab& LL, int& Nb) const;
    int LabelSurLeFil(const TListLab& LL, TListObjet& LResult) const;

private:
    bool LabelSurFil(const TLabele& L) const;
};

// A wire carried by a block or a move. AutoConnect true moves it whole; false
// stretches it by its end A2. The record does not own the wire.
class TDeleteF : public TAncetre {
public:
    TFilBus* F = nullptr;
    bool AutoConnect = false;

    TDeleteF() = default;
    TDeleteF(bool AAutoConnect, TFilBus* AF) : F(AF), AutoConnect(AAutoConnect) {}

    void Assign(const TAncetre& Source) override;
    // A new record on the same wire.
    TDeleteF* Dupliquer() const override;
    // Cible receives a copy of the wire, owned by whoever owns Cible's copies.
    void DupliquerDans(TDeleteF& Cible) const;
};
