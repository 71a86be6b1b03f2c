/*
 * Turns the mail settings and a prepared message into a send by one of three ways. For SMTP,
 * ComposerMessageSMTP builds the whole message and TMessageSMTP hands it, with the envelope
 * addresses, to EnvoyerSMTP. The desktop's mail program is reached through xdg-email, and a third
 * way always refuses. EnvoyerMessage is the entry point: it copies the global OptionEnvoiMail and
 * OptionServeurSMTP into a TDataMessage and a sender, checks the address fields before anything
 * goes out, and turns each caught exception into the Erreur text and a message box. The settings
 * live in the [EnvoiMail] section of the INI file named by OptionEnvoiMail.FichierINI, and the ZIP
 * helpers write attachment archives into a held folder of the user's cache, removing old ones
 * first.
 */
#include "core/foundation/envoimail.h"

#include "core/foundation/files.h"
#include "core/platform/archivezip.h"
#include "core/platform/dossiersession.h"
#include "core/platform/dossiertenu.h"
#include "core/platform/exceptions.h"
#include "core/platform/inifile.h"
#include "core/platform/messages.h"
#include "core/platform/process.h"
#include "core/platform/smtp.h"
#include "core/platform/systemfolders.h"
#include "core/platform/textesbibliotheques.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <QLocale>
#include <QTimeZone>
#include <QUuid>

#include <fcntl.h>
#include <sys/stat.h>

// Shared by the dialog, the senders and the INI read and write; EnvoyerMessage and
// TMessageSMTP::SendMessage read these globals directly, so they must be filled before a send.
TOptionEnvoiMail OptionEnvoiMail;
TOptionServeurSMTP OptionServeurSMTP;

namespace {

// Both LireOptionEnvoiMail and EcrireOptionEnvoiMail use this section, so they must agree for a
// written setting to be read back.
const QString SectionMail = QStringLiteral("EnvoiMail");

// The hourglass for the time of a send, when there is a screen to show it on.
class CurseurAttenteMail {
public:
    // Only a QGuiApplication has a cursor to override: in a console run the cast gives null and
    // nothing is set, and the flag makes the destructor restore only what was set.
    CurseurAttenteMail()
        : m_actif(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_actif)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~CurseurAttenteMail()
    {
        if (m_actif)
            QGuiApplication::restoreOverrideCursor();
    }
    // Copies are refused so that each override is restored exactly once.
    CurseurAttenteMail(const CurseurAttenteMail&) = delete;
    CurseurAttenteMail& operator=(const CurseurAttenteMail&) = delete;

private:
    bool m_actif;
};

// Base64 cut into lines of 76 characters each ended by CR LF, the MIME line limit; 100 input bytes
// give 136 characters, so one line of 76 and one of 60. Empty data gives an empty result.
QByteArray Base64EnLignes(const QByteArray& donnees)
{
    const QByteArray b = donnees.toBase64();
    QByteArray sortie;
    for (qsizetype i = 0; i < b.size(); i += 76)
        sortie += b.mid(i, 76) + "\r\n";
    return sortie;
}

// The date in mail form: day and month names come from the C locale whatever the user's language,
// then the UTC offset as +hhmm. An offset of -5400 seconds gives decalage -90, absolu 90, and
// "-0130".
QByteArray DateMail(const QDateTime& date)
{
    const int decalage = date.offsetFromUtc() / 60;
    const int absolu = decalage < 0 ? -decalage : decalage;
    return QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toLatin1()
           + (decalage < 0 ? '-' : '+') + QByteArray::number(absolu / 60).rightJustified(2, '0')
           + QByteArray::number(absolu % 60).rightJustified(2, '0');
}

// Only the good mailboxes; faulty entries are dropped silently, which is why senders that must
// refuse them call FauteAdressesMessage first.
QList<TAdresseMail> TouteListeMail(const QString& texte)
{
    return LireAdressesMail(texte).Adresses;
}

// The first faulty entry of the address fields, as the user is told.
QString FauteAdressesMessage(const TDataMessage& d, const QString& repondre, bool smtp)
{
    // Checked in this order, so the message names the first faulty field; "Répondre à" gets an
    // empty text unless sending by SMTP, the only way that writes it into the message.
    const QList<std::pair<QString, QString>> champs{
        {QStringLiteral("Destinataire"), d.SendTo},
        {QStringLiteral("Copie à"), d.SendCC},
        {QStringLiteral("Copie cachée à"), d.SendBCC},
        {QStringLiteral("Répondre à"), smtp ? repondre : QString()},
    };
    for (const auto& [libelle, texte] : champs) {
        const QString faute = ErreurAdressesMail(libelle, texte);
        if (!faute.isEmpty())
            return faute;
    }
    // Tested after the syntax checks, so a field holding only a bad entry reports that entry
    // rather than an empty recipient; only SMTP needs a recipient here.
    if (smtp && TouteListeMail(d.SendTo).isEmpty() && TouteListeMail(d.SendCC).isEmpty()
        && TouteListeMail(d.SendBCC).isEmpty())
        return QStringLiteral("Le destinataire ne peut être vide");
    return {};
}

} // namespace

// Bare addresses in the order typed; names are dropped and duplicates are kept.
QStringList AdressesMail(const QString& texte)
{
    QStringList adresses;
    for (const TAdresseMail& a : TouteListeMail(texte))
        adresses << a.Adresse;
    return adresses;
}

// The stored method decides whether "Répondre à" (SenderEmail) is checked and whether an empty
// recipient list is refused.
QString VerifierAdressesMail(const TOptionEnvoiMail& option)
{
    TDataMessage d;
    d.SendTo = option.aTo;
    d.SendCC = option.aCC;
    d.SendBCC = option.aBCC;
    return FauteAdressesMessage(d, option.SenderEmail, option.Methode == tmSMTP);
}

QByteArray ComposerMessageSMTP(const TDataMessage& data, const TOptionEnvoiMail& option, const QDateTime& date,
                               const QByteArray& frontiere)
{
    // Sender holds the typed sender name; it is used as a mailbox only when it reads as one.
    const QList<TAdresseMail> de = TouteListeMail(data.Sender);
    const QList<TAdresseMail> repondre = TouteListeMail(option.SenderEmail);
    QByteArray m;
    m += "Date: " + DateMail(date) + "\r\n";
    // Three cases for From: the mailbox read from Sender; else Sender as the name of the first
    // "Répondre à" address; else Sender alone, encoded, as the whole header text.
    if (!de.isEmpty())
        m += LigneAdressesMail("From", de);
    else if (!repondre.isEmpty()) // the login as the name of the "Répondre à" address
        m += LigneAdressesMail("From", {TAdresseMail{data.Sender, repondre.first().Adresse}});
    else
        m += "From: " + EncoderEnteteMail(data.Sender) + "\r\n";
    // "Répondre à" of the dialog is where answers should go.
    m += LigneAdressesMail("Reply-To", repondre.isEmpty() ? de : repondre);
    // To and Cc only: the Bcc addresses never appear in the headers and reach the server only
    // through the envelope built in SendMessage.
    m += LigneAdressesMail("To", TouteListeMail(data.SendTo));
    m += LigneAdressesMail("Cc", TouteListeMail(data.SendCC));
    m += "Subject: " + EncoderEnteteMail(data.MailObject) + "\r\n";
    // A fresh random id on each call, so two messages composed with the same date still differ.
    m += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@qorvela>\r\n";
    m += "X-Priority: 3\r\n";
    // The receipt goes to the "Répondre à" addresses; when there are none, LigneAdressesMail gives
    // "" and no header is written.
    if (option.ConfirmerReception)
        m += LigneAdressesMail("Disposition-Notification-To", repondre);
    m += "MIME-Version: 1.0\r\n";
    QString corps = data.MailMessage;
    // CR LF is folded first so that it is not doubled by the next steps; "a\rb\nc\r\n" ends as
    // "a\r\nb\r\nc\r\n".
    corps.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    corps.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    corps.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // Without attachment these part headers complete the top headers; with one, the same block
    // becomes the first part of the multipart body.
    const QByteArray texte = "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                             + Base64EnLignes(corps.toUtf8());
    if (option.aPJ.isEmpty())
        return m + texte;
    // The failure is thrown as ESMTPError so that it reaches the same handler as a failed send;
    // the whole file is read into memory below.
    QFile pj(CheminFichierSysteme(option.aPJ));
    if (!pj.open(QIODevice::ReadOnly))
        throw ESMTPError(QStringLiteral("Erreur lors de l'envoi de l'email.\n\r") + option.aPJ + QStringLiteral(": ")
                         + TexteErreurFichier(pj));
    // The name comes from the opened path, without folders, not from the text in aPJ.
    const QString nom = QFileInfo(pj.fileName()).fileName();
    // The default boundary holds '_', which base64 never produces, so no encoded line can be taken
    // for a boundary.
    m += "Content-Type: multipart/mixed; boundary=\"" + frontiere + "\"\r\n\r\n";
    m += "--" + frontiere + "\r\n" + texte;
    m += "--" + frontiere + "\r\n";
    // The parameter text starts on a continuation line, the space after CR LF marking it as part
    // of this header.
    m += "Content-Type: application/zip;\r\n " + ParametreNomFichierMail("name", nom) + "\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "Content-Disposition: attachment;\r\n " + ParametreNomFichierMail("filename", nom) + "\r\n\r\n";
    m += Base64EnLignes(pj.readAll());
    // The closing delimiter, with its trailing "--", ends the multipart body.
    m += "--" + frontiere + "--\r\n";
    return m;
}

void TMessageSMTP::SendMessage()
{
    // Refused before any connection; the port comes from the settings unchecked.
    if (Port < 0 || Port > 65535)
        throw ESMTPError(QStringLiteral("Erreur de connexion au serveur SMTP\n\r") + QStringLiteral("Port non valide: ")
                         + QString::number(Port));
    TRequeteSMTP r;
    r.Serveur = Server;
    r.Port = Port;
    r.Login = Login;
    r.Password = Password;
    // Refused here too, for a sender made without the checks of EnvoyerMessage:
    // no server ever gets a name or a piece of an address as a recipient.
    const QString faute = FauteAdressesMessage(m_data, OptionEnvoiMail.SenderEmail, true);
    if (!faute.isEmpty())
        throw ESMTPError(faute);
    // The envelope sender: the first address read from Sender, else from "Répondre à", else the
    // login as typed.
    const QStringList de = AdressesMail(m_data.Sender);
    const QStringList repondre = AdressesMail(OptionEnvoiMail.SenderEmail);
    r.Expediteur = !de.isEmpty() ? de.first() : !repondre.isEmpty() ? repondre.first() : Login;
    // To, Cc then Bcc, each address once: an exact repeat is skipped and the first position kept.
    for (const QString& a : AdressesMail(m_data.SendTo) + AdressesMail(m_data.SendCC) + AdressesMail(m_data.SendBCC))
        if (!r.Destinataires.contains(a))
            r.Destinataires << a;
    // Uses the default boundary and the current time; the Message-ID differs on each call.
    r.Message = ComposerMessageSMTP(m_data, OptionEnvoiMail, QDateTime::currentDateTime());
    QString erreur;
    bool connexion = false;
    // The flag set by EnvoyerSMTP chooses which French prefix heads the reason.
    if (!EnvoyerSMTP(r, erreur, connexion))
        throw ESMTPError((connexion ? QStringLiteral("Erreur de connexion au serveur SMTP\n\r")
                                    : QStringLiteral("Erreur lors de l'envoi de l'email.\n\r"))
                         + erreur);
}

QStringList TMessageMapi::ArgumentsXdgEmail() const
{
    // Only bare addresses are passed, names dropped; the To addresses go last as plain arguments
    // after every option.
    QStringList a{QStringLiteral("--utf8")};
    for (const QString& cc : AdressesMail(m_data.SendCC))
        a << QStringLiteral("--cc") << cc;
    for (const QString& bcc : AdressesMail(m_data.SendBCC))
        a << QStringLiteral("--bcc") << bcc;
    // The subject is put on one line; the body is passed as typed, line breaks included.
    a << QStringLiteral("--subject") << SurUneLigneMail(m_data.MailObject);
    a << QStringLiteral("--body") << m_data.MailMessage;
    if (!OptionEnvoiMail.aPJ.isEmpty())
        a << QStringLiteral("--attach") << CheminFichierSysteme(OptionEnvoiMail.aPJ);
    a << AdressesMail(m_data.SendTo);
    return a;
}

void TMessageMapi::SendMessage()
{
    // Success only means that xdg-email was started; the user sends the message from the mail
    // program.
    if (!DemarrerProgramme(QStringLiteral("xdg-email"), ArgumentsXdgEmail()))
        throw EMAPIError(QStringLiteral("Erreur MAPI code 26: ") + TexteErreurMAPI(26));
    AfficherMessage(QStringLiteral("Message transmis au logiciel de messagerie."), mtInformation, mbOK);
}

void TMessageOutlook::SendMessage()
{
    // Always throws, whatever the message, so EnvoyerMessage reports it like any failed send.
    throw EOutlookError(QStringLiteral("Application Outlook non trouvée."));
}

void InitOptionEnvoiMail()
{
    // Everything goes back to its defaults except Erreur, so the outcome of the last send survives
    // the reset.
    const QString erreur = OptionEnvoiMail.Erreur;
    OptionEnvoiMail = TOptionEnvoiMail();
    OptionEnvoiMail.Erreur = erreur;
}

void LireOptionEnvoiMail()
{
    TCAOIniFile ini(OptionEnvoiMail.FichierINI);
    ini.SetAutoSave(false);
    auto& o = OptionEnvoiMail;
    // A missing key gives tmSMTP, while a stored value outside the enum gives tmMAPI; 7, for
    // example, becomes tmMAPI.
    const int m = ini.ReadInteger(SectionMail, QStringLiteral("Me"), tmSMTP);
    o.Methode = (m >= tmMAPI && m <= tmOutlook) ? static_cast<TMethodeEnvoiMail>(m) : tmMAPI;
    o.aTo = ini.ReadString(SectionMail, QStringLiteral("aTo"), QString());
    o.aCC = ini.ReadString(SectionMail, QStringLiteral("aCC"), QString());
    o.aBCC = ini.ReadString(SectionMail, QStringLiteral("aBCC"), QString());
    o.Corps = ini.ReadString(SectionMail, QStringLiteral("Co"), QString());
    o.Sujet = ini.ReadString(SectionMail, QStringLiteral("Su"), QString());
    o.SenderName = ini.ReadString(SectionMail, QStringLiteral("Sn"), QString());
    o.SenderEmail = ini.ReadString(SectionMail, QStringLiteral("Se"), QString());
    o.ConfirmerReception = ini.ReadBool(SectionMail, QStringLiteral("Cr"), false);
    o.SujetAuto = ini.ReadBool(SectionMail, QStringLiteral("Sm"), false);
    OptionServeurSMTP.Login = ini.ReadString(SectionMail, QStringLiteral("smtp1"), QString());
    // "smtp2" is never read: a password left there by an older version stays
    // unused and is removed at the next write.
    OptionServeurSMTP.Serveur = ini.ReadString(SectionMail, QStringLiteral("smtp3"), QString());
    // Default 25; the value is not range-checked here, SendMessage refuses one outside 0 to 65535.
    OptionServeurSMTP.Port = ini.ReadInteger(SectionMail, QStringLiteral("smtp4"), 25);
}

void EcrireOptionEnvoiMail()
{
    // Every text goes through SurUneLigneMail, so a typed line break can never start another key;
    // the password is not among the keys written.
    TCAOIniFile ini(OptionEnvoiMail.FichierINI);
    const auto& o = OptionEnvoiMail;
    ini.WriteInteger(SectionMail, QStringLiteral("Me"), o.Methode);
    ini.WriteString(SectionMail, QStringLiteral("aTo"), SurUneLigneMail(o.aTo));
    ini.WriteString(SectionMail, QStringLiteral("aCC"), SurUneLigneMail(o.aCC));
    ini.WriteString(SectionMail, QStringLiteral("aBCC"), SurUneLigneMail(o.aBCC));
    ini.WriteString(SectionMail, QStringLiteral("Co"), SurUneLigneMail(o.Corps));
    ini.WriteString(SectionMail, QStringLiteral("Su"), SurUneLigneMail(o.Sujet));
    ini.WriteString(SectionMail, QStringLiteral("Sn"), SurUneLigneMail(o.SenderName));
    ini.WriteString(SectionMail, QStringLiteral("Se"), SurUneLigneMail(o.SenderEmail));
    ini.WriteBool(SectionMail, QStringLiteral("Cr"), o.ConfirmerReception);
    ini.WriteBool(SectionMail, QStringLiteral("Sm"), o.SujetAuto);
    ini.WriteString(SectionMail, QStringLiteral("smtp1"), SurUneLigneMail(OptionServeurSMTP.Login));
    ini.DeleteKey(SectionMail, QStringLiteral("smtp2"));
    ini.WriteString(SectionMail, QStringLiteral("smtp3"), SurUneLigneMail(OptionServeurSMTP.Serveur));
    ini.WriteInteger(SectionMail, QStringLiteral("smtp4"), OptionServeurSMTP.Port);
    QString erreur;
    // A failed update is shown only when it comes with a text.
    if (!ini.UpdateFile(&erreur) && !erreur.isEmpty())
        AfficherAvertissement(erreur);
}

namespace {

void SignalerErreurEnvoiMail(const QString& texte)
{
    // Erreur gets "Erreur" and the text with no separator between them; the message box shows its
    // own prefix instead.
    OptionEnvoiMail.Erreur = QStringLiteral("Erreur") + texte;
    AfficherMessage(QStringLiteral("Erreur lors de l'envoi de l'email.\n\r") + texte, mtError, mbOK);
}

} // namespace

void EnvoyerMessage(TMethodeEnvoiMail methode, const QString* memo)
{
    // Cleared first so that an empty Erreur after the call means the send went through; the cursor
    // lives until the error box, if any, is closed.
    OptionEnvoiMail.Erreur.clear();
    CurseurAttenteMail attente;
    TDataMessage d;
    d.SendTo = OptionEnvoiMail.aTo;
    d.SendCC = OptionEnvoiMail.aCC;
    d.SendBCC = OptionEnvoiMail.aBCC;
    d.Sender = OptionEnvoiMail.SenderName;
    d.MailObject = OptionEnvoiMail.Sujet;
    d.MailMessage = memo ? *memo : QStringLiteral("< Votre message >");
    try {
        // A copy carrying the method passed in, since the checks depend on that method and not on
        // the stored one.
        TOptionEnvoiMail verifiee = OptionEnvoiMail;
        verifiee.Methode = methode;
        const QString faute = VerifierAdressesMail(verifiee);
        if (!faute.isEmpty())
            throw Exception(faute);
        if (methode == tmSMTP) {
            // The account is set through the SMTP interface; the password comes from the run-only
            // OptionServeurSMTP.
            TMessageSMTP s(d);
            IMessageDataSMTP& compte = s;
            compte.SetLogin(OptionServeurSMTP.Login);
            compte.SetPassword(OptionServeurSMTP.Password);
            compte.SetServer(OptionServeurSMTP.Serveur);
            compte.SetPort(OptionServeurSMTP.Port);
            s.SendMessage();
        } else if (methode == tmOutlook) {
            TMessageOutlook s(d);
            s.SendMessage();
        } else {
            TMessageMapi s(d);
            s.SendMessage();
        }
    } catch (const Exception& e) {
        SignalerErreurEnvoiMail(e.Message());
    } catch (const ESMTPError& e) {
        SignalerErreurEnvoiMail(QString::fromStdString(e.what()));
    } catch (const EMAPIError& e) {
        SignalerErreurEnvoiMail(QString::fromStdString(e.what()));
    } catch (const EOutlookError& e) {
        SignalerErreurEnvoiMail(QString::fromStdString(e.what()));
    } catch (const std::exception& e) {
        // Not one of the program's own: its words are a library's.
        SignalerErreurEnvoiMail(TexteErreurException(e));
    }
}

QString TexteErreurMAPI(int code)
{
    // Code 7 has no text of its own and, like any code not listed, gets the default.
    switch (code) {
    case 0: return QStringLiteral("Succès");
    case 1:
    case 2: return QStringLiteral("Interruption utilisateur");
    case 3: return QStringLiteral("Erreur de connexion");
    case 4: return QStringLiteral("Disque plein");
    case 5: return QStringLiteral("Mémoire insufisante");
    case 6: return QStringLiteral("Accès refusé");
    case 8: return QStringLiteral("Trop de sessions");
    case 9: return QStringLiteral("Trop de fichiers joints");
    case 10: return QStringLiteral("Trop de destinataires");
    case 11: return QStringLiteral("Pièces jointes non autorisées");
    case 12: return QStringLiteral("Erreur d'ouvertures des pièces jointes");
    case 13: return QStringLiteral("Erreur d'écriture des pièces jointes");
    case 14: return QStringLiteral("Destinataire inconnu");
    case 15: return QStringLiteral("Mauvais type de destinataire");
    case 16: return QStringLiteral("Absence de message");
    case 17: return QStringLiteral("Message non valide");
    case 18: return QStringLiteral("Texte trop grand");
    case 19: return QStringLiteral("Session non valide");
    case 20: return QStringLiteral("Type non supporté");
    case 21: return QStringLiteral("Destinataire ambigu");
    case 22: return QStringLiteral("Message utilisé");
    case 23: return QStringLiteral("Erreur réseau");
    case 24: return QStringLiteral("Champs non valides");
    case 25: return QStringLiteral("Destinataires non valides");
    case 26: return QStringLiteral("Non disponible sur ce poste");
    default: return QStringLiteral("Erreur non documenté");
    }
}

DossierSession& SessionTemporaire()
{
    // Made on the first call only and destroyed when the program ends, which takes the folder with
    // it.
    static DossierSession dossier(QStringLiteral("qorvela-"));
    return dossier;
}

QString DossierTemporaire()
{
    // One folder per run, readable by the user only, for what the program
    // itself works on (a downloaded library, the cleaned copies of settings
    // files); it goes with the run. What another program is given to read
    // later lies elsewhere (DossierArchivesMail).
    return SessionTemporaire().Chemin();
}

QList<TEntreeZip> EntreesZipMail(const QStringList& fichiers)
{
    QList<TEntreeZip> entrees;
    QSet<QString> chemins;
    // Names compared without case: the archive is often opened on a system
    // where "Logo.png" and "logo.png" are one file.
    QSet<QString> noms;
    for (const QString& f : fichiers) {
        const QString chemin = CheminFichierSysteme(f);
        const QFileInfo info(chemin);
        // A file that does not exist has no canonical path, so its cleaned absolute path stands in
        // for duplicate detection; the same file named two ways gets one entry.
        const QString ou = info.canonicalFilePath().isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                                                              : info.canonicalFilePath();
        if (chemins.contains(ou))
            continue;
        chemins.insert(ou);
        QString nom = info.fileName();
        const QString base = info.completeBaseName();
        const QString suffixe = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
        // "a/Logo.png", "b/logo.png", "c/LOGO.png" become "Logo.png", "logo (2).png" and "LOGO
        // (3).png"; for "x.tar.gz" the number goes before ".gz".
        for (int k = 2; noms.contains(nom.toLower()); ++k)
            nom = base + QStringLiteral(" (%1)").arg(k) + suffixe;
        noms.insert(nom.toLower());
        entrees << TEntreeZip{chemin, nom};
    }
    return entrees;
}

namespace {

// The archive's name reaches the desktop's mail program, whose script puts
// it between quotes in a command of the mail client and decodes escapes
// in it ("\x27" becomes a quote): a document's name with a quote, a comma
// or a backslash could add a recipient or another file to the message. The
// name keeps letters, digits and the plainest marks only.
QString NomArchiveMail(const QString& ABase)
{
    // Each other character becomes '_' one for one; accented letters are kept, since they count as
    // letters: "l'été, v2" gives "l_été_ v2".
    QString nom;
    nom.reserve(ABase.size());
    for (const QChar c : ABase) {
        const bool simple = c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('.')
                            || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('(')
                            || c == QLatin1Char(')') || c == QLatin1Char('+');
        nom += simple ? c : QLatin1Char('_');
    }
    return nom;
}

// The archives of earlier mails left past their time: the mail they were
// made for has long been sent or given up. Only plain files of the archives'
// kind, seen through the held folder; a link is never followed.
void OublierAnciennesArchives(const DossierTenu& dossier)
{
    // In seconds since the epoch, the unit of st_mtime compared below.
    const qint64 limite = QDateTime::currentDateTime().addDays(-JoursArchivesMail).toSecsSinceEpoch();
    for (const QString& nom : dossier.Entrees()) {
        if (!nom.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
            continue;
        struct stat etat {};
        // Read relative to the held descriptor without following a link, so only a plain file is
        // ever removed.
        if (::fstatat(dossier.Descripteur(), NomSysteme(nom).constData(), &etat, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(etat.st_mode) && etat.st_mtime < limite)
            dossier.Supprimer(nom);
    }
}

bool ZipperEntrees(const QString& dossier, const QString& fichier, const QStringList& fichiers, QString& archive,
                   const QString& raisonDossier = QString())
{
    // The path is built even when no folder is known, so the warning can name the archive; an
    // archive of the same name replaces the earlier one.
    archive = dossier + NomArchiveMail(QFileInfo(CheminFichierSysteme(fichier)).completeBaseName())
              + QStringLiteral(".zip");
    const QList<TEntreeZip> entrees = EntreesZipMail(fichiers);
    QString erreur;
    // An empty folder means none could be held: the caller's reason, or "Dossier introuvable", is
    // shown and EcrireArchiveZip is never called.
    if (dossier.isEmpty())
        erreur = raisonDossier.isEmpty() ? QStringLiteral("Dossier introuvable") : raisonDossier;
    if (!erreur.isEmpty() || !EcrireArchiveZip(archive, entrees, erreur)) {
        // The reason follows, as for the other libraries' failures: an
        // archive library that is missing or a full disk is not the user's doing.
        AfficherAvertissement(archive + QStringLiteral(":") + QStringLiteral("\r")
                              + QStringLiteral("Erreur lors de la création du fichier ZIP") + QStringLiteral("\r")
                              + erreur);
        return false;
    }
    return true;
}

} // namespace

namespace {

// The folder of the archives, held. The cache folder is the user's choice, a
// link there included; the program's folders below it are its own, made
// there, and a link at their names is refused: followed, it would lead the
// rights given and the archives removed to a folder of anybody's choosing.
bool TenirDossierArchivesMail(DossierTenu& dossier, QString& raison)
{
    // Only the cache base is made by path; each folder below it is opened or made through the
    // descriptor of its parent.
    const QString base = CheminBaseXdg("XDG_CACHE_HOME", CheminDossierMaison() + QStringLiteral("/.cache"));
    const QString chemin = base + QStringLiteral("/qorvela/envois-mail");
    DossierTenu cache;
    DossierTenu programme;
    QString erreur;
    // Steps run in order and the first failure stops the rest; the rights are set on the
    // descriptor of the held folder itself.
    if (!QDir().mkpath(base) || !DossierTenu::Ouvrir(base, cache, erreur)
        || !cache.SousDossier(QStringLiteral("qorvela"), true, programme, erreur)
        || !programme.SousDossier(QStringLiteral("envois-mail"), true, dossier, erreur)
        // The documents mailed are the user's: nobody else reads them here.
        || ::fchmod(dossier.Descripteur(), S_IRWXU) != 0) {
        raison = chemin + QStringLiteral(": dossier impossible à créer");
        if (!erreur.isEmpty())
            raison += QStringLiteral(" (") + erreur + QLatin1Char(')');
        // Closed on failure, so the caller never gets a half-held folder.
        dossier.Fermer();
        return false;
    }
    return true;
}

} // namespace

QString DossierArchivesMail(QString* raison)
{
    DossierTenu dossier;
    QString erreur;
    // The folder is held only for this call; what the caller keeps is its path.
    if (!TenirDossierArchivesMail(dossier, erreur)) {
        if (raison)
            *raison = erreur;
        return QString();
    }
    return dossier.Chemin() + QLatin1Char('/');
}

namespace {

bool ZipperPourMail(const QString& fichier, const QStringList& fichiers, QString& archive)
{
    DossierTenu dossier;
    QString raison;
    // Even without a folder the archive goes through ZipperEntrees, so the user sees the warning
    // with the reason.
    if (!TenirDossierArchivesMail(dossier, raison))
        return ZipperEntrees(QString(), fichier, fichiers, archive, raison);
    // Old archives are removed before the new one is written, so the new archive is never counted
    // among them.
    OublierAnciennesArchives(dossier);
    // The archive is written by its path, which the mail program is given:
    // that path must still lead to the folder held.
    if (!dossier.Intact())
        return ZipperEntrees(QString(), fichier, fichiers, archive,
                             dossier.Chemin() + QStringLiteral(": dossier remplacé"));
    return ZipperEntrees(dossier.Chemin() + QLatin1Char('/'), fichier, fichiers, archive);
}

} // namespace

bool ZipperFichier(const QString& fichier, QString& archive)
{
    // The file is both the only entry and the source of the archive's name.
    return ZipperPourMail(fichier, {fichier}, archive);
}

bool ZipperListeFichiers(const QString& fichier, const QStringList& fichiers, QString& archive)
{
    return ZipperPourMail(fichier, fichiers, archive);
}

bool ZipperListeFichiersDans(const QString& dossier, const QString& fichier, const QStringList& fichiers,
                             QString& archive)
{
    // No held folder and no removal of old archives: the folder is the caller's, and an empty one
    // gives the "Dossier introuvable" warning.
    return ZipperEntrees(dossier, fichier, fichiers, archive);
}
