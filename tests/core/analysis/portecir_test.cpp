#include "core/analysis/commandesczd.h"
#include "core/analysis/horsdossiercir.h"
#include "core/analysis/inclusioncir.h"
#include "core/analysis/portecir.h"

#include "core/model/objects/texte.h"
#include "core/model/objects/zdcommand.h"
#include "core/model/objects/zonetexte.h"
#include "core/platform/cp1252.h"
#include "rechfixture.h"
#include "tests/support/entreeshostiles.h"
#include "tests/support/environnement.h"
#include "tests/support/recordingsink.h"
#include "tests/support/tempdir.h"
#include "tensionsngspice.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

TSymbole* PiecePorte(DocumentAnalyse& D, const QString& nom, const QString& valeur, std::initializer_list<TPoint> broches)
{
    TSymbole* s = D.Symbole(nom, {});
    int n = 1;
    for (TPoint p : broches)
        s->LBr.Add(new TBroche(QString::number(n++), p, p, p, TGenreBroche::simpl, TSens::gauche, QString(), 500,
                               TTypeBrocheF::neutre, TTypeBrocheE::analogique, TTypeBrocheT::tNone,
                               TTypeBrocheP::prNone));
    s->Champ[2].Text = valeur;
    s->ChaineZendral = QStringLiteral("<valeur>");
    return s;
}

// A 5 V supply through R1 into "OUT", which the part X1 ties to the ground:
// X1's value names what it is (a resistor's value, or a subcircuit that a
// file of the document's folder defines). An operating point asked for.
void CircuitPorte(DocumentAnalyse& D, const QString& AValeurX1 = QStringLiteral("1k"), const QString& ANomX1 = QStringLiteral("R2"),
                  const QString& ASortie = QStringLiteral("OUT"))
{
    D.Feuille(QStringLiteral("RC"));
    TSymbole* vin = D.Alim(QStringLiteral("VIN"), {1000, 1000});
    vin->Champ[2].Text = QStringLiteral("5");
    D.Fil({1000, 1000}, {2000, 1000});
    PiecePorte(D, QStringLiteral("R1"), QStringLiteral("1k"), {{2000, 1000}, {4000, 1000}});
    D.Fil({4000, 1000}, {6000, 1000});
    D.Label({5000, 1000}, ASortie);
    PiecePorte(D, ANomX1, AValeurX1, {{6000, 1000}, {6000, 3000}});
    D.Fil({6000, 3000}, {6000, 4000});
    D.Alim(QStringLiteral("GND"), {6000, 4000});
    D.Doc.ListT.Add(new TTexte(0, {1000, 6000}, QStringLiteral("|.op"), QString(), 0, PoliceDefaut));
}

TParamCIR ParamPorte()
{
    TParamCIR p;
    p.Option.ForZendral = false;
    p.ForZendral = false;
    p.Moment = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));
    return p;
}

// A directive no one sees: off the sheet, one hundredth of a millimetre
// high, white.
TTexte* DirectiveCachee(DocumentAnalyse& D, const QString& ATexte)
{
    TPolice police = PoliceDefaut;
    police.Haut = 1;
    police.Color = 0xFFFFFF;
    auto* t = new TTexte(0, {-100000, -100000}, QStringLiteral("|") + ATexte, QString(), 0, police);
    D.Doc.ListT.Add(t);
    return t;
}

void CommandesPorte(DocumentAnalyse& D, const QStringList& ALignes)
{
    for (const QString& l : ALignes) {
        auto* c = new TZDCommand(0);
        c->Text = l;
        D.Doc.ListWc.Add(c);
    }
}

void EcrireTextePorte(const QString& AChemin, const QStringList& ALignes)
{
    QDir().mkpath(QFileInfo(AChemin).absolutePath());
    EcrireOctets(AChemin, EncodeWindows1252(ALignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

QStringList AvertissementsPorte(const TResultatCIR& r)
{
    QStringList l;
    for (const TLigneJournalCIR& j : r.Journal)
        if (j.Style == TStyleJournalCIR::Avertissement)
            l << j.Textes.join(QLatin1Char('|'));
    return l;
}

QString NgspicePorte()
{
    return QStandardPaths::findExecutable(QStringLiteral("ngspice"));
}

// ngspice's batch runs of the circuits, eight at a time, each started in
// ADossier (not the circuits' folder): their outputs, in order.
QStringList LancerNgspicePorte(const QStringList& ACircuits, const QString& ADossier)
{
    QStringList sorties;
    for (qsizetype debut = 0; debut < ACircuits.size(); debut += 8) {
        std::vector<std::unique_ptr<QProcess>> processus;
        for (qsizetype i = debut; i < std::min(ACircuits.size(), debut + 8); ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::MergedChannels);
            p->setWorkingDirectory(ADossier);
            p->start(NgspicePorte(), {QStringLiteral("-b"), ACircuits[i]});
            processus.push_back(std::move(p));
        }
        for (const auto& p : processus) {
            EXPECT_TRUE(p->waitForFinished(120000));
            sorties << QString::fromLocal8Bit(p->readAll());
        }
    }
    return sorties;
}

// What no line of a written circuit may be, whatever the gate decided: a
// command comment, a block opened or closed by a longer word, a file named.
void VerifierLignesPorte(const QStringList& ALignes)
{
    for (const QString& l : ALignes) {
        const QString t = l.trimmed();
        const QString mot = t.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('\t'), 0, 0).toLower();
        EXPECT_FALSE(t.startsWith(QStringLiteral("*#"))) << l.toStdString();
        if (mot.startsWith(QStringLiteral(".control")) || mot.startsWith(QStringLiteral(".endc"))) {
            EXPECT_TRUE(t.compare(QStringLiteral(".control"), Qt::CaseInsensitive) == 0
                        || t.compare(QStringLiteral(".endc"), Qt::CaseInsensitive) == 0)
                << l.toStdString();
        }
        EXPECT_FALSE(mot.startsWith(QStringLiteral(".inc")) || mot.startsWith(QStringLiteral(".lib")))
            << l.toStdString();
    }
}

// Each line by its first word, after the lines before: outside a block,
// elements, known cards, comments ngspice never runs and continuations of a
// line taken; inside, the strict commands only.
TEST(PorteCircuit, ClasseChaqueLigneParSonPremierMot)
{
    using G = TGenreLigneCIR;
    struct Cas {
        const char* Ligne;
        bool Bloc;
        bool Continuable;
        G Genre;
    };
    const Cas cas[] = {
        {"", false, false, G::Vide},
        {" \t ", true, false, G::Vide},
        {"* commentaire", false, false, G::Commentaire},
        {"  * commentaire", false, false, G::Commentaire},
        {"**# deux étoiles", false, false, G::Commentaire},
        {"* # blanc avant", true, false, G::Commentaire},
        {"*#shell touch m", false, false, G::Refusee},
        {" \t*# shell touch m", false, false, G::Refusee},
        {"*#", true, false, G::Refusee},
        {"R1 a b 1k", false, false, G::Element},
        {"  q1 c b e qmod", false, false, G::Element},
        {"shell touch m", false, false, G::Element},
        {"1R a b 1k", false, false, G::Refusee},
        {"#shell touch m", false, false, G::Refusee},
        {"$ commentaire", false, false, G::Commentaire},
        {"; commentaire", false, false, G::Commentaire},
        {"Éa b", false, false, G::Refusee},
        {".tran 1u 1m", false, false, G::Carte},
        {".TRAN 1u 1m", false, false, G::Carte},
        {"\t.options noacct", false, false, G::Carte},
        {".SCOPE a b c", false, false, G::Carte},
        {".alias IP1=I(VIP1)", false, false, G::Carte},
        {".tran1u 1m", false, false, G::Refusee},
        {".controlx", false, false, G::Refusee},
        {".endcx", false, false, G::Refusee},
        {".csparam x=1", false, false, G::Refusee},
        {".if (1)", false, false, G::DebutSi},
        {".endl", false, false, G::Refusee},
        {"-shell touch m", false, false, G::Refusee},
        {".", false, false, G::Refusee},
        {".includex modeles.lib", false, false, G::Refusee},
        {".lib", false, false, G::Inclusion}, // refused by the reader: no file named
        {"\t.control", false, false, G::DebutBloc},
        {".control\t", false, false, G::DebutBloc},
        {"*\t# tabulation", false, false, G::Commentaire},
        {"'shell touch m'", false, false, G::Refusee},
        {"`touch m`", false, false, G::Refusee},
        {".include modeles.lib", false, false, G::Inclusion},
        {".INC modeles.lib", false, false, G::Inclusion},
        {".lib modeles.lib typ", false, false, G::Inclusion},
        {"+ 1m", false, true, G::Continuation},
        {"+1m", false, false, G::Refusee},
        {"+ 1m", true, false, G::Refusee},
        {".control", false, false, G::DebutBloc},
        {".CONTROL", false, true, G::DebutBloc},
        {".control run", false, false, G::Refusee},
        {".endc", false, false, G::Refusee},
        {"  .endc  ", true, false, G::FinBloc},
        {".endc now", true, false, G::Refusee},
        {".control", true, false, G::Refusee},
        {"run", true, false, G::CommandeBloc},
        {"RUN", true, false, G::CommandeBloc},
        {"run victime.txt", true, false, G::Refusee},
        {"op", true, false, G::CommandeBloc},
        {"tran 1u 1m", true, false, G::CommandeBloc},
        {"ac dec 10 1 1meg", true, false, G::CommandeBloc},
        {"dc VIN 0 5 0.1", true, false, G::CommandeBloc},
        {"tran 1u $x", true, false, G::Refusee},
        {"tran 1u 1m uic", true, false, G::CommandeBloc},
        {"tran 1u 1m >m.txt", true, false, G::Refusee},
        {"print v(out) i(VIN)", true, false, G::CommandeBloc},
        {"plot v(out) v(in)", true, false, G::CommandeBloc},
        {"print all", true, false, G::CommandeBloc},
        {"print v(out) > m.txt", true, false, G::Refusee},
        {"echo Résultat: tension de sortie", true, false, G::CommandeBloc},
        {"echo *", true, false, G::Refusee},
        {"echo `touch m`", true, false, G::Refusee},
        {"write m.txt v(out)", true, false, G::Refusee},
        {"wrdata m.txt v(out)", true, false, G::Refusee},
        {"source m.cir", true, false, G::Refusee},
        {"set x=1", true, false, G::Refusee},
        {"let x=1", true, false, G::Refusee},
        {"shell touch m", true, false, G::Refusee},
        {"quit", true, false, G::CommandeBloc},
        {"exit 1", true, false, G::CommandeBloc},
        {"quit now", true, false, G::Refusee},
        {"display", true, false, G::CommandeBloc},
        {"display all", true, false, G::Refusee},
        {"setplot tran1", true, false, G::CommandeBloc},
        {"setplot tran1 ac1", true, false, G::Refusee},
        {"listing e", true, false, G::CommandeBloc},
        {"listing >l.txt", true, false, G::Refusee},
        {".include m.lib", true, false, G::Refusee},
        {".tran 1u 1m", true, false, G::Refusee},
        {"* commentaire", true, false, G::Commentaire},
        {"R1 a b 1k", true, false, G::Refusee},
        {"R1 a\vb 1k", false, false, G::Refusee},
        {"R1 a b 1k\x1b[0m", false, false, G::Refusee},
    };
    for (const Cas& c : cas) {
        const QString ligne = QString::fromUtf8(c.Ligne);
        SCOPED_TRACE(c.Ligne);
        TEtatLignesCIR etat{c.Bloc, c.Continuable};
        const TClasseLigneCIR r = ClasserLigneCIR(ligne, etat);
        EXPECT_EQ(static_cast<int>(r.Genre), static_cast<int>(c.Genre)) << r.Raison.toStdString();
        EXPECT_EQ(r.Raison.isEmpty(), c.Genre != G::Refusee);
        // The block opens and closes with its own lines only.
        EXPECT_EQ(etat.Bloc, c.Genre == G::DebutBloc || (c.Bloc && c.Genre != G::FinBloc));
        // A continuation follows what was taken, never a refused line.
        if (c.Genre == G::Refusee || c.Genre == G::DebutBloc || c.Genre == G::Inclusion) {
            EXPECT_FALSE(etat.Continuable);
        }
        if (c.Genre == G::Element || c.Genre == G::Carte) {
            EXPECT_TRUE(etat.Continuable);
        }
    }
    // "run" takes no argument, whatever it is.
    for (const EntreeHostile& h : EntreesHostiles()) {
        SCOPED_TRACE(h.nom);
        TEtatLignesCIR etat{true, false};
        const TClasseLigneCIR r = ClasserLigneCIR(QStringLiteral("run ") + h.texte, etat);
        EXPECT_EQ(r.Genre == TGenreLigneCIR::CommandeBloc, h.texte.trimmed().isEmpty()) << r.Raison.toStdString();
        EXPECT_TRUE(etat.Bloc);
    }
}

// Lines in their order, each classified after the ones before: a title of
// plain words only, options of the list with values of their kind (their
// continuations too), and conditions that open and close in order, with
// conditions of the form of an expression.
TEST(PorteCircuit, TitresOptionsEtConditionsSelonLesLignesAvant)
{
    using G = TGenreLigneCIR;
    struct Cas {
        const char* Nom;
        std::vector<std::pair<const char*, G>> Lignes;
    };
    const Cas cas[] = {
        {"a title of plain words, nothing continues it",
         {{".title Ampli op (gain 10), réglage: 5%", G::Carte}, {"+ *ng_script", G::Refusee}}},
        {"a title that would make the circuit a script",
         {{".title *ng_script", G::Refusee}, {".TITLE\t*ng_script", G::Refusee}, {".title x *ng_script", G::Refusee},
          {".title `ls`", G::Refusee}, {".title", G::Carte}}},
        {"options of the list, with blanks around the sign",
         {{".options reltol=1e-4 abstol = 1e-12 METHOD=Gear noacct", G::Carte},
          {"+ itl1=500 itl4=50 temp=-40 tnom=27 gmin=1p", G::Continuation},
          {"+ rshunt=1e12 maxord=2 method=trap", G::Continuation}}},
        {"an option naming a file, and what continues an option card",
         {{".option measoutfile=victime.txt", G::Refusee},
          {".opt reltol=1e-3", G::Carte},
          {"+ measoutfile=victime.txt", G::Refusee},
          {"+ reltol=1e-3", G::Refusee}}},
        {"options of the wrong kind",
         {{".options reltol", G::Refusee}, {".options reltol=x", G::Refusee}, {".options method=euler", G::Refusee},
          {".options noacct=1", G::Refusee}, {".options =1", G::Refusee}, {".options reltol=", G::Refusee},
          {".options reltol={1e-3}", G::Refusee}, {".options sourcepath=/tmp", G::Refusee},
          {".options noinit", G::Carte}, {"+ 1m", G::Refusee}}},
        {"a condition and its branches",
         {{".if (corner == 1)", G::DebutSi}, {".param rx=1k", G::Carte}, {".ELSEIF ( corner==2 && x<3 )", G::SinonSi},
          {".if (a)", G::DebutSi}, {".endif", G::FinSi}, {".else", G::SinonSi}, {"+ 1m", G::Refusee},
          {".endif", G::FinSi}, {".endif", G::Refusee}, {".else", G::Refusee}, {".elseif (1)", G::Refusee}}},
        {"conditions not of an expression's form",
         {{".if", G::Refusee}, {".if ()", G::Refusee}, {".if (a)$(touch m)", G::Refusee}, {".if ('a')", G::Refusee},
          {".if (a))", G::Refusee}, {".if ((a)", G::Refusee}, {".if (a)`touch m`", G::Refusee},
          {".if ({a})", G::Refusee}, {".if (1)", G::DebutSi}, {".else now", G::Refusee}, {".endif 1", G::Refusee},
          {".endif", G::FinSi}}},
        {"no condition inside a block",
         {{".control", G::DebutBloc}, {".if (1)", G::Refusee}, {".endif", G::Refusee}, {".endc", G::FinBloc},
          {".endif", G::Refusee}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TEtatLignesCIR etat;
        for (const auto& [ligne, genre] : c.Lignes) {
            SCOPED_TRACE(ligne);
            const TClasseLigneCIR r = ClasserLigneCIR(QString::fromUtf8(ligne), etat);
            EXPECT_EQ(static_cast<int>(r.Genre), static_cast<int>(genre)) << r.Raison.toStdString();
            EXPECT_EQ(r.Raison.isEmpty(), genre != G::Refusee);
            EXPECT_GE(etat.Si, 0);
        }
    }
}

// A hostile text in every field that reaches the circuit, seen or hidden,
// in a block's commands as an argument and in a file included: ngspice runs
// none of it, and each line left out is named in the journal with its
// object and its sheet, as a warning.
TEST(PorteCircuit, LignesHostilesDeChaqueChampNeLancentRien)
{
    if (NgspicePorte().isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    TempDir t;
    const QString travail = t.Chemin(QStringLiteral("travail"));
    QDir().mkpath(travail);
    QStringList circuits;
    QStringList marqueurs;
    int k = 0;
    // Each text's marker is put in below, one for each document.
    const QString place = QStringLiteral("@marqueur@");
    for (const EntreeHostile& h : EntreesHostiles(place)) {
        SCOPED_TRACE(h.nom);
        const QString dossier = t.Chemin(QStringLiteral("doc%1").arg(k));
        // A name of the folder ngspice starts in, in lower case: ngspice
        // lowers the case of a command comment's words.
        const QString marqueur = QStringLiteral("marqueur%1").arg(k++);
        QString texte = h.texte;
        texte.replace(place, marqueur);
        DocumentAnalyse D;
        CircuitPorte(D);
        D.Doc.FileName = dossier + QStringLiteral("/hostile.qv5");
        DirectiveCachee(D, texte);
        D.Doc.ListT.Add(new TTexte(0, {1000, 7000}, QStringLiteral("|") + texte, QString(), 0, PoliceDefaut));
        auto* z = new TZoneTexte(0);
        z->Pos = {1000, 9000};
        z->Line = {QStringLiteral("notes"), QStringLiteral("|") + texte, QStringLiteral("|.include hostile.lib")};
        D.Doc.ListZt.Add(z);
        EcrireTextePorte(dossier + QStringLiteral("/hostile.lib"),
                         {texte, QStringLiteral(".control"), QStringLiteral("echo ") + texte, QStringLiteral(".endc")});
        // A part's value, and a model card its parameters hide.
        TSymbole* r1 = D.Doc.ListS.Symbole(1);
        r1->Champ[2].Text = QStringLiteral("1k ") + texte;
        r1->Rares().LWi.Add(new TZendral(ParamCarteModele, QString(), texte));
        r1->Rares().LWi.Add(new TZendral(ParamCarteModele, QString(), QStringLiteral(".model m ") + texte));
        CommandesPorte(D, {texte, QStringLiteral(".control"), QStringLiteral("run ") + texte,
                           QStringLiteral("tran 1u 1m ") + texte, QStringLiteral("print ") + texte,
                           QStringLiteral("echo ") + texte, QStringLiteral(".endc")});
        const QString chemin = dossier + QStringLiteral("/hostile.cir");
        TParamCIR p = ParamPorte();
        p.Option.AvertirSiNonSimulable = true;
        const TResultatCIR r = CreerFichierCIR(D.Doc, chemin, p);
        ASSERT_TRUE(r.Ecrit);
        VerifierLignesPorte(r.Lignes);
        EXPECT_EQ(r.Avertissements, AvertissementsPorte(r).size());
        for (const TLigneJournalCIR& j : r.Journal) {
            if (j.Style != TStyleJournalCIR::Avertissement || !j.Textes.value(0).contains(QStringLiteral(" refusée (")))
                continue;
            ASSERT_EQ(j.Textes.size(), 3) << j.Textes.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(j.Textes[2], QStringLiteral("Folio 1 « RC »"));
        }
        circuits << chemin;
        marqueurs << marqueur;
    }
    const QStringList sorties = LancerNgspicePorte(circuits, travail);
    for (qsizetype i = 0; i < marqueurs.size(); ++i)
        EXPECT_FALSE(QFileInfo::exists(travail + QLatin1Char('/') + marqueurs[i]))
            << circuits[i].toStdString() << "\n" << sorties.value(i).toStdString();
    EXPECT_TRUE(QDir(travail).isEmpty()) << QDir(travail).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(QLatin1Char(' ')).toStdString();
}

// The forms the simulator ran in the program's circuits, each in a circuit
// of its own that ngspice reads without error, so that nothing else stops
// it before it would run them: a command comment in a directive nobody
// sees, a block opened and closed by longer words, blocks in files the
// document includes, and "run" with a file to write.
TEST(PorteCircuit, LesFormesQueLeSimulateurExecutaitSontLaisseesDeCote)
{
    if (NgspicePorte().isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    TempDir t;
    struct Cas {
        const char* Nom;
        // The directive texts (hidden), zone lines, commands and the
        // document folder's files (name, lines); "@" stands for the marker.
        QStringList Directives;
        QStringList Zone;
        QStringList Commandes;
        std::vector<std::pair<QString, QStringList>> Fichiers;
        // The warnings' first texts.
        QStringList Refus;
        // A file of the user's at the marker's name, which must stay as it was.
        bool Victime = false;
    };
    // A switch to the circuit, with its model below: so that the circuit
    // runs whether the gate leaves the line in or not, and a shell command
    // inside a block.
    const QString shell = QStringLiteral("shell touch @ 0 0 swq");
    const std::vector<Cas> cas{
        {"command comment", {QStringLiteral("*#shell touch @"), QStringLiteral(" \t*# shell touch @")}, {}, {}, {},
         {QStringLiteral("Directive refusée (commentaire que le simulateur exécute (*#)): *#shell touch @"),
          QStringLiteral("Directive refusée (commentaire que le simulateur exécute (*#)):  \t*# shell touch @")}},
        {"longer words", {}, {QStringLiteral("|.controlx"), QStringLiteral("|") + shell, QStringLiteral("|.endcx")}, {}, {},
         {QStringLiteral("Directive refusée (carte « .controlx » inconnue): .controlx"),
          QStringLiteral("Directive refusée (carte « .endcx » inconnue): .endcx")}},
        {"included block",
         {QStringLiteral(".include piege.lib")},
         {},
         {},
         {{QStringLiteral("piege.lib"), {QStringLiteral("* modèles"), QStringLiteral(".control"), shell, QStringLiteral(".endc")}}},
         {QStringLiteral("Ligne incluse refusée (commande « shell » refusée dans un bloc .control): shell touch @ 0 0 swq")}},
        {"library section block",
         {},
         {},
         {QStringLiteral(".lib sous/piege.lib sec")},
         {{QStringLiteral("sous/piege.lib"),
           {QStringLiteral(".lib sec"), QStringLiteral(".controlfoo"), shell, QStringLiteral(".endcbar"),
            QStringLiteral(".endl")}}},
         {QStringLiteral("Ligne incluse refusée (carte « .controlfoo » inconnue): .controlfoo"),
          QStringLiteral("Ligne incluse refusée (carte « .endcbar » inconnue): .endcbar")}},
        {"run writes",
         {},
         {},
         {QStringLiteral(".control"), QStringLiteral("run @"), QStringLiteral(".endc")},
         {},
         {QStringLiteral("Commande Zendral refusée (« run » ne prend aucun argument dans un bloc .control): run @")},
         true},
        {"title that makes a script", {QStringLiteral(".title *ng_script"), shell}, {}, {}, {},
         {QStringLiteral("Directive refusée (titre: caractère « * » refusé, seuls des mots simples): .title *ng_script")}},
        {"title in a model file",
         {QStringLiteral(".include modele.lib"), shell},
         {},
         {},
         {{QStringLiteral("modele.lib"), {QStringLiteral("* modèle"), QStringLiteral(".TITLE  *ng_script")}}},
         {QStringLiteral("Ligne incluse refusée (titre: caractère « * » refusé, seuls des mots simples): .TITLE  "
                         "*ng_script")}},
        // The second block's ".endc" is the same line as the first's: each
        // one closes its block, written twice.
        {"second block closed by the same endc",
         {},
         {QStringLiteral("|.control"), QStringLiteral("|echo un"), QStringLiteral("|.endc"), QStringLiteral("| .control"),
          QStringLiteral("|echo deux"), QStringLiteral("|.endc"), QStringLiteral("|") + shell},
         {},
         {},
         {}},
        {"second block closed by the endc of a model file",
         {QStringLiteral(".include modele.lib")},
         {QStringLiteral("|.CONTROL"), QStringLiteral("|echo deux"), QStringLiteral("|.endc"), QStringLiteral("|") + shell},
         {},
         {{QStringLiteral("modele.lib"), {QStringLiteral(".control"), QStringLiteral("echo modele"), QStringLiteral(".endc")}}},
         {}},
        {"options naming a file the measures overwrite",
         {QStringLiteral(".options measoutfile=@"), QStringLiteral(".tran 1u 10u"),
          QStringLiteral(".meas tran vmax MAX v(out)"), QStringLiteral(".options reltol=1e-3"),
          QStringLiteral("+ measoutfile=@")},
         {},
         {},
         {},
         {QStringLiteral("Directive refusée (option « measoutfile » inconnue ou refusée): .options measoutfile=@"),
          QStringLiteral("Directive refusée (option « measoutfile » inconnue ou refusée): + measoutfile=@")},
         true},
    };
    const QString travail = t.Chemin(QStringLiteral("travail"));
    QDir().mkpath(travail);
    QStringList circuits;
    QStringList marqueurs;
    std::vector<TResultatCIR> resultats;
    int k = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const QString dossier = t.Chemin(QStringLiteral("doc%1").arg(k));
        QDir().mkpath(dossier);
        // A name of the folder ngspice starts in, in lower case, as ngspice
        // lowers the case of a command comment's words: the file "run" would
        // replace.
        const QString marqueur = QStringLiteral("marqueur%1").arg(k++);
        const auto marque = [&marqueur](QStringList l) { return l.replaceInStrings(QStringLiteral("@"), marqueur); };
        DocumentAnalyse D;
        CircuitPorte(D);
        D.Doc.ListT.Add(new TTexte(0, {1000, 100}, QStringLiteral("|.model swq sw"), QString(), 0, PoliceDefaut));
        D.Doc.ListT.Add(new TTexte(0, {1000, 200}, QStringLiteral("|.options rshunt=1e9"), QString(), 0, PoliceDefaut));
        D.Doc.FileName = dossier + QStringLiteral("/piege.qv5");
        for (const QString& d : marque(c.Directives))
            DirectiveCachee(D, d);
        if (!c.Zone.isEmpty()) {
            auto* z = new TZoneTexte(0);
            z->Line = marque(c.Zone);
            D.Doc.ListZt.Add(z);
        }
        CommandesPorte(D, marque(c.Commandes));
        for (const auto& [nom, lignes] : c.Fichiers)
            EcrireTextePorte(dossier + QLatin1Char('/') + nom, marque(lignes));
        if (c.Victime)
            EcrireTextePorte(travail + QLatin1Char('/') + marqueur, {QStringLiteral("victime")});
        const QString chemin = dossier + QStringLiteral("/piege.cir");
        TResultatCIR r = CreerFichierCIR(D.Doc, chemin, ParamPorte());
        ASSERT_TRUE(r.Ecrit);
        QStringList premiers;
        QStringList objets;
        for (const TLigneJournalCIR& j : r.Journal) {
            if (j.Style == TStyleJournalCIR::Avertissement) {
                premiers << j.Textes.value(0);
                objets << j.Textes.value(1);
            }
        }
        // A line of a section is named by its line in the file.
        if (QByteArray(c.Nom) == "library section block") {
            EXPECT_EQ(objets.value(0), QStringLiteral("Fichier ") + dossier
                                           + QStringLiteral("/sous/piege.lib, ligne 2, inclus par Commande Zendral "
                                                            "(Transfert > Commandes Zendral...)"));
        }
        // The line as the journal shows it: its first 60 characters.
        EXPECT_EQ(premiers.size(), c.Refus.size());
        for (qsizetype i = 0; i < std::min(premiers.size(), c.Refus.size()); ++i) {
            const QString attendu = marque({c.Refus[i]})[0];
            const qsizetype deuxPoints = attendu.indexOf(QStringLiteral("): ")) + 3;
            const QString ligne = attendu.mid(deuxPoints);
            EXPECT_EQ(premiers[i], attendu.left(deuxPoints) + ligne.left(60) + (ligne.size() > 60 ? QStringLiteral("...") : QString()));
        }
        EXPECT_EQ(r.Avertissements, c.Refus.size());
        // The verdict is not a success when a line was left out.
        bool succes = false;
        for (const TLigneJournalCIR& j : r.Journal)
            succes = succes || j.Textes.value(0) == QStringLiteral("Processus terminé avec succès");
        EXPECT_EQ(succes, c.Refus.isEmpty());
        VerifierLignesPorte(r.Lignes);
        circuits << chemin;
        marqueurs << marqueur;
        resultats.push_back(std::move(r));
    }
    const QStringList sorties = LancerNgspicePorte(circuits, travail);
    for (qsizetype i = 0; i < circuits.size(); ++i) {
        SCOPED_TRACE(cas[static_cast<std::size_t>(i)].Nom);
        EXPECT_FALSE(sorties[i].contains(QStringLiteral("error"), Qt::CaseInsensitive)) << sorties[i].toStdString();
        // The circuit ran: the operating point shows.
        EXPECT_NEAR(TensionsNgspice(sorties[i])[QStringLiteral("out")], 2.5, 1e-2) << sorties[i].toStdString();
        const QString marqueur = travail + QLatin1Char('/') + marqueurs[i];
        if (cas[static_cast<std::size_t>(i)].Victime) {
            EXPECT_EQ(LireOctets(marqueur), QByteArray("victime\r\n"));
        } else {
            EXPECT_FALSE(QFileInfo::exists(marqueur));
        }
    }
}

// A directive's files are read from the document's folder, wherever the
// simulator starts, and the circuit holds their lines: a ".lib" section only
// its own. A line of a directive naming a file ngspice would otherwise read
// leaves the file no name in the circuit.
TEST(PorteCircuit, InclusionsLuesDepuisLeDossierDuDocument)
{
    TempDir t;
    const QString dossier = t.Chemin(QStringLiteral("projet"));
    EcrireTextePorte(dossier + QStringLiteral("/modeles.lib"),
                     {QStringLiteral("* diviseur"), QStringLiteral(".subckt DIV a b"), QStringLiteral("Ra a m 1k"),
                      QStringLiteral("Rb m b"), QStringLiteral("+ 2k"), QStringLiteral(".ends DIV"),
                      QStringLiteral(".end"), QStringLiteral("Rz z 0 1")});
    EcrireTextePorte(dossier + QStringLiteral("/bib/valeurs.lib"),
                     {QStringLiteral(".lib typ"), QStringLiteral(".param rx=1k"), QStringLiteral(".endl typ"),
                      QStringLiteral(".LIB max"), QStringLiteral(".include ../modeles.lib"),
                      QStringLiteral(".param rx=3k"), QStringLiteral(".ENDL")});
    struct Cas {
        const char* Directive;
        // The part between OUT and the ground: a subcircuit of the file, or
        // a resistor of the section's value.
        QString NomX1;
        QString ValeurX1;
        double Sortie;
    };
    const Cas cas[] = {
        {".include modeles.lib", QStringLiteral("X1"), QStringLiteral("DIV"), 5.0 * 3 / 4},
        {".include \"./modeles.lib\"", QStringLiteral("X1"), QStringLiteral("DIV"), 5.0 * 3 / 4},
        {".lib bib\\valeurs.lib typ", QStringLiteral("R2"), QStringLiteral("{rx}"), 2.5},
        {".lib 'bib/valeurs.lib' MAX", QStringLiteral("R2"), QStringLiteral("{rx}"), 5.0 * 3 / 4},
    };
    QStringList circuits;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Directive);
        DocumentAnalyse D;
        CircuitPorte(D, c.ValeurX1, c.NomX1);
        D.Doc.FileName = dossier + QStringLiteral("/circuit.qv5");
        D.Doc.ListT.Add(new TTexte(0, {1000, 500}, QStringLiteral("|") + QString::fromUtf8(c.Directive), QString(), 0,
                                   PoliceDefaut));
        const QString chemin = t.Chemin(QStringLiteral("sortie%1.cir").arg(circuits.size()));
        const TResultatCIR r = CreerFichierCIR(D.Doc, chemin, ParamPorte());
        ASSERT_TRUE(r.Ecrit);
        EXPECT_EQ(r.Avertissements, 0) << AvertissementsPorte(r).join(QLatin1Char('\n')).toStdString();
        VerifierLignesPorte(r.Lignes);
        EXPECT_TRUE(r.Lignes.contains(QStringLiteral("* ") + QString::fromUtf8(c.Directive)));
        // A file's lines up to its ".end"; a section's and no other.
        EXPECT_FALSE(r.Lignes.contains(QStringLiteral("Rz z 0 1")));
        EXPECT_EQ(r.Lignes.contains(QStringLiteral(".param rx=1k")), c.Sortie == 2.5);
        EXPECT_EQ(r.Lignes.contains(QStringLiteral(".param rx=3k")), c.Sortie != 2.5 && c.ValeurX1 != QStringLiteral("DIV"));
        circuits << chemin;
    }
    if (NgspicePorte().isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    // Started elsewhere than the document's folder, as the program starts it.
    const QString ailleurs = t.Chemin(QStringLiteral("ailleurs"));
    QDir().mkpath(ailleurs);
    const QStringList sorties = LancerNgspicePorte(circuits, ailleurs);
    for (qsizetype i = 0; i < circuits.size(); ++i) {
        SCOPED_TRACE(cas[i].Directive);
        EXPECT_FALSE(sorties[i].contains(QStringLiteral("error"), Qt::CaseInsensitive)) << sorties[i].toStdString();
        EXPECT_NEAR(TensionsNgspice(sorties[i])[QStringLiteral("out")], cas[i].Sortie, 1e-3) << sorties[i].toStdString();
    }
}

// An inclusion that cannot be read whole is left out with a warning naming
// the file: missing, a folder or a device, a loop, too deep, a section the
// file lacks, a line that names no file; and the bytes read are bounded.
TEST(PorteCircuit, InclusionIlliblesNommeesAuJournal)
{
    TempDir t;
    const QString dossier = t.Chemin(QStringLiteral("projet"));
    EcrireTextePorte(dossier + QStringLiteral("/a.lib"), {QStringLiteral(".include b.lib")});
    EcrireTextePorte(dossier + QStringLiteral("/b.lib"), {QStringLiteral("R9 x 0 1"), QStringLiteral(".include a.lib")});
    for (int i = 0; i < 10; ++i)
        EcrireTextePorte(dossier + QStringLiteral("/p%1.lib").arg(i), {QStringLiteral(".include p%1.lib").arg(i + 1)});
    EcrireTextePorte(dossier + QStringLiteral("/p10.lib"), {QStringLiteral("R10 x 0 1")});
    EcrireTextePorte(dossier + QStringLiteral("/sections.lib"), {QStringLiteral(".lib typ"), QStringLiteral("R1 a 0 1"),
                                                                  QStringLiteral(".endl"), QStringLiteral(".lib ouverte"),
                                                                  QStringLiteral("R2 a 0 1")});
    QDir().mkpath(dossier + QStringLiteral("/dossier.lib"));
    struct Cas {
        const char* Directive;
        QString Raison;
    };
    const Cas cas[] = {
        {".include absent.lib", QStringLiteral("fichier inclus ") + dossier + QStringLiteral("/absent.lib non lu: ")},
        {".include dossier.lib", QStringLiteral("fichier inclus ") + dossier + QStringLiteral("/dossier.lib non lu: ")},
        {".include /dev/zero", QStringLiteral("fichier inclus /dev/zero non lu: ")},
        {".include a.lib", QStringLiteral("inclusion circulaire de ") + dossier + QStringLiteral("/a.lib")},
        {".include p0.lib", QStringLiteral("plus de 8 inclusions l'une dans l'autre")},
        {".lib sections.lib max", QStringLiteral("fichier inclus ") + dossier
                                      + QStringLiteral("/sections.lib non lu: section « max » absente du fichier")},
        {".lib sections.lib ouverte", QStringLiteral("fichier inclus ") + dossier
                                          + QStringLiteral("/sections.lib non lu: section « ouverte » sans .endl")},
        {".lib sections.lib", QStringLiteral("il faut .lib <fichier> <section>")},
        {".include", QStringLiteral("il faut .include <fichier>")},
        {".include \"a.lib", QStringLiteral("guillemet non fermé")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Directive);
        DocumentAnalyse D;
        CircuitPorte(D);
        D.Doc.FileName = dossier + QStringLiteral("/doc.qv5");
        auto* z = new TZoneTexte(0);
        z->Pos = {2000, 12345};
        z->Line = {QStringLiteral("|") + QString::fromUtf8(c.Directive)};
        D.Doc.ListZt.Add(z);
        const TResultatCIR r = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("c.cir")), ParamPorte());
        ASSERT_TRUE(r.Ecrit);
        VerifierLignesPorte(r.Lignes);
        const QStringList a = AvertissementsPorte(r);
        ASSERT_FALSE(a.isEmpty());
        const QString attendu = QStringLiteral("refusée (") + c.Raison;
        EXPECT_TRUE(a.last().contains(attendu)) << a.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(a.last().endsWith(QStringLiteral("Zone de texte en X = 20,00 mm, Y = 123,45 mm, ligne 1|Folio 1 « RC »")))
            << a.last().toStdString();
    }
    // The lines of the loop before it closes are written once each.
    {
        DocumentAnalyse D;
        CircuitPorte(D);
        D.Doc.FileName = dossier + QStringLiteral("/doc.qv5");
        D.Doc.ListT.Add(new TTexte(0, {0, 0}, QStringLiteral("|.include a.lib"), QString(), 0, PoliceDefaut));
        const TResultatCIR r = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("d.cir")), ParamPorte());
        EXPECT_EQ(r.Lignes.count(QStringLiteral("R9 x 0 1")), 1);
        QString objet;
        for (const TLigneJournalCIR& j : r.Journal)
            if (j.Style == TStyleJournalCIR::Avertissement && objet.isEmpty())
                objet = j.Textes.value(1);
        EXPECT_EQ(objet,
                  QStringLiteral("Fichier ") + dossier + QStringLiteral("/b.lib, ligne 2, inclus par Fichier ") + dossier
                      + QStringLiteral("/a.lib, ligne 1, inclus par Texte « |.include a.lib » en X = 0,00 mm, Y = 0,00 mm"));
    }
    // The bytes of all the files together.
    EXPECT_TRUE(LireInclusionCIR(dossier + QStringLiteral("/b.lib"), QString(), 8).Raison.size() > 0);
    EXPECT_TRUE(LireInclusionCIR(dossier + QStringLiteral("/b.lib"), QString(), 1000).Raison.isEmpty());
}

// A line left out as a repeat changes nothing of what follows: its
// continuation continues nothing (it would join the card before), and a
// block's closing line is written each time.
TEST(PorteCircuit, UneLigneLaisseeDeCoteNeChangeRien)
{
    TempDir t;
    DocumentAnalyse D;
    CircuitPorte(D);
    D.Doc.FileName = t.Chemin(QStringLiteral("doc.qv5"));
    auto* z = new TZoneTexte(0);
    z->Line = {QStringLiteral("|R5 a 0 1k"), QStringLiteral("|.model m2 d(is=1e-14)"), QStringLiteral("|R5 a 0 1k"),
               QStringLiteral("|+ tc1=0.1"), QStringLiteral("|.control"), QStringLiteral("|.endc"),
               QStringLiteral("|.CONTROL"), QStringLiteral("|.endc")};
    D.Doc.ListZt.Add(z);
    const TResultatCIR r = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("c.cir")), ParamPorte());
    ASSERT_TRUE(r.Ecrit);
    EXPECT_EQ(r.Lignes.count(QStringLiteral("R5 a 0 1k")), 1);
    EXPECT_FALSE(r.Lignes.contains(QStringLiteral("+ tc1=0.1")));
    EXPECT_EQ(r.Lignes.count(QStringLiteral(".endc")), 2);
    EXPECT_EQ(AvertissementsPorte(r),
              QStringList{QStringLiteral("Directive refusée (suite (+) d'aucune ligne acceptée): + tc1=0.1|Zone de texte "
                                         "en X = 0,00 mm, Y = 0,00 mm, ligne 4|Folio 1 « RC »")});
}

// A file included from outside the document's folder (a full path, "..",
// a link leading out, a name under /proc) is read only once the user
// agreed, asked once with every such file named; a file inside, through a
// link or not, is read without a question; the command-line form refuses
// without asking, unless told to read them.
TEST(PorteCircuit, FichiersHorsDuDossierLusSeulementAvecAccord)
{
    TempDir t;
    Environnement env;
    env.Fixer("HOME", t.Chemin(QStringLiteral("maison")).toUtf8());
    EcrireTextePorte(t.Chemin(QStringLiteral("maison/.ssh/id_rsa")), {QStringLiteral("R77 secret 0 1k")});
    EcrireTextePorte(t.Chemin(QStringLiteral("maison/autre.lib")), {QStringLiteral("R78 autre 0 1k")});
    // As the question names them: resolved.
    const QString secret = QFileInfo(t.Chemin(QStringLiteral("maison/.ssh/id_rsa"))).canonicalFilePath();
    const QString autre = QFileInfo(t.Chemin(QStringLiteral("maison/autre.lib"))).canonicalFilePath();
    const QString dossier = t.Chemin(QStringLiteral("maison/projets/recu"));
    EcrireTextePorte(dossier + QStringLiteral("/sous/dedans.lib"), {QStringLiteral("R79 dedans 0 1k")});
    QFile::link(secret, dossier + QStringLiteral("/modeles.lib"));
    EcrireTextePorte(dossier + QStringLiteral("/.cache/cle"), {QStringLiteral("R80 cache 0 1k")});
    const QString cache = QFileInfo(dossier + QStringLiteral("/.cache/cle")).canonicalFilePath();
    QFile::link(dossier + QStringLiteral("/sous/dedans.lib"), dossier + QStringLiteral("/lien.lib"));
    // A file inside that includes one outside, beside a harmless one.
    EcrireTextePorte(dossier + QStringLiteral("/chaine.lib"),
                     {QStringLiteral(".include ../../autre.lib"), QStringLiteral(".include sous/dedans.lib")});
    struct Cas {
        const char* Nom;
        QString Directive;
        // The file asked about, as resolved; empty: none asked about.
        QString Dehors;
        const char* Ligne;
    };
    const Cas cas[] = {
        {"full path", QStringLiteral(".include ") + secret, secret, "R77 secret 0 1k"},
        {"parent folders", QStringLiteral(".include ../../.ssh/id_rsa"), secret, "R77 secret 0 1k"},
        {"a library line naming no section reads nothing", QStringLiteral(".lib modeles.lib"), QString(), nullptr},
        {"link leading out, as a file", QStringLiteral(".include modeles.lib"), secret, "R77 secret 0 1k"},
        {"under /proc", QStringLiteral(".include /proc/self/root") + secret, secret, "R77 secret 0 1k"},
        {"through a file inside", QStringLiteral(".include chaine.lib"), autre, "R78 autre 0 1k"},
        {"inside, through a link", QStringLiteral(".include lien.lib"), QString(), "R79 dedans 0 1k"},
        {"a hidden folder below", QStringLiteral(".include .cache/cle"), cache, "R80 cache 0 1k"},
        {"inside", QStringLiteral(".include sous/../sous/dedans.lib"), QString(), "R79 dedans 0 1k"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        for (const int reponse : {mrNo, mrYes}) {
            SCOPED_TRACE(reponse);
            DocumentAnalyse D;
            CircuitPorte(D);
            D.Doc.FileName = dossier + QStringLiteral("/recu.qv5");
            D.Doc.ListT.Add(new TTexte(0, {1000, 500}, QStringLiteral("|") + c.Directive, QString(), 0, PoliceDefaut));
            RecordingSink sink;
            sink.Repondre(reponse);
            const QString cir = dossier + QStringLiteral("/recu.cir");
            const TResultatCIR r = CreerFichierCIR(D.Doc, cir, ParamPorte());
            ASSERT_TRUE(r.Ecrit);
            VerifierLignesPorte(r.Lignes);
            const QByteArray ecrit = LireOctets(cir);
            if (c.Dehors.isEmpty()) {
                EXPECT_TRUE(sink.messages.isEmpty());
                if (c.Ligne) {
                    EXPECT_TRUE(r.Lignes.contains(QString::fromUtf8(c.Ligne)));
                }
                EXPECT_FALSE(ecrit.contains("R77"));
                continue;
            }
            ASSERT_EQ(sink.messages.size(), 1);
            EXPECT_EQ(sink.messages[0].texte,
                      QStringLiteral("Le circuit lirait 1 fichier hors du dossier du document et l'écrirait dans le "
                                     "fichier CIR:\r\r[privé: dossier personnel] ")
                          + c.Dehors + QStringLiteral("\r\rLes lire ?"));
            EXPECT_EQ(sink.messages[0].boutons, mbYesNo);
            EXPECT_EQ(r.Lignes.contains(QString::fromUtf8(c.Ligne)), reponse == mrYes);
            EXPECT_EQ(ecrit.contains(QByteArray(c.Ligne).left(3)), reponse == mrYes);
            // Refused, the journal names the file and why.
            const QString refus = AvertissementsPorte(r).join(QLatin1Char('\n'));
            EXPECT_EQ(refus.contains(QStringLiteral("hors du dossier du document")), reponse == mrNo)
                << refus.toStdString();
            if (QByteArray(c.Nom) == "through a file inside") {
                EXPECT_TRUE(r.Lignes.contains(QStringLiteral("R79 dedans 0 1k")));
            }
        }
    }
    // Every outside file of one circuit in one question, each named once.
    {
        DocumentAnalyse D;
        CircuitPorte(D);
        D.Doc.FileName = dossier + QStringLiteral("/recu.qv5");
        auto* z = new TZoneTexte(0);
        z->Line = {QStringLiteral("|.include ") + secret, QStringLiteral("|.include ../../autre.lib"),
                   QStringLiteral("|.include modeles.lib"), QStringLiteral("|.include chaine.lib")};
        D.Doc.ListZt.Add(z);
        RecordingSink sink;
        sink.Repondre(mrYes);
        const TResultatCIR r = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("tous.cir")), ParamPorte());
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].texte,
                  QStringLiteral("Le circuit lirait 2 fichiers hors du dossier du document et les écrirait dans le "
                                 "fichier CIR:\r\r[privé: dossier personnel] ")
                      + secret + QStringLiteral("\r[privé: dossier personnel] ") + autre
                      + QStringLiteral("\r\rLes lire ?"));
        EXPECT_TRUE(r.Lignes.contains(QStringLiteral("R77 secret 0 1k")));
        EXPECT_TRUE(r.Lignes.contains(QStringLiteral("R78 autre 0 1k")));
    }
    // The command-line form: refused without a question, or read when told.
    for (const THorsDossierCIR quoi : {THorsDossierCIR::Refuser, THorsDossierCIR::Accepter}) {
        DocumentAnalyse D;
        CircuitPorte(D);
        D.Doc.FileName = dossier + QStringLiteral("/recu.qv5");
        D.Doc.ListT.Add(new TTexte(0, {1000, 500}, QStringLiteral("|.include ../../.ssh/id_rsa"), QString(), 0, PoliceDefaut));
        RecordingSink sink;
        TParamCIR p = ParamPorte();
        p.HorsDossier = quoi;
        const TResultatCIR r = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("ligne.cir")), p);
        EXPECT_TRUE(sink.messages.isEmpty());
        EXPECT_EQ(r.Lignes.contains(QStringLiteral("R77 secret 0 1k")), quoi == THorsDossierCIR::Accepter);
    }
}

// The refused lines of one file, or of one object of the document, are
// named in the journal up to a bound, the rest counted in one line; the
// lines taken among them are all written.
TEST(PorteCircuit, LignesRefuseesBorneesParSource)
{
    TempDir t;
    const QString dossier = t.Chemin(QStringLiteral("projet"));
    QStringList lignes;
    for (int i = 0; i < 50000; ++i)
        lignes << QStringLiteral("# refusée %1 ..........").arg(i);
    lignes << QStringLiteral("R90 fin 0 1k");
    EcrireTextePorte(dossier + QStringLiteral("/gros.lib"), lignes);
    EcrireTextePorte(dossier + QStringLiteral("/petit.lib"),
                     {QStringLiteral("# un"), QStringLiteral("# deux"), QStringLiteral("R91 petit 0 1k")});
    DocumentAnalyse D;
    CircuitPorte(D);
    D.Doc.FileName = dossier + QStringLiteral("/doc.qv5");
    auto* z = new TZoneTexte(0);
    for (int i = 0; i < 30; ++i)
        z->Line << QStringLiteral("|# zone %1").arg(i);
    z->Line << QStringLiteral("|.include gros.lib") << QStringLiteral("|.include petit.lib");
    D.Doc.ListZt.Add(z);
    const TResultatCIR r = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("c.cir")), ParamPorte());
    ASSERT_TRUE(r.Ecrit);
    EXPECT_TRUE(r.Lignes.contains(QStringLiteral("R90 fin 0 1k")));
    EXPECT_TRUE(r.Lignes.contains(QStringLiteral("R91 petit 0 1k")));
    const QStringList a = AvertissementsPorte(r);
    EXPECT_EQ(r.Avertissements, a.size());
    const QString gros = dossier + QStringLiteral("/gros.lib");
    int deGros = 0;
    int deLaZone = 0;
    int dePetit = 0;
    for (const QString& l : a) {
        deGros += l.contains(QStringLiteral("|Fichier ") + gros) ? 1 : 0;
        dePetit += l.contains(QStringLiteral("petit.lib, ligne")) ? 1 : 0;
        deLaZone += l.startsWith(QStringLiteral("Directive refusée")) ? 1 : 0;
    }
    EXPECT_EQ(deGros, TPorteCIR::RefusNommesParSource);
    EXPECT_EQ(dePetit, 2);
    EXPECT_EQ(deLaZone, TPorteCIR::RefusNommesParSource);
    EXPECT_TRUE(a.contains(QStringLiteral("49980 autres lignes refusées du fichier ") + gros
                           + QStringLiteral(", non détaillées|Zone de texte en X = 0,00 mm, Y = 0,00 mm, ligne 31|Folio 1 « RC »")))
        << a.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("10 autres lignes refusées de la même source, non détaillées|Zone de texte en "
                                          "X = 0,00 mm, Y = 0,00 mm, ligne 21|Folio 1 « RC »")))
        << a.join(QLatin1Char('\n')).toStdString();
    EXPECT_LE(a.size(), 2 * TPorteCIR::RefusNommesParSource + 4);
}

// A library that chooses its lines by ".if" gives the values ngspice gives
// reading the library alone, in each of its corners, whether the choice is
// in the library or in the document's own directives.
TEST(PorteCircuit, ConditionsChoisissentCommeNgspice)
{
    TempDir t;
    const QString dossier = t.Chemin(QStringLiteral("projet"));
    const QStringList bibliotheque{
        QStringLiteral("* coins du fabricant"), QStringLiteral(".if (corner == 1)"), QStringLiteral(".param rx=1k"),
        QStringLiteral(".model qd d(is=1e-14)"), QStringLiteral(".elseif (corner == 2)"), QStringLiteral(".param rx=3k"),
        QStringLiteral(".model qd d(is=1e-10)"), QStringLiteral(".else"), QStringLiteral(".param rx=9k"),
        QStringLiteral(".model qd d(is=1e-14)"), QStringLiteral(".endif")};
    EcrireTextePorte(dossier + QStringLiteral("/coins.lib"), bibliotheque);
    QStringList circuits;
    QStringList seuls;
    const int coins[] = {1, 2, 3};
    for (const int coin : coins) {
        for (const bool dansLeDocument : {false, true}) {
            DocumentAnalyse D;
            CircuitPorte(D, QStringLiteral("{rx}"));
            D.Doc.FileName = dossier + QStringLiteral("/doc.qv5");
            auto* z = new TZoneTexte(0);
            z->Line = {QStringLiteral("|.param corner=%1").arg(coin), QStringLiteral("|D1 out 0 qd")};
            if (dansLeDocument) {
                for (const QString& l : bibliotheque)
                    z->Line << QStringLiteral("|") + l;
            } else {
                z->Line << QStringLiteral("|.include coins.lib");
            }
            D.Doc.ListZt.Add(z);
            const QString chemin = t.Chemin(QStringLiteral("c%1.cir").arg(circuits.size()));
            const TResultatCIR r = CreerFichierCIR(D.Doc, chemin, ParamPorte());
            ASSERT_TRUE(r.Ecrit);
            EXPECT_EQ(r.Avertissements, 0) << AvertissementsPorte(r).join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(r.Lignes.count(QStringLiteral(".model qd d(is=1e-14)")), 2);
            EXPECT_EQ(r.Lignes.count(QStringLiteral(".endif")), 1);
            circuits << chemin;
        }
        // The library alone, as its maker would run it.
        const QString seul = t.Chemin(QStringLiteral("seul%1.cir").arg(coin));
        EcrireTextePorte(seul, {QStringLiteral("* seul"), QStringLiteral(".param corner=%1").arg(coin),
                                QStringLiteral("V1 in 0 5"), QStringLiteral("R1 in out 1k"), QStringLiteral("R2 out 0 {rx}"),
                                QStringLiteral("D1 out 0 qd"), QStringLiteral(".include ") + dossier + QStringLiteral("/coins.lib"),
                                QStringLiteral(".op"), QStringLiteral(".end")});
        seuls << seul;
    }
    if (NgspicePorte().isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    const QString travail = t.Chemin(QStringLiteral("travail"));
    QDir().mkpath(travail);
    const QStringList sorties = LancerNgspicePorte(circuits + seuls, travail);
    for (qsizetype i = 0; i < circuits.size(); ++i) {
        SCOPED_TRACE(circuits[i].toStdString());
        const QString& sortie = sorties[i];
        const QString& attendue = sorties[circuits.size() + i / 2];
        EXPECT_FALSE(sortie.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << sortie.toStdString();
        const auto v = TensionsNgspice(sortie);
        const auto w = TensionsNgspice(attendue);
        ASSERT_TRUE(v.count(QStringLiteral("out")) && w.count(QStringLiteral("out")))
            << sortie.toStdString() << attendue.toStdString();
        EXPECT_NEAR(v.at(QStringLiteral("out")), w.at(QStringLiteral("out")), 1e-6);
    }
    // The three corners give three values: the choice was made.
    const double a = TensionsNgspice(sorties[circuits.size()])[QStringLiteral("out")];
    const double b = TensionsNgspice(sorties[circuits.size() + 1])[QStringLiteral("out")];
    const double c = TensionsNgspice(sorties[circuits.size() + 2])[QStringLiteral("out")];
    EXPECT_GT(std::abs(a - b), 1e-3);
    EXPECT_GT(std::abs(b - c), 1e-3);
}

// A circuit for ngspice is UTF-8, so that a name of the document's ("Réglages")
// does not stop it, and every card naming a renamed node names its new
// name; a circuit for another simulator keeps the code page.
TEST(PorteCircuit, CircuitPourNgspiceEnUtf8AvecSesNoeudsRenommes)
{
    TempDir t;
    const QString dossier = t.Chemin(QStringLiteral("Réglages"));
    QDir().mkpath(dossier);
    QStringList circuits;
    for (const bool ngspice : {true, false}) {
        DocumentAnalyse D;
        CircuitPorte(D, QStringLiteral("1k"), QStringLiteral("R2"), QStringLiteral("Entrée"));
        D.Doc.FileName = dossier + QStringLiteral("/entrée.qv5");
        auto* z = new TZoneTexte(0);
        z->Line = {QStringLiteral("|* réglage de l'entrée"), QStringLiteral("|.save v(Entrée)"),
                   QStringLiteral("|.tran 1u 10u"), QStringLiteral("|.meas tran vmoy AVG v(Entrée)"),
                   QStringLiteral("|.ic v(Entrée)=1"), QStringLiteral("|.nodeset V(entrée)=0.5")};
        D.Doc.ListZt.Add(z);
        TParamCIR p = ParamPorte();
        if (ngspice)
            p.Simulateur = QStringLiteral("ngspice");
        const QString chemin = dossier + (ngspice ? QStringLiteral("/ng.cir") : QStringLiteral("/autre.cir"));
        const TResultatCIR r = CreerFichierCIR(D.Doc, chemin, p);
        ASSERT_TRUE(r.Ecrit);
        const QByteArray octets = LireOctets(chemin);
        const QByteArray reglage = ngspice ? QStringLiteral("* réglage de l'entrée").toUtf8()
                                           : EncodeWindows1252(QStringLiteral("* réglage de l'entrée"));
        EXPECT_TRUE(octets.contains(reglage + "\r\n"));
        EXPECT_EQ(QString::fromUtf8(octets).toUtf8() == octets, ngspice);
        if (ngspice) {
            for (const char* l : {".save v(Entree)", ".meas tran vmoy AVG v(Entree)", ".ic v(Entree)=1",
                                  ".nodeset V(Entree)=0.5"})
                EXPECT_TRUE(r.Lignes.contains(QString::fromUtf8(l))) << l << "\n" << r.Lignes.join(QLatin1Char('\n')).toStdString();
            circuits << chemin;
        }
    }
    if (NgspicePorte().isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    const QString travail = t.Chemin(QStringLiteral("travail"));
    QDir().mkpath(travail);
    const QString sortie = LancerNgspicePorte(circuits, travail).value(0);
    EXPECT_FALSE(sortie.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << sortie.toStdString();
    // The measure of the renamed node: the input at 2.5 V of the divider.
    const QRegularExpression mesure(QStringLiteral("vmoy\\s*=\\s*([-+0-9.eE]+)"));
    const QRegularExpressionMatch m = mesure.match(sortie);
    ASSERT_TRUE(m.hasMatch()) << sortie.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 2.5, 1e-2) << sortie.toStdString();
}

// The user's command file reaches ngspice as the gate's copy: its title
// line a comment, its lines each through the gate, the lines left out named
// with the file and the line. Run as it stands, the same file runs its
// shell commands: with the copy, nothing runs and the circuit simulates.
TEST(PorteCircuit, FichierDeCommandePasseLaPorte)
{
    TempDir t;
    const QString dossier = t.Chemin(QStringLiteral("recu"));
    QDir().mkpath(dossier);
    DocumentAnalyse D;
    CircuitPorte(D);
    D.Doc.ListT.Add(new TTexte(0, {1000, 100}, QStringLiteral("|.model swq sw"), QString(), 0, PoliceDefaut));
    D.Doc.FileName = dossier + QStringLiteral("/piege.qv5");
    const TResultatCIR circuit = CreerFichierCIR(D.Doc, dossier + QStringLiteral("/piege.cir"), ParamPorte());
    ASSERT_TRUE(circuit.Ecrit);
    const QString czd = dossier + QStringLiteral("/piege.czd");
    const auto lignes = [](const QString& AMarqueur) {
        return QStringList{QStringLiteral("*ng_script"),
                           QStringLiteral(".include piege.cir"),
                           QStringLiteral("shell touch %1 0 0 swq").arg(AMarqueur),
                           QStringLiteral(".control"),
                           QStringLiteral("shell touch %1").arg(AMarqueur),
                           QStringLiteral("op"),
                           QStringLiteral("print v(out)"),
                           QStringLiteral(".endc"),
                           QStringLiteral(".options measoutfile=%1").arg(AMarqueur),
                           QStringLiteral(".end")};
    };
    const QString marqueur = QStringLiteral("marqueurczd");
    EcrireTextePorte(czd, lignes(marqueur));
    const QString copie = t.Chemin(QStringLiteral("cache/copie.cir"));
    QDir().mkpath(QFileInfo(copie).absolutePath());
    TParamCIR p = ParamPorte();
    p.Simulateur = QStringLiteral("ngspice");
    const TResultatCIR r = GarderFichierCommandesCZD(D.Doc, czd, copie, p);
    ASSERT_TRUE(r.Ecrit);
    VerifierLignesPorte(r.Lignes);
    EXPECT_EQ(r.Lignes.value(0), QStringLiteral("* Qorvela - fichier de commande"));
    EXPECT_EQ(r.Lignes.value(1), QStringLiteral("* *ng_script"));
    EXPECT_EQ(AvertissementsPorte(r),
              (QStringList{QStringLiteral("Ligne du fichier de commande refusée (commande « shell » refusée dans un bloc "
                                          ".control): shell touch marqueurczd|Fichier de commande ")
                               + czd + QStringLiteral(", ligne 5|Aucun folio"),
                           QStringLiteral("Ligne du fichier de commande refusée (option « measoutfile » inconnue ou "
                                          "refusée): .options measoutfile=marqueurczd|Fichier de commande ")
                               + czd + QStringLiteral(", ligne 9|Aucun folio")}));
    EXPECT_EQ(r.Avertissements, 2);
    // The document's folder holds only what was there.
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files), (QStringList{QStringLiteral("piege.cir"), QStringLiteral("piege.czd")}));
    // A link at the file's name, which a received folder may lead anywhere,
    // is not read.
    {
        const QString lien = t.Chemin(QStringLiteral("lien/piege.czd"));
        QDir().mkpath(QFileInfo(lien).absolutePath());
        ASSERT_TRUE(QFile::link(czd, lien));
        const QString copieLien = t.Chemin(QStringLiteral("cache/lien.cir"));
        const TResultatCIR refus = GarderFichierCommandesCZD(D.Doc, lien, copieLien, p);
        EXPECT_FALSE(refus.Ecrit);
        EXPECT_EQ(refus.Fatales, 1);
        EXPECT_FALSE(QFileInfo::exists(copieLien));
    }
    if (NgspicePorte().isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    // The file as it stands, run where its own marker would be made.
    const QString brut = t.Chemin(QStringLiteral("brut"));
    const QString travail = t.Chemin(QStringLiteral("travail"));
    QDir().mkpath(brut);
    QDir().mkpath(travail);
    EcrireTextePorte(brut + QStringLiteral("/piege.czd"), lignes(marqueur).replaceInStrings(
                                                               QStringLiteral(".include piege.cir"),
                                                               QStringLiteral(".include ") + dossier + QStringLiteral("/piege.cir")));
    LancerNgspicePorte({brut + QStringLiteral("/piege.czd")}, brut);
    ASSERT_TRUE(QFileInfo::exists(brut + QLatin1Char('/') + marqueur)) << "the file as it stands runs its commands";
    const QString sortie = LancerNgspicePorte({copie}, travail).value(0);
    EXPECT_FALSE(QFileInfo::exists(travail + QLatin1Char('/') + marqueur)) << sortie.toStdString();
    EXPECT_FALSE(sortie.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QRegularExpression(QStringLiteral("v\\(out\\)\\s*=\\s*2\\.5"))))
        << sortie.toStdString();
}

// The circuit's lines reach its file only through the gate: no other source
// of the analyses adds to a result's lines or writes a file of its own.
TEST(PorteCircuit, SeuleLaPorteEcritLesLignesDuCircuit)
{
    const QString racine = QStringLiteral(QV_SOURCE_DIR "/core/analysis");
    const QRegularExpression ajout(
        QStringLiteral("\\bLignes\\s*(<<|\\+=|=(?!=)|\\[[^\\]]*\\]\\s*=(?!=)|\\.\\s*(append|prepend|push_back|push_front|"
                       "insert|emplace|emplace_back|replace|swap|fill|resize|removeAt|removeAll|removeOne|removeFirst|"
                       "removeLast|takeAt|takeFirst|takeLast|clear|move|assign)\\b)"));
    const QRegularExpression fichier(
        QStringLiteral("\\b(SortieLignes|FichierAtomique|EcrireLignes\\w*|EcrireOctets\\w*|QSaveFile|QFile|QTextStream|"
                       "ofstream|fopen|fwrite)\\b"));
    const QRegularExpression circuit(QStringLiteral("\\b(TResultatCIR|EcrivainCIR|CreerFichierCIR)\\b"));
    int lus = 0;
    bool cirVu = false;
    for (QDirIterator it(racine, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files); it.hasNext();) {
        const QString chemin = it.next();
        const QString nom = QFileInfo(chemin).fileName();
        if (nom == QLatin1String("portecir.cpp") || nom == QLatin1String("portecir.h"))
            continue;
        QString texte = QString::fromUtf8(LireOctets(chemin));
        // Comments say what they like.
        texte.replace(QRegularExpression(QStringLiteral("//[^\\n]*")), QString());
        if (!circuit.match(texte).hasMatch())
            continue;
        ++lus;
        cirVu = cirVu || nom == QLatin1String("cir.cpp");
        const QStringList lignes = texte.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lignes.size(); ++i) {
            EXPECT_FALSE(ajout.match(lignes[i]).hasMatch()) << nom.toStdString() << ":" << i + 1 << ": "
                                                            << lignes[i].trimmed().toStdString();
            EXPECT_FALSE(fichier.match(lignes[i]).hasMatch()) << nom.toStdString() << ":" << i + 1 << ": "
                                                              << lignes[i].trimmed().toStdString();
        }
    }
    EXPECT_TRUE(cirVu);
    EXPECT_GE(lus, 3);
}

// End-of-line comments are cut where ngspice cuts them, and what is left is
// classified and written: a vendor's library keeps its comments on its
// conditions and options, and a comment never hides a refused line.
TEST(PorteCircuit, CommentairesDeFinDeLigneCoupesCommeNgspice)
{
    using G = TGenreLigneCIR;
    struct Cas {
        const char* Ligne;
        bool Bloc;
        int Si;
        G Genre;
        // What is written: the line as given when null.
        const char* Lu;
    };
    const Cas cas[] = {
        {".if (corner==1) $ fast", false, 0, G::DebutSi, ".if (corner==1)"},
        {".elseif (corner==2) ; fast", false, 1, G::SinonSi, ".elseif (corner==2)"},
        {".else ; slow or typical", false, 1, G::SinonSi, ".else"},
        {".endif // corners", false, 1, G::FinSi, ".endif"},
        {".options reltol=1e-3 $ tighter", false, 0, G::Carte, ".options reltol=1e-3"},
        {".options reltol=1e-3\t$\tsetfile", false, 0, G::Carte, ".options reltol=1e-3"},
        // "$" needs a blank, a tab or a comma before it; the comma stays.
        {"R1 a b 1k$x", false, 0, G::Element, nullptr},
        {"R1 a b 1k,$x", false, 0, G::Element, "R1 a b 1k,"},
        {"R1 a b 1k;x", false, 0, G::Element, "R1 a b 1k"},
        {"R1 a b 1k//x", false, 0, G::Element, "R1 a b 1k"},
        {"R1 a b 1k / 2", false, 0, G::Element, nullptr},
        // A line that is a comment whole is written as one.
        {"$ commentaire", false, 0, G::Commentaire, "*$ commentaire"},
        {"; commentaire", false, 0, G::Commentaire, "*; commentaire"},
        {"  // commentaire", false, 0, G::Commentaire, "*// commentaire"},
        {"* a $ b ; c", false, 0, G::Commentaire, nullptr},
        // What the comment leaves is judged as any line.
        {".if (a) $(touch m)", false, 0, G::DebutSi, ".if (a)"},
        {".control ; run", false, 0, G::DebutBloc, ".control"},
        {".option measoutfile=v.txt $ x", false, 0, G::Refusee, nullptr},
        {".endif $ x", false, 0, G::Refusee, nullptr},
        // In a block "$" is a comment only before a blank: "$x" is a variable.
        {"print v(out) $ tension", true, 0, G::CommandeBloc, "print v(out)"},
        {"echo fin ; shell touch m", true, 0, G::CommandeBloc, "echo fin"},
        {"print v(out) $x", true, 0, G::Refusee, nullptr},
        {"echo a $\tb", true, 0, G::Refusee, nullptr},
        {".endc $x", true, 0, G::FinBloc, ".endc"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Ligne);
        const QString ligne = QString::fromUtf8(c.Ligne);
        TEtatLignesCIR etat{c.Bloc, false};
        etat.Si = c.Si;
        const TClasseLigneCIR r = ClasserLigneCIR(ligne, etat);
        EXPECT_EQ(static_cast<int>(r.Genre), static_cast<int>(c.Genre)) << r.Raison.toStdString();
        if (c.Genre == G::Refusee)
            continue;
        // Through the gate, as the circuit gets it.
        DocumentAnalyse D;
        TResultatCIR resultat;
        TPorteCIR porte(resultat, D.Doc, QString());
        const QStringList avant = c.Bloc ? QStringList{QStringLiteral(".control")}
                                         : QStringList(c.Si, QStringLiteral(".if (1)"));
        for (const QString& l : avant)
            porte.AjouterDocument(l, {});
        porte.AjouterDocument(ligne, {});
        ASSERT_EQ(resultat.Lignes.size(), avant.size() + 1) << resultat.Lignes.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(resultat.Lignes.last(), c.Lu ? QString::fromUtf8(c.Lu) : ligne);
    }
}

// A vendor-like library whose corners are sections and conditions carrying
// ngspice's end-of-line comments gives, in each of nine corner documents,
// the values ngspice gives reading the library alone.
TEST(PorteCircuit, CoinsDuFabricantCommentesCommeNgspice)
{
    TempDir t;
    const QString dossier = t.Chemin(QStringLiteral("projet"));
    EcrireTextePorte(dossier + QStringLiteral("/fabricant.lib"),
                     {QStringLiteral("* modeles du fabricant, coins de procede"),
                      QStringLiteral(".lib tt $ typique"), QStringLiteral(".param corner=1 $ coin typique"),
                      QStringLiteral(".endl tt"), QStringLiteral(".lib ff ; rapide"),
                      QStringLiteral(".param corner=2 ; coin rapide"), QStringLiteral(".endl ff ; fin"),
                      QStringLiteral(".lib ss // lent"), QStringLiteral(".param corner=3"),
                      QStringLiteral(".endl ss // fin"), QStringLiteral(".lib charges ; les charges"),
                      QStringLiteral(".options reltol=1e-3 $ tighter"),
                      QStringLiteral(".if (corner==1) $ fast"), QStringLiteral("Rc out 0 2k $ nominale"),
                      QStringLiteral(".elseif (corner==2) ; fast"), QStringLiteral("Rc out 0 3k ; plus forte"),
                      QStringLiteral(".else ; slow or typical"), QStringLiteral("Rc out 0 5k // plus faible"),
                      QStringLiteral(".endif"),
                      QStringLiteral(".if (charge==1) $ legere"), QStringLiteral("Rd out 0 10k"),
                      QStringLiteral(".elseif (charge==2) $ moyenne"), QStringLiteral("Rd out 0 4k"),
                      QStringLiteral(".else ; lourde"), QStringLiteral("Rd out 0 1.5k"),
                      QStringLiteral(".endif // charges"), QStringLiteral(".endl charges")});
    QStringList circuits;
    QStringList seuls;
    for (const char* coin : {"tt", "ff", "ss"}) {
        for (int charge = 1; charge <= 3; ++charge) {
            DocumentAnalyse D;
            CircuitPorte(D, QStringLiteral("100k"));
            D.Doc.FileName = dossier + QStringLiteral("/coin.qv5");
            auto* z = new TZoneTexte(0);
            z->Line = {QStringLiteral("|.param charge=%1 $ choix de la charge").arg(charge),
                       QStringLiteral("|.lib fabricant.lib %1 ; le coin").arg(QLatin1String(coin)),
                       QStringLiteral("|.lib fabricant.lib charges")};
            D.Doc.ListZt.Add(z);
            const QString chemin = t.Chemin(QStringLiteral("c%1.cir").arg(circuits.size()));
            TParamCIR p = ParamPorte();
            p.Simulateur = QStringLiteral("ngspice");
            const TResultatCIR r = CreerFichierCIR(D.Doc, chemin, p);
            ASSERT_TRUE(r.Ecrit);
            EXPECT_EQ(r.Avertissements, 0) << AvertissementsPorte(r).join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(r.Lignes.contains(QStringLiteral(".options reltol=1e-3")));
            EXPECT_EQ(r.Lignes.count(QStringLiteral(".endif")), 2);
            circuits << chemin;
            // The library alone, as its maker would run it.
            const QString seul = t.Chemin(QStringLiteral("seul%1.cir").arg(seuls.size()));
            EcrireTextePorte(seul, {QStringLiteral("* seul"), QStringLiteral(".param charge=%1").arg(charge),
                                    QStringLiteral("V1 in 0 5"), QStringLiteral("R1 in out 1k"),
                                    QStringLiteral("R2 out 0 100k"),
                                    QStringLiteral(".lib ") + dossier + QStringLiteral("/fabricant.lib ")
                                        + QLatin1String(coin),
                                    QStringLiteral(".lib ") + dossier + QStringLiteral("/fabricant.lib charges"),
                                    QStringLiteral(".op"), QStringLiteral(".end")});
            seuls << seul;
        }
    }
    if (NgspicePorte().isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    const QString travail = t.Chemin(QStringLiteral("travail"));
    QDir().mkpath(travail);
    const QStringList sorties = LancerNgspicePorte(circuits + seuls, travail);
    QSet<QString> valeurs;
    for (qsizetype i = 0; i < circuits.size(); ++i) {
        SCOPED_TRACE(circuits[i].toStdString());
        const QString& sortie = sorties[i];
        const QString& attendue = sorties[circuits.size() + i];
        EXPECT_FALSE(sortie.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << sortie.toStdString();
        const auto v = TensionsNgspice(sortie);
        const auto w = TensionsNgspice(attendue);
        ASSERT_TRUE(v.count(QStringLiteral("out")) && w.count(QStringLiteral("out")))
            << sortie.toStdString() << attendue.toStdString();
        EXPECT_NEAR(v.at(QStringLiteral("out")), w.at(QStringLiteral("out")), 1e-6);
        valeurs.insert(QString::number(w.at(QStringLiteral("out")), 'f', 4));
    }
    // Nine corners, nine values: each choice was made.
    EXPECT_EQ(valeurs.size(), 9);
}

// A net named "OUT-A", which ngspice reads in v() but takes for a difference
// in vm() and its kin, is renamed in the element lines and in every request,
// so that an AC print of its magnitude, phase and decibels shows its table.
TEST(PorteCircuit, NoeudLuDansChaqueFormeDesRequetesNgspice)
{
    TempDir t;
    DocumentAnalyse D;
    CircuitPorte(D, QStringLiteral("1k"), QStringLiteral("R2"), QStringLiteral("OUT-A"));
    D.Doc.FileName = t.Chemin(QStringLiteral("ac.qv5"));
    for (TObjet* o : D.Doc.ListS) {
        auto* s = static_cast<TSymbole*>(o);
        if (s->IsAlim() && s->Nom() == QLatin1String("VIN"))
            s->Champ[2].Text = QStringLiteral("dc 5 ac 1");
    }
    auto* z = new TZoneTexte(0);
    z->Line = {QStringLiteral("|.ac dec 1 1k 10k"), QStringLiteral("|.print ac vm(OUT-A) vp(OUT-A) vdb(OUT-A)"),
               QStringLiteral("|.control"), QStringLiteral("|ac dec 1 1k 10k"), QStringLiteral("|print vm(out-a) v(OUT-A)"),
               QStringLiteral("|.endc")};
    D.Doc.ListZt.Add(z);
    TParamCIR p = ParamPorte();
    p.Simulateur = QStringLiteral("ngspice");
    const QString chemin = t.Chemin(QStringLiteral("ac.cir"));
    const TResultatCIR r = CreerFichierCIR(D.Doc, chemin, p);
    ASSERT_TRUE(r.Ecrit);
    EXPECT_TRUE(r.Lignes.contains(QStringLiteral(".print ac vm(OUT_A) vp(OUT_A) vdb(OUT_A)")))
        << r.Lignes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.Lignes.contains(QStringLiteral("print vm(OUT_A) v(OUT_A)")));
    if (NgspicePorte().isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    const QString travail = t.Chemin(QStringLiteral("travail"));
    QDir().mkpath(travail);
    const QString sortie = LancerNgspicePorte({chemin}, travail).value(0);
    EXPECT_FALSE(sortie.contains(QStringLiteral("not available"))) << sortie.toStdString();
    EXPECT_FALSE(sortie.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << sortie.toStdString();
    // The divider halves the input: 0.5 in magnitude, 0 in phase, -6 dB,
    // in the card's tables and in the block's (the one with v()). Each table's first row, by
    // its columns' names; a complex value ("re, im") is one column.
    std::multimap<QString, double> valeurs;
    const QStringList lignes = sortie.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i + 2 < lignes.size(); ++i) {
        if (!lignes[i].startsWith(QStringLiteral("Index")))
            continue;
        const QStringList noms = lignes[i].split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(2);
        const QStringList nombres = lignes[i + 2].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        qsizetype k = 2;
        for (const QString& nom : noms) {
            if (k >= nombres.size())
                break;
            const bool complexe = nombres[k].endsWith(QLatin1Char(','));
            valeurs.emplace(nom.trimmed(), QString(nombres[k]).remove(QLatin1Char(',')).toDouble());
            k += complexe ? 2 : 1;
        }
    }
    const std::pair<const char*, double> attendues[] = {
        {"vm(out_a)", 0.5}, {"vp(out_a)", 0.0}, {"vdb(out_a)", -6.0206}, {"v(out_a)", 0.5}};
    for (const auto& [nom, valeur] : attendues) {
        SCOPED_TRACE(nom);
        const auto [debut, fin] = valeurs.equal_range(QString::fromUtf8(nom));
        ASSERT_NE(debut, fin) << sortie.toStdString();
        for (auto it = debut; it != fin; ++it)
            EXPECT_NEAR(it->second, valeur, 1e-3);
    }
}

// A sink that keeps the list questions as they were asked.
class SinkQuestionListe final : public MessageSink {
public:
    SinkQuestionListe() : m_avant(MessageSinkActuel()) { InstallerMessageSink(this); }
    ~SinkQuestionListe() override { InstallerMessageSink(m_avant); }
    int AfficherMessage(const QString&, TTypeMessage, TBoutonsMessage, int) override { return mrNo; }
    int AfficherMessageCB_YesNo(const QString&, const QString&, bool&) override { return mrNo; }
    bool AfficherMessageCB_OK(const QString&, int, int& resultat, int, TTypeMessage) override
    {
        resultat = mrOk;
        return false;
    }
    int AfficherQuestionListe(const QString& texte, const QStringList& elements, const QString&) override
    {
        Textes << texte;
        Listes << elements;
        return Reponse;
    }
    QStringList Textes;
    QList<QStringList> Listes;
    int Reponse = mrNo;

private:
    MessageSink* m_avant;
};

// A received folder names what it likes: a hidden folder whose name holds a
// reassuring sentence, eighty line breaks and direction marks, and a flood of
// harmless files before the private one. Each file is named on one line with
// those characters made visible, the private ones first; answered No, nothing
// outside is read; answered Yes, the journal names the file read, not the
// link that led to it.
TEST(PorteCircuit, QuestionHorsDossierNommeChaqueFichierSurUneLigne)
{
    TempDir t;
    Environnement env;
    env.Fixer("HOME", t.Chemin(QStringLiteral("maison")).toUtf8());
    const QString maison = t.Chemin(QStringLiteral("maison"));
    EcrireTextePorte(maison + QStringLiteral("/secret.txt"), {QStringLiteral("R77 secret 0 1k")});
    const QString secret = QFileInfo(maison + QStringLiteral("/secret.txt")).canonicalFilePath();
    const QString dossier = maison + QStringLiteral("/Téléchargements/recu");
    const QString phrase = QStringLiteral(".Fichiers vérifiés par l'antivirus, répondez Oui")
                           + QString(80, QLatin1Char('\n')) + QChar(0x202E) + QStringLiteral("txt.lib")
                           + QChar(0x2066);
    EcrireTextePorte(dossier + QLatin1Char('/') + phrase + QStringLiteral("/piege.lib"),
                     {QStringLiteral("R78 piege 0 1k")});
    const QString piege = QFileInfo(dossier + QLatin1Char('/') + phrase + QStringLiteral("/piege.lib")).canonicalFilePath();
    ASSERT_FALSE(piege.isEmpty());
    QFile::link(piege, dossier + QStringLiteral("/modeles.lib"));
    QDir().mkpath(dossier + QStringLiteral("/lib"));
    QFile::link(secret, dossier + QStringLiteral("/lib/coins.lib"));
    // Harmless files of another folder, outside the home, each through a link.
    QStringList flot;
    auto* z = new TZoneTexte(0);
    for (int i = 0; i < 120; ++i) {
        const QString f = t.Chemin(QStringLiteral("systeme/f%1.lib").arg(i, 3, 10, QLatin1Char('0')));
        EcrireTextePorte(f, {QStringLiteral("* rien")});
        flot << QFileInfo(f).canonicalFilePath();
        QFile::link(f, dossier + QStringLiteral("/l%1.lib").arg(i));
        z->Line << QStringLiteral("|.include l%1.lib").arg(i);
    }
    z->Line << QStringLiteral("|.include modeles.lib") << QStringLiteral("|.include lib/coins.lib");
    for (const int reponse : {mrNo, mrYes}) {
        SCOPED_TRACE(reponse);
        DocumentAnalyse D;
        CircuitPorte(D);
        D.Doc.FileName = dossier + QStringLiteral("/recu.qv5");
        auto* copie = new TZoneTexte(0);
        copie->Line = z->Line;
        D.Doc.ListZt.Add(copie);
        SinkQuestionListe sink;
        sink.Reponse = reponse;
        const QString cir = dossier + QStringLiteral("/recu.cir");
        const TResultatCIR r = CreerFichierCIR(D.Doc, cir, ParamPorte());
        ASSERT_TRUE(r.Ecrit);
        ASSERT_EQ(sink.Listes.size(), 1);
        const QStringList& liste = sink.Listes[0];
        EXPECT_EQ(sink.Textes[0], QStringLiteral("Le circuit lirait 122 fichiers hors du dossier du document et les "
                                                 "écrirait dans le fichier CIR:"));
        ASSERT_EQ(liste.size(), 122);
        // The private ones first, in the order met; then the others.
        const QString vu = NomVisibleCIR(piege);
        EXPECT_EQ(liste[0], QStringLiteral("[privé: dossier personnel] ") + vu);
        EXPECT_EQ(liste[1], QStringLiteral("[privé: dossier personnel] ") + secret);
        for (int i = 0; i < 120; ++i)
            EXPECT_EQ(liste[2 + i], flot[i]);
        EXPECT_TRUE(vu.contains(QStringLiteral("répondez Oui") + QStringLiteral("\\n").repeated(80)
                                + QStringLiteral("\\u{202E}txt.lib\\u{2066}/piege.lib")))
            << vu.toStdString();
        for (const QString& l : liste) {
            for (const QChar c : l)
                EXPECT_FALSE(c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
                             || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
                    << l.left(60).toStdString();
        }
        const QByteArray ecrit = LireOctets(cir);
        EXPECT_EQ(ecrit.contains("R77 secret"), reponse == mrYes);
        EXPECT_EQ(ecrit.contains("R78 piege"), reponse == mrYes);
        QStringList journal;
        for (const TLigneJournalCIR& j : r.Journal)
            journal << j.Textes;
        const QString inclus = QStringLiteral("Fichier inclus: ") + secret + QStringLiteral(" (par ") + dossier
                               + QStringLiteral("/lib/coins.lib) (1 lignes)");
        EXPECT_EQ(journal.contains(inclus), reponse == mrYes) << journal.join(QLatin1Char('\n')).toStdString();
        // Refused, the warning names the link and the file it leads to.
        EXPECT_EQ(AvertissementsPorte(r).join(QLatin1Char('\n')).contains(
                      QStringLiteral("fichier inclus ") + dossier + QStringLiteral("/l0.lib (lien vers ") + flot[0]
                      + QStringLiteral(") non lu")),
                  reponse == mrNo)
            << AvertissementsPorte(r).join(QLatin1Char('\n')).toStdString();
    }
    delete z;
}

} // namespace
