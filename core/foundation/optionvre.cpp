/*
 * Keeps the process-wide rule-check record OptionVRE and moves it to and from an options file.
 * InitOptionVRE resets a record to its member defaults. LireOptionVRE fills it from keys "vre1" to
 * "vre6" of section "Preference", and EcrireOptionVRE writes the same keys back in the same order.
 */
#include "core/foundation/optionvre.h"

#include "core/platform/inifile.h"

#include <QString>

TOptionVRE OptionVRE;

namespace {

const QString Section = QStringLiteral("Preference");

} // namespace

void InitOptionVRE(TOptionVRE& option)
{
    option = TOptionVRE();
}

void LireOptionVRE(TCAOIniFile& ini, TOptionVRE& option)
{
    const int cible = ini.ReadInteger(Section, QStringLiteral("vre1"), 0);
    // A stored target such as 5 or -1 reads back as 0, so Cible always stays within 0..2.
    option.Cible = static_cast<std::uint8_t>(cible >= 0 && cible <= 2 ? cible : 0);
    option.IgnorerBrocheNonReliee = ini.ReadBool(Section, QStringLiteral("vre2"), false);
    option.IgnorerSortieNonReliee = ini.ReadBool(Section, QStringLiteral("vre3"), false);
    option.IgnorerLabelUnique = ini.ReadBool(Section, QStringLiteral("vre4"), false);
    option.IgnorerSansEmpreinte = ini.ReadBool(Section, QStringLiteral("vre5"), false);
    option.MasseObligatoire = ini.ReadBool(Section, QStringLiteral("vre6"), false);
}

void EcrireOptionVRE(TCAOIniFile& ini, const TOptionVRE& option)
{
    // Cible is written as a plain integer, which is the form LireOptionVRE reads it back in.
    ini.WriteInteger(Section, QStringLiteral("vre1"), option.Cible);
    ini.WriteBool(Section, QStringLiteral("vre2"), option.IgnorerBrocheNonReliee);
    ini.WriteBool(Section, QStringLiteral("vre3"), option.IgnorerSortieNonReliee);
    ini.WriteBool(Section, QStringLiteral("vre4"), option.IgnorerLabelUnique);
    ini.WriteBool(Section, QStringLiteral("vre5"), option.IgnorerSansEmpreinte);
    ini.WriteBool(Section, QStringLiteral("vre6"), option.MasseObligatoire);
}
