#pragma once
// The library browser of the symbol placement, symbol search and footprint
// dialogs: the buttons of the three library folders ("D1" to "D3", SB1 to
// SB3), the sub-folder list (LBDir) and the file list of the sub-folder opened
// (FLB); and the search page of the two symbol dialogs. The dialog owning
// them says what a click does; the browser keeps the rows and whether the
// sub-folder list holds real sub-folders or only an error or advice.

#include <QListWidget>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TRechercheSymboles;

// A list whose items may be dragged, and which tells of its right clicks.
class TListeGlisser : public QListWidget {
public:
    using QListWidget::QListWidget;
    // A drag of the item at the row starts; the item is chosen first.
    std::function<void(int ARow)> OnGlisser;
    std::function<void()> OnClicDroit;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QPoint m_depart;
    bool m_pret = false;
};

class TNavigateurBibliotheque : public QWidget {
public:
    // ACote: the two lists side by side; otherwise one above the other, the
    // sub-folders taking a third of the height. ATrier: the sub-folders are
    // sorted by the list itself.
    TNavigateurBibliotheque(QWidget* AParent, bool ACote, bool ATrier);

    // The row of folder buttons, at the top of the browser unless the
    // dialog lays it elsewhere.
    QWidget* BarreDossiers = nullptr;
    QToolButton* SB1 = nullptr;
    QToolButton* SB2 = nullptr;
    QToolButton* SB3 = nullptr;
    TListeGlisser* LBDir = nullptr;
    TListeGlisser* FLB = nullptr;

    // A folder button clicked: its number, 1 to 3.
    std::function<void(int N)> OnDossier;

    QToolButton* BoutonDossier(int N) const;
    void CocherDossier(int N);
    // Each button's hint is its folder, "(vide)" for none.
    void InfobullesDossiers(const std::array<QString, 3>& ADossiers);

    // The lines of the sub-folder list: real sub-folders (AValides) or the
    // advice shown instead, which keeps its order. The file list empties.
    void MontrerSousDossiers(const QStringList& ALignes, bool AValides);
    // The sub-folders of a symbol library folder; without any, the reason
    // stands in the list, the file list empties and the answer is false.
    bool ListerSousDossiersSymboles(const QString& ADossier);
    bool SousDossiersValides() const { return m_valides; }
    // The sub-folder of the row, when the list holds real ones; empty otherwise.
    QString SousDossier(int ARow) const;
    // The symbol files of the sub-folder of the row into the file list. A row
    // that is not a folder empties the list (ASousDossier empty, true); a
    // folder that cannot be listed leaves it as it was (false).
    bool OuvrirSousDossierSymboles(const QString& ADossier, int ARow, QString& ASousDossier, QStringList& AFichiers);
    // The folder number (1 to 3, "ida") and the sub-folder row ("lbdir")
    // kept in the form's section of the dialog-state file: a row gone since
    // gives the first.
    static int DossierGarde(QWidget* AForm, const QString& AFichier);
    void ChoisirLigneGardee(QWidget* AForm, const QString& AFichier);
    void Garder(QWidget* AForm, const QString& AFichier, int ADossier) const;

private:
    // The lines shown instead of sub-folders read as a note none can choose.
    void MarquerConseil();

    bool m_trier;
    bool m_valides = false;
};

// The search page of the symbol dialogs: the text (EditC), the folders to
// search (CBC1 to CBC3), "Chercher" and its stop (BitBtnC1, BitBtnC2), and
// the results (LBC). Return in the text searches as "Chercher" does.
class TRechercheBibliotheque : public QWidget {
public:
    // ARecherche: the dialog model's search, which keeps the results.
    TRechercheBibliotheque(TRechercheSymboles& ARecherche, QWidget* AParent);

    QLineEdit* EditC = nullptr;
    QPushButton* BitBtnC1 = nullptr;
    QPushButton* BitBtnC2 = nullptr;
    QCheckBox* CBC1 = nullptr;
    QCheckBox* CBC2 = nullptr;
    QCheckBox* CBC3 = nullptr;
    TListeGlisser* LBC = nullptr;

    // The result rows lose their ".xsy".
    bool SansExtension = false;
    // The results are in the model and in LBC.
    std::function<void()> ApresRecherche;

    // Each folder box: its folder as caption, or "(vide)", unchecked and disabled.
    void MontrerDossiers(const std::array<QString, 3>& ADossiers);
    void Chercher();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TRechercheSymboles& m_recherche;
};
