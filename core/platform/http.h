#pragma once
// HTTP(S) GET through libcurl, for the update check and the library download.
// A download succeeds only when the server answered 200 and the whole body
// arrived (as long as announced).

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
    QString Erreur;         // empty on success
};

// The French text of a failed transfer, libcurl's own detail after it
// ("Serveur introuvable (nom inconnu): Could not resolve host: ...").
QString TexteErreurHTTP(int codeCurl, const QString& detail);

// True for an address the program may fetch: https, or http on the loopback
// address (a local test server).
bool AdresseHTTPAutorisee(const QString& adresse);

// Writes the body into `sortie`. `progres`(reçus, attendus) follows the transfer.
bool TelechargerHTTP(const QString& adresse, const TProxyHTTP& proxy, QIODevice& sortie, TReponseHTTP& reponse,
                     const std::function<void(qint64, qint64)>& progres = {});
bool TelechargerHTTP(const QString& adresse, const TProxyHTTP& proxy, QByteArray& corps, TReponseHTTP& reponse);
