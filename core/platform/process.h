#pragma once
// Starting programs and opening documents and addresses: the one way out of
// the program to another one. A program always gets its arguments as a list,
// never through a shell, so that no text of a file name or a setting can turn
// into a command. It is named by an absolute path, a bare name being looked
// for in the absolute folders of PATH only, and it always runs in a folder of
// the program's own: the folder the program was started from, or one a
// document lives in, may have been received with a project, and programs read
// files there of their own accord (ngspice runs a ".spiceinit" it finds in
// its current folder). The simulator is started only behind its launcher,
// which confines it (simulateurconfine.h): named otherwise, it is refused.
// The system launcher may be replaced (tests record what would have been
// started).

#include <QString>
#include <QStringList>

class QUrl;

class Lanceur {
public:
    virtual ~Lanceur() = default;
    // Starts a program without waiting for it; true when it was started.
    // `dossierTravail` is the folder the gate chose for it
    // (DossierTravailProgrammes): the system's launcher takes its own anyway.
    virtual bool DemarrerProgramme(const QString& programme, const QStringList& arguments,
                                   const QString& dossierTravail) = 0;
    // Opens a document or an address with the desktop's chosen application.
    virtual bool OuvrirAvecLeBureau(const QUrl& adresse) = 0;
    // Whether the desktop names an application for documents of the MIME
    // type ("text/html"). Without one, its opener falls back on a parent
    // type's application (a web page shown as source in a text editor) and
    // still reports success.
    virtual bool ApplicationPourType(const QString& typeMime);
};

// Installs a launcher (not owned); nullptr restores the system's one.
void InstallerLanceur(Lanceur* lanceur);
Lanceur& LanceurActuel();

// `programme`: an absolute path, or a bare name found on the PATH
// (CheminProgramme). False, and nothing started, for a program not found so,
// or for an argument that no program could receive whole (a NUL character).
bool DemarrerProgramme(const QString& programme, const QStringList& arguments = {});

// Runs a program, in the same folder and by the same rules, and waits at most
// `attenteMs` milliseconds for its end (it is stopped past that): true when it
// ended by itself with the code 0. Its standard output goes into `sortie`
// when given; its input and its errors go nowhere.
bool ExecuterEtAttendre(const QString& programme, const QStringList& arguments, int attenteMs,
                        QByteArray* sortie = nullptr);

// The absolute path of a program: `programme` itself when it is an absolute
// path to an executable file; for a bare name, the first executable file of
// that name in the folders of PATH that are absolute paths (an empty or a
// relative entry names the current folder, which is nobody's to trust);
// empty otherwise, a relative path with a folder in it included.
QString CheminProgramme(const QString& programme);
// Same, with the PATH given (the folders separated by ":").
QString CheminProgramme(const QString& programme, const QString& chemins);

// The folder every program started here runs in: a folder of the user's alone
// in the user's runtime folder, made when missing; the root folder, where no
// one but the administrator may put a file, when there is none of the user's.
// Absolute, without a final "/".
QString DossierTravailProgrammes();
// True once the desktop's opener runs. When it later gives up (no browser,
// no application for the file), the user is told with TexteEchecOuvreur.
bool OuvrirAvecLeBureau(const QUrl& adresse);
bool ApplicationPourType(const QString& typeMime);
// The warning of an opener that exited with `code`: what could not be
// opened (a file's or a folder's path, or an address) and why.
enum class CibleOuvreur { Fichier, Dossier, Adresse };
QString TexteEchecOuvreur(const QString& cible, CibleOuvreur genre, int code);
// An address as another program must receive it: fully encoded, so that
// its escapes ("%20", "%23") keep naming what they name.
QString AdressePourProgramme(const QUrl& adresse);

// Splits a command text into the program and its arguments the way a command
// line is read (blanks separate, double quotes group); nothing is interpreted.
QStringList DecouperLigneCommande(const QString& commande);

// True for a file that would run when opened: an executable regular file, or a
// desktop entry (".desktop").
bool FichierExecutable(const QString& chemin);

// The local server of a sibling program of the family, named after its main
// window's class, in the user's runtime folder: a name alone would lie in the
// temporary folder, where another user could listen in its place. Empty when
// the user has no folder of their own alone to meet in.
QString CheminServeurFrere(const QString& classe);

// Hands a text to a running sibling program of the family, reached by its
// local server: one line, the message number, a blank and the text. False
// when no such program of the user's answers (then the caller starts it
// instead): a listener of another user gets nothing.
bool EnvoyerMessageFrere(const QString& classe, int message, const QString& texte);
