// Started by the huge-page test: starts as the program does, fills 32 MB of
// heap in blocks the size of a symbol, then prints on one line what the
// environment says to it (and so to the programs it would start) and whether
// the heap took huge pages.

#include "core/platform/grandespages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

int main(int, char** argv)
{
    DemarrerAvecGrandesPages(argv);
    std::vector<std::unique_ptr<char[]>> blocs;
    for (int i = 0; i < 32 * 1024; ++i) {
        blocs.push_back(std::make_unique<char[]>(1000));
        std::memset(blocs.back().get(), 1, 1000);
    }
    long grandes = 0;
    std::ifstream f("/proc/self/smaps_rollup");
    for (std::string l; std::getline(f, l);)
        if (l.rfind("AnonHugePages:", 0) == 0)
            grandes = std::atol(l.c_str() + 14);
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    std::printf("%s|%s|%s\n", tunables ? tunables : "(aucun)", std::getenv(VariableTunablesAvant) ? "marque" : "-",
                grandes > 0 ? "grandes" : "petites");
    return 0;
}
