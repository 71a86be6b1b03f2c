#include "core/platform/http.h"

#include "support/serveurlocal.h"

#include <gtest/gtest.h>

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
