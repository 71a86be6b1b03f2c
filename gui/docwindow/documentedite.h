#pragma once
// TDocumentEdite: the document a window edits, without the window. It owns the
// document Sch and its undo store, knows whether the document changed since
// it was saved, and keeps what the window shows over the document: the
// highlight set, the scratch lists of searches and nets and the rule-check
// findings (references into Sch, forgotten before an object or the whole
// document goes). Every change reaches the main window through one path,
// FichierSale; every edit goes through one edit step, Sauver.

#include "core/analysis/vre.h"
#include "core/foundation/records.h"
#include "core/model/listobjet.h"
#include "core/model/commandesfolio.h"
#include "core/model/listobjetaf.h"
#include "core/model/setfolio.h"
#include "gui/docwindow/modes.h"

#include <functional>
#include <memory>
#include <vector>

class TAnnuler;
class TBlock;
class TEtapeEdition;
class THoteMDI;
class TObjet;
class TSchema;

// The objects drawn in the highlight colour; references only.
struct TBrille {
    TListObjet LSym;
    TListObjet LFil;
    TListObjet LJon;
    TListObjet LLab;
    TListObjet LEnt;
};

class TDocumentEdite {
public:
    // AHote: where the save command, the undo command and the symbol palette
    // follow the document; ANombreAnnuler: the depth of the undo store.
    TDocumentEdite(THoteMDI& AHote, int ANombreAnnuler);
    ~TDocumentEdite();
    TDocumentEdite(const TDocumentEdite&) = delete;
    TDocumentEdite& operator=(const TDocumentEdite&) = delete;

    std::unique_ptr<TSchema> Sch;
    std::unique_ptr<TAnnuler> Annuler;
    // Changed since it was last saved.
    bool Dirty = false;
    // Never saved under a name of its own.
    bool NewFile = false;
    TTypeDuFichier TypeDuFichier = tfSchema;

    // Scratch lists of searches and nets (references).
    TListObjetAF ListT1;
    TListObjetAF ListT2;
    TListObjet ListT3;
    TListObjet LFil;
    TListObjet LJon;
    TListObjet LLab;
    // The findings of the last rule check, of every sheet.
    std::vector<TVRE> ListVRE;
    TBrille Brille;

    // The one path by which the document becomes changed: the save command
    // enabled, the last check no longer valid, the symbol palette refilled.
    void FichierSale();
    void FichierPropre();
    // An edit of the document: the undo snapshot named AOp now, the changed
    // mark at Valider, the document back as it was when the step goes without it.
    std::unique_ptr<TEtapeEdition> Sauver(const QString& AOp);
    // The same for an edit of the active sheet's objects only: its snapshot
    // copies that sheet alone (see TEtapeEdition).
    std::unique_ptr<TEtapeEdition> SauverFeuille(const QString& AOp);
    // The document changed without an undo step of its own: the undo entries
    // that could no longer give it back whole go (see TAnnuler).
    void ChangementSansEtape();
    // The undo command's caption and state as the store stands.
    void ActualiserMenuEditionAnnuler();
    // The last snapshot in place of the document, the old one freed later;
    // false when the store holds none. The references into the old document
    // are forgotten first: the lists here, then what AOublier drops (the
    // objects held by the tools).
    bool RestaurerAnnuler(const std::function<void()>& AOublier = {});

    // The highlight set: references to objects no longer in the document
    // dropped; emptied of its symbols and of its nets as asked.
    void NettoyerSurbrillance();
    void ViderSurbrillance(bool ASymboles, bool AReseaux);
    // Drops every reference kept to O (highlights, scratch lists) before O is freed.
    void OublierObjet(const TObjet* O);
    // Every highlight and scratch list emptied: the document is replaced.
    void ViderListes();

    // Copies of the block's objects join the document; with the option
    // BlocIncNom its symbols take new names.
    void AjouterBloc(TBlock& B);
    // The sheet commands once the window has asked its questions, each one
    // undoable edit named as its menu item.
    // Every object of the chosen sheets deleted, the sheets kept.
    void EffacerFolios(const TSetFolio& AChoix);
    // The chosen sheets deleted, the first sheet active; the findings of the
    // deleted sheets go, the others follow their sheet.
    void SupprimerFolios(const TSetFolio& AChoix);
    // The objects of the active sheet copied onto each target, beside what
    // the target holds.
    void DupliquerFolioActif(const TSetFolio& ACibles);
    // The active sheet's title block emptied.
    void SupprimerCartouche();
    // The texts, drawings and images of the active sheet moved into its title
    // block; the title block's new counts.
    TCompteCartouche IntegrerCartouche();
    // Field ACh (1, 2 or 3) of every symbol of the document takes the font,
    // the step named as the field's font command.
    void ModifierPoliceChamp(int ACh, const TPolice& APolice);
    // Field ACh (1..8) of the active sheet's symbols shown or hidden: a change
    // without undo step, the opposite command taking it back.
    void ModifierChampFolioActif(int ACh, bool AVisible);
    // Every symbol shows or hides its pin numbers, likewise without undo step.
    void ModifierBrocheNum(bool AVisible);

    // The document's statistics in a message.
    void Btn_Info();
    // The RTF file of the same name beside the document, with the desktop's program.
    void MenuOuvrirRTF();

private:
    THoteMDI& m_hoteDocument;
};
