#pragma once
// A Yes/No question about a list of items (files a document would have read,
// for one): the items one per line in a scrolled list of bounded height, the
// whole box within the work area of its screen however many or long the
// items are, and "Non" the answer of Enter and Escape alike, so that a key
// pressed without reading reads nothing.

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

class TDialQuestionListe : public QDialog {
    Q_OBJECT
public:
    TDialQuestionListe(QWidget* owner, const QString& texte, const QStringList& elements, const QString& question);

    QLabel* Texte;
    QListWidget* Liste;
    QLabel* Question;
    QPushButton* BtnOui;
    QPushButton* BtnNon;

    // How many rows the list shows at most; the others are scrolled to.
    static constexpr int LignesVisibles = 12;
};

// Shows the question above `owner`; 6 for "Oui", 7 otherwise.
int QuestionListe(QWidget* owner, const QString& texte, const QStringList& elements, const QString& question);
