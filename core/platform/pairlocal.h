#pragma once
// The user at the other end of a connected local socket. The program's
// instances and its sibling programs talk to processes of the same user only:
// a socket where another user listens gets no byte from them, and a
// connection of another user's is dropped before a byte of it is read.

#include <QString>
#include <QtGlobal>

#include <functional>

// Empty when the process at the other end of the connected local socket
// ADescripteur runs as this process's user; else why it is not talked to.
QString RaisonPairRefuse(qintptr ADescripteur);

// Empty when a local socket can lie at ACheminSocket; else why not, for the
// user: the system keeps a socket's path in a field of fixed size, and a
// longer one ends in an error that names no cause ("no one listening").
QString RaisonCheminSocketLocale(const QString& ACheminSocket);

// Tells the user id of the process at the other end of a local socket; false
// when it cannot be told. The system's own answer by default.
using LecteurUtilisateurPair = std::function<bool(qintptr ADescripteur, unsigned& AUtilisateur)>;
// Puts ALecteur in place of the system's answer, as a test does to play a
// peer of another user; an empty one gives the system's back.
void InstallerLecteurUtilisateurPair(LecteurUtilisateurPair ALecteur);
