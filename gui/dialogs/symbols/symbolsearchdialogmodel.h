#pragma once
// What the symbol search dialog (TDlg135) holds and does without a window:
// the list shown (the files of a sub-folder or the search results), the
// symbol previewed and handed over, the symbols already read (each file is
// read once, again only when it changes on disk or on "Rafraichir"), the
// zooms and cells of the two views, the cell under the mouse, and the texts
// of the labels. The library browsing and the search are the placement
// dialog's (bibliothequesymboles.h). TDlg135 is the widget over it.

#include "core/foundation/records.h"
#include "core/model/libraries/bibliothequesymboles.h"
#include "core/model/symbols/symbole.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

enum TModeVisu : std::uint8_t { mvUn, mvTous };
enum TOldRecherche : std::uint8_t { orD, orR };

// The three view flags: the name under each thumbnail, its sub-folder, its number.
struct TOptionLocal {
    bool Afficher = true;
    bool Dossier = false;
    bool Numero = false;
};

// The info panel and caption for an entry.
struct TInfoDlg135 {
    QString Caption;
    QString LabDir0;
    QString LabDir1;
    QString LabDir2;
    QString LabSym;
    // LabDir0 and LabDir1 are given (a search result inside a library folder).
    bool Dir0 = false;
    bool Dir1 = false;
    // The entry exists; otherwise LabDir1, LabDir2 and LabSym are emptied.
    bool Valide = false;
};

class TModeleDlg135 {
public:
    TSymbole Sc;
    TOptionLocal Ol;
    TPoint Origine;
    int IndiceSymbole = -1;
    int NbSymboleParLigne = 5;
    int DimGrille = 400;
    int IndexDossierActuel = 1;
    int Old_Index_LBDir = -1;
    TModeGrille ModeGrille = mPoint;
    TModeVisu ModeVisu = mvTous;
    TOldRecherche OldRecherche = orD;
    // Full paths of the sub-folder's files, of the search results.
    QStringList SLC_D;
    QStringList SLC_R;
    // The files of SLC_D as the file list shows them (no folder, no extension).
    QStringList NomsD;
    // The sub-folder whose files SLC_D holds.
    QString SousDossier;
    TRechercheSymboles Recherche;

    const QStringList& ListeActuelle() const { return OldRecherche == orD ? SLC_D : SLC_R; }
    QString DossierActuel() const { return DossierBibliotheque(IndexDossierActuel); }
    static std::array<QString, 3> Dossiers();

    // The entry under the point (X, Y) of a surface W pixels wide, with
    // ANb thumbnails a row and the scroll position; -1 for none, also in the
    // strip right of the last column.
    static int IndiceCellule(int X, int Y, int W, int ANb, int AScroll, int ACount);

    // The symbol of the file, read once and kept while the file is unchanged;
    // null when the file is missing or unreadable.
    const TSymbole* Symbole(const QString& AChemin);
    // Forgets every symbol read.
    void ViderCache() { m_cache.clear(); }
    // The file read into Sc; false (Sc as it was) when it cannot be.
    bool LireSc(const QString& AChemin);
    // The sub-folder's files: SLC_D and NomsD.
    void OuvrirSousDossier(const QString& ASousDossier, const QStringList& ANoms);

    // The zoom of the single view for a W × H surface; S centred in it.
    double PreparerVueUn(TSymbole& S, int W, int H) const;
    // The zoom of a thumbnail in a cell of side C; S centred in it.
    static double PreparerCellule(TSymbole& S, int C);
    // The label of the entry AIndex of the grid (S is its symbol).
    QString Etiquette(int AIndex, const TSymbole& S) const;
    TInfoDlg135 Info(int AIndex) const;
    // The name of a library folder for a tab or LabDir0: "<name> ( D<n> )",
    // or "Dossier" with the path when it is not in the common data folder.
    static QString NomBibliotheque(int N, const QString& ADossier);
    // Sc moved back to its file position, as it is handed over.
    void RetablirPosition();

private:
    struct TCache {
        QDateTime Date;
        qint64 Taille = -1;
        std::shared_ptr<TSymbole> S;
    };
    QHash<QString, TCache> m_cache;
};
