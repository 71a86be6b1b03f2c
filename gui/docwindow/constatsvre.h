#pragma once
// The rule-check findings a document keeps between checks, as plain data:
// which of them go when they are cleared, and which one a journal link names.
// The edited document and the rule-check commands both work through these,
// so that the two never disagree on the one-sheet rule or on the numbering.

#include "core/analysis/vre.h"

#include <QString>

#include <vector>

class TSchema;

// The findings of sheet AFolio removed, the others kept in their order.
void EffacerConstatsFolio(std::vector<TVRE>& AConstats, int AFolio);
// In one-sheet mode (ParamT.FUnique of ASch) the findings of AFolioActif go,
// the other sheets' stay from their own checks; otherwise all of them go.
void EffacerConstats(std::vector<TVRE>& AConstats, const TSchema& ASch, int AFolioActif);
// The finding a journal link names ("<n>", from 1): the newest with that
// number; null when the text is no number or names none.
const TVRE* ConstatDuLien(const std::vector<TVRE>& AConstats, const QString& ALien);
