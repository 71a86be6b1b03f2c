/*
 * Tests the start-up check that offers to associate a file extension with the running program.
 * With the check argument off nothing is shown; with it on, a yes/no question names the extension,
 * the running program and the program now associated. No leaves the association unwritten, and Yes
 * writes it so that LireAssociationExtension returns the program's path. A program already
 * associated is not asked, while a different one is asked again. The second test makes the write
 * fail and checks the warning and the retry question, whose answer sets or clears the verifier
 * flag.
 */
#include "core/foundation/dossiersassociation.h"

#include "dossiers_fixture.h"
#include "support/recordingsink.h"

using Association = DossiersTest;

TEST_F(Association, TheStartUpCheckAsksOnceAndWritesOnYes)
{
    RecordingSink sink;
    const QString programme = "/opt/Qorvela/bin/qorvela";
    bool verifier = true;
    VerifierAssociationExtension(".qv5", "Qorvela", QString::fromUtf8("Schéma Qorvela"), false, true, verifier,
                                 programme);
    EXPECT_TRUE(sink.messages.isEmpty()) << "nothing when the check is off";

    // Repondre queues the answer the next question receives, so this No is what the question at
    // the next call gets.
    sink.Repondre(mrNo);
    VerifierAssociationExtension(".qv5", "Qorvela", QString::fromUtf8("Schéma Qorvela"), true, true, verifier, programme);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].type, mtInformation);
    EXPECT_EQ(sink.messages[0].boutons, mbYesNo);
    // The extension is shown upper-cased with its dot, lines are separated by \r, and "( Aucun )"
    // is shown when no program is associated yet.
    EXPECT_EQ(sink.messages[0].texte,
              QString::fromUtf8("Extension de fichier: .QV5\rCette extension n'est pas associée à ce programme.\r\r"
                                "Pour information: \r\rProgramme en cours de lancement: \r - Nom: qorvela\r"
                                " - Chemin complet: /opt/Qorvela/bin/qorvela\r\r"
                                "Programme actuellement associé par le système: \r - ( Aucun )\r\r"
                                "Voulez vous associer cette extension à ce programme ?"));
    QString associe;
    EXPECT_FALSE(LireAssociationExtension("qv5", associe)) << "No writes nothing";
    EXPECT_TRUE(verifier);

    sink.Repondre(mrYes);
    VerifierAssociationExtension(".qv5", "Qorvela", QString::fromUtf8("Schéma Qorvela"), true, true, verifier, programme);
    ASSERT_TRUE(LireAssociationExtension("qv5", associe));
    EXPECT_EQ(associe, programme);
    EXPECT_TRUE(verifier);

    // Associated with this program: no question.
    VerifierAssociationExtension(".qv5", "Qorvela", "S", true, true, verifier, programme);
    // Still 2 messages: the call made while this program is already associated adds none.
    EXPECT_EQ(sink.messages.size(), 2);

    // Another program asks again, naming the one associated now.
    sink.Repondre(mrNo);
    VerifierAssociationExtension(".qv5", "Qorvela", "S", true, true, verifier, "/usr/local/bin/qorvela");
    ASSERT_EQ(sink.messages.size(), 3);
    EXPECT_TRUE(sink.messages[2].texte.contains("associé par le système: \r - /opt/Qorvela/bin/qorvela\r\r"));
}

TEST_F(Association, AFailedWriteOffersToTryAgain)
{
    RecordingSink sink;
    EcrireOctets(Chemin("fichier"), "");
    // XDG_DATA_HOME points below a plain file, so no folder can be made there and writing the
    // association must fail.
    qputenv("XDG_DATA_HOME", (Chemin("fichier") + "/sous").toUtf8());
    bool verifier = true;
    // Queued answers are used in order: Yes to the association question, then No to the retry
    // question, which clears verifier.
    sink.Repondre(mrYes);
    sink.Repondre(mrNo);
    VerifierAssociationExtension(".qv5", "Qorvela", "S", true, true, verifier, "/opt/q");
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[1].type, mtWarning);
    EXPECT_EQ(sink.messages[1].texte,
              QString::fromUtf8("Impossible de réaliser l'association suivante: \r\rExtension: .QV5\r"
                                "Programme à associer: /opt/q\r\rVoulez vous toujours essayer au prochain lancement ?"));
    EXPECT_FALSE(verifier);

    sink.Repondre(mrYes);
    sink.Repondre(mrYes);
    // verifier is false on entry, yet both questions are still asked, and Yes to the retry
    // question sets it back to true.
    VerifierAssociationExtension(".qv5", "Qorvela", "S", true, true, verifier, "/opt/q");
    EXPECT_TRUE(verifier);

    sink.Repondre(mrYes);
    // With the fifth argument false, a single queued Yes brings the count only to 5, because no
    // retry question follows the failed write.
    VerifierAssociationExtension(".qv5", "Qorvela", "S", true, false, verifier, "/opt/q");
    EXPECT_EQ(sink.messages.size(), 5) << "no retry question when it is not offered";
}
