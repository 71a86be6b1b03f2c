#pragma once
// A one-line label for a text of any length (a printer's name, a path): it
// asks for the width of its whole text up to a third of the screen, shows the
// whole text when it has the room, else its start and end around an ellipsis,
// and the whole text in its tip. Its text stays the whole text.

#include <QLabel>

class TLabelAbrege : public QLabel {
    Q_OBJECT
public:
    explicit TLabelAbrege(QWidget* AParent = nullptr);
    QSize minimumSizeHint() const override;
    // The text as it shows at the label's present width.
    QString TexteAffiche() const;

protected:
    bool event(QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;
};
