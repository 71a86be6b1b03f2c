/*
 * Exercises the download helpers against a local server whose paths map to a status, a body and an
 * announced length, where -1 means the real length. TelechargerHTTP writes the body into a byte
 * array or a QIODevice. It fills TReponseHTTP with the code, a French error text and flags such as
 * TropGrand and EcritureImpossible. EchecAccesReseau then tells network failures apart from
 * answers. TexteErreurHTTP builds the same texts directly from a libcurl code, so the messages can
 * be checked without provoking each failure.
 */
#include "core/platform/http.h"

#include "support/serveurlocal.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QHostAddress>
#include <QTcpServer>

#include <algorithm>
#include <iterator>

// Allowed are any HTTPS address and plain HTTP to the loopback. Other schemes, plain HTTP
// elsewhere and the empty string are refused.
TEST(Http, OnlyHttpsOrTheLoopbackMayBeFetched)
{
    EXPECT_TRUE(AdresseHTTPAutorisee("https://www.example.org/qorvela_news.htm"));
    EXPECT_TRUE(AdresseHTTPAutorisee("http://127.0.0.1:8080/x"));
    EXPECT_FALSE(AdresseHTTPAutorisee("http://www.example.org/qorvela_news.htm"));
    EXPECT_FALSE(AdresseHTTPAutorisee("ftp://127.0.0.1/x"));
    EXPECT_FALSE(AdresseHTTPAutorisee("file:///etc/passwd"));
    EXPECT_FALSE(AdresseHTTPAutorisee(""));
    QByteArray corps;
    TReponseHTTP r;
    // A refused address fails without any transfer, and the error names HTTPS.
    EXPECT_FALSE(TelechargerHTTP("http://www.example.org/x", {}, corps, r));
    EXPECT_TRUE(r.Erreur.contains("HTTPS"));
}

TEST(Http, TheBodyCountsOnlyWhenWholeAndAnswered200)
{
    // The third field is the announced length: /court announces 10 bytes but sends only 3.
    ServeurHTTPLocal serveur({{"/ok", {200, "#lib16/11/2020", -1}},
                              {"/court", {200, "abc", 10}},
                              {"/erreur", {500, "panne", -1}}});
    QByteArray corps;
    TReponseHTTP r;
    ASSERT_TRUE(TelechargerHTTP(serveur.Adresse("/ok"), {}, corps, r)) << r.Erreur.toStdString();
    EXPECT_EQ(corps, QByteArray("#lib16/11/2020"));
    EXPECT_EQ(r.Code, 200);

    // A path the server does not know answers 404, which counts as a failure.
    EXPECT_FALSE(TelechargerHTTP(serveur.Adresse("/absent"), {}, corps, r));
    EXPECT_EQ(r.Code, 404);
    EXPECT_FALSE(TelechargerHTTP(serveur.Adresse("/erreur"), {}, corps, r));
    EXPECT_EQ(r.Code, 500);
    // An incomplete body fails even under a 200 status, and an error text is set.
    EXPECT_FALSE(TelechargerHTTP(serveur.Adresse("/court"), {}, corps, r));
    EXPECT_FALSE(r.Erreur.isEmpty());
}

// A transfer that fails is told in French from libcurl's code, naming the
// server; whether the network itself failed is told apart from an answer.
TEST(Http, FailuresAreToldInFrenchFromTheirCode)
{
    // Nothing listens on a port just freed.
    QTcpServer libre;
    // Listening and then closing yields a local port with nothing behind it, so the connection is
    // refused (libcurl code 7).
    ASSERT_TRUE(libre.listen(QHostAddress::LocalHost));
    const quint16 port = libre.serverPort();
    libre.close();
    ServeurHTTPLocal serveur({{"/ok", {200, "x", -1}}});
    const struct {
        QString adresse;
        QString erreur;
        // reseau says whether EchecAccesReseau must treat the failure as the network's rather than
        // as an answer or a refusal.
        bool reseau;
    } cas[] = {
        {QStringLiteral("http://127.0.0.1:%1/qorvela_news.htm").arg(port),
         QStringLiteral("Connexion au serveur impossible: 127.0.0.1, port %1 (code réseau 7)").arg(port), true},
        {serveur.Adresse("/absent"),
         QStringLiteral("Le serveur a répondu par une erreur: fichier absent du serveur (HTTP 404)"), false},
        {QStringLiteral("http://www.example.org/x"),
         QStringLiteral("Adresse refusée (HTTPS requis): http://www.example.org/x"), false},
    };
    for (const auto& c : cas) {
        QByteArray corps;
        TReponseHTTP r;
        EXPECT_FALSE(TelechargerHTTP(c.adresse, {}, corps, r)) << c.adresse.toStdString();
        EXPECT_EQ(r.Erreur, c.erreur);
        EXPECT_EQ(EchecAccesReseau(r), c.reseau) << c.adresse.toStdString();
    }
    // Without a port in the address only the host is named; an explicit port, 8443 here, is added
    // after the host.
    EXPECT_EQ(TexteErreurHTTP(6, QStringLiteral("https://www.example.org/n.htm")),
              "Serveur introuvable (nom inconnu): www.example.org (code réseau 6)");
    EXPECT_EQ(TexteErreurHTTP(28, QStringLiteral("https://miroir.example:8443/n.htm")),
              "Le serveur ne répond pas (délai dépassé): miroir.example, port 8443 (code réseau 28)");
}

// A body that cannot be written is this machine's failure, not the server's.
TEST(Http, AWriteFailureIsToldAsSuch)
{
    ServeurHTTPLocal serveur({{"/ok", {200, QByteArray(1000, 'x'), -1}}});
    QBuffer ferme; // never opened: every write fails
    TReponseHTTP r;
    EXPECT_FALSE(TelechargerHTTP(serveur.Adresse("/ok"), {}, ferme, r));
    // A write failure sets EcritureImpossible and does not count as a network failure.
    EXPECT_TRUE(r.EcritureImpossible);
    EXPECT_FALSE(EchecAccesReseau(r));
    EXPECT_TRUE(r.Erreur.startsWith("Ecriture du fichier reçu impossible: ")) << r.Erreur.toStdString();
}

// A body past the bound is cut off whether the server announces its length or
// sends it without one.
TEST(Http, ABodyPastItsBoundIsRefused)
{
    const QByteArray juste(1000, 'a');
    const QByteArray trop(200000, 'b');
    ServeurHTTPLocal serveur({{"/juste", {200, juste, -1}},
                              {"/annonce", {200, trop, -1}},
                              {"/sans-longueur", {200, trop, ReponseHTTPLocale::SansLongueur}}});
    QByteArray corps;
    TReponseHTTP r;
    // The bound is inclusive: a 1000-byte body under a 1000-byte bound succeeds.
    ASSERT_TRUE(TelechargerHTTP(serveur.Adresse("/juste"), {}, corps, r, 1000)) << r.Erreur.toStdString();
    EXPECT_EQ(corps, juste);
    EXPECT_FALSE(r.TropGrand);
    for (const char* chemin : {"/annonce", "/sans-longueur"}) {
        EXPECT_FALSE(TelechargerHTTP(serveur.Adresse(chemin), {}, corps, r, 1000)) << chemin;
        EXPECT_TRUE(r.TropGrand) << chemin;
        EXPECT_EQ(r.Erreur, "Fichier trop volumineux ( plus de 1000 octets )") << chemin;
        // Whatever arrived before the cut stays within the bound.
        EXPECT_LE(corps.size(), 1000) << chemin;
    }
    // 64 * 1024 * 1024 bytes are shown as 64 Mo.
    EXPECT_EQ(TexteFichierTropVolumineux(64 * 1024 * 1024), "Fichier trop volumineux ( plus de 64 Mo )");
}

// An error page is not the file: none of its bytes reach the output or the
// progress, so nothing shows a transfer done while the error is told.
TEST(Http, AnErrorPageIsNeitherWrittenNorCountedAsProgress)
{
    const QByteArray page(200000, 'e');
    // Both error pages carry a 200000-byte body, one with an announced length and one without.
    ServeurHTTPLocal serveur({{"/absent", {404, page, -1}}, {"/panne", {500, page, ReponseHTTPLocale::SansLongueur}}});
    for (const char* chemin : {"/absent", "/panne"}) {
        QByteArray corps;
        QBuffer sortie(&corps);
        sortie.open(QIODevice::WriteOnly);
        qint64 plusFait = 0;
        qint64 plusTotal = 0;
        TReponseHTTP r;
        // The progress callback keeps the largest done and total values it sees, and both must
        // stay at 0.
        EXPECT_FALSE(TelechargerHTTP(serveur.Adresse(chemin), {}, sortie, r, [&](qint64 fait, qint64 total) {
            plusFait = std::max(plusFait, fait);
            plusTotal = std::max(plusTotal, total);
        }));
        EXPECT_TRUE(corps.isEmpty()) << chemin;
        EXPECT_EQ(plusFait, 0) << chemin;
        EXPECT_EQ(plusTotal, 0) << chemin;
        EXPECT_EQ(r.Erreur, QStringLiteral("Le serveur a répondu par une erreur: %1")
                                .arg(QString(chemin) == "/absent" ? "fichier absent du serveur (HTTP 404)"
                                                                  : "erreur interne du serveur (HTTP 500)"))
            << chemin;
        EXPECT_FALSE(EchecAccesReseau(r)) << chemin;
    }
}

// Through a proxy that is not there, the failure names the proxy and the
// port it was sought on, never the site's.
TEST(Http, ADeadProxyIsNamedWithItsPort)
{
    QTcpServer libre;
    ASSERT_TRUE(libre.listen(QHostAddress::LocalHost));
    const quint16 portProxy = libre.serverPort();
    libre.close();
    ServeurHTTPLocal site({{"/n.htm", {200, "x", -1}}});
    const QString nomProxy = QStringLiteral("127.0.0.1, port %1").arg(portProxy);
    // These are three spellings of the same proxy: host and port, the host padded with spaces, and
    // a URL carrying its own port with the port field at 0.
    const TProxyHTTP proxys[] = {
        {true, QStringLiteral("127.0.0.1"), portProxy},
        {true, QStringLiteral(" 127.0.0.1 "), portProxy},
        {true, QStringLiteral("http://127.0.0.1:%1").arg(portProxy), 0},
    };
    for (const TProxyHTTP& proxy : proxys) {
        QByteArray corps;
        TReponseHTTP r;
        EXPECT_FALSE(TelechargerHTTP(site.Adresse("/n.htm"), proxy, corps, r)) << proxy.Serveur.toStdString();
        EXPECT_EQ(r.Erreur, "Connexion au serveur impossible: proxy " + nomProxy + " (code réseau 7)");
        EXPECT_FALSE(r.Erreur.contains(QString::number(site.Port())));
        EXPECT_TRUE(EchecAccesReseau(r));
        // No request ever reaches the site, so its port cannot appear in the error.
        EXPECT_EQ(site.Requetes(), 0);
    }
    // With port 0 and no port in the host, the error names port 1080.
    const TProxyHTTP inconnu{true, QStringLiteral("proxy.invalid"), 0};
    EXPECT_EQ(TexteErreurHTTP(5, site.Adresse("/n.htm"), inconnu),
              "Serveur proxy introuvable (nom inconnu): proxy.invalid, port 1080 (code réseau 5)");
    // Without a proxy in use, the site is named as before.
    EXPECT_EQ(TexteErreurHTTP(7, "http://127.0.0.1:81/n.htm", {false, QStringLiteral("127.0.0.1"), 3128}),
              "Connexion au serveur impossible: 127.0.0.1, port 81 (code réseau 7)");
}
