// qvsimulateur: starts the simulator confined (core/platform/confinement.h)
// and tells the program how it ended.
//
//   qvsimulateur --dossier RUN [--lire FILE]... [--sans-isolement] [--memoire MIO] -- SIMULATOR ARGUMENTS...
//
// RUN is a folder of the program's own, made for this run alone: the
// simulator works in RUN/travail, its /tmp is RUN/tmp, and the end of the
// run is written to RUN/fin, which the simulator may not write. FILE: a file
// the simulator reads (the circuit, its commands): it reads a copy made in
// RUN/entree, each argument naming the file being changed to name the copy,
// so that the simulator reads nothing of the file's folder, and the file
// stays within reach under a /tmp of the simulator's own (TmpPrive), which
// hides whatever lay in the shared one. Without Landlock in the
// kernel the simulator is not started, unless the user agreed to it
// (--sans-isolement). MIO: the bound of the simulator's memory, in mebibytes
// (half the machine's by default); past it the run is stopped and its end
// says so. The simulator's standard error is relayed to the terminal and
// copied to RUN/erreurs, its standard input and output stay the terminal's.
// The display it gets holds one untrusted authorization, revoked at its end
// (core/platform/affichageboite.h). Run in a terminal window: when the
// simulator fails or is refused, the window stays open with the reason until
// the user presses Entrée.

#include "core/platform/affichageboite.h"
#include "core/platform/confinement.h"
#include "core/platform/surveillancesimulateur.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// close_range(2)'s flag (kernel 5.11): the descriptors close at the execution.
constexpr unsigned CloseRangeCloexec = 1U << 2;

struct Demande {
    std::string Dossier;
    std::vector<std::string> Lectures;
    bool SansIsolement = false;
    long long Memoire = 0;
    std::vector<std::string> Commande;
};

bool LireDemande(int argc, char** argv, Demande& D)
{
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a == "--sans-isolement") {
            D.SansIsolement = true;
        } else if (a == "--memoire" && i + 1 < argc) {
            const std::string mio = argv[++i];
            if (mio.empty() || mio.size() > 9 || mio.find_first_not_of("0123456789") != std::string::npos)
                return false;
            D.Memoire = std::stoll(mio) << 20;
        } else if ((a == "--dossier" || a == "--lire") && i + 1 < argc) {
            (a == "--dossier" ? D.Dossier : D.Lectures.emplace_back()) = argv[++i];
        } else {
            return false;
        }
    }
    for (; i < argc; ++i)
        D.Commande.emplace_back(argv[i]);
    return !D.Dossier.empty() && D.Dossier[0] == '/' && !D.Commande.empty() && D.Commande[0][0] == '/';
}

bool EcrireTout(int AFd, const std::string& ATexte)
{
    std::size_t fait = 0;
    while (fait < ATexte.size()) {
        const ssize_t n = ::write(AFd, ATexte.data() + fait, ATexte.size() - fait);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        fait += static_cast<std::size_t>(n);
    }
    return true;
}

// A folder of the run, made here and new: nothing planted in it beforehand
// (a link, a ".spiceinit") is there for the simulator to meet.
bool DossierDuRun(int ADossier, const char* ANom)
{
    return ::mkdirat(ADossier, ANom, 0700) == 0;
}

// Copies the file ASource to ANom in the folder ADossier, a new file.
bool Copier(const std::string& ASource, int ADossier, const std::string& ANom)
{
    const int in = ::open(ASource.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    const int out = ::openat(ADossier, ANom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool ok = out >= 0;
    char tampon[65536];
    ssize_t n = 0;
    while (ok && (n = ::read(in, tampon, sizeof tampon)) != 0) {
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0 && EcrireTout(out, std::string(tampon, static_cast<std::size_t>(n)));
    }
    ::close(in);
    if (out >= 0)
        ok = ::close(out) == 0 && ok;
    return ok;
}

// The files the simulator reads, copied into RUN/entree, and the command
// changed to name the copies, relative to the simulator's folder. False with
// the file that could not be copied.
bool CopierEntrees(int ADossier, Demande& D, std::string& AErreur)
{
    const int entree = ::openat(ADossier, NomDossierEntree, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (entree < 0) {
        AErreur = NomDossierEntree;
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; ok && i < D.Lectures.size(); ++i) {
        const std::string& f = D.Lectures[i];
        // Numbered: two files of one name from two folders stay two.
        const std::string copie = NomCopieEntree(i + 1, f.substr(f.rfind('/') + 1));
        ok = Copier(f, entree, copie);
        if (!ok)
            AErreur = f + ": " + std::strerror(errno);
        for (std::size_t a = 1; a < D.Commande.size(); ++a)
            if (D.Commande[a] == f)
                D.Commande[a] = std::string("../") + NomDossierEntree + "/" + copie;
    }
    ::close(entree);
    return ok;
}

// The end of the run, written whole under its name: the program reads
// either nothing or the complete line.
void EcrireFin(int ADossier, const std::string& ALigne)
{
    const std::string provisoire = std::string(NomFinSimulation) + ".part";
    ::unlinkat(ADossier, provisoire.c_str(), 0);
    const int fd = ::openat(ADossier, provisoire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const bool ok = EcrireTout(fd, ALigne + "\n");
    if (::close(fd) == 0 && ok)
        ::renameat(ADossier, provisoire.c_str(), ADossier, NomFinSimulation);
}

// In the child: the rules, the run's folder, /tmp, the confinement, then the
// simulator. Returns only on failure, with the reason.
std::string ExecuterConfine(const Demande& D, const std::string& AAffichage, int AErreurs)
{
    const std::string travail = D.Dossier + "/" + NomDossierTravail;
    const std::string tmp = D.Dossier + "/" + NomDossierTmp;
    const bool isole = AbiLandlock() > 0;
    if (!isole && !D.SansIsolement)
        return "ce système ne permet pas d'isoler le simulateur";
    int regles = -1;
    if (isole) {
        TConfinement c;
        c.Programme = D.Commande[0];
        c.Ecritures = {travail, tmp};
        c.Lectures = {D.Dossier + "/" + NomDossierEntree};
        if (const char* h = std::getenv("HOME"); h && *h == '/')
            c.Maison = h;
        const std::string raison = PreparerConfinement(c, regles);
        if (!raison.empty())
            return "isolement impossible: " + raison;
    }
    // Before /tmp changes: the run's folder and the simulator's file (a link
    // to it) may lie under the shared one; the simulator is executed by the
    // descriptor taken now.
    const int programme = ::open(D.Commande[0].c_str(), O_PATH | O_CLOEXEC);
    if (programme < 0)
        return D.Commande[0] + ": " + std::strerror(errno);
    if (::chdir(travail.c_str()) != 0)
        return std::string("dossier de travail: ") + std::strerror(errno);
    if (isole) {
        const std::string raison = TmpPrive(tmp);
        if (!raison.empty())
            return "pas de dossier temporaire propre au simulateur: " + raison;
        ::setenv("TMPDIR", "/tmp", 1);
        const std::string refus = AppliquerConfinement(regles);
        if (!refus.empty())
            return "isolement impossible: " + refus;
    }
    // The display with its one untrusted authorization, or none at all.
    if (!AAffichage.empty()) {
        ::setenv("DISPLAY", AAffichage.c_str(), 1);
        ::setenv("XAUTHORITY", (isole ? std::string("/tmp/") : tmp + "/").append(NomAutoriteAffichage).c_str(), 1);
    } else {
        ::unsetenv("DISPLAY");
        ::unsetenv("XAUTHORITY");
    }
    // Past the launcher's bound it is stopped; the address space bound, twice
    // as large, holds a growth too fast for the launcher to see.
    if (D.Memoire > 0) {
        const rlim_t espace = static_cast<rlim_t>(D.Memoire) * 2 + (256ULL << 20);
        const rlimit limite{espace, espace};
        ::setrlimit(RLIMIT_AS, &limite);
    }
    if (AErreurs >= 0 && ::dup2(AErreurs, STDERR_FILENO) < 0)
        return std::string("erreurs du simulateur: ") + std::strerror(errno);
    // Whatever the terminal left open stays behind: Landlock judges files
    // when they are opened, not those already open.
    ::syscall(SYS_close_range, 3U, ~0U, CloseRangeCloexec);
    std::vector<char*> arguments;
    for (const std::string& a : D.Commande)
        arguments.push_back(const_cast<char*>(a.c_str()));
    arguments.push_back(nullptr);
    ::syscall(SYS_execveat, programme, "", arguments.data(), environ, AT_EMPTY_PATH);
    return D.Commande[0] + ": " + std::strerror(errno);
}

std::string NomSignal(int ASignal)
{
    const char* nom = ::sigabbrev_np(ASignal);
    return nom ? std::string("SIG") + nom : std::to_string(ASignal);
}

// The terminal window stays open with what was said until the user has
// read it.
void AttendreEntree()
{
    if (!::isatty(STDIN_FILENO))
        return;
    std::fprintf(stderr, "Appuyez sur Entrée pour fermer cette fenêtre.\n");
    int c;
    while ((c = std::getchar()) != EOF && c != '\n') {
    }
}

// A refusal before the simulator starts: said on the terminal, written as
// the run's end where there is a run's folder.
int Refuser(int ADossier, const std::string& ARaison)
{
    std::fprintf(stderr, "qvsimulateur: %s\n", TexteVisible(ARaison).c_str());
    if (ADossier >= 0)
        EcrireFin(ADossier, "refus " + ARaison);
    AttendreEntree();
    return 2;
}

// A file of the run, made by the launcher, which the simulator may not write.
int FichierDuRun(int ADossier, const char* ANom)
{
    return ::openat(ADossier, ANom, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

} // namespace

int main(int argc, char** argv)
{
    Demande D;
    if (!LireDemande(argc, argv, D)) {
        std::fprintf(stderr, "usage: qvsimulateur --dossier DOSSIER [--lire FICHIER]... [--sans-isolement] "
                             "[--memoire MIO] -- SIMULATEUR ARGUMENTS...\n");
        AttendreEntree();
        return 2;
    }
    const int dossier = ::open(D.Dossier.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Held for the whole run: the program's clearing of old runs' folders
    // leaves a folder alone while it is held.
    if (dossier < 0 || ::flock(dossier, LOCK_EX | LOCK_NB) != 0 || !DossierDuRun(dossier, NomDossierTravail)
        || !DossierDuRun(dossier, NomDossierTmp) || !DossierDuRun(dossier, NomDossierEntree))
        return Refuser(-1, D.Dossier + ": dossier d'exécution inutilisable");
    if (D.Memoire == 0)
        D.Memoire = LimiteMemoireParDefaut();
    std::string erreur;
    if (!CopierEntrees(dossier, D, erreur))
        return Refuser(dossier, "copie impossible de " + erreur);
    AffichageBoite affichage;
    {
        const int tmp = ::openat(dossier, NomDossierTmp, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const bool ecran = affichage.Preparer(std::getenv("DISPLAY"), tmp, NomAutoriteAffichage);
        if (tmp >= 0)
            ::close(tmp);
        const int etat = FichierDuRun(dossier, NomAffichageSimulation);
        if (etat >= 0) {
            EcrireTout(etat, (!ecran                 ? "sans " + affichage.Raison()
                              : affichage.Imbrique() ? "imbrique " + affichage.Affichage()
                                                     : "ecran " + affichage.Affichage() + " " + affichage.Raison())
                                 + "\n");
            ::close(etat);
        }
        if (!ecran)
            std::fprintf(stderr, "qvsimulateur: pas de fenêtre de courbes: %s.\n",
                         TexteVisible(affichage.Raison()).c_str());
        else if (!affichage.Imbrique())
            std::fprintf(stderr, "qvsimulateur: les courbes s'ouvrent sur votre affichage, en client restreint "
                                 "(%s).\n", TexteVisible(affichage.Raison()).c_str());
    }
    const int journalErreurs = FichierDuRun(dossier, NomErreursSimulation);
    int tube[2];
    int erreurs[2];
    if (::pipe2(tube, O_CLOEXEC) != 0 || ::pipe2(erreurs, O_CLOEXEC) != 0)
        return Refuser(dossier, std::string("tube impossible: ") + std::strerror(errno));
    const pid_t enfant = ::fork();
    if (enfant < 0)
        return Refuser(dossier, std::string("processus impossible: ") + std::strerror(errno));
    if (enfant == 0) {
        ::close(tube[0]);
        ::close(erreurs[0]);
        const std::string raison = ExecuterConfine(D, affichage.Affichage(), erreurs[1]);
        EcrireTout(tube[1], raison);
        ::_exit(127);
    }
    // The terminal's keys and its closing are the simulator's to handle:
    // this process stays to tell how it ended.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGQUIT, SIG_IGN);
    std::signal(SIGHUP, SIG_IGN);
    // Writing to a terminal closed under it must not end the launcher
    // before it has written the end.
    std::signal(SIGPIPE, SIG_IGN);
    ::close(tube[1]);
    ::close(erreurs[1]);
    std::string refus;
    char tampon[512];
    ssize_t n;
    while ((n = ::read(tube[0], tampon, sizeof tampon)) != 0) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        refus.append(tampon, static_cast<std::size_t>(n));
    }
    ::close(tube[0]);
    const TSurveillance s = SurveillerSimulateur(enfant, erreurs[0], journalErreurs, D.Memoire);
    ::close(erreurs[0]);
    if (journalErreurs >= 0)
        ::close(journalErreurs);
    const int statut = s.Statut;
    const std::string nom = TexteVisible(D.Commande[0].substr(D.Commande[0].rfind('/') + 1));
    std::string fin;
    std::string explication;
    int code = 0;
    if (!refus.empty()) {
        fin = "refus " + refus;
        explication = nom + " n'a pas été lancé: " + TexteVisible(refus) + ".";
        code = 127;
    } else if (s.MemoireDepassee) {
        fin = "memoire " + std::to_string(D.Memoire >> 20);
        explication = nom + " a été arrêté: il dépassait la mémoire permise (" + std::to_string(D.Memoire >> 20)
                      + " Mio).";
        code = 128 + SIGKILL;
    } else if (WIFEXITED(statut)) {
        code = WEXITSTATUS(statut);
        fin = "code " + std::to_string(code);
        if (code != 0)
            explication = nom + " s'est arrêté sur une erreur (code de sortie " + std::to_string(code) + ").";
    } else if (WIFSIGNALED(statut)) {
        code = 128 + WTERMSIG(statut);
        fin = "signal " + std::to_string(WTERMSIG(statut));
        explication = nom + " a été arrêté par le signal " + NomSignal(WTERMSIG(statut)) + ".";
    }
    EcrireFin(dossier, fin);
    // No copy of the authorization, wherever it went, opens the display
    // again.
    affichage.Revoquer();
    if (!explication.empty()) {
        std::fprintf(stderr, "\n%s\n", explication.c_str());
        AttendreEntree();
    }
    ::close(dossier);
    return code;
}
