// qvbibliotheque DOSSIER: writes the symbols of the library that the program
// installs on a fresh machine into DOSSIER (resources/bibliotheque/ in the
// sources), one sub-folder per family.

#include "core/foundation/version.h"
#include "tests/tools/bibliothequedefaut.h"
#include "tests/tools/argumentdossier.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (const int fin = LireArgumentDossier(argc, argv, "qvbibliotheque"); fin >= 0)
        return fin;
    InitVersionLogiciel(QV);
    if (!EcrireBibliothequeDefaut(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "qvbibliotheque: écriture impossible dans %s\n", argv[1]);
        return 1;
    }
    return 0;
}
