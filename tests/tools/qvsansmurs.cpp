// qvsansmurs: runs a program as on a system that lacks some of the
// simulator's walls, by a seccomp filter of its own that makes their calls
// fail as such a system does, then executes the program (the launcher).
//
//   qvsansmurs [--sans-landlock] [--sans-espaces] [--sans-montages] [--sans-filtre] -- PROGRAM ARGS...
//
// --sans-landlock: a kernel without Landlock. --sans-espaces: user
// namespaces refused. --sans-montages: namespaces allowed but without the
// right to mount in them, as recent desktops' AppArmor does.
// --sans-filtre: no seccomp filter can be loaded after this one.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <linux/sched.h>
#include <seccomp.h>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    bool landlock = false, espaces = false, montages = false, filtre = false;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string a = argv[i];
        if (a == "--sans-landlock")
            landlock = true;
        else if (a == "--sans-espaces")
            espaces = true;
        else if (a == "--sans-montages")
            montages = true;
        else if (a == "--sans-filtre")
            filtre = true;
        else {
            std::fprintf(stderr, "qvsansmurs: option inconnue: %s\n", argv[i]);
            return 2;
        }
    }
    if (i + 1 >= argc) {
        std::fprintf(stderr, "usage: qvsansmurs [--sans-landlock] [--sans-espaces] [--sans-montages] "
                             "[--sans-filtre] -- PROGRAMME ARGUMENTS...\n");
        return 2;
    }
    scmp_filter_ctx f = ::seccomp_init(SCMP_ACT_ALLOW);
    int r = f ? 0 : -ENOMEM;
    const auto refuser = [&](const char* AAppel, int AErreur, unsigned ANombre = 0, scmp_arg_cmp ACondition = SCMP_A0_64(SCMP_CMP_EQ, 0, 0)) {
        if (r == 0)
            r = ANombre ? ::seccomp_rule_add(f, SCMP_ACT_ERRNO(AErreur), ::seccomp_syscall_resolve_name(AAppel), 1,
                                             ACondition)
                        : ::seccomp_rule_add(f, SCMP_ACT_ERRNO(AErreur), ::seccomp_syscall_resolve_name(AAppel), 0);
    };
    if (landlock)
        for (const char* a : {"landlock_create_ruleset", "landlock_add_rule", "landlock_restrict_self"})
            refuser(a, ENOSYS);
    if (espaces) {
        refuser("unshare", EPERM, 1, SCMP_A0_64(SCMP_CMP_MASKED_EQ, CLONE_NEWUSER, CLONE_NEWUSER));
        refuser("clone", EPERM, 1, SCMP_A0_64(SCMP_CMP_MASKED_EQ, CLONE_NEWUSER, CLONE_NEWUSER));
        refuser("clone3", ENOSYS);
    }
    if (montages)
        for (const char* a : {"mount", "mount_setattr", "pivot_root", "open_tree", "move_mount", "fsopen"})
            refuser(a, EPERM);
    if (filtre) {
        refuser("seccomp", EINVAL);
        refuser("prctl", EINVAL, 1, SCMP_A0_64(SCMP_CMP_EQ, PR_SET_SECCOMP, 0));
    }
    if (r == 0)
        r = ::seccomp_load(f);
    if (f)
        ::seccomp_release(f);
    if (r != 0) {
        std::fprintf(stderr, "qvsansmurs: filtre impossible: %s\n", std::strerror(-r));
        return 2;
    }
    ::execv(argv[i + 1], argv + i + 1);
    std::fprintf(stderr, "qvsansmurs: %s: %s\n", argv[i + 1], std::strerror(errno));
    return 127;
}
