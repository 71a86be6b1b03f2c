#include "core/analysis/netlistjournal.h"
#include "core/analysis/transfert.h"
#include "core/analysis/vre.h"
#include "core/foundation/journal.h"

#include "rechfixture.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <set>
#include <gtest/gtest.h>

namespace {

// Two sheets with what makes a report long and odd: gates of one component
// (and its lower-case twin), power symbols, probes and an initial condition, a
// net without a pin, names with markup, accents, a euro sign, a character
// outside the basic plane, an empty value, and a name that looks like a step.
void FeuillesBizarres(DocumentAnalyse& D)
{
    D.Feuille(QStringLiteral("Entrée"));
    D.Feuille(QStringLiteral("Sortie"));
    D.Fil({1000, 2000}, {2000, 2000}, 0);
    D.Label({1000, 2000}, QStringLiteral("<IN&>"), 0);
    TSymbole* r1 = D.Symbole(QStringLiteral("R€1"), {{QStringLiteral("1"), {2000, 2000}}, {QStringLiteral("2"), {4000, 2000}}}, 0);
    r1->Champ[2].Text = QStringLiteral("10k \"5%\"");
    D.Fil({4000, 2000}, {6000, 2000}, 0);
    D.Label({6000, 2000}, QStringLiteral("MID"), 0);
    TSymbole* u1a = D.Symbole(QStringLiteral("U1"), {{QStringLiteral("3"), {6000, 2000}}, {QStringLiteral("é"), {6000, 3000}}}, 0);
    u1a->Champ[3].Text = QStringLiteral("DIP8");
    D.Fil({6000, 3000}, {6000, 4000}, 0);
    D.Alim(QStringLiteral("VCC"), {6000, 4000}, 0);
    D.Fil({8000, 2000}, {9000, 2000}, 0);
    D.Symbole(QStringLiteral("IC1"), {{QStringLiteral("1"), {9000, 2000}}}, 0, sInitC);
    D.Symbole(QStringLiteral("VP1"), {{QStringLiteral("1"), {8000, 2000}}}, 0, sSondeU);
    D.Symbole(QStringLiteral("IP1"), {{QStringLiteral("1"), {4000, 2000}}, {QStringLiteral("2"), {6000, 2000}}}, 0, sSondeI);
    // A wire with a label and no pin.
    D.Fil({12000, 2000}, {13000, 2000}, 0);
    D.Label({13000, 2000}, QStringLiteral("SEUL"), 0);
    D.Fil({1000, 2000}, {2000, 2000}, 1);
    D.Label({1000, 2000}, QStringLiteral("MID"), 1);
    TSymbole* c1 = D.Symbole(QString::fromUtf8("C\xF0\x9F\x98\x80"), {{QStringLiteral("1"), {2000, 2000}}, {QStringLiteral("2"), {2000, 4000}}}, 1);
    c1->Champ[2].Text = QString();
    c1->Champ[3].Text = QStringLiteral("C0603");
    c1->Champ[4].Text = QStringLiteral("C0402");
    TSymbole* u1b = D.Symbole(QStringLiteral("U1"), {{QStringLiteral("5"), {2000, 4000}}}, 1);
    u1b->Champ[3].Text = QStringLiteral("SO8");
    D.Symbole(QStringLiteral("u1"), {{QStringLiteral("1"), {9000, 9000}}}, 1);
    TSymbole* etape = D.Symbole(QStringLiteral("1 - X"), {{QStringLiteral("1"), {2000, 4000}}}, 1);
    etape->Champ[2].Text = QStringLiteral("2a - Y");
    D.Fil({2000, 4000}, {2000, 5000}, 1);
    D.Alim(QStringLiteral("GND"), {2000, 5000}, 1);
    D.Doc.ParamT.FUnique = false;
    AjouterFolioAuSet(1, D.Doc.ParamT.SetFolio);
}

// The report's lines and its journal page, the folder's path replaced by
// "<D>", as one text.
QString TexteRapport(const TResultatNetlist& r, const QString& dossier)
{
    TJournal j;
    const bool ecrit = EcrireJournalNetlist(j, r);
    QString t = QStringLiteral("ecrit ") + (ecrit ? QStringLiteral("1") : QStringLiteral("0")) + QLatin1Char('\n');
    t += r.Journal.join(QLatin1Char('\n')) + QStringLiteral("\n--- page\n") + j.HTML.join(QLatin1Char('\n'));
    return t.replace(dossier, QStringLiteral("<D>"));
}

struct CasRapport {
    const char* golden;
    bool transfert;
    bool reseauxDuControle;
    bool sansFil;
};

} // namespace

// The reports of both writers, with and without the check's nets, and of a
// sheet without a wire: their lines and the page they make, line for line.
TEST(NetlistJournal, ReportsAsTheGoldenFiles)
{
    const CasRapport cas[] = {
        {"journal_tra.txt", true, false, false},   {"journal_tra.txt", true, true, false},
        {"journal_calay.txt", false, false, false}, {"journal_calay.txt", false, true, false},
        {"journal_vide.txt", true, false, true},    {"journal_vide_calay.txt", false, false, true},
    };
    for (const CasRapport& c : cas) {
        SCOPED_TRACE(std::string(c.golden) + (c.reseauxDuControle ? " with the check's nets" : ""));
        TempDir t;
        DocumentAnalyse D;
        FeuillesBizarres(D);
        if (c.sansFil) {
            D.Doc.ParamT.FUnique = true;
            D.Doc.ParamT.FActif = 2;
            D.Feuille(QStringLiteral("Vide"));
        }
        D.Doc.FileName = t.Chemin(QStringLiteral("bizarre.qv5"));
        std::shared_ptr<const TReseauxVRE> reseaux;
        if (c.reseauxDuControle) {
            reseaux = LancerVRE(D.Doc, TOptionVRE{}).Reseaux;
            ASSERT_TRUE(reseaux);
        }
        const QDateTime moment(QDate(2026, 3, 14), QTime(9, 26, 53));
        const TResultatNetlist r = c.transfert
                                       ? CreerFichierTRA(D.Doc, t.Chemin(QStringLiteral("bizarre.tra")), 0, reseaux.get())
                                       : CreerFichierCallay(D.Doc, t.Chemin(QStringLiteral("bizarre")), 0, moment, reseaux.get());
        const QByteArray attendu = LireOctets(CheminDonnees(QStringLiteral("analysis/") + QLatin1String(c.golden)));
        EXPECT_EQ((TexteRapport(r, t.Dossier()).toUtf8() + '\n').toStdString(), attendu.toStdString());
    }
}

// The writers make their files while they report; the bytes are those of the
// netlist made first and encoded after, with and without the check's nets,
// for both footprint fields.
TEST(NetlistJournal, FilesMadeAlongTheReportAreTheNetlistBytes)
{
    for (int variante = 0; variante < 4; ++variante) {
        const bool reseauxDuControle = variante % 2 == 1;
        SCOPED_TRACE(variante);
        TempDir t;
        DocumentAnalyse D;
        FeuillesBizarres(D);
        D.Doc.ParamT.EmpCMS = variante >= 2;
        D.Doc.FileName = t.Chemin(QStringLiteral("bizarre.qv5"));
        std::shared_ptr<const TReseauxVRE> reseaux;
        if (reseauxDuControle)
            reseaux = LancerVRE(D.Doc, TOptionVRE{}).Reseaux;
        const QDateTime moment(QDate(2026, 3, 14), QTime(9, 26, 53));
        const QString tra = t.Chemin(QStringLiteral("b.tra"));
        ASSERT_TRUE(CreerFichierTRA(D.Doc, tra, 0, reseaux.get()).Ecrit);
        const TNetlist nt = PreparerNetlist(D.Doc, TGenreNetlist::Transfert, 0);
        EXPECT_EQ(LireOctets(tra), OctetsTRA(D.Doc, nt, tra));
        const QString base = t.Chemin(QStringLiteral("b"));
        ASSERT_TRUE(CreerFichierCallay(D.Doc, base, 0, moment, reseaux.get()).Ecrit);
        const TNetlist nc = PreparerNetlist(D.Doc, TGenreNetlist::Calay, 0);
        EXPECT_EQ(LireOctets(base + QStringLiteral(".net")), OctetsCalayNet(nc, base, moment));
        EXPECT_EQ(LireOctets(base + QStringLiteral(".cmp")), OctetsCalayCmp(D.Doc, nc, base, moment));
        // The footprint field the parameters name.
        EXPECT_TRUE(LireOctets(base + QStringLiteral(".cmp")).contains(D.Doc.ParamT.EmpCMS ? "C0402" : "C0603"));
        EXPECT_TRUE(LireOctets(tra).contains("#NombreSymbole"));
    }
}

// Many gates of few names (and their lower-case twins, the same names): the
// last gate of each name in working order stays, in working order, and every
// other one is a duplicate line, as a plain scan from the end finds them.
TEST(NetlistJournal, DuplicateGatesAmongManySymbols)
{
    for (const int nombre : {1, 40, 3000}) {
        SCOPED_TRACE(nombre);
        DocumentAnalyse D;
        D.Feuille(QStringLiteral("Un"));
        D.Fil({0, 0}, {1000, 0});
        std::vector<QString> noms;
        std::uint32_t graine = 12345;
        for (int i = 0; i < nombre; ++i) {
            graine = graine * 1103515245u + 12345u;
            const int n = static_cast<int>((graine >> 16) % 97);
            QString nom = QStringLiteral("U") + QString::number(n);
            if (n % 5 == 0)
                nom = nom.toLower();
            noms.push_back(nom);
            D.Symbole(nom, {{QStringLiteral("1"), {5000 + 100 * i, 5000}}});
        }
        std::vector<QString> attendus;
        QStringList doublons;
        std::set<QString> vus;
        for (auto i = noms.rbegin(); i != noms.rend(); ++i) {
            if (!vus.insert(i->toLower()).second)
                doublons << QStringLiteral("( Doublon: ") + *i + QStringLiteral(" )");
            else
                attendus.insert(attendus.begin(), *i);
        }
        const TNetlist n = PreparerNetlist(D.Doc, TGenreNetlist::Calay, 0);
        std::vector<QString> obtenus;
        for (const TSymbole* s : n.Composants)
            obtenus.push_back(s->Nom());
        EXPECT_EQ(obtenus, attendus);
        QStringList lignes;
        for (const QString& l : n.Journal.Lignes())
            if (l.startsWith(QStringLiteral("( Doublon")))
                lignes << l;
        EXPECT_EQ(lignes, doublons);
    }
}
