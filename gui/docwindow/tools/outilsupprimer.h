#pragma once
// The delete tool (mode mSupprimer): a press removes the first object found
// under the mouse, after its undo snapshot and, with the option "Confirmer
// avant suppression d'un objet", the user's yes. The left button deletes a
// symbol with its wires and one wire or bus segment (junctions no longer
// needed go with it); the right button keeps a symbol's wires and deletes a
// whole net. Ctrl+click on a text, a zone or a note follows its link. The
// tool keeps nothing between presses.

#include "core/model/editing/etapeedition.h"
#include "core/model/objects/listobjet.h"
#include "gui/docwindow/machineoutils.h"

#include <functional>

class THoteOutil;
class TFilBus;
class TRecherche;
class TSymbole;
struct TObjetTrouve;

// The question and undo step of a symbol's deletion: "Supprimer R12 (10k)",
// the symbol's shown name and value.
QString TexteSymboleASupprimer(const TSymbole& S);

class TOutilSupprimer final : public TOutil {
public:
    explicit TOutilSupprimer(THoteOutil& AHote) : m_hote(AHote) {}

    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;

    // The undo snapshot named ATexte, always; then, with the option set, the
    // question ATexte + " ?". True when the deletion may go on.
    // AFeuille: the deletion keeps to the active sheet (a cheaper undo step).
    bool ConfirmerSuppression(const QString& ATexte, bool AFeuille);
    // The same for a deletion of the objects AObjets: the step names them
    // and stays open while the question is asked; ASupprimer runs on a Yes
    // (or without the question), then the step is validated either way.
    void SupprimerObjets(const QString& ATexte, const TObjetsEtape& AObjets, const std::function<bool()>& ASupprimer);
    // Removes and frees S; with exactly the left button also the wires that end
    // on its pins and the bus entries that start on it.
    void SupprimerSymbole(TShiftState AShift, TSymbole* S);
    // Exactly the left button: the segment F, its labels and the junctions on
    // it that are no longer needed. Exactly the right button: F's whole net
    // (asking first when it spans several sheets). Otherwise nothing. Each
    // after the question ATexte, under a step naming what may go.
    void SupprimerFilBus(TShiftState AShift, TFilBus* F, const QString& ATexte);
    // AFils := the wires of F's net, AJonctions := the junctions on them.
    void ChercherReseauDuFil(TFilBus* F, TListObjet& AFils, TListObjet& AJonctions);

private:
    // ARecherche: the search that found O, with the sheet's objects it gathered.
    void Supprimer(const TObjetTrouve& O, TShiftState AShift, const TRecherche& ARecherche);

    THoteOutil& m_hote;
    // A net being deleted: its wires, junctions and labels (references).
    TListObjet m_lFil;
    TListObjet m_lJon;
    TListObjet m_lLab;
};
