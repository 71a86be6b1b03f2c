// Every command of the main window and of the document window, run once each
// from a fresh window, with a small document open and with none: through the
// menus and their sub-menus, the bars' buttons, the status bar, the palettes
// and the pop-up menus. A command must neither crash nor hang, must not say
// that its feature is missing, and, when enabled, must do something the user
// can see: a dialog, a message, a menu, or a change of the window's state.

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
#include <QContextMenuEvent>
#include <QClipboard>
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

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Commands that rightly change nothing in the state the walk gives them.
// The key is the last part of the entry's name, or the whole name.
const std::map<QString, QString> SansEffetAttendu = {
    {QStringLiteral("dxBB200"), QStringLiteral("\"Rafraîchir l'écran\" peint seulement la feuille à nouveau")},
    {QStringLiteral("dxBB203"), QStringLiteral("le document s'ouvre en vue du schéma entier")},
    {QStringLiteral("Etat > Pan3 clic gauche"), QStringLiteral("la vue du schéma entier, déjà celle du document ouvert")},
    {QStringLiteral("2 mm"), QStringLiteral("le pas d'accrochage de la fenêtre")},
    {QStringLiteral("Mm"), QStringLiteral("l'unité des règles de la fenêtre")},
    {QStringLiteral("Menu Feuille > Feuilles visibles > 2 - Logique"), QStringLiteral("la feuille active du document")},
    {QStringLiteral("ComEffacerVRE"), QStringLiteral("le document n'a pas d'erreurs de vérification")},
    {QStringLiteral("fenêtre complet.qv5"), QStringLiteral("la fenêtre active")},
    {QStringLiteral("dxBB93"), QStringLiteral("rien n'est en surbrillance")},
    {QStringLiteral("MF4300"), QStringLiteral("la fenêtre réduite est déjà rangée en bas de la zone")},
    {QStringLiteral("Changer le zoom de toutes les feuilles"),
     QStringLiteral("chaque feuille a déjà le zoom de la fenêtre (les zooms des feuilles sont dans l'état comparé)")},
    {QStringLiteral("Sélectionner la feuille active"), QStringLiteral("la palette suit déjà la feuille active")},
    {QStringLiteral("Trier par ordre alphabétique"), QStringLiteral("le tri de la palette au départ")},
};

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

// Texts that tell the user a feature is missing.
const char* const TextesFonctionManquante[] = {
    "pas encore", "n'est pas disponible", "non disponible", "pas implémenté", "pas implemente",
    "non implémenté", "pas disponible dans cette version",
};

// Aborts the program when a command does not give control back: a modal loop
// left open is closed by the watcher below, so only a real hang lasts.
class Veilleur {
public:
    Veilleur() : m_fil([this] { Boucle(); }) {}
    ~Veilleur()
    {
        {
            const std::lock_guard verrou(m_mutex);
            m_fin = true;
        }
        m_cv.notify_all();
        m_fil.join();
    }
    void Armer(const QString& ACommande)
    {
        {
            const std::lock_guard verrou(m_mutex);
            m_commande = ACommande.toStdString();
            m_echeance = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            m_arme = true;
        }
        m_cv.notify_all();
    }
    void Desarmer()
    {
        const std::lock_guard verrou(m_mutex);
        m_arme = false;
    }

private:
    void Boucle()
    {
        std::unique_lock verrou(m_mutex);
        while (!m_fin) {
            if (!m_arme) {
                m_cv.wait(verrou);
                continue;
            }
            m_cv.wait_until(verrou, m_echeance);
            if (m_arme && !m_fin && std::chrono::steady_clock::now() >= m_echeance) {
                std::fprintf(stderr, "La commande « %s » ne rend pas la main.\n", m_commande.c_str());
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::string m_commande;
    std::chrono::steady_clock::time_point m_echeance;
    bool m_arme = false;
    bool m_fin = false;
    std::thread m_fil;
};

// A window the command showed: a modal dialog or message box, or a pop-up menu.
struct FenetreVue {
    QString genre;
    QStringList textes;
};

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

// Closes each modal window and pop-up menu as it comes, the innermost first,
// after noting its class and its texts; a dialog is cancelled, never accepted,
// so nothing is printed, sent or written by the dialog itself.
class Gardien {
public:
    Gardien()
    {
        m_minuterie.setInterval(5);
        QObject::connect(&m_minuterie, &QTimer::timeout, [this] { Veiller(); });
        m_minuterie.start();
    }
    QList<FenetreVue> vues;

    void Veiller()
    {
        if (QWidget* p = QApplication::activePopupWidget()) {
            vues << FenetreVue{QString::fromLatin1(p->metaObject()->className()), TextesFenetre(p)};
            p->close();
            return;
        }
        QWidget* m = QApplication::activeModalWidget();
        if (!m)
            return;
        vues << FenetreVue{QString::fromLatin1(m->metaObject()->className()), TextesFenetre(m)};
        if (auto* d = qobject_cast<QDialog*>(m))
            d->reject();
        else
            m->close();
    }

private:
    QTimer m_minuterie;
};

// Records the programs and addresses a command would have handed to the
// desktop; none is started.
class LanceurEnregistreur final : public QObject, public Lanceur {
    Q_OBJECT
public:
    LanceurEnregistreur()
    {
        InstallerLanceur(this);
        // Code that opens an address without the launcher is caught too.
        for (const char* s : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(s), this, "Ouvrir");
    }
    ~LanceurEnregistreur() override
    {
        for (const char* s : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
        InstallerLanceur(nullptr);
    }
    bool DemarrerProgramme(const QString& p, const QStringList& a, const QString&) override
    {
        demandes << p + QLatin1Char(' ') + a.join(QLatin1Char(' '));
        return true;
    }
    bool OuvrirAvecLeBureau(const QUrl& u) override
    {
        demandes << u.toString();
        return true;
    }
    QStringList demandes;

public slots:
    void Ouvrir(const QUrl& u) { demandes << u.toString(); }
};

QString Empreinte(const QByteArray& octets)
{
    return QString::fromLatin1(QCryptographicHash::hash(octets, QCryptographicHash::Md5).toHex());
}

// One entry of the walk: how the user reaches the command, whether it can be
// used, and the gesture that runs it. An entry is found again by its name in
// each fresh window.
struct Entree {
    QString nom;
    bool active = true;
    // Run before the state is taken (a palette shown, for instance).
    std::function<void()> preparer;
    std::function<void()> declencher;
};

bool DansUnDialogue(const QObject* AObjet)
{
    for (const QObject* o = AObjet->parent(); o; o = o->parent())
        if (qobject_cast<const QDialog*>(o))
            return true;
    return false;
}

QString SansEsperluette(QString t)
{
    return t.remove(QLatin1Char('&'));
}

QString NomAction(const QAction* a)
{
    // The Window menu's lines name the open windows by their file.
    if (a->property("fenetre").isValid())
        return QStringLiteral("fenêtre ") + QFileInfo(a->text()).fileName();
    return a->objectName().isEmpty() ? SansEsperluette(a->text()) : a->objectName();
}

class ParcoursCommandes : public ::testing::Test {
protected:
    TempDir dir;
    Veilleur veilleur;
    std::unique_ptr<Gardien> gardien;
    std::unique_ptr<LanceurEnregistreur> lanceur;
    std::unique_ptr<TMDI> mdi;
    QString document;

    void SetUp() override
    {
        m_env.Fixer("HOME", dir.Chemin(QStringLiteral("home")).toUtf8());
        m_env.Fixer("XDG_CONFIG_HOME", dir.Chemin(QStringLiteral("home/.config")).toUtf8());
        m_env.Fixer("XDG_DATA_HOME", dir.Chemin(QStringLiteral("home/.local/share")).toUtf8());
        m_env.Fixer("XDG_CACHE_HOME", dir.Chemin(QStringLiteral("home/.cache")).toUtf8());
        m_env.Fixer("XDG_CONFIG_DIRS", dir.Chemin(QStringLiteral("xdg")).toUtf8());
        for (const char* d : {"home/.config", "home/.local/share", "home/.cache", "home/Documents", "xdg", "journal"})
            QDir().mkpath(dir.Chemin(QString::fromLatin1(d)));
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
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
        m_fichiers = LireFichiers(true);
    }
    void TearDown() override
    {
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

    // The files of the test's folder, by path: their size, time and digest,
    // read again only when the first two change.
    struct Fichier {
        qint64 taille = -1;
        QDateTime date;
        QString empreinte;
        QByteArray octets;
    };
    std::map<QString, Fichier> LireFichiers(bool AOctets = false)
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
    void RetablirFichiers()
    {
        for (const auto& [f, lu] : LireFichiers())
            if (!m_fichiers.count(f))
                QFile::remove(f);
        const std::map<QString, Fichier> maintenant = LireFichiers();
        for (const auto& [f, lu] : m_fichiers) {
            const auto it = maintenant.find(f);
            if (it == maintenant.end() || it->second.empreinte != lu.empreinte)
                EcrireOctets(f, lu.octets);
        }
    }

    void Demarrer(bool AAvecDocument)
    {
        CollerBlocActif = false;
        QApplication::clipboard()->clear();
        lanceur->demandes.clear();
        mdi = std::make_unique<TMDI>(true);
        mdi->resize(1600, 1000);
        mdi->show();
        if (AAvecDocument)
            mdi->OuvrirFichiers({document});
        Attendre();
    }
    void Arreter()
    {
        if (!mdi)
            return;
        for (TChild* c : Enfants(mdi->Fenetres()))
            c->Doc().Dirty = false;
        mdi.reset();
        Attendre();
    }
    static void Attendre()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // What the user could see of the program, one line per item.
    QStringList Etat() const
    {
        QStringList e;
        e << QStringLiteral("fenêtre %1 %2 %3").arg(mdi->isVisible()).arg(mdi->isMinimized()).arg(mdi->windowTitle());
        QStringList autres;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != mdi.get() && w->isVisible() && !qobject_cast<QMenu*>(w))
                autres << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->windowTitle();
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
        for (const auto& [f, lu] : const_cast<ParcoursCommandes*>(this)->LireFichiers())
            if (!f.startsWith(dir.Chemin(QStringLiteral("journal"))))
                e << QStringLiteral("fichier ") + f + QLatin1Char(' ') + lu.empreinte;
        return e;
    }

    // Every way the window offers to run a command, in the state it is in now.
    QList<Entree> Entrees()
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
            emit AMenu->aboutToShow();
            for (QAction* a : AMenu->actions()) {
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
        for (QLabel* l : {m->Pan0, m->Pan1, m->Pan2, m->Pan3})
            for (const auto& [bouton, nom] : {std::pair{Qt::LeftButton, "gauche"}, std::pair{Qt::RightButton, "droit"}})
                r << Entree{QStringLiteral("Etat > %1 clic %2").arg(l->objectName(), QString::fromLatin1(nom)), avecFenetre,
                            {}, [l, b = bouton] { QTest::mousePress(l, b, {}, QPoint(5, 5)); }};

        // The palettes, shown first.
        const auto montrer = [m] {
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
            QWidget* surface = c->SB->viewport();
            r << Entree{QStringLiteral("Document > clic droit sans outil"), true, {}, [surface] {
                            QTest::mousePress(surface, Qt::RightButton, {}, surface->rect().center());
                            QTest::mouseRelease(surface, Qt::RightButton, {}, surface->rect().center());
                        }};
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

    struct Resultat {
        QString entree;
        QString faute;
    };

    // The state to compare with the first one: the journal is the program's
    // own, it stays as the commands left it.
    QStringList EtatFenetre() const
    {
        QStringList e = Etat();
        e.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("journal ")); });
        return e;
    }

    // The window as it was started: what a command left open or changed is
    // put back, and a window that cannot be put back is made again.
    void Retablir(bool AAvecDocument)
    {
        if (mdi && mdi->isVisible() && EtatFenetre() == m_etatDepart)
            return;
        if (mdi && mdi->isVisible()) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != mdi.get() && w->isVisible())
                    w->hide();
            for (TChild* c : Enfants(mdi->Fenetres()))
                c->Doc().Dirty = false;
            mdi->Zone()->closeAllSubWindows();
            Attendre();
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
            if (EtatFenetre() == m_etatDepart)
                return;
        }
        ++m_fenetresNeuves;
        Arreter();
        RetablirFichiers();
        Demarrer(AAvecDocument);
        EXPECT_EQ(EtatFenetre(), m_etatDepart) << "une fenêtre neuve diffère de la première";
    }

    // Runs each enabled entry from the window as it was started; the faults,
    // one per entry.
    QList<Resultat> Parcourir(bool AAvecDocument, int& ALancees)
    {
        QList<Resultat> fautes;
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
        ALancees = 0;
        for (const QString& nom : noms) {
            Retablir(AAvecDocument);
            Entree entree;
            for (const Entree& e : Entrees())
                if (e.nom == nom)
                    entree = e;
            if (entree.nom.isEmpty() || !entree.active) {
                fautes << Resultat{nom, QStringLiteral("introuvable ou inactive dans la fenêtre rétablie")};
                continue;
            }
            if (entree.preparer)
                entree.preparer();
            if (const auto p = Preparations.find(entree.nom.section(QStringLiteral(" > "), -1)); p != Preparations.end())
                p->second(*mdi);
            Attendre();
            const QStringList avant = Etat();
            const QString messageAvant = mdi->Pan3->text();
            gardien->vues.clear();
            veilleur.Armer(nom);
            entree.declencher();
            Attendre();
            // A pop-up menu does not hold the caller: it is taken here.
            gardien->Veiller();
            veilleur.Desarmer();
            ++ALancees;
            const QList<FenetreVue> vues = gardien->vues;
            const QStringList apres = Etat();
            const QString message = mdi->Pan3->text();
            QStringList manquantes;
            for (const FenetreVue& v : vues)
                for (const QString& t : v.textes + QStringList{message})
                    for (const char* m : TextesFonctionManquante)
                        if (t.contains(QString::fromUtf8(m), Qt::CaseInsensitive))
                            manquantes << v.genre + QStringLiteral(": ") + t;
            const bool messageNouveau = !message.isEmpty() && message != messageAvant;
            if (!manquantes.isEmpty())
                fautes << Resultat{nom, QStringLiteral("annonce une fonction absente: ")
                                            + manquantes.join(QStringLiteral(" / "))};
            else if (vues.isEmpty() && !messageNouveau && avant == apres)
                fautes << Resultat{nom, QStringLiteral("active mais sans effet visible")};
        }
        Arreter();
        return fautes;
    }

    // Faults less the commands that rightly change nothing; returns the report of what is wrong.
    static QStringList Juger(const QList<Resultat>& AFautes, const QString& AEtat)
    {
        QStringList rapport;
        for (const Resultat& f : AFautes) {
            const QString cle = f.entree.section(QStringLiteral(" > "), -1);
            if (f.faute.startsWith(QStringLiteral("active mais"))
                && (SansEffetAttendu.count(cle) || SansEffetAttendu.count(f.entree)))
                continue;
            rapport << AEtat + QStringLiteral(" | ") + f.entree + QStringLiteral(": ") + f.faute;
        }
        return rapport;
    }

private:
    Environnement m_env;
    TOption m_options;
    TOptionDossier m_dossiers;
    QString m_journal;
    MessageSink* m_sink = nullptr;
    std::map<QString, Fichier> m_fichiers;
    std::map<QString, Fichier> m_cache;
    QStringList m_etatDepart;
    QByteArray m_barres;
    TModeleBarres m_modeleBarres;
    TOption m_optionsDepart;
    int m_triDepart = 0;
    bool m_folioActifDepart = false;
    int m_fenetresNeuves = 0;
};

TEST_F(ParcoursCommandes, EveryEnabledCommandDoesSomethingVisibleAndNeverSaysItIsMissing)
{
    QStringList rapport;
    for (const bool avecDocument : {false, true}) {
        int lancees = 0;
        const QList<Resultat> fautes = Parcourir(avecDocument, lancees);
        const QString etat = avecDocument ? QStringLiteral("avec document") : QStringLiteral("sans document");
        EXPECT_GT(lancees, avecDocument ? 100 : 10) << etat.toStdString();
        rapport << Juger(fautes, etat);
    }
    EXPECT_TRUE(rapport.isEmpty()) << rapport.join(QLatin1Char('\n')).toStdString();
}

} // namespace

#include "parcourscommandes_test.moc"
