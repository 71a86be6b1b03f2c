#include "gui/platform/bornesecran.h"
#include "gui/platform/textesimple.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLayout>
#include <QDialog>
#include <QDockWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// Kinds of window the window manager frames and the user moves.
bool FenetreEncadree(const QWidget* w)
{
    if (!w->isWindow() || w->windowFlags().testFlag(Qt::FramelessWindowHint))
        return false;
    const Qt::WindowType genre = w->windowType();
    return genre == Qt::Window || genre == Qt::Dialog || genre == Qt::Tool || genre == Qt::Sheet
           || genre == Qt::Drawer;
}

QMargins MargesPropres(const QWidget* w)
{
    if (!w->testAttribute(Qt::WA_WState_Created) || !w->isVisible())
        return {};
    const QRect cadre = w->frameGeometry();
    const QRect client = w->geometry();
    return {client.left() - cadre.left(), client.top() - cadre.top(), cadre.right() - client.right(),
            cadre.bottom() - client.bottom()};
}

// A bar or a palette floating on its own, whose window Qt draws without the
// window manager's frame.
bool PaletteFlottante(const QWidget* w)
{
    return w->isWindow() && (qobject_cast<const QToolBar*>(w) || qobject_cast<const QDockWidget*>(w));
}

// Dialogs and floating palettes: the main window keeps the bounds the user
// gives it, and the journal is placed by its own rules, which keep it on
// screen as it restores its bounds.
bool FenetreGardee(const QWidget* w)
{
    if (w->testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    if (PaletteFlottante(w))
        return !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
    if (!FenetreEncadree(w))
        return false;
    if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return false;
    return qobject_cast<const QDialog*>(w) != nullptr;
}

// Centres the window's frame on its parent window's frame, or on its screen's
// work area without a parent on the screen, wholly inside that area.
void CentrerCadre(QWidget* AFenetre)
{
    const QMargins m = MargesCadre(AFenetre);
    const QSize cadre = AFenetre->size().grownBy(m);
    const QWidget* parent = AFenetre->parentWidget() ? AFenetre->parentWidget()->window() : nullptr;
    const bool surParent = parent && parent->isVisible() && !parent->isMinimized();
    const QRect autour = surParent ? parent->frameGeometry() : ZoneTravailEn(QCursor::pos());
    const QPoint coin(autour.x() + (autour.width() - cadre.width()) / 2,
                      autour.y() + (autour.height() - cadre.height()) / 2);
    const QRect place = CadreDansZone(QRect(coin, cadre), ZoneTravailEn(autour.center()));
    PlacerCadre(AFenetre, place.topLeft(), AFenetre->size());
}

// Keeps the application's dialogs on their screen. A show
// is checked twice: before the window maps, with the frame it is expected to
// get, and once mapped, with the one it got.
class TGardeEcran final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override
    {
        const QEvent::Type genre = AEvent->type();
        if ((genre != QEvent::Show && genre != QEvent::Resize && genre != QEvent::Move) || !AObjet->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(AObjet);
        if (!w->isWindow() || !FenetreGardee(w))
            return false;
        if (genre == QEvent::Show && !AEvent->spontaneous()) {
            // A window narrower than its title shows it cut by the window
            // manager: one that may be wider becomes so, within its screen (a
            // long file or sheet name in the title is cut rather than the
            // window pushed off the screen).
            const QMargins marges = MargesCadre(w);
            const int ecran = ZoneTravail(w).width() - marges.left() - marges.right();
            const int titre = PaletteFlottante(w) ? 0 : std::min(LargeurPourTitre(w), ecran);
            if (w->width() < titre && w->maximumWidth() >= titre)
                w->resize(titre, w->height());
            // A dialog without a place of its own is centred here, by its
            // frame: left to its own show event, it would be centred by a
            // guess of its frame that changes once it has one, and open
            // lower at its second opening than at its first.
            if (!w->testAttribute(Qt::WA_Moved) && !PaletteFlottante(w))
                CentrerCadre(w);
            GarderDansEcran(w);
            w->setProperty(ProprieteMarges, QVariant::fromValue(MargesPropres(w)));
            QTimer::singleShot(0, w, [f = QPointer<QWidget>(w)] {
                if (f && f->isVisible() && FenetreGardee(f)) {
                    f->setProperty(ProprieteMarges, QVariant::fromValue(MargesPropres(f)));
                    GarderDansEcran(f);
                }
            });
        } else if (genre == QEvent::Resize && w->isVisible() && w->testAttribute(Qt::WA_Mapped)) {
            GarderDansEcran(w);
        } else if (genre == QEvent::Move && w->isVisible()) {
            // The window manager frames a window as it maps it, which moves
            // the client area into the frame. A window checked
            // before with a frame guessed (none, when the only other window
            // is maximised) is checked again once its own is known: the title
            // bar would otherwise push its bottom row off the screen. A move
            // by the user keeps the frame, and the window where it is put.
            const QMargins marges = MargesPropres(w);
            if (!marges.isNull() && w->property(ProprieteMarges).value<QMargins>() != marges) {
                w->setProperty(ProprieteMarges, QVariant::fromValue(marges));
                GarderDansEcran(w);
            }
        }
        return false;
    }

private:
    // The window's own frame margins the last check knew of.
    static constexpr const char* ProprieteMarges = "qvMargesCadreVerifiees";
};

// A window wider than its screen is so for a text it shows whole (a printer
// name, a path): such a combo box shows the start of its choice, such a label
// wraps and keeps its whole text in its tip. True when one was found.
bool RelacherContenusLarges(QWidget* AFenetre, int ALargeurMax)
{
    bool relache = false;
    for (QComboBox* cb : AFenetre->findChildren<QComboBox*>()) {
        if (cb->window() != AFenetre || cb->sizeHint().width() <= ALargeurMax
            || cb->sizeAdjustPolicy() == QComboBox::AdjustToMinimumContentsLengthWithIcon)
            continue;
        cb->setMinimumContentsLength(std::max(cb->minimumContentsLength(), 20));
        cb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        relache = true;
    }
    for (QLabel* l : AFenetre->findChildren<QLabel*>()) {
        if (l->window() != AFenetre || l->text().isEmpty() || l->minimumSizeHint().width() <= ALargeurMax
            || l->minimumWidth() > 0)
            continue;
        l->setWordWrap(true);
        if (l->toolTip().isEmpty())
            l->setToolTip(TexteInfoBulle(l->text()));
        l->setMinimumWidth(1);
        relache = true;
    }
    return relache;
}

} // namespace

QRect ZoneTravailEn(const QPoint& APoint)
{
    QScreen* ecran = QGuiApplication::screenAt(APoint);
    if (!ecran)
        ecran = QGuiApplication::primaryScreen();
    return ecran ? ecran->availableGeometry() : QRect(0, 0, 1024, 768);
}

QRect ZoneTravail(const QWidget* AFenetre)
{
    const QRect cadre = AFenetre->frameGeometry();
    if (QGuiApplication::screenAt(cadre.center()))
        return ZoneTravailEn(cadre.center());
    // A window off every screen belongs to its own, else to the primary one.
    if (const QScreen* ecran = AFenetre->screen())
        return ecran->availableGeometry();
    return ZoneTravailEn(cadre.center());
}

QMargins MargesCadre(const QWidget* AFenetre)
{
    if (!FenetreEncadree(AFenetre))
        return {};
    if (const QMargins propres = MargesPropres(AFenetre); !propres.isNull())
        return propres;
    // Not framed yet: the program's windows get the same decorations; its
    // parent's first, then the active window's, then any framed one's.
    std::vector<const QWidget*> autres;
    if (const QWidget* parent = AFenetre->parentWidget())
        autres.push_back(parent->window());
    if (const QWidget* actif = QApplication::activeWindow())
        autres.push_back(actif);
    for (const QWidget* w : QApplication::topLevelWidgets())
        autres.push_back(w);
    for (const QWidget* w : autres) {
        // A maximised window loses its side and bottom borders to the
        // screen's edges: its frame is no other window's.
        if (w == AFenetre || !FenetreEncadree(w) || (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            continue;
        if (const QMargins m = MargesPropres(w); !m.isNull())
            return m;
    }
    return {};
}

QRect CadreDansZone(QRect ACadre, const QRect& AZone)
{
    if (AZone.isEmpty())
        return ACadre;
    ACadre.setWidth(std::min(ACadre.width(), AZone.width()));
    ACadre.setHeight(std::min(ACadre.height(), AZone.height()));
    const int x = std::clamp(ACadre.left(), AZone.left(), AZone.right() - ACadre.width() + 1);
    const int y = std::clamp(ACadre.top(), AZone.top(), AZone.bottom() - ACadre.height() + 1);
    ACadre.moveTopLeft(QPoint(x, y));
    return ACadre;
}

void PlacerCadre(QWidget* AFenetre, const QPoint& APosition, const QSize& ATaille)
{
    if (!AFenetre->testAttribute(Qt::WA_WState_Created)) {
        // Before the window exists, its position is its frame's: the window
        // manager puts the frame there as it maps it.
        AFenetre->resize(ATaille);
        AFenetre->move(APosition);
        return;
    }
    // Once the window exists, Qt moves its client area: the frame it has, or
    // is about to get, lies around it.
    const QMargins m = MargesCadre(AFenetre);
    AFenetre->setGeometry(QRect(APosition + QPoint(m.left(), m.top()), ATaille));
}

bool GarderDansEcran(QWidget* AFenetre)
{
    const QMargins m = MargesCadre(AFenetre);
    const QSize client = AFenetre->size();
    QRect cadre(AFenetre->testAttribute(Qt::WA_WState_Created) ? AFenetre->geometry().topLeft()
                                                                 - QPoint(m.left(), m.top())
                                                           : AFenetre->pos(),
                client.grownBy(m));
    const QRect zone = ZoneTravailEn(cadre.center());
    if (cadre.width() > zone.width() && !zone.isEmpty() && RelacherContenusLarges(AFenetre, zone.width() / 2)) {
        // The check may run inside a pass of the window's layout, which keeps
        // the minimum it is setting: the layout is run again afterwards, with
        // the shortened contents, and the window checked once more.
        QTimer::singleShot(0, AFenetre, [f = QPointer<QWidget>(AFenetre)] {
            if (!f || !f->isVisible())
                return;
            if (QLayout* disposition = f->layout()) {
                disposition->invalidate();
                disposition->activate();
            }
            GarderDansEcran(f);
        });
    }
    const QRect voulu = CadreDansZone(cadre, zone);
    if (voulu == cadre)
        return false;
    // The contents decide how small the window can be: a window that cannot
    // shrink enough at least shows its top-left corner, its title bar.
    const QSize taille = voulu.size().shrunkBy(m).expandedTo(AFenetre->minimumSize());
    QRect place(voulu.topLeft(), taille.grownBy(m));
    place.moveTopLeft(QPoint(std::max(zone.left(), std::min(place.left(), zone.right() - place.width() + 1)),
                             std::max(zone.top(), std::min(place.top(), zone.bottom() - place.height() + 1))));
    if (place.topLeft() == cadre.topLeft() && taille == client)
        return false;
    PlacerCadre(AFenetre, place.topLeft(), taille);
    return true;
}

QObject* InstallerGardeEcran(QApplication& AApp)
{
    auto* garde = new TGardeEcran(&AApp);
    AApp.installEventFilter(garde);
    return garde;
}

int LargeurPourTitre(const QWidget* AFenetre)
{
    // The window manager draws the title in a bold face beside the window's
    // icon and its buttons (close, maximise, minimise).
    QFont police = QApplication::font();
    police.setBold(true);
    // The platform adds the program's name after a title that lacks it.
    QString titre = AFenetre->windowTitle();
    const QString programme = QGuiApplication::applicationDisplayName();
    if (!programme.isEmpty() && !titre.contains(programme))
        titre += QStringLiteral(" \u2014 ") + programme;
    constexpr int IconeEtBoutons = 120;
    return QFontMetrics(police).horizontalAdvance(titre) + IconeEtBoutons;
}
