#pragma once
// Mail: the settings kept in [EnvoiMail] of the shared folders file, the
// message being prepared, the ways of sending, and the ZIP archive of the files
// to send. The SMTP password is never written to the settings file: it lives
// for the run only and is typed again after a restart.

#include "core/foundation/entetesmail.h"
#include "core/platform/archivezip.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <stdexcept>

enum TMethodeEnvoiMail : int { tmMAPI = 0, tmSMTP = 1, tmOutlook = 2 };

struct TOptionEnvoiMail {
    TMethodeEnvoiMail Methode = tmMAPI;
    QString FichierINI;
    QString Erreur;
    QString aTo;
    QString aCC;
    QString aBCC;
    QString aPJ;
    QString Corps;
    QString Sujet;
    QString SenderName;
    QString SenderEmail;
    bool ConfirmerReception = false;
    bool SujetAuto = false;
};

struct TOptionServeurSMTP {
    QString Login;
    QString Password;
    QString Serveur;
    int Port = 25;
};

struct TDataMessage {
    QString SendTo;
    QString SendCC;
    QString SendBCC;
    QString Sender;
    QString MailObject;
    QString MailMessage;
};

extern TOptionEnvoiMail OptionEnvoiMail;
extern TOptionServeurSMTP OptionServeurSMTP;

class ESMTPError : public std::runtime_error {
public:
    explicit ESMTPError(const QString& m) : std::runtime_error(m.toStdString()) {}
};
class EOutlookError : public std::runtime_error {
public:
    explicit EOutlookError(const QString& m) : std::runtime_error(m.toStdString()) {}
};
class EMAPIError : public std::runtime_error {
public:
    explicit EMAPIError(const QString& m) : std::runtime_error(m.toStdString()) {}
};

class IMessageSender {
public:
    virtual ~IMessageSender() = default;
    virtual void SendMessage() = 0;
};
class IMessageData {
public:
    virtual ~IMessageData() = default;
    virtual TDataMessage GetDataMessage() const = 0;
};
class IMessageDataSMTP {
public:
    virtual ~IMessageDataSMTP() = default;
    virtual void SetLogin(const QString& v) = 0;
    virtual QString GetLogin() const = 0;
    virtual void SetPassword(const QString& v) = 0;
    virtual QString GetPassword() const = 0;
    virtual void SetServer(const QString& v) = 0;
    virtual QString GetServer() const = 0;
    virtual void SetPort(int v) = 0;
    virtual int GetPort() const = 0;
};

class TMessageSender : public IMessageSender, public IMessageData {
public:
    explicit TMessageSender(const TDataMessage& aDataMessage) : m_data(aDataMessage) {}
    TDataMessage GetDataMessage() const override { return m_data; }

protected:
    TDataMessage m_data;
};

// The desktop's mail program, through xdg-email: it opens a prepared message
// that the user sends from there.
class TMessageMapi : public TMessageSender {
public:
    using TMessageSender::TMessageSender;
    void SendMessage() override;
    // The argument list given to xdg-email (the attachment when the desktop
    // accepts one, the receipt flag has no form there).
    QStringList ArgumentsXdgEmail() const;
};

// Mail-program automation has no form on this system: the method answers
// that the program is not found.
class TMessageOutlook : public TMessageSender {
public:
    using TMessageSender::TMessageSender;
    void SendMessage() override;
};

class TMessageSenderSMTP : public IMessageSender, public IMessageData, public IMessageDataSMTP {
public:
    explicit TMessageSenderSMTP(const TDataMessage& aDataMessage) : m_data(aDataMessage) {}
    TDataMessage GetDataMessage() const override { return m_data; }
    void SetLogin(const QString& v) override { Login = v; }
    QString GetLogin() const override { return Login; }
    void SetPassword(const QString& v) override { Password = v; }
    QString GetPassword() const override { return Password; }
    void SetServer(const QString& v) override { Server = v; }
    QString GetServer() const override { return Server; }
    void SetPort(int v) override { Port = v; }
    int GetPort() const override { return Port; }

    QString Login;
    QString Password;
    QString Server;
    int Port = 25;

protected:
    TDataMessage m_data;
};

class TMessageSMTP : public TMessageSenderSMTP {
public:
    using TMessageSenderSMTP::TMessageSenderSMTP;
    void SendMessage() override;
};

// The message as the SMTP sender writes it: header fields without CR or LF,
// non-ASCII texts encoded as RFC 2047 words, the read-receipt header only when
// asked, the body and the attachment in base64, the attachment named in RFC
// 2231 form. Entries of the address fields that are no address are left out
// (the sender refuses them before). `date` fixes the Date field.
QByteArray ComposerMessageSMTP(const TDataMessage& data, const TOptionEnvoiMail& option, const QDateTime& date,
                               const QByteArray& frontiere = "=_qorvela_frontiere");
// The addresses of an address text ("Nom <a@b>; c@d"), in order, without
// the names and without the entries that are no address.
QStringList AdressesMail(const QString& texte);
// Checks the address fields before anything is sent: the message for the
// first faulty entry of "Destinataire", "Copie à", "Copie cachée à"; when
// sending by SMTP, which writes it into the message, of "Répondre à" too, and
// "Le destinataire ne peut être vide" when the three hold no address at all
// (the mail program of the other ways asks for one itself). "" when the
// message can go.
QString VerifierAdressesMail(const TOptionEnvoiMail& option);

void InitOptionEnvoiMail();
void LireOptionEnvoiMail();
void EcrireOptionEnvoiMail();
// Sends the prepared message; "" or "Erreur" + the failure text in Erreur.
// `memo`, when given, is the message text (else "< Votre message >").
void EnvoyerMessage(TMethodeEnvoiMail methode, const QString* memo);
QString TexteErreurMAPI(int code);

class DossierSession;
// The program's private temporary folder (made once, readable by the user
// only), ending with "/"; empty when none can be made. Removed when the
// program ends: nothing handed to another program lies there.
QString DossierTemporaire();
DossierSession& SessionTemporaire();
// The archive's entries for the files to mail: each file once, under its
// name without folder; a name already taken (without regard to case) gets
// " (2)", " (3)" ... before its extension, so that no file replaces another.
QList<TEntreeZip> EntreesZipMail(const QStringList& fichiers);
// Where the archives handed to the mail program are written, ending with "/":
// a folder of the user's alone in the user's cache folder, which outlives the
// program: the mail program is given the archive's path and may read it long
// after the program has ended (a message finished later). Empty, the reason
// in `raison`, when it cannot be made.
QString DossierArchivesMail(QString* raison = nullptr);
// Archives in that folder older than this are removed when a new one is
// written there, so that they do not pile up; the next archive of a name
// replaces the last one anyway.
inline constexpr int JoursArchivesMail = 30;
// Into DossierArchivesMail().
bool ZipperFichier(const QString& fichier, QString& archive);
bool ZipperListeFichiers(const QString& fichier, const QStringList& fichiers, QString& archive);
// The same archive in `dossier` (ending with "/") instead of the temporary folder.
bool ZipperListeFichiersDans(const QString& dossier, const QString& fichier, const QStringList& fichiers,
                             QString& archive);
