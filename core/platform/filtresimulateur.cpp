#include "core/platform/filtresimulateur.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <linux/seccomp.h>
#include <linux/sched.h>
#include <seccomp.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The highest number the descriptor of the simulator's file may take: a
// limit of open files this low still leaves the simulator plenty.
constexpr rlim_t PlafondDescripteurs = 4096;

// The namespaces a clone may not make (a time namespace is unshare's alone;
// clone's low byte is the signal sent at the end).
constexpr unsigned long long NouveauxEspaces = CLONE_NEWNS | CLONE_NEWCGROUP | CLONE_NEWUTS | CLONE_NEWIPC
                                               | CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNET;

std::string Echec(const char* AAction, int AErreur)
{
    return std::string(AAction) + ": " + std::strerror(AErreur < 0 ? -AErreur : AErreur);
}

// One filter being built; released in every case.
class Filtre {
public:
    Filtre() : ctx(::seccomp_init(SCMP_ACT_ALLOW)) {}
    ~Filtre()
    {
        if (ctx)
            ::seccomp_release(ctx);
    }
    Filtre(const Filtre&) = delete;
    Filtre& operator=(const Filtre&) = delete;

    bool Pret() const { return ctx != nullptr; }

    // Refuses the call by its name with AErreur under the conditions given.
    template <typename... Conditions>
    void Refuser(const char* AAppel, int AErreur, Conditions... AConditions)
    {
        if (r != 0)
            return;
        const int nr = ::seccomp_syscall_resolve_name(AAppel);
        // A call this architecture lacks cannot be made anyway.
        if (nr == __NR_SCMP_ERROR)
            return;
        r = ::seccomp_rule_add(ctx, SCMP_ACT_ERRNO(static_cast<unsigned>(AErreur)), nr,
                               static_cast<unsigned>(sizeof...(AConditions)), AConditions...);
        if (r != 0)
            appel = AAppel;
    }

    std::string Charger()
    {
        if (r != 0)
            return Echec(("règle de " + appel).c_str(), r);
        // A 32-bit call (int 0x80) or an x32 one would escape the rules.
        r = ::seccomp_attr_set(ctx, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_KILL_PROCESS);
        if (r == 0)
            r = ::seccomp_load(ctx);
        return r == 0 ? std::string() : Echec("chargement du filtre", r);
    }

    scmp_filter_ctx ctx;
    int r = 0;
    std::string appel;
};

void RefuserTout(Filtre& F, int ADescripteur)
{
    // Executions: only the launcher's, by the one descriptor it keeps for it.
    F.Refuser("execve", EPERM);
    F.Refuser("execveat", EPERM, SCMP_A0_64(SCMP_CMP_NE, static_cast<scmp_datum_t>(ADescripteur), 0));
    F.Refuser("execveat", EPERM, SCMP_A4_64(SCMP_CMP_NE, static_cast<scmp_datum_t>(AT_EMPTY_PATH), 0));
    F.Refuser("uselib", EPERM);
    // No namespace of its own: clone3 hides its flags from the filter, the
    // C library then falls back on clone.
    F.Refuser("unshare", EPERM);
    F.Refuser("setns", EPERM);
    F.Refuser("clone3", ENOSYS);
    for (unsigned long long b = 1; b != 0; b <<= 1)
        if (NouveauxEspaces & b)
            F.Refuser("clone", EPERM, SCMP_A0_64(SCMP_CMP_MASKED_EQ, b, b));
    // Other processes, the kernel's own programs and keys, mounts.
    for (const char* appel :
         {"ptrace", "process_vm_readv", "process_vm_writev", "pidfd_getfd", "kcmp", "bpf", "perf_event_open",
          "userfaultfd", "keyctl", "add_key", "request_key", "io_uring_setup", "io_uring_enter",
          "io_uring_register", "mount", "umount2", "pivot_root", "chroot", "open_tree", "move_mount", "fsopen",
          "fsconfig", "fsmount", "fspick", "mount_setattr", "init_module", "finit_module", "delete_module",
          "kexec_load", "kexec_file_load", "acct", "swapon", "swapoff", "reboot", "syslog", "quotactl",
          "quotactl_fd", "name_to_handle_at", "open_by_handle_at", "lookup_dcookie", "personality"})
        F.Refuser(appel, EPERM);
    // Sockets: the display's Unix socket only; no TCP, UDP, MPTCP, netlink.
    F.Refuser("socket", EAFNOSUPPORT, SCMP_A0_64(SCMP_CMP_NE, static_cast<scmp_datum_t>(AF_UNIX), 0));
    F.Refuser("socketpair", EAFNOSUPPORT, SCMP_A0_64(SCMP_CMP_NE, static_cast<scmp_datum_t>(AF_UNIX), 0));
    // Keys pushed into the terminal's input would run in the user's shell.
    for (const unsigned long demande : {static_cast<unsigned long>(TIOCSTI), static_cast<unsigned long>(TIOCLINUX)})
        F.Refuser("ioctl", EPERM, SCMP_A1_64(SCMP_CMP_MASKED_EQ, 0xffffffffULL, demande));
}

} // namespace

std::string FiltreDisponible()
{
    // Asked of the kernel without loading anything: a filter once loaded
    // stays.
    const std::uint32_t action = SECCOMP_RET_ERRNO;
    if (::syscall(SYS_seccomp, SECCOMP_GET_ACTION_AVAIL, 0, &action) == 0)
        return {};
    return "le noyau refuse les filtres d'appels système (seccomp): " + std::string(std::strerror(errno));
}

std::string AppliquerFiltreSimulateur(int AProgramme, int& ADescripteur)
{
    ADescripteur = -1;
    rlimit limite{};
    if (::getrlimit(RLIMIT_NOFILE, &limite) != 0)
        return Echec("limite des descripteurs", errno);
    const rlim_t plafond = limite.rlim_max == RLIM_INFINITY || limite.rlim_max > PlafondDescripteurs
                               ? PlafondDescripteurs
                               : limite.rlim_max;
    if (plafond < 64)
        return "limite des descripteurs trop basse";
    const int numero = static_cast<int>(plafond - 1);
    if (AProgramme != numero && ::dup3(AProgramme, numero, O_CLOEXEC) < 0)
        return Echec("descripteur du programme", errno);
    if (AProgramme != numero)
        ::close(AProgramme);
    // The number stays the last one this process and its children may hold:
    // none can put a file of its own there to execute it.
    limite.rlim_max = static_cast<rlim_t>(numero);
    limite.rlim_cur = std::min(limite.rlim_cur, limite.rlim_max);
    if (::setrlimit(RLIMIT_NOFILE, &limite) != 0)
        return Echec("limite des descripteurs", errno);
    Filtre f;
    if (!f.Pret())
        return "filtre d'appels système indisponible";
    RefuserTout(f, numero);
    const std::string raison = f.Charger();
    if (!raison.empty())
        return raison;
    ADescripteur = numero;
    return {};
}
