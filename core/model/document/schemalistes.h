#pragma once
// The fourteen lists of a document, described once: the member, its file
// section, what it holds and the sheet work it takes. The document's reading,
// writing, copying, emptying and per-sheet extracts run over this table, in
// its order, which is the order of the file; a new list is added here only.

#include "core/model/files/lignesfichier.h"

#include <array>
#include <cstdint>

class TSchema;
struct TListesSchema;
struct TSetFolio;

// What a list holds, which decides the sheet operations that apply to it.
enum class TGenreListe : std::uint8_t {
    // The sheets themselves, written as blocks.
    Feuilles,
    // Objects drawn on a sheet: scaled and turned, copied with their sheet,
    // and what makes a sheet not empty.
    Objets,
    // Images: as objects, but never scaled with the sheet.
    Images,
    // Simulator commands: on a sheet, neither drawn nor copied with it.
    Commandes,
};

struct TListeSchema {
    TGenreListe Genre;
    // Read by the net search (GarderNetSelonFeuille).
    bool Reseau;
    // The section of one line per object; absent for the sheets and the
    // symbols, which the file holds as blocks.
    TSectionObjets Section;
    // The step shown while the section is read, when not its name, and
    // whether each object is a step of its own.
    const char* Etape;
    bool PasAPas;

    // The list in a document or in a record of views.
    TListObjetV& (*Liste)(TListesSchema& L);
    const TListObjetV& (*ListeC)(const TListesSchema& L);

    // Whether an object is of the list's kind (or a kind derived from it):
    // the list of its kind is the one that holds it.
    bool (*DuGenre)(const TObjet& AObjet);

    // The sheet of an object of the list and its change; absent for the sheets.
    int (*FolioDe)(const TObjet& AObjet);
    void (*SetFolioDe)(TObjet& AObjet, int AFolio);
    // The list's own sheet operations (a symbol list moves the free texts,
    // the image list keeps the sheet in a field); absent for the sheets.
    void (*Garder)(const TSchema& ASch, TListObjet& LResult, const TSetFolio& ASetFolio);
    int (*EffacerFolio)(TSchema& ASch, int AFolio);
    void (*ChangerDeFolio)(TSchema& ASch, int AOldFolio, int ANewFolio);
    int (*NombreObjet)(const TSchema& ASch, int AFolio);

    // Drawn on a sheet: turned with the document, copied with its sheet and
    // counted when a sheet is tested empty.
    bool SuitSaFeuille() const { return Genre == TGenreListe::Objets || Genre == TGenreListe::Images; }
    // On a sheet: erased, moved and extracted with it, renumbered on reading.
    bool SurFeuille() const { return Genre != TGenreListe::Feuilles; }
};

const std::array<TListeSchema, 14>& ListesSchema();
