// Rebuilding pages from outside before they are shown: a hostile page of
// each form the view has met, several megabytes each, and the help's own
// contents. The rebuild reads each character once, so its time follows the
// page's size whatever its nesting.
#include "core/platform/pagereconstruite.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// Appends AFois copies into a string sized once beforehand; an AFois of zero gives an empty
// string.
QString Repete(const QString& AMorceau, int AFois)
{
    QString s;
    s.reserve(AMorceau.size() * AFois);
    for (int i = 0; i < AFois; ++i)
        s += AMorceau;
    return s;
}

// Each case stresses one form; the index must keep the order of NomsFormes, and any value past 5
// gets the style rules. Case 2 repeats a 13-character escape 400000 times, about 5.2 million
// characters; case 3 hides a closing table tag inside a quoted attribute; case 4 opens 200000 list
// items and emphases without closing any of them.
QString PageHostile(int AForme)
{
    switch (AForme) {
    case 0: return "<p>" + Repete(QStringLiteral("<img src=a.png width=20000 height=20000>"), 100000);
    case 1: return "<table>" + Repete(QStringLiteral("<tr><td colspan=1000000>x</td></tr>"), 100000);
    case 2: return "<p>" + Repete(QStringLiteral("&lt;table&gt;"), 400000);
    case 3: return Repete(QStringLiteral("<table title='</table>'><tr><td>"), 100000);
    case 4: return Repete(QStringLiteral("<ul><li><b><i>x"), 200000);
    case 5: return "<p>" + QString(8 * 1024 * 1024, QLatin1Char('a'));
    default: return "<style>" + Repete(QStringLiteral("p.c{margin:1px;color:red}"), 200000) + "</style>";
    }
}

// This is indexed by state.range(0), so its order has to match PageHostile and the 0 to 6 range.
const char* const NomsFormes[] = {"pictures in one paragraph", "spans of a million columns", "escaped tags",
                                  "nested tables",             "nested lists and emphasis", "one long paragraph",
                                  "style rules"};

void BM_ReconstruirePageHostile(benchmark::State& state)
{
    const QString page = PageHostile(static_cast<int>(state.range(0)));
    state.SetLabel(NomsFormes[state.range(0)]);
    const TReglesReconstruction regles;
    for (auto _ : state) {
        TPageReconstruite r = ReconstruirePageHTML(page, regles);
        benchmark::DoNotOptimize(r.Html.size());
    }
    // The page is UTF-16, so its bytes are two per character; case 5 counts about 16 MiB per
    // iteration.
    state.SetBytesProcessed(state.iterations() * page.size() * qint64(sizeof(QChar)));
}
BENCHMARK(BM_ReconstruirePageHostile)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void BM_ReconstruireSommaireAide(benchmark::State& state)
{
    // The source directory macro is joined to the literal at compile time, so the help file is
    // read from the source tree rather than from the installed program.
    QFile f(QStringLiteral(QV_SOURCE_DIR "/resources/aide/index.html"));
    if (!f.open(QIODevice::ReadOnly)) {
        // When the file is missing, the run is reported as an error instead of timing an empty
        // page.
        state.SkipWithError("the help's contents are not found");
        return;
    }
    const QString page = QString::fromUtf8(f.readAll());
    // Unlike the hostile pages, these rules take the outside-page bounds together with the two
    // flags given here.
    const TReglesReconstruction regles{BornesPageExterieure, true, false};
    for (auto _ : state) {
        TPageReconstruite r = ReconstruirePageHTML(page, regles);
        benchmark::DoNotOptimize(r.Html.size());
    }
    state.SetBytesProcessed(state.iterations() * page.size() * qint64(sizeof(QChar)));
}
BENCHMARK(BM_ReconstruireSommaireAide)->Unit(benchmark::kMicrosecond);

} // namespace
