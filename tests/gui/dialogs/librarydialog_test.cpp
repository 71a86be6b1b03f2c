// The frame the three library dialogs share: the grid buttons of the preview
// and the symbol size buttons, as each dialog lays them out under its own
// names, and their state kept between two openings.

#include "gui/dialogs/analysis/footprintdialog.h"
#include "gui/dialogs/symbols/symbolplacementdialog.h"
#include "gui/dialogs/symbols/symbolsearchdialog.h"

#include "core/foundation/options.h"
#include "gui/controls/labelabrege.h"
#include "gui/controls/navigateurbibliotheque.h"

#include "bibliothequetest.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class CadreBibliotheque : public TestBibliotheque {
protected:
    void SetUp() override
    {
        TestBibliotheque::SetUp();
        InstallerSymboles();
        InstallerEmpreintes();
    }
};

void Cliquer(QRadioButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

struct CasDialogue {
    const char* nom;
    std::function<std::unique_ptr<TDialogueBibliotheque>(const QString& AEtats)> creer;
    // The grid and size buttons by their object names, first to third.
    std::array<const char*, 3> grille;
    std::array<const char*, 3> tailles;
    // The grid the preview draws with now.
    std::function<TModeGrille(TDialogueBibliotheque&)> grilleDessinee;
    // What enables the grid buttons, when they are not from the start.
    std::function<void(TDialogueBibliotheque&)> activerGrille;
};

const CasDialogue Dialogues[] = {
    {"placement", [](const QString& e) { return std::make_unique<TDlg100>(nullptr, e); }, {"RB11", "RB12", "RB13"},
     {"RB1", "RB2", "RB3"}, [](TDialogueBibliotheque& d) { return static_cast<TDlg100&>(d).Modele().ModeGrille; },
     nullptr},
    {"recherche", [](const QString& e) { return std::make_unique<TDlg135>(nullptr, e); }, {"RBG1", "RBG2", "RBG3"},
     {"RBt1", "RBt2", "RBt3"},
     [](TDialogueBibliotheque& d) {
         auto& r = static_cast<TDlg135&>(d);
         r.Dessiner();
         return r.Modele().ModeGrille;
     },
     // The grid is of the one-symbol view only.
     [](TDialogueBibliotheque& d) { Cliquer(static_cast<TDlg135&>(d).RB1); }},
    {"empreintes", [](const QString& e) { return std::make_unique<TDlg120>(nullptr, e); }, {"RB1", "RB2", "RB3"},
     {nullptr, nullptr, nullptr},
     [](TDialogueBibliotheque& d) { return static_cast<TDlg120&>(d).Modele().ModeGrille; }, nullptr},
};

// The button named ANom, its tab brought to the front so that a click reaches it.
QRadioButton* Bouton(TDialogueBibliotheque& d, const char* ANom)
{
    auto* b = d.findChild<QRadioButton*>(QLatin1String(ANom));
    if (b && d.JPP->indexOf(b->parentWidget()) >= 0)
        d.JPP->setCurrentWidget(b->parentWidget());
    return b;
}

} // namespace

TEST_F(CadreBibliotheque, GridButtonsSetThePreviewsGridAndAreKept)
{
    for (const CasDialogue& c : Dialogues) {
        SCOPED_TRACE(c.nom);
        {
            const std::unique_ptr<TDialogueBibliotheque> d = c.creer(etats);
            d->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
            if (c.activerGrille)
                c.activerGrille(*d);
            for (std::size_t k : {2u, 1u}) {
                QRadioButton* b = Bouton(*d, c.grille[k]);
                ASSERT_NE(b, nullptr);
                Cliquer(b);
                EXPECT_TRUE(b->isChecked());
                EXPECT_EQ(c.grilleDessinee(*d), static_cast<TModeGrille>(k));
            }
            // One style at a time, even beside the dialog's other radio buttons.
            EXPECT_FALSE(Bouton(*d, c.grille[0])->isChecked());
            EXPECT_FALSE(Bouton(*d, c.grille[2])->isChecked());
        }
        // Opened again: the style chosen is checked.
        const std::unique_ptr<TDialogueBibliotheque> d = c.creer(etats);
        EXPECT_TRUE(Bouton(*d, c.grille[1])->isChecked());
        EXPECT_FALSE(Bouton(*d, c.grille[0])->isChecked());
    }
}

TEST_F(CadreBibliotheque, SymbolSizeFollowsTheOptionOnShowThenTheButtons)
{
    for (const CasDialogue& c : Dialogues) {
        if (!c.tailles[0])
            continue;
        SCOPED_TRACE(c.nom);
        OptionCAO.TailleSymbole = 3;
        const std::unique_ptr<TDialogueBibliotheque> d = c.creer(etats);
        auto& s = static_cast<TDialogueSymboles&>(*d);
        // Before it shows, the normal size.
        EXPECT_EQ(s.TailleChoisie(), 2);
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        EXPECT_TRUE(Bouton(*d, c.tailles[2])->isChecked());
        EXPECT_EQ(s.TailleChoisie(), 3);
        QRadioButton* petite = Bouton(*d, c.tailles[0]);
        ASSERT_NE(petite, nullptr);
        Cliquer(petite);
        EXPECT_EQ(s.TailleChoisie(), 1);
        EXPECT_FALSE(Bouton(*d, c.tailles[2])->isChecked());
    }
}

// A library folder of 250 characters, in every place the dialogs show one
// (tab, info panel, search boxes, tips): each dialog still fits a 1,024 pixel
// screen, at the size it opens and at its least, every button inside it.
TEST_F(CadreBibliotheque, EachDialogFitsASmallScreenWithALongFolder)
{
    constexpr int Ecran = 1024;
    const auto dossierLong = [&](const QString& nom) {
        QString d = dir.Chemin(nom + QLatin1Char('/'));
        while (d.size() < 250 - 41)
            d += QStringLiteral("dossier_de_la_bibliotheque_des_symboles_/");
        d += QString(249 - d.size(), QLatin1Char('x')) + QLatin1Char('/');
        return d;
    };
    const QString symboles = dossierLong(QStringLiteral("s"));
    const QString empreintes = dossierLong(QStringLiteral("e"));
    ASSERT_EQ(symboles.size(), 250);
    ASSERT_GT(InstallerBibliothequeDefaut(QStringLiteral(QV_BIBLIOTHEQUE_DIR), symboles), 10);
    ASSERT_GT(InstallerBibliothequeDefaut(QStringLiteral(QV_EMPREINTES_DIR), empreintes), 10);
    DossierCAO.QV_RepSym1 = DossierCAO.QV_RepSym2 = DossierCAO.QV_RepSym3 = symboles;
    DossierCAO.PN_RepEmp1 = DossierCAO.PN_RepEmp2 = DossierCAO.PN_RepEmp3 = empreintes;
    for (const CasDialogue& c : Dialogues) {
        SCOPED_TRACE(c.nom);
        const std::unique_ptr<TDialogueBibliotheque> d = c.creer(etats);
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        for (int onglet = 0; onglet < d->JPP->count(); ++onglet) {
            SCOPED_TRACE(d->JPP->tabText(onglet).toStdString());
            d->JPP->setCurrentIndex(onglet);
            d->adjustSize();
            QApplication::processEvents();
            EXPECT_LE(d->minimumSizeHint().width(), Ecran);
            EXPECT_LE(d->minimumWidth(), Ecran);
            EXPECT_LE(d->sizeHint().width(), Ecran);
            d->resize(d->minimumSizeHint());
            QApplication::processEvents();
            for (const QPushButton* b : d->findChildren<QPushButton*>())
                if (b->isVisible()) {
                    const QRect r(b->mapTo(d.get(), QPoint(0, 0)), b->size());
                    EXPECT_TRUE(d->rect().contains(r)) << b->objectName().toStdString() << " at " << r.x() << " of "
                                                       << d->width();
                }
        }
    }
}

namespace {

// A folder text of ALongueur characters ending with "/", under ABase, in
// pieces a file system takes.
QString DossierDeLongueur(const QString& ABase, int ALongueur)
{
    QString d = ABase;
    while (d.size() < ALongueur - 60)
        d += QStringLiteral("dossier_de_la_bibliotheque_des_symboles_/");
    d += QString(ALongueur - 1 - d.size(), QLatin1Char('x')) + QLatin1Char('/');
    return d;
}

// The least width of a shortened text: a few letters and the ellipsis, with
// the label's frame, margins and gap.
int QuelquesLettres(const QLabel* ALabel)
{
    const QMargins m = ALabel->contentsMargins();
    return ALabel->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMM\u2026")) + m.left() + m.right()
           + 2 * ALabel->margin() + ALabel->fontMetrics().horizontalAdvance(QLatin1Char('x'));
}

// The tip the widget shows when the pointer rests on it.
QString BulleDe(QWidget* AWidget)
{
    const QPoint centre = AWidget->rect().center();
    QHelpEvent aide(QEvent::ToolTip, centre, AWidget->mapToGlobal(centre));
    QApplication::sendEvent(AWidget, &aide);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

// A library folder of 266 characters chosen in the search dialog: the dialog
// keeps its width, and the folder's labels ask for no more than a few letters,
// shortened, the whole folder in their tip.
TEST_F(CadreBibliotheque, SearchDialogKeepsItsWidthWhenALongFolderIsChosen)
{
    const QString longue = DossierDeLongueur(dir.Chemin(QStringLiteral("l/")), 266);
    ASSERT_EQ(longue.size(), 266);
    ASSERT_GT(InstallerBibliothequeDefaut(QStringLiteral(QV_BIBLIOTHEQUE_DIR), longue), 10);
    DossierCAO.QV_RepSym2 = longue;
    TDlg135 d(nullptr, etats);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const int largeur = d.width();
    QTest::mouseClick(d.Navigateur->SB2, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(d.width(), largeur);
    for (QLabel* l : {d.LabDir0, d.LabDir1}) {
        SCOPED_TRACE(l->objectName().toStdString());
        EXPECT_EQ(l->text(), longue);
        EXPECT_LE(l->minimumSizeHint().width(), QuelquesLettres(l));
        EXPECT_LE(l->width(), d.width() / 2);
        EXPECT_EQ(BulleDe(l), longue);
    }
}

// The search page's folder boxes show their whole folder when they have the
// room, shortened to their width when not, and whole again once widened.
TEST_F(CadreBibliotheque, SearchFolderBoxesShortenOnlyWhenTheyLackTheRoom)
{
    const QString dossier = DossierDeLongueur(dir.Chemin(QStringLiteral("m/")), 60);
    ASSERT_GT(InstallerBibliothequeDefaut(QStringLiteral(QV_BIBLIOTHEQUE_DIR), dossier), 10);
    DossierCAO.QV_RepSym1 = dossier;
    TDlg135 d(nullptr, etats);
    d.resize(1000, 700);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.JPP->setCurrentWidget(d.PageRecherche);
    QApplication::processEvents();
    auto* c = qobject_cast<TCaseAbregee*>(d.PageRecherche->CBC1);
    ASSERT_NE(c, nullptr);
    ASSERT_GT(c->width(), c->fontMetrics().horizontalAdvance(dossier) + 40);
    EXPECT_EQ(c->TexteAffiche(), dossier);
    d.resize(d.minimumSizeHint().width(), d.height());
    QApplication::processEvents();
    EXPECT_TRUE(c->TexteAffiche().contains(QChar(0x2026))) << c->TexteAffiche().toStdString();
    EXPECT_EQ(BulleDe(c), dossier);
    d.resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(c->TexteAffiche(), dossier);
}

// A library folder that shows no sub-folder (missing, or a file where the
// folder should be): its sub-folder list reads as a note none of whose lines
// can be chosen, in both symbol dialogs; the search dialog says the folder
// cannot be read and names no sub-folder.
TEST_F(CadreBibliotheque, AnUnreadableFolderIsShownAsSuchNeverAsASubFolder)
{
    EcrireOctets(dir.Chemin(QStringLiteral("fichier")), "pas un dossier");
    const QString dossiers[] = {dir.Chemin(QStringLiteral("absent/")), dir.Chemin(QStringLiteral("fichier/"))};
    for (const QString& dossier : dossiers) {
        SCOPED_TRACE(dossier.toStdString());
        DossierCAO.QV_RepSym1 = dossier;
        const std::unique_ptr<TDialogueBibliotheque> dialogues[] = {std::make_unique<TDlg100>(nullptr, etats),
                                                                   std::make_unique<TDlg135>(nullptr, etats)};
        for (const auto& d : dialogues) {
            SCOPED_TRACE(d->objectName().toStdString());
            d->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
            QListWidget* liste = d->Navigateur->LBDir;
            ASSERT_GT(liste->count(), 0);
            EXPECT_EQ(liste->item(0)->text(), QStringLiteral("Dossier:"));
            EXPECT_EQ(liste->currentRow(), -1);
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(0)).center());
            for (int i = 0; i < liste->count(); ++i)
                EXPECT_FALSE(liste->item(i)->flags() & Qt::ItemIsSelectable) << liste->item(i)->text().toStdString();
            EXPECT_TRUE(liste->selectedItems().isEmpty());
            if (auto* r = dynamic_cast<TDlg135*>(d.get())) {
                EXPECT_EQ(r->LabDir1->text(), dossier + QStringLiteral("  [dossier illisible]"));
                EXPECT_EQ(r->LabDir2->text(), QStringLiteral("[Non sélectionné]"));
                EXPECT_EQ(r->windowTitle(), QStringLiteral("Chercher un symbole"));
            }
        }
    }
}

// The placement dialog's hover label names a symbol of any length shortened to
// its panel, the whole name in its tip.
TEST_F(CadreBibliotheque, PlacementHoverLabelShortensALongSymbolName)
{
    QString nom = QStringLiteral("symbole_");
    while (nom.size() < 240)
        nom += QStringLiteral("nom_tres_long_");
    nom.truncate(240);
    const QString sous = bibliotheque + QStringLiteral("AAA long/");
    QDir().mkpath(sous);
    QDirIterator it(bibliotheque, {QStringLiteral("*.xsy")}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(it.hasNext());
    ASSERT_TRUE(QFile::copy(it.next(), sous + nom + QStringLiteral(".xsy")));
    TDlg100 d(nullptr, etats);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QListWidget* dossiers = d.Navigateur->LBDir;
    const QList<QListWidgetItem*> trouves = dossiers->findItems(QStringLiteral("AAA long"), Qt::MatchExactly);
    ASSERT_EQ(trouves.size(), 1);
    QTest::mouseClick(dossiers->viewport(), Qt::LeftButton, {}, dossiers->visualItemRect(trouves[0]).center());
    QListWidget* fichiers = d.Navigateur->FLB;
    ASSERT_EQ(fichiers->count(), 1);
    const QPoint survol = fichiers->visualItemRect(fichiers->item(0)).center();
    QMouseEvent deplacement(QEvent::MouseMove, survol, fichiers->viewport()->mapToGlobal(survol), Qt::NoButton,
                            Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(fichiers->viewport(), &deplacement);
    QApplication::processEvents();
    ASSERT_TRUE(d.LabFLB->isVisible());
    EXPECT_EQ(d.LabFLB->text(), nom);
    EXPECT_LE(d.LabFLB->minimumSizeHint().width(), QuelquesLettres(d.LabFLB));
    EXPECT_LE(d.LabFLB->geometry().right(), d.LabFLB->parentWidget()->width());
    auto* l = qobject_cast<TLabelAbrege*>(d.LabFLB);
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->TexteAffiche().contains(QChar(0x2026)));
    EXPECT_EQ(BulleDe(l), nom);
}
