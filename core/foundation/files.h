#pragma once
// How the program touches files, folders, other programs and links: existence
// and writability tests with their warnings, folder and path helpers, the dates
// of the symbol libraries, the command-line document, starting programs and
// documents, web links and the help file. Warnings go through the message sink;
// line breaks in messages are carriage returns.
//
// Folder texts end with a separator. Stored names may hold "\" (they were
// written on another system): the file system sees them through
// CheminFichierSysteme, and the helpers below accept both separators.

#include "core/foundation/records.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class TCAOIniFile;

// A stored name as the file system sees it: "\" becomes "/", and when no file
// has that exact name, each part is looked up without regard to case in its
// folder (the names were written on a system that ignores case).
QString CheminFichierSysteme(const QString& chemin);
// A file a document names (a picture, a linked file), as the file system has
// it: a full path as CheminFichierSysteme finds it; a name without a full
// path, beside the document only (the folder of `document` and the name
// without its folders), never in the program's current folder, which is no
// place of the document's. Empty when neither gives a full path (a document
// not saved yet has no folder).
QString CheminFichierDuDocument(const QString& nom, const QString& document = QString());

// Files and folders.
bool VerifierFichierExiste(const QString& fichier);
bool VerifierDossierExiste(const QString& dossier);
// True when the list holds the file and the user chose not to open it again.
bool FichierDejaOuvert(const QStringList& fichiersOuverts, const QString& fichier,
                       Qt::CaseSensitivity casse = Qt::CaseSensitive);
// The same question for a file that another running instance of the program
// has open: true when the user chose not to open it.
bool FichierOuvertAilleurs(const QString& fichier);
// A new, uniquely named file can be made in the folder (it is removed at once).
bool DossierInscriptible(const QString& dossier);
bool DossierLectureSeule(const QString& dossier, bool avertir);
// The warning DossierLectureSeule shows: "<dossier>: ... Ce dossier est en lecture seule. ...".
QString TexteDossierLectureSeule(const QString& dossier);
// The folder of a file, as DossierFichierInscriptible tests and names it.
QString DossierDuFichier(const QString& fichier);
bool DossierFichierInscriptible(const QString& fichier, bool avertir);
bool DossierExistantInscriptible(const QString& dossier);
// A network path: it starts with "\\" or "//".
bool CheminReseau(const QString& chemin);
// Adds "/" when the text ends with no separator; an empty text stays empty.
void AjouterAntislash(QString& dossier);
// Removes one final separator; the root "/" and an empty text stay as they are.
void SupprimerAntislash(QString& dossier);
// Deletes a folder with all it holds. Refused (false, code EACCES) for an empty
// path, the root, the home folder or one above it, and any folder that is not
// inside the program's data, settings or library folders.
bool SupprimerDossier(const QString& dossier, int& codeErreur);
// "C:\a\b\c\plan.qv5" gives "C:\...\plan.qv5"; "/home/u/a/plan.qv5" gives
// "/home/.../plan.qv5" (a leading root separator does not count as the first).
QString AbregerChemin(const QString& chemin);
QString AbregerChemin50(const QString& chemin);
QString AbregerChemin40(const QString& dossier);
void AjouterSousDossiers(QStringList& liste, const QString& dossier);
// The sub-folders of the three footprint folders, folder 1's first.
void AjouterSousDossiersOptions(QStringList& liste);
QString DateDossier(const QString& dossier);
void LireDateBibliotheque(const QString& racine, QString nom, bool& absent, QString& date);
void DateBibliotheque(const QString& racine, const QString& nom, TInfoDate& source, QString& date);
// The label helpers: a caption naming a missing folder is struck out.
bool DossierAbsent(const QString& legende);
// "Nombre de dossiers absents (barrés): n"; empty when n is 0 (the label is hidden).
QString TexteNombreDossiersAbsents(int n);
// The lines shown in a list box when a library folder cannot be read. Kinds 2,
// 8 to 10 and 12 are footprint libraries ("composants"), the others symbols.
QStringList LignesErreurDossierBibliotheque(const QString& dossier, int codeErreur, int genre = 0);

// Command line. The arguments exclude the program itself; without a list the
// program's own are used.
bool FichierEntreGuillemets(const QString& texte, QString& chemin);
bool FichierEntreGuillemets(const QString& texte, QString& chemin, const QStringList& arguments);
bool FichierEnParametre(const QString& extension, QString& chemin);
bool FichierEnParametre(const QString& extension, QString& chemin, const QStringList& arguments);
bool ParametrePresent(const QString& texte);
bool ParametrePresent(const QString& texte, const QStringList& arguments);
QString ParametreApres(const QString& commutateur);
QString ParametreApres(const QString& commutateur, const QStringList& arguments);

// Programs and documents.
bool LancerFichier(const QString& fichier);
bool ModifierFichier(const QString& fichier);
bool ExecuterProgramme(const QString& programme, const QStringList& parametres);
// The parameters are split like a command line, never given to a shell.
bool ExecuterProgramme(const QString& programme, const QString& parametres);
bool LancerProgrammeDansDossier(const QString& programme, QString dossier);
bool OuvrirAvecProgramme(const QString& programme, const QString& document, QString& commande);
bool LancerAvecFichier(const QString& programme, const QString& document);
bool CreerProcessus(const QString& ligneCommande);

// Web links: only http, https and mailto addresses ("www." gets "https://"),
// or a local document that does not run a program. A refused link is told to the
// user; an address that no browser opens raises "Navigateur Internet non trouvé".
void OuvrirURL(const QString& adresse);
void OuvrirLienInternet(const QString& adresse);
// A link stored in a document (a text, a zone, a note): as OuvrirURL, but a
// local file is opened only once the user has seen its full path and said yes,
// since a document may come from anyone.
void OuvrirLienDocument(const QString& adresse);
// The first link of a document's text (TrouverURL) opened by
// OuvrirLienDocument; without one, the warning "Aucun lien internet dans ce
// texte.". False when there was no link.
bool SuivreLienTexte(const QString& texte);

// Help and button pictures. The help is looked for in the program's folder
// (Aide/<program>/index.html, then share/<program>/aide/index.html beside an
// installed program's bin/, then the compiled help file), then in the folder
// the program installs its own help into (DossierAideInstallee); without any,
// the program folder's HTML path, which the missing-file message names.
QString CheminAide();
// The user's data folder for the help: a program folder is seldom writable.
QString DossierAideInstallee();
// Shows the help at the topic's page with the desktop's browser; where the
// desktop has none for web pages (or it cannot start), in the program's own
// viewer when one is installed, else a warning names the page.
void AfficherAide(int langue, const QString& sujet);
// The program's own help viewer: shows a local HTML page (with its anchor),
// true when shown. An empty function removes it.
using TVisionneuseAide = std::function<bool(const QUrl& APage)>;
void InstallerVisionneuseAide(TVisionneuseAide AVisionneuse);
QString CheminGlypheBouton(const QString& nom);

// Form placement in a settings file, on the form's rectangle. Reading returns
// whether the section existed; a rectangle that overlaps no screen by more than
// 100 pixels both ways is centred on the main screen.
void EcrirePositionForm(const QRect& forme, TCAOIniFile& ini, const QString& section, bool avecTaille);
bool LirePositionForm(QRect& forme, TCAOIniFile& ini, const QString& section, bool avecTaille,
                      const QList<QRect>& ecrans, const QRect& ecranPrincipal);
