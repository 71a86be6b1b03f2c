#include "core/model/objects/pngreduit.h"

#include <png.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

// libpng reports an error by a longjmp back to the function that called
// setjmp. Jumping over a C++ object with a destructor is undefined, so the
// two functions that call setjmp below hold only plain values and pointers,
// and every object that owns memory lives in their caller, whose frame the
// jump never crosses.

namespace {

// The sums of a pixel of the result are 32 bits: a pixel gathers at most
// this many source pixels in each direction (255 * 4096 * 4096 < 2^32).
constexpr std::uint32_t CoteBoiteMax = 4096;
// An interlaced PNG sends its rows in seven passes over the whole picture:
// the sums of the whole result are kept until the last, four per pixel. This
// bounds them to 128 MB; a larger result is made smaller still.
constexpr std::int64_t PixelsEntrelacesMax = 8LL * 1000 * 1000;
// Beyond this many pixels a side the header is refused (libpng's own default).
constexpr png_uint_32 CoteMax = 1000000;

struct SourcePng {
    const png_byte* Octets = nullptr;
    png_size_t Taille = 0;
    png_size_t Lu = 0;
};

void LireSourcePng(png_structp png, png_bytep dest, png_size_t n)
{
    auto* s = static_cast<SourcePng*>(png_get_io_ptr(png));
    if (n > s->Taille - s->Lu)
        png_error(png, "cut");
    std::memcpy(dest, s->Octets + s->Lu, n);
    s->Lu += n;
}

[[noreturn]] void ErreurPng(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void AvertissementPng(png_structp, png_const_charp) {}

// The libpng structures, freed however the reading ends.
struct LecturePng {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    SourcePng Source;

    explicit LecturePng(const QByteArray& d)
    {
        Source.Octets = reinterpret_cast<const png_byte*>(d.constData());
        Source.Taille = static_cast<png_size_t>(d.size());
        Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ErreurPng, AvertissementPng);
        if (Png)
            Info = png_create_info_struct(Png);
    }
    ~LecturePng() { png_destroy_read_struct(&Png, Info ? &Info : nullptr, nullptr); }
    LecturePng(const LecturePng&) = delete;
    LecturePng& operator=(const LecturePng&) = delete;
};

struct EntetePng {
    png_uint_32 Largeur = 0;
    png_uint_32 Hauteur = 0;
    bool Alpha = false;
    bool Entrelace = false;
};

// Reads the header and asks libpng for 8-bit RGB rows, RGBA when the picture
// has any transparency. Plain values only.
bool LireEntete(png_structp png, png_infop info, SourcePng* source, bool transformer, EntetePng* e)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, source, LireSourcePng);
    png_set_user_limits(png, CoteMax, CoteMax);
#ifdef PNG_IGNORE_ADLER32
    // Each chunk's own check still catches damaged data; zlib's second one
    // over the whole picture costs a tenth of the decoding.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    e->Largeur = png_get_image_width(png, info);
    e->Hauteur = png_get_image_height(png, info);
    const int couleur = png_get_color_type(png, info);
    e->Alpha = (couleur & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    e->Entrelace = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    if (!transformer)
        return true;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == png_size_t(e->Largeur) * (e->Alpha ? 4 : 3);
}

// Where the rows go: all buffers are owned by the caller.
struct PlanReduction {
    png_uint_32 Largeur = 0;
    png_uint_32 Hauteur = 0;
    int LargeurCible = 0;
    bool Alpha = false;
    bool Entrelace = false;
    png_bytep Ligne = nullptr;              // one source row, 3 bytes a pixel, 4 with alpha
    const std::uint32_t* Colonne = nullptr; // the result's column of each source column
    const std::uint32_t* NombreX = nullptr; // how many source columns each column of the result takes
    const std::uint32_t* Rangee = nullptr;  // the result's row of each source row
    std::uint32_t* Sommes = nullptr;        // 4 a pixel: one row of the result, or all of them when interlaced
    // Called when a row of the result is complete (plain function: no capture).
    void (*RangeeFaite)(void* contexte, std::uint32_t rangee) = nullptr;
    void* Contexte = nullptr;
    // Asked every few rows: true stops the reading (a null result).
    bool (*Arret)() = nullptr;
};

// Every this many source rows the reading asks whether to stop: a few
// milliseconds of inflating.
constexpr png_uint_32 RangeesEntreArrets = 64;

inline void Ajouter(std::uint32_t* s, const png_byte* p, bool alpha)
{
    if (!alpha) {
        s[0] += p[0];
        s[1] += p[1];
        s[2] += p[2];
        return;
    }
    // Colours weighted by alpha, so that transparent pixels lend no colour.
    const unsigned a = p[3];
    const auto pondere = [a](unsigned c) { return (c * a + 127) / 255; };
    s[0] += pondere(p[0]);
    s[1] += pondere(p[1]);
    s[2] += pondere(p[2]);
    s[3] += a;
}

// A whole row into the sums of one row of the result: the source columns of
// each column of the result follow each other, so each column's run is
// summed in registers and its sums written once.
template <bool AAlpha>
void AjouterRangee(std::uint32_t* sommes, const png_byte* p, const std::uint32_t* nombreX, int largeurCible)
{
    constexpr int octets = AAlpha ? 4 : 3;
    for (int c = 0; c < largeurCible; ++c, sommes += 4) {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        for (std::uint32_t k = nombreX[c]; k > 0; --k, p += octets) {
            if constexpr (AAlpha) {
                const unsigned a = p[3];
                s0 += (p[0] * a + 127) / 255;
                s1 += (p[1] * a + 127) / 255;
                s2 += (p[2] * a + 127) / 255;
                s3 += a;
            } else {
                s0 += p[0];
                s1 += p[1];
                s2 += p[2];
            }
        }
        sommes[0] += s0;
        sommes[1] += s1;
        sommes[2] += s2;
        sommes[3] += s3;
    }
}

// Reads every row into the sums. Plain values only.
bool LireRangees(png_structp png, const PlanReduction* plan)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    const PlanReduction& p = *plan;
    if (!p.Entrelace) {
        for (png_uint_32 y = 0; y < p.Hauteur; ++y) {
            if (p.Arret && y % RangeesEntreArrets == 0 && p.Arret())
                return false;
            png_read_row(png, p.Ligne, nullptr);
            if (p.Alpha)
                AjouterRangee<true>(p.Sommes, p.Ligne, p.NombreX, p.LargeurCible);
            else
                AjouterRangee<false>(p.Sommes, p.Ligne, p.NombreX, p.LargeurCible);
            if (y + 1 == p.Hauteur || p.Rangee[y + 1] != p.Rangee[y])
                p.RangeeFaite(p.Contexte, p.Rangee[y]);
        }
        return true;
    }
    // Without libpng's interlace handling each pass comes as a small picture
    // of its own; its pixels are placed where they stand in the whole.
    const std::size_t octets = p.Alpha ? 4 : 3;
    for (int passe = 0; passe < 7; ++passe) {
        const png_uint_32 colonnes = PNG_PASS_COLS(p.Largeur, passe);
        const png_uint_32 rangees = PNG_PASS_ROWS(p.Hauteur, passe);
        if (colonnes == 0 || rangees == 0)
            continue;
        for (png_uint_32 r = 0; r < rangees; ++r) {
            if (p.Arret && r % RangeesEntreArrets == 0 && p.Arret())
                return false;
            png_read_row(png, p.Ligne, nullptr);
            const std::size_t base = std::size_t(p.Rangee[PNG_ROW_FROM_PASS_ROW(r, passe)]) * std::size_t(p.LargeurCible);
            for (png_uint_32 c = 0; c < colonnes; ++c) {
                const png_uint_32 x = PNG_COL_FROM_PASS_COL(c, passe);
                Ajouter(p.Sommes + 4 * (base + p.Colonne[x]), p.Ligne + octets * std::size_t(c), p.Alpha);
            }
        }
    }
    return true;
}

// The result's index of each source index, and how many sources each takes.
void Repartir(png_uint_32 source, int cible, std::vector<std::uint32_t>& index, std::vector<std::uint32_t>& nombre)
{
    index.resize(source);
    nombre.assign(std::size_t(cible), 0);
    for (png_uint_32 i = 0; i < source; ++i) {
        index[i] = static_cast<std::uint32_t>(std::uint64_t(i) * std::uint64_t(cible) / source);
        ++nombre[index[i]];
    }
}

struct Sortie {
    QImage* Image = nullptr;
    std::uint32_t* Sommes = nullptr;
    const std::vector<std::uint32_t>* NombreX = nullptr;
    const std::vector<std::uint32_t>* NombreY = nullptr;
    bool Alpha = false;
    bool Entrelace = false;
};

void EcrireRangee(void* contexte, std::uint32_t y)
{
    auto& s = *static_cast<Sortie*>(contexte);
    const int w = s.Image->width();
    std::uint32_t* sommes = s.Entrelace ? s.Sommes + 4 * std::size_t(y) * std::size_t(w) : s.Sommes;
    auto* ligne = reinterpret_cast<QRgb*>(s.Image->scanLine(int(y)));
    const std::uint32_t ny = (*s.NombreY)[y];
    for (int x = 0; x < w; ++x) {
        std::uint32_t* v = sommes + 4 * std::size_t(x);
        // A product rather than four divisions a pixel.
        const double inverse = 1.0 / (double((*s.NombreX)[std::size_t(x)]) * ny);
        const auto moyenne = [inverse](std::uint32_t t) { return std::min(255, int(double(t) * inverse + 0.5)); };
        const int a = s.Alpha ? moyenne(v[3]) : 255;
        ligne[x] = qRgba(moyenne(v[0]), moyenne(v[1]), moyenne(v[2]), a);
        if (!s.Entrelace)
            v[0] = v[1] = v[2] = v[3] = 0;
    }
}

// The result is written once, row after row, into fresh memory, and the
// system maps each of its pages at its first write: a picture of 20 MB is
// thousands of such faults, which cost as much as all the summing. Asked in
// pages of 2 MB, it is a few. Only a hint: without them nothing changes.
void DemanderGrandesPages(QImage& image)
{
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0 || image.isNull())
        return;
    const auto debut = reinterpret_cast<std::uintptr_t>(image.bits());
    const std::uintptr_t fin = debut + std::uintptr_t(image.sizeInBytes());
    const std::uintptr_t p = std::uintptr_t(page);
    const std::uintptr_t a = (debut + p - 1) / p * p;
    const std::uintptr_t b = fin / p * p;
    if (b > a)
        madvise(reinterpret_cast<void*>(a), b - a, MADV_HUGEPAGE);
}

} // namespace

QSize TaillePng(const QByteArray& Donnees)
{
    LecturePng l(Donnees);
    EntetePng e;
    if (!l.Info || !LireEntete(l.Png, l.Info, &l.Source, false, &e))
        return QSize();
    return QSize(int(e.Largeur), int(e.Hauteur));
}

QImage DecoderPngReduit(const QByteArray& Donnees, QSize Taille, bool (*AArret)())
{
    LecturePng l(Donnees);
    EntetePng e;
    if (!l.Info || !LireEntete(l.Png, l.Info, &l.Source, true, &e) || Taille.isEmpty())
        return QImage();
    const auto borne = [](png_uint_32 source, int voulu) {
        const auto minimum = static_cast<int>((source + CoteBoiteMax - 1) / CoteBoiteMax);
        return std::clamp(voulu, std::max(1, minimum), int(source));
    };
    int w = borne(e.Largeur, Taille.width());
    int h = borne(e.Hauteur, Taille.height());
    if (e.Entrelace && std::int64_t(w) * h > PixelsEntrelacesMax) {
        const double k = std::sqrt(double(PixelsEntrelacesMax) / (double(w) * h));
        w = borne(e.Largeur, std::max(1, int(w * k)));
        h = borne(e.Hauteur, std::max(1, int(h * k)));
    }
    QImage image(w, h, e.Alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    DemanderGrandesPages(image);
    std::vector<std::uint32_t> colonne, rangee, nombreX, nombreY;
    Repartir(e.Largeur, w, colonne, nombreX);
    Repartir(e.Hauteur, h, rangee, nombreY);
    std::vector<png_byte> ligne(std::size_t(e.Largeur) * (e.Alpha ? 4 : 3));
    std::vector<std::uint32_t> sommes(4 * std::size_t(w) * (e.Entrelace ? std::size_t(h) : 1), 0);
    Sortie sortie{&image, sommes.data(), &nombreX, &nombreY, e.Alpha, e.Entrelace};
    PlanReduction plan;
    plan.Largeur = e.Largeur;
    plan.Hauteur = e.Hauteur;
    plan.LargeurCible = w;
    plan.Alpha = e.Alpha;
    plan.Entrelace = e.Entrelace;
    plan.Ligne = ligne.data();
    plan.Colonne = colonne.data();
    plan.NombreX = nombreX.data();
    plan.Rangee = rangee.data();
    plan.Sommes = sommes.data();
    plan.RangeeFaite = EcrireRangee;
    plan.Contexte = &sortie;
    plan.Arret = AArret;
    if (!LireRangees(l.Png, &plan))
        return QImage();
    if (e.Entrelace)
        for (int y = 0; y < h; ++y)
            EcrireRangee(&sortie, std::uint32_t(y));
    return image;
}
