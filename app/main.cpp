#include "core/foundation/files.h"
#include "core/foundation/options.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/platform/guiapplication.h"
#include "gui/platform/messageboxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

namespace {

// The plain frame until the multi-document main window exists: an area for
// document windows and a status bar. Closing it asks each document first.
class Cadre final : public QMainWindow {
public:
    Cadre()
    {
        setWindowTitle(QStringLiteral("QORVELA"));
        setCentralWidget(m_zone);
        Hote = std::make_unique<THoteMDIDefaut>(statusBar());
    }

    ~Cadre() override
    {
        // The document windows report to the host until they are gone.
        delete takeCentralWidget();
    }

    std::unique_ptr<THoteMDI> Hote;

    void Ouvrir(const QString& chemin)
    {
        auto* child = new TChild(*Hote, 3, chemin, QString(), true);
        QMdiSubWindow* fenetre = m_zone->addSubWindow(child);
        fenetre->setAttribute(Qt::WA_DeleteOnClose);
        fenetre->showMaximized();
        child->setFocus();
        child->Btn_VueFeu();
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        const QList<QMdiSubWindow*> fenetres = m_zone->subWindowList();
        for (auto it = fenetres.rbegin(); it != fenetres.rend(); ++it)
            if (!(*it)->close()) {
                event->ignore();
                return;
            }
        event->accept();
    }

private:
    QMdiArea* m_zone = new QMdiArea;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    InitialiserApplication(app);
    InstallerBoitesMessage();
    LireOptions();
    Cadre fenetre;
    fenetre.resize(1024, 700);
    fenetre.show();
    QString document;
    if (FichierEnParametre(QStringLiteral(".qv5"), document, app.arguments()))
        fenetre.Ouvrir(document);
    return app.exec();
}
