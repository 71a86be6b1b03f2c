#pragma once
// The note dialog (TDlgNote): the title, status, lines and text colour of a
// note, in a form that looks like the note. TModeleDlgNote holds what it
// decides, without a window; TDlgNote is the thin widget over it.

#include "gui/dialogs/objects/dlgobjet.h"

#include "core/model/objects/zonenote.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TComboBoxColor;

class TModeleDlgNote {
public:
    // AZn: the window's scratch note when placing, the note itself when modifying.
    TModeleDlgNote(TZoneNote& AZn, TDlgActionMode AMode);

    void Preparer();
    // The link of the title and lines, for "Suivre le lien"; empty without one.
    QString Lien() const;
    // OK: forbidden characters in the title or a line refused.
    bool Verifier() const;
    // Then, under a snapshot "Modifier une note" in modify mode: the title
    // (hidden when empty), the status, the lines and the colour.
    void Appliquer(const TSauverEtape& ASauver);

    QString Titre;
    bool TitreVisible = false;
    int Statut = 0;
    bool StatutVisible = false;
    QStringList Lignes;
    // The colour; the note's own stays when the user picks none, even one
    // that the colour list does not carry.
    TColor Couleur = clBlack;

    TDlgActionMode Mode() const { return m_mode; }

private:
    TZoneNote& m_zn;
    TDlgActionMode m_mode;
};

class TDlgNote : public TDlgObjet {
    Q_OBJECT
public:
    TDlgNote(TModeleDlgNote& AModele, TSauverEtape ASauver, QWidget* AParent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    TComboBoxColor* CBC = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton* BtnLien = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QCheckBox* CBTitre = nullptr;
    QCheckBox* CBStatus = nullptr;

protected:
    bool Verifier() override;
    void Appliquer() override;

private:
    void LireControles();
    void ActualiserLien();

    TModeleDlgNote& m_modele;
};
