#pragma once
// The user's default applications (mimeapps.list), edited for one MIME type
// only. The file is the user's and other programs write it too: every byte
// that is not a line of our type stays as it was (line ends, blank lines,
// comments, other sections and their order), so that an association never
// reformats it.

#include <QByteArray>
#include <QString>

// ATexte with AId first among the applications of ATypeMime: its line of the
// "Default Applications" section becomes "<type>=<id>;", its line of "Added
// Associations" lists AId first and keeps the others after it. A section
// without a line of the type gets one after its last entry; a missing
// section is added at the end. A second line of the type in a section goes,
// as readers take only one. New lines end as the file's first line does.
QByteArray ListeApplicationsAvecDefaut(const QByteArray& ATexte, const QString& ATypeMime, const QString& AId);

// The same on the file AChemin (made when missing), written whole or not at
// all; a link is followed and the file it names is written.
bool EcrireDefautListeApplications(const QString& AChemin, const QString& ATypeMime, const QString& AId);
