#include "core/platform/pagehtml.h"

#include "core/platform/cp1252.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <optional>

namespace {

// A page declares its charset near its top; a tag found further down would be
// the page's text about charsets rather than its own.
constexpr qsizetype DebutPageCharset = 4096;

QByteArray CharsetDeclare(const QByteArray& texte, const QRegularExpression& forme)
{
    const QRegularExpressionMatch m = forme.match(QString::fromLatin1(texte));
    return m.hasMatch() ? m.captured(1).toLatin1().toLower() : QByteArray();
}

// ISO-8859-15 is Latin-1 with eight letters changed (the euro sign and the
// French œ among them).
QString DecoderLatin9(const QByteArray& octets)
{
    QString s = QString::fromLatin1(octets);
    for (QChar& c : s) {
        switch (c.unicode()) {
        case 0xA4: c = QChar(0x20AC); break;
        case 0xA6: c = QChar(0x0160); break;
        case 0xA8: c = QChar(0x0161); break;
        case 0xB4: c = QChar(0x017D); break;
        case 0xB8: c = QChar(0x017E); break;
        case 0xBC: c = QChar(0x0152); break;
        case 0xBD: c = QChar(0x0153); break;
        case 0xBE: c = QChar(0x0178); break;
        default: break;
        }
    }
    return s;
}

std::optional<QString> DecoderSelonCharset(const QByteArray& corps, const QByteArray& charset)
{
    if (charset == "utf-8" || charset == "utf8" || charset == "unicode-1-1-utf-8")
        return QString::fromUtf8(corps);
    // As browsers do, the Latin-1 and ASCII labels read as Windows-1252,
    // which only adds letters where Latin-1 has control codes.
    if (charset == "windows-1252" || charset == "cp1252" || charset == "x-cp1252" || charset == "iso-8859-1"
        || charset == "iso8859-1" || charset == "iso_8859-1" || charset == "latin1" || charset == "l1"
        || charset == "us-ascii" || charset == "ascii")
        return DecodeWindows1252(corps);
    if (charset == "iso-8859-15" || charset == "iso8859-15" || charset == "iso_8859-15" || charset == "latin-9"
        || charset == "latin9")
        return DecoderLatin9(corps);
    if (charset == "utf-16le" || charset == "utf-16")
        return QString(QStringDecoder(QStringDecoder::Utf16LE)(corps));
    if (charset == "utf-16be")
        return QString(QStringDecoder(QStringDecoder::Utf16BE)(corps));
    return std::nullopt;
}

} // namespace

QString DecoderPageHTML(const QByteArray& corps, const QByteArray& typeContenu)
{
    if (corps.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(corps.mid(3));
    if (corps.startsWith("\xFF\xFE"))
        return QString(QStringDecoder(QStringDecoder::Utf16LE)(corps.mid(2)));
    if (corps.startsWith("\xFE\xFF"))
        return QString(QStringDecoder(QStringDecoder::Utf16BE)(corps.mid(2)));

    static const QRegularExpression formeEntete(QStringLiteral("charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9._:\\-]+)"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression formeMeta(
        QStringLiteral("<meta\\b[^>]*?charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9._:\\-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QByteArray& charset :
         {CharsetDeclare(typeContenu, formeEntete), CharsetDeclare(corps.left(DebutPageCharset), formeMeta)}) {
        if (charset.isEmpty())
            continue;
        if (std::optional<QString> texte = DecoderSelonCharset(corps, charset))
            return *texte;
    }
    // Stateless: a sequence cut at the end of the page is an error too,
    // rather than kept for bytes that will never come.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString texte = utf8(corps);
    return utf8.hasError() ? DecodeWindows1252(corps) : texte;
}
