#pragma once
// The heap of a process that reads a large document: on this system most of
// a first reading goes into the first touch of the fresh pages the objects
// take, one fault for every 4 KB. glibc can put its heap on transparent huge
// pages (2 MB a fault), but only from a setting of the environment it reads
// as the process starts: the program starts itself again once with it.
//
// The setting is the documented tunable glibc.malloc.hugetlb=1; a system
// without transparent huge pages, another C library or a user who names the
// tunable keeps the start as it is. Programs started from the program (the
// simulator, the desktop's opener) get the environment the user gave.

#include <optional>
#include <string>

// The environment variable that carried the user's tunables over the new
// start: "0" when there were none, "1" followed by them otherwise.
inline constexpr const char* VariableTunablesAvant = "QORVELA_GLIBC_TUNABLES_AVANT";

// The tunables the new start takes, given the user's (null when unset); none
// when the user's already say how the heap uses huge pages.
std::optional<std::string> TunablesAvecGrandesPages(const char* ATunables);

// Whether transparent huge pages may be asked for, from the text of
// /sys/kernel/mm/transparent_hugepage/enabled ("always [madvise] never").
bool GrandesPagesPermises(const std::string& AEtat);

// First thing in main: starts the program again with the heap on huge pages
// when that is possible and has not been done, else puts back the user's
// environment after such a start. Returns when there is nothing to do or the
// new start failed (the program then runs as it was started).
void DemarrerAvecGrandesPages(char** argv);
