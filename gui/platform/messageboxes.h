#pragma once
// The program's modal message boxes on widgets: the platform message dialog
// with its French captions and buttons, and the two boxes of our own that carry
// the "Ne plus me prévenir" check box. InstallerBoitesMessage makes windowless
// code (AfficherMessage and friends) reach the user through them.

#include "core/platform/messages.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// A Yes/No question of two texts with the check box that stops it.
class TDialMessageCB_YesNo : public QDialog {
    Q_OBJECT
public:
    explicit TDialMessageCB_YesNo(QWidget* owner = nullptr);

    QLabel* Image;
    QLabel* Lab1;
    QLabel* Lab2;
    QCheckBox* CB;
    QPushButton* Button1; // "Oui"
    QPushButton* Button2; // "Non"
};

// An information box whose height follows its text, with OK or Yes and No.
class TDialMessageCB_OK : public QDialog {
    Q_OBJECT
public:
    explicit TDialMessageCB_OK(QWidget* owner = nullptr);

    // Lays the box out for its text: `lignesEnPlus` extra lines below the first,
    // buttons kind 4 OK only, 3 Yes and No, other kinds all three; the caption
    // and the pictures shown by message type.
    void Preparer(const QString& texte, int lignesEnPlus, int boutons, TTypeMessage type);

    QLabel* Lab;
    QLabel* ImConfirm;
    QLabel* ImWarning;
    QCheckBox* CB;
    QPushButton* BtnOK;
    QPushButton* BtnYes;
    QPushButton* BtnNo;

protected:
    // The button pictures are applied each time the box shows.
    void showEvent(QShowEvent* event) override;
};

// The platform message dialog: caption by type, buttons by set; returns the
// modal result (1 OK, 2 Cancel, 6 Yes, 7 No).
int BoiteMessage(QWidget* owner, const QString& texte, TTypeMessage type, TBoutonsMessage boutons);

// Returns 6 for "Oui", 7 for "Non", 0 when the box is closed otherwise.
int AfficherMessageCB_YesNo(QWidget* owner, const QString& texte1, const QString& texte2, bool& coche);
// Returns the check box's state; `resultat` receives 1 OK, 6 Yes, 7 No or 0.
bool AfficherMessageCB_OK(QWidget* owner, const QString& texte, int lignesEnPlus, int& resultat, int boutons,
                          TTypeMessage type);

// The message sink that shows these boxes above the program's windows: owned
// by the active window, or by a visible one while none of ours is active.
class SinkBoitesMessage final : public MessageSink {
public:
    int AfficherMessage(const QString& texte, TTypeMessage type, TBoutonsMessage boutons, int aide) override;
    int AfficherMessageCB_YesNo(const QString& texte1, const QString& texte2, bool& coche) override;
    bool AfficherMessageCB_OK(const QString& texte, int lignesEnPlus, int& resultat, int boutons,
                              TTypeMessage type) override;
    int AfficherQuestionListe(const QString& texte, const QStringList& elements, const QString& question) override;
};

// Installs the widget boxes as the program's message sink (once, at start-up).
void InstallerBoitesMessage();
