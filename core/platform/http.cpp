/*
 * Fetches an address over HTTP(S) through the libcurl function table that ChargerApiCurl returns,
 * and turns the outcome into a TReponseHTTP. TelechargerHTTP first checks the address, sets the
 * options on an easy handle, and hands one EcritureHTTP to both the write and progress callbacks.
 * During the transfer those callbacks read the status so far and refuse error pages and bodies
 * past the bound. Afterwards the function reads the status, lengths and type from the handle
 * before freeing it, and picks one error text in a fixed order. TexteErreurHTTP and
 * EchecAccesReseau explain a failure after the fact, and the QByteArray overload collects the body
 * in memory.
 */
#include "core/platform/http.h"

#include "core/platform/apicurl.h"
#include "core/platform/textesbibliotheques.h"

#include <QBuffer>
#include <QIODevice>
#include <QUrl>

namespace {

// State shared by EcrireMorceauHTTP and ProgresHTTP for one transfer: where the body goes, the
// bound in bytes (-1 for none), the handle used to ask for the status, the caller's progress
// callback, and the bytes written so far. It also holds the three reasons the write callback can
// stop the transfer, which TelechargerHTTP reads back once easy_perform returns.
struct EcritureHTTP {
    QIODevice* Sortie;
    qint64 Max = -1;
    const ApiCurl* Api = nullptr;
    CURL* Poignee = nullptr;
    const std::function<void(qint64, qint64)>* Progres = nullptr;
    qint64 Recus = 0;
    bool Echec = false;
    bool TropGrand = false;
    bool PageErreur = false; // the server answered with an error page
};

// The status of the answer being received: 0 until its first line arrived.
long CodeEnCoursHTTP(const EcritureHTTP& e)
{
    long code = 0;
    e.Api->easy_getinfo(e.Poignee, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

// Returning fewer bytes than libcurl passed in makes libcurl abort the transfer with a write
// error. The flags set here are what tell TelechargerHTTP which cause it was.
size_t EcrireMorceauHTTP(char* donnees, size_t taille, size_t nombre, void* contexte)
{
    auto* e = static_cast<EcritureHTTP*>(contexte);
    const auto n = static_cast<qint64>(taille * nombre);
    // An error page is not the file asked for: none of it is written nor
    // counted, and the transfer stops at its first byte.
    const long code = CodeEnCoursHTTP(*e);
    if (code != 0 && code != 200) {
        e->PageErreur = true;
        return 0;
    }
    // Counted here as well as announced: a body sent without its length, or
    // longer than announced, stops at the bound too.
    if (e->Max >= 0 && n > e->Max - e->Recus) {
        e->TropGrand = true;
        return 0;
    }
    if (e->Sortie->write(donnees, n) != n) {
        e->Echec = true;
        return 0;
    }
    // Only bytes actually accepted by the output count, so Recus can be compared with the
    // announced length at the end.
    e->Recus += n;
    return static_cast<size_t>(n);
}

// Returning 0 lets the transfer go on; this callback never stops it. libcurl gives the expected
// total first and 0 when it is unknown, and the caller's callback gets them in the other order:
// (received, expected).
int ProgresHTTP(void* contexte, curl_off_t total, curl_off_t recus, curl_off_t, curl_off_t)
{
    const auto* e = static_cast<const EcritureHTTP*>(contexte);
    // The length and bytes of an error page are no progress of the file.
    const long code = CodeEnCoursHTTP(*e);
    if (code != 0 && code != 200)
        return 0;
    if (e->Progres && *e->Progres)
        (*e->Progres)(static_cast<qint64>(recus), static_cast<qint64>(total));
    return 0;
}

} // namespace

// Builds the argument for TexteErreurCurl: the proxy's host and port when the proxy connection
// itself failed, else the host of the address as the user typed it.
QString TexteErreurHTTP(int codeCurl, const QString& adresse, const TProxyHTTP& proxy)
{
    // Through a proxy, the connection that failed is the one to the proxy:
    // naming the site would send the user checking the wrong address.
    const bool parProxy = proxy.Utilise && !proxy.Serveur.trimmed().isEmpty();
    if (parProxy
        && (codeCurl == CURLE_COULDNT_RESOLVE_PROXY || codeCurl == CURLE_COULDNT_CONNECT || codeCurl == CURLE_PROXY
            || codeCurl == CURLE_OPERATION_TIMEDOUT)) {
        const QString texte = proxy.Serveur.trimmed();
        const QUrl url(texte.contains(QLatin1String("://")) ? texte : QStringLiteral("http://") + texte);
        const QString hote = url.host().isEmpty() ? texte : url.host();
        // The port as libcurl chose it: the one written in the address wins,
        // then the one of the options, then its own default.
        const int port = url.port() > 0 ? url.port() : (proxy.Port > 0 ? proxy.Port : 1080);
        const QString nom = hote + QStringLiteral(", port ") + QString::number(port);
        // For these two codes the argument is the bare "host, port"; for a refused connection or a
        // timeout it becomes "proxy host, port", so the user sees it was the proxy.
        const bool ditProxy = codeCurl == CURLE_COULDNT_RESOLVE_PROXY || codeCurl == CURLE_PROXY;
        return TexteErreurCurl(codeCurl, ditProxy ? nom : QStringLiteral("proxy ") + nom);
    }
    // The server named as the user gave it, so that a wrong address shows.
    const QUrl url(adresse);
    QString serveur = url.host();
    if (!serveur.isEmpty() && url.port() > 0)
        serveur += QStringLiteral(", port ") + QString::number(url.port());
    return TexteErreurCurl(codeCurl, serveur);
}

bool EchecAccesReseau(const TReponseHTTP& reponse)
{
    // A received status, a hit bound or a local write failure means the network did answer, so
    // only a failure with no status at all is looked up in the list below.
    if (reponse.TropGrand || reponse.EcritureImpossible || reponse.Code != 0)
        return false;
    switch (reponse.CodeCurl) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_NO_CONNECTION_AVAILABLE:
    case CURLE_QUIC_CONNECT_ERROR:
    case CURLE_PROXY:
    case CURLE_AGAIN:
        return true;
    default:
        return false;
    }
}

// Whole mebibytes, rounded down, from 1 Mo upward: 4194304 gives "4 Mo", 1572864 gives "1 Mo", and
// 500 gives "500 octets".
QString TexteFichierTropVolumineux(qint64 tailleMax)
{
    constexpr qint64 mo = 1024 * 1024;
    const QString taille = tailleMax >= mo ? QString::number(tailleMax / mo) + QStringLiteral(" Mo")
                                           : QString::number(tailleMax) + QStringLiteral(" octets");
    return QStringLiteral("Fichier trop volumineux ( plus de ") + taille + QStringLiteral(" )");
}

bool AdresseHTTPAutorisee(const QString& adresse)
{
    const QUrl url(adresse);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString schema = url.scheme().toLower();
    if (schema == QLatin1String("https"))
        return true;
    const QString hote = url.host().toLower();
    return schema == QLatin1String("http")
           && (hote == QLatin1String("127.0.0.1") || hote == QLatin1String("localhost") || hote == QLatin1String("::1"));
}

bool TelechargerHTTP(const QString& adresse, const TProxyHTTP& proxy, QIODevice& sortie, TReponseHTTP& reponse,
                     const std::function<void(qint64, qint64)>& progres, qint64 tailleMax)
{
    // Reset first so that no field of an earlier call survives into this one's result.
    reponse = TReponseHTTP();
    if (!AdresseHTTPAutorisee(adresse)) {
        reponse.Erreur = QStringLiteral("Adresse refusée (HTTPS requis): ") + adresse;
        return false;
    }
    const ApiCurl* curl = ChargerApiCurl(&reponse.Erreur);
    if (!curl)
        return false;
    CURL* c = curl->easy_init();
    if (!c) {
        reponse.Erreur = QStringLiteral("Initialisation impossible");
        return false;
    }
    const QByteArray url = adresse.toUtf8();
    curl->easy_setopt(c, CURLOPT_URL, url.constData());
    // Only http and https are spoken at all, and a redirect may lead only to https, so even a
    // loopback http address cannot be redirected to plain http elsewhere.
    curl->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl->easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    // The peer's certificate chain and its host name are both checked, over TLS 1.2 at least.
    curl->easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl->easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl->easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    // The transfer is dropped when it averages under 1 byte per second for 60 seconds. Connecting
    // is bounded separately, to 20 seconds.
    curl->easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl->easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    // Keeps libcurl from using signals for its timeouts, which matters when this runs off the main
    // thread.
    curl->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(c, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Qorvela)");
    // An empty file name turns on libcurl's cookie engine without reading any file, so cookies set
    // along a redirect chain are sent back.
    curl->easy_setopt(c, CURLOPT_COOKIEFILE, "");
    // The header list must stay alive until easy_perform has returned; it is freed only after the
    // transfer.
    curl_slist* entetes = curl->slist_append(nullptr, "Accept: text/html, */*");
    curl->easy_setopt(c, CURLOPT_HTTPHEADER, entetes);
    QByteArray hoteProxy;
    if (proxy.Utilise && !proxy.Serveur.trimmed().isEmpty()) {
        hoteProxy = proxy.Serveur.trimmed().toUtf8();
        curl->easy_setopt(c, CURLOPT_PROXY, hoteProxy.constData());
        curl->easy_setopt(c, CURLOPT_PROXYPORT, static_cast<long>(proxy.Port));
    } else {
        // Neither the options nor the environment choose a proxy then.
        curl->easy_setopt(c, CURLOPT_PROXY, "");
    }
    // With the bound given to libcurl as well, a server that announces a larger length is refused
    // before any body arrives, with CURLE_FILESIZE_EXCEEDED.
    if (tailleMax >= 0)
        curl->easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(tailleMax));
    // Fills Sortie, Max, Api, Poignee and Progres in declaration order; the counters and flags
    // keep their defaults. It lives on this stack frame, which outlasts easy_perform.
    EcritureHTTP ecriture{&sortie, tailleMax, curl, c, &progres};
    curl->easy_setopt(c, CURLOPT_WRITEFUNCTION, EcrireMorceauHTTP);
    curl->easy_setopt(c, CURLOPT_WRITEDATA, &ecriture);
    curl->easy_setopt(c, CURLOPT_XFERINFOFUNCTION, ProgresHTTP);
    curl->easy_setopt(c, CURLOPT_XFERINFODATA, &ecriture);
    // The progress callback is installed only when the caller gave a callable one.
    curl->easy_setopt(c, CURLOPT_NOPROGRESS, progres ? 0L : 1L);
    const CURLcode r = curl->easy_perform(c);
    reponse.CodeCurl = r;
    // Everything is read from the handle before easy_cleanup. The Content-Type string belongs to
    // the handle, so it is copied into a QByteArray first.
    curl->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reponse.Code);
    curl_off_t annonce = -1;
    curl->easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &annonce);
    reponse.Annonce = static_cast<qint64>(annonce);
    reponse.Recus = ecriture.Recus;
    char* type = nullptr;
    if (curl->easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        reponse.TypeContenu = QByteArray(type);
    curl->slist_free_all(entetes);
    curl->easy_cleanup(c);
    // The first matching cause wins: bound, write failure, error page, libcurl code, status,
    // length. A 404 page makes the write callback return 0, so r is CURLE_WRITE_ERROR; testing
    // PageErreur before r reports the HTTP status rather than a write error.
    reponse.TropGrand = ecriture.TropGrand || r == CURLE_FILESIZE_EXCEEDED;
    if (reponse.TropGrand)
        reponse.Erreur = TexteFichierTropVolumineux(tailleMax);
    else if (ecriture.Echec) {
        reponse.EcritureImpossible = true;
        reponse.Erreur = QStringLiteral("Ecriture du fichier reçu impossible: ")
                         + (sortie.errorString().isEmpty() ? QStringLiteral("erreur d'écriture")
                                                            : TexteErreurSystemeQt(sortie.errorString(),
                                                                                   QStringLiteral("erreur d'écriture")));
    } else if (ecriture.PageErreur)
        reponse.Erreur = TexteReponseHTTP(reponse.Code);
    else if (r != CURLE_OK)
        reponse.Erreur = TexteErreurHTTP(r, adresse, proxy);
    else if (reponse.Code != 200)
        reponse.Erreur = TexteReponseHTTP(reponse.Code);
    else if (reponse.Annonce >= 0 && reponse.Annonce != reponse.Recus)
        reponse.Erreur = QStringLiteral("Fichier incomplet: %1 octets sur %2").arg(reponse.Recus).arg(reponse.Annonce);
    return reponse.Erreur.isEmpty();
}

bool TelechargerHTTP(const QString& adresse, const TProxyHTTP& proxy, QByteArray& corps, TReponseHTTP& reponse,
                     qint64 tailleMax)
{
    // The buffer writes into corps, which is emptied first so a failed call never leaves earlier
    // content. No progress callback is passed.
    corps.clear();
    QBuffer tampon(&corps);
    tampon.open(QIODevice::WriteOnly);
    return TelechargerHTTP(adresse, proxy, tampon, reponse, {}, tailleMax);
}
