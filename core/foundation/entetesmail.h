#pragma once
// Mail header texts: the address lists typed by the user read the way mail
// programs read them (a name in quotes may hold a comma, an address may stand
// between < and >, a comment in parentheses is skipped, a group's name is
// dropped), the address header lines written back, and the file-name
// parameters of an attachment. The SMTP sender writes every header through
// these, so that what the user typed can never add a header line.

#include <QByteArray>
#include <QList>
#include <QString>

// One mailbox of an address list.
struct TAdresseMail {
    QString Nom;     // the display name, quotes and escapes removed; may be empty
    QString Adresse; // local@domain in ASCII (an accented domain in its IDNA form): what the server gets
    bool operator==(const TAdresseMail&) const = default;
};

// What an address text holds: its good mailboxes in order, and the first
// entry that is no address with the reason, in French.
struct TListeAdressesMail {
    QList<TAdresseMail> Adresses;
    QString Fautive; // the faulty entry as typed
    QString Raison;  // empty when every entry is an address
    bool Valide() const { return Raison.isEmpty(); }
};

// Entries are separated by commas or semicolons outside quotes, < > and
// parentheses; empty entries are skipped.
TListeAdressesMail LireAdressesMail(const QString& texte);

// The user's message for the first faulty entry of a field, "" when the text
// is good: the field's label, the entry and the reason.
QString ErreurAdressesMail(const QString& libelle, const QString& texte);

// A header line "Champ: ..." + CR LF for the mailboxes ("" when there is none):
// a name that is not plain ASCII as RFC 2047 words, a name with special
// characters in quotes, the entries folded so that lines stay short.
QByteArray LigneAdressesMail(const QByteArray& champ, const QList<TAdresseMail>& adresses);

// A header text on one line, RFC 2047 encoded when it is not plain ASCII.
QByteArray EncoderEnteteMail(const QString& texte);
// The text on one line: each line break a space, so that a typed field can
// go into a header or a setting.
QString SurUneLigneMail(const QString& texte);

// The parameter `parametre` (filename, name) of a MIME header naming a file:
// a plain ASCII value in quotes for older readers, followed, when that is not
// the exact name, by the UTF-8 name in RFC 2231 form (percent-encoded, cut
// into numbered sections when long). Parameters after the first start on a
// continuation line.
QByteArray ParametreNomFichierMail(const QByteArray& parametre, const QString& nom);
