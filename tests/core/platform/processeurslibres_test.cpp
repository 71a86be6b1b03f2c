#include "core/platform/processeurslibres.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <thread>

#include <sched.h>

// The free processors are those the other runnable threads leave, never
// fewer than one nor more than permitted; a text that is not a load line
// leaves every permitted processor.
TEST(ProcesseursLibres, TheOtherRunnableThreadsTakeTheirProcessors)
{
    const struct {
        std::size_t permis;
        const char* loadavg;
        std::size_t libres;
    } cas[] = {
        {8, "0.00 0.01 0.05 1/120 4242\n", 8},
        {8, "2.10 1.50 0.90 3/310 4242\n", 6},
        {8, "8.00 8.00 8.00 8/310 4242\n", 1},
        {8, "17.35 14.92 11.13 9/314 21492\n", 1},
        {8, "17.35 14.92 11.13 40/314 21492\n", 1},
        {4, "0.50 0.50 0.50 4/90 12\n", 1},
        {4, "0.50 0.50 0.50 2/90 12\n", 3},
        {1, "0.00 0.00 0.00 1/90 12\n", 1},
        {0, "0.00 0.00 0.00 1/90 12\n", 1},
        {6, "", 6},
        {6, "pas une charge", 6},
        {6, "1.0 1.0 1.0 x/90 12", 6},
        {6, "1.0 1.0 1.0 /90 12", 6},
        {6, "1.0 1.0 1.0 0/90 12", 6},
        {6, "1.0 1.0 1.0 -3/90 12", 6},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ProcesseursLibresSelon(c.permis, QByteArray(c.loadavg)), c.libres) << c.permis << " " << c.loadavg;
}

// A thread pinned to one processor is given one, whatever the machine's load;
// unpinned, never more than its affinity permits.
TEST(ProcesseursLibres, NeverMoreThanTheAffinityPermits)
{
    EXPECT_GE(ProcesseursLibres(), 1u);
    EXPECT_LE(ProcesseursLibres(), ProcesseursPermis());
    cpu_set_t masque;
    CPU_ZERO(&masque);
    ASSERT_EQ(sched_getaffinity(0, sizeof(masque), &masque), 0);
    int premier = 0;
    while (!CPU_ISSET(premier, &masque))
        ++premier;
    std::size_t permis = 0;
    std::size_t libres = 0;
    std::size_t sansCharge = 0;
    std::thread([&] {
        cpu_set_t un;
        CPU_ZERO(&un);
        CPU_SET(premier, &un);
        if (sched_setaffinity(0, sizeof(un), &un) != 0)
            return;
        permis = ProcesseursPermis();
        libres = ProcesseursLibres();
        CompterLaCharge(false);
        sansCharge = ProcesseursLibres();
        CompterLaCharge(true);
    }).join();
    EXPECT_EQ(permis, 1u);
    EXPECT_EQ(libres, 1u);
    EXPECT_EQ(sansCharge, 1u);
}
