#pragma once
// The rule check's report in the journal: its heading, the rules of its
// target, one numbered entry per finding (a warning, or a fatal error for a
// stop) with the link that locates it on the schematic, and the summary.

#include "core/analysis/vre.h"

class TJournal;

// Starts the journal's error accounting for the check, writes the report and
// its summary; afterwards the journal's fatal-error count is the number of stops.
void EcrireJournalVRE(TJournal& J, const TResultatVRE& AResultat);
