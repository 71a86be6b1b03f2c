#pragma once
// Sending one composed message to an SMTP server through libcurl. With a login
// and a password the connection must be upgraded to TLS 1.2 or later, with the
// server's certificate and name verified, before the login is sent; a server
// that offers no TLS then gets neither the login nor the message. Envelope
// addresses are plain local@domain texts (without < >); one that could break
// its command line, or an empty list of recipients, is refused before any
// connection.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct TRequeteSMTP {
    QString Serveur;
    int Port = 25;
    QString Login;
    QString Password;
    QString Expediteur;          // envelope sender address
    QStringList Destinataires;   // envelope recipients (to, cc and bcc)
    QByteArray Message;          // the whole message, headers and body, CR LF lines
    int DelaiSecondes = 60;
};

// True when the server accepted the message; else `erreur` says why, and
// `connexion` tells whether the failure came before the server answered.
bool EnvoyerSMTP(const TRequeteSMTP& requete, QString& erreur, bool& connexion);
