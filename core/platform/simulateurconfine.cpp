#include "core/platform/simulateurconfine.h"

#include "core/platform/bibliothequesdifferees.h"
#include "core/platform/confinement.h"
#include "core/platform/dossiertenu.h"
#include "core/platform/process.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <cstring>
#include <signal.h>

QString FichierLanceurSimulateur()
{
    return FichierModuleProgramme(QStringLiteral("qvsimulateur"));
}

bool EstFichierSimulateur(const QString& AChemin)
{
    const auto nomNgspice = [](const QString& AChemin) {
        return QFileInfo(AChemin).fileName().startsWith(QLatin1String("ngspice"), Qt::CaseInsensitive);
    };
    const QFileInfo info(AChemin);
    if (!info.isAbsolute() || !info.isFile() || !info.isExecutable())
        return false;
    return nomNgspice(AChemin) || nomNgspice(info.canonicalFilePath());
}

bool SimulateurSansLanceur(const QString& AProgramme, const QStringList& AArguments)
{
    const QString lanceur = QFileInfo(FichierLanceurSimulateur()).canonicalFilePath();
    const QStringList commande = QStringList{AProgramme} + AArguments;
    bool derriereLanceur = false;
    for (const QString& mot : commande) {
        if (!lanceur.isEmpty() && QFileInfo(mot).canonicalFilePath() == lanceur)
            derriereLanceur = true;
        else if (EstFichierSimulateur(mot))
            return !derriereLanceur;
    }
    return false;
}

int AbiIsolementNoyau()
{
    return AbiLandlock();
}

QString NouveauDossierSimulation(QString* AErreur)
{
    DossierTenu d;
    QString erreur;
    if (!DossierTenu::CreerPrive(DossierTravailProgrammes(), QStringLiteral("ngspice-"), d, erreur)) {
        if (AErreur)
            *AErreur = erreur;
        return {};
    }
    return d.Chemin();
}

QStringList CommandeSimulateurConfine(const QString& ADossier, const QStringList& ALectures, bool ASansIsolement,
                                      const QString& ASimulateur, const QStringList& AArguments)
{
    QStringList c{FichierLanceurSimulateur(), QStringLiteral("--dossier"), ADossier};
    for (const QString& f : ALectures)
        c << QStringLiteral("--lire") << f;
    if (ASansIsolement)
        c << QStringLiteral("--sans-isolement");
    c << QStringLiteral("--") << ASimulateur;
    return c + AArguments;
}

bool LireFinSimulation(const QString& ADossier, TFinSimulation& AFin)
{
    QFile f(ADossier + QLatin1Char('/') + QLatin1String(NomFinSimulation));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString ligne = QString::fromUtf8(f.read(4096)).trimmed();
    const qsizetype blanc = ligne.indexOf(QLatin1Char(' '));
    const QString genre = ligne.left(blanc);
    const QString reste = blanc < 0 ? QString() : ligne.mid(blanc + 1);
    bool ok = false;
    if (genre == QLatin1String("refus") && !reste.isEmpty()) {
        AFin.Issue = TFinSimulation::Genre::Refus;
        AFin.Raison = reste;
        return true;
    }
    const int valeur = reste.toInt(&ok);
    if (!ok || (genre != QLatin1String("code") && genre != QLatin1String("signal")))
        return false;
    AFin.Issue = genre == QLatin1String("code") ? TFinSimulation::Genre::Code : TFinSimulation::Genre::Signal;
    AFin.Valeur = valeur;
    return true;
}

QString TexteFinSimulation(const QString& ANom, const TFinSimulation& AFin)
{
    switch (AFin.Issue) {
    case TFinSimulation::Genre::Code:
        return AFin.Valeur == 0 ? ANom + QStringLiteral(" s'est terminé normalement (code de sortie 0).")
                                : ANom + QStringLiteral(" s'est arrêté sur une erreur (code de sortie %1): voir sa "
                                                        "fenêtre.")
                                             .arg(AFin.Valeur);
    case TFinSimulation::Genre::Signal: {
        const char* nom = AFin.Valeur > 0 && AFin.Valeur < NSIG ? ::sigabbrev_np(AFin.Valeur) : nullptr;
        const QString signal = nom ? QStringLiteral("SIG") + QString::fromLatin1(nom) : QString::number(AFin.Valeur);
        return ANom + QStringLiteral(" a été arrêté par le signal %1 (%2).").arg(AFin.Valeur).arg(signal);
    }
    case TFinSimulation::Genre::Refus:
        return ANom + QStringLiteral(" n'a pas été lancé: ") + AFin.Raison;
    }
    return {};
}

void SuivreFinSimulation(const QString& ADossier, std::function<void(const TFinSimulation&)> AQuandFini)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // The launcher names its end by a rename inside the run's folder: a change
    // of the folder, seen by the watcher.
    auto* veille = new QFileSystemWatcher(QStringList{ADossier}, app);
    const auto verifier = [veille, ADossier, AQuandFini] {
        TFinSimulation fin;
        if (!LireFinSimulation(ADossier, fin))
            return;
        veille->disconnect();
        veille->deleteLater();
        AQuandFini(fin);
    };
    QObject::connect(veille, &QFileSystemWatcher::directoryChanged, veille, verifier);
    // An end written before the watch began.
    QTimer::singleShot(0, veille, verifier);
}
