#pragma once
// A block: the objects of one sheet taken by a rectangle, which the document
// window copies, cuts, moves, turns, deletes, writes to a block file (".qvb")
// and inserts again, and which the clipboard of blocks holds.
//
// A block is in one of two states. Made by Creer, its lists refer to objects
// that stay in the document. Once duplicated (Dupliquer, DupliquerDans), read
// (Lire, LireFichier) or taken out of the document (Supprimer), it owns them.
// The TDeleteF and TDeleteE records that carry wires and bus entries always
// belong to the block. Clear and the destructor free what the block owns and
// leave the document's objects alone; FreeObjetPointe frees the objects
// whatever the state, for a caller that knows the block holds the only copy.
// The lists are described once, in the table of blocklistes.h, which drives
// the file, the copies and the sheet work.

#include "core/model/connectivity/connexions.h"
#include "core/model/files/optionsfichier.h"
#include "core/model/files/remarqueslecture.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/listtexte.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/zonenote.h"
#include "core/model/objects/zonetexte.h"

#include <QString>
#include <QStringList>

class SortieLignes;
class TSchema;

// Called after a block has added objects to a document or taken them out, so
// that the symbol palette shows the document's symbols again. The main window
// installs it; none by default.
using TRafraichirPalette = void (*)(TSchema& ASch);
extern TRafraichirPalette RafraichirPaletteBloc;

class TBlock : public TObjet {
public:
    TListSym ListS;
    // Wires and buses, each carried by a TDeleteF with its stretch mode.
    TListObjetV ListDF;
    TListJon ListJ;
    TListObjetAF ListLa;
    // Bus entries, each carried by a TDeleteE with its stretch mode.
    TListObjetV ListDE;
    TListTexte ListT;
    TListObjetAF ListDst;
    TListObjetAF ListDat;
    TListObjetAF ListDcb;
    TListLogoQV ListLo;
    TListZoneTexte ListZt;
    TListZoneNote ListZn;
    // The title-block objects of the sheet inside the rectangle.
    TListLogoQV LCartLog;
    TListTexte LCartTex;
    TListObjetAF LCartDst;
    // The reference point: the rectangle's centre on the 400 grid.
    TPoint PMilieu;
    // PMilieu when the block was made.
    TPoint Initial;
    // The block holds at least one object.
    bool Valide = false;
    // What the last reading repaired or left out, one line each; LireFichier
    // shows them in a warning.
    TRemarquesLecture RemarquesLecture;

    TBlock() = default;
    ~TBlock() override;
    TBlock(const TBlock&) = delete;
    TBlock& operator=(const TBlock&) = delete;

    // Whether the block owns its objects (see the top of this file).
    bool Proprietaire() const { return FProprietaire; }
    TDeleteF* DeleteF(int AIndex) const { return ListDF.Item<TDeleteF>(AIndex); }
    TDeleteE* DeleteE(int AIndex) const { return ListDE.Item<TDeleteE>(AIndex); }

    // Empties the lists, freeing the records and, when the block owns them,
    // its objects.
    void Clear();
    // Frees every object, the records included, and empties the lists.
    void FreeObjetPointe();
    // No object in any of the 15 lists.
    bool IsVide() const;

    // Takes the objects of the document's active sheet in the rectangle A-B.
    // Wires and bus entries come whole when both ends are inside (or on a pin
    // of a symbol taken); with GarderExt, one end inside is enough and they
    // stretch. APas is the grid of PMilieu. The result is Valide.
    bool Creer(TSchema& Sch, TPoint A, TPoint B, bool GarderExt, double APas = 400);
    // Replaces every object by a copy, which the block owns. The copies are
    // made first: when one throws, they are freed and the block is as it was.
    void Dupliquer();
    // Cible, emptied first, receives copies of everything and owns them. When
    // a copy throws halfway, what was copied is freed and Cible is left empty.
    void DupliquerDans(TBlock& Cible) const;
    // Appends copies of the objects to the document's lists (symbols only with
    // AvecSymbole), the title-block copies to the active sheet's title block.
    // The objects keep their sheet index: the caller sets it first.
    void Ajouter(TSchema& Sch, bool AvecSymbole) const;
    // Takes the block's objects out of the document's lists without freeing
    // them: the block owns them from then on.
    void Supprimer(TSchema& Sch);
    // Every object, title-block objects included, goes to the sheet.
    void ChangerDeFolio(int ANewFolio);

    // A whole wire moves; a stretchable one moves its A2 only. A whole bus
    // entry moves; a stretchable one by DeplacerA1.
    void Deplacer(TPoint Dep);
    // A quarter turn clockwise on the screen about Paxe.
    void Tourner(TPoint Paxe);
    void Positionner(TPoint NewPos);
    // Moves the block so that its extent is centred in the rectangle.
    void Centrer(int RXmin, int RYmin, int RXmax, int RYmax);
    // The union of the boxes of every object; the empty box for an empty block.
    void CalculerTaille(TTaille& Taille) const;

    // The block file. EcrireFichier writes atomically; false, with a warning
    // shown, when the file could not be written (the old one is then whole).
    // Texts that would cut a line, and characters the code page cannot hold,
    // are replaced in the file and told. Over a write-protected file, the user
    // is asked first; No gives false without more.
    bool EcrireFichier(const QString& AFileName, const TOptionsEcriture& AOptions = {}) const;
    TRapportEcriture Ecrire(QStringList& SLResult, const TOptionsEcriture& AOptions = {}) const;
    TRapportEcriture Ecrire(SortieLignes& SLResult, const TOptionsEcriture& AOptions = {}) const;
    // LireFichier raises EInOutError when the file cannot be read and
    // EConvertError, naming the file, the section and the line, when it is
    // malformed; the objects read so far stay in the block. Lire empties the
    // block first; the block owns what it read.
    void LireFichier(const QString& AFileName);
    void Lire(const QStringList& SLSource);

private:
    bool FProprietaire = false;

    void LibererEnregistrements();
    void LibererObjets();
    // Lire on lines rid of the empty ones, ANumeros giving their line numbers.
    void LireLignes(const QStringList& SLSource, const QList<int>& ANumeros);
};
