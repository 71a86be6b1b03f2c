#pragma once
// Texts shown in labels and tips are plain: a name or a path from a document,
// a folder or a page may hold "<img src=...>", and a label or tip that read it
// as a page would load that file itself, a device or a FIFO among them, and
// hang. Labels are made as TLibelle, and tips given through TexteInfoBulle;
// a scan of the sources fails on a label made otherwise. A label that is
// meant to show rich text says so with setTextFormat(Qt::RichText) on a text
// of the program's own.
//
// Both show the characters that turn the direction of a text, and the
// controls, by their codes (TexteMontre): "abc<U+202E>gnp.qv5" would read
// "abc5vq.png". A label's text is given to QLabel, which tells nothing of
// its change, so the label checks it when it paints.

#include <QLabel>
#include <QString>

class QPaintEvent;

class TLibelle : public QLabel {
public:
    explicit TLibelle(QWidget* AParent = nullptr, Qt::WindowFlags AFlags = {}) : QLabel(AParent, AFlags)
    {
        setTextFormat(Qt::PlainText);
    }
    // The format is set before the text, which is never read as a page.
    explicit TLibelle(const QString& ATexte, QWidget* AParent = nullptr, Qt::WindowFlags AFlags = {});

protected:
    void paintEvent(QPaintEvent* AEvent) override;
};

// ATexte as a tip shows it: a text Qt would read as a page is escaped, and
// keeps its line breaks and blanks.
QString TexteInfoBulle(const QString& ATexte);
// The text a tip was made from by TexteInfoBulle, read back without a page
// reader; empty for a tip that is a page of another making.
QString TexteDeLInfoBulle(const QString& ABulle);
