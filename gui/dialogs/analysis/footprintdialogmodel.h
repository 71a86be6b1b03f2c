#pragma once
// What the footprint chooser holds and does, without a window: the folder
// shown with its sub-folders and files, the footprint read (its own, previewed
// turned and centred), the name given back, the search of the caller's name,
// the captions, the preview's numbers and the pin check of OK with its journal
// report. TDlg120 is the widget over it.

#include "core/foundation/records.h"
#include "core/model/libraries/composant.h"

#include <QString>
#include <QStringList>

#include <memory>

class TJournal;
class TSymbole;

// The preview's drawing numbers for a surface of W × H pixels.
struct TApercuDlg120 {
    double Zoom = 1;
    // Grid step in pixels; no grid when it is 2 or less.
    int PasGrille = 0;
    TPoint OrigineGrille;
    int nx = 0;
    int ny = 0;
};

class TModeleDlg120 {
public:
    TModeleDlg120();

    bool Lecture = false;
    TPoint Origine;
    TModeGrille ModeGrille = mPoint;
    QString OldFile;
    QString DossierActuel;
    int IndexDossier = 1;
    // The symbol whose footprint is chosen; the caller's, not owned.
    const TSymbole* S = nullptr;
    // The footprint read, owned; a new one replaces it only when a file reads.
    std::unique_ptr<TComposant> C;
    QString Empreinte_Entre;
    QString Empreinte_Sortie;

    // The sub-folder list: the sub-folders of the folder shown, or the advice
    // lines when it holds none (then SousDossiersValides is false).
    QStringList LignesLBDir;
    bool SousDossiersValides = false;
    // The files of the sub-folder opened, without extension.
    QStringList Fichiers;
    QString SousDossierOuvert;

    // A footprint has been read: OK and the preview act.
    bool EmpreinteLue() const { return m_lue; }
    // The name the footprint shown was chosen or found under.
    const QString& NomLu() const { return m_nomLu; }

    // Shows folder n (1 to 3) and lists its sub-folders.
    void ChoisirDossier(int n);
    void RemplirLBDir();
    // Lists the files of the sub-folder; false (lists as they were) when it
    // cannot be opened.
    bool OuvrirSousDossier(const QString& ASousDossier);
    // The path of a file of the sub-folder opened.
    QString CheminFichier(const QString& AFichier) const;

    // Reads the file P into a fresh footprint, which replaces the one shown
    // only when the whole file was read. Nothing when P is the file last read
    // or does not exist (false, no error); a file that fails leaves everything
    // as it was, with the reason in AErreur.
    bool LireFichier(const QString& P, QString& AErreur);
    // A file chosen in the list: read, then, on success, its returned name
    // becomes the result.
    bool ChoisirFichier(const QString& AFichier, bool AComposee, QString& AErreur);

    // Showing for the caller's symbol and name: the name is looked up over
    // the three folders and read when found (true). A name not found leaves
    // the footprint shown, but OK then gives back the caller's own name.
    bool Montrer(QString& AErreur);

    QString CaptionChoisir() const;
    QString CaptionDejaAffecte() const;
    // The caption of the preview: "Choisir ..." and the footprint's info.
    QString CaptionApercu() const;

    // The zoom of the preview on a W × H surface, the footprint fitted and
    // centred in it (turned when its long side lies across the surface's).
    TApercuDlg120 PreparerApercu(int W, int H);
    // The next grid style of a right click: points, solid, dotted, points.
    void GrilleSuivante();

    // OK's check of the symbol's pins against the footprint read under the
    // name given back: the mismatch lines (none when there is nothing to
    // check). With lines, they are reported in the journal.
    QStringList Verifier() const;
    void RapporterJournal(TJournal& J, const QStringList& ALignes) const;

private:
    bool m_lue = false;
    QString m_nomLu;
};
