// qvempreintes DOSSIER: writes the footprints that the program installs on a
// fresh machine into DOSSIER (resources/empreintes/ in the sources), one
// sub-folder per family.

#include "core/foundation/version.h"
#include "tests/tools/empreintesdefaut.h"
#include "tests/tools/argumentdossier.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (const int fin = LireArgumentDossier(argc, argv, "qvempreintes"); fin >= 0)
        return fin;
    InitVersionLogiciel(QV);
    if (!EcrireEmpreintesDefaut(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "qvempreintes: écriture impossible dans %s\n", argv[1]);
        return 1;
    }
    return 0;
}
