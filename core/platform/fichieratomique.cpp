// Writing a file atomically: a temporary file beside the target, written by
// a thread of its own, synchronised, then renamed over the target.

#include "core/platform/textfile.h"
#include "core/platform/droitsfichier.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The pieces of a file, written by a thread of their own while the next ones
// are made; each is sent on to the disk at once (sync_file_range), so that
// the disk works alongside too and the final fsync has little left.
struct FichierAtomique::Ecrivain {
    explicit Ecrivain(int fd) : fd(fd), fil([this] { Tourner(); }) {}
    ~Ecrivain()
    {
        {
            std::lock_guard verrou(m);
            fin = true;
        }
        cv.notify_all();
        fil.join();
    }

    void Tourner()
    {
        std::unique_lock verrou(m);
        for (;;) {
            cv.wait(verrou, [&] { return fin || !attente.empty(); });
            if (attente.empty())
                return;
            Morceau morceau = std::move(attente.front());
            attente.pop_front();
            occupe = true;
            const bool ecrire = code == 0 && !abandon;
            verrou.unlock();
            int echec = 0;
            if (ecrire) {
                echec = EcrireTout(morceau.octets.constData(), morceau.n);
                if (echec == 0) {
                    // Only a hint: a file system without it still gets the fsync.
                    ::sync_file_range(fd, place, morceau.n, SYNC_FILE_RANGE_WRITE);
                    place += morceau.n;
                }
            }
            verrou.lock();
            if (echec != 0 && code == 0)
                code = echec;
            occupe = false;
            if (libres.size() < 2)
                libres.push_back(std::move(morceau.octets));
            cv.notify_all();
        }
    }

    int EcrireTout(const char* octets, qsizetype n)
    {
        while (n > 0) {
            const ssize_t ecrits = ::write(fd, octets, static_cast<size_t>(n));
            if (ecrits < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            octets += ecrits;
            n -= ecrits;
        }
        return 0;
    }

    struct Morceau {
        QByteArray octets;
        qsizetype n;
    };

    const int fd;
    off_t place = 0;
    std::mutex m;
    std::condition_variable cv;
    std::deque<Morceau> attente;
    std::vector<QByteArray> libres;
    bool occupe = false;
    bool fin = false;
    bool abandon = false;
    int code = 0;
    // Last, so that everything it uses is made before it starts.
    std::thread fil;
};

FichierAtomique::FichierAtomique(const QString& chemin) : m_chemin(chemin) {}

FichierAtomique::~FichierAtomique()
{
    Abandonner();
    if (m_dossierFd >= 0)
        ::close(m_dossierFd);
}

bool FichierAtomique::Echec(const QString& raison)
{
    if (m_erreur.isEmpty()) {
        m_raison = raison;
        m_erreur = QStringLiteral("Impossible d'écrire le fichier \"%1\" : %2").arg(m_chemin, raison);
    }
    return false;
}

void FichierAtomique::Abandonner()
{
    if (m_ecrivain) {
        {
            std::lock_guard verrou(m_ecrivain->m);
            m_ecrivain->abandon = true;
        }
        m_ecrivain.reset();
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlinkat(m_dossierFd, m_nomTemporaire.constData(), 0);
        m_fd = -1;
    }
}

int FichierAtomique::Attendre()
{
    if (!m_ecrivain)
        return 0;
    Ecrivain& e = *m_ecrivain;
    std::unique_lock verrou(e.m);
    e.cv.wait(verrou, [&] { return e.attente.empty() && !e.occupe; });
    return e.code;
}

bool FichierAtomique::Ouvrir(QString* erreur)
{
    // Written by hand rather than with QSaveFile: a write that fails while the
    // buffer is flushed (a full disk) must never be renamed over the target.
    const bool ouvert = OuvrirTemporaire();
    if (!ouvert && erreur)
        *erreur = m_erreur;
    return ouvert;
}

QByteArray PrefixeTemporaire(const QByteArray& nom)
{
    constexpr qsizetype lettres = 6;
    if (1 + nom.size() + 1 + lettres <= NAME_MAX)
        return '.' + nom + '.';
    // A name too long for that: its start, cut between two characters, and
    // a digest of the whole, so that each long name has its own prefix,
    // found again by the cleaning of leftovers.
    constexpr qsizetype garde = 200;
    qsizetype fin = garde;
    while (fin > 0 && (static_cast<unsigned char>(nom[fin]) & 0xC0) == 0x80)
        --fin;
    const QByteArray empreinte = QCryptographicHash::hash(nom, QCryptographicHash::Sha256).toHex().left(16);
    return '.' + nom.left(fin) + '~' + empreinte + '.';
}

namespace {

// The name of a save's temporary file: PrefixeTemporaire of the target's name
// and the six letters or digits CreerTemporaire puts in place of "XXXXXX".
bool EstNomTemporaire(const QByteArray& nom, const QByteArray& prefixe)
{
    constexpr qsizetype lettres = 6;
    if (nom.size() != prefixe.size() + lettres || !nom.startsWith(prefixe))
        return false;
    for (qsizetype i = prefixe.size(); i < nom.size(); ++i) {
        const char c = nom[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// A save makes its temporary file, then locks it at once: one made within
// these seconds may be another instance's still waiting for its lock.
constexpr int SecondesTemporaireNeuf = 5;

void EffacerSiAbandonne(int dossierFd, const char* nom)
{
    struct stat avant {};
    if (::fstatat(dossierFd, nom, &avant, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(avant.st_mode)
        || avant.st_uid != ::geteuid())
        return;
    const time_t maintenant = ::time(nullptr);
    if (avant.st_mtime > maintenant - SecondesTemporaireNeuf)
        return;
    const int fd = ::openat(dossierFd, nom, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat ouvert {};
    // The lock is held by a save in progress, in this program or another
    // instance of it, until it has renamed the file over its target.
    if (::fstat(fd, &ouvert) == 0 && ouvert.st_dev == avant.st_dev && ouvert.st_ino == avant.st_ino
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat encore {};
        if (::fstatat(dossierFd, nom, &encore, AT_SYMLINK_NOFOLLOW) == 0 && encore.st_dev == ouvert.st_dev
            && encore.st_ino == ouvert.st_ino)
            ::unlinkat(dossierFd, nom, 0);
    }
    ::close(fd);
}

// Makes a rename in the folder last through a power cut: without it the
// folder's entry may come back pointing at the old file. A file system that
// cannot sync a folder (EINVAL) keeps its entries by other means.
void SynchroniserDossier(const QByteArray& dossier)
{
    const int fd = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The leftovers of the saves of the name `info` gives, a link or not.
void EffacerTemporairesAbandonnesDe(const QFileInfo& info)
{
    if (info.fileName().isEmpty())
        return;
    const QByteArray prefixe = PrefixeTemporaire(QFile::encodeName(info.fileName()));
    DIR* d = ::opendir(QFile::encodeName(info.absolutePath()).constData());
    if (!d)
        return;
    const int dossierFd = ::dirfd(d);
    // The names first: removing entries while the folder is read may skip some.
    std::vector<QByteArray> noms;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray nom(e->d_name);
        if (EstNomTemporaire(nom, prefixe))
            noms.push_back(nom);
    }
    for (const QByteArray& nom : noms)
        EffacerSiAbandonne(dossierFd, nom.constData());
    ::closedir(d);
}

} // namespace

// A file (or anything but a folder) standing where the folder, or a folder
// above it, should be is told as such: no amount of waiting or retrying will
// make it a folder, the user has to move it.
QString RaisonDossierAbsent(const QString& dossier)
{
    QString courant = dossier;
    while (!courant.isEmpty()) {
        const QFileInfo info(courant);
        if (info.exists() || info.isSymLink()) {
            if (info.isDir())
                break;
            return courant == dossier
                       ? QStringLiteral("un fichier occupe la place du dossier \"%1\"").arg(dossier)
                       : QStringLiteral("le fichier \"%1\" occupe la place d'un dossier du chemin \"%2\"")
                             .arg(courant, dossier);
        }
        const QString parent = info.absolutePath();
        if (parent == courant)
            break;
        courant = parent;
    }
    return QStringLiteral("le dossier \"%1\" n'existe pas").arg(dossier);
}

void EffacerTemporairesAbandonnes(const QString& chemin)
{
    EffacerTemporairesAbandonnesDe(QFileInfo(chemin));
}

std::optional<unsigned> MasqueDepuisEtat(const QByteArray& etat)
{
    for (const QByteArray& ligne : etat.split('\n')) {
        if (!ligne.startsWith("Umask:"))
            continue;
        bool ok = false;
        const unsigned masque = ligne.mid(6).trimmed().toUInt(&ok, 8);
        if (ok && masque <= 0777)
            return masque;
        return std::nullopt;
    }
    return std::nullopt;
}

unsigned MasqueCreationFichiers()
{
    // umask(2) cannot be read without being set: between the two calls,
    // another thread making a file would get the wrong rights. The kernel
    // shows it in the process's status since 4.7.
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        QByteArray etat;
        char tampon[4096];
        for (;;) {
            const ssize_t lus = ::read(fd, tampon, sizeof tampon);
            if (lus < 0 && errno == EINTR)
                continue;
            if (lus <= 0)
                break;
            etat.append(tampon, lus);
        }
        ::close(fd);
        if (const std::optional<unsigned> masque = MasqueDepuisEtat(etat))
            return *masque;
    }
    // Unknown: a new file is then the user's alone, never more open than
    // the user may have wanted.
    return 0077;
}

QString CibleLienPersonnel(const QString& chemin)
{
    const QByteArray nom = QFile::encodeName(chemin);
    struct stat lien {};
    if (::lstat(nom.constData(), &lien) != 0 || !S_ISLNK(lien.st_mode) || lien.st_uid != ::geteuid())
        return {};
    char* resolu = ::realpath(nom.constData(), nullptr);
    if (!resolu)
        return {};
    const QByteArray cible(resolu);
    std::free(resolu);
    struct stat etat {};
    if (::lstat(cible.constData(), &etat) != 0 || !S_ISREG(etat.st_mode))
        return {};
    return QFile::decodeName(cible);
}

namespace {

// Makes the temporary file `modele` names in the folder held by `dossierFd`
// (its last six letters replaced): a new file only, never one found at the
// name nor through a link there.
int CreerTemporaire(int dossierFd, QByteArray& modele)
{
    static constexpr char lettres[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr int choix = sizeof(lettres) - 1;
    constexpr int essais = 100;
    const qsizetype debut = modele.size() - 6;
    for (int essai = 0; essai < essais; ++essai) {
        for (qsizetype i = debut; i < modele.size(); ++i)
            modele[i] = lettres[QRandomGenerator::global()->bounded(choix)];
        const int fd =
            ::openat(dossierFd, modele.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool MemeFichier(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Gives the file of `fd` the owner, group and rights of `modele`, never more
// open than it: where its group cannot be given (a group the user is not
// in), the group's rights are left out too. The rights given, or -1 with
// errno set.
int PrendreDroits(int fd, const DroitsFichier& modele, bool* groupeDonne = nullptr)
{
    mode_t droits = modele.Mode & 0777;
    bool groupe = true;
    // The owner first: a change of owner clears some rights.
    if ((modele.Proprietaire != ::geteuid() || modele.Groupe != ::getegid())
        && ::fchown(fd, modele.Proprietaire, modele.Groupe) != 0) {
        // Only the administrator may give a file away; the group at least.
        if (::fchown(fd, static_cast<uid_t>(-1), modele.Groupe) != 0) {
            droits &= ~static_cast<mode_t>(0070);
            groupe = false;
        }
    }
    if (groupeDonne)
        *groupeDonne = groupe;
    if (::fchmod(fd, droits) != 0)
        return -1;
    return static_cast<int>(droits);
}

// PrendreDroits, then the model's ACL over what the folder's default gave:
// the rights given (the group's bits as the ACL left them), or -1 with errno.
int PrendreDroitsEtAcl(int fd, const DroitsFichier& modele)
{
    bool groupe = true;
    if (PrendreDroits(fd, modele, &groupe) < 0 || !DonnerAclDe(fd, modele, groupe))
        return -1;
    struct stat etat {};
    if (::fstat(fd, &etat) != 0)
        return -1;
    return static_cast<int>(etat.st_mode & 0777);
}

} // namespace

bool FichierAtomique::OuvrirTemporaire()
{
    // Only the name's own entry is looked at: a link there is replaced like
    // a file, and what it points to is never opened, nor its rights taken.
    const QFileInfo info(m_chemin);
    struct stat surPlace {};
    const bool present = ::lstat(QFile::encodeName(m_chemin).constData(), &surPlace) == 0;
    if (present && S_ISDIR(surPlace.st_mode))
        return Echec(QStringLiteral("c'est un dossier"));
    const QString dossier = info.absolutePath();
    if (!QFileInfo(dossier).isDir())
        return Echec(RaisonDossierAbsent(dossier));

    EffacerTemporairesAbandonnesDe(info);
    m_cible = QFile::encodeName(info.absoluteFilePath());
    m_dossier = QFile::encodeName(dossier);
    m_nomCible = QFile::encodeName(info.fileName());
    // The folder is held from here on: the file is made, checked and renamed
    // in this very folder, whatever is done to the path leading to it.
    m_dossierFd = ::open(m_dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_dossierFd < 0)
        return Echec(RaisonSysteme(errno));
    m_nomTemporaire = PrefixeTemporaire(m_nomCible) + "XXXXXX";
    m_fd = CreerTemporaire(m_dossierFd, m_nomTemporaire);
    m_temporaire = m_dossier + '/' + m_nomTemporaire;
    // Held until the file is renamed over the target, so that no other
    // instance takes it for the leftover of a stopped save.
    if (m_fd >= 0)
        ::flock(m_fd, LOCK_EX | LOCK_NB);
    if (m_fd < 0) {
        const int code = errno;
        if (code == EACCES || code == EPERM || code == EROFS) {
            m_dossierRefuse = true;
            return Echec(QStringLiteral("le dossier \"%1\" est en lecture seule").arg(dossier));
        }
        return Echec(RaisonSysteme(code));
    }

    // Keep the owner, rights, ACL and user attributes of the regular file
    // being replaced, read through a descriptor of the very file at the
    // name; a new file gets the usual ones, or its folder's default ACL.
    int droits = static_cast<int>(0666 & ~MasqueCreationFichiers());
    DroitsFichier remplace;
    const int ancien = present && S_ISREG(surPlace.st_mode)
                           ? ::openat(m_dossierFd, m_nomCible.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC)
                           : -1;
    if (ancien >= 0)
        remplace = LireDroitsFichier(ancien);
    if (remplace.Lu) {
        m_remplace = remplace;
        // Its own set-id and sticky bits, which PrendreDroits leaves out,
        // given before the ACL, which a later change of mode would narrow.
        bool groupe = true;
        droits = PrendreDroits(m_fd, remplace, &groupe);
        if (droits >= 0 && (remplace.Mode & 07000) != 0) {
            droits |= static_cast<int>(remplace.Mode & 07000);
            if (::fchmod(m_fd, static_cast<mode_t>(droits)) != 0)
                droits = -1;
        }
        if (droits >= 0 && !DonnerAclDe(m_fd, remplace, groupe))
            droits = -1;
        if (droits >= 0)
            CopierAttributsUtilisateur(ancien, m_fd);
        m_modele = remplace;
        m_groupeDonne = groupe;
    } else if (DonnerAclDuDossier(m_dossierFd, m_fd, 0666)) {
        // The folder's default ACL stands in for the umask, as it does for
        // any file made there.
    } else if (::fchmod(m_fd, static_cast<mode_t>(droits)) != 0) {
        droits = -1;
    }
    if (ancien >= 0)
        ::close(ancien);
    struct stat donne {};
    if (droits >= 0 && ::fstat(m_fd, &donne) == 0)
        droits = static_cast<int>(donne.st_mode & 07777);
    if (droits < 0) {
        const int code = errno;
        Abandonner();
        return Echec(RaisonSysteme(code));
    }
    m_droits = static_cast<unsigned>(droits);
    return true;
}

bool FichierAtomique::PrendreDroitsDe(const QString& modele)
{
    if (m_fd < 0)
        return false;
    return PrendreDroitsDe(LireDroitsFichier(modele));
}

bool FichierAtomique::PrendreDroitsDe(const DroitsFichier& modele)
{
    if (m_fd < 0 || !modele.Lu)
        return false;
    bool groupe = true;
    const int droits = PrendreDroits(m_fd, modele, &groupe);
    if (droits < 0 || !DonnerAclDe(m_fd, modele, groupe)) {
        const int code = errno;
        Abandonner();
        Echec(RaisonSysteme(code));
        return false;
    }
    struct stat etat {};
    m_droits = ::fstat(m_fd, &etat) == 0 ? (etat.st_mode & 07777) : static_cast<unsigned>(droits);
    m_modele = modele;
    m_groupeDonne = groupe;
    return true;
}

bool FichierAtomique::GarderDroitsOuverture(const DroitsFichier& ouvert)
{
    if (m_fd < 0 || !ouvert.Lu || ouvert.MemeFichier(m_remplace))
        return false;
    return PrendreDroitsDe(ouvert);
}

void FichierAtomique::AvantRenommage(std::function<void()> action)
{
    m_avantRenommage = std::move(action);
}

void FichierAtomique::FixerDroits(unsigned droits)
{
    if (m_fd < 0)
        return;
    m_droits = droits & 07777U;
    if (::fchmod(m_fd, m_droits) != 0) {
        const int code = errno;
        Abandonner();
        Echec(RaisonSysteme(code));
    }
}

void FichierAtomique::FixerDate(qint64 msDepuis1970)
{
    m_date = msDepuis1970;
}

QString FichierAtomique::CheminTemporaire()
{
    if (m_fd < 0)
        return {};
    // What was handed over is in the file before the library opens it.
    if (const int code = Attendre(); code != 0) {
        Abandonner();
        Echec(RaisonSysteme(code));
        return {};
    }
    m_ecrivain.reset();
    m_parNom = true;
    return QFile::decodeName(m_temporaire);
}

void FichierAtomique::Ecrire(const char* octets, qsizetype n)
{
    if (m_fd < 0)
        return;
    // After the pieces handed over, in their order.
    if (const int code = Attendre(); code != 0) {
        Abandonner();
        Echec(RaisonSysteme(code));
        return;
    }
    while (n > 0) {
        const ssize_t ecrits = ::write(m_fd, octets, static_cast<size_t>(n));
        if (ecrits < 0) {
            if (errno == EINTR)
                continue;
            const int code = errno;
            Abandonner();
            Echec(RaisonSysteme(code));
            return;
        }
        octets += ecrits;
        n -= ecrits;
        if (m_ecrivain)
            m_ecrivain->place += ecrits;
    }
}

void FichierAtomique::EcrireMorceau(QByteArray& morceau, qsizetype n)
{
    if (m_fd < 0 || n <= 0)
        return;
    if (!m_ecrivain) {
        try {
            m_ecrivain = std::make_unique<Ecrivain>(m_fd);
        } catch (const std::system_error&) {
            // No thread to be had: the piece is written at once, as by Ecrire.
            Ecrire(morceau.constData(), n);
            return;
        }
    }
    Ecrivain& e = *m_ecrivain;
    std::unique_lock verrou(e.m);
    // Two pieces ahead at most: the memory stays a few pieces, and a slow
    // disk slows the making down instead of filling the memory.
    e.cv.wait(verrou, [&] { return e.attente.size() < 2 || e.code != 0; });
    if (e.code != 0) {
        const int code = e.code;
        verrou.unlock();
        Abandonner();
        Echec(RaisonSysteme(code));
        return;
    }
    const qsizetype taille = morceau.size();
    e.attente.push_back({std::move(morceau), n});
    if (!e.libres.empty()) {
        morceau = std::move(e.libres.back());
        e.libres.pop_back();
    }
    verrou.unlock();
    e.cv.notify_all();
    if (morceau.size() < taille)
        morceau = QByteArray(taille, Qt::Uninitialized);
}

bool FichierAtomique::Valider(QString* erreur)
{
    const auto echec = [&] {
        if (erreur)
            *erreur = m_erreur;
        return false;
    };
    if (m_fd < 0) {
        if (m_erreur.isEmpty())
            Echec(QStringLiteral("le fichier temporaire n'est pas ouvert"));
        return echec();
    }
    if (const int code = Attendre(); code != 0) {
        Abandonner();
        Echec(RaisonSysteme(code));
        return echec();
    }
    m_ecrivain.reset();
    if (::fsync(m_fd) != 0) {
        const int code = errno;
        Abandonner();
        Echec(RaisonSysteme(code));
        return echec();
    }
    // What the name is to hold once renamed: the file written through the
    // descriptor, or the one a library put at the temporary name.
    struct stat ecrit {};
    if (::fstat(m_fd, &ecrit) != 0) {
        const int code = errno;
        Abandonner();
        Echec(RaisonSysteme(code));
        return echec();
    }
    if (m_parNom) {
        // The library may have put a file of its own at the temporary name:
        // that one is renamed, once whole on the disk, and only if it is a
        // plain file.
        const int fd =
            ::openat(m_dossierFd, m_nomTemporaire.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        int code = 0;
        if (fd < 0)
            code = errno;
        else if (::fstat(fd, &ecrit) != 0)
            code = errno;
        else if (!S_ISREG(ecrit.st_mode))
            code = EINVAL;
        else if ((ecrit.st_mode & 07777) != m_droits && ::fchmod(fd, m_droits) != 0)
            code = errno;
        else if (m_modele.Lu && !DonnerAclDe(fd, m_modele, m_groupeDonne))
            code = errno;
        if (code == 0 && m_remplace.Lu) {
            // The user's attributes of the file it replaces, still at the name.
            const int ancien = ::openat(m_dossierFd, m_nomCible.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
            if (ancien >= 0) {
                if (LireDroitsFichier(ancien).MemeFichier(m_remplace))
                    CopierAttributsUtilisateur(ancien, fd);
                ::close(ancien);
            }
        }
        else if (::fsync(fd) != 0)
            code = errno;
        if (fd >= 0)
            ::close(fd);
        if (code != 0) {
            Abandonner();
            Echec(code == EINVAL || code == ELOOP ? QStringLiteral("le fichier écrit n'est plus un fichier ordinaire")
                                                  : RaisonSysteme(code));
            return echec();
        }
    }
    if (m_date >= 0) {
        struct timespec dates[2] {};
        dates[0].tv_nsec = UTIME_OMIT;
        dates[1].tv_sec = static_cast<time_t>(m_date / 1000);
        dates[1].tv_nsec = static_cast<long>(m_date % 1000) * 1000000L;
        // Only a date: a file that keeps the time of its writing is no failure.
        if (m_parNom)
            ::utimensat(m_dossierFd, m_nomTemporaire.constData(), dates, AT_SYMLINK_NOFOLLOW);
        else
            ::futimens(m_fd, dates);
    }
    // Another user who may write in the folder can put something else at the
    // temporary name: it is never renamed over the target.
    struct stat avant {};
    if (::fstatat(m_dossierFd, m_nomTemporaire.constData(), &avant, AT_SYMLINK_NOFOLLOW) != 0
        || !MemeFichier(avant, ecrit)) {
        Abandonner();
        Echec(QStringLiteral("le fichier temporaire \"%1\" a été remplacé par un autre avant d'être mis en place; "
                             "quelqu'un d'autre peut écrire dans le dossier \"%2\"")
                  .arg(QFile::decodeName(m_nomTemporaire), QFile::decodeName(m_dossier)));
        return echec();
    }
    if (m_avantRenommage)
        m_avantRenommage();
    // Renamed while still open, so still locked: closed first, it could be
    // taken for a stopped save's leftover and removed before the rename.
    // Its bytes are on the disk already: a close after the rename has
    // nothing left to report. Both names are taken in the held folder.
    const int fd = m_fd;
    m_fd = -1;
    if (::renameat(m_dossierFd, m_nomTemporaire.constData(), m_dossierFd, m_nomCible.constData()) != 0) {
        const int code = errno;
        struct stat reste {};
        if (::fstatat(m_dossierFd, m_nomTemporaire.constData(), &reste, AT_SYMLINK_NOFOLLOW) == 0
            && MemeFichier(reste, ecrit))
            ::unlinkat(m_dossierFd, m_nomTemporaire.constData(), 0);
        ::close(fd);
        Echec(RaisonSysteme(code));
        return echec();
    }
    ::close(fd);
    ::fsync(m_dossierFd);
    // The rename moves whatever stood at the temporary name at that instant:
    // the name must now hold what was written, else someone swapped it.
    struct stat apres {};
    if (::fstatat(m_dossierFd, m_nomCible.constData(), &apres, AT_SYMLINK_NOFOLLOW) != 0
        || !MemeFichier(apres, ecrit)) {
        Echec(QStringLiteral("un autre fichier a pris la place du fichier écrit au moment où il était mis en place "
                             "(quelqu'un d'autre peut écrire dans le dossier \"%1\"); ce qui se trouve maintenant "
                             "à ce nom n'est pas ce qui a été enregistré")
                  .arg(QFile::decodeName(m_dossier)));
        return echec();
    }
    return true;
}

bool EcrireOctetsAtomique(const QString& chemin, const QByteArray& octets, QString* erreur, const QString& droitsDe)
{
    FichierAtomique fichier(chemin);
    if (!fichier.Ouvrir(erreur))
        return false;
    if (!droitsDe.isEmpty())
        fichier.PrendreDroitsDe(droitsDe);
    fichier.Ecrire(octets.constData(), octets.size());
    return fichier.Valider(erreur);
}

bool EcrireLignes(const QString& chemin, const QStringList& lignes, EncodageTexte encodage, QString* erreur,
                  QList<int>* lignesAvecPerte)
{
    return EcrireOctetsAtomique(chemin, EncoderLignes(lignes, encodage, lignesAvecPerte), erreur);
}

bool EcrireImageAtomique(const QString& chemin, const QImage& image, const char* format, QString* erreur)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&tampon, format)) {
        if (erreur)
            *erreur = QStringLiteral("Impossible d'écrire le fichier \"%1\" : l'image n'a pas pu être codée").arg(chemin);
        return false;
    }
    return EcrireOctetsAtomique(chemin, octets, erreur);
}

namespace {

// Copies what is left of `entree` into `sortie` a piece at a time, so that a
// copy of a large document never holds it whole, and commits it.
bool CopierParMorceaux(QFile& entree, const QString& source, FichierAtomique& sortie, QString* erreur)
{
    constexpr qint64 morceau = qint64(1) << 20;
    QByteArray tampon(morceau, Qt::Uninitialized);
    for (;;) {
        const qint64 lus = entree.read(tampon.data(), morceau);
        if (lus < 0) {
            if (erreur)
                *erreur = QStringLiteral("Impossible de lire le fichier \"%1\" : %2").arg(source, entree.errorString());
            return false;
        }
        if (lus == 0)
            break;
        sortie.Ecrire(tampon.constData(), lus);
    }
    return sortie.Valider(erreur);
}

} // namespace

bool CopierFichierAtomique(const QString& source, const QString& cible, QString* erreur, bool droitsSource)
{
    QFile entree;
    if (source.startsWith(QLatin1Char(':'))) {
        entree.setFileName(source);
        if (!entree.open(QIODevice::ReadOnly)) {
            if (erreur)
                *erreur = QStringLiteral("Impossible de lire le fichier \"%1\"").arg(source);
            return false;
        }
    } else {
        QString raison;
        if (!OuvrirFichierOrdinaire(entree, source, &raison)) {
            if (erreur)
                *erreur = QStringLiteral("Impossible de lire le fichier \"%1\" : %2").arg(source, raison);
            return false;
        }
    }
    FichierAtomique sortie(cible);
    if (!sortie.Ouvrir(erreur))
        return false;
    if (droitsSource && entree.handle() >= 0)
        sortie.PrendreDroitsDe(QStringLiteral("/proc/self/fd/%1").arg(entree.handle()));
    return CopierParMorceaux(entree, source, sortie, erreur);
}

bool RenommerFichierOrdinaire(const QString& source, const QString& cible, QString* erreur)
{
    const auto echec = [&](const QString& raison) {
        if (erreur)
            *erreur = QStringLiteral("Impossible de renommer le fichier \"%1\" en \"%2\" : %3").arg(source, cible, raison);
        return false;
    };
    const QByteArray de = QFile::encodeName(source);
    const QByteArray vers = QFile::encodeName(cible);
    struct stat etat {};
    if (::lstat(de.constData(), &etat) != 0)
        return echec(RaisonSysteme(errno));
    if (!S_ISREG(etat.st_mode))
        return echec(QStringLiteral("ce n'est pas un fichier ordinaire"));
    struct stat surPlace {};
    if (::lstat(vers.constData(), &surPlace) == 0 && S_ISDIR(surPlace.st_mode))
        return echec(QStringLiteral("un dossier porte ce nom"));
    // rename(2) takes both last names as they stand: a link at the target is
    // replaced, never followed.
    if (::rename(de.constData(), vers.constData()) != 0)
        return echec(RaisonSysteme(errno));
    SynchroniserDossier(QFile::encodeName(QFileInfo(cible).absolutePath()));
    return true;
}

bool DoublerFichierOrdinaire(const QString& source, const QString& cible, QString* erreur)
{
    const QByteArray de = QFile::encodeName(source);
    struct stat etat {};
    if (::lstat(de.constData(), &etat) != 0 || !S_ISREG(etat.st_mode)) {
        if (erreur)
            *erreur = QStringLiteral("Impossible de lire le fichier \"%1\" : ce n'est pas un fichier ordinaire").arg(source);
        return false;
    }
    const QFileInfo info(cible);
    const QByteArray dossier = QFile::encodeName(info.absolutePath());
    const QByteArray nom = QFile::encodeName(info.fileName());
    const int dossierFd = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dossierFd >= 0) {
        // A second name made at a temporary name of its own, then renamed
        // over the target: what stands there, a link included, is replaced.
        QByteArray temporaire = PrefixeTemporaire(nom) + "XXXXXX";
        static constexpr char lettres[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        int code = EEXIST;
        for (int essai = 0; essai < 100 && code == EEXIST; ++essai) {
            for (qsizetype i = temporaire.size() - 6; i < temporaire.size(); ++i)
                temporaire[i] = lettres[QRandomGenerator::global()->bounded(int(sizeof(lettres) - 1))];
            code = ::linkat(AT_FDCWD, de.constData(), dossierFd, temporaire.constData(), 0) == 0 ? 0 : errno;
        }
        if (code == 0) {
            struct stat lie {};
            if (::fstatat(dossierFd, temporaire.constData(), &lie, AT_SYMLINK_NOFOLLOW) == 0 && MemeFichier(lie, etat)
                && ::renameat(dossierFd, temporaire.constData(), dossierFd, nom.constData()) == 0) {
                ::fsync(dossierFd);
                ::close(dossierFd);
                return true;
            }
            code = errno;
            ::unlinkat(dossierFd, temporaire.constData(), 0);
            ::close(dossierFd);
            if (erreur)
                *erreur = QStringLiteral("Impossible d'écrire le fichier \"%1\" : %2").arg(cible, RaisonSysteme(code));
            return false;
        }
        ::close(dossierFd);
    }
    // A file system without second names: copied in pieces, as it stood.
    FichierAtomique sortie(cible);
    if (!sortie.Ouvrir(erreur))
        return false;
    sortie.FixerDate(qint64(etat.st_mtim.tv_sec) * 1000 + etat.st_mtim.tv_nsec / 1000000);
    QFile entree;
    QString raison;
    if (!OuvrirFichierOrdinaire(entree, source, &raison, false)) {
        if (erreur)
            *erreur = QStringLiteral("Impossible de lire le fichier \"%1\" : %2").arg(source, raison);
        return false;
    }
    sortie.PrendreDroitsDe(QStringLiteral("/proc/self/fd/%1").arg(entree.handle()));
    return CopierParMorceaux(entree, source, sortie, erreur);
}

bool DonnerDroitsDe(const QString& chemin, const QString& modele)
{
    const DroitsFichier etat = LireDroitsFichier(modele);
    if (!etat.Lu)
        return false;
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat fichier {};
    const bool ok = ::fstat(fd, &fichier) == 0 && S_ISREG(fichier.st_mode) && PrendreDroitsEtAcl(fd, etat) >= 0;
    ::close(fd);
    return ok;
}

bool FichierProtegeEcriture(const QString& chemin)
{
    struct stat etat {};
    const QByteArray nom = QFile::encodeName(chemin);
    if (::stat(nom.constData(), &etat) != 0 || !S_ISREG(etat.st_mode))
        return false;
    // No write right for anyone counts too: the administrator could write it,
    // but its owner marked it read-only on purpose.
    return (etat.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(nom.constData(), W_OK) != 0;
}
