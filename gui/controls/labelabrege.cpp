#include "gui/controls/labelabrege.h"

#include <QHelpEvent>
#include <algorithm>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

TLabelAbrege::TLabelAbrege(QWidget* AParent) : QLabel(AParent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QSize TLabelAbrege::minimumSizeHint() const
{
    // The whole text while it takes no more than a third of the screen: the
    // dialog widens for a usual path, never past the screen for a long one.
    const QMargins m = contentsMargins();
    const int lettres = fontMetrics().horizontalAdvance(QStringLiteral("MMMMMM\u2026"));
    const QScreen* ecran = screen();
    const int tiers = ecran ? ecran->availableGeometry().width() / 3 : 0;
    const int entier = QLabel::minimumSizeHint().width();
    return {std::min(entier, std::max(lettres, tiers) + m.left() + m.right() + 2 * margin()),
            QLabel::minimumSizeHint().height()};
}

QString TLabelAbrege::TexteAffiche() const
{
    const int place = contentsRect().width() - 2 * margin();
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, std::max(0, place));
}

bool TLabelAbrege::event(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (TexteAffiche() != text())
            QToolTip::showText(static_cast<QHelpEvent*>(AEvent)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(AEvent);
}

void TLabelAbrege::paintEvent(QPaintEvent* AEvent)
{
    const QString affiche = TexteAffiche();
    if (affiche == text()) {
        QLabel::paintEvent(AEvent);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    const QRect zone = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&p, zone, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), affiche, foregroundRole());
}
