#include "core/platform/http.h"

#include "support/serveurlocal.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>

#include <iterator>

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
    EXPECT_FALSE(TelechargerHTTP("http://www.example.org/x", {}, corps, r));
    EXPECT_TRUE(r.Erreur.contains("HTTPS"));
}

TEST(Http, TheBodyCountsOnlyWhenWholeAndAnswered200)
{
    ServeurHTTPLocal serveur({{"/ok", {200, "#lib16/11/2020", -1}},
                              {"/court", {200, "abc", 10}},
                              {"/erreur", {500, "panne", -1}}});
    QByteArray corps;
    TReponseHTTP r;
    ASSERT_TRUE(TelechargerHTTP(serveur.Adresse("/ok"), {}, corps, r)) << r.Erreur.toStdString();
    EXPECT_EQ(corps, QByteArray("#lib16/11/2020"));
    EXPECT_EQ(r.Code, 200);

    EXPECT_FALSE(TelechargerHTTP(serveur.Adresse("/absent"), {}, corps, r));
    EXPECT_EQ(r.Code, 404);
    EXPECT_FALSE(TelechargerHTTP(serveur.Adresse("/erreur"), {}, corps, r));
    EXPECT_EQ(r.Code, 500);
    EXPECT_FALSE(TelechargerHTTP(serveur.Adresse("/court"), {}, corps, r));
    EXPECT_FALSE(r.Erreur.isEmpty());
}

// A transfer that fails is told in French, libcurl's detail after it.
TEST(Http, FailuresAreToldInFrenchWithTheDetailAfter)
{
    // Nothing listens on a port just freed.
    QTcpServer libre;
    ASSERT_TRUE(libre.listen(QHostAddress::LocalHost));
    const quint16 port = libre.serverPort();
    libre.close();
    QByteArray corps;
    TReponseHTTP r;
    EXPECT_FALSE(TelechargerHTTP(QStringLiteral("http://127.0.0.1:%1/qorvela_news.htm").arg(port), {}, corps, r));
    EXPECT_TRUE(r.Erreur.startsWith(QStringLiteral("Connexion au serveur impossible: "))) << r.Erreur.toStdString();
    EXPECT_TRUE(r.Erreur.contains(QString::number(port))) << r.Erreur.toStdString();

    const struct {
        int code;
        const char* texte;
    } cas[] = {
        {6, "Serveur introuvable (nom inconnu): Could not resolve host: www.example.org"},
        {5, "Serveur proxy introuvable (nom inconnu): Could not resolve proxy: p"},
        {28, "Le serveur ne répond pas (délai dépassé): Operation timed out"},
        {60, "Le certificat du serveur n'a pas pu être vérifié: SSL certificate problem"},
        {99, "Erreur de transfert (code 99): autre"},
    };
    const QStringList details = {QStringLiteral("Could not resolve host: www.example.org"),
                                 QStringLiteral("Could not resolve proxy: p"), QStringLiteral("Operation timed out"),
                                 QStringLiteral("SSL certificate problem"), QStringLiteral("autre")};
    for (size_t i = 0; i < std::size(cas); ++i)
        EXPECT_EQ(TexteErreurHTTP(cas[i].code, details[static_cast<int>(i)]), QString::fromUtf8(cas[i].texte));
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
    ASSERT_TRUE(TelechargerHTTP(serveur.Adresse("/juste"), {}, corps, r, 1000)) << r.Erreur.toStdString();
    EXPECT_EQ(corps, juste);
    EXPECT_FALSE(r.TropGrand);
    for (const char* chemin : {"/annonce", "/sans-longueur"}) {
        EXPECT_FALSE(TelechargerHTTP(serveur.Adresse(chemin), {}, corps, r, 1000)) << chemin;
        EXPECT_TRUE(r.TropGrand) << chemin;
        EXPECT_EQ(r.Erreur, "Fichier trop volumineux ( plus de 1000 octets )") << chemin;
        EXPECT_LE(corps.size(), 1000) << chemin;
    }
    EXPECT_EQ(TexteFichierTropVolumineux(64 * 1024 * 1024), "Fichier trop volumineux ( plus de 64 Mo )");
}
