// The text, field, image, note, line-style, drawing-text and text-zone dialogs:
// their models without a window, and their forms through their controls.

#include "dlgobjetsfixture.h"

#include "core/foundation/journal.h"
#include "support/imagessynthetiques.h"

namespace {

TEST(OrientationTexte, EachAngleChecksItsButton)
{
    struct Cas {
        int angle;
        TOrientationTexte orientation;
        int autre;
    };
    const Cas cas[] = {{0, otHorizontale, 0}, {90, otVerticale, 0}, {45, ot45, 0},
                       {315, ot315, 0},       {-45, ot315, 0},     {30, otAutre, 30}};
    for (const Cas& c : cas) {
        const TChoixOrientation o = OrientationSelonAngle(c.angle);
        EXPECT_EQ(o.Orientation, c.orientation) << c.angle;
        EXPECT_EQ(o.Angle, c.autre) << c.angle;
    }
    // Back to an angle: -45 is written 315.
    EXPECT_EQ(AngleSelonOrientation(OrientationSelonAngle(-45)), 315);
    EXPECT_EQ(AngleSelonOrientation(OrientationSelonAngle(30)), 30);
}

TEST_F(DialoguesObjets, TextChecksForbiddenCharactersFirstThenEmptinessThenFields)
{
    TTexte t;
    TModeleDlgTexte m(sch, t, aPlacer);
    m.Preparer();
    // "·" is refused before the free angle is even looked at.
    m.Texte = QStringLiteral("a·b");
    m.Orientation = {otAutre, 30};
    bool angleVu = false;
    EXPECT_FALSE(m.Verifier([&] { return angleVu = true; }));
    EXPECT_FALSE(angleVu);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, TexteCaracteresInterdits());

    m.Texte.clear();
    m.Orientation = {otHorizontale, 0};
    EXPECT_FALSE(m.Verifier({}));
    EXPECT_EQ(sink.messages.back().texte, QStringLiteral("Un texte ne peut être vide."));

    // Field mode without a field chosen is refused; the text box is not checked.
    m.Champ = true;
    m.IndexChamp = -1;
    EXPECT_FALSE(m.Verifier({}));
    EXPECT_EQ(sink.messages.back().texte, QStringLiteral("Aucun champ sélectionné."));

    // An empty field asks; No keeps the dialog open, Yes goes on.
    m.ChoisirChamp(11); // the file's path: none for a document never saved
    sink.Repondre(mrNo);
    EXPECT_FALSE(m.Verifier({}));
    EXPECT_TRUE(sink.messages.back().texte.startsWith(QStringLiteral("Champ: Fichier: Nom complet + Chemin: \r\r")));
    sink.Repondre(mrYes);
    EXPECT_TRUE(m.Verifier({}));
    // The text being placed took the field when it was chosen.
    EXPECT_EQ(t.IndexChamp, 11);
}

TEST_F(DialoguesObjets, TextModifiedIntoTheTitleBlockLeavesTheTextList)
{
    auto* t = new TTexte(0, {1000, 1000}, QStringLiteral("Titre"), QString(), TA_LEFT, PoliceDefaut);
    sch.ListT.Add(t);
    TModeleDlgTexte m(sch, *t, aModifier);
    m.Preparer();
    m.Texte = QStringLiteral("Nouveau");
    m.Orientation = {ot45, 0};
    m.Cartouche = true;
    ASSERT_TRUE(m.Verifier({}));
    m.Appliquer(Sauver());
    EXPECT_EQ(sch.ListT.Count(), 0);
    ASSERT_EQ(sch.FolioActif()->LCartoucheTex.Count(), 1);
    EXPECT_EQ(t->Text[1], QStringLiteral("Nouveau"));
    EXPECT_EQ(t->Police.Angle, 45);
    EXPECT_EQ(Etats(), QStringLiteral("Police"));
    EXPECT_EQ(marques, 1);
    EXPECT_TRUE(m.PlacerDansCartouche());
}

TEST_F(DialoguesObjets, FieldChooserWithoutSelectionShowsTheProductAndRefusesOk)
{
    TModeleDlgChamp m(sch);
    TDlg125 d(m);
    EXPECT_TRUE(d.LB->selectedItems().isEmpty());
    EXPECT_EQ(d.Panel1->text(), QStringLiteral("Qorvela"));
    EXPECT_EQ(d.LB->count(), 21);
    EXPECT_EQ(d.LB->item(17)->text(), QStringLiteral("Compteur: Temps passé sur le schéma"));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(sink.messages.back().texte, QStringLiteral("Aucun champ sélectionné."));
    d.LB->setCurrentRow(6);
    d.accept();
    EXPECT_EQ(m.Index, 6);
}

TEST_F(DialoguesObjets, FieldChooserIsWideEnoughForItsTitle)
{
    TModeleDlgChamp m(sch);
    TDlg125 d(m);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_GE(d.width(), LargeurPourTitre(&d)) << d.windowTitle().toStdString();
}

TEST_F(DialoguesObjets, ImageSizesComeFromTheResolutionAndAdviseOnReduction)
{
    TLogoQV lo;
    lo.L = 300;
    lo.H = 100;
    lo.Prop_Garder = true;
    TModeleDlgImage m(sch, lo, aPlacer);
    m.Preparer();
    m.ChargerFichier(Png(3000, 1500, 300));
    m.Fichier = lo.Fichier.isEmpty() ? m.Essai().Fichier : lo.Fichier;
    EXPECT_NEAR(m.Largeur, 254, 1e-6);
    EXPECT_NEAR(m.Hauteur, 127, 1e-6);
    // The document's image is untouched until OK.
    EXPECT_TRUE(lo.Fichier.isEmpty());

    m.ChangerLargeur(127);
    EXPECT_NEAR(m.Hauteur, 63.5, 1e-6);
    TConseilImage c = m.ConseilReduction();
    EXPECT_EQ(c.Lignes[0], QStringLiteral("Coefficients de réduction: L: 2   H: 2"));
    EXPECT_EQ(c.Couleur, 0x00FF00);

    m.ChangerLargeur(50.8);
    c = m.ConseilReduction();
    EXPECT_TRUE(c.Lignes[0].endsWith(QStringLiteral("Un coefficient > 3 est déconseillé.")));
    EXPECT_EQ(c.Couleur, 0x00AAFF);
    // A width typed down to nothing gives no advice, and no division by zero.
    m.ChangerLargeur(0);
    EXPECT_FALSE(m.ConseilReduction().Visible);
    m.ChangerLargeur(50.8);

    // 1500 dpi: the question; No keeps the image as it was.
    sink.Repondre(mrNo);
    EXPECT_FALSE(m.Verifier({}));
    EXPECT_TRUE(sink.messages.back().texte.contains(QStringLiteral("Résolution résultante en dpi: 1500 x 1500")));
    EXPECT_TRUE(lo.Fichier.isEmpty());
    EXPECT_EQ(lo.L, 300);
    sink.Repondre(mrYes);
    ASSERT_TRUE(m.Verifier({}));
    m.Appliquer(Sauver());
    EXPECT_EQ(lo.L, 5080);
    EXPECT_EQ(lo.H, 2540);
    EXPECT_TRUE(lo.FichierValide);
}

TEST_F(DialoguesObjets, ImageRefusalsAndSvgWithoutResolutionQuestion)
{
    TLogoQV lo;
    TModeleDlgImage m(sch, lo, aPlacer);
    m.Preparer();
    EXPECT_FALSE(m.Verifier({}));
    EXPECT_EQ(sink.messages.back().texte, QStringLiteral("Il faut sélectionner un fichier"));
    m.Fichier = dir.Chemin(QStringLiteral("absent.png"));
    const auto avant = sink.messages.size();
    EXPECT_FALSE(m.Verifier({}));
    EXPECT_GT(sink.messages.size(), avant);

    m.Fichier = Svg();
    m.ChargerFichier(m.Fichier);
    m.Largeur = 1;
    m.Hauteur = 0.5;
    sink.messages.clear();
    EXPECT_TRUE(m.Verifier({}));
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(m.ConseilReduction().Lignes[2], QStringLiteral("( le SVG étant un format vectoriel )"));
}

// Pictures chosen one after the other through "Parcourir...": what the
// dialog says of each (its kind, its resolution, its advice) never widens it.
TEST_F(DialoguesObjets, ImageDialogKeepsItsWidthAsPicturesAreChosen)
{
    TLogoQV lo;
    TModeleDlgImage m(sch, lo, aPlacer);
    TDlg129 d(m, Sauver(), nullptr, Dialogues());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const int largeur = d.width();
    QPushButton* parcourir = nullptr;
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Parcourir..."))
            parcourir = b;
    ASSERT_NE(parcourir, nullptr);
    const QString fichiers[] = {Svg(), Png(640, 480, 96), Svg()};
    for (const QString& f : fichiers) {
        SCOPED_TRACE(f.toStdString());
        d.ChoisirFichier = [f] { return f; };
        QTest::mouseClick(parcourir, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(d.Edit1->text(), f);
        EXPECT_EQ(d.width(), largeur);
        EXPECT_LE(d.minimumSizeHint().width(), largeur);
    }
    d.reject();
}

// "Editer l'image" tells why it cannot open the file named in the field,
// an empty field included.
TEST_F(DialoguesObjets, EditImageTellsAnEmptyOrMissingFile)
{
    struct Cas {
        QString fichier;
        QString message;
    };
    const QString absent = dir.Chemin(QStringLiteral("absent.png"));
    const QList<Cas> cas = {
        {QString(), QStringLiteral("Aucun fichier défini ( Texte vide ).")},
        {absent, QStringLiteral("\" ") + absent + QStringLiteral(" \"\r\rCe fichier est introuvable.")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier.toStdString());
        TLogoQV lo;
        TModeleDlgImage m(sch, lo, aModifier);
        TDlg129 d(m, Sauver(), nullptr, Dialogues());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.Edit1->setText(c.fichier);
        QPushButton* editer = nullptr;
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Editer l'image"))
                editer = b;
        ASSERT_NE(editer, nullptr);
        sink.messages.clear();
        QTest::mouseClick(editer, Qt::LeftButton);
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].texte, c.message);
        EXPECT_EQ(sink.messages[0].type, mtWarning);
        d.reject();
    }
    EXPECT_EQ(marques, 0);
}

// A BMP file loaded with "Actualiser": its advice is what the panel shows,
// and a size typed afterwards gives the reduction advice in its place. The
// information the picture brings widens the page, never at the cost of the
// list of pages beside it.
TEST_F(DialoguesObjets, ImageBmpAdviceStaysAfterLoadingUntilASizeChanges)
{
    QImage image(300, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString bmp = dir.Chemin(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(image.save(bmp, "BMP"));
    TLogoQV lo;
    lo.L = 300;
    lo.H = 100;
    lo.Prop_Garder = true;
    TModeleDlgImage m(sch, lo, aPlacer);
    TDlg129 d(m, Sauver(), nullptr, Dialogues());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QCoreApplication::processEvents();
    auto* arbre = d.findChild<QTreeWidget*>();
    ASSERT_NE(arbre, nullptr);
    const int largeur = arbre->width();
    QTest::keyClicks(d.Edit1, bmp);
    QPushButton* actualiser = nullptr;
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Actualiser"))
            actualiser = b;
    ASSERT_NE(actualiser, nullptr);
    QTest::mouseClick(actualiser, Qt::LeftButton);
    ASSERT_EQ(d.LabFichier->text(), QStringLiteral("logo.bmp"));
    QCoreApplication::processEvents();
    EXPECT_EQ(arbre->width(), largeur);
    EXPECT_FALSE(arbre->horizontalScrollBar()->isVisible());
    ASSERT_TRUE(d.PanInfo->isVisible());
    EXPECT_TRUE(d.LabInfo[0]->text().startsWith(QStringLiteral("Le format d'image BMP est déconseillé")))
        << d.LabInfo[0]->text().toStdString();

    d.SN1->SetValeurR(d.SN1->ValeurR() / 5);
    ASSERT_TRUE(d.PanInfo->isVisible());
    EXPECT_TRUE(d.LabInfo[0]->text().startsWith(QStringLiteral("Coefficients de réduction"))) << d.LabInfo[0]->text().toStdString();
    d.reject();
}

// A large picture loaded after a tiny one fills the preview panel, instead of
// being reduced to the size the tiny one left the panel's label at.
TEST_F(DialoguesObjets, ImageLargePictureAfterATinyOneFillsThePreviewPanel)
{
    TLogoQV lo;
    lo.L = 300;
    lo.H = 100;
    lo.Prop_Garder = true;
    TModeleDlgImage m(sch, lo, aPlacer);
    TDlg129 d(m, Sauver(), nullptr, Dialogues());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ASSERT_FALSE(d.ImAp->isVisible());
    QPushButton* actualiser = nullptr;
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Actualiser"))
            actualiser = b;
    ASSERT_NE(actualiser, nullptr);
    // A picture of a few pixels first, shown at its own size, then a large one.
    const QString petite = dir.Chemin(QStringLiteral("petite.png"));
    QImage points(3, 2, QImage::Format_RGB32);
    points.fill(Qt::red);
    ASSERT_TRUE(points.save(petite));
    QTest::keyClicks(d.Edit1, petite);
    QTest::mouseClick(actualiser, Qt::LeftButton);
    QCoreApplication::processEvents();
    d.Edit1->clear();
    QTest::keyClicks(d.Edit1, Png(3000, 1500, 300));
    QTest::mouseClick(actualiser, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(d.ImAp->isVisible());
    const QSize image = d.ImAp->pixmap().size();
    const QSize panneau = d.ImAp->contentsRect().size();
    // Reduced to the panel, proportions kept: 2 to 1, touching its sides.
    EXPECT_TRUE(image.width() == panneau.width() || image.height() == panneau.height())
        << image.width() << " x " << image.height() << " in " << panneau.width() << " x " << panneau.height();
    EXPECT_LE(image.width(), panneau.width());
    EXPECT_LE(image.height(), panneau.height());
    EXPECT_EQ(image.width(), 2 * image.height());
    d.reject();
}

// A picture that cannot be used says why, in the dialog as soon as it is
// loaded and again at OK, in a warning and in the journal; OK does not place
// it. A camera's photograph of 24 million pixels is taken.
TEST_F(DialoguesObjets, ImageRefusedSaysWhyAndIsNotPlaced)
{
    const QString enorme = dir.Chemin(QStringLiteral("enorme.png"));
    ASSERT_TRUE(EcrirePngNoir(enorme, 20000, 10000));
    const QString photo = dir.Chemin(QStringLiteral("photo.png"));
    ASSERT_TRUE(EcrirePngNoir(photo, 6000, 4000));
    const QString texte = dir.Chemin(QStringLiteral("texte.png"));
    EcrireOctets(texte, "ceci n'est pas une image");
    const QString svg = dir.Chemin(QStringLiteral("casse.svg"));
    EcrireOctets(svg, "<svg xmlns='http://www.w3.org/2000/svg' width='30'");
    struct Cas {
        QString fichier;
        QString raison; // empty: taken
    };
    const Cas cas[] = {
        {enorme, QStringLiteral("Image trop grande: 20000 x 10000 pixels (au plus 100 millions de pixels)")},
        {texte, QStringLiteral("Fichier image non valide")},
        {svg, QStringLiteral("Fichier image non valide")},
        {photo, QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier.toStdString());
        TLogoQV lo;
        TModeleDlgImage m(sch, lo, aPlacer);
        TDlg129 d(m, Sauver(), nullptr, Dialogues());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        QTest::keyClicks(d.Edit1, c.fichier);
        QPushButton* actualiser = nullptr;
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Actualiser"))
                actualiser = b;
        ASSERT_NE(actualiser, nullptr);
        QTest::mouseClick(actualiser, Qt::LeftButton);
        auto* boutons = d.findChild<QDialogButtonBox*>();
        ASSERT_NE(boutons, nullptr);
        sink.messages.clear();
        HTMLJournal().EffacerTout();
        QTest::mouseClick(boutons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        if (c.raison.isEmpty()) {
            EXPECT_FALSE(d.PanAlerte->isVisible());
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_TRUE(lo.FichierValide);
            EXPECT_EQ(lo.Fichier, c.fichier);
            continue;
        }
        EXPECT_TRUE(d.PanAlerte->isVisible());
        EXPECT_TRUE(d.PanAlerte->text().contains(c.raison)) << d.PanAlerte->text().toStdString();
        EXPECT_LE(d.width(), 1024);
        EXPECT_TRUE(d.isVisible());
        EXPECT_NE(d.result(), QDialog::Accepted);
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].type, mtWarning);
        EXPECT_TRUE(sink.messages[0].texte.contains(c.fichier));
        EXPECT_TRUE(sink.messages[0].texte.endsWith(c.raison)) << sink.messages[0].texte.toStdString();
        const QString page = HTMLJournal().HTML.join(QLatin1Char('\n'));
        EXPECT_TRUE(page.contains(TexteHTML(c.raison))) << page.toStdString();
        EXPECT_TRUE(lo.Fichier.isEmpty());
        EXPECT_FALSE(lo.FichierValide);
        d.reject();
    }
    EXPECT_EQ(marques, 0);
}

TEST_F(DialoguesObjets, ImagePlacedAgainstThePageRightEdge)
{
    TLogoQV lo;
    lo.Pos = {0, 0};
    TModeleDlgImage m(sch, lo, aPlacer);
    m.Preparer();
    m.Fichier = Png(300, 100, 300);
    m.ChargerFichier(m.Fichier);
    m.Positions[2] = true; // "A droite"
    m.Reference = 1;
    ASSERT_TRUE(m.Verifier({}));
    m.Appliquer(Sauver());
    const TFolio& f = *sch.FolioActif();
    EXPECT_EQ(lo.Pos.X + lo.L, 400 + f.DimPage.X);
}

TEST_F(DialoguesObjets, NoteKeepsACustomColourAndHidesAnEmptyTitle)
{
    auto* n = new TZoneNote(0);
    n->Police.Color = 0x123456;
    n->Note.Titre = {QStringLiteral("Titre"), true};
    n->Line = {QStringLiteral("ligne")};
    sch.ListZn.Add(n);
    TModeleDlgNote m(*n, aModifier);
    TDlgNote d(m, Sauver());
    EXPECT_EQ(d.CBC->currentIndex(), -1);
    d.Edit1->clear();
    d.ComboBox1->setCurrentIndex(10);
    EXPECT_EQ(d.Label1->text(), QStringLiteral("URGENT"));
    d.accept();
    EXPECT_EQ(n->Police.Color, 0x123456);
    EXPECT_FALSE(n->Note.Titre.Visible);
    EXPECT_EQ(n->Note.Statut.Valeur, 10);
    // Modifying a note is one undo step.
    EXPECT_EQ(Etats(), QStringLiteral("Modifier une note"));
}

// A note of a colour the list does not carry opens with no colour chosen;
// black, the list's first colour, picked by the user is taken like any other.
TEST_F(DialoguesObjets, NoteOfACustomColourTakesBlackWhenTheUserPicksIt)
{
    auto* n = new TZoneNote(0);
    n->Police.Color = 0x123456;
    n->Line = {QStringLiteral("ligne")};
    sch.ListZn.Add(n);
    TModeleDlgNote m(*n, aModifier);
    TDlgNote d(m, Sauver());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ASSERT_EQ(d.CBC->currentIndex(), -1);
    d.CBC->setFocus();
    QTest::keyClick(d.CBC, Qt::Key_Home);
    ASSERT_EQ(d.CBC->currentIndex(), 0);
    auto* boutons = d.findChild<QDialogButtonBox*>();
    ASSERT_NE(boutons, nullptr);
    QTest::mouseClick(boutons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(n->Police.Color, clBlack);
}

TEST_F(DialoguesObjets, ColourListByMode)
{
    TComboBoxColor c;
    c.SetColorMode(cmName | cmSystemColors);
    c.Construire();
    ASSERT_EQ(c.count(), 25);
    EXPECT_EQ(c.itemText(0), QStringLiteral("ScrollBar"));
    EXPECT_EQ(c.itemText(24), QStringLiteral("InfoBk"));
    EXPECT_TRUE(c.itemData(0, Qt::ForegroundRole).isValid());
    c.SetColorMode(cmColor | cmStandardColors);
    c.Construire();
    ASSERT_EQ(c.count(), 16);
    // A colour no item carries changes nothing.
    c.SetColorValue(0x0000FF);
    c.SetColorValue(0x123456);
    EXPECT_EQ(c.ColorValue(), 0x0000FF);
    EXPECT_EQ(c.currentIndex(), 9);
}

TEST_F(DialoguesObjets, LineStyleRefusals)
{
    TDessinDsT d(0, dst_rect, {0, 0}, {1000, 1000}, TTraitStyle{clBlack, 20, pSolid, psSolid, bsClear, clWhite});
    TModeleDlgStyle m(sch, aModifier);
    m.Dst = &d;
    m.Style = d.Style;
    m.Preparer();
    m.App1 = true;
    ViderSetFolio(m.SetFolio);
    EXPECT_FALSE(m.Verifier({}));
    EXPECT_EQ(sink.messages.back().texte, QStringLiteral("Appliquer aussi: \rIl faut sélectionner au minimum 1 feuille."));
    InitSetFolioUn(0, m.SetFolio);
    EXPECT_FALSE(m.Verifier([] { return false; }));
    EXPECT_TRUE(m.Verifier([] { return true; }));
    // Nothing was written by the refusals.
    EXPECT_EQ(d.Style.Width, 20);
    EXPECT_TRUE(Etats().isEmpty());

    // Both "same colour" boxes: the colours change places.
    m.ColorT = clRed;
    m.ColorInt = clBlue;
    m.IdemT = m.IdemI = true;
    const TTraitStyle s = m.StyleSaisi();
    EXPECT_EQ(s.ColorT, clBlue);
    EXPECT_EQ(s.ColorInt, clRed);
}

// The number entries' tips, and the warning of a refused value, give as the
// initial value the one the entry opened with: the drawing's thickness, the
// text's free angle.
TEST_F(DialoguesObjets, ThicknessAndAngleTipsGiveTheValueTheEntryOpenedWith)
{
    TDessinDsT r(0, dst_rect, {0, 0}, {1000, 1000}, TTraitStyle{clBlack, 35, pSolid, psSolid, bsClear, clWhite});
    TModeleDlgStyle ms(sch, aModifier);
    ms.Dst = &r;
    ms.Style = r.Style;
    TDlg108MV ds(ms, Sauver(), nullptr, Dialogues());
    EXPECT_TRUE(ds.SN1->E->Hint().contains(QStringLiteral("\rValeur initiale: 0.35\r"))) << ds.SN1->E->Hint().toStdString();
    EXPECT_TRUE(ds.SN1->E->Hint().contains(QStringLiteral("Valeur par défaut: 0.5"))) << ds.SN1->E->Hint().toStdString();
    ds.SN1->E->setText(QStringLiteral("25"));
    QTest::mouseClick(ds.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(ds.result(), 0);
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_TRUE(sink.messages.back().texte.contains(QStringLiteral("Valeur initiale: 0.35")))
        << sink.messages.back().texte.toStdString();
    EXPECT_EQ(r.Style.Width, 35);

    TTexte t;
    t.Text[0] = QStringLiteral("Oblique");
    t.Police.Angle = 30;
    TModeleDlgTexte mt(sch, t, aModifier);
    TDlg105 dt(mt, Sauver(), nullptr, Dialogues());
    ASSERT_TRUE(dt.RBA->isChecked());
    EXPECT_TRUE(dt.SN2->E->Hint().contains(QStringLiteral("\rValeur initiale: 30\r"))) << dt.SN2->E->Hint().toStdString();
    EXPECT_TRUE(dt.SN2->E->Hint().contains(QStringLiteral("Valeur par défaut: 0"))) << dt.SN2->E->Hint().toStdString();
}

TEST_F(DialoguesObjets, LineStyleListNamesTheSixLineStyles)
{
    TModeleDlgStyle m(sch, aPlacer);
    m.Style = {clBlack, 20, pSolid, psSolid, bsClear, clWhite};
    TDlg108MV d(m, Sauver(), nullptr, Dialogues());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_GE(d.ColorPanelT->height(), d.CoB1->height()) << "the line colour shows, large enough to click";
    QStringList noms;
    for (int i = 0; i < d.CoB1->count(); ++i)
        noms << d.CoB1->itemText(i);
    EXPECT_EQ(noms, (QStringList{QStringLiteral("Continu"), QStringLiteral("Pointillé fin"),
                                 QStringLiteral("Pointillé long"), QStringLiteral("Pointillé extra long"),
                                 QStringLiteral("Pointillé (largeur 1 pixel)"), QStringLiteral("Pointillé axe")}));
    d.reject();
}

// The two "same colour" boxes lie on two pages: ticked one page after the
// other, both count at OK whichever page shows, and the colours change places.
TEST_F(DialoguesObjets, LineStyleSameColourBoxesOnTwoPagesSwapTheColours)
{
    auto* dessin = new TDessinDsT(0, dst_rect, {0, 0}, {1000, 1000}, TTraitStyle{clRed, 20, pSolid, psSolid, bsSolid, clBlue});
    sch.ListDst.Add(dessin);
    TModeleDlgStyle m(sch, aModifier);
    m.Dst = dessin;
    m.Style = dessin->Style;
    TDlg108MV d(m, Sauver(), nullptr, Dialogues());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto* arbre = d.findChild<QTreeWidget*>();
    const auto montrer = [arbre](const QString& APage) {
        const QList<QTreeWidgetItem*> page = arbre->findItems(APage, Qt::MatchExactly);
        ASSERT_EQ(page.size(), 1);
        QTest::mouseClick(arbre->viewport(), Qt::LeftButton, {}, arbre->visualItemRect(page[0]).center());
    };
    ASSERT_NO_FATAL_FAILURE(montrer(QStringLiteral("Trait")));
    ASSERT_TRUE(d.CBIdemT->isVisible());
    CliquerCase(d.CBIdemT);
    ASSERT_TRUE(d.CBIdemT->isChecked());
    ASSERT_NO_FATAL_FAILURE(montrer(QStringLiteral("Intérieur")));
    ASSERT_TRUE(d.CBIdemI->isVisible());
    ASSERT_FALSE(d.CBIdemT->isVisible());
    EXPECT_GE(d.ColorPanelI->height(), d.CB->height()) << "the fill colour shows, large enough to click";
    CliquerCase(d.CBIdemI);
    ASSERT_TRUE(d.CBIdemI->isChecked());
    // What the preview draws is what OK writes.
    EXPECT_EQ(m.StyleSaisi().ColorT, clBlue);
    EXPECT_EQ(m.StyleSaisi().ColorInt, clRed);
    ASSERT_NO_FATAL_FAILURE(montrer(QStringLiteral("Trait")));
    QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(dessin->Style.ColorT, clBlue);
    EXPECT_EQ(dessin->Style.ColorInt, clRed);
}

// "Sélectionner" chooses the sheets in the sheet selection dialog; OK then
// gives the line to the drawings of those sheets only. A cancelled choice
// keeps the sheets chosen before.
TEST_F(DialoguesObjets, LineStyleAppliedToTheSheetsChosenInTheSelectionDialog)
{
    for (int i = 1; i < 4; ++i)
        sch.ListFo.Add(new TFolio(QStringLiteral("Feuille %1").arg(i + 1), QStringLiteral("0%1").arg(i + 1), i, 3));
    const TTraitStyle ancien{clBlack, 20, pSolid, psSolid, bsClear, clWhite};
    std::vector<TDessinDsT*> dessins;
    for (int f = 0; f < 4; ++f) {
        dessins.push_back(new TDessinDsT(f, dst_rect, {0, 0}, {1000, 1000}, ancien));
        sch.ListDst.Add(dessins.back());
    }
    TModeleDlgStyle m(sch, aModifier);
    m.Dst = dessins[0];
    m.Style = ancien;
    TDlg108MV d(m, Sauver(), nullptr, Dialogues());
    d.show();
    ASSERT_TRUE(d.BtnSelFolio->isEnabled());

    QList<int> coches;
    bool accepter = true;
    int ouverts = 0;
    const TExecuterDialogue avant = ExecuterDialogue;
    ExecuterDialogue = [&](QDialog& q) {
        auto& s = dynamic_cast<TDlg115&>(q);
        ++ouverts;
        s.show();
        for (int i = 0; i < s.CLB->count(); ++i)
            s.CLB->item(i)->setCheckState(coches.contains(i) ? Qt::Checked : Qt::Unchecked);
        if (accepter)
            s.BtnOK->click();
        else
            s.reject();
        return s.result();
    };
    d.RB100->setChecked(true);
    // "Sélectionner" goes with "Certaines feuilles", as the sheet bar enables it.
    EXPECT_FALSE(d.BtnSelFolio->isEnabled());
    d.RB120->click();
    coches = {1, 3};
    QTest::mouseClick(d.BtnSelFolio, Qt::LeftButton);
    EXPECT_EQ(ouverts, 1);
    EXPECT_TRUE(d.RB120->isChecked());
    const QString choisi = d.Label120->text();
    EXPECT_EQ(choisi, QStringLiteral("( ") + sch.TexteSetFolio(m.SetFolio, 2, 4) + QStringLiteral(" )"));

    accepter = false;
    coches = {0};
    QTest::mouseClick(d.BtnSelFolio, Qt::LeftButton);
    EXPECT_EQ(ouverts, 2);
    EXPECT_EQ(d.Label120->text(), choisi);
    ExecuterDialogue = avant;

    d.CBApp1->setChecked(true);
    d.SN1->SetValeurR(0.5);
    d.accept();
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_TRUE(m.RafraichirChild);
    std::vector<int> largeurs;
    for (const TDessinDsT* x : dessins)
        largeurs.push_back(x->Style.Width);
    EXPECT_EQ(largeurs, (std::vector<int>{50, 50, 20, 50}));
}

// The sheet bar of "Appliquer aussi" chooses the sheets as the radio buttons
// do, and they follow it: the drawings of the sheets it shows get the line.
TEST_F(DialoguesObjets, LineStyleSheetBarChoosesTheSheetsTheLineGoesTo)
{
    for (int i = 1; i < 4; ++i)
        sch.ListFo.Add(new TFolio(QStringLiteral("Feuille %1").arg(i + 1), QStringLiteral("0%1").arg(i + 1), i, 3));
    const TTraitStyle ancien{clBlack, 20, pSolid, psSolid, bsClear, clWhite};
    std::vector<TDessinDsT*> dessins;
    for (int f = 0; f < 4; ++f) {
        dessins.push_back(new TDessinDsT(f, dst_rect, {0, 0}, {1000, 1000}, ancien));
        sch.ListDst.Add(dessins.back());
    }
    TModeleDlgStyle m(sch, aModifier);
    m.Dst = dessins[0];
    m.Style = ancien;
    TDlg108MV d(m, Sauver(), nullptr, Dialogues());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto* arbre = d.findChild<QTreeWidget*>();
    const QList<QTreeWidgetItem*> page = arbre->findItems(QStringLiteral("Appliquer aussi"), Qt::MatchExactly);
    ASSERT_EQ(page.size(), 1);
    QTest::mouseClick(arbre->viewport(), Qt::LeftButton, {}, arbre->visualItemRect(page[0]).center());
    ASSERT_NE(d.BF, nullptr);
    ASSERT_TRUE(d.BF->isVisible());
    EXPECT_EQ(d.BF->NbFolio(), 4);
    const TModeleBarreFolio& barre = d.BF->Modele();
    const auto page_ = [&](int p) {
        QTest::mouseClick(d.BF, Qt::LeftButton, {}, QPoint(TModeleBarreFolio::XPosition(p) + 10, barre.TopFolio + 5));
    };
    const auto feuilles = [&] {
        QList<int> l;
        for (int i = 0; i < 4; ++i)
            if (IsFolioDansSet(i, d.BF->SetFolio()))
                l << i;
        return l;
    };
    CliquerCase(d.RB110);
    EXPECT_EQ(feuilles(), (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(d.Label120->text(), QStringLiteral("( 4/4  |  Feuilles 1+2+3+4 )"));
    page_(1);
    EXPECT_EQ(feuilles(), (QList<int>{0, 2, 3}));
    EXPECT_TRUE(d.RB120->isChecked()) << "the bar ticks the choice its set is";
    EXPECT_EQ(d.Label120->text(), QStringLiteral("( 3/4  |  Feuilles 1+3+4 )"));
    // The bar's "-": no sheet, the notice, and OK refused with the page's name.
    QTest::mouseClick(d.BF, Qt::LeftButton, {}, QPoint(10, barre.TopFolio + barre.HauteurPage() * 3 / 4));
    EXPECT_EQ(feuilles(), QList<int>());
    EXPECT_EQ(d.Label120->text(), QStringLiteral("Aucune feuille sélectionnée : Non autorisé"));
    d.CBApp1->setChecked(true);
    d.SN1->SetValeurR(0.5);
    d.accept();
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.startsWith(QStringLiteral("Appliquer aussi"))) << sink.messages[0].texte.toStdString();
    page_(3);
    EXPECT_EQ(d.Label120->text(), QStringLiteral("( 1/4  |  Feuille 4 )"));
    page_(0);
    EXPECT_TRUE(d.RB120->isChecked());
    EXPECT_EQ(feuilles(), (QList<int>{0, 3}));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    std::vector<int> largeurs;
    for (const TDessinDsT* x : dessins)
        largeurs.push_back(x->Style.Width);
    EXPECT_EQ(largeurs, (std::vector<int>{50, 20, 20, 50}));
}

TEST_F(DialoguesObjets, LineStyleForACurveHidesWhatCurvesHaveNot)
{
    TDessinCourbe c(0, {0, 0}, {1000, 0});
    c.InitExtremite();
    TModeleDlgStyle m(sch, aModifier);
    m.Dcb = &c;
    TDlg108MV d(m, Sauver(), nullptr, Dialogues());
    EXPECT_TRUE(d.PanExtrem->isVisibleTo(&d));
    EXPECT_FALSE(d.RB1->isVisibleTo(&d));
    EXPECT_FALSE(d.CoB1->isVisibleTo(&d));
    EXPECT_TRUE(d.CBApp2->isHidden());
    EXPECT_FALSE(d.CBCartouche->isEnabled());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Modifier un dessin: Courbe de Bezier"));
    d.SN1->SetValeurR(0.5);
    d.accept();
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(c.Width, 50);
}

TEST_F(DialoguesObjets, LineStyleOfNewDrawingsIsWrittenOnOkOnly)
{
    TModeleDlgStyle m(sch, aPlacer);
    m.Style = {clBlack, 20, pSolid, psSolid, bsClear, clWhite};
    m.Show_AlwayEpaisseur = true;
    {
        TDlg108MV d(m, Sauver(), nullptr, Dialogues());
        d.SN1->SetValeurR(1);
        d.reject();
    }
    EXPECT_FALSE(QFile::exists(Dialogues()));
    {
        TDlg108MV d(m, Sauver(), nullptr, Dialogues());
        d.SN1->SetValeurR(1);
        d.accept();
    }
    EXPECT_EQ(m.Style.Width, 100);
    EXPECT_TRUE(LireOctets(Dialogues()).contains("courant_trait"));
}

// The style of new drawings is shown on a line above a rounded rectangle and
// one below it: the preview as the dialog opens holds all four strokes across
// and both sides, inside the box.
TEST_F(DialoguesObjets, LineStyleOfNewDrawingsPreviewShowsTheWholeRectangleAndBothLines)
{
    TModeleDlgStyle m(sch, aPlacer);
    m.Style = {clBlack, 20, pSolid, psSolid, bsClear, clWhite};
    TDlg108MV d(m, Sauver(), nullptr, Dialogues());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto* sbp = d.findChild<TScrollBoxPaint*>();
    ASSERT_NE(sbp, nullptr);
    QCoreApplication::processEvents();
    const QImage apercu = sbp->Image();
    ASSERT_FALSE(apercu.isNull());
    const auto noir = [&](int x, int y) { return qGray(apercu.pixel(x, y)) < 60; };
    // Strokes: runs of dark rows (columns) at least a third of the box long,
    // none of them on the box's edge, where a cut drawing would end.
    const auto traits = [&](bool lignes) {
        const int n = lignes ? apercu.height() : apercu.width();
        const int longueur = lignes ? apercu.width() : apercu.height();
        int compte = 0;
        bool avant = false;
        for (int i = 0; i < n; ++i) {
            int noirs = 0;
            for (int j = 0; j < longueur; ++j)
                noirs += lignes ? noir(j, i) : noir(i, j);
            const bool trait = noirs * 3 >= longueur;
            if (trait && (i == 0 || i == n - 1))
                return -1;
            compte += trait && !avant;
            avant = trait;
        }
        return compte;
    };
    EXPECT_EQ(traits(true), 4) << "the two lines and the rectangle's top and bottom";
    EXPECT_EQ(traits(false), 2) << "the rectangle's sides";
    d.reject();
}

TEST_F(DialoguesObjets, DrawingTextDefaultsPerKind)
{
    struct Cas {
        TDessinAvecTexte tipe;
        const char* texte;
        bool type;
        const char* question;
    };
    const Cas cas[] = {{dat_fct, "F", false, "Nom de la fonction: "},
                       {dat_flV, "X", true, "Nom de la tension: "},
                       {dat_flI, "I", false, "Nom du courant: "},
                       {dat_flD, "U", true, "Texte sur la double flèche: "},
                       {dat_flCs, "", false, ""}};
    for (const Cas& c : cas) {
        TDessinDaT d(0, c.tipe, {0, 0}, {1000, 0}, {});
        TModeleDlgTexteDessin m(d, aPlacer, false);
        m.Preparer(QString(), c.tipe == dat_flD ? 2 : 1);
        EXPECT_EQ(m.Texte, QString::fromUtf8(c.texte)) << c.tipe;
        EXPECT_EQ(m.ShowTypeDat(), c.type) << c.tipe;
        EXPECT_EQ(m.Question(), QString::fromUtf8(c.question)) << c.tipe;
    }
    // A text stored for the kind comes first; switching the type changes the question.
    TDessinDaT d(0, dat_flV, {0, 0}, {1000, 0}, {});
    TModeleDlgTexteDessin m(d, aPlacer, true);
    m.Preparer(QStringLiteral("Vcc"), 1);
    EXPECT_EQ(m.Texte, QStringLiteral("Vcc"));
    m.TypeTension = false;
    EXPECT_EQ(m.Question(), QStringLiteral("Texte sur la double flèche: "));
    m.Texte = QStringLiteral("a·");
    EXPECT_FALSE(m.Verifier());
    // A dimension keeps its kind.
    TDessinDaT cote(0, dat_flCs, {0, 0}, {1000, 0}, {});
    TModeleDlgTexteDessin mc(cote, aModifier, true);
    mc.Preparer(QString(), 0);
    mc.TypeTension = true;
    mc.Appliquer(Sauver());
    EXPECT_EQ(cote.Tipe, dat_flCs);
}

// The proposed name waits with the caret at its end: typing adds to it.
TEST_F(DialoguesObjets, DrawingTextTypingAddsToTheProposedName)
{
    TDessinDaT dat(0, dat_flV, {0, 0}, {1000, 0}, {});
    TModeleDlgTexteDessin m(dat, aPlacer, true);
    TDlg106 d(m, Sauver(), nullptr, Dialogues());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.activateWindow();
    QApplication::processEvents();
    EXPECT_FALSE(d.Edit1->hasSelectedText());
    QTest::keyClicks(d.Edit1, QStringLiteral("1"));
    EXPECT_EQ(d.Edit1->text(), QStringLiteral("X1"));
    d.accept();
    EXPECT_EQ(dat.Text, QStringLiteral("X1"));
}

// The font chosen last comes back for the next drawing, with the slope of
// the drawing being placed, not of the one it was chosen for.
TEST_F(DialoguesObjets, DrawingTextFontKeepsTheNewDrawingsAngle)
{
    int haut = 0;
    {
        TDessinDaT fleche(0, dat_flV, {0, 0}, {1000, 1000}, {});
        fleche.AffecterPoliceSelonDessin();
        ASSERT_NE(fleche.Police.Angle, 0);
        TModeleDlgTexteDessin m(fleche, aPlacer, true);
        TDlg106 d(m, Sauver(), nullptr, Dialogues());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // A bigger font through the entry's own button.
        const int avant = d.SPPolice->Police().Haut;
        QTest::mouseClick(d.SPPolice->BtnPlus, Qt::LeftButton);
        haut = d.SPPolice->Police().Haut;
        ASSERT_GT(haut, avant);
        d.accept();
    }
    for (const TDessinAvecTexte tipe : {dat_fct, dat_flI}) {
        TDessinDaT dat(0, tipe, {0, 0}, {2000, 1000}, {});
        dat.AffecterPoliceSelonDessin();
        TModeleDlgTexteDessin m(dat, aPlacer, false);
        TDlg106 d(m, Sauver(), nullptr, Dialogues());
        EXPECT_EQ(d.SPPolice->Police().Angle, 0) << tipe;
        EXPECT_EQ(d.SPPolice->Police().Haut, haut) << tipe;
        d.accept();
        EXPECT_EQ(dat.Police.Angle, 0) << tipe;
    }
}

// "Angle police automatique" stands for the font that runs along the arrow
// and reads upright, whichever way the arrow points: it shows checked when
// the font is that one, and typing the name leaves it so.
TEST_F(DialoguesObjets, DrawingTextAutomaticAngleStaysCheckedWhateverWayTheArrowPoints)
{
    struct Cas {
        TPoint a1, a2;
    };
    // Up to the right, down to the right, up to the left, down to the left.
    const Cas cas[] = {{{0, 1000}, {2000, 0}}, {{0, 0}, {2000, 1000}}, {{2000, 1000}, {0, 0}}, {{2000, 0}, {0, 1000}}};
    for (const TDlgActionMode mode : {aPlacer, aModifier}) {
        for (const Cas& c : cas) {
            TDessinDaT fleche(0, dat_flV, c.a1, c.a2, {});
            fleche.Text = QStringLiteral("U");
            fleche.AffecterPoliceSelonDessin();
            const int angle = fleche.Police.Angle;
            TModeleDlgTexteDessin m(fleche, mode, true);
            TDlg106 d(m, Sauver(), nullptr, Dialogues());
            d.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
            EXPECT_TRUE(d.CBAngle->isChecked()) << mode << " " << angle;
            QTest::keyClicks(d.Edit1, QStringLiteral("1"));
            EXPECT_TRUE(d.CBAngle->isChecked()) << mode << " " << angle;
            // A font turned away from the arrow is no more the automatic one.
            d.SPPolice->ModifierAngle(angle + 10, true);
            EXPECT_FALSE(d.CBAngle->isChecked()) << mode << " " << angle;
            // Checked again, the font follows the arrow again.
            CliquerCase(d.CBAngle);
            EXPECT_EQ(d.SPPolice->Police().Angle, angle) << mode;
            QTest::keyClicks(d.Edit1, QStringLiteral("2"));
            EXPECT_TRUE(d.CBAngle->isChecked()) << mode << " " << angle;
            d.accept();
            EXPECT_EQ(fleche.Police.Angle, angle) << mode;
        }
    }
}

// A line break typed at the very end of the memo opens no line of the zone:
// "Ligne A" then Enter is one line; Enter alone in an empty memo is one
// empty line, refused. A zone whose last line is empty keeps it when opened
// and accepted unchanged.
TEST_F(DialoguesObjets, TextZoneLineBreakAtTheEndOpensNoLine)
{
    {
        TZoneTexte z;
        TModeleDlgZoneTexte m(z, aPlacer);
        TDlg131 d(m, Sauver(), nullptr, Dialogues());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.Memo->clear();
        QTest::keyClicks(d.Memo, QStringLiteral("Ligne A"));
        QTest::keyClick(d.Memo, Qt::Key_Return);
        QTest::keyClicks(d.Memo, QStringLiteral("Ligne B"));
        QTest::keyClick(d.Memo, Qt::Key_Return);
        d.accept();
        ASSERT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(z.Line, (QStringList{QStringLiteral("Ligne A"), QStringLiteral("Ligne B")}));
    }
    {
        TZoneTexte z;
        TModeleDlgZoneTexte m(z, aPlacer);
        TDlg131 d(m, Sauver(), nullptr, Dialogues());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.Memo->clear();
        QTest::keyClick(d.Memo, Qt::Key_Return);
        d.accept();
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(sink.messages.back().texte, QStringLiteral("Une zone de texte ne peut être vide"));
        QTest::keyClick(d.Memo, Qt::Key_Return);
        d.accept();
        ASSERT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(z.Line, (QStringList{QString(), QString()}));
    }
    // The note's memo counts its lines the same way.
    {
        TZoneNote n(0);
        n.Line = {QStringLiteral("avant")};
        TModeleDlgNote m(n, aModifier);
        TDlgNote d(m, Sauver(), nullptr);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.Memo->clear();
        QTest::keyClicks(d.Memo, QStringLiteral("A revoir"));
        QTest::keyClick(d.Memo, Qt::Key_Return);
        d.accept();
        ASSERT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(n.Line, QStringList{QStringLiteral("A revoir")});
    }
    for (const QStringList& lignes : {QStringList{QStringLiteral("a"), QString()}, QStringList{QString()},
                                      QStringList{QString(), QString(), QStringLiteral("b")}}) {
        TZoneTexte z;
        z.Line = lignes;
        TModeleDlgZoneTexte m(z, aModifier);
        TDlg131 d(m, Sauver(), nullptr, Dialogues());
        d.accept();
        EXPECT_EQ(z.Line, lignes);
    }
}

// "--> Copier" puts the selected lines on the clipboard as lines, the way
// another program pastes them.
TEST_F(DialoguesObjets, TextZoneCopiesItsSelectedLinesAsLines)
{
    TZoneTexte z;
    z.Line = {QStringLiteral("Ligne A"), QStringLiteral("Ligne B"), QStringLiteral("fin")};
    TModeleDlgZoneTexte m(z, aModifier);
    TDlg131 d(m, Sauver(), nullptr, Dialogues());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QPushButton* copier = nullptr;
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("--> Copier"))
            copier = b;
    ASSERT_NE(copier, nullptr);
    QApplication::clipboard()->clear();
    d.Memo->setFocus();
    QTest::keyClick(d.Memo, Qt::Key_Home, Qt::ControlModifier);
    // The first two lines and the start of the third.
    QTest::keyClick(d.Memo, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(d.Memo, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(d.Memo, Qt::Key_Right, Qt::ShiftModifier);
    QTest::mouseClick(copier, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Ligne A\nLigne B\nf"));
    d.reject();
    EXPECT_EQ(z.Line, (QStringList{QStringLiteral("Ligne A"), QStringLiteral("Ligne B"), QStringLiteral("fin")}));
}

TEST_F(DialoguesObjets, TextZoneRefusesOneEmptyLineButNotTwo)
{
    TZoneTexte z;
    TModeleDlgZoneTexte m(z, aPlacer);
    m.Preparer();
    m.Lignes = {QString()};
    EXPECT_FALSE(m.Verifier());
    EXPECT_EQ(sink.messages.back().texte, QStringLiteral("Une zone de texte ne peut être vide"));
    m.Lignes = {QString(), QString()};
    EXPECT_TRUE(m.Verifier());
    m.Lignes = {QStringLiteral("a¤")};
    EXPECT_FALSE(m.Verifier());
}

// Cancel leaves the document as it was, whatever was changed in the form.
TEST_F(DialoguesObjets, CancelLeavesTheDocumentUnchanged)
{
    auto* t = new TTexte(0, {1000, 1000}, QStringLiteral("Texte"), QString(), TA_LEFT, PoliceDefaut);
    auto* z = new TZoneTexte(0);
    z->Line = {QStringLiteral("zone")};
    auto* n = new TZoneNote(0);
    n->Line = {QStringLiteral("note")};
    auto* lo = new TLogoQV(300, 100, QString(), 0);
    auto* dst = new TDessinDsT(0, dst_rect, {0, 0}, {1000, 1000}, {});
    auto* dat = new TDessinDaT(0, dat_flV, {0, 0}, {1000, 0}, {});
    dat->Text = QStringLiteral("V1");
    sch.ListT.Add(t);
    sch.ListZt.Add(z);
    sch.ListZn.Add(n);
    sch.ListLo.Add(lo);
    sch.ListDst.Add(dst);
    sch.ListDat.Add(dat);
    const auto lignes = [&] {
        return QStringList{t->EcrireFichier(),  z->EcrireFichier(),   n->EcrireFichier(),
                           lo->EcrireFichier(), dst->EcrireFichier(), dat->EcrireFichier()};
    };
    const QStringList avant = lignes();
    const QString png = Png(40, 20, 96);

    struct Cas {
        const char* nom;
        std::function<void()> ouvrirEtAnnuler;
    };
    const std::vector<Cas> cas{
        {"texte",
         [&] {
             TModeleDlgTexte m(sch, *t, aModifier);
             TDlg105 d(m, Sauver(), nullptr, Dialogues());
             d.Edit1->setEditText(QStringLiteral("autre"));
             d.ChoisirChamp = [](TModeleDlgChamp& c) {
                 c.Index = 6;
                 return true;
             };
             d.CBChamp->setChecked(true);
             d.BtnChamp->click();
             d.CBCartouche->setChecked(true);
             d.reject();
         }},
        {"zone",
         [&] {
             TModeleDlgZoneTexte m(*z, aModifier);
             TDlg131 d(m, Sauver(), nullptr, Dialogues());
             d.Memo->setPlainText(QStringLiteral("autre"));
             d.reject();
         }},
        {"note",
         [&] {
             TModeleDlgNote m(*n, aModifier);
             TDlgNote d(m, Sauver());
             d.ComboBox1->setCurrentIndex(10);
             d.Memo->setPlainText(QStringLiteral("autre"));
             d.reject();
         }},
        {"image",
         [&] {
             TModeleDlgImage m(sch, *lo, aModifier);
             TDlg129 d(m, Sauver(), nullptr, Dialogues());
             d.ChoisirFichier = [&] { return png; };
             d.Edit1->setText(png);
             d.SN1->SetValeurR(50);
             d.reject();
         }},
        {"style",
         [&] {
             TModeleDlgStyle m(sch, aModifier);
             m.Dst = dst;
             m.Style = dst->Style;
             TDlg108MV d(m, Sauver(), nullptr, Dialogues());
             d.SN1->SetValeurR(3);
             d.CBApp1->setChecked(true);
             d.reject();
         }},
        {"texte de dessin",
         [&] {
             TModeleDlgTexteDessin m(*dat, aModifier, true);
             TDlg106 d(m, Sauver(), nullptr, Dialogues());
             d.Edit1->setText(QStringLiteral("autre"));
             d.RBflD->setChecked(true);
             d.reject();
         }},
    };
    for (const Cas& c : cas) {
        c.ouvrirEtAnnuler();
        EXPECT_EQ(lignes(), avant) << c.nom;
        EXPECT_TRUE(Etats().isEmpty()) << c.nom;
        EXPECT_EQ(sch.ListT.Count(), 1) << c.nom;
        EXPECT_EQ(sch.ListLo.Count(), 1) << c.nom;
    }
    EXPECT_EQ(marques, 0);
}

// A link typed into a text zone shows on its button without the dialog
// growing under the user's eyes.
TEST_F(DialoguesObjets, TextZoneKeepsItsWidthWhenALinkShows)
{
    TZoneTexte z(0);
    TModeleDlgZoneTexte m(z, aPlacer);
    TDlg131 d(m, Sauver(), nullptr, Dialogues());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const int largeur = d.width();
    EXPECT_FALSE(d.BtnLien->isEnabled());
    QTest::keyClicks(d.Memo, QStringLiteral("voir www.qorvela.example/aide/zones"));
    QApplication::processEvents();
    ASSERT_TRUE(d.BtnLien->isEnabled());
    EXPECT_TRUE(d.BtnLien->text().startsWith(QStringLiteral("www.qorvela.example"))) << d.BtnLien->text().toStdString();
    EXPECT_EQ(d.width(), largeur);
    d.reject();
}

// OK in modify mode is one undo step labelled as the dialog says.
TEST_F(DialoguesObjets, OkInModifyModeTakesOneSnapshot)
{
    auto* z = new TZoneTexte(0);
    z->Line = {QStringLiteral("zone")};
    sch.ListZt.Add(z);
    TModeleDlgZoneTexte m(*z, aModifier);
    TDlg131 d(m, Sauver(), nullptr, Dialogues());
    d.Memo->setPlainText(QStringLiteral("un\ndeux"));
    d.accept();
    EXPECT_EQ(z->Line, (QStringList{QStringLiteral("un"), QStringLiteral("deux")}));
    EXPECT_EQ(Etats(), QStringLiteral("Modifier une zone de texte"));
    EXPECT_EQ(marques, 1);
}

} // namespace

// The image dialog opened on a large SVG picture shows its preview from the
// worker's parse: a picture within the bounds of one picture is shown, one
// past them (a million circles) has no preview and is never parsed whole.
// A tall SVG picture larger than the preview is reduced with its proportions,
// never squeezed into the panel's shape.
TEST_F(DialoguesObjets, ImageTallSvgPreviewKeepsItsProportions)
{
    const QString image = dir.Chemin(QStringLiteral("haut.svg"));
    EcrireOctets(image, "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='1000' "
                        "viewBox='0 0 100 1000'><rect width='100' height='1000' fill='red'/></svg>");
    TLogoQV lo(QStringLiteral("0·0·1000·10000·%1·0·100·0·0·").arg(image));
    ASSERT_TRUE(lo.FichierValide);
    TModeleDlgImage m(sch, lo, aModifier);
    TDlg129 d(m, Sauver(), nullptr, Dialogues());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QSize apercu = d.ImAp->pixmap().size();
    ASSERT_GT(apercu.height(), 0);
    EXPECT_LE(apercu.height(), d.ImAp->height());
    // One to ten, within a pixel.
    EXPECT_NEAR(apercu.width() * 10, apercu.height(), 10) << apercu.width() << " x " << apercu.height();
    d.reject();
}

TEST_F(DialoguesObjets, ImageSvgPreviewStaysWithinTheBoundsOfOnePicture)
{
    const auto cercles = [](int n) {
        QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
                         "<rect width=\"100\" height=\"100\" fill=\"#0000ff\"/>";
        svg.reserve(qsizetype(n) * 48 + 200);
        for (int i = 0; i < n; ++i)
            svg += "<circle cx=\"" + QByteArray::number(i % 100) + "\" cy=\"" + QByteArray::number(i / 10000) +
                   "\" r=\"0.4\" fill=\"#0000ff\"/>\n";
        return svg + "</svg>";
    };
    const struct {
        const char* nom;
        int cercles;
        bool apercu;
    } cas[] = {{"dans_les_bornes", 20000, true}, {"au_dela", 1000000, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString image = dir.Chemin(QString::fromLatin1(c.nom) + QStringLiteral(".svg"));
        QFile f(image);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cercles(c.cercles));
        f.close();
        TLogoQV lo(QStringLiteral("0·0·10000·10000·%1·0·1·0·0·").arg(image));
        ASSERT_TRUE(lo.FichierValide);
        ASSERT_TRUE(lo.Gra && lo.Gra->AnalyseSvg) << "lue d'un coup";
        TModeleDlgImage m(sch, lo, aModifier);
        TDlg129 d(m, Sauver(), nullptr, Dialogues());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        const QImage apercu = d.ImAp->pixmap().toImage();
        int bleus = 0;
        for (int y = 0; y < apercu.height(); ++y)
            for (int x = 0; x < apercu.width(); ++x)
                bleus += qBlue(apercu.pixel(x, y)) > 200 && qRed(apercu.pixel(x, y)) < 50 && qAlpha(apercu.pixel(x, y)) > 200;
        EXPECT_EQ(bleus > 100, c.apercu) << bleus;
        d.reject();
    }
}
