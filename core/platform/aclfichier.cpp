// A file's access ACL and user attributes, read and given through libacl
// and the attribute calls, always by descriptor.

#include "core/platform/aclfichier.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <vector>

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The file a descriptor holds, by a name the attribute calls follow: an
// O_PATH descriptor takes no attribute call of its own, and the file may
// have lost every other name.
QByteArray NomDescripteur(int fd)
{
    return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
}

// Frees what libacl handed out when it goes out of scope.
struct AclTenue {
    acl_t acl = nullptr;
    explicit AclTenue(acl_t a) : acl(a) {}
    ~AclTenue()
    {
        if (acl)
            acl_free(acl);
    }
    AclTenue(const AclTenue&) = delete;
    AclTenue& operator=(const AclTenue&) = delete;
};

// The read, write and execute rights of an entry, as the mode's three bits.
unsigned BitsEntree(acl_entry_t e)
{
    acl_permset_t p = nullptr;
    if (acl_get_permset(e, &p) != 0)
        return 0;
    return (acl_get_perm(p, ACL_READ) == 1 ? 4U : 0U) | (acl_get_perm(p, ACL_WRITE) == 1 ? 2U : 0U)
           | (acl_get_perm(p, ACL_EXECUTE) == 1 ? 1U : 0U);
}

// Leaves an entry only the rights among `bits` it had.
void RestreindreEntree(acl_entry_t e, unsigned bits)
{
    acl_permset_t p = nullptr;
    if (acl_get_permset(e, &p) != 0)
        return;
    if ((bits & 4U) == 0)
        acl_delete_perm(p, ACL_READ);
    if ((bits & 2U) == 0)
        acl_delete_perm(p, ACL_WRITE);
    if ((bits & 1U) == 0)
        acl_delete_perm(p, ACL_EXECUTE);
    acl_set_permset(e, p);
}

// The first entry of the kind `genre`, or null.
acl_entry_t EntreeDeGenre(acl_t acl, acl_tag_t genre)
{
    acl_entry_t e = nullptr;
    for (int id = ACL_FIRST_ENTRY; acl_get_entry(acl, id, &e) == 1; id = ACL_NEXT_ENTRY) {
        acl_tag_t t = ACL_UNDEFINED_TAG;
        if (acl_get_tag_type(e, &t) == 0 && t == genre)
            return e;
    }
    return nullptr;
}

// The rights the ACL gives the file's group: its group entry within the mask.
unsigned BitsGroupeEffectifs(acl_t acl)
{
    const acl_entry_t groupe = EntreeDeGenre(acl, ACL_GROUP_OBJ);
    unsigned bits = groupe ? BitsEntree(groupe) : 0U;
    if (const acl_entry_t masque = EntreeDeGenre(acl, ACL_MASK))
        bits &= BitsEntree(masque);
    return bits;
}

} // namespace

DroitsFichier LireDroitsFichier(int fd)
{
    DroitsFichier d;
    struct stat etat {};
    if (fd < 0 || ::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode))
        return d;
    d.Lu = true;
    d.Peripherique = etat.st_dev;
    d.Inode = etat.st_ino;
    struct statx x {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_BTIME, &x) == 0 && (x.stx_mask & STATX_BTIME) != 0)
        d.Naissance = static_cast<long long>(x.stx_btime.tv_sec) * 1000000000LL + x.stx_btime.tv_nsec;
    d.Mode = etat.st_mode & 07777;
    d.Proprietaire = etat.st_uid;
    d.Groupe = etat.st_gid;
    const AclTenue acl(acl_get_file(NomDescripteur(fd).constData(), ACL_TYPE_ACCESS));
    // Only an ACL that says more than the mode is kept: the mode says the rest.
    if (acl.acl && acl_equiv_mode(acl.acl, nullptr) == 1) {
        const ssize_t taille = acl_size(acl.acl);
        if (taille > 0) {
            QByteArray octets(taille, Qt::Uninitialized);
            // libacl gives 0 for a copy made, not the size its manual says.
            if (acl_copy_ext(octets.data(), acl.acl, taille) >= 0)
                d.Acl = octets;
        }
    }
    return d;
}

DroitsFichier LireDroitsFichier(const QString& chemin)
{
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_PATH | O_CLOEXEC);
    if (fd < 0)
        return {};
    DroitsFichier d = LireDroitsFichier(fd);
    ::close(fd);
    return d;
}

bool DonnerAclDe(int fd, const DroitsFichier& modele, bool groupeDonne)
{
    acl_t lue = nullptr;
    if (!modele.Acl.isEmpty()) {
        // A copy: acl_copy_int reads the buffer as it is, without aliasing it.
        QByteArray copie = modele.Acl;
        lue = acl_copy_int(copie.data());
        if (!lue)
            return false;
    } else {
        // A model with only its mode: the file, given that mode already,
        // needs an ACL only to lose the entries its folder's default ACL
        // gave it, which its mode does not show.
        const AclTenue actuelle(acl_get_fd(fd));
        if (!actuelle.acl || acl_equiv_mode(actuelle.acl, nullptr) != 1)
            return true;
        struct stat etat {};
        if (::fstat(fd, &etat) != 0)
            return false;
        lue = acl_from_mode(etat.st_mode & 0777);
        if (!lue)
            return false;
        groupeDonne = true;
    }
    const AclTenue acl(lue);
    if (!groupeDonne) {
        // The group entry stands for the file's own group, which here is
        // not the model's: it gives nothing.
        if (const acl_entry_t groupe = EntreeDeGenre(acl.acl, ACL_GROUP_OBJ))
            RestreindreEntree(groupe, 0);
    }
    if (acl_set_fd(fd, acl.acl) == 0)
        return true;
    // No ACL to be had here: the mode alone, whose group bits the caller
    // gave as the model's mask, which may be far more than its group had.
    struct stat etat {};
    if (::fstat(fd, &etat) != 0)
        return false;
    const mode_t groupe = static_cast<mode_t>(groupeDonne ? BitsGroupeEffectifs(acl.acl) : 0U) << 3;
    const mode_t mode = (etat.st_mode & 07707) | groupe;
    if (::fchmod(fd, mode) != 0)
        return false;
    // Named entries lost close the file to those they named, never open it.
    return true;
}

bool DonnerAclDuDossier(int dossierFd, int fd, mode_t demande)
{
    const AclTenue defaut(acl_get_file(NomDescripteur(dossierFd).constData(), ACL_TYPE_DEFAULT));
    acl_entry_t e = nullptr;
    if (!defaut.acl || acl_get_entry(defaut.acl, ACL_FIRST_ENTRY, &e) != 1)
        return false;
    // As the system makes a file in such a folder: the owner's, the mask's
    // (or the group's, without a mask) and the others' entries within the
    // rights asked; the named entries stay under the mask.
    const bool avecMasque = EntreeDeGenre(defaut.acl, ACL_MASK) != nullptr;
    for (int id = ACL_FIRST_ENTRY; acl_get_entry(defaut.acl, id, &e) == 1; id = ACL_NEXT_ENTRY) {
        acl_tag_t t = ACL_UNDEFINED_TAG;
        if (acl_get_tag_type(e, &t) != 0)
            continue;
        if (t == ACL_USER_OBJ)
            RestreindreEntree(e, (demande >> 6) & 7U);
        else if (t == ACL_MASK || (t == ACL_GROUP_OBJ && !avecMasque))
            RestreindreEntree(e, (demande >> 3) & 7U);
        else if (t == ACL_OTHER)
            RestreindreEntree(e, demande & 7U);
    }
    return acl_set_fd(fd, defaut.acl) == 0;
}

void CopierAttributsUtilisateur(int source, int cible)
{
    const QByteArray nom = NomDescripteur(source);
    ssize_t taille = ::listxattr(nom.constData(), nullptr, 0);
    if (taille <= 0)
        return;
    std::vector<char> noms(static_cast<std::size_t>(taille));
    taille = ::listxattr(nom.constData(), noms.data(), noms.size());
    if (taille <= 0)
        return;
    std::vector<char> valeur;
    for (std::size_t i = 0; i < static_cast<std::size_t>(taille);) {
        const char* attribut = noms.data() + i;
        const std::size_t longueur = ::strnlen(attribut, static_cast<std::size_t>(taille) - i);
        i += longueur + 1;
        if (::strncmp(attribut, "user.", 5) != 0 || i > static_cast<std::size_t>(taille))
            continue;
        const ssize_t n = ::getxattr(nom.constData(), attribut, nullptr, 0);
        if (n < 0)
            continue;
        valeur.resize(static_cast<std::size_t>(n) + 1);
        const ssize_t lus = ::getxattr(nom.constData(), attribut, valeur.data(), valeur.size());
        if (lus >= 0)
            ::fsetxattr(cible, attribut, valeur.data(), static_cast<std::size_t>(lus), 0);
    }
}
