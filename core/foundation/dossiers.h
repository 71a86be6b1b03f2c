#pragma once
// Where the settings files live ("commun.ini" beside the program decides), and
// the folders record of the program family, TOptionDossier, kept in
// "orvatek.ini" so that the family's programs share one file. DossierCAO is the
// live record; DossierCAODefaut holds the defaults and is filled once at start.
// Folder texts end with "/".

#include "core/foundation/version.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class QObject;

struct TInternational {
    QString Devise;
    bool Unicode = false;
    std::int32_t IndexCharSet = 0;

    friend bool operator==(const TInternational&, const TInternational&) = default;
};

struct TOptionDossier {
    QString RepExe;
    QString PN_RepTyp;
    QString PN_RepEmp1;
    QString PN_RepEmp2;
    QString PN_RepEmp3;
    QString PN_RepFAO;
    QString PN_RepNet;
    QString PN_RepBak;
    QString PN_RepBlo;
    QString PN3D_PvEngineExe; // a file name, not a folder
    QString PN3D_PvEngine;
    QString PN3D_DAT;
    QString PN3D_Vignette;
    QString QV_RepSym1;
    QString QV_RepSym2;
    QString QV_RepSym3;
    QString QV_RepMod;
    QString QV_Zendral;
    QString QV_RepSch;
    QString QV_RepBlo;
    QString QV_RepBak;
    QString GV_RepBlo;
    QString CQ_RepBlo;
    QString CQ_RepMod;
    QString CQ_RepArm;
    QString CQ_RepLis;
    QString MV_RepSym1;
    QString MV_RepSym2;
    QString MV_RepSym3;
    QString MV_RepSym4;
    QString MV_Librairie;
    QString MV_RepMod;
    QString MV_RepSch;
    QString MV_RepBlo;
    QString MV_RepExt;
    QString MV_RepBak;
    QString MVP_Projet;
    QString FormatDate;
    TInternational International;
    bool InclureDossierRacine = false;

    friend bool operator==(const TOptionDossier&, const TOptionDossier&) = default;
};

extern TOptionDossier DossierCAO;
extern TOptionDossier DossierCAODefaut;

// The data-folder name of the program family.
extern const QString NomDossierDonnees; // "Orva-TEK-demo"

// Start of the unit: fills DossierCAODefaut for QV and fixes the custom colours
// path. Called once at start-up; reading the folders file calls it when needed.
void InitUniteDossiers();

// Settings files.
// Kind 0 "orvatek.ini", 1 "VersionLib.ini", 2 the options, 3 the toolbar
// layout, 4 the dialog states (program name + SuffixeVersion + "_option",
// "_dxBar" or "_dlg" + ".ini"); other kinds give an empty text.
QString CheminFichierIni(int kind);
QString SuffixeVersion();
QString DossierFichiersIni(int kind);
QString CheminCommunIni();
// The folder of the start-page pictures: the user's cache folder of the
// program (what a desktop's cleaners may empty: the pictures are made again at
// the next save), made when missing; ends with "/".
QString DossierApercus();
// The start-page picture of a document, in DossierApercus: its name and a key
// of its whole path.
QString CheminImageApercu(const QString& document);
// The commands a terminal's simulator runs after reading a circuit, in the
// cache folder beside the pictures: made again at every start of the
// simulator, keyed by the circuit's whole path as the pictures are.
QString CheminCommandesSimulation(const QString& circuit);
// The copy of a user's command file that the simulator reads in its place,
// in the same private folder, named by the file's whole path.
QString CheminCommandesGardees(const QString& commandes);
// "CouleurPerso.ini" in the settings folder of kind 2, fixed by InitUniteDossiers.
QString CheminCouleursPerso();
// The program file's name without folder and extension.
QString NomProgramme();

// Folders record and file.
void InitDossiersDefaut(TOptionDossier& dossiers, TSoft produit);
void LireDossiersCAO(TSoft produit);
// False, with a warning already shown, when the file could not be written.
bool EcrireDossiersCAO();
void DossierSymboles(TSoft produit, int n, QString& dossier);
bool NomAfficheDossierSymbole(const QString& racine, const QString& dossier, QString& nom);

enum TTypeCAO : std::uint8_t { caoPNQV = 0, caoMV = 1 };
using TSetTypeCAO = std::uint8_t; // bit n for the TTypeCAO of ordinal n
constexpr TSetTypeCAO EnsembleCAO(TTypeCAO t) { return static_cast<TSetTypeCAO>(1u << t); }
// The lines the information box shows for the folders record.
QStringList LignesOptionsDossier(TSetTypeCAO types);
QString TexteEtatUnicode();
// A form's hook on the Unicode setting: nothing is needed here, since every
// text is Unicode; forms may call it when they are made or shown.
void AppliquerUnicodeForm(QObject* form);

// Folder procedures; every result ends with "/".
QString DossierSpecial(int csidl);
QString DossierMesDocuments();
QString DossierTemp();
QString DossierWindows();
QString DossierParentExe();
// The program's own folder: DossierProgramme once set, else the running file's.
QString DossierExe();
// The folder an Open or Save As dialog starts in, as the file system names it:
// the documents folder of the settings, made when missing, so that the dialog
// never starts in whatever folder the program was started from. When the
// setting is empty, relative or cannot be made, the user's documents folder.
QString DossierDepartDialogue(const QString& dossierReglages);
// The folder of a document's file, where the dialogs that save something
// beside it start; for a document never saved (no name, or a name without a
// folder) the folder its Save As starts in, never the current folder.
QString DossierDuDocument(const QString& AFileName);
// Expands %NAME%, ${NAME} and a leading "~"; empty when a variable is not defined.
QString DevelopperVariables(const QString& texte);
QString DossierDonneesCommun();
QString DossierSpecialDonnees(int csidl);

// Turns a text the program keeps scrambled into its plain form.
QString DecrypterTexte(const QString& texte);
QString CrypterTexte(const QString& texte);
