/*
 * A line edit that, on each text change, asks its TListWord for matching words and shows them in a
 * QListWidget just under itself, or hides that list when nothing matches. Keys are shared between
 * the two: keyPressEvent sends Down into the list, and the event filter on the list sends Enter,
 * Escape, Up on the first row and printable keys back to the edit. The list is made on first show,
 * hidden on close, and freed on a later event-loop pass only if it is still hidden then.
 */
#include "gui/controls/autocompleteedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>

TAutoCompleteEdit::TAutoCompleteEdit(QWidget* AOwner) : QLineEdit(AOwner)
{
    // Every change of the text, typed or set by PrendreMot, runs the matching again.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) { Change(t); });
}

TAutoCompleteEdit::~TAutoCompleteEdit()
{
    // The list is no longer watched while it goes: its last events would
    // reach a filter looking at a half-destroyed list.
    if (QListWidget* l = FWordList.data()) {
        // Nulled before the delete so that eventFilter's pointer test no longer matches the dying
        // list.
        FWordList = nullptr;
        l->removeEventFilter(this);
        delete l;
    }
}

void TAutoCompleteEdit::Change(const QString& ATexte)
{
    QStringList mots;
    // IsRecognized fills mots; when it returns false, any open list is hidden.
    if (FListWord.IsRecognized(ATexte, mots))
        ShowWordList(mots);
    else
        HideWordList();
}

void TAutoCompleteEdit::ShowWordList(const QStringList& AMots)
{
    // With a parent widget, the list goes in the parent at the edit's lower-left corner: an edit
    // at (10, 20) that is 24 pixels high puts the list at (10, 44); without one, the list is a
    // child of the edit at (0, height()).
    QWidget* parent = parentWidget() ? parentWidget() : this;
    if (!FWordList) {
        FWordList = new QListWidget(parent);
        FWordList->setObjectName(QStringLiteral("WordList"));
        FWordList->setFrameShape(QFrame::Box);
        FWordList->setFocusPolicy(Qt::ClickFocus);
        FWordList->installEventFilter(this);
        // A click or double-click takes the word without moving the caret to the end, unlike
        // Enter.
        connect(FWordList, &QListWidget::itemClicked, this, [this] { PrendreMot(false); });
        connect(FWordList, &QListWidget::itemDoubleClicked, this, [this] { PrendreMot(false); });
    }
    FWordList->clear();
    FWordList->addItems(AMots);
    // A width of 0 or less, the default, follows the edit's current width.
    const int largeur = FWordListWidth > 0 ? FWordListWidth : width();
    const QPoint coin = parent == this ? QPoint(0, height()) : mapTo(parent, QPoint(0, height()));
    FWordList->setGeometry(coin.x(), coin.y(), largeur, FWordListHeight);
    FWordList->show();
    // Raised so that siblings in the parent do not cover it.
    FWordList->raise();
}

QListWidget* TAutoCompleteEdit::WordList() const
{
    return FWordList;
}

void TAutoCompleteEdit::HideWordList()
{
    if (!FWordList)
        return;
    FWordList->hide();
    // Freed once the event in progress, perhaps one of the list's own, is over.
    QTimer::singleShot(0, this, [this] { LibererListe(); });
}

void TAutoCompleteEdit::LibererListe()
{
    // If ShowWordList reopened the list before this deferred call ran, it is kept rather than
    // freed.
    if (FWordList && FWordList->isHidden()) {
        FWordList->removeEventFilter(this);
        FWordList->deleteLater();
        FWordList = nullptr;
    }
}

void TAutoCompleteEdit::PrendreMot(bool AFocus)
{
    if (!FWordList || !FWordList->currentItem())
        return;
    // Taken before the new text fills the list again.
    const int index = FWordList->currentRow();
    const QString mot = FWordList->currentItem()->text();
    // setText runs Change, which clears and refills the list, so the row and text read above would
    // be gone after this line.
    setText(mot);
    FItemIndex = index;
    // Typing goes on in the edit, whichever way the word was taken: a click
    // leaves the focus in the list, which is about to go.
    setFocus();
    if (AFocus)
        setCursorPosition(static_cast<int>(text().size()));
    // Closes the list even when the new text matched again and Change reopened it.
    HideWordList();
}

void TAutoCompleteEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && FWordList && FWordList->isVisible()) {
        HideWordList();
        return;
    }
    if (e->key() == Qt::Key_Down && FWordList && FWordList->isVisible()) {
        // The caret is saved so that Up from the first row, or Escape, can put it back.
        FCaretPos = cursorPosition();
        FWordList->setFocus();
        // Makes the first word current when none is, so an immediate Enter has a word to take.
        if (FWordList->currentRow() < 0 && FWordList->count() > 0)
            FWordList->setCurrentRow(0);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TAutoCompleteEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Focus moving into the list, by Down or a click, keeps it open.
    if (FWordList && QApplication::focusWidget() != FWordList)
        HideWordList();
}

bool TAutoCompleteEdit::eventFilter(QObject* o, QEvent* e)
{
    // Only the list's events are handled here; all others go to the base class.
    if (o != FWordList.data())
        return QLineEdit::eventFilter(o, e);
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            PrendreMot(true);
            return true;
        case Qt::Key_Up:
            // A row of -1, meaning none, counts as the first.
            if (FWordList->currentRow() <= 0) {
                setFocus();
                setCursorPosition(FCaretPos);
                return true;
            }
            // Up from lower rows stays with the list, which moves its own selection.
            return false;
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return false;
        case Qt::Key_Escape:
            setFocus();
            setCursorPosition(FCaretPos);
            HideWordList();
            return true;
        default:
            if (!k->text().isEmpty()) {
                // Typing goes on in the edit, where the caret was.
                setFocus();
                setCursorPosition(FCaretPos);
                // The key goes through the edit's keyPressEvent, so it changes the text and reruns
                // the matching.
                QApplication::sendEvent(this, e);
                return true;
            }
            return false;
        }
    }
    // The list losing focus to anything but the edit closes it.
    if (e->type() == QEvent::FocusOut && !hasFocus() && QApplication::focusWidget() != this)
        HideWordList();
    return QLineEdit::eventFilter(o, e);
}
