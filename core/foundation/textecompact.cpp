#include "core/foundation/textecompact.h"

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

// The last copy made, per thread: a text that is not shared as it is (a
// literal, a name built by appending) is often given to many objects in a row
// (a net's name to each of its pins, a default to every new field), and then
// they all share the one copy instead of a copy each.
TexteCompact& TexteCompact::DerniereCopie()
{
    thread_local TexteCompact derniere;
    return derniere;
}

TexteCompact::Bloc* TexteCompact::Partager(const QString& s)
{
    if (s.isEmpty())
        return nullptr;
    Bloc* d;
    if (Exact(s)) {
        d = s.data_ptr().d;
    } else {
        TexteCompact& derniere = DerniereCopie();
        if (derniere.Vue() != QStringView(s)) {
            derniere.clear();
            derniere.m_d = Copier(s);
        }
        d = derniere.m_d;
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
