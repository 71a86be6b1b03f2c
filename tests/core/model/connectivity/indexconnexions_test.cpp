// The indexed connection queries answer exactly as the list queries do: the
// same first object, the same count, the same meeting point, on crowded
// random drawings where ends, crossings, overlaps and T meetings abound.

#include "core/model/connectivity/indexconnexions.h"
#include "core/model/connectivity/indexpoints.h"
#include "core/platform/processeurslibres.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <map>
#include <random>
#include <tuple>

namespace {

// Where the net search puts a power symbol: its first supply pin.
bool PremierePointAlim(const TSymbole& s, TPoint& p)
{
    if (!s.IsAlim())
        return false;
    for (int b = 0; b < s.LBr.Count(); ++b)
        if (s.LBr.Broche(b)->IsAlim()) {
            p = s.LBr.Broche(b)->Pos;
            return true;
        }
    return false;
}

// Lists that own their objects for the test's life.
struct DessinAleatoire {
    TListSym LS;
    TListFBu LF;
    TListJon LJ;
    TListLab LL;
    TListEntB LE;

    ~DessinAleatoire()
    {
        for (TListObjet* l : std::initializer_list<TListObjet*>{&LS, &LF, &LJ, &LL, &LE})
            l->FreeObjetPointe();
    }

    explicit DessinAleatoire(unsigned graine, int symboles = 10)
    {
        std::mt19937 g(graine);
        const auto coord = [&]() { return static_cast<int>(g() % 8) * 100; };
        const auto point = [&]() { return TPoint{coord(), coord()}; };
        const auto folio = [&]() { return static_cast<int>(g() % 2); };
        for (int i = 0; i < 60; ++i) {
            const TPoint a = point();
            TPoint b = a;
            switch (g() % 5) {
            case 0: b.X = coord(); break;
            case 1: b.Y = coord(); break;
            case 2: b = point(); break; // oblique, mostly
            case 3: break;              // zero length
            default: b.X = coord(); break;
            }
            LF.Add(new TFilBus(a, b, g() % 4 == 0 ? TTipeBusFil::bus : TTipeBusFil::fil, folio()));
        }
        for (int i = 0; i < 15; ++i) {
            auto* j = new TJonction(point());
            j->SetFolio(folio());
            LJ.Add(j);
        }
        for (int i = 0; i < 20; ++i) {
            auto* l = new TLabele(point(), QStringLiteral("L%1").arg(g() % 6), la_sim, 250);
            l->SetFolio(folio());
            LL.Add(l);
        }
        for (int i = 0; i < 10; ++i) {
            auto* e = new TEntreBus(point(), point(), QStringLiteral("E%1").arg(g() % 4), 2);
            e->SetFolio(folio());
            LE.Add(e);
        }
        for (int i = 0; i < symboles; ++i) {
            auto* s = new TSymbole;
            s->SetFolio(folio());
            s->Divers.AfficherBrocheAlim = g() % 2 == 0;
            for (int b = 0; b < 3; ++b) {
                const TPoint p = point();
                s->LBr.Add(new TBroche(QString::number(b + 1), p, p, p,
                                       b == 2 ? TGenreBroche::alim : TGenreBroche::simpl, TSens::gauche, QString(),
                                       300, TTypeBrocheF::neutre, TTypeBrocheE::eNone, TTypeBrocheT::tNone,
                                       TTypeBrocheP::prNone));
            }
            LS.Add(s);
        }
    }
};

// The wires, and the symbols, sheet after sheet, as documents hold them.
void TrierParFolio(TListObjet& l)
{
    l.Sort([](const TObjet* a, const TObjet* b) {
        return static_cast<const TAvecFolio*>(a)->Folio() - static_cast<const TAvecFolio*>(b)->Folio();
    });
}

// Whether the point is on a wire, and where on it, as the lists say.
void ComparerSurFil(const TIndexConnexions& ix, const TListFBu& lf, TPoint p, int folio)
{
    TPositionSD attendu = pNul;
    TPositionSD obtenu = pNul;
    const bool surFil = lf.PointSurFilHV(p, folio, attendu);
    ASSERT_EQ(ix.PointSurFilHV(p, folio, obtenu), surFil);
    if (surFil) {
        ASSERT_EQ(obtenu, attendu);
    }
}

// The T meeting without a junction of wire i and its point, as the lists
// say, asked of the index by the wire's place (and by the wire too when
// parObjet), counted in tTrouves.
void ComparerT(const TIndexConnexions& ix, const DessinAleatoire& d, int i, bool parObjet, int& tTrouves)
{
    const TFilBus& f = *d.LF.FilBus(i);
    TPoint pa{-1, -1};
    TPoint pb{-1, -1};
    const bool t = d.LF.FilEnTSansJonction(f, d.LJ, pa);
    if (parObjet) {
        ASSERT_EQ(ix.FilEnTSansJonction(f, pb), t);
        ASSERT_EQ(pb, pa);
        pb = {-1, -1};
    }
    ASSERT_EQ(ix.FilEnTSansJonction(i, pb), t);
    ASSERT_EQ(pb, pa);
    tTrouves += t;
}

// The overlap of wire i and its point, as the lists say, asked of the index
// by the wire's place (and by the wire too when parObjet), counted in iTrouves.
void ComparerI(const TIndexConnexions& ix, const DessinAleatoire& d, int i, bool parObjet, int& iTrouves)
{
    const TFilBus& f = *d.LF.FilBus(i);
    TPoint pa{-1, -1};
    TPoint pb{-1, -1};
    const bool chevauche = d.LF.FilEnI(f, pa);
    if (parObjet) {
        ASSERT_EQ(ix.FilEnI(f, pb), chevauche);
        ASSERT_EQ(pb, pa);
        pb = {-1, -1};
    }
    ASSERT_EQ(ix.FilEnI(i, pb), chevauche);
    ASSERT_EQ(pb, pa);
    iTrouves += chevauche;
}

// How many labels the wire carries, as the wire itself counts them.
int LabelsSurFil(const TFilBus& f, const TListLab& ll)
{
    TLabele* l1 = nullptr;
    TLabele* l2 = nullptr;
    int nb = 0;
    f.AvecLabel(l1, l2, ll, nb);
    return nb;
}

void ComparerJonctions(const TIndexConnexions& ix, const DessinAleatoire& d)
{
    for (int i = 0; i < d.LJ.Count(); ++i)
        ASSERT_EQ(ix.JonctionSurFil(*d.LJ.Jonction(i)), d.LF.JonctionSurFil(*d.LJ.Jonction(i)));
}

TEST(IndexConnexions, PointQueriesMatchTheListsEverywhere)
{
    for (unsigned graine = 1; graine <= 40; ++graine) {
        DessinAleatoire d(graine);
        // Half the drawings with their wires sheet after sheet, as documents
        // hold them, half mixed.
        if (graine % 2 == 0)
            TrierParFolio(d.LF);
        const TIndexConnexions ix(d.LS, d.LF, d.LJ, d.LL, d.LE);
        for (int fe = 0; fe < 2; ++fe) {
            for (int x = -100; x <= 800; x += 50) {
                for (int y = -100; y <= 800; y += 50) {
                    const TPoint p{x, y};
                    SCOPED_TRACE(testing::Message() << "graine " << graine << " folio " << fe << " (" << x << ", " << y << ")");
                    TBroche b;
                    b.Pos = p;
                    ASSERT_EQ(ix.BrocheToFil(b, fe), d.LF.BrocheToFil(b, fe));
                    ASSERT_EQ(ix.BrocheToEntreBus(b, fe), d.LE.BrocheToEntreBus(b, fe));
                    ASSERT_EQ(ix.NombreDeFil_Bout(p, fe), d.LF.NombreDeFil_Bout(p, fe));
                    ASSERT_EQ(ix.NombreDeFil_Entre(p, fe), d.LF.NombreDeFil_Entre(p, fe));
                    ASSERT_EQ(ix.PointSurBusHV(p, fe), d.LF.PointSurBusHV(p, fe));
                    ASSERT_EQ(ix.CroisementFilAuPoint(p, fe), d.LF.CroisementFilAuPoint(p, d.LJ, fe));
                    ASSERT_EQ(ix.NombreDeBrocheAuPoint(p, fe), d.LS.NombreDeBrocheAuPoint(p, fe));
                    int indice = -1;
                    ASSERT_EQ(ix.PointSurJonction(p, fe), d.LJ.PointSurJonction(p, indice, fe));
                    ASSERT_NO_FATAL_FAILURE(ComparerSurFil(ix, d.LF, p, fe));
                }
            }
        }
    }
}

TEST(IndexConnexions, WireJunctionAndLabelQueriesMatchTheLists)
{
    int tTrouves = 0;
    int iTrouves = 0;
    for (unsigned graine = 1; graine <= 40; ++graine) {
        DessinAleatoire d(graine);
        if (graine % 2 == 0)
            TrierParFolio(d.LF);
        const TIndexConnexions ix(d.LS, d.LF, d.LJ, d.LL, d.LE);
        for (int i = 0; i < d.LF.Count(); ++i) {
            const TFilBus& f = *d.LF.FilBus(i);
            SCOPED_TRACE(testing::Message() << "graine " << graine << " fil " << i);
            ASSERT_NO_FATAL_FAILURE(ComparerT(ix, d, i, true, tTrouves));
            ASSERT_NO_FATAL_FAILURE(ComparerI(ix, d, i, true, iTrouves));
            ASSERT_EQ(ix.NombreDeFil_BoutDuSegment(i, 0), d.LF.NombreDeFil_Bout(f.A1, f.Folio()));
            ASSERT_EQ(ix.NombreDeFil_BoutDuSegment(i, 1), d.LF.NombreDeFil_Bout(f.A2, f.Folio()));
            ASSERT_EQ(ix.NombreLabelSurFil(f), LabelsSurFil(f, d.LL));
        }
        ASSERT_NO_FATAL_FAILURE(ComparerJonctions(ix, d));
        for (int i = 0; i < d.LL.Count(); ++i) {
            const TLabele& l = *d.LL.Label(i);
            ASSERT_EQ(ix.LabelSurFil(l), d.LF.LabelSurFil(l));
            ASSERT_EQ(ix.NombreLabelDeNom(l.Text), d.LL.NombreLabelDeNom(l.Text));
            ASSERT_EQ(ix.NombreEntreBusDeNom(l.Text), d.LE.NombreEntreBusDeNom(l.Text));
        }
        // Names carried by no object, or differing only in case, count none.
        for (const QString& nom : {QStringLiteral("l1"), QStringLiteral("e1"), QStringLiteral("L1 "), QString()}) {
            ASSERT_EQ(ix.NombreLabelDeNom(nom), d.LL.NombreLabelDeNom(nom));
            ASSERT_EQ(ix.NombreEntreBusDeNom(nom), d.LE.NombreEntreBusDeNom(nom));
        }
        for (int i = 0; i < d.LE.Count(); ++i) {
            const QString& nom = d.LE.EntreBus(i)->Text;
            ASSERT_EQ(ix.NombreEntreBusDeNom(nom), d.LE.NombreEntreBusDeNom(nom));
            ASSERT_EQ(ix.NombreLabelDeNom(nom), d.LL.NombreLabelDeNom(nom));
        }
    }
    // The drawings are crowded enough for both rules to fire often.
    EXPECT_GT(tTrouves, 40);
    EXPECT_GT(iTrouves, 40);
}

// Objects stacked on a few points: wires ending at them, passing through
// them, lying on each other (the same ends several times over, zero-length
// ones), junctions on some of them. The T and I meetings and the point
// queries are worked out per point, not per pair: still the lists' answers.
TEST(IndexConnexions, StackedObjectsGiveTheListsAnswers)
{
    int tTrouves = 0;
    int iTrouves = 0;
    for (unsigned graine = 1; graine <= 12; ++graine) {
        std::mt19937 g(graine);
        DessinAleatoire d(graine, 0);
        d.LF.FreeObjetPointe();
        d.LF.Clear();
        d.LJ.FreeObjetPointe();
        d.LJ.Clear();
        const TPoint centres[] = {{400, 400}, {400, 700}, {900, 400}};
        for (int i = 0; i < 300; ++i) {
            const TPoint c = centres[g() % 3];
            const int l = 100 * static_cast<int>(1 + g() % 6);
            const int m = 100 * static_cast<int>(g() % 4);
            TPoint a = c;
            TPoint b = c;
            switch (g() % 7) {
            case 0: b.X += l; break;                  // ends at the point
            case 1: a.Y -= l; break;
            case 2: a.X -= m; b.X += l; break;        // passes through it, or ends there when m is 0
            case 3: a.Y -= l; b.Y += m; break;
            case 4: break;                            // zero length
            case 5: a.X += m; b.X += m + l; break;    // beside it on its row
            default: std::swap(a, b); a.X -= l; break; // the ends the other way round
            }
            d.LF.Add(new TFilBus(a, b, g() % 5 == 0 ? TTipeBusFil::bus : TTipeBusFil::fil, 0));
        }
        for (int i = 0; i < 30; ++i) {
            const TPoint c = centres[g() % 3];
            if (g() % 2 == 0)
                d.LJ.Add(new TJonction(TPoint{c.X + 100 * static_cast<int>(g() % 3), c.Y}));
        }
        const TIndexConnexions ix(d.LS, d.LF, d.LJ, d.LL, d.LE);
        for (int i = 0; i < d.LF.Count(); ++i) {
            SCOPED_TRACE(testing::Message() << "graine " << graine << " fil " << i);
            ASSERT_NO_FATAL_FAILURE(ComparerT(ix, d, i, false, tTrouves));
            ASSERT_NO_FATAL_FAILURE(ComparerI(ix, d, i, false, iTrouves));
        }
        ASSERT_NO_FATAL_FAILURE(ComparerJonctions(ix, d));
        for (const TPoint c : centres)
            for (int dx = -200; dx <= 700; dx += 100) {
                const TPoint p{c.X + dx, c.Y};
                ASSERT_EQ(ix.NombreDeFil_Entre(p, 0), d.LF.NombreDeFil_Entre(p, 0));
                ASSERT_EQ(ix.PointSurBusHV(p, 0), d.LF.PointSurBusHV(p, 0));
            }
    }
    EXPECT_GT(tTrouves, 100);
    EXPECT_GT(iTrouves, 100);
}

// Wires nested on each other along one row or one column, of lengths that
// all differ: from one point, around one centre, overlapping in steps; wires
// and buses across the line ending on it, junctions and labels on the ends,
// pins on the line. Every answer is worked out along the line once, not
// wire by wire, and is still the lists' one.
TEST(IndexConnexions, NestedWiresGiveTheListsAnswers)
{
    struct Cas {
        const char* nom;
        // The k-th wire along the line, as (start, end) along it.
        std::pair<int, int> (*fil)(int k);
    };
    const Cas cas[] = {
        {"from one point", [](int k) { return std::pair{0, 100 * k}; }},
        {"from one point, the other way round", [](int k) { return std::pair{-100 * k, 0}; }},
        {"around one centre", [](int k) { return std::pair{-100 * k, 100 * k}; }},
        {"overlapping in steps", [](int k) { return std::pair{100 * k, 100 * k + 1000 + 100 * (k % 3)}; }},
    };
    for (const Cas& c : cas) {
        for (const bool colonne : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.nom << (colonne ? ", on a column" : ", on a row"));
            DessinAleatoire d(1, 0);
            for (TListObjet* l : std::initializer_list<TListObjet*>{&d.LF, &d.LJ, &d.LL, &d.LE}) {
                l->FreeObjetPointe();
                l->Clear();
            }
            // Along the line, and across it at a coordinate.
            const auto sur = [&](int u) { return colonne ? TPoint{500, u} : TPoint{u, 500}; };
            const auto travers = [&](int u, int v) { return colonne ? TPoint{500 + v, u} : TPoint{u, 500 + v}; };
            for (int k = 1; k <= 30; ++k) {
                const auto [a, b] = c.fil(k);
                d.LF.Add(new TFilBus(sur(a), sur(b), k % 7 == 0 ? TTipeBusFil::bus : TTipeBusFil::fil, 0));
                if (k % 2 == 0)
                    d.LJ.Add(new TJonction(sur(b)));
                if (k % 3 == 0) {
                    auto* l = new TLabele(sur(a), QStringLiteral("N%1").arg(k % 4), la_sim, 250);
                    d.LL.Add(l);
                }
                // Across the line, ending on it at an end of the wire or beside it.
                if (k % 4 == 1)
                    d.LF.Add(new TFilBus(travers(b, 0), travers(b, 300), TTipeBusFil::fil, 0));
                if (k % 5 == 2)
                    d.LF.Add(new TFilBus(travers(a + 50, -200), travers(a + 50, 0), TTipeBusFil::fil, 0));
                if (k % 6 == 3)
                    d.LF.Add(new TFilBus(travers(a + 50, -200), travers(a + 50, 200), TTipeBusFil::fil, 0));
                if (k % 9 == 4)
                    d.LF.Add(new TFilBus(sur(a + 50), sur(a + 50), TTipeBusFil::fil, 0));
            }
            auto* s = new TSymbole;
            for (int b = 0; b < 4; ++b) {
                const TPoint p = sur(-150 + 250 * b);
                s->LBr.Add(new TBroche(QString::number(b + 1), p, p, p, TGenreBroche::simpl, TSens::gauche,
                                       QString(), 300, TTypeBrocheF::neutre, TTypeBrocheE::eNone,
                                       TTypeBrocheT::tNone, TTypeBrocheP::prNone));
            }
            d.LS.Add(s);
            const TFichesSymboles fiches(d.LS);
            const TIndexConnexions ix(d.LS, d.LF, d.LJ, d.LL, d.LE, &fiches);
            int tTrouves = 0;
            int iTrouves = 0;
            for (int i = 0; i < d.LF.Count(); ++i) {
                SCOPED_TRACE(testing::Message() << "fil " << i);
                ASSERT_NO_FATAL_FAILURE(ComparerT(ix, d, i, false, tTrouves));
                ASSERT_NO_FATAL_FAILURE(ComparerI(ix, d, i, false, iTrouves));
                ASSERT_EQ(ix.NombreLabelSurFil(*d.LF.FilBus(i)), LabelsSurFil(*d.LF.FilBus(i), d.LL));
            }
            ASSERT_NO_FATAL_FAILURE(ComparerJonctions(ix, d));
            for (int i = 0; i < d.LL.Count(); ++i)
                ASSERT_EQ(ix.LabelSurFil(*d.LL.Label(i)), d.LF.LabelSurFil(*d.LL.Label(i)));
            for (int u = -3200; u <= 4500; u += 50) {
                const TPoint p = sur(u);
                SCOPED_TRACE(u);
                ASSERT_EQ(ix.NombreDeFil_Entre(p, 0), d.LF.NombreDeFil_Entre(p, 0));
                ASSERT_EQ(ix.PointSurBusHV(p, 0), d.LF.PointSurBusHV(p, 0));
                ASSERT_EQ(ix.CroisementFilAuPoint(p, 0), d.LF.CroisementFilAuPoint(p, d.LJ, 0));
                ASSERT_NO_FATAL_FAILURE(ComparerSurFil(ix, d.LF, p, 0));
            }
            // The pins: inside a wire or at its end, as the list says.
            for (int b = 0; b < s->LBr.Count(); ++b) {
                const TBroche& br = *s->LBr.Broche(b);
                TPositionSD attendu = pNul;
                const bool dansFil = d.LF.PointSurFilHV(br.Pos, 0, attendu) && attendu == pEntre;
                ASSERT_EQ(ix.EtatBroche(b).DansFil, dansFil) << "broche " << b;
                ASSERT_EQ(ix.EtatBroche(b).Fil, d.LF.BrocheToFil(br, 0) != nullptr) << "broche " << b;
            }
            // Nested wires meet in I's and in T's everywhere.
            EXPECT_GT(tTrouves, 0);
            EXPECT_GT(iTrouves, 0);
        }
    }
}

// A drawing of many sheets, large enough for the point table to be filled in
// several parts on every permitted processor when the records come with the
// symbols: wires and symbols sheet after sheet, as documents hold them. Every
// segment's and pin's answers are those of the index built from the lists
// alone, one object after the other.
TEST(IndexConnexions, ManySheetsFilledInPartsAnswerAsOneByOne)
{
    CompterLaCharge(false);
    const auto retablir = qScopeGuard([] { CompterLaCharge(true); });
    DessinAleatoire d(1, 0);
    for (TListObjet* l : std::initializer_list<TListObjet*>{&d.LF, &d.LJ, &d.LL, &d.LE}) {
        l->FreeObjetPointe();
        l->Clear();
    }
    std::mt19937 g(5);
    const auto coord = [&]() { return static_cast<int>(g() % 12) * 100; };
    const auto point = [&]() { return TPoint{coord(), coord()}; };
    constexpr int Folios = 30;
    for (int folio = 0; folio < Folios; ++folio) {
        // Some sheets hold no wire, some no symbol.
        const int fils = folio % 7 == 3 ? 0 : 1500;
        for (int i = 0; i < fils; ++i) {
            const TPoint a = point();
            TPoint b = a;
            (g() % 2 ? b.X : b.Y) = coord();
            if (g() % 10 == 0)
                b = point();
            d.LF.Add(new TFilBus(a, b, g() % 6 == 0 ? TTipeBusFil::bus : TTipeBusFil::fil, folio));
        }
        for (int i = 0; i < 20; ++i) {
            auto* j = new TJonction(point());
            j->SetFolio(folio);
            d.LJ.Add(j);
        }
        for (int i = folio % 5 == 1 ? 0 : 30; i > 0; --i) {
            auto* s = new TSymbole;
            s->SetFolio(folio);
            s->Divers.AfficherBrocheAlim = g() % 2 == 0;
            for (int b = 0; b < 3; ++b) {
                const TPoint p = point();
                s->LBr.Add(new TBroche(QString::number(b + 1), p, p, p,
                                       b == 2 ? TGenreBroche::alim : TGenreBroche::simpl, TSens::gauche, QString(),
                                       300, TTypeBrocheF::neutre, TTypeBrocheE::eNone, TTypeBrocheT::tNone,
                                       TTypeBrocheP::prNone));
            }
            d.LS.Add(s);
        }
    }
    ASSERT_GT(d.LF.Count(), 35000);
    const TFichesSymboles fiches(d.LS);
    const TIndexConnexions parParties(d.LS, d.LF, d.LJ, d.LL, d.LE, &fiches);
    const TIndexConnexions unParUn(d.LS, d.LF, d.LJ, d.LL, d.LE);
    int rencontres = 0;
    for (int i = 0; i < d.LF.Count(); ++i) {
        SCOPED_TRACE(testing::Message() << "fil " << i);
        for (int bout = 0; bout < 2; ++bout)
            ASSERT_EQ(parParties.NombreDeFil_BoutDuSegment(i, bout), unParUn.NombreDeFil_BoutDuSegment(i, bout));
        TPoint pa{-1, -1};
        TPoint pb{-1, -1};
        const bool t = unParUn.FilEnTSansJonction(i, pa);
        ASSERT_EQ(parParties.FilEnTSansJonction(i, pb), t);
        ASSERT_EQ(pb, pa);
        const bool chevauche = unParUn.FilEnI(i, pa);
        ASSERT_EQ(parParties.FilEnI(i, pb), chevauche);
        ASSERT_EQ(pb, pa);
        rencontres += t + chevauche;
    }
    EXPECT_GT(rencontres, 1000);
    int surFil = 0;
    for (std::size_t p = 0; p < fiches.Broches.size(); ++p) {
        SCOPED_TRACE(testing::Message() << "broche " << p);
        const TFicheBroche& b = fiches.Broches[p];
        const TIndexConnexions::TEtatBroche e = parParties.EtatBroche(static_cast<int>(p));
        TPositionSD position = pNul;
        ASSERT_EQ(e.Fil, unParUn.BrocheToFil(b.Pos, b.Folio) != nullptr);
        ASSERT_EQ(e.NombreBroches, unParUn.NombreDeBrocheAuPoint(b.Pos, b.Folio));
        ASSERT_EQ(e.DansFil, unParUn.PointSurFilHV(b.Pos, b.Folio, position) && position == pEntre);
        surFil += e.Fil;
    }
    EXPECT_GT(surFil, 100);
    for (int folio = 0; folio < Folios; ++folio)
        for (int x = 0; x < 1200; x += 100)
            for (int y = 0; y < 1200; y += 100) {
                const TPoint p{x, y};
                SCOPED_TRACE(testing::Message() << "folio " << folio << " (" << x << ", " << y << ")");
                ASSERT_EQ(parParties.NombreDeFil_Bout(p, folio), unParUn.NombreDeFil_Bout(p, folio));
                ASSERT_EQ(parParties.NombreDeBrocheAuPoint(p, folio), unParUn.NombreDeBrocheAuPoint(p, folio));
                ASSERT_EQ(parParties.BrocheToFil(p, folio), unParUn.BrocheToFil(p, folio));
                ASSERT_EQ(parParties.CroisementFilAuPoint(p, folio), unParUn.CroisementFilAuPoint(p, folio));
            }
}

// The symbols' records say what the symbols' own queries say, on symbols of
// every sort: power symbols by kind or by their one supply pin, hidden and
// shown supply pins, pin numbers that read as numbers or not.
TEST(FichesSymboles, RecordsAgreeWithTheSymbolsQueries)
{
    const QString numeros[] = {QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("01"),
                               QStringLiteral("2.5"), QStringLiteral("-3"), QStringLiteral("A1"), QString(),
                               QStringLiteral("1e3"), QStringLiteral("1234567890123"), QStringLiteral(" 7")};
    const TSpecialQV speciaux[] = {sNone, sBorne, sSondeU, sSondeI, sInitC, sAlimCMOS, sAlimTTL};
    int dansFil = 0;
    int hors = 0;
    for (unsigned graine = 1; graine <= 10; ++graine) {
        // The last two with symbols enough to be read in several parts.
        DessinAleatoire d(graine, graine > 8 ? 2500 : 10);
        // Half the drawings with wires and symbols sheet after sheet, which
        // the index takes a sheet at a time, half mixed.
        if (graine % 2 == 0) {
            TrierParFolio(d.LF);
            TrierParFolio(d.LS);
        }
        std::mt19937 g(graine);
        for (int i = 0; i < d.LS.Count(); ++i) {
            TSymbole& s = *d.LS.Symbole(i);
            s.Divers.Special = speciaux[g() % std::size(speciaux)];
            s.Divers.PorteActive = static_cast<int>(g() % 3);
            s.Champ[1].Text = g() % 3 == 0 ? QString() : QStringLiteral("U%1").arg(i);
            s.Champ[3].Text = g() % 2 == 0 ? QString() : QStringLiteral("SO8");
            s.Champ[4].Text = g() % 2 == 0 ? QString() : QStringLiteral("SO8");
            // A power symbol by its single supply pin.
            if (i % 4 == 0)
                while (s.LBr.Count() > 1)
                    s.LBr.FreeDelete(0);
            for (int b = 0; b < s.LBr.Count(); ++b) {
                TBroche& br = *s.LBr.Broche(b);
                br.SetNum(numeros[g() % std::size(numeros)]);
                br.SetTypeF(static_cast<TTypeBrocheF>(g() % 3));
                br.SetTypeE(static_cast<TTypeBrocheE>(g() % 6));
                br.SetTypeT(static_cast<TTypeBrocheT>(g() % 3));
            }
        }
        const TFichesSymboles fiches(d.LS);
        ASSERT_TRUE(fiches.Decrit(d.LS));
        ASSERT_EQ(fiches.Symboles.size(), static_cast<std::size_t>(d.LS.Count()));
        std::size_t broches = 0;
        for (int i = 0; i < d.LS.Count(); ++i) {
            const TSymbole& s = *d.LS.Symbole(i);
            const TFicheSymbole& f = fiches.Symboles[static_cast<std::size_t>(i)];
            SCOPED_TRACE(testing::Message() << "graine " << graine << " symbole " << i);
            ASSERT_EQ(f.Symbole, &s);
            ASSERT_EQ(f.Folio, s.Folio());
            ASSERT_EQ(f.Origine, s.Origine);
            ASSERT_EQ(f.Special, s.Divers.Special);
            TPoint alim;
            ASSERT_EQ(f.Alim, s.IsAlim());
            ASSERT_EQ(f.AvecPointAlim, PremierePointAlim(s, alim));
            if (f.AvecPointAlim) {
                ASSERT_EQ(f.PointAlim, alim);
            }
            ASSERT_EQ(f.AfficherBrocheAlim, s.Divers.AfficherBrocheAlim);
            ASSERT_EQ(f.NomVide, s.Nom().isEmpty());
            ASSERT_EQ(f.HashNom, qHash(s.Nom()));
            ASSERT_EQ(f.EmpreinteVide, s.Champ[3].Text.isEmpty());
            ASSERT_EQ(f.EmpreinteCMSVide, s.Champ[4].Text.isEmpty());
            ASSERT_EQ(f.PorteActive, s.Divers.PorteActive);
            ASSERT_EQ(f.NombreBrocheAlim, s.NombreBrocheAlim());
            ASSERT_EQ(f.PremiereBroche, static_cast<int>(broches));
            ASSERT_EQ(f.NombreBroches, s.LBr.Count());
            for (int b = 0; b < s.LBr.Count(); ++b, ++broches) {
                const TBroche& br = *s.LBr.Broche(b);
                const TFicheBroche& fb = fiches.Broches[broches];
                SCOPED_TRACE(testing::Message() << "broche " << b << " numéro " << QString(br.Num()).toStdString());
                ASSERT_EQ(fb.Broche, &br);
                ASSERT_EQ(fb.Pos, br.Pos);
                ASSERT_EQ(fb.Folio, s.Folio());
                ASSERT_EQ(fb.Symbole, i);
                ASSERT_EQ(fb.Visible, s.BrocheVisible(br));
                ASSERT_EQ(fb.Alim, br.IsAlim());
                ASSERT_EQ(fb.Sortie, br.IsSortie());
                ASSERT_EQ(fb.SortieD, br.IsSortieD());
                ASSERT_EQ(fb.ESSansTechnologie, br.IsESSansTechnologie());
                ASSERT_EQ(fb.SansTypeE, br.IsSansTypeE());
                ASSERT_EQ(fb.NumValide, br.NumValide());
            }
        }
        ASSERT_EQ(broches, fiches.Broches.size());

        // The pin counts of an index built from the records are those of the
        // symbols' own pins, and what it worked out for each pin at its build
        // is what the lists say there.
        const TIndexConnexions ix(d.LS, d.LF, d.LJ, d.LL, d.LE, &fiches);
        for (int fe = 0; fe < 2; ++fe)
            for (int x = 0; x <= 800; x += 100)
                for (int y = 0; y <= 800; y += 100)
                    ASSERT_EQ(ix.NombreDeBrocheAuPoint({x, y}, fe), d.LS.NombreDeBrocheAuPoint({x, y}, fe));
        for (std::size_t p = 0; p < fiches.Broches.size(); ++p) {
            const TFicheBroche& b = fiches.Broches[p];
            SCOPED_TRACE(testing::Message() << "graine " << graine << " broche " << p);
            const TIndexConnexions::TEtatBroche e = ix.EtatBroche(static_cast<int>(p));
            EXPECT_EQ(e.Fil, d.LF.BrocheToFil(*b.Broche, b.Folio) != nullptr);
            EXPECT_EQ(e.EntreeBus, d.LE.BrocheToEntreBus(*b.Broche, b.Folio) != nullptr);
            EXPECT_EQ(e.NombreBroches, d.LS.NombreDeBrocheAuPoint(b.Pos, b.Folio));
            TPositionSD position = pNul;
            EXPECT_EQ(e.DansFil, d.LF.PointSurFilHV(b.Pos, b.Folio, position) && position == pEntre);
            dansFil += e.DansFil;
            hors += !b.Visible;
        }
        // Its wire queries, whichever order it took the lists in.
        for (int i = 0; i < d.LF.Count(); ++i) {
            const TFilBus& f = *d.LF.FilBus(i);
            SCOPED_TRACE(testing::Message() << "graine " << graine << " fil " << i);
            TPoint pa{-1, -1};
            TPoint pb{-1, -1};
            ASSERT_EQ(ix.FilEnTSansJonction(i, pb), d.LF.FilEnTSansJonction(f, d.LJ, pa));
            ASSERT_EQ(pb, pa);
            ASSERT_EQ(ix.NombreDeFil_BoutDuSegment(i, 0), d.LF.NombreDeFil_Bout(f.A1, f.Folio()));
            ASSERT_EQ(ix.NombreDeFil_BoutDuSegment(i, 1), d.LF.NombreDeFil_Bout(f.A2, f.Folio()));
        }
        for (int fe = 0; fe < 2; ++fe)
            for (int x = 0; x <= 800; x += 100)
                for (int y = 0; y <= 800; y += 100) {
                    TBroche b;
                    b.Pos = {x, y};
                    ASSERT_EQ(ix.BrocheToFil(b, fe), d.LF.BrocheToFil(b, fe));
                    ASSERT_EQ(ix.NombreDeFil_Bout(b.Pos, fe), d.LF.NombreDeFil_Bout(b.Pos, fe));
                    ASSERT_NO_FATAL_FAILURE(ComparerSurFil(ix, d.LF, b.Pos, fe));
                }
        const TIndexConnexions sansFiches(d.LS, d.LF, d.LJ, d.LL, d.LE);
        EXPECT_THROW(sansFiches.EtatBroche(0), Exception);
    }
    // Pins inside wires and hidden pins both came up.
    EXPECT_GT(dansFil, 10);
    EXPECT_GT(hors, 10);
}

// Dropping a kind of symbol keeps the records and the list in step, in order.
TEST(FichesSymboles, DroppingAKindKeepsRecordsAndListTogether)
{
    DessinAleatoire d(3);
    for (int i = 0; i < d.LS.Count(); ++i)
        d.LS.Symbole(i)->Divers.Special = i % 3 == 1 ? sSondeI : sNone;
    std::vector<TSymbole*> gardes;
    std::vector<TSymbole*> tous;
    for (int i = 0; i < d.LS.Count(); ++i) {
        tous.push_back(d.LS.Symbole(i));
        if (i % 3 != 1)
            gardes.push_back(d.LS.Symbole(i));
    }
    TFichesSymboles fiches(d.LS);
    fiches.Enlever(sSondeI, d.LS);
    ASSERT_EQ(d.LS.Count(), static_cast<int>(gardes.size()));
    EXPECT_TRUE(fiches.Decrit(d.LS));
    std::size_t broches = 0;
    for (int i = 0; i < d.LS.Count(); ++i) {
        EXPECT_EQ(d.LS.Symbole(i), gardes[static_cast<std::size_t>(i)]);
        const TFicheSymbole& f = fiches.Symboles[static_cast<std::size_t>(i)];
        EXPECT_EQ(f.PremiereBroche, static_cast<int>(broches));
        for (int b = 0; b < f.NombreBroches; ++b, ++broches) {
            EXPECT_EQ(fiches.Broches[broches].Broche, d.LS.Symbole(i)->LBr.Broche(b));
            EXPECT_EQ(fiches.Broches[broches].Symbole, i);
        }
    }
    EXPECT_EQ(broches, fiches.Broches.size());
    // Records of another list are not taken for it, nor used to drop from it.
    TListSym autre;
    autre.Add(d.LS.Symbole(0));
    EXPECT_FALSE(fiches.Decrit(autre));
    EXPECT_THROW(fiches.Enlever(sNone, autre), Exception);
    autre.Clear();
    // The drawing frees every symbol it made.
    d.LS.Clear();
    for (TSymbole* s : tous)
        d.LS.Add(s);
}

TEST(IndexConnexions, RefusesToAnswerOnceItsListsChanged)
{
    DessinAleatoire d(7);
    const TIndexConnexions ix(d.LS, d.LF, d.LJ, d.LL, d.LE);
    auto* f = new TFilBus({0, 0}, {100, 0}, TTipeBusFil::fil, 0);
    d.LF.Add(f);
    EXPECT_THROW(ix.NombreDeFil_Bout({0, 0}, 0), Exception);
}

} // namespace

// The point table against a plain map: points crowded on a few sheets,
// sheets far apart and out of range (negative, huge), the same point on
// several sheets, and each table growing many times.
TEST(IndexConnexions, PointTableAgreesWithAMap)
{
    for (unsigned graine = 1; graine <= 20; ++graine) {
        std::mt19937 g(graine);
        const int folios[] = {0, 1, 2, 7, 4095, 4096, 5000, -1, -4096, 2147483647, -2147483647 - 1};
        TTablePoints table(graine % 3 == 0 ? 0 : 1000);
        // Room made ahead for some sheets, too little or enough: the answers
        // stay the same.
        if (graine % 4 == 1)
            for (const int f : folios)
                table.Reserver(f, graine % 8 == 1 ? 3 : 3000);
        std::map<std::tuple<int, int, int>, int> attendu;
        const auto tirer = [&]() {
            const int f = folios[g() % std::size(folios)];
            const int ecart = graine % 2 == 0 ? 20 : 2000;
            const TPoint p{static_cast<int>(g() % ecart) * 100 - ecart * 50, static_cast<int>(g() % ecart) * 100};
            return std::pair{f, p};
        };
        for (int i = 0; i < 3000; ++i) {
            const auto [f, p] = tirer();
            const auto [valeur, neuf] = table.Inserer(f, p, table.Count());
            const auto [it, neufAttendu] = attendu.try_emplace({f, p.X, p.Y}, static_cast<int>(attendu.size()));
            ASSERT_EQ(neuf, neufAttendu);
            ASSERT_EQ(valeur, it->second);
            ASSERT_EQ(table.Count(), static_cast<int>(attendu.size()));
        }
        for (int i = 0; i < 3000; ++i) {
            const auto [f, p] = tirer();
            const auto it = attendu.find({f, p.X, p.Y});
            ASSERT_EQ(table.Valeur(f, p), it == attendu.end() ? -1 : it->second);
        }
        for (const auto& [cle, valeur] : attendu)
            ASSERT_EQ(table.Valeur(std::get<0>(cle), {std::get<1>(cle), std::get<2>(cle)}), valeur);
        // A sheet let go answers nothing more; the count and the other
        // sheets, the shared table's among them, stay as they were.
        const int oublie = folios[graine % std::size(folios)];
        const int nombre = table.Count();
        table.Oublier(oublie);
        ASSERT_EQ(table.Count(), nombre);
        const bool propre = oublie >= 0 && oublie < 4096;
        for (const auto& [cle, valeur] : attendu)
            ASSERT_EQ(table.Valeur(std::get<0>(cle), {std::get<1>(cle), std::get<2>(cle)}),
                      propre && std::get<0>(cle) == oublie ? -1 : valeur);
        // A sheet met afterwards, its room made ahead or not, takes the
        // memory let go and numbers on.
        const int suivante = 9 + static_cast<int>(graine % 2);
        if (graine % 3 != 0)
            table.Reserver(suivante, 500);
        for (int i = 0; i < 600; ++i) {
            const TPoint p{i * 7 % 300, i * 11 % 200};
            const auto [valeur, neuf] = table.Inserer(suivante, p, table.Count());
            const auto [it, neufAttendu] = attendu.try_emplace({suivante, p.X, p.Y}, nombre + static_cast<int>(i));
            ASSERT_EQ(neuf, neufAttendu);
            if (neuf)
                ASSERT_EQ(valeur, table.Count() - 1);
            else
                ASSERT_EQ(valeur, it->second);
        }
        for (const auto& [cle, valeur] : attendu)
            if (std::get<0>(cle) == suivante) {
                ASSERT_EQ(table.Valeur(suivante, {std::get<1>(cle), std::get<2>(cle)}), valeur);
            }
    }
}

// The intervals met by a query are those a plain scan finds, on drawings
// small and large (a large one's sheets are sorted on several threads), with
// the sheets in order or mixed.
TEST(IndexLignes, OverlapsAgreeWithAPlainScan)
{
    struct Intervalle {
        int Folio, Ligne, A, B;
    };
    for (const int nombre : {300, 40000}) {
        for (const bool enOrdre : {true, false}) {
            std::mt19937 g(static_cast<unsigned>(nombre) + (enOrdre ? 1 : 2));
            std::vector<Intervalle> liste;
            for (int i = 0; i < nombre; ++i)
                liste.push_back({static_cast<int>(g() % 12), static_cast<int>(g() % 40) * 100,
                                 static_cast<int>(g() % 200) * 50, static_cast<int>(g() % 200) * 50});
            if (enOrdre)
                std::stable_sort(liste.begin(), liste.end(),
                                 [](const Intervalle& a, const Intervalle& b) { return a.Folio < b.Folio; });
            TIndexLignes ix;
            for (int i = 0; i < nombre; ++i)
                ix.Ajouter(liste[i].Folio, liste[i].Ligne, liste[i].A, liste[i].B, i);
            ix.Terminer();
            std::vector<int> trouves;
            for (int q = 0; q < 400; ++q) {
                const int folio = static_cast<int>(g() % 13);
                const int ligne = static_cast<int>(g() % 41) * 100;
                const int a = static_cast<int>(g() % 210) * 50 - 200;
                const int b = a + static_cast<int>(g() % 30) * 50;
                trouves.clear();
                ix.Chevauchant(folio, ligne, a, b, trouves);
                std::sort(trouves.begin(), trouves.end());
                std::vector<int> attendus;
                for (int i = 0; i < nombre; ++i) {
                    const Intervalle& v = liste[static_cast<std::size_t>(i)];
                    if (v.Folio == folio && v.Ligne == ligne && std::max(v.A, v.B) >= a && std::min(v.A, v.B) <= b)
                        attendus.push_back(i);
                }
                ASSERT_EQ(trouves, attendus) << nombre << (enOrdre ? " en ordre" : " mêlés") << " requête " << q;
            }
        }
    }
}
