/*
 * Builds, once, the table of fourteen list descriptors that ListesSchema returns. Entree fills one
 * descriptor from a pointer to a member of TListesSchema and an object kind T. Non-capturing
 * lambdas reach the member through that pointer, and a dynamic_cast tests the kind. For every kind
 * except TFolio, Entree also binds the sheet functions of tablelistes.h and the list's own
 * per-sheet operations; for the sheets these stay null. The table is a function-local static built
 * on the first call, and its entries keep the order written here.
 */
#include "core/model/document/schemalistes.h"

#include "core/model/document/schema.h"
#include "core/model/document/tablelistes.h"
#include "core/model/objects/zdcommand.h"

#include <type_traits>

namespace {

// The section name of the command list, given to SectionObjets in the last entry of the table.
const QString SecZendral = QStringLiteral("#ZendralCommand");

// The entry of the list MembreDoc, whose objects are of kind T.
template <auto MembreDoc, typename T>
TListeSchema Entree(TGenreListe AGenre, bool AReseau, TSectionObjets ASection = {}, const char* AEtape = nullptr,
                    bool APasAPas = false)
{
    TListeSchema e{};
    e.Genre = AGenre;
    e.Reseau = AReseau;
    e.Section = ASection;
    e.Etape = AEtape;
    e.PasAPas = APasAPas;
    // MembreDoc is a template argument, not a capture, so each lambda captures nothing and
    // converts to the plain function pointer that the descriptor field holds.
    e.Liste = [](TListesSchema& l) -> TListObjetV& { return l.*MembreDoc; };
    e.ListeC = [](const TListesSchema& l) -> const TListObjetV& { return l.*MembreDoc; };
    e.DuGenre = [](const TObjet& o) { return dynamic_cast<const T*>(&o) != nullptr; };
    // e was value-initialised, so for TFolio the sheet pointers FolioDe, SetFolioDe, Garder,
    // EffacerFolio, ChangerDeFolio and NombreObjet stay null.
    if constexpr (!std::is_same_v<T, TFolio>) {
        e.FolioDe = &FolioObjet<T>;
        e.SetFolioDe = &PlacerSurFolio<T>;
        // r is emptied first, so the result holds only what GarderSelonFolio keeps from this one
        // list.
        e.Garder = [](const TSchema& s, TListObjet& r, const TSetFolio& set) {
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
    using L = TListesSchema;
    // The aggregate must name exactly fourteen entries; std::array value-initialises any entry
    // left out, which would give a descriptor whose function pointers are all null.
    static const std::array<TListeSchema, 14> table{
        Entree<&L::ListFo, TFolio>(G::Feuilles, false),
        Entree<&L::ListS, TSymbole>(G::Objets, true),
        Entree<&L::ListF, TFilBus>(G::Objets, true, SectionObjets<TFilBus>(SecFilBus)),
        Entree<&L::ListJ, TJonction>(G::Objets, true, SectionObjets<TJonction>(SecJonction)),
        Entree<&L::ListLa, TLabele>(G::Objets, true, SectionObjets<TLabele>(SecLabel)),
        Entree<&L::ListE, TEntreBus>(G::Objets, true, SectionObjets<TEntreBus>(SecEntreBus)),
        Entree<&L::ListT, TTexte>(G::Objets, false, SectionObjets<TTexte>(SecTexte)),
        Entree<&L::ListZt, TZoneTexte>(G::Objets, false, SectionObjets<TZoneTexte>(SecZoneTexte)),
        Entree<&L::ListZn, TZoneNote>(G::Objets, false, SectionObjets<TZoneNote>(SecZoneNote)),
        Entree<&L::ListDst, TDessinDsT>(G::Objets, false, SectionObjets<TDessinDsT>(SecDSansTexte)),
        Entree<&L::ListDat, TDessinDaT>(G::Objets, false, SectionObjets<TDessinDaT>(SecDAvecTexte)),
        Entree<&L::ListDcb, TDessinCourbe>(G::Objets, false, SectionObjets<TDessinCourbe>(SecCourbe),
                                                        "Courbe", true),
        Entree<&L::ListLo, TLogoQV>(G::Images, false, SectionObjets<TLogoQV>(SecLogo)),
        Entree<&L::ListWc, TZDCommand>(G::Commandes, true, SectionObjets<TZDCommand>(SecZendral)),
    };
    return table;
}
