// The rebuild of a page from outside on arbitrary bytes, under the rules of
// each view (a downloaded page, the help, the journal), then the pictures it
// writes in itself read as the view reads them: nothing crashes nor hangs,
// the page stays within its bounds, its style sheets within what matching
// them costs, its pictures within the size they are shown at and the budget
// of the page; and Qt reads the rebuilt text.
#include "core/foundation/imagespage.h"
#include "core/foundation/pagesaide.h"
#include "core/platform/pagehtml.h"
#include "core/platform/pagereconstruite.h"
#include "core/platform/stylepermis.h"
#include "fuzzcommun.h"

#include <QTextDocument>
#include <QUrl>

namespace {

[[noreturn]] void Faute(const char* quoi)
{
    std::fprintf(stderr, "%s\n", quoi);
    std::abort();
}

void VerifierStyles(const TPageReconstruite& r, const TBornesPage& b)
{
    const qsizetype debut = r.Html.indexOf(QStringLiteral("<style>"));
    if (debut < 0)
        return;
    if (debut != 0)
        Faute("a style sheet outside the page's head");
    const qsizetype fin = r.Html.indexOf(QStringLiteral("</style>"));
    if (fin < 0)
        Faute("a style sheet never closed");
    qint64 cout = 0;
    for (const TRegleStyle& regle : ReglesStylePermises(QStringView(r.Html).mid(7, fin - 7), 100000, b.ProfondeurMax))
        cout += regle.Cout;
    if (cout * (r.Elements + 2) > b.CoutStylesMax)
        Faute("style sheets past what matching them may cost");
}

void LireImages(const TPageReconstruite& r, const TBornesPage& b)
{
    qint64 pixels = 0;
    int millisecondes = 0;
    for (auto it = r.TaillesImages.cbegin(); it != r.TaillesImages.cend(); ++it) {
        QByteArray octets;
        if (!DonneesAdresse(QUrl(it.key()), octets))
            continue;
        TLectureImagePage lecture;
        lecture.Montree = it.value();
        lecture.CoteMax = b.ImageCoteMax;
        lecture.PixelsPermis = PixelsLusParPageMax - pixels;
        lecture.MillisecondesPermises = MillisecondesSvgParPageMax - millisecondes;
        const QImage image = ImagePageBornee(octets, lecture);
        pixels += lecture.PixelsLus;
        millisecondes += lecture.MillisecondesPrises;
        if (pixels > PixelsLusParPageMax)
            Faute("pictures read past the page's budget");
        if (image.width() > b.ImageCoteMax || image.height() > b.ImageCoteMax)
            Faute("a picture read larger than a page shows one");
    }
}

void Reconstruire(const QString& texte, const TReglesReconstruction& regles, bool montrer)
{
    const TBornesPage& b = regles.Bornes;
    const TPageReconstruite r = ReconstruirePageHTML(texte, regles);
    if (r.Elements > b.ElementsMax || r.Images > b.ImagesMax || r.Caracteres > b.CaracteresMax)
        Faute("a rebuilt page past its bounds");
    VerifierStyles(r, b);
    if (!montrer)
        return;
    LireImages(r, b);
    QTextDocument document;
    document.setHtml(r.Html);
    (void)document.blockCount();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray octets(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const QString texte = DecoderPageHTML(octets, QByteArray());
        Reconstruire(texte, {BornesPageExterieure, false, false}, true);
        Reconstruire(texte, {BornesPageExterieure, true, false}, false);
        Reconstruire(texte, {BornesPageJournal, true, true}, false);
    } catch (const Exception& e) {
        // Nothing here may raise: the rebuild bounds what it reads.
        std::fprintf(stderr, "raised: %s\n", e.what());
        std::abort();
    }
    return 0;
}
