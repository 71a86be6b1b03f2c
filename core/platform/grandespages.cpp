#include "core/platform/grandespages.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

constexpr const char* Variable = "GLIBC_TUNABLES";
constexpr const char* Reglage = "glibc.malloc.hugetlb=1";

} // namespace

std::optional<std::string> TunablesAvecGrandesPages(const char* ATunables)
{
    if (!ATunables || !*ATunables)
        return std::string(Reglage);
    // The user's own word on the heap's pages stands, whatever it is.
    if (std::strstr(ATunables, "glibc.malloc.hugetlb"))
        return std::nullopt;
    return std::string(ATunables) + ':' + Reglage;
}

bool GrandesPagesPermises(const std::string& AEtat)
{
    return AEtat.find("[always]") != std::string::npos || AEtat.find("[madvise]") != std::string::npos;
}

void DemarrerAvecGrandesPages(char** argv)
{
#if defined(__linux__) && defined(__GLIBC__)
    if (const char* avant = std::getenv(VariableTunablesAvant)) {
        // This is the new start: glibc has read its tunables, which the
        // programs started from here must not inherit.
        if (avant[0] == '1')
            ::setenv(Variable, avant + 1, 1);
        else
            ::unsetenv(Variable);
        ::unsetenv(VariableTunablesAvant);
        return;
    }
    if (!argv || !argv[0])
        return;
    // A copy: setenv may let the string getenv gave go.
    const char* lus = std::getenv(Variable);
    const std::optional<std::string> tunables = lus ? std::optional<std::string>(lus) : std::nullopt;
    const std::optional<std::string> nouveaux = TunablesAvecGrandesPages(lus);
    if (!nouveaux)
        return;
    std::ifstream etat("/sys/kernel/mm/transparent_hugepage/enabled");
    std::stringstream texte;
    texte << etat.rdbuf();
    if (!etat || !GrandesPagesPermises(texte.str()))
        return;
    const std::string avant = tunables ? "1" + *tunables : std::string("0");
    ::setenv(VariableTunablesAvant, avant.c_str(), 1);
    ::setenv(Variable, nouveaux->c_str(), 1);
    // The running file itself, whatever name or path started it.
    ::execv("/proc/self/exe", argv);
    // Not started again: this start goes on as it was.
    if (tunables)
        ::setenv(Variable, tunables->c_str(), 1);
    else
        ::unsetenv(Variable);
    ::unsetenv(VariableTunablesAvant);
#else
    (void)argv;
#endif
}
