#include "core/platform/systeminfo.h"

#include <gtest/gtest.h>

TEST(SystemInfo, DistributionNames)
{
    struct Cas {
        const char* texte;
        const char* nom;
        const char* version;
        const char* complet;
    };
    const Cas cas[] = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n",
         "Debian GNU/Linux", "12", "Debian GNU/Linux 12 (bookworm)"},
        {"NAME=Fedora\nVERSION_ID=40\n# comment\n", "Fedora", "40", "Fedora 40"},
        {"NAME='Arch Linux'\n", "Arch Linux", "", "Arch Linux"},
        {"PRETTY_NAME=\"Say \\\"hi\\\"\"\n", "Linux", "", "Say \"hi\""},
        {"", "Linux", "", "Linux"},
    };
    for (const Cas& c : cas) {
        const SystemRelease r = AnalyserOsRelease(c.texte);
        EXPECT_TRUE(r.lu);
        EXPECT_EQ(r.nom, c.nom) << c.texte;
        EXPECT_EQ(r.version, c.version) << c.texte;
        EXPECT_EQ(r.nomComplet, c.complet) << c.texte;
    }
}

TEST(SystemInfo, KernelVersions)
{
    struct Cas {
        const char* release;
        bool lu;
        int majeure, mineure, revision;
        const char* suite;
    };
    const Cas cas[] = {
        {"6.1.0-18-amd64", true, 6, 1, 0, "18-amd64"},
        {"5.15.146.1-microsoft-standard-WSL2", true, 5, 15, 146, "1-microsoft-standard-WSL2"},
        {"6.8", true, 6, 8, 0, ""},
        {"4.19.0+", true, 4, 19, 0, ""},
        {"linux", false, 0, 0, 0, ""},
    };
    for (const Cas& c : cas) {
        const KernelVersion k = AnalyserVersionNoyau(c.release);
        EXPECT_EQ(k.lu, c.lu) << c.release;
        EXPECT_EQ(k.majeure, c.majeure) << c.release;
        EXPECT_EQ(k.mineure, c.mineure) << c.release;
        EXPECT_EQ(k.revision, c.revision) << c.release;
        EXPECT_EQ(k.suite, c.suite) << c.release;
    }
}

TEST(SystemInfo, ProcessorNames)
{
    EXPECT_EQ(AnalyserNomProcesseur("processor\t: 0\nvendor_id\t: GenuineIntel\n"
                                    "model name\t: Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz\n"),
              "Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz");
    EXPECT_EQ(AnalyserNomProcesseur("processor\t: 0\nBogoMIPS\t: 48.00\nHardware\t: BCM2835\n"), "BCM2835");
    EXPECT_EQ(AnalyserNomProcesseur("Processor\t: ARMv7 Processor rev 4 (v7l)\nHardware\t: BCM2709\n"),
              "ARMv7 Processor rev 4 (v7l)");
    EXPECT_EQ(AnalyserNomProcesseur("processor\t: 0\nProcessor\t: ARMv6-compatible rev 7\n"), "ARMv6-compatible rev 7");
    EXPECT_EQ(AnalyserNomProcesseur("processor\t: 0\nprocessor\t: 1\n"), "");
    EXPECT_FALSE(ArchitectureSysteme().isEmpty());
}
