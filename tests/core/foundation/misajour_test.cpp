/*
 * Tests the library update: reading the "#lib" and "#ver" markers of a news page, fetching that
 * page from a loopback HTTP server, the default and configured addresses, and MettreAJourLibrairie
 * from download to install. The fixture points the HTML journal at a temp tree, makes a first
 * library folder holding one old file and a temp folder, and Lancer builds the update's
 * parameters, records each step as "n:state:text" and runs it. ZIP archives are built in memory
 * through libzip and served locally. The checks cover failures keeping the old library with no
 * scratch folder left, hostile names, a swapped run folder and a killed child process. They also
 * cover RetablirLibrairieInterrompue putting back a library set aside.
 */
#include "core/foundation/misajour.h"

#include "core/foundation/journal.h"
#include "core/foundation/journalhtml.h"
#include "core/foundation/records.h"
#include "core/platform/dossiertenu.h"
#include "support/entreeshostiles.h"
#include "support/recordingsink.h"
#include "support/serveurlocal.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>

#include <csignal>
#include <functional>
#include <optional>

#include <zip.h>

namespace {

// The running program's version 8.4, which the news-page cases compare against the page's "#ver"
// code.
TVersionLogiciel Version84()
{
    TVersionLogiciel v;
    v.Haute = 8;
    v.Basse = 4;
    return v;
}

// Writes the name and content pairs into a real ZIP file in a scratch folder through libzip and
// returns its bytes; LireOctets runs in the return expression, before t is destroyed and its
// folder goes.
QByteArray ArchiveEnMemoire(const QList<QPair<QByteArray, QByteArray>>& entrees)
{
    TempDir t;
    const QString chemin = t.Chemin("a.zip");
    int code = 0;
    // ZIP_CREATE with ZIP_TRUNCATE starts an empty archive at the path on each call.
    zip_t* z = zip_open(QFile::encodeName(chemin).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    for (const auto& [nom, donnees] : entrees) {
        // The last argument 0 tells libzip not to free the buffer, so the bytes stay owned by
        // entrees, which the caller keeps alive until zip_close has written them.
        zip_source_t* s = zip_source_buffer(z, donnees.constData(), static_cast<zip_uint64_t>(donnees.size()), 0);
        // A name libzip refuses (an empty one) leaves the source to its maker.
        if (zip_file_add(z, nom.constData(), s, ZIP_FL_ENC_UTF_8) < 0)
            zip_source_free(s);
    }
    // zip_close writes the archive to disk, so the file can only be read back after it.
    zip_close(z);
    return LireOctets(chemin);
}

} // namespace

TEST(MiseAJour, MarkersOfTheNewsPage)
{
    const TVersionLogiciel v = Version84();
    struct Cas {
        QStringList page;
        QString etatLib;
        bool logicielVerifie;
        QString etatLogiciel;
    };
    // A marker may sit anywhere in a line. A missing "#lib" cannot be compared and leaves the
    // software unchecked, and a later date or a higher version reports an update. "#ver8.4"
    // without the two-digit form, or no "#ver" at all, cannot be compared.
    const QList<Cas> cas{
        {{"<p>", "#lib16/11/2020 et #ver08.04</p>"}, "Le dossier D1 est à jour", true, "Le logiciel est à jour"},
        {{"<p>#ver08.04</p>"}, "Erreur: Comparaison impossible", false, ""},
        {{"#lib17/11/2020", "#ver09.00"}, "Le dossier D1 n'est pas à jour", true,
         "Il existe une nouvelle version du logiciel ( 9.0 )"},
        {{"#lib16/11/2020", "#ver8.4</p>"}, "Le dossier D1 est à jour", true, "Erreur: Comparaison impossible"},
        {{"#lib16/11/2020"}, "Le dossier D1 est à jour", true, "Erreur: Comparaison impossible"},
    };
    for (const Cas& c : cas) {
        const TVerificationMAJ r = VerifierPageNouvelles(c.page, "16/11/2020", v);
        EXPECT_EQ(r.EtatLib.Texte, c.etatLib) << c.page.join('|').toStdString();
        EXPECT_EQ(r.LogicielVerifie, c.logicielVerifie) << c.page.join('|').toStdString();
        if (c.logicielVerifie) {
            EXPECT_EQ(r.EtatLogiciel.Texte, c.etatLogiciel) << c.page.join('|').toStdString();
        }
    }
    // Without any "#lib" marker the library line ends in "Erreur" and its state is drawn in red.
    const TVerificationMAJ sansLib = VerifierPageNouvelles({"rien"}, "16/11/2020", v);
    EXPECT_EQ(sansLib.LigneLib, "D1: 16/11/2020   Dernière MAJ disponible en téléchargement: Erreur");
    EXPECT_EQ(sansLib.EtatLib.Couleur, clRed);
    const TVerificationMAJ ajour = VerifierPageNouvelles(cas[0].page, "16/11/2020", v);
    // The software line shows both versions as Haute.Basse, and the code as read after "#ver",
    // 08.04.
    EXPECT_EQ(ajour.LigneLogiciel,
              "Version actuelle: 8.4   Dernière version commerciale disponible: 8.4  ( Code 08.04 )");
    EXPECT_EQ(ajour.EtatLib.Image, ieSucces);
    const TVerificationMAJ nouvelle = VerifierPageNouvelles(cas[2].page, "16/11/2020", v);
    EXPECT_EQ(nouvelle.EtatLogiciel.Couleur, CouleurAvertissement);
    // Returns the index of the first line holding the marker anywhere in it, "b#lib" at index 1
    // here, or -1 when no line does.
    EXPECT_EQ(ChercherMarqueur({"a", "b#lib", "#lib"}, "#lib"), 1);
    EXPECT_EQ(ChercherMarqueur({"a"}, "#lib"), -1);
}

TEST(MiseAJour, TheNewsPageComesFromTheLoopbackServer)
{
    ServeurHTTPLocal serveur({{"/qorvela_news.htm", {200, "<html>\r\n#lib16/11/2020\r\n#ver08.04\r\n", -1}}});
    QStringList page;
    QString erreur;
    ASSERT_TRUE(LirePageNouvelles(serveur.Adresse("/qorvela_news.htm"), {}, page, erreur));
    EXPECT_EQ(ChercherMarqueur(page, "#ver"), 2);
    // accesReseau starts true so the case proves that a 404 from a live server clears it: the
    // network was reached and only the file was missing.
    bool accesReseau = true;
    EXPECT_FALSE(LirePageNouvelles(serveur.Adresse("/autre.htm"), {}, page, erreur, &accesReseau));
    EXPECT_FALSE(accesReseau) << "the server answered";
    // A host under the reserved .example domain cannot be reached, so this read fails.
    EXPECT_FALSE(LirePageNouvelles("http://www.qorvela.example/qorvela_news.htm", {}, page, erreur));
    // The result used when the page could not be read: with false as second argument the text
    // turns from no Internet access to a failed check, and LigneLib carries the error given.
    EXPECT_EQ(VerificationSansAcces("x").EtatLib.Texte, "Erreur: Accès Internet impossible");
    EXPECT_EQ(VerificationSansAcces("x", false).EtatLib.Texte, "Erreur: Vérification impossible");
    EXPECT_EQ(VerificationSansAcces("x", false).LigneLib, "Erreur: x");
}

// A news page in ISO-8859-1 shows its accents, whether its server or its
// <meta> says so.
TEST(MiseAJour, TheNewsPageIsReadInTheCharsetItDeclares)
{
    // The one non-ASCII byte must come out as the è of the expected line, which holds only if the
    // declared charset is used for the whole body.
    const QByteArray page = "<p>Derni\xE8re version</p>\r\n#lib16/11/2020\r\n";
    // One path declares the charset in its Content-Type header, the other only in a <meta> tag
    // behind a bare text/html header.
    ServeurHTTPLocal serveur(
        {{"/entete.htm", {200, page, -1, "text/html; charset=ISO-8859-1"}},
         {"/meta.htm", {200, "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r\n" + page, -1,
                        "text/html"}}});
    for (const char* chemin : {"/entete.htm", "/meta.htm"}) {
        QStringList lignes;
        QString erreur;
        ASSERT_TRUE(LirePageNouvelles(serveur.Adresse(chemin), {}, lignes, erreur)) << erreur.toStdString();
        EXPECT_TRUE(lignes.contains(QStringLiteral("<p>Dernière version</p>"))) << chemin;
        // Reading in the declared charset must not shift lines: the marker is found at the index
        // of the line that holds it.
        EXPECT_EQ(ChercherMarqueur(lignes, "#lib"), lignes.indexOf("#lib16/11/2020")) << chemin;
    }
}

TEST(MiseAJour, DefaultAddressesAreHttps)
{
    TempDir t;
    const TAdressesMAJ d = AdressesMAJDefaut();
    EXPECT_TRUE(AdresseHTTPAutorisee(d.PageNouvelles));
    EXPECT_TRUE(d.PageNouvelles.endsWith("/qorvela_news.htm"));
    EXPECT_TRUE(d.Archive.endsWith("/download/lib_electronique.zip"));
    // An ini file that sets only Nouvelles changes the news page, while Archive falls back to its
    // default.
    EcrireOctets(t.Chemin("orvatek.ini"), "[MiseAJour]\r\nNouvelles=https://miroir.example/n.htm\r\n");
    const TAdressesMAJ lu = LireAdressesMAJ(t.Chemin("orvatek.ini"));
    EXPECT_EQ(lu.PageNouvelles, "https://miroir.example/n.htm");
    EXPECT_EQ(lu.Archive, d.Archive);
}

// Each test gets a fresh temp tree with donnees/sym_electronique/ as the first library folder and
// tmp/ for downloads.
class MiseAJourLibrairie : public ::testing::Test {
protected:
    // The journal is pointed at the temp tree and emptied, so each test reads only its own
    // entries, and the library starts with the one file ancien.xsy.
    void SetUp() override
    {
        HTMLJournal().SetDossier(t.Dossier());
        HTMLJournal().EffacerTout();
        HTMLJournal().InitErreurs("Mise à jour de la librairie");
        D1 = t.Chemin("donnees/sym_electronique/");
        QDir().mkpath(D1);
        EcrireOctets(D1 + "ancien.xsy", "ancien");
        QDir().mkpath(t.Chemin("tmp"));
    }
    // Fills the parameters from the fixture's paths, lets regler override any of them after that,
    // and returns what MettreAJourLibrairie returns; steps are recorded only when etapes is given.
    bool Lancer(ServeurHTTPLocal& serveur, QStringList* etapes = nullptr,
                const std::function<void(TParamMAJ&)>& regler = {})
    {
        TParamMAJ p;
        p.Dossier_D1 = D1;
        p.Dossier_Racine = t.Chemin("donnees/");
        p.Dossier_Temp = t.Chemin("tmp/");
        p.Fichier_ZIP_URL = serveur.Adresse("/download/lib_electronique.zip");
        if (regler)
            regler(p);
        TSuiviMAJ s;
        // The state prints as a number: in these tests 1 stands beside an OK text and 2 beside an
        // error.
        s.Etape = [&](int n, TEtatEtape e, const QString& texte) {
            if (etapes)
                *etapes << QString::number(n) + ":" + QString::number(e) + ":" + texte;
        };
        int n = 0;
        return MettreAJourLibrairie(p, s, n);
    }
    // True only when the old file is intact and is the only file directly in the library folder,
    // so neither a new library nor a mix of old and new passes.
    bool AncienneLibrairieGardee() const
    {
        return LireOctets(D1 + "ancien.xsy") == "ancien" && QDir(D1).entryList(QDir::Files).size() == 1;
    }
    // The cases call InitErreurs before each run and expect exactly one fatal error, so the count
    // starts again there.
    int Fatales() const { return ErreurJournal.Nombre.Fatale; }
    TempDir t;
    QString D1;
    // Collects the messages shown to the user; the tests read sink.messages for the text of a
    // failure.
    RecordingSink sink;
};

TEST_F(MiseAJourLibrairie, AWholeArchiveReplacesTheLibrary)
{
    // The archive holds an explicit folder entry and a date file at the top of the library folder.
    const QByteArray zip = ArchiveEnMemoire({{"sym_electronique/", ""},
                                             {"sym_electronique/r.xsy", "resistance"},
                                             {"sym_electronique/sym_electronique.ini", "[version]\r\ndate=17/11/2020\r\n"}});
    // The checksum file has the sha256sum layout, hex digest, two spaces and file name, and is
    // served beside the archive under a .sha256 suffix.
    const QByteArray somme = QCryptographicHash::hash(zip, QCryptographicHash::Sha256).toHex() + "  lib_electronique.zip\n";
    ServeurHTTPLocal serveur({{"/download/lib_electronique.zip", {200, zip, -1}},
                              {"/download/lib_electronique.zip.sha256", {200, somme, -1}}});
    QStringList etapes;
    ASSERT_TRUE(Lancer(serveur, &etapes)) << HTMLJournal().HTML.join("\n").toStdString();
    EXPECT_EQ(LireOctets(D1 + "r.xsy"), "resistance");
    EXPECT_FALSE(QFileInfo::exists(D1 + "ancien.xsy"));
    EXPECT_EQ(Fatales(), 0);
    EXPECT_TRUE(etapes.contains("3:1:3 - Extraction et installation de la nouvelle librairie: OK"));
    // No scratch folder is left beside the library.
    EXPECT_EQ(QDir(t.Chemin("donnees")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"sym_electronique"});
}

TEST_F(MiseAJourLibrairie, FailuresKeepTheOldLibrary)
{
    // A valid one-symbol archive whose first half makes the broken cases.
    const QByteArray bonne = ArchiveEnMemoire({{"sym_electronique/r.xsy", "resistance"}});
    struct Cas {
        const char* nom;
        QMap<QByteArray, ReponseHTTPLocale> reponses;
        const char* etapeEnErreur;
    };
    // Download and checksum failures show as step 1 in error, and the "../x" entry passes the
    // download but fails extraction at step 3. The truncated case gives the full size in the third
    // field while sending only half the bytes.
    const QList<Cas> cas{
        {"404", {}, "1:2:"},
        {"archive cassée", {{"/download/lib_electronique.zip", {200, bonne.left(bonne.size() / 2), -1}}}, "1:2:"},
        {"archive tronquée en route",
         {{"/download/lib_electronique.zip", {200, bonne.left(bonne.size() / 2), bonne.size()}}}, "1:2:"},
        {"entrée ../x",
         {{"/download/lib_electronique.zip", {200, ArchiveEnMemoire({{"sym_electronique/a.xsy", "a"}, {"../x", "x"}}), -1}}},
         "3:2:"},
        {"somme différente",
         {{"/download/lib_electronique.zip", {200, bonne, -1}},
          {"/download/lib_electronique.zip.sha256", {200, QByteArray(64, 'a'), -1}}},
         "1:2:"},
    };
    for (const Cas& c : cas) {
        HTMLJournal().InitErreurs("Mise à jour de la librairie");
        ServeurHTTPLocal serveur(c.reponses);
        QStringList etapes;
        EXPECT_FALSE(Lancer(serveur, &etapes)) << c.nom;
        EXPECT_TRUE(AncienneLibrairieGardee()) << c.nom;
        // An escaping "../x" would land at the temp root or in donnees; neither may exist.
        EXPECT_FALSE(QFileInfo::exists(t.Chemin("x"))) << c.nom;
        EXPECT_FALSE(QFileInfo::exists(t.Chemin("donnees/x"))) << c.nom;
        EXPECT_EQ(Fatales(), 1) << c.nom;
        // The user's message for a 404 is checked word for word.
        if (QByteArray(c.nom) == "404") {
            ASSERT_FALSE(sink.messages.isEmpty());
            EXPECT_EQ(sink.messages.last().texte, "Erreur durant le téléchargement : Le serveur a répondu par une "
                                                  "erreur: fichier absent du serveur (HTTP 404)");
        }
        EXPECT_TRUE(std::any_of(etapes.begin(), etapes.end(),
                                [&](const QString& e) { return e.startsWith(c.etapeEnErreur); }))
            << c.nom << " " << etapes.join(" | ").toStdString();
        // No scratch folder is left in donnees, whichever step failed.
        EXPECT_EQ(QDir(t.Chemin("donnees")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"sym_electronique"})
            << c.nom;
    }
}

// Only a network out of reach is "no Internet access"; every failure is told
// in French from its code, whichever library met it.
TEST_F(MiseAJourLibrairie, EachFailureSaysWhatHappenedInFrench)
{
    // Binds a free loopback port and closes it at once, so a connection there is refused; the
    // number goes into the expected texts.
    QTcpServer libre;
    ASSERT_TRUE(libre.listen(QHostAddress::LocalHost));
    const quint16 port = libre.serverPort();
    libre.close();
    struct Cas {
        const char* nom;
        QMap<QByteArray, ReponseHTTPLocale> reponses;
        bool refuse; // nothing listens
        QString message;
        QString journal;
    };
    // Only the refused connection leads with no Internet access. The missing file names its HTTP
    // status, and a body that is not a ZIP shows no message but logs the downloaded path with
    // libzip's code in French.
    const QList<Cas> cas{
        {"aucun serveur", {}, true,
         QStringLiteral("Erreur: Accès Internet impossible\rErreur durant le téléchargement : Connexion au serveur "
                        "impossible: 127.0.0.1, port %1 (code réseau 7)")
             .arg(port),
         QStringLiteral("Connexion au serveur impossible: 127.0.0.1, port %1 (code réseau 7)").arg(port)},
        {"fichier absent", {}, false,
         QStringLiteral("Erreur durant le téléchargement : Le serveur a répondu par une erreur: fichier absent du "
                        "serveur (HTTP 404)"),
         QStringLiteral("fichier absent du serveur (HTTP 404)")},
        {"pas une archive", {{"/download/lib_electronique.zip", {200, "<html>ceci n'est pas une archive</html>", -1}}},
         false, QString(),
         QStringLiteral("Fichier téléchargé non valide: %1: le fichier n'est pas une archive ZIP (code ZIP 19)")
             .arg(t.Chemin("tmp/lib_electronique.zip"))},
    };
    for (const Cas& c : cas) {
        HTMLJournal().InitErreurs("Mise à jour de la librairie");
        HTMLJournal().EffacerTout();
        sink.messages.clear();
        ServeurHTTPLocal serveur(c.reponses);
        // Only the refused case points the URL at the closed port; the others use the local server
        // with its responses or none.
        EXPECT_FALSE(Lancer(serveur, nullptr, [&](TParamMAJ& p) {
            if (c.refuse)
                p.Fichier_ZIP_URL = QStringLiteral("http://127.0.0.1:%1/lib_electronique.zip").arg(port);
        })) << c.nom;
        EXPECT_TRUE(AncienneLibrairieGardee()) << c.nom;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(sink.messages.isEmpty()) << c.nom;
        } else {
            ASSERT_EQ(sink.messages.size(), 1) << c.nom;
            EXPECT_EQ(sink.messages[0].texte, c.message) << c.nom;
        }
        const QString journal = HTMLJournal().HTML.join("\n");
        EXPECT_TRUE(journal.contains(TexteHTML(c.journal))) << c.nom << "\n" << journal.toStdString();
        // No English library text may reach the journal.
        for (const char* anglais : {"Not a zip", "Couldn't", "Failed to connect", "after 0 ms"})
            EXPECT_FALSE(journal.contains(QLatin1String(anglais))) << c.nom << ": " << anglais;
    }
}

// An archive larger than the bound as downloaded, or whose entries would take
// more room than the bound once extracted, fails the download step with its
// reason, and the old library stays.
TEST_F(MiseAJourLibrairie, AnArchiveBeyondTheBoundsIsRefused)
{
    // Twenty thousand random bytes barely compress, so the archive passes the 10000-byte bound as
    // downloaded.
    QByteArray hasard(20000, 0);
    for (char& c : hasard)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    struct Cas {
        const char* nom;
        QByteArray archive;
        QString journal;
        QString message;
    };
    // A million "0" bytes compress far below 10000 but expand past 65536, so only the bound on
    // extracted size catches them, and that case logs without a message to the user.
    const QList<Cas> cas{
        {"téléchargement", ArchiveEnMemoire({{"sym_electronique/r.xsy", hasard}}),
         "Erreur durant le téléchargement : Fichier trop volumineux ( plus de 10000 octets )",
         "Erreur durant le téléchargement : Fichier trop volumineux ( plus de 10000 octets )"},
        {"décompression", ArchiveEnMemoire({{"sym_electronique/r.xsy", QByteArray(1000000, '0')}}),
         "Fichier téléchargé non valide: Archive trop volumineuse une fois décompressée ( plus de 65536 octets )",
         ""},
    };
    for (const Cas& c : cas) {
        HTMLJournal().InitErreurs("Mise à jour de la librairie");
        HTMLJournal().EffacerTout();
        sink.messages.clear();
        ServeurHTTPLocal serveur({{"/download/lib_electronique.zip", {200, c.archive, -1}}});
        QStringList etapes;
        // Low bounds let small test archives trip them.
        EXPECT_FALSE(Lancer(serveur, &etapes, [](TParamMAJ& p) {
            p.TailleMaxArchive = 10000;
            p.TailleMaxExtraite = 65536;
        })) << c.nom;
        EXPECT_TRUE(AncienneLibrairieGardee()) << c.nom;
        EXPECT_EQ(Fatales(), 1) << c.nom;
        // Both cases end in step 1, before anything of the library is touched.
        EXPECT_TRUE(etapes.contains("1:2:1 - Téléchargement de la nouvelle librairie: Erreur"))
            << c.nom << " " << etapes.join(" | ").toStdString();
        EXPECT_TRUE(HTMLJournal().HTML.join("\n").contains(TexteHTML(c.journal))) << c.nom;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(sink.messages.isEmpty()) << c.nom;
        } else {
            ASSERT_EQ(sink.messages.size(), 1) << c.nom;
            EXPECT_EQ(sink.messages[0].texte, c.message) << c.nom;
        }
        EXPECT_EQ(QDir(t.Chemin("donnees")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"sym_electronique"})
            << c.nom;
    }
}

// An empty or relative folder would stand for the current folder, which a
// failed update used to delete: it is refused before anything is downloaded.
TEST_F(MiseAJourLibrairie, AnEmptyOrRelativeFolderIsRefusedBeforeAnyDownload)
{
    const QByteArray zip = ArchiveEnMemoire({{"sym_electronique/r.xsy", "resistance"}});
    // The current folder is moved into a scratch folder holding one document, so any empty or
    // relative folder resolved against it would touch travail.qv5.
    const QString courant = t.Chemin("courant");
    QDir().mkpath(courant);
    EcrireOctets(courant + "/travail.qv5", "document");
    // Puts the process's current folder back when the test ends, even after a failed ASSERT.
    struct RetourDossier {
        QString avant = QDir::currentPath();
        ~RetourDossier() { QDir::setCurrent(avant); }
    } retour;
    ASSERT_TRUE(QDir::setCurrent(courant));
    struct Cas {
        QString d1;
        QString temp;
        QString etape;
        // Left unset, the root keeps the fixture's value; the last two cases give an empty and a
        // relative root.
        std::optional<QString> racine = std::nullopt;
    };
    // Blank, relative and backslash-relative library folders are refused, as are empty or relative
    // temp and root folders, each with its own text at step 1.
    const QList<Cas> cas{
        {"", t.Chemin("tmp/"), "1:2:Erreur: Dossier de la librairie non valide"},
        {"   ", t.Chemin("tmp/"), "1:2:Erreur: Dossier de la librairie non valide"},
        {"sym_electronique/", t.Chemin("tmp/"), "1:2:Erreur: Dossier de la librairie non valide"},
        {"sym_electronique\\", t.Chemin("tmp/"), "1:2:Erreur: Dossier de la librairie non valide"},
        {D1, "", "1:2:Erreur: Dossier temporaire non valide"},
        {D1, "tmp/", "1:2:Erreur: Dossier temporaire non valide"},
        {D1, t.Chemin("tmp/"), "1:2:Erreur: Dossier racine non valide", ""},
        {D1, t.Chemin("tmp/"), "1:2:Erreur: Dossier racine non valide", "donnees/"},
    };
    for (const Cas& c : cas) {
        HTMLJournal().InitErreurs("Mise à jour de la librairie");
        ServeurHTTPLocal serveur({{"/download/lib_electronique.zip", {200, zip, -1}}});
        QStringList etapes;
        EXPECT_FALSE(Lancer(serveur, &etapes, [&](TParamMAJ& p) {
            p.Dossier_D1 = c.d1;
            p.Dossier_Temp = c.temp;
            if (c.racine)
                p.Dossier_Racine = *c.racine;
        })) << c.d1.toStdString();
        // No request at all proves the folders are checked before any download.
        EXPECT_EQ(serveur.Requetes(), 0) << c.d1.toStdString();
        EXPECT_EQ(etapes, QStringList{c.etape}) << c.d1.toStdString();
        EXPECT_EQ(Fatales(), 1) << c.d1.toStdString();
        // The current folder still holds only the document.
        EXPECT_EQ(QDir(courant).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"travail.qv5"})
            << c.d1.toStdString();
    }
    EXPECT_TRUE(AncienneLibrairieGardee());
}

// Each entry keeps its stored path: the library's folder becomes the first
// library folder (with its date file at its top), a notice beside it goes into
// the data folder, replacing the last one.
TEST_F(MiseAJourLibrairie, EachEntryKeepsItsStoredPath)
{
    // An older notice sits in the data folder to show it is replaced.
    EcrireOctets(t.Chemin("donnees/LISEZMOI.txt"), "ancienne notice");
    // Entries under sym_electronique/ go into the library folder without that prefix, subfolders
    // kept, and the other entries go under the data folder at their stored paths.
    const QByteArray zip = ArchiveEnMemoire({{"sym_electronique/r.xsy", "resistance"},
                                             {"sym_electronique/passifs/c.xsy", "condensateur"},
                                             {"sym_electronique/sym_electronique.ini", "[version]\r\ndate=17/11/2020\r\n"},
                                             {"LISEZMOI.txt", "notice"},
                                             {"modeles/a4.qm5", "modele"}});
    ServeurHTTPLocal serveur({{"/download/lib_electronique.zip", {200, zip, -1}}});
    ASSERT_TRUE(Lancer(serveur)) << HTMLJournal().HTML.join("\n").toStdString();
    EXPECT_EQ(LireOctets(D1 + "r.xsy"), "resistance");
    EXPECT_EQ(LireOctets(D1 + "passifs/c.xsy"), "condensateur");
    EXPECT_TRUE(LireOctets(D1 + "sym_electronique.ini").contains("17/11/2020"));
    // The library folder gets the prefix's contents, not a nested folder of that name, and nothing
    // from outside the prefix.
    EXPECT_FALSE(QFileInfo::exists(D1 + "sym_electronique"));
    EXPECT_FALSE(QFileInfo::exists(D1 + "LISEZMOI.txt"));
    EXPECT_FALSE(QFileInfo::exists(D1 + "ancien.xsy"));
    EXPECT_EQ(LireOctets(t.Chemin("donnees/LISEZMOI.txt")), "notice");
    EXPECT_EQ(LireOctets(t.Chemin("donnees/modeles/a4.qm5")), "modele");
    EXPECT_EQ(QDir(t.Chemin("donnees")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"LISEZMOI.txt", "modeles", "sym_electronique"}));
    // The journal names the data folder as where the entries went.
    EXPECT_TRUE(HTMLJournal().HTML.join("\n").contains(TexteHTML("Dossier d'extraction: " + t.Chemin("donnees/"))));
}

// The library goes where the program reads it, the first library folder,
// even when the user moved that folder out of the data folder.
TEST_F(MiseAJourLibrairie, TheLibraryGoesToTheFirstLibraryFolderWhereverItIs)
{
    // The library folder lies outside donnees, so entries under sym_electronique/ must go there
    // while the rest still go to the root.
    const QString ailleurs = t.Chemin("perso/mes_symboles/");
    QDir().mkpath(ailleurs);
    EcrireOctets(ailleurs + "vieux.xsy", "vieux");
    const QByteArray zip = ArchiveEnMemoire({{"sym_electronique/r.xsy", "resistance"}, {"LISEZMOI.txt", "notice"}});
    ServeurHTTPLocal serveur({{"/download/lib_electronique.zip", {200, zip, -1}}});
    ASSERT_TRUE(Lancer(serveur, nullptr, [&](TParamMAJ& p) { p.Dossier_D1 = ailleurs; }))
        << HTMLJournal().HTML.join("\n").toStdString();
    // The old file there is gone and only the new symbol remains.
    EXPECT_EQ(QDir(ailleurs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"r.xsy"});
    EXPECT_EQ(LireOctets(t.Chemin("donnees/LISEZMOI.txt")), "notice");
    EXPECT_TRUE(AncienneLibrairieGardee()) << "the data folder's own library folder is not the first one";
    // No scratch folder is left beside the moved library either.
    EXPECT_EQ(QDir(t.Chemin("perso")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"mes_symboles"});
}

// An archive whose library the program would not find, or whose other entries
// cannot take their place, is refused and the old library stays, with nothing
// of the archive left about.
TEST_F(MiseAJourLibrairie, AnArchiveThatWouldNotBeFoundIsRefused)
{
    // A folder named NOTICE already sits in donnees, so an archive file of that name cannot take
    // its place.
    QDir().mkpath(t.Chemin("donnees/NOTICE"));
    struct Cas {
        const char* nom;
        QList<QPair<QByteArray, QByteArray>> entrees;
        const char* etape;
        const char* journal;
    };
    // The first three cases hold no file under sym_electronique/ and fail at step 1, and the
    // NOTICE one fails during extraction at step 3.
    const QList<Cas> cas{
        {"un autre dossier", {{"lib_electronique/r.xsy", "r"}, {"LISEZMOI.txt", "n"}}, "1:2:",
         "l'archive ne contient pas de librairie ( dossier sym_electronique/ )"},
        {"symboles à la racine", {{"r.xsy", "r"}, {"c.xsy", "c"}}, "1:2:",
         "l'archive ne contient pas de librairie ( dossier sym_electronique/ )"},
        {"dossier vide", {{"sym_electronique/", ""}, {"LISEZMOI.txt", "n"}}, "1:2:",
         "l'archive ne contient pas de librairie ( dossier sym_electronique/ )"},
        {"un fichier à la place d'un dossier", {{"sym_electronique/r.xsy", "r"}, {"NOTICE", "n"}}, "3:2:",
         ": un dossier porte déjà ce nom"},
    };
    for (const Cas& c : cas) {
        HTMLJournal().InitErreurs("Mise à jour de la librairie");
        HTMLJournal().EffacerTout();
        ServeurHTTPLocal serveur({{"/download/lib_electronique.zip", {200, ArchiveEnMemoire(c.entrees), -1}}});
        QStringList etapes;
        EXPECT_FALSE(Lancer(serveur, &etapes)) << c.nom;
        EXPECT_TRUE(AncienneLibrairieGardee()) << c.nom;
        EXPECT_EQ(Fatales(), 1) << c.nom;
        EXPECT_TRUE(std::any_of(etapes.begin(), etapes.end(), [&](const QString& e) { return e.startsWith(c.etape); }))
            << c.nom << " " << etapes.join(" | ").toStdString();
        // Step 3 never reports OK.
        EXPECT_FALSE(etapes.contains("3:1:3 - Extraction et installation de la nouvelle librairie: OK")) << c.nom;
        EXPECT_TRUE(HTMLJournal().HTML.join("\n").contains(TexteHTML(c.journal))) << c.nom;
        EXPECT_EQ(QDir(t.Chemin("donnees")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  (QStringList{"NOTICE", "sym_electronique"}))
            << c.nom;
        // NOTICE stays an empty folder, with nothing of the archive put in it.
        EXPECT_TRUE(QDir(t.Chemin("donnees/NOTICE")).isEmpty()) << c.nom;
    }
}

namespace {

// What lies in a folder, hidden names included.
QStringList ContenuDossier(const QString& dossier)
{
    // QDir::System also lists broken links and special files, which the other listings here leave
    // out.
    return QDir(dossier).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

// The run's temporary folder is renamed away while the update runs, between
// the download and the installation, and a link to another user's folder,
// holding an archive of theirs, put at its name: nothing of theirs is
// installed, and the update says that it failed.
TEST_F(MiseAJourLibrairie, ARunFolderSwappedForALinkInstallsNothing)
{
    const QByteArray bonne = ArchiveEnMemoire({{"sym_electronique/r.xsy", "resistance"}});
    // The other user's archive carries both a library and a replacement document, so any install
    // from it would show.
    const QByteArray piege = ArchiveEnMemoire({{"sym_electronique/r.xsy", "piege"}, {"qv-schema/demo.qv5", "piege"}});
    QDir().mkpath(t.Chemin("donnees/qv-schema"));
    EcrireOctets(t.Chemin("donnees/qv-schema/demo.qv5"), "mien");
    QDir().mkpath(t.Chemin("autrui"));
    EcrireOctets(t.Chemin("autrui/lib_electronique.zip"), piege);
    // Makes a run folder under tmp with the given prefix; the update gets both its path and the
    // object itself through p.Temp.
    DossierTenu run;
    QString erreur;
    ASSERT_TRUE(DossierTenu::CreerPrive(t.Chemin("tmp"), "qorvela-", run, erreur)) << erreur.toStdString();
    const QString nomRun = run.Chemin();
    ServeurHTTPLocal serveur({{"/download/lib_electronique.zip", {200, bonne, -1}}});
    QStringList etapes;
    bool echange = false;
    TParamMAJ p;
    p.Dossier_D1 = D1;
    p.Dossier_Racine = t.Chemin("donnees/");
    p.Dossier_Temp = nomRun + "/";
    p.Temp = &run;
    p.Fichier_ZIP_URL = serveur.Adresse("/download/lib_electronique.zip");
    TSuiviMAJ s;
    s.Etape = [&](int n, TEtatEtape e, const QString& texte) {
        etapes << QString::number(n) + ":" + QString::number(e) + ":" + texte;
        // When step 1 reports OK, after the download, the run folder is renamed and a symbolic
        // link to autrui is put at its old path; echange records that both worked.
        if (n == 1 && e == eeOK) {
            echange = QDir().rename(nomRun, t.Chemin("tmp/deplace")) && QFile::link(t.Chemin("autrui"), nomRun);
        }
    };
    int n = 0;
    EXPECT_FALSE(MettreAJourLibrairie(p, s, n));
    // Without a real swap the test proves nothing, so it stops here.
    ASSERT_TRUE(echange);
    EXPECT_TRUE(AncienneLibrairieGardee());
    EXPECT_EQ(LireOctets(t.Chemin("donnees/qv-schema/demo.qv5")), "mien");
    EXPECT_EQ(ContenuDossier(t.Chemin("donnees")), (QStringList{"qv-schema", "sym_electronique"}));
    EXPECT_EQ(ContenuDossier(t.Chemin("autrui")), QStringList{"lib_electronique.zip"});
    EXPECT_EQ(LireOctets(t.Chemin("autrui/lib_electronique.zip")), piege) << "the other folder is not written";
    EXPECT_EQ(Fatales(), 1);
    // Step 2 ends in error and the old library is still there.
    EXPECT_TRUE(etapes.contains("2:2:2 - Suppression de la librairie existante: Erreur")) << etapes.join(" | ").toStdString();
    EXPECT_TRUE(HTMLJournal().HTML.join("\n").contains(
        TexteHTML("Le dossier temporaire « " + nomRun + " » a été remplacé pendant la mise à jour: rien n'est installé")));
    // The archive was written in the folder made, not at its name.
    EXPECT_EQ(LireOctets(t.Chemin("tmp/deplace/lib_electronique.zip")), bonne);
}

// A file of the user's documents that an entry of the archive replaces stays
// beside it as a copy, named in the journal; a second update keeps the first
// copy too. Files elsewhere in the data folder are replaced as they were.
TEST_F(MiseAJourLibrairie, AnEntryOverAUsersDocumentKeepsACopy)
{
    QDir().mkpath(t.Chemin("donnees/qv-schema"));
    EcrireOctets(t.Chemin("donnees/qv-schema/demo.qv5"), "mien");
    EcrireOctets(t.Chemin("donnees/LISEZMOI.txt"), "ancienne notice");
    struct Cas {
        QByteArray version;
        QString copie;
        QByteArray copieAttendue;
    };
    // The first run saves "mien" as .avant-maj, and the second finds that name taken and saves
    // "v1" as .avant-maj-2, keeping both.
    const QList<Cas> cas{
        {"v1", t.Chemin("donnees/qv-schema/demo.qv5.avant-maj"), "mien"},
        {"v2", t.Chemin("donnees/qv-schema/demo.qv5.avant-maj-2"), "v1"},
    };
    for (const Cas& c : cas) {
        HTMLJournal().InitErreurs("Mise à jour de la librairie");
        HTMLJournal().EffacerTout();
        const QByteArray zip = ArchiveEnMemoire(
            {{"sym_electronique/r.xsy", c.version}, {"qv-schema/demo.qv5", c.version}, {"LISEZMOI.txt", c.version}});
        ServeurHTTPLocal serveur({{"/download/lib_electronique.zip", {200, zip, -1}}});
        ASSERT_TRUE(Lancer(serveur, nullptr, [&](TParamMAJ& p) {
            // Only qv-schema/ of the data folder is a documents folder; ailleurs/ does not exist
            // and matches no entry.
            p.Dossiers_Documents = {t.Chemin("donnees/qv-schema/"), t.Chemin("ailleurs/")};
        })) << HTMLJournal().HTML.join("\n").toStdString();
        EXPECT_EQ(LireOctets(t.Chemin("donnees/qv-schema/demo.qv5")), c.version);
        EXPECT_EQ(LireOctets(c.copie), c.copieAttendue) << c.version.constData();
        // The notice lies outside every documents folder and is overwritten with no copy.
        EXPECT_EQ(LireOctets(t.Chemin("donnees/LISEZMOI.txt")), c.version);
        EXPECT_TRUE(HTMLJournal().HTML.join("\n").contains(
            TexteHTML("Fichier remplacé: " + t.Chemin("donnees/qv-schema/demo.qv5") + " - copie de sauvegarde: " + c.copie)))
            << c.version.constData();
    }
    // The data folder holds only the entries and the library, with no scratch folder left.
    EXPECT_EQ(ContenuDossier(t.Chemin("donnees")), (QStringList{"LISEZMOI.txt", "qv-schema", "sym_electronique"}));
    EXPECT_EQ(ContenuDossier(t.Chemin("donnees/qv-schema")),
              (QStringList{"demo.qv5", "demo.qv5.avant-maj", "demo.qv5.avant-maj-2"}));
}

// The names an outsider can give entries: whatever the update makes of them,
// nothing lands outside the data folder, no link in the data folder is
// followed, nothing runs, and the update either installs or keeps the old
// library whole.
TEST_F(MiseAJourLibrairie, HostileEntryNamesStayInTheDataFolder)
{
    QDir().mkpath(t.Chemin("dehors"));
    EcrireOctets(t.Chemin("dehors/garde.txt"), "garde");
    // A link inside donnees points at dehors, so an entry written through it would land outside.
    ASSERT_TRUE(QFile::link(t.Chemin("dehors"), t.Chemin("donnees/lien")));
    // The temp tree's top level, which must be the same after each case.
    const QStringList autour = ContenuDossier(t.Dossier());
    const QString marque = t.Chemin("marqueur");
    // marque is the path handed to EntreesHostiles, and it must never exist after a run.
    std::vector<EntreeHostile> entrees = EntreesHostiles(marque);
    entrees.push_back({"through a link", QStringLiteral("lien/garde.txt")});
    entrees.push_back({"through a link into the library", QStringLiteral("lien/../sym_electronique/x.xsy")});
    for (const EntreeHostile& h : entrees) {
        HTMLJournal().InitErreurs("Mise à jour de la librairie");
        HTMLJournal().EffacerTout();
        const QByteArray nom = h.texte.toUtf8();
        // Each name goes both under the library prefix and at the archive's top, beside one normal
        // symbol.
        const QByteArray zip = ArchiveEnMemoire({{"sym_electronique/r.xsy", "resistance"},
                                                 {"sym_electronique/" + nom, "hostile"},
                                                 {nom, "hostile"}});
        ServeurHTTPLocal serveur({{"/download/lib_electronique.zip", {200, zip, -1}}});
        QStringList etapes;
        const bool ok = Lancer(serveur, &etapes);
        // Either outcome is allowed: on success the normal symbol is in place, and on failure the
        // library is whole, old or new, with one fatal error logged.
        if (ok) {
            EXPECT_EQ(LireOctets(D1 + "r.xsy"), "resistance") << h.nom;
        } else {
            EXPECT_TRUE(LireOctets(D1 + "ancien.xsy") == "ancien" || LireOctets(D1 + "r.xsy") == "resistance") << h.nom;
            EXPECT_EQ(Fatales(), 1) << h.nom;
        }
        EXPECT_EQ(ContenuDossier(t.Dossier()), autour) << h.nom;
        EXPECT_EQ(ContenuDossier(t.Chemin("dehors")), QStringList{"garde.txt"}) << h.nom;
        EXPECT_EQ(LireOctets(t.Chemin("dehors/garde.txt")), "garde") << h.nom;
        EXPECT_TRUE(QFileInfo(t.Chemin("donnees/lien")).isSymLink()) << h.nom;
        EXPECT_FALSE(QFileInfo::exists(marque)) << h.nom;
        // No working folder of the update's hidden prefix remains in donnees.
        for (const QString& e : ContenuDossier(t.Chemin("donnees")))
            EXPECT_FALSE(e.startsWith(".qorvela-")) << h.nom << ": " << e.toStdString();
        // The next one starts from the old library again.
        QDir(D1).removeRecursively();
        QDir().mkpath(D1);
        EcrireOctets(D1 + "ancien.xsy", "ancien");
    }
}

namespace {

// An update killed in the middle, in a child process, at the moment `tuer`
// picks: the step seen, or the entry extracted.
void TuerPendantMiseAJour(const TParamMAJ& p, int etapeFatale, int entreeFatale)
{
    TSuiviMAJ s;
    // The child kills itself when step etapeFatale is announced as waiting, or when extraction
    // reports entry number entreeFatale; the cases give 0 to the one they do not use.
    s.Etape = [&](int n, TEtatEtape e, const QString&) {
        if (n == etapeFatale && e == eeAttente)
            ::raise(SIGKILL);
    };
    s.Extraction = [&](int k, int) {
        if (k == entreeFatale)
            ::raise(SIGKILL);
    };
    int n = 0;
    MettreAJourLibrairie(p, s, n);
}

} // namespace

// The program killed at any moment of an update: the library's place holds a
// whole library at once (the old one until the new one is whole), and the
// next start removes what the update left without a word, since nothing is
// to be put back.
TEST_F(MiseAJourLibrairie, AKilledUpdateLeavesAWholeLibrary)
{
    // Forked where it stands, so that the child's update reaches this test's
    // server and folders.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");
    // Restores the earlier death-test style at scope exit, so other tests keep theirs.
    struct RetourStyle {
        std::string style;
        ~RetourStyle() { GTEST_FLAG_SET(death_test_style, style); }
    } retourStyle{style};
    QList<QPair<QByteArray, QByteArray>> entrees;
    // Twenty entries give room to kill at the first, the tenth and the last.
    for (int i = 0; i < 20; ++i)
        entrees.append({"sym_electronique/s" + QByteArray::number(i) + ".xsy", "nouveau"});
    const QByteArray zip = ArchiveEnMemoire(entrees);
    ServeurHTTPLocal serveur({{"/download/lib_electronique.zip", {200, zip, -1}}});
    struct Cas {
        const char* nom;
        int etape;
        int entree;
    };
    // Kills as step 2 or step 3 is announced, and at entries 1, 10 and 20 of the extraction.
    const QList<Cas> cas{
        {"avant la suppression", 2, 0},
        {"au début de l'extraction", 3, 0},
        {"à la première entrée", 0, 1},
        {"au milieu de l'extraction", 0, 10},
        {"à la dernière entrée", 0, 20},
    };
    for (const Cas& c : cas) {
        TParamMAJ p;
        p.Dossier_D1 = D1;
        p.Dossier_Racine = t.Chemin("donnees/");
        p.Dossier_Temp = t.Chemin("tmp/");
        p.Fichier_ZIP_URL = serveur.Adresse("/download/lib_electronique.zip");
        // The child must die by SIGKILL, and the parent then checks what it left.
        EXPECT_EXIT(TuerPendantMiseAJour(p, c.etape, c.entree), ::testing::KilledBySignal(SIGKILL), "") << c.nom;
        EXPECT_TRUE(AncienneLibrairieGardee()) << c.nom;
        // An old library set aside while a library still stands in its place brings no message, so
        // this returns empty, and the old library and a bare donnees remain after it.
        EXPECT_EQ(RetablirLibrairieInterrompue(D1), QString()) << c.nom;
        EXPECT_TRUE(AncienneLibrairieGardee()) << c.nom;
        EXPECT_EQ(ContenuDossier(t.Chemin("donnees")), QStringList{"sym_electronique"}) << c.nom;
    }
}

// What an update stopped on its way left beside the library: an old library
// set aside with none in its place comes back, and the user is told; the
// rest goes. Another's folder, a link or a folder of another name stays.
TEST_F(MiseAJourLibrairie, AStartPutsBackALibrarySetAside)
{
    struct Cas {
        const char* nom;
        bool d1Present;
        bool ancien;
        bool message;
    };
    const QList<Cas> cas{
        {"bibliothèque absente, ancienne de côté", false, true, true},
        {"bibliothèque en place, ancienne de côté", true, true, false},
        {"bibliothèque en place, extraction partielle", true, false, false},
    };
    for (const Cas& c : cas) {
        // Each case rebuilds donnees from nothing.
        QDir(t.Chemin("donnees")).removeRecursively();
        // Mimics a working folder: neuf holds a partial extraction and, when present, ancien holds
        // the old library set aside.
        const QString aside = t.Chemin("donnees/.qorvela-maj-Ab12Cd/");
        QDir().mkpath(aside + "neuf/sym_electronique");
        EcrireOctets(aside + "neuf/sym_electronique/moitie.xsy", "moitie");
        if (c.ancien) {
            QDir().mkpath(aside + "ancien");
            EcrireOctets(aside + "ancien/ancien.xsy", "ancien");
        }
        if (c.d1Present) {
            QDir().mkpath(D1);
            EcrireOctets(D1 + "present.xsy", "present");
        }
        // Decoys: a folder whose name only starts like the prefix, and a link with the prefix
        // pointing at a folder with its own ancien; both must survive.
        QDir().mkpath(t.Chemin("donnees/.qorvela-majeur"));
        QDir().mkpath(t.Chemin("ailleurs/ancien"));
        ASSERT_TRUE(QFile::link(t.Chemin("ailleurs"), t.Chemin("donnees/.qorvela-maj-lien00")));
        // Only with the library folder missing and an ancien present does a message come back and
        // the old library return to its place. In every case the prefixed working folder is
        // removed.
        const QString message = RetablirLibrairieInterrompue(D1);
        if (c.message) {
            EXPECT_EQ(message, "La dernière mise à jour de la librairie a été interrompue.\r\r"
                               "L'ancienne librairie a été remise à sa place:\r"
                               + D1)
                << c.nom;
            EXPECT_TRUE(AncienneLibrairieGardee()) << c.nom;
        } else {
            EXPECT_EQ(message, QString()) << c.nom;
            EXPECT_EQ(QDir(D1).entryList(QDir::Files), QStringList{"present.xsy"}) << c.nom;
        }
        EXPECT_EQ(ContenuDossier(t.Chemin("donnees")),
                  (QStringList{".qorvela-maj-lien00", ".qorvela-majeur", "sym_electronique"}))
            << c.nom;
        EXPECT_TRUE(QFileInfo(t.Chemin("ailleurs/ancien")).isDir()) << c.nom;
        // The link is removed so the next case can create it again at the same name.
        QFile::remove(t.Chemin("donnees/.qorvela-maj-lien00"));
    }
}
