// The commands' button pictures, drawn when first shown, come out at every
// size and in every mode exactly as pictures drawn beforehand at 24 and 48 px.

#include "gui/shell/iconecommande.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace {

// The artwork drawn at 24 and 48 px into a plain icon.
QIcon IconeDessineeAvant(const QString& ANom)
{
    QSvgRenderer rendu(QStringLiteral(":/boutons/") + ANom + QStringLiteral(".svg"));
    QIcon icone;
    for (int taille : {24, 48}) {
        QPixmap image(taille, taille);
        image.fill(Qt::transparent);
        QPainter p(&image);
        rendu.render(&p);
        p.end();
        icone.addPixmap(image);
    }
    return icone;
}

TEST(IconeCommande, EverySizeAndModeAsPicturesDrawnBeforehand)
{
    for (const char* nom : {"ComFichierOuvrir", "MAnnuler", "ComImprimer", "dxBB1100"}) {
        const QString commande = QString::fromLatin1(nom);
        const QIcon attendue = IconeDessineeAvant(commande);
        const QIcon icone = IconeCommande(commande);
        ASSERT_FALSE(icone.isNull()) << nom;
        for (int taille : {16, 22, 24, 32, 40, 48, 64}) {
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                SCOPED_TRACE(testing::Message() << nom << " " << taille << " px, mode " << mode);
                const QSize demandee(taille, taille);
                EXPECT_EQ(icone.actualSize(demandee, mode), attendue.actualSize(demandee, mode));
                const QImage image = icone.pixmap(demandee, mode).toImage();
                const QImage reference = attendue.pixmap(demandee, mode).toImage();
                ASSERT_EQ(image.size(), reference.size());
                EXPECT_TRUE(image.convertToFormat(QImage::Format_ARGB32)
                            == reference.convertToFormat(QImage::Format_ARGB32));
            }
        }
        // Asked again, the same picture.
        EXPECT_EQ(icone.pixmap(QSize(24, 24)).toImage(), icone.pixmap(QSize(24, 24)).toImage());
    }
}

TEST(IconeCommande, NoneForACommandWithoutArtwork)
{
    EXPECT_TRUE(IconeCommande(QStringLiteral("CommandeSansDessin")).isNull());
}

} // namespace
