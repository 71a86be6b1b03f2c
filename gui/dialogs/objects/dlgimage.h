#pragma once
// The image dialog (TDlg129): the picture file of an image, its size in
// millimetres (with the picture's proportions kept on request), its place
// against the page, the reference frame or the margins, and the move into or
// out of the title block, with advice on the file kind and the reduction.
// TModeleDlgImage holds what it decides, without a window; a file chosen is
// loaded into a scratch image, so the document's image changes only on OK.

#include "gui/dialogs/objects/dlgobjet.h"

#include "core/model/objects/logo.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TSaisieNombre;
class TSchema;

// The advice panel: three lines and a colour; hidden when not Visible.
struct TConseilImage {
    bool Visible = false;
    std::array<QString, 3> Lignes;
    TColor Couleur = 0;
};

// What the dialog shows of the picture file.
struct TInfoImage {
    QString Fichier;
    QString Dossier;
    QString Transparente;
    QString Pixels;
    QString Resolution;
    // Why the picture cannot be used; empty when it can.
    QString Raison;
};

class TModeleDlgImage {
public:
    TModeleDlgImage(TSchema& ASch, TLogoQV& ALo, TDlgActionMode AMode);

    // The entries from the image; in the modify modes its file is shown.
    void Preparer();
    QString Legende() const;
    QStringList TextesCartouche() const;

    // "Parcourir..." or "Actualiser": loads the file into the scratch image and
    // sets the size entries from its resolution (or from its pixels).
    void ChargerFichier(const QString& AFichier);
    const TInfoImage& Info() const { return m_info; }
    bool FichierValide() const { return m_essai.FichierValide; }
    const TLogoQV& Essai() const { return m_essai; }
    int Xdpi = -1;
    int Ydpi = -1;
    double L_Origine = 0;
    double H_Origine = 0;

    // The size entries, with the proportions kept when asked (never a
    // division by zero while the user types).
    void ChangerLargeur(double AValeur);
    void ChangerHauteur(double AValeur);
    void ChangerProportions(bool AGarder);
    // "Largeur x Hauteur mm".
    QString TexteTaille() const;
    TConseilImage ConseilBmp() const;
    TConseilImage ConseilReduction() const;

    // OK's checks in order: a file name, an existing file, the two sizes
    // (ATaillesValides shows its own warnings), a picture that loads (else
    // its reason, in a warning and in the journal), the resolution question.
    bool Verifier(const std::function<bool()>& ATaillesValides);
    // Then: the snapshot in the modify modes, the file, size and proportions,
    // the picture loaded again, the position, the title-block move and the
    // answer below.
    void Appliquer(const TSauverEtape& ASauver);
    // OK's answer to the creation tools: whether they put new objects into
    // the active sheet's title block (the title-block box as OK found it).
    bool PlacerDansCartouche() const { return m_placerDansCartouche; }

    QString Fichier;
    double Largeur = 3;
    double Hauteur = 1;
    bool Prop = true;
    // "A gauche", "Au centre", "A droite", "En haut", "Au centre", "En bas".
    std::array<bool, 6> Positions{};
    // 1 page edge, 2 reference frame, 3 margins.
    int Reference = 1;
    bool Cartouche = false;

    TDlgActionMode Mode() const { return m_mode; }

private:
    double PropOri() const;
    bool EstSvg() const;
    // The picture refused: its reason in the journal and in a warning.
    void SignalerRefus() const;

    TSchema& m_sch;
    TLogoQV& m_lo;
    TDlgActionMode m_mode;
    bool m_placerDansCartouche = false;
    // The file chosen, loaded aside until OK.
    TLogoQV m_essai;
    TInfoImage m_info;
};

class TDlg129 : public TDlgObjet {
    Q_OBJECT
public:
    TDlg129(TModeleDlgImage& AModele, TSauverEtape ASauver, QWidget* AParent = nullptr,
            const QString& AFichierDialogues = QString());
    ~TDlg129() override;

    QLineEdit* Edit1 = nullptr;
    TSaisieNombre* SN1 = nullptr;
    TSaisieNombre* SN2 = nullptr;
    QCheckBox* CBProp = nullptr;
    QLabel* PanTaille = nullptr;
    QLabel* LabFichier = nullptr;
    QLabel* LabDossier = nullptr;
    QLabel* LabTransparente = nullptr;
    QLabel* LabPixels = nullptr;
    QLabel* LabResolution = nullptr;
    QWidget* PanInfo = nullptr;
    std::array<QLabel*, 3> LabInfo{};
    QLabel* ImAp = nullptr;
    QLabel* PanAlerte = nullptr;
    std::array<QCheckBox*, 6> CBPos{};
    QRadioButton* RB1 = nullptr;
    QRadioButton* RB2 = nullptr;
    QRadioButton* RB3 = nullptr;
    QCheckBox* CBCartouche = nullptr;
    // Chooses a picture file; empty when cancelled. Tests put their own here.
    std::function<QString()> ChoisirFichier;

protected:
    bool Verifier() override;
    void Appliquer() override;

private:
    void LireControles();
    void Charger(const QString& AFichier);
    void MontrerFichier();
    void MontrerConseil(const TConseilImage& AConseil);
    void ActualiserTaille();

    TModeleDlgImage& m_modele;
    QString m_fichierDialogues;
    bool m_initEnCours = true;
};
