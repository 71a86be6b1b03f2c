#pragma once
// The reference numbers in use in the document's symbol list, per
// designator: placing a symbol asks for the first number that no symbol's
// name takes after its designator, and reading every name of a large
// document for it held each placing as long as the document is large.
//
// Kept by the document's symbol list (TListeParFeuille), which tells it of
// every entry added or taken out, and of every other change (it then starts
// again from the names when next asked). Every name is counted as it comes,
// under its prefix (the name without its trailing digits): the reading of a
// document counts its names as it adds its symbols, and the first placing
// after it finds the counts made. A designator that ends in a digit cuts
// names elsewhere than their prefix: its numbers are read from the names.
//
// A name changes only inside an edit step: a step that names its objects
// sets its symbols aside while it lives (their numbers are asked of their
// names, not counted) and gives them back at its end; a step that may
// rename any symbol suspends the counts until its end.

#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

class TListObjet;
class TObjet;

// N when ANom is ADesignator followed by N written as QString::number
// writes it (ASCII digits, no sign, no leading zero) and N is 1 to AMax;
// 0 otherwise.
int NumeroReference(QStringView ANom, const QString& ADesignator, int AMax);

class TNumerosReferences {
public:
    // The first free number after ADesignator among the symbols of AListe,
    // the list that keeps this record; 0 when the counts are suspended or
    // the designator ends in a digit (the caller then reads the names).
    int PremierLibre(const TListObjet& AListe, const QString& ADesignator);

    // The symbol of an entry added, or about to go (still alive).
    void Ajoutee(const TObjet* ASymbole) noexcept;
    void Retiree(const TObjet* ASymbole) noexcept;
    // The entries changed another way: the counts start again from the names.
    void Changees() noexcept;

    // ASymbole, an entry of the list, may be renamed by the step that names
    // it: its number is asked of its name until Reprendre.
    void MettreDeCote(const TObjet* ASymbole) noexcept;
    // A step that may rename any symbol: no counts until Reprendre.
    void Suspendre() noexcept;
    // The step ended: the symbols set aside are counted by their names now.
    void Reprendre() noexcept;

private:
    // The numbers the names of one prefix take.
    struct TPrefixe {
        // Bit n set: some name takes n, for n below the bits' count. They
        // grow while the numbers stay within about twice the names.
        std::vector<std::uint64_t> Pris;
        // Below the bits' count, the names past the first that take a
        // number; beyond it, all of them.
        std::map<int, std::uint32_t> Autres;
        int Noms = 0;
    };
    struct THachage {
        using is_transparent = void;
        std::size_t operator()(QStringView AVue) const noexcept { return qHash(AVue); }
    };
    using TPrefixes = std::unordered_map<QString, TPrefixe, THachage, std::equal_to<>>;

    // Counts ASymbole's name once more (ASens 1) or once less (-1); a count
    // that does not say the list (a name never counted), or no room, drops
    // them all.
    void Compter(const TObjet* ASymbole, int ASens) noexcept;
    void Oublier() noexcept;
    // Counts the names of the entries of AListe not set aside.
    void Construire(const TListObjet& AListe) noexcept;
    bool DeCote(const TObjet* ASymbole) const;
    static void Ajouter(TPrefixe& APrefixe, int ANumero);
    static bool Oter(TPrefixe& APrefixe, int ANumero);
    // The first number from ADepuis that no counted name takes.
    static int PremierVide(const TPrefixe& APrefixe, int ADepuis);

    TPrefixes m_prefixes;
    // The prefix last counted: a document's names come by runs of one.
    const QString* m_cleDerniere = nullptr;
    TPrefixe* m_dernier = nullptr;
    // The counts say every entry not set aside (an empty list's are made).
    bool m_comptes = true;
    std::vector<const TObjet*> m_deCote;
    // The symbols set aside are no longer known to be entries (the list
    // changed wholesale), or a step may rename any symbol: no counts until
    // Reprendre.
    bool m_perdus = false;
    bool m_suspendu = false;
};
