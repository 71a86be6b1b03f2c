/*
 * Tests the tool-bar model, the dialog that edits it and the main window's use of both.
 * TModeleBarres edits are checked in place, where each call returns whether it was accepted, and
 * through a round trip in a QSettings file read back with a filter on names. TDlgPersonnaliser is
 * then driven by clicks: LBarres picks the bar, LItems its items, LCommandes the commands on
 * offer, and the buttons act on the selected rows and edit Modele(). The PersonnaliserBarres
 * fixture swaps the global ExecuterDialogue hook for a scripted dialog, which exercises the
 * command on the live window. It also checks that the layout, written by EcrireDisposition after
 * close and read by LireDisposition before show, comes back unchanged.
 */
#include "gui/shell/dlgpersonnaliser.h"
#include "gui/shell/mdi.h"
#include "gui/shell/modelebarres.h"

#include "core/foundation/options.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The starting model of most tests: bar 0 "Fichier", shown, with a, b and c, and bar 1 "Ecran",
// hidden, with z alone.
TModeleBarres DeuxBarres()
{
    TModeleBarres m;
    m.Barres << TBarreOutils{QStringLiteral("Fichier"), true, {"a", "b", "c"}}
             << TBarreOutils{QStringLiteral("Ecran"), false, {"z"}};
    return m;
}

TEST(ModeleBarres, EditsOfABar)
{
    struct Cas {
        const char* nom;
        std::function<bool(TModeleBarres&)> edition;
        bool accepte;
        QStringList attendu; // the items of bar 0 afterwards
    };
    // Ajouter(bar, name, place) inserts before the given place, so "d" at 1 gives a, d, b, c,
    // while a place past the end, such as 9, appends. A name the bar already holds, a bar index
    // with no bar, or an empty name is refused and leaves the list as it was. Deplacer(bar, row,
    // step) swaps with the neighbour and is refused at either end.
    const std::vector<Cas> cas = {
        {"add at the end", [](TModeleBarres& m) { return m.Ajouter(0, "d"); }, true, {"a", "b", "c", "d"}},
        {"add at a place", [](TModeleBarres& m) { return m.Ajouter(0, "d", 1); }, true, {"a", "d", "b", "c"}},
        {"add past the end", [](TModeleBarres& m) { return m.Ajouter(0, "d", 9); }, true, {"a", "b", "c", "d"}},
        {"add twice", [](TModeleBarres& m) { return m.Ajouter(0, "b"); }, false, {"a", "b", "c"}},
        {"add to no bar", [](TModeleBarres& m) { return m.Ajouter(5, "d"); }, false, {"a", "b", "c"}},
        {"add nothing", [](TModeleBarres& m) { return m.Ajouter(0, ""); }, false, {"a", "b", "c"}},
        {"remove", [](TModeleBarres& m) { return m.Retirer(0, 1); }, true, {"a", "c"}},
        {"remove out of the list", [](TModeleBarres& m) { return m.Retirer(0, 3); }, false, {"a", "b", "c"}},
        {"up", [](TModeleBarres& m) { return m.Deplacer(0, 2, -1); }, true, {"a", "c", "b"}},
        {"down", [](TModeleBarres& m) { return m.Deplacer(0, 0, 1); }, true, {"b", "a", "c"}},
        {"up at the top", [](TModeleBarres& m) { return m.Deplacer(0, 0, -1); }, false, {"a", "b", "c"}},
        {"down at the bottom", [](TModeleBarres& m) { return m.Deplacer(0, 2, 1); }, false, {"a", "b", "c"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case edits a fresh copy, so no case sees another's change.
        TModeleBarres m = DeuxBarres();
        EXPECT_EQ(c.edition(m), c.accepte);
        EXPECT_EQ(m.Barres[0].Items, c.attendu);
        // Every edit must touch only the bar it names.
        EXPECT_EQ(m.Barres[1].Items, QStringList{"z"});
    }
}

TEST(ModeleBarres, StoredItemsComeBackWithoutUnknownNames)
{
    TempDir dir;
    const QString fichier = dir.Chemin("barres.ini");
    {
        TModeleBarres m = DeuxBarres();
        // The stored list holds a name the filter will reject and a second "a".
        m.Barres[0].Items = {"a", "perdu", "c", "a"};
        QSettings s(fichier, QSettings::IniFormat);
        m.Ecrire(s);
    }
    TModeleBarres lu = DeuxBarres();
    // A third bar the file has no entry for.
    lu.Barres << TBarreOutils{QStringLiteral("Nouvelle"), true, {"n"}};
    QSettings s(fichier, QSettings::IniFormat);
    // The filter keeps every name but "perdu". Read back, bar 0 is a, c: the rejected name and the
    // repeated "a" are both gone, in their stored order.
    ASSERT_TRUE(lu.Lire(s, [](const QString& n) { return n != "perdu"; }));
    EXPECT_EQ(lu.Barres[0].Items, (QStringList{"a", "c"}));
    EXPECT_EQ(lu.Barres[1].Items, QStringList{"z"});
    // A bar the file does not know keeps its own items.
    EXPECT_EQ(lu.Barres[2].Items, QStringList{"n"});

    // Reading a file that does not exist returns false and leaves the items as they were, even
    // with an empty filter.
    TModeleBarres vide = DeuxBarres();
    QSettings rien(dir.Chemin("rien.ini"), QSettings::IniFormat);
    EXPECT_FALSE(vide.Lire(rien, {}));
    EXPECT_EQ(vide.Barres[0].Items, (QStringList{"a", "b", "c"}));
}

TEST(DlgPersonnaliser, ButtonsEditTheChosenBar)
{
    // Each available item is a name, the label shown in LItems and a category. LCommandes lists
    // them as "category: label", so row 3 reads "Outils: D".
    const QList<TItemDisponible> dispo = {{"a", "A", "Fichier"}, {"b", "B", "Fichier"}, {"c", "C", "Fichier"},
                                          {"d", "D", "Outils"}, {"z", "Z", "Ecran"}};
    TDlgPersonnaliser dlg(DeuxBarres(), dispo);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Personnaliser"));
    ASSERT_EQ(dlg.LBarres->count(), 2);
    // Bar 1 starts unchecked because the model has it hidden.
    EXPECT_EQ(dlg.LBarres->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dlg.LItems->count(), 3);
    EXPECT_EQ(dlg.LItems->item(0)->text(), QStringLiteral("A"));
    EXPECT_EQ(dlg.LCommandes->item(3)->text(), QStringLiteral("Outils: D"));

    // "d" after the chosen "a", then "b" removed, then "c" moved up.
    dlg.LItems->setCurrentRow(0);
    dlg.LCommandes->setCurrentRow(3);
    // With "a" chosen in LItems, "d" goes right after it, at index 1, and the current row follows
    // the new item.
    QTest::mouseClick(dlg.BtnAjouter, Qt::LeftButton);
    EXPECT_EQ(dlg.Modele().Barres[0].Items, (QStringList{"a", "d", "b", "c"}));
    EXPECT_EQ(dlg.LItems->currentRow(), 1);
    dlg.LItems->setCurrentRow(2);
    // After the insert, row 2 holds "b".
    QTest::mouseClick(dlg.BtnRetirer, Qt::LeftButton);
    EXPECT_EQ(dlg.Modele().Barres[0].Items, (QStringList{"a", "d", "c"}));
    dlg.LItems->setCurrentRow(2);
    // "c" is at row 2: two moves bring it to the top, and the third is refused there without
    // moving anything. The current item stays on "C" throughout.
    QTest::mouseClick(dlg.BtnMonter, Qt::LeftButton);
    QTest::mouseClick(dlg.BtnMonter, Qt::LeftButton);
    QTest::mouseClick(dlg.BtnMonter, Qt::LeftButton);
    EXPECT_EQ(dlg.Modele().Barres[0].Items, (QStringList{"c", "a", "d"}));
    EXPECT_EQ(dlg.LItems->currentItem()->text(), QStringLiteral("C"));
    QTest::mouseClick(dlg.BtnDescendre, Qt::LeftButton);
    EXPECT_EQ(dlg.Modele().Barres[0].Items, (QStringList{"a", "c", "d"}));
    // Adding what the bar holds changes nothing.
    dlg.LCommandes->setCurrentRow(0);
    // Row 0 of LCommandes is "A", which bar 0 already holds.
    QTest::mouseClick(dlg.BtnAjouter, Qt::LeftButton);
    EXPECT_EQ(dlg.Modele().Barres[0].Items, (QStringList{"a", "c", "d"}));

    // The other bar: shown, and given a command.
    dlg.LBarres->item(1)->setCheckState(Qt::Checked);
    // Making bar 1 current reloads LItems with its single item. The added "a" lands after "z", and
    // the check box becomes the bar's Visible flag.
    dlg.LBarres->setCurrentRow(1);
    EXPECT_EQ(dlg.LItems->count(), 1);
    dlg.LCommandes->setCurrentRow(0);
    QTest::mouseClick(dlg.BtnAjouter, Qt::LeftButton);
    EXPECT_TRUE(dlg.Modele().Barres[1].Visible);
    EXPECT_EQ(dlg.Modele().Barres[1].Items, (QStringList{"z", "a"}));
}

// The buttons act on the rows selected: an item or a command deselected by
// Ctrl+click, though it stays the list's current row, is no choice.
TEST(DlgPersonnaliser, ButtonsLeaveARowDeselectedByCtrlClick)
{
    const QList<TItemDisponible> dispo = {{"a", "A", "Fichier"}, {"b", "B", "Fichier"}, {"c", "C", "Fichier"},
                                          {"d", "D", "Outils"}, {"z", "Z", "Ecran"}};
    TDlgPersonnaliser dlg(DeuxBarres(), dispo);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // Clicks the centre of the row's rectangle on the viewport, since the mouse must reach the
    // view and not the list widget.
    const auto cliquer = [](QListWidget* l, int ligne, Qt::KeyboardModifiers touches) {
        QTest::mouseClick(l->viewport(), Qt::LeftButton, touches, l->visualItemRect(l->item(ligne)).center());
    };
    const QStringList avant{"a", "b", "c"};
    struct Cas {
        const char* quoi;
        QListWidget* liste;
        int ligne;
        QPushButton* bouton;
    };
    // The cases share one dialog: each leaves bar 0 unchanged, so a, b, c stays the expected list
    // for the next. The add case uses "D", which the bar lacks, so a wrong add would show.
    const Cas cas[] = {
        {"remove", dlg.LItems, 1, dlg.BtnRetirer},
        {"move up", dlg.LItems, 1, dlg.BtnMonter},
        {"move down", dlg.LItems, 1, dlg.BtnDescendre},
        {"add", dlg.LCommandes, 3, dlg.BtnAjouter},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        // A plain click selects the row, and Ctrl+click then deselects it while it stays current.
        cliquer(c.liste, c.ligne, Qt::NoModifier);
        cliquer(c.liste, c.ligne, Qt::ControlModifier);
        ASSERT_EQ(c.liste->currentRow(), c.ligne);
        ASSERT_FALSE(c.liste->item(c.ligne)->isSelected());
        QTest::mouseClick(c.bouton, Qt::LeftButton);
        EXPECT_EQ(dlg.Modele().Barres[0].Items, avant);
    }
    // Selected again, "B" goes.
    cliquer(dlg.LItems, 1, Qt::NoModifier);
    QTest::mouseClick(dlg.BtnRetirer, Qt::LeftButton);
    EXPECT_EQ(dlg.Modele().Barres[0].Items, (QStringList{"a", "c"}));
}

// Runs a shown main window with the dialog hook replaced per test. The hook saved in SetUp is put
// back only after the window is destroyed.
class PersonnaliserBarres : public ::testing::Test {
protected:
    RecordingSink sink;
    std::unique_ptr<TMDI> mdi;
    TExecuterDialogue ancien;

    void SetUp() override
    {
        InitOption(OptionCAO);
        OptionCAO.AfficherApercuMDI = false;
        ancien = ExecuterDialogue;
        mdi = std::make_unique<TMDI>(false);
        mdi->resize(1000, 700);
        mdi->show();
    }
    void TearDown() override
    {
        mdi.reset();
        ExecuterDialogue = ancien;
    }
    // The window's tool bar with that object name, or null.
    QToolBar* Barre(const QString& nom) const { return mdi->findChild<QToolBar*>(nom); }
    // Object names of the bar's actions in order, skipping actions whose object name is empty.
    static QStringList Noms(const QToolBar* b)
    {
        QStringList l;
        for (const QAction* a : b->actions())
            if (!a->objectName().isEmpty())
                l << a->objectName();
        return l;
    }
};

TEST_F(PersonnaliserBarres, TheCommandEditsTheBarsOfTheWindow)
{
    QAction* commande = mdi->Action(QStringLiteral("MA1400"));
    ASSERT_NE(commande, nullptr);
    EXPECT_TRUE(commande->isEnabled());
    QToolBar* ecran = Barre(QStringLiteral("Ecran"));
    ASSERT_NE(ecran, nullptr);
    const QStringList avant = Noms(ecran);
    ASSERT_TRUE(avant.contains(QStringLiteral("ListeZoom")));
    const TModeleBarres etat = mdi->EtatBarres();
    // The model the window reports for "Ecran" must match the bar's actions, since the dialog
    // starts from that model.
    EXPECT_EQ(etat.Barres[etat.IndexBarre(QStringLiteral("Ecran"))].Items, avant);

    // Cancel: nothing moves.
    ExecuterDialogue = [](QDialog& d) {
        auto& dlg = dynamic_cast<TDlgPersonnaliser&>(d);
        QTest::mouseClick(dlg.BtnRetirer, Qt::LeftButton);
        QTest::mouseClick(dlg.BitBtn2, Qt::LeftButton);
        return dlg.result();
    };
    commande->trigger();
    EXPECT_EQ(Noms(ecran), avant);

    // OK: the screen bar loses its first command and gains the options command,
    // which still runs from there; the symbol bar is hidden.
    ExecuterDialogue = [](QDialog& d) {
        auto& dlg = dynamic_cast<TDlgPersonnaliser&>(d);
        for (int i = 0; i < dlg.LBarres->count(); ++i)
            if (dlg.LBarres->item(i)->text() == QStringLiteral("Symbole"))
                dlg.LBarres->item(i)->setCheckState(Qt::Unchecked);
        for (int i = 0; i < dlg.LBarres->count(); ++i)
            if (dlg.LBarres->item(i)->text() == QStringLiteral("Ecran"))
                dlg.LBarres->setCurrentRow(i);
        dlg.LItems->setCurrentRow(0);
        QTest::mouseClick(dlg.BtnRetirer, Qt::LeftButton);
        for (int i = 0; i < dlg.LCommandes->count(); ++i)
            if (dlg.LCommandes->item(i)->data(Qt::UserRole).toString() == QStringLiteral("MO5000"))
                dlg.LCommandes->setCurrentRow(i);
        dlg.LItems->setCurrentRow(-1);
        QTest::mouseClick(dlg.BtnAjouter, Qt::LeftButton);
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
        return dlg.result();
    };
    commande->trigger();
    QStringList attendu = avant.mid(1);
    attendu << QStringLiteral("MO5000");
    EXPECT_EQ(Noms(ecran), attendu);
    EXPECT_FALSE(Barre(QStringLiteral("Symbole"))->isVisible());
    EXPECT_TRUE(ecran->isVisible());
    // The command sits on the bar and in its menu at once.
    EXPECT_TRUE(mdi->Action(QStringLiteral("MO5000"))->associatedObjects().size() >= 2);
}

// Each start reads the layout before its window shows, as the program does,
// and writes it back once the window is gone: what the user left shown or
// hidden comes back the same start after start.
TEST_F(PersonnaliserBarres, TheLayoutComesBackAtEveryStart)
{
    TempDir dir;
    const QString fichier = dir.Chemin(QStringLiteral("barres.ini"));
    // Visibility of each tool bar directly under the window, plus the two palettes under a
    // "palette " prefix.
    const auto etat = [](TMDI& m) {
        QMap<QString, bool> montre;
        for (const QToolBar* b : m.findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
            montre[b->objectName()] = b->isVisible();
        montre[QStringLiteral("palette ") + m.DockFol->objectName()] = m.DockFol->isVisible();
        montre[QStringLiteral("palette ") + m.DockSym->objectName()] = m.DockSym->isVisible();
        return montre;
    };

    // The user hides one bar by its own toggle, and has the sheet palette
    // shown and the symbol palette hidden.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    Barre(QStringLiteral("Divers"))->toggleViewAction()->trigger();
    // Both palettes are shown first so that the single toggle of DockSym hides it whatever the
    // defaults were.
    for (QDockWidget* d : {mdi->DockFol, mdi->DockSym})
        if (d->isHidden())
            mdi->BasculerPalette(d);
    mdi->BasculerPalette(mdi->DockSym);
    const QMap<QString, bool> laisse = etat(*mdi);
    // At least nine entries, counting the bars and the two palettes.
    ASSERT_GE(laisse.size(), 9);
    EXPECT_FALSE(laisse[QStringLiteral("Divers")]);
    EXPECT_TRUE(laisse[QStringLiteral("Fichier")]);
    EXPECT_FALSE(laisse[QStringLiteral("palette ToolS")]);
    EXPECT_TRUE(laisse[QStringLiteral("palette ToolFol")]);
    // Close, write, then destroy: the same order the program follows at exit.
    mdi->close();
    mdi->EcrireDisposition(fichier);
    mdi.reset();

    // Starts 2 and 3 each read the file the previous start wrote. This shows that a start which
    // only restored the layout writes it back unchanged.
    for (int demarrage = 2; demarrage <= 3; ++demarrage) {
        SCOPED_TRACE(demarrage);
        TMDI suivant(false);
        suivant.LireDisposition(fichier);
        suivant.resize(1000, 700);
        suivant.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&suivant));
        EXPECT_EQ(etat(suivant), laisse);
        suivant.close();
        suivant.EcrireDisposition(fichier);
    }
}

// The layout file, at a name where a link stands (to the user's own file or
// to nothing), is written in place of the link: the file it pointed to is
// neither written nor made, and the layout still comes back from the name.
TEST_F(PersonnaliserBarres, TheLayoutReplacesALinkAtItsName)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    // "Divers" is hidden once, before the loop. The window read back from each file must show it
    // hidden.
    Barre(QStringLiteral("Divers"))->toggleViewAction()->trigger();
    for (const bool versFichier : {true, false}) {
        SCOPED_TRACE(versFichier ? "lien vers un fichier" : "lien vers rien");
        TempDir recu;
        TempDir maison;
        const QString victime = maison.Chemin(QStringLiteral(".bashrc"));
        EcrireOctets(victime, "alias ls='ls --color'\n");
        const QString absent = maison.Chemin(QStringLiteral("absent"));
        const QString fichier = recu.Chemin(QStringLiteral("barres.ini"));
        // In the first pass the link points to an existing file with known content. In the second
        // it points to a name that does not exist.
        ASSERT_TRUE(QFile::link(versFichier ? victime : absent, fichier));
        mdi->EcrireDisposition(fichier);
        EXPECT_FALSE(QFileInfo(fichier).isSymLink());
        EXPECT_TRUE(QFileInfo(fichier).isFile());
        EXPECT_EQ(LireOctets(victime), QByteArray("alias ls='ls --color'\n"));
        EXPECT_FALSE(QFileInfo::exists(absent));
        // Only barres.ini is left in the folder, hidden entries included, so writing leaves no
        // other file beside it.
        EXPECT_EQ(QDir(recu.Dossier()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("barres.ini")});
        TMDI suivant(false);
        suivant.LireDisposition(fichier);
        const QToolBar* divers = suivant.findChild<QToolBar*>(QStringLiteral("Divers"));
        ASSERT_NE(divers, nullptr);
        // isHidden is read on a window that was never shown, so it reflects the layout just read.
        EXPECT_TRUE(divers->isHidden());
    }
}

} // namespace
