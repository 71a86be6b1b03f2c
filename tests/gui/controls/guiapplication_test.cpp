#include "gui/platform/guiapplication.h"

#include "core/foundation/records.h"
#include "core/foundation/textsdates.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// The program's set-up in a session that speaks another language: Qt's own
// buttons and the dates come out in French, and the test puts the session
// back as it was for the tests that follow.
TEST(Application, SetUpSpeaksFrenchWhateverTheSession)
{
    const QLocale avant;
    const QString nom = QCoreApplication::applicationName();
    const QString titre = QGuiApplication::applicationDisplayName();
    const QString dossier = DossierProgramme;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    InitialiserApplication(*qApp);
    QTranslator* traduction = qApp->findChild<QTranslator*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_NE(traduction, nullptr);

    QDialogButtonBox boutons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    EXPECT_EQ(boutons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Annuler"));
    EXPECT_EQ(boutons.button(QDialogButtonBox::Help)->text().remove(QLatin1Char('&')), QStringLiteral("Aide"));
    EXPECT_EQ(QLocale().language(), QLocale::French);
    EXPECT_EQ(FormaterDateHeure(QStringLiteral("dddd dd mmmm yyyy"), QDateTime(QDate(2026, 12, 13), QTime(10, 0))),
              QStringLiteral("dimanche 13 décembre 2026"));

    for (QTranslator* t : qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    QLocale::setDefault(avant);
    QCoreApplication::setApplicationName(nom);
    QGuiApplication::setApplicationDisplayName(titre);
    DossierProgramme = dossier;
}

} // namespace
