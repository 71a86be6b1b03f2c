/*
 * Exercises TShFileOP, a batch file operation set up through its public fields and run by Execute,
 * in a fresh temporary folder for each test. Questions the operation asks go to a RecordingSink:
 * answers queued with Repondre are used in order, and messages records each question asked. The
 * cases cover copying into a folder or to a new name, collisions answered by the user or settled
 * by renaming, replacement that keeps the old file until the new one is whole, wildcard moves that
 * make their target folder, renaming, deletion, and sending to the trash.
 */
#include "core/platform/fileoperation.h"

#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

class Operation : public ::testing::Test {
protected:
    // Makes any missing parent folders first so nested paths can be written, then returns the full
    // path.
    QString Creer(const QString& relatif, const QByteArray& contenu = "x")
    {
        const QString chemin = racine + relatif;
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        EcrireOctets(chemin, contenu);
        return chemin;
    }
    bool Existe(const QString& relatif) const { return QFileInfo::exists(racine + relatif); }

    TempDir dir;
    const QString racine = dir.Dossier() + "/";
    // Answers and messages accumulate across every Execute call in a test.
    RecordingSink sink;
};

} // namespace

TEST_F(Operation, CopiesFilesAndFoldersIntoAFolder)
{
    Creer("src/a.txt", "a");
    Creer("src/lib/sym/r.xsy", "r");
    Creer("src/nom;avec;points-virgules.txt", "p");
    QDir().mkpath(racine + "dst");
    TShFileOP op;
    // The empty entry must not stop the run, and the name holding semicolons must be kept whole.
    op.FilesList = {racine + "src/a.txt", "", racine + "src/lib", racine + "src/nom;avec;points-virgules.txt"};
    op.Destination = racine + "dst";
    EXPECT_TRUE(op.Execute());
    EXPECT_EQ(LireOctets(racine + "dst/a.txt"), "a");
    EXPECT_EQ(LireOctets(racine + "dst/lib/sym/r.xsy"), "r");
    EXPECT_EQ(LireOctets(racine + "dst/nom;avec;points-virgules.txt"), "p") << "a name holding \";\" is one name";
    EXPECT_TRUE(Existe("src/a.txt"));
    // Without KeepFilesList, a successful run empties the list.
    EXPECT_TRUE(op.FilesList.isEmpty());
    EXPECT_FALSE(op.Aborted());
    EXPECT_TRUE(sink.messages.isEmpty());

    // One entry to a name that is not a folder: a copy under that name.
    op.FilesList = {racine + "src/a.txt"};
    op.Destination = racine + "dst/copie.txt";
    // With KeepFilesList, the one entry stays after the run.
    op.KeepFilesList = true;
    EXPECT_TRUE(op.Execute());
    EXPECT_EQ(LireOctets(racine + "dst/copie.txt"), "a");
    EXPECT_EQ(op.FilesList.size(), 1);
}

TEST_F(Operation, ExistingTargetsAreAskedAboutOrRenamed)
{
    Creer("src/a.txt", "neuf");
    Creer("dst/a.txt", "ancien");
    TShFileOP op;
    op.Destination = racine + "dst";
    op.KeepFilesList = true;
    op.FilesList = {racine + "src/a.txt"};

    // Each answer serves one question. No keeps the old file and still counts as success, Cancel
    // aborts and returns false, and Yes overwrites.
    sink.Repondre(mrNo);
    EXPECT_TRUE(op.Execute());
    EXPECT_EQ(LireOctets(racine + "dst/a.txt"), "ancien");
    sink.Repondre(mrCancel);
    EXPECT_FALSE(op.Execute());
    EXPECT_TRUE(op.Aborted());
    EXPECT_EQ(LireOctets(racine + "dst/a.txt"), "ancien");
    sink.Repondre(mrYes);
    EXPECT_TRUE(op.Execute());
    EXPECT_EQ(LireOctets(racine + "dst/a.txt"), "neuf");
    // Three runs give three questions, each offered as Yes/No/Cancel and naming the target path.
    ASSERT_EQ(sink.messages.size(), 3);
    EXPECT_EQ(sink.messages[0].boutons, mbYesNoCancel);
    EXPECT_TRUE(sink.messages[0].texte.contains(racine + "dst/a.txt"));

    Creer("src/a.txt", "encore");
    // With renaming, each run takes the next free name, a (2).txt and then a (3).txt, and a.txt is
    // left alone.
    op.Options = {shRenameOnCollision};
    EXPECT_TRUE(op.Execute());
    EXPECT_TRUE(op.Execute());
    EXPECT_EQ(LireOctets(racine + "dst/a (2).txt"), "encore");
    EXPECT_EQ(LireOctets(racine + "dst/a (3).txt"), "encore");
    EXPECT_EQ(LireOctets(racine + "dst/a.txt"), "neuf");

    // Without confirmation, the file is overwritten and no fourth question is asked.
    op.Options = {shNoConfirmation};
    EXPECT_TRUE(op.Execute());
    EXPECT_EQ(LireOctets(racine + "dst/a.txt"), "encore");
    EXPECT_EQ(sink.messages.size(), 3);
}

TEST_F(Operation, AReplacedFileIsKeptUntilItsCopyIsWhole)
{
    Creer("src/a.txt", "neuf");
    Creer("src/b.txt", "b");
    Creer("dst/a.txt", "ancien");
    Creer("dst/b.txt", "ancien b");
    TShFileOP op;
    op.Destination = racine + "dst";
    op.KeepFilesList = true;
    op.FilesList = {racine + "src/a.txt", racine + "src/b.txt"};

    // Only what was copied is told as done: a file kept at the question is not.
    sink.Repondre(mrNo);
    sink.Repondre(mrYes);
    EXPECT_TRUE(op.Execute());
    // Faites holds only b, the one source actually copied.
    EXPECT_EQ(op.Faites(), QStringList({racine + "src/b.txt"}));
    EXPECT_EQ(LireOctets(racine + "dst/a.txt"), "ancien");
    sink.Repondre(mrYes);
    sink.Repondre(mrYes);
    EXPECT_TRUE(op.Execute());
    EXPECT_EQ(op.Faites(), QStringList({racine + "src/a.txt", racine + "src/b.txt"}));
    EXPECT_EQ(LireOctets(racine + "dst/a.txt"), "neuf");
    EXPECT_EQ(QDir(racine + "dst").entryList(QDir::Files), QStringList({"a.txt", "b.txt"}))
        << "no copy in progress is left beside the file";

    // A source that cannot be read (write-only to everyone, the administrator
    // included): the file it would have replaced stays.
    const QString illisible = QStringLiteral("/proc/sys/vm/drop_caches");
    // Runs only where that file exists and cannot be opened for reading; elsewhere the block is
    // skipped.
    if (QFile f(illisible); QFileInfo(illisible).isFile() && !f.open(QIODevice::ReadOnly)) {
        op.FilesList = {illisible};
        Creer("dst/drop_caches", "ancien");
        sink.Repondre(mrYes);
        // The failed read makes Execute return false, leaves no extra file in dst and leaves
        // Faites empty.
        EXPECT_FALSE(op.Execute());
        EXPECT_EQ(LireOctets(racine + "dst/drop_caches"), "ancien");
        EXPECT_TRUE(op.Faites().isEmpty());
        EXPECT_EQ(QDir(racine + "dst").entryList(QDir::Files), QStringList({"a.txt", "b.txt", "drop_caches"}));
    }

    // Moving over a file: the source goes once the target holds it.
    op.FilesList = {racine + "src/b.txt"};
    op.Operation = shMove;
    // shNoConfirmation lets the move replace dst/b.txt without a question.
    op.Options = {shNoConfirmation};
    EXPECT_TRUE(op.Execute());
    EXPECT_EQ(LireOctets(racine + "dst/b.txt"), "b");
    EXPECT_FALSE(Existe("src/b.txt"));
}

TEST_F(Operation, MovesRenamesAndMakesTheTargetFolder)
{
    Creer("src/a.txt", "a");
    Creer("src/b.txt", "b");
    Creer("src/c.xsy", "c");
    TShFileOP op;
    op.Operation = shMove;
    // With shFilesOnly, the wildcard takes only the matching files, so c.xsy stays in src.
    op.Options = {shFilesOnly};
    op.FilesList = {racine + "src/*.txt"};
    op.Destination = racine + "nouveau";
    // Refusing to make the missing target folder aborts the move, and nothing is created.
    sink.Repondre(mrNo);
    EXPECT_FALSE(op.Execute());
    EXPECT_TRUE(op.Aborted());
    EXPECT_FALSE(Existe("nouveau"));

    op.FilesList = {racine + "src/*.txt"};
    // shNoConfirmMkDir makes the target folder without asking.
    op.Options = {shFilesOnly, shNoConfirmMkDir};
    EXPECT_TRUE(op.Execute());
    EXPECT_EQ(QDir(racine + "nouveau").entryList(QDir::Files), QStringList({"a.txt", "b.txt"}));
    EXPECT_EQ(QDir(racine + "src").entryList(QDir::Files), QStringList({"c.xsy"}));

    op.Operation = shRename;
    op.FilesList = {racine + "src/c.xsy"};
    // For a rename, Destination is a bare name, placed in the source's own folder.
    op.Destination = "renomme.xsy";
    EXPECT_TRUE(op.Execute());
    EXPECT_EQ(LireOctets(racine + "src/renomme.xsy"), "c");
    EXPECT_FALSE(Existe("src/c.xsy"));
}

TEST_F(Operation, DeletesAfterAskingOrToTheTrash)
{
    Creer("d/dossier/f.txt");
    Creer("d/g.txt");
    TShFileOP op;
    op.Operation = shDelete;
    op.Options = {};
    op.KeepFilesList = true;
    op.FilesList = {racine + "d/dossier", racine + "d/g.txt"};
    sink.Repondre(mrNo);
    EXPECT_FALSE(op.Execute());
    EXPECT_TRUE(op.Aborted());
    EXPECT_TRUE(Existe("d/dossier/f.txt"));
    // The question counts both entries, and the folder counts as one.
    EXPECT_EQ(sink.messages[0].texte, "Voulez vous supprimer 2 éléments ?");

    op.Options = {shNoConfirmation, shSilent};
    EXPECT_TRUE(op.Execute());
    EXPECT_FALSE(Existe("d/dossier"));
    EXPECT_FALSE(Existe("d/g.txt"));
    EXPECT_EQ(sink.messages.size(), 1);

    // The paths are already gone, so the deletion fails with ENOENT.
    EXPECT_FALSE(op.Execute()) << "they are gone";
    EXPECT_EQ(op.CodeErreur(), ENOENT);

    op.FilesList.clear();
    // An empty list succeeds without doing anything.
    EXPECT_TRUE(op.Execute()) << "an empty list does nothing";
}

TEST_F(Operation, AllowUndoSendsToTheTrash)
{
    // The old values are saved so that they can be put back before any expectation runs.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const QByteArray home = qgetenv("HOME");
    qputenv("XDG_DATA_HOME", (racine + "share").toUtf8());
    qputenv("HOME", racine.toUtf8());
    Creer("poubelle/vieux.qvb", "v");
    TShFileOP op;
    op.Operation = shDelete;
    op.Options = {shAllowUndo, shNoConfirmation};
    op.FilesList = {racine + "poubelle/vieux.qvb"};
    // Results are gathered in ok and checked only after the environment is restored.
    bool ok = op.Execute();
    // A second entry of the same name does not replace the first.
    Creer("poubelle/vieux.qvb", "w");
    op.FilesList = {racine + "poubelle/vieux.qvb"};
    ok = op.Execute() && ok;
    qputenv("XDG_DATA_HOME", dataHome);
    qputenv("HOME", home);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(Existe("poubelle/vieux.qvb"));
    // Each entry beside the record of its original place, under a name of
    // the trash's choosing.
    const QDir infos(racine + "share/Trash/info");
    QStringList contenus;
    // Each record must begin with the Trash Info header and the original path, percent-encoded
    // with its slashes kept.
    for (const QString& info : infos.entryList({"*.trashinfo"}, QDir::Files, QDir::Name)) {
        const QByteArray fiche = LireOctets(infos.filePath(info));
        EXPECT_TRUE(fiche.startsWith("[Trash Info]\nPath=" + QUrl::toPercentEncoding(racine + "poubelle/vieux.qvb", "/")
                                     + "\nDeletionDate="))
            << fiche.toStdString();
        // The trashed file has the record's name without the .trashinfo ending.
        contenus << QString::fromUtf8(
            LireOctets(racine + "share/Trash/files/" + info.chopped(QStringLiteral(".trashinfo").size())));
    }
    // Sorted, so the check does not depend on the names the trash picked.
    contenus.sort();
    EXPECT_EQ(contenus, QStringList({"v", "w"}));
}
