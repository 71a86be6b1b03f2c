#pragma once
// What a symbol carries beyond its drawing and its pins: product references,
// simulator parameters, the manufacturer reference, external links, the
// version stamp of the library symbol and the cabinet-view data.

#include "core/model/objects/listobjet.h"
#include "core/model/symbols/symbolereference.h"

#include <QString>
#include <QStringList>
#include <cstdint>

enum TProduitState : std::uint8_t { psCorrect, psNonUtilise, psNonComplet };

struct TProduitDataChamp {
    QString Classe;
    QString Code;
};

// A product reference: a class, a code and a quantity.
class TNewProduitData : public TAncetre {
public:
    TexteCompact Classe;
    TexteCompact Code;
    int Qte = 0;

    TNewProduitData() = default;
    TNewProduitData(const QString& AClasse, const QString& ACode, int AQte);
    // Class and code from fields 0 and 1; the quantity from field 2 when the
    // line has it, else 1.
    explicit TNewProduitData(const QString& ALigneFichier);

    QString EcrireFichier() const;
    void Assign(const TAncetre& Source) override;
    TNewProduitData* Dupliquer() const override;

    TProduitState State() const;
    bool StateIsCorrect() const { return State() == psCorrect; }
    // The class is in the list, whatever its case.
    bool ClasseValide(const QStringList& AListClasse) const;
    bool ClasseVide() const { return Classe.isEmpty(); }
    bool CodeVide() const { return Code.isEmpty(); }
    bool IdentiqueA(const TNewProduitData& ANewProduitData) const;
    // 1 "class / code"; other codes nothing.
    QString TexteInfo(int ACode) const;
};

class TListNewProduitData : public TListObjetV {
public:
    TNewProduitData* Produit(int AIndex) const { return Item<TNewProduitData>(AIndex); }
    // 1 by class, then code, case ignored.
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha = taIgnore) override;
};

// A simulator parameter: the placeholder written in the template, its name and
// the value that replaces it.
class TZendral : public TAncetre {
public:
    TexteCompact Chaine;
    TexteCompact Nom;
    TexteCompact Valeur;

    TZendral() = default;
    TZendral(const QString& AChaine, const QString& ANom, const QString& AValeur);
    explicit TZendral(const QString& LigneFichier);

    QString EcrireFichier() const;
    void Assign(const TAncetre& Source) override;
    TZendral* Dupliquer() const override;
    QString TexteInfo() const;
};

// The placeholder of the one kind of parameter that fills no placeholder: its
// value is a SPICE model card (".model NAME TYPE(...)"), a line of its own that
// the circuit writes once for every symbol whose line names that model.
inline const QString ParamCarteModele = QStringLiteral(".model");

struct TParamRefConstr {
    QString Nom;
    QString Ref1;
    QString Ref2;
    // Written, read back empty.
    QString Futur;

    friend bool operator==(const TParamRefConstr&, const TParamRefConstr&) = default;
};

struct TLienExterne {
    QString Internet1;
    QString Internet2;
    QString Fichier1;
    QString Fichier2;

    friend bool operator==(const TLienExterne&, const TLienExterne&) = default;
};

struct TVersionSymbole {
    int Exe_majeur = 0;
    int Exe_mineur = 0;
    TexteCompact Lib_nom;
    int Lib_version = 0;

    friend bool operator==(const TVersionSymbole&, const TVersionSymbole&) = default;
};

struct TMarge {
    int H = 0;
    int B = 0;
    int D = 0;
    int G = 0;

    friend bool operator==(const TMarge&, const TMarge&) = default;
};

// The flag last: the cabinet-view record puts its own flags after it.
struct TRailArmoire {
    int ID = -1;
    bool DejaPlace = false;

    friend bool operator==(const TRailArmoire&, const TRailArmoire&) = default;
};

struct TSymboleSource {
    TexteCompact Folio;
    TexteCompact Fichier;
    TexteCompact Classe;
    TexteCompact Code;

    friend bool operator==(const TSymboleSource&, const TSymboleSource&) = default;
};

struct TDimensionArmoire {
    double Echelle = 1.0;
    TexteCompact Taille;
    TMarge Marge;

    friend bool operator==(const TDimensionArmoire&, const TDimensionArmoire&) = default;
};

// The cabinet-view data of a symbol.
// The rail comes after the texts and the two flags in what would be its
// padding (the rail may overlap them): 8 bytes less in every symbol.
struct TVueArmoire {
    TChamp Localisation;
    TDossierFichier SymboleArmoire;
    TSymboleSource SymboleSource;
    TDimensionArmoire Dimension;
    [[no_unique_address]] TRailArmoire Rail;
    bool APlacer = true;
    bool FondVisible = true;

    friend bool operator==(const TVueArmoire&, const TVueArmoire&) = default;
};

// A new symbol's version stamp: the program's version, "[Non défini]" and 1.
TVersionSymbole VersionSymboleInitiale();
// A new symbol's cabinet-view data.
TVueArmoire VueArmoireInitiale();

// "[" left margin "|" right margin "]" in whole millimetres.
QString TexteMarge(const TMarge& AMarge);
bool MargeNulle(const TMarge& AMarge);
// A length in inches in hundredths of a millimetre.
int PouceEnCentiemeMm(double x);
