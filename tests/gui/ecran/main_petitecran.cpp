// The windows of this program are looked at on a screen of 1,024 × 768
// pixels, the smallest the program is meant for, whatever platform the caller
// named: the screen is what its tests are about.
#include "gui/platform/bornesecran.h"
#include "support/maisontemporaire.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QV_ECRAN_1024);
    // Before the application object, which reads the runtime folder.
    const MaisonTemporaire maison;
    QApplication app(argc, argv);
    // The program keeps its dialogs on their screen from its start.
    InstallerGardeEcran(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
