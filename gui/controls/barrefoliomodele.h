#pragma once
// TModeleBarreFolio: what the sheet bar shows and does, without a window. The
// bar draws one small page per position after two buttons ("+" all sheets,
// "-" none); a bar too narrow for every sheet shows the first sheets, an
// ellipsis for the hidden ones and, when there is room, the last three. The
// mouse toggles sheets, ranges and the hidden block in the set. TBarreFolio
// paints this model and feeds it the mouse.

#include "core/model/document/setfolio.h"

#include <cstdint>

enum TModeBarreFolio : std::uint8_t { mbfTousVisible, mbfPartiel1p, mbfPartiel3p };

// What the mouse is over.
enum TPositionCurseur : std::uint8_t {
    pcSurBoutonP, pcSurBoutonM, pcSurFolioValide, pcSurPointSuspension, pcSurFolioNonValide, pcHorsControle
};

struct TIntervallePosition {
    int Min = 0;
    int Max = -1;
    bool Contient(int p) const { return p >= Min && p <= Max; }
};

struct TSelectIntervalle {
    // The last position toggled by the mouse; -1 none.
    int LastIndexPosition = -1;
};

class TModeleBarreFolio {
public:
    // The buttons' zone and the step from one page to the next, pixels.
    static constexpr int LargeurBoutons = 25;
    static constexpr int Pas = 25;
    static constexpr int LargeurPage = 21;
    static constexpr int HauteurPagePortrait = 30;
    static constexpr int HauteurPagePaysage = 16;

    TModeleBarreFolio() { Disposer(); }

    int Largeur() const { return FLargeur; }
    void SetLargeur(int ALargeur);
    int NbFolio() const { return FNbFolio; }
    void SetNbFolio(int ANbFolio);
    TModeBarreFolio ModeBarreFolio() const { return FMode; }
    // The number of positions the width holds (buttons included).
    int Capacite() const { return FLargeur / Pas; }
    bool Paysage = false;
    int TopFolio = 4;
    int HauteurPage() const { return Paysage ? HauteurPagePaysage : HauteurPagePortrait; }

    TIntervallePosition FDebut;
    TIntervallePosition FFin;
    TSetFolio SetFolio;
    TSelectIntervalle SelectIntervalle;
    // The anchor of ranges: the position of the last left press.
    int OldIndexPosition = -1;
    // The sheet last under the mouse.
    int OldIndexFolio = -1;
    TPositionCurseur FPositionCurseur = pcHorsControle;
    // The host's visible sheet, underlined; -1 none.
    int FolioVisible = -1;

    // The left edge of position p.
    static int XPosition(int p) { return Pas * (p + 1); }
    // The position under X (may be -1 or past the last one).
    static int IndexPositionCurseur(int AX);
    // The sheet a position shows, or -1; records in FPositionCurseur what is
    // there (a page, the ellipsis, nothing).
    int IndexPosToIndexFolio(int AIndexPosition);
    int IndexPosToIndexFolio_1p(int AIndexPosition);
    int IndexPosToIndexFolio_3p(int AIndexPosition);
    // The same without recording.
    int FolioDePosition(int AIndexPosition) const;
    // A position drawn as a page, one holding a dot of the ellipsis.
    bool EstPage(int AIndexPosition) const;
    bool EstPoint(int AIndexPosition) const;
    // The hidden sheets of a partial layout; an empty range in the full one.
    TIntervallePosition FoliosCaches() const;
    // The dots show the hidden block selected when its first sheet is in the set.
    bool PointsSelectionnes() const;

    bool SetFolioIsVide() const { return IsSetFolioVide(SetFolio); }
    void SetFolio_Tous();
    void SetFolio_Aucun() { ViderSetFolio(SetFolio); }

    // The mouse, in pixels; true when the set changed. A left press records
    // the anchor; FPositionCurseur then tells what it hit.
    bool PresserGauche(int AX, int AY);
    bool PresserDroit(int AX);
    // A move with the left button down toggles each page the mouse enters once.
    bool DeplacerAvecGauche(int AX);
    // A move: true when the sheet under the mouse changed (the hint restarts).
    bool SuivreSouris(int AX);

private:
    void Disposer();
    bool Basculer(int AFolio);

    int FLargeur = 200;
    int FNbFolio = 10;
    TModeBarreFolio FMode = mbfTousVisible;
};
