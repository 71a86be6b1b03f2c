/*
 * Implements the wait guard. Each TAttente links itself into a chain through GardeCourante when it
 * is made and unlinks itself when it ends, so guards must end in the reverse order of their
 * making. Only the innermost guard updates the form. Reports go through Avancer, which shows the
 * form once DelaiMs has passed and afterwards runs the message loop at most once every
 * IntervalleMs. The form is the installed one, or else the outermost guard's own.
 */
#include "gui/controls/attente.h"

#include "gui/controls/wait.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace {

// A QPointer turns null when the installed form is destroyed, so Forme then falls back to a
// guard's own form.
QPointer<TWait> FormeInstallee;
TAttente* GardeCourante = nullptr;

} // namespace

int TAttente::DelaiMs = 400;
// Often enough for the windows to follow, seldom enough to cost nothing.
int TAttente::IntervalleMs = 40;

TAttente::TAttente(const QString& ACaption, bool AAvecBarre, bool AShowTime, bool AShowAction)
    : m_caption(ACaption), m_barre(AAvecBarre), m_showTime(AShowTime), m_showAction(AShowAction),
      m_precedente(GardeCourante)
{
    m_debut.start();
    GardeCourante = this;
}

TAttente::~TAttente()
{
    GardeCourante = m_precedente;
    if (!m_montree)
        return;
    // When the enclosing guard shows the same form, its caption, bar and action are put back
    // instead of the form being hidden.
    if (m_precedente && m_precedente->m_montree && m_precedente->Forme() == Forme()) {
        m_precedente->Appliquer();
        return;
    }
    if (TWait* forme = Forme()) {
        forme->StopChronometre();
        forme->hide();
    }
}

void TAttente::InstallerForme(TWait* AForme)
{
    FormeInstallee = AForme;
}

TWait* TAttente::FormeCourante()
{
    return GardeCourante ? GardeCourante->Forme() : nullptr;
}

bool TAttente::TravailEnCours()
{
    return GardeCourante || TWait::SaisieBloquee();
}

TWait* TAttente::Forme()
{
    if (FormeInstallee)
        return FormeInstallee;
    if (m_precedente)
        return m_precedente->Forme();
    if (!m_propre)
        m_propre = std::make_unique<TWait>();
    return m_propre.get();
}

void TAttente::SetTextAction(const QString& AText)
{
    m_action = AText;
    if (m_montree && m_showAction)
        Forme()->PanAction->setText(QStringLiteral("En cours: ") + AText);
    Avancer();
}

void TAttente::Inc()
{
    // Past its maximum the bar starts again from 0, as the form's own does.
    m_position = m_position >= m_max ? 0 : m_position + 1;
    Avancer();
}

void TAttente::SetMax(int AMax)
{
    // A maximum of zero or less becomes 1, so the bar always has a range.
    m_max = AMax > 0 ? AMax : 1;
    if (m_position > m_max)
        m_position = 0;
    if (m_montree)
        Forme()->SetMax(m_max);
}

void TAttente::Battement()
{
    Avancer();
}

void TAttente::Avancement(long long AFait, long long ATotal)
{
    if (ATotal <= 0)
        return;
    constexpr int Graduations = 1000;
    if (m_max != Graduations)
        SetMax(Graduations);
    // The value is clamped to 0 to 1000; for example, AFait 250 of ATotal 1000 gives 250, and 1500
    // of 1000 gives 1000.
    m_position = static_cast<int>(std::clamp(AFait, 0LL, ATotal) * Graduations / ATotal);
    Avancer();
}

void TAttente::Montrer()
{
    if (!m_montree) {
        m_montree = true;
        Appliquer();
    }
    m_dernierTour = m_debut.elapsed();
    QCoreApplication::processEvents();
}

void TAttente::Rafraichir()
{
    // A guard that is not the innermost one, or not yet shown, only goes through Avancer, which
    // ignores outer guards and may show this one.
    if (GardeCourante != this || !m_montree) {
        Avancer();
        return;
    }
    TWait* forme = Forme();
    forme->PB->setValue(m_position);
    if (m_showAction)
        forme->PanAction->setText(m_action.isEmpty() ? QString() : QStringLiteral("En cours: ") + m_action);
    m_dernierTour = m_debut.elapsed();
    QCoreApplication::processEvents();
}

void TAttente::Appliquer()
{
    TWait* forme = Forme();
    if (m_barre)
        forme->ShowWithBar(m_caption, m_showTime, m_showAction);
    else
        forme->ShowWithText(m_caption, m_showTime, m_showAction);
    if (m_showTime) {
        forme->Init();
        // The start time is set back by the time already spent, so the shown clock counts from the
        // start of the work rather than from when the form appeared.
        forme->TimeDebut = QDateTime::currentDateTime().addMSecs(-m_debut.elapsed());
    }
    forme->SetMax(m_max);
    forme->PB->setValue(m_position);
    forme->PanAction->setText(m_action.isEmpty() ? QString() : QStringLiteral("En cours: ") + m_action);
}

void TAttente::Avancer()
{
    // Only the innermost guard speaks to the form.
    if (GardeCourante != this)
        return;
    const qint64 maintenant = m_debut.elapsed();
    if (!m_montree) {
        if (maintenant >= DelaiMs)
            Montrer();
        return;
    }
    if (maintenant - m_dernierTour < IntervalleMs)
        return;
    m_dernierTour = maintenant;
    Forme()->PB->setValue(m_position);
    QCoreApplication::processEvents();
}
