// Large bitmap, JPEG and PNG pictures of a document are decoded on a worker
// after the document opens: the window paints their frames at once, then the
// pictures when the decodes end (told by the decode, not by a paint asked
// for); a picture that does not decode becomes an image in error, reported
// once; a print draws the picture decoded at the size printed, exactly as a
// decode done there and then would.

#include "core/foundation/dossiers.h"
#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "core/model/objects/analysesvg.h"
#include "core/model/objects/decodageimage.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/pngreduit.h"
#include "core/platform/canvas.h"
#include "core/platform/textfile.h"
#include "core/render/apercufolio.h"
#include "core/render/etatdessin.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/child.h"
#include "gui/shell/mdi.h"
#include "support/fenetresdocument.h"
#include "support/pixels.h"
#include "support/poolretenu.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

QString Utf8(const char* t)
{
    return QString::fromUtf8(t);
}

QByteArray OctetsPng(const QImage& image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&tampon, "PNG"));
    return octets;
}

// Four quarters of their own colours, with a fine pattern in each, so that a
// reduction to another size gives other pixels.
QImage ImageMotif(int largeur, int hauteur)
{
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x) {
            const int q = (x * 2 >= largeur) + 2 * (y * 2 >= hauteur);
            const int f = ((x ^ y) & 7) * 8;
            const QRgb couleurs[] = {qRgb(200 - f, 40, 40), qRgb(40, 200 - f, 40), qRgb(40, 40, 200 - f),
                                     qRgb(200 - f, 200 - f, 40)};
            image.setPixel(x, y, couleurs[q]);
        }
    return image;
}

// The minimal document with one image of `image`, 100 mm square, at (20, 20) mm.
QString DocumentUneImage(const TempDir& dir, const QString& image)
{
    QStringList l;
    EXPECT_TRUE(ChargerLignes(CheminDonnees(QStringLiteral("documents/minimal.qv5")), l));
    const qsizetype p = l.indexOf(Utf8("¤#Parametre¤"));
    EXPECT_GE(p, 0);
    l.insert(p, Utf8("2000·2000·10000·10000·%1·1·1000·0·0·").arg(image));
    l.insert(p, Utf8("¤#Logo¤"));
    const QString chemin = dir.Chemin(QStringLiteral("images.qv5"));
    EXPECT_TRUE(EcrireLignes(chemin, l, EncodageTexte::Ansi));
    return chemin;
}


class GrandeImageRaster : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitOption(OptionCAO);
        OptionCAO.AfficherApercuMDI = false;
        DossierCAO.QV_RepMod.clear();
        m_seuil = TDecodageImage::SeuilPixels();
        // Pictures of a few hundred pixels stand for those of a hundred million.
        TDecodageImage::DefinirSeuilPixels(10000);
        mdi.resize(1000, 700);
        mdi.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mdi));
    }
    void TearDown() override
    {
        TDecodageImage::AttendreDecodages();
        QCoreApplication::processEvents();
        TDecodageImage::DefinirSeuilPixels(m_seuil);
    }
    TChild* Ouvrir(const QString& chemin)
    {
        mdi.OuvrirDocument(chemin);
        const QList<TChild*> enfants = Enfants(mdi.Fenetres());
        return enfants.size() == 1 ? enfants.first() : nullptr;
    }

    RecordingSink sink;
    TempDir dir;
    TMDI mdi{false};
    qint64 m_seuil = 0;
};

} // namespace

// The document opens with the picture's size from its header and no pixels;
// the first paint draws its frame; the end of the decode makes the window
// paint the picture by itself.
TEST_F(GrandeImageRaster, LeCadrePuisLImageQuandElleEstDecodee)
{
    QImage bleue(400, 300, QImage::Format_RGB32);
    bleue.fill(qRgb(0, 0, 255));
    const QString image = dir.Chemin(QStringLiteral("bleue.png"));
    EcrireOctets(image, OctetsPng(bleue));
    const QString chemin = DocumentUneImage(dir, image);
    PoolRetenu travaux;
    TChild* child = Ouvrir(chemin);
    ASSERT_TRUE(child);
    ASSERT_EQ(child->Doc().Sch->ListLo.Count(), 1);
    const TLogoQV* logo = child->Doc().Sch->ListLo.Item<TLogoQV>(0);
    ASSERT_TRUE(logo->FichierValide);
    ASSERT_TRUE(logo->Gra);
    EXPECT_TRUE(logo->Gra->Image.isNull()) << "décodée pendant la lecture";
    ASSERT_TRUE(logo->Gra->Decodage);
    EXPECT_EQ(QSize(logo->Gra->Width(), logo->Gra->Height()), QSize(400, 300));
    EXPECT_DOUBLE_EQ(logo->Prop_Ori, 400.0 / 300.0);
    const QRgb gris = QColor(Qt::gray).rgb();
    child->SB->Repaint();
    const int cadre = CompterPixelsRgb(child->SB->Image(), gris);
    EXPECT_GT(cadre, 100);
    EXPECT_EQ(CompterPixelsRgb(child->SB->Image(), qRgb(0, 0, 255)), 0);
    travaux.Liberer();
    // No paint asked: the decode tells the window.
    QElapsedTimer t;
    t.start();
    int bleus = 0;
    while (bleus < 1000 && t.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        bleus = CompterPixelsRgb(child->SB->Image(), qRgb(0, 0, 255));
    }
    EXPECT_GT(bleus, 1000);
    EXPECT_LT(CompterPixelsRgb(child->SB->Image(), gris), cadre);
    EXPECT_EQ(logo->Gra->Decodage->Etat(), TDecodageImage::Pret);
    EXPECT_TRUE(sink.messages.empty());
    child->Doc().Dirty = false;
}

// A PNG whose header reads but whose rows are damaged: valid while it is
// decoded, then, once the decode fails, the image and its copy (as undo
// keeps) are in error, drawn as a missing file, and it is reported once.
TEST_F(GrandeImageRaster, UneImageQuiNeSeDecodePasEstSignaleeUneFois)
{
    QByteArray png = OctetsPng(ImageMotif(400, 300));
    ASSERT_GT(png.size(), 2000);
    for (qsizetype i = png.size() / 2; i < png.size() / 2 + 200; ++i)
        png[i] = char(png[i] ^ 0x5A);
    const QString image = dir.Chemin(QStringLiteral("abimee.png"));
    EcrireOctets(image, png);
    const QString chemin = DocumentUneImage(dir, image);
    PoolRetenu travaux;
    TChild* child = Ouvrir(chemin);
    ASSERT_TRUE(child);
    const TLogoQV* logo = child->Doc().Sch->ListLo.Item<TLogoQV>(0);
    EXPECT_TRUE(logo->FichierValide);
    TLogoQV copie;
    copie.Assign(*logo);
    EXPECT_TRUE(copie.FichierValide);
    travaux.Liberer();
    for (int i = 0; i < 3; ++i) {
        TDecodageImage::AttendreDecodages();
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(logo->FichierValide);
    EXPECT_FALSE(copie.FichierValide);
    int messages = 0;
    for (const MessageEnregistre& m : sink.messages)
        messages += m.texte == image + Utf8(": Fichier image non valide");
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(sink.messages.size(), 1u);
    child->SB->Repaint();
    EXPECT_TRUE(logo->TexteInfo(QString()).startsWith(QStringLiteral("Erreur: ")));
    child->Doc().Dirty = false;
}

// A print (or a PDF page, or an exported picture) of a picture whose decode
// has not run draws it decoded at the size printed: the very pixels a
// decode of the file at that size gives, not a frame nor a coarser copy.
TEST_F(GrandeImageRaster, LImpressionEgaleUnDecodageImmediat)
{
    const QByteArray octets = OctetsPng(ImageMotif(900, 700));
    const QString image = dir.Chemin(QStringLiteral("motif.png"));
    EcrireOctets(image, octets);
    PoolRetenu travaux;
    TSchema sch;
    sch.FileName = DocumentUneImage(dir, image);
    sch.LireFichier();
    ASSERT_EQ(sch.ListLo.Count(), 1);
    const TLogoQV& logo = *sch.ListLo.Item<TLogoQV>(0);
    ASSERT_TRUE(logo.Gra && logo.Gra->Decodage);
    ASSERT_TRUE(logo.Gra->Image.isNull());

    TEtatDessin e;
    e.ModeTexte = ModeTexteImprimante;
    e.Zoom = 4.0;
    e.DecalageX = e.DecalageY = -40;
    const TPoint a = ConvertirPoint(logo.Pos, e);
    const TPoint b = ConvertirPoint({logo.Pos.X + logo.L, logo.Pos.Y + logo.H}, e);
    const QSize imprimee(std::abs(b.X - a.X), std::abs(b.Y - a.Y));
    ASSERT_LT(imprimee.width(), 900);
    ASSERT_GT(imprimee.width(), 100);
    const auto dessiner = [&](const TLogoADessiner& l) {
        QImage page(500, 500, QImage::Format_RGB32);
        page.fill(Qt::white);
        Canvas c(&page);
        DessinerLogo(c, l, e);
        c.EndPainting();
        return page;
    };
    const QImage imprimeeDifferee = dessiner(logo.VersLogoADessiner());
    TLogoADessiner immediat = logo.VersLogoADessiner();
    immediat.Decodage.reset();
    immediat.Image = DecoderPngReduit(octets, imprimee);
    ASSERT_EQ(immediat.Image.size(), imprimee);
    const QImage imprimeeImmediate = dessiner(immediat);
    EXPECT_EQ(imprimeeDifferee, imprimeeImmediate);
    QImage blanche(500, 500, QImage::Format_RGB32);
    blanche.fill(Qt::white);
    EXPECT_NE(imprimeeDifferee, blanche);
    // The worker's copy for the screen is still to come: the print did not wait for it.
    EXPECT_EQ(logo.Gra->Decodage->Etat(), TDecodageImage::EnCours);
}

// The thumbnails made as a window closes or a hint shows take the copy made
// for the screen and never wait for a decode (closing would wait seconds a
// picture); the other previews and exports decode the picture there.
TEST_F(GrandeImageRaster, LesVignettesNAttendentPasLeDecodage)
{
    QImage bleue(400, 300, QImage::Format_RGB32);
    bleue.fill(qRgb(0, 0, 255));
    const QString image = dir.Chemin(QStringLiteral("bleue.png"));
    EcrireOctets(image, OctetsPng(bleue));
    PoolRetenu travaux;
    TSchema sch;
    sch.FileName = DocumentUneImage(dir, image);
    sch.LireFichier();
    ASSERT_EQ(sch.ListLo.Count(), 1);
    const TLogoQV& logo = *sch.ListLo.Item<TLogoQV>(0);
    ASSERT_TRUE(logo.Gra && logo.Gra->Decodage);
    const auto bleus = [&](bool AImagesEcran) {
        QImage vignette(300, 400, QImage::Format_RGB32);
        vignette.fill(Qt::white);
        TRecordListSch liste;
        TOptionApercuFolio option;
        option.ImagesEcran = AImagesEcran;
        DessinerApercuFolioImage(sch, liste, option, 0, vignette);
        return CompterPixelsRgb(vignette, qRgb(0, 0, 255));
    };
    EXPECT_EQ(bleus(true), 0);
    EXPECT_GT(bleus(false), 100);
    EXPECT_EQ(logo.Gra->Decodage->Etat(), TDecodageImage::EnCours);
    travaux.Liberer();
    for (int i = 0; i < 2; ++i) {
        TDecodageImage::AttendreDecodages();
        QCoreApplication::processEvents();
    }
    EXPECT_GT(bleus(true), 100);
}
