#pragma once
// Start-up marks on standard error, written only when the environment sets
// QORVELA_TRACE_DEMARRAGE: at each step of the start, the wall time since
// main() began and the processor time of all the program's threads since it
// was started (the dynamic loader's share included). They let the start be
// measured from outside, side by side with other programs, without a
// profiler; unset, each mark costs one test of a flag.

class QWidget;

// The mark of the step AEtape ("application", "fenêtre"...).
void MarquerDemarrage(const char* AEtape);

// Marks "premier affichage" once the window AFenetre has been painted and
// shown for the first time.
void MarquerPremierAffichage(QWidget* AFenetre);
