#pragma once
// Flat indexes by exact point of a sheet, for the connection queries of large
// documents: a hash table of points to numbers, groups of numbers per key
// kept in one array, and intervals along the rows and columns of the sheets.
// Each is built once over lists that do not change while it is used; none
// allocates per entry, so that hundreds of thousands of objects index in
// milliseconds.

#include "core/platform/grandestables.h"
#include "core/platform/types.h"

#include <cstdint>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

// Points of sheets to numbers (0 and up), by open addressing. Each sheet has
// a table of its own: a check visits its objects mostly sheet after sheet, so
// the table in use stays small enough for the caches however large the
// document grows.
class TTablePoints {
public:
    explicit TTablePoints(std::size_t AAttendu = 0);

    // The number of the point; -1 when it has none.
    int Valeur(int AFolio, TPoint P) const;
    // The number of the point, given ANouveau first when it had none; the
    // flag tells that it was new.
    std::pair<int, bool> Inserer(int AFolio, TPoint P, int ANouveau);
    int Count() const { return m_nombre; }
    // Room for ANombre points on sheet AFolio without growing, made when the
    // sheet's first point comes (a table made long before it is filled has
    // left the caches by then).
    void Reserver(int AFolio, std::size_t ANombre);
    // Lets go of sheet AFolio's own table once no more of its points will be
    // asked for or added: Valeur then says -1 there, Count is kept, and the
    // next sheet's table made takes its memory while it is still in the
    // caches (given back to the system and asked for again, it would come
    // back as fresh pages). The sheets out of range keep theirs.
    void Oublier(int AFolio);

    // Sheets filled side by side: InsererSurFolio works on sheet AFolio's
    // own table alone (the sheet in range, its table reserved), so that
    // several threads may fill several sheets at once; it numbers nothing
    // and counts nothing. Numeroter then adds ADecalage to every number of
    // the sheet, the ones given and the ones to come, and ANombre to Count;
    // on one thread.
    std::pair<int, bool> InsererSurFolio(int AFolio, TPoint P, int ANouveau);
    void Numeroter(int AFolio, int ADecalage, int ANombre);

private:
    // A sheet's own table holds no sheet: 12 bytes an entry. The table the
    // sheets out of range share keeps each entry's sheet.
    struct Entree {
        int X = 0;
        int Y = 0;
        int Valeur = -1;
        bool Egal(int, TPoint P) const { return X == P.X && Y == P.Y; }
        void Poser(int, TPoint P, int AValeur) { X = P.X, Y = P.Y, Valeur = AValeur; }
        int Folio(int AFolio) const { return AFolio; }
    };
    struct EntreePartagee {
        int Feuille = 0;
        int X = 0;
        int Y = 0;
        int Valeur = -1;
        bool Egal(int AFolio, TPoint P) const { return X == P.X && Y == P.Y && Feuille == AFolio; }
        void Poser(int AFolio, TPoint P, int AValeur) { Feuille = AFolio, X = P.X, Y = P.Y, Valeur = AValeur; }
        int Folio(int) const { return Feuille; }
    };
    template <class E>
    struct Table {
        std::vector<E> Cases;
        std::size_t Masque = 0;
        int Nombre = 0;
        std::size_t Attendu = 0;
        // Added to the numbers held: they are read and given with it.
        int Decalage = 0;
    };
    // m_tables[f] is sheet f's, from 0 up; the sheets out of that range share m_partagee.
    std::vector<Table<Entree>> m_tables;
    Table<EntreePartagee> m_partagee;
    // The memory of the last table let go, empty, for the next one made.
    std::vector<Entree> m_libre;
    int m_nombre = 0;

    template <class E>
    static std::size_t Place(const Table<E>& T, int AFolio, TPoint P);
    template <class E>
    static int ValeurDans(const Table<E>& T, int AFolio, TPoint P);
    template <class E>
    static void Agrandir(Table<E>& T, int AFolio);
    template <class E>
    static std::pair<int, bool> InsererDans(Table<E>& T, int AFolio, TPoint P, int ANouveau);
};

// Numbers grouped by key (0 .. keys - 1), in the order they were added to
// each key, held in one array.
class TGroupes {
public:
    // APaires: (key, number); keys below ANombreCles.
    void Construire(const std::vector<std::pair<int, int>>& APaires, int ANombreCles);
    // The same from pairs told rather than listed: APaires(f) calls f(key,
    // number) for each of ANombrePaires pairs, in the same order each time
    // (it is called twice), so that a caller holding them in another form
    // does not copy them all into a list first.
    template <class Paires>
    void ConstruireDe(int ANombreCles, std::size_t ANombrePaires, Paires&& APaires)
    {
        m_debut.assign(static_cast<std::size_t>(ANombreCles) + 1, 0);
        APaires([&](int cle, int) {
            if (cle < 0 || cle >= ANombreCles)
                CleInvalide(cle, ANombreCles);
            ++m_debut[static_cast<std::size_t>(cle) + 1];
        });
        for (std::size_t k = 0; k < static_cast<std::size_t>(ANombreCles); ++k)
            m_debut[k + 1] += m_debut[k];
        if (static_cast<std::size_t>(m_debut.back()) != ANombrePaires)
            CleInvalide(m_debut.back(), static_cast<int>(ANombrePaires));
        m_valeurs.assign(ANombrePaires, 0);
        TableGrande<int> suivant(m_debut.begin(), m_debut.end() - 1);
        APaires([&](int cle, int valeur) {
            m_valeurs[static_cast<std::size_t>(suivant[static_cast<std::size_t>(cle)]++)] = valeur;
        });
    }
    std::span<const int> Groupe(int ACle) const
    {
        if (ACle < 0 || ACle >= NombreCles())
            CleHorsLimites(ACle);
        const int debut = m_debut[static_cast<std::size_t>(ACle)];
        return {m_valeurs.data() + debut, static_cast<std::size_t>(m_debut[static_cast<std::size_t>(ACle) + 1] - debut)};
    }
    int NombreCles() const { return static_cast<int>(m_debut.size()) - 1; }

private:
    // Raises the range error.
    [[noreturn]] void CleHorsLimites(int ACle) const;
    [[noreturn]] static void CleInvalide(int ACle, int ANombreCles);
    TableGrande<int> m_debut{0};
    TableGrande<int> m_valeurs;
};

// Intervals along the lines of the sheets: a horizontal segment lies on its
// row (Ligne = Y) from Min to Max in X, a vertical one on its column; a point
// is an interval of length 0.
class TIndexLignes {
public:
    void Ajouter(int AFolio, int ALigne, int A, int B, int AIndice);
    // Room for ANombre intervals in all, so that the list is not copied as it grows.
    void Reserver(std::size_t ANombre) { m_liste.reserve(ANombre); }
    // Sorts; before any query.
    void Terminer();
    // The indexes of the intervals of that line meeting [A, B], ends
    // included, appended in no particular order.
    void Chevauchant(int AFolio, int ALigne, int A, int B, std::vector<int>& AResultat) const;

private:
    struct Intervalle {
        int Folio = 0;
        int Ligne = 0;
        int Min = 0;
        int Max = 0;
        int Indice = 0;
    };
    // The intervals of one line lie together: where, and the longest of
    // them, which tells how far back a query looks.
    struct Ligne {
        int Debut = 0;
        int Fin = 0;
        long long LongueurMax = 0;
    };
    TableGrande<Intervalle> m_liste;
    std::vector<Ligne> m_lignes;
    // (sheet, line) to its place in m_lignes.
    TTablePoints m_parLigne;
};

// Points along the lines of the sheets (a point of row Y at X, or of column
// X at Y), sorted along each line once: the points of a line between two
// coordinates are then one run of places, found by two binary searches.
class TPointsLignes {
public:
    void Ajouter(int AFolio, int ALigne, int ACoord, int AIndice);
    void Reserver(std::size_t ANombre) { m_liste.reserve(ANombre); }
    // Sorts; before any query.
    void Terminer();
    int Count() const { return static_cast<int>(m_liste.size()); }
    // The places [first, second) of the points of that line from A to B,
    // ends included; an empty run when there are none.
    std::pair<int, int> Plage(int AFolio, int ALigne, int A, int B) const;
    // The number given with the point at a place.
    int Indice(int APlace) const { return m_liste[static_cast<std::size_t>(APlace)].Indice; }
    // Keeps the points whose place has a non-zero flag (AGardes: one a
    // place), in their order; after Terminer.
    void GarderSeulement(std::span<const char> AGardes);
    // Gives back the room beyond the points held.
    void Ajuster() { m_liste.shrink_to_fit(); }

private:
    struct Point {
        int Folio = 0;
        int Ligne = 0;
        int Coord = 0;
        int Indice = 0;
    };
    TableGrande<Point> m_liste;
};

// How many intervals along the lines of the sheets meet a stretch or hold a
// point strictly inside, from the sorted ends of each line: two or three
// binary searches, however the intervals lie on each other.
class TComptesLignes {
public:
    void Ajouter(int AFolio, int ALigne, int A, int B);
    // Room for ALongs intervals and APoints points (A == B), so that the
    // lists are not copied as they grow.
    void Reserver(std::size_t ALongs, std::size_t APoints);
    // Sorts; before any query.
    void Terminer();
    // Those meeting [A, B] (A <= B), ends included.
    int Chevauchant(int AFolio, int ALigne, int A, int B) const;
    // Those holding X neither at an end nor as a point.
    int Traversant(int AFolio, int ALigne, int X) const;

private:
    using Cle = std::tuple<int, int, int>;
    // (sheet, line, coordinate) of the intervals' smaller ends, of their
    // larger ones, and of the intervals of length 0.
    TableGrande<Cle> m_debuts;
    TableGrande<Cle> m_fins;
    TableGrande<Cle> m_points;
    static int Avant(const TableGrande<Cle>& AListe, int AFolio, int ALigne, int ACoord, bool AInclus);
};

// A segment tree over ANombre leaves, bottom up, for merges that neither
// order nor grouping changes (a minimum, the first few of a set): either the
// leaves are set and Construire merges them upward, and Sur visits the nodes
// whose leaves make up a run, or a value is put on the nodes of a run with
// Sur and AuDessus visits a leaf and the nodes above it, whose values
// together are all those put on runs holding it. Any number of leaves.
template <class N>
class TArbreSegments {
public:
    explicit TArbreSegments(std::size_t ANombre = 0) : m_nombre(ANombre), m_noeuds(2 * ANombre) {}
    N& Feuille(std::size_t APlace) { return m_noeuds[m_nombre + APlace]; }
    // fusion(into, from).
    template <class F>
    void Construire(F&& fusion)
    {
        for (std::size_t i = m_nombre; i-- > 1;) {
            m_noeuds[i] = m_noeuds[2 * i];
            fusion(m_noeuds[i], m_noeuds[2 * i + 1]);
        }
    }
    // The nodes making up the leaves [ADebut, AFin), each once.
    template <class F>
    void Sur(std::size_t ADebut, std::size_t AFin, F&& f)
    {
        SurNoeuds(*this, ADebut, AFin, f);
    }
    template <class F>
    void Sur(std::size_t ADebut, std::size_t AFin, F&& f) const
    {
        SurNoeuds(*this, ADebut, AFin, f);
    }
    template <class F>
    void AuDessus(std::size_t APlace, F&& f) const
    {
        for (std::size_t i = APlace + m_nombre; i > 0; i /= 2)
            f(m_noeuds[i]);
    }

private:
    // One walk for the reading and the writing visits.
    template <class Arbre, class F>
    static void SurNoeuds(Arbre& AArbre, std::size_t ADebut, std::size_t AFin, F& f)
    {
        for (ADebut += AArbre.m_nombre, AFin += AArbre.m_nombre; ADebut < AFin; ADebut /= 2, AFin /= 2) {
            if (ADebut & 1)
                f(AArbre.m_noeuds[ADebut++]);
            if (AFin & 1)
                f(AArbre.m_noeuds[--AFin]);
        }
    }

    std::size_t m_nombre = 0;
    TableGrande<N> m_noeuds;
};

// Sorts and drops repeats.
void TrierSansDoublon(std::vector<int>& AListe);
