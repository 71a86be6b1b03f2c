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

// Tells the user id of the process at the other end of a local socket; false
// when it cannot be told. The system's own answer by default.
using LecteurUtilisateurPair = std::function<bool(qintptr ADescripteur, unsigned& AUtilisateur)>;
// Puts ALecteur in place of the system's answer, as a test does to play a
// peer of another user; an empty one gives the system's back.
void InstallerLecteurUtilisateurPair(LecteurUtilisateurPair ALecteur);
