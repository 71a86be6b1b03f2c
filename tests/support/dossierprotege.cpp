/*
 * Takes away a folder's write rights and, when that is not enough (as for root), sets its
 * immutable mark, checking each step by really making a file. The destructor undoes both in
 * reverse order.
 */
#include "support/dossierprotege.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether a new file can be made in the folder, tried for real.
bool AccepteUnFichier(const QByteArray& dossier)
{
    QByteArray essai = dossier + "/.essai-XXXXXX";
    const int fd = ::mkstemp(essai.data());
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(essai.constData());
    return true;
}

// Sets or clears the immutable mark of a folder; false when refused.
bool MarquerImmuable(const QByteArray& dossier, bool immuable)
{
    const int fd = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int drapeaux = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &drapeaux) == 0;
    if (ok) {
        drapeaux = immuable ? (drapeaux | FS_IMMUTABLE_FL) : (drapeaux & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &drapeaux) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace

DossierProtege::DossierProtege(const QString& dossier) : m_dossier(dossier)
{
    const QByteArray nom = QFile::encodeName(dossier);
    ::chmod(nom.constData(), 0555);
    // If the rights alone already refuse a new file, the immutable mark is not tried.
    if (!AccepteUnFichier(nom)) {
        m_bloque = true;
        return;
    }
    m_immuable = MarquerImmuable(nom, true);
    m_bloque = m_immuable && !AccepteUnFichier(nom);
}

DossierProtege::~DossierProtege()
{
    const QByteArray nom = QFile::encodeName(m_dossier);
    // The mark is cleared before the chmod, since an immutable folder refuses a change of mode
    // too.
    if (m_immuable)
        MarquerImmuable(nom, false);
    ::chmod(nom.constData(), 0755);
}
