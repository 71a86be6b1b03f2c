// Crafted inputs that used to take minutes or gigabytes: simulator parameters
// that name each other, a settings value of "${" repeated, and documents of a
// field or a text zone of tens of megabytes, of eight PNG pictures of
// 11000 x 11000 pixels (copies of one file, then eight different files, read
// alone, then opened as the window does: read, first paint, decoded), of a
// symbol's zone of two million points or of a cross reference of a million
// contact groups, each read with its time and peak memory measured in a
// process of its own (this program started again with --memoire-lecture
// FILE); a document of an SVG picture of a million circles, whose window
// must keep painting at once while the picture is rendered on a worker; and
// documents of crafted SVG pictures read and drawn (--memoire-dessin FILE).

#include "bench/bancs.h"
#include "bench/generateur.h"
#include "bench/programmebench.h"
#include "core/foundation/dossiers.h"
#include "core/foundation/version.h"
#include "core/model/document/schema.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/exceptions.h"
#include "core/platform/textfile.h"
#include "core/foundation/options.h"
#include "core/model/objects/analysesvg.h"
#include "core/model/objects/decodageimage.h"
#include "core/model/objects/pngreduit.h"
#include "core/render/svgdiffere.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/imagefeuille.h"
#include "gui/shell/mdi.h"

#include <QApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace {

// A symbol whose parameter i is parameter i + 1 twice, 32 of them: each
// replaced inside the others' result, its line would hold 2^31 copies.
void BM_LigneSimulateurDoublante(benchmark::State& state)
{
    TSymbole s;
    s.Champ[1].Text = QStringLiteral("R1");
    s.ChaineZendral = QStringLiteral("R<nom> a b %p0");
    for (int i = 0; i < 31; ++i)
        s.Rares().LWi.Add(new TZendral(QStringLiteral("%p%1").arg(i), QStringLiteral("n"), QStringLiteral("%p%1%p%1").arg(i + 1)));
    s.Rares().LWi.Add(new TZendral(QStringLiteral("%p31"), QStringLiteral("n"), QStringLiteral("1k")));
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

// A measure of a document taken in a process of its own (this program's
// `mode` on `chemin`): its peak memory beyond what the process held before,
// against the size of the files read (the document and `autres`), then the
// times it prints, under `temps`.
void MesurerDansUnProcessus(benchmark::State& state, const QString& mode, const QString& chemin, double autres,
                            const QStringList& temps)
{
    QList<double> dernieres;
    for (auto _ : state) {
        const QList<double> mesures = MesuresDUnProcessus(state, {mode, chemin}, 1 + int(temps.size()));
        if (mesures.isEmpty())
            return;
        dernieres = mesures;
    }
    const double pic = dernieres.value(0);
    const double fichier = static_cast<double>(QFileInfo(chemin).size()) + autres;
    state.counters["fichier_Mo"] = fichier / 1e6;
    state.counters["pic_Mo"] = pic / 1e6;
    state.counters["pic_sur_fichier"] = fichier > 0 ? pic / fichier : 0;
    for (qsizetype i = 0; i < temps.size(); ++i)
        state.counters[temps.at(i).toStdString()] = dernieres.value(i + 1);
}

// The reading of a document in a process of its own: its time (the process's
// and the reading's alone), its peak memory beyond what the process held
// before, against the size of the files read (the document and `autres`).
void MesurerLecture(benchmark::State& state, const QString& chemin, double autres = 0)
{
    MesurerDansUnProcessus(state, QStringLiteral("--memoire-lecture"), chemin, autres, {QStringLiteral("lecture_ms")});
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

// A document of eight pictures side by side, 10 cm square each, in files
// named after `modele` (its %1 the picture's rank), `faire` making a missing
// one; their total size in `octetsImages`.
QString DocumentHuitImages(const QString& document, const QString& modele,
                           const std::function<void(int, const QString&)>& faire, double& octetsImages)
{
    QByteArray logos = "\xA4#Logo\xA4\r\n";
    octetsImages = 0;
    for (int i = 0; i < 8; ++i) {
        const QString nom = Dossier().filePath(modele.arg(i));
        if (!QFileInfo::exists(nom))
            faire(i, nom);
        octetsImages += static_cast<double>(QFileInfo(nom).size());
        logos += QByteArray::number(i * 2000) + "\xB7" "0\xB7" "10000\xB7" "10000\xB7" +
                 nom.toLocal8Bit() + "\xB7" "1\xB7" "1\xB7" "0\xB7" "0\xB7\r\n";
    }
    return DocumentAvec(document, logos);
}

// Eight PNG pictures of 11000 x 11000 pixels, each its own file, each shown
// 10 cm wide: a document of a few lines that names gigabytes of pixels.
QString DocumentImagesPng(double& octetsImages)
{
    constexpr int cote = 11000;
    const QString premiere = Dossier().filePath(QStringLiteral("grande0.png"));
    if (!QFileInfo::exists(premiere)) {
        QImage image(cote, cote, QImage::Format_RGB888);
        for (int y = 0; y < cote; ++y) {
            uchar* ligne = image.scanLine(y);
            for (int x = 0; x < cote; ++x) {
                ligne[3 * x] = uchar(x);
                ligne[3 * x + 1] = uchar(y);
                ligne[3 * x + 2] = uchar((x ^ y) >> 4);
            }
        }
        image.save(premiere, "PNG");
    }
    return DocumentHuitImages(QStringLiteral("images.qv5"), QStringLiteral("grande%1.png"),
                              [&premiere](int, const QString& nom) { QFile::copy(premiere, nom); }, octetsImages);
}

void BM_LireImagesPng(benchmark::State& state)
{
    double images = 0;
    const QString chemin = DocumentImagesPng(images);
    MesurerLecture(state, chemin, images);
}
BENCHMARK(BM_LireImagesPng)->Iterations(1)->Unit(benchmark::kMillisecond);

// The check of a PNG chunk (its type and data), bit by bit: a few bytes.
quint32 Crc32(const QByteArray& octets)
{
    quint32 c = 0xFFFFFFFFu;
    for (const char o : octets) {
        c ^= quint8(o);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// The same eight pictures, each file made different by a text chunk of its
// own after the header: the same pixels to decode, but no file like another.
QString DocumentImagesPngDistinctes(double& octetsImages)
{
    double copies = 0;
    DocumentImagesPng(copies);
    QFile source(Dossier().filePath(QStringLiteral("grande0.png")));
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray png = source.readAll();
    // Signature (8 bytes) and header chunk (25 bytes).
    constexpr qsizetype apresEntete = 8 + 25;
    const auto faire = [&png](int i, const QString& nom) {
        const QByteArray donnees = "tEXt" + QByteArray("Comment") + '\0' + QByteArray::number(i);
        QByteArray morceau;
        const auto grand = [&morceau](quint32 v) {
            for (int k = 3; k >= 0; --k)
                morceau += char((v >> (8 * k)) & 0xFF);
        };
        grand(quint32(donnees.size() - 4));
        morceau += donnees;
        grand(Crc32(donnees));
        QFile f(nom);
        if (f.open(QIODevice::WriteOnly))
            f.write(png.left(apresEntete) + morceau + png.mid(apresEntete));
    };
    return DocumentHuitImages(QStringLiteral("imagesdistinctes.qv5"), QStringLiteral("distincte%1.png"), faire,
                              octetsImages);
}

void BM_LireImagesPngDistinctes(benchmark::State& state)
{
    double images = 0;
    const QString chemin = DocumentImagesPngDistinctes(images);
    MesurerLecture(state, chemin, images);
}
BENCHMARK(BM_LireImagesPngDistinctes)->Iterations(1)->Unit(benchmark::kMillisecond);

// The document of eight different pictures opened as the window opens it, in
// a process of its own: the reading and the first paint of its sheet (what
// the user waits for before the window shows), then the time until every
// picture is decoded and drawn, and the peak memory of all of it.
void BM_OuvrirImagesPngDistinctes(benchmark::State& state)
{
    double images = 0;
    const QString chemin = DocumentImagesPngDistinctes(images);
    MesurerDansUnProcessus(state, QStringLiteral("--ouverture-images"), chemin, images,
                           {QStringLiteral("ouverture_ms"), QStringLiteral("pretes_ms")});
}
BENCHMARK(BM_OuvrirImagesPngDistinctes)->Iterations(1)->Unit(benchmark::kMillisecond);

// One of those pictures decoded as a print draws it: 10 cm at 600 dpi.
void BM_DecoderImagePourImpression(benchmark::State& state)
{
    double images = 0;
    DocumentImagesPngDistinctes(images);
    QFile f(Dossier().filePath(QStringLiteral("distincte0.png")));
    if (!f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("pas d'image");
        return;
    }
    const QByteArray octets = f.readAll();
    const QSize taille(2363, 2363);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecoderPngReduit(octets, taille));
    state.counters["pixels_source"] = benchmark::Counter(11000.0 * 11000.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DecoderImagePourImpression)->Iterations(2)->Unit(benchmark::kMillisecond);

// The smallest document with one symbol whose body holds `sections` (whole
// sections, marker lines included) and, after the settings line of its
// cross references, `references`.
QString DocumentSymbole(const QString& nom, const QByteArray& sections, const QByteArray& references)
{
    QByteArray s = "\xA4#NombreSymbole\xA4\r\n1\xB7\r\n\xA4#Symbole\xB7" "0\xA4\r\n\xA4#Autre\xA4\r\n1000\xB7" "300\xB7\r\n";
    s += "100\xB7\xB7\xB7\xB7" "Abr.\xB7" "1\xB7" "1\xB7" "1\xB7" "0\xB7" "0\xB7" "4\xB7" "0\xB7" "0\xB7" "0\xB7\r\n";
    for (int i = 0; i < 8; ++i)
        s += "X" + QByteArray::number(i) + "\xB7" "400\xB7" + QByteArray::number(1100 + 300 * i) +
             "\xB7" "1\xB7" "0\xB7" "Arial\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7\r\n";
    s += sections;
    s += "\xA4#RefCroise\xA4\r\n-1\xB7" "0\xB7" "-1\xB7" "0\xB7" "0\xB7" "1200\xB7" "400\xB7" "NC\xB7" "NO\xB7" "13\xB7" "5\xB7"
         "Arial\xB7" "200\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7" "10\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7"
         "0\xB7" "0\xB7" "0\xB7\r\n";
    s += references;
    s += "\xA4#VersionSymbole\xA4\r\n8\xB7" "4\xB7[Non d\xE9" "fini]\xB7" "1\xB7" "0\xB7\r\n\xA4#FIN\xA4\r\n";
    return DocumentAvec(nom, s);
}

// A symbol's filled zone of `points` points.
void BM_LireZoneSymbole(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    QByteArray zone = "\xA4#ZoneDessin\xA4\r\n0\xB7" "0\xB7" "1\xB7" + QByteArray::number(points) + "\xB7" "20\xB7" "0\xB7";
    zone.reserve(zone.size() + 12 * qsizetype(points) + 32);
    for (int i = 0; i < points; ++i)
        zone += QByteArray::number(1000 + (i % 1000) * 3) + "\xB7" + QByteArray::number(1000 + (i / 1000) * 3) + "\xB7";
    zone += "0\xB7" "0\xB7" "255\xB7" "0\xB7" "0\xB7\r\n";
    MesurerLecture(state, DocumentSymbole(QStringLiteral("zonesymbole%1.qv5").arg(points), zone, {}));
}
BENCHMARK(BM_LireZoneSymbole)->Arg(2000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A cross reference of `groupes` contact groups on one line.
void BM_LireGroupesContacts(benchmark::State& state)
{
    const int groupes = static_cast<int>(state.range(0));
    QByteArray ligne = "Rel\xB7" "Contact\xB7" "0\xB7" "12\xB7" "0\xB7" "1.2\xB7" "1\xB7" "2\xB7" "1\xB7" "0\xB7";
    ligne.reserve(ligne.size() + 14 * qsizetype(groupes) + 2);
    for (int i = 0; i < groupes; ++i)
        ligne += "1\xB7" + QByteArray::number(i % 100) + "\xB7" "2\xB7" "A" + QByteArray::number(i % 1000) + "\xB7" "0\xB7";
    ligne += "\r\n";
    MesurerLecture(state, DocumentSymbole(QStringLiteral("contacts%1.qv5").arg(groupes), {}, ligne));
}
BENCHMARK(BM_LireGroupesContacts)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// An SVG picture of a million small blue circles, 20 cm wide on the sheet.
QString DocumentSvgGeant(double& octetsSvg)
{
    const QString svg = Dossier().filePath(QStringLiteral("cercles.svg"));
    if (!QFileInfo::exists(svg)) {
        QByteArray texte = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1000 1000\">\n";
        texte.reserve(48 << 20);
        for (int i = 0; i < 1000000; ++i)
            texte += "<circle cx=\"" + QByteArray::number(i % 1000) + "\" cy=\"" + QByteArray::number(i / 1000) +
                     "\" r=\"0.4\" fill=\"#0000ff\"/>\n";
        texte += "</svg>\n";
        QFile f(svg);
        if (f.open(QIODevice::WriteOnly))
            f.write(texte);
    }
    octetsSvg = static_cast<double>(QFileInfo(svg).size());
    return DocumentAvec(QStringLiteral("svg.qv5"), "\xA4#Logo\xA4\r\n1000\xB7" "1000\xB7" "19000\xB7" "19000\xB7" +
                                                       svg.toLocal8Bit() + "\xB7" "1\xB7" "1\xB7" "0\xB7" "0\xB7\r\n");
}

// Some blue of the picture on the window's surface.
bool PictureVisible(const QImage& surface)
{
    for (int y = 0; y < surface.height(); y += 2)
        for (int x = 0; x < surface.width(); x += 2) {
            const QRgb c = surface.pixel(x, y);
            // Circles smaller than a pixel: blue mixed with the white around them.
            if (qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 60)
                return true;
        }
    return false;
}

// The document of the SVG picture opened in a main window: its opening, then
// each paint of its window while the picture is rendered on the worker, up
// to the first paint that shows it. Every paint must take well under 100 ms.
void BM_PeindrePendantRenduSvg(benchmark::State& state)
{
    double svg = 0;
    const QString chemin = DocumentSvgGeant(svg);
    std::vector<double> peintures;
    double ouverture = 0;
    double pret = 0;
    for (auto _ : state) {
        TMDI mdi(false);
        mdi.resize(1200, 760);
        mdi.show();
        if (!QTest::qWaitForWindowExposed(&mdi)) {
            state.SkipWithError("pas de fenêtre");
            return;
        }
        QElapsedTimer t;
        t.start();
        mdi.OuvrirFichiers({chemin});
        auto* child = dynamic_cast<TChild*>(mdi.FenetreActive());
        if (!child) {
            state.SkipWithError("document non ouvert");
            return;
        }
        child->TimerCompteur->stop();
        ouverture = double(t.elapsed());
        t.restart();
        bool visible = false;
        while (!visible && t.elapsed() < 600000) {
            // The whole sheet drawn again, as after a scroll or a zoom.
            QElapsedTimer p;
            p.start();
            child->SB->Repaint();
            peintures.push_back(double(p.nsecsElapsed()) / 1e6);
            visible = PictureVisible(child->SB->Image());
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        pret = double(t.elapsed());
        AttendreRendusSvg();
        child->Doc().Dirty = false;
    }
    std::sort(peintures.begin(), peintures.end());
    state.counters["svg_Mo"] = svg / 1e6;
    state.counters["ouverture_ms"] = ouverture;
    state.counters["pret_ms"] = pret;
    state.counters["peintures"] = double(peintures.size());
    state.counters["peinture_mediane_ms"] = peintures.empty() ? 0 : peintures[peintures.size() / 2];
    state.counters["peinture_max_ms"] = peintures.empty() ? 0 : peintures.back();
}
BENCHMARK(BM_PeindrePendantRenduSvg)->Iterations(1)->Unit(benchmark::kMillisecond);

// The crafted SVG pictures of a document: a text of a million characters, a
// hundred thousand nested pictures, a million circles.
QString DocumentSvgHostile(int cas, double& octetsSvg)
{
    static const char* const noms[] = {"texte", "imbriques", "cercles", "petit"};
    const QString svg = Dossier().filePath(QStringLiteral("hostile_%1.svg").arg(QLatin1String(noms[cas])));
    if (!QFileInfo::exists(svg)) {
        QByteArray corps;
        if (cas == 0)
            corps = "<text x=\"0\" y=\"10\">" + QByteArray(1000000, 'W') + "</text>";
        else if (cas == 1)
            corps = QByteArray("<svg>").repeated(100000) + QByteArray("</svg>").repeated(100000);
        else if (cas == 3)
            // One circle: what reading and drawing the sheet cost whatever the
            // picture, to set the others against.
            corps = "<circle cx=\"5\" cy=\"5\" r=\"3\" fill=\"#0000ff\"/>";
        else
            for (int i = 0; i < 1000000; ++i)
                corps += "<circle cx=\"" + QByteArray::number(i % 1000) + "\" cy=\"" + QByteArray::number(i / 1000) +
                         "\" r=\"0.4\" fill=\"#0000ff\"/>\n";
        QFile f(svg);
        if (f.open(QIODevice::WriteOnly))
            f.write("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1000 1000\">" + corps + "</svg>");
    }
    octetsSvg = static_cast<double>(QFileInfo(svg).size());
    return DocumentAvec(QStringLiteral("hostile_%1.qv5").arg(QLatin1String(noms[cas])),
                        "\xA4#Logo\xA4\r\n1000\xB7" "1000\xB7" "19000\xB7" "19000\xB7" + svg.toLocal8Bit() +
                            "\xB7" "1\xB7" "1\xB7" "0\xB7" "0\xB7\r\n");
}

// Each document read and its sheet drawn until the picture is ready or told
// past its bounds, in a process of its own: the time and the peak memory of
// all of it against the size of the files.
void BM_DessinerSvgHostile(benchmark::State& state)
{
    double svg = 0;
    const QString chemin = DocumentSvgHostile(static_cast<int>(state.range(0)), svg);
    MesurerDansUnProcessus(state, QStringLiteral("--memoire-dessin"), chemin, svg, {QStringLiteral("dessin_ms")});
}
BENCHMARK(BM_DessinerSvgHostile)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

// The document read for a measure; false with the reason on the error output.
bool LireDocumentMesure(TSchema& d, const QString& chemin)
{
    d.FileName = chemin;
    try {
        d.LireFichier();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(e.Message()));
        return false;
    }
    return true;
}

int LectureEtDessin(const QString& chemin)
{
    const double avant = MemoireProcessus("VmRSS");
    QElapsedTimer t;
    t.start();
    TSchema d;
    if (!LireDocumentMesure(d, chemin))
        return 1;
    // The first drawing starts the picture's rendering; the second draws it
    // (or its frame) once the parse and the rendering have ended.
    for (int i = 0; i < 2; ++i) {
        if (DessinerImageFeuille(d, 0, QSize(1280, 800), 0, std::nullopt).isNull())
            return 1;
        TAnalyseSvg::AttendreAnalyses();
        AttendreRendusSvg();
        QCoreApplication::processEvents();
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    std::printf("%.0f %.1f\n", MemoireProcessus("VmHWM") - avant, ms);
    return 0;
}

int OuvertureImages(const QString& chemin)
{
    const double avant = MemoireProcessus("VmRSS");
    QElapsedTimer t;
    t.start();
    TSchema d;
    if (!LireDocumentMesure(d, chemin))
        return 1;
    if (DessinerImageFeuille(d, 0, QSize(1280, 800), 0, std::nullopt).isNull())
        return 1;
    const double ouverture = double(t.nsecsElapsed()) / 1e6;
    TDecodageImage::AttendreDecodages();
    QCoreApplication::processEvents();
    if (DessinerImageFeuille(d, 0, QSize(1280, 800), 0, std::nullopt).isNull())
        return 1;
    TDecodageImage::AttendreDecodages();
    const double pretes = double(t.nsecsElapsed()) / 1e6;
    std::printf("%.0f %.1f %.1f\n", MemoireProcessus("VmHWM") - avant, ouverture, pretes);
    return 0;
}

int LectureSeule(const QString& chemin)
{
    const double avant = MemoireProcessus("VmRSS");
    QElapsedTimer t;
    t.start();
    TSchema d;
    if (!LireDocumentMesure(d, chemin))
        return 1;
    const double ms = double(t.nsecsElapsed()) / 1e6;
    std::printf("%.0f %.1f\n", MemoireProcessus("VmHWM") - avant, ms);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--memoire-dessin") == 0) {
        QApplication app(argc, argv);
        InitVersionLogiciel(QV);
        InitOption(OptionCAO);
        return LectureEtDessin(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 3 && std::strcmp(argv[1], "--ouverture-images") == 0) {
        QApplication app(argc, argv);
        InitVersionLogiciel(QV);
        InitOption(OptionCAO);
        return OuvertureImages(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 3 && std::strcmp(argv[1], "--memoire-lecture") == 0) {
        QGuiApplication app(argc, argv);
        InitVersionLogiciel(QV);
        return LectureSeule(QString::fromLocal8Bit(argv[2]));
    }
    const auto app = DemarrerCommeLeProgramme(argc, argv);
    return ExecuterBancs(argc, argv);
}
