#include "core/foundation/partiesenordre.h"

#include <QRunnable>
#include <QThread>
#include <QThreadPool>

namespace {

std::atomic<std::size_t> limite{0};

} // namespace

std::size_t ProcesseursDisponibles(std::size_t AMax)
{
    // The processors this process may run on, not all the machine's.
    std::size_t n = std::min(static_cast<std::size_t>(std::max(1, QThread::idealThreadCount())), AMax);
    if (const std::size_t l = limite.load(std::memory_order_relaxed); l > 0)
        n = std::min(n, l);
    return std::max<std::size_t>(1, n);
}

void LimiterProcesseurs(std::size_t AMax)
{
    limite.store(AMax, std::memory_order_relaxed);
}

namespace parties_detail {

namespace {

class TacheAide final : public QRunnable {
public:
    explicit TacheAide(Aide& AAide) : m_aide(AAide) { setAutoDelete(false); }
    void run() override
    {
        m_aide.Travail();
        m_aide.Fini.store(true, std::memory_order_release);
        m_aide.Fini.notify_all();
    }

private:
    Aide& m_aide;
};

} // namespace

void LancerAide(Aide& AAide)
{
    auto* tache = new TacheAide(AAide);
    AAide.Tache = tache;
    QThreadPool::globalInstance()->start(tache);
}

void AttendreAide(Aide& AAide)
{
    auto* tache = static_cast<TacheAide*>(AAide.Tache);
    if (!tache)
        return;
    // Not begun yet: taken back, it never will.
    if (!QThreadPool::globalInstance()->tryTake(tache))
        AAide.Fini.wait(false, std::memory_order_acquire);
    delete tache;
    AAide.Tache = nullptr;
}

} // namespace parties_detail
