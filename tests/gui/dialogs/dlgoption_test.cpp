/*
 * Checks the options dialog, TDlgOption, against the live settings in OptionCAO and DossierCAO and
 * against the options file at CheminFichierIni(2). The fixture reads the folders and options
 * before each test, so every dialog opens on a known state. A test builds a dialog, fills its
 * controls with FormShow, changes them, then clicks OK (BitBtn1) or Cancel (BitBtn2) and compares
 * the globals and file bytes with what they held before. CommandeOptions adds a shown main window
 * and swaps ExecuterDialogue so the real menu and print commands run the dialog without a modal
 * loop.
 */
#include "gui/dialogs/settings/dlgoption.h"

#include "../../core/foundation/dossiers_fixture.h"
#include "core/foundation/journal.h"
#include "core/platform/fonts.h"
#include "core/platform/inifile.h"
#include "gui/controls/caogrid.h"
#include "gui/controls/colorpanel.h"
#include "gui/controls/pagecontrol.h"
#include "gui/controls/saisienombre.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/docwindow/child.h"
#include "support/fenetresdocument.h"
#include "gui/docwindow/printdialog.h"
#include "gui/shell/mdi.h"
#include "support/environnement.h"
#include "support/recordingsink.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace {

// Base fixture for the dialog tests; DossiersTest provides the folder layout, and Chemin builds
// paths inside it.
class DialogueOptions : public DossiersTest {
protected:
    // Gathers the messages the dialog sends, so a test can count warnings, read their text and
    // answer confirmations ahead of time with Repondre.
    RecordingSink sink;

    // Units come first, then the folders, then the options, so the options file is found where the
    // folders say.
    void SetUp() override
    {
        DossiersTest::SetUp();
        InitUniteOptions();
        LireDossiersCAO(QV);
        LireOptions(); // no file yet: the defaults, written at once
    }

    // Clicks the OK button; on success the dialog ends with Accepted.
    static void Ok(TDlgOption& dlg) { QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton); }
    // Selects everything in the number entry's editor and then types, so the typed text replaces
    // the old value instead of adding to it.
    static void Saisir(TSaisieNombre* sn, const QString& texte)
    {
        sn->E->selectAll();
        QTest::keyClicks(sn->E, texte);
    }
    // Reads the key back from the options file on disk, not from memory. A missing key returns
    // "<absent>", which no expected value equals, so the case fails whenever nothing was written.
    static QString Cle(const QString& section, const QString& cle)
    {
        return TCAOIniFile(CheminFichierIni(2)).ReadString(section, cle, QStringLiteral("<absent>"));
    }
};

// Every page: a control changed, OK, and the key of the options (or folders)
// file that must hold the new value.
TEST_F(DialogueOptions, EveryPageReachesTheOptionsFile)
{
    // One case: the key that must change, how to change it in the dialog, and the exact text the
    // file must then hold.
    struct Cas {
        const char* section;
        const char* cle;
        std::function<void(TDlgOption&)> changer;
        QString attendu;
    };
    const QString dossierSch = Chemin("home/schemas") + "/";
    QDir().mkpath(dossierSch);
    // Cases are grouped by dialog page. Some stored values are not the control's index: RBI[5]
    // must give "2" and RBI[13] "1". The two edition2 cases show that CB510a and CB510b store "0"
    // and "1" under one key.
    const std::vector<Cas> cas = {
        // Préférences
        {"Preference", "conf_delete", [](TDlgOption& d) { d.CB100->setChecked(true); }, "1"},
        {"Preference", "popup", [](TDlgOption& d) { d.CB115->setChecked(false); }, "0"},
        {"Preference", "juxtaposition", [](TDlgOption& d) { d.CB120->setChecked(false); }, "0"},
        {"Preference", "detect_symbole", [](TDlgOption& d) { d.CB125->setChecked(false); }, "0"},
        {"Preference", "broche", [](TDlgOption& d) { d.CB130->setChecked(false); }, "0"},
        {"Preference", "modifier", [](TDlgOption& d) { d.CB135->setChecked(true); }, "1"},
        {"Preference", "broche_alim", [](TDlgOption& d) { d.CB140->setChecked(true); }, "1"},
        {"Preference", "Pol_new", [](TDlgOption& d) { d.CB141->setChecked(true); }, "1"},
        {"Preference", "editeur", [](TDlgOption& d) { d.Edit1->setText("/usr/bin/mousepad"); }, "/usr/bin/mousepad"},
        {"Preference", "bloc_inc", [](TDlgOption& d) { d.CB150->setChecked(true); }, "1"},
        // Couleurs
        {"Couleur", "ncolor0", [](TDlgOption& d) { d.ColorPanel[0]->SetColor(0x123456); },
         QString::number(0x123456)},
        {"Couleur", "ncolor11", [](TDlgOption& d) { d.ColorPanel[11]->SetColor(0x00FF00FF); },
         QString::number(0x00FF00FF)},
        // Affichage
        {"Preference", "hint", [](TDlgOption& d) { d.CB210->setChecked(false); }, "0"},
        {"Preference", "hintSy", [](TDlgOption& d) { d.CB210a->setChecked(false); }, "0"},
        {"Preference", "BtnSurgi", [](TDlgOption& d) { d.CB211->setChecked(false); }, "0"},
        {"Preference", "marge", [](TDlgOption& d) { d.CB220->setChecked(false); }, "0"},
        {"Preference", "ignorer_D", [](TDlgOption& d) { d.CB240->setChecked(false); }, "0"},
        {"Preference", "carre_broche", [](TDlgOption& d) { d.CB250->setChecked(false); }, "0"},
        {"Preference", "griZo", [](TDlgOption& d) { d.CB260->setChecked(true); }, "1"},
        {"Preference", "labAnc", [](TDlgOption& d) { d.CB270->setChecked(true); }, "1"},
        {"Preference", "jonctionAM", [](TDlgOption& d) { d.CB221A->setChecked(true); }, "1"},
        {"Preference", "jonctionAC",
         [](TDlgOption& d) {
             // SN221A can be edited only while CB221A is ticked (see ControlsFollowTheirBoxes), so
             // the box is ticked before the value is typed.
             d.CB221A->setChecked(true);
             Saisir(d.SN221A, "2.5");
         },
         "2.5"},
        {"Preference", "iconeFR", [](TDlgOption& d) { d.CB251->setChecked(true); }, "1"},
        {"Preference", "ahtf1", [](TDlgOption& d) { d.CB262f->setChecked(false); }, "0"},
        {"Preference", "ahtf2", [](TDlgOption& d) { Saisir(d.SN262f, "640"); }, "640"},
        {"Preference", "ahtf3", [](TDlgOption& d) { d.CB262s->setChecked(false); }, "0"},
        {"Preference", "ahtf4", [](TDlgOption& d) { Saisir(d.SN262s, "220"); }, "220"},
        // Ouverture
        {"Demarrage", "dem1", [](TDlgOption& d) { d.CBZ->setCurrentIndex(6); }, "6"},
        {"Demarrage", "dem2", [](TDlgOption& d) { d.CBA->setCurrentIndex(3); }, "3"},
        {"Preference", "regle", [](TDlgOption& d) { d.CB300->setChecked(true); }, "1"},
        {"Demarrage", "dem_ext", [](TDlgOption& d) { d.CB201->setChecked(false); }, "0"},
        {"Preference", "aamdi", [](TDlgOption& d) { d.CB201a->setChecked(false); }, "0"},
        // Symbole
        {"PaletteSymbole", "abr3", [](TDlgOption& d) { d.CAOGrid->SetCells(2, 3, "Cx"); }, "Cx"},
        {"PaletteSymbole", "hint11", [](TDlgOption& d) { d.CAOGrid->SetCells(3, 11, "Diode LED"); }, "Diode LED"},
        {"PaletteSymbole", "file1", [](TDlgOption& d) { d.CAOGrid->SetCells(1, 1, "passif\\R1"); }, "passif\\R1"},
        // Menu Edition
        {"Preference", "edition1", [](TDlgOption& d) { d.CB500->setChecked(false); }, "0"},
        {"Preference", "edition4", [](TDlgOption& d) { Saisir(d.SN2, "3.25"); }, "3.25"},
        {"Preference", "edition2", [](TDlgOption& d) { d.CB510a->setChecked(true); }, "0"},
        {"Preference", "edition2", [](TDlgOption& d) { d.CB510b->setChecked(true); }, "1"},
        {"Preference", "edition3", [](TDlgOption& d) { d.CB520->setChecked(false); }, "0"},
        {"Preference", "exp_fwmf", [](TDlgOption& d) { d.Rb_BMP->setChecked(true); }, "0"},
        {"Preference", "exp_wmf", [](TDlgOption& d) { d.CB530->setChecked(true); }, "1"},
        {"Preference", "exp_emf", [](TDlgOption& d) { d.CB540->setChecked(true); }, "1"},
        // Impression
        {"Preference", "methv", [](TDlgOption& d) { d.RBI[3]->setChecked(true); }, "3"},
        {"Preference", "methbmp", [](TDlgOption& d) { d.RBI[5]->setChecked(true); }, "2"},
        {"Preference", "methjpg", [](TDlgOption& d) { d.RBI[7]->setChecked(true); }, "2"},
        {"Preference", "methpng", [](TDlgOption& d) { d.RBI[9]->setChecked(true); }, "2"},
        {"Preference", "methpngtr", [](TDlgOption& d) { d.RBI[12]->setChecked(true); }, "3"},
        {"Preference", "methsvg", [](TDlgOption& d) { d.RBI[13]->setChecked(true); }, "1"},
        {"Preference", "jonctionIM", [](TDlgOption& d) { d.CB221I->setChecked(true); }, "1"},
        {"Preference", "jonctionIC",
         [](TDlgOption& d) {
             // Same rule as for jonctionAC: SN221I follows CB221I.
             d.CB221I->setChecked(true);
             Saisir(d.SN221I, "0.5");
         },
         "0.5"},
        // Souris
        {"Preference", "Sou_Aw", [](TDlgOption& d) { d.RBWheel[2]->setChecked(true); }, "2"},
        {"Preference", "Sou_MoD", [](TDlgOption& d) { d.CB705->setChecked(true); }, "1"},
        {"Preference", "Sou_Kz", [](TDlgOption& d) { Saisir(d.SNZoom, "1.5"); }, "1.5"},
        {"Preference", "Sou_ZoP", [](TDlgOption& d) { d.CB700->setChecked(true); }, "1"},
        {"Preference", "Sou_ZoF", [](TDlgOption& d) { d.CB704->setChecked(false); }, "0"},
        {"Preference", "Sou_Re", [](TDlgOption& d) { d.CB703->setChecked(false); }, "0"},
        {"Preference", "Sou_DCm", [](TDlgOption& d) { d.CB706->setChecked(true); }, "1"},
        {"Preference", "Sou_Av", [](TDlgOption& d) { d.CB701->setChecked(false); }, "0"},
        {"Preference", "Sou_Aa", [](TDlgOption& d) { d.RBAvert[2]->setChecked(true); }, "2"},
        {"Preference", "Sou_Ro", [](TDlgOption& d) { d.CB702->setChecked(false); }, "0"},
        // Sauvegarde
        {"Preference", "bak_auto", [](TDlgOption& d) { d.CB600->setChecked(true); }, "1"},
        {"Preference", "bak_min",
         [](TDlgOption& d) {
             // SN600 is enabled only with CB600 ticked, and the value must stay in range, which 12
             // does.
             d.CB600->setChecked(true);
             Saisir(d.SN600, "12");
         },
         "12"},
        {"Preference", "bak_sauto",
         [](TDlgOption& d) {
             // CB610 follows CB600, so the automatic backup must be on before this box can count.
             d.CB600->setChecked(true);
             d.CB610->setChecked(true);
         },
         "1"},
        {"Preference", "bak_creer", [](TDlgOption& d) { d.CB620->setChecked(false); }, "0"},
        {"Preference", "bak_nom", [](TDlgOption& d) { Saisir(d.SN620, "9"); }, "9"},
        {"Preference", "bak_userep", [](TDlgOption& d) { d.CB630->setChecked(true); }, "1"},
        {"Preference", "bak_jour", [](TDlgOption& d) { d.CB635->setChecked(true); }, "1"},
        {"Preference", "nba", [](TDlgOption& d) { Saisir(d.SN621, "12"); }, "12"},
    };
    // Each case starts from the defaults, both in memory and on disk, so no earlier case's change
    // can satisfy a later check.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cle);
        InitOption(OptionCAO);
        ASSERT_TRUE(EcrireOptions());
        // The key must differ before the dialog runs. Otherwise a case whose expected value is
        // already the default would pass without the dialog writing anything.
        const QString avant = Cle(c.section, c.cle);
        ASSERT_NE(avant, c.attendu);
        TDlgOption dlg;
        // FormShow copies the options into the controls; the change is made after it so it is not
        // overwritten.
        dlg.FormShow();
        c.changer(dlg);
        // One OK per case, so each key is checked on its own.
        Ok(dlg);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(Cle(c.section, c.cle), c.attendu);
    }
}

// Folder paths, the order of the two symbol folders and the currency must reach DossierCAO and its
// file, not only the options.
TEST_F(DialogueOptions, FoldersAndCurrencyReachTheFoldersFile)
{
    const QString sch = Chemin("home/mes schemas") + "/";
    // The schemas folder must exist, so OK does not treat it as missing. Its name contains a
    // space.
    QDir().mkpath(sch);
    TDlgOption dlg;
    dlg.FormShow();
    dlg.LSch->setText(sch);
    const QString sym1 = dlg.LSym1->text();
    const QString sym2 = dlg.LSym2->text();
    // Button113 swaps the texts of the first two symbol folders. The checks below prove the swap
    // took place before OK.
    QTest::mouseClick(dlg.Button113, Qt::LeftButton);
    EXPECT_EQ(dlg.LSym1->text(), sym2);
    EXPECT_EQ(dlg.LSym2->text(), sym1);
    dlg.EditDevise->setText(QStringLiteral("CHF"));
    Ok(dlg);
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    // The path keeps its case: file names here are case-sensitive.
    EXPECT_EQ(DossierCAO.QV_RepSch, sch);
    EXPECT_EQ(DossierCAO.QV_RepSym1, sym2);
    EXPECT_EQ(DossierCAO.International.Devise, QStringLiteral("CHF"));
    // A copy of what OK put in memory, compared with what a fresh read from the folders file gives
    // back.
    const TOptionDossier memoire = DossierCAO;
    // Reading again overwrites DossierCAO from disk, so equal values prove OK saved them and did
    // not only keep them in memory.
    LireDossiersCAO(QV);
    EXPECT_EQ(DossierCAO.QV_RepSch, memoire.QV_RepSch);
    EXPECT_EQ(DossierCAO.QV_RepSym2, memoire.QV_RepSym2);
    EXPECT_EQ(DossierCAO.International.Devise, QStringLiteral("CHF"));
}

TEST_F(DialogueOptions, MissingFoldersAreStruckOutAndCounted)
{
    // Every other folder the page shows is created, so exactly three labels count as missing:
    // schemas, blocks and the simulator.
    for (const QString& d : {DossierCAO.QV_RepBlo, DossierCAO.QV_RepSym1, DossierCAO.QV_RepSym2,
                             DossierCAO.QV_RepSym3, DossierCAO.PN_RepNet, DossierCAO.QV_RepMod, DossierCAO.PN_RepEmp1,
                             DossierCAO.PN_RepEmp2, DossierFichiersIni(0), DossierFichiersIni(2)})
        QDir().mkpath(d);
    DossierCAO.QV_RepSch = Chemin("home/absent1") + "/";
    DossierCAO.QV_RepBlo = Chemin("home/absent2") + "/";
    // A folder that holds no simulator program, so the simulator row shows as missing.
    DossierCAO.QV_Zendral = Chemin("home/sans-simulateur") + "/";
    // No ngspice on the PATH to run either.
    Environnement env;
    // PATH points to a folder that does not exist, so no ngspice can be found there either;
    // Environnement restores PATH when it goes out of scope.
    env.Fixer("PATH", Chemin("home/sans-programmes").toUtf8());
    TDlgOption dlg;
    dlg.FormShow();
    EXPECT_TRUE(dlg.LSch->font().strikeOut());
    EXPECT_TRUE(dlg.Lblo->font().strikeOut());
    EXPECT_TRUE(dlg.LWinE->font().strikeOut());
    // The count is that of the folders the page strikes out.
    int barres = 0;
    // Counts struck-out labels among LabDossier's siblings, so the count in the text must match
    // what the page actually shows.
    for (const QLabel* l : dlg.LabDossier->parentWidget()->findChildren<QLabel*>())
        barres += l->font().strikeOut() ? 1 : 0;
    EXPECT_EQ(barres, 3);
    // The count includes the simulator row, not only the two folders set above.
    EXPECT_EQ(dlg.LabDossier->text(), QStringLiteral("Nombre de dossiers absents (barrés): 3"));
    EXPECT_FALSE(dlg.LabWinE->isHidden());
    EXPECT_EQ(dlg.LabWinE->text(), QStringLiteral("( Non installé )"));
    // Missing folders may still be stored.
    Ok(dlg);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // OK keeps the missing path exactly as typed, trailing slash included.
    EXPECT_EQ(DossierCAO.QV_RepSch, Chemin("home/absent1") + "/");
}

// Folders of 250 characters on every page that shows one: the dialog still
// fits a 1,024 pixel screen, at the size it opens and at its least, every
// button inside it.
TEST_F(DialogueOptions, ItFitsASmallScreenWithLongFolders)
{
    // Width in pixels of the small screen the dialog must fit.
    constexpr int Ecran = 1024;
    QString long250 = Chemin("home/");
    // Appends a 30-character folder name while the path is shorter than 220. The loop stops below
    // 250, because each step starts under 220.
    while (long250.size() < 250 - 30)
        long250 += QStringLiteral("dossier_des_schemas_du_projet/");
    // Pads with 'x' to 249 characters and closes with '/'. For example, a 232-character path gets
    // 17 x's and a slash, which makes 250.
    long250 += QString(249 - long250.size(), QLatin1Char('x')) + QLatin1Char('/');
    ASSERT_EQ(long250.size(), 250);
    QDir().mkpath(long250);
    // Every folder field, including backup and simulator, gets the same long path, so each page
    // shows it.
    for (QString* d : {&DossierCAO.QV_RepSch, &DossierCAO.QV_RepBlo, &DossierCAO.QV_RepSym1, &DossierCAO.QV_RepSym2,
                       &DossierCAO.QV_RepSym3, &DossierCAO.QV_RepMod, &DossierCAO.QV_RepBak, &DossierCAO.PN_RepNet,
                       &DossierCAO.PN_RepEmp1, &DossierCAO.PN_RepEmp2, &DossierCAO.QV_Zendral})
        *d = long250;
    TDlgOption dlg;
    dlg.show();
    // Sizes are measured only once the window is shown and exposed; a hidden widget may not have
    // laid out its pages.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    for (int page = 0; page < dlg.JPP->count(); ++page) {
        SCOPED_TRACE(page);
        // Each page may lay out its own widest row, so the size is checked page by page.
        dlg.JPP->setCurrentIndex(page);
        // Lets the dialog grow to the new page's size before its hints are compared with the
        // screen width.
        dlg.adjustSize();
        QApplication::processEvents();
        EXPECT_LE(dlg.minimumSizeHint().width(), Ecran);
        EXPECT_LE(dlg.minimumWidth(), Ecran);
        EXPECT_LE(dlg.sizeHint().width(), Ecran);
        // At the least size the layout allows, every visible button must still lie inside the
        // dialog and not be clipped past its edge.
        dlg.resize(dlg.minimumSizeHint());
        QApplication::processEvents();
        for (const QPushButton* b : dlg.findChildren<QPushButton*>())
            if (b->isVisible()) {
                const QRect r(b->mapTo(&dlg, QPoint(0, 0)), b->size());
                EXPECT_TRUE(dlg.rect().contains(r)) << b->objectName().toStdString() << " at " << r.x() << " of "
                                                    << dlg.width();
            }
    }
}

// The simulator's row names the program "Transfert vers Zendral" will start:
// the one the options name, else the family's simulator in the folder shown,
// else ngspice on the PATH; "( Non installé )" only when there is none.
TEST_F(DialogueOptions, TheSimulatorRowNamesTheProgramThatWillStart)
{
    // Writes a shell stub with owner execute permission at the path given and returns that path,
    // so a search for runnable files can find it.
    const auto programme = [this](const QString& ANom) {
        const QString chemin = Chemin("home/" + ANom);
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return chemin;
    };
    const QString ngspice = programme("bin/ngspice");
    const QString zendral = programme("zendral/Zendral");
    const QString choisi = programme("simu/monsimu");
    Environnement env;
    // The simulator option is global; it is restored after the cases so later tests see its value.
    const QString simulateurAvant = OptionCAO.Cir.Simulateur;
    struct Cas {
        const char* nom;
        QString path;
        QString dossier;
        QString simulateur;
        QString attendu;
    };
    // Cases in increasing precedence: nothing, then ngspice on the PATH, then the simulator in the
    // Zendral folder, then the program the options name. Each case keeps the lower sources
    // present, so its winner must override them.
    const Cas cas[] = {
        {"nothing to start", Chemin("home/vide"), Chemin("home/vide") + "/", "", "( Non installé )"},
        {"ngspice on the PATH", Chemin("home/bin"), Chemin("home/vide") + "/", "",
         "( Programme lancé: " + ngspice + " )"},
        {"the family's simulator in its folder", Chemin("home/bin"), Chemin("home/zendral") + "/", "",
         "( Programme lancé: " + zendral + " )"},
        {"the program the options name", Chemin("home/bin"), Chemin("home/zendral") + "/", choisi,
         "( Programme lancé: " + choisi + " )"},
    };
    for (const Cas& c : cas) {
        // Each case sets the PATH it needs before the dialog is built, because the row is computed
        // when FormShow runs.
        env.Fixer("PATH", c.path.toUtf8());
        DossierCAO.QV_Zendral = c.dossier;
        OptionCAO.Cir.Simulateur = c.simulateur;
        TDlgOption dlg;
        dlg.FormShow();
        EXPECT_FALSE(dlg.LabWinE->isHidden()) << c.nom;
        EXPECT_EQ(dlg.LabWinE->text(), c.attendu) << c.nom;
    }
    OptionCAO.Cir.Simulateur = simulateurAvant;
}

// Cancel must leave memory, the options file and the folders unchanged, and must raise no message,
// even after edits on several pages.
TEST_F(DialogueOptions, CancelChangesNothing)
{
    const TOption avant = OptionCAO;
    const TOptionDossier dossiersAvant = DossierCAO;
    // The file is compared byte for byte, so even a rewrite with the same values would fail.
    const QByteArray fichier = LireOctets(CheminFichierIni(2));
    TDlgOption dlg;
    dlg.FormShow();
    dlg.CB100->setChecked(true);
    dlg.ColorPanel[5]->SetColor(0x0000FF);
    Saisir(dlg.SN621, "12");
    dlg.CAOGrid->SetCells(2, 1, QStringLiteral("Rx"));
    dlg.EditDevise->setText(QStringLiteral("XYZ"));
    dlg.RBWheel[0]->setChecked(true);
    QTest::mouseClick(dlg.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_TRUE(OptionCAO == avant);
    EXPECT_TRUE(DossierCAO == dossiersAvant);
    EXPECT_EQ(LireOctets(CheminFichierIni(2)), fichier);
    // Prints the first message when there is one, to show why the check failed.
    EXPECT_TRUE(sink.messages.isEmpty()) << (sink.messages.isEmpty() ? std::string() : sink.messages[0].texte.toStdString());
}

// OK checks range entries one by one, warns about the first bad one and then stores nothing.
TEST_F(DialogueOptions, OkRefusesEntriesOutOfRangeInOrderAndStoresNothing)
{
    struct Cas {
        const char* nom;
        std::function<void(TDlgOption&)> preparer;
        // An empty start, as for SN600, matches any message, so that case checks only the "Nombre
        // hors limite" part.
        const char* debut; // the refusal begins with the entry's caption
    };
    const std::vector<Cas> cas = {
        {"SN2 above 5", [](TDlgOption& d) { Saisir(d.SN2, "6"); }, "Multiplier l'épaisseur des traits par"},
        {"SN2 below 1", [](TDlgOption& d) { Saisir(d.SN2, "0.5"); }, "Multiplier l'épaisseur des traits par"},
        {"SN600 ticked",
         [](TDlgOption& d) {
             d.CB600->setChecked(true);
             Saisir(d.SN600, "61");
         },
         ""},
        {"SN620 ticked", [](TDlgOption& d) { Saisir(d.SN620, "11"); }, "Nb de fichiers BAK"},
        {"SN621 below 5", [](TDlgOption& d) { Saisir(d.SN621, "4"); }, "Nb de niveaux d'annulation"},
        {"SN621 above 15", [](TDlgOption& d) { Saisir(d.SN621, "16"); }, "Nb de niveaux d'annulation"},
        // The entries of the other pages, while they can be edited.
        {"junctions on screen",
         [](TDlgOption& d) {
             // The box is ticked by a mouse click at the indicator's position, the way a user does
             // it, before the entry it enables is filled.
             QTest::mouseClick(d.CB221A, Qt::LeftButton, {}, QPoint(5, d.CB221A->height() / 2));
             Saisir(d.SN221A, "5");
         },
         "Multiplier le diamètre des jonctions par"},
        {"sheet preview size", [](TDlgOption& d) { Saisir(d.SN262f, "50"); }, "Taille"},
        {"symbol preview size", [](TDlgOption& d) { Saisir(d.SN262s, "2000"); }, "Taille"},
        {"junctions in print",
         [](TDlgOption& d) {
             QTest::mouseClick(d.CB221I, Qt::LeftButton, {}, QPoint(5, d.CB221I->height() / 2));
             Saisir(d.SN221I, "0.05");
         },
         "Multiplier le diamètre des jonctions par"},
        {"wheel zoom factor", [](TDlgOption& d) { Saisir(d.SNZoom, "50"); }, "Facteur de zoom"},
        // The first refusal is the only one shown.
        {"SN2 before SN621",
         [](TDlgOption& d) {
             // Both entries are out of range. The single message must name SN2, which shows SN2 is
             // checked before SN621.
             Saisir(d.SN621, "40");
             Saisir(d.SN2, "9");
         },
         "Multiplier l'épaisseur des traits par"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Messages from the previous case are cleared, so exactly one per case can be counted.
        sink.messages.clear();
        const TOption avant = OptionCAO;
        const QByteArray fichier = LireOctets(CheminFichierIni(2));
        TDlgOption dlg;
        dlg.FormShow();
        // Toggles a box that is always valid, so a refused OK has a real change it must not store.
        dlg.CB100->setChecked(!dlg.CB100->isChecked());
        c.preparer(dlg);
        Ok(dlg);
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].type, mtWarning);
        EXPECT_TRUE(sink.messages[0].texte.startsWith(QString::fromUtf8(c.debut)))
            << sink.messages[0].texte.toStdString();
        EXPECT_TRUE(sink.messages[0].texte.contains(QStringLiteral("Nombre hors limite")))
            << sink.messages[0].texte.toStdString();
        EXPECT_TRUE(OptionCAO == avant);
        EXPECT_EQ(LireOctets(CheminFichierIni(2)), fichier);
    }
}

// Out-of-range values in entries whose box is unticked must not block OK.
TEST_F(DialogueOptions, EntriesOfUntickedBoxesAreNotChecked)
{
    TDlgOption dlg;
    dlg.FormShow();
    dlg.CB600->setChecked(false);
    Saisir(dlg.SN600, "99");
    dlg.CB620->setChecked(false);
    Saisir(dlg.SN620, "0");
    Ok(dlg);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(sink.messages.isEmpty());
    // The values they held stay.
    EXPECT_EQ(OptionCAO.Bak.Minute, 5);
    EXPECT_EQ(OptionCAO.Bak.Nombre, 5);
    EXPECT_FALSE(OptionCAO.Bak.Creer);
}

TEST_F(DialogueOptions, AValueOutOfRangeInTheFileIsRefusedNotReplaced)
{
    // A value out of range put straight into the options, as if read from the file.
    OptionCAO.Bak.NbAnnul = 40;
    TDlgOption dlg;
    dlg.FormShow();
    // FormShow shows the stored value as it is and does not clamp it to the allowed range.
    EXPECT_EQ(dlg.SN621->E->text(), QStringLiteral("40"));
    Ok(dlg);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.startsWith(QStringLiteral("Nb de niveaux d'annulation")));

    // The same for an entry of another page.
    sink.messages.clear();
    // The undo depth is put back in range so only the zoom entry can cause the refusal.
    OptionCAO.Bak.NbAnnul = 5;
    OptionCAO.Souris.KZoom = 50;
    TDlgOption zoom;
    zoom.FormShow();
    EXPECT_EQ(zoom.SNZoom->E->text(), QStringLiteral("50"));
    Ok(zoom);
    EXPECT_NE(zoom.result(), QDialog::Accepted);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.startsWith(QStringLiteral("Facteur de zoom")));
}

TEST_F(DialogueOptions, UndoDepthChangeIsAnnounced)
{
    // Raising the depth from 5 to 10 sends one notice; keeping 5 sends none.
    for (const auto& [texte, message] : {std::pair{"10", true}, std::pair{"5", false}}) {
        sink.messages.clear();
        OptionCAO.Bak.NbAnnul = 5;
        TDlgOption dlg;
        dlg.FormShow();
        // The dialog keeps the depth it opened with and compares the new value against it.
        EXPECT_EQ(dlg.OldNbNiveauAnnulation(), 5);
        Saisir(dlg.SN621, texte);
        Ok(dlg);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(sink.messages.size(), message ? 1 : 0) << texte;
        if (message) {
            EXPECT_TRUE(sink.messages[0].texte.startsWith(QStringLiteral("Le nombre de niveaux d'annulation")));
        }
    }
}

// Reset to defaults asks first; "No" changes nothing, and "Yes" resets memory and the file and
// leaves the dialog open.
TEST_F(DialogueOptions, ResetToDefaultsAsksAndStaysOpen)
{
    OptionCAO.Hint = false;
    OptionCAO.Bak.NbAnnul = 12;
    // The recent-file list must be cleared by the reset too.
    OptionCAO.ListeDernierFichier[1] = QStringLiteral("/tmp/a.qv5");
    DossierCAO.International.Devise = QStringLiteral("XYZ");
    ASSERT_TRUE(EcrireOptions());
    ASSERT_TRUE(EcrireDossiersCAO());
    const TOption avant = OptionCAO;
    const QByteArray fichier = LireOctets(CheminFichierIni(2));
    int rappels = 0;

    TDlgOption dlg;
    // Called after a reset. Counting the calls shows a "No" answer skips the reset entirely.
    dlg.ApresInitialisation = [&] { ++rappels; };
    dlg.FormShow();
    // The answer is set before the click because the confirmation is asked during it.
    sink.Repondre(mrNo);
    QTest::mouseClick(dlg.Button7, Qt::LeftButton);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Initialiser TOUTES les options de ce logiciel ?"));
    EXPECT_EQ(sink.messages[0].type, mtConfirmation);
    EXPECT_TRUE(OptionCAO == avant);
    EXPECT_EQ(LireOctets(CheminFichierIni(2)), fichier);
    EXPECT_EQ(rappels, 0);

    sink.Repondre(mrYes);
    QTest::mouseClick(dlg.Button7, Qt::LeftButton);
    EXPECT_EQ(rappels, 1);
    TOption defaut;
    InitOption(defaut);
    EXPECT_TRUE(OptionCAO == defaut);
    EXPECT_TRUE(OptionCAO.ListeDernierFichier[1].isEmpty());
    EXPECT_EQ(Cle("Preference", "hint"), "1");
    EXPECT_EQ(Cle("Preference", "nba"), "5");
    // The reset rewrites the folders file too: its currency is no longer "XYZ".
    EXPECT_EQ(TCAOIniFile(CheminFichierIni(0)).ReadString("International", "devise", "<absent>") == "XYZ", false);
    // The dialog shows every default and is still open.
    EXPECT_TRUE(dlg.CB210->isChecked());
    EXPECT_EQ(dlg.SN621->ValeurI(), 5);
    // Result stays 0, since neither accept nor reject has run yet.
    EXPECT_EQ(dlg.result(), 0);
}

// The default colours button writes into the live options immediately, not only when OK is
// clicked.
TEST_F(DialogueOptions, DefaultColoursGoLiveAtOnce)
{
    OptionCAO.Couleur[0] = 0x010203;
    TDlgOption dlg;
    dlg.FormShow();
    EXPECT_EQ(dlg.ColorPanel[0]->Color(), static_cast<TColor>(0x010203));
    QTest::mouseClick(dlg.Button1, Qt::LeftButton);
    EXPECT_EQ(dlg.ColorPanel[0]->Color(), OptionCAODefaut.Couleur[0]);
    // Already in the live options, even when the dialog is cancelled.
    QTest::mouseClick(dlg.BitBtn2, Qt::LeftButton);
    // Cancel does not undo the colours already applied by Button1.
    EXPECT_EQ(OptionCAO.Couleur[0], OptionCAODefaut.Couleur[0]);
}

// Button5 loads the QV folder defaults and Button6 the QVPN ones. Each shows them in the page and
// already puts the netlist folder into DossierCAO.
TEST_F(DialogueOptions, DefaultFoldersOfEachProduct)
{
    TOptionDossier qv;
    TOptionDossier qvpn;
    InitDossiersDefaut(qv, QV);
    InitDossiersDefaut(qvpn, QVPN);
    // A schemas folder unlike either set of defaults, so the label can only match after the button
    // sets it.
    DossierCAO.QV_RepSch = Chemin("ailleurs") + "/";
    for (const auto& [bouton, attendu] : {std::pair{0, &qv}, std::pair{1, &qvpn}}) {
        TDlgOption dlg;
        dlg.FormShow();
        QTest::mouseClick(bouton == 0 ? dlg.Button5 : dlg.Button6, Qt::LeftButton);
        EXPECT_EQ(dlg.LSch->text(), attendu->QV_RepSch);
        EXPECT_EQ(dlg.LNet->text(), attendu->PN_RepNet);
        EXPECT_EQ(dlg.LEmp1->text(), attendu->PN_RepEmp1);
        EXPECT_EQ(DossierCAO.PN_RepNet, attendu->PN_RepNet);
    }
}

TEST_F(DialogueOptions, PageShownFirst)
{
    // With these values, 3 and 8 open Couleurs and Impression, while 0, 1 and 9 fall back to
    // Préférences.
    for (const auto& [index, page] :
         {std::pair{3, "Couleurs"}, std::pair{0, "Préférences"}, std::pair{9, "Préférences"},
          std::pair{8, "Impression"}, std::pair{1, "Préférences"}}) {
        TDlgOption dlg;
        dlg.IndexTabSheetActive = index;
        dlg.FormShow();
        EXPECT_EQ(dlg.JPP->tabText(dlg.JPP->currentIndex()), QString::fromUtf8(page)) << index;
    }
    TDlgOption dlg;
    // The page tree has ten top-level entries, checked on a dialog that has not been shown.
    EXPECT_EQ(dlg.TV->topLevelItemCount(), 10);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Options"));
}

TEST_F(DialogueOptions, ControlsFollowTheirBoxes)
{
    TDlgOption dlg;
    dlg.FormShow();
    // Choosing BMP unticks and disables both metafile boxes. Choosing WMF again enables them but
    // leaves them unticked.
    dlg.RB_WMF->setChecked(true);
    dlg.CB530->setChecked(true);
    dlg.CB540->setChecked(true);
    dlg.Rb_BMP->setChecked(true);
    EXPECT_FALSE(dlg.CB530->isChecked());
    EXPECT_FALSE(dlg.CB540->isChecked());
    EXPECT_FALSE(dlg.CB530->isEnabled());
    EXPECT_FALSE(dlg.CB540->isEnabled());
    dlg.RB_WMF->setChecked(true);
    EXPECT_TRUE(dlg.CB530->isEnabled());
    EXPECT_FALSE(dlg.CB530->isChecked());

    // The two edition boxes act as exclusive choices: ticking CB510b clears CB510a.
    dlg.CB510a->setChecked(true);
    dlg.CB510b->setChecked(true);
    EXPECT_FALSE(dlg.CB510a->isChecked());

    struct Lien {
        QAbstractButton* bouton;
        bool cocher;
        QWidget* suit;
    };
    // Each row is a control and the widget it enables. Unticking is tested only for check boxes,
    // because a radio button cannot be unchecked by setChecked(false) in its group.
    for (const Lien& l : std::vector<Lien>{{dlg.CB141, true, dlg.CBP1},
                                           {dlg.CB141, true, dlg.LabP2},
                                           {dlg.CB221A, true, dlg.SN221A->E},
                                           {dlg.CB221I, true, dlg.SN221I->E},
                                           {dlg.RBWheel[1], true, dlg.SNZoom->E},
                                           {dlg.CB701, true, dlg.RBAvert[1]},
                                           {dlg.CB701, true, dlg.CB702},
                                           {dlg.CB600, true, dlg.SN600->E},
                                           {dlg.CB600, true, dlg.CB610},
                                           {dlg.CB620, true, dlg.SN620->E},
                                           {dlg.CB630, true, dlg.Button600},
                                           {dlg.CB630, true, dlg.LBak}}) {
        SCOPED_TRACE(l.suit->objectName().toStdString() + " after " + l.bouton->objectName().toStdString());
        l.bouton->setChecked(true);
        EXPECT_TRUE(l.suit->isEnabled());
        if (auto* c = qobject_cast<QCheckBox*>(l.bouton)) {
            c->setChecked(false);
            EXPECT_FALSE(l.suit->isEnabled());
        }
    }
    // Choosing the third wheel mode disables the zoom factor that the second mode enabled.
    dlg.RBWheel[2]->setChecked(true);
    EXPECT_FALSE(dlg.SNZoom->E->isEnabled());
}

TEST_F(DialogueOptions, PlacementFontsAreStoredOnlyWithTheirBox)
{
    // At least one installed font is needed for the last list entry to be chosen below.
    const QStringList polices = InstalledFontFamilies();
    ASSERT_FALSE(polices.isEmpty());
    OptionCAO.Sym.PoliceCh1 = QStringLiteral("Police qui n'existe pas");
    {
        TDlgOption dlg;
        dlg.FormShow();
        // A font not installed: no choice in the list, and the name kept.
        EXPECT_EQ(dlg.CBP1->currentIndex(), -1);
        // With the box unticked, OK keeps the stored font name and does not replace it.
        dlg.CB141->setChecked(false);
        Ok(dlg);
        EXPECT_EQ(OptionCAO.Sym.PoliceCh1, QStringLiteral("Police qui n'existe pas"));
    }
    {
        TDlgOption dlg;
        dlg.FormShow();
        dlg.CB141->setChecked(true);
        // Only the second list gets a choice; the first is left without a selection.
        dlg.CBP2->setCurrentIndex(static_cast<int>(polices.size()) - 1);
        Ok(dlg);
        // Ticked without a choice: the field's default, a font the system has.
        EXPECT_TRUE(FontFamilyInstalled(OptionCAO.Sym.PoliceCh1)) << OptionCAO.Sym.PoliceCh1.toStdString();
        EXPECT_EQ(Cle("Preference", "Pol_ch1"), OptionCAO.Sym.PoliceCh1);
        EXPECT_EQ(OptionCAO.Sym.PoliceCh2, polices.last());
        EXPECT_EQ(Cle("Preference", "Pol_ch2"), polices.last());
    }
}

// Each placement font's box shows the stored font: chosen in the list when the
// program draws with it, whatever the case it was stored in; otherwise named,
// with why it cannot be chosen, in the box's own face rather than left blank.
TEST_F(DialogueOptions, PlacementFontBoxesNameTheStoredFont)
{
    struct Cas {
        QString stockee;
        QString choisie;
        QString affichee;
    };
    // The first three stored names cannot be chosen and appear as placeholder text with the
    // reason. The last two are found in the list whatever case they were stored in.
    const Cas cas[] = {
        {QStringLiteral("Police qui n'existe pas"), QString(),
         QStringLiteral("Police qui n'existe pas: Police non installée")},
        {QStringLiteral("Arial orva-tek indice"), QString(),
         QStringLiteral("Arial orva-tek indice: Police non installée")},
        {QStringLiteral("  "), QString(), QStringLiteral("Police non définie (vide)")},
        // The program's own symbol font and the names of the metric twins.
        {QStringLiteral("arial orva-tek"), QStringLiteral("Arial orva-tek"), QString()},
        {QStringLiteral("Arial"), QStringLiteral("Arial"), QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.stockee.toStdString());
        OptionCAO.Sym.PoliceCh1 = c.stockee;
        // The placement-font box must be ticked; this option drives it.
        OptionCAO.Sym.NewPolice = true;
        TDlgOption dlg;
        dlg.FormShow();
        // The combo must be on the visible page and exposed, so grab() paints what a user would
        // see.
        dlg.JPP->SelectionnerTabSheet(0);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        if (c.choisie.isEmpty()) {
            EXPECT_EQ(dlg.CBP1->currentIndex(), -1);
            EXPECT_EQ(dlg.CBP1->placeholderText(), c.affichee);
        } else {
            EXPECT_EQ(dlg.CBP1->currentText(), c.choisie);
        }
        // What the box paints differs from an empty box of the same size.
        QComboBox vide;
        vide.resize(dlg.CBP1->size());
        vide.setEnabled(dlg.CBP1->isEnabled());
        EXPECT_NE(dlg.CBP1->grab().toImage(), vide.grab().toImage());
        // Closes the dialog without storing anything before the next case.
        dlg.reject();
    }
}

TEST_F(DialogueOptions, TheLangFolderBoxWarnsOnlyWhenTheUserTicksIt)
{
    OptionCAO.IconeLang_FR = true;
    TDlgOption dlg;
    // FormShow sets the box from the options without a warning.
    dlg.FormShow();
    EXPECT_TRUE(sink.messages.isEmpty());
    dlg.CB251->setChecked(false);
    // Unticking and then ticking again sends exactly one notice about restarting.
    dlg.CB251->setChecked(true);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Pour initialiser les palettes, \rIl faut relancer le logiciel."));
}

TEST_F(DialogueOptions, QuickSymbolGridEdits)
{
    TDlgOption dlg;
    QList<int> demandes;
    // Stands in for the symbol chooser. It records the row asked for and fills the button with
    // fixed values, so no dialog opens.
    dlg.ChoisirSymbole = [&](int ARow, TOptionBtn& b) {
        demandes << ARow;
        b.Fichier = QStringLiteral("passif\\self");
        b.Abr = QStringLiteral("L");
        b.Hint = QStringLiteral("self");
        return true;
    };
    dlg.resize(800, 600);
    dlg.JPP->SelectionnerTabSheet(6);
    dlg.show();
    dlg.FormShow();
    // FormShow selects the page it was asked to show first, so the symbol page is chosen again
    // after it.
    dlg.JPP->SelectionnerTabSheet(6);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // Grid cells are (column, row): row 0 holds headers such as "Bouton 4", column 0 holds
    // captions, and data starts at 1.
    EXPECT_EQ(dlg.CAOGrid->Cells(0, 4), QStringLiteral("Bouton 4"));
    EXPECT_EQ(dlg.CAOGrid->Cells(1, 0), QStringLiteral("Fichier"));
    EXPECT_EQ(dlg.CAOGrid->Cells(2, 1), QStringLiteral("R"));
    EXPECT_EQ(dlg.CAOGrid->Cells(3, 11), QStringLiteral("Led"));

    // Clicks the grid like a user. Column 0 is the row header, and any other cell maps to model
    // index (ligne-1, col-1), so presser(1, 4) clicks model cell (3, 0).
    const auto presser = [&](int col, int ligne) {
        if (col == 0) {
            QHeaderView* h = dlg.CAOGrid->verticalHeader();
            const int y = h->sectionViewportPosition(ligne - 1) + h->sectionSize(ligne - 1) / 2;
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->width() / 2, y));
            return;
        }
        const QRect r = dlg.CAOGrid->visualRect(dlg.CAOGrid->model()->index(ligne - 1, col - 1));
        QTest::mouseClick(dlg.CAOGrid->viewport(), Qt::LeftButton, {}, r.center());
    };
    // Clicks in the abbreviation and hint columns do not call the chooser.
    presser(2, 3);
    presser(3, 5);
    EXPECT_TRUE(demandes.isEmpty());
    // A click in the file column or on a row header asks for that row: 4 and then 7.
    presser(1, 4);
    presser(0, 7);
    EXPECT_EQ(demandes, (QList<int>{4, 7}));
    EXPECT_EQ(dlg.CAOGrid->Cells(1, 4), QStringLiteral("passif\\self"));
    EXPECT_EQ(dlg.CAOGrid->Cells(2, 7), QStringLiteral("L"));
    // Typed texts go back to the buttons too.
    dlg.CAOGrid->SetCells(3, 2, QStringLiteral("Potar"));
    Ok(dlg);
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(OptionCAO.Btn[4].Abr, QStringLiteral("L"));
    EXPECT_EQ(OptionCAO.Btn[7].Fichier, QStringLiteral("passif\\self"));
    EXPECT_EQ(OptionCAO.Btn[7].Hint, QStringLiteral("self"));
    EXPECT_EQ(OptionCAO.Btn[2].Hint, QStringLiteral("Potar"));
    // An untouched button keeps its default "R".
    EXPECT_EQ(OptionCAO.Btn[1].Abr, QStringLiteral("R"));
    EXPECT_EQ(Cle("PaletteSymbole", "file7"), QStringLiteral("passif\\self"));
}

TEST_F(DialogueOptions, ListingTheIconsFillsTheJournal)
{
    TDlgOption dlg;
    dlg.FormShow();
    int montre = 0;
    // Stands in for the list of bar items and counts how many times the journal is shown.
    dlg.ItemsBarre = [] { return QStringList{QStringLiteral("Fichier: Nom: dxBB1 / Titre: Ouvrir ( Ouvrir )")}; };
    dlg.AfficherJournal = [&] { ++montre; };
    QTest::mouseClick(dlg.Button3, Qt::LeftButton);
    EXPECT_EQ(montre, 1);
    // The listed line must reach the HTML journal's page.
    const QString page = HTMLJournal().PageComplete().join(QLatin1Char('\n'));
    EXPECT_TRUE(page.contains(QStringLiteral("dxBB1 / Titre: Ouvrir"))) << page.toStdString();
}

// The main window's options command, through the real action.
class CommandeOptions : public DialogueOptions {
protected:
    std::unique_ptr<TMDI> mdi;
    TExecuterDialogue ancien;

    void SetUp() override
    {
        DialogueOptions::SetUp();
        // No backup files, and no MDI preview, while windows open and close in these tests.
        OptionCAO.Bak.Creer = false;
        OptionCAO.AfficherApercuMDI = false;
        // Keeps the dialog runner the tests replace; TearDown puts it back so other tests get the
        // real one.
        ancien = ExecuterDialogue;
        mdi = std::make_unique<TMDI>(false);
        mdi->resize(1000, 700);
        mdi->show();
    }
    void TearDown() override
    {
        // Every document is marked clean before the main window is destroyed.
        for (TChild* c : Enfants(mdi->Fenetres()))
            c->Doc().Dirty = false;
        mdi.reset();
        ExecuterDialogue = ancien;
        DialogueOptions::TearDown();
    }
};

TEST_F(CommandeOptions, OkAppliesTheOptionsToTheOpenWindows)
{
    QAction* commande = mdi->Action(QStringLiteral("MO5000"));
    ASSERT_NE(commande, nullptr);
    EXPECT_TRUE(commande->isEnabled());
    mdi->MenuFichierNouveauVierge();
    TChild* c = Enfant(mdi->FenetreActive());
    ASSERT_NE(c, nullptr);
    int appels = 0;
    // Runs instead of the modal loop: it edits the dialog, clicks OK and returns the result to the
    // command.
    ExecuterDialogue = [&](QDialog& d) {
        ++appels;
        auto& dlg = dynamic_cast<TDlgOption&>(d);
        EXPECT_EQ(dlg.JPP->currentIndex(), 0);
        dlg.ColorPanel[0]->SetColor(0x00336699);
        dlg.CB600->setChecked(true);
        Saisir(dlg.SN600, "7");
        dlg.CAOGrid->SetCells(2, 1, QStringLiteral("Rx"));
        dlg.CAOGrid->SetCells(3, 1, QStringLiteral("Résistance x"));
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
        return dlg.result();
    };
    commande->trigger();
    EXPECT_EQ(appels, 1);
    // The backup timer runs at the entered minutes: 7 × 60000 ms.
    EXPECT_TRUE(mdi->Timer2->isActive());
    EXPECT_EQ(mdi->Timer2->interval(), 7 * 60000);
    // The colour 0x00336699 shows as red 0x99, green 0x66, blue 0x33: the low byte of the stored
    // colour is red.
    EXPECT_EQ(c->palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));
    // dxBB301 is the first symbol button, so it takes the abbreviation and hint typed for button
    // 1.
    QAction* r = mdi->Action(QStringLiteral("dxBB301"));
    EXPECT_EQ(r->text(), QStringLiteral("Rx"));
    EXPECT_EQ(r->toolTip(), QStringLiteral("Résistance x"));
    EXPECT_EQ(Cle("Preference", "bak_min"), QStringLiteral("7"));

    // Cancel leaves the window as it is.
    ExecuterDialogue = [&](QDialog& d) {
        auto& dlg = dynamic_cast<TDlgOption&>(d);
        dlg.CB600->setChecked(false);
        dlg.CAOGrid->SetCells(2, 1, QStringLiteral("Ry"));
        QTest::mouseClick(dlg.BitBtn2, Qt::LeftButton);
        return dlg.result();
    };
    // MenuOption(3) returns the dialog's result. After Cancel, the timer and the button keep the
    // state from the earlier OK.
    EXPECT_EQ(mdi->MenuOption(3), QDialog::Rejected);
    EXPECT_TRUE(mdi->Timer2->isActive());
    EXPECT_EQ(r->text(), QStringLiteral("Rx"));
}

// The print dialog's "Couleur..." and "Avancé..." open the options on their
// colours and printing pages; what OK stores there is what the print draws with.
TEST_F(CommandeOptions, ThePrintDialogOpensTheColourAndPrintingPages)
{
    mdi->MenuFichierNouveauVierge();
    ASSERT_NE(mdi->FenetreActive(), nullptr);
    QList<int> pages;
    TEtatDessin apresCouleur;
    TEtatDessin apresAvance;
    bool imprimer = false;
    ExecuterDialogue = [&](QDialog& d) {
        // Two kinds of dialog come through here: the options opened from the print dialog, and the
        // print dialog itself, which drives them.
        if (auto* o = dynamic_cast<TDlgOption*>(&d)) {
            pages << o->JPP->currentIndex();
            // Index 2 is the colours page. Any other page gets the print junction settings.
            if (o->JPP->currentIndex() == 2)
                o->ColorPanel[1]->SetColor(0x00123456);
            else {
                o->CB221I->setChecked(true);
                o->SN221I->SetValeurR(2.5);
            }
            QTest::mouseClick(o->BitBtn1, Qt::LeftButton);
            return o->result();
        }
        auto& p = dynamic_cast<TDlg114&>(d);
        imprimer = true;
        p.show();
        // Both buttons must be enabled, or the clicks below would do nothing.
        EXPECT_TRUE(p.Btn3->isEnabled());
        EXPECT_TRUE(p.Button8->isEnabled());
        p.Pages->SelectionnerTabSheet(2);
        QTest::mouseClick(p.Btn3, Qt::LeftButton);
        // The print state is captured after each options dialog closes, so each snapshot shows
        // only the changes made so far.
        apresCouleur = p.Modele().EtatImpression(TCadrageImpression{});
        QTest::mouseClick(p.Button8, Qt::LeftButton);
        apresAvance = p.Modele().EtatImpression(TCadrageImpression{});
        return int(QDialog::Accepted);
    };
    mdi->Action(QStringLiteral("ComImprimer"))->trigger();
    EXPECT_TRUE(imprimer);
    // "Couleurs" and "Impression" (pages 3 and 8, shown from 0).
    EXPECT_EQ(pages, (QList<int>{2, 7}));
    EXPECT_EQ(apresCouleur.CouleurForcee, 0x00123456);
    // After the colours page alone, the junction option is still off; the print page sets it
    // later.
    EXPECT_FALSE(apresCouleur.JonctionMultiplier);
    EXPECT_TRUE(apresAvance.JonctionMultiplier);
    EXPECT_DOUBLE_EQ(apresAvance.JonctionCoef, 2.5);
}

// Each line starts with the item's category in the bar manager, not with the
// menu or bar it sits on: the menus' commands under "Menu ...", their
// submenus' with them, the bars' under "Palette ...", the lists likewise.
TEST_F(CommandeOptions, TheBarItemsAreListedWithTheirCategoryNameCaptionAndHint)
{
    QList<QAction*> actions;
    for (const char* nom : {"MO5000", "dxBB301", "MF4050"})
        actions << mdi->Action(QString::fromLatin1(nom));
    // An action without an object name, inserted among the named ones. The count of 4 shows the
    // listing skips it.
    auto* sansCommande = new QAction(QStringLiteral("Zoom"), mdi.get());
    actions.insert(1, sansCommande);
    // The listing appends to the list it is given, so the line already there must stay first.
    QStringList lignes{QStringLiteral("avant")};
    ListerItemsBarre(actions, lignes);
    ASSERT_EQ(lignes.size(), 4);
    EXPECT_EQ(lignes[0], QStringLiteral("avant"));
    EXPECT_EQ(lignes[1], QStringLiteral("Menu Outils: Nom: MO5000 / Titre: &Options... ( Options... )"));
    EXPECT_TRUE(lignes[2].startsWith(QStringLiteral("Palette Symbole: Nom: dxBB301 / Titre: R ( ")));
    EXPECT_TRUE(lignes[3].startsWith(QStringLiteral("Menu Fenêtre: Nom: MF4050 / Titre: ")));

    const struct {
        const char* nom;
        const char* categorie;
    } cas[] = {
        {"ComFichierOuvrir", "Menu Fichier"},       {"ComFichierNouveauVierge", "Menu Fichier"},
        {"ComCartoucheEditer", "Menu Fichier"},     {"MAnnuler", "Menu Edition"},
        {"ComFolioNouveau", "Menu Feuille"},        {"ComNomsAfficher", "Menu Optimisation"},
        {"ComListeObjets", "Menu Optimisation"},    {"ComVRE", "Menu Transfert"},
        {"dxBB89", "Menu Affichage"},               {"MA1300", "Menu Affichage"},
        {"MF4070", "Menu Fenêtre"},                 {"MO5050", "Menu Outils"},
        {"dxBB200", "Palette Ecran"},               {"dxBB700", "Palette Bloc"},
        {"dxBB600", "Palette Action"},              {"dxBB400", "Palette Nouveau"},
        {"dxBB902", "Palette Dessin"},              {"dxBB1100", "Palette Divers"},
        {"dxBB340", "Palette Symbole"},             {"ComOuvrirRTF", "Confort"},
        {"ListeZoom", "Palette Ecran"},             {"ListeAccro", "Palette Accrochage"},
        {"ListeFolios", "Menu Feuille"},
    };
    // Every named action of the main window, so each category line below is checked against the
    // full listing.
    QList<QAction*> tous;
    for (QAction* a : mdi->findChildren<QAction*>())
        if (!a->objectName().isEmpty())
            tous << a;
    QStringList toutes;
    ListerItemsBarre(tous, toutes);
    for (const auto& c : cas) {
        const QString debut = QString::fromUtf8(c.categorie) + QStringLiteral(": Nom: ") + QString::fromUtf8(c.nom)
                              + QStringLiteral(" / ");
        // Each name appears in exactly one line, so no action is listed twice under two
        // categories.
        EXPECT_EQ(toutes.filter(QStringLiteral("Nom: ") + QString::fromUtf8(c.nom) + QStringLiteral(" / ")).size(), 1)
            << c.nom;
        EXPECT_TRUE(std::any_of(toutes.cbegin(), toutes.cend(), [&](const QString& l) { return l.startsWith(debut); }))
            << c.nom;
    }
    // Every line starts with one of the bar manager's categories.
    const QStringList categories{"Menus", "Menu Fichier", "Menu Edition", "Menu Feuille", "Menu Optimisation",
                                 "Menu Fenêtre", "Menu Transfert", "Menu Affichage", "Menu Outils", "Palette Ecran",
                                 "Palette Accrochage", "Palette Bloc", "Palette Action", "Palette Nouveau",
                                 "Palette Dessin", "Palette Divers", "Palette Symbole", "Information", "Confort"};
    // The category is the text before the first ": ", and it must be one of the listed names.
    for (const QString& l : toutes)
        EXPECT_TRUE(categories.contains(l.section(QStringLiteral(": "), 0, 0))) << l.toStdString();
}

} // namespace
