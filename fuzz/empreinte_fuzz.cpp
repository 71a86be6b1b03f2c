// The footprint-file reader on arbitrary input: it reads or refuses with a
// message, never crashes nor hangs; what it reads, the writer writes, and a
// second round trip gives the same lines. What reads as a file is then taken
// through the footprint chooser's steps, headless: its caption, the preview
// fitted and turned into surfaces of several shapes with its grid numbers,
// the pin check of OK against a symbol, and the preview drawn. Those may
// refuse with a message too, never crash.
#include "core/model/libraries/composant.h"
#include "core/model/symbols/broche.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/render/dessinempreinte.h"
#include "fuzzcommun.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace {

// A symbol of pins 1 to 4, as the chooser's caller gives one.
const TSymbole& SymboleQuatreBroches()
{
    static const std::unique_ptr<TSymbole> s = [] {
        auto r = std::make_unique<TSymbole>();
        for (int i = 1; i <= 4; ++i) {
            auto b = std::make_unique<TBroche>();
            b->SetNum(QString::number(i));
            r->LBr.AddPossede(std::move(b));
        }
        return r;
    }();
    return *s;
}

// The preview of the chooser on a W × H surface: the zoom, the grid step and
// the picture.
void Apercu(TComposant& c, int W, int H)
{
    const double zoom = c.CentrerDansControle(W, H, true, 1.0);
    // The grid step, in pixels, as the chooser rounds it.
    (void)Round(2.54 * zoom);
    TEtatDessin e;
    e.Zoom = zoom;
    TOptionVueEmpreinte o;
    o.Faces = FaceDans(fCu) | FaceDans(fCo);
    o.AfficherChamps = true;
    o.Champs = {true, true, true, true};
    o.AfficherNumeros = true;
    o.AfficherTrous = true;
    QImage image(W, H, QImage::Format_RGB32);
    Canvas cv(&image);
    DessinerEmpreinte(cv, c, true, true, 5, e, o);
}

void Choisir(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("entree.cps"));
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        fichier.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
        return;
    fichier.close();
    TComposant c;
    try {
        c.LireFichier(chemin);
    } catch (const Exception&) {
        return;
    }
    try {
        (void)c.TexteInfo(0);
        QStringList lignes;
        SymboleQuatreBroches().EmpreinteValide(c, lignes);
        // Wide, then tall: the second fit turns the footprint back.
        Apercu(c, 64, 48);
        Apercu(c, 30, 90);
    } catch (const Exception&) {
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
    fuzz::AllerRetour<TComposant>(
        data, size, [](TComposant& c, const QStringList& l) { c.Lire(l); },
        [](const TComposant& c, QStringList& l) { c.Ecrire(l); });
    Choisir(data, size);
    return 0;
}
