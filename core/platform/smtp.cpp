#include "core/platform/smtp.h"

#include "core/platform/apicurl.h"
#include "core/platform/textesbibliotheques.h"

#include <algorithm>
#include <cstring>

namespace {

// Cursor shared with the read callback; it and the bytes it points at must live until easy_perform
// returns.
struct LectureMessage {
    const QByteArray* Donnees;
    qsizetype Position = 0;
};

// libcurl's read callback copies at most taille*nombre bytes from Position on, and returning 0
// ends the message. A 100-byte message read into a 64-byte buffer gives 64, then 36, then 0.
size_t LireMorceauSMTP(char* tampon, size_t taille, size_t nombre, void* donnees)
{
    auto* l = static_cast<LectureMessage*>(donnees);
    const qsizetype reste = l->Donnees->size() - l->Position;
    const auto n = static_cast<qsizetype>(std::min<size_t>(taille * nombre, static_cast<size_t>(reste)));
    if (n <= 0)
        return 0;
    std::memcpy(tampon, l->Donnees->constData() + l->Position, static_cast<size_t>(n));
    l->Position += n;
    return static_cast<size_t>(n);
}

// An envelope address goes between < and > on a command line of its own:
// nothing in it may end that line or those brackets.
bool AdresseEnveloppeSure(const QString& a)
{
    for (QChar c : a)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('<') || c == QLatin1Char('>'))
            return false;
    // A blank address is refused as well; the control-character test above also catches CR and LF.
    return !a.trimmed().isEmpty();
}

} // namespace

bool EnvoyerSMTP(const TRequeteSMTP& requete, QString& erreur, bool& connexion)
{
    erreur.clear();
    connexion = false;
    // A bad server or port is reported as a connection failure, unlike a bad address or an empty
    // list of recipients.
    if (requete.Port < 0 || requete.Port > 65535 || requete.Serveur.trimmed().isEmpty()) {
        connexion = true;
        erreur = QStringLiteral("Serveur ou port non valide");
        return false;
    }
    if (requete.Destinataires.isEmpty()) {
        erreur = QStringLiteral("Aucun destinataire");
        return false;
    }
    // An empty sender is the null sender <>.
    QStringList adresses = requete.Destinataires;
    // An empty sender is not checked, and it becomes "<>" further down.
    if (!requete.Expediteur.isEmpty())
        adresses << requete.Expediteur;
    for (const QString& a : adresses)
        if (!AdresseEnveloppeSure(a)) {
            erreur = QStringLiteral("Adresse non valide: ") + a.simplified();
            return false;
        }
    const ApiCurl* curl = ChargerApiCurl(&erreur);
    if (!curl) {
        connexion = true;
        return false;
    }
    CURL* c = curl->easy_init();
    if (!c) {
        connexion = true;
        erreur = QStringLiteral("Initialisation impossible");
        return false;
    }
    // Port 465 speaks TLS from the first byte (smtps); any other port starts in plain text.
    const bool implicite = requete.Port == 465;
    const QByteArray url = (implicite ? QByteArrayLiteral("smtps://") : QByteArrayLiteral("smtp://"))
                           + requete.Serveur.trimmed().toUtf8() + ':' + QByteArray::number(requete.Port);
    curl->easy_setopt(c, CURLOPT_URL, url.constData());
    // Only these two schemes are allowed, whatever the server text holds.
    curl->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // DelaiSecondes bounds the whole transfer, while connecting alone is bounded at 20 s.
    curl->easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(requete.DelaiSecondes));
    curl->easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    // Keeps libcurl from using signals for its timeouts.
    curl->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    const QByteArray login = requete.Login.toUtf8();
    const QByteArray motDePasse = requete.Password.toUtf8();
    // A login alone or a password alone sends no credentials at all.
    if (!requete.Login.isEmpty() && !requete.Password.isEmpty()) {
        // The login only ever travels inside TLS.
        curl->easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        curl->easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        curl->easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 requires the certificate to name the server.
        curl->easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        curl->easy_setopt(c, CURLOPT_USERNAME, login.constData());
        curl->easy_setopt(c, CURLOPT_PASSWORD, motDePasse.constData());
    } else {
        // Without credentials, TLS is used only on port 465.
        curl->easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(implicite ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    }
    const QByteArray de = '<' + requete.Expediteur.toUtf8() + '>';
    curl->easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    curl_slist* destinataires = nullptr;
    for (const QString& d : requete.Destinataires) {
        const QByteArray a = '<' + d.toUtf8() + '>';
        destinataires = curl->slist_append(destinataires, a.constData());
    }
    curl->easy_setopt(c, CURLOPT_MAIL_RCPT, destinataires);
    LectureMessage lecture{&requete.Message};
    curl->easy_setopt(c, CURLOPT_READFUNCTION, LireMorceauSMTP);
    curl->easy_setopt(c, CURLOPT_READDATA, &lecture);
    // Upload mode makes libcurl pull the message through LireMorceauSMTP.
    curl->easy_setopt(c, CURLOPT_UPLOAD, 1L);
    const CURLcode r = curl->easy_perform(c);
    bool ok = r == CURLE_OK;
    if (!ok) {
        connexion = r == CURLE_COULDNT_CONNECT || r == CURLE_COULDNT_RESOLVE_HOST
                    || r == CURLE_OPERATION_TIMEDOUT || r == CURLE_USE_SSL_FAILED
                    || r == CURLE_SSL_CONNECT_ERROR || r == CURLE_PEER_FAILED_VERIFICATION
                    || r == CURLE_LOGIN_DENIED;
        // The server's last reply code tells a refused recipient or sender
        // apart; libcurl's own English words are never shown.
        long reponse = 0;
        // reponse stays 0 when the server never replied, and then no reply code is named in the
        // error.
        curl->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reponse);
        QString serveur = requete.Serveur.trimmed() + QStringLiteral(", port ") + QString::number(requete.Port);
        if (reponse > 0)
            serveur += QStringLiteral(", réponse du serveur ") + QString::number(reponse);
        erreur = TexteErreurCurl(r, serveur);
    }
    curl->slist_free_all(destinataires);
    curl->easy_cleanup(c);
    return ok;
}
