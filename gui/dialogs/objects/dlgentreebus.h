#pragma once
// The bus entry dialog (TDlg117): the name, end-piece size and font of a bus
// entry being placed or modified, and the font given to other entries chosen
// by name, prefix, sheet or document. TModeleDlgEntreeBus holds what the
// dialog decides, without a window; TDlg117 is the thin widget over it.

#include "core/foundation/records.h"
#include "core/model/objects/entrebus.h"
#include "core/model/objects/filbus.h"
#include "core/model/symbols/symbole.h"
#include "gui/dialogs/objects/dlglabel.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TSaisiePolice;
class TSchema;
class TScrollBoxPaint;

// What the preview shows: copies of the entry, the bus and the symbol moved
// together so that the entry sits in the middle of the box, and the zoom.
struct TApercuEntreeBus {
    std::unique_ptr<TEntreBus> Entree;
    std::unique_ptr<TFilBus> Bus;
    std::unique_ptr<TSymbole> Symbole;
    // Pixels per millimetre.
    double Zoom = 1;
    // Where the 4 mm grid starts, model units of the box.
    TPoint OrigineGrille;
};

class TModeleDlgEntreeBus {
public:
    // AE: in place mode a new entry, not in the document; in modify mode the
    // entry itself.
    TModeleDlgEntreeBus(TSchema& ASch, TEntreBus& AE, TDlgActionMode AMode);

    // The entries from the entry; the prefix of its name (the text before its
    // number) when it splits, else the whole name.
    void Preparer();

    QString Legende() const;
    QString NoteMemeNom() const;
    QString NoteFeuille() const;
    QString NoteSchema() const;

    // No "¤", "·", CR or LF; an empty name is accepted.
    bool TexteAccepte() const;
    // OK once the name is accepted: in modify mode the undo snapshot first,
    // then the entry's name, font and size, then the font (only) given to the
    // entries chosen.
    void Appliquer(const TSauverEtape& ASauver);
    // What Appliquer changes, as the dialog now stands: the entry and those
    // given its font.
    TObjetsEtape ObjetsChanges() const;

    QString Texte;
    // The end piece, 2 or 4 mm.
    int Taille = 4;
    TPolice Police = PoliceDefaut;
    // "Aux entrées de bus de même nom", "... de préfixe" (with Prefixe),
    // "A toutes les entrées de bus de la feuille", "... du schéma".
    bool AppMemeNom = false;
    bool AppPrefixe = false;
    QString Prefixe;
    bool AppFeuille = false;
    bool AppSchema = false;
    // "Ne pas modifier": the entries given the font keep their own angle.
    bool GarderOrientation = false;
    bool RafraichirSchema = false;

    // Set by the caller for the preview: the ends drawn (place mode), the bus
    // under the second end and the symbol at the first; references.
    TPoint A1;
    TPoint A2;
    const TFilBus* FilBus = nullptr;
    const TSymbole* Symbole = nullptr;
    // The preview's zoom factor, 0.2 to 5.
    double ZoomApercu = 0.8;
    // "Zoom -" and "Zoom +": by 0.2 within 0.2..5.
    void ChangerZoomApercu(bool APlus);
    // The preview for a box of AL × AH pixels, with the dialog's name, font and size.
    TApercuEntreeBus Apercu(int AL, int AH) const;

private:
    TSchema& m_sch;
    // AE is among the entries given the font.
    bool PoliceDonneeA(const TEntreBus& AE) const;

    TEntreBus& m_entree;
    TDlgActionMode m_mode;
};

class TDlg117 : public QDialog {
    Q_OBJECT
public:
    TDlg117(TModeleDlgEntreeBus& AModele, TSauverEtape ASauver, QWidget* AParent = nullptr);

    QLineEdit* Edit1 = nullptr;
    QRadioButton* RB1 = nullptr;
    QRadioButton* RB2 = nullptr;
    TSaisiePolice* SP = nullptr;
    QCheckBox* CBApp1 = nullptr;
    QCheckBox* CBApp2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QCheckBox* CBApp3 = nullptr;
    QCheckBox* CBApp4 = nullptr;
    QCheckBox* CBOrient = nullptr;
    QLabel* LabApp1 = nullptr;
    TScrollBoxPaint* SBP = nullptr;
    // Opens the dialog's help topic.
    QPushButton* BtnAide = nullptr;

    void accept() override;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

private:
    void PeindreApercu();

    TModeleDlgEntreeBus& m_modele;
    TSauverEtape m_sauver;
};
