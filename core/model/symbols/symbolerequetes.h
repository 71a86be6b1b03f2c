#pragma once
// The grid families in which a symbol's pins are checked against the snap steps.

#include <array>
#include <cstdint>

enum TZoneUnite : std::uint8_t { zuMetrique, zuAngloSax };

// The snap steps tried, largest first: 0 to 3 metric, 4 to 7 inch-based.
inline constexpr std::array<double, 8> PasAccrochageBroche = {400, 200, 100, 50, 254, 127, 63.5, 31.75};
