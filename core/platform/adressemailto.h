#pragma once
// A "mailto:" address as the desktop's opener may be handed it. Mail programs
// read more in it than a message to write: some attach the file an "attach"
// or "attachment" header names, others take hidden copies ("bcc") or any
// header they know. A link from a page or a document would then send the
// user's files out with one click, so only what starts a message the user
// writes goes over: the recipients, the subject and the body.

class QUrl;

// The address written afresh from `adresse`: its recipients (each of the
// plain form local@domain), then its first "subject" and "body" headers,
// every other header left out; the subject on one line, its controls made
// blanks. An invalid address when `adresse` is no
// "mailto:" address or names a recipient of any other form.
QUrl AdresseMailtoPermise(const QUrl& adresse);
