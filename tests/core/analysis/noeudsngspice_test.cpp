#include "core/analysis/noeudsngspice.h"

#include "core/analysis/vecteurngspice.h"
#include "tests/support/entreeshostiles.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Names the document already uses, in any case, as the writer refuses them.
TNoeudsNgspice::Libre SaufNoms(const QStringList& ANoms)
{
    QSet<QString> pris;
    for (const QString& n : ANoms)
        pris.insert(n.toCaseFolded());
    return [pris](const QString& n) { return !pris.contains(n.toCaseFolded()); };
}

// Each node of a circuit in turn, with the names the document holds: what
// ngspice gets. The same mapping for the whole table, as for one circuit.
TEST(NoeudsNgspice, NamesNgspiceDoesNotReadAreRenamedUniquely)
{
    const TNoeudsNgspice::Libre libre = SaufNoms({QStringLiteral("Entree"), QStringLiteral("x_y")});
    const std::pair<const char*, const char*> cas[] = {
        // What every form reads stays byte for byte.
        {"N#1", "N#1"},
        {"a:b", "a:b"},
        {"_x", "_x"},
        {"12", "12"},
        // What vm() and its kin read as arithmetic or as a number, and what
        // no form finds, is renamed.
        {"OUT-A", "OUT_A"},
        {"IN+", "IN_"},
        {"IN-", "IN__1"},
        {"a.b:c/d%e", "a_b:c_d_e"},
        {"1a", "_1a"},
        {"007", "_007"},
        {":y", "_y"},
        {"FREQUENCY", "FREQUENCY_1"},
        // An accent leaves its letter; the name "Entree" is another net's.
        {"Entrée", "Entree_1"},
        {"ENTRÉE", "Entree_1"},
        {"Sortie_é", "Sortie_e"},
        // Decomposed accents go with their letter.
        {"Sortie_e\u0301", "Sortie_e_1"},
        {"x=y", "x_y_1"},
        {"a,b", "a_b"},
        {"g[1]", "g_1_"},
        {"R$1", "R_1"},
        {"Straße", "Stra_e"},
        {"Ω", "_"},
        {"µA", "_A"},
        // One character beyond the first plane is one "_".
        {"\U0001F600x", "_x"},
        // Never the ground, never a name ngspice does not find.
        {"gnd\u0301", "gnd_1"},
        {"0\u0338", "_0"},
        {".é", "_e"},
    };
    TNoeudsNgspice noeuds;
    QStringList renommes;
    for (const auto& [avant, apres] : cas) {
        const QString n = noeuds.Nom(QString::fromUtf8(avant), libre);
        EXPECT_EQ(n, QString::fromUtf8(apres)) << avant;
        EXPECT_TRUE(NoeudLuParNgspice(n)) << avant;
        if (n != QString::fromUtf8(avant) && !renommes.contains(n))
            renommes << n;
    }
    QStringList journal;
    for (const TNoeudRenommeNgspice& r : noeuds.Renommes())
        journal << r.Apres;
    EXPECT_EQ(journal, renommes);
    EXPECT_EQ(TexteNoeudRenommeNgspice(noeuds.Renommes().front()),
              QStringLiteral("Nom de réseau adapté à ngspice: \"OUT-A\" remplacé par \"OUT_A\""));
}

TEST(NoeudsNgspice, OnlyNgspiceIsNgspice)
{
    const std::pair<const char*, bool> cas[] = {
        {"ngspice", true},       {"/usr/bin/ngspice", true}, {"NGSPICE.EXE", true},
        {"Zendral.exe", false},  {"ngspice-old", false},     {"", false},
    };
    for (const auto& [programme, attendu] : cas)
        EXPECT_EQ(EstProgrammeNgspice(QString::fromUtf8(programme)), attendu) << programme;
}

// Whatever a label holds, ngspice gets a name it reads, unique, and the
// vector form takes it as it stands inside v() and v(,): the results of
// every node can be asked for.
TEST(NoeudsNgspice, EveryNameGivenIsReadByNgspiceAndTakenByTheVectorForm)
{
    TNoeudsNgspice noeuds;
    QSet<QString> donnes;
    const auto libre = [&donnes](const QString& n) { return !donnes.contains(n.toCaseFolded()); };
    for (const EntreeHostile& e : EntreesHostiles()) {
        SCOPED_TRACE(e.nom);
        const QString n = noeuds.Nom(e.texte, libre);
        EXPECT_TRUE(NoeudLuParNgspice(n)) << n.left(80).toStdString();
        EXPECT_FALSE(n.contains(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.+#:/%-]"))));
        if (n != e.texte) {
            EXPECT_FALSE(donnes.contains(n.toCaseFolded())) << n.left(80).toStdString();
            donnes.insert(n.toCaseFolded());
        }
        if (n.size() + 3 > LongueurMaxVecteurNgspice)
            continue;
        for (const QString& v : {QStringLiteral("v(") + n + QLatin1Char(')'),
                                 QStringLiteral("v(") + n + QStringLiteral(",OUT-A)")}) {
            const TVecteurNgspice lu = VerifierVecteurNgspice(v);
            EXPECT_TRUE(lu.Accepte()) << v.toStdString() << ": " << lu.Raison.toStdString();
            EXPECT_EQ(lu.Vecteur, v);
        }
    }
}

struct CasLigne {
    const char* Nom;
    QStringList Lignes;
    QStringList Attendu;
};

// The cards of a circuit that name nodes name the new names wherever a
// vector names a renamed node, in any case; nothing else in a line changes,
// and no other line does.
TEST(NoeudsNgspice, OutputRequestsNameTheNewNames)
{
    TNoeudsNgspice noeuds;
    const TNoeudsNgspice::Libre libre = SaufNoms({QStringLiteral("Entree")});
    ASSERT_EQ(noeuds.Nom(QStringLiteral("Entrée"), libre), QStringLiteral("Entree_1"));
    ASSERT_EQ(noeuds.Nom(QStringLiteral("Sortie€"), libre), QStringLiteral("Sortie_"));
    const CasLigne cas[] = {
        {"a print, the other vectors as written",
         {QStringLiteral(".print tran v(Entrée)  V( OUT-A ) v(Entrée,Sortie€)")},
         {QStringLiteral(".print tran v(Entree_1)  V( OUT-A ) v(Entree_1,Sortie_)")}},
        {"any case, functions and a name alone",
         {QStringLiteral(".PLOT AC db(v(ENTRÉE)) ph(vp(entrée))/2 Entrée")},
         {QStringLiteral(".PLOT AC db(v(Entree_1)) ph(vp(Entree_1))/2 Entree_1")}},
        {"a probe", {QStringLiteral(".probe v(Sortie€)")}, {QStringLiteral(".probe v(Sortie_)")}},
        {"a continuation line, across a comment",
         {QStringLiteral(".print op v(out)"), QStringLiteral("* the input"), QStringLiteral("+ v(Entrée)")},
         {QStringLiteral(".print op v(out)"), QStringLiteral("* the input"), QStringLiteral("+ v(Entree_1)")}},
        {"a block's print and plot, not its other commands",
         {QStringLiteral(".control"), QStringLiteral("print v(Entrée) i(V1)"), QStringLiteral("plot v(Entrée)"),
          QStringLiteral("echo v(Entrée)"), QStringLiteral(".endc")},
         {QStringLiteral(".control"), QStringLiteral("print v(Entree_1) i(V1)"), QStringLiteral("plot v(Entree_1)"),
          QStringLiteral("echo v(Entrée)"), QStringLiteral(".endc")}},
        {"every card that names nodes: saves, measures, Fourier, initial conditions",
         {QStringLiteral(".save v(Entrée) ENTRÉE i(V1)"),
          QStringLiteral(".meas tran t1 TRIG v(Entrée) VAL=2.5 RISE=1 TARG v(Sortie€)=1.5 FALL=1"),
          QStringLiteral(".MEASURE ac gmax MAX vdb(Entrée)"), QStringLiteral(".four 1k v(Entrée)"),
          QStringLiteral(".ic v(Entrée)=1 V(Sortie€) = 2"), QStringLiteral(".nodeset v(entrée)=0.5")},
         {QStringLiteral(".save v(Entree_1) Entree_1 i(V1)"),
          QStringLiteral(".meas tran t1 TRIG v(Entree_1) VAL=2.5 RISE=1 TARG v(Sortie_)=1.5 FALL=1"),
          QStringLiteral(".MEASURE ac gmax MAX vdb(Entree_1)"), QStringLiteral(".four 1k v(Entree_1)"),
          QStringLiteral(".ic v(Entree_1)=1 V(Sortie_) = 2"), QStringLiteral(".nodeset v(Entree_1)=0.5")}},
        {"a block's save and meas",
         {QStringLiteral(".control"), QStringLiteral("save v(Entrée)"), QStringLiteral("meas tran m MAX v(Entrée)"),
          QStringLiteral(".endc")},
         {QStringLiteral(".control"), QStringLiteral("save v(Entree_1)"), QStringLiteral("meas tran m MAX v(Entree_1)"),
          QStringLiteral(".endc")}},
        {"a vector refused stays for the gate to refuse",
         {QStringLiteral(".print tran v(Entrée)`ls` v(Entrée)")},
         {QStringLiteral(".print tran v(Entrée)`ls` v(Entree_1)")}},
        {"untouched: another net, a comment, an element line, a continuation of one, print outside a block",
         {QStringLiteral(".print tran v(Entree) v(Entrée_x)"), QStringLiteral("* .print tran v(Entrée)"),
          QStringLiteral("R1 Entree_1 0 1k"), QStringLiteral("+ v(Entrée)"), QStringLiteral("print v(Entrée)")},
         {QStringLiteral(".print tran v(Entree) v(Entrée_x)"), QStringLiteral("* .print tran v(Entrée)"),
          QStringLiteral("R1 Entree_1 0 1k"), QStringLiteral("+ v(Entrée)"), QStringLiteral("print v(Entrée)")}},
    };
    for (const CasLigne& c : cas) {
        TNoeudsNgspice::Etat etat;
        QStringList lignes;
        for (const QString& l : c.Lignes)
            lignes << noeuds.Ligne(l, etat).value_or(l);
        EXPECT_EQ(lignes, c.Attendu) << c.Nom;
    }
    // With no node renamed, no line is.
    TNoeudsNgspice aucun;
    TNoeudsNgspice::Etat etat;
    EXPECT_FALSE(aucun.Ligne(QStringLiteral(".print tran v(Entrée)"), etat));
}

} // namespace
