#pragma once
// A footprint (TComposant) and its pads (TPastille), as the layout program of
// the family defines them: pads with their layers and hole, outline strokes,
// arcs, filled zones, texts and four fields. The schematic reads footprints
// from their files (composantfichier.cpp), previews them turned and centred,
// and checks a symbol's pins against the pads by number; it never edits one.

#include "core/model/objects/arc.h"
#include "core/model/objects/avecposition.h"
#include "core/model/objects/contour.h"
#include "core/model/objects/listobjet.h"
#include "core/model/objects/listtexte.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

struct TVersionLogiciel;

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
inline constexpr TSetFace MasqueSetFace = 0x3F;
constexpr TSetFace FaceDans(TFace f)
{
    return static_cast<TSetFace>(1u << f);
}
constexpr bool FaceDansSet(TFace f, TSetFace s)
{
    return (s & FaceDans(f)) != 0;
}

enum TStateRoutage : std::uint8_t { srNone, srFait };
template <> struct NombreValeurs<TStateRoutage> { static constexpr int valeur = 2; };
enum TPGerber : std::uint8_t { gNone, gFreinT1, gFreinT2, gNoyee };
template <> struct NombreValeurs<TPGerber> { static constexpr int valeur = 4; };
enum TAMetal : std::uint8_t { mNone, m30_48, m35_56 };
template <> struct NombreValeurs<TAMetal> { static constexpr int valeur = 3; };
// Scoped: the symbols have their own special kinds with the same first name.
enum class TSpecialPN : std::uint8_t { sNone, sStrap, sTraver, sPastille, sTrouPer, sPlanM, sSegment, sTrouPos, sBordure };
template <> struct NombreValeurs<TSpecialPN> { static constexpr int valeur = 9; };

// The shapes whose height is their width.
bool FormeSymetrique(TForme f);
// The rectangles and rounded rectangles off-centre to one side.
bool FormeExcentree(TForme f);
// An off-centre shape after a quarter turn clockwise: left becomes top, right
// bottom, bottom left, top right. Other shapes stay.
TForme FormeTourneeQuart(TForme f);

// The size and shape of one pad layer or of the hole.
struct TDimPastille {
    int L = 0;
    int H = 0;
    TForme Forme = fRonde;

    friend bool operator==(const TDimPastille&, const TDimPastille&) = default;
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
    // A pad from its file line; raises EConvertError on a missing, non-numeric
    // or out-of-range field.
    explicit TPastille(const QString& S);

    QString EcrireFichier() const;

    void Assign(const TAncetre& Source) override;
    TPastille* Dupliquer() const override;
    // Mirrors the centre; off-centre shapes change side with it.
    void Miroir2D(TPoint Paxe, bool Hori) override;
    // Turns the centre; a quarter turn (or three) exchanges the widths and
    // heights, and off-centre shapes turn with the pad.
    void Tourner(TPoint Paxe, int Angle) override;

    bool IsCMSCu() const { return Face == FaceDans(fCu); }
    bool IsCMSCo() const { return Face == FaceDans(fCo); }
    bool IsCMS() const { return IsCMSCu() || IsCMSCo(); }
    // fCuCo for a through-hole pad, fCu or fCo for a surface-mounted one, else fNone.
    TFace FaceDessin() const;
    // The copper-side layer for fCu, and for both faces of a through-hole pad
    // whose sides are alike; the component-side layer otherwise.
    const TDimPastille& DimFace(TFace AFace) const;
    int DimXMax(TFace AFace) const;
    int DimYMax(TFace AFace) const;
    // Symmetric shapes get their height from their width; a pad alike on both
    // sides copies its copper layer to the component side.
    void SynchroniserDimension();
};

// The pads of one footprint in file order; the footprint frees them.
class TListPas : public TListObjetV {
public:
    TPastille* GetPastille(int AIndex) const { return Item<TPastille>(AIndex); }
};

// The four fields of a footprint, indexed 1 to 4; another index raises ERangeError.
class T4Champ {
public:
    TChamp& operator[](int AIndex);
    const TChamp& operator[](int AIndex) const;

private:
    std::array<TChamp, 4> m_champs;
};

// A footprint. It owns its five lists and every object in them.
class TComposant : public TVisible {
public:
    // The footprint's own miscellaneous record (the symbols have another).
    struct TDivers {
        int ID = 0;
        TFace Face = fCuCo;
        int ReserveI = 0;
        int Prix = 100;
        TSpecialPN Special = TSpecialPN::sNone;
        QString NomFichier;
        QString NomType;
        QString Designator;
        QString Fabriquant;
        QString Image;
        QString Commentaire;
        struct {
            int Orientation = 0;
            bool Miroir2D = false;
        } Trf;
        bool TexteVisible = true;
    };

    TPoint Origine;
    TListPossedee<TListContour> LCo;
    TListPossedee<TListPas> LPa;
    TListPossedee<TListArc> LAr;
    TListPossedee<TListObjetV> LZo;
    TListPossedee<TListTexte> LTe;
    T4Champ Champ;
    TDivers Divers;

    TComposant();
    TComposant(const TComposant&) = delete;
    TComposant& operator=(const TComposant&) = delete;

    // Frees every object of the five lists (the lists stay); with InitChamps
    // the fields, origin and record start again.
    void ClearFreeObjet(bool InitChamps = false);
    void InitChamp();
    // No object in any list.
    bool IsVide() const;

    // Field 1's text, " / ", field 2's; a via, wire link or drill hole adds its
    // number; with ACode 1 the file name follows.
    QString TexteInfo(int ACode) const;
    bool IsTraverse() const { return Divers.Special == TSpecialPN::sTraver; }
    bool IsStrap() const { return Divers.Special == TSpecialPN::sStrap; }
    bool IsTrouP() const { return Divers.Special == TSpecialPN::sTrouPer; }
    // The first pad in list order carrying the number; nullptr when none.
    TPastille* PastilleExiste(int Numero) const;

    void Deplacer(TPoint Dep) override;
    void Positionner(TPoint Pos);
    void Tourner(TPoint Paxe, int Angle) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    // Fields 2 to 4 one text line below the one before, under field 1.
    void PlacerChampSousChamp1();

    // Strokes' ends, the boxes of arcs, zones and texts and the pads' centres.
    void CalculerTailleCadre(TTaille& Taille) const;
    // Every pad's centre plus and minus its full width and height on that face.
    void CalculerTaillePa(TTaille& ATaille, TFace AFace) const;
    void CalculerTailleExact(TTaille& ATaille) const;
    // Centres the footprint in the rectangle; a footprint without any object
    // has no box and stays where it is.
    void Centrer(int RXmin, int RYmin, int RXmax, int RYmax, bool SurPas, bool TailleExact);
    // Fits the footprint into a control of W × H pixels, turning it first when
    // ATourner so that its long side follows the control's, and centres it:
    // the zoom in pixels per millimetre.
    double CentrerDansControle(int W, int H, bool ATourner, double AZoomSup);

    // Reading (composantfichier.cpp). LireFichier empties the footprint, reads
    // the file and raises EConvertError (with the line) or EInOutError.
    void LireFichier(const QString& FName);
    // The sections of the lines, empty lines dropped; a section not followed
    // by another marker line (a cut file) raises EConvertError.
    void Lire(const QStringList& SLSource);
    void LireDivers(const QString& S);
    void LireChamp(int AIndex, const QString& S);

    // Writing, in the layout program's format.
    void Ecrire(QStringList& SLResult) const;
    QString EcrireDivers() const;
    QString EcrireChamp(int AIndex) const;
    // The whole file: header, version lines, then Ecrire.
    QStringList LignesFichier(const TVersionLogiciel& V) const;
    // False, with the reason in `erreur`, when the file could not be written.
    bool EcrireFichier(const QString& FName, const TVersionLogiciel& V, QString* erreur = nullptr) const;
};

// The first line of a footprint file and its extension.
inline const QString EnTeteFichierComposant = QStringLiteral("<< Composant Plakoran >>");
inline const QString EditeurFichierComposant = QStringLiteral("Varnelis");
inline const QString ExtensionComposant = QStringLiteral(".cps");
