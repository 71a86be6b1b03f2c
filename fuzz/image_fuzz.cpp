// The readers of what a picture file says of itself (a PNG's chunks, a
// bitmap's resolution, a JPEG's EXIF data) on arbitrary bytes: they answer or
// find nothing, never read past the data, crash nor hang. Each reads the same
// bytes the same way twice, and a reading that found nothing leaves its
// result as a fresh one.
#include "core/model/objects/imagemeta.h"
#include "fuzzcommun.h"

namespace {

[[noreturn]] void Faute(const char* quoi)
{
    std::fprintf(stderr, "%s\n", quoi);
    std::abort();
}

bool MemesInfos(const TInfoPng& a, const TInfoPng& b)
{
    return a.Largeur == b.Largeur && a.Hauteur == b.Hauteur && a.PhysPresent == b.PhysPresent &&
           a.ParUniteX == b.ParUniteX && a.ParUniteY == b.ParUniteY && a.Unite == b.Unite &&
           a.Transparence == b.Transparence;
}

void Png(const QByteArray& octets)
{
    TInfoPng info;
    const bool lu = LireInfoPng(octets, info);
    TInfoPng encore;
    encore.Largeur = 1;
    if (LireInfoPng(octets, encore) != lu || !MemesInfos(info, encore))
        Faute("a PNG read twice gives two answers");
    if (info.Largeur < 0 || info.Hauteur < 0)
        Faute("a PNG of negative size");
    // What the picture dialog shows of it.
    if (lu && info.PhysPresent && info.Unite == 1) {
        DpiDepuisParMetre(info.ParUniteX);
        DpiDepuisParMetre(info.ParUniteY);
    }
    (void)TexteModeTransparence(info.Transparence);
}

void Bmp(const QByteArray& octets)
{
    std::int32_t x = 0, y = 0;
    if (LireResolutionBmp(octets, x, y)) {
        DpiDepuisParMetre(x);
        DpiDepuisParMetre(y);
    }
}

void Exif(const QByteArray& octets)
{
    TExif e;
    e.ReadFromData(octets);
    TExif f;
    f.XResolution = 7;
    f.ReadFromData(octets);
    if (e.Valid != f.Valid || e.XResolution != f.XResolution || e.YResolution != f.YResolution ||
        e.Orientation != f.Orientation || e.Make != f.Make || e.UserComments != f.UserComments ||
        e.ExposureTime != f.ExposureTime)
        Faute("EXIF data read twice gives two answers");
    if (e.XResolution < 0 || e.YResolution < 0)
        Faute("a negative EXIF resolution");
    if (e.Make.size() > 65536 || e.UserComments.size() > 65536)
        Faute("an EXIF text longer than the reader's bound");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of its own, so that the sanitizer sees any read past the end.
    const QByteArray octets(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        Png(octets);
        Bmp(octets);
        Exif(octets);
    } catch (const Exception& e) {
        // Nothing here may raise: the readers bound what they compute.
        std::fprintf(stderr, "raised: %s\n", e.what());
        std::abort();
    }
    return 0;
}
