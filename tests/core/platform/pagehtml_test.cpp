/*
 * Checks DecoderPageHTML, which turns a page's bytes and its Content-Type value into text. A UTF-8
 * byte order mark overrides even a declared charset and is dropped from the text. An unknown
 * charset name falls back to the undeclared rule. A <meta> counts only near the start.
 */
#include "core/platform/pagehtml.h"

#include <gtest/gtest.h>

// The charset a page declares is the one it is read in: the header's first,
// then its <meta>; without one, valid UTF-8 or else Windows-1252.
TEST(PageHTML, APageIsReadInTheCharsetItDeclares)
{
    // Latin-1 bytes of the expected sentence; a lone 0xE8 before 'r' is not valid UTF-8, so the
    // undeclared case must fall back.
    const QByteArray latin1 = "<p>Derni\xE8re mise \xE0 jour</p>";
    const QString attendu = QStringLiteral("<p>Dernière mise à jour</p>");
    const QByteArray metaLatin1 = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                  "charset=ISO-8859-1\"></head>";
    const QByteArray utf8 = attendu.toUtf8();
    // One case: a trace name, the body bytes, the Content-Type value (possibly empty) and the
    // exact text expected.
    const struct {
        const char* nom;
        QByteArray corps;
        QByteArray type;
        QString texte;
    } cas[] = {
        {"en-tête ISO-8859-1", latin1, "text/html; charset=ISO-8859-1", attendu},
        {"en-tête entre guillemets", latin1, "text/html;charset=\"iso-8859-1\"", attendu},
        {"en-tête latin1, Windows-1252 en plus", "\x80 \x9C", "text/html; charset=latin1", QStringLiteral("€ œ")},
        {"meta http-equiv", metaLatin1 + latin1, "text/html", QString::fromLatin1(metaLatin1) + attendu},
        {"meta charset", "<meta charset='windows-1252'>\x80", "", QStringLiteral("<meta charset='windows-1252'>€")},
        {"meta ISO-8859-15", "<META CHARSET=iso-8859-15>\xA4\xBD", "text/html",
         QStringLiteral("<META CHARSET=iso-8859-15>€œ")},
        {"l'en-tête avant la meta", "<meta charset=\"iso-8859-1\">" + utf8, "text/html; charset=utf-8",
         "<meta charset=\"iso-8859-1\">" + attendu},
        {"charset inconnu, UTF-8 valide", utf8, "text/html; charset=x-inconnu", attendu},
        {"rien de déclaré, UTF-8 valide", utf8, "", attendu},
        {"rien de déclaré, pas de l'UTF-8", latin1, "text/html", attendu},
        {"marque d'ordre UTF-8", "\xEF\xBB\xBF" + utf8, "text/html; charset=iso-8859-1", attendu},
        {"une meta trop loin ne compte pas", QByteArray(5000, ' ') + "<meta charset=utf-8>\xE8", "",
         QString(5000, QLatin1Char(' ')) + QStringLiteral("<meta charset=utf-8>è")},
    };
    // The last case puts its <meta> after 5000 spaces, so it is ignored and the invalid UTF-8 byte
    // after it is read by the fallback, giving è.
    for (const auto& c : cas)
        EXPECT_EQ(DecoderPageHTML(c.corps, c.type), c.texte) << c.nom;
}
