#include "core/foundation/textecompact.h"

#include <array>
#include <cstring>
#include <limits>
#include <new>

TexteCompact::Bloc* TexteCompact::Copier(QStringView s)
{
    if (s.isEmpty())
        return nullptr;
    const qsizetype n = s.size();
    // The length is kept in 32 bits beside the count, so that the header is
    // one word.
    if (n >= std::numeric_limits<std::int32_t>::max())
        throw std::bad_alloc();
    const std::size_t octets = sizeof(Entete) + (static_cast<std::size_t>(n) + 1) * sizeof(char16_t);
    auto* d = static_cast<Bloc*>(::operator new(octets));
    ::new (static_cast<void*>(d)) Entete{{1}, static_cast<std::int32_t>(n)};
    // memcpy gives the characters their life as an array in the storage.
    std::memcpy(d + sizeof(Entete), s.utf16(), static_cast<std::size_t>(n) * sizeof(char16_t));
    const char16_t nul = u'\0';
    std::memcpy(d + sizeof(Entete) + static_cast<std::size_t>(n) * sizeof(char16_t), &nul, sizeof nul);
    return d;
}

void TexteCompact::Detruire(Bloc* d) noexcept
{
    EnteteDe(d)->~Entete();
    ::operator delete(static_cast<void*>(d));
}

namespace {

// Longer texts seldom repeat and would only be kept alive by the table.
constexpr qsizetype LongueurCopieRecente = 64;

} // namespace

// The copies made lately, per thread, by the hash of their characters: a text
// given as a QString is often given to many objects, and they then share one
// copy instead of a copy each. A text handed out here may go to other threads:
// its count is atomic.
TexteCompact& TexteCompact::CopieRecente(QStringView s)
{
    // Large enough that the texts a symbol or a sheet repeats seldom push
    // one another out between two of their objects.
    thread_local std::array<TexteCompact, 1024> copies;
    return copies[qHash(s) % copies.size()];
}

TexteCompact TexteCompact::DeVue(QStringView s)
{
    TexteCompact t;
    if (s.isEmpty())
        return t;
    if (s.size() > LongueurCopieRecente) {
        t.m_d = Copier(s);
        return t;
    }
    TexteCompact& recente = CopieRecente(s);
    if (recente.Vue() != s)
        recente.Liberer(std::exchange(recente.m_d, Copier(s)));
    return recente;
}

TexteCompact::Bloc* TexteCompact::Partager(const QString& s)
{
    TexteCompact t = DeVue(s);
    return std::exchange(t.m_d, nullptr);
}

TexteCompact& TexteCompact::operator+=(QStringView s)
{
    if (s.isEmpty())
        return *this;
    QString r;
    r.reserve(size() + s.size());
    r.append(Vue());
    r.append(s);
    return *this = r;
}
