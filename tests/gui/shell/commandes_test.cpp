#include "gui/shell/commandes.h"
#include "fenetrevierge.h"

#include "core/foundation/options.h"
#include "gui/controls/regle.h"
#include "gui/docwindow/child.h"
#include "support/fenetresdocument.h"
#include "gui/docwindow/tools/outilbloc.h"
#include "gui/shell/mdi.h"
#include "support/recordingsink.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(TableCommandes, HandlerAndTagAndNameAreUnique)
{
    QSet<QString> noms;
    QSet<QPair<int, int>> cles;
    for (const TCommande& c : TableCommandes()) {
        EXPECT_FALSE(noms.contains(QString::fromUtf8(c.Nom))) << c.Nom;
        noms.insert(QString::fromUtf8(c.Nom));
        if (c.Gestionnaire != gAutre) {
            EXPECT_FALSE(cles.contains({c.Gestionnaire, c.Tag})) << c.Nom;
            cles.insert({c.Gestionnaire, c.Tag});
        }
        EXPECT_EQ(CommandeSelonNom(QString::fromUtf8(c.Nom)), &c);
    }
    // 901 is two commands of two handlers.
    ASSERT_NE(CommandeSelonTag(gChildMenu, 901), nullptr);
    ASSERT_NE(CommandeSelonTag(gSBClick, 901), nullptr);
    EXPECT_STREQ(CommandeSelonTag(gChildMenu, 901)->Legende, "Cadre repère...");
    EXPECT_STREQ(CommandeSelonTag(gSBClick, 901)->Legende, "Définir et placer un texte");
}

TEST(TableCommandes, EveryRowRunsOneThing)
{
    // The main window's commands; the mode buttons switch the window's tool;
    // every other row runs on the active document window.
    const QSet<QString> principale{"ComFichierNouveau", "ComFichierNouveauVierge", "ComFichierOuvrir",
                                   "ComFichierSauverTous", "ComFichierFermer", "ComFichierFermerTous",
                                   "ComQuitter", "MF4050", "MF4070", "MF4060", "MF4000", "MF4100", "MF4200",
                                   "MF4300", "MF4400", "MO5000", "MO5050", "MO5100", "MO5300", "MO5200",
                                   "MO5700", "MO5800", "MO5900", "MO5950", "MA1200", "MA1300", "MA1400"};
    int modes = 0;
    for (const TCommande& c : TableCommandes()) {
        const QString nom = QString::fromUtf8(c.Nom);
        const bool mode = c.Gestionnaire == gSBClick && ModeSelonTag(c.Tag) != mNul;
        modes += mode ? 1 : 0;
        EXPECT_EQ(c.SurMDI != nullptr, principale.contains(nom)) << c.Nom;
        EXPECT_EQ(c.SurFenetre != nullptr, !principale.contains(nom) && !mode) << c.Nom;
    }
    EXPECT_EQ(modes, 31);
}

// The rows run through the main window on a real document window.
class CommandesSurFenetre : public FenetreVierge {
protected:
    bool Executer(TGestionnaire G, int Tag, bool ADown, TChild* AActive)
    {
        return ExecuterCommande(*CommandeSelonTag(G, Tag), ADown, *mdi, AActive);
    }
};

TEST_F(CommandesSurFenetre, ToolButtonsStoreTheirTagThenAct)
{
    // An action button stores its tag and runs its handler: the rulers go.
    ASSERT_TRUE(child->RH);
    const bool regles = child->RH->isHidden();
    EXPECT_TRUE(Executer(gSBClick, 89, false, child));
    EXPECT_EQ(child->MDIState.Tag, 89);
    EXPECT_NE(child->RH->isHidden(), regles);
    // A mode button switches the window into its mode with the button's state.
    EXPECT_TRUE(Executer(gSBClick, 400, true, child));
    EXPECT_EQ(child->MDIState.Tag, 400);
    EXPECT_EQ(child->Mode, mFilNew);
    EXPECT_TRUE(Executer(gSBClick, 400, false, child));
    EXPECT_EQ(child->Mode, mNul);
    // Without the mode's tool the tag is stored and nothing switches.
    child->EnregistrerOutil(mBusNew, nullptr);
    EXPECT_FALSE(Executer(gSBClick, 405, true, child));
    EXPECT_EQ(child->MDIState.Tag, 405);
    EXPECT_EQ(child->Mode, mNul);
}

TEST_F(CommandesSurFenetre, DocumentCommandsNeedAWindow)
{
    // Without a document window a document command runs nothing; a main
    // window command runs all the same.
    EXPECT_FALSE(Executer(gChildMenu, 3, true, nullptr));
    EXPECT_FALSE(Executer(gSBClick, 400, true, nullptr));
    EXPECT_TRUE(Executer(gChildMenu, 7, true, nullptr));
    EXPECT_TRUE(mdi->Fenetres().isEmpty());
}

TEST(TableCommandes, AlwaysEnabledSet)
{
    const QSet<QString> toujours{"ComFichierNouveau", "ComFichierNouveauVierge", "ComFichierOuvrir", "ComQuitter",
                                 "MO5000", "MO5050", "MO5100", "MO5200", "MO5300", "MO5700", "MO5800",
                                 "MO5900", "MO5950", "MA1200", "MA1300", "MA1400"};
    QSet<QString> trouves;
    for (const TCommande& c : TableCommandes())
        if (CommandeToujoursActive(c))
            trouves.insert(QString::fromUtf8(c.Nom));
    EXPECT_EQ(trouves, toujours);
    // Without a document they are the enabled ones.
    QSet<QString> actives;
    for (const TCommande& c : TableCommandes())
        if (CommandeActive(c, false))
            actives.insert(QString::fromUtf8(c.Nom));
    // Every one of them has its work now.
    EXPECT_EQ(actives, toujours);
}

TEST(TableCommandes, EnablingWithADocument)
{
    const std::function<bool(TMode)> outils = [](TMode m) { return m == mFilNew; };
    const auto active = [&outils](TGestionnaire g, int tag) {
        return CommandeActive(*CommandeSelonTag(g, tag), true, outils);
    };
    EXPECT_TRUE(active(gChildMenu, 3));
    EXPECT_TRUE(active(gChildMenu, 70));
    EXPECT_TRUE(active(gSBClick, 200));
    EXPECT_TRUE(active(gSBClick, 400));
    // The bus has no tool in this window; the paste is not there.
    EXPECT_FALSE(active(gSBClick, 405));
    EXPECT_TRUE(active(gChildMenu, 12));
    EXPECT_TRUE(active(gChildMenu, 11));
    EXPECT_FALSE(active(gChildMenu, 62));
    EXPECT_TRUE(active(gFenetre, 4000));
    // The paste follows a copy.
    CollerBlocActif = true;
    EXPECT_TRUE(active(gChildMenu, 62));
    EXPECT_FALSE(CommandeActive(*CommandeSelonTag(gChildMenu, 62), false, outils));
    CollerBlocActif = false;
}

} // namespace
