/*
 * Checks where the settings, cache and product folders come from, and how their files are named,
 * read and written. The DossiersTest fixture sends every system folder into a temporary tree. Most
 * tests change shared globals such as DossierCAO, DossierCAODefaut and SauverListeTexteUnicode;
 * the fixture saves them before each test and restores them after it, so a test may overwrite them
 * freely. Files such as commun.ini and the folders file are written byte for byte with
 * EcrireOctets, then read back through the functions under test or compared with LireOctets. Only
 * the scrambling test runs without the fixture.
 */
#include "core/foundation/dossiers.h"

#include "dossiers_fixture.h"
#include "core/platform/inifile.h"
#include "core/platform/systemfolders.h"
#include "support/recordingsink.h"

#include <QCoreApplication>
#include <QFileInfo>

using Dossiers = DossiersTest;

TEST_F(Dossiers, SettingsFilesAreNamedAfterTheProgramAndItsVersion)
{
    const QString d = DossierReglages();
    const QString nom = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // Indices 0 and 1 give fixed names. Indices 2 to 4 are built from the test executable's own
    // base name plus the _8_4_ part, so they follow whatever the binary is called.
    EXPECT_EQ(CheminFichierIni(0), d + "orvatek.ini");
    EXPECT_EQ(CheminFichierIni(1), d + "VersionLib.ini");
    EXPECT_EQ(CheminFichierIni(2), d + nom + "_8_4_option.ini");
    EXPECT_EQ(CheminFichierIni(3), d + nom + "_8_4_dxBar.ini");
    EXPECT_EQ(CheminFichierIni(4), d + nom + "_8_4_dlg.ini");
    // An index past the five known files gives an empty path, not a name.
    EXPECT_EQ(CheminFichierIni(5), "");
    EXPECT_TRUE(QFileInfo(d).isDir()) << "the settings folder is made when missing";
    EXPECT_EQ(CheminCouleursPerso(), d + "CouleurPerso.ini");
    // A Windows-style path with backslashes and a dotted base name: the file-name check below
    // shows that only the final .qv5 is dropped, so "Ampli.v2" survives whole.
    const QString apercu = CheminImageApercu("C:\\plans\\Ampli.v2.qv5");
    // The pictures are a cache, made again at the next save: in the user's
    // cache folder, which is made when missing, never among the settings.
    EXPECT_TRUE(apercu.startsWith(Chemin("home/.cache/"))) << apercu.toStdString();
    EXPECT_TRUE(QFileInfo(apercu).fileName().startsWith(QString::fromUtf8("Qorvela_Aperçu_Ampli.v2_")))
        << apercu.toStdString();
    EXPECT_TRUE(QFileInfo(QFileInfo(apercu).path()).isDir());
    EXPECT_TRUE(apercu.endsWith(".jpg"));
    // Two documents of one name in two folders keep their own pictures.
    EXPECT_NE(CheminImageApercu("/a/Ampli.qv5"), CheminImageApercu("/b/Ampli.qv5"));
    // The same document path gives the same picture path on each call, so a picture saved earlier
    // is found again.
    EXPECT_EQ(CheminImageApercu("/a/Ampli.qv5"), CheminImageApercu("/a/Ampli.qv5"));
    // The program folder is the prog/bin folder that the fixture set in DossierProgramme.
    EXPECT_EQ(CheminCommunIni(), Chemin("prog/bin/commun.ini"));
}

TEST_F(Dossiers, CommunIniChoosesTheSettingsFolders)
{
    // Points the variable inside the temporary tree, so the expanded values in the variable case
    // land there too.
    qputenv("QV_TEST_DOSSIER", Chemin("var").toUtf8());
    // kind0 is the folder expected for file 0, and kind2 is the folder expected for both file 2
    // and file 4.
    struct Cas {
        const char* nom;
        const char* contenu;
        const char* kind0; // relative to the temporary folder
        const char* kind2;
    };
    // File 0 follows dir_commun_ini, even over a USER choice. Files 2 and 4 follow dir_autre_ini
    // unless a known dir_user overrides it. dir_user 0 to 3 give the XDG config dirs, the user's
    // config, the user's data and the program's folder. Where no CAO section exists, the choice
    // reaches file 0 as well.
    const Cas cas[] = {
        {"the USER choice wins over dir_autre_ini",
         "[CAO]\ndir_commun_ini=/commun\ndir_autre_ini=/autre\n[USER]\ndir_user=3\n", "commun/", "prog/bin/"},
        {"dir_autre_ini alone", "[CAO]\ndir_autre_ini=/autre\n", "home/.config/Orva-TEK-demo/", "autre/"},
        {"an empty dir_commun_ini keeps the default, never the root", "[CAO]\ndir_commun_ini=\n",
         "home/.config/Orva-TEK-demo/", "home/.config/Orva-TEK-demo/"},
        {"all users, for every file when there is no CAO section", "[USER]\ndir_user=0\n",
         "etc-xdg/Orva-TEK-demo/", "etc-xdg/Orva-TEK-demo/"},
        {"the user's", "[USER]\ndir_user=1\n", "home/.config/Orva-TEK-demo/", "home/.config/Orva-TEK-demo/"},
        {"the user's local data", "[USER]\ndir_user=2\n", "home/.local/share/Orva-TEK-demo/",
         "home/.local/share/Orva-TEK-demo/"},
        {"dir_commun_ini stops before the USER choice", "[CAO]\ndir_commun_ini=/commun\n[USER]\ndir_user=2\n",
         "commun/", "home/.local/share/Orva-TEK-demo/"},
        {"an unknown choice keeps dir_autre_ini", "[CAO]\ndir_autre_ini=/autre\n[USER]\ndir_user=9\n",
         "home/.config/Orva-TEK-demo/", "autre/"},
        {"variables are expanded", "[CAO]\ndir_commun_ini=%QV_TEST_DOSSIER%/c\ndir_autre_ini=${QV_TEST_DOSSIER}\\a\n",
         "var/c/", "var/a/"},
        {"an undefined variable keeps the default", "[CAO]\ndir_commun_ini=%QV_PAS_DEFINIE%\\c\n",
         "home/.config/Orva-TEK-demo/", "home/.config/Orva-TEK-demo/"},
        {"a relative folder lies beside the program", "[CAO]\ndir_autre_ini=reglages\n",
         "home/.config/Orva-TEK-demo/", "prog/bin/reglages/"},
        {"neither section", "[Autre]\nx=1\n", "home/.config/Orva-TEK-demo/", "home/.config/Orva-TEK-demo/"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QByteArray contenu(c.contenu);
        // Absolute values are written inside the temporary folder.
        contenu.replace("=/", ("=" + Chemin("x").chopped(1)).toUtf8());
        // By now "=/commun" reads "=<temp>/commun": Chemin("x") minus its last character is the
        // temporary folder with its slash, so a kind0 of "commun/" resolves inside it.
        EcrireOctets(CommunIni(), contenu);
        EXPECT_EQ(DossierFichiersIni(0), Chemin(c.kind0)) << contenu.constData();
        // Files 2 and 4 always share one folder in these cases.
        EXPECT_EQ(DossierFichiersIni(2), Chemin(c.kind2));
        EXPECT_EQ(DossierFichiersIni(4), Chemin(c.kind2));
        EXPECT_EQ(CheminFichierIni(0), Chemin(c.kind0) + "orvatek.ini");
    }
    // The file still holds what the last case wrote, so none of the reads above rewrote it.
    EXPECT_EQ(LireOctets(CommunIni()), QByteArray("[Autre]\nx=1\n")) << "commun.ini is only read";
}

TEST_F(Dossiers, DefaultFoldersOfTheProducts)
{
    // Every product default below is built on this documents subfolder. It lies under the home
    // Documents folder that the fixture created.
    const QString D = Chemin("home/Documents/Orva-TEK-demo/");
    EXPECT_EQ(DossierDonneesCommun(), D);

    TOptionDossier qv;
    qv.MV_RepSch = "/garde/";
    qv.PN_RepTyp = "/garde/typon/";
    // Only the fields this product names are filled. MV_RepSch and PN_RepTyp were set beforehand
    // so the check can show that they pass through.
    InitDossiersDefaut(qv, QV);
    EXPECT_EQ(qv.RepExe, Chemin("prog/bin/"));
    EXPECT_EQ(qv.QV_RepSym1, D + "sym_electronique/");
    EXPECT_EQ(qv.QV_RepSym2, D);
    EXPECT_EQ(qv.QV_RepSym3, D);
    EXPECT_EQ(qv.QV_RepMod, D + "qv-modele/");
    EXPECT_EQ(qv.QV_RepSch, D + "qv-schema/");
    // Unlike the others, this default is absolute and not under the documents folder.
    EXPECT_EQ(qv.QV_Zendral, "/opt/Zendral/bin/");
    EXPECT_EQ(qv.QV_RepBlo, D + "qv-bloc/");
    EXPECT_EQ(qv.QV_RepBak, D + "sauvegarde/");
    EXPECT_EQ(qv.PN_RepEmp1, D + "empreinte/");
    EXPECT_EQ(qv.PN_RepNet, D + "netlist/");
    EXPECT_EQ(qv.PN_RepTyp, "/garde/typon/") << "fields the product does not name keep their value";
    EXPECT_EQ(qv.MV_RepSch, "/garde/");
    EXPECT_EQ(qv.FormatDate, "dd/mm/yyyy");
    EXPECT_EQ(qv.International.Devise, QString::fromUtf8("€"));
    EXPECT_FALSE(qv.International.Unicode);
    EXPECT_FALSE(qv.InclureDossierRacine);

    TOptionDossier qvpn;
    qvpn.PN_RepEmp2 = "/efface/";
    // Under QVPN the PN fields belong to the product: PN_RepTyp gets a default and PN_RepEmp2 is
    // reset to empty. Under QV, by contrast, PN_RepTyp kept its earlier value.
    InitDossiersDefaut(qvpn, QVPN);
    EXPECT_EQ(qvpn.QV_RepSym1, D + "sym_electronique/");
    EXPECT_EQ(qvpn.PN_RepTyp, D + "typon/");
    EXPECT_EQ(qvpn.PN_RepEmp2, "");
    EXPECT_EQ(qvpn.PN_RepFAO, D + "usinage/");
    EXPECT_EQ(qvpn.PN_RepBak, D + "sauvegarde/");
    EXPECT_EQ(qvpn.PN_RepBlo, D + "pn-bloc/");
    EXPECT_EQ(qvpn.PN3D_PvEngineExe, "pvengine.exe");
    EXPECT_EQ(qvpn.PN3D_PvEngine, "/opt/");
    EXPECT_EQ(qvpn.PN3D_DAT, D + "3D/");
    EXPECT_EQ(qvpn.PN3D_Vignette, D + "3D_Vignette/");
}

TEST_F(Dossiers, AFirstStartWritesTheFoldersFileThatReadsBackTheSame)
{
    // Cleared so that the values below can only come from the read. The fresh temporary home holds
    // no folders file yet, so this is a first start.
    DossierCAO = TOptionDossier();
    LireDossiersCAO(QV);
    EXPECT_EQ(DossierCAO, DossierCAODefaut);
    const QString fichier = CheminFichierIni(0);
    ASSERT_TRUE(QFileInfo(fichier).isFile());
    TCAOIniFile ini(fichier);
    // The first start must have written every section, not only the keys that differ from the
    // defaults.
    for (const char* cle : {"executable", "qv-symbole1", "qv-schema", "zendral", "netlist", "mv-symbole4", "cq-liste",
                            "mvp-projet", "gv-bloc", "pn-bloc"})
        EXPECT_TRUE(ini.ValueExists("Dossier_CAO", cle)) << cle;
    for (const char* cle : {"pn3D_pvexe", "pn3D_pv", "pn3D_pa", "pn3D_vi"})
        EXPECT_TRUE(ini.ValueExists("PN3D", cle)) << cle;
    for (const char* cle : {"Devise", "Fdate", "Unicode", "FontCharSet", "DRac"})
        EXPECT_TRUE(ini.ValueExists("Divers", cle)) << cle;
    EXPECT_EQ(ini.ReadString("Divers", "Devise", ""), QString::fromUtf8("€"));

    // Read again, then written: the same bytes.
    const QByteArray premier = LireOctets(fichier);
    // The second read now finds the file written above and must rebuild exactly the defaults from
    // it.
    DossierCAO = TOptionDossier();
    LireDossiersCAO(QV);
    EXPECT_EQ(DossierCAO, DossierCAODefaut);
    // Writing those values back must reproduce the first file byte for byte, so reading and
    // writing are exact inverses for the defaults.
    ASSERT_TRUE(EcrireDossiersCAO());
    EXPECT_EQ(LireOctets(fichier), premier);
}

TEST_F(Dossiers, ValuesOfTheFoldersFile)
{
    qputenv("QV_TEST_DOSSIER", "/srv/bibli");
    RecordingSink sink;
    const QString fichier = CheminFichierIni(0);
    // CRLF line endings and keys present with empty values test the reader. The EnvoiMail section
    // belongs to no folder setting and must survive the rewrite.
    EcrireOctets(fichier, "[Dossier_CAO]\r\n"
                          "executable=\r\n"
                          "qv-schema=\r\n"
                          "qv-symbole1=%QV_TEST_DOSSIER%/sym_a\r\n"
                          "qv-symbole2=%QV_INCONNUE%/sym_b/\r\n"
                          "qv-bloc=/data/blocs\r\n"
                          "[Divers]\r\nUnicode=1\r\nFdate=yyyy-mm-dd\r\nDevise=\r\n"
                          "[EnvoiMail]\r\nserveur=smtp.example\r\n");
    // Forced off first, so the true value can only come from Unicode=1 in the file.
    SauverListeTexteUnicode = false;
    LireDossiersCAO(QV);
    EXPECT_EQ(DossierCAO.RepExe, "") << "executable present and empty stays empty";
    EXPECT_EQ(DossierCAO.QV_RepSch, DossierCAODefaut.QV_RepSch) << "an empty folder reads as the default";
    EXPECT_EQ(DossierCAO.QV_RepSym1, "/srv/bibli/sym_a/");
    EXPECT_EQ(DossierCAO.QV_RepSym2, DossierCAODefaut.QV_RepSym2) << "an undefined variable keeps the default";
    EXPECT_EQ(DossierCAO.QV_RepBlo, "/data/blocs/") << "a folder gets its final separator";
    EXPECT_EQ(DossierCAO.QV_RepMod, DossierCAODefaut.QV_RepMod) << "a missing key reads as the default";
    EXPECT_EQ(DossierCAO.FormatDate, "yyyy-mm-dd");
    // Devise is present but empty in the file, yet it still reads as the euro default, the same as
    // an empty folder.
    EXPECT_EQ(DossierCAO.International.Devise, QString::fromUtf8("€"));
    EXPECT_TRUE(DossierCAO.International.Unicode);
    EXPECT_TRUE(SauverListeTexteUnicode) << "symbol and journal files follow the Unicode setting";

    ASSERT_TRUE(EcrireDossiersCAO());
    TCAOIniFile ini(fichier);
    EXPECT_EQ(ini.ReadString("Dossier_CAO", "qv-symbole1", ""), "/srv/bibli/sym_a/") << "written expanded";
    EXPECT_EQ(ini.ReadString("EnvoiMail", "serveur", ""), "smtp.example") << "other sections are kept";
    // Nothing reached the recording sink, not even for the undefined variable or the empty values.
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(Dossiers, SymbolFolderNames)
{
    DossierCAO.QV_RepSym1 = "/a/";
    DossierCAO.QV_RepSym2 = "/b/";
    DossierCAO.QV_RepSym3 = "/c/";
    QString d = "inchangé";
    // Index 4 is past the three symbol folders, so d is left as it was.
    DossierSymboles(QV, 4, d);
    EXPECT_EQ(d, QString::fromUtf8("inchangé"));
    DossierSymboles(QV, 2, d);
    EXPECT_EQ(d, "/b/");
    // For PN, index 3 gives the same path that index 2 gave for QV.
    DossierSymboles(PN, 3, d);
    EXPECT_EQ(d, "/b/");

    struct Cas {
        const char* racine;
        const char* dossier;
        bool resultat;
        const char* nom; // "-" when the name is left alone
    };
    // Inside the root, the name is the last folder with its sym_ prefix cut, matched without
    // regard to case, so "SYM_Logique" gives Logique. A network path opening with two separators
    // of either kind is accepted without the root. It takes its last folder the same way and gains
    // " [Sur le réseau]"; without sym_ it fails and gets the whole path as its name.
    const Cas cas[] = {
        {"/data/Orva/", "/data/Orva/sym_electronique/", true, "electronique"},
        {"/data/Orva/", "/DATA/orva/SYM_Logique", true, "Logique"},
        {"/data/Orva/", "/data/Orva/autre/", false, "e"},
        {"/data/Orva/", "/ailleurs/sym_x/", false, "-"},
        {"/data/Orva/", "\\\\serveur\\partage\\sym_commun\\", true, "commun [Sur le réseau]"},
        {"/data/Orva/", "//serveur/sym_a/sym_b/", true, "b [Sur le réseau]"},
        {"/data/Orva/", "\\\\serveur\\partage\\", false, "\\\\serveur\\partage\\"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.dossier);
        QString nom = "-";
        EXPECT_EQ(NomAfficheDossierSymbole(c.racine, c.dossier, nom), c.resultat);
        EXPECT_EQ(nom, QString::fromUtf8(c.nom));
    }
}

TEST_F(Dossiers, InformationLinesListTheChosenGroups)
{
    // Filled with QV defaults, so PN_RepTyp keeps whatever the fixture left, which shows as
    // (vide). MV_RepSch is emptied so it would show if MV lines leaked in.
    InitDossiersDefaut(DossierCAO, QV);
    DossierCAO.MV_RepSch.clear();
    const QStringList pnqv = LignesOptionsDossier(EnsembleCAO(caoPNQV));
    EXPECT_EQ(pnqv.first(), "Valeur des options ( Interne / TOptionDossier )");
    // The PNQV groups give five separators and adding MV gives eight, so the separator count tells
    // which groups were chosen.
    EXPECT_EQ(pnqv.count("=========="), 5);
    EXPECT_TRUE(pnqv.contains("QV_RepSch: " + DossierCAO.QV_RepSch));
    EXPECT_TRUE(pnqv.contains("PN_RepTyp: (vide)"));
    EXPECT_FALSE(pnqv.contains("MV_RepSch: (vide)"));
    EXPECT_EQ(pnqv.last(), "Unicode: non");
    // The list ends with Devise, one more line, then Unicode.
    EXPECT_EQ(pnqv.at(pnqv.size() - 3), QString::fromUtf8("Devise: €"));

    const QStringList tout = LignesOptionsDossier(EnsembleCAO(caoPNQV) | EnsembleCAO(caoMV));
    EXPECT_EQ(tout.count("=========="), 8);
    EXPECT_TRUE(tout.contains("MV_RepSch: (vide)"));
    EXPECT_LT(tout.indexOf("MV_RepSch: (vide)"), tout.indexOf("MVP_Projet: (vide)"));

    DossierCAO.International.Unicode = true;
    // The text reads DossierCAO at each call, so it follows the flag as soon as it changes.
    EXPECT_EQ(TexteEtatUnicode(), "Unicode : actif");
    DossierCAO.International.Unicode = false;
    EXPECT_EQ(TexteEtatUnicode(), "Unicode : non actif");
}

TEST_F(Dossiers, EnvironmentVariablesAndFolders)
{
    qputenv("QV_TEST_DOSSIER", "/srv/x");
    struct Cas {
        const char* texte;
        const char* attendu;
    };
    // An undefined variable empties the whole result, not just its own part; that is how the
    // commun.ini case falls back to its default. Both %NAME% and ${NAME} work, and the % form
    // ignores case. A bare $NAME, a lone % and an unclosed opening stay as text. An opening whose
    // enclosed text is no name, such as %a b%, also stays, and the scan moves on to the next
    // opening.
    const Cas cas[] = {
        {"%QV_TEST_DOSSIER%/a", "/srv/x/a"},
        {"%qv_test_dossier%/a", "/srv/x/a"},
        {"${QV_TEST_DOSSIER}/b/", "/srv/x/b/"},
        {"/plain/path/", "/plain/path/"},
        {"100%", "100%"},
        {"a%%b", "a%%b"},
        {"%QV_PAS_DEFINIE%/a", ""},
        {"$QV_TEST_DOSSIER/a", "$QV_TEST_DOSSIER/a"},
        {"", ""},
        // Openings whose closing is far, or shared with a later opening.
        {"${${QV_TEST_DOSSIER}", "${/srv/x"},
        {"%%QV_TEST_DOSSIER%", "%/srv/x"},
        {"${a b}${QV_TEST_DOSSIER}${", "${a b}/srv/x${"},
        {"%a b%QV_TEST_DOSSIER%", "%a b/srv/x"},
        {"${${${${", "${${${${"},
        {"${(x)}", "${(x)}"},
        {"${_x()}/a", ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(DevelopperVariables(c.texte), c.attendu) << c.texte;
    // The tilde becomes the HOME that the fixture set.
    EXPECT_EQ(DevelopperVariables("~/docs"), Chemin("home") + "/docs");

    EXPECT_EQ(DossierParentExe(), Chemin("prog/"));
    EXPECT_EQ(DossierExe(), Chemin("prog/bin/"));
    EXPECT_EQ(DossierTemp(), Chemin("tmp/"));
    EXPECT_EQ(DossierMesDocuments(), Chemin("home/Documents/"));
    // The CSIDL id maps to the XDG data home. An id the code does not know gives an empty path
    // instead.
    EXPECT_EQ(DossierSpecial(CSIDL_LOCAL_APPDATA), Chemin("home/.local/share/"));
    EXPECT_EQ(DossierSpecial(12345), "");
    // The documents folder of the user's XDG settings wins.
    EcrireOctets(Chemin("home/.config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    // $HOME inside user-dirs.dirs is expanded with the fixture's HOME, and the result gains its
    // final separator.
    EXPECT_EQ(DossierMesDocuments(), Chemin("home/Dokumente/"));
    // The home folder itself names no documents folder.
    EcrireOctets(Chemin("home/.config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/\"\n");
    // An entry naming only $HOME/ is ignored, and the default Documents folder comes back.
    EXPECT_EQ(DossierMesDocuments(), Chemin("home/Documents/"));
}

TEST(DossiersTextes, ScrambledTextsComeBack)
{
    for (const char* t : {"", "Varnelis", "Mail: contact@qorvela.example", "Schéma Ωhm"}) {
        const QString clair = QString::fromUtf8(t);
        const QString brouille = CrypterTexte(clair);
        // An empty scramble is swapped for "x", so empty input may scramble to nothing. Any other
        // text must come out changed.
        EXPECT_NE(brouille.isEmpty() ? QString("x") : brouille, clair);
        EXPECT_EQ(DecrypterTexte(brouille), clair);
    }
    // Texts that no scramble could produce decode to an empty string.
    EXPECT_EQ(DecrypterTexte("12"), "");
    EXPECT_EQ(DecrypterTexte("zzzz"), "");
}

// A document's name may take the whole 255 bytes of a file name: the names
// made from it in the cache (its picture, the simulation's commands, the kept
// copy of its commands) stay within them, their end kept, never a character
// cut in two, and two long names that differ only at their end stay two.
TEST_F(Dossiers, NamesMadeFromALongDocumentNameStayFileNames)
{
    // Each name is near the 255-byte limit in UTF-8. 250 one-byte letters plus .qv5 make 254
    // bytes, and 125 two-byte é make 254. One letter with 62 four-byte emoji makes 253, so any
    // shortening must cut only between whole characters.
    const QString longs[] = {
        QString(250, QLatin1Char('n')) + QStringLiteral(".qv5"),
        QString(125, QChar(0xe9)) + QStringLiteral(".qv5"),
        QStringLiteral("x") + QStringLiteral("\U0001F600").repeated(62) + QStringLiteral(".qv5"),
    };
    using Fabrique = QString (*)(const QString&);
    const std::pair<Fabrique, const char*> noms[] = {
        {CheminImageApercu, ".jpg"}, {CheminCommandesSimulation, ".sp"}, {CheminCommandesGardees, ".cir"}};
    for (const QString& nom : longs) {
        for (const auto& [fabrique, extension] : noms) {
            const QString fichier = QFileInfo(fabrique(QStringLiteral("/doc/") + nom)).fileName();
            SCOPED_TRACE(fichier.toStdString());
            EXPECT_LE(fichier.toUtf8().size(), 255);
            EXPECT_TRUE(fichier.endsWith(QLatin1String(extension)));
            // A four-byte character cut in half leaves a lone surrogate, and that does not survive
            // the trip through UTF-8 and back.
            EXPECT_EQ(QString::fromUtf8(fichier.toUtf8()), fichier) << "a character cut in two";
            // Prefixing one letter gives a name that differs only at its start, the part that a
            // shortening keeping the end would drop. The two paths must still differ.
            EXPECT_NE(fabrique(QStringLiteral("/doc/") + nom), fabrique(QStringLiteral("/doc/a") + nom));
        }
    }
}
