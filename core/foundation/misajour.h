#pragma once
// The library update: the check of the news page's markers against the
// installed library and the program, and the download that replaces the first
// library folder. The news page and the archive come over HTTPS from the
// addresses kept in the shared folders file ([MiseAJour]). The archive must
// arrive whole and be readable (and match its published checksum) before the
// old library is touched; it is extracted beside the library and swapped in,
// so a failure at any step leaves the old library in place.

#include "core/foundation/version.h"
#include "core/platform/http.h"
#include "core/platform/types.h"

#include <QString>
#include <QStringList>
#include <functional>

struct TAdressesMAJ {
    QString Site;          // the maker's site, with its final "/"
    QString PageNouvelles; // the news page
    QString Archive;       // the library archive; its checksum at Archive + ".sha256"
};
// Defaults on the maker's site; the shared folders file may override them.
TAdressesMAJ AdressesMAJDefaut();
TAdressesMAJ LireAdressesMAJ(const QString& fichierIni);

// A result line of the check: its text, colour, boldness and picture.
enum TImageEtat : int { ieAucune = 0, ieSucces = 1, ieEchec = 2 };
struct TLigneEtatMAJ {
    QString Texte;
    TColor Couleur = 0;
    bool Gras = false;
    TImageEtat Image = ieAucune;
};

struct TVerificationMAJ {
    QString Date_MAJLib;     // "Erreur" when the page holds no "#lib"
    QString Ver_Logiciel;    // the 5 characters after "#ver", empty when absent
    QString LigneLib;        // "D1: ... Dernière MAJ disponible ..."
    TLigneEtatMAJ EtatLib;
    bool LogicielVerifie = false; // false when the library check stopped the check
    QString LigneLogiciel;
    TLigneEtatMAJ EtatLogiciel;
};

// The index of the first line holding the marker, -1 when none does.
int ChercherMarqueur(const QStringList& lignes, const QString& marqueur);
// The check on a fetched page.
TVerificationMAJ VerifierPageNouvelles(const QStringList& page, const QString& Date_Dossier_D1,
                                       const TVersionLogiciel& version);
// The check's state when the page could not be fetched; `accesReseau`: the
// network itself failed (no server reached), rather than the server's answer.
TVerificationMAJ VerificationSansAcces(const QString& erreur, bool accesReseau = true);

// `accesReseau`, when given, tells whether a failure came from the network itself.
bool LirePageNouvelles(const QString& adresse, const TProxyHTTP& proxy, QStringList& page, QString& erreur,
                       bool* accesReseau = nullptr);

// The three step lines of the update, by step (1 to 3) and state.
enum TEtatEtape : int { eeAttente, eeOK, eeErreur };
struct TSuiviMAJ {
    std::function<void(int etape, TEtatEtape etat, const QString& texte)> Etape;
    std::function<void(qint64 fait, qint64 total)> Progression;
    // Extraction: entry k of n starts.
    std::function<void(int k, int n)> Extraction;
};

// The most the update accepts: the archive as downloaded, and the room its
// entries take once extracted (each counted in whole disk blocks). A symbol
// library is a few megabytes; these leave it room to grow many times over
// while a hostile server can neither fill the disk nor keep the program busy.
inline constexpr qint64 TailleMaxArchiveMAJ = 100LL * 1024 * 1024;
inline constexpr qint64 TailleMaxExtraiteMAJ = 500LL * 1024 * 1024;

// The library's folder in the archive, and in the data folder it is made for.
inline constexpr const char* DossierLibrairieMAJ = "sym_electronique";

class DossierTenu;

struct TParamMAJ {
    QString Dossier_D1;     // the folder replaced: a full path
    // The data folder, where the archive's other entries go with their
    // stored paths (a notice beside the library): a full path.
    QString Dossier_Racine;
    QString Dossier_Temp;   // where the archive is written: a full path
    // The run's temporary folder, held since its making: the archive is
    // written and read through it, and Dossier_Temp only shows it. When
    // null, Dossier_Temp is opened once, and only where no other user could
    // swap it.
    const DossierTenu* Temp = nullptr;
    // The user's documents folders: a file of theirs that an entry of the
    // archive replaces is kept beside it as a copy, named in the journal.
    QStringList Dossiers_Documents;
    QString Fichier_ZIP_URL;
    TProxyHTTP Proxy;
    qint64 TailleMaxArchive = TailleMaxArchiveMAJ;
    qint64 TailleMaxExtraite = TailleMaxExtraiteMAJ;
};

// The update with its journal report (the journal must be cleared and headed
// by the caller). An empty or relative library, data or temporary folder is
// refused before anything is downloaded. The archive holds the library in its
// folder DossierLibrairieMAJ, which becomes Dossier_D1 (the folder the program
// reads its symbols from); an archive without it is refused before the old
// library is touched. The new library is extracted whole beside the old one
// and takes its place at once; a temporary folder swapped by another while
// the update runs stops it. True on success; `NbFichierDansZip` the archive's
// entries.
bool MettreAJourLibrairie(const TParamMAJ& p, const TSuiviMAJ& suivi, int& NbFichierDansZip);

// At start: what an update stopped on its way (the program killed) left
// beside the first library folder. An old library set aside while no other
// took its place is put back; the rest is removed. The sentence that tells the
// user, empty when there was nothing to put back.
QString RetablirLibrairieInterrompue(const QString& Dossier_D1);
