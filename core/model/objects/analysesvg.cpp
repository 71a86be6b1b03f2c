#include "core/model/objects/analysesvg.h"

#include "core/model/objects/logo.h"
#include "core/platform/messages.h"
#include "core/platform/svgexterne.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSvgRenderer>
#include <QThreadPool>

std::shared_ptr<TAnalyseSvg> TAnalyseSvg::Lancer(const QByteArray& ASvg)
{
    std::shared_ptr<TAnalyseSvg> analyse(new TAnalyseSvg(ASvg));
    Travaux().start([analyse] {
        const bool valide = analyse->Analyser();
        // The images are the main thread's: the result goes there by value,
        // with the analysis kept alive until it is taken.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [analyse, valide] { analyse->Conclure(valide); }, Qt::QueuedConnection);
    });
    return analyse;
}

TAnalyseSvg::TAnalyseSvg(const QByteArray& ASvg) : m_svg(ASvg) {}

TAnalyseSvg::~TAnalyseSvg() = default;

TAnalyseSvg::TEtat TAnalyseSvg::Etat() const
{
    const std::lock_guard<std::mutex> verrou(m_etat);
    return m_etatConnu;
}

bool TAnalyseSvg::Analyser()
{
    const std::lock_guard<std::mutex> dessin(m_dessin);
    return Rendu() != nullptr;
}

QSvgRenderer* TAnalyseSvg::Rendu()
{
    if (m_analysee)
        return m_rendu.get();
    m_analysee = true;
    auto rendu = std::make_unique<QSvgRenderer>();
    // An animated picture would start a timer on this thread, which may have
    // no event loop and end; the picture is drawn still.
    rendu->setFramesPerSecond(0);
    // Drawn from its own bytes only, as every picture is.
    const QByteArray svg = SvgSansRessourceExterne(m_svg);
    m_svg = QByteArray();
    const bool valide = !svg.isEmpty() && rendu->load(svg) && rendu->isValid();
    // Drawn from the pool's threads and freed wherever it is let go last: it
    // belongs to none of them.
    rendu->moveToThread(nullptr);
    if (valide)
        m_rendu = std::move(rendu);
    return m_rendu.get();
}

void TAnalyseSvg::Conclure(bool AValide)
{
    QString fichier;
    {
        const std::lock_guard<std::mutex> verrou(m_etat);
        m_etatConnu = AValide ? Valide : Invalide;
        // Under the lock: an image freed on another thread meanwhile waits in
        // Desinscrire until it has been told.
        if (!AValide)
            for (TCustomLogo* logo : m_logos) {
                if (fichier.isEmpty())
                    fichier = logo->Fichier;
                logo->PerdreImageSvg();
            }
        m_logos.clear();
    }
    if (!fichier.isEmpty())
        AfficherMessage(fichier + QStringLiteral(": Fichier image non valide"), mtWarning, mbOK);
}

bool TAnalyseSvg::Inscrire(TCustomLogo* ALogo)
{
    const std::lock_guard<std::mutex> verrou(m_etat);
    if (m_etatConnu == Invalide)
        return false;
    if (m_etatConnu == EnCours)
        m_logos.push_back(ALogo);
    return true;
}

void TAnalyseSvg::Desinscrire(TCustomLogo* ALogo)
{
    const std::lock_guard<std::mutex> verrou(m_etat);
    std::erase(m_logos, ALogo);
}

void TAnalyseSvg::AttendreAnalyses()
{
    Travaux().waitForDone();
}

QThreadPool& TAnalyseSvg::Travaux()
{
    static QThreadPool travaux;
    return travaux;
}
