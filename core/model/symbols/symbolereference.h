#pragma once
// Cross references between a master symbol (a relay coil...) and the slave
// symbols that show its contacts elsewhere in the document, with the contacts
// a symbol offers and the settings of the contact table drawn under a master.
// A cross reference owns its contacts; the symbol owns its references.

#include "core/model/objects/listobjet.h"

#include <QString>
#include <array>
#include <cstdint>

class ChampsLigne;
class TSymbole;

// A library symbol file: the name of its folder alone and the file name without extension.
struct TDossierFichier {
    TexteCompact Dossier;
    TexteCompact Fichier;

    friend bool operator==(const TDossierFichier&, const TDossierFichier&) = default;
};

enum TNatRefCroise : std::uint8_t { nNone, nMaitre, nEsclave };
enum TPosRefCroise : std::uint8_t { pNone, pNO, pNC };
enum TAffRefCroise : std::uint8_t { aCroix, aTableau, aListe, aMasque };
enum TAffPosition : std::uint8_t { rFo, rVe, rHo, rPa, rBo, rCo, rSy };
template <> struct NombreValeurs<TNatRefCroise> { static constexpr int valeur = 3; };
template <> struct NombreValeurs<TPosRefCroise> { static constexpr int valeur = 3; };
template <> struct NombreValeurs<TAffRefCroise> { static constexpr int valeur = 4; };
template <> struct NombreValeurs<TAffPosition> { static constexpr int valeur = 7; };

// The columns shown, bit k for the TAffPosition of ordinal k; stored as that number.
using TSetAffPosition = std::uint8_t;
constexpr TSetAffPosition EnsembleAffPosition(TAffPosition p) { return static_cast<TSetAffPosition>(1u << p); }
constexpr bool DansAffPosition(TSetAffPosition s, TAffPosition p) { return (s >> p) & 1u; }
inline constexpr TSetAffPosition MasqueAffPosition = 0x7F;

// The contact table of a master.
// The one-byte member comes last: the record holding the table puts its own
// one-byte members in the padding after it.
struct TTabSymbole {
    TPoint Pos;
    TexteCompact NO;
    TexteCompact NC;
    TPolice Police;
    TTraitStyle Trait;
    int nbX = 0;
    // Not stored.
    int nbY = 0;
    TSetAffPosition AffP = 0;

    friend bool operator==(const TTabSymbole&, const TTabSymbole&) = default;
};

struct TMaitreRefCroise {
    int ID = -1;
    int Index = 0;
    int Folio = 0;

    friend bool operator==(const TMaitreRefCroise&, const TMaitreRefCroise&) = default;
};

struct TContactRefCroise {
    bool Afficher = false;
    bool Plusieur = false;

    friend bool operator==(const TContactRefCroise&, const TContactRefCroise&) = default;
};

// The cross-reference settings of a symbol.
// The one-byte members follow the table's own last byte, in what would be its
// padding (the table may overlap them), then the numbers: 8 bytes less in
// every symbol, which keeps a symbol among the heap's small requests.
struct TParamRefCroise {
    [[no_unique_address]] TTabSymbole Tableau;
    TNatRefCroise Nature = nNone;
    TAffRefCroise Affichage = aCroix;
    TPosRefCroise TypNoNc = pNone;
    TContactRefCroise Contact;
    int ID = -1;
    TMaitreRefCroise Maitre;
    // An index into TextesTypCta.
    int TypCta = 0;

    friend bool operator==(const TParamRefCroise&, const TParamRefCroise&) = default;
};

// The ten contact types, each a name and a short code.
struct TTypeContact {
    const char* Nom;
    const char* Code;
};
inline constexpr int NombreTypCta = 10;
extern const std::array<TTypeContact, NombreTypCta> TextesTypCta;
// The name of a contact type; ERangeError outside 0 to 9.
QString NomTypCta(int ATypCta);
// A contact type read from a file: 0 when outside the table.
int TypCtaValide(int ATypCta);

// A contact: its kind, terminal numbers, type and position text.
class TContact : public TAncetre {
public:
    TPosRefCroise TypNoNc = pNone;
    TexteCompact Borne;
    int TypCta = 0;
    TexteCompact Position;

    TContact() = default;
    // Reads fields 0 to 3; raises EConvertError on a missing or non-numeric field.
    explicit TContact(const QString& LigneFichier);
    // The same from the fields of a line, starting at APremier.
    TContact(const ChampsLigne& AChamps, int APremier);

    QString EcrireFichier() const;
    void Assign(const TAncetre& Source) override;
    TContact* Dupliquer() const override;
    // 0 short form, 1 long form; other codes nothing.
    QString TexteInfo(int ACode) const;
};

class TListContact : public TListObjetV {
public:
    TContact* Contact(int AIndex) const { return Item<TContact>(AIndex); }
    // 1 by position text, then terminals, in the natural order of references.
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha) override;
};

struct TEsclaveRefCroise {
    int ID = 0;
    int Folio = 0;
    TexteCompact Position;
    TPosRefCroise TypNoNc = pNone;
    int TypCta = 0;
};

struct TContactsRefCroise {
    bool Plusieurs = false;
    TListPossedee<TListObjet> LCt;
};

// One cross reference of a master: the slave file expected and the slave placed.
class TRefCroise : public TAncetre {
public:
    TDossierFichier Fichier;
    bool Libre = false;
    TEsclaveRefCroise Esclave;
    TContactsRefCroise Contacts;

    TRefCroise() = default;
    // Reads the line with its contact groups; raises EConvertError on a bad field.
    explicit TRefCroise(const QString& LigneFichier);
    explicit TRefCroise(const ChampsLigne& AChamps);
    TRefCroise(const TRefCroise&) = delete;
    TRefCroise& operator=(const TRefCroise&) = delete;

    QString EcrireFichier() const;

    TRefCroise* Dupliquer() const override;
    void DupliquerDans(TRefCroise& Cible) const;
    // Copies Fichier, Libre and Esclave.
    void AssignAutre(const TRefCroise& Source);
    void LibererEsclave();
    // The contacts become copies of Se's contacts.
    void AffecterContact(const TSymbole& Se);
    QString PathName() const;
    bool NonLibre() const { return !Libre; }
    TContact* GetContact(int Index) const { return Contacts.LCt.Item<TContact>(Index); }
    QString TexteInfo(const QString& ATexteFolio) const;
    QString TexteInfoMenu() const;
};

class TListRefCroise : public TListObjet {
public:
    TRefCroise* RefCroise(int AIndex) const { return Item<TRefCroise>(AIndex); }
    // 1 by the slave's sheet, then its position text.
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha = taIgnore) override;
};

// The library file of a symbol named by document data, below the library
// folder ARacine: false when a name would leave the folder (separators, "."
// or ".."), when no such file exists (looked up without regard to case), or
// when the file found lies outside the folder.
bool CheminSymboleBibliotheque(const QString& ARacine, const TDossierFichier& AFichier, QString& AChemin);

// "Néant", "Contact N.O.", "Contact N.C.".
QString TexteNoNc(TPosRefCroise ATypNoNc);
// "Aucune", "Maître", "Esclave".
QString TexteNatRefCroise(TNatRefCroise ANature);
