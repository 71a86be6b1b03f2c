// Labels and tips show a text from outside as it stands: a name holding
// "<img src=...>" naming a FIFO or a device never makes them read it.

#include "gui/platform/textesimple.h"

#include "core/platform/textemontre.h"
#include "support/chiendegarde.h"
#include "support/entreeshostiles.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

std::vector<EntreeHostile> TextesDeLaPage(const QString& fifo)
{
    std::vector<EntreeHostile> textes = EntreesHostiles();
    textes.push_back({"picture of a FIFO", QStringLiteral("<img src='") + fifo + QStringLiteral("'> plan.qv5")});
    textes.push_back({"picture of a FIFO by address",
                      QStringLiteral("<b>x</b><img src='file://") + fifo + QStringLiteral("'>")});
    textes.push_back({"picture of a device", QStringLiteral("<img src=\"/dev/zero\" width=10>")});
    textes.push_back({"nested tables", QStringLiteral("<table><tr><td>").repeated(2000)});
    return textes;
}

TEST(TextesSimples, LabelsAndTipsShowTheTextAndReadNothing)
{
    TempDir dir;
    const QString fifo = dir.Chemin(QStringLiteral("fifo.png"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Reading the FIFO would wait for a writer that never comes.
    ChienDeGarde garde("a label or tip reading a picture of its text", std::chrono::seconds(120));
    QWidget fenetre;
    fenetre.resize(400, 200);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    for (const EntreeHostile& e : TextesDeLaPage(fifo)) {
        SCOPED_TRACE(e.nom);
        // What shows: the text, its characters that turn text around and its
        // controls by their codes.
        const QString montre = TexteMontre(e.texte, TLignesMontrees::Oui);
        auto* seule = new TLibelle(&fenetre);
        seule->setText(e.texte);
        auto* avecTexte = new TLibelle(e.texte, &fenetre);
        EXPECT_EQ(avecTexte->text(), montre);
        for (TLibelle* l : {seule, avecTexte}) {
            EXPECT_EQ(l->textFormat(), Qt::PlainText);
            l->show();
            l->adjustSize();
        }
        // Given through QLabel::setText, the text shows so once painted.
        seule->repaint();
        EXPECT_EQ(seule->text(), montre);
        QTest::qWait(1);
        delete seule;
        delete avecTexte;

        // The tip reads as the text itself, and names no picture.
        const QString bulle = TexteInfoBulle(e.texte);
        // A label that joins its whole text to such a tip reads it back as shown.
        EXPECT_EQ(TexteDeLInfoBulle(bulle), montre);
        if (!Qt::mightBeRichText(montre)) {
            EXPECT_EQ(bulle, montre);
            continue;
        }
        QTextDocument page;
        page.setHtml(bulle);
        EXPECT_EQ(page.toPlainText(), montre);
        bool image = false;
        for (QTextBlock b = page.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                image = image || it.fragment().charFormat().isImageFormat();
        EXPECT_FALSE(image);
        QToolTip::showText(fenetre.mapToGlobal(QPoint(10, 10)), bulle, &fenetre);
        QTest::qWait(1);
        QToolTip::hideText();
    }
}

} // namespace
