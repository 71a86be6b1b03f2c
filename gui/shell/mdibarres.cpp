// The main window's bars and their layout: the bars themselves, their buttons'
// pictures, the layout file that keeps their places and items with the
// palettes', and the customisation of their items.

#include "gui/shell/mdi.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/options.h"
#include "core/platform/messages.h"
#include "core/platform/textfile.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/shell/commandes.h"
#include "gui/shell/dlgpersonnaliser.h"

#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QMenu>
#include <QSettings>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The zoom and snap lists of the bars open at a click on their button, as a
// drop-down list does: Qt's split button would run their empty action instead.
void ListesAuClic(QToolBar& ABarre)
{
    for (QAction* a : ABarre.actions())
        if (a->menu())
            if (auto* b = qobject_cast<QToolButton*>(ABarre.widgetForAction(a)))
                b->setPopupMode(QToolButton::InstantPopup);
}

// The layout file of the user's settings folder is read by its name: what
// lies there must be a regular file (or a link to one), since a FIFO would
// hold the open for good. Anything else is no layout, and is set aside.
bool DispositionOrdinaireOuAbsente(const QString& AFichier, bool ARetirer)
{
    const QByteArray c = QFile::encodeName(AFichier);
    struct stat st {};
    if (::stat(c.constData(), &st) != 0)
        return errno == ENOENT;
    if (S_ISREG(st.st_mode))
        return true;
    struct stat lien {};
    if (ARetirer && ::lstat(c.constData(), &lien) == 0 && !S_ISDIR(lien.st_mode))
        return ::unlink(c.constData()) == 0;
    return false;
}

} // namespace

QMap<QString, QToolBar*> TMDI::CreerBarres()
{
    QMap<QString, QToolBar*> barres;
    for (const char* nom : {"Fichier", "Accrochage", "Ecran", "Bloc", "Action", "Nouveau", "Dessin", "Divers",
                            "Symbole"}) {
        QToolBar* b = addToolBar(QString::fromUtf8(nom));
        b->setObjectName(QString::fromUtf8(nom));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        barres[QString::fromUtf8(nom)] = b;
    }
    addToolBar(Qt::LeftToolBarArea, barres[QStringLiteral("Symbole")]);
    // Two rows at the top: the creation bars under the view and editing
    // ones, so that no button is left to the overflow menu of a bar, even on
    // a window narrower than the screen.
    insertToolBarBreak(barres[QStringLiteral("Nouveau")]);
    return barres;
}

void TMDI::PreparerBoutons(QToolBar& ABarre)
{
    ListesAuClic(ABarre);
    // The buttons show their hints through this window (eventFilter).
    for (QToolButton* bouton : ABarre.findChildren<QToolButton*>())
        bouton->installEventFilter(this);
}

void TMDI::MenuAfficherPalettes()
{
    for (QToolBar* b : findChildren<QToolBar*>())
        b->setVisible(true);
    // A floating bar already shown may lie under another window.
    RamenerFlottants(false);
}

void TMDI::RamenerFlottants(bool AReafficher)
{
    QList<QWidget*> flottants;
    for (QToolBar* b : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->isFloating() && b->isVisible())
            flottants << b;
    for (QDockWidget* d : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (d->isFloating() && d->isVisible())
            flottants << d;
    for (QWidget* w : flottants) {
        if (QWindow* f = w->windowHandle(); f && windowHandle() && f->transientParent() != windowHandle())
            f->setTransientParent(windowHandle());
        // The window manager keeps above a window those it took as that
        // window's own when they came on screen: a bar put on screen before
        // this window was, is put on screen again.
        if (AReafficher) {
            w->hide();
            w->show();
        }
        w->raise();
    }
}

void TMDI::MenuAffichageInitialiser()
{
    if (!FichierBarres.isEmpty() && QFileInfo::exists(FichierBarres)) {
        QFile::remove(FichierBarres);
        SauverPalettes = false;
    }
    if (AfficherMessage(QStringLiteral("Pour initialiser les palettes, \rIl faut relancer le logiciel.\r\rVoulez vous "
                                       "quitter maintenant ?"),
                        mtConfirmation, mbYesNo)
        == mrYes)
        close();
}

void ChargerIconesPerso(const QList<QAction*>& AActions, const QString& APrefixe)
{
    for (QAction* a : AActions) {
        QIcon icone;
        for (const char* taille : {"_16", "_32"}) {
            const QString f = CheminFichierSysteme(APrefixe + a->objectName() + QString::fromLatin1(taille)
                                                   + QStringLiteral(".bmp"));
            if (QFileInfo(f).isFile())
                icone.addPixmap(QPixmap(f));
        }
        if (!icone.isNull())
            a->setIcon(icone);
    }
}

void ListerItemsBarre(const QList<QAction*>& AActions, QStringList& ALignes)
{
    for (const QAction* a : AActions) {
        const TCommande* c = CommandeSelonNom(a->objectName());
        // The bars' lists (zoom, snap, sheets) are no command: their place is
        // noted on them, their hint is their menu's.
        const QString lieu = a->property("Categorie").toString();
        if (!c && lieu.isEmpty())
            continue;
        const QString categorie = c ? CategorieCommande(*c) : CategorieSelonPlace(lieu);
        const QMenu* liste = a->menu<QMenu*>();
        const QString bulle = liste && !liste->toolTip().isEmpty() ? liste->toolTip() : a->toolTip();
        ALignes << categorie + QStringLiteral(": ") + QStringLiteral("Nom")
                       + QStringLiteral(": ") + a->objectName() + QStringLiteral(" / ") + QStringLiteral("Titre")
                       + QStringLiteral(": ") + a->text() + QStringLiteral(" ") + QStringLiteral("( ") + bulle
                       + QStringLiteral(" )");
    }
}

QAction* TMDI::ItemBarre(const QString& ANom) const
{
    if (QAction* a = Action(ANom))
        return a;
    for (const QMenu* m : {m_menuZoom, m_menuAccro})
        if (m && m->menuAction()->objectName() == ANom)
            return m->menuAction();
    return nullptr;
}

void TMDI::LireDisposition(const QString& AFichier)
{
    if (!DispositionOrdinaireOuAbsente(AFichier, false))
        return;
    QSettings barres(AFichier, QSettings::IniFormat);
    restoreState(barres.value(QStringLiteral("Barres/Etat")).toByteArray());
    // The items are laid after the layout, keeping the visibility it gave.
    TModeleBarres items = EtatBarres();
    if (items.Lire(barres, [this](const QString& n) { return ItemBarre(n) != nullptr; }))
        AppliquerBarres(items);
}

void TMDI::EcrireDisposition(const QString& AFichier)
{
    // Written anew in place of what was no layout.
    if (!DispositionOrdinaireOuAbsente(AFichier, true))
        return;
    // QSettings writes by name: it is given a new file beside the layout's,
    // holding what the layout's held, renamed over it once written.
    FichierAtomique sortie(AFichier);
    if (!sortie.Ouvrir())
        return;
    QByteArray ancien;
    if (QFileInfo(AFichier).isFile() && LireOctetsFichierSansLien(AFichier, ancien))
        sortie.Ecrire(ancien.constData(), ancien.size());
    const QString provisoire = sortie.CheminTemporaire();
    if (provisoire.isEmpty())
        return;
    {
        QSettings barres(provisoire, QSettings::IniFormat);
        barres.setValue(QStringLiteral("Barres/Etat"), saveState());
        EtatBarres().Ecrire(barres);
        barres.sync();
        if (barres.status() != QSettings::NoError)
            return;
    }
    sortie.Valider();
}

TModeleBarres TMDI::EtatBarres() const
{
    TModeleBarres m;
    for (const QToolBar* b : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        TBarreOutils t;
        t.Nom = b->objectName();
        // What the user chose, whether the main window is on screen or not:
        // a bar's toggle action follows its show and hide events, which a
        // window not shown yet (or already hidden) has not sent.
        t.Visible = !b->isHidden();
        for (const QAction* a : b->actions())
            if (!a->objectName().isEmpty())
                t.Items << a->objectName();
        m.Barres << t;
    }
    return m;
}

void TMDI::AppliquerBarres(const TModeleBarres& AModele)
{
    for (QToolBar* b : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        const int i = AModele.IndexBarre(b->objectName());
        if (i < 0)
            continue;
        b->clear();
        for (const QString& n : AModele.Barres[i].Items)
            if (QAction* a = ItemBarre(n))
                b->addAction(a);
        b->setVisible(AModele.Barres[i].Visible);
        PreparerBoutons(*b);
    }
}

int TMDI::MenuPersonnaliser()
{
    QList<TItemDisponible> disponibles;
    for (const QAction* a : m_actions) {
        const TCommande* c = CommandeSelonNom(a->objectName());
        disponibles << TItemDisponible{a->objectName(), QString(a->text()).remove(QLatin1Char('&')),
                                       c ? QString(QString::fromUtf8(c->Place)).remove(QLatin1Char('&')) : QString()};
    }
    disponibles << TItemDisponible{m_menuZoom->menuAction()->objectName(), m_menuZoom->title(), QStringLiteral("Ecran")}
                << TItemDisponible{m_menuAccro->menuAction()->objectName(), m_menuAccro->title(),
                                   QStringLiteral("Accrochage")};
    TDlgPersonnaliser dlg(EtatBarres(), disponibles, this);
    const int resultat = ExecuterDialogue(dlg);
    if (resultat == QDialog::Accepted)
        AppliquerBarres(dlg.Modele());
    return resultat;
}

void TMDI::EnregistrerDisposition()
{
    m_dispositionEnregistree = true;
    if (!m_reglages)
        return;
    SauverPalettesEtat();
    if (SauverPalettes && !FichierBarres.isEmpty())
        EcrireDisposition(FichierBarres);
}

void TMDI::showEvent(QShowEvent* AEvent)
{
    QMainWindow::showEvent(AEvent);
    // Shown again: what the user does from now on is recorded at the next close.
    m_dispositionEnregistree = false;
    if (m_montree)
        return;
    m_montree = true;
    if (OptionCAO.IconeLang_FR)
        ChargerIconesPerso(m_actions, DossierParentExe() + QStringLiteral("lang_FR\\") + QStringLiteral("qv_"));
    // The layout put the floating bars and palettes on screen before this
    // window: once it is there too, they come again, over it.
    QTimer::singleShot(0, this, [this] { RamenerFlottants(true); });
}
