/*
 * Shared plumbing for the palettes. A callback supplies the active document window, and FenetreDe
 * accepts that window only when it shows the palette's document. The list and panel builders send
 * their events to the subclass's eventFilter, which relies on SuivreLigne for mouse moves and
 * TransmettreTouche for keys. A floating palette loads its saved placement once, at its first
 * show.
 */
#include "gui/shell/palette.h"

#include "gui/controls/dialogstate.h"
#include "gui/docwindow/documentedite.h"
#include "gui/docwindow/fenetredocument.h"
#include "gui/platform/textesimple.h"

#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolTip>

#include <utility>

TPalette::TPalette(std::function<TFenetreDocument*()> AFenetreActive, QWidget* AParent)
    : QWidget(AParent), m_fenetreActive(std::move(AFenetreActive))
{
}

void TPalette::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    if (!FirstShow)
        return;
    // FirstShow is cleared only here, so a later hide and show never moves the palette back to its
    // saved place.
    FirstShow = false;
    // A palette floating on its own keeps its place in the dialog-state file;
    // a docked one goes with the main window's layout.
    auto* dock = qobject_cast<QDockWidget*>(parentWidget());
    // The parent is a QDockWidget only when the palette sits in a dock; a docked palette, or one
    // with no file named, loads nothing.
    if (dock && dock->isFloating() && !FichierDialogues.isEmpty())
        ChargerPlacementFormFichier(dock, FichierDialogues);
}

TFenetreDocument* TPalette::FenetreDe(const TSchema* ASch) const
{
    TFenetreDocument* c = m_fenetreActive ? m_fenetreActive() : nullptr;
    // A null ASch, no active window, or a window showing another document yields none, so a
    // palette filled from an older document does not act on the current window.
    return c && ASch && c->Doc().Sch.get() == ASch ? c : nullptr;
}

QListWidget* TPalette::CreerListe(const QString& ANom, const QString& AHint)
{
    auto* liste = new QListWidget(this);
    liste->setObjectName(ANom);
    liste->setToolTip(TexteInfoBulle(AHint));
    liste->setFont(QFont(QStringLiteral("Arial")));
    liste->setMouseTracking(true);
    liste->installEventFilter(this);
    // Mouse presses and moves arrive at the viewport, keys at the list itself, so both need the
    // filter.
    liste->viewport()->installEventFilter(this);
    return liste;
}

QLabel* TPalette::CreerPanneau(const QString& ANom, const QString& ATexte, QWidget* AParent)
{
    auto* panneau = new TLibelle(ATexte, AParent);
    panneau->setObjectName(ANom);
    panneau->setFrameShape(QFrame::Panel);
    panneau->setFrameShadow(QFrame::Sunken);
    panneau->installEventFilter(this);
    return panneau;
}

void TPalette::SuivreLigne(const QListWidget& AListe, const QMouseEvent& AEvent, int& AIndex)
{
    // Off any line itemAt gives null and row gives -1, so AIndex becomes -1.
    const int ligne = AListe.row(AListe.itemAt(AEvent.position().toPoint()));
    if (ligne == AIndex)
        return;
    AIndex = ligne;
    QToolTip::hideText();
}

void TPalette::TransmettreTouche(const QKeyEvent& AEvent, TFenetreDocument& AFenetre)
{
    QKeyEvent copie(AEvent.type(), AEvent.key(), AEvent.modifiers(), AEvent.text(), AEvent.isAutoRepeat(),
                    AEvent.count());
    // The copy keeps the type, key, modifiers, text, repeat flag and count; sendEvent delivers it
    // at once to the window's widget, before the filter returns.
    QApplication::sendEvent(AFenetre.Widget(), &copie);
}
