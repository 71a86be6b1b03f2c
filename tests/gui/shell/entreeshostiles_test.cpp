// Crafted inputs of every kind, one small reproducer each, made here from the
// fixtures: simulator parameters that name each other, sheet geometry at the
// ends of 32 bits, settings values that expand slowly, symbols the preview
// must draw, a dialog size beyond the screen, fields of megabytes, blanks
// after the end, and the messages of files that are not what they seem. Each
// is refused or read with a message or a remark, in French, and nothing
// escapes. How long each takes is measured by bench/hostile_bench.cpp.

#include "core/analysis/cir.h"
#include "core/foundation/dossiers.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "core/model/objects/analysesvg.h"
#include "core/model/objects/imagepartagee.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/zonetexte.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/exceptions.h"
#include "core/platform/inifile.h"
#include "core/platform/canvas.h"
#include "core/platform/textfile.h"
#include "core/render/etatdessin.h"
#include "core/render/svgdiffere.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/child.h"
#include "gui/platform/guiapplication.h"
#include "gui/shell/mdi.h"
#include "support/fenetresdocument.h"
#include "support/pixels.h"
#include "support/poolretenu.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"
#include "tests/core/analysis/rechfixture.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <mutex>

namespace {

QString U(const char* t)
{
    return QString::fromUtf8(t);
}

QStringList LignesFixture(const QString& nom)
{
    QStringList lignes;
    EXPECT_TRUE(ChargerLignes(CheminDonnees(nom), lignes)) << nom.toStdString();
    return lignes;
}

// The minimal document with line `decalage` after the marker `marqueur`
// changed by `changer`, written as the program writes it.
QString DocumentModifie(const TempDir& dir, const QString& nom, const QString& marqueur, int decalage,
                        const std::function<void(QStringList&)>& changer)
{
    QStringList l = LignesFixture(QStringLiteral("documents/minimal.qv5"));
    const qsizetype i = l.indexOf(marqueur);
    EXPECT_GE(i, 0) << marqueur.toStdString();
    QStringList champs = SeparerChamps(l[i + decalage]);
    changer(champs);
    l[i + decalage] = champs.join(SeparateurChamp) + SeparateurChamp;
    const QString chemin = dir.Chemin(nom);
    EXPECT_TRUE(EcrireLignes(chemin, l, EncodageTexte::Ansi));
    return chemin;
}

// The reading of a document: its message when refused, else its remarks.
QString LectureDocument(const QString& chemin)
{
    TSchema d;
    d.FileName = chemin;
    try {
        d.LireFichier();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("lu|") + d.RemarquesLecture.join(QLatin1Char('|'));
}

// The corrections noted by the reading of a symbol file, or its message.
QString LectureSymbole(const QString& chemin)
{
    OublierCorrectionsLecture();
    TSymbole s;
    try {
        s.LireFichier(chemin);
    } catch (const Exception& e) {
        return e.Message();
    }
    QStringList notees;
    for (const CorrectionLecture& c : CorrectionsLecture())
        notees << c.Detail;
    OublierCorrectionsLecture();
    return QStringLiteral("lu|") + notees.join(QLatin1Char('|'));
}

// A symbol whose simulator parameters each repeat the next one twice: 2^31
// copies of the last value if each were replaced inside the others' result.
QString CircuitParametresDoublants(const TempDir& dir)
{
    // A 5 V source through R1 to the ground.
    DocumentAnalyse D;
    D.Feuille(QStringLiteral("F1"));
    D.Alim(QStringLiteral("VIN"), {0, 1000})->Champ[2].Text = QStringLiteral("5");
    D.Fil({0, 1000}, {1000, 1000});
    TSymbole* r = D.Symbole(QStringLiteral("R1"), {{QStringLiteral("1"), {1000, 1000}}, {QStringLiteral("2"), {2000, 1000}}});
    D.Fil({2000, 1000}, {3000, 1000});
    D.Alim(QStringLiteral("GND"), {3000, 1000});
    r->ChaineZendral = QStringLiteral("R<nom> a b %p0");
    for (int i = 0; i < 31; ++i)
        r->Rares().LWi.Add(new TZendral(QStringLiteral("%p%1").arg(i), QStringLiteral("n"),
                                QStringLiteral("%p%1%p%1").arg(i + 1)));
    r->Rares().LWi.Add(new TZendral(QStringLiteral("%p31"), QStringLiteral("n"), QStringLiteral("1k")));
    // Through the file, as the user has it.
    D.Doc.FileName = dir.Chemin(QStringLiteral("doublants.qv5"));
    D.Doc.EcrireFichier();
    TSchema lu;
    lu.FileName = D.Doc.FileName;
    lu.LireFichier();
    TParamCIR p;
    p.Option.ForZendral = false;
    p.ForZendral = false;
    const TResultatCIR res = CreerFichierCIR(lu, dir.Chemin(QStringLiteral("doublants.cir")), p);
    QStringList textes;
    for (const TLigneJournalCIR& j : res.Journal)
        textes << j.Textes.join(QLatin1Char(' '));
    for (const QString& l : res.Lignes)
        if (l.size() > 10000)
            textes << QStringLiteral("ligne de %1 caractères").arg(l.size());
    return textes.join(QLatin1Char('|'));
}

// A picture of thousands of shapes: the first paint shows its frame while it
// is rendered in the background, a paint after that shows it.
QString ImageSvgDiffere(const TempDir& dir)
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
                     "<rect width=\"100\" height=\"100\" fill=\"#0000ff\"/>";
    while (svg.size() < OctetsSvgDiffere + 1000)
        svg += "<circle cx=\"50\" cy=\"50\" r=\"1\" fill=\"#0000ff\"/>";
    svg += "</svg>";
    const QString chemin = dir.Chemin(QStringLiteral("cercles.svg"));
    EcrireOctets(chemin, svg);
    const TLogoQV logo(QStringLiteral("0·0·1000·1000·%1·0·1·0·0·").arg(chemin));
    if (!logo.FichierValide)
        return QStringLiteral("image non lue");
    TEtatDessin etat;
    etat.Zoom = 10;
    etat.ModeCouleur = mcCouleur;
    etat.ModeTexte = ModeTexteApercu;
    const auto bleus = [&] {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        Canvas canvas(&image);
        DessinerLogo(canvas, logo, etat);
        canvas.EndPainting();
        return CompterPixelsRgb(image, qRgb(0, 0, 255));
    };
    const int avant = bleus();
    AttendreRendusSvg();
    const int apres = bleus();
    return QStringLiteral("%1 pixels bleus d'abord, %2 ensuite").arg(avant).arg(apres);
}

struct CasHostile {
    const char* nom;
    std::function<QString(const TempDir&)> observer;
    const char* attendu; // a piece of what is told
};

} // namespace

TEST(EntreesHostiles, ChaqueCasEstRefuseOuLuAvecUneRemarque)
{
    RecordingSink sink;
    const QString p0u = U("¤#Autre¤");
    const CasHostile cas[] = {
        {"1 paramètres qui se répètent", CircuitParametresDoublants,
         "R1: paramètres de simulation qui se répètent l'un dans l'autre"},
        {"2 marge de 2^31-1",
         [&](const TempDir& dir) {
             return LectureDocument(DocumentModifie(dir, QStringLiteral("marge.qv5"), p0u, 1,
                                                    [](QStringList& c) { c[4] = QStringLiteral("2147483647"); }));
         },
         "Section #Folio·0 #Autre, ligne 16: marge haute 2147483647 ramenée à 10000000"},
        {"2 page de -2^31",
         [&](const TempDir& dir) {
             return LectureDocument(DocumentModifie(dir, QStringLiteral("page.qv5"), p0u, 1,
                                                    [](QStringList& c) { c[0] = QStringLiteral("-2147483648"); }));
         },
         "largeur de page -2147483648 ramenée à 0"},
        {"2 cadre de 2^31-1",
         [&](const TempDir& dir) {
             return LectureDocument(DocumentModifie(dir, QStringLiteral("cadre.qv5"), p0u, 2,
                                                    [](QStringList& c) { c[2] = QStringLiteral("2147483647"); }));
         },
         "largeur du cadre 2147483647 ramenée à 10000000"},
        {"3 \"${\" répété",
         [](const TempDir&) {
             QString valeur;
             for (int i = 0; i < 200000; ++i)
                 valeur += QStringLiteral("${");
             return DevelopperVariables(valeur) == valeur ? QStringLiteral("gardé tel quel") : QString();
         },
         "gardé tel quel"},
        {"4 image SVG de milliers de formes", ImageSvgDiffere, "0 pixels bleus d'abord, 10000 ensuite"},
        {"5 broche et image SVG aux bouts de 32 bits",
         [](const TempDir& dir) {
             QStringList l = LignesFixture(QStringLiteral("symbols/ancien.xsy"));
             const qsizetype b = l.indexOf(U("¤#Broche¤"));
             QStringList c = SeparerChamps(l[b + 1]);
             c[1] = QStringLiteral("2147483647");
             c[2] = QStringLiteral("-2147483648");
             l[b + 1] = c.join(SeparateurChamp) + SeparateurChamp;
             l.insert(l.size() - 1, U("¤#ImageSVG¤"));
             l.insert(l.size() - 1, U("1·-2147483648·-2147483648·2147483647·2147483647·1·0·1000··"));
             const QString chemin = dir.Chemin(QStringLiteral("extremes.xsy"));
             EXPECT_TRUE(EcrireLignes(chemin, l, EncodageTexte::Utf8));
             return LectureSymbole(chemin);
         },
         "coordonnée 2147483647 ramenée à 100000000|coordonnée -2147483648 ramenée à -100000000"},
        {"6 désignation de 1,5 million de caractères",
         [](const TempDir& dir) {
             QStringList l = LignesFixture(QStringLiteral("symbols/ancien.xsy"));
             const qsizetype a = l.indexOf(U("¤#Autre¤"));
             QStringList c = SeparerChamps(l[a + 2]);
             c[4] = QString(1500000, QLatin1Char('D'));
             l[a + 2] = c.join(SeparateurChamp) + SeparateurChamp;
             const QString chemin = dir.Chemin(QStringLiteral("designation.xsy"));
             EXPECT_TRUE(EcrireLignes(chemin, l, EncodageTexte::Utf8));
             return LectureSymbole(chemin);
         },
         "texte de 1500000 caractères coupé à 1048576"},
        {"6 zone de texte de 150 000 lignes",
         [](const TempDir& dir) {
             QStringList l = LignesFixture(QStringLiteral("documents/minimal.qv5"));
             QString zone = U("100·100·0·0·Arial·300·0·0·0·0·");
             for (int i = 0; i < 150000; ++i)
                 zone += U("x·");
             const qsizetype p = l.indexOf(U("¤#Parametre¤"));
             l.insert(p, zone);
             l.insert(p, U("¤#ZoneTexte¤"));
             const QString chemin = dir.Chemin(QStringLiteral("zone.qv5"));
             EXPECT_TRUE(EcrireLignes(chemin, l, EncodageTexte::Ansi));
             return LectureDocument(chemin);
         },
         "zone de texte de 150000 lignes coupée à 100000"},
        {"7 dialogue de 2^31-1 pixels",
         [](const TempDir& dir) {
             const QString fichier = dir.Chemin(QStringLiteral("dialogues.ini"));
             EcrireOctets(fichier, "[DlgEssai]\nleft=0\ntop=0\nwidth=2147483647\nheight=2147483647\nstate=0\n");
             QDialog d;
             d.setObjectName(QStringLiteral("DlgEssai"));
             ChargerPlacementFormFichier(&d, fichier);
             const QSize ecran = QGuiApplication::primaryScreen()->geometry().size();
             return d.width() <= ecran.width() && d.height() <= ecran.height() ? QStringLiteral("dans l'écran")
                                                                                : QStringLiteral("hors de l'écran");
         },
         "dans l'écran"},
        {"8 un blanc après la fin",
         [](const TempDir& dir) {
             const QString chemin = dir.Chemin(QStringLiteral("blanc.qv5"));
             EcrireOctets(chemin, LireOctets(CheminDonnees(QStringLiteral("documents/minimal.qv5"))) + " ");
             return LectureDocument(chemin);
         },
         "lu|"},
        {"8 des lignes de blancs après la fin",
         [](const TempDir& dir) {
             const QString chemin = dir.Chemin(QStringLiteral("blancs.qv5"));
             EcrireOctets(chemin,
                          LireOctets(CheminDonnees(QStringLiteral("documents/minimal.qv5"))) + " \t\r\n  \r\n\r\n ");
             return LectureDocument(chemin);
         },
         "lu|"},
        {"8 des blancs sur la ligne de la fin",
         [](const TempDir& dir) {
             // Each blank alone, then all of them, where the last line break was.
             QStringList vus;
             for (const char* blancs : {" ", "\t", "\r", " \t \r", "\t\r\n\r\n"}) {
                 QByteArray octets = LireOctets(CheminDonnees(QStringLiteral("documents/minimal.qv5")));
                 octets.chop(2);
                 const QString chemin = dir.Chemin(QStringLiteral("blancfin.qv5"));
                 EcrireOctets(chemin, octets + blancs);
                 vus << LectureDocument(chemin);
             }
             return vus.join(QLatin1Char('/'));
         },
         "lu|/lu|/lu|/lu|/lu|"},
        {"8 une fin coupée reste tronquée, blancs ou non",
         [](const TempDir& dir) {
             QStringList vus;
             for (const char* fin : {"", " ", "\t\r\n"}) {
                 QByteArray octets = LireOctets(CheminDonnees(QStringLiteral("documents/minimal.qv5")));
                 // Cut inside the end marker: "¤#FI" is left.
                 octets.chop(4);
                 const QString chemin = dir.Chemin(QStringLiteral("coupe.qv5"));
                 EcrireOctets(chemin, octets + fin);
                 vus << (LectureDocument(chemin).contains(U("est absente (fichier tronqué)")) ? QStringLiteral("tronqué")
                                                                                              : QStringLiteral("lu"));
             }
             return vus.join(QLatin1Char('/'));
         },
         "tronqué/tronqué/tronqué"},
        {"9 disque plein",
         [](const TempDir&) { return RaisonSysteme(ENOSPC); },
         "plus de place sur le disque ("},
        {"9 dépassement d'un entier",
         [](const TempDir&) {
             return TexteErreurLogicielle(EIntOverflow(U("Dépassement de capacité d'un entier")));
         },
         "L'opération a été interrompue: Dépassement de capacité d'un entier"},
        {"9 en-tête à la fin",
         [](const TempDir& dir) {
             QStringList l = LignesFixture(QStringLiteral("documents/minimal.qv5"));
             l.append(l.takeFirst());
             const QString chemin = dir.Chemin(QStringLiteral("entete.qv5"));
             EXPECT_TRUE(EcrireLignes(chemin, l, EncodageTexte::Ansi));
             return LectureDocument(chemin);
         },
         "n'est pas un document lisible: son en-tête \"<< Schéma Qorvela >>\" est à la ligne 31"},
        {"9 marque UTF-8 sur des octets Windows-1252",
         [](const TempDir& dir) {
             const QString chemin = dir.Chemin(QStringLiteral("marque.qv5"));
             EcrireOctets(chemin, "\xEF\xBB\xBF" + LireOctets(CheminDonnees(QStringLiteral("documents/minimal.qv5"))));
             return LectureDocument(chemin);
         },
         "marque de l'encodage UTF-8 (BOM), mais ses octets ne sont pas de l'UTF-8: il semble être en Windows-1252"},
    };
    for (const CasHostile& c : cas) {
        SCOPED_TRACE(c.nom);
        TempDir dir;
        QString vu;
        EXPECT_NO_THROW(vu = c.observer(dir));
        EXPECT_TRUE(vu.contains(U(c.attendu))) << vu.left(2000).toStdString();
        EXPECT_FALSE(vu.contains(QStringLiteral("EIntOverflow"))) << vu.left(2000).toStdString();
        if (!U(c.attendu).contains(U("tronqué"))) {
            EXPECT_FALSE(vu.contains(U("tronqué"))) << vu.left(2000).toStdString();
        }
    }
}

// The margin reproducer opened as the program opens a document named on its
// command line: the document window opens, draws its sheet, and the remark
// names the section and the line; nothing leaves the open or the paint.
TEST(EntreesHostiles, UneMargeDe2p31SOuvreParLeProgramme)
{
    RecordingSink sink;
    TempDir dir;
    InitOption(OptionCAO);
    OptionCAO.AfficherApercuMDI = false;
    DossierCAO.QV_RepMod.clear();
    const QString chemin = DocumentModifie(dir, QStringLiteral("marge.qv5"), U("¤#Autre¤"), 1, [](QStringList& c) {
        c[4] = QStringLiteral("2147483647");
        c[7] = QStringLiteral("-2147483648");
    });
    TMDI mdi(false);
    mdi.resize(1000, 700);
    mdi.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mdi));
    EXPECT_TRUE(SansErreurLogicielle([&] { mdi.OuvrirDocument(chemin); }));
    const QList<TChild*> enfants = Enfants(mdi.Fenetres());
    ASSERT_EQ(enfants.size(), 1);
    TChild* child = enfants.first();
    EXPECT_FALSE(child->grab().isNull());
    QCoreApplication::processEvents();
    QStringList textes;
    for (const MessageEnregistre& m : sink.messages)
        textes << m.texte;
    const QString tout = textes.join(QLatin1Char('\n'));
    EXPECT_TRUE(tout.contains(U("marge haute 2147483647 ramenée à 10000000"))) << tout.toStdString();
    EXPECT_TRUE(tout.contains(U("marge gauche -2147483648 ramenée à -10000000"))) << tout.toStdString();
    EXPECT_FALSE(tout.contains(QStringLiteral("EIntOverflow"))) << tout.toStdString();
    EXPECT_FALSE(tout.contains(U("n'a pu être dessinée"))) << tout.toStdString();
    child->Doc().Dirty = false;
}

// A document of an SVG picture of thousands of shapes, opened by the program:
// a paint of its window never draws the picture itself (the worker does, with
// the renderer to itself), and shows the picture once that is ready.
TEST(EntreesHostiles, UneGrandeImageSvgSePrepareHorsDeLaPeinture)
{
    RecordingSink sink;
    TempDir dir;
    InitOption(OptionCAO);
    OptionCAO.AfficherApercuMDI = false;
    DossierCAO.QV_RepMod.clear();
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
                     "<rect width=\"100\" height=\"100\" fill=\"#0000ff\"/>";
    while (svg.size() < OctetsSvgDiffere + 1000)
        svg += "<circle cx=\"50\" cy=\"50\" r=\"1\" fill=\"#0000ff\"/>";
    svg += "</svg>";
    const QString image = dir.Chemin(QStringLiteral("cercles.svg"));
    EcrireOctets(image, svg);
    QStringList l = LignesFixture(QStringLiteral("documents/minimal.qv5"));
    const qsizetype p = l.indexOf(U("¤#Parametre¤"));
    l.insert(p, U("2000·2000·10000·10000·%1·0·1·0·0·").arg(image));
    l.insert(p, U("¤#Logo¤"));
    const QString chemin = dir.Chemin(QStringLiteral("svg.qv5"));
    ASSERT_TRUE(EcrireLignes(chemin, l, EncodageTexte::Ansi));

    TMDI mdi(false);
    mdi.resize(1000, 700);
    mdi.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mdi));
    mdi.OuvrirDocument(chemin);
    const QList<TChild*> enfants = Enfants(mdi.Fenetres());
    ASSERT_EQ(enfants.size(), 1);
    TChild* child = enfants.first();
    ASSERT_EQ(child->Doc().Sch->ListLo.Count(), 1);
    const TLogoADessiner logo = child->Doc().Sch->ListLo.Item<TLogoQV>(0)->VersLogoADessiner();
    ASSERT_TRUE(logo.FichierValide);
    const auto bleus = [&] {
        child->SB->Repaint();
        return CompterPixelsRgb(child->SB->Image(), qRgb(0, 0, 255));
    };
    {
        // The renderer held elsewhere: a paint that drew with it would race the holder.
        const std::lock_guard<std::mutex> pris(VerrouSvg(logo));
        EXPECT_EQ(bleus(), 0);
    }
    AttendreRendusSvg();
    QCoreApplication::processEvents();
    EXPECT_GT(bleus(), 1000);
    child->Doc().Dirty = false;
}

namespace {

// An SVG text just over the size from which it is parsed on a worker: a blue
// square under circles, `racine` the attributes of its root.
QByteArray SvgDeCercles(const char* racine)
{
    QByteArray svg = QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + racine +
                     "><rect width=\"100\" height=\"100\" fill=\"#0000ff\"/>";
    while (svg.size() < OctetsSvgDiffere + 1000)
        svg += "<circle cx=\"50\" cy=\"50\" r=\"1\" fill=\"#0000ff\"/>";
    return svg + "</svg>";
}

// The minimal document with one image of the picture `image` for each of
// `places` (x, y in hundredths of a millimetre), 100 mm square.
QString DocumentImages(const TempDir& dir, const QString& image, const QList<QPoint>& places)
{
    QStringList l = LignesFixture(QStringLiteral("documents/minimal.qv5"));
    const qsizetype p = l.indexOf(U("¤#Parametre¤"));
    for (const QPoint& q : places)
        l.insert(p, U("%1·%2·10000·10000·%3·0·1·0·0·").arg(q.x()).arg(q.y()).arg(image));
    l.insert(p, U("¤#Logo¤"));
    const QString chemin = dir.Chemin(QStringLiteral("images.qv5"));
    EXPECT_TRUE(EcrireLignes(chemin, l, EncodageTexte::Ansi));
    return chemin;
}


int Messages(const RecordingSink& sink, const QString& piece)
{
    int n = 0;
    for (const MessageEnregistre& m : sink.messages)
        n += m.texte.contains(piece);
    return n;
}

// The pixels of the surface of exactly this colour, after a paint of the whole sheet.
int Pixels(TChild* child, QRgb couleur)
{
    child->SB->Repaint();
    return CompterPixelsRgb(child->SB->Image(), couleur);
}

class GrandeImageSvg : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitOption(OptionCAO);
        OptionCAO.AfficherApercuMDI = false;
        DossierCAO.QV_RepMod.clear();
        mdi.resize(1000, 700);
        mdi.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mdi));
    }
    TChild* Ouvrir(const QString& chemin)
    {
        mdi.OuvrirDocument(chemin);
        const QList<TChild*> enfants = Enfants(mdi.Fenetres());
        return enfants.size() == 1 ? enfants.first() : nullptr;
    }
    // The parses and renderings under way ended, and their results taken.
    static void Attendre()
    {
        for (int i = 0; i < 3; ++i) {
            TAnalyseSvg::AttendreAnalyses();
            AttendreRendusSvg();
            QCoreApplication::processEvents();
        }
    }

    RecordingSink sink;
    TempDir dir;
    TMDI mdi{false};
};

} // namespace

// The document opens without the picture parsed, its size read from the
// picture's root; the first paint shows its frame, a paint once it is ready
// the picture.
TEST_F(GrandeImageSvg, LeDocumentSOuvreAvantQueLImageSoitAnalysee)
{
    const QString image = dir.Chemin(QStringLiteral("cercles.svg"));
    EcrireOctets(image, SvgDeCercles("width=\"400\" height=\"300\" viewBox=\"0 0 100 100\""));
    const QString chemin = DocumentImages(dir, image, {{2000, 2000}});
    PoolRetenu pool;
    TChild* child = Ouvrir(chemin);
    ASSERT_TRUE(child);
    ASSERT_EQ(child->Doc().Sch->ListLo.Count(), 1);
    const TLogoQV* logo = child->Doc().Sch->ListLo.Item<TLogoQV>(0);
    ASSERT_TRUE(logo->FichierValide);
    ASSERT_TRUE(logo->Gra);
    EXPECT_FALSE(logo->Gra->RenduSvg) << "analysée pendant la lecture";
    EXPECT_TRUE(logo->Gra->AnalyseSvg);
    EXPECT_EQ(QSize(logo->Gra->Width(), logo->Gra->Height()), QSize(400, 300));
    int dpiH = 0, dpiV = 0;
    EXPECT_TRUE(logo->DPI_SVG(dpiH, dpiV));
    EXPECT_EQ(QSize(dpiH, dpiV), QSize(100, 100));
    const QRgb cadre = QColor(Qt::gray).rgb();
    const int cadreAvant = Pixels(child, cadre);
    EXPECT_EQ(Pixels(child, qRgb(0, 0, 255)), 0);
    pool.Liberer();
    Attendre();
    EXPECT_TRUE(logo->FichierValide);
    EXPECT_GT(Pixels(child, qRgb(0, 0, 255)), 1000);
    EXPECT_GT(cadreAvant, Pixels(child, cadre)) << "le cadre n'était pas dessiné";
    EXPECT_EQ(Messages(sink, U("Fichier image non valide")), 0);
    child->Doc().Dirty = false;
}

// A large picture that does not parse: read as valid, then, when its parse
// ends, both images of it become invalid, drawn as a missing file is, and it
// is reported once.
TEST_F(GrandeImageSvg, UneImageQuiNeSAnalysePasEstSignaleeUneFoisApresSonAnalyse)
{
    QByteArray texte = "<html>";
    while (texte.size() < OctetsSvgDiffere + 1000)
        texte += "<p>pas une image</p>";
    texte += "</html>";
    const QString image = dir.Chemin(QStringLiteral("faux.svg"));
    EcrireOctets(image, texte);
    const QString chemin = DocumentImages(dir, image, {{2000, 2000}, {14000, 2000}});
    PoolRetenu pool;
    TChild* child = Ouvrir(chemin);
    ASSERT_TRUE(child);
    ASSERT_EQ(child->Doc().Sch->ListLo.Count(), 2);
    const TLogoQV* a = child->Doc().Sch->ListLo.Item<TLogoQV>(0);
    const TLogoQV* b = child->Doc().Sch->ListLo.Item<TLogoQV>(1);
    EXPECT_TRUE(a->FichierValide && b->FichierValide) << "analysée pendant la lecture";
    EXPECT_EQ(Messages(sink, U("Fichier image non valide")), 0);
    // The size the document gives it stands until it is parsed.
    ASSERT_TRUE(a->Gra);
    EXPECT_EQ(QSize(a->Gra->Width(), a->Gra->Height()), QSize(1000, 1000));
    Pixels(child, qRgb(0, 0, 255));
    // Copied meanwhile (as undo does), it is told too.
    TLogoQV copie;
    copie.Assign(*a);
    EXPECT_TRUE(copie.FichierValide);
    pool.Liberer();
    Attendre();
    EXPECT_FALSE(a->FichierValide);
    EXPECT_FALSE(b->FichierValide);
    EXPECT_FALSE(copie.FichierValide);
    EXPECT_EQ(Messages(sink, image + U(": Fichier image non valide")), 1);
    // Painted again and again, it is neither parsed nor reported again.
    Pixels(child, qRgb(0, 0, 255));
    Attendre();
    EXPECT_EQ(Messages(sink, U("Fichier image non valide")), 1);
    // Listed as an image in error, as a file that does not decode is.
    EXPECT_TRUE(a->TexteInfo(QString()).startsWith(QStringLiteral("Erreur: ")));
    child->Doc().Dirty = false;
}

// The window closed while its picture waits for its parse: nothing is told
// to the images gone, nothing is reported, and the parse and its renderer
// are freed once it ends.
TEST_F(GrandeImageSvg, FermerPendantLAnalyseNeLaissePasDeTrace)
{
    const QString image = dir.Chemin(QStringLiteral("cercles.svg"));
    EcrireOctets(image, SvgDeCercles("viewBox=\"0 0 100 100\""));
    QByteArray faux = "<html>";
    while (faux.size() < OctetsSvgDiffere + 1000)
        faux += "<p>pas une image</p>";
    const QString fausse = dir.Chemin(QStringLiteral("faux.svg"));
    EcrireOctets(fausse, faux + "</html>");
    std::weak_ptr<TAnalyseSvg> analyses[2];
    {
        PoolRetenu pool;
        int i = 0;
        for (const QString& fichier : {image, fausse}) {
            TChild* child = Ouvrir(DocumentImages(dir, fichier, {{2000, 2000}}));
            ASSERT_TRUE(child);
            const TLogoQV* logo = child->Doc().Sch->ListLo.Item<TLogoQV>(0);
            ASSERT_TRUE(logo->Gra);
            analyses[i++] = logo->Gra->AnalyseSvg;
            // A paint asks for its rendering, which waits behind the parse.
            Pixels(child, qRgb(0, 0, 255));
            child->Doc().Dirty = false;
            child->parentWidget()->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(mdi.Fenetres().isEmpty());
        }
        EXPECT_FALSE(analyses[0].expired());
        EXPECT_FALSE(analyses[1].expired());
    }
    Attendre();
    // The shared pictures no one holds are forgotten, with their analysis.
    MemoireImagesUtilisee();
    EXPECT_TRUE(analyses[0].expired());
    EXPECT_TRUE(analyses[1].expired());
    EXPECT_EQ(Messages(sink, U("Fichier image non valide")), 0);
}

namespace {

QByteArray SvgCorps(const QByteArray& corps)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">" + corps + "</svg>";
}

} // namespace

// Pictures past what one picture may cost: never parsed, their images stay
// valid and are drawn by their frame, and each is reported once with the
// bound it passed, however often it is painted. The last one is small enough
// to be read at once otherwise.
TEST_F(GrandeImageSvg, UneImageAuDelaDesBornesEstDessineeParSonCadreEtSignaleeUneFois)
{
    QByteArray cercles;
    cercles.reserve(48 << 20);
    for (int i = 0; i < 1000000; ++i)
        cercles += "<circle cx=\"" + QByteArray::number(i % 100) + "\" cy=\"" + QByteArray::number(i / 10000) +
                   "\" r=\"0.4\" fill=\"#0000ff\"/>\n";
    const struct {
        const char* nom;
        QByteArray svg;
        const char* remarque;
    } cas[] = {
        {"cercles", SvgCorps("<rect width=\"100\" height=\"100\" fill=\"#0000ff\"/>" + cercles),
         "Image trop complexe, seul son cadre est dessiné (plus de 100000 éléments)"},
        {"texte", SvgCorps("<rect width=\"100\" height=\"100\" fill=\"#0000ff\"/><text y=\"50\">" +
                           QByteArray(1000000, 'W') + "</text>"),
         "Image trop complexe, seul son cadre est dessiné (plus de 100000 caractères de texte)"},
        {"imbriques", SvgCorps("<rect width=\"100\" height=\"100\" fill=\"#0000ff\"/>" +
                               QByteArray("<svg>").repeated(100000) + QByteArray("</svg>").repeated(100000)),
         "Image trop complexe, seul son cadre est dessiné (plus de 256 niveaux d'éléments imbriqués)"},
        {"petite", SvgCorps("<rect width=\"100\" height=\"100\" fill=\"#0000ff\"/>" + QByteArray("<g>").repeated(300) +
                            QByteArray("</g>").repeated(300)),
         "Image trop complexe, seul son cadre est dessiné (plus de 256 niveaux d'éléments imbriqués)"},
    };
    const QRgb cadre = QColor(Qt::gray).rgb();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString image = dir.Chemin(QString::fromLatin1(c.nom) + QStringLiteral(".svg"));
        EcrireOctets(image, c.svg);
        sink.messages.clear();
        TChild* child = Ouvrir(DocumentImages(dir, image, {{2000, 2000}, {14000, 2000}}));
        ASSERT_TRUE(child);
        const TLogoQV* a = child->Doc().Sch->ListLo.Item<TLogoQV>(0);
        const TLogoQV* b = child->Doc().Sch->ListLo.Item<TLogoQV>(1);
        Pixels(child, cadre);
        Attendre();
        EXPECT_EQ(Pixels(child, qRgb(0, 0, 255)), 0);
        EXPECT_GT(Pixels(child, cadre), 100) << "pas de cadre";
        Attendre();
        EXPECT_TRUE(a->FichierValide && b->FichierValide);
        EXPECT_EQ(Messages(sink, image + QStringLiteral(": ") + QString::fromUtf8(c.remarque)), 1);
        EXPECT_EQ(sink.messages.size(), 1);
        // Not parsed: its renderer is none.
        ASSERT_TRUE(a->Gra && a->Gra->AnalyseSvg);
        {
            const std::lock_guard<std::mutex> tour(a->Gra->AnalyseSvg->VerrouDessin());
            EXPECT_EQ(a->Gra->AnalyseSvg->Rendu(), nullptr);
        }
        child->Doc().Dirty = false;
        child->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(mdi.Fenetres().isEmpty());
    }
}

// A picture within the bounds whose drawing takes longer than one drawing
// may (tens of thousands of discs each covering it): the drawing stops, the
// picture is drawn by its frame from then on, and it is reported once. The
// bound is cut to 300 ms so that the fastest machine still reaches it.
TEST_F(GrandeImageSvg, UneImageTropLongueADessinerEstDessineeParSonCadre)
{
    DefinirMillisecondesDessinSvgMax(300);
    const auto remettre = qScopeGuard([] { DefinirMillisecondesDessinSvgMax(0); });
    QByteArray disques;
    for (int i = 0; i < 90000; ++i)
        disques += "<circle cx=\"50\" cy=\"50\" r=\"80\" fill=\"#0000ff\" fill-opacity=\"0.9\"/>";
    const QString image = dir.Chemin(QStringLiteral("disques.svg"));
    EcrireOctets(image, SvgCorps(disques));
    TChild* child = Ouvrir(DocumentImages(dir, image, {{2000, 2000}}));
    ASSERT_TRUE(child);
    const TLogoQV* logo = child->Doc().Sch->ListLo.Item<TLogoQV>(0);
    const QRgb cadre = QColor(Qt::gray).rgb();
    Pixels(child, cadre);
    Attendre();
    EXPECT_EQ(Messages(sink, image + U(": Image trop longue à dessiner, seul son cadre est dessiné (plus de 300 ms)")),
              1);
    EXPECT_TRUE(logo->FichierValide);
    EXPECT_GT(Pixels(child, cadre), 100) << "pas de cadre";
    EXPECT_EQ(Pixels(child, qRgb(0, 0, 255)), 0);
    Attendre();
    EXPECT_EQ(sink.messages.size(), 1);
    child->Doc().Dirty = false;
}
