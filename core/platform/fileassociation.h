#pragma once
// A file type tied to a program, the freedesktop way, for the current user:
// a shared-mime-info package naming the type and its "*.ext" pattern
// ($XDG_DATA_HOME/mime/packages), a desktop entry that opens such files
// ($XDG_DATA_HOME/applications), and the user's default application for the
// type ($XDG_CONFIG_HOME/mimeapps.list), with the program's icons in the user's
// hicolor theme ($XDG_DATA_HOME/icons). The system's folders are read too, never
// written. The MIME and desktop databases are refreshed when their tools exist.

#include <QString>

// The MIME type this program gives its own class of files: "application/x-" +
// the class in lower case.
QString TypeMimeDeClasse(const QString& classe);

// The MIME type whose pattern is "*." + extension, from the user's and the
// system's MIME packages; empty when none names it.
QString TypeMimeDeExtension(const QString& extension);

// The program that opens files of the extension by default: the Exec line of
// the default desktop entry (mimeapps.list's, else the first the desktop
// database lists for the type, as an installed program's), cut before its first file field code (" %f",
// " %F", " %u", " %U") and without quotes. False when the type, the default
// entry or its Exec line is missing; an Exec line without a field code gives
// true and an empty program.
bool LireAssociation(const QString& extension, QString& programme);

// Writes the MIME package (its icon named after the type, "application-x-..."),
// the icons, the desktop entry (its icon named after the class in lower case)
// and the default application (only the type's lines of the user's
// mimeapps.list change, mimeapps.h). True only when all were written.
bool EcrireAssociation(const QString& extension, const QString& classe, const QString& programme,
                       const QString& description);

// The desktop entry's Exec value for a program and one file.
QString LigneExecBureau(const QString& programme);

// True when the program runs with the administrator's rights.
bool IsUtilisateurAdmin();
// The login name of the account the program runs under, from the system's
// user database; empty when the database has no entry for it.
QString NomCompteUtilisateur();
