/*
 * Finds where ngspice's end-of-line comment starts in one circuit line. The caller gives the block
 * state, and the line's own first word may override it for this line alone.
 */
#include "core/analysis/commentairescir.h"

namespace {

bool BlancCommentaireCIR(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

qsizetype LongueurSansCommentaireCIR(QStringView ALigne, bool ABloc)
{
    const qsizetype n = ALigne.size();
    qsizetype debut = 0;
    while (debut < n && BlancCommentaireCIR(ALigne[debut]))
        ++debut;
    if (debut < n && ALigne[debut] == QLatin1Char('*'))
        return n;
    const QStringView texte = ALigne.mid(debut);
    bool bloc = ABloc;
    if (texte.startsWith(QLatin1String(".control"), Qt::CaseInsensitive))
        bloc = true;
    else if (texte.startsWith(QLatin1String(".endc"), Qt::CaseInsensitive))
        bloc = false;
    qsizetype fin = n;
    // The scan starts at column 0, not after the leading blanks. Outside a block, "R1 a b 1k $
    // note" cuts at the "$" after a blank, then the blanks before it go, leaving "R1 a b 1k";
    // inside a block, "echo $x" is kept whole.
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = ALigne[i];
        const QChar suivant = i + 1 < n ? ALigne[i + 1] : QChar();
        if (c == QLatin1Char(';') || (c == QLatin1Char('/') && suivant == QLatin1Char('/'))) {
            fin = i;
            break;
        }
        if (c != QLatin1Char('$'))
            continue;
        if (bloc ? suivant == QLatin1Char(' ')
                 : i == 0 || BlancCommentaireCIR(ALigne[i - 1]) || ALigne[i - 1] == QLatin1Char(',')) {
            fin = i;
            break;
        }
    }
    if (fin == n)
        return n;
    while (fin > 0 && BlancCommentaireCIR(ALigne[fin - 1]))
        --fin;
    return fin;
}
