#pragma once
// The electrical face of a symbol: its pins (TBroche) in drawing and file
// order (TListBro), and the small glyphs drawn beside them (TMiniDessin). The
// symbol owns them; the net search, the rule check and the writers read them.

#include "core/model/objects/avecposition.h"
#include "core/model/objects/listobjet.h"
#include "core/model/symbols/formebroche.h"

#include <QStringList>
#include <cstdint>

class ChampsLigne;
class Canvas;
class LigneChamps;

// The electrical classes of pins, as the circuit writer groups them.
enum TTypeBrocheN : std::uint8_t {
    tb_SDCO, tb_SD, tb_ED, tb_A, tb_SDCO_cmos, tb_SD_cmos, tb_ED_cmos, tb_SDCO_ttl, tb_SD_ttl, tb_ED_ttl, tb_sondeD
};
template <> struct NombreValeurs<TTypeBrocheN> { static constexpr int valeur = 11; };

enum TMicroDessin : std::uint8_t {
    mdTexte, mdTrigger, mdTriangle1, mdTriangle2, mdOu, mdC_O, md3etat, mdAna, mdNum, mdInfini
};
template <> struct NombreValeurs<TMicroDessin> { static constexpr int valeur = 10; };

// One numbered part of a repeated pin: the text part, the start number, the
// step and a counter (-1 in Ctr: the text does not follow a number pattern).
struct TRepeatBrN {
    QString Fixe;
    int Ini = 0;
    int Inc = 0;
    int Ctr = 0;
};

// The step from one pin to the next when a dialog goes on adding pins.
struct TRepeatBr {
    TSens Sens = TSens::haut;
    int Long = 0;
    int IncX = 0;
    int IncY = 0;
    TRepeatBrN Nom;
    TRepeatBrN Num;
};

// A pin. Pos is the connection point, where wires attach; the pin line runs
// from there to its inner end on the body, Long away against Sens.
//
// Everything else lies in a form shared with every pin that is the same
// (see formebroche.h): a pin holds its connection point, its form and the
// circuit writer's net. The label places are relative to the connection
// point, so writing Pos moves the labels with it (DeplacerConnexion moves
// the point alone). A setter gives the pin another form and leaves every
// other pin as it was. A reference a getter gives is valid until the pin
// changes.
class TBroche : public TAvecPosition {
public:
    // The net the circuit writer gave the pin; never stored nor copied.
    TexteCompact Noeud;

    TBroche();
    TBroche(const QString& ANumero, TPoint APos, TPoint APosNom, TPoint APosNum, TGenreBroche AGenre, TSens ASens,
            const QString& ANom, int ALong, TTypeBrocheF ATypeF, TTypeBrocheE ATypeE, TTypeBrocheT ATypeT,
            TTypeBrocheP ATypeP);
    // Reads a pin line; a missing or non-numeric field raises EConvertError, an
    // ordinal outside its enumeration falls back to a neutral value.
    explicit TBroche(const QString& LigneFichier);
    explicit TBroche(const ChampsLigne& AChamps);

    QString EcrireFichier() const;
    // The fields of its line, in the order EcrireFichier writes them.
    void EcrireChamps(LigneChamps& L) const;

    // Copies every field but Noeud.
    void Assign(const TAncetre& Source) override;
    TBroche* Dupliquer() const override;
    // Copies the two label fonts.
    void AssignCarac(const TBroche& Source);

    const TexteCompact& Num() const { return m_forme->Num; }
    const TexteCompact& Nom() const { return m_forme->Nom; }
    TPoint PosNom() const { return m_forme->PosNom(Pos); }
    TPoint PosNum() const { return m_forme->PosNum(Pos); }
    const TPolice& PoliceNom() const { return m_forme->PoliceNom; }
    const TPolice& PoliceNum() const { return m_forme->PoliceNum; }
    TGenreBroche Genre() const { return m_forme->Genre; }
    TSens Sens() const { return m_forme->Sens; }
    TTypeBrocheF TypeF() const { return m_forme->TypeF; }
    TTypeBrocheE TypeE() const { return m_forme->TypeE; }
    TTypeBrocheT TypeT() const { return m_forme->TypeT; }
    TTypeBrocheP TypeP() const { return m_forme->TypeP; }
    int Long() const { return m_forme->Long; }
    // Every field but the connection point and the net, where the pin lies.
    TDonneesBroche Donnees() const { return m_forme->Donnees(Pos); }
    // The pin takes AData, its connection point staying.
    void Definir(const TDonneesBroche& AData);
    // Changes the data as the pin's own, then keeps them.
    template <class F> void Modifier(F&& AModif)
    {
        TDonneesBroche d = Donnees();
        AModif(d);
        Definir(d);
    }
    void SetNum(const QString& ANum);
    void SetNom(const QString& ANom);
    void SetPosNom(TPoint APosNom);
    void SetPosNum(TPoint APosNum);
    void SetPoliceNom(const TPolice& APolice);
    void SetPoliceNum(const TPolice& APolice);
    void SetGenre(TGenreBroche AGenre);
    void SetSens(TSens ASens);
    void SetTypeF(TTypeBrocheF AType);
    void SetTypeE(TTypeBrocheE AType);
    void SetTypeT(TTypeBrocheT AType);
    void SetTypeP(TTypeBrocheP AType);
    void SetLong(int ALong);
    // Moves the connection point alone, the labels staying where they are.
    void DeplacerConnexion(TPoint APos);
    // Whether the two pins hold one form, not two equal ones.
    bool PartageFormeAvec(const TBroche& B) const { return m_forme == B.m_forme; }

    void Agrandir(double Coef, bool Plus, TDirHV ADirHV) override;
    void Deplacer(TPoint Dep) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Tourner(TPoint Pr, int Angle) override;
    // Quarter turns of the direction only, clockwise on the screen for a positive count.
    void TournerSurPlace(int ANbRotation90);
    // The inner end stays; the connection point moves.
    void ChangerLongueur(int ANewLongueur);
    // Moves the connection point along the pin towards the inner end.
    void Decaler(int ADecalage);
    TPoint Extremite() const;
    void CalculerTaille(TTaille& ATaille) const;
    void ReplacerNom();
    void ReplacerNum();
    void ForcerOrientationPolice();
    bool FaceAFace(const TBroche& Bx) const;

    // The number as an integer, -1 when it is not one.
    int NumI() const;
    bool NumValide() const;

    bool IsSortie() const { return TypeF() == TTypeBrocheF::sortie; }
    bool IsSortieD() const;
    bool IsSortieDCO() const;
    bool IsEntreeD() const;
    bool IsSortieD_cmos() const { return IsSortieD() && TypeT() == TTypeBrocheT::cmos; }
    bool IsSortieDCO_cmos() const { return IsSortieDCO() && TypeT() == TTypeBrocheT::cmos; }
    bool IsEntreeD_cmos() const { return IsEntreeD() && TypeT() == TTypeBrocheT::cmos; }
    bool IsSortieD_ttl() const { return IsSortieD() && TypeT() == TTypeBrocheT::ttl; }
    bool IsSortieDCO_ttl() const { return IsSortieDCO() && TypeT() == TTypeBrocheT::ttl; }
    bool IsEntreeD_ttl() const { return IsEntreeD() && TypeT() == TTypeBrocheT::ttl; }
    bool IsAnalogique() const { return TypeE() == TTypeBrocheE::analogique; }
    bool IsSondeD() const { return TypeE() == TTypeBrocheE::sondeD; }
    bool IsESSansTechnologie() const;
    bool IsSansTypeE() const { return TypeE() == TTypeBrocheE::eNone; }
    bool IsPrioritaire() const { return TypeP() == TTypeBrocheP::prPrioritaire; }
    bool IsHorsSimulation() const { return TypeE() == TTypeBrocheE::eHorsSim; }
    bool IsAlim() const { return Genre() == TGenreBroche::alim; }
    // Whether the pin belongs to the electrical class.
    bool DansClasse(TTypeBrocheN Tn) const;

    bool PointSur(TPoint Pg) const { return Pos == Pg; }
    // Within Accro / 2 of the connection point, or of the pin line when SurTrait.
    bool PointSur(TPoint Pg, double Accro, bool SurTrait) const;

    void AddPolice(QStringList& AListePolice) const;
    bool RemplacerPoliceAbs(const QString& ANewPolice);
    // 1 names, 2 name fonts, 3 numbers, 4 number fonts, 5 kinds, 6 directions.
    void Permuter(int AIndex, TBroche& ABroPer);
    bool Repeter(const TBroche& New, TRepeatBr& Rbr) const;

    QString TexteInfo(bool APosition) const;
    // 1 number and name, 2 "Broche ..." for lists, 3 number and name for menus.
    QString TexteInfo(int ACode) const;

private:
    // The pin at APos with AData, or unchanged when it throws.
    void Poser(TPoint APos, const TDonneesBroche& AData);
    static TSens SensTourne(TSens ASens, int ANbRotation90);
    static void DecalerSelon(TPoint& APos, TSens ASens, int ADecalage);

    PFormeBroche m_forme;
};

// Two facing pins of one symbol (not owned).
class T2Broche : public TObjet {
public:
    TBroche* B1 = nullptr;
    TBroche* B2 = nullptr;
};

// The pins of a symbol; the symbol frees them.
class TListBro : public TListObjetV {
public:
    TBroche* Broche(int AIndex) const { return Item<TBroche>(AIndex); }

    // Stable orders by the connection point's X, by its Y.
    void ClasserDeGaucheADroite();
    void ClasserDeBasEnHaut();
    TBroche* LaPlusAGauche() const;
    TBroche* LaPlusBasse() const;
    // 1 by number, 2 by name; integers compare as integers, other texts as references.
    void TrierSelonOrdre(int ACode);
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha) override { TrierSelonOrdre(ACode); }
    TBroche* ChangerBrocheNumero(const QString& Old, const QString& New);
    bool NumeroEnDouble(const TBroche* Bx) const;
    void AffecterNoeud(const QString& ANoeud);
    void ModifierNoeud(TTypeBrocheN Tn, const QString& Noeud);
    void ModifierSondeD();
    bool HasBrocheLongueurNulle() const;
    bool TouteMemeSens() const;
    bool HasBrochePrioritaire(TBroche*& AB) const;
    void CompterSortie(int& A, int& SDCO, int& SD, int& ED, int& SDCO_cmos, int& SD_cmos, int& ED_cmos, int& SDCO_ttl,
                       int& SD_ttl, int& ED_ttl, int& Br_SondeD) const;
    int NbSortie() const;
    int NbSortieD() const;
    int NbESSansTechnologie() const;
    int NbSansTypeE() const;
    int NbAnalogique() const;
    int NbSondeD() const;

private:
    template <typename Test>
    int Compter(Test test) const;
};

// A small glyph beside a pin; Pos is its top-left corner.
class TMiniDessin : public TAvecPosition {
public:
    TMicroDessin Dessin = mdTexte;
    TPoint Taille;
    TexteCompact Text;
    // Written to files, never read back nor copied.
    int Gr = 0;
    int Fo = 0;

    TMiniDessin() = default;
    TMiniDessin(TMicroDessin ADessin, TPoint APos, TPoint ATaille, const QString& AText);
    explicit TMiniDessin(const QString& LigneFichier);
    explicit TMiniDessin(const ChampsLigne& AChamps);

    QString EcrireFichier() const;

    void Assign(const TAncetre& Source) override;
    TMiniDessin* Dupliquer() const override;
    void Agrandir(double Coef, bool Plus, TDirHV ADirHV) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Tourner(TPoint Paxe, int Angle) override;

    // The width of a text glyph in model units, measured on the canvas.
    int Taille_X(Canvas& ACanvas) const;
    void CalculerTaille(TTaille& ATaille) const;
    void Centrer(int RXmin, int RYmin, int RXmax, int RYmax);
    QString TexteInfo() const;
};

// The name of a glyph kind: "Texte", "Trigger"...
QString TexteMicroDessin(TMicroDessin ADessin);
// "haut", "bas", "droite", "gauche" (the last two exchanged when AInverse), "centré".
QString TexteSens(TSens ASens, bool AInverse);
QString TexteTypeBrocheT(TTypeBrocheT AType);
QString TextePrioriteBroche(TTypeBrocheP AType);
QString TexteTypeBrocheF(TTypeBrocheF AType);
QString TexteTypeBrocheE(TTypeBrocheE AType);
