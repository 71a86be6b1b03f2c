#include "core/platform/process.h"

#include <QLocalSocket>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

class LanceurSysteme final : public Lanceur {
public:
    bool DemarrerProgramme(const QString& programme, const QStringList& arguments,
                           const QString& dossierTravail) override
    {
        if (programme.isEmpty())
            return false;
        return QProcess::startDetached(programme, arguments, dossierTravail);
    }

    bool OuvrirAvecLeBureau(const QUrl& adresse) override
    {
        return adresse.isValid() && QDesktopServices::openUrl(adresse);
    }
};

LanceurSysteme& Systeme()
{
    static LanceurSysteme systeme;
    return systeme;
}

Lanceur* g_lanceur = nullptr;

} // namespace

void InstallerLanceur(Lanceur* lanceur)
{
    g_lanceur = lanceur;
}

Lanceur& LanceurActuel()
{
    return g_lanceur ? *g_lanceur : Systeme();
}

bool DemarrerProgramme(const QString& programme, const QStringList& arguments, const QString& dossierTravail)
{
    return LanceurActuel().DemarrerProgramme(programme, arguments, dossierTravail);
}

bool OuvrirAvecLeBureau(const QUrl& adresse)
{
    return LanceurActuel().OuvrirAvecLeBureau(adresse);
}

QStringList DecouperLigneCommande(const QString& commande)
{
    return QProcess::splitCommand(commande);
}

bool FichierExecutable(const QString& chemin)
{
    const QFileInfo info(chemin);
    if (!info.exists())
        return false;
    if (info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
        return true;
    return info.isFile() && info.isExecutable();
}

bool EnvoyerMessageFrere(const QString& classe, int message, const QString& texte)
{
    QLocalSocket s;
    s.connectToServer(classe);
    if (!s.waitForConnected(500))
        return false;
    s.write(QByteArray::number(message) + ' ' + texte.toUtf8() + '\n');
    const bool envoye = s.waitForBytesWritten(1000);
    s.disconnectFromServer();
    return envoye;
}
