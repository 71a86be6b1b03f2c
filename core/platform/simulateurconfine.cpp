/*
 * Starts the simulator only behind its launcher and reads what that launcher leaves in a run
 * folder. NouveauDossierSimulation makes a private run folder under DossierTravailProgrammes, and
 * CommandeSimulateurConfine builds the command that names it. SuivreFinSimulation then watches
 * that folder: it reports the walls file once, then the end file along with the display and error
 * files, and removes the folder. MursSimulateur asks the launcher which walls this machine offers.
 * NettoyerDossiersSimulation removes run folders that are neither held nor fresh.
 * SimulateurSansLanceur is the check that process.cpp's gate applies before any program starts.
 */
#include "core/platform/simulateurconfine.h"

#include "core/platform/bibliothequesdifferees.h"
#include "core/platform/affichageboite.h"
#include "core/platform/confinement.h"
#include "core/platform/dossiertenu.h"
#include "core/platform/process.h"
#include "core/platform/surveillancesimulateur.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QRegularExpression>
#include <QTimer>

#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file of the run's folder, at most ATaille bytes; empty when missing.
QByteArray LireFichierRun(const QString& ADossier, const char* ANom, qint64 ATaille)
{
    QFile f(ADossier + QLatin1Char('/') + QLatin1String(ANom));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Reads at most ATaille bytes, so a longer file is cut there and never read whole.
    return f.read(ATaille);
}

// Shared by creation and cleanup: NettoyerDossiersSimulation touches only entries that begin with
// it.
const QString PrefixeDossierSimulation = QStringLiteral("ngspice-");

} // namespace

QString FichierLanceurSimulateur()
{
    return FichierModuleProgramme(QStringLiteral("qvsimulateur"));
}

bool EstFichierSimulateur(const QString& AChemin)
{
    // Both the given path and its target are checked, so a link named otherwise that leads to an
    // ngspice file still counts as the simulator.
    const auto nomNgspice = [](const QString& AChemin) {
        return QFileInfo(AChemin).fileName().startsWith(QLatin1String("ngspice"), Qt::CaseInsensitive);
    };
    const QFileInfo info(AChemin);
    // Only an absolute path can count, so a bare word among the arguments is never taken for the
    // simulator.
    if (!info.isAbsolute() || !info.isFile() || !info.isExecutable())
        return false;
    return nomNgspice(AChemin) || nomNgspice(info.canonicalFilePath());
}

// The words are walked in order, program first, and only the first simulator word decides.
// {launcher, --dossier, d, --, /usr/bin/ngspice} passes; {/usr/bin/env, /usr/bin/ngspice} is
// refused. When the launcher's path cannot be resolved, every simulator word is refused.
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

// Expects exactly three non-empty lines of the form "wall state reason", with the wall being
// boite, filtre or landlock. AMurs is changed only when the whole text reads.
bool LireMursSimulateur(const QByteArray& ATexte, TMursSimulateur& AMurs)
{
    TMursSimulateur m;
    int lus = 0;
    for (const QByteArray& brute : ATexte.split('\n')) {
        const QString ligne = QString::fromUtf8(brute).trimmed();
        if (ligne.isEmpty())
            continue;
        const QString mur = ligne.section(QLatin1Char(' '), 0, 0);
        const QString etat = ligne.section(QLatin1Char(' '), 1, 1);
        const QString raison = ligne.section(QLatin1Char(' '), 2);
        const bool oui = etat == QLatin1String("oui");
        // The landlock line may carry a number as its state, so it skips this check and is judged
        // below.
        if (!oui && etat != QLatin1String("non") && mur != QLatin1String("landlock"))
            return false;
        if (mur == QLatin1String("boite")) {
            m.Boite = oui;
            m.RaisonBoite = raison;
        } else if (mur == QLatin1String("filtre")) {
            m.Filtre = oui;
            m.RaisonFiltre = raison;
        } else if (mur == QLatin1String("landlock")) {
            bool nombre = false;
            // "landlock 4 ..." gives 4; "landlock non ..." fails toInt and gives 0, which the next
            // test lets through.
            m.Landlock = etat.toInt(&nombre);
            if (!nombre && etat != QLatin1String("non"))
                return false;
            m.RaisonLandlock = raison;
        } else {
            return false;
        }
        ++lus;
    }
    if (lus != 3)
        return false;
    AMurs = m;
    return true;
}

TMursSimulateur MursSimulateur()
{
    TMursSimulateur m;
    const QString lanceur = FichierLanceurSimulateur();
    QByteArray sortie;
    // It waits up to 20 seconds. Any failure, whether no launcher, a bad exit or an unreadable
    // text, discards a partial reading, and all three reasons become the same text.
    if (lanceur.isEmpty() || !ExecuterEtAttendre(lanceur, {QStringLiteral("--murs")}, 20000, &sortie)
        || !LireMursSimulateur(sortie, m)) {
        const QString raison = QStringLiteral("le lanceur du simulateur (qvsimulateur) n'a pas pu le dire");
        m = TMursSimulateur{};
        m.RaisonBoite = m.RaisonLandlock = m.RaisonFiltre = raison;
    }
    return m;
}

QString TexteMursManquants(const TMursSimulateur& M)
{
    QStringList manquants;
    if (!M.Boite) {
        QString t = QStringLiteral("la boîte de bubblewrap (fichiers, réseau et processus à part): ")
                    + (M.RaisonBoite.isEmpty() ? QStringLiteral("elle n'a pu être faite") : M.RaisonBoite);
        // The remedy is chosen from the reason's wording: a reason naming both bwrap and
        // "installé" asks for the package; any other reason points to namespaces or AppArmor.
        if (M.RaisonBoite.contains(QLatin1String("bwrap")) && M.RaisonBoite.contains(QLatin1String("installé")))
            t += QStringLiteral(" (remède: installer le paquet bubblewrap)");
        else
            t += QStringLiteral(" (remède: permettre aux utilisateurs les espaces de noms, ou, sous AppArmor, "
                                "installer le profil de bubblewrap qui les lui permet)");
        manquants << t;
    }
    // Zero, which is what "non" reads as, and any negative value both count as missing.
    if (M.Landlock <= 0)
        manquants << QStringLiteral("Landlock (fichiers permis): ")
                         + (M.RaisonLandlock.isEmpty() ? QStringLiteral("le noyau ne l'offre pas") : M.RaisonLandlock)
                         + QStringLiteral(" (remède: un noyau 5.13 ou plus récent où Landlock est activé)");
    if (!M.Filtre)
        manquants << QStringLiteral("le filtre d'appels système (aucun autre programme lancé): ")
                         + (M.RaisonFiltre.isEmpty() ? QStringLiteral("le noyau ne le permet pas") : M.RaisonFiltre)
                         + QStringLiteral(" (remède: un noyau où seccomp est activé)");
    return manquants.join(QStringLiteral("; "));
}

QString TexteMursPresents(const TMursSimulateur& M)
{
    QStringList murs;
    if (M.Boite)
        murs << QStringLiteral("bubblewrap (fichiers, réseau et processus à part)");
    if (M.Landlock > 0)
        murs << QStringLiteral("Landlock (ABI %1)").arg(M.Landlock);
    if (M.Filtre)
        murs << QStringLiteral("le filtre d'appels système (seccomp)");
    return murs.join(QStringLiteral(", "));
}

// Reads at most 4096 bytes of the form "murs" followed by words. "murs boite landlock 4" gives
// Boite and Landlock 4. An unknown word, or landlock with nothing after it, rejects the whole
// file.
bool LireMursRun(const QString& ADossier, TMursSimulateur& AMurs)
{
    QFile f(ADossier + QLatin1Char('/') + QLatin1String(NomMursSimulation));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QStringList mots = QString::fromUtf8(f.read(4096)).simplified().split(QLatin1Char(' '));
    if (mots.value(0) != QLatin1String("murs"))
        return false;
    TMursSimulateur m;
    for (qsizetype i = 1; i < mots.size(); ++i) {
        if (mots[i] == QLatin1String("boite"))
            m.Boite = true;
        else if (mots[i] == QLatin1String("filtre"))
            m.Filtre = true;
        else if (mots[i] == QLatin1String("landlock") && i + 1 < mots.size())
            m.Landlock = mots[++i].toInt();
        else
            return false;
    }
    AMurs = m;
    return true;
}

QString NouveauDossierSimulation(QString* AErreur)
{
    DossierTenu d;
    QString erreur;
    // On failure the caller gets an empty path and, if it asked, the reason.
    if (!DossierTenu::CreerPrive(DossierTravailProgrammes(), PrefixeDossierSimulation, d, erreur)) {
        if (AErreur)
            *AErreur = erreur;
        return {};
    }
    return d.Chemin();
}

// Order matters: the launcher comes first and the simulator only after "--". This way
// SimulateurSansLanceur sees the launcher before the simulator. Example: {qvsimulateur, --dossier,
// D, --lire, f, --, ngspice, args}.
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
    // The display file is read first because it decides whether "no graphics interface" errors are
    // dropped.
    const QString affichage = QString::fromUtf8(LireFichierRun(ADossier, NomAffichageSimulation, 4096)).trimmed();
    AFin.SansAffichage.clear();
    AFin.AffichagePartage.clear();
    // "sans X" gives X. For "ecran :1 texte", the search for the second blank starts at index 6,
    // just past "ecran ", so the shared display becomes "texte".
    if (affichage.startsWith(QLatin1String("sans ")))
        AFin.SansAffichage = affichage.mid(5);
    else if (affichage.startsWith(QLatin1String("ecran ")) && affichage.indexOf(QLatin1Char(' '), 6) > 0)
        AFin.AffichagePartage = affichage.mid(affichage.indexOf(QLatin1Char(' '), 6) + 1);
    // Errors and display are filled before the end kind is checked, so AFin carries them even when
    // false is returned.
    AFin.Erreurs = LignesErreursSimulateur(LireFichierRun(ADossier, NomErreursSimulation, TailleMaxErreursSimulation),
                                           !AFin.SansAffichage.isEmpty());
    // A refusal counts only with a reason. Every other kind needs an integer after its name.
    if (genre == QLatin1String("refus") && !reste.isEmpty()) {
        AFin.Issue = TFinSimulation::Genre::Refus;
        AFin.Raison = reste;
        return true;
    }
    const int valeur = reste.toInt(&ok);
    const std::map<QString, TFinSimulation::Genre> genres{{QStringLiteral("code"), TFinSimulation::Genre::Code},
                                                          {QStringLiteral("signal"), TFinSimulation::Genre::Signal},
                                                          {QStringLiteral("memoire"), TFinSimulation::Genre::Memoire}};
    const auto g = genres.find(genre);
    if (!ok || g == genres.end())
        return false;
    AFin.Issue = g->second;
    AFin.Valeur = valeur;
    return true;
}

QStringList LignesErreursSimulateur(const QByteArray& AErreurs, bool ASansAffichage)
{
    // At most 20 lines are kept, each stripped of control and bidirectional formatting characters,
    // trimmed and cut at 300 characters.
    constexpr int Max = 20;
    const QStringList lignes = QString::fromUtf8(AErreurs).split(QLatin1Char('\n'));
    QStringList erreurs;
    const auto garder = [&erreurs](QString ALigne) {
        ALigne.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f-\\x9f\\x{202a}-\\x{202e}\\x{2066}-\\x{2069}]")));
        erreurs << ALigne.trimmed().left(300);
    };
    // Only lines containing "error" in any case are kept. When the run had no display, its
    // complaint about a missing graphics interface is dropped.
    for (qsizetype i = 0; i < lignes.size() && erreurs.size() < Max; ++i) {
        const QString& l = lignes[i];
        if (!l.contains(QLatin1String("error"), Qt::CaseInsensitive))
            continue;
        if (ASansAffichage && l.contains(QLatin1String("no graphics interface")))
            continue;
        garder(l);
        // "Error on line N": the line itself follows.
        if (l.trimmed().startsWith(QLatin1String("Error on line"), Qt::CaseInsensitive) && i + 1 < lignes.size()
            && !lignes[i + 1].trimmed().isEmpty() && erreurs.size() < Max)
            garder(lignes[++i]);
    }
    return erreurs;
}

void SupprimerDossierSimulation(const QString& ADossier)
{
    const QFileInfo info(ADossier);
    DossierTenu parent;
    DossierTenu run;
    QString erreur;
    // The folder is destroyed only when both the parent and the named subfolder open; otherwise
    // nothing happens.
    if (DossierTenu::Ouvrir(info.absolutePath(), parent, erreur) && parent.SousDossier(info.fileName(), false, run, erreur))
        run.Detruire();
}

void NettoyerDossiersSimulation()
{
    const QString programmes = DossierTravailProgrammes();
    DossierTenu parent;
    QString erreur;
    // "/" means the user has no folder of their own, so there is nothing of theirs to clean.
    if (programmes == QLatin1String("/") || !DossierTenu::Ouvrir(programmes, parent, erreur))
        return;
    const qint64 maintenant = QDateTime::currentSecsSinceEpoch();
    for (const QString& nom : parent.Entrees()) {
        if (!nom.startsWith(PrefixeDossierSimulation) || !S_ISDIR(parent.Type(nom)))
            continue;
        DossierTenu run;
        if (!parent.SousDossier(nom, false, run, erreur))
            continue;
        // Held: its launcher still runs (a terminal left open by an earlier
        // session). Just made and not yet held: its launcher is starting.
        struct stat st {};
        // A lock that cannot be taken at once means a launcher holds the folder. A change less
        // than 60 seconds old means one is starting. Either way the folder is kept.
        if (::flock(run.Descripteur(), LOCK_EX | LOCK_NB) != 0 || ::fstat(run.Descripteur(), &st) != 0
            || maintenant - st.st_mtim.tv_sec < 60)
            continue;
        run.Detruire();
    }
}

QString TexteFinSimulation(const QString& ANom, const TFinSimulation& AFin)
{
    switch (AFin.Issue) {
    case TFinSimulation::Genre::Code:
        // An exit code of 0 with collected error lines is still reported as errors.
        if (AFin.Valeur == 0 && !AFin.Erreurs.isEmpty())
            return ANom + QStringLiteral(" a signalé des erreurs:");
        return AFin.Valeur == 0 ? ANom + QStringLiteral(" s'est terminé normalement (code de sortie 0).")
                                : ANom + QStringLiteral(" s'est arrêté sur une erreur (code de sortie %1): voir sa "
                                                        "fenêtre.")
                                             .arg(AFin.Valeur);
    case TFinSimulation::Genre::Signal: {
        // sigabbrev_np gives the name without "SIG", so 9 reads "SIGKILL". A value outside 1 to
        // NSIG-1 is shown as a bare number.
        const char* nom = AFin.Valeur > 0 && AFin.Valeur < NSIG ? ::sigabbrev_np(AFin.Valeur) : nullptr;
        const QString signal = nom ? QStringLiteral("SIG") + QString::fromLatin1(nom) : QString::number(AFin.Valeur);
        return ANom + QStringLiteral(" a été arrêté par le signal %1 (%2).").arg(AFin.Valeur).arg(signal);
    }
    case TFinSimulation::Genre::Refus:
        return ANom + QStringLiteral(" n'a pas été lancé: ") + AFin.Raison;
    case TFinSimulation::Genre::Memoire:
        return ANom + QStringLiteral(" a été arrêté: il dépassait la mémoire permise (%1 Mio).").arg(AFin.Valeur);
    }
    return {};
}

void SuivreFinSimulation(const QString& ADossier, std::function<void(const TFinSimulation&)> AQuandFini,
                         std::function<void(const TMursSimulateur&)> AQuandMurs)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // The launcher names its end by a rename inside the run's folder: a change
    // of the folder, seen by the watcher.
    auto* veille = new QFileSystemWatcher(QStringList{ADossier}, app);
    // With no walls callback this starts true, so the walls file is never read.
    auto mursDits = std::make_shared<bool>(!AQuandMurs);
    const auto verifier = [veille, ADossier, AQuandFini, AQuandMurs, mursDits] {
        TMursSimulateur murs;
        // The walls are reported once, on the first change that lets them be read, and may come
        // before the end.
        if (!*mursDits && LireMursRun(ADossier, murs)) {
            *mursDits = true;
            AQuandMurs(murs);
        }
        TFinSimulation fin;
        if (!LireFinSimulation(ADossier, fin))
            return;
        // Disconnecting first keeps the folder's own removal below from running verifier again.
        // The callback gets the end before the folder goes.
        veille->disconnect();
        veille->deleteLater();
        AQuandFini(fin);
        SupprimerDossierSimulation(ADossier);
    };
    QObject::connect(veille, &QFileSystemWatcher::directoryChanged, veille, verifier);
    // An end written before the watch began.
    QTimer::singleShot(0, veille, verifier);
}
