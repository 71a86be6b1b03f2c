// The tests of windows under a real window manager: an X server and openbox
// of the program's own, whatever display or platform the caller named.
#include "affichagereel.h"
#include "support/maisontemporaire.h"

#include <QApplication>
#include <gtest/gtest.h>

// On a real display the platform plugin opens a D-Bus connection whose
// buffers libdbus keeps until the process ends (listed in tests/lsan.supp);
// given here too, so that the sanitizer build knows it however the program
// is started.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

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
