/*
 * Tests DemanderPoliceSpeciale, which decides whether a field should use the special font for a
 * sign. The special font, matched whatever the case of its name, needs no question. Any other font
 * asks through a message with a check box. An unticked answer counts once. A ticked one is stored
 * in NePlusDemanderPolice and ReponsePoliceSpeciale and returned from then on, whatever the font
 * or sign. The last test goes through the real dialog box.
 */
#include "core/foundation/policesignes.h"

#include "boitemodale.h"
#include "gui/platform/messageboxes.h"
#include "support/recordingsink.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The two globals are shared by every call, so each test starts and ends with them reset;
// otherwise a ticked answer would carry over.
class PoliceSpeciale : public ::testing::Test {
protected:
    void SetUp() override { Oublier(); }
    void TearDown() override { Oublier(); }
    static void Oublier()
    {
        NePlusDemanderPolice = false;
        ReponsePoliceSpeciale = true;
    }
};

} // namespace

TEST_F(PoliceSpeciale, TheSpecialFontNeedsNoQuestion)
{
    RecordingSink sink;
    EXPECT_TRUE(DemanderPoliceSpeciale(QStringLiteral("ARIAL ORVA-TEK"), 1));
    // A QFont is matched by its family, in any case.
    EXPECT_TRUE(DemanderPoliceSpeciale(QFont(QStringLiteral("Arial orva-tek")), 2));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(PoliceSpeciale, TheQuestionNamesTheSign)
{
    // The sign number chooses the symbol named in the first line; the second line is always the
    // same question.
    const QList<QPair<int, QString>> cas = {
        {1, QStringLiteral("Pour avoir le symbole Ohm, il faut utiliser la police orva-tek.")},
        {2, QStringLiteral("Pour avoir le symbole Sigma, il faut utiliser la police orva-tek.")},
        {3, QStringLiteral("Pour avoir le symbole Phi, il faut utiliser la police orva-tek.")},
    };
    for (const auto& [signe, texte] : cas) {
        RecordingSink sink;
        sink.Repondre(mrYes);
        EXPECT_TRUE(DemanderPoliceSpeciale(QStringLiteral("Arial"), signe));
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].texte, texte + QStringLiteral("\nVoulez vous utiliser cette police pour ce champ ?"));
        EXPECT_TRUE(sink.messages[0].avecCaseACocher);
    }
}

TEST_F(PoliceSpeciale, AnUntickedAnswerAsksAgain)
{
    RecordingSink sink;
    sink.Repondre(mrNo);
    sink.Repondre(mrYes);
    EXPECT_FALSE(DemanderPoliceSpeciale(QStringLiteral("Arial"), 1));
    EXPECT_TRUE(DemanderPoliceSpeciale(QStringLiteral("Arial"), 1));
    EXPECT_EQ(sink.messages.size(), 2);
    // Unticked answers never set the flag, so each call asks again.
    EXPECT_FALSE(NePlusDemanderPolice);
}

TEST_F(PoliceSpeciale, ATickedAnswerIsGivenFromThenOn)
{
    // Tick with mrYes, then with mrNo: later calls with other fonts and signs repeat the stored
    // answer with no new message.
    for (int reponse : {mrYes, mrNo}) {
        Oublier();
        RecordingSink sink;
        sink.Repondre(reponse, true);
        const bool attendu = reponse == mrYes;
        EXPECT_EQ(DemanderPoliceSpeciale(QStringLiteral("Arial"), 3), attendu);
        EXPECT_TRUE(NePlusDemanderPolice);
        EXPECT_EQ(DemanderPoliceSpeciale(QStringLiteral("Courier New"), 2), attendu);
        EXPECT_EQ(DemanderPoliceSpeciale(QStringLiteral("Arial"), 1), attendu);
        EXPECT_EQ(sink.messages.size(), 1);
    }
}

TEST_F(PoliceSpeciale, ThroughTheRealBox)
{
    MessageSink* avant = MessageSinkActuel();
    // Real boxes replace the sink. The QuandModale callback receives the modal window, ticks CB
    // and clicks Button1, which makes the call return true.
    InstallerBoitesMessage();
    QString question;
    QuandModale([&](QWidget* fenetre) {
        auto* boite = qobject_cast<TDialMessageCB_YesNo*>(fenetre);
        ASSERT_NE(boite, nullptr);
        question = boite->Lab2->text();
        QTest::mouseClick(boite->CB, Qt::LeftButton);
        QTest::mouseClick(boite->Button1, Qt::LeftButton);
    });
    EXPECT_TRUE(DemanderPoliceSpeciale(QStringLiteral("Arial"), 1));
    EXPECT_EQ(question, QStringLiteral("Voulez vous utiliser cette police pour ce champ ?"));
    // The ticked answer from the real box stays stored, so the new sink receives no message.
    InstallerMessageSink(avant);
    RecordingSink sink;
    EXPECT_TRUE(DemanderPoliceSpeciale(QStringLiteral("Arial"), 2));
    EXPECT_TRUE(sink.messages.isEmpty());
}
