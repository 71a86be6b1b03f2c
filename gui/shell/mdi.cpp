#include "gui/shell/mdi.h"

#include "gui/shell/fenetreaide.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/dossiersassociation.h"
#include "core/foundation/files.h"
#include "core/foundation/journal.h"
#include "core/foundation/numbers.h"
#include "core/foundation/options.h"
#include "core/foundation/textscontrols.h"
#include "core/foundation/version.h"
#include "core/model/document/schema.h"
#include "core/model/libraries/bibliothequesymboles.h"
#include "core/platform/canvas.h"
#include "core/foundation/misajour.h"
#include "core/platform/messages.h"
#include "core/platform/textemontre.h"
#include "gui/controls/attente.h"
#include "gui/controls/labelabrege.h"
#include "gui/controls/wait.h"
#include "gui/dialogs/analysis/footprintdialog.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/settings/dlgoption.h"
#include "gui/dialogs/symbols/symbolplacementdialog.h"
#include "gui/dialogs/symbols/symbolsearchdialog.h"
#include "gui/docwindow/documentedite.h"
#include "gui/docwindow/fenetredocument.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/platform/fenetresmodales.h"
#include "gui/shell/accueil.h"
#include "gui/shell/dlginfo.h"
#include "gui/shell/dlginternet.h"
#include "gui/shell/dlgmaj.h"
#include "gui/shell/dlgpersonnaliser.h"
#include "gui/shell/fenetreshint.h"
#include "gui/shell/iconecommande.h"
#include "gui/shell/installationdefaut.h"
#include "gui/shell/journalwindow.h"
#include "gui/shell/nouveaufichier.h"
#include "gui/shell/programmesfamille.h"
#include "gui/platform/textesimple.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QApplication>
#include <QHelpEvent>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QDir>
#include <QMdiArea>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QWindowStateChangeEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <span>

// Resources of a static library are registered by hand, outside any namespace.
static void InitRessourcesBoutons()
{
    Q_INIT_RESOURCE(boutons);
    Q_INIT_RESOURCE(curseurs);
    Q_INIT_RESOURCE(bibliotheque);
    Q_INIT_RESOURCE(empreintes);
}

namespace {

// The publisher's contact lines of the empty frame, kept scrambled.
const char* const ContactPolvane[] = {
    "00010000001E0000000400020004",
    "001D00000015001F0006000500040041002500410016000B0045000F0006001D0032000A00020002000C0003000F000D"
    "00BF000D0017000D0011001E0006001D0038001E00070013",
    "0060005D005200040010000900410049003300120052002D000A0002000D0016003F001C00130002000000190013005E",
    "00670056004200460055004C002D00540039000F005200430045002A001B0012003F000C0017",
    "001C000E001B001A005F004C00170042003F0013005200020004004C001900120036000A00520015000A00020015004C"
    "003500150052000A0010004C001A001A0025000A005200010000000E",
    "0006000A0010004C0045001B0016005A00780010001D001C0013000900050012007F000A000A00170008001C000D0048",
};
const char* const ContactVRN[] = {
    "0007000E00000018000000000008005E",
    "0015000600010002001700050003005800220008001D000000450008000C000000710003001D0011000C000F00080048"
    "003A00120052003F000A001E001F0016003D000E",
    "0065004F0013001A000900850004000D003200040001004E00370085001A001A0022001B00130018000600090012",
    "0062005E004200460055004C003500420023000D001D001B00160009",
    "0017001D0013001800060009",
    "001C000E001B001A005F004C00170042003F0013005200020004004C001900120036000A00520015000A00020015004C"
    "003500150052000A0010004C001A001A0025000A005200010000000E",
    "0006000A0010004C0045001B0016005A00780010001D001C0013000900050012007F000A000A00170008001C000D0048",
};

// The frame's empty area: grey, the product name and the version embossed,
// the publisher's contact lines.
class TZoneMDI final : public QMdiArea {
public:
    using QMdiArea::QMdiArea;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QMdiArea::paintEvent(e);
        QPainter p(viewport());
        p.fillRect(viewport()->rect(), QColor(128, 128, 128));
        const auto relief = [&p](int x, int y, const QString& t) {
            p.setPen(Qt::white);
            p.drawText(x, y, t);
            p.setPen(Qt::black);
            p.drawText(x - 2, y - 2, t);
            p.setPen(QColor(128, 128, 128));
            p.drawText(x - 1, y - 1, t);
        };
        QFont f(QStringLiteral("Arial"), 30, QFont::Bold, true);
        p.setFont(f);
        relief(50, 30 + QFontMetrics(f).ascent(), QStringLiteral("Qorvela"));
        f.setPointSize(15);
        p.setFont(f);
        relief(80, 80 + QFontMetrics(f).ascent(), TexteVersionLogiciel(VersionLogiciel));
        f.setPointSize(10);
        f.setItalic(false);
        p.setFont(f);
        p.setPen(QColor(192, 192, 192));
        const bool vrn = VersionLogiciel.Editeur == edVRN;
        const std::span<const char* const> lignes = vrn ? std::span<const char* const>(ContactVRN)
                                                        : std::span<const char* const>(ContactPolvane);
        for (size_t i = 0; i < lignes.size(); ++i)
            p.drawText(20, 180 + 20 * static_cast<int>(i) + QFontMetrics(f).ascent(),
                       DecrypterTexte(QString::fromLatin1(lignes[i])));
    }
};

const QString TitreProgramme = QStringLiteral("Qorvela");

// Hands every event of the application to the main window's hint handling.
class TFiltreApplication final : public QObject {
public:
    TFiltreApplication(QObject* AParent, std::function<bool(QObject*, QEvent*)> AFiltre)
        : QObject(AParent), m_filtre(std::move(AFiltre))
    {
    }
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override { return m_filtre(AObjet, AEvent); }

private:
    std::function<bool(QObject*, QEvent*)> m_filtre;
};

// The frame of a document window has a menu of its own whose commands carry
// keys (Close: Ctrl+W and Ctrl+F4). A key that a command of the program
// carries too would be claimed twice, and Qt then runs neither: the program's
// command keeps it, the frame's gives it up.
void CederRaccourcisCadre(QMdiSubWindow& ACadre, const QList<QAction*>& ACommandes)
{
    QMenu* menu = ACadre.systemMenu();
    if (!menu)
        return;
    QSet<QKeySequence> prises;
    for (const QAction* a : ACommandes)
        for (const QKeySequence& k : a->shortcuts())
            prises.insert(k);
    for (QAction* a : menu->actions()) {
        QList<QKeySequence> touches = a->shortcuts();
        if (touches.removeIf([&prises](const QKeySequence& k) { return prises.contains(k); }) > 0)
            a->setShortcuts(touches);
    }
}

} // namespace

TMDI::TMDI(bool AReglages, QWidget* AParent) : QMainWindow(AParent), m_reglages(AReglages)
{
    InitRessourcesBoutons();
    setObjectName(QStringLiteral("MDI"));
    setWindowTitle(TitreProgramme);
    m_zone = new TZoneMDI(this);
    setCentralWidget(m_zone);
    connect(m_zone, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) { ActiverFenetre(w); });
    InstallerVisionneuseAide([this](const QUrl& APage) {
        // The window the user asked from: a modal dialog in progress, else
        // the active window when it is another of ours (a dialog kept on top).
        QWidget* demandeur = QApplication::activeModalWidget();
        if (!demandeur) {
            QWidget* actif = QApplication::activeWindow();
            if (actif && actif != this && actif != m_fenetreAide)
                demandeur = actif;
        }
        // The help is a tool window of this one, kept above it; asked from a
        // modal dialog or from one kept on top, it is lent to that dialog,
        // which would otherwise block or cover it.
        if (!m_fenetreAide)
            m_fenetreAide = new TFenetreAide(this);
        PreterFenetre(m_fenetreAide, DialogueAuDessusDuquel(m_fenetreAide, demandeur));
        // Beside the dialog it explains, which stays in view; placed before
        // the page shows, whose section is found at the window's width.
        m_fenetreAide->PlacerACoteDe(demandeur);
        m_fenetreAide->Afficher(APage);
        return true;
    });
    if (m_reglages) {
        LireDossiersCAO(QV);
        LireOptions();
        VerifierAssociation();
        // An update stopped on its way left the old library aside: it comes
        // back before a fresh library could take its empty place.
        const QString retablie = RetablirLibrairieInterrompue(DossierCAO.QV_RepSym1);
        if (!retablie.isEmpty())
            AfficherMessage(retablie, mtWarning, mbOK);
        // A fresh install gets the program's own symbols as its first library.
        InstallerBibliothequeDefaut(QStringLiteral(":/bibliotheque"), DossierCAO.QV_RepSym1);
        // ... and footprints for them in its first footprint folder.
        InstallerBibliothequeDefaut(QStringLiteral(":/empreintes"), DossierCAO.PN_RepEmp1);
        // ... the default template, the document folder, the help and the
        // journal's header.
        InstallerFichiersDefaut(DossierCAO, HTMLJournal().Dossier());
        // The program's one wait form, which every long operation shows; this
        // window owns it.
        TAttente::InstallerForme(new TWait(this));
        // The journal window, the footprint chooser and the two symbol
        // dialogs come once the window is on the screen
        // (CreerFormesPermanentes).
    }
    // The hints: pictures for the quick-symbol buttons and the palettes' lists,
    // pale yellow text for the rest.
    HintBarre = new TMyBaseHintWindow(this);
    HintApplication = new TGraphicHintWindow(this);
    QPalette bulle = QToolTip::palette();
    bulle.setColor(QPalette::ToolTipBase, QColor(255, 255, 128));
    bulle.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(bulle);
    m_filtreHints = new TFiltreApplication(this, [this](QObject* o, QEvent* e) { return HintApplicationEvenement(o, e); });
    qApp->installEventFilter(m_filtreHints);

    CreerAccueil();
    m_zone->viewport()->installEventFilter(this);
    CreerCommandes();
    SetBtnPaletteSymbole();
    CreerBarreEtat();

    CreerPalettes();

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, [this] { Pan3->clear(); });
    Timer2 = new QTimer(this);
    connect(Timer2, &QTimer::timeout, this, &TMDI::Timer2Timer);
    AppliquerAutosauvegarde();

    if (m_reglages) {
        FichierBarres = CheminFichierIni(3);
        LireDisposition(FichierBarres);
    }
    ModifierSB312();
    if (AccueilActif && !OptionCAO.ListeDernierFichier[1].isEmpty()
        && QFileInfo::exists(CheminFichierSysteme(OptionCAO.ListeDernierFichier[1])))
        setWindowTitle(QStringLiteral("Cliquer dans la fenêtre pour ouvrir le dernier fichier: ")
                       + OptionCAO.ListeDernierFichier[1]);
    if (!FenetreActive())
        InitBarreEtat();
    // The main menu is always shown, whatever the saved layout says.
    menuBar()->setVisible(true);
    ShowItems(false);
    ApercuFichier_LireImageApercu();
}

TMDI::~TMDI()
{
    InstallerVisionneuseAide({});
    // The hints of a window being destroyed are no longer asked for.
    qApp->removeEventFilter(m_filtreHints);
    // The document windows report to this window until they are gone.
    // A window closed but not yet deleted is no longer in the area's list: its
    // frame is found among the area's children.
    const QList<QMdiSubWindow*> fenetres = m_zone->findChildren<QMdiSubWindow*>();
    for (QMdiSubWindow* w : fenetres)
        delete w;
    if (m_reglages) {
        // A window closed recorded its layout then; one that is still up
        // records it now.
        if (!m_dispositionEnregistree)
            EnregistrerDisposition();
        if (OptionCAO.AfficherApercuMDI)
            ApercuFichier_EffacerAncien();
        EcrireOptions();
    }
}

// --- Commands -------------------------------------------------------------------

QString TMDI::TexteEntreeMenu(const QString& ATexte)
{
    // A name reads as it is: an "&" is no shortcut, a character that turns
    // the text around is shown by its code.
    return TexteMontre(ATexte).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void TMDI::CreerCommandes()
{
    QMap<QString, QMenu*> menus;
    for (const char* nom : {"&Fichier", "&Edition", "Feuille", "O&ptimisation", "&Transfert", "&Affichage",
                            "Fe&nêtre", "&Outils"})
        menus[QString::fromUtf8(nom)] = menuBar()->addMenu(QString::fromUtf8(nom));
    // A submenu takes its place in its menu where its first command comes in
    // the table, so that the menus read in the table's order.
    const QMap<QString, QString> sousMenus{
        {QStringLiteral("Cartouche"), QStringLiteral("&Fichier")},
        {QStringLiteral("&Noms des symboles"), QStringLiteral("O&ptimisation")},
        {QStringLiteral("&Valeur des symboles"), QStringLiteral("O&ptimisation")},
        {QStringLiteral("&Empreintes des symboles"), QStringLiteral("O&ptimisation")},
        {QStringLiteral("Broches des symboles"), QStringLiteral("O&ptimisation")},
        {QStringLiteral("Afficher la palette..."), QStringLiteral("Fe&nêtre")},
    };
    for (auto it = sousMenus.cbegin(); it != sousMenus.cend(); ++it) {
        auto* m = new QMenu(it.key(), menus[it.value()]);
        menus[it.key()] = m;
    }
    QMenu* affichage = menus[QStringLiteral("&Affichage")];
    const QMap<QString, QToolBar*> barres = CreerBarres();

    m_groupeOutils = new QActionGroup(this);
    // At most one down: pressing the one that is down raises it, which ends
    // its tool.
    m_groupeOutils->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const TCommande& c : TableCommandes()) {
        auto* a = new QAction(QString::fromUtf8(c.Legende), this);
        a->setObjectName(QString::fromUtf8(c.Nom));
        a->setData(c.Tag);
        a->setIcon(IconeCommande(a->objectName()));
        a->setToolTip(TexteInfoBulle(QString(a->text()).remove(QLatin1Char('&'))));
        a->setStatusTip(a->toolTip());
        if (*c.Raccourci)
            a->setShortcut(QKeySequence(QString::fromUtf8(c.Raccourci)));
        if (BoutonOutil(c))
            a->setCheckable(true);
        // One tool button down at a time, the split-conductor button among
        // them; pressing another chooses its tool, whatever was down.
        if (BoutonOutil(c))
            a->setActionGroup(m_groupeOutils);
        const TCommande* ligne = &c;
        connect(a, &QAction::triggered, this, [this, ligne](bool coche) { Executer(*ligne, coche); });
        m_actions << a;
        const QString place = QString::fromUtf8(c.Place);
        if (const QString parent = sousMenus.value(place); !parent.isEmpty() && menus[place]->isEmpty())
            menus[parent]->addMenu(menus[place]);
        // The display menu is put together below, in its own order.
        if (menus.contains(place) && menus[place] != affichage)
            menus[place]->addAction(a);
        else if (barres.contains(place))
            barres[place]->addAction(a);
        else if (!menus.contains(place))
            addAction(a);
        // The file bar carries the file menu's main commands too.
        if (c.Gestionnaire == gChildMenu && (c.Tag == 1 || c.Tag == 2 || c.Tag == 3 || c.Tag == 12))
            barres[QStringLiteral("Fichier")]->addAction(a);
        if (c.Gestionnaire == gChildMenu && c.Tag == 7)
            menus[QStringLiteral("&Fichier")]->addSeparator();
    }
    // The display menu: the screen bar's refresh and views, the rulers and the
    // highlights, then the bars' own commands.
    for (int tag : {200, 203, 206, 89, 93})
        affichage->addAction(Action(gSBClick, tag));
    affichage->addSeparator();
    for (int tag : {1200, 1300, 1400})
        affichage->addAction(Action(gAffichage, tag));
    // The file menu ends as users expect it to: the title-block submenu with
    // the page commands, then the recent files, then "Quitter" last.
    QMenu* fichier = menus[QStringLiteral("&Fichier")];
    QAction* quitter = Action(gChildMenu, 13);
    fichier->removeAction(quitter);
    fichier->removeAction(menus[QStringLiteral("Cartouche")]->menuAction());
    fichier->addMenu(menus[QStringLiteral("Cartouche")]);
    fichier->addSeparator();
    for (int n = 0; n < 3; ++n) {
        MenuF[static_cast<size_t>(n)] = fichier->addAction(QString());
        MenuF[static_cast<size_t>(n)]->setObjectName(QStringLiteral("MenuF%1").arg(n + 1));
        MenuF[static_cast<size_t>(n)]->setStatusTip(QStringLiteral("Ouvrir ce fichier"));
        connect(MenuF[static_cast<size_t>(n)], &QAction::triggered, this, [this, n] { OuvrirDernierFichier(n + 1); });
    }
    fichier->addSeparator();
    fichier->addAction(quitter);

    // Zoom and snap lists.
    m_menuZoom = new QMenu(QStringLiteral("Zoom"), this);
    m_menuZoom->setToolTip(QStringLiteral("Zoom écran"));
    for (double z : FacteursZoom) {
        QAction* a = m_menuZoom->addAction(QStringLiteral("x ") + QString::number(z));
        a->setCheckable(true);
        a->setData(z);
        connect(a, &QAction::triggered, this, [this, z] {
            SetBtnZoom(z);
            if (TFenetreDocument* c = FenetreActive()) {
                c->ChangerZoom(z, false, true);
                c->MemoriserVueOld();
            }
        });
    }
    m_menuAccro = new QMenu(QStringLiteral("Accro"), this);
    m_menuAccro->setToolTip(QStringLiteral("Accrochage des objets sur la grille"));
    for (int i = 0; i < 4; ++i) {
        QAction* a = m_menuAccro->addAction(QString::number(PasAccrochage[static_cast<size_t>(i)] / 100.0)
                                            + QStringLiteral(" mm"));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] {
            if (TFenetreDocument* c = FenetreActive())
                c->ChangerAccro(i, true);
        });
    }
    m_menuZoom->menuAction()->setObjectName(QStringLiteral("ListeZoom"));
    m_menuAccro->menuAction()->setObjectName(QStringLiteral("ListeAccro"));
    barres[QStringLiteral("Ecran")]->addAction(m_menuZoom->menuAction());
    barres[QStringLiteral("Accrochage")]->addAction(m_menuAccro->menuAction());
    m_menuFolios = new QMenu(QStringLiteral("Feuilles visibles"), this);
    m_menuFolios->menuAction()->setObjectName(QStringLiteral("ListeFolios"));
    menus[QStringLiteral("Feuille")]->addSeparator();
    menus[QStringLiteral("Feuille")]->addMenu(m_menuFolios);
    m_menuZoom->menuAction()->setProperty("Categorie", QStringLiteral("Ecran"));
    m_menuAccro->menuAction()->setProperty("Categorie", QStringLiteral("Accrochage"));
    m_menuFolios->menuAction()->setProperty("Categorie", QStringLiteral("Feuille"));
    m_menuFenetre = menus[QStringLiteral("Fe&nêtre")];
    for (QToolBar* b : barres)
        PreparerBoutons(*b);
    connect(m_menuFenetre, &QMenu::aboutToShow, this, &TMDI::InitMenuFenetre);
    CreerMenusSurgissants(menus);
}

void TMDI::CreerMenusSurgissants(const QMap<QString, QMenu*>& AMenus)
{
    // The same commands as the bars': they follow the same enabling.
    const auto ajouter = [this](QMenu* m, TGestionnaire g, std::initializer_list<int> tags) {
        for (int t : tags)
            m->addAction(Action(g, t));
    };
    dxBarPopupMenuAction = new QMenu(this);
    dxBarPopupMenuAction->setObjectName(QStringLiteral("dxBarPopupMenuAction"));
    ajouter(dxBarPopupMenuAction, gSBClick, {600, 603, 601, 604});
    dxBarPopupMenuAction->addSeparator();
    ajouter(dxBarPopupMenuAction, gSBClick, {205});
    dxBarPopupMenuFeuille = new QMenu(this);
    dxBarPopupMenuFeuille->setObjectName(QStringLiteral("dxBarPopupMenuFeuille"));
    ajouter(dxBarPopupMenuFeuille, gChildMenu, {510, 511, 516});
    dxBarPopupMenuFeuille->addSeparator();
    ajouter(dxBarPopupMenuFeuille, gChildMenu, {512, 513, 514, 515});
    dxBarPopupMenuSymb = new QMenu(this);
    dxBarPopupMenuSymb->setObjectName(QStringLiteral("dxBarPopupMenuSymb"));
    for (const char* nom : {"&Noms des symboles", "&Valeur des symboles", "&Empreintes des symboles"})
        dxBarPopupMenuSymb->addMenu(AMenus.value(QString::fromUtf8(nom)));
    dxBarPopupMenuSymb->addSeparator();
    ajouter(dxBarPopupMenuSymb, gChildMenu, {350});
}

bool TMDI::AfficherMenuAction(QPoint AEcran)
{
    dxBarPopupMenuAction->popup(AEcran);
    return true;
}

void TMDI::ModifierSB312()
{
    static constexpr const char* Legendes[] = {"--", "No.", "++"};
    static constexpr const char* Hints[] = {"Taille: Petite", "Taille: Normale", "Taille: Grande"};
    const int t = OptionCAO.TailleSymbole;
    if (t < 1 || t > 3)
        return;
    QAction* a = Action(gSBClick, 312);
    a->setText(QString::fromUtf8(Legendes[t - 1]));
    a->setToolTip(TexteInfoBulle(QString::fromUtf8(Hints[t - 1])));
    a->setStatusTip(a->toolTip());
}

void TMDI::SetBtnPaletteSymbole()
{
    for (int n = 1; n <= 11; ++n) {
        QAction* a = Action(gSBClick, 300 + n);
        a->setText(OptionCAO.Btn[n].Abr);
        a->setToolTip(TexteInfoBulle(OptionCAO.Btn[n].Hint));
        a->setStatusTip(OptionCAO.Btn[n].Hint);
    }
}

void TMDI::VerifierAssociation()
{
    VerifierAssociationExtension(QStringLiteral(".qv5"), QStringLiteral("Qorvela"), QStringLiteral("Schéma Qorvela"),
                                 OptionCAO.Demarre.VerifierEXT, true, OptionCAO.Demarre.VerifierEXT);
}

bool TMDI::HintApplicationEvenement(QObject* AObjet, QEvent* AEvent)
{
    switch (AEvent->type()) {
    case QEvent::ToolTip:
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        // A command given before the first paint finds its dialogs made.
        CreerFormesPermanentes();
        if (AEvent->type() == QEvent::ShortcutOverride)
            return false;
        [[fallthrough]];
    case QEvent::Leave:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
        HintApplication->hide();
        HintBarre->hide();
        return false;
    case QEvent::MouseMove:
        // A palette line hint follows the line under the mouse: the next rest shows the new one.
        if (HintApplication->isVisible() && HintApplication->FWinControl
            && (AObjet == HintApplication->FWinControl || AObjet->parent() == HintApplication->FWinControl))
            if (const auto* l = qobject_cast<QAbstractItemView*>(HintApplication->FWinControl))
                if (l->indexAt(l->viewport()->mapFromGlobal(
                                   static_cast<QMouseEvent*>(AEvent)->globalPosition().toPoint()))
                        .row()
                    != HintApplication->Index)
                    HintApplication->hide();
        return false;
    default:
        return false;
    }
    auto* w = qobject_cast<QWidget*>(AObjet);
    if (!w || qobject_cast<QToolBar*>(w->parent()))
        return false;
    // The lists get the event on their viewport.
    QWidget* controle = w;
    if (auto* l = qobject_cast<QAbstractItemView*>(w->parent()); l && l->viewport() == w)
        controle = l;
    const auto* e = static_cast<QHelpEvent*>(AEvent);
    return HintApplication->ActivateHint(controle, FenetreActive(), controle->toolTip(), e->globalPos());
}

QAction* TMDI::Action(TGestionnaire G, int Tag) const
{
    const TCommande* c = CommandeSelonTag(G, Tag);
    return c ? Action(QString::fromUtf8(c->Nom)) : nullptr;
}

QAction* TMDI::Action(const QString& Nom) const
{
    for (QAction* a : m_actions)
        if (a->objectName() == Nom)
            return a;
    return nullptr;
}

QList<TFenetreDocument*> TMDI::Fenetres() const
{
    // Pointers are only compared: a window being destroyed is still listed by
    // the area but no longer among m_fenetres.
    QList<TFenetreDocument*> r;
    for (QMdiSubWindow* w : m_zone->subWindowList())
        for (TFenetreDocument* c : m_fenetres)
            if (m_cadres.value(c) == w)
                r << c;
    return r;
}

TFenetreDocument* TMDI::FenetreActive() const
{
    QMdiSubWindow* w = m_zone->activeSubWindow();
    if (!w)
        w = m_zone->currentSubWindow();
    for (TFenetreDocument* c : m_fenetres)
        if (w && m_cadres.value(c) == w)
            return c;
    return nullptr;
}

void TMDI::Executer(const TCommande& C, bool ADown)
{
    // A command run before the first paint (by a program or a test rather
    // than by a key or a click) has its windows made too.
    CreerFormesPermanentes();
    // A tool button pressed down is the only one down, whatever was: the
    // window puts back the one of the tool still in use if it refuses the
    // switch.
    TFenetreDocument* actif = FenetreActive();
    if (actif && ADown && BoutonOutil(C))
        PresserBoutonOutil(C.Tag);
    ExecuterCommande(C, ADown, *this, actif);
}

void TMDI::MenuOuvrir()
{
    // The folder of the last file opened, else the settings' own.
    MenuFichierOuvrir(DossierOuverture.isEmpty() ? DossierDepartDialogue(DossierCAO.QV_RepSch) : DossierOuverture);
}

void TMDI::MenuSauverTous()
{
    for (TFenetreDocument* c : Fenetres())
        c->MenuFichierSauver(true);
}

void TMDI::MenuFermer()
{
    if (TFenetreDocument* actif = FenetreActive())
        m_cadres.value(actif)->close();
}

void TMDI::MenuFermerTous()
{
    for (QMdiSubWindow* w : m_zone->subWindowList())
        if (!w->close())
            return;
}

void TMDI::MenuToutReduire()
{
    const QList<QMdiSubWindow*> l = m_zone->subWindowList();
    for (auto it = l.rbegin(); it != l.rend(); ++it)
        (*it)->showMinimized();
}

void TMDI::MenuAide()
{
    // The interface speaks French, the help's first language.
    AfficherAide(1, QString());
}

void TMDI::MenuMiseAJour()
{
    TDlgMAJ dlg(this);
    ExecuterDialogue(dlg);
}

void TMDI::MenuAPropos()
{
    TDlgInfo dlg(this, NomLogiciel(QV), VersionLogiciel, EnsembleCAO(caoPNQV), m_journal.get());
    if (TFenetreDocument* c = FenetreActive())
        dlg.FichierDeTravail = c->Doc().Sch->FileName;
    ExecuterDialogue(dlg);
}

void TMDI::MenuInternet()
{
    TDlgInternet dlg(this);
    ExecuterDialogue(dlg);
}

void TMDI::ReorganiserIcones()
{
    // The minimised windows in a row along the bottom, wrapping upwards.
    const QRect r = m_zone->viewport()->rect();
    int x = 0;
    int y = r.bottom() + 1;
    int hauteurLigne = 0;
    for (QMdiSubWindow* w : m_zone->subWindowList()) {
        if (!w->isMinimized())
            continue;
        const QSize t = w->size();
        if (x > 0 && x + t.width() > r.width()) {
            x = 0;
            y -= hauteurLigne;
            hauteurLigne = 0;
        }
        hauteurLigne = std::max(hauteurLigne, t.height());
        w->move(x, y - t.height());
        x += t.width();
    }
}

void TMDI::Mosaique(bool AVerticale)
{
    QList<QMdiSubWindow*> l;
    for (QMdiSubWindow* w : m_zone->subWindowList())
        if (!w->isMinimized())
            l << w;
    if (l.isEmpty())
        return;
    const QRect r = m_zone->viewport()->rect();
    const int n = static_cast<int>(l.size());
    for (int i = 0; i < n; ++i) {
        l[i]->showNormal();
        if (AVerticale)
            l[i]->setGeometry(r.width() * i / n, 0, r.width() / n, r.height());
        else
            l[i]->setGeometry(0, r.height() * i / n, r.width(), r.height() / n);
    }
}

TFenetreDocument* TMDI::NouveauDocument(int AParam, const QString& S1, const QString& S2, bool AAjout)
{
    // A document opened before the window was first painted (named on the
    // command line) has the dialogs its tools use.
    CreerFormesPermanentes();
    ++m_ouvertures;
    const auto finOuverture = qScopeGuard([this] { --m_ouvertures; });
    // Opening a file that another running instance has open is said, as
    // opening it twice here is.
    if ((AParam == 3 || AParam == 5) && m_verrousDocuments.OuvertAilleurs(S1) && FichierOuvertAilleurs(S1))
        return nullptr;
    ForcerListeFolio = true;
    m_fenetreEnCreation = true;
    const auto fin = qScopeGuard([this] { m_fenetreEnCreation = false; });
    TFenetreDocument* child = CreerFenetreDocument(*this, AParam, S1, S2, AAjout);
    if (!child)
        return nullptr;
    if (!child->Doc().NewFile)
        m_verrousDocuments.Tenir(child, child->Doc().Sch->FileName);
    QMdiSubWindow* w = m_zone->addSubWindow(child->Widget());
    CederRaccourcisCadre(*w, m_actions);
    m_cadres.insert(child, w);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->showMaximized();
    m_zone->setActiveSubWindow(w);
    child->Widget()->setFocus();
    m_fenetreEnCreation = false;
    ActiverFenetre(w);
    return child;
}

void TMDI::MenuFichierNouveauVierge()
{
    const QString nom = QStringLiteral("Schéma ") + QString::number(CtrFichier++);
    const QString modele = DossierCAO.QV_RepMod + QStringLiteral("normal.qm5");
    if (!DossierCAO.QV_RepMod.isEmpty() && QFileInfo::exists(CheminFichierSysteme(modele)))
        NouveauDocument(2, nom, modele, false);
    else
        NouveauDocument(1, nom, QString(), false);
    RetablirTitre();
}

void TMDI::MenuFichierNouveau()
{
    TDlg119 dlg(DossierCAO.QV_RepMod, m_reglages, this);
    if (dlg.exec() == QDialog::Accepted)
        NouveauSelonDialogue(dlg);
}

void TMDI::NouveauSelonDialogue(const TDlg119& ADlg)
{
    if (ADlg.RB4->isChecked()) {
        NouveauDocument(4, QStringLiteral("Modèle ") + QString::number(CtrModele++), QString(), false);
        RetablirTitre();
        return;
    }
    const QString nom = QStringLiteral("Schéma ") + QString::number(CtrFichier++);
    if (ADlg.RB1->isChecked())
        // True asks for the portrait page.
        NouveauDocument(1, nom, QString(), ADlg.RBPo->isChecked());
    else if (ADlg.RB2->isChecked()) {
        if (!DossierCAO.QV_RepMod.isEmpty() && QFileInfo::exists(CheminFichierSysteme(ADlg.FichierNormalQM5)))
            NouveauDocument(2, nom, ADlg.FichierNormalQM5, false);
        else
            NouveauDocument(1, nom, QString(), false);
    } else if (ADlg.RB3->isChecked() && !ADlg.ModeleChoisi().isEmpty())
        NouveauDocument(2, nom, ADlg.ModeleChoisi(), false);
    RetablirTitre();
}

void TMDI::MenuFichierOuvrir(const QString& AInitialDir)
{
    QFileDialog dlg(this, QStringLiteral("Ouvrir"), AInitialDir);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFiles);
    dlg.setNameFilters({QStringLiteral("Schéma Qorvela QV5 (*.qv5)"), QStringLiteral("Modèle Qorvela QM5 (*.qm5)")});
    // A name typed without its extension is a schematic's.
    dlg.setDefaultSuffix(QStringLiteral("qv5"));
    const QStringList fichiers = ExecuterDialogue(dlg) == QDialog::Accepted ? dlg.selectedFiles() : QStringList();
    if (fichiers.isEmpty()) {
        RetablirTitre();
        return;
    }
    OuvrirFichiers(fichiers);
}

void TMDI::OuvrirFichiers(const QStringList& AFichiers)
{
    if (AFichiers.isEmpty() || !VerifierFichierExiste(AFichiers.first()))
        return;
    DossierOuverture = QFileInfo(AFichiers.first()).absolutePath() + QLatin1Char('/');
    for (const QString& f : AFichiers) {
        const QString ext = QFileInfo(f).suffix().toLower();
        QStringList ouverts;
        for (TFenetreDocument* c : Fenetres())
            ouverts << c->Doc().Sch->FileName;
        if (ext == QLatin1String("qv5")) {
            if (FichierDejaOuvert(ouverts, f, Qt::CaseInsensitive))
                break;
            if (TFenetreDocument* c = NouveauDocument(3, f, QString(), true))
                c->VueOuverture();
        } else if (ext == QLatin1String("qm5")) {
            if (FichierDejaOuvert(ouverts, f, Qt::CaseInsensitive))
                break;
            NouveauDocument(5, f, QString(), false);
        } else if (ext == QLatin1String("bak"))
            NouveauDocument(5, f, QString(), false);
        else
            AfficherMessage(QStringLiteral("Format de fichier inconnu"), mtWarning, mbOK);
    }
    RetablirTitre();
}

void TMDI::OuvrirDocument(const QString& AChemin)
{
    if (TFenetreDocument* c = NouveauDocument(3, AChemin, QString(), true))
        c->VueOuverture();
    RetablirTitre();
}

void TMDI::RetablirTitre()
{
    setWindowTitle(TitreProgramme);
    AccueilActif = false;
}

int TMDI::MenuOption(int AIndexTabSheet)
{
    TDlgOption dlg(this);
    dlg.IndexTabSheetActive = AIndexTabSheet;
    dlg.ItemsBarre = [this] {
        QStringList l;
        ListerItemsBarre(m_actions + QList<QAction*>{m_menuZoom->menuAction(), m_menuAccro->menuAction(),
                                                     m_menuFolios->menuAction()},
                         l);
        return l;
    };
    dlg.AfficherJournal = [this] { AfficherJournal(); };
    dlg.ApresInitialisation = [this] {
        InitMenuFichier();
        InitDernierDossier();
    };
    if (m_dlg100)
        dlg.ChoisirSymbole = [this](int ARow, TOptionBtn& ABouton) {
            TModeleDlg100& m = m_dlg100->Modele();
            const TOptionDlg100 ancien = m.Option;
            m.Option.PlacerSymbole = false;
            m.Option.UseD2D3 = false;
            m.IndiceBouton = ARow;
            // The placement window may be open beside the documents: it comes
            // back as it was once the button has its symbol.
            const bool visible = m_dlg100->isVisible();
            m_dlg100->hide();
            m_dlg100->SetCaption(1);
            const bool ok = ExecuterDialogue(*m_dlg100) == QDialog::Accepted && m.SymboleLu;
            m.Option = ancien;
            m.IndiceBouton = 0;
            m_dlg100->SetCaption(2);
            if (visible)
                m_dlg100->show();
            if (!ok)
                return false;
            const QFileInfo f(m.OldFile);
            ABouton.Fichier = f.dir().dirName() + QStringLiteral("\\") + f.completeBaseName();
            ABouton.Abr = m.Abreviation;
            ABouton.Hint = f.completeBaseName();
            return true;
        };
    dlg.FormShow();
    const int resultat = ExecuterDialogue(dlg);
    if (resultat != QDialog::Accepted)
        return resultat;
    AppliquerAutosauvegarde();
    for (TFenetreDocument* c : m_fenetres) {
        QPalette p = c->Widget()->palette();
        p.setColor(QPalette::Window, QColorFromTColor(OptionCAO.Couleur[0]));
        c->Widget()->setPalette(p);
        c->Rafraichir(false);
    }
    if (m_reglages) {
        EcrireOptions();
        EcrireDossiersCAO();
    }
    // The hints are read from the option each time they would show.
    SetBtnPaletteSymbole();
    return resultat;
}

void TMDI::changeEvent(QEvent* AEvent)
{
    QMainWindow::changeEvent(AEvent);
    if (AEvent->type() != QEvent::WindowStateChange)
        return;
    const Qt::WindowStates avant = static_cast<QWindowStateChangeEvent*>(AEvent)->oldState();
    if ((windowState() & Qt::WindowMinimized) && !(avant & Qt::WindowMinimized))
        m_etatAvantReduction = avant;
}

void TMDI::RevenirDevant()
{
    if (isHidden())
        show();
    if (isMinimized()) {
        // Restoring to the normal state would forget that the window was
        // maximised: the state comes back as it was before.
        constexpr Qt::WindowStates Grand = Qt::WindowMaximized | Qt::WindowFullScreen;
        setWindowState((windowState() & ~Qt::WindowMinimized) | (m_etatAvantReduction & Grand));
    }
    raise();
    activateWindow();
}

void TMDI::closeEvent(QCloseEvent* AEvent)
{
    const QList<QMdiSubWindow*> fenetres = m_zone->subWindowList();
    for (auto it = fenetres.rbegin(); it != fenetres.rend(); ++it)
        if (!(*it)->close()) {
            AEvent->ignore();
            return;
        }
    Pan0->clear();
    Pan1->clear();
    // While the floating bars and palettes are still on screen: the program
    // quits with its last window, and the application then closes them
    // before this window is destroyed.
    EnregistrerDisposition();
    CacherJournal();
    AEvent->accept();
}

// --- Autosave -------------------------------------------------------------------

void TMDI::AppliquerAutosauvegarde()
{
    Timer2->setInterval(std::max(1, OptionCAO.Bak.Minute) * 60000);
    if (OptionCAO.Bak.Auto)
        Timer2->start();
    else
        Timer2->stop();
    FenetreTimer2Active = false;
}

void TMDI::Timer2Timer()
{
    // One guard for both modes: a save that asks for a name or reports a
    // failure must not be met by the next tick's dialog.
    TFenetreDocument* c = FenetreActive();
    if (!c || FenetreTimer2Active)
        return;
    // A tick inside a long operation would save, or ask, over its work.
    if (TAttente::TravailEnCours())
        return;
    // A document never saved has no file to save to; the tick would open the
    // Save As dialog every few minutes.
    if (c->Doc().NewFile)
        return;
    // A document read from a cut file is saved over its original only when the
    // user asks for it; the tick would put that question every few minutes.
    if (!c->Doc().Sch->OriginalIncomplet.isEmpty())
        return;
    FenetreTimer2Active = true;
    if (OptionCAO.Bak.SAuto) {
        if (c->Doc().Dirty
            && AfficherMessage(QStringLiteral("Enregistrer automatiquement le fichier: \r") + c->Doc().Sch->FileName
                                   + QStringLiteral(" ?"),
                               mtConfirmation, mbYesNo)
                   == mrYes
            && m_fenetres.contains(c))
            c->SauvegardeAutomatique();
    } else
        c->SauvegardeAutomatique();
    FenetreTimer2Active = false;
}

// --- Status bar -----------------------------------------------------------------

void TMDI::CreerBarreEtat()
{
    QStatusBar* barre = statusBar();
    barre->setObjectName(QStringLiteral("Information"));
    m_unite = new QToolButton;
    m_unite->setText(QStringLiteral("Unité"));
    m_unite->setToolTip(QStringLiteral("Unité: Mm ou cm"));
    connect(m_unite, &QToolButton::clicked, this, [this] {
        TFenetreDocument* c = FenetreActive();
        if (!c)
            return;
        if (c->UniteCourante() == uMm)
            c->ChangerUnité(uCm);
        else if (c->UniteCourante() == uCm)
            c->ChangerUnité(uRe);
        else if (c->UniteCourante() == uRe)
            c->ChangerUnité(uMm);
    });
    barre->addWidget(m_unite);
    // The sheet's name and the messages may be of any length: their panels
    // shorten them (whole in their tips) rather than push the sheet buttons
    // aside or widen the window past the screen.
    enum class Largeur { Minimale, Fixe, Etiree };
    const auto panneau = [barre](const QString& nom, int largeur, Largeur genre) {
        QLabel* l = genre == Largeur::Minimale ? static_cast<QLabel*>(new TLibelle) : new TLabelAbrege;
        l->setObjectName(nom);
        if (genre == Largeur::Fixe)
            l->setFixedWidth(largeur);
        else
            l->setMinimumWidth(largeur);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        barre->addWidget(l, genre == Largeur::Etiree ? 1 : 0);
        return l;
    };
    Pan0 = panneau(QStringLiteral("Pan0"), 90, Largeur::Minimale);
    Pan1 = panneau(QStringLiteral("Pan1"), 90, Largeur::Minimale);
    const char* textes[] = {"Première feuille", "Feuille précédente", "Feuille suivante", "Dernière feuille"};
    const char* fleches[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton;
        b->setObjectName(QStringLiteral("SB%1").arg(i + 1));
        b->setText(QString::fromLatin1(fleches[i]));
        b->setToolTip(TexteInfoBulle(QString::fromUtf8(textes[i])));
        connect(b, &QToolButton::clicked, this, [this, i] {
            TFenetreDocument* c = FenetreActive();
            if (!c)
                return;
            const int n = c->Doc().Sch->ListFo.Count();
            const int a = c->Doc().Sch->Dive.FActif;
            const int cible = i == 0 ? 0 : i == 1 ? (a + n - 1) % n : i == 2 ? (a + 1) % n : n - 1;
            c->ChangerFolio(cible);
        });
        m_sb[static_cast<size_t>(i)] = b;
        if (i == 2)
            Pan2 = panneau(QStringLiteral("Pan2"), 300, Largeur::Fixe);
        barre->addWidget(b);
    }
    Pan2->setToolTip(QStringLiteral("Feuille visible"));
    Pan3 = panneau(QStringLiteral("Pan3"), 400, Largeur::Etiree);
    for (QLabel* l : {Pan0, Pan1, Pan2, Pan3})
        l->installEventFilter(this);
}

void TMDI::CliquerPanneau(QLabel* APanneau, Qt::MouseButton ABouton, Qt::KeyboardModifiers AShift, QPoint AEcran)
{
    TFenetreDocument* c = FenetreActive();
    if (!c)
        return;
    const bool simple = AShift == Qt::NoModifier;
    if (APanneau == Pan0 || APanneau == Pan1) {
        if (simple && ABouton == Qt::LeftButton)
            c->AfficherCacherRegle();
        else if (simple && ABouton == Qt::RightButton)
            c->AfficherMenuRegle(AEcran - QPoint(50, 20));
    } else if (APanneau == Pan2) {
        // The left button goes forward, any other back.
        if (ABouton == Qt::LeftButton)
            c->ChangerFolioSuivant();
        else
            c->ChangerFolioPrecedent();
    } else if (APanneau == Pan3 && simple) {
        if (ABouton == Qt::LeftButton)
            c->Btn_VueEntier();
        else if (ABouton == Qt::RightButton)
            c->Btn_VueFeu();
    }
}

void TMDI::InitBarreEtat()
{
    Pan0->clear();
    Pan1->clear();
    // A cursor last seen outside the sheet's frame left them red: without a
    // document they tell nothing, and are plain again.
    StylePanneau(*Pan0, 1);
    StylePanneau(*Pan1, 1);
    Pan2->clear();
    QPalette p = Pan2->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    Pan2->setPalette(p);
    Pan2->setAutoFillBackground(true);
    Pan3->setText(TexteVersionLogiciel(VersionLogiciel));
}

void TMDI::AfficherMessageEtat(const QString& ATexte)
{
    Pan3->setText(ATexte);
}

void TMDI::AfficherErreurEtat(const QString& ATexte)
{
    QApplication::beep();
    Pan3->setText(ATexte);
    Timer1->start();
}

void TMDI::AfficherAideSouris(const QString& AGauche, const QString& ADroite, const QString& AEchap,
                              const QString& AAutre)
{
    Pan3->setText(TexteAideSouris(AGauche, ADroite, AEchap, AAutre));
}

void TMDI::AfficherPositionSouris(const QString& AX, int AStyleX, const QString& AY, int AStyleY)
{
    Pan0->setText(AX);
    Pan1->setText(AY);
    StylePanneau(*Pan0, AStyleX);
    StylePanneau(*Pan1, AStyleY);
}

void TMDI::AfficherFolio(const QString& ATexte)
{
    Pan2->setText(ATexte);
}

// --- What the document windows push -----------------------------------------------

void TMDI::PresserBoutonOutil(int ATag)
{
    for (const TCommande& c : TableCommandes())
        if (BoutonOutil(c))
            if (QAction* a = Action(QString::fromUtf8(c.Nom)))
                a->setChecked(c.Tag == ATag);
}

void TMDI::ReleverTousLesBouton()
{
    PresserBoutonOutil(-1);
}

void TMDI::SetBtnAccro(int AIndex)
{
    if (AIndex < 0 || AIndex > 3)
        return;
    m_menuAccro->setTitle(QStringLiteral("Ac: ") + TexteReel(2, PasAccrochage[static_cast<size_t>(AIndex)] / 100.0)
                          + QStringLiteral(" mm"));
    const QList<QAction*> l = m_menuAccro->actions();
    for (int i = 0; i < l.size(); ++i)
        l[i]->setChecked(i == AIndex);
}

void TMDI::SetBtnZoom(double AZoom)
{
    m_menuZoom->setTitle(QStringLiteral("x") + QStringLiteral(" ") + TexteReel(AZoom < 10 ? 1 : 0, AZoom));
    for (QAction* a : m_menuZoom->actions())
        a->setChecked(a->data().toDouble() == AZoom);
}

void TMDI::InitBtnListeFolio(const TSchema* ASchema, bool AInitListe)
{
    if (!ASchema || m_fenetreEnCreation)
        return;
    if (AInitListe
        && (ForcerListeFolio || ASchema != m_schemaListe
            || m_menuFolios->actions().size() != ASchema->ListFo.Count())) {
        ForcerListeFolio = false;
        // An undo gives back another document of the same sheets: the
        // entries whose sheet has the name they were made from stay (each
        // goes to its sheet by its place and reads that place and name), so
        // that a document of a thousand sheets neither makes its menu anew
        // nor writes a thousand texts at every undo.
        QList<QAction*> actions = m_menuFolios->actions();
        const int n = ASchema->ListFo.Count();
        for (int i = static_cast<int>(actions.size()) - 1; i >= n; --i)
            delete actions[i];
        m_nomsMenuFolios.resize(static_cast<std::size_t>(std::min<qsizetype>(actions.size(), n)));
        for (int i = 0; i < n; ++i) {
            const QString nom = ASchema->ListFo.NomFolio(i);
            if (i < actions.size()) {
                if (m_nomsMenuFolios[static_cast<std::size_t>(i)] != nom) {
                    actions[i]->setText(TexteEntreeMenu(ASchema->TexteFolioPublic(i)));
                    m_nomsMenuFolios[static_cast<std::size_t>(i)] = nom;
                }
                continue;
            }
            m_nomsMenuFolios.push_back(nom);
            QAction* a = m_menuFolios->addAction(TexteEntreeMenu(ASchema->TexteFolioPublic(i)));
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, i] {
                if (TFenetreDocument* c = FenetreActive())
                    c->ChangerFolio(i);
            });
        }
        m_schemaListe = ASchema;
    }
    const QList<QAction*> l = m_menuFolios->actions();
    for (int i = 0; i < l.size(); ++i)
        l[i]->setChecked(i == ASchema->Dive.FActif);
    InitIndexPalette(ASchema);
    Pan2->setText(ASchema->TexteFolioVisible(0));
}

void TMDI::ActiverSauver(bool AActif)
{
    if (QAction* a = Action(gChildMenu, 3))
        a->setEnabled(m_show && AActif);
}

void TMDI::ActualiserAnnuler(bool AActif, const QString& ALegende)
{
    QAction* a = Action(gChildMenu, 70);
    // A menu reads "&" as the mark of its shortcut letter: an operation named
    // "Modifier & Exporter le schéma" would lose its "&" and underline the E.
    a->setText(QString(ALegende).replace(QLatin1Char('&'), QStringLiteral("&&")));
    a->setToolTip(TexteInfoBulle(ALegende));
    a->setEnabled(m_show && AActif);
}

void TMDI::ShowItems(bool AShow)
{
    m_show = AShow;
    TFenetreDocument* actif = FenetreActive();
    std::function<bool(TMode)> outilPresent;
    if (actif)
        outilPresent = [actif](TMode m) { return actif->Machine().Outil(m) != nullptr; };
    for (const TCommande& c : TableCommandes())
        if (QAction* a = Action(QString::fromUtf8(c.Nom)))
            a->setEnabled(CommandeActive(c, AShow, outilPresent));
    m_menuZoom->setEnabled(AShow);
    m_menuAccro->setEnabled(AShow);
    m_menuFolios->setEnabled(AShow);
    for (QToolButton* b : m_sb)
        b->setEnabled(AShow);
    m_unite->setEnabled(AShow);
    if (actif) {
        ActiverSauver(actif->Doc().SauverActif);
        actif->Doc().ActualiserMenuEditionAnnuler();
    }
    InitMenuFichier();
    InitDernierDossier();
}

void TMDI::CliquerBouton(int ATag)
{
    if (QAction* a = Action(gSBClick, ATag); a && a->isEnabled()) {
        if (a->isCheckable())
            a->setChecked(true);
        Executer(*CommandeSelonTag(gSBClick, ATag), true);
    }
}

bool TMDI::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    // Once the frame is first painted, the dialogs kept for the whole session
    // are made: the window shows without waiting for them.
    if (AObjet == m_zone->viewport() && AEvent->type() == QEvent::Paint && !m_formesPermanentes && m_reglages)
        QTimer::singleShot(0, this, [this] { CreerFormesPermanentes(); });
    // The bars show their hints only when the option asks for them.
    if (AEvent->type() == QEvent::ToolTip && qobject_cast<QToolBar*>(AObjet->parent())) {
        if (!OptionCAO.Hint)
            return true;
        // A quick-symbol button shows the symbol it places.
        const auto* b = qobject_cast<QToolButton*>(AObjet);
        const TCommande* c = b && b->defaultAction() ? CommandeSelonNom(b->defaultAction()->objectName()) : nullptr;
        if (c && c->Gestionnaire == gSBClick
            && HintBarre->Activer(c->Tag, QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
            return true;
    }
    if (AEvent->type() == QEvent::MouseButtonPress)
        for (QLabel* l : {Pan0, Pan1, Pan2, Pan3})
            if (AObjet == l) {
                const auto* e = static_cast<QMouseEvent*>(AEvent);
                CliquerPanneau(l, e->button(), e->modifiers(), e->globalPosition().toPoint());
                return true;
            }
    if (AObjet == m_zone->viewport() && AEvent->type() == QEvent::MouseButtonPress) {
        const auto* e = static_cast<QMouseEvent*>(AEvent);
        // Those on the start page's lines are taken by the page. A press a
        // document window did not take comes here too, on its way up: it
        // is not one on the empty frame.
        QWidget* dessous = m_zone->viewport()->childAt(e->position().toPoint());
        const bool cadreVide = !dessous || dessous == m_accueil || m_accueil->isAncestorOf(dessous);
        if (e->modifiers() == Qt::NoModifier && cadreVide)
            CliquerCadreVide(e->button());
    }
    return QMainWindow::eventFilter(AObjet, AEvent);
}

// --- Window list --------------------------------------------------------------------

void TMDI::AjouterFenetre(QWidget* AChild, const QString&)
{
    if (auto* c = dynamic_cast<TFenetreDocument*>(AChild); c && !m_fenetres.contains(c))
        m_fenetres << c;
}

void TMDI::ActualiserListeFenetre(QWidget* AChild, const QString& ANom)
{
    auto* c = dynamic_cast<TFenetreDocument*>(AChild);
    if (QMdiSubWindow* w = m_cadres.value(c))
        w->setWindowTitle(ANom);
    // Saved under a new name: the lock follows the file.
    if (c)
        m_verrousDocuments.Tenir(c, ANom);
}

bool TMDI::RefuserEcraserDocumentOuvert(QWidget* AChild, const QString& ANom)
{
    // The lock path names a file whatever path leads to it.
    const QString verrou = m_verrousDocuments.CheminVerrou(ANom);
    auto* c = dynamic_cast<TFenetreDocument*>(AChild);
    if (c && m_verrousDocuments.CheminVerrou(c->Doc().Sch->FileName) == verrou)
        return false;
    // The window that shows it would later save its own copy over this one.
    for (TFenetreDocument* f : Fenetres())
        if (f != c && !f->Doc().NewFile && m_verrousDocuments.CheminVerrou(f->Doc().Sch->FileName) == verrou)
            return FichierDejaOuvert({ANom}, ANom, Qt::CaseSensitive);
    return m_verrousDocuments.OuvertAilleurs(ANom) && FichierOuvertAilleurs(ANom);
}

void TMDI::RetirerFenetre(QWidget* AChild)
{
    // Called from the window's destructor, whose own part is still whole.
    auto* c = dynamic_cast<TFenetreDocument*>(AChild);
    if (!c)
        return;
    OublierDocumentPalettes(c->Doc().Sch.get());
    m_verrousDocuments.Lacher(c);
    m_fenetres.removeAll(c);
    m_cadres.remove(c);
    if (m_fenetres.isEmpty()) {
        m_schemaListe = nullptr;
        m_menuFolios->clear();
        InitBarreEtat();
        ActualiserAnnuler(false, QStringLiteral("Annuler la dernière action"));
        ShowItems(false);
    }
}

void TMDI::InitMenuFenetre()
{
    for (QAction* a : m_menuFenetre->actions())
        if (a->property("fenetre").isValid())
            m_menuFenetre->removeAction(a), a->deleteLater();
    const QList<QMdiSubWindow*> l = m_zone->subWindowList();
    if (!l.isEmpty())
        m_menuFenetre->addSeparator()->setProperty("fenetre", true);
    // A window's title is its document's path: a long one would stretch the
    // menu across the screen. It is shortened in its middle past a third of
    // the screen, and its whole path shows in the status bar (and the tip).
    const QScreen* ecran = m_menuFenetre->screen();
    const int place = std::max(200, (ecran ? ecran->availableGeometry().width() : 1024) / 3);
    const QFontMetrics mesure(m_menuFenetre->font());
    for (QMdiSubWindow* w : l) {
        const QString titre = TexteMontre(w->windowTitle());
        QAction* a = m_menuFenetre->addAction(TexteEntreeMenu(mesure.elidedText(titre, Qt::ElideMiddle, place)));
        a->setToolTip(TexteInfoBulle(titre));
        a->setStatusTip(titre);
        a->setProperty("fenetre", true);
        a->setCheckable(true);
        a->setChecked(w == m_zone->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, w] { m_zone->setActiveSubWindow(w); });
    }
}

void TMDI::ActiverFenetre(QMdiSubWindow* AFenetre)
{
    if (!AFenetre)
        return;
    for (TFenetreDocument* c : m_fenetres)
        if (m_cadres.value(c) == AFenetre) {
            ShowItems(true);
            c->InitMDIState();
            return;
        }
}

QCursor TMDI::Curseur(int AIndex)
{
    // The cursors are drawn when a tool first asks for one, not at start:
    // no cursor of ours shows before a document window does.
    if (!m_curseursLus) {
        m_curseursLus = true;
        LireCurseurs();
    }
    const auto it = m_curseurs.constFind(AIndex);
    return it != m_curseurs.constEnd() ? *it : THoteMDI::Curseur(AIndex);
}

void TMDI::LireCurseurs()
{
    // The cursor table: each picture of the resources at the index of its name.
    const QDir curseurs(QStringLiteral(":/curseurs"));
    for (const QString& f : curseurs.entryList(QDir::Files)) {
        const int index = IndexCurseur(QFileInfo(f).completeBaseName());
        QSvgRenderer rendu(curseurs.filePath(f));
        if (index < 0 || !rendu.isValid())
            continue;
        QPixmap image(32, 32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        rendu.render(&p);
        p.end();
        m_curseurs.insert(index, QCursor(image, 15, 15));
    }
}

void TMDI::CreerFormesPermanentes()
{
    if (!m_reglages || m_formesPermanentes)
        return;
    m_formesPermanentes = true;
    // Before any report: a report written by a dialog shows in it.
    if (!m_journal)
        m_journal = std::make_unique<THTMLJournal>(HTMLJournal(), this, FichierDialoguesJournal);
    m_dlg120 = std::make_unique<TDlg120>(this);
    m_dlg120->MontrerJournal = [this] { AfficherJournal(); };
    Dlg120 = m_dlg120.get();
    m_dlg100 = std::make_unique<TDlg100>(this);
    m_dlg100->FenetreActive = [this] { return FenetreActive(); };
    Dlg100 = m_dlg100.get();
    m_dlg135 = std::make_unique<TDlg135>(this);
    m_dlg135->FenetreActive = [this] { return FenetreActive(); };
    Dlg135 = m_dlg135.get();
}

void TMDI::MontrerFenetre(QWidget* AFenetre)
{
    for (QMdiSubWindow* w : m_zone->subWindowList())
        if (w->widget() == AFenetre) {
            if (w->isMinimized())
                w->showNormal();
            m_zone->setActiveSubWindow(w);
            return;
        }
}

bool TMDI::AfficherOptions(int APage)
{
    return MenuOption(APage) == QDialog::Accepted;
}
