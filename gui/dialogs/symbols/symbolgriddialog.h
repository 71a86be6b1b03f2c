#pragma once
// The symbol grid editor (TDlg118, "Editer tous les symboles"): one grid row
// per symbol of the chosen sheets, and the grouped bill-of-materials list with
// its exports. TModeleDlg118 holds the rows' rules and the list without a
// window. The caller runs the dialog inside one edit step: OK keeps every
// write, Cancel takes the document back to how it was before the dialog.

#include "core/foundation/exporttableur.h"
#include "core/model/document/setfolio.h"
#include "core/model/symbols/listeenr.h"
#include "core/model/symbols/symbole.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class TCAOGrid;
class TJppPageControl;
class TSchema;

inline constexpr int NbColonnes118 = 13;

// One grid row: texts of every column, and the ticks of the check-box columns.
struct TLigne118 {
    std::array<QString, NbColonnes118> Texte;
    std::array<bool, NbColonnes118> Coche{};
};

class TModeleDlg118 {
public:
    explicit TModeleDlg118(TSchema& ASch);

    TSchema& Sch;
    TSetFolio SetFolio;
    TListSym ListS1;
    TListSym ListS2;
    TListEnr LEnr;
    int Critere = 0;
    bool UseTab = true;       // CB1
    bool SeparerLettres = true; // CB2
    bool Ignorer1Broche = true; // CB3

    static QStringList Titres();
    static bool ColonneCoche(int ACol) { return ACol >= 2 && ACol <= 10 && ACol % 2 == 0; }
    // Every sheet; the document's symbols sorted by name (natural order).
    void Preparer();
    void Construire();
    TLigne118 Ligne(const TSymbole& S) const;
    // Row i into symbol i − 1 of ListS1. A price that does not read as a
    // number refuses the whole write, naming its cell "[Prix,<row title>]",
    // and nothing is written; ALigneRefusee then receives that row's index
    // in ALignes.
    bool EcrireLignes(const QList<TLigne118>& ALignes, int* ALigneRefusee = nullptr);
    // The list's lines: the header (emphasised lines blue and bold), then the groups.
    QList<TLigneRTF> LignesListe() const;
};

class TDlg118 : public QDialog {
    Q_OBJECT
public:
    TDlg118(TModeleDlg118& AModele, QWidget* AParent = nullptr, const QString& AFichierDialogues = QString());
    ~TDlg118() override;

    TModeleDlg118& Modele() { return m_modele; }

    QTreeWidget* TV = nullptr;
    TJppPageControl* PageControl = nullptr;
    TCAOGrid* ST = nullptr;
    QTextEdit* RE = nullptr;
    QComboBox* CBoRp = nullptr;
    QCheckBox* CB1 = nullptr;
    QCheckBox* CB2 = nullptr;
    QCheckBox* CB3 = nullptr;
    QCheckBox* CBFTexte = nullptr;
    QPushButton* SBXLS = nullptr;
    QPushButton* SB1 = nullptr;
    QPushButton* SB2 = nullptr;
    QPushButton* SB3 = nullptr;
    QPushButton* SB4 = nullptr;
    QPushButton* BtnCopierTout = nullptr;
    QPushButton* BtnCopierSel = nullptr;
    QPushButton* BtnTXT = nullptr;
    QPushButton* BtnRTF = nullptr;
    QPushButton* BtnCSV = nullptr;
    QPushButton* BtnXLS = nullptr;
    QLabel* PanCD = nullptr;

    // The save dialog of the TXT, RTF and CSV exports (proposed path and
    // filter in, chosen path out); tests answer here.
    std::function<QString(const QString& AProposition, const QString& AFiltre)> DemanderFichier;
    // The copy-attributes dialog with the row's symbol as source; true on OK.
    std::function<bool(TSymbole& ASource)> CopierAttributs;

    void accept() override;
    // Grid → symbols; false (message shown once, the refused price cell
    // made current) on a refusal.
    bool EcrireGrille();
    void RemplirGrille();
    void RemplirListe();
    void SauverTexte(bool ARtf);
    void SauverCSV();
    void SauverListeXLS();
    void SelectionnerFeuilles();

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

private:
    QList<TLigne118> LireGrille() const;
    QString NomProposeListe() const;
    void ActiverBoutons();
    // The title column lies in the grid's row header: a press there on a
    // symbol's row copies its attributes, and the hint follows the mouse.
    bool SourisTitre(QEvent* AEvent);
    TModeleDlg118& m_modele;
    QString m_fichierDialogues;
    QString m_initialDirExportXLS;
    int m_pagePrecedente = 0;
    // The grid was written on the way to the list, before the page changed.
    bool m_grilleEcrite = false;
};
