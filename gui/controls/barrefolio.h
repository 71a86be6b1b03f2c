#pragma once
// TBarreFolio: the sheet bar of the dialogs that act on chosen sheets. It
// paints its TModeleBarreFolio (two buttons, one small page per sheet, the
// ellipsis of the hidden sheets) and hands it the mouse; when the host gives
// its radio buttons (the visible sheet, all sheets, a selection), the bar
// keeps them in step with the set.

#include "gui/controls/barrefoliomodele.h"

#include <QColor>
#include <QFrame>

#include <functional>

class QAbstractButton;
class QLabel;
class QPainter;
class QRadioButton;

// The host's controls the bar drives; each may be absent.
struct TControleParent {
    int FolioVisible = -1;
    QRadioButton* RB100 = nullptr;
    QLabel* Label100 = nullptr;
    QRadioButton* RB110 = nullptr;
    QRadioButton* RB120 = nullptr;
    QLabel* Label120 = nullptr;
    QAbstractButton* BtnSelFolio = nullptr;
};

class TBarreFolio : public QFrame {
public:
    explicit TBarreFolio(QWidget* AOwner = nullptr);

    std::function<void()> OnChange;
    std::function<void()> OnMouseMove;
    std::function<void()> OnLButtonDown;
    std::function<void()> OnLButtonUp;

    const TModeleBarreFolio& Modele() const { return FModele; }

    int NbFolio() const { return FModele.NbFolio(); }
    void SetNbFolio(int ANbFolio);
    bool SourisActive = true;
    TModeBarreFolio ModeBarreFolio() const { return FModele.ModeBarreFolio(); }
    bool Paysage() const { return FModele.Paysage; }
    void SetPaysage(bool APaysage);
    int TopFolio() const { return FModele.TopFolio; }
    void SetTopFolio(int ATop);
    QColor CouleurFolio = Qt::white;
    QColor CouleurSelection = QColor(166, 202, 240);
    QColor CouleurArrierePlan;
    QColor CouleurTrait() const { return isEnabled() ? QColor(Qt::black) : QColor(128, 128, 128); }
    QColor CouleurOmbre() const { return isEnabled() ? QColor(160, 160, 164) : QColor(200, 200, 200); }

    const TSetFolio& SetFolio() const { return FModele.SetFolio; }
    void SetFolio_Tous();
    void ModifierSetFolio(const TSetFolio& ASetFolio);
    bool SetFolioIsVide() const { return FModele.SetFolioIsVide(); }
    // Draws a position as selected; the set is not changed.
    void SelectionnerFolio(int AIndexPosition);

    TPositionCurseur PositionCurseur() const { return FModele.FPositionCurseur; }
    int IndexPositionCurseur(int AX) const { return TModeleBarreFolio::IndexPositionCurseur(AX); }
    int IndexPositionCurseur() const;
    // The sheet under the mouse, or -1.
    int IndexFolio() const;
    int IndexPosToIndexFolio(int AIndexPosition) { return FModele.IndexPosToIndexFolio(AIndexPosition); }

    // "Onglet <info>: \r\rIl faut sélectionner au minimum 1 feuille." (warning).
    static void Message_UnFolioMinimum(bool AAjouterNomOnglet, const QString& AInfoOnglet);

    TControleParent ControleParent;
    // Takes the host's controls; Label120's text is kept to come back to
    // after the red notice.
    void SetControleParent(const TControleParent& AControle);
    // The summary the host writes into Label120 as the set changes: shown at
    // once, unless the label holds the notice of an empty set, which it then
    // replaces as soon as a sheet is chosen.
    void SetTexteLabel120(const QString& ATexte);
    void SetControleParent_ClickSurRadioButton();
    void SetControleParent_ClickSurBarreFolio();

    // Draws one position: a page, selected or not, or the dots. In landscape
    // a page drawn unselected first clears its own column under the pages.
    void PeindrePosition(QPainter& P, int AIndexPosition, bool ASelection) const;
    void PeindrePoints(QPainter& P, int AIndexPosition, bool ASelection) const;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    void PeindreBoutons(QPainter& P) const;
    // Label120 in red with the notice, or with the host's summary.
    void StylerLabel120(bool AAlerte);
    void Changement(bool AAvecBoutonBas);

    TModeleBarreFolio FModele;
    // Positions drawn selected by SelectionnerFolio until the next change.
    TSetFolio FPositionsMarquees;
    QString FTexteLabel120;
    bool FAlerteLabel120 = false;
};
