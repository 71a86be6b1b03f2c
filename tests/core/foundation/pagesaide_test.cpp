#include "core/foundation/pagesaide.h"

#include "support/chiendegarde.h"
#include "support/tempdir.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QStringEncoder>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <utility>
#include <cstring>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// A help folder with its pages, and things beside and inside it that a link
// can name.
class DossierAide : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(dir.Chemin(QStringLiteral("aide/images")));
        EcrireOctets(dir.Chemin(QStringLiteral("aide/index.html")), "<p>Sommaire</p>");
        EcrireOctets(dir.Chemin(QStringLiteral("aide/images/schema.png")), "png");
        EcrireOctets(dir.Chemin(QStringLiteral("dehors.html")), "<p>ailleurs</p>");
        QDir().mkpath(dir.Chemin(QStringLiteral("aide-bis")));
        EcrireOctets(dir.Chemin(QStringLiteral("aide-bis/page.html")), "<p>voisin</p>");
        QFile::link(dir.Chemin(QStringLiteral("dehors.html")), dir.Chemin(QStringLiteral("aide/lien-dehors.html")));
        QFile::link(dir.Chemin(QStringLiteral("aide/index.html")), dir.Chemin(QStringLiteral("aide/lien-dedans.html")));
        QFile::link(QStringLiteral("/dev/zero"), dir.Chemin(QStringLiteral("aide/zero.png")));
        ASSERT_EQ(::mkfifo(QFile::encodeName(dir.Chemin(QStringLiteral("aide/tube.css"))).constData(), 0600), 0)
            << std::strerror(errno);
        dossier = DossierPagesAide(dir.Chemin(QStringLiteral("aide/index.html")));
    }
    QUrl Url(const QString& relatif) const { return QUrl::fromLocalFile(dir.Chemin(relatif)); }

    TempDir dir;
    QString dossier;
};

TEST_F(DossierAide, OnlyRegularFilesInsideTheHelpFolderAreShown)
{
    EXPECT_EQ(dossier, QFileInfo(dir.Chemin(QStringLiteral("aide"))).canonicalFilePath());
    struct Cas {
        QUrl adresse;
        bool lu;
        const char* raison;
    };
    const QUrl index = Url(QStringLiteral("aide/index.html"));
    const Cas cas[] = {
        {index, true, ""},
        {index.resolved(QUrl(QStringLiteral("images/schema.png"))), true, ""},
        {index.resolved(QUrl(QStringLiteral("index.html#Sommaire"))), true, ""},
        // A link inside the folder to another of its pages.
        {Url(QStringLiteral("aide/lien-dedans.html")), true, ""},
        // Out by "..", by a link, by a folder whose name begins the same.
        {index.resolved(QUrl(QStringLiteral("../dehors.html"))), false, "ce fichier n'appartient pas à l'aide"},
        {Url(QStringLiteral("aide/images/../../dehors.html")), false, "ce fichier n'appartient pas à l'aide"},
        {Url(QStringLiteral("aide/lien-dehors.html")), false, "ce fichier n'appartient pas à l'aide"},
        {Url(QStringLiteral("aide-bis/page.html")), false, "ce fichier n'appartient pas à l'aide"},
        // Devices, a FIFO, a folder: never read, whatever their names.
        {index.resolved(QUrl(QStringLiteral("/dev/zero"))), false, "ce fichier n'appartient pas à l'aide"},
        {Url(QStringLiteral("aide/zero.png")), false, "ce fichier n'appartient pas à l'aide"},
        {Url(QStringLiteral("aide/tube.css")), false, "ce n'est pas un fichier ordinaire"},
        {Url(QStringLiteral("aide/images")), false, "ce n'est pas un fichier ordinaire"},
        {Url(QStringLiteral("aide/absente.html")), false, "fichier introuvable"},
        {QUrl(QStringLiteral("https://exemple.org/aide.html")), false, "ce n'est pas une page de l'aide"},
        {QUrl(QStringLiteral("qrc:/aide/index.html")), false, "ce n'est pas une page de l'aide"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.adresse.toString().toStdString());
        QString raison;
        QByteArray octets = "reste";
        EXPECT_EQ(LireRessourceAide(dossier, c.adresse, octets, &raison), c.lu);
        if (c.lu) {
            EXPECT_FALSE(octets.isEmpty());
            EXPECT_FALSE(FichierDansAide(dossier, c.adresse).isEmpty());
        } else {
            EXPECT_TRUE(octets.isEmpty());
            EXPECT_EQ(raison, QString::fromUtf8(c.raison));
            EXPECT_TRUE(FichierDansAide(dossier, c.adresse).isEmpty());
        }
    }
    // Without a help folder nothing is read.
    QByteArray octets;
    EXPECT_FALSE(LireRessourceAide(QString(), index, octets));
}

TEST_F(DossierAide, AFileTooLargeForAHelpPageIsNotRead)
{
    const QString gros = dir.Chemin(QStringLiteral("aide/gros.png"));
    QFile f(gros);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(TailleRessourceAideMax + 1));
    f.close();
    QByteArray octets;
    QString raison;
    EXPECT_FALSE(LireRessourceAide(dossier, QUrl::fromLocalFile(gros), octets, &raison));
    EXPECT_TRUE(raison.contains(QString::fromUtf8("taille permise"))) << raison.toStdString();
    ASSERT_TRUE(f.resize(TailleRessourceAideMax));
    EXPECT_TRUE(LireRessourceAide(dossier, QUrl::fromLocalFile(gros), octets, &raison));
    EXPECT_EQ(octets.size(), TailleRessourceAideMax);
}

TEST(PagesAide, PagesAreTheHtmlFiles)
{
    for (const char* page : {"a/index.html", "a/B.HTM", "a/c.Html"})
        EXPECT_TRUE(EstPageAide(QString::fromUtf8(page))) << page;
    for (const char* autre : {"a/schema.png", "a/style.css", "a/html", "a/page.html.sh"})
        EXPECT_FALSE(EstPageAide(QString::fromUtf8(autre))) << autre;
}

// Back and forth through the places read: each comes back scrolled as it was
// left, including a section of the same page.
TEST(HistoriqueAide, BackAndForthReturnToThePlaceAsItWasLeft)
{
    const QUrl sommaire(QStringLiteral("file:///aide/index.html"));
    const QUrl section(QStringLiteral("file:///aide/index.html#Dlg_Options"));
    const QUrl autre(QStringLiteral("file:///aide/page.html#b"));
    THistoriqueAide h;
    EXPECT_EQ(h.Actuelle(), nullptr);
    EXPECT_EQ(h.Reculer(0, 0), nullptr);
    EXPECT_EQ(h.Avancer(0, 0), nullptr);
    h.Aller(sommaire, 0, 0);
    EXPECT_FALSE(h.PeutReculer());
    // The contents scrolled to 120 when the link is taken.
    h.Aller(section, 3, 120);
    // The section scrolled further by the user to 900.
    h.Aller(autre, 0, 900);
    // The same address again adds no place.
    h.Aller(autre, 0, 40);
    struct Pas {
        bool avant;
        int vertical; // where the current place is left
        QUrl adresse;
        int attendu;
        int horizontal;
    };
    const Pas pas[] = {
        {false, 55, section, 900, 0}, {false, 900, sommaire, 120, 3}, {true, 120, section, 900, 0},
        {true, 900, autre, 55, 0},    {false, 60, section, 900, 0},
    };
    for (const Pas& p : pas) {
        const THistoriqueAide::TPlace* place = p.avant ? h.Avancer(0, p.vertical) : h.Reculer(0, p.vertical);
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->Adresse, p.adresse);
        EXPECT_EQ(place->Vertical, p.attendu) << p.adresse.toString().toStdString();
        if (place->Adresse == sommaire) {
            EXPECT_EQ(place->Horizontal, p.horizontal);
        }
        EXPECT_EQ(h.Actuelle(), place);
    }
    // A new place from the middle drops the places ahead.
    EXPECT_TRUE(h.PeutAvancer());
    h.Aller(sommaire, 0, 10);
    EXPECT_FALSE(h.PeutAvancer());
    ASSERT_NE(h.Reculer(0, 0), nullptr);
    EXPECT_EQ(h.Actuelle()->Adresse, section);
    EXPECT_EQ(h.Actuelle()->Vertical, 10);
}

TEST(HistoriqueAide, TheOldestPlacesAreForgottenBeyondTheLimit)
{
    THistoriqueAide h;
    for (int i = 0; i < THistoriqueAide::PlacesMax + 20; ++i)
        h.Aller(QUrl(QStringLiteral("file:///aide/p%1.html").arg(i)), 0, 0);
    int reculs = 0;
    while (h.Reculer(0, 0))
        ++reculs;
    EXPECT_EQ(reculs, THistoriqueAide::PlacesMax - 1);
    EXPECT_EQ(h.Actuelle()->Adresse, QUrl(QStringLiteral("file:///aide/p20.html")));
}

// The help beside the dialog that asked for it, on a 1600 x 1000 screen.
TEST(PlaceACote, TheHelpOpensBesideTheAskingWindow)
{
    const QRect ecran(0, 0, 1600, 1000);
    struct Cas {
        QRect demandeur;
        QRect attendu;
    };
    const Cas cas[] = {
        // Room on the right.
        {QRect(100, 50, 500, 600), QRect(600, 50, 900, 700)},
        // Less room on the right than needed: as wide as the room.
        {QRect(100, 50, 800, 600), QRect(900, 50, 700, 700)},
        // Too little on the right, more on the left.
        {QRect(1100, 400, 400, 500), QRect(200, 300, 900, 700)},
        // Too little on both sides: the side with more, at the smallest width.
        {QRect(300, 0, 1100, 900), QRect(0, 0, 480, 700)},
    };
    for (const Cas& c : cas) {
        const QRect r = PlaceACote(QSize(900, 700), c.demandeur, ecran, 480);
        EXPECT_EQ(r, c.attendu) << c.demandeur.x() << "," << c.demandeur.y();
        EXPECT_TRUE(ecran.contains(r));
    }
    // The options dialog, 842 px wide in the middle of the screen: the room on
    // its right is narrow, yet the help stands there rather than over its
    // right edge and its buttons.
    const QRect options(379, 141, 842, 721);
    const QRect aide = PlaceACote(QSize(900, 700), options, ecran, LargeurAideACoteMin);
    EXPECT_FALSE(aide.intersects(options));
    EXPECT_EQ(aide, QRect(1221, 141, 379, 700));
    // A screen that does not begin at 0 (a second screen).
    EXPECT_EQ(PlaceACote(QSize(600, 400), QRect(1700, 100, 300, 300), QRect(1600, 0, 1200, 800), 480),
              QRect(2000, 100, 600, 400));
}


// Tables nested ANiveaux deep, each level with AFreres tables side by side.
QByteArray TableauxImbriques(int ANiveaux, int AFreres)
{
    if (ANiveaux == 0)
        return "x";
    QByteArray cellules;
    for (int i = 0; i < AFreres; ++i)
        cellules += "<td>" + TableauxImbriques(ANiveaux - 1, AFreres) + "</td>";
    return "<table border=\"1\"><tr>" + cellules + "</tr></table>";
}

// Pages that would hold the program for seconds to hours as they were laid
// out are shown rebuilt, within the bounds, with their text; ordinary pages,
// the help's own among them, are shown whole.
TEST(PoidsPageAide, HeavyPagesAreShownRebuiltWithinTheirBounds)
{
    // The page of the report: 2,000 nested tables, 66 KB.
    QByteArray imbriquee;
    for (int i = 0; i < 2000; ++i)
        imbriquee += "<table><tr><td>";
    imbriquee += "fond";
    for (int i = 0; i < 2000; ++i)
        imbriquee += "</td></tr></table>";
    ASSERT_GE(imbriquee.size(), 60000);
    QByteArray grosse = "<html><body>";
    while (grosse.size() < 2 * 1024 * 1024)
        grosse += "<table><tr><td>niveau";
    QByteArray paragraphes;
    for (int i = 0; i < 50000; ++i)
        paragraphes += "<p>ligne</p>";
    QByteArray tableSimple = "<table>";
    for (int i = 0; i < 500; ++i)
        tableSimple += "<tr><td>a</td><td>b</td></tr>";
    tableSimple += "</table>";
    QByteArray tablesALaSuite;
    for (int i = 0; i < 300; ++i)
        tablesALaSuite += "<table><tr><td>" + QByteArray::number(i) + "</td></tr></table>";
    QByteArray enCommentaire = "<!-- " + imbriquee + " --><p>1 < 2</p>";
    // A "</table>" in an attribute closes nothing for Qt.
    QByteArray fermeesEnAttribut;
    for (int i = 0; i < 2000; ++i)
        fermeesEnAttribut += "<table title='</table></table>'><tr><td>";
    const auto imbriques = [](const char* AOuvrant, int ANiveaux) {
        QByteArray html;
        for (int i = 0; i < ANiveaux; ++i)
            html += AOuvrant;
        return html;
    };
    QByteArray imagesEnLigne;
    for (int i = 0; i < 2000; ++i)
        imagesEnLigne += "x<img src=\"a.png\">";
    const QString imbriqueeTexte = QString::fromLatin1(imbriquee);
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray imbriqueeUtf16 = utf16(imbriqueeTexte);
    struct Cas {
        const char* nom;
        QByteArray page;
        bool coupee; // something of it left out at a bound
        const char* montre;
    };
    const Cas cas[] = {
        {"2,000 nested tables", imbriquee, false, "fond"},
        {"2 MB of nested tables", grosse, true, "niveau"},
        {"2,000 nested tables in UTF-16", imbriqueeUtf16, false, "fond"},
        {"16 nested tables", TableauxImbriques(16, 1), false, "x"},
        // 53 KB, 1,023 tables nested ten deep two by two: 17 s to lay out.
        {"a tree of tables", TableauxImbriques(10, 2), false, "x"},
        {"50,000 paragraphs", paragraphes, true, "ligne"},
        {"tables nested four deep", TableauxImbriques(4, 3), false, "x"},
        {"a table of 500 rows", tableSimple, false, "b"},
        {"300 tables one after the other", tablesALaSuite, false, "299"},
        {"nested tables in a comment", enCommentaire, false, "1 < 2"},
        {"2,000 nested tables closed in their attributes", fermeesEnAttribut, false, ""},
        {"15,000 nested lists", imbriques("<ul><li>x", 15000), true, "x"},
        {"30,000 nested divisions", imbriques("<div>x", 30000), true, "x"},
        {"30,000 nested quotes", imbriques("<blockquote>x", 30000), true, "x"},
        {"2,000 images in one line", imagesEnLigne, true, "x"},
        {"500 nested lists", imbriques("<ul><li>x", 500), false, "x"},
        {"500 nested quotes", imbriques("<blockquote>x", 500), false, "x"},
        {"10,000 paragraphs left open", imbriques("<p>ligne", 10000), false, "ligne"},
        {"tables nested twelve deep", TableauxImbriques(12, 1), false, "x"},
    };
    const TReglesPage regles{QStringLiteral("/aide"), BornesPageExterieure};
    const TBornesPage& b = regles.Bornes;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const TPageReconstruite page = ReconstruirePage(TextePageLocale(c.page), regles);
        EXPECT_EQ(page.Coupee, c.coupee);
        EXPECT_LE(page.Elements, b.ElementsMax);
        EXPECT_LE(page.Images, b.ImagesMax);
        // Read by Qt only once rebuilt: a few tables deep.
        QTextDocument document;
        document.setHtml(page.Html);
        int tables = 0;
        for (QTextFrame* f = document.rootFrame(); f;) {
            QTextFrame* dedans = nullptr;
            for (QTextFrame* enfant : f->childFrames())
                if (qobject_cast<QTextTable*>(enfant))
                    dedans = enfant;
            if (dedans)
                ++tables;
            f = dedans;
        }
        EXPECT_LE(tables, b.TableauxMax);
        EXPECT_TRUE(document.toPlainText().contains(QString::fromUtf8(c.montre)));
    }
    // Every page of the program's own help shows whole: the text Qt reads of
    // the rebuilt page is the text it reads of the page itself, its sections'
    // anchors and its links are kept.
    const QDir aide(CheminDonnees(QStringLiteral("../../resources/aide")));
    const QStringList pages = aide.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_FALSE(pages.isEmpty());
    for (const QString& nom : pages) {
        SCOPED_TRACE(nom.toStdString());
        const QString texte = TextePageLocale(LireOctets(aide.filePath(nom)));
        const TPageReconstruite page = ReconstruirePage(texte, regles);
        EXPECT_FALSE(page.Coupee);
        QTextDocument original;
        original.setHtml(texte);
        QTextDocument reconstruit;
        reconstruit.setHtml(page.Html);
        EXPECT_EQ(reconstruit.toPlainText().simplified(), original.toPlainText().simplified());
        EXPECT_EQ(texte.count(QStringLiteral("href=")), page.Html.count(QStringLiteral("href=")));
        EXPECT_EQ(texte.count(QStringLiteral(" id=")), page.Html.count(QStringLiteral(" id=")));
    }
}

} // namespace

namespace {

// A picture of 2 x 2 points, in PNG, and the header of one that claims
// 100,000 x 100,000 points.
QByteArray PetitPng()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

const char* const PngImmense = "iVBORw0KGgoAAAANSUhEUgABhqAAAYagCAIAAAAnMJyfAAAAC0lEQVR4nGNggAEAAAoAAX+AdF4AAAAASUVORK5CYII=";

QUrl AdresseDonnees(const QByteArray& AOctets)
{
    return QUrl(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(AOctets.toBase64()));
}

} // namespace

// What a page may take: from its own folder the regular files, from a page
// that came from elsewhere nothing local; pictures written in the page only
// when small; never a device, a FIFO or a picture of gigabytes.
TEST_F(DossierAide, APageTakesOnlyWhatItsRulesAllow)
{
    EcrireOctets(dir.Chemin(QStringLiteral("aide/images/bleu.png")), PetitPng());
    // An SVG picture of the folder naming the FIFO beside it: drawn without it.
    EcrireOctets(dir.Chemin(QStringLiteral("aide/images/tube.svg")),
                 "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='8' "
                 "height='8'><image xlink:href='../tube.css' width='8' height='8'/><image xlink:href='"
                     + QFile::encodeName(dir.Chemin(QStringLiteral("aide/tube.css"))) + "' width='8' height='8'/></svg>");
    const ChienDeGarde chien("a resource of a page naming a FIFO", std::chrono::seconds(30));
    const QUrl index = Url(QStringLiteral("aide/index.html"));
    const TReglesPage aide{dossier, BornesPageExterieure};
    const TReglesPage distante{QString(), BornesPageExterieure};
    const QByteArray tropGrande(TailleImageDonneesMax + 1, 'x');
    struct Cas {
        const char* nom;
        int type;
        QUrl adresse;
        bool dansAide;   // shown for a page of the help
        bool distante;   // shown for a downloaded page
    };
    const Cas cas[] = {
        {"a picture of the folder", QTextDocument::ImageResource, Url(QStringLiteral("aide/images/bleu.png")), true, false},
        {"a picture in the page", QTextDocument::ImageResource, AdresseDonnees(PetitPng()), true, true},
        {"an SVG picture of the folder naming a FIFO", QTextDocument::ImageResource,
         Url(QStringLiteral("aide/images/tube.svg")), true, false},
        {"a picture in the page, too large", QTextDocument::ImageResource, AdresseDonnees(tropGrande), false, false},
        {"a picture claiming 100,000 x 100,000 points", QTextDocument::ImageResource,
         QUrl(QStringLiteral("data:image/png;base64,") + QLatin1String(PngImmense)), false, false},
        {"a device", QTextDocument::ImageResource, QUrl(QStringLiteral("file:///dev/zero")), false, false},
        {"a device by a link in the folder", QTextDocument::ImageResource, Url(QStringLiteral("aide/zero.png")), false, false},
        {"a FIFO in the folder", QTextDocument::StyleSheetResource, Url(QStringLiteral("aide/tube.css")), false, false},
        {"a picture of the program", QTextDocument::ImageResource, QUrl(QStringLiteral("qrc:/journal/Journal_Jo.png")), false, false},
        {"a page of the folder", QTextDocument::HtmlResource, index, true, false},
        {"a page beside the folder", QTextDocument::HtmlResource, Url(QStringLiteral("dehors.html")), false, false},
        {"a page as Markdown", QTextDocument::MarkdownResource, index, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const auto& [regles, montre] : {std::pair{aide, c.dansAide}, std::pair{distante, c.distante}}) {
            QString raison;
            const QVariant v = RessourcePage(regles, c.type, c.adresse, &raison);
            // Never nothing: given nothing, Qt reads the file itself.
            ASSERT_TRUE(v.isValid());
            ASSERT_FALSE(v.isNull());
            EXPECT_EQ(raison.isEmpty(), montre) << raison.toStdString();
            switch (c.type) {
            case QTextDocument::ImageResource:
                // Refused with a picture all the same: given a null one, Qt
                // loads the file of that name itself.
                EXPECT_FALSE(v.value<QImage>().isNull());
                EXPECT_EQ(!EstImageRefusee(v.value<QImage>()), montre);
                break;
            case QTextDocument::HtmlResource:
                EXPECT_EQ(v.toString().startsWith(QStringLiteral("<p>Cette page ne peut pas être affichée")), !montre)
                    << v.toString().toStdString();
                break;
            default:
                EXPECT_EQ(!v.toString().isEmpty(), montre);
                break;
            }
        }
    }
}

// A page of the folder is handed to the view rebuilt, a few tables deep
// however deep it nests them; a page that cannot be read is handed as its
// refusal, with its reason and its address.
TEST_F(DossierAide, AHeavyPageOfTheFolderIsHandedRebuilt)
{
    QByteArray lourde;
    for (int i = 0; i < 2000; ++i)
        lourde += "<table title='</table>'><tr><td>";
    EcrireOctets(dir.Chemin(QStringLiteral("aide/lourde.html")), lourde + "fond");
    QString raison;
    const QString page = RessourcePage({dossier, BornesPageExterieure}, QTextDocument::HtmlResource,
                                       Url(QStringLiteral("aide/lourde.html")), &raison)
                             .toString();
    EXPECT_TRUE(raison.isEmpty()) << raison.toStdString();
    EXPECT_EQ(page.count(QStringLiteral("<table")), BornesPageExterieure.TableauxMax);
    EXPECT_TRUE(page.contains(QStringLiteral("fond")));
    const QUrl tube = Url(QStringLiteral("aide/tube.css"));
    const QString refus = RessourcePage({dossier, BornesPageExterieure}, QTextDocument::HtmlResource, tube, &raison).toString();
    EXPECT_EQ(raison, QStringLiteral("ce n'est pas un fichier ordinaire"));
    EXPECT_TRUE(refus.contains(raison.toHtmlEscaped()));
    EXPECT_TRUE(refus.contains(tube.toDisplayString().toHtmlEscaped()));
    EXPECT_EQ(RessourcePage({dossier, BornesPageExterieure}, QTextDocument::HtmlResource,
                            Url(QStringLiteral("aide/index.html")))
                  .toString(),
              QStringLiteral("<p>Sommaire</p>"));
}

