#pragma once
// TJppPageControl: a page control with tabs drawn by the program. A dialog may
// hand it a tree view (AvecTreeView): the tree then lists the pages and picks
// the one shown, and the single visible tab becomes a title bar over it.

#include <QTabWidget>
#include <functional>

class QBoxLayout;
class QPainter;
class QTreeWidget;

enum TFonctionnement : int { tfNormal, tfAvecTreeView };

// A tab caption without its "&" marks, and the position in that text of the
// character that followed the single "&" (-1 without one); "&&" stands for "&".
void SeparerAccelerateur(const QString& caption, QString& texte, int& position);

class TJppPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TJppPageControl(QWidget* parent = nullptr);

    virtual void DrawTab(QPainter& canvas, int TabIndex, const QRect& Rect, bool Active);

    // Switches to the tree-view mode; only the first call has an effect.
    void AvecTreeView(QTreeWidget* ATreeView);
    // Shows the page of the tree's selected node, alone.
    void OnChangeTreeView();
    // With a tree view, 1 to the number of nodes selects node AIndex - 1.
    void SelectionnerTabSheet(int AIndex);
    void SetWidthOnglet();
    void ResizeTabSheet();
    QString NomOnglet(int AIndexOnglet) const;

    TFonctionnement Fonctionnement() const { return FFonctionnement; }
    QTreeWidget* TreeView() const { return FTreeView; }
    // The width every tab takes; 0 lets each tab take its own.
    int LargeurOnglet() const;

    // Raised with the control as sender when the page shown changes.
    std::function<void(QObject* sender)> OnChange;
    // Asked before the tree view shows another page, with the index of the
    // page shown and of the page asked for: false keeps the page shown, and
    // the tree's selection goes back to it.
    std::function<bool(int AActuelle, int ANouvelle)> OnChanging;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FixerLargeurOnglet(int largeur);

    QTreeWidget* FTreeView = nullptr;
    TFonctionnement FFonctionnement = tfNormal;
    bool FInitTV = false;
    bool m_changementInterne = false;
};

// The row of the dialogs whose pages a tree picks: the tree "TV", ALargeurArbre
// pixels wide and without a header, then the page control taking the rest; the
// row stretches in AColonne. The dialog hands the tree to the control with
// AvecTreeView once its pages are added.
void CreerArbreEtPages(QWidget* AParent, QBoxLayout& AColonne, int ALargeurArbre, QTreeWidget*& ATV,
                       TJppPageControl*& APages);
