#include "core/foundation/textecompact.h"

#include <array>
#include <cstring>
#include <new>

TexteCompact::Bloc* TexteCompact::Copier(QStringView s)
{
    if (s.isEmpty())
        return nullptr;
    const qsizetype n = s.size();
    auto [d, p] = Bloc::allocate(n, QArrayData::KeepSize);
    if (!d)
        throw std::bad_alloc();
    // The length is the block's capacity: a block given more room than asked
    // would make the text longer than its characters.
    if (d->alloc != n) {
        Bloc::deallocate(d);
        throw std::bad_alloc();
    }
    std::memcpy(p, s.utf16(), static_cast<std::size_t>(n) * sizeof(char16_t));
    p[n] = u'\0';
    return d;
}

namespace {

// Longer texts seldom repeat and would only be kept alive by the table.
constexpr qsizetype LongueurCopieRecente = 64;

} // namespace

// The copies made lately, per thread, by the hash of their characters: a text
// that is not shared as it is (a literal, a name built by appending) is often
// given to many objects (a net's name to each of its pins, the same defaults
// to every new symbol), and they then share one copy instead of a copy each.
TexteCompact& TexteCompact::CopieRecente(QStringView s)
{
    thread_local std::array<TexteCompact, 64> copies;
    return copies[qHash(s) % copies.size()];
}

TexteCompact::Bloc* TexteCompact::Partager(const QString& s)
{
    if (s.isEmpty())
        return nullptr;
    Bloc* d;
    if (Exact(s)) {
        d = s.data_ptr().d;
    } else if (s.size() > LongueurCopieRecente) {
        return Copier(s);
    } else {
        TexteCompact& recente = CopieRecente(s);
        if (recente.Vue() != QStringView(s)) {
            recente.clear();
            recente.m_d = Copier(s);
        }
        d = recente.m_d;
    }
    d->ref();
    return d;
}

TexteCompact::Bloc* TexteCompact::Prendre(QString& s)
{
    if (s.isEmpty() || !Exact(s))
        return Partager(s);
    // The reference of s passes to the text; s is left empty.
    QString::DataPointer& p = s.data_ptr();
    Bloc* d = std::exchange(p.d, nullptr);
    p.ptr = nullptr;
    p.size = 0;
    return d;
}

TexteCompact& TexteCompact::operator+=(QStringView s)
{
    if (s.isEmpty())
        return *this;
    QString r;
    r.reserve(size() + s.size());
    r.append(Vue());
    r.append(s);
    // r has room to spare only when reserve gave more: Copier makes it exact.
    return *this = std::move(r);
}
