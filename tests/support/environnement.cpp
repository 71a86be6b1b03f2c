#include "support/environnement.h"

#include <QtGlobal>

Environnement::Environnement(std::initializer_list<const char*> AGardees)
{
    for (const char* nom : AGardees)
        Garder(nom);
}

Environnement::~Environnement()
{
    for (auto it = m_anciens.crbegin(); it != m_anciens.crend(); ++it) {
        if (it->second.isNull())
            qunsetenv(it->first.constData());
        else
            qputenv(it->first.constData(), it->second);
    }
}

void Environnement::Garder(const char* ANom)
{
    // Set but empty (an empty, not null, value) stays apart from not set.
    m_anciens.append({QByteArray(ANom), qEnvironmentVariableIsSet(ANom) ? qgetenv(ANom) : QByteArray()});
}

void Environnement::Fixer(const char* ANom, const QByteArray& AValeur)
{
    Garder(ANom);
    if (AValeur.isNull())
        qunsetenv(ANom);
    else
        qputenv(ANom, AValeur);
}
