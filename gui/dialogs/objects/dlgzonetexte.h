#pragma once
// The text zone dialog (TDlg131): the lines, alignment and font of a
// multi-line text zone, with a live preview and a web-link button.
// TModeleDlgZoneTexte holds what it decides, without a window.

#include "gui/dialogs/objects/dlgobjet.h"

#include "core/model/objects/zonetexte.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TBoiteApercu;
class TSaisiePolice;

class TModeleDlgZoneTexte {
public:
    TModeleDlgZoneTexte(TZoneTexte& AZt, TDlgActionMode AMode);

    void Preparer();
    QString Legende() const;
    QString TexteInitial() const;
    QString Lien() const;
    // OK: no line, or one empty line, refused ("Une zone de texte ne peut être
    // vide"), then forbidden characters.
    bool Verifier() const;
    // Then the snapshot in modify mode, the lines, alignment and font.
    void Appliquer(const TSauverEtape& ASauver);
    // A copy with the entries placed in a box of AL × AH pixels; AZoom receives
    // the pixels per millimetre, AGrille the grid's offset.
    std::unique_ptr<TZoneTexte> Apercu(int AL, int AH, double& AZoom, TPoint& AGrille) const;

    QStringList Lignes;
    int AlignH = TA_LEFT;
    TPolice Police;
    TZoomApercu Zoom;

    TDlgActionMode Mode() const { return m_mode; }

private:
    TZoneTexte& m_zt;
    TDlgActionMode m_mode;
};

class TDlg131 : public TDlgObjet {
    Q_OBJECT
public:
    TDlg131(TModeleDlgZoneTexte& AModele, TSauverEtape ASauver, QWidget* AParent = nullptr,
            const QString& AFichierDialogues = QString());
    ~TDlg131() override;

    QPlainTextEdit* Memo = nullptr;
    QComboBox* CBAlign = nullptr;
    TSaisiePolice* SP = nullptr;
    QPushButton* BtnLien = nullptr;
    QLabel* LabInitial = nullptr;
    TBoiteApercu* Apercu = nullptr;

protected:
    bool Verifier() override;
    void Appliquer() override;

private:
    void LireControles();
    void PeindreApercu();

    TModeleDlgZoneTexte& m_modele;
    QString m_fichierDialogues;
};
