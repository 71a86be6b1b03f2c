#pragma once
// The tool modes of the document window, the draw modes of its screen
// renderers, the state the main window shows for it, and the table that ties
// the main window's tool buttons to the modes with their mouse help and cursor.

#include <QString>

#include <cstdint>

enum TMode : std::uint8_t {
    mNul, mFilNew, mJonctionNew, mLabelNew, mBusNew, mSymboleNew, mEntreBusNew, mTexteNew, mDeplacer, mModifier,
    mSupprimer, mZoomZone, mMain, mZoneTexteNew, mZoneNoteNew, mNewDst_rect, mNewDst_recA, mNewDst_lign,
    mNewDst_cerc, mNewDCourbe, mNewDat_fct, mNewDat_V, mNewDat_I, mLogoNew, mChangerOrigine, mBlockCopier,
    mBlockDeplacer, mBlockSupprimer, mBlockEcrire, mBlockOuvrir, mMenuCopierBloc, mMenuCollerBloc,
    mMenuCouperBloc, mRenseigner, mCopierMiseEnForme, mScinderConducteur
};
inline constexpr int NombreModes = 36;

// How a screen renderer draws: feedback with the inverting pen, erasing in the
// background colour, the object's own colours, the highlight colour. 3 has no
// meaning.
enum TModeTrace : std::uint8_t { mtrInverse = 0, mtrEffacer = 1, mtrNormal = 2, mtrSurbrillance = 4 };

// What the main window shows of a document window.
struct TMDIState {
    // The tag of the pressed tool button, -1 none.
    int Tag = -1;
    // The snap step's index, 0..3.
    int IndexAccro = 0;
    bool SBUnit = false;
};

enum TTypeDuFichier : std::uint8_t { tfSchema, tfModele };

// The buttons and modifier keys of a mouse event, as the handlers compare them.
enum TShiftBit : std::uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = std::uint8_t;
enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

// One tool of the main window's bars: the button's tag (0 for a mode entered
// after a dialog), its caption, the mode, the mouse help for the left button,
// the right button and Escape (empty parts are left out), and the name of its
// cursor in the main window's cursor table (empty: the arrow).
struct TOutilTable {
    int Tag = 0;
    const char* Legende = "";
    TMode Mode = mNul;
    const char* AideG = "";
    const char* AideD = "";
    const char* AideEsc = "";
    const char* Curseur = "";
};

// The tool of a button tag; nullptr for a tag that selects no tool.
const TOutilTable* OutilSelonTag(int Tag);
// The row of a mode (the first one when several tags share it); nullptr for mNul.
const TOutilTable* OutilSelonMode(TMode M);
// The mode a tag selects; mNul for any other tag.
TMode ModeSelonTag(int Tag);
// The index of a named cursor in the main window's cursor table; -2 (the arrow)
// for an empty or unknown name.
int IndexCurseur(const QString& Nom);

// Modes whose operation in progress must be finished with the mouse: ending
// them from outside while it runs is refused.
bool ModeFinParSouris(TMode M);
