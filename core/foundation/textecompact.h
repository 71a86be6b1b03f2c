#pragma once
// A text held in one pointer, for the many text members of the objects of a
// document (field texts, font names, pin numbers...). A QString is three words
// even when empty; most of these texts are empty, and the others share their
// characters with the same text elsewhere.
//
// The pointer is a block of our own: a reference count and a length, then the
// characters and a null. It is null when the text is empty. Copies of a text
// share its block; a text given as a QString is copied once into a new block,
// and the short texts given lately are remembered, so that the same name given
// to many objects (a net's name to each of its pins, the defaults of every new
// symbol) is held once. Converting to a QString copies the characters.
//
// Assigning a QString, converting to one and the read-only queries callers use
// (isEmpty, size, comparisons...) behave as on a QString, so members of this
// type read like QString members. An empty text and a null one are the same:
// both give a null QString.

#include <QString>
#include <QStringView>

#include <QHashFunctions>
#include <QStringBuilder>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

class TexteCompact {
public:
    TexteCompact() noexcept = default;
    TexteCompact(const QString& s) : m_d(Partager(s)) {}
    TexteCompact(QLatin1StringView s) : TexteCompact(QString(s)) {}
    // UTF-8, as QString reads a char string.
    TexteCompact(const char* s) : TexteCompact(QString::fromUtf8(s)) {}
    TexteCompact(const TexteCompact& o) noexcept : m_d(o.m_d)
    {
        Prendre(m_d);
    }
    TexteCompact(TexteCompact&& o) noexcept : m_d(std::exchange(o.m_d, nullptr)) {}
    ~TexteCompact() { Liberer(m_d); }

    TexteCompact& operator=(const TexteCompact& o) noexcept
    {
        Prendre(o.m_d);
        Liberer(std::exchange(m_d, o.m_d));
        return *this;
    }
    TexteCompact& operator=(TexteCompact&& o) noexcept
    {
        Liberer(std::exchange(m_d, std::exchange(o.m_d, nullptr)));
        return *this;
    }
    TexteCompact& operator=(const QString& s)
    {
        Liberer(std::exchange(m_d, Partager(s)));
        return *this;
    }
    TexteCompact& operator=(QLatin1StringView s) { return *this = QString(s); }
    TexteCompact& operator=(const char* s) { return *this = QString::fromUtf8(s); }

    // The same characters in a QString of its own.
    operator QString() const { return m_d ? Vue().toString() : QString(); }
    QString toString() const { return *this; }
    // The characters, valid while this text is neither changed nor destroyed.
    QStringView Vue() const noexcept { return m_d ? QStringView(Caracteres(m_d), Taille(m_d)) : QStringView(); }
    // A text of these characters, as one given as a QString.
    static TexteCompact DeVue(QStringView s);

    bool isEmpty() const noexcept { return m_d == nullptr; }
    bool isNull() const noexcept { return m_d == nullptr; }
    qsizetype size() const noexcept { return m_d ? Taille(m_d) : 0; }
    qsizetype length() const noexcept { return size(); }
    qsizetype count() const noexcept { return size(); }
    qsizetype count(QStringView s, Qt::CaseSensitivity cs = Qt::CaseSensitive) const { return Vue().count(s, cs); }
    qsizetype count(QChar c, Qt::CaseSensitivity cs = Qt::CaseSensitive) const { return Vue().count(c, cs); }
    // No data(): with data() and size() the text would also convert to a
    // QStringView, and every Qt call taking either would be ambiguous.
    const QChar* constData() const noexcept { return Vue().data(); }
    const QChar* unicode() const noexcept { return Vue().data(); }
    const QChar* begin() const noexcept { return Vue().begin(); }
    const QChar* end() const noexcept { return Vue().end(); }
    QChar at(qsizetype i) const { return Vue().at(i); }
    QChar operator[](qsizetype i) const { return Vue().at(i); }
    QChar front() const { return Vue().front(); }
    QChar back() const { return Vue().back(); }

    void clear() noexcept { Liberer(std::exchange(m_d, nullptr)); }
    TexteCompact& operator+=(QStringView s);
    TexteCompact& operator+=(const QString& s) { return *this += QStringView(s); }
    TexteCompact& operator+=(QLatin1StringView s) { return *this += QString(s); }
    TexteCompact& operator+=(QChar c) { return *this += QStringView(&c, 1); }

    // Read-only queries, as QString answers them.
    bool startsWith(QStringView s, Qt::CaseSensitivity cs = Qt::CaseSensitive) const noexcept
    {
        return Vue().startsWith(s, cs);
    }
    bool startsWith(QChar c, Qt::CaseSensitivity cs = Qt::CaseSensitive) const noexcept
    {
        return Vue().startsWith(c, cs);
    }
    bool endsWith(QStringView s, Qt::CaseSensitivity cs = Qt::CaseSensitive) const noexcept
    {
        return Vue().endsWith(s, cs);
    }
    bool contains(QStringView s, Qt::CaseSensitivity cs = Qt::CaseSensitive) const noexcept
    {
        return Vue().contains(s, cs);
    }
    bool contains(QChar c, Qt::CaseSensitivity cs = Qt::CaseSensitive) const noexcept { return Vue().contains(c, cs); }
    qsizetype indexOf(QStringView s, qsizetype from = 0, Qt::CaseSensitivity cs = Qt::CaseSensitive) const noexcept
    {
        return Vue().indexOf(s, from, cs);
    }
    qsizetype indexOf(QChar c, qsizetype from = 0, Qt::CaseSensitivity cs = Qt::CaseSensitive) const noexcept
    {
        return Vue().indexOf(c, from, cs);
    }
    int compare(QStringView s, Qt::CaseSensitivity cs = Qt::CaseSensitive) const noexcept
    {
        return Vue().compare(s, cs);
    }
    int toInt(bool* ok = nullptr, int base = 10) const { return Vue().toInt(ok, base); }
    double toDouble(bool* ok = nullptr) const { return Vue().toDouble(ok); }
    QString toUpper() const { return toString().toUpper(); }
    QString toLower() const { return toString().toLower(); }
    QString trimmed() const { return toString().trimmed(); }
    QString mid(qsizetype position, qsizetype n = -1) const { return toString().mid(position, n); }
    QString left(qsizetype n) const { return toString().left(n); }
    QString right(qsizetype n) const { return toString().right(n); }

    friend bool operator==(const TexteCompact& a, const TexteCompact& b) noexcept
    {
        return a.m_d == b.m_d || a.Vue() == b.Vue();
    }
    friend bool operator==(const TexteCompact& a, const QString& b) noexcept { return a.Vue() == QStringView(b); }
    friend bool operator==(const TexteCompact& a, QStringView b) noexcept { return a.Vue() == b; }
    friend bool operator==(const TexteCompact& a, QLatin1StringView b) noexcept { return a.Vue() == b; }
    friend bool operator==(const TexteCompact& a, const char* b) { return a.Vue() == QString::fromUtf8(b); }
    friend bool operator<(const TexteCompact& a, const TexteCompact& b) noexcept { return a.Vue() < b.Vue(); }
    friend size_t qHash(const TexteCompact& t, size_t seed = 0) noexcept { return qHash(t.Vue(), seed); }

    // Whether the two texts hold one block (copies of one another, or the
    // same text given again).
    bool PartageAvec(const TexteCompact& o) const noexcept { return m_d && m_d == o.m_d; }

private:
    // The block's start: storage from operator new holding the header, then
    // the characters and a null. Kept as the storage's own pointer, so that
    // both are reached from it by arithmetic within the allocation.
    using Bloc = std::byte;
    struct Entete {
        std::atomic<std::int32_t> Refs;
        std::int32_t Taille;
    };
    static_assert(sizeof(Entete) % alignof(char16_t) == 0, "the characters follow the header aligned");
    static_assert(alignof(Entete) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "operator new aligns the header");

    static Entete* EnteteDe(Bloc* d) noexcept { return std::launder(reinterpret_cast<Entete*>(d)); }
    static char16_t* Caracteres(Bloc* d) noexcept
    {
        return std::launder(reinterpret_cast<char16_t*>(d + sizeof(Entete)));
    }
    static qsizetype Taille(Bloc* d) noexcept { return EnteteDe(d)->Taille; }
    static Bloc* Partager(const QString& s);
    static Bloc* Copier(QStringView s);
    static TexteCompact& CopieRecente(QStringView s);
    static void Prendre(Bloc* d) noexcept
    {
        if (d)
            EnteteDe(d)->Refs.fetch_add(1, std::memory_order_relaxed);
    }
    static void Liberer(Bloc* d) noexcept
    {
        if (d && EnteteDe(d)->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            Detruire(d);
    }
    static void Detruire(Bloc* d) noexcept;

    Bloc* m_d = nullptr;
};

// So that a compact text joins a QString built with operator%.
template <>
struct QConcatenable<TexteCompact> : private QAbstractConcatenable {
    using type = TexteCompact;
    using ConvertTo = QString;
    enum { ExactSize = true };
    static qsizetype size(const TexteCompact& t) noexcept { return t.size(); }
    static void appendTo(const TexteCompact& t, QChar*& out) noexcept
    {
        const QStringView v = t.Vue();
        if (!v.isEmpty())
            std::memcpy(static_cast<void*>(out), v.data(), static_cast<std::size_t>(v.size()) * sizeof(QChar));
        out += v.size();
    }
};
