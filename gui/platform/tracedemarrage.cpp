#include "gui/platform/tracedemarrage.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double MillisecondesHorloge(clockid_t AHorloge)
{
    timespec t{};
    clock_gettime(AHorloge, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct TTrace {
    bool Active = std::getenv("QORVELA_TRACE_DEMARRAGE") != nullptr;
    // The first mark is taken at the start of main().
    double Debut = MillisecondesHorloge(CLOCK_MONOTONIC);
};

TTrace& Trace()
{
    static TTrace trace;
    return trace;
}

// Waits for the first paint of a window, then for the end of the pass that
// painted it (the picture is on the screen then) to mark it.
class TGuetPremierAffichage : public QObject {
public:
    explicit TGuetPremierAffichage(QWidget* AFenetre) : QObject(AFenetre) { AFenetre->installEventFilter(this); }

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Paint) {
            AObjet->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                MarquerDemarrage("premier affichage");
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

void MarquerDemarrage(const char* AEtape)
{
    const TTrace& trace = Trace();
    if (!trace.Active)
        return;
    std::fprintf(stderr, "qorvela: démarrage: %s: %.1f ms, processeur %.1f ms\n", AEtape,
                 MillisecondesHorloge(CLOCK_MONOTONIC) - trace.Debut,
                 MillisecondesHorloge(CLOCK_PROCESS_CPUTIME_ID));
}

void MarquerPremierAffichage(QWidget* AFenetre)
{
    if (Trace().Active && AFenetre)
        new TGuetPremierAffichage(AFenetre);
}
