#include "core/model/objects/analysesvg.h"

#include "core/model/objects/logo.h"
#include "core/platform/messages.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSvgRenderer>
#include <QThreadPool>

#include <atomic>

namespace {

std::mutex VerrouTravaux;
// Set under VerrouTravaux, read without it by the drawings under way.
std::atomic<bool> TravauxFinis{false};
bool ArretInscrit = false;

void ArreterTravauxSvg()
{
    TAnalyseSvg::ArreterTravaux();
}

} // namespace

QString RemarqueDepassementSvg(TDepassementSvg ADepassement)
{
    const QString cadre = QStringLiteral("Image trop complexe, seul son cadre est dessiné");
    switch (ADepassement) {
    case TDepassementSvg::Elements:
        return cadre + QStringLiteral(" (plus de %1 éléments)").arg(LimitesSvgDessin.Elements);
    case TDepassementSvg::Profondeur:
        return cadre + QStringLiteral(" (plus de %1 niveaux d'éléments imbriqués)").arg(LimitesSvgDessin.Profondeur);
    case TDepassementSvg::CaracteresTexte:
        return cadre + QStringLiteral(" (plus de %1 caractères de texte)").arg(LimitesSvgDessin.CaracteresTexte);
    case TDepassementSvg::Aucun:
        break;
    }
    return QString();
}

namespace {
std::atomic<int> g_millisecondesDessinSvgMax{MillisecondesDessinSvgDefaut};
}

int MillisecondesDessinSvgMax()
{
    return g_millisecondesDessinSvgMax.load(std::memory_order_relaxed);
}

void DefinirMillisecondesDessinSvgMax(int AMillisecondes)
{
    g_millisecondesDessinSvgMax.store(AMillisecondes > 0 ? AMillisecondes : MillisecondesDessinSvgDefaut,
                                      std::memory_order_relaxed);
}

QString RemarqueDessinSvgTropLong()
{
    return QStringLiteral("Image trop longue à dessiner, seul son cadre est dessiné (plus de %1 ms)")
        .arg(MillisecondesDessinSvgMax());
}

std::shared_ptr<TAnalyseSvg> TAnalyseSvg::Lancer(const QByteArray& ASvg)
{
    std::shared_ptr<TAnalyseSvg> analyse(new TAnalyseSvg(ASvg));
    // Stopped, the program is ending: the picture is parsed by whoever
    // asks for it, if anyone does.
    Demarrer([analyse] {
        QString remarque;
        const TEtat etat = analyse->Analyser(remarque);
        Annoncer(analyse, etat, remarque);
    });
    return analyse;
}

void TAnalyseSvg::Annoncer(const std::shared_ptr<TAnalyseSvg>& AAnalyse, TEtat AEtat, const QString& ARemarque)
{
    // The images are the main thread's: the result goes there by value, with
    // the analysis kept alive until it is taken.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [AAnalyse, AEtat, ARemarque] { AAnalyse->Conclure(AEtat, ARemarque); },
                                  Qt::QueuedConnection);
}

TAnalyseSvg::TAnalyseSvg(const QByteArray& ASvg) : m_svg(ASvg) {}

TAnalyseSvg::~TAnalyseSvg() = default;

TAnalyseSvg::TEtat TAnalyseSvg::Etat() const
{
    const std::lock_guard<std::mutex> verrou(m_etat);
    return m_etatConnu;
}

TAnalyseSvg::TEtat TAnalyseSvg::Analyser(QString& ARemarque)
{
    const std::lock_guard<std::mutex> dessin(m_dessin);
    if (Rendu())
        return Valide;
    ARemarque = m_remarque;
    return m_remarque.isEmpty() ? Invalide : Borne;
}

QSvgRenderer* TAnalyseSvg::Rendu()
{
    if (m_analysee)
        return m_rendu.get();
    m_analysee = true;
    // Drawn from its own bytes only, as every picture is, and read no
    // further than the bounds of one picture: past them, parsing it would
    // take minutes and gigabytes.
    TDepassementSvg depassement = TDepassementSvg::Aucun;
    const QByteArray svg = SvgSansRessourceExterne(m_svg, LimitesSvgDessin, depassement);
    m_svg = QByteArray();
    if (depassement != TDepassementSvg::Aucun) {
        m_remarque = RemarqueDepassementSvg(depassement);
        return nullptr;
    }
    auto rendu = std::make_unique<QSvgRenderer>();
    // An animated picture would start a timer on this thread, which may have
    // no event loop and end; the picture is drawn still.
    rendu->setFramesPerSecond(0);
    const bool valide = !svg.isEmpty() && rendu->load(svg) && rendu->isValid();
    // Drawn from the pool's threads and freed wherever it is let go last: it
    // belongs to none of them.
    rendu->moveToThread(nullptr);
    if (valide)
        m_rendu = std::move(rendu);
    return m_rendu.get();
}

void TAnalyseSvg::AbandonnerDessin(const std::shared_ptr<TAnalyseSvg>& ASoi)
{
    m_rendu.reset();
    m_remarque = RemarqueDessinSvgTropLong();
    Annoncer(ASoi, Borne, m_remarque);
}

void TAnalyseSvg::Conclure(TEtat AEtat, const QString& ARemarque)
{
    QString fichier;
    {
        const std::lock_guard<std::mutex> verrou(m_etat);
        // The images still waiting are told; a drawing that took too long
        // comes after they were.
        const bool attendue = m_etatConnu == EnCours;
        if (m_etatConnu != Borne)
            m_etatConnu = AEtat;
        // Under the lock: an image freed on another thread meanwhile waits in
        // Desinscrire until it has been told.
        if (AEtat == Invalide)
            for (TCustomLogo* logo : m_logos) {
                if (fichier.isEmpty())
                    fichier = logo->Fichier;
                logo->PerdreImageSvg();
            }
        else if (AEtat == Borne && !m_remarqueDite) {
            if (!attendue)
                fichier = m_fichier;
            else if (!m_logos.empty())
                fichier = m_logos.front()->Fichier;
            m_remarqueDite = !fichier.isEmpty();
        }
        m_logos.clear();
    }
    if (fichier.isEmpty())
        return;
    AfficherMessage(fichier + QStringLiteral(": ") +
                        (AEtat == Invalide ? QStringLiteral("Fichier image non valide") : ARemarque),
                    mtWarning, mbOK);
}

bool TAnalyseSvg::Inscrire(TCustomLogo* ALogo)
{
    const std::lock_guard<std::mutex> verrou(m_etat);
    if (m_etatConnu == Invalide)
        return false;
    if (m_fichier.isEmpty())
        m_fichier = ALogo->Fichier;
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

bool TAnalyseSvg::Demarrer(std::function<void()> ATache)
{
    const std::lock_guard<std::mutex> verrou(VerrouTravaux);
    if (TravauxFinis)
        return false;
    // Whatever the program: its application's destructor stops the workers
    // before the fonts and the application they use are gone.
    if (!ArretInscrit && QCoreApplication::instance()) {
        qAddPostRoutine(&ArreterTravauxSvg);
        ArretInscrit = true;
    }
    Travaux().start(std::move(ATache));
    return true;
}

void TAnalyseSvg::ArreterTravaux()
{
    {
        const std::lock_guard<std::mutex> verrou(VerrouTravaux);
        TravauxFinis = true;
    }
    Travaux().waitForDone();
}

bool TAnalyseSvg::TravauxArretes()
{
    return TravauxFinis;
}

QThreadPool& TAnalyseSvg::Travaux()
{
    static QThreadPool travaux;
    return travaux;
}
