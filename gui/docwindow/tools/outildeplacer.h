#pragma once
// The move tool (mode mDeplacer): a press grabs the first object found under
// the mouse (its kind kept in the tool's IndiceDep, and the part hit), takes one
// undo snapshot, and the moves that follow change the object in the document
// while its feedback is drawn with the inverting pen; the release commits.
// Wires, buses and bus entries attached to what moves follow it. A symbol is
// picked by a first left press and put down by a second one; in between it
// follows the mouse and a right press turns it. Escape during a grab takes
// the document back to the grab's snapshot (the window's Escape). A curve
// clicked without moving keeps its handles shown for the next press.

#include "core/foundation/records.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/listobjetaf.h"
#include "gui/docwindow/tools/outilphase.h"

#include <memory>
#include <vector>

class THoteOutil;
class TBroche;
class TDessinCourbe;
class TDessinDaT;
class TDessinDsT;
class TEntreBus;
class TFilBus;
class TJonction;
class TLabele;
class TLiaisonFS;
class TLogoQV;
class TSymbole;
class TTexte;
class TZoneNote;
class TZoneTexte;
class TRecherche;
class TRenduEcran;

// What a press of the move tool grabbed. The values are the codes the tool has
// always carried, so a number seen in a trace or an older note keeps its meaning.
enum class TIndiceDep : int {
    Rien = 0,
    FilInterieur = 10,
    FilBout = 11,
    Jonction = 20,
    Label = 30,
    BusInterieur = 40,
    BusBout = 41,
    EntreeBus = 50,
    EntreeBusA1 = 51,
    EntreeBusA2 = 52,
    // Picked: it follows the mouse until the next press.
    Symbole = 60,
    BrocheNumero = 61,
    BrocheNom = 62,
    Champ = 70,
    // A text or a title-block text.
    Texte = 100,
    // Drawings without text, of the sheet or of the title block; a rounded
    // rectangle is a rectangle here.
    Rectangle = 110,
    Ligne = 111,
    Cercle = 112,
    // Drawings with text: the text, a functional block by a corner or a side,
    // a voltage or double arrow by its end A1, A2 or its inside, a current.
    TexteDessin = 120,
    BlocFonctionnel = 121,
    FlecheA1 = 122,
    FlecheA2 = 123,
    FlecheInterieur = 124,
    Courant = 125,
    // Also kept while a curve clicked without moving shows its handles.
    Courbe = 126,
    // An image or a title-block image.
    Image = 130,
    ZoneTexte = 140,
    Note = 150
};

class TOutilDeplacer final : public TOutilPhase {
public:
    explicit TOutilDeplacer(THoteOutil& AHote);
    ~TOutilDeplacer() override;

    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;
    void Relacher(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    bool Terminer() override;
    void RedessinerRetour() override;
    void DocumentRemplace() override;
    void OublierObjet(const TObjet* O) override;
    // What the grab carries leaves the sheet's paint: the grabbed object with
    // what follows it (a picked symbol's wire links and bus entries), or the
    // text of a symbol grabbed alone.
    void Soulever(TRenduEcran& R) const override;
    // The move given up from outside, its undo step taken back: no longer in
    // progress, the rest of the phase as it was.
    void Abandonner() { m_valide = false; }

    // The part of the grabbed object hit at the press.
    TPositionSD Position() const { return m_position; }
    // What is grabbed; Rien between grabs.
    TIndiceDep IndiceDep() const { return m_indice; }
    // The grabbed curve, also while it shows its handles.
    const TDessinCourbe* Courbe() const { return m_dcb; }

private:
    // The searches of a press in their order; false when nothing was grabbed.
    void Chercher(TShiftState AShift, TPoint Ps);
    // The snapshot named AOp of the objects AObjets the grab changes or
    // deletes, the press point kept, the grab in progress.
    void Commencer(const QString& AOp, TPoint Ps, const TObjetsEtape& AObjets);
    // The grab offset between the mouse and the anchor AAncre.
    void GarderDecalage(TPoint Ps, TPoint AAncre);
    // The anchor of a box that follows the mouse with the grab offset.
    TPoint PointDecale(TPoint Ps) const;
    // The grab's feedback with the inverting pen: drawn twice, it is gone.
    void Tracer(TRenduEcran& R);
    // A renderer of the active sheet on the surface.
    TRenduEcran Rendu();
    // The objects the grab carries, the document's.
    std::vector<const TObjet*> ObjetsSouleves() const;
    // The grabbed objects taken off the sheet, and shown as feedback.
    void Saisir();
    // The grab of an object that follows the mouse from its anchor APosition:
    // the snapshot (of AObjet, what changes), the offset and the grab together.
    void SaisirA(const QString& AOperation, TPoint Ps, TPoint APosition, TObjet* AObjet);
    void BasculerRetour();
    void EffacerRetour();
    void Bouger(TShiftState AShift, TPoint Ps);
    void BougerSymbole(TPoint D);
    void BougerImage(TPoint Nw, TPoint Ps);
    void BougerRectangle(TPositionSD APosition, TPoint Nw, TPoint& A1, TPoint& A2);
    void BougerDessinDsT(TShiftState AShift, TPoint Nw, TPoint D);
    void BougerDessinDaT(TShiftState AShift, TPoint Nw, TPoint D, TPoint Ps);
    void BougerCourbe(TPoint Nw, TPoint D);
    // ARecherche: the press's search, when there is one.
    void PresserSymbole(TMouseButton AButton, TShiftState AShift, TPoint Ps, const TRecherche* ARecherche = nullptr);
    void TournerSymbole(TPoint Ps);
    void PoserSymbole();
    // The grab is over: feedback erased, the sheet drawn again.
    void Finir(bool AGarderCourbe);
    void LibererLiaisons();
    void Survoler(TPoint Ps);
    // AF on each pointer the tool keeps to a grabbed object of the document.
    template <class F>
    void PourChaqueSaisi(F AF)
    {
        AF(m_s1);
        AF(m_f1);
        AF(m_j);
        AF(m_l);
        AF(m_e);
        AF(m_t);
        AF(m_dat);
        AF(m_dst);
        AF(m_dcb);
        AF(m_log);
        AF(m_zt);
        AF(m_zn);
    }

    THoteOutil& m_hote;
    TIndiceDep m_indice = TIndiceDep::Rien;
    // The grabbed object, the document's (one of them, by m_indice).
    TSymbole* m_s1 = nullptr;
    // The field of m_s1.
    int m_ind1 = 0;
    TBroche* m_b = nullptr;
    TFilBus* m_f1 = nullptr;
    TJonction* m_j = nullptr;
    TLabele* m_l = nullptr;
    TEntreBus* m_e = nullptr;
    TTexte* m_t = nullptr;
    TDessinDaT* m_dat = nullptr;
    TDessinDsT* m_dst = nullptr;
    TDessinCourbe* m_dcb = nullptr;
    TLogoQV* m_log = nullptr;
    TZoneTexte* m_zt = nullptr;
    TZoneNote* m_zn = nullptr;
    // What follows the grabbed object: the attached wires or buses, or the
    // wire links of a picked symbol; its bus entries. References only.
    TListObjetAF m_listT1;
    TListObjetAF m_listT2;
    // The last two snapped mouse positions.
    TPoint m_nw;
    TPoint m_old;
    // Between the mouse and the grabbed object's screen position, in pixels.
    TPoint m_decal;
    // The press point on a curve.
    TPoint m_p3;
    // The image's corners at the grab.
    TPoint m_pinitial1;
    TPoint m_pinitial2;
    // The picked symbol was turned during this move.
    bool m_rotation = false;
    TPositionSD m_position = pNul;
    bool m_visible = false;
    // The press point in pixels, to tell a click from a drag.
    TPoint m_presse;
    bool m_bouge = false;
    // Handles of the curve shown with its feedback.
    bool m_poignees = false;
    // The wire links of the picked symbol, which m_listT1 shows; the tool owns
    // them, so that an undo that clears the window's lists loses none.
    std::vector<std::unique_ptr<TLiaisonFS>> m_liaisons;
};
