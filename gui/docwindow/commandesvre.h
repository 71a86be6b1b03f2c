#pragma once
// The rule-check and netlist commands of a document window: the check with
// its findings, clearing them, locating one from the journal, the transfer
// file (written, or written and handed to the layout program) and the Calay
// netlist. The steps around the analyses are here, headless, over what the
// window offers (THoteCommandesVRE), so that tests drive them without one.
//
// Every output command saves the document first, opens its journal section,
// runs the check when the document has not passed one for the output's
// target since its last change, and writes only after a passing check. The
// circuit-file commands build on the same preparation (PreparerSortie).
// The check and the writers run under the wait form with their steps; it
// shows once they have lasted a moment.

#include "core/analysis/vre.h"

#include <QString>

#include <memory>
#include <vector>

class JournalClient;
class TJournal;
class TSchema;

class THoteCommandesVRE {
public:
    virtual ~THoteCommandesVRE() = default;
    virtual TSchema& Document() = 0;
    virtual int FolioActifVRE() const = 0;
    // The findings of the last check, owned by the window.
    virtual std::vector<TVRE>& Constats() = 0;
    // Saves as the Save command does, with the wait form; false when the
    // document was not saved.
    virtual bool SauverPourSortie() = 0;
    // The window the journal's finding links lead back to.
    virtual JournalClient* ClientJournal() = 0;
    // The journal window is there and shown.
    virtual void MontrerJournal() = 0;
    // The drawing area is drawn again (with the findings).
    virtual void RepeindreVRE() = 0;
    // The transfer file exists: the name to write, from the save dialog in the
    // netlist folder; empty when the user cancelled.
    virtual QString DemanderNomTRA(const QString& ADefaut) = 0;
};

// The layout program's window class, its message for a new transfer file,
// and its program file.
inline constexpr const char* ClassePlakoran = "TMDI_PLAKORAN";
inline constexpr int MessagePlakoran = 1169;
inline constexpr const char* ProgrammePlakoran = "Plakoran.exe";

class TCommandesVRE {
public:
    TCommandesVRE(THoteCommandesVRE& AHote, TJournal& AJournal);

    // The check from the menu (section of its own, the journal emptied
    // first) or before an output (AVider false: inside the output's section).
    void MenuVRE(bool AVider = true);
    // One-sheet mode: the active sheet's findings; else all of them.
    void MenuEffacerVRE();
    void EffacerVREFolio(int AFolio);
    // The finding a journal link names ("<n>", from 1): the newest with that
    // number; null when there is none.
    const TVRE* ConstatDuLien(const QString& ALien) const;

    // Save, journal section ASection, the active sheet, the check for ACible
    // when needed. True when the output may be written. When the check ran,
    // AReseaux receives its nets for the writer that follows in the same
    // command (the document has not changed in between); else it is emptied.
    bool PreparerSortie(const QString& ASection, int ACible,
                        std::shared_ptr<const TReseauxVRE>* AReseaux = nullptr);
    // The folder where the netlists go: the netlist folder, or the document's
    // own when none is set. Empty (nothing may be written) for a document that
    // has no folder.
    QString DossierNetlist() const;

    // The transfer file; its path when written, else empty.
    QString MenuCreerFichierTRA();
    void MenuTransfertPN();
    void MenuCreerFichierCalay();
    // Hands the written transfer file to the layout program: to the running
    // one, else by starting it. True when either worked.
    bool LancerPlakoran(const QString& AFichierTRA);

private:
    THoteCommandesVRE& m_hote;
    TJournal& m_journal;
    // The command in progress has opened its journal section.
    bool m_sectionOuverte = false;
    // Where MenuVRE hands its nets while PreparerSortie runs it; never kept
    // past the command, as the next edit makes them stale.
    std::shared_ptr<const TReseauxVRE>* m_reseauxDemandes = nullptr;

    QString EcrireTRA(const QString& ASection);
    void Terminer();
};
