#pragma once
// SVG pictures come inside documents and blocks from anywhere: drawn as they
// are, a reference to another file (an <image> pointing at a FIFO, a device or
// a huge file) would make the renderer open it, and could hang the program.
// Pictures are drawn from their own bytes only.

#include <QByteArray>
#include <QXmlStreamReader>
#include <QtGlobal>

// The picture rid of every reference outside itself: links that are neither a
// fragment of the same picture ("#id") nor a raster picture written in it
// ("data:...;base64," of one of the formats of FormatImageMatricielle; an SVG
// written in there would be read with every file it names), processing
// instructions (style sheets) and the document type declaration (entities).
// `retire` tells whether anything was taken out. A text that is not well-formed
// XML gives an empty result: the renderer could not have drawn it either.
QByteArray SvgSansRessourceExterne(const QByteArray& svg, bool* retire = nullptr);

// What one picture may hold and still be parsed and drawn: past these, a
// picture of a million shapes, a text of a million characters or elements
// nested a hundred thousand deep would take minutes and gigabytes.
struct TLimitesSvg {
    qint64 Elements = 0;
    int Profondeur = 0;
    // The characters of its texts (the <text> and <textArea> elements), all
    // together: each is laid out and drawn glyph by glyph.
    qint64 CaracteresTexte = 0;
};

// The bound of TLimitesSvg a picture passes, if any.
enum class TDepassementSvg { Aucun, Elements, Profondeur, CaracteresTexte };

// As above, reading no further than the first bound of `limites` passed: the
// result is then empty and `depassement` tells which bound it was.
// `pixelsImages` receives the pixels the pictures kept inside it announce,
// all together: the renderer decodes each whole when it reads the picture.
QByteArray SvgSansRessourceExterne(const QByteArray& svg, const TLimitesSvg& limites, TDepassementSvg& depassement,
                                   bool* retire = nullptr, qint64* pixelsImages = nullptr);

// The next token of `lecteur`, which is handed `octets` a piece at a time from
// `position` on (0 for a reader given nothing yet). Given all of a text at
// once, the reader decodes the whole of it before its first token: a picture
// of tens of megabytes for its root element alone.
QXmlStreamReader::TokenType JetonXmlSuivant(QXmlStreamReader& lecteur, const QByteArray& octets, qsizetype& position);
