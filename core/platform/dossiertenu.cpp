/*
 * Holds folders by open descriptors and does every file operation relative to them, with links
 * refused. A DossierTenu keeps the folder's descriptor and, when the folder was made or opened as
 * a child, a duplicate of its parent's descriptor and its name there, so Detruire can remove it by
 * that name only while the name still leads to the held folder. CreerPrive checks the parent with
 * RaisonDossierPartage, opens it by path once, then makes the child through
 * CreerSousDossierUnique; later children and files are reached with the *at calls. Files are
 * written under a hidden name and renamed into place by Publier.
 */
#include "core/platform/dossiertenu.h"

#include "core/platform/dossierexecution.h"
#include "core/platform/textfile.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Deeper than anything the program makes; a deeper tree is left rather than
// the stack spent on it.
constexpr int ProfondeurMaxTenu = 64;

// Six characters drawn from the 62 letters and digits, about 5.7e10 names per prefix; bounded(62)
// gives 0 to 61, always an index inside the string. Callers draw again on a clash, up to 100
// times.
QString SuffixeAleatoireTenu()
{
    static const char lettres[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    for (int i = 0; i < 6; ++i)
        s += QLatin1Char(lettres[QRandomGenerator::global()->bounded(62)]);
    return s;
}

// A single name inside a folder: no "/", not "." nor "..", not empty, no NUL.
bool NomSimpleTenu(const QString& nom)
{
    // Checked before a name reaches an *at call, so a name can never climb out of the held folder
    // or into a subfolder; NUL is tested because the C string given to the system would end there.
    return !nom.isEmpty() && nom != QLatin1String(".") && nom != QLatin1String("..") && !nom.contains(QLatin1Char('/'))
           && !nom.contains(QChar(0));
}

// Removes each entry of the folder held by fd, depth first: a subfolder is opened with O_NOFOLLOW,
// emptied by a recursive call, closed, then removed with AT_REMOVEDIR; anything else, a link
// included, is unlinked by its name, never its target. Past ProfondeurMaxTenu the removal of a
// non-empty folder fails and that tree stays. Errors are passed over entry by entry.
void ViderTenu(int fd, int profondeur)
{
    // fdopendir takes the descriptor as its own and closedir closes it, so a duplicate is given
    // and fd stays open for the caller.
    const int copie = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copie < 0)
        return;
    DIR* d = ::fdopendir(copie);
    if (!d) {
        ::close(copie);
        return;
    }
    // The copy shares its position with the folder held: from the start,
    // whoever read it before.
    ::rewinddir(d);
    // Names are gathered and the stream closed before any removal, since readdir may skip or
    // repeat entries removed during the walk.
    std::vector<std::string> noms;
    while (const dirent* e = ::readdir(d)) {
        const std::string nom = e->d_name;
        if (nom != "." && nom != "..")
            noms.push_back(nom);
    }
    ::closedir(d);
    for (const std::string& nom : noms) {
        struct stat st {};
        // Not following a link, a link to a folder is seen as a link and unlinked, not entered; an
        // entry gone since the listing is skipped.
        if (::fstatat(fd, nom.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            if (profondeur < ProfondeurMaxTenu) {
                const int sous = ::openat(fd, nom.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (sous >= 0) {
                    ViderTenu(sous, profondeur + 1);
                    ::close(sous);
                }
            }
            ::unlinkat(fd, nom.c_str(), AT_REMOVEDIR);
        } else
            ::unlinkat(fd, nom.c_str(), 0);
    }
}

} // namespace

QByteArray NomSysteme(const QString& nom)
{
    return QFile::encodeName(nom);
}

DossierTenu::~DossierTenu()
{
    Fermer();
}

// The source is left with -1 descriptors and empty strings, so its destructor closes nothing the
// new owner now holds.
DossierTenu::DossierTenu(DossierTenu&& autre) noexcept
    : m_fd(std::exchange(autre.m_fd, -1)), m_parent(std::exchange(autre.m_parent, -1)),
      m_chemin(std::move(autre.m_chemin)), m_nom(std::move(autre.m_nom))
{
}

DossierTenu& DossierTenu::operator=(DossierTenu&& autre) noexcept
{
    // Without this test Fermer would close the very descriptors about to be taken.
    if (this != &autre) {
        Fermer();
        m_fd = std::exchange(autre.m_fd, -1);
        m_parent = std::exchange(autre.m_parent, -1);
        m_chemin = std::move(autre.m_chemin);
        m_nom = std::move(autre.m_nom);
    }
    return *this;
}

// Closes only: nothing on disk is removed, that is Detruire's part. A second call does nothing
// since the descriptors are set to -1.
void DossierTenu::Fermer()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_parent >= 0)
        ::close(m_parent);
    m_fd = -1;
    m_parent = -1;
    m_chemin.clear();
    m_nom.clear();
}

bool DossierTenu::Ouvrir(const QString& chemin, DossierTenu& dossier, QString& erreur)
{
    dossier.Fermer();
    QString propre = chemin;
    // Final slashes go so that m_chemin has none: "/tmp//" becomes "/tmp", while a lone "/" stays
    // as it is.
    while (propre.size() > 1 && propre.endsWith(QLatin1Char('/')))
        propre.chop(1);
    // Without O_NOFOLLOW: links on the path and at its end are followed. m_parent and m_nom stay
    // unset, so Detruire on such a folder empties it but leaves the folder itself.
    const int fd = ::open(QFile::encodeName(propre).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        erreur = propre + QStringLiteral(": ") + RaisonSysteme(errno);
        return false;
    }
    dossier.m_fd = fd;
    dossier.m_chemin = propre;
    return true;
}

bool DossierTenu::CreerPrive(const QString& parent, const QString& prefixe, DossierTenu& dossier, QString& erreur)
{
    dossier.Fermer();
    // Checked for the effective user, who will own what mkdirat makes, and before the open, so a
    // parent that others could swap is never opened.
    const QString raison = RaisonDossierPartage(parent, ::geteuid());
    if (!raison.isEmpty()) {
        erreur = parent + QStringLiteral(": ") + raison;
        return false;
    }
    // The parent's descriptor closes with dessus on return; the new folder keeps its own duplicate
    // in m_parent.
    DossierTenu dessus;
    if (!Ouvrir(parent, dessus, erreur))
        return false;
    return dessus.CreerSousDossierUnique(prefixe, true, dossier, erreur);
}

bool DossierTenu::CreerSousDossierUnique(const QString& prefixe, bool prive, DossierTenu& dossier, QString& erreur) const
{
    dossier.Fermer();
    // The prefix is tested with a letter added, since alone it may be empty or a dot: only a slash
    // or a NUL in it refuses the call, as does a closed folder.
    if (m_fd < 0 || !NomSimpleTenu(prefixe + QStringLiteral("x"))) {
        erreur = m_chemin + QStringLiteral(": dossier impossible à créer");
        return false;
    }
    // mkdirat answers EEXIST for any existing name, a link included, without following it, so a
    // clash only leads to another draw; 100 clashes in a row end in failure.
    for (int essai = 0; essai < 100; ++essai) {
        const QString nom = prefixe + SuffixeAleatoireTenu();
        const QByteArray n = NomSysteme(nom);
        // The umask still applies: 0777 becomes the user's usual rights, 0700 stays 0700 or
        // narrower.
        if (::mkdirat(m_fd, n.constData(), prive ? 0700 : 0777) != 0) {
            if (errno == EEXIST)
                continue;
            erreur = m_chemin + QLatin1Char('/') + nom + QStringLiteral(": ") + RaisonSysteme(errno);
            return false;
        }
        // Between mkdirat and openat another user able to write in this folder could put something
        // else at the name; O_NOFOLLOW refuses a link there.
        const int fd = ::openat(m_fd, n.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st {};
        // Made by this call, so the user's: anything else is another's doing.
        if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || (prive && (st.st_mode & 077) != 0)) {
            if (fd >= 0)
                ::close(fd);
            erreur = m_chemin + QLatin1Char('/') + nom + QStringLiteral(": dossier remplacé dès sa création");
            return false;
        }
        // A duplicate, so the child's parent descriptor does not depend on this object living on;
        // Detruire needs it to remove the child by name.
        const int parent = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
        if (parent < 0) {
            ::close(fd);
            erreur = m_chemin + QStringLiteral(": ") + RaisonSysteme(errno);
            return false;
        }
        dossier.m_fd = fd;
        dossier.m_parent = parent;
        dossier.m_nom = nom;
        dossier.m_chemin = m_chemin + QLatin1Char('/') + nom;
        return true;
    }
    erreur = m_chemin + QStringLiteral(": dossier impossible à créer");
    return false;
}

// Unlike CreerSousDossierUnique, a folder already at the name is accepted when creer is set
// (EEXIST passes), whoever made it; a new one gets 0777 under the umask.
bool DossierTenu::SousDossier(const QString& nom, bool creer, DossierTenu& dossier, QString& erreur) const
{
    dossier.Fermer();
    const QString chemin = m_chemin + QLatin1Char('/') + nom;
    if (m_fd < 0 || !NomSimpleTenu(nom)) {
        erreur = chemin + QStringLiteral(": nom refusé");
        return false;
    }
    const QByteArray n = NomSysteme(nom);
    if (creer && ::mkdirat(m_fd, n.constData(), 0777) != 0 && errno != EEXIST) {
        erreur = chemin + QStringLiteral(": ") + RaisonSysteme(errno);
        return false;
    }
    const int fd = ::openat(m_fd, n.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // ELOOP comes from O_NOFOLLOW meeting a link, ENOTDIR from O_DIRECTORY meeting a file:
        // both mean something other than a folder sits at the name.
        erreur = chemin + QStringLiteral(": ")
                 + (errno == ELOOP || errno == ENOTDIR ? QStringLiteral("lien ou fichier refusé") : RaisonSysteme(errno));
        return false;
    }
    const int parent = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (parent < 0) {
        ::close(fd);
        erreur = chemin + QStringLiteral(": ") + RaisonSysteme(errno);
        return false;
    }
    dossier.m_fd = fd;
    dossier.m_parent = parent;
    dossier.m_nom = nom;
    dossier.m_chemin = chemin;
    return true;
}

// True only when the held folder still has a link count above zero and lstat of the saved path
// finds a folder of the same device and inode; a link put at the path fails the S_ISDIR test, as
// lstat does not follow it.
bool DossierTenu::Intact() const
{
    if (m_fd < 0)
        return false;
    struct stat tenu {};
    struct stat nomme {};
    if (::fstat(m_fd, &tenu) != 0 || tenu.st_nlink == 0)
        return false;
    if (::lstat(QFile::encodeName(m_chemin).constData(), &nomme) != 0)
        return false;
    return S_ISDIR(nomme.st_mode) && nomme.st_dev == tenu.st_dev && nomme.st_ino == tenu.st_ino;
}

int DossierTenu::OuvrirFichier(const QString& nom, int flags, unsigned mode) const
{
    if (m_fd < 0 || !NomSimpleTenu(nom)) {
        errno = EINVAL;
        return -1;
    }
    // O_NOFOLLOW and O_CLOEXEC are added to the caller's flags; the mode counts only when the
    // flags hold O_CREAT.
    return ::openat(m_fd, NomSysteme(nom).constData(), flags | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
}

int DossierTenu::CreerFichierProvisoire(const QString& nom, QString& provisoire, QString& erreur) const
{
    for (int essai = 0; essai < 100; ++essai) {
        // For "plan.txt" a name such as ".plan.txt-a1B2c3"; O_EXCL makes a clash fail with EEXIST
        // instead of opening a file already there, and 0600 keeps it the user's alone. A nom
        // holding a slash makes OuvrirFichier answer EINVAL, which ends the loop at once.
        provisoire = QLatin1Char('.') + nom + QLatin1Char('-') + SuffixeAleatoireTenu();
        const int fd = OuvrirFichier(provisoire, O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST) {
            erreur = m_chemin + QLatin1Char('/') + nom + QStringLiteral(": ") + RaisonSysteme(errno);
            return -1;
        }
    }
    erreur = m_chemin + QLatin1Char('/') + nom + QStringLiteral(": fichier impossible à créer");
    return -1;
}

bool DossierTenu::Publier(const QString& provisoire, const QString& nom, QString& erreur) const
{
    // renameat replaces a file already at nom in one step, so a reader sees the old file or the
    // new one, never part of either; on failure the provisional file is removed.
    if (!NomSimpleTenu(nom)
        || ::renameat(m_fd, NomSysteme(provisoire).constData(), m_fd, NomSysteme(nom).constData()) != 0) {
        erreur = m_chemin + QLatin1Char('/') + nom + QStringLiteral(": ")
                 + (NomSimpleTenu(nom) ? RaisonSysteme(errno) : QStringLiteral("nom refusé"));
        Supprimer(provisoire);
        return false;
    }
    return true;
}

bool DossierTenu::EcrireFichier(const QString& nom, const QByteArray& octets, QString& erreur) const
{
    QString provisoire;
    const int fd = CreerFichierProvisoire(nom, provisoire, erreur);
    if (fd < 0)
        return false;
    qsizetype fait = 0;
    // write may take fewer bytes than asked: the loop goes on from where it stopped, retries after
    // EINTR, and takes a zero return as a full disk (ENOSPC) so it cannot turn forever.
    while (fait < octets.size()) {
        const ssize_t n = ::write(fd, octets.constData() + fait, static_cast<size_t>(octets.size() - fait));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            erreur = m_chemin + QLatin1Char('/') + nom + QStringLiteral(": ") + RaisonSysteme(n < 0 ? errno : ENOSPC);
            ::close(fd);
            Supprimer(provisoire);
            return false;
        }
        fait += n;
    }
    // The bytes reach the disk before the rename points nom at them; close is checked too, as it
    // can report a late write error.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        erreur = m_chemin + QLatin1Char('/') + nom + QStringLiteral(": ") + RaisonSysteme(errno);
        Supprimer(provisoire);
        return false;
    }
    return Publier(provisoire, nom, erreur);
}

bool DossierTenu::Supprimer(const QString& nom) const
{
    if (m_fd < 0 || !NomSimpleTenu(nom))
        return false;
    // Without AT_REMOVEDIR a folder at the name is not removed, and a link is removed itself.
    return ::unlinkat(m_fd, NomSysteme(nom).constData(), 0) == 0;
}

void DossierTenu::Vider() const
{
    if (m_fd >= 0)
        ViderTenu(m_fd, 0);
}

void DossierTenu::Detruire()
{
    // Emptied first, since AT_REMOVEDIR removes only an empty folder; Fermer then runs whether or
    // not the folder was removed.
    Vider();
    if (m_parent >= 0 && m_fd >= 0) {
        // Only while its name in the folder it was made in is still it.
        struct stat tenu {};
        struct stat nomme {};
        const QByteArray n = NomSysteme(m_nom);
        if (::fstat(m_fd, &tenu) == 0 && ::fstatat(m_parent, n.constData(), &nomme, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISDIR(nomme.st_mode) && nomme.st_dev == tenu.st_dev && nomme.st_ino == tenu.st_ino)
            ::unlinkat(m_parent, n.constData(), AT_REMOVEDIR);
    }
    Fermer();
}

QStringList DossierTenu::Entrees() const
{
    QStringList noms;
    // A duplicate for the same reason as in ViderTenu; it shares its position with m_fd, hence the
    // rewind below.
    const int copie = m_fd >= 0 ? ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0) : -1;
    if (copie < 0)
        return noms;
    DIR* d = ::fdopendir(copie);
    if (!d) {
        ::close(copie);
        return noms;
    }
    ::rewinddir(d);
    while (const dirent* e = ::readdir(d)) {
        const QString nom = QFile::decodeName(e->d_name);
        if (nom != QLatin1String(".") && nom != QLatin1String(".."))
            noms << nom;
    }
    ::closedir(d);
    // Sorted, since readdir gives its names in no set order.
    noms.sort();
    return noms;
}

unsigned DossierTenu::Type(const QString& nom) const
{
    struct stat st {};
    // 0 stands alike for a missing name, a refused name and a closed folder; callers compare the
    // result with S_IFDIR, S_IFLNK and the like.
    if (m_fd < 0 || !NomSimpleTenu(nom) || ::fstatat(m_fd, NomSysteme(nom).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return 0;
    return st.st_mode & S_IFMT;
}

bool RenommerTenu(const DossierTenu& de, const QString& nom, const DossierTenu& dans, const QString& vers,
                  bool echanger, bool remplacer)
{
    if (!de.Valide() || !dans.Valide() || !NomSimpleTenu(nom) || !NomSimpleTenu(vers)) {
        errno = EINVAL;
        return false;
    }
    const QByteArray a = NomSysteme(nom);
    const QByteArray b = NomSysteme(vers);
    // echanger wins over remplacer: with both set the swap is asked for.
    const unsigned flags = echanger ? RENAME_EXCHANGE : (remplacer ? 0U : RENAME_NOREPLACE);
    if (::renameat2(de.Descripteur(), a.constData(), dans.Descripteur(), b.constData(), flags) == 0)
        return true;
    // With no flag, an EINVAL is a plain failure, not a flag the file system lacks.
    if (errno != EINVAL || flags == 0)
        return false;
    // A file system that knows neither flag: without exchange, two renames
    // (the caller keeps what it moved aside); without "no replace", a look first.
    if (echanger)
        return false;
    // The target is looked at first and EEXIST set by hand, giving what RENAME_NOREPLACE would
    // give.
    struct stat st {};
    if (::fstatat(dans.Descripteur(), b.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::renameat(de.Descripteur(), a.constData(), dans.Descripteur(), b.constData()) == 0;
}
