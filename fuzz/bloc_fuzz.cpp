// The block-file reader on arbitrary input: it reads or refuses with a message,
// never crashes nor hangs; what it reads, the writer can write and read again.
#include "fuzzcommun.h"
#include "core/model/block.h"
#include "core/model/schema.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TBlock b;
    try {
        b.Lire(fuzz::Lignes(data, size));
    } catch (const Exception&) {
        return 0;
    }
    QStringList lignes;
    b.Ecrire(lignes);
    TBlock relu;
    relu.Lire(lignes);
    return 0;
}
