#pragma once
// A component symbol placed on a sheet, and the in-memory form of a library
// symbol file. One class carries everything a symbol has: its drawing, pins,
// glyphs, free texts and gates, eight text fields, miscellaneous data, the
// simulator template and parameters, cross references and contacts, product
// and manufacturer references, links, a version stamp, cabinet-view data and an
// optional SVG picture. The symbol owns its thirteen lists, every object in
// them and the picture; the lists are described once, in the table of
// symbolelistes.h. All coordinates are absolute model coordinates.
//
// The operations are spread over several source files by theme: life cycle,
// geometry and fields (symbole.cpp), gates (porte.cpp), cross references and
// symbol data (symbolereference.cpp, symboledonnees.cpp), texts
// (symboletexte.cpp), body and files (symbolefichier.cpp), cable symbols and
// terminal names (cable.cpp), queries, colours and fonts (symbolerequetes.cpp).

#include "core/model/objects/arc.h"
#include "core/model/objects/avecfolio.h"
#include "core/model/objects/contour.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/listobjetaf.h"
#include "core/model/objects/listtexte.h"
#include "core/model/symbols/broche.h"
#include "core/model/symbols/cable.h"
#include "core/model/symbols/formecontours.h"
#include "core/model/symbols/porte.h"
#include "core/model/symbols/symboledonnees.h"
#include "core/model/symbols/symbolereference.h"
#include "core/model/symbols/symbolerequetes.h"
#include "core/model/symbols/symboletexte.h"
#include "core/platform/checked.h"

#include <QByteArray>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>

class SortieLignes;
class SectionsBloc;
class SourceLignes;
class TComposant;
class TFilBus;
class TListFBu;
class TZoneDessin;
struct TVersionLogiciel;

// The special kinds of symbols. Stored by ordinal: never reorder.
enum TSpecialQV : std::uint8_t {
    sNone, sBorne, sSondeU, sSondeI, sInitC, sAlimCMOS, sAlimTTL, sSondeD, sStimuliV, sStimuliI,
    sVI_00, sVI_01, sVI_02, sVI_03, sVI_04, sVI_05, sVI_06, sVI_07,
    sVi_08, sVi_09, sVi_10, sVi_11, sVi_12, sVi_13, sVi_14, sVi_15, sVi_16, sVi_17, sVi_18, sVi_19,
    sVi_20, sVi_21, sVi_22, sVi_23, sVi_24, sVi_25, sVi_26, sVi_27, sVi_28, sVi_29, sVi_30,
    sVI_31,
    sVi_32, sVi_33, sVi_34, sVi_35, sVi_36, sVi_37, sVi_38, sVi_39, sVi_40, sVi_41, sVi_42, sVi_43,
    sVi_44, sVi_45, sVi_46, sVi_47, sVi_48, sVi_49, sVi_50, sVi_51, sVi_52, sVi_53, sVi_54, sVi_55,
    sVi_56, sVi_57, sVi_58, sVi_59, sVi_60, sVi_61, sVi_62, sVi_63, sVi_64, sVi_65, sVi_66, sVi_67,
    sVi_68, sVi_69, sVi_70,
    sCI_QV, sCable, sVueArmoire, sEntreeSortie
};
template <> struct NombreValeurs<TSpecialQV> { static constexpr int valeur = 85; };

// "Néant", "Borne (=court circuit)"... and "IVnn - label" for the virtual instruments.
QString TexteSpecialQV(TSpecialQV ASpecial);

// How the cabinet view shows a symbol; never stored.
enum TModeVisuVueArmoire : std::uint8_t { mvaSchema, mvaArmoire, mvaSchemaEtArmoire };

// Texts first, then the numbers, then the one-byte members together: no
// padding between them in an object every symbol holds.
struct TDivers {
    TDossierFichier Fichier;
    TexteCompact Commentaire;
    TexteCompact Designator;
    int Prix = 100;
    // 0-based index of the gate whose numbers the pins carry.
    int PorteActive = 0;
    // Size class: 4 normally, doubled or halved by scaling.
    int Taille = 4;
    // Accumulated rotation in degrees.
    int Orientation = 0;
    bool AfficherNumeroBroche = true;
    bool AfficherNomBroche = true;
    bool AfficherBrocheAlim = true;
    TSpecialQV Special = sNone;
    TModeVisuVueArmoire ModeVisuVueArmoire = mvaSchema;
};

// The SVG picture of a symbol: its text, kept as the lines read from the body.
// The renderers build their drawing from Contenu().
class SvgPicture {
public:
    QStringList Lignes;

    void Assign(const SvgPicture& Source) { Lignes = Source.Lignes; }
    QByteArray Contenu() const { return Lignes.join(QLatin1Char('\n')).toUtf8(); }
};

struct TImageSVG {
    bool Present = false;
    TPoint Pos;
    int L = 0;
    int H = 0;
    bool Visible = true;
    bool Prop_Garder = true;
    double Prop_Ori = 1.0;
    TexteCompact Fichier;
    // The picture, owned by the symbol; absent until created.
    std::unique_ptr<SvgPicture> SVG;
};

// "Présent: oui, Visible: oui, Pos.: [x, y], Taille: L x H mm, ...".
QString TexteImageSVG(const TImageSVG& AImageSVG);

// The eight text fields, indexed 1 to 8; another index raises ERangeError.
class T8Champ {
public:
    // Inline: the readers and the drawing take the fields many times a symbol.
    TChamp& operator[](int AIndex)
    {
        if (AIndex < 1 || AIndex > 8)
            VerifierIndex(static_cast<std::int64_t>(AIndex) - 1, 8);
        return m_champs[static_cast<std::size_t>(AIndex - 1)];
    }
    const TChamp& operator[](int AIndex) const
    {
        if (AIndex < 1 || AIndex > 8)
            VerifierIndex(static_cast<std::int64_t>(AIndex) - 1, 8);
        return m_champs[static_cast<std::size_t>(AIndex - 1)];
    }

private:
    std::array<TChamp, 8> m_champs;
};

// Flags of ChercherRemplacer.
enum TReplaceFlag : int { rfReplaceAll = 1, rfIgnoreCase = 2 };

class TSymbole : public TAvecFolio {
public:
    TPoint Origine;

private:
    // The cabinet-view location's height while no record is held: here, in
    // what would be padding after the origin (see m_places).
    int m_hautLocalisation = VueArmoireParDefaut().Localisation.Police->Haut;

public:
    TListBro LBr;
    T8Champ Champ;
    TDivers Divers;
    TexteCompact ChaineZendral;
    TVersionSymbole Version;

private:
    struct Liens {
        TParamRefConstr RefConstr;
        TLienExterne LienExterne;
    };

public:
    // What few symbols hold: the lists besides the outline and the pins, the
    // picture, the maker references and links, and the cross-reference and
    // cabinet-view records that differ from a new symbol's. A document holds
    // many symbols made of an outline, pins and fields alone: all of this in
    // one record, made by the first change that needs it (Rares()), keeps
    // each of them under the pool's next smaller size. Reading a symbol
    // without it sees empty lists and no picture, and makes nothing; the
    // geometry moves nothing there either, so the place of a picture that is
    // not present stays (0, 0) until the record is made.
    struct DonneesRares {
        TListArc LAr;
        TListCourbe LCb;
        TListObjetV LZo;
        TListObjetV LFs;
        TListObjetV LMd;
        TListTexte LTe;
        TListObjet LPo;
        TListObjet LWi;
        TListRefCroise LRe;
        TListObjet LCt;
        TListNewProduitData LPd;
        TImageSVG ImageSVG;
        std::unique_ptr<Liens> LiensPropres;
        std::unique_ptr<TParamRefCroise> RefCroise;
        std::unique_ptr<TVueArmoire> VueArmoire;
    };
    // The record, made (empty) when the symbol has none; for a change.
    DonneesRares& Rares();
    bool HasRares() const { return m_rares != nullptr; }
    // The record to read: an empty one when the symbol has none.
    const DonneesRares& RaresLues() const { return m_rares ? *m_rares : RaresVides(); }
    // The lists and the picture, to read: those of an empty record when the
    // symbol has none. A change goes through Rares().
    const TListArc& LAr() const { return RaresLues().LAr; }
    const TListCourbe& LCb() const { return RaresLues().LCb; }
    const TListObjetV& LZo() const { return RaresLues().LZo; }
    const TListObjetV& LFs() const { return RaresLues().LFs; }
    const TListObjetV& LMd() const { return RaresLues().LMd; }
    const TListTexte& LTe() const { return RaresLues().LTe; }
    const TListObjet& LPo() const { return RaresLues().LPo; }
    const TListObjet& LWi() const { return RaresLues().LWi; }
    const TListRefCroise& LRe() const { return RaresLues().LRe; }
    const TListObjet& LCt() const { return RaresLues().LCt; }
    const TListNewProduitData& LPd() const { return RaresLues().LPd; }
    const TImageSVG& ImageSVG() const { return RaresLues().ImageSVG; }

    TSymbole();
    ~TSymbole() override;
    // A new symbol about to read the block ASource. The defaults a new
    // symbol starts with are left out when the block holds every section
    // that sets them (each such section is read whole or the reading fails,
    // so they would only be overwritten); otherwise it starts as TSymbole().
    static std::unique_ptr<TSymbole> PourLecture(const SectionsBloc& ASource);

    // The maker references and the links: empty records for most symbols,
    // so they are held apart and made on the first access that may change
    // them. Reading through a const symbol makes nothing.
    const TParamRefConstr& RefConstr() const;
    TParamRefConstr& RefConstr();
    const TLienExterne& LienExterne() const;
    TLienExterne& LienExterne();
    bool HasRefConstrOuLien() const { return m_rares && m_rares->LiensPropres; }

    // The cross-reference settings and the cabinet-view data: nearly every
    // symbol keeps those a new symbol starts with, so they are held apart
    // only once one differs. The table's place, the location's place and the
    // location's height change with every move, turn, mirror or scaling of
    // the symbol: while the rest is the initial one, the symbol holds them
    // itself (Places), so that geometry never makes a record. Reading gives
    // the whole record (a copy) and never makes one; the Modifiable forms
    // make it (as the initial one, at the symbol's places) for a change, and
    // the setters keep it apart only when it differs from the initial one by
    // more than its places.
    TParamRefCroise RefCroise() const;
    TParamRefCroise& RefCroiseModifiable();
    void SetRefCroise(const TParamRefCroise& ARefCroise);
    TVueArmoire VueArmoire() const;
    TVueArmoire& VueArmoireModifiable();
    void SetVueArmoire(const TVueArmoire& AVueArmoire);
    // The records without a copy, for the many questions that need no place:
    // their places are the symbol's only when it holds a record.
    const TParamRefCroise& RefCroiseHorsPlace() const
    {
        const TParamRefCroise* rc = RefCroisePropre();
        return rc ? *rc : RefCroiseParDefaut();
    }
    const TVueArmoire& VueArmoireHorsPlaces() const
    {
        const TVueArmoire* va = VueArmoirePropre();
        return va ? *va : VueArmoireParDefaut();
    }
    // Changes a copy and keeps it as by the setter.
    template <class F> void ModifierRefCroise(F&& AModif)
    {
        TParamRefCroise rc = RefCroise();
        AModif(rc);
        SetRefCroise(rc);
    }
    template <class F> void ModifierVueArmoire(F&& AModif)
    {
        TVueArmoire va = VueArmoire();
        AModif(va);
        SetVueArmoire(va);
    }
    bool HasRefCroiseOuVueArmoirePropres() const { return RefCroisePropre() || VueArmoirePropre(); }
    // The values a new symbol starts with, made once.
    static const TParamRefCroise& RefCroiseParDefaut();
    static const TVueArmoire& VueArmoireParDefaut();
    TSymbole(const TSymbole&) = delete;
    TSymbole& operator=(const TSymbole&) = delete;

    // The sheet; setting it moves the free texts to the same sheet.
    void SetFolio(int AFolio);

    // The outline: strokes shared with every symbol that draws the same
    // (see formecontours.h), given as contours at the symbol's place. A
    // change makes an outline of the symbol's own, so that no other symbol
    // changes with it.
    class VueContours {
    public:
        class iterator {
        public:
            using value_type = TContour;
            using difference_type = std::ptrdiff_t;
            iterator() = default;
            iterator(const TFormeContours* AForme, TPoint ATranslation, int AIndex)
                : m_forme(AForme), m_translation(ATranslation), m_index(AIndex)
            {
            }
            TContour operator*() const { return m_forme->Contour(m_index, m_translation); }
            iterator& operator++()
            {
                ++m_index;
                return *this;
            }
            iterator operator++(int)
            {
                iterator i = *this;
                ++m_index;
                return i;
            }
            friend bool operator==(const iterator& a, const iterator& b) { return a.m_index == b.m_index; }

        private:
            const TFormeContours* m_forme = nullptr;
            TPoint m_translation;
            int m_index = 0;
        };
        VueContours(const TFormeContours* AForme, TPoint ATranslation) : m_forme(AForme), m_translation(ATranslation) {}
        iterator begin() const { return {m_forme, m_translation, 0}; }
        iterator end() const { return {m_forme, m_translation, Count()}; }
        int Count() const { return m_forme ? m_forme->Count() : 0; }
        bool IsVide() const { return Count() == 0; }
        bool IsNotVide() const { return Count() > 0; }
        // The contour at AIndex; a bad index raises ERangeError.
        TContour operator[](int AIndex) const;

    private:
        const TFormeContours* m_forme;
        TPoint m_translation;
    };
    VueContours Contours() const { return {m_contours.get(), m_translationContours}; }
    // Appends to ACible copies of the contours, owned by its owner.
    void ContoursDans(TListContour& ACible) const;
    // The outline becomes copies of AContours (which keep their owner),
    // shared with the symbols that draw the same.
    void DefinirContours(const TListContour& AContours);
    // The same from strokes where they lie.
    void DefinirTraits(std::vector<TTraitForme> ATraits);
    void AjouterContour(const TContour& AContour);
    void ViderContours() { m_contours.reset(); }
    bool HasContoursLigne() const { return m_contours != nullptr; }
    // The box of the strokes' ends at the symbol's place; only with strokes.
    TTaille BoiteContours() const;
    // Changes the contours as a list of the symbol's own, then keeps them.
    template <class F> void ModifierContours(F&& AModif)
    {
        TListPossedee<TListContour> contours;
        ContoursDans(contours);
        AModif(static_cast<TListContour&>(contours));
        DefinirContours(contours);
    }
    // Whether the two symbols hold one outline, not two equal ones.
    bool PartageContoursAvec(const TSymbole& S) const { return m_contours && m_contours == S.m_contours; }

    // Life cycle and copies.
    void ClearFreeObjet(bool AInitChamp);
    // Empties the lists without freeing their objects.
    void Clear();
    void InitChamps();
    void InitImageSVG();
    void CreerImageSVG();
    TSymbole* Dupliquer() const override;
    // Appends copies of the objects to Cible's lists and gives it the rest.
    // When a copy throws halfway, the copies made are freed and Cible's lists
    // are as they were.
    void DupliquerDans(TSymbole& Cible) const;
    // Sheet, fields, origin and every record; no list, no picture.
    void AssignAutre(const TAncetre& ASource);
    void AssignImageSVG(const TSymbole& SSource);
    void AssignCarac(const TSymbole& SSource);
    bool IsVide() const;
    bool IsVide_Taille(bool AAvecBroche) const;
    bool HasImageSVGVisible() const;

    // Geometry.
    void Deplacer(TPoint Dep) override;
    void Positionner(TPoint ANewPosition);
    void DeplacerSelonTaille();
    void Tourner(TPoint Paxe, int Angle) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Agrandir(double Coef, bool Plus, TDirHV ADirHV) override;
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    // Whether P lies within ATolerance of a stroke, an arc, a curve or the
    // edge of a zone of the drawing (pins and texts aside).
    bool PointSurDessin(TPoint P, double ATolerance) const;
    void CalculerTaille(TTaille& ATaille, bool AAvecBroche) const;
    TTaille TailleBroche() const;
    TTaille TailleArmoire() const;
    bool CalculerTaille_Contour(TTaille& ATaille) const;
    void CalculerTaille_AvecTabRefC(TTaille& ATaille) const;
    TPoint Centre() const;
    TPoint CentreBroche() const;
    int Largeur(bool AAvecBroche) const;
    TPoint DecalageOrigine(bool AAvecBroche) const;
    void Centrer(int RXmin, int RYmin, int RXmax, int RYmax);
    void Centrer_AvecTabRefC(int RXmin, int RYmin, int RXmax, int RYmax);
    void InitialiserGroupe();
    void DeplacerGroupe(int AGroupe, TPoint ADep);

    // Fields.
    QString Nom() const { return Champ[1].Text; }
    void PlacerChampSousChamp1(bool ATraiteInvisible);
    void PlacerChampDessous();
    void MasquerChampVide();
    void AfficherChampNonVide();
    void VerifierChamp();
    void MasquerChamp();
    int DernierChampVisible() const;
    int TailleChampX(int AIndex) const;
    void RenommerEx();
    bool IsPrisEnCompte() const;
    // AFlags: rfReplaceAll, rfIgnoreCase.
    void ChercherRemplacer(const QString& AOldPattern, const QString& ANewPattern, int AFlags);

    // Body and files.
    // Reads a body; returns false when the body has no end marker (its last
    // section is then read to the end of the source). A bad line raises
    // EConvertError naming the section and the line.
    bool Lire(const QStringList& SLSource);
    // The same over the lines of a block as read (the bytes of a document).
    bool Lire(const SourceLignes& SLSource);
    bool Lire(const SectionsBloc& SLSource);
    void Ecrire(QStringList& SLResult) const;
    void Ecrire(SortieLignes& SLResult) const;
    // Raises EInOutError when the file cannot be read, EConvertError (with the
    // file name) on a bad line; a body without end marker is read and reported.
    void LireFichier(const QString& AFileName);
    // False, with a warning shown, when the file could not be written; false
    // without more when the file is write-protected and the user, asked, says No.
    bool EcrireFichier(const QString& AFileName, const TVersionLogiciel& V);
    bool EcrireFichierDepuisSymbole(const QString& AFileName, const TVersionLogiciel& V) const;
    void AffecterPathName(const QString& FullPathName);
    QString PathName() const;
    QString FileName() const { return PathName(); }
    void VerifierDivers();

    // Gates.
    bool HasPorte() const { return LPo().IsNotVide(); }
    int NbPorte() const;
    TPorte* Porte(int AIndex) const;
    void ChangerPorte(int ANewPorte);
    QString TextePorte(int AIndex) const;
    QString TextePorteActive() const;

    // Cross references.
    bool IsMaitre() const { return RefCroiseHorsPlace().Nature == nMaitre; }
    bool IsEsclave() const { return RefCroiseHorsPlace().Nature == nEsclave; }
    bool IsMaitreOrEsclave() const { return IsMaitre() || IsEsclave(); }
    bool IsNiMaitreNiEsclave() const { return !IsMaitreOrEsclave(); }
    void InitRefC_Complet();
    void InitRefC_SupLien();
    void AffecterNbX();
    void PositionnerRefC();
    void PlacerRefCroiseSousChampVisible();
    void ModifierPositionHRefC(TAffRefCroise AffRefCroise);
    bool PathMaitre() const;
    bool PathEsclave() const;
    bool PathRefCroise() const { return PathMaitre() || PathEsclave(); }
    bool IsFuturMaitre() const;
    bool IsFuturEsclave() const;
    bool LiaisonMaitreEsclave(const TSymbole& S) const;
    bool LiaisonMemeRefCroise(const TSymbole& S) const;
    bool LiaisonMaitreValide(const TSymbole& Se, QString& AInfo) const;
    int RefCroiseLibre(const QString& APathName) const;
    int NbRefCroisePlace() const;
    bool HasRefCroisePlace() const { return NbRefCroisePlace() > 0; }
    int NbRefCroiseLibre() const;
    int NbContact() const;
    int NbContactPlace() const;
    int NbContactLibre() const;
    bool HasContactPlace() const { return NbContactPlace() > 0; }
    bool HasRefCroiseIdem() const;
    bool MaitreSurFolio(const TSetFolio& ASetFolio) const;
    bool RefCroiseSurFolio() const;
    void ActualiserRefCPourInfo();

    // Products.
    TNewProduitData* GetProduitData(int AIndex) const;
    void SetProduitData(int AIndex, TNewProduitData* Pd);
    TProduitDataChamp ProduitDataChamp(int AIndex) const;
    TProduitState ProduitState(int AIndex) const;
    int NbProduitCorrects() const;
    int NbProduitNonCorrects() const;
    bool HasProduit() const { return LPd().IsNotVide(); }
    bool ProduitVide() const { return LPd().IsVide(); }
    bool ProduitVide(int AIndex) const;
    bool ProduitClasseValide(int AIndex, const QStringList& AListClasse) const;
    bool ProduitClasseValide(const QStringList& AListClasse) const;
    void AjouterUnProduit();
    void AjouterUnProduit(const QString& AClasse, const QString& ACode);
    void SupprimerProduitNonCorrect();

    // Simulator.
    bool IsSimulable_Zendral(QString& Info) const;
    // The simulator line: the template with each "%" parameter replaced, in
    // list order, inside what the earlier ones gave, then "<nom>" and
    // "<valeur>". False, with an empty line, when it would grow beyond
    // LongueurMaxLigneZendral: parameters that name each other double it.
    bool ParamZendral(QString& AResultat) const;
    // The same, empty when refused.
    QString ParamZendral() const;
    // The longest line the symbol may give: FacteurLigneZendral times what it
    // holds (template, values, name and value), never below LigneZendralMin.
    qsizetype LongueurMaxLigneZendral() const;
    static constexpr qsizetype LigneZendralMin = 4096;
    static constexpr qsizetype FacteurLigneZendral = 16;
    // The values of the model-card parameters (ParamCarteModele), in list
    // order, each on one line; blank ones left out.
    QStringList CartesModele() const;
    bool HasParamForZendral() const;
    int NbBrocheTypeHorsSimu() const;
    bool IsDansIndex() const;

    // Version stamp and cabinet view.
    void Version_MAJ(const QString& ALibrairie, int AVersion);
    void ModifierLocalisation();
    bool HasVueArmoire() const;
    bool HasVueArmoire_Fichier() const;
    bool HasVueArmoire_Taille() const;
    bool HasMarge() const;
    void Rectangle(int AX_100mm, int AY_100mm, bool AFondSymbole);
    void ArmoireRectangle(int AX, int AY) { Rectangle(AX, AY, true); }
    void ArmoireRectangleArrondi(int AX, int AY, int ARayon, int APas, bool ARemplirInterieur);
    void ArmoireOrigine();

    // Texts.
    QString TexteTransfertPN() const;
    QString TexteBrocheTransfertPN(const TBroche& B) const;
    QString TexteTransfertCalay(bool EmpCMS) const;
    QString TexteInfo_sansGNF(int ACode) const;
    QString TexteDivers() const;
    QString TexteChamp(int AIndex) const;
    QString TexteSpecial() const;
    QString TexteVersion() const;
    QString TexteInfo_MEF() const;
    QString TexteProduitData(int AIndex) const;
    QString TexteTaille(TPoint& ADim) const;
    QString TexteNumBroche() const;
    QString TexteBrochePrioritaire() const;
    QString TexteVueArmoire() const;
    QString Quantite(int AIndexQte, TModeGroupement AModeGroupement) const;
    QString ComposerNom(int AIndice, const TOptionCNom& ACNom) const;

    // Cable symbols and terminal names.
    void DefinirSymboleCable(const TOptionSymboleCable& AOptionSymboleCable);
    void LirePosChampSymboleCable(T8ValeurDecalage& A8DecalageValeur) const;
    TErreurBorne IsBorneFR(const QString& ASeparateur, TDesignBorne& ADesignBorne) const;
    TErreurBorne IsBorneFR(TDesignBorne& ADesignBorne) const;
    TErreurBorne IsBorne(TDesignBorne& ADesignBorne, TPays APays) const;
    bool IsBorne(QString& ASeparateur) const;
    int NbEtage(const QString& ASeparateur) const;
    QString SeparateurBorne_String() const;
    int SeparateurBorne_Index() const;
    bool IsBorneH() const;
    bool IsBorneV() const;
    bool IsBorne(TPoint& A1, TPoint& A2, TPoint& A3, TPoint& A4) const;
    void RenommerBorne(TTypeIncrement AIncNomBornier, TTypeIncrement AIncNumBorne);
    bool AbrUserFR(QString& AbrUser, bool AUseSeparateurBorne, const QString& ASeparateurBorne) const;
    bool AbrFiltreValide(QString& Abr) const;
    bool AbrUserFRDansFiltre(const QStringList& AFiltre, const QString& ASeparateurBorne) const;
    bool DansFiltre(const QString& ANomBornier, const QString& ASeparateurBorne, int ABorneMin, int ABorneMax) const;
    bool DansFiltre(const QStringList& SLFiltreOUI, const QStringList& SLFiltreSauf) const;

    // Pins.
    bool HasBroche() const { return LBr.IsNotVide(); }
    bool BrocheVisible(const TBroche& B) const;
    bool PointSur(TPoint Pg) const { return PointSurBroche(Pg) != nullptr; }
    TBroche* PointSurBroche(TPoint Pg) const;
    TBroche* BrocheExiste(const QString& ANumero) const;
    bool BrocheExiste(const TBroche* B) const { return LBr.IsDansListe(B); }
    bool NumeroBrocheEnDouble(QString& Num) const;
    int NombreBrocheAlim() const;
    int NombreBrocheNomAlim() const;
    int BrocheNumeroMin() const;
    void TrierBrocheParNumero();
    void ChangerBrocheLongueur(int ANewLongueur);
    void ChangerBrocheGenre(TGenreBroche AGenre);
    void ChangerBrocheTypeF(TTypeBrocheF ATypeF);
    void ChangerBrocheTypeE(TTypeBrocheE ATypeE);
    void ChangerBrocheTypeT(TTypeBrocheT ATypeT);
    void ChangerBrochePoliceNom(const TPolice& APolice);
    void ChangerBrochePoliceNum(const TPolice& APolice);
    void ModifierPoliceBrocheNom(const TBroche& BModele, bool AvecOrientation);
    void ModifierPoliceBrocheNum(const TBroche& BModele, bool AvecOrientation);
    void ReplacerNomBroche();
    void ReplacerNumBroche();
    void ForcerOrientationPolice();
    // Appends new T2Broche objects, owned by the caller.
    void Chercher2BrFaceAFace(TListObjet& LResult) const;
    int NbBrocheNonAuPas(double Pas) const;
    double AccrochageBroche(TZoneUnite AZoneUnite, int& AIndexTabAccro) const;
    int NbBrochePrioritaire() const;
    bool HasBrochePrioritaire(TBroche*& AB) const { return LBr.HasBrochePrioritaire(AB); }
    TTypeBrocheT Technologie() const;
    bool IsAnalogique() const;
    int NbMiniDessinTexte() const;
    void ConvertirMdEnTexte_Un(TMiniDessin* AMd, TColor AColor);
    void ConvertirMdEnTexte_Tous(TColor AColor);
    bool EmpreinteValide(const TComposant& C, QStringList& SLResult) const;

    // Special kinds.
    bool IsAlim(TPoint& Pos) const;
    bool IsAlim() const;
    bool IsAlimGND() const;
    bool IsAlimCMOS() const { return Divers.Special == sAlimCMOS; }
    bool IsAlimTTL() const { return Divers.Special == sAlimTTL; }
    bool IsAlimContinue() const;
    bool IsCI() const;
    bool IsBorne() const { return Divers.Special == sBorne; }
    bool IsCable() const { return Divers.Special == sCable; }
    bool IsVueArmoire() const { return Divers.Special == sVueArmoire; }
    bool IsEntreeSortie() const { return Divers.Special == sEntreeSortie; }
    bool IsSpecial() const { return Divers.Special != sNone; }
    bool IsNotSpecial() const { return Divers.Special == sNone; }
    void ChangerSpecialCQ();
    bool HasContour() const;
    int NbContour() const;
    bool IsDessinComplexe() const { return NbContour() > 1000; }
    bool HasFond() const { return LFs().IsNotVide(); }
    bool IsDossierSouligne() const;

    // Colours, widths and styles.
    void ModifierColor(TColor ANewColor, bool Co, bool Ar, bool Cbe, bool Zo, bool TabRefC, bool Te);
    void ModifierColor(TColor ANewColor, bool AvecTexte);
    void ModifierColor_Arc(const TArc& AArc);
    void ModifierWidth(int ANewWidth);
    void ModifierWidth(int ANewWidth, bool Co, bool Ar, bool Cb, bool Zo);
    void ModifierContourStyle(TStyloStyle AStyle);
    void ModifierArcStyle(TArcStyle AStyle);
    void ModifierArcStyle_Trait(TStyloStyle AStyle);
    void ModifierBezierStyle(TStyloStyle AStyle);
    void ModifierZoneStyle_Trait(TStyloStyle AStyle);
    void ModifierZoneStyle_Interieur(TBrushStyle AStyle);
    void ModifierZoneCouleur_Trait(TColor AColor);
    void ModifierZoneCouleur_Interieur(TColor AColor);
    TColor Couleur() const;
    TColor CouleurFond() const;
    void AjouterFondSymbole(TColor AColor);
    void TransfererFondSymbole(TZoneDessin* Zo, bool ATous);
    void RetirerFondSymbole(TZoneDessin* Zo);
    void SupprimerTousFondSymbole();
    void ModifierCouleurFond(TColor ANewColor);
    bool ZoneDuFond(const TZoneDessin* Zo) const;

    // Fonts.
    void AddPolice(QStringList& AListePolice) const;
    bool RemplacerPoliceAbs(const QString& ANewPolice, QString& AInfo);
    void VerifierPoliceAbs();
    void VerifierTaillePolice();
    void VérifierTaillePolice() { VerifierTaillePolice(); }
    void ModifierPoliceAncienNomTardumex();

private:
    // The seven lists of what the symbol draws on the sheet besides its
    // outline; those of the rarely used record are null while it is absent.
    std::array<TListObjetV*, 7> ListesDessin();

    std::unique_ptr<DonneesRares> m_rares;
    static const DonneesRares& RaresVides();
    // The records held apart, or null.
    const TParamRefCroise* RefCroisePropre() const { return m_rares ? m_rares->RefCroise.get() : nullptr; }
    const TVueArmoire* VueArmoirePropre() const { return m_rares ? m_rares->VueArmoire.get() : nullptr; }
    // The record's copy of ASource's, without its lists; null without one.
    static std::unique_ptr<DonneesRares> CopieSansListes(const TSymbole& ASource);
    // The outline (null when there is none) and where its origin lies.
    PFormeContours m_contours;
    TPoint m_translationContours;
    // The outline of ASource after this one's, as copies would be (without
    // their working groups); made aside, so that the symbol is unchanged
    // when it throws.
    PFormeContours ContoursApresAjout(const TSymbole& ASource, TPoint& ATranslation) const;
    // The places a symbol that holds no record keeps itself, a new symbol's
    // until geometry moves them; the location's height is m_hautLocalisation.
    struct Places {
        TPoint TableauRefC;
        TPoint Localisation;
    };
    Places m_places{RefCroiseParDefaut().Tableau.Pos, VueArmoireParDefaut().Localisation.Pos};
    // Where the places are: in the record when one is held, else in the symbol.
    TPoint& PlaceTableauRefC()
    {
        return m_rares && m_rares->RefCroise ? m_rares->RefCroise->Tableau.Pos : m_places.TableauRefC;
    }
    TPoint& PlaceLocalisation()
    {
        return m_rares && m_rares->VueArmoire ? m_rares->VueArmoire->Localisation.Pos : m_places.Localisation;
    }
    int HautLocalisation() const
    {
        return m_rares && m_rares->VueArmoire ? m_rares->VueArmoire->Localisation.Police->Haut : m_hautLocalisation;
    }
    void SetHautLocalisation(int AHaut)
    {
        if (m_rares && m_rares->VueArmoire)
            m_rares->VueArmoire->Localisation.Police.Modifier([&](TPolice& p) { p.Haut = AHaut; });
        else
            m_hautLocalisation = AHaut;
    }

private:
    // A symbol about to receive every field of another (a copy): the fields
    // of a new symbol would only be overwritten.
    struct PourCopie {};
    explicit TSymbole(PourCopie) : TAvecFolio(0) {}
    // The same, its fields made as copies of ASource's: assigning over empty
    // ones costs a call and a release of the old text for each of the many
    // texts of a symbol, and a snapshot copies every symbol of a document.
    // The lists and the picture's drawing are left to CompleterCopie.
    TSymbole(PourCopie, const TSymbole& ASource)
        : TAvecFolio(0), Origine(ASource.Origine), m_hautLocalisation(ASource.m_hautLocalisation),
          Champ(ASource.Champ), Divers(ASource.Divers), ChaineZendral(ASource.ChaineZendral), Version(ASource.Version),
          m_rares(CopieSansListes(ASource)), m_translationContours(ASource.m_translationContours),
          m_places(ASource.m_places)
    {
    }
    void CompleterCopie(TSymbole& Cible) const;
    // Cible's picture gets a copy of this one's drawing, when there is one.
    void CopierDessinImage(TSymbole& Cible) const;
};

// The symbols of a document (for all its sheets), of a block or a palette.
// The document frees its symbols; views share them.
// The symbols of a document (or a view on them). The queries look at all its
// sheets unless a sheet is given; their bodies are in listsym.cpp. A symbol's
// name is the text of its field 1, its value the text of field 2.
class TListSym : public TListObjetAF {
public:
    TSymbole* Symbole(int AIndex) const { return Item<TSymbole>(AIndex); }

    // Through the symbol's own sheet setter, so that its free texts follow.
    void ChangerDeFolio(int AOldFolio, int ANewFolio) override;
    void ChangerTousDeFolio(int ANewFolio) override;

    TSymbole* GetSymbole(int AIndex) const;
    void SetSymbole(int AIndex, TSymbole* S);
    bool NomExiste(const QString& Name) const;
    // Clears LResult and collects the symbols whose field Index (1..8) is Champ.
    void CreerListeChamp(int Index, const QString& Champ, TListObjet& LResult) const;
    void CreerListeNom(const QString& Nom, TListObjet& LResult) const;
    void CreerListeValeur(const QString& Valeur, TListObjet& LResult) const;
    bool HasMasse() const;
    bool HasAlimCMOS() const;
    // Reads the value of every CMOS supply into Tension; the last supply whose
    // value is no number, nil when all were.
    TSymbole* TensionAlimCMOS(double& Tension) const;
    bool HasSymboleCMOS() const;
    bool HasSymboleAnalogique() const;
    // The first symbol owning pin B, with "Broche <n> de <name>" in AInfo.
    TSymbole* SymboleBroche(const TBroche* B, QString& AInfo) const;
    // Visible pins of the sheet's symbols whose connection point is Pg.
    int NombreDeBrocheAuPoint(TPoint Pg, int Fe) const;
    int NbBrocheRelierAuFil(const TFilBus& AF) const;
    int NbSymbole(int AFolio) const;
    bool PorteLibre(int PorteActive) const;
    bool ChangerTailleOK() const;
    // Removes (without freeing) every symbol whose name, without regard to case,
    // a symbol nearer the end of the list also has; each is told in the journal.
    void SupprimerNomDuplique();
    // The pieces of a horizontal or vertical wire F that connect it to the pins it
    // crosses (new wires for the caller); the symbols concerned go to LResultS.
    void CouperFilSiSymbole(const TFilBus& F, const TListFBu* ListF, TListObjet& LResultF,
                            TListObjet& LResultS) const;
    // Code 1 by name, 2 by sheet, 3 by number of pins; other codes keep the order.
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha) override;
    // Keeps the symbols whose visible name (ANom) or value (AValeur) contains
    // AFiltre, without regard to case; the others are removed, not freed.
    void Filtrer(const QString& AFiltre, bool ANom, bool AValeur);
    void InitNoeudBroche() const;
    // Every symbol made from ASy's symbol file takes ASy's footprint.
    void CopierEmpreinte(const TSymbole& ASy) const;
    void ModifierLien(const QString& OldFileName, const QString& NewFileName, TListObjet& LResultS) const;
    void MasquerChampVide() const;
    // A visible pin of S meets a visible pin of another symbol of S's sheet.
    bool JuxtaSymbole(const TSymbole& S) const;
    bool JuxtaBloc(const TListSym& ListBloc) const;
    bool PointSurBroche(TPoint Pg) const;
};
