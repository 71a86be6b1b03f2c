// Extracting a library archive of many small entries, as the library update
// does: N entries of one byte in ten folders, each extraction into a fresh
// folder.

#include "core/platform/archivezip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <zip.h>

namespace {

// Writes n one-byte entries into ten folders by i % 10, so entry 23 becomes lib/d3/s23.xsy; false
// when the archive cannot be opened, an entry cannot be added, or closing it fails.
bool EcrireArchiveMinuscules(const QString& archive, int n)
{
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z)
        return false;
    // Static, because libzip reads buffer sources only at zip_close, after this loop; the freep of
    // 0 keeps libzip from freeing it.
    static const char octet = 'x';
    for (int i = 0; i < n; ++i) {
        const QByteArray nom = "lib/d" + QByteArray::number(i % 10) + "/s" + QByteArray::number(i) + ".xsy";
        zip_source_t* s = zip_source_buffer(z, &octet, 1, 0);
        if (!s || zip_file_add(z, nom.constData(), s, ZIP_FL_ENC_UTF_8) < 0) {
            // A source that zip_file_add refused is still the caller's, so it is freed here before
            // the archive is discarded unwritten.
            zip_source_free(s);
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

void BM_ExtraireEntreesMinuscules(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    QTemporaryDir dossier;
    const QString archive = dossier.filePath(QStringLiteral("lib.zip"));
    if (!EcrireArchiveMinuscules(archive, n)) {
        state.SkipWithError("archive impossible à écrire");
        return;
    }
    int k = 0;
    for (auto _ : state) {
        // Each round extracts into a new folder sortie<k>, so no extraction meets the files of the
        // one before.
        const QString cible = dossier.filePath(QStringLiteral("sortie%1").arg(k++));
        QString erreur;
        if (!ExtraireArchiveZip(archive, cible, erreur)) {
            state.SkipWithError(erreur.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        // Deleting the extracted tree is kept out of the timing.
        QDir(cible).removeRecursively();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ExtraireEntreesMinuscules)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// The largest archive runs one round only.
BENCHMARK(BM_ExtraireEntreesMinuscules)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
