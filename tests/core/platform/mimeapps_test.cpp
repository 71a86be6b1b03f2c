/*
 * Checks ListeApplicationsAvecDefaut, which takes the bytes of a MIME application list, a type and
 * a desktop entry, and returns the bytes with that type's lines set in both the default and the
 * added sections. Each case is compared with its exact expected bytes, and then the result is fed
 * back in, which must return it unchanged.
 */
#include "core/platform/mimeapps.h"

#include <gtest/gtest.h>

namespace {

// One case: a trace name, the file's bytes before the call and the exact bytes expected after it.
struct CasListe {
    const char* Nom;
    const char* Avant;
    const char* Apres;
};

// Our type's lines set, every other byte kept: line ends, a last line
// without one, a type whose name another type's begins with, a section met
// twice, a second line of our type, keys written with blanks.
const CasListe Cas[] = {
    {"no file", "",
     "[Default Applications]\napplication/x-qorvela=q.desktop;\n\n[Added Associations]\napplication/x-qorvela=q.desktop;\n"},
    {"Windows line ends are the file's", "[Default Applications]\r\ntext/plain=e.desktop;\r\n",
     "[Default Applications]\r\ntext/plain=e.desktop;\r\napplication/x-qorvela=q.desktop;\r\n\r\n"
     "[Added Associations]\r\napplication/x-qorvela=q.desktop;\r\n"},
    {"last line without an end", "[Added Associations]\ntext/plain=e.desktop;",
     "[Added Associations]\ntext/plain=e.desktop;\napplication/x-qorvela=q.desktop;\n\n"
     "[Default Applications]\napplication/x-qorvela=q.desktop;\n"},
    {"another type that starts the same",
     "[Default Applications]\napplication/x-qorvela-bloc=b.desktop;\n\n[Added Associations]\n"
     "application/x-qorvela=q.desktop;\n",
     "[Default Applications]\napplication/x-qorvela-bloc=b.desktop;\napplication/x-qorvela=q.desktop;\n\n"
     "[Added Associations]\napplication/x-qorvela=q.desktop;\n"},
    {"a section twice and our line twice",
     "[Default Applications]\nx/y=a.desktop;\n[Added Associations]\n[Default Applications]\n"
     "application/x-qorvela = autre.desktop;\napplication/x-qorvela=encore.desktop;\n# fin\n",
     "[Default Applications]\nx/y=a.desktop;\n[Added Associations]\napplication/x-qorvela=q.desktop;\n"
     "[Default Applications]\napplication/x-qorvela=q.desktop;\n# fin\n"},
    {"our program already first", "[Added Associations]\napplication/x-qorvela=q.desktop;a.desktop;q.desktop;\n",
     "[Added Associations]\napplication/x-qorvela=q.desktop;a.desktop;\n\n"
     "[Default Applications]\napplication/x-qorvela=q.desktop;\n"},
};

// From the expected bytes: a missing section is appended after a blank line, in the file's own
// line ending. A later duplicate of our key is dropped and the first one is rewritten, even with
// blanks around '='. In the added section, our entry goes first and its repeat is removed, so
// "q;a;q;" becomes "q;a;".
TEST(ListeApplications, OnlyOurTypesLinesChange)
{
    for (const CasListe& c : Cas) {
        SCOPED_TRACE(c.Nom);
        const QByteArray apres = ListeApplicationsAvecDefaut(c.Avant, "application/x-qorvela", "q.desktop");
        EXPECT_EQ(apres, QByteArray(c.Apres));
        // Idempotence matters because the same edit can run on a list it already wrote.
        EXPECT_EQ(ListeApplicationsAvecDefaut(apres, "application/x-qorvela", "q.desktop"), apres)
            << "a second time changes nothing";
    }
}

} // namespace
