// The document reader on arbitrary input: it reads or refuses with a
// message, never crashes nor hangs (the symbols' simulator lines included);
// what it reads, the writer writes, and a second round trip gives the same
// lines. The same input read as a file (its
// lines taken from its bytes, fields read there) gives the same document or
// the same message as its decoded lines.
#include "core/model/document/schema.h"
#include "core/model/files/controlefichier.h"
#include "core/model/files/lignesfichier.h"
#include "core/model/symbols/symbole.h"
#include "fuzzcommun.h"
#include "octetsidentiques.h"

#include <QTemporaryDir>

namespace {

QString LectureDesLignes(const QByteArray& octets, QStringList& ecrites)
{
    QStringList brutes = DecouperLignesOctets(octets);
    QStringList lignes;
    QList<int> numeros;
    GarderLignesNonVides(brutes, lignes, numeros);
    try {
        TSchema d;
        d.LireLignes(lignes, numeros);
        d.EcrireLignes(ecrites);
        // The simulator line of each symbol, whose parameters may name each
        // other: bounded, it takes no longer than its symbol's size allows.
        for (int i = 0; i < d.ListS.Count(); ++i)
            d.ListS.GetSymbole(i)->ParamZendral();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

QString LectureDuFichier(const QString& chemin, QStringList& ecrites)
{
    try {
        TSchema d;
        d.FileName = chemin;
        d.LireFichier();
        d.EcrireLignes(ecrites);
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

// Both ways of reading, compared; a difference is a fault.
void ComparerLectures(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dossier;
    const QByteArray octets(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // A Unicode text without mark, or one holding NUL bytes, is refused as a
    // file and read as the code page otherwise.
    qsizetype nul = -1;
    if (!UnicodeSansMarque(octets, &nul).isEmpty() || nul >= 0)
        return;
    // Nor is a file whose first line is none of ours: it is told as no
    // document, where lines already decoded are judged by their sections.
    if (!octets.isEmpty() && !PremiereLigneDuProgramme(octets.constData(), octets.size()))
        return;
    const QString chemin = dossier.filePath(QStringLiteral("entree.qv5"));
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) || fichier.write(octets) != octets.size())
        return;
    fichier.close();
    QStringList parLignes;
    QStringList parFichier;
    const QString erreurLignes = LectureDesLignes(octets, parLignes);
    const QString erreurFichier = LectureDuFichier(chemin, parFichier);
    const QString attendue = erreurLignes.isEmpty()
                                 ? QString()
                                 : QStringLiteral("Erreur de lecture du fichier:\r") + chemin + QLatin1Char('\r') +
                                       erreurLignes;
    if (erreurFichier != attendue || parFichier != parLignes) {
        std::fprintf(stderr, "read as a file: %s\nread as lines: %s\n(%lld and %lld lines written)\n",
                     qUtf8Printable(erreurFichier), qUtf8Printable(attendue),
                     static_cast<long long>(parFichier.size()), static_cast<long long>(parLignes.size()));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ComparerLectures(data, size);
    return fuzz::AllerRetour<TSchema>(
        data, size, [](TSchema& d, const QStringList& l) { d.LireLignes(l); }, [](const TSchema& d, QStringList& l) {
            d.EcrireLignes(l);
            fuzz::MemesOctets(l, [&](SortieLignes& s) { d.EcrireLignes(s); });
        });
}
