/*
 * Tests of the picture object and its list. They cover loading by file kind, the ·-separated line
 * a document stores, duplication, the info text, corners and size, relinking missing files beside
 * the document, refusing unsuitable files or pictures with too many pixels, and reading
 * resolutions from BMP, PNG, JPEG EXIF and SVG data. The helpers copy fixtures into temporary
 * folders under new names, so that a file's name and its content can be varied separately. The
 * first two numbers passed to TLogoQV are the width L and height H, in hundredths of a millimetre:
 * 5000 by 2500 is shown as 50mm by 25mm.
 */
#include "core/model/objects/logo.h"

#include "core/model/document/setfolio.h"
#include "core/render/etatdessin.h"
#include "support/imagessynthetiques.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <sys/stat.h>

#include <memory>

namespace {

// Turns UTF-8 literals into QString, so that strings holding '·' or accented letters compare
// correctly.
QString L(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The path of a picture fixture in the test data's images folder.
QString Fixture(const char* nom)
{
    return CheminDonnees(QStringLiteral("images/") + QString::fromUtf8(nom));
}

// A copy of a fixture under another name in the folder.
QString Copie(const TempDir& dossier, const char* fixture, const char* nom)
{
    // Writes the fixture's bytes under the new name. This lets a test give, for example, a bitmap
    // a .png name, or a JPEG an upper-case .JPEG extension.
    const QString cible = dossier.Chemin(QString::fromUtf8(nom));
    EcrireOctets(cible, LireOctets(Fixture(fixture)));
    return cible;
}

// A picture list whose destructor frees the pictures that Ajout made. Each one is 1000 by 500
// hundredths of a millimetre.
struct Logos : TListLogoQV {
    ~Logos() override { FreeObjetPointe(); }
    TLogoQV* Ajout(const QString& fichier, int folio)
    {
        auto* l = new TLogoQV(1000, 500, fichier, folio);
        Add(l);
        return l;
    }
};

} // namespace

// The kind is taken from the name, so the bitmap named .png is of kind PNG and is invalid. The
// text file gets no picture at all (kind -1), but a message. A missing file gets neither a message
// nor a valid picture.
TEST(TLogoQV, LoadingByKind)
{
    TempDir dossier;
    EcrireOctets(dossier.Chemin(QStringLiteral("notes.txt")), "du texte");
    const struct {
        QString fichier;
        int type;
        bool valide;
        int largeur, hauteur;
        bool message;
    } cas[] = {
        {Fixture("bitmap96.bmp"), GraphiqueBMP, true, 2, 2, false},
        {Fixture("exif_intel.jpg"), GraphiqueJPG, true, 8, 6, false},
        {Copie(dossier, "exif_intel.jpg", "photo.JPEG"), GraphiqueJPG, true, 8, 6, false},
        {Fixture("phys300.png"), GraphiquePNG, true, 3, 2, false},
        {Fixture("logo.svg"), GraphiqueSVG, true, 40, 20, false},
        {Fixture("tronque.png"), GraphiquePNG, false, 0, 0, true},
        {Fixture("abime.svg"), GraphiqueSVG, false, 0, 0, true},
        {Copie(dossier, "bitmap96.bmp", "pas_un_png.png"), GraphiquePNG, false, 0, 0, true},
        {dossier.Chemin(QStringLiteral("notes.txt")), -1, false, 0, 0, true},
        {dossier.Chemin(QStringLiteral("absent.png")), GraphiquePNG, false, 0, 0, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier.toStdString());
        TLogoQV l(2);
        l.Fichier = c.fichier;
        // 7 is a value no fixture yields. It shows whether a failed load leaves the stored
        // proportion alone.
        l.Prop_Ori = 7;
        QStringList messages;
        EXPECT_EQ(l.ChargerFichier(&messages), c.valide);
        EXPECT_EQ(l.FichierValide, c.valide);
        EXPECT_EQ(l.Gra ? l.Gra->Type : -1, c.type);
        if (c.message)
            EXPECT_EQ(messages, QStringList{c.fichier + L(": Fichier image non valide")});
        else
            EXPECT_TRUE(messages.isEmpty());
        if (!c.valide) {
            EXPECT_EQ(l.Prop_Ori, 7) << "the stored proportion survives";
            continue;
        }
        EXPECT_EQ(l.Gra->Width(), c.largeur);
        EXPECT_EQ(l.Gra->Height(), c.hauteur);
        // The proportion is width over height: 8/6 for the JPEG, 2 for the 40 by 20 SVG.
        EXPECT_DOUBLE_EQ(l.Prop_Ori, double(c.largeur) / c.hauteur);
        EXPECT_EQ(l.Prop_Garder, c.type != GraphiqueSVG) << "an SVG keeps the user's choice";
        EXPECT_EQ(l.TypeGraphique(), c.type);
    }
}

TEST(TLogoQV, FileLineKeepsTheStoredChoices)
{
    const QString bmp = Fixture("bitmap96.bmp");
    // The proportion is written multiplied by 1000. The stored 1500 stands for 1.5, and the 2 by 2
    // bitmap's own 1.0 is written back as 1000. The field after the file name, 0 here and 1 below,
    // goes with Prop_Garder false and true.
    const QString ligne = L("100·200·5000·2500·") + bmp + L("·0·1500·3·0·");
    const TLogoQV l(ligne);
    EXPECT_TRUE(l.FichierValide);
    EXPECT_FALSE(l.Prop_Garder) << "a document's choice is kept on reload";
    EXPECT_DOUBLE_EQ(l.Prop_Ori, 1.0) << "the picture's own proportion replaces the stored one";
    EXPECT_EQ(l.Folio, 3);
    EXPECT_EQ(l.Pos, TPoint(100, 200));
    EXPECT_EQ(l.EcrireFichier(), L("100·200·5000·2500·") + bmp + L("·0·1000·3·0·"));

    // The file is missing, so the stored proportion 1.5 stays and the line is written back
    // unchanged.
    const TLogoQV absent(L("0·0·10·10·/nulle/part/image.png·1·1500·0·0·"));
    EXPECT_FALSE(absent.FichierValide);
    EXPECT_DOUBLE_EQ(absent.Prop_Ori, 1.5);
    EXPECT_TRUE(absent.Prop_Garder);
    EXPECT_EQ(absent.EcrireFichier(), L("0·0·10·10·/nulle/part/image.png·1·1500·0·0·"));

    // These three lines throw: one stops after the proportion, one has the word "feuille" where
    // the folio goes, and one has "dix" for the width.
    for (const char* faux : {"0·0·10·10·x.png·1·1500·", "0·0·10·10·x.png·1·1500·feuille·0·", "0·0·dix·10·x.png·1·1500·0·0·"})
        EXPECT_THROW(TLogoQV(L(faux)), EConvertError) << faux;
}

TEST(TLogoQV, CopiesKeepThePictureWithoutReadingTheFile)
{
    TempDir dossier;
    const QString png = Copie(dossier, "alpha.png", "alpha.png");
    TLogoQV l(1000, 1000, png, 4);
    ASSERT_TRUE(l.FichierValide);
    // The file is deleted before duplication, so the copy can only get its picture from the source
    // object.
    QFile::remove(png);
    std::unique_ptr<TLogoQV> copie(l.Dupliquer());
    EXPECT_TRUE(copie->FichierValide);
    EXPECT_EQ(copie->Folio, 4);
    ASSERT_TRUE(copie->IsPNG());
    EXPECT_EQ(copie->Gra->Image, l.Gra->Image);
    // The copy has its own picture object with equal pixels, rather than sharing the source's.
    EXPECT_NE(copie->Gra.get(), l.Gra.get());
    EXPECT_EQ(copie->EcrireFichier(), l.EcrireFichier());

    TLogoQV invalide(10, 10, dossier.Chemin(QStringLiteral("absent.svg")), 0);
    // The source's file is missing, yet the duplicate still gets a picture, empty and of the SVG
    // kind.
    std::unique_ptr<TLogoQV> vide(invalide.Dupliquer());
    ASSERT_TRUE(vide->IsSVG()) << "a picture of the source's kind";
    EXPECT_TRUE(vide->Gra->Vide());
}

TEST(TLogoQV, TextsCornersAndSizes)
{
    TLogoQV l(5000, 2500, Fixture("logo.svg"), 0);
    ASSERT_TRUE(l.FichierValide);
    l.Prop_Garder = true;
    EXPECT_EQ(l.TexteInfo(L("Folio: 1")),
              Fixture("logo.svg") + L(", Valide=vrai, L=50mm, H=25mm, Proportion=O(2), Folio: 1"));
    EXPECT_EQ(l.TaillePourFichier(), L("_5000_2500"));

    TLogoQV png(100, 100, Fixture("alpha.png"), 0);
    EXPECT_TRUE(png.TexteInfo(L("F")).endsWith(L(", F, Transparence: oui, ptmPartial")));
    TLogoQV opaque(100, 100, Fixture("phys300.png"), 0);
    EXPECT_TRUE(opaque.TexteInfo(L("F")).endsWith(L(", F, Transparence: non, ptmNome")));
    TLogoQV palette(100, 100, Fixture("palette_transparente.png"), 0);
    EXPECT_TRUE(palette.TexteInfo(L("F")).endsWith(L("ptmBit")));
    TLogoQV manquant(100, 100, L("/nulle/part/x.png"), 0);
    // When the file can't be loaded, the text is just "Erreur: " followed by the path.
    EXPECT_EQ(manquant.TexteInfo(L("F")), L("Erreur: /nulle/part/x.png"));

    l.Pos = {10, 20};
    const struct {
        int index;
        TPoint coin;
    } coins[] = {{1, {10, 20}}, {2, {5010, 20}}, {3, {5010, 2520}}, {4, {10, 2520}}, {5, {-1, -1}}, {0, {-1, -1}}};
    for (const auto& c : coins) {
        TPoint p{-1, -1};
        l.Angle(c.index, p);
        EXPECT_EQ(p, c.coin) << c.index;
    }
    TTaille t;
    l.CalculerTaille(t);
    // The box runs from Pos to Pos plus (L, H).
    EXPECT_EQ(t, (TTaille{10, 20, 5010, 2520}));

    TLogoQV bmp(1, 1, Fixture("bitmap96.bmp"), 0);
    bmp.InitTaille();
    // InitTaille replaces the given 1 by 1 with a size taken from the 2 by 2 bitmap.
    EXPECT_EQ(bmp.L, 20);
    EXPECT_EQ(bmp.H, 20);
    TLogoQV sansImage(7, 0, L("x.gif"), 0);
    sansImage.InitTaille();
    // Without a loaded picture, InitTaille keeps the 7 it was given.
    EXPECT_EQ(sansImage.L, 7) << "no picture, no size";

    TLogoQV nom(0);
    nom.Fichier = L("dessins\\logo.svg");
    EXPECT_TRUE(nom.IsFichierSVG());
    nom.Fichier = L("logo.SVG");
    // IsFichierSVG matches the lower-case extension only and accepts a backslash path, whereas
    // TypeGraphiqueDepuisNom ignores case.
    EXPECT_FALSE(nom.IsFichierSVG());
    EXPECT_EQ(TypeGraphiqueDepuisNom(L("C:\\a.b\\LOGO.Svg")), GraphiqueSVG);
    // A dot in a folder name doesn't count: only the last path part's extension gives the kind.
    EXPECT_EQ(TypeGraphiqueDepuisNom(L("C:\\a.png\\logo")), -1);

    const TLogoADessiner d = l.VersLogoADessiner();
    EXPECT_EQ(d.TypeGraphique, GraphiqueSVG);
    EXPECT_FALSE(d.Svg.isEmpty());
    EXPECT_EQ(d.L, 5000);
}

TEST(TLogoQV, RelinkingToTheDocumentsFolder)
{
    TempDir dossier;
    const QString document = dossier.Chemin(QStringLiteral("schema.qv5"));
    const QString nouveau = Copie(dossier, "phys300.png", "logo.png");
    Logos logos;
    // The old Windows path doesn't exist here, but a file of the same base name, logo.png, lies
    // beside the document.
    TLogoQV* deplace = logos.Ajout(L("C:\\Anciens\\Logos\\logo.png"), 0);
    TLogoQV* present = logos.Ajout(Fixture("bitmap96.bmp"), 0);
    TLogoQV* absent = logos.Ajout(L("/ailleurs/Absent.png"), 1);
    logos.Ajout(L("/ailleurs/b.png"), 2);
    ASSERT_FALSE(deplace->FichierValide);

    QStringList rapport;
    QStringList manquants{L("b.png"), L("A.png"), L("a.PNG")};
    // The return value, 2, is the number of pictures still missing: Absent.png and b.png. The
    // present bitmap is left out of the report.
    EXPECT_EQ(logos.VerifierFichierImage(document, L("Cartouche: "), &rapport, &manquants), 2);
    EXPECT_EQ(deplace->Fichier, nouveau);
    EXPECT_TRUE(deplace->FichierValide);
    EXPECT_TRUE(present->FichierValide);
    EXPECT_FALSE(absent->FichierValide);
    // Each reported picture takes three lines: "Folio NN:" with the prefix and the outcome, then
    // either the old path "-->" the new one or the path tried beside the document, then an empty
    // line. Folio 0 is written 01.
    const QStringList attendu{
        L("Folio 01: Cartouche: Fichier renommé: "),
        L("C:\\Anciens\\Logos\\logo.png--> ") + nouveau,
        QString(),
        L("Folio 02: Cartouche: Fichier non trouvé: "),
        dossier.Chemin(QStringLiteral("Absent.png")),
        QString(),
        L("Folio 03: Cartouche: Fichier non trouvé: "),
        dossier.Chemin(QStringLiteral("b.png")),
        QString(),
    };
    EXPECT_EQ(rapport, attendu);
    // "b.png" already in the list isn't added again, and "a.PNG" is gone beside "A.png", so each
    // name appears once regardless of case, in sorted order.
    EXPECT_EQ(manquants, (QStringList{L("A.png"), L("Absent.png"), L("b.png")}));

    // Without lists, and with a name that differs only in case.
    TLogoQV casse(0);
    casse.Fichier = L("D:\\x\\LOGO.PNG");
    // LOGO.PNG is found as the logo.png beside the document, although the case differs.
    EXPECT_TRUE(casse.VerifierFichierImage(document, QString(), QString(), nullptr, nullptr));
    EXPECT_TRUE(casse.FichierValide);
}

// A picture named without its folder ("logo.png", a document copied without
// it) is never taken from the program's current folder, where a file of that
// name may lie: the check looks for it beside the document only, and says it
// missing when it is not there.
TEST(TLogoQV, ABareNameIsLookedForBesideTheDocumentOnly)
{
    TempDir courant;
    QImage carree(4, 4, QImage::Format_RGB32);
    carree.fill(Qt::red);
    ASSERT_TRUE(carree.save(courant.Chemin(QStringLiteral("logo.png"))));
    const QString avant = QDir::currentPath();
    // The current folder now holds a 4 by 4 logo.png, so a lookup relative to it would succeed. It
    // is set back at the end.
    ASSERT_TRUE(QDir::setCurrent(courant.Dossier()));
    struct Cas {
        const char* Nom;
        bool Voisin; // a picture of that name beside the document
    };
    for (const Cas& c : {Cas{"missing beside the document", false}, Cas{"beside the document", true}}) {
        SCOPED_TRACE(c.Nom);
        TempDir projet;
        const QString document = projet.Chemin(QStringLiteral("schema.qv5"));
        const QString voisin = projet.Chemin(QStringLiteral("logo.png"));
        if (c.Voisin) {
            // An 8 by 2 picture has proportion 4.0, which tells it apart from the square one in
            // the current folder, whose proportion is 1.
            QImage large(8, 2, QImage::Format_RGB32);
            large.fill(Qt::blue);
            ASSERT_TRUE(large.save(voisin));
        }
        Logos logos;
        TLogoQV* logo = logos.Ajout(QStringLiteral("logo.png"), 0);
        EXPECT_FALSE(logo->FichierValide) << "taken from the current folder";
        QStringList liste;
        // The picture is invalid, so the list of valid pictures stays empty.
        logos.ListeImage(liste);
        EXPECT_TRUE(liste.isEmpty());

        QStringList rapport;
        QStringList manquants;
        // The count of missing pictures is 1 when nothing lies beside the document, and 0 when the
        // neighbour is found and relinked.
        EXPECT_EQ(logos.VerifierFichierImage(document, QString(), &rapport, &manquants), c.Voisin ? 0 : 1);
        EXPECT_EQ(logo->FichierValide, c.Voisin);
        if (c.Voisin) {
            EXPECT_EQ(logo->Fichier, voisin);
            EXPECT_DOUBLE_EQ(logo->Prop_Ori, 4.0);
            EXPECT_EQ(rapport, (QStringList{L("Folio 01: Fichier renommé: "), L("logo.png--> ") + voisin, QString()}));
        } else {
            EXPECT_EQ(logo->Fichier, QStringLiteral("logo.png"));
            EXPECT_EQ(rapport, (QStringList{L("Folio 01: Fichier non trouvé: "), voisin, QString()}));
            EXPECT_EQ(manquants, QStringList{QStringLiteral("logo.png")});
        }
    }
    QDir::setCurrent(avant);
}

TEST(TLogoQV, OnlyRegularFilesOfSensibleSizeAreRead)
{
    TempDir dossier;
    // A folder named like a picture, a FIFO, and a file one byte over TailleMaxFichierImage each
    // have to be refused with one message and one reason. The test finishing at all shows that the
    // FIFO is never read until it would block.
    QDir(dossier.Dossier()).mkdir(QStringLiteral("dossier.png"));
    const QString tube = dossier.Chemin(QStringLiteral("tube.png"));
    ASSERT_EQ(mkfifo(tube.toLocal8Bit().constData(), 0600), 0);
    const QString enorme = dossier.Chemin(QStringLiteral("enorme.png"));
    {
        QFile f(enorme);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(TailleMaxFichierImage + 1));
    }
    for (const QString& chemin : {dossier.Chemin(QStringLiteral("dossier.png")), tube, enorme}) {
        TLogoQV l(0);
        l.Fichier = chemin;
        QStringList messages;
        EXPECT_FALSE(l.ChargerFichier(&messages)) << chemin.toStdString();
        EXPECT_EQ(messages.size(), 1);
        QByteArray octets;
        QString erreur;
        EXPECT_FALSE(LireOctetsImage(chemin, octets, &erreur));
        EXPECT_FALSE(erreur.isEmpty());
    }
    QByteArray octets;
    // alpha.png is 74 bytes long.
    EXPECT_TRUE(LireOctetsImage(Fixture("alpha.png"), octets));
    EXPECT_EQ(octets.size(), 74);
}

// A picture is bounded by its pixels, which its decoding costs, not by its
// file's size: a camera's photograph of 24 million pixels is taken however
// little its file is compressed, and a picture of too many pixels is refused
// from its header, before any decoding, with its size in the reason.
TEST(TLogoQV, PicturesAreBoundedByTheirPixelsNotTheirFiles)
{
    TempDir dossier;
    // A bitmap header announcing 20000 x 10000 pixels of 24 bits.
    QByteArray bmp("BM", 2);
    const auto u32 = [&bmp](quint32 v) {
        for (int i = 0; i < 4; ++i)
            bmp.append(char((v >> (8 * i)) & 0xFF));
    };
    const auto u16 = [&bmp](quint16 v) { bmp.append(char(v & 0xFF)).append(char(v >> 8)); };
    // The usual 54-byte BMP header. The file size is 54 plus 20000 × 10000 × 3 bytes of 24-bit
    // pixels (rows of 60000 bytes need no padding). Then come the reserved word, the pixel offset
    // 54, the info header size 40, width, height, one plane and 24 bits, and six zero fields. The
    // file itself is only the header.
    u32(54 + 600000000u);
    u32(0);
    u32(54);
    u32(40);
    u32(20000);
    u32(10000);
    u16(1);
    u16(24);
    for (int i = 0; i < 6; ++i)
        u32(0);
    EcrireOctets(dossier.Chemin(QStringLiteral("entete.bmp")), bmp);

    // 20000 × 10000 is 200 million pixels, twice the bound given in the message.
    const QString tropGrande = QStringLiteral("Image trop grande: 20000 x 10000 pixels (au plus 100 millions de pixels)");
    // As large a file as its pixels, past the former bound of picture files.
    const QString photo = dossier.Chemin(QStringLiteral("photo.bmp"));
    ASSERT_TRUE(EcrireBmpNoir(photo, 6000, 4000));
    // 6000 × 4000 is 24 million pixels, under the bound, although the file is larger than
    // TailleMaxFichierImage.
    ASSERT_GT(QFileInfo(photo).size(), TailleMaxFichierImage);
    const QString enorme = dossier.Chemin(QStringLiteral("enorme.png"));
    ASSERT_TRUE(EcrirePngNoir(enorme, 20000, 10000));
    struct Cas {
        QString chemin;
        QSize pixels;
        QString raison; // empty: taken
    };
    const Cas cas[] = {
        {photo, {6000, 4000}, QString()},
        {enorme, {}, tropGrande},
        {dossier.Chemin(QStringLiteral("entete.bmp")), {}, tropGrande},
    };
    for (const Cas& c : cas) {
        const QString& chemin = c.chemin;
        SCOPED_TRACE(chemin.toStdString());
        TLogoQV l(0);
        l.Fichier = chemin;
        // Drawn 20 cm wide: decoded no larger than that.
        l.L = 20000;
        // 13333 keeps the photo's 3:2 shape at 20000 wide.
        l.H = 13333;
        QStringList messages;
        const bool charge = l.ChargerFichier(&messages);
        if (c.raison.isEmpty()) {
            EXPECT_TRUE(charge);
            EXPECT_TRUE(l.FichierValide);
            ASSERT_TRUE(l.Gra);
            EXPECT_EQ(l.Gra->Width(), c.pixels.width());
            EXPECT_EQ(l.Gra->Height(), c.pixels.height());
            continue;
        }
        EXPECT_FALSE(charge);
        EXPECT_FALSE(l.FichierValide);
        // The message is the path, ": ", then the same reason that LireOctetsImage gives below.
        EXPECT_EQ(messages, QStringList{chemin + QStringLiteral(": ") + c.raison});
        QByteArray octets;
        QString raison;
        EXPECT_FALSE(LireOctetsImage(chemin, octets, &raison, TypeGraphiqueDepuisNom(chemin)));
        EXPECT_EQ(raison, c.raison);
        // A refused picture yields no bytes.
        EXPECT_TRUE(octets.isEmpty());
    }
}

// An SVG picture that points at another file is drawn without opening it: a
// FIFO there would otherwise hang the reader for ever.
TEST(TLogoQV, SvgPicturesOpenNoOtherFile)
{
    TempDir dossier;
    const QString tube = dossier.Chemin(QStringLiteral("tube.png"));
    ASSERT_EQ(mkfifo(tube.toLocal8Bit().constData(), 0600), 0);
    const QString svg = dossier.Chemin(QStringLiteral("lien.svg"));
    EcrireOctets(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                      "width=\"40\" height=\"20\"><rect width=\"40\" height=\"20\" fill=\"red\"/>"
                      "<image width=\"10\" height=\"10\" xlink:href=\"" + tube.toUtf8() + "\"/></svg>");
    TLogoQV l(0);
    l.Fichier = svg;
    ASSERT_TRUE(l.ChargerFichier(nullptr));
    const TLogoADessiner d = l.VersLogoADessiner();
    // The SVG handed on for drawing no longer names the FIFO, but keeps the rectangle.
    EXPECT_FALSE(d.Svg.contains("tube.png"));
    EXPECT_TRUE(d.Svg.contains("rect"));
}

TEST(ImageMeta, Resolutions)
{
    int h = 0, v = 0;
    EXPECT_TRUE(DPI_BMP(Fixture("bitmap96.bmp"), h, v));
    EXPECT_EQ(h, 96);
    EXPECT_EQ(v, 96);
    // A PNG and a missing file both give no BMP resolution.
    EXPECT_FALSE(DPI_BMP(Fixture("phys300.png"), h, v));
    EXPECT_FALSE(DPI_BMP(Fixture("nulle_part.bmp"), h, v));

    const TLogoQV p300(10, 10, Fixture("phys300.png"), 0);
    EXPECT_TRUE(p300.DPI_PNG(h, v));
    EXPECT_EQ(h, 300);
    EXPECT_EQ(v, 300);
    // A pHYs chunk whose unit is 0 gives no resolution, and neither does a PNG without one.
    EXPECT_FALSE(TLogoQV(10, 10, Fixture("phys_sans_unite.png"), 0).DPI_PNG(h, v)) << "unit 0";
    EXPECT_FALSE(TLogoQV(10, 10, Fixture("alpha.png"), 0).DPI_PNG(h, v)) << "no chunk";
    EXPECT_FALSE(p300.DPI_SVG(h, v));

    EXPECT_TRUE(TLogoQV(10, 10, Fixture("logo.svg"), 0).DPI_SVG(h, v));
    EXPECT_EQ(h, 400);
    EXPECT_EQ(v, 200);

    int ecranH = 0, ecranV = 0;
    EXPECT_TRUE(DPI_Ecran(ecranH, ecranV));
    EXPECT_GT(ecranH, 0);
    const struct {
        const char* fichier;
        bool valide;
        int h, v;
    } jpeg[] = {
        {"exif_intel.jpg", true, 300, 72},
        {"exif_motorola.jpg", true, 300, -1},
        {"exif_apres_commentaire.jpg", true, 150, 150},
        {"exif_tronque.jpg", true, -1, -1},
        {"sans_exif.jpg", false, 0, 0},
        {"phys300.png", false, 0, 0},
    };
    for (const auto& c : jpeg) {
        SCOPED_TRACE(c.fichier);
        h = v = 0;
        // Only the JPEG without EXIF data and the PNG fail. A truncated EXIF block still succeeds,
        // with the screen's value in place of each missing one.
        ASSERT_EQ(DPI_JPG(Fixture(c.fichier), h, v), c.valide);
        if (!c.valide)
            continue;
        // -1: the screen's horizontal resolution stands for a missing one.
        EXPECT_EQ(h, c.h < 0 ? ecranH : c.h);
        EXPECT_EQ(v, c.v < 0 ? ecranH : c.v);
    }
}

TEST(ImageMeta, ExifDetails)
{
    TExif e;
    e.ReadFromFile(Fixture("exif_intel.jpg"));
    EXPECT_TRUE(e.Valid);
    EXPECT_FALSE(e.MotorolaOrder);
    EXPECT_EQ(e.Make, L("TestCam"));
    EXPECT_EQ(e.ResolutionUnit, 2);
    // The EXIF image size of 8 by 6 agrees with the JPEG's pixels checked in the loading test.
    EXPECT_EQ(e.ExifImageWidth, 8);
    EXPECT_EQ(e.ExifImageHeight, 6);

    e.ReadFromFile(Fixture("exif_motorola.jpg"));
    EXPECT_TRUE(e.MotorolaOrder);
    EXPECT_EQ(e.XResolution, 300);
    // Here the vertical resolution is 0, where DPI_JPG reports the screen's value for the same
    // file.
    EXPECT_EQ(e.YResolution, 0);
    EXPECT_EQ(e.ExifImageHeight, 6);

    // Big-endian, with the orientation and the EXIF sub-directory.
    e.ReadFromFile(Fixture("exif_orientation.jpg"));
    EXPECT_TRUE(e.MotorolaOrder);
    EXPECT_EQ(e.Make, L("Qorvela"));
    EXPECT_EQ(e.Orientation, 6);
    EXPECT_EQ(e.OrientationDesc, L("Rotated 90 right"));
    EXPECT_EQ(e.XResolution, 300);
    EXPECT_EQ(e.YResolution, 300);
    EXPECT_EQ(e.ExposureTime, L("1/125"));
    EXPECT_DOUBLE_EQ(e.FNumber, 2.8);
    EXPECT_EQ(e.ISOSpeed, 200);
    EXPECT_EQ(e.FlashDesc, L("Flash fired"));
    EXPECT_EQ(e.UserComments, L("bonjour"));
    EXPECT_EQ(e.ExifImageWidth, 8);

    e.ReadFromFile(Fixture("exif_tronque.jpg"));
    EXPECT_TRUE(e.Valid);
    // A truncated EXIF block still counts as valid, but leaves its fields empty or 0.
    EXPECT_TRUE(e.Make.isEmpty());
    EXPECT_EQ(e.XResolution, 0);

    e.ReadFromFile(Fixture("nulle_part.jpg"));
    EXPECT_TRUE(e.Valid) << "a missing file leaves everything as it was";
    e.ReadFromFile(Fixture("phys300.png"));
    // A file that isn't a JPEG clears Valid.
    EXPECT_FALSE(e.Valid);

    TempDir dossier;
    // Reading a folder throws, where a missing file is silently ignored.
    EXPECT_THROW(e.ReadFromFile(dossier.Dossier()), EInOutError);

    // Any prefix of a good file reads without going past its end.
    const QByteArray complet = LireOctets(Fixture("exif_intel.jpg"));
    // n runs up to the full size, so the whole file is read too. Any prefix must give either no
    // resolution or the true 300, never a value read from beyond the data.
    for (int n = 0; n <= complet.size(); ++n) {
        TExif partiel;
        partiel.ReadFromData(complet.left(n));
        if (partiel.XResolution != 0) {
            EXPECT_EQ(partiel.XResolution, 300) << n;
        }
    }
}

TEST(ImageMeta, PngChunks)
{
    TInfoPng info;
    EXPECT_TRUE(LireInfoPng(LireOctets(Fixture("tronque.png")), info));
    EXPECT_EQ(info.Largeur, 3);
    EXPECT_EQ(info.Hauteur, 2);
    // tronque.png still gives its 3 by 2 size, read from the header ahead of the cut.
    EXPECT_FALSE(info.PhysPresent) << "the chunk is cut";
    EXPECT_FALSE(LireInfoPng(LireOctets(Fixture("bitmap96.bmp")), info));
    // The width lies at bytes 16 to 19 and the height at 20 to 23, after the 8-byte signature and
    // the IHDR length and type, so 20 bytes hold no height.
    EXPECT_FALSE(LireInfoPng(LireOctets(Fixture("tronque.png")).left(20), info));
    EXPECT_TRUE(LireInfoPng(LireOctets(Fixture("phys_sans_unite.png")), info));
    EXPECT_TRUE(info.PhysPresent);
    EXPECT_EQ(info.Unite, 0);
    EXPECT_EQ(TexteModeTransparence(ptmNone), L("ptmNome"));
    // A mode number with no name gives an empty text.
    EXPECT_TRUE(TexteModeTransparence(7).isEmpty());
    std::int32_t x = 0, y = 0;
    // One byte short of the 54-byte header is refused, although the resolution fields at offsets
    // 38 to 45 lie within the 53 bytes.
    EXPECT_FALSE(LireResolutionBmp(LireOctets(Fixture("bitmap96.bmp")).left(53), x, y));
}

TEST(TListLogoQV, SheetsLinksAndLists)
{
    TempDir dossier;
    const QString png = Copie(dossier, "phys300.png", "Logo.png");
    Logos logos;
    TLogoQV* a = logos.Ajout(png, 2);
    // "Logo.png" and "LOGO.PNG" name the same copy here, and both count as valid. The absent file
    // doesn't.
    TLogoQV* b = logos.Ajout(dossier.Chemin(QStringLiteral("LOGO.PNG")), 0);
    TLogoQV* c = logos.Ajout(dossier.Chemin(QStringLiteral("absent.png")), 5);
    EXPECT_EQ(logos.NbImageValide(), 2);

    QStringList images{L("autre.png")};
    logos.ListeImage(images);
    // The one file, named twice with different case, is added once, in a's spelling, after the
    // names already there.
    EXPECT_EQ(images, (QStringList{L("autre.png"), png})) << "names keep their case, once";

    TListObjet changes;
    logos.ModifierLien(png.toUpper(), L("nouveau.png"), changes);
    EXPECT_EQ(a->Fichier, L("nouveau.png"));
    EXPECT_EQ(b->Fichier, L("nouveau.png")) << "the same file whatever the case";
    EXPECT_EQ(c->Fichier, dossier.Chemin(QStringLiteral("absent.png")));
    // The upper-case old name still matches a and b. Each changed picture goes into changes once.
    EXPECT_EQ(changes.Count(), 2);

    TSetFolio s;
    InitSetFolioUn(2, s);
    AjouterFolioAuSet(5, s);
    TListObjet extrait;
    // The folio set holds 2 and 5, which keeps a and c.
    logos.GarderSelonFolio(extrait, s);
    EXPECT_EQ(extrait.Count(), 2);
    EXPECT_EQ(logos.NombreObjet(s), 2);
    EXPECT_EQ(logos.NombreObjet(0), 1);
    logos.TrierSelonOrdre(1, taIgnore);
    EXPECT_EQ(logos.LogoQV(0), b);
    EXPECT_EQ(logos.LogoQV(2), c);
    logos.ChangerDeFolio(5, 1);
    EXPECT_EQ(c->Folio, 1);
    // With 1, a (on folio 2) is removed, while b on folio 0 and c, now on folio 1, stay.
    logos.VerifierSiFolioValide(1);
    EXPECT_EQ(logos.Count(), 2);
    EXPECT_FALSE(logos.IsDansListe(a));
    // Only c is on folio 1, so one picture is erased, leaving b to be moved to folio 7.
    EXPECT_EQ(logos.EffacerFolio(1), 1);
    logos.ChangerTousDeFolio(7);
    EXPECT_EQ(b->Folio, 7);
}
