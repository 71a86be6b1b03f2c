#include "core/model/objects/imagepartagee.h"

#include "core/platform/svgexterne.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QSvgRenderer>

#include <cmath>
#include <map>
#include <tuple>

namespace {

// Qt's readers refuse to allocate more than this for one picture, in megabytes:
// a file claiming absurd dimensions fails before it is decoded.
constexpr int AllocationMaxMo = 512;

// A file is the same while its path, size and modification time are.
struct Cle {
    QString Chemin;
    qint64 Taille = 0;
    qint64 Modifie = 0;
    int Type = 0;

    bool operator<(const Cle& b) const
    {
        return std::tie(Chemin, Taille, Modifie, Type) < std::tie(b.Chemin, b.Taille, b.Modifie, b.Type);
    }
};

qint64 Octets(const TImagePartagee& i)
{
    return i.Image.sizeInBytes() + i.Svg.size();
}

// An entry that nobody but the cache holds any more is forgotten.
bool Orpheline(const TImagePartagee& i)
{
    return (i.Image.isNull() || i.Image.isDetached()) && (i.Svg.isNull() || i.Svg.isDetached());
}

struct Cache {
    QMutex Verrou;
    std::map<Cle, TImagePartagee> Entrees;
    qint64 Limite = 1LL << 30;

    void Purger()
    {
        for (auto it = Entrees.begin(); it != Entrees.end();)
            it = Orpheline(it->second) ? Entrees.erase(it) : std::next(it);
    }
    qint64 Utilisee() const
    {
        qint64 total = 0;
        for (const auto& [cle, image] : Entrees)
            total += Octets(image);
        return total;
    }
};

Cache& LeCache()
{
    static Cache cache;
    return cache;
}

QString TexteTaille(QSize t)
{
    return QStringLiteral("%1 x %2").arg(t.width()).arg(t.height());
}

bool Decoder(const QByteArray& octets, int type, TImagePartagee& r, QString& raison, QString& remarque)
{
    if (type == GraphiqueSVG) {
        r.Svg = SvgSansRessourceExterne(octets);
        if (r.Svg.isEmpty())
            r.RenduSvg.reset();
        else
            r.RenduSvg = std::make_shared<QSvgRenderer>(r.Svg);
        if (!r.RenduSvg || !r.RenduSvg->isValid()) {
            r.RenduSvg.reset();
            raison = QStringLiteral("Fichier image non valide");
            return false;
        }
        r.TailleOrigine = r.RenduSvg->defaultSize();
        return true;
    }
    QBuffer tampon;
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly);
    static const char* formats[] = {"bmp", "jpeg", "png"};
    QImageReader lecteur(&tampon, formats[type]);
    lecteur.setAllocationLimit(AllocationMaxMo);
    r.TailleOrigine = lecteur.size();
    const QSize t = r.TailleOrigine;
    const qint64 pixels = t.isValid() ? qint64(t.width()) * t.height() : 0;
    if (pixels > PixelsParImageMax) {
        const double f = std::sqrt(double(PixelsParImageMax) / double(pixels));
        const QSize reduite(std::max(1, int(t.width() * f)), std::max(1, int(t.height() * f)));
        lecteur.setScaledSize(reduite);
        remarque = QStringLiteral("Image de %1 pixels réduite à %2 pixels").arg(TexteTaille(t), TexteTaille(reduite));
    }
    r.Image = lecteur.read();
    if (r.Image.isNull()) {
        raison = QStringLiteral("Fichier image non valide");
        return false;
    }
    if (!r.TailleOrigine.isValid())
        r.TailleOrigine = r.Image.size();
    if (type == GraphiquePNG)
        LireInfoPng(octets, r.InfoPng);
    return true;
}

} // namespace

bool ChargerImagePartagee(const QString& Chemin, int Type, TImagePartagee& Resultat, QString& Raison,
                          QString& Remarque)
{
    Resultat = TImagePartagee();
    Raison.clear();
    Remarque.clear();
    const QFileInfo info(Chemin);
    const Cle cle{info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath(),
                  info.size(), info.lastModified().toMSecsSinceEpoch(), Type};
    Cache& cache = LeCache();
    {
        QMutexLocker verrou(&cache.Verrou);
        cache.Purger();
        const auto it = cache.Entrees.find(cle);
        if (it != cache.Entrees.end()) {
            Resultat = it->second;
            if (qint64(Resultat.TailleOrigine.width()) * Resultat.TailleOrigine.height() > PixelsParImageMax)
                Remarque = QStringLiteral("Image de %1 pixels réduite à %2 pixels")
                               .arg(TexteTaille(Resultat.TailleOrigine), TexteTaille(Resultat.Image.size()));
            return true;
        }
    }
    QByteArray octets;
    if (!LireOctetsImage(Chemin, octets, &Raison))
        return false;
    TImagePartagee r;
    if (!Decoder(octets, Type, r, Raison, Remarque))
        return false;
    QMutexLocker verrou(&cache.Verrou);
    if (cache.Utilisee() + Octets(r) > cache.Limite) {
        Remarque.clear();
        Raison = QStringLiteral("Image abandonnée : les images ouvertes occupent déjà toute la mémoire permise (%1 Mo)")
                     .arg(cache.Limite / (1024 * 1024));
        return false;
    }
    cache.Entrees[cle] = r;
    Resultat = r;
    return true;
}

qint64 LimiteMemoireImages()
{
    QMutexLocker verrou(&LeCache().Verrou);
    return LeCache().Limite;
}

void DefinirLimiteMemoireImages(qint64 AOctets)
{
    QMutexLocker verrou(&LeCache().Verrou);
    LeCache().Limite = AOctets;
}

qint64 MemoireImagesUtilisee()
{
    Cache& cache = LeCache();
    QMutexLocker verrou(&cache.Verrou);
    cache.Purger();
    return cache.Utilisee();
}
