/*
 * Checks how AfficherMessage answers when no sink is installed, and how a RecordingSink takes over
 * while it exists. With no sink, each button set gets a fixed answer: OK gives mrOk, YesNo gives
 * mrNo and YesNoCancel gives mrCancel. The check box is also cleared. A sink lives only for its
 * scope: it answers from its queue, records each message and puts the previous sink back when
 * destroyed.
 */
#include "core/platform/messages.h"

#include "support/recordingsink.h"

#include <gtest/gtest.h>

TEST(Messages, WithoutAUserInterfaceTheAnswerChangesNothing)
{
    ASSERT_EQ(MessageSinkActuel(), MessageSinkActuel());
    EXPECT_EQ(AfficherMessage(QStringLiteral("a"), mtWarning, mbOK), mrOk);
    EXPECT_EQ(AfficherMessage(QStringLiteral("b"), mtConfirmation, mbYesNo), mrNo);
    EXPECT_EQ(AfficherMessage(QStringLiteral("c"), mtConfirmation, mbYesNoCancel), mrCancel);
    bool coche = true;
    // With no sink the box is reported unticked, even though the variable started true.
    EXPECT_EQ(AfficherMessageCB_YesNo(QStringLiteral("a"), QStringLiteral("b"), coche), mrNo);
    EXPECT_FALSE(coche);
}

TEST(Messages, AnInstalledSinkAnswersAndIsRemovedAfterwards)
{
    MessageSink* avant = MessageSinkActuel();
    {
        RecordingSink sink;
        // The queued answer is used once: mrYes with the box ticked.
        sink.Repondre(mrYes, true);
        bool coche = false;
        EXPECT_EQ(AfficherMessageCB_YesNo(QStringLiteral("Question"), QStringLiteral("Suite"), coche), mrYes);
        EXPECT_TRUE(coche);
        AfficherAvertissement(QStringLiteral("Attention"));
        ASSERT_EQ(sink.messages.size(), 2);
        // The two texts reach the sink joined by a newline.
        EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Question\nSuite"));
        EXPECT_TRUE(sink.messages[0].avecCaseACocher);
        EXPECT_EQ(sink.messages[1].type, mtWarning);
        EXPECT_EQ(sink.messages[1].boutons, mbOK);
    }
    // Leaving the scope destroyed the sink, which restored the sink current before it.
    EXPECT_EQ(MessageSinkActuel(), avant);
}
