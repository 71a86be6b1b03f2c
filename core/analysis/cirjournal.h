#pragma once
// The circuit writer's report in the journal: its heading, the error
// accounting of the operation, its lines and counted entries in order, and
// the summary; afterwards the journal's counters are the writer's.

#include "core/analysis/cir.h"

class TJournal;

void EcrireJournalCIR(TJournal& J, const TResultatCIR& AResultat);
