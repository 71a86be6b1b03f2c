#pragma once
// The document's lists of objects on sheets, each with its objects sorted by
// sheet beside it: painting a sheet, or finding what lies under the mouse,
// then walks that sheet's objects only, however many sheets the document
// has. The list stays the one order that counts (the file's, the paint's);
// a sheet's objects keep it among themselves.
//
// The objects by sheet are followed through the list's own changes: an
// entry added or taken out is put in or taken out of its sheet's run; any
// other change (a sort, a trade of entries, a sheet renumbered in place)
// drops them, and they are gathered again from the whole list when next
// asked for. They are a view: they own nothing.

#include "core/model/document/tablelistes.h"
#include "core/model/objects/listobjet.h"
#include "core/model/symbols/numerosreferences.h"

#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

// The objects of one list by sheet; what the lists below keep.
class TObjetsParFeuille {
public:
    using TFolioDe = int (*)(const TObjet&);

    // The objects of sheet AFolio in ALst, in list order; gathered again when
    // dropped. The span lasts until the list next changes.
    std::span<TObjet* const> Feuille(const TListObjet& ALst, TFolioDe AFolioDe, int AFolio) const;
    // The entry at AIndex was inserted, or is about to go.
    void Ajoutee(const TListObjet& ALst, TFolioDe AFolioDe, int AIndex) noexcept;
    void Retiree(const TListObjet& ALst, TFolioDe AFolioDe, int AIndex) noexcept;
    void Abandonner() noexcept;
    bool Tenus() const { return m_tenus; }
    // The list's entries changed another way than one added or taken out
    // (a sort, a trade with a list that keeps nothing beside, sheets changed
    // in place): the objects by sheet are gathered again, and the mark is new.
    void Changees() noexcept;
    // The objects' sheets changed in place, the entries not: the objects by
    // sheet are gathered again and the mark is new; the fingerprint stays.
    void FeuillesChangees() noexcept;
    // The mark of the entries (TListObjet::MarqueEntrees), new at each change
    // told here; it moves with this record when two lists trade it, as do
    // the changes and the fingerprint below.
    std::uint64_t Marque() const noexcept { return m_marque; }
    // The entries added and taken out since the mark AMarque
    // (TListObjet::ChangementsDepuis).
    bool ChangementsDepuis(std::uint64_t AMarque, std::span<const TListObjet::TChangementEntree>& AChangements) const;
    // The fingerprint of the entries (TListObjet::EmpreinteEntrees), walked
    // again only after a change of another kind than one added or taken out.
    std::uint64_t Empreinte(const TListObjet& ALst) const;
    // The index of AObjet, a live object of sheet AFolio (TListObjet::IndexObjet).
    int IndexDe(const TListObjet& ALst, TFolioDe AFolioDe, const TObjet& AObjet, int AFolio) const;

private:
    // Sheets beyond the largest a document can have are never shown: their
    // objects are left out.
    static bool FeuilleTenue(int AFolio);

    static std::uint64_t NouvelleMarque() noexcept;
    // The entry at AIndex came or is about to go: the mark, the changes and
    // the fingerprint follow.
    void Noter(const TListObjet& ALst, int AIndex, bool AAjout) noexcept;

    mutable std::vector<std::vector<TObjet*>> m_feuilles;
    mutable bool m_tenus = false;
    std::uint64_t m_marque = NouvelleMarque();
    // The changes since the mark m_origine, each with the mark it gave; a
    // few hundred at most, the oldest forgotten by whole runs.
    std::vector<TListObjet::TChangementEntree> m_changements;
    std::uint64_t m_origine = m_marque;
    // The fingerprint of the entries but the link of the last to the end,
    // kept from the first entry on: a document read has it made by its
    // reading, where each entry appended costs one link, and its first edit
    // does not walk every list for it. Walked again after a change of
    // another kind.
    mutable std::uint64_t m_empreinte = 0;
    mutable bool m_empreinteTenue = true;
};

class TSymbole;

// What a list of other objects than symbols keeps of their names: nothing.
struct TSansNumeros {
    void Ajoutee(const TObjet*) noexcept {}
    void Retiree(const TObjet*) noexcept {}
    void Changees() noexcept {}
};

// A list of the document of objects of kind T, with its objects by sheet,
// and, for the symbols, the reference numbers their names take.
template <typename TBase, typename T>
class TListeParFeuille final : public TBase {
public:
    using TObjetListe = T;
    static constexpr bool SuitNumeros = std::is_same_v<T, TSymbole>;

    // The objects of sheet AFolio, in list order; the span lasts until the
    // list next changes.
    std::span<TObjet* const> DeLaFeuille(int AFolio) const
    {
        return m_parFeuille.Feuille(*this, &FolioObjet<T>, AFolio);
    }
    std::span<TObjet* const> ObjetsDeFeuille(int AFolio) const override { return DeLaFeuille(AFolio); }
    std::uint64_t MarqueEntrees() const noexcept override { return m_parFeuille.Marque(); }
    bool ChangementsDepuis(std::uint64_t AMarque,
                           std::span<const TListObjet::TChangementEntree>& AChangements) const override
    {
        return m_parFeuille.ChangementsDepuis(AMarque, AChangements);
    }
    std::uint64_t EmpreinteEntrees() const override { return m_parFeuille.Empreinte(*this); }
    int IndexObjet(const TObjet& AO) const override
    {
        const auto* o = dynamic_cast<const T*>(&AO);
        if (!o)
            return this->IndexOf(&AO);
        return m_parFeuille.IndexDe(*this, &FolioObjet<T>, AO, FolioObjet<T>(*o));
    }
    // The reference numbers of a symbol list; asking counts them, a const
    // list's too.
    TNumerosReferences& Numeros() const
        requires SuitNumeros
    {
        return m_numeros;
    }

protected:
    void EntreeAjoutee(int AIndex) noexcept override
    {
        m_parFeuille.Ajoutee(*this, &FolioObjet<T>, AIndex);
        m_numeros.Ajoutee(this->begin()[AIndex]);
    }
    void EntreeRetiree(int AIndex) noexcept override
    {
        m_parFeuille.Retiree(*this, &FolioObjet<T>, AIndex);
        m_numeros.Retiree(this->begin()[AIndex]);
    }
    void EntreesChangees() noexcept override
    {
        m_parFeuille.Changees();
        m_numeros.Changees();
    }
    // Sheets changed in place (a read document's renumbered, a sheet's
    // objects moved): the names and the entries are as they were.
    void ObjetsChanges() noexcept override { m_parFeuille.FeuillesChangees(); }
    // Two lists of the document (an undo's document and the live one) trade
    // their objects by sheet and their numbers with their entries.
    void EntreesEchangees(TListObjet& AAutre) noexcept override
    {
        if (auto* autre = dynamic_cast<TListeParFeuille*>(&AAutre)) {
            std::swap(m_parFeuille, autre->m_parFeuille);
            std::swap(m_numeros, autre->m_numeros);
            return;
        }
        m_parFeuille.Changees();
        m_numeros.Changees();
        AAutre.EntreesReecrites();
    }

private:
    TObjetsParFeuille m_parFeuille;
    [[no_unique_address]] mutable std::conditional_t<SuitNumeros, TNumerosReferences, TSansNumeros> m_numeros;
};
