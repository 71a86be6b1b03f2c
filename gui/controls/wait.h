#pragma once
// TWait: the progress form of long operations, made once at start-up and shown
// without being modal. It keeps the message loop running at each update so
// that windows repaint, but while it shows, the user's input to the program's
// windows (keys, mouse presses, wheel, window closing) is dropped: no command
// can change or close a document in the middle of an operation. That holds
// for every window already there when it showed, the modal dialog whose
// button started the work included; only a box the work itself opens takes
// its answer.

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;
class QProgressBar;
class QTimer;

// An elapsed time as "hh'h 'mm'mn 'ss's 'zzz'ms": "00h 01mn 05s 250ms".
QString TexteDuree(qint64 millisecondes);

class TWait : public QDialog {
    Q_OBJECT
public:
    // Restores the form's dialog state from `fichierDialogues` (the
    // dialog-state file when empty) and stores it there when destroyed.
    explicit TWait(QWidget* parent = nullptr, const QString& fichierDialogues = QString());
    ~TWait() override;

    QLabel* Label1;
    QProgressBar* PB;
    QLabel* PanAction;
    QWidget* PanTime;
    QLabel* Label2;
    QTimer* Timer;
    QDateTime TimeDebut;

    void Init();
    void Inc();
    void Inc(int AValeur);
    void SetMax(int AMax);
    void SetText(const QString& AText);
    void SetTextAction(const QString& AText);
    void ShowWithBar(const QString& ACaption, bool AShowTime, bool AShowAction);
    void ShowWithText(const QString& ACaption, bool AShowTime, bool AShowAction);
    void StopChronometre();
    QString DureeDuCalcul() const;
    int Left_defaut() const;
    int Top_defaut() const;

    // One tick of the elapsed-time timer.
    void TimerTimer();

    // Whether a form of the program shows and holds the user's input: a long
    // operation is under way and no other may start.
    static bool SaisieBloquee();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void TraiterMessages();
    // Lent to the window whose command started the work when it is a modal
    // dialog or one kept on top (the print dialog of an export, the PNG
    // export): a form that is only the main window's would stand under it.
    void SuivreDemandeur();
    // Puts the form on the screen painted: the work that follows may let no
    // message run for a long while, and the window manager maps and exposes
    // a new window only some messages later.
    void PeindreMaintenant();
    void BloquerSaisie(bool bloquer);
    // Paints at once the other windows of the program where the form's frame
    // stood (global coordinates).
    void RepeindreSous(const QRect& AAncienCadre);

    // Whether the user may act on that widget while the form shows.
    bool SaisieAdmise(QObject* objet) const;

    QString m_fichierDialogues;
    bool m_bloque = false;
    // The windows there when the form showed: the work's own boxes are the
    // only others.
    QList<QPointer<QWidget>> m_fenetresAvant;
};
