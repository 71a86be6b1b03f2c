/*
 * Checks TFileSearch against a temporary tree built afresh for each test. A search is set up
 * through SetSearchFile or SetSearchFiles and RecurseSubFolders, then run to its end by Start. It
 * reports through OnChangeFolder, OnFileFind and OnFinish, while FilesFound collects full paths.
 * The tests pin the order of visits, mask matching that ignores case, parts separated by ";", the
 * Stop flag read during a search, and a search ending on a link that loops back.
 */
#include "core/platform/filesearch.h"

#include "support/tempdir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class Recherche : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Entries ending in "/" are made as empty folders only. Every other entry gets a single
        // byte, which is why each found file reports Size 1.
        for (const char* f : {"a.xsy", "B.XSY", "c.txt", "LISEZMOI", "z.xsy", "sub/d.xsy", "sub/deep/e.xsy",
                              ".cache/f.xsy", "vide/"}) {
            const QString chemin = racine + f;
            QDir().mkpath(QFileInfo(chemin).absolutePath());
            if (!chemin.endsWith('/'))
                EcrireOctets(chemin, "x");
        }
    }
    // Strips the temporary root so the expectations do not depend on where TempDir was made. Paths
    // outside the root pass through unchanged.
    QStringList Relatifs(const QStringList& chemins) const
    {
        QStringList r;
        for (const QString& c : chemins)
            r.append(c.startsWith(racine) ? c.mid(racine.size()) : c);
        return r;
    }
    TempDir dir;
    // racine is built from dir, so dir must stay declared above it for member initialization
    // order.
    const QString racine = dir.Dossier() + "/";
};

} // namespace

TEST_F(Recherche, FindsFilesDepthFirstInNameOrder)
{
    TFileSearch s;
    QStringList dossiers;
    QStringList trouves;
    bool fin = false;
    s.OnChangeFolder = [&](const QString& d, const TSearchRec&) { dossiers.append(d); };
    s.OnFileFind = [&](const QString& d, const TSearchRec& r) {
        trouves.append(d + r.Name);
        EXPECT_FALSE(r.Dossier);
        EXPECT_EQ(r.Size, 1);
    };
    s.OnFinish = [&] {
        fin = true;
        EXPECT_TRUE(s.Searching());
    };
    s.SetSearchFile(racine + "*.xsy");
    s.Start();
    // A folder's files come before its subfolders. Names sort without regard to case (B.XSY falls
    // between a and z), and the hidden .cache is searched too.
    const QStringList attendus = {"a.xsy", "B.XSY", "z.xsy", ".cache/f.xsy", "sub/d.xsy", "sub/deep/e.xsy"};
    EXPECT_EQ(Relatifs(s.FilesFound()), attendus);
    EXPECT_EQ(Relatifs(trouves), attendus);
    // The root shows as "" once stripped, and the empty folder vide/ is still entered.
    EXPECT_EQ(Relatifs(dossiers), QStringList({"", ".cache/", "sub/", "sub/deep/", "vide/"}));
    EXPECT_TRUE(fin);
    EXPECT_FALSE(s.Searching());

    s.RecurseSubFolders = false;
    s.Start();
    EXPECT_EQ(Relatifs(s.FilesFound()), QStringList({"a.xsy", "B.XSY", "z.xsy"})) << "the list starts empty";
}

TEST_F(Recherche, SeveralPartsAndMasks)
{
    TFileSearch s;
    s.RecurseSubFolders = false;
    s.SetSearchFile(racine + "*.xsy;*.txt");
    s.Start();
    EXPECT_EQ(Relatifs(s.FilesFound()), QStringList({"a.xsy", "B.XSY", "z.xsy", "c.txt"}));

    // A later part is relative to the previous part's folder.
    s.SetSearchFile(racine + "c.*;sub/*.xsy;deep/e.*");
    s.Start();
    EXPECT_EQ(Relatifs(s.FilesFound()), QStringList({"c.txt", "sub/d.xsy", "sub/deep/e.xsy"}));

    // "*.*" is every entry, with or without a dot.
    s.SetSearchFile(racine + "*.*");
    s.Start();
    // With "*.*" folders are returned as entries too, and ".cache" sorts first.
    EXPECT_EQ(Relatifs(s.FilesFound()),
              QStringList({".cache", "a.xsy", "B.XSY", "c.txt", "LISEZMOI", "sub", "vide", "z.xsy"}));

    // Stored names may use "\".
    s.RecurseSubFolders = true;
    s.SetSearchFile(racine + "sub\\*.XSY");
    s.Start();
    EXPECT_EQ(Relatifs(s.FilesFound()), QStringList({"sub/d.xsy", "sub/deep/e.xsy"}));

    // Names holding ";" are passed as a list.
    QDir().mkpath(racine + "a;b");
    EcrireOctets(racine + "a;b/g.xsy", "x");
    s.SetSearchFiles({racine + "a;b/*.xsy"});
    s.Start();
    EXPECT_EQ(Relatifs(s.FilesFound()), QStringList({"a;b/g.xsy"}));
    // SearchFile keeps at most 255 characters, so 300 become 255.
    s.SetSearchFile(QString(300, 'x'));
    EXPECT_EQ(s.SearchFile().size(), 255);
}

TEST_F(Recherche, StopEndsTheSearchAtTheNextEntry)
{
    TFileSearch s;
    int fins = 0;
    s.OnFileFind = [&](const QString&, const TSearchRec&) {
        // Stop is set while the first file is handled. B.XSY is still recorded before the search
        // ends, and OnFinish still runs exactly once.
        if (s.FilesFound().size() == 1)
            s.Stop = true;
    };
    s.OnFinish = [&] { ++fins; };
    s.SetSearchFile(racine + "*.xsy;*.txt");
    s.Start();
    EXPECT_EQ(Relatifs(s.FilesFound()), QStringList({"a.xsy", "B.XSY"}));
    EXPECT_EQ(fins, 1);
    s.OnFileFind = nullptr;
    s.Start();
    EXPECT_FALSE(s.Stop) << "a new search clears the stop";
    // 7 is the six .xsy files plus c.txt.
    EXPECT_EQ(s.FilesFound().size(), 7);
}

TEST_F(Recherche, ALinkBackToAFolderAboveEnds)
{
    // retour links sub/deep back to the root, so following it would revisit the tree without end.
    // e.xsy must come out once.
    ASSERT_TRUE(QFile::link(racine, racine + "sub/deep/retour"));
    TFileSearch s;
    s.SetSearchFile(racine + "e.xsy");
    s.Start();
    EXPECT_EQ(Relatifs(s.FilesFound()), QStringList({"sub/deep/e.xsy"}));
}
