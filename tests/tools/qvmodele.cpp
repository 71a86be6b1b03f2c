// qvmodele DOSSIER: writes the default template that the program installs on
// a fresh machine into DOSSIER (resources/modeles/ in the sources).

#include "core/foundation/version.h"
#include "tests/tools/modeledefaut.h"
#include "tests/tools/argumentdossier.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (const int fin = LireArgumentDossier(argc, argv, "qvmodele"); fin >= 0)
        return fin;
    InitVersionLogiciel(QV);
    if (!EcrireModeleDefaut(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "qvmodele: écriture impossible dans %s\n", argv[1]);
        return 1;
    }
    return 0;
}
