/*
 * Tests the zip archive module: writing an archive from files on disk under chosen entry names,
 * listing its names, and extracting it into a target folder, with checks on names, links, size and
 * damage made before anything is written. EcrireArchiveBrute builds archives straight through
 * libzip, so the reader can be fed entries the writer refuses to produce. The failure cases check
 * both the returned error text and that no archive, target folder or scratch folder is left
 * behind.
 */
#include "core/platform/archivezip.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace {

// An archive written with libzip directly, so that names our writer would
// never produce can be tried.
void EcrireArchiveBrute(const QString& archive, const QList<QPair<QByteArray, QByteArray>>& entrees,
                        bool dernierEnLien = false)
{
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(z, nullptr);
    for (qsizetype i = 0; i < entrees.size(); ++i) {
        const QByteArray& donnees = entrees[i].second;
        // The last argument 0 leaves the buffer to the caller. libzip reads it only at zip_close,
        // so each QByteArray in entrees must outlive this function, which it does as the caller's
        // argument.
        zip_source_t* s = zip_source_buffer(z, donnees.constData(), static_cast<zip_uint64_t>(donnees.size()), 0);
        const zip_int64_t idx = zip_file_add(z, entrees[i].first.constData(), s, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(idx, 0);
        // 0120777 is the Unix mode of a symbolic link with 0777 permissions. Unix external
        // attributes keep the mode in the upper 16 bits, so the entry's bytes would become the
        // link's target when extracted.
        if (dernierEnLien && i == entrees.size() - 1)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                             (0120777u) << 16);
    }
    // zip_close is where libzip compresses the buffers and writes the file, so write errors only
    // show up here.
    ASSERT_EQ(zip_close(z), 0);
}

} // namespace

TEST(ArchiveZip, EntriesKeepTheirNamesAndComeBackWhole)
{
    TempDir t;
    // CRLF line ends and a non-ASCII letter check that bytes come back unchanged, with no text
    // conversion.
    EcrireOctets(t.Chemin("plan.qv5"), "schéma\r\nligne 2\r\n");
    EcrireOctets(t.Chemin("logo été.png"), QByteArray(70000, 'x'));
    const QString archive = t.Chemin("plan.zip");
    QString erreur;
    ASSERT_TRUE(EcrireArchiveZip(archive,
                                 {{t.Chemin("plan.qv5"), "plan.qv5"}, {t.Chemin("logo été.png"), "logo été.png"}},
                                 erreur))
        << erreur.toStdString();
    QStringList noms;
    ASSERT_TRUE(LireNomsArchiveZip(archive, noms, erreur));
    // Names come back in the order given and with their accented UTF-8 letters intact.
    EXPECT_EQ(noms, (QStringList{"plan.qv5", "logo été.png"}));
    // Deflate makes the repeated bytes small.
    EXPECT_LT(QFileInfo(archive).size(), 5000);
    ASSERT_TRUE(ExtraireArchiveZip(archive, t.Chemin("sortie"), erreur)) << erreur.toStdString();
    EXPECT_EQ(LireOctets(t.Chemin("sortie/plan.qv5")), QByteArray("schéma\r\nligne 2\r\n"));
    EXPECT_EQ(LireOctets(t.Chemin("sortie/logo été.png")), QByteArray(70000, 'x'));
}

TEST(ArchiveZip, AMissingFileLeavesNoArchive)
{
    TempDir t;
    QString erreur;
    EXPECT_FALSE(EcrireArchiveZip(t.Chemin("a.zip"), {{t.Chemin("absent.qv5"), "absent.qv5"}}, erreur));
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(t.Chemin("a.zip")));
}

// Refused names: a parent step, an absolute path, a drive letter, backslash separators, and the
// empty name.
TEST(ArchiveZip, UnsafeNamesAreRefused)
{
    for (const char* nom : {"../x", "a/../../x", "/etc/x", "c:/x", "a\\..\\x", ""})
        EXPECT_FALSE(NomEntreeZipSur(QString::fromUtf8(nom))) << nom;
    // "a..b/c" passes, so only a whole ".." component is refused, not two dots inside a name. "a/"
    // is a folder entry.
    for (const char* nom : {"sym_electronique/r.xsy", "a/", "a..b/c"})
        EXPECT_TRUE(NomEntreeZipSur(QString::fromUtf8(nom))) << nom;
}

TEST(ArchiveZip, AnArchiveWithAnUnsafeEntryWritesNothing)
{
    struct Cas {
        QByteArray nom;
        bool lien;
    };
    // The unsafe entry comes second, after a harmless one.
    for (const Cas& c : {Cas{"../x", false}, Cas{"/tmp/x", false}, Cas{"lib/lien", true}}) {
        TempDir t;
        const QString archive = t.Chemin("lib.zip");
        EcrireArchiveBrute(archive, {{"lib/a.xsy", "a"}, {c.nom, "/etc/passwd"}}, c.lien);
        QString erreur;
        EXPECT_FALSE(ExtraireArchiveZip(archive, t.Chemin("cible"), erreur)) << c.nom.constData();
        EXPECT_FALSE(erreur.isEmpty());
        // Even the harmless first entry is absent, so every entry is checked before any is
        // written.
        EXPECT_FALSE(QFileInfo::exists(t.Chemin("cible/lib/a.xsy")));
        EXPECT_FALSE(QFileInfo::exists(t.Chemin("x")));
    }
}

TEST(ArchiveZip, ABrokenArchiveIsNotRead)
{
    TempDir t;
    const QString archive = t.Chemin("lib.zip");
    EcrireArchiveBrute(archive, {{"lib/a.xsy", QByteArray(5000, 'a')}});
    QByteArray octets = LireOctets(archive);
    // Cutting the file in half drops the central directory at its end, so listing fails as well as
    // extraction.
    EcrireOctets(archive, octets.left(octets.size() / 2));
    QStringList noms;
    QString erreur;
    EXPECT_FALSE(LireNomsArchiveZip(archive, noms, erreur));
    EXPECT_FALSE(ExtraireArchiveZip(archive, t.Chemin("cible"), erreur));
    EXPECT_FALSE(erreur.isEmpty());
}

TEST(ArchiveZip, ProgressCountsEveryEntry)
{
    TempDir t;
    const QString archive = t.Chemin("lib.zip");
    // The folder entry "lib/" counts as a step too, so n is 3 and k runs from 1 to 3.
    EcrireArchiveBrute(archive, {{"lib/", ""}, {"lib/a.xsy", "a"}, {"lib/b.xsy", "b"}});
    QList<QPair<int, int>> pas;
    QString erreur;
    ASSERT_TRUE(ExtraireArchiveZip(archive, t.Chemin("cible"), erreur, [&](int k, int n) { pas << qMakePair(k, n); }));
    EXPECT_EQ(pas, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_TRUE(QFileInfo(t.Chemin("cible/lib/b.xsy")).isFile());
}

// The room an archive takes is bounded before anything is written, counted in
// disk blocks so that many tiny entries weigh as much as one large one.
TEST(ArchiveZip, AnArchiveBeyondItsBoundWritesNothing)
{
    TempDir t;
    const qint64 max = 64 * 1024;
    QList<QPair<QByteArray, QByteArray>> minuscules;
    for (int i = 0; i < 20; ++i)
        minuscules << qMakePair(QByteArray("lib/") + QByteArray::number(i) + ".xsy", QByteArray("x"));
    struct Cas {
        const char* nom;
        QList<QPair<QByteArray, QByteArray>> entrees;
        qint64 taille;
    };
    // Sizes are rounded up to 4096-byte blocks. 100000 bytes take 25 blocks (102400 bytes). Twenty
    // one-byte entries take 20 blocks (81920 bytes). Both exceed the 65536 bound.
    const QList<Cas> cas{
        {"une grande entrée", {{"lib/a.xsy", QByteArray(100000, '0')}}, 25 * 4096},
        {"vingt entrées d'un octet", minuscules, 20 * 4096},
    };
    for (const Cas& c : cas) {
        const QString archive = t.Chemin("lib.zip");
        EcrireArchiveBrute(archive, c.entrees);
        EXPECT_LT(QFileInfo(archive).size(), 5000) << c.nom;
        qint64 taille = 0;
        QString erreur;
        ASSERT_TRUE(TailleExtraiteArchiveZip(archive, taille, erreur)) << c.nom;
        EXPECT_EQ(taille, c.taille) << c.nom;
        EXPECT_FALSE(ExtraireArchiveZip(archive, t.Chemin("cible"), erreur, {}, max)) << c.nom;
        EXPECT_EQ(erreur, "Archive trop volumineuse une fois décompressée ( plus de 65536 octets )") << c.nom;
        // QDir::Hidden is included so that a hidden scratch folder would also be caught.
        EXPECT_EQ(QDir(t.Dossier()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"lib.zip"})
            << c.nom;
        // Within the bound it comes out whole.
        ASSERT_TRUE(ExtraireArchiveZip(archive, t.Chemin("cible"), erreur, {}, c.taille)) << erreur.toStdString();
        EXPECT_TRUE(QFileInfo(t.Chemin("cible/lib")).isDir()) << c.nom;
        // The target must be gone before the next case, because extraction refuses a folder that
        // already exists.
        ASSERT_TRUE(QDir(t.Chemin("cible")).removeRecursively());
    }
    // Large bounds are shown in Mo: 536870912 bytes reads as 512 Mo.
    EXPECT_EQ(TexteArchiveTropVolumineuse(512 * 1024 * 1024),
              "Archive trop volumineuse une fois décompressée ( plus de 512 Mo )");
}

// Entries go into a scratch folder that takes the target's name at the end:
// a failure halfway leaves neither the target nor the scratch folder, and a
// folder already there is not written into.
TEST(ArchiveZip, ExtractionIsOneRenameAtTheEnd)
{
    TempDir t;
    const QString archive = t.Chemin("lib.zip");
    // "a" is a file, so the folder "a/" of the second entry cannot be made.
    EcrireArchiveBrute(archive, {{"lib/r.xsy", "r"}, {"a", "fichier"}, {"a/b.xsy", "b"}});
    QString erreur;
    EXPECT_FALSE(ExtraireArchiveZip(archive, t.Chemin("cible"), erreur));
    EXPECT_FALSE(erreur.isEmpty());
    // Neither the target nor any hidden scratch folder remains after the failed rename path.
    EXPECT_EQ(QDir(t.Dossier()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"lib.zip"});

    EcrireArchiveBrute(archive, {{"lib/r.xsy", "r"}});
    // An existing target is refused outright; its file is kept and nothing from the archive is
    // added.
    QDir().mkpath(t.Chemin("cible"));
    EcrireOctets(t.Chemin("cible/garde.txt"), "garde");
    EXPECT_FALSE(ExtraireArchiveZip(archive, t.Chemin("cible"), erreur));
    EXPECT_EQ(QDir(t.Chemin("cible")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"garde.txt"});
}

TEST(ArchiveZip, TwoEntriesOfOneNameAreRefused)
{
    TempDir t;
    EcrireOctets(t.Chemin("a.png"), "a");
    EcrireOctets(t.Chemin("b.png"), "b");
    QString erreur;
    // Two different files under one entry name fail, and no partial x.zip is left.
    EXPECT_FALSE(
        EcrireArchiveZip(t.Chemin("x.zip"), {{t.Chemin("a.png"), "logo.png"}, {t.Chemin("b.png"), "logo.png"}}, erreur));
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(t.Chemin("x.zip")));
}
