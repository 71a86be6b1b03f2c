#pragma once
// OptionVRE: the settings of the electrical rule check, one record for the
// process, kept in the options file (section "Preference", keys "vre1" to
// "vre6").

#include <cstdint>

class TCAOIniFile;

struct TOptionVRE {
    // What the check prepares for: 0 a netlist or a transfer to the layout
    // program, 1 a simulation, 2 a circuit file (set by its command).
    std::uint8_t Cible = 0;
    bool IgnorerBrocheNonReliee = false;
    bool IgnorerSortieNonReliee = false;
    // These three are worked out again by every check from Cible.
    bool IgnorerLabelUnique = false;
    bool IgnorerSansEmpreinte = false;
    bool MasseObligatoire = false;

    friend bool operator==(const TOptionVRE&, const TOptionVRE&) = default;
};

extern TOptionVRE OptionVRE;

// Target 0, every switch false.
void InitOptionVRE(TOptionVRE& option);
// Reads the six keys, 0 and false when absent; a target outside 0..2 reads as 0.
void LireOptionVRE(TCAOIniFile& ini, TOptionVRE& option);
void EcrireOptionVRE(TCAOIniFile& ini, const TOptionVRE& option);
