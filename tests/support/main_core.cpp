// Test programs of the windowless code run with a GUI application object, so
// that fonts, images and the drawing layer work, on the offscreen platform,
// in a home of their own.
#include "support/maisontemporaire.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Before the application object, which reads the runtime folder.
    const MaisonTemporaire maison;
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
