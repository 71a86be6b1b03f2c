/*
 * Translates keys into TActionTouche values. ActionToucheBas handles non-character keys and
 * answers atAucune for every other key. ActionCaractere handles typed characters and answers
 * atInconnue for any it does not know.
 */
#include "gui/docwindow/touches.h"

#include <Qt>

TActionTouche ActionToucheBas(int AKey)
{
    switch (AKey) {
    case Qt::Key_Escape:
        return atEchap;
    case Qt::Key_PageUp:
        return atFolioPrecedent;
    case Qt::Key_PageDown:
        return atFolioSuivant;
    case Qt::Key_Left:
        return atGauche;
    case Qt::Key_Right:
        return atDroite;
    case Qt::Key_Up:
        return atHaut;
    case Qt::Key_Down:
        return atBas;
    default:
        return atAucune;
    }
}

TActionTouche ActionCaractere(QChar AChar, int& AFolio)
{
    if (AChar >= QLatin1Char('1') && AChar <= QLatin1Char('9')) {
        // The digits '1' to '9' select sheets 0 to 8: for example, '3' gives 2. AFolio is written
        // only in this case.
        AFolio = AChar.unicode() - '1';
        return atFolio;
    }
    // This first switch is case-sensitive, so 'h' and 'H', and 'm' and 'M', lead to different
    // actions.
    switch (AChar.unicode()) {
    case ' ':
        return atRepeindre;
    case '*':
        return atVueEntier;
    case '/':
        return atVueFeu;
    case '+':
        return atZoomPlus;
    case '-':
        return atZoomMoins;
    case ',':
    case '?':
        return atChercherSymbole;
    case 'h':
        return atCroix;
    case 'H':
        return atEffacerCroix;
    case 'M':
        return atMiroirVerti;
    case 'm':
        return atMiroirHori;
    default:
        break;
    }
    // The remaining letters act the same in either case.
    switch (AChar.toUpper().unicode()) {
    case 'B':
        return atEffacerSurbrillance;
    case 'C':
        return atEffacerVRE;
    case 'D':
        return atCouleurSymboles;
    case 'E':
        return atCentrer;
    case 'J':
        return atJonction;
    case 'L':
        return atCartouche;
    case 'N':
        return atNouveauSymbole;
    case 'O':
        return atOrigine;
    case 'P':
        return atJournal;
    case 'R':
        return atRepeterEntreeBus;
    case 'T':
        return atInfo;
    case 'W':
        return atCopierTout;
    case 'X':
        return atSurbrillanceNet;
    default:
        return atInconnue;
    }
}
