#pragma once
// ZIP archives through libzip: packing files for mail and support, reading a
// downloaded library. Reading checks every entry name before anything is
// written, so that an archive cannot place a file outside its target folder.

#include <QString>
#include <QStringList>
#include <functional>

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

// An entry name that may be extracted: relative, without "..", without a drive
// or a backslash path, not empty.
bool NomEntreeZipSur(const QString& nom);

// Extracts every entry under `dossier` with its stored path. Names and links
// are checked first, so nothing is written for an archive that holds an unsafe
// entry; data that fails to decompress or arrives short stops the extraction
// with what was written so far (extract into a scratch folder and move it in).
// `avance`(k, n) is called as entry k of n starts.
bool ExtraireArchiveZip(const QString& archive, const QString& dossier, QString& erreur,
                        const std::function<void(int, int)>& avance = {});
