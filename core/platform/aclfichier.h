#pragma once
// What a file's access carries beyond its mode: its POSIX access ACL and the
// extended attributes its user set (user.*). A file written in place of
// another, or as a copy of a document, takes them along, so that it is never
// readable by someone the old file kept out, and whoever it let in keeps in.

#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/types.h>

// The rights of a file as read at one moment: kept by a document from its
// opening, so that a save finding its file gone or replaced writes it with
// the rights it had.
struct DroitsFichier {
    bool Lu = false;
    dev_t Peripherique = 0;
    ino_t Inode = 0;
    // When it was made, where the file system tells it (0 otherwise): a
    // file made after another was removed may take its number.
    long long Naissance = 0;
    mode_t Mode = 0;
    uid_t Proprietaire = 0;
    gid_t Groupe = 0;
    // The access ACL in its long text form with numeric ids; empty when the
    // file has only its mode (or its file system has no ACL).
    QByteArray Acl;

    bool MemeFichier(const DroitsFichier& autre) const
    {
        return Lu && autre.Lu && autre.Peripherique == Peripherique && autre.Inode == Inode
               && autre.Naissance == Naissance;
    }
};

// The rights of the file open as `fd` (any descriptor, O_PATH included).
DroitsFichier LireDroitsFichier(int fd);
// The same for the regular file at `chemin`, a link at its name followed;
// not Lu when there is none.
DroitsFichier LireDroitsFichier(const QString& chemin);

// Gives the file open for writing as `fd` the access ACL of `modele`, over
// whatever it inherited from its folder's default ACL. Call it once the
// mode, owner and group are given. `groupeDonne` says whether the file got
// the model's group: where it did not, the ACL's group entry gives nothing
// (it would stand for another group). Where the ACL cannot be set, the
// file's group bits become what the ACL gave the model's group (its group
// entry within the mask), never the mask: the file stays no more open than
// the model. False with errno set when even that failed.
bool DonnerAclDe(int fd, const DroitsFichier& modele, bool groupeDonne);

// A new file, written where no file stood, in the folder held by
// `dossierFd`: where the folder has a default ACL, the file takes it as the
// system gives it to a file made with `demande` (the umask left aside, as
// the system does there) and true is returned; false when the folder has
// none, the usual rights then being the caller's to give.
bool DonnerAclDuDossier(int dossierFd, int fd, mode_t demande);

// Copies the user.* attributes of the file open as `source` (any
// descriptor) onto `cible`. Other name spaces are left: security.* belongs
// to the system's policy (a capability must never pass to another file),
// trusted.* to the administrator. An attribute that cannot be copied is
// left out.
void CopierAttributsUtilisateur(int source, int cible);
