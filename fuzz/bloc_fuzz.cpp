// The block-file reader on arbitrary input: it reads or refuses with a message,
// never crashes nor hangs; what it reads, the writer writes, and a second
// round trip gives the same lines.
#include "core/model/document/schema.h"
#include "core/model/libraries/block.h"
#include "fuzzcommun.h"
#include "octetsidentiques.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::AllerRetour<TBlock>(
        data, size, [](TBlock& d, const QStringList& l) { d.Lire(l); }, [](const TBlock& d, QStringList& l) {
            d.Ecrire(l);
            fuzz::MemesOctets(l, [&](SortieLignes& s) { d.Ecrire(s); });
        });
}
