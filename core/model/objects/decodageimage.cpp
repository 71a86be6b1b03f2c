/*
 * Decoding of a large picture: Lancer builds the shared decode and starts it on the SVG workers,
 * and Decoder runs there. Decoder posts Conclure to the main thread, which settles the state once
 * and tells the registered logos. Each field that changes is read and written under m_etat. The
 * object keeps a weak pointer to itself so that each job can capture a shared one and keep it
 * alive until its result is posted. ImageEcran may start a larger decode for a zoomed view.
 * ImagePleine decodes on the calling thread and keeps nothing.
 */
#include "core/model/objects/decodageimage.h"

#include "core/model/objects/analysesvg.h"
#include "core/model/objects/imagepartagee.h"
#include "core/model/objects/logo.h"
#include "core/platform/messages.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// The pixel threshold defaults to 16,000,000, a decimal count and not the 16 × 1024 × 1024 of
// PixelsEcranMax. Both this and the callback are atomics because workers and tests may read them
// from other threads.
std::atomic<qint64> SeuilDecodageDiffere{16LL * 1000 * 1000};
std::atomic<void (*)()> RappelImagePrete{nullptr};

// The pixels worth decoding for `voulue`: no more than the file has, nor
// than a copy for the screen may hold.
QSize TailleEcranBornee(QSize voulue, QSize origine)
{
    // Each side is clamped to at least 1 and to the file's size. A wanted 8000×6000 from a
    // 10000×8000 file is 48 million pixels, so both sides are scaled by sqrt(16777216 / 48000000)
    // ≈ 0.591, giving about 4729×3547.
    QSize t(std::clamp(voulue.width(), 1, std::max(1, origine.width())),
            std::clamp(voulue.height(), 1, std::max(1, origine.height())));
    const qint64 pixels = qint64(t.width()) * t.height();
    if (pixels > PixelsEcranMax) {
        const double k = std::sqrt(double(PixelsEcranMax) / double(pixels));
        t = QSize(std::max(1, int(t.width() * k)), std::max(1, int(t.height() * k)));
    }
    return t;
}

// More than a quarter larger in either direction.
bool BienPlusGrande(QSize voulue, QSize faite)
{
    // The test uses integer cross-multiplication. A wanted 1300 against a kept 1000 gives 5200 >
    // 5000, so it is larger. A wanted 1250 gives 5000, which is not more than 5000, so no new
    // decode starts.
    return qint64(voulue.width()) * 4 > qint64(faite.width()) * 5 ||
           qint64(voulue.height()) * 4 > qint64(faite.height()) * 5;
}

} // namespace

std::shared_ptr<TDecodageImage> TDecodageImage::Lancer(const QString& AChemin, int AType, QSize ATailleOrigine,
                                                       QSize ATailleEcran)
{
    std::shared_ptr<TDecodageImage> d(new TDecodageImage(AChemin, AType, ATailleOrigine));
    // m_soi must be set before Demarrer, whose job locks it into a shared pointer.
    d->m_soi = d;
    // The lock is taken because Demarrer expects m_etat held and m_enCours is written.
    const std::lock_guard<std::mutex> verrou(d->m_etat);
    // Stopped, the program is ending: the picture is drawn by its frame.
    d->m_enCours = d->Demarrer(TailleEcranBornee(ATailleEcran, ATailleOrigine));
    return d;
}

TDecodageImage::TDecodageImage(const QString& AChemin, int AType, QSize ATailleOrigine)
    : m_chemin(AChemin), m_type(AType), m_origine(ATailleOrigine)
{
}

bool TDecodageImage::Demarrer(QSize ATaille)
{
    m_tailleEnCours = ATaille;
    // The job owns a shared pointer, so the decode outlives every other holder until Decoder
    // returns.
    return TAnalyseSvg::Demarrer([soi = m_soi.lock(), ATaille] { soi->Decoder(soi, ATaille); });
}

void TDecodageImage::Decoder(const std::shared_ptr<TDecodageImage>& ASoi, QSize ATaille)
{
    TImagePartagee r;
    QString raison;
    QString remarque;
    const bool decodee =
        ChargerImagePartagee(m_chemin, m_type, ATaille, r, raison, remarque, &TAnalyseSvg::TravauxArretes);
    const bool arrete = TAnalyseSvg::TravauxArretes();
    bool premier = false;
    {
        const std::lock_guard<std::mutex> verrou(m_etat);
        m_enCours = false;
        // premier is taken before m_image is replaced: it tells whether this was the first copy. A
        // failed later decode keeps the old copy and sets m_plusGrandeRefusee, so no larger copy
        // is asked for again.
        premier = m_image.isNull();
        if (decodee && !arrete)
            m_image = r.Image;
        else if (!premier)
            m_plusGrandeRefusee = true;
    }
    // The program is ending: nobody is told.
    if (arrete)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // Only a failure of the first decode is a failure. A failed larger copy still posts Conclure
    // with success, which just has the views repainted.
    const bool echec = premier && !decodee;
    // The queued call runs Conclure on the application's thread, and ASoi keeps the object alive
    // until then.
    QMetaObject::invokeMethod(app, [ASoi, echec, raison] { ASoi->Conclure(!echec, raison); }, Qt::QueuedConnection);
}

void TDecodageImage::Conclure(bool ADecodee, const QString& ARaison)
{
    QString fichier;
    {
        const std::lock_guard<std::mutex> verrou(m_etat);
        // Only the first conclusion changes the state and tells the logos; later decodes of larger
        // copies find Pret and only trigger the callback.
        if (m_etatConnu == EnCours) {
            m_etatConnu = ADecodee ? Pret : Invalide;
            // Under the lock: an image freed on another thread meanwhile
            // waits in Desinscrire until it has been told.
            if (!ADecodee)
                for (TCustomLogo* logo : m_logos) {
                    // The file name is taken from the first logo only, so one message is shown
                    // however many logos show the picture. With no logo registered, no message is
                    // shown.
                    if (fichier.isEmpty())
                        fichier = logo->Fichier;
                    logo->PerdreImageSvg();
                }
            m_logos.clear();
        }
    }
    if (!fichier.isEmpty())
        AfficherMessage(fichier + QStringLiteral(": ") +
                            (ARaison.isEmpty() ? QStringLiteral("Fichier image non valide") : ARaison),
                        mtWarning, mbOK);
    if (auto rappel = RappelImagePrete.load())
        rappel();
}

TDecodageImage::TEtat TDecodageImage::Etat() const
{
    const std::lock_guard<std::mutex> verrou(m_etat);
    return m_etatConnu;
}

QImage TDecodageImage::ImageEcran(QSize ATaille)
{
    const std::lock_guard<std::mutex> verrou(m_etat);
    if (m_etatConnu == Invalide)
        return QImage();
    // A larger copy is considered only while none is under way, none has been refused, the first
    // copy exists and a size is given. The current copy is returned meanwhile.
    if (!m_image.isNull() && !m_enCours && !m_plusGrandeRefusee && !ATaille.isEmpty()) {
        const QSize voulue = TailleEcranBornee(ATaille, m_origine);
        if (BienPlusGrande(voulue, m_image.size()))
            m_enCours = Demarrer(voulue);
    }
    return m_image;
}

QImage TDecodageImage::ImagePleine(QSize ATaille)
{
    // abs accepts sizes given with a negative width or height. Each side is capped at the file's
    // own size.
    const QSize voulue(std::min(std::abs(ATaille.width()), m_origine.width()),
                       std::min(std::abs(ATaille.height()), m_origine.height()));
    {
        const std::lock_guard<std::mutex> verrou(m_etat);
        if (m_etatConnu == Invalide)
            return QImage();
        // The kept copy is used only when it is at least as large on both sides.
        if (!m_image.isNull() && m_image.width() >= voulue.width() && m_image.height() >= voulue.height())
            return m_image;
    }
    if (voulue.isEmpty())
        return QImage();
    // Shared with any copy of the file kept at least as large; dropped once drawn.
    TImagePartagee r;
    QString raison;
    QString remarque;
    // Unlike Decoder, no stop check is passed, so this decode runs to its end on the calling
    // thread.
    if (!ChargerImagePartagee(m_chemin, m_type, voulue, r, raison, remarque))
        return QImage();
    return r.Image;
}

bool TDecodageImage::Inscrire(TCustomLogo* ALogo)
{
    const std::lock_guard<std::mutex> verrou(m_etat);
    // A Pret picture answers true without keeping the logo, since there is nothing left to tell
    // it.
    if (m_etatConnu == Invalide)
        return false;
    if (m_etatConnu == EnCours)
        m_logos.push_back(ALogo);
    return true;
}

void TDecodageImage::Desinscrire(TCustomLogo* ALogo)
{
    const std::lock_guard<std::mutex> verrou(m_etat);
    // Every entry for ALogo is removed; an absent logo changes nothing.
    std::erase(m_logos, ALogo);
}

void TDecodageImage::AttendreDecodages()
{
    // This waits for every job of the shared pool, SVG analyses included.
    TAnalyseSvg::Travaux().waitForDone();
}

void TDecodageImage::DefinirRappelPret(void (*ARappel)())
{
    RappelImagePrete = ARappel;
}

qint64 TDecodageImage::SeuilPixels()
{
    return SeuilDecodageDiffere;
}

void TDecodageImage::DefinirSeuilPixels(qint64 APixels)
{
    SeuilDecodageDiffere = APixels;
}
