#pragma once
// A one-line label for a text of any length (a printer's name, a path): it
// prefers the width of its whole text up to a third of the screen, makes do
// with a few letters, shows the whole text when it has the room, else its
// start and end around an ellipsis, and the whole text in its tip. Its text
// stays the whole text.
// TCaseAbregee is the check box of such a text (a folder to search in).
// ZoneContenu tells where a label's text or picture shows, for a label that
// acts on a click: one beside its text is no click on it.

#include <QCheckBox>
#include <QLabel>

class TLabelAbrege : public QLabel {
    Q_OBJECT
public:
    explicit TLabelAbrege(QWidget* AParent = nullptr);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // The text as it shows at the label's present width.
    QString TexteAffiche() const;

protected:
    bool event(QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;

private:
    // The gap a framed label leaves between its frame and its text.
    int Retrait() const;
    // Where the text is drawn: inside the frame, the margins and the gap.
    QRect ZoneTexte() const;
};

// Where the label's text (as it shows, shortened or not) or its picture is
// drawn, within its contents.
QRect ZoneContenu(const QLabel* ALabel);

// A check box captioned with a text of any length: it asks for its whole text
// up to a third of the screen, takes any width down to a few letters, shows
// its caption shortened in its middle when it lacks the room, and the whole
// caption in its tip then. Its text stays the whole caption.
class TCaseAbregee : public QCheckBox {
    Q_OBJECT
public:
    explicit TCaseAbregee(const QString& ATexte = QString(), QWidget* AParent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The caption as it shows at the box's present width.
    QString TexteAffiche() const;

protected:
    bool event(QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;

private:
    // The width the caption has beside the box's indicator.
    int PlaceTexte() const;
};
