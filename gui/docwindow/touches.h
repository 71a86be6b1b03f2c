#pragma once
// The keys of a document window. Keys are routed in two steps, as the window
// sees them: first the key itself (Escape, the page keys and the arrows), then,
// when that did not handle it, the character typed. Letters are compared in
// capitals except where case matters (h and H, M and m).

#include <QChar>

enum TActionTouche : unsigned char {
    atAucune,
    // Keys.
    atEchap, atFolioPrecedent, atFolioSuivant, atGauche, atDroite, atHaut, atBas,
    // Characters.
    atRepeindre, atVueEntier, atVueFeu, atZoomPlus, atZoomMoins, atChercherSymbole, atFolio,
    atEffacerSurbrillance, atEffacerVRE, atCouleurSymboles, atCentrer, atCroix, atEffacerCroix, atJonction,
    atCartouche, atMiroirHori, atMiroirVerti, atNouveauSymbole, atOrigine, atJournal, atRepeterEntreeBus, atInfo,
    atCopierTout, atSurbrillanceNet,
    // Any other character.
    atInconnue
};

// The action of a key (a Qt::Key value); atAucune when the key is left to the characters.
TActionTouche ActionToucheBas(int AKey);
// The action of a typed character; AFolio receives the sheet index of the keys 1 to 9.
TActionTouche ActionCaractere(QChar AChar, int& AFolio);
