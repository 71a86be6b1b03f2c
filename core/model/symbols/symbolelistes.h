#pragma once
// The thirteen lists of a symbol, described once: the member, whether the
// symbol draws it, and its section of the symbol body with how an object is
// read and written. The symbol's emptying, copying, geometry and body file run
// over this table, in its order, which is the order of the body. A former
// section that is still read into a list has an entry of its own, marked
// Ancienne: it is read, never written, and the list's other entry does the rest.

#include "core/foundation/lineencoding.h"
#include "core/foundation/sortielignes.h"
#include "core/model/objects/listobjet.h"

#include <QString>
#include <array>

class TSymbole;

struct TListeSymbole {
    // Absent for the outline, which the symbol holds apart (Contours()).
    TListObjet& (*Liste)(TSymbole& S);
    const TListObjet& (*ListeC)(const TSymbole& S);
    // The list as drawn on the sheet (moved, turned, mirrored and scaled with
    // the symbol); absent for the lists the symbol does not draw.
    TListObjetV* (*Dessin)(TSymbole& S);
    // A former section, read only.
    bool Ancienne;
    // The list lies in the symbol's rarely used record (TSymbole::Rares()):
    // Liste makes the record, ListeC reads an empty list without it and
    // Dessin is then null.
    bool DansRares;

    // The section of the body.
    const QString* Section;
    // The object of a line; nullptr when the line holds none (a former
    // product line without class or code).
    TObjet* (*Lire)(const LigneLue& ALigne);
    void (*Ecrire)(const TObjet& AObjet, SortieLignes& ASortie);
    // The first line of a section that opens with a line of the symbol's own
    // (the simulator template, the cross-reference settings), and whether the
    // section is written when the list is empty; absent for the other sections.
    void (*LireEnTete)(TSymbole& S, const LigneLue& ALigne);
    void (*EcrireEnTete)(const TSymbole& S, SortieLignes& ASortie);
    bool (*EcrireSansObjet)(const TSymbole& S);
};

const std::array<TListeSymbole, 14>& ListesSymbole();
