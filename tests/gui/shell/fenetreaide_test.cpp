// The program's own help window: what its pages may load and where their
// links lead, Back and Forward through real clicks, and which window keeps it
// in view.
#include "gui/shell/fenetreaide.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/options.h"
#include "core/platform/process.h"
#include "gui/dialogs/symbols/symbolplacementdialog.h"
#include "gui/shell/installationdefaut.h"
#include "gui/shell/mdi.h"
#include "support/environnement.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include "premierdemarrage.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QToolButton>
#include <QWindow>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Records what the desktop would have opened; the desktop has no browser, so
// the help shows in the program's window.
class LanceurAide final : public Lanceur {
public:
    LanceurAide() { InstallerLanceur(this); }
    ~LanceurAide() override { InstallerLanceur(nullptr); }
    bool DemarrerProgramme(const QString& programme, const QStringList&, const QString&) override
    {
        programmes.append(programme);
        return false;
    }
    bool OuvrirAvecLeBureau(const QUrl& adresse) override
    {
        adresses.append(adresse);
        return true;
    }
    bool ApplicationPourType(const QString&) override { return false; }
    QList<QUrl> adresses;
    QStringList programmes;
};

QByteArray Paragraphes(int ANombre, const char* AMot)
{
    QByteArray html;
    for (int i = 0; i < ANombre; ++i)
        html += "<p>" + QByteArray(AMot) + " " + QByteArray::number(i) + "</p>\n";
    return html;
}

// A help of the test's own: the contents with a long section, a second page
// with an anchor far down, a page of pictures, and files beside the help.
class FenetreAide : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(dir.Chemin(QStringLiteral("aide/images")));
        EcrireOctets(dir.Chemin(QStringLiteral("aide/index.html")),
                     "<html><body><h1>Sommaire</h1>\n"
                     "<p><a href=\"#s3\">Section trois</a></p>\n"
                     "<p><a href=\"../dehors.html\">Page voisine</a></p>\n"
                     "<p><a href=\"lien-dehors.html\">Lien vers ailleurs</a></p>\n"
                     "<p><a href=\"/dev/zero\">Appareil</a></p>\n"
                     "<p><a href=\"https://exemple.org/qorvela\">Site</a></p>\n"
                     "<p><a href=\"images.html\">Images</a></p>\n"
                     + Paragraphes(60, "Avant")
                     + "<h2><a name=\"s3\"></a>Section trois</h2>\n"
                       "<p><a href=\"page2.html#b\">Vers la page deux</a></p>\n"
                     + Paragraphes(80, "Trois") + "</body></html>");
        EcrireOctets(dir.Chemin(QStringLiteral("aide/page2.html")),
                     "<html><body><h1>Page deux</h1>\n" + Paragraphes(50, "Haut")
                         + "<h2><a name=\"b\"></a>B</h2>\n" + Paragraphes(80, "Bas") + "</body></html>");
        EcrireOctets(dir.Chemin(QStringLiteral("aide/images.html")),
                     "<html><head><link rel=\"stylesheet\" href=\"../dehors.css\"></head><body>"
                     "<p><img src=\"/dev/zero\"></p><p><img src=\"../dehors.png\"></p>"
                     "<p><img src=\"" + QFile::encodeName(dir.Chemin(QStringLiteral("dehors.png")))
                         + "\"></p><p><img src=\"images/dedans.png\"></p><p>Fin des images</p></body></html>");
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(dir.Chemin(QStringLiteral("dehors.png"))));
        ASSERT_TRUE(image.save(dir.Chemin(QStringLiteral("aide/images/dedans.png"))));
        EcrireOctets(dir.Chemin(QStringLiteral("dehors.css")), "p { color: red; }");
        EcrireOctets(dir.Chemin(QStringLiteral("dehors.html")), "<p>Ailleurs</p>");
        QFile::link(dir.Chemin(QStringLiteral("dehors.html")), dir.Chemin(QStringLiteral("aide/lien-dehors.html")));
        index = QUrl::fromLocalFile(dir.Chemin(QStringLiteral("aide/index.html")));
    }

    // Shown and active, as the user reads it.
    void Montrer(TFenetreAide& AFenetre)
    {
        AFenetre.Afficher(index);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&AFenetre));
        AFenetre.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&AFenetre));
    }

    static QToolButton* Bouton(TFenetreAide& AFenetre, const QString& ATexte)
    {
        for (QToolButton* b : AFenetre.findChildren<QToolButton*>())
            if (b->text() == ATexte)
                return b;
        ADD_FAILURE() << "no button " << ATexte.toStdString();
        return nullptr;
    }

    // Clicks the link to AHref with the mouse, where it shows in the view.
    static void CliquerLien(QTextBrowser* ATexte, const QString& AHref)
    {
        for (QTextBlock b = ATexte->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (f.charFormat().anchorHref() != AHref || f.length() < 2)
                    continue;
                QTextCursor c(ATexte->document());
                c.setPosition(f.position() + 1);
                const QPoint ici = ATexte->cursorRect(c).center();
                ASSERT_TRUE(ATexte->viewport()->rect().contains(ici)) << AHref.toStdString() << " not in view";
                QTest::mouseClick(ATexte->viewport(), Qt::LeftButton, {}, ici);
                return;
            }
        ADD_FAILURE() << "no link " << AHref.toStdString();
    }

    TempDir dir;
    RecordingSink sink;
    LanceurAide lanceur;
    QUrl index;
};

// Back and Forward return to the place the user left: the page, its section
// and how far it was scrolled, also within one page.
TEST_F(FenetreAide, BackAndForwardReturnToThePageSectionAndScrollPosition)
{
    TFenetreAide fenetre;
    Montrer(fenetre);
    TTexteAide* texte = fenetre.Texte();
    QScrollBar* barre = texte->verticalScrollBar();
    QToolButton* precedent = Bouton(fenetre, QStringLiteral("Précédent"));
    QToolButton* suivant = Bouton(fenetre, QStringLiteral("Suivant"));
    QToolButton* sommaire = Bouton(fenetre, QStringLiteral("Sommaire"));
    ASSERT_TRUE(precedent && suivant && sommaire);
    EXPECT_FALSE(precedent->isEnabled());
    EXPECT_FALSE(suivant->isEnabled());
    const QUrl section = index.resolved(QUrl(QStringLiteral("#s3")));
    const QUrl page2 = index.resolved(QUrl(QStringLiteral("page2.html#b")));

    struct Attendu {
        QUrl source;
        int defilement;
    };
    const auto verifier = [&](const char* AEtape, const Attendu& AAttendu) {
        SCOPED_TRACE(AEtape);
        EXPECT_EQ(texte->source(), AAttendu.source);
        EXPECT_EQ(texte->source().fragment(), AAttendu.source.fragment());
        EXPECT_EQ(barre->value(), AAttendu.defilement);
    };

    // A section of the same page.
    CliquerLien(texte, QStringLiteral("#s3"));
    const int trois = barre->value();
    ASSERT_GT(trois, 0);
    verifier("section", {section, trois});
    QTest::mouseClick(precedent, Qt::LeftButton);
    verifier("back to the contents", {index, 0});
    QTest::mouseClick(suivant, Qt::LeftButton);
    verifier("forward to the section", {section, trois});

    // Scrolled on by the user, then another page's anchor.
    barre->setValue(trois + 15);
    CliquerLien(texte, QStringLiteral("page2.html#b"));
    const int b = barre->value();
    ASSERT_GT(b, 0);
    verifier("other page", {page2, b});
    QTest::mouseClick(precedent, Qt::LeftButton);
    verifier("back to the section", {section, trois + 15});
    QTest::mouseClick(precedent, Qt::LeftButton);
    verifier("back to the contents again", {index, 0});
    EXPECT_FALSE(precedent->isEnabled());
    QTest::mouseClick(suivant, Qt::LeftButton);
    verifier("forward to the section again", {section, trois + 15});
    QTest::mouseClick(suivant, Qt::LeftButton);
    verifier("forward to the other page", {page2, b});
    EXPECT_FALSE(suivant->isEnabled());

    // The contents is a new place; what was ahead is gone.
    barre->setValue(b + 7);
    QTest::mouseClick(sommaire, Qt::LeftButton);
    verifier("contents", {index, 0});
    EXPECT_FALSE(suivant->isEnabled());
    QTest::mouseClick(precedent, Qt::LeftButton);
    verifier("back from the contents", {page2, b + 7});
    // The keys go the same way.
    texte->setFocus();
    QTest::keyClick(texte, Qt::Key_Left, Qt::AltModifier);
    verifier("back by the keys", {section, trois + 15});
    QTest::keyClick(texte, Qt::Key_Right, Qt::AltModifier);
    verifier("forward by the keys", {page2, b + 7});
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_TRUE(lanceur.adresses.isEmpty());
}

// Links that lead out of the help: a page beside it, a link inside it to a
// file outside, a device, a site. None is shown in the window; files are
// named to the user first and devices refused.
TEST_F(FenetreAide, LinksOutOfTheHelpAreNotShownInTheWindow)
{
    TFenetreAide fenetre;
    Montrer(fenetre);
    TTexteAide* texte = fenetre.Texte();
    const QString dehors = dir.Chemin(QStringLiteral("dehors.html"));
    struct Cas {
        const char* lien;
        QString question; // the full path shown before a file opens
        const char* refus;
        QString ouverte;
    };
    const Cas cas[] = {
        {"../dehors.html", dehors, "", QUrl::fromLocalFile(dehors).toString()},
        // Named by where it really leads.
        {"lien-dehors.html", dehors, "", QUrl::fromLocalFile(dehors).toString()},
        {"/dev/zero", QString(), "ni un fichier ordinaire ni un dossier", QString()},
        {"https://exemple.org/qorvela", QString(), "", QStringLiteral("https://exemple.org/qorvela")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.lien);
        sink.messages.clear();
        lanceur.adresses.clear();
        sink.Repondre(mrYes);
        CliquerLien(texte, QString::fromUtf8(c.lien));
        EXPECT_EQ(texte->source(), index);
        EXPECT_TRUE(texte->toPlainText().startsWith(QStringLiteral("Sommaire")));
        EXPECT_FALSE(Bouton(fenetre, QStringLiteral("Précédent"))->isEnabled());
        if (!c.question.isEmpty()) {
            ASSERT_EQ(sink.messages.size(), 1);
            EXPECT_EQ(sink.messages[0].type, mtConfirmation);
            EXPECT_TRUE(sink.messages[0].texte.contains(c.question));
        } else if (*c.refus) {
            ASSERT_EQ(sink.messages.size(), 1);
            EXPECT_TRUE(sink.messages[0].texte.startsWith(QString::fromUtf8("Ce lien ne peut pas être ouvert: ")));
            EXPECT_TRUE(sink.messages[0].texte.contains(QString::fromUtf8(c.refus)));
        } else {
            EXPECT_TRUE(sink.messages.isEmpty());
        }
        if (c.ouverte.isEmpty())
            EXPECT_TRUE(lanceur.adresses.isEmpty());
        else
            EXPECT_EQ(lanceur.adresses, QList<QUrl>{QUrl(c.ouverte)});
    }
    EXPECT_TRUE(lanceur.programmes.isEmpty());
}

// A page's pictures and style sheet come from the help only: a device is not
// read (it would never end), a file beside the help is not shown.
TEST_F(FenetreAide, APageLoadsNoPictureOrStyleFromOutsideTheHelp)
{
    TFenetreAide fenetre;
    Montrer(fenetre);
    TTexteAide* texte = fenetre.Texte();
    CliquerLien(texte, QStringLiteral("images.html"));
    ASSERT_EQ(texte->source(), index.resolved(QUrl(QStringLiteral("images.html"))));
    EXPECT_TRUE(texte->toPlainText().contains(QStringLiteral("Fin des images")));
    // Drawn, so that every picture of the page was asked for.
    texte->viewport()->repaint();
    const QUrl page = texte->source();
    const auto image = [&](const char* ANom) {
        return texte->document()->resource(QTextDocument::ImageResource, page.resolved(QUrl(QString::fromUtf8(ANom))));
    };
    EXPECT_FALSE(image("images/dedans.png").value<QPixmap>().isNull());
    // The picture shown in place of each is the refusal's, never the file:
    // given no picture, Qt would load the file of that name itself.
    const QByteArray absolue = QFile::encodeName(dir.Chemin(QStringLiteral("dehors.png")));
    for (const char* dehors : {"/dev/zero", "../dehors.png", absolue.constData()}) {
        SCOPED_TRACE(dehors);
        EXPECT_TRUE(EstImageRefusee(image(dehors).value<QImage>()));
        EXPECT_TRUE(image(dehors).toByteArray().isEmpty());
    }
    const QVariant style =
        texte->document()->resource(QTextDocument::StyleSheetResource, page.resolved(QUrl(QStringLiteral("../dehors.css"))));
    EXPECT_FALSE(style.toString().contains(QStringLiteral("red")));
    EXPECT_TRUE(sink.messages.isEmpty());
}

// A page of the help folder that would take minutes to lay out as it was
// written is shown rebuilt, a few tables deep, and the window goes on working.
TEST_F(FenetreAide, APageTooHeavyToLayOutIsShownRebuilt)
{
    // Sixteen nested tables took a second to lay out, 2,000 (66 KB) for ever.
    const auto imbriquee = [](int ANiveaux) {
        QByteArray html = "<html><body>";
        for (int i = 0; i < ANiveaux; ++i)
            html += "<table border=\"1\"><tr><td>";
        html += "Fond";
        for (int i = 0; i < ANiveaux; ++i)
            html += "</td></tr></table>";
        return html + "</body></html>";
    };
    const QByteArray seize = imbriquee(16);
    const QByteArray deuxMille = imbriquee(2000);
    ASSERT_GE(deuxMille.size(), 64000);
    EcrireOctets(dir.Chemin(QStringLiteral("aide/seize.html")), seize);
    EcrireOctets(dir.Chemin(QStringLiteral("aide/imbriquee.html")), deuxMille);

    TFenetreAide fenetre;
    Montrer(fenetre);
    TTexteAide* texte = fenetre.Texte();
    for (const char* nom : {"seize.html", "imbriquee.html"}) {
        SCOPED_TRACE(nom);
        const QUrl page = index.resolved(QUrl(QString::fromLatin1(nom)));
        fenetre.Afficher(page);
        texte->viewport()->repaint();
        EXPECT_EQ(texte->source(), page);
        EXPECT_TRUE(texte->toPlainText().contains(QStringLiteral("Fond")));
        int tables = 0;
        for (QTextFrame* f = texte->document()->rootFrame(); !f->childFrames().isEmpty(); f = f->childFrames().first())
            ++tables;
        EXPECT_EQ(tables, BornesPageExterieure.TableauxMax);
    }
    // Back to the contents, which shows as before.
    QTest::mouseClick(Bouton(fenetre, QStringLiteral("Précédent")), Qt::LeftButton);
    QTest::mouseClick(Bouton(fenetre, QStringLiteral("Précédent")), Qt::LeftButton);
    EXPECT_EQ(texte->source(), index);
    EXPECT_TRUE(texte->toPlainText().startsWith(QStringLiteral("Sommaire")));
    EXPECT_TRUE(sink.messages.isEmpty());
}

// A fresh machine whose desktop has no browser: the help shows in the
// program's window, from the main window or from a dialog.
class AideDuProgramme : public PremierDemarrage {
protected:
    void SetUp() override
    {
        PremierDemarrage::SetUp();
        DossierCAO.QV_RepSym1 = dir.Chemin(QStringLiteral("donnees/symboles/"));
        QDir().mkpath(DossierCAO.QV_RepSym1);
        InstallerFichiersDefaut(DossierCAO, dir.Chemin(QStringLiteral("journal")));
    }

    LanceurAide lanceur;
};

// The window manager keeps a window above another only when it is told whose
// window it is (a dialog or tool window with its transient parent); a plain
// window drops behind the main window at the first click on the sheet.
bool GardeeAuDessus(const QWidget* AAide, const QWidget* AProprietaire)
{
    const Qt::WindowType genre = AAide->windowType();
    return (genre == Qt::Tool || genre == Qt::Dialog) && AAide->windowHandle()
           && AAide->windowHandle()->transientParent() == AProprietaire->windowHandle();
}

// Where the section's anchor shows in the view, from its top.
int HautSection(QTextBrowser* ATexte, const QString& ANom)
{
    for (QTextBlock b = ATexte->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(ANom)) {
                QTextCursor c(ATexte->document());
                c.setPosition(it.fragment().position());
                return ATexte->cursorRect(c).top();
            }
    ADD_FAILURE() << "no section " << ANom.toStdString();
    return -1;
}

TEST_F(AideDuProgramme, TheHelpStaysAboveTheMainWindowAndBesideTheDialogThatAskedForIt)
{
    TMDI mdi(false);
    mdi.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mdi));
    mdi.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mdi));
    QAction* aide = mdi.Action(QStringLiteral("MO5100"));
    ASSERT_NE(aide, nullptr);
    aide->trigger();
    auto* fenetre = mdi.findChild<TFenetreAide*>(QStringLiteral("FenetreAide"));
    ASSERT_NE(fenetre, nullptr);
    ASSERT_TRUE(fenetre->isVisible());
    EXPECT_TRUE(GardeeAuDessus(fenetre, &mdi));

    // Beside a smaller dialog kept on top, where the screen leaves room.
    QDialog petit(&mdi);
    petit.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* bouton = new QPushButton(QStringLiteral("Aide"), &petit);
    QObject::connect(bouton, &QPushButton::clicked, [] { AfficherAide(1, QStringLiteral("Dlg_Options")); });
    petit.setGeometry(0, 0, 300, 300);
    petit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&petit));
    petit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&petit));
    QTest::mouseClick(bouton, Qt::LeftButton);
    fenetre = petit.findChild<TFenetreAide*>(QStringLiteral("FenetreAide"));
    ASSERT_NE(fenetre, nullptr);
    ASSERT_TRUE(fenetre->isVisible());
    EXPECT_TRUE(GardeeAuDessus(fenetre, &petit));
    EXPECT_FALSE(fenetre->frameGeometry().intersects(petit.frameGeometry()));
    EXPECT_TRUE(fenetre->screen()->availableGeometry().contains(fenetre->frameGeometry()));
    EXPECT_EQ(fenetre->Texte()->source().fragment(), QStringLiteral("Dlg_Options"));
    // The section is at the top of the view, at the width the window has.
    const int haut = HautSection(fenetre->Texte(), QStringLiteral("Dlg_Options"));
    EXPECT_GE(haut, 0);
    EXPECT_LT(haut, 40);
    // Put away, the dialog hands the help back to the main window, where it
    // stays in view as it was.
    const QRect place = fenetre->geometry();
    petit.hide();
    ASSERT_EQ(mdi.findChild<TFenetreAide*>(QStringLiteral("FenetreAide")), fenetre);
    EXPECT_EQ(fenetre->parentWidget(), &mdi);
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_TRUE(GardeeAuDessus(fenetre, &mdi));
    EXPECT_EQ(fenetre->geometry(), place);

    // The symbol dialog, kept above every window, asks for its page.
    TDlg100 placer(&mdi, dir.Chemin(QStringLiteral("dialogues.ini")));
    placer.setGeometry(0, 0, 300, 400);
    placer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&placer));
    placer.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&placer));
    ASSERT_NE(placer.BitBtn3, nullptr);
    QTest::mouseClick(placer.BitBtn3, Qt::LeftButton);
    fenetre = placer.findChild<TFenetreAide*>(QStringLiteral("FenetreAide"));
    ASSERT_NE(fenetre, nullptr);
    ASSERT_TRUE(fenetre->isVisible());
    EXPECT_TRUE(GardeeAuDessus(fenetre, &placer));
    EXPECT_EQ(fenetre->Texte()->source().fragment(), QStringLiteral("Dlg100_PlacerSymbole"));
    placer.hide();
    EXPECT_EQ(fenetre->parentWidget(), &mdi);
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_TRUE(GardeeAuDessus(fenetre, &mdi));

    // Asked from the main window again, it is the main window's again.
    mdi.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mdi));
    aide->trigger();
    fenetre = mdi.findChild<TFenetreAide*>(QStringLiteral("FenetreAide"));
    ASSERT_NE(fenetre, nullptr);
    EXPECT_EQ(fenetre->parentWidget(), &mdi);
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_TRUE(GardeeAuDessus(fenetre, &mdi));
    EXPECT_TRUE(lanceur.adresses.isEmpty());
}

} // namespace
