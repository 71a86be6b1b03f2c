/*
 * Finds the ideal voltage sources of a schematic and groups those that cannot stand together.
 * SourcesTensionSchema runs the net search on the writer's working lists, names each net (ground
 * "0", else its first supply, else its label, else its first pin), records the net of every pin,
 * and builds one TSourceTension for each continuous supply line and for each symbol
 * SourceTensionSymbole accepts. ConflitsSources compares the node keys of that list.
 * DetailConflitSources and TexteConflitSources turn a conflict's places back into names, so they
 * must be given the same list ConflitsSources read.
 */
#include "core/analysis/sourcestension.h"

#include "core/analysis/rech.h"
#include "core/analysis/stimuli.h"
#include "core/model/symbols/symbole.h"

#include <QHash>
#include <QSet>

#include <unordered_map>

namespace {

// Names the sources at these places, comma separated, with supply lines marked so that a supply
// and a symbol of one name can be told apart.
QString ListeNomsSources(const std::vector<std::size_t>& APlaces, const std::vector<TSourceTension>& ASources)
{
    QStringList noms;
    for (std::size_t i : APlaces) {
        const TSourceTension& s = ASources[i];
        noms << (s.Alimentation ? s.Nom + QStringLiteral(" (alimentation)") : s.Nom);
    }
    return noms.join(QStringLiteral(", "));
}

// The first and second pins of S inside the simulation: the ends its
// element line names first.
bool DeuxBrochesSimulees(const TSymbole& S, int& ABroche1, int& ABroche2)
{
    ABroche1 = -1;
    ABroche2 = -1;
    // Pins outside the simulation are skipped: with pin 0 out and pins 1 and 3 in, ABroche1 is 1
    // and ABroche2 is 3. With fewer than two simulated pins the result is false, and the outputs
    // hold the pin found or -1.
    for (int i = 0; i < S.LBr.Count(); ++i) {
        if (S.LBr.Broche(i)->IsHorsSimulation())
            continue;
        if (ABroche1 < 0) {
            ABroche1 = i;
        } else {
            ABroche2 = i;
            return true;
        }
    }
    return false;
}

bool LabelMasse(const QString& ALabel)
{
    // "0" must match exactly, while "GND" matches in any case ("gnd", "Gnd").
    return ALabel == QLatin1String("0") || ALabel.compare(QLatin1String("GND"), Qt::CaseInsensitive) == 0;
}

} // namespace

std::vector<TConflitSources> ConflitsSources(const std::vector<TSourceTension>& ASources)
{
    std::vector<TConflitSources> conflits;
    // A source whose two keys are equal is a short by itself; it is listed before any parallel
    // group and kept out of the grouping below.
    for (std::size_t i = 0; i < ASources.size(); ++i)
        if (ASources[i].Cle1 == ASources[i].Cle2)
            conflits.push_back({{i}, true});
    // The pair of nodes in one order, whichever way round each source lies.
    QHash<QString, std::size_t> parPaire;
    std::vector<TConflitSources> groupes;
    for (std::size_t i = 0; i < ASources.size(); ++i) {
        const TSourceTension& s = ASources[i];
        if (s.Cle1 == s.Cle2)
            continue;
        // The smaller key comes first, so V1 from "#2" to "#5" and V2 from "#5" to "#2" give the
        // same pair and fall in one group.
        const QString paire = s.Cle1 < s.Cle2 ? s.Cle1 + QChar(0) + s.Cle2 : s.Cle2 + QChar(0) + s.Cle1;
        const auto it = parPaire.constFind(paire);
        // The first source of a pair opens a group and records its place; later ones join it, so
        // groups follow the order of their first source.
        if (it == parPaire.constEnd()) {
            parPaire.insert(paire, groupes.size());
            groupes.push_back({{i}, false});
        } else {
            groupes[*it].Sources.push_back(i);
        }
    }
    // A group of one source is a single source between two nodes, which is no conflict.
    for (TConflitSources& g : groupes)
        if (g.Sources.size() > 1)
            conflits.push_back(std::move(g));
    return conflits;
}

QString DetailConflitSources(const TConflitSources& AConflit, const std::vector<TSourceTension>& ASources)
{
    // The nodes are named from the first source; others in a parallel group may list them the
    // other way round.
    const TSourceTension& premiere = ASources[AConflit.Sources.front()];
    if (AConflit.CourtCircuit)
        return ListeNomsSources(AConflit.Sources, ASources) + QStringLiteral(", ses deux bornes sur le nœud ")
               + premiere.Noeud1;
    return QStringLiteral("entre les nœuds ") + premiere.Noeud1 + QStringLiteral(" et ") + premiere.Noeud2
           + QStringLiteral(": ") + ListeNomsSources(AConflit.Sources, ASources);
}

QStringList TexteConflitSources(const TConflitSources& AConflit, const std::vector<TSourceTension>& ASources)
{
    // Both kinds of conflict share this middle line; only the first and third lines differ.
    const QString singuliere =
        QStringLiteral("Le simulateur s'arrêtera sur une matrice singulière (\"singular matrix\")");
    if (AConflit.CourtCircuit)
        return {QStringLiteral("Source de tension en court-circuit: ") + DetailConflitSources(AConflit, ASources),
                singuliere, QStringLiteral("Corriger le schéma (ou le fichier CIR à la main)")};
    return {QStringLiteral("Sources de tension en parallèle ") + DetailConflitSources(AConflit, ASources), singuliere,
            QStringLiteral("N'en garder qu'une (une alimentation porte déjà sa source de tension)")};
}

bool SourceTensionSymbole(const TSymbole& S, int& ABroche1, int& ABroche2)
{
    // Power symbols are left out here, since their source lines come from the supply pass of
    // SourcesTensionSchema.
    if (S.IsAlim())
        return false;
    switch (S.Divers.Special) {
    case sNone: {
        // Read in place: most symbols of a large circuit are no source.
        const QStringView nom = S.Champ[1].Text.Vue();
        // Only the first letter of field 1 matters, in any case: "v1", "E2" and "hx" qualify, and
        // an empty name is no source.
        if (nom.isEmpty() || !QStringLiteral("VEH").contains(nom.front().toUpper()))
            return false;
        return DeuxBrochesSimulees(S, ABroche1, ABroche2);
    }
    case sStimuliV:
        // A stimulus source counts only while SymboleAvecStimuli finds its stimulus parameter
        // filled and named by the template.
        return SymboleAvecStimuli(S) && DeuxBrochesSimulees(S, ABroche1, ABroche2);
    case sSondeI:
    case sVI_06:
    case sVI_07:
        // Their 0 V source runs between their first two pins, whatever their kind.
        ABroche1 = 0;
        ABroche2 = 1;
        // The two pins are fixed, so only their count is checked.
        return S.LBr.Count() >= 2;
    default:
        return false;
    }
}

std::vector<TSourceTension> SourcesTensionSchema(const TRecordListSch& L)
{
    // The writer's working lists: buses carry no node, zero-length wires join nothing.
    TListFBu fils;
    for (TObjet* o : L.ListF) {
        const auto* f = static_cast<const TFilBus*>(o);
        if (!f->IsBus() && f->A1 != f->A2)
            fils.Add(o);
    }
    TListSym symboles;
    for (TObjet* o : L.ListS) {
        QString raison;
        if (static_cast<const TSymbole*>(o)->IsSimulable_Zendral(raison))
            symboles.Add(o);
    }
    TListRech rech;
    rech.Init(symboles, fils, L.ListJ, L.ListLa, L.ListE, 2);

    struct Reseau {
        QString Nom;
        bool Masse = false;
    };
    std::vector<Reseau> reseaux;
    std::unordered_map<const TBroche*, std::size_t> reseauBroche;
    std::vector<std::pair<const TSymbole*, std::size_t>> alimentations;
    // Each pass takes the first remaining item, gathers its whole net and removes that net, so the
    // loop ends once every item has a net. A net's place in reseaux is reseaux.size() while it is
    // being read, which is why supplies and pins record that value before the push_back.
    while (TRech* premier = rech.Premier()) {
        TReseauRech reseau;
        rech.ChercherReseau(*premier, reseau);
        Reseau r;
        QString alim;
        for (const TRech* item : reseau.Items()) {
            // One ground label anywhere in the net makes the whole net ground.
            if (LabelMasse(item->Label1) || LabelMasse(item->Label2))
                r.Masse = true;
            const auto* s = dynamic_cast<const TSymbole*>(item->ObjetQV);
            // Every supply in the net other than ground is kept for the supply pass, but only the
            // first one names the net.
            if (s && s->IsAlim() && !s->IsAlimGND()) {
                if (alim.isEmpty())
                    alim = s->Nom();
                alimentations.emplace_back(s, reseaux.size());
            }
        }
        const std::vector<TBrocheReseau> broches = reseau.BrochesDuReseau();
        // emplace keeps the first net given to a pin, should a pin come up in a second net.
        for (const TBrocheReseau& b : broches)
            reseauBroche.emplace(b.Broche, reseaux.size());
        if (r.Masse)
            r.Nom = QStringLiteral("0");
        else if (!alim.isEmpty())
            r.Nom = alim;
        else if (const QString l = reseau.LabelDuReseau(); !l.isEmpty())
            r.Nom = l;
        else if (!broches.empty())
            r.Nom = QStringLiteral("(broche ") + broches.front().Broche->Num() + QStringLiteral(" de ")
                    + broches.front().Symbole->Nom() + QLatin1Char(')');
        else
            r.Nom = QStringLiteral("(réseau sans broche)");
        reseaux.push_back(r);
        rech.Enlever(reseau);
    }
    const QString masse = QStringLiteral("#masse");
    // All ground nets share one key and so compare as one node; other nets are keyed by their
    // place, so two nets that were not joined never compare equal.
    const auto cleReseau = [&](std::size_t k) {
        return reseaux[k].Masse ? masse : QStringLiteral("#") + QString::number(k);
    };

    std::vector<TSourceTension> sources;
    // A supply's line, written once however many symbols carry it.
    QSet<QString> lignes;
    for (const auto& [s, k] : alimentations) {
        // CMOS and TTL supplies and supplies that are not continuous add no source here.
        if (s->IsAlimCMOS() || s->IsAlimTTL() || !s->IsAlimContinue())
            continue;
        const QString cle = cleReseau(k);
        // The key joins the name, the net key and the text of field 2, so symbols that agree on
        // all three give a single source.
        const QString ligne = s->Nom() + QChar(0) + cle + QChar(0) + s->Champ[2].Text.toString();
        if (lignes.contains(ligne))
            continue;
        lignes.insert(ligne);
        // A supply's source runs from its net to ground, so a supply whose own net is ground shows
        // up as a short.
        sources.push_back({s->Nom(), true, s, reseaux[k].Nom, QStringLiteral("0"), cle, masse});
    }
    // The counter is shared by all symbols, so each unconnected pin gets its own key ("#libre0",
    // "#libre1", ...) and never matches another pin.
    int libres = 0;
    for (TObjet* o : symboles) {
        const auto* s = static_cast<const TSymbole*>(o);
        int b1 = -1;
        int b2 = -1;
        if (!SourceTensionSymbole(*s, b1, b2))
            continue;
        TSourceTension source{s->Nom(), false, s, {}, {}, {}, {}};
        // A pin on no net is a node of its own.
        const auto noeud = [&](int ABroche, QString& ANom, QString& ACle) {
            const TBroche* b = s->LBr.Broche(ABroche);
            const auto it = reseauBroche.find(b);
            if (it == reseauBroche.end()) {
                ANom = QStringLiteral("(broche ") + b->Num() + QStringLiteral(" de ") + s->Nom() + QLatin1Char(')');
                ACle = QStringLiteral("#libre") + QString::number(libres++);
            } else {
                ANom = reseaux[it->second].Nom;
                ACle = cleReseau(it->second);
            }
        };
        noeud(b1, source.Noeud1, source.Cle1);
        noeud(b2, source.Noeud2, source.Cle2);
        sources.push_back(std::move(source));
    }
    return sources;
}
