#include "core/platform/grandestables.h"

#include "core/platform/blocsgrandespages.h"

std::pmr::memory_resource& MemoireGrandesTables()
{
    // Held from a static, reachable to the leak checker to the end.
    static TBlocsGrandesPages* const memoire = new TBlocsGrandesPages;
    return *memoire;
}
