#include "core/model/objects/imagepartagee.h"
#include "core/model/objects/logo.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QSvgRenderer>

#include <cstdlib>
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
    // Not a copy of a, which would share its picture.
    const QString b = ImageUnie(dossier, QStringLiteral("b.png"), 1000, 999);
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

namespace {

// Four quarters of plain colours, the left ones half transparent: any pixel
// of a reduced copy away from the middle lines has its quarter's colour.
QImage Quartiers(int largeur, int hauteur)
{
    QImage image(largeur, hauteur, QImage::Format_ARGB32);
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x) {
            const bool droite = x >= largeur / 2;
            const bool bas = y >= hauteur / 2;
            const QColor c = bas ? (droite ? QColor(0, 0, 255) : QColor(255, 255, 0, 128))
                                 : (droite ? QColor(255, 0, 0) : QColor(0, 255, 0, 128));
            image.setPixelColor(x, y, c);
        }
    return image;
}

quint32 Crc(const QByteArray& octets)
{
    quint32 c = 0xFFFFFFFFu;
    for (const char o : octets) {
        c ^= static_cast<unsigned char>(o);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

void AjouterMorceau(QByteArray& png, const char* type, const QByteArray& donnees)
{
    const auto entier = [](quint32 v) {
        QByteArray o(4, 0);
        for (int i = 0; i < 4; ++i)
            o[i] = char(v >> (24 - 8 * i));
        return o;
    };
    png += entier(quint32(donnees.size()));
    const QByteArray corps = QByteArray(type) + donnees;
    png += corps + entier(Crc(corps));
}

// The picture as an interlaced RGBA PNG (Qt writes none): each of the seven
// passes is a small picture of its own, every row led by filter 0.
QByteArray PngEntrelace(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGBA8888);
    static const int debutX[] = {0, 4, 0, 2, 0, 1, 0}, debutY[] = {0, 0, 4, 0, 2, 0, 1};
    static const int pasX[] = {8, 8, 4, 4, 2, 2, 1}, pasY[] = {8, 8, 8, 4, 4, 2, 2};
    QByteArray brut;
    for (int p = 0; p < 7; ++p) {
        if (debutX[p] >= image.width() || debutY[p] >= image.height())
            continue;
        for (int y = debutY[p]; y < image.height(); y += pasY[p]) {
            brut += char(0);
            for (int x = debutX[p]; x < image.width(); x += pasX[p])
                brut.append(reinterpret_cast<const char*>(image.constScanLine(y)) + 4 * x, 4);
        }
    }
    QByteArray entete(13, 0);
    for (int i = 0; i < 4; ++i) {
        entete[i] = char(image.width() >> (24 - 8 * i));
        entete[4 + i] = char(image.height() >> (24 - 8 * i));
    }
    entete[8] = 8;  // bits
    entete[9] = 6;  // RGBA
    entete[12] = 1; // Adam7
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    AjouterMorceau(png, "IHDR", entete);
    AjouterMorceau(png, "IDAT", qCompress(brut, 9).mid(4)); // without Qt's length prefix
    AjouterMorceau(png, "IEND", QByteArray());
    return png;
}

QString Ecrire(const TempDir& dossier, const QString& nom, const QByteArray& octets)
{
    const QString chemin = dossier.Chemin(nom);
    EcrireOctets(chemin, octets);
    return chemin;
}

QByteArray EnPng(const QImage& image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&tampon, "PNG"));
    return octets;
}

// An image object of `l` by `h` hundredths of a millimetre showing the file.
std::unique_ptr<TLogoQV> Logo(const QString& chemin, int l, int h, QStringList* remarques = nullptr)
{
    auto logo = std::make_unique<TLogoQV>(0);
    logo->Fichier = chemin;
    logo->L = l;
    logo->H = h;
    logo->ChargerFichier(remarques);
    return logo;
}

// The colour of the reduced picture at a fraction of its width and height,
// alpha apart.
QColor Couleur(const QImage& image, double fx, double fy)
{
    return image.pixelColor(int(fx * image.width()), int(fy * image.height()));
}

} // namespace

// A picture drawn smaller than its pixels is decoded at the size it is drawn
// at (600 dots per inch on its rectangle), whatever the way its rows are
// stored; its colours, transparency and natural size are kept, and the user
// is told nothing, as nothing drawn is lost. Drawn larger than its pixels it
// is kept whole.
TEST(ImagePartagee, APictureIsDecodedAtTheSizeItIsDrawnAt)
{
    TempDir dossier;
    const QImage source = Quartiers(3000, 2000);
    const struct {
        const char* nom;
        QByteArray octets;
    } fichiers[] = {{"ligne.png", EnPng(source)}, {"entrelace.png", PngEntrelace(source)}};
    for (const auto& f : fichiers) {
        SCOPED_TRACE(f.nom);
        const QString chemin = Ecrire(dossier, QString::fromLatin1(f.nom), f.octets);
        QStringList remarques;
        // 40 by 20 mm: 945 by 473 pixels at 600 dpi.
        const auto petit = Logo(chemin, 4000, 2000, &remarques);
        ASSERT_TRUE(petit->FichierValide);
        const QImage& p = petit->Gra->Image;
        EXPECT_EQ(p.size(), QSize(945, 473));
        EXPECT_EQ(petit->Gra->Width(), 3000);
        EXPECT_EQ(petit->Gra->Height(), 2000);
        EXPECT_DOUBLE_EQ(petit->Prop_Ori, 1.5);
        EXPECT_TRUE(remarques.isEmpty()) << remarques.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(p.hasAlphaChannel());
        EXPECT_EQ(Couleur(p, 0.75, 0.25), QColor(255, 0, 0));
        EXPECT_EQ(Couleur(p, 0.75, 0.75), QColor(0, 0, 255));
        const QColor vert = Couleur(p, 0.25, 0.25);
        const QColor jaune = Couleur(p, 0.25, 0.75);
        EXPECT_EQ(vert.alpha(), 128);
        EXPECT_EQ(jaune.alpha(), 128);
        // Colours weighted by alpha come back within the rounding of 8 bits.
        EXPECT_LE(std::abs(vert.red()) + std::abs(vert.green() - 255) + std::abs(vert.blue()), 3);
        EXPECT_LE(std::abs(jaune.red() - 255) + std::abs(jaune.green() - 255) + std::abs(jaune.blue()), 3);
        // Where quarters meet, a mean of both rather than a pick of either.
        bool melange = false;
        for (int x = 0; x < p.width(); ++x)
            melange = melange || (p.pixelColor(x, 0).alpha() > 128 && p.pixelColor(x, 0).alpha() < 255);
        EXPECT_TRUE(melange);
        // 300 by 200 mm: more than the file has, so the whole of it.
        const auto grand = Logo(chemin, 30000, 20000);
        ASSERT_TRUE(grand->FichierValide);
        EXPECT_EQ(grand->Gra->Image.size(), QSize(3000, 2000));
        EXPECT_EQ(grand->Gra->Image.pixelColor(2999, 1999), QColor(0, 0, 255));
        // A smaller drawing of the same file takes the copy already made.
        const auto plusPetit = Logo(chemin, 1000, 500);
        EXPECT_EQ(plusPetit->Gra->Image.constBits(), p.constBits());
    }
}

// A picture made larger after it was read is decoded again to the pixels
// its new size needs; made smaller, it keeps what it has.
TEST(ImagePartagee, APictureMadeLargerIsDecodedAgain)
{
    TempDir dossier;
    const QString chemin = Ecrire(dossier, QStringLiteral("q.png"), EnPng(Quartiers(2000, 2000)));
    const auto logo = Logo(chemin, 1000, 1000);
    ASSERT_TRUE(logo->FichierValide);
    EXPECT_EQ(logo->Gra->Image.size(), QSize(237, 237));
    const QImage avant = logo->Gra->Image;
    logo->L = logo->H = 500;
    logo->AdapterAuDessin();
    EXPECT_EQ(logo->Gra->Image.constBits(), avant.constBits());
    logo->L = logo->H = 5000;
    logo->AdapterAuDessin();
    EXPECT_EQ(logo->Gra->Image.size(), QSize(1182, 1182));
    EXPECT_TRUE(logo->FichierValide);
}

// A PNG cut short, or with a damaged row, is refused with the message every
// unreadable picture gets, whether it is decoded whole or reduced, stored by
// rows or interlaced.
TEST(ImagePartagee, ACutOrDamagedPngIsRefusedWithTheUsualMessage)
{
    TempDir dossier;
    QImage bruit(1500, 1000, QImage::Format_ARGB32);
    quint32 graine = 12345;
    for (int y = 0; y < bruit.height(); ++y)
        for (int x = 0; x < bruit.width(); ++x) {
            graine = graine * 1664525u + 1013904223u;
            bruit.setPixel(x, y, graine | 0x80000000u);
        }
    const QByteArray enLignes = EnPng(bruit);
    const QByteArray entrelace = PngEntrelace(bruit);
    int n = 0;
    for (const QByteArray& entier : {enLignes, entrelace})
        for (const int taille : {1000, 30000}) {
            QByteArray abime = entier;
            abime[abime.size() / 2] = char(abime[abime.size() / 2] ^ 0x55);
            for (const QByteArray& octets : {entier.left(entier.size() / 2), entier.left(60), abime}) {
                SCOPED_TRACE(n);
                QStringList remarques;
                const auto logo = Logo(Ecrire(dossier, QStringLiteral("f%1.png").arg(n++), octets), taille, taille,
                                       &remarques);
                EXPECT_FALSE(logo->FichierValide);
                ASSERT_EQ(remarques.size(), 1);
                EXPECT_TRUE(remarques.front().endsWith(QStringLiteral(": Fichier image non valide")))
                    << remarques.front().toStdString();
            }
        }
}

namespace {

QString LigneLogo(const QString& chemin)
{
    // Position, 20 x 20 mm, the file, proportions kept, 1, sheet 0.
    const QStringList champs = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2000"),
                                QStringLiteral("2000"), chemin, QStringLiteral("1"), QStringLiteral("1"),
                                QStringLiteral("0"), QStringLiteral("0")};
    return champs.join(QChar(0xB7)) + QChar(0xB7);
}

QString ImageCouleur(const TempDir& dossier, const QString& nom, QColor couleur)
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(couleur);
    const QString chemin = dossier.Chemin(nom);
    EXPECT_TRUE(image.save(chemin, "PNG"));
    return chemin;
}

} // namespace

// Images read together are decoded several at once: each gets its own file's
// picture, those naming one file share one copy kept once, and a bad file
// fails alone. Run under the sanitizers, with more images than cores.
TEST(ImagePartagee, ImagesReadTogetherAreDecodedInParallelEachIntoItsOwn)
{
    TempDir dossier;
    const std::vector<QColor> couleurs = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
    std::vector<QString> fichiers;
    for (std::size_t i = 0; i < couleurs.size(); ++i)
        fichiers.push_back(ImageCouleur(dossier, QStringLiteral("c%1.png").arg(i), couleurs[i]));
    const QString abime = dossier.Chemin(QStringLiteral("abime.png"));
    {
        QFile f(abime);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(500, 'x'));
    }
    const qint64 avant = MemoireImagesUtilisee();
    {
        // Each file named by three images, read interleaved, and the bad one between.
        std::vector<std::unique_ptr<TLogoQV>> logos;
        std::vector<int> indices;
        TLotImages lot;
        for (int tour = 0; tour < 3; ++tour)
            for (std::size_t i = 0; i < fichiers.size(); ++i) {
                logos.push_back(std::make_unique<TLogoQV>(LigneLogo(fichiers[i])));
                indices.push_back(int(i));
                if (i == 2) {
                    logos.push_back(std::make_unique<TLogoQV>(LigneLogo(abime)));
                    indices.push_back(-1);
                }
            }
        // One dropped before its picture comes: it is not touched.
        logos.erase(logos.begin() + 1);
        indices.erase(indices.begin() + 1);
        for (const auto& l : logos)
            EXPECT_FALSE(l->FichierValide);
        lot.Terminer();

        std::vector<const uchar*> premieres(fichiers.size(), nullptr);
        qint64 attendue = 0;
        for (std::size_t k = 0; k < logos.size(); ++k) {
            const TLogoQV& l = *logos[k];
            if (indices[k] < 0) {
                EXPECT_FALSE(l.FichierValide);
                continue;
            }
            ASSERT_TRUE(l.FichierValide) << k;
            const QImage& image = l.Gra->Image;
            EXPECT_EQ(image.pixelColor(10, 10).rgb(), couleurs[indices[k]].rgb()) << k;
            EXPECT_DOUBLE_EQ(l.Prop_Ori, 1.5);
            const uchar*& premiere = premieres[indices[k]];
            if (!premiere) {
                premiere = image.constBits();
                attendue += image.sizeInBytes();
            }
            EXPECT_EQ(image.constBits(), premiere) << k;
        }
        EXPECT_EQ(MemoireImagesUtilisee() - avant, attendue);
    }
    EXPECT_EQ(MemoireImagesUtilisee(), avant);
}

// Copies of one picture under other names, read together or later, are
// decoded once and share one copy; a file of the same pixels in other bytes
// is a picture of its own.
TEST(ImagePartagee, CopiesOfOnePictureUnderOtherNamesShareOneCopy)
{
    TempDir dossier;
    const QString original = ImageCouleur(dossier, QStringLiteral("original.png"), Qt::red);
    std::vector<QString> copies;
    for (int i = 0; i < 5; ++i) {
        copies.push_back(dossier.Chemin(QStringLiteral("copie%1.png").arg(i)));
        ASSERT_TRUE(QFile::copy(original, copies.back()));
    }
    QFile f(original);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    // A text chunk after the header (signature 8 bytes, header 25).
    QByteArray autre = octets.left(33);
    AjouterMorceau(autre, "tEXt", QByteArray("Comment\0autre", 13));
    autre += octets.mid(33);
    const QString autresOctets = Ecrire(dossier, QStringLiteral("autre.png"), autre);

    const qint64 avant = MemoireImagesUtilisee();
    {
        std::vector<std::unique_ptr<TLogoQV>> logos;
        {
            TLotImages lot;
            logos.push_back(std::make_unique<TLogoQV>(LigneLogo(original)));
            for (const QString& c : copies)
                logos.push_back(std::make_unique<TLogoQV>(LigneLogo(c)));
            logos.push_back(std::make_unique<TLogoQV>(LigneLogo(autresOctets)));
            lot.Terminer();
        }
        // One read alone after them.
        logos.push_back(std::make_unique<TLogoQV>(LigneLogo(copies.back())));
        for (const auto& l : logos) {
            ASSERT_TRUE(l->FichierValide) << l->Fichier.toStdString();
            EXPECT_EQ(l->Gra->Image.pixelColor(10, 10).rgb(), QColor(Qt::red).rgb());
        }
        const QImage& premiere = logos.front()->Gra->Image;
        for (std::size_t k = 1; k < logos.size(); ++k) {
            if (logos[k]->Fichier == autresOctets)
                continue;
            EXPECT_EQ(logos[k]->Gra->Image.constBits(), premiere.constBits()) << logos[k]->Fichier.toStdString();
        }
        const QImage& distincte = logos[copies.size() + 1]->Gra->Image;
        EXPECT_NE(distincte.constBits(), premiere.constBits());
        EXPECT_EQ(MemoireImagesUtilisee() - avant, premiere.sizeInBytes() + distincte.sizeInBytes());
    }
    EXPECT_EQ(MemoireImagesUtilisee(), avant);
}

// A large SVG's size comes from its root element alone, as the renderer would
// give it once parsed; what the root does not say gives no size, never a guess.
TEST(ImagePartagee, TheSizeOfALargeSvgIsReadFromItsRoot)
{
    struct Cas {
        const char* racine;
        QSize taille;
        QRectF boite;
    };
    const Cas cas[] = {
        {R"(<svg width="400" height="300">)", QSize(400, 300), QRectF()},
        {R"(<svg width="400px" height=" 300.9 " viewBox="0 0 100 50">)", QSize(400, 300), QRectF(0, 0, 100, 50)},
        {R"(<svg viewBox="-10,5 200 80">)", QSize(200, 80), QRectF(-10, 5, 200, 80)},
        {R"(<svg width="10mm" height="1in">)", QSize(35, 90), QRectF()},
        {R"(<svg width="50%" height="200" viewBox="0 0 300 100">)", QSize(150, 200), QRectF(0, 0, 300, 100)},
        {R"(<svg width="50%" height="200">)", QSize(), QRectF()},
        {R"(<svg width="400">)", QSize(), QRectF()},
        {R"(<svg width="3em" height="2em">)", QSize(), QRectF()},
        {R"(<svg viewBox="0 0 -5 10">)", QSize(), QRectF()},
        {R"(<svg width="1e300" height="10">)", QSize(), QRectF()},
        {R"(<html width="400" height="300">)", QSize(), QRectF()},
        {"pas du XML", QSize(), QRectF()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.racine);
        const QByteArray svg = QByteArray("<?xml version=\"1.0\"?>\n<!-- dessin -->\n") + c.racine + "</svg>";
        QRectF boite(1, 2, 3, 4);
        EXPECT_EQ(TailleRacineSvg(svg, &boite), c.taille);
        EXPECT_EQ(boite, c.boite);
        if (c.taille.isValid()) {
            EXPECT_EQ(QSvgRenderer(svg).defaultSize(), c.taille);
        }
    }
}
