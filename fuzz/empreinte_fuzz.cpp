// The footprint-file reader on arbitrary input: it reads or refuses with a
// message, never crashes nor hangs; what it reads, the writer writes, and a
// second round trip gives the same lines. The extents and the fitting into a
// preview run on what was read, as the footprint chooser runs them.
#include "fuzzcommun.h"
#include "core/model/composant.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::AllerRetour<TComposant>(
        data, size,
        [](TComposant& c, const QStringList& l) {
            c.Lire(l);
            // A footprint that reads must preview: fitting it never overflows.
            c.CentrerDansControle(306, 391, true, 1.0);
        },
        [](const TComposant& c, QStringList& l) { c.Ecrire(l); });
}
