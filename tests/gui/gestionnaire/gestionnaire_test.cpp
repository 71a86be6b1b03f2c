// Windows under openbox, acted on with real pointer and key events: a long
// export keeps its dialog from the user, and the keyboard goes back to the
// main window when a dialog it opened closes.

#include "affichagereel.h"

#include "core/foundation/options.h"
#include "gui/controls/attente.h"
#include "gui/dialogs/symbols/symbolplacementdialog.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/impressionfixture.h"
#include "gui/shell/mdi.h"
#include "support/fenetresdocument.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

#define EXIGER_AFFICHAGE()                                                                                             \
    if (!AffichagePret())                                                                                              \
    GTEST_SKIP() << RaisonSansAffichage().toStdString()

// Lets the events of the server in for a while, as the work's own steps do.
void Laisser(int AMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < AMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The export of many sheets from the print dialog, modal as the program runs
// it: a real click on "Générer", Escape and a click on "Fermer" while it runs
// start nothing and close nothing; it ends once, with its file whole.
TEST(SousGestionnaire, AnExportKeepsItsDialogFromTheUser)
{
    EXIGER_AFFICHAGE();
    InitOption(OptionCAO);
    TSchema sch;
    AjouterFeuilles(sch, 4);
    ImprimanteFactice imprimante;
    RecordingSink messages;
    const TempDir dir;
    const QString pdf = dir.Chemin(QStringLiteral("long.pdf"));
    const TChoisirFichier choisirAvant = ChoisirFichierImpression;
    int choix = 0;
    ChoisirFichierImpression = [&](QWidget*, const QString&, const QString&, const QString&) {
        ++choix;
        return pdf;
    };
    const int delaiAvant = TAttente::DelaiMs;
    TAttente::DelaiMs = 0;
    bool pendant = false;
    bool ouvertPendant = false;
    {
        TDlg114 dlg(sch, false, nullptr, &imprimante);
        dlg.setModal(true);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        // The "PDF" page, where "Générer" is.
        dlg.Pages->SelectionnerTabSheet(4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.BtnPDF->isVisible(); }));
        auto* fermer = dlg.findChild<QPushButton*>(QStringLiteral("BtnFermer"));
        ASSERT_NE(fermer, nullptr);
        QTimer::singleShot(0, &dlg, [&] {
            pendant = TAttente::TravailEnCours();
            CliquerAuMilieu(dlg.BtnPDF);
            Laisser(200);
            Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            Laisser(200);
            CliquerAuMilieu(fermer);
            Laisser(300);
            ouvertPendant = dlg.isVisible();
        });
        messages.messages.clear();
        QTest::mouseClick(dlg.BtnPDF, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());
        // The user's own again once the export is over.
        CliquerAuMilieu(fermer);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg.isVisible(); }, 5000));
    }
    TAttente::DelaiMs = delaiAvant;
    ChoisirFichierImpression = choisirAvant;
    EXPECT_TRUE(pendant);
    EXPECT_TRUE(ouvertPendant);
    EXPECT_EQ(choix, 1);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].texte, QStringLiteral("Le fichier PDF a été créé:\r") + pdf);
    const QString info = Poppler(QStringLiteral("pdfinfo"), {pdf});
    if (info.isNull())
        GTEST_SKIP() << "pdfinfo is not installed: the file is not read back";
    EXPECT_EQ(ValeurPdfInfo(info, QStringLiteral("Pages:\\s+(\\d+)")), 1) << info.toStdString();
}

// The symbol placement dialog closed by OK, "Fermer" or Escape gives the
// keyboard back to the main window and to the sheet the user works on:
// the window manager names the main window active, and the keys go where
// they went before the dialog opened.
TEST(SousGestionnaire, ClosingTheSymbolDialogGivesTheKeyboardBack)
{
    EXIGER_AFFICHAGE();
    InitOption(OptionCAO);
    OptionCAO.Bak.Creer = false;
    OptionCAO.AfficherApercuMDI = false;
    RecordingSink sink;
    auto mdi = std::make_unique<TMDI>(true);
    mdi->resize(1000, 700);
    mdi->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    ASSERT_TRUE(QTest::qWaitFor([] { return Dlg100 != nullptr; }));
    mdi->MenuFichierNouveauVierge();
    TChild* child = Enfant(mdi->FenetreActive());
    ASSERT_NE(child, nullptr);
    const auto mainActive = [&] { return FenetreActiveX() == static_cast<unsigned long>(mdi->winId()); };
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(mdi->winId())});
    ASSERT_TRUE(QTest::qWaitFor(mainActive, 5000));

    for (const char* fin : {"Escape", "Fermer", "OK"}) {
        SCOPED_TRACE(fin);
        QWidget* avant = QApplication::focusWidget();
        ASSERT_NE(avant, nullptr);
        mdi->Action(QStringLiteral("dxBB300"))->trigger();
        ASSERT_TRUE(QTest::qWaitFor([] { return Dlg100 && Dlg100->isVisible() && Dlg100->isActiveWindow(); }, 5000));
        if (fin == std::string("Escape"))
            Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        else
            for (QPushButton* b : Dlg100->findChildren<QPushButton*>())
                if (b->text() == QLatin1String(fin) && b->isVisible()) {
                    CliquerAuMilieu(b);
                    break;
                }
        EXPECT_TRUE(QTest::qWaitFor([] { return !Dlg100->isVisible(); }, 5000));
        EXPECT_TRUE(QTest::qWaitFor(mainActive, 5000)) << FenetreActiveX();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == mdi.get(); }, 5000))
            << QApplication::activeWindow();
        EXPECT_EQ(QApplication::focusWidget(), avant);
        // The tool ends on Escape typed to the program, not to a window
        // no longer there.
        Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        Laisser(200);
    }
    for (TChild* c : Enfants(mdi->Fenetres()))
        c->Doc().Dirty = false;
}

} // namespace
