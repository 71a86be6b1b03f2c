// The tests of windows under a real window manager: an X server and openbox
// of the program's own, whatever display or platform the caller named.
#include "affichagereel.h"
#include "support/maisontemporaire.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (GTEST_FLAG_GET(list_tests)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return RUN_ALL_TESTS();
    }
    // Before the application object, which reads the runtime folder.
    const MaisonTemporaire maison;
    if (!DemarrerAffichage())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int resultat = 0;
    {
        QApplication app(argc, argv);
        resultat = RUN_ALL_TESTS();
    }
    ArreterAffichage();
    return resultat;
}
