// Heavy and hostile pages in every view of pages from outside: the help, the
// maker's news in the update dialog, the journal read back from its file.
// Each view shows the page or its refusal at once, reads no device, FIFO or
// file outside what its page may take, and goes on working.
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

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextDocument>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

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
    // The start of the refusal's reason, or empty for a page shown.
    QString refus;
    // A text the page shows when it is shown.
    QString montre;
};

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

    // The heavy pages and the pages naming what no page may read.
    std::vector<PageEssai> Pages() const
    {
        const QString tables = QStringLiteral("elle imbrique trop de tableaux");
        const QString elements = QStringLiteral("elle compte trop d'éléments");
        const QByteArray fifo = QFile::encodeName(tube);
        return {
            {"2,000 nested tables", Repete("<table><tr><td>", 2000) + "fond", tables, {}},
            {"2,000 nested tables closed in their attributes",
             Repete("<table title='</table></table>'><tr><td>", 2000) + "fond", tables, {}},
            {"15,000 nested lists", Repete("<ul><li>x", 15000), elements, {}},
            {"30,000 nested quotes", Repete("<blockquote>x", 30000), elements, {}},
            {"2,000 images in one line", Repete("x<img src='a.png'>", 2000),
             QStringLiteral("elle compte trop d'images"), {}},
            {"a picture of /dev/zero", "<p>avant</p><img src='file:///dev/zero'><img src='/dev/zero'><p>après</p>",
             {}, QStringLiteral("après")},
            {"a picture of a FIFO", "<p>avant</p><img src='" + fifo + "'><img src='file://" + fifo + "'><p>après</p>",
             {}, QStringLiteral("après")},
            {"a style sheet of a FIFO",
             "<html><head><link rel='stylesheet' href='" + fifo + "'></head><body><p>après</p></body></html>", {},
             QStringLiteral("après")},
            {"tables nested twelve deep", Repete("<table><tr><td>", 12) + "fond", {}, QStringLiteral("fond")},
        };
    }

    // Every view shows ATexte (the bytes of a page) as its own page would be
    // shown, and gives back what it shows.
    using Vue = std::function<QTextBrowser*(const QByteArray&)>;

    void Essayer(const Vue& AMontrer)
    {
        for (const PageEssai& p : Pages()) {
            SCOPED_TRACE(p.nom);
            const ChienDeGarde chien("the page " + p.nom, std::chrono::seconds(60));
            QTextBrowser* vue = AMontrer(p.octets);
            ASSERT_NE(vue, nullptr);
            // Drawn, so that every picture of the page was asked for.
            vue->viewport()->repaint();
            const QString texte = vue->toPlainText();
            if (!p.refus.isEmpty()) {
                EXPECT_TRUE(texte.startsWith(QStringLiteral("Cette page ne peut pas être affichée: ") + p.refus))
                    << texte.left(200).toStdString();
            } else {
                EXPECT_TRUE(texte.contains(p.montre)) << texte.left(200).toStdString();
            }
        }
        for (const EntreeHostile& h : EntreesHostiles()) {
            SCOPED_TRACE(h.nom);
            const ChienDeGarde chien(std::string("the hostile page ") + h.nom, std::chrono::seconds(60));
            QTextBrowser* vue = AMontrer(h.texte.toUtf8());
            ASSERT_NE(vue, nullptr);
            vue->viewport()->repaint();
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
