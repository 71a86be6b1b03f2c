#include "core/platform/process.h"

#include "core/platform/dossierexecution.h"
#include "core/platform/messages.h"
#include "core/platform/pairlocal.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Why xdg-open gave up, by its exit code.
QString RaisonEchecOuvreur(int code)
{
    switch (code) {
    case 1: return QStringLiteral("le programme d'ouverture du bureau ( xdg-open ) a refusé la demande");
    case 2: return QStringLiteral("le fichier est introuvable");
    case 3: return QStringLiteral("un outil dont le programme d'ouverture du bureau ( xdg-open ) a besoin est absent");
    case 4:
        return QStringLiteral("aucune application du bureau n'a pu l'ouvrir: navigateur Internet ou application "
                              "associée absents ?");
    case 5: return QStringLiteral("droits insuffisants pour le lire");
    default:
        return QStringLiteral("le programme d'ouverture du bureau ( xdg-open ) s'est terminé avec l'erreur ")
               + QString::number(code);
    }
}

} // namespace

QString TexteEchecOuvreur(const QString& cible, CibleOuvreur genre, int code)
{
    const QString retour = QStringLiteral("\r");
    QString debut;
    switch (genre) {
    case CibleOuvreur::Fichier: debut = QStringLiteral("Ce fichier ne peut pas être ouvert:"); break;
    case CibleOuvreur::Dossier: debut = QStringLiteral("Ce dossier ne peut pas être ouvert:"); break;
    case CibleOuvreur::Adresse: debut = QStringLiteral("Cette adresse ne peut pas être ouverte:"); break;
    }
    return debut + retour + retour + cible + retour + retour + QStringLiteral("( ") + RaisonEchecOuvreur(code)
           + QStringLiteral(" )");
}

QString AdressePourProgramme(const QUrl& adresse)
{
    return QString::fromLatin1(adresse.toEncoded());
}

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
        if (!adresse.isValid())
            return false;
        // The desktop's opener is run and watched here rather than through
        // QDesktopServices, which reports success as soon as xdg-open starts:
        // an opener that then finds no browser or no application would leave
        // the user with nothing at all.
        const QString ouvreur = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (ouvreur.isEmpty() || !QCoreApplication::instance())
            return QDesktopServices::openUrl(adresse);
        return OuvrirEnSurveillant(ouvreur, adresse);
    }

    bool ApplicationPourType(const QString& typeMime) override
    {
        const QString requete = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (requete.isEmpty())
            return false;
        QProcess p;
        p.setStandardInputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(requete, {QStringLiteral("query"), QStringLiteral("default"), typeMime});
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(1000);
            return false;
        }
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
               && !p.readAllStandardOutput().trimmed().isEmpty();
    }

private:
    static bool OuvrirEnSurveillant(const QString& ouvreur, const QUrl& adresse)
    {
        // An address goes over as it is written, escapes and all: decoded,
        // "%20" would reach the browser as a blank and "%23" as the start of
        // a fragment, which name another page.
        const QString cible = adresse.isLocalFile() ? adresse.toLocalFile() : AdressePourProgramme(adresse);
        // Owned by the application: the opener may run as long as the
        // application it started (xdg-open waits for some of them).
        auto* p = new QProcess(QCoreApplication::instance());
        p->setProgram(ouvreur);
        p->setArguments({cible});
        p->setStandardInputFile(QProcess::nullDevice());
        p->setStandardOutputFile(QProcess::nullDevice());
        p->setStandardErrorFile(QProcess::nullDevice());
        const CibleOuvreur genre = !adresse.isLocalFile()    ? CibleOuvreur::Adresse
                                   : QFileInfo(cible).isDir() ? CibleOuvreur::Dossier
                                                              : CibleOuvreur::Fichier;
        QObject::connect(p, &QProcess::finished, p, [p, cible, genre](int code, QProcess::ExitStatus statut) {
            p->deleteLater();
            if (statut == QProcess::NormalExit && code != 0)
                AfficherMessage(TexteEchecOuvreur(cible, genre, code), mtWarning, mbOK);
        });
        // Leaving, the program stops watching: the opener goes, the
        // application it started stays.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, p, [p] {
            p->disconnect();
            p->kill();
            p->waitForFinished(1000);
        });
        p->start();
        if (p->waitForStarted(5000))
            return true;
        delete p;
        return false;
    }
};

LanceurSysteme& Systeme()
{
    static LanceurSysteme systeme;
    return systeme;
}

Lanceur* g_lanceur = nullptr;

} // namespace

bool Lanceur::ApplicationPourType(const QString& typeMime)
{
    Q_UNUSED(typeMime);
    return true;
}

bool ApplicationPourType(const QString& typeMime)
{
    return LanceurActuel().ApplicationPourType(typeMime);
}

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

QString CheminServeurFrere(const QString& classe)
{
    const QString dossier = DossierExecution();
    return dossier.isEmpty() ? QString() : dossier + QLatin1Char('/') + classe;
}

bool EnvoyerMessageFrere(const QString& classe, int message, const QString& texte)
{
    const QString serveur = CheminServeurFrere(classe);
    if (serveur.isEmpty())
        return false;
    QLocalSocket s;
    s.connectToServer(serveur);
    if (!s.waitForConnected(500))
        return false;
    // Another user's listener at that name is not the user's program: it
    // gets not a byte of the path, and the program is started instead.
    if (!RaisonPairRefuse(s.socketDescriptor()).isEmpty()) {
        s.abort();
        return false;
    }
    s.write(QByteArray::number(message) + ' ' + texte.toUtf8() + '\n');
    const bool envoye = s.waitForBytesWritten(1000);
    s.disconnectFromServer();
    return envoye;
}
