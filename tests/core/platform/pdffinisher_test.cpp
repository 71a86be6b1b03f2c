// PdfFinisher over PDF files drawn by QPdfWriter, read back with the qpdf
// and poppler tools: what the information dictionary and the XMP say, the
// bookmarks, and that a refusal leaves no file behind.

#include "core/platform/pdffinisher.h"

#include "support/dossierprotege.h"
#include "support/tempdir.h"

#include <QBuffer>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// A document of n pages as Qt writes it, each page showing its number.
QByteArray PdfDeQt(int n)
{
    // The document is gathered in memory: QPdfWriter writes into this buffer rather than into a
    // file.
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
        QPdfWriter w(&tampon);
        w.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&w);
        for (int i = 0; i < n; ++i) {
            // The painter already stands on the first page, so a new page starts only between
            // pages, giving n pages in all.
            if (i > 0)
                w.newPage();
            p.drawText(100, 100, QStringLiteral("Page %1").arg(i + 1));
        }
    }
    return tampon.data();
}

struct Sortie {
    // Starts at -1, so a result that was never filled in is not mistaken for a success exit code
    // of 0.
    int code = -1;
    QString texte;
};

Sortie Lancer(const QString& outil, const QStringList& arguments)
{
    QProcess p;
    p.start(outil, arguments);
    p.waitForFinished(20000);
    // Output and error text are joined into one string, so a check finds a field whichever stream
    // the tool used, and a failed assertion prints both.
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// Only the first test calls the tools, so only it skips when either one is missing from the PATH.
bool OutilsPresents()
{
    return !QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

TEST(PdfFinisher, InformationAndXmpSayTheSameAndEmptyFieldsAreLeftOut)
{
    if (!OutilsPresents())
        GTEST_SKIP() << "qpdf or pdfinfo (poppler-utils) is not installed";
    TempDir dir;
    const QString source = dir.Chemin(QStringLiteral("qt.pdf"));
    EcrireOctets(source, PdfDeQt(2));
    PdfFinishOptions o;
    o.Title = QStringLiteral("Régulateur <5 V>");
    o.Author = QStringLiteral("Bureau d'études");
    o.Producer = QStringLiteral("Qorvela / 5.0");
    // The offset is given in seconds west of UTC: -(3*3600 + 30*60) = -12600, which pdfinfo
    // -isodates shows as -03:30 after the time.
    o.Date = QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7), QTimeZone(-(3 * 3600 + 30 * 60)));
    o.Bookmarks = {QStringLiteral("Alimentation")};
    const QString cible = dir.Chemin(QStringLiteral("fini.pdf"));
    QString erreur;
    ASSERT_TRUE(PdfFinisher(o).Write(source, cible, &erreur)) << erreur.toStdString();

    // qpdf --check exits with 0 only when it finds the rewritten file structurally sound.
    EXPECT_EQ(Lancer(QStringLiteral("qpdf"), {QStringLiteral("--check"), cible}).code, 0);
    const QString info = Lancer(QStringLiteral("pdfinfo"), {QStringLiteral("-isodates"), cible}).texte;
    // The information dictionary keeps the angle brackets as written, while the XMP, being XML,
    // must hold them escaped as &lt; and &gt;, as checked below.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Régulateur <5 V>\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Producer:\\s+Qorvela / 5.0\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("CreationDate:\\s+2024-03-09T14:05:07-03:30\n"))))
        << info.toStdString();
    // Qt's own creator and producer are gone, the empty fields absent.
    for (const QString& cle : {QStringLiteral("Creator:"), QStringLiteral("Subject:"), QStringLiteral("Keywords:")})
        EXPECT_FALSE(info.contains(cle)) << info.toStdString();
    EXPECT_FALSE(info.contains(QStringLiteral("Qt "))) << info.toStdString();
    const QString meta = Lancer(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), cible}).texte;
    EXPECT_TRUE(meta.contains(QStringLiteral("Régulateur &lt;5 V&gt;"))) << meta.toStdString();
    EXPECT_TRUE(meta.contains(QStringLiteral("<xmp:CreateDate>2024-03-09T14:05:07-03:30</xmp:CreateDate>")))
        << meta.toStdString();
    // These options ask for no PDF/A conformance, so the XMP must carry no pdfaid identification.
    EXPECT_FALSE(meta.contains(QStringLiteral("pdfaid"))) << meta.toStdString();

    // Without a date neither date is written; a shorter bookmark list marks
    // the first pages only.
    o.Date = QDateTime();
    // The source has two pages but only one name is given, so exactly one outline entry is
    // expected.
    o.Bookmarks = {QStringLiteral("Un")};
    ASSERT_TRUE(PdfFinisher(o).Write(source, cible, &erreur)) << erreur.toStdString();
    const QString sansDate = Lancer(QStringLiteral("pdfinfo"), {cible}).texte;
    EXPECT_FALSE(sansDate.contains(QStringLiteral("CreationDate:"))) << sansDate.toStdString();
    EXPECT_FALSE(sansDate.contains(QStringLiteral("ModDate:"))) << sansDate.toStdString();
    const QString json = Lancer(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), QStringLiteral("--json-key=outlines"), cible}).texte;
    // Each outline entry in qpdf's JSON has one "title" key, so counting that key counts the
    // bookmarks.
    EXPECT_EQ(json.count(QStringLiteral("\"title\"")), 1) << json.toStdString();
    EXPECT_TRUE(json.contains(QStringLiteral("\"title\": \"Un\""))) << json.toStdString();
}

// A refusal, whatever its cause, is told in French and leaves the target as
// it was (absent, or the old file) and nothing beside it.
TEST(PdfFinisher, RefusalsLeaveTheTargetAsItWas)
{
    TempDir dir;
    const QString source = dir.Chemin(QStringLiteral("qt.pdf"));
    EcrireOctets(source, PdfDeQt(1));
    const QString pasUnPdf = dir.Chemin(QStringLiteral("texte.pdf"));
    EcrireOctets(pasUnPdf, "ceci n'est pas un PDF\n");
    PdfFinishOptions grec;
    grec.Encrypt = true;
    grec.UserPassword = QStringLiteral("Ωmega");
    grec.OwnerPassword = QStringLiteral("maitre");

    struct Cas {
        const char* nom;
        QString source;
        PdfFinishOptions options;
        QString attendu;
    };
    const Cas cas[] = {
        {"not a PDF", pasUnPdf, {}, QStringLiteral("la bibliothèque PDF n'a pas pu reprendre")},
        {"missing source", dir.Chemin(QStringLiteral("absent.pdf")), {}, QStringLiteral("absent.pdf")},
        {"password beyond Latin-1", source, grec, QStringLiteral("mot de passe")},
    };
    const QString cible = dir.Chemin(QStringLiteral("ancien.pdf"));
    // The target already exists with known bytes, so each refusal can be shown to leave the old
    // file untouched.
    EcrireOctets(cible, "ancien");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QString erreur;
        EXPECT_FALSE(PdfFinisher(c.options).Write(c.source, cible, &erreur));
        EXPECT_TRUE(erreur.contains(c.attendu)) << erreur.toStdString();
        EXPECT_FALSE(erreur.contains(QStringLiteral("Ωmega"))) << erreur.toStdString();
        EXPECT_EQ(LireOctets(cible), QByteArray("ancien"));
    }
    // The three files are the source, the text file and the old target; any temporary file left
    // beside the target would raise this count.
    EXPECT_EQ(QDir(dir.Dossier()).entryList(QDir::Files | QDir::Hidden).size(), 3);

    const QString dossier = dir.Chemin(QStringLiteral("protege"));
    ASSERT_TRUE(QDir().mkpath(dossier));
    DossierProtege protege(dossier);
    // Bloque tells whether the folder could really be made read-only; where it cannot, the write
    // would succeed and the check would mean nothing, so the case is skipped.
    if (!protege.Bloque())
        GTEST_SKIP() << "no folder can be made read-only here";
    QString erreur;
    EXPECT_FALSE(PdfFinisher({}).Write(source, dossier + QStringLiteral("/plan.pdf"), &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("lecture seule"))) << erreur.toStdString();
    // Hidden files are counted too, so a leftover temporary file with a dot name would also fail
    // the check.
    EXPECT_TRUE(QDir(dossier).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
