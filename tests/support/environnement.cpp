/*
 * Records each variable's value before it changes and restores every record in the destructor.
 */
#include "support/environnement.h"

#include <QDir>
#include <QtGlobal>

Environnement::Environnement(std::initializer_list<const char*> AGardees)
{
    for (const char* nom : AGardees)
        Garder(nom);
}

Environnement::~Environnement()
{
    // Walking from the newest record back, the oldest value of a variable kept twice is written
    // last, so it wins. A null record unsets the variable.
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

void Environnement::FixerMaison(const QString& ARacine)
{
    const QDir racine(ARacine);
    // filePath joins paths without looking at the disk: ARacine /t gives HOME /t/home and
    // XDG_CONFIG_HOME /t/home/.config.
    Fixer("HOME", racine.filePath(QStringLiteral("home")).toUtf8());
    Fixer("XDG_CONFIG_HOME", racine.filePath(QStringLiteral("home/.config")).toUtf8());
    Fixer("XDG_DATA_HOME", racine.filePath(QStringLiteral("home/.local/share")).toUtf8());
    Fixer("XDG_CACHE_HOME", racine.filePath(QStringLiteral("home/.cache")).toUtf8());
    Fixer("XDG_CONFIG_DIRS", racine.filePath(QStringLiteral("xdg")).toUtf8());
}
