/*
 * Implements TChild, the document window. It owns the document (m_doc), a scroll box whose
 * viewport is the drawing surface, two rulers, and one tool object for each editing mode,
 * registered by mode so that presses, moves and releases go to the tool of the current Mode.
 * Viewport events reach it through eventFilter and are turned into model coordinates by the view.
 * Keys go through FormKeyDown first and FormKeyPress after, and the wheel zooms or scrolls. The
 * host THoteMDI is kept told of zoom, snap, sheet and tool state, since its buttons serve every
 * window. Undo brings back a whole document, so ViderReferences makes each tool drop what it held.
 */
#include "gui/docwindow/child.h"

#include "core/analysis/vre.h"
#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/geometry.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/numbers.h"
#include "core/foundation/options.h"
#include "core/foundation/textsfilenames.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/symbols/nomsymbole.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/platform/exceptions.h"
#include "core/platform/inifile.h"
#include "core/platform/messages.h"
#include "core/platform/textfile.h"
#include "core/render/apercufolio.h"
#include "core/render/etenduedessin.h"
#include "gui/controls/attente.h"
#include "gui/controls/regle.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/dialogs/objects/dlgstyletrait.h"
#include "gui/dialogs/symbols/symbolplacementdialog.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/recherche.h"
#include "gui/docwindow/reglesvue.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/tools/outilbloc.h"
#include "gui/docwindow/tools/outilbus.h"
#include "gui/docwindow/tools/outilcopiermef.h"
#include "gui/docwindow/tools/outildeplacer.h"
#include "gui/docwindow/tools/outilentreebus.h"
#include "gui/docwindow/tools/outilfil.h"
#include "gui/docwindow/tools/outiljonction.h"
#include "gui/docwindow/tools/outillabel.h"
#include "gui/docwindow/tools/outilmain.h"
#include "gui/docwindow/tools/outilmodifier.h"
#include "gui/docwindow/tools/outilscinder.h"
#include "gui/docwindow/tools/outilsdessins.h"
#include "gui/docwindow/tools/outilsplaces.h"
#include "gui/docwindow/tools/outilsupprimer.h"
#include "gui/docwindow/tools/outilsymbole.h"
#include "gui/docwindow/tools/outilzoomzone.h"
#include "gui/docwindow/touches.h"
#include "gui/platform/dialoguesauver.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>

#include <utility>

namespace {

// Maps Qt's modifiers and held buttons onto the TShiftState bits the tools expect; with no key and
// no button held it gives 0.
TShiftState EtatTouches(Qt::MouseButtons boutons, Qt::KeyboardModifiers touches)
{
    TShiftState s = 0;
    if (touches & Qt::ShiftModifier)
        s |= ssShift;
    if (touches & Qt::AltModifier)
        s |= ssAlt;
    if (touches & Qt::ControlModifier)
        s |= ssCtrl;
    if (boutons & Qt::LeftButton)
        s |= ssLeft;
    if (boutons & Qt::RightButton)
        s |= ssRight;
    if (boutons & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

// False for any button other than left, right and middle, so the callers ignore extra mouse
// buttons.
bool BoutonSouris(Qt::MouseButton b, TMouseButton& resultat)
{
    switch (b) {
    case Qt::LeftButton:
        resultat = mbLeft;
        return true;
    case Qt::RightButton:
        resultat = mbRight;
        return true;
    case Qt::MiddleButton:
        resultat = mbMiddle;
        return true;
    default:
        return false;
    }
}

const QString TexteTerminerAction = QStringLiteral("Terminer l'action en cours");
const QString TexteToucheNonActive = QStringLiteral("Touche non active");

} // namespace

// --- Creation and destruction -------------------------------------------------

TChild::TChild(THoteMDI& AHote, int AParam, const QString& S1, const QString& S2, bool AAjout, QWidget* AParent)
    : QWidget(AParent), m_doc(AHote, OptionCAO.Bak.NbAnnul), m_hote(AHote)
{
    setWindowTitle(QStringLiteral("Schéma"));
    CreerComposants();
    // Tools that other methods call directly are kept in named members: m_outilMain on middle
    // release, m_outilJonction for the junction key, and m_outilSymbole for drag and drop.
    m_outilZoom = std::make_unique<TOutilZoomZone>(*this);
    m_outilMain = std::make_unique<TOutilMain>(*this);
    EnregistrerOutil(mZoomZone, m_outilZoom.get());
    EnregistrerOutil(mMain, m_outilMain.get());
    m_outilFil = std::make_unique<TOutilFil>(*this);
    m_outilJonction = std::make_unique<TOutilJonction>(*this);
    EnregistrerOutil(mFilNew, m_outilFil.get());
    EnregistrerOutil(mJonctionNew, m_outilJonction.get());
    m_outilBus = std::make_unique<TOutilBus>(*this);
    EnregistrerOutil(mBusNew, m_outilBus.get());
    m_outilLabel = std::make_unique<TOutilLabel>(*this);
    EnregistrerOutil(mLabelNew, m_outilLabel.get());
    m_outilEntreeBus = std::make_unique<TOutilEntreeBus>(*this);
    EnregistrerOutil(mEntreBusNew, m_outilEntreeBus.get());
    m_outilDeplacer = std::make_unique<TOutilDeplacer>(*this);
    EnregistrerOutil(mDeplacer, m_outilDeplacer.get());
    m_outilModifier = std::make_unique<TOutilModifier>(*this);
    EnregistrerOutil(mModifier, m_outilModifier.get());
    m_outilSupprimer = std::make_unique<TOutilSupprimer>(*this);
    EnregistrerOutil(mSupprimer, m_outilSupprimer.get());
    // The symbol tool is given the modify tool, so it has to be made after m_outilModifier.
    m_outilSymbole = std::make_unique<TOutilSymbole>(*this, *m_outilModifier);
    EnregistrerOutil(mSymboleNew, m_outilSymbole.get());
    // Tools that no other method names are owned by m_outilsObjets; one tool can serve several
    // modes, as the drawing tools do.
    const auto enregistrer = [this](std::unique_ptr<TOutil> outil, std::initializer_list<TMode> modes) {
        for (TMode m : modes)
            EnregistrerOutil(m, outil.get());
        m_outilsObjets.push_back(std::move(outil));
    };
    enregistrer(std::make_unique<TOutilTexte>(*this), {mTexteNew});
    enregistrer(std::make_unique<TOutilZoneTexte>(*this), {mZoneTexteNew});
    enregistrer(std::make_unique<TOutilNote>(*this), {mZoneNoteNew});
    enregistrer(std::make_unique<TOutilImage>(*this), {mLogoNew});
    enregistrer(std::make_unique<TOutilDessinSansTexte>(*this),
                {mNewDst_rect, mNewDst_recA, mNewDst_lign, mNewDst_cerc});
    enregistrer(std::make_unique<TOutilDessinAvecTexte>(*this), {mNewDat_fct, mNewDat_V, mNewDat_I});
    enregistrer(std::make_unique<TOutilCourbe>(*this), {mNewDCourbe});
    enregistrer(std::make_unique<TOutilOrigine>(*this), {mChangerOrigine});
    enregistrer(std::make_unique<TOutilRenseigner>(*this), {mRenseigner});
    m_commandesVRE = std::make_unique<TCommandesVRE>(*this, HTMLJournal());
    // One block tool for each block mode, each told its own mode.
    for (TMode m : {mBlockCopier, mBlockDeplacer, mBlockSupprimer, mBlockEcrire, mBlockOuvrir, mMenuCopierBloc,
                    mMenuCouperBloc, mMenuCollerBloc})
        enregistrer(std::make_unique<TOutilBloc>(*this, *this, m), {m});
    enregistrer(std::make_unique<TOutilCopierMEF>(*this), {mCopierMiseEnForme});
    enregistrer(std::make_unique<TOutilScinder>(*this), {mScinderConducteur});
    // Creer comes last, once every mode has its tool.
    Creer(AParam, S1, S2, AAjout);
}

TChild::~TChild()
{
    // The preview picture is written before the host is told the window is gone, and the host then
    // reads the previews again.
    if (OptionCAO.AfficherApercuMDI)
        ApercuFichier_CreerImageApercu();
    // A wait cursor still set is undone, because Qt stacks override cursors.
    QApplication::restoreOverrideCursor();
    m_hote.ReleverTousLesBouton();
    m_hote.RetirerFenetre(this);
    m_hote.ApercuFichier_LireImageApercu();
}

void TChild::ApercuFichier_CreerImageApercu()
{
    // A document never saved has no name to show on the start page.
    if (!m_doc.Sch || m_doc.NewFile || m_doc.Sch->FileName.isEmpty())
        return;
    QString erreur;
    // A failure to write the picture is only logged, and the closing goes on.
    if (!EcrireImageApercuDocument(*m_doc.Sch, CheminImageApercu(m_doc.Sch->FileName), &erreur))
        qWarning("%s", qUtf8Printable(erreur));
}

void TChild::CreerComposants()
{
    // The window takes the focus, not the scroll box or its viewport, so keyPressEvent here
    // receives the keys. Mouse tracking delivers moves with no button held, for the position
    // display and the rulers.
    setFocusPolicy(Qt::StrongFocus);
    SB = new TScrollBoxPaint(this);
    SB->setFrameShape(QFrame::NoFrame);
    SB->setFocusPolicy(Qt::NoFocus);
    SB->viewport()->setFocusPolicy(Qt::NoFocus);
    SB->viewport()->setMouseTracking(true);
    // Viewport events go through eventFilter, which turns them into tool calls.
    SB->viewport()->installEventFilter(this);
    SB->viewport()->setAcceptDrops(true);
    SB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SB->OnPaint = [this](QObject*) { PeindreFeuille(); };
    // A press on a scroll bar makes the next wheel zoom take a new centre.
    SB->OnNCLButtonDown = [](QObject*) { EtatMolette.Recentrer = true; };
    SB->OnNCRButtonDown = [](QObject*) { EtatMolette.Recentrer = true; };
    // The bars and PositionH/V are kept equal: a change made by the user updates the position and
    // repaints without setting the bars again. AjusterDefilement blocks these signals when it sets
    // the bars itself, so there is no loop.
    connect(SB->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (v != PositionH) {
            PositionH = v;
            Rafraichir(false);
        }
    });
    connect(SB->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (v != PositionV) {
            PositionV = v;
            Rafraichir(false);
        }
    });

    CreerRegles();

    auto* grille = new QGridLayout(this);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setSpacing(0);
    // The horizontal ruler runs across the top of both columns, and the vertical ruler stands left
    // of the drawing.
    grille->addWidget(RH, 0, 0, 1, 2);
    grille->addWidget(RV, 1, 0);
    grille->addWidget(SB, 1, 1);

    TimerCompteur = new QTimer(this);
    // Every ten seconds the work-time counter can move on; see TimerCompteurTimer.
    TimerCompteur->setInterval(10000);
    connect(TimerCompteur, &QTimer::timeout, this, &TChild::TimerCompteurTimer);
    TimerCompteur->start();
    TimerVRE = new QTimer(this);
    TimerVRE->setInterval(500);
    connect(TimerVRE, &QTimer::timeout, this, &TChild::TimerVRETimer);
}

// AParam picks how the document starts: 1 a new schema and 4 a new template, both named S1; 2 a
// new schema read from the template S2 and renamed S1; 3 an existing schema and 5 an existing
// template, read from S1. Any other value leaves a document with no sheet added here. AAjout
// prevents the landscape page for 1, and adds the file to the recent lists for 3.
void TChild::Creer(int AParam, const QString& S1, const QString& S2, bool AAjout)
{
    m_doc.Sch = std::make_unique<TSchema>();
    Croix.Visible = false;
    Unité = uMm;
    Mode = mNul;
    MDIState.Tag = -1;
    MDIState.SBUnit = false;

    const QString trait = TCAOIniFile(CheminFichierIni(4)).ReadString(QStringLiteral("MDI"),
                                                                        QStringLiteral("courant_trait"), QString());
    Courant_Trait = trait.isEmpty() ? TTraitStyle{clBlack, 20, pSolid, psSolid, bsClear, clWhite}
                                    : TraitDepuisTexte(trait);

    ChangerAccro(OptionCAO.Demarre.Acro, false);
    // The start zoom index is checked against the size of the table before it indexes
    // FacteursZoom.
    VerifierIndex(OptionCAO.Demarre.Zoom, static_cast<int>(FacteursZoom.size()));
    Zoom = FacteursZoom[static_cast<size_t>(OptionCAO.Demarre.Zoom)];
    CalculerPas();

    switch (AParam) {
    case 1:
    case 4: {
        m_doc.TypeDuFichier = AParam == 1 ? tfSchema : tfModele;
        m_doc.NewFile = true;
        m_doc.Sch->FileName = S1;
        auto* f = new TFolio(QStringLiteral("Feuille 1"), AParam == 1 ? QStringLiteral("01") : QStringLiteral("1"), 0,
                             AParam == 1 ? 3 : 0);
        if (AParam == 1 && !AAjout && LireMargesImprimanteFolio) {
            // With a printer, a new document from the "new" command is landscape.
            f->Orientation = poLandscape;
            f->AffecterDimPage();
        }
        m_doc.Sch->ListFo.Add(f);
        m_doc.Sch->CalculerDimFolio();
        m_doc.Sch->CalculerCadreRepere();
        break;
    }
    case 2:
        m_doc.TypeDuFichier = tfSchema;
        m_doc.NewFile = true;
        m_doc.Sch->FileName = S2;
        if (!LireFichier())
            LectureEchouee = true;
        // The new document has its own name even when the template could not
        // be read: the window must not pass for the template itself.
        m_doc.Sch->FileName = S1;
        FichierSale();
        break;
    case 3:
    case 5:
        m_doc.TypeDuFichier = AParam == 3 ? tfSchema : tfModele;
        m_doc.NewFile = false;
        m_doc.Sch->FileName = S1;
        if (LireFichier()) {
            if (AParam == 3 && AAjout)
                AjouterDerniers(S1);
        } else {
            // Nothing was read: a save must ask for a name rather than write an
            // empty document over the file.
            m_doc.NewFile = true;
            LectureEchouee = true;
        }
        break;
    default:
        break;
    }

    // The client size must be known first, because ChangerZoom and AjusterDefilement lay out the
    // view and the scroll bars from it.
    LargeurClient = SB->ClientWidth();
    HauteurClient = SB->ClientHeight();
    ChangerZoom(Zoom, false, false);
    m_hote.InitTool(m_doc.Sch.get(), false, true);
    m_hote.InitBtnListeFolio(m_doc.Sch.get(), true);
    DefinirPositions(0, 0);
    CalculerPageEcran();
    AjusterDefilement();

    const QString titre = m_doc.Sch->FileName.isEmpty() ? S1 : m_doc.Sch->FileName;
    setWindowTitle(titre);
    m_doc.Dirty = false;
    QPalette p = palette();
    p.setColor(QPalette::Window, QColorFromTColor(OptionCAO.Couleur[0]));
    setPalette(p);

    // Each sheet starts with its current view and all the remembered ones at position 0,0 and the
    // start zoom, so a later change of sheet always has a view to apply.
    for (int i = 0; i < m_doc.Sch->ListFo.Count(); ++i) {
        TVueFolio& v = m_doc.Sch->ListFo.Folio(i)->Vue;
        v.Index = 0;
        v.Act = {0, 0, Zoom};
        v.Old.fill({0, 0, Zoom});
    }
    SetCurseur(-2);
    RH->setVisible(OptionCAO.Regle);
    RV->setVisible(OptionCAO.Regle);
    MPopupRegle15->setText(OptionCAO.Regle ? QStringLiteral("Cacher") : QStringLiteral("Afficher"));
    m_hote.ShowItems(true);
    InitMDIState();
    // The host learns of the window only at the end, once its title and its document are ready.
    m_hote.AjouterFenetre(this, titre);
}

void TChild::FormActivate()
{
    // Taking the focus sends this window's tool, snap, zoom, sheet list and undo menu to the host,
    // whose buttons are shared by every document window.
    InitMDIState();
}

void TChild::focusInEvent(QFocusEvent* AEvent)
{
    QWidget::focusInEvent(AEvent);
    FormActivate();
}

void TChild::InitMDIState()
{
    // No tool button is pressed (-1) while Mode is mNul.
    m_hote.PresserBoutonOutil(Mode != mNul ? TagOutil() : -1);
    m_hote.SetBtnAccro(MDIState.IndexAccro);
    m_hote.SetBtnZoom(Zoom);
    m_hote.InitBtnListeFolio(m_doc.Sch.get(), true);
    m_doc.ActualiserMenuEditionAnnuler();
    m_hote.InitTool(m_doc.Sch.get(), true, true);
}

// --- Files --------------------------------------------------------------------

namespace {
// A file this large takes long enough to load for the wait form to be wanted
// before its reading reports anything (about a second on a common machine).
constexpr qint64 TailleLectureLongue = 8 * 1024 * 1024;
} // namespace

bool TChild::LireFichier()
{
    // False, without reading, when the file does not exist; the caller then sets LectureEchouee.
    if (!VerifierFichierExiste(CheminFichierSysteme(m_doc.Sch->FileName)))
        return false;
    // Temporary files left for this document are removed before it is read.
    EffacerTemporairesDocument(m_doc.Sch->FileName, DossierCAO.QV_RepBak);
    DebutAttente(QStringLiteral("Lecture du fichier, un instant..."));
    bool lu = true;
    try {
        TAttente attente(QStringLiteral("Lecture du fichier, un instant..."));
        // Loading and indexing a large file's lines come before its first
        // section and report nothing: the form is shown from the start, and the
        // windows the file dialog covered are painted again meanwhile.
        if (QFileInfo(CheminFichierSysteme(m_doc.Sch->FileName)).size() >= TailleLectureLongue)
            attente.Montrer();
        m_doc.Sch->LireFichier(&attente);
        m_doc.Sch->VerifierFichierImage();
        m_doc.Sch->ListS.MasquerChampVide();
    } catch (const Exception& e) {
        lu = false;
        FinAttente();
        AfficherMessage(e.Message(), mtError, mbOK);
        return false;
    }
    FinAttente();
    return lu;
}

// Each DebutAttente needs its FinAttente: the override cursor stacks, so an extra set would leave
// the wait cursor on.
void TChild::DebutAttente(const QString& ATexte)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_hote.AfficherMessageEtat(ATexte);
}

void TChild::FinAttente()
{
    QApplication::restoreOverrideCursor();
    m_hote.AfficherMessageEtat(QString());
}

void TChild::AjouterDerniers(const QString& AChemin)
{
    m_hote.AjouterDernierFichier(AChemin);
    // The folder is recorded with a trailing slash.
    m_hote.AjouterDernierDossier(QFileInfo(CheminFichierSysteme(AChemin)).path() + QLatin1Char('/'));
}

bool TChild::SauverFichier(bool AjoutDansMenu, bool ShowWait)
{
    return ::SauverFichier(*m_doc.Sch, *this, AjoutDansMenu, ShowWait);
}

bool TChild::MenuFichierSauver(bool AShowWait)
{
    return ::MenuFichierSauver(*m_doc.Sch, *this, m_doc.NewFile, AShowWait, OptionCAO.Bak, DossierCAO.QV_RepBak);
}

bool TChild::SauvegardeAutomatique()
{
    return ::MenuFichierSauver(*m_doc.Sch, *this, m_doc.NewFile, false, OptionCAO.Bak, DossierCAO.QV_RepBak, true);
}

void TChild::AfficherEtatSauvegarde(const QString& ATexte)
{
    m_hote.AfficherMessageEtat(ATexte);
}

bool TChild::MenuFichierSauverSous()
{
    // Filters 0 and 1 are the current schema and template formats, 2 and 3 the older ones; the
    // code below tests these indices.
    static const QStringList filtres{QStringLiteral("Schéma Qorvela QV5 (*.qv5)"),
                                     QStringLiteral("Modèle Qorvela QM5 (*.qm5)"),
                                     QStringLiteral("Schéma Qorvela ( Version 5.0 à 7.3 ) QV5 (*.qv5)"),
                                     QStringLiteral("Modèle Qorvela ( Version 5.0 à 7.3 ) QM5 (*.qm5)")};
    const bool schema = m_doc.TypeDuFichier == tfSchema;
    TDialogueSauver dlg(this, QStringLiteral("Sauver sous"),
                        DossierDepartDialogue(schema ? DossierCAO.QV_RepSch : DossierCAO.QV_RepMod));
    dlg.setNameFilters(filtres);
    dlg.selectNameFilter(filtres[schema ? 0 : 1]);
    dlg.setDefaultSuffix(schema ? QStringLiteral("qv5") : QStringLiteral("qm5"));
    dlg.selectFile(QFileInfo(CheminFichierSysteme(m_doc.Sch->FileName)).fileName());
    // The default extension follows the chosen type; the older formats keep it.
    connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg](const QString& f) {
        const int i = filtres.indexOf(f);
        if (i == 0)
            dlg.setDefaultSuffix(QStringLiteral("qv5"));
        else if (i == 1)
            dlg.setDefaultSuffix(QStringLiteral("qm5"));
    });
    QString nom;
    // The dialog opens again until the name is valid or the user cancels.
    for (;;) {
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return false;
        nom = dlg.selectedFiles().first();
        QString raison;
        if (NomFichierValide(QFileInfo(nom).fileName(), raison))
            break;
        AvertirNomFichierInvalide(nom);
    }
    // Refused when the name is that of another open document, or when its folder cannot be
    // written.
    if (m_hote.RefuserEcraserDocumentOuvert(this, nom))
        return false;
    if (!DossierFichierInscriptible(nom, true))
        return false;
    // Choosing filter 2 or 3 writes the zone data in the older format; any other filter writes the
    // current one.
    m_optionsEcriture.FormatZone = filtres.indexOf(dlg.selectedNameFilter()) >= 2 ? fzAncien : fzCourant;
    // The old name is kept so that a failed save restores it, and the window still refers to its
    // previous file.
    const QString ancienNom = m_doc.Sch->FileName;
    const QString ancienDossier = QFileInfo(CheminFichierSysteme(ancienNom)).path() + QLatin1Char('/');
    m_doc.Sch->FileName = nom;
    if (!SauverFichier(true, true)) {
        m_doc.Sch->FileName = ancienNom;
        return false;
    }
    m_hote.ActualiserListeFenetre(this, nom);
    // Images are offered for copying only when the document had been saved before, so that it has
    // an old folder.
    if (!m_doc.NewFile)
        ProposerCopieImages(ancienDossier);
    setWindowTitle(nom);
    m_doc.NewFile = false;
    return true;
}

void TChild::ProposerCopieImages(const QString& AOldDossier)
{
    const QString dossier = QFileInfo(CheminFichierSysteme(m_doc.Sch->FileName)).path() + QLatin1Char('/');
    // Nothing is asked when the folder is unchanged (ignoring case) or no image is valid. Each
    // image file is listed once: 3 images using 2 files show the counts 3 and 2.
    if (dossier.compare(AOldDossier, Qt::CaseInsensitive) == 0 || m_doc.Sch->NbImageValide() == 0)
        return;
    QStringList fichiers;
    m_doc.Sch->ListeImage(fichiers);
    fichiers.removeDuplicates();
    const QString question =
        QStringLiteral("Ce schéma comporte des images: \r - Nombre d'images: %1\r - Nombre de fichier images: %2\r")
            .arg(m_doc.Sch->NbImageValide())
            .arg(fichiers.size())
        + QStringLiteral("\r") + fichiers.join(QStringLiteral("\r"))
        + QStringLiteral("\r\rCopier également les fichiers images, dans le nouveau dossier ?\r( ") + dossier
        + QStringLiteral(" )\r\rRappel: Le Gestionnaire de liens (Menu Optimisation) permet\régalement la gestion des "
                         "liens et des fichiers images.");
    if (AfficherMessage(question, mtConfirmation, mbYesNo) != mrYes)
        return;
    QStringList echecs;
    for (const QString& f : fichiers) {
        const QString source = CheminFichierSysteme(f);
        const QString cible = dossier + QFileInfo(source).fileName();
        // A file already there is the user's: it is left as it is.
        if (!QFileInfo::exists(cible) && !CopierFichierAtomique(source, cible))
            echecs << source;
    }
    if (!echecs.isEmpty())
        AfficherAvertissement(QStringLiteral("Ces fichiers images n'ont pas pu être copiés:\r")
                              + echecs.join(QStringLiteral("\r")));
}

bool TChild::SauverFichierBakJour()
{
    return ::SauverFichierBakJour(*m_doc.Sch, *this, OptionCAO.Bak.UseAutreDir, DossierCAO.QV_RepBak,
                                  DossierCAO.FormatDate);
}

// True when the window may close. Answering No closes without saving and without the daily backup.
bool TChild::Fermer()
{
    if (m_doc.Dirty) {
        const int r = AfficherMessage(QStringLiteral("\"") + m_doc.Sch->FileName
                                          + QStringLiteral("\"\r\rCe fichier a été modifié, mais pas sauvé.\r\rSauver "
                                                           "ce fichier ?"),
                                      mtConfirmation, mbYesNoCancel);
        if (r == mrNo)
            return true;
        // A save that did not happen (cancelled, refused or failed) keeps the
        // window and its changes.
        if (r != mrYes || !MenuFichierSauver(true))
            return false;
    }
    // A document that has a file gets its daily backup on close when that option is on.
    if (OptionCAO.Bak.UnParJour && !m_doc.NewFile)
        SauverFichierBakJour();
    return true;
}

void TChild::closeEvent(QCloseEvent* AEvent)
{
    if (!Fermer()) {
        AEvent->ignore();
        return;
    }
    AEvent->accept();
    // Once the close is accepted, the host's status is cleared and its tools are reset with no
    // document.
    m_hote.AfficherMessageEtat(QString());
    m_hote.InitTool(nullptr, true, true);
}

void TChild::TimerCompteurTimer()
{
    // Every document window of an active main window counts as active: the
    // time goes to the one the user is working in, the one holding the focus.
    const QWidget* focus = QApplication::focusWidget();
    // Ten is added at each ten-second tick only when the mouse moved since the last tick; the flag
    // is reset at every tick either way.
    if (m_doc.Sch->Compteur.SourisMove && isActiveWindow() && (focus == this || isAncestorOf(focus)))
        m_doc.Sch->Compteur.Compteur += 10;
    m_doc.Sch->Compteur.SourisMove = false;
}

// --- Undo ---------------------------------------------------------------------

void TChild::ViderReferences()
{
    // S1_mem and every tool's references point into the document that undo replaces, so they are
    // dropped before the document brought back is used.
    S1_mem = nullptr;
    for (int m = 0; m < NombreModes; ++m)
        if (TOutil* o = Outil(static_cast<TMode>(m)))
            o->DocumentRemplace();
    // Whichever tool held an operation, it was on the document that went.
    RemettrePhases();
}

void TChild::MenuEditionAnnuler(bool ATerminerModeAvant)
{
    // The mode is saved and put back afterwards, so undoing does not leave the current tool even
    // when TerminerMode resets it; if ending the mode fails, nothing is undone.
    const TMode garde = Mode;
    if (ATerminerModeAvant && !TerminerMode(false))
        return;
    if (m_doc.RestaurerAnnuler([this] { ViderReferences(); })) {
        m_doc.Sch->FolioActif();
        ChangerFolioInfo(m_doc.Sch->Dive.FActif);
        // The step undone may have added, deleted or renamed sheets: the main
        // window's sheet list is built again from the document brought back.
        ForcerListeFolio = true;
        m_hote.InitBtnListeFolio(m_doc.Sch.get(), true);
        m_hote.InitTool(m_doc.Sch.get(), true, true);
        CalculerPageEcran();
        Rafraichir(true);
        FichierSale();
        m_doc.ActualiserMenuEditionAnnuler();
    }
    Mode = garde;
}

void TChild::FichierSale()
{
    m_doc.FichierSale();
}

std::unique_ptr<TEtapeEdition> TChild::Sauver(const QString& AOp)
{
    return m_doc.Sauver(AOp);
}

std::unique_ptr<TEtapeEdition> TChild::SauverFeuille(const QString& AOp)
{
    return m_doc.SauverFeuille(AOp);
}

std::unique_ptr<TEtapeEdition> TChild::SauverObjets(const QString& AOp, const TObjetsEtape& AObjets)
{
    return m_doc.SauverObjets(AOp, AObjets);
}

bool TChild::AnnulerEtapeSi(const QString& ASuffixe, const std::function<void()>& AAvant)
{
    // Undoes the last step only when its undo text ends with ASuffixe; AAvant runs first, and the
    // current mode is not ended before the undo.
    if (!m_doc.Annuler->Valide() || !m_doc.Annuler->TexteAnnuler().endsWith(ASuffixe))
        return false;
    AAvant();
    MenuEditionAnnuler(false);
    return true;
}

// --- View ---------------------------------------------------------------------

bool TChild::ChangerZoom(double Z, bool UpdateBtn, bool CentreEcran)
{
    // A zoom that AppliquerZoom refuses leaves the view as it was and shows the limit; otherwise
    // the page and the positions are computed again, so the scroll bars match the new zoom.
    if (!AppliquerZoom(Z, CentreEcran)) {
        m_hote.AfficherErreurEtat(QStringLiteral("Limite de zoom atteinte"));
        return false;
    }
    if (UpdateBtn)
        m_hote.SetBtnZoom(Z);
    CalculerPageEcran();
    DefinirPositions(PositionH, PositionV);
    Rafraichir(true);
    return true;
}

void TChild::ChangerAccro(int Index, bool DRegle)
{
    // The index is checked against the table before it picks the snap step.
    VerifierIndex(Index, static_cast<int>(PasAccrochage.size()));
    Accro = PasAccrochage[static_cast<size_t>(Index)];
    MDIState.IndexAccro = Index;
    m_hote.SetBtnAccro(Index);
    DessinerReglesEtGrille(false, DRegle);
}

void TChild::Rafraichir(bool Scroll)
{
    if (Scroll)
        AjusterDefilement();
    SB->Invalidate();
}

void TChild::DefinirPositions(int H, int V)
{
    // Positions are stored before AjusterDefilement, so the bars show them.
    PositionH = H;
    PositionV = V;
    AjusterDefilement();
}

void TChild::AjusterDefilement()
{
    const auto regler = [](QScrollBar* barre, TBornesDefilement bornes, int client, int position, int pas) {
        // Signals are blocked while each bar is set, so the valueChanged handlers do not fire for
        // values set here. The page step is at least 1, even with a client of zero size.
        const QSignalBlocker bloque(barre);
        barre->setRange(bornes.Min, bornes.Max);
        barre->setPageStep(std::max(1, client));
        barre->setSingleStep(pas);
        barre->setValue(position);
    };
    regler(SB->horizontalScrollBar(), BornesH(), LargeurClient, PositionH, IncrementLigne());
    regler(SB->verticalScrollBar(), BornesV(), HauteurClient, PositionV, IncrementLigne());
}

void TChild::CalculerPageEcran()
{
    if (TFolio* f = m_doc.Sch->FolioActif())
        TVueDocument::CalculerPageEcran(*f);
}

void TChild::MemoriserVueAct()
{
    if (TFolio* f = m_doc.Sch->FolioActif())
        f->Vue.Act = VueActuelle();
}

void TChild::MemoriserVueOld()
{
    if (TFolio* f = m_doc.Sch->FolioActif())
        ::MemoriserVueOld(*f, VueActuelle());
}

void TChild::AppliquerVue(const TVue& V)
{
    // ChangerZoom lays out from the old positions, then the view's own positions replace them, and
    // the zoom button is set again last.
    ChangerZoom(V.Zoom, true, false);
    DefinirPositions(V.H, V.V);
    Rafraichir(false);
    m_hote.SetBtnZoom(Zoom);
}

void TChild::Btn_VuePr()
{
    TFolio* f = m_doc.Sch->FolioActif();
    if (!f)
        return;
    // Ending the current operation is tried first; when it succeeds, the tool mode is put back, so
    // going to the previous view does not leave the tool.
    const TMode garde = Mode;
    if (TerminerMode(false))
        Mode = garde;
    TVue v;
    if (VuePrecedente(f->Vue, v))
        AppliquerVue(v);
    else
        m_hote.AfficherErreurEtat(QStringLiteral("Plus de vue précédente"));
}

void TChild::Btn_VueFeu()
{
    // The page lies from model (400, 400): that is the rectangle centred.
    if (const TFolio* f = m_doc.Sch->FolioActif())
        CadrerZone(400, AddChecked(400, f->DimPage.X), 400, AddChecked(400, f->DimPage.Y), 600);
}

void TChild::Btn_VueEntier()
{
    TTaille t;
    // Fails with a status message when there is no active sheet or when the drawn extent cannot be
    // computed.
    if (!m_doc.Sch->FolioActif() || !CalculerEtendueDessinee(*m_doc.Sch, t, OptionCAO.IgnorerD)) {
        m_hote.AfficherMessageEtat(QStringLiteral("Opération impossible: Erreur calcul taille du schéma"));
        return;
    }
    CadrerZone(t.Xmin, t.Xmax, t.Ymin, t.Ymax, 100);
}

void TChild::VueOuverture()
{
    TTaille t;
    // When an active sheet has no extent that can be computed, the whole page is framed instead;
    // in every other case, Btn_VueEntier frames the drawing or reports the failure.
    if (m_doc.Sch->FolioActif() && !CalculerEtendueDessinee(*m_doc.Sch, t, OptionCAO.IgnorerD))
        Btn_VueFeu();
    else
        Btn_VueEntier();
}

void TChild::CadrerZone(int Xmin, int Xmax, int Ymin, int Ymax, int M)
{
    const TResultatCadrage r = TVueDocument::CadrerZone(Xmin, Xmax, Ymin, Ymax, M);
    // Only crImpossible stops. A refused zoom still centres and lays out, and the resulting view
    // is remembered for the previous-view command.
    if (r == crImpossible) {
        m_hote.AfficherErreurEtat(QStringLiteral("Impossible de centrer le circuit"));
        return;
    }
    if (r == crZoomRefuse)
        m_hote.AfficherErreurEtat(QStringLiteral("Limite de zoom atteinte"));
    else
        m_hote.SetBtnZoom(Zoom);
    CalculerPageEcran();
    DefinirPositions(PositionH, PositionV);
    Rafraichir(true);
    MemoriserVueOld();
}

void TChild::CentrerSurPoint(TPoint P)
{
    // The view centres the model point, then the scroll bars are set from the new positions and
    // the surface is repainted.
    TVueDocument::CentrerSurPoint(P);
    DefinirPositions(PositionH, PositionV);
    Rafraichir(false);
}

void TChild::DessinerGrille()
{
    TRenduEcran(SB->Canvas(), *this, m_doc.Sch->Dive.FActif).Grille(*this);
}

void TChild::AfficherPositionSouris(TPoint P, int X, int Y, bool ATestPage)
{
    const TFolio* f = m_doc.Sch->FolioActif();
    if (!f)
        return;
    int styleX = 1, styleY = 1;
    // ActionAvertir picks the rectangle tested: 0 from A1 to A2, 1 from MaHG to MaBD, 2 from
    // CadreHG to CadreBD, and any other value tests nothing. A coordinate outside gets style 3
    // with the Rouge option, 2 without it, and both ruler cursors turn red unless both styles stay
    // at 1.
    if (ATestPage && OptionCAO.Souris.Avertir) {
        TPoint a, b;
        bool test = true;
        switch (OptionCAO.Souris.ActionAvertir) {
        case 0:
            a = PageEcran.A1, b = PageEcran.A2;
            break;
        case 1:
            a = PageEcran.MaHG, b = PageEcran.MaBD;
            break;
        case 2:
            a = PageEcran.CadreHG, b = PageEcran.CadreBD;
            break;
        default:
            test = false;
        }
        const int dehors = OptionCAO.Souris.Rouge ? 3 : 2;
        if (test && (X < a.X || X > b.X))
            styleX = dehors;
        if (test && (Y < a.Y || Y > b.Y))
            styleY = dehors;
        const TColor couleur = styleX == 1 && styleY == 1 ? clLime : clRed;
        RH->SetColorCurseur(couleur);
        RV->SetColorCurseur(couleur);
    }
    // Positions are shown relative to the document origin, and the divisions by 100 and 1000 make
    // them millimetres and centimetres: P.X − o.X = 12345 gives 123.45 mm, or 12.345 cm.
    const TPoint o = m_doc.Sch->Dive.Origine;
    QString tx, ty;
    switch (Unité) {
    case uMm:
        tx = TexteReel(3, (double(P.X) - o.X) / 100) + QStringLiteral(" mm");
        ty = TexteReel(3, (double(P.Y) - o.Y) / 100) + QStringLiteral(" mm");
        break;
    case uCm:
        tx = TexteReel(2, (double(P.X) - o.X) / 1000) + QStringLiteral(" cm");
        ty = TexteReel(2, (double(P.Y) - o.Y) / 1000) + QStringLiteral(" cm");
        break;
    case uRe:
        // uRe shows the texts the sheet gives for the position, not a distance.
        tx = f->PositionH(P);
        ty = f->PositionV(P);
        break;
    default:
        break;
    }
    m_hote.AfficherPositionSouris(tx, styleX, ty, styleY);
}

void TChild::BasculerCroix(TPoint AEcran)
{
    const TPoint p = EcranVersModele(AEcran, gaAccro);
    // A point already in the list is taken out (every copy of it) and the view repainted;
    // otherwise the cross is drawn and the point added.
    if (Croix.LPoint.removeAll(p) > 0) {
        Rafraichir(false);
        return;
    }
    AfficherCroixPoint(p, OptionCAO.Couleur[11]);
    Croix.LPoint.append(p);
}

void TChild::SetCurseur(int AIndex)
{
    SB->viewport()->setCursor(m_hote.Curseur(AIndex));
}

Canvas& TChild::Surface()
{
    return SB->Canvas();
}

void TChild::MontrerSurface()
{
    SB->viewport()->update();
}

void TChild::Repeindre()
{
    SB->Repaint();
}

QWidget* TChild::WidgetSurface()
{
    return SB->viewport();
}

// --- Sheets -------------------------------------------------------------------

bool TChild::ChangerFolio(int Index)
{
    return ChangerFolio(Index, true, true);
}

bool TChild::ChangerFolio(int Index, bool AInitSym, bool AInitFol)
{
    // Refused during an operation, with the host's sheet list refreshed, and refused for a sheet
    // that does not exist. The view of the sheet left is saved, and the new sheet's saved view is
    // applied.
    if (OperationEnCours()) {
        m_hote.InitBtnListeFolio(m_doc.Sch.get(), false);
        m_hote.AfficherErreurEtat(TexteTerminerAction);
        return false;
    }
    if (!m_doc.Sch->FolioValide(Index)) {
        AfficherAvertissement(QStringLiteral("Cette feuille n'existe pas."));
        return false;
    }
    MemoriserVueAct();
    m_doc.Sch->Dive.FActif = Index;
    CalculerPageEcran();
    ChangerFolioInfo(Index);
    AppliquerVue(m_doc.Sch->FolioActif()->Vue.Act);
    Rafraichir(true);
    m_hote.InitTool(m_doc.Sch.get(), AInitSym, AInitFol);
    return true;
}

bool TChild::RefuserPendantOperation()
{
    if (!OperationEnCours())
        return false;
    m_hote.AfficherErreurEtat(TexteTerminerAction);
    return true;
}

void TChild::ChangerFolioSuivant()
{
    const int n = m_doc.Sch->ListFo.Count();
    // Wraps around: with 4 sheets, the next after 3 is 0.
    if (n > 0)
        ChangerFolio((m_doc.Sch->Dive.FActif + 1) % n);
}

void TChild::ChangerFolioPrecedent()
{
    const int n = m_doc.Sch->ListFo.Count();
    // With 4 sheets, the previous before 0 is (0 + 4 − 1) % 4 = 3; adding n keeps the value from
    // going negative.
    if (n > 0)
        ChangerFolio((m_doc.Sch->Dive.FActif + n - 1) % n);
}

void TChild::ChangerFolioInfo(int)
{
    m_hote.AfficherFolio(m_doc.Sch->ListFo.Count() ? m_doc.Sch->TexteFolioVisible(0) : QString());
    m_hote.InitBtnListeFolio(m_doc.Sch.get(), false);
}

// --- Tool machine hooks -------------------------------------------------------

void TChild::ReleverBoutonsOutils()
{
    m_hote.ReleverTousLesBouton();
}

void TChild::PresserBoutonOutil(int ATag)
{
    m_hote.PresserBoutonOutil(ATag);
    // Pressing a tool button also shows the reminder to finish the current action.
    m_hote.AfficherErreurEtat(TexteTerminerAction);
}

void TChild::EffacerMessageEtat()
{
    m_hote.AfficherMessageEtat(QString());
}

void TChild::AfficherAideOutil(const TOutilTable& T)
{
    m_hote.AfficherAideSouris(QString::fromUtf8(T.AideG), QString::fromUtf8(T.AideD), QString::fromUtf8(T.AideEsc),
                              QString());
}

void TChild::ChoisirCurseur(int AIndex)
{
    SetCurseur(AIndex);
}

// --- Mouse --------------------------------------------------------------------

bool TChild::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    // Only the viewport's events are handled; the others go to QWidget.
    if (AObjet != SB->viewport())
        return QWidget::eventFilter(AObjet, AEvent);
    switch (AEvent->type()) {
    case QEvent::Resize:
        // A resize updates the client size, the page, the scroll bars, and the rulers and grid.
        LargeurClient = SB->ClientWidth();
        HauteurClient = SB->ClientHeight();
        CalculerPageEcran();
        AjusterDefilement();
        DessinerReglesEtGrille(false, true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(AEvent);
        TMouseButton b;
        // A press gives the focus to the window, so the keys that follow reach keyPressEvent.
        setFocus();
        if (BoutonSouris(e->button(), b))
            SBMouseDown(b, EtatTouches(e->buttons(), e->modifiers()), {e->position().toPoint().x(),
                                                                        e->position().toPoint().y()});
        // A double click is first handled as a press, then as SBDblClick.
        if (AEvent->type() == QEvent::MouseButtonDblClick)
            SBDblClick();
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(AEvent);
        SBMouseMove(EtatTouches(e->buttons(), e->modifiers()),
                    {e->position().toPoint().x(), e->position().toPoint().y()});
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(AEvent);
        TMouseButton b;
        // At release, Qt no longer lists the released button in buttons(), so it is added back and
        // the tools see the same button state as at the press.
        if (BoutonSouris(e->button(), b))
            SBMouseUp(b, EtatTouches(e->buttons() | e->button(), e->modifiers()),
                      {e->position().toPoint().x(), e->position().toPoint().y()});
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDropEvent*>(AEvent);
        // From the placement dialog the symbol takes the size chosen there.
        const auto* source = qobject_cast<const QWidget*>(e->source());
        const int taille = Dlg100 && source && source->window() == Dlg100 ? Dlg100->TailleChoisie() : 2;
        const QPoint p = e->position().toPoint();
        // The drag is accepted only for symbol data that the symbol tool can show at that point;
        // leaving the viewport ends the unfinished drag.
        if (e->mimeData()->hasFormat(MimeSymbole) && m_outilSymbole->GlisserSur(*e->mimeData(), {p.x(), p.y()}, taille))
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }
    case QEvent::DragLeave:
        DragDropNonAcheve();
        return true;
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(AEvent);
        const QPoint p = e->position().toPoint();
        m_outilSymbole->Deposer({p.x(), p.y()});
        e->acceptProposedAction();
        return true;
    }
    case QEvent::Wheel: {
        auto* e = static_cast<QWheelEvent*>(AEvent);
        // The vertical delta is used first, the horizontal one when there is none, and a step of
        // zero does nothing.
        const int pas = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
        if (pas != 0)
            FormMouseWheel(pas, {e->position().toPoint().x(), e->position().toPoint().y()});
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(AObjet, AEvent);
}

void TChild::SBMouseDown(TMouseButton AButton, TShiftState AShift, TPoint P)
{
    // Any press makes the next wheel zoom take a new centre. The middle button either flips the
    // wheel's scroll direction or, with MoletteDep, switches to the hand tool for the drag and
    // keeps the earlier mode in OldMode for the release.
    EtatMolette.Recentrer = true;
    if (AButton == mbMiddle) {
        if (!OptionCAO.Souris.MoletteDep) {
            EtatMolette.Horizontale = !EtatMolette.Horizontale;
            return;
        }
        const TMode avant = Mode;
        if (!BtnSB(MDIState.Tag, true, mMain))
            return;
        OldMode = avant;
    }
    FichierSale();
    // With no tool, or with mRenseigner, only a right press with no key and no other button opens
    // the action menu.
    if (Mode == mNul || Mode == mRenseigner) {
        if (AButton == mbRight && AShift == ssRight)
            AfficherMenuContextuel(P);
        else
            m_hote.AfficherErreurEtat(QStringLiteral("Bouton non actif actuellement"));
        return;
    }
    if (TOutil* o = OutilActif())
        o->Presser(AButton, AShift, P);
}

void TChild::SBMouseMove(TShiftState AShift, TPoint P)
{
    if (!m_doc.Sch->FolioActif())
        return;
    // The reference unit snaps with ga10 and the other units with gaAccro. The position display,
    // the rulers and the activity flag change only when the snapped point moves, and the origin
    // tool receives no moves.
    NewMouse = EcranVersModele(P, Unité == uRe ? ga10 : gaAccro);
    if (NewMouse != OldMouse) {
        m_doc.Sch->Compteur.SourisMove = true;
        AfficherPositionSouris(NewMouse, P.X, P.Y, true);
        if (!RH->isHidden()) {
            const TPoint s = ModeleVersEcran(NewMouse);
            RH->SetPosition(RV->width() + s.X);
            RV->SetPosition(s.Y);
        }
    }
    OldMouse = NewMouse;
    if (Mode != mChangerOrigine)
        if (TOutil* o = OutilActif())
            o->Deplacer(AShift, P);
}

void TChild::SBMouseUp(TMouseButton AButton, TShiftState AShift, TPoint P)
{
    // With MoletteDep, a middle release ends the hand drag and goes back to the tool saved at the
    // press; if the mode is no longer mMain, the release is dropped.
    if (AButton == mbMiddle && OptionCAO.Souris.MoletteDep) {
        if (Mode != mMain)
            return;
        m_outilMain->Relacher(AButton, AShift, P);
        ReprendreOutil(MDIState.Tag, OldMode);
        return;
    }
    if (TOutil* o = OutilActif())
        o->Relacher(AButton, AShift, P);
}

void TChild::SBDblClick()
{
    if (OptionCAO.Souris.DCModifier)
        m_hote.CliquerBouton(603);
}

void TChild::FormMouseWheel(int ADelta, TPoint AEcran)
{
    // ActionWheel 1 zooms, 2 scrolls, and any other value does nothing.
    switch (OptionCAO.Souris.ActionWheel) {
    case 1: {
        double k = OptionCAO.Souris.KZoom;
        if (k == 0)
            k = OptionCAODefaut.Souris.KZoom;
        // Each notch multiplies or divides the zoom by KZoom, or by its default when it is 0: zoom
        // 100 with k = 1.5 gives 150 going up and about 66.7 going down.
        const double z = ADelta > 0 ? Zoom * k : Zoom / k;
        // With ZoomSurCurseur, the model point under the cursor is taken before the zoom and
        // centred after it.
        if (OptionCAO.Souris.ZoomSurCurseur) {
            const TPoint m = EcranVersModele(AEcran, ga50);
            if (ChangerZoom(z, true, false))
                CentrerSurPoint(m);
        } else {
            // Otherwise the centre stays fixed through a run of notches in one direction. It is
            // taken again from the middle of the screen after a press or when the direction
            // changes, so repeated zooms do not drift.
            if (EtatMolette.Recentrer || !MemeSigne(ADelta, EtatMolette.DernierPas)) {
                EtatMolette.Centre = EcranVersModele({LargeurClient / 2, HauteurClient / 2}, ga50);
                EtatMolette.Recentrer = false;
            }
            if (ChangerZoom(z, true, false))
                CentrerSurPoint(EtatMolette.Centre);
        }
        EtatMolette.DernierPas = ADelta;
        break;
    }
    case 2: {
        // Wheel up scrolls up, or left when horizontal, by one line step.
        const int pas = IncrementLigne() * (ADelta > 0 ? -1 : 1);
        if (EtatMolette.Horizontale)
            DefinirPositions(PositionH + pas, PositionV);
        else
            DefinirPositions(PositionH, PositionV + pas);
        Rafraichir(false);
        break;
    }
    default:
        break;
    }
}

void TChild::wheelEvent(QWheelEvent* AEvent)
{
    // The wheel over the rulers acts like the wheel over the drawing.
    const QPoint p = SB->viewport()->mapFrom(this, AEvent->position().toPoint());
    const int pas = AEvent->angleDelta().y();
    if (pas != 0)
        FormMouseWheel(pas, {p.x(), p.y()});
    AEvent->accept();
}

void TChild::AfficherMenuContextuel(TPoint AEcran)
{
    if (!OptionCAO.PopupAction)
        return;
    QPoint p = SB->viewport()->mapToGlobal(QPoint(AEcran.X, AEcran.Y));
    // When Relacher is off, the menu opens 50 pixels left of the click and 20 above it.
    if (!OptionCAO.Souris.Relacher)
        p -= QPoint(50, 20);
    m_hote.AfficherMenuAction(p);
}

// --- Keys ---------------------------------------------------------------------

TPoint TChild::PositionCurseur() const
{
    const QPoint p = SB->viewport()->mapFromGlobal(QCursor::pos());
    return {p.x(), p.y()};
}

void TChild::keyPressEvent(QKeyEvent* AEvent)
{
    // Key codes are tried first; a key they do not handle passes the first character of its text
    // to FormKeyPress. The event is accepted either way.
    ToucheOK = FormKeyDown(AEvent->key());
    if (!ToucheOK && !AEvent->text().isEmpty())
        FormKeyPress(AEvent->text().at(0));
    AEvent->accept();
}

bool TChild::FormKeyDown(int AKey)
{
    // The arrows scroll by one line step and repaint. Escape and the sheet keys return at once,
    // and any other key returns false.
    switch (ActionToucheBas(AKey)) {
    case atEchap:
        ToucheESC();
        return true;
    case atFolioPrecedent:
        ChangerFolioPrecedent();
        return true;
    case atFolioSuivant:
        ChangerFolioSuivant();
        return true;
    case atGauche:
        DefinirPositions(PositionH - IncrementLigne(), PositionV);
        break;
    case atDroite:
        DefinirPositions(PositionH + IncrementLigne(), PositionV);
        break;
    case atHaut:
        DefinirPositions(PositionH, PositionV - IncrementLigne());
        break;
    case atBas:
        DefinirPositions(PositionH, PositionV + IncrementLigne());
        break;
    default:
        return false;
    }
    Rafraichir(false);
    return true;
}

void TChild::FormKeyPress(QChar AChar)
{
    if (!m_doc.Sch->FolioActif())
        return;
    // The viewport position of the cursor, and the model point under it (ga50), are taken once for
    // whichever action the character picks.
    const TPoint ecran = PositionCurseur();
    const TPoint P = EcranVersModele(ecran, ga50);
    int folio = 0;
    switch (ActionCaractere(AChar, folio)) {
    case atRepeindre:
        Rafraichir(false);
        break;
    case atVueEntier:
        Btn_VueEntier();
        break;
    case atVueFeu:
        Btn_VueFeu();
        break;
    case atZoomPlus:
        ZoomClavier(true, P);
        break;
    case atZoomMoins:
        ZoomClavier(false, P);
        break;
    case atFolio:
        ChangerFolio(folio);
        break;
    case atEffacerSurbrillance:
        MenuEffacerSurbrillance();
        break;
    case atEffacerVRE:
        m_commandesVRE->MenuEffacerVRE();
        break;
    case atCouleurSymboles:
        CouleurTousSymboles();
        break;
    case atCentrer:
        CentrerSurPoint(P);
        break;
    case atCroix:
        Croix.Visible = true;
        BasculerCroix(ecran);
        break;
    case atEffacerCroix:
        Croix.Visible = false;
        Croix.LPoint.clear();
        Rafraichir(false);
        break;
    case atJonction:
        // A junction where the cursor is, whatever the tool in use: the
        // junction tool's own left press, with its refusals and undo step.
        m_outilJonction->Presser(mbLeft, ssLeft, ecran);
        break;
    case atCartouche:
        LocaliserCartouche();
        break;
    case atOrigine:
        DeplacerOrigine(EcranVersModele(ecran, gaAccro));
        break;
    case atJournal:
        if (!m_hote.AfficherJournal())
            m_hote.AfficherErreurEtat(TexteToucheNonActive);
        break;
    case atRepeterEntreeBus:
        RepeterEntreeBus();
        break;
    case atNouveauSymbole:
        Btn_NewSymbole100();
        break;
    case atChercherSymbole:
        Btn_NewSymbole135();
        break;
    case atMiroirHori:
    case atMiroirVerti:
        // Both mirror actions come here: 'm' mirrors horizontally, any other character vertically.
        MiroirSymbole(P, ecran, AChar == QLatin1Char('m'));
        break;
    case atSurbrillanceNet:
        SurbrillerReseau(P);
        break;
    case atInfo:
        m_doc.Btn_Info();
        break;
    case atCopierTout:
        MenuCopierSchemaEntier();
        break;
    default:
        // Any other character.
        m_hote.AfficherErreurEtat(TexteToucheNonActive);
        break;
    }
}

void TChild::ZoomClavier(bool APlus, TPoint P)
{
    double z = 0;
    // Steps to the next or previous zoom of the table, and says so when there is none.
    if (!(APlus ? ZoomSuivant(Zoom, z) : ZoomPrecedent(Zoom, z))) {
        m_hote.AfficherErreurEtat(APlus ? QStringLiteral("Pas de zoom supérieur")
                                        : QStringLiteral("Pas de zoom inférieur"));
        return;
    }
    // With ZoomSurCurseur, the point under the cursor is centred after the zoom; otherwise the
    // zoom keeps the screen centre.
    if (OptionCAO.Souris.ZoomSurCurseur) {
        if (ChangerZoom(z, true, !APlus))
            CentrerSurPoint(P);
    } else
        ChangerZoom(z, true, true);
}

void TChild::ToucheESC()
{
    // During a move, Escape undoes the last step, drops the move and clicks the host's button 600;
    // otherwise it ends the current mode, or reminds the user to finish the action.
    if (Mode == mDeplacer && OperationEnCours()) {
        MenuEditionAnnuler(false);
        m_outilDeplacer->Abandonner();
        m_hote.CliquerBouton(600);
        return;
    }
    if (!TerminerMode(true))
        m_hote.AfficherErreurEtat(TexteTerminerAction);
}

void TChild::SupprimerSymbole(TShiftState AShift, TSymbole* S)
{
    m_outilSupprimer->SupprimerSymbole(AShift, S);
}

void TChild::ModifierSymbole(TSymbole* S, int IndCh, int IndBr, TShiftState AShift, bool ASauver)
{
    m_outilModifier->ModifierSymbole(S, IndCh, IndBr, AShift, ASauver);
}

void TChild::MenuEffacerSurbrillance()
{
    m_doc.ViderSurbrillance(true, true);
    Rafraichir(false);
}

void TChild::CouleurTousSymboles()
{
    // Nothing is recoloured unless the user confirms.
    if (AfficherMessage(QuestionCouleurTousSymboles(), mtConfirmation, mbYesNo) != mrYes)
        return;
    m_doc.CouleurTousSymboles();
    Rafraichir(false);
}

void TChild::DeplacerOrigine(TPoint P)
{
    ::DeplacerOrigine(*this, P);
}

void TChild::RepeterEntreeBus()
{
    m_outilEntreeBus->Repeter();
}

// --- Symbol placement -------------------------------------------------------------

void TChild::Btn_NewSymbole100()
{
    // Ends any tool and resets the symbol drag, then shows the placement dialog without blocking,
    // set to place symbols.
    BtnSB(-1, true, mNul);
    NouveauGlisser();
    if (!Dlg100)
        return;
    Dlg100->Modele().Option.PlacerSymbole = true;
    Dlg100->Modele().Option.UseD2D3 = true;
    Dlg100->show();
    Dlg100->raise();
}

void TChild::PlacerNewSymbole(const TSymbole& NewS, int TailleSymbole)
{
    m_outilSymbole->PlacerNewSymbole(NewS, TailleSymbole);
}

void TChild::Btn_Taille(int Tag)
{
    m_outilSymbole->Btn_Taille(Tag);
}

void TChild::MiroirSymbole(TPoint P, TPoint Ps, bool Hori)
{
    // While a symbol is being placed, that symbol is mirrored; otherwise the symbol found at P and
    // Ps is mirrored, and a status message says when there is none.
    if (Mode == mSymboleNew && OperationEnCours()) {
        m_outilSymbole->Miroir(Hori);
        return;
    }
    TSymbole* s = TRecherche(*m_doc.Sch, *this).ChercherSymbole(P, Ps, false).Symbole;
    if (!s) {
        m_hote.AfficherErreurEtat(QStringLiteral("il n'y a pas de symbole ici"));
        return;
    }
    m_doc.MiroirSymbole(*s, Hori);
    Rafraichir(false);
}

void TChild::DragDropNonAcheve()
{
    m_outilSymbole->DragDropNonAcheve();
}

void TChild::NouveauGlisser()
{
    m_outilSymbole->NouveauGlisser();
}

void TChild::ProchainNomSymbole(const TSymbole& S, int& NouvellePorte, QString& Nom, bool ChoisirPorte) const
{
    // Returns the next free name and gate from the document's symbol list through the two out
    // parameters.
    const TNomNouveauSymbole n = ::ProchainNomSymbole(m_doc.Sch->ListS, S, ChoisirPorte);
    NouvellePorte = n.Porte;
    Nom = n.Nom;
}

int TChild::PremierNumeroLibre(const QString& Designator) const
{
    return ::PremierNumeroLibre(m_doc.Sch->ListS, Designator);
}

void TChild::Btn_Style()
{
    // The style dialog edits a copy of the current line style, kept only when the dialog is
    // accepted; it is given Sauver to record its undo steps.
    TModeleDlgStyle modele(*m_doc.Sch, aPlacer);
    modele.Style = Courant_Trait;
    modele.Show_Interieur = true;
    modele.Show_StyleR = true;
    modele.Show_StyleL = true;
    modele.Show_AlwayEpaisseur = true;
    TDlg108MV d(modele, [this](const QString& op) { return Sauver(op); }, this);
    if (ExecuterDialogue(d) == QDialog::Accepted)
        Courant_Trait = modele.Style;
}
