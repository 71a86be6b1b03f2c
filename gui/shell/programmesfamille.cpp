/*
 * Finds and starts sibling programs through a per-user local socket name: the title in lower case
 * followed by the user id, so the title "Outil" for uid 1000 gives "outil-1000", which
 * CheminServeurFrere turns into a path. A program counts as running when something listening at
 * that path accepts a connection and passes the peer check.
 */
#include "gui/shell/programmesfamille.h"

#include "core/foundation/files.h"
#include "core/foundation/records.h"
#include "core/platform/messages.h"
#include "core/platform/pairlocal.h"
#include "core/platform/process.h"

#include <QLocalSocket>

#include <unistd.h>

QString NomServeurProgramme(const QString& ATitre)
{
    return CheminServeurFrere(ATitre.toLower() + QStringLiteral("-%1").arg(getuid()));
}

bool ProgrammeDejaOuvert(const QString& ATitre, bool AAvertir)
{
    const QString serveur = NomServeurProgramme(ATitre);
    if (serveur.isEmpty())
        return false;
    QLocalSocket s;
    s.connectToServer(serveur);
    // Another user's listener at that name is not the user's program.
    const bool ouvert = s.waitForConnected(200) && RaisonPairRefuse(s.socketDescriptor()).isEmpty();
    // The probe is dropped at once; it is only used to see whether a listener exists.
    s.abort();
    if (ouvert && AAvertir)
        AfficherMessage(ATitre + QStringLiteral(": ") + QStringLiteral("Ce programme est déjà en cours d'éxécution")
                            + QLatin1Char('.') + QLatin1Char('\r')
                            + QStringLiteral("Utilisez la barre des tâches du bureau pour basculer")
                            + QLatin1Char('.'),
                        mtInformation, mbOK);
    return ouvert;
}

bool LancerProgrammeFamille(const QString& ATitre)
{
    if (ProgrammeDejaOuvert(ATitre, true))
        return false;
    // Program files here have no extension: the file is named after the title.
    return ExecuterProgramme(DossierProgramme + ATitre, ParametresLancement);
}
