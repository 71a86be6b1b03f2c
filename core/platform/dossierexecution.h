#pragma once
// The user's runtime folder, where the program's running instances meet: the
// lock of the running instance, its socket, the locks of the open documents
// and the sockets of the sibling programs. Whoever can enter that folder can
// take the socket and receive the documents the user opens, so only a folder
// of the user's alone is used.

#include <QString>

// Why ADossier cannot be the runtime folder of the user whose id is
// AUtilisateur: empty when it is a folder (not a link) of that user's, with
// no rights for group or others.
QString RaisonDossierExecutionRefuse(const QString& ADossier, unsigned AUtilisateur);

// $XDG_RUNTIME_DIR; else a folder of the user's own in the temporary folder.
// A folder that is not the user's alone is never used: the program takes a
// private one in the user's cache folder instead (a folder of this process's
// own when even that cannot be). AAvertissement, when given, receives the
// sentence that tells the user so, the first time only; empty otherwise.
QString DossierExecution(QString* AAvertissement = nullptr);
