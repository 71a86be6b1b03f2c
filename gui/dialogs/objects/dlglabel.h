#pragma once
// The label dialog (TDlg103): the text, frame shape and font of a net label
// being placed or modified, and the font given to other labels. TModeleDlgLabel
// holds what the dialog decides, without a window; TDlg103 is the thin widget
// over it.

#include "core/foundation/records.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/labele.h"

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TEtapeEdition;
class TSaisiePolice;
class TSchema;

// Takes the undo snapshot of a change labelled with the text given.
using TSauverEtape = std::function<std::unique_ptr<TEtapeEdition>(const QString&)>;

class TModeleDlgLabel {
public:
    // AL: in place mode a new label, not in the document; in modify mode the
    // label itself.
    TModeleDlgLabel(TSchema& ASch, TLabele& AL, TDlgActionMode AMode);

    // What the dialog shows when it opens: the caption, the entries from the
    // label (modify mode) or the default font in the label colour (place
    // mode); the distinct texts (case ignored) of the document's labels, in
    // natural order. The document's list keeps its order.
    void Preparer();

    QString Legende() const;
    // "( text )", "( sheet/count )", "( number of labels )".
    QString NoteMemeTexte() const;
    QString NoteFeuille() const;
    QString NoteSchema() const;

    // The text can be written into the document's lines (no "¤", "·", CR or
    // LF); an empty text is accepted.
    bool TexteAccepte() const;
    // OK once the text is accepted: in modify mode the undo snapshot first,
    // then the label's text, font and shape, then the font given to the
    // labels chosen. In place mode the other labels are left to
    // DonnerPoliceAuxLabels, once the placing tool has taken its step.
    void Appliquer(const TSauverEtape& ASauver);
    // What Appliquer changes, as the dialog now stands: the label and those
    // given its font.
    TObjetsEtape ObjetsChanges() const;
    // The document's labels given the font, and giving it to them.
    TObjetsEtape LabelsDonnesPolice() const;
    void DonnerPoliceAuxLabels();

    QString Texte;
    TTypeLabel Tipe = la_sim;
    TPolice Police = PoliceDefaut;
    // "Tous les labels de même texte", "... de la feuille", "... du schéma".
    bool AppMemeTexte = false;
    bool AppFeuille = false;
    bool AppSchema = false;
    QStringList LabelsPresents;
    // The font went to other labels: the caller repaints the whole sheet.
    bool RafraichirSchema = false;

    TDlgActionMode Mode() const { return m_mode; }

private:
    TSchema& m_sch;
    // AL is among the labels given the font.
    bool PoliceDonneeA(const TLabele& AL) const;

    TLabele& m_label;
    TDlgActionMode m_mode;
};

// The small picture of a label shape shown on its choice: the outline the
// screen draws for that shape, with a sample text where the screen puts it.
// Every shape's picture has the same size.
QImage ImageFormeLabel(TTypeLabel Tipe);

class TDlg103 : public QDialog {
    Q_OBJECT
public:
    // In place mode the dialog restores its controls and font from the
    // dialog-state file AFichierDialogues (empty: the program's), and saves
    // them when it goes.
    TDlg103(TModeleDlgLabel& AModele, TSauverEtape ASauver, QWidget* AParent = nullptr,
            const QString& AFichierDialogues = QString());
    ~TDlg103() override;

    QLineEdit* Edit1 = nullptr;
    // In the order of the shapes la_sim .. la_ESD.
    std::array<QRadioButton*, 9> RB{};
    TSaisiePolice* SP = nullptr;
    QCheckBox* CBApp1 = nullptr;
    QCheckBox* CBApp2 = nullptr;
    QCheckBox* CBApp3 = nullptr;
    QLabel* LabApp1 = nullptr;
    QListWidget* LB = nullptr;
    // Opens the dialog's help topic.
    QPushButton* BtnAide = nullptr;

    void accept() override;

private:
    TModeleDlgLabel& m_modele;
    TSauverEtape m_sauver;
    QString m_fichierDialogues;
};
