#include "bench/programmebench.h"

#include "core/foundation/options.h"
#include "core/foundation/version.h"

std::unique_ptr<QApplication> DemarrerCommeLeProgramme(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    InitVersionLogiciel(QV);
    InitOption(OptionCAO);
    // Neither a preview picture written when a window closes nor backups.
    OptionCAO.AfficherApercuMDI = false;
    OptionCAO.Bak.Creer = false;
    return app;
}
