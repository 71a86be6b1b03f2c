#include "core/platform/confinement.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <elf.h>
#include <climits>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// The system's header may be older than the kernel: the later rights and
// fields, with the kernel's values, used only once the kernel's ABI says it
// knows them.
#ifndef __NR_landlock_create_ruleset
#define __NR_landlock_create_ruleset 444
#endif
#ifndef __NR_landlock_add_rule
#define __NR_landlock_add_rule 445
#endif
#ifndef __NR_landlock_restrict_self
#define __NR_landlock_restrict_self 446
#endif

namespace {

constexpr std::uint64_t DroitRefer = 1ULL << 13;     // ABI 2
constexpr std::uint64_t DroitTronquer = 1ULL << 14;  // ABI 3
constexpr std::uint64_t DroitIoctlDev = 1ULL << 15;  // ABI 5
constexpr std::uint64_t DroitBindTcp = 1ULL << 0;    // ABI 4, network
constexpr std::uint64_t DroitConnectTcp = 1ULL << 1; // ABI 4, network
// ABI 6 scopes abstract unix sockets (bit 0) and signals (bit 1).
constexpr std::uint64_t PorteeSocketsAbstraits = 1ULL << 0;
constexpr std::uint64_t PorteeSignaux = 1ULL << 1;

// The ruleset's attributes as the kernel reads them from ABI 6 on; an older
// kernel is handed only the fields it knows.
struct AttributsRegles {
    std::uint64_t AccesFichiers;
    std::uint64_t AccesReseau;
    std::uint64_t Portee;
};

struct RegleChemin {
    std::uint64_t Permis;
    std::int32_t Parent;
} __attribute__((packed));

constexpr std::uint64_t Lire = LANDLOCK_ACCESS_FS_READ_FILE;
constexpr std::uint64_t LireDossier = LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR;
constexpr std::uint64_t Executer = LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_READ_FILE;
// What a file opened for writing needs besides: truncating it when opened so.
constexpr std::uint64_t Ecrire = LANDLOCK_ACCESS_FS_WRITE_FILE | DroitTronquer;
// Beneath the run's folders: plain files and folders made, written, read,
// renamed and removed; no link, no device, no pipe, no socket.
constexpr std::uint64_t EcrireDossier = LireDossier | Ecrire | LANDLOCK_ACCESS_FS_REMOVE_DIR
                                        | LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_DIR
                                        | LANDLOCK_ACCESS_FS_MAKE_REG | DroitRefer;
// The terminal: read, written, and its modes set.
constexpr std::uint64_t Terminal = Lire | Ecrire | DroitIoctlDev;

std::uint64_t AccesFichiersAbi(int AAbi)
{
    std::uint64_t a = (LANDLOCK_ACCESS_FS_MAKE_SYM << 1) - 1; // ABI 1: execute to make_sym
    if (AAbi >= 2)
        a |= DroitRefer;
    if (AAbi >= 3)
        a |= DroitTronquer;
    if (AAbi >= 5)
        a |= DroitIoctlDev;
    return a;
}

std::string Errno(const char* AAction)
{
    return std::string(AAction) + ": " + std::strerror(errno);
}

bool EstDossier(const std::string& AChemin)
{
    struct stat s {};
    return ::stat(AChemin.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

// The rules of one ruleset being built.
class Regles {
public:
    Regles(int ADescripteur, std::uint64_t AGerees) : fd(ADescripteur), gerees(AGerees) {}

    // Allows APermis on AChemin (beneath it, for a folder). A path that does
    // not exist is allowed nothing; AExige makes that an error.
    bool Permettre(const std::string& AChemin, std::uint64_t APermis, bool AExige)
    {
        const int cible = ::open(AChemin.c_str(), O_PATH | O_CLOEXEC);
        if (cible < 0) {
            if (AExige)
                erreur = Errno(("ouverture de " + AChemin).c_str());
            return !AExige;
        }
        struct stat s {};
        std::uint64_t permis = APermis & gerees;
        // A file takes only the rights of a file.
        if (::fstat(cible, &s) == 0 && !S_ISDIR(s.st_mode))
            permis &= LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_WRITE_FILE
                      | DroitTronquer | DroitIoctlDev;
        const RegleChemin regle{permis, cible};
        const long r = ::syscall(__NR_landlock_add_rule, fd, LANDLOCK_RULE_PATH_BENEATH, &regle, 0);
        const int e = errno;
        ::close(cible);
        if (r != 0) {
            errno = e;
            erreur = Errno(("règle pour " + AChemin).c_str());
            return false;
        }
        return true;
    }

    std::string erreur;

private:
    int fd;
    std::uint64_t gerees;
};

std::string NomTerminal(int AFd)
{
    char nom[PATH_MAX];
    return ::isatty(AFd) && ::ttyname_r(AFd, nom, sizeof nom) == 0 ? std::string(nom) : std::string();
}

// Gives up every capability: those an administrator starting the simulator
// would pass.
bool AbandonnerCapacites()
{
    __user_cap_header_struct entete{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct donnees[_LINUX_CAPABILITY_U32S_3] = {};
    return ::syscall(SYS_capset, &entete, donnees) == 0;
}

} // namespace

int AbiLandlock()
{
    const long abi = ::syscall(__NR_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return abi < 0 ? 0 : static_cast<int>(abi);
}

std::vector<std::string> DossiersDuSimulateur(const std::string& AProgramme)
{
    std::vector<std::string> d;
    char reel[PATH_MAX];
    if (!::realpath(AProgramme.c_str(), reel))
        return d;
    std::string prefixe(reel);
    for (int i = 0; i < 2; ++i) {
        const auto p = prefixe.rfind('/');
        prefixe = p == std::string::npos || p == 0 ? std::string() : prefixe.substr(0, p);
    }
    if (prefixe.empty())
        return d;
    for (const char* s : {"/share/ngspice", "/lib/ngspice", "/lib64/ngspice", "/lib/x86_64-linux-gnu/ngspice",
                          "/lib/aarch64-linux-gnu/ngspice"})
        d.push_back(prefixe + s);
    return d;
}

std::string InterpreteElf(const std::string& AProgramme)
{
    const int fd = ::open(AProgramme.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string interprete;
    unsigned char ident[EI_NIDENT] = {};
    if (::pread(fd, ident, sizeof ident, 0) == static_cast<ssize_t>(sizeof ident)
        && std::memcmp(ident, ELFMAG, SELFMAG) == 0) {
        // The program headers, in the form of the file's class.
        const auto lire = [&](auto entete, auto programme) {
            if (::pread(fd, &entete, sizeof entete, 0) != static_cast<ssize_t>(sizeof entete))
                return;
            for (unsigned i = 0; i < entete.e_phnum && i < 256; ++i) {
                const off_t pos = static_cast<off_t>(entete.e_phoff) + static_cast<off_t>(i) * entete.e_phentsize;
                if (::pread(fd, &programme, sizeof programme, pos) != static_cast<ssize_t>(sizeof programme))
                    return;
                if (programme.p_type != PT_INTERP || programme.p_filesz == 0 || programme.p_filesz > PATH_MAX)
                    continue;
                std::string nom(programme.p_filesz, '\0');
                if (::pread(fd, nom.data(), nom.size(), static_cast<off_t>(programme.p_offset))
                    != static_cast<ssize_t>(nom.size()))
                    return;
                nom.resize(std::strlen(nom.c_str()));
                char reel[PATH_MAX];
                if (::realpath(nom.c_str(), reel))
                    interprete = reel;
                return;
            }
        };
        if (ident[EI_CLASS] == ELFCLASS64)
            lire(Elf64_Ehdr{}, Elf64_Phdr{});
        else if (ident[EI_CLASS] == ELFCLASS32)
            lire(Elf32_Ehdr{}, Elf32_Phdr{});
    }
    ::close(fd);
    return interprete;
}

std::string PreparerConfinement(const TConfinement& C, int& ARegles)
{
    ARegles = -1;
    const int abi = AbiLandlock();
    if (abi < 1)
        return "le noyau n'offre pas Landlock";
    AttributsRegles attributs{AccesFichiersAbi(abi), 0, 0};
    std::size_t taille = sizeof attributs.AccesFichiers;
    if (abi >= 4) {
        // No rule for TCP: neither a port bound nor a connection made.
        attributs.AccesReseau = DroitBindTcp | DroitConnectTcp;
        taille += sizeof attributs.AccesReseau;
    }
    if (abi >= 6) {
        attributs.Portee = PorteeSignaux | (C.SansSocketsAbstraits ? PorteeSocketsAbstraits : 0);
        taille += sizeof attributs.Portee;
    }
    const long fd = ::syscall(__NR_landlock_create_ruleset, &attributs, taille, 0);
    if (fd < 0)
        return Errno("création des règles");
    const int regles = static_cast<int>(fd);
    Regles r(regles, attributs.AccesFichiers);
    bool ok = r.Permettre(C.Programme, Executer, true);
    const std::string interprete = InterpreteElf(C.Programme);
    if (ok && !interprete.empty())
        ok = r.Permettre(interprete, Executer, true);
    // The system's programs, libraries and settings, read only.
    for (const char* d : {"/usr", "/etc", "/lib", "/lib64", "/lib32", "/bin", "/sbin"})
        ok = ok && r.Permettre(d, LireDossier, false);
    for (const std::string& d : DossiersDuSimulateur(C.Programme))
        ok = ok && (!EstDossier(d) || r.Permettre(d, LireDossier, false));
    // ngspice stops at start without the size of the memory, and reads its
    // own as it runs; its threads count the processors.
    for (const char* f : {"/proc/meminfo", "/proc/self/statm", "/proc/stat", "/sys/devices/system/cpu/possible",
                          "/sys/devices/system/cpu/online"})
        ok = ok && r.Permettre(f, Lire, false);
    ok = ok && r.Permettre("/dev/null", Lire | Ecrire, false);
    ok = ok && r.Permettre("/dev/urandom", Lire, false);
    for (int t = 0; t <= 2; ++t) {
        const std::string terminal = NomTerminal(t);
        if (!terminal.empty())
            ok = ok && r.Permettre(terminal, Terminal, false);
    }
    if (!NomTerminal(0).empty())
        ok = ok && r.Permettre("/dev/tty", Terminal, false);
    for (const std::string& d : C.Lectures)
        ok = ok && r.Permettre(d, LireDossier, true);
    for (const std::string& d : C.Ecritures)
        ok = ok && r.Permettre(d, EcrireDossier, true);
    if (!ok) {
        ::close(regles);
        return r.erreur;
    }
    ARegles = regles;
    return {};
}

std::string AppliquerConfinement(int ARegles)
{
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return Errno("no_new_privs");
    const long restreint = ::syscall(__NR_landlock_restrict_self, ARegles, 0);
    const int e = errno;
    ::close(ARegles);
    errno = e;
    if (restreint != 0)
        return Errno("isolement");
    if (!AbandonnerCapacites())
        return Errno("abandon des capacités");
    return {};
}
