#pragma once
// A text held in one pointer, for the many text members of the objects of a
// document (field texts, font names, pin numbers...). A QString is three words
// even when empty; most of these texts are empty, and the others share their
// characters with the same text elsewhere (texts read from a file are shared).
//
// The pointer is the header of the characters' shared block as QString makes
// it, null when the text is empty; the block holds exactly the characters, so
// its capacity is the length. A QString whose block is exact is shared as it
// is; any other (a literal, a block with room to spare or cut at its start) is
// copied once into an exact block. Giving the text as a QString shares the block
// too: a later edit of that QString detaches it, as with any shared QString.
//
// Assigning a QString, converting to one and the read-only queries callers use
// (isEmpty, size, comparisons...) behave as on a QString, so members of this
// type read like QString members. An empty text and a null one are the same:
// both give a null QString.

#include <QString>
#include <QStringView>

#include <QHashFunctions>
#include <QStringBuilder>

#include <cstddef>
#include <cstring>
#include <utility>

class TexteCompact {
public:
    TexteCompact() noexcept = default;
    TexteCompact(const QString& s) : m_d(Partager(s)) {}
    TexteCompact(QString&& s) : m_d(Prendre(s)) {}
    TexteCompact(QLatin1StringView s) : TexteCompact(QString(s)) {}
    // UTF-8, as QString reads a char string.
    TexteCompact(const char* s) : TexteCompact(QString::fromUtf8(s)) {}
    TexteCompact(const TexteCompact& o) noexcept : m_d(o.m_d)
    {
        if (m_d)
            m_d->ref();
    }
    TexteCompact(TexteCompact&& o) noexcept : m_d(std::exchange(o.m_d, nullptr)) {}
    ~TexteCompact() { Liberer(m_d); }

    TexteCompact& operator=(const TexteCompact& o) noexcept
    {
        if (o.m_d)
            o.m_d->ref();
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
    TexteCompact& operator=(QString&& s)
    {
        Liberer(std::exchange(m_d, Prendre(s)));
        return *this;
    }
    TexteCompact& operator=(QLatin1StringView s) { return *this = QString(s); }
    TexteCompact& operator=(const char* s) { return *this = QString::fromUtf8(s); }

    // A QString sharing the characters (no copy).
    operator QString() const
    {
        if (!m_d)
            return QString();
        m_d->ref();
        return QString(QString::DataPointer(m_d, Debut(m_d), m_d->alloc));
    }
    QString toString() const { return *this; }
    // The characters, valid while this text is neither changed nor destroyed.
    QStringView Vue() const noexcept { return m_d ? QStringView(Debut(m_d), m_d->alloc) : QStringView(); }

    bool isEmpty() const noexcept { return m_d == nullptr; }
    bool isNull() const noexcept { return m_d == nullptr; }
    qsizetype size() const noexcept { return m_d ? m_d->alloc : 0; }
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

    // Whether the characters are those of s's block (shared, not copied).
    bool PartageAvec(const QString& s) const noexcept { return m_d && m_d == s.data_ptr().d; }

private:
    using Bloc = QTypedArrayData<char16_t>;

    static char16_t* Debut(Bloc* d) noexcept { return Bloc::dataStart(d, alignof(Bloc::AlignmentDummy)); }
    static Bloc* Partager(const QString& s);
    // The same, taking s's reference when its block is exact.
    static Bloc* Prendre(QString& s);
    static Bloc* Copier(QStringView s);
    static TexteCompact& CopieRecente(QStringView s);
    static bool Exact(const QString& s) noexcept
    {
        const QString::DataPointer& p = s.data_ptr();
        return p.d && p.size == p.d->alloc && p.ptr == Debut(p.d);
    }
    static void Liberer(Bloc* d) noexcept
    {
        if (d && !d->deref())
            Bloc::deallocate(d);
    }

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
