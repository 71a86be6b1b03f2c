/*
 * Keeps one fixed array of recent texts, most recent first. Adding a text shifts the entries down
 * only when no entry already matches it, ignoring case. The array is saved to and loaded from one
 * section of a settings file, one numbered key per place.
 */
#include "core/model/editing/textesrecents.h"

#include "core/foundation/texts.h"
#include "core/platform/inifile.h"

#include <QFileInfo>

std::array<QString, NombreTextesRecents> TextesRecents;

namespace {

QString Cle(int i)
{
    return QStringLiteral("tmt") + QString::number(i);
}

} // namespace

bool IsTexteRecent(const QString& T)
{
    for (const QString& t : TextesRecents) {
        if (t.isEmpty() ? T.isEmpty() : TextesEgaux(t, T, true))
            return true;
    }
    return false;
}

void InsererTexteRecent(const QString& T)
{
    // Walks from the end so each entry is copied before it is overwritten: entry 13 goes to 14
    // first, and the old entry 14 is dropped.
    for (int i = NombreTextesRecents - 1; i > 0; --i)
        TextesRecents[static_cast<std::size_t>(i)] = TextesRecents[static_cast<std::size_t>(i - 1)];
    TextesRecents[0] = T;
}

void AjouterTexteRecent(const QString& T)
{
    if (!IsTexteRecent(T))
        InsererTexteRecent(T);
}

void MemoriserTexteRecent(const QString& T)
{
    AjouterTexteRecent(T);
}

void EcrireTextesRecents(const QString& Fichier, const QString& Section)
{
    TCAOIniFile ini(Fichier);
    for (int i = 0; i < NombreTextesRecents; ++i) {
        const QString& t = TextesRecents[static_cast<std::size_t>(i)];
        if (!t.isEmpty())
            ini.WriteString(Section, Cle(i), t);
    }
}

void LireTextesRecents(const QString& Fichier, const QString& Section)
{
    if (!QFileInfo::exists(Fichier))
        return;
    TCAOIniFile ini(Fichier);
    ini.SetAutoSave(false);
    for (int i = 0; i < NombreTextesRecents; ++i)
        TextesRecents[static_cast<std::size_t>(i)] = ini.ReadString(Section, Cle(i), QString());
}
