/*
 * Each symbol's first field becomes its designator followed by a running index kept per designator
 * in ListRef. With OptimiserPortes, integrated circuits with gates that share a designator and a
 * value (field 2) fill the gates of one package before a new index is taken, as tracked in
 * ListVal. Both lists are members, so a later Numeroter call continues the counts.
 */
#include "core/model/editing/renumerotation.h"

#include "core/model/document/schema.h"
#include "core/model/symbols/symbole.h"

int TRenumeroteur::Avancer(const QString& ADesignator)
{
    // A new designator gets 1, and each later call returns its stored counter plus one, so
    // designator R gives R1, R2, and so on.
    for (const auto& r : ListRef)
        if (r->Designator == ADesignator)
            return ++r->Valeur;
    ListRef.push_back(std::make_unique<TDesignRef>(ADesignator, QString(), 1, 0));
    return 1;
}

int TRenumeroteur::Numeroter(TSchema& Sch, const TOptionRenumeroter& AOption)
{
    int nombre = 0;
    for (int i = 0; i < Sch.ListS.Count(); ++i) {
        TSymbole* s = Sch.ListS.Symbole(i);
        // Power symbols, symbols on sheets outside SetFolio and symbols without a designator keep
        // their fields and are not counted.
        if (s->IsAlim() || !IsFolioDansSet(s->Folio(), AOption.SetFolio) || s->Divers.Designator.isEmpty())
            continue;
        if (!AOption.AvecCI && s->IsCI())
            continue;
        const QString& design = s->Divers.Designator;
        if (AOption.OptimiserPortes && s->IsCI() && s->HasPorte()) {
            const QString valeur = s->Champ[2].Text;
            TDesignVal* entree = nullptr;
            for (const auto& v : ListVal)
                if (v->Designator == design && v->Valeur == valeur) {
                    entree = v.get();
                    break;
                }
            int porte = 0;
            // With NbPorte 4, an entry at gate 0 gives gate 1. An entry at gate 3 fails this test,
            // so the package takes a new index and restarts at gate 0.
            if (entree && entree->IndexPorte + 1 < s->NbPorte()) {
                porte = ++entree->IndexPorte;
            } else if (entree) {
                entree->IndiceCI = Avancer(design);
                entree->IndexPorte = 0;
            } else {
                ListVal.push_back(std::make_unique<TDesignVal>(design, valeur, Avancer(design), 0));
                entree = ListVal.back().get();
            }
            s->Champ[1].Text = design + QString::number(entree->IndiceCI);
            // ChangerPorte runs only when the gate actually changes.
            if (porte != s->Divers.PorteActive)
                s->ChangerPorte(porte);
        } else {
            s->Champ[1].Text = design + QString::number(Avancer(design));
        }
        ++nombre;
    }
    return nombre;
}
