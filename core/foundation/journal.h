#pragma once
// The journal every long operation reports into, and the error accounting of
// the operation in progress. Both run without a window: the analyses write
// their reports here, and the journal window (THTMLJournal) only observes the
// page through the signals below, shows it and acts on it.
//
// A report always follows one order: EffacerTout; SetEnTete; for an accounted
// operation InitErreurs; line writers and error rows; for an accounted
// operation BilanErreurs; TerminerFin (or Terminer). An operation that has to
// run the rule check first lets the check finish its report, then appends its
// own lines and finishes again: the page is never reset except by EffacerTout.

#include "core/foundation/journalhtml.h"
#include "core/foundation/version.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <memory>

// The error accounting of one operation. The rule check, the circuit writer
// and the document window read the counters: an operation succeeded when
// Nombre.Fatale is 0.
struct TErreur {
    struct TNombre {
        int Fatale = 0;
        int Importante = 0;
        int Avertissement = 0;
    };
    QString OpEnCours;
    bool AbandonUser = false;
    TNombre Nombre;
};

extern TErreur ErreurJournal;

// What the journal's rule-check links point back to: a document window. The
// window derives from it; when the window is destroyed the journal stops
// calling it, whoever forgets to clear the link.
class JournalClient {
public:
    JournalClient();
    virtual ~JournalClient();
    JournalClient(const JournalClient&) = delete;
    JournalClient& operator=(const JournalClient&) = delete;

    // `lien` is the finding's number as written in the link.
    virtual void ClickDansJournal(const QString& lien) = 0;

private:
    friend class TJournal;
    std::shared_ptr<int> m_vie = std::make_shared<int>(0);
};

// The wait form's clock: the report's header restarts it, StopTime reads it.
class ChronoJournal {
public:
    virtual ~ChronoJournal() = default;
    virtual void RedemarrerChrono() = 0;
    // "Durée du calcul: ..." since the last restart.
    virtual QString DureeDuCalcul() const = 0;
};

// Names of the journal's files.
extern const QString NomEnTeteJournal; // "Journal_EnTete.htm"
// The program's own icons, which the page names and the journal folder holds.
extern const QStringList IconesJournal;

// The journal folder: the data folder's "journal/" when the user can write
// there, else the user's own data folder's (then the temporary folder's).
QString DossierJournalDefaut();

// The icon names the page uses ("<img" then the name in double quotes up to
// its ".png"), each once, in order of appearance.
QStringList ListeImagesJournal(const QStringList& html);

// The finding number of a rule-check link ("MV_VRED" + n + "MV_VREF"): true
// when the address is such a link, with the text between the two marks.
bool LienConstat(const QString& adresse, QString& numero);

// The page of the journal with the report life cycle. One instance lives for
// the whole program (HTMLJournal()); tests may make their own.
class TJournal : public QObject, public TPageJournal {
    Q_OBJECT
public:
    explicit TJournal(QObject* parent = nullptr);
    ~TJournal() override;

    // Index in HTML where the insertion writers insert.
    int PositionInsertion = 0;

    // The folder of the journal file, its header template and its icons.
    // Until it is set, the default folder is chosen at first use.
    void SetDossier(const QString& dossier);
    QString Dossier() const;
    QString FichierEnTeteJournal() const;
    QString FichierJournal() const;

    // The document window whose findings the page links to; null when none or
    // when that window has been destroyed since.
    void SetChild(JournalClient* child);
    JournalClient* Child() const;

    // Not owned; null when there is no wait form.
    void SetChrono(ChronoJournal* chrono);

    // The page as written to the file: the lines plus the closing tags, which
    // are never kept in HTML, so that a report appended after a finished one
    // still lies inside the body.
    QStringList PageComplete() const;

    // What the page shows since its last end: nothing yet (emptied, or never
    // ended), its journal file, or the page from memory when the file could
    // not be written. A window made after the report shows the page as the
    // report's end showed it.
    enum TPageMontree : std::uint8_t { pmAucune, pmFichier, pmMemoire };
    TPageMontree PageMontree() const { return m_pageMontree; }

    // Report life cycle.
    void ChargerEnTeteHTML();
    void EffacerTout();
    void SetEnTete(TSoft ASoft, const QString& AFileName, const QString& ANatureOperation);
    // False when the journal file could not be written: the user was told,
    // the page is kept and shown from memory, and the report goes on.
    bool Terminer(bool AShow);
    bool TerminerFin(bool AShow);
    bool EcrireFichierAvecPartage();
    void RelireFichier();
    void Afficher();
    void AfficherALaFin();
    void AllerALaFin();
    void AllerAuDebut();

    void MemoriserPositionInsertion();
    void TexteInsert(const QString& ATexte, TColor AColor, TFontStyles AStyle);
    void TexteInsert_LigneVide();
    void StopTime();
    void AfficherDecimalSeparator();
    QString CaptionFiche(TSoft ASoft) const;
    void SetCaptionFiche(TSoft ASoft);

    // Handles an address the page is about to open. True when it is a finding
    // link: the navigation is cancelled and the document window, when there
    // still is one, shows the finding.
    bool TraiterLien(const QString& adresse);

    // Writes the page (with its closing tags) to `fichier`, then copies the
    // program's icons that the page uses from the journal folder into the
    // file's folder when they are not there yet. False, with the user told,
    // when the page or the icons could not be written.
    bool SauverSous(const QString& fichier);

    // Error accounting into ErreurJournal, rows written into this page.
    void InitErreurs(const QString& operation);
    void AjouterErreurFatale3(bool AFlag, const QString& L1, const QString& L2, const QString& L3);
    void AjouterErreurFatale1(bool AFlag, const QString& L1);
    void AjouterErreurImportante4(bool AFlag, const QString& L1, const QString& L2, const QString& L3,
                                  const QString& L4);
    void AjouterAvertissement3(bool AFlag, const QString& L1, const QString& L2, const QString& L3);
    void AjouterAvertissement2(bool AFlag, const QString& L1, const QString& L2);
    void AjouterAvertissement1(bool AFlag, const QString& L1);
    void BilanErreurs();

signals:
    // The page was emptied: the window shows a blank page.
    void PageEffacee();
    // The journal file was written: the window loads it.
    void FichierACharger(const QUrl& fichier);
    // The journal file could not be written: the window shows the page from
    // memory, its pictures taken from the journal folder.
    void PageACharger(const QString& html, const QUrl& base);
    void AfficherDemande();
    void FinDemandee();
    void DebutDemande();
    void CaptionChangee(const QString& caption);

private:
    bool EcrireFichierJournal();

    mutable QString m_dossier;
    JournalClient* m_child = nullptr;
    std::weak_ptr<int> m_vieChild;
    ChronoJournal* m_chrono = nullptr;
    // Important errors written for a missing header template on this page:
    // they stay counted through the InitErreurs that follows the header.
    int m_erreursEnTete = 0;
    TPageMontree m_pageMontree = pmAucune;
};

// The program's journal.
TJournal& HTMLJournal();

// The error procedures of the operation in progress, written into the
// program's journal.
int NombrePointsAVerifier();
void InitErreurs(const QString& operation);
void AjouterErreurFatale3(bool AFlag, const QString& L1, const QString& L2, const QString& L3);
void AjouterErreurFatale1(bool AFlag, const QString& L1);
void AjouterErreurImportante4(bool AFlag, const QString& L1, const QString& L2, const QString& L3,
                              const QString& L4);
void AjouterAvertissement3(bool AFlag, const QString& L1, const QString& L2, const QString& L3);
void AjouterAvertissement2(bool AFlag, const QString& L1, const QString& L2);
void AjouterAvertissement1(bool AFlag, const QString& L1);
void BilanErreurs();
