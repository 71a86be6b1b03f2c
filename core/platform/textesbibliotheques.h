#pragma once
// The French sentence of each error a library or the system reports to the
// program. The libraries speak English (and the system the language of its
// installation), while the user reads French: every failure reaches the user
// through these, made from the error's code, with the code's number after it
// for whoever helps the user further. A library's own text is never shown.

#include <QString>

#include <exception>

class QFileDevice;

// errno: "plus de place sur le disque (erreur système 28)".
QString TexteErreurSysteme(int codeErrno);

// The errno whose system text is `texte` (Qt's file and folder classes give
// only that text), 0 when none is.
int CodeSystemeDuTexte(const QString& texte);

// A file opened, read or written through Qt: its error kind with the system's
// reason when one is known ("écriture impossible: accès refusé (erreur système 13)").
QString TexteErreurFichier(const QFileDevice& fichier);

// The text of a Qt class that gives only an errorString() made of the
// system's words (a temporary folder, a lock): the system's reason in French
// when the text is one, else `parDefaut`.
QString TexteErreurSystemeQt(const QString& texteQt, const QString& parDefaut);

// libcurl (downloads and mail): "Connexion au serveur impossible (code réseau 7)";
// `precision` (the server) after the sentence.
QString TexteErreurCurl(int codeCurl, const QString& precision = QString());

// A server that answered with an HTTP status other than success:
// "Le serveur a répondu par une erreur: fichier absent du serveur (HTTP 404)".
QString TexteReponseHTTP(long codeHTTP);

// libzip: the archive error with, for the codes that carry one, the system's
// or the compressor's own code (`typeSysteme`: ZIP_ET_SYS, ZIP_ET_ZLIB).
QString TexteErreurZip(int codeZip, int typeSysteme = 0, int codeSysteme = 0);

// libxlsxwriter: "Création du fichier impossible (code tableur 2)".
QString TexteErreurTableur(int codeLxw);

// A local socket or server (QAbstractSocket::SocketError, which includes
// QLocalSocket::LocalSocketError).
QString TexteErreurSocketLocale(int codeSocket);

// A library that the loader could not load: present or not, readable or not.
QString TexteErreurChargementBibliotheque(const QString& fichier);

// An error caught from code that is not the program's own (a library's
// exception): the program's own errors keep their French text, anything else
// becomes "erreur interne" with its kind, never the library's words.
QString TexteErreurException(const std::exception& erreur);
