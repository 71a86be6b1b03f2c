/*
 * Runs the symbol search dialog, which browses library sub-folders or search results and previews
 * either one symbol or a grid of all symbols in the current list. A click in the sub-folder list
 * opens it into the model's file list; a click in the file list or the result list reads that file
 * into the model's Sc. m_modele.OldRecherche records which of the two lists is current, and
 * ModeVisu records which view is shown. Every redraw goes through SBP's OnPaint to Dessiner, which
 * reads the option controls and then draws one view. Placer closes the dialog and hands Sc to the
 * document window.
 */
#include "gui/dialogs/symbols/symbolsearchdialog.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/options.h"
#include "core/foundation/textsfilenames.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/platform/messages.h"
#include "core/render/dessinsymbole.h"
#include "core/render/etatdessin.h"
#include "gui/controls/labelabrege.h"
#include "gui/controls/apercubibliotheque.h"
#include "gui/controls/folderwidgets.h"
#include "gui/controls/formkit.h"
#include "gui/controls/navigateurbibliotheque.h"
#include "gui/controls/saisienombre.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/blockopendialog.h"
#include "gui/docwindow/fenetredocument.h"
#include "gui/platform/textesimple.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHelpEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolTip>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

// This global is cleared by the destructor only when it still points at the dialog being
// destroyed.
TDlg135* Dlg135 = nullptr;

namespace {

constexpr TColor GrisDlg135 = 0x808080;

const TParametresDessinSymbole Parametres135{0x80, 0xFF, true, 1.0};

} // namespace

TDlg135::TDlg135(QWidget* AParent, const QString& AFichierDialogues)
    : TDialogueSymboles(AParent, AFichierDialogues, QStringLiteral("Dlg135"), QStringLiteral("Chercher un symbole"), true)
{
    resize(900, 700);
    CreerControles();
    Connecter();
    // The saved state is loaded before the kept folder index and list row are applied.
    ChargerEtat();
    m_modele.IndexDossierActuel = TNavigateurBibliotheque::DossierGarde(this, FichierDialogues());
    Navigateur->InfobullesDossiers(TModeleDlg135::Dossiers());
    for (QLabel* l : {LabDir0, LabDir1, LabDir2, LabSym})
        l->setText(QStringLiteral("[Non sélectionné]"));
    Navigateur->CocherDossier(m_modele.IndexDossierActuel);
    ListerSousDossiers();
    Navigateur->ChoisirLigneGardee(this, FichierDialogues());
    m_modele.DimGrille = 400;
    // Resetting this makes the ClicLBDir below open the kept row even if it equals a previous
    // index.
    m_modele.Old_Index_LBDir = -1;
    if (Navigateur->LBDir->currentRow() >= 0)
        ClicLBDir(Navigateur->LBDir->currentRow());
    TitreOnglet();
}

TDlg135::~TDlg135()
{
    // The dialog state and the folder index are saved on every destruction, whatever button closed
    // it.
    SauverEtat();
    Navigateur->Garder(this, FichierDialogues(), m_modele.IndexDossierActuel);
    if (Dlg135 == this)
        Dlg135 = nullptr;
}

void TDlg135::CreerControles()
{
    auto* principal = new QVBoxLayout(this);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* haut = new QHBoxLayout(Panel1);
    haut->setContentsMargins(0, 0, 0, 0);
    principal->addWidget(Panel1);

    auto* gauche = new QVBoxLayout;
    JPP = Nommer(new QTabWidget(Panel1), QStringLiteral("JPP"));
    GarderOngletsEnVue(JPP);
    // The folder buttons stand above the tabs, for the search too.
    CreerNavigateur(nullptr, true, false);
    gauche->addWidget(Navigateur->BarreDossiers);
    JPP->addTab(Navigateur, QStringLiteral("Dossier"));
    CreerPageRecherche(m_modele.Recherche);
    PageRecherche->SansExtension = true;
    JPP->addTab(PageRecherche, QStringLiteral("Recherche"));
    gauche->addWidget(JPP);
    haut->addLayout(gauche, 2);

    auto* droite = new QGridLayout;
    RB1 = RadioNomme(Panel1, "RB1", QStringLiteral("Un symbole"));
    RB2 = RadioNomme(Panel1, "RB2", QStringLiteral("Tous les symboles"));
    RB2->setChecked(true);
    auto* vues = new QButtonGroup(this);
    vues->addButton(RB1);
    vues->addButton(RB2);
    SN1 = new TSaisieNombre(Panel1);
    SN1->setObjectName(QStringLiteral("SN1"));
    SN1->SetTexte1(QStringLiteral("Symboles par ligne"));
    SN1->SetAfficherT2(false);
    SN1->SetMin(1);
    SN1->SetMax(50);
    SN1->SetValeurI(5);
    CBNom = CaseNommee(Panel1, "CBNom", QStringLiteral("Afficher le nom"));
    CBNom->setChecked(true);
    CBDossier = CaseNommee(Panel1, "CBDossier", QStringLiteral("Afficher le dossier"));
    CBNumero = CaseNommee(Panel1, "CBNumero", QStringLiteral("Numéroter"));
    CreerBoutonsTaille(Panel1, QStringLiteral("RBt"), RBt1, RBt2, RBt3);
    LabGrille = new TLibelle(QStringLiteral("Grille:"), Panel1);
    CreerBoutonsGrille(Panel1, QStringLiteral("RBG"), RBG1, RBG2, RBG3);
    BtnOK = BoutonNomme(Panel1, "BtnOK", QStringLiteral("OK"));
    BitBtn5 = BoutonNomme(Panel1, "BitBtn5", QStringLiteral("Fermer"));
    BitBtn2 = BoutonNomme(Panel1, "BitBtn2", QStringLiteral("&Aide"));
    BtnActu = BoutonNomme(Panel1, "BtnActu", QStringLiteral("Rafraichir"));
    droite->addWidget(RB1, 0, 0);
    droite->addWidget(RB2, 1, 0);
    droite->addWidget(SN1, 2, 0);
    droite->addWidget(CBNom, 3, 0);
    droite->addWidget(CBDossier, 4, 0);
    droite->addWidget(CBNumero, 5, 0);
    droite->addWidget(RBt1, 0, 1);
    droite->addWidget(RBt2, 1, 1);
    droite->addWidget(RBt3, 2, 1);
    droite->addWidget(LabGrille, 3, 1);
    droite->addWidget(RBG1, 4, 1);
    droite->addWidget(RBG2, 5, 1);
    droite->addWidget(RBG3, 6, 1);
    droite->addWidget(BtnOK, 0, 2);
    droite->addWidget(BtnActu, 1, 2);
    droite->addWidget(BitBtn2, 2, 2);
    droite->addWidget(BitBtn5, 3, 2);
    haut->addLayout(droite, 1);

    PanInfo = new QWidget(this);
    PanInfo->setObjectName(QStringLiteral("PanInfo"));
    auto* li = new QGridLayout(PanInfo);
    li->setContentsMargins(0, 0, 0, 0);
    const auto info = [&](QLabel*& l, const char* nom, const QString& titre, int ligne) {
        // Item ligne goes to row ligne/2 and to columns 0–1 or 2–3. For example, item 3 (symbol)
        // goes to row 1, columns 2 and 3.
        li->addWidget(new TLibelle(titre, PanInfo), ligne / 2, (ligne % 2) * 2);
        // A library, folder or symbol name of any length.
        l = new TLabelAbrege(PanInfo);
        l->setObjectName(QLatin1String(nom));
        li->addWidget(l, ligne / 2, (ligne % 2) * 2 + 1);
    };
    info(LabDir0, "LabDir0", QStringLiteral("Librairie:"), 0);
    info(LabDir1, "LabDir1", QStringLiteral("Dossier:"), 1);
    info(LabDir2, "LabDir2", QStringLiteral("Sous-dossier:"), 2);
    info(LabSym, "LabSym", QStringLiteral("Symbole:"), 3);
    principal->addWidget(PanInfo);

    CreerApercu(this);
    // Grid cells take the whole width, so only vertical scrolling is needed.
    SBP->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SBP->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Mouse tracking makes MouseMove arrive without a pressed button, which the hover info in
    // eventFilter depends on.
    SBP->viewport()->setMouseTracking(true);
    principal->addWidget(SBP, 1);
    // The banner is a child of the viewport, so it lies over the drawing at (2,2).
    CreerPanSpecial(SBP->viewport());
    PanSpecial->move(2, 2);

    PPm1 = new QMenu(this);
    PPm1->setObjectName(QStringLiteral("PPm1"));
    PPM1_Ouvrir = PPm1->addAction(QStringLiteral("Ouvrir dans Glyvorin"));
    PPM1_Ouvrir->setObjectName(QStringLiteral("PPM1_Ouvrir"));
    PPM1_Agrandir = PPm1->addAction(QStringLiteral("Masquer le volet de commande"));
    PPM1_Agrandir->setObjectName(QStringLiteral("PPM1_Agrandir"));
    PPM1_SauverSS = PPm1->addAction(QStringLiteral("Sauver l'image sous..."));
    PPM1_SauverSS->setObjectName(QStringLiteral("PPM1_SauverSS"));
}

void TDlg135::Connecter()
{
    // The right button walks the library folders; no sub-folder is opened.
    Navigateur->LBDir->OnClicDroit = [this] {
        // The index cycles 1→2→3→1.
        m_modele.IndexDossierActuel = m_modele.IndexDossierActuel % 3 + 1;
        Navigateur->CocherDossier(m_modele.IndexDossierActuel);
        ListerSousDossiers();
        MontrerDossierActuel();
        TitreOnglet();
    };
    connect(PageRecherche->LBC, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { ClicLBC(PageRecherche->LBC->row(i)); });
    PageRecherche->ApresRecherche = [this] {
        // Search results become the current list, and the grid is scrolled back to the top.
        m_modele.OldRecherche = orR;
        m_modele.SLC_R = m_modele.Recherche.SLC;
        SBP->verticalScrollBar()->setValue(0);
        SBP->Invalidate();
    };
    connect(RB1, &QRadioButton::toggled, this, [this] {
        // m_interne is true while ChoisirVue sets the button itself, which stops a second call
        // back into ChoisirVue.
        if (!m_interne)
            ChoisirVue(RB1->isChecked() ? mvUn : mvTous);
    });
    for (QCheckBox* c : {CBNom, CBDossier, CBNumero})
        connect(c, &QCheckBox::toggled, this, [this] {
            ActiverControles();
            SBP->Invalidate();
        });
    SN1->OnChange = [this](QObject*) { SBP->Invalidate(); };
    for (QRadioButton* r : {RBt1, RBt2, RBt3})
        connect(r, &QRadioButton::toggled, this, [this] {
            // Size 1 gives 800, size 3 gives 200, and any other size gives 400.
            m_modele.DimGrille = TailleChoisie() == 1 ? 800 : TailleChoisie() == 3 ? 200 : 400;
            SBP->Invalidate();
        });
    connect(BtnOK, &QPushButton::clicked, this, [this] { Placer(); });
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, [] { AfficherAide(1, QStringLiteral("Dlg135_ChercherSymbole")); });
    connect(BtnActu, &QPushButton::clicked, this, [this] { Rafraichir(); });
    SBP->OnPaint = [this](QObject*) { Dessiner(); };
    connect(PPM1_Ouvrir, &QAction::triggered, this, [this] { OuvrirDansGlyvorin(); });
    connect(PPM1_Agrandir, &QAction::triggered, this, [this] {
        // Each trigger flips the command panel between shown and hidden.
        Panel1->setVisible(Panel1->isHidden());
        SBP->Invalidate();
    });
    connect(PPM1_SauverSS, &QAction::triggered, this, [this] {
        // The image is proposed under the symbol's name in the one-symbol view, and under the
        // sub-folder's name otherwise.
        SauverImagePNG(this, SBP->viewport(), m_modele.ModeVisu == mvUn ? LabSym->text() : LabDir2->text());
    });
}

void TDlg135::ClicGrille(TModeGrille)
{
    // The grid is read from the buttons when the preview is drawn.
    SBP->Invalidate();
}

void TDlg135::TitreOnglet()
{
    const QString d = m_modele.DossierActuel();
    QString nom;
    // When this accepts d against the common data folder, the tab and the label show the library
    // name; otherwise the tab reads "Dossier" and the label shows the path.
    const bool commun = NomAfficheDossierSymbole(DossierDonneesCommun(), d, nom);
    JPP->setTabText(0, commun ? TModeleDlg135::NomBibliotheque(m_modele.IndexDossierActuel, d)
                              : QStringLiteral("Dossier"));
    LabDir0->setText(commun ? TModeleDlg135::NomBibliotheque(m_modele.IndexDossierActuel, d) : d);
}

void TDlg135::MontrerDossierActuel()
{
    const QString d = m_modele.DossierActuel();
    if (Navigateur->SousDossiersValides()) {
        LabDir1->setText(d);
        return;
    }
    // A folder that shows no sub-folder says why beside its name, and no
    // sub-folder is shown as chosen.
    const QFileInfo dossier(CheminFichierSysteme(d));
    // A folder needs execute permission as well as read permission to be listed. This separates a
    // folder that is empty from one that is unreadable.
    const bool lisible = dossier.isDir() && dossier.isReadable() && dossier.isExecutable();
    LabDir1->setText(d.isEmpty() ? QStringLiteral("(vide)")
                                 : d + (lisible ? QStringLiteral("  [aucun sous-dossier]")
                                                : QStringLiteral("  [dossier illisible]")));
    LabDir2->setText(QStringLiteral("[Non sélectionné]"));
    setWindowTitle(QStringLiteral("Chercher un symbole"));
}

bool TDlg135::ListerSousDossiers()
{
    // The reset makes the next click on any row reopen it, since the rows now belong to a new
    // listing.
    m_modele.Old_Index_LBDir = -1;
    if (Navigateur->ListerSousDossiersSymboles(m_modele.DossierActuel()))
        return true;
    // When listing fails, the model's file list is emptied and the preview is redrawn blank.
    m_modele.OuvrirSousDossier(QString(), {});
    SBP->Invalidate();
    return false;
}

void TDlg135::ChoisirDossier(int N)
{
    m_modele.IndexDossierActuel = N;
    Navigateur->CocherDossier(N);
    // After a successful listing with no row chosen, the first sub-folder is chosen and opened.
    if (ListerSousDossiers() && Navigateur->LBDir->currentRow() < 0) {
        Navigateur->LBDir->setCurrentRow(0);
        m_modele.Old_Index_LBDir = -1;
        ClicLBDir(0);
    }
    MontrerDossierActuel();
    TitreOnglet();
}

void TDlg135::OuvrirSousDossier(int ARow)
{
    // This guard also rejects the explanation rows, because they make SousDossiersValides false.
    if (ARow < 0 || ARow >= Navigateur->LBDir->count() || !Navigateur->SousDossiersValides())
        return;
    QString sous;
    QStringList fichiers;
    // A folder that cannot be read stops here quietly.
    if (!Navigateur->OuvrirSousDossierSymboles(m_modele.DossierActuel(), ARow, sous, fichiers))
        return;
    // An empty sub-folder name clears the model's list instead of opening anything.
    if (sous.isEmpty()) {
        m_modele.OuvrirSousDossier(QString(), {});
        return;
    }
    m_modele.OldRecherche = orD;
    m_modele.Old_Index_LBDir = ARow;
    m_modele.OuvrirSousDossier(sous, fichiers);
    // The one-symbol view needs a symbol, so the first file is read when none is chosen.
    if (m_modele.ModeVisu == mvUn && Navigateur->FLB->currentRow() < 0 && Navigateur->FLB->count() > 0) {
        Navigateur->FLB->setCurrentRow(0);
        ClicFLB(0);
    }
}

void TDlg135::ClicLBDir(int ARow)
{
    m_modele.OldRecherche = orD;
    // Choosing a sub-folder always switches to the grid of all symbols.
    ChoisirVue(mvTous);
    // Clicking the sub-folder already open does not reread it, but the scroll is still reset and
    // the preview redrawn.
    if (ARow != m_modele.Old_Index_LBDir) {
        OuvrirSousDossier(ARow);
        // The lines that say why a folder shows no sub-folder name none.
        if (Navigateur->SousDossiersValides() && ARow >= 0 && ARow < Navigateur->LBDir->count()) {
            LabDir2->setText(Navigateur->LBDir->item(ARow)->text());
            setWindowTitle(m_modele.DossierActuel() + Navigateur->LBDir->item(ARow)->text());
        }
    }
    SBP->verticalScrollBar()->setValue(0);
    SBP->Invalidate();
}

void TDlg135::ClicFLB(int ARow)
{
    // The folder list becomes current and the view switches even when the row is out of range.
    m_modele.OldRecherche = orD;
    ChoisirVue(mvUn);
    if (ARow < 0 || ARow >= m_modele.SLC_D.size())
        return;
    // The preview is redrawn only when LireSc reports a read, but the index and the info are
    // updated either way.
    if (m_modele.LireSc(m_modele.SLC_D[ARow]))
        SBP->Invalidate();
    m_modele.IndiceSymbole = ARow;
    AfficherInfo(ARow);
}

void TDlg135::ClicLBC(int ARow)
{
    m_modele.OldRecherche = orR;
    ChoisirVue(mvUn);
    if (ARow < 0 || ARow >= m_modele.SLC_R.size())
        return;
    if (m_modele.LireSc(m_modele.SLC_R[ARow]))
        SBP->Invalidate();
    m_modele.IndiceSymbole = ARow;
    AfficherInfo(ARow);
}

void TDlg135::ChoisirVue(TModeVisu AMode)
{
    m_modele.ModeVisu = AMode;
    // m_interne is raised only around setChecked, so the toggled handler does not call back into
    // this method.
    m_interne = true;
    (AMode == mvUn ? RB1 : RB2)->setChecked(true);
    m_interne = false;
    ActiverControles();
    SBP->Invalidate();
}

void TDlg135::ActiverControles()
{
    const bool tous = m_modele.ModeVisu == mvTous;
    CBNom->setEnabled(tous);
    SN1->SetEnabled(tous);
    // The folder and numbering boxes only mean something when names are shown.
    CBDossier->setEnabled(tous && CBNom->isChecked());
    CBNumero->setEnabled(tous && CBNom->isChecked());
    BtnOK->setEnabled(!tous);
    LabGrille->setEnabled(!tous);
    for (QRadioButton* r : {RBG1, RBG2, RBG3})
        r->setEnabled(!tous);
}

void TDlg135::Rafraichir()
{
    // The rows are remembered before the cache is emptied and the lists are rebuilt.
    const int dir = Navigateur->LBDir->currentRow();
    const int fichier = Navigateur->FLB->currentRow();
    m_modele.ViderCache();
    if (ListerSousDossiers()) {
        if (Navigateur->LBDir->currentRow() < 0) {
            Navigateur->LBDir->setCurrentRow(0);
            ClicLBDir(0);
        }
        // The sub-folder is restored before the file, because the file list comes from the opened
        // sub-folder. Old_Index_LBDir is reset so that it is really reopened.
        if (dir >= 0 && dir < Navigateur->LBDir->count()) {
            Navigateur->LBDir->setCurrentRow(dir);
            m_modele.Old_Index_LBDir = -1;
            ClicLBDir(dir);
        }
        if (fichier >= 0 && fichier < Navigateur->FLB->count()) {
            Navigateur->FLB->setCurrentRow(fichier);
            ClicFLB(fichier);
        }
    }
}

void TDlg135::LireOptions()
{
    // An invalid entry falls back to 5 symbols per row; a valid one is clamped to 1..50.
    m_modele.NbSymboleParLigne = SN1->ValeurValide(false) ? std::clamp(SN1->ValeurI(), 1, 50) : 5;
    m_modele.Ol = {CBNom->isChecked(), CBDossier->isChecked(), CBNumero->isChecked()};
    m_modele.ModeGrille = GrilleCochee();
}

void TDlg135::Dessiner()
{
    // A surface of zero size has nothing to draw on, and its zero divisors would fail further
    // down.
    if (SBP->ClientWidth() <= 0 || SBP->ClientHeight() <= 0)
        return;
    LireOptions();
    if (m_modele.ModeVisu == mvUn)
        DessinerUn();
    else
        DessinerTous();
}

void TDlg135::DessinerUn()
{
    SBP->Effacer(FondApercuBibliotheque);
    // The single view never scrolls.
    SBP->verticalScrollBar()->setRange(0, 0);
    if (m_modele.Sc.IsVide())
        return;
    const int W = SBP->ClientWidth();
    const int H = SBP->ClientHeight();
    const double k = m_modele.PreparerVueUn(m_modele.Sc, W, H);
    const TEtatDessin E = EtatApercuBibliotheque(k, ModeTexteApercu, true, 0xFF0000);
    Canvas& cv = SBP->Canvas();
    const int dim = m_modele.DimGrille;
    // The grid step is in pixels; for example a grid of 400 at k=11.25 gives 45.
    const int pas = Round(dim * k / 100);
    if (pas > 2) {
        const TPoint o{m_modele.Sc.Origine.X % dim, m_modele.Sc.Origine.Y % dim};
        const int nx = Round(W * 1.2 / pas) + 1;
        const int ny = Round(H * 1.2 / pas) + 1;
        DessinerGrilleApercu(cv, E, m_modele.ModeGrille, o, dim, nx - 1, ny - 1, W, H);
    }
    DessinerSymbole(cv, m_modele.Sc, false, false, true, pdTout, E, Parametres135);
    MontrerSpecial(m_modele.Sc);
    // Over the preview the banner has no layout to size it.
    if (m_modele.Sc.IsSpecial())
        PanSpecial->adjustSize();
}

void TDlg135::DessinerTous()
{
    SBP->Effacer(FondApercuBibliotheque);
    PanSpecial->hide();
    const int W = SBP->ClientWidth();
    const int H = SBP->ClientHeight();
    const int n = m_modele.NbSymboleParLigne;
    const QStringList& L = m_modele.ListeActuelle();
    // The cell side is W/n. For example, W=900 and n=5 give c=180, and item 7 then sits at x=360,
    // y=180 minus the scroll.
    const int c = n > 0 ? W / n : 0;
    if (c <= 0)
        return;
    const int defilement = SBP->verticalScrollBar()->value();
    Canvas& cv = SBP->Canvas();
    int bas = 0;
    for (int i = 0; i < L.size(); ++i) {
        const int x = c * (i % n);
        const int y = c * (i / n) - defilement;
        // Cells out of sight are only counted; their files are not read.
        if (y + c < 0 || y > H) {
            if (QFileInfo::exists(CheminFichierSysteme(L[i])))
                bas = c * (i / n + 1);
            continue;
        }
        const TSymbole* lu = m_modele.Symbole(L[i]);
        if (!lu)
            continue;
        bas = c * (i / n + 1);
        TSymbole s;
        // The copy keeps the cached symbol unmoved by the cell fit.
        lu->DupliquerDans(s);
        const double k = TModeleDlg135::PreparerCellule(s, c);
        cv.SetPenMode(pmCopy);
        cv.SetPenStyle(psSolid);
        cv.SetPenColor(GrisDlg135);
        cv.SetPenWidth(1);
        // Only the bottom and right borders are drawn, so neighbouring cells share lines.
        cv.MoveTo(x, y + c - 1);
        cv.LineTo(x + c - 1, y + c - 1);
        cv.LineTo(x + c - 1, y - 1);
        DessinerSymbole(cv, s, false, false, true, pdTout,
                        EtatApercuBibliotheque(k, ModeTexteApercu, true, 0xFF0000, x, y), Parametres135);
        if (!m_modele.Ol.Afficher)
            continue;
        cv.SetBrushStyle(bsClear);
        cv.SetFontName(QStringLiteral("Arial"));
        cv.SetFontOrientation(0);
        cv.SetFontStyle(TFontStyles{});
        cv.SetFontColor(clBlack);
        // With c=180, names use size 6 when the folder is shown as well and size 9 otherwise. The
        // minimum of 1 guards small cells.
        cv.SetFontSize(std::max(1, m_modele.Ol.Dossier ? c / 30 : c / 20));
        cv.SetTextAlign(TA_CENTER | TA_TOP);
        // A name wider than its cell would run over its neighbours' names:
        // it is shortened in its middle, whole in the cell's tip.
        const QString nom = QFontMetrics(cv.CurrentFont()).elidedText(m_modele.Etiquette(i, s), Qt::ElideMiddle,
                                                                      std::max(1, c - 4));
        cv.TextOut(x + c / 2, y + 2, nom);
        if (s.IsSpecial()) {
            // The special text goes one name height below the name.
            const int h = cv.TextHeight(nom);
            cv.SetFontStyle(TFontStyles{fsBold});
            cv.SetFontSize(std::max(1, c / 25));
            cv.TextOut(x + c / 2, y + h + 6, QStringLiteral("( ") + s.TexteSpecial() + QStringLiteral(" )"));
        }
    }
    QScrollBar* barre = SBP->verticalScrollBar();
    barre->setPageStep(H);
    barre->setSingleStep(std::max(1, c / 4));
    // For example, 12 symbols at n=5 and c=180 fill 3 rows, so bas=540. With H=400 the range is
    // 0..140.
    barre->setRange(0, std::max(0, bas - H));
}

int TDlg135::IndiceSous(QPoint P) const
{
    // The point is mapped to a cell with the same width, row count and scroll value that
    // DessinerTous uses.
    return TModeleDlg135::IndiceCellule(P.x(), P.y(), SBP->ClientWidth(), m_modele.NbSymboleParLigne,
                                        SBP->verticalScrollBar()->value(),
                                        static_cast<int>(m_modele.ListeActuelle().size()));
}

QString TDlg135::NomSous(QPoint P)
{
    const int i = IndiceSous(P);
    const QStringList& L = m_modele.ListeActuelle();
    if (i < 0 || i >= L.size())
        return {};
    const TSymbole* lu = m_modele.Symbole(L[i]);
    // An empty name means there is no cell or no readable symbol there, so the tooltip is hidden.
    return lu ? m_modele.Etiquette(i, *lu) : QString();
}

void TDlg135::AfficherInfo(int AIndex)
{
    const TInfoDlg135 info = m_modele.Info(AIndex);
    setWindowTitle(info.Caption);
    // Label 0 (the library) is kept when the info is invalid; the others are cleared.
    if (!info.Valide) {
        LabDir1->clear();
        LabDir2->clear();
        LabSym->clear();
        return;
    }
    if (info.Dir0)
        LabDir0->setText(info.LabDir0);
    if (info.Dir1)
        LabDir1->setText(info.LabDir1);
    // For folder browsing, the sub-folder label is already set by ClicLBDir.
    if (m_modele.OldRecherche == orR)
        LabDir2->setText(info.LabDir2);
    LabSym->setText(info.LabSym);
}

void TDlg135::PresserGauche(QPoint P)
{
    if (m_modele.ModeVisu == mvUn) {
        if (!m_modele.Sc.IsVide())
            Placer();
        return;
    }
    const int i = IndiceSous(P);
    // In the grid, the clicked cell is read into Sc first, and Placer then hands over that symbol.
    if (i < 0 || !m_modele.LireSc(m_modele.ListeActuelle()[i]))
        return;
    m_modele.IndiceSymbole = i;
    Placer();
}

void TDlg135::PresserDroit(QPoint P, bool ASansMenu)
{
    // In the grid, the symbol under the cursor becomes the current one; in the one view, the
    // selected row of whichever list is current is used.
    if (m_modele.ModeVisu == mvTous)
        m_modele.IndiceSymbole = IndiceSous(P);
    AfficherInfo(m_modele.ModeVisu == mvTous ? m_modele.IndiceSymbole
                                             : (m_modele.OldRecherche == orD ? LigneSelectionnee(Navigateur->FLB)
                                                                             : LigneSelectionnee(PageRecherche->LBC)));
    PPM1_Agrandir->setText(Panel1->isVisible() ? QStringLiteral("Masquer le volet de commande")
                                               : QStringLiteral("Afficher le volet de commande"));
    const QString sym = LabSym->text();
    if (sym.isEmpty())
        PPM1_Ouvrir->setText(QStringLiteral("Ouvrir dans Glyvorin"));
    else
        PPM1_Ouvrir->setText((sym.endsWith(QStringLiteral(".xsy"), Qt::CaseInsensitive) ? sym
                                                                                         : sym + QStringLiteral(".xsy")) +
                             QStringLiteral(": Ouvrir dans Glyvorin"));
    PPM1_Ouvrir->setEnabled(m_modele.ModeVisu == mvUn || m_modele.IndiceSymbole >= 0);
    if (!ASansMenu)
        PPm1->popup(SBP->viewport()->mapToGlobal(P) - QPoint(50, 20));
}

void TDlg135::Placer()
{
    if (m_modele.Sc.IsVide())
        return;
    // The size is read before accept closes the dialog.
    const int taille = TailleChoisie();
    // Sc goes back to its file position because the preview had moved it.
    m_modele.RetablirPosition();
    accept();
    PlacerDansFenetre(m_modele.Sc, taille);
}

void TDlg135::OuvrirDansGlyvorin()
{
    QString fichier;
    // Folder browsing in the one view builds the path from the folder, the sub-folder and the row
    // text. It falls back to the symbol label when no row is selected.
    if (m_modele.ModeVisu == mvUn && m_modele.OldRecherche == orD) {
        const int ligne = LigneSelectionnee(Navigateur->FLB);
        const QString item = ligne >= 0 ? Navigateur->FLB->item(ligne)->text() : LabSym->text();
        fichier = m_modele.DossierActuel() + m_modele.SousDossier + QLatin1Char('/') + item;
        if (!fichier.endsWith(QStringLiteral(".xsy"), Qt::CaseInsensitive))
            fichier += QStringLiteral(".xsy");
    } else if (m_modele.ModeVisu == mvUn) {
        const int i = LigneSelectionnee(PageRecherche->LBC);
        if (i < 0 || i >= m_modele.SLC_R.size()) {
            AfficherMessage(QStringLiteral("Erreur interne QV-Dlg135-01a\rL'action en cours est annulée."), mtWarning,
                            mbOK);
            return;
        }
        fichier = m_modele.SLC_R[i];
    } else {
        const int i = m_modele.IndiceSymbole;
        if (i < 0 || i >= m_modele.ListeActuelle().size()) {
            AfficherMessage(QStringLiteral("Erreur interne QV-Dlg135-01b\rL'action en cours est annulée."), mtWarning,
                            mbOK);
            return;
        }
        fichier = m_modele.ListeActuelle()[i];
    }
    QString commande;
    // The file is opened with the program found in the executable's folder.
    OuvrirAvecProgramme(DossierExe() + QStringLiteral("Glyvorin.exe"), fichier, commande);
}

void TDlg135::showEvent(QShowEvent* e)
{
    TDialogueSymboles::showEvent(e);
    MontrerDossierActuel();
    MontrerDossiers(TModeleDlg135::Dossiers());
    // The view follows the radio buttons as restored from the saved state.
    m_modele.ModeVisu = RB1->isChecked() ? mvUn : mvTous;
    ActiverControles();
    CocherTailleOption();
    SN1->SetHintInfo(QStringLiteral("Défaut: 5"));
    SBP->Invalidate();
}

bool TDlg135::eventFilter(QObject* o, QEvent* e)
{
    if (o == SBP->viewport()) {
        switch (e->type()) {
        case QEvent::MouseMove:
            if (m_modele.ModeVisu == mvTous) {
                m_modele.IndiceSymbole = IndiceSous(static_cast<QMouseEvent*>(e)->position().toPoint());
                AfficherInfo(m_modele.IndiceSymbole);
            }
            break;
        case QEvent::MouseButtonPress: {
            const auto* m = static_cast<QMouseEvent*>(e);
            // Presses with other buttons or modifiers are still consumed, so the base filter never
            // sees them.
            if (m->buttons() == Qt::LeftButton && m->modifiers() == Qt::NoModifier)
                PresserGauche(m->position().toPoint());
            else if (m->buttons() == Qt::RightButton && m->modifiers() == Qt::NoModifier)
                PresserDroit(m->position().toPoint());
            return true;
        }
        case QEvent::ToolTip:
            // Tooltips in the other cases fall through to the base filter.
            if (m_modele.ModeVisu == mvTous && m_modele.Ol.Afficher) {
                const auto* h = static_cast<QHelpEvent*>(e);
                const QString nom = NomSous(h->pos());
                if (nom.isEmpty())
                    QToolTip::hideText();
                else
                    QToolTip::showText(h->globalPos(), TexteInfoBulle(nom), SBP->viewport());
                return true;
            }
            break;
        case QEvent::Wheel:
            if (m_modele.ModeVisu == mvTous) {
                QScrollBar* b = SBP->verticalScrollBar();
                // The scroll moves by the wheel's raw angle delta, in pixels. Wheel events are
                // consumed in both views.
                b->setValue(b->value() - static_cast<QWheelEvent*>(e)->angleDelta().y());
                SBP->Invalidate();
            }
            return true;
        default:
            break;
        }
    }
    return TDialogueSymboles::eventFilter(o, e);
}
