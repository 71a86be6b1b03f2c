/*
 * Runs the footprint chooser as a modal dialog over TModeleDlg120. The constructor builds and
 * wires the controls, fills the sub-folder list and restores the saved LBDir and FLB rows; the
 * destructor saves those rows back. Picking a sub-folder fills FLB from the model. Picking a file
 * reads it through the model, and ApresLecture then hides Panel1, enables OK and draws the
 * preview. showEvent first looks up the caller's name with Montrer, and a mouse filter on the
 * preview toggles Panel3 or cycles the grid. OK accepts, then reports pin mismatches in the
 * journal.
 */
#include "gui/dialogs/analysis/footprintdialog.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/journal.h"
#include "core/model/libraries/bibliothequeempreintes.h"
#include "core/platform/canvas.h"
#include "core/platform/exceptions.h"
#include "core/platform/messages.h"
#include "core/render/dessinempreinte.h"
#include "core/render/etatdessin.h"
#include "gui/controls/apercubibliotheque.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/formkit.h"
#include "gui/controls/navigateurbibliotheque.h"
#include "gui/controls/scrollboxpaint.h"

#include <QApplication>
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

// The destructor clears this only while it still points at the dialog being destroyed, so
// destroying another instance leaves it alone.
TDlg120* Dlg120 = nullptr;

namespace {

// Fixed preview size in pixels. With Panel3 hidden, the width grows by Panel3's width (see
// AjusterLargeurApercu).
constexpr int LargeurApercuDlg120 = 306;
constexpr int HauteurApercuDlg120 = 391;

} // namespace

TDlg120::TDlg120(QWidget* AParent, const QString& AFichierDialogues)
    : TDialogueBibliotheque(AParent, AFichierDialogues, QStringLiteral("Dlg120"), QStringLiteral("Choisir une empreinte"),
                            false)
{
    setModal(true);
    CreerControles();
    Connecter();
    // The list must be filled before the saved LBDir row is checked against its count.
    RemplirLBDir();
    ChargerEtat();
    // The saved row is used only when the folder lists real sub-folders and the row is still in
    // range. The default -1 skips it, so an advice line is never opened.
    const int lbdir = ChargerEntierDialogue(this, FichierDialogues(), QStringLiteral("LBDir"), -1);
    if (m_modele.SousDossiersValides && lbdir >= 0 && lbdir < Navigateur->LBDir->count()) {
        Navigateur->LBDir->setCurrentRow(lbdir);
        // The sub-folder is opened directly so FLB holds its files before FLB's saved row is
        // checked against FLB's count.
        OuvrirSousDossier(lbdir);
        // Restoring the FLB row does not read the file: the currentRowChanged handler reads only
        // when FLB has focus.
        const int flb = ChargerEntierDialogue(this, FichierDialogues(), QStringLiteral("FLB"), -1);
        if (flb >= 0 && flb < Navigateur->FLB->count())
            Navigateur->FLB->setCurrentRow(flb);
    }
    // Seeds the model from the controls that ChargerEtat restored, so the grid style and the
    // returned name agree with them before the first show.
    m_modele.ModeGrille = GrilleCochee();
    m_modele.Empreinte_Sortie = NomRetourne();
}

TDlg120::~TDlg120()
{
    // LBDir's row is saved as -1 when the list held advice lines, so the next start does not try
    // to open one.
    SauverEtat();
    SauverEntierDialogue(this, FichierDialogues(), QStringLiteral("LBDir"),
                         m_modele.SousDossiersValides ? Navigateur->LBDir->currentRow() : -1);
    SauverEntierDialogue(this, FichierDialogues(), QStringLiteral("FLB"), Navigateur->FLB->currentRow());
    if (Dlg120 == this)
        Dlg120 = nullptr;
}

void TDlg120::CreerControles()
{
    const TVolet volet = CreerVolet(310, QStringLiteral("Empreinte"), Panel3);
    // Folder 1 is ticked to match the model, whose constructor shows folder 1.
    Navigateur->CocherDossier(1);
    RBNom1 = RadioNomme(volet.Page, QStringLiteral("RBNom1"), QStringLiteral("Simple ( \" empreinte \" )"));
    RBNom2 = RadioNomme(volet.Page, QStringLiteral("RBNom2"),
                        QStringLiteral("Composée ( \" sous-dossier/empreinte \" )"));
    // Simple is the default. NomRetourne and ChoisirFichierFLB read RBNom2 to pick the composed
    // form.
    RBNom1->setChecked(true);
    volet.Onglet->addWidget(RBNom1);
    volet.Onglet->addWidget(RBNom2);

    auto* ongletPref = new QWidget;
    auto* gp = new QVBoxLayout(ongletPref);
    CreerBoutonsGrille(ongletPref, QStringLiteral("RB"), RB1, RB2, RB3);
    CB10 = new QCheckBox(QStringLiteral("Afficher les champs dans l'apercu"), ongletPref);
    CB10->setObjectName(QStringLiteral("CB10"));
    for (QWidget* w : std::initializer_list<QWidget*>{RB1, RB2, RB3, CB10})
        gp->addWidget(w);
    gp->addStretch();
    JPP->addTab(ongletPref, QStringLiteral("Préférence"));

    QVBoxLayout* droite = CreerColonneApercu(volet.Haut, 0, Panel1,
                                             QStringLiteral("Choisissez un dossier puis un fichier empreinte.\n"
                                                            "Clic gauche dans l'aperçu: agrandir l'aperçu.\n"
                                                            "Clic droit dans l'aperçu: changer la grille."));
    SBP->setFixedSize(LargeurApercuDlg120, HauteurApercuDlg120);
    SBP->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SBP->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    droite->addStretch();

    auto* bas = new QHBoxLayout;
    BtnOK = BoutonNomme(this, QStringLiteral("BtnOK"), QStringLiteral("OK"));
    // OK stays disabled until a footprint is read (ApresLecture or showEvent). DessinerApercu and
    // Valider both treat this flag as "a footprint is shown".
    BtnOK->setEnabled(false);
    BtnOK->setDefault(true);
    BitBtn2 = BoutonNomme(this, QStringLiteral("BitBtn2"), QStringLiteral("Annuler"));
    BitBtn3 = BoutonNomme(this, QStringLiteral("BitBtn3"), QStringLiteral("Aide"));
    bas->addStretch();
    for (QPushButton* b : {BtnOK, BitBtn2, BitBtn3})
        bas->addWidget(b);
    volet.Principal->addLayout(bas);
}

void TDlg120::Connecter()
{
    connect(CB10, &QCheckBox::clicked, this, [this] {
        // Redraws only when a footprint is read and no read is in progress, since the preview
        // draws from the model's C.
        if (m_modele.EmpreinteLue() && !m_modele.Lecture)
            DessinerApercu(false);
    });
    // A file reached with the arrow keys is read and shown as a clicked one
    // is; a click reads it through its own signal.
    connect(Navigateur->FLB, &QListWidget::currentRowChanged, this, [this](int ARow) {
        // A press still held means a click, which reads the file through its own signal; skipping
        // it here avoids a second read. Rows set from code are skipped because FLB lacks focus or
        // the row is -1.
        if (ARow >= 0 && Navigateur->FLB->hasFocus() && QApplication::mouseButtons() == Qt::NoButton)
            ClicFLB(ARow);
    });
    connect(BtnOK, &QPushButton::clicked, this, [this] { Valider(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtn3, &QPushButton::clicked, this, [] { AfficherAide(1, QStringLiteral("Dlg120_ChoisirEmp")); });
    // Every repaint of the preview surface redraws the footprint and leaves the caption alone.
    SBP->OnPaint = [this](QObject*) { DessinerApercu(false); };
}

void TDlg120::ClicGrille(TModeGrille AMode)
{
    m_modele.ModeGrille = AMode;
    DessinerApercu(false);
}

void TDlg120::RemplirLBDir()
{
    Navigateur->MontrerSousDossiers(m_modele.LignesLBDir, m_modele.SousDossiersValides);
}

void TDlg120::ChoisirDossier(int n)
{
    // The model clamps n to 1..3, so the tick follows IndexDossier rather than n (n = 5 ticks
    // folder 1).
    m_modele.ChoisirDossier(n);
    Navigateur->CocherDossier(m_modele.IndexDossier);
    RemplirLBDir();
}

void TDlg120::OuvrirSousDossier(int ARow)
{
    // Refuses advice rows as well as rows out of range.
    if (ARow < 0 || ARow >= Navigateur->LBDir->count() || !m_modele.SousDossiersValides)
        return;
    // A folder that cannot be opened leaves the lists as they were.
    if (!m_modele.OuvrirSousDossier(Navigateur->LBDir->item(ARow)->text()))
        return;
    Navigateur->FLB->clear();
    Navigateur->FLB->addItems(m_modele.Fichiers);
    // No file is selected after opening, so NomRetourne gives no file part until one is chosen.
    Navigateur->FLB->setCurrentRow(-1);
}

QString TDlg120::NomRetourne() const
{
    // Empty parts are passed on when nothing is selected. The sub-folder part is the one last
    // opened, not read from the LBDir row.
    const QString fichier = Navigateur->FLB->currentRow() >= 0 ? Navigateur->FLB->currentItem()->text() : QString();
    const QString sous =
        m_modele.SousDossiersValides && Navigateur->LBDir->currentRow() >= 0 ? m_modele.SousDossierOuvert : QString();
    return NomEmpreinteRetourne(RBNom2->isChecked(), sous, fichier);
}

void TDlg120::ChoisirFichierFLB(int ARow)
{
    if (ARow < 0 || ARow >= Navigateur->FLB->count())
        return;
    QString erreur;
    const bool lu = m_modele.ChoisirFichier(Navigateur->FLB->item(ARow)->text(), RBNom2->isChecked(), erreur);
    ApresLecture(erreur, lu);
}

void TDlg120::ApresLecture(const QString& AErreur, bool ALue)
{
    // The warning comes before the early return, so a failed read still reports its reason. A
    // missing file returns false with no error and changes nothing.
    if (!AErreur.isEmpty())
        AfficherMessage(AErreur, mtWarning, mbOK);
    if (!ALue)
        return;
    Panel1->hide();
    BtnOK->setEnabled(true);
    // With true, the caption names the newly read footprint.
    DessinerApercu(true);
}

void TDlg120::AjusterLargeurApercu(bool APanel3Visible)
{
    // Example: with Panel3 200 pixels wide and hidden, the preview becomes 200 + 306 = 506 pixels
    // wide.
    const int largeur = APanel3Visible ? LargeurApercuDlg120 : Panel3->width() + LargeurApercuDlg120;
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
    // With nothing read, the surface keeps what it showed before.
    if (!BtnOK->isEnabled() || !m_modele.EmpreinteLue())
        return;
    // The width is settled first, because the zoom is computed from the client size that results.
    AjusterLargeurApercu(Panel3->isVisible());
    const int W = SBP->ClientWidth();
    const int H = SBP->ClientHeight();
    // A surface not yet laid out has no size, so nothing is drawn.
    if (W <= 0 || H <= 0)
        return;
    try {
        const TApercuDlg120 a = m_modele.PreparerApercu(W, H);
        const TEtatDessin E = EtatApercuBibliotheque(a.Zoom, ModeTexteApercuPlacement, false, 0xFF00FF);
        // O is a reference: these settings are written into OptionVueEmpreinte itself and stay
        // there after the preview.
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

        SBP->Effacer(FondApercuBibliotheque);
        Canvas& cv = SBP->Canvas();
        // The grid of a footprint is the tenth of an inch.
        if (a.PasGrille > 2)
            DessinerGrilleApercu(cv, E, m_modele.ModeGrille, a.OrigineGrille, 254, a.nx, a.ny, W, H);
        // DessinerApercu(true) sets the caption. showEvent may overwrite it right after.
        if (ACaption)
            setWindowTitle(m_modele.CaptionApercu());
        DessinerEmpreinte(cv, *m_modele.C, true, false, 5, E, O);
    } catch (const Exception&) {
        // A footprint beyond what the preview can draw shows the bare ground.
        SBP->Effacer(FondApercuBibliotheque);
    }
    // Updated on both paths, so the drawn or cleared surface appears.
    SBP->viewport()->update();
}

void TDlg120::Valider()
{
    if (!BtnOK->isEnabled())
        return;
    // The dialog is accepted before the check, so it closes with the chosen name even when pins
    // mismatch; mismatches are only reported.
    accept();
    const QStringList lignes = m_modele.Verifier();
    if (lignes.isEmpty())
        return;
    // The journal window is shown only when the owner has set MontrerJournal.
    m_modele.RapporterJournal(HTMLJournal(), lignes);
    if (MontrerJournal)
        MontrerJournal();
}

void TDlg120::showEvent(QShowEvent* e)
{
    TDialogueBibliotheque::showEvent(e);
    Navigateur->InfobullesDossiers({DossierEmpreintes(1), DossierEmpreintes(2), DossierEmpreintes(3)});
    QString erreur;
    // On a hit, OK is enabled and the footprint previewed. The "already assigned" caption then
    // replaces the one DessinerApercu(true) set.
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
    // On a miss with an earlier footprint still read, Panel3 comes back so the lists show beside
    // the old preview.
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
        // Only a plain left press toggles Panel3. A right press cycles points, solid, dotted and
        // ticks the matching grid button.
        if (m->button() == Qt::LeftButton && m->buttons() == Qt::LeftButton && m->modifiers() == Qt::NoModifier)
            MontrerPanel3(!Panel3->isVisible());
        else if (m->button() == Qt::RightButton) {
            m_modele.GrilleSuivante();
            CocherGrille(m_modele.ModeGrille);
        }
        // Every press on the viewport is consumed and redraws, whatever its button.
        DessinerApercu(false);
        return true;
    }
    return TDialogueBibliotheque::eventFilter(o, e);
}
