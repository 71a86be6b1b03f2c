#include "core/render/svgdiffere.h"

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
    // Held while the renderer draws: it is not to be used by two threads at once.
    std::mutex Dessin;
    // Held for the fields below only, never while drawing.
    std::mutex Etat;
    QImage Image;
    bool Proportions = false;
    bool EnCours = false;
    QSize TailleEnCours;
    bool ProportionsEnCours = false;
};

struct EntreeSvg {
    std::weak_ptr<QSvgRenderer> Renderer;
    std::shared_ptr<EtatRenduSvg> Rendu;
};

std::mutex VerrouTableSvg;
std::map<const QSvgRenderer*, EntreeSvg>& TableSvg()
{
    static std::map<const QSvgRenderer*, EntreeSvg> table;
    return table;
}

void (*RappelSvgPret)() = nullptr;

// The rendering state of the picture's renderer; a renderer gone is forgotten.
std::shared_ptr<EtatRenduSvg> EtatRenduDe(const std::shared_ptr<QSvgRenderer>& ARenderer)
{
    const std::lock_guard<std::mutex> verrou(VerrouTableSvg);
    auto& table = TableSvg();
    for (auto it = table.begin(); it != table.end();)
        it = it->second.Renderer.expired() ? table.erase(it) : std::next(it);
    EntreeSvg& e = table[ARenderer.get()];
    if (!e.Rendu) {
        e.Renderer = ARenderer;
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

void RendreEnFond(std::shared_ptr<QSvgRenderer> ARenderer, std::shared_ptr<EtatRenduSvg> ARendu, QSize ATaille, bool AProportions)
{
    QImage image(ATaille, QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull()) {
        image.fill(Qt::transparent);
        const std::lock_guard<std::mutex> dessin(ARendu->Dessin);
        ARenderer->setAspectRatioMode(AProportions ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        ARenderer->render(&p);
    }
    {
        const std::lock_guard<std::mutex> etat(ARendu->Etat);
        ARendu->Image = image;
        ARendu->Proportions = AProportions;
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
    return ALogo.RenduSvg && ALogo.Svg.size() >= OctetsSvgDiffere;
}

std::mutex& VerrouSvg(const TLogoADessiner& ALogo)
{
    return EtatRenduDe(ALogo.RenduSvg)->Dessin;
}

void DessinerSvgDiffere(QPainter& APainter, const QRectF& AZone, QSize ATaille, const TLogoADessiner& ALogo)
{
    const std::shared_ptr<EtatRenduSvg> rendu = EtatRenduDe(ALogo.RenduSvg);
    const QSize voulue = TailleSvgBornee(ATaille);
    QImage image;
    {
        const std::lock_guard<std::mutex> etat(rendu->Etat);
        const bool bonne = !rendu->Image.isNull() && rendu->Proportions == ALogo.Prop_Garder &&
                           TaillesProches(rendu->Image.size(), voulue);
        const bool attendue = rendu->EnCours && rendu->ProportionsEnCours == ALogo.Prop_Garder &&
                              TaillesProches(rendu->TailleEnCours, voulue);
        if (!bonne && !attendue && !rendu->EnCours) {
            rendu->EnCours = true;
            rendu->TailleEnCours = voulue;
            rendu->ProportionsEnCours = ALogo.Prop_Garder;
            QThreadPool::globalInstance()->start(
                [r = ALogo.RenduSvg, rendu, voulue, p = ALogo.Prop_Garder] { RendreEnFond(r, rendu, voulue, p); });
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
    QThreadPool::globalInstance()->waitForDone();
}
