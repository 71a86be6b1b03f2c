#pragma once
// The settings of a generated cable symbol, and the parts of a terminal name
// (strip, terminal number, level) with the result of reading one. The
// operations themselves belong to the symbol.

#include "core/foundation/records.h"
#include "core/model/objects/listpoint.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

enum TModeGenerationSC : std::uint8_t { mgPeigne, mgListPt };
enum TExtrémité : std::uint8_t { exCoupe, exRond, exRondFlèche };
enum TTailleFlèche : std::uint8_t { tfPetite, tfMoyenne, tfGrande, tfTresGrande };

// 100, 200, 300 or 400.
int DimensionFlèche(TTailleFlèche ATaille);

// The offsets of the eight fields from the origin.
using T8ValeurDecalage = std::array<TPoint, 8>;

struct TCouleurTraitCable {
    bool Forcer = false;
    TColor Color = clBlack;
};

struct TTraitCable {
    int Width = 20;
    TCouleurTraitCable Couleur;
};

struct TCorpsCable {
    int Longueur = 0;
    int Largeur = 0;
    int Flèche = 0;
};

struct TPeigneCable {
    int A = 0;
    int B = 0;
    int Ecart = 0;
    int NbBrin = 0;
};

struct TTexteCable {
    TPolice Police;
    QStringList List;
};

struct TDecalageCable {
    int Champs = 0;
    int Texte = 0;
    int Peigne = 0;
};

struct TDecalageChampsCable {
    bool Actif = false;
    T8ValeurDecalage Valeur{};
};

// The options of a cable symbol. It owns its strand points.
struct TOptionSymboleCable {
    TModeGenerationSC ModeGeneration = mgPeigne;
    int Folio = 0;
    TPoint Origine;
    TExtrémité Extrémité = exCoupe;
    TTailleFlèche TailleFlèche = tfPetite;
    TSens Sens = TSens::droite;
    bool InitChamps = true;
    TTraitCable Trait;
    TCorpsCable Corps;
    TPeigneCable Peigne;
    TTexteCable Texte;
    TDecalageCable Decalage;
    TDecalageChampsCable DecalageChamps;
    TListPoint LPoint;
};

enum TEcritureNomBorne : std::uint8_t { enb_Simple, enb_AvecEtage };

// A terminal name taken apart.
struct TDesignBorne {
    QString Separateur;
    QString Bornier;
    QString Borne;
    int Etage = 1;
    TEcritureNomBorne Ecriture = enb_Simple;
};

enum TErreurBorne : std::uint8_t {
    ebFR_OK, ebFR_PasSepara, ebFR_PasNom, ebFR_PasNumBorne, ebFR_NumBorneNegatif, ebFR_PasNumEtage,
    ebFR_EtageNonValide, ebFR_TropSeparaIden, ebFR_TropSeparaDiff, ebFR_ErreurAnalyse
};

// The separators of terminal names, in the order they are tried.
extern const std::array<QString, 4> SeparateursBorne;
// Stands for no separator: the strip name runs straight into the number.
extern const QString SansSeparateurBorne; // "#"
