/*
 * Copies a folder tree shipped with the program into a settings folder that is missing or empty,
 * and makes missing settings folders; a target is accepted only when its system form is an
 * absolute path. InstallerDossierDefaut checks the target, then CopierArbre walks the source depth
 * first: the files of a folder in name order, then each sub-folder, with any file already present
 * skipped.
 */
#include "core/foundation/installation.h"

#include "core/foundation/files.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The count of files copied in this folder and below, or -1 as soon as one folder or file fails;
// files copied before the failure are left in place.
int CopierArbre(const QDir& ASource, const QString& ACible)
{
    if (!QDir().mkpath(ACible))
        return -1;
    int copies = 0;
    for (const QString& f : ASource.entryList(QDir::Files, QDir::Name)) {
        const QString destination = QDir(ACible).filePath(f);
        // An existing file is the user's: it is skipped and not counted.
        if (QFileInfo::exists(destination))
            continue;
        // A new file with the usual rights: the resources' are read-only.
        if (!CopierFichierAtomique(ASource.filePath(f), destination))
            return -1;
        ++copies;
    }
    for (const QString& sous : ASource.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const int n = CopierArbre(QDir(ASource.filePath(sous)), QDir(ACible).filePath(sous));
        if (n < 0)
            return -1;
        copies += n;
    }
    return copies;
}

} // namespace

bool DossierInstallable(const QString& ADossier)
{
    return !ADossier.isEmpty() && QDir::isAbsolutePath(CheminFichierSysteme(ADossier));
}

int InstallerDossierDefaut(const QString& ASource, const QString& ACible)
{
    if (!DossierInstallable(ACible))
        return 0;
    // Without its final separator: a file in place of the folder is seen as one.
    const QString cible = QDir::cleanPath(CheminFichierSysteme(ACible));
    const QFileInfo info(cible);
    if (info.exists() && (!info.isDir() || !QDir(cible).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)))
        return 0;
    const QDir source(ASource);
    if (!source.exists())
        return 0;
    return CopierArbre(source, cible);
}

bool CreerDossierManquant(const QString& ADossier)
{
    if (ADossier.isEmpty())
        return true;
    return DossierInstallable(ADossier) && QDir().mkpath(CheminFichierSysteme(ADossier));
}
