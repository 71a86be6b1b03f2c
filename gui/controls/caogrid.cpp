/*
 * Shows a string grid on a QTableView. A private model holds every text by grid column and row.
 * The body appears in the view, the fixed title row and title column in the view's two headers,
 * and the top-left cell over the corner button. Every public method takes grid coordinates and
 * adds or removes the fixed counts to reach model indexes. Every cell, fixed or not, is painted by
 * DrawCell. Check boxes are kept apart from the texts in per-column lists: InitBoolCell builds
 * them from the column natures and the current row count, and clicks or the space key toggle them.
 */
#include "gui/controls/caogrid.h"

#include "core/platform/inifile.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

namespace {

// The space between a cell's edge and its text.
constexpr int MargeTexteCellule = 4;

// The pictures of a ticked and an unticked box.
QImage CaseACocher(bool cochee)
{
    // The frame is drawn at 0..12 because a one-pixel pen outlines a rectangle one pixel wider and
    // taller than given, so the box fills all 13×13 pixels.
    QImage image(13, 13, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QColor(64, 64, 64));
    p.drawRect(0, 0, 12, 12);
    if (cochee) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2));
        const QPointF coche[3] = {{3, 6.5}, {5.5, 9}, {10, 3.5}};
        p.drawPolyline(coche, 3);
    }
    return image;
}

// Gives the channel value at step d of l between debut and fin, rounded to nearest. For example,
// debut 200, fin 255, d 1, l 4 gives 213.75, so 214. Since d stays below l, fin itself is never
// reached.
int Canal(int debut, int fin, int d, int l)
{
    const double v = std::nearbyint(static_cast<double>(d) * (fin - debut) / l + debut);
    // When d lies in [0, l) the value already lies between debut and fin; the clamp keeps the
    // result a valid channel whatever it is given.
    return std::clamp(static_cast<int>(v), 0, 255);
}

} // namespace

bool TListBoolCell::GetCell(int Index) const
{
    // A negative index or one past the end reads as unticked.
    return Index >= 0 && Index < Count() && m_cells[static_cast<size_t>(Index)].BoolCell;
}

void TListBoolCell::SetCell(int Index, bool AValue)
{
    // Negative indexes are ignored as well as those past the end.
    if (Index >= 0 && Index < Count())
        m_cells[static_cast<size_t>(Index)].BoolCell = AValue;
}

// The cells' texts in grid coordinates; the view shows the body, its headers
// show the fixed row and column.
class TCAOGrid::Modele : public QAbstractTableModel {
public:
    // The grid starts with 5 columns and 5 rows. The fixed counts are read here, so the grid must
    // set them before it builds the model.
    explicit Modele(TCAOGrid* grille) : QAbstractTableModel(grille), m_grille(grille) { Redimensionner(5, 5); }

    // Both counts are in grid terms and include the fixed row and column; the view sees them less
    // the fixed counts.
    int nbColonnes = 0;
    int nbLignes = 0;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // Only body rows reach the view: with 5 rows and one fixed row the view has 4. The max
        // keeps the count at 0 when there are fewer rows than fixed ones.
        return parent.isValid() ? 0 : std::max(0, nbLignes - m_grille->m_fixedRows);
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : std::max(0, nbColonnes - m_grille->m_fixedCols);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return Texte(index.column() + m_grille->m_fixedCols, index.row() + m_grille->m_fixedRows);
    }

    bool setData(const QModelIndex& index, const QVariant& valeur, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        Fixer(index.column() + m_grille->m_fixedCols, index.row() + m_grille->m_fixedRows, valeur.toString());
        return true;
    }

    // A horizontal section s shows the text of grid cell (s + fixed columns, row 0), and a
    // vertical one the text of (column 0, s + fixed rows). The headers are hidden whenever their
    // fixed count is 0.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Horizontal)
            return Texte(section + m_grille->m_fixedCols, 0);
        return Texte(0, section + m_grille->m_fixedRows);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Check-box columns never get an editor, so typing or double-clicking never puts text into
        // them.
        if (m_grille->m_editable && m_grille->GetColonne(index.column() + m_grille->m_fixedCols) != ncBool)
            f |= Qt::ItemIsEditable;
        return f;
    }

    QString Texte(int col, int ligne) const
    {
        // Out-of-range coordinates read as an empty string, so Cells accepts any pair.
        if (col < 0 || col >= nbColonnes || ligne < 0 || ligne >= nbLignes)
            return {};
        return m_cellules[static_cast<size_t>(col)][static_cast<size_t>(ligne)];
    }

    // Ignores out-of-range coordinates. It widens the column to the new text before it notifies,
    // then tells only the part that shows the cell: the body, the horizontal header for the title
    // row, the vertical header for the title column, or, for the corner cell, both headers and the
    // corner button.
    void Fixer(int col, int ligne, const QString& texte)
    {
        if (col < 0 || col >= nbColonnes || ligne < 0 || ligne >= nbLignes)
            return;
        m_cellules[static_cast<size_t>(col)][static_cast<size_t>(ligne)] = texte;
        m_grille->ElargirColonne(col, ligne);
        const int c = col - m_grille->m_fixedCols;
        const int l = ligne - m_grille->m_fixedRows;
        if (c >= 0 && l >= 0)
            emit dataChanged(index(l, c), index(l, c));
        else if (l < 0 && c >= 0)
            emit headerDataChanged(Qt::Horizontal, c, c);
        else if (c < 0 && l >= 0)
            emit headerDataChanged(Qt::Vertical, l, l);
        else
            m_grille->MettreEnteteAJour();
    }

    // Changes the counts, keeping the texts of the cells that remain.
    void Redimensionner(int colonnes, int lignes)
    {
        colonnes = std::max(0, colonnes);
        lignes = std::max(0, lignes);
        const int fc = m_grille->m_fixedCols;
        const int fr = m_grille->m_fixedRows;
        // Columns are changed first and rows second. Each step sits between its begin and end
        // calls so that the view reads the old count at begin and the new count at end. For
        // example, with 5 columns, one fixed, and SetColCount(3), columns 2 to 3 of the view are
        // removed.
        const int avantC = columnCount();
        const int apresC = std::max(0, colonnes - fc);
        if (apresC > avantC)
            beginInsertColumns({}, avantC, apresC - 1);
        else if (apresC < avantC)
            beginRemoveColumns({}, apresC, avantC - 1);
        nbColonnes = colonnes;
        // Shrinking drops the texts of the trailing columns. Growing adds empty ones.
        m_cellules.resize(static_cast<size_t>(colonnes));
        for (auto& colonne : m_cellules)
            colonne.resize(static_cast<size_t>(nbLignes));
        if (apresC > avantC)
            endInsertColumns();
        else if (apresC < avantC)
            endRemoveColumns();

        const int avantL = rowCount();
        const int apresL = std::max(0, lignes - fr);
        if (apresL > avantL)
            beginInsertRows({}, avantL, apresL - 1);
        else if (apresL < avantL)
            beginRemoveRows({}, apresL, avantL - 1);
        nbLignes = lignes;
        // Every column is resized, so the texts of the rows that remain are kept and those of the
        // removed rows are dropped.
        for (auto& colonne : m_cellules)
            colonne.resize(static_cast<size_t>(lignes));
        if (apresL > avantL)
            endInsertRows();
        else if (apresL < avantL)
            endRemoveRows();
    }

    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endResetModel;

private:
    TCAOGrid* m_grille;
    std::vector<std::vector<QString>> m_cellules; // [column][row]
};

// Sends the painting of every body cell to DrawCell in grid coordinates, turning the view's
// selected and focused states into gd flags.
class TCAOGrid::Delegue : public QStyledItemDelegate {
public:
    explicit Delegue(TCAOGrid* grille) : QStyledItemDelegate(grille), m_grille(grille) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        TGridDrawState etat = 0;
        if (option.state & QStyle::State_Selected)
            etat |= gdSelected;
        if (option.state & QStyle::State_HasFocus)
            etat |= gdFocused;
        // DrawCell changes the font, pen, brush and clip. Without the restore, the clip of one
        // cell would limit the next.
        painter->save();
        m_grille->DrawCell(*painter, index.column() + m_grille->FixedCols(), index.row() + m_grille->FixedRows(),
                           option.rect, etat);
        painter->restore();
    }

private:
    TCAOGrid* m_grille;
};

// The fixed row (horizontal) or the fixed column (vertical), drawn as cells.
class TCAOGrid::Entete : public QHeaderView {
public:
    Entete(Qt::Orientation orientation, TCAOGrid* grille) : QHeaderView(orientation, grille), m_grille(grille) {}

    // The horizontal header is as tall as a title row and the vertical header as wide as the fixed
    // column. SetColWidths and SetDefaultRowHeight therefore reshape the headers only once
    // MettreEnteteAJour has called updateGeometries.
    QSize sizeHint() const override
    {
        QSize taille = QHeaderView::sizeHint();
        if (orientation() == Qt::Horizontal)
            taille.setHeight(m_grille->m_defaultRowHeight);
        else
            taille.setWidth(m_grille->m_largeurColonneFixe);
        return taille;
    }

protected:
    // Each section is drawn as a fixed cell by DrawCell instead of in the header style. The
    // logical index is offset back to a grid column or row.
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        if (orientation() == Qt::Horizontal)
            m_grille->DrawCell(*painter, logicalIndex + m_grille->FixedCols(), 0, rect, gdFixed);
        else
            m_grille->DrawCell(*painter, 0, logicalIndex + m_grille->FixedRows(), rect, gdFixed);
    }

private:
    TCAOGrid* m_grille;
};

TCAOGrid::TCAOGrid(QWidget* parent) : QTableView(parent)
{
    BMP_Check_T = CaseACocher(true);
    BMP_Check_F = CaseACocher(false);
    BMP_Cell = QImage(1, 1, QImage::Format_RGB888);

    // The model reads the fixed counts, which are already 1 from the member initializers.
    m_modele = new Modele(this);
    setHorizontalHeader(new Entete(Qt::Horizontal, this));
    setVerticalHeader(new Entete(Qt::Vertical, this));
    setModel(m_modele);
    setItemDelegate(new Delegue(this));
    // One cell at a time is selected. Editing stays off until SetEditable.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setCornerButtonEnabled(false);
    setWordWrap(false);

    // The title sections do not select a column or row when clicked. Users may drag column widths,
    // but row heights stay fixed.
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(64);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(m_defaultRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);

    // The top-left cell is the table's corner button; it is drawn as a fixed cell.
    for (QAbstractButton* coin : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        coin->installEventFilter(this);
    // Five natures to match the model's five starting columns, all ncString_left.
    FColonne.resize(5);
}

TCAOGrid::~TCAOGrid() = default;

bool TCAOGrid::eventFilter(QObject* objet, QEvent* event)
{
    // The corner button's own painting is replaced by cell (0,0) drawn as fixed; returning true
    // stops the button from painting over it. Every other event passes on.
    if (event->type() == QEvent::Paint) {
        if (auto* coin = qobject_cast<QAbstractButton*>(objet)) {
            QPainter canvas(coin);
            DrawCell(canvas, 0, 0, coin->rect(), gdFixed);
            return true;
        }
    }
    return QTableView::eventFilter(objet, event);
}

void TCAOGrid::MettreEnteteAJour()
{
    // updateGeometries asks the headers for their sizeHint again, which picks up a new fixed width
    // or row height. The repaints then show changed title texts.
    updateGeometries();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
    for (QAbstractButton* coin : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        coin->update();
}

int TCAOGrid::ColCount() const
{
    return m_modele->nbColonnes;
}

void TCAOGrid::SetColCount(int n)
{
    // Counts include the fixed row and column. A negative count becomes 0 in Redimensionner.
    m_modele->Redimensionner(n, m_modele->nbLignes);
}

int TCAOGrid::RowCount() const
{
    return m_modele->nbLignes;
}

void TCAOGrid::SetRowCount(int n)
{
    m_modele->Redimensionner(m_modele->nbColonnes, n);
}

// Changing a fixed count shifts every model index by one, so the model is reset instead of rows or
// columns being moved. Widths are saved by grid column before the change and set back after it,
// because the reset rebuilds the header sections. For example, with fixedCols going from 1 to 0,
// grid column 1 moves from view column 0 to view column 1 and keeps its width, and grid column 0
// keeps the former fixed width.
void TCAOGrid::ReinitialiserModele(const std::function<void()>& changement)
{
    std::vector<int> largeurs;
    for (int c = 0; c < ColCount(); ++c)
        largeurs.push_back(ColWidths(c));
    m_modele->beginResetModel();
    changement();
    m_modele->endResetModel();
    // A header shows only while there is a fixed row or column for it to hold.
    horizontalHeader()->setVisible(m_fixedRows > 0);
    verticalHeader()->setVisible(m_fixedCols > 0);
    for (int c = 0; c < static_cast<int>(largeurs.size()); ++c)
        SetColWidths(c, largeurs[static_cast<size_t>(c)]);
    MettreEnteteAJour();
}

void TCAOGrid::SetFixedRows(int n)
{
    // Only 0 or 1 is kept: 3 becomes 1. The lambda runs inside ReinitialiserModele, before it
    // returns, so capturing n by reference is sound.
    n = std::clamp(n, 0, 1);
    if (n != m_fixedRows)
        ReinitialiserModele([&] { m_fixedRows = n; });
}

void TCAOGrid::SetFixedCols(int n)
{
    n = std::clamp(n, 0, 1);
    if (n != m_fixedCols)
        ReinitialiserModele([&] { m_fixedCols = n; });
}

QString TCAOGrid::Cells(int ACol, int ARow) const
{
    return m_modele->Texte(ACol, ARow);
}

void TCAOGrid::SetCells(int ACol, int ARow, const QString& texte)
{
    m_modele->Fixer(ACol, ARow, texte);
}

int TCAOGrid::ColWidths(int ACol) const
{
    // Every column below the fixed count shares the single fixed width.
    if (ACol < m_fixedCols)
        return m_largeurColonneFixe;
    return columnWidth(ACol - m_fixedCols);
}

void TCAOGrid::SetColWidths(int ACol, int largeur)
{
    // Columns outside the grid are ignored, and a negative width becomes 0.
    if (ACol < 0 || ACol >= ColCount())
        return;
    largeur = std::max(0, largeur);
    if (ACol < m_fixedCols) {
        // The fixed column has no view column. Its width reaches the vertical header through the
        // sizeHint and updateGeometries in MettreEnteteAJour.
        m_largeurColonneFixe = largeur;
        MettreEnteteAJour();
    } else {
        setColumnWidth(ACol - m_fixedCols, largeur);
    }
}

int TCAOGrid::LargeurTexte(int ACol, int ARow) const
{
    // A body cell is drawn one pixel narrower than its column when the grid
    // lines show: the line takes the column's last pixel.
    const int ligne = showGrid() ? 1 : 0;
    // The check boxes of the body ask for their picture.
    if (ARow >= m_fixedRows && GetColonne(ACol) == ncBool)
        return BMP_Check_T.width() + 2 * MargeTexteCellule + ligne;
    QFont police = font();
    // Row 0 is measured in bold because DrawCell draws it in bold. For example, a 50-pixel text
    // with grid lines shown asks for 50 + 8 + 1 = 59.
    police.setBold(ARow == 0);
    return QFontMetrics(police).horizontalAdvance(Cells(ACol, ARow)) + 2 * MargeTexteCellule + ligne;
}

void TCAOGrid::ElargirAuTexte(int ALargeurMax)
{
    // Stored first, so that from now on every SetCells or typed edit widens its column through
    // ElargirColonne. A value of 0 or less turns that off.
    m_largeurMaxTexte = std::max(0, ALargeurMax);
    for (int c = 0; c < ColCount(); ++c) {
        int voulu = 0;
        for (int r = 0; r < RowCount(); ++r)
            voulu = std::max(voulu, LargeurTexte(c, r));
        // For example, with a widest cell of 400 and a limit of 320, the column is widened to 320
        // if it is narrower, and a 350-pixel column is left as it is.
        voulu = std::min(voulu, ALargeurMax);
        if (voulu > ColWidths(c))
            SetColWidths(c, voulu);
    }
}

void TCAOGrid::ElargirColonne(int ACol, int ARow)
{
    // Only grids that widen to their texts; the others keep their set widths.
    if (m_largeurMaxTexte <= 0)
        return;
    // Runs on every text change, because Fixer calls it. A shorter text never narrows the column.
    const int voulu = std::min(LargeurTexte(ACol, ARow), m_largeurMaxTexte);
    if (voulu > ColWidths(ACol))
        SetColWidths(ACol, voulu);
}

void TCAOGrid::SetDefaultRowHeight(int hauteur)
{
    m_defaultRowHeight = std::max(0, hauteur);
    // The title row's height comes from the header sizeHint, so the headers are laid out again.
    verticalHeader()->setDefaultSectionSize(m_defaultRowHeight);
    MettreEnteteAJour();
}

int TCAOGrid::RowHeights(int ARow) const
{
    // The title row has no view row and reports the default height.
    if (ARow < m_fixedRows)
        return m_defaultRowHeight;
    return rowHeight(ARow - m_fixedRows);
}

int TCAOGrid::Col() const
{
    const QModelIndex courant = currentIndex();
    // The view's current index is turned back into grid coordinates: body cell (0,0) with one
    // fixed row and column is reported as column 1, row 1.
    return courant.isValid() ? courant.column() + m_fixedCols : -1;
}

int TCAOGrid::Row() const
{
    const QModelIndex courant = currentIndex();
    return courant.isValid() ? courant.row() + m_fixedRows : -1;
}

void TCAOGrid::FocusCell(int ACol, int ARow)
{
    // A fixed or out-of-range cell gives an invalid index and is ignored, so only a body cell can
    // become current.
    const QModelIndex index = m_modele->index(ARow - m_fixedRows, ACol - m_fixedCols);
    if (index.isValid())
        setCurrentIndex(index);
}

void TCAOGrid::SetEditable(bool actif)
{
    m_editable = actif;
    // Check-box columns stay out of editing through Modele::flags, whatever the triggers.
    setEditTriggers(actif ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed
                          : QAbstractItemView::NoEditTriggers);
}

void TCAOGrid::NombreColonne(int n)
{
    // The check-box lists are left as they are. InitBoolCell rebuilds them from the new natures.
    FColonne.assign(static_cast<size_t>(std::max(0, n)), TColonne{});
    SetColCount(n);
}

void TCAOGrid::SetColonne(int Index, TNatureCol AValue)
{
    if (Index >= 0 && Index < static_cast<int>(FColonne.size()))
        FColonne[static_cast<size_t>(Index)].NatureCol = AValue;
}

TNatureCol TCAOGrid::GetColonne(int Index) const
{
    if (Index >= 0 && Index < static_cast<int>(FColonne.size()))
        return FColonne[static_cast<size_t>(Index)].NatureCol;
    // A negative index also falls back on FDefautAlign.
    switch (FDefautAlign) {
    case 2: return ncString_right;
    case 6: return ncString_center;
    default: return ncString_left;
    }
}

// Keeps one entry per grid column, null for a non-check-box column, so an index into FBoolColonne
// is a grid column. Each list has RowCount entries, row 0 included. The old lists are freed. Rows
// added afterwards have no entry, so they read unticked and ignore SetBoolCells until InitBoolCell
// runs again.
void TCAOGrid::InitBoolCell()
{
    FBoolColonne.clear();
    for (int c = 0; c < ColCount(); ++c) {
        if (GetColonne(c) == ncBool) {
            auto cellules = std::make_unique<TListBoolCell>();
            for (int r = 0; r < RowCount(); ++r)
                cellules->Add(TBoolCell{});
            FBoolColonne.push_back(std::move(cellules));
        } else {
            FBoolColonne.push_back(nullptr);
        }
    }
}

void TCAOGrid::SetBoolCells(int IndexX, int IndexY, bool AValue)
{
    // A null entry, meaning a column that was not ncBool at the last InitBoolCell, ignores the
    // value.
    if (IndexX >= 0 && IndexX < static_cast<int>(FBoolColonne.size()) && FBoolColonne[static_cast<size_t>(IndexX)])
        FBoolColonne[static_cast<size_t>(IndexX)]->SetCell(IndexY, AValue);
}

bool TCAOGrid::GetBoolCells(int IndexX, int IndexY) const
{
    if (IndexX >= 0 && IndexX < static_cast<int>(FBoolColonne.size()) && FBoolColonne[static_cast<size_t>(IndexX)])
        return FBoolColonne[static_cast<size_t>(IndexX)]->GetCell(IndexY);
    return false;
}

void TCAOGrid::InitColonneBool(int AIndexCol, bool ABool)
{
    if (GetColonne(AIndexCol) != ncBool)
        return;
    // Starts at row 1, leaving row 0's entry unchanged.
    for (int r = 1; r < RowCount(); ++r) {
        SetBoolCells(AIndexCol, r, ABool);
        RepaintCell(AIndexCol, r);
    }
}

void TCAOGrid::CocherColonne(Qt::MouseButton AButton, int AColonne)
{
    // Other buttons do nothing. A column that is not a check-box column keeps nothing, because its
    // list is null.
    if (AButton != Qt::LeftButton && AButton != Qt::RightButton)
        return;
    for (int r = 1; r < RowCount(); ++r) {
        SetBoolCells(AColonne, r, AButton == Qt::LeftButton);
        RepaintCell(AColonne, r);
    }
}

int TCAOGrid::NbChecked(int AIndexCol) const
{
    if (GetColonne(AIndexCol) != ncBool)
        return 0;
    int n = 0;
    // Only rows from 1 are counted.
    for (int r = 1; r < RowCount(); ++r) {
        if (GetBoolCells(AIndexCol, r))
            ++n;
    }
    return n;
}

void TCAOGrid::SauverColonne(int AColonne, TListBoolCell& AListBoolCell) const
{
    // Appends without clearing, one entry per row from row 0. A non-check-box column gives all
    // unticked.
    for (int r = 0; r < RowCount(); ++r)
        AListBoolCell.Add(TBoolCell{GetBoolCells(AColonne, r)});
}

void TCAOGrid::RepaintCell(int ACol, int ARow)
{
    const int c = ACol - m_fixedCols;
    const int l = ARow - m_fixedRows;
    // A body cell repaints only its own rectangle. A title cell repaints both headers and the
    // corner.
    if (c >= 0 && l >= 0)
        viewport()->update(visualRect(m_modele->index(l, c)));
    else
        MettreEnteteAJour();
}

QString TCAOGrid::NomSection(const QObject* AComponent) const
{
    // For example, component "Fiche" and grid "Grille" give section "Fiche_Grille". A null
    // component gives "_Grille".
    return (AComponent ? AComponent->objectName() : QString()) + QLatin1Char('_') + objectName();
}

void TCAOGrid::EcrireLargeurColonne(TCAOIniFile& AIniFile, const QObject* AComponent) const
{
    const QString section = NomSection(AComponent);
    for (int c = 0; c < ColCount(); ++c)
        AIniFile.WriteInteger(section, QStringLiteral("cw") + QString::number(c), ColWidths(c));
}

void TCAOGrid::LireLargeurColonne(TCAOIniFile& AIniFile, const QObject* AComponent)
{
    const QString section = NomSection(AComponent);
    // A missing file or section leaves every width as it is. A missing key within the section
    // gives 50.
    if (!QFile::exists(AIniFile.FileName()) || !AIniFile.SectionExists(section))
        return;
    for (int c = 0; c < ColCount(); ++c)
        SetColWidths(c, AIniFile.ReadInteger(section, QStringLiteral("cw") + QString::number(c), 50));
}

QString TCAOGrid::TexteTableur()
{
    // Puts the box states into the texts of every row of each check-box column. This goes through
    // SetCells, so the cells repaint and may widen their columns.
    for (int c = 0; c < ColCount(); ++c) {
        if (GetColonne(c) != ncBool)
            continue;
        for (int r = 0; r < RowCount(); ++r)
            SetCells(c, r, GetBoolCells(c, r) ? QStringLiteral("O") : QStringLiteral("N"));
    }
    QString texte;
    for (int r = 0; r < RowCount(); ++r) {
        for (int c = 0; c < ColCount(); ++c)
            texte += Cells(c, r) + QLatin1Char('\t');
        texte += QStringLiteral("\r\n");
    }
    return texte;
}

void TCAOGrid::CopierVersTableur()
{
    const QString texte = TexteTableur();
    QClipboard* pressePapier = QApplication::clipboard();
    // The clipboard is emptied before the new text is set.
    pressePapier->clear();
    pressePapier->setText(texte);
}

void TCAOGrid::Rect_Degrader(QPainter& ACanvas, const QRect& ARect, const QColor& AStartColor,
                             const QColor& AEndColor, TGridGradationType AGradation)
{
    // An empty rectangle draws nothing, which also keeps l above zero for Canal.
    if (ARect.width() <= 0 || ARect.height() <= 0)
        return;
    if (AGradation == gtNone) {
        ACanvas.fillRect(ARect, AStartColor);
        return;
    }
    // BMP_Cell is rebuilt at the rectangle's size on every call. For each step, one colour fills a
    // whole pixel column (horizontal) or pixel row (vertical). For example, a rectangle 4 pixels
    // wide from grey 200 to white gives 200, 214, 228 and 241, so white itself is never drawn.
    BMP_Cell = QImage(ARect.size(), QImage::Format_RGB888);
    const bool horizontal = AGradation == gtHorizontal;
    const int l = horizontal ? ARect.width() : ARect.height();
    for (int d = 0; d < l; ++d) {
        const QColor c(Canal(AStartColor.red(), AEndColor.red(), d, l),
                       Canal(AStartColor.green(), AEndColor.green(), d, l),
                       Canal(AStartColor.blue(), AEndColor.blue(), d, l));
        const QRgb rgb = c.rgb();
        if (horizontal) {
            for (int y = 0; y < ARect.height(); ++y)
                BMP_Cell.setPixel(d, y, rgb);
        } else {
            for (int x = 0; x < ARect.width(); ++x)
                BMP_Cell.setPixel(x, d, rgb);
        }
    }
    ACanvas.drawImage(ARect.topLeft(), BMP_Cell);
}

void TCAOGrid::DrawCell(QPainter& canvas, int ACol, int ARow, const QRect& ARect, TGridDrawState AState)
{
    // The body is a view of its own beside the fixed row, so a body cell never
    // lies under the fixed row and is always drawn whole.
    if (ARow >= m_fixedRows && GetColonne(ACol) == ncBool) {
        canvas.fillRect(ARect, QColor(255, 237, 244));
        const QImage& image = GetBoolCells(ACol, ARow) ? BMP_Check_T : BMP_Check_F;
        // Centres the picture. Left 100 and width 60 give (200 + 60) / 2 = 130, less 6 for half
        // the 13-pixel picture, so 124.
        const int gauche = (2 * ARect.left() + ARect.width()) / 2 - image.width() / 2;
        const int haut = (2 * ARect.top() + ARect.height()) / 2 - image.height() / 2;
        canvas.drawImage(gauche, haut, image);
        return;
    }

    const bool fixe = AState & gdFixed;
    const bool choisie = AState & gdSelected;
    // A fixed cell takes the fixed colours even when selected. gdFocused does not change the
    // colours.
    const QColor debut = fixe ? QColor(200, 200, 200) : choisie ? QColor(255, 0, 0) : QColor(255, 219, 164);
    const QColor fin = fixe || choisie ? QColor(Qt::white) : QColor(255, 251, 240);
    Rect_Degrader(canvas, ARect, debut, fin, gtHorizontal);

    QFont police = font();
    police.setBold(ARow == 0);
    canvas.setFont(police);
    canvas.setPen(palette().color(QPalette::Text));
    canvas.setBrush(Qt::NoBrush);
    const QFontMetrics fm(police);
    // A text longer than its cell ends at the cell's edge, marked by an
    // ellipsis: drawn past it, the last column's would run out of the grid.
    // Measured as the columns are widened: a text that fits them is never cut
    // for a fraction of a pixel.
    const int place = std::max(0, ARect.width() - 2 * MargeTexteCellule);
    const QString entier = Cells(ACol, ARow);
    const QString texte =
        fm.horizontalAdvance(entier) <= place ? entier : fm.elidedText(entier, Qt::ElideRight, place);
    // Whatever the delegate's saved state holds, the text stays inside this cell.
    canvas.setClipRect(ARect, Qt::IntersectClip);
    const int gauche = ARect.left();
    const int droite = ARect.left() + ARect.width(); // just past the cell, as the grid measures it
    // The baseline lies 2 pixels below the cell's top plus the font's ascent.
    const int y = ARect.top() + 2 + fm.ascent();
    const int milieu = (gauche + droite) / 2;
    // Row 0 is always centred, whatever its column's nature.
    if (ARow == 0) {
        canvas.drawText(milieu - fm.horizontalAdvance(texte) / 2, y, texte);
        return;
    }
    switch (GetColonne(ACol)) {
    case ncString_left: canvas.drawText(gauche + MargeTexteCellule, y, texte); break;
    case ncString_center: canvas.drawText(milieu - fm.horizontalAdvance(texte) / 2, y, texte); break;
    // Right-aligned text ends a margin before the cell's edge: left 100, width 80 and text 30 give
    // x = 180 − 4 − 30 = 146.
    case ncString_right: canvas.drawText(droite - MargeTexteCellule - fm.horizontalAdvance(texte), y, texte); break;
    case ncBool:
    // These natures draw only the background here.
    case ncNone: break;
    }
}

bool TCAOGrid::SelectCell(int ACol, int ARow)
{
    CaseActive = QPoint(ACol, ARow);
    // A cell in the fixed column never counts as a check box.
    CaseIsBool = ACol >= m_fixedCols && GetColonne(ACol) == ncBool;
    return true;
}

void TCAOGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // With no current cell, CaseActive keeps its last value.
    if (current.isValid())
        SelectCell(current.column() + m_fixedCols, current.row() + m_fixedRows);
}

bool TCAOGrid::BasculerSousSouris(const QPoint& position)
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid())
        return false;
    const int col = index.column() + m_fixedCols;
    const int ligne = index.row() + m_fixedRows;
    // CaseActive follows any body cell under the pointer. A text cell returns false so that the
    // view handles the press as a selection.
    CaseActive = QPoint(col, ligne);
    if (GetColonne(col) != ncBool)
        return false;
    // A check box toggles without becoming the current cell, because the press never reaches
    // QTableView.
    SetBoolCells(col, ligne, !GetBoolCells(col, ligne));
    RepaintCell(col, ligne);
    return true;
}

void TCAOGrid::mousePressEvent(QMouseEvent* event)
{
    // Only the left button toggles. Other buttons go to the view.
    if (event->button() == Qt::LeftButton && BasculerSousSouris(event->position().toPoint())) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void TCAOGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click toggles the box again, like any press.
    if (event->button() == Qt::LeftButton && BasculerSousSouris(event->position().toPoint())) {
        event->accept();
        return;
    }
    // Anything else, such as a text cell, goes to the view, which can open the editor when the
    // grid is editable.
    QTableView::mouseDoubleClickEvent(event);
}

void TCAOGrid::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex courant = currentIndex();
    const bool caseBool = courant.isValid() && GetColonne(courant.column() + m_fixedCols) == ncBool;
    if (caseBool) {
        // Shift still allows the space key to toggle the box. Ctrl or Alt with space goes to the
        // view.
        if (event->key() == Qt::Key_Space && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const int col = courant.column() + m_fixedCols;
            const int ligne = courant.row() + m_fixedRows;
            SetBoolCells(col, ligne, !GetBoolCells(col, ligne));
            RepaintCell(col, ligne);
            event->accept();
            return;
        }
        // Other typed characters neither edit a check box nor jump to another row.
        const QString texte = event->text();
        if (!texte.isEmpty() && texte[0].isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
            event->accept();
            return;
        }
    }
    // Navigation keys and Ctrl shortcuts keep their usual behaviour, even on a check-box cell.
    QTableView::keyPressEvent(event);
}
