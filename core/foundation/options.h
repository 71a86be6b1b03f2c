#pragma once
// TOption: every user preference of the program. OptionCAO is the live record
// that the whole program reads; OptionCAODefaut holds the defaults and is
// filled once at start. The options file (CheminFichierIni kind 2) keeps the
// record, and with it the rule-check settings OptionVRE.

#include "core/foundation/records.h"
#include "core/platform/checked.h"
#include "core/platform/types.h"

#include <QString>
#include <array>
#include <cstdint>

class TCAOIniFile;

// A table indexed from Min to Max as the options name them; an index outside
// raises ERangeError.
template <typename T, int Min, int Max>
struct TTableauBorne {
    std::array<T, Max - Min + 1> Valeurs{};

    T& operator[](int i)
    {
        VerifierIndex(i - Min, Max - Min + 1);
        return Valeurs[static_cast<size_t>(i - Min)];
    }
    const T& operator[](int i) const
    {
        VerifierIndex(i - Min, Max - Min + 1);
        return Valeurs[static_cast<size_t>(i - Min)];
    }
    friend bool operator==(const TTableauBorne&, const TTableauBorne&) = default;
};

struct TOptionCir {
    bool notN = false;
    bool ForZendral = true;
    bool Editeur = true;
    bool UseValeur = false;
    bool UseCZD = false;
    bool CmdAuto = true;
    bool AvertirSiNonSimulable = false;
    // The simulator program: a name looked for on the PATH or a full path;
    // empty, the family's simulator in its folder, else ngspice.
    QString Simulateur;
    friend bool operator==(const TOptionCir&, const TOptionCir&) = default;
};

struct TOptionTra {
    bool Renommer = false;
    friend bool operator==(const TOptionTra&, const TOptionTra&) = default;
};

struct TOptionSym {
    bool Juxta = true;
    bool DetectS = true;
    bool BrocheD = true;
    bool ModifierNow = false;
    bool BroAlimAuto = false;
    bool UsePolice = true;
    bool NewPolice = false;
    QString PoliceCh1;
    QString PoliceCh2;
    friend bool operator==(const TOptionSym&, const TOptionSym&) = default;
};

struct TOptionBak {
    std::int32_t Minute = 5;
    std::int32_t Nombre = 5;
    bool Auto = false;
    bool SAuto = false;
    bool Creer = true;
    bool UseAutreDir = false;
    bool UnParJour = false;
    std::int32_t NbAnnul = 5;
    friend bool operator==(const TOptionBak&, const TOptionBak&) = default;
};

struct TNomCote {
    QString E11, E12, E13, E21, E22, E23;
    friend bool operator==(const TNomCote&, const TNomCote&) = default;
};

struct TOptionImpression {
    std::int32_t TexteVertical = 1;
    std::int32_t ImageBMP = 1;
    std::int32_t ImageJPG = 1;
    std::int32_t ImagePNGnt = 1;
    std::int32_t ImagePNGtr = 1;
    std::int32_t ImageSVG = 2;
    friend bool operator==(const TOptionImpression&, const TOptionImpression&) = default;
};

struct TOptionSouris {
    bool ZoomSurCurseur = false;
    bool ZoomFenetre = true;
    bool Avertir = true;
    bool Rouge = true;
    bool Relacher = true;
    bool MoletteDep = false;
    bool DCModifier = false;
    std::int32_t ActionWheel = 1;
    std::int32_t ActionAvertir = 1;
    double KZoom = 1.1;
    friend bool operator==(const TOptionSouris&, const TOptionSouris&) = default;
};

struct TOptionEdition {
    bool Confirmer = true;
    bool Carre = true;
    double CoefMulTrait = 1.0;
    TNiveauGris NiveauGris = ngColor;
    friend bool operator==(const TOptionEdition&, const TOptionEdition&) = default;
};

struct TOptionDemarre {
    std::int32_t Zoom = 3;
    std::int32_t Acro = 1;
    bool VerifierEXT = true;
    friend bool operator==(const TOptionDemarre&, const TOptionDemarre&) = default;
};

// A quick-symbol button: its caption, its hint and the symbol, as a library
// sub-folder, "\" and the symbol file name without extension.
// The longest caption and hint a button keeps from the settings file.
inline constexpr qsizetype LongueurMaxAbrBouton = 16;
inline constexpr qsizetype LongueurMaxHintBouton = 256;
struct TOptionBtn {
    QString Abr;
    QString Hint;
    QString Fichier;
    friend bool operator==(const TOptionBtn&, const TOptionBtn&) = default;
};

struct TOptionProxy {
    bool Used = false;
    QString Serveur;
    std::int32_t Port = 80;
    friend bool operator==(const TOptionProxy&, const TOptionProxy&) = default;
};

// With Multiplier set, the junction diameter is multiplied by Coef (0.1 to 3).
struct TOptionJonction {
    bool Multiplier = false;
    double Coef = 1.0;
    friend bool operator==(const TOptionJonction&, const TOptionJonction&) = default;
};

struct TOptionJonctions {
    TOptionJonction Affichage;
    TOptionJonction Impression;
    friend bool operator==(const TOptionJonctions&, const TOptionJonctions&) = default;
};

// A preview in a palette's hint: shown or not, its size in pixels (100 to 1000).
struct TOptionApercuHint {
    bool Visible = true;
    std::int32_t Taille = 300;
    friend bool operator==(const TOptionApercuHint&, const TOptionApercuHint&) = default;
};

struct TOptionApercuHints {
    TOptionApercuHint ToolFol;
    TOptionApercuHint ToolSym;
    friend bool operator==(const TOptionApercuHints&, const TOptionApercuHints&) = default;
};

struct TOption {
    TTableauBorne<TColor, 0, 11> Couleur;
    bool PopupAction = true;
    bool ConfirmerDelete = false;
    bool Hint = true;
    bool BtnSurgissant = true;
    bool Regle = false;
    bool IgnorerD = true;
    bool Marge = true;
    bool Export_FichierWMF = false;
    bool Export_FichierEMF = false;
    bool Export_FormatWMF = true;
    bool CarreBr = true;
    bool ToolFolVisible = false;
    bool ToolComVisible = false;
    bool BlocIncNom = false;
    bool Grille_Zo = false;
    bool LabAncrage = false;
    bool HintSymbole = true;
    bool IconeLang_FR = false;
    bool AfficherApercuMDI = true;
    // Recent files and folders, whole paths.
    TTableauBorne<QString, 1, 3> ListeDernierFichier;
    TTableauBorne<QString, 1, 3> ListeDernierDossier;
    std::int32_t TailleSymbole = 2;
    TOptionCir Cir;
    TOptionTra Tra;
    TOptionSym Sym;
    TOptionBak Bak;
    TNomCote NomCote; // not stored in the file
    QString Editeur;
    TOptionImpression Impression;
    TOptionSouris Souris;
    TOptionEdition Edition;
    TOptionDemarre Demarre;
    TTableauBorne<TOptionBtn, 1, 11> Btn;
    TOptionProxy Proxy;
    TOptionJonctions Jonction;
    TOptionApercuHints ApercuHint;

    friend bool operator==(const TOption&, const TOption&) = default;
};

extern TOption OptionCAO;
extern TOption OptionCAODefaut;

// Start of the unit: InitOption on OptionCAODefaut. Reading the options file
// calls it when it has not been done.
void InitUniteOptions();

void InitCouleursOption(TOption& option);
// Every default; also empties the recent lists, clears IconeLang_FR and the
// rule-check settings OptionVRE. NomCote is left as it is.
void InitOption(TOption& option);

// Reads the options file into OptionCAO. A missing file gives the defaults and
// is written at once; a missing key or a value outside its range takes the
// default of its own.
void LireOptions();
// Writes OptionCAO (and OptionVRE); false, with a warning shown, when the file
// cannot be written.
bool EcrireOptions();
void LireProxy(TCAOIniFile& ini);
void EcrireProxy(TCAOIniFile& ini);
// The options dialog's reset: both files deleted, the defaults taken, both written again.
void ReinitialiserOptions();

// The text editor of a new installation: the desktop's editor found among the
// usual ones, else the opener of the desktop.
QString EditeurTexteDefaut();
