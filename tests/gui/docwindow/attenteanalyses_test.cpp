// The wait form during the rule check and the outputs of a document window:
// it shows with the work's caption and steps while the bar advances, is gone
// afterwards, and what the commands find and write is the same whether the
// message loop ran during the work or not.

#include "core/foundation/dossiers.h"
#include "core/foundation/journal.h"
#include "core/foundation/options.h"
#include "core/foundation/optionvre.h"
#include "core/model/document/schema.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/labele.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/textfile.h"
#include "espionattente.h"
#include "fenetretest.h"
#include "gui/controls/attente.h"
#include "gui/controls/wait.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <climits>
#include <functional>

namespace {

const QString TitreSauvegarde = QStringLiteral("Ecriture du fichier, un instant...");
const QString TitreVRE = QStringLiteral("Vérification des règles électriques, un instant...");
const QString TitreNetlist = QStringLiteral("Création de la netlist, un instant...");
const QString TitreCIR = QStringLiteral("Création du fichier CIR, un instant...");

// A resistor of the simulator with its two pins on either side of AOrigine.
TSymbole* ResistanceEchelle(int AIndice, int AFolio, TPoint AOrigine)
{
    auto* s = new TSymbole;
    s->Origine = AOrigine;
    for (const auto& [num, dx, sens] : {std::tuple{"1", -1000, TSens::gauche}, std::tuple{"2", 1000, TSens::droite}}) {
        const TPoint p{AOrigine.X + dx, AOrigine.Y};
        s->LBr.Add(new TBroche(QString::fromLatin1(num), p, p, p, TGenreBroche::simpl, sens, QString(), 500,
                               TTypeBrocheF::neutre, TTypeBrocheE::analogique, TTypeBrocheT::tNone, TTypeBrocheP::prNone));
    }
    s->Champ[1].Text = QStringLiteral("R%1").arg(AIndice + 1);
    s->Champ[2].Text = QStringLiteral("%1k").arg(1 + AIndice % 100);
    s->Champ[3].Text = QStringLiteral("R0805");
    s->Divers.Designator = QStringLiteral("R");
    s->ChaineZendral = QStringLiteral("<valeur>");
    s->SetFolio(AFolio);
    return s;
}

// A ladder of resistors in series, fifty to a row and ten rows to a sheet,
// each node a wire between two pins, a row's last node carried to the next
// row by a label; the first node is the ground. It passes the check for
// the netlists and for the simulator.
QString DocumentEchelle(const TempDir& ADossier, int ASymboles)
{
    constexpr int parLigne = 50;
    constexpr int parFolio = 10 * parLigne;
    TSchema d;
    for (int f = 0; f * parFolio < ASymboles; ++f) {
        TOptionNouveauFolio onf;
        onf.Nom.Valeur = QStringLiteral("Echelle %1").arg(f + 1);
        onf.Numero = QString::number(f + 1);
        onf.Choix = onf_Vierge;
        onf.Vierge.DimFormat = ftA3;
        onf.Vierge.Orientation = poLandscape;
        d.AjouterUnFolio(onf);
    }
    const auto fil = [&](TPoint a, TPoint b, int folio) { d.ListF.Add(new TFilBus(a, b, TTipeBusFil::fil, folio)); };
    const auto label = [&](TPoint p, const QString& texte, int folio) {
        auto* l = new TLabele(p, texte, la_sim, 250);
        l->SetFolio(folio);
        d.ListLa.Add(l);
    };
    for (int i = 0; i < ASymboles; ++i) {
        const int folio = i / parFolio;
        const int x = 2000 + (i % parLigne) * 3000;
        const int y = 2000 + (i % parFolio / parLigne) * 3000;
        d.ListS.Add(ResistanceEchelle(i, folio, {x, y}));
        if (i > 0 && i % parLigne == 0) {
            fil({x - 2000, y}, {x - 1000, y}, folio);
            label({x - 1500, y}, QStringLiteral("L%1").arg(i), folio);
        }
        if (i + 1 == ASymboles)
            break;
        if ((i + 1) % parLigne == 0) {
            fil({x + 1000, y}, {x + 2000, y}, folio);
            label({x + 1500, y}, QStringLiteral("L%1").arg(i + 1), folio);
        } else {
            fil({x + 1000, y}, {x + 2000, y}, folio);
            if (i == 0)
                label({x + 1500, y}, QStringLiteral("0"), folio);
        }
    }
    d.ParamT.FUnique = false;
    RemplirSetFolio(d.ListFo.Count(), d.ParamT.SetFolio);
    d.FileName = ADossier.Chemin(QStringLiteral("echelle.qv5"));
    d.EcrireFichier();
    return d.FileName;
}

using Vue = VueAttente;

// One command of the window, what it writes beside the document or in the
// netlist folder, and the steps its own form names, in their order.
struct CasAnalyse {
    const char* nom;
    std::function<void(TChild&)> commande;
    QString titre;
    QStringList fichiers;
    QStringList etapes;
};

void PrintTo(const CasAnalyse& c, std::ostream* os)
{
    *os << c.nom;
}

// Two runs a second apart write another creation time in their headers.
QByteArray SansDateDeCreation(const QByteArray& octets)
{
    QList<QByteArray> lignes = octets.split('\n');
    lignes.removeIf([](const QByteArray& l) { return l.contains("Date de cr"); });
    return lignes.join('\n');
}

class AttenteAnalyses : public ::testing::TestWithParam<CasAnalyse> {
protected:
    TempDir dir;
    RecordingSink sink;
    HoteEnregistreur hote;
    QMdiArea zone;
    TChild* child = nullptr;
    QPointer<QMdiSubWindow> fenetre;
    EspionAttente espion;
    QList<Vue>& vues = espion.vues;
    QPointer<TWait>& forme = espion.forme;
    QString dossierNet;
    const TOption optionsAvant = OptionCAO;
    const TOptionVRE vreAvant = OptionVRE;
    const TOptionDossier dossiersAvant = DossierCAO;
    const int delaiAvant = TAttente::DelaiMs;
    const int intervalleAvant = TAttente::IntervalleMs;

    void SetUp() override
    {
        InitOption(OptionCAO);
        OptionCAO.Bak.Creer = false;
        OptionCAO.AfficherApercuMDI = false;
        OptionCAO.Cir.Editeur = false;
        OptionCAO.Cir.ForZendral = false;
        OptionCAO.Tra.Renommer = false;
        InitOptionVRE(OptionVRE);
        dossierNet = dir.Chemin(QStringLiteral("net")) + QLatin1Char('/');
        QDir().mkpath(dossierNet);
        DossierCAO.PN_RepNet = dossierNet;
        HTMLJournal().SetDossier(dir.Dossier());
        // The loop at every report: each run is seen.
        TAttente::IntervalleMs = 0;
        espion.Demarrer();
        zone.resize(900, 700);
        zone.show();
        child = new TChild(hote, 3, DocumentEchelle(dir, 3000), QString(), true);
        ASSERT_FALSE(child->LectureEchouee);
        fenetre = zone.addSubWindow(child);
        fenetre->setAttribute(Qt::WA_DeleteOnClose);
        fenetre->show();
    }
    void TearDown() override
    {
        // Closed under the test's options: the start-page picture stays off.
        delete fenetre;
        TAttente::DelaiMs = delaiAvant;
        TAttente::IntervalleMs = intervalleAvant;
        OptionCAO = optionsAvant;
        OptionVRE = vreAvant;
        DossierCAO = dossiersAvant;
    }

    // The command on the unchecked document; the findings and the bytes of
    // the files written.
    std::pair<QStringList, QList<QByteArray>> Executer(const CasAnalyse& c)
    {
        child->Doc().Sch->ParamT.VerifOK = false;
        vues.clear();
        c.commande(*child);
        QStringList constats;
        for (const TVRE& v : child->Doc().ListVRE)
            constats << QStringLiteral("%1 %2 %3,%4 %5").arg(v.Index).arg(v.Folio).arg(v.Pos.X).arg(v.Pos.Y).arg(v.TexteJournal());
        QList<QByteArray> octets;
        // The circuit goes beside the document, the netlists to their folder.
        for (const QString& f : c.fichiers)
            octets << SansDateDeCreation(LireOctets(f.endsWith(QStringLiteral(".cir")) ? dir.Chemin(f) : dossierNet + f));
        return {constats, octets};
    }

    // The forms shown, in their order, each once.
    QStringList Titres() const
    {
        QStringList t;
        for (const Vue& v : vues)
            if (t.isEmpty() || t.last() != v.titre)
                t << v.titre;
        return t;
    }
};

TEST_P(AttenteAnalyses, TheFormShowsTheStepsAndGoesWithTheResultsUnchanged)
{
    const CasAnalyse& c = GetParam();
    // The form at once: the work seen as a long one.
    TAttente::DelaiMs = 0;
    const auto avecForme = Executer(c);
    ASSERT_FALSE(vues.isEmpty()) << "the message loop never ran during the work";
    for (const Vue& v : vues)
        EXPECT_TRUE(v.visible) << v.titre.toStdString();
    // The save and the check before an output, each under its own caption.
    const QStringList titres = Titres();
    EXPECT_EQ(titres.last(), c.titre) << titres.join(QLatin1Char('|')).toStdString();
    if (c.titre != TitreVRE) {
        EXPECT_EQ(titres.first(), TitreSauvegarde) << titres.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(titres.contains(TitreVRE)) << titres.join(QLatin1Char('|')).toStdString();
    }
    // The command's own steps in their order, the bar advancing with them.
    QStringList actions;
    int avances = 0;
    for (qsizetype i = 0; i < vues.size(); ++i) {
        if (vues[i].titre != c.titre)
            continue;
        if (actions.isEmpty() || actions.last() != vues[i].action)
            actions << vues[i].action;
        if (i > 0 && vues[i - 1].titre == c.titre && vues[i].position > vues[i - 1].position)
            ++avances;
    }
    qsizetype avant = -1;
    for (const QString& e : c.etapes) {
        const qsizetype ici = actions.indexOf(QStringLiteral("En cours: ") + e);
        EXPECT_GT(ici, avant) << e.toStdString() << ": " << actions.join(QLatin1Char('|')).toStdString();
        avant = ici;
    }
    EXPECT_GE(avances, c.etapes.size() - 1);
    // Gone once the command is over.
    EXPECT_EQ(TAttente::FormeCourante(), nullptr);
    EXPECT_TRUE(!forme || !forme->isVisible());

    // The same command where the form never shows and the loop never runs.
    TAttente::DelaiMs = INT_MAX;
    const auto sansForme = Executer(c);
    EXPECT_TRUE(vues.isEmpty());
    EXPECT_FALSE(avecForme.first.isEmpty());
    EXPECT_EQ(avecForme.first, sansForme.first);
    ASSERT_EQ(avecForme.second.size(), c.fichiers.size());
    for (qsizetype i = 0; i < c.fichiers.size(); ++i) {
        EXPECT_FALSE(avecForme.second[i].isEmpty()) << c.fichiers[i].toStdString();
        EXPECT_EQ(avecForme.second[i], sansForme.second[i]) << c.fichiers[i].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commandes, AttenteAnalyses,
    ::testing::Values(
        CasAnalyse{"Verification", [](TChild& c) { c.MenuVRE(); }, TitreVRE, {},
                   {QStringLiteral("Listes de travail"), QStringLiteral("Recherche des réseaux"),
                    QStringLiteral("Symboles"), QStringLiteral("Broches"), QStringLiteral("Fils"), QStringLiteral("Réseaux"),
                    QStringLiteral("Bus, jonctions et labels"), QStringLiteral("Journal")}},
        CasAnalyse{"Transfert", [](TChild& c) { c.CommandesVRE().MenuCreerFichierTRA(); }, TitreNetlist,
                   {QStringLiteral("echelle.tra")},
                   {QStringLiteral("Recherche des liaisons"), QStringLiteral("Réseaux"),
                    QStringLiteral("Nomenclature"), QStringLiteral("Ecriture du fichier"), QStringLiteral("Journal")}},
        CasAnalyse{"Calay", [](TChild& c) { c.CommandesVRE().MenuCreerFichierCalay(); }, TitreNetlist,
                   {QStringLiteral("echelle.net"), QStringLiteral("echelle.cmp")},
                   {QStringLiteral("Recherche des liaisons"), QStringLiteral("Réseaux"),
                    QStringLiteral("Nomenclature"), QStringLiteral("Ecriture des fichiers"), QStringLiteral("Journal")}},
        CasAnalyse{"Circuit", [](TChild& c) { c.MenuCreerFichierCIR(); }, TitreCIR, {QStringLiteral("echelle.cir")},
                   {QStringLiteral("Listes de travail"), QStringLiteral("Recherche des réseaux"),
                    QStringLiteral("Symboles"), QStringLiteral("Ecriture du fichier"), QStringLiteral("Journal")}}),
    [](const ::testing::TestParamInfo<CasAnalyse>& i) { return std::string(i.param.nom); });

} // namespace
