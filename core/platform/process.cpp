#include "core/platform/process.h"

#include "core/platform/adressemailto.h"
#include "core/platform/dossierexecution.h"
#include "core/platform/messages.h"
#include "core/platform/pairlocal.h"
#include "core/platform/simulateurconfine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUrl>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The environment a started program gets: the program's own, with the PATH
// cut down to its absolute folders, so that the program, and whatever it
// starts in turn by a bare name, finds nothing through its current folder.
QProcessEnvironment EnvironnementProgrammes()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (env.contains(QStringLiteral("PATH"))) {
        QStringList gardes;
        for (const QString& d : env.value(QStringLiteral("PATH")).split(QLatin1Char(':')))
            if (d.startsWith(QLatin1Char('/')))
                gardes << d;
        env.insert(QStringLiteral("PATH"), gardes.join(QLatin1Char(':')));
    }
    return env;
}

// A text no program can receive whole: the system ends an argument at its
// first NUL, and the program would get another argument than the one meant.
bool ArgumentsTransmissibles(const QStringList& arguments)
{
    for (const QString& a : arguments)
        if (a.contains(QChar(u'\0')))
            return false;
    return true;
}

// Prepares a process the gate's way: absolute program, its arguments as they
// are, the program's own folder, the PATH without relative folders. False
// when it must not start.
bool PreparerProcessus(QProcess& p, const QString& programme, const QStringList& arguments)
{
    const QString chemin = CheminProgramme(programme);
    if (chemin.isEmpty() || !ArgumentsTransmissibles(arguments))
        return false;
    // The simulator interprets whatever text reaches it: it runs only behind
    // its launcher, which confines it.
    if (SimulateurSansLanceur(chemin, arguments))
        return false;
    p.setProgram(chemin);
    p.setArguments(arguments);
    p.setWorkingDirectory(DossierTravailProgrammes());
    p.setProcessEnvironment(EnvironnementProgrammes());
    return true;
}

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
        Q_UNUSED(dossierTravail);
        QProcess p;
        if (!PreparerProcessus(p, programme, arguments))
            return false;
        return p.startDetached();
    }

    bool OuvrirAvecLeBureau(const QUrl& adresse) override
    {
        if (!adresse.isValid())
            return false;
        // The desktop's opener is run and watched here rather than through
        // Qt's, which reports success as soon as xdg-open starts: an opener
        // that then finds no browser or no application would leave the user
        // with nothing at all. Without xdg-open nothing else is tried: Qt's
        // opener would start it all the same, in the program's current folder.
        // A file goes by its full path only, which no current folder changes.
        const QString ouvreur = CheminProgramme(QStringLiteral("xdg-open"));
        if (ouvreur.isEmpty() || (adresse.isLocalFile() && !QFileInfo(adresse.toLocalFile()).isAbsolute()))
            return false;
        if (!QCoreApplication::instance())
            return DemarrerProgramme(ouvreur, {ArgumentOuvreur(adresse)}, DossierTravailProgrammes());
        return OuvrirEnSurveillant(ouvreur, adresse);
    }

    bool ApplicationPourType(const QString& typeMime) override
    {
        QByteArray sortie;
        const QStringList requete{QStringLiteral("query"), QStringLiteral("default"), typeMime};
        return ExecuterEtAttendre(QStringLiteral("xdg-mime"), requete, 5000, &sortie) && !sortie.trimmed().isEmpty();
    }

private:
    // An address goes over as it is written, escapes and all: decoded, "%20"
    // would reach the browser as a blank and "%23" as the start of a
    // fragment, which name another page.
    static QString ArgumentOuvreur(const QUrl& adresse)
    {
        return adresse.isLocalFile() ? adresse.toLocalFile() : AdressePourProgramme(adresse);
    }

    static bool OuvrirEnSurveillant(const QString& ouvreur, const QUrl& adresse)
    {
        const QString cible = ArgumentOuvreur(adresse);
        // Owned by the application: the opener may run as long as the
        // application it started (xdg-open waits for some of them).
        auto* p = new QProcess(QCoreApplication::instance());
        if (!PreparerProcessus(*p, ouvreur, {cible})) {
            delete p;
            return false;
        }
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

bool DemarrerProgramme(const QString& programme, const QStringList& arguments)
{
    return LanceurActuel().DemarrerProgramme(programme, arguments, DossierTravailProgrammes());
}

bool ExecuterEtAttendre(const QString& programme, const QStringList& arguments, int attenteMs, QByteArray* sortie)
{
    QProcess p;
    if (!PreparerProcessus(p, programme, arguments))
        return false;
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    if (!sortie)
        p.setStandardOutputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForFinished(attenteMs)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    if (sortie)
        *sortie = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString CheminProgramme(const QString& programme)
{
    return CheminProgramme(programme, QString::fromLocal8Bit(qgetenv("PATH")));
}

QString CheminProgramme(const QString& programme, const QString& chemins)
{
    const auto executable = [](const QString& chemin) {
        const QFileInfo info(chemin);
        return info.isFile() && info.isExecutable();
    };
    if (programme.isEmpty() || programme.contains(QChar(u'\0')))
        return QString();
    if (programme.startsWith(QLatin1Char('/')))
        return executable(programme) ? QDir::cleanPath(programme) : QString();
    // "bin/ngspice" or "./ngspice" would be found from the current folder.
    if (programme.contains(QLatin1Char('/')))
        return QString();
    for (const QString& dossier : chemins.split(QLatin1Char(':'))) {
        if (!dossier.startsWith(QLatin1Char('/')))
            continue;
        const QString candidat = QDir::cleanPath(dossier + QLatin1Char('/') + programme);
        if (executable(candidat))
            return candidat;
    }
    return QString();
}

QString DossierTravailProgrammes()
{
    // Made once the runtime folder is known to be the user's alone, and
    // judged each time as that folder is: what is found in its place
    // (another's folder, a link) is not used.
    const QString execution = DossierExecution();
    if (!execution.isEmpty()) {
        const QString dossier = execution + QStringLiteral("/programmes");
        const QByteArray nom = QFile::encodeName(dossier);
        if (::mkdir(nom.constData(), 0700) == 0 || errno == EEXIST) {
            if (RaisonDossierExecutionRefuse(dossier, ::geteuid()).isEmpty())
                return dossier;
        }
    }
    return QStringLiteral("/");
}

bool OuvrirAvecLeBureau(const QUrl& adresse)
{
    // Whoever opens it, a mail address asks the mail program for nothing
    // but a message to write.
    if (adresse.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0) {
        const QUrl permise = AdresseMailtoPermise(adresse);
        return permise.isValid() && LanceurActuel().OuvrirAvecLeBureau(permise);
    }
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
