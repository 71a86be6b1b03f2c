// qvicones DOSSIER: renders the program's icons drawn in DOSSIER/application.svg
// and DOSSIER/document.svg (resources/icones/ in the sources) into
// DOSSIER/<size>/<name>.png at every size of the icon theme; then list any new
// file in resources/icones.qrc.

#include "core/platform/iconesprogramme.h"
#include "tests/tools/argumentdossier.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (const int fin = LireArgumentDossier(argc, argv, "qvicones"); fin >= 0)
        return fin;
    const QDir dossier(QString::fromLocal8Bit(argv[1]));
    for (const char* nom : {"application", "document"}) {
        const QString svg = dossier.filePath(QString::fromLatin1(nom) + QStringLiteral(".svg"));
        for (int taille : TaillesIcones) {
            const QImage image = RendreIcone(svg, taille);
            const QString sous = dossier.filePath(QString::number(taille));
            const QString png = sous + QLatin1Char('/') + QString::fromLatin1(nom) + QStringLiteral(".png");
            if (image.isNull() || !QDir().mkpath(sous) || !image.save(png, "PNG")) {
                std::fprintf(stderr, "qvicones: %s: écriture impossible\n", qUtf8Printable(png));
                return 1;
            }
        }
    }
    return 0;
}
