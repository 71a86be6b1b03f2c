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
#include "core/model/document/setfolio.h"
#include "core/model/editing/commandesfolio.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/listobjet.h"
#include "core/model/objects/listobjetaf.h"
#include "gui/docwindow/modes.h"

#include <functional>
#include <memory>
#include <vector>

class TAnnuler;
class TBlock;
class TEntreBus;
class TEtapeEdition;
class THoteMDI;
class TLabele;
class TObjet;
class TSchema;
class TSymbole;
class TVueDocument;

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
    // The main window's "Sauver" as this document last set it: a document
    // made from a template is not changed, yet its "Sauver" asks for a name.
    bool SauverActif = false;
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
    // The same for an edit of the objects AObjets (changed or deleted) and
    // of those it adds: its snapshot copies those alone (see TEtapeEdition).
    std::unique_ptr<TEtapeEdition> SauverObjets(const QString& AOp, const TObjetsEtape& AObjets);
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
    // Key X: the net of the wire, else the bus, else the bus entry under P
    // (the searches at AVue's snap step, on the active sheet) joins the
    // highlight set: its wires, junctions, labels, symbols and bus entries.
    // False, and nothing changed, when nothing lies under P.
    bool SurbrillerReseau(TPoint P, const TVueDocument& AVue);
    // What the object search found joins the highlight set; AVider first
    // empties the part it joins (the symbols, or the nets). A label or a bus
    // entry brings every one of its name and, with AReseau, the wires and
    // junctions of the net it sits on.
    void SurbrillerSymbole(TSymbole& S, bool AVider);
    void SurbrillerLabel(const TLabele& L, bool AVider, bool AReseau);
    void SurbrillerEntreeBus(const TEntreBus& E, bool AVider, bool AReseau);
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
    // The sheets in their order, taken before sheets are inserted or put in
    // another order; then the findings follow their sheet to its new index.
    std::vector<const TObjet*> FoliosDansLOrdre() const;
    void SuivreFolios(const std::vector<const TObjet*>& AAvant);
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
    // The fields of every symbol placed under it again; a change without undo
    // step, as the field commands.
    void RepositionnerChamps();
    // Keys M and m: S mirrored about its origin (AHori: left to right), one
    // undoable edit.
    void MiroirSymbole(TSymbole& S, bool AHori);
    // Every symbol of the document in blue, one undoable edit named as the
    // question that asks for it (QuestionCouleurTousSymboles).
    void CouleurTousSymboles();

    // The findings of the last checks: cleared as the one-sheet rule says
    // (the active sheet's, or all), those of one sheet, the one a journal
    // link names (null when none).
    void EffacerVRE();
    void EffacerVREFolio(int AFolio);
    const TVRE* ConstatDuLien(const QString& ALien) const;

    // The document's statistics in a message.
    void Btn_Info();
    // The RTF file of the same name beside the document, with the desktop's program.
    void MenuOuvrirRTF();

private:
    THoteMDI& m_hoteDocument;

    // The wires and junctions of the net of the first wire of sheet AFolio
    // under P join the highlight set.
    void SurbrillerReseauDuFilAuPoint(TPoint P, int AFolio);
};

// The key that colours every symbol asks this, and its edit is named so.
QString QuestionCouleurTousSymboles();
