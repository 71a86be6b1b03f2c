#pragma once
// The new-sheet dialog (TDlg112 "Nouvelle feuille", a sheet at the end) and
// the insert-sheet dialog (TDlg102 "Insérer une nouvelle feuille", before or
// after a chosen sheet). Both make the sheet blank, as a copy of the visible
// sheet's setup, or from a sheet of a template file. TModeleNouveauFolio holds
// the choices and runs OK without a window; the forms are thin over it.

#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/render/apercufolio.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/docwindow/imprimante.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QButtonGroup;
class QLabel;
class QListWidget;
class QRadioButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

class TModeleNouveauFolio {
public:
    TModeleNouveauFolio(TSchema& ASch, bool AInserer, const QString& ADossierModele);

    TSchema& Sch;
    const bool Inserer;
    // The result record, filled by Appliquer.
    TOptionNouveauFolio ONF;

    // The templates folder (with its final separator) and its "*.qm5" files.
    QString DossierModele;
    bool ErreurDossierModele = false;
    QStringList Modeles;

    // The controls.
    QString Nom;
    TONF_choix Choix = onf_Vierge;
    TPrinterOrientation Orientation = poPortrait;
    TDimFormat Format = ftA4;
    bool CopierCartouche = true;
    bool CopierCadreRepere = true;
    bool CopierMiseEnPage = true;
    // The template chosen (file name without folder); empty: none.
    QString Modele;
    bool InsererAvant = true;
    int FolioAvant = 0;
    int FolioApres = 0;

    // The template read for the preview and the sheet shown (0-based).
    std::unique_ptr<TSchema> SchApercu;
    int FolioActif = 0;

    // Lists the folder's templates, or sets ErreurDossierModele.
    void LireDossierModele();
    QString TexteDossierModele() const;
    // Reads the template into SchApercu and shows its first sheet; a missing
    // file is reported ("<path>: Fichier non trouvé") and keeps the previous one.
    bool ChargerModele(const QString& ANom);
    void FolioModeleSuivant();
    void FolioModelePrecedent();
    int NbFolioModele() const;
    // "Feuille: n / N".
    QString TexteFolioModele() const;

    // The blank page for the chosen orientation and format with the printer's margins.
    TPage PageVierge(const TInfoImprimante& AImprimante) const;
    // The three labels of the blank preview.
    QStringList TextesApercuVierge(const TInfoImprimante& AImprimante) const;
    // A one-sheet document with the visible sheet's setup, as checked.
    std::unique_ptr<TSchema> SchemaCopieVisible() const;

    // OK's checks in order; false with the warning.
    bool Verifier() const;
    // The snapshot, the record filled, the sheet added or inserted, the sheets
    // numbered and the new sheet made active.
    void Appliquer(const TSauverEtape& ASauver);
    QString Legende() const;
};

// The form shared by both dialogs.
class TDlgNouveauFolio : public QDialog {
    Q_OBJECT
public:
    TDlgNouveauFolio(TModeleNouveauFolio& AModele, TSauverEtape ASauver, QWidget* AParent = nullptr);
    ~TDlgNouveauFolio() override;

    TModeleNouveauFolio& Modele() { return m_modele; }

    QLineEdit* EditNom = nullptr;
    QRadioButton* RB1 = nullptr;
    QRadioButton* RB2 = nullptr;
    QRadioButton* RB3 = nullptr;
    QCheckBox* CB1 = nullptr;
    QCheckBox* CB2 = nullptr;
    QCheckBox* CB3 = nullptr;
    QListWidget* FLB = nullptr;
    QLabel* LabMod = nullptr;
    QRadioButton* RBPortrait = nullptr;
    QRadioButton* RBPaysage = nullptr;
    QList<QRadioButton*> RBFormats;
    QLabel* LabNb = nullptr;
    QLabel* ImAp = nullptr;
    QWidget* Sh1 = nullptr;
    QLabel* LabSh1 = nullptr;
    QLabel* LabSh2 = nullptr;
    QLabel* LabSh3 = nullptr;
    QWidget* PanFolio = nullptr;
    QPushButton* SB1 = nullptr;
    QPushButton* SB2 = nullptr;
    QLabel* LabFolio = nullptr;
    QLabel* LabIm1 = nullptr;
    // New sheet.
    QLabel* LabFol = nullptr;
    QList<QLabel*> Labf;
    // Insert sheet.
    QRadioButton* RB310 = nullptr;
    QComboBox* CB310 = nullptr;
    QRadioButton* RB320 = nullptr;
    QComboBox* CB320 = nullptr;
    QLabel* Label1 = nullptr;
    // One exclusive group per choice: the source, the orientation, the format
    // and, when inserting, the position.
    QButtonGroup* GroupeSource = nullptr;
    QButtonGroup* GroupeOrientation = nullptr;
    QButtonGroup* GroupeFormat = nullptr;
    QButtonGroup* GroupePosition = nullptr;

    void accept() override;
    // The description of the printer used by the previews; the platform's by default.
    TInfoImprimante Imprimante;

protected:
    void showEvent(QShowEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

private:
    QButtonGroup* Grouper(const QList<QRadioButton*>& ABoutons);
    void LireControles();
    void Activer();
    void Apercu();
    void ApercuImage(const TSchema& ASch, int AFolio, const TOptionApercuFolio& AOption);

    TModeleNouveauFolio& m_modele;
    TSauverEtape m_sauver;
    bool m_init = true;
    // "( printer [port] )" or "( Aucune imprimante connectée )", read when shown.
    QString m_texteImprimante;
};

// The format buttons' formats, in the dialog's order (A4 .. Exécutif US).
extern const TDimFormat FormatsNouveauFolio[8];
