/*
 * Tests for the first-start installation. InstallerFichiersDefaut fills the folders that
 * DossierCAO names with a template, the document folder, the journal's header and icons, and the
 * help, and it leaves alone any file the user already has. Each test then drives the new-file and
 * new-sheet dialogs, a new document, or AfficherAide, and checks that they find those files
 * without reporting anything. LanceurEnregistreur records what would have gone to the desktop, so
 * the help can be followed without opening a browser. The tests use the PremierDemarrage fixture's
 * dir and sink.
 */
#include "gui/shell/installationdefaut.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/journal.h"
#include "core/foundation/options.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/platform/process.h"
#include "gui/dialogs/sheets/nouveaufolio.h"
#include "gui/docwindow/child.h"
#include "gui/shell/fenetreaide.h"
#include "gui/shell/mdi.h"
#include "gui/shell/nouveaufichier.h"
#include "support/environnement.h"
#include "support/fenetresdocument.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include "premierdemarrage.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Records what the desktop would have opened.
class LanceurEnregistreur final : public Lanceur {
public:
    // The recorder installs itself when built and uninstalls by passing nullptr when destroyed, so
    // it records only for the test that declares it.
    LanceurEnregistreur() { InstallerLanceur(this); }
    ~LanceurEnregistreur() override { InstallerLanceur(nullptr); }
    // Starting a program always fails here, because these tests expect only pages handed to the
    // desktop.
    bool DemarrerProgramme(const QString&, const QStringList&, const QString&) override { return false; }
    bool OuvrirAvecLeBureau(const QUrl& adresse) override
    {
        // Each URL is kept in order and success is returned, so the help code treats the page as
        // shown.
        adresses.append(adresse);
        return true;
    }
    bool ApplicationPourType(const QString& type) override
    {
        // Each MIME type asked about is recorded, and the answer is the navigateur flag; a test
        // sets it false to make the desktop seem to have no application for web pages.
        types.append(type);
        return navigateur;
    }
    QList<QUrl> adresses;
    QStringList types;
    // The desktop has a browser for web pages.
    bool navigateur = true;
};

TEST_F(PremierDemarrage, TheTemplateAndTheDocumentFolderAreThereForTheFirstNew)
{
    // The journal files go to a "journal" subfolder of the test folder. The result counts the
    // templates copied and tells whether the document folder and the journal files are in place.
    const TInstallationDefaut r = InstallerFichiersDefaut(DossierCAO, dir.Chemin(QStringLiteral("journal")));
    EXPECT_EQ(r.Modeles, 1);
    EXPECT_TRUE(r.DossierSchemas);
    EXPECT_TRUE(QFileInfo(DossierCAO.QV_RepSch).isDir());
    const QString normal = DossierCAO.QV_RepMod + QStringLiteral("normal.qm5");
    ASSERT_TRUE(QFileInfo(normal).isFile());
    // The journal's first report finds its header template and its icons.
    EXPECT_TRUE(r.Journal);
    for (const QString& nom : IconesJournal + QStringList{NomEnTeteJournal})
        EXPECT_TRUE(QFileInfo(dir.Chemin(QStringLiteral("journal/") + nom)).isFile()) << nom.toStdString();

    // The new-file dialog shows no error: the folder lists the template.
    {
        // The dialog is checked right after it is built, so building it must read the template
        // folder. RB2 being enabled and the "Modèle présent" label show that it found normal.qm5
        // as its only entry.
        TDlg119 dlg(DossierCAO.QV_RepMod, false);
        EXPECT_FALSE(dlg.ErreurDossierModele);
        EXPECT_TRUE(dlg.RB2->isEnabled());
        EXPECT_EQ(dlg.Label5b->text(), QStringLiteral("Modèle présent"));
        EXPECT_FALSE(dlg.LabMod->text().contains(QStringLiteral("Erreur")));
        EXPECT_FALSE(dlg.LabIm1->text().contains(QStringLiteral("Erreur")));
        ASSERT_EQ(dlg.FLB->count(), 1);
        EXPECT_EQ(dlg.FLB->item(0)->text(), QStringLiteral("normal.qm5"));
    }
    // Neither does the new-sheet dialog.
    TSchema vide;
    TModeleNouveauFolio feuille(vide, false, DossierCAO.QV_RepMod);
    // LireDossierModele must run before ErreurDossierModele and Modeles are read.
    feuille.LireDossierModele();
    EXPECT_FALSE(feuille.ErreurDossierModele);
    EXPECT_EQ(feuille.Modeles, QStringList{QStringLiteral("normal.qm5")});
    EXPECT_TRUE(sink.messages.isEmpty());

    // A new document takes the template's sheets, title blocks included.
    TMDI mdi(false);
    mdi.MenuFichierNouveauVierge();
    ASSERT_EQ(mdi.Fenetres().size(), 1);
    TChild* c = Enfant(mdi.Fenetres()[0]);
    EXPECT_TRUE(c->Doc().NewFile);
    EXPECT_TRUE(c->Doc().Sch->FileName.startsWith(QStringLiteral("Schéma ")));
    // The installed normal.qm5 gives two sheets, A4 then A3, both landscape, each with its "Titre"
    // title-block field filled. A new document takes them all from the template.
    ASSERT_EQ(c->Doc().Sch->ListFo.Count(), 2);
    const TDimFormat formats[] = {ftA4, ftA3};
    for (int i = 0; i < 2; ++i) {
        const TFolio& f = *c->Doc().Sch->ListFo.Folio(i);
        EXPECT_EQ(f.DimFormat, formats[i]);
        EXPECT_EQ(f.Orientation, poLandscape);
        EXPECT_EQ(f.TexteCartouche(QStringLiteral("Titre")), QStringLiteral("Titre du schéma"));
    }
    EXPECT_TRUE(sink.messages.isEmpty());
    // The new document is marked unchanged before the test ends.
    c->Doc().Dirty = false;
}

TEST_F(PremierDemarrage, NothingTheUserHasIsWrittenOver)
{
    // A template and a help page written before the installation must come through it: both counts
    // are 0, and both files keep their bytes.
    QDir().mkpath(DossierCAO.QV_RepMod);
    EcrireOctets(DossierCAO.QV_RepMod + QStringLiteral("normal.qm5"), "le modèle de l'utilisateur");
    const QString aide = DossierAideInstallee() + QStringLiteral("index.html");
    QDir().mkpath(DossierAideInstallee());
    EcrireOctets(aide, "mon aide");

    const TInstallationDefaut r = InstallerFichiersDefaut(DossierCAO, dir.Chemin(QStringLiteral("journal")));
    EXPECT_EQ(r.Modeles, 0);
    EXPECT_EQ(r.Aide, 0);
    EXPECT_EQ(LireOctets(DossierCAO.QV_RepMod + QStringLiteral("normal.qm5")), "le modèle de l'utilisateur");
    EXPECT_EQ(LireOctets(aide), "mon aide");
    // Only the user's page is in the help folder, so no other help page was added beside it.
    EXPECT_EQ(QDir(DossierAideInstallee()).entryList(QDir::Files).size(), 1);
}

TEST_F(PremierDemarrage, TheHelpIsInstalledFoundAndOpenedAtItsTopic)
{
    LanceurEnregistreur lanceur;
    const TInstallationDefaut r = InstallerFichiersDefaut(DossierCAO, dir.Chemin(QStringLiteral("journal")));
    // More than one help file is installed (the index plus the topic pages), and CheminAide then
    // resolves to the installed index.
    EXPECT_GT(r.Aide, 1);
    const QString index = DossierAideInstallee() + QStringLiteral("index.html");
    EXPECT_EQ(CheminAide(), index);

    // The contents and every section the menus and dialogs lead to.
    const QString texte = QString::fromUtf8(LireOctets(index));
    for (const char* titre : {"Menu Fichier", "Menu Edition", "Menu Feuille", "Menu Optimisation", "Menu Transfert",
                              "Menu Affichage", "Menu Fenêtre", "Menu Outils", "Barres d'outils", "Boîtes de dialogue",
                              "Fichiers écrits par le programme"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(titre))) << titre;
    // The topics the "Aide" buttons ask for: each has its section and its page.
    const char* sujets[] = {
        "Dlg100_PlacerSymbole", "Dlg101_RenommerFeuilles", "Dlg102_InsererFeuille", "Dlg103_PlacerLabel",
        "Dlg104_MiseEnPage", "Dlg105_Texte", "Dlg106_Saisir", "Dlg107_ListeObjets", "Dlg108_StyleDeTrait",
        "Dlg109_ModifierSymbole", "Dlg110_SupprimerObjet", "Dlg111_SauverTXT", "Dlg112_NouvelleFeuille",
        "Dlg113_Renumeroter", "Dlg114_Imprimer", "Dlg115_SelectionnerFeuille", "Dlg116_Transfert",
        "Dlg117_EntreBus", "Dlg118_EditerSymbole", "Dlg119_NouveauFichier", "Dlg120_ChoisirEmp", "Dlg121_Chercher",
        "Dlg122_ModifierSchema", "Dlg123_EditerCartouche", "Dlg124_CadreRepere", "Dlg125_InsererChamp",
        "Dlg127_ClasserFeuille", "Dlg129_PlacerImage", "Dlg130_NumeroNom", "Dlg131_ZoneTexte", "Dlg132_Zendral",
        "Dlg133_NumeroterSchema", "Dlg135_ChercherSymbole", "Dlg136_Stimuli", "Dlg159_CopierAttribut",
        "Dlg162_GestionnaireDeLiens", "Dlg_EnvoyerParMail", "Dlg_MAJLibrairie", "Dlg_Note", "Dlg_Options",
        "Dlg_Police",
    };
    // Each topic needs an anchor id in index.html and a page of its own name. That page must
    // contain a link back to index.html#topic.
    for (const char* s : sujets) {
        const QString sujet = QString::fromLatin1(s);
        EXPECT_TRUE(texte.contains(QStringLiteral("id=\"") + sujet + QLatin1Char('"'))) << s;
        const QString page = DossierAideInstallee() + sujet + QStringLiteral(".html");
        ASSERT_TRUE(QFileInfo(page).isFile()) << s;
        EXPECT_TRUE(LireOctets(page).contains(("index.html#" + sujet).toUtf8())) << s;
    }

    // The "Aide" buttons and the menu no longer say the file is missing.
    AfficherAide(1, QStringLiteral("Dlg119_NouveauFichier"));
    // With a topic, AfficherAide hands the topic's page to the desktop; with an empty topic, it
    // hands over the index. The recorder shows both, in that order.
    AfficherAide(1, QString());
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(lanceur.adresses,
              QList<QUrl>({QUrl::fromLocalFile(DossierAideInstallee() + QStringLiteral("Dlg119_NouveauFichier.html")),
                           QUrl::fromLocalFile(index)}));
}

// No browser on the desktop: its opener would show the page's source in a
// text editor and say it succeeded, so the help shows in the program's own
// window, whose links lead through the help.
TEST_F(PremierDemarrage, WithoutABrowserTheHelpShowsInTheProgramsOwnWindow)
{
    LanceurEnregistreur lanceur;
    lanceur.navigateur = false;
    InstallerFichiersDefaut(DossierCAO, dir.Chemin(QStringLiteral("journal")));
    const QString dossier = DossierAideInstallee();
    TMDI mdi(false);
    mdi.show();
    AfficherAide(1, QStringLiteral("Dlg119_NouveauFichier"));
    // With no browser, the desktop is only asked about text/html and is never given a page to
    // open.
    EXPECT_EQ(lanceur.types, QStringList{QStringLiteral("text/html")});
    EXPECT_TRUE(lanceur.adresses.isEmpty());
    EXPECT_TRUE(sink.messages.isEmpty());
    auto* fenetre = mdi.findChild<TFenetreAide*>(QStringLiteral("FenetreAide"));
    ASSERT_NE(fenetre, nullptr);
    ASSERT_TRUE(fenetre->isVisible());
    QTextBrowser* texte = fenetre->Texte();
    const QUrl index = QUrl::fromLocalFile(dossier + QStringLiteral("index.html"));
    // The fragment is stripped so that the page shown and the anchor reached are compared
    // separately.
    const auto page = [texte] { return texte->source().adjusted(QUrl::RemoveFragment); };
    EXPECT_EQ(page(), index);
    EXPECT_EQ(texte->source().fragment(), QStringLiteral("Dlg119_NouveauFichier"));
    EXPECT_TRUE(texte->toPlainText().contains(QStringLiteral("Menu Fichier")));
    EXPECT_FALSE(texte->toPlainText().contains(QLatin1String("<html")));

    // A link of the contents, taken with the keys, leads to its section.
    texte->setFocus();
    // Tab puts focus on the first link of the contents and Return follows it. The page stays
    // index.html, but the anchor moves away from the topic.
    QTest::keyClick(texte, Qt::Key_Tab);
    QTest::keyClick(texte, Qt::Key_Return);
    EXPECT_EQ(page(), index);
    const QString ailleurs = texte->source().fragment();
    EXPECT_FALSE(ailleurs.isEmpty());
    EXPECT_NE(ailleurs, QStringLiteral("Dlg119_NouveauFichier"));

    // Back, then the contents.
    QToolButton* retour = nullptr;
    QToolButton* sommaire = nullptr;
    // The buttons are found by their French labels.
    for (QToolButton* b : fenetre->findChildren<QToolButton*>()) {
        if (b->text() == QStringLiteral("Précédent"))
            retour = b;
        if (b->text() == QStringLiteral("Sommaire"))
            sommaire = b;
    }
    ASSERT_NE(retour, nullptr);
    ASSERT_NE(sommaire, nullptr);
    ASSERT_TRUE(retour->isEnabled());
    // Précédent goes back to the topic's anchor, and Sommaire loads the index with no fragment.
    // All of this stays inside the window and never reaches the desktop.
    QTest::mouseClick(retour, Qt::LeftButton);
    EXPECT_EQ(texte->source().fragment(), QStringLiteral("Dlg119_NouveauFichier"));
    QTest::mouseClick(sommaire, Qt::LeftButton);
    EXPECT_EQ(texte->source(), index);
    EXPECT_TRUE(lanceur.adresses.isEmpty());

    // With a browser, the desktop shows it, as before.
    lanceur.navigateur = true;
    AfficherAide(1, QString());
    EXPECT_EQ(lanceur.adresses, QList<QUrl>{QUrl::fromLocalFile(dossier + QStringLiteral("index.html"))});
}

// The "Aide" button of a modal dialog: the help shows over the dialog and
// answers the user while the dialog stays open.
TEST_F(PremierDemarrage, HelpAskedFromAModalDialogCanBeUsedBeforeItCloses)
{
    LanceurEnregistreur lanceur;
    lanceur.navigateur = false;
    InstallerFichiersDefaut(DossierCAO, dir.Chemin(QStringLiteral("journal")));
    const QUrl index = QUrl::fromLocalFile(DossierAideInstallee() + QStringLiteral("index.html"));
    TMDI mdi(false);
    mdi.show();
    QDialog dialogue(&mdi);
    auto* aide = new QPushButton(QStringLiteral("Aide"), &dialogue);
    QObject::connect(aide, &QPushButton::clicked, [] { AfficherAide(1, QStringLiteral("Dlg_Options")); });
    bool vu = false;
    QUrl apresSommaire;
    // The timer fires only once exec() runs its modal loop, so the Aide click happens while the
    // dialog blocks other windows. accept() at the end always ends exec; if the help window never
    // showed, vu stays false and the test fails.
    QTimer::singleShot(0, &dialogue, [&] {
        QTest::mouseClick(aide, Qt::LeftButton);
        auto* fenetre = mdi.findChild<TFenetreAide*>(QStringLiteral("FenetreAide"));
        // A window handle is needed to send the click through the window system, where a modal
        // dialog's blocking applies.
        if (fenetre && fenetre->isVisible() && fenetre->windowHandle()) {
            vu = true;
            // Clicked as the user does, through the window: a window that the
            // dialog blocks gets no click.
            for (QToolButton* b : fenetre->findChildren<QToolButton*>()) {
                if (b->text() == QStringLiteral("Sommaire"))
                    QTest::mouseClick(fenetre->windowHandle(), Qt::LeftButton, {},
                                      b->mapTo(fenetre, b->rect().center()));
            }
            // The source is read after the click. It equals the index only if the click reached
            // the help window even though the dialog was open.
            apresSommaire = fenetre->Texte()->source();
        }
        dialogue.accept();
    });
    dialogue.exec();
    ASSERT_TRUE(vu);
    EXPECT_EQ(apresSommaire.toString(), index.toString());
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(PremierDemarrage, AHelpInTheProgramsFolderIsUsedAndNoneInstalled)
{
    const QString nom = NomProgramme();
    // Per the checks below, an index.html under the test folder's prog/Aide/<program name>/ is
    // enough for the installer to copy no help and make no installed help folder, and CheminAide
    // returns that file.
    const QString index = dir.Chemin(QStringLiteral("prog/Aide/")) + nom + QStringLiteral("/index.html");
    QDir().mkpath(QFileInfo(index).absolutePath());
    EcrireOctets(index, "aide du paquet");
    EXPECT_EQ(InstallerFichiersDefaut(DossierCAO, dir.Chemin(QStringLiteral("journal"))).Aide, 0);
    EXPECT_FALSE(QFileInfo::exists(DossierAideInstallee()));
    EXPECT_EQ(CheminAide(), index);
}

} // namespace
