// A module planted where a circuit could name it (a code model, an OSDI
// model): loaded, it leaves the marker that QV_MARQUEUR_MODULE names, so that
// a test sees whether the simulator could load it. Built without the
// sanitizers: the simulator that loads it has none.

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

__attribute__((constructor)) static void MarquerChargement()
{
    if (const char* marqueur = std::getenv("QV_MARQUEUR_MODULE")) {
        const int fd = ::open(marqueur, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    }
}
