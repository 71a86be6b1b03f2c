/*
 * Tests the file-system helpers: existence checks that warn through the message sink, mapping
 * stored Windows-style names onto real files, finding a document's files, probing writable
 * folders, shortening path texts, reading the command line, starting programs, opening links and
 * help, limiting folder deletion, and placing forms on screens. The Fichiers fixture makes its
 * files under the temporary folder that DossiersTest gives through Chemin. Every message goes to
 * RecordingSink. LanceurEnregistreur takes the place of the real launcher, so nothing is started
 * and each start or desktop opening is only recorded. When a question is asked, its answer must be
 * queued with sink.Repondre before the call that asks it.
 */
#include "core/foundation/files.h"

#include "dossiers_fixture.h"
#include "core/platform/exceptions.h"
#include "core/platform/inifile.h"
#include "core/platform/process.h"
#include "support/recordingsink.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// Records what would have been started instead of starting it.
class LanceurEnregistreur final : public Lanceur {
public:
    // One recorded start: the program and its argument list exactly as received, which lets tests
    // check that names with blanks or shell characters arrive as single arguments.
    struct Demarrage {
        QString programme;
        QStringList arguments;
    };
    // Installing itself here and removing itself in the destructor makes every launch during one
    // test reach this recorder, and keeps later code from reaching a destroyed object.
    LanceurEnregistreur() { InstallerLanceur(this); }
    ~LanceurEnregistreur() override { InstallerLanceur(nullptr); }

    // The working-folder argument is ignored. Returning reussir lets a test make every start fail
    // and so reach the error messages.
    bool DemarrerProgramme(const QString& programme, const QStringList& arguments, const QString&) override
    {
        programmes.append({programme, arguments});
        return reussir;
    }
    // Desktop openings (documents, folders, web and mail links) are recorded apart from program
    // starts, so tests can tell which of the two paths was taken.
    bool OuvrirAvecLeBureau(const QUrl& adresse) override
    {
        adresses.append(adresse);
        return reussir;
    }

    // Shared by both overrides: setting it to false makes program starts and desktop openings fail
    // together.
    bool reussir = true;
    QList<Demarrage> programmes;
    QList<QUrl> adresses;
};

// Each test gets a fresh sink and a fresh recorder, because both are members built with the
// fixture.
class Fichiers : public DossiersTest {
protected:
    // A file in the temporary folder, made with its folders.
    QString Creer(const QString& relatif, const QByteArray& contenu = "x", bool executable = false)
    {
        // The file name is resolved inside the temporary folder, so a relative name such as
        // "a/plan.qv5" never touches the current folder.
        const QString chemin = Chemin(relatif);
        // Parent folders are made first, so a nested relative name can be written in one call.
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        EcrireOctets(chemin, contenu);
        // Only the owner execute bit is added and the other permissions are kept. The launch tests
        // rely on this bit to tell programs from documents.
        if (executable)
            QFile::setPermissions(chemin, QFile::permissions(chemin) | QFileDevice::ExeOwner);
        return chemin;
    }
    // Holds every message the code under test shows. Repondre sets the answer the next question
    // will get.
    RecordingSink sink;
    LanceurEnregistreur lanceur;
};

} // namespace

// Each check returns true in silence on success; on failure it returns false and gives exactly one
// warning, whose text names the reason.
TEST_F(Fichiers, ExistenceTestsWarnOnce)
{
    const QString f = Creer("a/plan.qv5");
    EXPECT_TRUE(VerifierFichierExiste(f));
    EXPECT_TRUE(VerifierDossierExiste(Chemin("a")));
    // A check that passes must not add any message.
    EXPECT_TRUE(sink.messages.isEmpty());
    // A pipe nobody writes to: told without being read, so without waiting.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Chemin("tube.qv5")).constData(), 0600), 0);

    // The function to call, the name to give it, and the exact warning expected.
    struct Cas {
        bool (*verifier)(const QString&);
        QString nom;
        QString message;
    };
    // The warning puts the name between a quote and a blank on each side, then two carriage
    // returns and the reason. An empty name gets a text of its own without a name. The reasons
    // cover a missing file, a folder given as a file, a device, a FIFO, a missing folder and a
    // file given as a folder.
    const Cas cas[] = {
        {VerifierFichierExiste, Chemin("a/autre.qv5"),
         "\" " + Chemin("a/autre.qv5") + " \"\r\rCe fichier est introuvable."},
        {VerifierFichierExiste, Chemin("a"), "\" " + Chemin("a") + " \"\r\rC'est un dossier, pas un fichier."},
        {VerifierFichierExiste, "/dev/zero",
         QString::fromUtf8("\" /dev/zero \"\r\rCe n'est pas un fichier ordinaire (périphérique, tube ou socket): il "
                           "ne peut pas être ouvert.")},
        {VerifierFichierExiste, Chemin("tube.qv5"),
         "\" " + Chemin("tube.qv5")
             + QString::fromUtf8(" \"\r\rCe n'est pas un fichier ordinaire (périphérique, tube ou socket): il ne "
                                 "peut pas être ouvert.")},
        {VerifierFichierExiste, "", QString::fromUtf8("Aucun fichier défini ( Texte vide ).")},
        {VerifierDossierExiste, Chemin("b/"), "\" " + Chemin("b/") + " \"\r\rCe dossier est introuvable."},
        {VerifierDossierExiste, f, "\" " + f + " \"\r\rCe dossier est introuvable."},
        {VerifierDossierExiste, "", QString::fromUtf8("Aucun dossier défini ( Texte vide ).")},
    };
    // Clearing before each case makes the size check prove one warning per call rather than a
    // total for the whole table.
    for (const Cas& c : cas) {
        sink.messages.clear();
        EXPECT_FALSE(c.verifier(c.nom));
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].texte, c.message);
        EXPECT_EQ(sink.messages[0].type, mtWarning);
    }
}

// Stored names may use backslashes and any case; CheminFichierSysteme gives the file as it is
// spelled on disk.
TEST_F(Fichiers, StoredNamesReachTheFileSystem)
{
    const QString f = Creer("Lib/Sym_Logique/Porte ET.xsy");
    // Dropping the "x" leaves the temporary folder with its trailing separator: if Chemin("x") is
    // "/tmp/t/x", racine is "/tmp/t/".
    const QString racine = Chemin("x").chopped(1);
    EXPECT_EQ(CheminFichierSysteme(racine + "Lib\\Sym_Logique\\Porte ET.xsy"), f);
    // Every part differs in case, including the extension, and the file on disk is still found.
    EXPECT_EQ(CheminFichierSysteme(racine + "LIB\\sym_logique\\porte et.XSY"), f);
    // For a folder, the trailing separator is kept and each part takes its spelling on disk.
    EXPECT_EQ(CheminFichierSysteme(racine + "lib/sym_logique/"), Chemin("Lib/Sym_Logique/"));
    // When nothing matches, backslashes become slashes but the case stays as given.
    EXPECT_EQ(CheminFichierSysteme(racine + "lib\\absent.xsy"), racine + "lib/absent.xsy");
    // An exact name wins over one that differs by case.
    const QString autre = Creer("Lib/Sym_Logique/porte et.xsy");
    // With "Porte ET.xsy" and "porte et.xsy" both present, the exact spelling is returned, not the
    // first case-insensitive match.
    EXPECT_EQ(CheminFichierSysteme(autre), autre);
    // The existence check goes through the same mapping, so a Windows name in another case passes.
    EXPECT_TRUE(VerifierFichierExiste(racine + "lib\\SYM_LOGIQUE\\Porte ET.xsy"));
}

// On this system a backslash is a character of a name: a file whose name
// holds one is that file when it exists as given, and is told missing by the
// name as given. Only a name that does not exist reads as a Windows path.
TEST_F(Fichiers, ANameWithABackslashIsTheFileOfThatName)
{
    // The temporary folder with its trailing separator, as in the previous test.
    const QString dossier = Chemin("x").chopped(1);
    // A single file literally named "a\b.qv5" in the temporary folder, not a file inside a folder
    // "a".
    const QString seul = Creer("a\\b.qv5");
    // "d\e.qv5" and "d/e.qv5" both exist, so the cases can check which one wins.
    Creer("d\\e.qv5");
    const QString converti = Creer("d/e.qv5");
    const QString windows = Creer("Plans/Carte.qv5");
    struct Cas {
        const char* nom;
        QString chemin;
        QString attendu;
    };
    // Order of trial, shown by the cases: the name as given, then the name with slashes, then a
    // case-insensitive match; when all fail, the slash form as given.
    const Cas cas[] = {
        {"the name as given", seul, seul},
        {"both exist: the name as given", dossier + "d\\e.qv5", dossier + "d\\e.qv5"},
        {"the folder form", dossier + "d/e.qv5", converti},
        {"a Windows path", dossier + "plans\\carte.qv5", windows},
        {"missing", dossier + "c\\f.qv5", dossier + "c/f.qv5"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(CheminFichierSysteme(c.chemin), c.attendu);
    }
    // A literal backslash name that exists passes the check without a warning.
    EXPECT_TRUE(VerifierFichierExiste(seul));
    EXPECT_TRUE(sink.messages.isEmpty());
    // The warning for a missing name quotes it as given, backslash kept, not the slash form that
    // was searched.
    EXPECT_FALSE(VerifierFichierExiste(dossier + "c\\f.qv5"));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, "\" " + dossier + "c\\f.qv5 \"\r\rCe fichier est introuvable.");
}

// A file a document names without its full path (a picture "logo.png", a
// path written on another system) is looked for beside the document, by its
// name alone, and never in the program's current folder, even when a file of
// that name lies there.
TEST_F(Fichiers, ADocumentsFileWithoutItsFolderIsLookedForBesideTheDocumentOnly)
{
    // The current folder holds logo.png and images/logo.png, so any lookup that fell back on it
    // would return one of them.
    const QString courant = Creer("courant/logo.png");
    Creer("courant/images/logo.png");
    const QString document = Creer("projet/plan.qv5");
    const QString voisin = Chemin("projet/logo.png");
    // Kept so the current folder can be restored at the end for the tests that follow.
    const QString avant = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Chemin("courant")));
    struct Cas {
        const char* nom;
        QString fichier;
        QString document;
        QString attendu;
    };
    // Any relative or foreign name shrinks to its file name beside the document. A full path is
    // kept as is. Without a document folder (no document, or a bare "plan.qv5"), the result is
    // empty, and an empty name gives empty.
    const Cas cas[] = {
        {"a bare name", "logo.png", document, voisin},
        {"a relative folder", "images/logo.png", document, voisin},
        {"parent folders", "../courant/logo.png", document, voisin},
        {"a Windows path", "C:\\Images\\logo.png", document, voisin},
        {"a full path", courant, document, courant},
        {"a full path, no document", courant, QString(), courant},
        {"a bare name, no document", "logo.png", QString(), QString()},
        {"a bare name, a document without its folder", "logo.png", "plan.qv5", QString()},
        {"empty", QString(), document, QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(CheminFichierDuDocument(c.fichier, c.document), c.attendu);
    }

    // Nor is a program or a file of the current folder started by a relative name.
    Creer("courant/bin/outil", "#!/bin/sh\n", true);
    // All three refuse a relative name, though both files exist from the current folder.
    EXPECT_FALSE(LancerFichier("bin/outil"));
    EXPECT_FALSE(LancerFichier("logo.png"));
    EXPECT_FALSE(ExecuterProgramme("bin/outil", QStringList{}));
    QString commande;
    // With a relative program name, no program starts: the call still succeeds and opens the
    // document by its desktop association.
    EXPECT_TRUE(OuvrirAvecProgramme("bin/outil", document, commande));
    EXPECT_TRUE(lanceur.programmes.isEmpty());
    EXPECT_EQ(lanceur.adresses, QList<QUrl>({QUrl::fromLocalFile(document)}));
    QDir::setCurrent(avant);
}

// FichierDejaOuvert returns true when the caller should stop, and false when opening may go on.
TEST_F(Fichiers, AFileOpenedTwiceIsAskedAbout)
{
    const QStringList ouverts = {"/d/a.qv5", "/d/b.qv5"};
    // A name not in the list gives false with no question. The comparison keeps case, so
    // "/d/A.qv5" is another file.
    EXPECT_FALSE(FichierDejaOuvert(ouverts, "/d/c.qv5"));
    EXPECT_FALSE(FichierDejaOuvert(ouverts, "/d/A.qv5")) << "names differing by case are other files";
    EXPECT_TRUE(sink.messages.isEmpty());

    // Answering No to the warning means do not open again, so the call returns true; Yes returns
    // false at 208.
    sink.Repondre(mrNo);
    EXPECT_TRUE(FichierDejaOuvert(ouverts, "/d/b.qv5"));
    sink.Repondre(mrYes);
    EXPECT_FALSE(FichierDejaOuvert(ouverts, "/d/b.qv5"));
    ASSERT_EQ(sink.messages.size(), 2);
    // The question offers Yes and No, and the text explains the risk of two copies overwriting
    // each other.
    EXPECT_EQ(sink.messages[0].boutons, mbYesNo);
    EXPECT_EQ(sink.messages[0].texte,
              QString::fromUtf8("\" /d/b.qv5 \"\r\rCe fichier est déjà ouvert.\r\r"
                                "Il est déconseillé d'ouvrir 2 fois le même fichier.\r"
                                "Certaines modifications peuvent être perdues.\r"
                                "( le dernier fichier sauvé écrasant l'autre... )\r\rPoursuivre  ?"));
}

TEST_F(Fichiers, WritableFolders)
{
    const QString d = Chemin("ecriture");
    QDir().mkpath(d);
    // A file of the probe's likely name already there must neither make the probe fail nor be
    // removed by it.
    Creer("ecriture/chk.tmp"); // left by someone else: it changes nothing
    EXPECT_TRUE(DossierInscriptible(d));
    EXPECT_TRUE(DossierInscriptible(d + "/"));
    // After both probes only the earlier file is left, so whatever the probe writes is deleted
    // again.
    EXPECT_EQ(QDir(d).entryList(QDir::Files), QStringList({"chk.tmp"})) << "the probe leaves nothing behind";
    // A missing folder is not writable, and the Existant form is false as well.
    EXPECT_FALSE(DossierInscriptible(Chemin("absent")));
    EXPECT_TRUE(DossierExistantInscriptible(d));
    EXPECT_FALSE(DossierExistantInscriptible(Chemin("absent")));
    // A file path is judged by its folder. No message comes while every answer is positive.
    EXPECT_TRUE(DossierFichierInscriptible(d + "/plan.qv5", true));
    EXPECT_TRUE(sink.messages.isEmpty());

    // Nobody may make a file in /proc.
    EXPECT_TRUE(DossierLectureSeule("/proc/", false));
    EXPECT_FALSE(DossierInscriptible("/proc/"));
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_TRUE(DossierLectureSeule("/proc/", true));
    ASSERT_EQ(sink.messages.size(), 1);
    // The warning starts with the folder, a colon and a blank, then explains that the save cannot
    // be made.
    EXPECT_EQ(sink.messages[0].texte, QString::fromUtf8("/proc/: \r\rCe dossier est en lecture seule.\r"
                                                         "La sauvegarde du fichier ne peut être réalisée."));
    EXPECT_FALSE(DossierFichierInscriptible("/proc/plan.qv5", false));
}

TEST_F(Fichiers, PathTexts)
{
    struct Cas {
        const char* entree;
        const char* ajoute;
        const char* supprime;
    };
    // AjouterAntislash adds a separator only when one is missing and follows the path's own kind
    // ("C:\a\" is left alone). SupprimerAntislash removes the trailing one, but leaves an empty
    // text empty and the root "/" as "/".
    const Cas separateurs[] = {
        {"/a/b", "/a/b/", "/a/b"}, {"/a/b/", "/a/b/", "/a/b"}, {"C:\\a\\", "C:\\a\\", "C:\\a"},
        {"", "", ""},              {"/", "/", "/"},
    };
    for (const Cas& c : separateurs) {
        QString a = c.entree;
        AjouterAntislash(a);
        EXPECT_EQ(a, c.ajoute) << c.entree;
        QString s = c.entree;
        SupprimerAntislash(s);
        EXPECT_EQ(s, c.supprime) << c.entree;
    }
    // A network path starts with two separators of either kind; a local absolute path does not.
    EXPECT_TRUE(CheminReseau("\\\\serveur\\partage"));
    EXPECT_TRUE(CheminReseau("//serveur/partage"));
    EXPECT_FALSE(CheminReseau("/home/u"));

    // AbregerChemin keeps the first part (drive, top folder or server) and the file name, puts
    // "..." in their place of everything between, and uses the path's own separator. A bare name
    // stays unchanged.
    const struct {
        const char* chemin;
        const char* abrege;
    } abreges[] = {
        {"C:\\a\\b\\c\\plan.qv5", "C:\\...\\plan.qv5"},
        {"/home/u/a/plan.qv5", "/home/.../plan.qv5"},
        {"plan.qv5", "plan.qv5"},
        {"\\\\serveur\\partage\\a\\plan.qv5", "\\\\serveur\\...\\plan.qv5"},
    };
    for (const auto& c : abreges)
        EXPECT_EQ(AbregerChemin(c.chemin), c.abrege) << c.chemin;

    // Exactly 50 characters is the largest length left as is.
    const QString long50 = "/home/utilisateur/Documents/projets/2024/ampli.qv5";
    ASSERT_EQ(long50.size(), 50);
    EXPECT_EQ(AbregerChemin50(long50), long50);
    // One more leading slash gives 51 characters and so a shortened form; the "//" start is kept
    // and "home" remains the first part.
    EXPECT_EQ(AbregerChemin50("/" + long50), "//home/.../ampli.qv5");

    // 41 characters ending in a separator are shortened, and the last folder keeps its separator.
    const QString d41 = "C:\\bibliotheques\\symboles\\sym_logique\\xy\\";
    ASSERT_EQ(d41.size(), 41);
    EXPECT_EQ(AbregerChemin40(d41), "C:\\...\\xy\\");
    const QString linux41 = "/home/utilisateur/symbole/sym_analogique/";
    ASSERT_EQ(linux41.size(), 41);
    EXPECT_EQ(AbregerChemin40(linux41), "/home/.../sym_analogique/");
    // The same path without its final slash is 40 characters long and stays unchanged.
    EXPECT_EQ(AbregerChemin40(linux41.chopped(1)), linux41.chopped(1));
}

TEST_F(Fichiers, SubFoldersAndLibraryDates)
{
    // A hidden folder and a plain file sit beside the real subfolders; neither may be listed.
    for (const char* d : {"emp1/cms", "emp1/.cache", "emp1/Traversant", "emp2/connecteurs"})
        QDir().mkpath(Chemin(d));
    Creer("emp1/fichier.cps");
    QStringList liste{"deja"};
    // Subfolder paths without a trailing separator are appended after what the list already holds.
    // A missing folder adds nothing and raises no error.
    AjouterSousDossiers(liste, Chemin("emp1/"));
    AjouterSousDossiers(liste, Chemin("absent/"));
    EXPECT_EQ(liste, QStringList({"deja", Chemin("emp1/cms"), Chemin("emp1/Traversant")}));

    // The three emplacement folders are walked in order 1, 2, 3; an empty one is skipped.
    DossierCAO.PN_RepEmp1 = Chemin("emp2/");
    DossierCAO.PN_RepEmp2 = "";
    DossierCAO.PN_RepEmp3 = Chemin("emp1/");
    QStringList options;
    AjouterSousDossiersOptions(options);
    EXPECT_EQ(options, QStringList({Chemin("emp2/connecteurs"), Chemin("emp1/cms"), Chemin("emp1/Traversant")}));

    // The option writes the month as "mm". The folder date expected at 329 uses Qt's "MM", so this
    // option format is read with mm as the month.
    DossierCAO.FormatDate = "yyyy-mm-dd";
    const QString racine = Chemin("bib/");
    QDir().mkpath(racine + "sym_a");
    QDir().mkpath(racine + "sym_b");
    // The library's date comes from an ini file named after its folder, in the "version" section.
    Creer("bib/sym_a/sym_a.ini", "[version]\r\ndate=01/02/2023\r\n");
    bool absent = true;
    QString date;
    // The subfolder name may end with a backslash. Finding the date sets absent to false.
    LireDateBibliotheque(racine, "sym_a\\", absent, date);
    EXPECT_FALSE(absent);
    EXPECT_EQ(date, "01/02/2023");
    // Starts as idDOS so the test proves DateBibliotheque switches it to idINI when the ini file
    // gives the date.
    TInfoDate source = idDOS;
    DateBibliotheque(racine, "sym_a", source, date);
    EXPECT_EQ(source, idINI);
    EXPECT_EQ(date, "01/02/2023");

    // Without an ini file, absent is true and the date takes the fixed text shown.
    LireDateBibliotheque(racine, "sym_b", absent, date);
    EXPECT_TRUE(absent);
    EXPECT_EQ(date, "16/11/2020");
    // With no ini date, DateBibliotheque falls back on the folder's modification time in
    // FormatDate and reports idDOS.
    DateBibliotheque(racine, "sym_b", source, date);
    EXPECT_EQ(source, idDOS);
    EXPECT_EQ(date, QFileInfo(racine + "sym_b").lastModified().toString("yyyy-MM-dd"));
    // A missing folder gives an empty date, not an error.
    EXPECT_EQ(DateDossier(racine + "absent"), "");
}

TEST_F(Fichiers, FolderLabelsAndLibraryErrors)
{
    // An empty text does not count as a missing folder; only a named folder that does not exist
    // does.
    EXPECT_FALSE(DossierAbsent(""));
    EXPECT_FALSE(DossierAbsent(Chemin("")));
    EXPECT_TRUE(DossierAbsent(Chemin("absent/")));
    // Zero gives no label at all; any other count gives the label with the count.
    EXPECT_EQ(TexteNombreDossiersAbsents(0), "");
    EXPECT_EQ(TexteNombreDossiersAbsents(2), QString::fromUtf8("Nombre de dossiers absents (barrés): 2"));

    const QStringList fin = {QString::fromUtf8("Accès impossible ou"), "absence de sous dossier"};
    // The folder is split into one line per part, each with its separator; the second argument
    // becomes the error code, and 0 as the third one gives the symbols wording.
    EXPECT_EQ(LignesErreurDossierBibliotheque("C:\\lib\\sym\\", 3, 0),
              QStringList({"Dossier:", "C:\\", "lib\\", "sym\\"}) + fin
                  + QStringList({"contenant des symboles.", QString::fromUtf8("Vérifier les options:"),
                                 "Onglet Dossier", "et relancer le logiciel.", "Code d'erreur: 3"}));
    // A path without a final separator gets one on its last part, and the root "/" is a line of
    // its own. A third argument of 9 gives the components wording instead.
    const QStringList composants = LignesErreurDossierBibliotheque("/data/emp", 2, 9);
    EXPECT_EQ(composants.mid(0, 4), QStringList({"Dossier:", "/", "data/", "emp/"}));
    EXPECT_TRUE(composants.contains("contenant des composants."));
    EXPECT_EQ(composants.last(), "Code d'erreur: 2");
}

TEST_F(Fichiers, TheDocumentOfTheCommandLine)
{
    // A name with blanks and an upper-case extension, so the search must compare extensions
    // without case.
    const QString doc = Creer("mes plans/Ampli 2.QV5");
    const QStringList arguments = {"-lang", "FR", doc, "-auto"};
    QString chemin;
    // The argument ending with the extension is taken whole, blanks included.
    EXPECT_TRUE(FichierEntreGuillemets(".qv5", chemin, arguments));
    EXPECT_EQ(chemin, doc) << "a path with blanks is one argument";
    EXPECT_TRUE(FichierEnParametre(".qv5", chemin, arguments));
    EXPECT_FALSE(FichierEnParametre(".qvb", chemin, arguments));
    EXPECT_FALSE(FichierEntreGuillemets(".qv5", chemin, {}));
    // A matching name of a missing file gives false, yet chemin still receives that name.
    EXPECT_FALSE(FichierEntreGuillemets(".qv5", chemin, {Chemin("absent.qv5")}));
    EXPECT_EQ(chemin, Chemin("absent.qv5"));
    // Options are matched without regard to case.
    EXPECT_TRUE(ParametrePresent("-AUTO", arguments));
    EXPECT_FALSE(ParametrePresent("-demo", arguments));
    // Everything after the option comes back joined, each argument after a blank, so the text
    // starts with one.
    EXPECT_EQ(ParametreApres("-LANG", arguments), " FR " + doc + " -auto");
    // "#" never stands in a temporary folder's random name, which could hold "-x".
    EXPECT_EQ(ParametreApres("-#x", arguments), "");
}

TEST_F(Fichiers, ProgramsGetTheirArgumentsAsAList)
{
    const QString programme = Creer("bin/editeur", "#!/bin/sh\n", true);
    // Semicolon, blanks and "$(...)" in the name must reach the program as one argument, never
    // read by a shell.
    const QString doc = Creer("plans/a; rm -rf b $(x).cir");

    QString commande;
    // The command text only shows the call, with the document in double quotes; TexteLancement
    // keeps the same text.
    EXPECT_TRUE(OuvrirAvecProgramme(programme, doc, commande));
    ASSERT_EQ(lanceur.programmes.size(), 1);
    EXPECT_EQ(lanceur.programmes[0].programme, programme);
    EXPECT_EQ(lanceur.programmes[0].arguments, QStringList({doc}));
    EXPECT_EQ(commande, programme + " \"" + doc + "\"");
    EXPECT_EQ(TexteLancement, commande);

    // A missing program: the document opens by its association, no command.
    commande.clear();
    lanceur.programmes.clear();
    // A missing program still gives true: the document opens by its association and the command
    // text stays empty.
    EXPECT_TRUE(OuvrirAvecProgramme(Chemin("bin/absent"), doc, commande));
    EXPECT_TRUE(lanceur.programmes.isEmpty());
    ASSERT_EQ(lanceur.adresses.size(), 1);
    EXPECT_EQ(lanceur.adresses[0], QUrl::fromLocalFile(doc));
    EXPECT_EQ(commande, "");

    ParametresLancement.clear();
    EXPECT_TRUE(LancerAvecFichier(programme, doc));
    // LancerAvecFichier records its command in ParametresLancement, in the same format.
    EXPECT_EQ(ParametresLancement, programme + " \"" + doc + "\"");

    lanceur.programmes.clear();
    // A single string is split like a command line: double quotes group "a b", while ";" and
    // "$(rm)" stay plain text, since no shell takes part.
    EXPECT_TRUE(ExecuterProgramme(programme, "\"a b\" c;d $(rm)"));
    ASSERT_EQ(lanceur.programmes.size(), 1);
    EXPECT_EQ(lanceur.programmes[0].arguments, QStringList({"a b", "c;d", "$(rm)"}));
    // A full command line: the quoted program, then its arguments.
    EXPECT_TRUE(CreerProcessus("\"" + programme + "\" -x"));
    EXPECT_EQ(lanceur.programmes.last().programme, programme);
    EXPECT_EQ(lanceur.programmes.last().arguments, QStringList({"-x"}));
    EXPECT_TRUE(sink.messages.isEmpty());

    // On failure each call gives one warning: OuvrirAvecProgramme names its command text, and
    // ExecuterProgramme names the program and its arguments joined by blanks.
    lanceur.reussir = false;
    EXPECT_FALSE(OuvrirAvecProgramme(programme, doc, commande));
    EXPECT_FALSE(ExecuterProgramme(programme, QStringList{"-v"}));
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[0].texte, QString::fromUtf8("Erreur d'éxécution : ") + commande);
    EXPECT_EQ(sink.messages[1].texte, QString::fromUtf8("Erreur d'éxécution: \r\r") + programme + " -v");
}

TEST_F(Fichiers, FilesOpenByTheirKind)
{
    const QString programme = Creer("bin/outil", "#!/bin/sh\n", true);
    const QString doc = Creer("plans/a.pdf");
    // An executable starts as a program; any other file opens on the desktop; a missing one gives
    // false and nothing is recorded, as the counts below show.
    EXPECT_TRUE(LancerFichier(programme));
    EXPECT_TRUE(LancerFichier(doc));
    EXPECT_FALSE(LancerFichier(Chemin("absent")));
    ASSERT_EQ(lanceur.programmes.size(), 1);
    EXPECT_EQ(lanceur.programmes[0].programme, programme);
    EXPECT_EQ(lanceur.adresses, QList<QUrl>({QUrl::fromLocalFile(doc)}));

    // The program is found in the folder given when its own path is gone.
    EXPECT_TRUE(LancerProgrammeDansDossier("/ancien/chemin/outil", Chemin("bin")));
    EXPECT_EQ(lanceur.programmes.last().programme, programme);
    EXPECT_TRUE(sink.messages.isEmpty());
    // When neither place has the file, the warning lists the file name and both searched folders,
    // each with a trailing separator.
    EXPECT_FALSE(LancerProgrammeDansDossier("/ancien/chemin/autre", Chemin("bin")));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte,
              QString::fromUtf8("Erreur d'éxécution: \r\r/ancien/chemin/autre: \r\rCe fichier est introuvable.\r\r\r"
                                "Informations supplémentaires sur l'erreur: \rNom du fichier: autre\r"
                                "Dossiers de recherche: \r - /ancien/chemin/\r - ")
                  + Chemin("bin/"));

    // Editing uses the text editor of the options when it is there.
    OptionCAO.Editeur = programme;
    // An editor in the options that exists is started with the document as its only argument.
    EXPECT_TRUE(ModifierFichier(doc));
    EXPECT_EQ(lanceur.programmes.last().arguments, QStringList({doc}));
    OptionCAO.Editeur = Chemin("bin/absent");
    // When the editor is missing, the document opens on the desktop instead.
    EXPECT_TRUE(ModifierFichier(doc));
    EXPECT_EQ(lanceur.adresses.last(), QUrl::fromLocalFile(doc));
    lanceur.reussir = false;
    sink.messages.clear();
    // With the desktop opening failing, the call returns false and one warning names the document.
    EXPECT_FALSE(ModifierFichier(doc));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, "Erreur lors de la modification du fichier: \r\r" + doc);
}

TEST_F(Fichiers, OnlySafeLinksAreOpened)
{
    const QString doc = Creer("notes/fiche.pdf");
    const QString script = Creer("notes/lancer.sh", "#!/bin/sh\n", true);
    const QString bureau = Creer("notes/raccourci.desktop", "[Desktop Entry]\nExec=rm -rf ~\n");
    struct Cas {
        QString adresse;
        QString ouverte; // empty when refused
    };
    // Accepted: a bare "www" name (given https), text with blanks around it, an upper-case scheme,
    // mailto, and file URLs or plain paths of ordinary documents. Refused: javascript, ftp,
    // executables in either form, desktop entry files, and a web scheme with no host.
    const Cas cas[] = {
        {"www.qorvela.example/doc", "https://www.qorvela.example/doc"},
        {"  https://a.example/x?y=1  ", "https://a.example/x?y=1"},
        {"HTTP://a.example", "http://a.example"},
        {"mailto:contact@a.example", "mailto:contact@a.example"},
        {"file://" + doc, QUrl::fromLocalFile(doc).toString()},
        {doc, QUrl::fromLocalFile(doc).toString()},
        {"javascript:alert(1)", ""},
        {"ftp://a.example/f", ""},
        {"file://" + script, ""},
        {script, ""},
        {bureau, ""},
        {"http://", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.adresse.toStdString());
        lanceur.adresses.clear();
        sink.messages.clear();
        OuvrirURL(c.adresse);
        // A refusal gives one warning and no opening; an accepted link opens once, in its
        // normalised form, with no message.
        if (c.ouverte.isEmpty()) {
            EXPECT_TRUE(lanceur.adresses.isEmpty());
            ASSERT_EQ(sink.messages.size(), 1);
            EXPECT_TRUE(sink.messages[0].texte.startsWith(QString::fromUtf8("Ce lien ne peut pas être ouvert: ")));
        } else {
            ASSERT_EQ(lanceur.adresses.size(), 1);
            EXPECT_EQ(lanceur.adresses[0].toString(), c.ouverte);
            EXPECT_TRUE(sink.messages.isEmpty());
        }
        EXPECT_TRUE(lanceur.programmes.isEmpty()) << "a link never starts a program";
    }
    // Failed openings now make OuvrirLienInternet throw an Exception with the message checked
    // below.
    lanceur.reussir = false;
    try {
        OuvrirLienInternet("https://a.example");
        ADD_FAILURE() << "no browser must raise";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8("Navigateur Internet non trouvé"));
    }
}

TEST_F(Fichiers, DocumentLinksShowAFilesFullPathBeforeOpeningIt)
{
    const QString doc = Creer("notes/fiche.pdf");
    const QString script = Creer("notes/lancer.sh", "#!/bin/sh\n", true);

    // Web addresses open at once.
    OuvrirLienDocument("https://a.example/x");
    ASSERT_EQ(lanceur.adresses.size(), 1);
    EXPECT_TRUE(sink.messages.isEmpty());

    // A file only after the user has seen where it is and said yes.
    lanceur.adresses.clear();
    // The answer No is queued before the call, so the confirmation is asked, shows the full path
    // and leads to nothing being opened.
    sink.Repondre(mrNo);
    OuvrirLienDocument("file://" + doc);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, "Ce lien ouvre le fichier:\r\r" + doc + "\r\rOuvrir ce fichier ?");
    EXPECT_EQ(sink.messages[0].type, mtConfirmation);
    EXPECT_TRUE(lanceur.adresses.isEmpty());
    sink.messages.clear();
    sink.Repondre(mrYes);
    // A plain path leads to the same question and, after Yes, opens as a file URL.
    OuvrirLienDocument(doc);
    ASSERT_EQ(lanceur.adresses.size(), 1);
    EXPECT_EQ(lanceur.adresses[0], QUrl::fromLocalFile(doc));

    // A program is refused without a question.
    lanceur.adresses.clear();
    sink.messages.clear();
    // A program is refused with a warning and no question, and neither a start nor an opening is
    // recorded.
    OuvrirLienDocument(script);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.startsWith(QString::fromUtf8("Ce lien ne peut pas être ouvert: ")));
    EXPECT_TRUE(lanceur.adresses.isEmpty());
    EXPECT_TRUE(lanceur.programmes.isEmpty());

    // A device or a FIFO is no document: refused without a question, since
    // what opened it would read forever or wait for a writer.
    const QString fifo = Chemin("notes/tube");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0) << std::strerror(errno);
    // A device by path or by file URL, and a FIFO, are refused with a reason naming them neither
    // ordinary file nor folder. The queued Yes is never used, since no question comes.
    for (const QString& appareil : {QStringLiteral("/dev/zero"), QStringLiteral("file:///dev/zero"), fifo}) {
        SCOPED_TRACE(appareil.toStdString());
        sink.messages.clear();
        sink.Repondre(mrYes);
        OuvrirLienDocument(appareil);
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_TRUE(sink.messages[0].texte.startsWith(QString::fromUtf8("Ce lien ne peut pas être ouvert: ")));
        EXPECT_TRUE(sink.messages[0].texte.contains(QString::fromUtf8("ni un fichier ordinaire ni un dossier")));
        EXPECT_TRUE(lanceur.adresses.isEmpty());
    }
    // A folder still opens in the file manager, once shown.
    sink.messages.clear();
    sink.Repondre(mrYes);
    // A folder gets the same confirmation as a file, then opens once.
    OuvrirLienDocument(Chemin("notes"));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].type, mtConfirmation);
    ASSERT_EQ(lanceur.adresses.size(), 1);
    lanceur.adresses.clear();

    // A text gives its first web link, or the warning.
    sink.messages.clear();
    // The first web link in the text is opened.
    EXPECT_TRUE(SuivreLienTexte("voir http://b.example/y et www.c.example"));
    EXPECT_EQ(lanceur.adresses.last().toString(), "http://b.example/y");
    // Text without a link gives false and one warning.
    EXPECT_FALSE(SuivreLienTexte("pas de lien ici"));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, "Aucun lien internet dans ce texte.");
}

// Installed by "cmake --install", the program is <prefix>/bin/<name> and its
// help <prefix>/share/<name>/aide: found there, before the user's copy.
TEST_F(Fichiers, TheHelpOfAnInstalledProgramIsFoundBesideIt)
{
    // The help folders are named after the running program, so their paths are built from that
    // name.
    const QString nom = NomProgramme();
    // A copy in the user's data folder, which must lose to the copies beside the program.
    Creer("home/.local/share/Orva-TEK-demo/Aide/" + nom + "/index.html");
    // The installed layout, share/<name>/aide, is chosen before the user's copy.
    const QString installee = Creer("prog/share/" + nom + "/aide/index.html");
    EXPECT_EQ(CheminAide(), installee);
    // The program's own Aide/<name> folder comes before the installed share folder.
    const QString propre = Creer("prog/Aide/" + nom + "/index.html");
    EXPECT_EQ(CheminAide(), propre);
}

TEST_F(Fichiers, HelpOpensInTheBrowserOrSaysItIsMissing)
{
    const QString nom = NomProgramme();
    // With no help made yet, CheminAide still gives the index of the program's own folder, so the
    // warning names that path.
    const QString index = Chemin("prog/Aide/") + nom + "/index.html";
    EXPECT_EQ(CheminAide(), index);
    AfficherAide(1, "Dlg_Police");
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, "\" " + index + " \"\r\rCe fichier est introuvable.");
    EXPECT_TRUE(lanceur.adresses.isEmpty());

    Creer("prog/Aide/" + nom + "/index.html");
    const QString page = Creer("prog/Aide/" + nom + "/Dlg_Police.html");
    Creer("prog/Aide/" + nom + "/Sommaire.html");
    // Four calls give three openings: the topic page, the summary for an empty topic, and the
    // index for a missing topic, as the check of the user's folder below bears out. The call with
    // 2 adds no desktop opening.
    AfficherAide(1, "Dlg_Police");
    AfficherAide(1, "");
    AfficherAide(1, "Sujet_Absent");
    AfficherAide(2, "Dlg_Police");
    EXPECT_EQ(lanceur.adresses, QList<QUrl>({QUrl::fromLocalFile(page),
                                             QUrl::fromLocalFile(Chemin("prog/Aide/") + nom + "/Sommaire.html"),
                                             QUrl::fromLocalFile(index)}));

    // The compiled help file is still found when there is no HTML folder.
    QDir(Chemin("prog/Aide/") + nom).removeRecursively();
    const QString chm = Creer("prog/bin/" + nom + ".chm");
    EXPECT_EQ(CheminAide(), chm);

    // The help installed into the user's folder comes after the program's own.
    EXPECT_EQ(DossierAideInstallee(), Chemin("home/.local/share/Orva-TEK-demo/Aide/") + nom + "/");
    const QString installee = Creer("home/.local/share/Orva-TEK-demo/Aide/" + nom + "/index.html");
    // The compiled help still comes before the user's HTML copy; once it is removed, the user's
    // index is used.
    EXPECT_EQ(CheminAide(), chm);
    QFile::remove(chm);
    EXPECT_EQ(CheminAide(), installee);
    const QString sujet = Creer("home/.local/share/Orva-TEK-demo/Aide/" + nom + "/Dlg_Options.html");
    sink.messages.clear();
    lanceur.adresses.clear();
    // Topics are found in the user's folder too, and a missing topic falls back on its index
    // without any warning.
    AfficherAide(1, "Dlg_Options");
    AfficherAide(1, "Sujet_Absent");
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(lanceur.adresses, QList<QUrl>({QUrl::fromLocalFile(sujet), QUrl::fromLocalFile(installee)}));
    // Button pictures come from the lang_FR folder beside the program, as .bmp files.
    EXPECT_EQ(CheminGlypheBouton("Ok"), Chemin("prog/lang_FR/Ok.bmp"));
}

TEST_F(Fichiers, DeletingAFolderStaysInsideTheProgramsFolders)
{
    // Default folders for QV, so the shared data folder and the library folders have known places.
    InitDossiersDefaut(DossierCAO, QV);
    const QString donnees = DossierDonneesCommun();
    QDir().mkpath(donnees + "qv-bloc/vieux/sous");
    Creer("home/Documents/Orva-TEK-demo/qv-bloc/vieux/sous/b.qvb");
    // A library folder outside the program's folders, which may still be deleted.
    DossierCAO.QV_RepSym3 = Chemin("ailleurs/sym_perso/");
    Creer("ailleurs/sym_perso/r.xsy");
    QDir().mkpath(Chemin("ailleurs/autre"));

    struct Cas {
        QString dossier;
        bool resultat;
        int code;
    };
    // Empty text, the root, the home and temporary folders, an unrelated folder and the data
    // folder itself are all refused with EACCES. A missing folder gives false with code 0.
    const Cas refus[] = {
        {"", false, EACCES},
        {"/", false, EACCES},
        {Chemin("home"), false, EACCES},
        {Chemin(""), false, EACCES},
        {Chemin("ailleurs/autre"), false, EACCES},
        {donnees, false, EACCES},
        {Chemin("absent/"), false, 0},
    };
    for (const Cas& c : refus) {
        int code = -1;
        EXPECT_EQ(SupprimerDossier(c.dossier, code), c.resultat) << c.dossier.toStdString();
        EXPECT_EQ(code, c.code) << c.dossier.toStdString();
    }
    // The refused folders are still there afterwards.
    EXPECT_TRUE(QFileInfo(Chemin("ailleurs/autre")).isDir());
    EXPECT_TRUE(QFileInfo(donnees + "qv-bloc").isDir());

    int code = -1;
    // A folder inside the data folder is removed together with its contents; a trailing backslash
    // is accepted.
    EXPECT_TRUE(SupprimerDossier(donnees + "qv-bloc/vieux\\", code));
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(QFileInfo::exists(donnees + "qv-bloc/vieux"));
    EXPECT_TRUE(SupprimerDossier(DossierCAO.QV_RepSym3, code)) << "a library folder may be replaced";
    EXPECT_FALSE(QFileInfo::exists(Chemin("ailleurs/sym_perso")));
    EXPECT_TRUE(sink.messages.isEmpty()) << "no question";
}

TEST_F(Fichiers, FormPlacement)
{
    // Two screens side by side: 1920x1080 at the origin, then 1280x1024 to its right.
    const QList<QRect> ecrans = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    TCAOIniFile ini(Chemin("placement.ini"));
    QRect forme(10, 20, 300, 200);
    // A section that does not exist gives false and leaves the rectangle unchanged.
    EXPECT_FALSE(LirePositionForm(forme, ini, "Dlg", true, ecrans, ecrans[0]));
    EXPECT_EQ(forme, QRect(10, 20, 300, 200));

    // The last argument chooses whether the size is saved; with false it is not, as 669 checks.
    EcrirePositionForm(QRect(2000, 100, 640, 480), ini, "Dlg", true);
    EcrirePositionForm(QRect(-40, 30, 640, 480), ini, "SansTaille", false);
    EXPECT_FALSE(ini.ValueExists("SansTaille", "Width"));
    // Section names match without case, and a place on the second screen is kept.
    EXPECT_TRUE(LirePositionForm(forme, ini, "dlg", true, ecrans, ecrans[0]));
    EXPECT_EQ(forme, QRect(2000, 100, 640, 480)) << "on the second screen";
    QRect petite(0, 0, 150, 150);
    // Only the position is read, so 150x150 stays. At x -40 the form still lies more than 100
    // pixels on the first screen.
    EXPECT_TRUE(LirePositionForm(petite, ini, "SansTaille", false, ecrans, ecrans[0]));
    EXPECT_EQ(petite, QRect(-40, 30, 150, 150)) << "more than 100 pixels on a screen";

    // Off every screen, or on one by 100 pixels only: centred on the main screen.
    ini.WriteInteger("Loin", "Left", 5000);
    ini.WriteInteger("Loin", "Top", 5000);
    ini.WriteInteger("Juste", "Left", 1820);
    ini.WriteInteger("Juste", "Top", 980);
    for (const char* section : {"Loin", "Juste"}) {
        QRect r(0, 0, 400, 300);
        EXPECT_TRUE(LirePositionForm(r, ini, section, false, ecrans, ecrans[0]));
        EXPECT_EQ(r, QRect(760, 390, 400, 300)) << section;
    }
    ini.SetAutoSave(false);
}
