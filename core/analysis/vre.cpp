#include "core/analysis/vre.h"

#include "core/analysis/rech.h"
#include "core/analysis/sourcestension.h"
#include "core/analysis/suivianalyse.h"
#include "core/analysis/vrenoms.h"
#include "core/foundation/partiesenordre.h"
#include "core/model/connectivity/indexconnexions.h"
#include "core/model/document/schemalistes.h"
#include "core/model/document/setfolio.h"
#include "core/model/symbols/nomsanscasse.h"
#include "core/platform/checked.h"
#include "core/platform/grandestables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int NombrePortesVRE = 21;

// A name met during the check: its first symbol, the gates taken under it and
// the supply pins shown. The name is read from the symbol (a copy of the text
// would write to the document's text block, and again when it goes).
struct TVRESymbole {
    const TSymbole* Symb = nullptr;
    std::array<bool, NombrePortesVRE> PortePrise{};
    int BAlimVisib = 0;
    // The supply pins of the first symbol, shown or not.
    int BAlimPremier = 0;
    QString Nom() const { return Symb->Champ[1].Text; }
};

// What every step reads: the working lists of the sheets concerned, the net
// search over them, the options worked out for the target, and the findings.
struct ContexteVRE {
    const TSchema& Sch;
    TOptionVRE Opt;
    TRecordListSch R;
    // Copies of the working wires side by side, which R.ListF points to: the
    // document's wires lie scattered among the symbols, and each step that
    // walked them paid a cache miss per wire. Nothing of a wire leaves the
    // check (findings keep points, nets keep pins), so copies serve.
    TableGrande<TFilBus> CopiesFils;
    // Some of them are buses: step 16 has nothing to look at otherwise. Some
    // have both ends at one point: the rules leave them out.
    bool AvecBus = false;
    bool AvecFilNul = false;
    // The net search, freed once the nets are out of it: the connection
    // index that the rules read after it is built in that memory instead of
    // beside it.
    std::unique_ptr<TListRech> Rech = std::make_unique<TListRech>();
    TListVRE L;
    std::shared_ptr<TReseauxVRE> Reseaux = std::make_shared<TReseauxVRE>();
    // The working symbols and their pins, read once (after the working wires'
    // copies): every step from the search on reads them here.
    TFichesSymboles Fiches;
    std::vector<TVRESymbole> Noms;
    // Each record's name among Noms (-1 for a power symbol or before step 9).
    std::vector<int> PlaceNom;
    // The point queries of the rules, over the working lists as they stand
    // once the probes and zero-length wires are out (made then, by LancerVRE).
    std::unique_ptr<TIndexConnexions> Index;
    TSuiviAnalyse Suivi;
    // The nets handed on carry their named items.
    bool Nommes = false;

    ContexteVRE(const TSchema& ASch, const TOptionVRE& AOpt, ProgressionTravail* AProgression)
        : Sch(ASch), Opt(AOpt), Suivi(AProgression, EtapesVRE)
    {
    }
    // The steps LancerVRE reports.
    static constexpr int EtapesVRE = 7;

    void Ajouter(int AFeuille, TPoint APos, TVREType ATipe, const QString& AMsg, const QString& AInfo = QString())
    {
        L.AjouterVRE(AFeuille, APos, ATipe, AMsg, AInfo);
    }
    bool SimulationOuCircuit() const { return Opt.Cible == 1 || Opt.Cible == 2; }
};

// Step 3: the rules of the target.
void RegleSelonCible(TOptionVRE& Opt, const TListSym& LS, QStringList& Entete)
{
    if (Opt.Cible == 1) {
        Opt.IgnorerLabelUnique = true;
        Opt.IgnorerSansEmpreinte = true;
        Opt.MasseObligatoire = LS.HasSymboleAnalogique();
        Entete << QStringLiteral("Rq: VRE pour simulation, les règles sont: ")
               << QStringLiteral(" - Les labels uniques sont ignorés.")
               << QStringLiteral(" - Les symboles sans empreinte sont ignorés.")
               << QStringLiteral(" - Un label 0 (masse) est obligatoire.");
    } else {
        Opt.IgnorerLabelUnique = false;
        Opt.IgnorerSansEmpreinte = false;
        Opt.MasseObligatoire = false;
        Entete << QStringLiteral("Rq: VRE pour création d'une netlist.") << QStringLiteral("Sont donc ignorés: ")
               << QStringLiteral("Les sondes U de tension") << QStringLiteral("Les sondes I de courant");
    }
    Entete << QString();
}

// Step 7.
void VerifierMasse(ContexteVRE& C)
{
    // On the first sheet checked, which sheet 0 need not be.
    if (C.Opt.MasseObligatoire && !C.R.ListS.HasMasse() && !C.R.ListLa.LabelPresent(QStringLiteral("0")))
        C.Ajouter(PremierFolioDuSet(FoliosConcernes(C.Sch.ParamT)), {400, 400}, TVREType::stop,
                  QStringLiteral("Pas de label '0' ( Masse ) ou d'alimentation GND"));
}

// Step 8.
void VerifierNomEtEmpreinte(ContexteVRE& C)
{
    for (const TFicheSymbole& s : C.Fiches.Symboles) {
        if (s.NomVide)
            C.Ajouter(s.Folio, s.Origine, TVREType::stop, QStringLiteral("Symbole non nommé"));
        if (C.Opt.IgnorerSansEmpreinte || s.Alim)
            continue;
        if (C.Sch.ParamT.EmpCMS ? s.EmpreinteCMSVide : s.EmpreinteVide)
            C.Ajouter(s.Folio, s.Origine, TVREType::stop, QStringLiteral("Symbole sans empreinte"), s.Symbole->Nom());
    }
}

// Names that differ only in case ("R1", "r1") are one component for the
// programs the netlist is written for, which keep one of them: the user is
// warned at each later spelling, naming the first one. The first symbol of
// each exact name is grouped by its folded name's hash; a hash met twice is
// read again with the names themselves.
void VerifierNomsSansCasse(ContexteVRE& C, const TGroupesNomsVRE& groupes)
{
    struct NomPlie {
        std::uint64_t Hash;
        std::size_t Symbole;
    };
    std::vector<NomPlie> noms;
    for (std::size_t k = 0; k < C.Fiches.Symboles.size(); ++k)
        if (!C.Fiches.Symboles[k].Alim && static_cast<std::size_t>(groupes.Premier(k)) == k)
            noms.push_back({HashNomSansCasse(C.Fiches.Symboles[k].Symbole->Champ[1].Text.Vue()), k});
    std::sort(noms.begin(), noms.end(), [](const NomPlie& a, const NomPlie& b) {
        return a.Hash != b.Hash ? a.Hash < b.Hash : a.Symbole < b.Symbole;
    });
    const auto nom = [&](std::size_t k) { return C.Fiches.Symboles[k].Symbole->Champ[1].Text.Vue(); };
    // Each later spelling with the first one of its name.
    std::vector<std::pair<std::size_t, std::size_t>> doubles;
    for (std::size_t debut = 0; debut < noms.size();) {
        std::size_t fin = debut + 1;
        while (fin < noms.size() && noms[fin].Hash == noms[debut].Hash)
            ++fin;
        for (std::size_t b = debut + 1; b < fin; ++b)
            for (std::size_t a = debut; a < b; ++a)
                if (MemeNomSansCasse(nom(noms[a].Symbole), nom(noms[b].Symbole))) {
                    doubles.emplace_back(noms[b].Symbole, noms[a].Symbole);
                    break;
                }
        debut = fin;
    }
    std::sort(doubles.begin(), doubles.end());
    for (const auto& [k, premier] : doubles) {
        const TSymbole& s = *C.Fiches.Symboles[k].Symbole;
        C.Ajouter(s.Folio(), s.Origine, TVREType::aver,
                  QStringLiteral("Nom de symbole double à la casse près:|")
                      + C.Fiches.Symboles[premier].Symbole->Nom() + QStringLiteral(" et ") + s.Nom(),
                  s.Nom());
    }
}

// Step 9: gates and names used twice.
void VerifierPortes(ContexteVRE& C)
{
    const TGroupesNomsVRE groupes(C.Fiches);
    const std::size_t nombre = C.Fiches.Symboles.size();
    C.Noms.reserve(nombre);
    C.PlaceNom.assign(nombre, -1);
    for (std::size_t k = 0; k < nombre; ++k) {
        const TFicheSymbole& f = C.Fiches.Symboles[k];
        if (f.Alim)
            continue;
        const TSymbole& s = *f.Symbole;
        const int g = f.PorteActive;
        VerifierIndex(g, NombrePortesVRE);
        const std::size_t premier = static_cast<std::size_t>(groupes.Premier(k));
        if (premier == k) {
            C.PlaceNom[k] = static_cast<int>(C.Noms.size());
            TVRESymbole v;
            v.Symb = &s;
            v.PortePrise[static_cast<std::size_t>(g)] = true;
            v.BAlimPremier = f.NombreBrocheAlim;
            v.BAlimVisib = f.AfficherBrocheAlim ? v.BAlimPremier : 0;
            C.Noms.push_back(v);
            continue;
        }
        const int place = C.PlaceNom[premier];
        C.PlaceNom[k] = place;
        const int alim = f.AfficherBrocheAlim ? f.NombreBrocheAlim : 0;
        TVRESymbole& v = C.Noms[static_cast<std::size_t>(place)];
        if (!v.PortePrise[static_cast<std::size_t>(g)]) {
            v.PortePrise[static_cast<std::size_t>(g)] = true;
            v.BAlimVisib = AddChecked(v.BAlimVisib, alim);
        } else if (s.HasPorte()) {
            C.Ajouter(s.Folio(), s.Origine, TVREType::stop,
                      QStringLiteral("Porte déja utilisée : ") + s.Nom() + QStringLiteral(" ") + s.TextePorte(g),
                      s.Nom());
        } else {
            C.Ajouter(s.Folio(), s.Origine, TVREType::stop, QStringLiteral("Nom de symbole double: ") + s.Nom(),
                      s.Nom());
        }
    }
    VerifierNomsSansCasse(C, groupes);
    // Step 10 reads the power symbols' names against the others'.
    for (std::size_t k = 0; k < nombre; ++k)
        if (C.Fiches.Symboles[k].Alim && groupes.Premier(k) >= 0)
            C.PlaceNom[k] = C.PlaceNom[static_cast<std::size_t>(groupes.Premier(k))];
}

// Step 10.
void VerifierAlimentationNom(ContexteVRE& C)
{
    for (std::size_t k = 0; k < C.Fiches.Symboles.size(); ++k) {
        const TFicheSymbole& f = C.Fiches.Symboles[k];
        if (!f.Alim)
            continue;
        const int place = C.PlaceNom[k];
        if (place < 0)
            continue;
        const TSymbole& premier = *C.Noms[static_cast<std::size_t>(place)].Symb;
        C.Ajouter(premier.Folio(), premier.Origine, TVREType::stop,
                  QStringLiteral("Un symbole et une alimentation|ne peuvent avoir le même nom"), f.Symbole->Nom());
    }
}

// Step 11.
void VerifierCMOS(ContexteVRE& C)
{
    if (!C.SimulationOuCircuit() || !C.R.ListS.HasSymboleCMOS())
        return;
    if (!C.R.ListS.HasAlimCMOS()) {
        const TSymbole* dernier = nullptr;
        for (int i = 0; i < C.R.ListS.Count(); ++i)
            if (C.R.ListS.Symbole(i)->Technologie() == TTypeBrocheT::cmos)
                dernier = C.R.ListS.Symbole(i);
        if (dernier)
            C.Ajouter(dernier->Folio(), dernier->Origine, TVREType::stop,
                      QStringLiteral("Présence de CI CMOS sans alimentation CMOS"), dernier->Nom());
        return;
    }
    double tension = 0;
    if (const TSymbole* s = C.R.ListS.TensionAlimCMOS(tension))
        C.Ajouter(s->Folio(), s->Origine, TVREType::stop, QStringLiteral("Valeur de l'alimentation CMOS non valide"),
                  s->Champ[2].Text);
}

// Step 12.
void VerifierAlimentationVisible(ContexteVRE& C)
{
    for (const TVRESymbole& v : C.Noms)
        if (v.BAlimVisib == 0 && v.BAlimPremier > 0)
            C.Ajouter(v.Symb->Folio(), v.Symb->Origine, TVREType::aver,
                      QStringLiteral("Aucune broche d'alimentation|visible"), v.Nom());
}

// A finding made apart, added to the list in its turn.
struct ConstatEnAttente {
    int Folio = 0;
    TPoint Pos;
    TVREType Tipe = TVREType::stop;
    QString Msg;
    QString Info;
};

// Findings of a step made in parts of AParPartie on several threads:
// AVerifier(i, end of i's part, ajouter) for each i in [0, ANombre), its
// findings added in the order of i, as one loop would add them.
template <class F>
void VerifierEnParties(ContexteVRE& C, int ANombre, int AParPartie, F AVerifier)
{
    TranchesEnOrdre<std::vector<ConstatEnAttente>>(
        static_cast<std::size_t>(ANombre), static_cast<std::size_t>(AParPartie),
        [&](std::vector<ConstatEnAttente>& constats, std::size_t debut, std::size_t fin) {
            const auto ajouter = [&](int fo, TPoint p, TVREType tipe, const QString& msg,
                                     const QString& info = QString()) { constats.push_back({fo, p, tipe, msg, info}); };
            for (auto i = static_cast<int>(debut); i < static_cast<int>(fin); ++i)
                AVerifier(i, static_cast<int>(fin), ajouter);
        },
        [&](const std::vector<ConstatEnAttente>& constats) {
            for (const ConstatEnAttente& c : constats)
                C.Ajouter(c.Folio, c.Pos, c.Tipe, c.Msg, c.Info);
            C.Suivi.Partie();
        });
}

// Step 13. The pins in parts on several threads (the queries only read the
// index), as the wires below.
void VerifierBroches(ContexteVRE& C)
{
    const TIndexConnexions& ix = *C.Index;
    VerifierEnParties(C, static_cast<int>(C.Fiches.Broches.size()), 4096, [&](int place, int, const auto& ajouter) {
        const TFicheBroche& br = C.Fiches.Broches[static_cast<std::size_t>(place)];
        if (!br.Visible)
            return;
        const TIndexConnexions::TEtatBroche etat = ix.EtatBroche(place);
        const TFicheSymbole& s = C.Fiches.Symboles[static_cast<std::size_t>(br.Symbole)];
        const int fo = br.Folio;
        // Made only for a finding: most pins have none.
        const auto suffixe = [&]() {
            return QStringLiteral(":") + br.Broche->Num() + QStringLiteral(" de ") + s.Symbole->Nom();
        };
        const bool reliee = etat.Fil || etat.EntreeBus;
        const TSpecialQV special = s.Special;
        if (special == sSondeU) {
            if (!reliee)
                ajouter(fo, br.Pos, TVREType::stop, QStringLiteral("Sonde U: Mauvaise connexion") + suffixe());
        } else if ((special == sNone || special == sBorne) && !C.Opt.IgnorerBrocheNonReliee && !reliee
                   && !(C.Opt.IgnorerSortieNonReliee && br.Sortie)) {
            ajouter(fo, br.Pos, TVREType::aver, QStringLiteral("Broche non reliée") + suffixe());
        }
        if (etat.NombreBroches > 1)
            ajouter(fo, br.Pos, TVREType::stop, QStringLiteral("Broches reliées|non correctement") + suffixe());
        if (etat.DansFil)
            ajouter(fo, br.Pos, TVREType::stop, QStringLiteral("Broche non reliée sur|une extrémité du fil") + suffixe());
        if (!br.NumValide)
            ajouter(fo, br.Pos, TVREType::stop, QStringLiteral("Numéro de broche non valide") + suffixe());
    });
}

// Step 14. The wires in parts on several threads (the queries only read the
// index); their findings are added in the wires' order, as one loop would.
void VerifierFils(ContexteVRE& C)
{
    const TIndexConnexions& ix = *C.Index;
    VerifierEnParties(C, C.R.ListF.Count(), 2048, [&](int i, int, const auto& ajouter) {
        const TFilBus& f = *C.R.ListF.FilBus(i);
        if (!f.IsFil())
            return;
        const int fo = f.Folio();
        if (f.IsOblique())
            ajouter(fo, f.PointMilieu(), TVREType::stop, QStringLiteral("Fil oblique"));
        TPoint pi;
        if (ix.FilEnTSansJonction(i, pi))
            ajouter(fo, pi, TVREType::stop, QStringLiteral("Mauvaise connexion en T"));
        if (ix.FilEnI(i, pi))
            ajouter(fo, pi, TVREType::stop, QStringLiteral("Fil se chevauchant|sans connexion"));
        for (int b = 0; b < 2; ++b) {
            const TPoint bout = b == 0 ? f.A1 : f.A2;
            if (ix.NombreDeFil_BoutDuSegment(i, b) > 2 && !ix.PointSurJonction(bout, fo)
                && ix.NombreDeBrocheAuPoint(bout, fo) == 0)
                ajouter(fo, bout, TVREType::stop, QStringLiteral("Jonction absente"));
        }
        if (ix.NombreLabelSurFil(f) > 2)
            ajouter(fo, f.PointMilieu(), TVREType::stop, QStringLiteral("Plus de 2 labels sur le|même segment de fil"));
    });
}

// The journal text of the pins of a net that a rule lists: "Broche <n> de
// <name>", with the value when it is shown, one a line.
QString ListeBrochesVRE(const std::vector<TBrocheReseau>& ABroches)
{
    QString texte = QStringLiteral("\r");
    for (const TBrocheReseau& b : ABroches) {
        texte += QStringLiteral("Broche ") + b.Broche->Num() + QStringLiteral(" de ") + b.Symbole->Nom();
        if (b.Symbole->Champ[2].Visible)
            texte += QStringLiteral(" ( ") + b.Symbole->Champ[2].Text + QStringLiteral(" )");
        texte += QStringLiteral("\r");
    }
    return texte;
}

// Step 15, worked out right after the search, before the rules that read the
// connection index: its findings wait in AConstats for their turn, and the
// search is freed.
void ChercherReseauxVRE(ContexteVRE& C, std::vector<ConstatEnAttente>& AConstats)
{
    TBrochesDesReseaux& tous = C.Reseaux->Reseaux;
    if (C.Nommes) {
        // The same nets, with their items, read before the search goes.
        TItemsDesReseaux items;
        C.Rech->TousLesReseaux(tous, items);
        auto nommes = std::make_shared<TNommesDesReseaux>();
        nommes->Relever(items);
        nommes->Fils = C.R.ListF.Count();
        nommes->Jonctions = C.R.ListJ.Count();
        nommes->Labels = C.R.ListLa.Count();
        nommes->EntreesBus = C.R.ListE.Count();
        nommes->AvecBus = C.AvecBus;
        nommes->AvecFilNul = C.AvecFilNul;
        C.Reseaux->Nommes = std::move(nommes);
    } else {
        C.Rech->EnleverTousLesReseaux(tous);
    }
    C.Rech.reset();
    std::vector<TBrocheReseau> choisies;
    for (int k = 0; k < tous.Count(); ++k) {
        C.Suivi.Objet();
        const std::size_t debut = static_cast<std::size_t>(tous.Debut[static_cast<std::size_t>(k)]);
        const std::size_t fin = static_cast<std::size_t>(tous.Debut[static_cast<std::size_t>(k) + 1]);
        // The flags of each pin from its record (the search was given them).
        const auto regle = [&](bool TFicheBroche::*drapeau, bool (*test)(const TBroche&), bool plusDUne,
                               TVREType tipe, const QString& msg) {
            const auto retenue = [&](std::size_t i) {
                const int f = tous.Places[i];
                return f >= 0 ? C.Fiches.Broches[static_cast<std::size_t>(f)].*drapeau : test(*tous.Broches[i].Broche);
            };
            std::size_t n = 0;
            for (std::size_t i = debut; i < fin; ++i)
                if (retenue(i))
                    ++n;
            if (n <= (plusDUne ? 1u : 0u))
                return;
            choisies.clear();
            for (std::size_t i = debut; i < fin; ++i)
                if (retenue(i))
                    choisies.push_back(tous.Broches[i]);
            // On the sheet of that pin: a net may cross sheets.
            AConstats.push_back({choisies.back().Symbole->Folio(), choisies.back().Broche->Pos, tipe, msg,
                                 ListeBrochesVRE(choisies)});
        };
        regle(&TFicheBroche::Sortie, [](const TBroche& b) { return b.IsSortie(); }, true, TVREType::aver,
              QStringLiteral("2 sorties ne peuvent|être reliées"));
        if (C.SimulationOuCircuit()) {
            regle(&TFicheBroche::SortieD, [](const TBroche& b) { return b.IsSortieD(); }, true, TVREType::stop,
                  QStringLiteral("2 sorties non CO ne peuvent|être reliées"));
            regle(&TFicheBroche::ESSansTechnologie, [](const TBroche& b) { return b.IsESSansTechnologie(); }, false,
                  TVREType::stop, QStringLiteral("Présence d'entrée ou de sortie digitale|de technologie non définie"));
            regle(&TFicheBroche::SansTypeE, [](const TBroche& b) { return b.IsSansTypeE(); }, false, TVREType::stop,
                  QStringLiteral("Présence de broche de type|électrique non défini"));
        }
    }
    // The writers read the pins only.
    tous.Places = {};
}

// For a simulation: voltage sources in parallel or shorted, which leave the
// circuit without a solution. A net search of its own, as the circuit
// writer's (current probes are sources there, and a supply names its net),
// run only when the sheets hold a source at all.
void VerifierSourcesTension(ContexteVRE& C)
{
    if (!C.SimulationOuCircuit())
        return;
    TRecordListSch L;
    C.Sch.GarderNetSelonFeuille(L, C.Reseaux->Folios);
    const bool avecSource = std::any_of(L.ListS.begin(), L.ListS.end(), [](const TObjet* o) {
        const auto* s = static_cast<const TSymbole*>(o);
        int b1 = 0;
        int b2 = 0;
        return s->IsAlimContinue() || SourceTensionSymbole(*s, b1, b2);
    });
    if (!avecSource)
        return;
    const std::vector<TSourceTension> sources = SourcesTensionSchema(L);
    for (const TConflitSources& c : ConflitsSources(sources)) {
        // At a source symbol rather than at one of a supply's many symbols.
        const TSourceTension* ici = &sources[c.Sources.back()];
        for (std::size_t i : c.Sources)
            if (!sources[i].Alimentation)
                ici = &sources[i];
        if (!ici->Symbole)
            continue;
        C.Ajouter(ici->Symbole->Folio(), ici->Symbole->Origine, TVREType::aver,
                  c.CourtCircuit ? QStringLiteral("Source de tension|en court-circuit")
                                 : QStringLiteral("Sources de tension|en parallèle"),
                  DetailConflitSources(c, sources));
    }
}

// Steps 16 to 19: buses, junctions, labels, bus entries.
void VerifierBusJonctionsLabels(ContexteVRE& C)
{
    const TIndexConnexions& ix = *C.Index;
    if (C.AvecBus) {
        for (const TObjet* o : C.R.ListF) {
            const TFilBus& f = *static_cast<const TFilBus*>(o);
            if (f.IsBus() && !f.HoriVerti45())
                C.Ajouter(f.Folio(), f.PointMilieu(), TVREType::stop, QStringLiteral("Bus oblique et non à 45°"));
        }
    }
    for (int i = 0; i < C.R.ListJ.Count(); ++i) {
        const TJonction& j = *C.R.ListJ.Jonction(i);
        if (!ix.JonctionSurFil(j))
            C.Ajouter(j.Folio(), j.Pos(), TVREType::stop, QStringLiteral("Jonction mal placée"));
    }
    // The labels in parts on several threads, as the wires.
    VerifierEnParties(C, C.R.ListLa.Count(), 1024, [&](int i, int fin, const auto& ajouter) {
        // The labels lie among the symbols: each, then its text, asked for ahead.
        constexpr int avance = 8;
        if (i + avance < fin)
            __builtin_prefetch(C.R.ListLa.Label(i + avance));
        if (i + avance / 2 < fin)
            __builtin_prefetch(C.R.ListLa.Label(i + avance / 2)->Text.constData());
        const TLabele& l = *C.R.ListLa.Label(i);
        const int fo = l.Folio();
        if (!C.Opt.IgnorerLabelUnique
            && ix.NombreLabelDeNom(l.Text) + ix.NombreEntreBusDeNom(l.Text) < 2)
            ajouter(fo, l.Pos(), TVREType::aver, QStringLiteral("Label unique"), l.Text);
        if (!ix.LabelSurFil(l))
            ajouter(fo, l.Pos(), TVREType::stop, QStringLiteral("Label mal placé"), l.Text);
        if (ix.CroisementFilAuPoint(l.Pos(), fo))
            ajouter(fo, l.Pos(), TVREType::stop, QStringLiteral("Label situé sur un croisement de fils"), l.Text);
    });
    for (int i = 0; i < C.R.ListE.Count(); ++i) {
        const TEntreBus& e = *C.R.ListE.EntreBus(i);
        const int fo = e.Folio();
        if (ix.NombreEntreBusDeNom(e.Text) == 1)
            C.Ajouter(fo, e.A1, TVREType::aver, QStringLiteral("Entrée de bus unique"), e.Text);
        if (ix.NombreDeBrocheAuPoint(e.A1, fo) != 1)
            C.Ajouter(fo, e.A2, TVREType::stop, QStringLiteral("Entrée de bus ne débutant|pas sur une broche"), e.Text);
        if (!ix.PointSurBusHV(e.A2, fo))
            C.Ajouter(fo, e.A2, TVREType::stop, QStringLiteral("Entrée de bus ne finissant|pas sur un bus"), e.Text);
    }
}

} // namespace

TVRE::TVRE(int AFeuille, TPoint APos, TVREType ATipe, const QString& AMsg, const QString& AInfoJournal)
    : Pos(APos), Tipe(ATipe), Folio(AFeuille)
{
    AffecterMsg(AMsg, AInfoJournal);
}

void TVRE::AffecterMsg(const QString& AMsg, const QString& AInfoJournal)
{
    InfoJournal = AInfoJournal;
    const qsizetype barre = AMsg.indexOf(QLatin1Char('|'));
    Text1 = barre < 0 ? AMsg : AMsg.left(barre);
    Text2 = barre < 0 ? QString() : AMsg.mid(barre + 1);
}

QString TVRE::Msg() const
{
    return Text2.isEmpty() ? Text1 : Text1 + QLatin1Char(' ') + Text2;
}

QString TVRE::TexteJournal() const
{
    QString t = TexteNumFolio(Folio, 4) + QStringLiteral(":  ") + Msg();
    if (!InfoJournal.isEmpty())
        t += QStringLiteral(" : ") + InfoJournal;
    return t;
}

void TListVRE::AjouterVRE(int AFeuille, TPoint APos, TVREType ATipe, const QString& AMsg, const QString& AInfoJournal)
{
    const auto [place, neuf] =
        m_parPoint.Inserer(AFeuille, APos, VersEntier(static_cast<std::int64_t>(m_constats.size())));
    if (!neuf) {
        TVRE& v = m_constats[static_cast<std::size_t>(place)];
        if (v.Tipe == TVREType::aver && ATipe == TVREType::stop) {
            v.Tipe = TVREType::stop;
            v.AffecterMsg(AMsg, AInfoJournal);
        }
        return;
    }
    m_constats.emplace_back(AFeuille, APos, ATipe, AMsg, AInfoJournal);
    m_constats.back().Index = static_cast<int>(m_constats.size());
}

void TListVRE::Ordonner()
{
    std::vector<TVRE> ordre;
    ordre.reserve(m_constats.size());
    for (TVRE& v : m_constats)
        if (v.Tipe == TVREType::aver)
            ordre.push_back(std::move(v));
    for (auto it = m_constats.rbegin(); it != m_constats.rend(); ++it)
        if (it->Tipe == TVREType::stop)
            ordre.push_back(std::move(*it));
    for (std::size_t i = 0; i < ordre.size(); ++i)
        ordre[i].Index = static_cast<int>(i) + 1;
    m_constats = std::move(ordre);
    m_parPoint = TTablePoints();
    for (std::size_t i = 0; i < m_constats.size(); ++i)
        m_parPoint.Inserer(m_constats[i].Folio, m_constats[i].Pos, static_cast<int>(i));
}

TSetFolio FoliosConcernes(const TPTransfert& AParam)
{
    if (!AParam.FUnique)
        return AParam.SetFolio;
    // A sheet number no set can hold (a document's parameters as written by
    // hand) is a sheet the document has not: nothing to check, like any other.
    TSetFolio s;
    if (AParam.FActif >= 0 && AParam.FActif <= FolioMaxSet)
        InitSetFolioUn(AParam.FActif, s);
    else
        ViderSetFolio(s);
    return s;
}

TResultatVRE LancerVRE(const TSchema& Sch, const TOptionVRE& AOption, ProgressionTravail* AProgression, bool ANommes)
{
    ContexteVRE C(Sch, AOption, AProgression);
    C.Nommes = ANommes;
    TResultatVRE resultat;
    C.Suivi.Etape(QStringLiteral("Listes de travail"));
    // 1 and 2: the working lists and the heading.
    C.Reseaux->Folios = FoliosConcernes(Sch.ParamT);
    // The working lists as GarderNetSelonFeuille makes them, the wires kept
    // and copied in one look at each.
    for (const TListeSchema& e : ListesSchema())
        if (e.Reseau && &e.ListeC(Sch) != &Sch.ListF)
            e.Garder(Sch, e.Liste(C.R), C.Reseaux->Folios);
    C.R.ListF.Clear();
    C.CopiesFils.reserve(static_cast<std::size_t>(Sch.ListF.Count()));
    {
        // In parts on several threads: the document's wires lie among its
        // symbols, each read from memory.
        struct Copies {
            std::vector<TFilBus> Fils;
            bool AvecBus = false;
            bool AvecFilNul = false;
        };
        TranchesEnOrdre<Copies>(
            static_cast<std::size_t>(Sch.ListF.Count()), 4096,
            [&](Copies& c, std::size_t debut, std::size_t fin) {
                c.Fils.reserve(fin - debut);
                for (auto i = static_cast<int>(debut); i < static_cast<int>(fin); ++i) {
                    // Each is asked for ahead.
                    constexpr int avance = 16;
                    if (i + avance < static_cast<int>(fin)) {
                        const TFilBus* a = Sch.ListF.FilBus(i + avance);
                        __builtin_prefetch(a);
                        __builtin_prefetch(&a->Tipe);
                    }
                    const TFilBus& f = *Sch.ListF.FilBus(i);
                    if (IsFolioValideDansSet(f.Folio(), C.Reseaux->Folios)) {
                        c.Fils.emplace_back(f.A1, f.A2, f.Tipe, f.Folio());
                        c.AvecBus = c.AvecBus || f.IsBus();
                        c.AvecFilNul = c.AvecFilNul || f.A1 == f.A2;
                    }
                }
            },
            [&](Copies& c) {
                C.CopiesFils.insert(C.CopiesFils.end(), std::make_move_iterator(c.Fils.begin()),
                                    std::make_move_iterator(c.Fils.end()));
                C.AvecBus = C.AvecBus || c.AvecBus;
                C.AvecFilNul = C.AvecFilNul || c.AvecFilNul;
                C.Suivi.Partie();
            });
    }
    // Sized once: grown by doubling, a large document's list was copied
    // a score of times.
    C.R.ListF.Reserver(VersEntier(static_cast<std::int64_t>(C.CopiesFils.size())));
    for (TFilBus& f : C.CopiesFils)
        C.R.ListF.Add(&f);
    resultat.Entete << QStringLiteral("Vérification des Règles Electriques") << Sch.ParamT.TexteInfo()
                    << QStringLiteral("Fichier: ") + Sch.FileName;
    RegleSelonCible(C.Opt, C.R.ListS, resultat.Entete);
    C.Reseaux->Cible = C.Opt.Cible;
    // 4 to 6: the voltage probes out for a netlist; the search; then the
    // current probes and the zero-length wires out of the rules.
    C.Suivi.Etape(QStringLiteral("Recherche des réseaux"));
    C.Fiches = TFichesSymboles(C.R.ListS);
    if (C.Opt.Cible == 0)
        C.Fiches.Enlever(sSondeU, C.R.ListS);
    C.Reseaux->AvecInitC = std::any_of(C.Fiches.Symboles.begin(), C.Fiches.Symboles.end(),
                                       [](const TFicheSymbole& f) { return f.Special == sInitC; });
    C.Rech->Init(C.R.ListS, C.R.ListF, C.R.ListJ, C.R.ListLa, C.R.ListE, C.Opt.Cible, &C.Fiches);
    C.Fiches.Enlever(sSondeI, C.R.ListS);
    if (C.AvecFilNul)
        C.R.ListF.VerifierValidite();
    std::vector<ConstatEnAttente> constatsReseaux;
    ChercherReseauxVRE(C, constatsReseaux);
    C.Index = std::make_unique<TIndexConnexions>(C.R.ListS, C.R.ListF, C.R.ListJ, C.R.ListLa, C.R.ListE, &C.Fiches);
    // 7 to 19, in their order.
    C.Suivi.Etape(QStringLiteral("Symboles"));
    VerifierMasse(C);
    VerifierNomEtEmpreinte(C);
    VerifierPortes(C);
    VerifierAlimentationNom(C);
    VerifierCMOS(C);
    VerifierAlimentationVisible(C);
    C.Suivi.Etape(QStringLiteral("Broches"));
    VerifierBroches(C);
    C.Suivi.Etape(QStringLiteral("Fils"));
    VerifierFils(C);
    C.Suivi.Etape(QStringLiteral("Réseaux"));
    for (const ConstatEnAttente& c : constatsReseaux)
        C.Ajouter(c.Folio, c.Pos, c.Tipe, c.Msg, c.Info);
    C.Suivi.Etape(QStringLiteral("Bus, jonctions et labels"));
    VerifierBusJonctionsLabels(C);
    VerifierSourcesTension(C);
    // 20 and 21.
    C.L.Ordonner();
    C.Suivi.Fin();
    resultat.Options = C.Opt;
    resultat.Constats = C.L.Constats();
    // The rules are done with them.
    C.Reseaux->Fiches = std::make_shared<const TFichesSymboles>(std::move(C.Fiches));
    resultat.Reseaux = std::move(C.Reseaux);
    resultat.VerifOK = std::none_of(resultat.Constats.begin(), resultat.Constats.end(),
                                    [](const TVRE& v) { return v.Tipe == TVREType::stop; });
    return resultat;
}

void AppliquerVRE(TSchema& Sch, const TResultatVRE& AResultat)
{
    Sch.ParamT.VerifOK = AResultat.VerifOK;
    Sch.ParamT.CibleVerif = AResultat.Options.Cible;
}
