/*
 * Tests how circuit lines become ngspice control commands and how single vector expressions are
 * screened before they reach those commands. Demandes strips the fixed preamble and the closing
 * .endc, so each case compares only the setplot, print and plot lines that
 * CommandesResultatsNgspice derives from .print, .plot and .probe lines. VerifierVecteurNgspice is
 * checked against accepted forms and their handed-over text, against refused forms and their exact
 * reasons, and against every hostile text in several placements. Two tests run ngspice when it is
 * found on the path, writing the circuit file and the command file into a temporary directory and
 * passing both on one command line.
 */
#include "core/analysis/resultatsngspice.h"

#include "core/analysis/vecteurngspice.h"
#include "tests/support/entreeshostiles.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The commands between ".control" and ".endc" after the settings and the run
// every case shares: what the circuit asked to show.
QStringList Demandes(const QStringList& ACommandes)
{
    // The prefix is compared as a list, so both its order and its exact spelling are part of what
    // every case expects.
    const QStringList debut{QStringLiteral(".control"), QStringLiteral("set nomoremode"),
                            QStringLiteral("set noaskquit"), QStringLiteral("run")};
    // At least six lines are needed: the '*' title, the four prefix lines, and .endc. Anything
    // else returns a marker followed by the whole list, so a failing case prints what was produced
    // instead of a truncated slice. An empty result also lands here.
    if (ACommandes.size() < debut.size() + 2 || ACommandes.mid(1, debut.size()) != debut
        || ACommandes.last() != QLatin1String(".endc") || !ACommandes.first().startsWith(QLatin1Char('*')))
        return QStringList{QStringLiteral("<mal formé>")} + ACommandes;
    // Skips the title and the prefix, and drops .endc. For eight lines (title, four prefix lines,
    // setplot, print, .endc) this is mid(5, 2), the two request lines.
    return ACommandes.mid(debut.size() + 1, ACommandes.size() - debut.size() - 2);
}

// One table-driven case: Nom labels the failure, Circuit is the input, and Attendu is what
// Demandes leaves of the generated lines.
struct CasResultats {
    const char* Nom;
    QStringList Circuit;
    QStringList Attendu;
};

TEST(ResultatsNgspice, EachPrintBecomesATableAndEachProbeACurve)
{
    // The title starts with '*' like a comment and is never read as a request; Demandes also
    // requires the generated file to start with such a line.
    const QString tete = QStringLiteral("* Qorvela - rc");
    // Tables follow the order of the .print lines, not of the analyses: dc1 comes before op1
    // although .op is written first. Probes give one plot per analysis except .op, each listing
    // every probe. A .print without an analysis name goes to the first analysis.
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
         {tete, QStringLiteral(".tran 1u 1m"), QStringLiteral(".plot tran v(S1) v(S2)")},
         {QStringLiteral("setplot tran1"), QStringLiteral("plot v(S1) v(S2)")}},
        {"nothing read after .end",
         {tete, QStringLiteral(".op"), QStringLiteral(".end"), QStringLiteral(".print op v(out)")}, {}},
        {"nothing asked: the analyses run, nothing shown", {tete, QStringLiteral(".op")}, {}},
    };
    // The case name is streamed so a failure says which row broke.
    for (const CasResultats& c : cas)
        EXPECT_EQ(Demandes(CommandesResultatsNgspice(c.Circuit).Lignes), c.Attendu) << c.Nom;
}

// A .control section in the circuit, in any letter case, makes the function give no lines at all,
// not even the preamble.
TEST(ResultatsNgspice, TheCircuitsOwnControlSectionDecides)
{
    EXPECT_TRUE(CommandesResultatsNgspice({QStringLiteral("* t"), QStringLiteral(".tran 1u 1m"),
                                           QStringLiteral(".print tran v(out)"), QStringLiteral(".CONTROL"),
                                           QStringLiteral("run"), QStringLiteral(".endc")})
                    .Lignes.isEmpty());
}

// Read by ngspice after the circuit, the commands run it and print the table
// where the circuit alone shows nothing. ngspice without a terminal runs as
// in batch mode, which is enough to see the commands read and run.
TEST(ResultatsNgspice, NgspiceRunsTheCommandsAfterTheCircuit)
{
    // findExecutable searches PATH and returns an empty string when nothing is found, so the test
    // is skipped rather than failed.
    const QString ng = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
    if (ng.isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A divider: 4 V across 1k then 3k gives v(out) = 4 × 3k / 4k = 3 V, hence the expected
    // "3.000000e+00".
    const QStringList circuit{QStringLiteral("* Qorvela - rc"), QStringLiteral("V1 in 0 dc 4"),
                              QStringLiteral("R1 in out 1k"), QStringLiteral("R2 out 0 3k"), QStringLiteral(".op"),
                              QStringLiteral(".print op v(out)"), QStringLiteral(".end")};
    // Writes CRLF-joined lines with a final CRLF in Latin-1 and returns the path. A failed open is
    // recorded but does not stop the test.
    const auto ecrire = [&dir](const char* nom, const QStringList& lignes) {
        QFile f(dir.filePath(QLatin1String(nom)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        return f.fileName();
    };
    const QString cir = ecrire("rc.cir", circuit);
    // ngspice reads the files in the order given, so the commands come after the circuit they act
    // on.
    const QString commandes = ecrire("rc.sp", CommandesResultatsNgspice(circuit).Lignes);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // With stdin on the null device, ngspice has no terminal and does not wait for input.
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(ng, {cir, commandes});
    // Caps the run at 60 s so a hung ngspice fails the test instead of blocking it.
    ASSERT_TRUE(p.waitForFinished(60000));
    // The channels are merged, so the result is searched for in both stdout and stderr.
    const QString sortie = QString::fromLocal8Bit(p.readAll());
    EXPECT_TRUE(sortie.contains(QStringLiteral("v(out) = 3.000000e+00"))) << sortie.toStdString();
}

// What a vector may be, and what it is handed over as.
TEST(ResultatsNgspice, OnlyVectorsOfTheStrictFormPass)
{
    // Pairs of input and expected Vecteur. Blanks inside parentheses are dropped ("v( in , out )"
    // gives "v(in,out)"), and every other input is handed over unchanged.
    const std::pair<const char*, const char*> pris[] = {
        {"out", "out"},
        {"v(out)", "v(out)"},
        {"V(OUT)", "V(OUT)"},
        {"v( in , out )", "v(in,out)"},
        {"vdb(out)", "vdb(out)"},
        {"vm(2)", "vm(2)"},
        {"vp(x1.n2)", "vp(x1.n2)"},
        {"i(VIP1)", "i(VIP1)"},
        {"v(out)*2-1.5e-3", "v(out)*2-1.5e-3"},
        {"-(v(a)-v(b))/2k", "-(v(a)-v(b))/2k"},
        {"v(Entrée)^2", "v(Entrée)^2"},
        // Node names the circuit writes, whole inside v().
        {"v(OUT-A)", "v(OUT-A)"},
        {"v(IN+)", "v(IN+)"},
        {"v(IN+, OUT-A)", "v(IN+,OUT-A)"},
        {"v(#R1)-v(n#1)", "v(#R1)-v(n#1)"},
        {"vdb(a.b:c/d%e)", "vdb(a.b:c/d%e)"},
        {"v(1)+v(-a)", "v(1)+v(-a)"},
        // Functions over an expression, devices' parameters, branches.
        {"db(v(OUT-A))", "db(v(OUT-A))"},
        {"ph(v(out)/v(in))*180/3.14159", "ph(v(out)/v(in))*180/3.14159"},
        {"REAL(v(out))-imag(v(out))", "REAL(v(out))-imag(v(out))"},
        {"@R1[i]", "@R1[i]"},
        {"@m.x1.m1[vth]*2", "@m.x1.m1[vth]*2"},
        {"v1#branch", "v1#branch"},
        {"i(VIN)", "i(VIN)"},
    };
    for (const auto& [vecteur, attendu] : pris) {
        const TVecteurNgspice v = VerifierVecteurNgspice(QString::fromUtf8(vecteur));
        // Raison is printed so a wrong refusal explains itself.
        EXPECT_TRUE(v.Accepte()) << vecteur << ": " << v.Raison.toStdString();
        EXPECT_EQ(v.Vecteur, QString::fromUtf8(attendu)) << vecteur;
    }
    // Each refused form is checked for its exact reason. The reason names a quoted character, a U+
    // code for invisible ones, a command word, a function, or a structural fault such as an
    // unclosed parenthesis.
    const std::pair<const char*, const char*> refuses[] = {
        {"`touch", "caractère « ` » refusé"},
        {"v(`touch x`)", "caractère « ` » refusé"},
        {"v(out)`ls`", "caractère « ` » refusé"},
        {"$HOME", "caractère « $ » refusé"},
        {"v($x)", "caractère « $ » refusé"},
        {"v(out);", "caractère « ; » refusé"},
        {"\"v(out)\"", "caractère « \" » refusé"},
        {"'x'", "caractère « ' » refusé"},
        {"v(out)>f", "caractère « > » refusé"},
        {"{a,b}", "caractère « { » refusé"},
        {"v(a\tb)", "caractère « b » refusé"},
        {"a\x01", "caractère U+0001 refusé"},
        {"shell", "mot de commande « shell » refusé"},
        {"SOURCE", "mot de commande « SOURCE » refusé"},
        {"d(S1)", "fonction « d » refusée"},
        {"v(a,b,c)", "caractère « , » refusé"},
        {"i(a,b)", "caractère « , » refusé"},
        {"v(out", "parenthèse non fermée"},
        {"v(out))", "caractère « ) » refusé"},
        {"v(out)+", "expression incomplète"},
        // A blank between two vectors is the line's, never a vector's.
        {"mag( v(out) ) ph(v(out))", "caractère U+0020 refusé"},
        {"v(.a)", "caractère « . » refusé"},
        {"v(a b)", "caractère « b » refusé"},
        {"v(a -b)", "caractère « - » refusé"},
        {"v(a$b)", "caractère « $ » refusé"},
        {"v(a!b)", "caractère « ! » refusé"},
        {"v(a[1])", "caractère « [ » refusé"},
        {"v(a~b)", "caractère « ~ » refusé"},
        {"v(a=b)", "caractère « = » refusé"},
        {"db(shell)", "mot de commande « shell » refusé"},
        {"db(v(a)`ls`)", "caractère « ` » refusé"},
        {"mag(v(a);)", "caractère « ; » refusé"},
        {"fft(v(a))", "fonction « fft » refusée"},
        {"@r1", "paramètre de composant incomplet"},
        {"@r1[", "paramètre de composant incomplet"},
        {"@r1[i", "paramètre de composant incomplet"},
        {"@[i]", "caractère « [ » refusé"},
        {"@r1[i;]", "caractère « ; » refusé"},
        {"@r1[$i]", "caractère « $ » refusé"},
        {"@r1[i]`ls`", "caractère « ` » refusé"},
        {"@1r[i]", "caractère « 1 » refusé"},
        {"#a", "caractère « # » refusé"},
    };
    for (const auto& [vecteur, raison] : refuses) {
        const TVecteurNgspice v = VerifierVecteurNgspice(QString::fromUtf8(vecteur));
        EXPECT_FALSE(v.Accepte()) << vecteur;
        // A refusal must never leak a partial vector that a caller could still write out.
        EXPECT_TRUE(v.Vecteur.isEmpty()) << vecteur;
        EXPECT_EQ(v.Raison, QString::fromUtf8(raison)) << vecteur;
    }
    // One character over LongueurMaxVecteurNgspice is refused with a reason that states the limit.
    EXPECT_EQ(VerifierVecteurNgspice(QString(LongueurMaxVecteurNgspice + 1, QLatin1Char('a'))).Raison,
              QStringLiteral("vecteur de plus de 200 caractères"));
    // Deep parentheses are read without running out of stack.
    const QString profond = QString(LongueurMaxVecteurNgspice / 2, QLatin1Char('(')) + QString(LongueurMaxVecteurNgspice / 2, QLatin1Char(')'));
    // Only refusal is checked here; the call must return, not that it gives a particular reason.
    EXPECT_FALSE(VerifierVecteurNgspice(profond).Accepte());
}

// Every hostile text, alone, as a node, as a device, as a function's
// argument and as the new name of a node: refused with a reason the journal
// can show, or taken as a vector that holds no character of the command
// language.
TEST(ResultatsNgspice, HostileTextsAreNoVector)
{
    // The characters an accepted vector may keep. Blanks, quotes, backquotes, '$', ';', braces and
    // redirections are all outside it.
    const QRegularExpression sur(QStringLiteral("^[A-Za-z0-9_.()+*/^,#:%@\\[\\]-]+$"));
    for (const EntreeHostile& e : EntreesHostiles()) {
        SCOPED_TRACE(e.nom);
        // A renaming callback that returns the hostile text for any node, so renamed node names
        // are screened as well.
        const TRenommerNoeudNgspice hostile = [&e](QStringView) { return e.texte; };
        // Eight placements for each hostile text. A null pointer means no renaming.
        const std::pair<QString, const TRenommerNoeudNgspice*> formes[] = {
            {e.texte, nullptr},
            {QStringLiteral("v(") + e.texte + QLatin1Char(')'), nullptr},
            {QStringLiteral("v(out,") + e.texte + QLatin1Char(')'), nullptr},
            {QStringLiteral("db(") + e.texte + QLatin1Char(')'), nullptr},
            {QLatin1Char('@') + e.texte + QStringLiteral("[i]"), nullptr},
            {QStringLiteral("@r1[") + e.texte + QLatin1Char(']'), nullptr},
            {QStringLiteral("v(a)"), &hostile},
            {QStringLiteral("a"), &hostile},
        };
        for (const auto& [vecteur, renommer] : formes) {
            const TVecteurNgspice v = VerifierVecteurNgspice(vecteur, renommer);
            // An accepted vector passes only if every one of its characters is in the set above.
            if (v.Accepte()) {
                EXPECT_TRUE(sur.match(v.Vecteur).hasMatch()) << v.Vecteur.left(200).toStdString();
                continue;
            }
            EXPECT_TRUE(v.Vecteur.isEmpty());
            EXPECT_FALSE(v.Raison.isEmpty());
            // The reason must be short and free of control or format characters, so a journal can
            // show it as it is.
            EXPECT_LE(v.Raison.size(), 100) << v.Raison.left(200).toStdString();
            for (const QChar c : v.Raison)
                EXPECT_FALSE(c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
                    << v.Raison.toStdString();
        }
    }
}

// A document's output requests as the circuit holds them, each with the
// commands they may give and the refusals: whatever the line, ngspice runs
// none of what a document hides in it (a marker file it would make stays
// absent), and the file holds no character its command language acts on.
TEST(ResultatsNgspice, HostileRequestsNeverReachTheCommandLanguage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The marker is made only if ngspice runs the touch command hidden between backquotes.
    const QString marqueur = dir.filePath(QStringLiteral("marqueur"));
    const QString touch = QStringLiteral("`touch ") + marqueur + QLatin1Char('`');
    // 11 characters plus 6000 × 7 gives 42,011, so the backquote comes after more than 40,000
    // characters.
    const QString longue = QStringLiteral(".print tran") + QStringLiteral(" v(out)").repeated(6000);
    // Commandes is what Demandes leaves once setplot tran1 is removed, and Refus is the number of
    // refused vectors.
    struct Cas {
        const char* Nom;
        QStringList Lignes;
        QStringList Commandes;
        int Refus;
    };
    // Only what follows the comment sign is ignored, so it gives no refusal. In the command-word
    // case "shell" is refused while "touch" passes as a node name. A .probe whose only vector is
    // refused gives no plot line at all.
    const Cas cas[] = {
        {"a backquote in a .print", {QStringLiteral(".print tran v(out) ") + touch},
         {QStringLiteral("print v(out)")}, 1},
        {"a backquote in a .plot", {QStringLiteral(".plot tran ") + touch + QStringLiteral(" v(in)")},
         {QStringLiteral("plot v(in)")}, 1},
        {"a backquote in a .probe", {QStringLiteral(".probe ") + touch}, {}, 1},
        {"a backquote inside a function", {QStringLiteral(".print tran v(") + touch + QLatin1Char(')')}, {}, 1},
        {"in a continuation line",
         {QStringLiteral(".print tran v(out)"), QStringLiteral("+ ") + touch}, {QStringLiteral("print v(out)")}, 1},
        {"after 40,000 characters", {longue + QLatin1Char(' ') + touch},
         {QStringLiteral("print") + QStringLiteral(" v(out)").repeated(6000)}, 1},
        {"variables, quotes, braces and redirections",
         {QStringLiteral(".print tran v(out)$HOME \"") + touch + QStringLiteral("\" {a,b} v(out)>") + marqueur},
         {}, 1},
        {"a command word as a vector", {QStringLiteral(".print tran shell touch")},
         {QStringLiteral("print touch")}, 1},
        {"after a comment", {QStringLiteral(".print tran v(out) ; ") + touch}, {QStringLiteral("print v(out)")}, 0},
    };
    const QString ng = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
    // Every generated line must be the title, a preamble line, a setplot for one of the four
    // analyses, or a print or plot whose vectors are separated by single spaces.
    const QRegularExpression sure(QStringLiteral("^(\\*.*|\\.control|\\.endc|set nomoremode|set noaskquit|run|"
                                                 "setplot (op|dc|ac|tran)1|(print|plot) [A-Za-z0-9_.()+*/^,-]+( [A-Za-z0-9_.()+*/^,-]+)*)$"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The .tran gives a transient to run, and .end closes the circuit after the case's lines.
        const QStringList circuit = QStringList{QStringLiteral("* Qorvela - rc"), QStringLiteral("V1 in 0 dc 4"),
                                                QStringLiteral("R1 in out 1k"), QStringLiteral("R2 out 0 3k"),
                                                QStringLiteral(".tran 10u 50u")}
                                    + c.Lignes + QStringList{QStringLiteral(".end")};
        const TCommandesNgspice r = CommandesResultatsNgspice(circuit);
        QStringList demandes = Demandes(r.Lignes);
        // Removing setplot tran1 leaves only the print and plot lines the case lists.
        demandes.removeAll(QStringLiteral("setplot tran1"));
        EXPECT_EQ(demandes, c.Commandes);
        // ASSERT ends the whole test on a wrong count, so later cases do not run.
        ASSERT_EQ(r.Refus.size(), c.Refus);
        for (const TRefusNgspice& refus : r.Refus) {
            // The line is named, kept to a readable length, and the reason given.
            EXPECT_TRUE(refus.Ligne.startsWith(c.Lignes.first().left(20))) << refus.Ligne.toStdString();
            EXPECT_LE(refus.Ligne.size(), 160);
            EXPECT_TRUE(refus.Raison.contains(QStringLiteral("refusé"))) << refus.Raison.toStdString();
        }
        // The preamble is matched too, so nothing in the file escapes the pattern.
        for (const QString& l : r.Lignes)
            EXPECT_TRUE(sure.match(l).hasMatch()) << l.left(200).toStdString();
        // Without ngspice, each case is still checked as text and the run is left out.
        if (ng.isEmpty())
            continue;
        // Truncate reuses the same two files for every case. These are written in UTF-8, unlike
        // the Latin-1 files of the earlier run.
        QFile f(dir.filePath(QStringLiteral("c.cir")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((circuit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        f.close();
        QFile g(dir.filePath(QStringLiteral("c.sp")));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write((r.Lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        g.close();
        QProcess p;
        // The temporary directory is the working directory, so anything the run makes with a
        // relative path lands there.
        p.setWorkingDirectory(dir.path());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(ng, {f.fileName(), g.fileName()});
        ASSERT_TRUE(p.waitForFinished(60000));
        // An absent marker shows that no hidden command ran. The first 2000 bytes of output are
        // shown if one did.
        EXPECT_FALSE(QFileInfo::exists(marqueur)) << p.readAll().left(2000).toStdString();
        // Removes any marker so the next case starts without one.
        QFile::remove(marqueur);
    }
    // Skipping only after the loop lets every static check run first while still reporting that
    // ngspice was not run.
    if (ng.isEmpty())
        GTEST_SKIP() << "ngspice is not installed: the commands were checked, not run";
}

} // namespace
