/*
 * Print dialog for a schema: the user picks sheets, scale, colour mode and object filters, sees
 * the current sheet drawn, then prints, previews, exports PDF or saves the view as PNG. The
 * widgets only hold the choices; Actualiser copies them into m_modele, which computes the page,
 * draws it and prints. While the code itself changes widgets it raises m_interne, so the handlers
 * that would recompute or read the folio bar back skip those changes. Restaurer loads the dialog
 * state, the sheet set and the PDF settings from one ini file, and the destructor writes them
 * back. The page-setup and options buttons stay disabled until SetSauver and SetOptions give them
 * work.
 */
#include "gui/docwindow/printdialog.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/platform/canvas.h"
#include "core/platform/messages.h"
#include "core/platform/process.h"
#include "core/platform/textfile.h"
#include "gui/controls/attente.h"
#include "gui/controls/barrefolio.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/labelabrege.h"
#include "gui/controls/pagecontrol.h"
#include "gui/controls/saisienombre.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/sheets/pagesetupdialog.h"
#include "gui/dialogs/sheets/sheetselectiondialog.h"
#include "gui/docwindow/printpreviewdialog.h"
#include "gui/docwindow/dlgproprietespdf.h"
#include "gui/docwindow/imprimante.h"
#include "gui/platform/dialoguesauver.h"
#include "gui/shell/dlgenvoimail.h"
#include "gui/platform/textesimple.h"

#include <QCheckBox>
#include <QDateTime>

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

namespace {

// The ini section holding the PDF settings, in the same file as the dialog's own state.
const QString SectionPDF = QStringLiteral("WP-PDF");
// The pages of the options dialog that "Couleur..." and "Avancé..." open.
constexpr int PageOptionsCouleurs = 3;
// Passed as the page number to the callback given by SetOptions.
constexpr int PageOptionsImpression = 8;

// The default file chooser. ChoisirFichierImpression points to it and, being a plain variable, can
// be given another function.
QString ChoisirFichierParDialogue(QWidget* AParent, const QString& ATitre, const QString& APropose,
                                  const QString& AFiltre)
{
    return DemanderFichierSauver(AParent, ATitre, APropose, AFiltre);
}

// The filters' check boxes: object name and caption, in the order of TFiltresImpression.
struct TCaseFiltre {
    const char* Nom;
    const char* Legende;
    // The filter field this box sets, written through this member pointer in Actualiser.
    bool TFiltresImpression::*Champ;
};
// The row index is also the index in CB. Construire creates CB[i] from row i, and Actualiser
// writes row i's field from CB[i], so boxes and fields pair up by position.
const std::array<TCaseFiltre, 15> CasesFiltres{{
    {"CB_Sym", "Symbole", &TFiltresImpression::Sym},
    {"CB_Fil", "Câble, conducteur", &TFiltresImpression::Fil},
    {"CB_Tex", "Texte, zone de texte", &TFiltresImpression::Tex},
    {"CB_Dst", "Ligne, rectangle, cercle", &TFiltresImpression::Dst},
    {"CB_Fct", "Bloc fonctionnel", &TFiltresImpression::Fct},
    {"CB_FlV", "Tension", &TFiltresImpression::FlV},
    {"CB_FlI", "Courant", &TFiltresImpression::FlI},
    {"CB_Car", "Extrémité carrée des broches", &TFiltresImpression::Car},
    {"CB_Rep", "Cadre repère", &TFiltresImpression::Rep},
    {"CB_Crt", "Cartouche", &TFiltresImpression::Crt},
    {"CB_Log", "Image", &TFiltresImpression::Log},
    {"CB_Jon", "Jonction", &TFiltresImpression::Jon},
    {"CB_Lab", "Label", &TFiltresImpression::Lab},
    {"CB_EnC", "Entrées de câble", &TFiltresImpression::EnC},
    {"CB_Dcb", "Courbe de Bézier", &TFiltresImpression::Dcb},
}};

// Names a widget and returns it, so creating and naming fit in one expression.
template <typename W>
W* Nomme(W* w, const char* nom)
{
    w->setObjectName(QString::fromUtf8(nom));
    return w;
}

} // namespace

// BtnPDFClick and SauverVue ask for their file name through this variable.
TChoisirFichier ChoisirFichierImpression = ChoisirFichierParDialogue;

// A single file is sent on its own. Several are sent together, with AChoisi, the name the user
// chose, passed along.
TEnvoyerPDF EnvoyerPDFParMail = [](QWidget* AOwner, const QStringList& AFichiers, const QString& AChoisi,
                                   const QString& ATexte) {
    if (AFichiers.size() == 1)
        EnvoyerFichierParMail(AOwner, AFichiers.first(), ATexte);
    else
        EnvoyerFichiersParMail(AOwner, AChoisi, ATexte, AFichiers);
};

TVuePageWidget::TVuePageWidget(QWidget* AParent) : QWidget(AParent)
{
    setMinimumSize(200, 200);
}

QImage TVuePageWidget::Image() const
{
    // The image is at least 1×1, so a view not yet laid out still gives a valid image. It starts
    // white, and Dessiner draws on it only when set.
    QImage image(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (Dessiner) {
        Canvas cv(&image);
        Dessiner(cv, image.size());
    }
    return image;
}

void TVuePageWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Each paint renders a fresh image at the widget's size, the same rendering SauverVue writes
    // to a file.
    p.drawImage(0, 0, Image());
}

void TVuePageWidget::mousePressEvent(QMouseEvent* AEvent)
{
    // Construire sets this so a left click opens the preview and a right click saves the view. The
    // position is passed but not used there.
    if (OnClic)
        OnClic(AEvent->button(), AEvent->globalPosition().toPoint());
}

TDlg114::TDlg114(TSchema& ASch, bool ANewFile, QWidget* AParent, TImprimanteSysteme* AImprimante,
                 TSortiePDF* ASortiePDF)
    : QDialog(AParent), m_modele(ASch, ANewFile, AImprimante ? *AImprimante : ImprimanteSysteme())
{
    setObjectName(QStringLiteral("Dlg114"));
    setWindowTitle(QStringLiteral("Imprimer"));
    // An output given by the caller is used but not owned. Otherwise the dialog makes its own and
    // keeps it in m_sortiePropre for its lifetime.
    if (ASortiePDF) {
        m_sortie = ASortiePDF;
    } else {
        m_sortiePropre = CreerSortiePDFQt();
        m_sortie = m_sortiePropre.get();
    }
    // Restaurer must come after Construire: it fills widgets that must already exist.
    Construire();
    resize(1000, 620);
    Restaurer();
}

TDlg114::~TDlg114()
{
    // The same ini file (index 4) that Restaurer reads. The dialog state, the sheet set and the
    // PDF settings are all written there.
    const QString fichier = CheminFichierIni(4);
    SauverDialogue(this, fichier, false);
    SauverTexteDialogue(this, fichier, QStringLiteral("setfolio"), EcrireSetFolio(m_modele.SetFolio));
    EcrireIniPDF(fichier, SectionPDF, m_pdf);
    // The passwords are handed to RetenirMotsDePassePDF, the counterpart of RappelerMotsDePassePDF
    // in Restaurer.
    RetenirMotsDePassePDF(m_pdf);
}

void TDlg114::Construire()
{
    auto* principal = new QHBoxLayout(this);
    Arbre = Nomme(new QTreeWidget(this), "TreeView");
    Arbre->setMaximumWidth(130);
    principal->addWidget(Arbre, 0);
    Pages = Nomme(new TJppPageControl(this), "PageControl");
    principal->addWidget(Pages, 0);

    // "Feuille".
    auto* feuille = new QWidget;
    auto* lf = new QVBoxLayout(feuille);
    RB100 = Nomme(new QRadioButton(QStringLiteral("La feuille actuellement visible")), "RB100");
    Label100 = Nomme(new TLabelAbrege, "Label100");
    RB110 = Nomme(new QRadioButton(QStringLiteral("Toutes les feuilles")), "RB110");
    RB120 = Nomme(new QRadioButton(QStringLiteral("Certaines feuilles")), "RB120");
    Label120 = Nomme(new TLabelAbrege, "Label120");
    BtnSelFolio = Nomme(new QPushButton(QStringLiteral("Sélectionner")), "BtnSelFolio");
    BF1 = Nomme(new TBarreFolio, "BF1");
    BF1->setMinimumHeight(40);
    RB100->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{RB100, Label100, RB110, RB120, Label120, BtnSelFolio, BF1})
        lf->addWidget(w);
    RB4 = Nomme(new QRadioButton(QStringLiteral("Respecter la mise en page définie")), "RB4");
    RB5 = Nomme(new QRadioButton(QStringLiteral("Adapter l'échelle à l'imprimante")), "RB5");
    RB4->setChecked(true);
    auto* echelle = new QGroupBox(QStringLiteral("Echelle"));
    auto* le = new QVBoxLayout(echelle);
    le->addWidget(RB4);
    le->addWidget(RB5);
    lf->addWidget(echelle);
    SNNbCopie = Nomme(new TSaisieNombre, "SNNbCopie");
    SNNbCopie->SetTexte1(QStringLiteral("Nombre de copie"));
    SNNbCopie->SetAfficherT1(true);
    SNNbCopie->SetAfficherT2(false);
    SNNbCopie->SetMin(1);
    SNNbCopie->SetMax(100);
    SNNbCopie->SetValeurI(1);
    SNNbCopie->SetValeurParDefaut({1, true});
    lf->addWidget(SNNbCopie);
    lf->addStretch(1);
    Pages->addTab(feuille, QStringLiteral("Feuille"));

    // "Configuration".
    auto* config = new QWidget;
    auto* lc = new QVBoxLayout(config);
    auto* couleur = new QGroupBox(QStringLiteral("Couleur"));
    auto* lcc = new QVBoxLayout(couleur);
    RB6a = Nomme(new QRadioButton(QStringLiteral("Noir et blanc")), "RB6a");
    RB6b = Nomme(new QRadioButton(QStringLiteral("Niveau de gris")), "RB6b");
    RB7 = Nomme(new QRadioButton(QStringLiteral("Couleurs actuelles")), "RB7");
    RB6b->setChecked(true);
    for (QRadioButton* r : {RB6a, RB6b, RB7})
        lcc->addWidget(r);
    lc->addWidget(couleur);
    // The printer's name as the system gives it, a file's path for a
    // printer to file: the dialog keeps its width whatever it is.
    Label5 = Nomme(new TLabelAbrege, "Label5");
    lc->addWidget(Label5);
    Btn4 = Nomme(new QPushButton(QStringLiteral("Configurer")), "Btn4");
    BitBtn4 = Nomme(new QPushButton(QStringLiteral("Informations")), "BitBtn4");
    Btn2 = Nomme(new QPushButton(QStringLiteral("Mise en page...")), "Btn2");
    Btn3 = Nomme(new QPushButton(QStringLiteral("Couleur...")), "Btn3");
    Button8 = Nomme(new QPushButton(QStringLiteral("Avancé...")), "Button8");
    // Enabled once the document window lends their work.
    for (QPushButton* b : {Btn2, Btn3, Button8})
        b->setEnabled(false);
    for (QPushButton* b : {Btn4, BitBtn4, Btn2, Btn3, Button8})
        lc->addWidget(b);
    lc->addStretch(1);
    Pages->addTab(config, QStringLiteral("Configuration"));

    // "Sélection".
    auto* selection = new QWidget;
    auto* ls = new QGridLayout(selection);
    // Fifteen boxes in a grid of eight rows: i = 0..7 go in column 0 and i = 8..14 in column 1.
    // Row 8 is left free for the Tous/Aucun buttons.
    for (size_t i = 0; i < CasesFiltres.size(); ++i) {
        CB[i] = Nomme(new QCheckBox(QString::fromUtf8(CasesFiltres[i].Legende)), CasesFiltres[i].Nom);
        CB[i]->setChecked(true);
        ls->addWidget(CB[i], static_cast<int>(i % 8), static_cast<int>(i / 8));
    }
    BitBtn6 = Nomme(new QPushButton(QStringLiteral("Tous")), "BitBtn6");
    BitBtn5 = Nomme(new QPushButton(QStringLiteral("Aucun")), "BitBtn5");
    ls->addWidget(BitBtn6, 8, 0);
    ls->addWidget(BitBtn5, 8, 1);
    Pages->addTab(selection, QStringLiteral("Sélection"));

    // "PDF".
    auto* pdf = new QWidget;
    auto* lp = new QVBoxLayout(pdf);
    RBPDF1 = Nomme(new QRadioButton(QStringLiteral("Un unique fichier PDF")), "RBPDF1");
    RBPDF2 = Nomme(new QRadioButton(QStringLiteral("Un fichier PDF par feuille")), "RBPDF2");
    RBPDF1->setChecked(true);
    CB13 = Nomme(new QCheckBox(QStringLiteral("Ouvrir le PDF généré")), "CB13");
    CB12 = Nomme(new QCheckBox(QStringLiteral("Envoyer le PDF généré par mail")), "CB12");
    CB16a = Nomme(new QCheckBox(QStringLiteral("Titre = Nom du fichier")), "CB16a");
    CB16b = Nomme(new QCheckBox(QStringLiteral("Actualiser la date")), "CB16b");
    // Files are dated the day they are written unless the user unticks it.
    CB16b->setChecked(true);
    BtnPDF2 = Nomme(new QPushButton(QStringLiteral("Modifier...")), "BtnPDF2");
    BitBtn1 = Nomme(new QPushButton(QStringLiteral("...")), "BitBtn1");
    BitBtn1->setToolTip(QStringLiteral("Options PDF avancées"));
    BtnPDF = Nomme(new QPushButton(QStringLiteral("Génerer")), "BtnPDF");
    for (QWidget* w : std::initializer_list<QWidget*>{RBPDF1, RBPDF2, CB13, CB12, CB16a, CB16b, BtnPDF2, BitBtn1, BtnPDF})
        lp->addWidget(w);
    lp->addStretch(1);
    Pages->addTab(pdf, QStringLiteral("PDF"));
    Pages->AvecTreeView(Arbre);

    // The page view.
    auto* droite = new QVBoxLayout;
    principal->addLayout(droite, 1);
    auto* ligne = new QHBoxLayout;
    SB1 = Nomme(new QToolButton, "SB1");
    SB1->setText(QStringLiteral("<"));
    SB1->setToolTip(QStringLiteral("Feuille précédente"));
    SB2 = Nomme(new QToolButton, "SB2");
    SB2->setText(QStringLiteral(">"));
    SB2->setToolTip(QStringLiteral("Feuille suivante"));
    Label6 = Nomme(new TLibelle, "Label6");
    LAv = Nomme(new TLabelAbrege, "LAv");
    LAv->setStyleSheet(QStringLiteral("color: red"));
    ligne->addWidget(SB1);
    ligne->addWidget(Label6);
    ligne->addWidget(SB2);
    ligne->addStretch(1);
    ligne->addWidget(LAv);
    droite->addLayout(ligne);
    Vue = Nomme(new TVuePageWidget, "Vue");
    Vue->setMinimumSize(360, 300);
    // Drawn in colour (ANiveauGris false) at the view's current size.
    Vue->Dessiner = [this](Canvas& cv, QSize s) { DessinerSurScrollBoxPaint(cv, s, false); };
    Vue->OnClic = [this](Qt::MouseButton b, QPoint) {
        if (b == Qt::LeftButton)
            Apercu();
        else if (b == Qt::RightButton)
            SauverVue();
    };
    droite->addWidget(Vue, 1);
    auto* boutons = new QHBoxLayout;
    SpeedButton1 = Nomme(new QPushButton(QStringLiteral("Aperçu")), "SpeedButton1");
    BtnPrint = Nomme(new QPushButton(QStringLiteral("Imprimer")), "BtnPrint");
    BitBtn3 = Nomme(new QPushButton(QStringLiteral("Aide")), "BitBtn3");
    auto* fermer = Nomme(new QPushButton(QStringLiteral("Fermer")), "BtnFermer");
    for (QPushButton* b : {SpeedButton1, BtnPrint, BitBtn3, fermer})
        boutons->addWidget(b);
    droite->addLayout(boutons);

    // Handler for widgets that only need a recompute. It is skipped while m_interne marks a change
    // made by the code.
    const auto actualiser = [this] {
        if (!m_interne)
            Actualiser();
    };
    connect(RB100, &QRadioButton::clicked, this, [this] { ChoixFeuilles(cfVisible); });
    connect(RB110, &QRadioButton::clicked, this, [this] { ChoixFeuilles(cfToutes); });
    connect(RB120, &QRadioButton::clicked, this, [this] { ChoixFeuilles(cfCertaines); });
    connect(BtnSelFolio, &QPushButton::clicked, this, [this] { Selectionner(); });
    BF1->OnChange = [this] {
        // The bar also reports the sets the choice buttons give it: only a
        // pick of the user's own on the bar is a choice to read back.
        if (m_interne)
            return;
        // The bar has ticked the button its set stands for: the visible
        // sheet alone, every sheet, or a selection.
        const TChoixFeuilles choix = RB100->isChecked() ? cfVisible : RB110->isChecked() ? cfToutes : cfCertaines;
        m_modele.ChoixFeuilles = choix;
        m_modele.PrendreSelection(BF1->SetFolio());
        // The arrows step through sheets only when more than the visible sheet is chosen.
        SB1->setEnabled(choix != cfVisible);
        SB2->setEnabled(choix != cfVisible);
        Actualiser();
    };
    for (QRadioButton* r : {RB4, RB5, RB6a, RB6b, RB7})
        connect(r, &QRadioButton::toggled, this, actualiser);
    for (QCheckBox* c : CB)
        connect(c, &QCheckBox::toggled, this, actualiser);
    // Sets every box with m_interne raised, so the fifteen toggled signals do not each recompute.
    // A single Actualiser follows.
    const auto cocher = [this](bool c) {
        m_interne = true;
        for (QCheckBox* b : CB)
            b->setChecked(c);
        m_interne = false;
        Actualiser();
    };
    connect(BitBtn6, &QPushButton::clicked, this, [cocher] { cocher(true); });
    connect(BitBtn5, &QPushButton::clicked, this, [cocher] { cocher(false); });
    connect(SB1, &QToolButton::clicked, this, [this] { SetFolioActif(false); });
    connect(SB2, &QToolButton::clicked, this, [this] { SetFolioActif(true); });
    // Configuring the printer silently switches to fitting the scale. The Actualiser after the
    // dialog then reads that choice.
    connect(Btn4, &QPushButton::clicked, this, [this] {
        m_interne = true;
        RB5->setChecked(true);
        m_interne = false;
        ConfigurerImprimante(this, m_modele.Imprimante);
        Actualiser();
    });
    connect(Btn2, &QPushButton::clicked, this, [this] { MiseEnPage(); });
    connect(Btn3, &QPushButton::clicked, this, [this] { Options(PageOptionsCouleurs); });
    connect(Button8, &QPushButton::clicked, this, [this] { Options(PageOptionsImpression); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        QString s;
        TexteInfoImprimante(s, m_modele.Imprimante.Info());
        AfficherMessage(s, mtInformation, mbOK);
    });
    connect(BitBtn3, &QPushButton::clicked, this, [] { AfficherAide(1, QStringLiteral("Dlg114_Imprimer")); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Apercu(); });
    connect(BtnPrint, &QPushButton::clicked, this, [this] { BtnPrintClick(); });
    connect(BtnPDF, &QPushButton::clicked, this, [this] { BtnPDFClick(); });
    // Both buttons open the PDF properties on page 0 and edit m_pdf in place.
    connect(BtnPDF2, &QPushButton::clicked, this, [this] { TWPPDFProperties(&m_pdf).Execute(0, this); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { TWPPDFProperties(&m_pdf).Execute(0, this); });
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
}

void TDlg114::Restaurer()
{
    const QString fichier = CheminFichierIni(4);
    // m_interne stays raised while widgets are loaded, so restored values trigger no recompute.
    // The first recompute comes from ChoixFeuilles at the end.
    m_interne = true;
    ChargerDialogue(this, fichier, false);
    const TInfoImprimante info = m_modele.Imprimante.Info();
    if (!info.Presente) {
        // Nothing to fit to: a fit restored from an earlier session falls back.
        RB4->setChecked(true);
        // Without a printer, fit and print are disabled. Actualiser also ignores RB5 while it is
        // disabled.
        RB5->setEnabled(false);
        BtnPrint->setEnabled(false);
    }
    const int n = m_modele.NbFolio();
    RB110->setText(QStringLiteral("Toutes les feuilles ( ") + QString::number(n) + QStringLiteral(" )"));
    // With one sheet or none, the multi-sheet choices are disabled, and a restored choice of them
    // falls back to the visible sheet.
    for (QWidget* w : std::initializer_list<QWidget*>{RB110, RB120, BtnSelFolio, Label120})
        w->setEnabled(n > 1);
    if (n <= 1 && !RB100->isChecked())
        RB100->setChecked(true);
    Label100->setText(QStringLiteral("( ") + m_modele.Sch.TexteFolioVisible(0) + QStringLiteral(" )"));
    TSetFolio set;
    // The saved sheet set is checked against the schema's sheets. If nothing is left, it becomes
    // the visible sheet alone, so the dialog never opens with an empty set.
    LireSetFolioDefaut(objectName(), fichier, m_modele.FolioVisible(), set);
    m_modele.Sch.ListFo.VerifierSetFolio(set);
    if (IsSetFolioVide(set))
        InitSetFolioUn(m_modele.FolioVisible(), set);
    m_modele.SetFolio = set;
    BF1->SetNbFolio(n);
    // Gives the bar the choice widgets, so it can tick the radio button that matches the set it
    // holds.
    TControleParent controles;
    controles.FolioVisible = m_modele.FolioVisible();
    controles.RB100 = RB100;
    controles.Label100 = Label100;
    controles.RB110 = RB110;
    controles.RB120 = RB120;
    controles.Label120 = Label120;
    controles.BtnSelFolio = BtnSelFolio;
    BF1->SetControleParent(controles);
    m_interne = false;

    LireIniPDF(fichier, SectionPDF, m_pdf);
    RappelerMotsDePassePDF(m_pdf);
    // The PDF settings are prepared from the schema's file name each time the dialog opens.
    PreparerParametresPDF(m_pdf, m_modele.Sch.FileName);
    // The date is refreshed on opening when "Actualiser la date" is ticked. BtnPDFClick refreshes
    // it again just before writing.
    if (CB16b->isChecked())
        m_pdf.Date = QDateTime::currentDateTime();

    // Applies the restored radio choice through ChoixFeuilles, which fills the bar and makes the
    // first call to Actualiser.
    ChoixFeuilles(RB110->isChecked() ? cfToutes : RB120->isChecked() ? cfCertaines : cfVisible);
}

void TDlg114::SetSauver(TSauverEtape ASauver)
{
    m_sauver = std::move(ASauver);
    // The button follows whether a save step was given, so passing an empty function disables it
    // again.
    Btn2->setEnabled(static_cast<bool>(m_sauver));
}

void TDlg114::SetOptions(std::function<bool(int)> AOptions)
{
    m_options = std::move(AOptions);
    // Both option buttons depend on the same callback.
    Btn3->setEnabled(static_cast<bool>(m_options));
    Button8->setEnabled(static_cast<bool>(m_options));
}

void TDlg114::MiseEnPage()
{
    if (!m_sauver)
        return;
    // Only an accepted page setup marks PageModifiee and redraws the view.
    TDlg104 dlg(m_modele.Sch, m_sauver, this, m_modele.Imprimante.Info());
    if (ExecuterDialogue(dlg) != QDialog::Accepted)
        return;
    PageModifiee = true;
    Actualiser();
}

void TDlg114::Options(int APage)
{
    // Redraws only when the callback reports that the options page changed something.
    if (m_options && m_options(APage))
        Actualiser();
}

void TDlg114::ChoixFeuilles(TChoixFeuilles AChoix)
{
    // The model fills SetFolio for the choice. The bar then shows that set with m_interne raised,
    // so its OnChange does not read it back as a user pick. Only then does the bar tick the
    // matching radio button.
    m_modele.ChoisirFeuilles(AChoix);
    SB1->setEnabled(AChoix != cfVisible);
    SB2->setEnabled(AChoix != cfVisible);
    m_interne = true;
    BF1->ModifierSetFolio(m_modele.SetFolio);
    m_interne = false;
    BF1->SetControleParent_ClickSurRadioButton();
    Actualiser();
}

void TDlg114::Selectionner()
{
    // RB120 is ticked silently first, so the choice becomes "Certaines" even if the user cancels.
    // On cancel, ChoixFeuilles still runs, keeping the previous set.
    m_interne = true;
    RB120->setChecked(true);
    m_interne = false;
    TDlg115 dlg(m_modele.Sch, this);
    dlg.SetFolio = m_modele.SetFolio;
    if (ExecuterDialogue(dlg) == QDialog::Accepted)
        m_modele.PrendreSelection(dlg.SetFolio);
    ChoixFeuilles(cfCertaines);
}

void TDlg114::Actualiser()
{
    TModeleImpression& m = m_modele;
    // Fit applies only when RB5 is both ticked and enabled. Without a printer, a ticked RB5 still
    // gives the defined layout.
    m.Adapter = RB5->isChecked() && RB5->isEnabled();
    m.ModeCouleurChoisi = ModeCouleurSelonChoix(RB6a->isChecked(), RB6b->isChecked(), RB7->isChecked());
    m.NbCopie = SNNbCopie->ValeurI();
    // Through the member pointers, each filter field is set from the box at the same index.
    for (size_t i = 0; i < CasesFiltres.size(); ++i)
        m.Filtres.*(CasesFiltres[i].Champ) = CB[i]->isChecked();
    // Through the bar, which shows its notice instead while the set is empty.
    BF1->SetTexteLabel120(QStringLiteral("( ") + DecrireSetFolio(m.SetFolio, 0, m.NbFolio()) + QStringLiteral(" )"));
    // AfficherNomImprimante reports whether a printer is there. The window title is then built
    // from the text it put in Label5.
    const bool imprimante = AfficherNomImprimante(Label5, m.Imprimante.Info());
    setWindowTitle(QStringLiteral("Imprimer le schéma ") + Label5->text());
    // FolioActif counts from 0 and is shown from 1, so index 0 reads "Feuille 1".
    Label6->setText(QStringLiteral("Feuille ") + QString::number(m.FolioActif + 1));
    // The warning follows the page view; without a printer the label tells it.
    const TVuePage v = m.CalculerVuePage(Vue->size(), false);
    // An empty text hides the warning label entirely.
    const QString avertissement = imprimante ? v.Avertissement.Texte() : Label5->text();
    LAv->setText(avertissement);
    LAv->setVisible(!avertissement.isEmpty());
    Vue->update();
}

void TDlg114::DessinerSurScrollBoxPaint(Canvas& ACanvas, QSize ATaille, bool ANiveauGris)
{
    m_modele.DessinerVuePage(ACanvas, ATaille, ANiveauGris);
}

void TDlg114::SetFolioActif(bool ASuivant)
{
    m_modele.SetFolioActif(ASuivant);
    Actualiser();
}

void TDlg114::BtnPrintClick()
{
    // A wait form already showing means a job is running, so a second start is ignored.
    if (TAttente::TravailEnCours())
        return;
    Actualiser();
    // An empty sheet set is refused with the bar's message before anything is printed.
    if (IsSetFolioVide(m_modele.SetFolio)) {
        TBarreFolio::Message_UnFolioMinimum(true, QStringLiteral("Feuille"));
        return;
    }
    // The copy count must be valid, within the 1..100 range set in Construire.
    if (!SNNbCopie->ValeurValide(true))
        return;
    // One wait form per sheet's job, shown as the job starts: a sheet
    // printed is work enough to be seen.
    std::optional<TAttente> attente;
    // The model calls these around each sheet's job, and each call replaces the previous form.
    // They capture the local attente by reference, so they are cleared right after Imprimer
    // returns.
    m_modele.MontrerAttente = [&attente](const QString& t) {
        attente.reset();
        attente.emplace(t, false, false, false);
        attente->Montrer();
    };
    m_modele.CacherAttente = [&attente] { attente.reset(); };
    m_modele.Imprimer();
    m_modele.MontrerAttente = nullptr;
    m_modele.CacherAttente = nullptr;
}

void TDlg114::BtnPDFClick()
{
    // A second export started inside the first would report the first's
    // file as failed although it is whole.
    if (TAttente::TravailEnCours())
        return;
    Actualiser();
    // Cleared first, so a cancelled or failed export leaves no earlier list of files behind.
    FichiersPDF.clear();
    if (IsSetFolioVide(m_modele.SetFolio)) {
        TBarreFolio::Message_UnFolioMinimum(true, QStringLiteral("Feuille"));
        return;
    }
    // A document never saved has a name without a folder: the file is
    // proposed where its Save As would start, not in the current folder.
    const QString propose =
        DossierDuDocument(m_modele.Sch.FileName) + QFileInfo(CheminFichierSysteme(m_pdf.FileName)).fileName();
    const QString fichier = ChoisirFichierImpression(this, QStringLiteral("Générer le PDF"), propose,
                                                     QStringLiteral("Fichier Adobe PDF (*.pdf)"));
    if (fichier.isEmpty())
        return;
    QString nom = fichier;
    // A name without a suffix gets ".pdf": "plan" becomes "plan.pdf", while "plan.v2" keeps its
    // suffix "v2" unchanged.
    if (QFileInfo(nom).suffix().isEmpty())
        nom += QStringLiteral(".pdf");
    bool sansProtection = false;
    // Cancelling the protection question stops the export before any file is written.
    if (!ConfirmerProtectionPDF(sansProtection))
        return;
    m_pdf.AutoLaunch = CB13->isChecked();
    // With "Titre = Nom du fichier" ticked, the settings are prepared again from the schema's file
    // name.
    if (CB16a->isChecked())
        PreparerParametresPDF(m_pdf, m_modele.Sch.FileName);
    if (CB16b->isChecked())
        m_pdf.Date = QDateTime::currentDateTime();
    // Written plainly, as the user was told, while the setting itself stays
    // for the next export of the run.
    const bool crypter = m_pdf.Crypter;
    if (sansProtection)
        m_pdf.Crypter = false;
    TExportPDF exportPDF(m_modele, m_pdf, *m_sortie);
    {
        // The wait form lives only for the export's block, so it is closed before the result
        // message appears.
        TAttente attente(QStringLiteral("Export PDF"));
        exportPDF.Progression = &attente;
        FichiersPDF = exportPDF.Exporter(nom, RBPDF2->isChecked());
    }
    // Restored after the export, so a one-off plain write leaves the encryption setting as the
    // user had it.
    m_pdf.Crypter = crypter;
    if (!FichiersPDF.isEmpty())
        AfficherMessage(TexteFichiersPDFEcrits(FichiersPDF), mtInformation, mbOK);
    if (m_pdf.AutoLaunch)
        for (const QString& f : FichiersPDF)
            OuvrirAvecLeBureau(QUrl::fromLocalFile(f));
    // Mailed only when at least one file was written. The text differs for one file and for one
    // file per sheet.
    if (CB12->isChecked() && !FichiersPDF.isEmpty())
        EnvoyerPDFParMail(this, FichiersPDF, nom,
                          RBPDF2->isChecked() ? QStringLiteral("Les fichiers PDF des feuilles")
                                              : QStringLiteral("Le fichier PDF de la feuille"));
}

bool TDlg114::ConfirmerProtectionPDF(bool& ASansProtection)
{
    // Returning false cancels the export. Returning true continues, with ASansProtection saying
    // whether to write unencrypted.
    ASansProtection = false;
    if (!ProtectionPDFSansMotDePasse(m_pdf))
        return true;
    const int r = AfficherMessage(
        QStringLiteral("Le fichier PDF doit être crypté, mais aucun mot de passe n'est connu: les mots de passe ne sont "
                       "gardés que jusqu'à la fermeture du programme.\r"
                       "Oui: saisir les mots de passe maintenant.\rNon: écrire le PDF sans protection."),
        mtConfirmation, mbYesNoCancel);
    // No means write unprotected, and any answer other than Yes cancels. Yes opens the PDF
    // properties on page 2 to enter the passwords.
    if (r == mrNo) {
        ASansProtection = true;
        return true;
    }
    if (r != mrYes)
        return false;
    // Cancelling the properties aborts the export. Closing them with still no password leads to a
    // warning and an unprotected write.
    if (!TWPPDFProperties(&m_pdf).Execute(2, this))
        return false;
    if (!ProtectionPDFSansMotDePasse(m_pdf))
        return true;
    ASansProtection = true;
    AfficherMessage(QStringLiteral("Aucun mot de passe n'a été saisi: le fichier PDF sera écrit sans protection."),
                    mtWarning, mbOK);
    return true;
}

void TDlg114::Apercu()
{
    Actualiser();
    TDlg134 dlg(*this, m_modele.Sch);
    // The preview shows its black-and-white notice when colours are chosen but the printer cannot
    // print them.
    dlg.ShowPanInfoNB =
        m_modele.ModeCouleurChoisi == mcCouleur && !ImprimanteCouleur(m_modele.Imprimante.Info());
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    ExecuterDialogue(dlg);
    Actualiser();
}

void TDlg114::SauverVue()
{
    // The proposed name is the document's folder plus the sheet label, for example "Feuille
    // 2.png".
    const QString fichier = ChoisirFichierImpression(this, QStringLiteral("Sauver l'image sous..."),
                                                     DossierDuDocument(m_modele.Sch.FileName) + Label6->text()
                                                         + QStringLiteral(".png"),
                                                     QStringLiteral("Image PNG (*.png)"));
    if (fichier.isEmpty())
        return;
    // The image is rendered again at the view's current size, the same as on screen. A failed
    // write is reported with the file's path.
    if (!EcrireImageAtomique(fichier, Vue->Image(), "PNG"))
        AfficherMessage(QStringLiteral("Impossible d'écrire l'image ") + fichier, mtError, mbOK);
}
