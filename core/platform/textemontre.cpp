/*
 * Shows each hidden character of a name by its code. TexteMontre scans for the first one to show
 * and returns the input itself when there is none; otherwise it copies the clean start and
 * rebuilds the rest one character at a time.
 */
#include "core/platform/textemontre.h"

bool CaractereCacheNom(char16_t c)
{
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return true;
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E)
           || (c >= 0x2066 && c <= 0x2069);
}

QString TexteMontre(const QString& ATexte, TLignesMontrees ALignes, bool AHTML)
{
    const auto garde = [ALignes](char16_t c) {
        return ALignes == TLignesMontrees::Oui && (c == u'\r' || c == u'\n' || c == u'\t');
    };
    qsizetype i = 0;
    while (i < ATexte.size() && (!CaractereCacheNom(ATexte[i].unicode()) || garde(ATexte[i].unicode())))
        ++i;
    if (i == ATexte.size())
        return ATexte;
    QString montre = ATexte.left(i);
    for (; i < ATexte.size(); ++i) {
        const char16_t c = ATexte[i].unicode();
        // U+0007 gives "<U+0007>": the code is written as four upper-case hex digits, padded with
        // zeros.
        if (CaractereCacheNom(c) && !garde(c))
            montre += (AHTML ? QStringLiteral("&lt;U+%1&gt;") : QStringLiteral("<U+%1>"))
                          .arg(QStringLiteral("%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper());
        else
            montre += QChar(c);
    }
    return montre;
}
