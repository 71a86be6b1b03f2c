#include "core/platform/textfile.h"

#include "support/chiendegarde.h"
#include "support/dossierprotege.h"
#include "support/tempdir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

TEST(DecouperLignes, AcceptsEveryLineEnd)
{
    const struct { const char* texte; QStringList lignes; } cas[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(DecouperLignes(QString::fromLatin1(c.texte)), c.lignes) << c.texte;
}

TEST(DecouperLignesOctets, SplitsAsTheDecodedTextSplits)
{
    // Every line end, every high byte of the code page and each mark: the one
    // pass over the bytes gives the lines of the decoded text.
    const QByteArray cas[] = {
        QByteArray("a\r\nb\r\n"), QByteArray("a\nb"), QByteArray("a\rb\r"), QByteArray("a\r\n\r\nb"),
        QByteArray("a\n\rb"), QByteArray(), QByteArray("\r\n"), QByteArray("\x80\xA4x\xB7\x9F\xFF\r\n\x81"),
        QByteArray("\xEF\xBB\xBF\xC2\xA4#FIN\xC2\xA4\r\nz"), QByteArray("\xFF\xFE" "a\0\r\0\n\0b\0", 10),
        QByteArray("\xFE\xFF\0a\0\n", 6),
    };
    for (const QByteArray& octets : cas) {
        EncodageTexte attendu = EncodageTexte::Ansi;
        const QStringList lignes = DecouperLignes(DecoderTexte(octets, &attendu));
        EncodageTexte lu = EncodageTexte::Utf16BE;
        EXPECT_EQ(DecouperLignesOctets(octets, &lu), lignes) << octets.toHex().toStdString();
        EXPECT_EQ(lu, attendu) << octets.toHex().toStdString();
    }
}

TEST(DecoderTexte, ChoosesTheEncodingByItsMark)
{
    const QString attendu = QString::fromUtf8("\u00B7\u00A4\u20AC\u2021\u03A9");
    const struct { QByteArray octets; EncodageTexte encodage; QString texte; } cas[] = {
        {QByteArray("\xEF\xBB\xBF") + attendu.toUtf8(), EncodageTexte::Utf8, attendu},
        {QByteArray("\xFF\xFE\xB7\x00\xA4\x00\xAC\x20\x21\x20\xA9\x03", 12), EncodageTexte::Utf16LE, attendu},
        {QByteArray("\xFE\xFF\x00\xB7\x00\xA4\x20\xAC\x20\x21\x03\xA9", 12), EncodageTexte::Utf16BE, attendu},
        {QByteArray("\xB7\xA4\x80\x87"), EncodageTexte::Ansi, QString::fromUtf8("\u00B7\u00A4\u20AC\u2021")},
        // UTF-8 text without a mark is read as the code page: its bytes stay, as characters.
        {QByteArray("\xC3\xA9"), EncodageTexte::Ansi, QString::fromUtf8("\u00C3\u00A9")},
    };
    for (const auto& c : cas) {
        EncodageTexte e = EncodageTexte::Ansi;
        EXPECT_EQ(DecoderTexte(c.octets, &e), c.texte);
        EXPECT_EQ(e, c.encodage);
    }
}

TEST(TextFile, WritesAndReadsBackEachEncoding)
{
    TempDir dir;
    const QStringList lignes = {QString::fromUtf8("\u00B7\u00A4\u20AC\u2021"), QString(), QStringLiteral("fin\u00B7")};
    for (EncodageTexte e : {EncodageTexte::Ansi, EncodageTexte::Utf8, EncodageTexte::Utf16LE, EncodageTexte::Utf16BE}) {
        const QString chemin = dir.Chemin(QStringLiteral("f.txt"));
        QString erreur;
        ASSERT_TRUE(EcrireLignes(chemin, lignes, e, &erreur)) << erreur.toStdString();
        QStringList relues;
        EncodageTexte lu = EncodageTexte::Ansi;
        ASSERT_TRUE(ChargerLignes(chemin, relues, &erreur, &lu));
        EXPECT_EQ(relues, lignes);
        EXPECT_EQ(lu, e);
    }
}

TEST(TextFile, AnsiFileIsBytesWithCrLfAndNoMark)
{
    TempDir dir;
    const QString chemin = dir.Chemin(QStringLiteral("a.qv5"));
    ASSERT_TRUE(EcrireLignes(chemin, {QString::fromUtf8("\u00A4#Version\u00A4"), QStringLiteral("1\u00B7")},
                             EncodageTexte::Ansi));
    EXPECT_EQ(LireOctets(chemin), QByteArray("\xA4#Version\xA4\r\n1\xB7\r\n"));
}

TEST(TextFile, UnicodeFilesStartWithTheirMark)
{
    EXPECT_TRUE(EncoderLignes({QStringLiteral("a")}, EncodageTexte::Utf8).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(EncoderLignes({QStringLiteral("a")}, EncodageTexte::Utf16LE), QByteArray("\xFF\xFE" "a\0\r\0\n\0", 8));
}

TEST(TextFile, AnsiWriterTellsWhichLinesLostCharacters)
{
    QList<int> perte;
    const QByteArray octets = EncoderLignes(
        {QStringLiteral("ok"), QString::fromUtf8("R\u03A9"), QStringLiteral("ok"), QString::fromUtf8("\u4E2D")},
        EncodageTexte::Ansi, &perte);
    EXPECT_EQ(perte, (QList<int>{1, 3}));
    EXPECT_EQ(octets, QByteArray("ok\r\nR?\r\nok\r\n?\r\n"));
}

TEST(TextFile, MissingFileIsReported)
{
    TempDir dir;
    QStringList lignes = {QStringLiteral("reste")};
    QString erreur;
    EXPECT_FALSE(ChargerLignes(dir.Chemin(QStringLiteral("absent.qv5")), lignes, &erreur));
    EXPECT_TRUE(lignes.isEmpty());
    EXPECT_TRUE(erreur.contains(QStringLiteral("absent.qv5")));
}

TEST(TextFile, FailedWriteKeepsTheOldFile)
{
    TempDir dir;
    const QString chemin = dir.Chemin(QStringLiteral("doc.qv5"));
    EcrireOctets(chemin, "ancien\r\n");
    // A folder where the file should be cannot be written over.
    const QString dossier = dir.Chemin(QStringLiteral("dossier"));
    ASSERT_TRUE(QDir().mkdir(dossier));
    QString erreur;
    EXPECT_FALSE(EcrireLignes(dossier, {QStringLiteral("x")}, EncodageTexte::Ansi, &erreur));
    EXPECT_FALSE(erreur.isEmpty());

    // A missing folder: nothing is created and the message names the file.
    EXPECT_FALSE(EcrireLignes(dir.Chemin(QStringLiteral("absent/doc.qv5")), {QStringLiteral("x")},
                              EncodageTexte::Ansi, &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("doc.qv5")));

}

// A folder that takes no new file is told apart from other failures: the
// target is writable, only the temporary file beside it cannot be made.
TEST(TextFile, AFolderThatTakesNoNewFileIsToldApart)
{
    TempDir dir;
    const QString dossier = dir.Chemin(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkdir(dossier));
    const QString cible = dossier + QStringLiteral("/doc.qv5");
    EcrireOctets(cible, "ancien\r\n");
    {
        DossierProtege protege(dossier);
        if (!protege.Bloque())
            GTEST_SKIP() << "no folder can be made read-only here";
        FichierAtomique f(cible);
        QString erreur;
        EXPECT_FALSE(f.Ouvrir(&erreur));
        EXPECT_TRUE(f.DossierRefuse());
        EXPECT_EQ(f.Raison(), QStringLiteral("le dossier \"%1\" est en lecture seule").arg(dossier));
        EXPECT_TRUE(erreur.contains(cible));
    }
    EXPECT_EQ(LireOctets(cible), QByteArray("ancien\r\n"));
    // A missing folder is another failure.
    FichierAtomique absent(dir.Chemin(QStringLiteral("absent/doc.qv5")));
    EXPECT_FALSE(absent.Ouvrir());
    EXPECT_FALSE(absent.DossierRefuse());
}

// A file standing where the folder should be, or where a folder above it
// should be (a cache folder taken by a file), is told as such: "n'existe pas"
// would send the user looking for a folder to make, which cannot be made.
TEST(TextFile, AFileInTheWayOfTheFolderIsNamed)
{
    TempDir dir;
    EcrireOctets(dir.Chemin(QStringLiteral("cache")), "pas un dossier");
    const QString cache = dir.Chemin(QStringLiteral("cache"));
    const struct {
        QString cible;
        QString raison;
    } cas[] = {
        {cache + QStringLiteral("/commandes.sp"),
         QStringLiteral("un fichier occupe la place du dossier \"%1\"").arg(cache)},
        {cache + QStringLiteral("/QORVELA/commandes.sp"),
         QStringLiteral("le fichier \"%1\" occupe la place d'un dossier du chemin \"%1/QORVELA\"").arg(cache)},
        {dir.Chemin(QStringLiteral("absent/commandes.sp")),
         QStringLiteral("le dossier \"%1\" n'existe pas").arg(dir.Chemin(QStringLiteral("absent")))},
    };
    for (const auto& c : cas) {
        FichierAtomique f(c.cible);
        QString erreur;
        EXPECT_FALSE(f.Ouvrir(&erreur));
        EXPECT_EQ(f.Raison(), c.raison);
        EXPECT_TRUE(erreur.contains(c.raison)) << erreur.toStdString();
        EXPECT_FALSE(EcrireLignes(c.cible, {QStringLiteral("x")}, EncodageTexte::Ansi, &erreur));
        EXPECT_TRUE(erreur.contains(c.raison)) << erreur.toStdString();
    }
    EXPECT_EQ(LireOctets(cache), QByteArray("pas un dossier"));
}

// A write that fails midway (the file-size limit stands for a full disk) leaves
// the old file whole and is reported.
TEST(TextFile, WriteFailingMidwayKeepsTheOldFile)
{
    TempDir dir;
    const QString cible = dir.Chemin(QStringLiteral("doc.qv5"));
    EcrireOctets(cible, "ancien\r\n");

    rlimit ancienne{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ancienne), 0);
    const auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit petite = ancienne;
    petite.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &petite), 0);
    QString erreur;
    const bool ecrit =
        EcrireLignes(cible, QStringList(200, QStringLiteral("nouvelle ligne")), EncodageTexte::Ansi, &erreur);
    setrlimit(RLIMIT_FSIZE, &ancienne);
    std::signal(SIGXFSZ, ancienSignal);

    EXPECT_FALSE(ecrit);
    EXPECT_TRUE(erreur.contains(QStringLiteral("doc.qv5")));
    EXPECT_EQ(LireOctets(cible), QByteArray("ancien\r\n"));
    EXPECT_EQ(QDir(dir.Dossier()).entryList(QDir::Files), QStringList{QStringLiteral("doc.qv5")});
}

// Only regular files are read, within a bound: a FIFO would block for ever and
// a device such as /dev/zero would never end.
TEST(TextFile, ReadsOnlyRegularFilesWithinTheBound)
{
    TempDir dir;
    const QString fichier = dir.Chemin(QStringLiteral("doc.qv5"));
    EcrireOctets(fichier, QByteArray(100, 'x'));
    const QString fifo = dir.Chemin(QStringLiteral("fifo.qv5"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString versZero = dir.Chemin(QStringLiteral("zero.qv5"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), versZero));
    const QString versFichier = dir.Chemin(QStringLiteral("lien.qv5"));
    ASSERT_TRUE(QFile::link(fichier, versFichier));

    struct Cas {
        QString chemin;
        qint64 borne;
        bool lu;
        const char* raison;
    };
    const Cas cas[] = {
        {fichier, TailleFichierMax(), true, ""},
        {versFichier, TailleFichierMax(), true, ""},
        {fichier, 100, true, ""},
        {fichier, 99, false, "taille permise"},
        {fifo, TailleFichierMax(), false, "fichier ordinaire"},
        {versZero, TailleFichierMax(), false, "fichier ordinaire"},
        {dir.Dossier(), TailleFichierMax(), false, "dossier"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chemin.toStdString() + " " + std::to_string(c.borne));
        QByteArray octets("reste");
        QString erreur;
        EXPECT_EQ(LireOctetsFichier(c.chemin, octets, &erreur, c.borne), c.lu);
        if (c.lu) {
            EXPECT_EQ(octets, QByteArray(100, 'x'));
        } else {
            EXPECT_TRUE(octets.isEmpty());
            EXPECT_TRUE(erreur.contains(QString::fromUtf8(c.raison))) << erreur.toStdString();
            EXPECT_TRUE(erreur.contains(c.chemin));
        }
    }
    QStringList lignes;
    EXPECT_FALSE(ChargerLignes(fifo, lignes));
}

// The files the program reads back from its own folders are opened without
// waiting, as the readers above, and without following a link at their name:
// a FIFO is refused at once, and a link is refused rather than followed.
TEST(TextFile, OpensOnlyRegularFilesWithoutWaiting)
{
    const ChienDeGarde garde("TextFile.OpensOnlyRegularFilesWithoutWaiting");
    TempDir dir;
    const QString fichier = dir.Chemin(QStringLiteral("a.ini"));
    EcrireOctets(fichier, "contenu");
    const QString fifo = dir.Chemin(QStringLiteral("fifo.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString versFichier = dir.Chemin(QStringLiteral("lien.ini"));
    ASSERT_TRUE(QFile::link(fichier, versFichier));
    const QString versFifo = dir.Chemin(QStringLiteral("lien-fifo.ini"));
    ASSERT_TRUE(QFile::link(fifo, versFifo));
    struct Cas {
        QString chemin;
        bool ouvertEnSuivant;
        bool ouvertSansSuivre;
        const char* raisonSansSuivre;
    };
    const Cas cas[] = {
        {fichier, true, true, ""},
        {versFichier, true, false, "c'est un lien"},
        {fifo, false, false, "fichier ordinaire"},
        {versFifo, false, false, "c'est un lien"},
        {dir.Dossier(), false, false, "dossier"},
        {dir.Chemin(QStringLiteral("absent.ini")), false, false, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chemin.toStdString());
        QFile f;
        QString raison;
        EXPECT_EQ(OuvrirFichierOrdinaire(f, c.chemin, &raison), c.ouvertEnSuivant) << qPrintable(raison);
        if (c.ouvertEnSuivant) {
            EXPECT_EQ(f.readAll(), QByteArray("contenu"));
        }
        QFile g;
        EXPECT_EQ(OuvrirFichierOrdinaire(g, c.chemin, &raison, false), c.ouvertSansSuivre);
        QByteArray octets;
        QString erreur;
        EXPECT_EQ(LireOctetsFichierSansLien(c.chemin, octets, &erreur), c.ouvertSansSuivre);
        if (c.ouvertSansSuivre) {
            EXPECT_EQ(octets, QByteArray("contenu"));
        } else {
            EXPECT_TRUE(raison.contains(QString::fromUtf8(c.raisonSansSuivre))) << qPrintable(raison);
            EXPECT_TRUE(erreur.contains(QString::fromUtf8(c.raisonSansSuivre))) << qPrintable(erreur);
        }
    }
}

TEST(TextFile, TellsUnicodeTextsWithoutMark)
{
    const std::pair<QByteArray, QString> cas[] = {
        {QByteArray("#SCHEMA\r\n"), QString()},
        {QByteArray("caf\xE9 \x80\r\n"), QString()},          // Windows-1252
        {QByteArray("caf\xC3\xA9\r\n"), QStringLiteral("UTF-8")},
        {QByteArray("\xE2\x82\xAC 5\r\n"), QStringLiteral("UTF-8")},
        {QByteArray("\xC3"), QString()},                         // cut sequence
        {QByteArray("\xC0\x80"), QString()},                    // overlong form
        {QByteArray("#\0S\0", 4), QStringLiteral("UTF-16")},
        {QByteArray("\0#\0S\0\r\0\n", 8), QStringLiteral("UTF-16")},       // big-endian
        {QByteArray("#SCH\0MA\r\n", 10), QString()},                    // a NUL byte in a code-page text
        {QByteArray("#\0S\0\0C", 6), QString()},                        // NUL bytes on both sides
    };
    for (const auto& [octets, attendu] : cas)
        EXPECT_EQ(UnicodeSansMarque(octets), attendu) << octets.toHex().toStdString();
}

// A NUL byte that does not make the text UTF-16 is told with its place.
TEST(TextFile, TellsWhereANulByteIs)
{
    const std::pair<QByteArray, qsizetype> cas[] = {
        {QByteArray("#SCHEMA\r\n"), -1},
        {QByteArray("#\0S\0", 4), -1},
        {QByteArray("#SCH\0MA\r\n", 10), 4},
        {QByteArray(70000, 'a') + QByteArray(3, '\0'), 70000},
        // Past the bytes looked at piece by piece, after a byte that is no UTF-8.
        {QByteArray("caf\xE9") + QByteArray(OctetsFichier::PasRelache * 2, 'a') + QByteArray(1, '\0'),
         OctetsFichier::PasRelache * 2 + 4},
    };
    for (const auto& [octets, place] : cas) {
        qsizetype nul = 12345;
        UnicodeSansMarque(octets, &nul);
        EXPECT_EQ(nul, place) << octets.left(16).toHex().toStdString();
    }
}

namespace {

// The names in a folder, hidden ones included.
QStringList Contenu(const QString& dossier);

// The ways the program writes a file, each given the name and the bytes.
struct FaconEcrire {
    const char* nom;
    bool (*ecrire)(const QString& chemin, const QByteArray& octets, QString* erreur);
};

const FaconEcrire FaconsEcrire[] = {
    {"EcrireOctetsAtomique", [](const QString& c, const QByteArray& o, QString* e) { return EcrireOctetsAtomique(c, o, e); }},
    {"EcrireLignes",
     [](const QString& c, const QByteArray& o, QString* e) {
         return EcrireLignes(c, DecouperLignes(QString::fromLatin1(o)), EncodageTexte::Ansi, e);
     }},
    {"en morceaux",
     [](const QString& c, const QByteArray& o, QString* e) {
         FichierAtomique f(c);
         if (!f.Ouvrir(e))
             return false;
         QByteArray morceau = o;
         f.EcrireMorceau(morceau, morceau.size());
         return f.Valider(e);
     }},
    // A library that opens the name it is given and writes it.
    {"par nom",
     [](const QString& c, const QByteArray& o, QString* e) {
         FichierAtomique f(c);
         if (!f.Ouvrir(e))
             return false;
         QFile sortie(f.CheminTemporaire());
         if (!sortie.open(QIODevice::WriteOnly | QIODevice::Truncate) || sortie.write(o) != o.size())
             return false;
         sortie.close();
         return f.Valider(e);
     }},
    // A library that writes a file of its own and renames it over the name.
    {"par nom, renommé",
     [](const QString& c, const QByteArray& o, QString* e) {
         FichierAtomique f(c);
         if (!f.Ouvrir(e))
             return false;
         const QString temporaire = f.CheminTemporaire();
         const QString sien = temporaire + QStringLiteral(".lib");
         QFile sortie(sien);
         if (!sortie.open(QIODevice::WriteOnly | QIODevice::NewOnly) || sortie.write(o) != o.size())
             return false;
         sortie.close();
         if (::rename(QFile::encodeName(sien).constData(), QFile::encodeName(temporaire).constData()) != 0)
             return false;
         return f.Valider(e);
     }},
    {"CopierFichierAtomique",
     [](const QString& c, const QByteArray& o, QString* e) {
         TempDir ailleurs;
         const QString source = ailleurs.Chemin(QStringLiteral("source"));
         return EcrireOctetsAtomique(source, o, e) && CopierFichierAtomique(source, c, e);
     }},
};

} // namespace

// Whatever stands at the name (a link to a file, to nothing, to a folder, a
// second name of a file), every writer puts a new regular file there with the
// usual rights, and what stood there or was pointed to is never written.
TEST(TextFile, ALinkAtTheNameIsReplacedNeverFollowed)
{
    enum class Sorte { LienFichier, LienPendant, LienDossier, LienDur, Fichier };
    const struct {
        const char* nom;
        Sorte sorte;
    } cas[] = {{"lien vers un fichier", Sorte::LienFichier},
               {"lien vers rien", Sorte::LienPendant},
               {"lien vers un dossier", Sorte::LienDossier},
               {"second nom d'un fichier", Sorte::LienDur},
               {"fichier ordinaire", Sorte::Fichier}};
    const mode_t masque = ::umask(0);
    ::umask(masque);
    for (const FaconEcrire& facon : FaconsEcrire) {
        for (const auto& c : cas) {
            SCOPED_TRACE(std::string(facon.nom) + " / " + c.nom);
            TempDir recu;
            TempDir maison;
            const QString victime = maison.Chemin(QStringLiteral(".bashrc"));
            EcrireOctets(victime, "alias ls='ls --color'\n");
            ASSERT_EQ(::chmod(QFile::encodeName(victime).constData(), 0600), 0);
            const QString absent = maison.Chemin(QStringLiteral("absent"));
            const QString dossier = maison.Chemin(QStringLiteral("dossier"));
            ASSERT_TRUE(QDir().mkdir(dossier));
            const QString nom = recu.Chemin(QStringLiteral("plan.cir"));
            switch (c.sorte) {
            case Sorte::LienFichier:
                ASSERT_TRUE(QFile::link(victime, nom));
                break;
            case Sorte::LienPendant:
                ASSERT_TRUE(QFile::link(absent, nom));
                break;
            case Sorte::LienDossier:
                ASSERT_TRUE(QFile::link(dossier, nom));
                break;
            case Sorte::LienDur:
                if (::link(QFile::encodeName(victime).constData(), QFile::encodeName(nom).constData()) != 0)
                    GTEST_SKIP() << "no second name across these folders";
                break;
            case Sorte::Fichier:
                EcrireOctets(nom, "ancien\r\n");
                ASSERT_EQ(::chmod(QFile::encodeName(nom).constData(), 0640), 0);
                break;
            }

            QString erreur;
            ASSERT_TRUE(facon.ecrire(nom, "nouveau\r\n", &erreur)) << erreur.toStdString();

            struct stat etat {};
            ASSERT_EQ(::lstat(QFile::encodeName(nom).constData(), &etat), 0);
            EXPECT_TRUE(S_ISREG(etat.st_mode));
            EXPECT_EQ(etat.st_nlink, 1u);
            // A regular file at the name gives its rights; a link gives none.
            const mode_t droits = c.sorte == Sorte::Fichier ? 0640u : c.sorte == Sorte::LienDur ? 0600u : (0666u & ~masque);
            EXPECT_EQ(etat.st_mode & 07777, droits);
            EXPECT_EQ(LireOctets(nom), QByteArray("nouveau\r\n"));
            EXPECT_EQ(LireOctets(victime), QByteArray("alias ls='ls --color'\n"));
            ASSERT_EQ(::stat(QFile::encodeName(victime).constData(), &etat), 0);
            EXPECT_EQ(etat.st_mode & 07777, 0600u);
            EXPECT_FALSE(QFileInfo(absent).isSymLink() || QFileInfo::exists(absent));
            EXPECT_TRUE(QDir(dossier).isEmpty());
            EXPECT_EQ(Contenu(recu.Dossier()), QStringList{QStringLiteral("plan.cir")});
        }
    }
}

// A folder at the name is refused, and stays as it was.
TEST(TextFile, AFolderAtTheNameIsRefused)
{
    for (const FaconEcrire& facon : FaconsEcrire) {
        SCOPED_TRACE(facon.nom);
        TempDir dir;
        const QString dossier = dir.Chemin(QStringLiteral("plan.cir"));
        ASSERT_TRUE(QDir().mkdir(dossier));
        QString erreur;
        EXPECT_FALSE(facon.ecrire(dossier, "x", &erreur));
        EXPECT_TRUE(erreur.contains(QStringLiteral("c'est un dossier"))) << erreur.toStdString();
        EXPECT_TRUE(QFileInfo(dossier).isDir());
        EXPECT_TRUE(QDir(dossier).isEmpty());
        EXPECT_EQ(Contenu(dir.Dossier()), QStringList{QStringLiteral("plan.cir")});
    }
}

// A link that a library, or someone else, puts at the temporary name before
// the rename is not renamed over the target: the target keeps its bytes and
// what the link points to is untouched.
TEST(TextFile, ALinkPutAtTheTemporaryNameIsNotRenamed)
{
    TempDir dir;
    const QString cible = dir.Chemin(QStringLiteral("plan.pdf"));
    EcrireOctets(cible, "ancien\r\n");
    const QString victime = dir.Chemin(QStringLiteral("victime"));
    EcrireOctets(victime, "secret");
    FichierAtomique f(cible);
    ASSERT_TRUE(f.Ouvrir());
    const QString temporaire = f.CheminTemporaire();
    ASSERT_FALSE(temporaire.isEmpty());
    ASSERT_TRUE(QFile::remove(temporaire));
    ASSERT_TRUE(QFile::link(victime, temporaire));
    QString erreur;
    EXPECT_FALSE(f.Valider(&erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("plan.pdf"))) << erreur.toStdString();
    EXPECT_EQ(LireOctets(cible), QByteArray("ancien\r\n"));
    EXPECT_EQ(LireOctets(victime), QByteArray("secret"));
    EXPECT_EQ(Contenu(dir.Dossier()), (QStringList{QStringLiteral("plan.pdf"), QStringLiteral("victime")}));
}

TEST(TextFile, ReplacingKeepsTheOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the administrator can make a file of another owner";
    TempDir dir;
    const QString cible = dir.Chemin(QStringLiteral("autre.qv5"));
    EcrireOctets(cible, "ancien\r\n");
    const QByteArray nom = QFile::encodeName(cible);
    ASSERT_EQ(::chown(nom.constData(), 65534, 65534), 0);
    ASSERT_TRUE(EcrireLignes(cible, {QStringLiteral("nouveau")}, EncodageTexte::Ansi));
    struct stat etat {};
    ASSERT_EQ(::stat(nom.constData(), &etat), 0);
    EXPECT_EQ(etat.st_uid, 65534u);
    EXPECT_EQ(etat.st_gid, 65534u);
}

TEST(TextFile, TellsWriteProtectedFiles)
{
    TempDir dir;
    const QString fichier = dir.Chemin(QStringLiteral("doc.qv5"));
    EcrireOctets(fichier, "x");
    EXPECT_FALSE(FichierProtegeEcriture(fichier));
    ASSERT_EQ(::chmod(QFile::encodeName(fichier).constData(), 0444), 0);
    EXPECT_TRUE(FichierProtegeEcriture(fichier));
    EXPECT_FALSE(FichierProtegeEcriture(dir.Chemin(QStringLiteral("absent.qv5"))));
}

// A file written in pieces replaces the target only when validated; left
// unvalidated (an error while the pieces were made), the target is untouched
// and no temporary file stays behind.
TEST(TextFile, FileInPiecesReplacesTheTargetOnlyWhenValidated)
{
    TempDir dir;
    const QString cible = dir.Chemin(QStringLiteral("doc.qv5"));
    EcrireOctets(cible, "ancien\r\n");
    {
        FichierAtomique f(cible);
        ASSERT_TRUE(f.Ouvrir());
        f.Ecrire("nouv", 4);
        EXPECT_EQ(LireOctets(cible), QByteArray("ancien\r\n"));
    }
    EXPECT_EQ(LireOctets(cible), QByteArray("ancien\r\n"));
    EXPECT_EQ(QDir(dir.Dossier()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("doc.qv5")});

    FichierAtomique f(cible);
    ASSERT_TRUE(f.Ouvrir());
    f.Ecrire("nouv", 4);
    f.Ecrire("eau\r\n", 5);
    QString erreur;
    EXPECT_TRUE(f.Valider(&erreur)) << erreur.toStdString();
    EXPECT_EQ(LireOctets(cible), QByteArray("nouveau\r\n"));
    EXPECT_EQ(QDir(dir.Dossier()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("doc.qv5")});

    // A missing folder is told by the opening and again by Valider.
    FichierAtomique absent(dir.Chemin(QStringLiteral("absent/doc.qv5")));
    EXPECT_FALSE(absent.Ouvrir(&erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("absent"))) << erreur.toStdString();
    absent.Ecrire("x", 1);
    QString encore;
    EXPECT_FALSE(absent.Valider(&encore));
    EXPECT_EQ(encore, erreur);
}

namespace {

// Dates a file back, as a save stopped long ago leaves it.
void Vieillir(const QString& chemin)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QDateTime avant = QDateTime::currentDateTime().addSecs(-3600);
    ASSERT_TRUE(f.setFileTime(avant, QFileDevice::FileModificationTime));
}

QStringList Contenu(const QString& dossier)
{
    QStringList l = QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    l.sort();
    return l;
}

} // namespace

// What a save killed midway leaves (its temporary file, unlocked, old) goes at
// the next save of that target; nothing else does: another target's, a name
// off the pattern, a folder, a link, a file only just made, one that a save
// in progress holds.
TEST(TextFile, LeftoversOfStoppedSavesGoAtTheNextSave)
{
    TempDir dir;
    const QString cible = dir.Chemin(QStringLiteral("plan.qv5"));
    EcrireOctets(cible, "ancien\r\n");
    const QStringList abandonnes{QStringLiteral(".plan.qv5.a1B2c3"), QStringLiteral(".plan.qv5.ZZZZZZ")};
    const QStringList gardes{QStringLiteral(".plan.qv5.abc"),       QStringLiteral(".plan.qv5.abcdefg"),
                             QStringLiteral(".plan.qv5.ab-def"),    QStringLiteral("plan.qv5.abcdef"),
                             QStringLiteral(".plan.qv5.bak.abcdef"), QStringLiteral(".autre.qv5.abcdef"),
                             QStringLiteral(".plan.qv5.neuf00")};
    for (const QString& n : abandonnes + gardes) {
        EcrireOctets(dir.Chemin(n), "morceau");
        if (n != QStringLiteral(".plan.qv5.neuf00"))
            Vieillir(dir.Chemin(n));
    }
    ASSERT_TRUE(QDir().mkpath(dir.Chemin(QStringLiteral(".plan.qv5.dossie"))));
    ASSERT_TRUE(QFile::link(dir.Chemin(QStringLiteral(".autre.qv5.abcdef")), dir.Chemin(QStringLiteral(".plan.qv5.lien00"))));

    // A save in progress elsewhere holds its temporary file: it stays, and
    // that save still ends well.
    const QStringList sansEnCours = Contenu(dir.Dossier());
    FichierAtomique enCours(cible);
    ASSERT_TRUE(enCours.Ouvrir());
    enCours.Ecrire("autre\r\n", 7);
    // Opening it removed the leftovers already; its own file is the one more.
    QStringList avant = Contenu(dir.Dossier());
    for (const QString& n : abandonnes)
        EXPECT_FALSE(avant.contains(n)) << n.toStdString();
    for (const QString& n : sansEnCours)
        avant.removeAll(n);
    ASSERT_EQ(avant.size(), 1);
    Vieillir(dir.Chemin(avant.first()));
    for (const QString& n : abandonnes)
        EcrireOctets(dir.Chemin(n), "encore");
    for (const QString& n : abandonnes)
        Vieillir(dir.Chemin(n));
    avant = Contenu(dir.Dossier());

    QString erreur;
    ASSERT_TRUE(EcrireOctetsAtomique(cible, "nouveau\r\n", &erreur)) << erreur.toStdString();
    EXPECT_EQ(LireOctets(cible), QByteArray("nouveau\r\n"));
    QStringList attendu = avant;
    for (const QString& n : abandonnes)
        attendu.removeAll(n);
    EXPECT_EQ(Contenu(dir.Dossier()), attendu);

    EXPECT_TRUE(enCours.Valider(&erreur)) << erreur.toStdString();
    EXPECT_EQ(LireOctets(cible), QByteArray("autre\r\n"));

    // Called alone, as opening a document does, it keeps them too.
    EffacerTemporairesAbandonnes(cible);
    for (const QString& n : gardes)
        EXPECT_TRUE(QFileInfo::exists(dir.Chemin(n)) || QFileInfo(dir.Chemin(n)).isSymLink()) << n.toStdString();
    EXPECT_TRUE(QFileInfo(dir.Chemin(QStringLiteral(".plan.qv5.dossie"))).isDir());
    EXPECT_TRUE(QFileInfo(dir.Chemin(QStringLiteral(".plan.qv5.lien00"))).isSymLink());
}

// A save stopped by the program's end (its file closed, its lock gone) leaves
// a temporary file that the next save of the same file removes.
TEST(TextFile, AKilledSaveLeavesNothingAfterTheNextOne)
{
    TempDir dir;
    const QString cible = dir.Chemin(QStringLiteral("plan.qv5"));
    EcrireOctets(cible, "ancien\r\n");
    const QByteArray nom = QFile::encodeName(dir.Chemin(QStringLiteral(".plan.qv5.XXXXXX")));
    ASSERT_LT(nom.size(), 500);
    char tampon[512] = {};
    std::memcpy(tampon, nom.constData(), static_cast<std::size_t>(nom.size()));
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        // Only system calls here: the copy of a threaded process may not allocate.
        const int fd = ::mkstemp(tampon);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);
            [[maybe_unused]] const ssize_t n = ::write(fd, "moitie", 6);
        }
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int etat = 0;
    ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFSIGNALED(etat));
    QStringList restes = Contenu(dir.Dossier());
    restes.removeAll(QStringLiteral("plan.qv5"));
    ASSERT_EQ(restes.size(), 1);
    Vieillir(dir.Chemin(restes.first()));

    QString erreur;
    ASSERT_TRUE(EcrireOctetsAtomique(cible, "nouveau\r\n", &erreur)) << erreur.toStdString();
    EXPECT_EQ(Contenu(dir.Dossier()), QStringList{QStringLiteral("plan.qv5")});
}

// The guard against hostile sizes follows the machine's memory and never
// stops a real document: a million symbols make a file of about 1.2 GB.
TEST(TailleFichierMax, FollowsTheMachinesMemoryAboveTheLargestDocument)
{
    constexpr qint64 Gio = qint64(1) << 30;
    const struct { qint64 memoire; qint64 borne; } cas[] = {
        {0, TailleFichierMaxPlancher},
        {2 * Gio, TailleFichierMaxPlancher},
        {8 * Gio, TailleFichierMaxPlancher},
        {24 * Gio, 12 * Gio},
        {1024 * Gio, 512 * Gio},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TailleFichierMaxPour(c.memoire), c.borne) << c.memoire;
    EXPECT_GE(TailleFichierMaxPlancher, 2 * Gio);
    EXPECT_GE(TailleFichierMax(), TailleFichierMaxPlancher);
}

TEST(OctetsFichier, AFileOverTheBoundIsRefusedWithTheBoundsFigure)
{
    TempDir dir;
    constexpr qint64 Mio = qint64(1) << 20;
    const QString juste = dir.Chemin(QStringLiteral("juste.qv5"));
    EcrireOctets(juste, QByteArray(3 * Mio, 'x'));
    const QString trop = dir.Chemin(QStringLiteral("trop.qv5"));
    EcrireOctets(trop, QByteArray(3 * Mio + 1, 'x'));
    struct Retablir {
        ~Retablir() { ImposerTailleFichierMax(0); }
    } retablir;
    ImposerTailleFichierMax(3 * Mio);

    // Mapped (the default) and read into memory: the same bound, the same words.
    for (const qint64 seuil : {OctetsFichier::SeuilProjection, 4 * Mio}) {
        SCOPED_TRACE(seuil);
        OctetsFichier octets;
        QString erreur;
        ASSERT_TRUE(octets.Charger(juste, &erreur, seuil)) << erreur.toStdString();
        EXPECT_EQ(octets.size(), 3 * Mio);
        EXPECT_FALSE(octets.Charger(trop, &erreur, seuil));
        EXPECT_EQ(octets.size(), 0);
        EXPECT_EQ(erreur, QStringLiteral("Impossible de lire le fichier \"%1\" : il dépasse la taille permise (3 Mo)").arg(trop));
    }
    QByteArray lus;
    EXPECT_FALSE(LireOctetsFichier(trop, lus));

    // The machine's bound back, the same file is read.
    ImposerTailleFichierMax(0);
    EXPECT_GE(TailleFichierMax(), TailleFichierMaxPlancher);
    OctetsFichier octets;
    EXPECT_TRUE(octets.Charger(trop));
    EXPECT_TRUE(LireOctetsFichier(trop, lus));
    EXPECT_EQ(lus.size(), 3 * Mio + 1);
}

TEST(OctetsFichier, AMappedFileGivesItsBytesAgainAfterTheyWereLetGo)
{
    // Several pages, so that whole pages are let go, with a last page cut short.
    TempDir dir;
    QByteArray contenu;
    for (int i = 0; contenu.size() < 5 * 4096 + 123; ++i)
        contenu += QByteArray::number(i) + "\xB7\xE9\r\n";
    const QString chemin = dir.Chemin(QStringLiteral("grand.qv5"));
    EcrireOctets(chemin, contenu);

    OctetsFichier octets;
    QString erreur;
    ASSERT_TRUE(octets.Charger(chemin, &erreur, 0)) << erreur.toStdString();
    ASSERT_TRUE(octets.Projete());
    ASSERT_EQ(octets.size(), contenu.size());
    EXPECT_EQ(QByteArray(octets.data(), octets.size()), contenu);
    // Let go forward by pieces, back to the start, then everything: the bytes
    // read again are the file's, at the same addresses.
    const char* debut = octets.data();
    for (qsizetype place : {qsizetype(0), qsizetype(4096 + 7), contenu.size(), qsizetype(10), contenu.size()}) {
        octets.Relacher(place);
        octets.RelacherTout();
        EXPECT_EQ(octets.data(), debut);
        EXPECT_EQ(QByteArray(octets.data(), octets.size()), contenu) << place;
    }
    EXPECT_EQ(octets.Copie(), contenu);

    // Moved, the mapping goes with it; the one moved from holds nothing.
    OctetsFichier deplace(std::move(octets));
    EXPECT_TRUE(deplace.Projete());
    EXPECT_EQ(QByteArray(deplace.data(), deplace.size()), contenu);
    EXPECT_EQ(octets.size(), 0);
    EXPECT_FALSE(octets.Projete());

    // Below the size of a mapping, and an empty file, the bytes are read.
    OctetsFichier lu;
    ASSERT_TRUE(lu.Charger(chemin, &erreur, contenu.size() + 1));
    EXPECT_FALSE(lu.Projete());
    EXPECT_EQ(QByteArray(lu.data(), lu.size()), contenu);
    lu.Relacher(contenu.size());
    lu.RelacherTout();
    EXPECT_EQ(QByteArray(lu.data(), lu.size()), contenu);
    const QString vide = dir.Chemin(QStringLiteral("vide.qv5"));
    EcrireOctets(vide, QByteArray());
    ASSERT_TRUE(lu.Charger(vide, &erreur, 0));
    EXPECT_EQ(lu.size(), 0);

    // The same refusals and messages as reading the bytes.
    for (const QString& refuse : {dir.Dossier(), dir.Chemin(QStringLiteral("absent.qv5"))}) {
        QByteArray b;
        QString attendu;
        EXPECT_FALSE(LireOctetsFichier(refuse, b, &attendu));
        QString message;
        EXPECT_FALSE(lu.Charger(refuse, &message, 0));
        EXPECT_EQ(message, attendu);
        EXPECT_EQ(lu.size(), 0);
    }
}

TEST(OctetsFichier, UnicodeWithoutMarkIsToldOverTheMappedBytes)
{
    TempDir dir;
    const std::pair<QByteArray, QString> cas[] = {
        {QByteArray(9000, 'a') + "caf\xE9\r\n", QString()},
        {QByteArray(9000, 'a') + "caf\xC3\xA9\r\n", QStringLiteral("UTF-8")},
        {QByteArray("a\0", 2).repeated(4600), QStringLiteral("UTF-16")},
        // NUL bytes only past the start: no UTF-16, a damaged text.
        {QByteArray(9000, 'a') + QByteArray("#\0S\0", 4), QString()},
        // A NUL byte far from the start: no UTF-16, a damaged text.
        {QByteArray("caf\xE9") + QByteArray(9000, 'a') + QByteArray(1, '\0'), QString()},
        // UTF-8 sequences across the end of a piece of the bytes looked at in
        // turn, whole or cut there by a byte that does not follow.
        {QByteArray(OctetsFichier::PasRelache - 1, 'a') + "\xE2\x82\xAC\r\n", QStringLiteral("UTF-8")},
        {QByteArray(OctetsFichier::PasRelache - 2, 'a') + "\xE2\x82\xAC\r\n", QStringLiteral("UTF-8")},
        {QByteArray(OctetsFichier::PasRelache - 1, 'a') + "\xE2\x82" + "a\r\n", QString()},
        // Valid UTF-8 in the first piece, a NUL byte in the second.
        {QByteArray("caf\xC3\xA9") + QByteArray(OctetsFichier::PasRelache, 'a') + QByteArray(1, '\0'), QString()},
    };
    for (const auto& [contenu, attendu] : cas) {
        const QString chemin = dir.Chemin(QStringLiteral("u.txt"));
        EcrireOctets(chemin, contenu);
        OctetsFichier octets;
        ASSERT_TRUE(octets.Charger(chemin, nullptr, 0));
        EXPECT_TRUE(octets.Projete());
        EXPECT_EQ(EncodageMarque(octets.data(), octets.size()), EncodageTexte::Ansi);
        EXPECT_EQ(UnicodeSansMarque(contenu), attendu);
        // As the reader looks at them, while their lines are indexed.
        QString unicode;
        qsizetype nul = -1;
        const LignesOctets lignes(std::move(octets), unicode, nul);
        EXPECT_EQ(unicode, attendu);
    }
}

namespace {

// The lines that are not empty of a text, split the plain way, and their
// numbers in it (from 1).
std::pair<QStringList, QList<int>> LignesNonVides(const QByteArray& octets)
{
    const QStringList brutes = DecouperLignesOctets(octets);
    std::pair<QStringList, QList<int>> lignes;
    for (qsizetype i = 0; i < brutes.size(); ++i)
        if (!brutes.at(i).isEmpty()) {
            lignes.first << brutes.at(i);
            lignes.second << static_cast<int>(i + 1);
        }
    return lignes;
}

// Indexed in `morceaux` pieces, a text gives the lines, numbers, marker bits
// and Unicode verdict that the plain split and UnicodeSansMarque give, at the
// places one piece finds.
void VerifierMorceaux(const QByteArray& texte, int morceaux, const LignesOctets& seul)
{
    const std::string quoi = texte.left(24).toHex().toStdString() + " in " + std::to_string(morceaux);
    QString unicode = QStringLiteral("?");
    qsizetype nul = 12345;
    const LignesOctets l(OctetsFichier(texte), unicode, nul, morceaux);
    qsizetype nulAttendu = 12345;
    EXPECT_EQ(unicode, UnicodeSansMarque(texte, &nulAttendu)) << quoi;
    EXPECT_EQ(nul, nulAttendu) << quoi;
    const auto [lignes, numeros] = LignesNonVides(texte);
    ASSERT_EQ(l.Count(), lignes.size()) << quoi;
    ASSERT_EQ(static_cast<qsizetype>(l.Marqueurs().size()), lignes.size()) << quoi;
    for (qsizetype i = 0; i < l.Count(); ++i) {
        const QString& ligne = lignes.at(i);
        ASSERT_EQ(l.Ligne(i), ligne) << quoi << " line " << i;
        EXPECT_EQ(l.Debut(i) - l.Octets().data(), seul.Debut(i) - seul.Octets().data()) << quoi << " line " << i;
        EXPECT_EQ(l.Numero(i), numeros.at(i)) << quoi << " line " << i;
        const bool marqueur = ligne.size() >= 2 && ligne.front() == QChar(0xA4) && ligne.back() == QChar(0xA4);
        EXPECT_EQ(l.Marqueurs()[static_cast<std::size_t>(i)], marqueur) << quoi << " line " << i;
    }
    // Asked backwards, and in turns with another index, the numbers stay the file's.
    for (qsizetype i = l.Count() - 1; i >= 0; --i) {
        EXPECT_EQ(l.Numero(i), numeros.at(i)) << quoi << " backwards, line " << i;
        EXPECT_EQ(seul.Numero(l.Count() - 1 - i), numeros.at(l.Count() - 1 - i)) << quoi << " in turns, line " << i;
    }
}

} // namespace

// A text cut into pieces, each indexed on its own thread, comes out as one
// piece: pieces cut inside a CR LF, a line longer than several pieces, groups
// of lines over 64 KB, lines of about 255 bytes, and the Unicode checks of bytes past the first piece.
TEST(LignesOctets, PiecesOnSeveralThreadsGiveTheLinesOfOnePiece)
{
    QByteArray larges;
    for (int i = 0; i < 60; ++i)
        larges += (i % 20 == 7 ? QByteArray(70000, 'w') : QByteArray::number(i)) + (i % 3 ? "\r\n" : "\n");
    // Among short lines, lines of 255 and 256 bytes from one place to the
    // next (line ends and the empty lines after them included), at every
    // rank of their groups: the longest a group keeps as distances, and the
    // shortest it does not.
    const auto bornes = [](int octets) {
        QByteArray texte;
        for (int i = 0; i < 200; ++i)
            if (i % 7 != 3)
                texte += QByteArray::number(i) + "\r\n";
            else
                texte += i % 2 ? QByteArray(octets - 4, 'b') + "\r\n\r\n" : QByteArray(octets - 2, 'b') + "\n\n";
        return texte;
    };
    const QByteArray cas[] = {
        QByteArray(),
        QByteArray("a"),
        QByteArray("\r\n"),
        // Every line end, without a final one.
        QByteArray("a\rb\nc\r\nd\n\re\r\r\n\n\xA4#F\xA4").repeated(9),
        // CR LF pairs where most cuts fall, marker lines among them.
        (QByteArray("\xA4#Autre\xA4\r\n") + QByteArray("1\xB7\r\n\r\n")).repeated(20) + "x",
        // A marker line over many pieces.
        QByteArray("a\r\n").repeated(10) + "\xA4" + QByteArray(300, 'm') + "\xA4\r\n" + QByteArray("b\r\n").repeated(10),
        larges,
        bornes(255),
        bornes(256),
        // A NUL byte, in the second half only, then NUL bytes that make it UTF-16.
        QByteArray("abc\r\n").repeated(50) + QByteArray(1, '\0') + QByteArray("def\r\n").repeated(50),
        QByteArray("#\0S\0\r\0\n\0", 8).repeated(30),
        // UTF-8 in the first half and a byte of the code page in the second;
        // UTF-8 throughout, up to the line ends; a sequence cut by a line end.
        QByteArray("caf\xC3\xA9\r\n").repeated(30) + QByteArray("caf\xE9\r\n").repeated(30),
        QByteArray("\xE2\x82\xAC\r\n").repeated(40),
        QByteArray("\xE2\x82\xAC\r\n").repeated(20) + "\xE2\x82\r\n" + QByteArray("\xE2\x82\xAC\r\n").repeated(20),
        // A lone continuation byte at the start of a line past the first piece.
        QByteArray("\xC3\xA9\r\n").repeated(30) + "\x80\r\n" + QByteArray("b\r\n").repeated(30),
    };
    for (const QByteArray& texte : cas) {
        const LignesOctets seul(texte, 1);
        // Every count of pieces up to many on the short texts, a few on the long one.
        const int plus = static_cast<int>(std::min<qsizetype>(texte.size() + 1, texte.size() < 10000 ? 24 : 6));
        for (int morceaux = 0; morceaux <= plus; ++morceaux)
            VerifierMorceaux(texte, morceaux, seul);
        // Shifted by a byte and by two, the cuts fall elsewhere in the lines.
        for (const QByteArray& decale : {QByteArray("z") + texte, QByteArray("\r\n") + texte})
            for (int morceaux : {2, 3, 5, 8})
                VerifierMorceaux(decale, morceaux, LignesOctets(decale, 1));
    }
}

// A piece goes by steps of about PasRelache bytes cut at line starts: a CR LF
// or a UTF-8 sequence wherever the step's end falls, a NUL byte or a byte of
// the code page in a later step, and lines whose places are not kept, give
// what one walk over the text gives.
TEST(LignesOctets, ThePiecesStepsGiveTheLinesAndVerdictOfOneWalk)
{
    QByteArray lignes;
    for (int i = 0; lignes.size() < 2 * OctetsFichier::PasRelache + 5000; ++i) {
        const QByteArray fin = i % 3 == 0 ? "\r\n" : (i % 3 == 1 ? "\n" : "\r");
        lignes += (i % 7 == 0 ? "\xA4#S" + QByteArray::number(i) + "\xA4" : QByteArray(1 + i % 97, 'a')) + fin;
    }
    QByteArray utf8;
    while (utf8.size() < 2 * OctetsFichier::PasRelache + 5000)
        utf8 += "caf\xC3\xA9 \xE2\x82\xAC\r\n";
    const qsizetype loin = OctetsFichier::PasRelache * 3 / 2;
    QByteArray nul = lignes;
    nul[loin] = '\0';
    QByteArray cp1252 = utf8;
    cp1252.insert(loin - loin % 13, "\xE9\r\n");
    // Lines too short for their places to be kept by the count, alone and
    // after long ones: the fill walks those pieces' bytes instead.
    const QByteArray courtes = QByteArray("ab\r\n\xA4\xA4\nc\r").repeated(OctetsFichier::PasRelache / 5);
    const QByteArray melees = lignes.left(lignes.indexOf('\n', loin) + 1) + courtes.left(OctetsFichier::PasRelache);
    const QByteArray cas[] = {lignes, utf8, nul, cp1252, courtes, melees};
    TempDir dir;
    for (const QByteArray& texte : cas) {
        const auto [attendues, numeros] = LignesNonVides(texte);
        qsizetype nulAttendu = -2;
        const QString unicodeAttendu = UnicodeSansMarque(texte, &nulAttendu);
        // Shifted by up to a few bytes, a step's end falls inside every kind
        // of line end and sequence; held in memory, or mapped, whose steps
        // are read into a buffer instead.
        for (int decalage = 0; decalage < 6; ++decalage)
            for (int morceaux : {3, 1})
                for (const bool projete : {false, true}) {
                    const QByteArray decale = QByteArray(decalage, 'z') + "\n" + texte;
                    const std::string quoi = std::to_string(decalage) + " in " + std::to_string(morceaux) +
                                             (projete ? " mapped" : "");
                    OctetsFichier octets(decale);
                    if (projete) {
                        const QString chemin = dir.Chemin(QStringLiteral("pas.txt"));
                        EcrireOctets(chemin, decale);
                        ASSERT_TRUE(octets.Charger(chemin, nullptr, 0));
                        ASSERT_TRUE(octets.Projete());
                    }
                    QString unicode = QStringLiteral("?");
                    qsizetype octetNul = 12345;
                    const LignesOctets l(std::move(octets), unicode, octetNul, morceaux);
                    EXPECT_EQ(unicode, unicodeAttendu) << quoi;
                    EXPECT_EQ(octetNul, nulAttendu < 0 ? -1 : nulAttendu + decalage + 1) << quoi;
                    const qsizetype premieres = decalage > 0 ? 1 : 0;
                    ASSERT_EQ(l.Count(), attendues.size() + premieres) << quoi;
                    for (qsizetype i = 0; i < attendues.size(); ++i) {
                        const QString& ligne = attendues.at(i);
                        ASSERT_EQ(l.Ligne(i + premieres), ligne) << quoi << " line " << i;
                        const bool marqueur = ligne.size() >= 2 && ligne.front() == QChar(0xA4) && ligne.back() == QChar(0xA4);
                        ASSERT_EQ(l.Marqueurs()[static_cast<std::size_t>(i + premieres)], marqueur) << quoi << " line " << i;
                    }
                }
    }
}

// A mapped file indexed on several threads: the same lines, and the pages
// left to the next reader give their bytes again after they were let go.
TEST(LignesOctets, AMappedFileIsIndexedInPiecesAndStaysReadable)
{
    TempDir dir;
    QByteArray contenu;
    for (int i = 0; contenu.size() < 300000; ++i)
        contenu += (i % 11 == 0 ? QByteArray("\xA4#Symbole\xB7") + QByteArray::number(i) + "\xA4" : QByteArray::number(i))
                   + (i % 2 ? "\r\n" : "\n");
    const QString chemin = dir.Chemin(QStringLiteral("grand.qv5"));
    EcrireOctets(chemin, contenu);
    OctetsFichier octets;
    ASSERT_TRUE(octets.Charger(chemin, nullptr, 0));
    ASSERT_TRUE(octets.Projete());
    QString unicode = QStringLiteral("?");
    qsizetype nul = 0;
    const LignesOctets l(std::move(octets), unicode, nul, 6);
    EXPECT_TRUE(unicode.isEmpty());
    EXPECT_EQ(nul, -1);
    const LignesOctets seul(contenu, 1);
    ASSERT_EQ(l.Count(), seul.Count());
    for (qsizetype passe = 0; passe < 2; ++passe) {
        for (qsizetype i = 0; i < l.Count(); ++i) {
            l.Relacher(i);
            ASSERT_EQ(l.Ligne(i), seul.Ligne(i)) << i;
            ASSERT_EQ(l.Marqueurs()[static_cast<std::size_t>(i)], seul.Marqueurs()[static_cast<std::size_t>(i)]) << i;
        }
        l.Octets().RelacherTout();
    }

    // Below the size worth several threads, one; from it on, as many as the
    // processors, within the bound.
    EXPECT_EQ(LignesOctets::PiecesPour(0), 1);
    EXPECT_EQ(LignesOctets::PiecesPour(LignesOctets::SeuilParallele - 1), 1);
    const int pieces = LignesOctets::PiecesPour(LignesOctets::SeuilParallele);
    EXPECT_GE(pieces, 1);
    EXPECT_LE(pieces, LignesOctets::MorceauxMax);
}

// A reader going through a mapped file's lines in order views them in a
// window read from the file: the same bytes as the mapping's, for short
// lines, lines across the window's end and a line longer than a window; a
// line outside the window, and every line of a file held in memory or of a
// file cut since it was mapped, is viewed in the file's bytes.
TEST(FenetreOctets, LinesViewedInTheWindowAreTheFilesLines)
{
    TempDir dir;
    QByteArray contenu;
    for (int i = 0; contenu.size() < 3 * FenetreOctets::Pas; ++i) {
        const QByteArray fin = i % 3 == 0 ? "\r\n" : (i % 3 == 1 ? "\n" : "\r");
        contenu += (i == 900 ? QByteArray(FenetreOctets::Pas + 300, 'L') : QByteArray::number(i) + QByteArray(i % 200, 'x'))
                   + fin;
    }
    const QString chemin = dir.Chemin(QStringLiteral("fenetre.txt"));
    EcrireOctets(chemin, contenu);
    const LignesOctets seul(contenu, 1);
    const auto parcourir = [&](const LignesOctets& l, bool tenues, const char* quoi) {
        ASSERT_EQ(l.Count(), seul.Count()) << quoi;
        FenetreOctets fenetre(&l.Octets());
        qsizetype dansLaFenetre = 0;
        for (qsizetype i = 0; i < l.Count(); ++i) {
            fenetre.Couvrir(l.Position(i), l.Position(i + 1));
            dansLaFenetre += fenetre.Octets(l.Position(i), l.Position(i + 1)) ? 1 : 0;
            const char* attendu = nullptr;
            const qsizetype n = seul.Vue(i, attendu);
            const char* vu = nullptr;
            ASSERT_EQ(l.Vue(i, vu, &fenetre), n) << quoi << " line " << i;
            ASSERT_EQ(QByteArray(vu, n), QByteArray(attendu, n)) << quoi << " line " << i;
        }
        EXPECT_EQ(dansLaFenetre, tenues ? l.Count() : 0) << quoi;
        // A line before the window is viewed in the file's bytes.
        const char* vu = nullptr;
        const qsizetype n = l.Vue(0, vu, &fenetre);
        EXPECT_EQ(vu, l.Debut(0)) << quoi;
        EXPECT_EQ(QByteArray(vu, n), QByteArray::number(0)) << quoi;
    };
    OctetsFichier projete;
    ASSERT_TRUE(projete.Charger(chemin, nullptr, 0));
    ASSERT_TRUE(projete.Projete());
    parcourir(LignesOctets(std::move(projete), 2), true, "mapped");
    parcourir(LignesOctets(contenu, 2), false, "in memory");

    // Cut after it was indexed: the window reads nothing, the mapping tells.
    OctetsFichier coupe;
    ASSERT_TRUE(coupe.Charger(chemin, nullptr, 0));
    const LignesOctets l(std::move(coupe), 2);
    ASSERT_EQ(::truncate(QFile::encodeName(chemin).constData(), FenetreOctets::Pas / 2), 0);
    FenetreOctets fenetre(&l.Octets());
    const qsizetype derniere = l.Count() - 1;
    fenetre.Couvrir(l.Position(derniere), l.Position(derniere + 1));
    EXPECT_EQ(fenetre.Octets(l.Position(derniere), l.Position(derniere + 1)), nullptr);
    const char* vu = nullptr;
    const qsizetype n = l.Vue(derniere, vu, &fenetre);
    EXPECT_EQ(QByteArray(vu, n), QByteArray(n, '\0'));
    EXPECT_TRUE(l.Octets().Coupe());
}

// A large mapped file is cut into more pieces than threads, each thread
// taking its pieces in turn and letting go of their pages: the same lines.
TEST(LignesOctets, ALargeFileIsIndexedInMorePiecesThanThreads)
{
    TempDir dir;
    QByteArray contenu;
    contenu.reserve(41 << 20);
    for (int i = 0; contenu.size() < (40 << 20); ++i)
        contenu += (i % 7 == 0 ? QByteArray("\xA4#Symbole\xB7") + QByteArray::number(i) + "\xA4"
                               : QByteArray::number(i) + QByteArray(i % 50, 'x'))
                   + (i % 2 ? "\r\n" : "\n");
    const QString chemin = dir.Chemin(QStringLiteral("tres_grand.qv5"));
    EcrireOctets(chemin, contenu);
    OctetsFichier octets;
    ASSERT_TRUE(octets.Charger(chemin));
    ASSERT_TRUE(octets.Projete());
    QString unicode = QStringLiteral("?");
    qsizetype nul = 0;
    const LignesOctets l(std::move(octets), unicode, nul, 2);
    EXPECT_TRUE(unicode.isEmpty());
    EXPECT_EQ(nul, -1);
    const LignesOctets seul(contenu, 1);
    ASSERT_EQ(l.Count(), seul.Count());
    for (qsizetype i = 0; i < l.Count(); ++i) {
        ASSERT_EQ(l.Debut(i) - l.Octets().data(), seul.Debut(i) - seul.Octets().data()) << i;
        ASSERT_EQ(l.Marqueurs()[static_cast<std::size_t>(i)], seul.Marqueurs()[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(l.Ligne(l.Count() - 1), seul.Ligne(seul.Count() - 1));
}

TEST(OctetsFichier, AFileCutShortWhileMappedReadsAsZerosAndIsTold)
{
    TempDir dir;
    const QByteArray contenu(6 * 4096, 'q');
    const QString chemin = dir.Chemin(QStringLiteral("coupe.qv5"));
    EcrireOctets(chemin, contenu);
    OctetsFichier octets;
    ASSERT_TRUE(octets.Charger(chemin, nullptr, 0));
    ASSERT_TRUE(octets.Projete());
    EXPECT_FALSE(octets.Coupe());
    // Another program cuts the file after its second page.
    ASSERT_EQ(::truncate(QFile::encodeName(chemin).constData(), 2 * 4096), 0);
    octets.RelacherTout();
    EXPECT_EQ(QByteArray(octets.data(), 2 * 4096), contenu.left(2 * 4096));
    EXPECT_FALSE(octets.Coupe());
    EXPECT_EQ(QByteArray(octets.data() + 3 * 4096, 4096), QByteArray(4096, '\0'));
    EXPECT_TRUE(octets.Coupe());
    EXPECT_EQ(octets.size(), contenu.size());

    // A second file mapped meanwhile is watched on its own.
    const QString autre = dir.Chemin(QStringLiteral("autre.qv5"));
    EcrireOctets(autre, contenu);
    OctetsFichier entier;
    ASSERT_TRUE(entier.Charger(autre, nullptr, 0));
    EXPECT_EQ(QByteArray(entier.data(), entier.size()), contenu);
    EXPECT_FALSE(entier.Coupe());
}

// Pieces handed over are written in their order, mixed with pieces written at
// once; the buffer given back is one to fill again, as large as the one
// handed over.
TEST(TextFile, PiecesHandedOverAreWrittenInTheirOrder)
{
    TempDir dir;
    const QString cible = dir.Chemin(QStringLiteral("doc.qv5"));
    EcrireOctets(cible, "ancien\r\n");
    QByteArray attendu;
    FichierAtomique f(cible);
    ASSERT_TRUE(f.Ouvrir());
    QByteArray morceau(300000, Qt::Uninitialized);
    for (int i = 0; i < 40; ++i) {
        const qsizetype n = 1000 + 7000 * i;
        for (qsizetype k = 0; k < n; ++k)
            morceau[k] = static_cast<char>('a' + (i + k) % 26);
        attendu += morceau.left(n);
        f.EcrireMorceau(morceau, n);
        ASSERT_GE(morceau.size(), 300000);
        if (i % 10 == 9) {
            f.Ecrire("|", 1);
            attendu += '|';
        }
        EXPECT_EQ(LireOctets(cible), QByteArray("ancien\r\n"));
    }
    QString erreur;
    ASSERT_TRUE(f.Valider(&erreur)) << erreur.toStdString();
    EXPECT_TRUE(LireOctets(cible) == attendu);
    EXPECT_EQ(QDir(dir.Dossier()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("doc.qv5")});
}

// A write that fails after some pieces went out (the file grew past what the
// process may write) is told with the file's name and the reason, at a later
// piece or at Valider; the old file stays whole and no temporary file stays
// behind. Destroyed with pieces still on their way, the file leaves nothing
// either.
TEST(TextFile, AFailedPieceLeavesTheOldFile)
{
    TempDir dir;
    const QString cible = dir.Chemin(QStringLiteral("doc.qv5"));
    EcrireOctets(cible, "ancien\r\n");
    const auto seulement = [&] {
        return QDir(dir.Dossier()).entryList(QDir::Files | QDir::Hidden) == QStringList{QStringLiteral("doc.qv5")};
    };

    rlimit ancienne{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ancienne), 0);
    const auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit petite = ancienne;
    petite.rlim_cur = 3 << 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &petite), 0);
    QString erreur;
    bool valide = true;
    {
        FichierAtomique f(cible);
        valide = f.Ouvrir(&erreur);
        QByteArray morceau(1 << 20, 'x');
        for (int i = 0; i < 8; ++i)
            f.EcrireMorceau(morceau, morceau.size());
        valide = valide && f.Valider(&erreur);
    }
    setrlimit(RLIMIT_FSIZE, &ancienne);
    std::signal(SIGXFSZ, ancienSignal);

    EXPECT_FALSE(valide);
    EXPECT_EQ(erreur, QStringLiteral("Impossible d'écrire le fichier \"%1\" : fichier trop grand (erreur système %2)")
                          .arg(cible)
                          .arg(EFBIG));
    EXPECT_EQ(LireOctets(cible), QByteArray("ancien\r\n"));
    EXPECT_TRUE(seulement());

    {
        FichierAtomique f(cible);
        ASSERT_TRUE(f.Ouvrir());
        QByteArray morceau(1 << 20, 'y');
        for (int i = 0; i < 6; ++i)
            f.EcrireMorceau(morceau, morceau.size());
    }
    EXPECT_EQ(LireOctets(cible), QByteArray("ancien\r\n"));
    EXPECT_TRUE(seulement());
}
