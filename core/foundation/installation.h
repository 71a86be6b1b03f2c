#pragma once
// What the program brings with it and puts in place on a fresh machine (the
// default template, the help): files shipped in its resources, copied into
// folders that are missing or still empty. A folder that holds anything is the
// user's and is left as it is.

#include <QString>

// A folder of the settings that may be filled or made on the user's behalf:
// one named by an absolute path. A relative name would put the files in
// whatever folder the program happened to be started from.
bool DossierInstallable(const QString& ADossier);

// Copies the files of ASource and of its sub-folders (a folder, possibly in the
// program's resources) into ACible when ACible is missing or empty; no file is
// ever written over. The number of files copied; 0 for no target, a relative
// one or a folder already in use; -1 when a folder or a file could not be made.
int InstallerDossierDefaut(const QString& ASource, const QString& ACible);

// Makes a folder of the settings when it is missing; false when it could not
// be made or is relative. An empty name asks for nothing.
bool CreerDossierManquant(const QString& ADossier);
