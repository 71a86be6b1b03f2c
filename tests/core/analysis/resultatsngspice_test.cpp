#include "core/analysis/resultatsngspice.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The commands between ".control" and ".endc" after the settings and the run
// every case shares: what the circuit asked to show.
QStringList Demandes(const QStringList& ACommandes)
{
    const QStringList debut{QStringLiteral(".control"), QStringLiteral("set nomoremode"),
                            QStringLiteral("set noaskquit"), QStringLiteral("run")};
    if (ACommandes.size() < debut.size() + 2 || ACommandes.mid(1, debut.size()) != debut
        || ACommandes.last() != QLatin1String(".endc") || !ACommandes.first().startsWith(QLatin1Char('*')))
        return QStringList{QStringLiteral("<mal formé>")} + ACommandes;
    return ACommandes.mid(debut.size() + 1, ACommandes.size() - debut.size() - 2);
}

struct CasResultats {
    const char* Nom;
    QStringList Circuit;
    QStringList Attendu;
};

TEST(ResultatsNgspice, EachPrintBecomesATableAndEachProbeACurve)
{
    const QString tete = QStringLiteral("* Qorvela - rc");
    const CasResultats cas[] = {
        {"a transient table", {tete, QStringLiteral("R1 IN OUT 1k"), QStringLiteral(".tran 10u 5m"),
                               QStringLiteral(".print tran v(out)"), QStringLiteral(".end")},
         {QStringLiteral("setplot tran1"), QStringLiteral("print v(out)")}},
        {"the analysis named in any case, the vectors as written",
         {tete, QStringLiteral(".TRAN 10u 5m"), QStringLiteral(".PRINT TRAN V(OUT) v(IN)")},
         {QStringLiteral("setplot tran1"), QStringLiteral("print V(OUT) v(IN)")}},
        {"a continued line, comments left out",
         {tete, QStringLiteral(".ac dec 10 1 1meg"), QStringLiteral(".print ac vdb(out) ; gain"),
          QStringLiteral("* .print ac vp(out)"), QStringLiteral("+ vp(out) $ phase")},
         {QStringLiteral("setplot ac1"), QStringLiteral("print vdb(out) vp(out)")}},
        {"two analyses, each table on its own results",
         {tete, QStringLiteral(".op"), QStringLiteral(".dc VIN 0 5 0.1"), QStringLiteral(".print dc v(out)"),
          QStringLiteral(".print op v(in)")},
         {QStringLiteral("setplot dc1"), QStringLiteral("print v(out)"), QStringLiteral("setplot op1"),
          QStringLiteral("print v(in)")}},
        {"a table without its analysis's name, on the first analysis",
         {tete, QStringLiteral(".tran 1u 1m"), QStringLiteral(".print v(out)")},
         {QStringLiteral("setplot tran1"), QStringLiteral("print v(out)")}},
        {"probes drawn for each analysis with an axis, the operating point left out",
         {tete, QStringLiteral(".op"), QStringLiteral(".tran 1u 1m"), QStringLiteral(".ac dec 5 1 1k"),
          QStringLiteral(".probe v(out)"), QStringLiteral(".probe i(VIP)")},
         {QStringLiteral("setplot tran1"), QStringLiteral("plot v(out) i(VIP)"), QStringLiteral("setplot ac1"),
          QStringLiteral("plot v(out) i(VIP)")}},
        {"a .plot line drawn as asked",
         {tete, QStringLiteral(".tran 1u 1m"), QStringLiteral(".plot tran d(S1) d(S2)")},
         {QStringLiteral("setplot tran1"), QStringLiteral("plot d(S1) d(S2)")}},
        {"nothing read after .end",
         {tete, QStringLiteral(".op"), QStringLiteral(".end"), QStringLiteral(".print op v(out)")}, {}},
        {"nothing asked: the analyses run, nothing shown", {tete, QStringLiteral(".op")}, {}},
    };
    for (const CasResultats& c : cas)
        EXPECT_EQ(Demandes(CommandesResultatsNgspice(c.Circuit)), c.Attendu) << c.Nom;
}

TEST(ResultatsNgspice, TheCircuitsOwnControlSectionDecides)
{
    EXPECT_TRUE(CommandesResultatsNgspice({QStringLiteral("* t"), QStringLiteral(".tran 1u 1m"),
                                           QStringLiteral(".print tran v(out)"), QStringLiteral(".CONTROL"),
                                           QStringLiteral("run"), QStringLiteral(".endc")})
                    .isEmpty());
}

// Read by ngspice after the circuit, the commands run it and print the table
// where the circuit alone shows nothing. ngspice without a terminal runs as
// in batch mode, which is enough to see the commands read and run.
TEST(ResultatsNgspice, NgspiceRunsTheCommandsAfterTheCircuit)
{
    const QString ng = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
    if (ng.isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList circuit{QStringLiteral("* Qorvela - rc"), QStringLiteral("V1 in 0 dc 4"),
                              QStringLiteral("R1 in out 1k"), QStringLiteral("R2 out 0 3k"), QStringLiteral(".op"),
                              QStringLiteral(".print op v(out)"), QStringLiteral(".end")};
    const auto ecrire = [&dir](const char* nom, const QStringList& lignes) {
        QFile f(dir.filePath(QLatin1String(nom)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        return f.fileName();
    };
    const QString cir = ecrire("rc.cir", circuit);
    const QString commandes = ecrire("rc.sp", CommandesResultatsNgspice(circuit));
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(ng, {cir, commandes});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString sortie = QString::fromLocal8Bit(p.readAll());
    EXPECT_TRUE(sortie.contains(QStringLiteral("v(out) = 3.000000e+00"))) << sortie.toStdString();
}

} // namespace
