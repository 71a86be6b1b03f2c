/*
 * Builds the footprint chooser: a folder and file picker on the left, a hand-drawn preview on the
 * right, and OK, Cancel and Help below. Most of the state lives in m_modele. The widgets pass
 * their clicks to the model and redraw from what it holds, and DessinerApercu draws only once a
 * footprint is read and OK is enabled. The constructor restores the folder and file rows that the
 * destructor saved. A click in the preview either hides and shows the left panel or steps the grid
 * mode, through the viewport's event filter.
 */
#include "gui/dialogs/analysis/dlg120.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/journal.h"
#include "core/model/bibliothequeempreintes.h"
#include "core/platform/canvas.h"
#include "core/platform/exceptions.h"
#include "core/platform/messages.h"
#include "core/render/dessinempreinte.h"
#include "core/render/etatdessin.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/folderwidgets.h"
#include "gui/controls/formkit.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/platform/buttonpictures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The shared chooser. The destructor resets it when it is the dialog being destroyed, so it never
// points at a dead dialog.
TDlg120* Dlg120 = nullptr;

namespace {

constexpr TColor FondApercuDlg120 = 0xC0C0C0;
constexpr TColor GrilleApercuDlg120 = 0x808080;
// The preview's width while the left panel shows; when the panel is hidden, its width is added
// (AjusterLargeurApercu).
constexpr int LargeurApercuDlg120 = 306;
constexpr int HauteurApercuDlg120 = 391;

} // namespace

// Order matters here: the controls exist before Connecter wires them, and LBDir is filled before
// its saved row is checked against count(). The saved FLB row is applied only after
// OuvrirSousDossier has filled FLB.
TDlg120::TDlg120(QWidget* AParent, const QString& AFichierDialogues)
    : QDialog(AParent), m_fichierDialogues(AFichierDialogues.isEmpty() ? CheminFichierIni(4) : AFichierDialogues)
{
    setObjectName(QStringLiteral("Dlg120"));
    setWindowTitle(QStringLiteral("Choisir une empreinte"));
    setModal(true);
    CreerControles();
    Connecter();
    RemplirLBDir();
    ChargerDialogue(this, m_fichierDialogues, false);
    const int lbdir = ChargerEntierDialogue(this, m_fichierDialogues, QStringLiteral("LBDir"), -1);
    // A saved row that falls outside the current list is ignored. So is any row when the model
    // lists no real sub-folders.
    if (m_modele.SousDossiersValides && lbdir >= 0 && lbdir < LBDir->count()) {
        LBDir->setCurrentRow(lbdir);
        OuvrirSousDossier(lbdir);
        const int flb = ChargerEntierDialogue(this, m_fichierDialogues, QStringLiteral("FLB"), -1);
        if (flb >= 0 && flb < FLB->count())
            FLB->setCurrentRow(flb);
    }
    // The grid mode and the returned name are taken from the widgets as they stand after the
    // restore, so that the model agrees with them.
    m_modele.ModeGrille = RB2->isChecked() ? mLigneC : RB3->isChecked() ? mLigneP : mPoint;
    m_modele.Empreinte_Sortie = NomRetourne();
}

TDlg120::~TDlg120()
{
    SauverDialogue(this, m_fichierDialogues, false);
    // -1 is stored when LBDir holds no real sub-folders, so the next start opens none.
    SauverEntierDialogue(this, m_fichierDialogues, QStringLiteral("LBDir"),
                         m_modele.SousDossiersValides ? LBDir->currentRow() : -1);
    SauverEntierDialogue(this, m_fichierDialogues, QStringLiteral("FLB"), FLB->currentRow());
    if (Dlg120 == this)
        Dlg120 = nullptr;
}

void TDlg120::CreerControles()
{
    auto* principal = new QVBoxLayout(this);
    auto* haut = new QHBoxLayout;
    principal->addLayout(haut, 1);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedWidth(310);
    auto* colonne = new QVBoxLayout(Panel3);
    colonne->setContentsMargins(0, 0, 0, 0);
    JPP = new QTabWidget(Panel3);
    JPP->setObjectName(QStringLiteral("JPP"));
    colonne->addWidget(JPP);
    haut->addWidget(Panel3);

    auto* ongletEmpreinte = new QWidget;
    auto* ge = new QVBoxLayout(ongletEmpreinte);
    // Fills SB1, SB2 and SB3 as well as returning their layout.
    auto* dossiers = CreerBoutonsDossiers(ongletEmpreinte, SB1, SB2, SB3);
    SB1->setChecked(true);
    ge->addLayout(dossiers);
    LBDir = new QListWidget(ongletEmpreinte);
    LBDir->setObjectName(QStringLiteral("LBDir"));
    ge->addWidget(LBDir, 1);
    FLB = new QListWidget(ongletEmpreinte);
    FLB->setObjectName(QStringLiteral("FLB"));
    ge->addWidget(FLB, 2);
    RBNom1 = RadioNomme(ongletEmpreinte, QStringLiteral("RBNom1"), QStringLiteral("Simple ( \" empreinte \" )"));
    RBNom2 = RadioNomme(ongletEmpreinte, QStringLiteral("RBNom2"),
                        QStringLiteral("Composée ( \" sous-dossier/empreinte \" )"));
    RBNom1->setChecked(true);
    ge->addWidget(RBNom1);
    ge->addWidget(RBNom2);
    JPP->addTab(ongletEmpreinte, QStringLiteral("Empreinte"));

    auto* ongletPref = new QWidget;
    auto* gp = new QVBoxLayout(ongletPref);
    RB1 = RadioNomme(ongletPref, QStringLiteral("RB1"), QStringLiteral("Point"));
    RB2 = RadioNomme(ongletPref, QStringLiteral("RB2"), QStringLiteral("Ligne continue"));
    RB3 = RadioNomme(ongletPref, QStringLiteral("RB3"), QStringLiteral("Ligne pointillée"));
    RB1->setChecked(true);
    CB10 = new QCheckBox(QStringLiteral("Afficher les champs dans l'apercu"), ongletPref);
    CB10->setObjectName(QStringLiteral("CB10"));
    for (QWidget* w : std::initializer_list<QWidget*>{RB1, RB2, RB3, CB10})
        gp->addWidget(w);
    gp->addStretch();
    JPP->addTab(ongletPref, QStringLiteral("Préférence"));

    auto* droite = new QVBoxLayout;
    Panel1 = new QLabel(QStringLiteral("Choisissez un dossier puis un fichier empreinte.\n"
                                       "Clic gauche dans l'aperçu: agrandir l'aperçu.\n"
                                       "Clic droit dans l'aperçu: changer la grille."),
                        this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setWordWrap(true);
    droite->addWidget(Panel1);
    // Its scroll bars are off because the preview is drawn to fit rather than scrolled. The
    // viewport's filter is where clicks in the preview are caught.
    SBP = new TScrollBoxPaint(this);
    SBP->setObjectName(QStringLiteral("SBP"));
    SBP->setFixedSize(LargeurApercuDlg120, HauteurApercuDlg120);
    SBP->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SBP->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SBP->viewport()->installEventFilter(this);
    droite->addWidget(SBP);
    droite->addStretch();
    haut->addLayout(droite);

    auto* bas = new QHBoxLayout;
    BtnOK = BoutonNomme(this, QStringLiteral("BtnOK"), QStringLiteral("OK"));
    BtnOK->setEnabled(false);
    BtnOK->setDefault(true);
    BitBtn2 = BoutonNomme(this, QStringLiteral("BitBtn2"), QStringLiteral("Annuler"));
    BitBtn3 = BoutonNomme(this, QStringLiteral("BitBtn3"), QStringLiteral("Aide"));
    bas->addStretch();
    for (QPushButton* b : {BtnOK, BitBtn2, BitBtn3})
        bas->addWidget(b);
    principal->addLayout(bas);
}

void TDlg120::Connecter()
{
    connect(SB1, &QToolButton::clicked, this, [this] { ChoisirDossier(1); });
    connect(SB2, &QToolButton::clicked, this, [this] { ChoisirDossier(2); });
    connect(SB3, &QToolButton::clicked, this, [this] { ChoisirDossier(3); });
    // itemClicked rather than a change of current row, so moving through a list with the keys
    // opens and reads nothing.
    connect(LBDir, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { OuvrirSousDossier(LBDir->row(i)); });
    connect(FLB, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { ChoisirFichierFLB(FLB->row(i)); });
    // Each grid radio button sets the model's mode and redraws, without changing the title.
    const auto grille = [this](TModeGrille g) {
        m_modele.ModeGrille = g;
        DessinerApercu(false);
    };
    connect(RB1, &QRadioButton::clicked, this, [grille] { grille(mPoint); });
    connect(RB2, &QRadioButton::clicked, this, [grille] { grille(mLigneC); });
    connect(RB3, &QRadioButton::clicked, this, [grille] { grille(mLigneP); });
    // Redraws only when a footprint is read and the model's Lecture flag is not set.
    connect(CB10, &QCheckBox::clicked, this, [this] {
        if (m_modele.EmpreinteLue() && !m_modele.Lecture)
            DessinerApercu(false);
    });
    connect(BtnOK, &QPushButton::clicked, this, [this] { Valider(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtn3, &QPushButton::clicked, this, [] { AfficherAide(1, QStringLiteral("Dlg120_ChoisirEmp")); });
    // The box raises a paint request on a new size or an Invalidate, and the preview is drawn
    // then.
    SBP->OnPaint = [this](QObject*) { DessinerApercu(false); };
}

void TDlg120::RemplirLBDir()
{
    LBDir->clear();
    FLB->clear();
    // Sorting stays on only for real sub-folders: the advice keeps its order.
    LBDir->setSortingEnabled(m_modele.SousDossiersValides);
    LBDir->addItems(m_modele.LignesLBDir);
}

void TDlg120::ChoisirDossier(int n)
{
    m_modele.ChoisirDossier(n);
    (m_modele.IndexDossier == 1 ? SB1 : m_modele.IndexDossier == 2 ? SB2 : SB3)->setChecked(true);
    RemplirLBDir();
}

void TDlg120::OuvrirSousDossier(int ARow)
{
    // Also refuses every row when the model has no valid sub-folders.
    if (ARow < 0 || ARow >= LBDir->count() || !m_modele.SousDossiersValides)
        return;
    // A folder that cannot be opened leaves the lists as they were.
    if (!m_modele.OuvrirSousDossier(LBDir->item(ARow)->text()))
        return;
    FLB->clear();
    FLB->addItems(m_modele.Fichiers);
    // No file is current after a folder opens, so NomRetourne gives no file part until one is
    // clicked.
    FLB->setCurrentRow(-1);
}

QString TDlg120::NomRetourne() const
{
    const QString fichier = FLB->currentRow() >= 0 ? FLB->currentItem()->text() : QString();
    const QString sous = m_modele.SousDossiersValides && LBDir->currentRow() >= 0 ? m_modele.SousDossierOuvert : QString();
    // RBNom2 selects the compound form. The sub-folder part is passed only when a real sub-folder
    // row is current.
    return NomEmpreinteRetourne(RBNom2->isChecked(), sous, fichier);
}

void TDlg120::ChoisirFichierFLB(int ARow)
{
    if (ARow < 0 || ARow >= FLB->count())
        return;
    QString erreur;
    // The file is read with the name form chosen at this moment.
    const bool lu = m_modele.ChoisirFichier(FLB->item(ARow)->text(), RBNom2->isChecked(), erreur);
    ApresLecture(erreur, lu);
}

void TDlg120::ApresLecture(const QString& AErreur, bool ALue)
{
    if (!AErreur.isEmpty())
        AfficherMessage(AErreur, mtWarning, mbOK);
    if (!ALue)
        return;
    // Once a footprint is read, the help text goes and OK is enabled, which DessinerApercu
    // requires. Nothing here disables OK again.
    Panel1->hide();
    BtnOK->setEnabled(true);
    DessinerApercu(true);
}

void TDlg120::AjusterLargeurApercu(bool APanel3Visible)
{
    // With Panel3 hidden, the preview takes its place: for example, 310 + 306 = 616 pixels.
    const int largeur = APanel3Visible ? LargeurApercuDlg120 : Panel3->width() + LargeurApercuDlg120;
    // Set only on a change, because a new width is a new size; that raises OnPaint, and so another
    // DessinerApercu.
    if (SBP->width() != largeur)
        SBP->setFixedWidth(largeur);
}

void TDlg120::MontrerPanel3(bool AVisible)
{
    // In the other order the layout would first need both widths at once
    // and widen the dialog for good.
    if (AVisible) {
        AjusterLargeurApercu(true);
        Panel3->show();
    } else {
        Panel3->hide();
        AjusterLargeurApercu(false);
    }
}

void TDlg120::DessinerApercu(bool ACaption)
{
    // Nothing is drawn until a footprint is read and OK is enabled.
    if (!BtnOK->isEnabled() || !m_modele.EmpreinteLue())
        return;
    // The width is settled first, so ClientWidth below is the size the preview actually gets.
    AjusterLargeurApercu(Panel3->isVisible());
    const int W = SBP->ClientWidth();
    const int H = SBP->ClientHeight();
    // A box that has not yet been laid out (zero size) is left alone.
    if (W <= 0 || H <= 0)
        return;
    try {
        // The model works out the zoom, grid origin, step and line counts for this W by H surface.
        const TApercuDlg120 a = m_modele.PreparerApercu(W, H);
        TEtatDessin E;
        E.Zoom = a.Zoom;
        E.ModeCouleur = mcCouleur;
        E.DecalageX = 0;
        E.DecalageY = 0;
        E.ModeTexte = ModeTexteApercuPlacement;
        E.EchelleTrait = 1.0;
        E.MethodeTexteVertical = 1;
        E.MethodeBMP = 1;
        E.MethodeJPG = 1;
        E.CouleurFond = FondApercuDlg120;
        E.CouleurPropre = false;
        E.CouleurForcee = 0xFF00FF;
        E.JonctionMultiplier = false;
        E.JonctionCoef = 1.0;
        E.FacteurHauteurPolice = 1.0;
        // A shared options object; all of its settings are set again on each draw.
        TOptionVueEmpreinte& O = OptionVueEmpreinte;
        O.Faces = FaceDans(fCu) | FaceDans(fCo);
        O.FacesContour = FaceDans(fCu);
        O.AfficherChamps = CB10->isChecked();
        O.Champs = {true, true, true, true};
        O.AfficherTrous = false;
        O.AfficherNumeros = true;
        O.CouleurTrou = 0xC0C0C0;
        O.CouleurPastilleCuCo = 0xFF0000;
        O.CouleurComposant = 0xFF00FF;
        O.CouleurPastilleCu = 0x008000;
        O.CouleurPastilleCo = 0x0000FF;
        O.CouleurNumero = 0x00FFFF;

        SBP->Effacer(FondApercuDlg120);
        Canvas& cv = SBP->Canvas();
        cv.SetPenColor(GrilleApercuDlg120);
        cv.SetPenWidth(1);
        // The grid is drawn only when its step exceeds 2.
        if (a.PasGrille > 2) {
            const TPoint o = a.OrigineGrille;
            if (m_modele.ModeGrille == mPoint) {
                for (int i = 0; i <= a.nx; ++i)
                    for (int j = 0; j <= a.ny; ++j) {
                        // Grid points are 254 units apart from the origin. For example, i = 2
                        // gives o.X + 508, which is then converted to pixels through E.
                        const TPoint p = ConvertirPoint({o.X + 254 * i, o.Y + 254 * j}, E);
                        cv.SetPixel(p.X, p.Y, clBlack);
                    }
            } else {
                cv.SetPenStyle(m_modele.ModeGrille == mLigneC ? psSolid : psDot);
                for (int i = 0; i <= a.nx; ++i) {
                    // Only the converted x is used, since each line spans the whole height; the
                    // horizontal lines below use only y.
                    const int x = ConvertirPoint({o.X + 254 * i, 0}, E).X;
                    cv.MoveTo(x, 0);
                    cv.LineTo(x, H);
                }
                for (int j = 0; j <= a.ny; ++j) {
                    const int y = ConvertirPoint({0, o.Y + 254 * j}, E).Y;
                    cv.MoveTo(0, y);
                    cv.LineTo(W, y);
                }
                // The pen is set back to solid for the footprint drawn next.
                cv.SetPenStyle(psSolid);
            }
        }
        // The title changes only on the draws that follow a read or a show, not on redraws.
        if (ACaption)
            setWindowTitle(m_modele.CaptionApercu());
        // The footprint is drawn over the grid.
        DessinerEmpreinte(cv, *m_modele.C, true, false, 5, E, O);
    } catch (const Exception&) {
        // A footprint beyond what the preview can draw shows the bare ground.
        SBP->Effacer(FondApercuDlg120);
    }
    // Asks the viewport to show the back buffer, even when the draw failed and only the cleared
    // ground is left.
    SBP->viewport()->update();
}

void TDlg120::Valider()
{
    if (!BtnOK->isEnabled())
        return;
    // accept comes first, so the choice stands whatever the check finds; mismatches only go to the
    // journal.
    accept();
    const QStringList lignes = m_modele.Verifier();
    if (lignes.isEmpty())
        return;
    m_modele.RapporterJournal(HTMLJournal(), lignes);
    // The journal is shown only when a handler is set.
    if (MontrerJournal)
        MontrerJournal();
}

void TDlg120::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The tooltips show each folder's path, refreshed at every show.
    AppliquerGlyphesBoutons(this);
    SB1->setToolTip(DossierEmpreintes(1));
    SB2->setToolTip(DossierEmpreintes(2));
    SB3->setToolTip(DossierEmpreintes(3));
    QString erreur;
    // When Montrer finds the footprint the field holds, it is previewed at once. The title is then
    // set from CaptionDejaAffecte, after DessinerApercu set its own.
    const bool trouve = m_modele.Montrer(erreur);
    if (!erreur.isEmpty())
        AfficherMessage(erreur, mtWarning, mbOK);
    if (trouve) {
        Panel1->hide();
        BtnOK->setEnabled(true);
        DessinerApercu(true);
        setWindowTitle(m_modele.CaptionDejaAffecte());
        return;
    }
    // Otherwise, a footprint still read from an earlier use brings back the left panel if a click
    // had hidden it, so that another can be chosen.
    if (m_modele.EmpreinteLue() && !Panel3->isVisible()) {
        MontrerPanel3(true);
        DessinerApercu(false);
    }
    if (m_modele.S)
        setWindowTitle(m_modele.CaptionChoisir());
}

bool TDlg120::eventFilter(QObject* o, QEvent* e)
{
    if (o == SBP->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        // Only a plain left click, with no other button or modifier, toggles the panel. A right
        // click steps the grid mode and checks the matching radio button. Every press in the
        // preview is consumed and redraws.
        if (m->button() == Qt::LeftButton && m->buttons() == Qt::LeftButton && m->modifiers() == Qt::NoModifier)
            MontrerPanel3(!Panel3->isVisible());
        else if (m->button() == Qt::RightButton) {
            m_modele.GrilleSuivante();
            (m_modele.ModeGrille == mPoint ? RB1 : m_modele.ModeGrille == mLigneC ? RB2 : RB3)->setChecked(true);
        }
        DessinerApercu(false);
        return true;
    }
    return QDialog::eventFilter(o, e);
}
