// The footprint-file reader on arbitrary input: it reads or refuses with a
// message, never crashes nor hangs; what it reads, the writer writes, and a
// second round trip gives the same lines. What reads is then fitted into the
// chooser's preview and drawn, as the chooser does: that may refuse with a
// message too, never crash.
#include "fuzzcommun.h"
#include "core/model/composant.h"
#include "core/platform/canvas.h"
#include "core/render/dessinempreinte.h"

#include <QImage>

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
    try {
        TComposant c;
        c.Lire(fuzz::Lignes(data, size));
        TEtatDessin e;
        e.Zoom = c.CentrerDansControle(64, 48, true, 1.0);
        TOptionVueEmpreinte o;
        o.Faces = FaceDans(fCu) | FaceDans(fCo);
        o.AfficherChamps = true;
        o.Champs = {true, true, true, true};
        o.AfficherNumeros = true;
        o.AfficherTrous = true;
        QImage image(64, 48, QImage::Format_RGB32);
        Canvas cv(&image);
        DessinerEmpreinte(cv, c, true, true, 5, e, o);
    } catch (const Exception&) {
    }
    return 0;
}
