#pragma once
// The symbol palette lists the symbols of one document: a drag from it names
// that document, and a document window takes such a drag only when it shows
// the document named. Other drags (the placement dialog's) name none.

#include <QByteArray>
#include <QString>

class TSchema;

inline const QString MimeDocumentGlisse = QStringLiteral("application/x-qorvela-document");

// ASch while it is open in this program.
QByteArray IdentiteDocumentGlisse(const TSchema& ASch);
