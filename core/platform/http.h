#pragma once
// HTTP(S) GET through libcurl, for the update check and the library download.
// A download succeeds only when the server answered 200 and the whole body
// arrived (as long as announced), and never grows past the size it is given:
// a server that announces or sends more is cut off at once.

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

struct TProxyHTTP {
    bool Utilise = false;
    QString Serveur;
    int Port = 0;
};

struct TReponseHTTP {
    long Code = 0;          // the HTTP status, 0 when none arrived
    qint64 Annonce = -1;    // the announced length, -1 when none
    qint64 Recus = 0;       // bytes written
    bool TropGrand = false; // cut off at the size bound
    bool EcritureImpossible = false; // the body arrived but could not be written
    int CodeCurl = 0;       // libcurl's code, 0 when the transfer itself went through
    QByteArray TypeContenu; // the Content-Type header as sent, empty when none
    QString Erreur;         // empty on success
};

// A body read into memory (a page, a checksum) is bounded by this by default.
inline constexpr qint64 TailleMaxCorpsHTTP = 4 * 1024 * 1024;

// "Fichier trop volumineux ( plus de 64 Mo )" for a bound in bytes.
QString TexteFichierTropVolumineux(qint64 tailleMax);

// The French text of a transfer that failed with libcurl's code, naming the
// server of `adresse` ("Serveur introuvable (nom inconnu): www.example.org
// (code réseau 6)"), or the proxy with the port it was reached on when the
// connection to the proxy is what failed.
QString TexteErreurHTTP(int codeCurl, const QString& adresse, const TProxyHTTP& proxy = {});

// True when the failure of a transfer came from the network itself (no name,
// no connection, no answer): anything else was answered by the server, or
// failed on this machine.
bool EchecAccesReseau(const TReponseHTTP& reponse);

// True for an address the program may fetch: https, or http on the loopback
// address (a local test server).
bool AdresseHTTPAutorisee(const QString& adresse);

// Writes the body into `sortie`. `progres`(reçus, attendus) follows the transfer
// of the file asked for: an error page the server sends instead is neither
// written nor counted.
// `tailleMax` bounds the body in bytes (-1: no bound).
bool TelechargerHTTP(const QString& adresse, const TProxyHTTP& proxy, QIODevice& sortie, TReponseHTTP& reponse,
                     const std::function<void(qint64, qint64)>& progres = {}, qint64 tailleMax = -1);
bool TelechargerHTTP(const QString& adresse, const TProxyHTTP& proxy, QByteArray& corps, TReponseHTTP& reponse,
                     qint64 tailleMax = TailleMaxCorpsHTTP);
