#pragma once
// The user's runtime folder, where the program's running instances meet: the
// lock of the running instance, its socket, the locks of the open documents
// and the sockets of the sibling programs. Whoever can enter that folder can
// take the socket and receive the documents the user opens, so only a folder
// of the user's alone is used.

#include <QString>

// Why ADossier cannot be the runtime folder of the user whose id is
// AUtilisateur: empty when it is a folder (not a link) of that user's, with
// no rights for group or others, named by a path without a link, under
// folders that no one but root and that user can change (each owned by one
// of them, and not writable by others unless under the sticky bit): a folder
// checked once then cannot be swapped for another before it is used.
QString RaisonDossierExecutionRefuse(const QString& ADossier, unsigned AUtilisateur);

// $XDG_RUNTIME_DIR; else a folder of the user's own in the temporary folder,
// by their real paths (links above them resolved). A folder that is not the
// user's alone is never used: the program takes a private one in the user's
// cache folder instead (a folder of this process's own when even that cannot
// be, and none at all, an empty path, when that too would lie where another
// user could swap it). AAvertissement, when given, receives the sentence that
// tells the user so, the first time only; empty otherwise.
QString DossierExecution(QString* AAvertissement = nullptr);

// Why another user could swap ADossier, or a folder on its way, for one of
// theirs: the rule above for the folders above the runtime folder, on the
// folder's real path. Empty when no one but root and that user can.
QString RaisonDossierPartage(const QString& ADossier, unsigned AUtilisateur);

// Where the program makes its own folders to work in: the temporary folder
// (TMPDIR) when no other user can swap what lies in it, else a private folder
// in the user's cache folder (made with the user's rights only); empty when
// neither can be. ARaison, when given, receives why the temporary folder was
// set aside, empty when it was not.
QString DossierTemporaireSur(QString* ARaison = nullptr);
