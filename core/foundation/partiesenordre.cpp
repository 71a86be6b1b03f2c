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
    explicit TacheAide(std::shared_ptr<Aide> AAide) : m_aide(std::move(AAide)) { setAutoDelete(true); }
    void run() override
    {
        if (m_aide->Pris.exchange(true, std::memory_order_acq_rel))
            return;
        m_aide->Travail();
        m_aide->Fini.store(true, std::memory_order_release);
        m_aide->Fini.notify_all();
    }

private:
    const std::shared_ptr<Aide> m_aide;
};

} // namespace

void LancerAide(const std::shared_ptr<Aide>& AAide)
{
    QThreadPool::globalInstance()->start(new TacheAide(AAide));
}

void AttendreAide(Aide& AAide)
{
    if (!AAide.Pris.exchange(true, std::memory_order_acq_rel))
        return;
    AAide.Fini.wait(false, std::memory_order_acquire);
}

} // namespace parties_detail
