#include "gui/platform/titresmontres.h"

#include "core/platform/textemontre.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// Sees each title as it changes. The title written back changes it once
// more, into a text left as it is.
class TTitresMontres final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::WindowTitleChange && AObjet->isWidgetType()) {
            auto* fenetre = static_cast<QWidget*>(AObjet);
            const QString titre = fenetre->windowTitle();
            const QString montre = TexteMontre(titre);
            if (montre != titre)
                fenetre->setWindowTitle(montre);
        }
        return QObject::eventFilter(AObjet, AEvent);
    }
};

} // namespace

QObject* InstallerTitresMontres(QApplication& AApp)
{
    auto* filtre = new TTitresMontres(&AApp);
    AApp.installEventFilter(filtre);
    return filtre;
}
