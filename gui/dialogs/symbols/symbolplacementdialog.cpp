/*
 * Browses the symbol library folders, reads the chosen file into the model, keeps the form's
 * display, mirror, pin-length and gate controls in step with it, and draws a preview; OK, a double
 * click or a drag hands the symbol on. The constructor builds and wires the controls, restores
 * saved state and opens the remembered folder and row; the destructor saves them back. A read goes
 * through ChoisirFichierFLB or LireResultat into LireSymbole, which enables OK. DessinerApercu and
 * most click handlers do nothing until then, so BtnOK's enabled state means "a symbol is shown".
 */
#include "gui/dialogs/symbols/symbolplacementdialog.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/options.h"
#include "core/foundation/textsfilenames.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/platform/messages.h"
#include "core/render/dessinsymbole.h"
#include "core/render/etatdessin.h"
#include "gui/controls/apercubibliotheque.h"
#include "gui/controls/formkit.h"
#include "gui/controls/labelabrege.h"
#include "gui/controls/navigateurbibliotheque.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/fenetredocument.h"
#include "gui/docwindow/tools/outilsymbole.h"
#include "gui/platform/textesimple.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

// The destructor clears this only while it still points to the instance being destroyed.
TDlg100* Dlg100 = nullptr;

namespace {

// Renders the cursor resource onto a transparent 32×32 pixmap; an unreadable resource gives a
// fully transparent pixmap, and the drag still runs with it.
QPixmap CurseurSymbole()
{
    QSvgRenderer rendu(QStringLiteral(":/curseurs/SYMBOLE.svg"));
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    if (rendu.isValid()) {
        QPainter painter(&p);
        rendu.render(&painter);
    }
    return p;
}

} // namespace

TDlg100::TDlg100(QWidget* AParent, const QString& AFichierDialogues)
    : TDialogueSymboles(AParent, AFichierDialogues, QStringLiteral("Dlg100"), QStringLiteral("Placer un symbole"), false)
{
    // Staying on top and non-modal keeps the form usable while the sheet behind it is worked on.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(false);
    CreerControles();
    Connecter();
    ChargerEtat();
    // The folder index must be known before RemplirLBDir, which lists the sub-folders of
    // DossierActuel.
    m_modele.IndexDossierActuel = TNavigateurBibliotheque::DossierGarde(this, FichierDialogues());
    Navigateur->CocherDossier(m_modele.IndexDossierActuel);
    RemplirLBDir();
    Navigateur->ChoisirLigneGardee(this, FichierDialogues());
    // Set to -1 again so that OuvrirSousDossier cannot skip the restored row as the one already
    // open.
    m_modele.Old_Index_LBDir = -1;
    OuvrirSousDossier(Navigateur->LBDir->currentRow());
    // These defaults are assigned after OuvrirSousDossier, so a first file may already have been
    // read and previewed before they are set.
    m_modele.TailleNormale = true;
    m_modele.OldFile.clear();
    m_modele.ModeGrille = mPoint;
    m_modele.DimGrille = 400;
    m_modele.Zoom = 0.75;
    m_modele.Option.PlacerSymbole = true;
    m_modele.Option.UseD2D3 = true;
    TitreOnglet();
}

// State and the browser's folder and row are written out before the global pointer is dropped.
TDlg100::~TDlg100()
{
    SauverEtat();
    Navigateur->Garder(this, FichierDialogues(), m_modele.IndexDossierActuel);
    if (Dlg100 == this)
        Dlg100 = nullptr;
}

void TDlg100::CreerControles()
{
    // "Symbole": the folders, sub-folders and files, the size.
    const TVolet volet = CreerVolet(440, QStringLiteral("Symbole"), Panel3);
    Navigateur->LBDir->setMouseTracking(true);
    Navigateur->FLB->setMouseTracking(true);
    // A symbol name of any length: shortened to the panel's width, whole in
    // its tip.
    LabFLB = Nommer(new TLabelAbrege(volet.Page), QStringLiteral("LabFLB"));
    volet.Onglet->addWidget(LabFLB);
    auto* tailles = new QHBoxLayout;
    CreerBoutonsTaille(volet.Page, QStringLiteral("RB"), RB1, RB2, RB3);
    for (QRadioButton* r : {RB1, RB2, RB3})
        tailles->addWidget(r);
    volet.Onglet->addLayout(tailles);

    // "Aff.": mirrors, visible fields and pin texts, pin lengths.
    auto* ongletAff = new QWidget;
    auto* ga = new QVBoxLayout(ongletAff);
    CBmH = CaseNommee(ongletAff, QStringLiteral("CBmH"), QStringLiteral("Miroir horizontal"));
    CBmV = CaseNommee(ongletAff, QStringLiteral("CBmV"), QStringLiteral("Miroir vertical"));
    LabelMiroir = new TLibelle(QStringLiteral("Effet Miroir"), ongletAff);
    LabelMiroir->setObjectName(QStringLiteral("LabelMiroir"));
    LabelMiroir->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    LabelMiroir->hide();
    CB2 = CaseNommee(ongletAff, QStringLiteral("CB2"), QStringLiteral("Le nom"));
    CB3 = CaseNommee(ongletAff, QStringLiteral("CB3"), QStringLiteral("La valeur"));
    CB4 = CaseNommee(ongletAff, QStringLiteral("CB4"), QStringLiteral("L'empreinte"));
    CB5 = CaseNommee(ongletAff, QStringLiteral("CB5"), QStringLiteral("Les numéros des broches"));
    CB6 = CaseNommee(ongletAff, QStringLiteral("CB6"), QStringLiteral("Les noms des broches"));
    CB7 = CaseNommee(ongletAff, QStringLiteral("CB7"), QStringLiteral("Les broches d'alimentation"));
    for (QWidget* w : std::initializer_list<QWidget*>{CBmH, CBmV, LabelMiroir, CB2, CB3, CB4, CB5, CB6, CB7})
        ga->addWidget(w);
    auto* longueurs = new QGridLayout;
    Button2 = BoutonNomme(ongletAff, QStringLiteral("Button2"), QStringLiteral("Toutes à 0 mm"));
    Button3 = BoutonNomme(ongletAff, QStringLiteral("Button3"), QStringLiteral("Toutes à 4 mm"));
    Button4 = BoutonNomme(ongletAff, QStringLiteral("Button4"), QStringLiteral("Toutes à 8 mm"));
    Button1 = BoutonNomme(ongletAff, QStringLiteral("Button1"), QStringLiteral("Rétablir"));
    longueurs->addWidget(Button2, 0, 0);
    longueurs->addWidget(Button3, 0, 1);
    longueurs->addWidget(Button4, 1, 0);
    longueurs->addWidget(Button1, 1, 1);
    ga->addLayout(longueurs);
    ga->addStretch();
    JPP->addTab(ongletAff, QStringLiteral("Aff."));

    // "Porte": the gate in use.
    auto* ongletPorte = new QWidget;
    auto* gp = new QVBoxLayout(ongletPorte);
    CBNum = CaseNommee(ongletPorte, QStringLiteral("CBNum"),
                       QStringLiteral("Choisir automatiquement la porte utilisée"));
    Label6 = new TLibelle(QStringLiteral("Utiliser la porte:"), ongletPorte);
    Label6->setObjectName(QStringLiteral("Label6"));
    CoB1 = new QComboBox(ongletPorte);
    CoB1->setObjectName(QStringLiteral("CoB1"));
    Label16 = new TLibelle(ongletPorte);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label17 = new TLibelle(QStringLiteral("Num. Auto:NON"), ongletPorte);
    Label17->setObjectName(QStringLiteral("Label17"));
    Label17->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label17->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{CBNum, Label6, CoB1, Label16, Label17})
        gp->addWidget(w);
    gp->addStretch();
    JPP->addTab(ongletPorte, QStringLiteral("Porte"));

    // "Préférences": the preview grid and the display memory.
    auto* ongletPref = new QWidget;
    auto* gf = new QVBoxLayout(ongletPref);
    CreerBoutonsGrille(ongletPref, QStringLiteral("RB1"), RB11, RB12, RB13);
    CB10 = CaseNommee(ongletPref, QStringLiteral("CB10"), QStringLiteral("Afficher les champs dans l'apercu"));
    CB11 = CaseNommee(ongletPref, QStringLiteral("CB11"), QStringLiteral("Mémoriser les paramètres d'affichage "));
    for (QWidget* w : std::initializer_list<QWidget*>{RB11, RB12, RB13, CB10, CB11})
        gf->addWidget(w);
    gf->addStretch();
    JPP->addTab(ongletPref, QStringLiteral("Préférences"));

    // "Recherche".
    CreerPageRecherche(m_modele.Recherche);
    PageRecherche->LBC->setMouseTracking(true);
    JPP->addTab(PageRecherche, QStringLiteral("Recherche"));

    // CreerColonneApercu fills Panel1, which LireSymbole hides once a symbol has been read.
    QVBoxLayout* droite = CreerColonneApercu(volet.Haut, 1, Panel1,
                                             QStringLiteral("Choisissez un dossier puis un fichier symbole.\n"
                                                            "Double clic ou OK: placer le symbole.\n"
                                                            "Glisser le nom sur la feuille: placer une fois.\n"
                                                            "Clic dans l'aperçu: agrandir l'aperçu."));
    SBP->setMinimumSize(262, 300);
    SBP->viewport()->setMouseTracking(true);
    CreerPanSpecial(this);
    droite->addWidget(PanSpecial);

    auto* bas = new QHBoxLayout;
    BtnOK = BoutonNomme(this, QStringLiteral("BtnOK"), QStringLiteral("OK"));
    // OK stays disabled until LireSymbole has read a symbol.
    BtnOK->setEnabled(false);
    BitBtn2 = BoutonNomme(this, QStringLiteral("BitBtn2"), QStringLiteral("Fermer"));
    BitBtn3 = BoutonNomme(this, QStringLiteral("BitBtn3"), QStringLiteral("Aide"));
    Button5 = BoutonNomme(this, QStringLiteral("Button5"), QStringLiteral("Taille -"));
    BtnActu = BoutonNomme(this, QStringLiteral("BtnActu"), QStringLiteral("Rafraichir"));
    BtnActu->setToolTip(QStringLiteral("Actualiser les listes"));
    BitBtn1 = BoutonNomme(this, QStringLiteral("BitBtn1"), QStringLiteral("Modifier"));
    BitBtn1->setToolTip(QStringLiteral("Ouvrir dans Glyvorin"));
    for (QPushButton* b : {BtnOK, BitBtn2, BitBtn3, Button5, BtnActu, BitBtn1})
        bas->addWidget(b);
    volet.Principal->addLayout(bas);
    resize(740, 540);
}

void TDlg100::Connecter()
{
    // A right click on the sub-folder list cycles the folder index 1, 2, 3, 1: from 3, 3 % 3 + 1 =
    // 1; from 1, 1 % 3 + 1 = 2.
    Navigateur->LBDir->OnClicDroit = [this] {
        const int n = m_modele.IndexDossierActuel % 3 + 1;
        m_modele.IndexDossierActuel = n;
        Navigateur->CocherDossier(n);
        RemplirLBDir();
        TitreOnglet();
    };
    connect(Navigateur->FLB, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
        // OldFile is cleared before the read, as Rétablir does before reading the current file
        // again.
        m_modele.OldFile.clear();
        ChoisirFichierFLB(Navigateur->FLB->row(i));
        Valider();
    });
    connect(PageRecherche->LBC, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { LireResultat(PageRecherche->LBC->row(i)); });
    connect(PageRecherche->LBC, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
        m_modele.OldFile.clear();
        LireResultat(PageRecherche->LBC->row(i));
        Valider();
    });
    Navigateur->FLB->OnGlisser = [this](int r) { Glisser(Navigateur->FLB, r); };
    PageRecherche->LBC->OnGlisser = [this](int r) { Glisser(PageRecherche->LBC, r); };
    // All six display boxes and the gate choice go through ClicAffichage, which ignores them while
    // no symbol is shown or while Lecture is set.
    for (QCheckBox* c : {CB2, CB3, CB4, CB5, CB6, CB7})
        connect(c, &QCheckBox::clicked, this, [this] { ClicAffichage(); });
    connect(CoB1, &QComboBox::activated, this, [this] { ClicAffichage(); });
    connect(CBNum, &QCheckBox::clicked, this, [this] { ClicCBNum(); });
    // Tag 10 is the horizontal mirror and 20 the vertical; both reach the model's Miroir.
    connect(CBmH, &QCheckBox::clicked, this, [this] { ClicMiroir(CBmH, 10); });
    connect(CBmV, &QCheckBox::clicked, this, [this] { ClicMiroir(CBmV, 20); });
    // Tag 1 reads the current file again; tags 2 to 4 set every pin length through the model.
    connect(Button1, &QPushButton::clicked, this, [this] { ClicLongueur(1); });
    connect(Button2, &QPushButton::clicked, this, [this] { ClicLongueur(2); });
    connect(Button3, &QPushButton::clicked, this, [this] { ClicLongueur(3); });
    connect(Button4, &QPushButton::clicked, this, [this] { ClicLongueur(4); });
    connect(RB1, &QRadioButton::clicked, this, [this] { ClicTaille(1); });
    connect(RB2, &QRadioButton::clicked, this, [this] { ClicTaille(2); });
    connect(RB3, &QRadioButton::clicked, this, [this] { ClicTaille(3); });
    connect(CB10, &QCheckBox::clicked, this, [this] { DessinerApercu(); });
    PageRecherche->ApresRecherche = [this] {
        LabFLB->setText(QStringLiteral("[ Nombre de fichiers: ") + QString::number(m_modele.Recherche.SLC.size()) +
                        QStringLiteral(" ]"));
        LabFLB->show();
    };
    connect(BtnOK, &QPushButton::clicked, this, [this] { Valider(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { hide(); });
    connect(BitBtn3, &QPushButton::clicked, this, [] { AfficherAide(1, QStringLiteral("Dlg100_PlacerSymbole")); });
    connect(Button5, &QPushButton::clicked, this, [this] { BasculerTaille(); });
    connect(BtnActu, &QPushButton::clicked, this, [this] { Rafraichir(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Modifier(); });
    // Every paint of the preview box redraws the symbol from the model.
    SBP->OnPaint = [this](QObject*) { DessinerApercu(); };
    // The lists' viewports pass their mouse moves to eventFilter, which updates the name label
    // under the browser.
    for (QListWidget* l : std::initializer_list<QListWidget*>{Navigateur->LBDir, Navigateur->FLB, PageRecherche->LBC})
        l->viewport()->installEventFilter(this);
}

void TDlg100::ClicGrille(TModeGrille AMode)
{
    m_modele.ModeGrille = AMode;
    DessinerApercu();
}

void TDlg100::SetCaption(int AIndex)
{
    // An empty caption from the model leaves the window title unchanged.
    const QString t = m_modele.Caption(AIndex);
    if (!t.isEmpty())
        setWindowTitle(t);
}

// The tab shows the folder's display name and index: a name "resistances" in folder 2 gives
// "Resistances ( D2 )". Only a lowercase ASCII first letter is raised; when no display name is
// found the tab reads "Symbole".
void TDlg100::TitreOnglet()
{
    const QString dossier = m_modele.DossierActuel();
    QString nom;
    QString titre = QStringLiteral("Symbole");
    if (NomAfficheDossierSymbole(DossierDonneesCommun(), dossier, nom)) {
        titre = nom + QStringLiteral(" ( D%1 )").arg(m_modele.IndexDossierActuel);
        if (!titre.isEmpty() && titre[0] >= QLatin1Char('a') && titre[0] <= QLatin1Char('z'))
            titre[0] = titre[0].toUpper();
    }
    JPP->setTabText(0, titre);
}

bool TDlg100::RemplirLBDir()
{
    // The sub-folder list now belongs to another folder, so the last opened row number no longer
    // means anything.
    m_modele.Old_Index_LBDir = -1;
    if (Navigateur->ListerSousDossiersSymboles(m_modele.DossierActuel()))
        return true;
    // With no sub-folders listed, FLB's folder is forgotten.
    m_dossierFLB.clear();
    return false;
}

void TDlg100::ChoisirDossier(int N)
{
    // Folders 2 and 3 are refused while UseD2D3 is off.
    if (N > 1 && !m_modele.Option.UseD2D3)
        return;
    m_modele.IndexDossierActuel = N;
    Navigateur->CocherDossier(N);
    JPP->setCurrentIndex(0);
    // Row 0 is opened, and the tab title renewed, only when the new list has rows and none is
    // current.
    if (RemplirLBDir() && Navigateur->LBDir->currentRow() < 0) {
        Navigateur->LBDir->setCurrentRow(0);
        OuvrirSousDossier(0);
        TitreOnglet();
    }
}

void TDlg100::OuvrirSousDossier(int ARow)
{
    // Out-of-range rows, the row already open and an invalid sub-folder list are all ignored.
    if (ARow < 0 || ARow >= Navigateur->LBDir->count() || ARow == m_modele.Old_Index_LBDir ||
        !Navigateur->SousDossiersValides())
        return;
    QString sous;
    QStringList fichiers;
    // A folder that cannot be listed leaves the file list as it was.
    if (!Navigateur->OuvrirSousDossierSymboles(m_modele.DossierActuel(), ARow, sous, fichiers))
        return;
    m_dossierFLB = sous;
    if (sous.isEmpty())
        return;
    // Recorded only after a non-empty sub-folder came back, so a failed or empty open can be tried
    // again on the same row.
    m_modele.Old_Index_LBDir = ARow;
    // When no file is current and there are files, the first one is chosen and read.
    if (Navigateur->FLB->currentRow() < 0 && Navigateur->FLB->count() > 0) {
        Navigateur->FLB->setCurrentRow(0);
        ChoisirFichierFLB(0);
    }
}

void TDlg100::ChoisirFichierFLB(int ARow)
{
    // A row of -1, as with nothing selected, reads nothing.
    if (ARow < 0 || ARow >= Navigateur->FLB->count())
        return;
    // The model builds the path from the sub-folder shown and the item's text.
    LireSymbole(m_modele.ChoisirFichier(m_dossierFLB, Navigateur->FLB->item(ARow)->text()));
}

void TDlg100::LireSymbole(const QString& P)
{
    QString erreur;
    const bool lu = m_modele.LireSymbole(P, CBmH->isChecked(), CBmV->isChecked(), erreur);
    // A message from the model is shown even when the read succeeded.
    if (!erreur.isEmpty())
        AfficherMessage(erreur, mtWarning, mbOK);
    if (!lu)
        return;
    Panel1->hide();
    // Lecture is true while the display settings are applied; ClicAffichage tests it.
    m_modele.Lecture = true;
    AppliquerParametresAffichage();
    BtnOK->setEnabled(true);
    m_modele.Lecture = false;
    DessinerApercu();
    // CB7 stays enabled only if AppliquerParametresAffichage enabled it and the symbol has at
    // least one supply pin.
    CB7->setEnabled(CB7->isEnabled() && m_modele.S.NombreBrocheAlim() > 0);
    // Automatic gate numbering is switched on again after each read.
    m_modele.Option.UseNumPorteAuto = true;
}

void TDlg100::LireResultat(int ARow)
{
    // The symbol no longer comes from the file list: "Rétablir" has nothing to re-read there.
    Navigateur->FLB->setCurrentItem(nullptr);
    Navigateur->FLB->clearSelection();
    // QStringList::value gives an empty path for a row outside the results.
    LireSymbole(m_modele.Recherche.SLC.value(ARow));
}

TAffichageDlg100 TDlg100::CasesAffichage() const
{
    return {CB2->isChecked(), CB3->isChecked(), CB4->isChecked(),
            CB5->isChecked(), CB6->isChecked(), CB7->isChecked()};
}

void TDlg100::CasesDepuisSymbole()
{
    // The six boxes take the display state the model reports for the symbol read.
    const TAffichageDlg100 a = m_modele.Affichage();
    CB2->setChecked(a.Nom);
    CB3->setChecked(a.Valeur);
    CB4->setChecked(a.Empreinte);
    CB5->setChecked(a.Numeros);
    CB6->setChecked(a.Noms);
    CB7->setChecked(a.Alim);
}

void TDlg100::AppliquerParametresAffichage()
{
    CB7->setEnabled(m_modele.AlimModifiable());
    // With CB11 checked, the boxes as they stand are pushed into the symbol; otherwise the boxes
    // take the symbol's own settings.
    if (CB11->isChecked())
        m_modele.AppliquerAffichage(CasesAffichage());
    else
        CasesDepuisSymbole();
    const TSymbole& s = m_modele.S;
    Label16->setText(m_modele.TexteNombrePortes());
    CoB1->clear();
    // A symbol without gates leaves CoB1 empty and disables every gate control.
    if (!s.HasPorte()) {
        CBNum->setEnabled(false);
        CoB1->setEnabled(false);
        Label6->setEnabled(false);
        return;
    }
    // With gates, automatic numbering is chosen: CoB1 lists each gate and shows the active one,
    // but stays disabled until CBNum is unchecked.
    Label6->setEnabled(false);
    Label17->hide();
    m_modele.Option.UseNumPorteAuto = true;
    CBNum->setEnabled(true);
    CBNum->setChecked(true);
    for (int i = 0; i < s.NbPorte(); ++i)
        CoB1->addItem(s.TextePorte(i));
    CoB1->setCurrentIndex(s.Divers.PorteActive);
    CoB1->setEnabled(false);
}

void TDlg100::ClicAffichage()
{
    if (!BtnOK->isEnabled() || m_modele.Lecture)
        return;
    // Label6 is enabled exactly when CBNum is unchecked (see ClicCBNum), so it tells the model
    // whether the gate in CoB1 was chosen by hand.
    m_modele.ChangerAffichage(CasesAffichage(), Label6->isEnabled(), CoB1->currentIndex());
    DessinerApercu();
}

void TDlg100::ClicCBNum()
{
    m_modele.Option.UseNumPorteAuto = CBNum->isChecked();
    // Unchecking automatic numbering shows the red warning and enables the gate choice.
    Label17->setVisible(!CBNum->isChecked());
    Label6->setEnabled(!CBNum->isChecked());
    CoB1->setEnabled(!CBNum->isChecked());
}

void TDlg100::ClicMiroir(QCheckBox* ACase, int ATag)
{
    // A checked mirror box turns red, and the warning shows while either box is checked. The
    // symbol itself is mirrored only once one has been read, and redrawn only while OK is enabled.
    for (QCheckBox* c : {CBmH, CBmV})
        c->setStyleSheet(c->isChecked() ? QStringLiteral("color: red; font-weight: bold;") : QString());
    LabelMiroir->setVisible(CBmH->isChecked() || CBmV->isChecked());
    if (!m_modele.SymboleLu)
        return;
    m_modele.Miroir(ATag);
    if (BtnOK->isEnabled())
        DessinerApercu();
}

void TDlg100::ClicLongueur(int ATag)
{
    if (!BtnOK->isEnabled())
        return;
    if (ATag == 1) {
        m_modele.OldFile.clear();
        ChoisirFichierFLB(Navigateur->FLB->currentRow());
        return;
    }
    m_modele.LongueurBroches(ATag);
    DessinerApercu();
}

void TDlg100::ClicTaille(int ATaille)
{
    // Only the preview grid's step follows the size; the size to place is read from the buttons
    // again by Valider.
    m_modele.DimGrille = TModeleDlg100::DimGrilleSelonTaille(ATaille);
    DessinerApercu();
}

void TDlg100::DessinerApercu()
{
    // Draws nothing while no symbol is shown, while the box is missing, or while it has no area.
    if (!BtnOK->isEnabled() || !SBP)
        return;
    const int W = SBP->ClientWidth();
    const int H = SBP->ClientHeight();
    if (W <= 0 || H <= 0)
        return;
    const TApercuDlg100 a = m_modele.PreparerApercu(W, H);
    const TEtatDessin E = EtatApercuBibliotheque(a.Zoom, ModeTexteApercuPlacement, true, OptionCAO.Couleur[1]);
    const TParametresDessinSymbole P{OptionCAO.Couleur[3], OptionCAO.Couleur[2], true, 1.0};

    SBP->Effacer(FondApercuBibliotheque);
    Canvas& cv = SBP->Canvas();
    // The grid is drawn only when the model's pixel step for this preview is above 2.
    if (a.PasGrille > 2)
        DessinerGrilleApercu(cv, E, m_modele.ModeGrille, a.OrigineGrille, m_modele.DimGrille, a.nx, a.ny, W, H);
    DessinerSymbole(cv, m_modele.S, CB10->isChecked(), false, true, pdTout, E, P);
    MontrerSpecial(m_modele.S);
    // The caption is renewed after each drawing.
    SetCaption(2);
}

void TDlg100::Valider()
{
    if (!m_modele.SymboleLu)
        return;
    // Without PlacerSymbole the dialog only accepts, and its caller takes the symbol from the
    // model.
    if (!m_modele.Option.PlacerSymbole) {
        accept();
        return;
    }
    // The size is read before the model's position is restored and the form hidden; the symbol
    // then goes to the document window.
    const int taille = TailleChoisie();
    m_modele.RetablirPosition();
    hide();
    PlacerDansFenetre(m_modele.S, taille);
}

void TDlg100::Glisser(QListWidget* AListe, int ARow)
{
    // The row is read first, as a click would, so the drag carries the symbol now shown; nothing
    // is dragged when that read fails.
    if (AListe == Navigateur->FLB) {
        Navigateur->FLB->setCurrentRow(ARow);
        ChoisirFichierFLB(ARow);
    } else {
        PageRecherche->LBC->setCurrentRow(ARow);
        LireResultat(ARow);
    }
    if (!m_modele.SymboleLu)
        return;
    // The symbol travels at its file position, as OK hands it over.
    TSymbole copie;
    m_modele.S.DupliquerDans(copie);
    // The copy is moved by the model's Origine minus its own: with the model at (100, 50) and the
    // copy at (130, 70), it moves by (-30, -20).
    copie.Deplacer({m_modele.Origine.X - copie.Origine.X, m_modele.Origine.Y - copie.Origine.Y});
    auto* drag = new QDrag(AListe);
    drag->setMimeData(CreerMimeSymbole(copie));
    drag->setDragCursor(CurseurSymbole(), Qt::CopyAction);
    // A drag dropped nowhere is reported to the active document window, when a lookup function for
    // it is set.
    if (drag->exec(Qt::CopyAction) == Qt::IgnoreAction && FenetreActive)
        if (TFenetreDocument* c = FenetreActive())
            c->DragDropNonAcheve();
}

void TDlg100::Rafraichir()
{
    // The names are taken before the lists are refilled, then found again by exact text. A
    // vanished sub-folder leaves row 0; a vanished file leaves no file read.
    const QString sous = Navigateur->LBDir->currentItem() ? Navigateur->LBDir->currentItem()->text() : QString();
    const QString fichier = Navigateur->FLB->currentItem() ? Navigateur->FLB->currentItem()->text() : QString();
    RemplirLBDir();
    if (Navigateur->LBDir->count() > 0 && Navigateur->LBDir->currentRow() < 0)
        Navigateur->LBDir->setCurrentRow(0);
    const QList<QListWidgetItem*> d = Navigateur->LBDir->findItems(sous, Qt::MatchExactly);
    if (!d.isEmpty())
        Navigateur->LBDir->setCurrentItem(d.first());
    // RemplirLBDir reset Old_Index_LBDir, so even the same row is opened again and its files
    // relisted.
    OuvrirSousDossier(Navigateur->LBDir->currentRow());
    const QList<QListWidgetItem*> f = Navigateur->FLB->findItems(fichier, Qt::MatchExactly);
    if (!f.isEmpty()) {
        Navigateur->FLB->setCurrentItem(f.first());
        ChoisirFichierFLB(Navigateur->FLB->row(f.first()));
    }
}

void TDlg100::Modifier()
{
    // Only FLB's selection counts here, not a search result.
    const int ligne = LigneSelectionnee(Navigateur->FLB);
    if (ligne < 0) {
        AfficherMessage(QStringLiteral("Aucun symbole sélectionné"), mtWarning, mbOK);
        return;
    }
    const QString chemin = m_modele.CheminFichier(m_dossierFLB, Navigateur->FLB->item(ligne)->text());
    if (chemin.isEmpty() || !VerifierFichierExiste(chemin))
        return;
    QString commande;
    // Opens the selected file with the editor program kept next to the executable.
    OuvrirAvecProgramme(DossierExe() + QStringLiteral("Glyvorin.exe"), chemin, commande);
}

void TDlg100::BasculerTaille()
{
    if (m_modele.TailleNormale) {
        // The normal form is kept as it stands: "Taille +" gives it back
        // exactly, where scaling the small one by 4/3 would not (the layout's
        // least size may have bounded the shrink, and sizes round).
        m_formeNormale = {size(), font(), Panel3->width(), SBP->minimumSize()};
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * 0.75);
        setFont(f);
        Panel3->setFixedWidth(qRound(m_formeNormale.LargeurPanel3 * 0.75));
        SBP->setMinimumSize(qRound(m_formeNormale.ApercuMin.width() * 0.75),
                            qRound(m_formeNormale.ApercuMin.height() * 0.75));
        // The layout's least size follows the smaller controls before the
        // form is resized; otherwise it holds the form at its old width.
        layout()->activate();
        // A normal form of 740×540, for example, becomes 555×405.
        resize(qRound(m_formeNormale.Taille.width() * 0.75), qRound(m_formeNormale.Taille.height() * 0.75));
        m_tailleReduite = size();
    } else {
        const QSize reduite = size();
        setFont(m_formeNormale.Police);
        Panel3->setFixedWidth(m_formeNormale.LargeurPanel3);
        SBP->setMinimumSize(m_formeNormale.ApercuMin);
        layout()->activate();
        // A small form the user resized grows from his size.
        resize(reduite == m_tailleReduite ? m_formeNormale.Taille
                                          : QSize(qRound(reduite.width() * 4.0 / 3.0), qRound(reduite.height() * 4.0 / 3.0)));
    }
    m_modele.TailleNormale = !m_modele.TailleNormale;
    // The button names the next action: "Taille -" while the form is at normal size.
    Button5->setText(m_modele.TailleNormale ? QStringLiteral("Taille -") : QStringLiteral("Taille +"));
    SBP->Invalidate();
}

void TDlg100::SurvolListe(QListWidget* AListe, QPoint APos)
{
    const QListWidgetItem* item = AListe->itemAt(APos);
    // Outside any item the label is hidden.
    if (!item) {
        LabFLB->hide();
        return;
    }
    QString texte = item->text();
    if (AListe == PageRecherche->LBC)
        texte = QFileInfo(m_modele.Recherche.SLC.value(AListe->row(item))).completeBaseName();
    LabFLB->setText(texte);
    LabFLB->show();
}

void TDlg100::showEvent(QShowEvent* e)
{
    TDialogueSymboles::showEvent(e);
    // A read symbol brings back a browser panel hidden by a click in the preview.
    if (m_modele.SymboleLu && Panel3->isHidden()) {
        Panel3->show();
        SBP->Invalidate();
    }
    MontrerDossiers(TModeleDlg100::Dossiers());
    CocherTailleOption();
    // The folder buttons, size option and grid step are refreshed on every show; with UseD2D3 off
    // the dialog returns to folder 1.
    m_modele.DimGrille = TModeleDlg100::DimGrilleSelonTaille(TailleChoisie());
    Navigateur->SB2->setEnabled(m_modele.Option.UseD2D3);
    Navigateur->SB3->setEnabled(m_modele.Option.UseD2D3);
    if (!m_modele.Option.UseD2D3)
        ChoisirDossier(1);
    // Display settings are applied again on each show, which also rebuilds the gate controls.
    AppliquerParametresAffichage();
}

bool TDlg100::eventFilter(QObject* o, QEvent* e)
{
    if (o == SBP->viewport()) {
        switch (e->type()) {
        // A left click shows or hides the browser panel, and a right click moves to the next grid
        // mode and checks its button. The press is consumed either way.
        case QEvent::MouseButtonPress: {
            const auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton)
                Panel3->setVisible(Panel3->isHidden());
            else if (m->button() == Qt::RightButton) {
                m_modele.GrilleSuivante();
                CocherGrille(m_modele.ModeGrille);
            }
            SBP->Invalidate();
            return true;
        }
        case QEvent::Enter:
            SBP->setFocus();
            break;
        case QEvent::Wheel:
            SBP->setFocus();
            // The wheel's vertical angle goes to the model's Molette, the preview is redrawn and
            // the event consumed.
            m_modele.Molette(static_cast<QWheelEvent*>(e)->angleDelta().y());
            DessinerApercu();
            return true;
        default:
            break;
        }
    }
    // Mouse moves over the three lists update the name label and still pass on to the base class.
    for (QListWidget* l : std::initializer_list<QListWidget*>{Navigateur->LBDir, Navigateur->FLB, PageRecherche->LBC})
        if (o == l->viewport() && e->type() == QEvent::MouseMove)
            SurvolListe(l, static_cast<QMouseEvent*>(e)->position().toPoint());
    return TDialogueSymboles::eventFilter(o, e);
}
