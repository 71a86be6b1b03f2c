// qvsimulateur: starts the simulator in its box and tells the program how it
// ended.
//
//   qvsimulateur --dossier RUN [--lire FILE]... [--sans-isolement] [--memoire MIO] -- PROGRAM ARGUMENTS...
//   qvsimulateur --murs
//
// RUN is a folder of the program's own, made for this run alone: the
// simulator works in RUN/travail, its home is RUN/maison (a copy of the
// user's ~/.spiceinit, its display's one cookie), its /tmp is RUN/tmp, the
// walls that hold are written to RUN/murs once made and the end of the run
// to RUN/fin, neither of which the simulator may write. FILE: a file the
// simulator reads (the circuit, its commands): it reads a copy made in
// RUN/entree, each argument naming the file being changed to name the copy.
//
// The box has three walls: bubblewrap's namespaces and mounts
// (boitesimulateur.h), then, inside it, Landlock (confinement.h) and a filter
// of system calls (filtresimulateur.h) that this launcher applies to itself
// just before it executes PROGRAM, whatever program that is. Where the
// system cannot make them all, PROGRAM is not started unless the user agreed
// to fewer walls (--sans-isolement), and then runs with those it has.
// --murs tells which walls this system can make, one line each.
//
// The display the box gets is one of its own (Xephyr), else an untrusted
// authorization of the user's, ended or revoked with the run
// (affichageboite.h). MIO: the bound of the simulator's memory, in mebibytes
// (half the machine's by default); past it the run is stopped and its end
// says so. The simulator's standard error is relayed to the terminal and
// copied to RUN/erreurs, its standard input and output stay the terminal's.
// Run in a terminal window: when the simulator fails or is refused, the
// window stays open with the reason until the user presses Entrée.

#include "core/platform/affichageboite.h"
#include "core/platform/boitesimulateur.h"
#include "core/platform/confinement.h"
#include "core/platform/filtresimulateur.h"
#include "core/platform/surveillancesimulateur.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// close_range(2)'s flag (kernel 5.11): the descriptors close at the execution.
constexpr unsigned CloseRangeCloexec = 1U << 2;

// The launcher's own modes, run inside the box.
constexpr const char* ModeInterieur = "--interieur";
constexpr const char* ModeEssai = "--essai";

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
    return EcrireToutFd(AFd, ATexte.data(), ATexte.size());
}

std::string LireTout(int AFd)
{
    std::string texte;
    char tampon[512];
    ssize_t n;
    while ((n = ::read(AFd, tampon, sizeof tampon)) != 0) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        texte.append(tampon, static_cast<std::size_t>(n));
    }
    return texte;
}

std::string SansFinDeLigne(std::string ATexte)
{
    while (!ATexte.empty() && (ATexte.back() == '\n' || ATexte.back() == ' '))
        ATexte.pop_back();
    const auto ligne = ATexte.rfind('\n');
    return ligne == std::string::npos ? ATexte : ATexte.substr(ligne + 1);
}

std::string CheminReel(const std::string& AChemin)
{
    char reel[PATH_MAX];
    return ::realpath(AChemin.c_str(), reel) ? std::string(reel) : std::string();
}

// The library loaded into the simulator where it has no /tmp of its own,
// beside the launcher.
std::string BibliothequeTemporaires(const std::string& ALanceur)
{
    return ALanceur.substr(0, ALanceur.rfind('/') + 1) + "libqvtemporaires.so";
}

std::vector<char*> Arguments(const std::vector<std::string>& AMots)
{
    std::vector<char*> a;
    for (const std::string& m : AMots)
        a.push_back(const_cast<char*>(m.c_str()));
    a.push_back(nullptr);
    return a;
}

// ---------------------------------------------------------------------------
// The run's folder.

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

// The simulator's home: the user's own settings copied (the real home stays
// out of the box), a folder for its hardcopies ($HOME/tmp) and fontconfig's
// cache. The descriptor of the home, or -1.
int PreparerMaison(int ADossier)
{
    if (!DossierDuRun(ADossier, NomDossierMaison))
        return -1;
    const int maison = ::openat(ADossier, NomDossierMaison, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (maison < 0)
        return -1;
    if (const char* h = std::getenv("HOME"); h && *h == '/') {
        struct stat s {};
        const std::string init = std::string(h) + "/.spiceinit";
        if (::stat(init.c_str(), &s) == 0 && S_ISREG(s.st_mode))
            Copier(init, maison, ".spiceinit");
    }
    ::mkdirat(maison, "tmp", 0700);
    ::mkdirat(maison, ".cache", 0700);
    return maison;
}

// A line of the run (the walls, the end), written whole under its name: the
// program reads either nothing or the complete line.
void EcrireLigneRun(int ADossier, const char* ANom, const std::string& ALigne)
{
    const std::string provisoire = std::string(ANom) + ".part";
    ::unlinkat(ADossier, provisoire.c_str(), 0);
    const int fd = ::openat(ADossier, provisoire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const bool ok = EcrireTout(fd, ALigne + "\n");
    if (::close(fd) == 0 && ok)
        ::renameat(ADossier, provisoire.c_str(), ADossier, ANom);
}

// ---------------------------------------------------------------------------
// The walls this system can make.

// Runs ACommande with its errors read; empty when it ended well, else the
// last line it wrote (or how it ended).
std::string EssayerCommande(const std::vector<std::string>& ACommande)
{
    int tube[2];
    if (::pipe2(tube, O_CLOEXEC) != 0)
        return std::strerror(errno);
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        ::dup2(tube[1], STDERR_FILENO);
        const int nul = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        if (nul >= 0) {
            ::dup2(nul, STDIN_FILENO);
            ::dup2(nul, STDOUT_FILENO);
        }
        std::vector<char*> a = Arguments(ACommande);
        ::execv(a[0], a.data());
        ::_exit(127);
    }
    ::close(tube[1]);
    const std::string erreurs = enfant < 0 ? std::string() : LireTout(tube[0]);
    ::close(tube[0]);
    if (enfant < 0)
        return std::strerror(errno);
    int statut = 0;
    while (::waitpid(enfant, &statut, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(statut) && WEXITSTATUS(statut) == 0)
        return {};
    const std::string derniere = SansFinDeLigne(erreurs);
    return derniere.empty() ? "code " + std::to_string(WIFEXITED(statut) ? WEXITSTATUS(statut) : -1) : derniere;
}

struct Murs {
    std::string Bwrap;
    std::string RaisonBoite;   // empty when the box can be made
    int Landlock = 0;
    std::string RaisonFiltre;  // empty when the filter can be loaded
    bool Boite() const { return !Bwrap.empty() && RaisonBoite.empty(); }
    bool Complets() const { return Boite() && Landlock > 0 && RaisonFiltre.empty(); }
};

Murs MursDuSysteme(const std::string& ALanceur)
{
    Murs m;
    m.Bwrap = ProgrammeBoite();
    if (m.Bwrap.empty())
        m.RaisonBoite = "bubblewrap (bwrap) n'est pas installé";
    else
        m.RaisonBoite = EssayerCommande(CommandeEssaiBoite(m.Bwrap, ALanceur, {ModeEssai}));
    m.Landlock = AbiLandlock();
    m.RaisonFiltre = FiltreDisponible();
    return m;
}

// --murs: one line for each wall, "oui" or "non" and why.
int AfficherMurs(const std::string& ALanceur)
{
    const Murs m = MursDuSysteme(ALanceur);
    std::printf("boite %s\n", m.Boite() ? "oui" : ("non " + m.RaisonBoite).c_str());
    if (m.Landlock > 0)
        std::printf("landlock %d\n", m.Landlock);
    else
        std::printf("landlock non le noyau n'offre pas Landlock\n");
    std::printf("filtre %s\n", m.RaisonFiltre.empty() ? "oui" : ("non " + m.RaisonFiltre).c_str());
    return 0;
}

// ---------------------------------------------------------------------------
// Inside the box (or in the launcher's child where there is none): the last
// walls, then the program.

struct DemandeInterieure {
    std::string Dossier;
    std::string Programme;   // the file executed, its real path
    int Tube = -1;           // the report to the launcher outside
    long long Memoire = 0;   // the bound of its memory, in bytes
    bool Boite = false;
    bool SansIsolement = false;
    std::vector<std::string> Commande;
};

bool LireDemandeInterieure(int argc, char** argv, DemandeInterieure& D)
{
    int i = 2;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a == "--boite")
            D.Boite = true;
        else if (a == "--sans-isolement")
            D.SansIsolement = true;
        else if (a == "--dossier" && i + 1 < argc)
            D.Dossier = argv[++i];
        else if (a == "--programme" && i + 1 < argc)
            D.Programme = argv[++i];
        else if (a == "--tube" && i + 1 < argc)
            D.Tube = std::atoi(argv[++i]);
        else if (a == "--memoire" && i + 1 < argc)
            D.Memoire = std::atoll(argv[++i]);
        else
            return false;
    }
    for (; i < argc; ++i)
        D.Commande.emplace_back(argv[i]);
    return !D.Dossier.empty() && !D.Programme.empty() && D.Tube > 2 && !D.Commande.empty();
}

// Landlock and the filter, then the program. Returns only on failure, with
// the reason; the walls made are reported just before the execution.
std::string ExecuterDansLaBoite(const DemandeInterieure& D)
{
    const std::string run = D.Dossier + "/";
    const int abi = AbiLandlock();
    if (abi == 0 && !D.SansIsolement)
        return "le noyau n'offre pas Landlock";
    int regles = -1;
    if (abi > 0) {
        TConfinement c;
        c.Programme = D.Programme;
        c.Ecritures = {run + NomDossierTravail, run + NomDossierMaison, D.Boite ? "/tmp" : run + NomDossierTmp};
        c.Lectures = {run + NomDossierEntree};
        c.SansSocketsAbstraits = D.Boite;
        if (!D.Boite)
            c.Lectures.push_back(BibliothequeTemporaires(CheminReel("/proc/self/exe")));
        const std::string raison = PreparerConfinement(c, regles);
        if (!raison.empty())
            return "isolement impossible: " + raison;
    }
    const int programme = ::open(D.Programme.c_str(), O_PATH | O_CLOEXEC);
    if (programme < 0)
        return D.Programme + ": " + std::strerror(errno);
    if (::chdir((run + NomDossierTravail).c_str()) != 0)
        return std::string("dossier de travail: ") + std::strerror(errno);
    if (abi > 0) {
        const std::string refus = AppliquerConfinement(regles);
        if (!refus.empty())
            return "isolement impossible: " + refus;
    }
    // Whatever the terminal left open stays behind: Landlock judges files
    // when they are opened, not those already open.
    ::syscall(SYS_close_range, 3U, ~0U, CloseRangeCloexec);
    int descripteur = programme;
    const std::string filtre = FiltreDisponible();
    if (filtre.empty()) {
        const std::string refus = AppliquerFiltreSimulateur(programme, descripteur);
        if (!refus.empty())
            return "filtre impossible: " + refus;
    } else if (!D.SansIsolement) {
        return filtre;
    }
    std::string murs = "murs";
    if (D.Boite)
        murs += " boite";
    if (abi > 0)
        murs += " landlock " + std::to_string(abi);
    if (filtre.empty())
        murs += " filtre";
    EcrireTout(D.Tube, murs + "\n");
    std::vector<char*> arguments = Arguments(D.Commande);
    // Past the launcher's bound the program is stopped from outside; the
    // bound of its address space, twice as large, holds a growth too fast
    // for the launcher to see. Set last: nothing of the launcher's own
    // allocates after it.
    if (D.Memoire > 0) {
        const rlim_t espace = static_cast<rlim_t>(D.Memoire) * 2 + (256ULL << 20);
        const rlimit limite{espace, espace};
        ::setrlimit(RLIMIT_AS, &limite);
    }
    ::syscall(SYS_execveat, descripteur, "", arguments.data(), environ, AT_EMPTY_PATH);
    return D.Commande[0] + ": " + std::strerror(errno);
}

int Interieur(int argc, char** argv)
{
    DemandeInterieure D;
    if (!LireDemandeInterieure(argc, argv, D))
        return 2;
    ::fcntl(D.Tube, F_SETFD, FD_CLOEXEC);
    const std::string raison = ExecuterDansLaBoite(D);
    EcrireTout(D.Tube, "refus " + raison + "\n");
    return 127;
}

// ---------------------------------------------------------------------------
// Outside: the run's folder, the box, the end.

// Every process the run left behind ends with it, where no namespace of
// processes ends them: the launcher adopts them (a subreaper) and kills them.
void TerminerDescendants()
{
    const std::string enfants = "/proc/self/task/" + std::to_string(::getpid()) + "/children";
    for (int tour = 0; tour < 1000; ++tour) {
        bool reste = false;
        if (FILE* f = std::fopen(enfants.c_str(), "re")) {
            long pid = 0;
            while (std::fscanf(f, "%ld", &pid) == 1) {
                ::kill(static_cast<pid_t>(pid), SIGKILL);
                reste = true;
            }
            std::fclose(f);
        }
        while (::waitpid(-1, nullptr, WNOHANG) > 0)
            reste = true;
        if (!reste)
            return;
        ::usleep(1000);
    }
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
        EcrireLigneRun(ADossier, NomFinSimulation, "refus " + ARaison);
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
    const std::string lanceur = CheminReel("/proc/self/exe");
    if (argc >= 2 && std::strcmp(argv[1], ModeInterieur) == 0)
        return Interieur(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], ModeEssai) == 0)
        return 0;
    if (argc == 2 && std::strcmp(argv[1], "--murs") == 0)
        return AfficherMurs(lanceur);
    Demande D;
    if (!LireDemande(argc, argv, D)) {
        std::fprintf(stderr, "usage: qvsimulateur --dossier DOSSIER [--lire FICHIER]... [--sans-isolement] "
                             "[--memoire MIO] -- SIMULATEUR ARGUMENTS...\n       qvsimulateur --murs\n");
        AttendreEntree();
        return 2;
    }
    const int dossier = ::open(D.Dossier.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Held for the whole run: the program's clearing of old runs' folders
    // leaves a folder alone while it is held.
    if (dossier < 0 || ::flock(dossier, LOCK_EX | LOCK_NB) != 0 || !DossierDuRun(dossier, NomDossierTravail)
        || !DossierDuRun(dossier, NomDossierTmp) || !DossierDuRun(dossier, NomDossierEntree))
        return Refuser(-1, D.Dossier + ": dossier d'exécution inutilisable");
    const int maison = PreparerMaison(dossier);
    if (maison < 0)
        return Refuser(-1, D.Dossier + ": dossier d'exécution inutilisable");
    if (D.Memoire == 0)
        D.Memoire = LimiteMemoireParDefaut();
    std::string erreur;
    if (!CopierEntrees(dossier, D, erreur))
        return Refuser(dossier, "copie impossible de " + erreur);
    // The display given to the box: one of its own, or an untrusted
    // authorization of the user's, its one cookie in the box's home.
    AffichageBoite ecran;
    const bool avecEcran = ecran.Preparer(std::getenv("DISPLAY"), maison, NomAutoriteAffichage);
    ::close(maison);
    const TAffichageBoite affichage = AffichageDonneALaBoite(ecran, D.Dossier + "/" + NomDossierMaison);
    {
        const std::string raison = !avecEcran || !affichage.Affichage.empty()
                                       ? ecran.Raison()
                                       : "le socket de l'affichage « " + ecran.Affichage() + " » est introuvable";
        const int etat = FichierDuRun(dossier, NomAffichageSimulation);
        if (etat >= 0) {
            EcrireTout(etat, (affichage.Affichage.empty() ? "sans " + raison
                              : ecran.Imbrique()          ? "imbrique " + affichage.Affichage
                                                          : "ecran " + affichage.Affichage + " " + raison)
                                 + "\n");
            ::close(etat);
        }
        if (affichage.Affichage.empty())
            std::fprintf(stderr, "qvsimulateur: pas de fenêtre de courbes: %s.\n", TexteVisible(raison).c_str());
        else if (!ecran.Imbrique())
            std::fprintf(stderr, "qvsimulateur: les courbes s'ouvrent sur votre affichage, en client restreint "
                                 "(%s).\n", TexteVisible(raison).c_str());
    }
    const int journalErreurs = FichierDuRun(dossier, NomErreursSimulation);
    int erreurs[2] = {-1, -1};

    const Murs murs = MursDuSysteme(lanceur);
    const std::vector<std::string> environnement =
        EnvironnementSimulateur(D.Dossier, affichage, murs.Boite() ? std::string() : BibliothequeTemporaires(lanceur));
    const std::string programme = CheminReel(D.Commande[0]);
    std::string refus;
    if (programme.empty())
        refus = D.Commande[0] + ": " + std::strerror(errno);
    else if (!murs.Boite() && !D.SansIsolement)
        refus = "la boîte du simulateur ne peut être faite: " + murs.RaisonBoite;
    int tube[2];
    if (refus.empty() && (::pipe2(tube, O_CLOEXEC) != 0 || ::pipe2(erreurs, O_CLOEXEC) != 0))
        refus = std::string("tube: ") + std::strerror(errno);
    pid_t enfant = -1;
    if (refus.empty()) {
        std::vector<std::string> interieur{ModeInterieur, "--dossier", D.Dossier, "--programme", programme,
                                           "--tube", std::to_string(tube[1]), "--memoire",
                                           std::to_string(D.Memoire)};
        if (D.SansIsolement)
            interieur.push_back("--sans-isolement");
        if (murs.Boite())
            interieur.push_back("--boite");
        interieur.push_back("--");
        interieur.insert(interieur.end(), D.Commande.begin(), D.Commande.end());
        std::vector<std::string> commande;
        if (murs.Boite()) {
            TBoite b;
            b.Bwrap = murs.Bwrap;
            b.Run = D.Dossier;
            b.Lanceur = lanceur;
            b.Interieur = interieur;
            b.Programme = programme;
            b.Environnement = environnement;
            b.Affichage = affichage;
            commande = CommandeBoite(b);
        } else {
            commande = interieur;
            commande.insert(commande.begin(), lanceur);
        }
        ::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);
        enfant = ::fork();
        if (enfant < 0)
            refus = std::string("fork: ") + std::strerror(errno);
        if (enfant == 0) {
            ::close(tube[0]);
            ::close(erreurs[0]);
            ::fcntl(tube[1], F_SETFD, 0);
            // Its errors to the launcher, which relays and keeps them.
            ::dup2(erreurs[1], STDERR_FILENO);
            // Without the box, the environment is cleared here.
            if (!murs.Boite()) {
                ::clearenv();
                for (const std::string& v : environnement)
                    ::putenv(const_cast<char*>(v.c_str()));
            }
            std::vector<char*> a = Arguments(commande);
            ::execve(a[0], a.data(), environ);
            ::_exit(127);
        }
        ::close(tube[1]);
        ::close(erreurs[1]);
    }
    // The terminal's keys and its closing are the simulator's to handle:
    // this process stays to tell how it ended.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGQUIT, SIG_IGN);
    std::signal(SIGHUP, SIG_IGN);
    // Writing to a terminal closed under it must not end the launcher
    // before it has written the end.
    std::signal(SIGPIPE, SIG_IGN);
    int statut = 0;
    bool demarre = false;
    bool memoireDepassee = false;
    if (enfant > 0) {
        // The walls, once made, then either a refusal or nothing until the end.
        std::string rapport;
        char tampon[512];
        ssize_t n;
        while ((n = ::read(tube[0], tampon, sizeof tampon)) != 0) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            rapport.append(tampon, static_cast<std::size_t>(n));
            const auto ligne = rapport.find('\n');
            if (!demarre && ligne != std::string::npos && rapport.rfind("murs", 0) == 0) {
                EcrireLigneRun(dossier, NomMursSimulation, rapport.substr(0, ligne));
                rapport.erase(0, ligne + 1);
                demarre = true;
            }
        }
        ::close(tube[0]);
        if (rapport.rfind("refus ", 0) == 0)
            refus = SansFinDeLigne(rapport.substr(6));
        const TSurveillance s = SurveillerSimulateur(enfant, erreurs[0], journalErreurs, D.Memoire);
        statut = s.Statut;
        memoireDepassee = s.MemoireDepassee;
        ::close(erreurs[0]);
        // No copy of the cookie, wherever it went, opens a display again.
        ecran.Revoquer();
        TerminerDescendants();
        if (!demarre && refus.empty())
            refus = "la boîte du simulateur n'a pu être faite";
    }
    if (journalErreurs >= 0)
        ::close(journalErreurs);
    const std::string nom = TexteVisible(D.Commande[0].substr(D.Commande[0].rfind('/') + 1));
    std::string fin;
    std::string explication;
    int code = 0;
    if (!refus.empty()) {
        fin = "refus " + refus;
        explication = nom + " n'a pas été lancé: " + TexteVisible(refus) + ".";
        code = 127;
    } else if (memoireDepassee) {
        fin = "memoire " + std::to_string(D.Memoire >> 20);
        explication = nom + " a été arrêté: il dépassait la mémoire permise (" + std::to_string(D.Memoire >> 20)
                      + " Mio).";
        code = 128 + SIGKILL;
    } else if (WIFEXITED(statut) && murs.Boite() && WEXITSTATUS(statut) > 128 && WEXITSTATUS(statut) < 128 + NSIG) {
        // bubblewrap tells a signal as a shell does.
        code = WEXITSTATUS(statut);
        fin = "signal " + std::to_string(code - 128);
        explication = nom + " a été arrêté par le signal " + NomSignal(code - 128) + ".";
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
    EcrireLigneRun(dossier, NomFinSimulation, fin);
    ecran.Revoquer();
    if (!explication.empty()) {
        std::fprintf(stderr, "\n%s\n", explication.c_str());
        AttendreEntree();
    }
    ::close(dossier);
    return code;
}
