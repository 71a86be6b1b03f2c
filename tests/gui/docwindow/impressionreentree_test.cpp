// The print dialog while its export runs: it waits for the export to end.

#include "gui/controls/attente.h"
#include "impressionfixture.h"

namespace {

// During an export nothing on its dialog acts: a second "Générer" would
// open a file dialog and run a second export inside the first, which then
// reports its whole file as failed; Escape and "Fermer" would close the
// dialog under it. The export ends once, reported as a success, its file
// whole.
TEST_F(DialogueImpression, NothingOnTheDialogActsWhileItsExportRuns)
{
    const TempDir dir;
    const QString pdf = dir.Chemin(QStringLiteral("long.pdf"));
    const TChoisirFichier choisirAvant = ChoisirFichierImpression;
    const int delaiAvant = TAttente::DelaiMs;
    const int intervalleAvant = TAttente::IntervalleMs;
    int choix = 0;
    ChoisirFichierImpression = [&](QWidget*, const QString&, const QString&, const QString&) {
        ++choix;
        return pdf;
    };
    // The form at once and the message loop at every step: the user's
    // clicks reach the program between two steps of the export.
    TAttente::DelaiMs = 0;
    TAttente::IntervalleMs = 0;
    {
        TDlg114 dlg(sch, false, nullptr, &imprimante);
        // Modal, as the program runs it.
        dlg.setModal(true);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        auto* fermer = dlg.findChild<QPushButton*>(QStringLiteral("BtnFermer"));
        ASSERT_NE(fermer, nullptr);
        bool pendant = false;
        QTimer::singleShot(0, &dlg, [&] {
            pendant = TAttente::TravailEnCours();
            QTest::mouseClick(dlg.BtnPDF, Qt::LeftButton);
            QTest::mouseClick(dlg.BtnPrint, Qt::LeftButton);
            QTest::keyClick(&dlg, Qt::Key_Escape);
            QTest::mouseClick(fermer, Qt::LeftButton);
        });
        messages.messages.clear();
        QTest::mouseClick(dlg.BtnPDF, Qt::LeftButton);
        EXPECT_TRUE(pendant);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(imprimante.travaux.isEmpty());
    }
    TAttente::DelaiMs = delaiAvant;
    TAttente::IntervalleMs = intervalleAvant;
    ChoisirFichierImpression = choisirAvant;

    EXPECT_EQ(choix, 1);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].type, mtInformation);
    EXPECT_EQ(messages.messages[0].texte, QStringLiteral("Le fichier PDF a été créé:\r") + pdf);
    const QString info = Poppler(QStringLiteral("pdfinfo"), {pdf});
    if (info.isNull())
        GTEST_SKIP() << "pdfinfo is not installed: the file is not read back";
    EXPECT_GE(ValeurPdfInfo(info, QStringLiteral("Pages:\\s+(\\d+)")), 1) << info.toStdString();
}

} // namespace
