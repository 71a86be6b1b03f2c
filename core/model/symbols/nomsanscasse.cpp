/*
 * Derives a key, a 64-bit hash and an equality test from the same per-unit fold, UniteSansCasse.
 */
#include "core/model/symbols/nomsanscasse.h"

#include <QChar>

namespace {

// A unit of a surrogate pair folds to itself, so a name keeps its length.
char16_t UniteSansCasse(QChar c)
{
    const char32_t plie = QChar::toCaseFolded(char32_t{c.unicode()});
    // A fold that would leave the 16-bit range keeps the unit unchanged, so each unit maps to
    // exactly one unit.
    return plie > 0xFFFF ? c.unicode() : static_cast<char16_t>(plie);
}

} // namespace

QString CleNomSansCasse(QStringView ANom)
{
    QString cle(ANom.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < ANom.size(); ++i)
        cle[i] = QChar(UniteSansCasse(ANom[i]));
    return cle;
}

std::uint64_t HashNomSansCasse(QStringView ANom)
{
    std::uint64_t h = 14695981039346656037ull;
    for (const QChar c : ANom)
        h = (h ^ UniteSansCasse(c)) * 1099511628211ull;
    return h;
}

bool MemeNomSansCasse(QStringView A, QStringView B)
{
    if (A.size() != B.size())
        return false;
    for (qsizetype i = 0; i < A.size(); ++i)
        if (A[i] != B[i] && UniteSansCasse(A[i]) != UniteSansCasse(B[i]))
            return false;
    return true;
}
