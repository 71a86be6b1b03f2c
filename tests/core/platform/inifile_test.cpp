/*
 * Exercises TCAOIniFile, a reader and writer of INI files whose section and key names match
 * without regard to case. Each test writes its own bytes into a temporary folder with
 * EcrireOctets, opens the file through a TCAOIniFile, and checks what it reads, how it converts
 * values and the exact bytes LireOctets finds afterwards. Many checks sit after a closing brace,
 * because the file is written once the object is destroyed. The tests also cover duplicate names,
 * escaped paths, the three encodings, and files that cannot be written or read, whose failures a
 * RecordingSink collects as messages.
 */
#include "core/platform/inifile.h"

#include "core/platform/textfile.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Copies the literal byte for byte, so the file holds exactly the bytes written in the test, with
// no conversion of its text.
QByteArray Ansi(const char* texte)
{
    return QByteArray(texte);
}

} // namespace

TEST(TCAOIniFile, ReadsSectionsAndKeysWithoutRegardToCase)
{
    TempDir dir;
    const QString f = dir.Chemin("a.ini");
    // The blanks around a key and its value are dropped, so "  Popup = 1 " reads back as "1", and
    // the blank line does not close the section.
    EcrireOctets(f, Ansi("[Preference]\r\n  Popup = 1 \r\nhint=0\r\n\r\n[proxy]\r\nIP=10.0.0.1\r\n"));
    TCAOIniFile ini(f);
    EXPECT_TRUE(ini.SectionExists("PREFERENCE"));
    EXPECT_TRUE(ini.SectionExists("Proxy"));
    EXPECT_FALSE(ini.SectionExists("Couleur"));
    EXPECT_EQ(ini.ReadString("preference", "POPUP", "x"), "1");
    EXPECT_TRUE(ini.ReadBool("Preference", "popup", false));
    EXPECT_FALSE(ini.ReadBool("Preference", "hint", true));
    EXPECT_EQ(ini.ReadString("Proxy", "ip", ""), "10.0.0.1");
    EXPECT_EQ(ini.ReadString("Proxy", "Port", "80"), "80");
    EXPECT_TRUE(ini.ValueExists("PROXY", "Ip"));
    EXPECT_FALSE(ini.ValueExists("Proxy", "Port"));
    // Names come back as the file spells them and in file order, not as they were asked for.
    EXPECT_EQ(ini.ReadSections(), QStringList({"Preference", "proxy"}));
    EXPECT_EQ(ini.ReadSection("preference"), QStringList({"Popup", "hint"}));
    // Reads alone never mark the file as changed, so it is not rewritten.
    EXPECT_FALSE(ini.Modified());
}

TEST(TCAOIniFile, ConvertsIntegersBooleansAndReals)
{
    struct Cas {
        const char* valeur;
        int entier;   // read with default -7
        bool booleen; // read with default true
        double reel;  // read with default 9.5
    };
    // "$FF" and "0x10" are hexadecimal for integers but refused as reals. "$FFFFFFFF" wraps to -1.
    // "99999999999" overflows an int and falls back to -7, yet reads as a real. Both "1.25" and
    // "1,25" read as 1.25. With the default true, only "0" reads false, so a row that fails as an
    // integer cannot tell a parsed true from the default.
    const Cas cas[] = {
        {"12", 12, true, 12},
        {"-3", -3, true, -3},
        {"0", 0, false, 0},
        {"$FF", 255, true, 9.5},
        {"0x10", 16, true, 9.5},
        {"$FFFFFFFF", -1, true, 9.5},
        {"oui", -7, true, 9.5},
        {"", -7, true, 9.5},
        {"12abc", -7, true, 9.5},
        {"99999999999", -7, true, 99999999999.0},
        {"1.25", -7, true, 1.25},
        {"1,25", -7, true, 1.25},
        {"nan", -7, true, 9.5},
    };
    TempDir dir;
    const QString f = dir.Chemin("v.ini");
    // The keys k0, k1, … follow the table order, one per CRLF line, so key i holds cas[i].
    QByteArray texte = "[V]\r\n";
    for (int i = 0; i < int(std::size(cas)); ++i)
        texte += "k" + QByteArray::number(i) + "=" + cas[i].valeur + "\r\n";
    EcrireOctets(f, texte);
    TCAOIniFile ini(f);
    for (int i = 0; i < int(std::size(cas)); ++i) {
        const QString cle = "k" + QString::number(i);
        SCOPED_TRACE(cas[i].valeur);
        EXPECT_EQ(ini.ReadInteger("V", cle, -7), cas[i].entier);
        EXPECT_EQ(ini.ReadBool("V", cle, true), cas[i].booleen);
        EXPECT_DOUBLE_EQ(ini.ReadFloat("V", cle, 9.5), cas[i].reel);
    }
}

TEST(TCAOIniFile, WritesBackOnlyWhenChangedAndKeepsWhatItDoesNotName)
{
    TempDir dir;
    const QString f = dir.Chemin("o.ini");
    const QByteArray avant = "; written by hand\r\n[Couleur]\r\nncolor0=12632256\r\nAutre=garde\r\n"
                             "; note in a section\r\n[Preference]\r\nhint=1\r\n";
    EcrireOctets(f, avant);
    { TCAOIniFile lecture(f); (void)lecture.ReadString("Couleur", "ncolor0", ""); }
    // An object that only read is destroyed without touching the file.
    EXPECT_EQ(LireOctets(f), avant) << "an unchanged file is not rewritten";

    {
        TCAOIniFile ini(f);
        ini.WriteInteger("COULEUR", "NColor0", 255);
        ini.WriteBool("Preference", "popup", false);
        ini.WriteFloat("Preference", "Sou_Kz", 1.1);
        ini.WriteString("Proxy", "IP", "proxy.example");
        EXPECT_TRUE(ini.Modified());
    }
    // The case of existing names wins: "COULEUR"/"NColor0" rewrites "ncolor0" inside "[Couleur]".
    // New keys go at the end of their section and new sections at the end of the file. Comments
    // and unnamed keys stay. A blank line now precedes every header after the first text and
    // follows the last section, false is written as 0, and 1.1 keeps its short form.
    EXPECT_EQ(LireOctets(f), QByteArray("; written by hand\r\n\r\n"
                                        "[Couleur]\r\nncolor0=255\r\nAutre=garde\r\n; note in a section\r\n\r\n"
                                        "[Preference]\r\nhint=1\r\npopup=0\r\nSou_Kz=1.1\r\n\r\n"
                                        "[Proxy]\r\nIP=proxy.example\r\n\r\n"));

    // Written again, the file reads back to the same bytes.
    const QByteArray une = LireOctets(f);
    { TCAOIniFile ini(f); ini.WriteString("Proxy", "IP", "autre"); ini.WriteString("Proxy", "IP", "proxy.example"); }
    // Changing a value and then setting it back gives the same bytes, so a second rewrite does not
    // drift.
    EXPECT_EQ(LireOctets(f), une);
}

TEST(TCAOIniFile, DuplicateSectionsAndKeysResolveToTheFirst)
{
    TempDir dir;
    const QString f = dir.Chemin("d.ini");
    EcrireOctets(f, "[A]\r\nk=1\r\nk=2\r\n[B]\r\nx=0\r\n[a]\r\nj=3\r\n");
    TCAOIniFile ini(f);
    // The first of the two "k" keys in "[A]" wins. The later "[a]" section is read as part of the
    // same section, so its "j" is found.
    EXPECT_EQ(ini.ReadInteger("A", "k", 0), 1);
    EXPECT_EQ(ini.ReadInteger("A", "j", 0), 3);
    EXPECT_EQ(ini.ReadSections(), QStringList({"A", "B"}));
    ini.WriteInteger("A", "K", 5);
    // The write replaced only the first "k". The list shows both sections merged in file order.
    EXPECT_EQ(ini.ReadSectionValues("A"), QStringList({"k=5", "k=2", "j=3"}));
    ini.DeleteKey("a", "k");
    // Deleting removes only the first "k", which uncovers the second, so the read now gives 2.
    EXPECT_EQ(ini.ReadInteger("A", "k", 0), 2);
    ini.EraseSection("b");
    EXPECT_FALSE(ini.SectionExists("B"));
    EXPECT_EQ(ini.ReadInteger("A", "j", 0), 3);
    ini.SetAutoSave(false);
}

TEST(TCAOIniFile, ValuesCannotBreakTheFileIntoLines)
{
    TempDir dir;
    const QString f = dir.Chemin("n.ini");
    {
        TCAOIniFile ini(f);
        // On reading back, "\r\n" became a single space, just as "\n" did, so "[Piege]" stays
        // inside the value rather than starting a section.
        ini.WriteString("S", "texte", "ligne1\r\nligne2\n[Piege]");
    }
    TCAOIniFile ini(f);
    EXPECT_FALSE(ini.SectionExists("Piege"));
    EXPECT_EQ(ini.ReadString("S", "texte", ""), "ligne1 ligne2 [Piege]");
}

// A path comes back whole, whatever its names hold: a line break, a tab,
// blanks at its ends, "%" and a name that looks like an escaped one; a plain
// path stays as it was written, readable on its line.
TEST(TCAOIniFile, PathsReadBackWhole)
{
    TempDir dir;
    const QString f = dir.Chemin("p.ini");
    const QString chemins[] = {
        QStringLiteral("/home/u/plans/alim.qv5"),
        QStringLiteral("/home/u/plans/ligne\nsuite.qv5"),
        QStringLiteral("/home/u/retour\r\nchariot/a.qv5"),
        QStringLiteral("/home/u/tab\tulation.qv5"),
        QStringLiteral(" /home/u/blanc au bout.qv5 "),
        QStringLiteral("/home/u/100%20pour%25cent.qv5"),
        QStringLiteral("file:///home/u/a.qv5"),
        QString::fromUtf8("/home/u/r\xc3\xa9sistance \xce\xa9\n.qv5"),
        QString(),
    };
    {
        TCAOIniFile ini(f);
        for (int i = 0; i < std::ssize(chemins); ++i)
            ini.WritePath("Fichier", QStringLiteral("c%1").arg(i), chemins[i]);
    }
    TCAOIniFile ini(f);
    // Line breaks inside paths did not split the file, so only one section exists.
    EXPECT_EQ(ini.ReadSections(), QStringList{"Fichier"}) << "no value broke the file into lines";
    for (int i = 0; i < std::ssize(chemins); ++i)
        EXPECT_EQ(ini.ReadPath("Fichier", QStringLiteral("c%1").arg(i), "?"), chemins[i]) << i;
    // A path with nothing to escape is stored as the plain text.
    EXPECT_EQ(ini.ReadString("Fichier", "c0", ""), chemins[0]);
    // A path that needs escaping is stored as a file URL with percent escapes, here %0A for the
    // line break.
    EXPECT_EQ(ini.ReadString("Fichier", "c1", ""), QStringLiteral("file:///home/u/plans/ligne%0Asuite.qv5"));
    // The default comes back only for an absent key. The empty path c8 round-trips as empty, not
    // "?".
    EXPECT_EQ(ini.ReadPath("Fichier", "absente", "defaut"), QStringLiteral("defaut"));
}

TEST(TCAOIniFile, EncodingFollowsTheFlagAndTheFile)
{
    TempDir dir;
    // ANSI: one byte per character of the code page.
    const QString ansi = dir.Chemin("ansi.ini");
    { TCAOIniFile ini(ansi); ini.WriteString("Divers", "Devise", "€"); }
    EXPECT_EQ(LireOctets(ansi), QByteArray("[Divers]\r\nDevise=\x80\r\n\r\n"));

    // Unicode flag: UTF-16 LE with its mark.
    const QString u16 = dir.Chemin("u16.ini");
    { TCAOIniFile ini(u16, true); ini.WriteString("Divers", "Devise", "€"); }
    EncodageTexte encodage = EncodageTexte::Ansi;
    QStringList lignes;
    // The last argument receives the encoding that was detected. Starting it at Ansi makes the
    // check prove that the call set it.
    ASSERT_TRUE(ChargerLignes(u16, lignes, nullptr, &encodage));
    EXPECT_EQ(encodage, EncodageTexte::Utf16LE);
    EXPECT_EQ(TCAOIniFile(u16, true).ReadString("Divers", "Devise", ""), "€");

    // A file with a UTF-8 mark keeps its encoding when written without the flag.
    const QString u8 = dir.Chemin("u8.ini");
    EcrireOctets(u8, "\xEF\xBB\xBF[A]\r\nnom=\xC3\xA9t\xC3\xA9\r\n");
    { TCAOIniFile ini(u8); EXPECT_EQ(ini.ReadString("A", "nom", ""), "été"); ini.WriteString("A", "x", "1"); }
    // The UTF-8 mark and the old bytes come first, and the new key follows them in the same
    // encoding.
    EXPECT_TRUE(LireOctets(u8).startsWith("\xEF\xBB\xBF[A]\r\nnom=\xC3\xA9t\xC3\xA9\r\n"));

    // A text the code page cannot hold is not turned into "?".
    const QString grec = dir.Chemin("grec.ini");
    { TCAOIniFile ini(grec); ini.WriteString("Dossier_CAO", "qv-schema", "/home/u/σχέδια/"); }
    // The Greek folder name reads back whole, even though the file was opened without the Unicode
    // flag.
    EXPECT_EQ(TCAOIniFile(grec).ReadString("Dossier_CAO", "qv-schema", ""), "/home/u/σχέδια/");
}

TEST(TCAOIniFile, ARefusedWriteKeepsTheOldFileAndIsReported)
{
    // Nobody, not even the administrator, may create a file in /proc.
    const QString f = "/proc/version";
    const QByteArray avant = LireOctets(f);
    RecordingSink sink;
    {
        TCAOIniFile ini(f);
        // /proc/version can be read, so the failure comes from the write alone.
        ASSERT_TRUE(ini.LectureReussie());
        ini.WriteInteger("A", "k", 2);
        QString erreur;
        // The write fails, the error names the file, and the object stays modified.
        EXPECT_FALSE(ini.UpdateFile(&erreur));
        EXPECT_TRUE(erreur.contains(f));
        // Because it is still modified, the destructor tries again, which gives the one sink
        // message checked below.
        EXPECT_TRUE(ini.Modified());
    }
    EXPECT_EQ(LireOctets(f), avant);
    ASSERT_EQ(sink.messages.size(), 1) << "the destructor's write fails too and says so";
    EXPECT_TRUE(sink.messages[0].texte.contains(f));
}

TEST(TCAOIniFile, AFileThatCannotBeReadIsNeverOverwritten)
{
    // A socket exists but cannot be opened, even by the administrator, in a
    // folder where a new file could replace it.
    TempDir dir;
    const QString f = dir.Chemin("secret.ini");
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un adresse {};
    adresse.sun_family = AF_UNIX;
    const QByteArray nom = QFile::encodeName(f);
    // sun_path must also hold the terminating NUL, which the zeroed adresse provides, hence the
    // strict less-than.
    ASSERT_LT(size_t(nom.size()), sizeof(adresse.sun_path));
    std::memcpy(adresse.sun_path, nom.constData(), size_t(nom.size()));
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse)), 0);
    RecordingSink sink;
    {
        TCAOIniFile ini(f);
        // The socket cannot be opened, so the read counts as failed and every read returns its
        // default.
        EXPECT_FALSE(ini.LectureReussie());
        EXPECT_EQ(ini.ReadInteger("A", "k", 9), 9);
        // Writing after a failed read must neither replace the socket nor stay silent. One message
        // is expected.
        ini.WriteInteger("B", "x", 1);
    }
    struct stat etat {};
    // lstat looks at the name itself, so the check sees what now lies at the path.
    ASSERT_EQ(::lstat(nom.constData(), &etat), 0);
    EXPECT_TRUE(S_ISSOCK(etat.st_mode)) << "the unreadable file was replaced";
    ::close(s);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.contains(f));
}

TEST(TCAOIniFile, AMissingFileStartsEmptyAndIsCreatedOnlyWhenWritten)
{
    TempDir dir;
    const QString f = dir.Chemin("neuf.ini");
    { TCAOIniFile ini(f); EXPECT_FALSE(ini.SectionExists("A")); EXPECT_TRUE(ini.LectureReussie()); }
    EXPECT_FALSE(QFileInfo::exists(f));
    { TCAOIniFile ini(f); ini.WriteString("A", "k", ""); }
    // An empty value still creates its section and a "k=" line.
    EXPECT_EQ(LireOctets(f), QByteArray("[A]\r\nk=\r\n\r\n"));
    TCAOIniFile ini(f);
    EXPECT_TRUE(ini.ValueExists("A", "k"));
    EXPECT_EQ(ini.ReadString("A", "k", "defaut"), "") << "a key present and empty is empty";
}
