// Heavy and hostile pages in every view of pages from outside: the help, the
// maker's news in the update dialog, the journal read back from its file.
// Each view shows the page rebuilt within its bounds, reads no device, FIFO
// or file outside what its page may take, and goes on working.
#include "core/foundation/journal.h"
#include "core/foundation/options.h"
#include "core/foundation/pagesaide.h"
#include "gui/controls/visionneusepage.h"
#include "gui/shell/dlgmaj.h"
#include "gui/shell/fenetreaide.h"
#include "gui/shell/journalwindow.h"
#include "support/chiendegarde.h"
#include "support/entreeshostiles.h"
#include "support/environnement.h"
#include "support/recordingsink.h"
#include "support/serveurlocal.h"
#include "support/tempdir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A picture of ATaille points in AFormat, one colour: a PNG of 4096 x 4096
// points takes a few kilobytes.
QByteArray Image(QSize ATaille, const char* AFormat = "png")
{
    QImage image(ATaille, QImage::Format_Mono);
    image.fill(1);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, AFormat);
    return octets;
}

QByteArray DansLaPage(const QByteArray& AImage, const char* AType, const QByteArray& AAttributs = {})
{
    return QByteArray("<img src='data:image/") + AType + ";base64," + AImage.toBase64() + "' " + AAttributs + ">";
}

QByteArray Repete(const QByteArray& AMorceau, int AFois)
{
    QByteArray s;
    for (int i = 0; i < AFois; ++i)
        s += AMorceau;
    return s;
}

struct PageEssai {
    std::string nom;
    QByteArray octets;
    // A text the page still shows.
    QString montre;
};

// What the view's document holds, against the bounds of its rules: measured
// on the document Qt made, so that a page let through whole fails here.
void VerifierBornes(QTextBrowser* AVue)
{
    const auto* visionneuse = qobject_cast<TVisionneusePage*>(AVue);
    ASSERT_NE(visionneuse, nullptr);
    const TBornesPage& b = visionneuse->Regles().Bornes;
    const QTextDocument* document = AVue->document();
    EXPECT_LE(document->characterCount(), b.CaracteresMax + b.ElementsMax + 200);
    EXPECT_LE(document->blockCount(), b.ElementsMax + 2);
    int images = 0;
    for (QTextBlock bloc = document->begin(); bloc.isValid(); bloc = bloc.next()) {
        EXPECT_LE(bloc.length(), b.CaracteresParLigneMax + 2);
        int enLigne = 0;
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            ++enLigne;
            const QTextImageFormat image = f.toImageFormat();
            EXPECT_LE(image.width(), b.ImageCoteMax);
            EXPECT_LE(image.height(), b.ImageCoteMax);
            // Read no larger than it is shown: a picture of 4096 x 4096
            // points drawn smaller again at each paint held the window.
            const QImage lue = document->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
            EXPECT_LE(lue.width(), image.width() > 0 ? int(image.width()) + 1 : b.ImageCoteMax);
            EXPECT_LE(lue.height(), image.height() > 0 ? int(image.height()) + 1 : b.ImageCoteMax);
        }
        EXPECT_LE(enLigne, b.ImagesParLigneMax);
        images += enLigne;
    }
    EXPECT_LE(images, b.ImagesMax);
    std::vector<std::pair<QTextFrame*, int>> pile{{document->rootFrame(), 0}};
    while (!pile.empty()) {
        auto [cadre, n] = pile.back();
        pile.pop_back();
        EXPECT_LE(n, b.TableauxMax);
        if (auto* table = qobject_cast<QTextTable*>(cadre)) {
            EXPECT_LE(table->columns(), b.ColonnesMax);
        }
        for (QTextFrame* f : cadre->childFrames())
            pile.push_back({f, n + (qobject_cast<QTextTable*>(f) ? 1 : 0)});
    }
}

class PagesExterieures : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_env.FixerMaison(dir.Chemin(QStringLiteral("maison")));
        QDir().mkpath(dir.Chemin(QStringLiteral("aide")));
        QDir().mkpath(dir.Chemin(QStringLiteral("journal")));
        EcrireOctets(dir.Chemin(QStringLiteral("aide/index.html")), "<p>Sommaire</p>");
        tube = dir.Chemin(QStringLiteral("aide/tube.png"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0) << std::strerror(errno);
        // A picture of the help naming the FIFO, by its full path and as a
        // file beside it.
        EcrireOctets(dir.Chemin(QStringLiteral("aide/tube.svg")), SvgNommant(QFile::encodeName(tube)));
        m_proxy = OptionCAO.Proxy;
        OptionCAO.Proxy = TOptionProxy();
    }
    void TearDown() override
    {
        m_dialogue.reset();
        OptionCAO.Proxy = m_proxy;
    }

    static void EcrireOctets(const QString& AChemin, const QByteArray& AOctets)
    {
        QFile f(AChemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(AOctets), AOctets.size());
    }

    static QByteArray SvgNommant(const QByteArray& AFichier)
    {
        return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='40' "
               "height='40'><image xlink:href='" + AFichier + "' width='40' height='40'/><image href='tube.png' "
               "width='4' height='4'/><rect width='10' height='10' fill='red'/></svg>";
    }

    // The heavy pages and the pages naming what no page may read.
    std::vector<PageEssai> Pages() const
    {
        const QByteArray fifo = QFile::encodeName(tube);
        const QByteArray grande = Image({4096, 4096});
        const QByteArray selecteur = Repete("div ", 24) + "b";
        const QByteArray classes = Repete(".a ", 30) + ".b";
        const QByteArray elements = Repete("<div class='a'>", 20) + Repete("<b class='b'>x</b>", 20000);
        return {
            // Each held the window for good, or for tens of seconds.
            {"an SVG picture naming a FIFO", "<p>avant</p>" + DansLaPage(SvgNommant(fifo), "svg+xml") + "<p>après</p>",
             QStringLiteral("après")},
            {"an SVG picture inside an SVG picture naming a FIFO",
             "<p>avant</p>"
                 + DansLaPage("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'><image width='40' "
                              "height='40' href='data:image/svg+xml;base64,"
                                  + SvgNommant(fifo).toBase64() + "'/></svg>",
                              "svg+xml")
                 + "<p>après</p>",
             QStringLiteral("après")},
            {"a picture of the help naming a FIFO", "<p>avant</p><img src='tube.svg'><p>après</p>",
             QStringLiteral("après")},
            {"a PNG of 4096 x 4096 points", "<p>avant</p>" + DansLaPage(grande, "png") + "<p>après</p>",
             QStringLiteral("après")},
            {"16 PNG of 4096 x 4096 points in one paragraph",
             "<p>" + Repete(DansLaPage(grande, "png", "width=1024 height=1024"), 16) + "</p><p>après</p>",
             QStringLiteral("après")},
            {"an SVG picture of 4000 x 4000 points",
             "<p>avant</p>"
                 + DansLaPage("<svg xmlns='http://www.w3.org/2000/svg' width='4000' height='4000'>"
                                  + Repete("<circle cx='2000' cy='2000' r='1900' stroke='blue' stroke-width='300'/>", 50)
                                  + "</svg>",
                              "svg+xml")
                 + "<p>après</p>",
             QStringLiteral("après")},
            {"200 rules of long selectors over 20,000 elements",
             "<style>" + Repete(selecteur + " { color: red } ", 200) + "</style><p>avant</p>" + elements,
             QStringLiteral("avant")},
            {"200 rules of long class selectors over 20,000 elements",
             "<style>" + Repete(classes + " { color: red } ", 200) + "</style><p>avant</p>" + elements,
             QStringLiteral("avant")},
            // The pages of the report: each once held the program for
            // minutes (450 pictures of 20,000 points, 13.8 minutes; 50 rows
            // of a million columns, 23 s and 200 MB; 100,000 escaped tables
            // in one paragraph, up to a minute).
            {"450 pictures of 20,000 points in one paragraph",
             "<p>" + Repete("<img src='a.png' width=20000 height=20000>", 450) + "</p><p>après</p>",
             QStringLiteral("après")},
            {"50 rows of cells spanning a million columns",
             "<table>" + Repete("<tr><td colspan=1000000>x</td><td colspan=1000000>y</td></tr>", 50) + "</table>après",
             QStringLiteral("après")},
            {"one paragraph of 100,000 escaped tables", "<p>" + Repete("&lt;table&gt;", 100000) + "</p><p>après</p>",
             QStringLiteral("après")},
            {"2,000 nested tables", Repete("<table><tr><td>", 2000) + "fond", QStringLiteral("fond")},
            {"2,000 nested tables closed in their attributes",
             Repete("<table title='</table></table>'><tr><td>", 2000) + "fond", QStringLiteral("fond")},
            {"15,000 nested lists", Repete("<ul><li>x", 15000), QStringLiteral("x")},
            {"30,000 nested quotes", Repete("<blockquote>x", 30000), QStringLiteral("x")},
            {"2,000 images in one line", Repete("x<img src='a.png'>", 2000), QStringLiteral("x")},
            {"3 MB in one paragraph", "<p>" + QByteArray(3 * 1024 * 1024, 'a') + "</p><p>après</p>",
             QStringLiteral("après")},
            {"a picture of /dev/zero", "<p>avant</p><img src='file:///dev/zero'><img src='/dev/zero'><p>après</p>",
             QStringLiteral("après")},
            {"pictures of /proc", "<p>avant</p><img src='/proc/self/mem'><img src='file:///proc/self/environ'><p>après</p>",
             QStringLiteral("après")},
            {"a picture of a FIFO", "<p>avant</p><img src='" + fifo + "'><img src='file://" + fifo + "'><p>après</p>",
             QStringLiteral("après")},
            {"a style sheet of a FIFO",
             "<html><head><link rel='stylesheet' href='" + fifo + "'><style>@import url(" + fifo
                 + ");</style></head><body><p>après</p></body></html>",
             QStringLiteral("après")},
            {"a style of a FIFO", "<p style='background-image: url(" + fifo + ")'>après</p>",
             QStringLiteral("après")},
            {"tables nested twelve deep", Repete("<table><tr><td>", 12) + "fond", QStringLiteral("fond")},
        };
    }

    // Every view shows ATexte (the bytes of a page) as its own page would be
    // shown, and gives back what it shows.
    using Vue = std::function<QTextBrowser*(const QByteArray&)>;

    void Essayer(const Vue& AMontrer)
    {
        for (const PageEssai& p : Pages()) {
            SCOPED_TRACE(p.nom);
            // Generous: each page shows within a second; without their
            // bounds, the heavy ones took from 15 s to minutes, or for good.
            const ChienDeGarde chien("the page " + p.nom, std::chrono::seconds(30));
            QTextBrowser* vue = AMontrer(p.octets);
            ASSERT_NE(vue, nullptr);
            // Drawn, so that every picture of the page was asked for.
            vue->viewport()->repaint();
            const QString texte = vue->toPlainText();
            EXPECT_TRUE(texte.contains(p.montre)) << texte.left(200).toStdString();
            VerifierBornes(vue);
        }
        for (const EntreeHostile& h : EntreesHostiles()) {
            SCOPED_TRACE(h.nom);
            const ChienDeGarde chien(std::string("the hostile page ") + h.nom, std::chrono::seconds(60));
            QTextBrowser* vue = AMontrer(h.texte.toUtf8());
            ASSERT_NE(vue, nullptr);
            vue->viewport()->repaint();
            VerifierBornes(vue);
        }
        EXPECT_TRUE(sink.messages.isEmpty());
    }

    TempDir dir;
    RecordingSink sink;
    QString tube;
    std::unique_ptr<TDlgMAJ> m_dialogue;

private:
    Environnement m_env;
    TOptionProxy m_proxy;
};

TEST_F(PagesExterieures, TheHelpShowsEveryPageOrItsRefusalAtOnce)
{
    TFenetreAide fenetre;
    fenetre.Afficher(QUrl::fromLocalFile(dir.Chemin(QStringLiteral("aide/index.html"))));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    int n = 0;
    Essayer([&](const QByteArray& AOctets) -> QTextBrowser* {
        const QString page = dir.Chemin(QStringLiteral("aide/page%1.html").arg(++n));
        EcrireOctets(page, AOctets);
        fenetre.Afficher(QUrl::fromLocalFile(page));
        return fenetre.Texte();
    });
}

TEST_F(PagesExterieures, TheNewsShowEveryPageOrItsRefusalAtOnce)
{
    Essayer([&](const QByteArray& AOctets) -> QTextBrowser* {
        // One dialog for each page, as the user opens it again.
        auto serveur = std::make_unique<ServeurHTTPLocal>(
            QMap<QByteArray, ReponseHTTPLocale>{{"/qorvela_news.htm", {200, AOctets, -1, "text/html; charset=utf-8"}}});
        m_dialogue = std::make_unique<TDlgMAJ>();
        m_dialogue->Adresses.PageNouvelles = serveur->Adresse(QStringLiteral("/qorvela_news.htm"));
        m_dialogue->show();
        if (!QTest::qWaitForWindowExposed(m_dialogue.get()))
            return nullptr;
        return m_dialogue->Navigateur;
    });
    m_dialogue.reset();
}

TEST_F(PagesExterieures, TheJournalShowsEveryFileOrItsRefusalAtOnce)
{
    TJournal journal;
    journal.SetDossier(dir.Chemin(QStringLiteral("journal")));
    THTMLJournal fenetre(journal, nullptr, dir.Chemin(QStringLiteral("dlg.ini")));
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    Essayer([&](const QByteArray& AOctets) -> QTextBrowser* {
        // The journal's file replaced behind the program's back.
        EcrireOctets(journal.FichierJournal(), AOctets);
        journal.RelireFichier();
        return fenetre.WB;
    });
}

} // namespace
