/*
 * Builds, once, a table of the document's fourteen object lists so that callers can run one
 * operation over every list by looping over entries instead of naming each list. Each entry comes
 * from Entree, which takes two pointers to members (the document's list and the matching view in
 * TRecordListSch) plus the object kind. Entree turns them into accessors and per-sheet operations
 * (keep, erase, move, count). The sheet list gets the accessors only. Every entry also carries its
 * kind of list, its network flag, its file section and, for curves, a progress step.
 */
#include "core/model/schemalistes.h"

#include "core/model/schema.h"
#include "core/model/tablelistes.h"
#include "core/model/zdcommand.h"

#include <type_traits>

namespace {

// The file section name for the simulator command list; the other sections come from the included
// headers.
const QString SecZendral = QStringLiteral("#ZendralCommand");

// The entry of the document's list MembreDoc, whose views go to the record's
// MembreVue and whose objects are of kind T.
template <auto MembreDoc, auto MembreVue, typename T>
TListeSchema Entree(TGenreListe AGenre, bool AReseau, TSectionObjets ASection = {}, const char* AEtape = nullptr,
                    bool APasAPas = false)
{
    // Value-initialised, so any per-sheet member left unset below stays empty rather than
    // indeterminate.
    TListeSchema e{};
    e.Genre = AGenre;
    e.Reseau = AReseau;
    e.Section = ASection;
    e.Etape = AEtape;
    e.PasAPas = APasAPas;
    // The member pointers are template arguments, so these lambdas reach the list without
    // capturing anything.
    e.Liste = [](TSchema& s) -> TListObjetV& { return s.*MembreDoc; };
    e.ListeC = [](const TSchema& s) -> const TListObjetV& { return s.*MembreDoc; };
    e.Vue = [](TRecordListSch& r) -> TListObjet& { return r.*MembreVue; };
    // Sheets carry no sheet index of their own, so the sheet list's entry has no per-sheet
    // operations; callers must test them before calling.
    if constexpr (!std::is_same_v<T, TFolio>) {
        e.FolioDe = &FolioObjet<T>;
        e.SetFolioDe = &PlacerSurFolio<T>;
        e.Garder = [](const TSchema& s, TListObjet& r, const TSetFolio& set) {
            // The view is emptied first, so it holds only the objects of the chosen sheets and
            // never what an earlier call left in it.
            r.Clear();
            (s.*MembreDoc).GarderSelonFolio(r, set);
        };
        e.EffacerFolio = [](TSchema& s, int f) { return (s.*MembreDoc).EffacerFolio(f); };
        e.ChangerDeFolio = [](TSchema& s, int ancien, int nouveau) { (s.*MembreDoc).ChangerDeFolio(ancien, nouveau); };
        e.NombreObjet = [](const TSchema& s, int f) { return (s.*MembreDoc).NombreObjet(f); };
    }
    return e;
}

} // namespace

const std::array<TListeSchema, 14>& ListesSchema()
{
    using G = TGenreListe;
    using S = TSchema;
    using R = TRecordListSch;
    // A function-local static is built on the first call and shared after that. The curve entry is
    // the only one with a step name ("Courbe") and step-by-step progress.
    static const std::array<TListeSchema, 14> table{
        Entree<&S::ListFo, &R::ListFo, TFolio>(G::Feuilles, false),
        Entree<&S::ListS, &R::ListS, TSymbole>(G::Objets, true),
        Entree<&S::ListF, &R::ListF, TFilBus>(G::Objets, true, SectionObjets<TFilBus>(SecFilBus)),
        Entree<&S::ListJ, &R::ListJ, TJonction>(G::Objets, true, SectionObjets<TJonction>(SecJonction)),
        Entree<&S::ListLa, &R::ListLa, TLabele>(G::Objets, true, SectionObjets<TLabele>(SecLabel)),
        Entree<&S::ListE, &R::ListE, TEntreBus>(G::Objets, true, SectionObjets<TEntreBus>(SecEntreBus)),
        Entree<&S::ListT, &R::ListT, TTexte>(G::Objets, false, SectionObjets<TTexte>(SecTexte)),
        Entree<&S::ListZt, &R::ListZt, TZoneTexte>(G::Objets, false, SectionObjets<TZoneTexte>(SecZoneTexte)),
        Entree<&S::ListZn, &R::ListZn, TZoneNote>(G::Objets, false, SectionObjets<TZoneNote>(SecZoneNote)),
        Entree<&S::ListDst, &R::ListDst, TDessinDsT>(G::Objets, false, SectionObjets<TDessinDsT>(SecDSansTexte)),
        Entree<&S::ListDat, &R::ListDat, TDessinDaT>(G::Objets, false, SectionObjets<TDessinDaT>(SecDAvecTexte)),
        Entree<&S::ListDcb, &R::ListDcb, TDessinCourbe>(G::Objets, false, SectionObjets<TDessinCourbe>(SecCourbe),
                                                        "Courbe", true),
        Entree<&S::ListLo, &R::ListLo, TLogoQV>(G::Images, false, SectionObjets<TLogoQV>(SecLogo)),
        Entree<&S::ListWc, &R::ListWc, TZDCommand>(G::Commandes, true, SectionObjets<TZDCommand>(SecZendral)),
    };
    // Callers get a reference to the one table; nothing copies it.
    return table;
}
