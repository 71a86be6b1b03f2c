/*
 * Walks every command reachable in the main window, one at a time, each from the same starting
 * state. SetUp redirects the home, journal, launcher and message boxes, starts the window once so
 * it installs its files, then snapshots every file under the test folder. Commencer records the
 * window's state as text and lists the enabled entries; for each entry, Retablir returns to that
 * state, Preparer sets up what the command needs, and Declencher runs it while Veilleur aborts
 * after 60 seconds and Gardien closes dialogs and pop-ups. Comparing Etat before and after shows
 * what a command changed.
 */
#include "support/parcourscommandes.h"

#include "gui/shell/journalwindow.h"
#include "gui/shell/mdi.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/journal.h"
#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "core/platform/messages.h"
#include "core/platform/process.h"
#include "gui/controls/regle.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/tools/outilbloc.h"
#include "gui/platform/messageboxes.h"
#include "gui/shell/toolfol.h"
#include "gui/shell/toolsym.h"
#include "support/environnement.h"
#include "support/fenetresdocument.h"
#include "support/tempdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDialog>
#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSet>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

namespace {

// What the walk does first for a command that would otherwise find nothing to
// act on in a fresh window.
const std::map<QString, std::function<void(TMDI&)>> Preparations = {
    // "Afficher toutes les palettes": one bar hidden.
    {QStringLiteral("MA1200"), [](TMDI& m) { m.findChild<QToolBar*>(QStringLiteral("Dessin"))->hide(); }},
    // "Réorganiser les icônes": the document window minimised.
    {QStringLiteral("MF4300"),
     [](TMDI& m) {
         for (QMdiSubWindow* w : m.Zone()->subWindowList())
             w->showMinimized();
     }},
    // "Afficher le journal": the journal closed (opening a document may have
    // shown its reading report there).
    {QStringLiteral("MF4050"),
     [](TMDI& m) {
         if (QWidget* j = m.Journal())
             j->hide();
     }},
};

// Tests the ancestors only, not the object itself; true as soon as any parent up the chain is a
// QDialog, which lets Etat leave out the actions that dialogs own.
bool DansUnDialogue(const QObject* AObjet)
{
    for (const QObject* o = AObjet->parent(); o; o = o->parent())
        if (qobject_cast<const QDialog*>(o))
            return true;
    return false;
}

// An action is named by its objectName when it has one, otherwise by its text without '&' marks,
// so "&Ouvrir" gives "Ouvrir". A Window-menu line keeps only the part after the last slash, so a
// text of /a/b/complet.qv5 gives "fenêtre complet.qv5".
QString NomAction(const QAction* a)
{
    // The Window menu's lines name the open windows by their file.
    if (a->property("fenetre").isValid())
        return QStringLiteral("fenêtre ") + QFileInfo(a->text()).fileName();
    return a->objectName().isEmpty() ? SansEsperluette(a->text()) : a->objectName();
}

} // namespace

QString SansEsperluette(QString t)
{
    // Every '&' is removed, so a doubled "&&" that stands for a literal ampersand disappears as
    // well.
    return t.remove(QLatin1Char('&'));
}

// The thread starts at once and sits, unarmed, in the plain wait of Boucle until Armer wakes it.
Veilleur::Veilleur() : m_fil([this] { Boucle(); }) {}

Veilleur::~Veilleur()
{
    {
        // m_fin is set under the lock so that Boucle, which checks it while holding the lock,
        // cannot miss it between its test and its wait.
        const std::lock_guard verrou(m_mutex);
        m_fin = true;
    }
    m_cv.notify_all();
    // Joined before the members go away, since the thread still reads the mutex and the flags.
    m_fil.join();
}

void Veilleur::Armer(const QString& ACommande)
{
    {
        const std::lock_guard verrou(m_mutex);
        m_commande = ACommande.toStdString();
        // Each arming replaces the deadline: a command has 60 seconds counted from its own start.
        m_echeance = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        m_arme = true;
    }
    // Wakes Boucle out of its unarmed wait so it moves to the timed wait on the new deadline.
    m_cv.notify_all();
}

void Veilleur::Desarmer()
{
    const std::lock_guard verrou(m_mutex);
    // No notification: the thread wakes at the old deadline, finds m_arme false and goes back to
    // the plain wait.
    m_arme = false;
}

void Veilleur::Boucle()
{
    // The lock is held throughout, except while a wait has released it.
    std::unique_lock verrou(m_mutex);
    while (!m_fin) {
        if (!m_arme) {
            m_cv.wait(verrou);
            continue;
        }
        // May return early, on a spurious wake or a new Armer, so the deadline is tested again
        // below; a re-arming with a later deadline just loops back to wait on it.
        m_cv.wait_until(verrou, m_echeance);
        if (m_arme && !m_fin && std::chrono::steady_clock::now() >= m_echeance) {
            std::fprintf(stderr, "La commande « %s » ne rend pas la main.\n", m_commande.c_str());
            // Flushed before abort, which ends the process without flushing output streams.
            std::fflush(stderr);
            std::abort();
        }
    }
}

std::mutex m_mutex;
std::condition_variable m_cv;
std::string m_commande;

// Gathers a window's visible strings in a fixed order: title, a message box's text and informative
// text, non-empty labels, every group box title even when empty, non-empty button texts, and a
// menu's action texts, separators included.
QStringList TextesFenetre(QWidget* AFenetre)
{
    QStringList t{AFenetre->windowTitle()};
    if (auto* m = qobject_cast<QMessageBox*>(AFenetre))
        t << m->text() << m->informativeText();
    for (const QLabel* l : AFenetre->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            t << l->text();
    for (const QGroupBox* g : AFenetre->findChildren<QGroupBox*>())
        t << g->title();
    for (const QAbstractButton* b : AFenetre->findChildren<QAbstractButton*>())
        if (!b->text().isEmpty())
            t << b->text();
    if (auto* menu = qobject_cast<QMenu*>(AFenetre))
        for (const QAction* a : menu->actions())
            t << a->text();
    return t;
}

// A modal dialog runs its own event loop, and the 5 ms timer still fires inside it; that is how
// Veiller reaches a dialog and lets the code that opened it return.
Gardien::Gardien()
{
    m_minuterie.setInterval(5);
    QObject::connect(&m_minuterie, &QTimer::timeout, [this] { Veiller(); });
    m_minuterie.start();
}

// A pop-up is recorded and closed first, and the tick ends there; a modal window behind it is
// handled on a later tick.
void Gardien::Veiller()
{
    if (QWidget* p = QApplication::activePopupWidget()) {
        vues << FenetreVue{QString::fromLatin1(p->metaObject()->className()), TextesFenetre(p)};
        p->close();
        return;
    }
    QWidget* m = QApplication::activeModalWidget();
    // The window named by ignoree is left alone and not recorded.
    if (!m || m == ignoree)
        return;
    vues << FenetreVue{QString::fromLatin1(m->metaObject()->className()), TextesFenetre(m)};
    // When examiner returns true the window stays open, and it is recorded again at each following
    // tick for as long as it stays.
    if (examiner && examiner(m))
        return;
    // reject makes exec return Rejected, as if Cancel were pressed.
    if (auto* d = qobject_cast<QDialog*>(m))
        d->reject();
    else
        m->close();
}


// Installed as the program's launcher, so programs and addresses are recorded in demandes instead
// of being started; the destructor undoes both steps in reverse order.
LanceurEnregistreur::LanceurEnregistreur()
{
    InstallerLanceur(this);
    // Code that opens an address without the launcher is caught too.
    for (const char* s : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(s), this, "Ouvrir");
}
LanceurEnregistreur::~LanceurEnregistreur()
{
    for (const char* s : {"http", "https", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
    InstallerLanceur(nullptr);
}

// Records "program arg1 arg2" joined with spaces; the third argument is ignored, and true tells
// the caller the start succeeded.
bool LanceurEnregistreur::DemarrerProgramme(const QString& p, const QStringList& a, const QString&)
{
    demandes << p + QLatin1Char(' ') + a.join(QLatin1Char(' '));
    return true;
}

bool LanceurEnregistreur::OuvrirAvecLeBureau(const QUrl& u)
{
    demandes << u.toString();
    return true;
}

void LanceurEnregistreur::Ouvrir(const QUrl& u)
{
    demandes << u.toString();
}

QString Empreinte(const QByteArray& octets)
{
    // A 32-character hex MD5 of the bytes: the state lines only compare contents, so this short
    // string stands in for them.
    return QString::fromLatin1(QCryptographicHash::hash(octets, QCryptographicHash::Md5).toHex());
}

void ParcoursDesCommandes::SetUp()
{
    // Everything the program writes then lands under the test's own folder, which LireFichiers
    // walks.
    m_env.FixerMaison(dir.Chemin(QString()));
    for (const char* d : {"home/.config", "home/.local/share", "home/.cache", "home/Documents", "xdg", "journal"})
        QDir().mkpath(dir.Chemin(QString::fromLatin1(d)));
    QStandardPaths::setTestModeEnabled(true);
    // Non-native dialogs are QDialog widgets, which is what Gardien looks for and can reject.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    // The program's globals and the journal folder are saved here and put back in TearDown, in
    // reverse order.
    m_options = OptionCAO;
    m_dossiers = DossierCAO;
    m_journal = HTMLJournal().Dossier();
    HTMLJournal().SetDossier(dir.Chemin(QStringLiteral("journal")));
    m_sink = MessageSinkActuel();
    // The program's own message boxes, so that the watcher sees and closes them.
    InstallerBoitesMessage();
    lanceur = std::make_unique<LanceurEnregistreur>();
    gardien = std::make_unique<Gardien>();
    document = dir.Chemin(QStringLiteral("home/Documents/complet.qv5"));
    EcrireOctets(document, LireOctets(CheminDonnees(QStringLiteral("documents/complet.qv5"))));
    // A first start installs the library, the template and the settings:
    // each command then starts from the files as they are now.
    Demarrer(false);
    Arreter();
    Installer();
    // Taken with bytes: the only snapshot that RetablirFichiers writes back from.
    m_fichiers = LireFichiers(true);
}

void ParcoursDesCommandes::TearDown()
{
    // The window is destroyed before the guard and the launcher go, while they can still handle
    // what closing it opens.
    Arreter();
    gardien.reset();
    lanceur.reset();
    InstallerMessageSink(m_sink);
    HTMLJournal().SetDossier(m_journal);
    OptionCAO = m_options;
    DossierCAO = m_dossiers;
    CollerBlocActif = false;
    QApplication::clipboard()->clear();
    QStandardPaths::setTestModeEnabled(false);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
}

// m_cache is keyed by path; a file is read and hashed again only when its size or modification
// time has changed, or when AOctets forces it. The returned copies keep the bytes only when
// AOctets is set, so the snapshot alone holds contents.
std::map<QString, ParcoursDesCommandes::Fichier> ParcoursDesCommandes::LireFichiers(bool AOctets)
{
    std::map<QString, Fichier> r;
    QDirIterator it(dir.Dossier(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QFileInfo info(f);
        Fichier& lu = m_cache[f];
        if (AOctets || lu.taille != info.size() || lu.date != info.lastModified()) {
            lu.taille = info.size();
            lu.date = info.lastModified();
            lu.octets = LireOctets(f);
            lu.empreinte = Empreinte(lu.octets);
        }
        r[f] = lu;
        if (!AOctets)
            r[f].octets.clear();
    }
    return r;
}

void ParcoursDesCommandes::RetablirFichiers()
{
    // Files absent from the snapshot are deleted first; the folders that held them stay, since
    // only files are walked.
    for (const auto& [f, lu] : LireFichiers())
        if (!m_fichiers.count(f))
            QFile::remove(f);
    const std::map<QString, Fichier> maintenant = LireFichiers();
    for (const auto& [f, lu] : m_fichiers) {
        const auto it = maintenant.find(f);
        // A file that is missing, or whose hash differs, gets its snapshot bytes written back.
        if (it == maintenant.end() || it->second.empreinte != lu.empreinte)
            EcrireOctets(f, lu.octets);
    }
}

void ParcoursDesCommandes::Demarrer(bool AAvecDocument)
{
    // The paste flag, clipboard and recorded requests are cleared, so every start shows the same
    // state lines.
    CollerBlocActif = false;
    QApplication::clipboard()->clear();
    lanceur->demandes.clear();
    mdi = std::make_unique<TMDI>(true);
    // A fixed size keeps the frame geometry in Etat comparable from one start to the next.
    mdi->resize(1600, 1000);
    mdi->show();
    if (AAvecDocument)
        mdi->OuvrirFichiers({document});
    Attendre();
}

void ParcoursDesCommandes::Arreter()
{
    if (!mdi)
        return;
    // Clearing Dirty lets the windows close without asking whether to save.
    for (TChild* c : Enfants(mdi->Fenetres()))
        c->Doc().Dirty = false;
    mdi.reset();
    Attendre();
}

// Three passes, each also delivering deferred deletions, so events posted while handling earlier
// ones and objects queued with deleteLater are handled before state is read.
void ParcoursDesCommandes::Attendre()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Builds one line for each thing a command may change: windows, frames, documents, views, actions,
// bars, palettes, symbol sort, clipboard, journal, launcher requests and files. Two equal lists
// mean nothing visible changed.
QStringList ParcoursDesCommandes::Etat() const
{
    QStringList e;
    e << QStringLiteral("fenêtre %1 %2 %3").arg(mdi->isVisible()).arg(mdi->isMinimized()).arg(mdi->windowTitle());
    QStringList autres;
    // Menus are left out, since pop-ups are closed by Gardien and compared through its records
    // instead.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != mdi.get() && w->isVisible() && !qobject_cast<QMenu*>(w))
            autres << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->windowTitle();
    // Sorted, so the order in which windows were created does not matter.
    autres.sort();
    e << autres;
    const QList<QMdiSubWindow*> cadres = mdi->Zone()->subWindowList();
    for (QMdiSubWindow* w : cadres) {
        const QRect g = w->geometry();
        e << QStringLiteral("cadre %1 %2 %3 %4,%5,%6,%7 %8")
                 .arg(w->windowTitle())
                 .arg(w->isMinimized())
                 .arg(w->isMaximized())
                 .arg(g.x())
                 .arg(g.y())
                 .arg(g.width())
                 .arg(g.height())
                 .arg(w == mdi->Zone()->activeSubWindow());
    }
    for (TChild* c : Enfants(mdi->Fenetres())) {
        QStringList lignes;
        c->Doc().Sch->EcrireLignes(lignes);
        // The document is represented by a hash of its written lines, which keeps the line short
        // while still catching any edit.
        e << QStringLiteral("document %1 %2 %3 feuille %4").arg(c->Doc().Dirty).arg(c->Doc().NewFile).arg(
                 Empreinte(lignes.join(QLatin1Char('\n')).toUtf8()))
                 .arg(c->Doc().Sch->Dive.FActif);
        e << QStringLiteral("outil %1 curseur %2").arg(int(c->Mode)).arg(int(c->SB->viewport()->cursor().shape()));
        for (int i = 0; i < c->Doc().Sch->ListFo.Count(); ++i)
            e << QStringLiteral("feuille %1 zoom %2").arg(i).arg(c->Doc().Sch->ListFo.Folio(i)->Vue.Act.Zoom);
        e << QStringLiteral("vue %1 %2 %3 %4 %5").arg(c->Zoom).arg(c->PositionH).arg(c->PositionV).arg(c->Accro).arg(
            int(c->Unité));
        e << QStringLiteral("règles %1 croix %2 constats %3 surbrillance %4")
                 .arg(c->RH->isVisible())
                 .arg(c->Croix.Visible)
                 .arg(c->Doc().ListVRE.size())
                 .arg(c->Doc().Brille.LSym.Count() + c->Doc().Brille.LFil.Count() + c->Doc().Brille.LJon.Count()
                      + c->Doc().Brille.LLab.Count() + c->Doc().Brille.LEnt.Count());
    }
    // The commands' own states; the window list of the Window menu is made
    // again each time the menu opens, and dialogs keep actions of their own.
    for (const QAction* a : mdi->findChildren<QAction*>())
        if (!a->isSeparator() && !a->property("fenetre").isValid() && !DansUnDialogue(a))
            e << QStringLiteral("action %1 %2 %3").arg(NomAction(a)).arg(a->isChecked()).arg(a->text());
    e << QStringLiteral("annuler ") + mdi->Action(gChildMenu, 70)->text();
    for (const QToolBar* b : mdi->findChildren<QToolBar*>())
        e << QStringLiteral("barre %1 %2").arg(b->objectName()).arg(b->isHidden());
    for (const QDockWidget* d : mdi->findChildren<QDockWidget*>()) {
        e << QStringLiteral("palette %1 %2 %3").arg(d->objectName()).arg(d->isHidden()).arg(d->isFloating());
        for (const QListWidget* l : d->findChildren<QListWidget*>()) {
            QStringList lignes;
            for (int i = 0; i < l->count(); ++i)
                lignes << l->item(i)->text();
            e << QStringLiteral("liste %1 %2").arg(l->currentRow()).arg(lignes.join(QLatin1Char('|')));
        }
        for (const QAbstractButton* b : d->findChildren<QAbstractButton*>())
            e << QStringLiteral("bouton %1 %2").arg(b->text()).arg(b->isChecked());
        for (const QLabel* l : d->findChildren<QLabel*>())
            e << QStringLiteral("texte ") + l->text();
    }
    e << QStringLiteral("tri des symboles %1 %2").arg(mdi->ToolSym->Modele().CodeDeTri).arg(
             mdi->ToolSym->Modele().ShowFolioActif);
    if (const QMimeData* m = QApplication::clipboard()->mimeData())
        for (const QString& f : m->formats())
            e << QStringLiteral("presse-papiers ") + f + QLatin1Char(' ') + Empreinte(m->data(f));
    e << QStringLiteral("journal ") + Empreinte(HTMLJournal().PageComplete().join(QLatin1Char('\n')).toUtf8());
    e << QStringLiteral("bureau ") + lanceur->demandes.join(QLatin1Char('|'));
    // The journal's file follows its text, taken above.
    for (const auto& [f, lu] : const_cast<ParcoursDesCommandes*>(this)->LireFichiers())
        if (!f.startsWith(dir.Chemin(QStringLiteral("journal"))))
            e << QStringLiteral("fichier ") + f + QLatin1Char(' ') + lu.empreinte;
    return e;
}

// Each Entree holds its name by place, whether it is enabled, an optional preparation and its
// trigger. The vues set lists an action reachable from several places only once, under the first
// place visited: bars, then menus, pop-ups and the command table.
QList<Entree> ParcoursDesCommandes::Entrees()
{
    QList<Entree> r;
    QSet<const QAction*> vues;
    TMDI* m = mdi.get();
    const auto action = [&r, &vues](const QString& ALieu, QAction* a) {
        if (a->isSeparator() || !a->isVisible() || vues.contains(a))
            return;
        vues.insert(a);
        r << Entree{ALieu + NomAction(a), a->isEnabled(), {}, [a] { a->trigger(); }};
    };
    // The bars' buttons, clicked; a list button opens its menu.
    for (QToolBar* b : m->findChildren<QToolBar*>()) {
        if (b->isHidden())
            continue;
        for (QAction* a : b->actions()) {
            if (a->isSeparator() || vues.contains(a))
                continue;
            // Only actions that show as a visible tool button are listed here; their trigger is a
            // real click on the button.
            auto* bouton = qobject_cast<QToolButton*>(b->widgetForAction(a));
            if (!bouton || !bouton->isVisible())
                continue;
            vues.insert(a);
            r << Entree{QStringLiteral("Barre ") + b->objectName() + QStringLiteral(" > ") + NomAction(a),
                        bouton->isEnabled(), {}, [bouton] { QTest::mouseClick(bouton, Qt::LeftButton); }};
            if (a->menu())
                for (QAction* s : a->menu()->actions())
                    action(QStringLiteral("Barre ") + b->objectName() + QStringLiteral(" > ") + NomAction(a)
                               + QStringLiteral(" > "),
                           s);
        }
    }
    // The menus and their sub-menus, as they are when opened.
    std::function<void(QMenu*, const QString&)> menu = [&](QMenu* AMenu, const QString& ALieu) {
        // Emitted without showing the menu, so menus that fill themselves on opening, like the
        // Window menu, are listed with their current lines.
        emit AMenu->aboutToShow();
        for (QAction* a : AMenu->actions()) {
            // Sub-menus are followed recursively, each adding its text to the place, as in "Menu
            // Fichier > Exporter > ".
            if (a->menu())
                menu(a->menu(), ALieu + SansEsperluette(a->text()) + QStringLiteral(" > "));
            else
                action(ALieu, a);
        }
    };
    for (QAction* a : m->menuBar()->actions())
        if (a->menu())
            menu(a->menu(), QStringLiteral("Menu ") + SansEsperluette(a->text()) + QStringLiteral(" > "));
    // The pop-up menus of the document window and of the palettes.
    for (QMenu* p : {m->dxBarPopupMenuAction, m->dxBarPopupMenuFeuille, m->dxBarPopupMenuSymb})
        menu(p, QStringLiteral("Surgissant ") + p->objectName() + QStringLiteral(" > "));
    // The commands reached by their key only.
    for (const TCommande& c : TableCommandes())
        if (QAction* a = m->Action(QString::fromUtf8(c.Nom)))
            action(QStringLiteral("Commande "), a);

    const bool avecFenetre = m->FenetreActive() != nullptr;
    // The status bar: its buttons, and its panels clicked with either button.
    for (QToolButton* b : m->statusBar()->findChildren<QToolButton*>())
        r << Entree{QStringLiteral("Etat > ") + (b->objectName().isEmpty() ? b->text() : b->objectName()),
                    b->isEnabled(), {}, [b] { QTest::mouseClick(b, Qt::LeftButton); }};
    // The panels act only on a document window, so they count as enabled only when one is active;
    // each is pressed at (5,5), once with each button.
    for (QLabel* l : {m->Pan0, m->Pan1, m->Pan2, m->Pan3})
        for (const auto& [bouton, nom] : {std::pair{Qt::LeftButton, "gauche"}, std::pair{Qt::RightButton, "droit"}})
            r << Entree{QStringLiteral("Etat > %1 clic %2").arg(l->objectName(), QString::fromLatin1(nom)), avecFenetre,
                        {}, [l, b = bouton] { QTest::mousePress(l, b, {}, QPoint(5, 5)); }};

    // The palettes, shown first.
    const auto montrer = [m] {
        // Both palettes start hidden (Retablir hides them), so entries on them show both before
        // the click.
        m->DockFol->show();
        m->DockSym->show();
        Attendre();
    };
    for (QToolButton* b : m->ToolFol->findChildren<QToolButton*>())
        r << Entree{QStringLiteral("Palette Feuilles > ") + b->toolTip(), avecFenetre && b->isEnabled(), montrer,
                    [b] { QTest::mouseClick(b, Qt::LeftButton); }};
    for (QToolButton* b : m->ToolSym->findChildren<QToolButton*>())
        r << Entree{QStringLiteral("Palette Symboles > ") + b->toolTip(), avecFenetre && b->isEnabled(), montrer,
                    [b] { QTest::mouseClick(b, Qt::LeftButton); }};
    for (QListWidget* l : {m->ToolFol->LBToolFol, m->ToolSym->LBToolSym}) {
        const QString lieu = QStringLiteral("Palette ") + l->toolTip() + QStringLiteral(" > ");
        const auto presser = [l](Qt::MouseButton ABouton, bool ASurLigne) {
            const int dernier = l->count() - 1;
            // On a row, the centre of the last row; otherwise a point 5 pixels in from the
            // viewport's lower left corner.
            const QPoint p = ASurLigne && dernier >= 0 ? l->visualItemRect(l->item(dernier)).center()
                                                       : QPoint(5, l->viewport()->height() - 5);
            QTest::mousePress(l->viewport(), ABouton, {}, p);
            QTest::mouseRelease(l->viewport(), ABouton, {}, p);
        };
        r << Entree{lieu + QStringLiteral("clic gauche sur la dernière ligne"), l->count() > 0, montrer,
                    [presser] { presser(Qt::LeftButton, true); }};
        r << Entree{lieu + QStringLiteral("clic droit sur la dernière ligne"), l->count() > 0, montrer,
                    [presser] { presser(Qt::RightButton, true); }};
        r << Entree{lieu + QStringLiteral("clic droit hors des lignes"), avecFenetre, montrer,
                    [presser] { presser(Qt::RightButton, false); }};
    }

    // The document window: its pop-up menus and the rulers' menu.
    if (TChild* c = Enfant(m->FenetreActive())) {
        // The drawing surface is the scroll box's viewport, which receives the mouse events.
        QWidget* surface = c->SB->viewport();
        r << Entree{QStringLiteral("Document > clic droit sans outil"), true, {}, [surface] {
                        QTest::mousePress(surface, Qt::RightButton, {}, surface->rect().center());
                        QTest::mouseRelease(surface, Qt::RightButton, {}, surface->rect().center());
                    }};
        // The two rulers get separate entries, named by their class.
        for (QWidget* regle : {static_cast<QWidget*>(c->RH), static_cast<QWidget*>(c->RV)})
            r << Entree{QStringLiteral("Document > clic droit sur la règle ") + regle->metaObject()->className(),
                        true, {}, [regle] {
                            const QPoint p(8, 8);
                            QTest::mousePress(regle, Qt::RightButton, {}, p);
                            // The window system follows a right press with
                            // the request for a context menu.
                            QContextMenuEvent menu(QContextMenuEvent::Mouse, p, regle->mapToGlobal(p));
                            QApplication::sendEvent(regle, &menu);
                            QTest::mouseRelease(regle, Qt::RightButton, {}, p);
                        }};
        for (QAction* a : c->PpMenuRegle->actions())
            action(QStringLiteral("Règles > "), a);
    }
    return r;
}

QStringList ParcoursDesCommandes::EtatFenetre() const
{
    QStringList e = Etat();
    // The journal's line is dropped from both the reference and the comparisons, so a change in
    // the journal's text alone never forces a restart.
    e.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("journal ")); });
    return e;
}

void ParcoursDesCommandes::Retablir(bool AAvecDocument)
{
    // No work when nothing has changed since Commencer.
    if (mdi && mdi->isVisible() && EtatFenetre() == m_etatDepart)
        return;
    if (mdi && mdi->isVisible()) {
        // Dialogs and other windows left open by the command are hidden before the documents
        // close.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != mdi.get() && w->isVisible())
                w->hide();
        for (TChild* c : Enfants(mdi->Fenetres()))
            c->Doc().Dirty = false;
        mdi->Zone()->closeAllSubWindows();
        Attendre();
        // The bars, palettes, options and symbol sort are put back from what Commencer saved.
        mdi->restoreState(m_barres);
        mdi->AppliquerBarres(m_modeleBarres);
        mdi->DockFol->setVisible(false);
        mdi->DockSym->setVisible(false);
        OptionCAO = m_optionsDepart;
        mdi->SetBtnPaletteSymbole();
        mdi->ModifierSB312();
        mdi->ToolSym->Modele().CodeDeTri = m_triDepart;
        mdi->ToolSym->Modele().ShowFolioActif = m_folioActifDepart;
        CollerBlocActif = false;
        QApplication::clipboard()->clear();
        lanceur->demandes.clear();
        RetablirFichiers();
        if (AAvecDocument)
            mdi->OuvrirFichiers({document});
        Attendre();
        // The cheap reset is enough when the state now matches; otherwise the window is rebuilt
        // from scratch.
        if (EtatFenetre() == m_etatDepart)
            return;
    }
    Arreter();
    RetablirFichiers();
    Demarrer(AAvecDocument);
    // A fresh window that still differs from the reference fails the test without stopping it.
    EXPECT_EQ(EtatFenetre(), m_etatDepart) << "une fenêtre neuve diffère de la première";
}

// The list is rebuilt at each call, since its triggers hold pointers into the current window; an
// unknown name gives a default Entree with an empty name and no trigger.
Entree ParcoursDesCommandes::Trouver(const QString& ANom)
{
    for (const Entree& e : Entrees())
        if (e.nom == ANom)
            return e;
    return {};
}

// Must run before Retablir, which compares against m_etatDepart and restores from the values saved
// here. Only enabled entries are returned.
QStringList ParcoursDesCommandes::Commencer(bool AAvecDocument)
{
    Arreter();
    RetablirFichiers();
    Demarrer(AAvecDocument);
    m_etatDepart = EtatFenetre();
    m_barres = mdi->saveState();
    m_modeleBarres = mdi->EtatBarres();
    m_optionsDepart = OptionCAO;
    m_triDepart = mdi->ToolSym->Modele().CodeDeTri;
    m_folioActifDepart = mdi->ToolSym->Modele().ShowFolioActif;
    QStringList noms;
    for (const Entree& e : Entrees())
        if (e.active)
            noms << e.nom;
    return noms;
}

void ParcoursDesCommandes::Preparer(const Entree& AEntree)
{
    if (AEntree.preparer)
        AEntree.preparer();
    // The table is keyed by the last part of the name, so an entry ending in " > MA1200" gets the
    // MA1200 preparation.
    if (const auto p = Preparations.find(AEntree.nom.section(QStringLiteral(" > "), -1)); p != Preparations.end())
        p->second(*mdi);
    Attendre();
}

// The watchdog is armed under the entry's name for the whole trigger; Gardien's timer closes any
// modal dialog the trigger opens, so the call comes back. The windows seen during the trigger are
// returned.
QList<FenetreVue> ParcoursDesCommandes::Declencher(const Entree& AEntree)
{
    gardien->vues.clear();
    veilleur.Armer(AEntree.nom);
    AEntree.declencher();
    Attendre();
    // A pop-up menu does not hold the caller: it is taken here.
    gardien->Veiller();
    veilleur.Desarmer();
    return gardien->vues;
}
