#include "core/platform/svgexterne.h"

#include <gtest/gtest.h>

#include <QSvgRenderer>

namespace {

const QByteArray Entete = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "width=\"40\" height=\"20\">";

} // namespace

TEST(SvgSansRessourceExterne, KeepsWhatIsInsideAndDropsWhatIsOutside)
{
    struct Cas {
        QByteArray corps;
        bool retire;
        const char* garde;
        const char* enleve;
    };
    const Cas cas[] = {
        {"<rect width=\"40\" height=\"20\" fill=\"red\"/>", false, "fill=\"red\"", ""},
        {"<image xlink:href=\"/tmp/tube\" width=\"4\" height=\"4\"/>", true, "<image", "/tmp/tube"},
        {"<image href=\"file:///dev/zero\"/>", true, "<image", "/dev/zero"},
        {"<image href=\"http://ailleurs/x.png\"/>", true, "<image", "ailleurs"},
        {"<defs><rect id=\"r\" width=\"4\" height=\"4\"/></defs><use xlink:href=\"#r\"/>", false, "#r", ""},
        {"<image href=\"data:image/png;base64,AAAA\"/>", false, "data:image/png", ""},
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
