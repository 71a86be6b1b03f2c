#include "core/model/connectivity/indexconnexions.h"

#include "core/foundation/geometry.h"
#include "core/foundation/partiesenordre.h"
#include "core/model/connectivity/indexpoints.h"
#include "core/platform/checked.h"
#include "core/platform/exceptions.h"
#include "core/platform/grandestables.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

// Named, not anonymous: the index's data, which the class names, holds it.
namespace indexconnexions {

// How many objects of a list carry each name, by open addressing on the
// names' hashes in one array: a node per name, scattered, cost a large
// document cache misses at every question. The names are read from the
// list's objects (the first of each name), which the index never outlives.
class CompteNomsIndex {
public:
    void Reserver(std::size_t ANombre)
    {
        std::size_t taille = 16;
        while (taille < ANombre * 2)
            taille *= 2;
        m_cases.assign(taille, Case{});
        m_masque = taille - 1;
    }
    // One more object named ANom, at APlace of its list; texte(place) gives
    // the name of the object at a place.
    template <class Texte>
    void Ajouter(const QString& ANom, int APlace, Texte&& texte)
    {
        if ((m_nombre + 1) * 2 > m_cases.size())
            Agrandir();
        const std::size_t h = qHash(ANom);
        for (std::size_t i = h & m_masque;; i = (i + 1) & m_masque) {
            Case& c = m_cases[i];
            if (c.Place < 0) {
                c = {h, APlace, 1};
                ++m_nombre;
                return;
            }
            if (c.Hash == h && texte(c.Place) == ANom) {
                ++c.Nombre;
                return;
            }
        }
    }
    template <class Texte>
    int Nombre(const QString& ANom, Texte&& texte) const
    {
        if (m_nombre == 0)
            return 0;
        const std::size_t h = qHash(ANom);
        for (std::size_t i = h & m_masque;; i = (i + 1) & m_masque) {
            const Case& c = m_cases[i];
            if (c.Place < 0)
                return 0;
            if (c.Hash == h && texte(c.Place) == ANom)
                return c.Nombre;
        }
    }

private:
    struct Case {
        std::size_t Hash = 0;
        int Place = -1;
        int Nombre = 0;
    };
    std::vector<Case> m_cases;
    std::size_t m_masque = 0;
    std::size_t m_nombre = 0;

    void Agrandir()
    {
        std::vector<Case> anciennes(std::max<std::size_t>(16, m_cases.size() * 2));
        anciennes.swap(m_cases);
        m_masque = m_cases.size() - 1;
        for (const Case& c : anciennes) {
            if (c.Place < 0)
                continue;
            std::size_t i = c.Hash & m_masque;
            while (m_cases[i].Place >= 0)
                i = (i + 1) & m_masque;
            m_cases[i] = c;
        }
    }
};

// The first places of distinct values, by place: a place replaces the one of
// its value when smaller, else takes the first free or larger slot. The same
// whatever order the places come in, so that lists kept apart merge into the
// list of them all.
template <std::size_t N>
void GarderDistinctsIndex(std::array<std::pair<int, int>, N>& premiers, int i, int valeur)
{
    for (std::size_t s = 0; s < N; ++s) {
        if (premiers[s].first >= 0 && premiers[s].second == valeur) {
            if (i < premiers[s].first) {
                premiers[s].first = i;
                // Moved up past larger places of other values.
                for (std::size_t t = s; t > 0 && premiers[t].first < premiers[t - 1].first; --t)
                    std::swap(premiers[t], premiers[t - 1]);
            }
            return;
        }
    }
    for (std::size_t s = 0; s < N; ++s) {
        if (premiers[s].first < 0 || i < premiers[s].first) {
            for (std::size_t t = N - 1; t > s; --t)
                premiers[t] = premiers[t - 1];
            premiers[s] = {i, valeur};
            return;
        }
    }
}

template <std::size_t N>
void FusionnerDistinctsIndex(std::array<std::pair<int, int>, N>& premiers, const std::array<std::pair<int, int>, N>& autres)
{
    for (const auto& [i, valeur] : autres)
        if (i >= 0)
            GarderDistinctsIndex(premiers, i, valeur);
}

// The smaller place, -1 for none.
inline void GarderPremierIndex(int& premier, int i)
{
    if (i >= 0 && (premier < 0 || i < premier))
        premier = i;
}

using PremiersDistincts3 = std::array<std::pair<int, int>, 3>;
constexpr PremiersDistincts3 AucunPremier3{{{-1, 0}, {-1, 0}, {-1, 0}}};

} // namespace indexconnexions

struct TIndexConnexions::Donnees {
    const TListSym& LS;
    const TListFBu& LF;
    const TListJon& LJ;
    const TListLab& LL;
    const TListEntB& LE;
    int NbS = 0;
    int NbF = 0;
    int NbJ = 0;
    int NbL = 0;
    int NbE = 0;

    // Segments (wires and buses) by index in LF: the points where they end
    // (each point a key of Bouts), and the oblique ones by sheet. Along
    // their rows and columns they are only counted (FilsLigne and the
    // others below): what a query needs of the one holding a point is
    // told by the firsts kept at each key.
    TTablePoints Points;
    TGroupes Bouts;
    std::vector<std::pair<int, int>> Obliques;
    // What a T meeting needs, by point (key of Points) rather than by pair of
    // segments: a point where a thousand wires end and a thousand others pass
    // would make a million pairs. At each point, the first wire (smallest
    // place) of each direction passing through it (the point strictly inside)
    // and the first wire of each direction ending there (a zero-length one
    // counts in both). -1 for none.
    TableGrande<int> PremierTraversantH;
    TableGrande<int> PremierTraversantV;
    TableGrande<int> PremierBoutH;
    TableGrande<int> PremierBoutV;
    TableGrande<std::pair<int, TPoint>> PointsCles;
    // The keys lying strictly inside a horizontal or vertical segment, along
    // their rows and their columns, so that the points strictly inside a
    // segment are one run; over each run, the first wire across the line
    // ending at a point without a junction (for a T), and the first wires
    // along the line ending there (for an I), merged upward: a segment's
    // question costs a few merges, not one per point inside it. Most points
    // of a drawing are ends only: trees over every point cost a large
    // document hundreds of bytes a point, made afresh at every check.
    TPointsLignes DedansLignes;
    TPointsLignes DedansColonnes;
    TArbreSegments<int> TLignes;
    TArbreSegments<int> TColonnes;
    TArbreSegments<indexconnexions::PremiersDistincts3> ILignes;
    TArbreSegments<indexconnexions::PremiersDistincts3> IColonnes;
    // The same for two segments along one line (an I meeting): at each point
    // strictly inside a wire, for the wires of its direction, the first ones
    // passing through it, each with what the other end of F may rule out (a
    // shared end); by place in DedansLignes and DedansColonnes.
    struct TraversantsPoint {
        // As (place, far end), the second with another far end than the
        // first's; and as (place, near end) the same way. "Near" and "far"
        // along the line: the smaller and larger coordinate.
        std::array<std::pair<int, int>, 2> ParFin{{{-1, 0}, {-1, 0}}};
        std::array<std::pair<int, int>, 2> ParDebut{{{-1, 0}, {-1, 0}}};
    };
    TableGrande<TraversantsPoint> TraversantsH;
    TableGrande<TraversantsPoint> TraversantsV;
    // Those of the wires of one direction through the point of key k; null
    // when none passes through it.
    const TraversantsPoint* TraversantsAu(bool AHorizontal, std::size_t k) const
    {
        if ((AHorizontal ? PremierTraversantH : PremierTraversantV)[k] < 0)
            return nullptr;
        const auto& [fe, p] = PointsCles[k];
        const int c = AHorizontal ? p.X : p.Y;
        const auto [place, fin] = (AHorizontal ? DedansLignes : DedansColonnes).Plage(fe, AHorizontal ? p.Y : p.X, c, c);
        if (place >= fin)
            throw Exception(QStringLiteral("Index des connexions incohérent"));
        return &(AHorizontal ? TraversantsH : TraversantsV)[static_cast<std::size_t>(place)];
    }
    // The horizontal and vertical wires and buses along each row and column
    // (a zero-length one on both), counted rather than listed: the wires
    // holding a point may be most of a crowded line's.
    TComptesLignes FilsLigne;
    TComptesLignes FilsColonne;
    TComptesLignes BusLigne;
    TComptesLignes BusColonne;
    int FilsEntre(int Fe, TPoint P) const
    {
        return FilsLigne.Traversant(Fe, P.Y, P.X) + FilsColonne.Traversant(Fe, P.X, P.Y);
    }
    bool BusHV(int Fe, TPoint P) const
    {
        return BusLigne.Chevauchant(Fe, P.Y, P.X, P.X) > 0 || BusColonne.Chevauchant(Fe, P.X, P.Y, P.Y) > 0;
    }
    // A wire holds the point, oblique ones too (by their box, as
    // TFilBus.PointSurFil's callers here ask).
    bool FilAuPoint(int Fe, TPoint P) const
    {
        if (FilsLigne.Chevauchant(Fe, P.Y, P.X, P.X) > 0 || FilsColonne.Chevauchant(Fe, P.X, P.Y, P.Y) > 0)
            return true;
        for (auto it = std::lower_bound(Obliques.begin(), Obliques.end(), std::pair{Fe, -1});
             it != Obliques.end() && it->first == Fe; ++it)
            if (EstFil(it->second) && PointDansCadre(P, Segments[static_cast<std::size_t>(it->second)].A1,
                                                     Segments[static_cast<std::size_t>(it->second)].A2))
                return true;
        return false;
    }

    TTablePoints Jonctions;
    // The answers at the points of the junctions, the labels and the bus
    // entries' second ends, worked out once a point: objects stacked on one
    // point would each go through the same long list of segments there.
    struct ReponsesPoint {
        // A wire (oblique ones too) holds the point.
        bool Fil = false;
        // Horizontal and vertical wires holding it not at an end.
        int FilsEntre = 0;
        // A horizontal or vertical bus holds it.
        bool Bus = false;
    };
    TTablePoints PointsDemandes;
    std::vector<ReponsesPoint> Reponses;
    const ReponsesPoint* Reponse(int Fe, TPoint P) const
    {
        const int k = PointsDemandes.Valeur(Fe, P);
        return k < 0 ? nullptr : &Reponses[static_cast<std::size_t>(k)];
    }
    // The number of visible pins at each point of Points (the pins' points
    // join the wire ends there, so that a pin's questions find one entry);
    // the first bus entry starting at a point.
    TableGrande<int> NombreBroches;
    TTablePoints Entrees;
    indexconnexions::CompteNomsIndex NomsEntrees;
    indexconnexions::CompteNomsIndex NomsLabels;
    const QString& TexteEntree(int i) const { return LE.EntreBus(i)->Text; }
    const QString& TexteLabel(int i) const { return LL.Label(i)->Text; }
    TComptesLignes LabelsLigne;
    TComptesLignes LabelsColonne;
    std::vector<std::pair<int, int>> LabelsObliques;

    Donnees(const TListSym& S, const TListFBu& F, const TListJon& J, const TListLab& L, const TListEntB& E)
        : LS(S), LF(F), LJ(J), LL(L), LE(E), Points(static_cast<std::size_t>(F.Count())),
          Jonctions(static_cast<std::size_t>(J.Count())), Entrees(static_cast<std::size_t>(E.Count()))
    {
    }

    const TFilBus& Fil(int i) const { return *LF.FilBus(i); }

    // The sheet, ends and kind of each segment, read once at the build: the
    // queries mostly need no more, and the document's wires lie all over memory.
    struct Segment {
        int Folio = 0;
        TPoint A1;
        TPoint A2;
        bool Fil = false;
    };
    TableGrande<Segment> Segments;
    bool EstFil(int i) const { return Segments[static_cast<std::size_t>(i)].Fil; }
    // The keys in Points of each segment's two ends (the same twice for a
    // zero-length one), and the number of wire ends (buses left out) at each key.
    TableGrande<std::array<int, 2>> ClesBouts;
    TableGrande<int> NombreFils;
    // The records of the symbols the index was built from, the key of each
    // of their visible pins (-1 for a hidden one), and whether the first wire
    // holding a pin's point has no end there.
    const TFichesSymboles* Fiches = nullptr;
    TableGrande<int> ClesBroches;
    std::vector<bool> BrocheDansFil;

    // TListFBu.PointSurFilHV's Pos at the point of key k held by a
    // horizontal or vertical wire: inside (pEntre) when the first wire
    // holding it passes through it rather than ends there.
    bool PremierTraverse(std::size_t k) const
    {
        int traversant = -1;
        indexconnexions::GarderPremierIndex(traversant, PremierTraversantH[k]);
        indexconnexions::GarderPremierIndex(traversant, PremierTraversantV[k]);
        int premier = traversant;
        indexconnexions::GarderPremierIndex(premier, PremierBoutH[k]);
        indexconnexions::GarderPremierIndex(premier, PremierBoutV[k]);
        return traversant >= 0 && premier == traversant;
    }

    // The place of a segment in LF, -1 when it is not there; the table is
    // made at the first question.
    mutable std::vector<std::pair<const TFilBus*, int>> ParAdresse;
    int IndiceDe(const TFilBus& F) const
    {
        if (ParAdresse.empty()) {
            ParAdresse.reserve(static_cast<std::size_t>(LF.Count()));
            for (int i = 0; i < LF.Count(); ++i)
                ParAdresse.emplace_back(LF.FilBus(i), i);
            std::sort(ParAdresse.begin(), ParAdresse.end(),
                      [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
        }
        const auto it = std::lower_bound(ParAdresse.begin(), ParAdresse.end(), &F,
                                         [](const auto& e, const TFilBus* f) { return std::less<>()(e.first, f); });
        return it != ParAdresse.end() && it->first == &F ? it->second : -1;
    }

    std::span<const int> BoutsAu(int Fe, TPoint P) const
    {
        const int k = Points.Valeur(Fe, P);
        return k < 0 ? std::span<const int>() : Bouts.Groupe(k);
    }
};

namespace {

// TBroche.NumValide without the number reader for the usual numbers: a short
// run of digits, not starting with 0, always reads as a number.
bool NumeroValideFiche(const TBroche& B)
{
    // Read as it is held: a number's text is shared by many pins, and a
    // string made of it would count its users from every thread at once.
    const QStringView n = B.Num().Vue();
    if (n.size() > 0 && n.size() < 10 && n.front() != QLatin1Char('0')
        && std::all_of(n.begin(), n.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return true;
    return B.NumValide();
}

constexpr int AvanceFichesSymboles = 8;

void PrechargerSymboleFiche(const TSymbole& S)
{
    __builtin_prefetch(&S.Divers);
    __builtin_prefetch(&S.Origine);
    __builtin_prefetch(&S.Champ[1]);
    __builtin_prefetch(&S.Champ[3]);
    __builtin_prefetch(&S.Champ[4]);
    __builtin_prefetch(&S.LBr);
}

// Its pins and the characters of its name, once the symbol's fields have come.
void PrechargerBrochesFiche(const TSymbole& S)
{
    __builtin_prefetch(S.Champ[1].Text.constData());
    const int n = std::min(S.LBr.Count(), 4);
    for (int b = 0; b < n; ++b) {
        // A pin's number and kinds lie in its form, which the pins of one
        // library symbol share and so mostly stays at hand: the pin only.
        __builtin_prefetch(S.LBr.Broche(b));
    }
}

// The record of S, the i-th symbol of its list, and those of its pins.
void AjouterFiche(TSymbole& S, int i, std::vector<TFicheSymbole>& ASymboles, std::vector<TFicheBroche>& ABroches)
{
    TSymbole* s = &S;
    TFicheSymbole f;
    f.Symbole = s;
    f.Folio = s->Folio();
    f.Origine = s->Origine;
    f.Special = s->Divers.Special;
    f.Alim = s->IsAlim();
    f.AfficherBrocheAlim = s->Divers.AfficherBrocheAlim;
    f.NomVide = s->Champ[1].Text.isEmpty();
    f.HashNom = qHash(s->Champ[1].Text.Vue());
    f.EmpreinteVide = s->Champ[3].Text.isEmpty();
    f.EmpreinteCMSVide = s->Champ[4].Text.isEmpty();
    f.PorteActive = s->Divers.PorteActive;
    f.PremiereBroche = static_cast<int>(ABroches.size());
    f.NombreBroches = s->LBr.Count();
    for (int b = 0; b < s->LBr.Count(); ++b) {
        TBroche* br = s->LBr.Broche(b);
        TFicheBroche fb;
        fb.Broche = br;
        fb.Pos = br->Pos;
        fb.Folio = f.Folio;
        fb.Symbole = i;
        fb.Visible = s->BrocheVisible(*br);
        fb.Alim = br->IsAlim();
        fb.Sortie = br->IsSortie();
        fb.SortieD = br->IsSortieD();
        fb.ESSansTechnologie = br->IsESSansTechnologie();
        fb.SansTypeE = br->IsSansTypeE();
        fb.NumValide = NumeroValideFiche(*br);
        if (fb.Alim) {
            ++f.NombreBrocheAlim;
            if (f.Alim && !f.AvecPointAlim) {
                f.AvecPointAlim = true;
                f.PointAlim = fb.Pos;
            }
        }
        ABroches.push_back(fb);
    }
    ASymboles.push_back(f);
}

} // namespace

TFichesSymboles::TFichesSymboles(const TListSym& LS)
{
    const int n = LS.Count();
    Symboles.reserve(static_cast<std::size_t>(n));
    Broches.reserve(static_cast<std::size_t>(n) * 2);
    // Made in parts on several threads, joined in order: a large document's
    // symbols are read from memory, and several threads wait on it together.
    struct Partie {
        std::vector<TFicheSymbole> Symboles;
        std::vector<TFicheBroche> Broches;
    };
    TranchesEnOrdre<Partie>(
        static_cast<std::size_t>(n), 1024,
        [&](Partie& partie, std::size_t debut, std::size_t fin) {
            partie.Symboles.reserve(fin - debut);
            partie.Broches.reserve((fin - debut) * 2);
            const auto finPartie = static_cast<int>(fin);
            for (auto i = static_cast<int>(debut); i < finPartie; ++i) {
                // The symbols lie all over memory and a large document's leave
                // the caches between two checks: what a record reads is asked
                // for ahead, the symbol's own fields first, its pins once their
                // list has come.
                if (i + AvanceFichesSymboles < finPartie)
                    PrechargerSymboleFiche(*LS.Symbole(i + AvanceFichesSymboles));
                if (i + AvanceFichesSymboles / 2 < finPartie)
                    PrechargerBrochesFiche(*LS.Symbole(i + AvanceFichesSymboles / 2));
                AjouterFiche(*LS.Symbole(i), i, partie.Symboles, partie.Broches);
            }
        },
        [&](Partie& partie) {
            const int decalage = static_cast<int>(Broches.size());
            for (TFicheSymbole& f : partie.Symboles)
                f.PremiereBroche += decalage;
            Symboles.insert(Symboles.end(), partie.Symboles.begin(), partie.Symboles.end());
            Broches.insert(Broches.end(), partie.Broches.begin(), partie.Broches.end());
        });
}

void TFichesSymboles::Enlever(TSpecialQV ASpecial, TListSym& LS)
{
    if (!Decrit(LS))
        throw Exception(QStringLiteral("Fiches des symboles périmées"));
    if (std::none_of(Symboles.begin(), Symboles.end(),
                     [&](const TFicheSymbole& f) { return f.Special == ASpecial; }))
        return;
    // Closed up in one pass, in place: taking them out one by one shifts the
    // lists each time, and lists made afresh cost a large document a hundred
    // megabytes of new memory. Nothing is written ahead of what is read.
    std::size_t symboles = 0;
    std::size_t broches = 0;
    LS.Clear();
    for (const TFicheSymbole& f : Symboles) {
        if (f.Special == ASpecial)
            continue;
        TFicheSymbole g = f;
        g.PremiereBroche = static_cast<int>(broches);
        const int place = static_cast<int>(symboles);
        for (int b = 0; b < f.NombreBroches; ++b) {
            TFicheBroche& broche = Broches[broches++];
            broche = Broches[static_cast<std::size_t>(f.PremiereBroche + b)];
            broche.Symbole = place;
        }
        Symboles[symboles++] = g;
        LS.Add(g.Symbole);
    }
    Symboles.resize(symboles);
    Broches.resize(broches);
}

bool TFichesSymboles::Decrit(const TListSym& LS) const
{
    if (static_cast<std::size_t>(LS.Count()) != Symboles.size())
        return false;
    for (int i = 0; i < LS.Count(); ++i)
        if (LS.Symbole(i) != Symboles[static_cast<std::size_t>(i)].Symbole)
            return false;
    return true;
}

TIndexConnexions::TIndexConnexions(const TListSym& LS, const TListFBu& LF, const TListJon& LJ, const TListLab& LL,
                                   const TListEntB& LE, const TFichesSymboles* AFiches)
    : d(std::make_unique<Donnees>(LS, LF, LJ, LL, LE))
{
    Donnees& x = *d;
    x.NbS = LS.Count();
    x.NbF = LF.Count();
    x.NbJ = LJ.Count();
    x.NbL = LL.Count();
    x.NbE = LE.Count();

    const bool avecFiches = AFiches && AFiches->Decrit(LS);
    // The segments' ends and the visible pins join one point table; each
    // sheet's table is sized once for them, so that none grows while filled.
    x.Segments.reserve(static_cast<std::size_t>(LF.Count()));
    for (const TObjet* o : LF) {
        const TFilBus& f = *static_cast<const TFilBus*>(o);
        x.Segments.push_back({f.Folio(), f.A1, f.A2, f.IsFil()});
    }
    {
        // Counted by sheet; the sheets a table shares (out of range) each
        // reserve their own count, and the table grows past it if need be.
        std::vector<std::size_t> parFolio;
        std::vector<std::pair<int, std::size_t>> autres;
        const auto compter = [&](int AFolio, std::size_t n) {
            if (AFolio >= 0 && AFolio < 4096) {
                if (static_cast<std::size_t>(AFolio) >= parFolio.size())
                    parFolio.resize(static_cast<std::size_t>(AFolio) + 1, 0);
                parFolio[static_cast<std::size_t>(AFolio)] += n;
            } else {
                autres.emplace_back(AFolio, n);
            }
        };
        // About one point a segment (ends are mostly shared by two) and one
        // for every other pin (most pins lie on a wire end); a sheet with
        // more grows as before.
        for (const Donnees::Segment& f : x.Segments)
            compter(f.Folio, 2);
        if (avecFiches)
            for (const TFicheBroche& b : AFiches->Broches)
                compter(b.Folio, 1);
        for (std::size_t f = 0; f < parFolio.size(); ++f)
            if (parFolio[f] > 0)
                x.Points.Reserver(static_cast<int>(f), parFolio[f] / 2);
        for (const auto& [f, n] : autres)
            x.Points.Reserver(f, n / 2);
    }
    const auto inserer = [&](int AFolio, TPoint APos) { return x.Points.Inserer(AFolio, APos, x.Points.Count()).first; };
    // Each segment's ends are held once, as keys: the groups of ends by key
    // and each key's point are made from them once all are in.
    x.ClesBouts.reserve(x.Segments.size());
    const auto segment = [&](int i) {
        const Donnees::Segment& f = x.Segments[static_cast<std::size_t>(i)];
        const int fe = f.Folio;
        const int k1 = inserer(fe, f.A1);
        const int k2 = f.A2 != f.A1 ? inserer(fe, f.A2) : k1;
        x.ClesBouts.push_back({k1, k2});
        if (f.A1.Y != f.A2.Y && f.A1.X != f.A2.X)
            x.Obliques.emplace_back(fe, i);
    };
    const auto brocheVisible = [&](int AFolio, TPoint APos) {
        const int k = inserer(AFolio, APos);
        if (k >= static_cast<int>(x.NombreBroches.size()))
            x.NombreBroches.resize(static_cast<std::size_t>(k) + 1, 0);
        ++x.NombreBroches[static_cast<std::size_t>(k)];
        return k;
    };
    if (avecFiches) {
        x.Fiches = AFiches;
        x.ClesBroches.assign(AFiches->Broches.size(), -1);
        // When both lists come sheet after sheet, each sheet's pins join its
        // table right after its segments' ends, while the table is still in
        // the caches (a large document's tables together outgrow them).
        // Otherwise all the segments, then all the pins. The keys' numbers
        // change with that order, never what a query answers.
        const auto parFolio = [](const auto& liste) {
            return std::is_sorted(liste.begin(), liste.end(),
                                  [](const auto& a, const auto& b) { return a.Folio < b.Folio; });
        };
        const bool feuilleApresFeuille = parFolio(x.Segments) && parFolio(AFiches->Broches);
        const std::size_t nombreSegments = x.Segments.size();
        const std::size_t nombreBroches = AFiches->Broches.size();
        std::size_t i = 0;
        std::size_t p = 0;
        if (feuilleApresFeuille && RemplirParFolio(*AFiches)) {
            i = nombreSegments;
            p = nombreBroches;
        }
        while (i < nombreSegments || p < nombreBroches) {
            int folio = 0;
            if (feuilleApresFeuille)
                folio = i == nombreSegments   ? AFiches->Broches[p].Folio
                        : p == nombreBroches ? x.Segments[i].Folio
                                              : std::min(x.Segments[i].Folio, AFiches->Broches[p].Folio);
            for (; i < nombreSegments && (!feuilleApresFeuille || x.Segments[i].Folio == folio); ++i)
                segment(static_cast<int>(i));
            for (; p < nombreBroches && (!feuilleApresFeuille || AFiches->Broches[p].Folio == folio); ++p) {
                const TFicheBroche& b = AFiches->Broches[p];
                if (b.Visible)
                    x.ClesBroches[p] = brocheVisible(b.Folio, b.Pos);
            }
        }
    } else {
        for (int i = 0; i < LF.Count(); ++i)
            segment(i);
        for (int i = 0; i < LS.Count(); ++i) {
            const TSymbole& s = *LS.Symbole(i);
            for (int b = 0; b < s.LBr.Count(); ++b) {
                const TBroche& br = *s.LBr.Broche(b);
                if (s.BrocheVisible(br))
                    x.ClesBroches.push_back(brocheVisible(s.Folio(), br.Pos));
            }
        }
    }
    const int nombrePoints = x.Points.Count();
    x.NombreBroches.resize(static_cast<std::size_t>(nombrePoints), 0);
    // Each key's point, for the T meetings below: every key is a segment's
    // end or a visible pin's point.
    x.PointsCles.resize(static_cast<std::size_t>(nombrePoints));
    for (std::size_t i = 0; i < x.Segments.size(); ++i) {
        const Donnees::Segment& f = x.Segments[i];
        x.PointsCles[static_cast<std::size_t>(x.ClesBouts[i][0])] = {f.Folio, f.A1};
        x.PointsCles[static_cast<std::size_t>(x.ClesBouts[i][1])] = {f.Folio, f.A2};
    }
    if (avecFiches) {
        for (std::size_t p = 0; p < x.ClesBroches.size(); ++p)
            if (x.ClesBroches[p] >= 0)
                x.PointsCles[static_cast<std::size_t>(x.ClesBroches[p])] = {AFiches->Broches[p].Folio,
                                                                             AFiches->Broches[p].Pos};
    } else {
        std::size_t p = 0;
        for (int i = 0; i < LS.Count(); ++i) {
            const TSymbole& s = *LS.Symbole(i);
            for (int b = 0; b < s.LBr.Count(); ++b)
                if (s.BrocheVisible(*s.LBr.Broche(b)))
                    x.PointsCles[static_cast<std::size_t>(x.ClesBroches[p++])] = {s.Folio(), s.LBr.Broche(b)->Pos};
        }
        // Only the records' pins are asked for by their place.
        x.ClesBroches = {};
    }
    // The segments' ends by key, a zero-length one's once, in the order of
    // the segments.
    const auto bouts = [&](auto&& f) {
        for (std::size_t i = 0; i < x.ClesBouts.size(); ++i) {
            const auto [k1, k2] = x.ClesBouts[i];
            f(k1, static_cast<int>(i));
            if (k2 != k1)
                f(k2, static_cast<int>(i));
        }
    };
    std::size_t nombreBouts = 0;
    for (const auto& [k1, k2] : x.ClesBouts)
        nombreBouts += k1 == k2 ? 1 : 2;
    x.Bouts.ConstruireDe(nombrePoints, nombreBouts, bouts);
    std::sort(x.Obliques.begin(), x.Obliques.end());
    using indexconnexions::GarderDistinctsIndex;
    using indexconnexions::GarderPremierIndex;
    x.PremierTraversantH.assign(static_cast<std::size_t>(nombrePoints), -1);
    x.PremierTraversantV.assign(static_cast<std::size_t>(nombrePoints), -1);
    x.PremierBoutH.assign(static_cast<std::size_t>(nombrePoints), -1);
    x.PremierBoutV.assign(static_cast<std::size_t>(nombrePoints), -1);
    x.NombreFils.assign(static_cast<std::size_t>(nombrePoints), 0);
    // The wires ending at each key, and the first of each direction.
    bouts([&](int k, int i) {
        const Donnees::Segment& f = x.Segments[static_cast<std::size_t>(i)];
        if (!f.Fil)
            return;
        ++x.NombreFils[static_cast<std::size_t>(k)];
        if (f.A1.Y == f.A2.Y)
            GarderPremierIndex(x.PremierBoutH[static_cast<std::size_t>(k)], i);
        if (f.A1.X == f.A2.X)
            GarderPremierIndex(x.PremierBoutV[static_cast<std::size_t>(k)], i);
    });
    for (int i = 0; i < LJ.Count(); ++i) {
        const TJonction& j = *LJ.Jonction(i);
        x.Jonctions.Inserer(j.Folio(), j.Pos(), 0);
    }
    // The wires (AFil) or the buses counted along their rows (ALigne) or
    // their columns, the list sized once: grown by doubling, a large
    // document's were copied a dozen times into fresh memory. A zero-length
    // one is on both.
    const auto compter = [&](TComptesLignes& AComptes, bool AFil, bool ALigne) {
        const auto retenu = [&](const Donnees::Segment& f) {
            return f.Fil == AFil && (ALigne ? f.A1.Y == f.A2.Y : f.A1.X == f.A2.X);
        };
        std::size_t longs = 0;
        std::size_t nuls = 0;
        for (const Donnees::Segment& f : x.Segments)
            if (retenu(f))
                ++(f.A1 == f.A2 ? nuls : longs);
        AComptes.Reserver(longs, nuls);
        for (const Donnees::Segment& f : x.Segments) {
            if (!retenu(f))
                continue;
            if (ALigne)
                AComptes.Ajouter(f.Folio, f.A1.Y, f.A1.X, f.A2.X);
            else
                AComptes.Ajouter(f.Folio, f.A1.X, f.A1.Y, f.A2.Y);
        }
        AComptes.Terminer();
    };
    // For each direction: the keys strictly inside a segment along it, the
    // wires through each of them, and the trees of the T and I meetings over
    // those keys alone. Each wire is put on the nodes over the run of points
    // strictly inside it, and each point reads the nodes above it: wires
    // nested on one point put a point inside most of them, and listing them
    // at every point grew with the square of their number.
    struct Traversants {
        int Premier = -1;
        std::array<std::pair<int, int>, 2> ParFin{{{-1, 0}, {-1, 0}}};
        std::array<std::pair<int, int>, 2> ParDebut{{{-1, 0}, {-1, 0}}};
    };
    // A wire's run of places strictly inside it, among all the keys of its line.
    struct RunFil {
        int Debut = 0;
        int Fin = 0;
        int Indice = 0;
    };
    const auto direction = [&](bool horizontal, TPointsLignes& cles, TableGrande<Donnees::TraversantsPoint>& traversants,
                               TableGrande<int>& premierTraversant, const TableGrande<int>& boutsTravers,
                               TArbreSegments<int>& arbreT, TArbreSegments<indexconnexions::PremiersDistincts3>& arbreI) {
        TableGrande<int> rangs;
        TableGrande<int> placeDe;
        TableGrande<char> gardes;
        TableGrande<RunFil> runs;
        const auto n = static_cast<std::size_t>(nombrePoints);
        cles.Reserver(n);
        for (int k = 0; k < nombrePoints; ++k) {
            const auto& [fe, p] = x.PointsCles[static_cast<std::size_t>(k)];
            if (horizontal)
                cles.Ajouter(fe, p.Y, p.X, k);
            else
                cles.Ajouter(fe, p.X, p.Y, k);
        }
        cles.Terminer();
        // A segment's ends are keys of its line: the places between theirs
        // are the points strictly inside it, with no search.
        placeDe.resize(n);
        for (std::size_t place = 0; place < n; ++place)
            placeDe[static_cast<std::size_t>(cles.Indice(static_cast<int>(place)))] = static_cast<int>(place);
        // The runs strictly inside the segments, counted up at their first
        // place and down past their last: the places where the sum is
        // positive are kept, and each place's rank among them numbers it.
        rangs.assign(n + 1, 0);
        runs.clear();
        const auto leLong = [&](const Donnees::Segment& f) { return horizontal ? f.A1.Y == f.A2.Y : f.A1.X == f.A2.X; };
        const auto etendue = [&](const Donnees::Segment& f) {
            const int c1 = horizontal ? f.A1.X : f.A1.Y;
            const int c2 = horizontal ? f.A2.X : f.A2.Y;
            return std::pair{std::min(c1, c2), std::max(c1, c2)};
        };
        for (int i = 0; i < x.NbF; ++i) {
            const Donnees::Segment& f = x.Segments[static_cast<std::size_t>(i)];
            if (!leLong(f) || f.A1 == f.A2)
                continue;
            const auto& bouts = x.ClesBouts[static_cast<std::size_t>(i)];
            const bool croissant = horizontal ? f.A1.X < f.A2.X : f.A1.Y < f.A2.Y;
            const int l = placeDe[static_cast<std::size_t>(croissant ? bouts[0] : bouts[1])] + 1;
            const int r = placeDe[static_cast<std::size_t>(croissant ? bouts[1] : bouts[0])];
            if (l >= r)
                continue;
            ++rangs[static_cast<std::size_t>(l)];
            --rangs[static_cast<std::size_t>(r)];
            if (f.Fil)
                runs.push_back({l, r, i});
        }
        gardes.assign(n, 0);
        int couverture = 0;
        int gardees = 0;
        for (std::size_t place = 0; place < n; ++place) {
            couverture += rangs[place];
            rangs[place] = gardees;
            if (couverture > 0) {
                gardes[place] = 1;
                ++gardees;
            }
        }
        rangs[n] = gardees;
        cles.GarderSeulement(gardes);
        // Kept for the queries: what the other points took is given back.
        cles.Ajuster();
        const auto m = static_cast<std::size_t>(gardees);
        TArbreSegments<Traversants> arbre(m);
        for (const RunFil& run : runs) {
            const int i = run.Indice;
            const std::pair<int, int> e = etendue(x.Segments[static_cast<std::size_t>(i)]);
            const int debut = e.first;
            const int fin = e.second;
            arbre.Sur(static_cast<std::size_t>(rangs[static_cast<std::size_t>(run.Debut)]),
                      static_cast<std::size_t>(rangs[static_cast<std::size_t>(run.Fin)]), [&](Traversants& t) {
                          GarderPremierIndex(t.Premier, i);
                          GarderDistinctsIndex(t.ParFin, i, fin);
                          GarderDistinctsIndex(t.ParDebut, i, debut);
                      });
        }
        traversants.assign(m, Donnees::TraversantsPoint{});
        arbreT = TArbreSegments<int>(m);
        arbreI = TArbreSegments<indexconnexions::PremiersDistincts3>(m);
        for (std::size_t place = 0; place < m; ++place) {
            const auto k = static_cast<std::size_t>(cles.Indice(static_cast<int>(place)));
            Donnees::TraversantsPoint& tp = traversants[place];
            arbre.AuDessus(place, [&](const Traversants& t) {
                GarderPremierIndex(premierTraversant[k], t.Premier);
                indexconnexions::FusionnerDistinctsIndex(tp.ParFin, t.ParFin);
                indexconnexions::FusionnerDistinctsIndex(tp.ParDebut, t.ParDebut);
            });
            const auto& [fe, p] = x.PointsCles[k];
            const int travers = boutsTravers[k];
            arbreT.Feuille(place) = travers >= 0 && x.Jonctions.Valeur(fe, p) < 0 ? travers : -1;
            // The wires along the line ending there, as (place, coordinate of
            // the other end, a zero-length one's its own), each with another
            // coordinate than those before it.
            indexconnexions::PremiersDistincts3& bout = arbreI.Feuille(place);
            bout = indexconnexions::AucunPremier3;
            for (const int i : x.Bouts.Groupe(static_cast<int>(k))) {
                const Donnees::Segment& f = x.Segments[static_cast<std::size_t>(i)];
                if (!f.Fil || !leLong(f))
                    continue;
                const TPoint autre = p == f.A1 ? f.A2 : f.A1;
                GarderDistinctsIndex(bout, i, horizontal ? autre.X : autre.Y);
            }
        }
        arbreT.Construire([](int& a, int b) { GarderPremierIndex(a, b); });
        arbreI.Construire([](auto& a, const auto& b) { indexconnexions::FusionnerDistinctsIndex(a, b); });
    };
    // The two directions and the four counts write nothing the others read
    // or write: each is made on a thread of its own when there are free
    // processors, the directions (the longest) first.
    PartiesEnOrdre(
        6,
        [&](std::size_t k) {
            switch (k) {
            case 0:
                direction(true, x.DedansLignes, x.TraversantsH, x.PremierTraversantH, x.PremierBoutV, x.TLignes,
                          x.ILignes);
                break;
            case 1:
                direction(false, x.DedansColonnes, x.TraversantsV, x.PremierTraversantV, x.PremierBoutH, x.TColonnes,
                          x.IColonnes);
                break;
            case 2:
                compter(x.FilsLigne, true, true);
                break;
            case 3:
                compter(x.FilsColonne, true, false);
                break;
            case 4:
                compter(x.BusLigne, false, true);
                break;
            default:
                compter(x.BusColonne, false, false);
                break;
            }
        },
        [](std::size_t) {});
    // PointSurFilHV's answer at a pin: the first wire holding its point, and
    // whether the point is inside it rather than at an end.
    x.BrocheDansFil.assign(static_cast<std::size_t>(nombrePoints), false);
    for (std::size_t k = 0; k < static_cast<std::size_t>(nombrePoints); ++k)
        if (x.NombreBroches[k] != 0)
            x.BrocheDansFil[k] = x.PremierTraverse(k);

    {
        // The answers at the junctions, the labels and the bus entries'
        // second ends, once a point.
        const auto demander = [&](int AFolio, TPoint APos) {
            if (x.PointsDemandes.Valeur(AFolio, APos) >= 0)
                return;
            Donnees::ReponsesPoint r;
            r.Fil = x.FilAuPoint(AFolio, APos);
            r.FilsEntre = x.FilsEntre(AFolio, APos);
            r.Bus = x.BusHV(AFolio, APos);
            x.PointsDemandes.Inserer(AFolio, APos, static_cast<int>(x.Reponses.size()));
            x.Reponses.push_back(r);
        };
        for (int i = 0; i < LJ.Count(); ++i)
            demander(LJ.Jonction(i)->Folio(), LJ.Jonction(i)->Pos());
        for (int i = 0; i < LL.Count(); ++i)
            demander(LL.Label(i)->Folio(), LL.Label(i)->Pos());
        for (int i = 0; i < LE.Count(); ++i)
            demander(LE.EntreBus(i)->Folio(), LE.EntreBus(i)->A2);
    }
    x.NomsEntrees.Reserver(static_cast<std::size_t>(LE.Count()));
    for (int i = 0; i < LE.Count(); ++i) {
        const TEntreBus& e = *LE.EntreBus(i);
        x.Entrees.Inserer(e.Folio(), e.A1, i);
        x.NomsEntrees.Ajouter(e.Text, i, [&](int k) -> const QString& { return x.TexteEntree(k); });
    }
    x.NomsLabels.Reserver(static_cast<std::size_t>(LL.Count()));
    x.LabelsLigne.Reserver(0, static_cast<std::size_t>(LL.Count()));
    x.LabelsColonne.Reserver(0, static_cast<std::size_t>(LL.Count()));
    x.LabelsObliques.reserve(static_cast<std::size_t>(LL.Count()));
    for (int i = 0; i < LL.Count(); ++i) {
        // The labels lie among the symbols: each, then its text, asked for ahead.
        constexpr int avance = 8;
        if (i + avance < LL.Count())
            __builtin_prefetch(LL.Label(i + avance));
        if (i + avance / 2 < LL.Count())
            __builtin_prefetch(LL.Label(i + avance / 2)->Text.constData());
        const TLabele& l = *LL.Label(i);
        x.NomsLabels.Ajouter(l.Text, i, [&](int k) -> const QString& { return x.TexteLabel(k); });
        x.LabelsLigne.Ajouter(l.Folio(), l.Pos().Y, l.Pos().X, l.Pos().X);
        x.LabelsColonne.Ajouter(l.Folio(), l.Pos().X, l.Pos().Y, l.Pos().Y);
        x.LabelsObliques.emplace_back(l.Folio(), i);
    }
    x.LabelsLigne.Terminer();
    x.LabelsColonne.Terminer();
    std::sort(x.LabelsObliques.begin(), x.LabelsObliques.end());
}

TIndexConnexions::~TIndexConnexions() = default;

bool TIndexConnexions::RemplirParFolio(const TFichesSymboles& AFiches)
{
    Donnees& x = *d;
    const std::size_t nombreSegments = x.Segments.size();
    const std::size_t nombreBroches = AFiches.Broches.size();
    // Sheets above this share one table.
    constexpr int FoliosPropres = 4096;
    int dernier = -1;
    for (const int f : {nombreSegments > 0 ? x.Segments.front().Folio : 0,
                        nombreBroches > 0 ? AFiches.Broches.front().Folio : 0,
                        nombreSegments > 0 ? x.Segments.back().Folio : 0,
                        nombreBroches > 0 ? AFiches.Broches.back().Folio : 0}) {
        if (f < 0 || f >= FoliosPropres)
            return false;
        dernier = std::max(dernier, f);
    }
    const auto folios = static_cast<std::size_t>(dernier) + 1;
    // Each sheet's segments and pins: [debut[f], debut[f + 1]).
    std::vector<std::size_t> debutSegments(folios + 1, nombreSegments);
    std::vector<std::size_t> debutBroches(folios + 1, nombreBroches);
    for (std::size_t i = nombreSegments; i-- > 0;)
        debutSegments[static_cast<std::size_t>(x.Segments[i].Folio)] = i;
    for (std::size_t p = nombreBroches; p-- > 0;)
        debutBroches[static_cast<std::size_t>(AFiches.Broches[p].Folio)] = p;
    for (std::size_t f = folios; f-- > 0;) {
        debutSegments[f] = std::min(debutSegments[f], debutSegments[f + 1]);
        debutBroches[f] = std::min(debutBroches[f], debutBroches[f + 1]);
    }
    // Parts of some thirty thousand objects: a small drawing's stay on this thread.
    std::vector<std::size_t> coupes{0};
    for (std::size_t f = 0; f < folios; ++f)
        if (debutSegments[f + 1] - debutSegments[coupes.back()] + debutBroches[f + 1] - debutBroches[coupes.back()]
            >= 32768)
            coupes.push_back(f + 1);
    if (coupes.back() != folios)
        coupes.push_back(folios);
    const std::size_t parties = coupes.size() - 1;
    x.ClesBouts.resize(nombreSegments);
    std::vector<int> nombre(folios, 0);
    // Each sheet's points numbered from 0 in the order of its segments'
    // ends, then of its pins; each part writes only its own sheets' entries.
    PartiesEnOrdre(
        parties,
        [&](std::size_t k) {
            for (std::size_t f = coupes[k]; f < coupes[k + 1]; ++f) {
                const int folio = static_cast<int>(f);
                int n = 0;
                const auto inserer = [&](TPoint P) {
                    const auto [v, neuf] = x.Points.InsererSurFolio(folio, P, n);
                    if (neuf)
                        ++n;
                    return v;
                };
                for (std::size_t i = debutSegments[f]; i < debutSegments[f + 1]; ++i) {
                    const Donnees::Segment& s = x.Segments[i];
                    const int k1 = inserer(s.A1);
                    x.ClesBouts[i] = {k1, s.A2 != s.A1 ? inserer(s.A2) : k1};
                }
                for (std::size_t p = debutBroches[f]; p < debutBroches[f + 1]; ++p)
                    if (AFiches.Broches[p].Visible)
                        x.ClesBroches[p] = inserer(AFiches.Broches[p].Pos);
                nombre[f] = n;
            }
        },
        [](std::size_t) {});
    // Then sheet after sheet from where the sheets before end.
    std::vector<int> decalage(folios, 0);
    int total = 0;
    for (std::size_t f = 0; f < folios; ++f) {
        decalage[f] = total;
        if (nombre[f] > 0)
            x.Points.Numeroter(static_cast<int>(f), total, nombre[f]);
        total = AddChecked(total, nombre[f]);
    }
    PartiesEnOrdre(
        parties,
        [&](std::size_t k) {
            for (std::size_t f = coupes[k]; f < coupes[k + 1]; ++f) {
                for (std::size_t i = debutSegments[f]; i < debutSegments[f + 1]; ++i) {
                    x.ClesBouts[i][0] += decalage[f];
                    x.ClesBouts[i][1] += decalage[f];
                }
                for (std::size_t p = debutBroches[f]; p < debutBroches[f + 1]; ++p)
                    if (x.ClesBroches[p] >= 0)
                        x.ClesBroches[p] += decalage[f];
            }
        },
        [](std::size_t) {});
    x.NombreBroches.assign(static_cast<std::size_t>(total), 0);
    for (const int k : x.ClesBroches)
        if (k >= 0)
            ++x.NombreBroches[static_cast<std::size_t>(k)];
    for (std::size_t i = 0; i < nombreSegments; ++i) {
        const Donnees::Segment& s = x.Segments[i];
        if (s.A1.Y != s.A2.Y && s.A1.X != s.A2.X)
            x.Obliques.emplace_back(s.Folio, static_cast<int>(i));
    }
    return true;
}

namespace {

[[noreturn]] void IndexConnexionsPerime()
{
    throw Exception(QStringLiteral("Index des connexions périmé"));
}

} // namespace

// Asked by every query: kept small enough to be inlined, the error apart.
inline void TIndexConnexions::VerifierAJour() const
{
    const Donnees& x = *d;
    if (x.LS.Count() != x.NbS || x.LF.Count() != x.NbF || x.LJ.Count() != x.NbJ || x.LL.Count() != x.NbL
        || x.LE.Count() != x.NbE)
        IndexConnexionsPerime();
}

TFilBus* TIndexConnexions::BrocheToFil(const TBroche& B, int Fe) const
{
    return BrocheToFil(B.Pos, Fe);
}

TFilBus* TIndexConnexions::BrocheToFil(TPoint APos, int Fe) const
{
    VerifierAJour();
    for (int i : d->BoutsAu(Fe, APos))
        if (d->EstFil(i))
            return d->LF.FilBus(i);
    return nullptr;
}

int TIndexConnexions::NombreDeFil_Bout(TPoint Pg, int Fe) const
{
    VerifierAJour();
    int n = 0;
    for (int i : d->BoutsAu(Fe, Pg))
        if (d->EstFil(i))
            ++n;
    return n;
}

TIndexConnexions::TEtatBroche TIndexConnexions::EtatBroche(int APlace) const
{
    VerifierAJour();
    if (!d->Fiches)
        throw Exception(QStringLiteral("Index des connexions sans fiches des symboles"));
    VerifierIndex(APlace, static_cast<std::int64_t>(d->ClesBroches.size()));
    const TFicheBroche& b = d->Fiches->Broches[static_cast<std::size_t>(APlace)];
    TEtatBroche e;
    e.EntreeBus = d->Entrees.Valeur(b.Folio, b.Pos) >= 0;
    const int k = d->ClesBroches[static_cast<std::size_t>(APlace)];
    if (k < 0) {
        // A hidden pin: its point may hold nothing of the index.
        TPositionSD position = pNul;
        e.Fil = BrocheToFil(b.Pos, b.Folio) != nullptr;
        e.NombreBroches = NombreDeBrocheAuPoint(b.Pos, b.Folio);
        e.DansFil = PointSurFilHV(b.Pos, b.Folio, position) && position == pEntre;
        return e;
    }
    e.Fil = d->NombreFils[static_cast<std::size_t>(k)] > 0;
    e.NombreBroches = d->NombreBroches[static_cast<std::size_t>(k)];
    e.DansFil = d->BrocheDansFil[static_cast<std::size_t>(k)];
    return e;
}

int TIndexConnexions::NombreDeFil_BoutDuSegment(int AIndice, int ABout) const
{
    VerifierAJour();
    VerifierIndex(AIndice, d->NbF);
    VerifierIndex(ABout, 2);
    const int k = d->ClesBouts[static_cast<std::size_t>(AIndice)][static_cast<std::size_t>(ABout)];
    return d->NombreFils[static_cast<std::size_t>(k)];
}

bool TIndexConnexions::PointSurFilHV(TPoint Pg, int Fe, TPositionSD& Pos) const
{
    VerifierAJour();
    const Donnees& x = *d;
    if (x.FilsLigne.Chevauchant(Fe, Pg.Y, Pg.X, Pg.X) == 0 && x.FilsColonne.Chevauchant(Fe, Pg.X, Pg.Y, Pg.Y) == 0)
        return false;
    // Every segment's ends are keys: a point that is none lies inside every
    // wire holding it.
    const int k = x.Points.Valeur(Fe, Pg);
    Pos = k >= 0 && !x.PremierTraverse(static_cast<std::size_t>(k)) ? pBout1 : pEntre;
    return true;
}

bool TIndexConnexions::PointSurBusHV(TPoint Pg, int Fe) const
{
    VerifierAJour();
    if (const Donnees::ReponsesPoint* r = d->Reponse(Fe, Pg))
        return r->Bus;
    return d->BusHV(Fe, Pg);
}

int TIndexConnexions::NombreDeFil_Entre(TPoint Pg, int Fe) const
{
    VerifierAJour();
    if (const Donnees::ReponsesPoint* r = d->Reponse(Fe, Pg))
        return r->FilsEntre;
    return d->FilsEntre(Fe, Pg);
}

bool TIndexConnexions::PointSurJonction(TPoint Pg, int Fe) const
{
    VerifierAJour();
    return d->Jonctions.Valeur(Fe, Pg) >= 0;
}

bool TIndexConnexions::CroisementFilAuPoint(TPoint Pg, int Fe) const
{
    return NombreDeFil_Entre(Pg, Fe) >= 2 && !PointSurJonction(Pg, Fe);
}

bool TIndexConnexions::FilEnI(const TFilBus& F, TPoint& Pi) const
{
    VerifierAJour();
    const int i = d->IndiceDe(F);
    if (i >= 0)
        return FilEnI(i, Pi);
    // A wire from elsewhere: every wire of its sheet is a candidate. Those
    // sharing an end with F never overlap it without connection
    // (TFilBus.CoupantEnIAvec): told from the ends read at the build.
    const int fe = F.Folio();
    for (int k = 0; k < d->NbF; ++k) {
        const Donnees::Segment& g = d->Segments[static_cast<std::size_t>(k)];
        if (!g.Fil || g.Folio != fe || g.A1 == F.A1 || g.A1 == F.A2 || g.A2 == F.A1 || g.A2 == F.A2)
            continue;
        if (F.CoupantEnIAvec(d->Fil(k), Pi))
            return true;
    }
    return false;
}

// What the meeting queries of one segment of LF read: along which line it
// lies, its stretch there, its ends' keys, and the points strictly inside it
// as a run of that line's keys. Empty for an oblique one, which meets
// nothing in a T or an I.
struct TIndexConnexions::SegmentHV {
    bool Valide = false;
    bool Horizontal = false;
    bool Vertical = false;
    // The smaller and larger coordinate along the line.
    int Debut = 0;
    int Fin = 0;
    // The keys of the ends at Debut and at Fin.
    std::size_t ClePres = 0;
    std::size_t CleLoin = 0;
    std::size_t DedansDebut = 0;
    std::size_t DedansFin = 0;
};

TIndexConnexions::SegmentHV TIndexConnexions::LireSegmentHV(int AIndice) const
{
    VerifierAJour();
    VerifierIndex(AIndice, d->NbF);
    const Donnees& x = *d;
    const Donnees::Segment& F = x.Segments[static_cast<std::size_t>(AIndice)];
    SegmentHV s;
    s.Horizontal = F.A1.Y == F.A2.Y;
    s.Vertical = F.A1.X == F.A2.X;
    if (!s.Horizontal && !s.Vertical)
        return s;
    s.Valide = true;
    const int c1 = s.Horizontal ? F.A1.X : F.A1.Y;
    const int c2 = s.Horizontal ? F.A2.X : F.A2.Y;
    const auto& cles = x.ClesBouts[static_cast<std::size_t>(AIndice)];
    s.Debut = std::min(c1, c2);
    s.Fin = std::max(c1, c2);
    s.ClePres = static_cast<std::size_t>(c1 < c2 ? cles[0] : cles[1]);
    s.CleLoin = static_cast<std::size_t>(c1 < c2 ? cles[1] : cles[0]);
    if (s.Debut < s.Fin) {
        const TPointsLignes& ligne = s.Horizontal ? x.DedansLignes : x.DedansColonnes;
        const auto [l, r] = ligne.Plage(F.Folio, s.Horizontal ? F.A1.Y : F.A1.X, s.Debut + 1, s.Fin - 1);
        s.DedansDebut = static_cast<std::size_t>(l);
        s.DedansFin = static_cast<std::size_t>(r);
    }
    return s;
}

bool TIndexConnexions::FilEnI(int AIndice, TPoint& Pi) const
{
    const SegmentHV s = LireSegmentHV(AIndice);
    if (!s.Valide)
        return false;
    const Donnees& x = *d;
    // A wire along F's line that overlaps it without sharing an end either
    // passes through an end of F or ends strictly inside F: the first one
    // of each such point, leaving out those that end where F ends.
    int premier = -1;
    const auto premierHors = [](const auto& premiers, std::initializer_list<int> exclus) {
        for (const auto& [g, v] : premiers)
            if (g >= 0 && std::find(exclus.begin(), exclus.end(), v) == exclus.end())
                return g;
        return -1;
    };
    if (s.Horizontal && s.Vertical) {
        // A zero-length segment lies along both lines through its point.
        indexconnexions::GarderPremierIndex(premier, x.PremierTraversantH[s.ClePres]);
        indexconnexions::GarderPremierIndex(premier, x.PremierTraversantV[s.ClePres]);
    } else {
        if (const Donnees::TraversantsPoint* t = x.TraversantsAu(s.Horizontal, s.ClePres))
            indexconnexions::GarderPremierIndex(premier, premierHors(t->ParFin, {s.Fin}));
        if (const Donnees::TraversantsPoint* t = x.TraversantsAu(s.Horizontal, s.CleLoin))
            indexconnexions::GarderPremierIndex(premier, premierHors(t->ParDebut, {s.Debut}));
        // The first wires ending strictly inside F, of distinct other ends:
        // two of them may end where F does, a third cannot.
        indexconnexions::PremiersDistincts3 dedans = indexconnexions::AucunPremier3;
        (s.Horizontal ? x.ILignes : x.IColonnes).Sur(s.DedansDebut, s.DedansFin, [&](const auto& n) {
            indexconnexions::FusionnerDistinctsIndex(dedans, n);
        });
        indexconnexions::GarderPremierIndex(premier, premierHors(dedans, {s.Debut, s.Fin}));
    }
    // TFilBus.CoupantEnIAvec names the meeting point.
    return premier >= 0 && x.Fil(AIndice).CoupantEnIAvec(x.Fil(premier), Pi);
}

bool TIndexConnexions::FilEnTSansJonction(const TFilBus& F, TPoint& Pi) const
{
    VerifierAJour();
    const int i = d->IndiceDe(F);
    if (i >= 0)
        return FilEnTSansJonction(i, Pi);
    // A wire from elsewhere: every segment is a candidate.
    for (int k = 0; k < d->NbF; ++k) {
        const TFilBus& f = d->Fil(k);
        TPoint p;
        if (f.IsFil() && F.CoupantEnTAvec(f, p) && d->Jonctions.Valeur(F.Folio(), p) < 0) {
            Pi = p;
            return true;
        }
    }
    return false;
}

bool TIndexConnexions::FilEnTSansJonction(int AIndice, TPoint& Pi) const
{
    const SegmentHV s = LireSegmentHV(AIndice);
    // An oblique segment meets nothing in a T.
    if (!s.Valide)
        return false;
    const Donnees& x = *d;
    const Donnees::Segment& F = x.Segments[static_cast<std::size_t>(AIndice)];
    // TFilBus.CoupantEnTAvec against every wire, the first one in list order
    // whose meeting point has no junction. A wire across F meets it where it
    // passes through an end of F, or where it ends strictly inside F: every
    // wire of one such point meets F there, so each point gives its first
    // wire, and the first of those without a junction is the answer. (A
    // wire ending at an end of F shares that end, and meets it in no T.)
    int premier = -1;
    const auto retenir = [&](int f, TPoint p) {
        if (f >= 0 && (premier < 0 || f < premier) && x.Jonctions.Valeur(F.Folio, p) < 0) {
            premier = f;
            Pi = p;
        }
    };
    if (s.Horizontal && s.Vertical) {
        // A zero-length segment is across every row and column through its point.
        retenir(x.PremierTraversantH[s.ClePres], F.A1);
        retenir(x.PremierTraversantV[s.ClePres], F.A1);
        return premier >= 0;
    }
    const TableGrande<int>& traversants = s.Horizontal ? x.PremierTraversantV : x.PremierTraversantH;
    const auto& cles = x.ClesBouts[static_cast<std::size_t>(AIndice)];
    retenir(traversants[static_cast<std::size_t>(cles[0])], F.A1);
    retenir(traversants[static_cast<std::size_t>(cles[1])], F.A2);
    // The points inside F carry their first wire across without a junction
    // there already.
    int dedans = -1;
    (s.Horizontal ? x.TLignes : x.TColonnes).Sur(s.DedansDebut, s.DedansFin, [&](int g) {
        indexconnexions::GarderPremierIndex(dedans, g);
    });
    if (dedans >= 0 && (premier < 0 || dedans < premier)) {
        // Its end on F's line.
        const Donnees::Segment& g = x.Segments[static_cast<std::size_t>(dedans)];
        premier = dedans;
        Pi = (s.Horizontal ? g.A1.Y == F.A1.Y : g.A1.X == F.A1.X) ? g.A1 : g.A2;
    }
    return premier >= 0;
}

bool TIndexConnexions::JonctionSurFil(const TJonction& J) const
{
    return FilAuPoint(J.Folio(), J.Pos());
}

bool TIndexConnexions::LabelSurFil(const TLabele& L) const
{
    return FilAuPoint(L.Folio(), L.Pos());
}

bool TIndexConnexions::FilAuPoint(int Fe, TPoint P) const
{
    VerifierAJour();
    if (const Donnees::ReponsesPoint* r = d->Reponse(Fe, P))
        return r->Fil;
    return d->FilAuPoint(Fe, P);
}

TEntreBus* TIndexConnexions::BrocheToEntreBus(const TBroche& B, int Fe) const
{
    return BrocheToEntreBus(B.Pos, Fe);
}

TEntreBus* TIndexConnexions::BrocheToEntreBus(TPoint APos, int Fe) const
{
    VerifierAJour();
    const int i = d->Entrees.Valeur(Fe, APos);
    return i < 0 ? nullptr : d->LE.EntreBus(i);
}

int TIndexConnexions::NombreEntreBusDeNom(const QString& ANom) const
{
    VerifierAJour();
    return d->NomsEntrees.Nombre(ANom, [&](int k) -> const QString& { return d->TexteEntree(k); });
}

int TIndexConnexions::NombreDeBrocheAuPoint(TPoint Pg, int Fe) const
{
    VerifierAJour();
    const int k = d->Points.Valeur(Fe, Pg);
    return k < 0 ? 0 : d->NombreBroches[static_cast<std::size_t>(k)];
}

int TIndexConnexions::NombreLabelDeNom(const QString& ANom) const
{
    VerifierAJour();
    return d->NomsLabels.Nombre(ANom, [&](int k) -> const QString& { return d->TexteLabel(k); });
}

int TIndexConnexions::NombreLabelSurFil(const TFilBus& F) const
{
    VerifierAJour();
    const int fe = F.Folio();
    if (F.IsHorizontal())
        return d->LabelsLigne.Chevauchant(fe, F.A1.Y, std::min(F.A1.X, F.A2.X), std::max(F.A1.X, F.A2.X));
    if (F.IsVertical())
        return d->LabelsColonne.Chevauchant(fe, F.A1.X, std::min(F.A1.Y, F.A2.Y), std::max(F.A1.Y, F.A2.Y));
    int n = 0;
    for (auto it = std::lower_bound(d->LabelsObliques.begin(), d->LabelsObliques.end(), std::pair{fe, -1});
         it != d->LabelsObliques.end() && it->first == fe; ++it)
        if (PointDansCadre(d->LL.Label(it->second)->Pos(), F.A1, F.A2))
            ++n;
    return n;
}
