#pragma once
// Bus entries: a straight piece from the connection point A1 along the entry's
// direction, then a slanted piece to A2 on the bus. The document (or a block)
// owns its bus entries.

#include "core/model/objects/avecfolio.h"

class ChampsLigne;
class LigneChamps;

class TEntreBus;

// The step from one bus entry to the next when the bus-entry tool continues a
// series: the direction and size of the entries, the name as a fixed prefix and
// a number (start, increment, counter of copies placed), and the move between
// two entries.
struct TRepeatEn {
    TSens Sens = TSens::haut;
    int Taille = 0;
    QString Fixe;
    int Ini = 0;
    int IncV = 0;
    int Ctr = 0;
    int IncX = 0;
    int IncY = 0;
};

class TEntreBus : public TAvecFolio {
public:
    // The connection point, where pins and wires meet the entry.
    TPoint A1;
    // The end on the bus.
    TPoint A2;
    QString Text;
    TSens Sens = TSens::haut;
    // The slanted piece spans Taille × 50 across the direction.
    int Taille = 0;
    TPolice Police = PoliceDefaut;

    explicit TEntreBus(int AFolio = 0) : TAvecFolio(AFolio) {}
    // On sheet 0 in the default font; the direction follows from the ends.
    TEntreBus(TPoint AA1, TPoint AA2, const QString& AText, int ATaille);
    // Raises EConvertError on a bad or missing field; a direction outside the
    // four is taken from the ends.
    explicit TEntreBus(const QString& LigneFichier);
    explicit TEntreBus(const ChampsLigne& AChamps);

    void Lire(const QString& LigneFichier);
    void Lire(const ChampsLigne& AChamps);
    QString EcrireFichier() const;
    // The fields of its line, in the order EcrireFichier writes them.
    void EcrireChamps(LigneChamps& L) const;

    void Assign(const TAncetre& Source) override;
    TEntreBus* Dupliquer() const override;
    // Both ends and the font height.
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    // Always false.
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    void Deplacer(TPoint Dep) override;
    // An entry is not mirrored.
    void Miroir2D(TPoint Paxe, bool Hori) override;
    // Both ends turn, and the direction advances a quarter turn per 90 degrees
    // (haut, droite, bas, gauche).
    void Tourner(TPoint Paxe, int Angle) override;

    bool IsVerticale() const { return Sens == TSens::haut || Sens == TSens::bas; }
    int Decalage() const;

    void DeterminerSens();
    // Makes the slanted end piece.
    void Ajuster();
    // The font reads along the entry's straight piece.
    void AjusterOrientationPolice();
    // Where the straight piece ends.
    TPoint PointCoude() const;
    // Stretches the entry: it moves whole along the bus, and A1 alone across it.
    void DeplacerA1(TPoint Dep);
    // A2 alone along the entry's axis.
    void DeplacerA2(TPoint Dep);
    void Centrer(int RXmin, int RYmin, int RXmax, int RYmax);
    // The font and size of another entry.
    void AssignCarac(const TEntreBus& Source);
    // Whether New continues a series begun by this entry; Reb then holds the step.
    bool Repeter(const TEntreBus& New, TRepeatEn& Reb) const;

    void CalculerTaille(TTaille& ATaille) const;
    QString TexteInfo() const;
};

// A bus entry carried by a block or a move. AutoConnect true moves it whole;
// false stretches it through DeplacerA1. The record does not own the entry.
class TDeleteE : public TAncetre {
public:
    TEntreBus* E = nullptr;
    bool AutoConnect = false;

    TDeleteE() = default;
    TDeleteE(bool AAutoConnect, TEntreBus* AE) : E(AE), AutoConnect(AAutoConnect) {}

    void Assign(const TAncetre& Source) override;
    TDeleteE* Dupliquer() const override;
    void DupliquerDans(TDeleteE& Cible) const;
};
