#pragma once
// End-of-line comments of a circuit's lines, cut where ngspice 39 cuts them
// before it reads a line (as measured with ngspice in batch mode):
//   - ";" anywhere;
//   - "//" anywhere;
//   - outside a ".control" block, "$" after a blank, a tab or a comma (the
//     comma stays);
//   - inside a block, "$" followed by a blank ("$name" is a variable there);
//     ngspice counts a line beginning with ".control" inside the block and a
//     line beginning with ".endc" outside it;
// and the blanks before the comment go with it. A line that begins with
// "*" is a comment whole and keeps what follows.

#include <QStringView>

// How many characters of ALigne ngspice reads, the comment and the blanks
// before it left out: ALigne.size() when it has none, 0 when the whole line
// is a comment. ABloc: the lines before left a ".control"
// block open.
qsizetype LongueurSansCommentaireCIR(QStringView ALigne, bool ABloc);
