#pragma once
// The text of a web page as its server and its author declared it: a
// byte-order mark first, then the charset of the Content-Type header, then
// the one a <meta> tag near its top gives. A page that declares nothing, or a
// charset this program does not read, is read as UTF-8 when it is valid
// UTF-8, else as Windows-1252 (the usual encoding of older pages).

#include <QByteArray>
#include <QString>
#include <QStringView>

// `typeContenu`: the Content-Type header as sent ("text/html; charset=...").
QString DecoderPageHTML(const QByteArray& corps, const QByteArray& typeContenu);

// A page from outside written again before Qt reads it, so that what this
// program weighs is exactly what Qt will parse: every tag is closed by an
// explicit closing tag in the order it was opened, attribute values are
// quoted without "<", ">" or quotes in them, and "<" appears nowhere but at
// the start of a tag. Comments, declarations and scripts are left out; a
// style sheet keeps its rules. A trick of quotes or of a "</table>" hidden in
// an attribute therefore cannot make Qt see other nesting than counted here.
struct TPageReecrite {
    QString Html;
    // What Qt's parser spends: it walks the open elements around each element
    // it reads, so its work is the sum of their numbers.
    qint64 CoutAnalyse = 0;
    qint64 Elements = 0;
    qint64 Images = 0;
    // The most images between two tags that begin a paragraph, a cell, an
    // item or a heading: Qt reads a line of images in a time that grows
    // faster than their square.
    qint64 ImagesEnLigneMax = 0;
    // The elements that begin such a line: each is at least one block of the
    // document Qt makes.
    qint64 Lignes = 0;
    // The deepest nesting of elements, and of tables alone.
    int ProfondeurMax = 0;
    int TableauxMax = 0;
};

// Past `coutMax` (when not negative) the page is read no further: it would
// be refused, and its text is left empty.
TPageReecrite ReecrirePageHTML(QStringView texte, qint64 coutMax = -1);
