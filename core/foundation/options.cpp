/*
 * Holds the program's global options, OptionCAO, with their defaults in OptionCAODefaut, and moves
 * them to and from the options ini file. Each key is described once in a table of CleOption
 * entries, built on first use. Every entry carries a read closure, which may check a range and
 * falls back to the default, and a write closure. LireOptions and EcrireOptions simply walk that
 * table; OptionVRE and the proxy are read and written beside it. OptionCAODefaut must be filled by
 * InitUniteOptions before any read, which LireOptions ensures itself. A missing file is replaced
 * by the defaults, written out at once.
 */
#include "core/foundation/options.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/optionvre.h"
#include "core/platform/inifile.h"
#include "core/platform/messages.h"
#include "core/platform/process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <vector>

// The live options: LireOptions fills them from the file and EcrireOptions writes them back.
TOption OptionCAO;
// The reference values that every refused or missing key falls back to; they are filled by
// InitUniteOptions.
TOption OptionCAODefaut;

namespace {

// Whether OptionCAODefaut has been filled; only InitUniteOptions sets it.
bool g_uniteInitialisee = false;

// The section names, shared by the key table and the proxy functions.
const QString SCouleur = QStringLiteral("Couleur");
const QString SFichier = QStringLiteral("Old_Fichier");
const QString SPreference = QStringLiteral("Preference");
const QString SDemarrage = QStringLiteral("Demarrage");
const QString SPalette = QStringLiteral("PaletteSymbole");
const QString SProxy = QStringLiteral("Proxy");

// One key of the options file: where it is, and how its field is read and
// written. Booleans are 0 or 1; integers and reals have the range the program
// accepts, and a value read outside it takes the default.
struct CleOption {
    // The section and key name, together with the two closures; lire takes the ini, the options to
    // fill and the defaults, and ecrire takes the ini and the options to save.
    QString section;
    QString cle;
    std::function<void(TCAOIniFile&, TOption&, const TOption&)> lire;
    std::function<void(TCAOIniFile&, const TOption&)> ecrire;
};

using Acces = std::function<void*(const TOption&)>;

// The Acces returns the address of one field of the TOption it is given, as a void*; T must be
// that field's true type, since the cast is not checked.
template <typename T>
T& Champ(const Acces& acces, const TOption& o)
{
    return *static_cast<T*>(acces(o));
}

// A key whose field is read and written as it is; a value read that `accepte`
// refuses takes the default.
template <typename T, typename Lecture, typename Ecriture, typename Accepte>
CleOption Valeur(const QString& section, const QString& cle, Acces acces, Lecture lire, Ecriture ecrire,
                 Accepte accepte)
{
    // The closures capture section, cle, acces and the functions by copy, so they keep working
    // after Valeur returns.
    return {section, cle,
            [=](TCAOIniFile& ini, TOption& o, const TOption& d) {
                const T defaut = Champ<T>(acces, d);
                // The default is passed to the reader, so a missing key also yields it. A value
                // refused by accepte falls back as well: bak_min read as 0, with its range of 1 to
                // 60, becomes the default 5.
                const T v = (ini.*lire)(section, cle, defaut);
                Champ<T>(acces, o) = accepte(v) ? v : defaut;
            },
            [=](TCAOIniFile& ini, const TOption& o) { (ini.*ecrire)(section, cle, Champ<T>(acces, o)); }};
}

// Accepts any value; it serves the booleans and the plain texts.
const auto Toujours = [](const auto&) { return true; };

template <typename T>
auto Entre(T min, T max)
{
    // Both bounds are inclusive.
    return [=](T v) { return v >= min && v <= max; };
}

CleOption Booleen(const QString& section, const QString& cle, Acces acces)
{
    return Valeur<bool>(section, cle, acces, &TCAOIniFile::ReadBool, &TCAOIniFile::WriteBool, Toujours);
}

CleOption Entier(const QString& section, const QString& cle, Acces acces, int min, int max)
{
    // Read and written as a 32-bit integer; the range given by each key decides what is kept.
    return Valeur<std::int32_t>(section, cle, acces, &TCAOIniFile::ReadInteger, &TCAOIniFile::WriteInteger,
                                Entre<std::int32_t>(min, max));
}

CleOption Reel(const QString& section, const QString& cle, Acces acces, double min, double max)
{
    // Entre deduces double here from min and max.
    return Valeur<double>(section, cle, acces, &TCAOIniFile::ReadFloat, &TCAOIniFile::WriteFloat,
                          Entre(min, max));
}

CleOption Texte(const QString& section, const QString& cle, Acces acces)
{
    return Valeur<QString>(section, cle, acces, &TCAOIniFile::ReadString, &TCAOIniFile::WriteString, Toujours);
}

// A path that must read back whole, whatever characters its names hold.
CleOption TexteChemin(const QString& section, const QString& cle, Acces acces)
{
    // Goes through ReadPath and WritePath rather than ReadString and WriteString.
    return Valeur<QString>(section, cle, acces, &TCAOIniFile::ReadPath, &TCAOIniFile::WritePath, Toujours);
}

// A text shown on a button or in its hint: one edited by hand to thousands
// of characters would widen the bar past the screen; its start is kept.
CleOption TexteBorne(const QString& section, const QString& cle, Acces acces, qsizetype longueurMax)
{
    return {section, cle,
            [=](TCAOIniFile& ini, TOption& o, const TOption& d) {
                // The text is cut only when it is read, keeping its first longueurMax characters;
                // writing stores the field as it stands.
                Champ<QString>(acces, o) = ini.ReadString(section, cle, Champ<QString>(acces, d)).left(longueurMax);
            },
            [=](TCAOIniFile& ini, const TOption& o) { ini.WriteString(section, cle, Champ<QString>(acces, o)); }};
}

CleOption NiveauGris(const QString& section, const QString& cle)
{
    return {section, cle,
            [=](TCAOIniFile& ini, TOption& o, const TOption& d) {
                // The enumeration is stored by its ordinal. The value read is turned back through
                // EnumDepuisOrdinal, which is given the default as its fallback argument.
                const int v = ini.ReadInteger(section, cle, Ord(d.Edition.NiveauGris));
                o.Edition.NiveauGris = EnumDepuisOrdinal<TNiveauGris>(v, d.Edition.NiveauGris);
            },
            [=](TCAOIniFile& ini, const TOption& o) { ini.WriteInteger(section, cle, Ord(o.Edition.NiveauGris)); }};
}

// Builds an Acces for a field named by its path in TOption. The constness is cast away so that one
// accessor serves both the const defaults and OptionCAO, which is written; the macro is undefined
// once the table is built.
#define QV_CHAMP(expr) [](const TOption& o) -> void* { return const_cast<void*>(static_cast<const void*>(&o.expr)); }

QString Numero(const char* cle, int i)
{
    // ("ncolor", 3) gives "ncolor3".
    return QString::fromLatin1(cle) + QString::number(i);
}

// Every key in the order the file is written; reading takes them in any order.
const std::vector<CleOption>& Cles()
{
    // The table is a static local, built once on the first call.
    static const std::vector<CleOption> cles = [] {
        std::vector<CleOption> c;
        const auto P = [&](const char* cle) { return QString::fromLatin1(cle); };
        // Twelve colours, ncolor0 to ncolor11: these indices start at 0, unlike the recent files
        // and the buttons, and each value must fit in 0 to 0xFFFFFF.
        for (int i = 0; i <= 11; ++i)
            c.push_back(Entier(SCouleur, Numero("ncolor", i),
                               [i](const TOption& o) -> void* { return const_cast<TColor*>(&o.Couleur[i]); }, 0,
                               0xFFFFFF));
        // Indices 1 to 3, with the file and folder keys interleaved: ancienF1, ancienD1, ancienF2
        // and so on.
        for (int i = 1; i <= 3; ++i) {
            // A recent file or folder whose name holds a line break would
            // come back as another, dead name.
            c.push_back(TexteChemin(SFichier, Numero("ancienF", i),
                              [i](const TOption& o) -> void* { return const_cast<QString*>(&o.ListeDernierFichier[i]); }));
            c.push_back(TexteChemin(SFichier, Numero("ancienD", i),
                              [i](const TOption& o) -> void* { return const_cast<QString*>(&o.ListeDernierDossier[i]); }));
        }
        c.push_back(Booleen(SPreference, P("popup"), QV_CHAMP(PopupAction)));
        c.push_back(Booleen(SPreference, P("conf_delete"), QV_CHAMP(ConfirmerDelete)));
        c.push_back(Booleen(SPreference, P("hint"), QV_CHAMP(Hint)));
        c.push_back(Booleen(SPreference, P("BtnSurgi"), QV_CHAMP(BtnSurgissant)));
        c.push_back(Booleen(SPreference, P("regle"), QV_CHAMP(Regle)));
        c.push_back(Booleen(SPreference, P("ignorer_D"), QV_CHAMP(IgnorerD)));
        c.push_back(Booleen(SPreference, P("marge"), QV_CHAMP(Marge)));
        c.push_back(Booleen(SPreference, P("exp_wmf"), QV_CHAMP(Export_FichierWMF)));
        c.push_back(Booleen(SPreference, P("exp_emf"), QV_CHAMP(Export_FichierEMF)));
        c.push_back(Booleen(SPreference, P("exp_fwmf"), QV_CHAMP(Export_FormatWMF)));
        c.push_back(Booleen(SPreference, P("carre_broche"), QV_CHAMP(CarreBr)));
        c.push_back(Booleen(SPreference, P("toolF"), QV_CHAMP(ToolFolVisible)));
        c.push_back(Booleen(SPreference, P("toolC"), QV_CHAMP(ToolComVisible)));
        c.push_back(Booleen(SPreference, P("bloc_inc"), QV_CHAMP(BlocIncNom)));
        c.push_back(Booleen(SPreference, P("griZo"), QV_CHAMP(Grille_Zo)));
        c.push_back(Booleen(SPreference, P("labAnc"), QV_CHAMP(LabAncrage)));
        c.push_back(Booleen(SPreference, P("hintSy"), QV_CHAMP(HintSymbole)));
        c.push_back(Booleen(SPreference, P("iconeFR"), QV_CHAMP(IconeLang_FR)));
        c.push_back(Booleen(SPreference, P("aamdi"), QV_CHAMP(AfficherApercuMDI)));
        c.push_back(Booleen(SPreference, P("CIR_N"), QV_CHAMP(Cir.notN)));
        c.push_back(Booleen(SPreference, P("CIR_Zendral"), QV_CHAMP(Cir.ForZendral)));
        c.push_back(Booleen(SPreference, P("CIR_Editeur"), QV_CHAMP(Cir.Editeur)));
        c.push_back(Booleen(SPreference, P("CIR_UseValeur"), QV_CHAMP(Cir.UseValeur)));
        c.push_back(Booleen(SPreference, P("CIR_UseCZD"), QV_CHAMP(Cir.UseCZD)));
        c.push_back(Booleen(SPreference, P("CIR_CmdAuto"), QV_CHAMP(Cir.CmdAuto)));
        c.push_back(Booleen(SPreference, P("CIR_AvSiNonSim"), QV_CHAMP(Cir.AvertirSiNonSimulable)));
        c.push_back(Booleen(SPreference, P("TRA_ecraser"), QV_CHAMP(Tra.Renommer)));
        c.push_back(Booleen(SPreference, P("juxtaposition"), QV_CHAMP(Sym.Juxta)));
        c.push_back(Booleen(SPreference, P("detect_symbole"), QV_CHAMP(Sym.DetectS)));
        c.push_back(Booleen(SPreference, P("broche"), QV_CHAMP(Sym.BrocheD)));
        c.push_back(Booleen(SPreference, P("modifier"), QV_CHAMP(Sym.ModifierNow)));
        c.push_back(Booleen(SPreference, P("broche_alim"), QV_CHAMP(Sym.BroAlimAuto)));
        c.push_back(Booleen(SPreference, P("Pol_use"), QV_CHAMP(Sym.UsePolice)));
        c.push_back(Booleen(SPreference, P("Pol_new"), QV_CHAMP(Sym.NewPolice)));
        c.push_back(Texte(SPreference, P("Pol_ch1"), QV_CHAMP(Sym.PoliceCh1)));
        c.push_back(Texte(SPreference, P("Pol_ch2"), QV_CHAMP(Sym.PoliceCh2)));
        c.push_back(Entier(SPreference, P("bak_min"), QV_CHAMP(Bak.Minute), 1, 60));
        c.push_back(Entier(SPreference, P("bak_nom"), QV_CHAMP(Bak.Nombre), 1, 10));
        c.push_back(Entier(SPreference, P("nba"), QV_CHAMP(Bak.NbAnnul), 5, 15));
        c.push_back(Booleen(SPreference, P("bak_auto"), QV_CHAMP(Bak.Auto)));
        c.push_back(Booleen(SPreference, P("bak_sauto"), QV_CHAMP(Bak.SAuto)));
        c.push_back(Booleen(SPreference, P("bak_creer"), QV_CHAMP(Bak.Creer)));
        c.push_back(Booleen(SPreference, P("bak_userep"), QV_CHAMP(Bak.UseAutreDir)));
        c.push_back(Booleen(SPreference, P("bak_jour"), QV_CHAMP(Bak.UnParJour)));
        // Both ranges come from the sizes of the zoom and snapping tables, so each stored value
        // stays a valid index into them.
        c.push_back(Entier(SDemarrage, P("dem1"), QV_CHAMP(Demarre.Zoom), 0, int(FacteursZoom.size()) - 1));
        c.push_back(Entier(SDemarrage, P("dem2"), QV_CHAMP(Demarre.Acro), 0, int(PasAccrochage.size()) - 1));
        c.push_back(Booleen(SDemarrage, P("dem_ext"), QV_CHAMP(Demarre.VerifierEXT)));
        c.push_back(Entier(SPreference, P("taille_sym"), QV_CHAMP(TailleSymbole), 1, 3));
        c.push_back(Entier(SPreference, P("methv"), QV_CHAMP(Impression.TexteVertical), 1, 3));
        c.push_back(Entier(SPreference, P("methbmp"), QV_CHAMP(Impression.ImageBMP), 1, 2));
        c.push_back(Entier(SPreference, P("methjpg"), QV_CHAMP(Impression.ImageJPG), 1, 2));
        c.push_back(Entier(SPreference, P("methpng"), QV_CHAMP(Impression.ImagePNGnt), 1, 2));
        c.push_back(Entier(SPreference, P("methpngtr"), QV_CHAMP(Impression.ImagePNGtr), 1, 3));
        c.push_back(Entier(SPreference, P("methsvg"), QV_CHAMP(Impression.ImageSVG), 1, 2));
        c.push_back(Entier(SPreference, P("Sou_Aw"), QV_CHAMP(Souris.ActionWheel), 0, 2));
        c.push_back(Entier(SPreference, P("Sou_Aa"), QV_CHAMP(Souris.ActionAvertir), 0, 2));
        c.push_back(Booleen(SPreference, P("Sou_ZoP"), QV_CHAMP(Souris.ZoomSurCurseur)));
        c.push_back(Booleen(SPreference, P("Sou_ZoF"), QV_CHAMP(Souris.ZoomFenetre)));
        c.push_back(Booleen(SPreference, P("Sou_Av"), QV_CHAMP(Souris.Avertir)));
        c.push_back(Booleen(SPreference, P("Sou_Ro"), QV_CHAMP(Souris.Rouge)));
        c.push_back(Booleen(SPreference, P("Sou_Re"), QV_CHAMP(Souris.Relacher)));
        c.push_back(Booleen(SPreference, P("Sou_MoD"), QV_CHAMP(Souris.MoletteDep)));
        c.push_back(Booleen(SPreference, P("Sou_DCm"), QV_CHAMP(Souris.DCModifier)));
        // The mouse zoom factor is kept between 0.1 and 10.
        c.push_back(Reel(SPreference, P("Sou_Kz"), QV_CHAMP(Souris.KZoom), 0.1, 10));
        c.push_back(Booleen(SPreference, P("edition1"), QV_CHAMP(Edition.Confirmer)));
        // The grey level is an enumeration, so it has its own reader that stores its ordinal.
        c.push_back(NiveauGris(SPreference, P("edition2")));
        c.push_back(Booleen(SPreference, P("edition3"), QV_CHAMP(Edition.Carre)));
        c.push_back(Reel(SPreference, P("edition4"), QV_CHAMP(Edition.CoefMulTrait), 1, 5));
        c.push_back(Texte(SPreference, P("editeur"), QV_CHAMP(Editeur)));
        // Buttons 1 to 11, each with three keys, abrN, hintN and fileN; only the first two are cut
        // to a maximum length.
        for (int i = 1; i <= 11; ++i) {
            c.push_back(TexteBorne(SPalette, Numero("abr", i),
                                   [i](const TOption& o) -> void* { return const_cast<QString*>(&o.Btn[i].Abr); },
                                   LongueurMaxAbrBouton));
            c.push_back(TexteBorne(SPalette, Numero("hint", i),
                                   [i](const TOption& o) -> void* { return const_cast<QString*>(&o.Btn[i].Hint); },
                                   LongueurMaxHintBouton));
            c.push_back(Texte(SPalette, Numero("file", i),
                              [i](const TOption& o) -> void* { return const_cast<QString*>(&o.Btn[i].Fichier); }));
        }
        // OptionVRE's six keys come here in the file (EcrireOptionVRE).
        c.push_back(Booleen(SPreference, P("jonctionAM"), QV_CHAMP(Jonction.Affichage.Multiplier)));
        // The coefficients for junctions, both on screen and in print, are kept between 0.1 and 3.
        c.push_back(Reel(SPreference, P("jonctionAC"), QV_CHAMP(Jonction.Affichage.Coef), 0.1, 3));
        c.push_back(Booleen(SPreference, P("jonctionIM"), QV_CHAMP(Jonction.Impression.Multiplier)));
        c.push_back(Reel(SPreference, P("jonctionIC"), QV_CHAMP(Jonction.Impression.Coef), 0.1, 3));
        c.push_back(Booleen(SPreference, P("ahtf1"), QV_CHAMP(ApercuHint.ToolFol.Visible)));
        // The preview sizes are kept between 100 and 1000.
        c.push_back(Entier(SPreference, P("ahtf2"), QV_CHAMP(ApercuHint.ToolFol.Taille), 100, 1000));
        c.push_back(Booleen(SPreference, P("ahtf3"), QV_CHAMP(ApercuHint.ToolSym.Visible)));
        c.push_back(Entier(SPreference, P("ahtf4"), QV_CHAMP(ApercuHint.ToolSym.Taille), 100, 1000));
        // Added on this system, last so that the keys before keep their order.
        c.push_back(Texte(SPreference, P("CIR_Simulateur"), QV_CHAMP(Cir.Simulateur)));
        return c;
    }();
    return cles;
}

#undef QV_CHAMP

// The first key after which OptionVRE is written.
bool AvantOptionVRE(const CleOption& c)
{
    // The match is made on the key name only: if jonctionAM were renamed, EcrireOptions would no
    // longer write OptionVRE.
    return c.cle == QLatin1String("jonctionAM");
}

// The texts are UTF-8 literals, converted with QString::fromUtf8 in InitOption.
struct DefautBouton {
    const char* abr;
    const char* hint;
    const char* fichier;
};

} // namespace

void InitUniteOptions()
{
    // The flag is set before the defaults are built; LireOptions calls this only while the flag is
    // false.
    g_uniteInitialisee = true;
    InitOption(OptionCAODefaut);
}

QString EditeurTexteDefaut()
{
    // The names are tried in this order and the first that CheminProgramme finds is returned; when
    // none is found, the result is DossierWindows() followed by "xdg-open".
    static const char* const editeurs[] = {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad",
                                           "pluma", "xed", "featherpad", "leafpad", "geany"};
    for (const char* e : editeurs) {
        const QString trouve = CheminProgramme(QString::fromLatin1(e));
        if (!trouve.isEmpty())
            return trouve;
    }
    return DossierWindows() + QStringLiteral("xdg-open");
}

void InitCouleursOption(TOption& option)
{
    // Red takes the low byte and blue the high one: rgb(0, 0, 128) gives 128 << 16, which is
    // 0x800000.
    const auto rgb = [](int r, int g, int b) { return static_cast<TColor>(r | (g << 8) | (b << 16)); };
    option.Couleur[0] = rgb(192, 192, 192);
    option.Couleur[1] = rgb(0, 0, 128);
    option.Couleur[2] = rgb(255, 0, 0);
    option.Couleur[3] = rgb(128, 128, 0);
    option.Couleur[4] = rgb(0, 0, 0);
    option.Couleur[5] = rgb(128, 0, 128);
    option.Couleur[6] = rgb(0, 0, 255);
    option.Couleur[7] = rgb(0, 0, 0);
    option.Couleur[8] = rgb(255, 255, 0);
    option.Couleur[9] = rgb(128, 0, 0);
    option.Couleur[10] = rgb(255, 255, 0);
    option.Couleur[11] = rgb(0, 255, 0);
}

void InitOption(TOption& option)
{
    // NomCote is saved and put back because assigning TOption() would reset it.
    const TNomCote nomCote = option.NomCote;
    option = TOption();
    option.NomCote = nomCote;
    InitCouleursOption(option);
    option.PopupAction = true;
    option.ConfirmerDelete = false;
    option.Hint = true;
    option.BtnSurgissant = true;
    option.Regle = false;
    option.IgnorerD = true;
    option.Marge = true;
    option.Export_FichierWMF = false;
    option.Export_FichierEMF = false;
    option.Export_FormatWMF = true;
    option.CarreBr = true;
    option.ToolFolVisible = false;
    option.ToolComVisible = false;
    option.BlocIncNom = false;
    option.Grille_Zo = false;
    option.LabAncrage = false;
    option.HintSymbole = true;
    option.IconeLang_FR = false;
    option.AfficherApercuMDI = true;
    // Only indices 1 to 3 are cleared, the ones the key table uses.
    for (int i = 1; i <= 3; ++i) {
        option.ListeDernierFichier[i].clear();
        option.ListeDernierDossier[i].clear();
    }
    option.TailleSymbole = 2;
    // These aggregates bind their values in the order the struct declares its fields, so each list
    // must follow that order.
    option.Cir = TOptionCir{false, true, true, false, false, true, false, QString()};
    option.Tra.Renommer = false;
    option.Sym = TOptionSym{true, true, true, false, false, true, false, QStringLiteral("Arial orva-tek indice"),
                            QStringLiteral("Arial orva-tek")};
    option.Bak = TOptionBak{5, 5, false, false, true, false, false, 5};
    option.Editeur = EditeurTexteDefaut();
    option.Impression = TOptionImpression{1, 1, 1, 1, 1, 2};
    option.Souris = TOptionSouris{false, true, true, true, true, false, false, 1, 1, 1.1};
    option.Edition = TOptionEdition{true, true, 1.0, ngColor};
    option.Demarre = TOptionDemarre{3, 1, true};
    // The table is indexed from 0 while Btn runs from 1 to 11, hence boutons[i - 1].
    static const DefautBouton boutons[11] = {
        {"R", "Résistance", "Zendral - Générique\\R (Résistance)"},
        {"P", "Potentiomètre", "résistance\\potentiomètre"},
        {"C", "Condensateur", "Zendral - Générique\\C (Condensateur)"},
        {"D", "Diode", "Zendral - Générique\\D (Diode)"},
        {"NPN", "Transistor NPN", "Zendral - Générique\\Q NPN (T bipolaire)"},
        {"PNP", "Transistor PNP", "Zendral - Générique\\Q PNP (T bipolaire)"},
        {"GND", "Alimentation", "Zendral - Générique\\VGND"},
        {"Vcc", "Alimentation", "Zendral - Générique\\VCC"},
        {"Vdd", "Alimentation", "Zendral - Générique\\VDD"},
        {"Pas", "Pastille simple", "Connecteur - Point E_S\\pastille simple"},
        {"Led", "Led", "Optique\\led"},
    };
    for (int i = 1; i <= 11; ++i) {
        const DefautBouton& b = boutons[i - 1];
        option.Btn[i] = TOptionBtn{QString::fromUtf8(b.abr), QString::fromUtf8(b.hint), QString::fromUtf8(b.fichier)};
    }
    // By default no proxy is used, there is no server and the port is 80.
    option.Proxy = TOptionProxy{false, QString(), 80};
    option.Jonction = TOptionJonctions{{false, 1.0}, {false, 1.0}};
    option.ApercuHint = TOptionApercuHints{{true, 300}, {true, 150}};
    // The global OptionVRE is reset whichever TOption is passed, so InitUniteOptions resets it
    // too.
    InitOptionVRE(OptionVRE);
}

void LireProxy(TCAOIniFile& ini)
{
    // The defaults come from OptionCAODefaut, so InitUniteOptions must have run first. A port
    // outside 1 to 65535 takes the default.
    const TOptionProxy& d = OptionCAODefaut.Proxy;
    OptionCAO.Proxy.Used = ini.ReadBool(SProxy, QStringLiteral("used"), d.Used);
    OptionCAO.Proxy.Serveur = ini.ReadString(SProxy, QStringLiteral("IP"), d.Serveur);
    const int port = ini.ReadInteger(SProxy, QStringLiteral("Port"), d.Port);
    OptionCAO.Proxy.Port = port >= 1 && port <= 65535 ? port : d.Port;
}

void EcrireProxy(TCAOIniFile& ini)
{
    ini.WriteBool(SProxy, QStringLiteral("used"), OptionCAO.Proxy.Used);
    ini.WriteString(SProxy, QStringLiteral("IP"), OptionCAO.Proxy.Serveur);
    ini.WriteInteger(SProxy, QStringLiteral("Port"), OptionCAO.Proxy.Port);
}

void LireOptions()
{
    if (!g_uniteInitialisee)
        InitUniteOptions();
    // The options file is number 2 of CheminFichierIni.
    const QString fichier = CheminFichierIni(2);
    // With no file, the defaults are used and written at once, so the next start finds a file.
    if (!QFileInfo::exists(fichier)) {
        InitOption(OptionCAO);
        EcrireOptions();
        return;
    }
    TCAOIniFile ini(fichier);
    ini.SetAutoSave(false);
    // A failed read only shows a warning; the key loop still runs, each key reading with its
    // default as fallback.
    if (!ini.LectureReussie())
        AfficherAvertissement(QStringLiteral("Impossible de lire le fichier \"%1\" : ").arg(fichier)
                              + QStringLiteral("les options par défaut sont utilisées."));
    // The keys may be read in any order; OptionVRE and the proxy come after the table.
    for (const CleOption& c : Cles())
        c.lire(ini, OptionCAO, OptionCAODefaut);
    LireOptionVRE(ini, OptionVRE);
    LireProxy(ini);
}

bool EcrireOptions()
{
    const QString fichier = CheminFichierIni(2);
    // The file's folder is created before the ini is opened, so a first write does not fail for
    // want of it.
    QDir().mkpath(QFileInfo(fichier).absolutePath());
    TCAOIniFile ini(fichier);
    ini.SetAutoSave(false);
    // OptionVRE is written just before the jonctionAM key, which keeps its place in the file.
    for (const CleOption& c : Cles()) {
        if (AvantOptionVRE(c))
            EcrireOptionVRE(ini, OptionVRE);
        c.ecrire(ini, OptionCAO);
    }
    EcrireProxy(ini);
    QString erreur;
    // The file is written once here; on failure the error text is shown and false is returned.
    if (ini.UpdateFile(&erreur))
        return true;
    AfficherAvertissement(erreur);
    return false;
}

void ReinitialiserOptions()
{
    // Files 2 and 0 are deleted; then the options and the folders are rebuilt from their defaults
    // and both files are written again.
    QFile::remove(CheminFichierIni(2));
    QFile::remove(CheminFichierIni(0));
    InitOption(OptionCAO);
    InitDossiersDefaut(DossierCAO, QV);
    EcrireOptions();
    EcrireDossiersCAO();
}

