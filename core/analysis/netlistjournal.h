#pragma once
// The report of a netlist writer in the journal: its heading (the operation
// and the file), the sheets concerned, the numbered steps as subheadings, one
// line per net, pin and component, and the end: in green the success with the
// files written, or in red why nothing or not everything was written.

#include "core/analysis/transfert.h"

class TJournal;

// Writes the report; true when the writer wrote all its files.
bool EcrireJournalNetlist(TJournal& J, const TResultatNetlist& AResultat);
