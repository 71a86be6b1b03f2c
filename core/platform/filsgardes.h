#pragma once
// Work in pieces on threads kept from one call to the next, for the life of
// the process. Document objects made on a thread come from that thread's own
// pools of the object pool (see poolobjets.h): a thread that ends leaves its
// pools' memory where no thread makes objects again, so that every reading
// on fresh threads would take new memory for good. Threads kept make their
// objects again in the memory the last document they read gave back.

#include <functional>

// Runs travail(k) for k from 0 to n - 1: the first on the caller's thread,
// the others each on a kept thread, and returns once all are done; the
// exception of the lowest k that raised one is then raised again here. A
// thread that cannot be had leaves its piece to the caller, and so do they
// all while another caller's pieces run (or on a kept thread itself): the
// pieces then run one after the other on this thread, as they would alone.
// Each piece should write only what is its own.
void EnParalleleSurFilsGardes(int n, const std::function<void(int)>& travail);
