/*
 * Tests TJppPageControl through a window holding a tree and the page control, with one QLabel page
 * per title. They cover splitting captions at their accelerator, padding captions by length, tree
 * mode, selecting a page by number, vetoes from OnChanging, tab width and gradient drawing. In
 * tree mode, AvecTreeView makes one node per visible tab. A node click shows its page alone and
 * fires OnChange. OnChanging can refuse the change.
 */
#include "gui/controls/pagecontrol.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A dialog with a tree on the left and the page control on the right.
struct Dialogue {
    QWidget fenetre;
    QTreeWidget* arbre;
    TJppPageControl* pages;
    // The label pages, in insertion order, so a tab index finds its page.
    QList<QWidget*> feuilles;

    // The layout is set on fenetre, so the window owns the tree, the pages and the labels.
    explicit Dialogue(const QStringList& titres)
    {
        auto* disposition = new QHBoxLayout(&fenetre);
        arbre = new QTreeWidget;
        pages = new TJppPageControl;
        disposition->addWidget(arbre);
        disposition->addWidget(pages);
        for (const QString& titre : titres) {
            auto* feuille = new QLabel(titre);
            feuilles << feuille;
            pages->addTab(feuille, titre);
        }
        fenetre.resize(600, 400);
    }

    QStringList Noeuds() const
    {
        QStringList textes;
        for (int i = 0; i < arbre->topLevelItemCount(); ++i)
            textes << arbre->topLevelItem(i)->text(0);
        return textes;
    }

    // Indices of the tabs still visible; in tree mode only the current one is expected.
    QList<int> OngletsVisibles() const
    {
        QList<int> visibles;
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->isTabVisible(i))
                visibles << i;
        }
        return visibles;
    }
};

} // namespace

TEST(JppPageControl, AcceleratorSplitting)
{
    struct Cas {
        const char* caption;
        const char* texte;
        int position;
    };
    // The position is an index in the stripped text. "&&" becomes one literal "&" with no
    // accelerator. In "A&&&B" the pair gives "&" and the third marks B, at 2 in "A&B". A trailing
    // "&" is kept, with -1.
    for (const Cas& c : {Cas{"&Fichier", "Fichier", 0}, Cas{"Fi&chier", "Fichier", 2}, Cas{"A&&B", "A&B", -1},
                         Cas{"A&&&B", "A&B", 2}, Cas{"Fin&", "Fin&", -1}, Cas{"Sans", "Sans", -1}}) {
        QString texte;
        // The start value 99 shows that -1 is written, not left unset.
        int position = 99;
        SeparerAccelerateur(QString::fromUtf8(c.caption), texte, position);
        EXPECT_EQ(texte, QString::fromUtf8(c.texte)) << c.caption;
        EXPECT_EQ(position, c.position) << c.caption;
    }
}

TEST(JppPageControl, CaptionsArePaddedByTheirLength)
{
    const QStringList titres = {QStringLiteral("Divers"), QStringLiteral("  Affichage  "), QStringLiteral("123456789"),
                                QStringLiteral("Sauvegardes"), QStringLiteral("12345678901234567890"),
                                QStringLiteral("123456789012345678901234567890")};
    Dialogue d(titres);
    d.pages->SetWidthOnglet();
    // Captions are trimmed first; up to 9 characters get no padding. 11 characters get two spaces
    // each side, 20 get three and 30 get four.
    const QStringList attendus = {QStringLiteral("Divers"), QStringLiteral("Affichage"), QStringLiteral("123456789"),
                                  QStringLiteral("  Sauvegardes  "), QStringLiteral("   12345678901234567890   "),
                                  QStringLiteral("    123456789012345678901234567890    ")};
    for (int i = 0; i < titres.size(); ++i)
        EXPECT_EQ(d.pages->tabText(i), attendus[i]);
    // Padding again keeps the same captions.
    d.pages->SetWidthOnglet();
    // Padding an already padded caption leaves it as it is.
    EXPECT_EQ(d.pages->tabText(3), attendus[3]);
    // NomOnglet builds on the trimmed caption.
    EXPECT_EQ(d.pages->NomOnglet(0), QStringLiteral("Onglet Divers: "));
}

TEST(JppPageControl, TheTreeListsTheVisibleTabsAndShowsOnePage)
{
    Dialogue d({QStringLiteral(" Général "), QStringLiteral("Caché"), QStringLiteral("Couleurs"),
                QStringLiteral("Dossiers")});
    d.pages->setTabVisible(1, false);
    int changements = 0;
    // OnChange receives the page control as its sender.
    d.pages->OnChange = [&](QObject* emetteur) {
        EXPECT_EQ(emetteur, d.pages);
        ++changements;
    };
    d.fenetre.show();
    d.pages->AvecTreeView(d.arbre);

    EXPECT_EQ(d.pages->Fonctionnement(), tfAvecTreeView);
    // Captions are trimmed and the hidden tab 1 gets no node.
    EXPECT_EQ(d.Noeuds(), QStringList({QStringLiteral("Général"), QStringLiteral("Couleurs"), QStringLiteral("Dossiers")}));
    EXPECT_EQ(d.arbre->currentItem(), d.arbre->topLevelItem(0));
    EXPECT_EQ(d.pages->currentWidget(), d.feuilles[0]);
    EXPECT_EQ(d.OngletsVisibles(), QList<int>({0}));
    // The tab width is the control width minus 4.
    EXPECT_EQ(d.pages->LargeurOnglet(), d.pages->width() - 4);
    // Setting up the tree counts as one change.
    EXPECT_EQ(changements, 1);

    // A click on a node shows its page alone.
    const QRect rect = d.arbre->visualItemRect(d.arbre->topLevelItem(2));
    QTest::mouseClick(d.arbre->viewport(), Qt::LeftButton, {}, rect.center());
    // Node 2 leads to tab 3, because the hidden tab 1 has no node.
    EXPECT_EQ(d.pages->currentWidget(), d.feuilles[3]);
    EXPECT_EQ(d.OngletsVisibles(), QList<int>({3}));
    EXPECT_EQ(changements, 2);

    // Only the first call sets the tree up.
    QTreeWidget autre;
    d.pages->AvecTreeView(&autre);
    EXPECT_EQ(d.pages->TreeView(), d.arbre);
    EXPECT_EQ(autre.topLevelItemCount(), 0);
    EXPECT_EQ(d.arbre->topLevelItemCount(), 3);
}

TEST(JppPageControl, SelectingAPageByItsNumber)
{
    Dialogue d({QStringLiteral("Un"), QStringLiteral("Deux"), QStringLiteral("Trois")});
    // Before AvecTreeView, SelectionnerTabSheet does nothing.
    d.pages->SelectionnerTabSheet(2); // no tree yet: nothing
    EXPECT_EQ(d.pages->currentIndex(), 0);
    d.fenetre.show();
    d.pages->AvecTreeView(d.arbre);
    // 0, 4 (past the three pages) and -1 leave the first page and first node current.
    for (int horsLimite : {0, 4, -1}) {
        d.pages->SelectionnerTabSheet(horsLimite);
        EXPECT_EQ(d.pages->currentWidget(), d.feuilles[0]) << horsLimite;
        EXPECT_EQ(d.arbre->currentItem(), d.arbre->topLevelItem(0));
    }
    // Numbers start at 1: 3 selects the page at index 2.
    d.pages->SelectionnerTabSheet(3);
    EXPECT_EQ(d.pages->currentWidget(), d.feuilles[2]);
    EXPECT_EQ(d.arbre->currentItem(), d.arbre->topLevelItem(2));
    EXPECT_EQ(d.OngletsVisibles(), QList<int>({2}));
}

TEST(JppPageControl, ARefusedChangeKeepsThePageTheTreeAndTheWidth)
{
    Dialogue d({QStringLiteral("Un"), QStringLiteral("Deux"), QStringLiteral("Trois")});
    d.fenetre.show();
    d.pages->AvecTreeView(d.arbre);
    // Lets the layout settle before the window size is taken.
    QApplication::processEvents();
    const QSize taille = d.fenetre.size();
    QList<std::pair<int, int>> demandes;
    bool accepter = false;
    int changements = 0;
    d.pages->OnChange = [&](QObject*) { ++changements; };
    // OnChanging receives the current and requested indices; returning false refuses the change.
    d.pages->OnChanging = [&](int de, int vers) {
        demandes.append({de, vers});
        return accepter;
    };
    const auto cliquer = [&](int noeud) {
        const QRect rect = d.arbre->visualItemRect(d.arbre->topLevelItem(noeud));
        QTest::mouseClick(d.arbre->viewport(), Qt::LeftButton, {}, rect.center());
        QApplication::processEvents();
    };
    cliquer(2);
    // A refusal records the request (0, 2) but keeps the page, the visible tab, the current node
    // and the window size, and fires no OnChange.
    EXPECT_EQ(demandes, (QList<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(d.pages->currentWidget(), d.feuilles[0]);
    EXPECT_EQ(d.OngletsVisibles(), QList<int>({0}));
    EXPECT_EQ(d.arbre->currentItem(), d.arbre->topLevelItem(0));
    EXPECT_EQ(d.fenetre.size(), taille);
    EXPECT_EQ(changements, 0);

    accepter = true;
    cliquer(1);
    EXPECT_EQ(demandes.size(), 2);
    EXPECT_EQ(d.pages->currentWidget(), d.feuilles[1]);
    EXPECT_EQ(changements, 1);
}

TEST(JppPageControl, TabWidthFollowsTheControl)
{
    Dialogue d({QStringLiteral("Un")});
    d.pages->setFixedWidth(300);
    d.fenetre.show();
    d.pages->ResizeTabSheet();
    EXPECT_EQ(d.pages->LargeurOnglet(), 296);
    EXPECT_EQ(d.pages->tabBar()->tabRect(0).width(), 296);
    // 4 - 4 gives 0, and LargeurOnglet keeps its previous 296.
    d.pages->setFixedWidth(4);
    d.pages->ResizeTabSheet();
    EXPECT_EQ(d.pages->LargeurOnglet(), 296);
}

TEST(JppPageControl, TabsAreDrawnWithTheGradient)
{
    Dialogue d({QStringLiteral("&Premier"), QStringLiteral("Second")});
    d.fenetre.show();
    QImage image(200, 30, QImage::Format_RGB32);
    // Black shows any pixel the drawing leaves untouched.
    image.fill(Qt::black);
    {
        QPainter p(&image);
        d.pages->DrawTab(p, 0, QRect(0, 0, 100, 30), true);
        d.pages->DrawTab(p, 1, QRect(100, 0, 100, 30), false);
    }
    EXPECT_EQ(QColor(image.pixel(0, 1)), QColor(166, 202, 240));
    // Each channel moves toward white and stops short of it.
    const QColor presqueFin(image.pixel(99, 1));
    // At x = 99 of a 100-pixel tab, each channel has gone 99/100 of its gap to 255. That gives 166
    // + 8811/100 = 254, 202 + 5247/100 = 254 and 240 + 1485/100 = 254.
    EXPECT_EQ(presqueFin, QColor(166 + 89 * 99 / 100, 202 + 53 * 99 / 100, 240 + 15 * 99 / 100));
    // Without a tree, an unselected tab is filled with the palette Window colour.
    EXPECT_EQ(QColor(image.pixel(101, 1)), d.pages->palette().color(QPalette::Window));

    d.pages->AvecTreeView(d.arbre);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        d.pages->DrawTab(p, 1, QRect(100, 0, 100, 30), false);
    }
    // With a tree, an unselected tab also starts from the gradient colour.
    EXPECT_EQ(QColor(image.pixel(100, 1)), QColor(166, 202, 240));
}
