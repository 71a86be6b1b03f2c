#pragma once
// What the symbol placement dialog holds and does, without a window: the
// symbol read from the chosen file (its own copy, previewed and handed over),
// the reading rules (a file is not read twice in a row), its display
// settings, gate, mirrors and pin lengths, the preview's zoom, grid and
// layout numbers, the caption, and the library search. TDlg100 is the widget
// over it.

#include "core/foundation/records.h"
#include "core/model/libraries/bibliothequesymboles.h"
#include "core/model/symbols/symbole.h"

#include <QString>

struct TOptionDlg100 {
    // OK places the symbol (false in the palette use).
    bool PlacerSymbole = true;
    // The document window chooses the gate of a package by itself.
    bool UseNumPorteAuto = true;
    // Library folders 2 and 3 may be chosen.
    bool UseD2D3 = true;
};

// The six display check boxes: fields 1, 2, 3, pin numbers, pin names and supply pins.
struct TAffichageDlg100 {
    bool Nom = true;
    bool Valeur = true;
    bool Empreinte = false;
    bool Numeros = true;
    bool Noms = true;
    bool Alim = true;

    friend bool operator==(const TAffichageDlg100&, const TAffichageDlg100&) = default;
};

// The preview's drawing numbers for a surface of W × H pixels.
struct TApercuDlg100 {
    double Zoom = 1;
    // Grid step in pixels; no grid when it is 2 or less.
    int PasGrille = 0;
    TPoint OrigineGrille;
    int nx = 0;
    int ny = 0;
};

class TModeleDlg100 {
public:
    TSymbole S;
    QString Abreviation;
    TOptionDlg100 Option;
    int IndiceBouton = 0;
    bool TailleNormale = true;
    bool Lecture = false;
    TPoint Origine;
    QString OldFile;
    TModeGrille ModeGrille = mPoint;
    int Old_Index_LBDir = -1;
    int DimGrille = 400;
    int IndexDossierActuel = 1;
    double Zoom = 0.75;
    // A symbol has been read: OK, the preview and the display settings act.
    bool SymboleLu = false;
    TRechercheSymboles Recherche;

    // Reads the file P, mirrored as the two mirror boxes say. Nothing when P
    // was the last file read or does not exist (false); a file that cannot be
    // read leaves the previous symbol, with the reason in AErreur. In every
    // case the gate becomes automatic again.
    bool LireSymbole(const QString& P, bool AMiroirH, bool AMiroirV, QString& AErreur);
    // The path of the file ANom of the sub-folder ASousDossier of the folder shown.
    QString CheminFichier(const QString& ASousDossier, const QString& ANom) const;
    // The file list's choice: the path, and the abbreviation in capitals.
    QString ChoisirFichier(const QString& ASousDossier, const QString& ANom);

    TAffichageDlg100 Affichage() const;
    void AppliquerAffichage(const TAffichageDlg100& A);
    // The supply-pins box is enabled: without gates, or with gates when the
    // option of automatic supply pins is off.
    bool AlimModifiable() const;
    // "( Pas de portes logiques )" or "( n portes logiques )".
    QString TexteNombrePortes() const;
    // A display change or a gate change made by hand: the gate is no longer automatic.
    void ChangerAffichage(const TAffichageDlg100& A, bool AGateManuelle, int APorte);

    // Mirrors S about its origin, horizontally (tag 10) or vertically (20).
    void Miroir(int ATag);
    // Tags 2, 3, 4: every pin 0, 4 or 8 mm long.
    void LongueurBroches(int ATag);
    // The size code of a size radio button (1, 2, 3) and the grid step it gives.
    static int DimGrilleSelonTaille(int ATaille);
    // The wheel: -0.05 for a negative delta (not below 0.4), else +0.05 (not above 1.4).
    void Molette(int ADelta);
    // The next grid style of a right click: points, solid, dotted, points.
    void GrilleSuivante();

    // The zoom of the preview on a W × H surface, then S centred in it.
    TApercuDlg100 PreparerApercu(int W, int H);
    QString Caption(int AIndex) const;
    // The symbol handed over: S moved back to its file position.
    void RetablirPosition();

    // The three library folders and their display name on the search boxes.
    static std::array<QString, 3> Dossiers();
    QString DossierActuel() const;
};
