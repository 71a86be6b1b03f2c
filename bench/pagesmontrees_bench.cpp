// The heaviest pages the view shows within its bounds, each shown in a view
// of its own as the news dialog shows the maker's page: rebuilt, laid out,
// its pictures read and drawn once. Each page is shown in a process of its
// own (this program started again with --montrer N), which prints the rise
// of its peak of memory and the time it took; a page must show within a
// second. The pages: 16 PNG pictures of 4096 x 4096 points in a paragraph,
// as many pictures as the page's budget holds, an SVG picture announcing
// 4000 x 4000 points, SVG pictures of the most shapes one may hold, SVG
// pictures naming a FIFO, and 200 rules of long selectors (by name, by
// class) over 20,000 elements. With --fichier PAGE, it shows that page.

#include "bench/bancs.h"
#include "bench/generateur.h"
#include "bench/programmebench.h"
#include "gui/controls/visionneusepage.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

namespace {

QByteArray Repete(const QByteArray& AMorceau, int AFois)
{
    QByteArray s;
    s.reserve(AMorceau.size() * AFois);
    for (int i = 0; i < AFois; ++i)
        s += AMorceau;
    return s;
}

QByteArray Png(QSize ATaille, int ACouleur)
{
    QImage image(ATaille, QImage::Format_Indexed8);
    image.setColorCount(1);
    image.setColor(0, qRgb(ACouleur, 0, 0));
    image.fill(0);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "png", 0);
    return octets;
}

QByteArray DansLaPage(const QByteArray& AImage, const char* AType, const QByteArray& AAttributs = {})
{
    return QByteArray("<img src='data:image/") + AType + ";base64," + AImage.toBase64() + "' " + AAttributs + ">";
}

QByteArray Svg(const QByteArray& ATaille, const QByteArray& ACorps)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' " + ATaille + ">" +
           ACorps + "</svg>";
}

const char* const NomsPages[] = {
    "16 PNG of 4096x4096 in a paragraph",
    "500 PNG of 256x256, each its own",
    "an SVG of 4000x4000 points",
    "32 SVG of 19,000 shapes",
    "16 SVG naming a FIFO",
    "200 long selectors over 20,000 elements",
    "200 long class selectors over 20,000 elements",
};
constexpr int NombrePages = sizeof(NomsPages) / sizeof(NomsPages[0]);

QByteArray Page(int AForme, const QString& ATube)
{
    const QByteArray elements = Repete("<div class='a'>", 20) + Repete("<b class='b'>x</b>", 20000);
    switch (AForme) {
    case 0: return "<p>" + Repete(DansLaPage(Png({4096, 4096}, 1), "png"), 16) + "</p>";
    case 1: {
        QByteArray page;
        for (int i = 0; i < 500; ++i)
            page += (i % 16 == 0 ? "<p>" : "") + DansLaPage(Png({256, 256}, i % 256), "png");
        return page;
    }
    case 2:
        return DansLaPage(Svg("width='4000' height='4000'",
                              Repete("<circle cx='2000' cy='2000' r='1900' stroke='blue' stroke-width='300'/>", 50)),
                          "svg+xml");
    case 3: {
        QByteArray page;
        for (int i = 0; i < 32; ++i)
            page += (i % 16 == 0 ? "<p>" : "") +
                    DansLaPage(Svg("width='" + QByteArray::number(1000 + i) + "' height='1000'",
                                   Repete("<circle cx='500' cy='500' r='400' stroke='red' stroke-width='50'/>", 19000)),
                               "svg+xml");
        return page;
    }
    case 4:
        return "<p>" + Repete(DansLaPage(Svg("width='100' height='100'", "<image xlink:href='" + QFile::encodeName(ATube) +
                                                                             "' width='100' height='100'/>"),
                                         "svg+xml"),
                              16);
    case 5:
        return "<style>" + Repete(Repete("div ", 24) + "b { color: red } ", 200) + "</style>" + elements;
    default:
        return "<style>" + Repete(Repete(".a ", 30) + ".b { color: red } ", 200) + "</style>" + elements;
    }
}

// Shows one page and prints the rise of the peak of memory, the time and
// the processor time.
int MontrerPage(const QString& page)
{
    const double avant = MemoireProcessus("VmRSS");
    QElapsedTimer t;
    t.start();
    // The processor time of the thread too: on a busy machine, the time
    // elapsed says more of the others than of the page.
    timespec debut{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &debut);
    TVisionneusePage vue;
    vue.resize(1000, 700);
    vue.MontrerPage(page);
    vue.show();
    // Laid out whole and drawn once: every picture asked for.
    (void)vue.document()->size();
    vue.viewport()->grab();
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    timespec fin{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &fin);
    const double processeur = static_cast<double>(fin.tv_sec - debut.tv_sec) * 1e3 +
                              static_cast<double>(fin.tv_nsec - debut.tv_nsec) / 1e6;
    std::printf("%.0f %.1f %.1f\n", MemoireProcessus("VmHWM") - avant, ms, processeur);
    return 0;
}

int Montrer(int AForme)
{
    QTemporaryDir dossier;
    const QString tube = dossier.filePath(QStringLiteral("tube"));
    if (!dossier.isValid() || ::mkfifo(QFile::encodeName(tube).constData(), 0600) != 0)
        return 1;
    return MontrerPage(QString::fromUtf8(Page(AForme, tube)));
}

void BM_PageMontree(benchmark::State& state)
{
    const int forme = static_cast<int>(state.range(0));
    state.SetLabel(NomsPages[forme]);
    QList<double> dernieres;
    for (auto _ : state) {
        const QList<double> mesures =
            MesuresDUnProcessus(state, {QStringLiteral("--montrer"), QString::number(forme)}, 3);
        if (mesures.isEmpty())
            return;
        dernieres = mesures;
    }
    state.counters["pic_Mo"] = dernieres.value(0) / 1e6;
    state.counters["ms"] = dernieres.value(1);
    state.counters["ms_processeur"] = dernieres.value(2);
}
BENCHMARK(BM_PageMontree)->DenseRange(0, NombrePages - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--montrer") == 0) {
        const auto app = DemarrerCommeLeProgramme(argc, argv);
        return Montrer(std::atoi(argv[2]));
    }
    // Any page, for trying one by hand.
    if (argc == 3 && std::strcmp(argv[1], "--fichier") == 0) {
        const auto app = DemarrerCommeLeProgramme(argc, argv);
        QFile f(QString::fromLocal8Bit(argv[2]));
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        return MontrerPage(QString::fromUtf8(f.readAll()));
    }
    const auto app = DemarrerCommeLeProgramme(argc, argv);
    return ExecuterBancs(argc, argv);
}
