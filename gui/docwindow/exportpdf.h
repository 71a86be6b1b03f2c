#pragma once
// The print dialog's PDF export: the chosen sheets drawn by the print
// renderer on PDF pages, one file for the set or one file per sheet. The
// pages go through TSortiePDF, which the program implements over QPdfWriter
// (254 dots per inch, pages in tenths of a millimetre) finished by
// PdfFinisher (information, bookmarks, compression, encryption, PDF/A), and
// tests over a recorder. The PDF settings live in the section "WP-PDF" of the
// dialog-state file; passwords are never stored there, only kept in memory
// until the program ends.

#include "core/model/document/folio.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

class Canvas;
class ProgressionTravail;
class TCAOIniFile;
class TModeleImpression;
struct PdfFinishOptions;

// The PDF page in tenths of a millimetre at Resolution dots per inch.
struct TSetPDF {
    int Resolution = 254;
    int PageWidth = 0;
    int PageHeight = 0;
};

// The settings of the section "WP-PDF". What Qt's drawing decides (stream
// encoding, font embedding, text as outlines, thumbnails, CID fonts, JPEG
// conversion) and the merging of an input file are kept so that the section
// keeps what was set in it, and change nothing.
struct TParametresPDF {
    int Compression = 0;  // "csm": 0 none, 1 best Flate, 2 fast Flate, 3 fast Flate in object streams
    int Encodage = 0;     // "esm"
    int ModePage = 0;     // "pm": 0 none, 1 bookmarks, 2 thumbnails, 3 full screen
    int DispositionPage = 0; // "pl": 0 the viewer's, 1 one page, 2 one column, 3 two (odd left), 4 two (odd right)
    int ModePolice = 0;   // "fm"
    bool Vignettes = false; // "ct"
    bool Signets = false;   // "co"
    bool ConvertirJPEG = false; // "cjpg"
    int ModeCID = 0;      // "cidf"
    int ModePDFA = 0;     // "pfam"
    int Modes = 0;        // "cbtto"
    QString Auteur;       // "info1"
    QString Producteur;   // "info2"
    QString Titre;        // "info3"
    QString Sujet;        // "info4"
    QString MotsCles;     // "info5"
    bool Crypter = false; // "encry"
    bool AutoriserImpression = false, AutoriserChangements = false, AutoriserCopie = false,
         AutoriserFormulaires = false; // "enc1a" .. "enc1d"
    int LongueurCle = 0;  // "enc4"
    // "enc2", "enc3": never written to the file.
    QString MotDePasseUtilisateur, MotDePasseProprietaire;
    QString FichierEntree; // "fi1"
    int ModeFichierEntree = 0; // "fi2"
    // The output: opened when written ("Ouvrir le PDF généré").
    QString FileName;
    bool AutoLaunch = false;
    // The file's date; none when invalid ("Actualiser la date" and the
    // properties form's OK set it to now).
    QDateTime Date;
};

// A missing section gives fast Flate compression (3), fonts not embedded (0)
// and no mode flags; a present one the defaults of each missing key.
void LireIniPDF(const TCAOIniFile& Ini, const QString& Section, TParametresPDF& P);
// Writes every key but the passwords, and removes password keys an older
// version may have left.
void EcrireIniPDF(TCAOIniFile& Ini, const QString& Section, const TParametresPDF& P);
void LireIniPDF(const QString& Fichier, const QString& Section, TParametresPDF& P);
bool EcrireIniPDF(const QString& Fichier, const QString& Section, const TParametresPDF& P);

// The passwords typed in this run of the program, given back to the next
// print dialog: the settings file never holds them.
void RetenirMotsDePassePDF(const TParametresPDF& P);
void RappelerMotsDePassePDF(TParametresPDF& P);

// Encryption asked for with neither password known (they are kept for the
// run only, so after a restart both are empty): its restrictions would bind
// nobody, since an empty owner password opens the file with every right.
bool ProtectionPDFSansMotDePasse(const TParametresPDF& P);

// What PdfFinisher makes of the settings; one bookmark per title.
PdfFinishOptions OptionsFinitionPDF(const TParametresPDF& P, const QStringList& ASignets);

// When the dialog opens: an empty producer becomes the publisher's name, an
// empty author "Qorvela " and the version; the title the document's file name
// (a title typed in the advanced properties holds for the exports of that
// dialog only); the output beside the document with the extension ".pdf".
void PreparerParametresPDF(TParametresPDF& P, const QString& ANomDocument);

// The chosen name without its extension, " - Feuille ", the sheet number with
// at least two digits and ".pdf".
QString NomFichierPDFFeuille(const QString& AFichierChoisi, int Fe);

// What the user is told once an export is done: where the file, or the
// files, went.
QString TexteFichiersPDFEcrits(const QStringList& AFichiers);

// Where the pages go.
class TSortiePDF {
public:
    virtual ~TSortiePDF() = default;
    // Opens the file; false, with the reason, when it cannot.
    virtual bool BeginDoc(const QString& AFichier, const TParametresPDF& P, QString& AErreur) = 0;
    // A new page of PageWidth x PageHeight tenths of a millimetre at the
    // resolution, its bookmark titled ASignet; the canvas lives until EndPage.
    virtual Canvas* StartPage(int APageWidth, int APageHeight, int AResolution, const QString& ASignet) = 0;
    virtual void EndPage() = 0;
    // Writes the file; false, with the reason, when it could not.
    virtual bool EndDoc(QString& AErreur) = 0;
    // Drops a document begun and not written; the target stays as it was.
    virtual void Abandonner() = 0;
};
std::unique_ptr<TSortiePDF> CreerSortiePDFQt();

class TExportPDF {
public:
    TExportPDF(TModeleImpression& AModele, TParametresPDF& AParametres, TSortiePDF& ASortie);

    TModeleImpression& Modele;
    TParametresPDF& Parametres;
    TSortiePDF& Sortie;
    TSetPDF SetPDF;
    // Told the sheet being drawn and one step per page; not owned.
    ProgressionTravail* Progression = nullptr;

    // One sheet as one page; Commencer opens the file first, Terminer writes
    // it after the page. Raises EInOutError when the file cannot be written.
    void PagePDF(const QString& Fichier, int Fe, bool Terminer, bool Commencer);
    // The set in one file (or one file per sheet); the files written, empty
    // when nothing was (an empty set, a refusal to replace existing files, an
    // error, each told to the user).
    QStringList Exporter(const QString& AFichierChoisi, bool AParFeuille);
};
