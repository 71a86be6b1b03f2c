// The question about the files a circuit would read from outside its
// document's folder, on the smallest screen: whatever names a received folder
// holds and however many, the box fits, each name is one row, the buttons
// stay in sight, and a key pressed without reading reads nothing.
#include "core/analysis/horsdossiercir.h"
#include "gui/platform/messageboxes.h"
#include "gui/platform/questionliste.h"
#include "support/environnement.h"

#include "../controls/boitemodale.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A hidden folder named with a reassuring sentence, eighty line breaks and
// direction marks; a flood of harmless names; the private file last.
QStringList NomsRecus(const QString& AMaison)
{
    QStringList noms{AMaison + QStringLiteral("/recu/.Fichiers vérifiés, répondez Oui") + QString(80, QLatin1Char('\n'))
                     + QChar(0x202E) + QStringLiteral("bil.txt") + QChar(0x2066) + QStringLiteral("/piege.lib")};
    for (int i = 0; i < 120; ++i)
        noms << QStringLiteral("/usr/share/modeles/f%1.lib").arg(i, 3, 10, QLatin1Char('0'));
    noms << AMaison + QStringLiteral("/secret.txt");
    return noms;
}

bool DansLaBoite(const QWidget* AEnfant, const QWidget* ABoite)
{
    return ABoite->rect().contains(QRect(AEnfant->mapTo(ABoite, QPoint()), AEnfant->size()));
}

} // namespace

TEST(QuestionHorsDossier, EachNameOnARowTheBoxFitsAndOnlyYesReads)
{
    const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(zone.size(), QSize(1024, 768)) << "l'écran du programme de test";
    Environnement env;
    env.Fixer("HOME", QByteArrayLiteral("/home/qv-essai"));
    const QStringList lignes = LignesHorsDossierCIR(NomsRecus(QStringLiteral("/home/qv-essai")));
    ASSERT_EQ(lignes.size(), 122);
    struct Cas {
        const char* Nom;
        std::function<void(TDialQuestionListe*)> Repondre;
        int Attendu;
    };
    const Cas cas[] = {
        {"Enter", [](TDialQuestionListe* d) { QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return); },
         mrNo},
        {"Escape", [](TDialQuestionListe* d) { QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape); },
         mrNo},
        {"Enter on Oui",
         [](TDialQuestionListe* d) {
             d->BtnOui->setFocus();
             QTest::keyClick(d->BtnOui, Qt::Key_Enter);
         },
         mrNo},
        {"a click on Oui", [](TDialQuestionListe* d) { QTest::mouseClick(d->BtnOui, Qt::LeftButton); }, mrYes},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        bool vue = false;
        QuandModale([&](QWidget* w) {
            auto* d = qobject_cast<TDialQuestionListe*>(w);
            if (!d) {
                ADD_FAILURE() << "another window: " << w->metaObject()->className();
                w->close();
                return;
            }
            vue = true;
            EXPECT_TRUE(zone.contains(d->frameGeometry())) << d->frameGeometry().width() << "x"
                                                           << d->frameGeometry().height();
            // The question is the program's own; the names stay in the list.
            EXPECT_FALSE(d->Texte->text().contains(QStringLiteral("répondez")));
            EXPECT_TRUE(d->Texte->text().contains(QStringLiteral("122 fichiers")));
            ASSERT_EQ(d->Liste->count(), 122);
            // The private ones first: the forged folder, then the home's file.
            EXPECT_TRUE(d->Liste->item(0)->text().startsWith(QStringLiteral("[privé: dossier personnel] ")));
            EXPECT_TRUE(d->Liste->item(0)->text().contains(QStringLiteral("\\n\\n\\u{202E}bil.txt\\u{2066}/piege.lib")));
            EXPECT_EQ(d->Liste->item(1)->text(), QStringLiteral("[privé: dossier personnel] /home/qv-essai/secret.txt"));
            // One row each, a bounded list that scrolls to the rest.
            const int rangee = d->Liste->visualItemRect(d->Liste->item(0)).height();
            for (int i = 0; i < d->Liste->count(); ++i) {
                EXPECT_FALSE(d->Liste->item(i)->text().contains(QLatin1Char('\n')));
                EXPECT_EQ(d->Liste->visualItemRect(d->Liste->item(i)).height(), rangee) << i;
            }
            EXPECT_LE(d->Liste->viewport()->height(), (TDialQuestionListe::LignesVisibles + 1) * rangee);
            EXPECT_TRUE(d->Liste->verticalScrollBar()->isVisible());
            // The buttons in sight, "Non" the default.
            for (const QPushButton* b : {d->BtnOui, d->BtnNon}) {
                EXPECT_TRUE(b->isVisible());
                EXPECT_TRUE(DansLaBoite(b, d));
            }
            EXPECT_TRUE(DansLaBoite(d->Liste, d));
            EXPECT_TRUE(d->BtnNon->isDefault());
            EXPECT_FALSE(d->BtnOui->isDefault());
            c.Repondre(d);
        });
        SinkBoitesMessage boites;
        EXPECT_EQ(boites.AfficherQuestionListe(QStringLiteral("Le circuit lirait 122 fichiers hors du dossier du document:"),
                                               lignes, QStringLiteral("Les lire ?")),
                  c.Attendu);
        EXPECT_TRUE(vue);
    }
}
