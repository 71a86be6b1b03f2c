#pragma once
// Browsing the symbol libraries without a window: the three library folders,
// their sub-folders and ".xsy" files, the path of a chosen file (always below
// its library folder, even through links), and the search by a part of a file
// name over the checked folders with its stop. The placement dialog is a thin
// widget over it.

#include "core/platform/filesearch.h"

#include <QString>
#include <QStringList>

#include <array>

// The library folder n (1 to 3), ending with its separator; empty when unset.
QString DossierBibliotheque(int n);

// The sub-folders of a library folder, sorted. False, with the last listing
// code (2 missing folder, 18 no sub-folder), when there is none.
bool ListerSousDossiers(const QString& ADossier, QStringList& ANoms, int& ACode);
// The symbol files of a folder (any case of ".xsy"), without extension, sorted.
// False when the folder cannot be listed.
bool ListerFichiersSymboles(const QString& ADossier, QStringList& ANoms);
// The file ANom of the sub-folder ASousDossier of the library folder ARacine,
// when it exists below that folder; empty otherwise.
QString CheminSymboleDansBibliotheque(const QString& ARacine, const QString& ASousDossier, const QString& ANom);
// The same for a quick-symbol entry "sub-folder\name" of the first folder.
QString CheminSymboleRapide(const QString& ARacine, const QString& AEntree);
// A path lies below the folder, links resolved.
bool DansDossier(const QString& ARacine, const QString& AChemin);

// The search of the libraries by a part of a file name.
class TRechercheSymboles {
public:
    // The search of one folder; tests and the dialog hook its events (a stop
    // set while it runs ends that folder's run early).
    TFileSearch FS;
    // Full paths of the files retained, in the order found.
    QStringList SLC;
    // Their display lines: "D1:  ", "D2:  " or "D3:  " and the path below
    // the first library folder it lies in; the whole path under none.
    QStringList Lignes;
    // The folders that could not be read: a checked library folder or one
    // below it, so that the user knows the results miss their files.
    QStringList Illisibles;

    // Why a search text is refused ("" when it is accepted): empty, holding
    // a wildcard, or no folder checked.
    static QString Refus(const QString& ATexte, const std::array<bool, 3>& ACoches);
    // The same check as the search dialogs make it: a refusal is shown (the
    // wildcard one as the file dialogs show it) and gives false.
    static bool Accepter(const QString& ATexte, const std::array<bool, 3>& ACoches);
    // Runs the search over each checked folder in order, whatever its path
    // holds or its length; the results are emptied first. Files outside their
    // library folder are left out.
    void Chercher(const QString& ATexte, const std::array<QString, 3>& ADossiers,
                  const std::array<bool, 3>& ACoches);
    // Stops the run of the folder in progress; the next folder runs whole.
    void Annuler() { FS.Stop = true; }

    // The file name, without folder and extension, contains the text, case ignored.
    static bool Retenu(const QString& AFichier, const QString& ATexte);
    static QString LigneResultat(const QString& AFichier, const std::array<QString, 3>& ADossiers);
    // What to tell of the folders not read; empty when every one was.
    QString TexteIllisibles() const;
};

// Installs the library shipped with the program (ASource, a folder of
// sub-folders of symbol files, possibly in the program's resources) into the
// library folder ACible when that folder holds no sub-folder yet; nothing
// already there is overwritten, and a relative ACible gets nothing. The number
// of files copied; -1 when a folder or a file could not be made.
int InstallerBibliothequeDefaut(const QString& ASource, const QString& ACible);
