/*
 * Builds the bubblewrap command that runs the simulator's launcher in a box, along with the
 * environment and the display that launcher gets. DebutBoite lays the start common to every box:
 * the namespaces, the system's folders read-only, and /dev and /proc. CommandeBoite adds a run's
 * folders, the display socket and the environment, set as --setenv pairs after --clearenv, then
 * "--", the launcher and its inner arguments. CommandeEssaiBoite adds only an empty /tmp and the
 * launcher, to learn whether a box can be made at all. EnvironnementSimulateur makes the
 * "NAME=value" list that TBoite::Environnement carries into CommandeBoite.
 */
#include "core/platform/boitesimulateur.h"

#include "core/platform/affichageboite.h"
#include "core/platform/confinement.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace {

// True only for a regular file the caller may execute; stat follows links, so a link to such a
// file counts too.
bool EstExecutable(const std::string& AChemin)
{
    struct stat s {};
    return ::stat(AChemin.c_str(), &s) == 0 && S_ISREG(s.st_mode) && ::access(AChemin.c_str(), X_OK) == 0;
}

bool SousUsr(const std::string& AChemin)
{
    // rfind at position 0 is a prefix test. Paths under /usr are already seen inside through the
    // read-only /usr bind, so they get no bind of their own.
    return AChemin.rfind("/usr/", 0) == 0;
}

void Ajouter(std::vector<std::string>& AC, std::initializer_list<std::string> AMots)
{
    AC.insert(AC.end(), AMots);
}

// bubblewrap and the namespaces, then the system's folders read-only (the
// merged ones as the links they are), /dev and /proc of the box's own.
std::vector<std::string> DebutBoite(const std::string& ABwrap)
{
    std::vector<std::string> c{ABwrap, "--unshare-all", "--unshare-user", "--disable-userns", "--die-with-parent",
                               "--new-session"};
    Ajouter(c, {"--ro-bind", "/usr", "/usr", "--ro-bind", "/etc", "/etc"});
    for (const char* d : {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"}) {
        char cible[PATH_MAX];
        // readlink writes no terminating zero, so the string is built from the length n. A folder
        // that is a link becomes the same link inside. When n is not positive (not a link, or
        // absent), the folder is bound only if it exists.
        const ssize_t n = ::readlink(d, cible, sizeof cible - 1);
        if (n > 0)
            Ajouter(c, {"--symlink", std::string(cible, static_cast<std::size_t>(n)), d});
        else
            Ajouter(c, {"--ro-bind-try", d, d});
    }
    Ajouter(c, {"--dev", "/dev", "--proc", "/proc"});
    return c;
}

} // namespace

std::string ProgrammeBoite()
{
    for (const char* b : {"/usr/bin/bwrap", "/bin/bwrap"})
        if (EstExecutable(b))
            return b;
    return {};
}

TAffichageBoite AffichageDonneALaBoite(const AffichageBoite& AEcran, const std::string& AMaisonChemin)
{
    TAffichageBoite a;
    const int numero = NumeroAffichageLocal(AEcran.Affichage());
    // On a negative number the empty TAffichageBoite is returned, so the box gets no DISPLAY,
    // socket or authority.
    if (numero < 0)
        return a;
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(numero);
    struct stat s {};
    // The display is given only when its socket exists and really is a socket.
    if (::stat(socket.c_str(), &s) != 0 || !S_ISSOCK(s.st_mode))
        return a;
    a.Affichage = AEcran.Affichage();
    a.Socket = socket;
    a.Autorite = AMaisonChemin + "/" + NomAutoriteAffichage;
    return a;
}

std::vector<std::string> EnvironnementSimulateur(const std::string& ARun, const TAffichageBoite& AAffichage,
                                                 const std::string& ATemporaires)
{
    const std::string maison = ARun + "/" + NomDossierMaison;
    std::vector<std::string> e{"PATH=/usr/local/bin:/usr/bin:/bin", "HOME=" + maison,
                               "XDG_CACHE_HOME=" + maison + "/.cache", "XDG_CONFIG_HOME=" + maison + "/.config"};
    if (ATemporaires.empty()) {
        e.push_back("TMPDIR=/tmp");
    } else {
        e.push_back("TMPDIR=" + ARun + "/" + NomDossierTmp);
        e.push_back("LD_PRELOAD=" + ATemporaires);
    }
    if (!AAffichage.Affichage.empty())
        e.push_back("DISPLAY=" + AAffichage.Affichage);
    if (!AAffichage.Autorite.empty())
        e.push_back("XAUTHORITY=" + AAffichage.Autorite);
    // The locale and the terminal's kind, as the user has them.
    for (char** v = environ; v && *v; ++v) {
        const std::string variable = *v;
        // The name runs up to the first '='.
        const std::string nom = variable.substr(0, variable.find('='));
        // LC_ names pass only when the rest is capitals and underscores, such as LC_ALL or
        // LC_NUMERIC.
        if (nom == "LANG" || nom == "LANGUAGE" || nom == "TERM" || nom == "COLORTERM"
            || (nom.rfind("LC_", 0) == 0 && nom.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_") == std::string::npos))
            e.push_back(variable);
    }
    return e;
}

std::vector<std::string> CommandeBoite(const TBoite& B)
{
    std::vector<std::string> c = DebutBoite(B.Bwrap);
    // The processors ngspice's threads count.
    Ajouter(c, {"--ro-bind-try", "/sys/devices/system/cpu", "/sys/devices/system/cpu"});
    // A /tmp of its own, in the run; then the run's folders over it (the run
    // may lie under the shared /tmp).
    const std::string run = B.Run + "/";
    // Order matters: the new /tmp is bound first and the run's folders over it, so a run lying
    // under the shared /tmp stays visible inside.
    Ajouter(c, {"--bind", run + NomDossierTmp, "/tmp"});
    Ajouter(c, {"--bind", run + NomDossierTravail, run + NomDossierTravail});
    Ajouter(c, {"--bind", run + NomDossierMaison, run + NomDossierMaison});
    Ajouter(c, {"--ro-bind", run + NomDossierEntree, run + NomDossierEntree});
    // The launcher and the program it is given, where they lie outside the
    // system's folders (a build tree, /opt), with the program's own folders.
    for (const std::string& f : {B.Lanceur, B.Programme})
        if (!SousUsr(f))
            Ajouter(c, {"--ro-bind", f, f});
    for (const std::string& d : DossiersDuSimulateur(B.Programme))
        if (!SousUsr(d))
            Ajouter(c, {"--ro-bind-try", d, d});
    // The display: its socket alone, read-only.
    if (!B.Affichage.Socket.empty())
        Ajouter(c, {"--ro-bind", B.Affichage.Socket, B.Affichage.Socket});
    // --clearenv drops what bwrap inherited; only the --setenv pairs after it reach the launcher.
    Ajouter(c, {"--chdir", run + NomDossierTravail, "--clearenv"});
    for (const std::string& v : B.Environnement) {
        const auto egal = v.find('=');
        // Split at the first '=', so a value may itself hold '='.
        Ajouter(c, {"--setenv", v.substr(0, egal), v.substr(egal + 1)});
    }
    // "--" ends bwrap's options; everything after it is the command run inside.
    c.push_back("--");
    c.push_back(B.Lanceur);
    c.insert(c.end(), B.Interieur.begin(), B.Interieur.end());
    return c;
}

std::vector<std::string> CommandeEssaiBoite(const std::string& ABwrap, const std::string& ALanceur,
                                            const std::vector<std::string>& AArguments)
{
    std::vector<std::string> c = DebutBoite(ABwrap);
    // An empty /tmp of its own, as the test has no run folder to give.
    Ajouter(c, {"--tmpfs", "/tmp"});
    if (!SousUsr(ALanceur))
        Ajouter(c, {"--ro-bind", ALanceur, ALanceur});
    Ajouter(c, {"--clearenv", "--", ALanceur});
    c.insert(c.end(), AArguments.begin(), AArguments.end());
    return c;
}
