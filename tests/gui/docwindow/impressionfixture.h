// What the printing tests share: a fake printer, a recorder of PDF pages,
// sheets and texts made to order, the poppler tools and the fixtures of the
// print model and of its dialog.

#pragma once

#include "core/foundation/dossiers.h"
#include "core/foundation/options.h"
#include "core/foundation/version.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/texte.h"
#include "core/platform/canvas.h"
#include "core/platform/exceptions.h"
#include "core/platform/inifile.h"
#include "core/render/dessinimpression.h"
#include "gui/controls/barrefolio.h"
#include "gui/controls/pagecontrol.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/sheets/pagesetupdialog.h"
#include "gui/docwindow/dlgproprietespdf.h"
#include "gui/docwindow/exportpdf.h"
#include "gui/docwindow/impression.h"
#include "gui/docwindow/imprimante.h"
#include "gui/docwindow/printdialog.h"
#include "gui/docwindow/printpreviewdialog.h"

#include "support/dossierprotege.h"
#include "support/imprimantea4.h"
#include "support/lecturepdf.h"
#include "support/pixels.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDialogButtonBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimeZone>
#include <QTimer>
#include <QToolButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class ImprimanteFactice final : public TImprimanteSysteme {
public:
    explicit ImprimanteFactice(TInfoImprimante I = ImprimanteInegale()) : info(std::move(I)) {}
    struct Travail {
        QString titre;
        TPrinterOrientation orientation;
        bool fini = false;
    };
    TInfoImprimante info;
    QList<Travail> travaux;
    QImage page{64, 64, QImage::Format_RGB32};
    std::unique_ptr<Canvas> canvas;

    TInfoImprimante Info() const override { return info; }
    TInfoImprimante Info(TPrinterOrientation o) const override { return TournerInfoImprimante(info, o); }
    Canvas* CommencerTravail(const QString& t, TPrinterOrientation o) override
    {
        travaux.append({t, o});
        canvas = std::make_unique<Canvas>(&page);
        return canvas.get();
    }
    void FinirTravail() override
    {
        canvas.reset();
        travaux.last().fini = true;
    }
    bool Configurer(QWidget*) override { return true; }
};

// Records the calls of the PDF export: "begin <file>", "page <w> <h> <dpi>", "end".
class SortieEnregistree final : public TSortiePDF {
public:
    QStringList appels;
    QImage page{64, 64, QImage::Format_RGB32};
    std::unique_ptr<Canvas> canvas;

    bool BeginDoc(const QString& f, const TParametresPDF&, QString&) override
    {
        appels << QStringLiteral("begin ") + f;
        return true;
    }
    Canvas* StartPage(int w, int h, int r, const QString&) override
    {
        appels << QStringLiteral("page %1 %2 %3").arg(w).arg(h).arg(r);
        canvas = std::make_unique<Canvas>(&page);
        return canvas.get();
    }
    void EndPage() override { canvas.reset(); }
    bool EndDoc(QString&) override
    {
        appels << QStringLiteral("end");
        return true;
    }
    void Abandonner() override { appels << QStringLiteral("abandon"); }
};

// Sheet k is named "F<k+1>"; its page width is 20000 + 100 k so that a PDF
// page tells which sheet it holds.
inline void AjouterFeuilles(TSchema& sch, int n)
{
    for (int k = 0; k < n; ++k) {
        auto f = std::make_unique<TFolio>(QStringLiteral("F%1").arg(k + 1), QString::number(k + 1), k, 0);
        f->DimFormat = ftPerso;
        f->Orientation = poLandscape;
        f->AffecterDimPage({20000 + 100 * k, 21000, 1000, 1000, 1000, 1000, poLandscape});
        f->CalculerDimTravail();
        sch.ListFo.AddPossede(std::move(f));
    }
}

inline TTexte* AjouterTexte(TSchema& sch, int fe, TPoint p, const QString& t, TColor couleur = clBlack, int hauteur = 300)
{
    TPolice police = PoliceDefaut;
    police.Color = couleur;
    police.Haut = hauteur;
    auto* x = new TTexte(fe, p, t, QString(), TA_LEFT, police);
    sch.ListT.Add(x);
    return x;
}

class Impression : public ::testing::Test {
protected:
    TSchema sch;
    ImprimanteFactice imprimante;
    RecordingSink messages;

    void SetUp() override
    {
        InitOption(OptionCAO);
        AjouterFeuilles(sch, 4);
    }
};

// An A4 portrait sheet with wide margins and a blue square in the middle.
inline void PreparerFeuilleBleue(TSchema& sch)
{
    TFolio& f = *sch.ListFo.Folio(0);
    f.DimFormat = ftA4;
    f.Orientation = poPortrait;
    f.AffecterDimPage({21000, 29700, 4000, 4000, 4000, 4000, poPortrait});
    f.CalculerDimTravail();
    sch.ListDst.Add(new TDessinDsT(0, dst_rect, {6000, 9000}, {15000, 18000},
                                  TTraitStyle{clBlue, 20, pSolid, psSolid, bsSolid, clBlue}));
}

// The pixels of a colour inside and outside a rectangle.
inline std::pair<int, int> CompterDansEtHors(const QImage& image, QRect r, TColor couleur)
{
    const QRgb c = QColorFromTColor(couleur).rgb();
    int dans = 0, hors = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == c)
                ++(r.contains(x, y) ? dans : hors);
    return {dans, hors};
}

inline int CompterSombres(const QImage& image, QRect r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(image.pixel(x, y)) < 100;
    return n;
}

// The poppler tools' output, or a null string when they are missing.
inline QString Poppler(const QString& outil, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(outil).isEmpty())
        return {};
    QProcess p;
    p.start(outil, arguments);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline double ValeurPdfInfo(const QString& info, const QString& motif, int groupe = 1)
{
    const QRegularExpressionMatch m = QRegularExpression(motif).match(info);
    return m.hasMatch() ? m.captured(groupe).toDouble() : -1;
}

// A radio button takes a click on its circle or its caption only.
inline void Cocher(QRadioButton* r)
{
    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, r->height() / 2));
}

// The dialogs keep their state in the user's dialog-state file: the tests
// leave the print dialog's section as they found it.
// The dialog's own section and its PDF settings start empty and are put back
// as they were.
class DialogueImpression : public Impression {
protected:
    QString fichier = CheminFichierIni(4);
    const QStringList sections{QStringLiteral("Dlg114"), QStringLiteral("WP-PDF")};
    QList<QStringList> anciens;
    TExecuterDialogue executerAvant = ExecuterDialogue;

    void SetUp() override
    {
        Impression::SetUp();
        TCAOIniFile ini(fichier);
        for (const QString& s : sections) {
            anciens << ini.ReadSectionValues(s);
            ini.EraseSection(s);
        }
        ini.UpdateFile();
    }
    void TearDown() override
    {
        ExecuterDialogue = executerAvant;
        TCAOIniFile ini(fichier);
        for (qsizetype i = 0; i < sections.size(); ++i) {
            ini.EraseSection(sections[i]);
            for (const QString& l : anciens[i])
                ini.WriteString(sections[i], l.section(QLatin1Char('='), 0, 0), l.section(QLatin1Char('='), 1));
        }
        ini.UpdateFile();
    }
};
