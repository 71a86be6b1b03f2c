#include "gui/shell/installationdefaut.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/installation.h"
#include "gui/shell/journalwindow.h"

#include <QFileInfo>

// Resources of a static library are registered by hand, outside any namespace.
static void InitRessourcesInstallation()
{
    Q_INIT_RESOURCE(modeles);
    Q_INIT_RESOURCE(aide);
}

TInstallationDefaut InstallerFichiersDefaut(const TOptionDossier& ADossiers, const QString& ADossierJournal)
{
    InitRessourcesInstallation();
    TInstallationDefaut r;
    r.Modeles = InstallerDossierDefaut(QStringLiteral(":/modeles"), ADossiers.QV_RepMod);
    r.DossierSchemas = CreerDossierManquant(ADossiers.QV_RepSch);
    // A help shipped in the program's folder (a packaged install) is used as it
    // is; else ours goes into the user's folder, where CheminAide looks next.
    if (!QFileInfo(CheminAide()).isFile())
        r.Aide = InstallerDossierDefaut(QStringLiteral(":/aide"), DossierAideInstallee());
    // The first report of the session reads the header template: it must be
    // there before anything is written into the journal.
    r.Journal = InstallerFichiersJournal(ADossierJournal);
    return r;
}
