// Crafted inputs that used to take minutes or gigabytes: simulator parameters
// that name each other, a settings value of "${" repeated, and documents of a
// field or a text zone of tens of megabytes, each read with its peak memory
// measured in a process of its own (this program started again with
// --memoire-lecture FILE).

#include "bench/bancs.h"
#include "bench/generateur.h"
#include "core/foundation/dossiers.h"
#include "core/foundation/version.h"
#include "core/model/document/schema.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/exceptions.h"
#include "core/platform/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

// A symbol whose parameter i is parameter i + 1 twice, 32 of them: each
// replaced inside the others' result, its line would hold 2^31 copies.
void BM_LigneSimulateurDoublante(benchmark::State& state)
{
    TSymbole s;
    s.Champ[1].Text = QStringLiteral("R1");
    s.ChaineZendral = QStringLiteral("R<nom> a b %p0");
    for (int i = 0; i < 31; ++i)
        s.LWi.Add(new TZendral(QStringLiteral("%p%1").arg(i), QStringLiteral("n"), QStringLiteral("%p%1%p%1").arg(i + 1)));
    s.LWi.Add(new TZendral(QStringLiteral("%p31"), QStringLiteral("n"), QStringLiteral("1k")));
    for (auto _ : state) {
        QString ligne;
        benchmark::DoNotOptimize(s.ParamZendral(ligne));
    }
}
BENCHMARK(BM_LigneSimulateurDoublante)->Unit(benchmark::kMicrosecond);

// A folder value of "${" repeated, as a settings file may hold: its size in bytes.
void BM_VariablesRepetees(benchmark::State& state)
{
    const QString valeur = QString(QStringLiteral("${")).repeated(state.range(0) / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(DevelopperVariables(valeur).size());
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VariablesRepetees)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

QTemporaryDir& Dossier()
{
    static QTemporaryDir dossier;
    return dossier;
}

// The smallest document, with `avant` inserted before its last section.
QString DocumentAvec(const QString& nom, const QByteArray& avant)
{
    const QString chemin = Dossier().filePath(nom);
    if (QFileInfo::exists(chemin))
        return chemin;
    QByteArray octets;
    octets += "<< Sch\xE9ma Qorvela >>\r\n\xA4#Version\xA4\r\n8\xB7" "4\xB7\r\n";
    octets += "\xA4#NombreFolio\xA4\r\n1\xB7\r\n\xA4#Folio\xB7" "0\xA4\r\n\xA4#Autre\xA4\r\n";
    octets += "21000\xB7" "29700\xB7" "21000\xB7" "29700\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7";
    octets += "Feuille\xB7" "0\xB7" "0\xB7" "500\xB7" "500\xB7" "500\xB7" "500\xB7" "0\xB7" "0\xB7" "01\xB7" "0\xB7\r\n";
    // The two frame bands.
    for (const char* sens : {"1", "0"})
        octets += QByteArray("0\xB7" "0\xB7" "500\xB7" "1300\xB7" "0\xB7") + sens +
                  "\xB7" "Arial\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7" "5\xB7" "0\xB7" "0\xB7" "1\xB7" "16777215\xB7" "0\xB7" "0\xB7\r\n";
    octets += "\xA4#FIN\xA4\r\n";
    octets += avant;
    octets += "\xA4#Parametre\xA4\r\n1\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7\r\n0\xB7\r\n\xA4#FIN\xA4\r\n";
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly))
        f.write(octets);
    return chemin;
}

// A text zone of `lignes` one-character lines.
QString DocumentZone(int lignes)
{
    QByteArray zone = "\xA4#ZoneTexte\xA4\r\n100\xB7" "100\xB7" "0\xB7" "0\xB7" "Arial\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7";
    zone.reserve(zone.size() + 2 * qsizetype(lignes) + 2);
    for (int i = 0; i < lignes; ++i)
        zone += "x\xB7";
    zone += "\r\n";
    return DocumentAvec(QStringLiteral("zone%1.qv5").arg(lignes), zone);
}

// A text of `octets` bytes on a sheet.
QString DocumentTexte(qsizetype octets)
{
    QByteArray texte = "\xA4#Texte\xA4\r\n100\xB7" "100\xB7";
    texte += QByteArray(octets, 'T');
    texte += "\xB7\xB7" "0\xB7" "0\xB7" "Arial\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7\r\n";
    return DocumentAvec(QStringLiteral("texte%1.qv5").arg(octets), texte);
}

// The reading of a document in a process of its own: its time, its peak
// memory beyond what the process held before, against the file's size.
void MesurerLecture(benchmark::State& state, const QString& chemin)
{
    double pic = 0;
    for (auto _ : state) {
        const QList<double> mesures = MesuresDUnProcessus(state, {QStringLiteral("--memoire-lecture"), chemin}, 1);
        if (mesures.isEmpty())
            return;
        pic = mesures.at(0);
    }
    const double fichier = static_cast<double>(QFileInfo(chemin).size());
    state.counters["fichier_Mo"] = fichier / 1e6;
    state.counters["pic_Mo"] = pic / 1e6;
    state.counters["pic_sur_fichier"] = fichier > 0 ? pic / fichier : 0;
}

void BM_LireZoneDeLignes(benchmark::State& state)
{
    MesurerLecture(state, DocumentZone(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LireZoneDeLignes)->Arg(25000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LireTexteGeant(benchmark::State& state)
{
    MesurerLecture(state, DocumentTexte(state.range(0)));
}
BENCHMARK(BM_LireTexteGeant)->Arg(100 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);

int LectureSeule(const QString& chemin)
{
    const double avant = MemoireProcessus("VmRSS");
    TSchema d;
    d.FileName = chemin;
    try {
        d.LireFichier();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(e.Message()));
        return 1;
    }
    std::printf("%.0f\n", MemoireProcessus("VmHWM") - avant);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    InitVersionLogiciel(QV);
    if (argc == 3 && std::strcmp(argv[1], "--memoire-lecture") == 0)
        return LectureSeule(QString::fromLocal8Bit(argv[2]));
    return ExecuterBancs(argc, argv);
}
