// Splitting and decoding the lines of a large document: every reader of the
// program goes through these.
#include "core/foundation/lineencoding.h"
#include "core/platform/textfile.h"

#include <benchmark/benchmark.h>

namespace {

// Builds n lines of eleven fields, each followed by a middle dot, with the first four fields and
// the last varying with i so that no two lines match; for i = 3 the line is
// 3·75·550·1·Arial·300·0·0·0·R3·.
QStringList LignesDocument(int n)
{
    QStringList lignes;
    // Reserving n entries up front keeps the append loop from growing the list again and again.
    lignes.reserve(n);
    for (int i = 0; i < n; ++i)
        lignes.append(QStringLiteral("%1\u00B7%2\u00B7%3\u00B7%4\u00B7Arial\u00B7300\u00B70\u00B70\u00B70\u00B7R%5\u00B7")
                          .arg(i % 3000).arg(i * 25).arg(i * 50 + 400).arg(i & 1).arg(i));
    return lignes;
}

void BM_SeparerChamps(benchmark::State& state)
{
    // The lines are built before the timed loop, so only the splitting is measured.
    const QStringList lignes = LignesDocument(10000);
    for (auto _ : state) {
        for (const QString& l : lignes) {
            QStringList champs = SeparerChamps(l);
            // Using the field count keeps the split from being optimised away.
            benchmark::DoNotOptimize(champs.size());
        }
    }
    state.SetItemsProcessed(state.iterations() * lignes.size());
}
BENCHMARK(BM_SeparerChamps);

void BM_DecoderAnsi(benchmark::State& state)
{
    // The text is encoded once outside the loop; each iteration then times both the decoding and
    // the cutting into lines.
    const QByteArray octets = EncoderLignes(LignesDocument(static_cast<int>(state.range(0))), EncodageTexte::Ansi);
    for (auto _ : state) {
        QStringList l = DecouperLignes(DecoderTexte(octets));
        benchmark::DoNotOptimize(l.size());
    }
    state.SetBytesProcessed(state.iterations() * octets.size());
}
BENCHMARK(BM_DecoderAnsi)->Arg(10000)->Arg(100000);

void BM_EncoderAnsi(benchmark::State& state)
{
    const QStringList lignes = LignesDocument(static_cast<int>(state.range(0)));
    // Kept outside the loop so the last encoding's size can be reported after it; the same lines
    // give the same size every iteration.
    qsizetype octets = 0;
    for (auto _ : state) {
        QByteArray o = EncoderLignes(lignes, EncodageTexte::Ansi);
        octets = o.size();
        benchmark::DoNotOptimize(o.size());
    }
    state.SetItemsProcessed(state.iterations() * lignes.size());
    state.SetBytesProcessed(state.iterations() * octets);
}
BENCHMARK(BM_EncoderAnsi)->Arg(10000)->Arg(100000);

// The file's line number of every 10th line, asked in order as a reader's
// remarks ask them: linear in the file, not a pass over it per remark.
void BM_NumerosDesRemarques(benchmark::State& state)
{
    const QByteArray octets = EncoderLignes(LignesDocument(static_cast<int>(state.range(0))), EncodageTexte::Ansi);
    const LignesOctets lignes(octets);
    for (auto _ : state) {
        long long somme = 0;
        // Indexes 0, 10, 20 and so on, in rising order, as the remarks ask them.
        for (qsizetype i = 0; i < lignes.Count(); i += 10)
            somme += lignes.Numero(i);
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(state.iterations() * (lignes.Count() / 10));
    // Declaring n as the line count lets the oN fit check that the time grows linearly with the
    // file.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NumerosDesRemarques)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN);

} // namespace
