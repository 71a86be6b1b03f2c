#pragma once
// How many threads a piece of parallel work should use: the processors this
// process may run on, less those that other runnable threads of the machine
// already keep busy. On a loaded machine, threads beyond the free processors
// only wait for each other and for the processors, which makes the work
// slower than one thread doing it alone.

#include <QByteArrayView>

#include <cstddef>

// The processors this process may run on (its affinity mask), 1 at least.
std::size_t ProcesseursPermis();

// Of APermis processors, those left free by the threads that ALoadavg (the
// text of /proc/loadavg) says are runnable right now, the caller's own among
// them: between 1 and APermis. A text it cannot read leaves all APermis.
std::size_t ProcesseursLibresSelon(std::size_t APermis, QByteArrayView ALoadavg);

// The same for this process and the machine as they stand; every permitted
// processor while the load is not counted.
std::size_t ProcesseursLibres();

// Whether ProcesseursLibres counts the machine's load (yes by default): a
// test that compares the work on one thread with the work on several turns
// it off, so that a busy machine does not make both runs the same.
void CompterLaCharge(bool AOui);
