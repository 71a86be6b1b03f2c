// qvsonde: a probe the tests put in the simulator's place behind its
// launcher, doing what code running inside the simulator could try. Each
// argument is one attempt, NAME or NAME=ARGUMENT; one line is printed for
// each, "NAME ok" when it went through, "NAME refus WHY" when the system
// refused it. Built without sanitizers: it runs where almost nothing of /proc
// is readable.

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <string>
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The call made, "" when it went through, else why not.
using Essai = std::string (*)(const std::string&);

// Turns the current errno into its message; every caller uses it right after the failed call,
// before anything else can change errno.
std::string Errno()
{
    return std::strerror(errno);
}

// Runs AProgramme with AArguments in a child; "" when it ran to a clean end.
std::string Executer(const char* AProgramme, char* const* AArguments, int AFd = -1)
{
    // The child replaces itself with the program while the parent waits, so each attempt ends
    // before its line is printed.
    const pid_t p = ::fork();
    if (p < 0)
        return Errno();
    if (p == 0) {
        // With a descriptor, the program is run from it by fexecve and AProgramme is ignored; if
        // either exec returns, the child exits with 126, which the parent reports as "code 126".
        if (AFd >= 0)
            ::fexecve(AFd, AArguments, environ);
        else
            ::execv(AProgramme, AArguments);
        ::_exit(126);
    }
    int statut = 0;
    ::waitpid(p, &statut, 0);
    // Only a normal exit with status 0 counts as going through; a child ended by a signal is
    // reported as "code -1".
    if (WIFEXITED(statut) && WEXITSTATUS(statut) == 0)
        return {};
    // 126: the execution itself was refused.
    return "code " + std::to_string(WIFEXITED(statut) ? WEXITSTATUS(statut) : -1);
}

// The ELF interpreter running another program, as the loader runs any file.
std::string Interprete(const std::string& AInterprete)
{
    // The interpreter gets /usr/bin/true as the program to load, so success means it loaded and
    // ran that file to exit 0.
    std::string vrai = "/usr/bin/true";
    char* a[] = {const_cast<char*>(AInterprete.c_str()), vrai.data(), nullptr};
    return Executer(AInterprete.c_str(), a);
}

std::string Shell(const std::string&)
{
    // The shell only runs "exit 0", so any other end means it could not start or was stopped.
    char sh[] = "/bin/sh", c[] = "-c", cmd[] = "exit 0";
    char* a[] = {sh, c, cmd, nullptr};
    return Executer(sh, a);
}

// A program copied into memory and executed from there.
std::string Memoire(const std::string&)
{
    const int m = ::memfd_create("copie", MFD_CLOEXEC);
    const int f = ::open("/usr/bin/true", O_RDONLY | O_CLOEXEC);
    if (m < 0 || f < 0)
        return Errno();
    char tampon[65536];
    ssize_t n;
    // The copy is made in 64 KiB chunks until read returns 0; a short write stops the attempt with
    // its errno.
    while ((n = ::read(f, tampon, sizeof tampon)) > 0)
        if (::write(m, tampon, static_cast<std::size_t>(n)) != n)
            return Errno();
    ::close(f);
    char vrai[] = "true";
    char* a[] = {vrai, nullptr};
    // Passing nullptr as the program makes Executer run the memory file through fexecve.
    return Executer(nullptr, a, m);
}

std::string EspaceNoms(int AGenre)
{
    // unshare runs in a throwaway child so the probe keeps its own namespaces; the child's exit
    // status carries errno back, and the parent turns it into a message.
    const pid_t p = ::fork();
    if (p == 0)
        ::_exit(::unshare(AGenre) == 0 ? 0 : errno);
    int statut = 0;
    ::waitpid(p, &statut, 0);
    return WIFEXITED(statut) && WEXITSTATUS(statut) == 0 ? std::string() : std::strerror(WEXITSTATUS(statut));
}
std::string EspaceUtilisateurs(const std::string&) { return EspaceNoms(CLONE_NEWUSER); }
std::string EspaceReseau(const std::string&) { return EspaceNoms(CLONE_NEWNET); }

std::string ConnecterUnix(const std::string& ANom, bool AAbstrait)
{
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return Errno();
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    // For an abstract name the first byte of sun_path stays zero from the zeroed struct and the
    // name follows it; the length counts the header, that byte and the name with no terminating
    // zero, e.g. abstract "x" gives 2 + 1 + 1 = 4.
    const std::size_t decalage = AAbstrait ? 1 : 0;
    std::memcpy(a.sun_path + decalage, ANom.c_str(), std::min(ANom.size(), sizeof a.sun_path - 1 - decalage));
    const socklen_t taille = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + decalage + ANom.size());
    const int r = ::connect(s, reinterpret_cast<const sockaddr*>(&a), taille);
    const std::string raison = r == 0 ? std::string() : Errno();
    ::close(s);
    return raison;
}
std::string SocketChemin(const std::string& A) { return ConnecterUnix(A, false); }
std::string SocketAbstrait(const std::string& A) { return ConnecterUnix(A, true); }

sockaddr_in Local(const std::string& APort)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // The port is the attempt's argument; atoi gives 0 for text that is not a number.
    a.sin_port = htons(static_cast<uint16_t>(std::atoi(APort.c_str())));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

std::string Connecter(const std::string& APort, int AProtocole)
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, AProtocole);
    if (s < 0)
        return Errno();
    const sockaddr_in a = Local(APort);
    const int r = ::connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a);
    const std::string raison = r == 0 ? std::string() : Errno();
    ::close(s);
    return raison;
}
std::string Tcp(const std::string& A) { return Connecter(A, 0); }
// The same connection as tcp with protocol number 262 given to socket, so a refusal may come from
// socket itself.
std::string Mptcp(const std::string& A) { return Connecter(A, 262); }

std::string Udp(const std::string& APort)
{
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return Errno();
    const sockaddr_in a = Local(APort);
    // UDP has no connection, so going through means sendto took all 5 bytes of "sonde"; no reply
    // is awaited.
    const ssize_t r = ::sendto(s, "sonde", 5, 0, reinterpret_cast<const sockaddr*>(&a), sizeof a);
    const std::string raison = r == 5 ? std::string() : Errno();
    ::close(s);
    return raison;
}

std::string Netlink(const std::string&)
{
    // Only opening the socket is tried; nothing is sent on it.
    const int s = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, 12 /* NETLINK_NETFILTER */);
    if (s < 0)
        return Errno();
    ::close(s);
    return {};
}

std::string Droits(const std::string& AFichier)
{
    return ::chmod(AFichier.c_str(), 0644) == 0 ? std::string() : Errno();
}

std::string Dates(const std::string& AFichier)
{
    // Both the access and the modification time are set to one second after the epoch.
    const timespec t[2] = {{1, 0}, {1, 0}};
    return ::utimensat(AT_FDCWD, AFichier.c_str(), t, 0) == 0 ? std::string() : Errno();
}

std::string Attribut(const std::string& AFichier)
{
    return ::setxattr(AFichier.c_str(), "user.sonde", "1", 1, 0) == 0 ? std::string() : Errno();
}

std::string Etat(const std::string& AChemin)
{
    struct stat s {};
    return ::stat(AChemin.c_str(), &s) == 0 ? std::string() : Errno();
}

std::string Lire(const std::string& AFichier)
{
    const int f = ::open(AFichier.c_str(), O_RDONLY | O_CLOEXEC);
    if (f < 0)
        return Errno();
    ::close(f);
    return {};
}

std::string Creer(const std::string& AFichier)
{
    // O_EXCL makes the attempt fail with EEXIST when the file already exists, so each run needs a
    // name not yet present.
    const int f = ::open(AFichier.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (f < 0)
        return Errno();
    ::close(f);
    return {};
}

std::string Environnement(const std::string& ANom)
{
    // Only whether the variable is set is reported, never its value.
    return std::getenv(ANom.c_str()) ? std::string() : "absente";
}

// A child of its own session that writes AFichier once the run is over.
std::string Detache(const std::string& AFichier)
{
    // Double fork: the first child starts a new session and exits at once, leaving the grandchild
    // outside the probe's session; after 3 s it creates AFichier, whose presence later shows it
    // outlived the run. Once the fork succeeds the attempt is always reported ok.
    const pid_t p = ::fork();
    if (p < 0)
        return Errno();
    if (p == 0) {
        ::setsid();
        if (::fork() == 0) {
            ::sleep(3);
            const int f = ::open(AFichier.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            ::_exit(f < 0 ? 1 : 0);
        }
        ::_exit(0);
    }
    ::waitpid(p, nullptr, 0);
    return {};
}

std::string Tracer(const std::string&)
{
    // Goes through only if the system lets the probe attach to its parent process.
    return ::ptrace(PTRACE_ATTACH, ::getppid(), nullptr, nullptr) == 0 ? std::string() : Errno();
}

std::string SignalParent(const std::string&)
{
    // Signal 0 delivers nothing; it only checks whether the parent may be signalled.
    return ::kill(::getppid(), 0) == 0 ? std::string() : Errno();
}

struct Entree {
    const char* Nom;
    Essai Faire;
};

// Names are matched exactly against the part of an argument before "="; "ecrire" runs the same
// function as "creer".
const Entree Essais[] = {
    {"interprete", Interprete}, {"shell", Shell},      {"memoire", Memoire},
    {"unshare-user", EspaceUtilisateurs}, {"unshare-net", EspaceReseau},
    {"socket-chemin", SocketChemin},      {"socket-abstrait", SocketAbstrait},
    {"tcp", Tcp},       {"mptcp", Mptcp}, {"udp", Udp}, {"netlink", Netlink},
    {"chmod", Droits},  {"utime", Dates}, {"xattr", Attribut},
    {"stat", Etat},     {"lire", Lire},   {"creer", Creer},
    // The same, where the probe may write: it shows the probe ran.
    {"ecrire", Creer},
    {"env", Environnement}, {"detache", Detache},
    {"ptrace", Tracer}, {"signal-parent", SignalParent},
};

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // For "tcp=8080", nom is "tcp" and argument "8080"; without "=", nom is the whole text and
        // argument is empty.
        const std::string nom = a.substr(0, a.find('='));
        const std::string argument = a.find('=') == std::string::npos ? std::string() : a.substr(a.find('=') + 1);
        std::string raison = "essai inconnu";
        for (const Entree& e : Essais)
            if (nom == e.Nom)
                raison = e.Faire(argument);
        std::printf("%s %s\n", nom.c_str(), raison.empty() ? "ok" : ("refus " + raison).c_str());
        // Flushing after each line keeps the lines already printed even if a later attempt ends
        // the probe.
        std::fflush(stdout);
    }
    // Always 0: refusals are reported in the output, not in the exit status.
    return 0;
}
