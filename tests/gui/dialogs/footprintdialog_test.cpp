// The footprint chooser: its model (folders, files, reading into a fresh
// footprint, the name given back, the search of the caller's name, the pin
// check and its journal report, the preview's turn) and the widget over it,
// driven through its entry point as the symbol dialogs call it.

#include "gui/dialogs/analysis/choisirempreinte.h"
#include "gui/dialogs/analysis/footprintdialog.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/journal.h"
#include "core/foundation/version.h"
#include "core/model/libraries/bibliothequesymboles.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/checked.h"
#include "gui/controls/navigateurbibliotheque.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "support/tempdir.h"

#include "bibliothequetest.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TBroche* BrocheDlg120(const QString& num)
{
    return new TBroche(num, {}, {}, {}, TGenreBroche::simpl, TSens::haut, num, 300, TTypeBrocheF::entree,
                       TTypeBrocheE::eNone, TTypeBrocheT::tNone, TTypeBrocheP::prNone);
}

class Dialogue120 : public TestBibliothequeEmpreintes {
protected:
    TSymbole S;

    void SetUp() override
    {
        TestBibliothequeEmpreintes::SetUp();
        S.Champ[1].Text = QStringLiteral("U1");
        for (const char* n : {"1", "2", "3"})
            S.LBr.Add(BrocheDlg120(QString::fromUtf8(n)));
        HTMLJournal().SetDossier(dir.Chemin(QStringLiteral("journal/")));
    }
    void TearDown() override
    {
        TestBibliothequeEmpreintes::TearDown();
        ExecuterDialogue = ExecuterDialogueModal;
    }

    static void Cliquer(QListWidget* liste, const QString& texte)
    {
        const auto items = liste->findItems(texte, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << texte.toStdString();
        liste->scrollToItem(items.first());
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(items.first()).center());
    }
};

} // namespace

TEST_F(Dialogue120, UneLectureRateeGardeLEtatPrecedent)
{
    TModeleDlg120 m;
    EXPECT_EQ(m.LignesLBDir, (QStringList{QStringLiteral("CMS"), QStringLiteral("Connecteur"), QStringLiteral("DIP"),
                                          QStringLiteral("Traversant")}));
    ASSERT_TRUE(m.OuvrirSousDossier(QStringLiteral("DIP")));
    EXPECT_EQ(m.Fichiers, (QStringList{QStringLiteral("DIP-14"), QStringLiteral("DIP-8")}));
    QString erreur;
    ASSERT_TRUE(m.ChoisirFichier(QStringLiteral("DIP-8"), true, erreur));
    EXPECT_EQ(m.Empreinte_Sortie, QStringLiteral("DIP/DIP-8"));
    EXPECT_EQ(m.C->LPa.Count(), 8);
    const QString lu = m.OldFile;

    // A damaged file: an error, and the footprint, the name and the last file stay.
    EcrireOctets(d1 + QStringLiteral("DIP/ABIME.cps"),
                 QByteArray("<< Composant Plakoran >>\r\n\xA4#Autre\xA4\r\n0\xB7x\xB7\r\n\xA4#FIN\xA4\r\n"));
    ASSERT_TRUE(m.OuvrirSousDossier(QStringLiteral("DIP")));
    EXPECT_FALSE(m.ChoisirFichier(QStringLiteral("ABIME"), false, erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("ligne 3"))) << erreur.toStdString();
    EXPECT_EQ(m.C->LPa.Count(), 8);
    EXPECT_EQ(m.C->Divers.NomFichier, QStringLiteral("DIP-8"));
    EXPECT_EQ(m.Empreinte_Sortie, QStringLiteral("DIP/DIP-8"));
    EXPECT_EQ(m.OldFile, lu);
    EXPECT_TRUE(m.EmpreinteLue());

    // A folder without sub-folders shows the advice, and opens nothing.
    m.ChoisirDossier(2);
    EXPECT_FALSE(m.SousDossiersValides);
    EXPECT_EQ(m.LignesLBDir.first(), QStringLiteral("Vérifier les options:"));
    EXPECT_FALSE(m.OuvrirSousDossier(QStringLiteral("Vérifier les options:")));
}

TEST_F(Dialogue120, NomDuSymboleCherchePuisVerifie)
{
    TModeleDlg120 m;
    m.S = &S;
    m.Empreinte_Entre = QStringLiteral("SO-8");
    QString erreur;
    ASSERT_TRUE(m.Montrer(erreur));
    EXPECT_EQ(m.Empreinte_Entre, d1 + QStringLiteral("CMS/SO-8.cps"));
    EXPECT_EQ(m.Empreinte_Sortie, QStringLiteral("SO-8"));
    EXPECT_EQ(m.C->Divers.NomFichier, QStringLiteral("SO-8"));
    EXPECT_EQ(m.CaptionDejaAffecte(), QStringLiteral("Déjà affecté pour U1: SO-8"));
    EXPECT_EQ(m.CaptionApercu(), QStringLiteral("Choisir une empreinte pour U1:  SO-8 / Valeur"));

    // Three pins against eight pads: five pads without a pin, reported.
    const QStringList lignes = m.Verifier();
    ASSERT_EQ(lignes.size(), 5);
    EXPECT_TRUE(lignes.contains(QStringLiteral("Information: Pastille 8.Cette pastille n'a pas de broche de même numéro")));
    TJournal j;
    j.SetDossier(dir.Chemin(QStringLiteral("journal2/")));
    m.RapporterJournal(j, lignes);
    const QString page = j.HTML.join(QLatin1Char('\n'));
    EXPECT_TRUE(page.contains(QStringLiteral("rification de l'empreinte"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("--&gt; U1")));
    EXPECT_TRUE(page.contains(QStringLiteral("Pastille 8")));

    // Another symbol whose name is found nowhere: OK gives back its own name,
    // and checks nothing against the footprint still shown.
    m.Empreinte_Entre = QStringLiteral("INCONNU");
    EXPECT_FALSE(m.Montrer(erreur));
    EXPECT_EQ(m.Empreinte_Sortie, QStringLiteral("INCONNU"));
    EXPECT_TRUE(m.Verifier().isEmpty());
    m.Empreinte_Entre = QStringLiteral("../empreintes/CMS/SO-8");
    EXPECT_FALSE(m.Montrer(erreur));
    EXPECT_EQ(m.CaptionChoisir(), QStringLiteral("Choisir une empreinte pour U1: "));
}

TEST_F(Dialogue120, ApercuTourneSelonLaSurface)
{
    TModeleDlg120 m;
    m.Empreinte_Entre = QStringLiteral("DIP-14");
    QString erreur;
    ASSERT_TRUE(m.Montrer(erreur));
    // Wide: the tall preview turns it, a wide one turns it back.
    TApercuDlg120 a = m.PreparerApercu(306, 391);
    EXPECT_EQ(m.C->Divers.Trf.Orientation, 90);
    EXPECT_GT(a.Zoom, 0);
    EXPECT_EQ(a.PasGrille, Round(2.54 * a.Zoom));
    m.PreparerApercu(306, 391);
    EXPECT_EQ(m.C->Divers.Trf.Orientation, 90);
    a = m.PreparerApercu(612, 391);
    EXPECT_EQ(m.C->Divers.Trf.Orientation, 180);
    EXPECT_EQ(a.nx, 612 / a.PasGrille);
    m.GrilleSuivante();
    EXPECT_EQ(m.ModeGrille, mLigneC);
    m.GrilleSuivante();
    m.GrilleSuivante();
    EXPECT_EQ(m.ModeGrille, mPoint);
}

TEST_F(Dialogue120, ChoisirParLaFenetre)
{
    TDlg120 dlg(nullptr, etats);
    Dlg120 = &dlg;
    QString empreinte = QStringLiteral("INCONNU");
    // Cancel: nothing given back.
    ExecuterDialogue = [](QDialog& d) {
        d.show();
        QTest::mouseClick(static_cast<TDlg120&>(d).BitBtn2, Qt::LeftButton);
        return d.result();
    };
    EXPECT_FALSE(ChoisirEmpreinte(nullptr, S, empreinte));
    EXPECT_EQ(empreinte, QStringLiteral("INCONNU"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Choisir une empreinte pour U1: "));

    // A sub-folder, then a file, in the composed form; OK checks the pins.
    int largeurEtroite = 0;
    int largeurLarge = 0;
    int largeurDialogue = 0;
    int largeurDialogueApres = 0;
    int journauxMontres = 0;
    dlg.MontrerJournal = [&] { ++journauxMontres; };
    ExecuterDialogue = [&](QDialog& d) {
        auto& f = static_cast<TDlg120&>(d);
        d.show();
        EXPECT_FALSE(f.BtnOK->isEnabled());
        QTest::mouseClick(f.RBNom2, Qt::LeftButton);
        Cliquer(f.Navigateur->LBDir, QStringLiteral("DIP"));
        Cliquer(f.Navigateur->FLB, QStringLiteral("DIP-8"));
        EXPECT_TRUE(f.BtnOK->isEnabled());
        EXPECT_FALSE(f.Panel1->isVisible());
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Choisir une empreinte pour U1:  DIP-8 / Valeur"));
        largeurEtroite = f.SBP->width();
        QApplication::processEvents();
        largeurDialogue = d.width();
        // A left click in the preview hides the lists and widens the preview.
        QTest::mouseClick(f.SBP->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        largeurLarge = f.SBP->width();
        EXPECT_FALSE(f.Panel3->isVisible());
        QTest::mouseClick(f.SBP->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        EXPECT_TRUE(f.findChild<QRadioButton*>(QStringLiteral("RB2"))->isChecked());
        QTest::mouseClick(f.SBP->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        // Back to the lists, the dialog is as wide as it was.
        QApplication::processEvents();
        largeurDialogueApres = d.width();
        EXPECT_TRUE(f.Panel3->isVisible());
        EXPECT_EQ(f.SBP->width(), 306);
        QTest::mouseClick(f.BtnOK, Qt::LeftButton);
        return d.result();
    };
    EXPECT_TRUE(ChoisirEmpreinte(nullptr, S, empreinte));
    EXPECT_EQ(empreinte, QStringLiteral("DIP/DIP-8"));
    EXPECT_EQ(largeurEtroite, 306);
    EXPECT_GT(largeurLarge, 306);
    EXPECT_EQ(largeurDialogueApres, largeurDialogue);
    // The mismatches are in the journal, and the journal window shows.
    EXPECT_TRUE(HTMLJournal().HTML.join(QString()).contains(QStringLiteral("Pastille 8")));
    EXPECT_EQ(journauxMontres, 1);

    // Shown again with that name: found, read, named in the caption; OK gives it back.
    ExecuterDialogue = [](QDialog& d) {
        auto& f = static_cast<TDlg120&>(d);
        d.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Déjà affecté pour U1: DIP/DIP-8"));
        QTest::mouseClick(f.BtnOK, Qt::LeftButton);
        return d.result();
    };
    QString encore = QStringLiteral("DIP/DIP-8");
    EXPECT_TRUE(ChoisirEmpreinte(nullptr, S, encore));
    EXPECT_EQ(encore, QStringLiteral("DIP/DIP-8"));
    EXPECT_EQ(journauxMontres, 2);
}

TEST_F(Dialogue120, LesEmpreintesDuProgrammeSInstallent)
{
    // As the main window does on a fresh install: from the program's resources
    // into an empty first footprint folder, once.
    Q_INIT_RESOURCE(empreintes);
    const QString neuf = dir.Chemin(QStringLiteral("neuf/"));
    ASSERT_EQ(InstallerBibliothequeDefaut(QStringLiteral(":/empreintes"), neuf), 15);
    EXPECT_EQ(InstallerBibliothequeDefaut(QStringLiteral(":/empreintes"), neuf), 0);
    DossierCAO.PN_RepEmp1 = neuf;
    TModeleDlg120 m;
    m.Empreinte_Entre = QStringLiteral("Connecteur/BARRETTE-1x4");
    QString erreur;
    ASSERT_TRUE(m.Montrer(erreur));
    EXPECT_EQ(m.C->LPa.Count(), 4);
}

// The arrow keys in the file list read the file they reach, as a click does:
// the preview and the caption follow, and OK gives that footprint back.
TEST_F(Dialogue120, LesFlechesLisentLEmpreinteAtteinte)
{
    TDlg120 dlg(nullptr, etats);
    Dlg120 = &dlg;
    QString empreinte;
    QString titreClic;
    ExecuterDialogue = [&](QDialog& d) {
        auto& f = static_cast<TDlg120&>(d);
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        Cliquer(f.Navigateur->LBDir, QStringLiteral("DIP"));
        Cliquer(f.Navigateur->FLB, QStringLiteral("DIP-8"));
        titreClic = f.windowTitle();
        const int ligne = f.Navigateur->FLB->currentRow();
        f.Navigateur->FLB->setFocus();
        QTest::keyClick(f.Navigateur->FLB, ligne + 1 < f.Navigateur->FLB->count() ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_NE(f.Navigateur->FLB->currentRow(), ligne);
        const QString atteinte = f.Navigateur->FLB->currentItem()->text();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Choisir une empreinte pour U1:  ") + atteinte + QStringLiteral(" / Valeur"));
        QTest::mouseClick(f.BtnOK, Qt::LeftButton);
        return d.result();
    };
    EXPECT_TRUE(ChoisirEmpreinte(nullptr, S, empreinte));
    EXPECT_EQ(titreClic, QStringLiteral("Choisir une empreinte pour U1:  DIP-8 / Valeur"));
    EXPECT_TRUE(empreinte.startsWith(QStringLiteral("DIP"))) << empreinte.toStdString();
    EXPECT_NE(empreinte, QStringLiteral("DIP-8"));
}
