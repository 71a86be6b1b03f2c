// Windows that open on a screen of 1,024 × 768 pixels beside a maximised main
// window, framed by a real window manager, with names of 250 characters: each
// lies wholly in the screen's work area, its title bar and borders included.
// The program can only guess a window's frame before the window manager has
// drawn it, and that guess is no frame at all when the only other window is
// maximised: a window as tall or as wide as the screen then had its buttons
// or its borders off the screen.

#include "ecranreel.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/envoimail.h"
#include "core/foundation/options.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/platform/messages.h"
#include "gui/dialogs/analysis/rulechecksettingsdialog.h"
#include "gui/dialogs/sheets/nouveaufolio.h"
#include "gui/dialogs/symbols/symbolsearchdialog.h"
#include "gui/platform/messageboxes.h"
#include "gui/shell/dlgenvoimail.h"
#include "support/tempdir.h"

#include "../controls/boitemodale.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QString NomLong(const QString& ATheme)
{
    QString n = ATheme + QLatin1Char('_');
    while (n.size() < 250)
        n += QStringLiteral("nom_tres_long_");
    return n.left(250);
}

// The frame, once the window manager has put one around the window and the
// program has placed it again (a title bar is always there).
// The program's placing goes through the window manager and back, which a
// busy machine slows: the frame is looked at until it lies on the screen or
// five seconds have passed, then once more after the moves have settled.
QRect CadreFinal(QWidget* AFenetre)
{
    for (int i = 0; i < 300 && AFenetre->frameGeometry() == AFenetre->geometry(); ++i)
        QTest::qWait(10);
    const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
    for (int i = 0; i < 50 && !zone.contains(AFenetre->frameGeometry()); ++i)
        QTest::qWait(100);
    QTest::qWait(300);
    return AFenetre->frameGeometry();
}

class CadresReels : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<QMainWindow> principale;

    void SetUp() override
    {
        if (!EcranReelAbsent().isEmpty())
            GTEST_SKIP() << EcranReelAbsent().toStdString();
        InitOption(OptionCAO);
        principale = std::make_unique<QMainWindow>();
        principale->setWindowTitle(NomLong(QStringLiteral("document")));
        principale->showMaximized();
        // The first window of the display waits for the window manager.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(principale.get(), 30000));
        QTest::qWait(300);
    }

    static QRect Zone() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(CadresReels, DialogsLieWhollyOnTheScreenFrameIncluded)
{
    ASSERT_EQ(Zone().size(), QSize(1024, 768)) << "the test's own screen";
    // A document, its sheet and the library and netlist folders under names of
    // 250 characters.
    const TOptionDossier dossiersAvant = DossierCAO;
    const QString bibliotheque = dir.Chemin(NomLong(QStringLiteral("symboles"))) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(bibliotheque + NomLong(QStringLiteral("sous_dossier"))));
    DossierCAO.QV_RepSym1 = bibliotheque;
    DossierCAO.PN_RepNet = dir.Chemin(NomLong(QStringLiteral("netlists"))) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(DossierCAO.PN_RepNet));
    TSchema sch;
    sch.ListFo.Add(new TFolio);
    sch.ListFo.Folio(0)->Nom = NomLong(QStringLiteral("feuille"));
    sch.FileName = dir.Chemin(NomLong(QStringLiteral("document")).left(240) + QStringLiteral(".qv5"));
    TModeleNouveauFolio feuille(sch, false, dir.Dossier() + QLatin1Char('/'));
    TModeleDlg116 vre(sch, 0);
    const TSauverEtape sauver = [](const QString&) { return std::unique_ptr<TEtapeEdition>(); };
    struct Cas {
        const char* nom;
        std::function<std::unique_ptr<QWidget>()> ouvrir;
    };
    const Cas cas[] = {
        {"Nouvelle feuille",
         [&] { return std::make_unique<TDlgNouveauFolio>(feuille, sauver, principale.get()); }},
        {"Envoyer le fichier par mail",
         [&] {
             OptionEnvoiMail.aPJ = dir.Chemin(NomLong(QStringLiteral("archive")).left(240) + QStringLiteral(".zip"));
             return std::make_unique<TDlgEnvoiMail>(principale.get());
         }},
        {"Paramètres VRE & Transfert", [&] { return std::make_unique<TDlg116>(vre, sauver, principale.get()); }},
        {"Chercher un symbole",
         [&] { return std::make_unique<TDlg135>(principale.get(), dir.Chemin(QStringLiteral("dialogues.ini"))); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::unique_ptr<QWidget> fenetre = c.ouvrir();
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get(), 30000));
        const QRect cadre = CadreFinal(fenetre.get());
        EXPECT_NE(cadre, fenetre->geometry()) << "no frame came";
        EXPECT_TRUE(Zone().contains(cadre)) << cadre.x() << "," << cadre.y() << " " << cadre.width() << " x "
                                            << cadre.height();
    }
    DossierCAO = dossiersAvant;
}

// The error box of a file that could not be written, whose path holds a name
// of 250 characters that no line break can split.
TEST_F(CadresReels, AMessageOfALongPathLiesWhollyOnTheScreen)
{
    QRect cadre;
    bool vue = false;
    QuandModale([&](QWidget* boite) {
        cadre = CadreFinal(boite);
        vue = cadre != boite->geometry();
        QTest::keyClick(boite, Qt::Key_Return);
    });
    BoiteMessage(principale.get(),
                 QStringLiteral("Impossible d'écrire le fichier:\r") + dir.Chemin(NomLong(QStringLiteral("d"))) +
                     QStringLiteral(".bak\rnom de fichier trop long (erreur système 36)"),
                 mtError, mbOK);
    ASSERT_TRUE(vue) << "no frame came";
    EXPECT_TRUE(Zone().contains(cadre)) << cadre.x() << "," << cadre.y() << " " << cadre.width() << " x "
                                        << cadre.height();
}

} // namespace
