#pragma once
// ZIP archives through libzip: packing files for mail and support, reading a
// downloaded library. Reading checks every entry name and the room the entries
// take before anything is written, so that an archive can neither place a file
// outside its target folder nor fill the disk.

#include <QString>
#include <QStringList>
#include <functional>

class DossierTenu;

struct TEntreeZip {
    QString Fichier; // the file on disk
    QString Nom;     // its name inside the archive
};

// Writes a new archive (an existing file of that name is replaced) holding the
// entries in order, compressed with deflate. Two entries of one name are
// refused rather than one replacing the other. False with `erreur` on failure;
// a failed write leaves no archive behind.
bool EcrireArchiveZip(const QString& archive, const QList<TEntreeZip>& entrees, QString& erreur);

// The entry names of an archive, in order. False with `erreur` when the file
// is no readable archive (a truncated download among others).
bool LireNomsArchiveZip(const QString& archive, QStringList& noms, QString& erreur);
// The same for an archive read through its descriptor (a file of a held
// folder); `nom` names it in messages only.
bool LireNomsArchiveZip(int fd, const QString& nom, QStringList& noms, QString& erreur);

// An entry name that may be extracted: relative, without "..", without a drive
// or a backslash path, not empty.
bool NomEntreeZipSur(const QString& nom);

// The room an archive takes once extracted, from the sizes it declares: each
// entry counts in whole blocks of 4 KiB (a folder or an empty file takes one),
// as a disk holds them, so that many tiny entries weigh too.
bool TailleExtraiteArchiveZip(const QString& archive, qint64& taille, QString& erreur);
bool TailleExtraiteArchiveZip(int fd, const QString& nom, qint64& taille, QString& erreur);
// "Archive trop volumineuse une fois décompressée ( plus de 512 Mo )".
QString TexteArchiveTropVolumineuse(qint64 tailleMax);

// Extracts every entry into the new folder `dossier`, which must not exist yet,
// with its stored path. Names and links are checked, and the room counted as
// above is refused beyond `tailleMax` bytes (-1: no bound), before anything is
// written; an entry that expands past its declared size stops the extraction.
// The entries go into a scratch folder beside `dossier`, held by its
// descriptor (DossierTenu), that becomes it by one rename once all are whole,
// so a failure leaves nothing behind.
// `avance`(k, n) is called as entry k of n starts.
bool ExtraireArchiveZip(const QString& archive, const QString& dossier, QString& erreur,
                        const std::function<void(int, int)>& avance = {}, qint64 tailleMax = -1);

// Extracts every entry, as above, into the held folder `dans`, through
// descriptors only: the folders on an entry's way are made or opened relative
// to the one above, never through a link, and a file is always new. On
// failure what was written stays in `dans`, for its owner to remove.
bool ExtraireArchiveZip(int fd, const QString& nom, const DossierTenu& dans, QString& erreur,
                        const std::function<void(int, int)>& avance = {}, qint64 tailleMax = -1);
