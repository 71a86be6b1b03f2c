#pragma once
// The copy-attributes dialog (TDlg159) "Copier les attributs du symbole":
// chosen attributes of one symbol (the texts, alignments, visibility and fonts
// of its eight fields, its manufacturer reference, the class and code of its
// three product records) copied onto target symbols picked from a filtered,
// sorted list of the document's symbols. TModeleDlg159 holds the lists and the
// ticks and makes the copy without a window; TDlg159 is the form. The symbol
// palette creates it, shows it modally and frees it.

#include "core/model/document/setfolio.h"
#include "core/model/symbols/symbole.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TEtapeEdition;
class TJppPageControl;
class TSchema;

// Takes the undo snapshot of a change labelled with the text given.
using TSauverEtape159 = std::function<std::unique_ptr<TEtapeEdition>(const QString&)>;

// The boxes of "Attributs à copier"; fields are indexed 1 to 8 (0 unused),
// products 0 to 2.
struct TAttributs159 {
    std::array<bool, 9> Texte{};
    std::array<bool, 9> Alignement{};
    std::array<bool, 9> Visibilite{};
    std::array<bool, 9> Police{};
    std::array<bool, 3> RefConstr{};
    std::array<bool, 3> Classe{};
    std::array<bool, 3> Code{};

    bool Aucun() const;
};

class TModeleDlg159 {
public:
    TModeleDlg159(TSchema& ASch, const TSymbole& AS);
    TModeleDlg159(const TModeleDlg159&) = delete;
    TModeleDlg159& operator=(const TModeleDlg159&) = delete;

    TSchema& Sch;
    const TSymbole& S;
    // The candidate targets, in line order; references.
    TListSym ListSrc;
    QStringList LignesSrc;
    // 0 the document's order, 1 by name, 2 by sheet, 3 by pin count.
    int CodeDeTri = 0;
    bool ShowFolioActif = false;
    TSetFolio SetFolio;
    QString Filtre;
    bool FiltreNom = true;
    bool FiltreValeur = true;
    // The targets; a symbol may be there more than once.
    std::vector<TSymbole*> Cibles;
    TAttributs159 Attributs;

    // All sheets, or the active one for a single-sheet document; then the list.
    void Preparer();
    void RemplirSource();
    QString TexteLigne(const TSymbole& AS) const;
    QStringList LignesCibles() const;
    static QString TexteCompteur(int ANombre);
    bool BoutonsFolioActifs() const;

    void AjouterCibles(const std::vector<int>& ALignesSource);
    void AjouterToutesCibles();
    void RetirerCibles(std::vector<int> ALignesCible);

    // OK: the refusals in order (the dialog stays open), then one undo
    // snapshot and the copy. False when refused.
    bool Valider(const TSauverEtape159& ASauver);
    // The source's chosen attributes onto one target.
    void CopierSur(TSymbole& ACible) const;
};

class TDlg159 : public QDialog {
public:
    TDlg159(TSchema& ASch, const TSymbole& AS, TSauverEtape159 ASauver, QWidget* AParent = nullptr);
    ~TDlg159() override;

    TModeleDlg159& Modele() { return m_modele; }

    QListWidget* LBSrc = nullptr;
    QLabel* LabSrc = nullptr;
    QLineEdit* EditR = nullptr;
    QCheckBox* CBRech1 = nullptr;
    QCheckBox* CBRech2 = nullptr;
    QListWidget* LBCib = nullptr;
    QLabel* LabCib = nullptr;
    QPushButton* SBAdd = nullptr;
    QPushButton* SBAddTout = nullptr;
    QPushButton* BtnRAZCibles = nullptr;
    std::array<QToolButton*, 5> SBFolio{};
    TJppPageControl* PageControl = nullptr;
    std::array<QCheckBox*, 9> CBT{};
    std::array<QCheckBox*, 9> CBA{};
    std::array<QCheckBox*, 9> CBV{};
    std::array<QCheckBox*, 9> CBP{};
    std::array<QLabel*, 9> PPolice{};
    std::array<QCheckBox*, 3> CBRc{};
    std::array<QCheckBox*, 3> CBCl{};
    std::array<QCheckBox*, 3> CBCo{};
    QPushButton* BtnOK = nullptr;

    void accept() override;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

private:
    void AfficherSource();
    void AfficherCibles();
    void LireCoches();
    std::vector<int> LignesChoisies(QListWidget* AListe) const;

    TModeleDlg159 m_modele;
    TSauverEtape159 m_sauver;
    // Each page's boxes, for its "RAZ" and "Tous".
    std::array<QList<QCheckBox*>, 4> m_pages;
};
