/*
 * Drops findings of deleted sheets and renumbers the rest by the deleted sheets below theirs.
 */
#include "core/analysis/vrefolios.h"

#include <algorithm>

void SuivreSuppressionFolios(std::vector<TVRE>& AConstats, const TSetFolio& ASupprimes)
{
    std::erase_if(AConstats, [&](const TVRE& v) { return IsFolioValideDansSet(v.Folio, ASupprimes); });
    for (TVRE& v : AConstats) {
        int avant = 0;
        // Deleting sheets 2 and 4 moves a finding on sheet 5 to 3.
        for (int k = 0; k < v.Folio && k <= FolioMaxSet; ++k)
            if (IsFolioDansSet(k, ASupprimes))
                ++avant;
        v.Folio -= avant;
    }
}
