#include "core/platform/dossiersession.h"

#include "core/platform/dossierexecution.h"

#include <utility>

DossierSession::DossierSession(QString prefixe, QString dossier)
    : m_prefixe(std::move(prefixe)), m_dans(std::move(dossier))
{
}

DossierSession::~DossierSession()
{
    Supprimer();
}

const DossierTenu* DossierSession::Tenu()
{
    // The name must still lead to the folder made: gone, or another in its
    // place, and a new one is made (the old one, held, is emptied).
    if (m_dossier.Intact())
        return &m_dossier;
    m_dossier.Detruire();
    // Chosen anew each time: TMPDIR may have changed.
    const QString base = m_dans.isEmpty() ? DossierTemporaireSur() : m_dans;
    QString erreur;
    if (base.isEmpty() || !DossierTenu::CreerPrive(base, m_prefixe, m_dossier, erreur))
        return nullptr;
    return &m_dossier;
}

QString DossierSession::Chemin()
{
    const DossierTenu* d = Tenu();
    return d ? d->Chemin() + QLatin1Char('/') : QString();
}

void DossierSession::Supprimer()
{
    m_dossier.Detruire();
}
