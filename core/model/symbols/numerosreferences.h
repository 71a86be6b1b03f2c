#pragma once
// The reference numbers in use in the document's symbol list, per
// designator: placing a symbol asks for the first number that no symbol's
// name takes after its designator, and reading every name of a large
// document for it held each placing as long as the document is large.
//
// Kept by the document's symbol list (TListeParFeuille), which tells it of
// every entry added or taken out, and of every other change (it then starts
// again from the names when next asked). A name changes only inside an edit
// step: a step that names its objects sets its symbols aside while it lives
// (their numbers are asked of their names, not counted) and gives them back
// at its end; a step that may rename any symbol suspends the counts until
// its end. Only a few designators are followed, the last ones asked for,
// each from the names when first asked; the counts go no higher than twice
// the number of symbols, since the first free number is at most one more
// than that number.

#include <QString>
#include <QStringView>
#include <cstdint>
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
    // the list that keeps this record; 0 when the counts are suspended (the
    // caller then reads the names).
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
    struct TSuivi {
        QString Designator;
        // The symbols per number, up to Plafond; Pris has the bit of each
        // number that some symbol takes, for the search of the first free.
        int Plafond = 0;
        std::vector<std::uint32_t> Nombres;
        std::vector<std::uint64_t> Pris;
        std::uint64_t Usage = 0;
    };
    static constexpr std::size_t SuivisMax = 4;

    void Compter(const TObjet* ASymbole, int ASens) noexcept;
    void Construire(TSuivi& ASuivi, const TListObjet& AListe) const;
    bool DeCote(const TObjet* ASymbole) const;
    // The first number from ADepuis that no counted symbol takes; 0 beyond
    // the counts.
    static int PremierVide(const TSuivi& ASuivi, int ADepuis);

    std::vector<TSuivi> m_suivis;
    std::vector<const TObjet*> m_deCote;
    std::uint64_t m_usage = 0;
    // The symbols set aside are no longer known to be entries (the list
    // changed wholesale), or a step may rename any symbol: no counts until
    // Reprendre.
    bool m_perdus = false;
    bool m_suspendu = false;
};
