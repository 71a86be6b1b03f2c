#pragma once
// What an output request of a circuit (".print", ".plot", ".probe") may hand
// to ngspice's command language. ngspice reads the words of a command as its
// shell does: it runs what stands between backquotes, substitutes "$name",
// ends a command at ";", and takes quotes, braces and redirections as its
// own. A vector from a document is therefore taken only in a strict form,
// which none of those can hide in:
//   - a node or source name (letters, digits, "_", "." after the first);
//   - v(node), v(node,node), vm, vdb, vp, vr, vi of the same, and i(source),
//     im, idb, ip, ir, ii of the same;
//   - numbers (with an exponent or a SPICE scale suffix);
//   - "+", "-", "*", "/", "^" and parentheses between them;
// and never one of the command language's own words. Blanks may stand inside
// the parentheses only; the vector handed over has none.

#include <QString>
#include <QStringView>

// The longest vector handed over: a real one is a few dozen characters.
inline constexpr qsizetype LongueurMaxVecteurNgspice = 200;

struct TVecteurNgspice {
    // The vector as ngspice receives it (blanks left out); empty when refused.
    QString Vecteur;
    // Why it was refused, in French, for the journal; empty when taken.
    QString Raison;
    bool Accepte() const { return Raison.isEmpty(); }
};

TVecteurNgspice VerifierVecteurNgspice(QStringView AVecteur);

// Whether AMot is a word of ngspice's command language (a command or a
// control-flow word), whatever its case.
bool EstMotCommandeNgspice(QStringView AMot);
