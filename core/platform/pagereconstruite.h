#pragma once
// A page from outside (the help's pages, the maker's news, the journal read
// back from its file) is never handed to Qt as it came: it is read by this
// program's own tolerant reader and written afresh from a list of elements
// and attributes, each value within a bound. What reaches Qt's rich text is
// then small by construction: so many elements, characters and pictures at
// most, tables and lists nested a few deep, cells spanning a few columns,
// pictures of a bounded size. Everything else is left out or becomes plain
// text, written escaped.
//
// Kept: paragraphs, headings, divisions (and the sections of HTML5, as
// divisions), quotes, preformatted text, line breaks and rules; emphasis
// (b, i, u, s, em, strong, code, tt, kbd, samp, var, cite, small, sub, sup,
// span, font); links to http, https and mailto, to an anchor of the page,
// and for a page of a folder of the program's, to its files; lists and
// definition lists; tables with rows and cells; pictures written in the page
// ("data:image/...") and, for a page of a folder of the program's, its own
// files (the view then reads them only in that folder); ids, classes and the
// styles core/platform/stylepermis keeps; style sheets likewise.

#include <QHash>
#include <QString>
#include <QStringView>

// What a rebuilt page may hold.
struct TBornesPage {
    // The page's characters, the pictures written in it included.
    qint64 CaracteresMax;
    // The characters of one paragraph, heading, item or cell: Qt lays a
    // paragraph out as one piece, in a time that grows faster than its length.
    int CaracteresParLigneMax;
    // The elements written.
    qint64 ElementsMax;
    // The pictures of the page, and of one paragraph (Qt lays out a line of
    // pictures in a time that grows faster than their square).
    qint64 ImagesMax;
    int ImagesParLigneMax;
    // Elements open one inside another; tables and lists among them (each
    // table laid out in a table lays out its cells again).
    int ProfondeurMax;
    int TableauxMax;
    int ListesMax;
    // The columns of a table's row, the columns or rows one cell spans.
    int ColonnesMax;
    int EtendueMax;
    // The largest width or height a picture is given, in pixels.
    int ImageCoteMax;
    // The rules of the page's style sheets.
    int ReglesStyleMax;
    // What matching the style sheets against the page's elements may cost
    // (the elements times the rules' costs, TRegleStyle): past it, the last
    // rules are left out. Qt takes about 150 ns a test: 3 million, half a
    // second.
    qint64 CoutStylesMax;
};

// The help's pages and the maker's news, which may come from anyone.
inline constexpr TBornesPage BornesPageExterieure{1'000'000, 8'000, 20'000, 500, 16, 24, 3, 6, 32, 4, 1024, 200, 3'000'000};
// The journal, written by the program: one small table per finding, each
// with its picture, however many the check found.
inline constexpr TBornesPage BornesPageJournal{
    32'000'000, 8'000, 1'000'000, 200'000, 16, 24, 3, 6, 32, 4, 1024, 200, 3'000'000};

// The largest picture written inside a page's text ("data:" address).
inline constexpr qsizetype TailleImageDonneesMax = 2 * 1024 * 1024;

struct TReglesReconstruction {
    TBornesPage Bornes = BornesPageExterieure;
    // The page comes from a folder of the program's (the help, the journal):
    // its links and pictures may name files by relative paths, which the view
    // then reads only inside that folder. False for a downloaded page, which
    // names nothing local.
    bool FichiersLocaux = false;
    // Links may also name files anywhere ("file:"): the journal's links name
    // the files an operation wrote. The view shows a file only as its rules
    // allow.
    bool LiensFichiers = false;
};

// How a page shows one of its pictures: the largest width and height it
// gives it (0 where it gives none), and whether it also shows it at the
// picture's own size. The picture need not be read any larger.
struct TTailleImagePage {
    int Largeur = 0;
    int Hauteur = 0;
    bool Naturelle = false;
};

struct TPageReconstruite {
    QString Html;
    // The sizes the pictures are shown at, by address as written in Html.
    QHash<QString, TTailleImagePage> TaillesImages;
    qint64 Elements = 0;
    qint64 Caracteres = 0;
    qint64 Images = 0;
    // Something was left out at a bound.
    bool Coupee = false;
};

TPageReconstruite ReconstruirePageHTML(QStringView ATexte, const TReglesReconstruction& ARegles);

// The last paragraph of a page cut at its bounds.
QString TexteFinPageCoupee();
// The last paragraph of a page whose style sheets were cut at their cost.
QString TexteStylesCoupes();
