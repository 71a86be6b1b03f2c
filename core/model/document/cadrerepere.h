#pragma once
// One border of a sheet's reference frame: the horizontal border owns the top
// and bottom bands, the vertical border the left and right ones. A band is cut
// into cells labelled by letters or digits. The border keeps its settings; the
// sheet's frame generator (TFolio::CalculerCadreRepere) fills LDst with the
// lines and LTex with the labels, which the border owns and frees.

#include "core/model/objects/ancetre.h"
#include "core/model/objects/listobjetaf.h"

enum TTipeSensCadre : std::uint8_t { sCroissant, sDecroissant };
template <> struct NombreValeurs<TTipeSensCadre> { static constexpr int valeur = 2; };
enum TTipeRepereCadre : std::uint8_t { tChiffre, tLettre };
template <> struct NombreValeurs<TTipeRepereCadre> { static constexpr int valeur = 2; };

// The largest size, margin or frame a sheet's file may give, in hundredths
// of a millimetre: 100 m, a hundred times the largest paper, so that a page's
// sizes added to its margins and frame stay far within the coordinates.
inline constexpr int TailleFeuilleMax = 10000000;

// The smallest cell along a band: smaller values from a file or a dialog would
// only flood the sheet with ticks and labels.
inline constexpr int DimACadreMinimum = 100;
// The most cells a band gets, whatever page size a damaged sheet claims.
inline constexpr int CellulesCadreMax = 2000;

// "Croissant", "Decroissant".
QString TexteSensRepere(TTipeSensCadre ASens);
// "Chiffre(0,1,2...)" or "Chiffre(1,2,3...)", "Lettre".
QString TexteTypeRepere(TTipeRepereCadre ARepere, bool ADebuterA0);

class TCadreRepere : public TAncetre {
public:
    bool V1 = true;
    bool V2 = true;
    int Largeur = 500;
    int DimA = 1300;
    TTipeSensCadre Sens = sCroissant;
    TTipeRepereCadre Repere = tChiffre;
    TPolice Police;
    TTraitStyle Style;
    bool DebuterA0 = false;
    TListPossedee<TListObjetAF> LTex;
    TListPossedee<TListObjetAF> LDst;
    int Debut = 0;
    int Fin = 0;

    explicit TCadreRepere(TTipeRepereCadre ARepere);
    TCadreRepere(const TCadreRepere&) = delete;
    TCadreRepere& operator=(const TCadreRepere&) = delete;

    // The defaults, with the labels of ARepere.
    void Initialiser(TTipeRepereCadre ARepere);
    // Frees the generated labels and lines.
    void Effacer();

    QString EcrireFichier() const;
    // Raises EConvertError on a bad or missing field. A line without the fill
    // colour or the digits' start (older lines) keeps their defaults; a cell size
    // below DimACadreMinimum becomes that minimum; an unknown direction or label
    // kind keeps the border's own.
    void Lire(const QString& LigneFichier);

    // Every setting and Debut, Fin; not the generated objects.
    void Assign(const TAncetre& Source) override;

    QString TexteInfo() const;
    QString TexteInfo1() const;

    // The cell size the generator and the grid references use.
    int PasCellule() const;
    // The label of cell i (1 for the first cell).
    QString TexteCellule(int i) const;
    // The label of the cell under a coordinate along the band, from the last generation.
    QString TexteSous(int ACoordonnee) const;
};
