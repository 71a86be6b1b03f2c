#include "core/foundation/partiesenordre.h"

#include <QThread>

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
