// The commands' button pictures: the PNG files shipped are their artwork
// rendered at 24 and 48 px, and the pictures read when first shown come out
// at every size and in every mode exactly as an icon of those two files.

#include "gui/shell/iconecommande.h"

#include "core/platform/iconesprogramme.h"
#include "support/pixels.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// An artwork changed or added without running qvboutons again fails here.
TEST(IconeCommande, ThePngFilesAreTheArtworkAtBothSizes)
{
    const QStringList dessins = QDir(QStringLiteral(":/boutons")).entryList({QStringLiteral("*.svg")}, QDir::Files);
    ASSERT_FALSE(dessins.isEmpty());
    for (const QString& svg : dessins) {
        const QString nom = QFileInfo(svg).completeBaseName();
        for (int taille : {24, 48}) {
            SCOPED_TRACE(testing::Message() << qPrintable(nom) << " " << taille << " px");
            const QImage png(CheminBouton(nom, taille));
            ASSERT_FALSE(png.isNull()) << "run qvboutons resources/boutons, then list the files in boutons.qrc";
            const QImage rendu = RendreIcone(CheminBouton(nom, 0), taille);
            ASSERT_EQ(png.size(), rendu.size());
            EXPECT_LE(EcartMax(png.convertToFormat(QImage::Format_ARGB32), rendu), 1)
                << "run qvboutons resources/boutons";
        }
    }
}

// The two files read beforehand into a plain icon.
QIcon IconeLueAvant(const QString& ANom)
{
    QIcon icone;
    for (int taille : {24, 48})
        icone.addPixmap(QPixmap(CheminBouton(ANom, taille)));
    return icone;
}

TEST(IconeCommande, EverySizeAndModeAsAnIconOfTheTwoPictures)
{
    for (const char* nom : {"ComFichierOuvrir", "MAnnuler", "ComImprimer", "dxBB1100"}) {
        const QString commande = QString::fromLatin1(nom);
        const QIcon attendue = IconeLueAvant(commande);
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
