#pragma once

// The one argument of the tools that write into a folder. "--help" or "-h"
// prints the usage; any other word starting with "-" is an option the tool
// does not know, never a folder to write into (a folder of that name is
// given as ./-name).

#include <cstdio>
#include <cstring>

// -1 when argv[1] is the folder to use; otherwise the exit status.
inline int LireArgumentDossier(int argc, char* argv[], const char* AOutil)
{
    const auto usage = [AOutil](std::FILE* f) { std::fprintf(f, "usage: %s DOSSIER\n", AOutil); };
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        usage(stdout);
        return 0;
    }
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-') {
            std::fprintf(stderr, "%s: option inconnue: %s\n", AOutil, argv[i]);
            usage(stderr);
            return 2;
        }
    if (argc != 2) {
        usage(stderr);
        return 2;
    }
    return -1;
}
