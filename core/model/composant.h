#pragma once
// The footprint side of the pin check: a footprint (TComposant) and its pads
// (TPastille). Only what the schematic needs today is here: the pads with their
// numbers and layers, owned by the footprint, and the search of a pad by number.
// The footprint file, its drawing and its extents come with the footprint
// browser.

#include "core/model/avecposition.h"
#include "core/model/listobjet.h"

#include <cstdint>

enum TForme : std::uint8_t {
    fRonde, fRect, fRA, fCarre, fEli, fHexa, fOcto,
    fExcReG, fExcReD, fExcReB, fExcReH, fExcRaG, fExcRaD, fExcRaB, fExcRaH,
    fFreinT1, fFreinT2, FIgnore
};
template <> struct NombreValeurs<TForme> { static constexpr int valeur = 18; };

enum TFace : std::uint8_t { fCu, fCo, fIm, fCuCo, fMixte, fNone };
template <> struct NombreValeurs<TFace> { static constexpr int valeur = 6; };
// A set of faces, bit n for the face of ordinal n: 1 copper side, 2 component
// side, 3 through-hole.
using TSetFace = std::uint8_t;

enum TStateRoutage : std::uint8_t { srNone, srFait };
enum TPGerber : std::uint8_t { gNone, gFreinT1, gFreinT2, gNoyee };
enum TAMetal : std::uint8_t { mNone, m30_48, m35_56 };

// The size and shape of one pad layer or of the hole.
struct TDimPastille {
    int L = 0;
    int H = 0;
    TForme Forme = fRonde;
};

struct TPAutre {
    TAMetal Metal = mNone;
    int Largeur = 0;
};

// A pad of a footprint; Pos is its centre.
class TPastille : public TAvecPosition {
public:
    int Numero = 0;
    int Reseau = 0;
    TStateRoutage StateR = srNone;
    QString Nom;
    TGenreBroche Genre = TGenreBroche::simpl;
    TSetFace Face = 0;
    bool FaceIdem = false;
    TDimPastille DimCu;
    TDimPastille DimCo;
    TDimPastille DimTP;
    TPGerber Gerber = gNone;
    int DGerber = 0;
    TPAutre Autre;
    // Highlight colour; not stored.
    TColor ColorBril = 0;

    TPastille() = default;
    TPastille(TPoint APos, int ANumero);

    void Assign(const TAncetre& Source) override;
    TPastille* Dupliquer() const override;
};

// The pads of one footprint in file order; the footprint frees them.
class TListPas : public TListObjetV {
public:
    TPastille* GetPastille(int AIndex) const { return Item<TPastille>(AIndex); }
};

// A footprint. It owns its pads.
class TComposant : public TVisible {
public:
    TPoint Origine;
    TListPossedee<TListPas> LPa;

    TComposant() = default;
    TComposant(const TComposant&) = delete;
    TComposant& operator=(const TComposant&) = delete;

    // Frees every pad; the list stays.
    void ClearFreeObjet();
    // The first pad in list order carrying the number; nullptr when none.
    TPastille* PastilleExiste(int Numero) const;

    void Deplacer(TPoint Dep) override;
};
