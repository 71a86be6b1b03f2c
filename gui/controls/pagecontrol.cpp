/*
 * Implements a QTabWidget whose tabs are all painted by the control, and which a tree can drive in
 * place of its tab bar. OngletsJpp replaces the tab bar: it passes each visible tab to DrawTab
 * and, when Largeur is set, gives every tab that width. In tree mode each visible page gets a
 * top-level tree item holding the page's pointer; choosing an item shows that page alone, hides
 * the others, and ResizeTabSheet stretches the single remaining tab to the control's width on each
 * resize. m_changementInterne keeps OnChange from firing for the intermediate page switches the
 * tree makes, so it is called once per switch. CreerArbreEtPages lays a fixed-width tree beside a
 * new control.
 */
#include "gui/controls/pagecontrol.h"

#include <QHBoxLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QPaintEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QStyle>
#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The tab bar of the page control: every tab drawn by the control, and one
// common width when the control asks for it.
class OngletsJpp : public QTabBar {
public:
    explicit OngletsJpp(TJppPageControl* controle) : QTabBar(controle), m_controle(controle) {}

    // 0 leaves each tab its own width; ResizeTabSheet sets it in tree mode.
    int Largeur = 0;

    void Relayer()
    {
        // Changing a layout property makes the bar measure its tabs again.
        setIconSize(iconSize());
        updateGeometry();
        update();
    }

    QSize minimumSizeHint() const override
    {
        // Stretched over the page's width, the title asks only for its own
        // text: it follows the page as the window narrows, never holding it
        // at a width it once had.
        QSize taille = QTabBar::minimumSizeHint();
        if (Largeur > 0) {
            int propre = 0;
            for (int i = 0; i < count(); ++i)
                if (isTabVisible(i))
                    propre = std::max(propre, QTabBar::tabSizeHint(i).width());
            // With Largeur 400 and the widest own tab 120, the minimum width is at most 120.
            taille.setWidth(std::min(taille.width(), propre));
        }
        return taille;
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize taille = QTabBar::tabSizeHint(index);
        // Every tab gets the same width, visible or not.
        if (Largeur > 0)
            taille.setWidth(Largeur);
        return taille;
    }

    // The base bar draws nothing: only the visible tabs, through DrawTab, with the current one
    // marked active.
    void paintEvent(QPaintEvent*) override
    {
        QPainter canvas(this);
        for (int i = 0; i < count(); ++i) {
            if (isTabVisible(i))
                m_controle->DrawTab(canvas, i, tabRect(i), i == currentIndex());
        }
    }

private:
    TJppPageControl* m_controle;
};

// One vertical line per column at fraction x / l, so the end colour is never quite reached: red
// from 166 to 255 over 4 columns gives 166, 188, 210, 232. A width of 0 draws nothing and never
// divides.
void DegradeHorizontal(QPainter& canvas, const QRect& rect, const QColor& debut, const QColor& fin)
{
    const int l = rect.width();
    for (int x = 0; x < l; ++x) {
        // Integer division truncates toward zero, so toward the start colour.
        const QColor c(debut.red() + (fin.red() - debut.red()) * x / l,
                       debut.green() + (fin.green() - debut.green()) * x / l,
                       debut.blue() + (fin.blue() - debut.blue()) * x / l);
        canvas.setPen(c);
        canvas.drawLine(rect.left() + x, rect.top(), rect.left() + x, rect.bottom());
    }
}

OngletsJpp* Onglets(const TJppPageControl* controle)
{
    // The cast holds because the constructor installs an OngletsJpp as the tab bar.
    return static_cast<OngletsJpp*>(controle->tabBar());
}

QWidget* PageDuNoeud(const QTreeWidgetItem* noeud)
{
    // Reads back the page pointer AvecTreeView stored as a quintptr; callers check it with
    // indexOf, so a page no longer in the control gives -1.
    return reinterpret_cast<QWidget*>(noeud->data(0, Qt::UserRole).value<quintptr>());
}

} // namespace

// Removes the '&' markers and keeps the position of the first marked letter. "&&Sa&ve" gives
// "&Save" with position 3: a doubled '&' stays as one, and a trailing '&' is kept as text.
void SeparerAccelerateur(const QString& caption, QString& texte, int& position)
{
    texte.clear();
    position = -1;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != QLatin1Char('&') && position < 0)
                position = static_cast<int>(texte.size());
        }
        texte += caption[i];
    }
}

TJppPageControl::TJppPageControl(QWidget* parent) : QTabWidget(parent)
{
    // Installed before any page is added, as QTabWidget requires.
    setTabBar(new OngletsJpp(this));
    connect(this, &QTabWidget::currentChanged, this, [this] {
        // Silenced during a tree switch, which calls OnChange itself once the other tabs are
        // hidden.
        if (!m_changementInterne && OnChange)
            OnChange(this);
    });
}

int TJppPageControl::LargeurOnglet() const
{
    return Onglets(this)->Largeur;
}

void TJppPageControl::FixerLargeurOnglet(int largeur)
{
    Onglets(this)->Largeur = largeur;
    Onglets(this)->Relayer();
}

void TJppPageControl::DrawTab(QPainter& canvas, int TabIndex, const QRect& Rect, bool Active)
{
    static const QColor bleu(166, 202, 240);
    QString texte;
    int accelerateur = -1;
    SeparerAccelerateur(tabText(TabIndex), texte, accelerateur);

    canvas.save();
    // Tree mode: a gradient whatever the state, the text bold Arial 12 left-aligned 25 px in,
    // padding trimmed, no underline.
    if (FFonctionnement == tfAvecTreeView) {
        DegradeHorizontal(canvas, Rect, bleu, Qt::white);
        QFont police(QStringLiteral("Arial"));
        police.setPointSize(12);
        police.setBold(true);
        canvas.setFont(police);
        canvas.setPen(Qt::black);
        const QFontMetrics fm(police);
        const int y = Rect.top() + (Rect.height() - fm.height()) / 2 + 1;
        canvas.drawText(Rect.left() + 25, y + fm.ascent(), texte.trimmed());
        canvas.restore();
        return;
    }

    QFont police = font();
    if (Active) {
        DegradeHorizontal(canvas, Rect, bleu, Qt::white);
        police.setBold(true);
    } else {
        // Inactive tabs take the window brush; only the active one gets the gradient and bold
        // text.
        canvas.fillRect(Rect, palette().window());
    }
    canvas.setFont(police);
    canvas.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm(police);
    // Centred; a text wider than the tab starts left of Rect.
    const int x = Rect.left() + (Rect.width() - fm.horizontalAdvance(texte)) / 2;
    const int y = Rect.top() + (Rect.height() - fm.height()) / 2 - 1;
    canvas.drawText(x, y + fm.ascent(), texte);
    if (accelerateur >= 0 && accelerateur < texte.size()) {
        QFont souligne = police;
        souligne.setUnderline(true);
        canvas.setFont(souligne);
        // The marked letter is drawn again, underlined, at its offset on the same baseline.
        canvas.drawText(x + fm.horizontalAdvance(texte.left(accelerateur)), y + fm.ascent(),
                        QString(texte[accelerateur]));
    }
    canvas.restore();
}

void TJppPageControl::AvecTreeView(QTreeWidget* ATreeView)
{
    // Runs once; later calls and a null tree are ignored.
    if (FInitTV || !ATreeView)
        return;
    FInitTV = true;
    FTreeView = ATreeView;
    FFonctionnement = tfAvecTreeView;
    QFont police(QStringLiteral("Arial"));
    police.setPointSize(11);
    FTreeView->setFont(police);

    FTreeView->clear();
    FTreeView->setColumnCount(1);
    // Only visible tabs get nodes, so node order may differ from tab indices; the page pointer,
    // not the index, ties them.
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        auto* noeud = new QTreeWidgetItem(FTreeView, QStringList(tabText(i).trimmed()));
        noeud->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(widget(i))));
    }

    // The larger font must not cut the pages' names: the tree widens to them.
    int largeur = 0;
    const QFontMetrics mesures(police);
    for (int i = 0; i < FTreeView->topLevelItemCount(); ++i)
        largeur = std::max(largeur, mesures.horizontalAdvance(FTreeView->topLevelItem(i)->text(0)));
    // Both frame sides, both focus margins and 8 px: a name of 120 px with frame 1 and margin 2
    // needs 134. The minimum is only raised, never lowered.
    largeur += 2 * FTreeView->frameWidth() + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
    if (FTreeView->minimumWidth() < largeur)
        FTreeView->setMinimumWidth(largeur);

    FTreeView->setHeaderHidden(true);
    // The one column is the list's width: the names fit it, so the list
    // never scrolls sideways.
    FTreeView->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // A hidden header still holds its one section to the least a header
    // section takes, wider than a narrow list: that alone made it scroll.
    FTreeView->header()->setMinimumSectionSize(1);
    FTreeView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FTreeView->setRootIsDecorated(false);
    FTreeView->setItemsExpandable(false);
    FTreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    FTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selection stays visible when the tree loses the focus.
    QPalette palette = FTreeView->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    FTreeView->setPalette(palette);
    tabBar()->setUsesScrollButtons(false);

    // The first page is shown by a direct call, made before the signal is connected, so it runs
    // once.
    if (FTreeView->topLevelItemCount() > 0) {
        FTreeView->setCurrentItem(FTreeView->topLevelItem(0));
        FTreeView->setFocus();
        OnChangeTreeView();
    }
    connect(FTreeView, &QTreeWidget::itemSelectionChanged, this, &TJppPageControl::OnChangeTreeView);
}

void TJppPageControl::OnChangeTreeView()
{
    if (!FTreeView)
        return;
    const QList<QTreeWidgetItem*> choisis = FTreeView->selectedItems();
    if (choisis.isEmpty())
        return;
    QWidget* page = PageDuNoeud(choisis.first());
    const int index = indexOf(page);
    if (index < 0)
        return;
    // Choosing the page already current skips OnChanging; the check gets the current and the
    // target index.
    if (index != currentIndex() && OnChanging && !OnChanging(currentIndex(), index)) {
        // The refusal may have shown a message: the page stays as it was,
        // whole, and so does the tree.
        const QSignalBlocker bloque(FTreeView);
        // Reselected with signals blocked, so this method is not re-entered.
        for (int i = 0; i < FTreeView->topLevelItemCount(); ++i)
            if (PageDuNoeud(FTreeView->topLevelItem(i)) == currentWidget())
                FTreeView->setCurrentItem(FTreeView->topLevelItem(i));
        return;
    }
    // Showing, selecting and hiding tabs can each emit currentChanged; the flag keeps those from
    // reaching OnChange.
    m_changementInterne = true;
    // Shown before it becomes current, then every other tab hidden, leaving one visible tab.
    setTabVisible(index, true);
    setCurrentIndex(index);
    for (int i = 0; i < count(); ++i) {
        if (i != index)
            setTabVisible(i, false);
    }
    m_changementInterne = false;
    // The single tab is stretched to the control's width.
    ResizeTabSheet();
    if (OnChange)
        OnChange(this);
}

void TJppPageControl::SelectionnerTabSheet(int AIndex)
{
    // AIndex counts tree nodes from 1, i.e. the pages visible when the tree was built, not tab
    // indices; out of range is ignored.
    if (!FTreeView || AIndex < 1 || AIndex > FTreeView->topLevelItemCount())
        return;
    FTreeView->setCurrentItem(FTreeView->topLevelItem(AIndex - 1));
    OnChangeTreeView();
}

void TJppPageControl::SetWidthOnglet()
{
    for (int i = 0; i < count(); ++i) {
        // Trimmed first, so repeated calls do not pile up spaces.
        const QString texte = tabText(i).trimmed();
        int blancs = 0;
        // Pads each side by length: 10 to 19 characters get 2 spaces, 20 to 29 get 3, 30 or more
        // 4; shorter texts get none.
        if (texte.size() >= 30)
            blancs = 4;
        else if (texte.size() >= 20)
            blancs = 3;
        else if (texte.size() >= 10)
            blancs = 2;
        const QString marge(blancs, QLatin1Char(' '));
        setTabText(i, marge + texte + marge);
    }
}

void TJppPageControl::ResizeTabSheet()
{
    if (width() < 5)
        return;
    // 4 px narrower than the control: at 600 px each tab is 596.
    FixerLargeurOnglet(width() - 4);
}

QString TJppPageControl::NomOnglet(int AIndexOnglet) const
{
    // Uses the raw tab text, so padding spaces and '&' markers stay in the name.
    return QStringLiteral("Onglet ") + tabText(AIndexOnglet) + QStringLiteral(": ");
}

void TJppPageControl::resizeEvent(QResizeEvent* event)
{
    // In tree mode the tab follows every resize.
    if (FFonctionnement == tfAvecTreeView)
        ResizeTabSheet();
    QTabWidget::resizeEvent(event);
}

void CreerArbreEtPages(QWidget* AParent, QBoxLayout& AColonne, int ALargeurArbre, QTreeWidget*& ATV,
                       TJppPageControl*& APages)
{
    // The tree keeps a fixed width while the pages take the rest of the row. Nodes come from the
    // pages present when AvecTreeView runs, so it is called once the pages are added.
    auto* ligne = new QHBoxLayout;
    ATV = new QTreeWidget(AParent);
    ATV->setObjectName(QStringLiteral("TV"));
    ATV->setHeaderHidden(true);
    ATV->setFixedWidth(ALargeurArbre);
    APages = new TJppPageControl(AParent);
    ligne->addWidget(ATV);
    ligne->addWidget(APages, 1);
    AColonne.addLayout(ligne, 1);
}
