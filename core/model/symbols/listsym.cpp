// The queries of a symbol list (TListSym, declared in model/symbole.h).

#include "core/model/connectivity/connexions.h"
#include "core/model/symbols/nomsanscasse.h"

#include "core/foundation/geometry.h"
#include "core/foundation/journal.h"
#include "core/foundation/numbers.h"
#include "core/foundation/texts.h"
#include "core/platform/checked.h"

#include <QSet>

namespace {

int Comparer(int a, int b)
{
    // The -1, 0 or 1 result comes from two comparisons, so it cannot overflow the way a - b could
    // for far-apart ints.
    return (a > b) - (a < b);
}

} // namespace

TSymbole* TListSym::GetSymbole(int AIndex) const
{
    return Symbole(AIndex);
}

void TListSym::SetSymbole(int AIndex, TSymbole* S)
{
    SetItem(AIndex, S);
}

bool TListSym::NomExiste(const QString& Name) const
{
    // Exact, case-sensitive match on Nom(); names that differ only in case are not found here.
    for (TObjet* o : *this)
        if (static_cast<const TSymbole*>(o)->Nom() == Name)
            return true;
    return false;
}

void TListSym::CreerListeChamp(int Index, const QString& Champ, TListObjet& LResult) const
{
    // LResult is cleared first, then gets every symbol whose field Index equals Champ exactly;
    // CreerListeNom uses field 1 and CreerListeValeur field 2.
    LResult.Clear();
    for (TObjet* o : *this)
        if (static_cast<const TSymbole*>(o)->Champ[Index].Text == Champ)
            LResult.Add(o);
}

void TListSym::CreerListeNom(const QString& Nom, TListObjet& LResult) const
{
    CreerListeChamp(1, Nom, LResult);
}

void TListSym::CreerListeValeur(const QString& Valeur, TListObjet& LResult) const
{
    CreerListeChamp(2, Valeur, LResult);
}

bool TListSym::HasMasse() const
{
    for (TObjet* o : *this)
        if (static_cast<const TSymbole*>(o)->IsAlimGND())
            return true;
    return false;
}

bool TListSym::HasAlimCMOS() const
{
    for (TObjet* o : *this)
        if (static_cast<const TSymbole*>(o)->IsAlimCMOS())
            return true;
    return false;
}

TSymbole* TListSym::TensionAlimCMOS(double& Tension) const
{
    // Each CMOS supply's field 2 is converted after keeping only its numeric characters. Tension
    // ends up holding the last value that converted. The result is the last supply whose
    // conversion threw, or null when every one converted or there is none.
    TSymbole* resultat = nullptr;
    for (TObjet* o : *this) {
        auto* s = static_cast<TSymbole*>(o);
        if (!s->IsAlimCMOS())
            continue;
        try {
            Tension = TexteEnReel(GarderCaracteresNumeriques(s->Champ[2].Text));
        } catch (const EConvertError&) {
            resultat = s;
        }
    }
    return resultat;
}

bool TListSym::HasSymboleCMOS() const
{
    for (TObjet* o : *this)
        if (static_cast<const TSymbole*>(o)->Technologie() == TTypeBrocheT::cmos)
            return true;
    return false;
}

bool TListSym::HasSymboleAnalogique() const
{
    for (TObjet* o : *this)
        if (static_cast<const TSymbole*>(o)->IsAnalogique())
            return true;
    return false;
}

TSymbole* TListSym::SymboleBroche(const TBroche* B, QString& AInfo) const
{
    for (TObjet* o : *this) {
        auto* s = static_cast<TSymbole*>(o);
        // With B null no symbol matches, and the error text is set.
        if (B && s->BrocheExiste(B)) {
            // For example, pin 3 of R1 with a visible value of 10k gives "Broche 3 de R1 ( 10k )".
            AInfo = QStringLiteral("Broche ") + B->Num() + QStringLiteral(" de ") + s->Nom();
            if (s->Champ[2].Visible)
                AInfo += QStringLiteral(" ( ") + s->Champ[2].Text + QStringLiteral(" )");
            return s;
        }
    }
    AInfo = QStringLiteral("Erreur: Symbole [Non défini]");
    return nullptr;
}

int TListSym::NombreDeBrocheAuPoint(TPoint Pg, int Fe) const
{
    int n = 0;
    for (TObjet* o : *this) {
        const auto* s = static_cast<const TSymbole*>(o);
        if (s->Folio() != Fe)
            continue;
        for (int i = 0; i < s->LBr.Count(); ++i) {
            const TBroche* b = s->LBr.Broche(i);
            // Only pins at that exact point, on sheet Fe, and shown by their symbol are counted.
            if (b->Pos == Pg && s->BrocheVisible(*b))
                n = AddChecked(n, 1);
        }
    }
    return n;
}

int TListSym::NbBrocheRelierAuFil(const TFilBus& AF) const
{
    // The two ends are counted separately, so a pin on a wire whose ends coincide counts twice.
    return AddChecked(NombreDeBrocheAuPoint(AF.A1, AF.Folio()), NombreDeBrocheAuPoint(AF.A2, AF.Folio()));
}

int TListSym::NbSymbole(int AFolio) const
{
    return NombreObjet(AFolio);
}

bool TListSym::PorteLibre(int PorteActive) const
{
    // A gate number is free while no symbol of the list has it as its active gate.
    for (TObjet* o : *this)
        if (static_cast<const TSymbole*>(o)->Divers.PorteActive == PorteActive)
            return false;
    return true;
}

bool TListSym::ChangerTailleOK() const
{
    for (TObjet* o : *this) {
        const int t = static_cast<const TSymbole*>(o)->Divers.Taille;
        // Every symbol must have a size of 2, 4 or 8; an empty list passes.
        if (t != 2 && t != 4 && t != 8)
            return false;
    }
    return true;
}

void TListSym::SupprimerNomDuplique()
{
    QSet<QString> noms;
    // Walking from the end keeps the last symbol of each case-folded name and deletes the earlier
    // ones; deleting at i does not move the entries still to visit.
    for (int i = Count() - 1; i >= 0; --i) {
        const QString nom = Symbole(i)->Nom();
        const QString cle = CleNomSansCasse(nom);
        if (noms.contains(cle)) {
            Delete(i);
            HTMLJournal().Texte(QStringLiteral("( Doublon: ") + nom + QStringLiteral(" )"));
        } else {
            noms.insert(cle);
        }
    }
}

void TListSym::CouperFilSiSymbole(const TFilBus& F, const TListFBu* /*ListF*/, TListObjet& LResultF,
                                  TListObjet& LResultS) const
{
    const bool horizontal = F.IsHorizontal();
    const bool vertical = !horizontal && F.IsVertical();
    // Slanted wires are never cut.
    if (!horizontal && !vertical)
        return;
    TListBro broches;
    for (TObjet* o : ObjetsDeFeuille(F.Folio())) {
        auto* s = static_cast<TSymbole*>(o);
        if (s->Folio() != F.Folio())
            continue;
        bool donne = false;
        for (int i = 0; i < s->LBr.Count(); ++i) {
            TBroche* b = s->LBr.Broche(i);
            // On a horizontal wire a pin is taken only if it points left or right and lies on the
            // segment; on a vertical wire, only if it points up or down.
            const bool prise = horizontal
                                   ? (b->Sens() == TSens::droite || b->Sens() == TSens::gauche) &&
                                         PointSurSegmentH(b->Pos, F.A1, F.A2)
                                   : (b->Sens() == TSens::haut || b->Sens() == TSens::bas) &&
                                         PointSurSegmentV(b->Pos, F.A1, F.A2);
            if (prise) {
                broches.Add(b);
                donne = true;
            }
        }
        // Each symbol with such a pin is listed once, even when no piece is made.
        if (donne)
            LResultS.AddSiNouveau(s);
    }
    // With one pin, or pins all facing one way, the wire stays whole; only the touching symbols
    // are reported.
    if (broches.Count() <= 1 || broches.TouteMemeSens())
        return;

    auto morceau = [&](TPoint debut, TPoint fin) {
        // Each piece is a new plain wire on the wire's sheet, added to LResultF.
        LResultF.Add(new TFilBus(debut, fin, TTipeBusFil::fil, F.Folio()));
    };
    const int dernier = broches.Count() - 1;
    if (horizontal) {
        // After sorting left to right, three kinds of piece can be made. One runs from the wire's
        // left end to the first pin if that pin faces left. One runs between each right-facing pin
        // and a following left-facing pin. One runs from the last pin to the right end if that pin
        // faces right. For example, a wire from 0 to 50 with pins at 10 facing right and 30 facing
        // left gives the single piece 10..30.
        broches.ClasserDeGaucheADroite();
        const int y = F.A1.Y;
        if (broches.Broche(0)->Sens() == TSens::gauche)
            morceau({std::min(F.A1.X, F.A2.X), y}, broches.Broche(0)->Pos);
        for (int i = 0; i < dernier; ++i)
            if (broches.Broche(i)->Sens() == TSens::droite && broches.Broche(i + 1)->Sens() == TSens::gauche)
                morceau(broches.Broche(i)->Pos, broches.Broche(i + 1)->Pos);
        if (broches.Broche(dernier)->Sens() == TSens::droite)
            morceau({std::max(F.A1.X, F.A2.X), y}, broches.Broche(dernier)->Pos);
    } else {
        // The same rules apply with down and up after sorting from bottom to top.
        broches.ClasserDeBasEnHaut();
        const int x = F.A1.X;
        if (broches.Broche(0)->Sens() == TSens::haut)
            morceau({x, std::min(F.A1.Y, F.A2.Y)}, broches.Broche(0)->Pos);
        for (int i = 0; i < dernier; ++i)
            if (broches.Broche(i)->Sens() == TSens::bas && broches.Broche(i + 1)->Sens() == TSens::haut)
                morceau(broches.Broche(i)->Pos, broches.Broche(i + 1)->Pos);
        if (broches.Broche(dernier)->Sens() == TSens::bas)
            morceau({x, std::max(F.A1.Y, F.A2.Y)}, broches.Broche(dernier)->Pos);
    }
}

void TListSym::TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha)
{
    auto sym = [](const TObjet* o) { return static_cast<const TSymbole*>(o); };
    // Code 1 sorts by name (natural number order with taAlphaN), 2 by sheet, 3 by pin count; any
    // other code leaves the order unchanged.
    switch (ACode) {
    case 1:
        if (ATriAlpha == taAlphaN)
            Sort([&](const TObjet* a, const TObjet* b) { return ComparerNomNaturel(sym(a)->Nom(), sym(b)->Nom()); });
        else
            Sort([&](const TObjet* a, const TObjet* b) { return ComparerTexte(sym(a)->Nom(), sym(b)->Nom()); });
        break;
    case 2:
        Sort([&](const TObjet* a, const TObjet* b) { return Comparer(sym(a)->Folio(), sym(b)->Folio()); });
        break;
    case 3:
        Sort([&](const TObjet* a, const TObjet* b) { return Comparer(sym(a)->LBr.Count(), sym(b)->LBr.Count()); });
        break;
    default:
        break;
    }
}

void TListSym::Filtrer(const QString& AFiltre, bool ANom, bool AValeur)
{
    // Case is ignored by lowering both sides. A symbol stays when a chosen field is visible and
    // contains the filter. With ANom and AValeur both false every symbol is deleted; an empty
    // filter keeps each symbol that has a chosen visible field.
    const QString filtre = AFiltre.toLower();
    for (int i = Count() - 1; i >= 0; --i) {
        const TSymbole* s = Symbole(i);
        const bool parNom = ANom && s->Champ[1].Visible && s->Champ[1].Text.toLower().contains(filtre);
        const bool parValeur = AValeur && s->Champ[2].Visible && s->Champ[2].Text.toLower().contains(filtre);
        if (!parNom && !parValeur)
            Delete(i);
    }
}

void TListSym::InitNoeudBroche() const
{
    for (TObjet* o : *this) {
        const auto* s = static_cast<const TSymbole*>(o);
        for (int i = 0; i < s->LBr.Count(); ++i)
            s->LBr.Broche(i)->Noeud.clear();
    }
}

void TListSym::CopierEmpreinte(const TSymbole& ASy) const
{
    const QString empreinte = ASy.Champ[3].Text;
    for (TObjet* o : *this) {
        auto* s = static_cast<TSymbole*>(o);
        // Field 3 of ASy is copied to every symbol with the same file name, ASy included when it
        // is in the list.
        if (s->Divers.Fichier.Fichier == ASy.Divers.Fichier.Fichier)
            s->Champ[3].Text = empreinte;
    }
}

void TListSym::ModifierLien(const QString& OldFileName, const QString& NewFileName, TListObjet& LResultS) const
{
    for (TObjet* o : *this) {
        auto* s = static_cast<TSymbole*>(o);
        // A symbol without links has no file to rename, and is given no record.
        if (!s->HasRefConstrOuLien())
            continue;
        for (QString* fichier : {&s->LienExterne().Fichier1, &s->LienExterne().Fichier2}) {
            // File names are compared ignoring case; a symbol whose two files both match is added
            // to LResultS twice.
            if (fichier->compare(OldFileName, Qt::CaseInsensitive) == 0) {
                *fichier = NewFileName;
                LResultS.Add(s);
            }
        }
    }
}

void TListSym::MasquerChampVide() const
{
    for (TObjet* o : *this)
        static_cast<TSymbole*>(o)->MasquerChampVide();
}

bool TListSym::JuxtaSymbole(const TSymbole& S) const
{
    for (int i = 0; i < S.LBr.Count(); ++i) {
        const TBroche* b = S.LBr.Broche(i);
        if (!S.BrocheVisible(*b))
            continue;
        for (TObjet* o : *this) {
            const auto* autre = static_cast<const TSymbole*>(o);
            // The symbol itself and symbols on other sheets are skipped; any shared position of
            // two visible pins is enough.
            if (autre == &S || autre->Folio() != S.Folio())
                continue;
            for (int k = 0; k < autre->LBr.Count(); ++k) {
                const TBroche* bx = autre->LBr.Broche(k);
                if (bx->Pos == b->Pos && autre->BrocheVisible(*bx))
                    return true;
            }
        }
    }
    return false;
}

bool TListSym::JuxtaBloc(const TListSym& ListBloc) const
{
    // Members of ListBloc that are also in this list still count against each other, since
    // JuxtaSymbole skips only the symbol itself.
    for (TObjet* o : ListBloc)
        if (JuxtaSymbole(*static_cast<const TSymbole*>(o)))
            return true;
    return false;
}

bool TListSym::PointSurBroche(TPoint Pg) const
{
    for (TObjet* o : *this)
        if (static_cast<const TSymbole*>(o)->PointSur(Pg))
            return true;
    return false;
}
