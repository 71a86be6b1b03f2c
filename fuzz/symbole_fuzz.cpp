// The symbol-file reader on arbitrary input: it reads or refuses with a
// message, never crashes nor hangs; what it reads, the writer can write.
#include "fuzzcommun.h"
#include "core/model/symbole.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TSymbole s;
    try {
        s.Lire(fuzz::Lignes(data, size));
    } catch (const Exception&) {
        return 0;
    }
    QStringList lignes;
    s.Ecrire(lignes);
    TSymbole relu;
    relu.Lire(lignes);
    return 0;
}
