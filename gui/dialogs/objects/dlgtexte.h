#pragma once
// The text dialog (TDlg105): a single-line sheet text, typed or an automatic
// field, with its orientation, alignment and font, moved into or out of the
// title block; and the field chooser (TDlg125). TModeleDlgTexte and
// TModeleDlgChamp hold what the dialogs decide, without a window.

#include "gui/dialogs/objects/dlgobjet.h"

#include "core/model/objects/texte.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class TBoiteApercu;
class TSaisieNombre;
class TSaisiePolice;
class TSchema;

// The number of automatic fields; the list position is the field code.
inline constexpr int NombreChamps = 21;
// The field's name in the chooser ("Feuille: Numéro de feuille" ...); empty
// for a code outside the table.
QString NomChamp(int ACode);
// The text a field gives when chosen, for the active sheet: codes 0-13 its
// current value, 14-16 and 18-20 today's date in its form; code 17 (and any
// other) gives AActuel unchanged.
QString TexteChampChoisi(const TSchema& ASch, int ACode, const QString& AActuel);

enum TOrientationTexte : std::uint8_t { otHorizontale, otVerticale, ot45, ot315, otAutre };
struct TChoixOrientation {
    TOrientationTexte Orientation = otHorizontale;
    // The angle shown in "Angle" (only for otAutre).
    int Angle = 0;
};
// The radio button of a font angle: 0, 90, 45, 315 (or -45), else "Autre".
TChoixOrientation OrientationSelonAngle(int AAngle);
int AngleSelonOrientation(TChoixOrientation AChoix);

class TModeleDlgChamp {
public:
    explicit TModeleDlgChamp(const TSchema& ASch) : m_sch(ASch) {}
    // In and out: the field code, -1 none.
    int Index = -1;
    // The chooser's sample of an entry (-1: none selected): the product name
    // for code 17 and for no selection.
    QString Exemple(int ACode) const;
    // OK with the selection ASelection: refused with "Aucun champ
    // sélectionné." when none.
    bool Accepter(int ASelection);

private:
    const TSchema& m_sch;
};

class TModeleDlgTexte {
public:
    // AT: the window's scratch text in place mode, the text itself otherwise.
    TModeleDlgTexte(TSchema& ASch, TTexte& AT, TDlgActionMode AMode);

    // The entries from the text.
    void Preparer();
    QString Legende() const;
    // "Actuellement: " + the font, in the modify modes.
    QString TexteInitial() const;
    // "( " + field name + " )" or "[Non défini]", and the field's value.
    QString TexteLabCh1() const;
    QString TexteLabCh2() const;
    // What the text box shows: the field's value in field mode.
    QString TexteAffiche() const;
    // The title-block box's caption and its two notes, by mode.
    QStringList TextesCartouche() const;

    // "Champ..." returned the code: the field and its text. The text being
    // placed takes them at once; a text of the document waits for OK.
    void ChoisirChamp(int ACode);
    // Place mode: the field the dialog state remembers, ACode. The text being
    // placed keeps its own text when it already is that field; otherwise it
    // gets the text that choosing the field gives.
    void ReprendreChamp(int ACode);

    // OK's checks in order, each warning through the message sink: forbidden
    // characters; the free angle (AAngleValide shows its own warning); in
    // field mode a field must be chosen and an empty value is confirmed; in
    // text mode the text must not be empty.
    bool Verifier(const std::function<bool()>& AAngleValide);
    // Then: the snapshot in the modify modes, the text written, the move into
    // or out of the title block, and the answer below.
    void Appliquer(const TSauverEtape& ASauver);
    // OK's answer to the creation tools: whether they put new objects into
    // the active sheet's title block (the title-block box as OK found it).
    bool PlacerDansCartouche() const { return m_placerDansCartouche; }

    // The preview for a box of AL × AH pixels: a copy of the text with the
    // entries, centred; nullptr when there is nothing to draw (title-block
    // texts). AZoom receives the pixels per millimetre, AGrille the grid's offset.
    std::unique_ptr<TTexte> Apercu(int AL, int AH, double& AZoom, TPoint& AGrille) const;

    QString Texte;
    bool Champ = false;
    int IndexChamp = -1;
    QString TexteDuChamp;
    TPolice Police;
    int AlignH = TA_LEFT;
    TChoixOrientation Orientation;
    bool Cartouche = false;
    TZoomApercu Zoom;

    TDlgActionMode Mode() const { return m_mode; }
    const TTexte& Objet() const { return m_t; }
    const TSchema& Schema() const { return m_sch; }

private:
    // A copy of the text with the entries applied.
    void Ecrire(TTexte& AT) const;
    QString ValeurChamp() const;

    TSchema& m_sch;
    TTexte& m_t;
    TDlgActionMode m_mode;
    bool m_placerDansCartouche = false;
};

class TDlg125 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg125(TModeleDlgChamp& AModele, QWidget* AParent = nullptr);
    QListWidget* LB = nullptr;
    QLabel* Panel1 = nullptr;
    void accept() override;

private:
    // The selected entry's code, -1 when none is selected.
    int LigneChoisie() const;

    TModeleDlgChamp& m_modele;
};

class TDlg105 : public TDlgObjet {
    Q_OBJECT
public:
    // In place mode the dialog restores its controls, font, alignment and field
    // from the dialog-state file AFichierDialogues (empty: the program's).
    TDlg105(TModeleDlgTexte& AModele, TSauverEtape ASauver, QWidget* AParent = nullptr,
            const QString& AFichierDialogues = QString());
    ~TDlg105() override;

    QComboBox* Edit1 = nullptr;
    QCheckBox* CBChamp = nullptr;
    QPushButton* BtnChamp = nullptr;
    QLabel* LabCh1 = nullptr;
    QLabel* LabCh2 = nullptr;
    QPushButton* BtnM = nullptr;
    QPushButton* BtnP = nullptr;
    QPushButton* BtnRAZ = nullptr;
    QPushButton* BtnLien = nullptr;
    TSaisiePolice* SPPolice = nullptr;
    QComboBox* CBAlign = nullptr;
    QRadioButton* RBH = nullptr;
    QRadioButton* RBV = nullptr;
    QRadioButton* RB45 = nullptr;
    QRadioButton* RB315 = nullptr;
    QRadioButton* RBA = nullptr;
    TSaisieNombre* SN2 = nullptr;
    QLabel* LabInitial = nullptr;
    QCheckBox* CBCartouche = nullptr;
    TBoiteApercu* Apercu = nullptr;
    // Shows the field chooser; true on OK. Tests put their own answer here.
    std::function<bool(TModeleDlgChamp&)> ChoisirChamp;

protected:
    bool Verifier() override;
    void Appliquer() override;

private:
    void LireControles();
    // The orientation the buttons and "Angle" show, and the button of one.
    TChoixOrientation OrientationAffichee() const;
    QRadioButton* BoutonOrientation(TOrientationTexte AOrientation) const;
    void ActualiserModeChamp();
    void ActualiserLien();
    void PeindreApercu();

    TModeleDlgTexte& m_modele;
    QString m_fichierDialogues;
};
