#include "core/render/svgdiffere.h"

#include "core/platform/peinturebornee.h"

#include <QCoreApplication>
#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QPen>
#include <QSvgRenderer>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

// A rendering larger than this is made smaller and stretched.
constexpr qint64 PixelsRenduDiffereMax = 16LL * 1024 * 1024;

struct EtatRenduSvg {
    // Held for the fields below only, never while drawing (the analysis's
    // own lock is held then).
    std::mutex Etat;
    QImage Image;
    // The picture did not parse: nothing more is tried.
    bool Impossible = false;
    bool EnCours = false;
    QSize TailleEnCours;
};

struct EntreeSvg {
    std::weak_ptr<TAnalyseSvg> Analyse;
    std::shared_ptr<EtatRenduSvg> Rendu;
};

std::mutex VerrouTableSvg;
std::map<const TAnalyseSvg*, EntreeSvg>& TableSvg()
{
    static std::map<const TAnalyseSvg*, EntreeSvg> table;
    return table;
}

void (*RappelSvgPret)() = nullptr;

// The rendering state of the picture; a picture gone is forgotten.
std::shared_ptr<EtatRenduSvg> EtatRenduDe(const std::shared_ptr<TAnalyseSvg>& AAnalyse)
{
    const std::lock_guard<std::mutex> verrou(VerrouTableSvg);
    auto& table = TableSvg();
    for (auto it = table.begin(); it != table.end();)
        it = it->second.Analyse.expired() ? table.erase(it) : std::next(it);
    EntreeSvg& e = table[AAnalyse.get()];
    if (!e.Rendu) {
        e.Analyse = AAnalyse;
        e.Rendu = std::make_shared<EtatRenduSvg>();
    }
    return e.Rendu;
}

QSize TailleSvgBornee(QSize t)
{
    const qint64 pixels = qint64(t.width()) * t.height();
    if (pixels <= PixelsRenduDiffereMax)
        return t;
    const double k = std::sqrt(double(PixelsRenduDiffereMax) / double(pixels));
    return {std::max(1, int(t.width() * k)), std::max(1, int(t.height() * k))};
}

// Within a quarter of each other in both directions.
bool TaillesProches(QSize a, QSize b)
{
    const auto proche = [](int x, int y) { return x > 0 && y > 0 && x * 4 <= y * 5 && y * 4 <= x * 5; };
    return proche(a.width(), b.width()) && proche(a.height(), b.height());
}

void RendreEnFond(std::shared_ptr<TAnalyseSvg> AAnalyse, std::shared_ptr<EtatRenduSvg> ARendu, QSize ATaille)
{
    QImage image;
    bool impossible = false;
    {
        // Taken after the parse, which holds it.
        const std::lock_guard<std::mutex> dessin(AAnalyse->VerrouDessin());
        QSvgRenderer* renderer = AAnalyse->Rendu();
        impossible = !renderer;
        if (renderer)
            image = QImage(ATaille, QImage::Format_ARGB32_Premultiplied);
        if (!image.isNull()) {
            image.fill(Qt::transparent);
            // Fills the image's rectangle, as a bitmap does: keeping the
            // proportions is a rule of resizing, not of drawing.
            renderer->setAspectRatioMode(Qt::IgnoreAspectRatio);
            if (!DessinerSvgBorne(*renderer, image, MillisecondesDessinSvgMax(), &TAnalyseSvg::TravauxArretes)) {
                // Half a picture would pass for the whole: its frame is drawn.
                image = QImage();
                impossible = true;
                if (!TAnalyseSvg::TravauxArretes())
                    AAnalyse->AbandonnerDessin(AAnalyse);
            }
        }
    }
    {
        const std::lock_guard<std::mutex> etat(ARendu->Etat);
        ARendu->Image = image;
        ARendu->Impossible = impossible;
        ARendu->EnCours = false;
    }
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] {
            if (RappelSvgPret)
                RappelSvgPret();
        }, Qt::QueuedConnection);
}

} // namespace

bool SvgDiffere(const TLogoADessiner& ALogo)
{
    return ALogo.AnalyseSvg != nullptr;
}

std::mutex& VerrouSvg(const TLogoADessiner& ALogo)
{
    return ALogo.AnalyseSvg->VerrouDessin();
}

QSvgRenderer* RenduSvgDiffere(const TLogoADessiner& ALogo)
{
    return ALogo.AnalyseSvg->Rendu();
}

void DessinerSvgDiffere(QPainter& APainter, const QRectF& AZone, QSize ATaille, const TLogoADessiner& ALogo)
{
    const std::shared_ptr<EtatRenduSvg> rendu = EtatRenduDe(ALogo.AnalyseSvg);
    const QSize voulue = TailleSvgBornee(ATaille);
    QImage image;
    {
        const std::lock_guard<std::mutex> etat(rendu->Etat);
        const bool bonne = !rendu->Image.isNull() && TaillesProches(rendu->Image.size(), voulue);
        const bool attendue = rendu->EnCours && TaillesProches(rendu->TailleEnCours, voulue);
        if (!bonne && !attendue && !rendu->EnCours && !rendu->Impossible) {
            rendu->EnCours = TAnalyseSvg::Demarrer(
                [a = ALogo.AnalyseSvg, rendu, voulue] { RendreEnFond(a, rendu, voulue); });
            rendu->TailleEnCours = voulue;
        }
        image = rendu->Image;
    }
    if (!image.isNull()) {
        APainter.save();
        APainter.setRenderHint(QPainter::SmoothPixmapTransform);
        APainter.drawImage(AZone, image);
        APainter.restore();
        return;
    }
    // Its frame, until the picture is ready.
    APainter.save();
    APainter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    APainter.setBrush(Qt::NoBrush);
    APainter.drawRect(AZone);
    APainter.restore();
}

void DefinirRappelSvgPret(void (*ARappel)())
{
    RappelSvgPret = ARappel;
}

void AttendreRendusSvg()
{
    TAnalyseSvg::Travaux().waitForDone();
}
