// The settings, simulator commands and stimulus dialogs through their forms.

#include "gui/dialogs/analysis/rulechecksettingsdialog.h"
#include "gui/dialogs/analysis/simulatorcommandsdialog.h"
#include "gui/dialogs/analysis/stimulusdialog.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/optionvre.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/zdcommand.h"
#include "core/model/symbols/symbole.h"
#include "core/model/symbols/symboledonnees.h"
#include "core/platform/cp1252.h"
#include "core/platform/textfile.h"
#include "gui/controls/barrefolio.h"
#include "gui/controls/caogrid.h"
#include "gui/controls/exportgrille.h"
#include "gui/controls/saisienombre.h"
#include "gui/dialogs/sheets/sheetselectiondialog.h"
#include "support/classeur.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A document of N sheets with an undo store; the dialogs' snapshots go there.
class DialoguesAnalyse : public ::testing::Test {
protected:
    TSchema sch;
    TAnnuler annuler{TAnnuler::NiveauMin};
    RecordingSink sink;
    // Counts calls of the step's done callback, that is, how many times the document was marked
    // changed.
    int marques = 0;
    // The dialogs write these global options; TearDown puts the copies taken at construction back.
    TOption optionsAvant = OptionCAO;
    TOptionVRE vreAvant = OptionVRE;
    TempDir dossier;

    void TearDown() override
    {
        OptionCAO = optionsAvant;
        OptionVRE = vreAvant;
        // Tests replace ExecuterDialogue to drive the sheet dialog by code, so the modal runner is
        // restored after each test.
        ExecuterDialogue = ExecuterDialogueModal;
    }
    void Feuilles(int n)
    {
        for (int i = 0; i < n; ++i)
            sch.ListFo.Add(new TFolio(QStringLiteral("F%1").arg(i + 1), QStringLiteral("%1").arg(i + 1), i, 2));
    }
    TSauverEtape Sauver()
    {
        return [this](const QString& op) {
            return std::make_unique<TEtapeEdition>(sch, annuler, op, [this] { ++marques; });
        };
    }
    void Commande(int folio, const QString& texte)
    {
        auto* c = new TZDCommand(folio);
        c->Text = texte;
        sch.ListWc.Add(c);
    }
    // Gives "folio:text" per command in list order; every object in ListWc is taken as a
    // TZDCommand, and here only Commande adds to that list.
    QStringList Commandes() const
    {
        QStringList l;
        for (TObjet* o : sch.ListWc) {
            const auto* c = static_cast<const TZDCommand*>(o);
            l << QString::number(c->Folio()) + QLatin1Char(':') + c->Text;
        }
        return l;
    }
    static QList<int> Membres(const TSetFolio& s)
    {
        QList<int> r;
        // Only folios 0 to 19 are probed, so members above 19 do not show.
        for (int f = 0; f < 20; ++f)
            if (IsFolioDansSet(f, s))
                r << f;
        return r;
    }
};

// --- Settings -------------------------------------------------------------------

TEST_F(DialoguesAnalyse, SettingsLinkedBoxes)
{
    Feuilles(2);
    // The links between boxes are checked from the form's state after construction.
    OptionVRE.IgnorerBrocheNonReliee = false;
    OptionVRE.IgnorerSortieNonReliee = false;
    OptionCAO.Cir.ForZendral = false;
    OptionCAO.Cir.notN = true;
    OptionCAO.Cir.UseValeur = true;
    TModeleDlg116 m(sch, 0);
    TDlg116 d(m, Sauver());
    d.show();
    EXPECT_FALSE(d.VRE_CB2->isChecked());
    EXPECT_TRUE(d.CB600->isEnabled());
    EXPECT_TRUE(d.CB600->isChecked());

    // VRE_CB1 forces VRE_CB2 on and disables it; unticking VRE_CB1 enables VRE_CB2 again but
    // leaves it ticked.
    d.VRE_CB1->click();
    EXPECT_TRUE(d.VRE_CB2->isChecked()) << "forced on";
    EXPECT_FALSE(d.VRE_CB2->isEnabled());
    d.VRE_CB1->click();
    EXPECT_TRUE(d.VRE_CB2->isChecked()) << "left on";
    EXPECT_TRUE(d.VRE_CB2->isEnabled());

    // CB601 unticks and disables CB600 and CB603; unticking CB601 enables CB600 again without
    // ticking it.
    d.CB601->click();
    EXPECT_FALSE(d.CB600->isChecked());
    EXPECT_FALSE(d.CB603->isChecked());
    EXPECT_FALSE(d.CB600->isEnabled());
    EXPECT_FALSE(d.CB603->isEnabled());
    d.CB601->click();
    EXPECT_TRUE(d.CB600->isEnabled());
    EXPECT_FALSE(d.CB600->isChecked());

    // Opened with CB601 and VRE_CB1 already on, the links hold from the start.
    OptionCAO.Cir.ForZendral = true;
    OptionVRE.IgnorerBrocheNonReliee = true;
    TModeleDlg116 m2(sch, 0);
    TDlg116 d2(m2, Sauver());
    EXPECT_FALSE(d2.CB603->isEnabled());
    EXPECT_TRUE(d2.VRE_CB2->isChecked());
    EXPECT_FALSE(d2.VRE_CB2->isEnabled());
}

TEST_F(DialoguesAnalyse, SettingsOkWritesEverythingOnce)
{
    Feuilles(3);
    // The model's second argument 1 is the active sheet index, shown as "2/3 - F2": sheet 2 of 3,
    // named F2.
    sch.Dive.FActif = 1;
    OptionVRE.Cible = 2;
    sch.ParamT.FUnique = true;
    int ecritures = 0;
    TModeleDlg116 m(sch, 1);
    TDlg116 d(m, Sauver());
    // The real options writer is replaced by a counter, so the test can check that OK writes once.
    d.EcrireLesOptions = [&ecritures] { return ++ecritures > 0; };
    EXPECT_TRUE(d.VRE_RB2->isChecked()) << "a circuit-file target shows as a simulation";
    EXPECT_TRUE(d.RB100->isChecked());
    EXPECT_EQ(d.Label100->text(), QStringLiteral("( 2/3 - F2 )"));
    EXPECT_EQ(d.RB110->text(), QStringLiteral("Toutes les feuilles, comme un seul schéma ( 3 )"));
    d.PN_RB4->click();
    d.CB605->setChecked(false);
    d.RB110->click();
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The circuit-file target 2 is shown as the simulation choice, so OK writes that choice back
    // as 1.
    EXPECT_EQ(OptionVRE.Cible, 1);
    EXPECT_TRUE(sch.ParamT.EmpCMS);
    EXPECT_FALSE(OptionCAO.Cir.CmdAuto);
    // RB110 treats every sheet as one document: FUnique goes false and the sheet set becomes 0, 1
    // and 2.
    EXPECT_FALSE(sch.ParamT.FUnique);
    EXPECT_EQ(sch.ParamT.FActif, 1);
    EXPECT_EQ(Membres(sch.ParamT.SetFolio), (QList<int>{0, 1, 2}));
    EXPECT_EQ(ecritures, 1);
    EXPECT_EQ(marques, 1) << "the document is marked changed";
    // OK leaves one snapshot, captioned with the dialog's fixed caption.
    EXPECT_EQ(annuler.TexteAnnuler(), QStringLiteral("Annuler: ") + LegendeDlg116);
}

TEST_F(DialoguesAnalyse, SettingsChosenSetOfEverySheetReopensAsAll)
{
    Feuilles(3);
    sch.ParamT.FUnique = false;
    // A chosen set holding only sheet 2 opens with RB120 ticked.
    InitSetFolioUn(2, sch.ParamT.SetFolio);
    {
        TModeleDlg116 m(sch, 0);
        TDlg116 d(m, Sauver());
        d.EcrireLesOptions = [] { return true; };
        EXPECT_TRUE(d.RB120->isChecked());
        EXPECT_EQ(Membres(d.BF1->SetFolio()), QList<int>{2});
        // "Sélectionner...": every sheet ticked in the sheet dialog.
        ExecuterDialogue = [](QDialog& AD) {
            auto& s = dynamic_cast<TDlg115&>(AD);
            s.show();
            s.BtnToutes->click();
            s.accept();
            return s.result();
        };
        d.BtnSelFolio->click();
        EXPECT_TRUE(d.RB120->isChecked()) << "the choice stays a chosen set";
        EXPECT_EQ(Membres(d.BF1->SetFolio()), (QList<int>{0, 1, 2}));
        d.accept();
        ASSERT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(sch.ParamT.FUnique);
    TModeleDlg116 m(sch, 0);
    TDlg116 d(m, Sauver());
    // A chosen set that holds every sheet is stored like "all sheets", so the reopened form ticks
    // RB110 and not RB120.
    EXPECT_TRUE(d.RB110->isChecked());
    EXPECT_FALSE(d.RB120->isChecked());
}

TEST_F(DialoguesAnalyse, SettingsShowingChangesNothingUntilOk)
{
    Feuilles(1);
    sch.ParamT.FUnique = false;
    // FActif 7 lies past the only sheet; the test checks that merely showing the form does not
    // correct it.
    sch.ParamT.FActif = 7;
    InitSetFolioUn(4, sch.ParamT.SetFolio);
    const TPTransfert avant = [this] {
        TPTransfert p;
        sch.ParamT.DupliquerDans(p);
        return p;
    }();
    {
        TModeleDlg116 m(sch, 0);
        TDlg116 d(m, Sauver());
        d.show();
        // With one sheet only the one-sheet mode can be chosen: RB110 is hidden and RB120
        // disabled.
        EXPECT_TRUE(d.RB100->isChecked()) << "one sheet: one-sheet mode";
        EXPECT_FALSE(d.RB110->isVisible());
        EXPECT_FALSE(d.RB120->isEnabled());
        d.reject();
    }
    EXPECT_FALSE(sch.ParamT.FUnique);
    EXPECT_EQ(sch.ParamT.FActif, avant.FActif);
    EXPECT_EQ(Membres(sch.ParamT.SetFolio), QList<int>{4});
    EXPECT_EQ(marques, 0);

    TModeleDlg116 m(sch, 0);
    TDlg116 d(m, Sauver());
    d.EcrireLesOptions = [] { return true; };
    // OK with one sheet stores one-sheet mode and a set holding just sheet 0.
    d.accept();
    EXPECT_TRUE(sch.ParamT.FUnique);
    EXPECT_EQ(Membres(sch.ParamT.SetFolio), QList<int>{0});
}

TEST_F(DialoguesAnalyse, SettingsEmptySetIsRefused)
{
    Feuilles(3);
    sch.ParamT.FUnique = false;
    InitSetFolioUn(1, sch.ParamT.SetFolio);
    TModeleDlg116 m(sch, 0);
    TDlg116 d(m, Sauver());
    d.EcrireLesOptions = [] { return true; };
    d.show();
    TSetFolio vide;
    // The sheet bar's set is emptied directly; OK must then refuse with the sheet-tab message and
    // write nothing.
    d.BF1->ModifierSetFolio(vide);
    d.accept();
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte,
              QStringLiteral("Onglet Feuille: \r\rIl faut sélectionner au minimum 1 feuille."));
    EXPECT_EQ(Membres(sch.ParamT.SetFolio), QList<int>{1});
    EXPECT_EQ(marques, 0);
}

// --- Simulator commands --------------------------------------------------------

TEST_F(DialoguesAnalyse, CommandsOfOtherSheetsStayAndEmptyLinesCount)
{
    Feuilles(2);
    // With UseCZD off the commands come from the document's own command objects for the shown
    // sheet.
    OptionCAO.Cir.UseCZD = false;
    Commande(0, QStringLiteral(".op"));
    Commande(1, QStringLiteral(".tran 1u 1m"));
    Commande(0, QStringLiteral(".temp 27"));
    Commande(1, QStringLiteral(".print tran v(1)"));
    TModeleDlg132 m(sch, 1);
    TDlg132 d(m, Sauver(), nullptr, dossier.Chemin(QStringLiteral("dlg.ini")));
    // Only sheet 1's commands appear, in list order, joined by newlines.
    EXPECT_EQ(d.RE->toPlainText(), QStringLiteral(".tran 1u 1m\n.print tran v(1)"));
    EXPECT_EQ(d.Label1->text(), QStringLiteral("( Feuille 2 )"));
    EXPECT_FALSE(d.SB11->isEnabled());
    // The text gives three commands: the empty middle line becomes its own empty command, while
    // the trailing newline adds none.
    d.RE->setPlainText(QStringLiteral(".ac dec 10 1 1k\n\n.print ac vdb(2)\n"));
    d.BFont1->click();
    d.BFont1->click();
    // The font size shows at the end of the title but not in the undo caption.
    EXPECT_EQ(m.TaillePolice, 10);
    EXPECT_TRUE(d.windowTitle().endsWith(QStringLiteral("10")));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Sheet 1's old commands are removed and the edited ones appended after those of sheet 0,
    // which stay in their order.
    EXPECT_EQ(Commandes(), (QStringList{QStringLiteral("0:.op"), QStringLiteral("0:.temp 27"),
                                        QStringLiteral("1:.ac dec 10 1 1k"), QStringLiteral("1:"),
                                        QStringLiteral("1:.print ac vdb(2)")}));
    EXPECT_EQ(annuler.TexteAnnuler(), QStringLiteral("Annuler: ") + LegendeDlg132)
        << "the fixed caption, not the font size";
    EXPECT_EQ(marques, 1);
}

TEST_F(DialoguesAnalyse, CommandsRefuseFileSeparators)
{
    Feuilles(1);
    OptionCAO.Cir.UseCZD = false;
    Commande(0, QStringLiteral(".op"));
    for (const QString& mauvais : {QStringLiteral(".param a=1·2"), QStringLiteral("x ¤ y")}) {
        sink.messages.clear();
        TModeleDlg132 m(sch, 0);
        TDlg132 d(m, Sauver(), nullptr, dossier.Chemin(QStringLiteral("dlg.ini")));
        d.RE->setPlainText(QStringLiteral(".op\n") + mauvais);
        d.accept();
        EXPECT_NE(d.result(), QDialog::Accepted);
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_TRUE(sink.messages[0].texte.contains(QStringLiteral("Position: Ligne 2")))
            << sink.messages[0].texte.toStdString();
        // A refused OK leaves the command list and the changed mark untouched.
        EXPECT_EQ(Commandes(), QStringList{QStringLiteral("0:.op")});
        EXPECT_EQ(marques, 0);
    }
}

TEST_F(DialoguesAnalyse, CommandFileAskedAboutBeforeAnyChange)
{
    Feuilles(1);
    // With UseCZD on, the command file is the document's path with the extension czd.
    sch.FileName = dossier.Chemin(QStringLiteral("montage.qv5"));
    const QString czd = dossier.Chemin(QStringLiteral("montage.czd"));
    OptionCAO.Cir.UseCZD = true;
    Commande(0, QStringLiteral(".op"));
    const auto ouvrir = [&](TModeleDlg132& m) {
        auto d = std::make_unique<TDlg132>(m, Sauver(), nullptr, dossier.Chemin(QStringLiteral("dlg.ini")));
        d->RE->setPlainText(QStringLiteral(".tran 1n 1u\n.end"));
        return d;
    };
    {
        // A missing file: the warning, an empty editor.
        TModeleDlg132 m(sch, 0);
        auto d = ouvrir(m);
        // The missing file is reported while the form is built, before any edit.
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].texte, czd + QStringLiteral(": Fichier non trouvé"));
        // The save button is enabled because the text set after opening is not in the file yet.
        EXPECT_TRUE(d->SB11->isEnabled());
        // Cancel: the dialog stays, nothing changed.
        sink.Repondre(mrCancel);
        // Cancel to the save question keeps the dialog open without changing anything.
        d->accept();
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_TRUE(d->isVisible() || d->result() == 0);
        EXPECT_EQ(sink.messages.last().texte,
                  QStringLiteral("\"") + czd
                      + QStringLiteral("\"\r\rCe fichier a été modifié, mais pas sauvé.\r\rSauver ce fichier ?"));
        EXPECT_EQ(sink.messages.last().boutons, mbYesNoCancel);
        // No: closed as cancelled, the document untouched.
        sink.Repondre(mrNo);
        // No closes the dialog as rejected: no file is written and the document keeps its
        // commands.
        d->accept();
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_EQ(Commandes(), QStringList{QStringLiteral("0:.op")});
        EXPECT_EQ(marques, 0);
        EXPECT_FALSE(QFile::exists(czd));
    }
    // Yes: saved, then the sheet's commands leave the document.
    TModeleDlg132 m(sch, 0);
    auto d = ouvrir(m);
    sink.Repondre(mrYes);
    // Yes writes the editor's lines to the file, then removes the sheet's command objects and
    // marks the document changed once.
    d->accept();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    QStringList lignes;
    ASSERT_TRUE(ChargerLignes(czd, lignes));
    EXPECT_EQ(lignes, (QStringList{QStringLiteral(".tran 1n 1u"), QStringLiteral(".end")}));
    EXPECT_TRUE(Commandes().isEmpty());
    EXPECT_TRUE(OptionCAO.Cir.UseCZD);
    EXPECT_EQ(marques, 1);
    // Opened again, the file is in the editor, unchanged.
    TModeleDlg132 m2(sch, 0);
    TDlg132 d2(m2, Sauver(), nullptr, dossier.Chemin(QStringLiteral("dlg.ini")));
    EXPECT_EQ(d2.RE->toPlainText(), QStringLiteral(".tran 1n 1u\n.end"));
    // Text freshly loaded from the file is not dirty, and the font size is back to 8.
    EXPECT_FALSE(m2.FichierSale);
    EXPECT_EQ(m2.TaillePolice, 8);
}

TEST_F(DialoguesAnalyse, CommandsSheetChoiceReloadsTheEditor)
{
    Feuilles(3);
    OptionCAO.Cir.UseCZD = false;
    Commande(0, QStringLiteral("a"));
    Commande(2, QStringLiteral("c"));
    TModeleDlg132 m(sch, 0);
    TDlg132 d(m, Sauver(), nullptr, dossier.Chemin(QStringLiteral("dlg.ini")));
    // This typed text must be dropped when another sheet is chosen.
    d.RE->setPlainText(QStringLiteral("dropped"));
    ExecuterDialogue = [](QDialog& AD) {
        auto& s = dynamic_cast<TDlg115&>(AD);
        s.show();
        for (int i = 0; i < s.CLB->count(); ++i)
            s.CLB->item(i)->setCheckState(i == 2 ? Qt::Checked : Qt::Unchecked);
        s.accept();
        return s.result();
    };
    d.SB1->click();
    EXPECT_EQ(m.FolioActif, 2);
    EXPECT_EQ(d.RE->toPlainText(), QStringLiteral("c"));
    EXPECT_EQ(d.Label1->text(), QStringLiteral("( Feuille 3 )"));
    d.accept();
    // OK after reloading stores sheet 2's unchanged text; sheet 0's command survives.
    EXPECT_EQ(Commandes(), (QStringList{QStringLiteral("0:a"), QStringLiteral("2:c")}));
}

TEST_F(DialoguesAnalyse, CommandFileButtons)
{
    Feuilles(1);
    sch.FileName = dossier.Chemin(QStringLiteral("essai.qv5"));
    OptionCAO.Cir.UseCZD = true;
    const QString autre = dossier.Chemin(QStringLiteral("autre.czd"));
    // The file is written in the ANSI code page with an accented character, so reading it back
    // checks the decoding.
    ASSERT_TRUE(EcrireLignes(autre, {QStringLiteral(".op"), QStringLiteral("* été")}, EncodageTexte::Ansi));
    TModeleDlg132 m(sch, 0);
    TDlg132 d(m, Sauver(), nullptr, dossier.Chemin(QStringLiteral("dlg.ini")));
    sink.messages.clear();
    d.ChoisirFichierOuvrir = [&autre] { return autre; };
    // Opening another file fills the editor but keeps the document's own file as the target and
    // marks the text as not saved there.
    d.SB10->click();
    EXPECT_EQ(d.RE->toPlainText(), QStringLiteral(".op\n* été"));
    EXPECT_TRUE(m.FichierSale) << "the command file does not hold this yet";
    EXPECT_EQ(m.FichierCZD, dossier.Chemin(QStringLiteral("essai.czd")));
    d.SB11->click();
    EXPECT_FALSE(m.FichierSale);
    // Saving writes Windows-1252 with CRLF after every line, the last included.
    EXPECT_EQ(LireOctets(m.FichierCZD), EncodeWindows1252(QStringLiteral(".op\r\n* été\r\n")));
    const QString sous = dossier.Chemin(QStringLiteral("sous.czd"));
    d.ChoisirFichierSauver = [&sous] { return sous; };
    d.RE->appendPlainText(QStringLiteral(".end"));
    // Save As changes the file the dialog works on.
    d.SB12->click();
    EXPECT_EQ(m.FichierCZD, sous);
    EXPECT_EQ(LireOctets(sous), EncodeWindows1252(QStringLiteral(".op\r\n* été\r\n.end\r\n")));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Everything is saved, so OK asks no question.
    EXPECT_TRUE(sink.messages.isEmpty()) << "saved: no question";
}

// Characters the command file's code page has no place for are replaced, and
// the save says on which lines; the other lines are written as typed.
TEST_F(DialoguesAnalyse, CommandFileSaysWhichLinesLostCharacters)
{
    Feuilles(1);
    sch.FileName = dossier.Chemin(QStringLiteral("essai.qv5"));
    OptionCAO.Cir.UseCZD = true;
    TModeleDlg132 m(sch, 0);
    TDlg132 d(m, Sauver(), nullptr, dossier.Chemin(QStringLiteral("dlg.ini")));
    sink.messages.clear();
    d.RE->setPlainText(QStringLiteral(".op\n* R = 10 \u03A9\n* été"));
    d.SB11->click();
    EXPECT_FALSE(m.FichierSale);
    EXPECT_EQ(LireOctets(m.FichierCZD), EncodeWindows1252(QStringLiteral(".op\r\n* R = 10 ?\r\n* été\r\n")));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].type, mtWarning);
    EXPECT_TRUE(sink.messages[0].texte.startsWith(m.FichierCZD + QStringLiteral(": ")));
    // The warning starts with the file path and ends with the damaged line numbers.
    EXPECT_TRUE(sink.messages[0].texte.endsWith(QStringLiteral("lignes: 2"))) << qPrintable(sink.messages[0].texte);
}

// The command file of a document never saved is read and written where its
// Save As would start, never in the process's current folder.
TEST_F(DialoguesAnalyse, NewDocumentCommandFileIsInTheDocumentsFolder)
{
    Feuilles(1);
    // A separate current folder with a decoy file of the same name shows the dialog does not read
    // or write relative to the working folder.
    TempDir courant;
    const QString dossierAvant = QDir::currentPath();
    const QString repSch = DossierCAO.QV_RepSch;
    DossierCAO.QV_RepSch = dossier.Dossier() + QStringLiteral("/schemas/");
    ASSERT_TRUE(QDir().mkpath(DossierCAO.QV_RepSch));
    QDir::setCurrent(courant.Dossier());
    ASSERT_TRUE(EcrireLignes(courant.Chemin(QStringLiteral("Schéma 2.czd")), {QStringLiteral(".op")},
                             EncodageTexte::Ansi));
    const QString attendu = DossierCAO.QV_RepSch + QStringLiteral("Schéma 2.czd");
    ASSERT_TRUE(EcrireLignes(attendu, {QStringLiteral(".tran 1u 1m")}, EncodageTexte::Ansi));
    // A name without a folder stands for a document never saved; its command file resolves under
    // QV_RepSch.
    sch.FileName = QStringLiteral("Schéma 2");
    OptionCAO.Cir.UseCZD = true;
    TModeleDlg132 m(sch, 0);
    TDlg132 d(m, Sauver(), nullptr, dossier.Chemin(QStringLiteral("dlg.ini")));
    EXPECT_EQ(m.FichierCZD, attendu);
    EXPECT_EQ(d.RE->toPlainText(), QStringLiteral(".tran 1u 1m"));
    d.RE->setPlainText(QStringLiteral(".ac dec 10 1 1k"));
    d.SB11->click();
    EXPECT_EQ(LireOctets(attendu), EncodeWindows1252(QStringLiteral(".ac dec 10 1 1k\r\n")));
    // The decoy in the current folder keeps its bytes.
    EXPECT_EQ(LireOctets(courant.Chemin(QStringLiteral("Schéma 2.czd"))), QByteArray(".op\r\n"));
    d.reject();
    QDir::setCurrent(dossierAvant);
    // Restores the working folder and the documents folder that the test changed.
    DossierCAO.QV_RepSch = repSch;
}

// --- Stimulus editor -------------------------------------------------------------

class EditeurStimuli : public DialoguesAnalyse {
protected:
    // A voltage stimulus source named V1, added to the one-sheet document by SetUp.
    TSymbole* source = nullptr;
    void SetUp() override
    {
        Feuilles(1);
        source = new TSymbole;
        source->Champ[1].Text = QStringLiteral("V1");
        source->Divers.Special = sStimuliV;
        sch.ListS.Add(source);
    }
    // Clicking the radio button of a kind switches the editor to that stimulus kind.
    static void Choisir(TDlg136& d, TGenreStimuli g) { d.RBA[g]->click(); }
};

TEST_F(EditeurStimuli, PwlRowLimits)
{
    TModeleDlg136 m(*source, sch.FileName);
    TDlg136 d(m, Sauver());
    EXPECT_TRUE(d.RBA[gsDC]->isChecked());
    // In DC mode the add-row button and the time grid are disabled.
    EXPECT_FALSE(d.B1->isEnabled());
    EXPECT_FALSE(d.STat->isEnabled());
    Choisir(d, gsPWL);
    EXPECT_TRUE(d.B1->isEnabled());
    // PWL starts with a header row and ten pairs; Cells takes the column first, then the row.
    EXPECT_EQ(d.STat->RowCount(), 11);
    EXPECT_EQ(d.STat->Cells(1, 0), QStringLiteral("Temps"));
    EXPECT_EQ(d.STat->Cells(0, 3), QStringLiteral("Couple [t,v] 3"));
    EXPECT_EQ(d.LPWL->text(), QStringLiteral("[ 10 )"));
    for (int i = 0; i < 60; ++i)
        d.B1->click();
    // Sixty clicks stop at 50 rows: a header and 49 pairs.
    EXPECT_EQ(d.STat->RowCount(), 50) << "49 pairs at most";
    EXPECT_EQ(d.STat->Cells(0, 49), QStringLiteral("49"));
    EXPECT_EQ(d.LPWL->text(), QStringLiteral("[ 49 )"));
    d.B3->click();
    // B3 cuts the grid to two pairs, and B2 never removes below two.
    EXPECT_EQ(d.STat->RowCount(), 3);
    d.B2->click();
    EXPECT_EQ(d.STat->RowCount(), 3) << "two pairs stay";
    d.B1->click();
    d.B2->click();
    EXPECT_EQ(d.STat->RowCount(), 3);
    EXPECT_EQ(m.St.PWL.NbPoint, 2);
}

// The DC entry's tip gives as initial value the source's own value.
TEST_F(EditeurStimuli, DcTipGivesTheSourcesValue)
{
    TStimuli st;
    st.DC = 12;
    // Stores DC 12 in the symbol through the same writer that the dialog reads from.
    EcrireStimuliDansSymbole(*source, st);
    TModeleDlg136 m(*source, sch.FileName);
    TDlg136 d(m, Sauver());
    ASSERT_EQ(d.SNDC->E->text(), QStringLiteral("12"));
    const QString bulle = d.SNDC->E->Hint();
    EXPECT_TRUE(bulle.contains(QStringLiteral("Valeur initiale: 12\r"))) << bulle.toStdString();
    // The tip shows the stored value as the initial value, alongside the default.
    EXPECT_TRUE(bulle.contains(QStringLiteral("Valeur par défaut: 5"))) << bulle.toStdString();
}

TEST_F(EditeurStimuli, GridErrorsAreDrawnAndRefuseOk)
{
    TModeleDlg136 m(*source, sch.FileName);
    TDlg136 d(m, Sauver());
    Choisir(d, gsSIN);
    EXPECT_EQ(d.STat->Cells(0, 3), QStringLiteral("FREQ:Fréquence"));
    // Row 3 of the SIN grid is the frequency, with default 1000.
    EXPECT_EQ(d.STat->Cells(2, 3), QStringLiteral("1000"));
    // A value that is not a number makes Button1's redraw report a conversion error, and OK shows
    // that error.
    d.STat->SetCells(2, 3, QStringLiteral("abc"));
    d.Button1->click();
    EXPECT_EQ(d.Im->Trace().Erreur, esConversion);
    d.accept();
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_EQ(sink.messages.last().texte, QStringLiteral("Erreur de conversion"));

    Choisir(d, gsPULSE);
    // PW 0 and a period of 1e-7 make the pulse times overrun the period.
    d.STat->SetCells(2, 6, QStringLiteral("0"));
    d.STat->SetCells(2, 3, QStringLiteral("1e-7"));
    d.Button1->click();
    EXPECT_EQ(d.Im->Trace().Erreur, esPERPetite) << "PW 0 and TD + TR + PW + TF >= PER";
    // The picture shows the message in red.
    QImage image(d.Im->size(), QImage::Format_RGB32);
    QPainter p(&image);
    DessinerTrace(p, d.Im->Trace());
    p.end();
    int rouges = 0;
    // Counts pure red pixels in the band where the trace draws its error text.
    for (int y = 45; y < 75; ++y)
        for (int x = 55; x < 250; ++x)
            rouges += image.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_GT(rouges, 50);

    Choisir(d, gsDC);
    // A negative AC amplitude leaves the time error at 0 but sets the AC error, which OK reports
    // on its own.
    d.STaf->SetCells(1, 1, QStringLiteral("-1"));
    d.Button1->click();
    EXPECT_EQ(d.Im->Trace().Erreur, 0);
    EXPECT_EQ(d.Im->Trace().ErreurAC, esAmplitudeAC);
    sink.messages.clear();
    d.accept();
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Amplitude doit être positive ou nulle"));
    // The refused OK writes no parameter to the symbol.
    EXPECT_TRUE(source->LWi().IsVide()) << "a refused OK leaves the symbol alone";
    EXPECT_EQ(marques, 0);
}

TEST_F(EditeurStimuli, UnitsFollowTheSourceTypeNotTheValues)
{
    TModeleDlg136 m(*source, sch.FileName);
    TDlg136 d(m, Sauver());
    Choisir(d, gsEXP);
    // A typed value is not checked when the kind of source changes; only the unit column follows.
    d.STat->SetCells(2, 1, QStringLiteral("xyz"));
    EXPECT_EQ(d.STat->Cells(1, 1), QStringLiteral("V"));
    // RBT2 makes a current source, so the value units turn from V to A while time stays in s.
    d.RBT2->click();
    EXPECT_EQ(d.STat->Cells(1, 1), QStringLiteral("A"));
    EXPECT_EQ(d.STat->Cells(1, 3), QStringLiteral("s"));
    EXPECT_EQ(d.STat->Cells(2, 1), QStringLiteral("xyz"));
    EXPECT_EQ(d.SNDC->Texte2(), QStringLiteral("A"));
}

// The red rows of the plot as shown on screen, at a column right of the axis.
static std::vector<int> LignesRouges(TImageStimuli& AImage)
{
    // Samples the widget as painted, in one column 20 pixels from its right edge, and lists the
    // rows whose pixel is exactly red.
    const QImage image = AImage.grab().toImage();
    std::vector<int> r;
    const int x = image.width() - 20;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y) == QColor(Qt::red))
            r.push_back(y);
    return r;
}

TEST_F(EditeurStimuli, ShownPlotFollowsThePictureSize)
{
    TModeleDlg136 m(*source, sch.FileName);
    TDlg136 d(m, Sauver());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // A positive DC level lies 50 pixels above the time axis, at half height.
    for (const QSize& taille : {d.size(), d.size() + QSize(300, 240), d.size()}) {
        d.resize(taille);
        QCoreApplication::processEvents();
        const int milieu = d.Im->height() / 2;
        const std::vector<int> rouges = LignesRouges(*d.Im);
        ASSERT_FALSE(rouges.empty()) << taille.width() << "x" << taille.height();
        EXPECT_LE(std::abs(rouges.front() - (milieu - 50)), 1) << taille.width() << "x" << taille.height();
        // The level line must span at most three rows.
        EXPECT_LE(rouges.back() - rouges.front(), 2) << "one line 2 pixels wide";
        EXPECT_EQ(d.Im->Trace().Taille, d.Im->size());
    }
}

TEST_F(EditeurStimuli, DcLevelsAndScale)
{
    TStimuli s;
    const QSize taille(450, 300);
    // On a 450 by 300 picture the axis lies at y 150: DC 3 is drawn 50 pixels above it and DC -2
    // 50 pixels below.
    for (const auto& [v, y] : std::vector<std::pair<double, double>>{{0, 150}, {3, 100}, {-2, 200}}) {
        s.DC = v;
        const TTraceStimuli t = CalculerTrace(s, 0, 0, taille);
        ASSERT_EQ(t.Courbe.size(), 2);
        EXPECT_DOUBLE_EQ(t.Courbe[0].y(), y) << v;
        EXPECT_DOUBLE_EQ(t.Courbe[0].x(), XAxeValeurs);
    }
    // PULSE from 0.5 to 2: M = 2, 2 × 1.2 spans half the height.
    s.Genre = gsPULSE;
    const TTraceStimuli t = CalculerTrace(s, 0, 0, taille);
    ASSERT_EQ(t.Courbe.size(), 6);
    EXPECT_DOUBLE_EQ(t.Courbe.last().x(), 450);
    // Worked value: 150 minus 2 × 150 / 2.4, that is 150 minus 125, gives y 25.
    EXPECT_NEAR(t.Courbe[2].y(), 150 - 2 * 150 / 2.4, 1e-9);
    ASSERT_EQ(t.Reperes.size(), 4u);
    // A PWL whose last time is 0 draws without dividing by it.
    s.Genre = gsPWL;
    s.PWL.NbPoint = 2;
    s.PWL.Couple[0] = {0, 1};
    s.PWL.Couple[1] = {0, 2};
    const TTraceStimuli z = CalculerTrace(s, 0, 0, taille);
    for (const QPointF& p : z.Courbe)
        EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
}

TEST_F(EditeurStimuli, OkStoresTheStimulusAndReopensWithIt)
{
    {
        TModeleDlg136 m(*source, sch.FileName);
        TDlg136 d(m, Sauver());
        Choisir(d, gsSIN);
        // A decimal comma is accepted and stored as a point.
        d.STat->SetCells(2, 2, QStringLiteral("2,5"));
        d.STaf->SetCells(1, 1, QStringLiteral("1"));
        d.accept();
        ASSERT_EQ(d.result(), QDialog::Accepted);
    }
    // The stored line holds the SIN arguments, then the AC amplitude 1 and phase 0.
    EXPECT_EQ(source->ParamZendral(), QStringLiteral("sin(0 2.5 1000 0 0) ac 1 0"));
    EXPECT_EQ(annuler.TexteAnnuler(), QStringLiteral("Annuler: ") + LegendeDlg136);
    EXPECT_EQ(marques, 1);
    TModeleDlg136 m(*source, sch.FileName);
    TDlg136 d(m, Sauver());
    EXPECT_TRUE(d.RBA[gsSIN]->isChecked());
    EXPECT_EQ(d.STat->Cells(2, 2), QStringLiteral("2.5"));
    EXPECT_EQ(d.STaf->Cells(1, 1), QStringLiteral("1"));
    d.reject();
    // Reject after reopening keeps the stored line.
    EXPECT_EQ(source->ParamZendral(), QStringLiteral("sin(0 2.5 1000 0 0) ac 1 0"));
}

// The stimulus the symbol holds, typed by hand as SPICE reads it: every value
// the editor shows comes from it, and OK pressed without a change keeps them
// all, the small-signal amplitude that the document's .ac analysis needs
// included.
TEST_F(EditeurStimuli, OpensWithTheStoredValuesAndOkKeepsThem)
{
    struct Cas {
        const char* stocke;
        TGenreStimuli genre;
        QList<QPair<QPoint, const char*>> cellules; // grid, then the AC grid (column, row)
        const char* dc;
        const char* apresOk;
    };
    // Each case: the stored text, the kind it opens as, expected AC-grid cells, the DC edit text
    // if any, and the line after OK.
    const QList<Cas> cas = {
        {"dc 0 ac 1", gsDC, {{{1, 1}, "1"}, {{2, 1}, "0"}}, "0", "dc 0 ac 1 0"},
        {"5 ac 2 90", gsDC, {{{1, 1}, "2"}, {{1, 2}, "90"}}, "5", "dc 5 ac 2 90"},
        {"sin(0 2 1k 0 0) ac 1 distof1 0.5 45", gsSIN, {{{1, 1}, "1"}, {{2, 1}, "0.5"}, {{2, 2}, "45"}}, nullptr,
         "sin(0 2 1000 0 0) ac 1 0 distof1 0.5 45"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.stocke);
        // The source is reused across cases, so its parameters are cleared before each stored text
        // is added.
        source->Rares().LWi.FreeObjetPointe();
        source->ChaineZendral = ParamStimuli;
        source->Rares().LWi.AddPossede(
            std::make_unique<TZendral>(ParamStimuli, QStringLiteral("Stimuli"), QString::fromUtf8(c.stocke)));
        TModeleDlg136 m(*source, sch.FileName);
        TDlg136 d(m, Sauver());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_TRUE(d.RBA[c.genre]->isChecked());
        for (const auto& [cellule, texte] : c.cellules)
            EXPECT_EQ(d.STaf->Cells(cellule.x(), cellule.y()), QString::fromUtf8(texte))
                << cellule.x() << "," << cellule.y();
        if (c.dc) {
            EXPECT_EQ(d.SNDC->E->text(), QString::fromUtf8(c.dc));
        }
        auto* boutons = d.findChild<QDialogButtonBox*>();
        ASSERT_NE(boutons, nullptr);
        QTest::mouseClick(boutons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // OK without a change writes the normalised line: "dc" added, a phase 0 added after the AC
        // amplitude, 1k written as 1000, distof1 kept.
        EXPECT_EQ(source->ParamZendral(), QString::fromUtf8(c.apresOk));
    }
}

// A source whose small-signal amplitude sits in a "%ac" parameter of its
// own: the editor shows it, and OK through the button keeps it in the line.
TEST_F(EditeurStimuli, AcAmplitudeOfItsOwnParameterIsShownAndKeptByOk)
{
    struct Cas {
        const char* modele;
        QList<QPair<const char*, const char*>> parametres;
        const char* amplitude;
        const char* apresOk;
    };
    // The AC amplitude lives in a separate "%ac" parameter, either next to "%dc" or next to a
    // whole "%STIMULI" value.
    const QList<Cas> cas = {
        {"dc %dc ac %ac", {{"%dc", "5"}, {"%ac", "1"}}, "1", "dc 5 ac 1 0"},
        {"%STIMULI ac %ac", {{"%STIMULI", "dc 5"}, {"%ac", "2"}}, "2", "dc 5 ac 2 0"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.modele);
        source->Rares().LWi.FreeObjetPointe();
        source->ChaineZendral = QString::fromUtf8(c.modele);
        for (const auto& [chaine, valeur] : c.parametres)
            source->Rares().LWi.AddPossede(
                std::make_unique<TZendral>(QString::fromUtf8(chaine), QString(), QString::fromUtf8(valeur)));
        TModeleDlg136 m(*source, sch.FileName);
        TDlg136 d(m, Sauver());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_TRUE(d.RBA[gsDC]->isChecked());
        EXPECT_EQ(d.SNDC->E->text(), QStringLiteral("5"));
        EXPECT_EQ(d.STaf->Cells(1, 1), QString::fromUtf8(c.amplitude));
        QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // OK folds both parameters into one line with the amplitude and a phase 0.
        EXPECT_EQ(source->ParamZendral(), QString::fromUtf8(c.apresOk));
    }
}

TEST_F(EditeurStimuli, SaveButtonsWriteTheirGridToAWorkbookNamedAfterTheDocument)
{
    sch.FileName = dossier.Chemin(QStringLiteral("carte.sch"));
    const QString stocke = source->ParamZendral();
    TModeleDlg136 m(*source, sch.FileName);
    TDlg136 d(m, Sauver());
    Choisir(d, gsSIN);
    d.STat->SetCells(2, 2, QStringLiteral("2.5"));
    d.STaf->SetCells(1, 1, QStringLiteral("1"));
    // The file chooser is replaced so that the proposed name is recorded and the chosen path comes
    // from cible; it is restored after both clicks.
    const TDemanderFichierExport avant = DemanderFichierExport;
    QStringList proposes;
    QString cible;
    DemanderFichierExport = [&](QWidget*, const QString& p) {
        proposes << p;
        return cible;
    };
    ASSERT_TRUE(d.SBXLS->isEnabled());
    ASSERT_TRUE(d.SpeedButton1->isEnabled());
    cible = dossier.Chemin(QStringLiteral("temporel.xlsx"));
    d.SBXLS->click();
    cible = dossier.Chemin(QStringLiteral("frequentiel.xlsx"));
    d.SpeedButton1->click();
    DemanderFichierExport = avant;

    // Both buttons propose the workbook named after the document, carte.xlsx.
    EXPECT_EQ(proposes, QStringList(2, dossier.Chemin(QStringLiteral("carte.xlsx"))));
    EXPECT_TRUE(sink.messages.isEmpty());
    const QString temporel = dossier.Chemin(QStringLiteral("temporel.xlsx"));
    ASSERT_TRUE(QFileInfo::exists(temporel));
    // An xlsx file is a zip archive, so it starts with "PK".
    EXPECT_TRUE(LireOctets(temporel).startsWith("PK"));
    const auto lt = LignesClasseur(temporel);
    // One workbook row for each time-grid row, with the header first.
    ASSERT_EQ(lt.size(), d.STat->RowCount());
    ASSERT_EQ(lt[0].size(), 3);
    EXPECT_EQ(lt[0][0].valeur, QStringLiteral("Paramètre"));
    EXPECT_EQ(lt[0][2].valeur, QStringLiteral("Valeur"));
    ASSERT_EQ(lt[2].size(), 3);
    // The amplitude cell is stored as a number, not as text.
    EXPECT_FALSE(lt[2][2].texte) << "the amplitude is a number";
    EXPECT_EQ(lt[2][2].valeur, QStringLiteral("2.5"));

    const auto lf = LignesClasseur(dossier.Chemin(QStringLiteral("frequentiel.xlsx")));
    ASSERT_EQ(lf.size(), 3);
    ASSERT_EQ(lf[0].size(), 3);
    EXPECT_EQ(lf[0][0].valeur, QStringLiteral("AC"));
    ASSERT_GE(lf[1].size(), 2);
    EXPECT_EQ(lf[1][0].valeur, QStringLiteral("Amplitude"));
    EXPECT_EQ(lf[1][1].valeur, QStringLiteral("1"));
    EXPECT_FALSE(lf[1][1].texte);
    // Export writes files only: the symbol's line stays as before, and the document is not marked.
    EXPECT_EQ(source->ParamZendral(), stocke) << "exporting stores nothing";
    EXPECT_EQ(marques, 0);
}

} // namespace
