// The rule check on crowded random drawings, against the findings and nets
// it gave before its working data was laid out for speed (recorded in
// tests/data/analysis/vrealeatoire.txt). The drawings mix what the check's
// steps tell apart: hidden and shown supply pins, power symbols with and
// without a supply pin, terminals, voltage and current probes, initial
// conditions, gates, names used twice, odd pin numbers, wires ending inside
// others, crossing, overlapping and of zero length, buses, junctions, labels
// and bus entries, over three sheets. Every target, every sheet and one
// sheet alone.

#include "core/analysis/vre.h"

#include "rechfixture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <array>
#include <map>
#include <random>

namespace {

// The generator is drawn from one call at a time: the order in which a
// call's arguments are evaluated is the compiler's choice.
class DessinVRE {
public:
    TSchema Doc;

    explicit DessinVRE(unsigned graine) : g(graine)
    {
        for (int i = 0; i < 90; ++i) {
            const TPoint a = Point();
            TPoint b = a;
            switch (g() % 6) {
            case 0:
            case 1: b.X = Coord(); break;
            case 2:
            case 3: b.Y = Coord(); break;
            case 4: b = Point(); break; // oblique, mostly
            default: break;             // zero length
            }
            const TTipeBusFil tipe = g() % 6 == 0 ? TTipeBusFil::bus : TTipeBusFil::fil;
            Doc.ListF.Add(new TFilBus(a, b, tipe, Folio()));
        }
        for (int i = 0; i < 14; ++i) {
            auto* j = new TJonction(Point());
            j->SetFolio(Folio());
            Doc.ListJ.Add(j);
        }
        static const std::array<const char*, 5> textes{"A", "B", "C", "0", "VCC"};
        for (int i = 0; i < 18; ++i) {
            const TPoint p = Point();
            auto* l = new TLabele(p, QString::fromLatin1(textes[g() % textes.size()]), la_sim, 250);
            l->SetFolio(Folio());
            Doc.ListLa.Add(l);
        }
        static const std::array<const char*, 4> entrees{"A", "D0", "D1", "D2"};
        for (int i = 0; i < 8; ++i) {
            const TPoint a = Point();
            const TPoint b = Point();
            auto* e = new TEntreBus(a, b, QString::fromLatin1(entrees[g() % entrees.size()]), 2);
            e->SetFolio(Folio());
            Doc.ListE.Add(e);
        }
        for (int i = 0; i < 24; ++i)
            Doc.ListS.Add(Symbole());
        Doc.ParamT.FUnique = false;
        for (int f = 0; f < 3; ++f)
            AjouterFolioAuSet(f, Doc.ParamT.SetFolio);
    }

private:
    std::mt19937 g;

    int Coord() { return static_cast<int>(g() % 9) * 100; }
    TPoint Point() { return {Coord(), Coord()}; }
    int Folio() { return static_cast<int>(g() % 3); }

    TSymbole* Symbole()
    {
        static const std::array<const char*, 8> noms{"", "U1", "U2", "R1", "R1", "GND", "VCC", "A"};
        static const std::array<const char*, 7> numeros{"1", "2", "3", "01", "A", "", "2.5"};
        static const std::array<TSpecialQV, 10> speciaux{sNone,   sNone,   sNone, sNone,    sBorne,
                                                         sSondeU, sSondeI, sInitC, sAlimCMOS, sNone};
        auto* s = new TSymbole;
        s->SetFolio(Folio());
        s->Origine = Point();
        s->Champ[1].Text = QString::fromLatin1(noms[g() % noms.size()]);
        s->Champ[2].Text = QStringLiteral("10k");
        s->Champ[2].Visible = g() % 2 == 0;
        s->Champ[3].Text = g() % 4 == 0 ? QString() : QStringLiteral("R0805");
        s->Champ[4].Text = g() % 4 == 0 ? QString() : QStringLiteral("R0402");
        s->Divers.Special = speciaux[g() % speciaux.size()];
        s->Divers.AfficherBrocheAlim = g() % 2 == 0;
        if (s->Champ[1].Text.startsWith(QLatin1Char('U'))) {
            s->Rares().LPo.Add(new TPorte);
            s->Rares().LPo.Add(new TPorte);
        }
        s->Divers.PorteActive = static_cast<int>(g() % 2);
        // One pin in five symbols, a supply one half the time: a power symbol.
        const int broches = g() % 5 == 0 ? 1 : 2 + static_cast<int>(g() % 2);
        for (int b = 0; b < broches; ++b) {
            const TPoint p = Point();
            const auto genre = g() % 4 == 0 ? TGenreBroche::alim : TGenreBroche::simpl;
            const QString numero = QString::fromLatin1(numeros[g() % numeros.size()]);
            const auto f = static_cast<TTypeBrocheF>(g() % 3);
            const auto e = static_cast<TTypeBrocheE>(g() % 4);
            const auto t = static_cast<TTypeBrocheT>(g() % 3);
            s->LBr.Add(new TBroche(numero, p, p, p, genre, TSens::gauche, QString(), 300, f, e, t, TTypeBrocheP::prNone));
        }
        return s;
    }
};

QString Point(TPoint p)
{
    return QStringLiteral("(%1,%2)").arg(p.X).arg(p.Y);
}

// Findings with everything they hold, the nets as symbol and pin places in
// the document.
QStringList Releve(const TSchema& Doc, const TResultatVRE& r)
{
    std::map<const TBroche*, QString> places;
    for (int s = 0; s < Doc.ListS.Count(); ++s)
        for (int b = 0; b < Doc.ListS.Symbole(s)->LBr.Count(); ++b)
            places[Doc.ListS.Symbole(s)->LBr.Broche(b)] = QStringLiteral("%1.%2").arg(s).arg(b);
    QStringList l;
    l << QStringLiteral("VerifOK %1 InitC %2").arg(r.VerifOK).arg(r.Reseaux->AvecInitC);
    for (const TVRE& v : r.Constats) {
        QString info = v.InfoJournal;
        info.replace(QLatin1Char('\r'), QLatin1Char('/'));
        l << QStringLiteral("%1 %2 F%3 %4 %5 | %6 | %7")
                 .arg(v.Index)
                 .arg(v.Tipe == TVREType::stop ? QLatin1String("stop") : QLatin1String("aver"))
                 .arg(v.Folio)
                 .arg(Point(v.Pos), v.Text1, v.Text2, info);
    }
    for (int k = 0; k < r.Reseaux->Reseaux.Count(); ++k) {
        QStringList broches;
        for (const TBrocheReseau& b : r.Reseaux->Reseaux.Reseau(k))
            broches << places.at(b.Broche);
        l << QStringLiteral("net ") + broches.join(QLatin1Char(' '));
    }
    return l;
}

QStringList ReleveAttendu()
{
    QFile f(CheminDonnees(QStringLiteral("analysis/vrealeatoire.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(VREAleatoire, SameFindingsAndNetsAsRecorded)
{
    QStringList obtenu;
    for (unsigned graine = 1; graine <= 8; ++graine) {
        DessinVRE D(graine);
        for (int cible = 0; cible <= 2; ++cible) {
            for (int unique = 0; unique <= 1; ++unique) {
                D.Doc.ParamT.FUnique = unique == 1;
                D.Doc.ParamT.FActif = 1;
                TOptionVRE o;
                o.Cible = static_cast<std::uint8_t>(cible);
                o.IgnorerSortieNonReliee = graine % 2 == 0;
                o.IgnorerBrocheNonReliee = graine % 4 == 3;
                obtenu << QStringLiteral("# seed %1 target %2 one sheet %3").arg(graine).arg(cible).arg(unique);
                obtenu << Releve(D.Doc, LancerVRE(D.Doc, o));
            }
        }
    }
    const QStringList attendu = ReleveAttendu();
    ASSERT_FALSE(attendu.isEmpty());
    ASSERT_EQ(obtenu.size(), attendu.size());
    for (qsizetype i = 0; i < obtenu.size(); ++i)
        ASSERT_EQ(obtenu[i].toStdString(), attendu[i].toStdString()) << "line " << i + 1;
}

} // namespace
