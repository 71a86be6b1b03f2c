#pragma once
// TModeleImpression: what the print dialog knows and does without a window:
// the chosen sheets, layout, colour, copies and filters, the sheet of the
// page view, the page arithmetic of the printer and of the page view with its
// warnings, and the print jobs, one per sheet. TDlg114 is the form over it,
// TDlg134 the preview over the same page view, and TExportPDF writes its
// sheets as PDF.

#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/document/setfolio.h"
#include "core/render/dessinimpression.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

class Canvas;
class TImprimanteSysteme;
struct TInfoImprimante;

// "La feuille actuellement visible", "Toutes les feuilles", "Certaines feuilles".
enum TChoixFeuilles : std::uint8_t { cfVisible, cfToutes, cfCertaines };

// ModeCouleurChoisi from the three radio buttons.
TModeCouleur ModeCouleurSelonChoix(bool ANoirBlanc, bool AGris, bool ACouleurs);

// Which sides of the page a printer cannot reach while the sheet's margins
// would print there, and whether its paper is too small.
struct TAvertissementPage {
    bool PageTropPetite = false;
    bool Haut = false;
    bool Bas = false;
    bool Droite = false;
    bool Gauche = false;

    bool MargesTropPetites() const { return Haut || Bas || Droite || Gauche; }
    // "Page trop petite", "Marges trop petites", "Page + marges trop petites", or empty.
    QString Texte() const;
    bool operator==(const TAvertissementPage&) const = default;
};
// PageV the page laid out, PageI the printer's page (hundredths of a millimetre).
TAvertissementPage CalculerAvertissementPage(const TPage& PageV, const TPage& PageI);

// The page view of one sheet in a box, as computed before it is painted.
struct TVuePage {
    bool Imprimante = false;
    TPage PageV;
    TPage PageI;
    // The page's rectangle from (0, 0), in pixels, and the pixels per unit.
    QSize Rectangle;
    double Echelle = 0;
    TEtatDessin Etat;
    TAvertissementPage Avertissement;
};

// Where the page view writes that there is no printer: a place of the box of
// size ABoite that covers neither the page's frame nor its letters, the page
// (of size APage) lying at the box's top-left corner.
QPoint PlaceTexteSansImprimante(QSize ABoite, QSize APage, QSize ATexte);

class TModeleImpression {
public:
    TModeleImpression(TSchema& ASch, bool ANewFile, TImprimanteSysteme& AImprimante);

    TSchema& Sch;
    bool NewFile = false;
    TImprimanteSysteme& Imprimante;

    int FolioActif = 0;
    TSetFolio SetFolio;
    TChoixFeuilles ChoixFeuilles = cfVisible;
    // "Adapter l'échelle à l'imprimante".
    bool Adapter = false;
    TModeCouleur ModeCouleurChoisi = mcGris;
    int NbCopie = 1;
    TFiltresImpression Filtres;
    // The objects of the sheet being drawn.
    TRecordListSch Listes;
    TPage PageV;
    TPage PageI;

    // Shown while a sheet prints, hidden after ("Feuille " and its number).
    std::function<void(const QString&)> MontrerAttente;
    std::function<void()> CacherAttente;

    int NbFolio() const { return Sch.ListFo.Count(); }
    int FolioVisible() const;
    // The radio buttons: the set becomes the visible sheet, every sheet, or
    // stays as chosen; FolioActif follows.
    void ChoisirFeuilles(TChoixFeuilles AChoix);
    // A new chosen set; FolioActif stays when it is still in it.
    void PrendreSelection(const TSetFolio& ASet);
    // The next (previous) sheet of the set; false when it stays the same.
    bool SetFolioActif(bool ASuivant);

    // The drawing state and symbol parameters of printing, at the cadrage given.
    TEtatDessin EtatImpression(const TCadrageImpression& C) const;
    TParametresDessinSymbole ParametresSymbole() const;
    // Where sheet Fe falls on the printer's canvas (origin at the printable
    // corner) described by I, printing in the orientation of I.
    TCadrageImpression CadrageImprimante(int Fe, const TInfoImprimante& I) const;
    // The orientation a sheet's job is printed in.
    TPrinterOrientation OrientationTravail(int Fe) const;

    // One sheet as one print job titled with the sheet's name.
    void ImprimerFolio(int Fe);
    // "Imprimer": the checks, then every copy of every sheet of the set in
    // increasing order. False when nothing was printed.
    bool Imprimer();

    // The page view of FolioActif in a box of the size given.
    TVuePage CalculerVuePage(QSize ABoite, bool ANiveauGris);
    // Paints it; without a printer, the sheet on its own page and the text
    // "Aucune imprimante connectée" over it.
    void DessinerVuePage(Canvas& ACanvas, QSize ABoite, bool ANiveauGris);

private:
    // The page, the sheet and the margins' overlay of a computed view.
    void DessinerPageVue(Canvas& ACanvas, QSize ABoite, const TVuePage& AVue);
};
