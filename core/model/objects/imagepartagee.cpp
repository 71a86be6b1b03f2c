#include "core/model/objects/imagepartagee.h"

#include "core/model/objects/pngreduit.h"
#include "core/platform/svgexterne.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QSvgRenderer>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

namespace {

// Qt's readers refuse to allocate more than this for one picture, in megabytes:
// a file claiming absurd dimensions fails before it is decoded.
constexpr int AllocationMaxMo = 512;
// Any picture taken whole fits in it: one whose pixels pass it was refused
// with its size before its decoding.
static_assert(PixelsFichierImageMax * 4 <= qint64(AllocationMaxMo) * 1024 * 1024);

// A file is the same while its path, size and modification time are. It is
// kept once for each size it was decoded at.
struct Cle {
    QString Chemin;
    qint64 Taille = 0;
    qint64 Modifie = 0;
    int Type = 0;
    int Largeur = 0;
    int Hauteur = 0;
    // The digest of the file's bytes, so that another file of the same bytes
    // (a copy of the picture under another name) finds it; not part of the order.
    QByteArray Empreinte{};

    bool MemeFichier(const Cle& b) const
    {
        return std::tie(Chemin, Taille, Modifie, Type) == std::tie(b.Chemin, b.Taille, b.Modifie, b.Type);
    }
    bool operator<(const Cle& b) const
    {
        return std::tie(Chemin, Taille, Modifie, Type, Largeur, Hauteur) <
               std::tie(b.Chemin, b.Taille, b.Modifie, b.Type, b.Largeur, b.Hauteur);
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
    // The contents (digest and kind) being decoded now, and the signal that
    // one of them is done: a copy of the same bytes waits for it instead of
    // decoding them too.
    std::set<std::pair<QByteArray, int>> EnCours;
    QWaitCondition Decode;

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

// The size to decode a picture of `origine` pixels at: no larger than it is
// drawn (`dessin`, when known) nor than the bound of one picture.
QSize TailleDecodee(QSize origine, QSize dessin)
{
    if (!origine.isValid() || origine.isEmpty())
        return origine;
    QSize t = origine;
    if (dessin.isValid() && !dessin.isEmpty())
        t = QSize(std::min(t.width(), dessin.width()), std::min(t.height(), dessin.height()));
    const qint64 pixels = qint64(t.width()) * t.height();
    if (pixels > PixelsParImageMax) {
        const double f = std::sqrt(double(PixelsParImageMax) / double(pixels));
        t = QSize(std::max(1, int(t.width() * f)), std::max(1, int(t.height() * f)));
    }
    return t;
}

// Kept smaller than it is drawn: the user should know.
QString RemarqueReduction(QSize origine, QSize dessin, QSize gardee)
{
    const QSize voulue = dessin.isValid() && !dessin.isEmpty()
                             ? QSize(std::min(origine.width(), dessin.width()), std::min(origine.height(), dessin.height()))
                             : origine;
    if (gardee.width() >= voulue.width() && gardee.height() >= voulue.height())
        return QString();
    return QStringLiteral("Image de %1 pixels réduite à %2 pixels").arg(TexteTaille(origine), TexteTaille(gardee));
}

bool Decoder(const QByteArray& octets, int type, QSize dessin, TImagePartagee& r, QString& raison,
             QString& remarque, bool (*arret)())
{
    if (type == GraphiqueSVG) {
        TDepassementSvg depassement = TDepassementSvg::Aucun;
        if (octets.size() < OctetsSvgDiffere)
            r.Svg = SvgSansRessourceExterne(octets, LimitesSvgDessin, depassement);
        // A small picture past the bounds of one picture (elements nested
        // too deep) goes the same way: its worker tells the user why it is
        // drawn by its frame, once, as it does for a large one.
        if (octets.size() >= OctetsSvgDiffere || depassement != TDepassementSvg::Aucun) {
            // Rid of its external references on the worker too: that is a
            // whole reading of the XML. Kept as the file has it until then.
            r.Svg = octets;
            r.TailleOrigine = TailleRacineSvg(octets);
            r.AnalyseSvg = TAnalyseSvg::Lancer(octets);
            return true;
        }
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
    r.TailleOrigine = type == GraphiquePNG ? TaillePng(octets) : lecteur.size();
    const QSize t = r.TailleOrigine;
    const QSize cible = TailleDecodee(t, dessin);
    if (t.isValid() && cible != t && type == GraphiquePNG) {
        // Qt's PNG reader decodes the whole picture before scaling it.
        r.Image = DecoderPngReduit(octets, cible, arret);
    } else {
        if (t.isValid() && cible != t)
            lecteur.setScaledSize(cible);
        r.Image = lecteur.read();
    }
    if (r.Image.isNull()) {
        raison = QStringLiteral("Fichier image non valide");
        return false;
    }
    if (!r.TailleOrigine.isValid())
        r.TailleOrigine = r.Image.size();
    remarque = RemarqueReduction(r.TailleOrigine, dessin, r.Image.size());
    if (type == GraphiquePNG)
        LireInfoPng(octets, r.InfoPng);
    return true;
}

// The kept copy answers when it is at least as large as the drawing needs (or
// holds no picture at all): it is taken, with the remark of its reduction.
bool PrendreSiAssezGrande(const TImagePartagee& i, QSize TailleDessin, TImagePartagee& Resultat, QString& Remarque)
{
    const QSize t = TailleDecodee(i.TailleOrigine, TailleDessin);
    if (!i.Image.isNull() && (i.Image.width() < t.width() || i.Image.height() < t.height()))
        return false;
    Resultat = i;
    if (!i.Image.isNull())
        Remarque = RemarqueReduction(i.TailleOrigine, TailleDessin, i.Image.size());
    return true;
}

// Any copy of the file of AFichier (a key without decoded size) kept at
// least as large as this drawing needs; the caller holds the cache's lock.
bool CopieSuffisante(const Cache& cache, const Cle& AFichier, QSize TailleDessin, TImagePartagee& Resultat,
                     QString& Remarque)
{
    for (auto it = cache.Entrees.lower_bound(AFichier); it != cache.Entrees.end() && it->first.MemeFichier(AFichier);
         ++it)
        if (PrendreSiAssezGrande(it->second, TailleDessin, Resultat, Remarque))
            return true;
    return false;
}

// A copy decoded from the same bytes (under any name) kept at least as large
// as this drawing needs; the caller holds the cache's lock.
bool CopieDeMemesOctets(const Cache& cache, const QByteArray& AEmpreinte, int AType, QSize TailleDessin,
                        TImagePartagee& Resultat, QString& Remarque)
{
    for (const auto& [cle, i] : cache.Entrees)
        if (cle.Type == AType && cle.Empreinte == AEmpreinte
            && PrendreSiAssezGrande(i, TailleDessin, Resultat, Remarque))
            return true;
    return false;
}

// Marks a content as being decoded for as long as it lives; the threads
// waiting for it are woken at its end, however the decoding ended.
class DecodageEnCours {
public:
    DecodageEnCours(Cache& ACache, std::pair<QByteArray, int> AContenu)
        : m_cache(ACache), m_contenu(std::move(AContenu))
    {
        m_cache.EnCours.insert(m_contenu);
    }
    // Called with the cache's lock held.
    void Finir()
    {
        if (m_fini)
            return;
        m_fini = true;
        m_cache.EnCours.erase(m_contenu);
        m_cache.Decode.wakeAll();
    }
    ~DecodageEnCours()
    {
        if (!m_fini) {
            QMutexLocker verrou(&m_cache.Verrou);
            Finir();
        }
    }
    DecodageEnCours(const DecodageEnCours&) = delete;
    DecodageEnCours& operator=(const DecodageEnCours&) = delete;

private:
    Cache& m_cache;
    std::pair<QByteArray, int> m_contenu;
    bool m_fini = false;
};

} // namespace

bool ChargerImagePartagee(const QString& Chemin, int Type, QSize TailleDessin, TImagePartagee& Resultat,
                          QString& Raison, QString& Remarque, bool (*AArret)())
{
    Resultat = TImagePartagee();
    Raison.clear();
    Remarque.clear();
    const QFileInfo info(Chemin);
    Cle cle{info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath(),
                  info.size(), info.lastModified().toMSecsSinceEpoch(), Type};
    Cache& cache = LeCache();
    {
        QMutexLocker verrou(&cache.Verrou);
        cache.Purger();
        if (CopieSuffisante(cache, cle, TailleDessin, Resultat, Remarque))
            return true;
    }
    QByteArray octets;
    if (!LireOctetsImage(Chemin, octets, &Raison, Type))
        return false;
    // Decoding a large picture takes far longer than reading the digest of
    // its bytes: copies of one picture under several names share one copy.
    cle.Empreinte = QCryptographicHash::hash(octets, QCryptographicHash::Blake2b_256);
    std::pair<QByteArray, int> contenu{cle.Empreinte, Type};
    std::optional<DecodageEnCours> enCours;
    {
        QMutexLocker verrou(&cache.Verrou);
        for (;;) {
            if (CopieDeMemesOctets(cache, cle.Empreinte, Type, TailleDessin, Resultat, Remarque))
                return true;
            if (cache.EnCours.count(contenu) == 0)
                break;
            cache.Decode.wait(&cache.Verrou);
        }
        enCours.emplace(cache, std::move(contenu));
    }
    TImagePartagee r;
    if (!Decoder(octets, Type, TailleDessin, r, Raison, Remarque, AArret))
        return false;
    cle.Largeur = r.Image.width();
    cle.Hauteur = r.Image.height();
    QMutexLocker verrou(&cache.Verrou);
    enCours->Finir();
    // Another thread may have kept the same file meanwhile: its copy is shared
    // rather than holding two.
    if (CopieSuffisante(cache, {cle.Chemin, cle.Taille, cle.Modifie, cle.Type}, TailleDessin, Resultat, Remarque))
        return true;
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

void ChargerImagesPartagees(std::vector<TDemandeImage>& ADemandes)
{
    // The demands by file, each group decoded by one task: two tasks decoding
    // the same file would both pay for it and both keep a copy.
    std::map<std::pair<QString, int>, std::vector<TDemandeImage*>> groupes;
    std::vector<TDemandeImage*> svg;
    for (TDemandeImage& d : ADemandes) {
        if (d.Type == GraphiqueSVG) {
            // The renderer is a QObject: made on a pooled thread it would
            // belong to a thread that ends.
            svg.push_back(&d);
            continue;
        }
        const QFileInfo info(d.Chemin);
        const QString cle = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
        groupes[{cle, d.Type}].push_back(&d);
    }
    // Each task writes only to the demands of its group, which no other task
    // nor this thread touches until waitForDone; the cache has its own lock.
    const auto decoder = [](const std::vector<TDemandeImage*>& groupe) {
        for (TDemandeImage* d : groupe)
            d->Charge = ChargerImagePartagee(d->Chemin, d->Type, d->TailleDessin, d->Resultat, d->Raison, d->Remarque);
    };
    if (groupes.size() > 1) {
        // The largest files first: with more pictures than cores, a large one
        // started last would be decoded alone at the end.
        std::vector<std::pair<qint64, const std::vector<TDemandeImage*>*>> ordre;
        for (const auto& [cle, groupe] : groupes)
            ordre.emplace_back(QFileInfo(cle.first).size(), &groupe);
        std::stable_sort(ordre.begin(), ordre.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        QThreadPool pool;
        pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
        for (const auto& [taille, groupe] : ordre)
            pool.start([&decoder, groupe = groupe] { decoder(*groupe); });
        decoder(svg);
        pool.waitForDone();
    } else {
        for (const auto& [cle, groupe] : groupes)
            decoder(groupe);
        decoder(svg);
    }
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
