// Names from outside shown with the characters that turn text around, and
// the controls, in sight by their codes; everything else as it is.

#include "core/platform/textemontre.h"

#include "tests/support/entreeshostiles.h"

#include <gtest/gtest.h>

namespace {

TEST(TexteMontre, HiddenCharactersShowByTheirCodes)
{
    const struct {
        const char* nom;
        QString texte;
        QString nom_montre;   // without lines kept
        QString lignes;       // with line breaks kept
    } cas[] = {
        {"plain", QStringLiteral("plan & schéma.qv5"), QStringLiteral("plan & schéma.qv5"),
         QStringLiteral("plan & schéma.qv5")},
        {"right-to-left override", QStringLiteral("abc\u202Egnp.qv5"), QStringLiteral("abc<U+202E>gnp.qv5"),
         QStringLiteral("abc<U+202E>gnp.qv5")},
        {"embeddings and pop", QStringLiteral("\u202A\u202B\u202Cx\u202D"),
         QStringLiteral("<U+202A><U+202B><U+202C>x<U+202D>"), QStringLiteral("<U+202A><U+202B><U+202C>x<U+202D>")},
        {"isolates", QStringLiteral("\u2066a\u2067b\u2068c\u2069"), QStringLiteral("<U+2066>a<U+2067>b<U+2068>c<U+2069>"),
         QStringLiteral("<U+2066>a<U+2067>b<U+2068>c<U+2069>")},
        {"marks", QStringLiteral("a\u200Eb\u200Fc\u061Cd"), QStringLiteral("a<U+200E>b<U+200F>c<U+061C>d"),
         QStringLiteral("a<U+200E>b<U+200F>c<U+061C>d")},
        {"separators", QStringLiteral("a\u2028b\u2029"), QStringLiteral("a<U+2028>b<U+2029>"),
         QStringLiteral("a<U+2028>b<U+2029>")},
        {"lines", QStringLiteral("a\r\nb\tc"), QStringLiteral("a<U+000D><U+000A>b<U+0009>c"),
         QStringLiteral("a\r\nb\tc")},
        {"controls", QStringLiteral("\u001B]0;x\u0007\u007F\u0085"), QStringLiteral("<U+001B>]0;x<U+0007><U+007F><U+0085>"),
         QStringLiteral("<U+001B>]0;x<U+0007><U+007F><U+0085>")},
        {"nul", QString(QChar(u'\0')), QStringLiteral("<U+0000>"), QStringLiteral("<U+0000>")},
        {"letters of every script", QStringLiteral("Ωמשה\U0001F50C"), QStringLiteral("Ωמשה\U0001F50C"),
         QStringLiteral("Ωמשה\U0001F50C")},
        {"empty", QString(), QString(), QString()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(TexteMontre(c.texte), c.nom_montre);
        EXPECT_EQ(TexteMontre(c.texte, TLignesMontrees::Oui), c.lignes);
    }
    // In a page, the code is written as text, not as a tag.
    EXPECT_EQ(TexteMontre(QStringLiteral("<b>abc\u202Egnp</b>"), TLignesMontrees::Non, true),
              QStringLiteral("<b>abc&lt;U+202E&gt;gnp</b>"));
}

// Whatever an outsider writes, what shows holds none of those characters,
// and a text without them is left as it is.
TEST(TexteMontre, NoHostileTextKeepsAHiddenCharacter)
{
    for (const EntreeHostile& e : EntreesHostiles()) {
        SCOPED_TRACE(e.nom);
        const QString montre = TexteMontre(e.texte);
        bool cache = false;
        for (const QChar c : e.texte)
            cache = cache || CaractereCacheNom(c.unicode());
        for (const QChar c : montre)
            EXPECT_FALSE(CaractereCacheNom(c.unicode())) << int(c.unicode());
        if (!cache) {
            EXPECT_EQ(montre, e.texte);
        }
    }
}

} // namespace
