#include "core/foundation/lignecommande.h"

#include "support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

TEST(LigneCommande, HelpVersionAndUnknownOptions)
{
    struct Cas {
        QStringList arguments;
        TLigneCommande::TAction action;
        QString contient;
    };
    const Cas cas[] = {
        {{"qorvela", "--help"}, TLigneCommande::lcAide, "zendral"},
        {{"qorvela", "-h", "a.qv5"}, TLigneCommande::lcAide, "documents"},
        {{"qorvela", "--version"}, TLigneCommande::lcVersion, "Qorvela Version 8.4\n"},
        {{"qorvela", "-v"}, TLigneCommande::lcVersion, "Version 8.4"},
        {{"qorvela", "--bidule", "a.qv5"}, TLigneCommande::lcErreur, "bidule"},
        {{"qorvela", "--bidule"}, TLigneCommande::lcErreur, "qorvela --help"},
        // The simulator's own options after the switch are not ours.
        {{"qorvela", "-zendral", "--bidule"}, TLigneCommande::lcDemarrer, ""},
        {{"/usr/bin/qorvela"}, TLigneCommande::lcDemarrer, ""},
        {{}, TLigneCommande::lcDemarrer, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(qPrintable(c.arguments.join(' ')));
        const TLigneCommande l = LireLigneCommande(c.arguments, "Version 8.4");
        EXPECT_EQ(l.Action, c.action);
        EXPECT_TRUE(l.Texte.contains(c.contient)) << qPrintable(l.Texte);
        EXPECT_TRUE(l.Documents.isEmpty());
    }
}

// Every document that can be opened is kept, in order and once; each other
// file is set aside with its name and the reason, and nothing else is lost.
TEST(LigneCommande, DocumentsKeptAndFilesSetAsideWithTheReason)
{
    TempDir dir;
    const QString d = dir.Dossier() + "/";
    for (const char* f : {"a.qv5", "B.QV5", "notes.txt", "-tiret.qv5", "x.qv5"})
        QFile(d + f).open(QIODevice::WriteOnly);
    QDir(d).mkdir("dossier.qv5");

    const TLigneCommande l = LireLigneCommande(
        {"qorvela", d + "a.qv5", d + "absent.qv5", d + "dossier.qv5", d + "B.QV5", d + "notes.txt", d + "a.qv5",
         d + "./a.qv5", "--", "-tiret.qv5", "-ZENDRAL", "-auto", d + "x.qv5"},
        "Version 8.4");
    EXPECT_EQ(l.Action, TLigneCommande::lcDemarrer);
    EXPECT_EQ(l.Documents, (QStringList{d + "a.qv5", d + "B.QV5"}));
    ASSERT_EQ(l.Refus.size(), 4);
    EXPECT_EQ(l.Refus[0], "« " + d + "absent.qv5 » : fichier introuvable");
    EXPECT_EQ(l.Refus[1], "« " + d + "dossier.qv5 » : c'est un dossier, pas un document");
    EXPECT_TRUE(l.Refus[2].startsWith("« " + d + "notes.txt » : ce n'est pas un document Qorvela (.qv5)"))
        << qPrintable(l.Refus[2]);
    // A relative path is the current folder's: none is named so here.
    EXPECT_TRUE(l.Refus[3].startsWith("« -tiret.qv5 » : fichier introuvable")) << qPrintable(l.Refus[3]);
    EXPECT_TRUE(l.Zendral);
    EXPECT_EQ(l.ApresZendral, (QStringList{"-auto", d + "x.qv5"}));

    const QString un = MessageRefus(l.Refus.mid(0, 1));
    EXPECT_EQ(un, "Ce fichier de la ligne de commande n'est pas ouvert :\r" + l.Refus[0]);
    EXPECT_TRUE(MessageRefus(l.Refus).startsWith("Ces fichiers de la ligne de commande ne sont pas ouverts :\r"));
    EXPECT_TRUE(MessageRefus(l.Refus).endsWith(l.Refus[3]));
    EXPECT_EQ(MessageRefus({}), "");

    // Without the switch nothing runs, and every argument may be a document.
    const TLigneCommande sans = LireLigneCommande({"qorvela", d + "x.qv5"}, "Version 8.4");
    EXPECT_FALSE(sans.Zendral);
    EXPECT_EQ(sans.Documents, QStringList{d + "x.qv5"});
    // The help's own spelling of the switch.
    const TLigneCommande longue = LireLigneCommande({"qorvela", d + "a.qv5", "--Zendral", "1"}, "Version 8.4");
    EXPECT_TRUE(longue.Zendral);
    EXPECT_EQ(longue.Documents, QStringList{d + "a.qv5"});
    EXPECT_EQ(longue.ApresZendral, QStringList{"1"});
}

// A document whose name starts with a dash reads as an option: the message
// shows it as typed, dash kept, and says how to open it; after "--" it opens.
TEST(LigneCommande, AnUnknownOptionIsShownAsTypedWithTheWayToOpenSuchAFile)
{
    const struct {
        QStringList arguments;
        const char* ecrite;
        bool conseil;
    } cas[] = {
        {{"qorvela", "-tiret.qv5"}, "-tiret.qv5", true},
        {{"qorvela", "a.qv5", "--bidule=3"}, "--bidule", false},
        {{"/usr/bin/qorvela", "--", "-x.qv5", "-y"}, nullptr, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(qPrintable(c.arguments.join(' ')));
        const TLigneCommande l = LireLigneCommande(c.arguments, "Version 8.4");
        if (!c.ecrite) {
            EXPECT_EQ(l.Action, TLigneCommande::lcDemarrer);
            continue;
        }
        const QString e = QString::fromUtf8(c.ecrite);
        EXPECT_EQ(l.Action, TLigneCommande::lcErreur);
        const QString conseil = c.conseil ? "Un document dont le nom commence par « - » s'ouvre après « -- », qui "
                                            "termine les options : qorvela -- "
                                                + e + "\n"
                                          : QString();
        EXPECT_EQ(l.Texte, "qorvela: Option inconnue « " + e + " ».\n" + conseil
                               + "« qorvela --help » donne les options.\n");
    }

    TempDir dir;
    const QString avant = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.Dossier()));
    QFile(QStringLiteral("-tiret.qv5")).open(QIODevice::WriteOnly);
    const TLigneCommande l = LireLigneCommande({"qorvela", "--", "-tiret.qv5"}, "Version 8.4");
    QDir::setCurrent(avant);
    EXPECT_EQ(l.Action, TLigneCommande::lcDemarrer);
    EXPECT_EQ(l.Documents, QStringList{QDir(dir.Dossier()).absoluteFilePath("-tiret.qv5")});
    EXPECT_TRUE(l.Refus.isEmpty());
}

// The program's own files that are no document are named as the program
// names them, not by the system's "plain text".
TEST(LigneCommande, TheProgramsOtherFilesAreNamedAsSuch)
{
    TempDir dir;
    const struct {
        const char* fichier;
        const char* raison;
    } cas[] = {
        {"normal.qm5", "c'est un modèle de document Qorvela (.qm5), pas un document (.qv5) : « Fichier > Ouvrir » "
                       "l'ouvre"},
        {"ALIM.QM5", "c'est un modèle de document Qorvela (.qm5)"},
        {"filtre.qvb", "c'est un bloc Qorvela (.qvb), pas un document (.qv5)"},
        {"R.xsy", "c'est un symbole Qorvela (.xsy), pas un document (.qv5)"},
        {"alim-0-qv5.bak", "c'est une copie de sauvegarde (.bak), pas un document (.qv5)"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        const QString chemin = dir.Chemin(QString::fromUtf8(c.fichier));
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("QV5\r\n[Fin]\r\n");
        f.close();
        const QString raison = RaisonDocumentRefuse(chemin);
        EXPECT_TRUE(raison.startsWith(QString::fromUtf8(c.raison))) << qPrintable(raison);
        EXPECT_FALSE(raison.contains(QStringLiteral("texte"))) << qPrintable(raison);
    }
}

// A name whose bytes are not UTF-8 (Latin-1, from an old disk) cannot be
// read whole: read as it comes, it names another file, which must not open
// in its place. It is set aside with the reason; names in UTF-8 open.
TEST(LigneCommande, ANameThatCannotBeReadWholeIsSetAside)
{
    TempDir dir;
    const QByteArray d = QFile::encodeName(dir.Dossier() + "/");
    const QByteArray latin1 = d + "r\xe9sistance.qv5";
    const QByteArray utf8 = d + "r\xc3\xa9sistance.qv5";
    for (const QByteArray& f : {latin1, utf8}) {
        const int fd = ::open(f.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    // What the Latin-1 name reads as, a file too.
    const QString luCommeIlVient = QFile::decodeName(latin1);
    QFile(luCommeIlVient).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFileInfo::exists(luCommeIlVient));

    const char* argv[] = {"qorvela", latin1.constData(), utf8.constData(), "--", "-x.qv5"};
    const QStringList illisibles = ArgumentsIllisibles(5, argv);
    EXPECT_EQ(illisibles, QStringList{luCommeIlVient});
    QStringList arguments;
    for (const char* a : argv)
        arguments << QFile::decodeName(a);
    const TLigneCommande l = LireLigneCommande(arguments, "Version 8.4", illisibles);
    EXPECT_EQ(l.Documents, QStringList{QFile::decodeName(utf8)});
    ASSERT_EQ(l.Refus.size(), 2);
    EXPECT_EQ(l.Refus[0], "« " + luCommeIlVient + " » : son nom n'est pas écrit en UTF-8, il ne peut être lu tel quel");
}

} // namespace
