// Writing a file atomically: a temporary file beside the target, written by
// a thread of its own, synchronised, then renamed over the target.

#include "core/platform/textfile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>

#include <cerrno>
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
        ::unlink(m_temporaire.constData());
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

namespace {

// The name of a save's temporary file: "." + the target's name + "." and the
// six letters or digits CreerTemporaire puts in place of "XXXXXX".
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
    const QByteArray prefixe = QFile::encodeName(QStringLiteral(".") + info.fileName() + QStringLiteral("."));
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

namespace {

// Makes the temporary file `modele` names (its last six letters replaced):
// a new file only, never one found at the name nor through a link there.
int CreerTemporaire(QByteArray& modele)
{
    static constexpr char lettres[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr int choix = sizeof(lettres) - 1;
    constexpr int essais = 100;
    const qsizetype debut = modele.size() - 6;
    for (int essai = 0; essai < essais; ++essai) {
        for (qsizetype i = debut; i < modele.size(); ++i)
            modele[i] = lettres[QRandomGenerator::global()->bounded(choix)];
        const int fd = ::open(modele.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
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
    m_temporaire = QFile::encodeName(dossier + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    m_fd = CreerTemporaire(m_temporaire);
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

    // Keep the owner and rights of the regular file being replaced; a new
    // file gets the usual ones. The owner first: a change of owner clears
    // some rights.
    mode_t droits = 0666;
    if (present && S_ISREG(surPlace.st_mode)) {
        droits = surPlace.st_mode & 07777;
        if ((surPlace.st_uid != ::geteuid() || surPlace.st_gid != ::getegid()) &&
            ::fchown(m_fd, surPlace.st_uid, surPlace.st_gid) != 0) {
            // Only the administrator may give a file away; keep its group at least.
            [[maybe_unused]] const int ignore = ::fchown(m_fd, static_cast<uid_t>(-1), surPlace.st_gid);
        }
    } else {
        const mode_t masque = ::umask(0);
        ::umask(masque);
        droits &= ~masque;
    }
    m_droits = droits;
    if (::fchmod(m_fd, droits) != 0) {
        const int code = errno;
        Abandonner();
        return Echec(RaisonSysteme(code));
    }
    return true;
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
    if (m_parNom) {
        // The library may have put a file of its own at the temporary name:
        // that one is renamed, once whole on the disk, and only if it is a
        // plain file.
        const int fd = ::open(m_temporaire.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat etat {};
        int code = 0;
        if (fd < 0)
            code = errno;
        else if (::fstat(fd, &etat) != 0)
            code = errno;
        else if (!S_ISREG(etat.st_mode))
            code = EINVAL;
        else if ((etat.st_mode & 07777) != m_droits && ::fchmod(fd, m_droits) != 0)
            code = errno;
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
            ::utimensat(AT_FDCWD, m_temporaire.constData(), dates, AT_SYMLINK_NOFOLLOW);
        else
            ::futimens(m_fd, dates);
    }
    // Renamed while still open, so still locked: closed first, it could be
    // taken for a stopped save's leftover and removed before the rename.
    // Its bytes are on the disk already: a close after the rename has
    // nothing left to report.
    const int fd = m_fd;
    m_fd = -1;
    if (::rename(m_temporaire.constData(), m_cible.constData()) != 0) {
        const int code = errno;
        ::unlink(m_temporaire.constData());
        ::close(fd);
        Echec(RaisonSysteme(code));
        return echec();
    }
    ::close(fd);
    SynchroniserDossier(m_dossier);
    return true;
}

bool EcrireOctetsAtomique(const QString& chemin, const QByteArray& octets, QString* erreur)
{
    FichierAtomique fichier(chemin);
    if (!fichier.Ouvrir(erreur))
        return false;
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
    struct stat etat {};
    if (droitsSource && entree.handle() >= 0 && ::fstat(entree.handle(), &etat) == 0)
        sortie.FixerDroits(etat.st_mode & 0777U);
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
