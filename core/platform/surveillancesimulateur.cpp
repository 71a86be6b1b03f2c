#include "core/platform/surveillancesimulateur.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The length of the UTF-8 sequence starting at AOctets[i] that is a
// printable character, 0 when it is a control character or no UTF-8.
std::size_t SequenceImprimable(const std::string& AOctets, std::size_t i)
{
    const auto o = [&](std::size_t k) { return static_cast<unsigned char>(AOctets[k]); };
    const unsigned char c = o(i);
    if (c >= 0x20 && c < 0x7f)
        return 1;
    std::size_t n = 0;
    unsigned code = 0;
    if (c >= 0xc2 && c <= 0xdf) {
        n = 2;
        code = c & 0x1fU;
    } else if (c >= 0xe0 && c <= 0xef) {
        n = 3;
        code = c & 0x0fU;
    } else if (c >= 0xf0 && c <= 0xf4) {
        n = 4;
        code = c & 0x07U;
    } else {
        return 0;
    }
    if (i + n > AOctets.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((o(i + k) & 0xc0U) != 0x80)
            return 0;
        code = (code << 6) | (o(i + k) & 0x3fU);
    }
    const bool tropCourt = (n == 3 && code < 0x800) || (n == 4 && code < 0x10000);
    const bool c1 = code >= 0x80 && code < 0xa0;
    // The direction controls reorder what follows them on the line.
    const bool direction = (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069)
                           || code == 0x200e || code == 0x200f || code == 0x61c;
    const bool substitut = code >= 0xd800 && code <= 0xdfff;
    if (tropCourt || c1 || direction || substitut || code > 0x10ffff)
        return 0;
    return n;
}

// A small file of /proc, read whole (at most 64 KiB); empty when it is gone.
std::string LireProc(const std::string& AChemin)
{
    const int fd = ::open(AChemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string texte;
    char tampon[4096];
    ssize_t n;
    while (texte.size() < 65536 && (n = ::read(fd, tampon, sizeof tampon)) != 0) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        texte.append(tampon, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return texte;
}

// The processes APid started, each once (the tasks of one process share
// their children).
void Descendants(pid_t APid, std::vector<pid_t>& AVus)
{
    const std::string taches = "/proc/" + std::to_string(APid) + "/task";
    DIR* d = ::opendir(taches.c_str());
    if (!d)
        return;
    std::vector<pid_t> enfants;
    while (const dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        const std::string liste = LireProc(taches + "/" + e->d_name + "/children");
        const char* p = liste.c_str();
        char* suite = nullptr;
        for (long pid = std::strtol(p, &suite, 10); suite != p; pid = std::strtol(p, &suite, 10)) {
            enfants.push_back(static_cast<pid_t>(pid));
            p = suite;
        }
    }
    ::closedir(d);
    for (const pid_t p : enfants) {
        bool deja = false;
        for (const pid_t v : AVus)
            deja = deja || v == p;
        // Bounded: a tree forking without end is not followed past it.
        if (!deja && AVus.size() < 4096) {
            AVus.push_back(p);
            Descendants(p, AVus);
        }
    }
}

long long MemoireUnProcessus(pid_t APid)
{
    // Its size then its resident pages.
    const std::string statm = LireProc("/proc/" + std::to_string(APid) + "/statm");
    const char* p = statm.c_str();
    char* suite = nullptr;
    std::strtoll(p, &suite, 10);
    if (suite == p)
        return 0;
    p = suite;
    const long long resident = std::strtoll(p, &suite, 10);
    return suite == p ? 0 : resident * ::sysconf(_SC_PAGESIZE);
}

} // namespace

bool EcrireToutFd(int AFd, const char* AOctets, std::size_t ATaille)
{
    std::size_t fait = 0;
    while (fait < ATaille) {
        const ssize_t n = ::write(AFd, AOctets + fait, ATaille - fait);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        fait += static_cast<std::size_t>(n);
    }
    return true;
}

std::string TexteVisible(const std::string& AOctets)
{
    std::string vu;
    for (std::size_t i = 0; i < AOctets.size();) {
        const std::size_t n = SequenceImprimable(AOctets, i);
        if (n > 0) {
            vu.append(AOctets, i, n);
            i += n;
        } else {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(AOctets[i]));
            vu += code;
            ++i;
        }
    }
    return vu;
}

std::string NomCopieEntree(std::size_t ANumero, const std::string& ANom)
{
    constexpr std::size_t Max = 255;
    const std::string prefixe = std::to_string(ANumero) + "-";
    if (prefixe.size() + ANom.size() <= Max)
        return prefixe + ANom;
    // The extension kept whole when it is short; the stem cut before a
    // character's first byte.
    const std::size_t point = ANom.rfind('.');
    std::string fin = point != std::string::npos && ANom.size() - point <= 16 ? ANom.substr(point) : std::string();
    std::size_t garde = Max - prefixe.size() - fin.size();
    while (garde > 0 && (static_cast<unsigned char>(ANom[garde]) & 0xc0U) == 0x80)
        --garde;
    return prefixe + ANom.substr(0, garde) + fin;
}

long long LimiteMemoireParDefaut()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long taille = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || taille <= 0)
        return 4LL << 30;
    return static_cast<long long>(pages) * taille / 2;
}

long long MemoireProcessus(pid_t APid)
{
    std::vector<pid_t> arbre{APid};
    Descendants(APid, arbre);
    long long total = 0;
    for (const pid_t p : arbre)
        total += MemoireUnProcessus(p);
    return total;
}

TSurveillance SurveillerSimulateur(pid_t AEnfant, int AErreurs, int AFichier, long long ALimite)
{
    TSurveillance s;
    const int fin = static_cast<int>(::syscall(SYS_pidfd_open, AEnfant, 0));
    long long ecrits = 0;
    const auto copier = [&](const char* AOctets, ssize_t ATaille) {
        EcrireToutFd(STDERR_FILENO, AOctets, static_cast<std::size_t>(ATaille));
        if (AFichier >= 0 && ecrits < TailleMaxErreursSimulation) {
            const long long garde = std::min<long long>(ATaille, TailleMaxErreursSimulation - ecrits);
            EcrireToutFd(AFichier, AOctets, static_cast<std::size_t>(garde));
            ecrits += garde;
        }
    };
    bool termine = false;
    while (!termine) {
        pollfd attente[2] = {{fin, POLLIN, 0}, {AErreurs, POLLIN, 0}};
        // The memory looked at five times a second: growth in between stays
        // well below what the bound leaves free.
        const int n = ::poll(attente, 2, 200);
        if (n < 0 && errno != EINTR)
            break;
        if (AErreurs >= 0 && (attente[1].revents & (POLLIN | POLLHUP)) != 0) {
            char tampon[4096];
            const ssize_t lus = ::read(AErreurs, tampon, sizeof tampon);
            if (lus > 0) {
                copier(tampon, lus);
            } else if (lus == 0 || errno != EINTR) {
                AErreurs = -1;
            }
        }
        if (ALimite > 0 && !s.MemoireDepassee && MemoireProcessus(AEnfant) > ALimite) {
            s.MemoireDepassee = true;
            // The whole tree: the box's first process takes its own with it.
            std::vector<pid_t> arbre{AEnfant};
            Descendants(AEnfant, arbre);
            for (const pid_t p : arbre)
                ::kill(p, SIGKILL);
        }
        // Its end, once its errors are all read; without a descriptor of
        // the process (an old kernel), at each turn.
        if (fin < 0 || (attente[0].revents & POLLIN) != 0) {
            const pid_t fini = ::waitpid(AEnfant, &s.Statut, fin < 0 ? WNOHANG : 0);
            termine = fini == AEnfant || (fini < 0 && errno != EINTR);
        }
    }
    // What it wrote just before its end.
    if (AErreurs >= 0) {
        ::fcntl(AErreurs, F_SETFL, ::fcntl(AErreurs, F_GETFL) | O_NONBLOCK);
        char tampon[4096];
        ssize_t lus;
        while ((lus = ::read(AErreurs, tampon, sizeof tampon)) > 0)
            copier(tampon, lus);
    }
    if (fin >= 0)
        ::close(fin);
    return s;
}
