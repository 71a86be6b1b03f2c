/*
 * Tests the program's settings record: the defaults set by InitOption, and the settings file read
 * and written by LireOptions and EcrireOptions. It also covers the drawing parameters filled from
 * those options. The tests act on the global records OptionCAO and OptionVRE, so the fixture saves
 * and restores OptionVRE and resets the default locale on top of the DossiersTest fixture. Most
 * tests read, change fields, write, and read back, comparing whole records. Others first write raw
 * bytes to see how partial, out-of-range or unreadable files fall back to OptionCAODefaut.
 * Messages are captured through a RecordingSink.
 */
#include "core/foundation/options.h"

#include "core/foundation/optionvre.h"
#include "core/platform/inifile.h"
#include "core/render/etatdessin.h"
#include "core/render/etatdessinoptions.h"
#include "core/render/parametresdessinsymbole.h"
#include "dossiers_fixture.h"
#include "support/recordingsink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <functional>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <tuple>

namespace {

class Options : public DossiersTest {
protected:
    // OptionVRE is copied after the base set-up and before InitUniteOptions, so TearDown can put
    // back whatever the tests or InitOption overwrite.
    void SetUp() override
    {
        DossiersTest::SetUp();
        m_vre = OptionVRE;
        InitUniteOptions();
    }
    void TearDown() override
    {
        OptionVRE = m_vre;
        // Some tests set a French default locale directly, without a scoped guard, so it is reset
        // here.
        QLocale::setDefault(QLocale::c());
        DossiersTest::TearDown();
    }
    // The settings file is the one at index 2 of CheminFichierIni. The reset test reads index 0 as
    // the file holding the Dossier_CAO section.
    QString Fichier() const { return CheminFichierIni(2); }

private:
    TOptionVRE m_vre;
};

} // namespace

TEST_F(Options, DefaultsOfTheRecord)
{
    TOption o;
    // NomCote is set and OptionVRE changed beforehand, so the test can show which parts InitOption
    // touches and which it leaves.
    o.NomCote.E12 = "garde";
    OptionVRE.Cible = 2;
    OptionVRE.MasseObligatoire = true;
    InitOption(o);
    EXPECT_EQ(o.NomCote.E12, "garde") << "NomCote is left alone";
    EXPECT_EQ(OptionVRE, TOptionVRE()) << "the rule-check settings are cleared";

    // Colours are checked one index at a time. The colour array accepts indexes 0 to 11 only, and
    // the recent-file list starts at 1, so index 0 throws.
    const TColor couleurs[12] = {0xC0C0C0, 0x800000, 0x0000FF, 0x008080, 0, 0x800080,
                                 0xFF0000, 0,        0x00FFFF, 0x000080, 0x00FFFF, 0x00FF00};
    for (int i = 0; i <= 11; ++i)
        EXPECT_EQ(o.Couleur[i], couleurs[i]) << i;
    EXPECT_THROW(o.Couleur[12], ERangeError);
    EXPECT_THROW(o.ListeDernierFichier[0], ERangeError);

    EXPECT_TRUE(o.PopupAction);
    EXPECT_FALSE(o.ConfirmerDelete);
    EXPECT_TRUE(o.IgnorerD);
    EXPECT_TRUE(o.Export_FormatWMF);
    EXPECT_TRUE(o.AfficherApercuMDI);
    EXPECT_EQ(o.TailleSymbole, 2);
    EXPECT_EQ(o.Cir, (TOptionCir{false, true, true, false, false, true, false, QString()}));
    EXPECT_EQ(o.Sym.PoliceCh1, "Arial orva-tek indice");
    EXPECT_EQ(o.Sym.PoliceCh2, "Arial orva-tek");
    EXPECT_EQ(o.Bak, (TOptionBak{5, 5, false, false, true, false, false, 5}));
    EXPECT_EQ(o.Impression, (TOptionImpression{1, 1, 1, 1, 1, 2}));
    EXPECT_DOUBLE_EQ(o.Souris.KZoom, 1.1);
    EXPECT_EQ(o.Souris.ActionWheel, 1);
    EXPECT_EQ(o.Edition.NiveauGris, ngColor);
    EXPECT_EQ(o.Demarre.Zoom, 3);
    // Demarre.Zoom and Demarre.Acro index the FacteursZoom and PasAccrochage tables, and the
    // default zoom picks a factor of 1.0.
    EXPECT_DOUBLE_EQ(FacteursZoom[size_t(o.Demarre.Zoom)], 1.0);
    EXPECT_EQ(PasAccrochage[size_t(o.Demarre.Acro)], 200);
    EXPECT_EQ(o.Btn[1], (TOptionBtn{"R", QString::fromUtf8("Résistance"),
                                    QString::fromUtf8("Zendral - Générique\\R (Résistance)")}));
    EXPECT_EQ(o.Btn[11], (TOptionBtn{"Led", "Led", "Optique\\led"}));
    EXPECT_EQ(o.Proxy, (TOptionProxy{false, "", 80}));
    EXPECT_EQ(o.ApercuHint.ToolFol, (TOptionApercuHint{true, 300}));
    EXPECT_EQ(o.ApercuHint.ToolSym, (TOptionApercuHint{true, 150}));
    EXPECT_FALSE(o.Editeur.isEmpty());
    EXPECT_EQ(o.Editeur, EditeurTexteDefaut());
}

TEST_F(Options, AFirstStartTakesTheDefaultsAndWritesEveryKey)
{
    // Regle is changed first, so matching the defaults proves that a read with no file resets the
    // whole record.
    OptionCAO.Regle = true;
    ASSERT_FALSE(QFileInfo::exists(Fichier()));
    LireOptions();
    EXPECT_EQ(OptionCAO, OptionCAODefaut);
    ASSERT_TRUE(QFileInfo(Fichier()).isFile());

    TCAOIniFile ini(Fichier());
    // Sections are checked in the order the writer emits them. Every key of each section is
    // written, even though all hold default values.
    EXPECT_EQ(ini.ReadSections(), QStringList({"Couleur", "Old_Fichier", "Preference", "Demarrage", "PaletteSymbole",
                                                "Proxy"}));
    EXPECT_EQ(ini.ReadSection("Couleur").size(), 12);
    EXPECT_EQ(ini.ReadSection("Old_Fichier"), QStringList({"ancienF1", "ancienD1", "ancienF2", "ancienD2", "ancienF3",
                                                           "ancienD3"}));
    EXPECT_EQ(ini.ReadSection("Demarrage"), QStringList({"dem1", "dem2", "dem_ext"}));
    EXPECT_EQ(ini.ReadSection("PaletteSymbole").size(), 33);
    EXPECT_EQ(ini.ReadSection("Proxy"), QStringList({"used", "IP", "Port"}));
    const QStringList preference = ini.ReadSection("Preference");
    EXPECT_EQ(preference.size(), 44 + 22 + 6 + 8 + 1);
    EXPECT_EQ(preference.first(), "popup");
    EXPECT_EQ(preference.indexOf("bak_jour") + 1, preference.indexOf("taille_sym"));
    EXPECT_EQ(preference.indexOf("editeur") + 1, preference.indexOf("vre1"));
    // The simulator program, a key of this system's, comes after all the others.
    EXPECT_EQ(preference.last(), "CIR_Simulateur");
    EXPECT_EQ(preference.indexOf("ahtf4") + 1, preference.indexOf("CIR_Simulateur"));
    // Colours are written in decimal, with 0xC0C0C0 written as 12632256. The zoom factor uses a
    // point, and booleans are written as 1 or 0.
    EXPECT_EQ(ini.ReadString("Couleur", "ncolor0", ""), "12632256");
    EXPECT_EQ(ini.ReadString("Preference", "Sou_Kz", ""), "1.1");
    EXPECT_EQ(ini.ReadString("Preference", "edition2", ""), "2");
    EXPECT_EQ(ini.ReadString("Preference", "popup", ""), "1");
    EXPECT_EQ(ini.ReadString("Preference", "vre1", ""), "0");
}

TEST_F(Options, ChangedValuesComeBackAndTheFileIsCanonical)
{
    LireOptions();
    OptionCAO.Couleur[5] = 0x123456;
    // The path is over 200 characters long and the folder name holds a semicolon, showing that
    // neither is cut nor split on reading.
    OptionCAO.ListeDernierFichier[2] = "/home/u/plans/" + QString(200, QLatin1Char('a')) + ".qv5";
    OptionCAO.ListeDernierDossier[3] = "/home/u/plans;anciens/";
    OptionCAO.Cir.UseCZD = true;
    OptionCAO.Sym.PoliceCh1 = "Liberation Sans";
    OptionCAO.Bak.NbAnnul = 15;
    OptionCAO.Souris.KZoom = 1.25;
    OptionCAO.Edition.NiveauGris = ngNG;
    OptionCAO.Edition.CoefMulTrait = 2.5;
    OptionCAO.Demarre.Acro = 3;
    OptionCAO.Btn[7].Fichier = QString::fromUtf8("Mes symboles\\masse €");
    OptionCAO.Proxy = TOptionProxy{true, "proxy.example", 3128};
    OptionCAO.Jonction.Impression = TOptionJonction{true, 2.5};
    OptionCAO.ApercuHint.ToolSym.Taille = 1000;
    OptionVRE = TOptionVRE{1, true, false, true, false, true};
    const TOption ecrit = OptionCAO;
    const TOptionVRE vre = OptionVRE;
    // The first write is kept as bytes. Writing again after a read-back must give the same bytes,
    // so a given record has one canonical file form.
    ASSERT_TRUE(EcrireOptions());
    const QByteArray premier = LireOctets(Fichier());

    // Both records are reset before reading, so each restored field must come from the file.
    OptionCAO = OptionCAODefaut;
    OptionVRE = TOptionVRE();
    LireOptions();
    EXPECT_EQ(OptionCAO, ecrit) << "a recent path longer than 150 characters is kept whole";
    EXPECT_EQ(OptionVRE, vre);
    ASSERT_TRUE(EcrireOptions());
    EXPECT_EQ(LireOctets(Fichier()), premier);
}

// A recent file or folder whose name holds a line break comes back as that
// very name after a restart: no dead entry that names another file.
TEST_F(Options, RecentPathsWithLineBreaksComeBackWhole)
{
    LireOptions();
    // The second entry has no line break, so it checks that neighbours are not disturbed, and the
    // folder name holds a CR LF pair.
    OptionCAO.ListeDernierFichier[1] = QStringLiteral("/home/u/ligne\nsuite.qv5");
    OptionCAO.ListeDernierFichier[2] = QStringLiteral("/home/u/plans/alim.qv5");
    OptionCAO.ListeDernierDossier[1] = QStringLiteral("/home/u/dossier\r\nretour/");
    const TOption ecrit = OptionCAO;
    ASSERT_TRUE(EcrireOptions());
    OptionCAO = OptionCAODefaut;
    LireOptions();
    EXPECT_EQ(OptionCAO.ListeDernierFichier[1], ecrit.ListeDernierFichier[1]);
    EXPECT_EQ(OptionCAO.ListeDernierFichier[2], ecrit.ListeDernierFichier[2]);
    EXPECT_EQ(OptionCAO.ListeDernierDossier[1], ecrit.ListeDernierDossier[1]);
    EXPECT_EQ(OptionCAO, ecrit);
}

TEST_F(Options, APartialFileTakesTheOtherValuesFromTheDefaults)
{
    // A colour may be written in hexadecimal with a leading "$", and the unknown [Autre] section
    // must survive the next write.
    EcrireOctets(Fichier(), "[Couleur]\r\nncolor0=255\r\nncolor11=$FF00\r\n[Autre]\r\ncle=garde\r\n");
    LireOptions();
    // Every key missing from the file takes its value from OptionCAODefaut, including the bak_jour
    // flag and the SVG method.
    TOption attendu = OptionCAODefaut;
    attendu.Couleur[0] = 255;
    attendu.Couleur[11] = 0xFF00;
    EXPECT_EQ(OptionCAO, attendu);
    EXPECT_FALSE(OptionCAO.Bak.UnParJour) << "no bak_jour gives false";
    EXPECT_EQ(OptionCAO.Impression.ImageSVG, 2) << "no methsvg gives 2";

    ASSERT_TRUE(EcrireOptions());
    EXPECT_EQ(TCAOIniFile(Fichier()).ReadString("Autre", "cle", ""), "garde") << "keys not named stay in the file";
}

TEST_F(Options, ValuesOutOfTheirRangeTakeTheirDefault)
{
    struct Cas {
        const char* cle;
        const char* valeur;
        std::function<bool(const TOption&)> lu; // true when the default was taken
    };
    const TOption& d = OptionCAODefaut;
    // Each case writes a file holding just one key, so every other field comes from the defaults
    // and the lambda checks only the named one. Bounded values are tried past both ends, such as
    // nba at 4 and 16. Unreadable text such as "abc" or "oui" also falls back.
    const Cas cas[] = {
        {"dem1", "9", [&](const TOption& o) { return o.Demarre.Zoom == d.Demarre.Zoom; }},
        {"dem2", "-1", [&](const TOption& o) { return o.Demarre.Acro == d.Demarre.Acro; }},
        {"nba", "4", [&](const TOption& o) { return o.Bak.NbAnnul == 5; }},
        {"nba", "16", [&](const TOption& o) { return o.Bak.NbAnnul == 5; }},
        {"bak_min", "0", [&](const TOption& o) { return o.Bak.Minute == 5; }},
        {"bak_min", "61", [&](const TOption& o) { return o.Bak.Minute == 5; }},
        {"bak_nom", "11", [&](const TOption& o) { return o.Bak.Nombre == 5; }},
        {"taille_sym", "4", [&](const TOption& o) { return o.TailleSymbole == 2; }},
        {"methpngtr", "4", [&](const TOption& o) { return o.Impression.ImagePNGtr == 1; }},
        {"methsvg", "3", [&](const TOption& o) { return o.Impression.ImageSVG == 2; }},
        {"Sou_Aw", "3", [&](const TOption& o) { return o.Souris.ActionWheel == 1; }},
        {"Sou_Kz", "0.05", [&](const TOption& o) { return o.Souris.KZoom == 1.1; }},
        {"Sou_Kz", "abc", [&](const TOption& o) { return o.Souris.KZoom == 1.1; }},
        {"edition2", "3", [&](const TOption& o) { return o.Edition.NiveauGris == ngColor; }},
        {"edition4", "6", [&](const TOption& o) { return o.Edition.CoefMulTrait == 1.0; }},
        {"jonctionAC", "3.5", [&](const TOption& o) { return o.Jonction.Affichage.Coef == 1.0; }},
        {"ahtf2", "99", [&](const TOption& o) { return o.ApercuHint.ToolFol.Taille == 300; }},
        {"ahtf4", "1001", [&](const TOption& o) { return o.ApercuHint.ToolSym.Taille == 150; }},
        {"popup", "oui", [&](const TOption& o) { return o.PopupAction; }},
        {"vre1", "3", [&](const TOption&) { return OptionVRE.Cible == 0; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.cle) + "=" + c.valeur);
        EcrireOctets(Fichier(), QByteArray("[Preference]\r\n") + c.cle + "=" + c.valeur + "\r\n");
        // Cible is set to 2 before each read, so the vre1 case can see it go back to 0 when the
        // value 3 is refused.
        OptionVRE.Cible = 2;
        LireOptions();
        EXPECT_TRUE(c.lu(OptionCAO));
    }
    // Colours outside the RGB values, and a port that is not one.
    EcrireOctets(Fichier(), "[Couleur]\r\nncolor3=-5\r\nncolor4=16777216\r\n[Proxy]\r\nPort=70000\r\n");
    // 16777216 is 0x1000000, one past the largest 24-bit RGB value, and 70000 is above 65535, the
    // largest TCP port.
    LireOptions();
    EXPECT_EQ(OptionCAO.Couleur[3], d.Couleur[3]);
    EXPECT_EQ(OptionCAO.Couleur[4], d.Couleur[4]);
    EXPECT_EQ(OptionCAO.Proxy.Port, 80);
}

// A quick-symbol caption or hint edited by hand to any length keeps its start:
// the button bar cannot be widened past the screen by the settings file.
TEST_F(Options, QuickSymbolCaptionsAreBounded)
{
    // é fits in Latin-1, so toLatin1 keeps the text whole. Only the start, up to each maximum
    // length, is kept. A button absent from the file keeps its default caption.
    const QString longue = QStringLiteral("Résistance").repeated(10000);
    EcrireOctets(Fichier(), QByteArray("[PaletteSymbole]\r\nabr1=") + longue.toLatin1() + "\r\nhint1=" + longue.toLatin1()
                                + "\r\nabr2=NPN2\r\n");
    LireOptions();
    EXPECT_EQ(OptionCAO.Btn[1].Abr, longue.left(LongueurMaxAbrBouton));
    EXPECT_EQ(OptionCAO.Btn[1].Hint, longue.left(LongueurMaxHintBouton));
    EXPECT_EQ(OptionCAO.Btn[2].Abr, QStringLiteral("NPN2"));
    EXPECT_EQ(OptionCAO.Btn[3].Abr, OptionCAODefaut.Btn[3].Abr);
}

TEST_F(Options, RealsDoNotDependOnTheLocale)
{
    // Under a French locale, both a comma and a point read as 1.5, and the writer always puts back
    // a point. TearDown resets the locale.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    for (const char* texte : {"1,5", "1.5"}) {
        EcrireOctets(Fichier(), QByteArray("[Preference]\r\nSou_Kz=") + texte + "\r\njonctionIC=0,25\r\n");
        LireOptions();
        EXPECT_DOUBLE_EQ(OptionCAO.Souris.KZoom, 1.5) << texte;
        EXPECT_DOUBLE_EQ(OptionCAO.Jonction.Impression.Coef, 0.25);
    }
    ASSERT_TRUE(EcrireOptions());
    TCAOIniFile ini(Fichier());
    EXPECT_EQ(ini.ReadString("Preference", "Sou_Kz", ""), "1.5");
    EXPECT_EQ(ini.ReadString("Preference", "jonctionIC", ""), "0.25");
}

TEST_F(Options, AFileThatCannotBeReadOrWrittenIsReported)
{
    RecordingSink sink;
    // A folder at the file's path makes the write fail. Exactly one message is expected, and it
    // must name the path.
    QDir().mkpath(Fichier()); // a folder where the file should be
    EXPECT_FALSE(EcrireOptions());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.contains(Fichier()));

    // A file that exists but cannot be read gives the defaults, is told, and is
    // not overwritten by the next write.
    QDir().rmdir(Fichier());
    // A socket exists but cannot be opened, even by the administrator.
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un adresse {};
    adresse.sun_family = AF_UNIX;
    const QByteArray nom = QFile::encodeName(Fichier());
    // The strict bound leaves room for the terminating null, which the zero-initialised address
    // already holds.
    ASSERT_LT(size_t(nom.size()), sizeof(adresse.sun_path));
    std::memcpy(adresse.sun_path, nom.constData(), size_t(nom.size()));
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse)), 0);
    // Regle is flipped, so matching the defaults shows that the unreadable file reset the record.
    OptionCAO.Regle = !OptionCAODefaut.Regle;
    sink.messages.clear();
    LireOptions();
    EXPECT_EQ(OptionCAO, OptionCAODefaut);
    EXPECT_FALSE(EcrireOptions());
    // One message comes from the failed read and one from the refused write. The socket must still
    // sit at the path afterwards.
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_TRUE(sink.messages[0].texte.contains(QString::fromUtf8("les options par défaut sont utilisées")));
    EXPECT_TRUE(QFileInfo(Fichier()).exists() && !QFileInfo(Fichier()).isFile()) << "not replaced";
    ::close(s);
}

TEST_F(Options, ResetDeletesAndWritesBothFilesAgain)
{
    LireDossiersCAO(QV);
    LireOptions();
    OptionCAO.Regle = true;
    DossierCAO.QV_RepSch = "/ailleurs/";
    ASSERT_TRUE(EcrireOptions());
    ASSERT_TRUE(EcrireDossiersCAO());
    {
        // The extra section is written through a separate handle whose block ends before the
        // reset. Its disappearance shows the file was deleted, not rewritten key by key.
        TCAOIniFile ini(Fichier());
        ini.WriteString("Autre", "cle", "disparait");
    }
    ReinitialiserOptions();
    EXPECT_EQ(OptionCAO, OptionCAODefaut);
    EXPECT_EQ(DossierCAO, DossierCAODefaut);
    EXPECT_FALSE(TCAOIniFile(Fichier()).SectionExists("Autre"));
    // The folders file is written again with its default schema folder, not left with
    // "/ailleurs/".
    EXPECT_EQ(TCAOIniFile(CheminFichierIni(0)).ReadString("Dossier_CAO", "qv-schema", ""), DossierCAODefaut.QV_RepSch);
}

TEST_F(Options, PreviewDrawingStateComesFromTheOptions)
{
    // Every field starts away from its expected value, so each comparison shows that
    // InitParametresDessinApercu wrote that field.
    TEtatDessin e{7.0, mcGris, 12, -3, ModeTextePdf, 2.5, true, 3, 2, 2, 2, 3, 2,
                  0x123456, false, 0x654321, false, 9.0, 0.882, true};
    OptionCAO.Couleur[0] = 0x0000E1;
    OptionCAO.Couleur[1] = 0x00AA00;
    OptionCAO.Jonction.Affichage = TOptionJonction{true, 2.5};
    OptionCAO.Jonction.Impression = TOptionJonction{false, 0.5};
    // The zoom comes from the argument, the background from Couleur[0] and the forced colour from
    // Couleur[1]. Junction settings come from Jonction.Affichage, not Jonction.Impression. Line
    // scale, image methods and font factor take fixed values.
    InitParametresDessinApercu(3.5, e);
    const TEtatDessin attendu{3.5,  mcCouleur, 0,     0,    ModeTexteApercu, 1.0, false, 1, 1, 1, 1, 1, 1,
                              0xE1, true,      0xAA00, true, 2.5,            1.0, false};
    // Fields are compared in three std::tie groups, so a failure points to the group holding the
    // wrong value.
    EXPECT_EQ(std::tie(e.Zoom, e.ModeCouleur, e.DecalageX, e.DecalageY, e.ModeTexte, e.EchelleTrait, e.HauteurNegative),
              std::tie(attendu.Zoom, attendu.ModeCouleur, attendu.DecalageX, attendu.DecalageY, attendu.ModeTexte,
                       attendu.EchelleTrait, attendu.HauteurNegative));
    EXPECT_EQ(std::tie(e.MethodeTexteVertical, e.MethodeBMP, e.MethodeJPG, e.MethodePng, e.MethodePngTransparent,
                       e.MethodeSVG),
              std::tie(attendu.MethodeTexteVertical, attendu.MethodeBMP, attendu.MethodeJPG, attendu.MethodePng,
                       attendu.MethodePngTransparent, attendu.MethodeSVG));
    EXPECT_EQ(std::tie(e.CouleurFond, e.CouleurPropre, e.CouleurForcee, e.JonctionMultiplier, e.JonctionCoef,
                       e.FacteurHauteurPolice, e.ToutBlanc),
              std::tie(attendu.CouleurFond, attendu.CouleurPropre, attendu.CouleurForcee, attendu.JonctionMultiplier,
                       attendu.JonctionCoef, attendu.FacteurHauteurPolice, attendu.ToutBlanc));
}

TEST_F(Options, SymbolRendererColoursComeFromTheOptions)
{
    // The scale and flag start with other values. Couleur[2] becomes the pin colour and Couleur[3]
    // the mini-drawing colour, while square pins and a scale of 1.0 are forced.
    TParametresDessinSymbole p{1, 2, false, 3.0};
    OptionCAO.Couleur[2] = 0x0000AA;
    OptionCAO.Couleur[3] = 0x00BB00;
    InitCouleursDessinSymbole(p);
    EXPECT_EQ(p.CouleurBroche, 0x0000AA);
    EXPECT_EQ(p.CouleurMiniDessin, 0x00BB00);
    EXPECT_TRUE(p.CarreBroche);
    EXPECT_DOUBLE_EQ(p.Echelle, 1.0);
}
