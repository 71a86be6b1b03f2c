#pragma once
// The styles a page from outside keeps. A style can make a page cost without
// bound to lay out or to draw (a font of 100,000 points, a margin of a
// million pixels, a picture fetched by "url()"), so the styles of such a page
// are written again from a short list of properties, each with values of a
// few simple forms (a colour, a length within a bound, a word of a list);
// everything else is left out.

#include <QString>
#include <QStringView>

#include <vector>

// The declarations of a "style" attribute that are kept, written again as
// "property: value; ...". Empty when none is kept.
QString StylePermis(QStringView ADeclarations);

// The rules of a style sheet that are kept: plain selectors (names, classes,
// ids, one inside another) with the declarations StylePermis keeps; at-rules,
// comments and anything else left out. `AReglesMax` is the most rules kept;
// `AReglesGardees` counts the rules written.
QString FeuilleStylePermise(QStringView AFeuille, int AReglesMax, int* AReglesGardees = nullptr);

// A rule kept, written again, with what matching its selectors against one
// element costs at most, in tests of one name against one element. Qt tests
// every rule against every element of a page, and a selector of parts one
// inside another against the element's ancestors too: 200 rules of long
// selectors over 20,000 elements take minutes.
struct TRegleStyle {
    QString Texte;
    qint64 Cout = 0;
};
// The rules FeuilleStylePermise keeps, one by one, costed for elements nested
// at most AProfondeur deep.
std::vector<TRegleStyle> ReglesStylePermises(QStringView AFeuille, int AReglesMax, int AProfondeur);

// A colour as a page may give it: "#rgb", "#rrggbb" or a plain word.
bool CouleurPermise(QStringView AValeur);
