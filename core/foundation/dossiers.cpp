/*
 * Works out where the program keeps its settings files, data folders and preview files, and loads
 * and saves the folders record DossierCAO. Paths are built from system folders, the program's
 * folder and an optional "commun.ini" beside the executable, which can move the settings folder.
 * DossierFichiersIni picks that folder and CheminFichierIni names each file in it. LireDossiersCAO
 * fills DossierCAO from the settings file through the table ClesDossiers, falling back on
 * DossierCAODefaut, which InitUniteDossiers fills first; EcrireDossiersCAO writes the same keys
 * back. Folder texts may hold environment variables, expanded by DevelopperVariables, and stored
 * folder texts end with a separator.
 */
#include "core/foundation/dossiers.h"

#include "core/foundation/files.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/texts.h"
#include "core/foundation/textsfilenames.h"
#include "core/foundation/valuenames.h"
#include "core/platform/dossierexecution.h"
#include "core/platform/inifile.h"
#include "core/platform/messages.h"
#include "core/platform/systemfolders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>

// The folders record the program works with: filled by LireDossiersCAO or InitDossiersDefaut, and
// saved by EcrireDossiersCAO.
TOptionDossier DossierCAO;
// Values used when a key of the settings file is missing. InitUniteDossiers fills it with the QV
// product's defaults, whatever product LireDossiersCAO is later given.
TOptionDossier DossierCAODefaut;
// Name of the folder made under the system's data and documents folders.
const QString NomDossierDonnees = QStringLiteral("Orva-TEK-demo");

namespace {

// Set by InitUniteDossiers. LireDossiersCAO and CheminCouleursPerso call that function first while
// this is false, so the defaults and the colours path exist before they are used.
bool g_uniteInitialisee = false;
QString g_cheminCouleursPerso;

const QString SectionDossiers = QStringLiteral("Dossier_CAO");
const QString SectionPN3D = QStringLiteral("PN3D");
const QString SectionDivers = QStringLiteral("Divers");

// One text of the folders record and where the file keeps it, in reading order.
struct CleDossier {
    // Member of TOptionDossier that is read and written through this entry.
    QString TOptionDossier::*champ;
    const QString* section;
    const char* cle;
    bool dossier; // a folder text, which ends with "/"
};

// The loops of LireDossiersCAO and EcrireDossiersCAO walk this table, so a member added here is
// both read and written under its key. RepExe, the currency, the two flags and the character set
// are handled outside it.
const CleDossier ClesDossiers[] = {
    {&TOptionDossier::MV_RepSym1, &SectionDossiers, "mv-symbole1", true},
    {&TOptionDossier::MV_RepSym2, &SectionDossiers, "mv-symbole2", true},
    {&TOptionDossier::MV_RepSym3, &SectionDossiers, "mv-symbole3", true},
    {&TOptionDossier::MV_RepSym4, &SectionDossiers, "mv-symbole4", true},
    {&TOptionDossier::MV_Librairie, &SectionDossiers, "mv-librairie", true},
    {&TOptionDossier::MV_RepSch, &SectionDossiers, "mv-schema", true},
    {&TOptionDossier::MV_RepMod, &SectionDossiers, "mv-modele", true},
    {&TOptionDossier::MV_RepBlo, &SectionDossiers, "mv-bloc", true},
    {&TOptionDossier::MV_RepExt, &SectionDossiers, "mv-extension", true},
    {&TOptionDossier::MV_RepBak, &SectionDossiers, "mv-sauvegarde", true},
    {&TOptionDossier::CQ_RepArm, &SectionDossiers, "cq-armoire", true},
    {&TOptionDossier::CQ_RepMod, &SectionDossiers, "cq-modele", true},
    {&TOptionDossier::CQ_RepBlo, &SectionDossiers, "cq-bloc", true},
    {&TOptionDossier::CQ_RepLis, &SectionDossiers, "cq-liste", true},
    {&TOptionDossier::GV_RepBlo, &SectionDossiers, "gv-bloc", true},
    {&TOptionDossier::MVP_Projet, &SectionDossiers, "mvp-projet", true},
    {&TOptionDossier::QV_RepSym1, &SectionDossiers, "qv-symbole1", true},
    {&TOptionDossier::QV_RepSym2, &SectionDossiers, "qv-symbole2", true},
    {&TOptionDossier::QV_RepSym3, &SectionDossiers, "qv-symbole3", true},
    {&TOptionDossier::QV_RepBlo, &SectionDossiers, "qv-bloc", true},
    {&TOptionDossier::QV_Zendral, &SectionDossiers, "zendral", true},
    {&TOptionDossier::QV_RepMod, &SectionDossiers, "qv-modele", true},
    {&TOptionDossier::QV_RepSch, &SectionDossiers, "qv-schema", true},
    {&TOptionDossier::QV_RepBak, &SectionDossiers, "qv-sauvegarde", true},
    {&TOptionDossier::PN_RepTyp, &SectionDossiers, "typon", true},
    {&TOptionDossier::PN_RepEmp1, &SectionDossiers, "empreinte1", true},
    {&TOptionDossier::PN_RepEmp2, &SectionDossiers, "empreinte2", true},
    {&TOptionDossier::PN_RepEmp3, &SectionDossiers, "empreinte3", true},
    {&TOptionDossier::PN_RepFAO, &SectionDossiers, "fao", true},
    {&TOptionDossier::PN_RepNet, &SectionDossiers, "netlist", true},
    {&TOptionDossier::PN_RepBak, &SectionDossiers, "pn-sauvegarde", true},
    {&TOptionDossier::PN_RepBlo, &SectionDossiers, "pn-bloc", true},
    {&TOptionDossier::PN3D_PvEngineExe, &SectionPN3D, "pn3D_pvexe", false},
    {&TOptionDossier::PN3D_PvEngine, &SectionPN3D, "pn3D_pv", true},
    {&TOptionDossier::PN3D_DAT, &SectionPN3D, "pn3D_pa", true},
    {&TOptionDossier::PN3D_Vignette, &SectionPN3D, "pn3D_vi", true},
    {&TOptionDossier::FormatDate, &SectionDivers, "Fdate", false},
};

QString Cle(const char* cle)
{
    return QString::fromLatin1(cle);
}

// Returns a copy of the text with a final separator added by AjouterAntislash.
QString AvecSeparateur(QString dossier)
{
    AjouterAntislash(dossier);
    return dossier;
}

// A folder value of "commun.ini": expanded, relative to the program's folder when
// not absolute, ending with "/"; empty when it cannot be used.
QString DossierCommun(const QString& valeur)
{
    // Example: with the program in "/opt/q/", the value "data" gives "/opt/q/data/" and "/srv/d"
    // gives "/srv/d/". A value naming an undefined variable expands to empty and is refused.
    QString d = DevelopperVariables(valeur.trimmed());
    if (d.isEmpty())
        return QString();
    d.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(d))
        d = DossierExe() + d;
    return AvecSeparateur(d);
}

// A text of the folders file with its variables expanded; an empty value, or one
// naming a variable that is not defined, keeps the default.
QString TexteDeveloppe(const TCAOIniFile& ini, const QString& section, const QString& cle, const QString& defaut)
{
    // An empty stored value is replaced by the default before expansion, so the default's own
    // variables are expanded too. When expansion fails (an undefined variable gives an empty
    // text), the default is returned as it is, unexpanded.
    QString valeur = ini.ReadString(section, cle, defaut);
    if (valeur.isEmpty())
        valeur = defaut;
    valeur = DevelopperVariables(valeur);
    return valeur.isEmpty() ? defaut : valeur;
}

void AppliquerUnicode()
{
    // Keeps the global SauverListeTexteUnicode in step with DossierCAO's Unicode flag. It is
    // called wherever that flag may have been read, reset or is about to be written.
    SauverListeTexteUnicode = DossierCAO.International.Unicode;
}

} // namespace

// Reads "commun.ini" through DossierFichiersIni, so the colours path reflects that file as it
// stood at this call, not at later ones.
void InitUniteDossiers()
{
    g_uniteInitialisee = true;
    g_cheminCouleursPerso = DossierFichiersIni(2) + QStringLiteral("CouleurPerso.ini");
    DossierCAODefaut = TOptionDossier();
    InitDossiersDefaut(DossierCAODefaut, QV);
}

QString NomProgramme()
{
    // Without an application object, the executable's path cannot be asked for, so a fixed name is
    // used.
    if (!QCoreApplication::instance())
        return QStringLiteral("qorvela");
    // completeBaseName drops only the last extension: "qorvela.exe" gives "qorvela".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString SuffixeVersion()
{
    // Example: Haute 5 and Basse 2 give "_5_2", so the option, bar and dialogue files of two
    // versions are kept apart.
    return QLatin1Char('_') + QString::number(VersionLogiciel.Haute) + QLatin1Char('_')
           + QString::number(VersionLogiciel.Basse);
}

QString CheminCommunIni()
{
    return DossierExe() + QStringLiteral("commun.ini");
}

QString DossierFichiersIni(int kind)
{
    // The default is the per-user data folder, made if missing by DossierSpecialDonnees.
    QString resultat = DossierSpecialDonnees(CSIDL_APPDATA);
    const QString commun = CheminCommunIni();
    if (!QFileInfo(commun).isFile())
        return resultat;
    TCAOIniFile ini(commun);
    ini.SetAutoSave(false);
    const QString cao = QStringLiteral("CAO");
    if (ini.SectionExists(cao)) {
        // An empty or unusable value keeps the default folder, never the root.
        if (kind == 0) {
            const QString d = DossierCommun(ini.ReadString(cao, QStringLiteral("dir_commun_ini"), QString()));
            return d.isEmpty() ? resultat : d;
        }
        // The other kinds may be moved by dir_autre_ini, but the USER section below overrides that
        // choice.
        if (ini.ValueExists(cao, QStringLiteral("dir_autre_ini"))) {
            const QString d = DossierCommun(ini.ReadString(cao, QStringLiteral("dir_autre_ini"), QString()));
            if (!d.isEmpty())
                resultat = d;
        }
    }
    const QString user = QStringLiteral("USER");
    if (ini.SectionExists(user)) {
        // A USER section without dir_user reads 0 and so picks the machine-wide data folder.
        // Values other than 0 to 3 keep the folder chosen so far.
        switch (ini.ReadInteger(user, QStringLiteral("dir_user"), 0)) {
        case 0: resultat = DossierSpecialDonnees(CSIDL_COMMON_APPDATA); break;
        case 1: resultat = DossierSpecialDonnees(CSIDL_APPDATA); break;
        case 2: resultat = DossierSpecialDonnees(CSIDL_LOCAL_APPDATA); break;
        case 3: resultat = DossierExe(); break;
        default: break;
        }
    }
    return resultat;
}

QString CheminFichierIni(int kind)
{
    // Example: a program named "qorvela" at version 5.2 gives "qorvela_5_2_option.ini" for kind 2.
    // Kinds 0 and 1 are shared by all versions, and any other kind gives an empty path.
    switch (kind) {
    case 0: return DossierFichiersIni(0) + QStringLiteral("orvatek.ini");
    case 1: return DossierFichiersIni(1) + QStringLiteral("VersionLib.ini");
    case 2: return DossierFichiersIni(2) + NomProgramme() + SuffixeVersion() + QStringLiteral("_option.ini");
    case 3: return DossierFichiersIni(3) + NomProgramme() + SuffixeVersion() + QStringLiteral("_dxBar.ini");
    case 4: return DossierFichiersIni(4) + NomProgramme() + SuffixeVersion() + QStringLiteral("_dlg.ini");
    default: return QString();
    }
}

QString DossierApercus()
{
    // The cache folder is made if it is missing. When the system gives none, a folder under the
    // home's ".cache" is used instead. The result always ends with "/".
    QString d = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (d.isEmpty())
        d = QDir::homePath() + QStringLiteral("/.cache/") + NomProgramme();
    QDir().mkpath(d);
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

// A name of the previews' folder made of APrefixe, the name of AFichier
// without its extension and a key of its whole path: the name cut so that the
// whole stays within the 255 bytes a file name may take (a document's own
// name may take them all), never in the middle of a character; the key keeps
// two cut names apart.
static QString NomDeriveBorne(const QString& APrefixe, const QString& AFichier, const QString& AExtension)
{
    // The key is the first 8 hexadecimal digits of the SHA-1 of the whole path's UTF-8, so the
    // same name in two folders gives two keys.
    const QByteArray cle = QCryptographicHash::hash(AFichier.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    const QString fin = QLatin1Char('_') + QString::fromLatin1(cle) + AExtension;
    QString nom = NomFichierSansExtension(AFichier);
    // Example: the prefix "Qorvela_Aperçu_" takes 16 bytes ("ç" takes two) and "_" with the key
    // and ".jpg" takes 13, which leaves 226 bytes for the name.
    const qsizetype place = 255 - APrefixe.toUtf8().size() - fin.toUtf8().size();
    // Removes one UTF-16 unit at a time. When the new last unit is the first half of a surrogate
    // pair, it goes too, so no half character is left.
    while (nom.toUtf8().size() > place) {
        nom.chop(1);
        if (!nom.isEmpty() && nom.back().isHighSurrogate())
            nom.chop(1);
    }
    return APrefixe + nom + fin;
}

QString CheminImageApercu(const QString& document)
{
    // Keyed by the whole path as well as the name: two documents of one name in
    // two folders must not show each other's picture on the start page.
    return DossierApercus() + NomDeriveBorne(QStringLiteral("Qorvela_Aperçu_"), document, QStringLiteral(".jpg"));
}

QString CheminCommandesSimulation(const QString& circuit)
{
    return DossierApercus() + NomDeriveBorne(QStringLiteral("Qorvela_Simulation_"), circuit, QStringLiteral(".sp"));
}

QString CheminCommandesGardees(const QString& commandes)
{
    return DossierApercus() + NomDeriveBorne(QStringLiteral("Qorvela_Commandes_"), commandes, QStringLiteral(".cir"));
}

QString CheminCouleursPerso()
{
    // The first call fills the path on demand, so callers need not initialise first.
    if (!g_uniteInitialisee)
        InitUniteDossiers();
    return g_cheminCouleursPerso;
}

void InitDossiersDefaut(TOptionDossier& dossiers, TSoft produit)
{
    // Ends with "/", so the names below are simply appended.
    const QString D = DossierDonneesCommun();
    // Example: a program in "/opt/q/app/" gives "/opt/q/bin/", through DossierParentExe.
    dossiers.RepExe = DossierParentExe() + QStringLiteral("bin/");
    // QV and QVPN share these folders, and QVPN then adds the PN ones. Any other product gets only
    // RepExe and the general values below; its other members keep whatever they already held.
    if (produit == QV || produit == QVPN) {
        dossiers.QV_RepSym1 = D + QStringLiteral("sym_electronique/");
        dossiers.QV_RepSym2 = D;
        dossiers.QV_RepSym3 = D;
        dossiers.QV_RepMod = D + QStringLiteral("qv-modele/");
        dossiers.QV_RepSch = D + QStringLiteral("qv-schema/");
        dossiers.QV_Zendral = DossierSpecial(CSIDL_PROGRAM_FILES) + QStringLiteral("Zendral/bin/");
        dossiers.QV_RepBlo = D + QStringLiteral("qv-bloc/");
        dossiers.QV_RepBak = D + QStringLiteral("sauvegarde/");
        dossiers.PN_RepEmp1 = D + QStringLiteral("empreinte/");
        dossiers.PN_RepNet = D + QStringLiteral("netlist/");
    }
    if (produit == QVPN) {
        dossiers.PN_RepTyp = D + QStringLiteral("typon/");
        dossiers.PN_RepEmp1 = D + QStringLiteral("empreinte/");
        dossiers.PN_RepEmp2.clear();
        dossiers.PN_RepEmp3.clear();
        dossiers.PN_RepFAO = D + QStringLiteral("usinage/");
        dossiers.PN_RepNet = D + QStringLiteral("netlist/");
        dossiers.PN_RepBak = D + QStringLiteral("sauvegarde/");
        dossiers.PN_RepBlo = D + QStringLiteral("pn-bloc/");
        dossiers.PN3D_PvEngineExe = QStringLiteral("pvengine.exe");
        dossiers.PN3D_PvEngine = DossierSpecial(CSIDL_PROGRAM_FILES);
        dossiers.PN3D_DAT = D + QStringLiteral("3D/");
        dossiers.PN3D_Vignette = D + QStringLiteral("3D_Vignette/");
    }
    // General values, set for every product.
    dossiers.InclureDossierRacine = false;
    dossiers.International.Unicode = false;
    dossiers.International.Devise = QStringLiteral("€");
    dossiers.International.IndexCharSet = 0;
    dossiers.FormatDate = QStringLiteral("dd/mm/yyyy");
    // Only when DossierCAO itself is filled is the global Unicode flag updated; filling
    // DossierCAODefaut leaves it alone.
    if (&dossiers == &DossierCAO)
        AppliquerUnicode();
}

void LireDossiersCAO(TSoft produit)
{
    if (!g_uniteInitialisee)
        InitUniteDossiers();
    const QString fichier = CheminFichierIni(0);
    // With no settings file, the given product's defaults are taken and written at once, so a file
    // exists from the first run.
    if (!QFileInfo::exists(fichier)) {
        InitDossiersDefaut(DossierCAO, produit);
        EcrireDossiersCAO();
        return;
    }
    TCAOIniFile ini(fichier);
    ini.SetAutoSave(false);
    // An unreadable file only brings a warning. The reads below go on, with DossierCAODefaut's
    // values as defaults.
    if (!ini.LectureReussie())
        AfficherAvertissement(QStringLiteral("Impossible de lire le fichier \"%1\" : ").arg(fichier)
                              + QStringLiteral("les dossiers par défaut sont utilisés."));
    const TOptionDossier& def = DossierCAODefaut;
    // The executable key is taken as written: no expansion and no separator added.
    DossierCAO.RepExe = ini.ReadString(SectionDossiers, QStringLiteral("executable"), def.RepExe);
    for (const CleDossier& c : ClesDossiers) {
        QString valeur = TexteDeveloppe(ini, *c.section, Cle(c.cle), def.*(c.champ));
        // Entries marked as folders get a final separator; the viewer program's name and the date
        // format keep theirs as read.
        if (c.dossier)
            AjouterAntislash(valeur);
        DossierCAO.*(c.champ) = valeur;
    }
    DossierCAO.International.Devise =
        TexteDeveloppe(ini, SectionDivers, QStringLiteral("Devise"), def.International.Devise);
    DossierCAO.InclureDossierRacine = ini.ReadBool(SectionDivers, QStringLiteral("DRac"), def.InclureDossierRacine);
    DossierCAO.International.Unicode = ini.ReadBool(SectionDivers, QStringLiteral("Unicode"), def.International.Unicode);
    DossierCAO.International.IndexCharSet =
        ini.ReadInteger(SectionDivers, QStringLiteral("FontCharSet"), def.International.IndexCharSet);
    // Comes after the Unicode flag is read, so the global follows the file's value.
    AppliquerUnicode();
}

bool EcrireDossiersCAO()
{
    // Done first, so the global matches what is about to be written.
    AppliquerUnicode();
    const QString fichier = CheminFichierIni(0);
    // The settings folder may not exist yet, for instance when first written from LireDossiersCAO.
    QDir().mkpath(QFileInfo(fichier).absolutePath());
    TCAOIniFile ini(fichier);
    // With autosave off, nothing reaches the disk until UpdateFile, which gives the error text on
    // failure.
    ini.SetAutoSave(false);
    ini.WriteString(SectionDossiers, QStringLiteral("executable"), DossierCAO.RepExe);
    for (const CleDossier& c : ClesDossiers)
        ini.WriteString(*c.section, Cle(c.cle), DossierCAO.*(c.champ));
    ini.WriteString(SectionDivers, QStringLiteral("Devise"), DossierCAO.International.Devise);
    ini.WriteBool(SectionDivers, QStringLiteral("DRac"), DossierCAO.InclureDossierRacine);
    ini.WriteBool(SectionDivers, QStringLiteral("Unicode"), DossierCAO.International.Unicode);
    ini.WriteInteger(SectionDivers, QStringLiteral("FontCharSet"), DossierCAO.International.IndexCharSet);
    ini.WriteString(QStringLiteral("Version"), QStringLiteral("version"), TexteVersionCourte(VersionLogiciel));
    ini.WriteString(QStringLiteral("Copyright"), QStringLiteral("id"), TexteIdentifiant());
    ini.WriteString(QStringLiteral("Copyright"), QStringLiteral("editeur"), NomEditeur());
    QString erreur;
    if (ini.UpdateFile(&erreur))
        return true;
    AfficherAvertissement(erreur);
    return false;
}

void DossierSymboles(TSoft produit, int n, QString& dossier)
{
    // Only the QV product reads these. For any other product, or for n outside 1 to 3, dossier is
    // left unchanged.
    if (produit != QV)
        return;
    switch (n) {
    case 1: dossier = DossierCAO.QV_RepSym1; break;
    case 2: dossier = DossierCAO.QV_RepSym2; break;
    case 3: dossier = DossierCAO.QV_RepSym3; break;
    default: break;
    }
}

bool NomAfficheDossierSymbole(const QString& racine, const QString& dossier, QString& nom)
{
    const auto sansSeparateurFinal = [](QString t) {
        if (t.endsWith(QLatin1Char('/')) || t.endsWith(QLatin1Char('\\')))
            t.chop(1);
        return t;
    };
    // Network folder: the name is what follows the last "sym_", at most 260 characters, marked as
    // network. Without "sym_", the whole path is given back with false.
    if (CheminReseau(dossier)) {
        const qsizetype position = dossier.lastIndexOf(QLatin1String("sym_"));
        if (position < 0) {
            nom = dossier;
            return false;
        }
        nom = sansSeparateurFinal(dossier.mid(position + 4).left(260)) + QStringLiteral(" [Sur le réseau]");
        return true;
    }
    // A local folder must start with racine, whatever the case; otherwise the result is false and
    // nom is left untouched.
    if (racine.isEmpty() || !dossier.startsWith(racine, Qt::CaseInsensitive))
        return false;
    const QString reste = dossier.mid(racine.size());
    // Example: racine "/d/" with "/d/sym_moteur/" gives "moteur" and true, while "/d/autre/" gives
    // "e" and false, because the first four characters are dropped either way.
    nom = sansSeparateurFinal(reste.mid(4));
    return reste.startsWith(QLatin1String("sym_"), Qt::CaseInsensitive);
}

QStringList LignesOptionsDossier(TSetTypeCAO types)
{
    // A line of ten "=" separates the groups.
    const QString groupe(10, QLatin1Char('='));
    QStringList lignes{QStringLiteral("Valeur des options ( Interne / TOptionDossier )")};
    const auto valeur = [&](const char* nom, const QString& v) {
        lignes.append(QString::fromLatin1(nom) + QStringLiteral(": ") + (v.isEmpty() ? QStringLiteral("(vide)") : v));
    };
    const TOptionDossier& d = DossierCAO;
    lignes.append(groupe);
    valeur("RepExe", d.RepExe);
    // PN and QV folders both come under caoPNQV; MV, CQ and MVP under caoMV. GV and the general
    // values are always listed.
    if (types & EnsembleCAO(caoPNQV)) {
        lignes.append(groupe);
        valeur("PN_RepTyp", d.PN_RepTyp);
        valeur("PN_RepEmp1", d.PN_RepEmp1);
        valeur("PN_RepEmp2", d.PN_RepEmp2);
        valeur("PN_RepEmp3", d.PN_RepEmp3);
        valeur("PN_RepFAO", d.PN_RepFAO);
        valeur("PN_RepNet", d.PN_RepNet);
        valeur("PN_RepBak", d.PN_RepBak);
        valeur("PN_RepBlo", d.PN_RepBlo);
        valeur("PN3D_PvEngineExe", d.PN3D_PvEngineExe);
        valeur("PN3D_PvEngine", d.PN3D_PvEngine);
        valeur("PN3D_DAT", d.PN3D_DAT);
        valeur("PN3D_Vignette", d.PN3D_Vignette);
        lignes.append(groupe);
        valeur("QV_RepSym1", d.QV_RepSym1);
        valeur("QV_RepSym2", d.QV_RepSym2);
        valeur("QV_RepSym3", d.QV_RepSym3);
        valeur("QV_RepMod", d.QV_RepMod);
        valeur("QV_Zendral", d.QV_Zendral);
        valeur("QV_RepSch", d.QV_RepSch);
        valeur("QV_RepBlo", d.QV_RepBlo);
        valeur("QV_RepBak", d.QV_RepBak);
    }
    if (types & EnsembleCAO(caoMV)) {
        lignes.append(groupe);
        valeur("MV_RepSym1", d.MV_RepSym1);
        valeur("MV_RepSym2", d.MV_RepSym2);
        valeur("MV_RepSym3", d.MV_RepSym3);
        valeur("MV_RepSym4", d.MV_RepSym4);
        valeur("MV_Librairie", d.MV_Librairie);
        valeur("MV_RepMod", d.MV_RepMod);
        valeur("MV_RepSch", d.MV_RepSch);
        valeur("MV_RepBlo", d.MV_RepBlo);
        valeur("MV_RepExt", d.MV_RepExt);
        valeur("MV_RepBak", d.MV_RepBak);
        lignes.append(groupe);
        valeur("CQ_RepBlo", d.CQ_RepBlo);
        valeur("CQ_RepMod", d.CQ_RepMod);
        valeur("CQ_RepArm", d.CQ_RepArm);
        valeur("CQ_RepLis", d.CQ_RepLis);
        lignes.append(groupe);
        valeur("MVP_Projet", d.MVP_Projet);
    }
    lignes.append(groupe);
    valeur("GV_RepBlo", d.GV_RepBlo);
    lignes.append(groupe);
    valeur("Devise", d.International.Devise);
    valeur("FormatDate", d.FormatDate);
    valeur("Unicode", TexteBooleen(d.International.Unicode, 3));
    return lignes;
}

QString TexteEtatUnicode()
{
    return DossierCAO.International.Unicode ? QStringLiteral("Unicode : actif") : QStringLiteral("Unicode : non actif");
}

void AppliquerUnicodeForm(QObject*) {}

QString DossierSpecial(int csidl)
{
    return CheminDossierSpecial(csidl);
}

QString DossierMesDocuments()
{
    return CheminDossierSpecial(CSIDL_PERSONAL);
}

QString DossierDepartDialogue(const QString& dossierReglages)
{
    // A blank setting goes straight to the documents folder.
    if (!dossierReglages.trimmed().isEmpty()) {
        QString dossier = CheminFichierSysteme(dossierReglages);
        AjouterAntislash(dossier);
        // A relative name would be taken from the current folder.
        if (!QDir::isRelativePath(dossier) && QDir().mkpath(dossier) && QFileInfo(dossier).isDir())
            return dossier;
    }
    QString documents = CheminFichierSysteme(DossierMesDocuments());
    // When the documents folder is missing or empty, the home folder is used. Either way the
    // result ends with a separator.
    if (documents.isEmpty() || !QFileInfo(documents).isDir())
        documents = QDir::homePath();
    AjouterAntislash(documents);
    return documents;
}

QString DossierDuDocument(const QString& AFileName)
{
    const QString chemin = CheminFichierSysteme(AFileName);
    // A document with no absolute path opens in the dialogue's starting folder, taken from
    // QV_RepSch.
    if (chemin.isEmpty() || QDir::isRelativePath(chemin))
        return DossierDepartDialogue(DossierCAO.QV_RepSch);
    QString dossier = QFileInfo(chemin).absolutePath();
    AjouterAntislash(dossier);
    return dossier;
}

QString DossierTemp()
{
    // Only where no other user can swap what the program makes there.
    const QString d = DossierTemporaireSur();
    // Empty when no such folder exists; callers must handle an empty result, since no separator is
    // added to it.
    return d.isEmpty() ? d : AvecSeparateur(d);
}

QString DossierWindows()
{
    return CheminDossierSpecial(CSIDL_WINDOWS);
}

QString DossierExe()
{
    // A set DossierProgramme replaces the executable's own folder.
    if (DossierProgramme.isEmpty())
        return CheminDossierExecutable();
    return AvecSeparateur(DossierProgramme);
}

QString DossierParentExe()
{
    QString d = DossierExe();
    // Final separators are removed, keeping at least one character; the text is then cut just
    // after the last "/", "\" or ":". Examples: "/opt/q/bin/" gives "/opt/q/", "C:/" gives "C:",
    // and a text with none of these gives an empty result.
    while (d.size() > 1 && (d.endsWith(QLatin1Char('/')) || d.endsWith(QLatin1Char('\\'))))
        d.chop(1);
    qsizetype i = d.size() - 1;
    while (i >= 0 && d.at(i) != QLatin1Char('/') && d.at(i) != QLatin1Char('\\') && d.at(i) != QLatin1Char(':'))
        --i;
    return i < 0 ? QString() : d.left(i + 1);
}

namespace {

// Whether texte[debut, fin) is a variable's name: a letter or "_", then
// letters, digits, "_" and parentheses. Stops at the first other character,
// so that the names tried from each opening character of a value cover it
// once between them.
bool NomDeVariable(const QString& texte, qsizetype debut, qsizetype fin)
{
    // Only ASCII letters count, so a name such as "ProgramFiles(x86)" passes but one with an
    // accented letter does not.
    const auto lettre = [](char16_t u) { return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_'; };
    if (debut >= fin || !lettre(texte.at(debut).unicode()))
        return false;
    for (qsizetype k = debut + 1; k < fin; ++k) {
        const char16_t u = texte.at(k).unicode();
        if (!lettre(u) && !(u >= '0' && u <= '9') && u != '(' && u != ')')
            return false;
    }
    return true;
}

} // namespace

QString DevelopperVariables(const QString& texte)
{
    const QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    // Names are looked up as written, then without regard to case (settings
    // written on another system spell them as that system does).
    const auto valeur = [&](const QString& nom, bool& trouve) {
        // Exact spelling first, then the first key, in the order keys() gives, that matches
        // without regard to case.
        trouve = environnement.contains(nom);
        if (trouve)
            return environnement.value(nom);
        for (const QString& cle : environnement.keys())
            if (cle.compare(nom, Qt::CaseInsensitive) == 0) {
                trouve = true;
                return environnement.value(cle);
            }
        return QString();
    };
    QString r;
    qsizetype i = 0;
    // "~" alone or a leading "~/" becomes the home folder. i is 1, so the "/" and the rest are
    // copied after it; "~name" is left as written.
    if (texte == QLatin1String("~") || texte.startsWith(QLatin1String("~/"))) {
        r = QDir::homePath();
        i = 1;
    }
    // The next closing character from a place is remembered, not searched
    // again from every opening one: a value of "${" repeated would otherwise
    // be searched to its end from each of them.
    const auto prochain = [&texte](QChar ferme, qsizetype depuis, qsizetype& connu) {
        // The remembered place stays valid because i only grows. A remembered value equal to the
        // text's size means no closing character is left at all.
        if (connu != -1 && (connu == texte.size() || connu >= depuis))
            return connu < texte.size() ? connu : qsizetype(-1);
        connu = texte.indexOf(ferme, depuis);
        if (connu < 0)
            connu = texte.size();
        return connu < texte.size() ? connu : qsizetype(-1);
    };
    qsizetype pourcentSuivant = -1;
    qsizetype accoladeSuivante = -1;
    while (i < texte.size()) {
        const QChar c = texte.at(i);
        qsizetype fin = -1;
        QString nom;
        // Example: in "a%b c%d%", the "%" at 1 closes at 5, but "b c" is no name, so it is copied.
        // The "%" at 5 then closes at 7 and "d" is expanded, giving "a%b c" followed by the value
        // of d.
        if (c == QLatin1Char('%')) {
            fin = prochain(QLatin1Char('%'), i + 1, pourcentSuivant);
            if (fin > i + 1 && NomDeVariable(texte, i + 1, fin))
                nom = texte.mid(i + 1, fin - i - 1);
        } else if (c == QLatin1Char('$') && i + 1 < texte.size() && texte.at(i + 1) == QLatin1Char('{')) {
            fin = prochain(QLatin1Char('}'), i + 2, accoladeSuivante);
            if (fin > i + 2 && NomDeVariable(texte, i + 2, fin))
                nom = texte.mid(i + 2, fin - i - 2);
        }
        if (nom.isEmpty()) {
            r += c;
            ++i;
            continue;
        }
        bool trouve = false;
        const QString v = valeur(nom, trouve);
        // One undefined variable empties the whole result; TexteDeveloppe and DossierCommun take
        // that empty result as failure.
        if (!trouve)
            return QString();
        r += v;
        // Continues just after the closing "%" or "}".
        i = fin + 1;
    }
    return r;
}

QString DossierDonneesCommun()
{
    return DossierSpecial(CSIDL_COMMON_DOCUMENTS) + NomDossierDonnees + QLatin1Char('/');
}

QString DossierSpecialDonnees(int csidl)
{
    // Also made by DossierFichiersIni's default path, so a settings folder exists before any file
    // is written there.
    const QString dossier = DossierSpecial(csidl) + NomDossierDonnees;
    // A new account may have no settings or data folder yet: the whole path is made.
    if (!QFileInfo(dossier).isDir())
        QDir().mkpath(dossier);
    return dossier + QLatin1Char('/');
}

namespace {

// The key of the scrambled texts: each character is combined (exclusive or)
// with the key's character at its place and written as four hexadecimal digits.
const QString CleBrouillage = QStringLiteral("Qorvela-Varnelis");

} // namespace

QString CrypterTexte(const QString& texte)
{
    QString r;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        // Each character gives four digits, so a 3-character text gives 12. The key repeats every
        // time its length is passed.
        const char16_t c = static_cast<char16_t>(texte.at(i).unicode() ^ CleBrouillage.at(i % CleBrouillage.size()).unicode());
        r += QStringLiteral("%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'));
    }
    return r.toUpper();
}

QString DecrypterTexte(const QString& texte)
{
    // A length that is not a multiple of 4, or a group that is not hexadecimal, gives an empty
    // text, which cannot be told apart from an empty input.
    if (texte.size() % 4 != 0)
        return QString();
    QString r;
    for (qsizetype i = 0; i < texte.size() / 4; ++i) {
        bool ok = false;
        const uint c = texte.mid(4 * i, 4).toUInt(&ok, 16);
        if (!ok)
            return QString();
        // Combining again with the same key character brings back the original, so DecrypterTexte
        // undoes CrypterTexte.
        r += QChar(static_cast<char16_t>(c ^ CleBrouillage.at(i % CleBrouillage.size()).unicode()));
    }
    return r;
}
