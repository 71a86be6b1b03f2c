#pragma once
// What an output request of a circuit (".print", ".plot", ".probe") may hand
// to ngspice's command language. ngspice reads the words of a command as its
// shell does: it runs what stands between backquotes, substitutes "$name",
// ends a command at ";", and takes quotes, braces and redirections as its
// own. A vector from a document is therefore taken only in a strict form,
// which none of those can hide in:
//   - a vector's name (letters, digits, "_", "." after the first, "#" inside:
//     "out", "v1#branch");
//   - v(node), v(node,node), vm, vdb, vp, vr, vi of the same, where a node
//     is what the circuit's node names are made of (EstCaractereNoeudNgspice,
//     and Latin letters): "v(OUT-A)", "v(IN+,OUT-A)";
//   - i(source), im, idb, ip, ir, ii of the same;
//   - the pure functions of ngspice's algebra over an expression: db(), mag(),
//     ph(), real(), imag(), abs(), sqrt(), log(), deriv()...;
//   - a device's parameter, "@R1[i]";
//   - numbers (with an exponent or a SPICE scale suffix);
//   - "+", "-", "*", "/", "^" and parentheses between them;
// and never one of the command language's own words. Blanks may stand inside
// the parentheses only; the vector handed over has none. The form is what
// passes: a character of the command language ($ ; ` ' " \ { } < > | & !),
// a blank between words or a line break is in none of it.

#include <QString>
#include <QStringView>

#include <functional>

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

// The name a node of the vector is handed over as, from its name in the
// vector (a renamed node of the circuit).
using TRenommerNoeudNgspice = std::function<QString(QStringView ANoeud)>;
// The same, each node the vector names (inside v() and its variants, or
// alone) handed over as ARenommer gives it; nil: as it stands.
TVecteurNgspice VerifierVecteurNgspice(QStringView AVecteur, const TRenommerNoeudNgspice* ARenommer);

// The characters of a node name ngspice reads both in an element line and
// inside v(): ASCII letters and digits, "_", ".", "-", "+", "#", ":", "/"
// and "%". None is a character of its command language.
bool EstCaractereNoeudNgspice(QChar c);
// Whether ngspice reads ANom as a node name as it stands: only those
// characters, and not "." first (ngspice does not find "v(.a)").
bool NoeudLuParNgspice(QStringView ANom);

// Whether AMot is a word of ngspice's command language (a command or a
// control-flow word), whatever its case.
bool EstMotCommandeNgspice(QStringView AMot);
