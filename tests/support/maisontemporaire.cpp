#include "support/maisontemporaire.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

// Made here, before the application object exists: a failure can only be told
// on the error output, and running on the real home is not an option.
[[noreturn]] void Echec(const QString& quoi)
{
    std::fprintf(stderr, "cannot prepare the test home: %s\n", qPrintable(quoi));
    std::exit(2);
}

void Dossier(const QString& chemin, QFile::Permissions droits)
{
    if (!QDir().mkpath(chemin) || !QFile::setPermissions(chemin, droits))
        Echec(chemin);
}

} // namespace

// A short name: the temporary folders of the tests are made inside it, and a
// local socket's path must stay under 108 bytes.
MaisonTemporaire::MaisonTemporaire() : m_racine(QDir::tempPath() + QStringLiteral("/qv-XXXXXX"))
{
    if (!m_racine.isValid())
        Echec(m_racine.errorString());
    const auto chemin = [this](const char* relatif) { return m_racine.filePath(QString::fromLatin1(relatif)); };
    constexpr QFile::Permissions prive = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    Dossier(chemin("home"), prive);
    // The runtime folder must exist and be the user's alone, or Qt refuses it.
    Dossier(chemin("run"), prive);
    // Every user's settings (the program's shared settings file is looked for
    // in the first of these): an empty folder, not the machine's /etc/xdg.
    Dossier(chemin("etc-xdg"), prive);
    const struct {
        const char* variable;
        const char* chemin;
    } variables[] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "home/.config"},
        {"XDG_DATA_HOME", "home/.local/share"},
        {"XDG_CACHE_HOME", "home/.cache"},
        {"XDG_STATE_HOME", "home/.local/state"},
        {"XDG_RUNTIME_DIR", "run"},
        {"XDG_CONFIG_DIRS", "etc-xdg"},
    };
    for (const auto& v : variables)
        qputenv(v.variable, QFile::encodeName(chemin(v.chemin)));
    // The tests' own temporary folders, beside the home.
    qputenv("TMPDIR", QFile::encodeName(m_racine.path()));
}
