#include "core/foundation/files.h"
#include "core/foundation/version.h"
#include "gui/platform/guiapplication.h"
#include "gui/platform/messageboxes.h"
#include "gui/shell/mdi.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    InitialiserApplication(app);
    InstallerBoitesMessage();
    InitVersionLogiciel(QV);
    TMDI fenetre;
    fenetre.resize(1200, 760);
    fenetre.showMaximized();
    QString document;
    if (FichierEnParametre(QStringLiteral(".qv5"), document, app.arguments().mid(1)))
        fenetre.OuvrirDocument(document);
    return app.exec();
}
