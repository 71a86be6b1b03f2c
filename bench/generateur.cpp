/*
 * Builds benchmark schematics in a TSchema and measures process memory. Each generator first adds
 * blank sheets through AjouterFolios, then adds parts, wires, junctions, labels, bus entries and
 * texts to the document's lists, each tagged with a 0-based sheet index matching those sheets.
 * GenererSchema spreads every count evenly over the sheets with Repartir. GenererEchelle chains
 * parts into named nets, while GenererEmpilement and GenererImbrication pile wires onto one point.
 * MemoireProcessus and OctetsAlloues read figures from /proc/self/status and from the allocator.
 */
#include "bench/generateur.h"

#include <QFile>

#include <algorithm>
#include <malloc.h>

namespace {

// Grid step for all generated coordinates: symbols sit 4 * Pas * 2 = 4000 apart along a row, and
// rows sit 6 * Pas = 3000 apart.
constexpr int Pas = 500;

// A two-pin part with a body, its fields and a footprint.
TSymbole* Resistance(int indice, int folio, TPoint origine)
{
    // The body is four outline segments forming a 1000 x 400 rectangle centred on origine, and the
    // pins sit 1000 either side of it. The caller receives the new symbol and adds it to a
    // document list.
    auto* s = new TSymbole;
    s->Origine = origine;
    const TPoint a{origine.X - 1000, origine.Y};
    const TPoint b{origine.X + 1000, origine.Y};
    s->ModifierContours([&](TListContour& l) {
        l.Add(new TContour({origine.X - 500, origine.Y - 200}, {origine.X + 500, origine.Y - 200}, 0));
        l.Add(new TContour({origine.X + 500, origine.Y - 200}, {origine.X + 500, origine.Y + 200}, 0));
        l.Add(new TContour({origine.X + 500, origine.Y + 200}, {origine.X - 500, origine.Y + 200}, 0));
        l.Add(new TContour({origine.X - 500, origine.Y + 200}, {origine.X - 500, origine.Y - 200}, 0));
    });
    s->LBr.Add(new TBroche(QStringLiteral("1"), a, a, a, TGenreBroche::simpl, TSens::gauche, QString(), 500,
                           TTypeBrocheF::neutre, TTypeBrocheE::eNone, TTypeBrocheT::tNone, TTypeBrocheP::prNone));
    s->LBr.Add(new TBroche(QStringLiteral("2"), b, b, b, TGenreBroche::simpl, TSens::droite, QString(), 500,
                           TTypeBrocheF::neutre, TTypeBrocheE::eNone, TTypeBrocheT::tNone, TTypeBrocheP::prNone));
    // Designators are 1-based and the value cycles through 1k..100k; for example, indice 150 gives
    // "R151" and "51k".
    s->Champ[1].Text = QStringLiteral("R%1").arg(indice + 1);
    s->Champ[1].Visible = true;
    s->Champ[1].Pos = {origine.X - 300, origine.Y - 400};
    s->Champ[2].Text = QStringLiteral("%1k").arg(1 + indice % 100);
    s->Champ[2].Visible = true;
    s->Champ[2].Pos = {origine.X - 300, origine.Y + 600};
    s->Champ[3].Text = QStringLiteral("R0805");
    s->Divers.Fichier = {QStringLiteral("Passifs"), QStringLiteral("Résistance")};
    s->Divers.Designator = QStringLiteral("R");
    s->SetFolio(folio);
    return s;
}

int Repartir(int total, int folios, int folio)
{
    // The first total % folios sheets get one extra, so counts differ by at most one and sum to
    // total; for example, total 10 on 3 sheets gives 4, 3, 3.
    return total / folios + (folio < total % folios ? 1 : 0);
}

// Blank A3 landscape sheets named "<nom> 1", "<nom> 2"...
void AjouterFolios(TSchema& d, int folios, const QString& nom)
{
    for (int f = 0; f < folios; ++f) {
        TOptionNouveauFolio onf;
        // Names and numbers are 1-based while f, the index objects refer to, is 0-based.
        onf.Nom.Valeur = nom + QLatin1Char(' ') + QString::number(f + 1);
        onf.Numero = QString::number(f + 1);
        onf.Choix = onf_Vierge;
        onf.Vierge.DimFormat = ftA3;
        onf.Vierge.Orientation = poLandscape;
        d.AjouterUnFolio(onf);
    }
}

} // namespace

TailleGeneree TailleGeneree::Echelle(int pourcent) const
{
    // Integer percentage with a floor of one, so no count, sheets included, drops to zero; for
    // example, Textes 5000 at 3% gives 150, and Folios 100 at 0% gives 1.
    auto e = [&](int n) { return std::max(1, n * pourcent / 100); };
    return {e(Folios), e(Symboles), e(Fils), e(Jonctions), e(Labels), e(EntreesBus), e(Textes)};
}

int TailleGeneree::NombreObjets() const
{
    // Sheets are not counted as objects.
    return Symboles + Fils + Jonctions + Labels + EntreesBus + Textes;
}

void GenererSchema(TSchema& d, const TailleGeneree& taille)
{
    AjouterFolios(d, taille.Folios, QStringLiteral("Feuille"));
    int symbole = 0;
    for (int f = 0; f < taille.Folios; ++f) {
        // Symbols on a grid of rows; wires run from pin to pin along the rows,
        // then down between rows, ending in T meetings with junctions.
        const int nbSymboles = Repartir(taille.Symboles, taille.Folios, f);
        const int parLigne = 20;
        // symbole keeps running across sheets, so designators stay unique in the whole document.
        for (int i = 0; i < nbSymboles; ++i, ++symbole) {
            // Twenty per row; for example, i = 25 gives column 5, row 1, at (22000, 5000).
            const TPoint o{2000 + (i % parLigne) * 4 * Pas * 2, 2000 + (i / parLigne) * 6 * Pas};
            d.ListS.Add(Resistance(symbole, f, o));
        }
        const int nbFils = Repartir(taille.Fils, taille.Folios, f);
        for (int i = 0; i < nbFils; ++i) {
            // Five wires per rank. base is the right pin of the symbol in the same grid cell, and
            // the row wraps after 200 rows.
            const int rang = i / 5;
            const TPoint base{2000 + (rang % parLigne) * 4 * Pas * 2 + 1000, 2000 + (rang / parLigne % 200) * 6 * Pas};
            switch (i % 5) {
            case 0:
                // From the right pin, 1000 to the right.
                d.ListF.Add(new TFilBus(base, {base.X + 1000, base.Y}, TTipeBusFil::fil, f));
                break;
            case 1:
                // Continues 1000 more, ending on the next symbol's left pin at origin + 3000.
                d.ListF.Add(new TFilBus({base.X + 1000, base.Y}, {base.X + 2000, base.Y}, TTipeBusFil::fil, f));
                break;
            case 2:
                // A drop from the middle of the first wire, which makes a T there.
                d.ListF.Add(new TFilBus({base.X + 500, base.Y}, {base.X + 500, base.Y + 2 * Pas}, TTipeBusFil::fil, f));
                break;
            case 3:
                d.ListF.Add(new TFilBus({base.X + 500, base.Y + 2 * Pas}, {base.X + 2500, base.Y + 2 * Pas},
                                        TTipeBusFil::fil, f));
                break;
            default:
                // A bus below the row, 3000 long.
                d.ListF.Add(new TFilBus({base.X, base.Y + 4 * Pas}, {base.X + 3000, base.Y + 4 * Pas}, TTipeBusFil::bus, f));
                break;
            }
        }
        for (int i = 0; i < Repartir(taille.Jonctions, taille.Folios, f); ++i) {
            auto* j = new TJonction(f);
            // Placed at origin + 1500, the top of the rank's dropping wire, where it meets the
            // first wire.
            j->SetPos({2000 + (i % parLigne) * 4 * Pas * 2 + 1500, 2000 + (i / parLigne % 200) * 6 * Pas});
            d.ListJ.Add(j);
        }
        for (int i = 0; i < Repartir(taille.Labels, taille.Folios, f); ++i) {
            // At origin + 2000, where the first two wires meet; names repeat every 500.
            auto* l = new TLabele({2000 + (i % parLigne) * 4 * Pas * 2 + 2000, 2000 + (i / parLigne % 200) * 6 * Pas},
                                  QStringLiteral("N%1").arg(i % 500), la_sim, 250);
            l->SetFolio(f);
            d.ListLa.Add(l);
        }
        for (int i = 0; i < Repartir(taille.EntreesBus, taille.Folios, f); ++i) {
            const TPoint a{2000 + (i % parLigne) * 4 * Pas * 2, 2000 + (i / parLigne % 200) * 6 * Pas + 3 * Pas};
            // A diagonal of one step each way, 1500 below the row; names cycle D0..D31.
            auto* e = new TEntreBus(a, {a.X + Pas, a.Y + Pas}, QStringLiteral("D%1").arg(i % 32), 2);
            e->SetFolio(f);
            d.ListE.Add(e);
        }
        for (int i = 0; i < Repartir(taille.Textes, taille.Folios, f); ++i)
            d.ListT.Add(new TTexte(f, {1000 + 3000 * (i % 10), 500 + 400 * (i / 10)},
                                   QStringLiteral("Note de conception %1").arg(i), QString(), TA_LEFT, PoliceDefaut));
    }
}

void GenererEchelle(TSchema& d, int symboles)
{
    constexpr int parLigne = 100;
    constexpr int lignesParFolio = 10;
    constexpr int parFolio = lignesParFolio * parLigne;
    constexpr int ecartX = 3000;
    constexpr int ecartY = 3000;
    constexpr int creux = 500;
    // Sheets rounded up and at least one, so 1001 parts give 2 sheets.
    AjouterFolios(d, std::max(1, (symboles + parFolio - 1) / parFolio), QStringLiteral("Echelle"));
    const auto fil = [&](TPoint a, TPoint b, int folio) { d.ListF.Add(new TFilBus(a, b, TTipeBusFil::fil, folio)); };
    const auto label = [&](TPoint p, const QString& texte, int folio) {
        auto* l = new TLabele(p, texte, la_sim, 250);
        l->SetFolio(folio);
        d.ListLa.Add(l);
    };
    // Three segments from a to b through a dip below them; the middle one
    // carries the label when there is one.
    const auto noeud = [&](TPoint a, TPoint b, int folio, const QString& texte) {
        fil(a, {a.X, a.Y + creux}, folio);
        fil({a.X, a.Y + creux}, {b.X, b.Y + creux}, folio);
        fil({b.X, b.Y + creux}, b, folio);
        if (!texte.isEmpty())
            label({(a.X + b.X) / 2, a.Y + creux}, texte, folio);
    };
    int noeuds = 0;
    for (int i = 0; i < symboles; ++i) {
        // For example, i = 1234 gives folio 1, rang 234, at x = 2000 + 34 * 3000 = 104000 and y =
        // 2000 + 2 * 3000 = 8000.
        const int folio = i / parFolio;
        const int rang = i % parFolio;
        const int x = 2000 + (rang % parLigne) * ecartX;
        const int y = 2000 + (rang / parLigne) * ecartY;
        d.ListS.Add(Resistance(i, folio, {x, y}));
        const TPoint broche1{x - 1000, y};
        const TPoint broche2{x + 1000, y};
        // A row's first pin takes the label that ended the previous row.
        if (i > 0 && i % parLigne == 0)
            noeud({broche1.X - 1000, y}, broche1, folio, QStringLiteral("L%1").arg(i / parLigne));
        // The last part gets no outgoing node.
        if (i + 1 == symboles)
            break;
        // Counts only the nodes that follow a part, so labels fall on N10, N20 and so on.
        ++noeuds;
        if ((i + 1) % parLigne == 0)
            noeud(broche2, {broche2.X + 1000, y}, folio, QStringLiteral("L%1").arg((i + 1) / parLigne));
        else
            noeud(broche2, {broche2.X + ecartX - 2000, y}, folio,
                  noeuds % 10 == 0 ? QStringLiteral("N%1").arg(noeuds) : QString());
    }
}

void GenererEmpilement(TSchema& d, int fils)
{
    AjouterFolios(d, 1, QStringLiteral("Pile"));
    const TPoint centre{10000, 10000};
    for (int i = 0; i < fils; ++i) {
        // Lengths cycle from 100 to 5000 in steps of 100.
        const int l = 100 * (1 + i % 50);
        // Cases 0 and 1 end at centre, while cases 2 and 3 pass through it.
        switch (i % 4) {
        case 0:
            d.ListF.Add(new TFilBus(centre, {centre.X + l, centre.Y}, TTipeBusFil::fil, 0));
            break;
        case 1:
            d.ListF.Add(new TFilBus({centre.X, centre.Y - l}, centre, TTipeBusFil::fil, 0));
            break;
        case 2:
            d.ListF.Add(new TFilBus({centre.X - l, centre.Y}, {centre.X + l, centre.Y}, TTipeBusFil::fil, 0));
            break;
        default:
            d.ListF.Add(new TFilBus({centre.X, centre.Y - l}, {centre.X, centre.Y + l}, TTipeBusFil::fil, 0));
            break;
        }
    }
    // All the junctions sit on centre; fewer than ten wires give none.
    for (int i = 0; i < fils / 10; ++i) {
        auto* j = new TJonction(0);
        j->SetPos(centre);
        d.ListJ.Add(j);
    }
}

void GenererImbrication(TSchema& d, int fils, bool colonne)
{
    AjouterFolios(d, 1, QStringLiteral("Imbrication"));
    const TPoint origine{1000, 1000};
    const auto point = [&](int k) {
        // Wire k is 10 * k long.
        return colonne ? TPoint{origine.X, origine.Y + 10 * k} : TPoint{origine.X + 10 * k, origine.Y};
    };
    const auto jonction = [&](TPoint p) {
        auto* j = new TJonction(0);
        j->SetPos(p);
        d.ListJ.Add(j);
    };
    jonction(origine);
    for (int k = 1; k <= fils; ++k) {
        d.ListF.Add(new TFilBus(origine, point(k), TTipeBusFil::fil, 0));
        jonction(point(k));
        if (k % 10 == 0) {
            auto* l = new TLabele(point(k), QStringLiteral("N%1").arg(k), la_sim, 250);
            l->SetFolio(0);
            d.ListLa.Add(l);
        }
    }
}

double MemoireProcessus(const char* nom)
{
    // The file exists only on Linux; the function returns 0 when it can't be opened or the key is
    // absent.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // The trailing colon keeps a key from matching a longer one that starts with it.
    const QByteArray cle = QByteArray(nom) + ':';
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(cle))
            return l.mid(cle.size()).trimmed().split(' ').first().toDouble() * 1024;
    return 0;
}

double OctetsAlloues()
{
    const struct mallinfo2 m = mallinfo2();
    // glibc's bytes in allocated chunks plus bytes in mmapped blocks, so large allocations served
    // by mmap are counted too.
    return static_cast<double>(m.uordblks + m.hblkhd);
}
