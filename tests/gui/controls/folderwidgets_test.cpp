/*
 * Tests four small helpers for folder settings: striking out labels whose folder is missing and
 * showing how many are missing, refilling a list with a library folder error, a button that
 * follows a link found in text, and the folder picker with its accepted and cancelled outcomes.
 * QuandModale registers an action that runs on the next modal window, which is how the picker is
 * answered without a user.
 */
#include "gui/controls/folderwidgets.h"

#include "boitemodale.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

// MarquerDossierAbsent returns true and strikes the font out only for a non-empty path that does
// not exist. An empty label counts as not missing.
TEST(FolderWidgets, MissingFoldersAreStruckOutAndCounted)
{
    TempDir dir;
    QLabel present(dir.Dossier());
    QLabel absent(dir.Chemin(QStringLiteral("absent")));
    QLabel vide;
    EXPECT_FALSE(MarquerDossierAbsent(&present));
    EXPECT_FALSE(present.font().strikeOut());
    EXPECT_TRUE(MarquerDossierAbsent(&absent));
    EXPECT_TRUE(absent.font().strikeOut());
    EXPECT_FALSE(MarquerDossierAbsent(&vide));

    // A folder that appears loses its strike-out.
    QDir().mkdir(absent.text());
    EXPECT_FALSE(MarquerDossierAbsent(&absent));
    EXPECT_FALSE(absent.font().strikeOut());

    QLabel compte;
    compte.show();
    // A count above zero shows the label with the count written in it; a count of zero hides the
    // label.
    AfficherNombreDossiersAbsents(&compte, 2);
    EXPECT_EQ(compte.text(), QStringLiteral("Nombre de dossiers absents (barrés): 2"));
    EXPECT_TRUE(compte.isVisible());
    AfficherNombreDossiersAbsents(&compte, 0);
    EXPECT_FALSE(compte.isVisible());
}

TEST(FolderWidgets, LibraryErrorListIsRefilled)
{
    QListWidget liste;
    liste.addItem(QStringLiteral("ancien"));
    // Earlier items are removed. The new ones start with the folder heading and end with the error
    // code passed in.
    AfficherErreurDossierBibliotheque(&liste, QStringLiteral("C:\\lib\\sym\\"), 5);
    ASSERT_GT(liste.count(), 3);
    EXPECT_EQ(liste.item(0)->text(), QStringLiteral("Dossier:"));
    EXPECT_EQ(liste.item(liste.count() - 1)->text(), QStringLiteral("Code d'erreur: 5"));
    EXPECT_TRUE(liste.findItems(QStringLiteral("ancien"), Qt::MatchExactly).isEmpty());
}

TEST(FolderWidgets, LinkButtonFollowsTheText)
{
    QPushButton bouton;
    // When the text holds a link, the button is enabled and shows the link's host. Without one, it
    // is disabled and captioned Lien.
    AfficherBoutonLien(QStringLiteral("voir https://www.exemple.fr/page"), &bouton, 100);
    EXPECT_TRUE(bouton.isEnabled());
    EXPECT_TRUE(bouton.text().contains(QStringLiteral("exemple.fr")));
    AfficherBoutonLien(QStringLiteral("pas de lien"), &bouton, 100);
    EXPECT_FALSE(bouton.isEnabled());
    EXPECT_EQ(bouton.text(), QStringLiteral("Lien"));
}

TEST(FolderWidgets, FolderBrowserReturnsTheChoiceOrTheInitialFolder)
{
    TempDir dir;
    const QString choisi = dir.Chemin(QStringLiteral("choisi"));
    ASSERT_TRUE(QDir().mkdir(choisi));

    QuandModale([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Rechercher un dossier"));
        d->setDirectory(choisi);
        d->selectFile(choisi);
        QMetaObject::invokeMethod(d, "accept");
    });
    int resultat = -1;
    // On accept, the chosen folder comes back with a trailing slash and resultat is 1. On reject,
    // the initial folder comes back unchanged and resultat is 0.
    EXPECT_EQ(SelectionnerDir(nullptr, dir.Dossier(), false, resultat), choisi + QLatin1Char('/'));
    EXPECT_EQ(resultat, 1);

    QuandModale([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(SelectionnerDir(nullptr, QStringLiteral("/initial/"), false, resultat, QStringLiteral("Titre")),
              QStringLiteral("/initial/"));
    EXPECT_EQ(resultat, 0);
}
