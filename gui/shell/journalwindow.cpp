/*
 * Shows the report pages of a TJournal in a browser view and reacts to the journal's signals: it
 * loads the journal file from disk, or a page kept in memory, shows itself, clears the page, and
 * scrolls to the start or the end. The journal's icons and header template are copied from the
 * program's resources into the journal folder before the header is loaded. The window also offers
 * zoom, search, copy, save and printing. Its placement, zoom factor and one check box are read
 * from a dialog settings file when it is built and written back when it is destroyed. Free
 * functions at the end add formatted lines to a QTextEdit and change the size of its text.
 */
#include "gui/shell/journalwindow.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/journal.h"
#include "core/foundation/journalhtml.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/pagesaide.h"
#include "core/foundation/textsdates.h"
#include "core/foundation/version.h"
#include "core/platform/exceptions.h"
#include "core/platform/messages.h"
#include "core/platform/process.h"
#include "core/platform/textfile.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/formkit.h"
#include "gui/controls/labelabrege.h"
#include "gui/controls/visionneusepage.h"
#include "gui/controls/wait.h"
#include "gui/platform/bornesecran.h"
#include "gui/platform/dialoguesauver.h"
#include "gui/platform/fenetresmodales.h"
#include "gui/platform/textesimple.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QShowEvent>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

// Resources of a static library are registered by hand, outside any namespace.
static void InitRessourcesJournal()
{
    // Called from both InstallerFichiersJournal and the constructor, so ":/journal/" can be read
    // whichever of them runs first.
    Q_INIT_RESOURCE(journal);
}

namespace {

// The one prefix for the bar's button images, the icons used in place of refused images, and the
// files copied into the journal folder.
const QString RessourcesJournal = QStringLiteral(":/journal/");

// A stored or computed factor that is not usable falls back to 1.0 rather than to a bound: NaN
// gives 1.0, 0 gives 1.0 and not FacteurZoomMin, and any other value is clamped between
// FacteurZoomMin and FacteurZoomMax.
double FacteurBorne(double facteur)
{
    if (!std::isfinite(facteur) || facteur <= 0)
        return 1.0;
    return std::clamp(facteur, FacteurZoomMin, FacteurZoomMax);
}

// The page's view. The journal's page is read from its folder like any page
// from outside (the file may have been replaced, its links may name
// anything); its icons come from that folder, or from the program itself
// when they are missing there, so that a page shown from memory or from a
// folder without its icons still has its pictures.
class NavigateurJournal final : public TVisionneusePage {
public:
    using TVisionneusePage::TVisionneusePage;

    // The base loader is always asked first. Only an image it refused, and only one whose name is
    // in IconesJournal, is replaced by the program's copy, which goes through ImagePageBornee like
    // any other page image. Every other resource keeps the base's result.
    QVariant loadResource(int type, const QUrl& nom) override
    {
        QVariant resultat = TVisionneusePage::loadResource(type, nom);
        if (type == QTextDocument::ImageResource && EstImageRefusee(resultat.value<QImage>())) {
            // Only the last part of the address is compared, so a link to "Zoom_1.png" under any
            // folder gets the program's icon of that name.
            const QString icone = nom.fileName();
            if (IconesJournal.contains(icone)) {
                QFile fichier(RessourcesJournal + icone);
                // A resource that cannot be opened leaves the refused result in place.
                if (fichier.open(QIODevice::ReadOnly))
                    return ImagePageBornee(fichier.readAll());
            }
        }
        return resultat;
    }
};

// A tool button whose picture comes from the journal's own resources, not from the journal folder,
// so the bar has its icons even before they are installed.
QToolButton* BoutonImage(const QString& nom, const QString& image, const QString& aide, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(nom);
    b->setIcon(QIcon(RessourcesJournal + image));
    b->setToolTip(TexteInfoBulle(aide));
    return b;
}

} // namespace

// Copies each icon and the header template into the folder, but only those that are missing. A
// failed copy does not stop the others from being copied. Returns false when the folder cannot be
// made or any copy fails.
bool InstallerFichiersJournal(const QString& dossier)
{
    InitRessourcesJournal();
    // The trailing slash lets d + nom form a path: "/tmp/j" becomes "/tmp/j/", and
    // "/tmp/j/Zoom_1.png" follows from it.
    QString d = dossier;
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    if (!QDir().mkpath(d))
        return false;
    bool ok = true;
    QStringList fichiers = IconesJournal;
    fichiers << NomEnTeteJournal;
    for (const QString& nom : fichiers) {
        // A file that is already there is never written over, so a header template the user has
        // edited survives every start.
        if (QFileInfo::exists(d + nom))
            continue;
        QFile source(RessourcesJournal + nom);
        if (!source.open(QIODevice::ReadOnly) || !EcrireOctetsAtomique(d + nom, source.readAll()))
            ok = false;
    }
    return ok;
}

// The wait form's clock, as the journal's headers restart and read it.
class THTMLJournal::ChronoWait final : public ChronoJournal {
public:
    // Held through a QPointer: once the wait form is deleted, a restart does nothing and the
    // duration is empty.
    explicit ChronoWait(TWait* wait) : m_wait(wait) {}
    void RedemarrerChrono() override
    {
        if (m_wait)
            m_wait->TimeDebut = QDateTime::currentDateTime();
    }
    QString DureeDuCalcul() const override { return m_wait ? m_wait->DureeDuCalcul() : QString(); }

private:
    QPointer<TWait> m_wait;
};

// An empty fichierDialogues selects CheminFichierIni(4). The controls are built first, because the
// size computed next depends on their minimumSizeHint, and CBDUnique must exist before its saved
// state is read.
THTMLJournal::THTMLJournal(TJournal& journal, QWidget* parent, const QString& fichierDialogues)
    : QWidget(parent), Journal(journal),
      m_fichierDialogues(fichierDialogues.isEmpty() ? CheminFichierIni(4) : fichierDialogues)
{
    InitRessourcesJournal();
    setObjectName(QStringLiteral("HTMLJournal"));
    // Above its parent only, never above every window: a window kept on top
    // would cover the modal dialogs (printing) it then cannot be used beside.
    setWindowFlags(Qt::Tool);
    CreerControles();

    // The bars' buttons make the window wider than its designed 900 pixels:
    // its place is computed from the width it is shown with.
    // Never wider nor taller than the screen's work area, with the frame the
    // window manager adds.
    ensurePolished();
    // For example, a 1280×720 work area with frame margins of 8, 30, 8 and 8 gives a zone of
    // 1264×682. A 900×650 wish with a minimum hint of 1000×400 becomes 1000×650, which fits. On an
    // 800×600 area the same window is bounded to 784×562.
    const QSize zone = ZoneTravail(this).size().shrunkBy(MargesCadre(this));
    resize(QSize(900, 650).expandedTo(minimumSizeHint()).boundedTo(zone));
    if (PlacementFormSauve(this, m_fichierDialogues)) {
        ChargerPlacementFormFichier(this, m_fichierDialogues);
    } else {
        PlacerParDefaut();
        // With no saved placement, AjusterPlaceParDefaut may place the window up to three more
        // times while the window manager adds its frame.
        m_ajustementsPlace = 3;
    }
    // The bound also applies to a factor read from the file, so a damaged entry cannot leave the
    // page at size zero.
    FacteurZoom = FacteurBorne(ChargerReelDialogue(this, m_fichierDialogues, QStringLiteral("fzoom"), 1.0));
    CBDUnique->setChecked(ChargerBoolDialogue(this, m_fichierDialogues, QStringLiteral("cddu"), true));
    setWindowTitle(Journal.CaptionFiche(static_cast<TSoft>(TypeLogiciel)));

    // An empty page has no address: the box stays empty rather than name a
    // page nobody asked for.
    connect(&Journal, &TJournal::PageEffacee, this, [this] {
        WB->clear();
        LabURL->clear();
    });
    connect(&Journal, &TJournal::FichierACharger, this, &THTMLJournal::ChargerFichier);
    connect(&Journal, &TJournal::PageACharger, this, &THTMLJournal::ChargerPage);
    connect(&Journal, &TJournal::AfficherDemande, this, &THTMLJournal::Montrer);
    connect(&Journal, &TJournal::FinDemandee, this, &THTMLJournal::AllerALaFin);
    connect(&Journal, &TJournal::DebutDemande, this, &THTMLJournal::AllerAuDebut);
    connect(&Journal, &TJournal::CaptionChangee, this, &QWidget::setWindowTitle);

    // The files are installed first so that ChargerEnTeteHTML, which comes next, finds the header
    // template in the journal's folder.
    InstallerFichiersJournal(Journal.Dossier());
    Journal.ChargerEnTeteHTML();
    // The zoom is applied before any page is shown, so the first page appears at the saved factor.
    AppliquerZoom();
    // A report ended before this window existed is shown as its end showed it.
    switch (Journal.PageMontree()) {
    // pmFichier reads the file again from disk. pmMemoire joins the page's lines with '\n' and
    // uses the journal folder as the base, so the icons the page links to relatively are looked
    // for there.
    case TJournal::pmFichier: ChargerFichier(QUrl::fromLocalFile(Journal.FichierJournal())); break;
    case TJournal::pmMemoire:
        ChargerPage(Journal.PageComplete().join(QLatin1Char('\n')), QUrl::fromLocalFile(Journal.Dossier()));
        break;
    case TJournal::pmAucune: break;
    }
}

// Puts the frame's top-right corner 10 px inside the work area. For example, with a right edge of
// 1919 and a frame 920 wide, x = 1919 − 10 − 920 + 1 = 990, and the frame's right edge lands on
// 1909. Without a screen the window stays where it is.
void THTMLJournal::PlacerParDefaut()
{
    const QScreen* ecran = screen();
    if (!ecran)
        return;
    // The frame is the window's own until the window manager has framed it.
    const QRect travail = ecran->availableGeometry();
    move(travail.right() - 10 - frameGeometry().width() + 1, travail.top() + 10);
}

// The show and move events both call it, because the frame arrives after the window is shown,
// often along with a move.
void THTMLJournal::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    AjusterPlaceParDefaut();
}

void THTMLJournal::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    AjusterPlaceParDefaut();
}

// Stops for good once a placement leaves the top-left corner where it already was. Otherwise each
// try uses up one of the counts set by the constructor, so 3 allows at most three corrections. A
// window that is hidden, or not yet framed (frame size equal to the widget size), uses up no
// tries.
void THTMLJournal::AjusterPlaceParDefaut()
{
    // The window gets its frame as it is first shown, from the window
    // manager a moment later: until the frame lies at the default place, the
    // place is computed again with the frame's width. A window manager that
    // keeps it elsewhere has the last word after a few tries.
    if (m_ajustementsPlace <= 0 || !isVisible() || frameGeometry().size() == size())
        return;
    const QRect avant = frameGeometry();
    PlacerParDefaut();
    if (frameGeometry().topLeft() == avant.topLeft())
        m_ajustementsPlace = 0;
    else
        --m_ajustementsPlace;
}

void THTMLJournal::Montrer()
{
    // Shown while a modal dialog runs, the report belongs to that dialog:
    // above it and usable beside it, not blocked behind it until it ends.
    MontrerPour(nullptr);
}

// Clearing m_enRetrait lets the next WindowBlocked lower the window again, even if it was lowered
// before and never unblocked.
void THTMLJournal::MontrerPour(QWidget* ADialogue)
{
    m_enRetrait = false;
    MontrerAuDessus(this, ADialogue);
}

// A place given from outside ends the default-place corrections, so AjusterPlaceParDefaut cannot
// move the window back to the corner.
void THTMLJournal::Placer(const QRect& ACadre)
{
    m_ajustementsPlace = 0;
    constexpr Qt::WindowStates Pleins = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;
    // The place is applied at once and also kept in m_placeDemandee, so that changeEvent can apply
    // it again after the window leaves the maximised, full-screen or minimised state.
    if (windowState() & Pleins) {
        // The window manager answers by putting back the place the window
        // had before it was maximised: the place asked for is given again
        // once it has.
        m_placeDemandee = ACadre;
        setWindowState(windowState() & ~Pleins);
    }
    PlacerCadre(this, ACadre.topLeft(), ACadre.size());
}

void THTMLJournal::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // m_placeDemandee is cleared before PlacerCadre, so a later state change does not apply the
    // same place a second time.
    if (event->type() == QEvent::WindowStateChange && !m_placeDemandee.isNull()
        && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
        const QRect place = m_placeDemandee;
        m_placeDemandee = QRect();
        PlacerCadre(this, place.topLeft(), place.size());
    }
}

// The journal holds a pointer to m_chrono, which is destroyed along with this window, so the
// chrono is detached first. The settings saved here are the ones the constructor reads.
THTMLJournal::~THTMLJournal()
{
    if (m_chrono)
        Journal.SetChrono(nullptr);
    SauverBoolDialogue(this, m_fichierDialogues, QStringLiteral("cddu"), CBDUnique->isChecked());
    SauverReelDialogue(this, m_fichierDialogues, QStringLiteral("fzoom"), FacteurZoom);
    SauverPlacementFormFichier(this, m_fichierDialogues);
}

void THTMLJournal::CreerControles()
{
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(4, 4, 4, 4);
    principal->setSpacing(5);

    auto* haut = new QHBoxLayout;
    BtnBack = new QToolButton(this);
    BtnBack->setObjectName(QStringLiteral("BtnBack"));
    BtnBack->setText(QStringLiteral("<<"));
    BtnBack->setEnabled(false);
    BtnForward = new QToolButton(this);
    BtnForward->setObjectName(QStringLiteral("BtnForward"));
    BtnForward->setText(QStringLiteral(">>"));
    BtnForward->setEnabled(false);
    BtnZoomP = BoutonImage(QStringLiteral("BtnZoomP"), QStringLiteral("Zoom_plus.png"), QStringLiteral("Zoom +"), this);
    BtnZoom1 = BoutonImage(QStringLiteral("BtnZoom1"), QStringLiteral("Zoom_1.png"), QStringLiteral("Zoom 1"), this);
    BtnZoomM = BoutonImage(QStringLiteral("BtnZoomM"), QStringLiteral("Zoom_moins.png"), QStringLiteral("Zoom -"), this);
    BtnDebut1 = BoutonNomme(this, QStringLiteral("BtnDebut1"), QStringLiteral("Début"));
    BtnFin1 = BoutonNomme(this, QStringLiteral("BtnFin1"), QStringLiteral("Fin"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    BitBtn8 = BoutonNomme(this, QStringLiteral("BitBtn8"), QStringLiteral("Chercher"));
    BitBtn9 = BoutonImage(QStringLiteral("BitBtn9"), QStringLiteral("Chercher_dialogue.png"),
                          QStringLiteral("Chercher ( dialogue )"), this);
    PanURL = new QFrame(this);
    PanURL->setObjectName(QStringLiteral("PanURL"));
    PanURL->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanURL->setCursor(Qt::PointingHandCursor);
    // An address is shown as written, never read as a page; a long one is
    // shortened to the room the bar leaves it, whole in its tip.
    LabURL = new TLabelAbrege(PanURL);
    LabURL->setObjectName(QStringLiteral("LabURL"));
    auto* dispositionURL = new QHBoxLayout(PanURL);
    dispositionURL->setContentsMargins(4, 1, 4, 1);
    dispositionURL->addWidget(LabURL);
    PanURL->installEventFilter(this);
    LabURL->installEventFilter(this);
    // The top bar in order: history buttons, zoom, start/end, search field and buttons, then the
    // address panel.
    for (QWidget* w : {static_cast<QWidget*>(BtnBack), static_cast<QWidget*>(BtnForward),
                       static_cast<QWidget*>(BtnZoomP), static_cast<QWidget*>(BtnZoom1),
                       static_cast<QWidget*>(BtnZoomM), static_cast<QWidget*>(BtnDebut1),
                       static_cast<QWidget*>(BtnFin1), static_cast<QWidget*>(Edit1),
                       static_cast<QWidget*>(BitBtn8), static_cast<QWidget*>(BitBtn9)})
        haut->addWidget(w);
    // The stretch factor 1 gives the address panel all the width the buttons leave.
    haut->addWidget(PanURL, 1);
    haut->addSpacing(16);
    principal->addLayout(haut);

    WB = new NavigateurJournal(this);
    WB->setObjectName(QStringLiteral("WB"));
    // pointSizeF is −1 for a font set in pixels, so 10 pt is then the base that the zoom
    // multiplies.
    m_taillePoliceBase = WB->font().pointSizeF() > 0 ? WB->font().pointSizeF() : 10.0;
    principal->addWidget(WB, 1);

    auto* bas = new QHBoxLayout;
    auto* debutFin = new QVBoxLayout;
    debutFin->setSpacing(2);
    BtnDebut2 = BoutonNomme(this, QStringLiteral("BtnDebut2"), QStringLiteral("Début"));
    BtnFin2 = BoutonNomme(this, QStringLiteral("BtnFin2"), QStringLiteral("Fin"));
    debutFin->addWidget(BtnDebut2);
    debutFin->addWidget(BtnFin2);
    bas->addLayout(debutFin);
    bas->addStretch(1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* lignes = new QVBoxLayout(Panel1);
    lignes->setContentsMargins(0, 0, 0, 0);
    auto* panneau = new QHBoxLayout;
    auto* suite = new QHBoxLayout;
    lignes->addLayout(panneau);
    lignes->addLayout(suite);
    BtnF = BoutonNomme(Panel1, QStringLiteral("BtnF"), QStringLiteral("&Fermer"));
    BitBtn2 = BoutonNomme(Panel1, QStringLiteral("BitBtn2"), QStringLiteral("&Sauver "));
    CBDUnique = CaseNommee(Panel1, QStringLiteral("CBDUnique"), QStringLiteral("Dans un dossier unique"), true);
    CBEdit = CaseNommee(Panel1, QStringLiteral("CBEdit"), QStringLiteral("Editer après"), true);
    BitBtn3 = BoutonNomme(Panel1, QStringLiteral("BitBtn3"), QStringLiteral("&Copier tout"));
    BitBtn4 = BoutonNomme(Panel1, QStringLiteral("BitBtn4"), QStringLiteral("&Copier sélection"));
    CBAvecMef = CaseNommee(Panel1, QStringLiteral("CBAvecMef"), QStringLiteral("Avec mise en forme"), false);
    BitBtn6 = BoutonNomme(Panel1, QStringLiteral("BitBtn6"), QStringLiteral("Editer"));
    BitBtn1 = BoutonNomme(Panel1, QStringLiteral("BitBtn1"), QStringLiteral("Imprimer"));
    BitBtn7 = BoutonNomme(Panel1, QStringLiteral("BitBtn7"), QStringLiteral("Page"));
    BitBtn5 = BoutonNomme(Panel1, QStringLiteral("BitBtn5"), QStringLiteral("Aperçu"));
    Button1 = BoutonNomme(Panel1, QStringLiteral("Button1"), QStringLiteral("RAZ"));
    CBTjsVis = CaseNommee(Panel1, QStringLiteral("CBTjsVis"), QStringLiteral("Tjs visible"), false);

    panneau->addWidget(BtnF);
    auto* sauver = new QVBoxLayout;
    sauver->setSpacing(0);
    sauver->addWidget(BitBtn2);
    sauver->addWidget(CBDUnique);
    sauver->addWidget(CBEdit);
    panneau->addLayout(sauver);
    panneau->addWidget(BitBtn3);
    auto* selection = new QVBoxLayout;
    selection->setSpacing(0);
    selection->addWidget(BitBtn4);
    selection->addWidget(CBAvecMef);
    panneau->addLayout(selection);
    // These six widgets are the ones that go to the second row when one row does not fit.
    const std::initializer_list<QWidget*> autres{BitBtn6, BitBtn1, BitBtn7, BitBtn5, Button1, CBTjsVis};
    for (QWidget* w : autres)
        panneau->addWidget(w);
    bas->addWidget(Panel1);
    bas->addStretch(1);
    principal->addLayout(bas);
    // The buttons stand on one line where the screen has the room, else on
    // two: the window never needs more than the screen's width.
    const int ecran = ZoneTravail(this).width() - MargesCadre(this).left() - MargesCadre(this).right();
    // The one-row minimum width of the whole layout is compared with the width left between the
    // screen's frame margins.
    if (principal->minimumSize().width() > ecran) {
        for (QWidget* w : autres)
            suite->addWidget(w);
        suite->addStretch(1);
        // The layouts around keep the one-line width until told.
        lignes->invalidate();
        // The panel's size hint is refreshed too, so the outer layouts take the two-row width.
        Panel1->updateGeometry();
        bas->invalidate();
        principal->invalidate();
    }

    connect(BtnBack, &QToolButton::clicked, WB, &QTextBrowser::backward);
    connect(BtnForward, &QToolButton::clicked, WB, &QTextBrowser::forward);
    connect(WB, &QTextBrowser::backwardAvailable, BtnBack, &QWidget::setEnabled);
    connect(WB, &QTextBrowser::forwardAvailable, BtnForward, &QWidget::setEnabled);
    connect(WB, &QTextBrowser::sourceChanged, this, &THTMLJournal::NavigationTerminee);
    connect(WB, &QTextBrowser::anchorClicked, this, &THTMLJournal::LienClique);
    // Each step multiplies by 1.05 or 0.95 before the bound applies, so one step up and one down
    // do not cancel out: 1.0 × 1.05 × 0.95 = 0.9975. Only "Zoom 1" gives exactly 1.0 again.
    connect(BtnZoomP, &QToolButton::clicked, this, [this] { SetFacteurZoom(FacteurZoom * 1.05); });
    connect(BtnZoom1, &QToolButton::clicked, this, [this] { SetFacteurZoom(1.0); });
    connect(BtnZoomM, &QToolButton::clicked, this, [this] { SetFacteurZoom(FacteurZoom * 0.95); });
    for (QPushButton* b : {BtnDebut1, BtnDebut2})
        connect(b, &QPushButton::clicked, this, &THTMLJournal::AllerAuDebut);
    for (QPushButton* b : {BtnFin1, BtnFin2})
        connect(b, &QPushButton::clicked, this, &THTMLJournal::AllerALaFin);
    connect(BitBtn8, &QPushButton::clicked, this, &THTMLJournal::Chercher);
    connect(Edit1, &QLineEdit::returnPressed, this, &THTMLJournal::Chercher);
    connect(BitBtn9, &QToolButton::clicked, this, &THTMLJournal::ChercherDialogue);
    connect(BtnF, &QPushButton::clicked, this, &QWidget::hide);
    connect(BitBtn2, &QPushButton::clicked, this, &THTMLJournal::Sauver);
    // "Editer après" only applies to a save into the unique folder (see Sauver), so it is usable
    // only while CBDUnique is checked. Its initial state follows the box only if the saved value
    // changes it.
    connect(CBDUnique, &QCheckBox::toggled, CBEdit, &QWidget::setEnabled);
    connect(BitBtn3, &QPushButton::clicked, this, &THTMLJournal::CopierTout);
    connect(BitBtn4, &QPushButton::clicked, this, &THTMLJournal::CopierSelection);
    // Opens the journal file itself, not the page as it is shown.
    connect(BitBtn6, &QPushButton::clicked, this, [this] { LancerFichier(Journal.FichierJournal()); });
    connect(BitBtn1, &QPushButton::clicked, this, &THTMLJournal::Imprimer);
    connect(BitBtn7, &QPushButton::clicked, this, &THTMLJournal::MiseEnPage);
    connect(BitBtn5, &QPushButton::clicked, this, &THTMLJournal::Apercu);
    // Clearing goes through the journal, whose PageEffacee signal then empties the view and the
    // address.
    connect(Button1, &QPushButton::clicked, &Journal, &TJournal::EffacerTout);
}

// The journal is given a pointer that this window owns. A null wait detaches it before it is
// freed, and a new wait replaces it, so the journal sees at most one chrono from here.
void THTMLJournal::SetWait(TWait* wait)
{
    if (!wait) {
        if (m_chrono)
            Journal.SetChrono(nullptr);
        m_chrono.reset();
        return;
    }
    m_chrono = std::make_unique<ChronoWait>(wait);
    Journal.SetChrono(m_chrono.get());
}

void THTMLJournal::FixerReglesPage()
{
    // The folder as it is now: the journal's folder follows the settings.
    WB->FixerRegles({DossierPagesAide(Journal.FichierJournal()), BornesPageJournal, true});
}

void THTMLJournal::ChargerFichier(const QUrl& fichier)
{
    // The rules are set again on each load, so the page is read under the journal's folder as it
    // stands at that moment.
    FixerReglesPage();
    // Loading the same address again must read the rewritten file.
    if (WB->source() == fichier)
        WB->reload();
    else
        WB->setSource(fichier);
}

// The base URL is set before the HTML, so relative images and links resolve against it as the page
// is laid out. The address is cleared because a page from memory has none.
void THTMLJournal::ChargerPage(const QString& html, const QUrl& base)
{
    FixerReglesPage();
    WB->document()->setBaseUrl(base);
    WB->MontrerPage(html);
    LabURL->clear();
    AppliquerZoom();
}

void THTMLJournal::NavigationTerminee(const QUrl& adresse)
{
    AppliquerZoom();
    LabURL->setText(adresse.isLocalFile() ? adresse.toLocalFile() : adresse.toString());
}

// The journal's own links are tried first. Web and mail links go to the system, and a failure is
// shown as a message. A link made only of a fragment, such as "#fin", scrolls the current page.
// Anything else is resolved against the current page and loaded in the view, under the rules
// FixerReglesPage set.
void THTMLJournal::LienClique(const QUrl& adresse)
{
    if (Journal.TraiterLien(adresse.toString()))
        return;
    const QString schema = adresse.scheme().toLower();
    if (schema == QLatin1String("http") || schema == QLatin1String("https") || schema == QLatin1String("mailto")) {
        try {
            OuvrirURL(AdressePourProgramme(adresse));
        } catch (const Exception& e) {
            AfficherMessage(e.Message(), mtError, mbOK);
        }
        return;
    }
    if (adresse.isRelative() && adresse.path().isEmpty() && adresse.hasFragment()) {
        WB->scrollToAnchor(adresse.fragment());
        return;
    }
    WB->setSource(WB->source().resolved(adresse));
}

bool THTMLJournal::event(QEvent* event)
{
    // Every window a modal dialog blocks is told so, the journal included:
    // it lowers itself so that it hides nothing of the dialog, whoever's it is.
    if (event->type() == QEvent::WindowBlocked && isVisible() && !m_enRetrait) {
        // m_enRetrait makes the window lower itself once per blocking, and rise again only if it
        // was lowered here.
        m_enRetrait = true;
        lower();
    } else if (event->type() == QEvent::WindowUnblocked && m_enRetrait) {
        m_enRetrait = false;
        if (isVisible())
            raise();
    }
    return QWidget::event(event);
}

bool THTMLJournal::eventFilter(QObject* objet, QEvent* event)
{
    // Presses pass through, but every release over the panel or the label is consumed. Only a left
    // release inside the widget opens the address. An empty address or "about:blank" opens
    // nothing.
    if ((objet == PanURL || objet == LabURL) && event->type() == QEvent::MouseButtonRelease) {
        // A click, as a link takes it: the left button, released over the panel.
        const auto* e = static_cast<QMouseEvent*>(event);
        const auto* w = static_cast<QWidget*>(objet);
        if (e->button() != Qt::LeftButton || !w->rect().contains(e->position().toPoint()))
            return true;
        const QString adresse = LabURL->text();
        if (!adresse.isEmpty() && adresse != QLatin1String("about:blank")) {
            try {
                OuvrirURL(adresse);
            } catch (const Exception& e) {
                AfficherMessage(e.Message(), mtError, mbOK);
            }
        }
        return true;
    }
    return QWidget::eventFilter(objet, event);
}

void THTMLJournal::SetFacteurZoom(double facteur)
{
    FacteurZoom = FacteurBorne(facteur);
    AppliquerZoom();
}

void THTMLJournal::AppliquerZoom()
{
    // The page's sizes are relative to the browser's font, so scaling that
    // font scales the text of the whole page.
    QFont police = WB->font();
    // The base size is multiplied by the factor: 10 pt × 1.1025 gives 11.025 pt.
    police.setPointSizeF(m_taillePoliceBase * FacteurZoom);
    WB->setFont(police);
    // The document's default font is set as well as the widget's, so text with no size of its own
    // follows the zoom.
    WB->document()->setDefaultFont(police);
}

void THTMLJournal::AllerALaFin()
{
    // Pending events run first so that the scroll bar's maximum, read below, matches the page just
    // loaded.
    QApplication::processEvents();
    WB->moveCursor(QTextCursor::End);
    WB->ensureCursorVisible();
    WB->verticalScrollBar()->setValue(WB->verticalScrollBar()->maximum());
}

void THTMLJournal::AllerAuDebut()
{
    // An empty page is left alone, with the cursor and the scroll bars unmoved.
    if (WB->document()->isEmpty())
        return;
    WB->moveCursor(QTextCursor::Start);
    WB->verticalScrollBar()->setValue(0);
    WB->horizontalScrollBar()->setValue(0);
}

// Marks every occurrence by changing the document's own formatting (bold on green), case ignored.
// The marks stay until the page is loaded again. The view is left on the last match.
void THTMLJournal::Chercher()
{
    const QString texte = Edit1->text();
    if (texte.isEmpty())
        return;
    QTextDocument* document = WB->document();
    QTextCharFormat marque;
    marque.setBackground(QColor(0x00, 0xFF, 0x00));
    marque.setFontWeight(QFont::Bold);
    QTextCursor trouve(document);
    while (true) {
        // The search starts after the previous match, so the loop moves forward and ends at the
        // document's end.
        trouve = document->find(texte, trouve);
        if (trouve.isNull())
            break;
        trouve.mergeCharFormat(marque);
        QTextCursor vue(trouve);
        vue.clearSelection();
        WB->setTextCursor(vue);
        WB->ensureCursorVisible();
    }
}

// The dialog is built once and then only shown again. It is not modal, so the page can be used
// while it is open.
void THTMLJournal::ChercherDialogue()
{
    if (!m_dialogueChercher) {
        auto* dialogue = new QDialog(this);
        dialogue->setObjectName(QStringLiteral("DlgChercher"));
        dialogue->setWindowTitle(QStringLiteral("Chercher"));
        auto* edit = new QLineEdit(dialogue);
        edit->setObjectName(QStringLiteral("EditChercher"));
        auto* suivant = new QPushButton(QStringLiteral("Suivant"), dialogue);
        suivant->setObjectName(QStringLiteral("BtnSuivant"));
        suivant->setDefault(true);
        auto* fermer = new QPushButton(QStringLiteral("Fermer"), dialogue);
        auto* disposition = new QHBoxLayout(dialogue);
        disposition->addWidget(edit, 1);
        disposition->addWidget(suivant);
        disposition->addWidget(fermer);
        connect(fermer, &QPushButton::clicked, dialogue, &QDialog::hide);
        connect(suivant, &QPushButton::clicked, this, [this, edit] {
            const QString texte = edit->text();
            if (texte.isEmpty())
                return;
            // Searches on from the cursor. When nothing more is found, it searches once more from
            // the start, so the search wraps around.
            if (!WB->find(texte)) {
                WB->moveCursor(QTextCursor::Start);
                WB->find(texte);
            }
        });
        m_dialogueChercher = dialogue;
    }
    auto* edit = m_dialogueChercher->findChild<QLineEdit*>(QStringLiteral("EditChercher"));
    // The bar's text is carried over only when there is some, so an empty bar does not erase the
    // dialog's last search.
    if (!Edit1->text().isEmpty())
        edit->setText(Edit1->text());
    m_dialogueChercher->show();
    m_dialogueChercher->raise();
    edit->setFocus();
}

void THTMLJournal::CopierTout()
{
    if (QClipboard* pressePapier = QApplication::clipboard())
        pressePapier->setText(WB->toPlainText());
}

void THTMLJournal::CopierSelection()
{
    // With the formatting box checked, nothing is copied; the user is only told to use the context
    // menu.
    if (CBAvecMef->isChecked()) {
        AfficherMessage(QStringLiteral("Pour copier avec la mise en forme, il faut utiliser\rle menu contextuel ( "
                                       "Bouton droit dans le Journal )."),
                        mtInformation, mbOK);
        return;
    }
    // The selection is copied as plain text.
    if (QClipboard* pressePapier = QApplication::clipboard())
        pressePapier->setText(WB->textCursor().selection().toPlainText());
}

void THTMLJournal::Sauver()
{
    if (!CBDUnique->isChecked()) {
        // The page as it stands, where the user wants it, without its pictures.
        const QString fichier = DemanderFichierSauver(this, QStringLiteral("Enregistrer sous"),
                                                      QFileInfo(Journal.FichierJournal()).fileName(),
                                                      QStringLiteral("Format HTML HTM (*.htm)"));
        // A cancelled dialog gives an empty name and nothing is written. Otherwise the page's
        // lines are written to the chosen file.
        if (fichier.isEmpty())
            return;
        QString erreur;
        if (!SauverListeTexte(Journal.PageComplete(), fichier, &erreur))
            AfficherMessage(QStringLiteral("Le fichier ne peut pas être écrit:\r") + fichier + QStringLiteral("\r\r")
                                + erreur,
                            mtError, mbOK);
        return;
    }
    // In the unique-folder branch, the dialog is made once but opens at DossierCAO.RepExe each
    // time and proposes the journal file's name. The file is opened for editing only when the
    // journal saved it and "Editer après" is checked.
    if (!siSaveDialog) {
        siSaveDialog = new TDialogueSauver(this);
        siSaveDialog->setObjectName(QStringLiteral("siSaveDialog"));
        siSaveDialog->setNameFilter(QStringLiteral("Format HTML HTM (*.htm)"));
        siSaveDialog->setDefaultSuffix(QStringLiteral("htm"));
    }
    siSaveDialog->setDirectory(DossierCAO.RepExe);
    siSaveDialog->selectFile(QFileInfo(Journal.FichierJournal()).fileName());
    if (siSaveDialog->exec() != QDialog::Accepted)
        return;
    const QString fichier = siSaveDialog->selectedFiles().value(0);
    if (fichier.isEmpty())
        return;
    if (Journal.SauverSous(fichier) && CBEdit->isChecked())
        LancerFichier(fichier);
}

void THTMLJournal::Imprimer()
{
    // The printer is made on first use and kept, so the choices made in the page setup carry over
    // to printing and the preview.
    if (!m_imprimante)
        m_imprimante = std::make_unique<QPrinter>();
    QPrintDialog dialogue(m_imprimante.get(), this);
    if (dialogue.exec() == QDialog::Accepted)
        WB->print(m_imprimante.get());
}

void THTMLJournal::Apercu()
{
    if (!m_imprimante)
        m_imprimante = std::make_unique<QPrinter>();
    QPrintPreviewDialog apercu(m_imprimante.get(), this);
    connect(&apercu, &QPrintPreviewDialog::paintRequested, WB, [this](QPrinter* imprimante) { WB->print(imprimante); });
    apercu.exec();
}

void THTMLJournal::MiseEnPage()
{
    if (!m_imprimante)
        m_imprimante = std::make_unique<QPrinter>();
    QPageSetupDialog dialogue(m_imprimante.get(), this);
    dialogue.exec();
}

namespace {

QTextCharFormat FormatLigne(TColor couleur, TFontStyles style)
{
    QTextCharFormat format;
    // The colour goes through its HTML form. Each of the four style flags turns on its own
    // attribute, and any flag not set is turned off.
    format.setForeground(QColor(CouleurHTML(couleur)));
    format.setFontWeight(style.Contient(fsBold) ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.Contient(fsItalic));
    format.setFontUnderline(style.Contient(fsUnderline));
    format.setFontStrikeOut(style.Contient(fsStrikeOut));
    return format;
}

// The size of the text: its first character's, else the size for new text,
// else the editor's font's.
double TailleTexte(const QTextEdit* edit)
{
    QTextCursor c(edit->document());
    // A cursor's format is that of the character before it, so moving past the first character
    // reads that character's size.
    c.movePosition(QTextCursor::NextCharacter);
    double taille = c.charFormat().fontPointSize();
    if (taille <= 0)
        taille = edit->currentCharFormat().fontPointSize();
    return taille > 0 ? taille : edit->document()->defaultFont().pointSizeF();
}

// An editor holds no line yet: no text in its one block, and that block was
// not added as an empty line. (A document always has one block, so an added
// empty first line is marked on the block itself.)
constexpr int EtatLigneVide = 1;

// True only for a document that has had neither text nor an empty line added.
bool SansLigne(const QTextEdit* edit)
{
    const QTextDocument* document = edit->document();
    return document->isEmpty() && document->blockCount() == 1 && document->firstBlock().userState() != EtatLigneVide;
}

} // namespace

// The first line goes into the document's existing block, and every later one opens a new block.
// From an empty editor, "A" and then "B" give two blocks. After an empty line on an empty editor,
// "A" goes into a second block, under the empty first line.
void AjouterLigneRichEdit(QTextEdit* edit, const QString& texte, TColor couleur, TFontStyles style)
{
    const QTextCharFormat format = FormatLigne(couleur, style);
    // The current format is set too, so text typed after the line keeps its colour and style.
    edit->setCurrentCharFormat(format);
    QTextCursor c(edit->document());
    c.movePosition(QTextCursor::End);
    if (!SansLigne(edit))
        c.insertBlock();
    c.insertText(texte, format);
}

void EnTeteRichEdit(QTextEdit* edit, const QString& ligne1, const QString& ligne2)
{
    // Three lines in colour 0 with no style: the two texts, then the creation date in
    // DossierCAO.FormatDate.
    AjouterLigneRichEdit(edit, ligne1, 0, TFontStyles());
    AjouterLigneRichEdit(edit, ligne2, 0, TFontStyles());
    AjouterLigneRichEdit(edit, TexteDateCreation(DossierCAO.FormatDate), 0, TFontStyles());
}

void AjouterLigneVideRichEdit(QTextEdit* edit)
{
    const QTextCharFormat format = FormatLigne(0, TFontStyles());
    edit->setCurrentCharFormat(format);
    // On an untouched editor, the one existing block is the empty first line, so it is only
    // marked. Inserting a block here would leave two empty lines.
    if (SansLigne(edit)) {
        edit->document()->firstBlock().setUserState(EtatLigneVide);
        return;
    }
    QTextCursor c(edit->document());
    c.movePosition(QTextCursor::End);
    c.insertBlock(QTextBlockFormat(), format);
}

void TailleTexteRichEdit(QTextEdit* edit, int taille)
{
    // Sizes below 1 become 1.
    taille = std::max(taille, 1);
    QTextCursor c(edit->document());
    c.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontPointSize(taille);
    // Merging changes only the size, so every line keeps its colour and styles.
    c.mergeCharFormat(format);
    QTextCharFormat courant = edit->currentCharFormat();
    courant.setFontPointSize(taille);
    edit->setCurrentCharFormat(courant);
    // The cursor goes back to the start of the text, with nothing selected.
    c.setPosition(0);
    edit->setTextCursor(c);
}

int ModifierTailleRichEdit(QTextEdit* edit, bool plus)
{
    // The current size is rounded, then moved one step, never below 1. For example, 10.5 rounds to
    // 11 and becomes 12 going up; going down from 1 gives 0, which is raised back to 1.
    const int taille = std::max(1, static_cast<int>(std::lround(TailleTexte(edit))) + (plus ? 1 : -1));
    TailleTexteRichEdit(edit, taille);
    return taille;
}
