/*
 * Implements the bulk operations of the text list: sorting by a numeric code, font checks and
 * changes, selection and editing by attribute, and counts by sheet, nature, field index or ID.
 * Each method reads entries through Texte, while the sort comparators cast them with T. Walks that
 * free entries go from the last index down, so each deletion shifts only entries already visited.
 * The other walks go forward and change the texts in place or count them.
 */
#include "core/model/objects/listtexte.h"

#include "core/foundation/numbers.h"
#include "core/foundation/texts.h"
#include "core/model/objects/policeabsente.h"
#include "core/platform/fonts.h"

namespace {

// An unchecked static_cast, so every entry being sorted must be a TTexte.
const TTexte* T(const TObjet* o)
{
    return static_cast<const TTexte*>(o);
}

} // namespace

void TListTexte::TrierSelonOrdre(int ACode, TTriAlpha)
{
    // The TTriAlpha argument is not used. Codes 1 and 10 both sort by Y, code 9 sorts by X, and a
    // code outside 1 to 10 leaves the order unchanged.
    switch (ACode) {
    case 1:
    case 10:
        Sort([](const TObjet* a, const TObjet* b) { return ComparerValeurs(T(a)->Pos.Y, T(b)->Pos.Y); });
        break;
    case 2:
        Sort([](const TObjet* a, const TObjet* b) { return ComparerTexte(T(a)->Text[0], T(b)->Text[0]); });
        break;
    case 3:
        Sort([](const TObjet* a, const TObjet* b) { return ComparerTexte(T(a)->Text[1], T(b)->Text[1]); });
        break;
    case 4:
        Sort([](const TObjet* a, const TObjet* b) { return ComparerRepere(T(a)->Text[0], T(b)->Text[0]); });
        break;
    case 5:
        Sort([](const TObjet* a, const TObjet* b) { return ComparerValeurs(T(a)->Folio(), T(b)->Folio()); });
        break;
    case 6:
        Sort([](const TObjet* a, const TObjet* b) { return ComparerTexte(T(a)->Police.Nom, T(b)->Police.Nom); });
        break;
    case 7:
        Sort([](const TObjet* a, const TObjet* b) {
            // Ord turns each attribute value into an integer, so that ComparerValeurs can compare
            // them.
            return ComparerValeurs(Ord(T(a)->Attribut.Valeur), Ord(T(b)->Attribut.Valeur));
        });
        break;
    case 8:
        Sort([](const TObjet* a, const TObjet* b) { return ComparerTexte(T(a)->Attribut.ID, T(b)->Attribut.ID); });
        break;
    case 9:
        Sort([](const TObjet* a, const TObjet* b) { return ComparerValeurs(T(a)->Pos.X, T(b)->Pos.X); });
        break;
    default:
        break;
    }
}

void TListTexte::ConvertirTexteEnCartouche(int AFolio)
{
    for (int i = 0; i < Count(); ++i) {
        TTexte* t = Texte(i);
        // Only the texts on the sheet whose NatureObjet is noNone are converted. Texts of any
        // other nature stay as they are.
        if (t->Folio() == AFolio && t->NatureObjet == noNone)
            t->ConvertirEnCartouche();
    }
}

void TListTexte::AddPolice(QStringList& AListePolice, const TSetFolio& ASetFolio) const
{
    for (int i = 0; i < Count(); ++i) {
        // Only the texts on a sheet of the set add their font to AListePolice.
        if (IsFolioValideDansSet(Texte(i)->Folio(), ASetFolio))
            Texte(i)->AddPolice(AListePolice);
    }
}

void TListTexte::RemplacerPoliceAbs(const QString& ANewPolice)
{
    for (int i = 0; i < Count(); ++i)
        Texte(i)->RemplacerPoliceAbs(ANewPolice);
}

void TListTexte::VerifierTaillePolice()
{
    for (int i = 0; i < Count(); ++i) {
        // A height of 0 becomes the height of PoliceDefaut, and any other height stays.
        if (Texte(i)->Police.Haut == 0)
            Texte(i)->Police.Haut = PoliceDefaut.Haut;
    }
}

void TListTexte::VerifierPoliceAbs() const
{
    for (int i = 0; i < Count(); ++i) {
        TTexte* t = Texte(i);
        // Each text whose font family is not installed is recorded in ListePoliceAbsente with its
        // first text, its sheet and its position. The method can be const because only that
        // outside list changes.
        if (!FontFamilyInstalled(t->Police.Nom))
            ListePoliceAbsente.AddPoliceAbsente(t, QStringLiteral("Texte"), t->Text[0], t->Police.Nom, t->Folio(),
                                                t->Pos);
    }
}

void TListTexte::SelectionnerAttribut(int ASelection, TAttributTexte AAttribut, const QString& AID,
                                      TListTexte& LCible) const
{
    for (int i = 0; i < Count(); ++i) {
        TTexte* t = Texte(i);
        // LCible is not cleared first, and it receives the matching texts shared, so it owns none
        // of them.
        if (t->SelectionneParAttribut(ASelection, AAttribut, AID))
            LCible.Add(t);
    }
}

void TListTexte::ModifierAttribut(int ASelection, TAttributTexte ANewAttribut, const QString& ANewID)
{
    for (int i = 0; i < Count(); ++i)
        Texte(i)->ModifierAttributSelon(ASelection, ANewAttribut, ANewID);
}

void TListTexte::ModifierPolice(const TPolice& ANewPolice, int ANewAlign)
{
    for (int i = 0; i < Count(); ++i)
        Texte(i)->ModifierPolice(ANewPolice, ANewAlign);
}

void TListTexte::ModifierPolice_Nom_Align(const TPolice& ANewPolice, int ANewAlign)
{
    for (int i = 0; i < Count(); ++i)
        Texte(i)->ModifierPolice_Nom_Align(ANewPolice, ANewAlign);
}

void TListTexte::ModifierPolice_Autre(const TPolice& ANewPolice)
{
    for (int i = 0; i < Count(); ++i)
        Texte(i)->ModifierPolice_Autre(ANewPolice);
}

void TListTexte::ModifierInvisible(bool AInvisible)
{
    for (int i = 0; i < Count(); ++i)
        Texte(i)->ModifierInvisible(AInvisible);
}

void TListTexte::ModifierCouleur(TColor ANewColor)
{
    // Only the colour of each text's font changes.
    for (int i = 0; i < Count(); ++i)
        Texte(i)->Police.Color = ANewColor;
}

void TListTexte::CopierT0DansT1()
{
    for (int i = 0; i < Count(); ++i)
        Texte(i)->CopierT0DansT1();
}

void TListTexte::ViderT1()
{
    for (int i = 0; i < Count(); ++i)
        Texte(i)->ViderT1();
}

void TListTexte::SupprimerObjet(const TSetFolio& ASetFolio, TNatureObjet ANatureObjet)
{
    // The walk goes backward because FreeDelete shifts the later entries, which have already been
    // tested.
    for (int i = Count() - 1; i >= 0; --i) {
        const TTexte* t = Texte(i);
        if (t->NatureObjet == ANatureObjet && IsFolioValideDansSet(t->Folio(), ASetFolio))
            FreeDelete(i);
    }
}

void TListTexte::FreeDelete(TNatureObjet ANatureObjet)
{
    for (int i = Count() - 1; i >= 0; --i) {
        // The TListObjet:: qualifier is needed because this FreeDelete overload hides the base
        // ones. Texts of that nature are freed on every sheet.
        if (Texte(i)->NatureObjet == ANatureObjet)
            TListObjet::FreeDelete(i);
    }
}

int TListTexte::NbObjet(int AFolio, TNatureObjet ANatureObjet) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        // A text counts only when both its sheet and its nature match.
        if (Texte(i)->Folio() == AFolio && Texte(i)->NatureObjet == ANatureObjet)
            ++n;
    }
    return n;
}

int TListTexte::NbChampDateActualisable() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        const int c = Texte(i)->IndexChamp;
        // Both bounds are inclusive, so IndexChamp values 18, 19 and 20 count.
        if (c >= 18 && c <= 20)
            ++n;
    }
    return n;
}

int TListTexte::NbChampDateDeCreation() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        const int c = Texte(i)->IndexChamp;
        // Both bounds are inclusive, so IndexChamp values 14, 15 and 16 count.
        if (c >= 14 && c <= 16)
            ++n;
    }
    return n;
}

int TListTexte::NbID(const TSetFolio& ASetFolio, const QString& AID) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        // A text counts only when it lies on a sheet of the set and HasID accepts AID.
        if (IsFolioValideDansSet(Texte(i)->Folio(), ASetFolio) && Texte(i)->HasID(AID))
            ++n;
    }
    return n;
}

TTexte* TListTexte::NumeroPresent(int ANumero) const
{
    for (int i = 0; i < Count(); ++i) {
        int v = 0;
        const QString& t = Texte(i)->Text[0];
        // The && order compares v only after EstEntier and LireEntier have both succeeded. The
        // first text whose Text[0] reads as ANumero is returned, or nullptr when there is none.
        if (EstEntier(t) && LireEntier(t, v) && v == ANumero)
            return Texte(i);
    }
    return nullptr;
}
