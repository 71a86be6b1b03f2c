#pragma once
// The writers' other way to the file: fields written straight into the bytes
// in the code page must give the bytes of the line list encoded, and tell the
// same lines lossy, whatever texts the input held.

#include "core/foundation/sortielignes.h"
#include "core/platform/textfile.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// `ecrire` writes into the output given what the line list `lignes` holds.
template <typename Ecrire>
void MemesOctets(const QStringList& lignes, Ecrire ecrire)
{
    SortieLignes octets(SortieLignes::Cible::Ansi);
    ecrire(octets);
    QList<int> perdues;
    const QByteArray attendu = EncoderLignes(lignes, EncodageTexte::Ansi, &perdues);
    if (octets.Octets() != attendu || octets.LignesAvecPerte() != perdues) {
        std::fprintf(stderr, "the lines written into the bytes differ from the line list encoded\n");
        std::abort();
    }
}

} // namespace fuzz
