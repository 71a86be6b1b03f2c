#include "core/platform/svgexterne.h"

#include <gtest/gtest.h>

#include <vector>

#include <QBuffer>
#include <QImage>
#include <QSvgRenderer>

namespace {

const QByteArray Entete = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "width=\"40\" height=\"20\">";

QByteArray ImageEnBase64(const char* AFormat, QSize ATaille)
{
    QImage image(ATaille, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, AFormat);
    return octets.toBase64();
}

} // namespace

TEST(SvgSansRessourceExterne, KeepsWhatIsInsideAndDropsWhatIsOutside)
{
    struct Cas {
        QByteArray corps;
        bool retire;
        const char* garde;
        const char* enleve;
    };
    const std::vector<Cas> cas = {
        {"<rect width=\"40\" height=\"20\" fill=\"red\"/>", false, "fill=\"red\"", ""},
        {"<image xlink:href=\"/tmp/tube\" width=\"4\" height=\"4\"/>", true, "<image", "/tmp/tube"},
        {"<image href=\"file:///dev/zero\"/>", true, "<image", "/dev/zero"},
        {"<image href=\"http://ailleurs/x.png\"/>", true, "<image", "ailleurs"},
        {"<defs><rect id=\"r\" width=\"4\" height=\"4\"/></defs><use xlink:href=\"#r\"/>", false, "#r", ""},
        {"<image href=\"data:image/png;base64," + ImageEnBase64("png", {3, 2}) + "\"/>", false, "data:image/png", ""},
        {"<image href=\"data:image/jpeg;base64," + ImageEnBase64("jpeg", {3, 2}) + "\"/>", false, "data:image/jpeg", ""},
        // Bytes that are no picture, and an SVG inside the SVG: the renderer
        // would read the second with the FIFO it names.
        {"<image href=\"data:image/png;base64,AAAA\"/>", true, "<image", "AAAA"},
        {"<image href=\"data:image/svg+xml;base64,"
             + (Entete + "<image xlink:href=\"/tmp/tube\" width=\"4\" height=\"4\"/></svg>").toBase64() + "\"/>",
         true, "<image", "svg+xml"},
        {"<image href=\"data:image/png;base64," + ImageEnBase64("png", {3, 2}) + ";base64,AAAA\"/>", true, "<image",
         "data:"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.corps.toStdString());
        bool retire = !c.retire;
        const QByteArray sortie = SvgSansRessourceExterne(Entete + c.corps + "</svg>", &retire);
        EXPECT_EQ(retire, c.retire);
        EXPECT_TRUE(sortie.contains(c.garde)) << sortie.toStdString();
        if (*c.enleve) {
            EXPECT_FALSE(sortie.contains(c.enleve)) << sortie.toStdString();
        }
        EXPECT_TRUE(QSvgRenderer(sortie).isValid());
    }
}

// The renderer decodes every picture inside the SVG whole when it reads it:
// what they announce is told, so that a caller can bound it beforehand.
TEST(SvgSansRessourceExterne, TellsThePixelsOfThePicturesInside)
{
    const QByteArray svg = Entete + "<image href=\"data:image/png;base64," + ImageEnBase64("png", {3, 2}) +
                           "\"/><image href=\"data:image/bmp;base64," + ImageEnBase64("bmp", {10, 10}) +
                           "\"/><image href=\"/tmp/tube\"/></svg>";
    TDepassementSvg depassement = TDepassementSvg::Aucun;
    qint64 pixels = -1;
    const QByteArray sortie = SvgSansRessourceExterne(svg, TLimitesSvg{100, 10, 100}, depassement, nullptr, &pixels);
    EXPECT_EQ(depassement, TDepassementSvg::Aucun);
    EXPECT_EQ(pixels, 3 * 2 + 10 * 10);
    EXPECT_EQ(sortie.count("<image"), 3);
}

TEST(SvgSansRessourceExterne, DropsDeclarationsAndRefusesBrokenText)
{
    const QByteArray avecEntite = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [<!ENTITY e SYSTEM \"/etc/passwd\">]>\n"
                                  "<?xml-stylesheet href=\"/tmp/s.css\"?>" +
                                  Entete + "<text>&e;</text></svg>";
    bool retire = false;
    const QByteArray sortie = SvgSansRessourceExterne(avecEntite, &retire);
    EXPECT_TRUE(retire);
    EXPECT_FALSE(sortie.contains("passwd"));
    EXPECT_FALSE(sortie.contains("s.css"));

    EXPECT_TRUE(SvgSansRessourceExterne(Entete + "<rect").isEmpty());
    EXPECT_TRUE(SvgSansRessourceExterne(QByteArray()).isEmpty());
}

// Each bound stops the reading at the first element or character past it, and
// only there: a picture right at every bound is read whole.
TEST(SvgSansRessourceExterne, StopsAtTheFirstBoundPassed)
{
    const TLimitesSvg limites{10, 4, 20};
    const auto elements = [](int n) { return QByteArray("<g/>").repeated(n); };
    const auto imbriques = [](int n) {
        return QByteArray("<g>").repeated(n) + QByteArray("</g>").repeated(n);
    };
    struct Cas {
        const char* nom;
        QByteArray corps;
        TDepassementSvg attendu;
    };
    const Cas cas[] = {
        // The root is an element and a level of its own.
        {"9 éléments et la racine", elements(9), TDepassementSvg::Aucun},
        {"10 éléments et la racine", elements(10), TDepassementSvg::Elements},
        {"3 niveaux sous la racine", imbriques(3), TDepassementSvg::Aucun},
        {"4 niveaux sous la racine", imbriques(4), TDepassementSvg::Profondeur},
        {"4 niveaux l'un après l'autre", imbriques(3) + imbriques(3), TDepassementSvg::Aucun},
        {"20 caractères de texte", "<text>" + QByteArray(12, 'a') + "</text><text>" + QByteArray(8, 'b') + "</text>",
         TDepassementSvg::Aucun},
        {"21 caractères de texte", "<text>" + QByteArray(12, 'a') + "</text><text>" + QByteArray(9, 'b') + "</text>",
         TDepassementSvg::CaracteresTexte},
        {"texte d'une zone de texte", "<textArea>" + QByteArray(21, 'a') + "</textArea>",
         TDepassementSvg::CaracteresTexte},
        {"texte dans un tspan", "<text><tspan>" + QByteArray(21, 'a') + "</tspan></text>",
         TDepassementSvg::CaracteresTexte},
        // Characters outside texts are not drawn as glyphs.
        {"style et titre", "<style>" + QByteArray(100, 'a') + "</style><title>" + QByteArray(100, 'a') + "</title>",
         TDepassementSvg::Aucun},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TDepassementSvg d = TDepassementSvg::Elements;
        const QByteArray sortie = SvgSansRessourceExterne(Entete + c.corps + "</svg>", limites, d);
        EXPECT_EQ(d, c.attendu);
        EXPECT_EQ(sortie.isEmpty(), c.attendu != TDepassementSvg::Aucun) << sortie.toStdString();
    }
    // Without bounds, as before.
    EXPECT_FALSE(SvgSansRessourceExterne(Entete + imbriques(300) + "</svg>").isEmpty());
}

// A picture of a few hundred kilobytes is read a piece at a time: elements,
// attributes and texts that straddle two pieces come out whole, and a picture
// cut short anywhere is refused.
TEST(SvgSansRessourceExterne, ReadsALargePictureWholeAcrossItsPieces)
{
    QByteArray corps;
    for (int i = 0; i < 3000; ++i)
        corps += "<circle cx=\"" + QByteArray::number(i) + "\" cy=\"1\" r=\"0.5\" fill=\"#0000ff\"/>";
    corps += "<text>" + QByteArray(150000, 'W') + "</text><style><![CDATA[" + QByteArray(70000, 'c') + "]]></style>";
    for (int i = 0; i < 3000; ++i)
        corps += "<circle cx=\"" + QByteArray::number(i) + "\" cy=\"2\" r=\"0.5\" fill=\"#ff0000\"/>";
    const QByteArray svg = Entete + corps + "</svg>";
    ASSERT_GT(svg.size(), 4 * 64 * 1024);
    const QByteArray sortie = SvgSansRessourceExterne(svg);
    EXPECT_EQ(sortie.count("<circle"), 6000);
    EXPECT_EQ(sortie.count("cx=\"2999\""), 2);
    EXPECT_TRUE(sortie.contains(">" + QByteArray(150000, 'W') + "<"));
    EXPECT_TRUE(sortie.contains("<![CDATA[" + QByteArray(70000, 'c') + "]]>"));
    EXPECT_EQ(SvgSansRessourceExterne(sortie), sortie);
    EXPECT_TRUE(QSvgRenderer(sortie).isValid());
    for (const qsizetype coupe : {qsizetype(64 * 1024), qsizetype(64 * 1024 + 1), svg.size() / 2, svg.size() - 3})
        EXPECT_TRUE(SvgSansRessourceExterne(svg.left(coupe)).isEmpty()) << coupe;
}
