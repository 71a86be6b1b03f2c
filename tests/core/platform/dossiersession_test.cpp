#include "core/platform/dossiersession.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The folder goes with everything in it, and only it: what its links point
// to stays, and a folder put at its name in its place is not taken.
TEST(DossierSession, GoesWholeWithoutFollowingLinks)
{
    TempDir t;
    QDir().mkpath(t.Chemin("dehors/garde"));
    EcrireOctets(t.Chemin("dehors/garde/a.txt"), "a");
    EcrireOctets(t.Chemin("dehors/b.txt"), "b");
    QString chemin;
    {
        DossierSession s("qorvela-", t.Dossier());
        chemin = s.Chemin();
        ASSERT_FALSE(chemin.isEmpty());
        EXPECT_TRUE(chemin.endsWith('/'));
        EXPECT_EQ(s.Chemin(), chemin) << "one folder for the run";
        EXPECT_EQ(QFileInfo(chemin).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                  QFile::Permissions());
        QDir().mkpath(chemin + "support/profond/encore");
        EcrireOctets(chemin + "support/profond/encore/c.ini", "c");
        EcrireOctets(chemin + "plan.zip", "zip");
        ASSERT_TRUE(QFile::link(t.Chemin("dehors/garde"), chemin + "lien_dossier"));
        ASSERT_TRUE(QFile::link(t.Chemin("dehors/b.txt"), chemin + "support/lien_fichier"));
    }
    EXPECT_FALSE(QFileInfo::exists(chemin));
    EXPECT_FALSE(QFileInfo(chemin).isSymLink());
    EXPECT_EQ(LireOctets(t.Chemin("dehors/garde/a.txt")), "a");
    EXPECT_EQ(LireOctets(t.Chemin("dehors/b.txt")), "b");

    // Swapped for another folder: a new one is made, and the other one stays.
    DossierSession s("qorvela-", t.Dossier());
    const QString premier = s.Chemin();
    ASSERT_TRUE(QDir().rename(premier, t.Chemin("deplace")));
    ASSERT_TRUE(QDir().mkpath(premier));
    EcrireOctets(premier + "autre.txt", "autre");
    const QString second = s.Chemin();
    EXPECT_NE(second, premier);
    EXPECT_TRUE(QFileInfo(second).isDir());
    s.Supprimer();
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_EQ(LireOctets(premier + "autre.txt"), "autre");
    const QString troisieme = s.Chemin();
    EXPECT_TRUE(QFileInfo(troisieme).isDir()) << "made again after its removal";
}
