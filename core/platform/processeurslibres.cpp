#include "core/platform/processeurslibres.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <sched.h>

namespace {

std::atomic<bool> chargeComptee{true};

} // namespace

std::size_t ProcesseursPermis()
{
    cpu_set_t masque;
    CPU_ZERO(&masque);
    if (sched_getaffinity(0, sizeof(masque), &masque) != 0)
        return 1;
    return static_cast<std::size_t>(std::max(1, CPU_COUNT(&masque)));
}

std::size_t ProcesseursLibresSelon(std::size_t APermis, QByteArrayView ALoadavg)
{
    const std::size_t permis = std::max<std::size_t>(1, APermis);
    // "0.50 0.40 0.30 R/T last-pid": R is the number of runnable threads of
    // the whole machine at this instant, which the three averages only smooth.
    const QList<QByteArray> champs = ALoadavg.toByteArray().simplified().split(' ');
    if (champs.size() < 4)
        return permis;
    const qsizetype barre = champs[3].indexOf('/');
    if (barre <= 0)
        return permis;
    bool ok = false;
    const qlonglong executables = champs[3].left(barre).toLongLong(&ok);
    if (!ok || executables < 1)
        return permis;
    // The caller is one of them and is about to work anyway.
    const auto autres = static_cast<std::size_t>(executables - 1);
    return autres >= permis ? 1 : permis - autres;
}

std::size_t ProcesseursLibres()
{
    const std::size_t permis = ProcesseursPermis();
    if (!chargeComptee.load(std::memory_order_relaxed))
        return permis;
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return permis;
    return ProcesseursLibresSelon(permis, f.read(256));
}

void CompterLaCharge(bool AOui)
{
    chargeComptee.store(AOui, std::memory_order_relaxed);
}
