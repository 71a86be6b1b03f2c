// Reading files from the disk: the bound on their size, the reasons of a
// failure in French, whole reads and read-only mappings.

#include "core/platform/textfile.h"

#include "core/platform/textesbibliotheques.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <cstdint>
#include <utility>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString MessageLecture(const QString& chemin, const QString& raison)
{
    return QStringLiteral("Impossible de lire le fichier \"%1\" : %2").arg(chemin, raison);
}

} // namespace

// The system speaks the language of its installation, often English: the
// reason is told in French from its code.
QString RaisonSysteme(int code)
{
    return TexteErreurSysteme(code);
}

namespace {

// A test's bound, 0 for the machine's.
std::atomic<qint64> BorneImposee{0};

qint64 MemoirePhysique()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long page = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || page <= 0)
        return 0;
    return static_cast<qint64>(pages) * page;
}

} // namespace

qint64 TailleFichierMaxPour(qint64 memoirePhysique)
{
    return std::max(TailleFichierMaxPlancher, memoirePhysique / 2);
}

qint64 TailleFichierMax()
{
    if (const qint64 imposee = BorneImposee.load(std::memory_order_relaxed); imposee > 0)
        return imposee;
    static const qint64 machine = TailleFichierMaxPour(MemoirePhysique());
    return machine;
}

void ImposerTailleFichierMax(qint64 borne)
{
    BorneImposee.store(std::max<qint64>(borne, 0), std::memory_order_relaxed);
}

namespace {

// Reads a regular file up to `borne` bytes; beyond it, the file is refused when
// `refuserPlus`, else only its start is read. With `carte`, a file of at least
// `seuil` bytes is mapped read-only instead, when it can be: *carte and *taille
// then give the mapping, and `octets` stays empty.
bool LireFichierOrdinaire(const QString& chemin, QByteArray& octets, QString* erreur, qint64 borne, bool refuserPlus,
                          void** carte = nullptr, qsizetype* taille = nullptr, qint64 seuil = 0,
                          int* descripteur = nullptr, bool suivreLien = true)
{
    octets.clear();
    const auto echec = [&](const QString& raison) {
        octets.clear();
        if (erreur)
            *erreur = MessageLecture(chemin, raison);
        return false;
    };
    // Opened without blocking, then checked: a FIFO would otherwise hang the
    // open itself, and a check before the open could be raced.
    const int fd = ::open(QFile::encodeName(chemin).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | (suivreLien ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return echec(!suivreLien && errno == ELOOP ? QStringLiteral("c'est un lien") : RaisonSysteme(errno));
    struct Fermeture {
        int fd;
        ~Fermeture() { ::close(fd); }
    } fermeture{fd};
    struct stat etat {};
    if (::fstat(fd, &etat) != 0)
        return echec(RaisonSysteme(errno));
    if (S_ISDIR(etat.st_mode))
        return echec(QStringLiteral("c'est un dossier"));
    if (!S_ISREG(etat.st_mode))
        return echec(QStringLiteral("ce n'est pas un fichier ordinaire"));
    const QString tropGrand = QStringLiteral("il dépasse la taille permise (%1 Mo)").arg(borne / (1024 * 1024));
    if (refuserPlus && etat.st_size > borne)
        return echec(tropGrand);
    if (carte && etat.st_size >= seuil && etat.st_size > 0) {
        void* c = ::mmap(nullptr, static_cast<size_t>(etat.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (c != MAP_FAILED) {
            // Read ahead, and pages let go behind the reader (OctetsFichier::Relacher).
            ::madvise(c, static_cast<size_t>(etat.st_size), MADV_SEQUENTIAL);
            if (descripteur)
                *descripteur = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
            *carte = c;
            *taille = static_cast<qsizetype>(etat.st_size);
            return true;
        }
        // A file system that cannot map: read as any other.
    }
    const int drapeaux = ::fcntl(fd, F_GETFL);
    if (drapeaux >= 0)
        ::fcntl(fd, F_SETFL, drapeaux & ~O_NONBLOCK);
    // The size can change while reading (a file being written, a kernel file
    // whose size reads 0): read to the end, within the bound.
    // Read straight into the bytes, which grow ahead of what was read: the
    // size announced first, then by halves when the file turns out longer.
    qsizetype lus = 0;
    octets.resize(static_cast<qsizetype>(std::min<qint64>(etat.st_size, borne)) + 1);
    for (;;) {
        if (lus == octets.size())
            octets.resize(lus + std::max<qsizetype>(lus / 2, 1 << 16));
        const qint64 place = octets.size() - lus;
        const qint64 voulu = refuserPlus ? place : std::min<qint64>(place, borne - lus);
        if (voulu <= 0)
            break;
        const ssize_t n = ::read(fd, octets.data() + lus, static_cast<size_t>(voulu));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return echec(RaisonSysteme(errno));
        }
        if (n == 0)
            break;
        if (lus + n > borne)
            return echec(tropGrand);
        lus += n;
    }
    octets.truncate(lus);
    return true;
}

} // namespace

bool LireOctetsFichier(const QString& chemin, QByteArray& octets, QString* erreur, qint64 tailleMax)
{
    return LireFichierOrdinaire(chemin, octets, erreur, tailleMax, true);
}

bool LireOctetsFichierSansLien(const QString& chemin, QByteArray& octets, QString* erreur, qint64 tailleMax)
{
    return LireFichierOrdinaire(chemin, octets, erreur, tailleMax, true, nullptr, nullptr, 0, nullptr, false);
}

bool OuvrirFichierOrdinaire(QFile& AFichier, const QString& AChemin, QString* ARaison, bool ASuivreLien)
{
    const auto refus = [&](const QString& raison) {
        if (ARaison)
            *ARaison = raison;
        return false;
    };
    const int fd = ::open(QFile::encodeName(AChemin).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | (ASuivreLien ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return refus(!ASuivreLien && errno == ELOOP ? QStringLiteral("c'est un lien") : RaisonSysteme(errno));
    struct stat etat {};
    if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        const int code = errno;
        ::close(fd);
        if (S_ISDIR(etat.st_mode))
            return refus(QStringLiteral("c'est un dossier"));
        return refus(etat.st_mode != 0 ? QStringLiteral("ce n'est pas un fichier ordinaire") : RaisonSysteme(code));
    }
    const int drapeaux = ::fcntl(fd, F_GETFL);
    if (drapeaux >= 0)
        ::fcntl(fd, F_SETFL, drapeaux & ~O_NONBLOCK);
    AFichier.setFileName(AChemin);
    if (!AFichier.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refus(AFichier.errorString());
    }
    return true;
}

bool LireDebutFichier(const QString& chemin, QByteArray& octets, qint64 longueur, QString* erreur)
{
    return LireFichierOrdinaire(chemin, octets, erreur, longueur, false);
}

namespace {

// A mapped file cut short by another program while it is read would stop the
// program on the first page past its new end (SIGBUS). The pages of the files
// being read are registered here; such a page is replaced by a page of zeros
// and the file marked, so that its reader ends with a clear message instead.
struct ZoneProjetee {
    std::atomic<std::uintptr_t> Debut{0};
    std::atomic<std::uintptr_t> Fin{0};
    std::atomic<bool> Coupee{false};
};
constexpr int NombreZones = 64;
ZoneProjetee ZonesProjetees[NombreZones];
struct sigaction SigbusAvant {};

void SurSigbus(int signal, siginfo_t* info, void* contexte)
{
    const auto adresse = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (ZoneProjetee& z : ZonesProjetees) {
        const std::uintptr_t debut = z.Debut.load(std::memory_order_acquire);
        if (debut == 0 || adresse < debut || adresse >= z.Fin.load(std::memory_order_acquire))
            continue;
        const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        void* zeros = ::mmap(reinterpret_cast<void*>(adresse / page * page), page, PROT_READ,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            z.Coupee.store(true, std::memory_order_release);
            return;
        }
    }
    // Not one of ours: whoever handled it before, or the default action when
    // the access is made again.
    if ((SigbusAvant.sa_flags & SA_SIGINFO) && SigbusAvant.sa_sigaction) {
        SigbusAvant.sa_sigaction(signal, info, contexte);
    } else if (SigbusAvant.sa_handler != SIG_DFL && SigbusAvant.sa_handler != SIG_IGN) {
        SigbusAvant.sa_handler(signal);
    } else {
        struct sigaction defaut {};
        defaut.sa_handler = SIG_DFL;
        ::sigaction(SIGBUS, &defaut, nullptr);
    }
}

// The slot of a mapping, or -1 when all are taken (the file is then read instead).
int InscrireZone(const void* carte, qsizetype taille)
{
    static const bool installe = [] {
        struct sigaction action {};
        action.sa_sigaction = &SurSigbus;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGBUS, &action, &SigbusAvant) == 0;
    }();
    if (!installe)
        return -1;
    const auto debut = reinterpret_cast<std::uintptr_t>(carte);
    for (int i = 0; i < NombreZones; ++i) {
        std::uintptr_t libre = 0;
        ZoneProjetee& z = ZonesProjetees[i];
        if (z.Debut.compare_exchange_strong(libre, debut, std::memory_order_acq_rel)) {
            z.Coupee.store(false, std::memory_order_release);
            z.Fin.store(debut + static_cast<std::uintptr_t>(taille), std::memory_order_release);
            return i;
        }
    }
    return -1;
}

} // namespace

OctetsFichier::OctetsFichier(QByteArray octets)
    : m_octets(std::move(octets)), m_donnees(m_octets.constData()), m_taille(m_octets.size())
{
}

OctetsFichier::~OctetsFichier()
{
    Liberer();
}

OctetsFichier::OctetsFichier(OctetsFichier&& autre) noexcept
{
    *this = std::move(autre);
}

OctetsFichier& OctetsFichier::operator=(OctetsFichier&& autre) noexcept
{
    if (this == &autre)
        return *this;
    Liberer();
    m_octets = std::move(autre.m_octets);
    m_carte = std::exchange(autre.m_carte, nullptr);
    m_zone = std::exchange(autre.m_zone, -1);
    m_fd = std::exchange(autre.m_fd, -1);
    m_taille = std::exchange(autre.m_taille, 0);
    m_marque = std::exchange(autre.m_marque, 0);
    m_donnees = m_carte ? static_cast<const char*>(m_carte) : m_octets.constData();
    autre.m_octets = QByteArray();
    autre.m_donnees = autre.m_octets.constData();
    return *this;
}

void OctetsFichier::Liberer()
{
    if (m_carte) {
        ZonesProjetees[m_zone].Debut.store(0, std::memory_order_release);
        ::munmap(m_carte, static_cast<size_t>(m_taille));
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_carte = nullptr;
    m_zone = -1;
    m_octets = QByteArray();
    m_donnees = m_octets.constData();
    m_taille = 0;
    m_marque = 0;
}

bool OctetsFichier::Charger(const QString& chemin, QString* erreur, qint64 seuil)
{
    Liberer();
    void* carte = nullptr;
    qsizetype taille = 0;
    int fd = -1;
    QByteArray octets;
    if (!LireFichierOrdinaire(chemin, octets, erreur, TailleFichierMax(), true, &carte, &taille, seuil, &fd))
        return false;
    if (carte) {
        m_zone = InscrireZone(carte, taille);
        if (m_zone < 0) {
            ::munmap(carte, static_cast<size_t>(taille));
            if (fd >= 0)
                ::close(fd);
            if (!LireOctetsFichier(chemin, octets, erreur))
                return false;
            *this = OctetsFichier(std::move(octets));
            return true;
        }
        m_carte = carte;
        m_fd = fd;
        m_donnees = static_cast<const char*>(carte);
        m_taille = taille;
    } else {
        *this = OctetsFichier(std::move(octets));
    }
    return true;
}

bool OctetsFichier::Coupe() const
{
    return m_carte && ZonesProjetees[m_zone].Coupee.load(std::memory_order_acquire);
}

QByteArray OctetsFichier::Copie() const
{
    return m_carte ? QByteArray(m_donnees, m_taille) : m_octets;
}

bool OctetsFichier::Lire(qsizetype debut, qsizetype n, char* tampon) const
{
    if (m_fd < 0 || debut < 0 || n < 0 || n > m_taille - debut)
        return false;
    qsizetype lus = 0;
    while (lus < n) {
        const ssize_t r = ::pread(m_fd, tampon + lus, static_cast<size_t>(n - lus), static_cast<off_t>(debut + lus));
        if (r < 0 && errno == EINTR)
            continue;
        // Cut short since it was mapped, or unreadable: the mapping tells.
        if (r <= 0)
            return false;
        lus += r;
    }
    return true;
}

void OctetsFichier::Relacher(qsizetype debut, qsizetype fin) const
{
    if (!m_carte)
        return;
    // Only the pages wholly inside: a page that the next line starts in stays.
    static const qsizetype page = ::sysconf(_SC_PAGESIZE);
    const auto base = reinterpret_cast<std::uintptr_t>(m_carte);
    const std::uintptr_t a = (base + static_cast<std::uintptr_t>(debut) + page - 1) / page * page;
    const std::uintptr_t b = (base + static_cast<std::uintptr_t>(fin)) / page * page;
    if (b > a)
        ::madvise(reinterpret_cast<void*>(a), b - a, MADV_DONTNEED);
}

void OctetsFichier::Relacher(qsizetype place) const
{
    if (!m_carte)
        return;
    if (place < m_marque) {
        m_marque = place;
        return;
    }
    if (place - m_marque < PasRelache)
        return;
    Relacher(m_marque, place);
    m_marque = place;
}

void OctetsFichier::RelacherTout() const
{
    if (!m_carte)
        return;
    Relacher(0, m_taille);
    m_marque = 0;
}
