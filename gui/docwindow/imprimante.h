#pragma once
// What the program asks of the current printer, in the document's units: its
// name and port, its page for an orientation and its unprintable margins in
// hundredths of a millimetre, its resolution, colour and duplex abilities, and
// a summary text. The printer is read into a TInfoImprimante, so that the
// arithmetic works the same on a description that tests make by hand; the
// print jobs and the set-up dialog go through TImprimanteSysteme, which the
// program implements over QPrinter and tests over a fake.

#include "core/model/document/folio.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>

class Canvas;
class QLabel;
class QPrinter;
class QWidget;

// A printer as the platform describes it; Presente false: none is installed.
struct TInfoImprimante {
    bool Presente = false;
    QString Nom;
    // The printer's connection (CUPS device URI or queue); empty when unknown.
    QString Port;
    // Dots per inch; 300 when the printer cannot be asked.
    int Resolution = 300;
    // The paper in device pixels, in the orientation the description was read for.
    QSize Papier;
    // The unprintable bands in device pixels: left and top (Decalage), right
    // and bottom (DecalageFin), each read on its own side.
    QPoint Decalage;
    QPoint DecalageFin;
    TPrinterOrientation Orientation = poPortrait;
    bool Couleur = true;
    bool RectoVerso = false;
    int Copies = 1;
};

// The default printer of the platform, in its own orientation or in the one given.
TInfoImprimante LireInfoImprimante();
TInfoImprimante LireInfoImprimante(TPrinterOrientation AOrientation);
// The same description turned to the orientation: the paper's sides swap and
// the bands turn with the page (a quarter turn counter-clockwise to landscape).
TInfoImprimante TournerInfoImprimante(const TInfoImprimante& I, TPrinterOrientation AOrientation);

bool ImprimantePresente(const TInfoImprimante& I = LireInfoImprimante());
int PixelVersCentiemes(int P, const TInfoImprimante& I);
int CentiemesVersPixel(double V, const TInfoImprimante& I);
// Without a printer all four 0 and false. Each side from its own band;
// AMmEntier cuts each to whole millimetres.
bool LireMargesImprimante(int& Haut, int& Bas, int& Droite, bool AMmEntier, int& Gauche, const TInfoImprimante& I);
// Without a printer 1 x 1 and false; in landscape X is the longer side.
bool LireDimPapierImprimante(int& X, int& Y, bool APaysage, const TInfoImprimante& I);
// The page for the orientation with the printer's margins on that page;
// Orientation the printer's own.
void LirePageImprimante(TPrinterOrientation AOrientation, bool AMmEntier, TPage& APage, const TInfoImprimante& I);
QString NomImprimanteActive(const TInfoImprimante& I);
// The port, or "Port non valide" when the printer does not give one.
QString PortImprimante(const TInfoImprimante& I);
// Name + " [" + port + "]".
QString NomImprimante(const TInfoImprimante& I);
// "( " name " )", or "( Aucune imprimante connectée )"; returns whether there is a printer.
bool AfficherNomImprimante(QLabel* ALabel, const TInfoImprimante& I = LireInfoImprimante());
bool ImprimanteCouleur(const TInfoImprimante& I);
bool ImprimanteRectoVerso(const TInfoImprimante& I);
// The printer's summary, lines joined by carriage returns; "Aucune imprimante"
// without a printer.
void TexteInfoImprimante(QString& S, const TInfoImprimante& I);

// The printer the print and PDF commands use: its description, its print jobs
// (one sheet each) and its set-up dialog.
class TImprimanteSysteme {
public:
    virtual ~TImprimanteSysteme() = default;
    virtual TInfoImprimante Info() const = 0;
    virtual TInfoImprimante Info(TPrinterOrientation AOrientation) const = 0;
    // Starts a job titled ATitre in the orientation; the canvas to draw on, its
    // origin at the corner of the printable area, or nullptr when the job
    // could not start. The canvas lives until FinirTravail.
    virtual Canvas* CommencerTravail(const QString& ATitre, TPrinterOrientation AOrientation) = 0;
    // The jobs of one "Imprimer" follow; they must not write over each other.
    virtual void CommencerImpression() {}
    virtual void FinirTravail() = 0;
    // The platform's set-up dialog; true when the user accepted it.
    virtual bool Configurer(QWidget* AOwner) = 0;
};

// A printer over QPrinter, as the program's own: before any set-up each job
// goes to the platform's default printer, or to AChoisie when one is given;
// the set-up dialog's choice is kept for every job after it.
std::unique_ptr<TImprimanteSysteme> CreerImprimanteQt(std::unique_ptr<QPrinter> AChoisie = nullptr);

// The program's printer (QPrinter on the default printer), unless a test
// installed another one (not owned; nullptr brings the program's back).
TImprimanteSysteme& ImprimanteSysteme();
void InstallerImprimanteSysteme(TImprimanteSysteme* AImprimante);

// With a printer, its set-up dialog; else the warning "Aucune imprimante connectée".
void ConfigurerImprimante(QWidget* AOwner, TImprimanteSysteme& AImprimante = ImprimanteSysteme());

// New sheets take the printer's margins: installs the reader of the sheet model.
void InstallerMargesImprimanteFolio();
