/*
 * A sunken frame that paints the sheet bar held by its TModeleBarreFolio and passes the mouse to
 * it. When the model reports a change, the frame repaints, raises the host's callbacks and brings
 * the host's radio buttons and labels in step. Painting is done in layers: background and frame,
 * the two button stacks, every page unselected, the selected pages over them, then the ellipsis
 * dots. FPositionsMarquees marks positions drawn as selected without touching the model's set, and
 * each change of the set empties it. Label120 switches between the host's summary and a red notice
 * whenever the set is empty.
 */
#include "gui/controls/barrefolio.h"

#include "core/platform/messages.h"
#include "gui/controls/formkit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QToolTip>

namespace {

const QString TexteAucuneFeuille = QStringLiteral("Aucune feuille sélectionnée : Non autorisé");

QFont PoliceBarre(int APoints, bool AGras, bool ASouligne = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(APoints);
    f.setBold(AGras);
    f.setUnderline(ASouligne);
    return f;
}

// The red notice of an empty selection, or the label's own text in the
// window-text colour.
void StyleLabel(QLabel* ALabel, bool AAlerte, const QString& ATexteNormal)
{
    // Without a parent widget, the normal colour falls back to black.
    const QColor normal = ALabel->parentWidget() ? ALabel->parentWidget()->palette().color(QPalette::WindowText)
                                                 : QColor(Qt::black);
    CouleurTexteActif(ALabel, AAlerte ? QColor(Qt::red) : normal);
    QFont f = ALabel->font();
    // Bold is set only with the notice, so leaving the alert also drops the bold.
    f.setBold(AAlerte);
    ALabel->setFont(f);
    ALabel->setText(AAlerte ? TexteAucuneFeuille : ATexteNormal);
}

} // namespace

TBarreFolio::TBarreFolio(QWidget* AOwner) : QFrame(AOwner)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setToolTip(QStringLiteral("Sélection des folios"));
    // Tracking delivers mouseMoveEvent with no button held; the hint reset and OnMouseMove rely on
    // it.
    setMouseTracking(true);
    CouleurArrierePlan = palette().color(QPalette::Button);
    resize(200, 40);
    // Set here as well as in resizeEvent, so the model's layout matches the 200-pixel width from
    // construction.
    FModele.SetLargeur(width());
}

void TBarreFolio::SetNbFolio(int ANbFolio)
{
    FModele.SetNbFolio(ANbFolio);
    update();
}

void TBarreFolio::SetPaysage(bool APaysage)
{
    FModele.Paysage = APaysage;
    update();
}

void TBarreFolio::SetTopFolio(int ATop)
{
    FModele.TopFolio = ATop;
    update();
}

void TBarreFolio::SetFolio_Tous()
{
    FModele.SetFolio_Tous();
    // Marks left by SelectionnerFolio are dropped on every change of the set.
    ViderSetFolio(FPositionsMarquees);
    update();
    if (OnChange)
        OnChange();
}

void TBarreFolio::ModifierSetFolio(const TSetFolio& ASetFolio)
{
    FModele.SetFolio = ASetFolio;
    ViderSetFolio(FPositionsMarquees);
    update();
    if (OnChange)
        OnChange();
}

void TBarreFolio::SelectionnerFolio(int AIndexPosition)
{
    // Positions outside 0..FolioMaxSet are ignored.
    if (AIndexPosition < 0 || AIndexPosition > FolioMaxSet)
        return;
    AjouterFolioAuSet(AIndexPosition, FPositionsMarquees);
    // Only repaints: OnChange is not raised, since the set itself is unchanged.
    update();
}

int TBarreFolio::IndexPositionCurseur() const
{
    return IndexPositionCurseur(mapFromGlobal(QCursor::pos()).x());
}

int TBarreFolio::IndexFolio() const
{
    const int x = mapFromGlobal(QCursor::pos()).x();
    // Left of 25 pixels lies the buttons' zone. Elsewhere x becomes a position, and the position
    // becomes its sheet; for example, x = 60 gives position 1, and dots or an empty place give -1.
    return x < TModeleBarreFolio::LargeurBoutons ? -1 : FModele.FolioDePosition(IndexPositionCurseur(x));
}

void TBarreFolio::Message_UnFolioMinimum(bool AAjouterNomOnglet, const QString& AInfoOnglet)
{
    const QString debut = AAjouterNomOnglet ? QStringLiteral("Onglet ") + AInfoOnglet : AInfoOnglet;
    AfficherMessage(debut + QStringLiteral(": \r\rIl faut sélectionner au minimum 1 feuille."), mtWarning, mbOK);
}

// --- Host controls ------------------------------------------------------------

void TBarreFolio::SetControleParent(const TControleParent& AControle)
{
    ControleParent = AControle;
    // Kept so that StylerLabel120(false) can restore the host's text after the notice.
    FTexteLabel120 = AControle.Label120 ? AControle.Label120->text() : QString();
    FAlerteLabel120 = false;
}

void TBarreFolio::SetTexteLabel120(const QString& ATexte)
{
    FTexteLabel120 = ATexte;
    // While the red notice shows, only the stored text changes; it appears when
    // StylerLabel120(false) runs.
    if (ControleParent.Label120 && !FAlerteLabel120)
        ControleParent.Label120->setText(ATexte);
}

void TBarreFolio::StylerLabel120(bool AAlerte)
{
    FAlerteLabel120 = AAlerte;
    // Both callers reach this only with Label120 set.
    StyleLabel(ControleParent.Label120, AAlerte, FTexteLabel120);
}

void TBarreFolio::SetControleParent_ClickSurBarreFolio()
{
    TControleParent& c = ControleParent;
    const int n = NombreFolioDuSet(FModele.SetFolio);
    // RB120 (selection) is the default. A single chosen sheet that is the visible one checks
    // RB100, and two or more chosen sheets matching the sheet count check RB110. For example, 5
    // sheets with all 5 chosen gives RB110; only sheet 0 chosen while sheet 0 is visible gives
    // RB100.
    QRadioButton* coche = c.RB120;
    if (n == 1 && PremierFolioDuSet(FModele.SetFolio) == c.FolioVisible)
        coche = c.RB100;
    else if (n >= 2 && n == FModele.NbFolio())
        coche = c.RB110;
    if (coche)
        coche->setChecked(true);
    // With one sheet there is nothing to choose between, so the "all" and selection controls are
    // disabled, the notice is cleared, and the radio-button pass is skipped.
    if (FModele.NbFolio() == 1) {
        if (c.RB110)
            c.RB110->setEnabled(false);
        if (c.RB120)
            c.RB120->setEnabled(false);
        if (c.Label120) {
            c.Label120->setEnabled(false);
            StylerLabel120(false);
        }
        if (c.BtnSelFolio)
            c.BtnSelFolio->setEnabled(false);
        return;
    }
    SetControleParent_ClickSurRadioButton();
}

void TBarreFolio::SetControleParent_ClickSurRadioButton()
{
    TControleParent& c = ControleParent;
    // The selection label and button are live only while RB120 is checked; the label goes red
    // whenever the set is empty.
    const bool selection = c.RB120 && c.RB120->isChecked();
    if (c.Label100)
        c.Label100->setEnabled(c.RB100 && c.RB100->isChecked());
    if (c.Label120) {
        c.Label120->setEnabled(selection);
        StylerLabel120(FModele.SetFolioIsVide());
    }
    if (c.BtnSelFolio)
        c.BtnSelFolio->setEnabled(FModele.NbFolio() > 1 && selection);
}

// --- Painting -----------------------------------------------------------------

void TBarreFolio::PeindreBoutons(QPainter& P) const
{
    const int top = FModele.TopFolio;
    P.setPen(CouleurTrait());
    P.setBrush(CouleurSelection);
    // Three rectangles drawn right to left, each overlapping the last, form a stack; the upper
    // stack, in the selection colour, carries "+".
    for (int x : {13, 8, 3})
        P.drawRect(x, top, 10, 13);
    P.setFont(PoliceBarre(11, true));
    P.drawText(QRect(5, top - 1, 12, 18), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("+"));
    // The line PresserGauche splits on, TopFolio + HauteurPage()/2, falls between the two stacks:
    // 19 in portrait with the default top of 4.
    const int bas = top + FModele.HauteurPage() - 12;
    P.setBrush(CouleurFolio);
    for (int x : {13, 8, 3})
        P.drawRect(x, bas, 10, 13);
    P.drawText(QRect(6, top + 15, 12, 18), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("-"));
}

void TBarreFolio::PeindrePosition(QPainter& P, int AIndexPosition, bool ASelection) const
{
    const int folio = FModele.FolioDePosition(AIndexPosition);
    // Positions that hold dots or nothing draw no page.
    if (folio < 0)
        return;
    const int x = TModeleBarreFolio::XPosition(AIndexPosition);
    const int top = FModele.TopFolio;
    const int h = FModele.HauteurPage();
    if (!ASelection) {
        // The number lies under the page in landscape: clear this page's own
        // column only, so that the neighbours keep theirs.
        if (FModele.Paysage)
            P.fillRect(x, 23, TModeleBarreFolio::Pas, height() - 23 - 1, CouleurArrierePlan);
        // The shadow, offset 2 pixels right and down, is drawn only in the unselected pass; the
        // selected pass paints over the page and leaves it.
        P.fillRect(x + 2, top + 2, TModeleBarreFolio::LargeurPage, h, CouleurOmbre());
    }
    P.setPen(CouleurTrait());
    P.setBrush(ASelection ? CouleurSelection : CouleurFolio);
    P.drawRect(x, top, TModeleBarreFolio::LargeurPage - 1, h - 1);
    // The host's visible sheet is underlined in whichever pass draws it.
    const bool souligne = folio == ControleParent.FolioVisible;
    P.setFont(ASelection ? PoliceBarre(10, true, souligne) : PoliceBarre(8, false, souligne));
    P.setPen(ASelection ? CouleurTrait() : CouleurOmbre());
    // A landscape page is only 16 pixels high, so its number goes 20 pixels below the page top; in
    // portrait the number sits inside the page.
    const int haut = FModele.Paysage ? top + 20 : top + 8;
    // Sheets are numbered from 1, and the 40-pixel box is centred on x + 10, the middle of the
    // page.
    P.drawText(QRect(x + 10 - 20, haut, 40, 20), Qt::AlignHCenter | Qt::AlignTop, QString::number(folio + 1));
}

void TBarreFolio::PeindrePoints(QPainter& P, int AIndexPosition, bool ASelection) const
{
    const int rayon = FModele.Paysage ? 7 : 8;
    const QPoint centre(TModeleBarreFolio::XPosition(AIndexPosition) + 12,
                        FModele.TopFolio + FModele.HauteurPage() / 2 + 1);
    P.setPen(CouleurTrait());
    P.setBrush(ASelection ? CouleurSelection : CouleurFolio);
    P.drawEllipse(centre, rayon, rayon);
}

void TBarreFolio::paintEvent(QPaintEvent* AEvent)
{
    {
        // This painter is closed before QFrame::paintEvent opens its own painter on the widget to
        // draw the frame.
        QPainter p(this);
        p.fillRect(rect(), CouleurArrierePlan);
    }
    QFrame::paintEvent(AEvent);
    QPainter p(this);
    PeindreBoutons(p);
    // Covers the larger of the sheet count and the capacity; PeindrePosition skips positions that
    // hold no page.
    const int fin = std::max(FModele.NbFolio(), FModele.Capacite());
    for (int pos = 0; pos < fin; ++pos)
        PeindrePosition(p, pos, false);
    for (int pos = 0; pos < fin; ++pos) {
        const int folio = FModele.FolioDePosition(pos);
        // A page is drawn as selected when its sheet is in the set or its position is marked.
        if (folio >= 0 && (IsFolioDansSet(folio, FModele.SetFolio) || IsFolioValideDansSet(pos, FPositionsMarquees)))
            PeindrePosition(p, pos, true);
    }
    // All dots share one state: selected when the first hidden sheet is in the set.
    const bool points = FModele.PointsSelectionnes();
    for (int pos = 0; pos < fin; ++pos)
        if (FModele.EstPoint(pos))
            PeindrePoints(p, pos, points);
}

void TBarreFolio::resizeEvent(QResizeEvent* AEvent)
{
    QFrame::resizeEvent(AEvent);
    FModele.SetLargeur(width());
    update();
}

void TBarreFolio::changeEvent(QEvent* AEvent)
{
    QFrame::changeEvent(AEvent);
    if (AEvent->type() == QEvent::EnabledChange)
        update();
}

// --- Mouse --------------------------------------------------------------------

void TBarreFolio::Changement(bool AAvecBoutonBas)
{
    ViderSetFolio(FPositionsMarquees);
    update();
    // Only a left press raises OnLButtonDown; both presses sync the host's controls and raise
    // OnChange.
    if (AAvecBoutonBas && OnLButtonDown)
        OnLButtonDown();
    SetControleParent_ClickSurBarreFolio();
    if (OnChange)
        OnChange();
}

void TBarreFolio::mousePressEvent(QMouseEvent* AEvent)
{
    QFrame::mousePressEvent(AEvent);
    // Presses are ignored while the bar is disabled or SourisActive is false.
    if (!isEnabled() || !SourisActive)
        return;
    const QPoint pt = AEvent->position().toPoint();
    if (AEvent->button() == Qt::LeftButton) {
        if (FModele.PresserGauche(pt.x(), pt.y()))
            Changement(true);
    } else if (AEvent->button() == Qt::RightButton) {
        if (FModele.PresserDroit(pt.x()))
            Changement(false);
    }
}

void TBarreFolio::mouseMoveEvent(QMouseEvent* AEvent)
{
    QFrame::mouseMoveEvent(AEvent);
    // OnMouseMove is raised before the checks below, even when the bar is disabled or its mouse is
    // inactive.
    if (OnMouseMove)
        OnMouseMove();
    if (!SourisActive || !isEnabled())
        return;
    const int x = AEvent->position().toPoint().x();
    // A new page under the mouse shows its hint anew.
    if (FModele.SuivreSouris(x))
        QToolTip::hideText();
    // Dragging toggles each page the mouse enters; the page pressed first was recorded by
    // PresserGauche, so it is not toggled back.
    if ((AEvent->buttons() & Qt::LeftButton) && FModele.DeplacerAvecGauche(x)) {
        ViderSetFolio(FPositionsMarquees);
        update();
        if (OnChange)
            OnChange();
    }
}

void TBarreFolio::mouseReleaseEvent(QMouseEvent* AEvent)
{
    QFrame::mouseReleaseEvent(AEvent);
    // Any released button raises OnLButtonUp and re-syncs the controls, but only when the host has
    // set that callback.
    if (!isEnabled() || !OnLButtonUp)
        return;
    OnLButtonUp();
    SetControleParent_ClickSurBarreFolio();
}
