/*
 * Holds the program's version record and product code as globals, and builds version, product and
 * system texts from them. VersionLogiciel is already filled during static initialisation by
 * VersionDeDepart. InitVersionLogiciel later records the product and, for this program only,
 * rewrites the same fields. The text and comparison functions take any version record, so they
 * serve versions read from files as well. The system queries pass through the platform helpers and
 * add fallback texts when a value cannot be read.
 */
#include "core/foundation/version.h"

#include "core/foundation/files.h"
#include "core/foundation/lineencoding.h"
#include "core/platform/checked.h"
#include "core/platform/messages.h"
#include "core/platform/systeminfo.h"

#include <QStringList>

namespace {

// The record InitVersionLogiciel gives this program, so that a file name or a
// version line built before the start-up call is already right.
TVersionLogiciel VersionDeDepart()
{
    // Fills the same fields InitVersionLogiciel sets for QV, so VersionLogiciel is right even for
    // code that runs before that call.
    TVersionLogiciel v;
    v.Haute = 8;
    v.Basse = 4;
    v.DateCompilation = QStringLiteral("05/08/2024 - [D10.2,W10]");
    v.DateDeSortie = QStringLiteral("Aout 2024");
    v.Editeur = edVRN;
    return v;
}

} // namespace

TVersionLogiciel VersionLogiciel = VersionDeDepart();
// Starts as QV until InitVersionLogiciel records the actual product.
std::uint8_t TypeLogiciel = QV;

const QString AdressePageContact = QStringLiteral("https://www.qorvela.example/contact");

void InitVersionLogiciel(TSoft produit)
{
    TypeLogiciel = produit;
    // For any other product, only TypeLogiciel changes and VersionLogiciel keeps its start-up
    // values.
    if (produit != QV)
        return;
    VersionLogiciel.Haute = 8;
    VersionLogiciel.Basse = 4;
    // Release, NomClient and LettreVersion are reset too, so a second call undoes any change made
    // to them since start-up.
    VersionLogiciel.Release = 0;
    VersionLogiciel.NomClient.clear();
    VersionLogiciel.LettreVersion.clear();
    VersionLogiciel.DateCompilation = QStringLiteral("05/08/2024 - [D10.2,W10]");
    VersionLogiciel.DateDeSortie = QStringLiteral("Aout 2024");
    VersionLogiciel.Editeur = edVRN;
}

QString TexteVersionCourte(const TVersionLogiciel& version)
{
    return ChampEntier(version.Haute) + ChampEntier(version.Basse);
}

QString TexteVersionLogiciel(const TVersionLogiciel& version)
{
    // The letter follows the minor number with no space: Haute 8, Basse 4, letter "b" and a
    // customer name give "Version 8.4b [name]".
    QString texte = QStringLiteral("Version ") + QString::number(version.Haute) + QLatin1Char('.')
                    + QString::number(version.Basse) + version.LettreVersion;
    if (!version.NomClient.isEmpty())
        texte += QStringLiteral(" [") + version.NomClient + QLatin1Char(']');
    return texte;
}

int ComparerVersion(const TVersionLogiciel& version, const QString& texte, const QString& separateur,
                    bool& invalide)
{
    // Set first, so every early return below reports the text as invalid.
    invalide = true;
    // Split as every field of the program's texts is: a final separator
    // closes the last field and adds no empty one.
    const QStringList champs =
        separateur.size() == 1 ? SeparerChamps(texte, separateur.at(0)) : texte.split(separateur);
    int haute = 0;
    int basse = 0;
    // Exactly two integer fields: "8.5" with "." against a version of 8.4 gives -1. Release is
    // never compared.
    if (champs.size() != 2 || !TryStrToInt(champs.at(0), haute) || !TryStrToInt(champs.at(1), basse))
        return 0;
    invalide = false;
    if (version.Haute != haute)
        return version.Haute < haute ? -1 : 1;
    if (version.Basse != basse)
        return version.Basse < basse ? -1 : 1;
    return 0;
}

QString VersionFichierExe()
{
    // The program file carries no version resource here: its version is the
    // one it was built as, the build number being 0.
    return QStringLiteral("%1.%2.%3.%4").arg(8).arg(4).arg(0).arg(0);
}

QString NomLogiciel(TSoft produit, const QString& sinon)
{
    switch (produit) {
    case QV: return QStringLiteral("Qorvela");
    case PN: return QStringLiteral("Plakoran");
    case ZD: return QStringLiteral("Zendral");
    case GV: return QStringLiteral("Glyvorin");
    case GVV: return QStringLiteral("Glyvorant");
    // Codes without a case here, such as MV, CQ and QVPN, return sinon, which is empty by default.
    default: return sinon;
    }
}

QString NomEditeur(TEditeur editeur)
{
    // Every value other than edPolvane gets the second name.
    return editeur == edPolvane ? QStringLiteral("Polvane") : QStringLiteral("Varnelis");
}

QString NomEditeur()
{
    return NomEditeur(VersionLogiciel.Editeur);
}

void ContacterAuteur()
{
    const QString texte = QStringLiteral("L'adresse mail de l'auteur est donnée sur la page contact du site web.")
                          + QLatin1Char('\r') + QStringLiteral("( Elle change environ une fois par an )")
                          + QStringLiteral("\r\r") + QStringLiteral("Voulez vous suivre ce lien ?");
    // The page is opened only when the user answers Yes; any other answer does nothing.
    if (AfficherMessage(texte, mtConfirmation, mbYesNo) == mrYes)
        OuvrirURL(AdressePageContact);
}

TWindowsVersion NomWindows()
{
    TWindowsVersion v;
    const SystemRelease r = LireOsRelease();
    // Always WinVistaOrPlus, whatever the release data holds.
    v.Famille = WinVistaOrPlus;
    // The name alone when there is no version; "Linux" only when both are empty.
    v.Version = r.version.isEmpty() ? r.nom : r.nom + QLatin1Char(' ') + r.version;
    if (v.Version.isEmpty())
        v.Version = QStringLiteral("Linux");
    return v;
}

QString NomProduitWindows()
{
    const SystemRelease r = LireOsRelease();
    // The lu flag decides, so a release that was read but has an empty full name gives an empty
    // text, not "Erreur".
    return r.lu ? r.nomComplet : QStringLiteral("Erreur");
}

QString VersionWindowsDetail()
{
    const KernelVersion k = LireVersionNoyau();
    if (!k.lu)
        return QString();
    return QStringLiteral("%1.%2.%3.%4").arg(k.majeure).arg(k.mineure).arg(k.revision).arg(k.suite);
}

int VersionMajeureWindows()
{
    return LireVersionNoyau().majeure;
}

int VersionMineureWindows()
{
    return LireVersionNoyau().mineure;
}

bool IsWindows64()
{
    return Systeme64Bits();
}

QString TexteSystemeBits()
{
    return QStringLiteral("Système d'exploitation ") + (IsWindows64() ? QStringLiteral("64 bits") : QStringLiteral("32 bits"));
}

QString NomProcesseurRegistre()
{
    return LireNomProcesseur();
}

QString NomTypeProcesseur()
{
    const QString architecture = ArchitectureSysteme();
    if (architecture == QLatin1String("i386"))
        return QStringLiteral("Intel 80386");
    // Any architecture other than "i386" is shown as reported; an empty one gives " ?" with its
    // leading space.
    return architecture.isEmpty() ? QStringLiteral(" ?") : architecture;
}

QString NomProcesseur()
{
    const QString nom = NomProcesseurRegistre();
    // The registry name is preferred; the architecture text is only a fallback when that name is
    // empty.
    return nom.isEmpty() ? NomTypeProcesseur() : nom;
}
