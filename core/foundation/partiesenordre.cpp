#include "core/foundation/partiesenordre.h"

#include <QThread>

std::size_t ProcesseursDisponibles(std::size_t AMax)
{
    // The processors this process may run on, not all the machine's.
    const auto processeurs = static_cast<std::size_t>(std::max(1, QThread::idealThreadCount()));
    return std::max<std::size_t>(1, std::min(processeurs, AMax));
}
