/*
 * Tests the support-information features against the sandboxed folders of the DossiersTest
 * fixture. LireInfoTechnique takes a snapshot, and LignesInfoSupport and LignesInfoMemo turn that
 * snapshot into text lines. FichiersSupport picks the files to send, and CreerArchiveSupport zips
 * them into the folder given by DossierArchiveSupport. Each test writes files under Chemin paths
 * before making its calls, so every result depends on what exists on disk at that moment. The
 * archive is read back with the zip helpers to check its entry names and the content of each
 * entry.
 */
#include "core/foundation/infosupport.h"

#include "dossiers_fixture.h"
#include "core/foundation/envoimail.h"
#include "core/platform/archivezip.h"
#include "core/platform/fileassociation.h"
#include "support/environnement.h"
#include "support/recordingsink.h"

#include <QFileInfo>

#include <functional>

namespace {

class InfoSupport : public DossiersTest {};

} // namespace

TEST_F(InfoSupport, TheListWithAndWithoutTheSharedFile)
{
    // This snapshot is read before commun.ini exists, so the list has 23 lines. Writing the file
    // and reading again adds its two INI lines, which gives 25 and shifts every later index by
    // two.
    TInfoTechnique sans = LireInfoTechnique(1920, 1080, 96);
    QStringList l = LignesInfoSupport(sans);
    ASSERT_EQ(l.size(), 23);
    EXPECT_EQ(l[0], "Qorvela");
    EXPECT_EQ(l[1], TexteVersionLogiciel(VersionLogiciel));
    EXPECT_TRUE(l[4].startsWith("Build: "));
    EXPECT_EQ(l[5], "Langue : FR");
    EXPECT_EQ(l[6], "Unicode : non actif");
    EXPECT_EQ(l[7], "");
    EXPECT_TRUE(l[8].startsWith("Dossier de l'exécutable: "));
    EXPECT_EQ(l[11], "Fichiers INI du logiciel: " + DossierFichiersIni(2));
    EXPECT_EQ(l[14], "Fichier commun.ini: Fichier absent");
    EXPECT_EQ(l[15], "");
    EXPECT_EQ(l[16], "Système");
    EXPECT_TRUE(l[20].startsWith("Détection CAO: "));
    EXPECT_EQ(l[21], "Utilisateur:" + sans.Utilisateur);
    EXPECT_TRUE(sans.Utilisateur.endsWith("administrateur )"));
    EXPECT_EQ(l[22], "Ecran (pixels): 1920  x 1080 pixels, Ecran (dpi): 96dpi");

    // The file is written with CRLF endings, yet the list shows each INI line on its own, without
    // the line ending.
    EcrireOctets(Chemin("prog/bin/commun.ini"), "[USER]\r\ndir_user=1\r\n");
    const TInfoTechnique avec = LireInfoTechnique(1920, 1080, 96);
    l = LignesInfoSupport(avec);
    ASSERT_EQ(l.size(), 25);
    EXPECT_EQ(l[14], "Fichier commun.ini: " + CheminCommunIni());
    EXPECT_EQ(l[15], "[USER]");
    EXPECT_EQ(l[16], "dir_user=1");
    EXPECT_EQ(l[17], "");

    // The memo form starts with a separator line, leaves out the language line, uses a "Système: "
    // line and does not end with the screen line.
    const QStringList m = LignesInfoMemo(avec);
    EXPECT_EQ(m.first(), "==========");
    EXPECT_FALSE(m.contains("Langue : FR"));
    EXPECT_TRUE(m.contains("Système: "));
    EXPECT_FALSE(m.last().startsWith("Ecran"));
}

// The user is named by USERNAME, else USER, else the account the program runs
// under: a session with neither variable still names its user.
TEST_F(InfoSupport, TheUserIsNamedWithOrWithoutTheVariables)
{
    // The account name is what the third case expects. An empty result means that fallback cannot
    // be checked, so the whole test is skipped.
    const QString compte = NomCompteUtilisateur();
    if (compte.isEmpty())
        GTEST_SKIP() << "this account has no entry in the user database";
    struct Cas {
        const char* username;
        const char* user;
        QString attendu;
    };
    // The cases run in order on one Environnement. A nullptr entry leaves that variable unset for
    // the case, so USERNAME precedence, the USER fallback and the account fallback are each
    // reached.
    const Cas cas[] = {
        {"Claire", "claire", QStringLiteral("Claire")},
        {nullptr, "claire", QStringLiteral("claire")},
        {nullptr, nullptr, compte},
    };
    Environnement env;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.attendu.toStdString());
        env.Fixer("USERNAME", c.username);
        env.Fixer("USER", c.user);
        EXPECT_EQ(NomUtilisateur(), c.attendu);
        const QString utilisateur = LireInfoTechnique(1920, 1080, 96).Utilisateur;
        // Both readers must agree: the snapshot's Utilisateur starts with the same name, followed
        // by " ( Compte ".
        EXPECT_TRUE(utilisateur.startsWith(c.attendu + QStringLiteral(" ( Compte "))) << qPrintable(utilisateur);
    }
}

TEST_F(InfoSupport, TheArchiveHoldsTheDocumentOnlyWhenChosenAndNeverAPassword)
{
    RecordingSink sink;
    const QString ini2 = Chemin("ini2/");
    const QString ini0 = Chemin("ini0/");
    QDir().mkpath(ini2);
    QDir().mkpath(ini0);
    EcrireOctets(ini2 + "qorvela_8_4_option.ini", "[Proxy]\r\nUsed=0\r\n");
    EcrireOctets(ini0 + "orvatek.ini", "[EnvoiMail]\r\nsmtp1=jean\r\nsmtp2=motsecret\r\nsmtp3=smtp.x.fr\r\n");
    EcrireOctets(ini0 + "notes.txt", "pas un ini");
    EcrireOctets(Chemin("plan.qv5"), "document");

    // The ini2 file comes before the ini0 file, and notes.txt is not picked. An empty or missing
    // document path leaves the list unchanged, while an existing document is appended last.
    QStringList f = FichiersSupport(ini2, ini0, QString());
    EXPECT_EQ(f, (QStringList{ini2 + "qorvela_8_4_option.ini", ini0 + "orvatek.ini"}));
    EXPECT_EQ(FichiersSupport(ini2, ini0, Chemin("absent.qv5")), f);
    f = FichiersSupport(ini2, ini0, Chemin("plan.qv5"));
    EXPECT_EQ(f.last(), Chemin("plan.qv5"));

    QString archive;
    // The archive is named from the given product name plus "_Personnalisation.zip" and placed in
    // Documents under the sandbox home.
    ASSERT_TRUE(CreerArchiveSupport("Qorvela", f, archive));
    EXPECT_EQ(QFileInfo(archive).fileName(), "Qorvela_Personnalisation.zip");
    EXPECT_EQ(archive, Chemin("home/Documents/Qorvela_Personnalisation.zip"));
    QStringList noms;
    QString erreur;
    ASSERT_TRUE(LireNomsArchiveZip(archive, noms, erreur));
    EXPECT_EQ(noms, (QStringList{"qorvela_8_4_option.ini", "orvatek.ini", "plan.qv5"}));
    const QString sortie = Chemin("sortie");
    // After extraction, the copy of orvatek.ini no longer holds the smtp2 value but still holds
    // the smtp3 line.
    ASSERT_TRUE(ExtraireArchiveZip(archive, sortie, erreur));
    const QByteArray orvatek = LireOctets(sortie + "/orvatek.ini");
    EXPECT_FALSE(orvatek.contains("motsecret"));
    EXPECT_TRUE(orvatek.contains("smtp3=smtp.x.fr"));
    // The user's own file keeps what it holds.
    EXPECT_TRUE(LireOctets(ini0 + "orvatek.ini").contains("motsecret"));
}

// The support archive waits to be mailed, maybe after the program has ended:
// it goes where the user keeps files, never into the run's temporary folder.
TEST_F(InfoSupport, TheArchiveFolderIsTheUsersDocumentsFolderOrTheHome)
{
    // Each case prepares the Documents path in its own way: it is left in place, removed so that
    // it has to be created again, or replaced by a plain file so the home folder is used instead.
    struct Cas {
        const char* nom;
        std::function<void(const QString& documents)> preparer;
        const char* attendu;
    };
    const Cas cas[] = {
        {"there", [](const QString&) {}, "home/Documents/"},
        {"missing, made", [](const QString& d) { QDir(d).removeRecursively(); }, "home/Documents/"},
        {"a file in its place",
         [](const QString& d) {
             QDir(d).removeRecursively();
             EcrireOctets(d, "pas un dossier");
         },
         "home/"},
    };
    const QString documents = Chemin("home/Documents");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Undoes the previous case first: a plain file in the Documents place is deleted and the
        // folder is made again, and only then does preparer change it.
        QFile::remove(documents);
        QDir().mkpath(documents);
        c.preparer(documents);
        const QString dossier = DossierArchiveSupport();
        EXPECT_EQ(dossier, Chemin(c.attendu));
        // The chosen folder must lie outside DossierTemporaire and exist as a directory, and the
        // archive is written directly inside it.
        EXPECT_FALSE(dossier.startsWith(DossierTemporaire()));
        EXPECT_TRUE(QFileInfo(dossier).isDir());
        QString archive;
        RecordingSink sink;
        EcrireOctets(Chemin("notes.txt"), "notes");
        ASSERT_TRUE(CreerArchiveSupport("Qorvela", {Chemin("notes.txt")}, archive));
        EXPECT_EQ(archive, dossier + "Qorvela_Personnalisation.zip");
        EXPECT_TRUE(QFileInfo(archive).isFile());
    }
}
