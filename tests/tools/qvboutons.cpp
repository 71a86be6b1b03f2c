// qvboutons DOSSIER: renders each command's button picture drawn in
// DOSSIER/<command>.svg (resources/boutons/ in the sources) into
// DOSSIER/24/<command>.png and DOSSIER/48/<command>.png, the two sizes the
// program shows them at; then list any new file in resources/boutons.qrc.

#include "core/platform/iconesprogramme.h"
#include "tests/tools/argumentdossier.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (const int fin = LireArgumentDossier(argc, argv, "qvboutons"); fin >= 0)
        return fin;
    const QDir dossier(QString::fromLocal8Bit(argv[1]));
    const QStringList dessins = dossier.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    if (dessins.isEmpty()) {
        std::fprintf(stderr, "qvboutons: %s: aucun dessin SVG\n", qUtf8Printable(dossier.path()));
        return 1;
    }
    for (const QString& svg : dessins)
        for (int taille : {24, 48}) {
            const QImage image = RendreIcone(dossier.filePath(svg), taille);
            const QString sous = dossier.filePath(QString::number(taille));
            const QString png = sous + QLatin1Char('/') + QFileInfo(svg).completeBaseName() + QStringLiteral(".png");
            if (image.isNull() || !QDir().mkpath(sous) || !image.save(png, "PNG")) {
                std::fprintf(stderr, "qvboutons: %s: écriture impossible\n", qUtf8Printable(png));
                return 1;
            }
        }
    return 0;
}
