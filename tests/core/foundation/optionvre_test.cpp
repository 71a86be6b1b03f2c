/*
 * Checks that TOptionVRE's six fields are written to the [Preference] section of an ini file as
 * vre1 to vre6 and read back unchanged. It also checks how reading handles an empty file, missing
 * keys and out-of-range or non-numeric values, and that InitOptionVRE yields the default.
 */
#include "core/foundation/optionvre.h"

#include "core/platform/inifile.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

TEST(OptionVRE, KeptInTheOptionsFile)
{
    TempDir dir;
    const QString f = dir.Chemin("o.ini");
    const TOptionVRE ecrit{2, true, false, true, true, false};
    {
        // Scoped so this ini object is destroyed before the file's bytes are read back.
        TCAOIniFile ini(f);
        EcrireOptionVRE(ini, ecrit);
    }
    EXPECT_EQ(LireOctets(f), QByteArray("[Preference]\r\nvre1=2\r\nvre2=1\r\nvre3=0\r\nvre4=1\r\nvre5=1\r\nvre6=0\r\n\r\n"));
    // Every field starts opposite to ecrit, so the equality proves each one was read.
    TOptionVRE lu{1, false, true, false, false, true};
    TCAOIniFile ini(f);
    LireOptionVRE(ini, lu);
    EXPECT_EQ(lu, ecrit);

    struct Cas {
        const char* contenu;
        TOptionVRE attendu;
    };
    const Cas cas[] = {
        {"", TOptionVRE{}},
        {"[Preference]\nvre1=1\nvre6=1\n", TOptionVRE{1, false, false, false, false, true}},
        {"[Preference]\nvre1=7\nvre2=x\n", TOptionVRE{}},
        {"[Preference]\nvre1=-1\nvre3=5\n", TOptionVRE{0, false, true, false, false, false}},
    };
    for (const Cas& c : cas) {
        EcrireOctets(f, c.contenu);
        TCAOIniFile lecture(f);
        // Every field starts non-default, so an expected default shows the reader overwrote it:
        // vre1=-1 and vre1=7 both come back 0, and vre3=5 comes back true.
        TOptionVRE o{2, true, true, true, true, true};
        LireOptionVRE(lecture, o);
        EXPECT_EQ(o, c.attendu) << c.contenu;
    }
    TOptionVRE o{2, true, true, true, true, true};
    InitOptionVRE(o);
    EXPECT_EQ(o, TOptionVRE{});
}
