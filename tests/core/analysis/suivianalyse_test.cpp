// What the analyses report of their work: the bar's length first, each step
// named in its order and counted once, so that the bar ends full, and the
// same findings and files as without a report.

#include "core/analysis/cir.h"
#include "core/analysis/transfert.h"
#include "core/analysis/vre.h"
#include "core/foundation/progression.h"
#include "core/platform/textfile.h"
#include "tests/support/tempdir.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Records what an analysis reports to its bar: the maximum, the steps done, each action's name
// with the steps done when it was named, and whether any action was named before the maximum was
// set.
class ProgressionEnregistree final : public ProgressionTravail {
public:
    // Stays -1 until SetMax is called, which is how an action named too early is seen.
    int Max = -1;
    int Pas = 0;
    // The steps named, each with the steps done when it was.
    QStringList Actions;
    QList<int> PasAuDebut;
    bool ActionAvantMax = false;

    void SetTextAction(const QString& AText) override
    {
        // Once true it stays true, even if SetMax comes later.
        ActionAvantMax = ActionAvantMax || Max < 0;
        Actions << AText;
        PasAuDebut << Pas;
    }
    void Inc() override { ++Pas; }
    void SetMax(int AMax) override { Max = AMax; }
};

// One analysis on a fixture document; what it gives back, as text or bytes.
struct CasSuivi {
    const char* nom;
    const char* document;
    // Runs the analysis with an optional progress object and gives back its output as bytes, so
    // the runs with and without a report can be compared; etapes lists the action names expected,
    // in order.
    std::function<QByteArray(TSchema&, const QString& ADossier, ProgressionTravail*)> analyse;
    QStringList etapes;
};

// Lets gtest name a failing case by nom instead of dumping its bytes.
void PrintTo(const CasSuivi& c, std::ostream* os)
{
    *os << c.nom;
}

// One journal line per finding, then "OK" or "stop" by the verdict, so two checks compare as
// bytes.
QByteArray TexteConstats(const TResultatVRE& r)
{
    QStringList l;
    for (const TVRE& v : r.Constats)
        l << v.TexteJournal();
    return l.join(QLatin1Char('\n')).toUtf8() + (r.VerifOK ? "\nOK" : "\nstop");
}

class SuiviAnalyse : public ::testing::TestWithParam<CasSuivi> {};

// Each analysis runs twice on a copy of its fixture in a temporary folder, first with a null
// progress object, then with the recorder; the two outputs must be equal and not empty.
TEST_P(SuiviAnalyse, EachStepOnceInOrderTheBarFullAndTheResultUnchanged)
{
    const CasSuivi& c = GetParam();
    TempDir dir;
    const QString chemin = dir.Chemin(QString::fromLatin1(c.document));
    ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("analysis/") + QString::fromLatin1(c.document)), chemin));
    TSchema sch;
    sch.FileName = chemin;
    sch.LireFichier();

    const QByteArray sans = c.analyse(sch, dir.Dossier(), nullptr);
    ProgressionEnregistree p;
    const QByteArray avec = c.analyse(sch, dir.Dossier(), &p);
    EXPECT_FALSE(avec.isEmpty());
    EXPECT_EQ(avec, sans);

    EXPECT_FALSE(p.ActionAvantMax);
    EXPECT_EQ(p.Actions, c.etapes);
    // Step k begins once k steps are done, and the last ends the bar.
    for (qsizetype k = 0; k < p.PasAuDebut.size(); ++k)
        EXPECT_EQ(p.PasAuDebut[k], k) << p.Actions[k].toStdString();
    // Inc must have been called once per step, bringing the bar to its maximum.
    EXPECT_EQ(p.Pas, p.Max);
    EXPECT_EQ(p.Max, c.etapes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Analyses, SuiviAnalyse,
    ::testing::Values(
        CasSuivi{"Verification", "deuxfeuilles.qv5",
                 [](TSchema& s, const QString&, ProgressionTravail* p) {
                     TOptionVRE o;
                     InitOptionVRE(o);
                     // The verdict and the findings as text, with the given progress object passed
                     // to the check.
                     return TexteConstats(LancerVRE(s, o, p));
                 },
                 {QStringLiteral("Listes de travail"), QStringLiteral("Recherche des réseaux"),
                  QStringLiteral("Symboles"), QStringLiteral("Broches"), QStringLiteral("Fils"),
                  QStringLiteral("Réseaux"), QStringLiteral("Bus, jonctions et labels")}},
        CasSuivi{"Transfert", "deuxfeuilles.qv5",
                 [](TSchema& s, const QString& d, ProgressionTravail* p) {
                     const QString f = d + QStringLiteral("/sortie.tra");
                     // The file is read back only when it is reported written; otherwise the empty
                     // bytes fail the test.
                     return CreerFichierTRA(s, f, 0, nullptr, p).Ecrit ? LireOctets(f) : QByteArray();
                 },
                 {QStringLiteral("Recherche des liaisons"), QStringLiteral("Réseaux"), QStringLiteral("Nomenclature"),
                  QStringLiteral("Ecriture du fichier")}},
        CasSuivi{"CalayApresLaVerification", "deuxfeuilles.qv5",
                 [](TSchema& s, const QString& d, ProgressionTravail* p) {
                     // The check's nets stand for the search.
                     TOptionVRE o;
                     InitOptionVRE(o);
                     // The check itself runs without a report, so only the Callay steps are
                     // recorded.
                     const TResultatVRE v = LancerVRE(s, o);
                     const QString base = d + QStringLiteral("/sortie");
                     const QDateTime moment(QDate(2024, 5, 6), QTime(7, 8));
                     // Both output files are joined, so a difference in either one shows.
                     return CreerFichierCallay(s, base, 0, moment, v.Reseaux.get(), p).Ecrit
                                ? LireOctets(base + QStringLiteral(".cmp")) + LireOctets(base + QStringLiteral(".net"))
                                : QByteArray();
                 },
                 {QStringLiteral("Recherche des liaisons"), QStringLiteral("Réseaux"), QStringLiteral("Nomenclature"),
                  QStringLiteral("Ecriture des fichiers")}},
        CasSuivi{"Circuit", "rc.qv5",
                 [](TSchema& s, const QString& d, ProgressionTravail* p) {
                     TParamCIR c;
                     // The same Moment in both runs, so the two files can be compared byte for
                     // byte.
                     c.Moment = QDateTime(QDate(2024, 5, 6), QTime(7, 8));
                     c.Progression = p;
                     const QString f = d + QStringLiteral("/sortie.cir");
                     return CreerFichierCIR(s, f, c).Ecrit ? LireOctets(f) : QByteArray();
                 },
                 {QStringLiteral("Listes de travail"), QStringLiteral("Recherche des réseaux"),
                  QStringLiteral("Symboles"), QStringLiteral("Ecriture du fichier")}}),
    [](const ::testing::TestParamInfo<CasSuivi>& i) { return std::string(i.param.nom); });

} // namespace
