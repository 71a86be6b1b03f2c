/*
 * Lists the three footprint folders, their sub-folders and footprint files, and turns a footprint
 * name into a file path. A name is first checked by NomEmpreinteAdmis and cut by
 * CouperNomEmpreinte into a sub-folder part and a file part. ChercherEmpreinte then walks the
 * candidate folders in the order given, keeps only the candidates whose last path part matches the
 * sub-folder part, and returns the first existing file that lies below one of the roots.
 * ChercherEmpreinteDossiers takes its candidates from AjouterSousDossiersOptions and uses the
 * three footprint folders as roots.
 */
#include "core/model/libraries/bibliothequeempreintes.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/model/libraries/bibliothequesymboles.h"
#include "core/model/libraries/composant.h"

#include <QDir>
#include <QFileInfo>

QString DossierEmpreintes(int n)
{
    // Any n other than 1, 2 or 3 gives an empty string, so a loop that steps past the range simply
    // finds nothing.
    switch (n) {
    case 1: return DossierCAO.PN_RepEmp1;
    case 2: return DossierCAO.PN_RepEmp2;
    case 3: return DossierCAO.PN_RepEmp3;
    default: return {};
    }
}

bool ListerSousDossiersEmpreintes(const QString& ADossier, QStringList& ANoms)
{
    ANoms.clear();
    if (ADossier.isEmpty())
        return false;
    const QDir d(CheminFichierSysteme(ADossier));
    if (!d.exists())
        return false;
    // Hidden and system folders are asked for so that folders hidden only by attribute are kept;
    // names that begin with "." are then dropped by the test below.
    for (const QString& nom : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                          QDir::Name | QDir::IgnoreCase))
        if (!nom.startsWith(QLatin1Char('.')))
            ANoms.append(nom);
    // An existing folder with no sub-folder gives false, the same as a missing folder.
    return !ANoms.isEmpty();
}

QStringList LignesConseilDossierEmpreintes()
{
    return {QStringLiteral("Vérifier les options:"), QStringLiteral("- onglet Dossier"),
            QStringLiteral("- Dossier principal"), QStringLiteral("   des empreintes"),
            QStringLiteral("et relancer QORVELA")};
}

bool ListerFichiersEmpreintes(const QString& ADossier, QStringList& ANoms)
{
    ANoms.clear();
    if (ADossier.isEmpty())
        return false;
    const QDir d(CheminFichierSysteme(ADossier));
    // The folder's own readability is checked because an unreadable folder would list as empty and
    // could not be told apart from a folder holding no file.
    if (!d.exists() || !QFileInfo(d.path()).isReadable())
        return false;
    const QFileInfoList fichiers =
        d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : fichiers)
        if (f.suffix().compare(ExtensionComposant.mid(1), Qt::CaseInsensitive) == 0)
            ANoms.append(f.completeBaseName());
    // True even when no file matched, unlike the sub-folder listing.
    return true;
}

namespace {

bool PartieAdmiseEmp(const QString& partie)
{
    // A part that still holds a separator means the name had more than one, so it is refused here.
    return !partie.isEmpty() && partie != QStringLiteral(".") && partie != QStringLiteral("..") &&
           !partie.contains(QLatin1Char(':')) && !partie.contains(QLatin1Char('/')) &&
           !partie.contains(QLatin1Char('\\'));
}

// The sub-folder part and the file part of a name, cut at its first "/" or,
// without one, at its first "\".
void CouperNomEmpreinte(const QString& nom, QString& sous, QString& fichier)
{
    // The first "/" wins even when a "\" comes before it: "a\b/c" gives "a\b" and "c", and
    // PartieAdmiseEmp then refuses "a\b".
    qsizetype i = nom.indexOf(QLatin1Char('/'));
    if (i < 0)
        i = nom.indexOf(QLatin1Char('\\'));
    if (i < 0) {
        sous.clear();
        fichier = nom;
        return;
    }
    sous = nom.left(i);
    fichier = nom.mid(i + 1);
}

QString DernierePartieEmp(QString chemin)
{
    chemin.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Trailing separators go first so that "C:\lib\Res\" gives "Res" and not an empty part; with
    // no separator at all, lastIndexOf gives -1 and the whole text is returned.
    while (chemin.endsWith(QLatin1Char('/')))
        chemin.chop(1);
    return chemin.mid(chemin.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

bool NomEmpreinteAdmis(const QString& ANom)
{
    if (ANom.isEmpty())
        return false;
    QString sous;
    QString fichier;
    CouperNomEmpreinte(ANom, sous, fichier);
    // With a separator both parts must pass, so "/name" (empty sub-folder) and "sub/" (empty file)
    // are both refused.
    if (ANom.contains(QLatin1Char('/')) || ANom.contains(QLatin1Char('\\')))
        return PartieAdmiseEmp(sous) && PartieAdmiseEmp(fichier);
    return PartieAdmiseEmp(fichier);
}

QString ChercherEmpreinte(const QString& ANom, const QStringList& ACandidats, const QStringList& ARacines)
{
    if (!NomEmpreinteAdmis(ANom))
        return {};
    QString sous;
    QString fichier;
    CouperNomEmpreinte(ANom, sous, fichier);
    for (const QString& candidat : ACandidats) {
        // Only a composed name filters the candidates; a plain name is looked for in every
        // candidate.
        if (!sous.isEmpty() && DernierePartieEmp(candidat).compare(sous, Qt::CaseInsensitive) != 0)
            continue;
        const QString chemin = candidat + QLatin1Char('/') + fichier + ExtensionComposant;
        if (!QFileInfo(CheminFichierSysteme(chemin)).isFile())
            continue;
        if (!ARacines.isEmpty()) {
            bool dedans = false;
            // An empty root admits nothing, so when ARacines holds only empty entries, as with
            // three unset folders, no file is ever returned.
            for (const QString& r : ARacines)
                dedans = dedans || (!r.isEmpty() && DansDossier(r, chemin));
            if (!dedans)
                continue;
        }
        return chemin;
    }
    return {};
}

QString ChercherEmpreinteDossiers(const QString& ANom)
{
    QStringList candidats;
    AjouterSousDossiersOptions(candidats);
    return ChercherEmpreinte(ANom, candidats, {DossierEmpreintes(1), DossierEmpreintes(2), DossierEmpreintes(3)});
}

QString NomEmpreinteRetourne(bool AComposee, const QString& ASousDossier, const QString& AFichier)
{
    if (AFichier.isEmpty())
        return {};
    // The plain form needs no sub-folder, and one given is ignored.
    if (!AComposee)
        return AFichier;
    if (ASousDossier.isEmpty())
        return {};
    return ASousDossier + QLatin1Char('/') + AFichier;
}
