#pragma once
// Net labels: a name placed on a wire, drawn in one of nine shapes. The
// document (or a block) owns its labels in a TListLab and frees them.

#include "core/model/objects/jonction.h"

class ChampsLigne;
class LigneChamps;

enum TTypeLabel : std::uint8_t { la_sim, la_siD, la_siG, la_E_D, la_S_G, la_ESG, la_E_G, la_S_D, la_ESD };
template <> struct NombreValeurs<TTypeLabel> { static constexpr int valeur = 9; };

// "simple", "droite", "gauche", "entrée D", "sortie G", "E/S G", "entrée G",
// "sortie D", "E/S D"; empty outside the table.
QString TexteTypeLabel(TTypeLabel ATipe);

// The natural order of names: "N2" before "N10" (equal prefixes without regard
// to case sort by number), other names by the locale's order without case.
int ComparerNomNaturel(const QString& A, const QString& B);

class TLabele : public TCustomPFNoeud {
public:
    QString Text;
    TTypeLabel Tipe = la_sim;
    TPolice Police = PoliceDefaut;

    explicit TLabele(int AFolio = 0) : TCustomPFNoeud(AFolio) {}
    // On sheet 0, in the default font of height AHPolice.
    TLabele(TPoint APos, const QString& AText, TTypeLabel ATipe, int AHPolice);
    // Raises EConvertError on a bad or missing field; an unknown shape reads as simple.
    explicit TLabele(const QString& LigneFichier);
    explicit TLabele(const ChampsLigne& AChamps);

    void Lire(const QString& LigneFichier);
    void Lire(const ChampsLigne& AChamps);
    QString EcrireFichier() const;
    // The fields of its line, in the order EcrireFichier writes them.
    void EcrireChamps(LigneChamps& L) const;

    void Assign(const TAncetre& Source) override;
    TLabele* Dupliquer() const override;
    // The position, then the font height.
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;

    // The 500 × 500 square whose top-left corner is the position.
    void CalculerTaille(TTaille& Taille) const;
    QString TexteInfo() const;
};

class TListLab : public TListObjetAF {
public:
    TLabele* Label(int AIndex) const { return Item<TLabele>(AIndex); }

    // Texts are compared exactly, with case.
    bool LabelPresent(const QString& S) const;
    TLabele* LabelExiste(const QString& ALabel) const;
    // Clears LResult and collects every label of that text.
    bool LabelExiste(const QString& ALabel, TListObjet& LResult) const;
    int NombreLabelDeNom(const QString& ANom) const;
    // A label of sheet Fe exactly at Pg; nil when none.
    TLabele* PointSurLabel(TPoint Pg, int Fe) const;
    // Code 1 sorts by text, in natural order with taAlphaN; other codes keep the order.
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha) override;
};
