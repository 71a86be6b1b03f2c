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
