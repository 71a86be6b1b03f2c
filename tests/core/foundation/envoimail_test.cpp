/*
 * Tests mail sending end to end, through the global option structures OptionEnvoiMail and
 * OptionServeurSMTP that the functions under test read and write. It covers settings stored in an
 * INI file with the password never written, zip archives made for mailing (folder rights, name
 * clashes, odd names, cleanup of old archives, refusal of links), header encoding, and SMTP
 * delivery to a loopback server whose commands and data are inspected. Address checks must refuse
 * faulty fields before any connection is made. Two tests run a child process through EXPECT_EXIT
 * to see which folders survive a normal program end.
 */
#include "core/foundation/envoimail.h"

#include "core/platform/archivezip.h"
#include "core/platform/inifile.h"
#include "support/environnement.h"
#include "support/recordingsink.h"
#include "support/serveurlocal.h"
#include "support/tempdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/wait.h>

namespace {

// Resets both global option structures around each test, so that values left by one test never
// reach the next.
class EnvoiMail : public ::testing::Test {
protected:
    void SetUp() override
    {
        OptionEnvoiMail = TOptionEnvoiMail();
        OptionServeurSMTP = TOptionServeurSMTP();
        // The INI file lives in the per-test temporary folder, so reading and writing settings
        // never touches a real configuration.
        OptionEnvoiMail.FichierINI = t.Chemin("orvatek.ini");
    }
    // Runs before the members are destroyed. The reset also leaves defaults for the plain TEST
    // cases further down, which have no fixture.
    void TearDown() override
    {
        OptionEnvoiMail = TOptionEnvoiMail();
        OptionServeurSMTP = TOptionServeurSMTP();
    }
    TempDir t;
    // Collects the messages the code under test shows the user; tests expect it empty on success
    // and count its entries on failure.
    RecordingSink sink;
};

// The decoded text of the base64 parts of a message, in order.
QByteArray TexteDecode(const QByteArray& message, int partie)
{
    QByteArrayList parties;
    QByteArray courant;
    int etat = 0; // 0 outside a part, 1 in its headers, 2 in its data
    for (const QByteArray& brut : message.split('\n')) {
        const QByteArray l = brut.trimmed();
        // Each base64 transfer-encoding header starts a new part and discards any data gathered
        // before it; the part's data begins after the next blank line.
        if (l.startsWith("Content-Transfer-Encoding: base64")) {
            etat = 1;
            courant.clear();
        } else if (etat == 1 && l.isEmpty())
            etat = 2;
        else if (etat == 2 && (l.isEmpty() || l.startsWith("--"))) {
            // A blank line or a boundary line starting with "--" ends the data. In a message with
            // a body and one attachment, index 0 is the body and index 1 the attachment.
            parties << QByteArray::fromBase64(courant);
            etat = 0;
        } else if (etat == 2)
            courant += l;
    }
    // A message that ends inside data, like a single-part message with no closing boundary, still
    // yields its last part.
    if (etat == 2)
        parties << QByteArray::fromBase64(courant);
    // An index past the parts found gives an empty array, so a missing part fails the comparison
    // instead of the test crashing.
    return partie < parties.size() ? parties.at(partie) : QByteArray();
}

// A field of the message's own headers, unfolded.
QByteArray Entete(const QByteArray& message, const QByteArray& nom)
{
    // The message's own headers are everything before its first blank line; headers of the parts
    // further down are not searched.
    QByteArray entetes = message.left(message.indexOf("\r\n\r\n"));
    // Unfolding turns a folded header into a single line, so a long To or Cc compares as one
    // string.
    entetes.replace("\r\n ", " ");
    // Splitting on '\n' leaves a trailing '\r' on each line, which trimmed() removes. The name
    // match is case-sensitive and the first matching header wins.
    for (const QByteArray& l : entetes.split('\n'))
        if (l.startsWith(nom + ": "))
            return l.mid(nom.size() + 2).trimmed();
    return {};
}

} // namespace

TEST_F(EnvoiMail, SettingsDefaultsAndRoundTrip)
{
    // With no INI file present, reading gives the defaults: the SMTP method, port 25, and no read
    // receipt.
    LireOptionEnvoiMail();
    EXPECT_EQ(OptionEnvoiMail.Methode, tmSMTP);
    EXPECT_EQ(OptionServeurSMTP.Port, 25);
    EXPECT_FALSE(OptionEnvoiMail.ConfirmerReception);

    auto& o = OptionEnvoiMail;
    o.Methode = tmOutlook;
    o.aTo = "a@b.fr";
    o.aCC = "c@d.fr";
    o.aBCC = "e@f.fr";
    o.Corps = "a·b·";
    o.Sujet = "Fichier: plan.qv5";
    o.SenderName = "Jean Dupré";
    o.SenderEmail = "jean@x.fr";
    o.ConfirmerReception = true;
    o.SujetAuto = true;
    // The aggregate fields are, in order, login, password, server and port, as the read-back
    // checks below show.
    OptionServeurSMTP = {"jean", "secret", "smtp.x.fr", 587};
    EcrireOptionEnvoiMail();

    TCAOIniFile ini(o.FichierINI);
    ini.SetAutoSave(false);
    EXPECT_EQ(ini.ReadString("EnvoiMail", "Co", ""), "a·b·");
    // The password is written under no key, and the word "secret" appears nowhere in the file's
    // bytes.
    EXPECT_FALSE(ini.ValueExists("EnvoiMail", "smtp2"));
    EXPECT_FALSE(LireOctets(o.FichierINI).contains("secret"));

    const TOptionEnvoiMail ecrit = o;
    // The options are reset before reading again, so every value checked afterwards can only have
    // come from the file.
    o = TOptionEnvoiMail();
    o.FichierINI = ecrit.FichierINI;
    OptionServeurSMTP = TOptionServeurSMTP();
    LireOptionEnvoiMail();
    EXPECT_EQ(o.Methode, tmOutlook);
    EXPECT_EQ(o.aTo, ecrit.aTo);
    EXPECT_EQ(o.aCC, ecrit.aCC);
    EXPECT_EQ(o.aBCC, ecrit.aBCC);
    EXPECT_EQ(o.Corps, "a·b·");
    EXPECT_EQ(o.Sujet, ecrit.Sujet);
    EXPECT_EQ(o.SenderName, ecrit.SenderName);
    EXPECT_EQ(o.SenderEmail, ecrit.SenderEmail);
    EXPECT_TRUE(o.ConfirmerReception);
    EXPECT_TRUE(o.SujetAuto);
    EXPECT_EQ(OptionServeurSMTP.Login, "jean");
    EXPECT_EQ(OptionServeurSMTP.Serveur, "smtp.x.fr");
    EXPECT_EQ(OptionServeurSMTP.Port, 587);
    // Only the login, server and port come back; the password stays empty after reading.
    EXPECT_TRUE(OptionServeurSMTP.Password.isEmpty());
}

TEST_F(EnvoiMail, AClearPasswordOfAnOlderFileIsNeitherUsedNorKept)
{
    // Mimics an older file that stored the password in clear under smtp2.
    EcrireOctets(OptionEnvoiMail.FichierINI, "[EnvoiMail]\r\nsmtp1=jean\r\nsmtp2=secret\r\n");
    LireOptionEnvoiMail();
    EXPECT_TRUE(OptionServeurSMTP.Password.isEmpty());
    // Rewriting the settings must drop the clear password, not carry it forward.
    EcrireOptionEnvoiMail();
    EXPECT_FALSE(LireOctets(OptionEnvoiMail.FichierINI).contains("secret"));
}

TEST_F(EnvoiMail, ZipOfOneFileAndOfAList)
{
    QDir().mkpath(t.Chemin("dossier"));
    EcrireOctets(t.Chemin("dossier/plan.qv5"), "document");
    EcrireOctets(t.Chemin("logo.png"), "image");
    QString archive;
    ASSERT_TRUE(ZipperFichier(t.Chemin("dossier/plan.qv5"), archive));
    // The archive takes the document's base name with .zip and goes in DossierArchivesMail(), a
    // path that already ends with its separator.
    EXPECT_EQ(archive, DossierArchivesMail() + "plan.zip");
    // The archives' folder is readable by its owner only, never by the group or others.
    EXPECT_TRUE(QFileInfo(DossierArchivesMail()).permissions().testFlag(QFileDevice::ReadOwner));
    EXPECT_FALSE(QFileInfo(DossierArchivesMail()).permissions().testFlag(QFileDevice::ReadOther));
    EXPECT_FALSE(QFileInfo(DossierArchivesMail()).permissions().testFlag(QFileDevice::ReadGroup));
    QStringList noms;
    QString erreur;
    ASSERT_TRUE(LireNomsArchiveZip(archive, noms, erreur));
    EXPECT_EQ(noms, QStringList{"plan.qv5"});

    // The first argument is the document; entries are stored under their file names only, without
    // their folders, in list order.
    ASSERT_TRUE(ZipperListeFichiers(t.Chemin("dossier/plan.qv5"),
                                    {t.Chemin("dossier/plan.qv5"), t.Chemin("logo.png")}, archive));
    ASSERT_TRUE(LireNomsArchiveZip(archive, noms, erreur));
    EXPECT_EQ(noms, (QStringList{"plan.qv5", "logo.png"}));
    EXPECT_TRUE(sink.messages.isEmpty());

    // The run's folder cleaned away behind the program's back: the next
    // archive made there goes to a new one.
    const QString ancien = DossierTemporaire();
    // The run's temporary folder is deleted here, so DossierTemporaire() must hand out a new
    // folder instead of the vanished one.
    ASSERT_TRUE(QDir(ancien).removeRecursively());
    ASSERT_TRUE(ZipperListeFichiersDans(DossierTemporaire(), t.Chemin("dossier/plan.qv5"),
                                        {t.Chemin("dossier/plan.qv5")}, archive));
    EXPECT_NE(DossierTemporaire(), ancien);
    EXPECT_TRUE(QFileInfo::exists(archive));
    EXPECT_TRUE(sink.messages.isEmpty());

}

// A failed archive says why, as the other libraries' failures do: a file that
// cannot be read, a folder at the archive's name, or the archive library's own
// refusal, in French.
TEST_F(EnvoiMail, AFailedZipSaysWhy)
{
    QString archive;
    // A missing source file fails the archive; archive is still filled in, since the expected text
    // begins with its path.
    EXPECT_FALSE(ZipperFichier(t.Chemin("absent.qv5"), archive));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte,
              archive + ":\rErreur lors de la création du fichier ZIP\r" + t.Chemin("absent.qv5") + ": fichier illisible");

    // A folder stands where the archive goes: it is refused before libzip
    // starts, and said so in French.
    sink.messages.clear();
    EcrireOctets(t.Chemin("bloque.qv5"), "document");
    // The folder the first archive went to.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(archive).path() + "/bloque.zip/occupe"));
    EXPECT_FALSE(ZipperFichier(t.Chemin("bloque.qv5"), archive));
    ASSERT_EQ(sink.messages.size(), 1);
    const QString texte = sink.messages[0].texte;
    EXPECT_TRUE(texte.startsWith(archive + ":\rErreur lors de la création du fichier ZIP\r")) << texte.toStdString();
    EXPECT_TRUE(texte.contains("c'est un dossier")) << texte.toStdString();
    // The reason is given in French, not as the system's English error text.
    EXPECT_FALSE(texte.contains("Is a directory")) << texte.toStdString();
}

// Pictures of one name from different folders each keep their own entry,
// whatever the case of their names; one file named twice goes once.
TEST_F(EnvoiMail, SameNamedFilesGetDistinctEntries)
{
    for (const char* d : {"a", "b", "c", "d"})
        QDir().mkpath(t.Chemin(d));
    EcrireOctets(t.Chemin("a/plan.qv5"), "document");
    EcrireOctets(t.Chemin("a/logo.png"), "logo a");
    EcrireOctets(t.Chemin("b/logo.png"), "logo b");
    EcrireOctets(t.Chemin("c/Logo.PNG"), "logo c");
    EcrireOctets(t.Chemin("d/logo (2).png"), "logo d");
    QString archive;
    // a/../a/logo.png is the same file as a/logo.png and goes in once. b's logo becomes "logo
    // (2).png". c's Logo.PNG clashes despite its case and becomes "Logo (3).PNG", keeping its
    // case. d's own "logo (2).png" then clashes with b's and becomes "logo (2) (2).png".
    ASSERT_TRUE(ZipperListeFichiers(t.Chemin("a/plan.qv5"),
                                    {t.Chemin("a/plan.qv5"), t.Chemin("a/logo.png"), t.Chemin("b/logo.png"),
                                     t.Chemin("a/../a/logo.png"), t.Chemin("c/Logo.PNG"), t.Chemin("d/logo (2).png")},
                                    archive));
    QStringList noms;
    QString erreur;
    ASSERT_TRUE(LireNomsArchiveZip(archive, noms, erreur));
    EXPECT_EQ(noms, (QStringList{"plan.qv5", "logo.png", "logo (2).png", "Logo (3).PNG", "logo (2) (2).png"}));
    // Extracting checks that each renamed entry holds the content of the file it came from, not
    // just the right name.
    ASSERT_TRUE(ExtraireArchiveZip(archive, t.Chemin("sortie"), erreur)) << erreur.toStdString();
    EXPECT_EQ(LireOctets(t.Chemin("sortie/logo.png")), "logo a");
    EXPECT_EQ(LireOctets(t.Chemin("sortie/logo (2).png")), "logo b");
    EXPECT_EQ(LireOctets(t.Chemin("sortie/Logo (3).PNG")), "logo c");
    EXPECT_EQ(LireOctets(t.Chemin("sortie/logo (2) (2).png")), "logo d");
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(EnvoiMail, HeadersAreCleanedAndEncoded)
{
    // Plain ASCII passes unchanged.
    EXPECT_EQ(EncoderEnteteMail("Plan"), QByteArray("Plan"));
    // CRLF is flattened to a space, so the text cannot begin a new header line.
    EXPECT_EQ(EncoderEnteteMail("a\r\nBcc: x@y"), QByteArray("a Bcc: x@y"));
    const QByteArray e = EncoderEnteteMail("Schéma");
    // Non-ASCII text becomes one UTF-8 base64 encoded word.
    EXPECT_EQ(e, "=?UTF-8?B?" + QString("Schéma").toUtf8().toBase64() + "?=");
    // Only the bare addresses are kept, with ';' and ',' both accepted as separators and names,
    // even quoted ones, dropped.
    EXPECT_EQ(AdressesMail("Jean <j@x.fr>; k@y.fr, \"Lé\" <l@z.fr>"), (QStringList{"j@x.fr", "k@y.fr", "l@z.fr"}));

    // Line breaks are put into the recipient and the subject, and the header block must still hold
    // no extra Bcc or X-Injecte line.
    TDataMessage d{"a@b.fr\r\nBcc: pirate@x.fr", "", "", "moi@x.fr", "Sujet\r\nX-Injecte: 1", "corps"};
    const QByteArray m = ComposerMessageSMTP(d, OptionEnvoiMail, QDateTime::currentDateTime());
    const QByteArray entetes = m.left(m.indexOf("\r\n\r\n"));
    EXPECT_FALSE(entetes.contains("\nBcc:"));
    EXPECT_FALSE(entetes.contains("\nX-Injecte"));
    // ConfirmerReception is false by default, so no receipt header is written.
    EXPECT_FALSE(entetes.contains("Disposition-Notification-To"));
}

TEST_F(EnvoiMail, TheMessageReachesTheLoopbackServer)
{
    ServeurSMTPLocal serveur;
    EcrireOctets(t.Chemin("plan.zip"), "PKzip");
    auto& o = OptionEnvoiMail;
    o.aTo = "Dest <dest@x.fr>";
    o.aCC = "copie@x.fr";
    o.aBCC = "cache@x.fr";
    o.Sujet = "Fichier: plan été.qv5";
    // SenderName is used for the envelope sender (MAIL FROM) and SenderEmail for Reply-To, as the
    // checks below show.
    o.SenderName = "moi@x.fr";
    o.SenderEmail = "reponse@x.fr";
    o.aPJ = t.Chemin("plan.zip");
    // With an empty login and password, no AUTH command may be sent.
    OptionServeurSMTP = {"", "", "127.0.0.1", serveur.Port()};
    const QString memo = "ligne 1\nligne 2";
    // The memo's "\n" line breaks come out as CRLF in the decoded body.
    EnvoyerMessage(tmSMTP, &memo);
    ASSERT_TRUE(o.Erreur.isEmpty()) << o.Erreur.toStdString();
    EXPECT_TRUE(sink.messages.isEmpty());

    const QList<QByteArray> c = serveur.Commandes();
    EXPECT_TRUE(c.contains("MAIL FROM:<moi@x.fr>"));
    EXPECT_TRUE(c.contains("RCPT TO:<dest@x.fr>"));
    EXPECT_TRUE(c.contains("RCPT TO:<copie@x.fr>"));
    EXPECT_TRUE(c.contains("RCPT TO:<cache@x.fr>"));
    for (const QByteArray& l : c)
        EXPECT_FALSE(l.startsWith("AUTH"));

    const QByteArray m = serveur.Donnees();
    EXPECT_EQ(Entete(m, "To"), "Dest <dest@x.fr>");
    EXPECT_EQ(Entete(m, "Cc"), "copie@x.fr");
    EXPECT_EQ(Entete(m, "Reply-To"), "reponse@x.fr");
    EXPECT_FALSE(m.contains("cache@x.fr"));
    EXPECT_FALSE(m.contains("Disposition-Notification-To"));
    // The subject must carry exactly the encoded word that EncoderEnteteMail gives for the same
    // text.
    EXPECT_EQ(Entete(m, "Subject"), EncoderEnteteMail("Fichier: plan été.qv5"));
    EXPECT_EQ(TexteDecode(m, 0), QByteArray("ligne 1\r\nligne 2"));
    EXPECT_EQ(TexteDecode(m, 1), QByteArray("PKzip"));
    EXPECT_TRUE(m.contains("filename=\"plan.zip\""));

    // The receipt only when asked, to the "Répondre à" address.
    o.ConfirmerReception = true;
    o.aPJ.clear();
    // With no memo, the body is the placeholder text checked below, and with no attachment the
    // message is not multipart.
    EnvoyerMessage(tmSMTP, nullptr);
    ASSERT_TRUE(o.Erreur.isEmpty()) << o.Erreur.toStdString();
    const QByteArray m2 = serveur.Donnees();
    // The receipt header goes to the Reply-To address.
    EXPECT_EQ(Entete(m2, "Disposition-Notification-To"), "reponse@x.fr");
    EXPECT_FALSE(m2.contains("multipart"));
    EXPECT_EQ(TexteDecode(m2, 0), QByteArray("< Votre message >"));
}

TEST_F(EnvoiMail, NoLoginWithoutTls)
{
    ServeurSMTPLocal serveur;
    OptionEnvoiMail.aTo = "dest@x.fr";
    OptionEnvoiMail.SenderName = "moi@x.fr";
    // A login and password are set, but the local server offers no secure connection, so the send
    // must stop before AUTH or MAIL.
    OptionServeurSMTP = {"moi", "secret", "127.0.0.1", serveur.Port()};
    EnvoyerMessage(tmSMTP, nullptr);
    EXPECT_TRUE(OptionEnvoiMail.Erreur.startsWith("Erreur"));
    EXPECT_TRUE(OptionEnvoiMail.Erreur.contains("Erreur de connexion au serveur SMTP"));
    for (const QByteArray& l : serveur.Commandes()) {
        EXPECT_FALSE(l.startsWith("AUTH")) << l.constData();
        EXPECT_FALSE(l.startsWith("MAIL")) << l.constData();
    }
    EXPECT_TRUE(serveur.Donnees().isEmpty());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].type, mtError);
    EXPECT_TRUE(sink.messages[0].texte.startsWith("Erreur lors de l'envoi de l'email.\n\r"));
    // The password never appears in the text shown to the user.
    EXPECT_FALSE(sink.messages[0].texte.contains("secret"));
    // libcurl's code in French, with the server it spoke to.
    EXPECT_TRUE(sink.messages[0].texte.contains(
        QStringLiteral("Le serveur n'offre pas de connexion sécurisée: 127.0.0.1, port %1").arg(serveur.Port())))
        << sink.messages[0].texte.toStdString();
    EXPECT_TRUE(sink.messages[0].texte.contains("(code réseau 64)")) << sink.messages[0].texte.toStdString();
}

// A document's name reaches the desktop's mail program as the archive's:
// quotes, commas, backslashes and percent signs, which its script turns into
// parts of the mail client's command, do not.
TEST_F(EnvoiMail, TheArchiveOfAnOddlyNamedDocumentHasAPlainName)
{
    const std::pair<const char*, const char*> noms[] = {
        {"plan été 2.qv5", "plan été 2.zip"},
        {"a',to='pirate@exemple.fr.qv5", "a__to__pirate_exemple.fr.zip"},
        {"x%27,to=%27pirate@exemple.fr\"`$(id).qv5", "x_27_to__27pirate_exemple.fr___(id).zip"},
    };
    for (const auto& [nom, attendu] : noms) {
        EcrireOctets(t.Chemin(nom), "document");
        QString archive;
        ASSERT_TRUE(ZipperFichier(t.Chemin(nom), archive)) << nom;
        EXPECT_EQ(QFileInfo(archive).fileName(), QString::fromUtf8(attendu));
        EXPECT_TRUE(QFileInfo(archive).isFile());
    }
}

TEST_F(EnvoiMail, OtherSendersAndTexts)
{
    EXPECT_EQ(TexteErreurMAPI(1), "Interruption utilisateur");
    EXPECT_EQ(TexteErreurMAPI(7), "Erreur non documenté");
    EXPECT_EQ(TexteErreurMAPI(26), "Non disponible sur ce poste");

    OptionEnvoiMail.aPJ = "/tmp/plan.zip";
    TMessageMapi mapi(TDataMessage{"a@b.fr", "", "c@d.fr", "moi", "Sujet", "corps"});
    // Options come first and the To address last. The empty CC is left out, and the fourth field
    // does not appear at all.
    EXPECT_EQ(mapi.ArgumentsXdgEmail(),
              (QStringList{"--utf8", "--bcc", "c@d.fr", "--subject", "Sujet", "--body", "corps", "--attach",
                           "/tmp/plan.zip", "a@b.fr"}));

    EnvoyerMessage(tmOutlook, nullptr);
    // The error text is "Erreur" followed directly by the reason, with no separator.
    EXPECT_EQ(OptionEnvoiMail.Erreur, "ErreurApplication Outlook non trouvée.");
}

TEST_F(EnvoiMail, NamesWithCommasReachTheServerOnlyAsAddresses)
{
    ServeurSMTPLocal serveur;
    EcrireOctets(t.Chemin("plan été 2.zip"), "PKzip");
    auto& o = OptionEnvoiMail;
    o.aTo = R"("Dupont, Jean" <jean@example.fr>; "Jean \"Jojo\" Martin" <jojo@example.fr>)";
    o.aCC = "Équipe Dupré <equipe@exémple.fr>, jean@example.fr,";
    o.aBCC = R"("Cache, Qui" <cache@example.fr>)";
    o.SenderName = "moi@example.fr";
    o.SenderEmail = "Moi Même <reponse@example.fr>";
    o.aPJ = t.Chemin("plan été 2.zip");
    OptionServeurSMTP = {"", "", "127.0.0.1", serveur.Port()};
    EnvoyerMessage(tmSMTP, nullptr);
    ASSERT_TRUE(o.Erreur.isEmpty()) << o.Erreur.toStdString();

    const QByteArray equipe = "equipe@" + QUrl::toAce("exémple.fr");
    QList<QByteArray> rcpt;
    for (const QByteArray& c : serveur.Commandes())
        if (c.startsWith("RCPT"))
            rcpt << c;
    // Each address once, none of the names.
    EXPECT_EQ(rcpt, (QList<QByteArray>{"RCPT TO:<jean@example.fr>", "RCPT TO:<jojo@example.fr>",
                                       "RCPT TO:<" + equipe + ">", "RCPT TO:<cache@example.fr>"}));

    const QByteArray m = serveur.Donnees();
    // Entries separated by ';' are written back with ", ", and the quoted names keep their quotes
    // and escapes.
    EXPECT_EQ(Entete(m, "To"), R"("Dupont, Jean" <jean@example.fr>, "Jean \"Jojo\" Martin" <jojo@example.fr>)");
    EXPECT_EQ(Entete(m, "Cc"), EncoderEnteteMail("Équipe Dupré") + " <" + equipe + ">, jean@example.fr");
    EXPECT_EQ(Entete(m, "Reply-To"), EncoderEnteteMail("Moi Même") + " <reponse@example.fr>");
    // Neither the BCC name nor its address reaches the message data.
    EXPECT_FALSE(m.contains("Cache"));
    EXPECT_FALSE(m.contains("cache@"));
    // Both Content-Disposition and Content-Type carry an ASCII fallback name and a UTF-8 RFC 2231
    // name, each folded onto its own line.
    EXPECT_TRUE(m.contains("Content-Disposition: attachment;\r\n filename=\"plan ete 2.zip\";\r\n"
                           " filename*=UTF-8''plan%20%C3%A9t%C3%A9%202.zip\r\n"));
    EXPECT_TRUE(m.contains("Content-Type: application/zip;\r\n name=\"plan ete 2.zip\";\r\n"
                           " name*=UTF-8''plan%20%C3%A9t%C3%A9%202.zip\r\n"));
    EXPECT_EQ(TexteDecode(m, 1), QByteArray("PKzip"));
}

TEST_F(EnvoiMail, FaultyAddressesAreRefusedBeforeAnyConnection)
{
    struct Cas {
        TMethodeEnvoiMail Methode;
        const char* To;
        const char* CC;
        const char* BCC;
        const char* Repondre;
        // The empty string means the message may go. The other texts are the whole message that
        // VerifierAdressesMail returns.
        const char* Message; // "" when the message may go
    };
    const Cas cas[] = {
        {tmSMTP, "Dupont, Jean <jean@x.fr>", "", "", "",
         "Adresse non valide (Destinataire): Dupont\nIl manque le @ (une adresse s'écrit nom@domaine).\n"
         "Un nom qui contient une virgule s'écrit entre guillemets: \"Dupont, Jean\" <jean@exemple.fr>."},
        {tmSMTP, "jean@x.fr", "\"Paul <paul@x.fr>", "", "",
         "Adresse non valide (Copie à): \"Paul <paul@x.fr>\nGuillemet non fermé."},
        {tmSMTP, "jean@x.fr", "", "cache@x_y.fr", "",
         "Adresse non valide (Copie cachée à): cache@x_y.fr\nNom de domaine non valide après le @."},
        {tmSMTP, "jean@x.fr", "", "", "moi",
         "Adresse non valide (Répondre à): moi\nIl manque le @ (une adresse s'écrit nom@domaine)."},
        {tmSMTP, " , ;", ";", "", "", "Le destinataire ne peut être vide"},
        // The first faulty field is told.
        {tmSMTP, "a", "b", "", "", "Adresse non valide (Destinataire): a\nIl manque le @ (une adresse s'écrit nom@domaine)."},
        // The mail program of the other ways neither gets "Répondre à" nor needs a recipient.
        {tmMAPI, "jean@x.fr", "", "", "moi", ""},
        {tmMAPI, "", "", "", "", ""},
        {tmMAPI, "jean@x.fr", "paul", "", "", "Adresse non valide (Copie à): paul\nIl manque le @ (une adresse s'écrit nom@domaine)."},
        {tmSMTP, "\"Dupont, Jean\" <jean@x.fr>", "", "", "Moi <moi@x.fr>", ""},
    };
    // Each case checks the fields through a local options object, without touching the globals.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.To);
        TOptionEnvoiMail o;
        o.Methode = c.Methode;
        o.aTo = QString::fromUtf8(c.To);
        o.aCC = QString::fromUtf8(c.CC);
        o.aBCC = QString::fromUtf8(c.BCC);
        o.SenderEmail = QString::fromUtf8(c.Repondre);
        EXPECT_EQ(VerifierAdressesMail(o), QString::fromUtf8(c.Message));
    }

    // Sending: the server hears nothing, the user reads why.
    ServeurSMTPLocal serveur;
    OptionServeurSMTP = {"", "", "127.0.0.1", serveur.Port()};
    for (const Cas& c : cas) {
        // Only the refused SMTP cases are sent. The error gets an "Erreur" prefix and the user's
        // message its own header line.
        if (c.Methode != tmSMTP || *c.Message == 0)
            continue;
        SCOPED_TRACE(c.To);
        sink.messages.clear();
        OptionEnvoiMail.aTo = QString::fromUtf8(c.To);
        OptionEnvoiMail.aCC = QString::fromUtf8(c.CC);
        OptionEnvoiMail.aBCC = QString::fromUtf8(c.BCC);
        OptionEnvoiMail.SenderEmail = QString::fromUtf8(c.Repondre);
        EnvoyerMessage(tmSMTP, nullptr);
        EXPECT_EQ(OptionEnvoiMail.Erreur, "Erreur" + QString::fromUtf8(c.Message));
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].texte, "Erreur lors de l'envoi de l'email.\n\r" + QString::fromUtf8(c.Message));
    }
    // After all the refused sends, the server has heard no command at all.
    EXPECT_TRUE(serveur.Commandes().isEmpty());

    // A sender made by hand checks the same.
    TMessageSMTP s(TDataMessage{"Dupont, Jean <jean@x.fr>", "", "", "moi@x.fr", "Sujet", "corps"});
    s.SetServer("127.0.0.1");
    s.SetPort(serveur.Port());
    // A TMessageSMTP built directly runs the same check and throws ESMTPError before any
    // connection.
    EXPECT_THROW(s.SendMessage(), ESMTPError);
    EXPECT_TRUE(serveur.Commandes().isEmpty());
}

// The program's temporary folder, with the archives made in it for a mail,
// the support or a library download, goes when the program ends normally.
TEST(DossierTemporaireDuProgramme, GoesAtANormalEnd)
{
    // The threadsafe style runs the child in a fresh run of the test binary, so the folder it
    // makes is its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string sortie;
    EXPECT_EXIT(
        {
            const QString d = DossierTemporaire();
            QDir().mkpath(d + QStringLiteral("support"));
            EcrireOctets(d + QStringLiteral("support/orvatek.ini"), "ini");
            EcrireOctets(d + QStringLiteral("lib_electronique.zip"), "zip");
            std::fprintf(stderr, "DOSSIER=%s\n", QFile::encodeName(d).constData());
            std::exit(0);
        },
        // Any normal end will do (a leak checker may change the code): the
        // folder is what is looked at.
        [](int etat) { return WIFEXITED(etat); }, ::testing::Truly([&](const std::string& s) {
            sortie = s;
            return true;
        }));
    const QString texte = QString::fromStdString(sortie);
    const qsizetype debut = texte.indexOf(QStringLiteral("DOSSIER="));
    ASSERT_GE(debut, 0) << sortie;
    // mid(debut + 8) skips "DOSSIER=", and the path runs up to the end of that line.
    const QString dossier = texte.mid(debut + 8).section(QLatin1Char('\n'), 0, 0);
    ASSERT_TRUE(dossier.contains(QStringLiteral("/qorvela-"))) << sortie;
    // The child printed the path before exiting normally, so its absence shows the folder was
    // removed at exit, contents and all.
    EXPECT_FALSE(QFileInfo::exists(dossier)) << dossier.toStdString();
}

// The archive given to the mail program outlives the program: the user may
// finish the message after closing it. Each way of mailing (one file, a
// document with its pictures) is made by a run that then ends normally.
TEST(ArchivesMail, OutliveTheProgramThatMadeThem)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string sortie;
    // The run that makes them is a program of its own, in a home of its own.
    EXPECT_EXIT(
        {
            TempDir t;
            QDir().mkpath(t.Chemin("doc"));
            EcrireOctets(t.Chemin("doc/seul.qv5"), "document");
            EcrireOctets(t.Chemin("doc/avec.qv5"), "document");
            EcrireOctets(t.Chemin("doc/logo.png"), "image");
            QString seul;
            QString avec;
            if (!ZipperFichier(t.Chemin("doc/seul.qv5"), seul)
                || !ZipperListeFichiers(t.Chemin("doc/avec.qv5"), {t.Chemin("doc/avec.qv5"), t.Chemin("doc/logo.png")},
                                        avec))
                std::exit(3);
            std::fprintf(stderr, "ARCHIVE=%s\nARCHIVE=%s\n", QFile::encodeName(seul).constData(),
                         QFile::encodeName(avec).constData());
            std::exit(0);
        },
        [](int etat) { return WIFEXITED(etat) && WEXITSTATUS(etat) != 3; },
        ::testing::Truly([&](const std::string& s) {
            sortie = s;
            return true;
        }));
    QStringList archives;
    for (const QString& ligne : QString::fromStdString(sortie).split(QLatin1Char('\n')))
        if (ligne.startsWith(QStringLiteral("ARCHIVE=")))
            archives << ligne.mid(8);
    ASSERT_EQ(archives.size(), 2) << sortie;
    const QList<QStringList> entrees = {{"seul.qv5"}, {"avec.qv5", "logo.png"}};
    for (int i = 0; i < 2; ++i) {
        const QString& archive = archives[i];
        SCOPED_TRACE(archive.toStdString());
        // In the user's own cache, not in a folder of the run.
        EXPECT_TRUE(archive.contains(QStringLiteral("/home/.cache/qorvela/envois-mail/")));
        // The archives must not be in the run's temporary folder, which goes at the end of the
        // run.
        EXPECT_FALSE(archive.contains(QStringLiteral("/qorvela-")));
        QStringList noms;
        QString erreur;
        EXPECT_TRUE(LireNomsArchiveZip(archive, noms, erreur)) << erreur.toStdString();
        EXPECT_EQ(noms, entrees[i]);
    }
    // The home the run left behind.
    const QString maison = archives[0].section(QStringLiteral("/home/.cache/"), 0, 0);
    if (QFileInfo(maison).fileName().startsWith(QStringLiteral("qv-")))
        QDir(maison).removeRecursively();
}

// Archives of earlier mails go once they are old, whatever their name; a
// recent one waits for its mail, and something that is not an archive of
// ours (a link, another kind of file) is left alone.
TEST(ArchivesMail, OldOnesGoWhenANewOneIsMade)
{
    TempDir t;
    RecordingSink sink;
    EcrireOctets(t.Chemin("plan.qv5"), "document");
    const QString dossier = DossierArchivesMail();
    ASSERT_FALSE(dossier.isEmpty());
    struct Cas {
        QString nom;
        int jours;
        bool lien;
        bool reste;
    };
    const QList<Cas> cas = {
        {"vieux.zip", JoursArchivesMail + 5, false, false},
        {"hier.zip", 1, false, true},
        {"presque.zip", JoursArchivesMail - 2, false, true},
        {"notes.txt", JoursArchivesMail + 5, false, true},
        {"lien.zip", JoursArchivesMail + 5, true, true},
    };
    // Old enough to go, were the link followed.
    EcrireOctets(t.Chemin("cible.zip"), "a user's file");
    {
        QFile cible(t.Chemin("cible.zip"));
        ASSERT_TRUE(cible.open(QIODevice::ReadWrite));
        // The link's target is older than twice the limit, so cleanup that followed the link would
        // find it old enough and delete it.
        ASSERT_TRUE(cible.setFileTime(QDateTime::currentDateTime().addDays(-2 * JoursArchivesMail),
                                      QFileDevice::FileModificationTime));
    }
    for (const Cas& c : cas) {
        const QString chemin = dossier + c.nom;
        if (c.lien) {
            ASSERT_TRUE(QFile::link(t.Chemin("cible.zip"), chemin));
            continue;
        }
        EcrireOctets(chemin, "ancienne archive");
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-c.jours), QFileDevice::FileModificationTime));
    }
    QString archive;
    // Making a new archive triggers the cleanup of the folder.
    ASSERT_TRUE(ZipperFichier(t.Chemin("plan.qv5"), archive));
    for (const Cas& c : cas)
        EXPECT_EQ(QFileInfo(dossier + c.nom).exists() || QFileInfo(dossier + c.nom).isSymLink(), c.reste)
            << c.nom.toStdString();
    EXPECT_TRUE(QFileInfo(t.Chemin("cible.zip")).isFile());
    EXPECT_TRUE(QFileInfo(archive).isFile());
    EXPECT_TRUE(sink.messages.isEmpty());
}

// A link at the archives' folder, or at the program's folder above it, leads
// nowhere: the folder it names keeps its rights and its old zip files, no
// archive is written there, and the user is told which folder was refused.
TEST(ArchivesMail, ALinkAtTheirFolderIsNeverFollowed)
{
    const struct {
        // Both cases put the link inside the cache folder, pointing to "autre".
        const char* lien;    // in the cache folder, to "autre"
        const char* victime; // what it would lead the archives to
    } cas[] = {{"qorvela/envois-mail", "autre"}, {"qorvela", "autre/envois-mail"}};
    const QFileDevice::Permissions droits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // lus adds write for group and others to droits, so the mask check fails if the folder lost
    // any of its bits or gained either of those.
    const QFileDevice::Permissions lus = droits | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.lien);
        TempDir t;
        Environnement env;
        // The cache folder is moved to the temporary folder, so the links below replace the real
        // archives' folder or its parent.
        env.Fixer("XDG_CACHE_HOME", t.Chemin("cache").toUtf8());
        RecordingSink sink;
        QDir().mkpath(t.Chemin("cache/qorvela"));
        QDir().mkpath(t.Chemin("autre/envois-mail"));
        // The real folder is removed first, so the link can take its name.
        QDir(t.Chemin("cache/") + c.lien).removeRecursively();
        ASSERT_TRUE(QFile::link(t.Chemin("autre"), t.Chemin("cache/") + c.lien));
        const QString victime = t.Chemin(c.victime);
        ASSERT_TRUE(QFile::setPermissions(victime, droits));
        const QString ancienne = victime + "/sauvegarde.zip";
        EcrireOctets(ancienne, "a user's own archive");
        {
            QFile f(ancienne);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // The old archive is dated past twice the limit, so following the link and cleaning up
            // would delete it.
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-2 * JoursArchivesMail),
                                      QFileDevice::FileModificationTime));
        }
        EcrireOctets(t.Chemin("plan.qv5"), "document");

        QString archive;
        EXPECT_FALSE(ZipperFichier(t.Chemin("plan.qv5"), archive));
        EXPECT_TRUE(QFileInfo(ancienne).isFile());
        EXPECT_EQ(QFileInfo(victime).permissions() & lus, droits);
        EXPECT_FALSE(QFileInfo::exists(victime + "/plan.zip"));
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_TRUE(sink.messages[0].texte.contains(t.Chemin("cache/qorvela/envois-mail: dossier impossible à créer")))
            << sink.messages[0].texte.toStdString();
        // After the refusal, the archives' folder is reported empty, and callers get no path to
        // write to.
        EXPECT_TRUE(DossierArchivesMail().isEmpty());
    }
}
