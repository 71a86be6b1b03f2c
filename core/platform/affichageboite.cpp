#include "core/platform/affichageboite.h"

#include <X11/Xauth.h>
#include <X11/Xlib.h>
#include <X11/extensions/security.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The protocol error of the last request, instead of Xlib's default handler,
// which ends the process.
int ErreurProtocoleX = 0;

int NoterErreurX(Display*, XErrorEvent* AErreur)
{
    ErreurProtocoleX = AErreur->error_code;
    return 0;
}

char NomCookie[] = "MIT-MAGIC-COOKIE-1";

// One entry for any host: inside the box the host's name is another one, and
// an entry of the user's host would no longer be found.
bool EcrireAutorite(int ADossier, const char* ANom, int ANumero, const char* ANomCookie, unsigned short ALongueurNom,
                    char* ADonnees, unsigned short ALongueur)
{
    const int fd = ::openat(ADossier, ANom, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        ::close(fd);
        return false;
    }
    std::string numero = ANumero >= 0 ? std::to_string(ANumero) : std::string();
    // The server's answer holds the name without a terminating zero.
    std::string nomCookie(ANomCookie, ALongueurNom);
    char adresse[] = "";
    Xauth entree{};
    entree.family = FamilyWild;
    entree.address = adresse;
    entree.address_length = 0;
    entree.number = numero.data();
    entree.number_length = static_cast<unsigned short>(numero.size());
    entree.name = nomCookie.data();
    entree.name_length = ALongueurNom;
    entree.data = ADonnees;
    entree.data_length = ALongueur;
    const bool ok = ::XauWriteAuth(f, &entree) == 1;
    return std::fclose(f) == 0 && ok;
}

// Why the server cannot hold the box as an untrusted client: without the
// SECURITY extension it has no such clients; with local connections let in
// by the access list (xhost), a client that shows no cookie at all is
// trusted. Empty when it can.
std::string RaisonSansRestriction(Display* d, const std::string& AAffichage)
{
    int majeure = 0;
    int mineure = 0;
    if (!::XSecurityQueryExtension(d, &majeure, &mineure))
        return "l'affichage « " + AAffichage + " » n'offre pas l'extension SECURITY";
    int n = 0;
    Bool active = False;
    XHostAddress* hotes = ::XListHosts(d, &n, &active);
    if (hotes)
        ::XFree(hotes);
    if (!active || n > 0)
        return "l'affichage « " + AAffichage + " » admet des programmes sans autorisation (liste d'accès)";
    return {};
}

// The absolute path of AProgramme in the absolute folders of the PATH.
std::string ProgrammeDuPath(const char* AProgramme)
{
    const char* path = std::getenv("PATH");
    std::string reste = path ? path : "/usr/bin:/bin";
    while (!reste.empty()) {
        const std::size_t deux = reste.find(':');
        const std::string dossier = reste.substr(0, deux);
        reste = deux == std::string::npos ? std::string() : reste.substr(deux + 1);
        if (dossier.empty() || dossier[0] != '/')
            continue;
        const std::string chemin = dossier + "/" + AProgramme;
        if (::access(chemin.c_str(), X_OK) == 0)
            return chemin;
    }
    return {};
}

} // namespace

int NumeroAffichageLocal(const std::string& ADisplay)
{
    std::string reste = ADisplay;
    if (reste.rfind("unix:", 0) == 0)
        reste.erase(0, 4);
    if (reste.size() < 2 || reste[0] != ':')
        return -1;
    const std::size_t point = reste.find('.');
    const std::string numero = reste.substr(1, point == std::string::npos ? std::string::npos : point - 1);
    if (numero.empty() || numero.size() > 6 || numero.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    if (point != std::string::npos) {
        const std::string ecran = reste.substr(point + 1);
        if (ecran.empty() || ecran.size() > 3 || ecran.find_first_not_of("0123456789") != std::string::npos)
            return -1;
    }
    return std::stoi(numero);
}

AffichageBoite::~AffichageBoite()
{
    Revoquer();
}

bool AffichageBoite::Preparer(const char* ADisplay, int ADossier, const char* ANom)
{
    Revoquer();
    m_affichage.clear();
    if (!ADisplay || !*ADisplay) {
        m_raison = "aucun affichage n'est ouvert (DISPLAY est vide)";
        return false;
    }
    const std::string affichage = ADisplay;
    const int numero = NumeroAffichageLocal(affichage);
    if (numero < 0) {
        m_raison = "l'affichage « " + affichage + " » passe par le réseau, que le simulateur n'a pas";
        return false;
    }
    // A display of its own first: nothing of the user's is in its server,
    // not even the selections, which the SECURITY extension leaves open to
    // untrusted clients.
    if (Imbriquer(ADossier, ANom))
        return true;
    const std::string sansImbrique = m_raison;
    Display* d = ::XOpenDisplay(ADisplay);
    if (!d) {
        m_raison = "l'affichage « " + affichage + " » ne s'ouvre pas";
        return false;
    }
    m_connexion = d;
    const std::string sansRestriction = RaisonSansRestriction(d, affichage);
    if (!sansRestriction.empty()) {
        Revoquer();
        m_raison = sansRestriction + ", et " + sansImbrique;
        return false;
    }
    Xauth* demande = ::XSecurityAllocXauth();
    if (!demande) {
        m_raison = "mémoire insuffisante";
        Revoquer();
        return false;
    }
    demande->name = NomCookie;
    demande->name_length = static_cast<unsigned short>(std::strlen(NomCookie));
    XSecurityAuthorizationAttributes attributs{};
    attributs.trust_level = XSecurityClientUntrusted;
    // No timeout: the simulator may open its window long after its start;
    // the authorization is revoked at the end of the run instead.
    attributs.timeout = 0;
    XErrorHandler avant = ::XSetErrorHandler(NoterErreurX);
    ErreurProtocoleX = 0;
    XSecurityAuthorization id = 0;
    Xauth* reponse = ::XSecurityGenerateAuthorization(d, demande, XSecurityTrustLevel | XSecurityTimeout,
                                                      &attributs, &id);
    ::XSync(d, False);
    ::XSetErrorHandler(avant);
    ::XSecurityFreeXauth(demande);
    if (!reponse || ErreurProtocoleX != 0 || reponse->data_length == 0) {
        if (reponse)
            ::XSecurityFreeXauth(reponse);
        m_raison = "le serveur de l'affichage « " + affichage + " » n'a pas fait d'autorisation restreinte";
        Revoquer();
        return false;
    }
    m_autorisation = id;
    const bool ecrite = EcrireAutorite(ADossier, ANom, numero, reponse->name, reponse->name_length, reponse->data,
                                       reponse->data_length);
    const int erreur = errno;
    ::XSecurityFreeXauth(reponse);
    if (!ecrite) {
        m_raison = std::string("autorisation de l'affichage non écrite: ") + std::strerror(erreur);
        Revoquer();
        return false;
    }
    m_affichage = std::string(":").append(std::to_string(numero));
    // Why the user's display is shared, as an untrusted client.
    m_raison = sansImbrique;
    return true;
}

bool AffichageBoite::Imbriquer(int ADossier, const char* ANom)
{
    const std::string xephyr = ProgrammeDuPath("Xephyr");
    if (xephyr.empty()) {
        m_raison = "Xephyr (paquet xserver-xephyr) n'est pas installé pour ouvrir un affichage à part";
        return false;
    }
    unsigned char cookie[16];
    if (::getrandom(cookie, sizeof cookie, 0) != static_cast<ssize_t>(sizeof cookie)) {
        m_raison = "le cookie d'un affichage à part n'a pas pu être tiré";
        return false;
    }
    char* donnees = reinterpret_cast<char*>(cookie);
    const std::string autoriteXephyr = std::string(ANom) + "-xephyr";
    int tube[2];
    if (!EcrireAutorite(ADossier, autoriteXephyr.c_str(), -1, NomCookie, 18, donnees, sizeof cookie)
        || ::pipe2(tube, O_CLOEXEC) != 0) {
        m_raison = "l'affichage à part n'a pas pu être préparé";
        return false;
    }
    const std::string fichier = "/proc/self/fd/" + std::to_string(ADossier) + "/" + autoriteXephyr;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Its own session: the terminal's signals are the simulator's; it
        // ends with the launcher whatever way the launcher ends.
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int rien = ::open("/dev/null", O_RDWR);
        ::dup2(rien, STDIN_FILENO);
        ::dup2(rien, STDOUT_FILENO);
        ::dup2(rien, STDERR_FILENO);
        ::fcntl(tube[1], F_SETFD, 0);
        // The folder's descriptor too, for the authority file's name.
        ::fcntl(ADossier, F_SETFD, 0);
        const std::string fd = std::to_string(tube[1]);
        std::vector<std::string> mots{xephyr, "-displayfd", fd, "-auth", fichier, "-nolisten", "tcp", "-no-host-grab",
                                      "-screen", "800x600", "-resizeable", "-title",
                                      "Courbes du simulateur (affichage à part)"};
        std::vector<char*> arguments;
        for (std::string& m : mots)
            arguments.push_back(m.data());
        arguments.push_back(nullptr);
        ::execv(xephyr.c_str(), arguments.data());
        ::_exit(127);
    }
    ::close(tube[1]);
    std::string numero;
    // It names its display once it listens.
    for (int attente = 0; pid > 0 && attente < 100 && numero.find('\n') == std::string::npos; ++attente) {
        pollfd p{tube[0], POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char c[16];
            const ssize_t n = ::read(tube[0], c, sizeof c);
            if (n <= 0)
                break;
            numero.append(c, static_cast<std::size_t>(n));
        }
    }
    ::close(tube[0]);
    const std::size_t fin = numero.find('\n');
    numero = fin == std::string::npos ? std::string() : numero.substr(0, fin);
    if (pid > 0)
        m_xephyr = pid;
    if (numero.empty() || numero.size() > 6 || numero.find_first_not_of("0123456789") != std::string::npos
        || !EcrireAutorite(ADossier, ANom, std::stoi(numero), NomCookie, 18, donnees, sizeof cookie)) {
        m_raison = "Xephyr n'a pas ouvert d'affichage à part";
        Revoquer();
        return false;
    }
    m_affichage = std::string(":").append(numero);
    m_raison.clear();
    return true;
}

void AffichageBoite::Revoquer()
{
    if (m_xephyr > 0) {
        ::kill(m_xephyr, SIGTERM);
        int statut = 0;
        pid_t fini = 0;
        for (int i = 0; i < 50 && (fini = ::waitpid(m_xephyr, &statut, WNOHANG)) == 0; ++i)
            ::usleep(100000);
        if (fini == 0) {
            ::kill(m_xephyr, SIGKILL);
            ::waitpid(m_xephyr, &statut, 0);
        }
        m_xephyr = 0;
    }
    auto* d = static_cast<Display*>(m_connexion);
    if (!d)
        return;
    if (m_autorisation != 0) {
        XErrorHandler avant = ::XSetErrorHandler(NoterErreurX);
        ::XSecurityRevokeAuthorization(d, m_autorisation);
        ::XSync(d, False);
        ::XSetErrorHandler(avant);
    }
    ::XCloseDisplay(d);
    m_connexion = nullptr;
    m_autorisation = 0;
}
