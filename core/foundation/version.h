#pragma once
// The program's version and product identity (VersionLogiciel, set once at
// start), the texts built from any version record, and what the program tells
// about the system it runs on.

#include <QString>
#include <cstdint>

enum TEditeur : std::uint8_t { edPolvane = 0, edVRN = 1 };

// The product codes of the program family. QV is this program; QVPN names the
// combined schematic and layout set of folder defaults.
enum TSoft : std::uint8_t {
    PN = 0,   // the layout program
    QV = 1,   // this program
    GV = 2,   // the symbol editor
    GVV = 3,  // the symbol viewer
    ZD = 4,   // the simulator
    MV = 5,   // the relay-schematic program
    CQ = 6,   // the cabinet-layout program
    QVPN = 11,
};

// A value type: documents keep a copy of the version that wrote them.
struct TVersionLogiciel {
    std::int32_t Haute = 0;
    std::int32_t Basse = 0;
    std::int32_t Release = 0;
    QString LettreVersion;
    QString NomClient;
    QString DateCompilation;
    QString DateDeSortie;
    TEditeur Editeur = edPolvane;
};

extern TVersionLogiciel VersionLogiciel;
extern std::uint8_t TypeLogiciel;

void InitVersionLogiciel(TSoft produit);

// Haute + "·" + Basse + "·", the version field of the program's files.
QString TexteVersionCourte(const TVersionLogiciel& version);
// "Version 8.4", with the letter and " [customer]" when set.
QString TexteVersionLogiciel(const TVersionLogiciel& version);
// -1, 0 or 1 as (Haute, Basse) is below, equal to or above the two numbers of
// `texte`; 0 with `invalide` set when the text is not exactly two integers.
int ComparerVersion(const TVersionLogiciel& version, const QString& texte, const QString& separateur,
                    bool& invalide);
// "major.minor.release.build" of the program file.
QString VersionFichierExe();
// The product's name; `sinon` for a code without a name.
QString NomLogiciel(TSoft produit, const QString& sinon = QString());
QString NomEditeur(TEditeur editeur);
QString NomEditeur();
// The maker's contact page, opened by ContacterAuteur.
extern const QString AdressePageContact;
void ContacterAuteur();

// The system. TFamilleWindows keeps its values for the callers' tests: every
// system this program runs on is a supported one (WinVistaOrPlus).
enum TFamilleWindows : std::uint8_t { WinOld = 0, WinVistaOrPlus = 1, WinError = 2 };

struct TWindowsVersion {
    TFamilleWindows Famille = WinError;
    QString Version;
};

// The system's name: the distribution's name and version ("Debian GNU/Linux 12").
TWindowsVersion NomWindows();
// The distribution's full name, or "Erreur" when it cannot be read.
QString NomProduitWindows();
// The kernel's version as major.minor.revision.rest; empty when unknown.
QString VersionWindowsDetail();
int VersionMajeureWindows();
int VersionMineureWindows();
bool IsWindows64();
// "Système d'exploitation 64 bits" or "... 32 bits".
QString TexteSystemeBits();
// The processor's name, else the name of its architecture, else " ?".
QString NomProcesseur();
QString NomProcesseurRegistre();
QString NomTypeProcesseur();
