/*
 * Checks how a file extension is tied to a program on a freedesktop system, against a temporary
 * tree into which the fixture points HOME and the XDG base variables. Each test writes files into
 * that tree, calls EcrireAssociation or LireAssociation, and compares the result or the bytes
 * written. The cases cover which base folders are accepted, a write then a read of the same
 * association, quoting of program paths in the Exec line, system defaults and the desktop database
 * cache, a write that fails, and byte-for-byte preservation of an existing mimeapps.list,
 * including one reached through a symbolic link.
 */
#include "core/platform/fileassociation.h"

#include "core/platform/iconesprogramme.h"
#include "core/platform/inifile.h"
#include "core/platform/systemfolders.h"
#include "support/environnement.h"
#include "support/tempdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The user's and the system's folders point into a temporary folder.
class Association : public ::testing::Test {
protected:
    // Makes each folder before setting the variables, so every base path the tests expect already
    // exists. XDG_CONFIG_DIRS and XDG_DATA_DIRS each name a single folder here, so system lookups
    // see only this tree.
    void SetUp() override
    {
        for (const char* d : {"home", "config", "data", "etc", "usr/applications", "usr/mime/packages"})
            QDir().mkpath(racine + d);
        m_env.Fixer("HOME", (racine + "home").toUtf8());
        m_env.Fixer("XDG_CONFIG_HOME", (racine + "config").toUtf8());
        m_env.Fixer("XDG_DATA_HOME", (racine + "data").toUtf8());
        m_env.Fixer("XDG_CONFIG_DIRS", (racine + "etc").toUtf8());
        m_env.Fixer("XDG_DATA_DIRS", (racine + "usr").toUtf8());
    }
    // dir is declared before racine because members are initialized in declaration order, and
    // racine is built from dir.
    TempDir dir;
    const QString racine = dir.Dossier() + "/";

private:
    // Declared last, so it is destroyed before dir.
    Environnement m_env;
};

} // namespace

TEST_F(Association, BaseFoldersTakeOnlyAbsolutePaths)
{
    EXPECT_EQ(CheminDossierMaison(), racine + "home");
    EXPECT_EQ(CheminBaseXdg("XDG_DATA_HOME", "/defaut"), racine + "data");
    // A relative value is ignored and the fallback returned, as the XDG base directory rules
    // require for relative paths.
    qputenv("XDG_DATA_HOME", "relatif/share");
    EXPECT_EQ(CheminBaseXdg("XDG_DATA_HOME", "/defaut"), "/defaut");

    // Four entries: the relative one and the empty one between the two colons are dropped, leaving
    // the two absolute paths in their order.
    qputenv("XDG_CONFIG_DIRS", ("relatif:" + racine + "etc::/etc/autre").toUtf8());
    EXPECT_EQ(CheminsBaseXdg("XDG_CONFIG_DIRS", "/etc/xdg"), QStringList({racine + "etc", "/etc/autre"}));
    // The common application data folder is the first surviving entry with a trailing slash added.
    EXPECT_EQ(CheminDossierSpecial(CSIDL_COMMON_APPDATA), racine + "etc/");
    qputenv("XDG_CONFIG_DIRS", "relatif");
    EXPECT_EQ(CheminsBaseXdg("XDG_CONFIG_DIRS", "/etc/xdg"), QStringList());
    // With no absolute entry left, the list is empty, but the special folder still falls back to
    // /etc/xdg.
    EXPECT_EQ(CheminDossierSpecial(CSIDL_COMMON_APPDATA), "/etc/xdg/");
    qunsetenv("XDG_CONFIG_DIRS");
    // With the variable unset, the fallback string itself is split at its colons.
    EXPECT_EQ(CheminsBaseXdg("XDG_CONFIG_DIRS", "/etc/xdg:/usr/etc"), QStringList({"/etc/xdg", "/usr/etc"}));
    EXPECT_EQ(CheminDossierSpecial(CSIDL_COMMON_APPDATA), "/etc/xdg/");
}

TEST_F(Association, WrittenThenFoundAgain)
{
    QString programme = "inchangé";
    // Before anything is written, the extension maps to no type and no association is found.
    EXPECT_EQ(TypeMimeDeExtension(".qv5"), "");
    EXPECT_FALSE(LireAssociation(".qv5", programme));

    // An unrelated default already in the user's list, which the write must keep.
    EcrireOctets(racine + "config/mimeapps.list", "[Default Applications]\ntext/plain=editeur.desktop;\n");
    ASSERT_TRUE(EcrireAssociation(".qv5", "Qorvela", "/opt/Qorvela/bin/qorvela", QString::fromUtf8("Schéma Qorvela")));
    // The lookup accepts the extension with or without its leading dot and in either letter case.
    EXPECT_EQ(TypeMimeDeExtension("qv5"), "application/x-qorvela");
    EXPECT_EQ(TypeMimeDeExtension(".QV5"), "application/x-qorvela");
    ASSERT_TRUE(LireAssociation(".qv5", programme));
    EXPECT_EQ(programme, "/opt/Qorvela/bin/qorvela");

    const QByteArray bureau = LireOctets(racine + "data/applications/qorvela.desktop");
    // %f is the desktop-entry field code for a single file path.
    EXPECT_TRUE(bureau.contains("\nExec=/opt/Qorvela/bin/qorvela %f\n"));
    EXPECT_TRUE(bureau.contains("\nMimeType=application/x-qorvela;\n"));
    EXPECT_TRUE(bureau.contains(QString::fromUtf8("\nComment=Schéma Qorvela\n").toUtf8()));
    // The shared-mime-info package declaring the type and its glob goes under the user's data
    // folder in mime/packages.
    const QByteArray paquet = LireOctets(racine + "data/mime/packages/qorvela.xml");
    EXPECT_TRUE(paquet.contains("<mime-type type=\"application/x-qorvela\">"));
    EXPECT_TRUE(paquet.contains("<glob pattern=\"*.qv5\"/>"));
    TCAOIniFile liste(racine + "config/mimeapps.list");
    EXPECT_EQ(liste.ReadString("Default Applications", "text/plain", ""), "editeur.desktop;") << "other types kept";

    // The icons the entry and the type name, in the user's theme at every size.
    EXPECT_TRUE(bureau.contains("\nIcon=qorvela\n"));
    // The type's icon name is the MIME type with its slash turned into a dash.
    EXPECT_TRUE(paquet.contains("<icon name=\"application-x-qorvela\"/>"));
    const QString theme = racine + "data/icons/hicolor/";
    // Each size in TaillesIcones must give a PNG of exactly that size, once for the application
    // and once for the document type.
    for (int taille : TaillesIcones) {
        const QString dossier = theme + QString("%1x%1/").arg(taille);
        for (const QString& icone : {dossier + "apps/qorvela.png", dossier + "mimetypes/application-x-qorvela.png"}) {
            const QImage image(icone);
            EXPECT_EQ(image.size(), QSize(taille, taille)) << qPrintable(icone);
        }
    }
    // The scalable icons must equal, byte for byte, the files CheminIcone gives for each kind.
    EXPECT_EQ(LireOctets(theme + "scalable/apps/qorvela.svg"), LireOctets(CheminIcone(TGenreIcone::Application, 0)));
    EXPECT_EQ(LireOctets(theme + "scalable/mimetypes/application-x-qorvela.svg"),
              LireOctets(CheminIcone(TGenreIcone::Document, 0)));
    // The type is named both as the default and among the added associations.
    EXPECT_EQ(liste.ReadString("Default Applications", "application/x-qorvela", ""), "qorvela.desktop;");
    EXPECT_EQ(liste.ReadString("Added Associations", "application/x-qorvela", ""), "qorvela.desktop;");
}

TEST_F(Association, ProgramPathsThatNeedQuoting)
{
    // The second path holds a double quote, a dollar sign, a backslash and a percent sign, each
    // special in a desktop-entry Exec line. The read must still return the path unchanged.
    for (const char* chemin : {"/opt/Mes Programmes/qorvela", "/opt/a\"b/$HOME/x\\y/100%/qorvela"}) {
        // Each pass writes over the association of the pass before.
        ASSERT_TRUE(EcrireAssociation(".qv5", "Qorvela", chemin, "Schéma"));
        QString programme;
        ASSERT_TRUE(LireAssociation(".qv5", programme));
        EXPECT_EQ(programme, chemin);
    }
    // A space is enough to wrap the path in double quotes, and the file field stays outside them.
    EXPECT_EQ(LigneExecBureau("/opt/Mes Programmes/qorvela"), "\"/opt/Mes Programmes/qorvela\" %f");
}

TEST_F(Association, TheDefaultOfTheSystemIsRead)
{
    // A system package maps an upper-case glob to another type. It must still match .qv5.
    EcrireOctets(racine + "usr/mime/packages/autre.xml",
                 "<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                 "<mime-type type=\"application/x-autre\"><glob pattern=\"*.QV5\"/></mime-type></mime-info>\n");
    // The system list names a missing entry first; the read must pass over it and take the next
    // one.
    EcrireOctets(racine + "etc/mimeapps.list", "[Default Applications]\napplication/x-autre=absent.desktop;autre.desktop;\n");
    // The action group comes before the entry group and holds its own Exec line. Only the one
    // under [Desktop Entry] may be taken.
    EcrireOctets(racine + "usr/applications/autre.desktop", "[Desktop Action X]\nExec=faux %f\n"
                                                            "[Desktop Entry]\nName=Autre\nExec=/usr/bin/autre --ouvrir %U\n");
    QString programme;
    ASSERT_TRUE(LireAssociation(".qv5", programme));
    // %U is dropped with the space before it, and the other argument stays.
    EXPECT_EQ(programme, "/usr/bin/autre --ouvrir");

    // A command without a file field reads as no program.
    EcrireOctets(racine + "usr/applications/autre.desktop", "[Desktop Entry]\nExec=/usr/bin/autre\n");
    programme = "x";
    // The read still succeeds, but it gives an empty program.
    EXPECT_TRUE(LireAssociation(".qv5", programme));
    EXPECT_EQ(programme, "");

    // The user's own package comes first.
    ASSERT_TRUE(EcrireAssociation(".qv5", "Qorvela", "/opt/q", "S"));
    // Once the user's own association is written, it wins over the system's package and list.
    ASSERT_TRUE(LireAssociation(".qv5", programme));
    EXPECT_EQ(programme, "/opt/q");
}

TEST_F(Association, AWriteThatFailsIsToldFalse)
{
    EcrireOctets(racine + "fichier", ""); // not a folder: nothing can be made in it
    // The data home lies under a plain file, so no folder can be made there and the call must
    // return false.
    qputenv("XDG_DATA_HOME", (racine + "fichier/sous").toUtf8());
    EXPECT_FALSE(EcrireAssociation(".qv5", "Qorvela", "/opt/q", "S"));
}

// A list as other programs and users write it: comments, blank lines, several
// sections, our type already added by another program. The association
// changes our type's lines and nothing else, and another reader (xdg-mime)
// finds both our default and the others' afterwards.
TEST_F(Association, TheUsersMimeappsListKeepsEveryOtherByte)
{
    // Comments starting with # and ;, blank lines, three sections, and our type already in Added
    // Associations with two other entries.
    const QByteArray avant = "# Mes associations, écrites à la main\n"
                             "[Default Applications]\n"
                             "text/plain=editeur.desktop;\n"
                             "\n"
                             "application/pdf=lecteur.desktop;\n"
                             "\n"
                             "[Added Associations]\n"
                             "image/png=visionneuse.desktop;\n"
                             "application/x-qorvela=ancien.desktop;visionneuse.desktop;\n"
                             "; fin des ajouts\n"
                             "\n"
                             "[Removed Associations]\n"
                             "text/html=navigateur.desktop;\n";
    // Expected result: our default appended after the last entry of Default Applications, before
    // the section's blank line, and our entry put first on the existing Added Associations line,
    // with the two others kept in order.
    const QByteArray apres = "# Mes associations, écrites à la main\n"
                             "[Default Applications]\n"
                             "text/plain=editeur.desktop;\n"
                             "\n"
                             "application/pdf=lecteur.desktop;\n"
                             "application/x-qorvela=qorvela.desktop;\n"
                             "\n"
                             "[Added Associations]\n"
                             "image/png=visionneuse.desktop;\n"
                             "application/x-qorvela=qorvela.desktop;ancien.desktop;visionneuse.desktop;\n"
                             "; fin des ajouts\n"
                             "\n"
                             "[Removed Associations]\n"
                             "text/html=navigateur.desktop;\n";
    const QString liste = racine + "config/mimeapps.list";
    EcrireOctets(liste, avant);
    // A program that exists: the other reader checks the entries' programs.
    const QString programme = QCoreApplication::applicationFilePath();
    ASSERT_TRUE(EcrireAssociation(".qv5", "Qorvela", programme, "Schéma Qorvela"));
    EXPECT_EQ(LireOctets(liste), apres);
    // A second write must not add our entry again.
    ASSERT_TRUE(EcrireAssociation(".qv5", "Qorvela", programme, "Schéma Qorvela"));
    EXPECT_EQ(LireOctets(liste), apres) << "a second association changes nothing";
    // Written in place of the file, never through a half-written one.
    EXPECT_EQ(QDir(racine + "config").entryList(QDir::Files | QDir::Hidden), QStringList{"mimeapps.list"});

    // The xdg-mime check is optional. Without the tool the test ends as skipped, after the byte
    // checks have already run.
    const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
    if (xdgMime.isEmpty())
        GTEST_SKIP() << "xdg-mime (xdg-utils) is not installed";
    // An entry file for the PDF default, which is otherwise only named in the list.
    EcrireOctets(racine + "data/applications/lecteur.desktop",
                 "[Desktop Entry]\nType=Application\nName=Lecteur\nExec=/bin/cat %f\nMimeType=application/pdf;\n");
    // Runs xdg-mime query default for a type and returns its trimmed standard output.
    const auto parDefaut = [&](const QString& type) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The plain reader, not a desktop's own tool.
        for (const char* v : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                              "MATE_DESKTOP_SESSION_ID", "XDG_MENU_PREFIX"})
            env.remove(v);
        p.setProcessEnvironment(env);
        p.start(xdgMime, {"query", "default", type});
        // Waits up to 30 seconds. On a timeout the expectation fails, but whatever output was read
        // is still returned.
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    };
    EXPECT_EQ(parDefaut("application/x-qorvela"), "qorvela.desktop");
    EXPECT_EQ(parDefaut("application/pdf"), "lecteur.desktop");
}

// A list reached through a link (a user keeping the dot files elsewhere)
// stays a link: the file it names is written.
TEST_F(Association, ALinkedMimeappsListStaysALink)
{
    // The linked file uses CRLF line ends, and the expected result uses CRLF on the added lines
    // too.
    EcrireOctets(racine + "home/dotfiles-mimeapps.list", "[Default Applications]\r\ntext/plain=editeur.desktop;\r\n");
    // QFile::link makes config/mimeapps.list a link to the file in home.
    ASSERT_TRUE(QFile::link(racine + "home/dotfiles-mimeapps.list", racine + "config/mimeapps.list"));
    ASSERT_TRUE(EcrireAssociation(".qv5", "Qorvela", "/opt/q", "S"));
    EXPECT_TRUE(QFileInfo(racine + "config/mimeapps.list").isSymLink());
    // No Added Associations section existed, so one is appended after a blank line.
    EXPECT_EQ(LireOctets(racine + "home/dotfiles-mimeapps.list"),
              "[Default Applications]\r\ntext/plain=editeur.desktop;\r\napplication/x-qorvela=qorvela.desktop;\r\n"
              "\r\n[Added Associations]\r\napplication/x-qorvela=qorvela.desktop;\r\n");
}

// Installed by "cmake --install", the program's entry is in the desktop
// database of the prefix and no mimeapps.list names it: it is the program
// of the type until the user names another.
TEST_F(Association, AnInstalledEntryOpensTheTypeUntilTheUserNamesAnother)
{
    // QV_BUREAU_DIR is a string-literal macro, joined to the file name at compile time. The
    // installed package is copied into the system data folder.
    EcrireOctets(racine + "usr/mime/packages/qorvela.xml", LireOctets(QV_BUREAU_DIR "/qorvela.xml"));
    EcrireOctets(racine + "usr/applications/qorvela.desktop",
                 "[Desktop Entry]\nType=Application\nExec=/opt/inst/bin/qorvela %f\nMimeType=application/x-qorvela;\n");
    EcrireOctets(racine + "usr/applications/autre.desktop", "[Desktop Entry]\nExec=/usr/bin/autre %f\n");
    // The cache lists the entries for each type. absent.desktop has no file and must be passed
    // over for qorvela.desktop.
    EcrireOctets(racine + "usr/applications/mimeinfo.cache",
                 "[MIME Cache]\napplication/pdf=autre.desktop;\napplication/x-qorvela=absent.desktop;qorvela.desktop;\n");
    QString programme;
    ASSERT_TRUE(LireAssociation(".qv5", programme));
    EXPECT_EQ(programme, "/opt/inst/bin/qorvela");

    // Once the user's list names another entry, that entry wins over the cache.
    EcrireOctets(racine + "config/mimeapps.list", "[Default Applications]\napplication/x-qorvela=autre.desktop;\n");
    ASSERT_TRUE(LireAssociation(".qv5", programme));
    // The %f field and the space before it are dropped from the Exec line.
    EXPECT_EQ(programme, "/usr/bin/autre");
}

// What an install puts in place (resources/bureau) is what the association
// writes for the same program: either may be the one the desktop reads.
TEST_F(Association, TheInstalledFilesAreThoseTheAssociationWrites)
{
    ASSERT_TRUE(EcrireAssociation(".qv5", "Qorvela", "/opt/inst/bin/qorvela", "Schéma Qorvela"));
    EXPECT_EQ(LireOctets(racine + "data/mime/packages/qorvela.xml"), LireOctets(QV_BUREAU_DIR "/qorvela.xml"));
    // The template's @QV_EXEC@ placeholder is filled with the Exec value the association writes,
    // so the two files must match byte for byte.
    QByteArray entree = LireOctets(QV_BUREAU_DIR "/qorvela.desktop.in");
    entree.replace("@QV_EXEC@", "/opt/inst/bin/qorvela %f");
    EXPECT_EQ(LireOctets(racine + "data/applications/qorvela.desktop"), entree);
}
