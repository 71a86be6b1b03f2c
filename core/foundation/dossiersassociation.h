#pragma once
// The association of the document type with this program, checked at start:
// when another program (or none) opens ".qv5" files, the user is asked whether
// this one should.

#include <QString>

// The program that opens files of the extension by default ("" when the
// default entry names no file argument); false when there is none.
bool LireAssociationExtension(const QString& extension, QString& programme);
// True only when the type, the desktop entry and the default were all written.
bool EcrireAssociationExtension(const QString& extension, const QString& classe, const QString& programme,
                                const QString& description);
// The start-up check. `programme` is the running program's full path (the
// program file when empty).
void VerifierAssociationExtension(const QString& extension, const QString& classe, const QString& description,
                                  bool actif, bool proposerReessai, bool& verifier,
                                  const QString& programme = QString());
