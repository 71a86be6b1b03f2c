#include "gui/platform/guiapplication.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    InitialiserApplication(app);
    // The multi-document main window replaces this frame once it exists.
    QMainWindow fenetre;
    fenetre.setWindowTitle(QStringLiteral("QORVELA"));
    fenetre.resize(1024, 700);
    fenetre.show();
    return app.exec();
}
