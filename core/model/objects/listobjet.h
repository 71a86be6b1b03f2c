#pragma once
// Lists of document objects. A list holds references only: it never frees an
// entry by itself, neither on Delete or Clear nor when it is destroyed. The
// owner of the objects (the document, a symbol, a block, a sheet, a zone) frees
// them with FreeObjetPointe or FreeDelete; views (query results, selections,
// per-sheet extracts) share the objects of an owning list and free nothing.

#include "core/model/objects/ancetre.h"
#include "core/model/objects/entreesliste.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <memory>
#include <vector>

class TListObjet {
public:
    TListObjet() = default;
    virtual ~TListObjet() = default;
    TListObjet(const TListObjet&) = delete;
    TListObjet& operator=(const TListObjet&) = delete;

    // The pointer list. Indexes are checked: a bad one raises ERangeError.
    int Count() const { return static_cast<int>(m_items.size()); }
    TObjet* Items(int AIndex) const;
    TObjet* operator[](int AIndex) const { return Items(AIndex); }
    template <typename T>
    T* Item(int AIndex) const { return static_cast<T*>(Items(AIndex)); }
    void SetItem(int AIndex, TObjet* AO);
    TObjet* First() const { return Items(0); }
    TObjet* Last() const { return Items(Count() - 1); }
    int Add(TObjet* AO);
    // Room for n entries in all, so that a reader knowing how many objects
    // come makes the table once. A large table gets an eighth more: the
    // first objects added once it is full (the first edits of a document
    // just read) then find their place without a copy of the whole table.
    // The room is never written, so it costs no memory until it is used.
    void Reserver(int n);
    // Append and Insert for an object that the list's owner takes over: when
    // the entry cannot be made (a bad index), the object is freed, not lost.
    template <typename T>
    T* AddPossede(std::unique_ptr<T> AO)
    {
        return InsertPossede(Count(), std::move(AO));
    }
    template <typename T>
    T* InsertPossede(int AIndex, std::unique_ptr<T> AO)
    {
        Insert(AIndex, AO.get());
        return AO.release();
    }
    void Insert(int AIndex, TObjet* AO);
    void Delete(int AIndex);
    // Puts AO in place of the entry at AIndex (not freed), as Delete then
    // Insert at the same index would, without moving the entries after it.
    void Remplacer(int AIndex, TObjet* AO);
    // Deletes the first entry of AO; its former index, or -1.
    int Remove(const TObjet* AO);
    void Clear()
    {
        m_items.clear();
        EntreesChangees();
    }
    // Trades entries with AAutre, whose owner then owns what this list held.
    void Echanger(TListObjet& AAutre) noexcept
    {
        m_items.swap(AAutre.m_items);
        EntreesEchangees(AAutre);
    }
    int IndexOf(const TObjet* AO) const;
    void Exchange(int AIndex1, int AIndex2);
    void Move(int AFrom, int ATo);
    // Sorts by a comparison giving <0, 0 or >0. The order of equal entries is not
    // part of the contract.
    template <typename Compare>
    void Sort(Compare compare)
    {
        std::stable_sort(m_items.begin(), m_items.end(),
                         [&](const TObjet* a, const TObjet* b) { return compare(a, b) < 0; });
        EntreesChangees();
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    // Where the count and the entries lie (null when the list never held
    // any), for a prefetch only.
    const void* AdresseEntrees() const { return m_items.Adresse(); }

    // Frees every object (nil entries skipped) in index order, then clears the list.
    void FreeObjetPointe();
    // Frees the object at the index and deletes its entry.
    void FreeDelete(int AIndice);
    // Frees AO and deletes its first entry when AO is in the list; otherwise nothing.
    void FreeDelete(TObjet* AO);
    void FreeDeleteLast();
    // Deletes the first entry of AO without freeing it.
    void DeleteObjet(const TObjet* AO);
    // Appends every entry of the source, shared.
    void Ajouter(const TListObjet& AListSource);
    // Appends each source entry not yet in the list, tested as the list grows.
    void AjouterSiNouveau(const TListObjet& AListSource);
    // Deletes, without freeing, the first entry of every source entry.
    void Enlever(const TListObjet& AListSource);
    // Keeps only the entries that are also in the source.
    void Nettoyer(const TListObjet& AListSource);
    void AddSiNouveau(TObjet* AO);
    void AddSiNonNil(TObjet* AO);
    bool IndexValide(int AIndex) const { return AIndex >= 0 && AIndex <= Count() - 1; }
    void InverserOrdre();
    bool IsDansListe(const TObjet* AO) const { return IndexOf(AO) >= 0; }
    bool IsVide() const { return m_items.empty(); }
    bool IsNotVide() const { return !m_items.empty(); }
    // 0 after the last entry, 1 for Count, else AIndex + 1.
    int IndexSuivant(int AIndex) const;
    // The last entry before the first, else AIndex - 1.
    int IndexPrecedent(int AIndex) const;
    // Appends to the target a duplicate of every object, in order; the copies
    // belong to the target's owner. A nil entry gives a nil entry. All or
    // nothing: when a copy throws, the copies made are freed and the target is
    // left as it was.
    void Dupliquer(TListObjet& AListCible) const;

    // A source list and the target that receives its duplicates.
    struct TDuplication {
        const TListObjet& Source;
        TListObjet& Cible;
    };
    // Dupliquer over several lists as one step: a copy that throws leaves
    // every target as it was (the copies it had received are freed), and
    // each source gives the entries it held before the step.
    static void DupliquerListes(std::span<const TDuplication> ADuplications);
    // The same by pointers, for a table of lists built in a loop.
    struct TPaireListes {
        const TListObjet* Source;
        TListObjet* Cible;
    };
    static void DupliquerListes(std::span<const TPaireListes> APaires);
    static void DupliquerListes(std::initializer_list<TDuplication> ADuplications)
    {
        DupliquerListes(std::span<const TDuplication>(ADuplications.begin(), ADuplications.size()));
    }

    // Sorts by a list-specific code; abstract here.
    virtual void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha);

    // The entries that may lie on sheet AFolio, in list order, for a walk
    // that tests each entry's sheet anyway: all of them here, while the
    // document's lists, which keep their objects by sheet, give that
    // sheet's alone. Valid until the list next changes.
    virtual std::span<TObjet* const> ObjetsDeFeuille(int AFolio) const;

    // The objects the entries point to were changed in place (their
    // sheets), the entries not: what a list keeps of the objects' sheets is
    // made again when next asked for; what it keeps of the entries alone
    // (their fingerprint) stays.
    void EntreesModifiees() noexcept { ObjetsChanges(); }
    // The entries themselves were written behind the list's back: all that
    // a list keeps beside them is made again from them when next asked for.
    void EntreesReecrites() noexcept { EntreesChangees(); }

    // A mark that a list which follows its changes (the document's lists)
    // takes anew at each change of its entries, from one clock for all
    // lists, and that travels with its entries when they are traded: while
    // it stays, the list holds the very entries, in order, it held when it
    // was read. 0 for a list that does not follow its changes.
    virtual std::uint64_t MarqueEntrees() const noexcept { return 0; }

    // One entry added or taken out, as a list that follows its changes
    // records it: the object (its address only), its index then, and the
    // list's mark once the change was made.
    struct TChangementEntree {
        const TObjet* Objet;
        std::int32_t Index;
        bool Ajout;
        std::uint64_t Marque;
    };
    // The entries added and taken out since the list bore the mark AMarque,
    // in order, into AChangements (valid until the list next changes):
    // false when the list does not know them all (it follows none, it
    // changed another way since, or too long ago).
    virtual bool ChangementsDepuis(std::uint64_t AMarque, std::span<const TChangementEntree>& AChangements) const;

    // The fingerprint of the entries in order (TEmpreinteChaine): walked
    // here, kept up at every change by the document's lists.
    virtual std::uint64_t EmpreinteEntrees() const;
    // The fingerprint of the entries left when those at APlaces (ascending,
    // distinct, each a valid index) are taken out, from EmpreinteEntrees and
    // the places' neighbours alone.
    std::uint64_t EmpreinteHorsDe(std::span<const std::int32_t> APlaces) const;
    // The index of AO, which must be a live object; -1 when it is not in the
    // list. The document's lists find it from its sheet's objects instead
    // of a walk from the first entry.
    virtual int IndexObjet(const TObjet& AO) const { return IndexOf(&AO); }

protected:
    // What a list that keeps something beside its entries (the document's
    // lists, their objects by sheet) is told of every change. An entry was
    // inserted at AIndex; the entry at AIndex is about to go (its object
    // still alive); anything else. None of them may throw: a list that cannot
    // follow a change drops what it kept.
    virtual void EntreeAjoutee(int) noexcept {}
    virtual void EntreeRetiree(int) noexcept {}
    virtual void EntreesChangees() noexcept {}
    // The objects were changed in place, their entries not (EntreesModifiees).
    virtual void ObjetsChanges() noexcept { EntreesChangees(); }
    // The entries were traded with AAutre's (Echanger): a list that keeps
    // the same as AAutre may trade that too.
    virtual void EntreesEchangees(TListObjet& AAutre) noexcept
    {
        EntreesChangees();
        AAutre.EntreesChangees();
    }

private:
    TEntreesListe m_items;
};

// A list that owns its entries: whatever is still in it is freed with it. For
// the members whose objects belong to the object holding the list (a sheet's
// title block, a border's frame, a cross reference's contacts, a footprint's
// pads), so that ownership is said by the type and no destructor can forget it.
template <typename TList>
class TListPossedee final : public TList {
public:
    using TList::TList;
    ~TListPossedee() override { this->FreeObjetPointe(); }
};

// A list of drawable objects that applies the geometric operations to every entry.
class TListObjetV : public TListObjet {
public:
    // Clears the list, then appends every entry of the source (shared).
    void Assign(const TListObjet& AListSource);

    void Deplacer(TPoint Dep);
    void Tourner(TPoint Paxe, int Angle);
    void Miroir2D(TPoint Paxe, bool Hori);
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV);

protected:
    // The entry as a drawable object; EInvalidCast for any other entry.
    TVisible* Visible(int AIndex) const;
};
