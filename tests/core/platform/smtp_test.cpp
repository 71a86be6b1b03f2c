/*
 * Checks that EnvoyerSMTP refuses a bad envelope before reaching the server, and that a good one
 * goes out with its addresses exactly as given and its message intact.
 */
#include "core/platform/smtp.h"

#include "support/serveurlocal.h"

#include <gtest/gtest.h>

TEST(Smtp, TheEnvelopeGetsTheAddressesAsGivenAndNothingThatBreaksALine)
{
    ServeurSMTPLocal serveur;
    TRequeteSMTP r;
    r.Serveur = "127.0.0.1";
    r.Port = serveur.Port();
    r.Message = "Subject: x\r\n\r\ncorps\r\n";
    QString erreur;
    // Starts true so that each refusal proves EnvoyerSMTP itself reported no connection.
    bool connexion = true;

    struct Cas {
        QString Expediteur;
        QStringList Destinataires;
        QString Erreur;
    };
    const Cas refus[] = {
        {"moi@x.fr", {}, "Aucun destinataire"},
        {"moi@x.fr", {"a@x.fr", "b@x.fr\r\nRCPT TO:<c@x.fr>"}, "Adresse non valide: b@x.fr RCPT TO:<c@x.fr>"},
        {"moi@x.fr", {"a@x.fr>"}, "Adresse non valide: a@x.fr>"},
        {"moi@x.fr", {" "}, "Adresse non valide: "},
        {"<moi@x.fr>", {"a@x.fr"}, "Adresse non valide: <moi@x.fr>"},
    };
    for (const Cas& c : refus) {
        SCOPED_TRACE(c.Erreur.toStdString());
        r.Expediteur = c.Expediteur;
        r.Destinataires = c.Destinataires;
        EXPECT_FALSE(EnvoyerSMTP(r, erreur, connexion));
        EXPECT_EQ(erreur, c.Erreur);
        EXPECT_FALSE(connexion);
    }
    // No command reached the local server, so every refusal came before connecting.
    EXPECT_TRUE(serveur.Commandes().isEmpty());

    // An empty sender is accepted and sent as "MAIL FROM:<>".
    r.Expediteur = "";
    r.Destinataires = {"\"jean dupont\"@x.fr", "b@x.fr"};
    ASSERT_TRUE(EnvoyerSMTP(r, erreur, connexion)) << erreur.toStdString();
    const QList<QByteArray> c = serveur.Commandes();
    EXPECT_TRUE(c.contains("MAIL FROM:<>"));
    EXPECT_TRUE(c.contains("RCPT TO:<\"jean dupont\"@x.fr>"));
    EXPECT_TRUE(c.contains("RCPT TO:<b@x.fr>"));
    EXPECT_EQ(serveur.Donnees(), r.Message);
}
