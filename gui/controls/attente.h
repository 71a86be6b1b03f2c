#pragma once
// TAttente: one long operation's use of the program's wait form (TWait), as
// the work's progress reporter. The form shows only once the work has lasted
// a moment (DelaiMs), so that quick work does not flash it; from then on each
// report lets the message loop run, a few times a second at most, so that the
// program's windows stay painted while the form drops the user's input. The
// form is the one the main window installs, or one of the guard's own when
// there is none (a frame without a main window, tests). A guard made while
// another is under way takes the form over and gives it back when it ends.

#include "core/foundation/progression.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <memory>

class TWait;

class TAttente final : public ProgressionTravail {
public:
    // ACaption: the form's title, and its text when there is no bar.
    explicit TAttente(const QString& ACaption, bool AAvecBarre = true, bool AShowTime = false,
                      bool AShowAction = true);
    ~TAttente() override;
    TAttente(const TAttente&) = delete;
    TAttente& operator=(const TAttente&) = delete;

    void SetTextAction(const QString& AText) override;
    void Inc() override;
    void SetMax(int AMax) override;
    void Battement() override;
    // The bar at that share of the whole, from start to end.
    void Avancement(long long AFait, long long ATotal) override;
    // Shows the form now, whatever the time spent.
    void Montrer();
    // Puts the bar and the action on the shown form and lets the message loop
    // run now, whatever the time since it last ran: the step that follows
    // holds the program for long (a sheet drawn at a large size).
    void Rafraichir();
    bool Montree() const { return m_montree; }

    // The program's wait form, made once by the main window (none: null).
    static void InstallerForme(TWait* AForme);
    // The form the current guard shows or would show; null without a guard.
    static TWait* FormeCourante();
    // Whether a long operation is under way (a guard lives or a wait form
    // holds the input): the commands that start one refuse to start inside
    // it, whatever reaches them while its messages run (a timer, a box the
    // work opened).
    static bool TravailEnCours();
    // How long work lasts before the form shows, and the least time between
    // two runs of the message loop, in milliseconds.
    static int DelaiMs;
    static int IntervalleMs;

private:
    TWait* Forme();
    // Shows the form when it is time, then lets the message loop run when
    // it has not run for a while.
    void Avancer();
    // Puts this guard's caption, action and bar on the shown form.
    void Appliquer();

    QString m_caption;
    bool m_barre;
    bool m_showTime;
    bool m_showAction;
    QString m_action;
    int m_max = 100;
    int m_position = 0;
    bool m_montree = false;
    QElapsedTimer m_debut;
    qint64 m_dernierTour = 0;
    TAttente* m_precedente;
    std::unique_ptr<TWait> m_propre;
};
