#pragma once
// ProgressionTravail: what a long piece of work reports on the way (the step
// it is at, one step done, and a sign of life between steps), so that the
// program can show it in the wait form and keep its windows painted. Core code
// takes one as a parameter and reports only from the thread that called it;
// given none, it reports nothing. The GUI implements it over the wait form,
// tests record it.

class QString;

class ProgressionTravail {
public:
    virtual ~ProgressionTravail() = default;
    // The step under way (the wait form's action line).
    virtual void SetTextAction(const QString& AText) = 0;
    // One step done.
    virtual void Inc() = 0;
    // How many steps there are; without it the bar starts again from 0 past
    // its maximum.
    virtual void SetMax(int) {}
    // Still at work, with nothing new to show: called often (every few
    // hundred objects), so it must be cheap.
    virtual void Battement() {}
    // How far the work is, AFait out of ATotal (lines of a file read, for
    // instance), where the work knows its whole: the bar shows that share.
    virtual void Avancement(long long AFait, long long ATotal)
    {
        static_cast<void>(AFait);
        static_cast<void>(ATotal);
    }
};
