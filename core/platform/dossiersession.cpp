#include "core/platform/dossiersession.h"

#include <QFile>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Deeper than anything this program writes; a deeper tree is left rather than
// the stack spent on it.
constexpr int ProfondeurMaxSession = 64;

// Empties the folder open as `fd`, never following a link: a link is removed
// as a name, never what it points to.
void ViderDossierSession(int fd, int profondeur)
{
    const int copie = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copie < 0)
        return;
    DIR* d = ::fdopendir(copie);
    if (!d) {
        ::close(copie);
        return;
    }
    std::vector<std::string> noms;
    while (const dirent* e = ::readdir(d)) {
        const std::string nom = e->d_name;
        if (nom != "." && nom != "..")
            noms.push_back(nom);
    }
    ::closedir(d);
    for (const std::string& nom : noms) {
        struct stat st {};
        if (::fstatat(fd, nom.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            if (profondeur < ProfondeurMaxSession) {
                const int sous = ::openat(fd, nom.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (sous >= 0) {
                    ViderDossierSession(sous, profondeur + 1);
                    ::close(sous);
                }
            }
            ::unlinkat(fd, nom.c_str(), AT_REMOVEDIR);
        } else
            ::unlinkat(fd, nom.c_str(), 0);
    }
}

} // namespace

DossierSession::DossierSession(QString modele) : m_modele(std::move(modele)) {}

DossierSession::~DossierSession()
{
    Supprimer();
}

bool DossierSession::Intact() const
{
    // The name must still lead to the folder made: gone, or another in its
    // place, and a new one is made.
    struct stat tenu {};
    struct stat nomme {};
    return m_fd >= 0 && ::fstat(m_fd, &tenu) == 0 && tenu.st_nlink > 0
           && ::lstat(m_nom.constData(), &nomme) == 0 && S_ISDIR(nomme.st_mode)
           && nomme.st_dev == tenu.st_dev && nomme.st_ino == tenu.st_ino;
}

QString DossierSession::Chemin()
{
    if (Intact())
        return m_chemin + QLatin1Char('/');
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_chemin.clear();
    m_nom.clear();
    QTemporaryDir d(m_modele);
    if (!d.isValid())
        return QString();
    const int fd = ::open(QFile::encodeName(d.path()).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_uid != ::getuid() || (st.st_mode & 077) != 0) {
        if (fd >= 0)
            ::close(fd);
        return QString();
    }
    d.setAutoRemove(false);
    m_fd = fd;
    m_chemin = d.path();
    m_nom = QFile::encodeName(m_chemin);
    return m_chemin + QLatin1Char('/');
}

void DossierSession::Supprimer()
{
    if (m_fd < 0)
        return;
    ViderDossierSession(m_fd, 0);
    // The folder itself goes by its name, only while that name is still it.
    if (Intact())
        ::rmdir(m_nom.constData());
    ::close(m_fd);
    m_fd = -1;
    m_chemin.clear();
    m_nom.clear();
}
