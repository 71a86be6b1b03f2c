/*
 * Turns the error codes of the system, of Qt's file and socket classes, of libcurl, libzip,
 * libxlsxwriter and of HTTP into French sentences, most through a switch from code to phrase with
 * a generic phrase for any code not listed. AvecCode appends the kind and number of the code to
 * each sentence. Qt reports file errors only as system text, so CodeSystemeDuTexte recovers the
 * errno by comparing that text with the system's text of each code, and TexteErreurFichier and
 * TexteErreurSystemeQt build on it. TexteErreurZip and TexteErreurException reuse
 * TexteErreurSysteme for the system part.
 */
#include "core/platform/textesbibliotheques.h"

#include "core/platform/exceptions.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QAbstractSocket>

#include <curl/curl.h>
#include <xlsxwriter/common.h>
#include <zip.h>

#include <cerrno>
#include <new>
#include <stdexcept>
#include <system_error>

namespace {

// The highest errno the system defines (EHWPOISON on Linux is 133).
constexpr int DernierCodeSysteme = 140;

// Maps an errno to its French phrase, or to nullptr for any code not listed, which
// TexteErreurSysteme then replaces by a generic phrase. Codes the user would act on alike share a
// phrase, as ENFILE and EMFILE do.
const char* PhraseSysteme(int code)
{
    switch (code) {
    case EPERM: return "opération non permise";
    case ENOENT: return "fichier ou dossier absent";
    case ESRCH: return "processus absent";
    case EINTR: return "opération interrompue";
    case EIO: return "erreur d'entrée-sortie du disque";
    case ENXIO: return "périphérique absent";
    case E2BIG: return "liste d'arguments trop longue";
    case ENOEXEC: return "fichier non exécutable";
    case EBADF: return "fichier non ouvert";
    case ECHILD: return "aucun processus enfant";
    case EAGAIN: return "ressource momentanément indisponible";
    case ENOMEM: return "mémoire insuffisante";
    case EACCES: return "accès refusé";
    case EFAULT: return "adresse non valide";
    // EBUSY and ETXTBSY share one phrase, as ENXIO and ENODEV do.
    case EBUSY: return "fichier occupé";
    case EEXIST: return "le fichier existe déjà";
    case EXDEV: return "déplacement impossible d'un disque à un autre";
    case ENODEV: return "périphérique absent";
    case ENOTDIR: return "un élément du chemin n'est pas un dossier";
    case EISDIR: return "c'est un dossier";
    case EINVAL: return "argument non valide";
    case ENFILE:
    case EMFILE: return "trop de fichiers ouverts";
    case ENOTTY: return "opération non permise sur ce périphérique";
    case ETXTBSY: return "fichier occupé";
    case EFBIG: return "fichier trop grand";
    case ENOSPC: return "plus de place sur le disque";
    case ESPIPE: return "déplacement impossible dans ce fichier";
    case EROFS: return "disque en lecture seule";
    case EMLINK: return "trop de liens";
    case EPIPE: return "liaison rompue";
    case ENAMETOOLONG: return "nom de fichier trop long";
    case ENOTEMPTY: return "le dossier n'est pas vide";
    case ELOOP: return "trop de liens symboliques en chaîne";
    case ENOSYS: return "fonction non disponible sur ce système";
    case EOVERFLOW: return "valeur trop grande";
    case EILSEQ: return "caractères non valides";
    case ENOTSUP: return "opération non prise en charge";
    case ECONNREFUSED: return "connexion refusée";
    case ECONNRESET: return "connexion interrompue par l'autre côté";
    case ETIMEDOUT: return "délai dépassé";
    case EHOSTUNREACH: return "machine injoignable";
    case ENETUNREACH: return "réseau injoignable";
    case ENETDOWN: return "réseau hors service";
    case EADDRINUSE: return "adresse déjà utilisée";
    case EDQUOT: return "quota du disque dépassé";
    case ESTALE: return "fichier réseau périmé";
    case ECANCELED: return "opération annulée";
    default: return nullptr;
    }
}

// Fills %1 and %2 in one pass, then the code into the remaining %3 in a second pass:
// AvecCode("délai dépassé", "code", 5) gives "délai dépassé (code 5)".
QString AvecCode(const QString& phrase, const char* genre, int code)
{
    return QStringLiteral("%1 (%2 %3)").arg(phrase, QString::fromUtf8(genre)).arg(code);
}

// Qt's file error kinds, each the first part of a file sentence. NoError gives an empty text,
// which TexteErreurFichier turns into the generic phrase.
QString PhraseFichierQt(QFileDevice::FileError e)
{
    switch (e) {
    case QFileDevice::NoError: return {};
    case QFileDevice::ReadError: return QStringLiteral("lecture impossible");
    case QFileDevice::WriteError: return QStringLiteral("écriture impossible");
    case QFileDevice::FatalError: return QStringLiteral("erreur grave du fichier");
    case QFileDevice::ResourceError: return QStringLiteral("ressources du système épuisées");
    case QFileDevice::OpenError: return QStringLiteral("ouverture impossible");
    case QFileDevice::AbortError: return QStringLiteral("opération abandonnée");
    case QFileDevice::TimeOutError: return QStringLiteral("délai dépassé");
    case QFileDevice::UnspecifiedError: return QStringLiteral("erreur du fichier");
    case QFileDevice::RemoveError: return QStringLiteral("suppression impossible");
    case QFileDevice::RenameError: return QStringLiteral("changement de nom impossible");
    case QFileDevice::PositionError: return QStringLiteral("déplacement dans le fichier impossible");
    case QFileDevice::ResizeError: return QStringLiteral("changement de taille impossible");
    case QFileDevice::PermissionsError: return QStringLiteral("droits impossibles à changer");
    case QFileDevice::CopyError: return QStringLiteral("copie impossible");
    }
    // Reached only for a value outside the enumerators listed above, such as one cast from an int.
    return QStringLiteral("erreur du fichier");
}

} // namespace

// An errno with no phrase still gets its number: 9999 gives "erreur du système (erreur système
// 9999)". Zero and negative codes take the same generic path.
QString TexteErreurSysteme(int codeErrno)
{
    const char* phrase = PhraseSysteme(codeErrno);
    return AvecCode(phrase ? QString::fromUtf8(phrase) : QStringLiteral("erreur du système"), "erreur système",
                    codeErrno);
}

// Returns the lowest code from 1 to DernierCodeSysteme whose text matches, so two codes that share
// one text resolve to the lower. Each call asks Qt for up to that many texts, one per code, before
// giving up.
int CodeSystemeDuTexte(const QString& texte)
{
    // Surrounding spaces are dropped, and a blank text returns 0 at once without asking Qt for any
    // code's text.
    const QString t = texte.trimmed();
    if (t.isEmpty())
        return 0;
    // Qt's texts are the C library's ones, some of them its own or translated:
    // each system code's text as Qt gives it now is matched whole.
    for (int code = 1; code <= DernierCodeSysteme; ++code)
        if (qt_error_string(code).compare(t, Qt::CaseInsensitive) == 0)
            return code;
    // 0 is never a code in the loop above, so callers read it as "no system reason".
    return 0;
}

// Builds the kind, then the reason. The reason is the system one after a colon when the error text
// is a system text; otherwise it is a folder reason when opening failed on a folder; otherwise
// nothing is added.
QString TexteErreurFichier(const QFileDevice& fichier)
{
    QString phrase = PhraseFichierQt(fichier.error());
    // NoError and unknown kinds both end up with the generic phrase, so the result is never empty.
    if (phrase.isEmpty())
        phrase = QStringLiteral("erreur du fichier");
    // A system reason found in the text wins over the folder check below: a folder whose opening
    // failed with a system text gets that text.
    const int code = CodeSystemeDuTexte(fichier.errorString());
    if (code != 0)
        return phrase + QStringLiteral(": ") + TexteErreurSysteme(code);
    // Qt's own reasons that are no system text.
    if (fichier.error() == QFileDevice::OpenError && QFileInfo(fichier.fileName()).isDir())
        return phrase + QStringLiteral(": c'est un dossier");
    // Only the kind, as "lecture impossible", when the text holds no system reason.
    return phrase;
}

// An empty or unmatched text gives parDefaut unchanged, with no system words and no code number.
QString TexteErreurSystemeQt(const QString& texteQt, const QString& parDefaut)
{
    // CodeSystemeDuTexte trims the text, so Qt's text with stray spaces still matches.
    const int code = CodeSystemeDuTexte(texteQt);
    return code != 0 ? TexteErreurSysteme(code) : parDefaut;
}

// A code outside the switch gives "Erreur de transfert". Several codes the user cannot tell apart
// share one sentence, as the four internal ones do.
QString TexteErreurCurl(int codeCurl, const QString& precision)
{
    QString t;
    switch (codeCurl) {
    case CURLE_OK: t = QStringLiteral("Aucune erreur"); break;
    case CURLE_UNSUPPORTED_PROTOCOL: t = QStringLiteral("Protocole refusé"); break;
    case CURLE_FAILED_INIT: t = QStringLiteral("Initialisation impossible"); break;
    case CURLE_URL_MALFORMAT: t = QStringLiteral("Adresse mal formée"); break;
    case CURLE_NOT_BUILT_IN: t = QStringLiteral("Fonction absente de la bibliothèque réseau"); break;
    case CURLE_COULDNT_RESOLVE_PROXY: t = QStringLiteral("Serveur proxy introuvable (nom inconnu)"); break;
    case CURLE_COULDNT_RESOLVE_HOST: t = QStringLiteral("Serveur introuvable (nom inconnu)"); break;
    case CURLE_COULDNT_CONNECT: t = QStringLiteral("Connexion au serveur impossible"); break;
    case CURLE_WEIRD_SERVER_REPLY: t = QStringLiteral("Réponse du serveur incompréhensible"); break;
    case CURLE_REMOTE_ACCESS_DENIED: t = QStringLiteral("Accès refusé par le serveur"); break;
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3: t = QStringLiteral("Erreur dans l'échange avec le serveur"); break;
    case CURLE_PARTIAL_FILE: t = QStringLiteral("Fichier reçu incomplet"); break;
    case CURLE_QUOTE_ERROR: t = QStringLiteral("Commande refusée par le serveur"); break;
    case CURLE_HTTP_RETURNED_ERROR: t = QStringLiteral("Le serveur a répondu par une erreur"); break;
    case CURLE_WRITE_ERROR: t = QStringLiteral("Ecriture des données reçues impossible"); break;
    case CURLE_UPLOAD_FAILED: t = QStringLiteral("Envoi refusé par le serveur"); break;
    case CURLE_READ_ERROR: t = QStringLiteral("Lecture des données à envoyer impossible"); break;
    case CURLE_OUT_OF_MEMORY: t = QStringLiteral("Mémoire insuffisante"); break;
    case CURLE_OPERATION_TIMEDOUT: t = QStringLiteral("Le serveur ne répond pas (délai dépassé)"); break;
    case CURLE_RANGE_ERROR: t = QStringLiteral("Partie de fichier refusée par le serveur"); break;
    case CURLE_SSL_CONNECT_ERROR: t = QStringLiteral("Echec de la connexion sécurisée"); break;
    case CURLE_ABORTED_BY_CALLBACK: t = QStringLiteral("Transfert interrompu"); break;
    case CURLE_BAD_FUNCTION_ARGUMENT:
    case CURLE_UNKNOWN_OPTION:
    case CURLE_SETOPT_OPTION_SYNTAX:
    case CURLE_RECURSIVE_API_CALL: t = QStringLiteral("Erreur interne de la bibliothèque réseau"); break;
    case CURLE_INTERFACE_FAILED: t = QStringLiteral("Interface réseau inutilisable"); break;
    case CURLE_TOO_MANY_REDIRECTS: t = QStringLiteral("Trop de redirections"); break;
    case CURLE_GOT_NOTHING: t = QStringLiteral("Le serveur n'a rien répondu"); break;
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED: t = QStringLiteral("Module de chiffrement inutilisable"); break;
    case CURLE_SEND_ERROR: t = QStringLiteral("Erreur à l'envoi des données"); break;
    case CURLE_RECV_ERROR: t = QStringLiteral("Erreur à la réception de la réponse"); break;
    case CURLE_SSL_CERTPROBLEM: t = QStringLiteral("Certificat local inutilisable"); break;
    case CURLE_SSL_CIPHER: t = QStringLiteral("Chiffrement refusé"); break;
    case CURLE_PEER_FAILED_VERIFICATION:
        t = QStringLiteral("Le certificat du serveur n'a pas pu être vérifié");
        break;
    case CURLE_BAD_CONTENT_ENCODING: t = QStringLiteral("Codage des données reçues inconnu"); break;
    case CURLE_FILESIZE_EXCEEDED: t = QStringLiteral("Fichier trop volumineux"); break;
    case CURLE_USE_SSL_FAILED: t = QStringLiteral("Le serveur n'offre pas de connexion sécurisée"); break;
    case CURLE_SEND_FAIL_REWIND: t = QStringLiteral("Envoi impossible à reprendre"); break;
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR: t = QStringLiteral("Identifiant ou mot de passe refusé par le serveur"); break;
    case CURLE_REMOTE_DISK_FULL: t = QStringLiteral("Plus de place sur le serveur"); break;
    case CURLE_REMOTE_FILE_EXISTS: t = QStringLiteral("Le fichier existe déjà sur le serveur"); break;
    case CURLE_REMOTE_FILE_NOT_FOUND: t = QStringLiteral("Fichier absent du serveur"); break;
    case CURLE_SSL_CACERT_BADFILE:
        t = QStringLiteral("Les certificats de confiance du système sont illisibles");
        break;
    case CURLE_SSL_SHUTDOWN_FAILED: t = QStringLiteral("Fin de la connexion sécurisée en erreur"); break;
    case CURLE_AGAIN: t = QStringLiteral("Connexion momentanément indisponible"); break;
    case CURLE_SSL_CRL_BADFILE: t = QStringLiteral("Liste des certificats révoqués illisible"); break;
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS: t = QStringLiteral("Certificat du serveur refusé"); break;
    case CURLE_CHUNK_FAILED: t = QStringLiteral("Erreur dans un morceau du transfert"); break;
    case CURLE_NO_CONNECTION_AVAILABLE: t = QStringLiteral("Aucune connexion disponible"); break;
    case CURLE_QUIC_CONNECT_ERROR: t = QStringLiteral("Connexion au serveur impossible"); break;
    case CURLE_PROXY: t = QStringLiteral("Le serveur proxy a refusé la connexion"); break;
    case CURLE_SSL_CLIENTCERT: t = QStringLiteral("Le serveur demande un certificat personnel"); break;
    case CURLE_UNRECOVERABLE_POLL: t = QStringLiteral("Erreur du système pendant l'attente du réseau"); break;
    default: t = QStringLiteral("Erreur de transfert"); break;
    }
    // The precision goes between the sentence and the code: with a precision P, the result is
    // "Serveur introuvable (nom inconnu): P (code réseau N)".
    if (!precision.isEmpty())
        t += QStringLiteral(": ") + precision;
    return AvecCode(t, "code réseau", codeCurl);
}

// The archive sentence and its code come first. The system or compressor part is appended after
// them only when its type is one of the two handled and its code is nonzero.
QString TexteErreurZip(int codeZip, int typeSysteme, int codeSysteme)
{
    QString t;
    switch (codeZip) {
    case ZIP_ER_OK: t = QStringLiteral("aucune erreur"); break;
    case ZIP_ER_MULTIDISK: t = QStringLiteral("archive en plusieurs volumes non prise en charge"); break;
    case ZIP_ER_RENAME: t = QStringLiteral("le fichier provisoire n'a pas pu prendre le nom de l'archive"); break;
    case ZIP_ER_CLOSE: t = QStringLiteral("fermeture de l'archive impossible"); break;
    case ZIP_ER_SEEK: t = QStringLiteral("déplacement dans l'archive impossible"); break;
    case ZIP_ER_READ: t = QStringLiteral("lecture de l'archive impossible"); break;
    case ZIP_ER_WRITE: t = QStringLiteral("écriture de l'archive impossible"); break;
    case ZIP_ER_CRC: t = QStringLiteral("contenu altéré (somme de contrôle différente)"); break;
    case ZIP_ER_ZIPCLOSED: t = QStringLiteral("archive déjà fermée"); break;
    case ZIP_ER_NOENT: t = QStringLiteral("fichier absent"); break;
    case ZIP_ER_EXISTS: t = QStringLiteral("le fichier existe déjà"); break;
    case ZIP_ER_OPEN: t = QStringLiteral("ouverture du fichier impossible"); break;
    case ZIP_ER_TMPOPEN: t = QStringLiteral("création du fichier provisoire impossible"); break;
    case ZIP_ER_ZLIB: t = QStringLiteral("erreur de compression"); break;
    case ZIP_ER_MEMORY: t = QStringLiteral("mémoire insuffisante"); break;
    case ZIP_ER_CHANGED: t = QStringLiteral("entrée modifiée"); break;
    case ZIP_ER_COMPNOTSUPP: t = QStringLiteral("méthode de compression non prise en charge"); break;
    case ZIP_ER_EOF: t = QStringLiteral("fin de fichier prématurée (fichier tronqué)"); break;
    case ZIP_ER_INVAL: t = QStringLiteral("argument non valide"); break;
    case ZIP_ER_NOZIP: t = QStringLiteral("le fichier n'est pas une archive ZIP"); break;
    case ZIP_ER_INTERNAL: t = QStringLiteral("erreur interne de la bibliothèque d'archives"); break;
    case ZIP_ER_INCONS: t = QStringLiteral("archive incohérente (fichier abîmé)"); break;
    case ZIP_ER_REMOVE: t = QStringLiteral("suppression du fichier impossible"); break;
    case ZIP_ER_DELETED: t = QStringLiteral("entrée supprimée"); break;
    case ZIP_ER_ENCRNOTSUPP: t = QStringLiteral("méthode de chiffrement non prise en charge"); break;
    case ZIP_ER_RDONLY: t = QStringLiteral("archive en lecture seule"); break;
    case ZIP_ER_NOPASSWD: t = QStringLiteral("archive protégée par un mot de passe"); break;
    case ZIP_ER_WRONGPASSWD: t = QStringLiteral("mot de passe refusé"); break;
    case ZIP_ER_OPNOTSUPP: t = QStringLiteral("opération non prise en charge"); break;
    case ZIP_ER_INUSE: t = QStringLiteral("ressource encore utilisée"); break;
    case ZIP_ER_TELL: t = QStringLiteral("position dans l'archive impossible à lire"); break;
    case ZIP_ER_COMPRESSED_DATA: t = QStringLiteral("données compressées non valides"); break;
    case ZIP_ER_CANCELLED: t = QStringLiteral("opération annulée"); break;
    default: t = QStringLiteral("erreur d'archive"); break;
    }
    // The code is attached before the system part, so with ZIP_ET_SYS and an errno E the text
    // reads "<sentence> (code ZIP n): <errno phrase> (erreur système E)".
    t = AvecCode(t, "code ZIP", codeZip);
    // A zero second code, or any type other than these two, adds nothing. A zlib code gets one
    // fixed phrase with its number, whatever its value.
    if (typeSysteme == ZIP_ET_SYS && codeSysteme != 0)
        t += QStringLiteral(": ") + TexteErreurSysteme(codeSysteme);
    else if (typeSysteme == ZIP_ET_ZLIB && codeSysteme != 0)
        t += QStringLiteral(": ") + AvecCode(QStringLiteral("données compressées non valides"), "code zlib", codeSysteme);
    return t;
}

// Sheet-name and length limits get sentences of their own, since the user can change the name or
// the text. The four string-length codes share one sentence.
QString TexteErreurTableur(int codeLxw)
{
    QString t;
    switch (codeLxw) {
    case LXW_NO_ERROR: t = QStringLiteral("Aucune erreur"); break;
    case LXW_ERROR_MEMORY_MALLOC_FAILED: t = QStringLiteral("Mémoire insuffisante"); break;
    case LXW_ERROR_CREATING_XLSX_FILE:
        t = QStringLiteral("Création du fichier impossible (dossier absent ou en lecture seule, fichier ouvert ailleurs)");
        break;
    case LXW_ERROR_CREATING_TMPFILE: t = QStringLiteral("Création d'un fichier provisoire impossible"); break;
    case LXW_ERROR_READING_TMPFILE: t = QStringLiteral("Lecture d'un fichier provisoire impossible"); break;
    case LXW_ERROR_ZIP_FILE_OPERATION: t = QStringLiteral("Ecriture du fichier impossible"); break;
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD: t = QStringLiteral("Erreur de compression du fichier"); break;
    case LXW_ERROR_ZIP_CLOSE: t = QStringLiteral("Fermeture du fichier impossible (disque plein ?)"); break;
    case LXW_ERROR_FEATURE_NOT_SUPPORTED: t = QStringLiteral("Fonction non prise en charge"); break;
    case LXW_ERROR_NULL_PARAMETER_IGNORED:
    case LXW_ERROR_PARAMETER_VALIDATION: t = QStringLiteral("Valeur non valide"); break;
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED: t = QStringLiteral("Nom de feuille trop long"); break;
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER: t = QStringLiteral("Caractère interdit dans le nom de feuille"); break;
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
        t = QStringLiteral("Le nom de feuille commence ou finit par une apostrophe");
        break;
    case LXW_ERROR_SHEETNAME_ALREADY_USED: t = QStringLiteral("Nom de feuille déjà utilisé"); break;
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: t = QStringLiteral("Texte trop long pour une cellule"); break;
    case LXW_ERROR_SHARED_STRING_INDEX_NOT_FOUND:
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE: t = QStringLiteral("Cellule hors de la feuille"); break;
    case LXW_ERROR_WORKSHEET_MAX_URL_LENGTH_EXCEEDED: t = QStringLiteral("Lien trop long"); break;
    case LXW_ERROR_WORKSHEET_MAX_NUMBER_URLS_EXCEEDED: t = QStringLiteral("Trop de liens dans la feuille"); break;
    case LXW_ERROR_IMAGE_DIMENSIONS: t = QStringLiteral("Dimensions d'image non valides"); break;
    default: t = QStringLiteral("Erreur du tableur"); break;
    }
    return AvecCode(t, "code tableur", codeLxw);
}

// Only the statuses the user can act on are named; every other status gets a sentence by its
// range. The sentence always carries the status number.
QString TexteReponseHTTP(long codeHTTP)
{
    QString t;
    switch (codeHTTP) {
    case 400: t = QStringLiteral("demande refusée"); break;
    case 401:
    case 407: t = QStringLiteral("identification demandée"); break;
    case 403: t = QStringLiteral("accès refusé"); break;
    case 404:
    case 410: t = QStringLiteral("fichier absent du serveur"); break;
    case 408: t = QStringLiteral("délai dépassé"); break;
    case 429: t = QStringLiteral("trop de demandes, réessayez plus tard"); break;
    case 500: t = QStringLiteral("erreur interne du serveur"); break;
    case 502:
    case 504: t = QStringLiteral("le serveur relais n'a pas obtenu de réponse"); break;
    case 503: t = QStringLiteral("serveur momentanément indisponible"); break;
    // 301 gives "redirection non suivie", while 418 or 200 give "réponse inattendue": the default
    // tells apart only the 300 to 399 range.
    default: t = codeHTTP >= 300 && codeHTTP < 400 ? QStringLiteral("redirection non suivie")
                                                   : QStringLiteral("réponse inattendue");
        break;
    }
    // For 503: "Le serveur a répondu par une erreur: serveur momentanément indisponible (HTTP
    // 503)".
    return QStringLiteral("Le serveur a répondu par une erreur: %1 (HTTP %2)").arg(t).arg(codeHTTP);
}

// Takes the code as an int so that either socket class's error can be passed; it is cast to the
// network socket's enum before the switch.
QString TexteErreurSocketLocale(int codeSocket)
{
    // A local server reports the network socket's codes, of which the local
    // socket's are a part.
    QString t;
    switch (static_cast<QAbstractSocket::SocketError>(codeSocket)) {
    case QAbstractSocket::ConnectionRefusedError: t = QStringLiteral("connexion refusée"); break;
    case QAbstractSocket::RemoteHostClosedError: t = QStringLiteral("connexion fermée par l'autre programme"); break;
    case QAbstractSocket::HostNotFoundError: t = QStringLiteral("aucun programme n'écoute"); break;
    case QAbstractSocket::SocketAccessError: t = QStringLiteral("accès refusé"); break;
    case QAbstractSocket::SocketResourceError: t = QStringLiteral("ressources du système épuisées"); break;
    case QAbstractSocket::SocketTimeoutError: t = QStringLiteral("délai dépassé"); break;
    case QAbstractSocket::DatagramTooLargeError: t = QStringLiteral("message trop long"); break;
    case QAbstractSocket::NetworkError: t = QStringLiteral("erreur de connexion"); break;
    case QAbstractSocket::AddressInUseError: t = QStringLiteral("nom déjà utilisé par un autre programme"); break;
    case QAbstractSocket::UnsupportedSocketOperationError: t = QStringLiteral("opération non prise en charge"); break;
    case QAbstractSocket::OperationError: t = QStringLiteral("opération impossible dans cet état"); break;
    default: t = QStringLiteral("erreur de communication"); break;
    }
    // A code with no case, -1 for one, gives "erreur de communication (code -1)".
    return AvecCode(t, "code", codeSocket);
}

// A relative name is one the loader searched for itself, so only an absolute path can be checked
// on disk.
QString TexteErreurChargementBibliotheque(const QString& fichier)
{
    // The loader's own words are English; what the user can act on is
    // whether the file is there.
    if (QFileInfo(fichier).isAbsolute()) {
        const QFileInfo info(fichier);
        if (!info.exists())
            return QStringLiteral("fichier absent");
        if (!info.isReadable())
            return QStringLiteral("fichier illisible");
        // The file is there and readable, so the load failed on its content: it is cut short or
        // built for another version.
        return QStringLiteral("fichier incomplet ou d'une autre version");
    }
    // A bare name the loader could not find: the advice is to install the package rather than to
    // check a path.
    return QStringLiteral("absente du système ou d'une autre version: installez le paquet qui la fournit");
}

// Checks in order from the most telling: the program's own exception, memory, a system error that
// carries an errno, then two internal kinds. Anything else, a library's runtime_error for one,
// gives "erreur interne" without its what() text.
QString TexteErreurException(const std::exception& erreur)
{
    // The program's own Exception already carries its French message, so it is returned as it is.
    if (const auto* e = dynamic_cast<const Exception*>(&erreur))
        return e->Message();
    // A failed allocation carries no errno; it gets the same words as ENOMEM's phrase, without a
    // code.
    if (dynamic_cast<const std::bad_alloc*>(&erreur))
        return QStringLiteral("mémoire insuffisante");
    if (const auto* s = dynamic_cast<const std::system_error*>(&erreur)) {
        // Only these two categories are read as errno values; a system_error of any other category
        // falls through to the generic internal error.
        if (s->code().category() == std::generic_category() || s->code().category() == std::system_category())
            return TexteErreurSysteme(s->code().value());
    }
    if (dynamic_cast<const std::out_of_range*>(&erreur))
        return QStringLiteral("erreur interne (indice hors limites)");
    if (dynamic_cast<const std::length_error*>(&erreur))
        return QStringLiteral("erreur interne (taille hors limites)");
    return QStringLiteral("erreur interne");
}
