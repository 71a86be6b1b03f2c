/*
 * Maps an icon kind and size to its path in the compiled-in resources, renders an SVG to a square
 * transparent image, and gathers every PNG size into one QIcon.
 */
#include "core/platform/iconesprogramme.h"

#include <QPainter>
#include <QSvgRenderer>

// Resources of a static library are registered by hand, outside any namespace.
static void InitRessourcesIcones()
{
    Q_INIT_RESOURCE(icones);
}

QString CheminIcone(TGenreIcone AGenre, int ATaille)
{
    InitRessourcesIcones();
    const QString nom = AGenre == TGenreIcone::Application ? QStringLiteral("application") : QStringLiteral("document");
    if (ATaille == 0)
        return QStringLiteral(":/icones/") + nom + QStringLiteral(".svg");
    // For example, (Document, 48) gives ":/icones/48/document.png", and size 0 gives
    // ":/icones/document.svg".
    return QStringLiteral(":/icones/%1/%2.png").arg(ATaille).arg(nom);
}

QImage RendreIcone(const QString& ASvg, int ATaille)
{
    QSvgRenderer rendu(ASvg);
    if (!rendu.isValid() || ATaille <= 0)
        return QImage();
    // Painted in premultiplied form, then converted to plain ARGB32 for the caller. A size of 0 or
    // less gives a null image.
    QImage image(ATaille, ATaille, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    rendu.render(&p, QRectF(0, 0, ATaille, ATaille));
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QIcon IconeProgramme(TGenreIcone AGenre)
{
    QIcon icone;
    // One file per size in TaillesIcones, so QIcon can pick the nearest size for each use.
    for (int taille : TaillesIcones)
        icone.addFile(CheminIcone(AGenre, taille), QSize(taille, taille));
    return icone;
}
