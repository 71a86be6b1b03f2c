#pragma once
// Colours of the drawing surfaces beyond the plain RGB ones of types.h: the
// system colours (negative values: 0x80000000 or'ed with the system colour's
// index) that widgets and panels take, and two more named colours.

#include "core/platform/types.h"

constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
constexpr TColor clWindow = static_cast<TColor>(0x80000005);
constexpr TColor clWindowText = static_cast<TColor>(0x80000008);
constexpr TColor clBtnShadow = static_cast<TColor>(0x80000010);
constexpr TColor clBtnText = static_cast<TColor>(0x80000012);
constexpr TColor clHighlight = static_cast<TColor>(0x8000000D);
constexpr TColor clLime = 0x00FF00;
constexpr TColor clFuchsia = 0xFF00FF;
