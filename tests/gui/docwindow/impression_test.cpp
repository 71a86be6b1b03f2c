// Printing, the page view, the preview and the PDF export, over a fake printer
// and a recorder of PDF pages; the PDF files themselves are read back with
// the poppler tools.

#include "impressionfixture.h"

namespace {

// Each side's margin: the margin table of the printer's tests.
TEST(Imprimante, BandsTurnWithThePaperAndNeutralWithoutPrinter)
{
    // Its four margins all differ (top 2.96, bottom 10.16, right 5.08, left 2.12 mm in the summary
    // test), so any side swapped in the checks below shows up.
    const TInfoImprimante I = ImprimanteInegale();
    // Hundredths of a millimetre become printer pixels at the 600 dpi this printer reports: 2.96
    // mm / 25.4 × 600 = 69.9, which rounds to 70.
    EXPECT_EQ(CentiemesVersPixel(296, I), 70);

    // In landscape the bands turn with the paper.
    TPage p;
    LirePageImprimante(poLandscape, false, p, I);
    EXPECT_GT(p.X, p.Y);
    // Each band moves one side round: the portrait top 296 becomes the left, right 508 becomes the
    // top, bottom 1016 becomes the right, and left 212 becomes the bottom.
    EXPECT_EQ((QList<int>{p.mG, p.mH, p.mD, p.mB}), (QList<int>{296, 508, 1016, 212}));
    // The orientation field stays portrait even though X now exceeds Y.
    EXPECT_EQ(p.Orientation, poPortrait);

    const TInfoImprimante aucune;
    // Margins read before are cleared.
    int h = 212, b = 1016, d = 508, g = 296;
    EXPECT_FALSE(LireMargesImprimante(h, b, d, false, g, aucune));
    EXPECT_EQ(h + b + d + g, 0);
    QString s;
    TexteInfoImprimante(s, aucune);
    EXPECT_EQ(s, QStringLiteral("Aucune imprimante"));
    // A default-built printer info also counts as no printer for the port text.
    EXPECT_EQ(PortImprimante(TInfoImprimante{}), QStringLiteral("Port non valide"));
}

TEST(Imprimante, SummaryText)
{
    TInfoImprimante I = ImprimanteInegale();
    QString s;
    TexteInfoImprimante(s, I);
    // Lines are split on carriage returns; the second is an empty spacer, giving ten in all.
    const QStringList l = s.split(QLatin1Char('\r'));
    ASSERT_EQ(l.size(), 10);
    EXPECT_EQ(l[0], QStringLiteral("Imprimante active: Bureau"));
    EXPECT_EQ(l[1], QString());
    EXPECT_EQ(l[2], QStringLiteral("Port de connexion: usb://Bureau"));
    EXPECT_EQ(l[3], QStringLiteral("Orientation: Portrait"));
    EXPECT_EQ(l[4], QStringLiteral("Dimensions: X = 210.02mm, Y = 297.01mm"));
    // The margins come in top, bottom, right, left order, each in mm with two decimals taken from
    // the hundredths.
    EXPECT_EQ(l[5], QStringLiteral("Marges: Haute=2.96mm, Basse=10.16mm, Droite=5.08mm, Gauche=2.12mm"));
    EXPECT_EQ(l[6], QStringLiteral("Résolution: 600 dpi"));
    EXPECT_EQ(l[7], QStringLiteral("Imprimante couleur"));
    EXPECT_EQ(l[8], QStringLiteral("Recto verso: Oui"));
    EXPECT_EQ(l[9], QStringLiteral("Nombre de copies: 2"));
    I.Couleur = false;
    I.RectoVerso = false;
    TexteInfoImprimante(s, I);
    // The carriage returns around the check pin both changed lines to their places in the text.
    EXPECT_TRUE(s.contains(QStringLiteral("\rImprimante Noir & Blanc\rRecto verso: Non\r")));
}

TEST_F(Impression, CopiesRepeatTheWholeSetOneJobPerSheet)
{
    TModeleImpression m(sch, false, imprimante);
    TSetFolio set;
    // Indices 1 and 3 are picked; the job titles below show them as F2 and F4, counting from one.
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
    // Two copies repeat the whole selection in order (F2 F4 F2 F4) rather than doubling each sheet
    // in place, and each sheet is its own job.
    EXPECT_EQ(titres, (QStringList{"F2", "F4", "F2", "F4"}));
}

TEST_F(Impression, RefusalsPrintNothing)
{
    TModeleImpression m(sch, false, imprimante);
    // An empty selection is refused with exactly one message.
    ViderSetFolio(m.SetFolio);
    EXPECT_FALSE(m.Imprimer());
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].texte.contains(QStringLiteral("Il faut sélectionner au minimum 1 feuille")));
    // A valid one-sheet selection is restored, so the next refusal comes from the copy count
    // alone.
    InitSetFolioUn(0, m.SetFolio);
    m.NbCopie = 101;
    EXPECT_FALSE(m.Imprimer());
    // A default printer info stands for no printer at all.
    ImprimanteFactice aucune{TInfoImprimante{}};
    TModeleImpression sans(sch, false, aucune);
    EXPECT_FALSE(sans.Imprimer());
    // None of the three refusals started a job on either printer.
    EXPECT_TRUE(imprimante.travaux.isEmpty());
    EXPECT_TRUE(aucune.travaux.isEmpty());
}

TEST_F(Impression, KeepLayoutPutsThePageCornerOnThePaperCorner)
{
    TModeleImpression m(sch, false, imprimante);
    const TInfoImprimante I = imprimante.Info(poLandscape);
    const TCadrageImpression c = m.CadrageImprimante(0, I);
    // Keeping the layout prints at the printer's scale in pixels per millimetre: 600 / 25.4 =
    // 23.62, written here as 600 × 100 / 2540.
    EXPECT_DOUBLE_EQ(c.Zoom, 600 * 100.0 / 2540);
    const TEtatDessin e = m.EtatImpression(c);
    // The printer's canvas starts at the printable corner, I.Decalage from the paper's.
    const TPoint coin = ConvertirPoint({400, 400}, e);
    // One pixel of tolerance on each axis allows for rounding in the conversion.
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
    // The printable size in printer pixels is the paper less the offset at its start and the
    // offset at its end.
    const int largeur = I.Papier.width() - I.Decalage.x() - I.DecalageFin.x();
    const int hauteur = I.Papier.height() - I.Decalage.y() - I.DecalageFin.y();
    // The working area's corners are the page corner at model (400, 400) plus the sheet's left and
    // top margins, then that plus the working size.
    const TPoint a = ConvertirPoint({f.MargeG + 400, f.MargeH + 400}, e);
    const TPoint b = ConvertirPoint({f.MargeG + 400 + f.DimTravail.X, f.MargeH + 400 + f.DimTravail.Y}, e);
    // Fitting puts the working area's near corner exactly on the printable origin.
    EXPECT_EQ(a, (TPoint{0, 0}));
    EXPECT_LE(b.X, largeur);
    EXPECT_LE(b.Y, hauteur);
    // The limiting side is filled.
    EXPECT_TRUE(std::abs(b.X - largeur) <= 1 || std::abs(b.Y - hauteur) <= 1);

    // The page view's fit takes the same arithmetic inside the scaled margins.
    const TCadrageImpression v = CadrerAdapte(f, 500, 300, 12, 7);
    // The working corner lands on the offset given by the last two arguments, here (12, 7), inside
    // a 500 × 300 box.
    EXPECT_EQ(ConvertirPoint({f.MargeG + 400, f.MargeH + 400}, m.EtatImpression(v)), (TPoint{12, 7}));
}

TEST(AvertissementPage, OnlyTheOffendingSides)
{
    // The printer's page is A4 portrait in hundredths of a millimetre, with its four margins in
    // the same field order as the sheets below.
    const TPage imprimante{21000, 29700, 300, 1000, 500, 200, poPortrait};
    struct Cas {
        TPage feuille;
        // The flags come in order: the page too small first, then one per margin field, matching
        // the third to sixth fields of the page.
        TAvertissementPage attendu;
        const char* texte;
    };
    // In the second case, margins of 900 and 100 are under the printer's 1000 and 200, which sets
    // the second and fourth margin flags. In the third, 200 under 300 sets the first. A height of
    // 29751 is 51 over 29700, beyond the 50 tolerated. The last case, landscape against portrait,
    // fails on size and on its 400 against 500.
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
        // The text names the margins, the page, or both together, and is empty when nothing is
        // wrong.
        EXPECT_EQ(a.Texte(), QString::fromUtf8(c.texte));
    }
}

TEST_F(Impression, PageViewDrawsTheRedMarginLineOnlyOnTheOffendingSide)
{
    // The printer's right band (5 mm) is wider than the sheet's right margin.
    TFolio& f = *sch.ListFo.Folio(0);
    // One margin is 300 where the others are 1500; it is the only one the printer's turned bands
    // can exceed.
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
    // Counts pure red pixels over full-height columns from x0 up to, but not including, x1.
    const auto rougeDansColonnes = [&image](int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < image.height(); ++y)
                n += image.pixel(x, y) == qRgb(255, 0, 0);
        return n;
    };
    const int w = v.Rectangle.width();
    // More than 20 red pixels in the page's last 30 columns make the margin line. The next check
    // finds none to its left, so no other side was marked.
    EXPECT_GT(rougeDansColonnes(w - 30, w), 20);
    EXPECT_EQ(rougeDansColonnes(0, w - 30), 0);
    // Grey below the page.
    EXPECT_EQ(image.pixel(10, v.Rectangle.height() + 5), qRgb(0xC0, 0xC0, 0xC0));

    // The same view with no printer has no printer state and no warning, yet the sheet itself is
    // still drawn in black.
    ImprimanteFactice aucune{TInfoImprimante{}};
    TModeleImpression sans(sch, false, aucune);
    image.fill(Qt::white);
    sans.DessinerVuePage(cv, image.size(), false);
    EXPECT_FALSE(sans.CalculerVuePage(image.size(), false).Imprimante);
    EXPECT_GT(CompterPixels(image, clBlack), 0);
}

// Without a printer the page view still shows the sheet on the page its page
// set-up gives, with the message over it; no printer band nor warning.
TEST_F(Impression, WithoutPrinterThePageViewShowsTheSheetOnItsOwnPage)
{
    PreparerFeuilleBleue(sch);
    ImprimanteFactice aucune{TInfoImprimante{}};
    TModeleImpression m(sch, false, aucune);
    // Colour mode is chosen so the sheet's blue pixels can be counted.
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
    // 500 × 21000 / 29700 is 353 in integer arithmetic against 353.5 exactly, hence the tolerance
    // of one.
    EXPECT_NEAR(v.Rectangle.width(), 500 * 21000 / 29700, 1);
    EXPECT_EQ(v.Avertissement, TAvertissementPage{});
    // Blue appears only inside the page rectangle: nothing of the sheet is drawn outside its page.
    const auto [dans, hors] = CompterDansEtHors(image, QRect(QPoint(0, 0), v.Rectangle), clBlue);
    EXPECT_GT(dans, 1000);
    EXPECT_EQ(hors, 0);
    // Grey fills the band 5 px to the right of the portrait page's edge.
    EXPECT_EQ(image.pixel(v.Rectangle.width() + 5, 10), qRgb(0xC0, 0xC0, 0xC0));
    // The message, in the grey band beside the page: it covers nothing of the
    // sheet, the frame's letters included.
    EXPECT_GT(CompterSombres(image, QRect(v.Rectangle.width() + 8, 18, 50, 18)), 5);
    // The same strip on the page's left holds no dark pixel, so the message is not over the sheet.
    EXPECT_EQ(CompterSombres(image, QRect(8, 18, 50, 18)), 0);
}

TEST(VuePageSansImprimante, TheMessageCoversNothingOfThePage)
{
    struct Cas {
        QSize boite, page;
        bool surLaPage;
    };
    // The text size the placement must fit is 170 × 16.
    const QSize texte(170, 16);
    // The first case leaves a 247 px band on the right (600 − 353) and the second a 76 px band
    // below (500 − 424); both have room for the text. The last leaves only 47 px, less than 170,
    // so the text goes onto the page.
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
        // One number per case tells failures apart: box width × 10000 + page width, for example
        // 6000353 for the first case.
        SCOPED_TRACE(c.boite.width() * 10000 + c.page.width());
        // Every placement stays wholly inside the box.
        EXPECT_TRUE(QRect(QPoint(0, 0), c.boite).contains(place));
        EXPECT_EQ(page.intersects(place), c.surLaPage);
        // On the page, away from the frame drawn along its edges.
        if (c.surLaPage) {
            // The inner rectangle keeps a fifth of each side clear of the edges; the text must
            // overlap it.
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
    // The opaque rectangle is added after the text, so its fill could cover the text if the print
    // order were the document's.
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
    // Pixels of qRgb(255, 0, 0) inside the rectangle's span are what the test reads as the text.
    // More than 20 of them show the fill did not hide it.
    for (int x = 260; x < 790; ++x)
        for (int y = 210; y < 390; ++y)
            dedans += image.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(dedans, 20);
    // The rectangle's own colour must cover well over 1000 pixels, so the fill was drawn.
    EXPECT_GT(CompterPixels(image, 0xFF0000), 1000);

    TFiltresImpression sansTexte;
    sansTexte.Tex = false;
    image = dessiner(sansTexte);
    // With texts off, no pixel of the text's colour remains.
    EXPECT_EQ(CompterPixels(image, 0x0000FF), 0);
    TFiltresImpression sansDessin;
    sansDessin.Dst = false;
    image = dessiner(sansDessin);
    // With drawings off, the rectangle's colour vanishes.
    EXPECT_EQ(CompterPixels(image, 0xFF0000), 0);

    TFiltresImpression aucun;
    // Clearing every filter also clears Car and Rep, and the sheet then leaves all 900 × 700 =
    // 630000 pixels white.
    CocherFiltresImpression(aucun, false);
    EXPECT_FALSE(aucun.Car);
    EXPECT_FALSE(aucun.Rep);
    image = dessiner(aucun);
    EXPECT_EQ(CompterPixels(image, clWhite), 900 * 700);
}

TEST_F(Impression, TheReferenceFrameFollowsItsFilter)
{
    TFolio& f = *sch.ListFo.Folio(0);
    // Model 2 gives a reference frame with texts, as the assertion below requires.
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
        // The white count is returned, so fewer white pixels means more was drawn.
        return CompterPixels(image, clWhite);
    };
    // With the frame at least 100 pixels are drawn. Without it the picture stays fully white, so
    // everything drawn here comes from the frame.
    EXPECT_LT(dessiner(true), 300 * 230 - 100);
    EXPECT_EQ(dessiner(false), 300 * 230);
}

TEST_F(Impression, OneFileSequencing)
{
    TSchema dix;
    // Ten sheets let indices up to 9 be selected.
    AjouterFeuilles(dix, 10);
    TModeleImpression m(dix, false, imprimante);
    TParametresPDF p;
    SortieEnregistree sortie;
    // The recorder keeps each begin, page and end call as text.
    TExportPDF x(m, p, sortie);
    const auto exporter = [&](std::initializer_list<int> feuilles) {
        // The calls are cleared before each export, so each result holds only that export's calls.
        sortie.appels.clear();
        TSetFolio set;
        for (int fe : feuilles)
            AjouterFolioAuSet(fe, set);
        m.PrendreSelection(set);
        // A one-file export returns only the chosen path, whatever the number of sheets.
        EXPECT_EQ(x.Exporter(QStringLiteral("/tmp/p28/Plan.pdf"), false), QStringList{"/tmp/p28/Plan.pdf"});
        return sortie.appels;
    };
    // The first number grows by ten per sheet index, so each page call tells which sheet it came
    // from. The other two are the same for every sheet here.
    const auto page = [](int fe) { return QStringLiteral("page %1 2100 254").arg(2000 + 10 * fe); };
    EXPECT_EQ(exporter({3}), (QStringList{"begin /tmp/p28/Plan.pdf", page(3), "end"}));
    EXPECT_EQ(exporter({0, 7}), (QStringList{"begin /tmp/p28/Plan.pdf", page(0), page(7), "end"}));
    // Only the selected sheets are written, in ascending order, between one begin and one end.
    EXPECT_EQ(exporter({2, 5, 9}), (QStringList{"begin /tmp/p28/Plan.pdf", page(2), page(5), page(9), "end"}));
}

TEST_F(Impression, PerSheetFilesAreNamedAndNeverReplacedWithoutAsking)
{
    // Sheet index 0 becomes 01: numbers count from one with at least two digits.
    EXPECT_EQ(NomFichierPDFFeuille(QStringLiteral("/plans/Plan.pdf"), 0), QStringLiteral("/plans/Plan - Feuille 01.pdf"));
    EXPECT_EQ(NomFichierPDFFeuille(QStringLiteral("/plans/Plan.pdf"), 11), QStringLiteral("/plans/Plan - Feuille 12.pdf"));
    // Index 99 gives 100 with nothing cut off, and a path without an extension gets .pdf.
    EXPECT_EQ(NomFichierPDFFeuille(QStringLiteral("/plans/Plan"), 99), QStringLiteral("/plans/Plan - Feuille 100.pdf"));

    TempDir dir;
    const QString choisi = dir.Chemin(QStringLiteral("Plan.pdf"));
    // A file for the fourth sheet already exists, with known contents, so the test can check it is
    // kept.
    EcrireOctets(dir.Chemin(QStringLiteral("Plan - Feuille 04.pdf")), "ancien");
    TModeleImpression m(sch, false, imprimante);
    // Four sheets are selected, so four per-sheet files would be written.
    RemplirSetFolio(4, m.SetFolio);
    TParametresPDF p;
    SortieEnregistree sortie;
    TExportPDF x(m, p, sortie);
    // The replace question is answered No.
    messages.Repondre(mrNo);
    EXPECT_TRUE(x.Exporter(choisi, true).isEmpty());
    // A refusal writes nothing at all, not even the sheets with no file in the way.
    EXPECT_TRUE(sortie.appels.isEmpty());
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].texte.contains(QStringLiteral("Plan - Feuille 04.pdf")));
    // The question names only the file that already exists.
    EXPECT_FALSE(messages.messages[0].texte.contains(QStringLiteral("Plan - Feuille 01.pdf")));
    // The old file keeps its contents.
    EXPECT_EQ(LireOctets(dir.Chemin(QStringLiteral("Plan - Feuille 04.pdf"))), QByteArray("ancien"));

    messages.Repondre(mrYes);
    // Answered Yes, all four files are written, each with its own begin-to-end sequence.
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
    // Non-default values are set first, so the read below must reset them.
    p.Compression = 1;
    p.ModePolice = 2;
    p.Modes = 9;
    // The file does not exist yet, so the section is absent and defaults apply: 3 for compression,
    // 0 for the others.
    LireIniPDF(fichier, QStringLiteral("WP-PDF"), p);
    EXPECT_EQ(p.Compression, 3);
    EXPECT_EQ(p.ModePolice, 0);
    EXPECT_EQ(p.Modes, 0);
    EXPECT_TRUE(p.Auteur.isEmpty());

    {
        TCAOIniFile ini(fichier);
        // Passwords are put into the section by hand to see whether writing keeps them.
        ini.WriteString(QStringLiteral("WP-PDF"), QStringLiteral("enc2"), QStringLiteral("secret"));
        ini.WriteString(QStringLiteral("WP-PDF"), QStringLiteral("enc3"), QStringLiteral("maitre"));
        ini.UpdateFile();
    }
    p.Titre = QStringLiteral("Plan");
    p.Crypter = true;
    ASSERT_TRUE(EcrireIniPDF(fichier, QStringLiteral("WP-PDF"), p));
    const QByteArray contenu = LireOctets(fichier);
    // Neither stored password survives a write.
    EXPECT_FALSE(contenu.contains("secret"));
    EXPECT_FALSE(contenu.contains("maitre"));
    TParametresPDF relu;
    LireIniPDF(fichier, QStringLiteral("WP-PDF"), relu);
    EXPECT_EQ(relu.Titre, QStringLiteral("Plan"));
    EXPECT_EQ(relu.Compression, 3);
    // The encryption choice itself is kept; only the passwords are left out.
    EXPECT_TRUE(relu.Crypter);
    // A present section without "csm" gives its own default.
    TCAOIniFile ini(fichier);
    // With the key removed but the section still present, compression reads 0 instead of the
    // absent-section 3.
    ini.DeleteKey(QStringLiteral("WP-PDF"), QStringLiteral("csm"));
    LireIniPDF(ini, QStringLiteral("WP-PDF"), relu);
    EXPECT_EQ(relu.Compression, 0);

    TParametresPDF q;
    // The title becomes the document's file name, and the PDF path keeps the same folder and base
    // name with .pdf. The author and producer are filled in.
    PreparerParametresPDF(q, QStringLiteral("/plans/Alim.qv5"));
    EXPECT_EQ(q.Titre, QStringLiteral("Alim.qv5"));
    EXPECT_EQ(q.FileName, QStringLiteral("/plans/Alim.pdf"));
    EXPECT_TRUE(q.Auteur.startsWith(QStringLiteral("Qorvela ")));
    EXPECT_FALSE(q.Producteur.isEmpty());
    // A title remembered from another document's export is not this one's.
    q.Titre = QStringLiteral("Projet confidentiel.qv5");
    PreparerParametresPDF(q, QStringLiteral("/plans/Alim.qv5"));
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
    // Only sheet index 1 is selected, the sheet the one-file test writes as page 2010.
    InitSetFolioUn(1, m.SetFolio);
    x.Exporter(QStringLiteral("/tmp/p28/x.pdf"), false);
    // The page call is the same as for sheet index 1 without fitting: with no printer, fitting
    // keeps the sheet's own page.
    EXPECT_EQ(sortie.appels, (QStringList{"begin /tmp/p28/x.pdf", "page 2010 2100 254", "end"}));
}

TEST(ExportPDF, TheFixtureDocumentReadsBackWithItsPagesAndTexts)
{
    // The test is skipped, not failed, where the poppler tools are absent.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    InitOption(OptionCAO);
    TSchema sch;
    sch.FileName = CheminDonnees(QStringLiteral("documents/complet.qv5"));
    sch.LireFichier();
    // The fixture document has three sheets, and all of them are selected below.
    ASSERT_EQ(sch.ListFo.Count(), 3);
    ImprimanteFactice imprimante;
    TModeleImpression m(sch, false, imprimante);
    m.ModeCouleurChoisi = mcCouleur;
    RemplirSetFolio(3, m.SetFolio);
    TParametresPDF p;
    PreparerParametresPDF(p, sch.FileName);
    // The angle brackets test escaping: in the XMP metadata they must appear as &lt; and &gt;.
    p.Sujet = QStringLiteral("Alimentation <5 V>");
    p.MotsCles = QStringLiteral("schéma, régulateur");
    // This is the real Qt PDF output, not the recorder.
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
    // 297 mm × 72 / 25.4 = 841.9 pt and 210 mm = 595.3 pt, each checked within one point.
    EXPECT_NEAR(ValeurPdfInfo(info, QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"), 2), 595.3, 1.0);
    // The "-" argument sends pdftotext's text to standard output.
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
    // Two words sit at opposite corners of the working area; both must land inside the printable
    // area.
    AjouterTexte(sch, 0, {x0 + 100, y0 + 100}, QStringLiteral("HautGauche"));
    // The second word starts 4000 before the right end and 600 above the bottom, so its far edge
    // nears the working area's corner.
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
    // Points per millimetre: 72 / 25.4 ≈ 2.835.
    const double pt = 72 / 25.4;
    // The printable area: 2.12 mm left, 5.08 mm right, 2.96 mm top, 10.16 mm bottom.
    const double gauche = 2.12 * pt, droite = largeur - 5.08 * pt, haut = 2.96 * pt, bas = hauteur - 10.16 * pt;
    int trouves = 0;
    // Each word line of pdftotext -bbox gives the word's box in points, then the word.
    const QRegularExpression mot(
        QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">(\\w+)</word>"));
    for (auto it = mot.globalMatch(bbox); it.hasNext();) {
        const QRegularExpressionMatch w = it.next();
        ++trouves;
        // Half a point of tolerance is allowed on each edge of the printable area.
        EXPECT_GE(w.captured(1).toDouble(), gauche - 0.5) << w.captured(5).toStdString();
        EXPECT_GE(w.captured(2).toDouble(), haut - 0.5) << w.captured(5).toStdString();
        EXPECT_LE(w.captured(3).toDouble(), droite + 0.5) << w.captured(5).toStdString();
        EXPECT_LE(w.captured(4).toDouble(), bas + 0.5) << w.captured(5).toStdString();
        // Fitting a landscape working area onto portrait paper shrinks it to about 0.7. The word
        // starts 40 mm before the corner at full size, so its right edge must sit within 28 mm of
        // the printable right edge.
        if (w.captured(5) == QStringLiteral("BasDroite")) {
            // The working area's far corner reaches the printable area's width.
            EXPECT_GT(w.captured(3).toDouble(), droite - 40 * pt * 0.7);
        }
    }
    // Exactly two words are found, so neither was clipped away.
    EXPECT_EQ(trouves, 2) << bbox.toStdString();
}

// The fixture document through the program's PDF output under several sets
// of advanced properties, each file checked by qpdf and pdfinfo: version,
// information, encryption and its permissions, bookmarks, viewer settings.
TEST(ExportPDF, AdvancedPropertiesReachTheFile)
{
    // Both tools are needed; if either is missing, the test is skipped.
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
    // An ini file without the WP-PDF section is read first in each case, so every case starts from
    // the same defaults.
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
    // The first case keeps the defaults: PDF 1.5, no encryption, no bookmarks and no catalogue
    // names.
    const Cas cas[] = {
        {"a missing section: fast Flate in object streams", [](TParametresPDF&) {}, QStringLiteral("1.5"), {}, {}, {}, {}, false},
        {"no compression, bookmarks shown full screen, two columns",
         [](TParametresPDF& p) {
             // Compression 0 drops the file to PDF 1.4.
             p.Compression = 0;
             p.Signets = true;
             p.ModePage = 3;
             p.DispositionPage = 3;
         },
         QStringLiteral("1.4"), {}, {}, QStringLiteral("/FullScreen"), QStringLiteral("/TwoColumnLeft"), true},
        {"128 bits, printing only",
         [](TParametresPDF& p) {
             p.Crypter = true;
             // Key length 1 selects 128 bits, which the file shows as revision 4 with AESv2 at
             // version 1.6.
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
             // Without a key length the 40-bit scheme is used: revision 2 at PDF 1.4. Annotation
             // changes stay refused even with changes allowed.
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
             // PDF/A-1 overrides the encryption request: the file is neither encrypted nor above
             // 1.4.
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
        PreparerParametresPDF(p, sch.FileName);
        p.Sujet = QStringLiteral("Alimentation");
        // A fixed creation time with a two-hour offset lets the ISO date that pdfinfo prints be
        // matched exactly.
        p.Date = QDateTime(QDate(2024, 5, 17), QTime(8, 30), QTimeZone(7200));
        c.regler(p);
        const auto sortie = CreerSortiePDFQt();
        TExportPDF x(m, p, *sortie);
        // Every case uses the same name, so each export replaces the previous file.
        const QString fichier = dir.Chemin(QStringLiteral("proprietes.pdf"));
        ASSERT_EQ(x.Exporter(fichier, false), QStringList{fichier});
        // Only the finished file is left: Qt's drawing is gone.
        EXPECT_EQ(QDir(dir.Dossier()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("proprietes.pdf")});

        // pdfinfo is given the user's password only in the encrypted cases.
        QStringList motDePasse;
        if (!c.motDePasse.isEmpty())
            motDePasse << QStringLiteral("-upw") << c.motDePasse;
        QProcess check;
        // qpdf checks the structure; an empty --password= serves for unencrypted files.
        check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), QStringLiteral("--password=") + c.motDePasse, fichier});
        check.waitForFinished(20000);
        EXPECT_EQ(check.exitCode(), 0) << check.readAll().toStdString();
        const QString info = Poppler(QStringLiteral("pdfinfo"), motDePasse + QStringList{QStringLiteral("-isodates"), fichier});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("PDF version:\\s+") + c.version + QLatin1Char('\n'))))
            << info.toStdString();
        EXPECT_EQ(ValeurPdfInfo(info, QStringLiteral("Pages:\\s+(\\d+)")), 3) << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+complet.qv5\n")))) << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Subject:\\s+Alimentation\n")))) << info.toStdString();
        // The version text is escaped because it may hold regex characters such as dots.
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
            // A wrong password makes qpdf fail.
            EXPECT_NE(faux.exitCode(), 0);
            QProcess enc;
            // The owner's password lets qpdf show the permissions stored in the file.
            enc.start(QStringLiteral("qpdf"), {QStringLiteral("--show-encryption"), QStringLiteral("--password=maitre"), fichier});
            enc.waitForFinished(20000);
            const QString e = QString::fromUtf8(enc.readAllStandardOutput());
            for (const QString& ligne : c.chiffrement)
                EXPECT_TRUE(e.contains(ligne)) << ligne.toStdString() << "\n" << e.toStdString();
        }
        const QString meta = Poppler(QStringLiteral("pdfinfo"), motDePasse + QStringList{QStringLiteral("-meta"), fichier});
        // The PDF/A identification appears exactly when PDF/A was requested.
        EXPECT_EQ(meta.contains(QStringLiteral("<pdfaid:part>1</pdfaid:part>")), p.ModePDFA != 0) << meta.toStdString();

        // One bookmark per sheet, titled with its name, on its page.
        const CataloguePdf catalogue = LireCataloguePdf(fichier, c.motDePasse.toLatin1());
        ASSERT_TRUE(catalogue.Erreur.isEmpty()) << catalogue.Erreur.toStdString();
        EXPECT_EQ(catalogue.ModePage, c.modePage);
        EXPECT_EQ(catalogue.Disposition, c.disposition);
        const QStringList& titres = catalogue.Signets;
        // Bookmark i points at page i, one per sheet in order.
        for (int i = 0; i < catalogue.PagesSignets.size(); ++i)
            EXPECT_EQ(catalogue.PagesSignets[i], i);
        QStringList noms;
        // Sheet names are expected only in the cases that turn bookmarks on.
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
    // Where the folder cannot be made unwritable here, the test is skipped rather than failed.
    if (!protege.Bloque())
        GTEST_SKIP() << "no folder can be made read-only here";
    TParametresPDF p;
    const auto sortie = CreerSortiePDFQt();
    TExportPDF x(m, p, *sortie);
    // One-file and per-sheet exports must both fail the same way.
    for (const bool parFeuille : {false, true}) {
        SCOPED_TRACE(parFeuille);
        messages.messages.clear();
        // A refused write returns no path.
        EXPECT_TRUE(x.Exporter(dossier + QStringLiteral("/Plan.pdf"), parFeuille).isEmpty());
        ASSERT_EQ(messages.messages.size(), 1);
        // Each attempt gives exactly one error message, which must name the read-only folder as
        // the cause.
        EXPECT_EQ(messages.messages[0].type, mtError);
        EXPECT_TRUE(messages.messages[0].texte.contains(QStringLiteral("Impossible d'écrire le fichier PDF")))
            << messages.messages[0].texte.toStdString();
        EXPECT_TRUE(messages.messages[0].texte.contains(QStringLiteral("lecture seule")))
            << messages.messages[0].texte.toStdString();
        // Hidden files are listed too, so no leftover partial output escapes the check.
        EXPECT_TRUE(QDir(dossier).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

} // namespace
