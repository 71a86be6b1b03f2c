#pragma once
// The net search: which wires, buses, labels, pins, power symbols and bus
// entries of the chosen sheets are electrically one net. It works on working
// lists that the caller extracts from the document and never changes a
// document object.
//
// A search item (TRech) is a wire with up to two names. Two items are joined
// when their wires touch on one sheet (a shared end, or a T or a crossing
// with a junction at the meeting point), or when they share a name, on any
// sheet. A net is the closure of one item under that rule, listed seed first,
// then by passes: each pass visits the items the previous one added and
// appends, per visited item, the items joined to it in the order the items
// were made. The names and numbers of the analyses are taken from that order.
//
// Instead of testing every pair of items, Init indexes the items once into
// groups: the items with an end at one point of a sheet, the horizontal and
// the vertical items through one junction, the items carrying one name.
// Joined items are exactly those that share an end group or a name group, or
// lie on opposite sides of a junction group; a visited item expands its
// groups, each group at most once per net, which gives the same items in the
// same order in linear time.

#include "core/model/connectivity/connexions.h"
#include "core/model/connectivity/indexconnexions.h"

#include <QString>

#include <memory>
#include <span>
#include <vector>

class TListRech;

class TRech : public TObjet {
public:
    // The item owns its wire: the zero-length point wire made for a power
    // symbol or a bus entry. False when Fil is a document wire.
    bool FilCree = false;
    TFilBus* Fil = nullptr;
    // Both empty for a wire without a name; both the same text for one name.
    QString Label1;
    QString Label2;
    // What the item stands for: the wire or bus, the symbol (terminal, current
    // probe, power symbol) or the bus entry.
    TObjet* ObjetQV = nullptr;

    // With ACreateFil, a point wire of its own at AP on sheet AFolio.
    explicit TRech(bool ACreateFil, TPoint AP = {}, int AFolio = 0);

    // The joining rule for one pair, as written: touching wires of one sheet,
    // else a name in common (never when one of the four names is empty).
    // The document's wires are not changed by the test.
    bool RelieA(const TRech& Rx, const TListJon& LJ) const;
    // The place of the item in the order of creation.
    int Rang() const { return m_rang; }

private:
    friend class TListRech;
    std::unique_ptr<TFilBus> m_filPropre;
    int m_rang = -1;
};

// A pin of a net, with its symbol.
struct TBrocheReseau {
    TSymbole* Symbole = nullptr;
    TBroche* Broche = nullptr;
    friend bool operator==(const TBrocheReseau&, const TBrocheReseau&) = default;
};

// One net, as ChercherReseau lists it: items shared with the main list, seed
// first. It is valid while its items are in the main list.
class TReseauRech {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    TRech* operator[](int AIndex) const;
    const std::vector<TRech*>& Items() const { return m_items; }
    bool IsDansReseau(const TRech* R) const;

    // The pins where an item's wire ends exactly at the connection point, on
    // the symbol's sheet: symbols of the main list's LSymbole in order (power
    // symbols left out), pins in order, hidden pins never. A wire passing
    // through a pin does not connect it.
    std::vector<TBrocheReseau> BrochesDuReseau() const;
    // The same; with APlaces, each pin's place in the symbol records the
    // search was given (-1 without them).
    void BrochesDuReseau(std::vector<TBrocheReseau>& AResultat, std::vector<int>* APlaces) const;
    // The same pins appended to LResultBroche, each once.
    void BrocheDuReseau(TListBro& LResultBroche) const;
    // The first item whose wire lies on S's sheet and ends at B's connection
    // point; nil for a pin that S hides.
    TRech* BrocheRelieAuReseau(const TSymbole& S, const TBroche& B) const;
    // The first Label1 that is not empty in net order, else the first Label2,
    // else empty.
    QString LabelDuReseau() const;
    // Items standing for a document wire strictly longer than ALongueur.
    int NbFilSupLongueur(int ALongueur) const;

private:
    friend class TListRech;
    const TListRech* m_liste = nullptr;
    std::vector<TRech*> m_items;
};

// The pins of every net of a search, net after net: net n's pins are
// Broches[Debut[n]] to Broches[Debut[n + 1] - 1].
struct TBrochesDesReseaux {
    std::vector<int> Debut{0};
    std::vector<TBrocheReseau> Broches;
    // Each pin's place among the pins of the symbol records given to Init,
    // -1 without them.
    std::vector<int> Places;
    int Count() const { return static_cast<int>(Debut.size()) - 1; }
    // The pins of net ANumero.
    std::span<const TBrocheReseau> Reseau(int ANumero) const;
};

// The items of every net of a search, net after net, each net's in the order
// the items were made: net n's items are Items[Debut[n]] to
// Items[Debut[n + 1] - 1].
struct TItemsDesReseaux {
    std::vector<int> Debut{0};
    std::vector<TRech*> Items;
};

// The main list of a search: it owns its items, made by Init in a fixed order.
// Items leave it only with their net (Enlever, BrocheUnReseau); they stay in
// memory, unreachable from the list, until the list goes.
class TListRech {
public:
    TListRech();
    ~TListRech();
    TListRech(const TListRech&) = delete;
    TListRech& operator=(const TListRech&) = delete;

    // The working lists the pin queries and the joining rule read. The symbol
    // list may lose symbols after Init (current probes): the pin queries read
    // it as it stands.
    const TListSym* LSymbole = nullptr;
    const TListJon* LJonction = nullptr;

    // Builds the items, in this order: one per wire or bus of LF0 with the
    // first two labels of LL0 lying on it; one per terminal pin and wire of
    // LF0 at that pin, named "#Symbole<i>" after the terminal's index in LS0
    // (current probes count as terminals when ACible is below 2); one point
    // item per power symbol at its supply pin, named after it (a power symbol
    // without a supply pin makes none); one point item per bus entry at its
    // first point, named after it. Only once, on an empty list.
    //
    // AFiches, when given, are the records of LS0's symbols, read instead of
    // the symbols; they must live as long as the search, and the pin queries
    // read them as long as they describe LSymbole as it stands.
    void Init(const TListSym& LS0, const TListFBu& LF0, const TListJon& LJ0, const TListLab& LL0,
              const TListEntB& LE0, int ACible, const TFichesSymboles* AFiches = nullptr);

    // Items still in the list.
    int Count() const { return m_restants; }
    bool IsVide() const { return m_restants == 0; }
    // The first item still in the list, nil when empty.
    TRech* Premier() const;
    // The items still in the list, in order.
    std::vector<TRech*> Restants() const;

    // The net of RechX among the items still in the list, seed first.
    void ChercherReseau(TRech& RechX, TReseauRech& LResultR) const;
    // Frees the items of the net and takes them out of the list.
    void Enlever(const TReseauRech& AReseau);
    // Clears LResultBroche, fills it with the pins of the net of RechX, then
    // frees that net's items and takes them out.
    void BrocheUnReseau(TRech& RechX, TListBro& LResultBroche);
    // Takes every net still in the list out of it, in the order that taking
    // the first remaining item's net again and again gives, each with the
    // pins BrochesDuReseau would list. The nets are the joined groups of
    // items, found in one pass instead of net after net.
    void EnleverTousLesReseaux(TBrochesDesReseaux& AResultat);
    // The same nets and pins, in the same order, with each net's items, left
    // in the list: ChercherReseau from a net's first item then gives its
    // items in search order, for the nets where that order matters.
    void TousLesReseaux(TBrochesDesReseaux& AResultat, TItemsDesReseaux& AItems) const;

    // The first item still in the list whose wire is Fx, or nil.
    TRech* RechDuFil(const TFilBus* Fx) const;
    // The net of the item RechDuFil finds; false when there is none.
    bool ReseauDuFil(const TFilBus* Fx, TReseauRech& LResultR) const;
    // The document wires and buses of Fx's net, each added once; nothing when
    // no item has Fx. Point wires are never returned.
    void ChercherReseauFil(const TFilBus* Fx, TListFBu& LResultF) const;
    // The same search; every object the net's items stand for, once, in the
    // list of its kind.
    void ChercherReseauFil(const TFilBus* Fx, TListSym& LResultS, TListFBu& LResultF,
                           TListEntB& LResultE) const;

    // Rebuilds the pin index from LSymbole as it stands; the pin queries call
    // it themselves when the list's length changed.
    void ActualiserBroches() const;

private:
    friend class TReseauRech;
    struct Donnees;
    std::unique_ptr<Donnees> d;
    int m_restants = 0;

    // Notes the item of a terminal, power symbol or bus entry: its document
    // wire (nil: a point wire of its own at A1), the object, and its name.
    void Ajouter(TFilBus* AFil, TObjet* AObjet, int AFolio, TPoint A1, TPoint A2, const QString& ANom);
    // Makes the items Init noted and not made yet; called before any item is
    // handed out or listed. Only *d changes.
    void Fabriquer() const;
    // The groups, built at the first search: only *d changes.
    void Indexer(const TListJon& LJ0) const;
    // The end points (PointsBouts, and with AvecBouts each item's two), the
    // names and the junctions, told as groups: joindre(rank, group) for an
    // item's end point or name, jonction(horizontal ranks, vertical ranks,
    // group of the first, group of the second) for a junction. Gives the
    // number of groups. apresBouts(f) tells that every item of the sheets up
    // to f has its end points in PointsBouts: after each sheet when the items
    // come sheet after sheet, else once all are in (f then INT_MAX).
    template <class Joindre, class Jonction, class ApresBouts>
    int Grouper(const TListJon& LJ0, bool AvecBouts, Joindre&& joindre, Jonction&& jonction,
                ApresBouts&& apresBouts) const;
    // nommer(rank, name) for each name of each item still in the list that
    // has two (the second only when it differs from the first).
    template <class Nommer>
    void ParNoms(Nommer&& nommer) const;
    // jonction(horizontal ranks, vertical ranks) for each junction point
    // where items of both directions meet, once a point.
    template <class Jonction>
    void ParJonctions(const TListJon& LJ0, Jonction&& jonction) const;
    // The nets of Repartir straight from the items' ends, names and
    // junctions, a sheet at a time on free processors, with the pins of the
    // records: false, having done nothing, when the items or the records do
    // not allow it.
    template <class EnsemblesT>
    bool RepartirParFolio(EnsemblesT& AEnsembles, TBrochesDesReseaux& AResultat, TItemsDesReseaux* AItems) const;
    // The pins of ActualiserBroches; with AvecGroupes also each end point's pins.
    void ListerBroches(bool AvecGroupes) const;
    // The nets of EnleverTousLesReseaux, and their items when AItems is given.
    void Repartir(TBrochesDesReseaux& AResultat, TItemsDesReseaux* AItems) const;
    // Pin APlace of the records, appended to those pins when it lies where an
    // item ends; with AParBout, its end point too.
    void AjouterBrocheFiche(std::size_t APlace, std::vector<std::pair<int, int>>* AParBout) const;
};

// Where a power symbol's item sits: the connection point of its first supply
// pin. False for a symbol that is no power symbol or has no supply pin.
bool PointAlimentation(const TSymbole& S, TPoint& P);
