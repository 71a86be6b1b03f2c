#pragma once
// The texts of a document (for all its sheets), of a title block, a symbol, a
// footprint or a block. The owner of the list owns the texts.

#include "core/model/objects/listobjetaf.h"
#include "core/model/objects/texte.h"

class TListTexte : public TListObjetAF {
public:
    TTexte* Texte(int AIndex) const { return Item<TTexte>(AIndex); }

    // Codes: 1 anchor Y, 2 Text[0], 3 Text[1], 4 Text[0] in the natural order of
    // references, 5 sheet, 6 font name, 7 attribute, 8 ID, 9 anchor X, 10 anchor Y.
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha) override;

    // The title-block copy of every ordinary text of the sheet.
    void ConvertirTexteEnCartouche(int AFolio);
    void AddPolice(QStringList& AListePolice, const TSetFolio& ASetFolio) const;
    void RemplacerPoliceAbs(const QString& ANewPolice);
    // Gives every font of height 0 the default height.
    void VerifierTaillePolice();
    void VérifierTaillePolice() { VerifierTaillePolice(); }
    // Reports every text whose font is not installed to the missing-font list.
    void VerifierPoliceAbs() const;
    // Appends (shared) the texts of the attribute value (ASelection 1) or of the
    // ID (ASelection 2).
    void SelectionnerAttribut(int ASelection, TAttributTexte AAttribut, const QString& AID,
                              TListTexte& LCible) const;
    void ModifierAttribut(int ASelection, TAttributTexte ANewAttribut, const QString& ANewID);
    void ModifierPolice(const TPolice& ANewPolice, int ANewAlign);
    void ModifierPolice_Nom_Align(const TPolice& ANewPolice, int ANewAlign);
    void ModifierPolice_Autre(const TPolice& ANewPolice);
    void ModifierInvisible(bool AInvisible);
    void ModifierCouleur(TColor ANewColor);
    void CopierT0DansT1();
    void ViderT1();
    // Frees the texts of the nature on the sheets of the set.
    void SupprimerObjet(const TSetFolio& ASetFolio, TNatureObjet ANatureObjet);
    using TListObjetAF::FreeDelete;
    // Frees every text of the nature.
    void FreeDelete(TNatureObjet ANatureObjet);
    int NbObjet(int AFolio, TNatureObjet ANatureObjet) const;
    // Texts of the revision date fields (18 to 20).
    int NbChampDateActualisable() const;
    // Texts of the creation date fields (14 to 16).
    int NbChampDateDeCreation() const;
    int NbID(const TSetFolio& ASetFolio, const QString& AID) const;
    // The first text that reads as the integer ANumero; nil when none.
    TTexte* NumeroPresent(int ANumero) const;
};
