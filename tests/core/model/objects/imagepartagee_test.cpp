#include "core/model/objects/imagepartagee.h"
#include "core/model/objects/logo.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <vector>

namespace {

QString ImageUnie(const TempDir& dossier, const QString& nom, int largeur, int hauteur)
{
    QImage image(largeur, hauteur, QImage::Format_Grayscale8);
    image.fill(128);
    const QString chemin = dossier.Chemin(nom);
    EXPECT_TRUE(image.save(chemin, "PNG"));
    return chemin;
}

} // namespace

// One file shown by many images is decoded once, and a picture beyond what a
// sheet can show is kept reduced, with its natural size and a word to the user.
TEST(ImagePartagee, OneFileIsDecodedOnceAndKeptWithinBounds)
{
    TempDir dossier;
    const QString grande = ImageUnie(dossier, QStringLiteral("grande.png"), 6500, 6500);
    const qint64 avant = MemoireImagesUtilisee();
    {
        std::vector<std::unique_ptr<TLogoQV>> logos;
        QStringList remarques;
        for (int i = 0; i < 4; ++i) {
            auto l = std::make_unique<TLogoQV>(i);
            l->Fichier = grande;
            ASSERT_TRUE(l->ChargerFichier(&remarques));
            logos.push_back(std::move(l));
        }
        const QImage& premiere = logos.front()->Gra->Image;
        for (const auto& l : logos)
            EXPECT_EQ(l->Gra->Image.constBits(), premiere.constBits());
        EXPECT_LE(qint64(premiere.width()) * premiere.height(), PixelsParImageMax);
        EXPECT_EQ(logos.front()->Gra->Width(), 6500);
        EXPECT_EQ(logos.front()->Gra->Height(), 6500);
        EXPECT_DOUBLE_EQ(logos.front()->Prop_Ori, 1.0);
        ASSERT_EQ(remarques.size(), 4);
        EXPECT_TRUE(remarques.front().contains(QStringLiteral("réduite"))) << remarques.front().toStdString();
        EXPECT_LT(MemoireImagesUtilisee() - avant, 2 * premiere.sizeInBytes());
    }
    EXPECT_EQ(MemoireImagesUtilisee(), avant);
}

// Past the bound of all pictures, a further picture is dropped with a message
// that says why; the ones kept stay.
TEST(ImagePartagee, PicturesPastTheTotalBoundAreDroppedWithAMessage)
{
    TempDir dossier;
    const QString a = ImageUnie(dossier, QStringLiteral("a.png"), 1000, 1000);
    const QString b = ImageUnie(dossier, QStringLiteral("b.png"), 1000, 1000);
    const qint64 limite = LimiteMemoireImages();
    DefinirLimiteMemoireImages(MemoireImagesUtilisee() + 1500 * 1000);
    {
        TLogoQV premier(0);
        premier.Fichier = a;
        TLogoQV second(0);
        second.Fichier = b;
        QStringList remarques;
        EXPECT_TRUE(premier.ChargerFichier(&remarques));
        EXPECT_FALSE(second.ChargerFichier(&remarques));
        EXPECT_FALSE(second.FichierValide);
        ASSERT_EQ(remarques.size(), 1);
        EXPECT_TRUE(remarques.front().startsWith(b)) << remarques.front().toStdString();
        EXPECT_TRUE(remarques.front().contains(QStringLiteral("Image abandonnée")));
        EXPECT_TRUE(premier.FichierValide);
    }
    DefinirLimiteMemoireImages(limite);
}
