// The test tools read documents whose SVG picture is still parsed or drawn on
// a worker when they return: each must end with its own status, never on a
// crash of the worker drawing after the application's fonts are gone.

#include "core/model/objects/analysesvg.h"
#include "core/platform/textfile.h"
#include "support/tempdir.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString U(const char* t)
{
    return QString::fromUtf8(t);
}

QByteArray Svg(const QByteArray& corps)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">" + corps + "</svg>";
}

// The minimal document with one image of the picture `svg`, 190 mm square.
QString Document(const TempDir& dir, const QString& nom, const QByteArray& svg)
{
    const QString image = dir.Chemin(nom + QStringLiteral(".svg"));
    EcrireOctets(image, svg);
    QStringList l;
    EXPECT_TRUE(ChargerLignes(CheminDonnees(QStringLiteral("documents/minimal.qv5")), l));
    const qsizetype p = l.indexOf(U("¤#Parametre¤"));
    EXPECT_GE(p, 0);
    l.insert(p, U("1000·1000·19000·19000·%1·0·1·0·0·").arg(image));
    l.insert(p, U("¤#Logo¤"));
    const QString chemin = dir.Chemin(nom + QStringLiteral(".qv5"));
    EXPECT_TRUE(EcrireLignes(chemin, l, EncodageTexte::Ansi));
    return chemin;
}

// The check of a PNG chunk (its type and data), bit by bit: a few bytes.
quint32 Crc32(const QByteArray& octets)
{
    quint32 c = 0xFFFFFFFFu;
    for (const char o : octets) {
        c ^= quint8(o);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

struct Fin {
    bool Plante = false;
    int Statut = -1;
    QString Erreurs;
};

Fin Executer(const QString& outil, const QStringList& arguments)
{
    QProcess p;
    p.start(outil, arguments);
    Fin f;
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        f.Plante = true;
        f.Erreurs = QStringLiteral("pas fini");
        return f;
    }
    f.Plante = p.exitStatus() != QProcess::NormalExit;
    f.Statut = p.exitCode();
    f.Erreurs = QString::fromUtf8(p.readAllStandardError()).right(2000);
    return f;
}

} // namespace

// A text of a million characters, a hundred thousand nested pictures, a
// million circles, and a picture within every bound whose texts take long to
// draw: each tool reads (and qvrender draws) the document and ends with its
// status, however far the worker has got.
TEST(OutilsSvg, ChaqueOutilFinitAvecSonStatutQuandUneImageEstEnCours)
{
    TempDir dir;
    const QByteArray texte = Svg("<text x=\"0\" y=\"10\">" + QByteArray(1000000, 'W') + "</text>");
    const QByteArray imbriques = Svg(QByteArray("<svg>").repeated(100000) + "<rect width=\"9\" height=\"9\"/>" +
                                     QByteArray("</svg>").repeated(100000));
    QByteArray cercles;
    cercles.reserve(48 << 20);
    for (int i = 0; i < 1000000; ++i)
        cercles += "<circle cx=\"" + QByteArray::number(i % 100) + "\" cy=\"" + QByteArray::number(i / 10000) +
                   "\" r=\"0.4\" fill=\"#0000ff\"/>\n";
    // Within every bound and large enough to be drawn on a worker: its texts
    // are still being drawn when the tool returns.
    QByteArray textes;
    for (int i = 0; i < 2400; ++i)
        textes += "<text x=\"" + QByteArray::number(i % 50) + "\" y=\"" + QByteArray::number(i / 25) +
                  "\" font-size=\"3\" font-family=\"DejaVu Sans\" fill=\"#123456\" stroke=\"none\">"
                  "Lorem ipsum dolor sit amet, consectetur</text>";
    ASSERT_GT(Svg(textes).size(), OctetsSvgDiffere);
    const struct {
        const char* nom;
        QByteArray svg;
    } cas[] = {
        {"texte", texte},
        {"imbriques", imbriques},
        {"cercles", Svg(cercles)},
        {"textes", Svg(textes)},
    };
    for (const auto& c : cas) {
        const QString document = Document(dir, QString::fromLatin1(c.nom), c.svg);
        const QString png = dir.Chemin(QString::fromLatin1(c.nom) + QStringLiteral(".png"));
        const struct {
            const char* outil;
            QStringList arguments;
        } executions[] = {
            {QVRENDER, {document, QStringLiteral("1"), png}},
            {QVRENDER, {document, QStringLiteral("1"), png, QStringLiteral("--zoom"), QStringLiteral("8")}},
            {QVROUNDTRIP, {document, dir.Chemin(QStringLiteral("copie.qv5"))}},
            {QVNETLIST, {document}},
        };
        for (const auto& e : executions) {
            SCOPED_TRACE(std::string(c.nom) + " " + e.outil + " " + e.arguments.join(' ').toStdString());
            const Fin f = Executer(QString::fromLocal8Bit(e.outil), e.arguments);
            EXPECT_FALSE(f.Plante) << f.Erreurs.toStdString();
            EXPECT_EQ(f.Statut, 0) << f.Erreurs.toStdString();
        }
        EXPECT_FALSE(QImage(png).isNull());
    }
}

// Four different pictures of 4096 x 4096 pixels, decoded on a worker after
// the reading: qvroundtrip and qvnetlist end while the decodes run, with their
// status and the document written back byte for byte; qvrender waits for them
// and draws the pictures, not their frames.
TEST(OutilsImages, ChaqueOutilFinitAvecSonStatutPendantLeDecodageDesImages)
{
    TempDir dir;
    constexpr int cote = 4096;
    QImage image(cote, cote, QImage::Format_RGB888);
    for (int y = 0; y < cote; ++y) {
        uchar* ligne = image.scanLine(y);
        for (int x = 0; x < cote; ++x) {
            ligne[3 * x] = uchar((x ^ y) & 0x3F);
            ligne[3 * x + 1] = uchar(((x * 7) ^ y) & 0x3F);
            ligne[3 * x + 2] = uchar(0xC0 | ((x + y) & 0x3F));
        }
    }
    QByteArray png;
    {
        QBuffer tampon(&png);
        ASSERT_TRUE(tampon.open(QIODevice::WriteOnly));
        ASSERT_TRUE(image.save(&tampon, "PNG"));
    }
    QStringList l;
    ASSERT_TRUE(ChargerLignes(CheminDonnees(QStringLiteral("documents/minimal.qv5")), l));
    const qsizetype p = l.indexOf(U("¤#Parametre¤"));
    ASSERT_GE(p, 0);
    for (int i = 0; i < 4; ++i) {
        // Signature and header (33 bytes), then a comment of its own: files
        // of the same pixels but not of the same bytes.
        const QByteArray commentaire = "tEXt" + QByteArray("Comment") + '\0' + QByteArray::number(i);
        QByteArray morceau;
        const auto grand = [&morceau](quint32 v) {
            for (int k = 3; k >= 0; --k)
                morceau += char((v >> (8 * k)) & 0xFF);
        };
        grand(quint32(commentaire.size() - 4));
        morceau += commentaire;
        grand(Crc32(commentaire));
        const QString nom = dir.Chemin(QStringLiteral("grande%1.png").arg(i));
        EcrireOctets(nom, png.left(33) + morceau + png.mid(33));
        l.insert(p, U("%1·1000·4500·4500·%2·1·1000·0·0·").arg(1000 + i * 5000).arg(nom));
    }
    l.insert(p, U("¤#Logo¤"));
    const QString document = dir.Chemin(QStringLiteral("images.qv5"));
    ASSERT_TRUE(EcrireLignes(document, l, EncodageTexte::Ansi));
    const QString copie = dir.Chemin(QStringLiteral("copie.qv5"));
    const QString rendu = dir.Chemin(QStringLiteral("rendu.png"));
    const struct {
        const char* outil;
        QStringList arguments;
    } executions[] = {
        {QVROUNDTRIP, {document, copie}},
        {QVNETLIST, {document}},
        {QVRENDER, {document, QStringLiteral("1"), rendu}},
    };
    for (const auto& e : executions) {
        SCOPED_TRACE(std::string(e.outil) + " " + e.arguments.join(' ').toStdString());
        const Fin f = Executer(QString::fromLocal8Bit(e.outil), e.arguments);
        EXPECT_FALSE(f.Plante) << f.Erreurs.toStdString();
        EXPECT_EQ(f.Statut, 0) << f.Erreurs.toStdString();
    }
    QFile avant(document);
    QFile apres(copie);
    ASSERT_TRUE(avant.open(QIODevice::ReadOnly) && apres.open(QIODevice::ReadOnly));
    EXPECT_EQ(avant.readAll(), apres.readAll());
    // The pictures are bluish everywhere; a frame alone would leave the sheet white and grey.
    const QImage dessin(rendu);
    ASSERT_FALSE(dessin.isNull());
    int bleus = 0;
    for (int y = 0; y < dessin.height(); ++y)
        for (int x = 0; x < dessin.width(); ++x) {
            const QRgb c = dessin.pixel(x, y);
            bleus += qBlue(c) > 150 && qRed(c) < 100 && qGreen(c) < 100;
        }
    EXPECT_GT(bleus, 1000);
}
