#pragma once
// Automatic net labels: every net of the chosen sheets that has no name gets
// a generated one ("N5", or "5"), written as new labels on its wires, so that
// the netlists and the circuit file show readable node names. Only labels are
// added to the document; the caller takes the undo snapshot before and marks
// the document changed after.

#include "core/foundation/records.h"
#include "core/model/document/setfolio.h"

class TSchema;

// The options the wire numbering dialog fills.
struct TOptionNum {
    // Labels in the middle of wires; else at wire ends.
    bool MilieuFil = false;
    // Names "N1", "N2"...; else bare numbers.
    bool LabelN = true;
    // With MilieuFil: label the horizontal wires, the vertical wires.
    bool FilH = true;
    bool FilV = true;
    struct {
        // At wire ends: skip the wires up to Longueur (hundredths of a millimetre).
        bool Ignorer = false;
        int Longueur = 0;
    } FilCourt;
    int NbInitial = 1;
    TSetFolio SetFolio;
    TPolice Police;
};

struct TResultatPlacerLabel {
    // False when the sheets hold no wire and no bus entry: nothing was placed.
    bool AvecLiaison = false;
    // The nets that got a name, and the labels added for them.
    int NbReseaux = 0;
    int NbLabels = 0;
};

// Numbers the unnamed nets of AONum.SetFolio. A generated name that a label,
// a supply or a bus entry of the document already uses is skipped, so that no
// net is merged with another by its new name. ACible is the rule-check target
// the net search is made for (current probes connect straight through below 2).
// Without any wire the warning "Aucune liaison dans ce schéma" is shown.
TResultatPlacerLabel PlacerLabel(TSchema& Sch, const TOptionNum& AONum, int ACible = 0);
