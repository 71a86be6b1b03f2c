/*
 * Lays out the sheet bar's positions for a given width and sheet count, maps positions to sheets
 * and turns mouse input into changes of the set. Disposer picks one of three layouts whenever the
 * width or count changes, and the queries read FMode, FDebut and FFin from it. The mouse handlers
 * keep state between calls: PresserGauche records the anchor that PresserDroit extends ranges
 * from, and the last toggled position that DeplacerAvecGauche uses to toggle a page once per
 * entry.
 */
#include "gui/controls/barrefoliomodele.h"

#include <algorithm>
#include <cmath>

void TModeleBarreFolio::SetLargeur(int ALargeur)
{
    // A negative width counts as 0, which gives a capacity of 0.
    FLargeur = std::max(0, ALargeur);
    Disposer();
}

void TModeleBarreFolio::SetNbFolio(int ANbFolio)
{
    FNbFolio = std::clamp(ANbFolio, 0, FolioMaxParcours + 1);
    Disposer();
}

void TModeleBarreFolio::Disposer()
{
    // The capacity counts the buttons' slot, so positions 0..c-2 can hold pages: 200 pixels give c
    // = 8, and up to seven sheets all fit.
    const int c = Capacite();
    if (FNbFolio < c) {
        FMode = mbfTousVisible;
        FDebut = {0, FNbFolio - 1};
        FFin = {0, -1};
    } else if (c >= 8) {
        FMode = mbfPartiel3p;
        FDebut = {0, c - 8};
        FFin = {c - 4, c - 2};
    } else {
        // Too narrow for the last three sheets: pages 0..c-3 and one dot at c-2. For example, c =
        // 5 shows sheets 0..2 and a dot at position 3.
        FMode = mbfPartiel1p;
        FDebut = {0, c - 3};
        FFin = {c - 2, c - 2};
    }
}

int TModeleBarreFolio::IndexPositionCurseur(int AX)
{
    // The 12-pixel offset with rounding maps each step [25(p+1), 25(p+2)) to p: x 50..74 gives 1,
    // and x 0..24 gives -1. An integer x never lands on a .5 tie.
    return static_cast<int>(std::nearbyint((AX - 12) / static_cast<double>(Pas))) - 1;
}

bool TModeleBarreFolio::EstPoint(int p) const
{
    const int c = Capacite();
    switch (FMode) {
    case mbfPartiel3p:
        return p >= c - 7 && p <= c - 5;
    case mbfPartiel1p:
        return p >= 0 && p == c - 2;
    default:
        return false;
    }
}

bool TModeleBarreFolio::EstPage(int p) const
{
    if (p < 0)
        return false;
    switch (FMode) {
    case mbfTousVisible:
        return p < FNbFolio;
    case mbfPartiel3p:
        return FDebut.Contient(p) || FFin.Contient(p);
    default:
        return FDebut.Contient(p);
    }
}

int TModeleBarreFolio::FolioDePosition(int p) const
{
    if (!EstPage(p))
        return -1;
    if (FMode == mbfPartiel3p && FFin.Contient(p))
        return FNbFolio - (Capacite() - 1 - p);
    return p;
}

int TModeleBarreFolio::IndexPosToIndexFolio_1p(int AIndexPosition)
{
    if (FDebut.Contient(AIndexPosition)) {
        FPositionCurseur = pcSurFolioValide;
        return AIndexPosition;
    }
    // In the one-dot layout, only the first block holds pages.
    FPositionCurseur = EstPoint(AIndexPosition) ? pcSurPointSuspension : pcSurFolioNonValide;
    return -1;
}

int TModeleBarreFolio::IndexPosToIndexFolio_3p(int AIndexPosition)
{
    if (EstPage(AIndexPosition)) {
        FPositionCurseur = pcSurFolioValide;
        return FolioDePosition(AIndexPosition);
    }
    FPositionCurseur = EstPoint(AIndexPosition) ? pcSurPointSuspension : pcSurFolioNonValide;
    return -1;
}

int TModeleBarreFolio::IndexPosToIndexFolio(int AIndexPosition)
{
    switch (FMode) {
    case mbfPartiel1p:
        return IndexPosToIndexFolio_1p(AIndexPosition);
    case mbfPartiel3p:
        return IndexPosToIndexFolio_3p(AIndexPosition);
    default:
        if (EstPage(AIndexPosition)) {
            FPositionCurseur = pcSurFolioValide;
            return AIndexPosition;
        }
        FPositionCurseur = pcSurFolioNonValide;
        return -1;
    }
}

TIntervallePosition TModeleBarreFolio::FoliosCaches() const
{
    switch (FMode) {
    case mbfPartiel3p:
        // The hidden sheets lie between the first block and the last three: with c = 10 and 20
        // sheets, they are 3..16.
        return {FDebut.Max + 1, FNbFolio - 4};
    case mbfPartiel1p:
        // max keeps the start at 0 when the width is so small that FDebut.Max is negative.
        return {std::max(0, FDebut.Max + 1), FNbFolio - 1};
    default:
        return {0, -1};
    }
}

bool TModeleBarreFolio::PointsSelectionnes() const
{
    const TIntervallePosition caches = FoliosCaches();
    return caches.Max >= caches.Min && IsFolioValideDansSet(caches.Min, SetFolio);
}

void TModeleBarreFolio::SetFolio_Tous()
{
    RemplirSetFolio(FNbFolio, SetFolio);
}

bool TModeleBarreFolio::Basculer(int AFolio)
{
    // Sheets outside 0..FolioMaxSet are left alone and report no toggle.
    if (AFolio < 0 || AFolio > FolioMaxSet)
        return false;
    if (IsFolioDansSet(AFolio, SetFolio))
        EnleverFolioDuSet(AFolio, SetFolio);
    else
        AjouterFolioAuSet(AFolio, SetFolio);
    return true;
}

bool TModeleBarreFolio::PresserGauche(int AX, int AY)
{
    if (AX < LargeurBoutons) {
        // The upper half of the buttons' zone selects every sheet and the lower half none; both
        // report a change even when the set was already that way.
        if (AY < TopFolio + HauteurPage() / 2) {
            SetFolio_Tous();
            FPositionCurseur = pcSurBoutonP;
        } else {
            SetFolio_Aucun();
            FPositionCurseur = pcSurBoutonM;
        }
        return true;
    }
    const int p = IndexPositionCurseur(AX);
    // Recorded even for a press past the sheets; PresserDroit then finds no sheet there to anchor
    // on.
    OldIndexPosition = p;
    if (p >= FNbFolio) {
        FPositionCurseur = pcSurFolioNonValide;
        return false;
    }
    const int folio = IndexPosToIndexFolio(p);
    if (FMode != mbfTousVisible && FPositionCurseur == pcSurPointSuspension) {
        const TIntervallePosition caches = FoliosCaches();
        // The hidden block toggles as one: all of it is removed if its first sheet is in the set,
        // otherwise all of it is added.
        const bool retirer = IsFolioValideDansSet(caches.Min, SetFolio);
        for (int f = caches.Min; f <= caches.Max; ++f) {
            if (retirer)
                EnleverFolioDuSet(f, SetFolio);
            else
                AjouterFolioAuSet(f, SetFolio);
        }
        return true;
    }
    if (folio < 0)
        return false;
    Basculer(folio);
    // Marks the pressed page so that the drag which follows does not toggle it back.
    SelectIntervalle.LastIndexPosition = p;
    return true;
}

bool TModeleBarreFolio::PresserDroit(int AX)
{
    if (AX < LargeurBoutons)
        return false;
    const int p = IndexPositionCurseur(AX);
    // A right press on the anchor itself makes no range and is ignored.
    if (p < 0 || p >= FNbFolio || p == OldIndexPosition)
        return false;
    const int folio = IndexPosToIndexFolio(p);
    if (FPositionCurseur == pcSurPointSuspension || folio < 0)
        return false;
    // In a partial layout only the first block starts a range.
    if (FMode != mbfTousVisible && !FDebut.Contient(p))
        return false;
    const int ancre = FolioDePosition(OldIndexPosition);
    if (ancre < 0)
        return false;
    // The range runs over sheet indexes, so that an anchor in the last block
    // takes in the hidden sheets between, as the user sees the range.
    const bool ajouter = IsFolioDansSet(ancre, SetFolio);
    // The anchor's state after its left press decides the range. For example, with c = 10 and 20
    // sheets, an anchor at position 7 (sheet 18, now selected) and a right press on position 1 add
    // sheets 1..18.
    for (int f = std::min(ancre, folio); f <= std::max(ancre, folio); ++f) {
        if (ajouter)
            AjouterFolioAuSet(f, SetFolio);
        else
            EnleverFolioDuSet(f, SetFolio);
    }
    return true;
}

bool TModeleBarreFolio::DeplacerAvecGauche(int AX)
{
    const int p = AX < LargeurBoutons ? -1 : IndexPositionCurseur(AX);
    const int folio = p < 0 || p >= FNbFolio ? -1 : IndexPosToIndexFolio(p);
    if (folio < 0) {
        // Leaving the pages clears the last position, so coming back onto the same page toggles it
        // again.
        SelectIntervalle.LastIndexPosition = -1;
        return false;
    }
    // Staying on the last toggled page does nothing; moving to another page and back toggles both
    // again.
    if (p == SelectIntervalle.LastIndexPosition || !EstPage(p))
        return false;
    Basculer(folio);
    SelectIntervalle.LastIndexPosition = p;
    return true;
}

bool TModeleBarreFolio::SuivreSouris(int AX)
{
    const int p = AX < LargeurBoutons ? -1 : IndexPositionCurseur(AX);
    const int folio = FolioDePosition(p);
    // The comparison is by sheet, so moving within one page, or across dots and empty places that
    // all give -1, is no change.
    if (folio == OldIndexFolio)
        return false;
    OldIndexFolio = folio;
    return true;
}
