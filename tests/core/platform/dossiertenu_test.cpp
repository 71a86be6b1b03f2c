/*
 * Checks where the program's folders are placed: a private folder in the user's cache when TMPDIR,
 * or a folder above it, could let another user swap names; otherwise the real TMPDIR. It also
 * checks that a DossierTenu made by CreerPrive keeps writing, listing and removing in the folder
 * it made, through its descriptor, after that folder's name is given to a link.
 */
#include "core/platform/dossiertenu.h"

#include "core/platform/dossierexecution.h"
#include "core/platform/dossiersession.h"
#include "support/environnement.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

// Where the temporary folder lies where another user could rename what the
// program makes there, the program's folders go into a private folder of the
// user's cache; elsewhere, into the temporary folder.
TEST(DossierTenu, TheRunsFolderLiesWhereNoOtherUserCanSwapIt)
{
    TempDir t;
    Environnement env;
    // The cache is pointed at the test's folder so that the private folder lands where its name
    // can be checked.
    env.Fixer("XDG_CACHE_HOME", QFile::encodeName(t.Chemin("cache")));
    // A droits of 0 means the case makes a link instead of a folder.
    struct Cas {
        const char* nom;
        const char* dossier;
        mode_t droits;
        bool prive;
    };
    const QList<Cas> cas{
        {"ouvert à tous sans sticky", "ouvert", 0777, true},
        {"ouvert au groupe", "groupe", 0770, true},
        {"ouvert à tous avec sticky", "sticky", 01777, false},
        {"à l'utilisateur seul", "seul", 0700, false},
        {"sous un dossier ouvert à tous", "ouvert2/dessous", 0700, true},
        {"par un lien vers un dossier ouvert", "lien", 0, true},
    };
    QDir().mkpath(t.Chemin("ouvert2/dessous"));
    // Only the parent is opened to all, so the 0700 folder under it is reachable by renaming the
    // parent's entries.
    ASSERT_EQ(::chmod(QFile::encodeName(t.Chemin("ouvert2")).constData(), 0777), 0);
    for (const Cas& c : cas) {
        const QString tmp = t.Chemin(c.dossier);
        // The link case points at "ouvert", which an earlier case made, so that case must come
        // before it in the list.
        if (c.droits != 0) {
            QDir().mkpath(tmp);
            ASSERT_EQ(::chmod(QFile::encodeName(tmp).constData(), c.droits), 0) << c.nom;
        } else
            ASSERT_TRUE(QFile::link(t.Chemin("ouvert"), tmp)) << c.nom;
        env.Fixer("TMPDIR", QFile::encodeName(tmp));
        QString raison;
        // raison is filled only when the private folder is chosen; it stays empty when TMPDIR is
        // used as it is.
        const QString sur = DossierTemporaireSur(&raison);
        // The resolved path, so that the link case and the folder cases compare with what the
        // choice returns.
        const QString reel = QFileInfo(tmp).canonicalFilePath();
        if (c.prive) {
            EXPECT_TRUE(sur.startsWith(t.Chemin("cache/qorvela-temporaire-"))) << c.nom << ": " << sur.toStdString();
            EXPECT_FALSE(raison.isEmpty()) << c.nom;
            // No group or other bit is set on the private folder.
            EXPECT_EQ(QFileInfo(sur).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
                                                      | QFile::WriteOther | QFile::ExeOther | QFile::ExeGroup),
                      QFile::Permissions())
                << c.nom;
        } else {
            EXPECT_EQ(sur, reel) << c.nom;
            EXPECT_EQ(raison, QString()) << c.nom;
        }
        // The run's folder follows, made anew in its place.
        DossierSession session("qorvela-");
        const QString chemin = session.Chemin();
        ASSERT_FALSE(chemin.isEmpty()) << c.nom;
        EXPECT_TRUE(chemin.startsWith((c.prive ? sur : reel) + "/qorvela-")) << c.nom << ": " << chemin.toStdString();
        // In the private cases nothing may be made in the shared folder.
        EXPECT_TRUE(QDir(reel).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty() || !c.prive)
            << c.nom << ": nothing in the shared folder";
    }
}

// A folder renamed away with a link put at its name: what is written, read,
// listed and removed through it reaches the folder made, never the other.
TEST(DossierTenu, WorksThroughItsDescriptorAfterASwap)
{
    TempDir t;
    QDir().mkpath(t.Chemin("autrui"));
    EcrireOctets(t.Chemin("autrui/leur.txt"), "leur");
    DossierTenu d;
    QString erreur;
    ASSERT_TRUE(DossierTenu::CreerPrive(t.Dossier(), "run-", d, erreur)) << erreur.toStdString();
    const QString nom = d.Chemin();
    // Intact holds while the name still leads to the folder that is held, and fails once a link
    // stands at the name.
    EXPECT_TRUE(d.Intact());
    ASSERT_TRUE(QDir().rename(nom, t.Chemin("deplace")));
    ASSERT_TRUE(QFile::link(t.Chemin("autrui"), nom));
    EXPECT_FALSE(d.Intact());
    // The write lands in the moved folder "deplace", not in "autrui" where the link at the name
    // leads.
    ASSERT_TRUE(d.EcrireFichier("a.txt", "a", erreur)) << erreur.toStdString();
    DossierTenu sous;
    ASSERT_TRUE(d.SousDossier("sous", true, sous, erreur)) << erreur.toStdString();
    ASSERT_TRUE(sous.EcrireFichier("b.txt", "b", erreur));
    EXPECT_EQ(LireOctets(t.Chemin("deplace/a.txt")), "a");
    EXPECT_EQ(LireOctets(t.Chemin("deplace/sous/b.txt")), "b");
    // The listing comes from the held folder, so the other folder's leur.txt is not in it.
    EXPECT_EQ(d.Entrees(), (QStringList{"a.txt", "sous"}));
    EXPECT_EQ(QDir(t.Chemin("autrui")).entryList(QDir::Files), QStringList{"leur.txt"});
    // A link inside is neither entered nor written through.
    ASSERT_TRUE(QFile::link(t.Chemin("autrui"), t.Chemin("deplace/lien")));
    ASSERT_TRUE(QFile::link(t.Chemin("autrui/leur.txt"), t.Chemin("deplace/lien.txt")));
    DossierTenu parLien;
    EXPECT_FALSE(d.SousDossier("lien", true, parLien, erreur));
    EXPECT_LT(d.OuvrirFichier("lien.txt", O_WRONLY | O_TRUNC), 0);
    // Type reports the link itself without following it.
    EXPECT_EQ(d.Type("lien"), unsigned(S_IFLNK));
    // Only a single plain name is taken: empty, dot entries and any name with a slash are refused
    // for folders and files alike.
    for (const char* refuse : {"", ".", "..", "../x", "a/b"}) {
        DossierTenu x;
        EXPECT_FALSE(d.SousDossier(refuse, true, x, erreur)) << refuse;
        EXPECT_FALSE(d.EcrireFichier(refuse, "x", erreur)) << refuse;
    }
    // Removal goes through the descriptor, so only the moved folder's contents go; the link at the
    // old name and its target stay.
    d.Detruire();
    EXPECT_EQ(LireOctets(t.Chemin("autrui/leur.txt")), "leur");
    EXPECT_TRUE(QFileInfo(nom).isSymLink()) << "the link at its name is not its to remove";
    EXPECT_TRUE(QDir(t.Chemin("deplace")).isEmpty()) << "emptied through its descriptor";
}
