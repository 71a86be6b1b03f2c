#include "gui/controls/labelabrege.h"

#include "core/platform/textemontre.h"
#include "gui/platform/textesimple.h"

#include <QHelpEvent>
#include <algorithm>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

TLabelAbrege::TLabelAbrege(QWidget* AParent) : QLabel(AParent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

// The width of a few letters and the ellipsis: the least a shortened text
// keeps, whatever its length.
static int LargeurQuelquesLettres(const QWidget* AWidget)
{
    return AWidget->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMM\u2026"));
}

// The widest a shortened text asks for: a third of the screen, and room for a
// few letters at least.
static int LargeurAbregeeMax(const QWidget* AWidget)
{
    const int lettres = LargeurQuelquesLettres(AWidget);
    const QScreen* ecran = AWidget->screen();
    const int tiers = ecran ? ecran->availableGeometry().width() / 3 : 0;
    return std::max(lettres, tiers);
}

int TLabelAbrege::Retrait() const
{
    // A framed label sets its text half an "x" in from the frame, on the side
    // it is aligned to, unless given an indent of its own.
    if (indent() >= 0)
        return indent();
    return frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
}

QSize TLabelAbrege::minimumSizeHint() const
{
    // A few letters: a long name never holds the window wider than the
    // screen, nor wider than the user made it; the label shortens itself.
    const QMargins m = contentsMargins();
    const QSize entier = QLabel::minimumSizeHint();
    return {std::min(entier.width(), LargeurQuelquesLettres(this) + m.left() + m.right() + 2 * margin() + Retrait()),
            entier.height()};
}

QSize TLabelAbrege::sizeHint() const
{
    // The whole text while it takes no more than a third of the screen: the
    // dialog opens wide enough for a usual path, never past the screen for a
    // long one.
    const QMargins m = contentsMargins();
    const QSize entier = QLabel::sizeHint();
    return {std::min(entier.width(), LargeurAbregeeMax(this) + m.left() + m.right() + 2 * margin() + Retrait()),
            entier.height()};
}

QString TLabelAbrege::TexteAffiche() const
{
    const int place = ZoneTexte().width();
    return fontMetrics().elidedText(TexteMontre(text()), Qt::ElideMiddle, std::max(0, place));
}

// The whole text as the tip of a widget that shows it shortened, under the
// widget's own tip when it has one; a widget shown whole keeps its own tip.
// True when the event was a tip's and was dealt with here.
static bool BulleTexteEntier(QWidget* AWidget, QEvent* AEvent, const QString& AAffiche, const QString& AEntier)
{
    if (AEvent->type() != QEvent::ToolTip)
        return false;
    const QString propre = AWidget->toolTip();
    if (AAffiche == AEntier) {
        if (!propre.isEmpty())
            return false;
        QToolTip::hideText();
        return true;
    }
    // The widget's own tip was given escaped, if it had to be: it is read
    // back as plain text before the whole text joins it.
    const QString entete = TexteDeLInfoBulle(propre);
    const QString entier = entete.isEmpty() ? AEntier : entete + QLatin1Char('\n') + AEntier;
    QToolTip::showText(static_cast<QHelpEvent*>(AEvent)->globalPos(), TexteInfoBulle(entier), AWidget);
    return true;
}

bool TLabelAbrege::event(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::ToolTip && BulleTexteEntier(this, AEvent, TexteAffiche(), text()))
        return true;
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
    style()->drawItemText(&p, ZoneTexte(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), affiche, foregroundRole());
}

QRect TLabelAbrege::ZoneTexte() const
{
    QRect zone = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), alignment());
    if (a & Qt::AlignRight)
        zone.setRight(zone.right() - Retrait());
    else if (!(a & Qt::AlignHCenter))
        zone.setLeft(zone.left() + Retrait());
    return zone;
}

TCaseAbregee::TCaseAbregee(const QString& ATexte, QWidget* AParent) : QCheckBox(ATexte, AParent)
{
}

QSize TCaseAbregee::sizeHint() const
{
    // The indicator and the caption as it shows at its widest: a third of
    // the screen at most, as a shortened label.
    const QSize entier = QCheckBox::sizeHint();
    const int exces = std::max(0, fontMetrics().horizontalAdvance(text()) - LargeurAbregeeMax(this));
    return {entier.width() - exces, entier.height()};
}

QSize TCaseAbregee::minimumSizeHint() const
{
    // The indicator and a few letters: a long caption never widens the panel
    // holding the box past what it was given.
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text = QStringLiteral("MMMMMM\u2026");
    const QSize court = style()->sizeFromContents(QStyle::CT_CheckBox, &opt,
                                                  QSize(fontMetrics().horizontalAdvance(opt.text),
                                                        fontMetrics().height()),
                                                  this);
    const QSize entier = QCheckBox::sizeHint();
    return {std::min(court.width(), entier.width()), entier.height()};
}

int TCaseAbregee::PlaceTexte() const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, this).width();
}

QString TCaseAbregee::TexteAffiche() const
{
    const QString entier = TexteMontre(text());
    if (fontMetrics().horizontalAdvance(entier) <= PlaceTexte())
        return entier;
    return fontMetrics().elidedText(entier, Qt::ElideMiddle, std::max(0, PlaceTexte()));
}

bool TCaseAbregee::event(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::ToolTip && BulleTexteEntier(this, AEvent, TexteAffiche(), text()))
        return true;
    return QCheckBox::event(AEvent);
}

void TCaseAbregee::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text = TexteAffiche();
    p.drawControl(QStyle::CE_CheckBox, opt);
}

QRect ZoneContenu(const QLabel* ALabel)
{
    const QRect zone = ALabel->contentsRect().adjusted(ALabel->margin(), ALabel->margin(), -ALabel->margin(),
                                                       -ALabel->margin());
    QSize taille;
    const QPixmap image = ALabel->pixmap();
    if (!image.isNull()) {
        taille = image.deviceIndependentSize().toSize();
    } else {
        const auto* abrege = qobject_cast<const TLabelAbrege*>(ALabel);
        const QString texte = abrege ? abrege->TexteAffiche() : ALabel->text();
        if (texte.isEmpty())
            return {};
        const QFontMetrics fm = ALabel->fontMetrics();
        taille = QSize(fm.horizontalAdvance(texte), fm.height());
    }
    return QStyle::alignedRect(ALabel->layoutDirection(), QStyle::visualAlignment(ALabel->layoutDirection(),
                                                                                  ALabel->alignment()),
                               taille.boundedTo(zone.size()), zone);
}
