#pragma once
// The findings of the last rule check after sheets were deleted: those of the
// deleted sheets go, the others follow their sheet to its new index.

#include "core/analysis/vre.h"
#include "core/model/document/setfolio.h"

#include <vector>

void SuivreSuppressionFolios(std::vector<TVRE>& AConstats, const TSetFolio& ASupprimes);
