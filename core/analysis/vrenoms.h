#pragma once
// The names of a check's symbols grouped, for the rule on names used twice
// and the one on a power symbol named like another symbol.

#include "core/model/connectivity/indexconnexions.h"

#include <vector>

// For each symbol of the records, the first symbol in their order that is no
// power symbol and has the same name: itself for the first of a name, an
// earlier one for the others, and for a power symbol the first other symbol
// of its name wherever it lies, -1 when there is none.
//
// A table of all the names is as large as the document's count of symbols
// and is probed at random, which a large document paid in cache misses: the
// names are shared out by their hashes' high bits into parts of about a
// thousand, each grouped with a table small enough for the first cache level.
class TGroupesNomsVRE {
public:
    explicit TGroupesNomsVRE(const TFichesSymboles& AFiches);
    int Premier(std::size_t ASymbole) const { return m_premier[ASymbole]; }

private:
    std::vector<int> m_premier;
};
