#include "gui/controls/wait.h"

#include "core/foundation/dossiers.h"
#include "gui/controls/dialogstate.h"
#include "gui/platform/fenetresmodales.h"
#include "gui/platform/textesimple.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMoveEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

QWidget* WidgetDe(QObject* objet)
{
    while (objet && !objet->isWidgetType())
        objet = objet->parent();
    return static_cast<QWidget*>(objet);
}

// The number of forms holding the user's input.
int FormesBloquantes = 0;

bool EstSaisie(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

QString TexteDuree(qint64 millisecondes)
{
    if (millisecondes < 0)
        millisecondes = 0;
    const qint64 heures = millisecondes / 3600000;
    const qint64 minutes = millisecondes / 60000 % 60;
    const qint64 secondes = millisecondes / 1000 % 60;
    const qint64 ms = millisecondes % 1000;
    return QStringLiteral("%1h %2mn %3s %4ms")
        .arg(heures, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(secondes, 2, 10, QLatin1Char('0'))
        .arg(ms, 3, 10, QLatin1Char('0'));
}

TWait::TWait(QWidget* parent, const QString& fichierDialogues)
    : QDialog(parent), m_fichierDialogues(fichierDialogues.isEmpty() ? CheminFichierIni(4) : fichierDialogues)
{
    setObjectName(QStringLiteral("Wait"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    setModal(false);
    setFixedSize(545, 95);

    Label1 = new TLibelle(this);
    QFont grande = Label1->font();
    grande.setPixelSize(16);
    Label1->setFont(grande);
    Label1->setGeometry(10, 12, 525, 24);
    PB = new QProgressBar(this);
    PB->setGeometry(10, 12, 525, 22);
    PB->setRange(0, 100);
    PB->setValue(0);
    PB->setTextVisible(false);

    PanAction = new TLibelle(this);
    PanAction->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanAction->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PanAction->setFont(QFont(QStringLiteral("Arial")));
    PanAction->setGeometry(10, 50, 385, 24);

    PanTime = new QWidget(this);
    PanTime->setGeometry(400, 50, 135, 24);
    Label2 = new TLibelle(QStringLiteral("Durée"), PanTime);
    auto* disposition = new QHBoxLayout(PanTime);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(Label2);

    Timer = new QTimer(this);
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &TWait::TimerTimer);

    ChargerDialogue(this, m_fichierDialogues, false);
}

TWait::~TWait()
{
    BloquerSaisie(false);
    SauverDialogue(this, m_fichierDialogues, false);
}

void TWait::TraiterMessages()
{
    QCoreApplication::processEvents();
}

void TWait::Init()
{
    Timer->start();
    TimeDebut = QDateTime::currentDateTime();
    PB->setValue(0);
    // The time shows from the start rather than after the first second, so
    // that a short operation is not taken for one without a clock.
    Label2->setText(TexteDuree(0));
}

void TWait::Inc()
{
    Inc(1);
}

void TWait::Inc(int AValeur)
{
    const long long position = static_cast<long long>(PB->value()) + AValeur;
    PB->setValue(position > PB->maximum() ? 0 : static_cast<int>(position));
    TraiterMessages();
}

void TWait::SetMax(int AMax)
{
    PB->setMaximum(AMax);
}

void TWait::SetText(const QString& AText)
{
    Label1->setText(AText);
    TraiterMessages();
}

void TWait::SetTextAction(const QString& AText)
{
    PanAction->setText(QStringLiteral("En cours: ") + AText);
    TraiterMessages();
}

void TWait::ShowWithBar(const QString& ACaption, bool AShowTime, bool AShowAction)
{
    SuivreDemandeur();
    show();
    PB->setValue(0);
    setWindowTitle(ACaption);
    PanTime->setVisible(AShowTime);
    PanAction->setVisible(AShowAction);
    PB->show();
    Label1->hide();
    PeindreMaintenant();
}

void TWait::ShowWithText(const QString& ACaption, bool AShowTime, bool AShowAction)
{
    SuivreDemandeur();
    show();
    setWindowTitle(ACaption);
    PB->hide();
    Label1->setText(ACaption);
    Label1->show();
    PanTime->setVisible(AShowTime);
    PanAction->setVisible(AShowAction);
    PeindreMaintenant();
}

void TWait::SuivreDemandeur()
{
    // Shown off the screen first, so that the window manager maps it as the
    // window of the dialog it is lent to.
    PreterFenetre(this, DialogueAuDessusDuquel(this, QApplication::activeWindow()));
}

void TWait::PeindreMaintenant()
{
    // Bounded: a window manager that never maps the form must not hold the
    // work it is shown for.
    constexpr int AttenteMaxMs = 500;
    QElapsedTimer attente;
    attente.start();
    QTimer reveil;
    reveil.start(10);
    while (isVisible() && windowHandle() && !windowHandle()->isExposed() && attente.elapsed() < AttenteMaxMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (isVisible())
        repaint();
    // What was painted reaches the screen before the work holds the program.
    QGuiApplication::sync();
    TraiterMessages();
}

void TWait::StopChronometre()
{
    Timer->stop();
}

QString TWait::DureeDuCalcul() const
{
    return QStringLiteral("Durée du calcul: ") + TexteDuree(TimeDebut.msecsTo(QDateTime::currentDateTime()));
}

int TWait::Left_defaut() const
{
    QScreen* ecran = QGuiApplication::primaryScreen();
    return ecran ? (ecran->geometry().width() - width()) / 2 : 0;
}

int TWait::Top_defaut() const
{
    QScreen* ecran = QGuiApplication::primaryScreen();
    return ecran ? (ecran->geometry().height() - height()) / 2 : 0;
}

void TWait::TimerTimer()
{
    Label2->setText(TexteDuree(TimeDebut.msecsTo(QDateTime::currentDateTime())));
    TraiterMessages();
}

void TWait::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        Label2->clear();
        move(Left_defaut(), Top_defaut());
        BloquerSaisie(true);
    }
    QDialog::showEvent(event);
}

void TWait::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    // Moved by the user while the work holds the message loop, the form
    // would wait for the next step of the work to be painted again.
    if (!isVisible())
        return;
    repaint();
    if (event->oldPos() != event->pos())
        RepeindreSous(QRect(event->oldPos(), frameGeometry().size()));
}

void TWait::RepeindreSous(const QRect& AAncienCadre)
{
    // Where the form stood, the windows under it would keep its image until
    // the window system's request to paint them is served, which the work
    // may not let happen before it ends: they are painted there now.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible() || w->isMinimized() || !w->updatesEnabled())
            continue;
        const Qt::WindowType genre = w->windowType();
        if (genre == Qt::Popup || genre == Qt::ToolTip)
            continue;
        const QRect client = w->geometry();
        const QRect decouvert = AAncienCadre & client;
        if (!decouvert.isEmpty())
            w->repaint(decouvert.translated(-client.topLeft()));
    }
}

void TWait::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        BloquerSaisie(false);
    QDialog::hideEvent(event);
}

bool TWait::SaisieBloquee()
{
    return FormesBloquantes > 0;
}

void TWait::BloquerSaisie(bool bloquer)
{
    if (bloquer == m_bloque)
        return;
    m_bloque = bloquer;
    m_fenetresAvant.clear();
    if (!bloquer) {
        --FormesBloquantes;
        qApp->removeEventFilter(this);
        return;
    }
    ++FormesBloquantes;
    // A popup open now (a menu, a completion list) holds the keyboard and
    // the mouse: it would keep them while taking no input, and nothing could
    // close it before the work ends.
    for (int essais = 0; essais < 16; ++essais) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        popup->close();
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            m_fenetresAvant << w;
    qApp->installEventFilter(this);
}

bool TWait::SaisieAdmise(QObject* objet) const
{
    QWidget* widget = WidgetDe(objet);
    if (!widget)
        return false;
    // The form itself, lent to the dialog that runs the work, takes no
    // input either: closed, it would leave the work without it.
    QWidget* fenetre = widget->window();
    if (fenetre == this)
        return false;
    for (const QPointer<QWidget>& avant : m_fenetresAvant)
        if (avant == fenetre)
            return false;
    // A box the work opens (a warning, a question) must stay usable; what
    // belongs to no such box waits for the work to end.
    QWidget* modale = QApplication::activeModalWidget();
    if (!modale)
        return false;
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (w == modale)
            return true;
    return false;
}

bool TWait::eventFilter(QObject* objet, QEvent* event)
{
    // Input reaches a widget through its window first; it is judged at the
    // widget, where the modal box it may belong to is known.
    const bool cible = objet->isWidgetType() || event->type() == QEvent::Shortcut;
    if (m_bloque && cible) {
        const bool fermeture = event->type() == QEvent::Close && event->spontaneous();
        if ((fermeture || EstSaisie(event->type())) && !SaisieAdmise(objet)) {
            // A popup that shows anyway is closed, so that it does not keep
            // the keyboard and the mouse it can no longer use.
            QWidget* widget = WidgetDe(objet);
            if (widget && widget->window()->windowType() == Qt::Popup && widget->window() != this)
                widget->window()->close();
            event->ignore();
            return true;
        }
    }
    return QDialog::eventFilter(objet, event);
}
