#include "core/platform/lockfile.h"

#include "core/platform/textfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A lock is written at once after it is made: one that says nothing for
// longer than this was left half-made, not being written.
constexpr time_t SecondesEcritureVerrou = 5;
// Another start may look at a lock an instant after it was made, holding it
// while it reads: the maker waits this many times 10 ms for it at most.
constexpr int EssaisPoseVerrou = 50;

enum class EtatVerrouTrouve { Parti, Tenu, Abime };

struct VerrouTrouve {
    EtatVerrouTrouve Etat = EtatVerrouTrouve::Parti;
    QString Defaut;
    struct stat Vu {};
};

class DescripteurVerrou {
public:
    explicit DescripteurVerrou(int fd) : m_fd(fd) {}
    ~DescripteurVerrou()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    DescripteurVerrou(const DescripteurVerrou&) = delete;
    DescripteurVerrou& operator=(const DescripteurVerrou&) = delete;
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

bool MemeFichier(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes what lies at the name if it is still what was looked at (AVu): a
// folder only when empty. Empty when done, else the reason.
QString RetirerCeQuiEstLa(const QByteArray& AChemin, const struct stat& AVu)
{
    struct stat st {};
    if (::lstat(AChemin.constData(), &st) != 0)
        return errno == ENOENT ? QString() : RaisonSysteme(errno);
    // Replaced since by another start: the new one is not ours to remove.
    if (!MemeFichier(st, AVu))
        return QString();
    const int r = S_ISDIR(st.st_mode) ? ::rmdir(AChemin.constData()) : ::unlink(AChemin.constData());
    if (r == 0 || errno == ENOENT)
        return QString();
    return errno == ENOTEMPTY || errno == EEXIST ? QStringLiteral("le dossier n'est pas vide") : RaisonSysteme(errno);
}

bool ProcessusVivant(qint64 APid)
{
    return ::kill(static_cast<pid_t>(APid), 0) == 0 || errno != ESRCH;
}

// What a regular file at the lock's name is: a live lock, one being written,
// or no lock at all (then removed here, while it is held, so that no other
// start can take it meanwhile and lose it to this removal).
VerrouTrouve ExaminerFichierOrdinaire(const QByteArray& AChemin, const struct stat& AVu, QString* ARetrait)
{
    VerrouTrouve t;
    t.Vu = AVu;
    // Without waiting, without following: what was looked at may have been
    // replaced since by a FIFO or a link.
    const DescripteurVerrou d(::open(AChemin.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (d.Fd() < 0) {
        if (errno == ENOENT || errno == ELOOP)
            return t; // gone or replaced: looked at again
        t.Etat = EtatVerrouTrouve::Abime;
        t.Defaut = QStringLiteral("il est illisible (%1)").arg(RaisonSysteme(errno));
        *ARetrait = RetirerCeQuiEstLa(AChemin, AVu);
        return t;
    }
    struct stat ouvert {};
    if (::fstat(d.Fd(), &ouvert) != 0 || !S_ISREG(ouvert.st_mode) || !MemeFichier(ouvert, AVu))
        return t;
    // The holder keeps it locked as long as it runs.
    const bool libre = ::flock(d.Fd(), LOCK_EX | LOCK_NB) == 0;
    if (!libre && errno == EWOULDBLOCK) {
        t.Etat = EtatVerrouTrouve::Tenu;
        return t;
    }
    char octets[512];
    const ssize_t n = ::pread(d.Fd(), octets, sizeof octets, 0);
    const QList<QByteArray> lignes = QByteArray(octets, n > 0 ? static_cast<qsizetype>(n) : 0).split('\n');
    bool pidLu = false;
    const qint64 pid = lignes.value(0).toLongLong(&pidLu);
    const QString hote = QString::fromUtf8(lignes.value(2));
    if (pidLu && pid > 0 && !hote.isEmpty()) {
        // Another machine's process cannot be looked at from here.
        if (hote != QSysInfo::machineHostName()) {
            t.Etat = EtatVerrouTrouve::Tenu;
            return t;
        }
        if (!ProcessusVivant(pid))
            t.Defaut = QStringLiteral("son programme est arrêté");
        else if (libre)
            t.Defaut = QStringLiteral("le programme qui l'a pris ne le tient plus");
        else {
            // A file system without these locks: the process tells.
            t.Etat = EtatVerrouTrouve::Tenu;
            return t;
        }
    } else {
        const time_t maintenant = ::time(nullptr);
        if (ouvert.st_mtime > maintenant - SecondesEcritureVerrou && ouvert.st_mtime < maintenant + SecondesEcritureVerrou) {
            t.Etat = EtatVerrouTrouve::Tenu;
            return t;
        }
        t.Defaut = ouvert.st_size == 0 ? QStringLiteral("il est vide") : QStringLiteral("il ne nomme aucun programme lancé");
    }
    t.Etat = EtatVerrouTrouve::Abime;
    *ARetrait = RetirerCeQuiEstLa(AChemin, AVu);
    return t;
}

// Looks at what lies at the lock's name, opening nothing but a regular file,
// and removes what is no lock.
VerrouTrouve Examiner(const QByteArray& AChemin, QString* ARetrait)
{
    VerrouTrouve t;
    if (::lstat(AChemin.constData(), &t.Vu) != 0)
        return t; // gone meanwhile: the next attempt takes it
    if (S_ISREG(t.Vu.st_mode))
        return ExaminerFichierOrdinaire(AChemin, t.Vu, ARetrait);
    t.Etat = EtatVerrouTrouve::Abime;
    t.Defaut = GenreFichierSpecial(t.Vu.st_mode);
    *ARetrait = RetirerCeQuiEstLa(AChemin, t.Vu);
    return t;
}

QByteArray ContenuVerrou()
{
    QString programme = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    if (programme.isEmpty())
        programme = QStringLiteral("qorvela");
    return QByteArray::number(static_cast<qint64>(::getpid())) + '\n' + programme.toUtf8() + '\n'
           + QSysInfo::machineHostName().toUtf8() + '\n';
}

} // namespace

QString GenreFichierSpecial(mode_t AMode)
{
    if (S_ISLNK(AMode))
        return QStringLiteral("c'est un lien");
    if (S_ISDIR(AMode))
        return QStringLiteral("c'est un dossier");
    if (S_ISFIFO(AMode))
        return QStringLiteral("c'est un tube nommé (FIFO)");
    if (S_ISSOCK(AMode))
        return QStringLiteral("c'est une prise de communication (socket)");
    if (S_ISCHR(AMode) || S_ISBLK(AMode))
        return QStringLiteral("c'est un périphérique");
    if (!S_ISREG(AMode))
        return QStringLiteral("ce n'est pas un fichier ordinaire");
    return QString();
}

LockFile::LockFile(const QString& AChemin) : m_chemin(AChemin) {}

LockFile::~LockFile()
{
    Lacher();
}

bool LockFile::Prendre(QString* AEmpeche)
{
    if (AEmpeche)
        AEmpeche->clear();
    if (Tenu())
        return true;
    const QByteArray c = QFile::encodeName(m_chemin);
    const auto empeche = [&](const QString& texte) {
        if (AEmpeche)
            *AEmpeche = texte;
        return false;
    };
    // As found; then after what was no lock is gone; then once more should
    // another start have been quicker in between.
    for (int essai = 0; essai < 3; ++essai) {
        // Made here, never opened through whatever lies at the name.
        const int fd = ::open(c.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd >= 0) {
            int pose = -1;
            for (int i = 0; i < EssaisPoseVerrou && (pose = ::flock(fd, LOCK_EX | LOCK_NB)) != 0; ++i)
                QThread::msleep(10);
            const QByteArray contenu = ContenuVerrou();
            struct stat st {};
            errno = 0;
            if (pose != 0 || ::fstat(fd, &st) != 0
                || ::write(fd, contenu.constData(), static_cast<size_t>(contenu.size())) != contenu.size()) {
                const int code = errno != 0 ? errno : EIO;
                ::unlink(c.constData());
                ::close(fd);
                return empeche(QStringLiteral("impossible d'écrire le verrou « %1 » (%2)").arg(m_chemin, RaisonSysteme(code)));
            }
            m_fd = fd;
            m_dev = st.st_dev;
            m_ino = st.st_ino;
            return true;
        }
        if (errno != EEXIST)
            return empeche(QStringLiteral("impossible d'écrire le verrou « %1 » (%2)").arg(m_chemin, RaisonSysteme(errno)));
        QString retrait;
        const VerrouTrouve t = Examiner(c, &retrait);
        if (t.Etat == EtatVerrouTrouve::Tenu)
            return false;
        if (t.Etat == EtatVerrouTrouve::Abime && !retrait.isEmpty())
            return empeche(QStringLiteral("le verrou « %1 » est abîmé (%2) et ne peut être remplacé : %3")
                               .arg(m_chemin, t.Defaut, retrait));
    }
    return false;
}

void LockFile::Lacher()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so that no other start takes it meanwhile;
    // one that is no longer ours at this name stays.
    const QByteArray c = QFile::encodeName(m_chemin);
    struct stat st {};
    if (::lstat(c.constData(), &st) == 0 && st.st_dev == m_dev && st.st_ino == m_ino)
        ::unlink(c.constData());
    ::close(m_fd);
    m_fd = -1;
}
