#pragma once
// TCAOGrid: the program's string grid. Cells are addressed as the dialogs
// think of them, column then row, with row 0 the title row and column 0 the
// title column when they are fixed. Each column has a nature (text aligned
// left, centred or right, a check box, or nothing drawn); the check boxes of a
// column live in the grid's own lists. The grid owns its natures, its check-box
// lists and its pictures.

#include <QImage>
#include <QPoint>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TCAOIniFile;

enum TNatureCol : int { ncString_left = 0, ncString_center = 1, ncString_right = 2, ncBool = 3, ncNone = 4 };
enum TGridGradationType : int { gtNone, gtHorizontal, gtVertical };

// The state a cell is drawn in; a set of these flags.
enum TGridDrawStateFlag : int { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = int;

struct TColonne {
    TNatureCol NatureCol = ncString_left;
};

struct TBoolCell {
    bool BoolCell = false;
};

// The check boxes of one column, one per row.
class TListBoolCell {
public:
    // False beyond the end.
    bool GetCell(int Index) const;
    // Ignored beyond the end.
    void SetCell(int Index, bool AValue);
    void Add(TBoolCell cell) { m_cells.push_back(cell); }
    int Count() const { return static_cast<int>(m_cells.size()); }
    void Clear() { m_cells.clear(); }

private:
    std::vector<TBoolCell> m_cells;
};

class TCAOGrid : public QTableView {
    Q_OBJECT
public:
    explicit TCAOGrid(QWidget* parent = nullptr);
    ~TCAOGrid() override;

    // The string grid.
    int ColCount() const;
    void SetColCount(int n);
    int RowCount() const;
    void SetRowCount(int n);
    // 0 or 1: the title row and the title column stay in place while the body scrolls.
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int n);
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int n);
    QString Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const QString& texte);
    int ColWidths(int ACol) const;
    void SetColWidths(int ACol, int largeur);
    // Widens each column, never narrows it, until its title and its cells
    // show whole, up to ALargeurMax pixels; a longer text ends at its cell's
    // edge with an ellipsis. From then on a cell given a longer text, typed
    // or set, widens its column the same way.
    void ElargirAuTexte(int ALargeurMax = 320);
    // The width a cell's text asks for, margins and grid line included (the
    // title row in bold).
    int LargeurTexte(int ACol, int ARow) const;
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(int hauteur);
    int RowHeights(int ARow) const;
    // The current cell; -1 when there is none.
    int Col() const;
    int Row() const;
    void FocusCell(int ACol, int ARow);
    // In-place editing of the body's text cells.
    bool Editable() const { return m_editable; }
    void SetEditable(bool actif);

    // 2 gives ncString_right, 6 ncString_center, any other ncString_left, for
    // columns without a nature.
    int DefautAlign() const { return FDefautAlign; }
    void SetDefautAlign(int valeur) { FDefautAlign = valeur; }

    // Resets the natures to ncString_left, one per column, and sets the column count.
    void NombreColonne(int n);
    void SetColonne(int Index, TNatureCol AValue);
    TNatureCol GetColonne(int Index) const;
    // One list of unticked cells per ncBool column, as many as rows.
    void InitBoolCell();
    void SetBoolCells(int IndexX, int IndexY, bool AValue);
    bool GetBoolCells(int IndexX, int IndexY) const;
    void InitColonneBool(int AIndexCol, bool ABool);
    // Left button ticks every body row of the column, right button unticks.
    void CocherColonne(Qt::MouseButton AButton, int AColonne);
    int NbChecked(int AIndexCol) const;
    void SauverColonne(int AColonne, TListBoolCell& AListBoolCell) const;
    void RepaintCell(int ACol, int ARow);

    QString NomSection(const QObject* AComponent) const;
    void EcrireLargeurColonne(TCAOIniFile& AIniFile, const QObject* AComponent) const;
    void LireLargeurColonne(TCAOIniFile& AIniFile, const QObject* AComponent);

    // The whole grid as tab-separated text, check boxes as "O" or "N" (which
    // the check-box cells then hold), rows ended by CR LF.
    QString TexteTableur();
    void CopierVersTableur();

    void Rect_Degrader(QPainter& ACanvas, const QRect& ARect, const QColor& AStartColor, const QColor& AEndColor,
                       TGridGradationType AGradation);

    virtual void DrawCell(QPainter& canvas, int ACol, int ARow, const QRect& ARect, TGridDrawState AState);
    // Called when a cell becomes the current one; the move is always allowed.
    virtual bool SelectCell(int ACol, int ARow);

    QPoint CaseActive{-1, -1}; // column, row
    bool CaseIsBool = false;

    QImage BMP_Check_T;
    QImage BMP_Check_F;
    QImage BMP_Cell;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    class Modele;
    class Delegue;
    class Entete;
    friend class Modele;

    bool BasculerSousSouris(const QPoint& position);
    void MettreEnteteAJour();
    // After ElargirAuTexte: the column of a changed cell widens to its text.
    void ElargirColonne(int ACol, int ARow);
    void ReinitialiserModele(const std::function<void()>& changement);

    Modele* m_modele;
    std::vector<TColonne> FColonne;
    std::vector<std::unique_ptr<TListBoolCell>> FBoolColonne;
    int FDefautAlign = 0;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_defaultRowHeight = 24;
    int m_largeurColonneFixe = 64;
    // The widest a column grows to its texts; 0 until ElargirAuTexte.
    int m_largeurMaxTexte = 0;
    bool m_editable = false;
};
