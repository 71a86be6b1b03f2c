/*
 * Tests the program's message boxes: BoiteMessage with its title, buttons and result for each
 * message type, the width kept for the title, the two boxes with a check box, and the sink that
 * InstallerBoitesMessage puts in place so code without a window can show them. Each box is modal,
 * so a test first hands QuandModale the action to run on the next modal window. That action reads
 * what the box shows and closes it by a click or Escape; the test then opens the box and checks
 * the return value. Tests that change the sink or the display name save the previous value and
 * restore it at the end.
 */
#include "gui/platform/messageboxes.h"

#include "gui/platform/bornesecran.h"

#include "boitemodale.h"
#include "support/textescoupes.h"

#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iterator>

namespace {

// One BoiteMessage case: the type and buttons asked for, the title and sorted captions expected,
// the caption to click, and the result that click should return.
struct CasBoite {
    TTypeMessage type;
    TBoutonsMessage boutons;
    const char* titre;
    QStringList textesBoutons;
    const char* clic; // button caption, or nullptr for Escape
    int resultat;
};

// Sorted, so the comparison does not depend on the order in which the box lays out its buttons.
QStringList TextesBoutons(QMessageBox* boite)
{
    QStringList textes;
    for (QAbstractButton* b : boite->buttons())
        textes << b->text();
    textes.sort();
    return textes;
}

} // namespace

TEST(BoiteMessage, CaptionsButtonsAndResultsByKind)
{
    // Escape gives mrOk on an OK box, mrNo on a Yes/No box and mrCancel when Cancel is offered.
    // The ampersands in the captions mark keyboard shortcuts.
    const QList<CasBoite> cas = {
        {mtWarning, mbOK, "Avertissement", {"OK"}, "OK", mrOk},
        {mtError, mbOK, "Erreur", {"OK"}, "OK", mrOk},
        {mtInformation, mbOK, "Informations", {"OK"}, nullptr, mrOk},
        {mtConfirmation, mbYesNo, "Confirmer", {"&Non", "&Oui"}, "&Oui", mrYes},
        {mtConfirmation, mbYesNo, "Confirmer", {"&Non", "&Oui"}, "&Non", mrNo},
        {mtConfirmation, mbYesNo, "Confirmer", {"&Non", "&Oui"}, nullptr, mrNo},
        {mtWarning, mbYesNo, "Avertissement", {"&Non", "&Oui"}, "&Oui", mrYes},
        {mtConfirmation, mbYesNoCancel, "Confirmer", {"&Non", "&Oui", "Annuler"}, "Annuler", mrCancel},
        {mtConfirmation, mbYesNoCancel, "Confirmer", {"&Non", "&Oui", "Annuler"}, nullptr, mrCancel},
        {mtConfirmation, mbYesNoCancel, "Confirmer", {"&Non", "&Oui", "Annuler"}, "&Non", mrNo},
    };
    for (const CasBoite& c : cas) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.titre).arg(c.clic ? c.clic : "Echap").toStdString());
        QString titre;
        QStringList boutons;
        QString texte;
        QuandModale([&](QWidget* fenetre) {
            auto* boite = qobject_cast<QMessageBox*>(fenetre);
            ASSERT_NE(boite, nullptr);
            titre = boite->windowTitle();
            boutons = TextesBoutons(boite);
            texte = boite->text();
            if (c.clic)
                QTest::mouseClick(BoutonNomme<QAbstractButton>(boite, QString::fromUtf8(c.clic)), Qt::LeftButton);
            else
                QTest::keyClick(boite, Qt::Key_Escape);
        });
        // A carriage return in the message becomes a line feed in the box's text.
        EXPECT_EQ(BoiteMessage(nullptr, QStringLiteral("Ligne 1\rLigne 2"), c.type, c.boutons), c.resultat);
        EXPECT_EQ(titre, QString::fromUtf8(c.titre));
        EXPECT_EQ(boutons, c.textesBoutons);
        EXPECT_EQ(texte, QStringLiteral("Ligne 1\nLigne 2"));
    }
}

// The window manager writes the program's name after each title, in a bold
// face beside the window's buttons: a box with a short text is held wide
// enough for all of it, whatever kind of box it is.
TEST(BoiteMessage, ShortMessagesLeaveRoomForTheWholeTitle)
{
    const QString avant = QGuiApplication::applicationDisplayName();
    // The display name is what the window manager appends to each title. It is set to a fixed
    // value for the width check and restored at the end.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("QORVELA"));
    struct Cas {
        const char* nom;
        std::function<void()> ouvrir;
    };
    const Cas cas[] = {
        {"Avertissement", [] { BoiteMessage(nullptr, QStringLiteral("Non."), mtWarning, mbOK); }},
        {"Erreur", [] { BoiteMessage(nullptr, QStringLiteral("Non."), mtError, mbOK); }},
        {"Informations", [] { BoiteMessage(nullptr, QStringLiteral("Oui."), mtInformation, mbOK); }},
        {"Confirmer", [] { BoiteMessage(nullptr, QStringLiteral("Oui ?"), mtConfirmation, mbYesNo); }},
        {"CB_OK Avertissement",
         [] {
             int resultat = 0;
             AfficherMessageCB_OK(nullptr, QStringLiteral("Non."), 0, resultat, 4, mtWarning);
         }},
        {"CB_YesNo",
         [] {
             bool coche = false;
             AfficherMessageCB_YesNo(nullptr, QStringLiteral("Oui ?"), QString(), coche);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        int largeur = 0;
        int voulu = 0;
        QString titre;
        QuandModale([&](QWidget* boite) {
            largeur = boite->width();
            titre = boite->windowTitle();
            // LargeurPourTitre gives the width the whole title needs. The box must be at least
            // that wide, but no wider than the screen's available width.
            voulu = LargeurPourTitre(boite);
            QTest::keyClick(boite, Qt::Key_Escape);
        });
        c.ouvrir();
        EXPECT_FALSE(titre.isEmpty());
        EXPECT_GE(largeur, voulu) << titre.toStdString();
        EXPECT_LE(largeur, QGuiApplication::primaryScreen()->availableGeometry().width());
    }
    QGuiApplication::setApplicationDisplayName(avant);
}

TEST(BoiteMessage, InstalledSinkShowsTheBoxesToWindowlessCode)
{
    // The current sink is saved so it can be put back at the end and later tests receive it
    // unchanged.
    MessageSink* avant = MessageSinkActuel();
    InstallerBoitesMessage();
    QString titre;
    QuandModale([&](QWidget* fenetre) {
        titre = fenetre->windowTitle();
        QTest::mouseClick(BoutonNomme<QAbstractButton>(fenetre, QStringLiteral("&Oui")), Qt::LeftButton);
    });
    // With the box sink installed, AfficherMessage without a parent opens a real box, and clicking
    // &Oui returns mrYes.
    EXPECT_EQ(AfficherMessage(QStringLiteral("Continuer ?"), mtConfirmation, mbYesNo), mrYes);
    EXPECT_EQ(titre, QStringLiteral("Confirmer"));

    bool coche = false;
    QuandModale([&](QWidget* fenetre) {
        auto* boite = qobject_cast<TDialMessageCB_YesNo*>(fenetre);
        ASSERT_NE(boite, nullptr);
        boite->CB->setChecked(true);
        QTest::mouseClick(boite->Button2, Qt::LeftButton);
    });
    // Clicking Button2 returns mrNo, and the box's check state is written back through coche.
    EXPECT_EQ(::AfficherMessageCB_YesNo(QStringLiteral("a"), QStringLiteral("b"), coche), mrNo);
    EXPECT_TRUE(coche);
    InstallerMessageSink(avant);
}

TEST(DialMessageCB_YesNo, ShowsBothTextsAndReturnsTheAnswerWithTheBox)
{
    struct Cas {
        bool cocher;
        int bouton; // 1 Oui, 2 Non, 0 Escape
        int resultat;
    };
    // Each case checks the box or not, then presses Button1, Button2 or Escape, expecting mrYes,
    // mrNo or mrNone. The check state is returned even when Escape closes the box.
    for (const Cas& c : {Cas{true, 1, mrYes}, Cas{false, 2, mrNo}, Cas{true, 0, mrNone}}) {
        QString lab1, lab2, titre, caseTexte;
        QuandModale([&](QWidget* fenetre) {
            auto* boite = qobject_cast<TDialMessageCB_YesNo*>(fenetre);
            ASSERT_NE(boite, nullptr);
            lab1 = boite->Lab1->text();
            lab2 = boite->Lab2->text();
            titre = boite->windowTitle();
            caseTexte = boite->CB->text();
            if (c.cocher)
                QTest::mouseClick(boite->CB, Qt::LeftButton);
            if (c.bouton == 1)
                QTest::mouseClick(boite->Button1, Qt::LeftButton);
            else if (c.bouton == 2)
                QTest::mouseClick(boite->Button2, Qt::LeftButton);
            else
                QTest::keyClick(boite, Qt::Key_Escape);
        });
        // coche starts opposite to the expected value, so the final check proves the dialog wrote
        // it.
        bool coche = !c.cocher;
        EXPECT_EQ(AfficherMessageCB_YesNo(nullptr, QStringLiteral("Premier"), QStringLiteral("Second"), coche),
                  c.resultat);
        EXPECT_EQ(coche, c.cocher);
        EXPECT_EQ(lab1, QStringLiteral("Premier"));
        EXPECT_EQ(lab2, QStringLiteral("Second"));
        EXPECT_EQ(titre, QStringLiteral("Confirmation"));
        EXPECT_EQ(caseTexte, QStringLiteral("Ne plus me prévenir  à l'avenir."));
    }
}

TEST(DialMessageCB_OK, ButtonsPicturesAndCaptionByKindAndType)
{
    // boutons selects the buttons shown: 3 gives Yes and No, 4 gives OK, and 0 gives all three.
    // The title is Avertissement only for a warning; every other type gets Confirmation.
    struct Cas {
        int boutons;
        TTypeMessage type;
        bool ok, oui, non;
        const char* titre;
        bool confirme, avertit; // pictures shown
        int hautConfirme, hautAvertit;
    };
    // A warning or a confirmation shows its own picture at the top; the other
    // types both, one above the other ("Cette partie est copiée" is an
    // information).
    const QList<Cas> cas = {
        {3, mtConfirmation, false, true, true, "Confirmation", true, false, 10, 54},
        {4, mtWarning, true, false, false, "Avertissement", false, true, 8, 10},
        {4, mtInformation, true, false, false, "Confirmation", true, true, 8, 54},
        {0, mtError, true, true, true, "Confirmation", true, true, 8, 54},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.boutons);
        TDialMessageCB_OK boite;
        boite.Preparer(QStringLiteral("Cette partie est copiée"), 0, c.boutons, c.type);
        boite.show();
        EXPECT_EQ(boite.BtnOK->isVisible(), c.ok);
        EXPECT_EQ(boite.BtnYes->isVisible(), c.oui);
        EXPECT_EQ(boite.BtnNo->isVisible(), c.non);
        EXPECT_EQ(boite.windowTitle(), QString::fromUtf8(c.titre));
        EXPECT_EQ(boite.ImConfirm->isVisible(), c.confirme);
        EXPECT_EQ(boite.ImWarning->isVisible(), c.avertit);
        // The y positions fix the layout: a lone picture sits near the top, and with both shown,
        // the warning picture is placed below at 54.
        EXPECT_EQ(boite.ImConfirm->y(), c.hautConfirme);
        EXPECT_EQ(boite.ImWarning->y(), c.hautAvertit);
        // A shown picture lies whole in the box, clear of the text and the check box.
        for (QLabel* image : {boite.ImConfirm, boite.ImWarning}) {
            if (!image->isVisible())
                continue;
            EXPECT_TRUE(boite.rect().contains(image->geometry()));
            EXPECT_FALSE(image->geometry().intersects(boite.Lab->geometry()));
            EXPECT_FALSE(image->geometry().intersects(boite.CB->geometry()));
        }
        // Every shown button can be clicked: none lies over another.
        QList<QRect> places;
        for (QPushButton* b : {boite.BtnOK, boite.BtnYes, boite.BtnNo}) {
            if (!b->isVisible())
                continue;
            for (const QRect& autre : places)
                EXPECT_FALSE(autre.intersects(b->geometry()));
            places << b->geometry();
        }
    }
}

// Without extra lines, the box is 142 high with the check box at 50 and OK at 80. Each extra line
// moves both down by one line height of the text's font and grows the box by the same amount: with
// 2 lines, OK sits at 80 + 2h and the box is 142 + 2h high.
TEST(DialMessageCB_OK, HeightFollowsTheExtraLines)
{
    TDialMessageCB_OK sansLigne;
    sansLigne.Preparer(QStringLiteral("Une ligne"), 0, 4, mtInformation);
    EXPECT_EQ(sansLigne.height(), 142);
    EXPECT_EQ(sansLigne.BtnOK->y(), 80);
    EXPECT_EQ(sansLigne.CB->y(), 50);

    TDialMessageCB_OK deuxLignes;
    // The second argument is the number of extra lines, and the carriage returns in the text
    // become line feeds.
    deuxLignes.Preparer(QStringLiteral("Un\rDeux\rTrois"), 2, 3, mtConfirmation);
    const int h = deuxLignes.Lab->fontMetrics().height();
    EXPECT_EQ(deuxLignes.BtnOK->y(), 80 + 2 * h);
    EXPECT_EQ(deuxLignes.CB->y(), 50 + 2 * h);
    EXPECT_EQ(deuxLignes.BtnYes->y(), deuxLignes.BtnOK->y());
    EXPECT_EQ(deuxLignes.BtnNo->y(), deuxLignes.BtnOK->y());
    EXPECT_EQ(deuxLignes.height(), 142 + 2 * h);
    EXPECT_EQ(deuxLignes.Lab->text(), QStringLiteral("Un\nDeux\nTrois"));
}

// A long text must fit whole: TextesCoupes must find nothing. The box widens to at least 408 for
// the Yes/No box and 440 for the other, but stays within the screen.
TEST(DialMessagesCB, LongTextsShowWholeInsideTheBox)
{
    // The special-sign question, and texts longer than a screen line, which wrap.
    const QString signe = QStringLiteral("Pour avoir le symbole Ohm, il faut utiliser la police orva-tek.");
    const QString tresLong = QString(QStringLiteral("un texte bien long ")).repeated(20);
    for (const QString& texte : {signe, tresLong}) {
        SCOPED_TRACE(texte.toStdString());
        QStringList coupes;
        QRect boutons;
        int largeur = 0;
        QuandModale([&](QWidget* fenetre) {
            auto* boite = qobject_cast<TDialMessageCB_YesNo*>(fenetre);
            ASSERT_NE(boite, nullptr);
            coupes = TextesCoupes(*boite);
            largeur = boite->width();
            boutons = boite->Button1->geometry().united(boite->Button2->geometry());
            EXPECT_EQ(boite->Lab1->text(), texte);
            QTest::mouseClick(boite->Button2, Qt::LeftButton);
        });
        bool coche = false;
        EXPECT_EQ(AfficherMessageCB_YesNo(nullptr, texte, QStringLiteral("Voulez vous utiliser cette police pour ce champ ?"),
                                          coche),
                  mrNo);
        EXPECT_EQ(coupes, QStringList());
        EXPECT_GE(largeur, 408);
        EXPECT_LE(largeur, QGuiApplication::primaryScreen()->availableGeometry().width());
        // The buttons stay in the middle.
        EXPECT_LE(std::abs(boutons.center().x() - largeur / 2), 3);
    }
    for (const QString& texte : {signe + signe, tresLong}) {
        SCOPED_TRACE(texte.toStdString());
        TDialMessageCB_OK boite;
        boite.Preparer(texte, 0, 3, mtConfirmation);
        boite.show();
        EXPECT_EQ(TextesCoupes(boite), QStringList());
        EXPECT_GE(boite.width(), 440);
        EXPECT_LE(boite.width(), QGuiApplication::primaryScreen()->availableGeometry().width());
        // Nothing under the text it grew by.
        EXPECT_GT(boite.BtnYes->y(), boite.Lab->geometry().bottom());
        EXPECT_GT(boite.CB->y(), boite.Lab->geometry().bottom());
    }
}

TEST(DialMessageCB_OK, ReturnsTheBoxStateAndTheButtonPressed)
{
    struct Cas {
        int boutons;
        const char* bouton;
        bool cocher;
        int resultat;
    };
    // The return value is the check box's state, and resultat receives the button pressed: OK
    // gives mrOk, &Oui gives mrYes and &Non gives mrNo.
    for (const Cas& c : {Cas{4, "OK", true, mrOk}, Cas{3, "&Oui", false, mrYes}, Cas{3, "&Non", true, mrNo}}) {
        QuandModale([&](QWidget* fenetre) {
            auto* boite = qobject_cast<TDialMessageCB_OK*>(fenetre);
            ASSERT_NE(boite, nullptr);
            boite->CB->setChecked(c.cocher);
            QTest::mouseClick(BoutonNomme<QPushButton>(boite, QString::fromUtf8(c.bouton)), Qt::LeftButton);
        });
        int resultat = -1;
        EXPECT_EQ(AfficherMessageCB_OK(nullptr, QStringLiteral("Cette partie est copiée"), 1, resultat, c.boutons,
                                       mtInformation),
                  c.cocher);
        EXPECT_EQ(resultat, c.resultat);
    }
}

// While another program's window is active the program has no active window.
// A box belongs to a window of the program that is on screen, so that it
// opens above it: above a window kept on top when one shows (it would cover a
// box of the main window, even of the active main window), else above the
// active window, else above the main window; never left without an owner,
// under a window kept on top, with the program waiting behind it.
TEST(BoiteMessage, WithAnotherProgramActiveABoxOpensAboveTheProgramsWindows)
{
    MessageSink* avant = MessageSinkActuel();
    InstallerBoitesMessage();
    QMainWindow principale;
    principale.resize(600, 400);
    principale.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principale));
    // A stays-on-top dialog owned by the main window. Each case chooses whether it is shown and
    // which window is active, with null standing for another program's window.
    QDialog dessus(&principale);
    dessus.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    dessus.resize(300, 200);

    struct Cas {
        bool dessusMontre;
        QWidget* actif; // none: another program's window is active
        QWidget* attendu;
    };
    // A shown stays-on-top dialog owns the box whether or not the main window is active. Otherwise
    // the main window owns it, active or not.
    const Cas cas[] = {
        {true, nullptr, &dessus},
        {false, nullptr, &principale},
        {true, &principale, &dessus},
        {false, &principale, &principale},
    };
    for (const Cas& c : cas) {
        dessus.setVisible(c.dessusMontre);
        if (c.dessusMontre) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dessus));
        }
        // The three boxes of the sink, each closed by Escape.
        const std::function<void()> boites[] = {
            [] { AfficherMessage(QStringLiteral("Fichier introuvable"), mtWarning, mbOK); },
            [] {
                bool coche = false;
                ::AfficherMessageCB_YesNo(QStringLiteral("Question"), QStringLiteral("Suite"), coche);
            },
            [] {
                int resultat = 0;
                ::AfficherMessageCB_OK(QStringLiteral("Cette partie est copiée"), 0, resultat, 4, mtInformation);
            },
        };
        for (size_t i = 0; i < std::size(boites); ++i) {
            SCOPED_TRACE(QStringLiteral("boîte %1, fenêtre dessus %2, principale active %3")
                             .arg(i)
                             .arg(c.dessusMontre)
                             .arg(c.actif != nullptr)
                             .toStdString());
            // A null active window stands for another program holding focus. The assert makes sure
            // the platform accepted the change before the box opens.
            QApplication::setActiveWindow(c.actif);
            ASSERT_EQ(QApplication::activeWindow(), c.actif);
            QWidget* proprietaire = nullptr;
            bool proprietaireVisible = false;
            QuandModale([&](QWidget* boite) {
                // The box's parent widget is its owner: it must be the expected window, and that
                // window must be on screen.
                proprietaire = boite->parentWidget();
                proprietaireVisible = proprietaire && proprietaire->isVisible();
                QTest::keyClick(boite, Qt::Key_Escape);
            });
            boites[i]();
            EXPECT_EQ(proprietaire, c.attendu);
            EXPECT_TRUE(proprietaireVisible);
        }
    }
    // Restores the sink saved at the start.
    InstallerMessageSink(avant);
}
