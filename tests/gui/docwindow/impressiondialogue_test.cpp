// The print dialog, the page view and the preview through their widgets,
// and the PDF and picture files they start.

#include "impressionfixture.h"

namespace {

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

// Without a printer the page view shows the sheet's own page. The dashed
// frame of the sheet's working area follows its margins: with nil margins it
// reaches the page's edges, and stays on them, nothing of it on the grey
// around the page.
TEST_F(DialogueImpression, WithoutPrinterTheSheetMarginsStayOnThePage)
{
    TFolio& f = *sch.ListFo.Folio(0);
    f.DimFormat = ftA4;
    f.AffecterDimPage({29700, 21000, 0, 0, 0, 0, poLandscape});
    f.CalculerDimTravail();
    ImprimanteFactice aucune{TInfoImprimante{}};
    SortieEnregistree sortie;
    TDlg114 dlg(sch, false, nullptr, &aucune, &sortie);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.Pages->SelectionnerTabSheet(2);
    const QImage vue = dlg.Vue->Image();
    const QRect page(QPoint(0, 0), dlg.Modele().CalculerVuePage(dlg.Vue->size(), false).Rectangle);
    ASSERT_FALSE(page.isEmpty());
    // The grey band along the page's bottom edge (the landscape page spans
    // the view's width).
    const QRect bande(0, page.bottom() + 1, page.width(), 12);
    ASSERT_TRUE(vue.rect().contains(bande));
    EXPECT_EQ(CompterDansEtHors(vue, bande, clBlack).first, 0);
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
// Two documents exported one after the other, each through its own print
// dialog as the user opens it: each PDF is titled after its own document,
// never after the one exported before, whose title the settings remember.
TEST_F(DialogueImpression, PdfsExportedInARowCarryTheirOwnTitles)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    const TempDir dir;
    const struct {
        QString document;
        QString pdf;
    } exports[] = {
        {dir.Chemin(QStringLiteral("Rachat Delmas confidentiel.qv5")), dir.Chemin(QStringLiteral("premier.pdf"))},
        {dir.Chemin(QStringLiteral("Alimentation.qv5")), dir.Chemin(QStringLiteral("second.pdf"))},
    };
    const TChoisirFichier choisirAvant = ChoisirFichierImpression;
    for (const auto& e : exports) {
        SCOPED_TRACE(e.pdf.toStdString());
        sch.FileName = e.document;
        ChoisirFichierImpression = [&e](QWidget*, const QString&, const QString&, const QString&) { return e.pdf; };
        {
            TDlg114 dlg(sch, false, nullptr, &imprimante);
            QTest::mouseClick(dlg.BtnPDF, Qt::LeftButton);
        }
        const QString info = Poppler(QStringLiteral("pdfinfo"), {e.pdf});
        const QRegularExpressionMatch titre =
            QRegularExpression(QStringLiteral("^Title: *(.*)$"), QRegularExpression::MultilineOption).match(info);
        ASSERT_TRUE(titre.hasMatch()) << info.toStdString();
        EXPECT_EQ(titre.captured(1), QFileInfo(e.document).fileName());
    }
    ChoisirFichierImpression = choisirAvant;
}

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

// Encryption survives a restart, the passwords do not: "Génerer" then asks
// for them, or says the file will not be protected, and the file written is
// what the user was told, checked by qpdf.
TEST_F(DialogueImpression, AnEncryptedPdfWithoutPasswordsIsAskedForOrSaidUnprotected)
{
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        GTEST_SKIP() << "qpdf is not installed";
    struct Cas {
        const char* nom;
        int reponse;            // to the question
        QString saisi;          // the owner's password typed in the properties, if asked
        bool fichierEcrit;
        bool crypte;
        bool avertiSansProtection;
    };
    const Cas cas[] = {
        {"passwords typed", mrYes, QStringLiteral("maitre"), true, true, false},
        {"written without protection", mrNo, QString(), true, false, false},
        {"asked, left empty", mrYes, QString(), true, false, true},
        {"given up", mrCancel, QString(), false, false, false},
    };
    const TempDir dir;
    const TChoisirFichier choisirAvant = ChoisirFichierImpression;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString pdf = dir.Chemin(QString::fromUtf8(c.nom) + QStringLiteral(".pdf"));
        ChoisirFichierImpression = [pdf](QWidget*, const QString&, const QString&, const QString&) { return pdf; };
        int proprietes = 0;
        ExecuterDialogue = [&](QDialog& d) {
            auto& f = dynamic_cast<TWPPDFPropertyForm&>(d);
            ++proprietes;
            EXPECT_EQ(f.Pages->currentWidget(), f.PageSecurite);
            f.EdMotDePasseProprietaire->setText(c.saisi);
            f.accept();
            return f.result();
        };
        messages.messages.clear();
        messages.Repondre(c.reponse);
        {
            TDlg114 dlg(sch, false, nullptr, &imprimante);
            dlg.ParametresPDF().Crypter = true;
            dlg.ParametresPDF().MotDePasseUtilisateur.clear();
            dlg.ParametresPDF().MotDePasseProprietaire.clear();
            QTest::mouseClick(dlg.BtnPDF, Qt::LeftButton);
            // The setting itself is kept for the next export.
            EXPECT_TRUE(dlg.ParametresPDF().Crypter);
        }
        ASSERT_FALSE(messages.messages.isEmpty());
        EXPECT_EQ(messages.messages[0].boutons, mbYesNoCancel);
        EXPECT_TRUE(messages.messages[0].texte.contains(QStringLiteral("aucun mot de passe n'est connu")));
        EXPECT_EQ(proprietes, c.reponse == mrYes ? 1 : 0);
        bool averti = false;
        for (const MessageEnregistre& m : messages.messages)
            averti = averti || m.texte.contains(QStringLiteral("sera écrit sans protection"));
        EXPECT_EQ(averti, c.avertiSansProtection);
        ASSERT_EQ(QFileInfo::exists(pdf), c.fichierEcrit);
        if (!c.fichierEcrit)
            continue;
        QProcess q;
        q.start(QStringLiteral("qpdf"), {QStringLiteral("--is-encrypted"), pdf});
        ASSERT_TRUE(q.waitForFinished(30000));
        EXPECT_EQ(q.exitCode(), c.crypte ? 0 : 2);
        if (c.crypte) {
            QProcess e;
            e.start(QStringLiteral("qpdf"),
                    {QStringLiteral("--show-encryption"), QStringLiteral("--password=") + c.saisi, pdf});
            ASSERT_TRUE(e.waitForFinished(30000));
            EXPECT_TRUE(QString::fromUtf8(e.readAllStandardOutput()).contains(QStringLiteral("extract for any purpose: not allowed")))
                << e.readAllStandardOutput().toStdString();
        }
    }
    ChoisirFichierImpression = choisirAvant;
    // What was typed is kept for the run only, not for the next test.
    TParametresPDF p;
    RetenirMotsDePassePDF(p);
}

} // namespace
