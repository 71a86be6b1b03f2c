// qvbibliotheque DOSSIER: writes the symbols of the library that the program
// installs on a fresh machine into DOSSIER (resources/bibliotheque/ in the
// sources), one sub-folder per family.

#include "core/foundation/version.h"
#include "tests/tools/bibliothequedefaut.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: qvbibliotheque DOSSIER\n");
        return 2;
    }
    InitVersionLogiciel(QV);
    if (!EcrireBibliothequeDefaut(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "qvbibliotheque: écriture impossible dans %s\n", argv[1]);
        return 1;
    }
    return 0;
}
