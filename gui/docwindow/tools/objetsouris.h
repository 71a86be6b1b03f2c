#pragma once
// What lies under the mouse for the modify and delete tools: one search over
// the active sheet in the tools' fixed order (text zones and texts first, the
// title block last), so that a press and the hover before it agree on the
// object. Also the helpers both tools and the move tool share: following the
// link of a text, a zone or a note, and the status texts of a refused press.

#include "core/foundation/records.h"
#include "gui/docwindow/recherche.h"

#include <QString>

class TObjet;

enum TGenreObjet : std::uint8_t {
    goRien, goZoneTexte, goTexte, goDessinDaT, goDessinDsT, goCourbe, goLabel, goJonction, goEntreeBus, goBus,
    goFil, goSymbole, goImage, goNote, goTexteCartouche, goDessinCartouche, goImageCartouche
};

struct TObjetTrouve {
    TGenreObjet Genre = goRien;
    TObjet* Objet = nullptr;
    // The part hit, for the kinds whose search tells it.
    TPositionSD Position = pNul;
    // For a symbol: the pin or the field clicked (-1 when none).
    TSymboleTrouve Symbole;
    explicit operator bool() const { return Genre != goRien; }
};

// The first object at the model point P (snapped to 0.5 mm) and the screen
// point Ps. AvecConnexions: junctions, buses and wires are looked for too
// (the delete tool), between bus entries and symbols.
TObjetTrouve ChercherObjetSouris(const TRecherche& R, TPoint P, TPoint Ps, bool AvecConnexions);

// The status-bar error of a press on empty ground.
QString TextePasObjet();
// The extra hint of the objects that hold a link.
QString TexteAideLien();
// The hover cursors the modify and delete tools share: a drawing without text
// (of the sheet or of the title block), a curve by the part under the mouse.
const char* CurseurDessinSansTexte(const TObjetTrouve& O);
const char* CurseurCourbe(const TObjetTrouve& O);

// Ctrl+click on a text, a zone or a note: its link is opened through the
// documents' safe opener, or the warning "Aucun lien internet dans ce texte."
// is shown. Only objects of these three kinds (and title-block texts) have a
// link; any other object does nothing.
void SuivreLienObjet(const TObjetTrouve& O);
