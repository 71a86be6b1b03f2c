#include "gui/platform/fenetresmodales.h"

#include "gui/platform/bornesecran.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// A dialog the window may belong to: neither the window itself nor one of
// its own dialogs (the journal's print dialog), which it could not stand above.
bool DialogueConvenable(const QWidget* AFenetre, const QWidget* ADialogue)
{
    for (const QWidget* w = ADialogue; w; w = w->parentWidget())
        if (w == AFenetre)
            return false;
    return true;
}

// A window made again for another owner keeps its frame where it was. The
// new native window knows no frame until the window manager has mapped it:
// placed by its frame then, it is put with its client area where the frame
// was, a title bar higher. So it is placed by its client area, inside the
// frame the window had.
void ReparenterFenetre(QWidget* AFenetre, QWidget* AProprietaire)
{
    const bool visible = AFenetre->isVisible();
    const bool creee = AFenetre->testAttribute(Qt::WA_WState_Created);
    const QPoint cadre = AFenetre->frameGeometry().topLeft();
    const QMargins marges = MargesCadre(AFenetre);
    const QSize taille = AFenetre->size();
    const Qt::WindowStates etat = AFenetre->windowState();
    AFenetre->setParent(AProprietaire, AFenetre->windowFlags());
    if (creee)
        AFenetre->setGeometry(QRect(cadre + QPoint(marges.left(), marges.top()), taille));
    AFenetre->setWindowState(etat);
    if (!visible)
        return;
    AFenetre->show();
    // The window manager frames the window again a moment later, and may
    // then put the frame where the client area was asked for: once it has,
    // the frame goes back where it was.
    const QPointer<QWidget> fenetre(AFenetre);
    for (const int delai : {0, 150}) {
        QTimer::singleShot(delai, AFenetre, [fenetre, cadre] {
            if (fenetre && fenetre->isVisible() && fenetre->windowState() == Qt::WindowNoState
                && fenetre->frameGeometry().topLeft() != cadre)
                fenetre->move(cadre);
        });
    }
}

// Kept by a lent window: its own owner, and the dialog it is lent to, whose
// end hands it back.
class TPretFenetreModale final : public QObject {
public:
    explicit TPretFenetreModale(QWidget* AFenetre) : QObject(AFenetre), m_fenetre(AFenetre)
    {
        setObjectName(QStringLiteral("PretFenetreModale"));
    }

    static TPretFenetreModale* De(const QWidget* AFenetre)
    {
        return AFenetre->findChild<TPretFenetreModale*>(QStringLiteral("PretFenetreModale"),
                                                        Qt::FindDirectChildrenOnly);
    }

    bool Prete() const { return !m_dialogue.isNull(); }
    QWidget* Propre() const { return m_propre; }

    void Preter(QWidget* ADialogue)
    {
        if (!Prete())
            m_propre = m_fenetre->parentWidget();
        Suivre(ADialogue);
        ReparenterFenetre(m_fenetre, ADialogue);
    }

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override
    {
        // Before the dialog hides its own windows: the lent one goes back as
        // it is, shown or not.
        if (AObjet == m_dialogue && AEvenement->type() == QEvent::Hide && !AEvenement->spontaneous())
            Rendre();
        return false;
    }

private:
    void Suivre(QWidget* ADialogue)
    {
        if (m_dialogue)
            m_dialogue->removeEventFilter(this);
        m_dialogue = ADialogue;
        if (ADialogue)
            ADialogue->installEventFilter(this);
    }

    void Rendre()
    {
        QWidget* fini = m_dialogue;
        Suivre(nullptr);
        // The dialog has left the modal ones: a modal dialog still running
        // under it (the one that opened it) would block the window now.
        QWidget* suivant = QApplication::activeModalWidget();
        if (suivant && suivant != fini && suivant != m_propre && DialogueConvenable(m_fenetre, suivant)) {
            Suivre(suivant);
            ReparenterFenetre(m_fenetre, suivant);
            return;
        }
        ReparenterFenetre(m_fenetre, m_propre);
    }

    QWidget* m_fenetre;
    QPointer<QWidget> m_propre;
    QPointer<QWidget> m_dialogue;
};

// Windows kept above all lose that rank while a modal dialog blocks them;
// Qt tells each window when a modal dialog starts and stops blocking it.
class TGardeModalesDessus final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override
    {
        const QEvent::Type genre = AEvenement->type();
        if ((genre != QEvent::WindowBlocked && genre != QEvent::WindowUnblocked) || !AObjet->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(AObjet);
        if (!w->isWindow() || !w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return false;
        QWindow* fenetre = w->windowHandle();
        if (!fenetre)
            return false;
        // On the native window only: the widget keeps its flags, and a
        // change of the widget's flags would hide and remake the window.
        Qt::WindowFlags drapeaux = w->windowFlags();
        if (genre == QEvent::WindowBlocked)
            drapeaux.setFlag(Qt::WindowStaysOnTopHint, false);
        if (fenetre->flags() != drapeaux)
            fenetre->setFlags(drapeaux);
        return false;
    }
};

} // namespace

QWidget* DialogueAuDessusDuquel(const QWidget* AFenetre, QWidget* ADemandeur)
{
    QWidget* dialogue = ADemandeur ? ADemandeur->window() : nullptr;
    if (!dialogue || !dialogue->isVisible()
        || !(dialogue->isModal() || dialogue->windowFlags().testFlag(Qt::WindowStaysOnTopHint)))
        dialogue = QApplication::activeModalWidget();
    if (!dialogue || (AFenetre && !DialogueConvenable(AFenetre, dialogue)))
        return nullptr;
    return dialogue;
}

void PreterFenetre(QWidget* AFenetre, QWidget* ADialogue)
{
    if (!AFenetre || !ADialogue || !AFenetre->isWindow())
        return;
    QWidget* dialogue = ADialogue->window();
    if (AFenetre->parentWidget() == dialogue || !DialogueConvenable(AFenetre, dialogue))
        return;
    TPretFenetreModale* pret = TPretFenetreModale::De(AFenetre);
    if (!pret)
        pret = new TPretFenetreModale(AFenetre);
    pret->Preter(dialogue);
}

QWidget* ProprietairePropre(const QWidget* AFenetre)
{
    if (!AFenetre)
        return nullptr;
    const TPretFenetreModale* pret = TPretFenetreModale::De(AFenetre);
    return pret && pret->Prete() ? pret->Propre() : AFenetre->parentWidget();
}

void MontrerAuDessus(QWidget* AFenetre, QWidget* ADemandeur, bool AActiver)
{
    if (!AFenetre)
        return;
    PreterFenetre(AFenetre, DialogueAuDessusDuquel(AFenetre, ADemandeur));
    AFenetre->show();
    AFenetre->raise();
    if (AActiver)
        AFenetre->activateWindow();
}

QObject* InstallerGardeModales(QApplication& AApp)
{
    auto* garde = new TGardeModalesDessus(&AApp);
    AApp.installEventFilter(garde);
    return garde;
}
