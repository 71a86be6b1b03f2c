// The symbol-file reader on arbitrary input: it reads or refuses with a
// message, never crashes nor hangs; what it reads, the writer writes, and a
// second round trip gives the same lines.
#include "core/model/symbols/symbole.h"
#include "fuzzcommun.h"
#include "octetsidentiques.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::AllerRetour<TSymbole>(
        data, size, [](TSymbole& d, const QStringList& l) { d.Lire(l); }, [](const TSymbole& d, QStringList& l) {
            d.Ecrire(l);
            fuzz::MemesOctets(l, [&](SortieLignes& s) { d.Ecrire(s); });
        });
}
