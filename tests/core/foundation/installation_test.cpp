#include "core/foundation/installation.h"

#include "support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

void Fichier(const QString& chemin, const QByteArray& contenu)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    EcrireOctets(chemin, contenu);
}

// What is shipped: two files and one in a sub-folder.
class Installation : public ::testing::Test {
protected:
    void SetUp() override
    {
        Fichier(source + "/normal.qm5", "modèle");
        Fichier(source + "/autre.qm5", "autre");
        Fichier(source + "/images/logo.png", "png");
        QFile::setPermissions(source + "/normal.qm5", QFileDevice::ReadOwner);
    }
    TempDir dir;
    const QString source = dir.Chemin("source");
};

} // namespace

TEST_F(Installation, FillsOnlyAMissingOrEmptyFolder)
{
    struct Cas {
        const char* nom;
        // Made before the install: nothing, an empty folder, a user's file, a file in place of the folder.
        enum { Rien, Vide, Utilisateur, FichierALaPlace } avant;
        int copies;
    };
    const Cas cas[] = {
        {"absent", Cas::Rien, 3},
        {"vide", Cas::Vide, 3},
        {"utilise", Cas::Utilisateur, 0},
        {"fichier", Cas::FichierALaPlace, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString cible = dir.Chemin(QString::fromLatin1("cibles/") + c.nom);
        if (c.avant == Cas::Vide)
            QDir().mkpath(cible);
        if (c.avant == Cas::Utilisateur)
            Fichier(cible + "/normal.qm5", "le mien");
        if (c.avant == Cas::FichierALaPlace)
            Fichier(cible, "un fichier");
        // The settings write folders with their separator, in either form.
        EXPECT_EQ(InstallerDossierDefaut(source, cible + "\\"), c.copies);
        if (c.copies > 0) {
            EXPECT_EQ(LireOctets(cible + "/normal.qm5"), "modèle");
            EXPECT_EQ(LireOctets(cible + "/images/logo.png"), "png");
            // A copy of a read-only resource can still be edited by its owner.
            EXPECT_TRUE(QFileInfo(cible + "/normal.qm5").permissions() & QFileDevice::WriteOwner);
            // Installed once: the second start finds the folder in use.
            EXPECT_EQ(InstallerDossierDefaut(source, cible), 0);
        }
    }
    // The user's file is never written over, and nothing is added beside it.
    EXPECT_EQ(LireOctets(dir.Chemin("cibles/utilise/normal.qm5")), "le mien");
    EXPECT_FALSE(QFileInfo::exists(dir.Chemin("cibles/utilise/autre.qm5")));
    EXPECT_TRUE(QFileInfo(dir.Chemin("cibles/fichier")).isFile());
}

TEST_F(Installation, NothingToDoOrNoWayToDoIt)
{
    EXPECT_EQ(InstallerDossierDefaut(source, QString()), 0);
    EXPECT_EQ(InstallerDossierDefaut(dir.Chemin("sans_source"), dir.Chemin("cible")), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.Chemin("cible")));
    // A folder that cannot be made under a file.
    Fichier(dir.Chemin("bloque"), "x");
    EXPECT_EQ(InstallerDossierDefaut(source, dir.Chemin("bloque/modeles")), -1);

    EXPECT_TRUE(CreerDossierManquant(QString()));
    EXPECT_TRUE(CreerDossierManquant(dir.Chemin("schemas/projets") + "\\"));
    EXPECT_TRUE(QFileInfo(dir.Chemin("schemas/projets")).isDir());
    EXPECT_TRUE(CreerDossierManquant(dir.Chemin("schemas/projets")));
    EXPECT_FALSE(CreerDossierManquant(dir.Chemin("bloque/schemas")));
}

// A folder of the settings written as a relative name gets nothing: the files
// would land in whatever folder the program was started from.
TEST_F(Installation, RelativeFoldersAreLeftAlone)
{
    const QString courant = dir.Chemin("courant");
    ASSERT_TRUE(QDir().mkpath(courant));
    const QString avant = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(courant));
    EXPECT_EQ(InstallerDossierDefaut(source, "modeles/"), 0);
    EXPECT_EQ(InstallerDossierDefaut(source, "modeles\\"), 0);
    EXPECT_FALSE(CreerDossierManquant("schemas/"));
    EXPECT_FALSE(DossierInstallable("modeles/"));
    EXPECT_TRUE(DossierInstallable(dir.Chemin("modeles") + "/"));
    QDir::setCurrent(avant);
    EXPECT_TRUE(QDir(courant).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}
