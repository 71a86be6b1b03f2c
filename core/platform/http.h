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
    QString Erreur;         // empty on success
};

// A body read into memory (a page, a checksum) is bounded by this by default.
inline constexpr qint64 TailleMaxCorpsHTTP = 4 * 1024 * 1024;

// "Fichier trop volumineux ( plus de 64 Mo )" for a bound in bytes.
QString TexteFichierTropVolumineux(qint64 tailleMax);

// The French text of a failed transfer, libcurl's own detail after it
// ("Serveur introuvable (nom inconnu): Could not resolve host: ...").
QString TexteErreurHTTP(int codeCurl, const QString& detail);

// True for an address the program may fetch: https, or http on the loopback
// address (a local test server).
bool AdresseHTTPAutorisee(const QString& adresse);

// Writes the body into `sortie`. `progres`(reçus, attendus) follows the transfer.
// `tailleMax` bounds the body in bytes (-1: no bound).
bool TelechargerHTTP(const QString& adresse, const TProxyHTTP& proxy, QIODevice& sortie, TReponseHTTP& reponse,
                     const std::function<void(qint64, qint64)>& progres = {}, qint64 tailleMax = -1);
bool TelechargerHTTP(const QString& adresse, const TProxyHTTP& proxy, QByteArray& corps, TReponseHTTP& reponse,
                     qint64 tailleMax = TailleMaxCorpsHTTP);
