#pragma once
// Writing a document window's document with its copies: the save command's
// sequence (the ".bak" question, Save As for a new document, the write, the
// rotation of the numbered copies, the save copy "-0-qv5.bak"), the daily copy
// and the names of both copies. Windowless: the window plugs in what needs a
// widget (Save As, the wait form, the recent files) through THoteSauvegarde,
// and questions go through the message sink.

#include "core/model/files/optionsfichier.h"

#include <QDate>
#include <QString>

class TSchema;
struct TOptionBak;

// ADossier + ABase + AFin, ABase shortened where the file name would pass the
// 255 bytes a name may take: its start and a digest of it, so that each long
// name keeps copies of its own and finds them again by the same rule.
QString NomCopieDansLimite(const QString& ADossier, const QString& ABase, const QString& AFin);

// "<folder><name>-0-qv5.bak" beside the document, or in ADossierBak when
// AAutreDossier and that folder exists. A template keeps "qm5", like its
// numbered copies, so the save copy is copy 0 of the rotation.
QString NomCopieSauvegarde(const QString& ADocument, const QString& ADossierBak, bool AAutreDossier);
// "<target without extension> - Sauvegarde <date>.qv5", the date in AFormatDate
// with every "/" and "\" turned into "-"; ACible is the document's path,
// already moved into the backup folder when the option asks for it.
QString NomCopieJour(const QString& ACible, const QDate& ADate, const QString& AFormatDate);
// Removes what saves of the document and of its save copy (beside it and in
// ADossierBak) left behind when they were stopped midway, as
// EffacerTemporairesAbandonnes tells; called when the document is opened.
void EffacerTemporairesDocument(const QString& ADocument, const QString& ADossierBak);
// The document's extension is ".bak", whatever its case.
bool EstFichierBak(const QString& ANom);
// The question asked before saving over a ".bak" file.
QString TexteQuestionBak();

// The suffix of a document's backup copies: a template ("*.qm5") keeps its own
// extension, so that a template and a document of the same name never share
// their copies; every other file gets "qv5".
QString SuffixeBak(const QString& AFileName);

// The folder of the backup copies: ADossier when AAutreDossier and that folder
// exists, else the document's own folder; ends with the separator.
QString DossierBak(const QString& AFileName, const QString& ADossier, bool AAutreDossier);

// "<folder><name without extension>-<k>-<suffix>.bak", the folder as DossierBak.
QString NomFichierBak(const QString& AFileName, const QString& ASuffixe, const QString& ADossier,
                      bool AAutreDossier, int ANumero);

// Shifts the numbered copies of the document up by one, from the oldest
// (ANombre - 1 to ANombre) down to copy 0 (to copy 1); the save then writes
// copy 0 again. A copy replaces its target only once it is whole, so a failure
// never loses a copy: the failure is told, and the younger copies stay where
// they are. With AAutreDossier and a missing folder ADossier, a warning says so
// and the copies are made beside the document. False when a copy failed: the
// caller then leaves copy 0 alone, as it still holds the previous save.
bool CreerFichiersBak(const QString& AFileName, const QString& ASuffixe, const QString& ADossier, int ANombre,
                      bool AAutreDossier);

// What the save sequence needs of the window.
class THoteSauvegarde {
public:
    virtual ~THoteSauvegarde() = default;
    // Save As; true when the document has been written under its new name.
    virtual bool SauverSous() = 0;
    virtual void DebutAttente(const QString& ATexte) = 0;
    virtual void FinAttente() = 0;
    // The document is saved: clear the changed mark.
    virtual void FichierPropre() = 0;
    // The saved file goes to the head of the recent files, its folder to the recent folders.
    virtual void AjouterDerniers(const QString& AChemin) = 0;
    // The document was changed since it was last saved.
    virtual bool DocumentModifie() const { return true; }
    // How the document is written (Save As chooses the text zones' form).
    virtual TOptionsEcriture OptionsEcriture() const { return {}; }
    // A word in the window's status line, for what the automatic save did
    // not do and nobody asked for.
    virtual void AfficherEtatSauvegarde(const QString& ATexte) {}
};

// What the automatic save says once when it leaves such a document alone.
QString TexteSauvegardeAutomatiqueRetenue(const QString& ADocument);

// Writes ASch under AChemin, its file name restored afterwards: zero-length
// wires removed, a write-protected file written only when the user agrees,
// the file replaced atomically. False, with the reason shown, when nothing was
// written; the old file is then whole.
bool EcrireDocumentSous(TSchema& ASch, const QString& AChemin, const TOptionsEcriture& AOptions = {});

// Writes the document under its own name: on success the changed mark is
// cleared and, with AAjoutDansMenu, the recent lists updated. With
// AMessageDossier, a folder that takes no new file (the save's temporary file)
// is not shown but told there. A document in the code page holding characters
// the code page lacks is never written with "?" unasked: the user chooses
// (TexteQuestionPerte); an automatic save (AAutomatique) leaves the file as it
// is and says so once.
bool SauverFichier(TSchema& ASch, THoteSauvegarde& AHote, bool AAjoutDansMenu, bool AShowWait,
                   QString* AMessageDossier = nullptr, bool AAutomatique = false);

// The "Sauver" command. False when the document was not written (refused,
// cancelled or failed): the changed mark and the old file stay, and no copy is
// written. When the document's folder takes no new file, the user is told so
// once and offered Save As.
bool MenuFichierSauver(TSchema& ASch, THoteSauvegarde& AHote, bool ANewFile, bool AShowWait,
                       const TOptionBak& AOptions, const QString& ADossierBak, bool AAutomatique = false);

// The daily copy written when a document window closes; the document's name is
// kept. A missing backup folder is told and the document's folder used.
bool SauverFichierBakJour(TSchema& ASch, THoteSauvegarde& AHote, bool AAutreDossier, const QString& ADossierBak,
                          const QString& AFormatDate, const QDate& ADate = QDate::currentDate());
