#pragma once
// The frame of the three library dialogs: TDialogueBibliotheque, shared by the
// symbol placement (TDlg100), the symbol search (TDlg135) and the footprint
// chooser (TDlg120), and TDialogueSymboles, shared by the two symbol dialogs.
// The frame makes the library browser with its clicks wired to the dialog's
// handlers, the preview and its grid buttons, the tabs and the dialog-state
// file; the dialog lays its own controls around them, owns its model and says
// what each click does. Widgets belong to the dialog as Qt children.

#include "core/foundation/records.h"

#include <QDialog>

#include <array>
#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;
class TFenetreDocument;
class TNavigateurBibliotheque;
class TRechercheBibliotheque;
class TRechercheSymboles;
class TScrollBoxPaint;
class TSymbole;

class TDialogueBibliotheque : public QDialog {
public:
    // Shows library folder N (1 to 3).
    virtual void ChoisirDossier(int N) = 0;
    // A click on a row of the sub-folder list (LBDir), of the file list (FLB).
    virtual void ClicLBDir(int ARow) = 0;
    virtual void ClicFLB(int ARow) = 0;

    QTabWidget* JPP = nullptr;
    // The folder buttons, the sub-folders and the files.
    TNavigateurBibliotheque* Navigateur = nullptr;
    TScrollBoxPaint* SBP = nullptr;
    QPushButton* BtnOK = nullptr;

protected:
    // ANom: the form's object name, its section in the dialog-state file
    // AFichierDialogues (empty: the program's); AAvecPlacement: the file
    // keeps its place on the screen too.
    TDialogueBibliotheque(QWidget* AParent, const QString& AFichierDialogues, const QString& ANom,
                          const QString& ATitre, bool AAvecPlacement);

    const QString& FichierDialogues() const { return m_fichierDialogues; }
    void ChargerEtat();
    void SauverEtat();

    // The browser on AParent (ACote, ATrier: see TNavigateurBibliotheque),
    // wired to ChoisirDossier, ClicLBDir and ClicFLB.
    void CreerNavigateur(QWidget* AParent, bool ACote, bool ATrier);
    // The frame of the placement and footprint dialogs: a main column whose
    // first row holds on its left the side panel APanel3, of a fixed width,
    // with the tabs (JPP); the first tab, AOngletTitre, holds the browser
    // (sub-folders above files) and what the dialog puts under it.
    struct TVolet {
        QVBoxLayout* Principal = nullptr;
        QHBoxLayout* Haut = nullptr;
        // The first tab and its layout.
        QWidget* Page = nullptr;
        QVBoxLayout* Onglet = nullptr;
    };
    TVolet CreerVolet(int ALargeur, const QString& AOngletTitre, QWidget*& APanel3);
    // Right of the side panel: the advice APanel1 (hidden once something is
    // read) over the preview, in a column (returned) put on AHaut. AEtirement:
    // the share of the preview and of the column.
    QVBoxLayout* CreerColonneApercu(QBoxLayout* AHaut, int AEtirement, QLabel*& APanel1, const QString& AConseil);
    // The preview on AParent; the dialog filters its surface's events.
    void CreerApercu(QWidget* AParent);

    // The grid styles of the preview, "Point", "Ligne continue" and
    // "Ligne pointillée", named APrefixe1 to APrefixe3, "Point" checked; a
    // click on one gives ClicGrille.
    void CreerBoutonsGrille(QWidget* AParent, const QString& APrefixe, QRadioButton*& APoint, QRadioButton*& ALigneC,
                            QRadioButton*& ALigneP);
    virtual void ClicGrille(TModeGrille AMode) = 0;
    TModeGrille GrilleCochee() const;
    void CocherGrille(TModeGrille AMode);

    // Button pictures are put on when the dialog shows.
    void showEvent(QShowEvent* e) override;

private:
    QString m_fichierDialogues;
    bool m_avecPlacement;
    std::array<QRadioButton*, 3> m_grille{};
};

// The symbol dialogs add the search page, the size buttons, the banner of a
// special symbol and the hand-over of the symbol to the document window.
class TDialogueSymboles : public TDialogueBibliotheque {
public:
    // The size code of the size buttons: 1, 2 or 3 (2 when none is checked).
    int TailleChoisie() const;

    // The document window that receives the symbol (none: nothing is placed).
    std::function<TFenetreDocument*()> FenetreActive;

    // The "Recherche" tab.
    TRechercheBibliotheque* PageRecherche = nullptr;
    // Tells what is special about the symbol shown; hidden for the others.
    QLabel* PanSpecial = nullptr;

protected:
    using TDialogueBibliotheque::TDialogueBibliotheque;

    // The search page over the model's search, for a tab of JPP.
    void CreerPageRecherche(TRechercheSymboles& ARecherche);
    // "Petite", "Normale" and "Grande", named APrefixe1 to APrefixe3, "Normale" checked.
    void CreerBoutonsTaille(QWidget* AParent, const QString& APrefixe, QRadioButton*& APetite, QRadioButton*& ANormale,
                            QRadioButton*& AGrande);
    // The size button of the program's symbol size option.
    void CocherTailleOption();
    void CreerPanSpecial(QWidget* AParent);
    void MontrerSpecial(const TSymbole& S);
    // Each folder's hint on its button and its search box.
    void MontrerDossiers(const std::array<QString, 3>& ADossiers);
    // The symbol to the active document window's placement tool.
    void PlacerDansFenetre(const TSymbole& S, int ATaille) const;

private:
    std::array<QRadioButton*, 3> m_tailles{};
};
