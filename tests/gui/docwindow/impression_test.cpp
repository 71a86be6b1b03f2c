// Printing, the page view, the preview and the PDF export, over a fake printer
// and a recorder of PDF pages; the PDF files themselves are read back with
// the poppler tools.

#include "core/foundation/dossiers.h"
#include "core/foundation/options.h"
#include "core/foundation/version.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/texte.h"
#include "core/platform/canvas.h"
#include "core/platform/exceptions.h"
#include "core/platform/inifile.h"
#include "core/render/dessinimpression.h"
#include "gui/controls/barrefolio.h"
#include "gui/controls/pagecontrol.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/sheets/pagesetupdialog.h"
#include "gui/docwindow/dlgproprietespdf.h"
#include "gui/docwindow/exportpdf.h"
#include "gui/docwindow/impression.h"
#include "gui/docwindow/imprimante.h"
#include "gui/docwindow/printdialog.h"
#include "gui/docwindow/printpreviewdialog.h"

#include "support/dossierprotege.h"
#include "support/imprimantea4.h"
#include "support/lecturepdf.h"
#include "support/pixels.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDialogButtonBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimeZone>
#include <QTimer>
#include <QToolButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class ImprimanteFactice final : public TImprimanteSysteme {
public:
    explicit ImprimanteFactice(TInfoImprimante I = ImprimanteInegale()) : info(std::move(I)) {}
    struct Travail {
        QString titre;
        TPrinterOrientation orientation;
        bool fini = false;
    };
    TInfoImprimante info;
    QList<Travail> travaux;
    QImage page{64, 64, QImage::Format_RGB32};
    std::unique_ptr<Canvas> canvas;

    TInfoImprimante Info() const override { return info; }
    TInfoImprimante Info(TPrinterOrientation o) const override { return TournerInfoImprimante(info, o); }
    Canvas* CommencerTravail(const QString& t, TPrinterOrientation o) override
    {
        travaux.append({t, o});
        canvas = std::make_unique<Canvas>(&page);
        return canvas.get();
    }
    void FinirTravail() override
    {
        canvas.reset();
        travaux.last().fini = true;
    }
    bool Configurer(QWidget*) override { return true; }
};

// Records the calls of the PDF export: "begin <file>", "page <w> <h> <dpi>", "end".
class SortieEnregistree final : public TSortiePDF {
public:
    QStringList appels;
    QImage page{64, 64, QImage::Format_RGB32};
    std::unique_ptr<Canvas> canvas;

    bool BeginDoc(const QString& f, const TParametresPDF&, QString&) override
    {
        appels << QStringLiteral("begin ") + f;
        return true;
    }
    Canvas* StartPage(int w, int h, int r, const QString&) override
    {
        appels << QStringLiteral("page %1 %2 %3").arg(w).arg(h).arg(r);
        canvas = std::make_unique<Canvas>(&page);
        return canvas.get();
    }
    void EndPage() override { canvas.reset(); }
    bool EndDoc(QString&) override
    {
        appels << QStringLiteral("end");
        return true;
    }
    void Abandonner() override { appels << QStringLiteral("abandon"); }
};

// Sheet k is named "F<k+1>"; its page width is 20000 + 100 k so that a PDF
// page tells which sheet it holds.
void AjouterFeuilles(TSchema& sch, int n)
{
    for (int k = 0; k < n; ++k) {
        auto f = std::make_unique<TFolio>(QStringLiteral("F%1").arg(k + 1), QString::number(k + 1), k, 0);
        f->DimFormat = ftPerso;
        f->Orientation = poLandscape;
        f->AffecterDimPage({20000 + 100 * k, 21000, 1000, 1000, 1000, 1000, poLandscape});
        f->CalculerDimTravail();
        sch.ListFo.AddPossede(std::move(f));
    }
}

TTexte* AjouterTexte(TSchema& sch, int fe, TPoint p, const QString& t, TColor couleur = clBlack, int hauteur = 300)
{
    TPolice police = PoliceDefaut;
    police.Color = couleur;
    police.Haut = hauteur;
    auto* x = new TTexte(fe, p, t, QString(), TA_LEFT, police);
    sch.ListT.Add(x);
    return x;
}

class Impression : public ::testing::Test {
protected:
    TSchema sch;
    ImprimanteFactice imprimante;
    RecordingSink messages;

    void SetUp() override
    {
        InitOption(OptionCAO);
        AjouterFeuilles(sch, 4);
    }
};

// Each side's margin: the margin table of the printer's tests.
TEST(Imprimante, BandsTurnWithThePaperAndNeutralWithoutPrinter)
{
    const TInfoImprimante I = ImprimanteInegale();
    EXPECT_EQ(CentiemesVersPixel(296, I), 70);

    // In landscape the bands turn with the paper.
    TPage p;
    LirePageImprimante(poLandscape, false, p, I);
    EXPECT_GT(p.X, p.Y);
    EXPECT_EQ((QList<int>{p.mG, p.mH, p.mD, p.mB}), (QList<int>{296, 508, 1016, 212}));
    EXPECT_EQ(p.Orientation, poPortrait);

    const TInfoImprimante aucune;
    // Margins read before are cleared.
    int h = 212, b = 1016, d = 508, g = 296;
    EXPECT_FALSE(LireMargesImprimante(h, b, d, false, g, aucune));
    EXPECT_EQ(h + b + d + g, 0);
    QString s;
    TexteInfoImprimante(s, aucune);
    EXPECT_EQ(s, QStringLiteral("Aucune imprimante"));
    EXPECT_EQ(PortImprimante(TInfoImprimante{}), QStringLiteral("Port non valide"));
}

TEST(Imprimante, SummaryText)
{
    TInfoImprimante I = ImprimanteInegale();
    QString s;
    TexteInfoImprimante(s, I);
    const QStringList l = s.split(QLatin1Char('\r'));
    ASSERT_EQ(l.size(), 10);
    EXPECT_EQ(l[0], QStringLiteral("Imprimante active: Bureau"));
    EXPECT_EQ(l[1], QString());
    EXPECT_EQ(l[2], QStringLiteral("Port de connexion: usb://Bureau"));
    EXPECT_EQ(l[3], QStringLiteral("Orientation: Portrait"));
    EXPECT_EQ(l[4], QStringLiteral("Dimensions: X = 210.02mm, Y = 297.01mm"));
    EXPECT_EQ(l[5], QStringLiteral("Marges: Haute=2.96mm, Basse=10.16mm, Droite=5.08mm, Gauche=2.12mm"));
    EXPECT_EQ(l[6], QStringLiteral("Résolution: 600 dpi"));
    EXPECT_EQ(l[7], QStringLiteral("Imprimante couleur"));
    EXPECT_EQ(l[8], QStringLiteral("Recto verso: Oui"));
    EXPECT_EQ(l[9], QStringLiteral("Nombre de copies: 2"));
    I.Couleur = false;
    I.RectoVerso = false;
    TexteInfoImprimante(s, I);
    EXPECT_TRUE(s.contains(QStringLiteral("\rImprimante Noir & Blanc\rRecto verso: Non\r")));
}

TEST_F(Impression, CopiesRepeatTheWholeSetOneJobPerSheet)
{
    TModeleImpression m(sch, false, imprimante);
    TSetFolio set;
    AjouterFolioAuSet(1, set);
    AjouterFolioAuSet(3, set);
    m.PrendreSelection(set);
    m.NbCopie = 2;
    ASSERT_TRUE(m.Imprimer());
    QStringList titres;
    for (const auto& t : imprimante.travaux) {
        titres << t.titre;
        EXPECT_TRUE(t.fini);
        // Keeping the layout prints in the sheet's orientation.
        EXPECT_EQ(t.orientation, poLandscape);
    }
    EXPECT_EQ(titres, (QStringList{"F2", "F4", "F2", "F4"}));
}

TEST_F(Impression, RefusalsPrintNothing)
{
    TModeleImpression m(sch, false, imprimante);
    ViderSetFolio(m.SetFolio);
    EXPECT_FALSE(m.Imprimer());
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].texte.contains(QStringLiteral("Il faut sélectionner au minimum 1 feuille")));
    InitSetFolioUn(0, m.SetFolio);
    m.NbCopie = 101;
    EXPECT_FALSE(m.Imprimer());
    ImprimanteFactice aucune{TInfoImprimante{}};
    TModeleImpression sans(sch, false, aucune);
    EXPECT_FALSE(sans.Imprimer());
    EXPECT_TRUE(imprimante.travaux.isEmpty());
    EXPECT_TRUE(aucune.travaux.isEmpty());
}

TEST_F(Impression, KeepLayoutPutsThePageCornerOnThePaperCorner)
{
    TModeleImpression m(sch, false, imprimante);
    const TInfoImprimante I = imprimante.Info(poLandscape);
    const TCadrageImpression c = m.CadrageImprimante(0, I);
    EXPECT_DOUBLE_EQ(c.Zoom, 600 * 100.0 / 2540);
    const TEtatDessin e = m.EtatImpression(c);
    // The printer's canvas starts at the printable corner, I.Decalage from the paper's.
    const TPoint coin = ConvertirPoint({400, 400}, e);
    EXPECT_NEAR(coin.X, -I.Decalage.x(), 1);
    EXPECT_NEAR(coin.Y, -I.Decalage.y(), 1);
}

TEST_F(Impression, FitPutsTheWholeWorkingAreaInThePrintableArea)
{
    TModeleImpression m(sch, false, imprimante);
    m.Adapter = true;
    const TFolio& f = *sch.GetFolio(2);
    const TInfoImprimante I = imprimante.Info(m.OrientationTravail(2));
    const TEtatDessin e = m.EtatImpression(m.CadrageImprimante(2, I));
    const int largeur = I.Papier.width() - I.Decalage.x() - I.DecalageFin.x();
    const int hauteur = I.Papier.height() - I.Decalage.y() - I.DecalageFin.y();
    const TPoint a = ConvertirPoint({f.MargeG + 400, f.MargeH + 400}, e);
    const TPoint b = ConvertirPoint({f.MargeG + 400 + f.DimTravail.X, f.MargeH + 400 + f.DimTravail.Y}, e);
    EXPECT_EQ(a, (TPoint{0, 0}));
    EXPECT_LE(b.X, largeur);
    EXPECT_LE(b.Y, hauteur);
    // The limiting side is filled.
    EXPECT_TRUE(std::abs(b.X - largeur) <= 1 || std::abs(b.Y - hauteur) <= 1);

    // The page view's fit takes the same arithmetic inside the scaled margins.
    const TCadrageImpression v = CadrerAdapte(f, 500, 300, 12, 7);
    EXPECT_EQ(ConvertirPoint({f.MargeG + 400, f.MargeH + 400}, m.EtatImpression(v)), (TPoint{12, 7}));
}

TEST(AvertissementPage, OnlyTheOffendingSides)
{
    const TPage imprimante{21000, 29700, 300, 1000, 500, 200, poPortrait};
    struct Cas {
        TPage feuille;
        TAvertissementPage attendu;
        const char* texte;
    };
    const Cas cas[] = {
        {{21000, 29700, 500, 1000, 500, 500, poPortrait}, {}, ""},
        {{21000, 29700, 500, 900, 500, 100, poPortrait}, {false, false, true, false, true}, "Marges trop petites"},
        {{21000, 29700, 200, 1000, 500, 200, poPortrait}, {false, true, false, false, false}, "Marges trop petites"},
        {{21000, 29751, 500, 1000, 500, 500, poPortrait}, {true}, "Page trop petite"},
        // Half a millimetre is tolerated.
        {{21050, 29750, 500, 1000, 500, 500, poPortrait}, {}, ""},
        {{29700, 21000, 500, 1000, 400, 500, poPortrait}, {true, false, false, true, false}, "Page + marges trop petites"},
    };
    for (const Cas& c : cas) {
        const TAvertissementPage a = CalculerAvertissementPage(c.feuille, imprimante);
        EXPECT_EQ(a, c.attendu) << c.texte;
        EXPECT_EQ(a.Texte(), QString::fromUtf8(c.texte));
    }
}

TEST_F(Impression, PageViewDrawsTheRedMarginLineOnlyOnTheOffendingSide)
{
    // The printer's right band (5 mm) is wider than the sheet's right margin.
    TFolio& f = *sch.ListFo.Folio(0);
    f.AffecterDimPage({29700, 21000, 1500, 1500, 300, 1500, poLandscape});
    f.CalculerDimTravail();
    imprimante.info.DecalageFin = QPoint(70, 70);
    imprimante.info.Decalage = QPoint(70, 70);
    // Turned to landscape, the portrait bottom (240 px) becomes the right band.
    imprimante.info.DecalageFin = QPoint(70, 240);
    TModeleImpression m(sch, false, imprimante);
    QImage image(600, 500, QImage::Format_RGB32);
    Canvas cv(&image);
    m.DessinerVuePage(cv, image.size(), false);
    const TVuePage v = m.CalculerVuePage(image.size(), false);
    EXPECT_TRUE(v.Avertissement.Droite);
    EXPECT_FALSE(v.Avertissement.Gauche || v.Avertissement.Haut || v.Avertissement.Bas);
    const auto rougeDansColonnes = [&image](int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < image.height(); ++y)
                n += image.pixel(x, y) == qRgb(255, 0, 0);
        return n;
    };
    const int w = v.Rectangle.width();
    EXPECT_GT(rougeDansColonnes(w - 30, w), 20);
    EXPECT_EQ(rougeDansColonnes(0, w - 30), 0);
    // Grey below the page.
    EXPECT_EQ(image.pixel(10, v.Rectangle.height() + 5), qRgb(0xC0, 0xC0, 0xC0));

    ImprimanteFactice aucune{TInfoImprimante{}};
    TModeleImpression sans(sch, false, aucune);
    image.fill(Qt::white);
    sans.DessinerVuePage(cv, image.size(), false);
    EXPECT_FALSE(sans.CalculerVuePage(image.size(), false).Imprimante);
    EXPECT_GT(CompterPixels(image, clBlack), 0);
}

// An A4 portrait sheet with wide margins and a blue square in the middle.
void PreparerFeuilleBleue(TSchema& sch)
{
    TFolio& f = *sch.ListFo.Folio(0);
    f.DimFormat = ftA4;
    f.Orientation = poPortrait;
    f.AffecterDimPage({21000, 29700, 4000, 4000, 4000, 4000, poPortrait});
    f.CalculerDimTravail();
    sch.ListDst.Add(new TDessinDsT(0, dst_rect, {6000, 9000}, {15000, 18000},
                                  TTraitStyle{clBlue, 20, pSolid, psSolid, bsSolid, clBlue}));
}

// The pixels of a colour inside and outside a rectangle.
std::pair<int, int> CompterDansEtHors(const QImage& image, QRect r, TColor couleur)
{
    const QRgb c = QColorFromTColor(couleur).rgb();
    int dans = 0, hors = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == c)
                ++(r.contains(x, y) ? dans : hors);
    return {dans, hors};
}

int CompterSombres(const QImage& image, QRect r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(image.pixel(x, y)) < 100;
    return n;
}

// Without a printer the page view still shows the sheet on the page its page
// set-up gives, with the message over it; no printer band nor warning.
TEST_F(Impression, WithoutPrinterThePageViewShowsTheSheetOnItsOwnPage)
{
    PreparerFeuilleBleue(sch);
    ImprimanteFactice aucune{TInfoImprimante{}};
    TModeleImpression m(sch, false, aucune);
    m.ModeCouleurChoisi = mcCouleur;
    QImage image(600, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    Canvas cv(&image);
    m.DessinerVuePage(cv, image.size(), false);
    const TVuePage v = m.CalculerVuePage(image.size(), false);
    EXPECT_FALSE(v.Imprimante);
    EXPECT_EQ(v.PageV.Orientation, poPortrait);
    // Portrait: the page fills the height, its width in the sheet's proportions.
    EXPECT_EQ(v.Rectangle.height(), 500);
    EXPECT_NEAR(v.Rectangle.width(), 500 * 21000 / 29700, 1);
    EXPECT_EQ(v.Avertissement, TAvertissementPage{});
    const auto [dans, hors] = CompterDansEtHors(image, QRect(QPoint(0, 0), v.Rectangle), clBlue);
    EXPECT_GT(dans, 1000);
    EXPECT_EQ(hors, 0);
    EXPECT_EQ(image.pixel(v.Rectangle.width() + 5, 10), qRgb(0xC0, 0xC0, 0xC0));
    // The message, in the grey band beside the page: it covers nothing of the
    // sheet, the frame's letters included.
    EXPECT_GT(CompterSombres(image, QRect(v.Rectangle.width() + 8, 18, 50, 18)), 5);
    EXPECT_EQ(CompterSombres(image, QRect(8, 18, 50, 18)), 0);
}

TEST(VuePageSansImprimante, TheMessageCoversNothingOfThePage)
{
    struct Cas {
        QSize boite, page;
        bool surLaPage;
    };
    const QSize texte(170, 16);
    const Cas cas[] = {
        {{600, 500}, {353, 500}, false}, // portrait: the band on the right
        {{600, 500}, {600, 424}, false}, // landscape: the band below
        {{600, 500}, {600, 500}, true},  // the page fills the box
        {{400, 500}, {353, 500}, true},  // a band too narrow for the text
    };
    for (const Cas& c : cas) {
        const QPoint p = PlaceTexteSansImprimante(c.boite, c.page, texte);
        const QRect place(p, texte);
        const QRect page(QPoint(0, 0), c.page);
        SCOPED_TRACE(c.boite.width() * 10000 + c.page.width());
        EXPECT_TRUE(QRect(QPoint(0, 0), c.boite).contains(place));
        EXPECT_EQ(page.intersects(place), c.surLaPage);
        // On the page, away from the frame drawn along its edges.
        if (c.surLaPage) {
            EXPECT_TRUE(page.adjusted(page.width() / 5, page.height() / 5, -page.width() / 5, -page.height() / 5)
                            .intersects(place));
        }
    }
}

TEST_F(Impression, FiltersAndPrintOrder)
{
    // A turned text and an opaque rectangle over it, at 10 px/mm: turned texts
    // come before the drawings in the document's order.
    AjouterTexte(sch, 0, {4000, 3500}, QStringLiteral("MMMM"), 0x0000FF, 600)->Police.Angle = 90;
    TTraitStyle style;
    style.ColorT = 0xFF0000;
    style.Width = 25;
    style.BrushInt = bsSolid;
    style.ColorInt = 0xFF0000;
    sch.ListDst.Add(new TDessinDsT(0, dst_rect, {2500, 2000}, {8000, 4000}, style));

    const auto dessiner = [this](const TFiltresImpression& F) {
        QImage image(900, 700, QImage::Format_RGB32);
        image.fill(Qt::white);
        Canvas cv(&image);
        TRecordListSch l;
        TEtatDessin e;
        e.Zoom = 10;
        e.ModeCouleur = mcCouleur;
        DessinerFolioImpression(sch, l, F, 0, cv, e, TParametresDessinSymbole{});
        return image;
    };
    TFiltresImpression tout;
    QImage image = dessiner(tout);
    // The text stays visible over the opaque rectangle.
    int dedans = 0;
    for (int x = 260; x < 790; ++x)
        for (int y = 210; y < 390; ++y)
            dedans += image.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(dedans, 20);
    EXPECT_GT(CompterPixels(image, 0xFF0000), 1000);

    TFiltresImpression sansTexte;
    sansTexte.Tex = false;
    image = dessiner(sansTexte);
    EXPECT_EQ(CompterPixels(image, 0x0000FF), 0);
    TFiltresImpression sansDessin;
    sansDessin.Dst = false;
    image = dessiner(sansDessin);
    EXPECT_EQ(CompterPixels(image, 0xFF0000), 0);

    TFiltresImpression aucun;
    CocherFiltresImpression(aucun, false);
    EXPECT_FALSE(aucun.Car);
    EXPECT_FALSE(aucun.Rep);
    image = dessiner(aucun);
    EXPECT_EQ(CompterPixels(image, clWhite), 900 * 700);
}

TEST_F(Impression, TheReferenceFrameFollowsItsFilter)
{
    TFolio& f = *sch.ListFo.Folio(0);
    f.Modele = 2;
    f.CalculerCadreRepere();
    ASSERT_GT(f.CH.LTex.Count(), 0);
    const auto dessiner = [this](bool cadre) {
        QImage image(300, 230, QImage::Format_RGB32);
        image.fill(Qt::white);
        Canvas cv(&image);
        TRecordListSch l;
        TFiltresImpression F;
        F.Rep = cadre;
        TEtatDessin e;
        e.Zoom = 1;
        DessinerFolioImpression(sch, l, F, 0, cv, e, TParametresDessinSymbole{});
        return CompterPixels(image, clWhite);
    };
    EXPECT_LT(dessiner(true), 300 * 230 - 100);
    EXPECT_EQ(dessiner(false), 300 * 230);
}

TEST_F(Impression, OneFileSequencing)
{
    TSchema dix;
    AjouterFeuilles(dix, 10);
    TModeleImpression m(dix, false, imprimante);
    TParametresPDF p;
    SortieEnregistree sortie;
    TExportPDF x(m, p, sortie);
    const auto exporter = [&](std::initializer_list<int> feuilles) {
        sortie.appels.clear();
        TSetFolio set;
        for (int fe : feuilles)
            AjouterFolioAuSet(fe, set);
        m.PrendreSelection(set);
        EXPECT_EQ(x.Exporter(QStringLiteral("/tmp/p28/Plan.pdf"), false), QStringList{"/tmp/p28/Plan.pdf"});
        return sortie.appels;
    };
    const auto page = [](int fe) { return QStringLiteral("page %1 2100 254").arg(2000 + 10 * fe); };
    EXPECT_EQ(exporter({3}), (QStringList{"begin /tmp/p28/Plan.pdf", page(3), "end"}));
    EXPECT_EQ(exporter({0, 7}), (QStringList{"begin /tmp/p28/Plan.pdf", page(0), page(7), "end"}));
    EXPECT_EQ(exporter({2, 5, 9}), (QStringList{"begin /tmp/p28/Plan.pdf", page(2), page(5), page(9), "end"}));
}

TEST_F(Impression, PerSheetFilesAreNamedAndNeverReplacedWithoutAsking)
{
    EXPECT_EQ(NomFichierPDFFeuille(QStringLiteral("/plans/Plan.pdf"), 0), QStringLiteral("/plans/Plan - Feuille 01.pdf"));
    EXPECT_EQ(NomFichierPDFFeuille(QStringLiteral("/plans/Plan.pdf"), 11), QStringLiteral("/plans/Plan - Feuille 12.pdf"));
    EXPECT_EQ(NomFichierPDFFeuille(QStringLiteral("/plans/Plan"), 99), QStringLiteral("/plans/Plan - Feuille 100.pdf"));

    TempDir dir;
    const QString choisi = dir.Chemin(QStringLiteral("Plan.pdf"));
    EcrireOctets(dir.Chemin(QStringLiteral("Plan - Feuille 04.pdf")), "ancien");
    TModeleImpression m(sch, false, imprimante);
    RemplirSetFolio(4, m.SetFolio);
    TParametresPDF p;
    SortieEnregistree sortie;
    TExportPDF x(m, p, sortie);
    messages.Repondre(mrNo);
    EXPECT_TRUE(x.Exporter(choisi, true).isEmpty());
    EXPECT_TRUE(sortie.appels.isEmpty());
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].texte.contains(QStringLiteral("Plan - Feuille 04.pdf")));
    EXPECT_FALSE(messages.messages[0].texte.contains(QStringLiteral("Plan - Feuille 01.pdf")));
    EXPECT_EQ(LireOctets(dir.Chemin(QStringLiteral("Plan - Feuille 04.pdf"))), QByteArray("ancien"));

    messages.Repondre(mrYes);
    const QStringList ecrits = x.Exporter(choisi, true);
    ASSERT_EQ(ecrits.size(), 4);
    EXPECT_EQ(ecrits[0], dir.Chemin(QStringLiteral("Plan - Feuille 01.pdf")));
    EXPECT_EQ(sortie.appels.count(QStringLiteral("end")), 4);
}

TEST(ParametresPDF, AbsentSectionDefaultsAndPasswordsNeverStored)
{
    TempDir dir;
    const QString fichier = dir.Chemin(QStringLiteral("qorvela_dlg.ini"));
    TParametresPDF p;
    p.Compression = 1;
    p.ModePolice = 2;
    p.Modes = 9;
    LireIniPDF(fichier, QStringLiteral("WP-PDF"), p);
    EXPECT_EQ(p.Compression, 3);
    EXPECT_EQ(p.ModePolice, 0);
    EXPECT_EQ(p.Modes, 0);
    EXPECT_TRUE(p.Auteur.isEmpty());

    {
        TCAOIniFile ini(fichier);
        ini.WriteString(QStringLiteral("WP-PDF"), QStringLiteral("enc2"), QStringLiteral("secret"));
        ini.WriteString(QStringLiteral("WP-PDF"), QStringLiteral("enc3"), QStringLiteral("maitre"));
        ini.UpdateFile();
    }
    p.Titre = QStringLiteral("Plan");
    p.Crypter = true;
    ASSERT_TRUE(EcrireIniPDF(fichier, QStringLiteral("WP-PDF"), p));
    const QByteArray contenu = LireOctets(fichier);
    EXPECT_FALSE(contenu.contains("secret"));
    EXPECT_FALSE(contenu.contains("maitre"));
    TParametresPDF relu;
    LireIniPDF(fichier, QStringLiteral("WP-PDF"), relu);
    EXPECT_EQ(relu.Titre, QStringLiteral("Plan"));
    EXPECT_EQ(relu.Compression, 3);
    EXPECT_TRUE(relu.Crypter);
    // A present section without "csm" gives its own default.
    TCAOIniFile ini(fichier);
    ini.DeleteKey(QStringLiteral("WP-PDF"), QStringLiteral("csm"));
    LireIniPDF(ini, QStringLiteral("WP-PDF"), relu);
    EXPECT_EQ(relu.Compression, 0);

    TParametresPDF q;
    PreparerParametresPDF(q, QStringLiteral("/plans/Alim.qv5"), false, false);
    EXPECT_EQ(q.Titre, QStringLiteral("Alim.qv5"));
    EXPECT_EQ(q.FileName, QStringLiteral("/plans/Alim.pdf"));
    EXPECT_TRUE(q.Auteur.startsWith(QStringLiteral("Qorvela ")));
    EXPECT_FALSE(q.Producteur.isEmpty());
    q.Titre = QStringLiteral("Mon plan");
    PreparerParametresPDF(q, QStringLiteral("/plans/Alim.qv5"), false, false);
    EXPECT_EQ(q.Titre, QStringLiteral("Mon plan"));
    PreparerParametresPDF(q, QStringLiteral("/plans/Alim.qv5"), true, false);
    EXPECT_EQ(q.Titre, QStringLiteral("Alim.qv5"));
}

TEST_F(Impression, FitWithoutPrinterKeepsTheSheetsPage)
{
    ImprimanteFactice aucune{TInfoImprimante{}};
    TModeleImpression m(sch, false, aucune);
    m.Adapter = true;
    TParametresPDF p;
    SortieEnregistree sortie;
    TExportPDF x(m, p, sortie);
    InitSetFolioUn(1, m.SetFolio);
    x.Exporter(QStringLiteral("/tmp/p28/x.pdf"), false);
    EXPECT_EQ(sortie.appels, (QStringList{"begin /tmp/p28/x.pdf", "page 2010 2100 254", "end"}));
}

// The poppler tools' output, or a null string when they are missing.
QString Poppler(const QString& outil, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(outil).isEmpty())
        return {};
    QProcess p;
    p.start(outil, arguments);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

double ValeurPdfInfo(const QString& info, const QString& motif, int groupe = 1)
{
    const QRegularExpressionMatch m = QRegularExpression(motif).match(info);
    return m.hasMatch() ? m.captured(groupe).toDouble() : -1;
}

TEST(ExportPDF, TheFixtureDocumentReadsBackWithItsPagesAndTexts)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    InitOption(OptionCAO);
    TSchema sch;
    sch.FileName = CheminDonnees(QStringLiteral("documents/complet.qv5"));
    sch.LireFichier();
    ASSERT_EQ(sch.ListFo.Count(), 3);
    ImprimanteFactice imprimante;
    TModeleImpression m(sch, false, imprimante);
    m.ModeCouleurChoisi = mcCouleur;
    RemplirSetFolio(3, m.SetFolio);
    TParametresPDF p;
    PreparerParametresPDF(p, sch.FileName, false, true);
    p.Sujet = QStringLiteral("Alimentation <5 V>");
    p.MotsCles = QStringLiteral("schéma, régulateur");
    const auto sortie = CreerSortiePDFQt();
    TExportPDF x(m, p, *sortie);
    TempDir dir;
    const QString fichier = dir.Chemin(QStringLiteral("complet.pdf"));
    ASSERT_EQ(x.Exporter(fichier, false), QStringList{fichier});

    const QString info = Poppler(QStringLiteral("pdfinfo"), {fichier});
    EXPECT_EQ(ValeurPdfInfo(info, QStringLiteral("Pages:\\s+(\\d+)")), 3) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+complet.qv5\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author:\\s+Qorvela ")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Producer:\\s+Qorvela / ")))) << info.toStdString();
    const QString meta = Poppler(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), fichier});
    EXPECT_TRUE(meta.contains(QStringLiteral("Alimentation &lt;5 V&gt;"))) << meta.toStdString();
    EXPECT_TRUE(meta.contains(QStringLiteral("<pdf:Keywords>schéma, régulateur</pdf:Keywords>"))) << meta.toStdString();
    // The first sheet: A4 landscape, 297 x 210 mm.
    EXPECT_NEAR(ValeurPdfInfo(info, QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")), 841.9, 1.0);
    EXPECT_NEAR(ValeurPdfInfo(info, QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"), 2), 595.3, 1.0);
    const QString texte = Poppler(QStringLiteral("pdftotext"), {fichier, QStringLiteral("-")});
    EXPECT_TRUE(texte.contains(QStringLiteral("Sorties"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Première ligne"))) << texte.toStdString();
    // Notes never print.
    EXPECT_FALSE(texte.contains(QStringLiteral("Vérifier R12"))) << texte.toStdString();
}

TEST(ExportPDF, FitModePageHoldsTheWholeWorkingArea)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    InitOption(OptionCAO);
    TSchema sch;
    AjouterFeuilles(sch, 1);
    TFolio& f = *sch.ListFo.Folio(0);
    f.AffecterDimPage({29700, 21000, 1000, 1000, 1000, 2000, poLandscape});
    f.CalculerDimTravail();
    const int x0 = f.MargeG + 400, y0 = f.MargeH + 400;
    AjouterTexte(sch, 0, {x0 + 100, y0 + 100}, QStringLiteral("HautGauche"));
    AjouterTexte(sch, 0, {x0 + f.DimTravail.X - 4000, y0 + f.DimTravail.Y - 600}, QStringLiteral("BasDroite"));
    ImprimanteFactice imprimante;
    TModeleImpression m(sch, false, imprimante);
    m.Adapter = true;
    TParametresPDF p;
    const auto sortie = CreerSortiePDFQt();
    TExportPDF x(m, p, *sortie);
    TempDir dir;
    const QString fichier = dir.Chemin(QStringLiteral("adapte.pdf"));
    ASSERT_EQ(x.Exporter(fichier, false), QStringList{fichier});

    // The printer's portrait paper, 210 x 297 mm.
    const QString info = Poppler(QStringLiteral("pdfinfo"), {fichier});
    const double largeur = ValeurPdfInfo(info, QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"));
    const double hauteur = ValeurPdfInfo(info, QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"), 2);
    EXPECT_NEAR(largeur, 595.3, 1.0);
    EXPECT_NEAR(hauteur, 841.9, 1.0);
    const QString bbox = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), fichier, QStringLiteral("-")});
    const double pt = 72 / 25.4;
    // The printable area: 2.12 mm left, 5.08 mm right, 2.96 mm top, 10.16 mm bottom.
    const double gauche = 2.12 * pt, droite = largeur - 5.08 * pt, haut = 2.96 * pt, bas = hauteur - 10.16 * pt;
    int trouves = 0;
    const QRegularExpression mot(
        QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">(\\w+)</word>"));
    for (auto it = mot.globalMatch(bbox); it.hasNext();) {
        const QRegularExpressionMatch w = it.next();
        ++trouves;
        EXPECT_GE(w.captured(1).toDouble(), gauche - 0.5) << w.captured(5).toStdString();
        EXPECT_GE(w.captured(2).toDouble(), haut - 0.5) << w.captured(5).toStdString();
        EXPECT_LE(w.captured(3).toDouble(), droite + 0.5) << w.captured(5).toStdString();
        EXPECT_LE(w.captured(4).toDouble(), bas + 0.5) << w.captured(5).toStdString();
        if (w.captured(5) == QStringLiteral("BasDroite")) {
            // The working area's far corner reaches the printable area's width.
            EXPECT_GT(w.captured(3).toDouble(), droite - 40 * pt * 0.7);
        }
    }
    EXPECT_EQ(trouves, 2) << bbox.toStdString();
}

// The fixture document through the program's PDF output under several sets
// of advanced properties, each file checked by qpdf and pdfinfo: version,
// information, encryption and its permissions, bookmarks, viewer settings.
TEST(ExportPDF, AdvancedPropertiesReachTheFile)
{
    for (const char* outil : {"pdfinfo", "qpdf"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(outil)).isEmpty())
            GTEST_SKIP() << outil << " is not installed";
    InitOption(OptionCAO);
    TSchema sch;
    sch.FileName = CheminDonnees(QStringLiteral("documents/complet.qv5"));
    sch.LireFichier();
    ASSERT_EQ(sch.ListFo.Count(), 3);
    ImprimanteFactice imprimante;
    TModeleImpression m(sch, false, imprimante);
    RemplirSetFolio(3, m.SetFolio);
    TempDir dir;
    const TCAOIniFile sansSection(dir.Chemin(QStringLiteral("vide.ini")));

    struct Cas {
        const char* nom;
        std::function<void(TParametresPDF&)> regler;
        QString version;
        QString motDePasse;           // opens the file; empty: not encrypted
        QStringList chiffrement;      // lines of qpdf --show-encryption with the owner's password
        QString modePage, disposition; // the catalogue's names; empty: absent
        bool signets;
    };
    const Cas cas[] = {
        {"a missing section: fast Flate in object streams", [](TParametresPDF&) {}, QStringLiteral("1.5"), {}, {}, {}, {}, false},
        {"no compression, bookmarks shown full screen, two columns",
         [](TParametresPDF& p) {
             p.Compression = 0;
             p.Signets = true;
             p.ModePage = 3;
             p.DispositionPage = 3;
         },
         QStringLiteral("1.4"), {}, {}, QStringLiteral("/FullScreen"), QStringLiteral("/TwoColumnLeft"), true},
        {"128 bits, printing only",
         [](TParametresPDF& p) {
             p.Crypter = true;
             p.LongueurCle = 1;
             p.AutoriserImpression = true;
             p.MotDePasseUtilisateur = QStringLiteral("lecteur");
             p.MotDePasseProprietaire = QStringLiteral("maitre");
             p.Signets = true;
             p.ModePage = 1;
         },
         QStringLiteral("1.6"), QStringLiteral("lecteur"),
         {QStringLiteral("R = 4"), QStringLiteral("print high resolution: allowed"),
          QStringLiteral("extract for any purpose: not allowed"), QStringLiteral("modify other: not allowed"),
          QStringLiteral("modify annotations: not allowed"), QStringLiteral("stream encryption method: AESv2")},
         QStringLiteral("/UseOutlines"), {}, true},
        {"40 bits, copy and changes but no printing",
         [](TParametresPDF& p) {
             p.Compression = 2;
             p.Crypter = true;
             p.AutoriserCopie = true;
             p.AutoriserChangements = true;
             p.MotDePasseUtilisateur = QStringLiteral("lecteur");
             p.MotDePasseProprietaire = QStringLiteral("maitre");
         },
         QStringLiteral("1.4"), QStringLiteral("lecteur"),
         {QStringLiteral("R = 2"), QStringLiteral("print high resolution: not allowed"),
          QStringLiteral("extract for any purpose: allowed"), QStringLiteral("modify other: allowed"),
          QStringLiteral("modify annotations: not allowed")},
         {}, {}, false},
        {"PDF/A-1b stays PDF 1.4 and unencrypted",
         [](TParametresPDF& p) {
             p.ModePDFA = 1;
             p.Crypter = true;
             p.MotDePasseUtilisateur = QStringLiteral("lecteur");
         },
         QStringLiteral("1.4"), {}, {}, {}, {}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TParametresPDF p;
        LireIniPDF(sansSection, QStringLiteral("WP-PDF"), p);
        PreparerParametresPDF(p, sch.FileName, false, true);
        p.Sujet = QStringLiteral("Alimentation");
        p.Date = QDateTime(QDate(2024, 5, 17), QTime(8, 30), QTimeZone(7200));
        c.regler(p);
        const auto sortie = CreerSortiePDFQt();
        TExportPDF x(m, p, *sortie);
        const QString fichier = dir.Chemin(QStringLiteral("proprietes.pdf"));
        ASSERT_EQ(x.Exporter(fichier, false), QStringList{fichier});
        // Only the finished file is left: Qt's drawing is gone.
        EXPECT_EQ(QDir(dir.Dossier()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("proprietes.pdf")});

        QStringList motDePasse;
        if (!c.motDePasse.isEmpty())
            motDePasse << QStringLiteral("-upw") << c.motDePasse;
        QProcess check;
        check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), QStringLiteral("--password=") + c.motDePasse, fichier});
        check.waitForFinished(20000);
        EXPECT_EQ(check.exitCode(), 0) << check.readAll().toStdString();
        const QString info = Poppler(QStringLiteral("pdfinfo"), motDePasse + QStringList{QStringLiteral("-isodates"), fichier});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("PDF version:\\s+") + c.version + QLatin1Char('\n'))))
            << info.toStdString();
        EXPECT_EQ(ValeurPdfInfo(info, QStringLiteral("Pages:\\s+(\\d+)")), 3) << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+complet.qv5\n")))) << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Subject:\\s+Alimentation\n")))) << info.toStdString();
        const QString version = QRegularExpression::escape(TexteVersionLogiciel(VersionLogiciel));
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author:\\s+Qorvela ") + version + QLatin1Char('\n'))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+") + QRegularExpression::escape(NomEditeur()))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Producer:\\s+Qorvela / ") + version + QLatin1Char('\n'))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("CreationDate:\\s+2024-05-17T08:30:00\\+02"))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Encrypted:\\s+") +
                                                     (c.motDePasse.isEmpty() ? QStringLiteral("no") : QStringLiteral("yes")))))
            << info.toStdString();
        if (!c.motDePasse.isEmpty()) {
            // The user's password opens it; a wrong one does not.
            QProcess faux;
            faux.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), QStringLiteral("--password=faux"), fichier});
            faux.waitForFinished(20000);
            EXPECT_NE(faux.exitCode(), 0);
            QProcess enc;
            enc.start(QStringLiteral("qpdf"), {QStringLiteral("--show-encryption"), QStringLiteral("--password=maitre"), fichier});
            enc.waitForFinished(20000);
            const QString e = QString::fromUtf8(enc.readAllStandardOutput());
            for (const QString& ligne : c.chiffrement)
                EXPECT_TRUE(e.contains(ligne)) << ligne.toStdString() << "\n" << e.toStdString();
        }
        const QString meta = Poppler(QStringLiteral("pdfinfo"), motDePasse + QStringList{QStringLiteral("-meta"), fichier});
        EXPECT_EQ(meta.contains(QStringLiteral("<pdfaid:part>1</pdfaid:part>")), p.ModePDFA != 0) << meta.toStdString();

        // One bookmark per sheet, titled with its name, on its page.
        const CataloguePdf catalogue = LireCataloguePdf(fichier, c.motDePasse.toLatin1());
        ASSERT_TRUE(catalogue.Erreur.isEmpty()) << catalogue.Erreur.toStdString();
        EXPECT_EQ(catalogue.ModePage, c.modePage);
        EXPECT_EQ(catalogue.Disposition, c.disposition);
        const QStringList& titres = catalogue.Signets;
        for (int i = 0; i < catalogue.PagesSignets.size(); ++i)
            EXPECT_EQ(catalogue.PagesSignets[i], i);
        QStringList noms;
        for (int k = 0; c.signets && k < 3; ++k)
            noms << sch.ListFo.Folio(k)->Nom;
        EXPECT_EQ(titres, noms);
    }
}

// A folder that takes no file: the export tells why, in French, and leaves
// nothing there, neither the PDF nor Qt's drawing.
TEST(ExportPDF, ARefusedFolderLeavesNoFile)
{
    InitOption(OptionCAO);
    RecordingSink messages;
    TSchema sch;
    AjouterFeuilles(sch, 2);
    ImprimanteFactice imprimante;
    TModeleImpression m(sch, false, imprimante);
    RemplirSetFolio(2, m.SetFolio);
    TempDir dir;
    const QString dossier = dir.Chemin(QStringLiteral("protege"));
    ASSERT_TRUE(QDir().mkpath(dossier));
    DossierProtege protege(dossier);
    if (!protege.Bloque())
        GTEST_SKIP() << "no folder can be made read-only here";
    TParametresPDF p;
    const auto sortie = CreerSortiePDFQt();
    TExportPDF x(m, p, *sortie);
    for (const bool parFeuille : {false, true}) {
        SCOPED_TRACE(parFeuille);
        messages.messages.clear();
        EXPECT_TRUE(x.Exporter(dossier + QStringLiteral("/Plan.pdf"), parFeuille).isEmpty());
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_EQ(messages.messages[0].type, mtError);
        EXPECT_TRUE(messages.messages[0].texte.contains(QStringLiteral("Impossible d'écrire le fichier PDF")))
            << messages.messages[0].texte.toStdString();
        EXPECT_TRUE(messages.messages[0].texte.contains(QStringLiteral("lecture seule")))
            << messages.messages[0].texte.toStdString();
        EXPECT_TRUE(QDir(dossier).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

// A radio button takes a click on its circle or its caption only.
void Cocher(QRadioButton* r)
{
    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, r->height() / 2));
}

// The dialogs keep their state in the user's dialog-state file: the tests
// leave the print dialog's section as they found it.
// The dialog's own section and its PDF settings start empty and are put back
// as they were.
class DialogueImpression : public Impression {
protected:
    QString fichier = CheminFichierIni(4);
    const QStringList sections{QStringLiteral("Dlg114"), QStringLiteral("WP-PDF")};
    QList<QStringList> anciens;
    TExecuterDialogue executerAvant = ExecuterDialogue;

    void SetUp() override
    {
        Impression::SetUp();
        TCAOIniFile ini(fichier);
        for (const QString& s : sections) {
            anciens << ini.ReadSectionValues(s);
            ini.EraseSection(s);
        }
        ini.UpdateFile();
    }
    void TearDown() override
    {
        ExecuterDialogue = executerAvant;
        TCAOIniFile ini(fichier);
        for (qsizetype i = 0; i < sections.size(); ++i) {
            ini.EraseSection(sections[i]);
            for (const QString& l : anciens[i])
                ini.WriteString(sections[i], l.section(QLatin1Char('='), 0, 0), l.section(QLatin1Char('='), 1));
        }
        ini.UpdateFile();
    }
};

TEST_F(DialogueImpression, WithoutPrinterARestoredFitFallsBackToKeepLayout)
{
    {
        TCAOIniFile ini(fichier);
        ini.WriteBool(QStringLiteral("Dlg114"), QStringLiteral("RB5"), true);
        ini.WriteBool(QStringLiteral("Dlg114"), QStringLiteral("RB4"), false);
        ini.UpdateFile();
    }
    ImprimanteFactice aucune{TInfoImprimante{}};
    SortieEnregistree sortie;
    TDlg114 dlg(sch, false, nullptr, &aucune, &sortie);
    EXPECT_TRUE(dlg.RB4->isChecked());
    EXPECT_FALSE(dlg.RB5->isEnabled());
    EXPECT_FALSE(dlg.BtnPrint->isEnabled());
    EXPECT_FALSE(dlg.Modele().Adapter);
    EXPECT_EQ(dlg.LAv->text(), QStringLiteral("( Aucune imprimante connectée )"));
    EXPECT_TRUE(dlg.windowTitle().startsWith(QStringLiteral("Imprimer le schéma ( Aucune")));

    // "Génerer" writes the sheet at its own size.
    const TChoisirFichier choisirAvant = ChoisirFichierImpression;
    ChoisirFichierImpression = [](QWidget*, const QString&, const QString&, const QString&) {
        return QStringLiteral("/tmp/p28/choisi.pdf");
    };
    QTest::mouseClick(dlg.BtnPDF, Qt::LeftButton);
    EXPECT_EQ(sortie.appels, (QStringList{"begin /tmp/p28/choisi.pdf", "page 2000 2100 254", "end"}));
    // The user is told where the file went.
    ASSERT_FALSE(messages.messages.isEmpty());
    EXPECT_EQ(messages.messages.last().texte, QStringLiteral("Le fichier PDF a été créé:\r/tmp/p28/choisi.pdf"));
    EXPECT_EQ(messages.messages.last().type, mtInformation);

    // With the mail box ticked, the file written goes to the mail dialog.
    QStringList envois;
    const TEnvoyerPDF envoyerAvant = EnvoyerPDFParMail;
    EnvoyerPDFParMail = [&envois](QWidget*, const QStringList& AFichiers, const QString& AChoisi,
                                  const QString& ATexte) { envois << AFichiers.join(QLatin1Char('|')) << AChoisi << ATexte; };
    dlg.CB12->setChecked(true);
    QTest::mouseClick(dlg.BtnPDF, Qt::LeftButton);
    EnvoyerPDFParMail = envoyerAvant;
    ChoisirFichierImpression = choisirAvant;
    EXPECT_EQ(envois, (QStringList{dlg.FichiersPDF.join(QLatin1Char('|')), QStringLiteral("/tmp/p28/choisi.pdf"),
                                   QStringLiteral("Le fichier PDF de la feuille")}));
    EXPECT_EQ(dlg.FichiersPDF.size(), 1);
}

TEST_F(DialogueImpression, AVeryLongPrinterNameLeavesTheDialogItsWidth)
{
    // A printer to file named after its output path, with no place to break it.
    QString chemin;
    for (int i = 0; i < 40; ++i)
        chemin += QStringLiteral("/dossier_de_sortie_%1").arg(i);
    chemin += QStringLiteral("/schema.pdf");
    const auto largeurMinimale = [&](const QString& ANom) {
        // The visible sheet named alike.
        sch.ListFo.Folio(sch.Dive.FActif)->Nom = ANom;
        TInfoImprimante I = ImprimanteA4();
        I.Nom = ANom;
        I.Port = ANom;
        ImprimanteFactice imprimante{I};
        SortieEnregistree sortie;
        TDlg114 dlg(sch, false, nullptr, &imprimante, &sortie);
        dlg.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        // Every page in turn, "PDF" among them, as chosen in the tree.
        int largeur = 0;
        for (int i = 0; i < dlg.Arbre->topLevelItemCount(); ++i) {
            dlg.Arbre->setCurrentItem(dlg.Arbre->topLevelItem(i));
            dlg.layout()->activate();
            largeur = std::max(largeur, dlg.minimumSizeHint().width());
            largeur = std::max(largeur, dlg.minimumWidth());
        }
        EXPECT_TRUE(dlg.Label5->text().contains(ANom));
        return largeur;
    };
    // No wider than it is drawn, 1000 pixels, whatever the name.
    EXPECT_LE(largeurMinimale(QStringLiteral("Bureau")), 1000);
    EXPECT_LE(largeurMinimale(chemin), 1000);
}

TEST_F(DialogueImpression, ChoicesReachTheModel)
{
    TDlg114 dlg(sch, false, nullptr, &imprimante);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.RB110->text(), QStringLiteral("Toutes les feuilles ( 4 )"));
    Cocher(dlg.RB110);
    EXPECT_EQ(NombreFolioDuSet(dlg.Modele().SetFolio), 4);
    EXPECT_TRUE(dlg.SB2->isEnabled());
    dlg.Pages->SelectionnerTabSheet(2);
    Cocher(dlg.RB7);
    EXPECT_EQ(dlg.Modele().ModeCouleurChoisi, mcCouleur);
    Cocher(dlg.RB6a);
    EXPECT_EQ(dlg.Modele().ModeCouleurChoisi, mcNoirBlanc);
    dlg.Pages->SelectionnerTabSheet(3);
    QTest::mouseClick(dlg.BitBtn5, Qt::LeftButton);
    EXPECT_FALSE(dlg.Modele().Filtres.Car);
    EXPECT_FALSE(dlg.Modele().Filtres.Sym);
    QTest::mouseClick(dlg.BitBtn6, Qt::LeftButton);
    EXPECT_EQ(dlg.Modele().Filtres, TFiltresImpression{});
    dlg.Pages->SelectionnerTabSheet(1);
    Cocher(dlg.RB5);
    EXPECT_TRUE(dlg.Modele().Adapter);
    QTest::mouseClick(dlg.SB2, Qt::LeftButton);
    EXPECT_EQ(dlg.Label6->text(), QStringLiteral("Feuille 2"));
    Cocher(dlg.RB100);
    QTest::mouseClick(dlg.BtnPrint, Qt::LeftButton);
    ASSERT_EQ(imprimante.travaux.size(), 1);
    EXPECT_EQ(imprimante.travaux[0].titre, QStringLiteral("F1"));
}

// The choice buttons are one group: whichever the user clicks stays the only
// one checked, and "Imprimer" prints the sheet in view, reopened or not.
TEST_F(DialogueImpression, TheSheetChoiceIsTheOneClickedAndPrintsTheVisibleSheet)
{
    const auto seulCoche = [](TDlg114& d, QRadioButton* r) {
        for (QRadioButton* b : {d.RB100, d.RB110, d.RB120})
            EXPECT_EQ(b->isChecked(), b == r) << b->objectName().toStdString();
    };
    sch.Dive.FActif = 1;
    {
        TDlg114 dlg(sch, false, nullptr, &imprimante);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        seulCoche(dlg, dlg.RB100);
        Cocher(dlg.RB110);
        seulCoche(dlg, dlg.RB110);
        EXPECT_EQ(NombreFolioDuSet(dlg.Modele().SetFolio), 4);
        Cocher(dlg.RB100);
        seulCoche(dlg, dlg.RB100);
        EXPECT_EQ(dlg.Label6->text(), QStringLiteral("Feuille 2"));
        QTest::mouseClick(dlg.BtnPrint, Qt::LeftButton);
        // Picks on the bar tick the button their set stands for.
        const auto page = [](int p) { return QPoint(12 + TModeleBarreFolio::Pas * (p + 1), 20); };
        const struct {
            QPoint ou;
            int bouton; // 0 RB100, 1 RB110, 2 RB120
            int nombre;
        } picks[] = {
            {page(2), 2, 2},        // a second sheet
            {QPoint(8, 8), 1, 4},   // "+"
            {QPoint(8, 28), 2, 0},  // "-"
            {page(1), 0, 1},        // the visible sheet alone
        };
        for (const auto& p : picks) {
            SCOPED_TRACE(p.ou.x() * 100 + p.ou.y());
            QTest::mouseClick(dlg.BF1, Qt::LeftButton, {}, p.ou);
            seulCoche(dlg, std::array{dlg.RB100, dlg.RB110, dlg.RB120}[static_cast<size_t>(p.bouton)]);
            EXPECT_EQ(NombreFolioDuSet(dlg.Modele().SetFolio), p.nombre);
            if (p.nombre == 0) {
                EXPECT_EQ(dlg.Label120->text(), QStringLiteral("Aucune feuille sélectionnée : Non autorisé"));
            }
        }
        EXPECT_EQ(dlg.Modele().FolioActif, 1);
    }
    // Reopened on the third sheet, the dialog comes back on the visible sheet.
    sch.Dive.FActif = 2;
    TDlg114 dlg(sch, false, nullptr, &imprimante);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    seulCoche(dlg, dlg.RB100);
    QTest::mouseClick(dlg.BtnPrint, Qt::LeftButton);
    ASSERT_EQ(imprimante.travaux.size(), 2);
    EXPECT_EQ(imprimante.travaux[0].titre, QStringLiteral("F2"));
    EXPECT_EQ(imprimante.travaux[1].titre, QStringLiteral("F3"));
}

// "Configurer" sets up the printer the jobs print on: the file chosen in the
// platform's dialog is where "Imprimer" writes the sheet in view.
TEST_F(DialogueImpression, TheSetUpChoiceReachesThePrintJob)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    AjouterTexte(sch, 1, TPoint(3000, 3000), QStringLiteral("Deuxieme feuille"));
    AjouterTexte(sch, 2, TPoint(3000, 3000), QStringLiteral("Troisieme feuille"));
    TempDir dir;
    const QString avant = dir.Chemin(QStringLiteral("avant.pdf"));
    const QString choisi = dir.Chemin(QStringLiteral("choisi.pdf"));
    auto fichier = std::make_unique<QPrinter>(QPrinter::HighResolution);
    fichier->setOutputFileName(avant);
    const std::unique_ptr<TImprimanteSysteme> qt = CreerImprimanteQt(std::move(fichier));
    sch.Dive.FActif = 2;
    TDlg114 dlg(sch, false, nullptr, qt.get());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.Pages->SelectionnerTabSheet(2);
    EXPECT_TRUE(dlg.Label5->text().contains(avant)) << dlg.Label5->text().toStdString();

    bool vu = false;
    ExecuterDialogue = [&](QDialog& d) {
        auto& p = dynamic_cast<QPrintDialog&>(d);
        p.show();
        auto* nom = p.findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* boutons = p.findChild<QDialogButtonBox*>();
        if (!nom || !boutons) {
            ADD_FAILURE() << "the set-up dialog has no file name or no buttons";
            return int(QDialog::Rejected);
        }
        EXPECT_EQ(nom->text(), avant);
        // Where printers are installed the list opens on one of them: the
        // file is its last entry.
        if (auto* imprimantes = p.findChild<QComboBox*>(QStringLiteral("printers")))
            imprimantes->setCurrentIndex(imprimantes->count() - 1);
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Configurer l'imprimante"));
        EXPECT_EQ(boutons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK")) << "a set-up prints nothing";
        nom->setText(choisi);
        QTest::mouseClick(boutons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        vu = true;
        return p.result();
    };
    QTest::mouseClick(dlg.Btn4, Qt::LeftButton);
    ASSERT_TRUE(vu);
    EXPECT_TRUE(dlg.RB5->isChecked());
    EXPECT_TRUE(dlg.Label5->text().contains(choisi)) << dlg.Label5->text().toStdString();
    EXPECT_TRUE(dlg.windowTitle().contains(choisi)) << dlg.windowTitle().toStdString();

    QTest::mouseClick(dlg.BtnPrint, Qt::LeftButton);
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(avant));
    ASSERT_TRUE(QFile::exists(choisi));
    const QString texte = Poppler(QStringLiteral("pdftotext"), {choisi, QStringLiteral("-")});
    EXPECT_TRUE(texte.contains(QStringLiteral("Troisieme feuille"))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("Deuxieme feuille"))) << texte.toStdString();

    // Every sheet to the file: one file each, none written over another.
    dlg.Pages->SelectionnerTabSheet(1);
    Cocher(dlg.RB110);
    QTest::mouseClick(dlg.BtnPrint, Qt::LeftButton);
    EXPECT_TRUE(messages.messages.isEmpty());
    const QStringList fichiers = QDir(dir.Dossier()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    EXPECT_EQ(fichiers, (QStringList{"choisi-2.pdf", "choisi-3.pdf", "choisi-4.pdf", "choisi.pdf"}));
    const QString deuxieme = Poppler(QStringLiteral("pdftotext"), {dir.Chemin(QStringLiteral("choisi-2.pdf")), QStringLiteral("-")});
    EXPECT_TRUE(deuxieme.contains(QStringLiteral("Deuxieme feuille"))) << deuxieme.toStdString();
    const QString premier = Poppler(QStringLiteral("pdftotext"), {choisi, QStringLiteral("-")});
    EXPECT_FALSE(premier.contains(QStringLiteral("feuille"))) << "the first sheet holds no text";
}

// The queue chosen with "Configurer" has been removed since: the dialog
// offers the default printer again, prints on it and sets it up, instead of
// saying there is no printer at all and refusing the set-up that would pick
// another. A queue can only go on a real print server: the test adds one of
// its own to a private server named by CUPS_SERVER and removes it, and is
// skipped without one (it never touches the machine's own printers).
TEST_F(DialogueImpression, AChosenQueueThatWasRemovedGivesWayToTheDefaultPrinter)
{
    const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"));
    const QPrinterInfo defaut = QPrinterInfo::defaultPrinter();
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || lpadmin.isEmpty() || defaut.isNull())
        GTEST_SKIP() << "needs a private CUPS server (CUPS_SERVER) with a default queue, and lpadmin";
    const QString file = QStringLiteral("QvRetiree%1").arg(QCoreApplication::applicationPid());
    const auto admin = [&](const QStringList& arguments) {
        QProcess p;
        p.start(lpadmin, arguments);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    if (!admin({QStringLiteral("-p"), file, QStringLiteral("-E"), QStringLiteral("-v"),
                QStringLiteral("ipp://127.0.0.1:9/absente")}))
        GTEST_SKIP() << "the CUPS server refused a new queue";
    auto choisie = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(file), QPrinter::HighResolution);
    const QString nomChoisi = choisie->printerName();
    const bool retiree = admin({QStringLiteral("-x"), file});
    ASSERT_EQ(nomChoisi, file);
    ASSERT_TRUE(retiree);
    ASSERT_TRUE(QPrinterInfo::printerInfo(file).isNull());

    const std::unique_ptr<TImprimanteSysteme> qt = CreerImprimanteQt(std::move(choisie));
    TDlg114 dlg(sch, false, nullptr, qt.get());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QString nom = QStringLiteral("( ") + defaut.printerName() + QStringLiteral(" [") + defaut.printerName()
                      + QStringLiteral("] )");
    EXPECT_EQ(dlg.Label5->text(), nom);
    EXPECT_TRUE(dlg.BtnPrint->isEnabled());
    EXPECT_TRUE(dlg.RB5->isEnabled());

    QString configuree;
    ExecuterDialogue = [&](QDialog& d) {
        configuree = dynamic_cast<QPrintDialog&>(d).printer()->printerName();
        return int(QDialog::Rejected);
    };
    dlg.Pages->SelectionnerTabSheet(1);
    QTest::mouseClick(dlg.Btn4, Qt::LeftButton);
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.value(0).texte.toStdString();
    EXPECT_EQ(configuree, defaut.printerName());
}

TEST_F(DialogueImpression, PreviewStepsWithinTheSetAndTellsAtItsEnds)
{
    imprimante.info.Couleur = false;
    TDlg114 dlg(sch, false, nullptr, &imprimante);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    Cocher(dlg.RB110);
    dlg.Pages->SelectionnerTabSheet(2);
    Cocher(dlg.RB7);
    dlg.Modele().FolioActif = 3;
    bool vu = false;
    ExecuterDialogue = [&vu](QDialog& d) {
        auto& a = dynamic_cast<TDlg134&>(d);
        a.show();
        EXPECT_TRUE(a.ShowPanInfoNB);
        EXPECT_TRUE(a.PanInfoNB->isVisible());
        EXPECT_TRUE(a.LabInfoNB->text().endsWith(
            QStringLiteral(": Impression couleur demandée, mais imprimante Noir & Blanc")));
        EXPECT_TRUE(a.windowTitle().startsWith(QStringLiteral("Aperçu avant impression: Feuille 4/4 : ")));
        // At the last sheet "next" keeps it and tells so for two seconds.
        QTest::keyClick(&a, Qt::Key_Right);
        EXPECT_TRUE(a.PanInfo->isVisible());
        EXPECT_EQ(a.PanInfoLigne1->text(), QStringLiteral("Pas de feuille suivante:"));
        EXPECT_EQ(a.PanInfoLigne2->text(), QStringLiteral("La dernière feuille à imprimer est affichée."));
        EXPECT_EQ(a.Timer->interval(), 2000);
        EXPECT_TRUE(a.Timer->isActive());
        EXPECT_TRUE(a.windowTitle().contains(QStringLiteral("Feuille 4/4")));
        QTest::keyClick(&a, Qt::Key_PageUp);
        EXPECT_TRUE(a.windowTitle().contains(QStringLiteral("Feuille 3/4")));
        // Grey without changing the print dialog's choice; the click leaves
        // the arrow keys turning the sheets, not moving between the boxes.
        QTest::mouseClick(a.CBPrintNB, Qt::LeftButton);
        EXPECT_TRUE(a.CBPrintNB->isChecked());
        QTest::keyClick(a.focusWidget() ? a.focusWidget() : static_cast<QWidget*>(&a), Qt::Key_Right);
        EXPECT_TRUE(a.windowTitle().contains(QStringLiteral("Feuille 4/4"))) << a.windowTitle().toStdString();
        QTest::mouseClick(a.CBShow, Qt::LeftButton);
        EXPECT_FALSE(a.PanInfoNB->isVisible());
        QTest::keyClick(a.focusWidget() ? a.focusWidget() : static_cast<QWidget*>(&a), Qt::Key_Left);
        EXPECT_TRUE(a.windowTitle().contains(QStringLiteral("Feuille 3/4"))) << a.windowTitle().toStdString();
        // A left click anywhere closes it.
        QTest::mouseClick(a.SBP, Qt::LeftButton, {}, QPoint(30, 30));
        EXPECT_FALSE(a.isVisible());
        vu = true;
        return a.result();
    };
    QTest::mouseClick(dlg.SpeedButton1, Qt::LeftButton);
    EXPECT_TRUE(vu);
    EXPECT_EQ(dlg.Modele().FolioActif, 2);
    EXPECT_EQ(dlg.Modele().ModeCouleurChoisi, mcCouleur);
}

TEST_F(DialogueImpression, WithoutPrinterThePageViewAndThePreviewPaintTheSheet)
{
    PreparerFeuilleBleue(sch);
    ImprimanteFactice aucune{TInfoImprimante{}};
    SortieEnregistree sortie;
    TDlg114 dlg(sch, false, nullptr, &aucune, &sortie);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.Pages->SelectionnerTabSheet(2);
    Cocher(dlg.RB7);
    EXPECT_EQ(dlg.LAv->text(), QStringLiteral("( Aucune imprimante connectée )"));
    const QImage vue = dlg.Vue->Image();
    const QRect page(QPoint(0, 0), dlg.Modele().CalculerVuePage(dlg.Vue->size(), false).Rectangle);
    EXPECT_FALSE(page.isEmpty());
    EXPECT_GT(CompterDansEtHors(vue, page, clBlue).first, 100);

    bool vu = false;
    ExecuterDialogue = [&vu, &dlg](QDialog& d) {
        auto& a = dynamic_cast<TDlg134&>(d);
        a.resize(900, 700);
        a.show();
        // No printer to name: the note says what it is about, nothing before it.
        EXPECT_TRUE(a.PanInfoNB->isVisible());
        EXPECT_EQ(a.LabInfoNB->text(), QStringLiteral("Impression couleur demandée, mais imprimante Noir & Blanc"));
        const QImage apercu = a.SBP->Image();
        const QRect r(QPoint(0, 0), dlg.Modele().CalculerVuePage(a.SBP->size(), false).Rectangle);
        EXPECT_GT(r.height(), r.width()) << "the page set-up's portrait page";
        const auto [dans, hors] = CompterDansEtHors(apercu, r, clBlue);
        EXPECT_GT(dans, 1000);
        EXPECT_EQ(hors, 0);
        vu = true;
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(dlg.SpeedButton1, Qt::LeftButton);
    EXPECT_TRUE(vu);
}

namespace {

// A documents folder and a current folder of the test's own, and the print
// dialogs' file chooser noting what it is offered and choosing nothing; all
// put back at the end, even when an assertion ends the test early.
struct DossiersProposes {
    TempDir documents;
    TempDir courant;
    const QString repSch = DossierCAO.QV_RepSch;
    const QString dossierAvant = QDir::currentPath();
    const TChoisirFichier choisirAvant = ChoisirFichierImpression;
    QStringList proposes;

    DossiersProposes()
    {
        DossierCAO.QV_RepSch = documents.Dossier() + QStringLiteral("/schemas/");
        QDir::setCurrent(courant.Dossier());
        ChoisirFichierImpression = [this](QWidget*, const QString&, const QString& APropose, const QString&) {
            proposes << APropose;
            return QString();
        };
    }
    ~DossiersProposes()
    {
        ChoisirFichierImpression = choisirAvant;
        QDir::setCurrent(dossierAvant);
        DossierCAO.QV_RepSch = repSch;
    }
    DossiersProposes(const DossiersProposes&) = delete;
    DossiersProposes& operator=(const DossiersProposes&) = delete;
};

} // namespace

// The page view's and the preview's "save the picture" start in the
// document's folder, or, for a document never saved, where its Save As
// would; never in the process's current folder.
TEST_F(DialogueImpression, SavedPicturesStartInTheDocumentsFolder)
{
    DossiersProposes d;
    const TempDir& documents = d.documents;
    QStringList& proposes = d.proposes;
    struct Cas {
        QString fichier;
        QString dossier;
    };
    const QList<Cas> cas = {
        {documents.Chemin(QStringLiteral("carte.qv5")), documents.Dossier() + QLatin1Char('/')},
        {QStringLiteral("Schéma 2"), documents.Dossier() + QStringLiteral("/schemas/")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier.toStdString());
        proposes.clear();
        sch.FileName = c.fichier;
        TDlg114 dlg(sch, false, nullptr, &imprimante);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        // A right click on the page view saves it.
        QTest::mouseClick(dlg.Vue, Qt::RightButton, {}, dlg.Vue->rect().center());
        ExecuterDialogue = [](QDialog& d) {
            auto& a = dynamic_cast<TDlg134&>(d);
            a.resize(800, 600);
            a.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&a));
            QTest::mouseClick(a.SBP, Qt::RightButton, {}, a.SBP->rect().center());
            EXPECT_TRUE(a.Popup->isVisible());
            QAction* sauver = nullptr;
            for (QAction* action : a.Popup->actions())
                if (action->text() == QStringLiteral("Sauver l'image sous..."))
                    sauver = action;
            EXPECT_NE(sauver, nullptr);
            if (sauver)
                QTest::mouseClick(a.Popup, Qt::LeftButton, {}, a.Popup->actionGeometry(sauver).center());
            a.reject();
            return int(QDialog::Rejected);
        };
        QTest::mouseClick(dlg.SpeedButton1, Qt::LeftButton);
        ExecuterDialogue = executerAvant;
        ASSERT_EQ(proposes.size(), 2);
        EXPECT_EQ(proposes[0], c.dossier + dlg.Label6->text() + QStringLiteral(".png"));
        EXPECT_EQ(proposes[1], c.dossier + QStringLiteral("Aperçu avant impression.png"));
    }
}

// "Génerer" proposes the PDF beside the document, or, for a document never
// saved, where its Save As would start; never in the process's current folder.
TEST_F(DialogueImpression, GeneratedPdfStartsInTheDocumentsFolder)
{
    DossiersProposes d;
    const TempDir& documents = d.documents;
    struct Cas {
        QString fichier;
        bool nouveau;
        QString attendu;
    };
    const QList<Cas> cas = {
        {documents.Chemin(QStringLiteral("carte.qv5")), false, documents.Chemin(QStringLiteral("carte.pdf"))},
        {QStringLiteral("Schéma 2"), true, documents.Dossier() + QStringLiteral("/schemas/Schéma 2.pdf")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier.toStdString());
        d.proposes.clear();
        sch.FileName = c.fichier;
        TDlg114 dlg(sch, c.nouveau, nullptr, &imprimante);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        QTest::mouseClick(dlg.BtnPDF, Qt::LeftButton);
        EXPECT_EQ(d.proposes, QStringList{c.attendu});
    }
}

// "Mise en page..." opens the page set-up on the document once the window
// lends its snapshot; the page chosen there is the one printed.
TEST_F(DialogueImpression, PageSetupChangesThePagePrinted)
{
    // The page set-up keeps a box of its own in the dialog-state file: a folder of the test's own.
    struct ConfigTemporaire {
        TempDir dir;
        QByteArray ancienne = qgetenv("XDG_CONFIG_HOME");
        ConfigTemporaire() { qputenv("XDG_CONFIG_HOME", dir.Dossier().toLocal8Bit()); }
        ~ConfigTemporaire()
        {
            if (ancienne.isEmpty())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", ancienne);
        }
    } config;
    TAnnuler annuler{TAnnuler::NiveauMin};
    QStringList etapes;
    TDlg114 dlg(sch, false, nullptr, &imprimante);
    EXPECT_FALSE(dlg.Btn2->isEnabled());
    EXPECT_FALSE(dlg.Btn3->isEnabled());
    EXPECT_FALSE(dlg.Button8->isEnabled());
    dlg.SetSauver([&](const QString& op) {
        etapes << op;
        return std::make_unique<TEtapeEdition>(sch, annuler, op, [] {});
    });
    EXPECT_TRUE(dlg.Btn2->isEnabled());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.Pages->SelectionnerTabSheet(2);

    // Whatever the page set-up asks of the printer, the user goes on.
    messages.Repondre(mrYes);
    bool accepter = false;
    ExecuterDialogue = [&accepter](QDialog& d) {
        auto& p = dynamic_cast<TDlg104&>(d);
        p.show();
        p.RBFormats[0]->setChecked(true);
        p.RB4->setChecked(true);
        auto* boutons = p.findChild<QDialogButtonBox*>();
        QTest::mouseClick(boutons->button(accepter ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                          Qt::LeftButton);
        return p.result();
    };
    QTest::mouseClick(dlg.Btn2, Qt::LeftButton);
    EXPECT_FALSE(dlg.PageModifiee);
    EXPECT_EQ(sch.ListFo.Folio(0)->Orientation, poLandscape);
    EXPECT_TRUE(etapes.isEmpty());

    accepter = true;
    QTest::mouseClick(dlg.Btn2, Qt::LeftButton);
    EXPECT_TRUE(dlg.PageModifiee);
    EXPECT_EQ(etapes.size(), 1);
    EXPECT_EQ(sch.ListFo.Folio(0)->DimPage, TPoint(21000, 29700));
    const TVuePage v = dlg.Modele().CalculerVuePage(dlg.Vue->size(), false);
    EXPECT_EQ(v.PageV.Orientation, poPortrait);
    EXPECT_GT(v.Rectangle.height(), v.Rectangle.width());
    QTest::mouseClick(dlg.BtnPrint, Qt::LeftButton);
    ASSERT_EQ(imprimante.travaux.size(), 1);
    EXPECT_EQ(imprimante.travaux[0].orientation, poPortrait);
}

TEST_F(DialogueImpression, AdvancedPropertiesEditTheInformationFields)
{
    TDlg114 dlg(sch, false, nullptr, &imprimante);
    dlg.ParametresPDF().Sujet = QStringLiteral("Avant");
    bool ok = true;
    ExecuterDialogue = [&ok](QDialog& d) {
        auto& f = dynamic_cast<TWPPDFPropertyForm&>(d);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Propriétés avancées du fichier PDF"));
        EXPECT_TRUE(f.EdProgramme->isReadOnly());
        EXPECT_EQ(f.EdSujet->text(), QStringLiteral("Avant"));
        f.EdSujet->setText(QStringLiteral("Après"));
        if (ok)
            f.accept();
        else
            f.reject();
        return f.result();
    };
    QTest::mouseClick(dlg.BtnPDF2, Qt::LeftButton);
    EXPECT_EQ(dlg.ParametresPDF().Sujet, QStringLiteral("Après"));
    dlg.ParametresPDF().Sujet = QStringLiteral("Avant");
    ok = false;
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dlg.ParametresPDF().Sujet, QStringLiteral("Avant"));
    EXPECT_THROW(TWPPDFProperties(nullptr).Execute(0), EAbstractError);
}


// The options and security pages: loaded from the settings, the security
// page gone while PDF/A is checked, its controls live only with encryption,
// what Qt decides shown disabled; OK writes them back and dates the file.
TEST_F(DialogueImpression, AdvancedPropertiesEditOptionsAndSecurity)
{
    TDlg114 dlg(sch, false, nullptr, &imprimante);
    TParametresPDF& p = dlg.ParametresPDF();
    p = TParametresPDF{};
    p.Compression = 1;
    p.ModePDFA = 1;
    p.Date = QDateTime();
    ExecuterDialogue = [](QDialog& d) {
        auto& f = dynamic_cast<TWPPDFPropertyForm&>(d);
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        EXPECT_TRUE(f.RBCompression[2]->isChecked()); // method 1 is the item "Texte"
        const int securite = f.Pages->indexOf(f.PageSecurite);
        EXPECT_FALSE(f.Pages->isTabVisible(securite));
        QTest::mouseClick(f.CBPDFA, Qt::LeftButton, {}, QPoint(5, f.CBPDFA->height() / 2));
        EXPECT_TRUE(f.Pages->isTabVisible(securite));
        f.Pages->setCurrentIndex(securite);
        EXPECT_FALSE(f.EdMotDePasseUtilisateur->isEnabled());
        QTest::mouseClick(f.CBCrypter, Qt::LeftButton, {}, QPoint(5, f.CBCrypter->height() / 2));
        EXPECT_TRUE(f.EdMotDePasseUtilisateur->isEnabled());
        EXPECT_EQ(f.EdMotDePasseUtilisateur->echoMode(), QLineEdit::Password);
        QTest::keyClicks(f.EdMotDePasseUtilisateur, QStringLiteral("lecteur"));
        QTest::keyClicks(f.EdMotDePasseProprietaire, QStringLiteral("maitre"));
        for (QCheckBox* c : {f.CBImpression, f.CB128})
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, c->height() / 2));
        f.Pages->setCurrentIndex(f.Pages->indexOf(f.PageOptions));
        QTest::mouseClick(f.RBCompression[1], Qt::LeftButton, {}, QPoint(5, f.RBCompression[1]->height() / 2));
        QTest::mouseClick(f.CBSignets, Qt::LeftButton, {}, QPoint(5, f.CBSignets->height() / 2));
        f.CBModePage->setCurrentIndex(1);
        for (QWidget* w : std::initializer_list<QWidget*>{f.RBEncodage[0], f.CBModePolice, f.CBTexteContour,
                                                          f.CBVignettes, f.EdFichierEntree})
            EXPECT_FALSE(w->isEnabled());
        EXPECT_FALSE(f.CBCID->isVisibleTo(&f));
        f.accept();
        return f.result();
    };
    const QDateTime avant = QDateTime::currentDateTime().addSecs(-1);
    QTest::mouseClick(dlg.BtnPDF2, Qt::LeftButton);
    EXPECT_EQ(p.ModePDFA, 0);
    EXPECT_EQ(p.Compression, 2); // the item "Exécution rapide"
    EXPECT_TRUE(p.Signets);
    EXPECT_EQ(p.ModePage, 1);
    EXPECT_TRUE(p.Crypter);
    EXPECT_TRUE(p.AutoriserImpression);
    EXPECT_FALSE(p.AutoriserCopie);
    EXPECT_EQ(p.LongueurCle, 1);
    EXPECT_EQ(p.MotDePasseUtilisateur, QStringLiteral("lecteur"));
    EXPECT_EQ(p.MotDePasseProprietaire, QStringLiteral("maitre"));
    EXPECT_GE(p.Date, avant);
}


// "Actualiser la date" is the user's choice, kept with the dialog; unticked,
// "Génerer" leaves the date as it was. Passwords come back in the next
// dialog of the same run, never through the settings file.
TEST_F(DialogueImpression, DateChoiceKeptAndPasswordsOnlyInMemory)
{
    SortieEnregistree sortie;
    // The dialog keeps the file chosen with its settings: one of the test's own.
    const TempDir dir;
    const QString pdf = dir.Chemin(QStringLiteral("date.pdf"));
    const TChoisirFichier choisirAvant = ChoisirFichierImpression;
    ChoisirFichierImpression = [pdf](QWidget*, const QString&, const QString&, const QString&) { return pdf; };
    {
        TDlg114 dlg(sch, false, nullptr, &imprimante, &sortie);
        EXPECT_TRUE(dlg.CB16b->isEnabled());
        EXPECT_TRUE(dlg.CB16b->isChecked());
        EXPECT_TRUE(dlg.ParametresPDF().Date.isValid());
        QTest::mouseClick(dlg.CB16b, Qt::LeftButton, {}, QPoint(5, dlg.CB16b->height() / 2));
        ASSERT_FALSE(dlg.CB16b->isChecked());
        dlg.ParametresPDF().Date = QDateTime();
        dlg.ParametresPDF().MotDePasseUtilisateur = QStringLiteral("lecteur");
        dlg.ParametresPDF().MotDePasseProprietaire = QStringLiteral("maitre");
        QTest::mouseClick(dlg.BtnPDF, Qt::LeftButton);
        EXPECT_FALSE(dlg.ParametresPDF().Date.isValid());
    }
    ChoisirFichierImpression = choisirAvant;
    EXPECT_FALSE(LireOctets(fichier).contains("lecteur"));
    EXPECT_FALSE(LireOctets(fichier).contains("maitre"));
    TDlg114 dlg(sch, false, nullptr, &imprimante, &sortie);
    EXPECT_FALSE(dlg.CB16b->isChecked());
    EXPECT_FALSE(dlg.ParametresPDF().Date.isValid());
    EXPECT_EQ(dlg.ParametresPDF().MotDePasseUtilisateur, QStringLiteral("lecteur"));
    EXPECT_EQ(dlg.ParametresPDF().MotDePasseProprietaire, QStringLiteral("maitre"));
    dlg.ParametresPDF().MotDePasseUtilisateur.clear();
    dlg.ParametresPDF().MotDePasseProprietaire.clear();
}

} // namespace
