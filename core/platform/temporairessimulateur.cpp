// Loaded into the simulator where it runs without a /tmp of its own (no
// box): tmpfile() makes its file in $TMPDIR, the run's folder, instead of the
// shared /tmp that Landlock keeps it from. The C library's own tmpfile()
// takes /tmp whatever TMPDIR says, and ngspice stops at start without it.
// Nothing of the C++ library: it is loaded into a program of C.

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

extern "C" FILE* tmpfile(void)
{
    const char* dossier = getenv("TMPDIR");
    char nom[PATH_MAX];
    if (!dossier || dossier[0] != '/'
        || snprintf(nom, sizeof nom, "%s/tmpfXXXXXX", dossier) >= static_cast<int>(sizeof nom))
        return NULL;
    const int fd = mkostemp(nom, O_CLOEXEC);
    if (fd < 0)
        return NULL;
    unlink(nom);
    FILE* f = fdopen(fd, "w+");
    if (!f)
        close(fd);
    return f;
}

extern "C" FILE* tmpfile64(void)
{
    return tmpfile();
}
