#include "core/foundation/partiesenordre.h"

#include "core/platform/processeurslibres.h"

#include <QRunnable>
#include <QThreadPool>

namespace {

std::atomic<std::size_t> limite{0};

} // namespace

std::size_t ProcesseursDisponibles(std::size_t AMax)
{
    // The processors this process may run on and that the rest of the
    // machine leaves free: more threads would make the work slower than one.
    std::size_t n = std::min(ProcesseursLibres(), AMax);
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
