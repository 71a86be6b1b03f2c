// The dialog that chooses a file to write asks before replacing one, itself,
// in the program's message box and in plain text: a file named as a page
// ("<img src=...>") is shown as its name, never as a picture.
#include "gui/platform/dialoguesauver.h"

#include "core/platform/messages.h"
#include "gui/platform/messageboxes.h"
#include "support/tempdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Answers the next message box shown while it lives, with the button of the
// given caption, and keeps what the box showed.
class ReponseBoite {
public:
    explicit ReponseBoite(QString ABouton) : m_bouton(std::move(ABouton))
    {
        m_minuterie.setInterval(5);
        QObject::connect(&m_minuterie, &QTimer::timeout, [this] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!boite)
                return;
            m_minuterie.stop();
            ++Questions;
            Texte = boite->text();
            Format = boite->textFormat();
            for (QAbstractButton* b : boite->buttons())
                if (b->text() == m_bouton) {
                    b->click();
                    return;
                }
            ADD_FAILURE() << "no button " << m_bouton.toStdString();
            boite->reject();
        });
        m_minuterie.start();
    }

    int Questions = 0;
    QString Texte;
    Qt::TextFormat Format = Qt::AutoText;

private:
    QString m_bouton;
    QTimer m_minuterie;
};

class DialogueSauver : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sinkAvant = MessageSinkActuel();
        InstallerBoitesMessage();
        // A picture beside the file: a box reading the name as a page would
        // show it.
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(dir.Chemin(QStringLiteral("tache.png"))));
        QFile f(dir.Chemin(Hostile));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("avant");
    }
    void TearDown() override { InstallerMessageSink(m_sinkAvant); }

    // Types the name in the dialog's own field and presses Enter, as the user does.
    static void Saisir(TDialogueSauver& ADialogue, const QString& ANom)
    {
        auto* champ = ADialogue.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(champ, nullptr);
        champ->setText(ANom);
        QTest::keyClick(champ, Qt::Key_Return);
    }

    // No "/" in a file's name: no closing tag.
    const QString Hostile = QStringLiteral("<img src='tache.png'><b>gras<i>.txt");
    TempDir dir;

private:
    MessageSink* m_sinkAvant = nullptr;
};

} // namespace

TEST_F(DialogueSauver, TheReplaceQuestionShowsTheNameAsPlainText)
{
    const struct {
        const char* nom;
        QString fichier;
        QString bouton;  // the answer to the question, if one is asked
        bool question;
        bool accepte;
    } cas[] = {
        {"a file named as a page, not replaced", Hostile, QStringLiteral("&Non"), true, false},
        {"a file named as a page, replaced", Hostile, QStringLiteral("&Oui"), true, true},
        {"a new file", QStringLiteral("nouveau.txt"), QStringLiteral("&Oui"), false, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TDialogueSauver dialogue(nullptr, QStringLiteral("Enregistrer"), dir.Dossier());
        dialogue.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogue));
        ReponseBoite reponse(c.bouton);
        Saisir(dialogue, c.fichier);
        EXPECT_EQ(reponse.Questions, c.question ? 1 : 0);
        if (c.question) {
            EXPECT_EQ(reponse.Format, Qt::PlainText);
            EXPECT_TRUE(reponse.Texte.contains(dir.Chemin(c.fichier))) << reponse.Texte.toStdString();
            EXPECT_TRUE(reponse.Texte.contains(QStringLiteral("existe déjà")));
        }
        // Not replaced: the dialog stays open on the same folder, for
        // another name.
        EXPECT_EQ(dialogue.isVisible(), !c.accepte);
        EXPECT_EQ(dialogue.result(), c.accepte ? QDialog::Accepted : QDialog::Rejected);
        if (c.accepte) {
            EXPECT_EQ(dialogue.selectedFiles().value(0), dir.Chemin(c.fichier));
        }
        dialogue.close();
    }
    QFile f(dir.Chemin(Hostile));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "avant");
}

// The extension the dialog adds is part of the name asked about: the
// question is about the file that will be written.
TEST_F(DialogueSauver, TheQuestionNamesTheFileWithItsExtension)
{
    QFile f(dir.Chemin(QStringLiteral("schema.qv5")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    TDialogueSauver dialogue(nullptr, QString(), dir.Dossier(), QStringLiteral("Schéma (*.qv5)"));
    dialogue.setDefaultSuffix(QStringLiteral("qv5"));
    dialogue.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogue));
    ReponseBoite reponse(QStringLiteral("&Non"));
    Saisir(dialogue, QStringLiteral("schema"));
    EXPECT_EQ(reponse.Questions, 1);
    EXPECT_TRUE(reponse.Texte.contains(dir.Chemin(QStringLiteral("schema.qv5")))) << reponse.Texte.toStdString();
    EXPECT_TRUE(dialogue.isVisible());
}
