#pragma once
// The fifteen lists of a block, described once: the member, its file section,
// the document's list or the title-block list it is taken from and given back
// to, and what each kind needs (its sheet, its box, its test in the
// rectangle). The block's file, copies, emptying and sheet work run over this
// table, in its order, which is the order of the block file.

#include "core/model/files/lignesfichier.h"

#include <array>

class TBlock;
class TFolio;
class TSchema;
struct TTaille;

struct TListeBloc {
    // A list of records (TDeleteF, TDeleteE) carrying the wires and bus
    // entries with their stretch mode: what is done to their objects goes
    // through the records, so the operations handle these two lists apart;
    // the table serves them for the file and the emptiness test only.
    bool Enregistrements;
    // The section of one line per object; absent for the symbols, which the
    // file holds as blocks, and for the title-block lists, not in the file.
    TSectionObjets Section;
    TListObjetV& (*Liste)(TBlock& B);
    const TListObjetV& (*ListeC)(const TBlock& B);
    // The document's list the objects come from (symbols to images); absent
    // for the records and the title-block lists.
    TListObjet& (*Document)(TSchema& ASch);
    // The sheet's title-block list; absent for the others.
    TListObjet& (*Cartouche)(TFolio& AFolio);
    // Whether the rectangle C1-C2 takes an object; those of the document must
    // also lie on sheet AFolio. Absent for the records.
    bool (*Prendre)(const TObjet& AObjet, int AFolio, TPoint C1, TPoint C2);
    // Every object of the block's list goes to the sheet; absent for the records.
    void (*ChangerTousDeFolio)(TBlock& B, int ANewFolio);
    // The box of an object, as its kind gives it; absent for the records.
    void (*Taille)(const TObjet& AObjet, TTaille& ATaille);
};

const std::array<TListeBloc, 15>& ListesBloc();
