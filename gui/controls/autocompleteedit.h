#pragma once
// TAutoCompleteEdit: an edit box that drops down, under itself, the known
// words (TListWord) that contain what has been typed. Down moves into the
// list, Enter or a click takes a word, Up on the first word goes back to the
// edit where the caret was, Escape closes. The drop-down is made when first
// shown and freed, later, each time it hides, never inside one of its own
// handlers.

#include "core/foundation/listword.h"

#include <QLineEdit>
#include <QPointer>

#include <functional>

class QListWidget;

class TAutoCompleteEdit : public QLineEdit {
public:
    explicit TAutoCompleteEdit(QWidget* AOwner = nullptr);
    ~TAutoCompleteEdit() override;

    TListWord& ListWord() { return FListWord; }
    int ItemIndex() const { return FItemIndex; }
    int WordListHeight() const { return FWordListHeight; }
    void SetWordListHeight(int H) { FWordListHeight = H; }
    int WordListWidth() const { return FWordListWidth; }
    void SetWordListWidth(int W) { FWordListWidth = W; }
    // The drop-down while shown; null otherwise.
    QListWidget* WordList() const;
    void HideWordList();

    // Kept for the form that owns the edit; the edit itself does not raise them.
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Change(const QString& ATexte);
    void ShowWordList(const QStringList& AMots);
    void PrendreMot(bool AFocus);
    void LibererListe();

    QPointer<QListWidget> FWordList;
    int FCaretPos = 0;
    int FWordListHeight = 100;
    int FWordListWidth = 0;
    TListWord FListWord;
    int FItemIndex = -1;
};
